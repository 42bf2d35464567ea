// Fill-area attributes: colour and style, as ROOT's TAttFill.
#ifndef ROOTLITE_TATTFILL_H
#define ROOTLITE_TATTFILL_H

#include "Rtypes.h"

class TAttFill {
 public:
  // Takes the current style's fill attributes.
  TAttFill();
  TAttFill(Color_t fcolor, Style_t fstyle) : fFillColor(fcolor), fFillStyle(fstyle) {}
  virtual ~TAttFill() = default;

  void Copy(TAttFill& attfill) const;
  virtual Color_t GetFillColor() const { return fFillColor; }
  virtual Style_t GetFillStyle() const { return fFillStyle; }
  // Styles 4000-4100 are ROOT's transparency levels (4000 fully transparent).
  virtual Bool_t IsTransparent() const { return fFillStyle >= 4000 && fFillStyle <= 4100; }
  virtual void ResetAttFill(Option_t* option = "");
  virtual void SetFillAttributes() {}
  virtual void SetFillColor(Color_t fcolor) { fFillColor = fcolor; }
  virtual void SetFillStyle(Style_t fstyle) { fFillStyle = fstyle; }

  static const char* Class_Name() { return "TAttFill"; }
  static Version_t Class_Version() { return 2; }
  void Streamer(TBuffer& b);

 protected:
  Color_t fFillColor = 1;
  Style_t fFillStyle = 0;
};

#endif
