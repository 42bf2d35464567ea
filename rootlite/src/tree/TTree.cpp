// Trees: branches, filling with ROOT's flush rules, reading entries, the tree record.
#include "TTree.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "TBasket.h"
#include "TBuffer.h"
#include "TFile.h"
#include "TFriendElement.h"
#include "TList.h"
#include "TLeaf.h"
#include "TLeafElement.h"
#include "TROOT.h"
#include "TSelector.h"
#include "TStyle.h"
#include "tree/BasketWriter.h"
#include "meta/StreamerInfo.h"
#include "tree/IOFeatures.h"
#include "core/DirectoryDetach.h"
#include "tree/TreePlayer.h"
#include "tree/CloneLink.h"
#include "io/Compression.h"

namespace {

// A tree on the stack whose directory goes away keeps no pointer to it or to its file.
bool DetachTree(TObject* obj, TDirectory* dir) {
  auto* tree = dynamic_cast<TTree*>(obj);
  if (!tree || tree->GetDirectory() != dir) return false;
  if (tree->GetReadFile() == dir->GetFile()) tree->SetReadFile(nullptr);
  tree->SetDirectory(nullptr);
  return true;
}
[[maybe_unused]] const bool kTreeDetacherAdded = rootlite::AddDirectoryDetacher(&DetachTree);

void CollectLeaves(TBranch* b, TObjArray& leaves) {
  TObjArray* l = b->GetListOfLeaves();
  for (Int_t i = 0; i < l->GetEntriesFast(); ++i)
    if (l->At(i)) leaves.Add(l->At(i));
  TObjArray* subs = b->GetListOfBranches();
  for (Int_t i = 0; i < subs->GetEntriesFast(); ++i)
    if (auto* s = dynamic_cast<TBranch*>(subs->At(i))) CollectLeaves(s, leaves);
}

void SetTreeOf(TBranch* b, TTree* t) {
  b->SetTree(t);
  TObjArray* subs = b->GetListOfBranches();
  for (Int_t i = 0; i < subs->GetEntriesFast(); ++i)
    if (auto* s = dynamic_cast<TBranch*>(subs->At(i))) SetTreeOf(s, t);
}

TBranch* FindBranch(TObjArray* list, const char* name) {
  for (Int_t i = 0; i < list->GetEntriesFast(); ++i) {
    auto* b = dynamic_cast<TBranch*>(list->At(i));
    if (!b) continue;
    if (std::strcmp(b->GetName(), name) == 0) return b;
    if (TBranch* s = FindBranch(b->GetListOfBranches(), name)) return s;
  }
  return nullptr;
}

template <class T>
void ReadClusterArray(TBuffer& b, Int_t n, std::vector<T>& out) {
  out.assign(size_t(n > 0 ? n : 0), T());
  Char_t isArray = 0;
  b >> isArray;
  if (isArray && n > 0) b.ReadFastArray(out.data(), n);
}

const char* TypeNameOfCode(Int_t code) {
  switch (code) {
    case 1: return "Char_t";
    case 2: return "Short_t";
    case 3: return "Int_t";
    case 4: return "Long_t";
    case 5: return "Float_t";
    case 8: return "Double_t";
    case 11: return "UChar_t";
    case 12: return "UShort_t";
    case 13: return "UInt_t";
    case 14: return "ULong_t";
    case 16: return "Long64_t";
    case 17: return "ULong64_t";
    case 18: return "Bool_t";
    default: return "other";
  }
}

// The C++ spelling of a vector element's type, as ROOT names vector classes.
const char* ElementNameOfCode(Int_t code) {
  switch (code) {
    case 1: return "char";
    case 2: return "short";
    case 3: return "int";
    case 4: return "long";
    case 5: return "float";
    case 8: return "double";
    case 11: return "unsigned char";
    case 12: return "unsigned short";
    case 13: return "unsigned int";
    case 14: return "unsigned long";
    case 16: return "Long64_t";
    case 17: return "ULong64_t";
    case 18: return "bool";
    default: return "?";
  }
}

// Type codes that hold the same values in memory here (long is 8 bytes; Float16_t and
// Double32_t are float and double in memory).
Bool_t SameStorage(Int_t a, Int_t b) {
  auto canonical = [](Int_t c) { return c == 4 ? 16 : c == 14 ? 17 : c == 19 ? 5 : c == 9 ? 8 : c; };
  return canonical(a) == canonical(b);
}

Bool_t IsCollectionClass(const char* name) {
  std::string n = name ? name : "";
  if (n.compare(0, 5, "std::") == 0) n.erase(0, 5);
  for (const char* prefix : {"vector<", "set<", "multiset<", "map<", "multimap<", "list<",
                             "deque<", "unordered_set<", "unordered_map<", "ROOT::VecOps::RVec<",
                             "ROOT::RVec<"})
    if (n.compare(0, std::strlen(prefix), prefix) == 0) return kTRUE;
  return kFALSE;
}

}  // namespace

TTree::TTree() : TAttLine(), TAttFill(0, 1001), TAttMarker() {
  fLeaves.SetOwner(kFALSE);
  fBranches.SetOwner(kTRUE);
}

