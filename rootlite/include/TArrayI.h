// An array of Int_t, as ROOT's TArrayI. Streamed as an Int_t count then the values.
#ifndef ROOTLITE_TARRAYI_H
#define ROOTLITE_TARRAYI_H

#include "TArray.h"

class TBuffer;

class TArrayI : public TArray {
 public:
  Int_t* fArray = nullptr;  // the values, fN of them

  TArrayI() = default;
  explicit TArrayI(Int_t n);
  TArrayI(Int_t n, const Int_t* array);
  TArrayI(const TArrayI& array);
  TArrayI& operator=(const TArrayI& rhs);
  ~TArrayI() override;

  // Takes ownership of array (allocated with new[]).
  void Adopt(Int_t n, Int_t* array);
  void AddAt(Int_t c, Int_t i);
  Int_t At(Int_t i) const;
  void Copy(TArrayI& array) const { array.Set(fN, fArray); }
  const Int_t* GetArray() const { return fArray; }
  Int_t* GetArray() { return fArray; }
  Double_t GetAt(Int_t i) const override { return At(i); }
  Stat_t GetSum() const;
  void Reset() { Reset(0); }
  void Reset(Int_t val);
  // Resizes to n, keeping the first values and zeroing new ones.
  void Set(Int_t n) override;
  void Set(Int_t n, const Int_t* array);
  void SetAt(Double_t v, Int_t i) override { AddAt(static_cast<Int_t>(v), i); }
  // Out-of-range indices are reported and fall back to element 0 (ROOT's behaviour); an empty
  // array has nothing to fall back to, so they then refer to a scratch zero.
  Int_t& operator[](Int_t i);
  Int_t operator[](Int_t i) const;

  static const char* Class_Name() { return "TArrayI"; }
  static Version_t Class_Version() { return 1; }
  // Int_t count, then the values.
  void Streamer(TBuffer& b);
};

#endif
