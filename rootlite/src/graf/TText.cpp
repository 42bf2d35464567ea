// Texts: TText and TLatex.
#include "TText.h"

#include "TBuffer.h"
#include "TLatex.h"

TText::TText(Double_t x, Double_t y, const char* text)
    : TNamed("", text ? text : ""), TAttText(), fX(x), fY(y) {}

void TText::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s = 0, c = 0;
    Version_t v = b.ReadVersion(&s, &c);
    TNamed::Streamer(b);
    TAttText::Streamer(b);
    if (v >= 3) TAttBBox2D::Streamer(b);
    if (v >= 2) {
      b >> fX >> fY;
    } else {
      Float_t x = 0, y = 0;
      b >> x >> y;
      fX = x;
      fY = y;
    }
    b.CheckByteCount(s, c, "TText");
  } else {
    UInt_t c = b.WriteVersion(Class_Version(), kTRUE);
    TNamed::Streamer(b);
    TAttText::Streamer(b);
    TAttBBox2D::Streamer(b);
    b << fX << fY;
    b.SetByteCount(c, kTRUE);
    b.NoteClassWritten("TText");
  }
}

TLatex::TLatex() : TText(), TAttLine() { SetLineWidth(2); }

TLatex::TLatex(Double_t x, Double_t y, const char* text) : TText(x, y, text), TAttLine() {
  SetLineWidth(2);
}

void TLatex::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s = 0, c = 0;
    b.ReadVersion(&s, &c);
    TText::Streamer(b);
    TAttLine::Streamer(b);
    b >> fLimitFactorSize >> fOriginSize;
    b.CheckByteCount(s, c, "TLatex");
  } else {
    UInt_t c = b.WriteVersion(Class_Version(), kTRUE);
    TText::Streamer(b);
    TAttLine::Streamer(b);
    b << fLimitFactorSize << fOriginSize;
    b.SetByteCount(c, kTRUE);
    b.NoteClassWritten("TLatex");
  }
}