TTree::TTree(const char* name, const char* title, Int_t, TDirectory* dir)
    : TNamed(name, title), TAttLine(), TAttFill(0, 1001), TAttMarker(), fDirectory(dir) {
  fLeaves.SetOwner(kFALSE);
  fBranches.SetOwner(kTRUE);
  if (gStyle) {
    SetFillColor(gStyle->GetHistFillColor());
    SetFillStyle(gStyle->GetHistFillStyle());
    SetLineColor(gStyle->GetHistLineColor());
    SetLineStyle(gStyle->GetHistLineStyle());
    SetLineWidth(gStyle->GetHistLineWidth());
    SetMarkerColor(gStyle->GetMarkerColor());
    SetMarkerStyle(gStyle->GetMarkerStyle());
    SetMarkerSize(gStyle->GetMarkerSize());
  }
  if (fDirectory) fDirectory->Append(this);
}

TTree::~TTree() {
  // Clones that read from this tree read into their own storage from now on.
  OrphanClones();
  DropCloneLink();
  if (fFriends) fFriends->Delete();  // an element closes the file it opened
  delete fFriends;
  fFriends = nullptr;
  if (fDirectory) fDirectory->Remove(this);
  fLeaves.Clear();
  fBranches.Delete();
}

void TTree::SetDirectory(TDirectory* dir) {
  if (fDirectory == dir) return;
  if (fDirectory) fDirectory->Remove(this);
  fDirectory = dir;
  if (fDirectory) fDirectory->Append(this);
  if (fDirectory) fReadFile = fDirectory->GetFile();
}

TFile* TTree::GetCurrentFile() const {
  if (fReadFile) return fReadFile;
  return fDirectory ? fDirectory->GetFile() : nullptr;
}

Bool_t TTree::AddBranch(TBranch* b) {
  if (b->IsZombie()) {
    delete b;
    return kFALSE;
  }
  fBranches.Add(b);
  CollectLeaves(b, fLeaves);
  return kTRUE;
}

TBranch* TTree::Branch(const char* name, void* address, const char* leaflist, Int_t bufsize) {
  auto* b = new TBranch(this, name, address, leaflist, bufsize);
  return AddBranch(b) ? b : nullptr;
}

TBranch* TTree::BranchVector(const char* name, const char* className, void* add,
                             Bool_t ptrToPtr, Int_t bufsize, Int_t splitlevel) {
  if (!className) {
    Error("Branch", "The class of the vector for branch %s is not supported", name);
    return nullptr;
  }
  auto* b = new TBranchElement(this, name, className, add, ptrToPtr, bufsize, splitlevel);
  return AddBranch(b) ? b : nullptr;
}

TBranch* TTree::GetBranch(const char* name) {
  if (!name) return nullptr;
  if (TBranch* b = FindBranch(&fBranches, name)) return b;
  return FriendBranch(name, nullptr, nullptr);
}

TLeaf* TTree::GetLeaf(const char* name) {
  if (!name) return nullptr;
  for (Int_t i = 0; i < fLeaves.GetEntriesFast(); ++i) {
    auto* l = static_cast<TLeaf*>(fLeaves.At(i));
    if (l && std::strcmp(l->GetName(), name) == 0) return l;
  }
  return FriendLeaf(name);
}

Long64_t TTree::PendingBytes() const {
  Long64_t n = 0;
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i)
    if (auto* b = static_cast<const TBranch*>(fBranches.At(i))) n += b->PendingBytes();
  return n;
}

Long64_t TTree::GetZipBytes() const {
  if (PendingBytes() > 0) rootlite::FinishBasketWrites();
  return fZipBytes;
}

Int_t TTree::Fill() {
  if ((fCloneLink || fCopyLink) && !RefreshCloneLink()) return -1;
  Int_t nbytes = 0;
  Bool_t failed = kFALSE;
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i) {
    auto* b = static_cast<TBranch*>(fBranches.At(i));
    const Int_t n = b->Fill();
    if (n < 0) failed = kTRUE; else nbytes += n;
  }
  ++fEntries;
  // Clusters: every fAutoFlush entries, or (negative) once -fAutoFlush compressed bytes were
  // written since the last flush; the first such flush fixes fAutoFlush to its entry count.
  Bool_t flush = kFALSE;
  if (fAutoFlush > 0) {
    flush = fEntries % fAutoFlush == 0;
  } else if (fAutoFlush < 0) {
    // Baskets still compressing count once written: wait for them only when they could
    // make the difference.
    const Long64_t pending = PendingBytes();
    if (pending > 0 && fZipBytes + pending - fFlushedBytes > -fAutoFlush)
      rootlite::FinishBasketWrites();
    if (fZipBytes - fFlushedBytes > -fAutoFlush) {
      flush = kTRUE;
      if (!fFirstFlushDone) fAutoFlush = fEntries;
    }
  }
  if (flush && GetCurrentFile()) {
    if (FlushBaskets() < 0) failed = kTRUE;
    fFlushedBytes = fZipBytes;
    fFirstFlushDone = kTRUE;
  }
  return failed ? -1 : nbytes;
}

Int_t TTree::FlushBaskets() {
  Int_t n = 0;
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i) {
    const Int_t w = static_cast<TBranch*>(fBranches.At(i))->FlushBaskets();
    if (w < 0) return -1;
    n += w;
  }
  return n;
}

void TTree::SetAutoFlush(Long64_t autof) {
  fAutoFlush = autof;
  fFirstFlushDone = autof > 0;
}

void TTree::SetBasketSize(const char* bname, Int_t buffsize) {
  const char* pattern = bname ? bname : "*";
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i) {
    auto* b = static_cast<TBranch*>(fBranches.At(i));
    if (std::strcmp(pattern, "*") == 0 || std::strcmp(pattern, b->GetName()) == 0)
      b->SetBasketSize(buffsize);
  }
}

