// Automatic placement of a box (a legend) where the pad is empty: a grid of 10-pixel cells
// over the pad, marked where the pad's primitives are drawn, searched for a free spot from the
// top right (TPad::PlaceBox, FillCollideGrid and Collide).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "TBox.h"
#include "TCanvas.h"
#include "TF1.h"
#include "TFrame.h"
#include "TGraph.h"
#include "TH1.h"
#include "THStack.h"
#include "TLegend.h"
#include "TList.h"
#include "TMultiGraph.h"
#include "TPad.h"
#include "TPave.h"
#include "TPaveStats.h"
#include "graf/PadPainting.h"
#include "painter/PadPainter.h"

namespace rootlite {
namespace paint {

namespace {

constexpr int kCellPixels = 10;

class CollideGrid {
 public:
  explicit CollideGrid(PadPainter& p)
      : p_(p), nx_(static_cast<int>(p.PadW()) / kCellPixels), ny_(static_cast<int>(p.PadH()) / kCellPixels),
        free_(static_cast<size_t>(std::max(nx_, 0)) * static_cast<size_t>(std::max(ny_, 0)), 1) {}

  int Nx() const { return nx_; }
  int Ny() const { return ny_; }

  // Cell column and row of a canvas pixel; far-off values are clamped before the cast.
  int Col(double px) const { return ToCell((px - p_.NdcPx(0)) / p_.PadW() * nx_); }
  int Row(double py) const { return ToCell((p_.NdcPy(0) - py) / p_.PadH() * ny_); }

  void Mark(int i, int j) {
    if (i >= 0 && i < nx_ && j >= 0 && j < ny_) free_[static_cast<size_t>(i + j * nx_)] = 0;
  }
  bool Free(int i, int j) const { return free_[static_cast<size_t>(i + j * nx_)] != 0; }

  // Every cell of the rectangle between two canvas pixels.
  void MarkRect(double pxa, double pya, double pxb, double pyb) {
    const int i1 = Col(std::min(pxa, pxb)), i2 = Col(std::max(pxa, pxb));
    const int j1 = Row(std::max(pya, pyb)), j2 = Row(std::min(pya, pyb));
    for (int i = std::max(i1, 0); i <= std::min(i2, nx_ - 1); ++i)
      for (int j = std::max(j1, 0); j <= std::min(j2, ny_ - 1); ++j) Mark(i, j);
  }

  // The cells a segment between two canvas pixels crosses, sampled at least once a cell.
  void MarkLine(double pxa, double pya, double pxb, double pyb) {
    const double ia = (pxa - p_.NdcPx(0)) / p_.PadW() * nx_, ib = (pxb - p_.NdcPx(0)) / p_.PadW() * nx_;
    const double ja = (p_.NdcPy(0) - pya) / p_.PadH() * ny_, jb = (p_.NdcPy(0) - pyb) / p_.PadH() * ny_;
    if (!std::isfinite(ia) || !std::isfinite(ib) || !std::isfinite(ja) || !std::isfinite(jb)) return;
    const double span = std::min(std::max(std::fabs(ib - ia), std::fabs(jb - ja)), 4.0 * (nx_ + ny_));
    const int steps = static_cast<int>(std::ceil(span)) + 1;
    for (int s = 0; s <= steps; ++s) {
      const double t = static_cast<double>(s) / steps;
      Mark(ToCell(ia + t * (ib - ia)), ToCell(ja + t * (jb - ja)));
    }
  }

  // Whether the iw x ih cells from (i, j) up and right are all free.
  bool Collide(int i, int j, int iw, int ih) const {
    for (int r = i; r < i + iw; ++r)
      for (int c = j; c < j + ih; ++c)
        if (!Free(r, c)) return true;
    return false;
  }

 private:
  static int ToCell(double u) {
    if (!(u == u)) return -1;
    return static_cast<int>(std::floor(std::min(std::max(u, -1e6), 1e6)));
  }

