// An array of Double_t, as ROOT's TArrayD. Streamed as an Int_t count then the values.
#ifndef ROOTLITE_TARRAYD_H
#define ROOTLITE_TARRAYD_H

#include "TArray.h"

class TBuffer;

class TArrayD : public TArray {
 public:
  Double_t* fArray = nullptr;  // the values, fN of them

  TArrayD() = default;
  explicit TArrayD(Int_t n);
  TArrayD(Int_t n, const Double_t* array);
  TArrayD(const TArrayD& array);
  TArrayD& operator=(const TArrayD& rhs);
  ~TArrayD() override;

  // Takes ownership of array (allocated with new[]).
  void Adopt(Int_t n, Double_t* array);
  void AddAt(Double_t c, Int_t i);
  Double_t At(Int_t i) const;
  void Copy(TArrayD& array) const { array.Set(fN, fArray); }
  const Double_t* GetArray() const { return fArray; }
  Double_t* GetArray() { return fArray; }
  Double_t GetAt(Int_t i) const override { return At(i); }
  Stat_t GetSum() const;
  void Reset() { Reset(0); }
  void Reset(Double_t val);
  // Resizes to n, keeping the first values and zeroing new ones.
  void Set(Int_t n) override;
  void Set(Int_t n, const Double_t* array);
  void SetAt(Double_t v, Int_t i) override { AddAt(static_cast<Double_t>(v), i); }
  // Out-of-range indices are reported and fall back to element 0 (ROOT's behaviour); an empty
  // array has nothing to fall back to, so they then refer to a scratch zero.
  Double_t& operator[](Int_t i);
  Double_t operator[](Int_t i) const;

  static const char* Class_Name() { return "TArrayD"; }
  static Version_t Class_Version() { return 1; }
  // Int_t count, then the values.
  void Streamer(TBuffer& b);
};

#endif