Int_t TTree::GetEntry(Long64_t entry, Int_t getall) {
  if (entry < 0 || entry >= fEntries) return 0;
  fReadEntry = entry;
  // Every branch is read; one that cannot be decoded is left out (it says why once), and
  // one whose entry is unsound makes the result -1 after the others were read.
  Int_t nbytes = 0;
  Bool_t failed = kFALSE;
  const Int_t nslots = fBranches.GetEntriesFast();
  if (fEntryBranches.size() != size_t(nslots)) fEntryBranches.assign(size_t(nslots), {nullptr, nullptr});
  for (Int_t i = 0; i < nslots; ++i) {
    // A damaged file may leave an empty slot or another object in the list.
    auto& slot = fEntryBranches[size_t(i)];
    TObject* o = fBranches.UncheckedAt(i);
    if (slot.first != o) slot = {o, dynamic_cast<TBranch*>(o)};
    TBranch* b = slot.second;
    // The branches after this one are asked for ahead, three on and then the next one's
    // first leaf (when the slots still hold what they held).
    if (i + 3 < nslots) {
      const auto& later = fEntryBranches[size_t(i) + 3];
      if (later.second && later.first == fBranches.UncheckedAt(i + 3)) later.second->PrefetchReadState();
    }
    if (i + 1 < nslots) {
      const auto& next = fEntryBranches[size_t(i) + 1];
      if (next.second && next.first == fBranches.UncheckedAt(i + 1)) next.second->PrefetchFirstLeaf();
    }
    if (!b) continue;
    // An entry in the basket view of a branch of fixed-size basic leaves is read here, without
    // the branch's general read.
    Int_t n = b->InFixedView(entry) ? b->ReadFixedEntry(entry) : -2;
    if (n == -2) n = b->GetEntry(entry, getall);
    if (n < 0) failed = kTRUE; else nbytes += n;
  }
  fReadEntry = entry;
  const Int_t friends = FriendsGetEntry(entry);
  if (friends < 0) failed = kTRUE; else nbytes += friends;
  return failed ? -1 : nbytes;
}

Int_t TTree::SetBranchAddressImpl(const char* bname, void* add, TBranch** ptr,
                                  const char* vector, Int_t typeCode) {
  TBranch* b = FindBranchHere(bname);
  if (!b) {
    // A friend's branch is bound by the friend, which keeps it across its own file changes.
    TTree* owner = nullptr;
    std::string local;
    if (bname && FriendBranch(bname, &owner, &local))
      return owner->SetBranchAddressImpl(local.c_str(), add, ptr, vector, typeCode);
  }
  if (ptr) *ptr = b;
  if (!b) {
    Error("SetBranchAddress", "unknown branch -> %s", bname ? bname : "");
    return kMissingBranch;
  }
  auto* be = dynamic_cast<TBranchElement*>(b);
  const bool splitCollection = be && (be->GetType() == 3 || be->GetType() == 4) &&
                               be->GetListOfBranches()->GetEntriesFast() > 0;
  if (fMakeClass && be && (splitCollection || be->GetType() == 31 || be->GetType() == 41)) {
    // In this mode a collection of objects gives its size and each member an array: not read
    // here, so refused rather than read into a variable of another shape.
    Error("SetBranchAddress",
          "branch %s cannot be read in MakeClass mode: a collection of objects (%s) is not "
          "read into arrays",
          bname, splitCollection ? be->GetClassName() : be->GetClonesName());
    return kInternalError;
  }
  if (be && be->IsStringBranch() && !vector && typeCode == -2 && be->CanRead()) {
    b->SetAddress(add);  // the address of a std::string* (TString*)
    return kMatch;
  }
  if (be && be->GetMemberTypeCode() >= 0 && !vector && be->CanRead()) {
    // A split member of a basic type: a variable of that type, as for a basic leaf.
    if (typeCode != -2 && !SameStorage(be->GetMemberTypeCode(), typeCode)) {
      Error("SetBranchAddress",
            "The pointer type given \"%s\" (%d) does not correspond to the type needed \"%s\" "
            "(%d) by the branch: %s",
            TypeNameOfCode(typeCode), typeCode, TypeNameOfCode(be->GetMemberTypeCode()),
            be->GetMemberTypeCode(), bname);
      return kMismatch;
    }
    b->SetAddress(add);
    return kMatch;
  }
  if (be && be->GetValueKind() == TBranchElement::kNone) {
    // Only vectors of basic types are read into the caller's objects; other kinds are read
    // through TLeaf::GetValue, as ROOT reads a class it has no dictionary for.
    const char* cls = be->GetClassName();
    if (IsCollectionClass(cls)) {
      Error("SetBranchAddress",
            "The class requested (%s) for the branch \"%s\" is an instance of an stl "
            "collection and does not have a compiled CollectionProxy. Please generate the "
            "dictionary for this collection (%s) to avoid to write corrupted data.",
            cls, bname, cls);
      return kMissingCompiledCollectionProxy;
    }
    Error("SetBranchAddress",
          "The pointer type given does not correspond to the class needed \"%s\" by the "
          "branch: %s",
          cls, bname);
    return kClassMismatch;
  }
  if (!b->CanRead()) {
    Error("SetBranchAddress", "branch %s cannot be read: %s", bname, b->GetReadProblem());
    return kInternalError;
  }
  if (vector) {
    if (!be || !SameStorage(be->GetValueKind(), typeCode)) {
      Error("SetBranchAddress",
            "The pointer type given \"vector<%s>\" does not correspond to the class needed "
            "\"%s\" by the branch: %s",
            ElementNameOfCode(typeCode), be ? be->GetClassName() : b->GetTitle(), bname);
      return kMismatch;
    }
  } else if (typeCode != -2) {
    TLeaf* leaf = be ? nullptr : static_cast<TLeaf*>(b->GetListOfLeaves()->At(0));
    if (!leaf || !SameStorage(leaf->GetDataType(), typeCode)) {
      Error("SetBranchAddress",
            "The pointer type given \"%s\" (%d) does not correspond to the type needed \"%s\" "
            "(%d) by the branch: %s",
            TypeNameOfCode(typeCode), typeCode, leaf ? leaf->GetTypeName() : "object",
            leaf ? leaf->GetDataType() : -1, bname);
      return kMismatch;
    }
  }
  b->SetAddress(add);
  return kMatch;
}

