// Legends placed where the pad is empty: BuildLegend with its default corners and TLegend made
// with a width and a height are given their corners when painted, away from histogram bars,
// graph lines and statistics boxes, or ROOT's default corner with a warning when nothing is free.
// Legends with corners of their own are never moved.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TCanvas.h"
#include "TGraph.h"
#include "TH1F.h"
#include "TLegend.h"
#include "TList.h"
#include "TPaveStats.h"
#include "TROOT.h"
#include "TStyle.h"
#include "graf/PadPainting.h"
#include "painter/Device.h"
#include "painter/PadPainter.h"

namespace rootlite {
namespace paint {
namespace {

class NullDevice : public Device {
 public:
  double Width() const override { return 700; }
  double Height() const override { return 500; }
  void SetClip(double, double, double, double) override {}
  void ResetClip() override {}
  void Polyline(const std::vector<Point>&, const LineAttr&) override {}
  void Polygon(const std::vector<Point>&, const FillAttr&, const LineAttr*) override {}
  void Text(double, double, const std::string&, const TextAttr&) override {}
  TextExtent MeasureText(const std::string& latex, const TextAttr& text) override {
    return {0.5 * text.size * latex.size(), 0.7 * text.size, 0.2 * text.size};
  }
  void Markers(const std::vector<Point>&, const MarkerAttr&) override {}
};

// Paints the canvas and returns what went to stderr.
std::string Paint(TCanvas& c) {
  testing::internal::CaptureStderr();
  PreparePad(c);
  NullDevice dev;
  PadPainter(dev, c).Paint();
  return testing::internal::GetCapturedStderr();
}

struct Box {
  double x1, y1, x2, y2;
};
Box Corners(const TPave& p) { return {p.GetX1NDC(), p.GetY1NDC(), p.GetX2NDC(), p.GetY2NDC()}; }
bool Overlap(const Box& a, const Box& b) { return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2; }

// Whether any bar of `h` (from 0 to its content) reaches into the box, in the pad's NDC.
bool CoversBars(const TPad& pad, const TH1& h, const Box& b) {
  const double dx = pad.GetX2() - pad.GetX1(), dy = pad.GetY2() - pad.GetY1();
  for (int i = 1; i <= h.GetNbinsX(); ++i) {
    const Box bar{(h.GetBinLowEdge(i) - pad.GetX1()) / dx, (0 - pad.GetY1()) / dy,
                  (h.GetBinLowEdge(i) + h.GetBinWidth(i) - pad.GetX1()) / dx,
                  (h.GetBinContent(i) - pad.GetY1()) / dy};
    if (Overlap(bar, b)) return true;
  }
  return false;
}

class LegendPlacement : public testing::Test {
 protected:
  void SetUp() override {
    optStat_ = gStyle->GetOptStat();
    gStyle->SetOptStat(0);
  }
  void TearDown() override {
    gStyle->SetOptStat(optStat_);
    if (gROOT->GetListOfCanvases()) gROOT->GetListOfCanvases()->Delete();
  }
  int optStat_ = 0;
};

// A histogram peaked on one side gets BuildLegend's 0.3 x 0.21 legend on the other side,
// clear of its bars.
TEST_F(LegendPlacement, BuildLegendAvoidsThePeak) {
  struct Case {
    double peak;
    bool legendLeft;
  };
  for (const Case& k : {Case{8.5, true}, Case{1.5, false}}) {
    SCOPED_TRACE(k.peak);
    TCanvas c("c", "c", 700, 500);
    TH1F h("h", "peaked", 50, 0, 10);
    for (int i = 1; i <= 50; ++i) {
      const double x = h.GetBinCenter(i);
      h.SetBinContent(i, 10 + 1000 * std::exp(-0.5 * (x - k.peak) * (x - k.peak) / 4.0));
    }
    h.Draw("hist");
    TLegend* leg = c.BuildLegend();
    ASSERT_NE(leg, nullptr);
    EXPECT_EQ(Paint(c), "");
    const Box b = Corners(*leg);
    EXPECT_NEAR(b.x2 - b.x1, 0.3, 1e-9);
    EXPECT_NEAR(b.y2 - b.y1, 0.21, 1e-9);
    const double peak = (k.peak - c.GetX1()) / (c.GetX2() - c.GetX1());  // in NDC
    if (k.legendLeft) EXPECT_LT(b.x2, peak);
    else EXPECT_GT(b.x1, peak);
    EXPECT_FALSE(CoversBars(c, h, b));
    // Placed once: painting again keeps the corners.
    Paint(c);
    EXPECT_EQ(leg->GetX1NDC(), b.x1);
    EXPECT_EQ(leg->GetY1NDC(), b.y1);
    c.GetListOfPrimitives()->Remove(leg);
    delete leg;
  }
}

// The statistics box in the top right corner keeps the legend off it; TLegend(w, h) and
// TLegend(0, 0, 0, 0) (0.3 x 0.21) are placed alike.
TEST_F(LegendPlacement, WidthHeightLegendAvoidsStatisticsBox) {
  gStyle->SetOptStat(1111);
  struct Case {
    double w, h;
    bool zeros;
  };
  for (const Case& k : {Case{0.25, 0.15, false}, Case{0.3, 0.21, true}}) {
    SCOPED_TRACE(k.w);
    TCanvas c("c", "c", 700, 500);
    TH1F h("h", "low", 20, 0, 10);
    for (int i = 1; i <= 20; ++i) h.SetBinContent(i, 1 + (i == 10 ? 30 : 0));
    h.Draw("hist");
    TLegend leg = k.zeros ? TLegend(0., 0., 0., 0.) : TLegend(k.w, k.h);
    leg.AddEntry(&h, "low", "l");
    leg.Draw();
    EXPECT_EQ(Paint(c), "");
    auto* stats = dynamic_cast<TPaveStats*>(h.GetListOfFunctions()->FindObject("stats"));
    ASSERT_NE(stats, nullptr);
    const Box b = Corners(leg);
    EXPECT_NEAR(b.x2 - b.x1, k.w, 1e-9);
    EXPECT_NEAR(b.y2 - b.y1, k.h, 1e-9);
    EXPECT_FALSE(Overlap(b, Corners(*stats)));
    EXPECT_FALSE(CoversBars(c, h, b));
    EXPECT_GT(b.y2, 0.5);  // still near the top, beside the box and the central bin
    c.GetListOfPrimitives()->Remove(&leg);
  }
}

// A graph's line is avoided too: no point of a rising diagonal is under the legend.
TEST_F(LegendPlacement, GraphLineIsAvoided) {
  TCanvas c("c", "c", 700, 500);
  TGraph g;
  for (int i = 0; i <= 20; ++i) g.SetPoint(i, i, i);
  g.Draw("al");
  TLegend leg(0.3, 0.2);
  leg.Draw();
  EXPECT_EQ(Paint(c), "");
  const Box b = Corners(leg);
  EXPECT_NEAR(b.x2 - b.x1, 0.3, 1e-9);
  int inside = 0;
  for (int k = 0; k <= 400; ++k) {
    const double x = (k / 20.0 - c.GetX1()) / (c.GetX2() - c.GetX1());
    const double y = (k / 20.0 - c.GetY1()) / (c.GetY2() - c.GetY1());
    inside += x > b.x1 && x < b.x2 && y > b.y1 && y < b.y2;
  }
  EXPECT_EQ(inside, 0);
  c.GetListOfPrimitives()->Remove(&leg);
  c.GetListOfPrimitives()->Remove(&g);
}

// No free spot (bars over the whole frame and a legend larger than what is left, or a legend
// larger than the pad): ROOT's default corner, with its warning.
TEST_F(LegendPlacement, FullPadFallsBackToDefaultCorner) {
  for (double size : {0.8, 1.5}) {
    SCOPED_TRACE(size);
    TCanvas c("c", "c", 700, 500);
    TH1F h("h", "full", 10, 0, 10);
    for (int i = 2; i <= 10; ++i) h.SetBinContent(i, 100);
    h.Draw("hist");
    TLegend leg(size, size);
    leg.Draw();
    EXPECT_EQ(Paint(c),
              "Warning in <TLegend::Paint>: Legend too large to be automatically placed; a default "
              "position is used\n");
    const Box b = Corners(leg);
    EXPECT_DOUBLE_EQ(b.x1, 0.5);
    EXPECT_DOUBLE_EQ(b.y1, 0.67);
    EXPECT_DOUBLE_EQ(b.x2, 0.88);
    EXPECT_DOUBLE_EQ(b.y2, 0.88);
    c.GetListOfPrimitives()->Remove(&leg);
  }
}

// Legends with corners of their own stay where they are, over the peak or not, and one
// zero-width or zero-height legend is not taken for a width and a height.
TEST_F(LegendPlacement, ExplicitLegendNeverMoves) {
  const Box cases[] = {{0.6, 0.7, 0.9, 0.9}, {0.1, 0.1, 0.4, 0.3}, {0.5, 0.2, 0.5, 0.6}, {0.2, 0.4, 0.7, 0.4}};
  for (const Box& k : cases) {
    TCanvas c("c", "c", 700, 500);
    TH1F h("h", "peaked", 50, 0, 10);
    for (int i = 1; i <= 50; ++i) h.SetBinContent(i, i > 40 ? 100 : 1);
    h.Draw("hist");
    TLegend leg(k.x1, k.y1, k.x2, k.y2);
    leg.AddEntry(&h, "h", "l");
    leg.Draw();
    EXPECT_EQ(Paint(c), "");
    const Box b = Corners(leg);
    EXPECT_EQ(b.x1, k.x1);
    EXPECT_EQ(b.y1, k.y1);
    EXPECT_EQ(b.x2, k.x2);
    EXPECT_EQ(b.y2, k.y2);
    c.GetListOfPrimitives()->Remove(&leg);
  }
}

// TPad::PlaceBox's search orders: on an empty canvas a 0.3 x 0.2 box goes to the first corner
// searched, one cell short of the top and right as in ROOT; "w" keeps it within the margins.
// A box larger than the pad finds no spot.
TEST_F(LegendPlacement, PlaceBoxSearchOrders) {
  TCanvas c("c", "c", 700, 500);
  c.Update();
  const int nx = static_cast<int>(c.GetWw()) / 10, ny = static_cast<int>(c.GetWh()) / 10;
  // The box takes whole cells: ceil(nx * 0.3) by ceil(ny * 0.2).
  const int right = nx - static_cast<int>(std::ceil(nx * 0.3 - 1e-9)) - 1;
  const int top = ny - static_cast<int>(std::ceil(ny * 0.2 - 1e-9)) - 1;
  const int wl = static_cast<int>(nx * 0.1), wb = static_cast<int>(ny * 0.1);
  struct Case {
    const char* option;
    int i, j;  // expected cell of the bottom left corner
  };
  const Case cases[] = {{"lb", 0, 0},          {"rt", right, top},           {"tl", 0, top},
                        {"br", right, 0},      {"lbw", wl, wb},              {"rtw", right - wl, top - wb}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.option);
    double xl = -1, yb = -1;
    ASSERT_TRUE(c.PlaceBox(nullptr, 0.3, 0.2, xl, yb, k.option));
    EXPECT_DOUBLE_EQ(xl, static_cast<double>(k.i) / nx);
    EXPECT_DOUBLE_EQ(yb, static_cast<double>(k.j) / ny);
  }
  double xl = -1, yb = -1;
  EXPECT_FALSE(c.PlaceBox(nullptr, 1.2, 0.2, xl, yb));
  // A statistics-free histogram peaked on the right: searched from the left, the box is left
  // of the peak; searched from the right, it still avoids the bars.
  TH1F h("h", "", 20, 0, 10);
  for (int i = 1; i <= 20; ++i) h.SetBinContent(i, i > 14 ? 100 : 1);
  h.Draw("hist");
  c.Update();
  const double edge = (7.0 - c.GetX1()) / (c.GetX2() - c.GetX1());
  ASSERT_TRUE(c.PlaceBox(nullptr, 0.3, 0.2, xl, yb, "rt"));
  EXPECT_FALSE(CoversBars(c, h, {xl, yb, xl + 0.3, yb + 0.2}));
  EXPECT_LT(xl + 0.3, edge + 0.02);
}

}  // namespace
}  // namespace paint
}  // namespace rootlite
