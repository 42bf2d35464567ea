// ROOT::Fit::Chi2Function: the chi-square of a model over binned data as a function of the
// model's parameters, sum ((y - f(x, p)) / ey)^2 over the points of non-zero error. It keeps
// its own copy of the data and a clone of the model.
#ifndef ROOTLITE_FIT_CHI2FCN_H
#define ROOTLITE_FIT_CHI2FCN_H

#include <memory>

#include "Fit/BinData.h"
#include "Math/IParamFunction.h"

namespace ROOT {
namespace Fit {

class Chi2FCN : public ROOT::Math::IBaseFunctionMultiDim {
 public:
  Chi2FCN(const BinData& data, const ROOT::Math::IParamMultiFunction& func);
  Chi2FCN(const Chi2FCN& other);
  Chi2FCN& operator=(const Chi2FCN& other);
  Chi2FCN* Clone() const override { return new Chi2FCN(*this); }
  // The number of parameters of the model.
  unsigned int NDim() const override;
  // The points that enter the sum.
  unsigned int NPoints() const;
  const BinData& Data() const { return fData; }
  const ROOT::Math::IParamMultiFunction& ModelFunction() const { return *fFunc; }

 private:
  double DoEval(const double* p) const override;
  BinData fData;
  std::unique_ptr<ROOT::Math::IParamMultiFunction> fFunc;
};

typedef Chi2FCN Chi2Function;

}  // namespace Fit
}  // namespace ROOT

#endif