  PadPainter& p_;
  int nx_, ny_;
  std::vector<char> free_;
};

// What is drawn lies within the frame: points are brought inside it.
double ClampX(PadPainter& p, double px) { return std::min(std::max(px, p.FrameLeft()), p.FrameRight()); }
double ClampY(PadPainter& p, double py) { return std::min(std::max(py, p.FrameTop()), p.FrameBottom()); }

void MarkPave(PadPainter& p, CollideGrid& grid, const TPave& pave) {
  TString opt = pave.GetOption();
  opt.ToLower();
  if (opt.Contains("ndc")) {
    if (pave.GetX1NDC() == pave.GetX2NDC() && pave.GetY1NDC() == pave.GetY2NDC()) return;  // not placed yet
    grid.MarkRect(p.NdcPx(pave.GetX1NDC()), p.NdcPy(pave.GetY1NDC()), p.NdcPx(pave.GetX2NDC()),
                  p.NdcPy(pave.GetY2NDC()));
  } else {
    if (pave.GetX1() == pave.GetX2() && pave.GetY1() == pave.GetY2()) return;
    grid.MarkRect(p.Px(pave.GetX1()), p.Py(pave.GetY1()), p.Px(pave.GetX2()), p.Py(pave.GetY2()));
  }
}

void MarkFunction(PadPainter& p, CollideGrid& grid, const TF1& f) {
  if (f.GetNdim() != 1) return;
  const TPad& pad = p.Pad();
  double xmin = pad.GetUxmin(), xmax = pad.GetUxmax();
  if (pad.GetLogx()) xmin = std::pow(10, xmin), xmax = std::pow(10, xmax);
  xmin = std::max(xmin, f.GetXmin());
  xmax = std::min(xmax, f.GetXmax());
  if (!(xmax > xmin)) return;
  constexpr int kSamples = 200;
  bool have = false;
  double lastX = 0, lastY = 0;
  for (int k = 0; k <= kSamples; ++k) {
    const double x = xmin + (xmax - xmin) * k / kSamples;
    const double y = f.Eval(x);
    if (!std::isfinite(y)) {
      have = false;
      continue;
    }
    const double px = ClampX(p, p.Ux(x)), py = ClampY(p, p.Uy(y));
    if (have) grid.MarkLine(lastX, lastY, px, py);
    lastX = px, lastY = py, have = true;
  }
}

void MarkFunctions(PadPainter& p, CollideGrid& grid, TList* funcs, bool stats) {
  if (!funcs) return;
  for (TObject* obj : *funcs) {
    if (TPaveStats* st = dynamic_cast<TPaveStats*>(obj)) {
      if (stats) MarkPave(p, grid, *st);
    } else if (TF1* f = dynamic_cast<TF1*>(obj)) {
      if (!NotDrawBit(f)) MarkFunction(p, grid, *f);
    }
  }
}

void MarkGraph(PadPainter& p, CollideGrid& grid, TGraph& g) {
  const Int_t n = g.GetN();
  const Double_t* x = g.GetX();
  const Double_t* y = g.GetY();
  if (n > 0 && x && y) {
    double lastX = ClampX(p, p.Ux(x[0])), lastY = ClampY(p, p.Uy(y[0]));
    grid.MarkLine(lastX, lastY, lastX, lastY);
    for (Int_t i = 1; i < n; ++i) {
      const double px = ClampX(p, p.Ux(x[i])), py = ClampY(p, p.Uy(y[i]));
      grid.MarkLine(lastX, lastY, px, py);
      lastX = px, lastY = py;
    }
  }
  MarkFunctions(p, grid, g.GetListOfFunctions(), true);
}

// A 1-D histogram as drawn: its bars down to the base line, or, drawn with errors, markers or
// a line, its error bars and the points through the bin centres.
void MarkHistogram(PadPainter& p, CollideGrid& grid, TH1& h, const char* option) {
  if (h.GetDimension() != 1 || TString(h.GetName()).Index("hframe") >= 0) return;
  TString opt = DrawOption(option);
  const bool errors = DrawsErrors(h, opt);
  TString marks = opt;
  marks.ReplaceAll("pfc", "");
  marks.ReplaceAll("plc", "");
  marks.ReplaceAll("pmc", "");
  const bool points = errors || marks.Contains("p") || marks.Contains("l") || marks.Contains("c");
  const TAxis* xa = h.GetXaxis();
  const double base = ClampY(p, p.Uy(0));
  bool have = false;
  double lastX = 0, lastY = 0;
  for (Int_t i = xa->GetFirst(); i <= xa->GetLast(); ++i) {
    const double c = h.GetBinContent(i);
    const double top = ClampY(p, p.Uy(c));
    if (points) {
      const double px = ClampX(p, p.Ux(xa->GetBinCenter(i)));
      if (errors) {
        const double e = h.GetBinError(i);
        grid.MarkLine(px, ClampY(p, p.Uy(c - e)), px, ClampY(p, p.Uy(c + e)));
      }
      if (have) grid.MarkLine(lastX, lastY, px, top);
      else grid.MarkLine(px, top, px, top);
      lastX = px, lastY = top, have = true;
    } else {
      grid.MarkRect(ClampX(p, p.Ux(xa->GetBinLowEdge(i))), top, ClampX(p, p.Ux(xa->GetBinUpEdge(i))), base);
    }
  }
  MarkFunctions(p, grid, h.GetListOfFunctions(), !h.TestBit(TH1::kNoStats));
}

// The frame's left and bottom edges, three cells thick outwards, keep boxes off the axes.
void MarkFrame(PadPainter& p, CollideGrid& grid) {
  const int i1 = grid.Col(p.FrameLeft()), i2 = grid.Col(p.FrameRight());
  const int j1 = grid.Row(p.FrameBottom()), j2 = grid.Row(p.FrameTop());
  for (int i = i1; i <= i2; ++i)
    for (int d = 0; d < 3; ++d) grid.Mark(i, j1 - d);
  for (int j = j1; j <= j2; ++j)
    for (int d = 0; d < 3; ++d) grid.Mark(i1 - d, j);
}

void FillGrid(PadPainter& p, CollideGrid& grid, const TObject* self) {
  TList* prims = p.Pad().GetListOfPrimitives();
  if (!prims) return;
  for (Int_t k = 0; k < prims->GetSize(); ++k) {
    TObject* obj = prims->At(k);
    if (obj == self || !obj) continue;
    if (dynamic_cast<TFrame*>(obj)) {
      MarkFrame(p, grid);
    } else if (TPave* pave = dynamic_cast<TPave*>(obj)) {
      MarkPave(p, grid, *pave);
    } else if (TH1* h = dynamic_cast<TH1*>(obj)) {
      MarkHistogram(p, grid, *h, prims->GetOptionAt(k));
    } else if (TGraph* g = dynamic_cast<TGraph*>(obj)) {
      MarkGraph(p, grid, *g);
    } else if (TMultiGraph* mg = dynamic_cast<TMultiGraph*>(obj)) {
      if (TList* graphs = mg->GetListOfGraphs())
        for (TObject* member : *graphs)
          if (TGraph* mgg = dynamic_cast<TGraph*>(member)) MarkGraph(p, grid, *mgg);
      MarkFunctions(p, grid, mg->GetListOfFunctions(), true);
    } else if (THStack* st = dynamic_cast<THStack*>(obj)) {
      if (TList* hists = st->GetHists())
        for (Int_t m = 0; m < hists->GetSize(); ++m)
          if (TH1* sh = dynamic_cast<TH1*>(hists->At(m))) MarkHistogram(p, grid, *sh, hists->GetOptionAt(m));
    } else if (TF1* f = dynamic_cast<TF1*>(obj)) {
      MarkFunction(p, grid, *f);
    } else if (TBox* box = dynamic_cast<TBox*>(obj)) {
      grid.MarkRect(p.Ux(box->GetX1()), p.Uy(box->GetY1()), p.Ux(box->GetX2()), p.Uy(box->GetY2()));
    }
  }
}

}  // namespace

bool PlaceBox(PadPainter& p, const TObject* self, double w, double h, double& xl, double& yb,
              const char* option) {
  CollideGrid grid(p);
  if (grid.Nx() <= 0 || grid.Ny() <= 0 || !(w > 0) || !(h > 0) || w > 1 || h > 1) return false;
  FillGrid(p, grid, self);
  // Enough cells to hold the whole box (ROOT truncates, which lets a box reach a cell further).
  const int iw = static_cast<int>(std::ceil(grid.Nx() * w - 1e-9));
  const int ih = static_cast<int>(std::ceil(grid.Ny() * h - 1e-9));
  // Positions of the bottom left cell, as ROOT keeps them: one cell short of the top and right.
  int ilo = 0, jlo = 0, ihi = grid.Nx() - iw - 1, jhi = grid.Ny() - ih - 1;
  int dx = 1, dy = 1;
  bool verticalFirst = false, horizontalFirst = false;
  const TPad& pad = p.Pad();
  for (const char* c = option ? option : ""; *c; ++c) {
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    if (letter == 'w') {
      ilo += static_cast<int>(grid.Nx() * pad.GetLeftMargin());
      jlo += static_cast<int>(grid.Ny() * pad.GetBottomMargin());
      ihi -= static_cast<int>(grid.Nx() * pad.GetRightMargin());
      jhi -= static_cast<int>(grid.Ny() * pad.GetTopMargin());
    } else if (letter == 't' || letter == 'b') {
      verticalFirst = !horizontalFirst;
      dy = letter == 't' ? -1 : 1;
    } else if (letter == 'l' || letter == 'r') {
      horizontalFirst = !verticalFirst;
      dx = letter == 'r' ? -1 : 1;
    }
  }
  if (ilo > ihi || jlo > jhi) return false;
  const int ni = ihi - ilo + 1, nj = jhi - jlo + 1;
  const int outer = verticalFirst ? nj : ni, inner = verticalFirst ? ni : nj;
  for (int a = 0; a < outer; ++a) {
    for (int b = 0; b < inner; ++b) {
      const int ka = verticalFirst ? b : a, kb = verticalFirst ? a : b;  // steps along x, y
      const int i = dx > 0 ? ilo + ka : ihi - ka, j = dy > 0 ? jlo + kb : jhi - kb;
      if (grid.Collide(i, j, iw, ih)) continue;
      xl = static_cast<double>(i) / grid.Nx();
      yb = static_cast<double>(j) / grid.Ny();
      return true;
    }
  }
  return false;
}

namespace {
// A device that only has the canvas's size, for placing boxes outside painting.
class SizeOnlyDevice : public Device {
 public:
  SizeOnlyDevice(double w, double h) : w_(w), h_(h) {}
  double Width() const override { return w_; }
  double Height() const override { return h_; }
  void SetClip(double, double, double, double) override {}
  void ResetClip() override {}
  void Polyline(const std::vector<Point>&, const LineAttr&) override {}
  void Polygon(const std::vector<Point>&, const FillAttr&, const LineAttr*) override {}
  void Text(double, double, const std::string&, const TextAttr&) override {}
  TextExtent MeasureText(const std::string&, const TextAttr&) override { return {0, 0, 0}; }
  void Markers(const std::vector<Point>&, const MarkerAttr&) override {}

