// ROOT::Math's special and distribution functions over GSL (ROOT's MathMore uses the same
// GSL routines). GSL's error handler is off: a domain error gives NaN, never an abort.
#include <gsl/gsl_cdf.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_randist.h>
#include <gsl/gsl_sf_bessel.h>
#include <gsl/gsl_sf_expint.h>
#include <gsl/gsl_sf_gamma.h>
#include <gsl/gsl_sf_laguerre.h>
#include <gsl/gsl_sf_legendre.h>
#include <gsl/gsl_sf_zeta.h>

#include <cmath>
#include <limits>

#include "Math/DistFunc.h"
#include "Math/SpecFunc.h"
#include "math/Minimizer.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A GSL special function's value, NaN when GSL reports an error.
template <class F>
double Checked(F f) {
  rootlite::fit::QuietGslErrors();
  gsl_sf_result r;
  return f(&r) == GSL_SUCCESS ? r.val : kNaN;
}

}  // namespace

namespace ROOT {
namespace Math {

double tgamma(double x) { return std::tgamma(x); }
double lgamma(double x) { return std::lgamma(x); }
double beta(double x, double y) {
  return Checked([&](gsl_sf_result* r) { return gsl_sf_beta_e(x, y, r); });
}
double erf(double x) { return std::erf(x); }
double erfc(double x) { return std::erfc(x); }
double inc_gamma(double a, double x) {
  return Checked([&](gsl_sf_result* r) { return gsl_sf_gamma_inc_P_e(a, x, r); });
}
double inc_gamma_c(double a, double x) {
  return Checked([&](gsl_sf_result* r) { return gsl_sf_gamma_inc_Q_e(a, x, r); });
}
double inc_beta(double x, double a, double b) {
  return Checked([&](gsl_sf_result* r) { return gsl_sf_beta_inc_e(a, b, x, r); });
}
double legendre(unsigned l, double x) {
  return Checked([&](gsl_sf_result* r) { return gsl_sf_legendre_Pl_e(int(l), x, r); });
}
double laguerre(unsigned n, double x) {
  return Checked([&](gsl_sf_result* r) { return gsl_sf_laguerre_n_e(int(n), 0, x, r); });
}
double cyl_bessel_j(double nu, double x) {
  return Checked([&](gsl_sf_result* r) { return gsl_sf_bessel_Jnu_e(nu, x, r); });
}
double cyl_bessel_i(double nu, double x) {
  return Checked([&](gsl_sf_result* r) { return gsl_sf_bessel_Inu_e(nu, x, r); });
}
double cyl_bessel_k(double nu, double x) {
  return Checked([&](gsl_sf_result* r) { return gsl_sf_bessel_Knu_e(nu, x, r); });
}
double cyl_neumann(double nu, double x) {
  return Checked([&](gsl_sf_result* r) { return gsl_sf_bessel_Ynu_e(nu, x, r); });
}
double sph_bessel(unsigned n, double x) {
  return Checked([&](gsl_sf_result* r) { return gsl_sf_bessel_jl_e(int(n), x, r); });
}
double sph_neumann(unsigned n, double x) {
  return Checked([&](gsl_sf_result* r) { return gsl_sf_bessel_yl_e(int(n), x, r); });
}
double expint(double x) {
  return Checked([&](gsl_sf_result* r) { return gsl_sf_expint_Ei_e(x, r); });
}
double riemann_zeta(double x) {
  return Checked([&](gsl_sf_result* r) { return gsl_sf_zeta_e(x, r); });
}

double normal_pdf(double x, double sigma, double x0) {
  rootlite::fit::QuietGslErrors();
  return gsl_ran_gaussian_pdf(x - x0, sigma);
}
double gaussian_pdf(double x, double sigma, double x0) { return normal_pdf(x, sigma, x0); }
double cauchy_pdf(double x, double b, double x0) {
  rootlite::fit::QuietGslErrors();
  return gsl_ran_cauchy_pdf(x - x0, b);
}
double breitwigner_pdf(double x, double gamma, double x0) {
  const double g = gamma / 2;
  return g / (M_PI * ((x - x0) * (x - x0) + g * g));
}
double chisquared_pdf(double x, double r, double x0) {
  rootlite::fit::QuietGslErrors();
  return gsl_ran_chisq_pdf(x - x0, r);
}
double exponential_pdf(double x, double lambda, double x0) {
  return x - x0 < 0 ? 0 : lambda * std::exp(-lambda * (x - x0));
}
double gamma_pdf(double x, double alpha, double theta, double x0) {
  rootlite::fit::QuietGslErrors();
  return gsl_ran_gamma_pdf(x - x0, alpha, theta);
}
double lognormal_pdf(double x, double m, double s, double x0) {
  rootlite::fit::QuietGslErrors();
  return gsl_ran_lognormal_pdf(x - x0, m, s);
}
double tdistribution_pdf(double x, double r, double x0) {
  rootlite::fit::QuietGslErrors();
  return gsl_ran_tdist_pdf(x - x0, r);
}
double fdistribution_pdf(double x, double n, double m, double x0) {
  rootlite::fit::QuietGslErrors();
  return gsl_ran_fdist_pdf(x - x0, n, m);
}
double uniform_pdf(double x, double a, double b, double x0) {
  const double t = x - x0;
  return t < b && t >= a ? 1 / (b - a) : 0;
}
double beta_pdf(double x, double a, double b) {
  rootlite::fit::QuietGslErrors();
  return gsl_ran_beta_pdf(x, a, b);
}
double poisson_pdf(unsigned int n, double mu) {
  rootlite::fit::QuietGslErrors();
  return gsl_ran_poisson_pdf(n, mu);
}
double binomial_pdf(unsigned int k, double p, unsigned int n) {
  rootlite::fit::QuietGslErrors();
  return k > n ? 0 : gsl_ran_binomial_pdf(k, p, n);
}

double normal_cdf(double x, double sigma, double x0) {
  rootlite::fit::QuietGslErrors();
  return gsl_cdf_gaussian_P(x - x0, sigma);
}
double normal_cdf_c(double x, double sigma, double x0) {
  rootlite::fit::QuietGslErrors();
  return gsl_cdf_gaussian_Q(x - x0, sigma);
}
double gaussian_cdf(double x, double sigma, double x0) { return normal_cdf(x, sigma, x0); }
double gaussian_cdf_c(double x, double sigma, double x0) { return normal_cdf_c(x, sigma, x0); }
double breitwigner_cdf(double x, double gamma, double x0) { return 0.5 + std::atan(2 * (x - x0) / gamma) / M_PI; }
double breitwigner_cdf_c(double x, double gamma, double x0) { return 0.5 - std::atan(2 * (x - x0) / gamma) / M_PI; }
double cauchy_cdf(double x, double b, double x0) {
  rootlite::fit::QuietGslErrors();
  return gsl_cdf_cauchy_P(x - x0, b);
}
double cauchy_cdf_c(double x, double b, double x0) {
  rootlite::fit::QuietGslErrors();
  return gsl_cdf_cauchy_Q(x - x0, b);
}
double chisquared_cdf(double x, double r, double x0) {
  rootlite::fit::QuietGslErrors();
  return gsl_cdf_chisq_P(x - x0, r);
}
double chisquared_cdf_c(double x, double r, double x0) {
  rootlite::fit::QuietGslErrors();
  return gsl_cdf_chisq_Q(x - x0, r);
}
double exponential_cdf(double x, double lambda, double x0) {
  rootlite::fit::QuietGslErrors();
  return gsl_cdf_exponential_P(x - x0, 1 / lambda);
}
double exponential_cdf_c(double x, double lambda, double x0) {
  rootlite::fit::QuietGslErrors();
  return gsl_cdf_exponential_Q(x - x0, 1 / lambda);
}
double gamma_cdf(double x, double alpha, double theta, double x0) {
  rootlite::fit::QuietGslErrors();
  return gsl_cdf_gamma_P(x - x0, alpha, theta);
}
double gamma_cdf_c(double x, double alpha, double theta, double x0) {
  rootlite::fit::QuietGslErrors();
  return gsl_cdf_gamma_Q(x - x0, alpha, theta);
}
double tdistribution_cdf(double x, double r, double x0) {
  rootlite::fit::QuietGslErrors();
  return gsl_cdf_tdist_P(x - x0, r);
}
double tdistribution_cdf_c(double x, double r, double x0) {
  rootlite::fit::QuietGslErrors();
  return gsl_cdf_tdist_Q(x - x0, r);
}

double normal_quantile(double z, double sigma) {
  rootlite::fit::QuietGslErrors();
  return gsl_cdf_gaussian_Pinv(z, sigma);
}
double normal_quantile_c(double z, double sigma) {
  rootlite::fit::QuietGslErrors();
  return gsl_cdf_gaussian_Qinv(z, sigma);
}
double gaussian_quantile(double z, double sigma) { return normal_quantile(z, sigma); }
double gaussian_quantile_c(double z, double sigma) { return normal_quantile_c(z, sigma); }
double chisquared_quantile(double z, double r) { return gsl_cdf_chisq_Pinv(z, r); }
double chisquared_quantile_c(double z, double r) { return gsl_cdf_chisq_Qinv(z, r); }
double exponential_quantile(double z, double lambda) {
  rootlite::fit::QuietGslErrors();
  return gsl_cdf_exponential_Pinv(z, 1 / lambda);
}
double exponential_quantile_c(double z, double lambda) {
  rootlite::fit::QuietGslErrors();
  return gsl_cdf_exponential_Qinv(z, 1 / lambda);
}
double tdistribution_quantile(double z, double r) { return gsl_cdf_tdist_Pinv(z, r); }
double tdistribution_quantile_c(double z, double r) { return gsl_cdf_tdist_Qinv(z, r); }

}  // namespace Math
}  // namespace ROOT
