// The interface of a pad as the rest of rootlite sees it; TPad (graphics layer) implements it.
// gPad is the current pad: TObject::Draw appends the object to its list of primitives.
#ifndef ROOTLITE_TVIRTUALPAD_H
#define ROOTLITE_TVIRTUALPAD_H

#include "TObject.h"

class TList;
class TCanvas;
class TFrame;

class TVirtualPad : public TObject {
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
