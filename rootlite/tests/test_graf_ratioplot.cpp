// TRatioPlot: the lower graph of each calculation against values worked out by hand, ROOT's
// layout of the two pads, and the ratio points painted where their values are.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "TAxis.h"
#include "TCanvas.h"
#include "TF1.h"
#include "TFitResult.h"
#include "TFitResultPtr.h"
#include "TGraphAsymmErrors.h"
#include "TGraphErrors.h"
#include "TH1D.h"
#include "TLine.h"
#include "TList.h"
#include "TPad.h"
#include "TROOT.h"
#include "TRatioPlot.h"
#include "TStyle.h"
#include "test_png.h"

namespace fs = std::filesystem;

namespace {

class RatioPlot : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(ROOTLITE_BINARY_DIR) / "ratioplot" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(dir_);
    gROOT->cd();
    optStat_ = gStyle->GetOptStat();
    gStyle->SetOptStat(0);
    canvas_ = new TCanvas("rp", "rp", 600, 600);
    h1_ = Hist("h1", {4, 9, 0, 2});
    h2_ = Hist("h2", {2, 3, 0, 0});
  }
  void TearDown() override {
    gStyle->SetOptStat(optStat_);
    gROOT->GetListOfCanvases()->Delete();
    gPad = nullptr;
    delete h1_;
    delete h2_;
  }
  static TH1D* Hist(const char* name, const std::vector<double>& contents) {
    auto* h = new TH1D(name, name, static_cast<Int_t>(contents.size()), 0, static_cast<double>(contents.size()));
    h->SetDirectory(nullptr);
    for (size_t i = 0; i < contents.size(); ++i) h->SetBinContent(static_cast<Int_t>(i + 1), contents[i]);
    h->Sumw2();
    return h;
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  fs::path dir_;
  Int_t optStat_ = 0;
  TCanvas* canvas_ = nullptr;
  TH1D* h1_ = nullptr;
  TH1D* h2_ = nullptr;
};

// Probability of at least (upperTail) or at most k successes in n trials of probability e.
double BinomialTail(int n, int k, double e, bool upperTail) {
  double sum = 0;
  for (int j = upperTail ? k : 0; j <= (upperTail ? n : k); ++j)
    sum += std::exp(std::lgamma(n + 1.0) - std::lgamma(j + 1.0) - std::lgamma(n - j + 1.0)) *
           std::pow(e, j) * std::pow(1 - e, n - j);
  return sum;
}

// The low and high y errors and the low x error of point i, for either kind of error graph.
struct Errors {
  double yl = -1, yh = -1, xl = -1;
};
Errors ErrorsOf(const TGraph* g, Int_t i) {
  if (auto* e = dynamic_cast<const TGraphErrors*>(g)) return {e->GetErrorY(i), e->GetErrorY(i), e->GetErrorX(i)};
  if (auto* a = dynamic_cast<const TGraphAsymmErrors*>(g))
    return {a->GetErrorYlow(i), a->GetErrorYhigh(i), a->GetErrorXlow(i)};
  return {};
}

