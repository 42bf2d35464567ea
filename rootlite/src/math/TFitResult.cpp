// TFitResult: the numbers of a fit and ROOT's way of printing them.
#include "TFitResult.h"

#include <gsl/gsl_cdf.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "TError.h"
#include "TFitResultPtr.h"
#include "math/Numerics.h"

Double_t TFitResult::Prob() const {
  return fChi2 < 0 ? 0 : rootlite::numerics::ChisquareProbability(fChi2, fNdf);
}

Double_t TFitResult::CovMatrix(UInt_t i, UInt_t j) const {
  const size_t n = fParams.size();
  return i < n && j < n && fCov.size() == n * n ? fCov[i * n + j] : 0;
}

Double_t TFitResult::Correlation(UInt_t i, UInt_t j) const {
  const double d = std::sqrt(CovMatrix(i, i) * CovMatrix(j, j));
  return d > 0 ? CovMatrix(i, j) / d : 0;
}

namespace {

// d f / d p_i at the parameters, by Richardson's extrapolation of two central differences
// (steps h and h / 2; h = 0.001 as ROOT's derivator, scaled by the parameter's size).
double ParameterDerivative(const TFitResult::ModelFunction& f, const double* x, std::vector<double> p, size_t i) {
  const double p0 = p[i], h = 1e-3 * std::max(1.0, std::fabs(p0));
  auto central = [&](double step) {
    p[i] = p0 + step;
    const double up = f(x, p.data());
    p[i] = p0 - step;
    const double down = f(x, p.data());
    return (up - down) / (2 * step);
  };
  const double d1 = central(h), d2 = central(h / 2);
  return (4 * d2 - d1) / 3;
}

}  // namespace

void TFitResult::GetConfidenceIntervals(unsigned int n, unsigned int stride1, unsigned int stride2, const double* x,
                                        double* ci, double cl, bool norm) const {
  if (!fModel) {
    Error("GetConfidenceIntervals", "Cannot compute Confidence Intervals without fit model function");
    return;
  }
  if (!x || !ci || !(cl > 0 && cl < 1)) {
    Error("GetConfidenceIntervals", "need points, an output array and a confidence level in (0, 1)");
    return;
  }
  if (fChi2 <= 0 || fNdf <= 0) norm = false;
  const double quantile = norm ? gsl_cdf_tdist_Pinv(0.5 + cl / 2, fNdf) * std::sqrt(fChi2 / fNdf)
                               : gsl_cdf_ugaussian_Pinv(0.5 + cl / 2);
  const size_t npar = fParams.size();
  std::vector<double> point(fModelDim), grad(npar);
  for (unsigned int ip = 0; ip < n; ++ip) {
    for (unsigned int k = 0; k < fModelDim; ++k) point[k] = x[ip * stride1 + k * stride2];
    for (size_t i = 0; i < npar; ++i)
      grad[i] = IsParameterFixed(UInt_t(i)) ? 0 : ParameterDerivative(fModel, point.data(), fParams, i);
    double r2 = 0;
    for (size_t i = 0; i < npar; ++i)
      for (size_t j = 0; j < npar; ++j) r2 += grad[i] * CovMatrix(UInt_t(i), UInt_t(j)) * grad[j];
    ci[ip] = std::sqrt(std::max(r2, 0.0)) * quantile;
  }
}

TMatrixDSym TFitResult::GetCovarianceMatrix() const {
  TMatrixDSym m(Int_t(fParams.size()));
  for (UInt_t i = 0; i < fParams.size(); ++i)
    for (UInt_t j = 0; j < fParams.size(); ++j) m(Int_t(i), Int_t(j)) = CovMatrix(i, j);
  return m;
}

TMatrixDSym TFitResult::GetCorrelationMatrix() const {
  TMatrixDSym m(Int_t(fParams.size()));
  for (UInt_t i = 0; i < fParams.size(); ++i)
    for (UInt_t j = 0; j < fParams.size(); ++j) m(Int_t(i), Int_t(j)) = Correlation(i, j);
  return m;
}

void TFitResult::SetResult(Int_t status, Bool_t valid, Double_t fval, Double_t chi2, Int_t ndf, Double_t edm,
                           UInt_t ncalls, const std::string& minimizer) {
  fStatus = status;
  fValid = valid;
  fVal = fval;
  fChi2 = chi2;
  fNdf = ndf;
  fEdm = edm;
  fNCalls = ncalls;
  fMinimType = minimizer;
}

