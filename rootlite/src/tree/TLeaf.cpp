// Leaves: description streamers and the basic leaves' entry encoding.
#include "TLeaf.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>

#include "TBranch.h"
#include "TBuffer.h"
#include "TLeafB.h"
#include "TLeafC.h"
#include "TLeafD.h"
#include "TLeafD32.h"
#include "TLeafElement.h"
#include "TLeafF.h"
#include "TLeafF16.h"
#include "TLeafG.h"
#include "TLeafI.h"
#include "TLeafL.h"
#include "TLeafO.h"
#include "TLeafObject.h"
#include "TLeafS.h"
#include "core/BigEndian.h"
#include "tree/LeafLayouts.h"
#include "tree/TruncatedFloat.h"

namespace {
// Largest fixed length a leaf read from a file may declare.
constexpr Int_t kMaxLeafLen = 1 << 24;

// A value at an address given by the caller: leaves of a leaf list lie one after another
// without padding (as ROOT lays them out), so it may not be aligned for its type.
template <class T>
T LoadValue(const T* at) {
  T v;
  std::memcpy(&v, at, sizeof(T));
  return v;
}
template <class T>
void StoreValue(T* at, T v) {
  std::memcpy(at, &v, sizeof(T));
}
}  // namespace

TLeaf::TLeaf(TBranch* parent, const char* name, const char*) : fLen(1), fBranch(parent) {
  // "x[3][2]" is the leaf "x" of 6 values; "x[n]" is counted by leaf n (not written here).
  std::string full = name ? name : "";
  SetTitle(full.c_str());
  size_t bracket = full.find('[');
  if (bracket != std::string::npos) {
    std::string dims = full.substr(bracket);
    full.erase(bracket);
    Int_t len = 1;
    size_t pos = 0;
    while ((pos = dims.find('[', pos)) != std::string::npos) {
      size_t close = dims.find(']', pos);
      if (close == std::string::npos) break;
      std::string d = dims.substr(pos + 1, close - pos - 1);
      Int_t n = 0;
      try {
        n = std::stoi(d);
      } catch (...) {
        n = 0;
      }
      if (n > 0) len *= n;
      pos = close + 1;
    }
    fLen = len;
  }
  SetName(full.c_str());
}

TLeaf::~TLeaf() {
  if (fOwnsLeafCount) delete fLeafCount;
}

Bool_t TLeaf::ReleaseLeafCount(const TLeaf* count) {
  if (!fOwnsLeafCount || fLeafCount != count) return kFALSE;
  fOwnsLeafCount = kFALSE;
  return kTRUE;
}

Int_t TLeaf::GetLen() const {
  if (!fLeafCount) return fLen;
  const Double_t n = fLeafCount->GetValue();
  return n > 0 && n * fLen < kMaxLeafLen ? fLen * static_cast<Int_t>(n) : 0;
}

void TLeaf::ReadLeafCount(TBuffer& b) {
  // The count leaf is usually a reference to a leaf read before; a split collection's
  // members meet it first, and it is then written here in full.
  if (fOwnsLeafCount) delete fLeafCount;
  fOwnsLeafCount = kFALSE;
  Bool_t isNew = kFALSE;
  TObject* count = b.ReadObjectAny(&isNew);
  fLeafCount = dynamic_cast<TLeaf*>(count);
  if (count && (!fLeafCount || fLeafCount == this)) {
    if (isNew) b.DiscardObject(count);
    fLeafCount = nullptr;
    b.SetError("TLeaf: count is not a leaf");
  } else if (isNew) {
    fOwnsLeafCount = kTRUE;
    b.NoteReadInto(this, fLeafCount);
  }
}

