// Painting features, one canvas each: log scales, grids, bin labels, the exponent rule, cell
// texts, line and curve options, TLatex's root bar and the warning
// for primitives that cannot be painted. Texts are checked on what the painter asks a
// recording device to write; ink is checked on the PNG the cairo device writes.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TCanvas.h"
#include "TColor.h"
#include "TH1F.h"
#include "TF1.h"
#include "TFile.h"
#include "TGraph.h"
#include "TCutG.h"
#include "TGraphBentErrors.h"
#include "TGraphMultiErrors.h"
#include "TGraphErrors.h"
#include "TGraphQQ.h"
#include "TMultiGraph.h"
#include "TH2F.h"
#include "TH3F.h"
#include "TLegend.h"
#include "TLatex.h"
#include "TList.h"
#include "TNamed.h"
#include "TPaveStats.h"
#include "TROOT.h"
#include "TStyle.h"
#include "painter/Device.h"
#include "painter/PadPainter.h"
#include "graf/PadPainting.h"
#include "test_png.h"

namespace fs = std::filesystem;

namespace rootlite {
namespace paint {
namespace {

// A device that keeps what it is asked to draw.
class RecordingDevice : public Device {
 public:
  struct TextCall {
    double x, y;
    std::string text;
    TextAttr attr;
  };
  RecordingDevice(double w, double h) : w_(w), h_(h) {}
  double Width() const override { return w_; }
  double Height() const override { return h_; }
  void SetClip(double, double, double, double) override {}
  void ResetClip() override {}
  void Polyline(const std::vector<Point>& points, const LineAttr& line) override {
    lines.push_back({points, line});
  }
  void Polygon(const std::vector<Point>&, const FillAttr&, const LineAttr*) override {}
  void Text(double x, double y, const std::string& latex, const TextAttr& text) override {
    texts.push_back({x, y, latex, text});
  }
  TextExtent MeasureText(const std::string& latex, const TextAttr& text) override {
    return {0.5 * text.size * latex.size(), 0.7 * text.size, 0.2 * text.size};
  }
  void Markers(const std::vector<Point>&, const MarkerAttr&) override {}

  bool HasText(const std::string& t) const {
    return std::any_of(texts.begin(), texts.end(), [&](const TextCall& c) { return c.text == t; });
  }
  const TextCall* Find(const std::string& t) const {
    for (const TextCall& c : texts)
      if (c.text == t) return &c;
    return nullptr;
  }

  std::vector<TextCall> texts;
  std::vector<std::pair<std::vector<Point>, LineAttr>> lines;

