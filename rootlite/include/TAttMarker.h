// Marker attributes: colour, style and size, as ROOT's TAttMarker.
#ifndef ROOTLITE_TATTMARKER_H
#define ROOTLITE_TATTMARKER_H

#include "Rtypes.h"

class TAttMarker {
 public:
  // Takes the current style's marker attributes.
  TAttMarker();
  TAttMarker(Color_t color, Style_t style, Size_t msize)
      : fMarkerColor(color), fMarkerStyle(style), fMarkerSize(msize) {}
  virtual ~TAttMarker() = default;

  void Copy(TAttMarker& attmarker) const;
  virtual Color_t GetMarkerColor() const { return fMarkerColor; }
  virtual Style_t GetMarkerStyle() const { return fMarkerStyle; }
  virtual Size_t GetMarkerSize() const { return fMarkerSize; }
  virtual void ResetAttMarker(Option_t* toption = "");
  virtual void SetMarkerAttributes() {}
  virtual void SetMarkerColor(Color_t mcolor = 1) { fMarkerColor = mcolor; }
  virtual void SetMarkerStyle(Style_t mstyle = 1) { fMarkerStyle = mstyle; }
  virtual void SetMarkerSize(Size_t msize = 1) { fMarkerSize = msize; }

  // ROOT 6 encodes a line width in marker styles above 1000: style = base + 1000 * (width - 1)
  // for the open markers; these split such a style.
  static Style_t GetMarkerStyleBase(Style_t style);
  static Width_t GetMarkerLineWidth(Style_t style);

  static const char* Class_Name() { return "TAttMarker"; }
  static Version_t Class_Version() { return 2; }
  void Streamer(TBuffer& b);

 protected:
  Color_t fMarkerColor = 1;
  Style_t fMarkerStyle = 1;
  Size_t fMarkerSize = 1;
};

#endif
