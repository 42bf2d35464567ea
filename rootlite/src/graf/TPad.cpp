// TPad: primitives, coordinates, frame and streaming of a pad.
#include "TPad.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "TBuffer.h"
#include "TCanvas.h"
#include "TAttMarker.h"
#include "TFrame.h"
#include "TLegend.h"
#include "TList.h"
#include "TPave.h"
#include "TROOT.h"
#include "TStyle.h"
#include "graf/PadHooks.h"
#include "graf/PadPainting.h"

rootlite::PadHooks& rootlite::GetPadHooks() {
  static PadHooks hooks;
  return hooks;
}

TPad::TPad() : TVirtualPad() {}

TPad::TPad(const char* name, const char* title, Double_t xlow, Double_t ylow, Double_t xup,
           Double_t yup, Color_t color, Short_t bordersize, Short_t bordermode)
    : TVirtualPad(), fName(name), fTitle(title) {
  fTickx = gStyle->GetPadTickX();
  fTicky = gStyle->GetPadTickY();
  fGridx = gStyle->GetPadGridX();
  fGridy = gStyle->GetPadGridY();
  fLogx = gStyle->GetOptLogx();
  fLogy = gStyle->GetOptLogy();
  fLogz = gStyle->GetOptLogz();
  fPrimitives = new TList;
  fMother = dynamic_cast<TPad*>(static_cast<TVirtualPad*>(gPad));
  if (!fMother) {
    Error("TPad", "You must create a TCanvas before creating a TPad");
    MakeZombie();
    return;
  }
  fCanvas = fMother->GetCanvas();
  SetFillColor(color >= 0 ? color : gStyle->GetPadColor());
  SetFillStyle(1001);
  fBorderSize = bordersize < 0 ? gStyle->GetPadBorderSize() : bordersize;
  fBorderMode = bordermode < -1 ? gStyle->GetPadBorderMode() : bordermode;
  SetPad(xlow, ylow, xup, yup);
  Range(0, 0, 1, 1);
  SetBit(kMustCleanup);
  SetBit(kCanDelete);
}

TPad::~TPad() {
  Close();
  DeletePaintedObjects();
  DeleteReadObjects();
  delete fPrimitives;
  fPrimitives = nullptr;
  delete fExecs;
  fExecs = nullptr;
  if (gPad == this) gPad = nullptr;
}

TVirtualPad* TPad::cd(Int_t subpadnumber) {
  if (!fPrimitives) fPrimitives = new TList;
  if (subpadnumber == 0) {
    gPad = this;
    return this;
  }
  for (TObject* obj : *fPrimitives) {
    TPad* sub = dynamic_cast<TPad*>(obj);
    if (sub && sub->GetNumber() == subpadnumber) return sub->cd();
  }
  return nullptr;
}

void TPad::ClearPrimitives(Option_t* option) {
  if (!fPrimitives) return;
  // Detach everything first: deleting a sub-pad makes it leave this list.
  std::vector<TObject*> owned;
  const TString opt = option ? option : "";
  const bool nodelete = opt == "nodelete";
  for (TObject* obj : *fPrimitives) {
    if (obj == fFrame) continue;
    if (!nodelete && obj->TestBit(kCanDelete) && obj->IsOnHeap() &&
        std::find(fReadObjects.begin(), fReadObjects.end(), obj) == fReadObjects.end() &&
        std::find(owned.begin(), owned.end(), obj) == owned.end())
      owned.push_back(obj);
  }
  // A sub-pad on the stack stays with its owner; it forgets this pad, which may go first.
  for (TObject* obj : *fPrimitives)
    if (TPad* sub = dynamic_cast<TPad*>(obj); sub && sub != this && sub->fMother == this &&
                                               std::find(owned.begin(), owned.end(), obj) == owned.end()) {
      sub->fMother = nullptr;
      sub->SetCanvasRecursive(nullptr);
      if (gPad == sub) gPad = this;
    }
  fPrimitives->Clear("nodelete");
  for (TObject* obj : owned) delete obj;
  if (fFrame && fFrame->IsOnHeap() &&
      std::find(fReadObjects.begin(), fReadObjects.end(), fFrame) == fReadObjects.end())
    delete fFrame;
  fFrame = nullptr;
}

