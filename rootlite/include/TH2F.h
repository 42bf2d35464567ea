// Two-dimensional histogram with one Float_t per cell, as ROOT's TH2F.
#ifndef ROOTLITE_TH2F_H
#define ROOTLITE_TH2F_H

#include "TArrayF.h"
#include "TH2.h"

class TH2F : public TH2, public TArrayF {
 public:
  TH2F();
  TH2F(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup, Int_t nbinsy,
       Double_t ylow, Double_t yup);
  TH2F(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins, Int_t nbinsy,
       const Double_t* ybins);
  ~TH2F() override = default;

  void AddBinContent(Int_t bin) override;
  void AddBinContent(Int_t bin, Double_t w) override;
  Double_t RetrieveBinContent(Int_t bin) const override { return Double_t(fArray[bin]); }
  void UpdateBinContent(Int_t bin, Double_t content) override { fArray[bin] = Float_t(content); }
  void Reset(Option_t* option = "") override;

 protected:
  Int_t StorageSize() const override { return fN; }
  void SetStorageSize(Int_t n) override { TArrayF::Set(n); }

  ClassDefOverride(TH2F, 4)
};

#endif
