// Random numbers from and into histograms, as ROOT draws them: TH1::FillRandom (from a
// function or a histogram), TH1::GetRandom, ComputeIntegral, and their 2-D forms in TH2.
#include <cmath>
#include <memory>
#include <string>

#include "TF1.h"
#include "TH1.h"
#include "TH2.h"
#include "TMath.h"
#include "TRandom.h"
#include "hist/FunctionIntegral.h"
#include "hist/FunctionRegistry.h"

namespace {
TRandom* Generator(TRandom* rng) { return rng ? rng : gRandom; }

// ROOT's predefined functions, made as gROOT makes them, with their default parameters.
std::unique_ptr<TF1> StandardFunction(const char* name) {
  const std::string n = name ? name : "";
  auto make = [&](std::initializer_list<Double_t> params) {
    auto f = std::make_unique<TF1>(n.c_str(), n.c_str(), -1, 1);
    rootlite::UnregisterFunction(f.get());  // a working copy, not one of the user's functions
    Int_t i = 0;
    for (Double_t p : params) {
      if (i >= f->GetNpar()) break;
      f->SetParameter(i++, p);
    }
    return f;
  };
  if (n == "gaus" || n == "gausn" || n == "landau" || n == "landaun") return make({1, 0, 1});
  if (n == "expo") return make({1, 1});
  if (n.size() == 4 && n.compare(0, 3, "pol") == 0 && n[3] >= '0' && n[3] <= '9')
    return make({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  return nullptr;
}

// The normalised cumulative integral of `cell(i)` over n cells; empty (after an error saying
// which) when one is negative or not finite, or all are zero.
std::vector<Double_t> Cumulative(const TH1& h, Int_t n, const std::function<Double_t(Int_t)>& cell) {
  std::vector<Double_t> integral(size_t(n) + 1, 0.0);
  for (Int_t i = 0; i < n; ++i) {
    const Double_t fint = cell(i);
    if (!std::isfinite(fint) || fint < 0) {
      h.Error("FillRandom", "the function is negative or not finite in bin %d", i + 1);
      return {};
    }
    integral[size_t(i) + 1] = integral[size_t(i)] + fint;
  }
  if (integral[size_t(n)] == 0) {
    h.Error("FillRandom", "Integral = zero");
    return {};
  }
  for (Int_t i = 1; i <= n; ++i) integral[size_t(i)] /= integral[size_t(n)];
  return integral;
}

// The fraction of cell `ibin` that r reaches in the cumulative table (0 for a cell of none).
Double_t WithinCell(const Double_t* integral, Long64_t ibin, Double_t r) {
  const Double_t width = integral[ibin + 1] - integral[ibin];
  return width > 0 ? (r - integral[ibin]) / width : 0;
}

bool SameBinning(const TAxis& a, const TAxis& b) {
  if (a.GetNbins() != b.GetNbins()) return false;
  for (Int_t i = 1; i <= a.GetNbins() + 1; ++i)
    if (!TMath::AreEqualRel(a.GetBinLowEdge(i), b.GetBinLowEdge(i), 1e-10)) return false;
  return true;
}
}  // namespace

// TH1

namespace {
// What a table was made for, kept after ROOT's cells + 2 values: the entries (ROOT's own test)
// and the sums of weights and of weighted x, so that a histogram reset and filled again to the
// same number of entries gets a new table.
struct TableKey {
  Double_t entries, sumw, sumwx;
};
constexpr size_t kKeyValues = 2;  // beyond ROOT's entries slot

void StoreKey(std::vector<Double_t>& t, size_t cells, const TableKey& k) {
  t[cells + 1] = k.entries;
  t[cells + 2] = k.sumw;
  t[cells + 3] = k.sumwx;
}

bool IsCurrent(const std::shared_ptr<std::vector<Double_t>>& t, size_t cells, const TableKey& k) {
  return t && t->size() == cells + 2 + kKeyValues && (*t)[cells + 1] == k.entries && (*t)[cells + 2] == k.sumw &&
         (*t)[cells + 3] == k.sumwx;
}
}  // namespace

Double_t TH1::ComputeIntegral(Bool_t onlyPositive) {
  FlushBuffer();
  const Int_t nx = GetNbinsX(), ny = fDimension > 1 ? GetNbinsY() : 1, nz = fDimension > 2 ? GetNbinsZ() : 1;
  const Int_t nbins = nx * ny * nz;
  auto table = std::make_shared<std::vector<Double_t>>(size_t(nbins) + 2 + kKeyValues, 0.0);
  const TableKey key{fEntries, fTsumw, fTsumwx};
  std::vector<Double_t>& t = *table;
  fIntegral = table;
  Int_t ibin = 0;
  for (Int_t binz = 1; binz <= nz; ++binz)
    for (Int_t biny = 1; biny <= ny; ++biny)
      for (Int_t binx = 1; binx <= nx; ++binx) {
        ++ibin;
        const Double_t y = RetrieveBinContent(GetBin(binx, biny, binz));
        if (onlyPositive && y < 0) {
          Error("ComputeIntegral", "Bin content is negative - return a NaN value");
          t[size_t(nbins)] = TMath::QuietNaN();
          StoreKey(t, size_t(nbins), key);
          return t[size_t(nbins)];
        }
        t[size_t(ibin)] = t[size_t(ibin) - 1] + y;
      }
  const Double_t sum = t[size_t(nbins)];
  StoreKey(t, size_t(nbins), key);
  if (sum == 0) {
    Error("ComputeIntegral", "Integral = zero");
    return 0;
  }
  for (Int_t bin = 1; bin <= nbins; ++bin) t[size_t(bin)] /= sum;
  return sum;
}

Double_t* TH1::GetIntegral() {
  const size_t cells = size_t(GetNbinsX()) * size_t(fDimension > 1 ? GetNbinsY() : 1) * size_t(fDimension > 2 ? GetNbinsZ() : 1);
  if (!IsCurrent(fIntegral, cells, {fEntries, fTsumw, fTsumwx})) ComputeIntegral();
  return fIntegral->data();
}

namespace {
// The table of h for drawing, made again when h changed; 1, or the sum over the cells before
// normalisation when that is 0 or NaN and there is nothing to draw.
Double_t DrawingTable(TH1& h, const std::shared_ptr<std::vector<Double_t>>& cached, size_t cells,
                      const TableKey& key, const Double_t*& table) {
  if (!IsCurrent(cached, cells, key) || std::isnan((*cached)[cells])) {
    const Double_t sum = h.ComputeIntegral(kTRUE);
    if (!(sum > 0)) return sum;
  }
  table = h.GetIntegral();
  return 1;
}
}  // namespace

Double_t TH1::GetRandom(TRandom* rng) const {
  if (fDimension > 1) {
    Error("GetRandom", "Function only valid for 1-d histograms");
    return 0;
  }
  const Int_t nbinsx = GetNbinsX();
  const Double_t* table = nullptr;
  const Double_t sum = DrawingTable(const_cast<TH1&>(*this), fIntegral, size_t(nbinsx), {fEntries, fTsumw, fTsumwx}, table);
  if (std::isnan(sum)) return TMath::QuietNaN();
  if (sum == 0 || !table) return 0;
  TRandom* r = Generator(rng);
  if (!r) return 0;
  const Double_t r1 = r->Rndm();
  const Long64_t ibin = std::max<Long64_t>(TMath::BinarySearch(Long64_t(nbinsx), table, r1), 0);
  Double_t x = GetBinLowEdge(Int_t(ibin) + 1);
  if (r1 > table[ibin]) x += GetBinWidth(Int_t(ibin) + 1) * WithinCell(table, ibin, r1);
  return x;
}

void TH1::FillRandom(const char* fname, Int_t ntimes, TRandom* rng) {
  // The latest function of that name, as gROOT's list of functions gives it; else a
  // predefined one.
  if (TF1* user = rootlite::FindRegisteredFunction(fname)) return FillRandom(user, ntimes, rng);
  std::unique_ptr<TF1> f = StandardFunction(fname);
  if (!f) {
    Error("FillRandom", "Unknown function: %s", fname ? fname : "");
    return;
  }
  FillRandom(f.get(), ntimes, rng);
}

void TH1::FillRandom(TF1* f1, Int_t ntimes, TRandom* rng) {
  if (!f1) {
    Error("FillRandom", "Null function");
    return;
  }
  TRandom* r = Generator(rng);
  if (!r) return;
  // Without an axis of its own the histogram takes the function's range in fNpx bins.
  TAxis functionAxis(f1->GetNpx(), f1->GetXmin(), f1->GetXmax());
  const TAxis* axis = &fXaxis;
  if (fXaxis.GetXmax() <= fXaxis.GetXmin()) {
    Info("FillRandom", "Using function axis and range [%g,%g]", f1->GetXmin(), f1->GetXmax());
    axis = &functionAxis;
  }
  const Int_t first = axis->GetFirst(), nbinsx = axis->GetLast() - first + 1;
  if (nbinsx <= 0) return;
  const std::vector<Double_t> integral = Cumulative(*this, nbinsx, [&](Int_t i) {
    return rootlite::IntegrateAdaptive([f1](Double_t x) { return f1->Eval(x); },
                                       axis->GetBinLowEdge(first + i), axis->GetBinUpEdge(first + i));
  });
  if (integral.empty()) return;
  for (Int_t loop = 0; loop < ntimes; ++loop) {
    const Double_t r1 = r->Rndm();
    const Long64_t ibin = std::max<Long64_t>(TMath::BinarySearch(Long64_t(nbinsx), integral.data(), r1), 0);
    const Int_t bin = Int_t(ibin) + first;
    Fill(axis->GetBinLowEdge(bin) + axis->GetBinWidth(bin) * WithinCell(integral.data(), ibin, r1));
  }
}

void TH1::FillRandom(TH1* h, Int_t ntimes, TRandom* rng) {
  if (!h) {
    Error("FillRandom", "Null histogram");
    return;
  }
  if (fDimension != h->GetDimension()) {
    Error("FillRandom", "Histograms with different dimensions");
    return;
  }
  TRandom* r = Generator(rng);
  if (!r) return;
  if (std::isnan(h->ComputeIntegral(kTRUE))) {
    Error("FillRandom", "Histograms contains negative bins, does not represent probabilities");
    return;
  }
  const Int_t first = fXaxis.GetFirst(), last = fXaxis.GetLast(), nbins = last - first + 1;
  if (ntimes > 10 * nbins && SameBinning(fXaxis, *h->GetXaxis())) {
    // Same bins and many numbers: a Poisson number per bin, then single numbers added (or
    // taken from non-empty bins) until exactly ntimes were generated.
    const Double_t sumw = h->Integral(first, last);
    if (sumw == 0) return;
    Double_t sumgen = 0;
    for (Int_t bin = first; bin <= last; ++bin) {
      const Double_t cont = r->PoissonD(h->RetrieveBinContent(bin) * ntimes / sumw);
      sumgen += cont;
      AddBinContent(bin, cont);
      if (fSumw2.fN) fSumw2.fArray[bin] += cont;
    }
    Int_t i = Int_t(sumgen + 0.5);
    for (; i < ntimes; ++i) Fill(h->GetRandom(r));
    while (i > ntimes) {
      const Int_t ibin = fXaxis.FindBin(h->GetRandom(r));
      const Double_t y = RetrieveBinContent(ibin);
      if (y > 0) {
        SetBinContent(ibin, y - 1.);
        if (fSumw2.fN) fSumw2.fArray[ibin] = std::max(0.0, fSumw2.fArray[ibin] - 1.);
        --i;
      }
    }
    ResetStats();
    return;
  }
  if (h->ComputeIntegral() == 0) return;
  for (Int_t loop = 0; loop < ntimes; ++loop) Fill(h->GetRandom(r));
}

// TH2

// As TH1's: the function found by name is handed to TH2::FillRandom(TF1*), which refuses the
// predefined ones (they are one-dimensional).
void TH2::FillRandom(const char* fname, Int_t ntimes, TRandom* rng) { TH1::FillRandom(fname, ntimes, rng); }

void TH2::FillRandom(TF1* f2, Int_t ntimes, TRandom* rng) {
  if (!f2) {
    Error("FillRandom", "Null function");
    return;
  }
  if (f2->GetNdim() != 2) {
    Error("FillRandom", "Function: %s is not a TF2", f2->GetName());
    return;
  }
  TRandom* r = Generator(rng);
  if (!r) return;
  const Int_t nbinsx = GetNbinsX(), nbinsy = GetNbinsY(), nbins = nbinsx * nbinsy;
  const std::vector<Double_t> integral = Cumulative(*this, nbins, [&](Int_t i) {
    const Int_t binx = 1 + i % nbinsx, biny = 1 + i / nbinsx;
    return rootlite::IntegrateAdaptive2([f2](Double_t x, Double_t y) { return f2->Eval(x, y); },
                                        fXaxis.GetBinLowEdge(binx), fXaxis.GetBinUpEdge(binx),
                                        fYaxis.GetBinLowEdge(biny), fYaxis.GetBinUpEdge(biny));
  });
  if (integral.empty()) return;
  for (Int_t loop = 0; loop < ntimes; ++loop) {
    const Long64_t ibin = std::max<Long64_t>(TMath::BinarySearch(Long64_t(nbins), integral.data(), r->Rndm()), 0);
    const Int_t biny = Int_t(ibin) / nbinsx, binx = 1 + Int_t(ibin) - nbinsx * biny;
    Fill(fXaxis.GetBinCenter(binx), fYaxis.GetBinCenter(biny + 1));
  }
}

void TH2::FillRandom(TH1* h, Int_t ntimes, TRandom* rng) {
  if (!h) {
    Error("FillRandom", "Null histogram");
    return;
  }
  if (fDimension != h->GetDimension()) {
    Error("FillRandom", "Histograms with different dimensions");
    return;
  }
  if (!(h->ComputeIntegral() > 0)) return;
  auto* h2 = static_cast<TH2*>(h);
  Double_t x, y;
  for (Int_t loop = 0; loop < ntimes; ++loop) {
    h2->GetRandom2(x, y, rng);
    Fill(x, y);
  }
}

void TH2::GetRandom2(Double_t& x, Double_t& y, TRandom* rng) {
  const Int_t nbinsx = GetNbinsX(), nbins = nbinsx * GetNbinsY();
  const Double_t* table = nullptr;
  const Double_t sum = DrawingTable(*this, fIntegral, size_t(nbins), {fEntries, fTsumw, fTsumwx}, table);
  x = y = std::isnan(sum) ? TMath::QuietNaN() : 0;
  TRandom* r = Generator(rng);
  if (!(sum > 0) || !table || !r) return;
  const Double_t r1 = r->Rndm();
  const Long64_t ibin = std::max<Long64_t>(TMath::BinarySearch(Long64_t(nbins), table, r1), 0);
  const Int_t biny = Int_t(ibin) / nbinsx, binx = Int_t(ibin) - nbinsx * biny;
  x = fXaxis.GetBinLowEdge(binx + 1);
  if (r1 > table[ibin]) x += fXaxis.GetBinWidth(binx + 1) * WithinCell(table, ibin, r1);
  y = fYaxis.GetBinLowEdge(biny + 1) + fYaxis.GetBinWidth(biny + 1) * r->Rndm();
}

TH1* TH1::GetCumulative(Bool_t forward, const char* suffix) const {
  FlushBuffer();
  const Int_t firstX = fXaxis.GetFirst(), lastX = fXaxis.GetLast();
  const Int_t firstY = fDimension > 1 ? fYaxis.GetFirst() : 1, lastY = fDimension > 1 ? fYaxis.GetLast() : 1;
  const Int_t firstZ = fDimension > 2 ? fZaxis.GetFirst() : 1, lastZ = fDimension > 2 ? fZaxis.GetLast() : 1;
  auto* cumulative = dynamic_cast<TH1*>(Clone((fName + (suffix ? suffix : "")).Data()));
  if (!cumulative) return nullptr;
  cumulative->Reset();
  Double_t sum = 0, esum = 0;
  auto add = [&](Int_t binx, Int_t biny, Int_t binz) {
    const Int_t bin = cumulative->GetBin(binx, biny, binz);
    sum += RetrieveBinContent(bin);
    cumulative->AddBinContent(bin, sum);
    if (fSumw2.fN) {
      esum += fSumw2.fArray[bin];
      cumulative->fSumw2.fArray[bin] = esum;
    }
  };
  if (forward) {
    for (Int_t binz = firstZ; binz <= lastZ; ++binz)
      for (Int_t biny = firstY; biny <= lastY; ++biny)
        for (Int_t binx = firstX; binx <= lastX; ++binx) add(binx, biny, binz);
  } else {
    for (Int_t binz = lastZ; binz >= firstZ; --binz)
      for (Int_t biny = lastY; biny >= firstY; --biny)
        for (Int_t binx = lastX; binx >= firstX; --binx) add(binx, biny, binz);
  }
  return cumulative;
}
