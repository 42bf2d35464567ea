// One-dimensional histogram with one Double_t per bin, as ROOT's TH1D.
#ifndef ROOTLITE_TH1D_H
#define ROOTLITE_TH1D_H

#include "TArrayD.h"
#include "TH1.h"

class TH1D : public TH1, public TArrayD {
 public:
  TH1D();
  TH1D(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup);
  TH1D(const char* name, const char* title, Int_t nbinsx, const Float_t* xbins);
  TH1D(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins);
  ~TH1D() override = default;

  using TH1::Fill;
  Int_t Fill(Double_t x, Double_t w) override {
    return FillWeighted(x, w, [this](Int_t bin, Double_t v) { fArray[bin] += v; });
  }
  void FillN(Int_t ntimes, const Double_t* x, const Double_t* w, Int_t stride = 1) override {
    FillNInto(fArray, ntimes, x, w, stride);
  }
  void AddBinContent(Int_t bin) override;
  void AddBinContent(Int_t bin, Double_t w) override;
  Double_t RetrieveBinContent(Int_t bin) const override { return Double_t(fArray[bin]); }
  void UpdateBinContent(Int_t bin, Double_t content) override { fArray[bin] = Double_t(content); }
  void Reset(Option_t* option = "") override;

 protected:
  Int_t StorageSize() const override { return fN; }
  void SetStorageSize(Int_t n) override { TArrayD::Set(n); }

  ClassDefOverride(TH1D, 3)
};

#endif
