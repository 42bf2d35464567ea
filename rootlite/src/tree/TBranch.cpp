// Branches of basic leaves: filling baskets, writing them, finding and decoding entries.
#include "TBranch.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <typeinfo>

#include "TBasket.h"
#include "TBuffer.h"
#include "TDatime.h"
#include "TDirectoryFile.h"
#include "TFile.h"
#include "TLeaf.h"
#include "TLeafB.h"
#include "TLeafC.h"
#include "TLeafD.h"
#include "TLeafD32.h"
#include "TLeafF.h"
#include "TLeafF16.h"
#include "TLeafG.h"
#include "TLeafI.h"
#include "TLeafL.h"
#include "TLeafO.h"
#include "TLeafS.h"
#include "TTree.h"
#include "io/Compression.h"
#include "tree/BasketPrefetch.h"
#include "tree/BasketWriter.h"
#include "tree/FixedLeafRead.h"
#include "core/BigEndian.h"
#include "tree/IOFeatures.h"

namespace {

// ROOT marks branches whose entries never use the buffer's object map (BIT(22)).
constexpr UInt_t kDoNotUseBufferMap = BIT(22);

TLeaf* MakeLeaf(TBranch* branch, const std::string& name, char type) {
  const char* n = name.c_str();
  TLeaf* leaf = nullptr;
  switch (type) {
    case 'O': leaf = new TLeafO(branch, n, "O"); break;
    case 'B': case 'b': leaf = new TLeafB(branch, n, "B"); break;
    case 'S': case 's': leaf = new TLeafS(branch, n, "S"); break;
    case 'I': case 'i': leaf = new TLeafI(branch, n, "I"); break;
    case 'L': case 'l': leaf = new TLeafL(branch, n, "L"); break;
    case 'G': case 'g': leaf = new TLeafG(branch, n, "G"); break;
    case 'F': leaf = new TLeafF(branch, n, "F"); break;
    case 'D': leaf = new TLeafD(branch, n, "D"); break;
    case 'C': leaf = new TLeafC(branch, n, "C"); break;
    default: return nullptr;
  }
  // Lower-case letters are the unsigned kinds.
  if (type >= 'a' && type <= 'z') leaf->SetUnsigned();
  return leaf;
}

// Reads a basic-pointer member: a flag byte, then n values when the flag is set.
template <class T>
Bool_t ReadCountedArray(TBuffer& b, Int_t n, std::vector<T>& out) {
  out.assign(size_t(n > 0 ? n : 0), T());
  Char_t isArray = 0;
  b >> isArray;
  if (!isArray || n <= 0) return !b.HasError();
  return b.ReadFastArray(out.data(), n);
}

template <class T>
void WriteCountedArray(TBuffer& b, const std::vector<T>& a, Int_t n) {
  std::vector<T> v(static_cast<size_t>(n), T{});
  std::copy_n(a.begin(), std::min<size_t>(a.size(), size_t(n)), v.begin());
  b << Char_t(1);
  b.WriteFastArray(v.data(), n);
}

}  // namespace

TBranch::TBranch() : TAttFill(0, 1001) {
  SetBit(kDoNotUseBufferMap);
  fLeaves.SetOwner(kTRUE);
  fBranches.SetOwner(kTRUE);
  fBaskets.SetOwner(kTRUE);
}

TBranch::TBranch(TTree* tree, const char* name, void* address, const char* leaflist,
                 Int_t basketsize, Int_t compress)
    : TNamed(name, leaflist), TAttFill(0, 1001), fCompress(compress), fTree(tree) {
  SetBit(kDoNotUseBufferMap);
  fLeaves.SetOwner(kTRUE);
  fBranches.SetOwner(kTRUE);
  fBaskets.SetOwner(kTRUE);
  fBasketSize = basketsize < 100 ? 100 : basketsize;
  if (fCompress == -1) {
    TFile* f = GetFile();
    fCompress = f ? f->GetCompressionSettings() : 101;
  }
  // Leaves: "name[/type]" separated by ':', each after the previous one in memory.
  std::string list = leaflist ? leaflist : "";
  Int_t offset = 0;
  size_t start = 0;
  while (start <= list.size()) {
    size_t colon = list.find(':', start);
    std::string item = list.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    start = colon == std::string::npos ? list.size() + 1 : colon + 1;
    if (item.empty()) continue;
    char type = 'F';
    size_t slash = item.find('/');
    if (slash != std::string::npos) {
      type = slash + 1 < item.size() ? item[slash + 1] : '?';
      item.erase(slash);
    }
    // "x[n]": a variable-length array counted by leaf n, of this branch or of the tree.
    TLeaf* count = nullptr;
    size_t open = item.find('[');
    if (open != std::string::npos) {
      const size_t close = item.find(']', open);
      const std::string dim = item.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
      if (dim.empty()) {
        Error("TBranch", "Illegal leaf dimension in %s", item.c_str());
        MakeZombie();
        return;
      }
      if (dim.find_first_not_of("0123456789") != std::string::npos) {
        count = static_cast<TLeaf*>(fLeaves.FindObject(dim.c_str()));
        if (!count && tree) count = tree->GetLeaf(dim.c_str());
        if (!count) {
          Error("TBranch", "Leaf count %s of %s not found", dim.c_str(), item.c_str());
          MakeZombie();
          return;
        }
      }
    }
    TLeaf* leaf = MakeLeaf(this, item, type);
    if (!leaf) {
      Error("TBranch", "Illegal data type for %s/%c", item.c_str(), type);
      MakeZombie();
      return;
    }
    if (count) {
      leaf->SetLeafCount(count);
      count->SetRange();
      fEntryOffsetLen = tree ? tree->GetDefaultEntryOffsetLen() : 1000;
    }
    leaf->SetOffset(offset);
    offset += leaf->GetLenType() * leaf->GetLenStatic();
    fLeaves.Add(leaf);
    // Entries of a string leaf vary in size: the baskets keep an entry-offset table.
    if (type == 'C') fEntryOffsetLen = tree ? tree->GetDefaultEntryOffsetLen() : 1000;
  }
  if (fLeaves.GetEntries() == 0) {
    Error("TBranch", "No leaf in %s", leaflist ? leaflist : "");
    MakeZombie();
    return;
  }
  InitArrays();
  SetAddress(address);
}

