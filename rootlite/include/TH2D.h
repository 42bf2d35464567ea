// Two-dimensional histogram with one Double_t per cell, as ROOT's TH2D.
#ifndef ROOTLITE_TH2D_H
#define ROOTLITE_TH2D_H

#include "TArrayD.h"
#include "TH2.h"

class TH2D : public TH2, public TArrayD {
 public:
  TH2D();
  TH2D(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup, Int_t nbinsy,
       Double_t ylow, Double_t yup);
  TH2D(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins, Int_t nbinsy,
       const Double_t* ybins);
  ~TH2D() override = default;

  void AddBinContent(Int_t bin) override;
  void AddBinContent(Int_t bin, Double_t w) override;
  Double_t RetrieveBinContent(Int_t bin) const override { return Double_t(fArray[bin]); }
  void UpdateBinContent(Int_t bin, Double_t content) override { fArray[bin] = Double_t(content); }
  void Reset(Option_t* option = "") override;

 protected:
  Int_t StorageSize() const override { return fN; }
  void SetStorageSize(Int_t n) override { TArrayD::Set(n); }

  ClassDefOverride(TH2D, 4)
};

#endif
