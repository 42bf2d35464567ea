// ROOT::Math's parametric function of several variables: f(x, p), with parameters it holds.
#ifndef ROOTLITE_MATH_IPARAMFUNCTION_H
#define ROOTLITE_MATH_IPARAMFUNCTION_H

#include <string>

#include "Math/IFunction.h"

namespace ROOT {
namespace Math {

class IParametricFunctionMultiDim : public IBaseFunctionMultiDim {
 public:
  virtual const double* Parameters() const = 0;
  virtual void SetParameters(const double* p) = 0;
  virtual unsigned int NPar() const = 0;
  virtual std::string ParameterName(unsigned int i) const { return "Par_" + std::to_string(i); }
  using IBaseFunctionMultiDim::operator();
  double operator()(const double* x, const double* p) const { return DoEvalPar(x, p); }

 private:
  double DoEval(const double* x) const override { return DoEvalPar(x, Parameters()); }
  virtual double DoEvalPar(const double* x, const double* p) const = 0;
};

typedef IParametricFunctionMultiDim IParamMultiFunction;

}  // namespace Math
}  // namespace ROOT

#endif
