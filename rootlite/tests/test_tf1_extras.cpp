// TF1 beyond evaluation: the integral's error from a covariance, moments, points a user
// function rejects from fits, the search for a lower minimum (fit option "M"), the axes a
// function's drawing shows, DrawCopy, and gROOT's list of functions.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "TAxis.h"
#include "TCanvas.h"
#include "TF1.h"
#include "TF2.h"
#include "TGraph2D.h"
#include "TGraphErrors.h"
#include "TH1D.h"
#include "TH2D.h"
#include "TList.h"
#include "TROOT.h"
#include "painter/PadPainter.h"

namespace {

double SinModel(double* x, double* p) { return p[1] * std::sin(p[0] * x[0]); }

TEST(TF1Extras, IntegralErrorPropagatesTheCovarianceAsTheAnalyticFormula) {
  TF1 f("sinfit", SinModel, 0, 1, 2);
  const double p[2] = {3.0, 1.2};
  const double cov[4] = {0.01, 0.002, 0.002, 0.04};
  f.SetParameters(p);
  // int_0^1 p1 sin(p0 x) = p1 (1 - cos p0) / p0, and its derivatives by p0 and p1.
  const double g0 = p[1] * (std::cos(p[0]) + p[0] * std::sin(p[0]) - 1) / (p[0] * p[0]);
  const double g1 = (1 - std::cos(p[0])) / p[0];
  const double expected = std::sqrt(g0 * g0 * cov[0] + g1 * g1 * cov[3] + 2 * g0 * g1 * cov[1]);
  EXPECT_NEAR(f.IntegralError(0, 1, p, cov), expected, 1e-6 * expected);
  EXPECT_NEAR(f.IntegralError(0, 1, nullptr, cov), expected, 1e-6 * expected) << "the function's own parameters";
  const double fixedFirst[4] = {0, 0, 0, 0.04};
  EXPECT_NEAR(f.IntegralError(0, 1, p, fixedFirst), std::fabs(g1) * 0.2, 1e-6 * std::fabs(g1) * 0.2);
  testing::internal::CaptureStderr();
  EXPECT_EQ(f.IntegralError(0, 1, p, nullptr), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Error in <TF1::IntegralError>"), std::string::npos);
}

TEST(TF1Extras, MomentsOfAFunctionTakenAsADensity) {
  TF1 g("g", "gaus", -12, 12);
  g.SetParameters(3, 1.5, 0.7);
  EXPECT_NEAR(g.Mean(-12, 12), 1.5, 1e-9);
  EXPECT_NEAR(g.Variance(-12, 12), 0.49, 1e-9);
  EXPECT_NEAR(g.Moment(2, -12, 12), 0.49 + 2.25, 1e-9);
  EXPECT_NEAR(g.CentralMoment(3, -12, 12), 0, 1e-9);
  TF1 flat("flat", "[0]+0*x", 0, 2);
  flat.SetParameter(0, 5);
  EXPECT_NEAR(flat.Variance(0, 2), 1.0 / 3, 1e-12);
  const double other[1] = {0};
  testing::internal::CaptureStderr();
  EXPECT_TRUE(std::isnan(flat.Mean(0, 2, other)));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Integral zero over range"), std::string::npos);
}

bool gRejectWindow = false;
double LineRejecting(double* x, double* p) {
  if (gRejectWindow && x[0] > 2.5 && x[0] < 3.5) {
    TF1::RejectPoint();
    return 0;
  }
  return p[0] + p[1] * x[0];
}

// A falling line with a bump in [2.5, 3.5], as ROOT's exclusion example fills it.
std::unique_ptr<TH1D> LineWithBump(const char* name) {
  auto h = std::make_unique<TH1D>(name, name, 50, 0, 5);
  h->SetDirectory(nullptr);
  for (int b = 1; b <= 50; ++b) {
    const double x = h->GetBinCenter(b);
    const double v = std::round(60 - 10 * x + 3 * std::sin(5 * x) + 80 * std::exp(-0.5 * std::pow((x - 3) / 0.2, 2)));
    h->SetBinContent(b, v);
    h->SetBinError(b, std::sqrt(v));
  }
  return h;
}

TEST(TF1Extras, PointsAUserFunctionRejectsAreLeftOutOfTheFit) {
  auto h = LineWithBump("hrej");
  TF1 fl("flrej", LineRejecting, 0, 5, 2);
  fl.SetParameters(50, -5);
  gRejectWindow = true;
  ASSERT_EQ(int(h->Fit(&fl, "Q0N")), 0);
  gRejectWindow = false;
  EXPECT_FALSE(TF1::RejectedPoint()) << "the flag is left clear";
  // The same fit of the histogram without the window's bins (empty bins are not fitted).
  auto cut = LineWithBump("hcut");
  for (int b = 1; b <= 50; ++b)
    if (cut->GetBinCenter(b) > 2.5 && cut->GetBinCenter(b) < 3.5) cut->SetBinContent(b, 0), cut->SetBinError(b, 0);
  TF1 line("lineplain", "pol1", 0, 5);
  line.SetParameters(50, -5);
  ASSERT_EQ(int(cut->Fit(&line, "Q0N")), 0);
  EXPECT_EQ(fl.GetNumberFitPoints(), 40);
  EXPECT_EQ(fl.GetNDF(), line.GetNDF());
  EXPECT_NEAR(fl.GetParameter(0), line.GetParameter(0), 1e-6 * std::fabs(line.GetParameter(0)));
  EXPECT_NEAR(fl.GetParameter(1), line.GetParameter(1), 1e-6 * std::fabs(line.GetParameter(1)));
  EXPECT_NEAR(fl.GetChisquare(), line.GetChisquare(), 1e-6 * line.GetChisquare());
}

// A residual zero at p = -1 (chi-square 0) with a second, local minimum of its square near
// p = 0.974 (chi-square 0.079), behind a ridge at p = -0.31 within three errors of it.
double TwoMinima(double*, double* p) { return (p[0] + 1) * ((p[0] - 1) * (p[0] - 1) + 0.1); }

TEST(TF1Extras, OptionMFindsTheLowerMinimumThePlainFitMisses) {
  TGraphErrors g(2);
  for (int i = 0; i < 2; ++i) g.SetPoint(i, i, 0), g.SetPointError(i, 0, 1);
  TF1 plain("twominA", TwoMinima, 0, 1, 1);
  plain.SetParameter(0, 1.5);
  ASSERT_EQ(int(g.Fit(&plain, "QN")), 0);
  EXPECT_NEAR(plain.GetParameter(0), 0.974, 1e-3) << "from 1.5 the descent stops at the local minimum";
  EXPECT_GT(plain.GetChisquare(), 0.07);
  TF1 improved("twominB", TwoMinima, 0, 1, 1);
  improved.SetParameter(0, 1.5);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  ASSERT_EQ(int(g.Fit(&improved, "MN")), 0);
  testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NEAR(improved.GetParameter(0), -1, 1e-4);
  EXPECT_LT(improved.GetChisquare(), 1e-8);
  EXPECT_NE(err.find("a lower minimum was found"), std::string::npos) << err;
  // Where the first minimum is the lowest, "M" leaves the fit as it was.
  TF1 again("twominC", TwoMinima, 0, 1, 1);
  again.SetParameter(0, -0.5);
  ASSERT_EQ(int(g.Fit(&again, "QMN")), 0);
  EXPECT_NEAR(again.GetParameter(0), -1, 1e-4);
}

TEST(TF1Extras, AxesOfTheDrawingFollowTheFunctionIntoCopiesFramesAndHistograms) {
  TF1 f("faxes", "sin(x)", 0, 6);
  f.GetXaxis()->SetTitle("x title");
  f.GetYaxis()->SetTitle("y title");
  f.GetYaxis()->SetLabelSize(0.07);
  EXPECT_STREQ(f.GetXaxis()->GetTitle(), "x title");
  EXPECT_EQ(f.GetAxisAttributes(2), nullptr) << "an axis never asked for is not made";
  TCanvas c("caxes", "caxes", 300, 200);
  TF1* copy = f.DrawCopy();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &f);
  EXPECT_NE(copy->GetXaxis(), f.GetXaxis()) << "the copy has axes of its own";
  EXPECT_STREQ(copy->GetXaxis()->GetTitle(), "x title");
  EXPECT_FLOAT_EQ(copy->GetYaxis()->GetLabelSize(), 0.07f);
  EXPECT_NE(c.GetListOfPrimitives()->FindObject(copy), nullptr);
  EXPECT_DOUBLE_EQ(copy->Eval(1), std::sin(1.0));
  std::unique_ptr<TH1> frame = rootlite::paint::FunctionFrameHistogram(f, c);
  EXPECT_STREQ(frame->GetXaxis()->GetTitle(), "x title");
  EXPECT_STREQ(frame->GetYaxis()->GetTitle(), "y title");
  EXPECT_FLOAT_EQ(frame->GetYaxis()->GetLabelSize(), 0.07f);
  // The style's attributes on an axis only asked for: a label size as a histogram's.
  TH1D ref("refaxes", "", 1, 0, 1);
  ref.SetDirectory(nullptr);
  EXPECT_FLOAT_EQ(f.GetXaxis()->GetLabelSize(), ref.GetXaxis()->GetLabelSize());
  // A minimum and maximum set on the function bound its frame.
  rootlite::paint::HistRange r;
  f.SetMinimum(-2);
  f.SetMaximum(3);
  ASSERT_TRUE(rootlite::paint::FunctionFrame(f, false, false, &r));
  EXPECT_DOUBLE_EQ(r.ymin, -2);
  EXPECT_DOUBLE_EQ(r.ymax, 3);
  TF2 f2("f2axes", "x*y", 0, 1, 0, 1);
  f2.GetZaxis()->SetTitle("z title");
  EXPECT_STREQ(f2.GetHistogram()->GetZaxis()->GetTitle(), "z title");
}

TEST(TF1Extras, FunctionsAreFoundThroughGrootsListUntilRemovedFromIt) {
  auto h = LineWithBump("hlist");
  auto* f = new TF1("listedline", "pol1", 0, 5);
  TList* list = gROOT->GetListOfFunctions();
  EXPECT_EQ(list->FindObject("listedline"), f);
  EXPECT_EQ(int(h->Fit("listedline", "Q0")), 0);
  // The fit's copy is found among the histogram's functions, as ROOT's TH1::FindObject finds it.
  TObject* stored = h->FindObject("listedline");
  ASSERT_NE(stored, nullptr);
  EXPECT_NE(stored, f);
  EXPECT_EQ(h->FindObject(stored), stored);
  EXPECT_EQ(h->FindObject("nosuchfunction"), nullptr);
  TGraph2D g2(3);
  EXPECT_EQ(g2.FindObject("listedline"), nullptr) << "a graph without functions finds nothing";
  list->Remove(f);
  testing::internal::CaptureStdout();
  EXPECT_NE(int(h->Fit("listedline", "Q0N")), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Unknown function: listedline"), std::string::npos);
  delete f;
  auto* g = new TF1("listedline2", "pol1", 0, 5);
  EXPECT_EQ(list->FindObject("listedline2"), g);
  delete g;
  EXPECT_EQ(list->FindObject("listedline2"), nullptr) << "a deleted function leaves the list";
}

}  // namespace
