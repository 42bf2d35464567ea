// TGraph::Fit and TMultiGraph::Fit: the points of graphs as the points of a fit, as ROOT
// takes them: y errors as the weights (all 1 for a graph without errors, or whose errors
// are all zero), x errors through the effective variance, points with neither left out.
#include <algorithm>
#include <cmath>

#include "TF1.h"
#include "TGraph.h"
#include "TGraphAsymmErrors.h"
#include "TGraphErrors.h"
#include "TList.h"
#include "TMultiGraph.h"
#include "hist/FitSupport.h"

namespace {

using rootlite::fit::Data;
using rootlite::fitting::FitOption;

struct PointErrors {
  double exLow = 0, exHigh = 0, eyLow = 0, eyHigh = 0;
};

// The errors of point i, by the graph's kind; false for a graph without errors.
bool ErrorsOf(const TGraph& g, Int_t i, PointErrors* e) {
  if (auto* ge = dynamic_cast<const TGraphErrors*>(&g)) {
    e->exLow = e->exHigh = ge->GetEX()[i];
    e->eyLow = e->eyHigh = ge->GetEY()[i];
    return true;
  }
  if (auto* ga = dynamic_cast<const TGraphAsymmErrors*>(&g)) {
    e->exLow = ga->GetEXlow()[i];
    e->exHigh = ga->GetEXhigh()[i];
    e->eyLow = ga->GetEYlow()[i];
    e->eyHigh = ga->GetEYhigh()[i];
    return true;
  }
  return false;
}

bool AllErrorsZero(const TGraph& g) {
  PointErrors e;
  for (Int_t i = 0; i < g.GetN(); ++i)
    if (ErrorsOf(g, i, &e) && (e.eyLow > 0 || e.eyHigh > 0 || e.exLow > 0 || e.exHigh > 0)) return false;
  return true;
}

// Adds the points of g with x in [xmin, xmax] (all when xmin >= xmax); false, naming the
// point, when a coordinate or error is not finite.
bool TakePoints(const TGraph& g, double xmin, double xmax, const FitOption& opt, Data* d, Int_t* bad) {
  const bool unit = opt.errors1 || AllErrorsZero(g);
  const bool asym = dynamic_cast<const TGraphAsymmErrors*>(&g) != nullptr;
  const bool useX = !opt.noXErrors && !unit;
  for (Int_t i = 0; i < g.GetN(); ++i) {
    const double x = g.GetX()[i], y = g.GetY()[i];
    PointErrors e;
    ErrorsOf(g, i, &e);
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(e.exLow + e.exHigh + e.eyLow + e.eyHigh)) {
      *bad = i;
      return false;
    }
    if (xmin < xmax && (x < xmin || x > xmax)) continue;
    // An asymmetric x error enters as the mean square of its sides, as ROOT's GetErrorX.
    const double ex = useX ? (asym ? std::sqrt(0.5 * (e.exLow * e.exLow + e.exHigh * e.exHigh)) : e.exLow) : 0;
    if (!unit && e.eyLow <= 0 && e.eyHigh <= 0 && ex <= 0) continue;
    d->x.push_back(x);
    d->y.push_back(y);
    d->ey.push_back(unit ? 1 : e.eyLow);
    if (asym && !unit) d->eyHigh.push_back(e.eyHigh);
    d->ex.push_back(ex);
  }
  return true;
}

void DropUnusedErrors(Data* d) {
  bool anyX = false;
  for (double v : d->ex) anyX = anyX || v > 0;
  if (!anyX) d->ex.clear();
}

void InitFromData(TF1* f1, const FitOption& opt, const Data& d) {
  const int kind = opt.bound ? 0 : rootlite::fitting::PredefinedKind(*f1);
  if (kind && !d.y.empty()) rootlite::fitting::InitPredefined(*f1, kind, d.x, d.y, 0);
}

bool CheckFunction(const char* where, const TF1* f1) {
  if (!f1) {
    ::Error(where, "function may not be null pointer");
    return false;
  }
  // Graph points have one coordinate.
  if (f1->GetNdim() != 1) {
    ::Error(where, "function %s dimension, %d, is greater than fit object dimension, 1", f1->GetName(), f1->GetNdim());
    return false;
  }
  return true;
}

