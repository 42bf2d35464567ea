// TH1: reading values off the bins (integral with error, interpolation, quantiles, a bin of
// given content) and ROOT's 353QH smoothing.
#include <algorithm>
#include <vector>

#include "TH1.h"
#include "TMath.h"
#include "TVirtualPad.h"

// Returns the sum over the chosen x range and puts the square root of the summed squared bin
// errors into err. With the "width" option both are scaled by the bin's width, area or volume.
Double_t TH1::IntegralAndError(Int_t binx1, Int_t binx2, Double_t& err, Option_t* option) const {
  FlushBuffer();
  const Int_t nx = GetNbinsX() + 2;
  if (binx1 < 0) binx1 = 0;
  // A binx2 past the overflow bin, or below binx1, means "up to and including overflow". With 10
  // bins nx is 12, so (3, 2) sums bins 3 to 11, and (-1, -1) sums 0 to 11.
  if (binx2 >= nx || binx2 < binx1) binx2 = nx - 1;
  TString opt = option;
  opt.ToLower();
  const Bool_t width = opt.Contains("width");
  // The other axes count whole, as TH1::Integral counts them.
  const Int_t ny = fDimension > 1 ? fYaxis.GetNbins() + 1 : 0;
  const Int_t nz = fDimension > 2 ? fZaxis.GetNbins() + 1 : 0;
  Double_t sum = 0, err2 = 0;
  for (Int_t binz = 0; binz <= nz; ++binz)
    for (Int_t biny = 0; biny <= ny; ++biny)
      for (Int_t binx = binx1; binx <= binx2; ++binx) {
        const Int_t bin = GetBin(binx, biny, binz);
        // The y and z loops run from underflow to overflow, but those two end bins are skipped
        // here, so just bins 1 to nbins of these axes contribute. On x, under- and overflow do
        // count when the range includes them.
        if (fDimension > 1 && (biny < 1 || biny > ny - 1)) continue;
        if (fDimension > 2 && (binz < 1 || binz > nz - 1)) continue;
        Double_t d = 1;
        if (width) {
          d = fXaxis.GetBinWidth(binx);
          if (fDimension > 1) d *= fYaxis.GetBinWidth(biny);
          if (fDimension > 2) d *= fZaxis.GetBinWidth(binz);
        }
        sum += RetrieveBinContent(bin) * d;
        // The error enters squared, so the width factor does too: content 4 with squared error 4
        // in a bin of width 0.5 adds 2 to sum and 1 to err2.
        err2 += GetBinErrorSqUnchecked(bin) * d * d;
      }
  err = TMath::Sqrt(err2);
  return sum;
}

// Interpolates linearly between the centres of the two neighbouring bins that enclose x.
Double_t TH1::Interpolate(Double_t x) const {
  FlushBuffer();
  if (fDimension != 1) {
    Error("Interpolate", "Cannot perform interpolation for the 2D histogram with only one variable");
    return 0;
  }
  // A NaN would fail both edge comparisons below and reach the bin arithmetic, so it is handed
  // back at once.
  if (TMath::IsNaN(x)) return x;
  const Int_t nbins = fXaxis.GetNbins();
  const Int_t xbin = fXaxis.FindFixBin(x);
  // Beyond the first and last centres the content of the edge bin holds.
  if (x <= GetBinCenter(1)) return RetrieveBinContent(1);
  // Past this test x lies strictly between the first and last centres, which keeps lo and lo + 1
  // within 1 to nbins. A histogram of one bin has returned by now.
  if (x >= GetBinCenter(nbins)) return RetrieveBinContent(nbins);
  // Picks the bin whose centre is the left support. With unit bins from 0, x = 2.3 is in bin 3
  // (centre 2.5), so lo is 2 (centre 1.5); contents 10 and 20 then give 10 + 0.8 * 10 = 18.
  const Int_t lo = x <= GetBinCenter(xbin) ? xbin - 1 : xbin;
  const Double_t x0 = GetBinCenter(lo), x1 = GetBinCenter(lo + 1);
  const Double_t y0 = RetrieveBinContent(lo), y1 = RetrieveBinContent(lo + 1);
  return y0 + (x - x0) * ((y1 - y0) / (x1 - x0));
}

