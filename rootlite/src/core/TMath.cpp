// TMath functions with bodies too long to inline.
#include "TMath.h"

Double_t TMath::Gaus(Double_t x, Double_t mean, Double_t sigma, Bool_t norm) {
  if (sigma == 0) return 1.e30;
  const Double_t arg = (x - mean) / sigma;
  // Far tails underflow anyway; skip the exponential as ROOT does.
  if (arg < -39.0 || arg > 39.0) return 0.0;
  const Double_t res = std::exp(-0.5 * arg * arg);
  if (!norm) return res;
  return res / (2.50662827463100024 * sigma);  // sqrt(2 pi)
}

#include <gsl/gsl_cdf.h>
#include <gsl/gsl_randist.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_sf_gamma.h>

namespace {
// GSL's default handler aborts the process on an underflow or a domain error; these functions
// return GSL's value instead (0 for an underflow), as ROOT's do.
void QuietGsl() {
  static const bool quiet = (gsl_set_error_handler_off(), true);
  (void)quiet;
}
}  // namespace

Double_t TMath::Landau(Double_t x, Double_t mpv, Double_t sigma, Bool_t norm) {
  if (sigma <= 0) return 0;
  // GSL's Landau density is CERNLIB's DENLAN, the routine ROOT evaluates.
  QuietGsl();
  const Double_t den = gsl_ran_landau_pdf((x - mpv) / sigma);
  return norm ? den / sigma : den;
}

Double_t TMath::Poisson(Double_t x, Double_t par) {
  if (par < 0) return QuietNaN();
  if (x < 0) return 0;
  if (x == 0.0) return std::exp(-par);
  return std::exp(x * std::log(par) - LnGamma(x + 1.) - par);
}

Double_t TMath::PoissonI(Double_t x, Double_t par) { return Poisson(Double_t(Int_t(x)), par); }

Double_t TMath::Prob(Double_t chi2, Int_t ndf) {
  if (ndf <= 0) return 0;
  if (chi2 <= 0) return chi2 < 0 ? 0 : 1;
  if (!std::isfinite(chi2)) return chi2 > 0 ? 0 : QuietNaN();
  QuietGsl();
  return gsl_sf_gamma_inc_Q(0.5 * ndf, 0.5 * chi2);
}

Double_t TMath::ChisquareQuantile(Double_t p, Double_t ndf) {
  if (!(ndf > 0) || !(p > 0) || !(p < 1)) return 0;
  QuietGsl();
  return gsl_cdf_chisq_Pinv(p, ndf);
}

Double_t TMath::Freq(Double_t x) { return 0.5 * std::erfc(-x / Sqrt2()); }

Double_t TMath::BreitWigner(Double_t x, Double_t mean, Double_t gamma) {
  const Double_t bw = gamma / ((x - mean) * (x - mean) + gamma * gamma / 4);
  return bw / TwoPi();
}

Double_t TMath::Gamma(Double_t z) { return std::tgamma(z); }

Double_t TMath::Binomial(Int_t n, Int_t k) {
  if (n < 0 || k < 0 || n < k) return 0;
  if (k == 0 || n == k) return 1;
  // After step i the product is C(n - k1 + i, i), a whole number: exact while below 2^53.
  const Int_t k1 = std::min(k, n - k);
  Double_t fact = 1;
  for (Int_t i = 1; i <= k1; ++i) fact = fact * Double_t(n - k1 + i) / Double_t(i);
  return fact;
}

Double_t TMath::Gamma(Double_t a, Double_t x) {
  if (!(a > 0) || !(x > 0)) return 0;
  if (!std::isfinite(x)) return 1;
  QuietGsl();
  return gsl_sf_gamma_inc_P(a, x);
}

Double_t TMath::LnGamma(Double_t z) { return std::lgamma(z); }
