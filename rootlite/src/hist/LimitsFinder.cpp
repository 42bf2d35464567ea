// ROOT's THLimitsFinder rules for the automatic range of a histogram (drawn from a tree, or
// filled before it had a range): widen the values' range by a tenth on each side (not
// across zero), round it outwards to a step of 1, 2 or 5 times a power of ten, and, for
// integer values, make the bins whole numbers.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "hist/LimitsFinder.h"

namespace rootlite {

namespace {

// THLimitsFinder::Optimize for decimal numbers: [low, high] holding [a1, a2] with about
// `nold` steps of a round width.
void OptimizeRange(double a1, double a2, int nold, double* low, double* high, int* nbins,
                   double* width) {
  double al = std::min(a1, a2), ah = std::max(a1, a2);
  if (al == ah) ah = al + 1;
  *nbins = nold;
  *low = al;
  *high = ah;
  *width = 0;
  int ntemp = std::max(nold, 2);
  for (;;) {
    const double awidth = (ah - al) / ntemp;
    if (awidth >= FLT_MAX || awidth <= 0) return;
    int jlog = static_cast<int>(std::log10(awidth));
    if (jlog < -200 || jlog > 200) {
      *low = 0;
      *high = 1;
      *width = 0.01;
      *nbins = 100;
      return;
    }
    if (awidth <= 1) jlog--;
    const double sigfig = awidth * std::pow(10.0, -jlog) - 1e-10;
    double siground;
    if (sigfig <= 1) siground = 1;
    else if (sigfig <= 2) siground = 2;
    else if (sigfig <= 5) siground = 5;
    else {
      siground = 1;
      jlog++;
    }
    *width = siground * std::pow(10.0, jlog);
    double alb = al / *width;
    if (std::fabs(alb) > 1e9) {
      *low = al;
      *high = ah;
      if (*nbins > 10 * nold && *nbins > 10000) *nbins = nold;
      return;
    }
    int lwid = static_cast<int>(alb);
    if (alb < 0) lwid--;
    *low = *width * lwid;
    alb = ah / *width + 1.00001;
    int kwid = static_cast<int>(alb);
    if (alb < 0) kwid--;
    *high = *width * kwid;
    *nbins = kwid - lwid;
    if (nold <= 5) {
      if (nold <= 1 && *nbins != 1) {
        *width *= 2;
        *nbins = 1;
      }
      break;
    }
    if (2 * *nbins == nold) {
      ntemp++;
      continue;
    }
    break;
  }
  const double oldLow = *low, oldHigh = *high;
  const int oldBins = *nbins;
  const double atest = *width * 0.0001;
  if (al - *low >= atest) {
    *low += *width;
    (*nbins)--;
  }
  if (*high - ah >= atest) {
    *high -= *width;
    (*nbins)--;
  }
  if (*low >= *high) {
    *low = oldLow;
    *high = oldHigh;
    *nbins = oldBins;
  }
}

}  // namespace

void OptimizeAxisLimits(Int_t nbins, Int_t* newbins, Double_t* xmin, Double_t* xmax,
                        Bool_t isInteger) {
  if (*xmin >= *xmax) {
    *xmin -= 1;
    *xmax += 1;
  }
  const double dx = isInteger ? 5 * (*xmax - *xmin) / nbins : 0.1 * (*xmax - *xmin);
  double umin = *xmin - dx, umax = *xmax + dx;
  if (umin < 0 && *xmin >= 0) umin = 0;
  if (umax > 0 && *xmax <= 0) umax = 0;
  double low = 0, high = 0, width = 0;
  int n = 0;
  OptimizeRange(umin, umax, nbins, &low, &high, &n, &width);
  if (width <= 0 || width > 1e39) {
    *xmin = -1;
    *xmax = 1;
  } else {
    *xmin = low;
    *xmax = high;
  }
  if (isInteger) {
    const double dxmin = std::trunc(*xmin), dxmax = std::trunc(*xmax);
    if (*xmin < 0 && *xmin != dxmin) *xmin = dxmin - 1;
    else *xmin = dxmin;
    if (*xmax > 0 && *xmax != dxmax) *xmax = dxmax + 1;
    else if (*xmax == 0 && *xmax == dxmax) *xmax = 1;
    else *xmax = dxmax;
    if (*xmin >= *xmax) *xmax = *xmin + 1;
    Long64_t bw = static_cast<Long64_t>((*xmax - *xmin) / nbins);
    if (bw == 0) bw = 1;
    nbins = static_cast<Int_t>((*xmax - *xmin) / double(bw));
    if (*xmin + nbins * double(bw) < umax) {
      nbins++;
      *xmax = *xmin + nbins * double(bw);
    }
    if (*xmin > umin) {
      nbins++;
      *xmin = *xmax - nbins * double(bw);
    }
  }
  *newbins = nbins;
}

}  // namespace rootlite