void TPad::SetCanvasRecursive(TCanvas* canvas) {
  fCanvas = canvas;
  if (!fPrimitives) return;
  for (TObject* obj : *fPrimitives)
    if (TPad* sub = dynamic_cast<TPad*>(obj)) sub->SetCanvasRecursive(canvas);
}

void TPad::DeletePaintedObjects() {
  auto isRead = [this](TObject* obj) {
    return std::find(fReadObjects.begin(), fReadObjects.end(), obj) != fReadObjects.end();
  };
  std::vector<TObject*> added;
  if (fPrimitives)
    for (TObject* obj : *fPrimitives)
      if (obj != fFrame && obj->TestBit(kCanDelete) && obj->IsOnHeap() && !isRead(obj) &&
          std::find(added.begin(), added.end(), obj) == added.end())
        added.push_back(obj);
  if (fFrame && fFrame->IsOnHeap() && !isRead(fFrame)) added.push_back(fFrame);
  fFrame = nullptr;
  for (TObject* obj : added) {
    if (fPrimitives) fPrimitives->Remove(obj);
    delete obj;
  }
}

void TPad::DeleteReadObjects() {
  std::vector<TObject*> objects;
  objects.swap(fReadObjects);
  for (TObject* obj : objects) {
    if (fPrimitives) fPrimitives->Remove(obj);
    delete obj;
  }
}

void TPad::Clear(Option_t* option) {
  if (!fEditable) return;
  ClearPrimitives(option);
  cd();
  fCrosshairPos = 0;
  fNumPaletteColor = 0;
  ResetBit(kClipFrame);
  Modified();
}

void TPad::Close(Option_t*) {
  if (!fMother) return;
  ClearPrimitives("");
  if (fMother != this) {
    // A sub-pad leaves its mother; the mother becomes current if this pad was.
    if (TList* siblings = fMother->GetListOfPrimitives()) siblings->Remove(this);
    if (gPad == this) fMother->cd();
  }
  fMother = nullptr;
}

void TPad::Draw(Option_t* option) {
  if (!gPad && TVirtualPad::fgMakeDefCanvas) TVirtualPad::fgMakeDefCanvas();
  TPad* into = dynamic_cast<TPad*>(static_cast<TVirtualPad*>(gPad));
  if (!into) {
    Error("Draw", "no pad to draw into");
    return;
  }
  if (into == this) return;
  // A pad is in one other pad at a time: drawn elsewhere, it moves.
  if (fMother && fMother != into && fMother != this)
    if (TList* siblings = fMother->GetListOfPrimitives()) siblings->Remove(this);
  fMother = into;
  SetCanvasRecursive(into->GetCanvas());
  ResizePad();
  if (!into->GetListOfPrimitives()->FindObject(this)) AppendPad(option);
}

Int_t TPad::IncrementPaletteColor(Int_t i, TString opt) {
  opt.ToLower();
  if (opt.Index("pfc") < 0 && opt.Index("plc") < 0 && opt.Index("pmc") < 0) return 0;
  fNumPaletteColor = i == 1 ? fNumPaletteColor + 1 : i;
  return fNumPaletteColor;
}

Int_t TPad::NextPaletteColor() {
  // The k-th of n objects takes palette index k * (ncolors / (n - 1)), the last one capped.
  const Int_t ncolors = gStyle->GetNumberOfColors();
  Int_t index = 0;
  if (fNumPaletteColor > 1) index = std::min(fNextPaletteColor * (ncolors / (fNumPaletteColor - 1)), ncolors - 1);
  ++fNextPaletteColor;
  if (fNextPaletteColor > fNumPaletteColor - 1) fNextPaletteColor = 0;
  return gStyle->GetColorPalette(index);
}