 private:
  double w_, h_;
};

RecordingDevice Record(TCanvas& c) {
  PreparePad(c);
  RecordingDevice dev(c.GetWw(), c.GetWh());
  PadPainter(dev, c).Paint();
  return dev;
}

using Png = TestPng;

bool Reddish(std::array<int, 3> p) { return p[0] > 180 && p[1] < 100 && p[2] < 100; }
bool Dark(std::array<int, 3> p) { return std::max({p[0], p[1], p[2]}) < 128; }

// Deletes a canvas with everything drawn on it (the tests' objects belong to their canvas).
void Dispose(TCanvas* c) {
  for (TObject* obj : *c->GetListOfPrimitives()) obj->SetBit(TObject::kCanDelete);
  c->Clear();
  delete c;
}

class PainterFeatures : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(ROOTLITE_BINARY_DIR) / "painter_features" /
           testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(dir_);
    optStat_ = gStyle->GetOptStat();
    optTitle_ = gStyle->GetOptTitle();
    gStyle->SetOptStat(0);
    gStyle->SetOptTitle(0);
  }
  void TearDown() override {
    gStyle->SetOptStat(optStat_);
    gStyle->SetOptTitle(optTitle_);
    if (gROOT->GetListOfCanvases()) gROOT->GetListOfCanvases()->Delete();
  }
  fs::path SavePng(TCanvas& c, const char* name) {
    fs::path file = dir_ / name;
    testing::internal::CaptureStderr();
    c.SaveAs(file.c_str());
    testing::internal::GetCapturedStderr();
    return file;
  }
  fs::path dir_;
  int optStat_ = 0, optTitle_ = 0;
};

TH1F* Falling(const char* name, double scale) {
  TH1F* h = new TH1F(name, "", 20, 0, 20);
  for (int i = 1; i <= 20; ++i) h->SetBinContent(i, scale * std::pow(10.0, -0.2 * i));
  h->SetLineColor(kRed);
  return h;
}

// The texts an axis must (and must not) carry, canvas by canvas.
TEST_F(PainterFeatures, AxisLabelsOfEachKind) {
  struct Case {
    const char* what;
    std::function<void(TCanvas&)> draw;
    std::vector<std::string> present, absent;
  };
  const Case cases[] = {
      {"log y: powers of ten over the contents' decades",
       [](TCanvas& c) {
         c.SetLogy();
         Falling("logy", 1e4)->Draw("hist");
       },
       {"1", "10", "10^{2}", "10^{3}"},
       {"5000", "0.5"}},
      {"log x with more log labels",
       [](TCanvas& c) {
         c.SetLogx();
         TH1F* h = new TH1F("logx", "", 10, 1, 50);
         h->Fill(3);
         h->GetXaxis()->SetMoreLogLabels();
         h->Draw("hist");
       },
       {"1", "10", "2", "3", "20", "40"},
       {"10^{1}"}},
      {"alphanumeric bins replace the numbers",
       [](TCanvas& c) {
         TH1F* h = new TH1F("labels", "", 3, 0, 3);
         h->GetXaxis()->SetBinLabel(1, "alpha");
         h->GetXaxis()->SetBinLabel(2, "beta");
         h->GetXaxis()->SetBinLabel(3, "gamma");
         h->SetBinContent(2, 2);
         h->Draw("hist");
       },
       {"alpha", "beta", "gamma"},
       {"0.5", "2.5"}},
      {"millions labelled in thousands",
       [](TCanvas& c) {
         TH1F* h = new TH1F("millions", "", 4, 0, 4);
         h->SetBinContent(2, 4e6);
         h->SetMaximum(4e6);
         h->Draw("hist");
       },
       {"4000", "#times10^{3}"},
       {"#times10^{6}"}},
      {"log z: the palette axis in powers of ten",
       [](TCanvas& c) {
         c.SetLogz();
         c.SetRightMargin(0.15);
         TH2F* h = new TH2F("logz", "", 4, 0, 4, 1, 0, 1);
         for (int i = 1; i <= 4; ++i) h->SetBinContent(i, 1, std::pow(10.0, i));
         h->Draw("colz");
       },
       {"10^{2}", "10^{3}", "10^{4}"},
       {"2000", "#times10^{3}"}},
      {"negative labels carry a minus sign",
       [](TCanvas& c) {
         TH1F* h = new TH1F("signed", "", 4, -1, 1);
         h->Fill(0.1);
         h->Draw("hist");
       },
       {"\u22120.4", "0.4"},
       {"-0.4"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TCanvas* c = new TCanvas("c", "c", 600, 400);
    k.draw(*c);
    RecordingDevice dev = Record(*c);
    for (const std::string& t : k.present) EXPECT_TRUE(dev.HasText(t)) << t;
    for (const std::string& t : k.absent) EXPECT_FALSE(dev.HasText(t)) << t;
    Dispose(c);
  }
}

TEST_F(PainterFeatures, BinLabelOrientationFollowsLabelsOption) {
  struct Case {
    const char* option;
    double angle;
  };
  for (const Case& k : {Case{"", 0}, Case{"v", 90}, Case{"d", -20}, Case{"u", 20}}) {
    TCanvas* c = new TCanvas("c", "c", 600, 400);
    TH1F* h = new TH1F("h", "", 2, 0, 2);
    h->GetXaxis()->SetBinLabel(1, "a");
    h->GetXaxis()->SetBinLabel(2, "b");
    if (*k.option) h->GetXaxis()->LabelsOption(k.option);
    h->Draw("hist");
    RecordingDevice dev = Record(*c);
    const RecordingDevice::TextCall* a = dev.Find("a");
    ASSERT_NE(a, nullptr) << k.option;
    EXPECT_EQ(a->attr.angle, k.angle) << k.option;
    Dispose(c);
  }
  // Labels wider than their bins tilt by themselves.
  TCanvas* c = new TCanvas("c", "c", 300, 300);
  TH1F* h = new TH1F("wide", "", 8, 0, 8);
  for (int i = 1; i <= 8; ++i) h->GetXaxis()->SetBinLabel(i, "a rather long label");
  h->Draw("hist");
  RecordingDevice dev = Record(*c);
  ASSERT_NE(dev.Find("a rather long label"), nullptr);
  EXPECT_EQ(dev.Find("a rather long label")->attr.angle, -20);
  Dispose(c);
}

// A y title with offset 0 stands beside the widest label instead of on top of the labels.
TEST_F(PainterFeatures, AutomaticYTitleOffsetClearsTheLabels) {
  TCanvas* c = new TCanvas("c", "c", 200, 400);
  TH1F* h = new TH1F("narrow", "", 4, 0, 4);
  h->SetBinContent(2, 123456);
  h->SetMaximum(150000);
  h->GetYaxis()->SetNoExponent();
  h->GetYaxis()->SetTitle("entries");
  h->GetYaxis()->SetTitleOffset(0);
  h->Draw("hist");
  RecordingDevice dev = Record(*c);
  const RecordingDevice::TextCall* title = dev.Find("entries");
  ASSERT_NE(title, nullptr);
  double leftmost = 1e9;
  int labels = 0;
  for (const RecordingDevice::TextCall& t : dev.texts)
    if (t.attr.align == 32 && t.attr.angle == 0) {  // the y labels, right-aligned at the axis
      leftmost = std::min(leftmost, t.x - dev.MeasureText(t.text, t.attr).width);
      ++labels;
    }
  ASSERT_GT(labels, 2);
  // The title's centre line lies left of every label, by more than half its size.
  EXPECT_LT(title->x + 0.5 * title->attr.size, leftmost);
  Dispose(c);
}

TEST_F(PainterFeatures, CellTextsOfA2DHistogram) {
  TCanvas* c = new TCanvas("c", "c", 500, 500);
  TH2F* h = new TH2F("cells", "", 2, 0, 2, 2, 0, 2);
  h->SetBinContent(1, 1, 12);
  h->SetBinContent(2, 2, -3);
  h->Draw("text");
  RecordingDevice dev = Record(*c);
  const RecordingDevice::TextCall* twelve = dev.Find("12");
  const RecordingDevice::TextCall* minus3 = dev.Find("\u22123");
  ASSERT_NE(twelve, nullptr);
  ASSERT_NE(minus3, nullptr);
  // Empty cells stay blank: two centred texts only.
  EXPECT_EQ(std::count_if(dev.texts.begin(), dev.texts.end(),
                          [](const RecordingDevice::TextCall& t) { return t.attr.align == 22; }),
            2);
  // Each number sits in its cell: (1,1) lower left of (2,2).
  EXPECT_LT(twelve->x, minus3->x);
  EXPECT_GT(twelve->y, minus3->y);
  Dispose(c);
}

// "L" goes through the bin centres, "C" smoothly between them, the default draws steps.
TEST_F(PainterFeatures, LineAndCurveOptions) {
  struct Case {
    const char* option;
    size_t minPoints, maxPoints;
  };
  const int n = 10;
  for (const Case& k : {Case{"hist", 2 * n + 2, 2 * n + 2}, Case{"hist l", n, n}, Case{"l", n, n},
                        Case{"c", n + 1, 10000}}) {
    TCanvas* c = new TCanvas("c", "c", 600, 400);
    TH1F* h = new TH1F("h", "", n, 0, n);
    for (int i = 1; i <= n; ++i) h->SetBinContent(i, 1 + (i % 3));
    h->SetLineColor(kRed);
    h->Draw(k.option);
    RecordingDevice dev = Record(*c);
    size_t points = 0;
    for (const auto& l : dev.lines)
      if (l.second.color == kRed) points = std::max(points, l.first.size());
    EXPECT_GE(points, k.minPoints) << k.option;
    EXPECT_LE(points, k.maxPoints) << k.option;
    Dispose(c);
  }
  // "same" adds a curve to the first histogram's frame.
  TCanvas* c = new TCanvas("c", "c", 600, 400);
  TH1F* a = new TH1F("a", "", n, 0, n);
  TH1F* b = new TH1F("b", "", n, 0, n);
  for (int i = 1; i <= n; ++i) a->SetBinContent(i, i), b->SetBinContent(i, 1 + i % 3);
  b->SetLineColor(kBlue);
  a->Draw("hist");
  b->Draw("csame");
  RecordingDevice dev = Record(*c);
  size_t blue = 0;
  for (const auto& l : dev.lines)
    if (l.second.color == kBlue) blue = std::max(blue, l.first.size());
  EXPECT_GT(blue, static_cast<size_t>(n));
  Dispose(c);
}

// "SAMES" gives the histogram drawn over the first a statistics box of its own; "SAME" does not.
TEST_F(PainterFeatures, SamesKeepsAStatisticsBox) {
  gStyle->SetOptStat(1111);
  for (const char* option : {"same", "sames", "histsames"}) {
    TCanvas* c = new TCanvas("c", "c", 600, 400);
    TH1F* a = new TH1F("first", "", 10, 0, 10);
    TH1F* b = new TH1F("second", "", 10, 0, 10);
    a->Fill(3);
    b->Fill(6);
    a->Draw();
    b->Draw(option);
    RecordingDevice dev = Record(*c);
    const bool sames = std::string(option).find("sames") != std::string::npos;
    EXPECT_TRUE(dev.HasText("first")) << option;
    EXPECT_EQ(dev.HasText("second"), sames) << option;
    Dispose(c);
  }
}

// A fitted histogram's statistics box lists its fit as OptFit asks: chi2 / ndf, probability,
// parameters with errors shown to the decimals of their values.
TEST_F(PainterFeatures, StatisticsBoxListsTheFit) {
  const int optFit = gStyle->GetOptFit();
  gStyle->SetOptStat(0);
  gStyle->SetOptFit(1111);
  TCanvas* c = new TCanvas("c", "c", 600, 400);
  TH1F* h = new TH1F("fitted", "", 10, 0, 10);
  h->Fill(2);
  TF1* f = new TF1("expofit", "[A]*exp(-x/[tau])", 0, 10);
  f->SetParameter(0, 2500.3);
  f->SetParError(0, 12.14);
  f->SetParameter(1, 1.63);
  f->SetParError(1, 0.021);
  f->SetChisquare(10);
  f->SetNDF(10);
  h->GetListOfFunctions()->Add(f);
  h->Draw();
  RecordingDevice dev = Record(*c);
  TPaveStats* stats = dynamic_cast<TPaveStats*>(h->GetListOfFunctions()->FindObject("stats"));
  ASSERT_NE(stats, nullptr);
  std::vector<std::string> lines;
  for (TObject* l : *stats->GetListOfLines()) lines.push_back(l->GetTitle());
  // TMath::Prob(10, 10) = 0.440493; the errors take the decimals their values show.
  EXPECT_EQ(lines, (std::vector<std::string>{"#chi^{2} / ndf =    10 / 10", "Prob  = 0.4405",
                                             "A        =  2500 #pm 12.1 ", "tau      =  1.63 #pm 0.02 "}));
  // The box is drawn, label and value apart.
  EXPECT_TRUE(dev.HasText("Prob  ") && dev.HasText(" 0.4405"));
  gStyle->SetOptFit(optFit);
  Dispose(c);
}

// Ink: a log-y histogram spanning four decades fills the frame from bottom to top; the grid
// adds dotted lines.
TEST_F(PainterFeatures, InkWhereTheFeaturesDraw) {
  TCanvas* c = new TCanvas("c", "c", 600, 400);
  c->SetLogy();
  Falling("ink", 1e4)->Draw("hist");
  Png logy(SavePng(*c, "logy.png"));
  ASSERT_TRUE(logy.Ok());
  // Red in the upper and in the lower third of the frame (x 60..540, y 40..360 in pixels).
  EXPECT_GT(logy.Count(60, 40, 540, 150, Reddish), 20);
  EXPECT_GT(logy.Count(60, 250, 540, 360, Reddish), 20);
  Dispose(c);

  auto frameInk = [&](bool grid, const char* name) {
    TCanvas* g = new TCanvas("g", "g", 600, 400);
    g->SetGrid(grid, grid);
    TH1F* h = new TH1F("flat", "", 10, 0, 10);
    h->Draw("hist");
    Png png(SavePng(*g, name));
    Dispose(g);
    return png.Count(70, 50, 530, 350, Dark);
  };
  const int without = frameInk(false, "nogrid.png"), with = frameInk(true, "grid.png");
  // About 8 vertical and 8 horizontal dotted lines, each dark on a third of its length or more.
  EXPECT_GT(with - without, 8 * 100);

}

// The bar of #sqrt{...}: a dark band above the argument's capitals that the same text with a
// bare root sign lacks.
TEST_F(PainterFeatures, SquareRootCarriesItsBar) {
  auto draw = [&](const char* text, const char* name) {
    TCanvas* c = new TCanvas("c", "c", 400, 200);
    TLatex* t = new TLatex(0.1, 0.4, text);
    t->SetNDC();
    t->SetTextSize(0.3);
    t->Draw();
    fs::path file = SavePng(*c, name);
    Dispose(c);
    return file;
  };
  Png bar(draw("#sqrt{SBSB}", "sqrt.png")), bare(draw("#sqrt SBSB", "plain.png"));
  ASSERT_TRUE(bar.Ok() && bare.Ok());
  // The capitals' top row: the first with ink across several letters.
  int top = 0;
  while (top < bare.H() && bare.Count(0, top, bare.W(), top + 1, Dark) < 10) ++top;
  ASSERT_LT(top, bare.H());
  EXPECT_GT(bar.Count(0, top - 12, bar.W(), top - 1, Dark), 200);
  EXPECT_LT(bare.Count(0, top - 12, bare.W(), top - 1, Dark), 50);
}

// Accents and the fraction bar are ink the plain text lacks: above the capitals for the
// accents, between numerator and denominator for the fraction.
TEST_F(PainterFeatures, LatexAccentsAndFractionBarsAreDrawn) {
  auto draw = [&](const char* text, const std::string& name) {
    TCanvas* c = new TCanvas("c", "c", 400, 200);
    TLatex* t = new TLatex(0.1, 0.4, text);
    t->SetNDC();
    t->SetTextSize(0.3);
    t->Draw();
    fs::path file = SavePng(*c, name.c_str());
    Dispose(c);
    return file;
  };
  Png plain(draw("SBSB", "plain.png"));
  ASSERT_TRUE(plain.Ok());
  int top = 0;
  while (top < plain.H() && plain.Count(0, top, plain.W(), top + 1, Dark) < 10) ++top;
  ASSERT_LT(top, plain.H());
  EXPECT_LT(plain.Count(0, top - 20, plain.W(), top - 1, Dark), 20);
  struct Case {
    const char* text;
    int minInk;  // dark pixels in the 20 rows above the capitals
  };
  const Case cases[] = {{"#bar{SBSB}", 200}, {"#vec{SBSB}", 200}, {"#tilde{SBSB}", 40},
                        {"#ddot{SBSB}", 10}, {"#dot{SBSB}", 5}};
  for (const Case& c : cases) {
    Png png(draw(c.text, std::string(c.text + 1, 3) + ".png"));
    ASSERT_TRUE(png.Ok());
    EXPECT_GT(png.Count(0, top - 20, png.W(), top - 1, Dark), c.minInk) << c.text;
  }

  // A fraction: two bands of letters with a row between them dark over most of the width
  // of the wider part and no letter ink next to it.
  Png frac(draw("#frac{SBSB}{SB}", "frac.png"));
  ASSERT_TRUE(frac.Ok());
  std::vector<int> ink(frac.H());
  for (int y = 0; y < frac.H(); ++y) ink[y] = frac.Count(0, y, frac.W(), y + 1, Dark);
  const int widest = *std::max_element(ink.begin(), ink.end());
  const int barRow = static_cast<int>(std::max_element(ink.begin(), ink.end()) - ink.begin());
  int above = 0, below = 0;
  for (int y = 0; y < frac.H(); ++y) {
    if (y < barRow - 3) above += ink[y];
    if (y > barRow + 3) below += ink[y];
  }
  EXPECT_GT(widest, 100);
  EXPECT_GT(above, 2000);
  EXPECT_GT(below, 1000);
  // Blank rows separate the bar from both parts.
  auto blankBetween = [&](int from, int to) {
    for (int y = from; y != to; y += from < to ? 1 : -1)
      if (ink[y] == 0) return true;
    return false;
  };
  EXPECT_TRUE(blankBetween(barRow, 0));
  EXPECT_TRUE(blankBetween(barRow, frac.H() - 1));
}

// A function is drawn from the values it saved when it has them, else from its formula.
TEST_F(PainterFeatures, FunctionsFromSavedValuesOrTheirFormula) {
  StoredFunction f;
  f.formula = "[0]*x + [offset]";
  f.parNames = {"slope", "offset"};
  f.params = {2, 1};
  f.xmin = 0;
  f.xmax = 4;
  f.npx = 4;
  std::string error;
  FunctionCurve evaluated = SampleFunction(f, false, &error);
  EXPECT_EQ(evaluated.x, (std::vector<double>{0, 1, 2, 3, 4}));
  EXPECT_EQ(evaluated.y, (std::vector<double>{1, 3, 5, 7, 9}));
  // Saved values win over the formula; their range is the one saved with them.
  f.save = {10, 20, 30, 1, 3};
  FunctionCurve saved = SampleFunction(f, false, &error);
  EXPECT_EQ(saved.x, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(saved.y, (std::vector<double>{10, 20, 30}));
  // Log x spreads the evaluated points evenly in log10(x).
  f.save.clear();
  f.xmin = 1;
  f.xmax = 100;
  f.npx = 2;
  EXPECT_NEAR(SampleFunction(f, true, &error).x[1], 10, 1e-12);
  // A formula that cannot be read gives no points and a reason.
  f.formula = "[0]*";
  EXPECT_TRUE(SampleFunction(f, false, &error).x.empty());
  EXPECT_FALSE(error.empty());

  HistRange r = ComputeFunctionRange(evaluated, false, false);
  EXPECT_DOUBLE_EQ(r.xmin, 0);
  EXPECT_DOUBLE_EQ(r.xmax, 4);
  EXPECT_DOUBLE_EQ(r.ymin, 1 - 0.4);
  EXPECT_DOUBLE_EQ(r.ymax, 9 + 0.4);

  // Painted into a frame from 0 to 10 in both axes, the curve passes through its values and
  // breaks where a value is undefined.
  TCanvas* c = new TCanvas("c", "c", 600, 400);
  TH1F* h = new TH1F("frame", "", 10, 0, 10);
  h->SetMaximum(10);
  h->Draw("axis");
  PreparePad(*c);
  RecordingDevice dev(600, 400);
  PadPainter painter(dev, *c);
  FunctionCurve broken{{1, 2, 3, 4, 5, 6}, {1, 2, NAN, 4, 5, 6}};
  LineAttr line;
  line.color = kRed;
  PaintFunctionCurve(painter, broken, line);
  ASSERT_EQ(dev.lines.size(), 2u);
  EXPECT_EQ(dev.lines[0].first.size(), 2u);
  EXPECT_NEAR(dev.lines[0].first[0].x, painter.Ux(1), 1e-9);
  EXPECT_NEAR(dev.lines[0].first[0].y, painter.Uy(1), 1e-9);
  EXPECT_NEAR(dev.lines[1].first.back().y, painter.Uy(6), 1e-9);
  Dispose(c);
}

// The README's log-scale figure: two runs of decay times overlaid on a log y axis, the first
// with error bars and the exponential fitted to it (weighted least squares of log(counts)),
// kept as a TF1 in its list of functions as a fit is, with a legend. Saved as
// log-overlay-fit.png in this test's folder.
TEST_F(PainterFeatures, ReadmeFigureLogOverlayWithFit) {
  gStyle->SetOptTitle(1);
  TCanvas* c = new TCanvas("logfit", "log overlay", 700, 500);
  c->SetLogy();
  c->SetGridy();
  TH1F* a = new TH1F("run1", "Decay times;t [#mus];entries / 0.2 #mus", 50, 0, 10);
  TH1F* b = new TH1F("run2", "", 50, 0, 10);
  a->Sumw2();
  // Deterministic exponential samples (mean 1.6 and 2.6 us) from a linear congruential sequence.
  unsigned long long state = 12345;
  auto uniform = [&]() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return ((state >> 11) + 0.5) / 9007199254740992.0;
  };
  for (int i = 0; i < 20000; ++i) a->Fill(-1.6 * std::log(uniform()));
  for (int i = 0; i < 12000; ++i) b->Fill(-2.6 * std::log(uniform()));
  // The fit: log(n) = p0 + p1 t over the filled bins, each weighted by its count.
  double sw = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (int i = 1; i <= a->GetNbinsX(); ++i) {
    const double n = a->GetBinContent(i);
    if (n <= 0) continue;
    const double t = a->GetBinCenter(i), l = std::log(n);
    sw += n, sx += n * t, sy += n * l, sxx += n * t * t, sxy += n * t * l;
  }
  const double p1 = (sw * sxy - sx * sy) / (sw * sxx - sx * sx), p0 = (sy - p1 * sx) / sw;
  EXPECT_NEAR(-1 / p1, 1.6, 0.1);
  TF1* fit = new TF1("expofit", "[A]*exp(-x/[tau])", 0, 10);
  fit->SetParameter(0, std::exp(p0));
  fit->SetParameter(1, -1 / p1);
  fit->SetLineColor(kRed);
  fit->SetLineWidth(2);
  a->GetListOfFunctions()->Add(fit);
  a->SetLineColor(kBlack);
  a->SetMarkerStyle(20);
  a->SetMarkerSize(0.7);
  b->SetLineColor(kBlue);
  b->SetLineWidth(2);
  a->SetStats(kFALSE);
  a->Draw("e1");
  b->Draw("hist same");
  TLegend* legend = new TLegend(0.55, 0.68, 0.88, 0.86);
  legend->AddEntry(a, "run 1", "lep");
  legend->AddEntry(b, "run 2", "l");
  legend->AddEntry(fit, Form("fit: #tau = %.2f #mus", fit->GetParameter(1)), "l");
  legend->Draw();
  Png png(SavePng(*c, "log-overlay-fit.png"));
  ASSERT_TRUE(png.Ok());
  // The fit's red runs through the upper and the lower half of the frame (four decades).
  const int h = png.H(), w = png.W();
  EXPECT_GT(png.Count(w / 8, h / 8, w / 2, h / 2, Reddish), 50);
  EXPECT_GT(png.Count(w / 2, h / 2, 7 * w / 8, 7 * h / 8, Reddish), 50);
  Dispose(c);
}

// A TF1 drawn alone has a frame of its range, axes and its curve; drawn "same" over a
// histogram it adds the curve only.
TEST_F(PainterFeatures, FunctionDrawnAloneOrOverAHistogram) {
  TCanvas* c = new TCanvas("c", "c", 600, 400);
  TF1* f = new TF1("damped", "[amp]*sin(x)/x", 1, 20);
  f->SetParameter(0, 10);
  f->SetLineColor(kRed);
  f->SetNpx(200);
  f->Draw();
  RecordingDevice dev = Record(*c);
  EXPECT_NEAR(c->GetUxmin(), 1, 1e-12);
  EXPECT_NEAR(c->GetUxmax(), 20, 1e-12);
  // 10 sin(x)/x spans about -2.2 .. 8.4: the frame holds it with a margin.
  EXPECT_LT(c->GetUymin(), -2.17);
  EXPECT_GT(c->GetUymax(), 8.41);
  size_t red = 0;
  for (const auto& l : dev.lines)
    if (l.second.color == kRed) red = std::max(red, l.first.size());
  EXPECT_GT(red, 200u);
  EXPECT_TRUE(dev.HasText("10") && dev.HasText("20"));  // x labels of the function's range
  Dispose(c);

  TCanvas* over = new TCanvas("over", "over", 600, 400);
  TH1F* h = new TH1F("under", "", 10, 0, 10);
  h->SetBinContent(3, 4);
  h->Draw("hist");
  TF1* line = new TF1("line", "[0] + [1]*x", 0, 10);
  line->SetParameter(0, 1);
  line->SetParameter(1, 0.2);
  line->SetLineColor(kBlue);
  line->Draw("same");
  RecordingDevice dev2 = Record(*over);
  EXPECT_DOUBLE_EQ(over->GetUxmax(), 10);  // the histogram's frame stays
  bool blue = false;
  for (const auto& l : dev2.lines) blue |= l.second.color == kBlue;
  EXPECT_TRUE(blue);
  Dispose(over);
}

// A function written with ROOT's predefined names is drawn from their expansion: the frame
// holds a Gaussian of height 5 at x = 4 over a line from 1 to 3.
TEST_F(PainterFeatures, PredefinedFunctionDrawnFromItsExpansion) {
  TCanvas* c = new TCanvas("c", "c", 600, 400);
  TF1* f = new TF1("peak", "gaus(0)+pol1(3)", 0, 10);
  const Double_t p[] = {5, 4, 0.8, 1, 0.2};
  f->SetParameters(p);
  f->Draw();
  Record(*c);
  // 1 at x = 0, 5 + 1.8 = 6.8 at the peak.
  EXPECT_LT(c->GetUymin(), 1);
  EXPECT_GT(c->GetUymin(), 0.5);
  EXPECT_GT(c->GetUymax(), 6.8);
  EXPECT_LT(c->GetUymax(), 7.5);
  Dispose(c);
}

// A multigraph frames all its graphs (error bars included) and draws each with the option it
// was added with, or its own; it reads back from a file with those options.
// A quantile-quantile plot: its points, the line through its quartiles (solid between them,
// dashed out to the frame) on that one straight line, and its axes' titles.
TEST_F(PainterFeatures, QuantileQuantilePlotDrawsItsQuartileLine) {
  TCanvas c("cqq", "cqq", 600, 400);
  Double_t data[8] = {-1.9, -0.8, -0.3, 0.1, 0.4, 0.9, 1.2, 2.4};
  TF1 g("qqgaus", "TMath::Gaus(x,0,1)", -10, 10);
  auto* qq = new TGraphQQ(8, data, &g);
  qq->SetBit(TObject::kCanDelete);  // the canvas's to delete
  qq->Draw("AP");
  RecordingDevice dev = Record(c);
  std::vector<std::vector<Point>> solid, dashed;
  for (const auto& l : dev.lines)
    if (l.first.size() == 2) (l.second.style == 2 ? dashed : solid).push_back(l.first);
  ASSERT_EQ(dashed.size(), 2u);
  // The solid piece joins the two dashed ones end to end, from the first quartile to the
  // third (within the pad's whole pixels), all three on one line.
  const std::vector<Point>& left = dashed[0][0].x < dashed[1][0].x ? dashed[0] : dashed[1];
  const std::vector<Point>& right = &left == &dashed[0] ? dashed[1] : dashed[0];
  auto same = [](const Point& a, const Point& b) { return std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9; };
  const std::vector<Point>* piece = nullptr;
  for (const auto& l : solid)
    if (same(l[0], left[1]) && same(l[1], right[0])) piece = &l;
  ASSERT_NE(piece, nullptr);
  EXPECT_NEAR((*piece)[0].x, c.XtoAbsPixel(qq->GetXq1()), 1.0);
  EXPECT_NEAR((*piece)[1].x, c.XtoAbsPixel(qq->GetXq2()), 1.0);
  const Point a = (*piece)[0], b = (*piece)[1];
  auto on = [&](const Point& q) {
    return std::fabs((q.y - a.y) * (b.x - a.x) - (b.y - a.y) * (q.x - a.x)) < 1e-6 * (b.x - a.x) * (b.x - a.x);
  };
  EXPECT_TRUE(on(left[0]));
  EXPECT_TRUE(on(right[1]));
  EXPECT_TRUE(dev.HasText("theoretical quantiles"));
  EXPECT_TRUE(dev.HasText("data quantiles"));
}

// A function drawn alone shows the axis titles set through its own GetXaxis/GetYaxis.
TEST_F(PainterFeatures, FunctionFrameShowsTheFunctionsAxisTitles) {
  TCanvas c("cfaxes", "cfaxes", 600, 400);
  auto* f = new TF1("faxtitles", "x*x", 0, 2);
  f->GetXaxis()->SetTitle("energy");
  f->GetYaxis()->SetTitle("counts");
  f->SetMaximum(10);
  f->Draw();
  RecordingDevice dev = Record(c);
  EXPECT_TRUE(dev.HasText("energy"));
  EXPECT_TRUE(dev.HasText("counts"));
  EXPECT_DOUBLE_EQ(c.GetUymax(), 10);
}

TEST_F(PainterFeatures, MultiGraphFramesAndDrawsEachGraph) {
  auto make = [] {
    TMultiGraph* mg = new TMultiGraph("mg", "two runs;x;y");
    const double x1[] = {0, 1, 2, 3, 4}, y1[] = {0, 1, 4, 2, 3};
    const double x2[] = {5, 6, 7, 8, 9}, y2[] = {2, 4, 6, 8, 10}, ex[] = {0, 0, 0, 0, 0},
                 ey[] = {1, 1, 1, 1, 2};
    TGraph* line = new TGraph(5, x1, y1);
    line->SetLineColor(kRed);
    TGraphErrors* points = new TGraphErrors(5, x2, y2, ex, ey);
    points->SetLineColor(kBlue);
    points->SetMarkerStyle(20);
    mg->Add(line, "l");
    mg->Add(points);
    return mg;
  };
  auto check = [](TCanvas& c, const char* what) {
    SCOPED_TRACE(what);
    RecordingDevice dev = Record(c);
    // x from 0 (the points do not go below it) to 9 + 5%; y up to the top error bar + 5%.
    EXPECT_DOUBLE_EQ(c.GetUxmin(), 0);
    EXPECT_NEAR(c.GetUxmax(), 9 + 0.05 * 9, 1e-9);
    EXPECT_NEAR(c.GetUymax(), 12 + 0.05 * 12, 1e-9);
    size_t redPoints = 0;
    int blueBars = 0;
    for (const auto& l : dev.lines) {
      if (l.second.color == kRed) redPoints = std::max(redPoints, l.first.size());
      if (l.second.color == kBlue && l.first.size() == 2) ++blueBars;
    }
    EXPECT_EQ(redPoints, 5u);   // "l": the polyline through the first graph's points
    EXPECT_GE(blueBars, 10);    // "p" from the multigraph's option: error bars of the second
    EXPECT_TRUE(dev.HasText("two runs"));
  };
  gStyle->SetOptTitle(1);
  TCanvas* c = new TCanvas("c", "c", 600, 400);
  make()->Draw("ap");
  check(*c, "drawn");
  const fs::path file = dir_ / "multigraph.root";
  {
    std::unique_ptr<TFile> f(TFile::Open(file.c_str(), "RECREATE"));
    ASSERT_TRUE(f);
    c->Write("canvas");
  }
  Dispose(c);
  std::unique_ptr<TFile> f(TFile::Open(file.c_str()));
  ASSERT_TRUE(f);
  std::unique_ptr<TCanvas> back(dynamic_cast<TCanvas*>(f->Get("canvas")));
  ASSERT_TRUE(back);
  check(*back, "read back");
}

// With OptFit, every fitted graph gets its fit's box when painted: one drawn alone, one drawn
// over the frame without "A", and each graph of a multigraph; a graph without a fit gets none.
TEST_F(PainterFeatures, EachFittedGraphGetsItsFitBox) {
  const int optFit = gStyle->GetOptFit();
  gStyle->SetOptFit(1);
  auto fitted = [](const char* name, double slope) {
    TGraph* g = new TGraph();
    for (int i = 0; i < 5; ++i) g->SetPoint(i, i, slope * i + 1);
    TF1* f = new TF1(name, "pol1", 0, 4);
    f->SetParameters(1, slope);
    f->SetChisquare(0.5);
    f->SetNDF(3);
    g->GetListOfFunctions()->Add(f);
    return g;
  };
  auto boxOf = [](TGraph* g) { return dynamic_cast<TPaveStats*>(g->GetListOfFunctions()->FindObject("stats")); };
  TCanvas* c = new TCanvas("c", "c", 600, 400);
  TMultiGraph* mg = new TMultiGraph();
  TGraph* a = fitted("fa", 1);
  TGraph* b = fitted("fb", 2);
  TGraph* bare = new TGraph();
  bare->SetPoint(0, 1, 1);
  mg->Add(a);
  mg->Add(b);
  mg->Add(bare);
  mg->Draw("ap");
  TGraph* over = fitted("fo", 3);
  over->Draw("p");
  RecordingDevice dev = Record(*c);
  for (TGraph* g : {a, b, over}) {
    TPaveStats* box = boxOf(g);
    ASSERT_NE(box, nullptr) << g->GetListOfFunctions()->At(0)->GetName();
    EXPECT_EQ(box->GetParent(), g);
  }
  EXPECT_EQ(boxOf(bare), nullptr);
  // Each box is drawn: three chi2 lines.
  int chi2Labels = 0;
  for (const auto& t : dev.texts) chi2Labels += t.text.find("#chi^{2}") != std::string::npos;
  EXPECT_EQ(chi2Labels, 3);
  gStyle->SetOptFit(optFit);
  mg->SetBit(TObject::kCanDelete);
  Dispose(c);
}

// Bent error bars go from the point to their end moved across the bar: the left x bar ends
// above the point's line by its displacement, the upper y bar right of the point's column.
TEST_F(PainterFeatures, BentErrorBarsEndWhereDisplaced) {
  TCanvas* c = new TCanvas("c", "c", 600, 400);
  const double x[] = {1, 3}, y[] = {1, 3}, exl[] = {0.5, 0.5}, exh[] = {0.5, 0.5}, eyl[] = {0.5, 0.5},
               eyh[] = {0.5, 0.5}, exld[] = {0.4, 0}, zero[] = {0, 0}, eyhd[] = {0.3, 0};
  auto* g = new TGraphBentErrors(2, x, y, exl, exh, eyl, eyh, exld, zero, zero, eyhd);
  g->SetLineColor(kRed);
  g->Draw("AP");
  RecordingDevice dev = Record(*c);
  const double px = c->XtoAbsPixel(1), py = c->YtoAbsPixel(1);
  const double leftEndX = c->XtoAbsPixel(0.5), leftEndY = c->YtoAbsPixel(1.4);
  const double topEndX = c->XtoAbsPixel(1.3), topEndY = c->YtoAbsPixel(1.5);
  bool leftBent = false, topBent = false, rightStraight = false;
  for (const auto& l : dev.lines) {
    if (l.second.color != kRed || l.first.size() != 2) continue;
    const Point& a = l.first[0];
    const Point& b = l.first[1];
    if (std::fabs(b.x - leftEndX) < 1 && std::fabs(b.y - leftEndY) < 1 && std::fabs(a.y - py) < 1) leftBent = true;
    if (std::fabs(b.x - topEndX) < 1 && std::fabs(b.y - topEndY) < 1 && std::fabs(a.x - px) < 1) topBent = true;
    if (std::fabs(b.x - c->XtoAbsPixel(1.5)) < 1 && std::fabs(b.y - py) < 1 && std::fabs(a.y - py) < 1) rightStraight = true;
  }
  EXPECT_TRUE(leftBent);
  EXPECT_TRUE(topBent);
  EXPECT_TRUE(rightStraight);
  Dispose(c);
}

// Each error set of a TGraphMultiErrors is drawn in its own part of the option and, with "s",
// its own attributes: set 0 as bars without end lines ("z"), set 1 as outlined boxes whose x
// width is scaled by "s=0.5"; the x bars follow the first part (with end lines).
TEST_F(PainterFeatures, MultiErrorSetsDrawnEachInItsOwnOption) {
  struct Boxes : RecordingDevice {
    using RecordingDevice::RecordingDevice;
    void Polygon(const std::vector<Point>& pts, const FillAttr&, const LineAttr* line) override {
      if (line && pts.size() == 4) boxes.push_back({pts, *line});
    }
    std::vector<std::pair<std::vector<Point>, LineAttr>> boxes;
  };
  TCanvas* c = new TCanvas("c", "c", 600, 400);
  const double x[] = {1, 3}, y[] = {2, 2}, exl[] = {0.4, 0.4}, exh[] = {0.4, 0.4}, stl[] = {1, 1},
               sth[] = {0.5, 0.5}, syl[] = {0.3, 0.3}, syh[] = {0.6, 0.6};
  auto* g = new TGraphMultiErrors("gme", "", 2, x, y, exl, exh, stl, sth);
  g->AddYError(2, syl, syh);
  g->SetMarkerStyle(20);
  g->SetLineColor(kGreen);
  g->GetAttLine(0)->SetLineColor(kRed);
  g->GetAttLine(1)->SetLineColor(kBlue);
  g->GetAttFill(1)->SetFillStyle(0);
  g->Draw("APS ; Z ; 5 s=0.5");
  PreparePad(*c);
  Boxes dev(c->GetWw(), c->GetWh());
  PadPainter(dev, *c).Paint();
  const double px = c->XtoAbsPixel(1);
  bool redDown = false, redEnd = false, greenEnd = false;
  for (const auto& l : dev.lines) {
    if (l.first.size() != 2) continue;
    const Point& a = l.first[0];
    const Point& b = l.first[1];
    if (l.second.color == kRed && std::fabs(a.x - px) < 1 && std::fabs(b.x - px) < 1 &&
        std::fabs(b.y - c->YtoAbsPixel(1)) < 1)
      redDown = true;
    if (l.second.color == kRed && std::fabs(a.y - b.y) < 0.5) redEnd = true;  // no end lines in set 0
    if (l.second.color == kGreen && std::fabs(a.x - b.x) < 0.5 && std::fabs(a.x - c->XtoAbsPixel(0.6)) < 1)
      greenEnd = true;  // the x bar's end line
  }
  EXPECT_TRUE(redDown);
  EXPECT_FALSE(redEnd);
  EXPECT_TRUE(greenEnd);
  int blueBoxes = 0;
  for (const auto& b : dev.boxes) {
    if (b.second.color != kBlue) continue;
    double xlo = 1e9, xhi = -1e9, ylo = 1e9, yhi = -1e9;
    for (const Point& q : b.first) {
      xlo = std::min(xlo, q.x), xhi = std::max(xhi, q.x);
      ylo = std::min(ylo, q.y), yhi = std::max(yhi, q.y);
    }
    if (std::fabs(xlo - c->XtoAbsPixel(0.8)) < 1 && std::fabs(xhi - c->XtoAbsPixel(1.2)) < 1 &&
        std::fabs(yhi - c->YtoAbsPixel(1.7)) < 1 && std::fabs(ylo - c->YtoAbsPixel(2.6)) < 1)
      ++blueBoxes;
  }
  EXPECT_EQ(blueBoxes, 1);
  Dispose(c);
}

// Reversed axes ("rx", "ry") are not painted: the warning says so, and the graph keeps its
// error bars (the "x" of "rx" is not the option that drops them).
TEST_F(PainterFeatures, ReversedGraphIsNamedAndKeepsItsErrors) {
  TCanvas* c = new TCanvas("c", "c", 600, 400);
  const double x[] = {1, 2}, y[] = {1, 2}, ex[] = {0.2, 0.2}, ey[] = {0.3, 0.3};
  auto* g = new TGraphErrors(2, x, y, ex, ey);
  g->SetName("reversed");
  g->SetLineColor(kBlue);
  g->Draw("a pl rx ry");
  testing::internal::CaptureStderr();
  RecordingDevice dev = Record(*c);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("reversed axes"), std::string::npos) << said;
  EXPECT_NE(said.find("reversed is drawn"), std::string::npos) << said;
  int bars = 0;
  for (const auto& l : dev.lines) bars += l.second.color == kBlue && l.first.size() == 2;
  EXPECT_GE(bars, 8);  // four bars a point, with their end lines
  Dispose(c);
}

// "col [cut]": only the cells whose centres lie inside the cut are painted; "[-cut]" the
// others; a cut that does not exist is reported and the cells are all painted.
TEST_F(PainterFeatures, GraphicalCutSelectsTheCellsDrawn) {
  struct Counter : RecordingDevice {
    using RecordingDevice::RecordingDevice;
    void Polygon(const std::vector<Point>&, const FillAttr& f, const LineAttr*) override { boxes += f.style == 1001; }
    int boxes = 0;
  };
  const double x[] = {0, 2, 2, 0}, y[] = {0, 0, 2, 2};
  auto* cut = new TCutG("cells_cut", 4, x, y);
  struct Case {
    const char* option;
    int cells;
  };
  // 4 x 4 cells over [0, 4) x [0, 4), all filled; the cut holds the 2 x 2 lower left ones.
  for (const Case& k : {Case{"col [cells_cut]", 4}, Case{"col [-cells_cut]", 12}, Case{"col", 16},
                        Case{"col [no_such_cut]", 16}}) {
    TCanvas* c = new TCanvas("c", "c", 600, 400);
    c->SetFrameFillStyle(0);
    c->SetFillStyle(0);
    TH2F* h = new TH2F("cells", "", 4, 0, 4, 4, 0, 4);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) h->Fill(i + 0.5, j + 0.5, 1 + i + j);
    h->Draw(k.option);
    PreparePad(*c);
    Counter dev(c->GetWw(), c->GetWh());
    testing::internal::CaptureStderr();
    PadPainter(dev, *c).Paint();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(dev.boxes, k.cells) << k.option;
    EXPECT_EQ(said.find("Cannot find cut") != std::string::npos, std::string(k.option).find("no_such") != std::string::npos)
        << said;
    Dispose(c);
  }
  delete cut;
}

// A TH1 drawn "lego1" is painted as bars in 3-D (three faces a bar), not as the error bars
// the "e" of "lego" would otherwise ask for.
// 3-D views in other coordinate systems ("surf1pol", "lego2cyl", ...) are named as not drawn,
// not painted in cartesian coordinates.
TEST_F(PainterFeatures, ThreeDViewsInOtherCoordinatesAreNamed) {
  for (const char* option : {"surf1pol", "lego2cyl", "surf1sph", "legopsr", "surf1"}) {
    TCanvas* c = new TCanvas("c", "c", 600, 400);
    TH2F* h = new TH2F("polar", "", 4, 0, 4, 4, 0, 4);
    h->SetDirectory(nullptr);
    h->Fill(1, 1);
    h->Draw(option);
    testing::internal::CaptureStderr();
    Record(*c);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("not drawn") != std::string::npos, std::string(option) != "surf1") << option << ": " << said;
    Dispose(c);
  }
}

