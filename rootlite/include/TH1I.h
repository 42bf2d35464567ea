// One-dimensional histogram with one Int_t per bin, as ROOT's TH1I.
#ifndef ROOTLITE_TH1I_H
#define ROOTLITE_TH1I_H

#include "TArrayI.h"
#include "TH1.h"

class TH1I : public TH1, public TArrayI {
 public:
  TH1I();
  TH1I(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup);
  TH1I(const char* name, const char* title, Int_t nbinsx, const Float_t* xbins);
  TH1I(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins);
  ~TH1I() override = default;

  // Contents saturate at +-INT_MAX instead of wrapping around.
  void AddBinContent(Int_t bin) override;
  void AddBinContent(Int_t bin, Double_t w) override;
  Double_t RetrieveBinContent(Int_t bin) const override { return Double_t(fArray[bin]); }
  void UpdateBinContent(Int_t bin, Double_t content) override { fArray[bin] = Int_t(content); }
  void Reset(Option_t* option = "") override;

 protected:
  Int_t StorageSize() const override { return fN; }
  void SetStorageSize(Int_t n) override { TArrayI::Set(n); }

  ClassDefOverride(TH1I, 3)
};

#endif