void TPad::Divide(Int_t nx, Int_t ny, Float_t xmargin, Float_t ymargin, Int_t color) {
  if (!IsEditable()) return;
  TVirtualPad* padsave = gPad;
  cd();
  nx = std::max(nx, 1);
  ny = std::max(ny, 1);
  if (color == 0) color = GetFillColor();
  auto subPad = [&](Int_t number, Double_t x1, Double_t y1, Double_t x2, Double_t y2, const TString& title) {
    const TString name = TString::Format("%s_%d", GetName(), number);
    auto* pad = new TPad(name.Data(), title.Length() ? title.Data() : name.Data(), x1, y1, x2, y2, color);
    pad->SetNumber(number);
    pad->Draw();
    cd();
    return pad;
  };
  if (xmargin >= 0 && ymargin >= 0) {
    // Equal cells, each pad a margin inside its cell, numbered row by row from the top left.
    const Double_t dy = 1 / Double_t(ny), dx = 1 / Double_t(nx);
    Int_t n = 0;
    for (Int_t iy = 0; iy < ny; ++iy) {
      const Double_t y2 = 1 - iy * dy - ymargin;
      const Double_t y1 = std::max(0.0, y2 - dy + 2 * ymargin);
      if (y1 > y2) continue;
      for (Int_t ix = 0; ix < nx; ++ix) {
        const Double_t x1 = ix * dx + xmargin, x2 = x1 + dx - 2 * xmargin;
        if (x1 > x2) continue;
        subPad(++n, x1, y1, x2, y2, "");
      }
    }
  } else {
    // Pads touching each other: this pad's margins are shared out so that the frames of all
    // pads have the same size; the outer pads keep the margins.
    Double_t xl = GetLeftMargin(), xr = GetRightMargin(), yb = GetBottomMargin(), yt = GetTopMargin();
    xl /= (1 - xl + xr) * nx;
    xr /= (1 - xl + xr) * nx;
    yb /= (1 - yb + yt) * ny;
    yt /= (1 - yb + yt) * ny;
    SetLeftMargin(xl);
    SetRightMargin(xr);
    SetBottomMargin(yb);
    SetTopMargin(yt);
    const Double_t dx = (1 - xl - xr) / nx, dy = (1 - yb - yt) / ny;
    for (Int_t i = 0; i < nx; ++i) {
      const Double_t x1 = i == 0 ? 0 : i * dx + xl;
      const Double_t x2 = i == nx - 1 ? 1 - xr : i * dx + xl + dx;
      for (Int_t j = 0; j < ny; ++j) {
        const Int_t number = j * nx + i + 1;
        const Double_t y2 = j == 0 ? 1 - yt : 1 - j * dy - yt;
        const Double_t y1 = j == ny - 1 ? 0 : 1 - j * dy - yt - dy;
        TPad* pad = subPad(number, x1, y1, x2, y2, TString::Format("%s_%d", GetTitle(), number));
        pad->SetBorderMode(0);
        pad->SetLeftMargin(i == 0 ? xl * nx : 0);
        pad->SetRightMargin(0);
        pad->SetTopMargin(0);
        pad->SetBottomMargin(j == ny - 1 ? yb * ny : 0);
      }
    }
  }
  Modified();
  if (padsave) padsave->cd();
}

TVirtualPad* TPad::GetPad(Int_t subpadnumber) const {
  if (subpadnumber == 0) return const_cast<TPad*>(this);
  if (!fPrimitives) return nullptr;
  for (TObject* obj : *fPrimitives) {
    TPad* sub = dynamic_cast<TPad*>(obj);
    if (sub && sub->GetNumber() == subpadnumber) return sub;
  }
  return nullptr;
}

TH1F* TPad::DrawFrame(Double_t xmin, Double_t ymin, Double_t xmax, Double_t ymax, const char* title) {
  if (!IsEditable()) return nullptr;
  if (gPad != this) {
    Warning("DrawFrame", "Must be called for the current pad only");
    if (gPad) return gPad->DrawFrame(xmin, ymin, xmax, ymax, title);
  }
  const rootlite::PadHooks& hooks = rootlite::GetPadHooks();
  if (!hooks.drawFrame) {
    Error("DrawFrame", "no histogram class to draw a frame with");
    return nullptr;
  }
  cd();
  if (TObject* old = fPrimitives ? fPrimitives->FindObject("hframe") : nullptr)
    if (old->IsOnHeap()) delete old;
  TH1F* frame = hooks.drawFrame(xmin, ymin, xmax, ymax, title ? title : "", fLogx && xmin > 0 && xmax > xmin);
  // Painted at once, as ROOT's DrawFrame updates the pad: the frame is then among the
  // primitives, and a graph drawn next with no option goes on it as a line.
  Update();
  cd();
  return frame;
}