TBranch::~TBranch() {
  FinishWrites();
  fLeaves.Delete();
  fBranches.Delete();
  fBaskets.Delete();
}

void TBranch::InitArrays() {
  fBasketBytes.assign(size_t(fMaxBaskets), 0);
  fBasketEntry.assign(size_t(fMaxBaskets), 0);
  fBasketSeek.assign(size_t(fMaxBaskets), 0);
}

TFile* TBranch::GetFile() const {
  if (!fTree) return nullptr;
  if (fTree->GetReadFile()) return fTree->GetReadFile();
  TDirectory* dir = fTree->GetDirectory();
  return dir ? dir->GetFile() : nullptr;
}

TLeaf* TBranch::GetLeaf(const char* name) const {
  if (!name) return nullptr;
  for (Int_t i = 0; i < fLeaves.GetEntriesFast(); ++i) {
    TLeaf* l = static_cast<TLeaf*>(fLeaves.At(i));
    if (l && std::strcmp(l->GetName(), name) == 0) return l;
  }
  return nullptr;
}

void TBranch::SetBasketSize(Int_t size) {
  const Int_t minimum = 100 + fEntryOffsetLen;
  fBasketSize = size < minimum ? minimum : size;
}

void TBranch::SetEntryOffsetLen(Int_t len, Bool_t updateSubBranches) {
  // As ROOT: only a table already in use changes size; none is added or taken away.
  if (fEntryOffsetLen && len) fEntryOffsetLen = len;
  if (updateSubBranches)
    for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i)
      if (auto* sub = dynamic_cast<TBranch*>(fBranches.At(i))) sub->SetEntryOffsetLen(len, kTRUE);
}

void TBranch::SetAddress(void* add) {
  fAddress = add;
  for (Int_t i = 0; i < fLeaves.GetEntriesFast(); ++i) {
    TLeaf* l = static_cast<TLeaf*>(fLeaves.At(i));
    if (l) l->SetAddress(add ? static_cast<char*>(add) + l->GetOffset() : nullptr);
  }
}

void TBranch::FillEntry(std::vector<char>& buf) {
  for (Int_t i = 0; i < fLeaves.GetEntriesFast(); ++i)
    static_cast<TLeaf*>(fLeaves.At(i))->FillBasket(buf);
}

Bool_t TBranch::HasCountedLeaf() const {
  for (Int_t i = 0, n = fLeaves.GetEntriesFast(); i < n; ++i) {
    auto* leaf = static_cast<TLeaf*>(fLeaves.At(i));
    if (leaf && leaf->GetLeafCount()) return kTRUE;
  }
  return kFALSE;
}

Bool_t TBranch::ReadCountsFor(Long64_t entry) {
  if (!fPlanned) PlanReads();
  // A count branch that cannot be read leaves no count for this entry.
  for (TBranch* cb : fPlanCountBranches)
    if (cb->GetReadEntry() != entry && (!cb->CanRead() || cb->GetOwnEntry(entry) < 0))
      return kFALSE;
  return kTRUE;
}

void TBranch::PlanReads() {
  fPlanLeaves.clear();
  fPlanCountBranches.clear();
  fPlanSubBranches.clear();
  for (Int_t i = 0, n = fLeaves.GetEntriesFast(); i < n; ++i) {
    auto* leaf = static_cast<TLeaf*>(fLeaves.At(i));
    fPlanLeaves.push_back(leaf);  // a null slot stays: reading it fails, as before
    TLeaf* count = leaf ? leaf->GetLeafCount() : nullptr;
    TBranch* cb = count ? count->GetBranch() : nullptr;
    if (cb && cb != this &&
        std::find(fPlanCountBranches.begin(), fPlanCountBranches.end(), cb) ==
            fPlanCountBranches.end())
      fPlanCountBranches.push_back(cb);
  }
  for (Int_t i = 0, n = fBranches.GetEntriesFast(); i < n; ++i)
    if (auto* sub = dynamic_cast<TBranch*>(fBranches.At(i))) fPlanSubBranches.push_back(sub);
  fPlanCounted = HasCountedLeaf();
  fPlanOwnEntries = HasOwnEntries();
  PlanFixedEntries();
  fPlanned = kTRUE;
}

Int_t TBranch::FixedKindOf(TLeaf* leaf, Int_t* width) {
  if (!leaf || leaf->GetLeafCount() || leaf->GetLenStatic() <= 0) return -1;
  const std::type_info& t = typeid(*leaf);
  struct Kind { const std::type_info& type; Int_t kind, width; };
  static const Kind kinds[] = {
      {typeid(TLeafO), TBranch::kFixedBool, 1}, {typeid(TLeafB), TBranch::kFixedChar, 1},
      {typeid(TLeafS), TBranch::kFixedShort, 2}, {typeid(TLeafI), TBranch::kFixedInt, 4},
      {typeid(TLeafF), TBranch::kFixedFloat, 4}, {typeid(TLeafL), TBranch::kFixedLong64, 8},
      {typeid(TLeafG), TBranch::kFixedLong64, 8}, {typeid(TLeafD), TBranch::kFixedDouble, 8}};
  for (const Kind& k : kinds)
    if (t == k.type) {
      *width = k.width;
      return k.kind;
    }
  return -1;
}

void TBranch::PlanFixedEntries() {
  fPlanFixed = 0;
  fFixedLeaves.clear();
  fFirstLeaf = {fPlanLeaves.empty() ? nullptr : fPlanLeaves[0], 0, 0};
  // A plain branch only (others decode their entries their own way), without sub-branches.
  if (typeid(*this) != typeid(TBranch) || !fPlanSubBranches.empty() || fPlanLeaves.empty())
    return;
  std::vector<FixedLeaf> leaves;
  Long64_t bytes = 0;
  for (TLeaf* leaf : fPlanLeaves) {
    Int_t width = 0;
    const Int_t kind = FixedKindOf(leaf, &width);
    if (kind < 0) return;
    const Long64_t n = Long64_t(leaf->GetLenStatic()) * width;
    bytes += n;
    if (bytes > kMaxInt) return;
    leaves.push_back({leaf, Int_t(n), kind});
  }
  fFirstLeaf = leaves[0];
  fFixedLeaves.assign(leaves.begin() + 1, leaves.end());
  fPlanFixed = Int_t(bytes);
}

