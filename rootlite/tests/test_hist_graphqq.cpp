// Quantile-quantile plots (TGraphQQ) as ROOT makes them, and the quantiles they are made of:
// TMath::Quantiles of a sample and TF1::GetQuantiles of a density.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <string>

#include "TAxis.h"
#include "TF1.h"
#include "TFile.h"
#include "TGraphQQ.h"
#include "TMath.h"

namespace {

TEST(GraphQQ, SampleQuantilesAreHyndmanAndFansSeventh) {
  Double_t x[5] = {5, 1, 4, 2, 3};
  Double_t prob[4] = {0, 0.1, 0.25, 1}, q[4];
  // kFALSE marks x as unsorted. A quantile sits at position (n - 1) p of the sorted sample,
  // counted from 0: p = 0.1 gives 0.4, hence 1 + 0.4 * (2 - 1) = 1.4.
  TMath::Quantiles(5, 4, x, q, prob, kFALSE);
  EXPECT_DOUBLE_EQ(q[0], 1);
  EXPECT_DOUBLE_EQ(q[1], 1.4);
  EXPECT_DOUBLE_EQ(q[2], 2);
  EXPECT_DOUBLE_EQ(q[3], 5);
}

TEST(GraphQQ, FunctionQuantilesInvertItsIntegral) {
  TF1 f("qdens", "x", 0, 1);  // density 2x: quantile sqrt(p)
  Double_t prob[3] = {0.25, 0.81, 1}, q[3];
  ASSERT_EQ(f.GetQuantiles(3, q, prob), 3);
  // Interior quantiles get a tolerance, but p = 1 must land exactly on the upper end of the range.
  EXPECT_NEAR(q[0], 0.5, 2e-3);
  EXPECT_NEAR(q[1], 0.9, 2e-3);
  EXPECT_DOUBLE_EQ(q[2], 1);
  // A zero integral cannot be normalised to probabilities, so the call returns 0 instead of the
  // number of quantiles.
  TF1 zero("qzero", "0*x", 0, 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(zero.GetQuantiles(3, q, prob), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Integral of function is zero"), std::string::npos);
}

TEST(GraphQQ, DataAgainstAGaussianUsesTheNormalsPlottingPositions) {
  Double_t data[6] = {0.3, -1.2, 2.5, 0.1, -0.4, 1.1};
  TF1 g("qgaus", "TMath::Gaus(x,0,1)", -10, 10);
  TGraphQQ qq(6, data, &g);
  ASSERT_EQ(qq.GetN(), 6);
  const Double_t sorted[6] = {-1.2, -0.4, 0.1, 0.3, 1.1, 2.5};
  for (int k = 0; k < 6; ++k) {
    EXPECT_DOUBLE_EQ(qq.GetY()[k], sorted[k]);
    // With n = 6 the positions (k + 0.625) / 6.25 run from 0.1 to 0.9, symmetric about 0.5 and
    // never 0 or 1, where the normal quantile is infinite.
    EXPECT_DOUBLE_EQ(qq.GetX()[k], TMath::NormQuantile((k + 1 - 0.375) / 6.25));
  }
  EXPECT_NEAR(qq.GetXq1(), -0.6744897501960817, 1e-12);
  EXPECT_NEAR(qq.GetXq2(), 0.6744897501960817, 1e-12);
  // Position 1.25 lies a quarter of the way from sorted[1] = -0.4 to sorted[2] = 0.1, a gap of
  // 0.5.
  EXPECT_DOUBLE_EQ(qq.GetYq1(), -0.4 + 0.25 * 0.5);  // (n - 1) p = 1.25
  EXPECT_DOUBLE_EQ(qq.GetYq2(), 0.3 + 0.75 * 0.8);   // 3.75
  EXPECT_STREQ(qq.GetXaxis()->GetTitle(), "theoretical quantiles");
  EXPECT_STREQ(qq.GetYaxis()->GetTitle(), "data quantiles");
}

TEST(GraphQQ, DataAgainstDataInterpolatesTheLargerSet) {
  Double_t small[3] = {3, 1, 2};
  Double_t large[5] = {50, 10, 40, 20, 30};
  // The smaller set fixes the number of points and supplies y; x is interpolated from the larger
  // one.
  TGraphQQ qq(3, small, 5, large);
  ASSERT_EQ(qq.GetN(), 3);
  EXPECT_DOUBLE_EQ(qq.GetY()[0], 1);
  EXPECT_DOUBLE_EQ(qq.GetX()[0], 10);
  EXPECT_DOUBLE_EQ(qq.GetX()[1], 30);  // position (5 - 1) * 1/2 of the sorted larger set
  EXPECT_DOUBLE_EQ(qq.GetX()[2], 50);
  // Equal sizes need no interpolation, so a set against itself lies on the diagonal.
  TGraphQQ same(3, small, 3, small);
  for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(same.GetX()[k], same.GetY()[k]);
}

TEST(GraphQQ, IsRefusedRatherThanWrittenWithoutItsRecord) {
  Double_t data[3] = {1, 2, 3};
  TGraphQQ qq(3, data);
  // The process id keeps concurrent runs from sharing a file.
  const std::string path = "/tmp/rootlite-graphqq-" + std::to_string(getpid()) + ".root";
  {
    TFile f(path.c_str(), "RECREATE");
    testing::internal::CaptureStderr();
    EXPECT_EQ(qq.Write("qq"), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("TGraphQQ is not read or written"), std::string::npos);
    f.Close();
  }
  // Reopening shows that the refused write left no key behind.
  TFile f(path.c_str());
  EXPECT_EQ(f.Get("qq"), nullptr);
  unlink(path.c_str());
}

}  // namespace
