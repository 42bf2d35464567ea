// Automatic colours from the palette: the pad counts the objects drawn with "PFC", "PLC" or
// "PMC" and painting shares the palette out among them; the keywords never reach the
// option's other letters (the "l" and "c" of "plc" are no polyline or curve).
#include <gtest/gtest.h>

#include <vector>

#include "TCanvas.h"
#include "TGraph.h"
#include "TH1D.h"
#include "THStack.h"
#include "TMultiGraph.h"
#include "TObjArray.h"
#include "TROOT.h"
#include "TStyle.h"
#include "graf/PadPainting.h"
#include "painter/Device.h"
#include "painter/PadPainter.h"

namespace rootlite {
namespace paint {
namespace {

// A device that keeps the polylines and markers it is asked to draw.
class InkDevice : public Device {
 public:
  double Width() const override { return 600; }
  double Height() const override { return 400; }
  void SetClip(double, double, double, double) override {}
  void ResetClip() override {}
  void Polyline(const std::vector<Point>& points, const LineAttr& line) override {
    lines.push_back({points, line});
  }
  void Polygon(const std::vector<Point>&, const FillAttr&, const LineAttr*) override {}
  void Text(double, double, const std::string&, const TextAttr&) override {}
  TextExtent MeasureText(const std::string& latex, const TextAttr& text) override {
    return {0.5 * text.size * latex.size(), 0.7 * text.size, 0.2 * text.size};
  }
  void Markers(const std::vector<Point>& points, const MarkerAttr& m) override { markers.push_back({points, m}); }

  // The longest polyline drawn in `color` (points), 0 for none.
  size_t LongestLine(int color) const {
    size_t n = 0;
    for (const auto& l : lines)
      if (l.second.color == color) n = std::max(n, l.first.size());
    return n;
  }
  size_t MarkersOf(int color) const {
    size_t n = 0;
    for (const auto& m : markers)
      if (m.second.color == color) n += m.first.size();
    return n;
  }

