// TGraphSmooth: Approx, the interpolation of a graph's points after R's approx (sorted points,
// merged ties, linear or constant pieces, a rule outside the range), and SmoothKern, the
// kernel regression of R's ksmooth.
#include "TGraphSmooth.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numeric>
#include <vector>

#include "TBuffer.h"
#include "TMath.h"

TGraphSmooth::TGraphSmooth() = default;

TGraphSmooth::TGraphSmooth(const char* name) : TNamed(name, "") {}

TGraphSmooth::~TGraphSmooth() { delete fGout; }

void TGraphSmooth::Streamer(TBuffer& b) {
  b.SetError("TGraphSmooth is not read or written by rootlite (a smoother, not data)");
}

void TGraphSmooth::Approxin(TGraph* grin, Int_t, Double_t& ylow, Double_t& yhigh, Int_t rule, Int_t iTies) {
  delete fGout;
  fGout = nullptr;
  fGin = grin;
  const Int_t n = grin->GetN();
  const Double_t* xin = grin->GetX();
  const Double_t* yin = grin->GetY();
  std::vector<Int_t> order(static_cast<size_t>(n));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](Int_t a, Int_t b) { return xin[a] < xin[b]; });
  std::vector<Double_t> x, y;
  for (size_t i = 0; i < order.size();) {
    const Double_t xv = xin[order[i]];
    Double_t sum = 0, lo = yin[order[i]], hi = yin[order[i]];
    size_t count = 0;
    for (; i < order.size() && xin[order[i]] == xv; ++i, ++count) {
      const Double_t v = yin[order[i]];
      sum += v;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    x.push_back(xv);
    y.push_back(count == 1 ? sum : iTies == 2 ? lo : iTies == 3 ? hi : sum / Double_t(count));
  }
  fNin = Int_t(x.size());
  grin->Set(fNin);
  for (Int_t i = 0; i < fNin; ++i) grin->SetPoint(i, x[size_t(i)], y[size_t(i)]);
  if (fNin == 0) return;
  fMinX = x.front();
  fMaxX = x.back();
  if (rule == 1) {
    ylow = 0;
    yhigh = 0;
  } else if (rule == 2) {
    ylow = y.front();
    yhigh = y.back();
  }
}

TGraph* TGraphSmooth::Approx(TGraph* grin, Option_t* option, Int_t nout, Double_t* xout, Double_t yleft,
                             Double_t yright, Int_t rule, Double_t f, Option_t* ties) {
  TString opt = option;
  opt.ToLower();
  const Int_t kind = opt.Contains("linear") ? 1 : opt.Contains("constant") ? 2 : 0;
  if (!(f >= 0 && f <= 1)) {
    std::cout << "Error: Invalid f value" << std::endl;
    return nullptr;
  }
  TString how = ties;
  how.ToLower();
  Int_t iTies = 0;
  if (how.Contains("ordered"))
    iTies = 0;
  else if (how.Contains("mean"))
    iTies = 1;
  else if (how.Contains("min"))
    iTies = 2;
  else if (how.Contains("max"))
    iTies = 3;
  else {
    std::cout << "Error: Method not known: " << (ties ? ties : "") << std::endl;
    return nullptr;
  }
  if (!grin || grin->GetN() < 1) {
    Error("Approx", "no points to interpolate");
    return nullptr;
  }
  Double_t ylow = yleft, yhigh = yright;
  Approxin(grin, kind, ylow, yhigh, rule, iTies);
  fNout = xout ? nout : std::max(nout, fNin);
  if (fNout < 1) fNout = 1;
  const Double_t delta = (!xout && fNout > 1) ? (fMaxX - fMinX) / (fNout - 1) : 0;
  fGout = new TGraph(fNout);
  for (Int_t i = 0; i < fNout; ++i) {
    const Double_t x = xout ? xout[i] : fMinX + i * delta;
    fGout->SetPoint(i, x, Approx1(x, f, grin->GetX(), grin->GetY(), fNin, kind, ylow, yhigh));
  }
  return fGout;
}

