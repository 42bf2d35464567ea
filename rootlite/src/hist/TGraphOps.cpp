// TGraph: resizing, removing and sorting points, evaluation (linear and spline), the mean and
// RMS of the points and the area they enclose.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "TF1.h"
#include "TGraph.h"
#include "TGraphAsymmErrors.h"
#include "TGraphBentErrors.h"
#include "TGraphErrors.h"
#include "TMath.h"
#include "TVirtualPad.h"
#include "hist/GraphSpline.h"

void TGraph::ReorderPoints(const std::vector<Int_t>& from) {
  const Int_t n = Int_t(from.size());
  std::vector<Double_t> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
  for (Int_t k = 0; k < n; ++k) {
    x[size_t(k)] = from[size_t(k)] >= 0 ? fX[from[size_t(k)]] : 0.;
    y[size_t(k)] = from[size_t(k)] >= 0 ? fY[from[size_t(k)]] : 0.;
  }
  Reserve(n);
  std::copy(x.begin(), x.end(), fX);
  std::copy(y.begin(), y.end(), fY);
  fNpoints = n;
  if (fHistogram) SetBit(kResetHisto);
}

namespace {
void Reorder(std::vector<Double_t>& v, const std::vector<Int_t>& from) {
  std::vector<Double_t> out(from.size(), 0.);
  for (size_t k = 0; k < from.size(); ++k)
    if (from[k] >= 0 && size_t(from[k]) < v.size()) out[k] = v[size_t(from[k])];
  v.swap(out);
}

// 0, 1, ..., n-1 with `size` entries (-1 past n).
std::vector<Int_t> Identity(Int_t n, Int_t size) {
  std::vector<Int_t> from(size_t(size > 0 ? size : 0), -1);
  for (Int_t i = 0; i < n && i < size; ++i) from[size_t(i)] = i;
  return from;
}

// Apply(f) of a graph with asymmetric y errors: each y becomes f(x, y), each error the distance
// from it to f at that error's end; a decreasing f swaps which error is which.
void ApplyWithAsymmetricErrors(TF1& f, Int_t n, const Double_t* x, Double_t* y, std::vector<Double_t>& eylow,
                               std::vector<Double_t>& eyhigh) {
  for (Int_t i = 0; i < n; ++i) {
    const size_t k = size_t(i);
    const Double_t low = f.Eval(x[i], y[i] - eylow[k]), high = f.Eval(x[i], y[i] + eyhigh[k]);
    y[i] = f.Eval(x[i], y[i]);
    eylow[k] = TMath::Abs(y[i] - (low < high ? low : high));
    eyhigh[k] = TMath::Abs((low < high ? high : low) - y[i]);
  }
}
}  // namespace

void TGraphErrors::ReorderPoints(const std::vector<Int_t>& from) {
  TGraph::ReorderPoints(from);
  Reorder(fEX, from);
  Reorder(fEY, from);
}

void TGraphAsymmErrors::ReorderPoints(const std::vector<Int_t>& from) {
  TGraph::ReorderPoints(from);
  Reorder(fEXlow, from);
  Reorder(fEXhigh, from);
  Reorder(fEYlow, from);
  Reorder(fEYhigh, from);
}

void TGraphBentErrors::ReorderPoints(const std::vector<Int_t>& from) {
  TGraph::ReorderPoints(from);
  for (auto* v : Arrays()) Reorder(*v, from);
}

void TGraph::Set(Int_t n) {
  if (n < 0) n = 0;
  if (n == fNpoints) return;
  ReorderPoints(Identity(fNpoints, n));
}

Int_t TGraph::RemovePoint(Int_t ipoint) {
  if (ipoint < 0 || ipoint >= fNpoints) return -1;
  std::vector<Int_t> from = Identity(fNpoints, fNpoints);
  from.erase(from.begin() + ipoint);
  ReorderPoints(from);
  if (gPad) gPad->Modified();
  return ipoint;
}

Bool_t TGraph::CompareX(const TGraph* gr, Int_t left, Int_t right) { return gr->fX[left] > gr->fX[right]; }
Bool_t TGraph::CompareY(const TGraph* gr, Int_t left, Int_t right) { return gr->fY[left] > gr->fY[right]; }
Bool_t TGraph::CompareRadius(const TGraph* gr, Int_t left, Int_t right) {
  return gr->fX[left] * gr->fX[left] + gr->fY[left] * gr->fY[left] >
         gr->fX[right] * gr->fX[right] + gr->fY[right] * gr->fY[right];
}
Bool_t TGraph::CompareArg(const TGraph* gr, Int_t left, Int_t right) {
  return std::atan2(gr->fY[left], gr->fX[left]) > std::atan2(gr->fY[right], gr->fX[right]);
}

void TGraph::Sort(Comparison greater, Bool_t ascending, Int_t low, Int_t high) {
  if (!greater) return;
  const Bool_t whole = low == 0 && high == -1111;
  if (high == -1111) high = fNpoints - 1;
  if (low < 0) low = 0;
  if (high >= fNpoints) high = fNpoints - 1;
  if (low < high) {
    std::vector<Int_t> from = Identity(fNpoints, fNpoints);
    std::stable_sort(from.begin() + low, from.begin() + high + 1, [&](Int_t a, Int_t b) {
      return ascending ? greater(this, b, a) : greater(this, a, b);
    });
    ReorderPoints(from);
  }
  if (whole && greater == &TGraph::CompareX && ascending) SetBit(kIsSortedX);
}

