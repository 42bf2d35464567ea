// ROOT's colour table and palette, filled as TColor::InitializeColors fills it.
#include "TColor.h"

#include "core/ColorPalettes.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "TBuffer.h"

namespace {

constexpr Int_t kBirdPalette = 57;

struct ColorTable {
  std::map<Int_t, TColor> colors;  // index -> colour; node addresses stay valid
  std::vector<Int_t> palette;
  bool paletteSet = false;
  std::map<Int_t, std::vector<Int_t>> gradients;  // palette code -> colours made for it
};

void InitializeColors();

ColorTable& Table() {
  static ColorTable table;
  static bool init = false;
  if (!init) {
    init = true;  // before filling: the TColor constructors below come back here
    InitializeColors();
  }
  return table;
}

void SetDefaultPaletteIfNone() {
  if (!Table().paletteSet) TColor::SetPalette(kBirdPalette, nullptr);
}

// The colour wheel: bases with 15 shades at base-10..base+4 ("circle" colours) or 20 at
// base-9..base+10 ("rectangle" colours), components in 0..255 as ROOT lists them.
void CreateWheelColors(Int_t base, const char* name, const unsigned char* rgb, Int_t n,
                       Int_t below) {
  for (Int_t k = 0; k < n; ++k) {
    Int_t index = base + k - below;
    if (TColor::GetColor(index)) continue;
    char label[64];
    if (k > below)
      std::snprintf(label, sizeof label, "%s+%d", name, k - below);
    else if (k < below)
      std::snprintf(label, sizeof label, "%s-%d", name, below - k);
    else
      std::snprintf(label, sizeof label, "%s", name);
    TColor c(index, rgb[3 * k] / 255.f, rgb[3 * k + 1] / 255.f, rgb[3 * k + 2] / 255.f, label);
    TColor::GetColor(index)->SetTitle(c.AsHexString());
  }
}

void CreateColorWheel() {
  static const unsigned char magenta[] = {
      255, 204, 255, 255, 153, 255, 204, 153, 204, 255, 102, 255, 204, 102, 204,
      153, 102, 153, 255, 51,  255, 204, 51,  204, 153, 51,  153, 102, 51,  102,
      255, 0,   255, 204, 0,   204, 153, 0,   153, 102, 0,   102, 51,  0,   51};
  static const unsigned char red[] = {
      255, 204, 204, 255, 153, 153, 204, 153, 153, 255, 102, 102, 204, 102, 102,
      153, 102, 102, 255, 51,  51,  204, 51,  51,  153, 51,  51,  102, 51,  51,
      255, 0,   0,   204, 0,   0,   153, 0,   0,   102, 0,   0,   51,  0,   0};
  static const unsigned char yellow[] = {
      255, 255, 204, 255, 255, 153, 204, 204, 153, 255, 255, 102, 204, 204, 102,
      153, 153, 102, 255, 255, 51,  204, 204, 51,  153, 153, 51,  102, 102, 51,
      255, 255, 0,   204, 204, 0,   153, 153, 0,   102, 102, 0,   51,  51,  0};
  static const unsigned char green[] = {
      204, 255, 204, 153, 255, 153, 153, 204, 153, 102, 255, 102, 102, 204, 102,
      102, 153, 102, 51,  255, 51,  51,  204, 51,  51,  153, 51,  51,  102, 51,
      0,   255, 0,   0,   204, 0,   0,   153, 0,   0,   102, 0,   0,   51,  0};
  static const unsigned char cyan[] = {
      204, 255, 255, 153, 255, 255, 153, 204, 204, 102, 255, 255, 102, 204, 204,
      102, 153, 153, 51,  255, 255, 51,  204, 204, 51,  153, 153, 51,  102, 102,
      0,   255, 255, 0,   204, 204, 0,   153, 153, 0,   102, 102, 0,   51,  51};
  static const unsigned char blue[] = {
      204, 204, 255, 153, 153, 255, 153, 153, 204, 102, 102, 255, 102, 102, 204,
      102, 102, 153, 51,  51,  255, 51,  51,  204, 51,  51,  153, 51,  51,  102,
      0,   0,   255, 0,   0,   204, 0,   0,   153, 0,   0,   102, 0,   0,   51};
  static const unsigned char orange[] = {
      255, 204, 153, 204, 153, 102, 153, 102, 51,  153, 102, 0,   204, 153, 51,
      255, 204, 102, 255, 153, 0,   255, 204, 51,  204, 153, 0,   255, 204, 0,
      255, 153, 51,  204, 102, 0,   102, 51,  0,   153, 51,  0,   204, 102, 51,
      255, 153, 102, 255, 102, 0,   255, 102, 51,  204, 51,  0,   255, 51,  0};
  static const unsigned char spring[] = {
      153, 255, 51,  102, 204, 0,   51,  102, 0,   51,  153, 0,   102, 204, 51,
      153, 255, 102, 102, 255, 0,   102, 255, 51,  51,  204, 0,   51,  255, 0,
      204, 255, 153, 153, 204, 102, 102, 153, 51,  102, 153, 0,   153, 204, 51,
      204, 255, 102, 153, 255, 0,   204, 255, 51,  153, 204, 0,   204, 255, 0};
  static const unsigned char teal[] = {
      153, 255, 204, 102, 204, 153, 51,  153, 102, 0,   153, 102, 51,  204, 153,
      102, 255, 204, 0,   255, 102, 51,  255, 204, 0,   204, 153, 0,   255, 204,
      51,  255, 153, 0,   204, 102, 0,   102, 51,  0,   153, 51,  51,  204, 102,
      102, 255, 153, 0,   255, 153, 51,  255, 102, 0,   204, 51,  0,   255, 51};
  static const unsigned char azure[] = {
      153, 204, 255, 102, 153, 204, 51,  102, 153, 0,   51,  153, 51,  102, 204,
      102, 153, 255, 0,   102, 255, 51,  102, 255, 0,   51,  204, 0,   51,  255,
      51,  153, 255, 0,   102, 204, 0,   51,  102, 0,   102, 153, 51,  153, 204,
      102, 204, 255, 0,   153, 255, 51,  204, 255, 0,   153, 204, 0,   204, 255};
  static const unsigned char violet[] = {
      204, 153, 255, 153, 102, 204, 102, 51,  153, 102, 0,   153, 153, 51,  204,
      204, 102, 255, 153, 0,   255, 204, 51,  255, 153, 0,   204, 204, 0,   255,
      153, 51,  255, 102, 0,   204, 51,  0,   102, 51,  0,   153, 102, 51,  204,
      153, 102, 255, 102, 0,   255, 102, 51,  255, 51,  0,   204, 51,  0,   255};
  static const unsigned char pink[] = {
      255, 51,  153, 204, 0,   102, 102, 0,   51,  153, 0,   51,  204, 51,  102,
      255, 102, 153, 255, 0,   102, 255, 51,  102, 204, 0,   51,  255, 0,   51,
      255, 153, 204, 204, 102, 153, 153, 51,  102, 153, 0,   102, 204, 51,  153,
      255, 102, 204, 255, 0,   153, 204, 0,   153, 255, 51,  204, 255, 0,   153};

  // kGray and its three darker shades.
  if (!TColor::GetColor(kGray)) {
    TColor(kGray, 204.f / 255.f, 204.f / 255.f, 204.f / 255.f);
    TColor(kGray + 1, 153.f / 255.f, 153.f / 255.f, 153.f / 255.f);
    TColor(kGray + 2, 102.f / 255.f, 102.f / 255.f, 102.f / 255.f);
    TColor(kGray + 3, 51.f / 255.f, 51.f / 255.f, 51.f / 255.f);
  }
  CreateWheelColors(kMagenta, "kMagenta", magenta, 15, 10);
  CreateWheelColors(kRed, "kRed", red, 15, 10);
  CreateWheelColors(kYellow, "kYellow", yellow, 15, 10);
  CreateWheelColors(kGreen, "kGreen", green, 15, 10);
  CreateWheelColors(kCyan, "kCyan", cyan, 15, 10);
  CreateWheelColors(kBlue, "kBlue", blue, 15, 10);
  CreateWheelColors(kOrange, "kOrange", orange, 20, 9);
  CreateWheelColors(kSpring, "kSpring", spring, 20, 9);
  CreateWheelColors(kTeal, "kTeal", teal, 20, 9);
  CreateWheelColors(kAzure, "kAzure", azure, 20, 9);
  CreateWheelColors(kViolet, "kViolet", violet, 20, 9);
  CreateWheelColors(kPink, "kPink", pink, 20, 9);
}

void InitializeColors() {
  TColor(kWhite, 1., 1., 1., "background");
  TColor(kBlack, 0., 0., 0., "black");
  TColor(2, 1., 0., 0., "red");
  TColor(3, 0., 1., 0., "green");
  TColor(4, 0., 0., 1., "blue");
  TColor(5, 1., 1., 0., "yellow");
  TColor(6, 1., 0., 1., "magenta");
  TColor(7, 0., 1., 1., "cyan");
  TColor(10, 0.999, 0.999, 0.999, "white");
  TColor(11, 0.754, 0.715, 0.676, "editcol");
  // Colour 10 is "nearly white"; its dark companion is made white too.
  TColor::GetColorDark(10);
  TColor::GetColor(110)->SetRGB(0.999, 0.999, 0.999);

  struct Custom { Int_t n; Float_t r, g, b; };
  static const Custom custom[] = {
      {20, 0.8, 0.78, 0.67},   {31, 0.54, 0.66, 0.63}, {41, 0.83, 0.81, 0.53},
      {30, 0.52, 0.76, 0.64},  {32, 0.51, 0.62, 0.55}, {24, 0.70, 0.65, 0.59},
      {21, 0.8, 0.78, 0.67},   {47, 0.67, 0.56, 0.58}, {35, 0.46, 0.54, 0.57},
      {33, 0.68, 0.74, 0.78},  {39, 0.5, 0.5, 0.61},   {37, 0.43, 0.48, 0.52},
      {38, 0.49, 0.6, 0.82},   {36, 0.41, 0.51, 0.59}, {49, 0.58, 0.41, 0.44},
      {43, 0.74, 0.62, 0.51},  {22, 0.76, 0.75, 0.66}, {45, 0.75, 0.51, 0.47},
      {44, 0.78, 0.6, 0.49},   {26, 0.68, 0.6, 0.55},  {28, 0.53, 0.4, 0.34},
      {25, 0.72, 0.64, 0.61},  {27, 0.61, 0.56, 0.51}, {23, 0.73, 0.71, 0.64},
      {42, 0.87, 0.73, 0.53},  {46, 0.81, 0.37, 0.38}, {48, 0.65, 0.47, 0.48},
      {34, 0.48, 0.56, 0.6},   {40, 0.67, 0.65, 0.75}, {29, 0.69, 0.81, 0.78},
      {8, 0.35, 0.83, 0.33},   {9, 0.35, 0.33, 0.85},  {50, 0.83, 0.35, 0.33}};
  for (const Custom& c : custom) TColor(c.n, c.r, c.g, c.b);
  for (Int_t i = 12; i <= 19; ++i) {
    static const Float_t grey[] = {.3f, .4f, .5f, .6f, .7f, .8f, .9f, .95f};
    char name[16];
    std::snprintf(name, sizeof name, "grey%d", i);
    TColor(i, grey[i - 12], grey[i - 12], grey[i - 12], name);
  }

  // The "pretty" palette: hues from violet down to red at full saturation, half light.
  const Float_t maxHue = 280, minHue = 0;
  const Int_t maxPretty = 50;
  for (Int_t i = 0; i < maxPretty - 1; ++i) {
    Float_t hue = maxHue - (i + 1) * ((maxHue - minHue) / maxPretty);
    Float_t r, g, b;
    TColor::HLS2RGB(hue, 0.5f, 1.f, r, g, b);
    TColor(i + 51, r, g, b);
  }

  // Shades of colours 1-7 for 3-D views: four lightness steps each at 201-228.
  for (Int_t i = 1; i < 8; ++i) {
    Float_t r, g, b, h, l, s;
    TColor::GetRGB(i, r, g, b);
    if (i == 1) r = g = b = 0.6f;
    auto soften = [](Float_t& x) {
      if (x == 1) x = 0.9f;
      else if (x == 0) x = 0.1f;
    };
    soften(r);
    soften(g);
    soften(b);
    TColor::RGB2HLS(r, g, b, h, l, s);
    static const Float_t scale[] = {0.6f, 0.8f, 1.2f, 1.4f};
    for (Int_t k = 0; k < 4; ++k) {
      TColor::HLS2RGB(h, scale[k] * l, s, r, g, b);
      TColor(200 + 4 * i - 3 + k, r, g, b);
    }
  }
  CreateColorWheel();
}

Float_t HLStoRGB1(Float_t rn1, Float_t rn2, Float_t huei) {
  Float_t hue = huei;
  if (hue > 360) hue -= 360;
  if (hue < 0) hue += 360;
  if (hue < 60) return rn1 + (rn2 - rn1) * hue / 60;
  if (hue < 180) return rn2;
  if (hue < 240) return rn1 + (rn2 - rn1) * (240 - hue) / 60;
  return rn1;
}

Float_t Clamp01(Float_t x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }

}  // namespace

