// A graph with asymmetric error bars whose ends are displaced (bent), as ROOT's
// TGraphBentErrors: each bar goes from the point to its error's end, moved across the bar by
// the displacement (an x bar's end moved in y, a y bar's end moved in x).
#ifndef ROOTLITE_TGRAPHBENTERRORS_H
#define ROOTLITE_TGRAPHBENTERRORS_H

#include <vector>

#include "TGraph.h"

class TGraphBentErrors : public TGraph {
 public:
  TGraphBentErrors();
  explicit TGraphBentErrors(Int_t n);
  // Any of the error and displacement arrays may be null (zeros).
  TGraphBentErrors(Int_t n, const Double_t* x, const Double_t* y, const Double_t* exl = nullptr,
                   const Double_t* exh = nullptr, const Double_t* eyl = nullptr, const Double_t* eyh = nullptr,
                   const Double_t* exld = nullptr, const Double_t* exhd = nullptr,
                   const Double_t* eyld = nullptr, const Double_t* eyhd = nullptr);
  TGraphBentErrors(Int_t n, const Float_t* x, const Float_t* y, const Float_t* exl = nullptr,
                   const Float_t* exh = nullptr, const Float_t* eyl = nullptr, const Float_t* eyh = nullptr,
                   const Float_t* exld = nullptr, const Float_t* exhd = nullptr, const Float_t* eyld = nullptr,
                   const Float_t* eyhd = nullptr);
  ~TGraphBentErrors() override = default;
  // y becomes f(x, y), each y error |f(x, y +- e) - f(x, y)|; the displacements stay.
  void Apply(TF1* f) override;

  void SetPoint(Int_t i, Double_t x, Double_t y) override;
  // The errors and displacements of point i (a point past the end is added at (0, 0)).
  virtual void SetPointError(Int_t i, Double_t exl, Double_t exh, Double_t eyl, Double_t eyh,
                             Double_t exld = 0, Double_t exhd = 0, Double_t eyld = 0, Double_t eyhd = 0);
  Double_t* GetEXlow() const { return Data(fEXlow); }
  Double_t* GetEXhigh() const { return Data(fEXhigh); }
  Double_t* GetEYlow() const { return Data(fEYlow); }
  Double_t* GetEYhigh() const { return Data(fEYhigh); }
  Double_t* GetEXlowd() const { return Data(fEXlowd); }
  Double_t* GetEXhighd() const { return Data(fEXhighd); }
  Double_t* GetEYlowd() const { return Data(fEYlowd); }
  Double_t* GetEYhighd() const { return Data(fEYhighd); }
  // The errors of point i, or -1 when there is no such point; GetErrorX and GetErrorY are
  // the quadratic means of the low and high errors, as ROOT's.
  Double_t GetErrorX(Int_t i) const;
  Double_t GetErrorY(Int_t i) const;
  Double_t GetErrorXlow(Int_t i) const;
  Double_t GetErrorXhigh(Int_t i) const;
  Double_t GetErrorYlow(Int_t i) const;
  Double_t GetErrorYhigh(Int_t i) const;
  // The points with their error bars (displacements do not count, as in ROOT).
  void ComputeRange(Double_t& xmin, Double_t& ymin, Double_t& xmax, Double_t& ymax) const override;
  void Print(Option_t* option = "") const override;

 protected:
  void ReorderPoints(const std::vector<Int_t>& from) override;
  Double_t* Data(const std::vector<Double_t>& v) const { return fNpoints ? const_cast<Double_t*>(v.data()) : nullptr; }
  std::vector<std::vector<Double_t>*> Arrays();
  std::vector<Double_t> fEXlow;
  std::vector<Double_t> fEXhigh;
  std::vector<Double_t> fEYlow;
  std::vector<Double_t> fEYhigh;
  std::vector<Double_t> fEXlowd;
  std::vector<Double_t> fEXhighd;
  std::vector<Double_t> fEYlowd;
  std::vector<Double_t> fEYhighd;

  ROOTLITE_CLASSDEF(TGraphBentErrors, 1)
};

#endif
