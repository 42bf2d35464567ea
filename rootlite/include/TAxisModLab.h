// One label of an axis changed by TAxis::ChangeLabel or TGaxis::ChangeLabel, as ROOT's
// TAxisModLab: the label's number (1 the first drawn, -1 the last), and its angle, size,
// alignment, colour and font (-1: unchanged; size 0 hides it) and text ("": unchanged).
#ifndef ROOTLITE_TAXISMODLAB_H
#define ROOTLITE_TAXISMODLAB_H

#include "TAttText.h"
#include "TObject.h"
#include "TString.h"

class TAxisModLab : public TObject, public TAttText {
 public:
  TAxisModLab();

  void SetLabNum(Int_t n = 0) { fLabNum = n; }
  void SetAngle(Double_t a = -1.) { fTextAngle = Float_t(a); }
  void SetSize(Double_t s = -1.) { fTextSize = Float_t(s); }
  void SetAlign(Int_t a = -1) { fTextAlign = Short_t(a); }
  void SetColor(Int_t c = -1) { fTextColor = Color_t(c); }
  void SetFont(Int_t f = -1) { fTextFont = Font_t(f); }
  void SetText(TString t = "") { fLabText = t; }

  Int_t GetLabNum() const { return fLabNum; }
  Double_t GetAngle() const { return fTextAngle; }
  Double_t GetSize() const { return fTextSize; }
  Int_t GetAlign() const { return fTextAlign; }
  Int_t GetColor() const { return fTextColor; }
  Int_t GetFont() const { return fTextFont; }
  const TString& GetText() const { return fLabText; }

 private:
  Int_t fLabNum = 0;
  TString fLabText;

  ROOTLITE_CLASSDEF(TAxisModLab, 3)
};

class TList;
namespace rootlite {
// Adds or updates the change of label `labNum` in `list` (made when null) as ChangeLabel
// does; labNum 0 clears the list.
void ChangeAxisLabel(TList*& list, Int_t labNum, Double_t labAngle, Double_t labSize, Int_t labAlign,
                     Int_t labColor, Int_t labFont, const TString& labText);
}  // namespace rootlite

#endif
