// Branch elements: the top-level std::vector branches ROOT writes (read into the caller's
// vector), and the decoding of every other kind through value trees.
#include "TBranchElement.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "TBuffer.h"
#include "TFile.h"
#include "TLeafElement.h"
#include "TTree.h"
#include "meta/ClassLayouts.h"
#include "meta/StreamerInfo.h"
#include "core/BigEndian.h"
#include "tree/ValueReader.h"

namespace {

// The version ROOT writes in front of a collection in an entry.
constexpr Short_t kCollectionVersion = 9;

// Calls f with a value of the C++ type that a vector element of ROOT type `code` is.
template <class F>
bool WithElementType(int code, F&& f) {
  switch (code) {
    case TBranchElement::kChar: f(Char_t()); return true;
    case TBranchElement::kUChar: f(UChar_t()); return true;
    case TBranchElement::kShort: f(Short_t()); return true;
    case TBranchElement::kUShort: f(UShort_t()); return true;
    case TBranchElement::kInt: f(Int_t()); return true;
    case TBranchElement::kUInt: f(UInt_t()); return true;
    case TBranchElement::kLong: f(Long_t()); return true;
    case TBranchElement::kULong: f(ULong_t()); return true;
    case TBranchElement::kLong64: f(Long64_t()); return true;
    case TBranchElement::kULong64: f(ULong64_t()); return true;
    case TBranchElement::kFloat: f(Float_t()); return true;
    case TBranchElement::kDouble: f(Double_t()); return true;
    case TBranchElement::kBool: f(Bool_t()); return true;
    default: return false;
  }
}

std::string Compact(const TString& s) {
  std::string n = s.Data();
  n.erase(std::remove(n.begin(), n.end(), ' '), n.end());
  if (n.compare(0, 5, "std::") == 0) n.erase(0, 5);
  return n;
}

// The element code of "vector<T>" (or RVec<T>) for a basic T, kNone otherwise.
TBranchElement::EValue KindOf(const TString& className) {
  const std::string n = Compact(className);
  static const struct { const char* name; TBranchElement::EValue kind; } kinds[] = {
      {"double", TBranchElement::kDouble}, {"Double_t", TBranchElement::kDouble},
      {"float", TBranchElement::kFloat}, {"Float_t", TBranchElement::kFloat},
      {"int", TBranchElement::kInt}, {"Int_t", TBranchElement::kInt},
      {"unsignedint", TBranchElement::kUInt}, {"UInt_t", TBranchElement::kUInt},
      {"short", TBranchElement::kShort}, {"Short_t", TBranchElement::kShort},
      {"unsignedshort", TBranchElement::kUShort}, {"UShort_t", TBranchElement::kUShort},
      {"char", TBranchElement::kChar}, {"Char_t", TBranchElement::kChar},
      {"unsignedchar", TBranchElement::kUChar}, {"UChar_t", TBranchElement::kUChar},
      {"long", TBranchElement::kLong}, {"Long_t", TBranchElement::kLong},
      {"unsignedlong", TBranchElement::kULong}, {"ULong_t", TBranchElement::kULong},
      {"Long64_t", TBranchElement::kLong64}, {"longlong", TBranchElement::kLong64},
      {"ULong64_t", TBranchElement::kULong64}, {"unsignedlonglong", TBranchElement::kULong64},
      {"bool", TBranchElement::kBool}, {"Bool_t", TBranchElement::kBool}};
  for (const char* outer : {"vector<", "ROOT::VecOps::RVec<", "ROOT::RVec<"}) {
    const size_t len = std::strlen(outer);
    if (n.compare(0, len, outer) != 0 || n.back() != '>') continue;
    const std::string elem = n.substr(len, n.size() - len - 1);
    for (const auto& k : kinds)
      if (elem == k.name) return k.kind;
  }
  return TBranchElement::kNone;
}

template <class T>
void AppendVector(const std::vector<T>* v, std::vector<char>& buf) {
  const size_t n = v ? v->size() : 0;
  const size_t at = buf.size();
  buf.resize(at + 10 + n * sizeof(T));
  char* p = buf.data() + at;
  rootlite::be::Put<UInt_t>(p, TBuffer::kByteCountMask | UInt_t(6 + n * sizeof(T)));
  rootlite::be::Put<Short_t>(p + 4, kCollectionVersion);
  rootlite::be::Put<Int_t>(p + 6, Int_t(n));
  if (n) rootlite::be::Encode(v->data(), p + 10, n);
}

// std::vector<bool> keeps bits: its elements are copied one by one.
template <>
void AppendVector<Bool_t>(const std::vector<Bool_t>* v, std::vector<char>& buf) {
  const size_t n = v ? v->size() : 0;
  const size_t at = buf.size();
  buf.resize(at + 10 + n);
  char* p = buf.data() + at;
  rootlite::be::Put<UInt_t>(p, TBuffer::kByteCountMask | UInt_t(6 + n));
  rootlite::be::Put<Short_t>(p + 4, kCollectionVersion);
  rootlite::be::Put<Int_t>(p + 6, Int_t(n));
  for (size_t i = 0; i < n; ++i) p[10 + i] = (*v)[i] ? 1 : 0;
}

template <class T>
Bool_t ReadVector(std::vector<T>* v, const char* begin, const char* end, size_t* consumed) {
  const size_t avail = size_t(end - begin);
  if (avail < 10) return kFALSE;
  const UInt_t bcnt = rootlite::be::Get<UInt_t>(begin);
  if (!(bcnt & TBuffer::kByteCountMask)) return kFALSE;
  const size_t count = bcnt & ~TBuffer::kByteCountMask;
  if (count < 6 || count > avail - 4) return kFALSE;
  const Int_t n = rootlite::be::Get<Int_t>(begin + 6);
  // The values fill the byte count exactly.
  if (n < 0 || size_t(n) * sizeof(T) != count - 6) return kFALSE;
  v->resize(size_t(n));
  if (n) rootlite::be::Decode(begin + 10, v->data(), size_t(n));
  *consumed = 4 + count;
  return kTRUE;
}

template <>
Bool_t ReadVector<Bool_t>(std::vector<Bool_t>* v, const char* begin, const char* end,
                          size_t* consumed) {
  const size_t avail = size_t(end - begin);
  if (avail < 10) return kFALSE;
  const UInt_t bcnt = rootlite::be::Get<UInt_t>(begin);
  if (!(bcnt & TBuffer::kByteCountMask)) return kFALSE;
  const size_t count = bcnt & ~TBuffer::kByteCountMask;
  if (count < 6 || count > avail - 4) return kFALSE;
  const Int_t n = rootlite::be::Get<Int_t>(begin + 6);
  if (n < 0 || size_t(n) != count - 6) return kFALSE;
  v->resize(size_t(n));
  for (Int_t i = 0; i < n; ++i) (*v)[size_t(i)] = begin[10 + i] != 0;
  *consumed = 4 + count;
  return kTRUE;
}

}  // namespace

