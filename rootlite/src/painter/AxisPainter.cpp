// The axes of a frame as THistPainter::PaintAxis and TGaxis place them: ticks inside the
// frame (and on the opposite side when the pad asks), labels, exponent and title.
#include <algorithm>
#include <cmath>

#include "TAxis.h"
#include "TH1.h"
#include "TPad.h"
#include "TStyle.h"
#include "painter/Axis.h"
#include "painter/PadPainter.h"

namespace rootlite {
namespace paint {

namespace {

struct AxisSpec {
  bool vertical = false;
  double pos = 0;            // pixel column (vertical) or row (horizontal) of the axis line
  double from = 0, to = 0;   // pixel ends: left..right, or bottom..top
  double wmin = 0, wmax = 1;
  int tickDir = -1;          // pixel direction of the ticks across the axis
  bool labels = true;
  int labelSide = 1;         // pixel direction from the axis to the labels
};

double ToPixel(const AxisSpec& a, double w) {
  return a.from + (w - a.wmin) / (a.wmax - a.wmin) * (a.to - a.from);
}

void TickMarks(PadPainter& p, const AxisSpec& a, const AxisTicks& t, double length, int color) {
  LineAttr line;
  line.color = color;
  line.width = 1;
  auto draw = [&](const std::vector<double>& values, double len) {
    for (double w : values) {
      if (w < std::min(a.wmin, a.wmax) - 1e-9 * std::fabs(a.wmax - a.wmin) ||
          w > std::max(a.wmin, a.wmax) + 1e-9 * std::fabs(a.wmax - a.wmin))
        continue;
      double q = ToPixel(a, w);
      if (a.vertical)
        p.Dev().Line(a.pos, q, a.pos + a.tickDir * len, q, line);
      else
        p.Dev().Line(q, a.pos, q, a.pos + a.tickDir * len, line);
    }
  };
  draw(t.primary, length);
  draw(t.secondary, length / 2);
  draw(t.tertiary, length / 4);
}

LabelOptions LabelOptionsOf(const TAxis& axis) {
  LabelOptions o;
  o.maxDigits = gStyle->GetAxisMaxDigits() > 0 ? gStyle->GetAxisMaxDigits() : 5;
  o.stripDecimals = gStyle->GetStripDecimals() && !axis.GetDecimals();
  o.noExponent = axis.GetNoExponent();
  return o;
}

// One axis with its labels and title. `geom` gives the pixel sizes.
void PaintOneAxis(PadPainter& p, const TAxis& axis, const AxisSpec& a, const AxisGeometry& g,
                  bool title) {
  int ndiv = axis.GetNdivisions();
  AxisTicks t = ComputeAxisTicks(a.wmin, a.wmax, ndiv, ndiv > 0, LabelOptionsOf(axis));
  TickMarks(p, a, t, g.tickPrimary, axis.GetAxisColor());
  if (!a.labels) return;
  TextAttr lab;
  lab.font = axis.GetLabelFont();
  lab.size = g.labelSize;
  lab.color = axis.GetLabelColor();
  if (lab.size > 0) {
    for (size_t i = 0; i < t.primary.size() && i < t.labels.size(); ++i) {
      double w = t.primary[i];
      if (w < std::min(a.wmin, a.wmax) - 1e-9 * std::fabs(a.wmax - a.wmin) ||
          w > std::max(a.wmin, a.wmax) + 1e-9 * std::fabs(a.wmax - a.wmin))
        continue;
      double q = ToPixel(a, w);
      if (a.vertical) {
        lab.align = a.labelSide < 0 ? 32 : 12;
        p.Dev().Text(a.pos + a.labelSide * g.labelOffset, q, t.labels[i], lab);
      } else {
        lab.align = 23;
        p.Dev().Text(q, a.pos + g.labelOffset - 0.1 * lab.size, t.labels[i], lab);
      }
    }
    if (t.exponent != 0) {
      // The common power of ten: at the right end of a horizontal axis, above the top of a
      // vertical one.
      if (a.vertical) {
        lab.align = a.labelSide < 0 ? 11 : 11;
        p.Dev().Text(a.labelSide < 0 ? a.pos - 2 * g.labelOffset - lab.size : a.pos,
                     a.to - 0.3 * lab.size, ExponentLabel(t.exponent), lab);
      } else {
        lab.align = 13;
        p.Dev().Text(a.to + 0.2 * lab.size, a.pos + g.labelOffset - 0.1 * lab.size,
                     ExponentLabel(t.exponent), lab);
      }
    }
  }
  const char* text = axis.GetTitle();
  if (!title || !text || !*text || g.titleSize <= 0) return;
  TextAttr tit;
  tit.font = axis.GetTitleFont();
  tit.size = g.titleSize;
  tit.color = axis.GetTitleColor();
  // Right-adjusted at the end of the axis (centred when asked), 1.6 title offsets away.
  bool center = axis.GetCenterTitle();
  double along = center ? 0.5 * (a.from + a.to) : a.to;
  if (a.vertical) {
    tit.angle = 90;
    tit.align = center ? 22 : 32;
    p.Dev().Text(a.pos + a.labelSide * 1.6 * g.titleOffset, along, text, tit);
  } else {
    tit.align = center ? 22 : 32;
    p.Dev().Text(along, a.pos + 1.6 * g.titleOffset, text, tit);
  }
}

}  // namespace

void PaintFrameAxes(PadPainter& p, TH1& h) {
  TPad& pad = p.Pad();
  const double fl = p.FrameLeft(), fr = p.FrameRight(), ft = p.FrameTop(), fb = p.FrameBottom();
  const double fw = fr - fl, fh = fb - ft;
  const TAxis& xa = *h.GetXaxis();
  const TAxis& ya = *h.GetYaxis();
  AxisGeometry gx = AxisPixelGeometry(false, xa.GetTickLength(), xa.GetLabelSize(),
                                      xa.GetLabelOffset(), xa.GetTitleSize(), xa.GetTitleOffset(),
                                      fw, fh, p.PadW(), p.PadH());
  AxisGeometry gy = AxisPixelGeometry(true, ya.GetTickLength(), ya.GetLabelSize(),
                                      ya.GetLabelOffset(), ya.GetTitleSize(), ya.GetTitleOffset(),
                                      fw, fh, p.PadW(), p.PadH());
  const bool tickx = pad.GetTickx() != 0, ticky = pad.GetTicky() != 0;

  AxisSpec x;
  x.pos = fb;
  x.from = fl;
  x.to = fr;
  x.wmin = pad.GetUxmin();
  x.wmax = pad.GetUxmax();
  x.tickDir = -1;
  PaintOneAxis(p, xa, x, gx, true);
  if (tickx) {
    x.pos = ft;
    x.tickDir = 1;
    x.labels = false;
    PaintOneAxis(p, xa, x, gx, false);
  }
  AxisSpec y;
  y.vertical = true;
  y.pos = fl;
  y.from = fb;
  y.to = ft;
  y.wmin = pad.GetUymin();
  y.wmax = pad.GetUymax();
  y.tickDir = 1;
  y.labelSide = -1;
  PaintOneAxis(p, ya, y, gy, true);
  if (ticky) {
    y.pos = fr;
    y.tickDir = -1;
    y.labels = false;
    PaintOneAxis(p, ya, y, gy, false);
  }
}

void PaintPaletteAxis(PadPainter& p, const TAxis& zaxis, double x, double ybottom, double ytop,
                      double wmin, double wmax) {
  AxisGeometry g = AxisPixelGeometry(true, zaxis.GetTickLength(), zaxis.GetLabelSize(),
                                     zaxis.GetLabelOffset(), zaxis.GetTitleSize(),
                                     zaxis.GetTitleOffset(), 0, ybottom - ytop, p.PadW(), p.PadH());
  AxisSpec a;
  a.vertical = true;
  a.pos = x;
  a.from = ybottom;
  a.to = ytop;
  a.wmin = wmin;
  a.wmax = wmax;
  a.tickDir = -1;
  a.labelSide = 1;
  LineAttr line;
  line.color = zaxis.GetAxisColor();
  p.Dev().Line(x, ybottom, x, ytop, line);
  PaintOneAxis(p, zaxis, a, g, true);
}

}  // namespace paint
}  // namespace rootlite