TEST_F(RatioPlot, LowerGraphOfEachCalculation) {
  // h1 = 4, 9, 0, 2 and h2 = 2, 3, 0, 0 over four unit bins, errors the square roots.
  struct Case {
    const char* option;
    const char* graphClass;
    std::vector<double> x, y, eyLow, eyHigh;
    std::vector<double> gridlines;
  };
  const double s2 = std::sqrt(2.0);
  const std::vector<Case> cases = {
      // TH1::Divide: 4/2 +- sqrt(4/4 + 16 x 2/16), 9/3 +- sqrt(9/9 + 81 x 3/81); an empty
      // divisor gives 0.
      {"divsym", "TGraphErrors", {0.5, 1.5, 2.5, 3.5}, {2, 3, 0, 0}, {std::sqrt(3.0), 2, 0, 0},
       {std::sqrt(3.0), 2, 0, 0}, {0.7, 1, 1.3}},
      // h1 - h2, errors added in quadrature.
      {"diff", "TGraphErrors", {0.5, 1.5, 2.5, 3.5}, {2, 6, 0, 2}, {std::sqrt(6.0), std::sqrt(12.0), 0, s2},
       {std::sqrt(6.0), std::sqrt(12.0), 0, s2}, {0}},
      // (h1 - h2) / error of h1, bins with no error left out, y errors 0.5.
      {"diffsig", "TGraphAsymmErrors", {0.5, 1.5, 3.5}, {1, 2, 2 / s2}, {0.5, 0.5, 0.5}, {0.5, 0.5, 0.5},
       {1, 0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    TRatioPlot rp(h1_, h2_, c.option);
    TGraph* g = rp.GetCalculationOutputGraph();
    ASSERT_NE(g, nullptr);
    EXPECT_STREQ(g->ClassName(), c.graphClass);
    ASSERT_EQ(g->GetN(), static_cast<Int_t>(c.x.size()));
    for (Int_t i = 0; i < g->GetN(); ++i) {
      EXPECT_DOUBLE_EQ(g->GetX()[i], c.x[i]);
      EXPECT_NEAR(g->GetY()[i], c.y[i], 1e-12) << i;
      const Errors e = ErrorsOf(g, i);
      EXPECT_NEAR(e.yl, c.eyLow[i], 1e-12) << i;
      EXPECT_NEAR(e.yh, c.eyHigh[i], 1e-12) << i;
      EXPECT_DOUBLE_EQ(e.xl, 0.5);
    }
    EXPECT_EQ(rp.GetGridlinePositions(), c.gridlines);
  }
}

TEST_F(RatioPlot, PoissonRatioHasClopperPearsonIntervals) {
  // "pois" (the default): h1/h2 where h1 + h2 > 0 and h2 > 0: bins 1 and 2 (2 and 3); the
  // interval is the binomial one of p = h1 in t = h1 + h2 trials at 1 sigma, e / (1 - e).
  h1_->GetSumw2()->Set(0);  // plain counts
  h2_->GetSumw2()->Set(0);
  TRatioPlot rp(h1_, h2_);
  auto* g = dynamic_cast<TGraphAsymmErrors*>(rp.GetCalculationOutputGraph());
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->GetN(), 2);
  const double alpha = (1 - 0.682689492137) / 2;
  const int pass[] = {4, 9}, trials[] = {6, 12};
  for (int i = 0; i < 2; ++i) {
    EXPECT_DOUBLE_EQ(g->GetY()[i], double(pass[i]) / (trials[i] - pass[i]));
    const double lowRatio = g->GetY()[i] - g->GetErrorYlow(i), upRatio = g->GetY()[i] + g->GetErrorYhigh(i);
    const double eLow = lowRatio / (1 + lowRatio), eUp = upRatio / (1 + upRatio);
    EXPECT_NEAR(BinomialTail(trials[i], pass[i], eLow, true), alpha, 1e-9) << i;
    EXPECT_NEAR(BinomialTail(trials[i], pass[i], eUp, false), alpha, 1e-9) << i;
    EXPECT_LT(g->GetErrorYlow(i), g->GetErrorYhigh(i));  // the Poisson interval leans up
  }
  EXPECT_EQ(rp.GetGridlinePositions(), (std::vector<double>{0.7, 1, 1.3}));
}

TEST_F(RatioPlot, FitResidualsAndBadInput) {
  TH1D* h = Hist("hfit", {4, 9, 16});
  auto* f = new TF1("flat", "[0]", 0, 3);
  f->SetParameter(0, 9);
  h->GetListOfFunctions()->Add(f);
  {
    TRatioPlot rp(h);
    TGraph* g = rp.GetCalculationOutputGraph();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->GetN(), 3);
    const double expected[] = {(4 - 9) / 2.0, 0, (16 - 9) / 4.0};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(g->GetY()[i], expected[i], 1e-12) << i;
    EXPECT_EQ(rp.GetGridlinePositions(), (std::vector<double>{1, 0, -1}));
    rp.Draw("noconfint");
    // The upper pad holds the histogram with error bars (it has Sumw2) and its fit.
    TList* up = rp.GetUpperPad()->GetListOfPrimitives();
    EXPECT_NE(up->FindObject(h), nullptr);
    EXPECT_EQ(rp.GetLowerRefGraph(), g);
  }
  delete h;
  // Missing histograms or a histogram without a function: a warning, nothing drawn, no crash.
  TH1D* bare = Hist("bare", {1, 2});
  const Int_t before = canvas_->GetListOfPrimitives()->GetSize();
  for (TRatioPlot* rp : {new TRatioPlot(nullptr, h2_), new TRatioPlot(bare)}) {
    EXPECT_EQ(rp->GetCalculationOutputGraph(), nullptr);
    rp->Draw();
    EXPECT_EQ(canvas_->GetListOfPrimitives()->GetSize(), before);
    delete rp;
  }
  delete bare;
}

