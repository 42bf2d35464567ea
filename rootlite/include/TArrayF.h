// An array of Float_t, as ROOT's TArrayF. Streamed as an Int_t count then the values.
#ifndef ROOTLITE_TARRAYF_H
#define ROOTLITE_TARRAYF_H

#include "TArray.h"

class TBuffer;

class TArrayF : public TArray {
 public:
  Float_t* fArray = nullptr;  // the values, fN of them

  TArrayF() = default;
  explicit TArrayF(Int_t n);
  TArrayF(Int_t n, const Float_t* array);
  TArrayF(const TArrayF& array);
  TArrayF& operator=(const TArrayF& rhs);
  ~TArrayF() override;

  // Takes ownership of array (allocated with new[]).
  void Adopt(Int_t n, Float_t* array);
  void AddAt(Float_t c, Int_t i);
  Float_t At(Int_t i) const;
  void Copy(TArrayF& array) const { array.Set(fN, fArray); }
  const Float_t* GetArray() const { return fArray; }
  Float_t* GetArray() { return fArray; }
  Double_t GetAt(Int_t i) const override { return At(i); }
  Stat_t GetSum() const;
  void Reset() { Reset(0); }
  void Reset(Float_t val);
  // Resizes to n, keeping the first values and zeroing new ones.
  void Set(Int_t n) override;
  void Set(Int_t n, const Float_t* array);
  void SetAt(Double_t v, Int_t i) override { AddAt(static_cast<Float_t>(v), i); }
  // Out-of-range indices are reported and fall back to element 0 (ROOT's behaviour); an empty
  // array has nothing to fall back to, so they then refer to a scratch zero.
  Float_t& operator[](Int_t i);
  Float_t operator[](Int_t i) const;

  static const char* Class_Name() { return "TArrayF"; }
  static Version_t Class_Version() { return 1; }
  // Int_t count, then the values.
  void Streamer(TBuffer& b);
};

#endif