TBranchElement::TBranchElement() = default;

TBranchElement::TBranchElement(TTree* tree, const char* name, const char* className,
                               void* addobj, Bool_t pointerToPointer, Int_t basketsize,
                               Int_t splitlevel)
    : fClassName(className) {
  SetName(name);
  SetTitle(name);
  fTree = tree;
  fBasketSize = basketsize < 100 ? 100 : basketsize;
  fSplitLevel = splitlevel;
  fEntryOffsetLen = tree ? tree->GetDefaultEntryOffsetLen() : 1000;
  TFile* f = GetFile();
  fCompress = f ? f->GetCompressionSettings() : 101;
  const rootlite::ClassLayout* layout = rootlite::FindClassLayout(className);
  fCheckSum = layout ? layout->info.checksum : 0;
  fClassVersion = Short_t(layout ? layout->info.version : 6);
  ResolveKind();
  if (fValueKind != kDouble && fValueKind != kFloat && fValueKind != kInt) {
    Error("TBranchElement", "Class %s is not supported for branch %s", className, name);
    MakeZombie();
    return;
  }
  fMode = kVector;
  fReadChecked = kTRUE;
  fLeaves.Add(new TLeafElement(this, name, fID, fStreamerType));
  InitArrays();
  if (pointerToPointer)
    SetAddress(addobj);
  else
    SetObject(addobj);
}

TBranchElement::~TBranchElement() { DeleteOwned(); }

void TBranchElement::ResolveKind() { fValueKind = KindOf(fClassName); }

