// Fits as ROOT behaves: options, the result object, the summary printed, what is stored and
// written (and read back by JSROOT), TF1's numerics and callables, and the faults that fit
// nothing and leave the object as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TCanvas.h"
#include "TF1.h"
#include "TF2.h"
#include "TFile.h"
#include "TFitResult.h"
#include "TFitResultPtr.h"
#include "TGraphAsymmErrors.h"
#include "TGraphErrors.h"
#include "TH1D.h"
#include "TH2D.h"
#include "TList.h"
#include "TMultiGraph.h"
#include "TPaveStats.h"
#include "TROOT.h"
#include "TVirtualPad.h"
#include "TStyle.h"
#include "test_interop_util.h"

namespace {

using interop_test::Json;

// A histogram filled with a smooth bell of known shape (no randomness).
std::unique_ptr<TH1D> Bell(const char* name) {
  auto h = std::make_unique<TH1D>(name, name, 40, -4, 4);
  h->SetDirectory(nullptr);
  for (int b = 1; b <= 40; ++b) {
    const double x = h->GetBinCenter(b);
    const double v = std::round(200 * std::exp(-0.5 * (x - 0.3) * (x - 0.3)) + 3 * std::sin(7 * x));
    h->SetBinContent(b, std::max(v, 0.0));
    h->SetBinError(b, std::sqrt(std::max(v, 1.0)));
  }
  return h;
}

int CountFunctions(const TList* l) {
  int n = 0;
  for (TObject* o : *l) n += dynamic_cast<TF1*>(o) != nullptr;
  return n;
}

TEST(FitOptions, StoreReplaceAddAndNoDraw) {
  auto h = Bell("hopt");
  TF1 f("bell", "gaus", -4, 4);
  EXPECT_EQ(int(h->Fit(&f, "Q")), 0);
  EXPECT_EQ(CountFunctions(h->GetListOfFunctions()), 1);
  TF1* stored = h->GetFunction("bell");
  ASSERT_NE(stored, nullptr);
  EXPECT_NE(stored, &f);  // a copy
  EXPECT_DOUBLE_EQ(stored->GetParameter(1), f.GetParameter(1));
  EXPECT_NEAR(f.GetParameter(1), 0.3, 0.05);
  // ROOT's gaus start: sigma limited to [0, 10 rms] of the data.
  double lo, hi;
  stored->GetParLimits(2, lo, hi);
  EXPECT_EQ(lo, 0);
  EXPECT_GT(hi, 5);
  h->Fit(&f, "Q");
  EXPECT_EQ(CountFunctions(h->GetListOfFunctions()), 1) << "a new fit replaces the old";
  TF1 line("line", "pol1", -4, 4);
  h->Fit(&line, "Q+");
  EXPECT_EQ(CountFunctions(h->GetListOfFunctions()), 2) << "\"+\" adds";
  h->Fit(&f, "QN");
  EXPECT_EQ(CountFunctions(h->GetListOfFunctions()), 2) << "\"N\" stores nothing";
  EXPECT_TRUE(h->GetFunction("line") != nullptr);
  h->Fit(&f, "Q0");
  ASSERT_EQ(CountFunctions(h->GetListOfFunctions()), 1);
  EXPECT_TRUE(h->GetFunction("bell")->TestBit(BIT(9))) << "\"0\": stored, not drawn";
}

TEST(FitOptions, ResultWithSAndTheSummaryWithoutQ) {
  auto h = Bell("hres");
  TF1 f("bell", "gaus", -4, 4);
  testing::internal::CaptureStdout();
  TFitResultPtr r = h->Fit(&f, "S");
  const std::string summary = testing::internal::GetCapturedStdout();
  EXPECT_NE(summary.find(" FCN="), std::string::npos) << summary;
  EXPECT_NE(summary.find("FROM MIGRAD    STATUS=CONVERGED"), std::string::npos) << summary;
  EXPECT_NE(summary.find("  NO.   NAME      VALUE            ERROR          SIZE      DERIVATIVE "), std::string::npos);
  EXPECT_NE(summary.find("   2  Mean "), std::string::npos) << summary;
  ASSERT_NE(r.Get(), nullptr);
  EXPECT_EQ(int(r), 0);
  EXPECT_EQ(r->Status(), 0);
  EXPECT_TRUE(r->IsValid());
  EXPECT_DOUBLE_EQ(r->Chi2(), f.GetChisquare());
  EXPECT_EQ(int(r->Ndf()), f.GetNDF());
  EXPECT_EQ(f.GetNDF(), 40 - 3);
  EXPECT_NEAR(r->Prob(), f.GetProb(), 1e-15);
  EXPECT_GT(r->Prob(), 0);
  EXPECT_LT(r->Prob(), 1);
  const TMatrixDSym cov = r->GetCovarianceMatrix(), cor = r->GetCorrelationMatrix();
  ASSERT_EQ(cov.GetNrows(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(r->Parameter(i), f.GetParameter(i));
    EXPECT_DOUBLE_EQ(r->ParError(i), f.GetParError(i));
    // A limited parameter's error is Minuit's: the internal error bar carried through the
    // limits, close to but not the covariance's linearisation; a free one's is its root.
    if (r->IsParameterBound(i))
      EXPECT_NEAR(cov(i, i), r->ParError(i) * r->ParError(i), 1e-3 * cov(i, i));
    else
      EXPECT_NEAR(cov(i, i), r->ParError(i) * r->ParError(i), 1e-12 * cov(i, i));
    EXPECT_NEAR(cor(i, i), 1, 1e-12);
    for (int j = 0; j < 3; ++j) EXPECT_DOUBLE_EQ(cov(i, j), cov(j, i));
  }
  EXPECT_EQ(r->ParName(1), "Mean");
  testing::internal::CaptureStdout();
  r->Print("V");
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("Chi2                      = "), std::string::npos) << printed;
  EXPECT_NE(printed.find("Mean                      = "), std::string::npos) << printed;
  EXPECT_NE(printed.find("Covariance Matrix:"), std::string::npos);
  EXPECT_NE(printed.find("Correlation Matrix:"), std::string::npos);
  // Without "S" there is a status and no result.
  TFitResultPtr plain = h->Fit(&f, "Q");
  EXPECT_EQ(plain.Get(), nullptr);
  EXPECT_EQ(int(plain), 0);
}

// A minimum at a limit, as Minuit reports it: the warning under the parameter's row and an
// error that is the internal error bar carried through the limit, never zero. A parameter
// inside its limits gets no warning.
TEST(FitOptions, ParameterAtItsLimitIsReportedAsMinuitDoes) {
  auto h = Bell("hlimit");
  TF1 f("narrow", "[0]*exp(-0.5*((x-[1])/[2])^2)", -4, 4);
  f.SetParameters(150, 0, 0.6);
  f.SetParLimits(2, 0.5, 0.7);  // the bell's sigma is 1
  testing::internal::CaptureStdout();
  const int status = h->Fit(&f, "");
  const std::string summary = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0);
  EXPECT_NEAR(f.GetParameter(2), 0.7, 1e-6);
  EXPECT_GT(f.GetParError(2), 1e-4);
  const size_t row = summary.find("   3  p2 ");
  ASSERT_NE(row, std::string::npos) << summary;
  EXPECT_NE(summary.find("WARNING -   - ABOVE PARAMETER IS AT LIMIT.", row), std::string::npos) << summary;
  EXPECT_EQ(summary.find("AT LIMIT"), summary.rfind("AT LIMIT")) << "one parameter is at its limit";
  f.SetParLimits(2, 0.5, 2);
  testing::internal::CaptureStdout();
  h->Fit(&f, "");
  EXPECT_EQ(testing::internal::GetCapturedStdout().find("AT LIMIT"), std::string::npos);
}

