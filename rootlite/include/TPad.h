// A pad: an area of a canvas holding a list of primitives (objects drawn into it, each with
// its draw option), its world coordinates and the pixel conversions derived from them.
#ifndef ROOTLITE_TPAD_H
#define ROOTLITE_TPAD_H

#include <vector>

#include "TAttBBox2D.h"
#include "TString.h"
#include "TVirtualPad.h"

class TPad : public TVirtualPad, public TAttBBox2D {
 public:
  // Status bits of ROOT's pads.
  enum { kFraming = BIT(6), kHori = BIT(9), kClipFrame = BIT(10), kPrintingPS = BIT(11),
         kCannotMove = BIT(12), kClearAfterCR = BIT(14) };

  TPad();
  // A sub-pad of the current pad, at xlow..xup, ylow..yup in the current pad's NDC. A
  // negative colour, border size below 0 or border mode below -1 takes the style's value.
  TPad(const char* name, const char* title, Double_t xlow, Double_t ylow, Double_t xup,
       Double_t yup, Color_t color = -1, Short_t bordersize = -1, Short_t bordermode = -2);
  TPad(const TPad&) = delete;
  TPad& operator=(const TPad&) = delete;
  ~TPad() override;

  const char* GetName() const override { return fName.Data(); }
  const char* GetTitle() const override { return fTitle.Data(); }
  virtual void SetName(const char* name) { fName = name; }
  virtual void SetTitle(const char* title = "") { fTitle = title; }

  // Makes this pad (0) or its sub-pad number n current; returns the new current pad, or null
  // when there is no such sub-pad.
  TVirtualPad* cd(Int_t subpadnumber = 0) override;
  void Clear(Option_t* option = "") override;
  void Close(Option_t* option = "") override;
  // Draws the pad into the current pad (a sub-pad); a pad drawn elsewhere before moves.
  void Draw(Option_t* option = "") override;
  void Divide(Int_t nx = 1, Int_t ny = 1, Float_t xmargin = 0.01, Float_t ymargin = 0.01,
              Int_t color = 0) override;
  TVirtualPad* GetPad(Int_t subpadnumber) const override;
  // Only for the current pad (else drawn in the current pad, with a warning). A frame drawn
  // before is replaced. On a log x scale the 1000 bins are evenly spaced in log x.
  TH1F* DrawFrame(Double_t xmin, Double_t ymin, Double_t xmax, Double_t ymax,
                  const char* title = "") override;
  void RedrawAxis(Option_t* option = "") override;
  // A legend with an entry for each primitive with line, marker or fill attributes (not
  // frames or paves) and each function it keeps, the graphs of multigraphs with "lpf", at
  // x1, y1, x2, y2 in NDC; when x1 == x2 and y1 == y2 they are a width and a height, and the
  // legend is placed where the pad is empty when it is painted (TLegend(w, h)). The caller owns it; it is drawn in the pad.
  TLegend* BuildLegend(Double_t x1 = 0.3, Double_t y1 = 0.21, Double_t x2 = 0.3,
                       Double_t y2 = 0.21, const char* title = "", Option_t* option = "") override;
  // A free spot for a box of w x h (fractions of the pad) among what the primitives other than
  // `o` draw, on a grid of 10-pixel cells: (xl, yb) its bottom left corner in NDC. `option`
  // orders the search: "l"/"r" from the left or right, "t"/"b" from the top or bottom, the
  // first given first; "w" within the margins. False when nothing is free. Uses the pad's
  // ranges as last painted or updated.
  Bool_t PlaceBox(TObject* o, Double_t w, Double_t h, Double_t& xl, Double_t& yb, Option_t* option = "lb");
  TList* GetListOfPrimitives() const override { return fPrimitives; }
  TList* GetListOfExecs() const { return fExecs; }
  TObject* GetPrimitive(const char* name) const override;
  TObject* FindObject(const char* name) const;
  TObject* FindObject(const TObject* obj) const;
  // Forgets `obj`, which is being deleted: out of the primitives (and those of sub-pads), no
  // longer the frame, no longer owned as an object read with the pad.
  void RecursiveRemove(TObject* obj) override;
  void Modified(Bool_t flag = kTRUE) override { fModified = flag; }
  Bool_t IsModified() const override { return fModified; }
  // Records what painting decides (rootlite::paint::PreparePad) for this pad and its sub-pads.
  void Update() override;
  Bool_t IsEditable() const override { return fEditable; }
  void SetEditable(Bool_t mode = kTRUE) override { fEditable = mode; }

  TCanvas* GetCanvas() const override { return fCanvas; }
  TVirtualPad* GetMother() const override { return fMother; }
  Int_t GetNumber() const override { return fNumber; }
  // Attaches this pad and its sub-pads to `canvas` (after reading them from a file).
  void SetCanvasRecursive(TCanvas* canvas);
  void SetNumber(Int_t number) { fNumber = number; }

