// The base of two-dimensional histograms (ROOT's TH2), with its kinds TH2F and TH2D as in
// ROOT: x and y binning, and the running sums
// of y (fTsumwy, fTsumwy2) and x*y (fTsumwxy) besides TH1's.
#ifndef ROOTLITE_TH2_H
#define ROOTLITE_TH2_H

#include "TArrayD.h"
#include "TArrayF.h"
#include "TH1.h"

class TH1D;
class TProfile;

class TH2 : public TH1 {
 public:
  ~TH2() override = default;

  // A 2-D histogram takes (x, y) and (x, y, w); Fill(x) is an error.
  Int_t Fill(Double_t x) override;
  Int_t Fill(Double_t x, Double_t y) override;
  virtual Int_t Fill(Double_t x, Double_t y, Double_t w);
  // The cell of the bins labelled namex and namey (see TAxis::FindBin(const char*)).
  virtual Int_t Fill(const char* namex, const char* namey, Double_t w);
  using TH1::Fill;
  using TH1::GetBinContent;
  using TH1::SetBinContent;
  using TH1::GetBinError;
  using TH1::SetBinError;

  void GetStats(Double_t* stats) const override;
  void PutStats(Double_t* stats) override;
  Double_t Integral(Option_t* option = "") const override;
  virtual Double_t Integral(Int_t binx1, Int_t binx2, Int_t biny1, Int_t biny2, Option_t* option = "") const;
  using TH1::Integral;
  void Reset(Option_t* option = "") override;
  Double_t GetScalefactor() const { return fScalefactor; }

  // Random numbers (TH1Random.cpp). A function (by name as TH1's) must be two-dimensional;
  // each number is the centre of a cell chosen by the function's integral over it, as ROOT.
  void FillRandom(const char* fname, Int_t ntimes = 5000, TRandom* rng = nullptr) override;
  void FillRandom(TF1* f2, Int_t ntimes = 5000, TRandom* rng = nullptr) override;
  // ntimes pairs drawn from the 2-D histogram h (GetRandom2).
  void FillRandom(TH1* h, Int_t ntimes = 5000, TRandom* rng = nullptr) override;
  // A pair following the cell contents: x linear within the cell by the integral, y uniform.
  // (0, 0) for an empty histogram, NaN for a negative cell.
  virtual void GetRandom2(Double_t& x, Double_t& y, TRandom* rng = nullptr);
  // ---- Projections, profiles and rebinning (TH2Projections.cpp) ----
  // The contents summed over the y bins firstybin..lastybin (all, with under- and overflow,
  // by default; the axis range when one is set), into a TH1D named name ("_px": this name
  // with "_px"); a TH1D of that name and binning in the current directory is reused.
  // Option "e" computes errors.
  virtual TH1D* ProjectionX(const char* name = "_px", Int_t firstybin = 0, Int_t lastybin = -1,
                            Option_t* option = "") const;
  virtual TH1D* ProjectionY(const char* name = "_py", Int_t firstxbin = 0, Int_t lastxbin = -1,
                            Option_t* option = "") const;
  // The mean of y per x bin over the y bins firstybin..lastybin (all but under- and overflow by
  // default), as a TProfile named name ("_pfx": this name with "_pfx").
  virtual TProfile* ProfileX(const char* name = "_pfx", Int_t firstybin = 1, Int_t lastybin = -1,
                             Option_t* option = "") const;
  virtual TProfile* ProfileY(const char* name = "_pfy", Int_t firstxbin = 1, Int_t lastxbin = -1,
                             Option_t* option = "") const;
  // Merges nxgroup x nygroup cells into one: in place when newname is empty, else into a new
  // histogram of that name; bins left over at the top of an axis go to its overflow.
  virtual TH2* Rebin2D(Int_t nxgroup = 2, Int_t nygroup = 2, const char* newname = "");
  virtual TH2* RebinX(Int_t ngroup = 2, const char* newname = "") { return Rebin2D(ngroup, 1, newname); }
  virtual TH2* RebinY(Int_t ngroup = 2, const char* newname = "") { return Rebin2D(1, ngroup, newname); }
  TH1* Rebin(Int_t ngroup = 2, const char* newname = "", const Double_t* xbins = nullptr) override;
  virtual Double_t IntegralAndError(Int_t binx1, Int_t binx2, Int_t biny1, Int_t biny2, Double_t& err,
                                    Option_t* option = "") const;
  using TH1::IntegralAndError;
  // ---- end of the projections ----

 protected:
  TH2();
  TH2(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup, Int_t nbinsy,
      Double_t ylow, Double_t yup);
  TH2(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins, Int_t nbinsy,
      const Double_t* ybins);

  Double_t fScalefactor = 1;
  Double_t fTsumwy = 0;
  Double_t fTsumwy2 = 0;
  Double_t fTsumwxy = 0;

  ROOTLITE_CLASSDEF(TH2, 5)
};

// Two-dimensional histogram with one Float_t per cell, as ROOT's TH2F.
class TH2F : public TH2, public TArrayF {
 public:
  TH2F();
  TH2F(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup, Int_t nbinsy,
       Double_t ylow, Double_t yup);
  TH2F(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins, Int_t nbinsy,
       const Double_t* ybins);
  TH2F(const TH2F& other);
  ~TH2F() override = default;

  void AddBinContent(Int_t bin) override;
  void AddBinContent(Int_t bin, Double_t w) override;
  Double_t RetrieveBinContent(Int_t bin) const override { return Double_t(fArray[bin]); }
  void UpdateBinContent(Int_t bin, Double_t content) override { fArray[bin] = Float_t(content); }
  void Reset(Option_t* option = "") override;

 protected:
  Int_t StorageSize() const override { return fN; }
  void SetStorageSize(Int_t n) override { TArrayF::Set(n); }

  ROOTLITE_CLASSDEF(TH2F, 4)
};

// Two-dimensional histogram with one Double_t per cell, as ROOT's TH2D.
class TH2D : public TH2, public TArrayD {
 public:
  TH2D();
  TH2D(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup, Int_t nbinsy,
       Double_t ylow, Double_t yup);
  TH2D(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins, Int_t nbinsy,
       const Double_t* ybins);
  TH2D(const TH2D& other);
  ~TH2D() override = default;

  void AddBinContent(Int_t bin) override;
  void AddBinContent(Int_t bin, Double_t w) override;
  Double_t RetrieveBinContent(Int_t bin) const override { return Double_t(fArray[bin]); }
  void UpdateBinContent(Int_t bin, Double_t content) override { fArray[bin] = Double_t(content); }
  void Reset(Option_t* option = "") override;

 protected:
  Int_t StorageSize() const override { return fN; }
  void SetStorageSize(Int_t n) override { TArrayD::Set(n); }

  ROOTLITE_CLASSDEF(TH2D, 4)
};

#endif