void TLeaf::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    const Version_t v = b.ReadVersion(&s, &c);
    if (rootlite::OtherLeafLayout(b, "TLeaf", v)) {
      rootlite::ReadMemberWise(b, *this, "TLeaf", v, s, c);
    } else {
      TNamed::Streamer(b);
      b >> fLen >> fLenType >> fOffset >> fIsRange >> fIsUnsigned;
      ReadLeafCount(b);
      b.CheckByteCount(s, c, "TLeaf");
    }
    if (fLen == 0) fLen = 1;
    // A leaf element's values come from its branch's decoding, never from its length, which
    // ROOT leaves unset for some members of split collections: it is not held against the
    // tree record.
    if ((fLen < 0 || fLen > kMaxLeafLen) && dynamic_cast<TLeafElement*>(this)) fLen = 1;
    if (fLen < 0 || fLen > kMaxLeafLen) b.SetError("leaf length out of range");
  } else {
    UInt_t c = b.WriteVersion(TLeaf::Class_Version(), kTRUE);
    TNamed::Streamer(b);
    b << fLen << fLenType << fOffset << fIsRange << fIsUnsigned;
    b.WriteObjectAny(fLeafCount);
    b.SetByteCount(c, kTRUE);
    b.NoteClassWritten("TLeaf");
  }
}

namespace rootlite {

template <class T>
BasicLeaf<T>::BasicLeaf(TBranch* parent, const char* name, const char* type)
    : TLeaf(parent, name, type) {
  fLenType = sizeof(T);
  // ROOT marks the leaves it creates with kNewValue.
  SetBit(BIT(12));
  fOwn.assign(fLen, T());
  fValue = fOwn.data();
  fNdata = fLen;
}

template <class T>
Double_t BasicLeaf<T>::GetValue(Int_t i) const {
  if (!fValue || i < 0 || i >= fNdata) return 0;
  if constexpr (std::is_integral<T>::value && !std::is_same<T, Bool_t>::value) {
    if (fIsUnsigned) return static_cast<Double_t>(static_cast<std::make_unsigned_t<T>>(LoadValue(fValue + i)));
  }
  return static_cast<Double_t>(LoadValue(fValue + i));
}

template <class T>
void BasicLeaf<T>::SetAddress(void* add) {
  fUserAddress = add != nullptr;
  if (add) {
    fValue = static_cast<T*>(add);
  } else {
    if (fOwn.size() < static_cast<size_t>(fLen)) fOwn.assign(fLen, T());
    fValue = fOwn.data();
    // Values of the last entry beyond the storage (read at the caller's address) are gone.
    if (static_cast<size_t>(fNdata) > fOwn.size()) fNdata = static_cast<Int_t>(fOwn.size());
  }
}

template <class T>
void BasicLeaf<T>::FillBasket(std::vector<char>& buf) {
  size_t n = static_cast<size_t>(fLen);
  if (fLeafCount) {
    const Double_t count = fLeafCount->GetValue();
    n *= count > 0 && count * fLen < kMaxLeafLen ? static_cast<size_t>(count) : 0;
  }
  if (fIsRange && fValue && LoadValue(fValue) > fMaximum) fMaximum = LoadValue(fValue);
  const size_t at = buf.size();
  buf.resize(at + n * sizeof(T));
  if (!fValue) return;
  if constexpr (std::is_same<T, Bool_t>::value) {
    for (size_t i = 0; i < n; ++i) buf[at + i] = fValue[i] ? 1 : 0;
  } else {
    be::Encode(fValue, buf.data() + at, n);
  }
}

template <class T>
Bool_t BasicLeaf<T>::PrepareRead(const char* p, const char* end, size_t width, size_t* count) {
  size_t n = static_cast<size_t>(fLen);
  if (fLeafCount) {
    const Double_t c = fLeafCount->GetValue();
    const Double_t max = fLeafCount->GetMaximumValue();
    if (!(c >= 0 && c * fLen < kMaxLeafLen) || (fUserAddress && c > max)) {
      Error("ReadBasket", "leaf: '%s' len: %g max: %g", GetName(), c, max);
      return kFALSE;
    }
    n *= static_cast<size_t>(c);
  }
  if (n > static_cast<size_t>(end - p) / width) return kFALSE;
  if (!fUserAddress && fOwn.size() < n) {
    fOwn.resize(n);
    fValue = fOwn.data();
  }
  *count = n;
  return fValue != nullptr || n == 0;
}

template <class T>
Bool_t BasicLeaf<T>::ReadBasket(const char*& p, const char* end) {
  size_t n = 0;
  if (!PrepareRead(p, end, sizeof(T), &n)) return kFALSE;
  if (!fValue) return kFALSE;
  if constexpr (std::is_same<T, Bool_t>::value) {
    for (size_t i = 0; i < n; ++i) fValue[i] = p[i] != 0;
  } else {
    be::Decode(p, fValue, n);
  }
  p += n * sizeof(T);
  fNdata = static_cast<Int_t>(n);
  return kTRUE;
}

template <class T>
void BasicLeaf<T>::AllocateValues() {
  fOwn.clear();
  fValue = nullptr;
  fUserAddress = kFALSE;
  fNdata = 0;
  if (fLen > 0 && fLen <= kMaxLeafLen) {
    fOwn.assign(fLen, T());
    fValue = fOwn.data();
    fNdata = fLen;
  }
}

template <class T>
void BasicLeaf<T>::StreamLimits(TBuffer& b) {
  if (b.IsReading()) {
    b >> fMinimum >> fMaximum;
    AllocateValues();
    if (b.HasError()) {
      fOwn.clear();
      fValue = nullptr;
      fNdata = 0;
    }
  } else {
    b << fMinimum << fMaximum;
  }
}

template class BasicLeaf<Bool_t>;
template class BasicLeaf<Char_t>;
template class BasicLeaf<Short_t>;
template class BasicLeaf<Double_t>;
template class BasicLeaf<Float_t>;
template class BasicLeaf<Int_t>;
template class BasicLeaf<Long64_t>;

}  // namespace rootlite