TEST_F(RatioPlot, DrawSplitsThePadAndPaintsTheRatioWhereItIs) {
  h1_->SetLineColor(4);
  h2_->SetLineColor(2);
  auto* rp = new TRatioPlot(h1_, h2_, "divsym");
  rp->Draw();
  TPad* up = rp->GetUpperPad();
  TPad* low = rp->GetLowerPad();
  ASSERT_NE(up, nullptr);
  ASSERT_NE(low, nullptr);
  EXPECT_STREQ(up->GetName(), "upper_pad");
  EXPECT_STREQ(low->GetName(), "lower_pad");
  EXPECT_EQ(canvas_->GetListOfPrimitives()->IndexOf(up), 0);
  EXPECT_EQ(canvas_->GetListOfPrimitives()->IndexOf(low), 1);
  // ROOT's split at 0.3 with an inset of 0.0025, and its margins.
  EXPECT_NEAR(up->GetYlowNDC(), 0.3, 1e-6);
  EXPECT_NEAR(up->GetYlowNDC() + up->GetHNDC(), 0.9975, 1e-6);
  EXPECT_NEAR(low->GetYlowNDC(), 0.0025, 1e-6);
  EXPECT_NEAR(low->GetYlowNDC() + low->GetHNDC(), 0.3, 1e-6);
  EXPECT_FLOAT_EQ(up->GetTopMargin(), 0.1f);
  EXPECT_FLOAT_EQ(up->GetBottomMargin(), 0.05f);
  EXPECT_FLOAT_EQ(low->GetTopMargin(), 0.05f);
  EXPECT_FLOAT_EQ(low->GetBottomMargin(), 0.3f);
  EXPECT_FLOAT_EQ(low->GetLeftMargin(), up->GetLeftMargin());
  EXPECT_NEAR(rp->GetSeparationMargin(), 0.05 * 0.7 + 0.05 * 0.3, 1e-6);
  // The lower pad: the graph, then the dashed lines at 0.7, 1 and 1.3 across h1's range.
  TList* lowPrims = low->GetListOfPrimitives();
  ASSERT_EQ(lowPrims->GetSize(), 4);
  EXPECT_EQ(lowPrims->At(0), rp->GetLowerRefGraph());
  for (int i = 1; i <= 3; ++i) {
    auto* line = dynamic_cast<TLine*>(lowPrims->At(i));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetLineStyle(), 2);
    EXPECT_DOUBLE_EQ(line->GetX1(), 0);
    EXPECT_DOUBLE_EQ(line->GetX2(), 4);
  }
  EXPECT_DOUBLE_EQ(rp->GetLowerRefXaxis()->GetXmin(), 0);
  EXPECT_DOUBLE_EQ(rp->GetLowerRefXaxis()->GetXmax(), 4);
  EXPECT_NE(rp->GetUpperRefYaxis(), nullptr);

  const std::string out = Path("divsym.png");
  canvas_->SaveAs(out.c_str());
  TestPng png(out);
  ASSERT_TRUE(png.Ok());
  // Pixel of (x, y) in a pad, from the range painting gave it.
  auto pixel = [&](TPad* pad, double x, double y, int* px, int* py) {
    *px = static_cast<int>(png.W() * (pad->GetAbsXlowNDC() + pad->GetAbsWNDC() * (x - pad->GetX1()) / (pad->GetX2() - pad->GetX1())));
    *py = static_cast<int>(png.H() * (1 - pad->GetAbsYlowNDC() - pad->GetAbsHNDC() * (y - pad->GetY1()) / (pad->GetY2() - pad->GetY1())));
  };
  // The ratio points 2 and 3 (bins 1 and 2): ink at each, nothing of them halfway between
  // their levels off the bars.
  const double points[][2] = {{0.5, 2}, {1.5, 3}};
  for (const auto& pt : points) {
    int px, py;
    pixel(low, pt[0], pt[1], &px, &py);
    EXPECT_GT(png.Count(px - 3, py - 3, px + 4, py + 4, TestPng::Dark), 3) << pt[0];
  }
  int qx, qy;
  pixel(low, 2.2, 3.0, &qx, &qy);  // right of both points at the level of the second
  EXPECT_EQ(png.Count(qx - 3, qy - 3, qx + 4, qy + 4, TestPng::Dark), 0);
  // The upper pad: h1's blue line at 9 over bin 2, h2's red one at 3.
  auto colourNear = [&](TPad* pad, double x, double y, auto match) {
    int px, py;
    pixel(pad, x, y, &px, &py);
    return png.Count(px - 4, py - 2, px + 5, py + 3, match);
  };
  EXPECT_GT(colourNear(up, 1.5, 9, [](std::array<int, 3> p) { return p[2] > 150 && p[0] < 100; }), 3);
  EXPECT_GT(colourNear(up, 1.5, 3, [](std::array<int, 3> p) { return p[0] > 150 && p[2] < 100; }), 3);
  // Only the lower pad shows x labels: the band just under the upper frame stays clear.
  int lx, ly;
  pixel(up, 0, up->GetUymin(), &lx, &ly);
  EXPECT_EQ(png.Count(lx + 20, ly + 4, png.W() - 80, ly + 10, TestPng::Dark), 0);

  // A new split moves the pads.
  rp->SetSplitFraction(0.4);
  EXPECT_NEAR(up->GetYlowNDC(), 0.4, 1e-6);
  EXPECT_NEAR(low->GetYlowNDC() + low->GetHNDC(), 0.4, 1e-6);
  rp->SetSeparationMargin(0.02);
  EXPECT_NEAR(rp->GetSeparationMargin(), 0.02, 1e-6);
  delete rp;  // the pads and what they hold stay with the canvas
  EXPECT_EQ(canvas_->GetListOfPrimitives()->GetSize(), 2);
}

