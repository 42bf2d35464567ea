// The run of a fit as ROOT does it: parameters from the function (values, steps from their
// errors, fixed and limited ones), the minimiser, Minuit's summary, the function updated
// and a copy of it stored with the fitted object.
#include "hist/FitSupport.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "TError.h"
#include "TF1.h"
#include "TF2.h"
#include "TList.h"
#include "hist/FunctionRegistry.h"
#include "math/Numerics.h"

namespace rootlite {
namespace fitting {

FitOption ParseFitOption(const char* option) {
  std::string o = option ? option : "";
  for (char& c : o) c = char(std::toupper(static_cast<unsigned char>(c)));
  FitOption f;
  auto take = [&o](const char* letters) {
    const size_t at = o.find(letters);
    if (at == std::string::npos) return false;
    o.erase(at, std::string(letters).size());
    return true;
  };
  f.noXErrors = take("EX0");
  f.weightedLikelihood = take("WL");
  f.quiet = take("Q");
  f.verbose = take("V");
  f.range = take("R");
  f.likelihood = take("L");
  f.errors1 = take("W");
  f.integral = take("I");
  f.better = take("E");
  f.more = take("M");
  f.noStore = take("N");
  f.noDraw = take("0");
  f.add = take("+");
  f.result = take("S");
  f.bound = take("B");
  return f;
}

int PredefinedKind(const TF1& f) {
  std::string t = f.GetTitle();
  t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
          t.end());
  if (t == "gaus") return 100;
  if (t == "expo") return 200;
  if (t == "landau") return 400;
  if (t.size() > 3 && t.size() <= 5 && t.compare(0, 3, "pol") == 0 &&
      t.find_first_not_of("0123456789", 3) == std::string::npos)
    return 300 + std::stoi(t.substr(3));
  return 0;
}

namespace {

void InitGaus(TF1& f, const std::vector<double>& x, const std::vector<double>& y, double binWidth) {
  const double sqrtpi = 2.506628;
  double sumx = 0, sumx2 = 0, allcha = 0, valmax = 0;
  double width = binWidth;
  if (!(width > 0) && x.size() > 1) width = std::fabs(x.back() - x.front()) / double(x.size());
  for (size_t i = 0; i < x.size(); ++i) {
    const double v = std::fabs(y[i]);
    valmax = std::max(valmax, v);
    sumx += v * x[i];
    sumx2 += v * x[i] * x[i];
    allcha += v;
  }
  if (allcha <= 0) return;
  const double mean = sumx / allcha;
  double rms = sumx2 / allcha - mean * mean;
  rms = rms > 0 ? std::sqrt(rms) : width * double(x.size()) / 4;
  if (!(rms > 0)) rms = 1;
  f.SetParameter(0, 0.5 * (valmax + width * allcha / (sqrtpi * rms)));
  f.SetParameter(1, mean);
  f.SetParameter(2, rms);
  f.SetParLimits(2, 0, 10 * rms);
}

// A straight line through (x, log y) of the positive values, as ROOT starts an exponential.
void InitExpo(TF1& f, const std::vector<double>& x, const std::vector<double>& y) {
  std::vector<double> lx, ly;
  for (size_t i = 0; i < x.size(); ++i)
    if (y[i] > 0) lx.push_back(x[i]), ly.push_back(std::log(y[i]));
  const std::vector<double> c = numerics::PolynomialFit(lx, ly, 1);
  if (c.size() != 2) return;
  f.SetParameter(0, c[0]);
  f.SetParameter(1, c[1]);
}

void InitPolynom(TF1& f, int degree, const std::vector<double>& x, const std::vector<double>& y) {
  const std::vector<double> c = numerics::PolynomialFit(x, y, degree);
  for (size_t k = 0; k < c.size() && int(k) < f.GetNpar(); ++k) f.SetParameter(Int_t(k), c[k]);
}

}  // namespace

void InitPredefined(TF1& f, int kind, const std::vector<double>& x, const std::vector<double>& y, double binWidth) {
  if (kind == 100 || kind == 400) InitGaus(f, x, y, binWidth);
  if (kind == 200) InitExpo(f, x, y);
  if (kind >= 300 && kind < 400) InitPolynom(f, kind - 300, x, y);
}

TF1* FindFitFunction(const char* name, double xmin, double xmax, bool* owned) {
  *owned = false;
  if (!name) return nullptr;
  auto* probe = new TF1();
  probe->SetTitle(name);
  const bool predefined = PredefinedKind(*probe) != 0;
  delete probe;
  // A linear formula ("1 ++ exp(-x)") is fitted as a function of its own, named by its text,
  // as ROOT's Fit(const char*) makes one.
  if (predefined || std::string(name).find("++") != std::string::npos) {
    *owned = true;
    auto* f = new TF1(name, name, xmin, xmax);
    UnregisterFunction(f);  // a working copy, as ROOT's standard functions are not the user's
    return f;
  }
  return FindRegisteredFunction(name);
}

TFitResultPtr FitByName(const char* formula, double xmin, double xmax, const std::function<TFitResultPtr(TF1*)>& fit) {
  bool owned = false;
  TF1* f1 = FindFitFunction(formula, xmin, xmax, &owned);
  if (!f1) {
    Printf("Unknown function: %s", formula ? formula : "");
    return TFitResultPtr(-1);
  }
  TFitResultPtr r = fit(f1);
  if (owned) delete f1;
  return r;
}

TF1* FunctionNamed(const TList* functions, const char* name) {
  if (!functions || !name) return nullptr;
  return dynamic_cast<TF1*>(functions->FindObject(name));
}

namespace {

// The parameters as the minimiser takes them; false, with a message, for limits that are
// not limits.
bool TakeParameters(const char* where, const TF1& f1, std::vector<fit::Parameter>* params) {
  for (Int_t i = 0; i < f1.GetNpar(); ++i) {
    fit::Parameter p;
    p.name = f1.GetParName(i);
    p.value = f1.GetParameter(i);
    double low, high;
    f1.GetParLimits(i, low, high);
    if (low * high != 0 && low == high) {
      p.fixed = true;
    } else if (low > high) {
      Error(where, "parameter %d (%s) has limits with low %g > high %g", i, p.name.c_str(), low, high);
      return false;
    } else if (low < high) {
      p.low = low;
      p.high = high;
      if (!std::isfinite(low) || !std::isfinite(high)) {
        Error(where, "parameter %d (%s) has limits that are not finite", i, p.name.c_str());
        return false;
      }
    }
    if (!std::isfinite(p.value)) {
      Error(where, "parameter %d (%s) has no finite starting value", i, p.name.c_str());
      return false;
    }
    const double err = f1.GetParError(i);
    // A value at or within rounding of zero (a mean of 1e-16) would give a step that never
    // moves it: such a value takes the step of a zero, as Minuit's gradient steps never fall
    // below rounding.
    p.step = err > 0 ? err : (std::fabs(p.value) > 1e-8 ? 0.3 * std::fabs(p.value) : 0.1);
    params->push_back(p);
  }
  return true;
}

// Whether the minimum is one: converged, with its curvature as measured or forced
// positive-definite (Minuit2's status 1), whose values ROOT keeps.
bool Converged(const fit::Result& r) { return r.status == 0 || r.status == 1; }

// Minuit's summary as ROOT prints it after MIGRAD.
void PrintSummary(const fit::Result& r, const std::vector<fit::Parameter>& params) {
  const bool converged = Converged(r);
  std::printf(" FCN=%g FROM MIGRAD    STATUS=%-10s %6d CALLS %11d TOTAL\n", r.fval,
              converged ? "CONVERGED" : "FAILED", r.ncalls, r.ncalls + 1);
  std::printf("                     EDM=%g    STRATEGY= 1      %s\n", r.edm,
              r.status == 0 ? "ERROR MATRIX ACCURATE " : "ERR MATRIX NOT POS-DEF");
  std::printf("  EXT PARAMETER                                   STEP         FIRST   \n");
  std::printf("  NO.   NAME      VALUE            ERROR          SIZE      DERIVATIVE \n");
  for (size_t i = 0; i < params.size(); ++i) {
    if (params[i].fixed) {
      std::printf("%4d  %-10s%14.5e     fixed    \n", int(i + 1), params[i].name.c_str(), r.values[i]);
      continue;
    }
    const double step = i < r.steps.size() ? r.steps[i] : 0, grad = i < r.gradient.size() ? r.gradient[i] : 0;
    std::printf("%4d  %-10s%14.5e%14.5e%14.5e%14.5e\n", int(i + 1), params[i].name.c_str(), r.values[i], r.errors[i],
                step, grad);
    if (i < r.atLimit.size() && r.atLimit[i])
      std::printf("                                 WARNING -   - ABOVE PARAMETER IS AT LIMIT.\n");
  }
  std::fflush(stdout);
}

struct LastFit {
  std::shared_ptr<TFitResult> result;
  std::string function;
};

// Kept for the whole run and never destroyed, so no function outlives the globals at exit.
LastFit& TheLastFit() {
  static LastFit* last = new LastFit;
  return *last;
}

FitRecord& TheLastRun() {
  static FitRecord* last = new FitRecord;
  return *last;
}

// A copy of f, of its own kind (TF1 or TF2), independent of the caller's.
std::shared_ptr<TF1> CopyFunction(const TF1& f) {
  std::shared_ptr<TF1> copy(dynamic_cast<const TF2*>(&f) ? new TF2() : new TF1());
  f.Copy(*copy);
  return copy;
}

// The result of a fit of f1; *copy, when given, receives the copy of f1 it evaluates.
std::shared_ptr<TFitResult> MakeResult(const fit::Result& r, const std::vector<fit::Parameter>& params,
                                       const fit::Options& options, const TF1& f1,
                                       std::shared_ptr<const TF1>* copy = nullptr) {
  auto out = std::make_shared<TFitResult>();
  // The band of the fit needs the function itself: a copy, independent of the caller's.
  std::shared_ptr<TF1> model = CopyFunction(f1);
  if (copy) *copy = model;
  out->SetModelFunction([model](const double* x, const double* p) { return model->EvalPar(x, p); },
                        UInt_t(std::max(1, f1.GetNdim())));
  std::vector<std::string> names;
  std::vector<bool> fixed, bound;
  for (const auto& p : params) {
    names.push_back(p.name);
    fixed.push_back(p.fixed);
    bound.push_back(p.Limited());
  }
  const std::string minimizer =
      options.method == fit::Method::kChi2 ? "GSLMultiFit / LevenbergMarquardt" : "GSLSimplex2 / Newton";
  out->SetResult(r.status, Converged(r), r.fval, r.chi2, r.ndf, r.edm, UInt_t(r.ncalls), minimizer);
  out->SetCovMatrixStatus(r.covStatus);
  out->SetParameters(names, r.values, r.errors, r.covariance, fixed, bound);
  out->SetMinosErrors(r.lowerErrors, r.upperErrors);
  return out;
}

void Store(const TF1& f1, const FitOption& opt, TList* functions, double xmin, double xmax) {
  if (!functions) return;
  if (!opt.add) {
    // Earlier fits go; other objects (the statistics box) stay.
    std::vector<TObject*> old;
    for (TObject* obj : *functions)
      if (dynamic_cast<TF1*>(obj)) old.push_back(obj);
    for (TObject* obj : old) {
      functions->Remove(obj);
      delete obj;
    }
  }
  TF1* copy = dynamic_cast<const TF2*>(&f1) ? new TF2() : new TF1();
  f1.Copy(*copy);
  copy->SetRange(xmin, xmax);
  // TF1's kNotDraw: stored, not drawn.
  copy->SetBit(BIT(9), opt.noDraw);
  functions->Add(copy);
}

}  // namespace

namespace {

// The points a user function does not reject (TF1::RejectPoint) at its starting parameters,
// as ROOT's fit data leave them out; a formula never rejects, so its data are kept whole.
fit::Data WithoutRejected(const TF1& f, const fit::Data& data) {
  if (f.GetFormula()) return data;
  fit::Data kept;
  kept.ndim = data.ndim;
  const size_t nd = size_t(data.ndim);
  const size_t nb = data.Size() ? data.binLow.size() / data.Size() : 0;  // bin edges a point
  for (size_t i = 0; i < data.Size(); ++i) {
    TF1::RejectPoint(kFALSE);
    f.EvalPar(&data.x[i * nd]);
    if (TF1::RejectedPoint()) continue;
    kept.x.insert(kept.x.end(), data.x.begin() + long(i * nd), data.x.begin() + long((i + 1) * nd));
    kept.y.push_back(data.y[i]);
    kept.ey.push_back(data.ey[i]);
    if (!data.eyHigh.empty()) kept.eyHigh.push_back(data.eyHigh[i]);
    if (!data.ex.empty())
      kept.ex.insert(kept.ex.end(), data.ex.begin() + long(i * nd), data.ex.begin() + long((i + 1) * nd));
    if (!data.binLow.empty()) {
      kept.binLow.insert(kept.binLow.end(), data.binLow.begin() + long(i * nb),
                         data.binLow.begin() + long((i + 1) * nb));
      kept.binHigh.insert(kept.binHigh.end(), data.binHigh.begin() + long(i * nb),
                          data.binHigh.begin() + long((i + 1) * nb));
    }
  }
  TF1::RejectPoint(kFALSE);
  return kept;
}

}  // namespace

TFitResultPtr RunFit(const char* where, TF1* f1, const fit::Data& allData, const FitOption& opt, TList* functions,
                     double xmin, double xmax, bool* stored) {
  if (stored) *stored = false;
  const fit::Data data = WithoutRejected(*f1, allData);
  if (data.Size() == 0) {
    Warning("Fit", "Fit data is empty ");
    return TFitResultPtr(-1);
  }
  if (f1->GetNpar() == 0) {
    Error(where, "function %s has no parameters to fit", f1->GetName());
    return TFitResultPtr(-1);
  }
  if (!f1->IsValid()) {
    Error(where, "function %s cannot be evaluated", f1->GetName());
    return TFitResultPtr(-1);
  }
  std::vector<fit::Parameter> params;
  if (!TakeParameters(where, *f1, &params)) return TFitResultPtr(-1);
  fit::Options options;
  options.method = opt.weightedLikelihood ? fit::Method::kWeightedLikelihood
                   : opt.likelihood       ? fit::Method::kLikelihood
                                          : fit::Method::kChi2;
  options.integral = opt.integral;
  options.minos = opt.better;
  options.improve = opt.more;
  const TF1* model = f1;
  const fit::Result r = fit::FitData(
      data, [model](const double* x, const double* p) { return model->EvalPar(x, p); },
      [model](const double* x, size_t n, const double* p, double* out) { FunctionBatch::Eval(*model, x, n, p, out); },
      params, options);
  if (r.status == 1)
    Warning("Minuit2", "MnHesse Matrix forced pos-def by adding to diagonal : padd = %g", r.forcedPositive);
  if (!opt.quiet && opt.more)
    Info(where, "search for a lower minimum (option M): %s",
         r.improvements ? "a lower minimum was found" : "none found");
  if (!opt.quiet) PrintSummary(r, params);
  if (!Converged(r)) {
    Warning("Fit", "Abnormal termination of minimization.");
    if (opt.verbose && !r.message.empty()) Info(where, "%s", r.message.c_str());
    std::shared_ptr<const TF1> copy;
    std::shared_ptr<TFitResult> failed = MakeResult(r, params, options, *f1, &copy);
    TheLastRun() = {failed, copy};
    if (opt.result) return TFitResultPtr(failed);
    return TFitResultPtr(r.status);
  }
  f1->SetParameters(r.values.data());
  f1->SetParErrors(r.errors.data());
  f1->SetChisquare(r.chi2);
  f1->SetNDF(r.ndf);
  f1->SetNumberFitPoints(r.npoints);
  if (!opt.noStore && functions) {
    Store(*f1, opt, functions, xmin, xmax);
    if (stored) *stored = true;
  }
  std::shared_ptr<const TF1> copy;
  std::shared_ptr<TFitResult> result = MakeResult(r, params, options, *f1, &copy);
  TheLastFit() = {result, f1->GetName()};
  TheLastRun() = {result, copy};
  if (opt.result) return TFitResultPtr(result);
  return TFitResultPtr(r.status);
}

std::shared_ptr<TFitResult> LastFitResult(std::string* function) {
  if (function) *function = TheLastFit().function;
  return TheLastFit().result;
}

FitRecord LastFitRun() { return TheLastRun(); }

}  // namespace fitting
}  // namespace rootlite