// Inverts the normalised cumulative distribution of bins 1 to nbins; under- and overflow are left
// out. The caller's q needs room for nprobSum values, or nprobSum + 1 when probSum is null. The
// number of values written is returned, 0 on failure.
Int_t TH1::GetQuantiles(Int_t nprobSum, Double_t* q, const Double_t* probSum) {
  FlushBuffer();
  if (fDimension > 1) {
    Error("GetQuantiles", "Only available for 1-d histograms");
    return 0;
  }
  if (nprobSum <= 0 || !q) return 0;
  const Int_t nbins = fXaxis.GetNbins();
  // The normalised cumulative contents at the bins' upper edges, 0 at the first low edge.
  std::vector<Double_t> integral(nbins + 1, 0.);
  for (Int_t bin = 1; bin <= nbins; ++bin) {
    const Double_t y = RetrieveBinContent(bin);
    if (y < 0) {
      Error("GetQuantiles", "Bin content is negative - return a NaN value");
      // A negative content would make the cumulative sums fall, and the binary search below needs
      // them sorted. As many slots are set to NaN as a successful call would fill.
      for (Int_t i = 0; i < (probSum ? nprobSum : nprobSum + 1); ++i) q[i] = TMath::QuietNaN();
      return 0;
    }
    integral[bin] = integral[bin - 1] + y;
  }
  // Must come before the normalisation, which divides by this total. Here q is left as it was.
  if (integral[nbins] == 0) {
    Error("GetQuantiles", "Integral = zero");
    return 0;
  }
  // The divisor is the last element, so it keeps its value until the others are divided and then
  // becomes 1 itself.
  for (Double_t& v : integral) v /= integral[nbins];
  std::vector<Double_t> prob;
  if (probSum) {
    prob.assign(probSum, probSum + nprobSum);
  } else {
    // Without given fractions, equal steps with both ends are used: nprobSum = 4 yields 0, 0.25,
    // 0.5, 0.75 and 1, five values.
    for (Int_t i = 0; i <= nprobSum; ++i) prob.push_back(Double_t(i) / nprobSum);
  }
  for (size_t i = 0; i < prob.size(); ++i) {
    // The last cumulative value at or below the fraction, past a run of equal values.
    Int_t ibin = Int_t(std::upper_bound(integral.begin(), integral.begin() + nbins, prob[i]) - integral.begin()) - 1;
    // A fraction below 0 precedes the first cumulative value and would give index -1.
    if (ibin < 0) ibin = 0;
    while (ibin < nbins - 1 && integral[ibin + 1] == prob[i]) {
      if (integral[ibin + 2] == prob[i])
        ++ibin;
      else
        break;
    }
    // Cumulative index ibin belongs to the low edge of bin ibin + 1. For contents 1, 0, 1 the
    // median skips the empty bin and lands on the low edge of bin 3.
    q[i] = GetBinLowEdge(ibin + 1);
    const Double_t dint = integral[ibin + 1] - integral[ibin];
    // Linear within the bin: contents 1 and 3 give cumulative 0, 0.25, 1, so the median lies (0.5
    // - 0.25) / 0.75 = 1/3 of the way into bin 2.
    if (dint > 0) q[i] += GetBinWidth(ibin + 1) * (prob[i] - integral[ibin]) / dint;
  }
  return Int_t(prob.size());
}