// What a branch looked like before its memory baskets were stored in a file.
struct rootlite::MemoryBasketsUndo {
  TBranch* branch;
  std::vector<Long64_t> seeks;
  std::vector<Int_t> bytes;
  Long64_t totBytes, zipBytes;
};

Bool_t TTree::StoreMemoryBaskets(TBranch* b, TFile* file, std::vector<rootlite::MemoryBasketsUndo>& undo) {
  undo.push_back({b, b->fBasketSeek, b->fBasketBytes, b->fTotBytes, b->fZipBytes});
  const Int_t setting = b->fCompress >= 0 ? b->fCompress : file->GetCompressionSettings();
  for (Int_t i = 0; i < b->fWriteBasket; ++i) {
    auto* basket = dynamic_cast<TBasket*>(b->fBaskets.At(i));
    if (!basket || b->fBasketSeek[size_t(i)] != 0) continue;
    // The record holds the entry data and the offset table, as a basket written to a file.
    std::vector<char>& payload = basket->Data();
    const size_t dataBytes = payload.size();
    basket->AppendEntryOffsets(payload);
    std::vector<char> rec(size_t(basket->GetKeylen()));
    const Bool_t compressed = rootlite::CompressAppend(payload.data(), payload.size(), setting, rec);
    const Int_t nbytes = b->StoreBasket(*basket, i, rec, compressed, file, kFALSE);
    payload.resize(dataBytes);
    if (nbytes < 0) return kFALSE;
  }
  for (Int_t i = 0; i < b->GetListOfBranches()->GetEntriesFast(); ++i)
    if (auto* sub = dynamic_cast<TBranch*>(b->GetListOfBranches()->At(i)))
      if (!StoreMemoryBaskets(sub, file, undo)) return kFALSE;
  return kTRUE;
}

Int_t TTree::Write(const char* name, Int_t option, Int_t bufsize) {
  TFile* f = fDirectory ? fDirectory->GetFile() : nullptr;
  if (f && f->IsWritable()) {
    if (FlushBaskets() < 0) return 0;
    return fDirectory->WriteTObject(this, name, "", bufsize) + 0 * option;
  }
  // A tree made while no file was open keeps its baskets in memory. As any object, it is
  // written into the current directory: its baskets are stored in that file with it, and
  // the tree stays in memory as it was.
  TDirectory* dir = gDirectory;
  TFile* target = dir ? dir->GetFile() : nullptr;
  if (f || !target || !target->IsWritable()) {
    Error("Write", "No file open for writing the tree %s", GetName());
    return 0;
  }
  if (FlushBaskets() < 0) return 0;  // no file of its own: the filling basket joins the others
  const Long64_t totBytes = fTotBytes, zipBytes = fZipBytes;
  std::vector<rootlite::MemoryBasketsUndo> undo;
  Bool_t stored = kTRUE;
  for (Int_t i = 0; i < fBranches.GetEntriesFast() && stored; ++i)
    stored = StoreMemoryBaskets(static_cast<TBranch*>(fBranches.At(i)), target, undo);
  const Int_t nbytes = stored ? dir->WriteTObject(this, name, "", bufsize) : 0;
  if (!stored) Error("Write", "the baskets of tree %s could not be written", GetName());
  for (rootlite::MemoryBasketsUndo& u : undo) {
    u.branch->fBasketSeek = std::move(u.seeks);
    u.branch->fBasketBytes = std::move(u.bytes);
    u.branch->fTotBytes = u.totBytes;
    u.branch->fZipBytes = u.zipBytes;
  }
  fTotBytes = totBytes;
  fZipBytes = zipBytes;
  return nbytes;
}

Int_t TTree::Write(const char* name, Int_t option, Int_t bufsize) const {
  return const_cast<TTree*>(this)->Write(name, option, bufsize);
}