Bool_t TBranch::FixedViewApplies() const {
  // The view's entries all lie in its data at fCurFixed bytes each, that being what the
  // leaves read, and the branch reads its entries itself and is readable.
  return fPlanFixed > 0 && fCurDirect && !fCurOffsets && fCurFixed == fPlanFixed &&
         fPlanCountBranches.empty() && fCurFirst >= fFirstEntry && fCurNext <= fEntries &&
         fCurNext - fCurFirst <= fCurNev && Long64_t(fCurNev) * fCurFixed <= fCurBytes &&
         fReadChecked && fReadProblem.Length() == 0 && !IsZombie();
}

Bool_t TBranch::ReadFixedLeaf(const FixedLeaf& f, const char* p) {
  auto as = [&](auto type) {
    using T = decltype(type);
    return static_cast<rootlite::BasicLeaf<T>*>(f.leaf)->ReadFixed(p, f.bytes / Int_t(sizeof(T)));
  };
  switch (f.kind) {
    case kFixedBool: return as(Bool_t());
    case kFixedChar: return as(Char_t());
    case kFixedShort: return as(Short_t());
    case kFixedInt: return as(Int_t());
    case kFixedFloat: return as(Float_t());
    case kFixedLong64: return as(Long64_t());
    case kFixedDouble: return as(Double_t());
    default: return kFALSE;
  }
}

Int_t TBranch::ReadFixedEntry(Long64_t entry) {
  const size_t at = size_t(entry - fCurFirst) * size_t(fCurFixed);
  const char* p = fCurData + at;
  // The lines that the entry four on reaches first, each line once: far enough ahead for
  // memory, near enough to be in the cache still when read (512 bytes ahead, as for other
  // entries, is hundreds of entries of the narrowest branches: measured slower here).
  constexpr size_t kAheadEntries = 4, kLine = 64;
  if (fCurFixed < 512) {
    const size_t a = at + kAheadEntries * size_t(fCurFixed), b = a + size_t(fCurFixed);
    for (size_t l = (a / kLine + 1) * kLine; l <= b && l < size_t(fCurBytes); l += kLine)
      __builtin_prefetch(fCurData + l);
  }
  Bool_t ok = ReadFixedLeaf(fFirstLeaf, p);
  p += fFirstLeaf.bytes;
  for (const FixedLeaf& f : fFixedLeaves) {
    ok = ok && ReadFixedLeaf(f, p);
    p += f.bytes;
  }
  if (!ok) {
    fCurFast = kFALSE;
    return -2;
  }
  fReadEntry = entry;
  fConsumed = size_t(fCurFixed);
  return fCurFixed;
}

void TBranch::ResetReadPlan() {
  fPlanned = kFALSE;
  fFirstLeaf = {nullptr, 0, 0};
  ForgetCurrentBasket();
}

void TBranch::ForgetCurrentBasket() {
  fCurFast = kFALSE;
  fCurIndex = -1;
  fCurFirst = fCurNext = 0;
  fCurData = nullptr;
}

Int_t TBranch::GetSequentialEntry(Long64_t entry, Int_t index, Int_t local) {
  const char* data = fReading->Data().data();
  const char* end = data + fReading->Data().size();
  if (fSeqBasket != index || fSeqLocal > local) {
    fSeqBasket = index;
    fSeqLocal = 0;
    fSeqPos = 0;
  }
  const Long64_t first = fBasketEntry[size_t(index)];
  while (fSeqLocal <= local) {
    const Long64_t e = first + fSeqLocal;
    fReadEntry = e;
    if (!ReadCountsFor(e)) {
      fSeqBasket = -1;
      return FailUndecoded(e, "cannot be decoded: its count branch gives no count for it", kFALSE);
    }
    const Bool_t refusedBefore = fReadProblem.Length() > 0;
    if (fSeqPos > size_t(end - data) || !ReadEntry(data + fSeqPos, end)) {
      fSeqBasket = -1;
      return FailUndecoded(e, "cannot be decoded from the bytes left in basket " + std::to_string(index), refusedBefore);
    }
    fSeqPos += fConsumed;
    ++fSeqLocal;
  }
  // The last entry of the basket must end where its data does.
  if (fSeqLocal == fReading->GetNevBuf() && fSeqPos != size_t(end - data)) {
    fSeqBasket = -1;
    return RefuseEntry("the entries of basket " + std::to_string(index) + " decode to " +
                       std::to_string(fSeqPos) + " of its " + std::to_string(end - data) + " bytes");
  }
  fReadEntry = entry;
  return static_cast<Int_t>(fConsumed);
}

Bool_t TBranch::ReadEntry(const char* begin, const char* end) {
  if (!fPlanned) PlanReads();
  const char* p = begin;
  for (TLeaf* l : fPlanLeaves)
    if (!l || !l->ReadBasket(p, end)) return kFALSE;
  fConsumed = size_t(p - begin);
  return kTRUE;
}

void TBranch::NewBasket() {
  const char* treeName = fTree ? fTree->GetName() : "";
  const Int_t keylen = TBasket::KeyLength(GetName(), treeName);
  fWriting.reset(new TBasket(GetName(), treeName, keylen, fBasketSize, fEntryOffsetLen,
                             fEntryOffsetLen > 0));
}

Int_t TBranch::Fill() {
  if (IsZombie()) return -1;
  if (!fWriting) NewBasket();
  TBasket& basket = *fWriting;
  std::vector<char>& buf = basket.Data();
  const size_t before = buf.size();
  FillEntry(buf);
  const Int_t nbytes = static_cast<Int_t>(buf.size() - before);
  basket.Update(nbytes);
  // The tables need a slot for the first entry of the basket after this one.
  if (size_t(fWriteBasket) + 2 > fBasketEntry.size()) {
    fMaxBaskets = std::max<Int_t>(10, 2 * Int_t(fBasketEntry.size()));
    fBasketBytes.resize(size_t(fMaxBaskets), 0);
    fBasketEntry.resize(size_t(fMaxBaskets), 0);
    fBasketSeek.resize(size_t(fMaxBaskets), 0);
  }
  ++fEntries;
  fEntryNumber = fEntries;
  ForgetCurrentBasket();  // the basket being filled grows
  // ROOT's rule for a full basket.
  const Int_t nsize = fEntryOffsetLen ? basket.GetNevBuf() * Int_t(sizeof(Int_t)) : 0;
  if (basket.Length() + 2 * nsize + nbytes >= fBasketSize) {
    if (WriteBasket(rootlite::BackgroundBasketCompression()) < 0) return -1;
  }
  if (fPendingWrites > 0) rootlite::WriteFinishedBaskets();
  if (fPendingFailed && TakeWriteFailure()) return -1;
  return nbytes;
}

