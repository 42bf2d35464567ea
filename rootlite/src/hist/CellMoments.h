// The sums behind a histogram's statistics, taken from its cells rather than its entries (as
// ROOT does once the sums are invalid or an axis has a range): TH2, TH3 and the profiles.
#ifndef ROOTLITE_HIST_CELLMOMENTS_H
#define ROOTLITE_HIST_CELLMOMENTS_H

#include "TAxis.h"
#include "TH1.h"

namespace rootlite {

// Over bins first[i]..last[i] of each axis (z outermost, x innermost), each cell's weight w
// and sum of squares w2 from weights(bin, w, w2), which returns false to pass a cell over.
// stats[0..3] gain sum w, sum w2, sum w x, sum w x^2; from two dimensions stats[4..6] gain
// sum w y, w y^2, w x y; from three stats[7..10] sum w z, w z^2, w x z, w y z.
template <class Weights>
void AddCellMoments(const TH1& h, const Int_t (&first)[3], const Int_t (&last)[3], Weights weights,
                    Double_t* stats) {
  const Int_t dim = h.GetDimension();
  const TAxis &xaxis = *h.GetXaxis(), &yaxis = *h.GetYaxis(), &zaxis = *h.GetZaxis();
  for (Int_t bz = first[2]; bz <= last[2]; ++bz) {
    const Double_t z = zaxis.GetBinCenter(bz);
    for (Int_t by = first[1]; by <= last[1]; ++by) {
      const Double_t y = yaxis.GetBinCenter(by);
      for (Int_t bx = first[0]; bx <= last[0]; ++bx) {
        const Int_t bin = h.GetBin(bx, by, bz);
        Double_t w = 0, w2 = 0;
        if (!weights(bin, w, w2)) continue;
        const Double_t x = xaxis.GetBinCenter(bx);
        stats[0] += w;
        stats[1] += w2;
        stats[2] += w * x;
        stats[3] += w * x * x;
        if (dim < 2) continue;
        stats[4] += w * y;
        stats[5] += w * y * y;
        stats[6] += w * x * y;
        if (dim < 3) continue;
        stats[7] += w * z;
        stats[8] += w * z * z;
        stats[9] += w * x * z;
        stats[10] += w * y * z;
      }
    }
  }
}

}  // namespace rootlite

#endif