TColor::TColor(Int_t color, Float_t r, Float_t g, Float_t b, const char* name, Float_t a)
    : TNamed(name ? name : "", "") {
  fNumber = color;
  SetComponents(r, g, b, a);
  if (fName.Length() == 0) {
    char def[32];
    std::snprintf(def, sizeof def, "Color%d", color);
    fName = def;
  }
  if (color >= 0) Table().colors[color] = *this;
}

void TColor::SetComponents(Float_t r, Float_t g, Float_t b, Float_t a) {
  fRed = r;
  fGreen = g;
  fBlue = b;
  fAlpha = a;
  RGB2HLS(r, g, b, fHue, fLight, fSaturation);
}

void TColor::SetRGB(Float_t r, Float_t g, Float_t b) {
  SetComponents(r, g, b, fAlpha);
  TColor* entry = fNumber >= 0 ? GetColor(fNumber) : nullptr;
  if (entry && entry != this) entry->SetComponents(r, g, b, fAlpha);
}

void TColor::SetAlpha(Float_t a) {
  fAlpha = a;
  TColor* entry = fNumber >= 0 ? GetColor(fNumber) : nullptr;
  if (entry && entry != this) entry->fAlpha = a;
}

const char* TColor::AsHexString() const {
  static thread_local char text[16];
  auto byte = [](Float_t x) { return static_cast<int>(Clamp01(x) * 255 + 0.5f); };
  if (fAlpha < 1)
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(fRed), byte(fGreen), byte(fBlue),
                  byte(fAlpha));
  else
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(fRed), byte(fGreen), byte(fBlue));
  return text;
}