void TPad::RedrawAxis(Option_t* option) {
  const rootlite::PadHooks& hooks = rootlite::GetPadHooks();
  if (!fPrimitives || !hooks.axisHistogram) return;
  TObject* axes = nullptr;
  for (TObject* obj : *fPrimitives)
    if ((axes = hooks.axisHistogram(obj))) break;
  if (!axes) return;
  // The histogram is listed again, drawn as its axes only ("sameaxig": with the grid).
  const bool grid = TString(option).Contains("g", TString::kIgnoreCase);
  fPrimitives->Add(axes, grid ? "sameaxig" : "sameaxis");
  Modified();
}

namespace {
// A legend label as ROOT picks it: the title, else the name, else the class name.
const char* LegendLabel(const TObject* obj) {
  if (obj->GetTitle() && *obj->GetTitle()) return obj->GetTitle();
  if (obj->GetName() && *obj->GetName()) return obj->GetName();
  return obj->ClassName();
}
}  // namespace

TLegend* TPad::BuildLegend(Double_t x1, Double_t y1, Double_t x2, Double_t y2, const char* title,
                           Option_t* option) {
  if (!fPrimitives) return nullptr;
  const rootlite::PadHooks& hooks = rootlite::GetPadHooks();
  const TString opt = option ? option : "";
  struct Entry {
    TObject* obj;
    TString option;
  };
  std::vector<Entry> entries;
  // As ROOT builds it: each primitive with line, marker or fill attributes (not frames and
  // paves), then the functions it keeps; the graphs of a multigraph, then its functions.
  auto addFunctions = [&](TObject* obj) {
    std::vector<TObject*> functions;
    if (hooks.functionsOf) hooks.functionsOf(obj, functions);
    for (TObject* f : functions) entries.push_back({f, "lpf"});
  };
  for (TObject* obj : *fPrimitives) {
    std::vector<TObject*> members;
    if (hooks.membersOf && hooks.membersOf(obj, members)) {
      for (TObject* m : members) entries.push_back({m, opt.Length() ? opt : TString("lpf")});
      addFunctions(obj);
      continue;
    }
    if (dynamic_cast<TFrame*>(obj) || dynamic_cast<TPave*>(obj)) continue;
    const bool line = dynamic_cast<TAttLine*>(obj), marker = dynamic_cast<TAttMarker*>(obj),
               fill = dynamic_cast<TAttFill*>(obj);
    if (!line && !marker && !fill) continue;
    TString entryOption = opt;
    if (entryOption.Length() == 0) entryOption = TString(line ? "l" : "") + (marker ? "p" : "") + (fill ? "f" : "");
    entries.push_back({obj, entryOption});
    addFunctions(obj);
  }
  if (entries.empty()) {
    Info("BuildLegend", "No object(s) to build a TLegend.");
    return nullptr;
  }
  // Coinciding corners (a width and a height) leave the legend to be placed when painted.
  auto* legend = new TLegend(x1, y1, x2, y2, title ? title : "");
  for (const Entry& e : entries) legend->AddEntry(e.obj, LegendLabel(e.obj), e.option.Data());
  TVirtualPad* padsave = gPad;
  cd();
  legend->Draw();
  if (padsave) padsave->cd();
  return legend;
}

Bool_t TPad::PlaceBox(TObject* o, Double_t w, Double_t h, Double_t& xl, Double_t& yb, Option_t* option) {
  return rootlite::paint::PlacePadBox(*this, o, w, h, xl, yb, option);
}

TObject* TPad::GetPrimitive(const char* name) const {
  if (!fPrimitives || !name) return nullptr;
  for (TObject* obj : *fPrimitives) {
    if (TString(obj->GetName()) == name) return obj;
    if (TPad* sub = dynamic_cast<TPad*>(obj))
      if (TObject* found = sub->GetPrimitive(name)) return found;
  }
  return nullptr;
}

TObject* TPad::FindObject(const char* name) const { return GetPrimitive(name); }

TObject* TPad::FindObject(const TObject* obj) const {
  return fPrimitives ? fPrimitives->FindObject(obj) : nullptr;
}