TEST_F(PainterFeatures, OneDimensionalLegoIsBars) {
  struct Faces : RecordingDevice {
    using RecordingDevice::RecordingDevice;
    void Polygon(const std::vector<Point>&, const FillAttr& f, const LineAttr*) override { faces += f.style != 0; }
    int faces = 0;
  };
  TCanvas* c = new TCanvas("c", "c", 600, 400);
  c->SetFillStyle(0);
  TH1F* h = new TH1F("lego1d", "", 10, 0, 10);
  h->SetDirectory(nullptr);
  h->SetLineColor(kRed);
  for (int i = 0; i < 10; ++i) h->Fill(i + 0.5, 1 + i % 3);
  h->Draw("lego1");
  PreparePad(*c);
  Faces dev(c->GetWw(), c->GetWh());
  PadPainter(dev, *c).Paint();
  EXPECT_GE(dev.faces, 30);
  int errorBars = 0;
  for (const auto& l : dev.lines) errorBars += l.second.color == kRed && l.first.size() == 2;
  EXPECT_EQ(errorBars, 0);
  Dispose(c);
}

TEST_F(PainterFeatures, UndrawablePrimitivesAreNamedInOneWarning) {
  TCanvas* c = new TCanvas("c", "c", 400, 300);
  TH1F* h = new TH1F("h", "", 4, 0, 4);
  h->Draw("hist");
  c->GetListOfPrimitives()->Add(new TNamed("mystery", "a thing"));
  c->GetListOfPrimitives()->Add(new TNamed("other", ""));
  testing::internal::CaptureStderr();
  Record(*c);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "Warning in <TPad::Paint>: TNamed \"mystery\", TNamed \"other\" not drawn\n");
  Dispose(c);
}