void TTree::Print(Option_t*) const {
  std::printf("******************************************************************************\n");
  std::printf("*Tree    :%-10s: %-54s *\n", GetName(), GetTitle());
  std::printf("*Entries : %8lld : Total = %15lld bytes  File  Size = %10lld *\n", fEntries,
              fTotBytes, fZipBytes);
  std::printf("*        :          : Tree compression factor = %6.2f                       *\n",
              fZipBytes > 0 ? double(fTotBytes) / double(fZipBytes) : 1.0);
  std::printf("******************************************************************************\n");
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i) {
    auto* b = static_cast<TBranch*>(fBranches.At(i));
    std::printf("*Br %4d :%-9s : %-54s *\n", i, b->GetName(), b->GetTitle());
    std::printf("*Entries : %8lld : Total  Size=%11lld bytes  File Size  = %10lld *\n",
                b->GetEntries(), b->GetTotBytes(), b->GetZipBytes());
    const Long64_t zip = b->GetZipBytes();
    std::printf("*Baskets : %8d : Basket Size=%11d bytes  Compression= %6.2f     *\n",
                b->GetWriteBasket(), b->GetBasketSize(),
                zip > 0 ? double(b->GetTotBytes()) / double(zip) : 1.0);
    std::printf("*............................................................................*\n");
  }
  std::fflush(stdout);
}

void TTree::StreamMembers(TBuffer& b, Version_t v) {
  if (b.IsReading()) {
    TNamed::Streamer(b);
    TAttLine::Streamer(b);
    TAttFill::Streamer(b);
    TAttMarker::Streamer(b);
    b >> fEntries >> fTotBytes >> fZipBytes >> fSavedBytes;
    if (v >= 18) b >> fFlushedBytes;
    b >> fWeight >> fTimerInterval >> fScanField >> fUpdate;
    if (v >= 17) b >> fDefaultEntryOffsetLen;
    if (v >= 19) b >> fNClusterRange;
    b >> fMaxEntries >> fMaxEntryLoop >> fMaxVirtualSize >> fAutoSave;
    if (v >= 18) b >> fAutoFlush;
    b >> fEstimate;
    if (v >= 19) {
      if (fNClusterRange < 0 || size_t(fNClusterRange) > b.Remaining() / 8) {
        b.SetError("tree cluster count is inconsistent");
        return;
      }
      ReadClusterArray(b, fNClusterRange, fClusterRangeEnd);
      ReadClusterArray(b, fNClusterRange, fClusterSize);
    }
    if (v >= 20) {
      rootlite::ReadIOFeatures(b, fIOFeatures);
    }
    fBranches.Streamer(b);
    if (!AdoptBranches(b)) return;
    if (v <= kLastReadVersion) ReadTail(b);
  } else {
    TNamed::Streamer(b);
    TAttLine::Streamer(b);
    TAttFill::Streamer(b);
    TAttMarker::Streamer(b);
    b << fEntries << fTotBytes << fZipBytes << fSavedBytes << fFlushedBytes << fWeight
      << fTimerInterval << fScanField << fUpdate << fDefaultEntryOffsetLen << fNClusterRange
      << fMaxEntries << fMaxEntryLoop << fMaxVirtualSize << fAutoSave << fAutoFlush
      << fEstimate;
    for (const std::vector<Long64_t>* a : {&fClusterRangeEnd, &fClusterSize}) {
      b << Char_t(fNClusterRange > 0 ? 1 : 0);
      if (fNClusterRange > 0) b.WriteFastArray(a->data(), fNClusterRange);
    }
    rootlite::WriteIOFeatures(b, fIOFeatures);
    fBranches.Streamer(b);
    fLeaves.Streamer(b);
    b.WriteObjectAny(nullptr);  // fAliases
    b << Int_t(0);              // fIndexValues (TArrayD)
    b << Int_t(0);              // fIndex (TArrayI)
    b.WriteObjectAny(nullptr);  // fTreeIndex
    b.WriteObjectAny(nullptr);  // fFriends
    b.WriteObjectAny(nullptr);  // fUserInfo
    b.WriteObjectAny(nullptr);  // fBranchRef
  }
}

Bool_t TTree::AdoptBranches(TBuffer& b) {
  b.AdoptElements<TBranch>(&fBranches, "TTree: a branch is not a branch of its own", kFALSE);
  // Branches are counted from 0 (as ROOT writes them) wherever the tree walks them.
  if (fBranches.GetLowerBound() != 0) b.SetError("TTree: branch array does not start at 0");
  if (fEntries < 0) b.SetError("tree entry count is negative");
  fReadFile = b.GetParent();
  fLeaves.Clear();
  if (b.HasError()) return kFALSE;
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i) {
    auto* br = dynamic_cast<TBranch*>(fBranches.At(i));
    if (!br) continue;
    SetTreeOf(br, this);
    CollectLeaves(br, fLeaves);
  }
  return kTRUE;
}

namespace {

// A basic member of an old tree layout, read by its type code into a 64-bit or floating
// value; false for a code that is not a basic type.
Bool_t ReadBasic(TBuffer& b, Int_t type, Double_t* real, Long64_t* integer) {
  switch (type) {
    case 1: { Char_t v; b >> v; *integer = v; break; }
    case 11: case 18: { UChar_t v; b >> v; *integer = v; break; }
    case 2: { Short_t v; b >> v; *integer = v; break; }
    case 12: { UShort_t v; b >> v; *integer = v; break; }
    case 3: case 6: { Int_t v; b >> v; *integer = v; break; }
    case 13: case 15: { UInt_t v; b >> v; *integer = v; break; }
    case 4: case 16: { Long64_t v; b >> v; *integer = v; break; }
    case 14: case 17: { ULong64_t v; b >> v; *integer = Long64_t(v); break; }
    case 5: case 9: { Float_t v; b >> v; *real = v; *integer = Long64_t(v); return kTRUE; }
    case 8: { Double_t v; b >> v; *real = v; *integer = v > -9e18 && v < 9e18 ? Long64_t(v) : 0; return kTRUE; }
    default: return kFALSE;
  }
  *real = Double_t(*integer);
  return kTRUE;
}

}  // namespace

