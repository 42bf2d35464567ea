// Line attributes: colour, style and width, as ROOT's TAttLine.
#ifndef ROOTLITE_TATTLINE_H
#define ROOTLITE_TATTLINE_H

#include "Rtypes.h"

class TAttLine {
 public:
  // Takes the current style's line attributes (ROOT's default constructor does the same).
  TAttLine();
  TAttLine(Color_t lcolor, Style_t lstyle, Width_t lwidth)
      : fLineColor(lcolor), fLineStyle(lstyle), fLineWidth(lwidth) {}
  virtual ~TAttLine() = default;

  void Copy(TAttLine& attline) const;
  virtual Color_t GetLineColor() const { return fLineColor; }
  virtual Style_t GetLineStyle() const { return fLineStyle; }
  virtual Width_t GetLineWidth() const { return fLineWidth; }
  virtual void ResetAttLine(Option_t* option = "");
  virtual void SetLineAttributes() {}
  virtual void SetLineColor(Color_t lcolor) { fLineColor = lcolor; }
  virtual void SetLineStyle(Style_t lstyle) { fLineStyle = lstyle; }
  virtual void SetLineWidth(Width_t lwidth) { fLineWidth = lwidth; }

  static const char* Class_Name() { return "TAttLine"; }
  static Version_t Class_Version() { return 2; }
  void Streamer(TBuffer& b);

 protected:
  Color_t fLineColor = 1;
  Style_t fLineStyle = 1;
  Width_t fLineWidth = 1;
};

#endif