// Where the primitive `obj` sits in `pad`'s list, with its option; -1 when it is not there.
int PrimitiveIndex(TVirtualPad* pad, const TObject* obj, std::string* option = nullptr) {
  TList* l = pad->GetListOfPrimitives();
  for (Int_t i = 0; i < l->GetSize(); ++i)
    if (l->At(i) == obj) {
      if (option) *option = l->GetOptionAt(i);
      return i;
    }
  return -1;
}

// A fit draws its histogram as ROOT's does: with goption on the current pad, once (a pad
// showing it already shows the new function), a canvas made when there is none; "0" and
// "N" draw nothing.
TEST(FitOptions, FitDrawsTheHistogramUnlessZeroOrN) {
  while (gROOT->GetListOfCanvases()->GetSize() > 0) delete gROOT->GetListOfCanvases()->At(0);
  ASSERT_EQ(gPad, nullptr);
  auto h = Bell("hdrawn");
  testing::internal::CaptureStderr();
  EXPECT_EQ(int(h->Fit("gaus", "Q", "E")), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("created default TCanvas"), std::string::npos);
  ASSERT_NE(gPad, nullptr);
  std::string option;
  EXPECT_GE(PrimitiveIndex(gPad, h.get(), &option), 0);
  EXPECT_EQ(option, "E");
  const int size = gPad->GetListOfPrimitives()->GetSize();
  h->Fit("gaus", "Q", "E");
  EXPECT_EQ(gPad->GetListOfPrimitives()->GetSize(), size) << "drawn once";
  auto kept = Bell("hkept"), none = Bell("hnone");
  kept->Fit("gaus", "Q0");
  none->Fit("gaus", "QN");
  EXPECT_EQ(PrimitiveIndex(gPad, kept.get()), -1);
  EXPECT_EQ(PrimitiveIndex(gPad, none.get()), -1);
  EXPECT_NE(kept->GetFunction("gaus"), nullptr);
  EXPECT_EQ(none->GetFunction("gaus"), nullptr);
  // "same": onto the pad beside what it shows.
  kept->Fit("gaus", "Q", "same");
  EXPECT_GT(PrimitiveIndex(gPad, kept.get(), &option), PrimitiveIndex(gPad, h.get()));
  EXPECT_EQ(option, "same");
  while (gROOT->GetListOfCanvases()->GetSize() > 0) delete gROOT->GetListOfCanvases()->At(0);
}

