// Three-dimensional profile, as ROOT's TProfile3D: per (x, y, z) cell the sums of w*t (the
// TH3D contents), of w*t*t (fSumw2), of w (fBinEntries) and of w*w (fBinSumw2, when weights
// are kept). A cell's content is the mean of t; its error follows the error mode, as TProfile's.
#ifndef ROOTLITE_TPROFILE3D_H
#define ROOTLITE_TPROFILE3D_H

#include "TH3D.h"
#include "TProfile.h"

class TProfile3D : public TH3D {
 public:
  TProfile3D();
  TProfile3D(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup,
             Int_t nbinsy, Double_t ylow, Double_t yup, Int_t nbinsz, Double_t zlow, Double_t zup,
             Option_t* option = "");
  TProfile3D(const TProfile3D& other);
  ~TProfile3D() override = default;

  // Fill(x, y, z, t) and Fill(x, y, z, t, w); values of t outside [tmin, tmax] (when set)
  // are skipped; Fill(x, y, z) is an error.
  using TH3::Fill;  // Fill(x) and Fill(x, y) stay the errors TH3 makes them
  Int_t Fill(Double_t x, Double_t y, Double_t z) override;
  Int_t Fill(Double_t x, Double_t y, Double_t z, Double_t t) override { return Fill(x, y, z, t, 1.0); }
  virtual Int_t Fill(Double_t x, Double_t y, Double_t z, Double_t t, Double_t w);

  using TH1::GetBinContent;
  using TH3::GetBinError;
  Double_t GetBinEntries(Int_t bin) const;
  // Sets the sum of weights of a cell (nothing outside the cells).
  virtual void SetBinEntries(Int_t bin, Double_t w) {
    if (bin >= 0 && bin < fBinEntries.fN) fBinEntries.fArray[bin] = w;
  }
  // The sums of w*w of the cells (empty unless weights are kept).
  virtual TArrayD* GetBinSumw2() { return &fBinSumw2; }
  virtual const TArrayD* GetBinSumw2() const { return &fBinSumw2; }
  Double_t GetBinEffectiveEntries(Int_t bin) const;
  Double_t GetBinError(Int_t bin) const override;
  Double_t RetrieveBinContent(Int_t bin) const override;
  Option_t* GetErrorOption() const;
  void SetErrorOption(Option_t* option = "");
  Double_t GetTmin() const { return fTmin; }
  Double_t GetTmax() const { return fTmax; }

  // stats[0..12] = TH3's eleven sums, then sum w t and sum w t^2.
  void GetStats(Double_t* stats) const override;
  void PutStats(Double_t* stats) override;
  void Sumw2(Bool_t flag = kTRUE) override;
  void Reset(Option_t* option = "") override;
  // Multiplies the cell means by c1; "width" is not offered here.
  void Scale(Double_t c1 = 1, Option_t* option = "") override;
  // this += c1*h1 and this = c1*h1 + c2*h2 over profiles of this class and binning, adding
  // the sums of each bin (ROOT's profile arithmetic); false, with a message, otherwise.
  Bool_t Add(const TH1* h1, Double_t c1 = 1) override;
  Bool_t Add(const TH1* h1, const TH1* h2, Double_t c1 = 1, Double_t c2 = 1) override;
  // Functions are not added to profiles (ROOT's error).
  Bool_t Add(TF1* f1, Double_t c1 = 1, Option_t* option = "") override;

 protected:
  TArrayD fBinEntries;
  EErrorType fErrorMode = kERRORMEAN;
  Double_t fTmin = 0;
  Double_t fTmax = 0;
  Double_t fTsumwt = 0;
  Double_t fTsumwt2 = 0;
  TArrayD fBinSumw2;

 private:
  // This profile's members, for the code the profiles share.
  rootlite::ProfileCells Cells();

  ROOTLITE_CLASSDEF(TProfile3D, 8)
};

#endif