void TPad::RecursiveRemove(TObject* obj) {
  if (obj == fPrimitives) return;
  if (obj == fFrame) fFrame = nullptr;
  // Deleted elsewhere: the pad must not delete it again.
  fReadObjects.erase(std::remove(fReadObjects.begin(), fReadObjects.end(), obj), fReadObjects.end());
  if (!fPrimitives) return;
  const Int_t before = fPrimitives->GetSize();
  fPrimitives->RecursiveRemove(obj);
  if (fPrimitives->GetSize() != before) fModified = kTRUE;
}

void TPad::UpdatePad() {
  if (fModified) {
    // A modified pad is painted whole, with everything inside it.
    rootlite::paint::PreparePad(*this);
    fModified = kFALSE;
    if (!fPrimitives) return;
    for (TObject* obj : *fPrimitives)
      if (TPad* sub = dynamic_cast<TPad*>(obj)) {
        sub->fModified = kTRUE;
        sub->UpdatePad();
      }
    return;
  }
  if (!fPrimitives) return;
  for (TObject* obj : *fPrimitives)
    if (TPad* sub = dynamic_cast<TPad*>(obj)) sub->UpdatePad();
}

void TPad::Update() {
  if (fCanvas && fCanvas != this) {
    fCanvas->Update();
    return;
  }
  UpdatePad();
}

void TPad::SetFixedAspectRatio(Bool_t fixed) {
  if (fixed) {
    if (!fFixedAspectRatio) {
      if (fHNDC != 0.)
        fAspectRatio = fWNDC / fHNDC;
      else {
        Error("SetAspectRatio", "cannot fix aspect ratio, height of pad is 0");
        return;
      }
      fFixedAspectRatio = kTRUE;
    }
  } else {
    fFixedAspectRatio = kFALSE;
    fAspectRatio = 0;
  }
}

TFrame* TPad::GetFrame() {
  if (!fPrimitives) fPrimitives = new TList;
  TFrame* frame = fFrame && fPrimitives->FindObject(fFrame) ? fFrame : nullptr;
  if (!frame) frame = dynamic_cast<TFrame*>(fPrimitives->FindObject("TFrame"));
  if (frame) {
    fFrame = frame;
    return fFrame;
  }
  if (!fFrame) {
    fFrame = new TFrame(0, 0, 1, 1);
    Color_t framecolor = GetFrameFillColor();
    if (!framecolor) framecolor = GetFillColor();
    fFrame->SetFillColor(framecolor);
    fFrame->SetFillStyle(GetFrameFillStyle());
    fFrame->SetLineColor(GetFrameLineColor());
    fFrame->SetLineStyle(GetFrameLineStyle());
    fFrame->SetLineWidth(GetFrameLineWidth());
    fFrame->SetBorderSize(GetFrameBorderSize());
    fFrame->SetBorderMode(static_cast<Short_t>(GetFrameBorderMode()));
  }
  return fFrame;
}

void TPad::PaintPadFrame(Double_t xmin, Double_t ymin, Double_t xmax, Double_t ymax) {
  TFrame* frame = GetFrame();
  frame->SetX1(xmin);
  frame->SetX2(xmax);
  frame->SetY1(ymin);
  frame->SetY2(ymax);
  if (!fPrimitives->FindObject(frame)) {
    fPrimitives->AddFirst(frame);
    frame->SetBit(kMustCleanup);
  }
}

void TPad::Range(Double_t x1, Double_t y1, Double_t x2, Double_t y2) {
  if (x1 >= x2 || y1 >= y2) {
    Error("Range", "illegal world coordinates range: x1=%f, y1=%f, x2=%f, y2=%f", x1, y1, x2, y2);
    return;
  }
  fUxmin = x1;
  fUxmax = x2;
  fUymin = y1;
  fUymax = y2;
  if (fX1 == x1 && fY1 == y1 && fX2 == x2 && fY2 == y2) return;
  fX1 = x1;
  fY1 = y1;
  fX2 = x2;
  fY2 = y2;
  ResizePad();
}

void TPad::RangeAxis(Double_t xmin, Double_t ymin, Double_t xmax, Double_t ymax) {
  if (xmin >= xmax || ymin >= ymax) {
    Error("RangeAxis", "illegal axis coordinates range: xmin=%f, ymin=%f, xmax=%f, ymax=%f",
          xmin, ymin, xmax, ymax);
    return;
  }
  fUxmin = xmin;
  fUxmax = xmax;
  fUymin = ymin;
  fUymax = ymax;
}

