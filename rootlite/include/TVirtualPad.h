// The interface of a pad as the rest of rootlite sees it; TPad (graphics layer) implements it.
// gPad is the current pad: TObject::Draw appends the object to its list of primitives.
#ifndef ROOTLITE_TVIRTUALPAD_H
#define ROOTLITE_TVIRTUALPAD_H

#include "TAttFill.h"
#include "TAttLine.h"
#include "TAttPad.h"
#include "TObject.h"
#include "TString.h"

class TList;
class TCanvas;
class TFrame;
class TH1F;
class TLegend;

// As in ROOT, a pad's line, fill and pad attributes (margins, frame attributes) are reached
// through gPad.
class TVirtualPad : public TObject, public TAttLine, public TAttFill, public TAttPad {
 public:
  TVirtualPad() = default;
  ~TVirtualPad() override = default;

  virtual TVirtualPad* cd(Int_t subpadnumber = 0) = 0;
  virtual TList* GetListOfPrimitives() const = 0;
  virtual void Modified(Bool_t flag = kTRUE) = 0;
  virtual Bool_t IsModified() const = 0;
  virtual void Update() = 0;
  virtual void Close(Option_t* option = "") = 0;
  virtual TCanvas* GetCanvas() const = 0;
  virtual TVirtualPad* GetMother() const = 0;
  virtual void SetTickx(Int_t value = 1) = 0;
  virtual void SetTicky(Int_t value = 1) = 0;
  virtual Int_t GetTickx() const = 0;
  virtual Int_t GetTicky() const = 0;
  virtual void SetLogx(Int_t value = 1) = 0;
  virtual void SetLogy(Int_t value = 1) = 0;
  virtual void SetLogz(Int_t value = 1) = 0;
  virtual Int_t GetLogx() const = 0;
  virtual Int_t GetLogy() const = 0;
  virtual Int_t GetLogz() const = 0;
  virtual void SetGridx(Int_t value = 1) = 0;
  virtual void SetGridy(Int_t value = 1) = 0;
  virtual TFrame* GetFrame() = 0;
  // What a pad class (TPad) does; a minimal pad (one that only keeps primitives) inherits
  // these plain forms.
  virtual void SetGrid(Int_t valuex = 1, Int_t valuey = 1) { SetGridx(valuex); SetGridy(valuey); }
  virtual void SetTicks(Int_t valuex = 1, Int_t valuey = 1) { SetTickx(valuex); SetTicky(valuey); }
  virtual void SetBorderMode(Short_t /*bordermode*/) {}
  virtual void SetBorderSize(Short_t /*bordersize*/) {}
  virtual Short_t GetBorderMode() const { return 0; }
  virtual Short_t GetBorderSize() const { return 0; }
  virtual Bool_t IsEditable() const { return kTRUE; }
  virtual void SetEditable(Bool_t /*mode*/ = kTRUE) {}
  virtual void SetTheta(Double_t /*theta*/ = 30) {}
  virtual void SetPhi(Double_t /*phi*/ = 30) {}
  virtual Double_t GetTheta() const { return 30; }
  virtual Double_t GetPhi() const { return 30; }

  // Sub-pads nx x ny, named <pad>_1, <pad>_2 ... from the top left, numbered as named.
  virtual void Divide(Int_t /*nx*/ = 1, Int_t /*ny*/ = 1, Float_t /*xmargin*/ = 0.01,
                      Float_t /*ymargin*/ = 0.01, Int_t /*color*/ = 0) {}
  // Sub-pad number n (n = 0: this pad), or null.
  virtual TVirtualPad* GetPad(Int_t subpadnumber) const {
    return subpadnumber == 0 ? const_cast<TVirtualPad*>(this) : nullptr;
  }
  // An empty frame with axes: the histogram "hframe" drawn without statistics.
  virtual TH1F* DrawFrame(Double_t /*xmin*/, Double_t /*ymin*/, Double_t /*xmax*/,
                          Double_t /*ymax*/, const char* /*title*/ = "") { return nullptr; }
  // Draws the axes of the first histogram again, over what was drawn after it.
  virtual void RedrawAxis(Option_t* /*option*/ = "") {}
  // A legend of the pad's lines, markers and fills (see TPad::BuildLegend).
  virtual TLegend* BuildLegend(Double_t /*x1*/ = 0.3, Double_t /*y1*/ = 0.21, Double_t /*x2*/ = 0.3,
                               Double_t /*y2*/ = 0.21, const char* /*title*/ = "",
                               Option_t* /*option*/ = "") { return nullptr; }
  // Automatic colours from the palette ("PFC", "PLC", "PMC"): drawing an object so marked
  // counts it (i == 1) or sets the count (i > 1); painting takes the next colour in turn.
  // A pad that keeps no count gives none.
  virtual Int_t IncrementPaletteColor(Int_t /*i*/, TString /*opt*/) { return 0; }
  virtual Int_t NextPaletteColor() { return 0; }
  virtual Double_t GetAbsXlowNDC() const { return 0; }
  virtual Double_t GetAbsYlowNDC() const { return 0; }
  virtual Double_t GetAbsWNDC() const { return 1; }
  virtual Double_t GetAbsHNDC() const { return 1; }

  // Removes the primitives (deleting those the pad owns: its frame, objects marked
  // kCanDelete) and makes the pad current.
  virtual void Clear(Option_t* option = "") = 0;
  virtual TObject* GetPrimitive(const char* name) const = 0;
  virtual Int_t GetNumber() const = 0;
  virtual Bool_t GetGridx() const = 0;
  virtual Bool_t GetGridy() const = 0;
  // World coordinates of the pad's corners and the range of its axes.
  virtual Double_t GetX1() const = 0;
  virtual Double_t GetX2() const = 0;
  virtual Double_t GetY1() const = 0;
  virtual Double_t GetY2() const = 0;
  virtual Double_t GetUxmin() const = 0;
  virtual Double_t GetUxmax() const = 0;
  virtual Double_t GetUymin() const = 0;
  virtual Double_t GetUymax() const = 0;
  virtual void Range(Double_t x1, Double_t y1, Double_t x2, Double_t y2) = 0;
  virtual void RangeAxis(Double_t xmin, Double_t ymin, Double_t xmax, Double_t ymax) = 0;
  // Size of the canvas drawing area in pixels.
  virtual UInt_t GetWw() const = 0;
  virtual UInt_t GetWh() const = 0;

  // The current pad (null when no canvas exists).
  static TVirtualPad*& Pad();
  // Called by TObject::Draw when no pad exists, to make ROOT's default canvas "c1".
  static TVirtualPad* (*fgMakeDefCanvas)();
};

#define gPad (TVirtualPad::Pad())

#endif
