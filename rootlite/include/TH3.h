// Three-dimensional histograms (ROOT's TH3 and its kinds TH3F, TH3D, TH3I): x, y and z
// binning, and the running sums of y, z and the cross products besides TH1's.
#ifndef ROOTLITE_TH3_H
#define ROOTLITE_TH3_H

#include "TArrayD.h"
#include "TArrayF.h"
#include "TArrayI.h"
#include "TH1.h"

class TH3 : public TH1 {
 public:
  ~TH3() override = default;

  // A 3-D histogram takes (x, y, z) and (x, y, z, w); fewer coordinates are an error.
  Int_t Fill(Double_t x) override;
  Int_t Fill(Double_t x, Double_t y) override;
  virtual Int_t Fill(Double_t x, Double_t y, Double_t z);
  virtual Int_t Fill(Double_t x, Double_t y, Double_t z, Double_t w);
  using TH1::Fill;  // the labelled fills, which refuse a 3-D histogram
  using TH1::GetBinContent;
  using TH1::GetBinError;
  Double_t GetBinError(Int_t binx, Int_t biny, Int_t binz) const { return GetBinError(GetBin(binx, biny, binz)); }

  // stats[0..10] = sum w, w^2, w x, w x^2, w y, w y^2, w x y, w z, w z^2, w x z, w y z.
  void GetStats(Double_t* stats) const override;
  void PutStats(Double_t* stats) override;
  Double_t Integral(Option_t* option = "") const override;
  using TH1::Integral;
  void Reset(Option_t* option = "") override;

 protected:
  TH3();
  TH3(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup, Int_t nbinsy,
      Double_t ylow, Double_t yup, Int_t nbinsz, Double_t zlow, Double_t zup);
  TH3(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins, Int_t nbinsy,
      const Double_t* ybins, Int_t nbinsz, const Double_t* zbins);
  // Adds a fill of weight w at (x, y, z) to the sums of the statistics.
  void AddToStats(Double_t x, Double_t y, Double_t z, Double_t w);

  Double_t fTsumwy = 0;
  Double_t fTsumwy2 = 0;
  Double_t fTsumwxy = 0;
  Double_t fTsumwz = 0;
  Double_t fTsumwz2 = 0;
  Double_t fTsumwxz = 0;
  Double_t fTsumwyz = 0;

 private:
  void SetYZ(Int_t nbinsy, Int_t nbinsz);

  ROOTLITE_CLASSDEF(TH3, 6)
};

// Three-dimensional histogram with one Float_t per cell, as ROOT's TH3F.
class TH3F : public TH3, public TArrayF {
 public:
  TH3F();
  TH3F(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup, Int_t nbinsy,
       Double_t ylow, Double_t yup, Int_t nbinsz, Double_t zlow, Double_t zup);
  TH3F(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins, Int_t nbinsy,
       const Double_t* ybins, Int_t nbinsz, const Double_t* zbins);
  TH3F(const TH3F& other);
  ~TH3F() override = default;

  void AddBinContent(Int_t bin) override;
  void AddBinContent(Int_t bin, Double_t w) override;
  Double_t RetrieveBinContent(Int_t bin) const override { return Double_t(fArray[bin]); }
  void UpdateBinContent(Int_t bin, Double_t content) override { fArray[bin] = Float_t(content); }
  void Reset(Option_t* option = "") override;

 protected:
  Int_t StorageSize() const override { return fN; }
  void SetStorageSize(Int_t n) override { TArrayF::Set(n); }

  ROOTLITE_CLASSDEF(TH3F, 4)
};

// Three-dimensional histogram with one Double_t per cell, as ROOT's TH3D.
class TH3D : public TH3, public TArrayD {
 public:
  TH3D();
  TH3D(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup, Int_t nbinsy,
       Double_t ylow, Double_t yup, Int_t nbinsz, Double_t zlow, Double_t zup);
  TH3D(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins, Int_t nbinsy,
       const Double_t* ybins, Int_t nbinsz, const Double_t* zbins);
  TH3D(const TH3D& other);
  ~TH3D() override = default;

  void AddBinContent(Int_t bin) override;
  void AddBinContent(Int_t bin, Double_t w) override;
  Double_t RetrieveBinContent(Int_t bin) const override { return Double_t(fArray[bin]); }
  void UpdateBinContent(Int_t bin, Double_t content) override { fArray[bin] = Double_t(content); }
  void Reset(Option_t* option = "") override;

 protected:
  Int_t StorageSize() const override { return fN; }
  void SetStorageSize(Int_t n) override { TArrayD::Set(n); }

  ROOTLITE_CLASSDEF(TH3D, 4)
};

// Three-dimensional histogram with one Int_t per cell, as ROOT's TH3I.
class TH3I : public TH3, public TArrayI {
 public:
  TH3I();
  TH3I(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup, Int_t nbinsy,
       Double_t ylow, Double_t yup, Int_t nbinsz, Double_t zlow, Double_t zup);
  TH3I(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins, Int_t nbinsy,
       const Double_t* ybins, Int_t nbinsz, const Double_t* zbins);
  TH3I(const TH3I& other);
  ~TH3I() override = default;

  void AddBinContent(Int_t bin) override;
  void AddBinContent(Int_t bin, Double_t w) override;
  Double_t RetrieveBinContent(Int_t bin) const override { return Double_t(fArray[bin]); }
  void UpdateBinContent(Int_t bin, Double_t content) override { fArray[bin] = Int_t(content); }
  void Reset(Option_t* option = "") override;

 protected:
  Int_t StorageSize() const override { return fN; }
  void SetStorageSize(Int_t n) override { TArrayI::Set(n); }

  ROOTLITE_CLASSDEF(TH3I, 4)
};

#endif
