// TMath's probability densities, cumulative distributions and Bessel functions, with ROOT's
// definitions and its checks of their parameters; the special functions come from GSL
// (ROOT's TMath::BesselJ0 ... are polynomial approximations good to about 1e-8; GSL's agree
// with them to that precision).
#include <gsl/gsl_cdf.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_randist.h>
#include <gsl/gsl_sf_bessel.h>
#include <gsl/gsl_sf_gamma.h>

#include <algorithm>
#include <vector>

#include "TError.h"
#include "TMath.h"

namespace {

// GSL reports errors by return codes here, never by aborting.
void QuietGsl() {
  static const bool quiet = (gsl_set_error_handler_off(), true);
  (void)quiet;
}

// The value of a GSL special function, NaN when GSL reports an error.
template <class F>
Double_t Checked(F f) {
  QuietGsl();
  gsl_sf_result r;
  return f(&r) == GSL_SUCCESS ? r.val : TMath::QuietNaN();
}

}  // namespace

Double_t TMath::BreitWignerRelativistic(Double_t x, Double_t median, Double_t gamma) {
  const Double_t mm = median * median, gg = gamma * gamma;
  const Double_t g = std::sqrt(mm * (mm + gg));
  const Double_t k = 2 * Sqrt2() * median * gamma * g / (Pi() * std::sqrt(mm + g));
  const Double_t d = x * x - mm;
  return k / (d * d + mm * gg);
}

Double_t TMath::Beta(Double_t p, Double_t q) {
  return Checked([&](gsl_sf_result* r) { return gsl_sf_beta_e(p, q, r); });
}

Double_t TMath::BetaIncomplete(Double_t x, Double_t a, Double_t b) {
  return Checked([&](gsl_sf_result* r) { return gsl_sf_beta_inc_e(a, b, x, r); });
}

Double_t TMath::BetaDist(Double_t x, Double_t p, Double_t q) {
  if (x < 0 || x > 1 || p <= 0 || q <= 0) {
    ::Error("TMath::BetaDist", "parameter value outside allowed range");
    return 0;
  }
  return std::pow(x, p - 1) * std::pow(1 - x, q - 1) / Beta(p, q);
}

Double_t TMath::BetaDistI(Double_t x, Double_t p, Double_t q) {
  if (x < 0 || x > 1 || p <= 0 || q <= 0) {
    ::Error("TMath::BetaDistI", "parameter value outside allowed range");
    return 0;
  }
  return BetaIncomplete(x, p, q);
}

Double_t TMath::LaplaceDist(Double_t x, Double_t alpha, Double_t beta) {
  return std::exp(-std::fabs((x - alpha) / beta)) / (2 * beta);
}

Double_t TMath::LaplaceDistI(Double_t x, Double_t alpha, Double_t beta) {
  const Double_t half = 0.5 * std::exp(-std::fabs((x - alpha) / beta));
  return x <= alpha ? half : 1 - half;
}

Double_t TMath::Student(Double_t T, Double_t ndf) {
  if (ndf < 1) return 0;
  const Double_t r = ndf, rh = 0.5 * r, rh1 = rh + 0.5;
  const Double_t denom = std::sqrt(r * Pi()) * std::tgamma(rh) * std::pow(1 + T * T / r, rh1);
  return std::tgamma(rh1) / denom;
}

Double_t TMath::StudentI(Double_t T, Double_t ndf) {
  const Double_t r = ndf;
  const Double_t tail = 0.5 * BetaIncomplete(r / (r + T * T), 0.5 * r, 0.5);
  return T > 0 ? 1 - tail : tail;
}

Double_t TMath::StudentQuantile(Double_t p, Double_t ndf, Bool_t lower_tail) {
  if (ndf < 1 || p >= 1 || p <= 0) {
    ::Error("TMath::StudentQuantile", "illegal parameter values");
    return 0;
  }
  QuietGsl();
  return lower_tail ? gsl_cdf_tdist_Pinv(p, ndf) : gsl_cdf_tdist_Qinv(p, ndf);
}