TColor* TColor::GetColor(Int_t color) {
  auto& colors = Table().colors;
  auto it = colors.find(color);
  return it == colors.end() ? nullptr : &it->second;
}

Bool_t TColor::GetRGB(Int_t color, Float_t& r, Float_t& g, Float_t& b) {
  const TColor* c = GetColor(color);
  if (!c) {
    r = g = b = 0;
    return kFALSE;
  }
  c->GetRGB(r, g, b);
  return kTRUE;
}

Int_t TColor::GetHighestIndex() {
  auto& colors = Table().colors;
  return colors.empty() ? -1 : colors.rbegin()->first;
}

Int_t TColor::GetColor(Int_t r, Int_t g, Int_t b) {
  auto clamp = [](Int_t x) { return x < 0 ? 0 : (x > 255 ? 255 : x); };
  r = clamp(r);
  g = clamp(g);
  b = clamp(b);
  // An existing opaque colour that rounds to the same bytes.
  for (const auto& [index, c] : Table().colors) {
    if (c.fAlpha != 1) continue;
    auto byte = [](Float_t x) { return static_cast<Int_t>(x * 255 + 0.5f); };
    if (byte(c.fRed) == r && byte(c.fGreen) == g && byte(c.fBlue) == b) return index;
  }
  char name[16];
  std::snprintf(name, sizeof name, "#%02x%02x%02x", r, g, b);
  Int_t index = GetHighestIndex() + 1;
  TColor(index, r / 255.f, g / 255.f, b / 255.f, name);
  return index;
}

