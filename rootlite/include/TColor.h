// ROOT's colour table (indices to RGB and alpha) and the current colour palette.
#ifndef ROOTLITE_TCOLOR_H
#define ROOTLITE_TCOLOR_H

#include "TNamed.h"

// ROOT's predefined palettes (TColor::SetPalette, TStyle::SetPalette).
enum EColorPalette {
  kDeepSea = 51, kGreyScale = 52, kDarkBodyRadiator = 53, kBlueYellow = 54, kRainBow = 55,
  kInvertedDarkBodyRadiator = 56, kBird = 57, kCubehelix = 58, kGreenRedViolet = 59,
  kBlueRedYellow = 60, kOcean = 61, kColorPrintableOnGrey = 62, kAlpine = 63, kAquamarine = 64,
  kArmy = 65, kAtlantic = 66, kAurora = 67, kAvocado = 68, kBeach = 69, kBlackBody = 70,
  kBlueGreenYellow = 71, kBrownCyan = 72, kCMYK = 73, kCandy = 74, kCherry = 75, kCoffee = 76,
  kDarkRainBow = 77, kDarkTerrain = 78, kFall = 79, kFruitPunch = 80, kFuchsia = 81,
  kGreyYellow = 82, kGreenBrownTerrain = 83, kGreenPink = 84, kIsland = 85, kLake = 86,
  kLightTemperature = 87, kLightTerrain = 88, kMint = 89, kNeon = 90, kPastel = 91, kPearl = 92,
  kPigeon = 93, kPlum = 94, kRedBlue = 95, kRose = 96, kRust = 97, kSandyTerrain = 98,
  kSienna = 99, kSolar = 100, kSouthWest = 101, kStarryNight = 102, kSunset = 103,
  kTemperatureMap = 104, kThermometer = 105, kValentine = 106, kVisibleSpectrum = 107,
  kWaterMelon = 108, kCool = 109, kCopper = 110, kGistEarth = 111, kViridis = 112, kCividis = 113
};

class TColor : public TNamed {
 public:
  TColor() = default;
  // Defines (or redefines) colour `color` in the table. The table keeps its own copy, so a
  // TColor made on the stack or deleted later leaves the table intact.
  TColor(Int_t color, Float_t r, Float_t g, Float_t b, const char* name = "", Float_t a = 1);
  ~TColor() override = default;

  Int_t GetNumber() const { return fNumber; }
  Float_t GetRed() const { return fRed; }
  Float_t GetGreen() const { return fGreen; }
  Float_t GetBlue() const { return fBlue; }
  Float_t GetHue() const { return fHue; }
  Float_t GetLight() const { return fLight; }
  Float_t GetSaturation() const { return fSaturation; }
  Float_t GetAlpha() const { return fAlpha; }
  void GetRGB(Float_t& r, Float_t& g, Float_t& b) const { r = fRed; g = fGreen; b = fBlue; }
  // Sets the components of this object (and of the table entry it stands for).
  void SetRGB(Float_t r, Float_t g, Float_t b);
  void SetAlpha(Float_t a);
  // "#rrggbb" (with "aa" appended when the colour is transparent).
  const char* AsHexString() const;

  // The colour of table index `color` (null for an undefined index). The table is filled
  // with ROOT's colours on first use: 0-50, the "pretty" palette colours (51-99), the x3d
  // shades (201-228), the colour wheel (kRed+n ... kPink+n, kGray+n).
  static TColor* GetColor(Int_t color);
  // RGB components in 0..1 of a colour index; black with false when undefined.
  static Bool_t GetRGB(Int_t color, Float_t& r, Float_t& g, Float_t& b);
  // The index of the colour with these 0..255 components, defining a new one if needed.
  static Int_t GetColor(Int_t r, Int_t g, Int_t b);
  // The same with 0..1 components (each rounded to the nearest of 0..255, as ROOT does).
  static Int_t GetColor(Float_t r, Float_t g, Float_t b);
  // ROOT's darker (index n+100) and brighter (n+150) companions of colour n, used for
  // bevelled borders; -1 when n is undefined.
  static Int_t GetColorDark(Int_t n);
  static Int_t GetColorBright(Int_t n);
  // A transparent copy of colour n (new index); n itself when alpha is 1.
  static Int_t GetColorTransparent(Int_t n, Float_t alpha);
  // The highest index defined so far.
  static Int_t GetHighestIndex();

  // ROOT's HLS model: hue in degrees 0..360, light and saturation 0..1.
  static void HLS2RGB(Float_t h, Float_t l, Float_t s, Float_t& r, Float_t& g, Float_t& b);
  static void RGB2HLS(Float_t r, Float_t g, Float_t b, Float_t& h, Float_t& l, Float_t& s);

  // ROOT's TColor::SetPalette:
  //  - ncolors <= 0: ROOT's 50-colour default list (greys and pastel shades);
  //  - ncolors == 1 with no list: the "pretty" violet-to-red palette (51-99, then kRed);
  //  - ncolors == 57 (kBird) with no list: ROOT 6's default 255-colour gradient;
  //  - ncolors > 1 with a list: those colours (transparent copies when alpha < 1).
  // The palette is kBird until someone sets another.
  static void SetPalette(Int_t ncolors, Int_t* colors, Float_t alpha = 1.);
  static Int_t GetNumberOfColors();
  // Palette entry i (0 based); the entries repeat past the end.
  static Int_t GetColorPalette(Int_t i);
  // Linear gradients between `n` stops (0..1, increasing) with 0..1 components, making
  // `ncolors` new colours; they become the palette when setPalette. Returns the first new
  // index, or -1 on bad arguments.
  static Int_t CreateGradientColorTable(UInt_t n, const Double_t* stops, const Double_t* r,
                                        const Double_t* g, const Double_t* b, UInt_t ncolors,
                                        Float_t alpha = 1., Bool_t setPalette = kTRUE);

 private:
  void SetComponents(Float_t r, Float_t g, Float_t b, Float_t a);

  Int_t fNumber = -1;
  Float_t fRed = 0, fGreen = 0, fBlue = 0, fHue = 0, fLight = 0, fSaturation = 0, fAlpha = 1;

  ROOTLITE_CLASSDEF(TColor, 2)
};

#endif
