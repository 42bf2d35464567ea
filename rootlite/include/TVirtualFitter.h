// The fitter behind the last fit (ROOT's TVirtualFitter, as ROOT 6 hands it out after
// TH1::Fit, TGraph::Fit and TGraph2D::Fit): the fitted parameters, their covariance, and the
// confidence band of the fitted function at given points or over a graph or histogram.
// GetFitter() is null before the first fit; it always describes the most recent fit that
// ran, and reports an invalid one as such.
#ifndef ROOTLITE_TVIRTUALFITTER_H
#define ROOTLITE_TVIRTUALFITTER_H

#include <string>
#include <vector>

#include "TNamed.h"

class TVirtualFitter : public TNamed {
 public:
  ~TVirtualFitter() override = default;
  const char* ClassName() const override { return "TVirtualFitter"; }

  static TVirtualFitter* GetFitter();

  // The half widths of the band at n points of ndim coordinates each (x0, y0, x1, y1, ...),
  // at confidence level cl: sqrt(g^T C g) times the normal quantile, g the gradient of the
  // fitted function in its parameters, C their covariance.
  virtual void GetConfidenceIntervals(Int_t n, Int_t ndim, const Double_t* x, Double_t* ci, Double_t cl = 0.95);
  // Over obj: a TGraphErrors or TH1 for a one-dimensional fit, a TGraph2DErrors or TH2 for a
  // two-dimensional one, a TH3 for three. A graph's values become the function at its points
  // and their errors the band; a histogram's bin contents and errors the same at bin centres.
  virtual void GetConfidenceIntervals(TObject* obj, Double_t cl = 0.95);

  // Over the free parameters (npar x npar, fixed ones left out); null for an invalid fit.
  virtual Double_t* GetCovarianceMatrix() const;
  virtual Double_t GetCovarianceMatrixElement(Int_t i, Int_t j) const;
  virtual Int_t GetNumberTotalParameters() const;
  virtual Int_t GetNumberFreeParameters() const;
  virtual Double_t GetParameter(Int_t ipar) const;
  virtual Double_t GetParError(Int_t ipar) const;
  virtual const char* GetParName(Int_t ipar) const;
  virtual Bool_t IsFixed(Int_t ipar) const;

 protected:
  TVirtualFitter() = default;

 private:
  bool ValidParameterIndex(Int_t ipar) const;
  mutable std::vector<Double_t> fCovar;
  mutable std::vector<std::string> fNames;
};

#endif
