// Two-dimensional profile, as ROOT's TProfile2D: per (x, y) cell the sums of w*z (the TH2D
// contents), of w*z*z (fSumw2), of w (fBinEntries) and of w*w (fBinSumw2, when weights are
// kept). A cell's content is the mean of z; its error follows the error mode, as TProfile's.
#ifndef ROOTLITE_TPROFILE2D_H
#define ROOTLITE_TPROFILE2D_H

#include "TH2.h"
#include "TProfile.h"

class TProfile2D : public TH2D {
 public:
  TProfile2D();
  TProfile2D(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup,
             Int_t nbinsy, Double_t ylow, Double_t yup, Option_t* option = "");
  TProfile2D(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup,
             Int_t nbinsy, Double_t ylow, Double_t yup, Double_t zlow, Double_t zup,
             Option_t* option = "");
  TProfile2D(const TProfile2D& other);
  ~TProfile2D() override = default;

  // Fill(x, y, z) and Fill(x, y, z, w); values of z outside [zlow, zup] (when set) are
  // skipped; Fill(x, y) is an error.
  using TH2::Fill;  // Fill(x) stays the error TH2 makes it
  Int_t Fill(Double_t x, Double_t y) override;
  Int_t Fill(Double_t x, Double_t y, Double_t z) override { return Fill(x, y, z, 1.0); }
  virtual Int_t Fill(Double_t x, Double_t y, Double_t z, Double_t w);

  using TH1::GetBinContent;
  using TH1::GetBinError;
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
  Double_t GetZmin() const { return fZmin; }
  Double_t GetZmax() const { return fZmax; }

  // stats[0..8] = TH2's seven sums, then sum w z and sum w z^2.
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
  Double_t fZmin = 0;
  Double_t fZmax = 0;
  Double_t fTsumwz = 0;
  Double_t fTsumwz2 = 0;
  TArrayD fBinSumw2;

 private:
  // This profile's members, for the code the profiles share.
  rootlite::ProfileCells Cells();

  ROOTLITE_CLASSDEF(TProfile2D, 8)
};

#endif
