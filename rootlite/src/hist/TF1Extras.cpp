// What TF1 offers beyond evaluating: moments and the integral's error propagated from a fit's
// covariance, points a user function rejects from fits, and the axes its drawing shows.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "TAxis.h"
#include "TF1.h"
#include "TFitResult.h"
#include "TVirtualPad.h"
#include "math/Numerics.h"

namespace {

// Set by a user function through TF1::RejectPoint while it is evaluated (one per thread: a
// fit on another thread has its own).
thread_local Bool_t gRejected = kFALSE;

double IntegralWith(const TF1& f, const Double_t* params, double a, double b, double epsrel) {
  return rootlite::numerics::Integrate(
      [&](double x) {
        const Double_t xx[4] = {x, 0, 0, 0};
        return f.EvalPar(xx, params);
      },
      a, b, epsrel);
}

// int (x - centre)^n f over [a, b].
double WeightedIntegral(const TF1& f, const Double_t* params, double n, double centre, double a, double b,
                        double epsrel) {
  return rootlite::numerics::Integrate(
      [&](double x) {
        const Double_t xx[4] = {x, 0, 0, 0};
        return std::pow(x - centre, n) * f.EvalPar(xx, params);
      },
      a, b, epsrel);
}

}  // namespace

void TF1::RejectPoint(Bool_t point) { gRejected = point; }

Bool_t TF1::RejectedPoint() { return gRejected; }

Double_t TF1::IntegralError(Double_t a, Double_t b, const Double_t* params, const Double_t* covmat, Double_t epsilon) {
  if (!covmat) {
    Error("IntegralError", "no covariance matrix given: pass the fit's (TFitResult::GetCovarianceMatrix)");
    return 0;
  }
  const Int_t npar = GetNpar();
  std::vector<Double_t> p(static_cast<size_t>(npar));
  if (params)
    p.assign(params, params + npar);
  else
    GetParameters(p.data());
  const double epsrel = epsilon > 0 ? std::min(epsilon, 1e-6) : 1e-6;
  // The integral's derivative by each parameter whose variance is not zero (Richardson's
  // extrapolation of central differences, a step of a thousandth of the parameter's error).
  std::vector<double> g(static_cast<size_t>(npar), 0.0);
  for (Int_t i = 0; i < npar; ++i) {
    const double var = covmat[i * npar + i];
    if (!(var > 0)) continue;
    const double p0 = p[size_t(i)];
    const double h = 1e-3 * std::sqrt(var);
    g[size_t(i)] = rootlite::numerics::Derivative(
        [&](double v) {
          std::vector<Double_t> q = p;
          q[size_t(i)] = v;
          return IntegralWith(*this, q.data(), a, b, epsrel);
        },
        p0, h);
  }
  double s = 0;
  for (Int_t i = 0; i < npar; ++i)
    for (Int_t j = 0; j < npar; ++j) s += g[size_t(i)] * covmat[i * npar + j] * g[size_t(j)];
  return s > 0 ? std::sqrt(s) : 0;
}

Double_t TF1::Moment(Double_t n, Double_t a, Double_t b, const Double_t* params, Double_t epsilon) {
  const double norm = IntegralWith(*this, params, a, b, epsilon);
  if (norm == 0 || !std::isfinite(norm)) {
    Error("Moment", "Integral zero over range");
    return std::numeric_limits<double>::quiet_NaN();
  }
  return WeightedIntegral(*this, params, n, 0, a, b, epsilon) / norm;
}

Double_t TF1::CentralMoment(Double_t n, Double_t a, Double_t b, const Double_t* params, Double_t epsilon) {
  const double norm = IntegralWith(*this, params, a, b, epsilon);
  if (norm == 0 || !std::isfinite(norm)) {
    Error("CentralMoment", "Integral zero over range");
    return std::numeric_limits<double>::quiet_NaN();
  }
  const double mean = WeightedIntegral(*this, params, 1, 0, a, b, epsilon) / norm;
  return WeightedIntegral(*this, params, n, mean, a, b, epsilon) / norm;
}

