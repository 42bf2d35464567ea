// The smooth curve of a graph's option "C": ROOT's curve through every point, its overshoot
// at a knee, straight through collinear points, and closed smoothly when the ends meet.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "painter/PadPainter.h"

namespace {

using rootlite::paint::Point;
using rootlite::paint::SmoothCurve;

// Whether `q` is one of the curve's vertices.
bool OnCurve(const std::vector<Point>& curve, const Point& q) {
  for (const Point& c : curve)
    if (std::fabs(c.x - q.x) < 1e-9 && std::fabs(c.y - q.y) < 1e-9) return true;
  return false;
}

// 35 points rising by 8 per step to a plateau from the 15th on (pixels, y down): the curve
// goes through each point, keeps moving right, and overshoots the plateau only a little
// past the knee.
TEST(GraphSmooth, RisingThenFlatSeries) {
  std::vector<Point> pts;
  for (int i = 0; i < 35; ++i) pts.push_back({20.0 + 10 * i, 250.0 - 8 * std::min(i, 14)});
  const std::vector<Point> curve = SmoothCurve(pts);
  for (const Point& q : pts) EXPECT_TRUE(OnCurve(curve, q)) << q.x << ", " << q.y;
  double top = 1e9;
  for (size_t i = 1; i < curve.size(); ++i) {
    EXPECT_GE(curve[i].x, curve[i - 1].x - 1e-9);
    top = std::min(top, curve[i].y);
  }
  const double plateau = 250.0 - 8 * 14, overshoot = plateau - top;
  std::printf("[ smooth   ] overshoot above the plateau: %.3f px (rise %.0f px)\n", overshoot, 8.0 * 14);
  EXPECT_GT(overshoot, 0);  // the knee is rounded, as ROOT's is
  EXPECT_LT(overshoot, 0.01 * 8 * 14);  // ROOT's cubics: 0.58 px here
}

TEST(GraphSmooth, CollinearPointsGiveTheLine) {
  std::vector<Point> pts;
  for (int i = 0; i < 6; ++i) pts.push_back({10.0 + 30 * i + (i % 2) * 7, 200.0 - 15 * i - (i % 2) * 3.5});
  for (const Point& c : SmoothCurve(pts)) EXPECT_NEAR(c.y, 200.0 - (c.x - 10.0) / 2, 1e-6);
}

// Twelve points round a circle, the last on the first: the curve closes and stays within 1%
// of the radius.
TEST(GraphSmooth, MeetingEndsCloseTheCurve) {
  std::vector<Point> pts;
  for (int i = 0; i <= 12; ++i) pts.push_back({100 + 50 * std::cos(i * M_PI / 6), 100 + 50 * std::sin(i * M_PI / 6)});
  const std::vector<Point> curve = SmoothCurve(pts);
  ASSERT_GT(curve.size(), pts.size());
  for (const Point& c : curve) EXPECT_NEAR(std::hypot(c.x - 100, c.y - 100), 50, 0.5);
  EXPECT_NEAR(curve.back().x, curve.front().x, 1e-9);
  EXPECT_NEAR(curve.back().y, curve.front().y, 1e-9);
}

}  // namespace
