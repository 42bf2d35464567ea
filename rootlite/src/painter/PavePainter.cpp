// Paves, statistics boxes, legends and free texts as TPave, TPaveText, TPaveStats and TLegend
// paint themselves.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "TAttFill.h"
#include "TAttLine.h"
#include "TAttMarker.h"
#include "TH1.h"
#include "TLatex.h"
#include "TLegend.h"
#include "TLegendEntry.h"
#include "TList.h"
#include "TPad.h"
#include "TPave.h"
#include "TPaveStats.h"
#include "TBox.h"
#include "TLine.h"
#include "TPaveLabel.h"
#include "TPaveText.h"
#include "TStyle.h"
#include "TText.h"
#include "painter/PadPainter.h"

namespace rootlite {
namespace paint {

namespace {

struct Rect {
  double left, top, right, bottom;  // pixels
  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
};

Rect PaveRect(PadPainter& p, TPave& pave) {
  TString opt = pave.GetOption();
  opt.ToLower();
  if (opt.Contains("ndc"))
    return {p.NdcPx(pave.GetX1NDC()), p.NdcPy(pave.GetY2NDC()), p.NdcPx(pave.GetX2NDC()),
            p.NdcPy(pave.GetY1NDC())};
  return {p.Px(pave.GetX1()), p.Py(pave.GetY2()), p.Px(pave.GetX2()), p.Py(pave.GetY1())};
}

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\n");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\n");
  return s.substr(b, e - b + 1);
}

std::string TrimRight(const std::string& s) {
  size_t e = s.find_last_not_of(" \t\n");
  return e == std::string::npos ? "" : s.substr(0, e + 1);
}

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t pos = s.find(sep, start);
    std::string part = s.substr(start, pos == std::string::npos ? std::string::npos : pos - start);
    if (!part.empty()) parts.push_back(part);  // strtok drops empty tokens
    if (pos == std::string::npos) break;
    start = pos + 1;
  }
  return parts;
}

// The text attributes of a pave line: the line's own where set, else the pave's.
TextAttr LineText(const TText& line, const TAttText& pave, double sizePixels) {
  TextAttr t;
  t.font = line.GetTextFont() ? line.GetTextFont() : pave.GetTextFont();
  t.color = line.GetTextColor() ? line.GetTextColor() : pave.GetTextColor();
  t.align = line.GetTextAlign() ? line.GetTextAlign() : pave.GetTextAlign();
  t.angle = line.GetTextAngle();
  t.size = sizePixels;
  return t;
}

}  // namespace

void PaintPave(PadPainter& p, TPave& pave) {
  Rect r = PaveRect(p, pave);
  FillAttr fill = FillOf(pave);
  int border = pave.GetBorderSize();
  if (border <= 0 && fill.style <= 0) return;
  p.Dev().Box(r.left, r.top, r.right, r.bottom, fill, nullptr);
  if (border <= 0) return;
  LineAttr line = LineOf(pave);
  if (border > 1) {
    // The shadow: a band of `border` pixels below and right of the box for "br" (and the
    // other corners likewise), drawn in the shadow colour.
    TString opt = pave.GetOption();
    opt.ToLower();
    double w = border;
    std::vector<Point> s;
    bool top = opt.Contains("t"), left = opt.Contains("l");
    double sx = left ? -w : w, sy = top ? -w : w;
    double xin = left ? r.right - 1.5 * w : r.left + 1.5 * w;
    double yin = top ? r.bottom - 1.5 * w : r.top + 1.5 * w;
    double xout = left ? r.left : r.right, yout = top ? r.top : r.bottom;
    s = {{xin, yout}, {xin, yout + sy}, {xout + sx, yout + sy}, {xout + sx, yin}, {xout, yin},
         {xout, yout}};
    p.Dev().Polygon(s, FillAttr{pave.GetShadowColor(), 1001}, nullptr);
    line.style = 1;
    line.dashes.clear();
  }
  p.Dev().Polyline({{r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}, {r.left, r.top},
                    {r.left, r.bottom}},
                   line);
}

