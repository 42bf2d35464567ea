// ROOT::Fit::FitResult: the result of a ROOT::Fit::Fitter. ROOT derives TFitResult from it;
// rootlite keeps its result in TFitResult and derives this from it, so both offer the same
// accessors (Parameter, ParError, Chi2, Ndf, Prob, MinFcnValue, IsValid, Print(std::ostream&),
// GetCovarianceMatrix ...).
#ifndef ROOTLITE_FIT_FITRESULT_H
#define ROOTLITE_FIT_FITRESULT_H

#include "TFitResult.h"

namespace ROOT {
namespace Fit {

class FitResult : public TFitResult {
 public:
  FitResult() = default;
  const char* ClassName() const override { return "ROOT::Fit::FitResult"; }
};

}  // namespace Fit
}  // namespace ROOT

#endif
