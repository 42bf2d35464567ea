// TGraphSmooth: Approx, the interpolation of a graph's points after R's approx (sorted points,
// merged ties, linear or constant pieces, a rule outside the range), and SmoothKern, the
// kernel regression of R's ksmooth, and SmoothLowess, Cleveland's LOWESS (R's clowess).
#include "TGraphSmooth.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numeric>
#include <vector>

#include "TBuffer.h"
#include "TGraphErrors.h"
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

namespace {
// The locally weighted linear fit at xs over the points nleft..nright (and ties beyond
// nright): tricube weights of the distance, times the robustness weights when given. w is
// scratch of n values. False when every weight is zero.
bool LowessFitAt(const Double_t* x, const Double_t* y, Int_t n, Double_t xs, Double_t& ys, Int_t nleft,
                 Int_t nright, Double_t* w, const Double_t* rw) {
  const Double_t range = x[n - 1] - x[0];
  const Double_t h = std::max(xs - x[nleft], x[nright] - xs);
  const Double_t h9 = 0.999 * h, h1 = 0.001 * h;
  Double_t sum = 0;
  Int_t j = nleft;
  for (; j < n; ++j) {
    w[j] = 0;
    const Double_t r = std::fabs(x[j] - xs);
    if (r <= h9) {
      if (r <= h1) {
        w[j] = 1;
      } else {
        const Double_t d = (r / h) * (r / h) * (r / h);
        w[j] = (1 - d) * (1 - d) * (1 - d);
      }
      if (rw) w[j] *= rw[j];
      sum += w[j];
    } else if (x[j] > xs) {
      break;
    }
  }
  const Int_t nrt = j - 1;
  if (sum <= 0) return false;
  for (j = nleft; j <= nrt; ++j) w[j] /= sum;
  if (h > 0) {
    // A linear fit about the weighted centre, when the points are spread enough for a slope.
    Double_t centre = 0;
    for (j = nleft; j <= nrt; ++j) centre += w[j] * x[j];
    Double_t slope = xs - centre, spread = 0;
    for (j = nleft; j <= nrt; ++j) spread += w[j] * (x[j] - centre) * (x[j] - centre);
    if (std::sqrt(spread) > 0.001 * range) {
      slope /= spread;
      for (j = nleft; j <= nrt; ++j) w[j] *= slope * (x[j] - centre) + 1;
    }
  }
  ys = 0;
  for (j = nleft; j <= nrt; ++j) ys += w[j] * y[j];
  return true;
}

// LOWESS of the n sorted points into ys; rw and res get the last robustness weights and the
// residuals.
void Lowess(const Double_t* x, const Double_t* y, Int_t n, Double_t* ys, Double_t span, Int_t iter, Double_t delta,
            std::vector<Double_t>& rw, std::vector<Double_t>& res) {
  rw.assign(size_t(n), 0.0);
  res.assign(size_t(n), 0.0);
  if (n < 2) {
    if (n == 1) ys[0] = y[0];
    return;
  }
  const Int_t ns = std::max(2, std::min(n, Int_t(span * n + 1e-7)));
  for (Int_t pass = 1; pass <= iter + 1; ++pass) {
    Int_t nleft = 0, nright = ns - 1, last = -1, i = 0;
    for (;;) {
      if (nright < n - 1) {
        // Move the window right while that brings its far end closer.
        const Double_t d1 = x[i] - x[nleft], d2 = x[nright + 1] - x[i];
        if (d1 > d2) {
          ++nleft;
          ++nright;
          continue;
        }
      }
      if (!LowessFitAt(x, y, n, x[i], ys[i], nleft, nright, res.data(), pass > 1 ? rw.data() : nullptr))
        ys[i] = y[i];
      // The points skipped since the last fit are interpolated.
      if (last < i - 1) {
        const Double_t denom = x[i] - x[last];
        for (Int_t j = last + 1; j < i; ++j) {
          const Double_t alpha = (x[j] - x[last]) / denom;
          ys[j] = alpha * ys[i] + (1 - alpha) * ys[last];
        }
      }
      last = i;
      const Double_t cut = x[last] + delta;
      for (i = last + 1; i < n; ++i) {
        if (x[i] > cut) break;
        if (x[i] == x[last]) {
          ys[i] = ys[last];
          last = i;
        }
      }
      i = std::max(last + 1, i - 1);
      if (last >= n - 1) break;
    }
    for (Int_t k = 0; k < n; ++k) res[size_t(k)] = y[k] - ys[k];
    if (pass > iter) break;
    // Bisquare robustness weights from six times the median absolute residual.
    for (Int_t k = 0; k < n; ++k) rw[size_t(k)] = std::fabs(res[size_t(k)]);
    std::vector<Double_t> sorted = rw;
    const size_t m1 = size_t(n / 2);
    std::nth_element(sorted.begin(), sorted.begin() + m1, sorted.end());
    Double_t cmad = 6 * sorted[m1];
    if (n % 2 == 0) {
      const size_t m2 = size_t(n) - m1 - 1;
      std::nth_element(sorted.begin(), sorted.begin() + m2, sorted.end());
      cmad = 3 * (sorted[m1] + sorted[m2]);
    }
    const Double_t c9 = 0.999 * cmad, c1 = 0.001 * cmad;
    for (Int_t k = 0; k < n; ++k) {
      const Double_t r = std::fabs(res[size_t(k)]);
      const Double_t q = (r / cmad) * (r / cmad);
      rw[size_t(k)] = r <= c1 ? 1 : r <= c9 ? (1 - q) * (1 - q) : 0;
    }
  }
}
}  // namespace

TGraph* TGraphSmooth::SmoothLowess(TGraph* grin, Option_t*, Double_t span, Int_t iter, Double_t delta) {
  if (!grin || grin->GetN() < 1) {
    Error("SmoothLowess", "no points to smooth");
    return nullptr;
  }
  Smoothin(grin);
  if (delta == 0) delta = 0.01 * std::fabs(fMaxX - fMinX);
  fNout = fNin;
  auto* out = new TGraphErrors(fNout);
  fGout = out;
  std::vector<Double_t> ys(size_t(fNin), 0.0), rw, res;
  Lowess(grin->GetX(), grin->GetY(), fNin, ys.data(), span, iter, delta, rw, res);
  for (Int_t i = 0; i < fNout; ++i) {
    out->SetPoint(i, grin->GetX()[i], ys[size_t(i)]);
    out->SetPointError(i, rw[size_t(i)], res[size_t(i)]);
  }
  return fGout;
}
