// Canvas attributes: spacing between pads and the position of the date, as ROOT's TAttCanvas.
#ifndef ROOTLITE_TATTCANVAS_H
#define ROOTLITE_TATTCANVAS_H

#include "Rtypes.h"

class TAttCanvas {
 public:
  TAttCanvas() = default;
  virtual ~TAttCanvas() = default;

  Float_t GetAdate() const { return fAdate; }
  Float_t GetTitleFromTop() const { return fTitleFromTop; }
  Float_t GetXBetween() const { return fXBetween; }
  Float_t GetXdate() const { return fXdate; }
  Float_t GetYBetween() const { return fYBetween; }
  Float_t GetYdate() const { return fYdate; }
  virtual void SetAdate(Float_t adate) { fAdate = adate; }
  virtual void SetTitleFromTop(Float_t titlefromtop) { fTitleFromTop = titlefromtop; }
  virtual void SetXBetween(Float_t xbetween) { fXBetween = xbetween; }
  virtual void SetXdate(Float_t xdate) { fXdate = xdate; }
  virtual void SetYBetween(Float_t ybetween) { fYBetween = ybetween; }
  virtual void SetYdate(Float_t ydate) { fYdate = ydate; }

  static const char* Class_Name() { return "TAttCanvas"; }
  static Version_t Class_Version() { return 1; }
  void Streamer(TBuffer& b);

 protected:
  Float_t fXBetween = 2;
  Float_t fYBetween = 2;
  Float_t fTitleFromTop = 1.2f;
  Float_t fXdate = 0.2f;
  Float_t fYdate = 0.3f;
  Float_t fAdate = 1;
};

#endif
