// ROOT::Math's and TMath's special and distribution functions against known values, called
// in C++ and through TF1 formulas as ROOT's tutorials write them; TMath::Binomial; TSystem::Load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Math/DistFunc.h"
#include "Math/SpecFunc.h"
#include "TF1.h"
#include "TF2.h"
#include "TMath.h"
#include "TSystem.h"
#include "TError.h"

namespace {

struct Known {
  const char* formula;  // as a formula writes it, in x (and y) with parameters [0], [1]
  double x, y, p0, p1;
  double direct;  // the same call in C++
  double expected;
};

TEST(MathFunctions, SpecialAndDistributionFunctionsHaveTheirKnownValues) {
  using namespace ROOT::Math;
  const Known table[] = {
      {"ROOT::Math::cyl_bessel_j([0],x)", 1, 0, 0, 0, cyl_bessel_j(0, 1), 0.7651976865579666},
      {"ROOT::Math::cyl_bessel_j([0],x)", 3, 0, 2, 0, cyl_bessel_j(2, 3), 0.4860912605858911},
      {"ROOT::Math::cyl_bessel_i([0],x)", 1, 0, 0, 0, cyl_bessel_i(0, 1), 1.2660658777520082},
      {"ROOT::Math::cyl_bessel_k([0],x)", 2, 0, 1, 0, cyl_bessel_k(1, 2), 0.13986588181652243},
      {"ROOT::Math::cyl_neumann([0],x)", 1, 0, 0, 0, cyl_neumann(0, 1), 0.08825696421567696},
      {"ROOT::Math::sph_bessel([0],x)", 1, 0, 1, 0, sph_bessel(1, 1), std::sin(1.0) - std::cos(1.0)},
      {"ROOT::Math::legendre([0],x)", 0.5, 0, 3, 0, legendre(3, 0.5), -0.4375},
      {"ROOT::Math::legendre([0],x)", 0.3, 0, 4, 0, legendre(4, 0.3), 0.0729375},
      {"ROOT::Math::tgamma(x)", 5, 0, 0, 0, ROOT::Math::tgamma(5.0), 24},
      {"ROOT::Math::lgamma(x)", 10, 0, 0, 0, ROOT::Math::lgamma(10.0), std::log(362880.0)},
      {"ROOT::Math::beta(x, y)", 2, 3, 0, 0, beta(2, 3), 1.0 / 12},
      {"ROOT::Math::inc_gamma([0],x)", 2, 0, 1, 0, inc_gamma(1, 2), 1 - std::exp(-2.0)},
      {"ROOT::Math::erfc(x)", 0.5, 0, 0, 0, ROOT::Math::erfc(0.5), std::erfc(0.5)},
      {"ROOT::Math::normal_pdf(x, [0],[1])", 1, 0, 2, 0, normal_pdf(1, 2, 0), 0.17603266338214976},
      {"ROOT::Math::gaussian_pdf(x,y)", 1, 2, 0, 0, gaussian_pdf(1, 2), 0.17603266338214976},
      {"ROOT::Math::normal_cdf(x, [0],[1])", 1.959963984540054, 0, 1, 0, normal_cdf(1.959963984540054), 0.975},
      {"ROOT::Math::normal_cdf_c(x, [0])", 1.959963984540054, 0, 1, 0, normal_cdf_c(1.959963984540054), 0.025},
      {"ROOT::Math::normal_quantile(x, [0])", 0.975, 0, 1, 0, normal_quantile(0.975, 1), 1.959963984540054},
      {"ROOT::Math::normal_quantile_c(x, [0])", 0.025, 0, 2, 0, normal_quantile_c(0.025, 2), 3.919927969080108},
      {"ROOT::Math::chisquared_pdf(x,y)", 2, 3, 0, 0, chisquared_pdf(2, 3), 0.20755374871029736},
      {"ROOT::Math::chisquared_cdf_c(x,[0])", 3.841458820694124, 0, 1, 0, chisquared_cdf_c(3.841458820694124, 1), 0.05},
      {"ROOT::Math::cauchy_pdf(x, y)", 2, 2, 0, 0, cauchy_pdf(2, 2), 0.07957747154594767},
      {"ROOT::Math::tdistribution_pdf(x,y)", 0, 1, 0, 0, tdistribution_pdf(0, 1), 1 / M_PI},
      {"ROOT::Math::tdistribution_quantile(x,[0])", 0.975, 0, 10, 0, tdistribution_quantile(0.975, 10),
       2.2281388519649385},
      {"ROOT::Math::poisson_pdf([0],x)", 2, 0, 3, 0, poisson_pdf(3, 2), 0.18044704431548356},
      {"ROOT::Math::binomial_pdf([0],x,[1])", 0.5, 0, 2, 4, binomial_pdf(2, 0.5, 4), 0.375},
      {"ROOT::Math::exponential_cdf(x,[0])", 1, 0, 2, 0, exponential_cdf(1, 2), 1 - std::exp(-2.0)},
      {"ROOT::Math::breitwigner_pdf(x,[0])", 0, 0, 2, 0, breitwigner_pdf(0, 2), 1 / M_PI},
      {"ROOT::Math::breitwigner_cdf_c(x, y)", 1, 2, 0, 0, breitwigner_cdf_c(1, 2), 0.25},
      {"TMath::BetaDist(x, [0], [1])", 0.3, 0, 2, 2, TMath::BetaDist(0.3, 2, 2), 1.26},
      {"TMath::BetaDistI(x, [0], [1])", 0.3, 0, 2, 2, TMath::BetaDistI(0.3, 2, 2), 0.216},
      {"TMath::LaplaceDist(x, [0], [1])", 1, 0, 0, 2, TMath::LaplaceDist(1, 0, 2), 0.15163266492815836},
      {"TMath::LaplaceDistI(x, [0], [1])", 1, 0, 0, 2, TMath::LaplaceDistI(1, 0, 2), 0.6967346701436833},
      {"TMath::Student(x,[0])", 0, 0, 1, 0, TMath::Student(0, 1), 1 / M_PI},
      {"TMath::StudentI(x, [0])", 2.015048372669157, 0, 5, 0, TMath::StudentI(2.015048372669157, 5), 0.95},
      {"TMath::FDist(x, [0], [1])", 1, 0, 2, 2, TMath::FDist(1, 2, 2), 0.25},
      {"TMath::FDistI(x, [0], [1])", 1, 0, 2, 2, TMath::FDistI(1, 2, 2), 0.5},
      {"TMath::GammaDist(x, [0], [1])", 2, 0, 2, 0, TMath::GammaDist(2, 2, 0), 0.2706705664732254},
      {"TMath::LogNormal(x, [0], [1])", 1, 0, 1, 0, TMath::LogNormal(1, 1, 0), 0.3989422804014327},
      {"TMath::BreitWignerRelativistic(x,[0],[1])", 1, 0, 1, 1, TMath::BreitWignerRelativistic(1, 1, 1),
       0.8194496535636713},
      {"TMath::Gamma([0], x)", 1, 0, 2, 0, TMath::Gamma(2, 1), 0.26424111765711533},
      {"TMath::BesselJ0(x)", 1, 0, 0, 0, TMath::BesselJ0(1), 0.7651976865579666},
      {"TMath::BesselK1(x)", 2, 0, 0, 0, TMath::BesselK1(2), 0.13986588181652243},
  };
  for (const Known& k : table) {
    SCOPED_TRACE(k.formula);
    // GSL's quantiles are inversions good to about 1e-11.
    EXPECT_NEAR(k.direct, k.expected, 1e-10 * std::max(1.0, std::fabs(k.expected)));
    const std::string f = k.formula;
    const bool twoD = f.find(",y)") != std::string::npos || f.find(", y)") != std::string::npos;
    double viaFormula;
    if (twoD) {
      TF2 g("g", k.formula, -10, 10, -10, 10);
      viaFormula = g.Eval(k.x, k.y);
    } else {
      TF1 g("g", k.formula, -10, 10);
      g.SetParameters(k.p0, k.p1);
      viaFormula = g.Eval(k.x);
    }
    EXPECT_DOUBLE_EQ(viaFormula, k.direct);
  }
}

TEST(MathFunctions, OutsideTheDomainOrWithWrongArgumentsTheValueIsNaN) {
  EXPECT_TRUE(std::isnan(ROOT::Math::legendre(2, 1.5)));     // |x| > 1
  EXPECT_TRUE(std::isnan(ROOT::Math::cyl_bessel_k(0, -1)));  // x <= 0
  TF1 negativeOrder("o", "ROOT::Math::legendre([0],x)", -1, 1);
  negativeOrder.SetParameter(0, -1);
  EXPECT_TRUE(std::isnan(negativeOrder.Eval(0.5)));
  TF1 fractionalOrder("o", "ROOT::Math::sph_bessel([0],x)", 0, 1);
  fractionalOrder.SetParameter(0, 1.5);
  EXPECT_TRUE(std::isnan(fractionalOrder.Eval(0.5)));
  TF1 tooMany("m", "ROOT::Math::tgamma(x, 2)", 0, 1);
  EXPECT_TRUE(std::isnan(tooMany.Eval(0.5)));
  // TMath's densities refuse parameters outside their range as ROOT's: an error and 0.
  testing::internal::CaptureStderr();
  EXPECT_EQ(TMath::BetaDist(1.5, 2, 2), 0);
  EXPECT_EQ(TMath::GammaDist(-1, 2), 0);
  EXPECT_EQ(TMath::FDist(1, 0, 2), 0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Error in <TMath::BetaDist>: parameter value outside allowed range"), std::string::npos) << err;
  EXPECT_NE(err.find("Error in <TMath::GammaDist>"), std::string::npos) << err;
  EXPECT_NE(err.find("Error in <TMath::FDist>"), std::string::npos) << err;
}

TEST(MathFunctions, BinomialCoefficients) {
  struct Case {
    int n, k;
    double expected;
  } cases[] = {{0, 0, 1}, {5, 0, 1},  {5, 5, 1}, {12, 6, 924}, {13, 4, 715}, {60, 30, 1.1826458156486115e17},
               {4, 5, 0}, {-1, 0, 0}, {4, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " over " + std::to_string(c.k));
    EXPECT_NEAR(TMath::Binomial(c.n, c.k), c.expected, 1e-14 * c.expected);
  }
  // Pascal's rule holds exactly while the coefficients are exact in a double.
  for (int n = 1; n < 50; ++n)
    for (int k = 1; k < n; ++k)
      ASSERT_EQ(TMath::Binomial(n, k), TMath::Binomial(n - 1, k - 1) + TMath::Binomial(n - 1, k)) << n << " " << k;
}

TEST(MathFunctions, PermuteWalksEachDistinctArrangementOnceInOrder) {
  Int_t a[4] = {0, 1, 2, 3};
  int count = 1;
  Int_t previous[4] = {0, 1, 2, 3};
  while (TMath::Permute(4, a)) {
    ++count;
    EXPECT_TRUE(std::lexicographical_compare(previous, previous + 4, a, a + 4)) << count;
    std::copy(a, a + 4, previous);
  }
  EXPECT_EQ(count, 24);
  Int_t repeated[5] = {1, 1, 2, 2, 3};
  count = 1;
  while (TMath::Permute(5, repeated)) ++count;
  EXPECT_EQ(count, 30);  // 5! / (2! 2!)
  EXPECT_FALSE(TMath::Permute(0, a));
}

TEST(MathFunctions, LoadAnswersForRootsOwnLibrariesAndRefusesOthers) {
  EXPECT_EQ(gSystem->Load("libMathCore"), 1);
  EXPECT_EQ(gSystem->Load("libMathMore.so"), 1);
  EXPECT_EQ(gSystem->Load("Hist"), 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(gSystem->Load("/tmp/libSomethingElse.so"), -1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Error in <TSystem::Load>: cannot load"), std::string::npos);
}

}  // namespace

namespace {
std::vector<std::string> gSeen;
void Collect(int, Bool_t, const char* location, const char*) { gSeen.push_back(location ? location : ""); }
}  // namespace

// Checking a formula evaluates it once with every parameter 0; what the functions say about
// that evaluation reaches no handler, a user's own included, while later evaluations speak.
TEST(MathFunctions, AFormulasParseTimeEvaluationIsSilentToEveryHandler) {
  gSeen.clear();
  const ErrorHandlerFunc_t old = SetErrorHandler(Collect);
  TF1 f("beta_check", "TMath::BetaDist(x,[0],[1])", 0, 1);
  const std::vector<std::string> atCheck = gSeen;
  f.SetParameters(2, 3);
  const double v = f.Eval(0.5);
  f.SetParameters(0, 0);
  f.Eval(0.5);
  SetErrorHandler(old);
  EXPECT_TRUE(atCheck.empty()) << atCheck.size() << " messages while the formula was checked";
  EXPECT_NEAR(v, TMath::BetaDist(0.5, 2, 3), 1e-12);
  EXPECT_EQ(std::count(gSeen.begin(), gSeen.end(), std::string("TMath::BetaDist")), 1);
}
