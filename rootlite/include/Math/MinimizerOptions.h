// ROOT::Math::MinimizerOptions: the settings of a minimisation. rootlite's minimisers (GSL)
// use the print level and the error definition (the objective's rise that defines one
// standard error); the type and algorithm are recorded as asked, and the rest is held.
#ifndef ROOTLITE_MATH_MINIMIZEROPTIONS_H
#define ROOTLITE_MATH_MINIMIZEROPTIONS_H

#include <string>

namespace ROOT {
namespace Math {

class MinimizerOptions {
 public:
  int PrintLevel() const { return fLevel; }
  void SetPrintLevel(int level) { fLevel = level; }
  double ErrorDef() const { return fErrorDef; }
  void SetErrorDef(double up) { fErrorDef = up; }
  double Tolerance() const { return fTolerance; }
  void SetTolerance(double tol) { fTolerance = tol; }
  double Precision() const { return fPrecision; }
  void SetPrecision(double prec) { fPrecision = prec; }
  int Strategy() const { return fStrategy; }
  void SetStrategy(int strategy) { fStrategy = strategy; }
  unsigned int MaxFunctionCalls() const { return fMaxCalls; }
  void SetMaxFunctionCalls(unsigned int n) { fMaxCalls = n; }
  unsigned int MaxIterations() const { return fMaxIter; }
  void SetMaxIterations(unsigned int n) { fMaxIter = n; }
  const std::string& MinimizerType() const { return fType; }
  void SetMinimizerType(const char* type) { fType = type ? type : ""; }
  const std::string& MinimizerAlgorithm() const { return fAlgo; }
  void SetMinimizerAlgorithm(const char* algo) { fAlgo = algo ? algo : ""; }

 private:
  int fLevel = 0;
  double fErrorDef = 1;
  double fTolerance = 0.01;
  double fPrecision = -1;
  int fStrategy = 1;
  unsigned int fMaxCalls = 0, fMaxIter = 0;
  std::string fType = "Minuit2", fAlgo = "Migrad";
};

}  // namespace Math
}  // namespace ROOT

#endif
