// Profile histogram, as ROOT's TProfile: per x bin the sum of w*y (the TH1D contents), of
// w*y*y (fSumw2), of w (fBinEntries) and of w*w (fBinSumw2, when weights are kept). A bin's
// content is the mean of y; its error follows the error mode ("" the error of the mean, "s"
// the spread, "i" the error of the mean of integer data, "g" 1/sqrt(sum of weights)).
#ifndef ROOTLITE_TPROFILE_H
#define ROOTLITE_TPROFILE_H

#include "TArrayD.h"
#include "TH1D.h"

namespace rootlite {
struct ProfileCells;
}

enum EErrorType { kERRORMEAN = 0, kERRORSPREAD, kERRORSPREADI, kERRORSPREADG };

class TProfile : public TH1D {
 public:
  TProfile();
  TProfile(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup,
           Option_t* option = "");
  TProfile(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup,
           Double_t ylow, Double_t yup, Option_t* option = "");
  TProfile(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins,
           Option_t* option = "");
  TProfile(const TProfile& other);
  ~TProfile() override = default;

  // Fill(x, y) and Fill(x, y, w); values of y outside [ylow, yup] (when set) are skipped.
  Int_t Fill(Double_t x) override;
  Int_t Fill(Double_t x, Double_t y) override { return Fill(x, y, 1.0); }
  virtual Int_t Fill(Double_t x, Double_t y, Double_t w);
  // A profile takes pairs: FillN(ntimes, x, w) is an error, as in ROOT.
  void FillN(Int_t ntimes, const Double_t* x, const Double_t* w, Int_t stride = 1) override;

  using TH1::GetBinContent;
  using TH1::GetBinError;
  Double_t GetBinEntries(Int_t bin) const;
  // Sets the sum of weights of a bin (nothing outside the cells).
  virtual void SetBinEntries(Int_t bin, Double_t w) {
    if (bin >= 0 && bin < fBinEntries.fN) fBinEntries.fArray[bin] = w;
  }
  // The sums of w*w of the bins (empty unless weights are kept).
  virtual TArrayD* GetBinSumw2() { return &fBinSumw2; }
  virtual const TArrayD* GetBinSumw2() const { return &fBinSumw2; }
  // (sum w)^2 / sum w^2 of a bin.
  Double_t GetBinEffectiveEntries(Int_t bin) const;
  Double_t GetBinError(Int_t bin) const override;
  // Content of a bin: the mean of y (0 in a bin without entries).
  Double_t RetrieveBinContent(Int_t bin) const override;
  Option_t* GetErrorOption() const;
  void SetErrorOption(Option_t* option = "");
  Double_t GetYmin() const { return fYmin; }
  Double_t GetYmax() const { return fYmax; }

  // stats[0..5] = sum w, sum w^2, sum w x, sum w x^2, sum w y, sum w y^2.
  void GetStats(Double_t* stats) const override;
  void PutStats(Double_t* stats) override;
  void Sumw2(Bool_t flag = kTRUE) override;
  void Reset(Option_t* option = "") override;
  // Multiplies the bin means by c1 (ROOT's TProfile::Scale); "width" is not offered here.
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
  Double_t fYmin = 0;
  Double_t fYmax = 0;
  Double_t fTsumwy = 0;
  Double_t fTsumwy2 = 0;
  TArrayD fBinSumw2;

 private:
  // This profile's members, for the code the profiles share.
  rootlite::ProfileCells Cells();

  ROOTLITE_CLASSDEF(TProfile, 7)
};

#endif
