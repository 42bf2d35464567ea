// The table of ROOT::Math functions a formula may call.
#include "math/NamedFunctions.h"

#include <limits>

#include "Math/DistFunc.h"
#include "Math/SpecFunc.h"

namespace rootlite {
namespace math {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// An order or count argument: a whole number >= 0, else -1.
long Whole(double v) { return v >= 0 && v == double(long(v)) ? long(v) : -1; }

// Functions f(x, a = da, b = db) of one to three arguments.
template <double (*F)(double, double, double), int Required, int Default1Times10, int Default2Times10>
double Three(const double* a, int n) {
  if (n < Required || n > 3) return kNaN;
  return F(a[0], n > 1 ? a[1] : Default1Times10 / 10.0, n > 2 ? a[2] : Default2Times10 / 10.0);
}
template <double (*F)(double, double, double, double)>
double Four(const double* a, int n) {
  if (n < 3 || n > 4) return kNaN;
  return F(a[0], a[1], a[2], n > 3 ? a[3] : 0);
}
template <double (*F)(double, double)>
double Two(const double* a, int n) {
  return n == 2 ? F(a[0], a[1]) : kNaN;
}
template <double (*F)(double)>
double One(const double* a, int n) {
  return n == 1 ? F(a[0]) : kNaN;
}
// f(order, x) with a whole order.
template <double (*F)(unsigned, double)>
double Ordered(const double* a, int n) {
  if (n != 2 || Whole(a[0]) < 0) return kNaN;
  return F(unsigned(Whole(a[0])), a[1]);
}
double IncBeta(const double* a, int n) { return n == 3 ? ROOT::Math::inc_beta(a[0], a[1], a[2]) : kNaN; }
double BetaPdf(const double* a, int n) { return n == 3 ? ROOT::Math::beta_pdf(a[0], a[1], a[2]) : kNaN; }
double PoissonPdf(const double* a, int n) {
  return n == 2 && Whole(a[0]) >= 0 ? ROOT::Math::poisson_pdf(unsigned(Whole(a[0])), a[1]) : kNaN;
}
double BinomialPdf(const double* a, int n) {
  return n == 3 && Whole(a[0]) >= 0 && Whole(a[2]) >= 0
             ? ROOT::Math::binomial_pdf(unsigned(Whole(a[0])), a[1], unsigned(Whole(a[2])))
             : kNaN;
}
double UniformPdf(const double* a, int n) {
  return n == 3 || n == 4 ? ROOT::Math::uniform_pdf(a[0], a[1], a[2], n > 3 ? a[3] : 0) : kNaN;
}

}  // namespace

const std::vector<NamedFunction>& NamedFunctions() {
  using namespace ROOT::Math;
  static const std::vector<NamedFunction> table = {
      {"ROOT::Math::tgamma", One<tgamma>},
      {"ROOT::Math::lgamma", One<lgamma>},
      {"ROOT::Math::beta", Two<beta>},
      {"ROOT::Math::erf", One<erf>},
      {"ROOT::Math::erfc", One<erfc>},
      {"ROOT::Math::inc_gamma", Two<inc_gamma>},
      {"ROOT::Math::inc_gamma_c", Two<inc_gamma_c>},
      {"ROOT::Math::inc_beta", IncBeta},
      {"ROOT::Math::legendre", Ordered<legendre>},
      {"ROOT::Math::laguerre", Ordered<laguerre>},
      {"ROOT::Math::cyl_bessel_j", Two<cyl_bessel_j>},
      {"ROOT::Math::cyl_bessel_i", Two<cyl_bessel_i>},
      {"ROOT::Math::cyl_bessel_k", Two<cyl_bessel_k>},
      {"ROOT::Math::cyl_neumann", Two<cyl_neumann>},
      {"ROOT::Math::sph_bessel", Ordered<sph_bessel>},
      {"ROOT::Math::sph_neumann", Ordered<sph_neumann>},
      {"ROOT::Math::expint", One<expint>},
      {"ROOT::Math::riemann_zeta", One<riemann_zeta>},
      {"ROOT::Math::normal_pdf", Three<normal_pdf, 1, 10, 0>},
      {"ROOT::Math::gaussian_pdf", Three<gaussian_pdf, 1, 10, 0>},
      {"ROOT::Math::cauchy_pdf", Three<cauchy_pdf, 1, 10, 0>},
      {"ROOT::Math::breitwigner_pdf", Three<breitwigner_pdf, 2, 0, 0>},
      {"ROOT::Math::chisquared_pdf", Three<chisquared_pdf, 2, 0, 0>},
      {"ROOT::Math::exponential_pdf", Three<exponential_pdf, 2, 0, 0>},
      {"ROOT::Math::gamma_pdf", Four<gamma_pdf>},
      {"ROOT::Math::lognormal_pdf", Four<lognormal_pdf>},
      {"ROOT::Math::tdistribution_pdf", Three<tdistribution_pdf, 2, 0, 0>},
      {"ROOT::Math::fdistribution_pdf", Four<fdistribution_pdf>},
      {"ROOT::Math::uniform_pdf", UniformPdf},
      {"ROOT::Math::beta_pdf", BetaPdf},
      {"ROOT::Math::poisson_pdf", PoissonPdf},
      {"ROOT::Math::binomial_pdf", BinomialPdf},
      {"ROOT::Math::normal_cdf", Three<normal_cdf, 1, 10, 0>},
      {"ROOT::Math::normal_cdf_c", Three<normal_cdf_c, 1, 10, 0>},
      {"ROOT::Math::gaussian_cdf", Three<gaussian_cdf, 1, 10, 0>},
      {"ROOT::Math::gaussian_cdf_c", Three<gaussian_cdf_c, 1, 10, 0>},
      {"ROOT::Math::cauchy_cdf", Three<cauchy_cdf, 2, 0, 0>},
      {"ROOT::Math::cauchy_cdf_c", Three<cauchy_cdf_c, 2, 0, 0>},
      {"ROOT::Math::chisquared_cdf", Three<chisquared_cdf, 2, 0, 0>},
      {"ROOT::Math::chisquared_cdf_c", Three<chisquared_cdf_c, 2, 0, 0>},
      {"ROOT::Math::exponential_cdf", Three<exponential_cdf, 2, 0, 0>},
      {"ROOT::Math::exponential_cdf_c", Three<exponential_cdf_c, 2, 0, 0>},
      {"ROOT::Math::gamma_cdf", Four<gamma_cdf>},
      {"ROOT::Math::gamma_cdf_c", Four<gamma_cdf_c>},
      {"ROOT::Math::tdistribution_cdf", Three<tdistribution_cdf, 2, 0, 0>},
      {"ROOT::Math::tdistribution_cdf_c", Three<tdistribution_cdf_c, 2, 0, 0>},
      {"ROOT::Math::normal_quantile", Two<normal_quantile>},
      {"ROOT::Math::normal_quantile_c", Two<normal_quantile_c>},
      {"ROOT::Math::gaussian_quantile", Two<gaussian_quantile>},
      {"ROOT::Math::gaussian_quantile_c", Two<gaussian_quantile_c>},
      {"ROOT::Math::chisquared_quantile", Two<chisquared_quantile>},
      {"ROOT::Math::chisquared_quantile_c", Two<chisquared_quantile_c>},
      {"ROOT::Math::exponential_quantile", Two<exponential_quantile>},
      {"ROOT::Math::exponential_quantile_c", Two<exponential_quantile_c>},
      {"ROOT::Math::tdistribution_quantile", Two<tdistribution_quantile>},
      {"ROOT::Math::tdistribution_quantile_c", Two<tdistribution_quantile_c>},
  };
  return table;
}

}  // namespace math
}  // namespace rootlite