Int_t TBranch::WriteBasket(Bool_t background) {
  if (!fWriting || fWriting->GetNevBuf() == 0) return 0;
  TBasket* basket = fWriting.get();
  const Int_t nevbuf = basket->GetNevBuf();
  // Keep the next basket's offset table near the size this one needed, as ROOT does.
  if (fEntryOffsetLen > 10 && 4 * nevbuf < fEntryOffsetLen)
    fEntryOffsetLen = nevbuf < 3 ? 10 : 4 * nevbuf;
  else if (fEntryOffsetLen && nevbuf > fEntryOffsetLen)
    fEntryOffsetLen = 2 * nevbuf;

  const Int_t keylen = basket->GetKeylen();
  // The record's object bytes: the entry data with the offset table appended in place.
  std::vector<char>& payload = basket->Data();
  const size_t dataBytes = payload.size();
  basket->AppendEntryOffsets(payload);
  const Int_t objlen = static_cast<Int_t>(payload.size());
  const Int_t where = fWriteBasket;
  TFile* file = GetFile();
  Int_t nbytes = keylen + objlen;

  if (file && file->IsWritable()) {
    const Int_t setting = fCompress >= 0 ? fCompress : file->GetCompressionSettings();
    if (background) {
      // The next entries go to a fresh basket with this one's sizes, as if it were reused.
      std::unique_ptr<TBasket> full = std::move(fWriting);
      fWriting.reset(new TBasket(full->GetName(), full->GetTitle(), keylen,
                                 full->GetBufferSize(), full->GetNevBufSize(),
                                 full->HasEntryOffsets()));
      ++fPendingWrites;
      fPendingBytes += keylen + objlen;
      rootlite::SubmitBasket(this, file, std::move(full), where, setting);
    } else {
      std::vector<char>& rec = fRecord;
      rec.resize(size_t(keylen));
      const Bool_t compressed =
          rootlite::CompressAppend(payload.data(), payload.size(), setting, rec);
      nbytes = StoreBasket(*basket, where, rec, compressed, file, kFALSE);
      if (nbytes < 0) return -1;
      basket->Reset();  // reused for the next entries
    }
  } else {
    // No file: the basket stays in memory, where reading finds it.
    payload.resize(dataBytes);
    basket->SetWritten(nbytes, 0);
    fBaskets.AddAtAndExpand(fWriting.release(), where);
    fBasketBytes[size_t(where)] = 0;
    fTotBytes += keylen + objlen;
    fZipBytes += nbytes;
    if (fTree) {
      fTree->fTotBytes += keylen + objlen;
      fTree->fZipBytes += nbytes;
    }
  }
  ++fWriteBasket;
  fBasketEntry[size_t(fWriteBasket)] = fEntries;
  ForgetCurrentBasket();
  if (fReadIndex == where) fReadIndex = -1;
  return nbytes;
}

Int_t TBranch::StoreBasket(TBasket& basket, Int_t where, std::vector<char>& rec,
                           Bool_t compressed, TFile* file, Bool_t pending) {
  const Int_t keylen = basket.GetKeylen();
  const std::vector<char>& payload = basket.Data();
  const Int_t objlen = static_cast<Int_t>(payload.size());
  if (pending) {
    --fPendingWrites;
    fPendingBytes -= keylen + objlen;
  }
  const Int_t nbytes = compressed ? static_cast<Int_t>(rec.size()) : keylen + objlen;
  Int_t left = 0;
  const Long64_t seek = file->AllocateSegment(nbytes, &left);
  Bool_t ok = seek != 0;
  if (ok) {
    auto* dir = dynamic_cast<TDirectoryFile*>(fTree ? fTree->GetDirectory() : nullptr);
    basket.FillHeader(rec.data(), nbytes, objlen, TDatime().Get(), Short_t(where), seek,
                      dir ? dir->GetSeekDir() : 0);
    ok = compressed ? file->WriteAt(seek, rec.data(), rec.size())
                    : file->WriteAt(seek, rec.data(), size_t(keylen)) &&
                          file->WriteAt(seek + keylen, payload.data(), payload.size());
  }
  if (ok && left > 0) {
    // A gap left after the record starts with its negated length.
    char mark[4];
    rootlite::be::Put<Int_t>(mark, -left);
    ok = file->WriteAt(seek + nbytes, mark, 4);
  }
  if (!ok) {
    if (pending) fPendingFailed = kTRUE;
    return -1;
  }
  fBasketSeek[size_t(where)] = seek;
  fBasketBytes[size_t(where)] = nbytes;
  fTotBytes += keylen + objlen;
  fZipBytes += nbytes;
  if (fTree) {
    fTree->fTotBytes += keylen + objlen;
    fTree->fZipBytes += nbytes;
  }
  return nbytes;
}

void TBranch::FinishWrites() const {
  if (fPendingWrites > 0) rootlite::FinishBasketWrites();
}

Long64_t TBranch::PendingBytes() const {
  Long64_t n = fPendingBytes;
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i)
    if (auto* sub = static_cast<const TBranch*>(fBranches.At(i))) n += sub->PendingBytes();
  return n;
}

Bool_t TBranch::TakeWriteFailure() {
  const Bool_t failed = fPendingFailed;
  fPendingFailed = kFALSE;
  return failed;
}

Int_t TBranch::FlushBaskets() {
  Int_t n = 0;
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i) {
    auto* sub = static_cast<TBranch*>(fBranches.At(i));
    if (sub) n += sub->FlushBaskets();
  }
  // The baskets still compressing are written first, then the last one on this thread.
  FinishWrites();
  const Bool_t failed = TakeWriteFailure();
  const Int_t w = WriteBasket(kFALSE);
  return w < 0 || failed ? -1 : n + w;
}

