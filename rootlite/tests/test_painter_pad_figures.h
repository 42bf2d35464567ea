// The kinds of figure the analysis suite draws, built from code with ROOT's API, and the two
// styles it draws them under (made here with TStyle setters).
#ifndef ROOTLITE_TESTS_PAINTER_PAD_FIGURES_H
#define ROOTLITE_TESTS_PAINTER_PAD_FIGURES_H

#include <cmath>
#include <string>

#include "TCanvas.h"
#include "TGraph.h"
#include "TH1F.h"
#include "TH2F.h"
#include "TLegend.h"
#include "TPaveStats.h"
#include "TROOT.h"
#include "TStyle.h"

namespace figures {

// The house style: Times (132), text size 0.06, line width 2, ticks on all sides, an
// 8-colour palette, statistics "emruo" with format 6.3g.
inline TStyle* HouseStyle() {
  TStyle* s = new TStyle("houseStyle", "house style");
  Int_t palette[8] = {0, 5, 7, 3, 6, 2, 4, 1};
  s->SetFillColor(1);
  s->SetFillStyle(1001);
  s->SetFrameFillColor(0);
  s->SetFrameBorderMode(0);
  s->SetPadBorderMode(0);
  s->SetPadColor(0);
  s->SetCanvasBorderMode(0);
  s->SetCanvasColor(0);
  s->SetStatColor(0);
  s->SetLegendBorderSize(0);
  s->SetLegendFont(132);
  s->SetPalette(8, palette, 1.0);
  s->SetPaperSize(20, 26);
  s->SetPadTopMargin(0.05);
  s->SetPadRightMargin(0.05);
  s->SetPadBottomMargin(0.16);
  s->SetPadLeftMargin(0.14);
  s->SetTextFont(132);
  s->SetTextSize(0.06);
  for (const char* a : {"x", "y", "z"}) {
    s->SetLabelFont(132, a);
    s->SetLabelSize(0.06, a);
    s->SetTitleFont(132, a);
    s->SetTitleSize(0.072, a);
  }
  s->SetLineWidth(2);
  s->SetFrameLineWidth(2);
  s->SetHistLineWidth(2);
  s->SetFuncWidth(2);
  s->SetGridWidth(2);
  s->SetLineStyleString(2, "[12 12]");
  s->SetMarkerStyle(20);
  s->SetMarkerSize(1.0);
  s->SetLabelOffset(0.01, "X");
  s->SetLabelOffset(0.01, "Y");
  s->SetStatFormat("6.3g");
  s->SetOptTitle(0);
  s->SetOptFit(0);
  s->SetTitleOffset(0.95, "X");
  s->SetTitleOffset(1.05, "Y");
  s->SetTitleOffset(1.2, "Z");
  s->SetStatBorderSize(0);
  s->SetStatFont(132);
  s->SetStatFontSize(0.05);
  s->SetStatX(0.9);
  s->SetStatY(0.9);
  s->SetStatW(0.25);
  s->SetStatH(0.15);
  s->SetPadTickX(1);
  s->SetPadTickY(1);
  s->SetNdivisions(505, "X");
  s->SetNdivisions(510, "Y");
  s->SetOptStat("emruo");
  s->cd();
  return s;
}

// A plainer style: Helvetica labels, 505 divisions, no ticks on the opposite sides,
// 20 contours, square default canvases, the title in a borderless box at the top right.
inline TStyle* VantleLikeStyle() {
  TStyle* s = new TStyle("vantleLike", "plain style");
  s->SetCanvasColor(0);
  s->SetCanvasBorderMode(0);
  s->SetPadColor(0);
  s->SetPadBorderMode(0);
  s->SetPadLeftMargin(0.18);
  s->SetPadRightMargin(0.05);
  s->SetPadBottomMargin(0.12);
  s->SetPadTopMargin(0.10);
  s->SetPadTickX(0);
  s->SetPadTickY(0);
  s->SetFrameBorderMode(0);
  s->SetFrameFillStyle(0);
  s->SetFrameFillColor(0);
  s->SetFrameLineColor(1);
  s->SetFrameLineWidth(1);
  s->SetHistFillColor(0);
  s->SetHistLineColor(1);
  s->SetHistLineWidth(1);
  s->SetHistMinimumZero(kTRUE);
  s->SetOptStat(0);
  s->SetStatColor(0);
  s->SetEndErrorSize(0.0);
  s->SetErrorX(0.5);
  s->SetMarkerStyle(20);
  s->SetMarkerSize(0.6);
  s->SetOptTitle(1);
  s->SetTitleAlign(33);
  s->SetTitleX(0.95);
  s->SetTitleFillColor(0);
  s->SetTitleBorderSize(0);
  s->SetTitleStyle(0);
  s->SetTitleFont(42, "");
  s->SetTextFont(42);
  s->SetTextSize(0.05);
  s->SetNdivisions(505, "X");
  s->SetNdivisions(505, "Y");
  s->SetTitleSize(0.05, "X");
  s->SetTitleOffset(1.0, "X");
  s->SetLabelOffset(0.003, "X");
  s->SetLabelSize(0.05, "X");
  s->SetLabelFont(42, "X");
  s->SetTitleFont(42, "X");
  s->SetTitleSize(0.05, "Y");
  s->SetTitleOffset(1.8, "Y");
  s->SetLabelOffset(0.008, "Y");
  s->SetLabelSize(0.05, "Y");
  s->SetLabelFont(42, "Y");
  s->SetTitleFont(42, "Y");
  s->SetStripDecimals(kFALSE);
  s->SetNumberContours(20);
  s->SetPaperSize(20, 26);
  s->cd();
  return s;
}

// A deterministic bell-shaped fill: `n` entries spread over `h` around `mean`.
inline void FillBell(TH1* h, double mean, double sigma, int n, unsigned seed) {
  unsigned state = seed;
  auto uniform = [&state]() {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / double(1u << 24);
  };
  for (int i = 0; i < n; ++i) {
    // Sum of four uniforms: close enough to a Gaussian for a figure.
    double u = uniform() + uniform() + uniform() + uniform() - 2.0;
    h->Fill(mean + sigma * u * std::sqrt(3.0));
  }
}

struct Overlay {
  TCanvas* canvas;
  TH1F* h[3];
  TLegend* legend;
};

// Three pedestal-like histograms overlaid ("E", "SAME", "ESAME") with a legend.
inline Overlay MakeOverlay(const std::string& name, double xlow = 300, double xup = 420) {
  Overlay o;
  o.canvas = new TCanvas(name.c_str(), name.c_str(), 400, 300);
  const int colors[3] = {616, 800, 632};
  const char* options[3] = {"E", "SAME", "ESAME"};
  for (int i = 0; i < 3; ++i) {
    std::string hn = name + "_h" + std::to_string(i);
    o.h[i] = new TH1F(hn.c_str(), ";ADC counts;Events", 60, xlow, xup);
    FillBell(o.h[i], 350 + 12 * i, 10 + 2 * i, 3000 - 700 * i, 17 + i);
    o.h[i]->SetLineColor(colors[i]);
    o.h[i]->SetMarkerColor(colors[i]);
  }
  o.h[2]->SetMarkerStyle(3);
  for (int i = 0; i < 3; ++i) o.h[i]->Draw(options[i]);
  o.legend = new TLegend(0.18, 0.62, 0.45, 0.9, "", "brNDC");
  o.legend->AddEntry(o.h[0], "run 1", "lpfw");
  o.legend->AddEntry(o.h[1], "run 2", "lpfw");
  o.legend->AddEntry(o.h[2], "run 3", "lpfw");
  o.legend->SetFillColor(0);
  o.legend->SetBit(TObject::kCanDelete);  // the pad deletes it with the canvas
  o.legend->Draw();
  o.canvas->Update();
  return o;
}

// A 150 x 150 map drawn "colz".
inline TCanvas* MakeColz(const std::string& name, TH2F** out = nullptr) {
  TCanvas* c = new TCanvas(name.c_str(), name.c_str(), 400, 300);
  TH2F* h = new TH2F((name + "_h").c_str(), ";strip;time", 150, 0, 150, 150, 0, 150);
  for (int ix = 1; ix <= 150; ++ix)
    for (int iy = 1; iy <= 150; ++iy) {
      double dx = (ix - 70) / 30.0, dy = (iy - 80) / 25.0;
      double z = 100 * std::exp(-0.5 * (dx * dx + dy * dy));
      if (z > 1) h->SetBinContent(ix, iy, z);
    }
  h->SetEntries(150 * 150);
  h->Draw("colz");
  c->Update();
  if (out) *out = h;
  return c;
}

// A symmetric distribution drawn "" between fixed limits -30 and 30.
inline TCanvas* MakeLimited(const std::string& name) {
  TCanvas* c = new TCanvas(name.c_str(), name.c_str(), 400, 300);
  TH1F* h = new TH1F((name + "_h").c_str(), ";channel;baseline shift", 128, 0, 128);
  for (int i = 1; i <= 128; ++i) h->SetBinContent(i, 40 * std::sin(i / 9.0));
  h->SetEntries(128);
  h->SetMinimum(-30);
  h->SetMaximum(30);
  h->Draw("");
  c->Update();
  return c;
}

// A hit map: a filled histogram scaled (which gives it errors) and drawn "".
inline TCanvas* MakeHitMap(const std::string& name) {
  TCanvas* c = new TCanvas(name.c_str(), name.c_str(), 400, 300);
  TH1F* h = new TH1F((name + "_h").c_str(), ";channel;mean signal", 40, 0, 40);
  FillBell(h, 21, 3, 800, 5);
  h->Scale(0.05);
  h->Draw("");
  c->Update();
  return c;
}

// A histogram with a title drawn "" (the title box of a style that shows titles).
inline TCanvas* MakeTitled(const std::string& name) {
  TCanvas* c = new TCanvas(name.c_str(), name.c_str(), 400, 300);
  TH1F* h = new TH1F((name + "_h").c_str(), "Pedestal width;channel;width", 40, 0, 40);
  FillBell(h, 21, 6, 800, 3);
  h->Draw("hist");
  c->Update();
  return c;
}

// 35 points drawn "APC": red line width 2, markers 20, fill colour 38.
inline TCanvas* MakeGraph(const std::string& name, TGraph** out = nullptr) {
  TCanvas* c = new TCanvas(name.c_str(), name.c_str(), 400, 300);
  double x[35], y[35];
  for (int i = 0; i < 35; ++i) {
    x[i] = 10 * i;
    y[i] = 120 + 80 * (1 - std::exp(-i / 8.0)) + 5 * std::sin(i);
  }
  TGraph* g = new TGraph(35, x, y);
  g->SetName((name + "_g").c_str());
  g->SetTitle(";bias voltage (V);signal");
  g->SetFillColor(38);
  g->SetMarkerStyle(20);
  g->SetMarkerSize(1);
  g->SetLineWidth(2);
  g->SetLineColor(2);
  g->SetBit(TObject::kCanDelete);
  g->Draw("APC");
  c->Update();
  if (out) *out = g;
  return c;
}

// A histogram with a statistics box built from its numbers and drawn "SAME".
inline TCanvas* MakeWithStatsBox(const std::string& name) {
  TCanvas* c = new TCanvas(name.c_str(), name.c_str(), 400, 300);
  TH1F* h = new TH1F((name + "_h").c_str(), ";ADC counts;Events", 50, 0, 100);
  FillBell(h, 48, 12, 2000, 9);
  h->SetStats(kFALSE);
  h->Draw("");
  TPaveStats* st = new TPaveStats(0.629396, 0.657343, 0.932953, 0.87986, "brNDC");
  st->SetName("stats");
  st->SetBorderSize(1);
  st->SetFillColor(0);
  st->SetTextAlign(12);
  char line[64];
  std::snprintf(line, sizeof line, "Entries = %g", h->GetEntries());
  st->AddText(line);
  std::snprintf(line, sizeof line, "Mean  = %g", h->GetMean(1));
  st->AddText(line);
  std::snprintf(line, sizeof line, "RMS   = %g", h->GetRMS(1));
  st->AddText(line);
  st->SetBit(TObject::kCanDelete);
  st->Draw("SAME");
  c->Update();
  return c;
}

}  // namespace figures

#endif