Bool_t TBranchElement::IsStringBranch() {
  if (fStringKind < 0) {
    const std::string n = Compact(fClassName);
    fStringKind = fID >= 0 || fBranches.GetEntriesFast() > 0 ? 0
                  : n == "string" ? 1
                  : n == "TString" ? 2
                                   : 0;
  }
  return fStringKind > 0;
}

Bool_t TBranchElement::HoldsString() {
  if (IsStringBranch()) return kTRUE;
  return fMode == kMember && fBasicType < 0 && fNode && fNode->kind == rootlite::ValueNode::kString &&
         fNode->repeat == 1;
}

namespace {

// The characters of a string entry: a byte count and version may come first, then the
// length (one byte, or 255 and an Int_t) and the characters.
Bool_t StringOfEntry(const char* p, const char* end, std::string& out) {
  if (end - p >= 6 && (rootlite::be::Get<UInt_t>(p) & TBuffer::kByteCountMask)) p += 6;
  if (p >= end) return kFALSE;
  size_t n = static_cast<unsigned char>(*p++);
  if (n == 255) {
    if (end - p < 4) return kFALSE;
    const Int_t len = rootlite::be::Get<Int_t>(p);
    p += 4;
    if (len < 0) return kFALSE;
    n = size_t(len);
  }
  if (n > size_t(end - p)) return kFALSE;
  out.assign(p, n);
  return kTRUE;
}

}  // namespace

void TBranchElement::DeleteOwned() {
  if (!fOwnsObject || !fObject) return;
  if (fStringKind > 0) {
    if (fStringKind == 1) delete static_cast<std::string*>(fObject);
    else delete static_cast<TString*>(fObject);
    fObject = nullptr;
    fOwnsObject = kFALSE;
    return;
  }
  WithElementType(fValueKind, [this](auto t) { delete static_cast<std::vector<decltype(t)>*>(fObject); });
  fObject = nullptr;
  fOwnsObject = kFALSE;
}

Int_t TBranchElement::GetMemberTypeCode() const {
  if (fID < 0 || fType != 0 || fBranches.GetEntriesFast() > 0) return -1;
  const Int_t t = fStreamerType > 20 && fStreamerType < 40 ? fStreamerType - 20 : fStreamerType;
  return rootlite::BasicTypeSize(t) > 0 ? t : -1;
}

namespace {

// Stores n values as the basic type `code` at `to`.
void StoreAs(Int_t code, const std::vector<Double_t>& values, void* to) {
  WithElementType(code == 6 ? 3 : code == 15 ? 13 : code, [&](auto t) {
    using T = decltype(t);
    T* out = static_cast<T*>(to);
    for (size_t i = 0; i < values.size(); ++i) out[i] = static_cast<T>(values[i]);
  });
}

}  // namespace

void TBranchElement::SetAddress(void* add) {
  if (GetMemberTypeCode() >= 0) {
    fAddress = add;
    fMemberAddress = add;
    return;
  }
  fAddress = add;
  fPointer = static_cast<void**>(add);
  if (fPointer && IsStringBranch()) {
    if (!*fPointer) {
      DeleteOwned();
      if (fStringKind == 1) fObject = new std::string();
      else fObject = new TString();
      fOwnsObject = kTRUE;
      *fPointer = fObject;
    } else if (*fPointer != fObject) {
      DeleteOwned();
      fObject = *fPointer;
    }
    return;
  }
  if (!fPointer || fValueKind == kNone) return;
  if (!*fPointer) {
    // As ROOT: the branch makes the object and hands its address to the caller.
    DeleteOwned();
    WithElementType(fValueKind, [this](auto t) { fObject = new std::vector<decltype(t)>(); });
    fOwnsObject = kTRUE;
    *fPointer = fObject;
  } else if (*fPointer != fObject) {
    DeleteOwned();
    fObject = *fPointer;
  }
}

void TBranchElement::SetObject(void* vec) {
  DeleteOwned();
  fPointer = nullptr;
  fAddress = vec;
  fObject = vec;
}

void* TBranchElement::GetObject() const {
  return fPointer && *fPointer ? *fPointer : fObject;
}

void TBranchElement::FillEntry(std::vector<char>& buf) {
  void* obj = GetObject();
  WithElementType(fValueKind, [&](auto t) {
    AppendVector(static_cast<const std::vector<decltype(t)>*>(obj), buf);
  });
}