void TPad::SetPad(Double_t xlow, Double_t ylow, Double_t xup, Double_t yup) {
  // Clip to the mother, keeping a non-empty area, as ROOT does.
  if (xup < xlow) std::swap(xup, xlow);
  if (yup < ylow) std::swap(yup, ylow);
  xlow = std::max(0.0, xlow);
  ylow = std::max(0.0, ylow);
  xup = std::min(1.0, xup);
  yup = std::min(1.0, yup);
  fXlowNDC = xlow;
  fYlowNDC = ylow;
  fXUpNDC = xup;
  fYUpNDC = yup;
  fWNDC = xup - xlow;
  fHNDC = yup - ylow;
  ResizePad();
}

UInt_t TPad::GetWw() const { return fCanvas && fCanvas != this ? fCanvas->GetWw() : 0; }
UInt_t TPad::GetWh() const { return fCanvas && fCanvas != this ? fCanvas->GetWh() : 0; }

void TPad::ResizePad(Option_t*) {
  if (!fMother || fMother == this) {
    fAbsXlowNDC = fXlowNDC;
    fAbsYlowNDC = fYlowNDC;
    fAbsWNDC = fWNDC;
    fAbsHNDC = fHNDC;
  } else {
    fAbsXlowNDC = fXlowNDC * fMother->GetAbsWNDC() + fMother->GetAbsXlowNDC();
    fAbsYlowNDC = fYlowNDC * fMother->GetAbsHNDC() + fMother->GetAbsYlowNDC();
    fAbsWNDC = fWNDC * fMother->GetAbsWNDC();
    fAbsHNDC = fHNDC * fMother->GetAbsHNDC();
  }
  const Double_t ww = GetWw();
  const Double_t wh = GetWh();
  const Double_t xrange = fX2 - fX1;
  const Double_t yrange = fY2 - fY1;
  // Until the pad has a size and a range there is nothing to convert.
  if (ww <= 0 || wh <= 0 || xrange <= 0 || yrange <= 0) return;
  const Double_t pxlow = fAbsXlowNDC * ww;
  const Double_t pylow = (1 - fAbsYlowNDC) * wh;
  const Double_t pxrange = fAbsWNDC * ww;
  const Double_t pyrange = -fAbsHNDC * wh;
  // ROOT rounds pixel positions by adding this before truncating.
  const Double_t rounding = 0.00005;

  fXtoAbsPixelk = rounding + pxlow - pxrange * fX1 / xrange;
  fXtoPixelk = rounding + -pxrange * fX1 / xrange;
  fXtoPixel = pxrange / xrange;
  fAbsPixeltoXk = fX1 - pxlow * xrange / pxrange;
  fPixeltoXk = fX1;
  fPixeltoX = xrange / pxrange;

  fYtoAbsPixelk = rounding + pylow - pyrange * fY1 / yrange;
  fYtoPixelk = rounding + -pyrange - pyrange * fY1 / yrange;
  fYtoPixel = pyrange / yrange;
  fAbsPixeltoYk = fY1 - pylow * yrange / pyrange;
  fPixeltoYk = fY1;
  fPixeltoY = yrange / pyrange;

  fUtoAbsPixelk = rounding + pxlow;
  fUtoPixelk = rounding;
  fUtoPixel = pxrange;
  fVtoAbsPixelk = rounding + pylow;
  fVtoPixelk = -pyrange;
  fVtoPixel = pyrange;

  if (!fPrimitives) return;
  for (TObject* obj : *fPrimitives)
    if (TPad* sub = dynamic_cast<TPad*>(obj)) sub->ResizePad();
}

namespace {
// Pixel coordinates are clamped to what a 16-bit window system accepts, as ROOT does.
Int_t ClampPixel(Double_t v) {
  constexpr Double_t kMax = 32767;
  if (!(v > -kMax)) return -static_cast<Int_t>(kMax);  // also NaN
  if (v > kMax) return static_cast<Int_t>(kMax);
  return static_cast<Int_t>(v);
}
}  // namespace

