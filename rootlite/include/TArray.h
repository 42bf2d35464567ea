// The base of ROOT's arrays of numbers (TArrayD, TArrayF, TArrayI): a size, fN.
#ifndef ROOTLITE_TARRAY_H
#define ROOTLITE_TARRAY_H

#include "Rtypes.h"

class TArray {
 public:
  Int_t fN = 0;  // number of elements

  TArray() = default;
  explicit TArray(Int_t n) : fN(n > 0 ? n : 0) {}
  TArray(const TArray& a) = default;
  TArray& operator=(const TArray& a) = default;
  virtual ~TArray() = default;

  Int_t GetSize() const { return fN; }
  virtual void Set(Int_t n) = 0;
  virtual Double_t GetAt(Int_t i) const = 0;
  virtual void SetAt(Double_t v, Int_t i) = 0;

  static const char* Class_Name() { return "TArray"; }
  static Version_t Class_Version() { return 1; }

 protected:
  // Reports "Error in <where>: index i out of bounds (size: n)" and returns false when i is not
  // a valid index.
  Bool_t BoundsOk(const char* where, Int_t at) const;
  Bool_t OutOfBoundsError(const char* where, Int_t i) const;
};

#endif
