// The base of two-dimensional histograms (ROOT's TH2): x and y binning, and the running sums
// of y (fTsumwy, fTsumwy2) and x*y (fTsumwxy) besides TH1's.
#ifndef ROOTLITE_TH2_H
#define ROOTLITE_TH2_H

#include "TH1.h"

class TH2 : public TH1 {
 public:
  ~TH2() override = default;

  // A 2-D histogram takes (x, y) and (x, y, w); Fill(x) is an error.
  Int_t Fill(Double_t x) override;
  Int_t Fill(Double_t x, Double_t y) override;
  virtual Int_t Fill(Double_t x, Double_t y, Double_t w);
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

  ClassDefOverride(TH2, 5)
};

#endif
