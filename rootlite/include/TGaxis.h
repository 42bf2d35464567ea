// A free-standing axis drawn in pad coordinates, as ROOT's TGaxis: a line from (x1, y1) to
// (x2, y2) labelled from wmin to wmax, with its divisions, options and text attributes.
// The painter draws it; this class holds and streams it.
#ifndef ROOTLITE_TGAXIS_H
#define ROOTLITE_TGAXIS_H

#include "TAttText.h"
#include "TLine.h"
#include "TString.h"

class TList;

class TGaxis : public TLine, public TAttText {
 public:
  TGaxis();
  TGaxis(Double_t xmin, Double_t ymin, Double_t xmax, Double_t ymax, Double_t wmin, Double_t wmax,
         Int_t ndiv = 510, Option_t* chopt = "", Double_t gridlength = 0);
  ~TGaxis() override;
  TGaxis(const TGaxis&) = delete;
  TGaxis& operator=(const TGaxis&) = delete;

  const char* GetName() const override { return fName.Data(); }
  const char* GetTitle() const override { return fTitle.Data(); }
  Option_t* GetOption() const { return fChopt.Data(); }
  virtual void SetName(const char* name) { fName = name; }
  virtual void SetTitle(const char* title = "") { fTitle = title; }
  void SetOption(Option_t* option = "") { fChopt = option; }

  Double_t GetWmin() const { return fWmin; }
  Double_t GetWmax() const { return fWmax; }
  void SetWmin(Double_t wmin) { fWmin = wmin; }
  void SetWmax(Double_t wmax) { fWmax = wmax; }
  Int_t GetNdiv() const { return fNdiv; }
  virtual void SetNdivisions(Int_t ndiv) { fNdiv = ndiv; }
  Float_t GetGridLength() const { return fGridLength; }
  void SetGridLength(Float_t gridlength) { fGridLength = gridlength; }
  Float_t GetTickSize() const { return fTickSize; }
  void SetTickSize(Float_t ticksize) { fTickSize = ticksize; }
  void SetTickLength(Float_t ticklength) { SetTickSize(ticklength); }
  Int_t GetLabelColor() const { return fLabelColor; }
  void SetLabelColor(Int_t color) { fLabelColor = color; }
  Int_t GetLabelFont() const { return fLabelFont; }
  void SetLabelFont(Int_t font) { fLabelFont = font; }
  Float_t GetLabelOffset() const { return fLabelOffset; }
  void SetLabelOffset(Float_t offset) { fLabelOffset = offset; }
  Float_t GetLabelSize() const { return fLabelSize; }
  void SetLabelSize(Float_t size) { fLabelSize = size; }
  Float_t GetTitleOffset() const { return fTitleOffset; }
  void SetTitleOffset(Float_t offset = 1) { fTitleOffset = offset; }
  Float_t GetTitleSize() const { return fTitleSize; }
  void SetTitleSize(Float_t size) { fTitleSize = size; }
  // The title's font and colour are the text attributes, as in ROOT.
  void SetTitleFont(Int_t font) { SetTextFont(Font_t(font)); }
  void SetTitleColor(Int_t color) { SetTextColor(Color_t(color)); }
  const char* GetTimeFormat() const { return fTimeFormat.Data(); }
  void SetTimeFormat(const char* format) { fTimeFormat = format; }
  // The name of the function mapping axis values; rootlite keeps it, it does not evaluate it.
  const char* GetFunctionName() const { return fFunctionName.Data(); }
  // Labels changed one by one (TAxisModLab objects); may be null.
  TList* GetListOfModifiedLabels() const { return fModLabs; }
  // As TAxis::ChangeLabel: label `labNum` (1 the first, -1 the last, 0 undoes every change).
  void ChangeLabel(Int_t labNum = 0, Double_t labAngle = -1., Double_t labSize = -1., Int_t labAlign = -1,
                   Int_t labColor = -1, Int_t labFont = -1, const TString& labText = "");
  // Labels of more digits than this switch to a common power of ten, on every axis (the
  // style's axis setting, which TStyle::SetAxisMaxDigits also sets).
  static void SetMaxDigits(Int_t maxd = 5);
  static Int_t GetMaxDigits();
  // Puts the axis in the current pad.
  void Draw(Option_t* option = "") override;

 protected:
  Double_t fWmin = 0;
  Double_t fWmax = 0;
  Float_t fGridLength = 0;
  Float_t fTickSize = 0.03f;
  Float_t fLabelOffset = 0.005f;
  Float_t fLabelSize = 0.04f;
  Float_t fTitleOffset = 1;
  Float_t fTitleSize = 0.04f;
  Int_t fNdiv = 0;
  Int_t fLabelColor = 1;
  Int_t fLabelFont = 62;
  Int_t fNModLabs = 0;
  TString fChopt;
  TString fName;
  TString fTitle;
  TString fTimeFormat;
  TString fFunctionName;
  TList* fModLabs = nullptr;

 private:
  void ReadModifiedLabels(TBuffer& b);

  ROOTLITE_CLASSDEF(TGaxis, 6)
};

#endif
