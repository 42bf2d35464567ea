// The attribute classes: defaults from the current style, copies and streamers.
#include "TAttFill.h"
#include "TAttLine.h"
#include "TAttMarker.h"
#include "TAttPad.h"
#include "TAttText.h"
#include "TAttAxis.h"
#include "TBuffer.h"
#include "TStyle.h"

namespace {
// Writes the version with a byte count, as ROOT's generated streamers do.
template <typename F>
void WriteWithCount(TBuffer& b, const char* name, Version_t version, F members) {
  UInt_t c = b.WriteVersion(version, kTRUE);
  members();
  b.SetByteCount(c, kTRUE);
  b.NoteClassWritten(name);
}
}  // namespace

// ---- TAttLine ----

TAttLine::TAttLine() {
  if (TStyle* s = gStyle) {
    fLineColor = s->GetLineColor();
    fLineStyle = s->GetLineStyle();
    fLineWidth = s->GetLineWidth();
  }
}

void TAttLine::Copy(TAttLine& a) const {
  a.fLineColor = fLineColor;
  a.fLineStyle = fLineStyle;
  a.fLineWidth = fLineWidth;
}

void TAttLine::ResetAttLine(Option_t*) {
  fLineColor = 1;
  fLineStyle = 1;
  fLineWidth = 1;
}

void TAttLine::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    b.ReadVersion(&s, &c);
    b >> fLineColor >> fLineStyle >> fLineWidth;
    b.CheckByteCount(s, c, "TAttLine");
  } else {
    WriteWithCount(b, "TAttLine", Class_Version(), [&] { b << fLineColor << fLineStyle << fLineWidth; });
  }
}

// ---- TAttFill ----

TAttFill::TAttFill() {
  if (TStyle* s = gStyle) {
    fFillColor = s->GetFillColor();
    fFillStyle = s->GetFillStyle();
  }
}

void TAttFill::Copy(TAttFill& a) const {
  a.fFillColor = fFillColor;
  a.fFillStyle = fFillStyle;
}

void TAttFill::ResetAttFill(Option_t*) {
  fFillColor = 1;
  fFillStyle = 0;
}

void TAttFill::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    b.ReadVersion(&s, &c);
    b >> fFillColor >> fFillStyle;
    b.CheckByteCount(s, c, "TAttFill");
  } else {
    WriteWithCount(b, "TAttFill", Class_Version(), [&] { b << fFillColor << fFillStyle; });
  }
}

// ---- TAttMarker ----

TAttMarker::TAttMarker() {
  if (TStyle* s = gStyle) {
    fMarkerColor = s->GetMarkerColor();
    fMarkerStyle = s->GetMarkerStyle();
    fMarkerSize = s->GetMarkerSize();
  }
}

void TAttMarker::Copy(TAttMarker& a) const {
  a.fMarkerColor = fMarkerColor;
  a.fMarkerStyle = fMarkerStyle;
  a.fMarkerSize = fMarkerSize;
}

void TAttMarker::ResetAttMarker(Option_t*) {
  fMarkerColor = 1;
  fMarkerStyle = 1;
  fMarkerSize = 1;
}

Style_t TAttMarker::GetMarkerStyleBase(Style_t style) {
  return static_cast<Style_t>(style % 1000);
}

Width_t TAttMarker::GetMarkerLineWidth(Style_t style) {
  return static_cast<Width_t>(style / 1000 + 1);
}

void TAttMarker::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    b.ReadVersion(&s, &c);
    b >> fMarkerColor >> fMarkerStyle >> fMarkerSize;
    b.CheckByteCount(s, c, "TAttMarker");
  } else {
    WriteWithCount(b, "TAttMarker", Class_Version(), [&] { b << fMarkerColor << fMarkerStyle << fMarkerSize; });
  }
}

// ---- TAttText ----

TAttText::TAttText() {
  if (TStyle* s = gStyle) {
    fTextAlign = s->GetTextAlign();
    fTextAngle = s->GetTextAngle();
    fTextColor = s->GetTextColor();
    fTextFont = s->GetTextFont();
    fTextSize = s->GetTextSize();
  }
}

