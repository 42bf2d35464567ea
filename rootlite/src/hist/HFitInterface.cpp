// ROOT::Fit::FillData: histograms and graphs as binned fit data, taking the points TH1::Fit
// and TGraph::Fit take for a chi-square, within the data's range.
#include "HFitInterface.h"

#include <cmath>

#include "TError.h"
#include "TGraph.h"
#include "TGraphAsymmErrors.h"
#include "TGraphErrors.h"
#include "TH1.h"

namespace ROOT {
namespace Fit {

namespace {

// The bins of an axis whose range (when coordinate icoord has one) covers their centres.
void AxisBins(const TAxis& axis, const DataRange& range, unsigned int icoord, Int_t* first, Int_t* last) {
  *first = axis.GetFirst();
  *last = axis.GetLast();
  if (range.Size(icoord) == 0) return;
  double low = range(icoord, 0).first, high = range(icoord, 0).second;
  for (unsigned int k = 1; k < range.Size(icoord); ++k) {
    low = std::min(low, range(icoord, k).first);
    high = std::max(high, range(icoord, k).second);
  }
  *first = std::max(*first, axis.FindFixBin(low));
  *last = std::min(*last, axis.FindFixBin(high));
}

}  // namespace

void FillData(BinData& data, const TH1* hist, TF1*) {
  if (!hist) {
    ::Error("ROOT::Fit::FillData", "histogram may not be null pointer");
    return;
  }
  const int dim = hist->GetDimension();
  if (dim > 2) {
    ::Error("ROOT::Fit::FillData", "histograms of %d dimensions are not supported", dim);
    return;
  }
  const DataRange& range = data.Range();
  const DataOptions& opt = data.Opt();
  Int_t x0, x1, y0 = 0, y1 = 0;
  AxisBins(*hist->GetXaxis(), range, 0, &x0, &x1);
  if (dim == 2) AxisBins(*hist->GetYaxis(), range, 1, &y0, &y1);
  // Checked whole first, so a bad histogram adds nothing.
  for (Int_t iy = y0; iy <= y1; ++iy)
    for (Int_t ix = x0; ix <= x1; ++ix) {
      const Int_t bin = dim == 2 ? hist->GetBin(ix, iy) : ix;
      if (!std::isfinite(hist->GetBinContent(bin)) || !std::isfinite(hist->GetBinError(bin))) {
        ::Error("ROOT::Fit::FillData", "bin %d has a content or error that is not finite: nothing is filled", bin);
        return;
      }
    }
  if (data.Size() == 0) data.Initialize(0, unsigned(dim));
  if (data.NDim() != unsigned(dim)) {
    ::Error("ROOT::Fit::FillData", "data of %u coordinates cannot take a histogram of %d", data.NDim(), dim);
    return;
  }
  for (Int_t iy = y0; iy <= y1; ++iy)
    for (Int_t ix = x0; ix <= x1; ++ix) {
      double x[2] = {hist->GetXaxis()->GetBinCenter(ix), dim == 2 ? hist->GetYaxis()->GetBinCenter(iy) : 0};
      if (!range.IsInside(x[0], 0) || (dim == 2 && !range.IsInside(x[1], 1))) continue;
      const Int_t bin = dim == 2 ? hist->GetBin(ix, iy) : ix;
      const double y = hist->GetBinContent(bin);
      double e = hist->GetBinError(bin);
      // As ROOT adjusts errors: a bin of error 0 is left out, unless empty bins are used or,
      // with fErrors1, it has content; fErrors1 makes every error 1.
      if (e <= 0) {
        if (!opt.fUseEmpty && !(opt.fErrors1 && y != 0)) continue;
        e = 1;
      }
      if (opt.fErrors1) e = 1;
      data.Add(x, y, e);
    }
}

void FillData(BinData& data, const TGraph* graph, TF1*) {
  if (!graph) {
    ::Error("ROOT::Fit::FillData", "graph may not be null pointer");
    return;
  }
  if (data.Size() == 0) data.Initialize(0, 1);
  if (data.NDim() != 1) {
    ::Error("ROOT::Fit::FillData", "data of %u coordinates cannot take a graph", data.NDim());
    return;
  }
  const auto* ge = dynamic_cast<const TGraphErrors*>(graph);
  const auto* ga = dynamic_cast<const TGraphAsymmErrors*>(graph);
  // The y error of point i: the mean of the two sides of an asymmetric one.
  auto errorOf = [&](Int_t i) {
    if (ge) return ge->GetEY()[i];
    if (ga) return 0.5 * (ga->GetEYlow()[i] + ga->GetEYhigh()[i]);
    return 0.0;
  };
  bool unit = data.Opt().fErrors1 || (!ge && !ga);
  if (!unit) {
    unit = true;
    for (Int_t i = 0; i < graph->GetN(); ++i)
      if (errorOf(i) > 0) unit = false;
  }
  const DataRange& range = data.Range();
  for (Int_t i = 0; i < graph->GetN(); ++i) {
    const double x = graph->GetX()[i], y = graph->GetY()[i];
    if (!range.IsInside(x, 0)) continue;
    const double e = unit ? 1 : errorOf(i);
    if (e <= 0) continue;
    data.Add(x, y, e);
  }
}

}  // namespace Fit
}  // namespace ROOT