Int_t TColor::GetColor(Float_t r, Float_t g, Float_t b) {
  return GetColor(Int_t(r * 255 + 0.5), Int_t(g * 255 + 0.5), Int_t(b * 255 + 0.5));
}

namespace {
Int_t Companion(Int_t n, Int_t offset, Float_t lightScale, const char* suffix) {
  const TColor* c = n >= 0 ? TColor::GetColor(n) : nullptr;
  if (!c) return -1;
  Int_t index = n + offset;
  if (TColor::GetColor(index)) return index;
  Float_t r, g, b;
  TColor::HLS2RGB(c->GetHue(), lightScale * c->GetLight(), c->GetSaturation(), r, g, b);
  std::string name = std::string(c->GetName()) + suffix;
  TColor(index, r, g, b, name.c_str());
  return index;
}
}  // namespace

Int_t TColor::GetColorDark(Int_t n) { return Companion(n, 100, 0.7f, "_dark"); }
Int_t TColor::GetColorBright(Int_t n) { return Companion(n, 150, 1.2f, "_bright"); }

Int_t TColor::GetColorTransparent(Int_t n, Float_t alpha) {
  const TColor* c = n >= 0 ? GetColor(n) : nullptr;
  if (!c) return -1;
  if (alpha >= 1) return n;
  Int_t index = GetHighestIndex() + 1;
  std::string name = std::string(c->GetName()) + "_transparent";
  TColor(index, c->fRed, c->fGreen, c->fBlue, name.c_str(), alpha);
  return index;
}