TEST(FitResultBand, StraightLineBandIsTheHandComputedOne) {
  // y = a + b x through five points with errors 0.5: weighted least squares by hand gives the
  // covariance, and the band at x is q sqrt(Var a + 2 x Cov ab + x^2 Var b).
  const double xs[] = {0, 1, 2, 3, 4}, ys[] = {1.1, 2.9, 5.2, 6.8, 9.1}, sigma = 0.5;
  TGraphErrors g(5);
  double s = 0, sx = 0, sxx = 0, sy = 0, sxy = 0;
  for (int i = 0; i < 5; ++i) {
    g.SetPoint(i, xs[i], ys[i]);
    g.SetPointError(i, 0, sigma);
    const double w = 1 / (sigma * sigma);
    s += w, sx += w * xs[i], sxx += w * xs[i] * xs[i], sy += w * ys[i], sxy += w * xs[i] * ys[i];
  }
  const double delta = s * sxx - sx * sx;
  const double a = (sxx * sy - sx * sxy) / delta, b = (s * sxy - sx * sy) / delta;
  const double varA = sxx / delta, varB = s / delta, covAB = -sx / delta;
  double chi2 = 0;
  for (int i = 0; i < 5; ++i) chi2 += std::pow((ys[i] - a - b * xs[i]) / sigma, 2);
  TFitResultPtr r = g.Fit("pol1", "SQ0");
  ASSERT_EQ(int(r), 0);
  EXPECT_NEAR(r->Parameter(0), a, 1e-6);
  EXPECT_NEAR(r->Parameter(1), b, 1e-6);
  const double at[] = {-1, 0.5, 2, 6};
  double ci[4] = {-1, -1, -1, -1}, ciNormal[4] = {-1, -1, -1, -1};
  r->GetConfidenceIntervals(4, 1, 1, at, ci, 0.95);
  // Unscaled, at the 1 sigma level: the normal quantile is 1.
  r->GetConfidenceIntervals(4, 1, 1, at, ciNormal, 0.682689492137, false);
  const double t975With3Dof = 3.182446305284263;
  for (int i = 0; i < 4; ++i) {
    const double width = std::sqrt(varA + 2 * at[i] * covAB + at[i] * at[i] * varB);
    EXPECT_NEAR(ci[i], t975With3Dof * std::sqrt(chi2 / 3) * width, 1e-6 * width) << at[i];
    EXPECT_NEAR(ciNormal[i], width, 1e-6 * width) << at[i];
  }
  // A result without its function (made by hand) says so and leaves the output alone.
  TFitResult bare;
  double untouched = -7;
  bare.GetConfidenceIntervals(1, 1, 1, at, &untouched, 0.95);
  EXPECT_EQ(untouched, -7);
}

TEST_F(RatioPlot, UpperAxesAreH1sAsDrawnWithTheDivisionsGivenBefore) {
  auto* rp = new TRatioPlot(h1_, h2_, "divsym");
  // Set between building and drawing: h1's title and range show; divisions given through
  // GetUpYaxis win over h1's own.
  rp->GetUpYaxis()->SetNdivisions(503);
  h1_->GetYaxis()->SetTitle("later title");
  h1_->SetMaximum(20);
  rp->Draw();
  TAxis* up = rp->GetUpYaxis();
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up, rp->GetUpperRefYaxis());
  EXPECT_STREQ(up->GetTitle(), "later title");
  EXPECT_EQ(up->GetNdivisions(), 503);
  EXPECT_DOUBLE_EQ(static_cast<TH1*>(rp->GetUpperRefObject())->GetMaximumStored(), 20);
  delete rp;
  // Without divisions given, h1's are taken as they are at Draw.
  canvas_->Clear();
  canvas_->cd();
  auto* plain = new TRatioPlot(h1_, h2_, "divsym");
  h1_->GetYaxis()->SetNdivisions(405);
  plain->Draw();
  EXPECT_EQ(plain->GetUpYaxis()->GetNdivisions(), 405);
  delete plain;
}

