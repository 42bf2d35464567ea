// A box with a border and a shadow. With an option containing "NDC" its corners are given in
// the pad's normalised coordinates (0..1); the pad coordinates are derived from them when the
// pave is painted (ConvertNDCtoPad).
#ifndef ROOTLITE_TPAVE_H
#define ROOTLITE_TPAVE_H

#include "TBox.h"
#include "TString.h"

class TPave : public TBox {
 public:
  enum { kNameIsAction = BIT(11) };

  TPave();
  TPave(Double_t x1, Double_t y1, Double_t x2, Double_t y2, Int_t bordersize = 4,
        Option_t* option = "br");
  ~TPave() override = default;

  // Appends the pave to the current pad with `option`, or with its own option when empty.
  void Draw(Option_t* option = "") override;
  // Sets fX1..fY2 from the NDC corners and the current pad's range (or, the first time for
  // a pave without "NDC", the NDC corners from fX1..fY2), as painting does.
  virtual void ConvertNDCtoPad();
  // A new pave at the given corners with this one's line and fill, drawn in the current pad
  // (which owns it) with `option`.
  virtual TPave* DrawPave(Double_t x1, Double_t y1, Double_t x2, Double_t y2, Int_t bordersize = 4,
                          Option_t* option = "br");

  const char* GetName() const override { return fName.Data(); }
  virtual void SetName(const char* name = "") { fName = name; }
  Option_t* GetOption() const { return fOption.Data(); }
  virtual void SetOption(Option_t* option = "br") { fOption = option; }
  Int_t GetBorderSize() const { return fBorderSize; }
  virtual void SetBorderSize(Int_t bordersize = 4) { fBorderSize = bordersize; }
  Double_t GetCornerRadius() const { return fCornerRadius; }
  virtual void SetCornerRadius(Double_t rad = 0.2) { fCornerRadius = rad; }
  Int_t GetShadowColor() const { return fShadowColor; }
  virtual void SetShadowColor(Int_t color) { fShadowColor = color; }
  Double_t GetX1NDC() const { return fX1NDC; }
  Double_t GetX2NDC() const { return fX2NDC; }
  Double_t GetY1NDC() const { return fY1NDC; }
  Double_t GetY2NDC() const { return fY2NDC; }
  virtual void SetX1NDC(Double_t x1) { fX1NDC = x1; }
  virtual void SetX2NDC(Double_t x2) { fX2NDC = x2; }
  virtual void SetY1NDC(Double_t y1) { fY1NDC = y1; }
  virtual void SetY2NDC(Double_t y2) { fY2NDC = y2; }
  // Whether ConvertNDCtoPad has run (ROOT's fInit).
  Int_t IsInitialised() const { return fInit; }

 protected:
  Double_t fX1NDC = 0;
  Double_t fY1NDC = 0;
  Double_t fX2NDC = 0;
  Double_t fY2NDC = 0;
  Int_t fBorderSize = 4;
  Int_t fInit = 0;
  Int_t fShadowColor = 1;
  Double_t fCornerRadius = 0;
  TString fOption;
  TString fName;

  ROOTLITE_CLASSDEF(TPave, 3)
};

#endif
