// TGraphQQ: quantile-quantile plots as ROOT makes them (plotting positions, quartiles).
#include "TGraphQQ.h"

#include <algorithm>
#include <cmath>

#include "TAxis.h"
#include "TBuffer.h"
#include "TF1.h"
#include "TMath.h"

namespace {

std::vector<Double_t> Sorted(Int_t n, const Double_t* x) {
  std::vector<Double_t> v(x, x + std::max(n, 0));
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace

TGraphQQ::TGraphQQ(Int_t n, Double_t* x) : TGraph(n) {
  const std::vector<Double_t> s = Sorted(fNpoints, x);
  std::copy(s.begin(), s.end(), fY);
}

TGraphQQ::TGraphQQ(Int_t n, Double_t* x, TF1* f) : TGraphQQ(n, x) { SetFunction(f); }

TGraphQQ::TGraphQQ(Int_t nx, Double_t* x, Int_t ny, Double_t* y) : TGraph(std::min(nx, ny)) {
  // The smaller set gives the y values; the larger, sorted, is interpolated at its points.
  const bool xSmaller = nx <= ny;
  const std::vector<Double_t> small = Sorted(xSmaller ? nx : ny, xSmaller ? x : y);
  std::vector<Double_t> large = Sorted(xSmaller ? ny : nx, xSmaller ? y : x);
  std::copy(small.begin(), small.end(), fY);
  if (nx == ny) {
    std::copy(large.begin(), large.end(), fX);
    Quartiles();
    return;
  }
  fNy0 = Int_t(large.size());
  fY0 = std::move(large);
  MakeQuantiles();
}

TGraphQQ::~TGraphQQ() = default;

void TGraphQQ::SetFunction(TF1* f) {
  fF = f;
  MakeFunctionQuantiles();
  GetXaxis()->SetTitle("theoretical quantiles");
  GetYaxis()->SetTitle("data quantiles");
}

bool TGraphQQ::GaussianFunction() const {
  const TString s = fF ? fF->GetTitle() : "";
  return s.Contains("TMath::Gaus") || s.Contains("gaus");
}

void TGraphQQ::MakeFunctionQuantiles() {
  if (!fF || fNpoints <= 0) return;
  if (GaussianFunction()) {
    // The plotting positions optimal for the normal distribution.
    for (Int_t k = 1; k <= fNpoints; ++k) fX[k - 1] = TMath::NormQuantile((k - 0.375) / (fNpoints + 0.25));
  } else {
    std::vector<Double_t> prob(static_cast<size_t>(fNpoints));
    for (Int_t k = 1; k <= fNpoints; ++k)
      prob[size_t(k - 1)] = fNpoints > 10 ? (k - 0.5) / fNpoints : (k - 0.375) / (fNpoints + 0.25);
    fF->GetQuantiles(fNpoints, fX, prob.data());
  }
  Quartiles();
}

void TGraphQQ::MakeQuantiles() {
  if (fY0.empty() || fNpoints <= 0) return;
  for (Int_t i = 0; i < fNpoints - 1; ++i) {
    const Double_t at = (fNy0 - 1) * Double_t(i) / Double_t(fNpoints - 1);
    const Int_t k = TMath::FloorNint(at);
    const Double_t frac = at - k;
    fX[i] = (1 - frac) * fY0[size_t(k)] + frac * fY0[size_t(std::min(k + 1, fNy0 - 1))];
  }
  fX[fNpoints - 1] = fY0.back();
  Quartiles();
}

void TGraphQQ::Quartiles() {
  if (fNpoints <= 0) return;
  Double_t prob[2] = {0.25, 0.75}, x[2] = {0, 0}, y[2] = {0, 0};
  TMath::Quantiles(fNpoints, 2, fY, y, prob, kTRUE);
  if (!fY0.empty()) {
    TMath::Quantiles(fNy0, 2, fY0.data(), x, prob, kTRUE);
  } else if (fF) {
    if (GaussianFunction()) {
      x[0] = TMath::NormQuantile(0.25);
      x[1] = TMath::NormQuantile(0.75);
    } else {
      fF->GetQuantiles(2, x, prob);
    }
  } else {
    TMath::Quantiles(fNpoints, 2, fX, x, prob, kFALSE);
  }
  fXq1 = x[0];
  fXq2 = x[1];
  fYq1 = y[0];
  fYq2 = y[1];
}

void TGraphQQ::Streamer(TBuffer& b) {
  b.SetError("TGraphQQ is not read or written by rootlite (its function member has no record here)");
}