  void SetTickx(Int_t value = 1) override { fTickx = value; Modified(); }
  void SetTicky(Int_t value = 1) override { fTicky = value; Modified(); }
  void SetTicks(Int_t valuex = 1, Int_t valuey = 1) override { fTickx = valuex; fTicky = valuey; Modified(); }
  Int_t GetTickx() const override { return fTickx; }
  Int_t GetTicky() const override { return fTicky; }
  // Log scales need positive axis ranges; that is checked where the axes are painted.
  void SetLogx(Int_t value = 1) override { fLogx = value; Modified(); }
  void SetLogy(Int_t value = 1) override { fLogy = value; Modified(); }
  void SetLogz(Int_t value = 1) override { fLogz = value; Modified(); }
  Int_t GetLogx() const override { return fLogx; }
  Int_t GetLogy() const override { return fLogy; }
  Int_t GetLogz() const override { return fLogz; }
  void SetGridx(Int_t value = 1) override { fGridx = value != 0; Modified(); }
  void SetGridy(Int_t value = 1) override { fGridy = value != 0; Modified(); }
  void SetGrid(Int_t valuex = 1, Int_t valuey = 1) override { fGridx = valuex != 0; fGridy = valuey != 0; Modified(); }
  Bool_t GetGridx() const override { return fGridx; }
  Bool_t GetGridy() const override { return fGridy; }
  Short_t GetBorderMode() const override { return fBorderMode; }
  Short_t GetBorderSize() const override { return fBorderSize; }
  void SetBorderMode(Short_t bordermode) override { fBorderMode = bordermode; Modified(); }
  void SetBorderSize(Short_t bordersize) override { fBorderSize = bordersize; Modified(); }
  Int_t GetCrosshair() const { return fCrosshair; }
  void SetCrosshair(Int_t crhair = 1) { fCrosshair = crhair; }
  Double_t GetTheta() const override { return fTheta; }
  Double_t GetPhi() const override { return fPhi; }
  void SetTheta(Double_t theta = 30) override { fTheta = theta; Modified(); }
  void SetPhi(Double_t phi = 30) override { fPhi = phi; Modified(); }
  Bool_t HasFixedAspectRatio() const { return fFixedAspectRatio; }
  Double_t GetAspectRatio() const { return fAspectRatio; }
  virtual void SetFixedAspectRatio(Bool_t fixed = kTRUE);
  Int_t GetNumPaletteColor() const { return fNumPaletteColor; }
  Int_t GetNextPaletteColor() const { return fNextPaletteColor; }
  // The count of objects drawn with automatic colours, raised by 1 (i == 1) or set (i > 1)
  // when `opt` asks for one ("pfc", "plc", "pmc"); 0 otherwise.
  Int_t IncrementPaletteColor(Int_t i, TString opt) override;
  // The next of those colours: the palette shared out evenly among the counted objects.
  Int_t NextPaletteColor() override;

  // The frame: the one in the primitives, else a new one with the pad's frame attributes
  // (not yet in the primitives: PaintPadFrame puts it there).
  TFrame* GetFrame() override;
  // Sets the frame's corners and, when it is not yet there, puts it first in the primitives,
  // as painting the axes of a histogram or graph does.
  virtual void PaintPadFrame(Double_t xmin, Double_t ymin, Double_t xmax, Double_t ymax);

  // World coordinates of the pad; refuses x1 >= x2 or y1 >= y2. Sets the axis range too.
  void Range(Double_t x1, Double_t y1, Double_t x2, Double_t y2) override;
  void RangeAxis(Double_t xmin, Double_t ymin, Double_t xmax, Double_t ymax) override;
  // Position in the mother pad's NDC.
  virtual void SetPad(Double_t xlow, Double_t ylow, Double_t xup, Double_t yup);
  // Recomputes the absolute NDC position and the pixel conversion coefficients.
  virtual void ResizePad(Option_t* option = "");
  Double_t GetX1() const override { return fX1; }
  Double_t GetX2() const override { return fX2; }
  Double_t GetY1() const override { return fY1; }
  Double_t GetY2() const override { return fY2; }
  Double_t GetUxmin() const override { return fUxmin; }
  Double_t GetUxmax() const override { return fUxmax; }
  Double_t GetUymin() const override { return fUymin; }
  Double_t GetUymax() const override { return fUymax; }
  Double_t GetXlowNDC() const { return fXlowNDC; }
  Double_t GetYlowNDC() const { return fYlowNDC; }
  Double_t GetWNDC() const { return fWNDC; }
  Double_t GetHNDC() const { return fHNDC; }
  Double_t GetAbsXlowNDC() const override { return fAbsXlowNDC; }
  Double_t GetAbsYlowNDC() const override { return fAbsYlowNDC; }
  Double_t GetAbsWNDC() const override { return fAbsWNDC; }
  Double_t GetAbsHNDC() const override { return fAbsHNDC; }
  UInt_t GetWw() const override;
  UInt_t GetWh() const override;