Int_t TBranch::ExpectedEntries(Int_t index) const {
  const Long64_t first = fBasketEntry[size_t(index)];
  const Long64_t next = index + 1 < Int_t(fBasketEntry.size()) && index < fWriteBasket
                            ? fBasketEntry[size_t(index) + 1]
                            : fEntries;
  return next >= first && next - first < kMaxInt ? Int_t(next - first) : -1;
}

Bool_t TBranch::LoadBasket(Int_t index) {
  FinishWrites();
  if (index == fReadIndex) return !fBadBasket;
  fReadIndex = index;
  fBadBasket = kTRUE;
  fReading = nullptr;
  const Int_t expect = ExpectedEntries(index);
  // The basket being filled.
  if (index == fWriteBasket && fWriting && fWriting->GetNevBuf() > 0) {
    fReading = fWriting.get();
    fBadBasket = kFALSE;
    return kTRUE;
  }
  // A basket kept in memory (tree without file, or stored in the branch record).
  if (auto* mem = dynamic_cast<TBasket*>(fBaskets.At(index))) {
    if (expect >= 0 && mem->GetNevBuf() < expect) {
      Error("TBasket::ReadBasketBuffers", "basket %d of branch %s holds %d entries, expected %d",
            index, GetName(), mem->GetNevBuf(), expect);
      return kFALSE;
    }
    fReading = mem;
    fBadBasket = kFALSE;
    return kTRUE;
  }
  // Read ahead while the previous basket was read: taken when sound, else read again below,
  // which reports the fault.
  const Bool_t sequential = index == fLastFileBasket + 1;
  fLastFileBasket = index;
  if (fAhead && fAhead->Slot(index).Take(index, fLoaded)) {
    fReading = fLoaded.get();
    fBadBasket = kFALSE;
    if (sequential) PrefetchAfter(index);
    return kTRUE;
  }
  const Int_t nbytes = fBasketBytes[size_t(index)];
  const Long64_t seek = fBasketSeek[size_t(index)];
  TFile* file = GetFile();
  if (!file || nbytes <= 0 || seek <= 0) {
    Error("TBasket::ReadBasketBuffers", "basket %d of branch %s is not in the file", index,
          GetName());
    return kFALSE;
  }
  if (Long64_t(nbytes) > file->GetSize()) {
    Error("TBasket::ReadBasketBuffers", "basket %d of branch %s is larger (%d bytes) than the file",
          index, GetName(), nbytes);
    return kFALSE;
  }
  fRecord.resize(size_t(nbytes));
  if (!file->ReadAt(seek, fRecord.data(), size_t(nbytes))) {
    Error("TBasket::ReadBasketBuffers", "cannot read basket %d of branch %s", index, GetName());
    return kFALSE;
  }
  if (!fLoaded) fLoaded.reset(new TBasket());
  const Bool_t read =
      fLoaded->ReadBasketBuffers(fRecord.data(), fRecord.size(), fEntryOffsetLen > 0, expect);
  // The stored record is not kept: most baskets of a branch read in order come decompressed
  // from the read-ahead, and a tree of many branches would hold one record for each.
  std::vector<char>().swap(fRecord);
  if (!read) return kFALSE;
  fReading = fLoaded.get();
  fBadBasket = kFALSE;
  if (sequential) PrefetchAfter(index);
  return kTRUE;
}

void TBranch::PrefetchAfter(Int_t index) {
  TFile* file = GetFile();
  if (!file) return;
  // A changed implicit-MT setting changes how far ahead to read (what was read ahead is
  // dropped: the baskets are read again).
  const Int_t depth = rootlite::BasketReadAhead::WantedDepth();
  if (fAhead && fAhead->Depth() != depth) fAhead.reset();
  // Past the first baskets ahead, a branch takes no more than its share of what may be held
  // ahead (stored bytes stand for the uncompressed ones): in a tree of many branches the
  // first ones would otherwise hold it all and the others read their baskets unaided.
  const Int_t nbranches = fTree ? std::max(1, fTree->GetListOfBranches()->GetEntriesFast()) : 1;
  const Long64_t share = rootlite::BasketPrefetch::kMaxHeld / (2 * Long64_t(nbranches));
  // A pool is topped up in batches, once half of what it reads ahead has been taken: each
  // batch wakes the pool once where a basket at a time would wake a thread for each.
  if (depth > rootlite::BasketReadAhead::kDepth && fAhead) {
    const Int_t half = index + depth / 2;
    if (fAhead->Slot(half).Holds(half)) return;
  }
  // A file opened for reading is read by the thread that decompresses the basket, so the
  // reader copies no record but those of the jobs it runs itself; one being written is read
  // here.
  const std::shared_ptr<const rootlite::ReadDescriptor> reader = file->GetReadDescriptor();
  Long64_t ahead = 0;
  Int_t queued = 0;
  for (Int_t next = index + 1; next <= index + depth; ++next) {
    if (next - index > rootlite::BasketReadAhead::kDepth && ahead >= share) break;
    // Only baskets written to the file; anything doubtful is left to LoadBasket to report.
    if (next >= fWriteBasket || size_t(next) >= fBasketBytes.size() || fBaskets.At(next)) break;
    const Int_t nbytes = fBasketBytes[size_t(next)];
    const Long64_t seek = fBasketSeek[size_t(next)];
    if (nbytes <= 0 || seek <= 0 || seek > file->GetSize() - nbytes) break;
    ahead += nbytes;
    if (!fAhead) fAhead.reset(new rootlite::BasketReadAhead(depth));
    rootlite::BasketPrefetch& slot = fAhead->Slot(next);
    if (slot.Holds(next)) continue;
    if (!rootlite::BasketPrefetch::HasRoom()) break;
    if (reader) {
      slot.StartRead(reader, seek, nbytes, next, fEntryOffsetLen > 0, ExpectedEntries(next),
                     fBasketEntry[size_t(next)]);
    } else {
      std::vector<char>& record = slot.Prepare();
      record.resize(size_t(nbytes));
      if (!file->ReadAt(seek, record.data(), size_t(nbytes))) break;
      slot.Start(next, fEntryOffsetLen > 0, ExpectedEntries(next), fBasketEntry[size_t(next)]);
    }
    ++queued;
  }
  if (queued > 0) rootlite::BasketPrefetch::WakeWorkers();
}