void TTree::StreamByLayout(TBuffer& b, const rootlite::StreamerInfoRecord& layout) {
  // Members are read in the order the file's layout lists them, each into the member of the
  // same name; members this reader does not keep are read and dropped.
  std::map<std::string, Long64_t*> integers = {
      {"fEntries", &fEntries}, {"fTotBytes", &fTotBytes}, {"fZipBytes", &fZipBytes},
      {"fSavedBytes", &fSavedBytes}, {"fFlushedBytes", &fFlushedBytes},
      {"fMaxEntries", &fMaxEntries}, {"fMaxEntryLoop", &fMaxEntryLoop},
      {"fMaxVirtualSize", &fMaxVirtualSize}, {"fAutoSave", &fAutoSave},
      {"fAutoFlush", &fAutoFlush}, {"fEstimate", &fEstimate}};
  std::map<std::string, Int_t*> ints = {
      {"fTimerInterval", &fTimerInterval}, {"fScanField", &fScanField}, {"fUpdate", &fUpdate},
      {"fDefaultEntryOffsetLen", &fDefaultEntryOffsetLen}, {"fNClusterRange", &fNClusterRange}};
  Bool_t sawBranches = kFALSE;
  for (const rootlite::StreamerElementRecord& e : layout.elements) {
    if (b.HasError()) return;
    if (e.IsBase()) {
      if (e.name == "TNamed") TNamed::Streamer(b);
      else if (e.name == "TAttLine") TAttLine::Streamer(b);
      else if (e.name == "TAttFill") TAttFill::Streamer(b);
      else if (e.name == "TAttMarker") TAttMarker::Streamer(b);
      else b.SetError("TTree: a base class this reader does not know");
      continue;
    }
    Double_t real = 0;
    Long64_t integer = 0;
    if (e.type > 0 && e.type < 20) {
      if (!ReadBasic(b, e.type, &real, &integer)) break;
      if (e.name == "fWeight") fWeight = real;
      else if (integers.count(e.name)) *integers[e.name] = integer;
      else if (ints.count(e.name)) *ints[e.name] = Int_t(integer);
      continue;
    }
    if (e.type > 40 && e.type < 60) {
      // The cluster tables, counted by fNClusterRange.
      if (fNClusterRange < 0 || size_t(fNClusterRange) > b.Remaining() / 8) {
        b.SetError("tree cluster count is inconsistent");
        return;
      }
      std::vector<Long64_t> values;
      ReadClusterArray(b, fNClusterRange, values);
      if (e.name == "fClusterRangeEnd") fClusterRangeEnd = values;
      if (e.name == "fClusterSize") fClusterSize = values;
      continue;
    }
    if (e.name == "fBranches") {
      fBranches.Streamer(b);
      if (!AdoptBranches(b)) return;
      sawBranches = kTRUE;
      continue;
    }
    if (e.name == "fLeaves") {
      TObjArray leaves;
      leaves.Streamer(b);
      leaves.Clear();
      continue;
    }
    if (e.name == "fIOFeatures") {
      rootlite::ReadIOFeatures(b, fIOFeatures);
      continue;
    }
    if (e.typeName == "TArrayD") {
      std::vector<Double_t> skip;
      b.ReadArray(skip);
      continue;
    }
    if (e.typeName == "TArrayI") {
      std::vector<Int_t> skip;
      b.ReadArray(skip);
      continue;
    }
    if (e.type == 63 || e.type == 64) {
      Bool_t isNew = kFALSE;
      TObject* obj = b.ReadObjectAny(&isNew);
      if (isNew) b.DiscardObject(obj);
      continue;
    }
    // Anything else ends what this reader can follow: the rest is skipped by byte count.
    break;
  }
  if (!sawBranches && !b.HasError()) b.SetError("TTree: the layout holds no branch list");
}

void TTree::ReadTail(TBuffer& b) {
  // What follows the branches is read so that the record's length can be checked; none of it
  // is kept. The leaf list only refers to the branches' leaves (rebuilt above); aliases, the
  // index, friends, user info and the reference branch are not used by this reader.
  TObjArray leaves;
  leaves.Streamer(b);
  for (Int_t i = 0; i < leaves.GetSize(); ++i) {
    TObject* leaf = leaves.UncheckedAt(i);
    if (leaf && b.WasReadInto(&leaves, leaf)) {
      b.SetError("TTree: the leaf list holds a leaf of no branch");
      break;
    }
  }
  leaves.Clear();
  if (b.HasError()) return;
  auto skipObject = [&b]() {
    Bool_t isNew = kFALSE;
    TObject* obj = b.ReadObjectAny(&isNew);
    if (isNew) b.DiscardObject(obj);
  };
  skipObject();  // fAliases
  std::vector<Double_t> indexValues;
  std::vector<Int_t> index;
  b.ReadArray(indexValues);
  b.ReadArray(index);
  for (int i = 0; i < 4; ++i) skipObject();  // fTreeIndex, fFriends, fUserInfo, fBranchRef
}

