// ROOT's colour table (indices to RGB and alpha) and the current colour palette.
#ifndef ROOTLITE_TCOLOR_H
#define ROOTLITE_TCOLOR_H

#include "TNamed.h"

class TColor : public TNamed {
 public:
  TColor() = default;
  // Defines (or redefines) colour `color` in the table.
  TColor(Int_t color, Float_t r, Float_t g, Float_t b, const char* name = "", Float_t a = 1);
  ~TColor() override = default;

  Int_t GetNumber() const { return fNumber; }
  Float_t GetRed() const { return fRed; }
  Float_t GetGreen() const { return fGreen; }
  Float_t GetBlue() const { return fBlue; }
  Float_t GetAlpha() const { return fAlpha; }

  // The colour of table index `color` (null for an undefined index). The table is filled
  // with ROOT's colours on first use: 0-50, the colour wheel (kRed+n ... kPink+n, kGray),
  // the 50 colours of the "pretty" palette (51-100) and the named palettes' colours.
  static TColor* GetColor(Int_t color);
  // RGB components in 0..1 of a colour index; black with false when undefined.
  static Bool_t GetRGB(Int_t color, Float_t& r, Float_t& g, Float_t& b);
  // The index of the colour with these 0..255 components, defining a new one if needed.
  static Int_t GetColor(Int_t r, Int_t g, Int_t b);

  // ROOT's TColor::SetPalette: ncolors <= 0 selects ROOT's default palette (kBird);
  // ncolors == 1 with no list the old "pretty" violet-to-red palette (colours 51-100);
  // ncolors > 1 with a list, those colours; alpha applies to all.
  static void SetPalette(Int_t ncolors, Int_t* colors, Float_t alpha = 1.);
  static Int_t GetNumberOfColors();
  // Palette entry i (0 based); the entries repeat past the end.
  static Int_t GetColorPalette(Int_t i);

 private:
  Int_t fNumber = -1;
  Float_t fRed = 0, fGreen = 0, fBlue = 0, fHue = 0, fLight = 0, fSaturation = 0, fAlpha = 1;

  ClassDefOverride(TColor, 2)
};

#endif
