// ROOT::Fit::ParameterSettings: one parameter of a fit: name, starting value, first step,
// fixed or free, limits.
#ifndef ROOTLITE_FIT_PARAMETERSETTINGS_H
#define ROOTLITE_FIT_PARAMETERSETTINGS_H

#include <string>

namespace ROOT {
namespace Fit {

class ParameterSettings {
 public:
  ParameterSettings() = default;
  ParameterSettings(const std::string& name, double value, double step) : fName(name), fValue(value), fStep(step) {}
  ParameterSettings(const std::string& name, double value, double step, double lower, double upper)
      : fName(name), fValue(value), fStep(step) {
    SetLimits(lower, upper);
  }
  // A fixed parameter.
  ParameterSettings(const std::string& name, double value) : fName(name), fValue(value), fFix(true) {}

  const std::string& Name() const { return fName; }
  double Value() const { return fValue; }
  double StepSize() const { return fStep; }
  bool IsFixed() const { return fFix; }
  bool IsBound() const { return fBound; }
  bool IsDoubleBound() const { return fBound; }
  bool HasLowerLimit() const { return fBound; }
  bool HasUpperLimit() const { return fBound; }
  double LowerLimit() const { return fLow; }
  double UpperLimit() const { return fUp; }

  void SetName(const std::string& name) { fName = name; }
  void SetValue(double value) { fValue = value; }
  void SetStepSize(double step) { fStep = step; }
  void Fix() { fFix = true; }
  void Release() { fFix = false; }
  // Limits [low, up]. As ROOT: low > up removes the limits, low == up at the value fixes the
  // parameter, and a value outside them is moved to their middle, saying so.
  void SetLimits(double low, double up);
  void RemoveLimits() {
    fBound = false;
    fLow = fUp = 0;
  }

 private:
  std::string fName;
  double fValue = 0, fStep = 0.1;
  bool fFix = false, fBound = false;
  double fLow = 0, fUp = 0;
};

}  // namespace Fit
}  // namespace ROOT

#endif