void TBranch::SetReadProblem(const char* why) {
  if (fReadProblem.Length() > 0) return;
  fCurFast = kFALSE;
  fReadProblem = why && *why ? why : "cannot be read";
  Warning("GetEntry", "branch %s is not read: %s", GetName(), fReadProblem.Data());
}

Bool_t TBranch::HoldsTreeEntries() {
  // A branch with data of its own that holds fewer entries than its tree cannot give the
  // values of the others.
  if (!HasOwnEntries() || !fTree || fEntries >= fTree->GetEntries()) return kTRUE;
  fReadChecked = kTRUE;
  SetReadProblem(("the branch holds " + std::to_string(fEntries) + " of the tree's " +
                  std::to_string(fTree->GetEntries()) + " entries").c_str());
  return kFALSE;
}

Bool_t TBranch::CanRead() {
  if (fReadChecked) return fReadProblem.Length() == 0;
  fReadChecked = kTRUE;
  for (Int_t i = 0; i < fLeaves.GetEntriesFast(); ++i) {
    auto* leaf = dynamic_cast<TLeaf*>(fLeaves.At(i));
    if (!leaf) {
      SetReadProblem("a leaf of a class rootlite does not read");
      return kFALSE;
    }
  }
  if (!HoldsTreeEntries()) return kFALSE;
  // A leaf of an unknown class is dropped from the list when the branch is read.
  if (fLeaves.GetEntriesFast() != fLeaves.GetEntries() ||
      (fLeaves.GetEntriesFast() == 0 && fBranches.GetEntriesFast() == 0 && fEntries > 0)) {
    SetReadProblem("a leaf of a class rootlite does not read");
    return kFALSE;
  }
  return kTRUE;
}

Int_t TBranch::GetEntry(Long64_t entry, Int_t getall) {
  if (TestBit(kDoNotProcess) && !getall) return 0;
  // This branch's own entry, then its sub-branches', as ROOT reads a split branch. A
  // sub-branch that cannot be decoded is skipped; a fault in one fails the whole.
  if (InFixedView(entry)) {
    const Int_t n = ReadFixedEntry(entry);
    if (n >= 0) return n;
  }
  if (!fPlanned) PlanReads();
  Int_t nbytes = 0;
  Bool_t failed = kFALSE;
  // A branch checked and found readable needs no further call to CanRead.
  if (fPlanOwnEntries && ((fReadChecked && fReadProblem.Length() == 0) || CanRead())) {
    const Int_t n = GetOwnEntry(entry);
    if (n < 0) failed = kTRUE; else nbytes += n;
  } else if (fPlanOwnEntries && fRefusedReading && entry >= fFirstEntry && entry < fEntries) {
    // Refused at an entry after others were read: the later ones fail as that one did, so
    // that no loop takes the branch's values with a gap in them.
    failed = kTRUE;
  }
  for (TBranch* sub : fPlanSubBranches) {
    const Int_t n = sub->GetEntry(entry, getall);
    if (n < 0) failed = kTRUE; else nbytes += n;
  }
  return failed ? -1 : nbytes;
}

Int_t TBranch::GetOwnEntry(Long64_t entry) {
  if (entry < fFirstEntry || entry >= fEntries || IsZombie()) return 0;
  if (fWriteBasket < 0 || size_t(fWriteBasket) >= fBasketEntry.size()) return -1;
  if (!fPlanned) PlanReads();
  // The basket: the last one whose first entry is at or before `entry`. While entries stay
  // in the range of the basket loaded last, neither the table nor the basket is looked at.
  if (!(entry >= fCurFirst && entry < fCurNext)) {
    fCurFast = kFALSE;
    fCurIndex = -1;
    fCurFirst = fCurNext = 0;
    const auto begin = fBasketEntry.begin();
    const auto end = begin + fWriteBasket + 1;
    auto it = std::upper_bound(begin, end, entry);
    if (it == begin) return -1;
    const Int_t index = static_cast<Int_t>(it - begin) - 1;
    if (!LoadBasket(index)) return -1;
    fCurIndex = index;
    fCurFirst = fBasketEntry[size_t(index)];
    fCurNext = index < fWriteBasket ? fBasketEntry[size_t(index) + 1] : fEntries;
    // The basket's view: its data, and how its entries are found. Entries of varying size
    // without an offset table lie one after another and are found by decoding; an offset
    // table that does not match the entry count is left to the basket to refuse.
    const TBasket& b = *fReading;
    fCurData = b.Data().data();
    fCurBytes = static_cast<Int_t>(b.Data().size());
    fCurNev = b.GetNevBuf();
    fCurKeylen = b.GetKeylen();
    fCurSequential = !b.HasEntryOffsets() && fPlanCounted;
    fCurOffsets = b.HasEntryOffsets() && b.GetEntryOffset().size() == size_t(fCurNev)
                      ? b.GetEntryOffset().data()
                      : nullptr;
    // Without an offset table every entry has the basket's recorded entry size, as ROOT
    // reads them (leaves this reader does not know may share the entry).
    fCurFixed = b.HasEntryOffsets() ? 0 : b.GetNevBufSize();
    fCurDirect = !fCurSequential && (fCurOffsets || !b.HasEntryOffsets());
    fCurFast = FixedViewApplies();
    if (fCurFast) {
      const Int_t n = ReadFixedEntry(entry);
      if (n >= 0) return n;
    }
  }
  const Int_t local = static_cast<Int_t>(entry - fCurFirst);
  if (fCurSequential) return GetSequentialEntry(entry, fCurIndex, local);
  const char* from = nullptr;
  const char* to = nullptr;
  Bool_t found = kFALSE;
  if (fCurDirect && local >= 0 && local < fCurNev) {
    // As TBasket::GetEntryRange, on the view.
    Long64_t f, t;
    if (fCurOffsets) {
      f = Long64_t(fCurOffsets[local]) - fCurKeylen;
      t = local + 1 < fCurNev ? Long64_t(fCurOffsets[local + 1]) - fCurKeylen : fCurBytes;
    } else {
      f = Long64_t(local) * fCurFixed;
      t = f + fCurFixed;
      if (fCurFixed <= 0) t = -1;
    }
    if (f >= 0 && t >= f && t <= fCurBytes) {
      from = fCurData + f;
      to = fCurData + t;
      found = kTRUE;
    }
  } else if (!fCurDirect) {
    found = fReading->GetEntryRange(local, fCurFixed, &from, &to);
  }
  if (!found) {
    Error("GetEntry", "entry %lld of branch %s is outside its basket", entry, GetName());
    return -1;
  }
  fReadEntry = entry;
  // A tree of many branches reads a few bytes of each basket in turn, more streams than the
  // processor follows by itself: the bytes of the entries a few ahead are asked for now.
  // Each line is asked for once: the lines that the bytes [from, to) moved 512 bytes on
  // reach for the first time. Entries as large as that are a stream the processor follows.
  if (to - from < 512) {
    constexpr size_t kAhead = 512, kLine = 64;
    const size_t end = size_t(fCurBytes);
    const size_t a = std::min(size_t(from - fCurData) + kAhead, end);
    const size_t b = std::min(size_t(to - fCurData) + kAhead, end);
    for (size_t at = (a / kLine + 1) * kLine; at <= b && at < end; at += kLine)
      __builtin_prefetch(fCurData + at);
    // The offset table likewise, 64 entries ahead, once a line.
    constexpr Int_t kPerLine = Int_t(kLine / sizeof(Int_t));
    if (fCurOffsets && local % kPerLine == 0 && local + 64 < fCurNev)
      __builtin_prefetch(fCurOffsets + local + 64);
  }
  // Counted leaves need their count leaf's value for this entry: its branch is read first
  // when it was not (a branch read on its own).
  if (!fPlanCountBranches.empty() && !ReadCountsFor(entry))
    return FailUndecoded(entry, "cannot be decoded: its count branch gives no count for it", kFALSE);
  const Bool_t refusedBefore = fReadProblem.Length() > 0;
  if (!ReadEntry(from, to))
    return FailUndecoded(entry, "cannot be decoded from its " + std::to_string(to - from) + " bytes", refusedBefore);
  // A decode that leaves bytes of the entry over, or takes more, did not read what was
  // written: the branch is refused rather than read approximately.
  if (fConsumed != size_t(to - from))
    return RefuseEntry("entry " + std::to_string(entry) + " decodes to " + std::to_string(fConsumed) +
                       " of its " + std::to_string(to - from) + " bytes");
  return static_cast<Int_t>(to - from);
}

