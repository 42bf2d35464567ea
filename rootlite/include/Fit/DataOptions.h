// ROOT::Fit::DataOptions: how FillData takes the points of a histogram or a graph. rootlite's
// FillData honours fErrors1 (every error 1) and fUseEmpty (bins of error 0 of a histogram
// kept, with error 1); the other flags are held for ROOT's code and not used.
#ifndef ROOTLITE_FIT_DATAOPTIONS_H
#define ROOTLITE_FIT_DATAOPTIONS_H

namespace ROOT {
namespace Fit {

struct DataOptions {
  bool fIntegral = false;
  bool fBinVolume = false;
  bool fNormBinVolume = false;
  bool fUseEmpty = false;
  bool fUseRange = false;
  bool fErrors1 = false;
  bool fExpErrors = false;
  bool fCoordErrors = true;
  bool fAsymErrors = true;
};

}  // namespace Fit
}  // namespace ROOT

#endif
