// Text attributes: alignment, angle, colour, font and size, as ROOT's TAttText.
#ifndef ROOTLITE_TATTTEXT_H
#define ROOTLITE_TATTTEXT_H

#include "Rtypes.h"

class TAttText {
 public:
  // Takes the current style's text attributes.
  TAttText();
  TAttText(Int_t align, Float_t angle, Color_t color, Style_t font, Float_t tsize)
      : fTextAngle(angle), fTextSize(tsize), fTextAlign(static_cast<Short_t>(align)),
        fTextColor(color), fTextFont(font) {}
  virtual ~TAttText() = default;

  void Copy(TAttText& atttext) const;
  virtual Short_t GetTextAlign() const { return fTextAlign; }
  virtual Float_t GetTextAngle() const { return fTextAngle; }
  virtual Color_t GetTextColor() const { return fTextColor; }
  virtual Font_t GetTextFont() const { return fTextFont; }
  virtual Float_t GetTextSize() const { return fTextSize; }
  virtual void ResetAttText(Option_t* toption = "");
  virtual void SetTextAttributes() {}
  virtual void SetTextAlign(Short_t align = 11) { fTextAlign = align; }
  virtual void SetTextAngle(Float_t tangle = 0) { fTextAngle = tangle; }
  virtual void SetTextColor(Color_t tcolor = 1) { fTextColor = tcolor; }
  virtual void SetTextFont(Font_t tfont = 62) { fTextFont = tfont; }
  virtual void SetTextSize(Float_t tsize = 1) { fTextSize = tsize; }

  static const char* Class_Name() { return "TAttText"; }
  static Version_t Class_Version() { return 2; }
  void Streamer(TBuffer& b);

 protected:
  Float_t fTextAngle = 0;
  Float_t fTextSize = 0.05f;
  Short_t fTextAlign = 11;
  Color_t fTextColor = 1;
  Font_t fTextFont = 62;
};

#endif
