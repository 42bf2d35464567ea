// ROOT::Math::Functor: any callable double(const double*) as a function of `dim` variables.
#ifndef ROOTLITE_MATH_FUNCTOR_H
#define ROOTLITE_MATH_FUNCTOR_H

#include <functional>
#include <limits>

#include "Math/IFunction.h"

namespace ROOT {
namespace Math {

class Functor : public IBaseFunctionMultiDim {
 public:
  Functor() = default;
  Functor(std::function<double(const double*)> f, unsigned int dim) : fFunc(std::move(f)), fDim(dim) {}
  Functor* Clone() const override { return new Functor(*this); }
  unsigned int NDim() const override { return fDim; }

 private:
  double DoEval(const double* x) const override {
    return fFunc ? fFunc(x) : std::numeric_limits<double>::quiet_NaN();
  }
  std::function<double(const double*)> fFunc;
  unsigned int fDim = 0;
};

}  // namespace Math
}  // namespace ROOT

#endif