namespace {
template <class L>
void StreamBasicLeaf(L& leaf, TBuffer& b, const char* name, void (L::*limits)(TBuffer&)) {
  if (b.IsReading()) {
    UInt_t s, c;
    const Version_t v = b.ReadVersion(&s, &c);
    if (rootlite::OtherLeafLayout(b, name, v)) {
      rootlite::ReadMemberWise(b, leaf, name, v, s, c);
      leaf.AllocateValues();
      return;
    }
    leaf.TLeaf::Streamer(b);
    (leaf.*limits)(b);
    b.CheckByteCount(s, c, name);
  } else {
    UInt_t c = b.WriteVersion(L::Class_Version(), kTRUE);
    leaf.TLeaf::Streamer(b);
    (leaf.*limits)(b);
    b.SetByteCount(c, kTRUE);
    b.NoteClassWritten(name);
  }
}
}  // namespace

// Unsigned leaves use the same classes with fIsUnsigned set, as ROOT does.
#define ROOTLITE_BASIC_LEAF(L, T, U, CODE, UCODE)                                     \
  const char* L::GetTypeName() const { return fIsUnsigned ? U : T; }                  \
  Int_t L::GetDataType() const { return fIsUnsigned ? UCODE : CODE; }                 \
  void L::Streamer(TBuffer& b) { StreamBasicLeaf<L>(*this, b, #L, &L::StreamLimits); }

ROOTLITE_BASIC_LEAF(TLeafO, "Bool_t", "Bool_t", 18, 18)
ROOTLITE_BASIC_LEAF(TLeafB, "Char_t", "UChar_t", 1, 11)
ROOTLITE_BASIC_LEAF(TLeafS, "Short_t", "UShort_t", 2, 12)
ROOTLITE_BASIC_LEAF(TLeafG, "Long_t", "ULong_t", 4, 14)
ROOTLITE_BASIC_LEAF(TLeafD, "Double_t", "Double_t", 8, 8)
ROOTLITE_BASIC_LEAF(TLeafF, "Float_t", "Float_t", 5, 5)
ROOTLITE_BASIC_LEAF(TLeafI, "Int_t", "UInt_t", 3, 13)
ROOTLITE_BASIC_LEAF(TLeafL, "Long64_t", "ULong64_t", 16, 17)

TLeafElement::TLeafElement(TBranch* parent, const char* name, Int_t id, Int_t type)
    : TLeaf(parent, name, ""), fID(id), fType(type) {
  fLenType = 4;
}

const char* TLeafElement::GetTypeName() const { return ""; }

Int_t TLeafElement::GetLen() const { return fBranch ? fBranch->GetFlatCount() : 0; }
Double_t TLeafElement::GetValue(Int_t i) const { return fBranch ? fBranch->GetFlatValue(i) : 0; }
Int_t TLeafObject::GetLen() const { return fBranch ? fBranch->GetFlatCount() : 0; }
Double_t TLeafObject::GetValue(Int_t i) const { return fBranch ? fBranch->GetFlatValue(i) : 0; }

void TLeafElement::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    const Version_t v = b.ReadVersion(&s, &c);
    if (rootlite::OtherLeafLayout(b, "TLeafElement", v)) return rootlite::ReadMemberWise(b, *this, "TLeafElement", v, s, c);
    TLeaf::Streamer(b);
    b >> fID >> fType;
    b.CheckByteCount(s, c, "TLeafElement");
  } else {
    UInt_t c = b.WriteVersion(TLeafElement::Class_Version(), kTRUE);
    TLeaf::Streamer(b);
    b << fID << fType;
    b.SetByteCount(c, kTRUE);
    b.NoteClassWritten("TLeafElement");
  }
}