Bool_t TBranchElement::HasOwnEntries() const {
  // A split object's own branch and its split members' nodes hold no data of their own.
  if (fBranches.GetEntriesFast() > 0) return fType == 3 || fType == 4;
  return kTRUE;
}

Bool_t TBranchElement::CanRead() {
  if (fReadChecked) return fReadProblem.Length() == 0;
  // Its leaf, when there is one, only shows the decoded values: ROOT leaves it out of some
  // split members of classes without data of their own.
  fReadChecked = kTRUE;
  if (!HoldsTreeEntries()) return kFALSE;
  return ResolveReader();
}

const rootlite::ValueNode* TBranchElement::GetWholeObjectNode() {
  return CanRead() && fMode == kWhole ? fNode.get() : nullptr;
}

Bool_t TBranchElement::ResolveReader() {
  std::string why;
  fBasicType = -1;
  const TFile* file = GetFile();
  ResolveKind();
  if (fBranches.GetEntriesFast() > 0 && fType != 3 && fType != 4) {
    fMode = kNoData;
    return kTRUE;
  }
  if (fType == 3 || fType == 4) {
    // The parent of a split TClonesArray or collection: an entry is the element count.
    fMode = kCount;
    return kTRUE;
  }
  if (fID < 0) {
    if (fType == 0 && fValueKind != kNone) {
      fMode = kVector;
      return kTRUE;
    }
    fValueKind = kNone;
    // A split object's own branch (fID -2) holds what is not split off (base parts) without
    // the object's own byte count and version.
    fNode = rootlite::NodeForType(fClassName.Data(), fID != -2, file, &why);
    fMode = kWhole;
  } else {
    fValueKind = kNone;
    const rootlite::StreamerInfoRecord* info =
        rootlite::FindLayout(file, fClassName.Data(), fClassVersion);
    if (!info) {
      why = std::string("no streamer info for class ") + fClassName.Data();
    } else if (size_t(fID) >= info->elements.size()) {
      why = "member index outside the streamer info of " + std::string(fClassName.Data());
    } else {
      const rootlite::StreamerElementRecord& e = info->elements[size_t(fID)];
      fNode = rootlite::NodeForElement(e, file, &why);
      if (fType == 31 || fType == 41)
        fMode = kRepeated;
      else
        fMode = e.type > 40 && e.type < 60 ? kCountedMember : kMember;
    }
  }
  fCompiled.reset();
  if (!fNode) {
    fMode = kUnresolved;
    SetReadProblem(why.c_str());
    return kFALSE;
  }
  // Basic values (Double32_t without a range is written as a float) need no walk of the
  // value tree: n objects' values are one run of them.
  fBasicType = -1;
  if (fNode->kind == rootlite::ValueNode::kBasic && fNode->repeat >= 1) {
    const Int_t t = fNode->type == 9 ? 5 : fNode->type;
    if (rootlite::BasicTypeSize(t) > 0) {
      fBasicType = t;
      fBasicRepeat = fNode->repeat;
    }
  }
  if (fBasicType < 0) {
    auto compiled = std::make_shared<rootlite::CompiledValue>();
    if (compiled->Compile(*fNode)) fCompiled = compiled;
  }
  return kTRUE;
}

Bool_t TBranchElement::DecodeNodeValue(rootlite::EntryCursor& c) {
  if (fCompiled) {
    switch (fCompiled->Decode(c, fValues)) {
      case rootlite::CompiledValue::kDone: return kTRUE;
      case rootlite::CompiledValue::kFailed: return kFALSE;
      case rootlite::CompiledValue::kNotCovered: break;
    }
  }
  return rootlite::DecodeValue(*fNode, c, fValues);
}

Bool_t TBranchElement::CurrentCount(size_t* n) {
  TBranchElement* count = fBranchCount;
  if (!count) return kFALSE;
  const Long64_t entry = GetReadEntry();
  if (count->GetReadEntry() != entry && count->GetOwnEntry(entry) < 0) return kFALSE;
  if (count->fValues.size() != 1 || !(count->fValues[0] >= 0)) return kFALSE;
  *n = size_t(count->fValues[0]);
  return kTRUE;
}