  // Conversions between world, NDC and pixel coordinates (pixels from the pad's corner).
  Int_t XtoPixel(Double_t x) const;
  Int_t YtoPixel(Double_t y) const;
  Int_t XtoAbsPixel(Double_t x) const;
  Int_t YtoAbsPixel(Double_t y) const;
  Int_t UtoPixel(Double_t u) const;
  Int_t VtoPixel(Double_t v) const;
  Double_t PixeltoX(Int_t px) const { return fPixeltoXk + fPixeltoX * px; }
  Double_t PixeltoY(Int_t py) const { return fPixeltoYk + fPixeltoY * py; }
  Double_t AbsPixeltoX(Int_t px) const { return fAbsPixeltoXk + fPixeltoX * px; }
  Double_t AbsPixeltoY(Int_t py) const { return fAbsPixeltoYk + fPixeltoY * py; }

  // Writes this pad's figure (.pdf, .png, .svg: the pad alone, at its size in the canvas)
  // or the pad itself into a ROOT file (.root). An empty name is <pad name>.pdf.
  void SaveAs(const char* filename = "", Option_t* option = "") const override;
  void Print(Option_t* option = "") const override;
  virtual void Print(const char* filename, Option_t* option) const;

 protected:
  // Deletes the primitives the pad owns and empties the list.
  void ClearPrimitives(Option_t* option);
  // Deletes the objects that were created by reading this pad from a file.
  void DeleteReadObjects();
  // Deletes what painting added and the pad owns (the frame, automatic title and statistics
  // boxes), also for a canvas read from a file, which Close leaves alone.
  void DeletePaintedObjects();
  // Marks the canvas painted (fModified off) recursively, after PreparePad.
  void UpdatePad();

  Double_t fX1 = 0;
  Double_t fY1 = 0;
  Double_t fX2 = 0;
  Double_t fY2 = 0;
  Double_t fXtoAbsPixelk = 0;
  Double_t fXtoPixelk = 0;
  Double_t fXtoPixel = 0;
  Double_t fYtoAbsPixelk = 0;
  Double_t fYtoPixelk = 0;
  Double_t fYtoPixel = 0;
  Double_t fUtoAbsPixelk = 0;
  Double_t fUtoPixelk = 0;
  Double_t fUtoPixel = 0;
  Double_t fVtoAbsPixelk = 0;
  Double_t fVtoPixelk = 0;
  Double_t fVtoPixel = 0;
  Double_t fAbsPixeltoXk = 0;
  Double_t fPixeltoXk = 0;
  Double_t fPixeltoX = 0;
  Double_t fAbsPixeltoYk = 0;
  Double_t fPixeltoYk = 0;
  Double_t fPixeltoY = 0;
  Double_t fXlowNDC = 0;
  Double_t fYlowNDC = 0;
  Double_t fXUpNDC = 0;
  Double_t fYUpNDC = 0;
  Double_t fWNDC = 1;
  Double_t fHNDC = 1;
  Double_t fAbsXlowNDC = 0;
  Double_t fAbsYlowNDC = 0;
  Double_t fAbsWNDC = 1;
  Double_t fAbsHNDC = 1;
  Double_t fUxmin = 0;
  Double_t fUymin = 0;
  Double_t fUxmax = 0;
  Double_t fUymax = 0;
  Double_t fTheta = 30;
  Double_t fPhi = 30;
  Double_t fAspectRatio = 0;
  Int_t fNumber = 0;
  Int_t fTickx = 0;
  Int_t fTicky = 0;
  Int_t fLogx = 0;
  Int_t fLogy = 0;
  Int_t fLogz = 0;
  Int_t fPadPaint = 0;
  Int_t fCrosshair = 0;
  Int_t fCrosshairPos = 0;
  Short_t fBorderSize = 0;
  Short_t fBorderMode = 0;
  Bool_t fModified = kTRUE;
  Bool_t fGridx = kFALSE;
  Bool_t fGridy = kFALSE;
  Bool_t fAbsCoord = kFALSE;
  Bool_t fEditable = kTRUE;
  Bool_t fFixedAspectRatio = kFALSE;
  TList* fPrimitives = nullptr;
  TList* fExecs = nullptr;
  TString fName;
  TString fTitle;
  Int_t fNumPaletteColor = 0;
  Int_t fNextPaletteColor = 0;

  // Not stored.
  TPad* fMother = nullptr;
  TCanvas* fCanvas = nullptr;
  TFrame* fFrame = nullptr;
  std::vector<TObject*> fReadObjects;  // made by Streamer; the pad deletes them

  ROOTLITE_CLASSDEF(TPad, 13)
};

#endif
