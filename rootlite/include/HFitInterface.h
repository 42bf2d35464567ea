// ROOT::Fit::FillData: the bins of a histogram, or the points of a graph, as the points of a
// fit, within the data's range (coordinate by coordinate), by the data's options.
#ifndef ROOTLITE_HFITINTERFACE_H
#define ROOTLITE_HFITINTERFACE_H

#include "Fit/BinData.h"

class TF1;
class TH1;
class TGraph;

namespace ROOT {
namespace Fit {

// Bins whose centre lies in the range, with content and error; bins of error 0 are left out
// unless fUseEmpty, or fErrors1 with content, keeps them with error 1; fErrors1 makes every
// error 1. The
// function is accepted for ROOT's signature and not used. A histogram with a content or error
// that is not finite fills nothing, with a message.
void FillData(BinData& data, const TH1* hist, TF1* func = nullptr);
// Points with x in the range; y errors as errors (all 1 for a graph without errors or whose
// errors are all zero), points of error 0 left out otherwise.
void FillData(BinData& data, const TGraph* graph, TF1* func = nullptr);

}  // namespace Fit
}  // namespace ROOT

#endif