 private:
  double w_, h_;
};
}  // namespace

bool PlacePadBox(TPad& pad, const TObject* self, double w, double h, double& xl, double& yb,
                 const char* option) {
  const TCanvas* canvas = pad.GetCanvas();
  if (!canvas) return false;
  SizeOnlyDevice dev(canvas->GetWw(), canvas->GetWh());
  PadPainter p(dev, pad);
  return PlaceBox(p, self, w, h, xl, yb, option);
}

void PlaceLegend(PadPainter& p, TLegend& legend) {
  double w = legend.GetX2NDC() - legend.GetX1NDC(), h = legend.GetY2NDC() - legend.GetY1NDC();
  if (w != 0 || h != 0) return;
  // The width and height were given as the first corner.
  w = legend.GetX1NDC();
  h = legend.GetY1NDC();
  if (w == 0 && h == 0) w = 0.3, h = 0.21;  // all corners 0: BuildLegend's size
  double x1 = 0, y1 = 0;
  if (PlaceBox(p, &legend, w, h, x1, y1, "rt")) {
    legend.SetX1NDC(x1);
    legend.SetY1NDC(y1);
    legend.SetX2NDC(x1 + w);
    legend.SetY2NDC(y1 + h);
  } else {
    legend.Warning("Paint", "Legend too large to be automatically placed; a default position is used");
    legend.SetX1NDC(0.5);
    legend.SetY1NDC(0.67);
    legend.SetX2NDC(0.88);
    legend.SetY2NDC(0.88);
  }
  // The pad coordinates follow the new corners.
  const TPad& pad = p.Pad();
  const double dx = pad.GetX2() - pad.GetX1(), dy = pad.GetY2() - pad.GetY1();
  legend.SetX1(pad.GetX1() + legend.GetX1NDC() * dx);
  legend.SetX2(pad.GetX1() + legend.GetX2NDC() * dx);
  legend.SetY1(pad.GetY1() + legend.GetY1NDC() * dy);
  legend.SetY2(pad.GetY1() + legend.GetY2NDC() * dy);
}

}  // namespace paint
}  // namespace rootlite
