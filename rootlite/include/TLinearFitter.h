// The linear least-squares fitter (ROOT's TLinearFitter): a model that is a sum of terms, each
// a fixed function of the point's coordinates times a parameter ("x0 ++ sin(x1) ++ ...",
// "hypN" = 1 ++ x0 ++ ... ++ x(N-1), "polN" = 1 ++ x ++ ... ++ x^N), solved exactly from the
// normal equations with weights 1 / e^2. Parameters may be fixed at a value. Errors are the
// square roots of the diagonal of the inverse of the weighted design matrix.
//
// Unlike ROOT's it derives from TNamed, not TVirtualFitter: TVirtualFitter::GetFitter describes
// the last TH1/TGraph fit, and the linear fitter is used on its own.
#ifndef ROOTLITE_TLINEARFITTER_H
#define ROOTLITE_TLINEARFITTER_H

#include <memory>
#include <string>
#include <vector>

#include "TNamed.h"
#include "TVectorD.h"

namespace rootlite {
class Formula;
}

class TLinearFitter : public TNamed {
 public:
  TLinearFitter();
  explicit TLinearFitter(Int_t ndim);
  TLinearFitter(Int_t ndim, const char* formula, Option_t* opt = "D");
  ~TLinearFitter() override;
  TLinearFitter(const TLinearFitter&) = delete;
  TLinearFitter& operator=(const TLinearFitter&) = delete;
  const char* ClassName() const override { return "TLinearFitter"; }

  // The terms, separated by "++"; coordinates x0, x1, ... (x[0], ...; x, y, z for the first
  // three). Clears fixed parameters and the last result.
  virtual void SetFormula(const char* formula);
  // A point, copied: ndim coordinates, value, error (1 unless given).
  virtual void AddPoint(Double_t* x, Double_t y, Double_t e = 1);
  // Points used where they are, not copied: point i has coordinate k at x[i * xncols + k];
  // no errors means errors 1.
  virtual void AssignData(Int_t npoints, Int_t xncols, Double_t* x, Double_t* y, Double_t* e = nullptr);
  virtual void ClearPoints();
  virtual void StoreData(Bool_t store) { fStoreData = store; }

  // Solves; 0 on success, 1 when the terms are not independent over the points (or no formula,
  // or fewer points than free parameters).
  virtual Int_t Eval();

  virtual void FixParameter(Int_t ipar);
  virtual void FixParameter(Int_t ipar, Double_t parvalue);
  virtual void ReleaseParameter(Int_t ipar);
  virtual Bool_t IsFixed(Int_t ipar) const;

  virtual Double_t GetChisquare();
  virtual void GetParameters(TVectorD& vpar);
  virtual void GetErrors(TVectorD& vpar);
  virtual Double_t GetParameter(Int_t ipar) const;
  virtual Double_t GetParError(Int_t ipar) const;
  // The covariance, npar x npar (fixed parameters' rows and columns zero); null before Eval.
  virtual Double_t* GetCovarianceMatrix() const;
  virtual Int_t GetNumberTotalParameters() const { return Int_t(fTerms.size()); }
  virtual Int_t GetNumberFreeParameters() const;
  virtual Int_t GetNpoints() { return Int_t(NPoints()); }

 private:
  size_t NPoints() const;
  const double* Point(size_t i) const;
  double Value(size_t i) const;
  double PointError(size_t i) const;
  bool ValidIndex(const char* where, Int_t ipar) const;

  Int_t fNdim = 0;
  Bool_t fStoreData = kTRUE;
  std::vector<std::unique_ptr<rootlite::Formula>> fTerms;
  std::vector<bool> fFixed;
  std::vector<double> fFixedValue;
  // Points added (copied), or assigned (the caller's arrays).
  std::vector<double> fX, fY, fE;
  const double* fAssignedX = nullptr;
  const double* fAssignedY = nullptr;
  const double* fAssignedE = nullptr;
  Int_t fAssignedN = 0, fAssignedCols = 0;
  // The result of the last Eval.
  bool fSolved = false;
  std::vector<double> fParams, fErrors;
  mutable std::vector<double> fCovar;
  double fChisquare = 0;
};

#endif
