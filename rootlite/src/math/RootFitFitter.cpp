// ROOT::Fit's data, chi-square, configuration and Fitter over rootlite's minimisers: a
// chi-square fit runs GSL's non-linear least squares (as TH1::Fit does), any other objective
// GSL's quasi-Newton minimiser; both give Minuit-like errors from the curvature.
#include <cmath>
#include <iostream>

#include "Fit/BinData.h"
#include "Fit/Chi2FCN.h"
#include "Fit/Fitter.h"
#include "TError.h"
#include "math/Fitter.h"

namespace ROOT {
namespace Fit {

void BinData::Initialize(unsigned int n, unsigned int dim) {
  fDim = dim ? dim : 1;
  fCoords.clear();
  fValues.clear();
  fErrors.clear();
  Reserve(n);
}

void BinData::Add(const double* x, double y, double ey, unsigned int dim) {
  if (dim != fDim) {
    ::Error("BinData::Add", "a point of %u coordinates in data of %u: not added", dim, fDim);
    return;
  }
  if (!x) {
    ::Error("BinData::Add", "no coordinates given: not added");
    return;
  }
  for (unsigned int k = 0; k < dim; ++k)
    if (!std::isfinite(x[k])) {
      ::Error("BinData::Add", "a coordinate that is not finite: not added");
      return;
    }
  if (!std::isfinite(y) || !std::isfinite(ey) || ey < 0) {
    ::Error("BinData::Add", "value %g with error %g: not added", y, ey);
    return;
  }
  fCoords.insert(fCoords.end(), x, x + dim);
  fValues.push_back(y);
  fErrors.push_back(ey);
}

Chi2FCN::Chi2FCN(const BinData& data, const ROOT::Math::IParamMultiFunction& func)
    : fData(data), fFunc(static_cast<ROOT::Math::IParamMultiFunction*>(func.Clone())) {
  if (func.NDim() != data.NDim())
    ::Error("Chi2FCN", "function of %u coordinates for data of %u", func.NDim(), data.NDim());
}

Chi2FCN::Chi2FCN(const Chi2FCN& other)
    : ROOT::Math::IBaseFunctionMultiDim(other),
      fData(other.fData),
      fFunc(static_cast<ROOT::Math::IParamMultiFunction*>(other.fFunc->Clone())) {}

Chi2FCN& Chi2FCN::operator=(const Chi2FCN& other) {
  if (this != &other) {
    fData = other.fData;
    fFunc.reset(static_cast<ROOT::Math::IParamMultiFunction*>(other.fFunc->Clone()));
  }
  return *this;
}

unsigned int Chi2FCN::NDim() const { return fFunc->NPar(); }

unsigned int Chi2FCN::NPoints() const {
  unsigned int n = 0;
  for (unsigned int i = 0; i < fData.Size(); ++i)
    if (fData.Error(i) > 0) ++n;
  return n;
}

double Chi2FCN::DoEval(const double* p) const {
  // A model whose coordinates differ from the data's cannot be evaluated on them.
  if (fFunc->NDim() != fData.NDim()) return std::nan("");
  double sum = 0;
  for (unsigned int i = 0; i < fData.Size(); ++i) {
    const double w = fData.InvError(i);
    if (w == 0) continue;
    const double r = (fData.Value(i) - (*fFunc)(fData.Coords(i), p)) * w;
    sum += r * r;
  }
  return sum;
}

void ParameterSettings::SetLimits(double low, double up) {
  if (!(low <= up)) {
    RemoveLimits();
    return;
  }
  if (low == up && low == fValue) {
    Fix();
    return;
  }
  if (low == up) {
    ::Error("ParameterSettings", "lower and upper limits %g are equal and differ from the value %g: not set", low,
            fValue);
    return;
  }
  if (fValue < low || fValue > up) {
    ::Info("ParameterSettings",
           "lower/upper bounds outside current parameter value. The value will be set to (low+up)/2 ");
    fValue = 0.5 * (low + up);
  }
  fLow = low;
  fUp = up;
  fBound = true;
}

ParameterSettings& FitConfig::ParSettings(unsigned int i) {
  if (i < fSettings.size()) return fSettings[i];
  ::Error("FitConfig::ParSettings", "parameter %u does not exist: there are %u", i, NPar());
  fSpare = ParameterSettings();
  return fSpare;
}

const ParameterSettings& FitConfig::ParSettings(unsigned int i) const {
  if (i < fSettings.size()) return fSettings[i];
  ::Error("FitConfig::ParSettings", "parameter %u does not exist: there are %u", i, NPar());
  return fSpare;
}

namespace {

double FirstStep(double value) { return value != 0 ? 0.3 * std::fabs(value) : 0.1; }

}  // namespace

void FitConfig::SetParamsSettings(unsigned int npar, const double* params, const double* vstep) {
  fSettings.clear();
  for (unsigned int i = 0; i < npar; ++i) {
    const double v = params ? params[i] : 0;
    const double step = vstep && vstep[i] > 0 ? vstep[i] : FirstStep(v);
    fSettings.emplace_back("Par_" + std::to_string(i), v, step);
  }
}

void FitConfig::CreateParamsSettings(const ROOT::Math::IParamMultiFunction& func) {
  fSettings.clear();
  const double* p = func.Parameters();
  for (unsigned int i = 0; i < func.NPar(); ++i) {
    const double v = p ? p[i] : 0;
    fSettings.emplace_back(func.ParameterName(i), v, FirstStep(v));
  }
}

void FitConfig::SetMinimizer(const char* type, const char* algo) {
  fOptions.SetMinimizerType(type);
  if (algo) fOptions.SetMinimizerAlgorithm(algo);
  ::Info("FitConfig::SetMinimizer", "%s%s%s asked for: rootlite minimises with its own (GSL) minimisers",
         type ? type : "", algo ? " / " : "", algo ? algo : "");
}

namespace {

// The minimiser's parameters from the settings; false, with a message, for one it cannot take.
bool TakeSettings(const char* where, const std::vector<ParameterSettings>& settings,
                  std::vector<rootlite::fit::Parameter>* out) {
  for (size_t i = 0; i < settings.size(); ++i) {
    const ParameterSettings& s = settings[i];
    rootlite::fit::Parameter p;
    p.name = s.Name();
    p.value = s.Value();
    p.step = s.StepSize() > 0 ? s.StepSize() : FirstStep(s.Value());
    p.fixed = s.IsFixed();
    if (s.IsBound()) {
      p.low = s.LowerLimit();
      p.high = s.UpperLimit();
    }
    if (!std::isfinite(p.value) || !std::isfinite(p.low) || !std::isfinite(p.high)) {
      ::Error(where, "parameter %zu (%s) has a value or limits that are not finite", i, p.name.c_str());
      return false;
    }
    out->push_back(p);
  }
  return true;
}

void Fill(FitResult* result, const rootlite::fit::Result& r, const std::vector<rootlite::fit::Parameter>& params,
          double chi2, int ndf, const char* minimizer) {
  std::vector<std::string> names;
  std::vector<bool> fixed, bound;
  for (const auto& p : params) {
    names.push_back(p.name);
    fixed.push_back(p.fixed);
    bound.push_back(p.Limited());
  }
  *result = FitResult();
  result->SetResult(r.status, r.status == 0 || r.status == 1, r.fval, chi2, ndf, r.edm, UInt_t(r.ncalls), minimizer);
  result->SetCovMatrixStatus(r.covStatus);
  result->SetParameters(names, r.values, r.errors, r.covariance, fixed, bound);
}

// As TH1::Fit reports a minimum that is not one.
void ReportStatus(const char* where, const rootlite::fit::Outcome& r, int printLevel) {
  if (r.status == 1)
    ::Warning("Minuit2", "MnHesse Matrix forced pos-def by adding to diagonal : padd = %g", r.forcedPositive);
  if (r.status != 0 && r.status != 1) {
    ::Warning(where, "Abnormal termination of minimization.");
    if (printLevel > 0 && !r.message.empty()) ::Info(where, "%s", r.message.c_str());
  }
}

}  // namespace

Fitter::Fitter(const Fitter& other) : fConfig(other.fConfig), fResult(other.fResult) {
  if (other.fFunc) fFunc.reset(static_cast<ROOT::Math::IParamMultiFunction*>(other.fFunc->Clone()));
}

Fitter& Fitter::operator=(const Fitter& other) {
  if (this != &other) {
    fConfig = other.fConfig;
    fResult = other.fResult;
    fFunc.reset(other.fFunc ? static_cast<ROOT::Math::IParamMultiFunction*>(other.fFunc->Clone()) : nullptr);
  }
  return *this;
}

void Fitter::SetFunction(const ROOT::Math::IParamMultiFunction& func) {
  fFunc.reset(static_cast<ROOT::Math::IParamMultiFunction*>(func.Clone()));
  if (fConfig.NPar() != func.NPar()) fConfig.CreateParamsSettings(func);
}

bool Fitter::Fit(const BinData& data, const ROOT::Math::IParamMultiFunction& func) {
  SetFunction(func);
  return Fit(data);
}

bool Fitter::Fit(const BinData& data) {
  const char* where = "Fitter::Fit";
  fResult = FitResult();
  if (!fFunc) {
    ::Error(where, "no model function given: nothing is fitted");
    return false;
  }
  if (fFunc->NDim() != data.NDim()) {
    ::Error(where, "function of %u coordinates for data of %u: nothing is fitted", fFunc->NDim(), data.NDim());
    return false;
  }
  if (fFunc->NPar() == 0) {
    ::Error(where, "the model function has no parameters to fit");
    return false;
  }
  if (fConfig.NPar() != fFunc->NPar()) {
    ::Error(where, "wrong fit parameter settings: %u for a function of %u parameters", fConfig.NPar(), fFunc->NPar());
    return false;
  }
  rootlite::fit::Data points;
  points.ndim = int(data.NDim());
  for (unsigned int i = 0; i < data.Size(); ++i) {
    if (data.Error(i) <= 0) continue;
    points.x.insert(points.x.end(), data.Coords(i), data.Coords(i) + data.NDim());
    points.y.push_back(data.Value(i));
    points.ey.push_back(data.Error(i));
  }
  if (points.Size() == 0) {
    ::Error(where, "the fit data are empty: nothing is fitted");
    return false;
  }
  std::vector<rootlite::fit::Parameter> params;
  if (!TakeSettings(where, fConfig.ParamsSettings(), &params)) return false;
  rootlite::fit::QuietGslErrors();
  const ROOT::Math::IParamMultiFunction* model = fFunc.get();
  const rootlite::fit::Result r = rootlite::fit::FitData(
      points, [model](const double* x, const double* p) { return (*model)(x, p); }, {}, params, {});
  ReportStatus(where, r, fConfig.MinimizerOptions().PrintLevel());
  Fill(&fResult, r, params, r.chi2, r.ndf, "GSLMultiFit / LevenbergMarquardt");
  std::shared_ptr<ROOT::Math::IParamMultiFunction> copy(
      static_cast<ROOT::Math::IParamMultiFunction*>(fFunc->Clone()));
  fResult.SetModelFunction([copy](const double* x, const double* p) { return (*copy)(x, p); }, copy->NDim());
  if (fConfig.MinimizerOptions().PrintLevel() > 0) fResult.Print(std::cout);
  return fResult.IsValid();
}

bool Fitter::FitFCN(const ROOT::Math::IMultiGenFunction& fcn, const double* params, unsigned int dataSize,
                    bool chi2fit) {
  const char* where = "Fitter::FitFCN";
  fResult = FitResult();
  const unsigned int npar = fcn.NDim();
  if (npar == 0) {
    ::Error("Fitter::SetFCN", "FCN function has zero parameters ");
    return false;
  }
  if (params || fConfig.NPar() == 0) fConfig.SetParamsSettings(npar, params);
  if (fConfig.NPar() != npar) {
    ::Error("Fitter::SetFCN", "wrong fit parameter settings: %u for a function of %u parameters", fConfig.NPar(),
            npar);
    return false;
  }
  std::vector<rootlite::fit::Parameter> params_;
  if (!TakeSettings(where, fConfig.ParamsSettings(), &params_)) return false;
  const double up = fConfig.MinimizerOptions().ErrorDef();
  if (!(up > 0) || !std::isfinite(up)) {
    ::Error(where, "error definition %g is not positive", up);
    return false;
  }
  rootlite::fit::QuietGslErrors();
  const rootlite::fit::Outcome o = rootlite::fit::MinimizeObjective([&fcn](const double* p) { return fcn(p); }, params_, up);
  ReportStatus(where, o, fConfig.MinimizerOptions().PrintLevel());
  rootlite::fit::Result r;
  static_cast<rootlite::fit::Outcome&>(r) = o;
  const int ndf = dataSize > 0 ? int(dataSize) - o.nfree : 0;
  Fill(&fResult, r, params_, chi2fit ? o.fval : -1, ndf, "GSLSimplex2 / Newton");
  if (fConfig.MinimizerOptions().PrintLevel() > 0) fResult.Print(std::cout);
  return fResult.IsValid();
}

}  // namespace Fit
}  // namespace ROOT