Double_t TGraph::Eval(Double_t x, TSpline* spline, Option_t* option) const {
  if (spline) {
    Error("Eval", "evaluation through a TSpline object is not supported; use option \"S\"");
    return 0;
  }
  if (fNpoints == 0) return 0;
  if (fNpoints == 1) return fY[0];
  TString opt = option ? option : "";
  opt.ToLower();
  if (opt.Contains("s")) {
    // The spline runs through the points in x order; points of equal x cannot carry one.
    std::vector<Int_t> order(static_cast<size_t>(fNpoints));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](Int_t a, Int_t b) { return fX[a] < fX[b]; });
    std::vector<Double_t> xs, ys;
    for (Int_t i : order) {
      xs.push_back(fX[i]);
      ys.push_back(fY[i]);
    }
    if (std::adjacent_find(xs.begin(), xs.end()) == xs.end()) return rootlite::NotAKnotSpline(xs, ys).Eval(x);
    Warning("Eval", "points share an x: evaluated by linear interpolation");
  }
  // The nearest points below and above x (two on one side when x lies outside the points).
  Int_t low = -1, low2 = -1, up = -1, up2 = -1;
  for (Int_t i = 0; i < fNpoints; ++i) {
    if (fX[i] == x) return fY[i];
    if (fX[i] < x) {
      if (low == -1 || fX[i] > fX[low]) {
        low2 = low;
        low = i;
      } else if (low2 == -1 || fX[i] > fX[low2]) {
        low2 = i;
      }
    } else {
      if (up == -1 || fX[i] < fX[up]) {
        up2 = up;
        up = i;
      } else if (up2 == -1 || fX[i] < fX[up2]) {
        up2 = i;
      }
    }
  }
  if (up == -1) {
    up = low;
    low = low2;
  }
  if (low == -1) {
    low = up;
    up = up2;
  }
  if (low == -1 || up == -1 || fX[low] == fX[up]) return fY[low == -1 ? up : low];
  return fY[up] + (x - fX[up]) * (fY[low] - fY[up]) / (fX[low] - fX[up]);
}

Double_t TGraph::GetMean(Int_t axis) const {
  if (axis < 1 || axis > 2 || fNpoints <= 0) return 0;
  const Double_t* v = axis == 1 ? fX : fY;
  return std::accumulate(v, v + fNpoints, 0.0) / fNpoints;
}

Double_t TGraph::GetRMS(Int_t axis) const {
  if (axis < 1 || axis > 2 || fNpoints <= 0) return 0;
  const Double_t* v = axis == 1 ? fX : fY;
  Double_t sum = 0, sum2 = 0;
  for (Int_t i = 0; i < fNpoints; ++i) {
    sum += v[i];
    sum2 += v[i] * v[i];
  }
  const Double_t mean = sum / fNpoints;
  return TMath::Sqrt(TMath::Abs(sum2 / fNpoints - mean * mean));
}

Int_t TGraph::IsInside(Double_t x, Double_t y) const {
  return fNpoints > 0 && TMath::IsInside(x, y, fNpoints, fX, fY) ? 1 : 0;
}

Double_t TGraph::Integral(Int_t first, Int_t last) const {
  if (first < 0) first = 0;
  if (last < 0 || last >= fNpoints) last = fNpoints - 1;
  if (first >= last) return 0;
  const Int_t np = last - first + 1;
  Double_t sum = 0;
  for (Int_t i = first; i <= last; ++i) {
    const Int_t j = first + (i - first + 1) % np;
    sum += (fY[i] + fY[j]) * (fX[j] - fX[i]);
  }
  return 0.5 * TMath::Abs(sum);
}

void TGraph::Apply(TF1* f) {
  if (!f) return;
  if (fHistogram) SetBit(kResetHisto);
  for (Int_t i = 0; i < fNpoints; ++i) fY[i] = f->Eval(fX[i], fY[i]);
  if (gPad) gPad->Modified();
}

void TGraphErrors::Apply(TF1* f) {
  if (!f) return;
  if (fHistogram) SetBit(kResetHisto);
  for (Int_t i = 0; i < fNpoints; ++i) {
    const Double_t x = fX[i], y = fY[i], ey = fEY[size_t(i)];
    fY[i] = f->Eval(x, y);
    fEY[size_t(i)] = TMath::Abs(f->Eval(x, y + ey) - fY[i]);
  }
  if (gPad) gPad->Modified();
}

void TGraphAsymmErrors::Apply(TF1* f) {
  if (!f) return;
  if (fHistogram) SetBit(kResetHisto);
  ApplyWithAsymmetricErrors(*f, fNpoints, fX, fY, fEYlow, fEYhigh);
  if (gPad) gPad->Modified();
}

void TGraphBentErrors::Apply(TF1* f) {
  if (!f) return;
  if (fHistogram) SetBit(kResetHisto);
  ApplyWithAsymmetricErrors(*f, fNpoints, fX, fY, fEYlow, fEYhigh);
  if (gPad) gPad->Modified();
}