void TColor::HLS2RGB(Float_t hue, Float_t light, Float_t satur, Float_t& r, Float_t& g,
                     Float_t& b) {
  Float_t rh = 0, rl = 0, rs = 0;
  if (hue > 0) rh = hue > 360 ? 360 : hue;
  if (light > 0) rl = light > 1 ? 1 : light;
  if (satur > 0) rs = satur > 1 ? 1 : satur;
  Float_t rm2 = rl <= 0.5f ? rl * (1.0f + rs) : rl + rs - rl * rs;
  Float_t rm1 = 2.0f * rl - rm2;
  if (rs == 0) {
    r = g = b = rl;
    return;
  }
  r = HLStoRGB1(rm1, rm2, rh + 120.0f);
  g = HLStoRGB1(rm1, rm2, rh);
  b = HLStoRGB1(rm1, rm2, rh - 120.0f);
}

void TColor::RGB2HLS(Float_t rr, Float_t gg, Float_t bb, Float_t& hue, Float_t& light,
                     Float_t& satur) {
  Float_t r = Clamp01(rr), g = Clamp01(gg), b = Clamp01(bb);
  Float_t minval = std::fmin(r, std::fmin(g, b));
  Float_t maxval = std::fmax(r, std::fmax(g, b));
  Float_t mdiff = maxval - minval, msum = maxval + minval;
  light = 0.5f * msum;
  if (maxval == minval) {
    satur = hue = 0;
    return;
  }
  Float_t rnorm = (maxval - r) / mdiff, gnorm = (maxval - g) / mdiff, bnorm = (maxval - b) / mdiff;
  satur = light < 0.5f ? mdiff / msum : mdiff / (2.0f - msum);
  if (r == maxval)
    hue = 60.0f * (6.0f + bnorm - gnorm);
  else if (g == maxval)
    hue = 60.0f * (2.0f + rnorm - bnorm);
  else
    hue = 60.0f * (4.0f + gnorm - rnorm);
  if (hue > 360) hue -= 360;
}

Int_t TColor::CreateGradientColorTable(UInt_t n, const Double_t* stops, const Double_t* r,
                                       const Double_t* g, const Double_t* b, UInt_t ncolors,
                                       Float_t alpha, Bool_t setPalette) {
  if (n < 2 || ncolors < 1 || !stops || !r || !g || !b) return -1;
  for (UInt_t k = 0; k < n; ++k) {
    bool bad = r[k] < 0 || r[k] > 1 || g[k] < 0 || g[k] > 1 || b[k] < 0 || b[k] > 1 ||
               stops[k] < 0 || stops[k] > 1 || (k > 0 && stops[k] < stops[k - 1]);
    if (bad) {
      ::Error("TColor::CreateGradientColorTable",
              "All RGB intensities and stops have to be between 0.0 and 1.0, in increasing order");
      return -1;
    }
  }
  Int_t first = GetHighestIndex() + 1;
  Int_t index = first;
  std::vector<Int_t> made;
  for (UInt_t k = 1; k < n; ++k) {
    Int_t steps = static_cast<Int_t>(std::floor(ncolors * stops[k]) -
                                     std::floor(ncolors * stops[k - 1]));
    for (Int_t c = 0; c < steps; ++c) {
      TColor(index, r[k - 1] + c * (r[k] - r[k - 1]) / steps,
             g[k - 1] + c * (g[k] - g[k - 1]) / steps, b[k - 1] + c * (b[k] - b[k - 1]) / steps,
             "  ", alpha);
      made.push_back(index++);
    }
  }
  if (setPalette) SetPalette(static_cast<Int_t>(made.size()), made.data());
  return first;
}