Int_t TPad::XtoPixel(Double_t x) const { return ClampPixel(fXtoPixelk + x * fXtoPixel); }
Int_t TPad::YtoPixel(Double_t y) const { return ClampPixel(fYtoPixelk + y * fYtoPixel); }
Int_t TPad::XtoAbsPixel(Double_t x) const { return ClampPixel(fXtoAbsPixelk + x * fXtoPixel); }
Int_t TPad::YtoAbsPixel(Double_t y) const { return ClampPixel(fYtoAbsPixelk + y * fYtoPixel); }
Int_t TPad::UtoPixel(Double_t u) const { return ClampPixel(fUtoPixelk + u * fUtoPixel); }
Int_t TPad::VtoPixel(Double_t v) const { return ClampPixel(fVtoPixelk + v * fVtoPixel); }

void TPad::SaveAs(const char* filename, Option_t*) const {
  std::string name = filename ? filename : "";
  if (name.empty()) name = std::string(GetName()) + ".pdf";
  if (name.size() > 5 && name.compare(name.size() - 5, 5, ".root") == 0) {
    const rootlite::PadHooks& hooks = rootlite::GetPadHooks();
    if (!hooks.saveToRootFile) {
      Error("SaveAs", "cannot write %s: no file support", name.c_str());
      return;
    }
    if (hooks.saveToRootFile(*this, name.c_str()))
      Info("TCanvas::SaveAs", "ROOT file %s has been created", name.c_str());
    return;
  }
  if (!fCanvas) {
    Error("SaveAs", "pad %s is on no canvas: nothing written to %s", GetName(), name.c_str());
    return;
  }
  if (fCanvas == this) {
    fCanvas->SaveAs(name.c_str());
    return;
  }
  rootlite::paint::SavePad(*const_cast<TPad*>(this), name.c_str());
}

void TPad::Print(Option_t* option) const { SaveAs(option); }

void TPad::Print(const char* filename, Option_t* option) const { SaveAs(filename, option); }

