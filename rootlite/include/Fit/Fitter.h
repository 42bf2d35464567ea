// ROOT::Fit::Fitter: fits of a parametric model to binned data by chi-square, and the
// minimisation of any objective of the parameters (FitFCN), such as a chi-square of several
// data sets with shared parameters. Parameters come from Config(); the result from Result().
#ifndef ROOTLITE_FIT_FITTER_H
#define ROOTLITE_FIT_FITTER_H

#include <memory>

#include "Fit/BinData.h"
#include "Fit/FitConfig.h"
#include "Fit/FitResult.h"
#include "Math/Functor.h"
#include "Math/IParamFunction.h"

namespace ROOT {
namespace Fit {

class Fitter {
 public:
  Fitter() = default;
  Fitter(const Fitter& other);
  Fitter& operator=(const Fitter& other);

  FitConfig& Config() { return fConfig; }
  const FitConfig& Config() const { return fConfig; }
  const FitResult& Result() const { return fResult; }

  // The model of later Fit(data) calls; its parameters make the settings when Config() holds
  // none of its number.
  void SetFunction(const ROOT::Math::IParamMultiFunction& func);
  // The chi-square fit of func to data (points of error 0 left out). True when it converged.
  bool Fit(const BinData& data, const ROOT::Math::IParamMultiFunction& func);
  bool Fit(const BinData& data);
  bool LeastSquareFit(const BinData& data) { return Fit(data); }

  // Minimises fcn, a function of its NDim() parameters. params, when given, replace the
  // settings (named Par_i); else Config() must hold as many as fcn has. dataSize, for a
  // chi-square (chi2fit), gives the degrees of freedom, dataSize less the free parameters.
  bool FitFCN(const ROOT::Math::IMultiGenFunction& fcn, const double* params = nullptr, unsigned int dataSize = 0,
              bool chi2fit = false);
  // The same for any callable double(const double*) of npar parameters.
  template <class Function>
  bool FitFCN(unsigned int npar, Function& fcn, const double* params = nullptr, unsigned int dataSize = 0,
              bool chi2fit = false) {
    Function* f = &fcn;
    ROOT::Math::Functor functor([f](const double* p) { return (*f)(p); }, npar);
    return FitFCN(functor, params, dataSize, chi2fit);
  }

 private:
  FitConfig fConfig;
  FitResult fResult;
  std::unique_ptr<ROOT::Math::IParamMultiFunction> fFunc;
};

}  // namespace Fit
}  // namespace ROOT

#endif