Bool_t TBranchElement::ReadEntry(const char* begin, const char* end) {
  if (fMode == kUnresolved && !CanRead()) return kFALSE;
  if (fMode == kVector) {
    void* obj = GetObject();
    if (!obj) {
      // No address given: read into a vector of the branch's own.
      WithElementType(fValueKind, [this](auto t) { fObject = new std::vector<decltype(t)>(); });
      fOwnsObject = kTRUE;
      obj = fObject;
    }
    Bool_t ok = kFALSE;
    WithElementType(fValueKind, [&](auto t) {
      ok = ReadVector(static_cast<std::vector<decltype(t)>*>(obj), begin, end, &fConsumed);
    });
    return ok;
  }
  fValues.clear();
  rootlite::EntryCursor c{begin, end};
  c.uniqueNames = fUniqueNames;
  if (!DecodeEntry(c)) {
    if (c.problem) SetReadProblem(c.problem->c_str());
    return kFALSE;
  }
  fConsumed = size_t(c.p - begin);
  return kTRUE;
}

Bool_t TBranchElement::DecodeEntry(rootlite::EntryCursor& c) {
  const char* begin = c.p;
  const char* end = c.end;
  switch (fMode) {
    case kNoData:
      return kTRUE;
    case kCount:
      if (!rootlite::DecodeBasics(3, 1, c, fValues) || fValues[0] < 0) return kFALSE;
      return kTRUE;
    case kWhole:
      if (IsStringBranch()) {
        if (!StringOfEntry(begin, end, fStringValue)) return kFALSE;
        if (GetObject()) {
          if (fStringKind == 1) *static_cast<std::string*>(GetObject()) = fStringValue;
          else *static_cast<TString*>(GetObject()) = fStringValue.c_str();
        }
      }
      return DecodeNodeValue(c);
    case kMember:
      if (fBasicType >= 0 ? !rootlite::DecodeBasics(fBasicType, size_t(fBasicRepeat), c, fValues)
                          : !DecodeNodeValue(c))
        return kFALSE;
      if (HoldsString()) {
        // The value reader counts a string as its length and leaves the cursor after its
        // characters.
        const size_t n = fValues.empty() ? 0 : size_t(fValues.back());
        if (fValues.size() != 1 || n > size_t(c.p - begin)) return kFALSE;
        fStringValue.assign(c.p - n, n);
      }
      if (fMemberAddress) StoreAs(GetMemberTypeCode(), fValues, fMemberAddress);
      return kTRUE;
    case kCountedMember: {
      // A flag byte, then the values the count member says: as many as the entry holds.
      if (c.p == c.end) return kTRUE;
      ++c.p;
      if (fBasicType >= 0) {
        // The rest of the entry is whole runs of the values, or the entry is refused.
        const size_t run = size_t(rootlite::BasicTypeSize(fBasicType)) * size_t(fBasicRepeat);
        if (c.Left() % run != 0) return c.ok = false;
        return rootlite::DecodeBasics(fBasicType, c.Left() / size_t(rootlite::BasicTypeSize(fBasicType)), c, fValues);
      }
      while (c.ok && c.p < c.end)
        if (!DecodeNodeValue(c)) return kFALSE;
      return c.ok;
    }
    case kRepeated: {
      size_t n = 0;
      if (!CurrentCount(&n)) {
        // Without the count, basic values fill the entry.
        const int size = fNode->kind == rootlite::ValueNode::kBasic ? rootlite::BasicTypeSize(fNode->type) * fNode->repeat : 0;
        if (size <= 0 || size_t(end - begin) % size_t(size) != 0) return kFALSE;
        n = size_t(end - begin) / size_t(size);
      }
      if (n > size_t(end - begin)) return kFALSE;
      if (fBasicType >= 0) return rootlite::DecodeBasics(fBasicType, n * size_t(fBasicRepeat), c, fValues);
      if (fCompiled && !rootlite::IsSharedHeaderKind(*fNode)) {
        // One value after another, as DecodeMemberArray reads kinds without a shared header.
        for (size_t k = 0; k < n; ++k)
          if (!DecodeNodeValue(c)) return kFALSE;
        return kTRUE;
      }
      return rootlite::DecodeMemberArray(*fNode, n, c, fValues);
    }
    default:
      return kFALSE;
  }
}

Int_t TBranchElement::GetFlatCount() const {
  if (fMode != kVector) return static_cast<Int_t>(fValues.size());
  Int_t n = 0;
  const void* obj = GetObject();
  if (obj) WithElementType(fValueKind, [&](auto t) { n = Int_t(static_cast<const std::vector<decltype(t)>*>(obj)->size()); });
  return n;
}

