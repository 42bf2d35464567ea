// The table of ROOT::Math functions a formula may call.
#include "math/NamedFunctions.h"

#include <limits>

#include "Math/DistFunc.h"
#include "Math/SpecFunc.h"
#include "TMath.h"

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
// TMath's functions of x and up to two parameters with defaults (as doubles).
template <Double_t (*F)(Double_t, Double_t, Double_t), int Required>
double TMath3(const double* a, int n, double d1, double d2) {
  if (n < Required || n > 3) return kNaN;
  return F(a[0], n > 1 ? a[1] : d1, n > 2 ? a[2] : d2);
}
// f(x, alpha, n, sigma, mean = 0): the Crystal Ball's.
template <double (*F)(double, double, double, double, double)>
double Five(const double* a, int n) {
  if (n < 4 || n > 5) return kNaN;
  return F(a[0], a[1], a[2], a[3], n > 4 ? a[4] : 0);
}
double Laplace(const double* a, int n) { return TMath3<TMath::LaplaceDist, 1>(a, n, 0, 1); }
double LaplaceI(const double* a, int n) { return TMath3<TMath::LaplaceDistI, 1>(a, n, 0, 1); }
double BreitWignerRel(const double* a, int n) { return TMath3<TMath::BreitWignerRelativistic, 1>(a, n, 0, 1); }
double BreitWignerT(const double* a, int n) { return TMath3<TMath::BreitWigner, 1>(a, n, 0, 1); }
double BetaDistT(const double* a, int n) { return TMath3<TMath::BetaDist, 3>(a, n, 0, 0); }
double BetaDistIT(const double* a, int n) { return TMath3<TMath::BetaDistI, 3>(a, n, 0, 0); }
double BetaIncompleteT(const double* a, int n) { return TMath3<TMath::BetaIncomplete, 3>(a, n, 0, 0); }
double FDistT(const double* a, int n) { return TMath3<TMath::FDist, 3>(a, n, 0, 0); }
double FDistIT(const double* a, int n) { return TMath3<TMath::FDistI, 3>(a, n, 0, 0); }
double GammaDistT(const double* a, int n) {
  if (n < 2 || n > 4) return kNaN;
  return TMath::GammaDist(a[0], a[1], n > 2 ? a[2] : 0, n > 3 ? a[3] : 1);
}
double LogNormalT(const double* a, int n) {
  if (n < 2 || n > 4) return kNaN;
  return TMath::LogNormal(a[0], a[1], n > 2 ? a[2] : 0, n > 3 ? a[3] : 1);
}
double GammaT(const double* a, int n) { return n == 1 ? TMath::Gamma(a[0]) : n == 2 ? TMath::Gamma(a[0], a[1]) : kNaN; }
double StudentT(const double* a, int n) { return n == 2 ? TMath::Student(a[0], a[1]) : kNaN; }
double StudentIT(const double* a, int n) { return n == 2 ? TMath::StudentI(a[0], a[1]) : kNaN; }
double PoissonT(const double* a, int n) { return n == 2 ? TMath::Poisson(a[0], a[1]) : kNaN; }
double PoissonIT(const double* a, int n) { return n == 2 ? TMath::PoissonI(a[0], a[1]) : kNaN; }
double ProbT(const double* a, int n) {
  return n == 2 && Whole(a[1]) >= 0 ? TMath::Prob(a[0], Int_t(Whole(a[1]))) : kNaN;
}
double UniformPdf(const double* a, int n) {
  return n == 3 || n == 4 ? ROOT::Math::uniform_pdf(a[0], a[1], a[2], n > 3 ? a[3] : 0) : kNaN;
}

}  // namespace

const std::vector<NamedFunction>& NamedFunctions() {
  using namespace ROOT::Math;
  static const std::vector<NamedFunction> table = {
      {"ROOT::Math::tgamma", One<ROOT::Math::tgamma>},
      {"ROOT::Math::lgamma", One<ROOT::Math::lgamma>},
      {"ROOT::Math::beta", Two<beta>},
      {"ROOT::Math::erf", One<ROOT::Math::erf>},
      {"ROOT::Math::erfc", One<ROOT::Math::erfc>},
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
      {"ROOT::Math::crystalball_function", Five<crystalball_function>},
      {"ROOT::Math::crystalball_pdf", Five<crystalball_pdf>},
      {"ROOT::Math::crystalball_integral", Five<crystalball_integral>},
      {"ROOT::Math::crystalball_cdf", Five<crystalball_cdf>},
      {"ROOT::Math::crystalball_cdf_c", Five<crystalball_cdf_c>},
      {"ROOT::Math::normal_cdf", Three<normal_cdf, 1, 10, 0>},
      {"ROOT::Math::normal_cdf_c", Three<normal_cdf_c, 1, 10, 0>},
      {"ROOT::Math::gaussian_cdf", Three<gaussian_cdf, 1, 10, 0>},
      {"ROOT::Math::gaussian_cdf_c", Three<gaussian_cdf_c, 1, 10, 0>},
      {"ROOT::Math::breitwigner_cdf", Three<breitwigner_cdf, 2, 0, 0>},
      {"ROOT::Math::breitwigner_cdf_c", Three<breitwigner_cdf_c, 2, 0, 0>},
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
      {"TMath::LaplaceDist", Laplace},
      {"TMath::LaplaceDistI", LaplaceI},
      {"TMath::BreitWigner", BreitWignerT},
      {"TMath::BreitWignerRelativistic", BreitWignerRel},
      {"TMath::Beta", Two<TMath::Beta>},
      {"TMath::BetaIncomplete", BetaIncompleteT},
      {"TMath::BetaDist", BetaDistT},
      {"TMath::BetaDistI", BetaDistIT},
      {"TMath::FDist", FDistT},
      {"TMath::FDistI", FDistIT},
      {"TMath::GammaDist", GammaDistT},
      {"TMath::LogNormal", LogNormalT},
      {"TMath::Gamma", GammaT},
      {"TMath::LnGamma", One<TMath::LnGamma>},
      {"TMath::Student", StudentT},
      {"TMath::StudentI", StudentIT},
      {"TMath::Poisson", PoissonT},
      {"TMath::PoissonI", PoissonIT},
      {"TMath::Prob", ProbT},
      {"TMath::Freq", One<TMath::Freq>},
      {"TMath::NormQuantile", One<TMath::NormQuantile>},
      {"TMath::BesselJ0", One<TMath::BesselJ0>},
      {"TMath::BesselJ1", One<TMath::BesselJ1>},
      {"TMath::BesselY0", One<TMath::BesselY0>},
      {"TMath::BesselY1", One<TMath::BesselY1>},
      {"TMath::BesselI0", One<TMath::BesselI0>},
      {"TMath::BesselI1", One<TMath::BesselI1>},
      {"TMath::BesselK0", One<TMath::BesselK0>},
      {"TMath::BesselK1", One<TMath::BesselK1>},
  };
  return table;
}

}  // namespace math
}  // namespace rootlite