// Finds the bin in firstx to lastx whose content is nearest to c and no further away than maxdiff.
// The bin goes to binx and the distance is returned; if none qualifies, binx is 0 and the result
// is 1.e240.
Double_t TH1::GetBinWithContent(Double_t c, Int_t& binx, Int_t firstx, Int_t lastx, Double_t maxdiff) const {
  if (fDimension > 1) {
    binx = 0;
    Error("GetBinWithContent", "function is only valid for 1-D histograms");
    return 0;
  }
  if (firstx <= 0) firstx = 1;
  if (lastx < firstx) lastx = fXaxis.GetNbins();
  Int_t best = 0;
  Double_t bestDiff = 1.e240;
  for (Int_t i = firstx; i <= lastx; ++i) {
    const Double_t diff = TMath::Abs(RetrieveBinContent(i) - c);
    // An exact match ends the search, so the lowest such bin wins, whatever maxdiff is.
    if (diff <= 0) {
      binx = i;
      return diff;
    }
    // The strict comparison keeps the lower bin when two are equally near.
    if (diff < bestDiff && diff <= maxdiff) {
      bestDiff = diff;
      best = i;
    }
  }
  binx = best;
  return bestDiff;
}

// ---------------------------------------------------------------------------------------------
// Smoothing

namespace {
// Sorts a copy, so the caller's window stays in order. n must not exceed 5, the size of the local
// array, and must be odd for a true middle value.
Double_t Median(Int_t n, const Double_t* v) {
  Double_t sorted[5];
  std::copy(v, v + n, sorted);
  std::sort(sorted, sorted + n);
  return sorted[n / 2];
}

// Running medians of 3, 5 and 3 over zz (ends by ROOT's rules); yy is scratch.
void RunningMedians353(std::vector<Double_t>& zz, std::vector<Double_t>& yy) {
  const Int_t nn = Int_t(zz.size());
  Double_t hh[6] = {0};
  for (Int_t kk = 0; kk < 3; ++kk) {
    // Medians are taken from this snapshot; reading zz itself would mix in points already replaced
    // in the same pass.
    yy = zz;
    const Int_t width = kk != 1 ? 3 : 5;
    // Half the window width, serving both as the first index with a full window and as the offset
    // from ii to the window's start.
    const Int_t first = kk != 1 ? 1 : 2;
    const Int_t last = kk != 1 ? nn - 1 : nn - 2;
    for (Int_t ii = first; ii < last; ++ii) {
      for (Int_t jj = 0; jj < width; ++jj) hh[jj] = yy[ii - first + jj];
      zz[ii] = Median(width, hh);
    }
    if (kk == 0) {
      // End points: median of the point, its neighbour and the extrapolation.
      hh[0] = zz[1];
      hh[1] = zz[0];
      // The line through points 1 and 2 carried on to index -1. For 9, 2, 3 it gives 0, and the
      // median of 2, 9 and 0 replaces the end point 9 by 2.
      hh[2] = 3 * zz[1] - 2 * zz[2];
      zz[0] = Median(3, hh);
      hh[0] = zz[nn - 2];
      hh[1] = zz[nn - 1];
      hh[2] = 3 * zz[nn - 2] - 2 * zz[nn - 3];
      zz[nn - 1] = Median(3, hh);
    }
    if (kk == 1) {
      // Second and second-last points: medians of 3.
      for (Int_t ii = 0; ii < 3; ++ii) hh[ii] = yy[ii];
      // The window of 5 does not fit here, so these points take a window of 3 from the values
      // before this pass.
      zz[1] = Median(3, hh);
      for (Int_t ii = 0; ii < 3; ++ii) hh[ii] = yy[nn - 3 + ii];
      zz[nn - 2] = Median(3, hh);
    }
  }
}

// Quadratic interpolation over flat segments of zz into yy (yy starts as a copy of zz).
void SmoothFlatSegments(const std::vector<Double_t>& zz, std::vector<Double_t>& yy) {
  const Int_t nn = Int_t(zz.size());
  for (Int_t ii = 2; ii < nn - 2; ++ii) {
    if (zz[ii - 1] != zz[ii] || zz[ii] != zz[ii + 1]) continue;
    const Double_t d0 = zz[ii - 2] - zz[ii], d1 = zz[ii + 2] - zz[ii];
    // Continues only if both outer points lie on the same side of the flat triple, that is on a
    // clipped peak or valley. A step in a rising or falling run stays flat.
    if (d0 * d1 <= 0) continue;
    // jk points to the side whose outer value is nearer the plateau. For 1, 4, 4, 4, 2 it is 1:
    // the middle becomes -0.5 + 5.333 + 0.333 = 5.167 and the point to its right 4.5.
    const Int_t jk = TMath::Abs(d1) > TMath::Abs(d0) ? -1 : 1;
    yy[ii] = -0.5 * zz[ii - 2 * jk] + zz[ii] / 0.75 + zz[ii + 2 * jk] / 6.;
    yy[ii + jk] = 0.5 * (zz[ii + 2 * jk] - zz[ii - 2 * jk]) + zz[ii];
  }
}
}  // namespace