void TColor::SetPalette(Int_t ncolors, Int_t* colors, Float_t alpha) {
  ColorTable& t = Table();
  static const Int_t defaultPalette[50] = {
      19, 18, 17, 16, 15, 14, 13, 12, 11, 20, 21, 22, 23, 24, 25, 26, 27,
      28, 29, 30, 8,  31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 9,  41, 42,
      43, 44, 45, 47, 48, 49, 46, 50, 2,  7,  6,  5,  4,  3,  2,  1};
  t.paletteSet = true;
  if (ncolors <= 0) {
    t.palette.assign(defaultPalette, defaultPalette + 50);
    return;
  }
  if (ncolors == 1 && !colors) {
    t.palette.clear();
    for (Int_t i = 0; i < 49; ++i) t.palette.push_back(GetColorTransparent(51 + i, alpha));
    t.palette.push_back(GetColorTransparent(kRed, alpha));  // the last colour is pure red
    return;
  }
  if (!colors && ncolors > 50) {
    if (ncolors > rootlite::kLastPredefinedPalette) {
      ::Warning("TColor::SetPalette", "palette %d is not available; palette unchanged", ncolors);
      return;
    }
    auto cached = t.gradients.find(ncolors);
    if (cached != t.gradients.end() && alpha == 1) {
      t.palette = cached->second;
      return;
    }
    // A 255-colour gradient through the palette's nine stops.
    static const Double_t stops[9] = {0.0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1.0};
    const rootlite::PaletteStops& p = rootlite::PredefinedPalettes()[ncolors - rootlite::kFirstPredefinedPalette];
    Double_t red[9], green[9], blue[9];
    for (int k = 0; k < 9; ++k) {
      red[k] = p.red[k] / 255;
      green[k] = p.green[k] / 255;
      blue[k] = p.blue[k] / 255;
    }
    CreateGradientColorTable(9, stops, red, green, blue, 255, alpha, kTRUE);
    if (alpha == 1) t.gradients[ncolors] = t.palette;
    return;
  }
  t.palette.clear();
  if (colors) {
    for (Int_t i = 0; i < ncolors; ++i) t.palette.push_back(GetColorTransparent(colors[i], alpha));
  } else {
    for (Int_t i = 0; i < ncolors && i < 50; ++i) t.palette.push_back(defaultPalette[i]);
  }
}

Int_t TColor::GetNumberOfColors() {
  SetDefaultPaletteIfNone();
  return static_cast<Int_t>(Table().palette.size());
}

Int_t TColor::GetColorPalette(Int_t i) {
  SetDefaultPaletteIfNone();
  const auto& p = Table().palette;
  if (p.empty()) return 0;
  Int_t n = static_cast<Int_t>(p.size());
  Int_t k = i % n;
  if (k < 0) k = 0;
  return p[k];
}

void TColor::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    Version_t v = b.ReadVersion(&s, &c);
    TNamed::Streamer(b);
    b >> fNumber >> fRed >> fGreen >> fBlue >> fHue >> fLight >> fSaturation;
    if (v > 1) b >> fAlpha;
    b.CheckByteCount(s, c, "TColor");
  } else {
    UInt_t c = b.WriteVersion(TColor::Class_Version(), kTRUE);
    TNamed::Streamer(b);
    b << fNumber << fRed << fGreen << fBlue << fHue << fLight << fSaturation << fAlpha;
    b.SetByteCount(c, kTRUE);
    b.NoteClassWritten("TColor");
  }
}