Double_t TBranchElement::GetFlatValue(Int_t i) const {
  if (i < 0) return 0;
  if (fMode != kVector) return size_t(i) < fValues.size() ? fValues[size_t(i)] : 0;
  Double_t v = 0;
  const void* obj = GetObject();
  if (obj) WithElementType(fValueKind, [&](auto t) {
    const auto* vec = static_cast<const std::vector<decltype(t)>*>(obj);
    if (size_t(i) < vec->size()) v = static_cast<Double_t>((*vec)[size_t(i)]);
  });
  return v;
}

void TBranchElement::StreamByLayout(TBuffer& b, const rootlite::StreamerInfoRecord& layout) {
  for (const rootlite::StreamerElementRecord& e : layout.elements) {
    if (b.HasError()) return;
    if (e.IsBase()) {
      if (e.name == "TBranch") TBranch::Streamer(b);
      else b.SetError("TBranchElement: a base class this reader does not know");
      continue;
    }
    if (e.type == 65) {
      TString text;
      b.ReadTString(text);
      if (e.name == "fClassName") fClassName = text;
      else if (e.name == "fParentName") fParentName = text;
      else if (e.name == "fClonesName") fClonesName = text;
      continue;
    }
    if (e.type == 63 || e.type == 64) {
      TBranchElement* count =
          b.ReadReference<TBranchElement>("TBranchElement: count is not a branch read before");
      if (e.name == "fBranchCount") fBranchCount = count;
      else if (e.name == "fBranchCount2") fBranchCount2 = count;
      continue;
    }
    Long64_t value = 0;
    switch (e.type) {
      case 2: { Short_t x; b >> x; value = x; break; }
      case 3: case 6: { Int_t x; b >> x; value = x; break; }
      case 13: case 15: { UInt_t x; b >> x; value = x; break; }
      default:
        b.SetError("TBranchElement: a member type this reader does not know");
        return;
    }
    if (e.name == "fCheckSum") fCheckSum = UInt_t(value);
    else if (e.name == "fClassVersion") fClassVersion = Short_t(value);
    else if (e.name == "fID") fID = Int_t(value);
    else if (e.name == "fType") fType = Int_t(value);
    else if (e.name == "fStreamerType") fStreamerType = Int_t(value);
    else if (e.name == "fMaximum") fMaximum = Int_t(value);
  }
}

void TBranchElement::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    Version_t v = b.ReadVersion(&s, &c);
    if (v < 7) {
      b.SetError("TBranchElement versions before 7 are not supported");
      return;
    }
    const rootlite::StreamerInfoRecord* layout = v < 10 ? b.GetFileLayout("TBranchElement", v) : nullptr;
    if (layout) {
      // Older versions are read by the layout their file declares.
      StreamByLayout(b, *layout);
    } else {
      TBranch::Streamer(b);
      b.ReadTString(fClassName);
      b.ReadTString(fParentName);
      b.ReadTString(fClonesName);
      b >> fCheckSum;
      if (v >= 10) {
        b >> fClassVersion;
      } else {
        Int_t cv = 0;
        b >> cv;
        fClassVersion = Short_t(cv);
      }
      b >> fID >> fType >> fStreamerType >> fMaximum;
      fBranchCount = b.ReadReference<TBranchElement>("TBranchElement: count is not a branch read before");
      fBranchCount2 = b.ReadReference<TBranchElement>("TBranchElement: count is not a branch read before");
    }
    b.CheckByteCount(s, c, "TBranchElement");
    fMode = kUnresolved;
    fReadChecked = kFALSE;
    ResolveKind();
    if (fType != 0 || fID >= 0 || fBranches.GetEntriesFast() != 0) fValueKind = kNone;
  } else {
    UInt_t c = b.WriteVersion(TBranchElement::Class_Version(), kTRUE);
    TBranch::Streamer(b);
    b.WriteTString(fClassName);
    b.WriteTString(fParentName);
    b.WriteTString(fClonesName);
    b << fCheckSum << fClassVersion << fID << fType << fStreamerType << fMaximum;
    b.WriteObjectAny(fBranchCount);
    b.WriteObjectAny(fBranchCount2);
    b.SetByteCount(c, kTRUE);
    b.NoteClassWritten("TBranchElement");
    b.NoteClassWritten(fClassName.Data());
  }
}