  std::vector<std::pair<std::vector<Point>, LineAttr>> lines;
  std::vector<std::pair<std::vector<Point>, MarkerAttr>> markers;
};

void Paint(TCanvas& c, InkDevice& dev) {
  PreparePad(c);
  PadPainter(dev, c).Paint();
}

class PaletteColors : public testing::Test {
 protected:
  void SetUp() override {
    gStyle->SetPalette();  // kBird
    optStat_ = gStyle->GetOptStat();
    gStyle->SetOptStat(0);
  }
  void TearDown() override {
    gStyle->SetOptStat(optStat_);
    if (gROOT->GetListOfCanvases()) gROOT->GetListOfCanvases()->Delete();
  }
  int optStat_ = 0;
};

// ROOT's rule: the k-th of n objects takes palette index k * (ncolors / (n - 1)), capped at
// the last colour; one object takes the first; the turn comes round again after n.
TEST_F(PaletteColors, PadSharesThePaletteAmongCountedObjects) {
  TCanvas c("pc", "pc", 600, 400);
  const int ncolors = gStyle->GetNumberOfColors();
  ASSERT_GT(ncolors, 4);
  EXPECT_EQ(c.IncrementPaletteColor(1, "same"), 0);  // no keyword: not counted
  EXPECT_EQ(c.IncrementPaletteColor(1, "PLC"), 1);   // any case
  EXPECT_EQ(c.NextPaletteColor(), gStyle->GetColorPalette(0));
  EXPECT_EQ(c.IncrementPaletteColor(5, "pmc"), 5);   // a count set at once
  for (int round = 0; round < 2; ++round)
    for (int k = 0; k < 5; ++k)
      EXPECT_EQ(c.NextPaletteColor(), gStyle->GetColorPalette(std::min(k * (ncolors / 4), ncolors - 1)))
          << "object " << k << " round " << round;
  c.Clear();
  EXPECT_EQ(c.GetNumPaletteColor(), 0);
}

// Histograms drawn "PLC PMC" (and "SAME PLC PMC") take their colours in drawing order; with
// errors (weighted fills) and no other option left they are drawn as error bars with
// markers, not as the curve and line that the letters of "plc" would ask for.
TEST_F(PaletteColors, HistogramsTakeTheirColoursInTurn) {
  TCanvas* c = new TCanvas("hc", "hc", 600, 400);
  std::vector<TH1D*> hists;
  for (int k = 0; k < 3; ++k) {
    auto* h = new TH1D(Form("pal%d", k), "", 10, 0, 10);
    h->SetDirectory(nullptr);
    for (int i = 0; i < 10; ++i) h->Fill(i + 0.5, 4.0 - k);  // weights: errors kept
    h->SetMarkerStyle(20);
    h->Draw(k == 0 ? "PLC PMC" : "SAME PLC PMC");
    hists.push_back(h);
  }
  EXPECT_EQ(c->GetNumPaletteColor(), 3);
  InkDevice dev;
  Paint(*c, dev);
  const int ncolors = gStyle->GetNumberOfColors();
  for (int k = 0; k < 3; ++k) {
    const int expected = gStyle->GetColorPalette(std::min(k * (ncolors / 2), ncolors - 1));
    EXPECT_EQ(hists[k]->GetLineColor(), expected) << k;
    EXPECT_EQ(hists[k]->GetMarkerColor(), expected) << k;
    EXPECT_EQ(dev.MarkersOf(expected), 10u) << k;          // one marker a bin
    EXPECT_LT(dev.LongestLine(expected), 3u) << k;          // error bars only, no polyline
  }
  EXPECT_NE(hists[0]->GetLineColor(), hists[2]->GetLineColor());
  for (TH1D* h : hists) h->SetBit(TObject::kCanDelete);
  c->Clear();
  delete c;
}

// A multigraph drawn "A pmc plc" counts its graphs and colours each in turn; each graph keeps
// the option it was added with ("L": a polyline through all its points).
TEST_F(PaletteColors, MultiGraphColoursEachGraph) {
  TCanvas* c = new TCanvas("mc", "mc", 600, 400);
  auto* mg = new TMultiGraph();
  std::vector<TGraph*> graphs;
  for (int k = 0; k < 4; ++k) {
    auto* g = new TGraph();
    for (int i = 0; i < 6; ++i) g->SetPoint(i, i, i * (k + 1));
    g->SetMarkerStyle(21);
    mg->Add(g, k == 3 ? "*L" : "PL");
    graphs.push_back(g);
  }
  mg->Draw("A pmc plc");
  InkDevice dev;
  Paint(*c, dev);
  const int ncolors = gStyle->GetNumberOfColors();
  for (int k = 0; k < 4; ++k) {
    const int expected = gStyle->GetColorPalette(std::min(k * (ncolors / 3), ncolors - 1));
    EXPECT_EQ(graphs[k]->GetLineColor(), expected) << k;
    EXPECT_EQ(graphs[k]->GetMarkerColor(), expected) << k;
    EXPECT_EQ(dev.LongestLine(expected), 6u) << k;
  }
  // "*" in a graph's own option: stars (marker style 3), as TGraphPainter paints them.
  EXPECT_EQ(graphs[0]->GetMarkerStyle(), 21);
  EXPECT_EQ(graphs[3]->GetMarkerStyle(), 3);
  mg->SetBit(TObject::kCanDelete);
  c->Clear();
  delete c;
}

// A stack drawn "pfc": its histograms share the palette out in order, and the stacked sums
// painted for them take the same fills.
TEST_F(PaletteColors, StackColoursItsHistogramsAndSums) {
  for (const char* option : {"pfc nostack", "pfc"}) {
    TCanvas* c = new TCanvas("sc", "sc", 600, 400);
    auto* hs = new THStack("pal_stack", "");
    std::vector<TH1D*> hists;
    for (int k = 0; k < 3; ++k) {
      auto* h = new TH1D(Form("st%d", k), "", 10, 0, 10);
      h->SetDirectory(nullptr);
      for (int i = 0; i < 10; ++i) h->Fill(i + 0.5);
      hs->Add(h);
      hists.push_back(h);
    }
    hs->Draw(option);
    InkDevice dev;
    Paint(*c, dev);
    const int ncolors = gStyle->GetNumberOfColors();
    for (int k = 0; k < 3; ++k) {
      const int expected = gStyle->GetColorPalette(std::min(k * (ncolors / 2), ncolors - 1));
      EXPECT_EQ(hists[k]->GetFillColor(), expected) << option << " " << k;
      if (TObjArray* sums = hs->GetStack())
        EXPECT_EQ(static_cast<TH1*>(sums->At(k))->GetFillColor(), expected) << option << " " << k;
    }
    hs->SetBit(TObject::kCanDelete);
    c->Clear();
    delete c;
    for (TH1D* h : hists) delete h;
  }
}

// A single graph: "PLC" colours its line; the rest of the option still says what to draw.
TEST_F(PaletteColors, GraphKeepsTheRestOfItsOption) {
  TCanvas* c = new TCanvas("gc", "gc", 600, 400);
  auto* g = new TGraph();
  for (int i = 0; i < 5; ++i) g->SetPoint(i, i, i * i);
  g->Draw("A* PLC");
  EXPECT_EQ(c->GetNumPaletteColor(), 1);
  InkDevice dev;
  Paint(*c, dev);
  const int first = gStyle->GetColorPalette(0);
  EXPECT_EQ(g->GetLineColor(), first);
  EXPECT_EQ(dev.LongestLine(first), 0u);  // "*": markers, no line
  EXPECT_EQ(dev.MarkersOf(g->GetMarkerColor()), 5u);
  g->SetBit(TObject::kCanDelete);
  c->Clear();
  delete c;
}

}  // namespace
}  // namespace paint
}  // namespace rootlite