void TTree::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    Version_t v = b.ReadVersion(&s, &c);
    if (!c) {
      b.SetError("TTree record without byte count");
      return;
    }
    if (v < 16) {
      // Older trees are read by the layout their file declares for that version.
      const rootlite::StreamerInfoRecord* layout = b.GetFileLayout("TTree", v);
      if (v < 5 || !layout) {
        b.SetError("TTree: no layout for this version in the file");
        return;
      }
      StreamByLayout(b, *layout);
      if (!b.HasError()) b.SkipObject(s, c);
      return;
    }
    StreamMembers(b, v);
    if (b.HasError()) return;
    if (v > kLastReadVersion) {
      // A later layout may add members: what this reader knows is read, the rest skipped.
      b.SkipObject(s, c);
    } else if (b.CheckByteCount(s, c, "TTree") != 0) {
      b.SetError("TTree: record length does not match its byte count");
    }
  } else {
    if (PendingBytes() > 0) rootlite::FinishBasketWrites();
    if (fIndex)
      Warning("Streamer", "the index of tree %s (BuildIndex) is kept in memory only: the tree is written without it",
              GetName());
    UInt_t c = b.WriteVersion(TTree::Class_Version(), kTRUE);
    StreamMembers(b, TTree::Class_Version());
    b.SetByteCount(c, kTRUE);
    b.NoteClassWritten("TTree");
  }
}

// ---- The tree player ----

Long64_t TTree::Draw(const char* varexp, const char* selection, Option_t* option,
                     Long64_t nentries, Long64_t firstentry) {
  if (!fDrawResult) fDrawResult = std::make_shared<rootlite::DrawResult>();
  return rootlite::DrawSelect(*this, varexp, selection, option, nentries, firstentry,
                              *fDrawResult);
}

Long64_t TTree::Project(const char* hname, const char* varexp, const char* selection,
                        Option_t* option, Long64_t nentries, Long64_t firstentry) {
  const std::string target = std::string(varexp ? varexp : "") + ">>" + (hname ? hname : "");
  const std::string opt = std::string(option ? option : "") + "goff";
  return Draw(target.c_str(), selection, opt.c_str(), nentries, firstentry);
}

Long64_t TTree::Scan(const char* varexp, const char* selection, Option_t* option,
                     Long64_t nentries, Long64_t firstentry) {
  return rootlite::ScanSelect(*this, varexp, selection, option, nentries, firstentry);
}

Long64_t TTree::GetSelectedRows() const { return fDrawResult ? fDrawResult->selectedRows : 0; }

Double_t* TTree::GetVal(Int_t i) const {
  if (!fDrawResult || i < 0 || i >= fDrawResult->dimension || i >= 4) return nullptr;
  return fDrawResult->values[i].data();
}

Double_t* TTree::GetW() const { return fDrawResult ? fDrawResult->weights.data() : nullptr; }

void TTree::SetEstimate(Long64_t n) { fEstimate = n > 0 ? n : 1000000; }

void TTree::Draw(Option_t* option) { Draw(option, "", "", kMaxEntries, 0); }

// --- Looping interface: LoadTree, friends, Process. ---

TFriendElement::TFriendElement(const char* alias, TTree* tree, TFile* ownedFile)
    : TNamed(alias, tree ? tree->GetName() : ""), fTree(tree), fFile(ownedFile) {}

TFriendElement::~TFriendElement() { delete fFile; }  // closing it deletes the tree it read

void TFriendElement::AdoptFile(TFile* file) { fFile = file; }

void TFriendElement::Streamer(TBuffer& b) {
  if (b.IsReading()) b.SetError("TFriendElement: friends are not read from files by rootlite");
}

TBranch* TTree::FindBranchHere(const char* name) { return name ? FindBranch(&fBranches, name) : nullptr; }

Long64_t TTree::LoadTree(Long64_t entry) {
  if (entry < 0 || entry >= GetEntries()) return -2;
  if (fNotify && fReadEntry < 0) fNotify->Notify();
  fReadEntry = entry;
  FriendsLoadTree(entry);
  return entry;
}

namespace {
// "alias=name" or "name", as AddFriend takes a friend's tree name.
void SplitFriendName(const char* treename, std::string* alias, std::string* name) {
  const std::string spec = treename ? treename : "";
  const size_t eq = spec.find('=');
  *alias = eq == std::string::npos ? "" : spec.substr(0, eq);
  *name = eq == std::string::npos ? spec : spec.substr(eq + 1);
}
}  // namespace

TFriendElement* TTree::AddFriend(const char* treename, const char* filename) {
  std::string alias, name;
  SplitFriendName(treename, &alias, &name);
  TFile* file = nullptr;
  TTree* tree = nullptr;
  if (filename && *filename) {
    TDirectory* saved = gDirectory;
    file = TFile::Open(filename);
    saved->cd();
    if (file) tree = dynamic_cast<TTree*>(file->Get(name.c_str()));
  } else if (gDirectory) {
    tree = dynamic_cast<TTree*>(gDirectory->Get(name.c_str()));
  }
  if (!tree) {
    Warning("AddFriend", "Unknown Tree %s in file %s", name.c_str(), filename ? filename : "");
    delete file;
    return nullptr;
  }
  TFriendElement* fe = AddFriend(tree, alias.c_str(), kTRUE);
  if (!fe) {
    delete file;
    return nullptr;
  }
  fe->AdoptFile(file);
  return fe;
}

TFriendElement* TTree::AddFriend(const char* treename, TFile* file) {
  std::string alias, name;
  SplitFriendName(treename, &alias, &name);
  TTree* tree = file ? dynamic_cast<TTree*>(file->Get(name.c_str())) : nullptr;
  if (!tree) {
    Warning("AddFriend", "Unknown Tree %s in file %s", name.c_str(), file ? file->GetName() : "");
    return nullptr;
  }
  return AddFriend(tree, alias.c_str(), kTRUE);
}