// Mixed kinds in a multigraph: asymmetric y errors are kept only when every graph has them.
bool MergeInto(Data* all, const Data& part, bool asymAll) {
  all->x.insert(all->x.end(), part.x.begin(), part.x.end());
  all->y.insert(all->y.end(), part.y.begin(), part.y.end());
  all->ey.insert(all->ey.end(), part.ey.begin(), part.ey.end());
  all->ex.insert(all->ex.end(), part.ex.begin(), part.ex.end());
  if (asymAll) all->eyHigh.insert(all->eyHigh.end(), part.eyHigh.begin(), part.eyHigh.end());
  return true;
}

}  // namespace

TFitResultPtr TGraph::Fit(TF1* f1, Option_t* option, Option_t*, Double_t xmin, Double_t xmax) {
  const char* where = "TGraph::Fit";
  if (!CheckFunction(where, f1)) return TFitResultPtr(-1);
  const FitOption opt = rootlite::fitting::ParseFitOption(option);
  if (opt.range) f1->GetRange(xmin, xmax);
  Data data;
  Int_t bad = -1;
  if (!TakePoints(*this, xmin, xmax, opt, &data, &bad)) {
    ::Error(where, "point %d has a coordinate or error that is not finite: nothing is fitted", bad);
    return TFitResultPtr(-1);
  }
  DropUnusedErrors(&data);
  InitFromData(f1, opt, data);
  double lo = xmin, hi = xmax;
  if (!(lo < hi)) {
    double ylo = 0, yhi = 0;
    ComputeRange(lo, ylo, hi, yhi);
  }
  return rootlite::fitting::RunFit(where, f1, data, opt, fFunctions, lo, hi);
}

TFitResultPtr TGraph::Fit(const char* formula, Option_t* option, Option_t* goption, Double_t xmin, Double_t xmax) {
  double x1 = 0, y1 = 0, x2 = 1, y2 = 0;
  ComputeRange(x1, y1, x2, y2);
  return rootlite::fitting::FitByName(formula, x1, x2, [&](TF1* f1) { return Fit(f1, option, goption, xmin, xmax); });
}

TF1* TGraph::GetFunction(const char* name) const { return rootlite::fitting::FunctionNamed(fFunctions, name); }

TFitResultPtr TMultiGraph::Fit(TF1* f1, Option_t* option, Option_t*, Double_t xmin, Double_t xmax) {
  const char* where = "TMultiGraph::Fit";
  if (!CheckFunction(where, f1)) return TFitResultPtr(-1);
  const FitOption opt = rootlite::fitting::ParseFitOption(option);
  if (opt.range) f1->GetRange(xmin, xmax);
  Data data;
  bool asymAll = fGraphs && !fGraphs->IsEmpty();
  if (fGraphs)
    for (TObject* obj : *fGraphs)
      if (!dynamic_cast<TGraphAsymmErrors*>(obj)) asymAll = false;
  double lo = 1e300, hi = -1e300;
  if (fGraphs)
    for (TObject* obj : *fGraphs) {
      auto* g = dynamic_cast<TGraph*>(obj);
      if (!g) continue;
      Data part;
      Int_t bad = -1;
      if (!TakePoints(*g, xmin, xmax, opt, &part, &bad)) {
        ::Error(where, "point %d of graph %s has a coordinate or error that is not finite: nothing is fitted", bad,
              g->GetName());
        return TFitResultPtr(-1);
      }
      // Every point keeps an x error slot, so that the graphs line up.
      part.ex.resize(part.y.size(), 0);
      MergeInto(&data, part, asymAll);
      for (double x : part.x) lo = std::min(lo, x), hi = std::max(hi, x);
    }
  DropUnusedErrors(&data);
  InitFromData(f1, opt, data);
  if (xmin < xmax) lo = xmin, hi = xmax;
  if (!fFunctions) fFunctions = new TList;
  return rootlite::fitting::RunFit(where, f1, data, opt, fFunctions, lo, hi);
}

TFitResultPtr TMultiGraph::Fit(const char* formula, Option_t* option, Option_t* goption, Double_t xmin,
                               Double_t xmax) {
  return rootlite::fitting::FitByName(formula, 0, 1, [&](TF1* f1) { return Fit(f1, option, goption, xmin, xmax); });
}

TF1* TMultiGraph::GetFunction(const char* name) const { return rootlite::fitting::FunctionNamed(fFunctions, name); }

TObject* TGraph::FindObject(const char* name) const { return fFunctions && name ? fFunctions->FindObject(name) : nullptr; }

TObject* TGraph::FindObject(const TObject* obj) const { return fFunctions && obj ? fFunctions->FindObject(obj) : nullptr; }