Int_t TBranch::FailUndecoded(Long64_t entry, const std::string& what, Bool_t refusedBefore) {
  fReadEntry = -1;
  fCurFast = kFALSE;
  std::string why = "entry " + std::to_string(entry) + " " + what;
  if (!refusedBefore && fReadProblem.Length() > 0) {
    // The decoder refused the branch at this entry, with its reason: the refusal names the
    // entry, and the entries after it fail as this one did.
    fReadProblem = (why + ": " + fReadProblem.Data()).c_str();
    fRefusedReading = kTRUE;
    fReadChecked = kTRUE;
    why = fReadProblem.Data();
  }
  Error("GetEntry", "branch %s: %s", GetName(), why.c_str());
  return -1;
}

Int_t TBranch::RefuseEntry(const std::string& why) {
  fReadEntry = -1;
  fCurFast = kFALSE;
  fRefusedReading = kTRUE;
  Error("GetEntry", "branch %s is refused: %s", GetName(), why.c_str());
  fReadProblem = why.c_str();
  fReadChecked = kTRUE;
  return -1;
}

void TBranch::WriteBaskets(TBuffer& b) {
  // ROOT writes the basket list with one (null) slot per basket written so far.
  UInt_t c = b.WriteVersion(TObjArray::Class_Version(), kTRUE);
  fBaskets.TObject::Streamer(b);
  b.WriteTString(TString(""));
  const Int_t n = fWriteBasket + 1;
  b << n << Int_t(0);
  for (Int_t i = 0; i < n; ++i) b.WriteObjectAny(nullptr);
  b.SetByteCount(c, kTRUE);
}

void TBranch::ReadOldBasketArrays(TBuffer& b) {
  const size_t n = size_t(fMaxBaskets);
  fBasketBytes.assign(n, 0);
  fBasketEntry.assign(n, 0);
  fBasketSeek.assign(n, 0);
  Char_t isArray = 0;
  b >> isArray;
  b.ReadFastArray(fBasketBytes.data(), fMaxBaskets);
  b >> isArray;
  std::vector<Int_t> entries(n);
  b.ReadFastArray(entries.data(), fMaxBaskets);
  std::copy(entries.begin(), entries.end(), fBasketEntry.begin());
  b >> isArray;
  // Flag 2: 64-bit seeks, else 32-bit ones.
  if (isArray == 2) {
    b.ReadFastArray(fBasketSeek.data(), fMaxBaskets);
  } else {
    std::vector<Int_t> seeks(n);
    b.ReadFastArray(seeks.data(), fMaxBaskets);
    std::copy(seeks.begin(), seeks.end(), fBasketSeek.begin());
  }
}

namespace {

// The leaves read in full into `branch` and its sub-branches read in full (those alone are
// known to be alive while the record is read).
void OwnLeaves(TBuffer& b, TBranch* branch, std::vector<TLeaf*>& out) {
  TObjArray* leaves = branch->GetListOfLeaves();
  for (Int_t i = 0; i < leaves->GetEntriesFast(); ++i) {
    TObject* l = leaves->At(i);
    if (l && b.WasReadInto(leaves, l))
      if (auto* leaf = dynamic_cast<TLeaf*>(l)) out.push_back(leaf);
  }
  TObjArray* subs = branch->GetListOfBranches();
  for (Int_t i = 0; i < subs->GetEntriesFast(); ++i) {
    TObject* s = subs->At(i);
    if (s && b.WasReadInto(subs, s))
      if (auto* sub = dynamic_cast<TBranch*>(s)) OwnLeaves(b, sub, out);
  }
}

}  // namespace

void TBranch::ClaimInlineLeafCounts(TBuffer& b) {
  // A leaf listed here that a leaf of this branch or of a sub-branch read inline as its
  // count moves from that leaf to this branch. Listed elements are compared as pointers
  // only: one that is a mere reference may belong to an object already gone.
  std::vector<TLeaf*> holders;
  OwnLeaves(b, this, holders);
  for (TLeaf* holder : holders) {
    TLeaf* count = holder->GetLeafCount();
    if (!count) continue;
    for (Int_t i = 0; i < fLeaves.GetEntriesFast(); ++i) {
      if (fLeaves.At(i) != count || b.WasReadInto(&fLeaves, count)) continue;
      if (holder->ReleaseLeafCount(count)) b.NoteReadInto(&fLeaves, count);
    }
  }
}