TFriendElement* TTree::AddFriend(TTree* tree, const char* alias, Bool_t warn) {
  if (!tree) return nullptr;
  if (tree == this) {
    Error("AddFriend", "a tree cannot be its own friend");
    return nullptr;
  }
  if (tree->HasIndex()) {
    // ROOT finds such a friend's entries by the index values of this tree's entries; here
    // friends line up entry by entry, which would pair other entries.
    Error("AddFriend", "tree %s has an index: friends whose entries are found by their index are not supported",
          tree->GetName());
    return nullptr;
  }
  if (!fFriends) {
    fFriends = new TList;
    fFriends->SetOwner(kTRUE);
  }
  auto* fe = new TFriendElement(alias && *alias ? alias : tree->GetName(), tree);
  fFriends->Add(fe);
  const Long64_t mine = GetEntries(), theirs = tree->GetEntries();
  if (warn && theirs < mine)
    Warning("AddFriend", "FriendElement %s in file %s has less entries %lld than its parent Tree: %lld",
            tree->GetName(), tree->GetCurrentFile() ? tree->GetCurrentFile()->GetName() : "",
            theirs, mine);
  return fe;
}

std::vector<TTree*> TTree::FriendTrees() const {
  std::vector<TTree*> trees;
  if (fFriends)
    for (TObject* o : *fFriends) trees.push_back(static_cast<TFriendElement*>(o)->GetTree());
  return trees;
}

TTree* TTree::GetFriend(const char* name) const {
  if (!name || !fFriends) return nullptr;
  for (TObject* o : *fFriends) {
    auto* fe = static_cast<TFriendElement*>(o);
    if (!std::strcmp(fe->GetName(), name) || !std::strcmp(fe->GetTreeName(), name)) return fe->GetTree();
  }
  return nullptr;
}

const char* TTree::GetFriendAlias(TTree* tree) const {
  if (fFriends)
    for (TObject* o : *fFriends)
      if (static_cast<TFriendElement*>(o)->GetTree() == tree) return o->GetName();
  return nullptr;
}

TBranch* TTree::FriendBranch(const char* name, TTree** owner, std::string* local) const {
  const std::string n = name;
  if (!fFriends) return nullptr;
  for (TObject* o : *fFriends) {
    auto* fe = static_cast<TFriendElement*>(o);
    const std::string prefix = std::string(fe->GetName()) + ".";
    const std::string inFriend = n.compare(0, prefix.size(), prefix) == 0 ? n.substr(prefix.size()) : n;
    if (TBranch* b = fe->GetTree()->GetBranch(inFriend.c_str())) {
      if (owner) *owner = fe->GetTree();
      if (local) *local = inFriend;
      return b;
    }
  }
  return nullptr;
}

TLeaf* TTree::FriendLeaf(const char* name) const {
  const std::string n = name;
  if (!fFriends) return nullptr;
  for (TObject* o : *fFriends) {
    auto* fe = static_cast<TFriendElement*>(o);
    const std::string prefix = std::string(fe->GetName()) + ".";
    const std::string inFriend = n.compare(0, prefix.size(), prefix) == 0 ? n.substr(prefix.size()) : n;
    if (TLeaf* l = fe->GetTree()->GetLeaf(inFriend.c_str())) return l;
  }
  return nullptr;
}

Int_t TTree::FriendsGetEntry(Long64_t entry) {
  Int_t nbytes = 0;
  Bool_t failed = kFALSE;
  for (TTree* f : FriendTrees()) {
    const Int_t n = f->GetEntry(entry);
    if (n < 0) failed = kTRUE; else nbytes += n;
  }
  return failed ? -1 : nbytes;
}

Long64_t TTree::FriendsLoadCount() const {
  Long64_t n = 0;
  for (TTree* f : FriendTrees()) n += f->GetTreeLoadCount();
  return n;
}

void TTree::FriendsLoadTree(Long64_t entry) {
  for (TTree* f : FriendTrees()) f->LoadTree(entry);
}

Long64_t TTree::Process(TSelector* selector, Option_t* option, Long64_t nentries,
                        Long64_t firstentry) {
  if (!selector) return -1;
  // A chain's entries may not be counted yet: the loop also ends where LoadTree finds none.
  const Long64_t total = GetEntriesFast();
  if (firstentry < 0) firstentry = 0;
  const Long64_t last = nentries > total - firstentry ? total : firstentry + nentries;
  TObject* savedNotify = fNotify;
  SetNotify(selector);
  selector->SetOption(option ? option : "");
  selector->Begin(this);
  selector->SlaveBegin(this);
  if (selector->Version() >= 2) selector->Init(this);
  selector->Notify();
  const Bool_t process = selector->GetAbort() != TSelector::kAbortProcess &&
                         (selector->Version() != 0 || selector->GetStatus() != -1);
  for (Long64_t entry = firstentry; process && entry < last; ++entry) {
    const Long64_t local = LoadTree(entry);
    if (local < 0) break;
    if (selector->Version() == 0) {
      if (selector->ProcessCut(local)) selector->ProcessFill(local);
    } else {
      selector->Process(local);
    }
    if (selector->GetAbort() == TSelector::kAbortProcess) break;
  }
  selector->SlaveTerminate();
  selector->Terminate();
  SetNotify(savedNotify);
  return selector->GetStatus();
}