void PaintPaveText(PadPainter& p, TPaveText& pave) {
  PaintPave(p, pave);
  TList* lines = pave.GetListOfLines();
  if (!lines || lines->GetSize() == 0) return;
  Rect r = PaveRect(p, pave);
  int n = pave.GetSize();  // text lines; lines and boxes take no row
  if (n == 0) n = 5;
  double yspace = r.Height() / n;
  double margin = pave.GetMargin() * r.Width();
  double size = p.TextPixels(pave.GetTextFont(), pave.GetTextSize());
  if (pave.GetTextSize() == 0) {
    // Automatic size (TPaveText::PaintPrimitives): 85% of a line's height as a fraction of
    // the pad's height, shrunk so that the longest line takes at most 92% of the width.
    size = TextSizePixels(2, 0.85 * yspace / p.PadH(), p.PadW(), p.PadH());
    double longest = 0;
    for (TObject* obj : *lines)
      if (TText* t = dynamic_cast<TText*>(obj))
        if (t->GetTextSize() == 0)
          longest = std::max(longest, p.Dev().MeasureText(t->GetTitle(), LineText(*t, pave, size)).width);
    if (longest > 0.92 * r.Width()) size *= 0.92 * r.Width() / longest;
  }
  double ytext = r.top - 0.5 * yspace;
  // A line or box coordinate of 0 is the pave's edge in x, the last text line's height in y.
  auto px = [&](double f, double edge) { return f == 0 ? edge : r.left + f * r.Width(); };
  auto py = [&](double f) { return f == 0 ? ytext : r.bottom - f * r.Height(); };
  for (TObject* obj : *lines) {
    if (obj && std::strcmp(obj->ClassName(), "TLine") == 0) {
      const TLine* l = static_cast<const TLine*>(obj);
      p.Dev().Line(px(l->GetX1(), r.left), py(l->GetY1()), px(l->GetX2(), r.right), py(l->GetY2()), LineOf(*l));
      continue;
    }
    if (obj && std::strcmp(obj->ClassName(), "TBox") == 0) {
      const TBox* b = static_cast<const TBox*>(obj);
      const LineAttr outline = LineOf(*b);
      p.Dev().Box(px(b->GetX1(), r.left + 1), py(b->GetY2()), px(b->GetX2(), r.right), py(b->GetY1()), FillOf(*b),
                  b->GetFillStyle() == 0 ? &outline : nullptr);
      continue;
    }
    TText* t = dynamic_cast<TText*>(obj);
    if (!t) continue;
    ytext += yspace;
    double lsize = t->GetTextSize() ? p.TextPixels(t->GetTextFont() ? t->GetTextFont() : pave.GetTextFont(), t->GetTextSize()) : size;
    TextAttr a = LineText(*t, pave, lsize);
    int h = a.align / 10;
    double x = h == 1 ? r.left + margin : (h == 3 ? r.right - margin : 0.5 * (r.left + r.right));
    double y = ytext;
    if (t->GetX() > 0 && t->GetY() > 0) {
      // A line placed by AddText(x, y, ...): fractions of the pave.
      x = r.left + t->GetX() * r.Width();
      y = ytext = r.bottom - t->GetY() * r.Height();
    }
    p.Dev().Text(x, y, t->GetTitle(), a);
  }
}