namespace {

// The axis k, made on first use with the current style's attributes for it, as a
// histogram's axes start.
TAxis* AxisOf(std::shared_ptr<TAxis>* axes, int k) {
  if (!axes[k]) {
    axes[k] = std::make_shared<TAxis>();
    axes[k]->ResetAttAxis(k == 0 ? "X" : k == 1 ? "Y" : "Z");
  }
  return axes[k].get();
}

}  // namespace

TAxis* TF1::GetXaxis() const { return AxisOf(fAxes, 0); }
TAxis* TF1::GetYaxis() const { return AxisOf(fAxes, 1); }
TAxis* TF1::GetZaxis() const { return AxisOf(fAxes, 2); }

const TAxis* TF1::GetAxisAttributes(Int_t k) const { return k >= 0 && k < 3 ? fAxes[k].get() : nullptr; }

TF1* TF1::DrawCopy(Option_t* option) const {
  // Clone makes an object of the function's own class; Copy then carries what a stream does
  // not (the callable, the axes).
  TF1* copy = static_cast<TF1*>(Clone());
  if (!copy) return nullptr;
  Copy(*copy);
  copy->SetBit(kCanDelete);
  copy->Draw(option);
  return copy;
}

Int_t TF1::GetQuantiles(Int_t n, Double_t* xq, const Double_t* prob) {
  if (n <= 0 || !xq || !prob) return 0;
  const Int_t npx = std::max(fNpx, 1);
  const double dx = (fXmax - fXmin) / npx;
  std::vector<double> cumulative(size_t(npx) + 1, 0.0);
  for (Int_t i = 0; i < npx; ++i)
    cumulative[size_t(i) + 1] =
        cumulative[size_t(i)] + IntegralWith(*this, nullptr, fXmin + i * dx, fXmin + (i + 1) * dx, 1e-9);
  const double total = cumulative.back();
  if (!(total > 0) || !std::isfinite(total)) {
    Error("GetQuantiles", "Integral of function is zero");
    return 0;
  }
  for (double& c : cumulative) c /= total;
  for (Int_t i = 0; i < n; ++i) {
    const double p = std::min(1.0, std::max(0.0, prob[i]));
    // The last bin whose cumulative lies at or below p, then linear within it.
    const size_t k = size_t(std::upper_bound(cumulative.begin(), cumulative.end() - 1, p) - cumulative.begin()) - 1;
    const double width = cumulative[k + 1] - cumulative[k];
    const double frac = width > 0 ? (p - cumulative[k]) / width : 0;
    xq[i] = fXmin + (double(k) + std::min(1.0, frac)) * dx;
  }
  return n;
}

void TF1::SetFitResult(const TFitResult& result, const Int_t* indpar) {
  if (result.IsEmpty()) {
    Warning("SetFitResult", "Empty Fit result - nothing is set in TF1");
    return;
  }
  if (!indpar && UInt_t(GetNpar()) != result.NPar()) {
    Error("SetFitResult",
          "Invalid Fit result passed - number of parameter is %d , different than TF1::GetNpar() = %d",
          int(result.NPar()), GetNpar());
    return;
  }
  if (indpar)
    for (Int_t i = 0; i < GetNpar(); ++i)
      if (indpar[i] >= Int_t(result.NPar())) {
        Error("SetFitResult", "parameter %d takes the result's parameter %d, of %d: nothing is set", i, indpar[i],
              int(result.NPar()));
        return;
      }
  SetChisquare(result.Chi2() > 0 ? result.Chi2() : result.MinFcnValue());
  SetNDF(Int_t(result.Ndf()));
  SetNumberFitPoints(Int_t(result.Ndf() + result.NFreeParameters()));
  for (Int_t i = 0; i < GetNpar(); ++i) {
    const Int_t k = indpar ? indpar[i] : i;
    if (k < 0) continue;
    SetParameter(i, result.Parameter(UInt_t(k)));
    SetParError(i, result.ParError(UInt_t(k)));
  }
}
