// Line dashes, marker shapes, font faces and text sizes as ROOT defines them.
#include "painter/Attributes.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "TColor.h"

namespace rootlite {
namespace paint {

Rgba ColorOf(int colorIndex) {
  Rgba c;
  const TColor* col = TColor::GetColor(colorIndex);
  if (!col) return c;
  c.r = col->GetRed();
  c.g = col->GetGreen();
  c.b = col->GetBlue();
  c.a = col->GetAlpha();
  return c;
}

std::string DefaultLineStyleString(int style) {
  static const char* patterns[] = {"",
                                   "",
                                   "12 12",
                                   "4 8",
                                   "12 16 4 16",
                                   "20 12 4 12",
                                   "20 12 4 12 4 12 4 12",
                                   "20 20",
                                   "20 12 4 12 4 12",
                                   "80 20",
                                   "80 40 4 40"};
  if (style < 1 || style > 10) return "";
  return patterns[style];
}

std::vector<double> ParseLineStyleString(const std::string& pattern) {
  std::string s;
  for (char c : pattern) s += (c == '[' || c == ']' || c == ',') ? ' ' : c;
  std::istringstream in(s);
  std::vector<double> dashes;
  std::string token;
  while (in >> token) {
    char* end = nullptr;
    double v = std::strtod(token.c_str(), &end);
    if (end == token.c_str() || *end != '\0' || !(v > 0) || !std::isfinite(v)) return {};
    dashes.push_back(v);
  }
  return dashes;
}

FontFace FontFaceOf(int fontCode) {
  static const FontFace faces[] = {
      {"Nimbus Sans", false, false, "NimbusSans-Regular"},          // fallback
      {"Nimbus Roman", true, false, "NimbusRoman-Italic"},          // 1 Times-Italic
      {"Nimbus Roman", false, true, "NimbusRoman-Bold"},            // 2 Times-Bold
      {"Nimbus Roman", true, true, "NimbusRoman-BoldItalic"},       // 3 Times-BoldItalic
      {"Nimbus Sans", false, false, "NimbusSans-Regular"},          // 4 Helvetica
      {"Nimbus Sans", true, false, "NimbusSans-Italic"},            // 5 Helvetica-Oblique
      {"Nimbus Sans", false, true, "NimbusSans-Bold"},              // 6 Helvetica-Bold
      {"Nimbus Sans", true, true, "NimbusSans-BoldItalic"},         // 7 Helvetica-BoldOblique
      {"Nimbus Mono PS", false, false, "NimbusMonoPS-Regular"},     // 8 Courier
      {"Nimbus Mono PS", true, false, "NimbusMonoPS-Italic"},       // 9 Courier-Oblique
      {"Nimbus Mono PS", false, true, "NimbusMonoPS-Bold"},         // 10 Courier-Bold
      {"Nimbus Mono PS", true, true, "NimbusMonoPS-BoldItalic"},    // 11 Courier-BoldOblique
      {"Standard Symbols PS", false, false, "StandardSymbolsPS"},   // 12 Symbol
      {"Nimbus Roman", false, false, "NimbusRoman-Regular"},        // 13 Times-Roman
      {"D050000L", false, false, "D050000L"},                       // 14 ZapfDingbats
      {"Standard Symbols PS", true, false, "StandardSymbolsPS"},    // 15 Symbol italic
  };
  int number = fontCode / 10;
  if (number < 1 || number > 15) return faces[0];
  return faces[number];
}

double TextSizePixels(int fontCode, double size, double padW, double padH) {
  if (fontCode % 10 == 3) return size;
  return size * std::fmin(padW, padH);
}

namespace {

std::vector<Point> Circle(double r) {
  std::vector<Point> p;
  const int n = 24;
  for (int i = 0; i < n; ++i) {
    double a = 2 * M_PI * i / n;
    p.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return p;
}

}  // namespace

MarkerShape MarkerShapeOf(int style, double size) {
  MarkerShape m;
  const double s = 4 * size;  // half of ROOT's 8 px per unit of marker size
  switch (style) {
    case 2:
      m.paths = {{{-s, 0}, {s, 0}}, {{0, -s}, {0, s}}};
      break;
    case 3:
    case 31: {
      double d = 0.75 * s;
      m.paths = {{{-s, 0}, {s, 0}}, {{0, -s}, {0, s}}, {{-d, -d}, {d, d}}, {{-d, d}, {d, -d}}};
      break;
    }
    case 5: {
      double d = 0.75 * s;
      m.paths = {{{-d, -d}, {d, d}}, {{-d, d}, {d, -d}}};
      break;
    }
    case 6:
      m.paths = {Circle(1)};
      m.filled = m.closed = true;
      break;
    case 7:
      m.paths = {Circle(1.5)};
      m.filled = m.closed = true;
      break;
    case 4:
    case 24:
    case 8:
    case 20:
      m.paths = {Circle(s)};
      m.closed = true;
      m.filled = style == 8 || style == 20;
      break;
    case 21:
    case 25:
      m.paths = {{{-s, -s}, {s, -s}, {s, s}, {-s, s}}};
      m.closed = true;
      m.filled = style == 21;
      break;
    case 22:
    case 26:
      m.paths = {{{0, -s}, {s, s}, {-s, s}}};
      m.closed = true;
      m.filled = style == 22;
      break;
    case 23:
    case 32:
      m.paths = {{{0, s}, {-s, -s}, {s, -s}}};
      m.closed = true;
      m.filled = style == 23;
      break;
    case 27:
    case 33: {
      double w = 2 * s / 3;
      m.paths = {{{0, -s}, {w, 0}, {0, s}, {-w, 0}}};
      m.closed = true;
      m.filled = style == 33;
      break;
    }
    case 28:
    case 34: {
      double a = s / 3;
      m.paths = {{{-a, -s}, {a, -s}, {a, -a}, {s, -a}, {s, a}, {a, a}, {a, s}, {-a, s}, {-a, a},
                  {-s, a}, {-s, -a}, {-a, -a}}};
      m.closed = true;
      m.filled = style == 34;
      break;
    }
    case 29:
    case 30: {
      std::vector<Point> star;
      const double inner = s * 0.382;
      for (int i = 0; i < 10; ++i) {
        double r = i % 2 ? inner : s;
        double a = -M_PI / 2 + i * M_PI / 5;
        star.push_back({r * std::cos(a), r * std::sin(a)});
      }
      m.paths = {star};
      m.closed = true;
      m.filled = style == 29;
      break;
    }
    default:  // 1 and the styles ROOT draws as a dot
      m.dot = true;
      break;
  }
  return m;
}

}  // namespace paint
}  // namespace rootlite