void TAttText::Copy(TAttText& a) const {
  a.fTextAngle = fTextAngle;
  a.fTextSize = fTextSize;
  a.fTextAlign = fTextAlign;
  a.fTextColor = fTextColor;
  a.fTextFont = fTextFont;
}

void TAttText::ResetAttText(Option_t*) {
  fTextAlign = 11;
  fTextAngle = 0;
  fTextColor = 1;
  fTextFont = 62;
  fTextSize = 0.05f;
}

void TAttText::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    b.ReadVersion(&s, &c);
    b >> fTextAngle >> fTextSize >> fTextAlign >> fTextColor >> fTextFont;
    b.CheckByteCount(s, c, "TAttText");
  } else {
    WriteWithCount(b, "TAttText", Class_Version(),
                   [&] { b << fTextAngle << fTextSize << fTextAlign << fTextColor << fTextFont; });
  }
}

// ---- TAttAxis ----

TAttAxis::TAttAxis() { ResetAttAxis(); }

void TAttAxis::Copy(TAttAxis& a) const {
  a.fNdivisions = fNdivisions;
  a.fAxisColor = fAxisColor;
  a.fLabelColor = fLabelColor;
  a.fLabelFont = fLabelFont;
  a.fLabelOffset = fLabelOffset;
  a.fLabelSize = fLabelSize;
  a.fTickLength = fTickLength;
  a.fTitleOffset = fTitleOffset;
  a.fTitleSize = fTitleSize;
  a.fTitleColor = fTitleColor;
  a.fTitleFont = fTitleFont;
}

void TAttAxis::ResetAttAxis(Option_t* option) {
  if (TStyle* s = gStyle) {
    fNdivisions = s->GetNdivisions(option);
    fAxisColor = s->GetAxisColor(option);
    fLabelColor = s->GetLabelColor(option);
    fLabelFont = s->GetLabelFont(option);
    fLabelOffset = s->GetLabelOffset(option);
    fLabelSize = s->GetLabelSize(option);
    fTickLength = s->GetTickLength(option);
    fTitleOffset = s->GetTitleOffset(option);
    fTitleSize = s->GetTitleSize(option);
    fTitleColor = s->GetTitleColor(option);
    fTitleFont = s->GetTitleFont(option);
  } else {
    fNdivisions = 510;
    fAxisColor = 1;
    fLabelColor = 1;
    fLabelFont = 62;
    fLabelOffset = 0.005f;
    fLabelSize = 0.04f;
    fTickLength = 0.03f;
    fTitleOffset = 1;
    fTitleSize = fLabelSize;
    fTitleColor = 1;
    fTitleFont = 62;
  }
}

void TAttAxis::SetNdivisions(Int_t n, Bool_t optim) {
  fNdivisions = n;
  if (!optim) fNdivisions = -(n < 0 ? -n : n);
}

void TAttAxis::SetNdivisions(Int_t n1, Int_t n2, Int_t n3, Bool_t optim) {
  SetNdivisions(n1 + 100 * n2 + 10000 * n3, optim);
}

void TAttAxis::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    b.ReadVersion(&s, &c);
    b >> fNdivisions >> fAxisColor >> fLabelColor >> fLabelFont >> fLabelOffset >> fLabelSize >>
        fTickLength >> fTitleOffset >> fTitleSize >> fTitleColor >> fTitleFont;
    b.CheckByteCount(s, c, "TAttAxis");
  } else {
    WriteWithCount(b, "TAttAxis", Class_Version(), [&] {
      b << fNdivisions << fAxisColor << fLabelColor << fLabelFont << fLabelOffset << fLabelSize
        << fTickLength << fTitleOffset << fTitleSize << fTitleColor << fTitleFont;
    });
  }
}

// ---- TAttPad ----

TAttPad::TAttPad() {
  if (gStyle) ResetAttPad();
}

