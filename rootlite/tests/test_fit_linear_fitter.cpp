// TLinearFitter: exact solutions of linear models, against the closed forms of a weighted
// straight line, with fixed parameters, and the faults it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TLinearFitter.h"
#include "TVectorD.h"

namespace {

// A plane through exact points: hyp3 recovers it; without its constant term it cannot.
TEST(LinearFitter, HyperplaneThroughExactPoints) {
  const int n = 12;
  double x[n * 3], y[n];
  for (int i = 0; i < n; ++i) {
    x[3 * i] = std::sin(1.3 * i);
    x[3 * i + 1] = 0.1 * i * i;
    x[3 * i + 2] = std::cos(0.7 * i);
    y[i] = 1 + 2 * x[3 * i] - x[3 * i + 1] + 0.5 * x[3 * i + 2];
  }
  TLinearFitter lf(3);
  lf.SetFormula("hyp3");
  lf.AssignData(n, 3, x, y);
  ASSERT_EQ(lf.Eval(), 0);
  TVectorD p, e;
  lf.GetParameters(p);
  lf.GetErrors(e);
  ASSERT_EQ(p.GetNrows(), 4);
  const double truth[] = {1, 2, -1, 0.5};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(p(k), truth[k], 1e-10) << "p" << k;
    EXPECT_GT(e(k), 0);
  }
  EXPECT_LT(lf.GetChisquare(), 1e-18);

  // The assigned arrays are the caller's: a change is seen by the next Eval.
  for (int i = 0; i < n; ++i) y[i] += 3;
  ASSERT_EQ(lf.Eval(), 0);
  EXPECT_NEAR(lf.GetParameter(0), 4, 1e-10);

  lf.SetFormula("x0 ++ x[1] ++ x2");
  ASSERT_EQ(lf.Eval(), 0);
  EXPECT_EQ(lf.GetNumberTotalParameters(), 3);
  EXPECT_GT(lf.GetChisquare(), 1) << "no constant term: the points are off the plane";
}

// A straight line with errors, against the weighted least-squares closed forms; then the
// intercept fixed, against the one-parameter form.
TEST(LinearFitter, WeightedLineAndAFixedParameter) {
  const double xs[] = {0.5, 1.2, 2.0, 3.1, 4.4, 5.0, 6.3};
  const double ys[] = {1.9, 3.2, 4.1, 7.4, 9.3, 10.8, 13.9};
  const double es[] = {0.2, 0.3, 0.2, 0.5, 0.4, 0.3, 0.6};
  TLinearFitter lf(1, "pol1");
  for (int i = 0; i < 7; ++i) {
    double xi = xs[i];
    lf.AddPoint(&xi, ys[i], es[i]);
  }
  EXPECT_EQ(lf.GetNpoints(), 7);
  ASSERT_EQ(lf.Eval(), 0);
  double s = 0, sx = 0, sxx = 0, sy = 0, sxy = 0;
  for (int i = 0; i < 7; ++i) {
    const double w = 1 / (es[i] * es[i]);
    s += w, sx += w * xs[i], sxx += w * xs[i] * xs[i], sy += w * ys[i], sxy += w * xs[i] * ys[i];
  }
  const double d = s * sxx - sx * sx, a = (sxx * sy - sx * sxy) / d, b = (s * sxy - sx * sy) / d;
  EXPECT_NEAR(lf.GetParameter(0), a, 1e-12);
  EXPECT_NEAR(lf.GetParameter(1), b, 1e-12);
  EXPECT_NEAR(lf.GetParError(0), std::sqrt(sxx / d), 1e-12);
  EXPECT_NEAR(lf.GetParError(1), std::sqrt(s / d), 1e-12);
  EXPECT_NEAR(lf.GetCovarianceMatrix()[1], -sx / d, 1e-12);
  double chi2 = 0;
  for (int i = 0; i < 7; ++i) chi2 += std::pow((ys[i] - a - b * xs[i]) / es[i], 2);
  EXPECT_NEAR(lf.GetChisquare(), chi2, 1e-9 * chi2);

  lf.FixParameter(0, 0.5);
  EXPECT_TRUE(lf.IsFixed(0));
  EXPECT_EQ(lf.GetNumberFreeParameters(), 1);
  ASSERT_EQ(lf.Eval(), 0);
  double num = 0;
  for (int i = 0; i < 7; ++i) num += xs[i] * (ys[i] - 0.5) / (es[i] * es[i]);
  EXPECT_DOUBLE_EQ(lf.GetParameter(0), 0.5);
  EXPECT_EQ(lf.GetParError(0), 0);
  EXPECT_NEAR(lf.GetParameter(1), num / sxx, 1e-12);
  EXPECT_NEAR(lf.GetParError(1), 1 / std::sqrt(sxx), 1e-12);
  lf.ReleaseParameter(0);
  ASSERT_EQ(lf.Eval(), 0);
  EXPECT_NEAR(lf.GetParameter(0), a, 1e-12);
}

// What it refuses, with ROOT-style messages and a failing Eval, never a crash.
TEST(LinearFitter, RefusesWhatItCannotSolve) {
  struct Case {
    const char* what;
    const char* formula;
    double x[3];
    double e;
    const char* message;
  };
  const Case cases[] = {
      {"terms not independent: every x the same", "pol1", {2, 2, 2}, 1, "not independent"},
      {"a coordinate beyond the dimension", "x0 ++ x1", {1, 2, 3}, 1, "no formula set"},
      {"a zero error", "pol1", {1, 2, 3}, 0, "errors must be positive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::internal::CaptureStderr();
    TLinearFitter lf(1);
    lf.SetFormula(c.formula);
    for (double xi : c.x) {
      double v = xi;
      lf.AddPoint(&v, 2 * xi, c.e);
    }
    EXPECT_EQ(lf.Eval(), 1);
    EXPECT_EQ(lf.GetCovarianceMatrix(), nullptr);
    lf.GetParameter(7);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Error in <TLinearFitter::"), std::string::npos) << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_NE(err.find("Error in <TLinearFitter::GetParameter>: illegal parameter value"), std::string::npos) << err;
  }
  TVectorD v(2);
  testing::internal::CaptureStderr();
  v(5) = 1;
  EXPECT_NE(testing::internal::GetCapturedStderr().find("outside vector range"), std::string::npos);
  EXPECT_EQ(v(0), 0);
}

}  // namespace