// Bin averages of a parabola fitted with "I" give its coefficients back exactly; at the
// bin centres they would not (the average of x^2 over a bin exceeds its centre's square).
TEST(FitOptions, IntegralOfEachBinAndUnitErrors) {
  TH1D h("hint", "", 10, 0, 5);
  h.SetDirectory(nullptr);
  const double a = 1, b = -0.5, c = 0.8;
  for (int i = 1; i <= 10; ++i) {
    const double lo = h.GetBinLowEdge(i), hi = lo + h.GetBinWidth(i);
    const auto prim = [&](double x) { return a * x + b * x * x / 2 + c * x * x * x / 3; };
    h.SetBinContent(i, (prim(hi) - prim(lo)) / (hi - lo));
    h.SetBinError(i, 0.1);
  }
  TF1 p("p", "pol2", 0, 5);
  h.Fit(&p, "QIN");
  EXPECT_NEAR(p.GetParameter(0), a, 1e-6);
  EXPECT_NEAR(p.GetParameter(2), c, 1e-6);
  EXPECT_NEAR(p.GetChisquare(), 0, 1e-8);
  h.Fit(&p, "QN");
  EXPECT_GT(std::fabs(p.GetParameter(0) - a), 1e-3);
  // "W": every non-empty bin weighs 1, so the chi-square is the plain sum of squares.
  h.SetBinError(3, 5);
  TF1 k("k", "[0]", 0, 5);
  k.SetParameter(0, 1);
  h.Fit(&k, "QWN");
  double mean = 0, ss = 0;
  for (int i = 1; i <= 10; ++i) mean += h.GetBinContent(i) / 10;
  for (int i = 1; i <= 10; ++i) ss += std::pow(h.GetBinContent(i) - mean, 2);
  EXPECT_NEAR(k.GetParameter(0), mean, 1e-7);
  EXPECT_NEAR(k.GetChisquare(), ss, 1e-9 * ss);
}