void TFitResult::SetParameters(const std::vector<std::string>& names, const std::vector<Double_t>& values,
                               const std::vector<Double_t>& errors, const std::vector<Double_t>& covariance,
                               const std::vector<bool>& fixed, const std::vector<bool>& bound) {
  fNames = names;
  fParams = values;
  fErrors = errors;
  fCov = covariance;
  fFixed = fixed;
  fBound = bound;
  fNFree = 0;
  for (size_t i = 0; i < fParams.size(); ++i)
    if (!IsParameterFixed(UInt_t(i))) ++fNFree;
}

namespace {

// One of the two matrices, laid out as ROOT lays them out (free parameters only).
void PrintMatrix(std::ostream& os, const TFitResult& r, bool correlation) {
  const int kPrec = 5, parw = 12, matw = 12;
  const std::streamsize prev = os.precision(kPrec);
  os << std::setw(parw) << " " << "\t";
  for (UInt_t i = 0; i < r.NPar(); ++i)
    if (!r.IsParameterFixed(i)) os << std::right << std::setw(matw) << r.GetParameterName(i);
  os << "\n";
  for (UInt_t i = 0; i < r.NPar(); ++i) {
    if (r.IsParameterFixed(i)) continue;
    os << std::left << std::setw(parw) << r.GetParameterName(i) << "\t";
    for (UInt_t j = 0; j < r.NPar(); ++j)
      if (!r.IsParameterFixed(j)) os << std::right << std::setw(matw) << (correlation ? r.Correlation(i, j) : r.CovMatrix(i, j));
    os << "\n";
  }
  os.precision(prev);
}

}  // namespace

void TFitResult::Print(Option_t* option) const {
  const std::string opt = option ? option : "";
  std::ostringstream os;
  Print(os, opt.find('V') != std::string::npos || opt.find('v') != std::string::npos);
  std::cout << os.str() << std::flush;
}

void TFitResult::Print(std::ostream& os, bool covmat) const {
  os << "\n****************************************\n";
  if (!fValid) os << "         Invalid FitResult  (status = " << fStatus << " )\n****************************************\n";
  os << "Minimizer is " << fMinimType << "\n";
  const int nw = 25, nn = 12;
  if (fVal != fChi2 || fChi2 < 0) os << std::left << std::setw(nw) << "MinFCN" << " = " << std::right << std::setw(nn) << fVal << "\n";
  if (fChi2 >= 0) os << std::left << std::setw(nw) << "Chi2" << " = " << std::right << std::setw(nn) << fChi2 << "\n";
  os << std::left << std::setw(nw) << "NDf" << " = " << std::right << std::setw(nn) << fNdf << "\n";
  if (fEdm >= 0) os << std::left << std::setw(nw) << "Edm" << " = " << std::right << std::setw(nn) << fEdm << "\n";
  os << std::left << std::setw(nw) << "NCalls" << " = " << std::right << std::setw(nn) << fNCalls << "\n";
  for (UInt_t i = 0; i < NPar(); ++i) {
    os << std::left << std::setw(nw) << GetParameterName(i) << " = " << std::right << std::setw(nn) << fParams[i];
    if (IsParameterFixed(i)) {
      os << std::setw(9) << " " << std::setw(nn) << " " << " \t (fixed)";
    } else {
      if (!fErrors.empty()) os << "   +/-   " << std::left << std::setw(nn) << fErrors[i] << std::right;
      if (HasMinosError(i))
        os << "  " << std::left << std::setw(nn) << LowerError(i) << " +" << std::setw(nn) << UpperError(i)
           << " (Minos) " << std::right;
      if (IsParameterBound(i)) os << " \t (limited)";
    }
    os << "\n";
  }
  if (covmat) {
    os << "\nCovariance Matrix:\n\n";
    PrintMatrix(os, *this, false);
    os << "\nCorrelation Matrix:\n\n";
    PrintMatrix(os, *this, true);
  }
}

TFitResult* TFitResultPtr::operator->() const {
  if (!fPointer) {
    ::Warning("TFitResultPtr", "Empty pointer - Check that the fit option S was used");
    static TFitResult empty;
    return &empty;
  }
  return fPointer.get();
}
