// ROOT's automatic binning of one axis (THLimitsFinder), shared by TTree::Draw and by the
// histograms that choose their range from their buffered entries.
#ifndef ROOTLITE_HIST_LIMITSFINDER_H
#define ROOTLITE_HIST_LIMITSFINDER_H

#include "Rtypes.h"

namespace rootlite {

// THLimitsFinder::OptimizeLimits: from the range of the values and the asked number of
// bins, nice limits (and, for integer values, a bin count of whole-number bins). An empty
// range [x, x] is first widened to [x - 1, x + 1].
void OptimizeAxisLimits(Int_t nbins, Int_t* newbins, Double_t* xmin, Double_t* xmax,
                        Bool_t isInteger);

}  // namespace rootlite

#endif
