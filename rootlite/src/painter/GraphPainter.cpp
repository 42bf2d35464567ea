// Graphs as TGraphPainter draws them: "A" axes from the graph's histogram, "L" polyline,
// "C" smooth curve, "P" markers, "F" fill, the error bars of TGraphErrors and
// TGraphAsymmErrors, and the graph's fitted functions.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "TError.h"
#include "TGraph.h"
#include "TGraphQQ.h"
#include "TGraphAsymmErrors.h"
#include "TGraphBentErrors.h"
#include "TGraphMultiErrors.h"
#include "TGraphErrors.h"
#include "TList.h"
#include "TMultiGraph.h"
#include "TPaveStats.h"
#include "TStyle.h"
#include "TH1F.h"
#include "TPad.h"
#include "painter/PadPainter.h"

namespace rootlite {
namespace paint {

namespace {

// Unit direction of (x, y); `fallback` when it has no length.
Point Unit(double x, double y, Point fallback = {1, 0}) {
  double n = std::hypot(x, y);
  return n > 0 ? Point{x / n, y / n} : fallback;
}

}  // namespace

std::vector<Point> SmoothCurve(const std::vector<Point>& in) {
  // TGraphPainter::Smooth's curve (McConalogue's tangentially continuous cubics, as in
  // CERN's TVIPTE): the points are scaled to 0..1 in y and 0..r in x, r being the ratio of
  // the direction changes in y to those in x (20 when x never turns back); each arc between
  // neighbours is the parametric cubic with the tangents that rule gives at its ends. ROOT
  // samples each cubic until the polygon is within 0.00055 of it; here each is sampled at
  // steps of about a pixel, which draws the same curve. Nearly straight arcs are straight,
  // equal neighbours make a cusp, and a curve whose ends meet is closed smoothly.
  const size_t n = in.size();
  if (n < 3) return in;
  double xmin = in[0].x, xmax = xmin, ymin = in[0].y, ymax = ymin;
  double sixSigns = 1, siySigns = 1;
  for (size_t i = 1; i < n; ++i) {
    if (i > 1) {
      if ((in[i].x - in[i - 1].x) * (in[i - 1].x - in[i - 2].x) < 0) ++sixSigns;
      if ((in[i].y - in[i - 1].y) * (in[i - 1].y - in[i - 2].y) < 0) ++siySigns;
    }
    xmin = std::min(xmin, in[i].x);
    xmax = std::max(xmax, in[i].x);
    ymin = std::min(ymin, in[i].y);
    ymax = std::max(ymax, in[i].y);
  }
  const double xratio = xmin == xmax ? 1 : (sixSigns > 1 ? siySigns / sixSigns : 20) / (xmax - xmin);
  const double yratio = ymin == ymax ? 1 : 1 / (ymax - ymin);
  std::vector<Point> p(n);
  for (size_t i = 0; i < n; ++i) p[i] = {(in[i].x - xmin) * xratio, (in[i].y - ymin) * yratio};
  auto same = [&](size_t a, size_t b) { return p[a].x == p[b].x && p[a].y == p[b].y; };
  const bool nearlyClosed = std::fabs(in[n - 1].x - in[0].x) < 0.01 * (xmax - xmin) &&
                            std::fabs(in[n - 1].y - in[0].y) < 0.01 * (ymax - ymin);
  const bool closed = nearlyClosed || (same(0, n - 1) && !same(n - 2, n - 1) && !same(0, 1));
  const double delta = 0.00055;

  // Tangent at p[k] from its neighbours: each chord weighted by the other's squared length.
  struct Tangents {
    Point at;              // at the middle point
    Point before, after;   // at the outer points, from the circle-like continuation
  };
  auto tangents = [&](size_t km, size_t k, size_t kp) {
    double dx1 = p[k].x - p[km].x, dy1 = p[k].y - p[km].y, dk1 = dx1 * dx1 + dy1 * dy1;
    double dx2 = p[kp].x - p[k].x, dy2 = p[kp].y - p[k].y, dk2 = dx2 * dx2 + dy2 * dy2;
    double ctu = dx1 * dk2 + dx2 * dk1, stu = dy1 * dk2 + dy2 * dk1;
    if (ctu * ctu + stu * stu < 1e-25) ctu = dy1, stu = -dx1;  // a loop: p[k] == p[kp]
    const double w3 = 2 * (dx1 * dy2 - dx2 * dy1);
    Tangents t;
    t.at = Unit(ctu, stu);
    t.before = Unit(ctu + w3 * dy1, stu - w3 * dx1, t.at);
    t.after = Unit(ctu - w3 * dy2, stu + w3 * dx2, t.at);
    return t;
  };

  std::vector<Point> out{in[0]};
  const double pixelsPerX = 1 / xratio, pixelsPerY = 1 / yratio;
  auto emit = [&](double x, double y) { out.push_back({xmin + x * pixelsPerX, ymin + y * pixelsPerY}); };
  // The arc from p[a] to p[b] leaving along `co` and arriving along `ct`.
  auto arc = [&](size_t a, size_t b, Point co, Point ct) {
    const double dx = p[b].x - p[a].x, dy = p[b].y - p[a].y;
    if (0.75 * std::max(std::fabs(dx * co.y - dy * co.x), std::fabs(dx * ct.y - dy * ct.x)) <= delta) {
      emit(p[b].x, p[b].y);
      return;
    }
    const double c = dx * dx + dy * dy, ax = co.x + ct.x, ay = co.y + ct.y, r = dx * ax + dy * ay;
    const double t = c * 6 / (std::sqrt(r * r + 2 * (7 - co.x * ct.x - co.y * ct.y) * c) + r);
    const double t2 = t * t, t3 = t2 * t;
    const double xa = (ax * t - 2 * dx) / t3, xb = (3 * dx - (co.x + ax) * t) / t2;
    const double ya = (ay * t - 2 * dy) / t3, yb = (3 * dy - (co.y + ay) * t) / t2;
    const double chord = std::hypot(dx * pixelsPerX, dy * pixelsPerY);
    const int steps = std::max(4, std::min(400, static_cast<int>(std::ceil(chord))));
    for (int s = 1; s < steps; ++s) {
      double u = t * s / steps;
      emit(p[a].x + ((xa * u + xb) * u + co.x) * u, p[a].y + ((ya * u + yb) * u + co.y) * u);
    }
    emit(p[b].x, p[b].y);
  };

  // Walk the arcs. `start` is where the current smooth run began (after a cusp, or 0);
  // `incoming` is the tangent carried into p[k-1] from the previous arc of the run.
  size_t k = 0;
  bool inRun = false;
  Point incoming;
  if (closed) {
    incoming = tangents(n - 2, 0, 1).at;
    inRun = true;
  }
  while (k + 1 < n) {
    size_t next = k + 1;
    if (same(k, next)) {  // consecutive equal points: skip, the run ends in a cusp
      k = next;
      inRun = false;
      continue;
    }
    const bool last = next == n - 1;
    const bool cuspAfter = !last && same(next, next + 1);
    if (last && closed) {
      Tangents tg = tangents(k, next, 1);
      arc(k, next, incoming, tg.at);
    } else if (last || cuspAfter) {
      // The end of a run: the end tangent from the arc's own three points.
      if (!inRun) {
        // Two points alone between cusps (or ends): a straight line.
        emit(p[next].x, p[next].y);
      } else {
        Tangents tg = tangents(k - 1, k, next);
        arc(k, next, incoming, tg.after);
      }
      inRun = false;
    } else {
      Tangents tg = tangents(k, next, next + 1);
      arc(k, next, inRun ? incoming : tg.before, tg.at);
      incoming = tg.at;
      inRun = true;
    }
    k = next;
  }
  return out;
}

namespace {

// Where segments a-b and c-d cross strictly inside both, if they do.
bool Crossing(const Point& a, const Point& b, const Point& c, const Point& d, Point* at) {
  const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
  const double den = rx * sy - ry * sx;
  if (std::fabs(den) < 1e-12) return false;
  const double t = ((c.x - a.x) * sy - (c.y - a.y) * sx) / den;
  const double u = ((c.x - a.x) * ry - (c.y - a.y) * rx) / den;
  const double eps = 1e-9;
  if (t <= eps || t >= 1 - eps || u <= eps || u >= 1 - eps) return false;
  *at = {a.x + t * rx, a.y + t * ry};
  return true;
}

}  // namespace

std::vector<Point> ExclusionBand(const std::vector<Point>& curve, double width) {
  std::vector<Point> pts;
  for (const Point& q : curve)
    if (pts.empty() || q.x != pts.back().x || q.y != pts.back().y) pts.push_back(q);
  const size_t n = pts.size();
  if (n < 2 || width == 0) return {};
  // In pixels (y down) the normal to the left of a direction (dx, dy) is (dy, -dx).
  auto normal = [&](size_t i) {
    const Point d = Unit(pts[i + 1].x - pts[i].x, pts[i + 1].y - pts[i].y);
    return Point{d.y, -d.x};
  };
  std::vector<Point> shifted(n);
  const Point first = normal(0), last = normal(n - 2);
  shifted[0] = {pts[0].x + width * first.x, pts[0].y + width * first.y};
  shifted[n - 1] = {pts[n - 1].x + width * last.x, pts[n - 1].y + width * last.y};
  for (size_t i = 1; i + 1 < n; ++i) {
    const Point a = normal(i - 1), b = normal(i);
    // Along the bisector, at the band's width from the vertex; a full reversal keeps the
    // normal of the incoming segment.
    const Point m = Unit(a.x + b.x, a.y + b.y, a);
    shifted[i] = {pts[i].x + width * m.x, pts[i].y + width * m.y};
  }
  if (pts.front().x == pts.back().x && pts.front().y == pts.back().y && n > 2) {
    // A closed curve: the shared end point moves along the bisector of its two segments.
    const Point m = Unit(first.x + last.x, first.y + last.y, first);
    shifted[0] = shifted[n - 1] = {pts[0].x + width * m.x, pts[0].y + width * m.y};
  }
  // Cut the loops: when a new segment crosses an earlier one, the points between go and the
  // crossing takes their place.
  std::vector<Point> clean{shifted[0]};
  for (size_t i = 1; i < n; ++i) {
    const Point& q = shifted[i];
    Point at;
    bool cut = false;
    for (size_t j = 0; j + 2 < clean.size() && !cut; ++j) {
      if (Crossing(clean[j], clean[j + 1], clean.back(), q, &at)) {
        clean.resize(j + 1);
        clean.push_back(at);
        cut = true;
      }
    }
    clean.push_back(q);
  }
  std::vector<Point> band = pts;
  band.insert(band.end(), clean.rbegin(), clean.rend());
  return band;
}

namespace {

// The errors of point i: low and high in x and y (zero for a plain graph), and for bent
// errors the displacements of the bars' ends: an x bar's end moved in y (dxl, dxh), a y
// bar's end moved in x (dyl, dyh).
struct PointErrors {
  double xl = 0, xh = 0, yl = 0, yh = 0;
  double dxl = 0, dxh = 0, dyl = 0, dyh = 0;
};
bool ErrorsOf(const TGraph& g, int i, PointErrors* e) {
  if (const TGraphBentErrors* gb = dynamic_cast<const TGraphBentErrors*>(&g)) {
    e->xl = gb->GetErrorXlow(i);
    e->xh = gb->GetErrorXhigh(i);
    e->yl = gb->GetErrorYlow(i);
    e->yh = gb->GetErrorYhigh(i);
    e->dxl = gb->GetEXlowd()[i];
    e->dxh = gb->GetEXhighd()[i];
    e->dyl = gb->GetEYlowd()[i];
    e->dyh = gb->GetEYhighd()[i];
    return true;
  }
  if (const TGraphErrors* ge = dynamic_cast<const TGraphErrors*>(&g)) {
    e->xl = e->xh = ge->GetErrorX(i);
    e->yl = e->yh = ge->GetErrorY(i);
    return true;
  }
  if (const TGraphAsymmErrors* ga = dynamic_cast<const TGraphAsymmErrors*>(&g)) {
    e->xl = ga->GetErrorXlow(i);
    e->xh = ga->GetErrorXhigh(i);
    e->yl = ga->GetErrorYlow(i);
    e->yh = ga->GetErrorYhigh(i);
    return true;
  }
  return false;
}

// Error bars as TGraphPainter::PaintGraphErrors draws them: "2" boxes, "3" a filled band
// ("4" a smooth one), "5" outlined boxes; otherwise bars in both directions that stop at the
// marker's edge, with end lines of EndErrorSize pixels unless "z"; "x" draws none.
void PaintErrorBarsWith(PadPainter& p, const TGraph& g, const TString& opt, const std::vector<PointErrors>& err,
                        const FillAttr& fill, const LineAttr& line) {
  const int n = std::min(g.GetN(), int(err.size()));
  const double* x = g.GetX();
  const double* y = g.GetY();
  if (opt.Contains("2") || opt.Contains("5")) {
    for (int i = 0; i < n; ++i)
      p.Dev().Box(p.Ux(x[i] - err[i].xl), p.Uy(y[i] + err[i].yh), p.Ux(x[i] + err[i].xh),
                  p.Uy(y[i] - err[i].yl), fill, opt.Contains("5") ? &line : nullptr);
    return;
  }
  if (opt.Contains("3") || opt.Contains("4")) {
    std::vector<Point> low, high;
    for (int i = 0; i < n; ++i) {
      high.push_back({p.Ux(x[i]), p.Uy(y[i] + err[i].yh)});
      low.push_back({p.Ux(x[i]), p.Uy(y[i] - err[i].yl)});
    }
    if (opt.Contains("4")) {
      high = SmoothCurve(high);
      low = SmoothCurve(low);
    }
    std::vector<Point> band = high;
    band.insert(band.end(), low.rbegin(), low.rend());
    p.Dev().Polygon(band, fill, nullptr);
    return;
  }
  const MarkerAttr marker = MarkerOf(g);
  const double half = (marker.style == 1 || marker.style == 6 || marker.style == 7) ? 0 : 4 * marker.size;
  const double end = opt.Contains("z") ? 0 : gStyle->GetEndErrorSize();
  for (int i = 0; i < n; ++i) {
    const PointErrors& e = err[i];
    const double xc = p.Ux(x[i]), yc = p.Uy(y[i]);
    const double xl = p.Ux(x[i] - e.xl), xr = p.Ux(x[i] + e.xh);
    const double yb = p.Uy(y[i] - e.yl), yt = p.Uy(y[i] + e.yh);
    // Where each bar ends across its direction (the point's own line unless bent), as
    // TGraphPainter::PaintGraphBentErrors draws them: from the marker's edge to the end.
    const double ylEnd = p.Uy(y[i] + e.dxl), yrEnd = p.Uy(y[i] + e.dxh);
    const double xbEnd = p.Ux(x[i] + e.dyl), xtEnd = p.Ux(x[i] + e.dyh);
    if (xl < xc - half) p.Dev().Line(xc - half, yc, xl, ylEnd, line);
    if (xr > xc + half) p.Dev().Line(xc + half, yc, xr, yrEnd, line);
    if (yb > yc + half) p.Dev().Line(xc, yc + half, xbEnd, yb, line);
    if (yt < yc - half) p.Dev().Line(xc, yc - half, xtEnd, yt, line);
    if (end > 0) {
      if (e.xl > 0) p.Dev().Line(xl, ylEnd - end, xl, ylEnd + end, line);
      if (e.xh > 0) p.Dev().Line(xr, yrEnd - end, xr, yrEnd + end, line);
      if (e.yl > 0) p.Dev().Line(xbEnd - end, yb, xbEnd + end, yb, line);
      if (e.yh > 0) p.Dev().Line(xtEnd - end, yt, xtEnd + end, yt, line);
    }
  }
}

void PaintErrorBars(PadPainter& p, const TGraph& g, const TString& opt) {
  if (opt.Contains("x")) return;
  const int n = g.GetN();
  std::vector<PointErrors> err(n);
  for (int i = 0; i < n; ++i)
    if (!ErrorsOf(g, i, &err[i])) return;
  PaintErrorBarsWith(p, g, opt, err, FillOf(g), LineOf(g));
}

// A TGraphMultiErrors's option split as TGraphPainter::PaintGraphMultiErrors splits it: the
// part before the first ';' for the graph and its x errors, then one part per error set (with
// fewer ';' than sets the first part also serves the first set); missing parts are empty.
std::vector<TString> SplitMultiOptions(TString opt, int nsets) {
  std::vector<TString> parts(size_t(nsets) + 1);
  size_t filled = 0;
  if (opt.CountChar(';') < nsets) parts[filled++] = opt.Contains(";") ? TString(opt(0, opt.First(';'))) : opt;
  Ssiz_t semi;
  while ((semi = opt.First(';')) != TString::kNPOS && filled <= size_t(nsets)) {
    parts[filled++] = opt(0, semi);
    opt = opt(semi + 1, opt.Length());
  }
  if (filled <= size_t(nsets)) parts[filled++] = opt;
  return parts;
}

// The factor of "s=f" in an option part (1 without one), the "s=f" taken out of the part.
double TakeScale(TString& part) {
  const Ssiz_t at = part.Index("s=");
  if (at == TString::kNPOS) return 1;
  const char* start = part.Data() + at + 2;
  char* end = nullptr;
  const double f = std::strtod(start, &end);
  part.Remove(at, Ssiz_t(end - part.Data()) - at);
  return end == start ? 1 : f;
}

// Each error set of a TGraphMultiErrors as TGraphPainter::PaintGraphMultiErrors draws it, in
// its own part of the option: "x" none, "2"/"5" boxes (their x width scaled by "s="), "3"/"4"
// a band, otherwise y bars ("z": no end lines); with "s" in the first part each set in its own
// fill and line attributes. The x bars follow the first part, unless every set is drawn as
// boxes or bands. Brackets ("[]", "||") and arrows are drawn as plain bars.
void PaintMultiErrorBars(PadPainter& p, const TGraphMultiErrors& g, std::vector<TString> parts) {
  const int n = g.GetN(), nsets = g.GetNYErrors();
  const double* exl = g.GetEXlow();
  const double* exh = g.GetEXhigh();
  if (n <= 0 || !exl || !exh) return;
  TString& general = parts[0];
  const double scaleX = TakeScale(general);
  const bool individual = general.Contains("s");
  auto& gm = const_cast<TGraphMultiErrors&>(g);
  bool noErrorsX = true;
  for (int j = 0; j < nsets; ++j) {
    TString part = parts[size_t(j) + 1];
    const double scale = TakeScale(part);
    const bool boxes = part.Contains("2") || part.Contains("5");
    const bool band = part.Contains("3") || part.Contains("4");
    noErrorsX = noErrorsX && (boxes || band);
    if (part.Contains("x")) continue;
    const double* eyl = gm.GetEYlow(j);
    const double* eyh = gm.GetEYhigh(j);
    if (!eyl || !eyh) continue;
    std::vector<PointErrors> err(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      if (boxes || band) {
        err[size_t(i)].xl = scale * exl[i];
        err[size_t(i)].xh = scale * exh[i];
      }
      err[size_t(i)].yl = eyl[i];
      err[size_t(i)].yh = eyh[i];
    }
    FillAttr fill = FillOf(g);
    LineAttr line = LineOf(g);
    if (individual) {
      TGraph styled;
      gm.GetAttFill(j)->Copy(styled);
      gm.GetAttLine(j)->Copy(styled);
      fill = FillOf(styled);
      line = LineOf(styled);
    }
    const TString what = part.Contains("5") ? "5" : boxes ? "2" : part.Contains("4") ? "4" : band ? "3"
                         : part.Contains("z") ? "z" : "";
    PaintErrorBarsWith(p, g, what, err, fill, line);
  }
  if (general.Contains("x") || noErrorsX) return;
  std::vector<PointErrors> err(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    err[size_t(i)].xl = scaleX * exl[i];
    err[size_t(i)].xh = scaleX * exh[i];
  }
  PaintErrorBarsWith(p, g, general.Contains("z") ? "z" : "", err, FillOf(g), LineOf(g));
}

// A quantile-quantile plot's line through its quartiles, as TGraphQQ::Paint draws it: solid
// between the quartiles, dashed from them to the frame's edges.
void PaintQuartileLine(PadPainter& p, const TGraphQQ& qq) {
  const double xq1 = qq.GetXq1(), xq2 = qq.GetXq2(), yq1 = qq.GetYq1(), yq2 = qq.GetYq2();
  if (!(xq2 != xq1) || !(yq2 != yq1)) return;
  const TPad& pad = p.Pad();
  const double xmin = pad.GetUxmin(), xmax = pad.GetUxmax(), ymin = pad.GetUymin(), ymax = pad.GetUymax();
  const double slope = (yq2 - yq1) / (xq2 - xq1);
  auto yAt = [&](double x) { return yq1 + slope * (x - xq1); };
  auto xAt = [&](double y) { return xq1 + (y - yq1) / slope; };
  const double xqmin = std::max(xmin, xq1), xqmax = std::min(xmax, xq2);
  const double yqmin = std::max(ymin, yq1), yqmax = std::min(ymax, yq2);
  LineAttr solid, dashed;
  dashed.style = 2;
  dashed.dashes = DefaultLineStyleString(2);
  auto segment = [&](double x1, double y1, double x2, double y2, const LineAttr& a) {
    p.Dev().Polyline({{p.Ux(x1), p.Uy(y1)}, {p.Ux(x2), p.Uy(y2)}}, a);
  };
  const double yl = yAt(xmin), yr = yAt(xmax);
  if (yl < ymin)
    segment(xAt(ymin), ymin, xqmin, yqmin, dashed);
  else
    segment(xmin, yl, xqmin, yqmin, dashed);
  segment(xqmin, yqmin, xqmax, yqmax, solid);
  if (yr > ymax)
    segment(xqmax, yqmax, xAt(ymax), ymax, dashed);
  else
    segment(xqmax, yqmax, xmax, yr, dashed);
}

}  // namespace

void PaintGraph(PadPainter& p, TGraph& g, const char* option) {
  TString opt = TakePaletteColors(p.Pad(), g, DrawOption(option));
  // No drawing option at all (the graph drawn over a frame with ""): a polyline, as
  // TGraphPainter::PaintGraph draws it.
  if (!option || !*option) opt = "l";
  // "rx", "ry" (axes reversed, TGraphPainter::PaintGraphReverse) are not painted here: the
  // graph is drawn the usual way round, and the warning says so, rather than letting the "x"
  // of "rx" also take the error bars away.
  if (opt.Contains("rx") || opt.Contains("ry")) {
    opt.ReplaceAll("rx", "");
    opt.ReplaceAll("ry", "");
    Warning("TGraphPainter::PaintGraphReverse",
            "reversed axes (\"rx\", \"ry\") are not drawn by rootlite: %s is drawn with its axes the usual way",
            g.GetName());
  }
  // A graph of several error sets: the first part of the option is the graph's.
  const auto* multi = dynamic_cast<const TGraphMultiErrors*>(&g);
  std::vector<TString> multiParts;
  if (multi && multi->GetNYErrors() > 0) {
    multiParts = SplitMultiOptions(opt, multi->GetNYErrors());
    opt = multiParts[0];
    TakeScale(opt);
    opt.ReplaceAll("x0", "");
    opt.ReplaceAll("y0", "");
  }
  // "*" draws stars: TGraphPainter gives the graph marker style 3 (a graph of a multigraph
  // added with "*" gets it here; TGraph::Draw already did it for one drawn alone).
  if (opt.Contains("*")) g.SetMarkerStyle(3);
  if (opt.Contains("a")) {
    if (TH1F* h = g.GetHistogram()) {
      PaintFrameBox(p);
      PaintFrameAxes(p, *h);
    }
  }
  const int n = g.GetN();
  if (n > 0) {
    std::vector<Point> pts;
    for (int i = 0; i < n; ++i) pts.push_back({p.Ux(g.GetX()[i]), p.Uy(g.GetY()[i])});
    p.ClipToFrame();
    if (opt.Contains("f")) p.Dev().Polygon(opt.Contains("c") ? SmoothCurve(pts) : pts, FillOf(g), nullptr);
    if (!multiParts.empty())
      PaintMultiErrorBars(p, *multi, multiParts);
    else
      PaintErrorBars(p, g, opt);
    // A line width above 99 is 100 * ff + ll: the curve is drawn ll wide with a band ff * 0.005
    // of the canvas's larger side wide on its left (on its right for a negative width), in
    // the graph's fill attributes.
    LineAttr line = LineOf(g);
    const int lw = g.GetLineWidth();
    const bool exclusion = std::abs(lw) > 99 && (opt.Contains("c") || opt.Contains("l"));
    if (std::abs(lw) > 99) line.width = std::abs(lw) % 100;
    const std::vector<Point> drawn = opt.Contains("c") ? SmoothCurve(pts) : pts;
    if (exclusion) {
      const double side = std::max(p.Dev().Width(), p.Dev().Height());
      const std::vector<Point> band = ExclusionBand(drawn, (lw / 100) * 0.005 * side);
      if (!band.empty()) p.Dev().Polygon(band, FillOf(g), nullptr);
    }
    if (opt.Contains("c") || opt.Contains("l")) {
      if (!exclusion || line.width > 0) p.Dev().Polyline(drawn, line);
    }
    if (opt.Contains("p") || opt.Contains("*")) {
      std::vector<Point> inside;
      for (const Point& q : pts)
        if (q.x >= p.FrameLeft() - 0.5 && q.x <= p.FrameRight() + 0.5 && q.y >= p.FrameTop() - 0.5 &&
            q.y <= p.FrameBottom() + 0.5)
          inside.push_back(q);
      p.Dev().Markers(inside, MarkerOf(g));
    }
    if (const auto* qq = dynamic_cast<const TGraphQQ*>(&g)) PaintQuartileLine(p, *qq);
    p.ClipToPad();
  }
  // The graph's fits, unless marked not to be drawn, then its statistics box.
  if (TList* funcs = g.GetListOfFunctions()) {
    TPaveStats* stats = nullptr;
    for (TObject* obj : *funcs) {
      if (IsFunction(obj)) {
        if (!NotDrawBit(obj)) PaintStoredFunction(p, *obj, "same", true);
      } else if (auto* st = dynamic_cast<TPaveStats*>(obj)) {
        stats = st;
      } else if (obj) {
        p.NotDrawn(*obj);
      }
    }
    if (stats) PaintPaveStats(p, *stats);
  }
}

void PaintMultiGraph(PadPainter& p, TMultiGraph& mg, const char* option) {
  std::vector<TObject*> members;
  if (TList* graphs = mg.GetListOfGraphs())
    for (TObject* g : *graphs) members.push_back(g);
  TString opt = TakePaletteColors(p.Pad(), members, DrawOption(option));
  if (opt.Contains("a")) {
    if (TH1F* h = mg.GetHistogram()) {
      PaintFrameBox(p);
      PaintFrameAxes(p, *h);
    }
    opt.ReplaceAll("a", "");
  }
  // Each graph with the option it was added with, else the multigraph's own.
  if (TList* graphs = mg.GetListOfGraphs()) {
    for (Int_t i = 0; i < graphs->GetSize(); ++i) {
      TGraph* g = dynamic_cast<TGraph*>(graphs->At(i));
      if (!g) continue;
      const char* own = graphs->GetOptionAt(i);
      PaintGraph(p, *g, own && *own ? own : opt.Data());
    }
  }
  if (TList* funcs = mg.GetListOfFunctions()) {
    for (TObject* obj : *funcs) {
      if (IsFunction(obj)) {
        if (!NotDrawBit(obj)) PaintStoredFunction(p, *obj, "same", true);
      } else if (obj && !dynamic_cast<TPaveStats*>(obj)) {
        p.NotDrawn(*obj);
      }
    }
  }
}

}  // namespace paint
}  // namespace rootlite