void TAttPad::Copy(TAttPad& a) const {
  a.fLeftMargin = fLeftMargin;
  a.fRightMargin = fRightMargin;
  a.fBottomMargin = fBottomMargin;
  a.fTopMargin = fTopMargin;
  a.fXfile = fXfile;
  a.fYfile = fYfile;
  a.fAfile = fAfile;
  a.fXstat = fXstat;
  a.fYstat = fYstat;
  a.fAstat = fAstat;
  a.fFrameFillColor = fFrameFillColor;
  a.fFrameLineColor = fFrameLineColor;
  a.fFrameFillStyle = fFrameFillStyle;
  a.fFrameLineStyle = fFrameLineStyle;
  a.fFrameLineWidth = fFrameLineWidth;
  a.fFrameBorderSize = fFrameBorderSize;
  a.fFrameBorderMode = fFrameBorderMode;
}

void TAttPad::ResetAttPad(Option_t*) {
  TStyle* s = gStyle;
  if (!s) return;
  fLeftMargin = s->GetPadLeftMargin();
  fRightMargin = s->GetPadRightMargin();
  fBottomMargin = s->GetPadBottomMargin();
  fTopMargin = s->GetPadTopMargin();
  fXfile = 2;
  fYfile = 2;
  fAfile = 1;
  fXstat = 0.99f;
  fYstat = 0.99f;
  fAstat = 2;
  fFrameLineColor = s->GetFrameLineColor();
  fFrameFillColor = s->GetFrameFillColor();
  fFrameFillStyle = s->GetFrameFillStyle();
  fFrameLineStyle = s->GetFrameLineStyle();
  fFrameLineWidth = s->GetFrameLineWidth();
  fFrameBorderSize = s->GetFrameBorderSize();
  fFrameBorderMode = s->GetFrameBorderMode();
}

void TAttPad::SetBottomMargin(Float_t margin) {
  if (margin < 0 || margin >= 1) margin = 0.1f;
  if (margin + fTopMargin >= 1) return;
  fBottomMargin = margin;
}

void TAttPad::SetLeftMargin(Float_t margin) {
  if (margin < 0 || margin >= 1) margin = 0.1f;
  if (margin + fRightMargin >= 1) return;
  fLeftMargin = margin;
}

void TAttPad::SetRightMargin(Float_t margin) {
  if (margin < 0 || margin >= 1) margin = 0.1f;
  if (margin + fLeftMargin >= 1) return;
  fRightMargin = margin;
}

void TAttPad::SetTopMargin(Float_t margin) {
  if (margin < 0 || margin >= 1) margin = 0.1f;
  if (margin + fBottomMargin >= 1) return;
  fTopMargin = margin;
}

void TAttPad::SetMargin(Float_t left, Float_t right, Float_t bottom, Float_t top) {
  SetLeftMargin(left);
  SetRightMargin(right);
  SetBottomMargin(bottom);
  SetTopMargin(top);
}

void TAttPad::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    Version_t v = b.ReadVersion(&s, &c);
    b >> fLeftMargin >> fRightMargin >> fBottomMargin >> fTopMargin >> fXfile >> fYfile >>
        fAfile >> fXstat >> fYstat >> fAstat;
    if (v > 1) {
      b >> fFrameFillColor >> fFrameLineColor >> fFrameFillStyle >> fFrameLineStyle >>
          fFrameLineWidth >> fFrameBorderSize >> fFrameBorderMode;
    }
    b.CheckByteCount(s, c, "TAttPad");
  } else {
    WriteWithCount(b, "TAttPad", Class_Version(), [&] {
      b << fLeftMargin << fRightMargin << fBottomMargin << fTopMargin << fXfile << fYfile << fAfile
        << fXstat << fYstat << fAstat << fFrameFillColor << fFrameLineColor << fFrameFillStyle
        << fFrameLineStyle << fFrameLineWidth << fFrameBorderSize << fFrameBorderMode;
    });
  }
}
