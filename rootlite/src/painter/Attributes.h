// Drawing attributes in ROOT's terms (colour indices, style codes) and the rules that turn
// them into concrete geometry: line dash patterns, marker shapes, font files and text sizes.
#ifndef ROOTLITE_PAINTER_ATTRIBUTES_H
#define ROOTLITE_PAINTER_ATTRIBUTES_H

#include <string>
#include <vector>

namespace rootlite {
namespace paint {

struct Point {
  double x = 0, y = 0;
};

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};
// The colour of a ROOT colour index from TColor's table (black for an undefined index).
Rgba ColorOf(int colorIndex);

struct LineAttr {
  int color = 1;
  double width = 1;  // ROOT line width units (pixels on screen)
  int style = 1;     // 1 solid ... 10, dash pattern from `dashes`
  std::string dashes;  // ROOT's pattern string for `style` ("12 12"), empty for solid
};

// ROOT's default pattern strings of line styles 1-10 (TStyle::GetLineStyleString).
std::string DefaultLineStyleString(int style);
// Parses a pattern string like "[12 12]" or "12 12" into dash lengths in ROOT units; an
// empty result is a solid line. Non-numeric or non-positive entries are rejected (empty).
std::vector<double> ParseLineStyleString(const std::string& pattern);

struct FillAttr {
  int color = 0;
  int style = 0;  // 0 hollow, 1001 solid, 3ijk hatches, 4000-4100 transparent
};

struct TextAttr {
  int font = 62;     // ROOT font code: 10 x font number + precision
  double size = 16;  // pixels (already converted from the pad fraction)
  int align = 11;    // 10 x horizontal (1 left, 2 centre, 3 right) + vertical (1 bottom, 2 middle, 3 top)
  double angle = 0;  // degrees, counter-clockwise
  int color = 1;
};

struct MarkerAttr {
  int style = 1;
  double size = 1;  // ROOT marker size: most shapes span 8 x size pixels
  int color = 1;
};

// A ROOT font number (1-15) mapped to the URW base-35 face that stands in for it.
struct FontFace {
  const char* family;  // fontconfig family name
  bool italic;
  bool bold;
  const char* file;  // the face's file name in fonts-urw-base35, without extension
};
// The face of a font code (10 x number + precision); Helvetica for unknown numbers.
FontFace FontFaceOf(int fontCode);

// Text height in pixels: precision 3 gives pixels directly, the others a fraction of the
// smaller of the pad's width and height in pixels.
double TextSizePixels(int fontCode, double size, double padW, double padH);

// Marker shapes: each is outlines (polylines) and a flag telling whether they are filled.
struct MarkerShape {
  std::vector<std::vector<Point>> paths;  // relative to the marker centre, pixels, y down
  bool filled = false;
  bool closed = false;  // each path is a closed outline (circle, square, triangles ...)
  bool dot = false;     // style 1: a single pixel
};
// The shape of ROOT marker `style` (1-34) of `size`; unknown styles draw as style 1.
MarkerShape MarkerShapeOf(int style, double size);

}  // namespace paint
}  // namespace rootlite

#endif
