// TH1's statistical comparisons of two histograms: the Kolmogorov-Smirnov test, Pearson's
// chi-square test (unweighted-unweighted, unweighted-weighted, weighted-weighted), with ROOT's
// options and probabilities, and the two-sample Anderson-Darling test.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "TH1.h"
#include "TMath.h"

namespace {
// The probability that a chi-square of ndf degrees of freedom exceeds chi2.
Double_t ChisquareProb(Double_t chi2, Int_t ndf) {
  if (!std::isfinite(chi2)) return chi2 > 0 || ndf <= 0 ? 0 : 1;
  return TMath::Prob(chi2, ndf);
}

// The Kolmogorov distribution's probability of a distance z or more (ROOT's TMath::KolmogorovProb).
Double_t KolmogorovProb(Double_t z) {
  const Double_t fj[4] = {-2, -8, -18, -32};
  const Double_t w = 2.50662827;
  // -pi^2/8 and its multiples by 9 and 25.
  const Double_t c1 = -1.2337005501361697, c2 = -11.103304951225528, c3 = -30.842513753404244;
  const Double_t u = TMath::Abs(z);
  if (u < 0.2) return 1;
  if (u < 0.755) {
    const Double_t v = 1. / (u * u);
    return 1 - w * (std::exp(c1 * v) + std::exp(c2 * v) + std::exp(c3 * v)) / u;
  }
  if (u < 6.8116) {
    Double_t r[4] = {0, 0, 0, 0};
    const Double_t v = u * u;
    const Int_t maxj = TMath::Max(1, TMath::Nint(3. / u));
    for (Int_t j = 0; j < maxj && j < 4; ++j) r[j] = std::exp(fj[j] * v);
    return 2 * (r[0] - r[1] + r[2] - r[3]);
  }
  return 0;
}

// The cells a chi-square test loops over: per axis the first and last bin.
struct CellRange {
  Int_t first[3] = {1, 1, 1};
  Int_t last[3] = {1, 1, 1};
  Int_t Count() const {
    return (last[0] - first[0] + 1) * (last[1] - first[1] + 1) * (last[2] - first[2] + 1);
  }
};

CellRange ChiSquareCells(const TH1& h, const TString& opt) {
  CellRange r;
  const TAxis* axes[3] = {h.GetXaxis(), h.GetYaxis(), h.GetZaxis()};
  for (Int_t a = 0; a < h.GetDimension(); ++a) {
    r.first[a] = 1;
    r.last[a] = axes[a]->GetNbins();
    if (axes[a]->TestBit(TAxis::kAxisRange)) {
      r.first[a] = axes[a]->GetFirst();
      r.last[a] = axes[a]->GetLast();
    }
    if (opt.Contains("OF")) r.last[a] = axes[a]->GetNbins() + 1;
    if (opt.Contains("UF")) r.first[a] = 0;
  }
  return r;
}

// The cells in ROOT's order (x outermost); f(bin, index in that order, i, j, k).
template <class F>
void ForEachCell(const TH1& h, const CellRange& r, F f) {
  Int_t n = 0;
  for (Int_t i = r.first[0]; i <= r.last[0]; ++i)
    for (Int_t j = r.first[1]; j <= r.last[1]; ++j)
      for (Int_t k = r.first[2]; k <= r.last[2]; ++k) f(h.GetBin(i, j, k), n++, i, j, k);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Kolmogorov-Smirnov

Double_t TH1::KolmogorovTest(const TH1* h2, Option_t* option) const {
  FlushBuffer();
  if (h2) h2->FlushBuffer();
  TString opt = option;
  opt.ToUpper();
  if (!h2) return 0;
  const TH1* h1 = this;
  const TAxis* axis1 = h1->GetXaxis();
  const TAxis* axis2 = h2->GetXaxis();
  const Int_t ncx1 = axis1->GetNbins(), ncx2 = axis2->GetNbins();
  if (h1->GetDimension() != 1 || h2->GetDimension() != 1) {
    Error("KolmogorovTest", "Histograms must be 1-D");
    return 0;
  }
  if (ncx1 != ncx2) {
    Error("KolmogorovTest", "Histograms have different number of bins, %d and %d", ncx1, ncx2);
    return 0;
  }
  for (Int_t i = 1; i <= ncx1 + 1; ++i)
    if (!TMath::AreEqualRel(axis1->GetBinLowEdge(i), axis2->GetBinLowEdge(i), 1.E-15)) {
      Error("KolmogorovTest", "Histograms are not consistent: they have different bin edges");
      return 0;
    }
  const Int_t ifirst = opt.Contains("U") ? 0 : 1;
  const Int_t ilast = opt.Contains("O") ? ncx1 + 1 : ncx1;
  Double_t sum1 = 0, sum2 = 0, w1 = 0, w2 = 0;
  for (Int_t bin = ifirst; bin <= ilast; ++bin) {
    sum1 += h1->RetrieveBinContent(bin);
    sum2 += h2->RetrieveBinContent(bin);
    const Double_t ew1 = h1->GetBinError(bin), ew2 = h2->GetBinError(bin);
    w1 += ew1 * ew1;
    w2 += ew2 * ew2;
  }
  if (sum1 == 0) {
    Error("KolmogorovTest", "Histogram1 %s integral is zero", h1->GetName());
    return 0;
  }
  if (sum2 == 0) {
    Error("KolmogorovTest", "Histogram2 %s integral is zero", h2->GetName());
    return 0;
  }
  // Effective entries; a histogram without errors stands for a function.
  const Bool_t afunc1 = !(w1 > 0), afunc2 = !(w2 > 0);
  const Double_t esum1 = afunc1 ? 0 : sum1 * sum1 / w1;
  const Double_t esum2 = afunc2 ? 0 : sum2 * sum2 / w2;
  if (afunc1 && afunc2) {
    Error("KolmogorovTest", "Errors are zero for both histograms");
    return 0;
  }
  Double_t dfmax = 0, rsum1 = 0, rsum2 = 0;
  for (Int_t bin = ifirst; bin <= ilast; ++bin) {
    rsum1 += h1->RetrieveBinContent(bin) / sum1;
    rsum2 += h2->RetrieveBinContent(bin) / sum2;
    dfmax = TMath::Max(dfmax, TMath::Abs(rsum1 - rsum2));
  }
  Double_t z;
  if (afunc1)
    z = dfmax * TMath::Sqrt(esum2);
  else if (afunc2)
    z = dfmax * TMath::Sqrt(esum1);
  else
    z = dfmax * TMath::Sqrt(esum1 * esum2 / (esum1 + esum2));
  Double_t prob = KolmogorovProb(z);
  Double_t prb1 = 0, prb2 = 0;
  if (opt.Contains("N") && !(afunc1 || afunc2)) {
    // Shape and normalisation combined (Eadie et al., 11.6.2).
    prb1 = prob;
    const Double_t d12 = esum1 - esum2;
    prb2 = ChisquareProb(d12 * d12 / (esum1 + esum2), 1);
    prob = prob > 0 && prb2 > 0 ? prob * prb2 * (1 - std::log(prob * prb2)) : 0;
  }
  if (opt.Contains("D")) {
    std::printf(" Kolmo Prob  h1 = %s, sum bin content =%g  effective entries =%g\n", h1->GetName(), sum1, esum1);
    std::printf(" Kolmo Prob  h2 = %s, sum bin content =%g  effective entries =%g\n", h2->GetName(), sum2, esum2);
    std::printf(" Kolmo Prob     = %g, Max Dist = %g\n", prob, dfmax);
    if (opt.Contains("N")) std::printf(" Kolmo Prob     = %f for shape alone, =%f for normalisation alone\n", prb1, prb2);
  }
  if (TMath::Abs(rsum1 - 1) > 0.002) Warning("KolmogorovTest", "Numerical problems with h1=%s", h1->GetName());
  if (TMath::Abs(rsum2 - 1) > 0.002) Warning("KolmogorovTest", "Numerical problems with h2=%s", h2->GetName());
  return opt.Contains("M") ? dfmax : prob;
}

// ---------------------------------------------------------------------------------------------
// Chi-square

Double_t TH1::Chi2Test(const TH1* h2, Option_t* option, Double_t* res) const {
  Double_t chi2 = 0;
  Int_t ndf = 0, igood = 0;
  TString opt = option;
  opt.ToUpper();
  const Double_t prob = Chi2TestX(h2, chi2, ndf, igood, option, res);
  if (opt.Contains("P")) std::printf("Chi2 = %f, Prob = %g, NDF = %d, igood = %d\n", chi2, prob, ndf, igood);
  if (opt.Contains("CHI2/NDF")) return ndf == 0 ? 0 : chi2 / ndf;
  if (opt.Contains("CHI2")) return chi2;
  return prob;
}

namespace {
// The totals a chi-square comparison starts from.
struct ChiSquareSums {
  Double_t sum1 = 0, sum2 = 0, sumw1 = 0, sumw2 = 0;
};

// The bin content as a number of events: the effective entries of the bin (option NORM).
Double_t EffectiveCount(Double_t cnt, Double_t esq) { return esq > 0 ? std::floor(cnt * cnt / esq + 0.5) : 0.0; }
}  // namespace

Double_t TH1::Chi2TestX(const TH1* h2, Double_t& chi2, Int_t& ndf, Int_t& igood, Option_t* option,
                        Double_t* res) const {
  FlushBuffer();
  if (h2) h2->FlushBuffer();
  chi2 = 0;
  ndf = 0;
  igood = 0;
  if (!h2) return 0;
  TString opt = option;
  opt.ToUpper();
  if (GetDimension() != h2->GetDimension()) {
    Error("Chi2TestX", "Histograms have different dimensions.");
    return 0;
  }
  if (GetNbinsX() != h2->GetNbinsX() || (fDimension > 1 && GetNbinsY() != h2->GetNbinsY()) ||
      (fDimension > 2 && GetNbinsZ() != h2->GetNbinsZ())) {
    Error("Chi2TestX", "Histograms have different number of channels");
    return 0;
  }
  const CellRange cells = ChiSquareCells(*this, opt);
  ndf = cells.Count() - 1;
  Bool_t uu = opt.Contains("UU"), uw = opt.Contains("UW"), ww = opt.Contains("WW");
  const Bool_t norm = opt.Contains("NORM");
  if (norm && !uu) Info("Chi2TestX", "NORM option should be used together with UU option. It is ignored");
  // A histogram is unweighted when its sum of weights is its effective number of entries.
  Double_t s[kNstat] = {0};
  GetStats(s);
  const Double_t content1 = s[0], eff1 = s[1] ? s[0] * s[0] / s[1] : 0.0;
  for (Double_t& v : s) v = 0;
  h2->GetStats(s);
  const Double_t content2 = s[0], eff2 = s[1] ? s[0] * s[0] / s[1] : 0.0;
  const Bool_t unweighted1 = TMath::Abs(content1 - eff1) < 1, unweighted2 = TMath::Abs(content2 - eff2) < 1;
  if (!uu && !uw && !ww) {
    if (!unweighted1)
      ww = kTRUE;
    else if (unweighted2)
      uu = kTRUE;
    else
      uw = kTRUE;
  }
  if (uw && !unweighted1) Warning("Chi2TestX", "First histogram is not unweighted and option UW has been requested");
  if (uu && !norm && (!unweighted1 || !unweighted2))
    Warning("Chi2TestX", "Both histograms are not unweighted and option UU has been requested");

  ChiSquareSums t;
  const Bool_t normUU = uu && norm;
  ForEachCell(*this, cells, [&](Int_t bin, Int_t, Int_t, Int_t, Int_t) {
    Double_t cnt1 = RetrieveBinContent(bin), cnt2 = h2->RetrieveBinContent(bin);
    const Double_t e1sq = GetBinErrorSqUnchecked(bin), e2sq = h2->GetBinErrorSqUnchecked(bin);
    if (normUU) {
      cnt1 = EffectiveCount(cnt1, e1sq);
      cnt2 = EffectiveCount(cnt2, e2sq);
    }
    t.sum1 += cnt1;
    t.sum2 += cnt2;
    if (normUU || ww) t.sumw1 += e1sq;
    if (normUU || uw || ww) t.sumw2 += e2sq;
  });
  if (normUU && (t.sumw1 <= 0.0 || t.sumw2 <= 0.0)) {
    Error("Chi2TestX", "Cannot use option NORM when one histogram has all zero errors");
    return 0;
  }
  if (t.sum1 == 0.0 || t.sum2 == 0.0) {
    Error("Chi2TestX", "one histogram is empty");
    return 0;
  }
  if (ww && t.sumw1 <= 0.0 && t.sumw2 <= 0.0) {
    Error("Chi2TestX", "Hist1 and Hist2 have both all zero errors");
    return 0;
  }
  Int_t m = 0, n = 0;
  Bool_t failed = kFALSE;
  if (uu) {
    const Double_t sum1 = t.sum1, sum2 = t.sum2, sum = sum1 + sum2;
    ForEachCell(*this, cells, [&](Int_t bin, Int_t k, Int_t, Int_t, Int_t) {
      Double_t cnt1 = RetrieveBinContent(bin), cnt2 = h2->RetrieveBinContent(bin);
      if (norm) {
        cnt1 = EffectiveCount(cnt1, GetBinErrorSqUnchecked(bin));
        cnt2 = EffectiveCount(cnt2, h2->GetBinErrorSqUnchecked(bin));
      }
      // An empty bin in both takes a degree of freedom away.
      if (Int_t(cnt1) == 0 && Int_t(cnt2) == 0) {
        --ndf;
        return;
      }
      const Double_t cntsum = cnt1 + cnt2;
      const Double_t nexp1 = cntsum * sum1 / sum;
      if (cnt1 < 1) ++m;
      if (cnt2 < 1) ++n;
      if (res) {
        // Haberman's adjusted residual.
        const Double_t correc = (1. - sum1 / sum) * (1. - cntsum / sum);
        res[k] = (cnt1 - nexp1) / TMath::Sqrt(nexp1) / TMath::Sqrt(correc);
      }
      const Double_t delta = sum2 * cnt1 - sum1 * cnt2;
      chi2 += delta * delta / cntsum;
    });
    chi2 /= sum1 * sum2;
    if (m) {
      igood += 1;
      Info("Chi2TestX", "There is a bin in h1 with less than 1 event.");
    }
    if (n) {
      igood += 2;
      Info("Chi2TestX", "There is a bin in h2 with less than 1 event.");
    }
    return ChisquareProb(chi2, ndf);
  }
  if (uw) {
    Double_t sum1 = t.sum1;
    const Double_t sum2 = t.sum2, sumw2 = t.sumw2;
    ForEachCell(*this, cells, [&](Int_t bin, Int_t k, Int_t i, Int_t j, Int_t kz) {
      if (failed) return;
      Double_t cnt1 = RetrieveBinContent(bin);
      const Double_t cnt2 = h2->RetrieveBinContent(bin);
      Double_t e2sq = h2->GetBinErrorSqUnchecked(bin);
      if (cnt1 * cnt1 == 0 && cnt2 * cnt2 == 0) {
        --ndf;
        return;
      }
      if (cnt2 * cnt2 == 0 && e2sq == 0) {
        if (sumw2 <= 0) {
          // An event in h1 where h2, without any error, has none: an infinite discrepancy.
          Error("Chi2TestX", "Hist2 has in bin (%d,%d,%d) zero content and zero errors", i, j, kz);
          failed = kTRUE;
          return;
        }
        // An error of one event, scaled by the histogram's mean weight.
        e2sq = sumw2 / sum2;
      }
      if (cnt1 < 1) ++m;
      if (e2sq > 0 && cnt2 * cnt2 / e2sq < 10) ++n;
      Double_t var1 = sum2 * cnt2 - sum1 * e2sq;
      Double_t var2 = var1 * var1 + 4. * sum2 * sum2 * cnt1 * e2sq;
      // Degenerate cases (no events in h1 and a matching h2) are moved off by one event at a
      // time, as ROOT does; each step raises cnt1, so the loops end.
      auto step = [&]() {
        sum1++;
        cnt1++;
        var1 = sum2 * cnt2 - sum1 * e2sq;
        var2 = var1 * var1 + 4. * sum2 * sum2 * cnt1 * e2sq;
      };
      for (Int_t guard = 0; guard < 1000 && (var1 * var1 + cnt1 == 0 || var1 + var2 == 0); ++guard) step();
      var2 = TMath::Sqrt(var2);
      for (Int_t guard = 0; guard < 1000 && var1 + var2 == 0; ++guard) {
        step();
        for (Int_t inner = 0; inner < 1000 && (var1 * var1 + cnt1 == 0 || var1 + var2 == 0); ++inner) step();
        var2 = TMath::Sqrt(var2);
      }
      const Double_t probb = (var1 + var2) / (2. * sum2 * sum2);
      const Double_t nexp1 = probb * sum1, nexp2 = probb * sum2;
      const Double_t delta1 = cnt1 - nexp1, delta2 = cnt2 - nexp2;
      chi2 += delta1 * delta1 / nexp1;
      if (e2sq > 0) chi2 += delta2 * delta2 / e2sq;
      if (res) {
        if (e2sq > 0) {
          const Double_t temp1 = sum2 * e2sq / var2;
          Double_t temp2 = 1.0 + (sum1 * e2sq - sum2 * cnt2) / var2;
          temp2 = temp1 * temp1 * sum1 * probb * (1.0 - probb) + temp2 * temp2 * e2sq / 4.0;
          res[k] = -delta2 / TMath::Sqrt(temp2);
        } else {
          res[k] = delta1 / TMath::Sqrt(nexp1);
        }
      }
    });
    if (failed) {
      chi2 = 0;
      return 0;
    }
    if (m) {
      igood += 1;
      Info("Chi2TestX", "There is a bin in h1 with less than 1 event.");
    }
    if (n) {
      igood += 2;
      Info("Chi2TestX", "There is a bin in h2 with less than 10 effective events.");
    }
    return ChisquareProb(chi2, ndf);
  }
  // Weighted against weighted.
  const Double_t sum1 = t.sum1, sum2 = t.sum2;
  ForEachCell(*this, cells, [&](Int_t bin, Int_t k, Int_t i, Int_t j, Int_t kz) {
    if (failed) return;
    const Double_t cnt1 = RetrieveBinContent(bin), cnt2 = h2->RetrieveBinContent(bin);
    const Double_t e1sq = GetBinErrorSqUnchecked(bin), e2sq = h2->GetBinErrorSqUnchecked(bin);
    if (cnt1 * cnt1 == 0 && cnt2 * cnt2 == 0) {
      --ndf;
      return;
    }
    if (e1sq == 0 && e2sq == 0) {
      Error("Chi2TestX", "h1 and h2 both have bin %d,%d,%d with all zero errors", i, j, kz);
      failed = kTRUE;
      return;
    }
    const Double_t sigma = sum1 * sum1 * e2sq + sum2 * sum2 * e1sq;
    const Double_t delta = sum2 * cnt1 - sum1 * cnt2;
    chi2 += delta * delta / sigma;
    if (res) {
      const Double_t probb = (cnt1 * sum1 * e2sq + cnt2 * sum2 * e1sq) / sigma;
      if (e1sq > e2sq)
        res[k] = (cnt1 - sum1 * probb) / TMath::Sqrt(e1sq * (1. - e2sq * sum1 * sum1 / sigma));
      else
        res[k] = -(cnt2 - sum2 * probb) / TMath::Sqrt(e2sq * (1. - e1sq * sum2 * sum2 / sigma));
    }
    if (e1sq > 0 && cnt1 * cnt1 / e1sq < 10) ++m;
    if (e2sq > 0 && cnt2 * cnt2 / e2sq < 10) ++n;
  });
  if (failed) {
    chi2 = 0;
    return 0;
  }
  if (m) {
    igood += 1;
    Info("Chi2TestX", "There is a bin in h1 with less than 10 effective events.");
  }
  if (n) {
    igood += 2;
    Info("Chi2TestX", "There is a bin in h2 with less than 10 effective events.");
  }
  return ChisquareProb(chi2, ndf);
}

// ---------------------------------------------------------------------------------------------
// Anderson-Darling (two samples, binned)

namespace {
// The standard deviation of the k-sample Anderson-Darling statistic for samples of the given
// sizes out of n observations (Scholz and Stephens 1987, section 3). From n = 2000 on the
// harmonic sums are replaced by their limits, log(n - 1) + Euler's constant and pi^2 / 6.
Double_t AndersonDarlingSigma(const std::vector<UInt_t>& sizes, UInt_t n) {
  const Double_t k = sizes.size();
  Double_t hInv = 0;  // sum of 1 / n_i
  for (UInt_t s : sizes) hInv += 1.0 / s;
  Double_t h = 0, g = 0;
  if (n < 2000) {
    // h = sum_{i<n} 1/i; g = sum_{i<=n-2} sum_{i<j<n} 1/((n-i) j), the inner sum being the
    // harmonic tail h - H(i).
    std::vector<Double_t> partial(n, 0.0);  // partial[i] = sum_{j<=i} 1/j
    for (UInt_t i = 1; i + 1 <= n; ++i) partial[i] = partial[i - 1] + 1.0 / i;
    h = n >= 2 ? partial[n - 1] : 0;
    for (UInt_t i = 1; i + 2 <= n; ++i) g += (h - partial[i]) / (n - i);
  } else {
    h = std::log(Double_t(n - 1)) + 0.5772156649015328606;
    g = M_PI * M_PI / 6.0;
  }
  const Double_t a = (4 * g - 6) * k + (10 - 6 * g) * hInv - 4 * g + 6;
  const Double_t b = (2 * g - 4) * k * k + 8 * h * k + (2 * g - 14 * h - 4) * hInv - 8 * h + 4 * g - 6;
  const Double_t c = (6 * h + 2 * g - 2) * k * k + (4 * h - 4 * g + 6) * k + (2 * h - 6) * hInv + 4 * h;
  const Double_t d = (2 * h + 6) * k * k - 4 * h * k;
  const Double_t N = n;
  const Double_t var = (((a * N + b) * N + c) * N + d) / ((N - 1) * (N - 2) * (N - 3));
  return std::sqrt(var);
}

// The upper-tail probability of a standardised two-sample statistic t: Scholz and Stephens's
// quantiles of the statistic for two samples at the levels below, interpolated (and
// extrapolated beyond the ends) linearly in log(p / (1 - p)) of the tail probability p.
Double_t AndersonDarlingTwoSampleProb(Double_t t) {
  static const Double_t level[35] = {.00001, .00005, .0001, .0005, .001,  .005,   .01,   .025,  .05,
                                     .075,   .1,     .2,    .3,    .4,    .5,     .6,    .7,    .8,
                                     .9,     .925,   .95,   .975,  .99,   .9925,  .995,  .9975, .999,
                                     .99925, .9995,  .99975, .9999, .999925, .99995, .999975, .99999};
  static const Double_t quantile[35] = {
      -1.1954, -1.1786, -1.166,  -1.1407, -1.1253, -1.0777, -1.0489, -0.9978, -0.9417,
      -0.8981, -0.8598, -0.7258, -0.5966, -0.4572, -0.2966, -0.1009, 0.1571,  0.5357,
      1.2255,  1.5262,  1.9633,  2.7314,  3.7825,  4.1241,  4.6044,  5.409,   6.4954,
      6.8279,  7.2755,  8.1885,  9.3061,  9.6132,  10.0989, 10.8825, 11.8537};
  const Double_t* first = quantile;
  const Double_t* last = quantile + 35;
  int i1 = int(std::lower_bound(first, last, t) - first) - 1;
  i1 = std::max(0, std::min(i1, 33));
  const int i2 = i1 + 1;
  auto logit = [](Double_t q) { return std::log((1 - q) / q); };  // of the tail 1 - q
  const Double_t l1 = logit(level[i1]), l2 = logit(level[i2]);
  const Double_t l = (l1 - l2) * (t - quantile[i2]) / (quantile[i1] - quantile[i2]) + l2;
  return std::exp(l) / (1 + std::exp(l));
}

struct BinnedObservation {
  Double_t x;
  Double_t count;
  int sample;
};

// A histogram's bins as observations at their centres: the axis range (all bins when none is
// set), bins without error left out.
void AppendBins(const TH1& h, int sample, std::vector<BinnedObservation>& out, Double_t& total) {
  const TAxis* axis = h.GetXaxis();
  const Int_t first = axis->TestBit(TAxis::kAxisRange) ? axis->GetFirst() : 1;
  const Int_t last = axis->TestBit(TAxis::kAxisRange) ? axis->GetLast() : axis->GetNbins();
  for (Int_t i = first; i <= last; ++i) {
    if (!(h.GetBinError(i) > 0)) continue;
    const Double_t c = h.GetBinContent(i);
    out.push_back({axis->GetBinCenter(i), c, sample});
    total += c;
  }
}
}  // namespace

Double_t TH1::AndersonDarlingTest(const TH1* h2, Option_t* option) const {
  Double_t advalue = 0;
  const Double_t pvalue = AndersonDarlingTest(h2, advalue);
  TString opt = option;
  opt.ToUpper();
  if (opt.Contains("D"))
    std::printf(" AndersonDarlingTest Prob     = %g, AD TestStatistic  = %g\n", pvalue, advalue);
  return opt.Contains("T") ? advalue : pvalue;
}

Double_t TH1::AndersonDarlingTest(const TH1* h2, Double_t& advalue) const {
  FlushBuffer();
  if (h2) h2->FlushBuffer();
  advalue = -1;
  if (!h2) {
    Error("AndersonDarlingTest", "no histogram to compare with");
    return -1;
  }
  if (GetDimension() != 1 || h2->GetDimension() != 1) {
    Error("AndersonDarlingTest", "Histograms must be 1-D");
    return -1;
  }
  std::vector<BinnedObservation> obs;
  Double_t n1 = 0, n2 = 0;
  AppendBins(*this, 0, obs, n1);
  AppendBins(*h2, 1, obs, n2);
  const Double_t nall = n1 + n2;
  // The variance formula divides by (N-1)(N-2)(N-3) and by each sample's size.
  if (!(n1 >= 1) || !(n2 >= 1) || !(nall >= 4) || !std::isfinite(nall) || nall > 4e9) {
    Error("AndersonDarlingTest", "the histograms hold %g and %g entries in bins with errors: too few for the test",
          n1, n2);
    return -1;
  }
  std::stable_sort(obs.begin(), obs.end(),
                   [](const BinnedObservation& a, const BinnedObservation& b) { return a.x < b.x; });
  // Formula (6) of Scholz and Stephens over the distinct centres, the last one left out.
  Double_t sum1 = 0, sum2 = 0, sumAll = 0, adsum = 0;
  for (size_t j = 0; j < obs.size();) {
    const Double_t x = obs[j].x;
    Double_t t = 0;
    for (; j < obs.size() && obs[j].x == x; ++j) {
      (obs[j].sample == 0 ? sum1 : sum2) += obs[j].count;
      sumAll += obs[j].count;
      t += obs[j].count;
    }
    if (j == obs.size()) break;
    const Double_t d1 = nall * sum1 - n1 * sumAll;
    const Double_t d2 = nall * sum2 - n2 * sumAll;
    adsum += t * (d1 * d1 / n1 + d2 * d2 / n2) / (sumAll * (nall - sumAll));
  }
  // Standardised by the statistic's mean (k - 1 = 1) and deviation, the sample sizes counted
  // as whole observations.
  const std::vector<UInt_t> sizes = {UInt_t(n1), UInt_t(n2)};
  const Double_t sigma = AndersonDarlingSigma(sizes, UInt_t(nall));
  advalue = (adsum / nall - 1) / sigma;
  return AndersonDarlingTwoSampleProb(advalue);
}