// A TH2 with no option of its own is drawn as coloured cells; an option (or a TH3) whose representation
// the painter lacks is named, never an empty frame without a word.
TEST_F(PainterFeatures, HistogramsWithoutAPaintedRepresentationAreNamed) {
  auto draw = [&](const char* option, const char* name, std::string* err) {
    TCanvas* c = new TCanvas("c", "c", 400, 300);
    TH2F* h = new TH2F("cells", "", 4, 0, 4, 4, 0, 4);
    for (int i = 0; i < 40; ++i) h->Fill(0.5 + i % 4, 0.5 + (i / 4) % 4, 1 + i % 3);
    h->Draw(option);
    testing::internal::CaptureStderr();
    Record(*c);
    *err = testing::internal::GetCapturedStderr();
    fs::path file = SavePng(*c, name);
    Dispose(c);
    return file;
  };
  auto coloured = [](std::array<int, 3> p) {
    return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 60;
  };
  std::string err;
  Png plain(draw("", "th2-default.png", &err));
  ASSERT_TRUE(plain.Ok());
  EXPECT_GT(plain.Count(60, 40, 340, 250, coloured), 5000);
  EXPECT_EQ(err.find("not drawn"), std::string::npos) << err;
  for (const char* option : {"candle", "surf4"}) {
    Png other(draw(option, "th2-other.png", &err));
    ASSERT_TRUE(other.Ok());
    EXPECT_NE(err.find(std::string("TH2F \"cells\" with option \"") + option + "\" not drawn"), std::string::npos) << err;
  }
  // A TH3 has no representation here at all: named too.
  TCanvas* c = new TCanvas("c", "c", 400, 300);
  TH3F* cube = new TH3F("cube", "", 2, 0, 2, 2, 0, 2, 2, 0, 2);
  cube->Fill(1, 1, 1);
  cube->Draw();
  testing::internal::CaptureStderr();
  Record(*c);
  err = testing::internal::GetCapturedStderr();
  Dispose(c);
  EXPECT_NE(err.find("TH3F \"cube\" not drawn"), std::string::npos) << err;
}

}  // namespace
}  // namespace paint
}  // namespace rootlite
