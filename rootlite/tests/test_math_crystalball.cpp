// The Crystal Ball: a shape continuous in value and slope where core and tail meet, a pdf
// that integrates to 1, a cdf that is its integral, the tail on either side by alpha's sign,
// and the predefined TF1 functions crystalball and crystalballn.
#include <gtest/gtest.h>

#include <cmath>

#include "Math/DistFunc.h"
#include "TF1.h"

namespace {

using namespace ROOT::Math;

struct Shape {
  double alpha, n, sigma, mean;
};

// The pdf integrated numerically (Simpson, fine steps) from far in the tail up to x.
double IntegratedPdf(const Shape& s, double from, double to) {
  const int steps = 200000;
  const double h = (to - from) / steps;
  double sum = crystalball_pdf(from, s.alpha, s.n, s.sigma, s.mean) + crystalball_pdf(to, s.alpha, s.n, s.sigma, s.mean);
  for (int i = 1; i < steps; ++i) sum += (i % 2 ? 4 : 2) * crystalball_pdf(from + i * h, s.alpha, s.n, s.sigma, s.mean);
  return sum * h / 3;
}

TEST(CrystalBall, ShapePdfAndCdfAgree) {
  const Shape shapes[] = {{1.5, 3, 1.2, 0.5}, {-0.8, 5, 0.7, -1}, {2.5, 1.5, 2, 3}};
  for (const Shape& s : shapes) {
    SCOPED_TRACE("alpha " + std::to_string(s.alpha) + ", n " + std::to_string(s.n));
    // Value and slope continuous where the tail starts.
    const double join = s.mean - (s.alpha > 0 ? 1 : -1) * std::fabs(s.alpha) * s.sigma, h = 1e-6 * s.sigma;
    auto f = [&](double x) { return crystalball_function(x, s.alpha, s.n, s.sigma, s.mean); };
    EXPECT_NEAR(f(join - h), f(join + h), 1e-5 * f(join));
    EXPECT_NEAR((f(join) - f(join - 2 * h)) / (2 * h), (f(join + 2 * h) - f(join)) / (2 * h), 1e-4);
    EXPECT_DOUBLE_EQ(f(s.mean), 1);
    // The tail side: the function falls more slowly there than the Gaussian would.
    const double side = s.alpha > 0 ? -1 : 1, far = s.mean + side * (std::fabs(s.alpha) + 3) * s.sigma;
    EXPECT_GT(f(far), std::exp(-0.5 * std::pow(std::fabs(s.alpha) + 3, 2)));

    const double lo = s.mean - 20 * s.sigma, hi = s.mean + 20 * s.sigma;
    for (double x : {s.mean - 3 * s.sigma, s.mean - 0.2 * s.sigma, s.mean + 1.7 * s.sigma}) {
      // The cdf from the far end of the tail (where the numerical integral cannot reach,
      // the cdf itself gives what lies beyond).
      const double beyond = s.alpha > 0 ? crystalball_cdf(lo, s.alpha, s.n, s.sigma, s.mean)
                                        : crystalball_cdf_c(hi, s.alpha, s.n, s.sigma, s.mean);
      const double below = s.alpha > 0 ? beyond + IntegratedPdf(s, lo, x)
                                       : 1 - beyond - IntegratedPdf(s, x, hi);
      EXPECT_NEAR(crystalball_cdf(x, s.alpha, s.n, s.sigma, s.mean), below, 1e-9) << "at " << x;
      EXPECT_NEAR(crystalball_cdf(x, s.alpha, s.n, s.sigma, s.mean) + crystalball_cdf_c(x, s.alpha, s.n, s.sigma, s.mean),
                  1, 1e-15);
    }
  }
  // No normalisation for n <= 1, nor for alpha = 0 or a width that is not positive.
  EXPECT_TRUE(std::isnan(crystalball_pdf(0, 1, 1, 1)));
  EXPECT_TRUE(std::isnan(crystalball_cdf(0, 0, 3, 1)));
  EXPECT_TRUE(std::isnan(crystalball_pdf(0, 1, 3, -1)));
}

TEST(CrystalBall, PredefinedFunctionsOfTF1) {
  TF1 f("cbf", "crystalball", -6, 6);
  ASSERT_EQ(f.GetNpar(), 5);
  const char* names[] = {"Constant", "Mean", "Sigma", "Alpha", "N"};
  for (int k = 0; k < 5; ++k) EXPECT_STREQ(f.GetParName(k), names[k]);
  f.SetParameters(2, 0.5, 1.2, 1.5, 3);
  for (double x : {-4.0, -1.0, 0.5, 2.0}) EXPECT_NEAR(f.Eval(x), 2 * crystalball_function(x, 1.5, 3, 1.2, 0.5), 1e-14);
  TF1 g("cbn", "crystalballn", -6, 6);
  g.SetParameters(3, 0, 1, 2, 4);
  EXPECT_NEAR(g.Eval(-2.5), 3 * crystalball_pdf(-2.5, 2, 4, 1), 1e-14);
  EXPECT_NEAR(g.Integral(-60, 10), 3, 1e-4);
}

}  // namespace