// "WL" weighs each bin's likelihood by the weight of its events (e^2 / y): a histogram of
// weight-2 events fits the shape of its unweighted twin, at twice the height.
TEST(FitOptions, WeightedLikelihoodFollowsTheEventWeights) {
  auto once = Bell("hw1");
  auto twice = Bell("hw2");
  for (int b = 1; b <= 40; ++b) {
    const double v = once->GetBinContent(b);
    twice->SetBinContent(b, 2 * v);
    twice->SetBinError(b, 2 * std::sqrt(std::max(v, 1.0)));
  }
  TF1 l("l", "gaus", -4, 4), wl1("wl1", "gaus", -4, 4), wl2("wl2", "gaus", -4, 4);
  once->Fit(&l, "QLN");
  once->Fit(&wl1, "QWLN");
  twice->Fit(&wl2, "QWLN");
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(wl1.GetParameter(i), l.GetParameter(i), 1e-5 * std::fabs(l.GetParameter(i)));
  EXPECT_NEAR(wl2.GetParameter(0), 2 * l.GetParameter(0), 1e-5 * l.GetParameter(0));
  EXPECT_NEAR(wl2.GetParameter(1), l.GetParameter(1), 1e-5);
  EXPECT_NEAR(wl2.GetParameter(2), l.GetParameter(2), 1e-5);
}

// An asymmetric error counts on the side the function lies: for a constant between a point
// at 0 (upper error 2) and one at 10 (lower error 4) the weights are 1/4 and 1/16, so the
// fit gives (10 / 16) / (1/4 + 1/16) = 2.
TEST(FitGraphs, AsymmetricErrorsOnTheFunctionsSideAndMultigraphs) {
  TGraphAsymmErrors g(2);
  g.SetPoint(0, 1, 0);
  g.SetPointError(0, 0, 0, 1, 2);
  g.SetPoint(1, 2, 10);
  g.SetPointError(1, 0, 0, 4, 1);
  TF1 k("k", "[0]", 0, 3);
  k.SetParameter(0, 3);
  EXPECT_EQ(int(g.Fit(&k, "Q")), 0);
  EXPECT_NEAR(k.GetParameter(0), 2, 1e-7);
  // A graph without errors weighs every point 1; a multigraph fits all its graphs' points.
  auto* g1 = new TGraph(3);
  auto* g2 = new TGraph(3);
  for (int i = 0; i < 3; ++i) {
    g1->SetPoint(i, i, 1 + 2 * i + 0.1);
    g2->SetPoint(i, i + 3, 1 + 2 * (i + 3) - 0.1);
  }
  TMultiGraph mg("mg", "");
  mg.Add(g1);
  mg.Add(g2);
  TF1 line("line", "pol1", 0, 6);
  EXPECT_EQ(int(mg.Fit(&line, "Q")), 0);
  // Offsets +0.1 then -0.1 about x = 2.5 tilt the slope by -0.9 / 17.5.
  EXPECT_NEAR(line.GetParameter(1), 2 - 0.9 / 17.5, 1e-7);
  EXPECT_EQ(line.GetNDF(), 4);
  EXPECT_NE(mg.GetFunction("line"), nullptr);
  // By name: a predefined function fitted and stored under its name; an unknown name is
  // ROOT's line on stdout and -1, for a graph as for a multigraph.
  EXPECT_EQ(int(mg.Fit("pol1", "Q")), 0);
  ASSERT_NE(mg.GetFunction("pol1"), nullptr);
  EXPECT_NEAR(mg.GetFunction("pol1")->GetParameter(1), 2 - 0.9 / 17.5, 1e-7);
  EXPECT_EQ(int(g1->Fit("pol1", "Q")), 0);
  ASSERT_NE(g1->GetFunction("pol1"), nullptr);
  EXPECT_NEAR(g1->GetFunction("pol1")->GetParameter(1), 2, 1e-7);
  EXPECT_EQ(g1->GetFunction("line"), nullptr);
  const std::vector<std::function<int()>> unknown = {[&] { return int(g1->Fit("nosuchfunction", "Q")); },
                                                     [&] { return int(mg.Fit("nosuchfunction", "Q")); }};
  for (const auto& fit : unknown) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(fit(), -1);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Unknown function: nosuchfunction"), std::string::npos);
  }
}

