// The axes of a frame as THistPainter::PaintAxis and TGaxis place them: ticks inside the
// frame (and on the opposite side when the pad asks), labels (numbers, powers of ten on a log
// axis, or the bins' own labels), exponent, title and the pad's grid.
#include <algorithm>
#include <cmath>
#include <string>

#include "TAxis.h"
#include "TAxisModLab.h"
#include "TH1.h"
#include "TList.h"
#include "TObjString.h"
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
  bool log = false;          // wmin, wmax positive, pixels along log10 of the value
  bool binLabels = true;     // the axis' alphanumeric bin labels replace the numbers
};

double ToPixel(const AxisSpec& a, double w) {
  if (a.log) {
    const double l0 = std::log10(a.wmin), l1 = std::log10(a.wmax);
    return a.from + (std::log10(w) - l0) / (l1 - l0) * (a.to - a.from);
  }
  return a.from + (w - a.wmin) / (a.wmax - a.wmin) * (a.to - a.from);
}

bool InRange(const AxisSpec& a, double w) {
  // Values within a few millionths of the range of an end count as on it (an axis starting at
  // 1e-6 above zero still carries its "0").
  const double tol = a.log ? 1e-6 * a.wmin : 2e-6 * std::fabs(a.wmax - a.wmin);
  return w >= std::min(a.wmin, a.wmax) - tol && w <= std::max(a.wmin, a.wmax) + tol;
}

// Number labels with ROOT's minus sign (U+2212) in place of the hyphen.
std::string WithMinusSign(const std::string& label) {
  std::string out;
  for (char c : label) {
    if (c == '-')
      out += "\u2212";
    else
      out += c;
  }
  return out;
}

bool HasBinLabels(const TAxis& axis) {
  THashList* labels = axis.GetLabels();
  return labels && labels->GetSize() > 0;
}

AxisTicks TicksOf(const TAxis& axis, const AxisSpec& a);

