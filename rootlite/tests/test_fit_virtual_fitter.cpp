// TVirtualFitter::GetFitter after a fit: the parameters and covariance of the last fit, and
// the confidence band of its function over a graph, a histogram or given points.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "TF1.h"
#include "TGraph2DErrors.h"
#include "TGraphErrors.h"
#include "TH1D.h"
#include "TVirtualFitter.h"

namespace {

// A line through ten points with errors: its band is known in closed form,
// z sqrt(var a + 2 x cov(a, b) + x^2 var b), z the normal quantile.
TEST(VirtualFitter, BandOfALineOverAGraphAndAtPoints) {
  TGraphErrors g(10);
  const double dy[] = {0.3, -0.2, 0.1, 0.4, -0.5, 0.2, -0.1, 0.3, -0.3, 0.1};
  for (int i = 0; i < 10; ++i) {
    g.SetPoint(i, i, 1 + 0.5 * i + dy[i]);
    g.SetPointError(i, 0, 0.3 + 0.02 * i);
  }
  TF1 f("line", "pol1", 0, 10);
  ASSERT_EQ(int(g.Fit(&f, "Q")), 0);
  TVirtualFitter* fitter = TVirtualFitter::GetFitter();
  ASSERT_NE(fitter, nullptr);
  EXPECT_EQ(fitter->GetNumberTotalParameters(), 2);
  EXPECT_EQ(fitter->GetNumberFreeParameters(), 2);
  EXPECT_DOUBLE_EQ(fitter->GetParameter(1), f.GetParameter(1));
  EXPECT_DOUBLE_EQ(fitter->GetParError(0), f.GetParError(0));
  EXPECT_STREQ(fitter->GetParName(1), "p1");
  const double va = fitter->GetCovarianceMatrixElement(0, 0), vb = fitter->GetCovarianceMatrixElement(1, 1);
  const double cab = fitter->GetCovarianceMatrixElement(0, 1);
  EXPECT_NEAR(std::sqrt(va), f.GetParError(0), 1e-12);
  EXPECT_LT(cab, 0) << "intercept and slope of points at positive x anticorrelate";

  const double z95 = 1.959963984540054, z68 = 0.994457883209753;
  TGraphErrors band(4);
  const double xs[] = {-1, 2.5, 4, 12};
  for (int i = 0; i < 4; ++i) band.SetPoint(i, xs[i], 0);
  fitter->GetConfidenceIntervals(&band);
  double ci[4];
  fitter->GetConfidenceIntervals(4, 1, xs, ci, 0.68);
  for (int i = 0; i < 4; ++i) {
    const double x = xs[i], sd = std::sqrt(va + 2 * x * cab + x * x * vb);
    EXPECT_NEAR(band.GetY()[i], f.Eval(x), 1e-12);
    EXPECT_DOUBLE_EQ(band.GetEX()[i], 0);
    EXPECT_NEAR(band.GetEY()[i], z95 * sd, 1e-6 * sd) << "at x = " << x;
    EXPECT_NEAR(ci[i], z68 * sd, 1e-6 * sd) << "at x = " << x;
  }
}

// A histogram's bins take the function at their centres and the band as their errors; an
// object of the wrong dimension, or a fit that failed, changes nothing and says why.
TEST(VirtualFitter, BandOverAHistogramAndRefusals) {
  TH1D h("hvf", "", 20, -3, 3);
  h.SetDirectory(nullptr);
  for (int b = 1; b <= 20; ++b) {
    const double x = h.GetBinCenter(b);
    h.SetBinContent(b, 100 * std::exp(-0.5 * x * x) + (b % 3) - 1);
    h.SetBinError(b, std::sqrt(h.GetBinContent(b) + 1));
  }
  ASSERT_EQ(int(h.Fit("gaus", "Q0")), 0);
  const TF1* f = h.GetFunction("gaus");
  TH1D band("hband", "", 12, -2, 2);
  band.SetDirectory(nullptr);
  TVirtualFitter::GetFitter()->GetConfidenceIntervals(&band, 0.9);
  double centres[12], ci[12];
  for (int b = 1; b <= 12; ++b) centres[b - 1] = band.GetBinCenter(b);
  TVirtualFitter::GetFitter()->GetConfidenceIntervals(12, 1, centres, ci, 0.9);
  for (int b = 1; b <= 12; ++b) {
    EXPECT_NEAR(band.GetBinContent(b), f->Eval(centres[b - 1]), 1e-9);
    EXPECT_GT(ci[b - 1], 0);
    EXPECT_DOUBLE_EQ(band.GetBinError(b), ci[b - 1]);
  }

  TGraph2DErrors wrong(2);
  wrong.SetPoint(0, 1, 1, 7);
  wrong.SetPoint(1, 2, 2, 7);
  testing::internal::CaptureStderr();
  TVirtualFitter::GetFitter()->GetConfidenceIntervals(&wrong);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Error in <TVirtualFitter::GetConfidenceIntervals>: Invalid object passed for storing "
                     "confidence level data, must be a TGraphErrors or a TH1"),
            std::string::npos)
      << err;
  EXPECT_EQ(wrong.GetZ()[0], 7);

  // A function that cannot be evaluated at its start: the fit fails, and the fitter then
  // describes that failed fit, not the earlier one.
  TF1 bad("bad", "log([0])+x", -3, 3);
  bad.SetParameter(0, -1);
  testing::internal::CaptureStderr();
  EXPECT_NE(int(h.Fit(&bad, "Q0")), 0);
  TVirtualFitter::GetFitter()->GetConfidenceIntervals(&band);
  EXPECT_EQ(TVirtualFitter::GetFitter()->GetCovarianceMatrix(), nullptr);
  err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Error in <TVirtualFitter::GetConfidenceIntervals>: Cannot compute confidence intervals"),
            std::string::npos)
      << err;
  EXPECT_NEAR(band.GetBinContent(1), f->Eval(centres[0]), 1e-9) << "the band is left as it was";
}

}  // namespace