void TPad::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s = 0, c = 0;
    Version_t v = b.ReadVersion(&s, &c);
    {
      UInt_t vs = 0, vc = 0;
      b.ReadVersion(&vs, &vc);
      TObject::Streamer(b);
      TAttLine::Streamer(b);
      TAttFill::Streamer(b);
      TAttPad::Streamer(b);
      b.CheckByteCount(vs, vc, "TVirtualPad");
    }
    // Version 10 (ROOT 5) has neither the bounding-box base nor the upper NDC corner.
    if (v >= 11) TAttBBox2D::Streamer(b);
    b >> fX1 >> fY1 >> fX2 >> fY2;
    b >> fXtoAbsPixelk >> fXtoPixelk >> fXtoPixel >> fYtoAbsPixelk >> fYtoPixelk >> fYtoPixel;
    b >> fUtoAbsPixelk >> fUtoPixelk >> fUtoPixel >> fVtoAbsPixelk >> fVtoPixelk >> fVtoPixel;
    b >> fAbsPixeltoXk >> fPixeltoXk >> fPixeltoX >> fAbsPixeltoYk >> fPixeltoYk >> fPixeltoY;
    b >> fXlowNDC >> fYlowNDC;
    if (v >= 11) b >> fXUpNDC >> fYUpNDC;
    b >> fWNDC >> fHNDC;
    if (v < 11) {
      fXUpNDC = fXlowNDC + fWNDC;
      fYUpNDC = fYlowNDC + fHNDC;
    }
    b >> fAbsXlowNDC >> fAbsYlowNDC >> fAbsWNDC >> fAbsHNDC;
    b >> fUxmin >> fUymin >> fUxmax >> fUymax >> fTheta >> fPhi >> fAspectRatio;
    b >> fNumber >> fTickx >> fTicky >> fLogx >> fLogy >> fLogz >> fPadPaint >> fCrosshair >> fCrosshairPos;
    b >> fBorderSize >> fBorderMode;
    b >> fModified >> fGridx >> fGridy >> fAbsCoord >> fEditable >> fFixedAspectRatio;
    ClearPrimitives("nodelete");
    DeleteReadObjects();
    delete fPrimitives;
    fPrimitives = new TList;  // stored in place, never null
    fPrimitives->Streamer(b);
    // A pad cannot draw the pad (or other object) it is read inside: painting would never end.
    for (Int_t i = fPrimitives->GetSize() - 1; i >= 0; --i) {
      TObject* obj = fPrimitives->At(i);
      if (!b.WasReadInto(fPrimitives, obj) && b.IsBeingRead(obj)) {
        fPrimitives->RemoveAt(i);
        b.SetError("TPad lists an object that contains it");
      }
    }
    // The pad owns what was read into its list; a reference to an object read before in the
    // record (drawn in another pad too) stays listed, owned where it was read.
    for (TObject* obj : *fPrimitives)
      if (b.WasReadInto(fPrimitives, obj) &&
          std::find(fReadObjects.begin(), fReadObjects.end(), obj) == fReadObjects.end())
        fReadObjects.push_back(obj);
    // So are the elements read in full into a collection drawn here (after the collection,
    // which holds them without owning them).
    for (size_t i = 0, n = fReadObjects.size(); i < n; ++i)
      if (auto* coll = dynamic_cast<TCollection*>(fReadObjects[i]))
        for (Int_t k = 0; k < coll->GetSize(); ++k)
          if (TObject* obj = coll->At(k); obj && b.WasReadInto(coll, obj) &&
              std::find(fReadObjects.begin(), fReadObjects.end(), obj) == fReadObjects.end())
            fReadObjects.push_back(obj);
    delete fExecs;
    fExecs = b.ReadOwnedObject<TList>("TPad: execs are not a list of their own");
    // The pad owns its execs (read generically: rootlite has no TExec).
    if (fExecs) {
      b.AdoptElements(fExecs, "TPad: an exec belongs to another object");
      fExecs->SetOwner(kTRUE);
    }
    b.ReadTString(fName);
    b.ReadTString(fTitle);
    if (v >= 13) b >> fNumPaletteColor >> fNextPaletteColor;
    b.CheckByteCount(s, c, "TPad");
    // Sub-pads read with this pad belong to it.
    for (TObject* obj : *fPrimitives)
      if (TPad* sub = dynamic_cast<TPad*>(obj)) sub->fMother = this;
  } else {
    UInt_t c = b.WriteVersion(Class_Version(), kTRUE);
    {
      // ROOT's TVirtualPad base: TObject, the line, fill and pad attributes (its TQObject
      // base writes nothing).
      UInt_t vc = b.WriteVersion(3, kTRUE);
      TObject::Streamer(b);
      TAttLine::Streamer(b);
      TAttFill::Streamer(b);
      TAttPad::Streamer(b);
      b.SetByteCount(vc, kTRUE);
      b.NoteClassWritten("TVirtualPad");
    }
    TAttBBox2D::Streamer(b);
    b << fX1 << fY1 << fX2 << fY2;
    b << fXtoAbsPixelk << fXtoPixelk << fXtoPixel << fYtoAbsPixelk << fYtoPixelk << fYtoPixel;
    b << fUtoAbsPixelk << fUtoPixelk << fUtoPixel << fVtoAbsPixelk << fVtoPixelk << fVtoPixel;
    b << fAbsPixeltoXk << fPixeltoXk << fPixeltoX << fAbsPixeltoYk << fPixeltoYk << fPixeltoY;
    b << fXlowNDC << fYlowNDC << fXUpNDC << fYUpNDC << fWNDC << fHNDC;
    b << fAbsXlowNDC << fAbsYlowNDC << fAbsWNDC << fAbsHNDC;
    b << fUxmin << fUymin << fUxmax << fUymax << fTheta << fPhi << fAspectRatio;
    b << fNumber << fTickx << fTicky << fLogx << fLogy << fLogz << fPadPaint << fCrosshair << fCrosshairPos;
    b << fBorderSize << fBorderMode;
    b << fModified << fGridx << fGridy << fAbsCoord << fEditable << fFixedAspectRatio;
    if (!fPrimitives) fPrimitives = new TList;
    fPrimitives->Streamer(b);
    b.WriteObjectAny(fExecs);
    b.WriteTString(fName);
    b.WriteTString(fTitle);
    b << fNumPaletteColor << fNextPaletteColor;
    b.SetByteCount(c, kTRUE);
    b.NoteClassWritten("TPad");
  }
}