// Truncated floats: the range and bit count are in the leaf's title ("f[0,0,16]").
namespace {
template <class L, class T>
Bool_t ReadTruncated(L& leaf, const char*& p, const char* end, T* values, size_t n, Bool_t isDouble32) {
  const rootlite::TruncatedFloat codec = rootlite::TruncatedFloat::Parse(leaf.GetTitle(), isDouble32);
  const size_t width = codec.Bytes();
  if (n > static_cast<size_t>(end - p) / width) return kFALSE;
  for (size_t i = 0; i < n; ++i, p += width) StoreValue(values + i, static_cast<T>(codec.Decode(p)));
  return kTRUE;
}
}  // namespace

Bool_t TLeafF16::ReadBasket(const char*& p, const char* end) {
  size_t n = 0;
  if (!PrepareRead(p, end, 3, &n) || !ReadTruncated(*this, p, end, fValue, n, kFALSE)) return kFALSE;
  fNdata = static_cast<Int_t>(n);
  return kTRUE;
}

Bool_t TLeafD32::ReadBasket(const char*& p, const char* end) {
  size_t n = 0;
  if (!PrepareRead(p, end, 3, &n) || !ReadTruncated(*this, p, end, fValue, n, kTRUE)) return kFALSE;
  fNdata = static_cast<Int_t>(n);
  return kTRUE;
}

void TLeafF16::StreamTruncatedLimits(TBuffer& b) {
  if (b.IsReading()) {
    char raw[6] = {};
    b.ReadBytes(raw, sizeof(raw));
    const rootlite::TruncatedFloat codec = rootlite::TruncatedFloat::Parse("", kFALSE);
    fMinimum = Float_t(codec.Decode(raw));
    fMaximum = Float_t(codec.Decode(raw + 3));
    fOwn.assign(size_t(fLen > 0 && fLen <= kMaxLeafLen ? fLen : 0), 0);
    fValue = fOwn.data();
    fNdata = fLen;
  } else {
    // As ROOT writes a Float16_t without a range: the exponent byte, then 12 bits of
    // mantissa rounded, the sign above them.
    for (Float_t f : {Float_t(fMinimum), Float_t(fMaximum)}) {
      constexpr int kBits = 12;
      uint32_t bits = 0;
      std::memcpy(&bits, &f, sizeof bits);
      const UChar_t exponent = UChar_t(0xff & ((bits << 1) >> 24));
      UShort_t mantissa = UShort_t(((1u << (kBits + 1)) - 1) & (bits >> (23 - kBits - 1)));
      ++mantissa;
      mantissa = UShort_t(mantissa >> 1);
      if (mantissa & (1u << kBits)) mantissa = UShort_t((1u << kBits) - 1);
      if (f < 0) mantissa = UShort_t(mantissa | (1u << (kBits + 1)));
      b << exponent << mantissa;
    }
  }
}