Double_t TMath::FDist(Double_t F, Double_t N, Double_t M) {
  if (N < 1 || M < 1 || F < 0) {
    ::Error("TMath::FDist", "Illegal value of parameters");
    return 0;
  }
  const Double_t denom = std::tgamma(N / 2) * std::tgamma(M / 2) * std::pow(M + N * F, (N + M) / 2);
  const Double_t div = std::tgamma((N + M) / 2) * std::pow(N, N / 2) * std::pow(M, M / 2) * std::pow(F, 0.5 * N - 1);
  return div / denom;
}

Double_t TMath::FDistI(Double_t F, Double_t N, Double_t M) {
  return 1 - BetaIncomplete(M / (M + N * F), 0.5 * M, 0.5 * N);
}

Double_t TMath::GammaDist(Double_t x, Double_t gamma, Double_t mu, Double_t beta) {
  if (x < mu || gamma <= 0 || beta <= 0) {
    ::Error("TMath::GammaDist", "illegal parameter values x = %f , gamma = %f beta = %f", x, gamma, beta);
    return 0;
  }
  QuietGsl();
  return gsl_ran_gamma_pdf(x - mu, gamma, beta);
}

Double_t TMath::LogNormal(Double_t x, Double_t sigma, Double_t theta, Double_t m) {
  if (x < theta || sigma <= 0 || m <= 0) {
    ::Error("TMath::Lognormal", "illegal parameter values");
    return 0;
  }
  QuietGsl();
  return gsl_ran_lognormal_pdf(x - theta, std::log(m), sigma);
}

Double_t TMath::NormQuantile(Double_t p) {
  if (p <= 0 || p >= 1) {
    ::Error("TMath::NormQuantile", "probability outside (0, 1)");
    return 0;
  }
  QuietGsl();
  return gsl_cdf_ugaussian_Pinv(p);
}

Double_t TMath::BesselJ0(Double_t x) {
  return Checked([&](gsl_sf_result* r) { return gsl_sf_bessel_J0_e(x, r); });
}
Double_t TMath::BesselJ1(Double_t x) {
  return Checked([&](gsl_sf_result* r) { return gsl_sf_bessel_J1_e(x, r); });
}
Double_t TMath::BesselY0(Double_t x) {
  return Checked([&](gsl_sf_result* r) { return gsl_sf_bessel_Y0_e(x, r); });
}
Double_t TMath::BesselY1(Double_t x) {
  return Checked([&](gsl_sf_result* r) { return gsl_sf_bessel_Y1_e(x, r); });
}
Double_t TMath::BesselI0(Double_t x) {
  return Checked([&](gsl_sf_result* r) { return gsl_sf_bessel_I0_e(x, r); });
}
Double_t TMath::BesselI1(Double_t x) {
  return Checked([&](gsl_sf_result* r) { return gsl_sf_bessel_I1_e(x, r); });
}
Double_t TMath::BesselK0(Double_t x) {
  return Checked([&](gsl_sf_result* r) { return gsl_sf_bessel_K0_e(x, r); });
}
Double_t TMath::BesselK1(Double_t x) {
  return Checked([&](gsl_sf_result* r) { return gsl_sf_bessel_K1_e(x, r); });
}

void TMath::Quantiles(Int_t n, Int_t nprob, Double_t* x, Double_t* quantiles, Double_t* prob, Bool_t isSorted,
                      Int_t* index, Int_t type) {
  if (n <= 0 || nprob <= 0 || !x || !quantiles || !prob) return;
  if (type != 7) {
    ::Error("TMath::Quantiles", "only the default type 7 is computed");
    return;
  }
  std::vector<Double_t> sorted(x, x + n);
  if (!isSorted) std::sort(sorted.begin(), sorted.end());
  (void)index;
  for (Int_t i = 0; i < nprob; ++i) {
    const Double_t p = std::min(1.0, std::max(0.0, prob[i]));
    const Double_t at = (n - 1) * p;
    const Int_t k = std::min(n - 1, Int_t(std::floor(at)));
    const Double_t frac = at - k;
    quantiles[i] = k + 1 < n ? (1 - frac) * sorted[size_t(k)] + frac * sorted[size_t(k + 1)] : sorted[size_t(k)];
  }
}
