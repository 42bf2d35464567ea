// The result of a fit (ROOT's TFitResult): status, minimum, chi-square and degrees of
// freedom, the parameters with their errors, covariance and correlation. TH1::Fit and
// TGraph::Fit hand one out, through a TFitResultPtr, with the option "S".
#ifndef ROOTLITE_TFITRESULT_H
#define ROOTLITE_TFITRESULT_H

#include <functional>
#include <iostream>  // for callers of Print(std::cout), as ROOT's headers bring it
#include <string>
#include <vector>

#include "TMatrixDSym.h"
#include "TNamed.h"

class TFitResult : public TNamed {
 public:
  TFitResult() = default;
  ~TFitResult() override = default;
  const char* ClassName() const override { return "TFitResult"; }

  // 0 when the fit converged; 1 when it converged with a covariance forced positive-definite
  // (parameters not all determined); 4 when the minimiser failed; -1 when there was nothing
  // to fit.
  Int_t Status() const { return fStatus; }
  // A valid minimum: status 0 or 1.
  Bool_t IsValid() const { return fValid; }
  // Minuit2's: 3 accurate, 2 forced positive-definite, -1 not available.
  Int_t CovMatrixStatus() const { return fCovStatus; }
  void SetCovMatrixStatus(Int_t status) { fCovStatus = status; }
  Bool_t IsEmpty() const { return fParams.empty(); }
  Double_t Chi2() const { return fChi2; }
  UInt_t Ndf() const { return fNdf > 0 ? UInt_t(fNdf) : 0u; }
  // The upper tail probability of the chi-square for the degrees of freedom.
  Double_t Prob() const;
  Double_t MinFcnValue() const { return fVal; }
  Double_t Edm() const { return fEdm; }
  UInt_t NCalls() const { return fNCalls; }
  UInt_t NPar() const { return UInt_t(fParams.size()); }
  UInt_t NTotalParameters() const { return NPar(); }
  UInt_t NFreeParameters() const { return fNFree; }
  const std::vector<Double_t>& Parameters() const { return fParams; }
  const Double_t* GetParams() const { return fParams.data(); }
  const std::vector<Double_t>& Errors() const { return fErrors; }
  const Double_t* GetErrors() const { return fErrors.data(); }
  Double_t Parameter(UInt_t i) const { return i < fParams.size() ? fParams[i] : 0; }
  Double_t Value(UInt_t i) const { return Parameter(i); }
  Double_t ParError(UInt_t i) const { return i < fErrors.size() ? fErrors[i] : 0; }
  using TObject::Error;
  Double_t Error(UInt_t i) const { return ParError(i); }
  // Minos's errors (fit option "E"; the lower one negative), else the parabolic error.
  Double_t LowerError(UInt_t i) const { return HasMinosError(i) ? fMinosLower[i] : ParError(i); }
  Double_t UpperError(UInt_t i) const { return HasMinosError(i) ? fMinosUpper[i] : ParError(i); }
  Bool_t HasMinosError(UInt_t i) const { return i < fMinosLower.size() && (fMinosLower[i] != 0 || fMinosUpper[i] != 0); }
  void SetMinosErrors(const std::vector<Double_t>& lower, const std::vector<Double_t>& upper) {
    fMinosLower = lower;
    fMinosUpper = upper;
  }
  std::string ParName(UInt_t i) const { return GetParameterName(i); }
  std::string GetParameterName(UInt_t i) const { return i < fNames.size() ? fNames[i] : "par_" + std::to_string(i); }
  Bool_t IsParameterFixed(UInt_t i) const { return i < fFixed.size() && fFixed[i]; }
  Bool_t IsParameterBound(UInt_t i) const { return i < fBound.size() && fBound[i]; }
  Double_t CovMatrix(UInt_t i, UInt_t j) const;
  Double_t Correlation(UInt_t i, UInt_t j) const;
  TMatrixDSym GetCovarianceMatrix() const;
  TMatrixDSym GetCorrelationMatrix() const;
  const std::string& MinimizerType() const { return fMinimType; }
  // The half widths of the confidence band of the fitted function at `n` points: point i has
  // coordinate k at x[stride1 * i + stride2 * k]; ci[i] = sqrt(g^T C g) times the quantile for
  // `cl`, g the gradient of the function in its parameters (fixed ones left out), C the
  // covariance. With `norm`, and a chi-square and degrees of freedom, the quantile is Student's
  // scaled by sqrt(chi2 / ndf), as ROOT's; else the normal one. Without the fitted function it
  // says so and fills nothing.
  void GetConfidenceIntervals(unsigned int n, unsigned int stride1, unsigned int stride2, const double* x,
                              double* ci, double cl = 0.95, bool norm = true) const;

  // ROOT's summary; "V" adds the covariance and correlation matrices.
  void Print(Option_t* option = "") const override;
  // The same summary written to `os`, the matrices with `covmat` (ROOT::Fit::FitResult's).
  void Print(std::ostream& os, bool covmat = false) const;

  // Filled by the fitters.
  void SetResult(Int_t status, Bool_t valid, Double_t fval, Double_t chi2, Int_t ndf, Double_t edm,
                 UInt_t ncalls, const std::string& minimizer);
  // The fitted function of `ndim` coordinates as the fitter evaluated it (x, parameters).
  using ModelFunction = std::function<double(const double* x, const double* params)>;
  void SetModelFunction(ModelFunction f, unsigned int ndim) {
    fModel = std::move(f);
    fModelDim = ndim;
  }
  void SetParameters(const std::vector<std::string>& names, const std::vector<Double_t>& values,
                     const std::vector<Double_t>& errors, const std::vector<Double_t>& covariance,
                     const std::vector<bool>& fixed, const std::vector<bool>& bound);

 private:
  Int_t fStatus = -1;
  Bool_t fValid = kFALSE;
  Int_t fCovStatus = -1;
  Double_t fVal = 0;
  Double_t fChi2 = -1;
  Int_t fNdf = 0;
  Double_t fEdm = -1;
  UInt_t fNCalls = 0;
  UInt_t fNFree = 0;
  std::string fMinimType;
  std::vector<std::string> fNames;
  std::vector<Double_t> fParams, fErrors, fCov;
  std::vector<bool> fFixed, fBound;
  std::vector<Double_t> fMinosLower, fMinosUpper;
  ModelFunction fModel;
  unsigned int fModelDim = 1;
};

#endif