void TLeafD32::StreamTruncatedLimits(TBuffer& b) {
  if (b.IsReading()) {
    Float_t lo = 0, hi = 0;
    b >> lo >> hi;
    fMinimum = lo;
    fMaximum = hi;
    fOwn.assign(size_t(fLen > 0 && fLen <= kMaxLeafLen ? fLen : 0), 0);
    fValue = fOwn.data();
    fNdata = fLen;
  } else {
    // A Double32_t without a range is written as a float.
    b << Float_t(fMinimum) << Float_t(fMaximum);
  }
}

// rootlite does not fill truncated-float leaves; their records still stream both ways.
void TLeafF16::Streamer(TBuffer& b) { StreamBasicLeaf<TLeafF16>(*this, b, "TLeafF16", &TLeafF16::StreamTruncatedLimits); }
void TLeafD32::Streamer(TBuffer& b) { StreamBasicLeaf<TLeafD32>(*this, b, "TLeafD32", &TLeafD32::StreamTruncatedLimits); }

TLeafC::TLeafC(TBranch* parent, const char* name, const char* type) : TLeaf(parent, name, type) {
  fLenType = 1;
}

Double_t TLeafC::GetValue(Int_t i) const {
  return i >= 0 && size_t(i) < fValue.size() ? static_cast<Double_t>(fValue[size_t(i)]) : 0;
}

using rootlite::be::Get;
using rootlite::be::Put;

void TLeafC::FillBasket(std::vector<char>& buf) {
  const size_t n = fUser ? std::strlen(fUser) : 0;
  if (n < 255) {
    buf.push_back(static_cast<char>(n));
  } else {
    buf.push_back(static_cast<char>(255));
    const size_t at = buf.size();
    buf.resize(at + 4);
    Put<Int_t>(buf.data() + at, static_cast<Int_t>(n));
  }
  buf.insert(buf.end(), fUser, fUser + n);
  if (Int_t(n) + 1 > fLen) fLen = Int_t(n) + 1;
  if (Int_t(n) + 1 > fMaximum) fMaximum = Int_t(n) + 1;
}

Bool_t TLeafC::ReadBasket(const char*& p, const char* end) {
  if (p >= end) return kFALSE;
  size_t n = static_cast<unsigned char>(*p++);
  if (n == 255) {
    if (end - p < 4) return kFALSE;
    const Int_t len = Get<Int_t>(p);
    p += 4;
    if (len < 0) return kFALSE;
    n = size_t(len);
  }
  if (n > size_t(end - p)) return kFALSE;
  fValue.assign(p, n);
  p += n;
  if (fUser) {
    // The caller's buffer holds fLen characters, as ROOT's.
    const size_t room = fLen > 0 ? size_t(fLen) : 1;
    const size_t copy = std::min(n, room - 1);
    std::memcpy(fUser, fValue.data(), copy);
    fUser[copy] = 0;
  }
  return kTRUE;
}

void TLeafC::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    const Version_t v = b.ReadVersion(&s, &c);
    if (rootlite::OtherLeafLayout(b, "TLeafC", v)) return rootlite::ReadMemberWise(b, *this, "TLeafC", v, s, c);
    TLeaf::Streamer(b);
    b >> fMinimum >> fMaximum;
    b.CheckByteCount(s, c, "TLeafC");
  } else {
    UInt_t c = b.WriteVersion(TLeafC::Class_Version(), kTRUE);
    TLeaf::Streamer(b);
    b << fMinimum << fMaximum;
    b.SetByteCount(c, kTRUE);
    b.NoteClassWritten("TLeafC");
  }
}

void TLeafObject::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    const Version_t v = b.ReadVersion(&s, &c);
    if (rootlite::OtherLeafLayout(b, "TLeafObject", v)) return rootlite::ReadMemberWise(b, *this, "TLeafObject", v, s, c);
    TLeaf::Streamer(b);
    if (v >= 4) b >> fVirtual;
    b.CheckByteCount(s, c, "TLeafObject");
  } else {
    UInt_t c = b.WriteVersion(TLeafObject::Class_Version(), kTRUE);
    TLeaf::Streamer(b);
    b << fVirtual;
    b.SetByteCount(c, kTRUE);
    b.NoteClassWritten("TLeafObject");
  }
}
