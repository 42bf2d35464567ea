// ROOT's TGraphQQ: a quantile-quantile plot. The sorted data are the y values; the x values
// are the quantiles of a theoretical density (a TF1: the normal's plotting positions for a
// Gaussian, else its own quantiles) or of a second data set. Drawn as a graph with the line
// through the first and third quartiles (solid between them, dashed beyond), and axis titles
// "theoretical quantiles" / "data quantiles" when against a function. rootlite does not write
// it to files (it refuses, with the reason).
#ifndef ROOTLITE_TGRAPHQQ_H
#define ROOTLITE_TGRAPHQQ_H

#include <vector>

#include "TGraph.h"

class TF1;

class TGraphQQ : public TGraph {
 public:
  TGraphQQ() = default;
  // Data alone: the theoretical function is given later by SetFunction.
  TGraphQQ(Int_t n, Double_t* x);
  TGraphQQ(Int_t n, Double_t* x, TF1* f);
  // Data x against data y; the larger set's quantiles are interpolated at the smaller's points.
  TGraphQQ(Int_t nx, Double_t* x, Int_t ny, Double_t* y);
  ~TGraphQQ() override;

  void SetFunction(TF1* f);
  TF1* GetF() const { return fF; }
  Double_t GetXq1() const { return fXq1; }
  Double_t GetXq2() const { return fXq2; }
  Double_t GetYq1() const { return fYq1; }
  Double_t GetYq2() const { return fYq2; }

 private:
  void Quartiles();
  void MakeQuantiles();
  void MakeFunctionQuantiles();
  // Whether the function is a Gaussian, whose quantiles are the normal's.
  bool GaussianFunction() const;

  Int_t fNy0 = 0;
  Double_t fXq1 = 0;
  Double_t fXq2 = 0;
  Double_t fYq1 = 0;
  Double_t fYq2 = 0;
  std::vector<Double_t> fY0;  //! the second data set, sorted, when it is the larger
  TF1* fF = nullptr;          // the theoretical density, not owned

  ROOTLITE_CLASSDEF(TGraphQQ, 1)
};

#endif