void TBranch::StreamBase(TBuffer& b, Version_t v) {
  if (b.IsReading()) {
    ResetReadPlan();
    TNamed::Streamer(b);
    if (v >= 10) {
      TAttFill::Streamer(b);
      b >> fCompress >> fBasketSize >> fEntryOffsetLen >> fWriteBasket >> fEntryNumber;
      if (v >= 13) {
        rootlite::ReadIOFeatures(b, fIOFeatures);
      }
      b >> fOffset >> fMaxBaskets >> fSplitLevel >> fEntries;
      if (v >= 11) b >> fFirstEntry;
      b >> fTotBytes >> fZipBytes;
    } else {
      // Versions 6 to 9: 32-bit entry numbers, counts as doubles.
      if (v >= 8) TAttFill::Streamer(b);
      Int_t entryNumber = 0;
      Double_t entries = 0, totBytes = 0, zipBytes = 0;
      b >> fCompress >> fBasketSize >> fEntryOffsetLen >> fWriteBasket >> entryNumber >> fOffset
        >> fMaxBaskets;
      if (v >= 7) b >> fSplitLevel;
      b >> entries >> totBytes >> zipBytes;
      const bool sound = entries >= 0 && entries < 9e18 && totBytes >= 0 && totBytes < 9e18 &&
                         zipBytes >= 0 && zipBytes < 9e18;
      if (!sound) b.SetError("TBranch: entry or byte counts out of range");
      fEntryNumber = entryNumber;
      fEntries = sound ? Long64_t(entries) : 0;
      fTotBytes = sound ? Long64_t(totBytes) : 0;
      fZipBytes = sound ? Long64_t(zipBytes) : 0;
    }
    fBranches.Streamer(b);
    fLeaves.Streamer(b);
    fBaskets.Streamer(b);
    // After an error, array slots may hold objects already discarded: nothing to claim then.
    if (!b.HasError()) ClaimInlineLeafCounts(b);
    // The branch deletes its sub-branches, leaves and baskets: none may be a reference.
    // Leaves of classes this reader does not know stay as null slots (the branch is then
    // left out of entry reading); a sub-branch must be one it knows.
    b.AdoptElements<TBranch>(&fBranches, "TBranch: a sub-branch is not a branch of its own", kFALSE);
    b.AdoptElements<TLeaf>(&fLeaves, "TBranch: a leaf is not a leaf of its own");
    b.AdoptElements<TBasket>(&fBaskets, "TBranch: a basket is not a basket of its own");
    // Sub-branches, leaves and baskets are counted from 0 (as ROOT writes them).
    if (fBranches.GetLowerBound() != 0 || fLeaves.GetLowerBound() != 0 ||
        fBaskets.GetLowerBound() != 0)
      b.SetError("TBranch: an array does not start at 0");
    if (b.HasError()) return;
    // Three arrays of fMaxBaskets values follow: each must fit in what is left.
    if (fMaxBaskets < 0 || size_t(fMaxBaskets) > b.Remaining() / 4 || fWriteBasket < 0 ||
        fWriteBasket > fMaxBaskets || fEntries < 0 || fFirstEntry < 0) {
      b.SetError("branch basket counts are inconsistent");
      return;
    }
    if (v >= 10) {
      ReadCountedArray(b, fMaxBaskets, fBasketBytes);
      ReadCountedArray(b, fMaxBaskets, fBasketEntry);
      ReadCountedArray(b, fMaxBaskets, fBasketSeek);
    } else {
      ReadOldBasketArrays(b);
    }
    if (size_t(fWriteBasket) >= fBasketEntry.size()) {
      // The entry table needs a slot for the basket being filled.
      fBasketEntry.resize(size_t(fWriteBasket) + 1, fEntries);
      fBasketBytes.resize(size_t(fWriteBasket) + 1, 0);
      fBasketSeek.resize(size_t(fWriteBasket) + 1, 0);
    }
    b.ReadTString(fFileName);
    for (Int_t i = 0; i < fLeaves.GetEntriesFast(); ++i)
      if (auto* l = dynamic_cast<TLeaf*>(fLeaves.At(i))) l->SetBranch(this);
    // Branch entry tables must go up.
    for (Int_t i = 1; i <= fWriteBasket; ++i)
      if (fBasketEntry[size_t(i)] < fBasketEntry[size_t(i) - 1]) {
        b.SetError("branch entry table is not ordered");
        return;
      }
    fReadIndex = -1;
    ResetReadPlan();
  } else {
    FinishWrites();
    TNamed::Streamer(b);
    TAttFill::Streamer(b);
    b << fCompress << fBasketSize << fEntryOffsetLen << fWriteBasket << fEntryNumber;
    rootlite::WriteIOFeatures(b, fIOFeatures);
    b.NoteClassWritten("ROOT::TIOFeatures");
    const Int_t maxBaskets = std::max(fWriteBasket + 1, 10);
    b << fOffset << maxBaskets << fSplitLevel << fEntries << fFirstEntry << fTotBytes
      << fZipBytes;
    fBranches.Streamer(b);
    fLeaves.Streamer(b);
    WriteBaskets(b);
    WriteCountedArray(b, fBasketBytes, maxBaskets);
    WriteCountedArray(b, fBasketEntry, maxBaskets);
    WriteCountedArray(b, fBasketSeek, maxBaskets);
    b.WriteTString(fFileName);
  }
}

void TBranch::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    Version_t v = b.ReadVersion(&s, &c);
    if (v < 6) {
      b.SetError("TBranch versions before 6 are not supported");
      return;
    }
    StreamBase(b, v);
    b.CheckByteCount(s, c, "TBranch");
  } else {
    UInt_t c = b.WriteVersion(TBranch::Class_Version(), kTRUE);
    StreamBase(b, TBranch::Class_Version());
    b.SetByteCount(c, kTRUE);
    b.NoteClassWritten("TBranch");
  }
}