TEST_F(RatioPlot, FitResidualBandsFromTheFitAndTheirDrawing) {
  TH1D* h = Hist("hband", {10, 20, 30, 40, 50, 60});
  TFitResultPtr r = h->Fit("pol1", "SQ0");
  ASSERT_EQ(int(r), 0);
  // The bands, in units of each bin's error, are the fit's at the levels 0.6827 and 0.9545.
  std::vector<double> x, ci1(6), ci2(6);
  for (Int_t b = 1; b <= 6; ++b) x.push_back(h->GetBinCenter(b));
  r->GetConfidenceIntervals(6, 1, 1, x.data(), ci1.data(), 0.6827);
  r->GetConfidenceIntervals(6, 1, 1, x.data(), ci2.data(), 0.9545);
  // Given explicitly and taken from the last fit, the same bands.
  for (TFitResult* given : {r.Get(), static_cast<TFitResult*>(nullptr)}) {
    SCOPED_TRACE(given ? "given" : "last fit");
    TRatioPlot rp(h, "", given);
    TGraphErrors* band1 = rp.GetConfidenceInterval1();
    TGraphErrors* band2 = rp.GetConfidenceInterval2();
    ASSERT_NE(band1, nullptr);
    ASSERT_NE(band2, nullptr);
    ASSERT_EQ(band1->GetN(), 6);
    for (Int_t i = 0; i < 6; ++i) {
      const double error = h->GetBinError(i + 1);
      EXPECT_DOUBLE_EQ(band1->GetY()[i], 0);
      EXPECT_NEAR(band1->GetErrorY(i), ci1[i] / error, 1e-12) << i;
      EXPECT_NEAR(band2->GetErrorY(i), ci2[i] / error, 1e-12) << i;
      EXPECT_GT(band2->GetErrorY(i), band1->GetErrorY(i));
    }
  }
  // Drawn: the outer band sets the frame, then the inner one, then the residuals; the outer
  // band takes the first colour, the inner the second (ROOT's order).
  auto* rp = new TRatioPlot(h, "", r.Get());
  rp->SetConfidenceIntervalColors(kBlue, kRed);
  rp->GetLowYaxis()->SetNdivisions(504);
  rp->Draw();
  TList* low = rp->GetLowerPad()->GetListOfPrimitives();
  ASSERT_GE(low->GetSize(), 3);
  EXPECT_EQ(low->At(0), rp->GetConfidenceInterval2());
  EXPECT_EQ(low->At(1), rp->GetConfidenceInterval1());
  EXPECT_EQ(low->At(2), rp->GetCalculationOutputGraph());
  EXPECT_EQ(rp->GetLowerRefGraph(), rp->GetConfidenceInterval2());
  EXPECT_EQ(rp->GetConfidenceInterval2()->GetFillColor(), kBlue);
  EXPECT_EQ(rp->GetConfidenceInterval1()->GetFillColor(), kRed);
  // The divisions set before Draw are the painted axis's; after Draw it is that axis.
  EXPECT_EQ(rp->GetLowYaxis(), rp->GetLowerRefYaxis());
  EXPECT_EQ(rp->GetLowYaxis()->GetNdivisions(), 504);
  EXPECT_EQ(rp->GetUpYaxis(), rp->GetUpperRefYaxis());
  canvas_->SaveAs(Path("bands.png").c_str());
  TestPng png(Path("bands.png"));
  ASSERT_TRUE(png.Ok());
  EXPECT_GT(png.Count(0, 0, png.W(), png.H(), [](std::array<int, 3> p) { return p[2] > 200 && p[0] < 60 && p[1] < 60; }), 100);
  delete rp;
  // "noconfint": the residuals alone set the frame; the bands are not drawn (and not leaked).
  canvas_->cd();
  auto* plain = new TRatioPlot(h, "", r.Get());
  plain->Draw("noconfint");
  EXPECT_EQ(plain->GetLowerRefGraph(), plain->GetCalculationOutputGraph());
  EXPECT_EQ(plain->GetLowerPad()->GetListOfPrimitives()->FindObject(plain->GetConfidenceInterval1()), nullptr);
  delete plain;
  delete h;
}

}  // namespace
