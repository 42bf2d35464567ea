// The drawing interface the painter talks to. Coordinates are canvas pixels with the origin
// at the top left and y growing downwards, as in ROOT's pixel space; each backend maps them
// onto its own page.
#ifndef ROOTLITE_PAINTER_DEVICE_H
#define ROOTLITE_PAINTER_DEVICE_H

#include <string>
#include <vector>

#include "painter/Attributes.h"

namespace rootlite {
namespace paint {

struct TextExtent {
  double width = 0;    // advance width in pixels
  double ascent = 0;   // ink above the baseline
  double descent = 0;  // ink below the baseline
};

class Device {
 public:
  virtual ~Device() = default;
  virtual double Width() const = 0;
  virtual double Height() const = 0;

  virtual void SetClip(double x1, double y1, double x2, double y2) = 0;
  virtual void ResetClip() = 0;

  virtual void Polyline(const std::vector<Point>& points, const LineAttr& line) = 0;
  // A filled polygon, outlined when `outline` is given.
  virtual void Polygon(const std::vector<Point>& points, const FillAttr& fill,
                       const LineAttr* outline) = 0;
  void Box(double x1, double y1, double x2, double y2, const FillAttr& fill,
           const LineAttr* outline) {
    Polygon({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, fill, outline);
  }
  void Line(double x1, double y1, double x2, double y2, const LineAttr& line) {
    Polyline({{x1, y1}, {x2, y2}}, line);
  }
  // TLatex text anchored at (x, y) by the ROOT alignment code of `text`.
  virtual void Text(double x, double y, const std::string& latex, const TextAttr& text) = 0;
  virtual TextExtent MeasureText(const std::string& latex, const TextAttr& text) = 0;
  virtual void Markers(const std::vector<Point>& points, const MarkerAttr& marker) = 0;
};

}  // namespace paint
}  // namespace rootlite

#endif