Double_t TGraphSmooth::Approx1(Double_t v, Double_t f, Double_t* x, Double_t* y, Int_t n, Int_t iKind,
                               Double_t ylow, Double_t yhigh) {
  if (n < 1) return ylow;
  Int_t i = 0, j = n - 1;
  if (v < x[i]) return ylow;
  if (v > x[j]) return yhigh;
  // Bisection for x[i] <= v <= x[j] with j = i + 1.
  while (i < j - 1) {
    const Int_t mid = (i + j) / 2;
    if (v < x[mid])
      j = mid;
    else
      i = mid;
  }
  if (v == x[j]) return y[j];
  if (v == x[i]) return y[i];
  if (iKind == 1) return y[i] + (y[j] - y[i]) * ((v - x[i]) / (x[j] - x[i]));
  return y[i] * (1 - f) + y[j] * f;
}

void TGraphSmooth::Smoothin(TGraph* grin) {
  delete fGout;
  fGout = nullptr;
  fGin = grin;
  fNin = grin->GetN();
  std::vector<Int_t> order(static_cast<size_t>(fNin));
  std::iota(order.begin(), order.end(), 0);
  const Double_t* xin = grin->GetX();
  std::stable_sort(order.begin(), order.end(), [&](Int_t a, Int_t b) { return xin[a] < xin[b]; });
  std::vector<Double_t> x, y;
  for (Int_t k : order) {
    x.push_back(grin->GetX()[k]);
    y.push_back(grin->GetY()[k]);
  }
  for (Int_t i = 0; i < fNin; ++i) grin->SetPoint(i, x[size_t(i)], y[size_t(i)]);
  if (fNin == 0) return;
  fMinX = x.front();
  fMaxX = x.back();
}

TGraph* TGraphSmooth::SmoothKern(TGraph* grin, Option_t* option, Double_t bandwidth, Int_t nout, Double_t* xout) {
  if (!grin || grin->GetN() < 1) {
    Error("SmoothKern", "no points to smooth");
    return nullptr;
  }
  TString opt = option;
  opt.ToLower();
  const Int_t kernel = opt.Contains("normal") ? 2 : 1;
  Smoothin(grin);
  std::vector<Double_t> at;
  if (xout) {
    at.assign(xout, xout + std::max(nout, 0));
    std::sort(at.begin(), at.end());
  } else {
    const Int_t n = std::max(nout, fNin);
    const Double_t delta = n > 1 ? (fMaxX - fMinX) / (n - 1) : 0;
    for (Int_t i = 0; i < n; ++i) at.push_back(fMinX + i * delta);
  }
  fNout = Int_t(at.size());
  fGout = new TGraph(fNout);
  std::vector<Double_t> y(at.size(), 0.0);
  if (fNout > 0) BDRksmooth(grin->GetX(), grin->GetY(), fNin, at.data(), y.data(), fNout, kernel, bandwidth);
  for (Int_t i = 0; i < fNout; ++i) fGout->SetPoint(i, at[size_t(i)], y[size_t(i)]);
  return fGout;
}

void TGraphSmooth::BDRksmooth(Double_t* x, Double_t* y, Int_t n, Double_t* xp, Double_t* yp, Int_t np, Int_t kernel,
                              Double_t bw) {
  // The bandwidth is in units of half the kernel's inter-quartile range.
  Double_t cutoff = 0;
  if (kernel == 1) {
    bw *= 0.5;
    cutoff = bw;
  } else {
    bw *= 0.3706506;
    cutoff = 4 * bw;
  }
  Int_t first = 0;  // the first point that can reach the current or a later xp
  while (first < n && x[first] < xp[0] - cutoff) ++first;
  for (Int_t j = 0; j < np; ++j) {
    const Double_t x0 = xp[j];
    Double_t num = 0, den = 0;
    // Only the points within the cutoff count (ROOT's translation of R's ksmooth also counted
    // points below the window, between the previous window's start and this one's).
    for (Int_t i = first; i < n; ++i) {
      if (x[i] < x0 - cutoff) {
        first = i + 1;
        continue;
      }
      if (x[i] > x0 + cutoff) break;
      const Double_t u = std::fabs(x[i] - x0) / bw;
      const Double_t w = kernel == 1 ? 1.0 : std::exp(-0.5 * u * u);
      num += w * y[i];
      den += w;
    }
    yp[j] = den > 0 ? num / den : 0;
  }
}
