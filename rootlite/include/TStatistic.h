// A named statistical variable, as ROOT's TStatistic: filled with values (and weights) one at
// a time, it keeps the count, the sums of weights and of squared weights, the weighted sum,
// the second central moment (updated by the formula of Chan, Golub and LeVeque, so no large
// sums cancel) and the extremes; it gives the mean, its error, the variance and the RMS, and
// merges with others. Written and read as ROOT 6 writes it.
#ifndef ROOTLITE_TSTATISTIC_H
#define ROOTLITE_TSTATISTIC_H

#include "TObject.h"
#include "TString.h"

class TCollection;

class TStatistic : public TObject {
 public:
  TStatistic(const char* name = "");
  // Filled with the n values (weights w, else 1).
  TStatistic(const char* name, Int_t n, const Double_t* val, const Double_t* w = nullptr);
  ~TStatistic() override;

  const char* GetName() const override { return fName.Data(); }
  ULong_t Hash() const override { return fName.Hash(); }

  Long64_t GetN() const { return fN; }
  // The effective number of entries, (sum w)^2 / sum w^2, truncated as ROOT returns it.
  Long64_t GetNeff() const { return fW2 > 0 ? Long64_t(fW * fW / fW2) : 0; }
  Double_t GetM2() const { return fM2; }
  Double_t GetMean() const { return fW > 0 ? fM / fW : 0; }
  Double_t GetMeanErr() const;
  // The square root of the variance, -1 when that is not positive.
  Double_t GetRMS() const;
  // The unbiased variance (n / (n - 1) times the second moment per weight); 0 for one entry,
  // -1 for none.
  Double_t GetVar() const;
  Double_t GetW() const { return fW; }
  Double_t GetW2() const { return fW2; }
  Double_t GetMin() const { return fMin; }
  Double_t GetMax() const { return fMax; }

  // Adds the TStatistic objects of the collection (others are passed over); returns how many
  // filled ones, this included, went into the result.
  Int_t Merge(TCollection* in);
  // A weight of 0 is ignored; one that would bring the sum of weights to 0 is refused with a
  // warning.
  void Fill(Double_t val, Double_t w = 1.);

  void Print(Option_t* option = "") const override;
  void ls(Option_t* option = "") const override { Print(option); }
  void SetName(const char* name) { fName = name; }

 private:
  TString fName;
  Long64_t fN = 0;
  Double_t fW = 0;
  Double_t fW2 = 0;
  Double_t fM = 0;
  Double_t fM2 = 0;
  Double_t fMin;
  Double_t fMax;

  ROOTLITE_CLASSDEF(TStatistic, 3)
};

#endif