// Smooths xx in place, ntimes over, each pass starting from the previous result. At least 3 points
// are needed because the end rules read three neighbours.
void TH1::SmoothArray(Int_t nn, Double_t* xx, Int_t ntimes) {
  if (nn < 3) {
    ::Error("TH1::SmoothArray", "Need at least 3 points for smoothing: n = %d", nn);
    return;
  }
  std::vector<Double_t> yy(nn), zz(nn), rr(nn);
  for (Int_t pass = 0; pass < ntimes; ++pass) {
    zz.assign(xx, xx + nn);
    // The smoother runs on the data, then once more on the residuals, which are added back.
    for (Int_t round = 0; round < 2; ++round) {
      RunningMedians353(zz, yy);
      // The medians used yy as scratch, so it is refilled before the flat segments are written
      // into it.
      yy = zz;
      SmoothFlatSegments(zz, yy);
      // Weighted mean of each point and its neighbours, read from yy so that smoothed values do
      // not feed into the next point; the ends have one neighbour and are copied.
      for (Int_t ii = 1; ii < nn - 1; ++ii) zz[ii] = 0.25 * yy[ii - 1] + 0.5 * yy[ii] + 0.25 * yy[ii + 1];
      zz[0] = yy[0];
      zz[nn - 1] = yy[nn - 1];
      if (round == 0) {
        // Keeps the first smooth and turns zz into the residuals, the input of the second round.
        // This needs xx unchanged until the end of the pass.
        rr = zz;
        for (Int_t ii = 0; ii < nn; ++ii) zz[ii] = xx[ii] - zz[ii];
      }
    }
    // Data without negative values stay non-negative.
    const Double_t xmin = TMath::MinElement(nn, xx);
    // The minimum was taken before xx is overwritten. For input without negatives, a smooth of 0.5
    // with residual -0.7 becomes 0, not -0.2.
    for (Int_t ii = 0; ii < nn; ++ii) xx[ii] = xmin < 0 ? rr[ii] + zz[ii] : TMath::Max(rr[ii] + zz[ii], 0.0);
  }
}

// Smooths the bin contents through a temporary array; under- and overflow stay out unless the axis
// range includes them.
void TH1::Smooth(Int_t ntimes, Option_t* option) {
  FlushBuffer();
  if (fDimension != 1) {
    Error("Smooth", "Smooth only supported for 1-d histograms");
    return;
  }
  TString opt = option;
  opt.ToLower();
  Int_t first = 1, last = fXaxis.GetNbins();
  // With "r" the smoothing is confined to the axis's current range, and that range must itself
  // span 3 bins.
  if (opt.Contains("r")) {
    first = fXaxis.GetFirst();
    last = fXaxis.GetLast();
  }
  const Int_t n = last - first + 1;
  if (n < 3) {
    Error("Smooth", "Smooth only supported for histograms with >= 3 bins. Nbins = %d", n);
    return;
  }
  std::vector<Double_t> xx(n);
  for (Int_t i = 0; i < n; ++i) xx[i] = RetrieveBinContent(i + first);
  // Saved and restored around the bin updates, so smoothing does not alter the number of entries.
  const Double_t entries = fEntries;
  SmoothArray(n, xx.data(), ntimes);
  for (Int_t i = 0; i < n; ++i) UpdateBinContent(i + first, xx[i]);
  fEntries = entries;
  if (gPad) gPad->Modified();
}
