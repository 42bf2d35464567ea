// ROOT::Math::WrappedMultiTF1: a TF1 (or TF2) as a parametric function of several variables.
// It refers to the TF1, as ROOT's does: its parameters are the TF1's.
#ifndef ROOTLITE_MATH_WRAPPEDMULTITF1_H
#define ROOTLITE_MATH_WRAPPEDMULTITF1_H

#include "Math/IParamFunction.h"
#include "TF1.h"

namespace ROOT {
namespace Math {

class WrappedMultiTF1 : public IParametricFunctionMultiDim {
 public:
  // dim 0 takes the TF1's own dimension.
  explicit WrappedMultiTF1(TF1& f, unsigned int dim = 0)
      : fFunc(&f), fDim(dim ? dim : unsigned(f.GetNdim() > 0 ? f.GetNdim() : 1)) {}
  WrappedMultiTF1* Clone() const override { return new WrappedMultiTF1(*this); }
  unsigned int NDim() const override { return fDim; }
  const double* Parameters() const override { return fFunc->GetParameters(); }
  void SetParameters(const double* p) override { fFunc->SetParameters(p); }
  unsigned int NPar() const override { return unsigned(fFunc->GetNpar()); }
  std::string ParameterName(unsigned int i) const override { return fFunc->GetParName(int(i)); }
  const TF1* GetFunction() const { return fFunc; }

 private:
  double DoEvalPar(const double* x, const double* p) const override { return fFunc->EvalPar(x, p); }
  TF1* fFunc;
  unsigned int fDim;
};

}  // namespace Math
}  // namespace ROOT

#endif
