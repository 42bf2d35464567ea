// ROOT::Fit::FitConfig: the parameters of a fit and the options of its minimiser.
#ifndef ROOTLITE_FIT_FITCONFIG_H
#define ROOTLITE_FIT_FITCONFIG_H

#include <vector>

#include "Fit/ParameterSettings.h"
#include "Math/IParamFunction.h"
#include "Math/MinimizerOptions.h"

namespace ROOT {
namespace Fit {

class FitConfig {
 public:
  // The settings of parameter i; for an index out of range a message, and a spare setting
  // no fit reads.
  ParameterSettings& ParSettings(unsigned int i);
  const ParameterSettings& ParSettings(unsigned int i) const;
  const std::vector<ParameterSettings>& ParamsSettings() const { return fSettings; }
  std::vector<ParameterSettings>& ParamsSettings() { return fSettings; }
  unsigned int NPar() const { return unsigned(fSettings.size()); }

  // npar parameters named Par_0, Par_1, ..., starting at params (0 without), with first steps
  // vstep (without: 0.3 |value|, 0.1 for a value 0); earlier settings are replaced.
  void SetParamsSettings(unsigned int npar, const double* params, const double* vstep = nullptr);
  void SetParamsSettings(const std::vector<ParameterSettings>& settings) { fSettings = settings; }
  // The settings from a function's own parameters and names.
  void CreateParamsSettings(const ROOT::Math::IParamMultiFunction& func);

  ROOT::Math::MinimizerOptions& MinimizerOptions() { return fOptions; }
  const ROOT::Math::MinimizerOptions& MinimizerOptions() const { return fOptions; }
  // Recorded as asked; rootlite minimises with its own (GSL) minimisers, and says so.
  void SetMinimizer(const char* type, const char* algo = nullptr);
  const std::string& MinimizerType() const { return fOptions.MinimizerType(); }
  const std::string& MinimizerAlgoType() const { return fOptions.MinimizerAlgorithm(); }
  void SetParabErrors(bool on = true) { fParabErrors = on; }
  void SetMinosErrors(bool on = true) { fMinosErrors = on; }
  bool ParabErrors() const { return fParabErrors; }
  bool MinosErrors() const { return fMinosErrors; }

 private:
  std::vector<ParameterSettings> fSettings;
  ROOT::Math::MinimizerOptions fOptions;
  ParameterSettings fSpare;
  bool fParabErrors = true, fMinosErrors = false;
};

}  // namespace Fit
}  // namespace ROOT

#endif
