// The TArray family: owned arrays of numbers with ROOT's checked access and streamers.
#include <cstring>

#include "TArrayD.h"
#include "TArrayF.h"
#include "TArrayI.h"
#include "TBuffer.h"
#include "TError.h"

Bool_t TArray::OutOfBoundsError(const char* where, Int_t i) const {
  ::Error(where, "index %d out of bounds (size: %d, this: %p)", i, fN, static_cast<const void*>(this));
  return kFALSE;
}

Bool_t TArray::BoundsOk(const char* where, Int_t at) const {
  return (at < 0 || at >= fN) ? OutOfBoundsError(where, at) : kTRUE;
}

#define ROOTLITE_TARRAY_IMPL(CLS, T)                                               \
  CLS::CLS(Int_t n) : TArray(n) {                                                  \
    if (fN > 0) fArray = new T[fN]();                                              \
  }                                                                                \
  CLS::CLS(Int_t n, const T* array) : TArray() { Set(n, array); }                  \
  CLS::CLS(const CLS& a) : TArray() { Set(a.fN, a.fArray); }                       \
  CLS& CLS::operator=(const CLS& rhs) {                                            \
    if (this != &rhs) Set(rhs.fN, rhs.fArray);                                     \
    return *this;                                                                  \
  }                                                                                \
  CLS::~CLS() { delete[] fArray; }                                                 \
  void CLS::Adopt(Int_t n, T* array) {                                             \
    delete[] fArray;                                                               \
    fN = n > 0 && array ? n : 0;                                                   \
    fArray = fN ? array : nullptr;                                                 \
  }                                                                                \
  void CLS::AddAt(T c, Int_t i) {                                                  \
    if (!BoundsOk(#CLS "::AddAt", i)) return;                                      \
    fArray[i] = c;                                                                 \
  }                                                                                \
  T CLS::At(Int_t i) const {                                                       \
    if (!BoundsOk(#CLS "::At", i)) return 0;                                       \
    return fArray[i];                                                              \
  }                                                                                \
  Stat_t CLS::GetSum() const {                                                     \
    Stat_t s = 0;                                                                  \
    for (Int_t i = 0; i < fN; ++i) s += fArray[i];                                 \
    return s;                                                                      \
  }                                                                                \
  void CLS::Reset(T val) {                                                         \
    for (Int_t i = 0; i < fN; ++i) fArray[i] = val;                                \
  }                                                                                \
  void CLS::Set(Int_t n) {                                                         \
    if (n < 0 || n == fN) return;                                                  \
    T* temp = n ? new T[n]() : nullptr;                                            \
    if (fArray && temp) std::memcpy(temp, fArray, (n < fN ? n : fN) * sizeof(T));  \
    delete[] fArray;                                                               \
    fArray = temp;                                                                 \
    fN = n;                                                                        \
  }                                                                                \
  void CLS::Set(Int_t n, const T* array) {                                         \
    if (n < 0) return;                                                             \
    if (fN != n) {                                                                 \
      delete[] fArray;                                                             \
      fArray = n ? new T[n]() : nullptr;                                           \
      fN = n;                                                                      \
    }                                                                              \
    if (n && array) std::memcpy(fArray, array, n * sizeof(T));                     \
  }                                                                                \
  T& CLS::operator[](Int_t i) {                                                    \
    static T scratch;                                                              \
    if (!BoundsOk(#CLS "::operator[]", i)) {                                       \
      if (fN == 0) { scratch = 0; return scratch; }                                \
      i = 0;                                                                       \
    }                                                                              \
    return fArray[i];                                                              \
  }                                                                                \
  T CLS::operator[](Int_t i) const {                                               \
    if (!BoundsOk(#CLS "::operator[]", i)) return fN ? fArray[0] : 0;              \
    return fArray[i];                                                              \
  }                                                                                \
  void CLS::Streamer(TBuffer& b) {                                                 \
    if (b.IsReading()) {                                                           \
      Int_t n = 0;                                                                 \
      b >> n;                                                                      \
      if (b.HasError()) return;                                                    \
      if (n < 0 || static_cast<size_t>(n) > b.Remaining() / sizeof(T)) {           \
        b.SetError(#CLS " count larger than the data left");                      \
        return;                                                                    \
      }                                                                            \
      Set(n);                                                                      \
      b.ReadFastArray(fArray, n);                                                  \
    } else {                                                                       \
      b << fN;                                                                     \
      b.WriteFastArray(fArray, fN);                                                \
    }                                                                              \
  }

ROOTLITE_TARRAY_IMPL(TArrayD, Double_t)
ROOTLITE_TARRAY_IMPL(TArrayF, Float_t)
ROOTLITE_TARRAY_IMPL(TArrayI, Int_t)
#undef ROOTLITE_TARRAY_IMPL
