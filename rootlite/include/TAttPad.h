// Pad attributes: margins, positions of the file name and statistics, and the frame's look.
#ifndef ROOTLITE_TATTPAD_H
#define ROOTLITE_TATTPAD_H

#include "Rtypes.h"

class TAttPad {
 public:
  // Takes margins and frame attributes from the current style.
  TAttPad();
  virtual ~TAttPad() = default;

  void Copy(TAttPad& attpad) const;
  Float_t GetBottomMargin() const { return fBottomMargin; }
  Float_t GetLeftMargin() const { return fLeftMargin; }
  Float_t GetRightMargin() const { return fRightMargin; }
  Float_t GetTopMargin() const { return fTopMargin; }
  Float_t GetAfile() const { return fAfile; }
  Float_t GetXfile() const { return fXfile; }
  Float_t GetYfile() const { return fYfile; }
  Float_t GetAstat() const { return fAstat; }
  Float_t GetXstat() const { return fXstat; }
  Float_t GetYstat() const { return fYstat; }
  Color_t GetFrameFillColor() const { return fFrameFillColor; }
  Color_t GetFrameLineColor() const { return fFrameLineColor; }
  Style_t GetFrameFillStyle() const { return fFrameFillStyle; }
  Style_t GetFrameLineStyle() const { return fFrameLineStyle; }
  Width_t GetFrameLineWidth() const { return fFrameLineWidth; }
  Width_t GetFrameBorderSize() const { return fFrameBorderSize; }
  Int_t GetFrameBorderMode() const { return fFrameBorderMode; }
  virtual void ResetAttPad(Option_t* option = "");
  // Margins outside [0, 1) become 0.1; a margin that would leave no room with the opposite
  // one is refused (ROOT's rules).
  virtual void SetBottomMargin(Float_t bottommargin);
  virtual void SetLeftMargin(Float_t leftmargin);
  virtual void SetRightMargin(Float_t rightmargin);
  virtual void SetTopMargin(Float_t topmargin);
  virtual void SetMargin(Float_t left, Float_t right, Float_t bottom, Float_t top);
  virtual void SetAfile(Float_t afile) { fAfile = afile; }
  virtual void SetXfile(Float_t xfile) { fXfile = xfile; }
  virtual void SetYfile(Float_t yfile) { fYfile = yfile; }
  virtual void SetAstat(Float_t astat) { fAstat = astat; }
  virtual void SetXstat(Float_t xstat) { fXstat = xstat; }
  virtual void SetYstat(Float_t ystat) { fYstat = ystat; }
  void SetFrameFillColor(Color_t color = 1) { fFrameFillColor = color; }
  void SetFrameLineColor(Color_t color = 1) { fFrameLineColor = color; }
  void SetFrameFillStyle(Style_t styl = 0) { fFrameFillStyle = styl; }
  void SetFrameLineStyle(Style_t styl = 0) { fFrameLineStyle = styl; }
  void SetFrameLineWidth(Width_t width = 1) { fFrameLineWidth = width; }
  void SetFrameBorderSize(Width_t size = 1) { fFrameBorderSize = size; }
  void SetFrameBorderMode(Int_t mode = 1) { fFrameBorderMode = mode; }

  static const char* Class_Name() { return "TAttPad"; }
  static Version_t Class_Version() { return 4; }
  void Streamer(TBuffer& b);

 protected:
  Float_t fLeftMargin = 0.1f;
  Float_t fRightMargin = 0.1f;
  Float_t fBottomMargin = 0.1f;
  Float_t fTopMargin = 0.1f;
  Float_t fXfile = 2;
  Float_t fYfile = 2;
  Float_t fAfile = 1;
  Float_t fXstat = 0.99f;
  Float_t fYstat = 0.99f;
  Float_t fAstat = 2;
  Color_t fFrameFillColor = 0;
  Color_t fFrameLineColor = 1;
  Style_t fFrameFillStyle = 1001;
  Style_t fFrameLineStyle = 1;
  Width_t fFrameLineWidth = 1;
  Width_t fFrameBorderSize = 1;
  Int_t fFrameBorderMode = 1;
};

#endif