void TickMarks(PadPainter& p, const AxisSpec& a, const AxisTicks& t, double length, int color) {
  LineAttr line;
  line.color = color;
  line.width = 1;
  auto draw = [&](const std::vector<double>& values, double len) {
    for (double w : values) {
      if (!InRange(a, w)) continue;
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

// The bin labels of an axis with alphanumeric bins, as TGaxis writes them: at the bin
// centres, a horizontal axis tilting them by -20 degrees when one is wider than its bin (or as
// LabelsOption asks), a vertical one right-aligned beside the axis.
void PaintBinLabels(PadPainter& p, const TAxis& axis, const AxisSpec& a, TextAttr lab,
                    std::vector<std::string>* shown) {
  const int first = std::max(1, axis.GetFirst()), last = std::min(axis.GetNbins(), axis.GetLast());
  const int nl = last - first + 1;
  if (nl <= 0) return;
  // Offsets are 3 label offsets of the frame's extent across the axis (TGaxis's rule).
  if (a.vertical) {
    lab.align = a.labelSide < 0 ? 32 : 12;
    const double off = 3 * axis.GetLabelOffset() * (p.FrameRight() - p.FrameLeft());
    for (int i = first; i <= last; ++i) {
      p.Dev().Text(a.pos + a.labelSide * off, ToPixel(a, axis.GetBinCenter(i)), axis.GetBinLabel(i), lab);
      shown->push_back(axis.GetBinLabel(i));
    }
    return;
  }
  double angle = 0;
  const double binPixels = std::fabs(a.to - a.from) / nl;
  for (int i = first; i <= last && angle == 0; ++i)
    if (p.Dev().MeasureText(axis.GetBinLabel(i), lab).width >= binPixels) angle = -20;
  if (nl > 50) angle = 90;
  if (axis.TestBit(TAxis::kLabelsHori)) angle = 0;
  if (axis.TestBit(TAxis::kLabelsVert)) angle = 90;
  if (axis.TestBit(TAxis::kLabelsUp)) angle = 20;
  if (axis.TestBit(TAxis::kLabelsDown)) angle = -20;
  lab.angle = angle;
  lab.align = angle == 0 ? 23 : angle == -20 ? 12 : 32;
  const double off = 3 * axis.GetLabelOffset() * (p.FrameBottom() - p.FrameTop());
  for (int i = first; i <= last; ++i)
    p.Dev().Text(ToPixel(a, axis.GetBinCenter(i)), a.pos + off, axis.GetBinLabel(i), lab);
}

AxisTicks TicksOf(const TAxis& axis, const AxisSpec& a) {
  if (a.binLabels && HasBinLabels(axis)) {
    // Alphanumeric bins: a tick at every bin edge, no numbers.
    AxisTicks t;
    const int first = std::max(1, axis.GetFirst()), last = std::min(axis.GetNbins(), axis.GetLast());
    for (int i = first; i <= last + 1; ++i) t.primary.push_back(axis.GetBinLowEdge(i));
    return t;
  }
  if (a.log)
    return ComputeLogTicks(a.wmin, a.wmax, axis.GetNdivisions(), axis.GetMoreLogLabels(), axis.GetNoExponent());
  const int ndiv = axis.GetNdivisions();
  return ComputeAxisTicks(a.wmin, a.wmax, ndiv, ndiv > 0, LabelOptionsOf(axis));
}

// The change ChangeLabel made to label `index` (from 0) of the `count` drawn: number
// index + 1, or -(count - index) counted from the last; null when none.
const TAxisModLab* LabelChange(const TList* changes, size_t index, size_t count) {
  if (!changes) return nullptr;
  for (TObject* obj : *changes) {
    const auto* m = dynamic_cast<const TAxisModLab*>(obj);
    if (!m) continue;
    const long n = m->GetLabNum();
    if (n == long(index) + 1 || (n < 0 && long(count) + n == long(index))) return m;
  }
  return nullptr;
}

// Applies a label change to the label's attributes and text; false when it hides the label.
// Sizes are fractions as the axis's own label size, scaled to pixels as it is.
bool ApplyLabelChange(const TAxisModLab* m, const TAxis& axis, double pixelSize, TextAttr* lab, std::string* text) {
  if (!m) return true;
  if (m->GetSize() == 0) return false;
  if (m->GetSize() > 0 && axis.GetLabelSize() > 0) lab->size = pixelSize * m->GetSize() / axis.GetLabelSize();
  if (m->GetAngle() >= 0) lab->angle = m->GetAngle();
  if (m->GetAlign() > 0) lab->align = m->GetAlign();
  if (m->GetColor() >= 0) lab->color = m->GetColor();
  if (m->GetFont() > 0) lab->font = m->GetFont();
  if (m->GetText().Length() > 0) *text = m->GetText().Data();
  return true;
}

// One axis with its labels and title. `geom` gives the pixel sizes.
void PaintOneAxis(PadPainter& p, const TAxis& axis, const AxisSpec& a, const AxisGeometry& g,
                  bool title) {
  AxisTicks t = TicksOf(axis, a);
  TickMarks(p, a, t, g.tickPrimary, axis.GetAxisColor());
  if (!a.labels) return;
  TextAttr lab;
  lab.font = axis.GetLabelFont();
  lab.size = g.labelSize;
  lab.color = axis.GetLabelColor();
  std::vector<std::string> shown;  // the labels drawn, for placing the title beside them
  if (lab.size > 0 && a.binLabels && HasBinLabels(axis)) {
    // Bin labels are two thirds of the label size unless the size is in pixels.
    if (lab.font % 10 != 3) lab.size *= 0.66666;
    PaintBinLabels(p, axis, a, lab, &shown);
  } else if (lab.size > 0) {
    const std::vector<double>& at = t.labelValues.empty() ? t.primary : t.labelValues;
    std::vector<size_t> drawn;  // the labels in range, which ChangeLabel numbers
    for (size_t i = 0; i < at.size() && i < t.labels.size(); ++i)
      if (InRange(a, at[i])) drawn.push_back(i);
    const TextAttr plain = lab;
    for (size_t k = 0; k < drawn.size(); ++k) {
      const size_t i = drawn[k];
      double q = ToPixel(a, at[i]);
      std::string text = WithMinusSign(t.labels[i]);
      lab = plain;
      // A horizontal axis hangs its labels below it, or stands them on it above.
      lab.align = a.vertical ? (a.labelSide < 0 ? 32 : 12) : (a.labelSide < 0 ? 21 : 23);
      if (!ApplyLabelChange(LabelChange(axis.GetModifiedLabels(), k, drawn.size()), axis, plain.size, &lab, &text))
        continue;
      shown.push_back(text);
      if (a.vertical)
        p.Dev().Text(a.pos + a.labelSide * g.labelOffset, q, text, lab);
      else if (a.labelSide < 0)
        p.Dev().Text(q, a.pos - g.labelOffset, text, lab);
      else
        p.Dev().Text(q, a.pos + g.labelOffset - 0.1 * plain.size, text, lab);
    }
    lab = plain;
    if (t.exponent != 0) {
      // The common power of ten: at the right end of a horizontal axis, above the top of a
      // vertical one.
      const std::string text = WithMinusSign(ExponentLabel(t.exponent));
      if (a.vertical) {
        lab.align = 11;
        p.Dev().Text(a.labelSide < 0 ? a.pos - 2 * g.labelOffset - lab.size : a.pos,
                     a.to - 0.3 * lab.size, text, lab);
      } else {
        lab.align = a.labelSide < 0 ? 11 : 13;
        p.Dev().Text(a.to + 0.2 * lab.size, a.labelSide < 0 ? a.pos - g.labelOffset : a.pos + g.labelOffset - 0.1 * lab.size,
                     text, lab);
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
    double away = 1.6 * g.titleOffset;
    if (axis.GetTitleOffset() == 0) {
      // Offset 0 places the title beside the widest label, 0.7 title sizes beyond it.
      double widest = 0;
      for (size_t i = 0; i < shown.size(); ++i) widest = std::max(widest, p.Dev().MeasureText(shown[i], lab).width);
      away = g.labelOffset + widest + 0.7 * g.titleSize;
    }
    p.Dev().Text(a.pos + a.labelSide * away, along, text, tit);
  } else {
    tit.align = center ? 22 : 32;
    p.Dev().Text(along, a.pos + a.labelSide * 1.6 * g.titleOffset, text, tit);
  }
}

}  // namespace

namespace {

// The pad grid: dotted lines (the style's grid attributes, the axis colour when the style's
// grid colour is 0) across the frame at the labelled ticks.
void PaintGrid(PadPainter& p, const TAxis& axis, const AxisSpec& a, double across0, double across1) {
  AxisTicks t = TicksOf(axis, a);
  LineAttr line;
  line.color = gStyle->GetGridColor() != 0 ? gStyle->GetGridColor() : axis.GetAxisColor();
  line.width = gStyle->GetGridWidth();
  line.style = gStyle->GetGridStyle();
  if (line.style > 1) line.dashes = gStyle->GetLineStyleString(line.style);
  for (double w : t.primary) {
    if (!InRange(a, w)) continue;
    const double q = ToPixel(a, w);
    // Not on the frame's own edges.
    if (std::fabs(q - a.from) < 0.5 || std::fabs(q - a.to) < 0.5) continue;
    if (a.vertical)
      p.Dev().Line(across0, q, across1, q, line);
    else
      p.Dev().Line(q, across0, q, across1, line);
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

  // Axis ends in user values: pad coordinates are log10 of them on a log axis.
  AxisSpec x;
  x.log = pad.GetLogx() != 0;
  x.pos = fb;
  x.from = fl;
  x.to = fr;
  x.wmin = x.log ? std::pow(10.0, pad.GetUxmin()) : pad.GetUxmin();
  x.wmax = x.log ? std::pow(10.0, pad.GetUxmax()) : pad.GetUxmax();
  x.tickDir = -1;
  // A histogram's y axis carries bin labels only when it is a 2-D histogram's.
  AxisSpec y;
  y.vertical = true;
  y.log = pad.GetLogy() != 0;
  y.pos = fl;
  y.from = fb;
  y.to = ft;
  y.wmin = y.log ? std::pow(10.0, pad.GetUymin()) : pad.GetUymin();
  y.wmax = y.log ? std::pow(10.0, pad.GetUymax()) : pad.GetUymax();
  y.tickDir = 1;
  y.labelSide = -1;
  y.binLabels = h.GetDimension() > 1;

  if (pad.GetGridx()) PaintGrid(p, xa, x, fb, ft);
  if (pad.GetGridy()) PaintGrid(p, ya, y, fl, fr);

  PaintOneAxis(p, xa, x, gx, true);
  if (tickx) {
    x.pos = ft;
    x.tickDir = 1;
    x.labels = false;
    PaintOneAxis(p, xa, x, gx, false);
  }
  PaintOneAxis(p, ya, y, gy, true);
  if (ticky) {
    y.pos = fr;
    y.tickDir = -1;
    y.labels = false;
    PaintOneAxis(p, ya, y, gy, false);
  }
}

void PaintPaletteAxis(PadPainter& p, const TAxis& zaxis, double x, double ybottom, double ytop,
                      double wmin, double wmax, bool log) {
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
  a.binLabels = false;
  a.log = log && wmin > 0 && wmax > wmin;
  LineAttr line;
  line.color = zaxis.GetAxisColor();
  p.Dev().Line(x, ybottom, x, ytop, line);
  PaintOneAxis(p, zaxis, a, g, true);
}

void PaintGenericAxis(PadPainter& p, const TAxis& axis, bool vertical, double pos, double from,
                      double to, double wmin, double wmax, int mside, int lside, bool log,
                      bool labels) {
  const double length = std::fabs(to - from);
  AxisGeometry g = AxisPixelGeometry(vertical, axis.GetTickLength(), axis.GetLabelSize(),
                                     axis.GetLabelOffset(), axis.GetTitleSize(),
                                     axis.GetTitleOffset(), length, length, p.PadW(), p.PadH());
  LineAttr line;
  line.color = axis.GetAxisColor();
  if (vertical)
    p.Dev().Line(pos, from, pos, to, line);
  else
    p.Dev().Line(from, pos, to, pos, line);
  AxisSpec a;
  a.vertical = vertical;
  a.pos = pos;
  a.from = from;
  a.to = to;
  a.wmin = wmin;
  a.wmax = wmax;
  a.log = log;
  a.binLabels = false;
  a.labels = labels;
  // The positive side is left of a vertical axis and above a horizontal one.
  a.tickDir = mside > 0 ? -1 : 1;
  // Labels on the positive side: left of a vertical axis, above a horizontal one.
  a.labelSide = lside > 0 ? -1 : 1;
  PaintOneAxis(p, axis, a, g, true);
  if (mside == 0) {
    a.tickDir = -a.tickDir;
    a.labels = false;
    PaintOneAxis(p, axis, a, g, false);
  }
}

}  // namespace paint
}  // namespace rootlite
