// ROOT::Math's interfaces of functions: of one variable (IGenFunction) and of several
// (IMultiGenFunction). A class implements DoEval (and NDim, Clone); callers use operator().
#ifndef ROOTLITE_MATH_IFUNCTION_H
#define ROOTLITE_MATH_IFUNCTION_H

namespace ROOT {
namespace Math {

class IBaseFunctionMultiDim {
 public:
  virtual ~IBaseFunctionMultiDim() = default;
  virtual IBaseFunctionMultiDim* Clone() const = 0;
  virtual unsigned int NDim() const = 0;
  double operator()(const double* x) const { return DoEval(x); }

 private:
  virtual double DoEval(const double* x) const = 0;
};

class IBaseFunctionOneDim {
 public:
  virtual ~IBaseFunctionOneDim() = default;
  virtual IBaseFunctionOneDim* Clone() const = 0;
  double operator()(double x) const { return DoEval(x); }
  double operator()(const double* x) const { return DoEval(*x); }

 private:
  virtual double DoEval(double x) const = 0;
};

typedef IBaseFunctionOneDim IGenFunction;
typedef IBaseFunctionMultiDim IMultiGenFunction;

}  // namespace Math
}  // namespace ROOT

#endif