// What a fit refuses: a message as ROOT's, a non-zero status, nothing stored, the
// histogram as it was.
TEST(FitFaults, RefusedFitsChangeNothing) {
  struct Fault {
    const char* name;
    std::function<int(TH1D&)> fit;  // may first damage the histogram
    const char* message;
  };
  TF1 gaus("fg", "gaus", -4, 4);
  TF1 constant("fc", "3", -4, 4);
  TF1 limited("fl", "[0]+[1]*x", -4, 4);
  limited.SetParLimits(1, 2, 1);
  // A parameter the function does not depend on: no curvature along it, no minimum. (Two
  // that enter only as a product are a valid minimum, forced positive-definite.)
  TF1 ignored("fd", "[0]*x+0*[1]", -4, 4);
  ignored.SetParameters(1, 1);
  const std::vector<Fault> faults = {
      {"empty histogram", [&](TH1D& h) { for (int b = 0; b <= 41; ++b) h.SetBinContent(b, 0), h.SetBinError(b, 0); return int(h.Fit(&gaus, "Q")); }, "Warning in <Fit>: Fit data is empty"},
      {"range without bins", [&](TH1D& h) { return int(h.Fit(&gaus, "Q", "", 10, 20)); }, "Warning in <Fit>: Fit data is empty"},
      {"no parameters", [&](TH1D& h) { return int(h.Fit(&constant, "Q")); }, "Error in <TH1::Fit>: function fc has no parameters"},
      {"NaN content", [&](TH1D& h) { h.SetBinContent(7, std::nan("")); return int(h.Fit(&gaus, "Q")); }, "Error in <TH1::Fit>: bin 7"},
      {"infinite content", [&](TH1D& h) { h.SetBinContent(9, HUGE_VAL); return int(h.Fit(&gaus, "Q")); }, "Error in <TH1::Fit>: bin 9"},
      {"limits low > high", [&](TH1D& h) { return int(h.Fit(&limited, "Q")); }, "Error in <TH1::Fit>: parameter 1 (p1) has limits"},
      {"no convergence", [&](TH1D& h) { return int(h.Fit(&ignored, "Q")); }, "Warning in <Fit>: Abnormal termination of minimization."},
      {"null function", [&](TH1D& h) { return int(h.Fit(static_cast<TF1*>(nullptr), "Q")); }, "Error in <TH1::Fit>: function may not be null pointer"},
      {"two variables for one axis", [&](TH1D& h) { TF2 f2("f2", "[0]*x*y", -4, 4, -4, 4); return int(h.Fit(&f2, "Q")); }, "Error in <TH1::Fit>: function f2 dimension, 2, is greater than fit object dimension, 1"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    auto h = Bell("hfault");
    TF1 first("first", "pol0", -4, 4);
    h->Fit(&first, "Q");
    ASSERT_EQ(CountFunctions(h->GetListOfFunctions()), 1);
    testing::internal::CaptureStderr();
    const int status = f.fit(*h);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(status, 0);
    EXPECT_NE(err.find(f.message), std::string::npos) << err;
    ASSERT_EQ(CountFunctions(h->GetListOfFunctions()), 1) << "nothing stored";
    EXPECT_NE(h->GetFunction("first"), nullptr) << "the earlier fit stays";
    // The contents as the fault left them: only the damaged bins differ from a fresh one.
    auto fresh = Bell("fresh");
    for (int b = 1; b <= 40; ++b)
      if (b != 7 && b != 9 && std::string(f.name) != "empty histogram")
        EXPECT_EQ(h->GetBinContent(b), fresh->GetBinContent(b)) << "bin " << b;
  }
  // Graphs: empty, and a point that is not a number.
  TGraphErrors empty;
  testing::internal::CaptureStderr();
  EXPECT_NE(int(empty.Fit(&gaus, "Q")), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Fit data is empty"), std::string::npos);
  TGraphErrors bad(3);
  bad.SetPoint(1, std::nan(""), 1);
  testing::internal::CaptureStderr();
  EXPECT_NE(int(bad.Fit(&gaus, "Q")), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Error in <TGraph::Fit>: point 1"), std::string::npos);
  EXPECT_EQ(CountFunctions(bad.GetListOfFunctions()), 0);
  TF2 plane("plane", "[0]*x+y", 0, 1, 0, 1);
  testing::internal::CaptureStderr();
  EXPECT_NE(int(empty.Fit(&plane, "Q")), 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("is greater than fit object dimension, 1"), std::string::npos);
  // An unknown function name: ROOT's line on stdout.
  auto h = Bell("hname");
  testing::internal::CaptureStdout();
  EXPECT_EQ(int(h->Fit("nosuchfunction", "Q")), -1);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("Unknown function: nosuchfunction"), std::string::npos);
}

struct Scaled {
  double k = 2;
  double Eval(double* x, double* p) { return k * p[0] * x[0]; }
};

double FreeLine(double* x, double* p) { return p[0] + p[1] * x[0]; }

TEST(FitFunctions, CallablesParametersAndNumerics) {
  TF1 free("free", FreeLine, 0, 10, 2);
  free.SetParameters(1, 2);
  EXPECT_DOUBLE_EQ(free.Eval(3), 7);
  EXPECT_DOUBLE_EQ(free(3), 7);
  TF1 constLambda("cl", [](const double* x, const double* p) { return p[0] * x[0] * x[0]; }, 0, 2, 1);
  constLambda.SetParameter(0, 3);
  EXPECT_NEAR(constLambda.Integral(0, 2), 8, 1e-12);
  Scaled s;
  TF1 member("member", &s, &Scaled::Eval, 0, 1, 1);
  member.SetParameter(0, 5);
  EXPECT_DOUBLE_EQ(member.Eval(0.5), 5);
  // Names, numbers, fixing.
  TF1 g("g", "[a]*exp(-0.5*((x-[b])/[c])^2)", -5, 5);
  ASSERT_EQ(g.GetNpar(), 3);
  g.SetParameters(2, 0.5, 1.5);
  EXPECT_NEAR(g.Eval(0.5), 2, 1e-15);
  g.SetParameter(0, 4);
  EXPECT_NEAR(g.Eval(0.5), 4, 1e-15) << "the compiled formula follows the parameters";
  g.SetParNames("amp", "mu", "width");
  EXPECT_EQ(g.GetParNumber("mu"), 1);
  EXPECT_NEAR(g.Eval(0.5), 4, 1e-15) << "renamed parameters keep their places";
  g.FixParameter(1, 0);
  EXPECT_TRUE(g.IsFixed(1));
  EXPECT_EQ(g.GetNumberFreeParameters(), 2);
  g.ReleaseParameter(1);
  EXPECT_FALSE(g.IsFixed(1));
  g.SetParameter(1, 0.5);
  // Numerics: the Gaussian's integral, maximum, a level crossing, a derivative.
  const double erfs = std::erf(5.5 / (1.5 * std::sqrt(2.0))) + std::erf(4.5 / (1.5 * std::sqrt(2.0)));
  EXPECT_NEAR(g.Integral(-5, 5), 4 * 1.5 * std::sqrt(2 * M_PI) * 0.5 * erfs, 1e-9);
  EXPECT_NEAR(g.GetMaximumX(), 0.5, 1e-6);
  EXPECT_NEAR(g.GetMaximum(), 4, 1e-9);
  EXPECT_NEAR(g.GetMinimumX(-5, 0), -5, 1e-9);
  EXPECT_NEAR(g.GetX(2, 0.5, 5), 0.5 + 1.5 * std::sqrt(2 * std::log(2.0)), 1e-8);
  EXPECT_NEAR(g.Derivative(0.5 + 1.5), -4 * std::exp(-0.5) / 1.5, 1e-6);
  TF1 bad("bad", "x +", 0, 1);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(bad.IsValid());
  EXPECT_TRUE(std::isnan(bad.Eval(0.5)));
  testing::internal::GetCapturedStderr();
}

TEST(FitFunctions, TF2EvaluatesAndDrawsThroughAHistogram) {
  TF2 f("f2", "[0]*x*y+y", 0, 2, 0, 3);
  f.SetParameter(0, 2);
  EXPECT_DOUBLE_EQ(f.Eval(1.5, 2), 8);
  TF2 c("c2", [](double* x, double* p) { return p[0] + x[0] - x[1]; }, 0, 1, 0, 1, 1);
  c.SetParameter(0, 1);
  EXPECT_DOUBLE_EQ(c.Eval(0.25, 0.75), 0.5);
  f.SetNpx(20);
  f.SetNpy(30);
  TCanvas canvas("cf2", "", 400, 300);
  f.Draw("colz");
  TH2D* h = f.GetHistogram();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->GetNbinsX(), 20);
  EXPECT_EQ(h->GetNbinsY(), 30);
  const double x = h->GetXaxis()->GetBinCenter(5), y = h->GetYaxis()->GetBinCenter(7);
  EXPECT_DOUBLE_EQ(h->GetBinContent(5, 7), 2 * x * y + y);
  const std::string png = "/tmp/rootlite-fit-tf2-" + std::to_string(getpid()) + ".png";
  canvas.SaveAs(png.c_str());
  EXPECT_TRUE(interop_test::Exists(png));
  std::remove(png.c_str());
}

// A fitted graph drawn under OptFit gets ROOT's statistics box of the fit's lines alone.
TEST(FitFunctions, FittedGraphShowsItsFitInAStatisticsBox) {
  const Int_t saved = gStyle->GetOptFit();
  gStyle->SetOptFit(1111);
  TGraphErrors g(6);
  for (int i = 0; i < 6; ++i) {
    g.SetPoint(i, i, 1 + 0.5 * i + (i % 2 ? 0.1 : -0.1));
    g.SetPointError(i, 0, 0.2);
  }
  TF1 line("line", "pol1", 0, 5);
  g.Fit(&line, "Q");
  TCanvas canvas("cstats", "", 400, 300);
  g.Draw("AP");
  const std::string png = "/tmp/rootlite-fit-stats-" + std::to_string(getpid()) + ".png";
  canvas.SaveAs(png.c_str());
  std::remove(png.c_str());
  gStyle->SetOptFit(saved);
  TPaveStats* stats = dynamic_cast<TPaveStats*>(g.GetListOfFunctions()->FindObject("stats"));
  ASSERT_NE(stats, nullptr);
  ASSERT_EQ(stats->GetListOfLines()->GetSize(), 4);
  char chi2[64];
  std::snprintf(chi2, sizeof chi2, "#chi^{2} / ndf = %5.4g / %d", line.GetChisquare(), line.GetNDF());
  EXPECT_STREQ(stats->GetListOfLines()->At(0)->GetTitle(), chi2);
  EXPECT_EQ(std::string(stats->GetListOfLines()->At(2)->GetTitle()).rfind("p0       = ", 0), 0u);
}

// A fitted callable is written as ROOT writes one: its values sampled into fSave, so that a
// reader without the C++ function (JSROOT) still has the curve; a formula keeps its text.
TEST(FitFunctions, FittedFunctionsAreWrittenAndJsrootReadsThemBack) {
  const std::string path = "/tmp/rootlite-fit-write-" + std::to_string(getpid()) + ".root";
  auto h = Bell("hwrite");
  TF1 formula("formula", "gaus", -4, 4);
  h->Fit(&formula, "Q");
  TF1 callable("callable", [](double* x, double* p) { return p[0] * std::exp(-0.5 * x[0] * x[0]); }, -4, 4, 1);
  callable.SetParameter(0, 100);
  callable.SetNpx(50);
  h->Fit(&callable, "Q+");
  TH2D h2("h2write", "", 8, -2, 2, 6, -1, 2);
  h2.SetDirectory(nullptr);
  for (int ix = 1; ix <= 8; ++ix)
    for (int iy = 1; iy <= 6; ++iy) {
      const double x = h2.GetXaxis()->GetBinCenter(ix), y = h2.GetYaxis()->GetBinCenter(iy);
      h2.SetBinContent(ix, iy, 10 + 3 * x - 2 * y + 0.1 * std::sin(5 * ix + iy));
      h2.SetBinError(ix, iy, 0.1);
    }
  TF2 plane("plane", "[0]+[1]*x+[2]*y", -2, 2, -1, 2);
  plane.SetNpy(25);
  EXPECT_EQ(int(h2.Fit(&plane, "Q0")), 0);
  {
    TFile file(path.c_str(), "RECREATE");
    ASSERT_FALSE(file.IsZombie());
    h->Write("hwrite");
    h2.Write("h2write");
    file.Close();
  }
  {
    TFile file(path.c_str());
    auto* back = dynamic_cast<TH1*>(file.Get("hwrite"));
    ASSERT_NE(back, nullptr);
    TF1* c = back->GetFunction("callable");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetNsave(), 50 + 3);
    const double x = 0.8;
    EXPECT_NEAR(c->Eval(x), callable.Eval(x), 0.02 * callable.Eval(x)) << "the saved values interpolate the curve";
    ASSERT_EQ(c->GetNpar(), 1);
    EXPECT_DOUBLE_EQ(c->GetParameter(0), callable.GetParameter(0)) << "a callable's parameters are written";
    TF1* f = back->GetFunction("formula");
    ASSERT_NE(f, nullptr);
    EXPECT_DOUBLE_EQ(f->GetParameter(1), formula.GetParameter(1));
    EXPECT_DOUBLE_EQ(f->GetChisquare(), formula.GetChisquare());
    auto* back2 = dynamic_cast<TH1*>(file.Get("h2write"));
    ASSERT_NE(back2, nullptr);
    auto* p = dynamic_cast<TF2*>(back2->GetFunction("plane"));
    ASSERT_NE(p, nullptr) << "a TF2 reads back as one";
    EXPECT_DOUBLE_EQ(p->GetYmin(), -1);
    EXPECT_DOUBLE_EQ(p->GetYmax(), 2);
    EXPECT_EQ(p->GetNpy(), 25);
    EXPECT_DOUBLE_EQ(p->GetParameter(2), plane.GetParameter(2));
    EXPECT_DOUBLE_EQ(p->Eval(0.5, 0.5), plane.Eval(0.5, 0.5));
  }
  const interop_test::Jsroot js = interop_test::FindJsroot(ROOTLITE_BINARY_DIR, ROOTLITE_SOURCE_DIR);
  REQUIRE_REFERENCE(js.ok(), js.skipReason);
  int status = 0;
  const std::string text = interop_test::RunScript(js, "fit-functions.mjs", path, &status, "", false);
  ASSERT_EQ(status, 0) << text;
  const Json j = Json::Parse(text);
  EXPECT_EQ(j["messages"].size(), 0u) << text.substr(0, 2000);
  const Json& functions = j["keys"][0]["functions"];
  ASSERT_EQ(functions.size(), 2u) << text.substr(0, 2000);
  EXPECT_EQ(functions[0]["class"].str(), "TF1");
  EXPECT_EQ(functions[0]["name"].str(), "formula");
  EXPECT_DOUBLE_EQ(functions[0]["chisquare"].num(), formula.GetChisquare());
  EXPECT_EQ(functions[0]["ndf"].num(), formula.GetNDF());
  ASSERT_EQ(functions[0]["parameters"].size(), 3u);
  EXPECT_DOUBLE_EQ(functions[0]["parameters"][2].num(), formula.GetParameter(2));
  EXPECT_DOUBLE_EQ(functions[0]["errors"][1].num(), formula.GetParError(1));
  EXPECT_EQ(functions[0]["formula"].str(), formula.GetExpFormula().Data());
  const std::vector<double> save = functions[1]["save"].numbers();
  ASSERT_EQ(save.size(), 53u);
  EXPECT_DOUBLE_EQ(save[51], -4);
  EXPECT_DOUBLE_EQ(save[52], 4);
  EXPECT_NEAR(save[25], callable.Eval(0), 1e-12);
  const Json& planes = j["keys"][1]["functions"];
  ASSERT_EQ(planes.size(), 1u) << text.substr(0, 2000);
  EXPECT_EQ(planes[0]["class"].str(), "TF2");
  EXPECT_EQ(planes[0]["ymin"].num(), -1);
  EXPECT_EQ(planes[0]["ymax"].num(), 2);
  EXPECT_EQ(planes[0]["npy"].num(), 25);
  EXPECT_DOUBLE_EQ(planes[0]["parameters"][2].num(), plane.GetParameter(2));
  EXPECT_DOUBLE_EQ(planes[0]["chisquare"].num(), plane.GetChisquare());
  ASSERT_EQ(functions[1]["params"].size(), 1u) << text.substr(0, 2000);
  EXPECT_DOUBLE_EQ(functions[1]["params"][0].num(), callable.GetParameter(0));
  EXPECT_EQ(functions[1]["parNames"][0].str(), "p0");
  std::remove(path.c_str());
}

}  // namespace