void PaintPaveStats(PadPainter& p, TPaveStats& stats) {
  PaintPave(p, stats);
  TList* lines = stats.GetListOfLines();
  if (!lines || lines->GetSize() == 0) return;
  Rect r = PaveRect(p, stats);
  const int n = lines->GetSize();
  const double yspace = r.Height() / n;
  const double margin = stats.GetMargin() * r.Width();
  int printName = stats.GetOptStat() % 10;
  double size = p.TextPixels(stats.GetTextFont(), stats.GetTextSize());
  double titleSize = size;
  if (stats.GetTextSize() == 0) {
    // Automatic size: 92% of a line, reduced until the widest label plus the widest value
    // (and the title line) fit in the box.
    size = titleSize = 0.92 * yspace;
    double wtok[2] = {0, 0};
    int pn = printName;
    for (TObject* obj : *lines) {
      TText* t = dynamic_cast<TText*>(obj);
      if (!t) continue;
      std::string s = t->GetTitle();
      TextAttr a = LineText(*t, stats, size);
      if (s.find('=') != std::string::npos && pn == 0) {
        std::vector<std::string> tok = Split(s, '=');
        for (size_t i = 0; i < tok.size() && i < 2; ++i)
          wtok[i] = std::max(wtok[i], p.Dev().MeasureText(tok[i], a).width);
      } else if (s.find('|') == std::string::npos) {
        pn = 0;
        double len = p.Dev().MeasureText(s, LineText(*t, stats, titleSize)).width + 2 * margin;
        if (len > 0.98 * r.Width()) titleSize *= 0.98 * r.Width() / len;
      }
    }
    double longest = wtok[0] + wtok[1] + 2 * margin;
    if (longest > 0.98 * r.Width()) size *= 0.98 * r.Width() / longest;
  }
  LineAttr rule = LineOf(stats);
  double ytext = r.top - 0.5 * yspace;
  for (TObject* obj : *lines) {
    TText* t = dynamic_cast<TText*>(obj);
    ytext += yspace;
    if (!t) continue;
    std::string s = t->GetTitle();
    double lsize = t->GetTextSize() ? p.TextPixels(LineText(*t, stats, 0).font, t->GetTextSize()) : size;
    TextAttr a = LineText(*t, stats, lsize);
    if (s.find('=') != std::string::npos && printName == 0) {
      // "label = value": the label left-adjusted, the value right-adjusted.
      std::vector<std::string> tok = Split(s, '=');
      for (size_t i = 0; i < tok.size(); ++i) {
        a.align = i == 0 ? 12 : 32;
        double x = i == 0 ? r.left + margin : r.right - margin;
        p.Dev().Text(x, ytext, i == 0 ? tok[i] : TrimRight(tok[i]), a);
      }
    } else if (s.find('|') != std::string::npos) {
      // A row of the 2-D under/overflow grid: three centred cells between rules.
      double y1 = ytext - yspace / 2, y2 = ytext + yspace / 2;
      double xa = r.left + r.Width() / 3, xb = r.left + 2 * r.Width() / 3;
      p.Dev().Line(r.left, y1, r.right, y1, rule);
      p.Dev().Line(xa, y1, xa, y2, rule);
      p.Dev().Line(xb, y1, xb, y2, rule);
      std::vector<std::string> tok = Split(s, '|');
      const double xs[3] = {0.5 * (r.left + xa), 0.5 * (r.left + r.right), 0.5 * (xb + r.right)};
      a.align = 22;
      for (size_t i = 0; i < tok.size() && i < 3; ++i) p.Dev().Text(xs[i], ytext, Trim(tok[i]), a);
    } else {
      // The title line (the histogram's name), centred above a rule.
      printName = 0;
      a.align = 22;
      a.size = titleSize;
      p.Dev().Text(0.5 * (r.left + r.right), ytext, s, a);
      p.Dev().Line(r.left, r.top + yspace, r.right, r.top + yspace, rule);
    }
  }
}

