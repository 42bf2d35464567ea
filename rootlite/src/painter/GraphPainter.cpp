// Graphs as TGraphPainter draws them: "A" axes from the graph's histogram, "L" polyline,
// "C" smooth curve, "P" markers, "F" fill.
#include <algorithm>
#include <cmath>

#include "TGraph.h"
#include "TH1F.h"
#include "TPad.h"
#include "painter/PadPainter.h"

namespace rootlite {
namespace paint {

std::vector<Point> SmoothCurve(const std::vector<Point>& pts) {
  // A centripetal Catmull-Rom spline through every point: the curve passes through the
  // points with a continuous tangent, as ROOT's smoothing does, without overshooting
  // between unevenly spaced points.
  if (pts.size() < 3) return pts;
  std::vector<Point> out;
  auto dist = [](const Point& a, const Point& b) {
    return std::pow(std::hypot(b.x - a.x, b.y - a.y), 0.5);
  };
  const size_t n = pts.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    Point p0 = i == 0 ? Point{2 * pts[0].x - pts[1].x, 2 * pts[0].y - pts[1].y} : pts[i - 1];
    Point p1 = pts[i], p2 = pts[i + 1];
    Point p3 = i + 2 < n ? pts[i + 2] : Point{2 * p2.x - p1.x, 2 * p2.y - p1.y};
    double t0 = 0, t1 = t0 + std::max(dist(p0, p1), 1e-9), t2 = t1 + std::max(dist(p1, p2), 1e-9),
           t3 = t2 + std::max(dist(p2, p3), 1e-9);
    const int steps = 12;
    for (int s = (i == 0 ? 0 : 1); s <= steps; ++s) {
      double t = t1 + (t2 - t1) * s / steps;
      auto lerp = [](const Point& a, const Point& b, double ta, double tb, double tt) {
        double u = (tt - ta) / (tb - ta);
        return Point{a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u};
      };
      Point a1 = lerp(p0, p1, t0, t1, t), a2 = lerp(p1, p2, t1, t2, t), a3 = lerp(p2, p3, t2, t3, t);
      Point b1 = lerp(a1, a2, t0, t2, t), b2 = lerp(a2, a3, t1, t3, t);
      out.push_back(lerp(b1, b2, t1, t2, t));
    }
  }
  return out;
}

void PaintGraph(PadPainter& p, TGraph& g, const char* option) {
  TString opt = DrawOption(option);
  if (opt.Contains("a")) {
    if (TH1F* h = g.GetHistogram()) {
      PaintFrameBox(p);
      PaintFrameAxes(p, *h);
    }
  }
  const int n = g.GetN();
  if (n <= 0) return;
  std::vector<Point> pts;
  for (int i = 0; i < n; ++i) pts.push_back({p.Px(g.GetX()[i]), p.Py(g.GetY()[i])});
  p.ClipToFrame();
  if (opt.Contains("f")) p.Dev().Polygon(opt.Contains("c") ? SmoothCurve(pts) : pts, FillOf(g), nullptr);
  if (opt.Contains("c"))
    p.Dev().Polyline(SmoothCurve(pts), LineOf(g));
  else if (opt.Contains("l"))
    p.Dev().Polyline(pts, LineOf(g));
  if (opt.Contains("p") || opt.Contains("*")) {
    std::vector<Point> inside;
    for (const Point& q : pts)
      if (q.x >= p.FrameLeft() - 0.5 && q.x <= p.FrameRight() + 0.5 && q.y >= p.FrameTop() - 0.5 &&
          q.y <= p.FrameBottom() + 0.5)
        inside.push_back(q);
    p.Dev().Markers(inside, MarkerOf(g));
  }
  p.ClipToPad();
}

}  // namespace paint
}  // namespace rootlite
