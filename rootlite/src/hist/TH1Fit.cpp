// TH1::Fit: the bins of a histogram (one or two dimensions) as the points of a fit, as
// ROOT takes them: bin centres within the fit range, bin errors, empty bins left out of a
// chi-square (kept in a likelihood), the histogram itself never changed.
#include <cmath>
#include <memory>

#include "TF1.h"
#include "TF2.h"
#include "TH1.h"
#include "TList.h"
#include "TVirtualPad.h"
#include "hist/FitSupport.h"

namespace {

using rootlite::fit::Data;
using rootlite::fitting::FitOption;

struct BinRange {
  Int_t first, last;
  double low, high;
};

// The bins of an axis inside [low, high] (the displayed range when low >= high).
BinRange AxisBins(const TAxis& axis, double low, double high) {
  BinRange r{axis.GetFirst(), axis.GetLast(), axis.GetBinLowEdge(axis.GetFirst()), axis.GetBinUpEdge(axis.GetLast())};
  if (low < high) {
    r.first = std::max(r.first, axis.FindFixBin(low));
    r.last = std::min(r.last, axis.FindFixBin(high));
    r.low = low;
    r.high = high;
  }
  return r;
}

// Takes the bins; false, with a message, when a content or error is not finite.
bool TakeBins(const TH1& h, const BinRange& bx, const BinRange& by, const FitOption& opt, Data* d, int* badBin) {
  const bool twoD = h.GetDimension() == 2;
  d->ndim = twoD ? 2 : 1;
  const bool likelihood = opt.likelihood || opt.weightedLikelihood;
  for (Int_t iy = twoD ? by.first : 0; iy <= (twoD ? by.last : 0); ++iy)
    for (Int_t ix = bx.first; ix <= bx.last; ++ix) {
      const double cx = h.GetXaxis()->GetBinCenter(ix);
      if (cx < bx.low || cx > bx.high) continue;
      const double cy = twoD ? h.GetYaxis()->GetBinCenter(iy) : 0;
      if (twoD && (cy < by.low || cy > by.high)) continue;
      const Int_t bin = twoD ? h.GetBin(ix, iy) : ix;
      const double y = h.GetBinContent(bin);
      double e = h.GetBinError(bin);
      if (!std::isfinite(y) || !std::isfinite(e)) {
        *badBin = bin;
        return false;
      }
      if (opt.errors1 && !likelihood) e = y != 0 ? 1 : 0;
      if (!likelihood && e <= 0) continue;  // empty bins carry no weight
      d->x.push_back(cx);
      if (twoD) d->x.push_back(cy);
      d->y.push_back(y);
      d->ey.push_back(e);
      d->binLow.push_back(h.GetXaxis()->GetBinLowEdge(ix));
      d->binHigh.push_back(h.GetXaxis()->GetBinUpEdge(ix));
    }
  return true;
}

}  // namespace

TFitResultPtr TH1::Fit(TF1* f1, Option_t* option, Option_t* goption, Double_t xmin, Double_t xmax) {
  const char* where = "TH1::Fit";
  FlushBuffer();
  if (!f1) {
    ::Error(where, "function may not be null pointer");
    return TFitResultPtr(-1);
  }
  if (GetDimension() > 2) {
    ::Error(where, "fits of %d-dimensional histograms are not supported", GetDimension());
    return TFitResultPtr(-1);
  }
  if (f1->GetNdim() < GetDimension()) {
    ::Error(where, "function %s dimension, %d, is smaller than fit object dimension, %d", f1->GetName(),
          f1->GetNdim(), GetDimension());
    return TFitResultPtr(-1);
  }
  // The points carry as many coordinates as the histogram has axes: no more can be read.
  if (f1->GetNdim() > GetDimension()) {
    ::Error(where, "function %s dimension, %d, is greater than fit object dimension, %d", f1->GetName(),
            f1->GetNdim(), GetDimension());
    return TFitResultPtr(-1);
  }
  const FitOption opt = rootlite::fitting::ParseFitOption(option);
  if (opt.range) f1->GetRange(xmin, xmax);
  const BinRange bx = AxisBins(fXaxis, xmin, xmax);
  // In two dimensions the y range is the axis's displayed one, or with "R" the function's.
  double ymin = 0, ymax = 0;
  if (opt.range)
    if (auto* f2 = dynamic_cast<TF2*>(f1)) ymin = f2->GetYmin(), ymax = f2->GetYmax();
  const BinRange by = AxisBins(fYaxis, ymin, ymax);
  Data data;
  int bad = -1;
  if (!TakeBins(*this, bx, by, opt, &data, &bad)) {
    ::Error(where, "bin %d has a content or error that is not finite: nothing is fitted", bad);
    return TFitResultPtr(-1);
  }
  const int kind = opt.bound ? 0 : rootlite::fitting::PredefinedKind(*f1);
  if (kind && GetDimension() == 1 && !data.y.empty())
    rootlite::fitting::InitPredefined(*f1, kind, data.x, data.y, fXaxis.GetBinWidth(bx.first));
  bool stored = false;
  TFitResultPtr result = rootlite::fitting::RunFit(where, f1, data, opt, fFunctions, bx.low, bx.high, &stored);
  // As ROOT: a histogram whose fit was stored to be drawn (no "0", no "N") is drawn with
  // goption on the current pad (a canvas made when there is none), unless the pad shows it
  // already, where the pad then shows the new function; one a pad owns is left alone.
  if (stored && !opt.noDraw && !TestBit(kCanDelete)) {
    if (!gPad || !gPad->GetListOfPrimitives()->FindObject(static_cast<const TObject*>(this))) Draw(goption);
    if (gPad) gPad->Modified();
  }
  return result;
}

TFitResultPtr TH1::Fit(const char* formula, Option_t* option, Option_t* goption, Double_t xmin, Double_t xmax) {
  return rootlite::fitting::FitByName(formula, fXaxis.GetXmin(), fXaxis.GetXmax(),
                                      [&](TF1* f1) { return Fit(f1, option, goption, xmin, xmax); });
}

TF1* TH1::GetFunction(const char* name) const { return rootlite::fitting::FunctionNamed(fFunctions, name); }

TObject* TH1::FindObject(const char* name) const { return fFunctions && name ? fFunctions->FindObject(name) : nullptr; }

TObject* TH1::FindObject(const TObject* obj) const { return fFunctions && obj ? fFunctions->FindObject(obj) : nullptr; }