void PaintLegend(PadPainter& p, TLegend& legend) {
  PlaceLegend(p, legend);
  PaintPave(p, legend);
  TList* entries = legend.GetListOfPrimitives();
  int nrows = legend.GetNRows();
  if (!entries || entries->GetSize() == 0 || nrows <= 0) return;
  Rect r = PaveRect(p, legend);
  const int ncols = std::max(1, legend.GetNColumns());
  const double colWidth = r.Width() / ncols;
  const double margin = legend.GetMargin() * colWidth;
  const double boxw = margin * 0.35;
  const double yspace = r.Height() / nrows;
  const double styleSize = legend.GetTextSize() == 0 && gStyle ? gStyle->GetLegendTextSize() : legend.GetTextSize();
  double size = p.TextPixels(legend.GetTextFont(), styleSize);
  if (styleSize == 0) {
    // TLegend's automatic size, in ROOT's units (fractions of the pad height; pixels on the
    // pad's smaller side as for any precision-2 text): the row height less the entry
    // separation, lowered to the tallest label's ink height at that size, then scaled by the
    // room right of the symbols over the widest label (or row of labels) measured at the
    // first size, as ROOT measures it. Precision-3 fonts are measured as precision 2.
    const double first = (1 - legend.GetEntrySeparation()) * yspace / p.PadH();
    double maxHeight = 0, headerWidth = 0;  // ink height in pad-height fractions, widths in pixels
    std::vector<double> columnWidths(ncols, 0.0);
    int column = 0;
    for (TObject* obj : *entries) {
      TLegendEntry* e = static_cast<TLegendEntry*>(obj);
      TextAttr a;
      a.font = e->GetTextFont() ? e->GetTextFont() : legend.GetTextFont();
      if (a.font % 10 == 3) --a.font;
      a.size = p.TextPixels(a.font, first);
      TextExtent ext = p.Dev().MeasureText(e->GetLabel(), a);
      maxHeight = std::max(maxHeight, (ext.ascent + ext.descent) / p.PadH());
      TString opt = e->GetOption();
      opt.ToLower();
      if (opt.Contains("h")) {
        headerWidth = std::max(headerWidth, ext.width);
      } else {
        columnWidths[column] = std::max(columnWidths[column], ext.width);
        column = (column + 1) % ncols;
      }
    }
    double maxWidth = headerWidth, rowWidth = 0;
    for (double w : columnWidths) rowWidth += w;
    maxWidth = std::max(maxWidth, rowWidth);
    double fraction = std::min(first, maxHeight);
    if (maxWidth > 0) {
      const double room = (1.0 - legend.GetMargin() - (ncols > 1 ? legend.GetColumnSeparation() : 0)) * r.Width();
      fraction = std::min(fraction, fraction * room / maxWidth);
    }
    int font = legend.GetTextFont();
    if (font % 10 == 3) --font;
    size = p.TextPixels(font, fraction);
  }
  int index = 0;
  for (TObject* obj : *entries) {
    TLegendEntry* e = static_cast<TLegendEntry*>(obj);
    TString opt = e->GetOption();
    opt.ToLower();
    bool header = opt.Contains("h");
    int row = header ? index / ncols : index / ncols;
    int col = header ? 0 : index % ncols;
    index += header ? ncols : 1;
    double ytext = r.top + (row + 0.5) * yspace;
    double x1 = r.left + col * colWidth;
    double xsym = x1 + margin / 2;
    TObject* target = e->GetObject();
    // Symbols take the attributes of the object the entry stands for.
    const TAttLine* lineSrc = target ? dynamic_cast<const TAttLine*>(target) : nullptr;
    const TAttFill* fillSrc = target ? dynamic_cast<const TAttFill*>(target) : nullptr;
    const TAttMarker* markSrc = target ? dynamic_cast<const TAttMarker*>(target) : nullptr;
    LineAttr line = LineOf(lineSrc ? *lineSrc : static_cast<const TAttLine&>(*e));
    FillAttr fill = FillOf(fillSrc ? *fillSrc : static_cast<const TAttFill&>(*e));
    MarkerAttr marker = MarkerOf(markSrc ? *markSrc : static_cast<const TAttMarker&>(*e));
    if (!header) {
      double ylo = ytext + yspace * 0.35, yhi = ytext - yspace * 0.35;
      if (opt.Contains("f") && fill.style != 0)
        p.Dev().Box(xsym - boxw, yhi, xsym + boxw, ylo, fill, nullptr);
      if (opt.Contains("f") && !opt.Contains("l")) {
        p.Dev().Polyline({{xsym - boxw, ylo}, {xsym + boxw, ylo}, {xsym + boxw, yhi},
                          {xsym - boxw, yhi}, {xsym - boxw, ylo}},
                         line);
      } else if (opt.Contains("l")) {
        p.Dev().Line(xsym - boxw, ytext, xsym + boxw, ytext, line);
      }
      if (opt.Contains("e")) p.Dev().Line(xsym, ytext - yspace * 0.35, xsym, ytext + yspace * 0.35, line);
      if (opt.Contains("p")) p.Dev().Markers({{xsym, ytext}}, marker);
    }
    TextAttr a;
    a.font = e->GetTextFont() ? e->GetTextFont() : legend.GetTextFont();
    a.color = e->GetTextColor() ? e->GetTextColor() : legend.GetTextColor();
    a.align = e->GetTextAlign() ? e->GetTextAlign() : legend.GetTextAlign();
    a.size = e->GetTextSize() ? p.TextPixels(a.font, e->GetTextSize()) : size;
    int h = a.align / 10;
    double entryMargin = header ? margin / 10 : margin;
    // A header spans every column.
    const double width = header ? colWidth * ncols : colWidth;
    double x = h == 1 ? x1 + entryMargin : (h == 3 ? x1 + width - margin / 10 : x1 + 0.5 * (width + entryMargin));
    p.Dev().Text(x, ytext, e->GetLabel(), a);
  }
}

namespace {
// The characters of a label that TLatex turns into something else or nothing, as
// TPaveLabel::PaintPaveLabel counts them before sizing the text.
double SpecialCharacters(const std::string& label) {
  double n = 0;
  for (char c : label) {
    if (c == '!' || c == '#' || c == '`' || c == '~') n += 1;
    if (c == '?' || c == '^') n += 1.5;
    if (c == '&') n += 2;
    if (c == '\\') n += 3;
  }
  return n;
}
}  // namespace

void PaintPaveLabel(PadPainter& p, TPaveLabel& label) {
  PaintPave(p, label);
  const std::string text = label.GetLabel();
  if (static_cast<int>(text.size()) - static_cast<int>(SpecialCharacters(text) + 0.5) <= 0) return;
  const Rect r = PaveRect(p, label);
  TextAttr a;
  a.font = label.GetTextFont();
  a.align = label.GetTextAlign();
  a.angle = label.GetTextAngle();
  a.color = label.GetTextColor();
  double size = label.GetTextSize();
  if (a.font % 10 > 2) {
    a.size = size;  // a size in pixels
  } else {
    // The size is a fraction of the pave's height; 0.99 (or 0) fits the text to the pave.
    const bool automatic = std::abs(size - 0.99) < 0.001 || size == 0;
    if (size == 0) size = 0.99;
    a.size = p.TextPixels(a.font, size * r.Height() / p.PadH());
    if (automatic) {
      TextExtent e = p.Dev().MeasureText(text, a);
      if (e.width <= 0) return;
      a.size = std::max(1.0, e.ascent + e.descent);
      e = p.Dev().MeasureText(text, a);
      for (int i = 0; i < 50 && e.width > 0.99 * r.Width(); ++i) {
        const double before = e.width;
        a.size *= 0.99 * r.Width() / e.width;
        e = p.Dev().MeasureText(text, a);
        if (e.width == before) break;
      }
    }
  }
  const int halign = a.align / 10, valign = a.align % 10;
  double x = 0.5 * (r.left + r.right), y = 0.5 * (r.top + r.bottom);
  if (halign == 1) x = r.left + 0.02 * r.Width();
  if (halign == 3) x = r.right - 0.02 * r.Width();
  if (valign == 1) y = r.bottom - 0.02 * r.Height();
  if (valign == 3) y = r.top + 0.02 * r.Height();
  p.Dev().Text(x, y, text, a);
}

void PaintTextPrimitive(PadPainter& p, TText& text) {
  TextAttr a;
  a.font = text.GetTextFont();
  a.size = p.TextPixels(a.font, text.GetTextSize());
  a.align = text.GetTextAlign();
  a.angle = text.GetTextAngle();
  a.color = text.GetTextColor();
  double x = text.GetNDC() ? p.NdcPx(text.GetX()) : p.Ux(text.GetX());
  double y = text.GetNDC() ? p.NdcPy(text.GetY()) : p.Uy(text.GetY());
  p.Dev().Text(x, y, text.GetTitle(), a);
}

}  // namespace paint
}  // namespace rootlite
