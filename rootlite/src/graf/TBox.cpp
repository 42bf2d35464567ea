// Boxes: TAttBBox2D (an empty base record), TBox, TWbox, TFrame and TLine.
#include "TBox.h"

#include <algorithm>

#include "TBuffer.h"
#include "TFrame.h"
#include "TLine.h"
#include "TWbox.h"
#include "meta/EntryStreamer.h"

void TAttBBox2D::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s = 0, c = 0;
    b.ReadVersion(&s, &c);
    b.CheckByteCount(s, c, "TAttBBox2D");
  } else {
    UInt_t c = b.WriteVersion(Class_Version(), kTRUE);
    b.SetByteCount(c, kTRUE);
    b.NoteClassWritten("TAttBBox2D");
  }
}

TBox::TBox() : TAttLine(), TAttFill() {}

// Corners given in either order are kept lower-left, upper-right, as ROOT's TBox keeps them.
TBox::TBox(Double_t x1, Double_t y1, Double_t x2, Double_t y2)
    : TAttLine(),
      TAttFill(),
      fX1(std::min(x1, x2)),
      fY1(std::min(y1, y2)),
      fX2(std::max(x1, x2)),
      fY2(std::max(y1, y2)) {}

// Each class streams from its class-dictionary entry; versions other than the entry's are
// read through the file's own layout for them (ROOT 5's TLine and TBox v2 without the
// bounding-box base, v1 with float corners).
template <>
struct rootlite::Members<TBox> {
  static const EntryMembers<TBox>& Entry() {
    static const EntryMembers<TBox> m = EntryMembers<TBox>()
                                            .Base<TObject>("TObject")
                                            .Base<TAttLine>("TAttLine")
                                            .Base<TAttFill>("TAttFill")
                                            .Base<TAttBBox2D>("TAttBBox2D")
                                            .Number("fX1", &TBox::fX1)
                                            .Number("fY1", &TBox::fY1)
                                            .Number("fX2", &TBox::fX2)
                                            .Number("fY2", &TBox::fY2);
    return m;
  }
  static const MemberTable<TBox>& Table() { return Entry().Table(); }
};

template <>
struct rootlite::Members<TWbox> {
  static const EntryMembers<TWbox>& Entry() {
    static const EntryMembers<TWbox> m = EntryMembers<TWbox>()
                                             .Base<TBox>("TBox")
                                             .Number("fBorderSize", &TWbox::fBorderSize)
                                             .Number("fBorderMode", &TWbox::fBorderMode);
    return m;
  }
  static const MemberTable<TWbox>& Table() { return Entry().Table(); }
};

template <>
struct rootlite::Members<TFrame> {
  static const EntryMembers<TFrame>& Entry() {
    static const EntryMembers<TFrame> m = EntryMembers<TFrame>().Base<TWbox>("TWbox");
    return m;
  }
  static const MemberTable<TFrame>& Table() { return Entry().Table(); }
};

template <>
struct rootlite::Members<TLine> {
  static const EntryMembers<TLine>& Entry() {
    static const EntryMembers<TLine> m = EntryMembers<TLine>()
                                             .Base<TObject>("TObject")
                                             .Base<TAttLine>("TAttLine")
                                             .Base<TAttBBox2D>("TAttBBox2D")
                                             .Number("fX1", &TLine::fX1)
                                             .Number("fY1", &TLine::fY1)
                                             .Number("fX2", &TLine::fX2)
                                             .Number("fY2", &TLine::fY2);
    return m;
  }
  static const MemberTable<TLine>& Table() { return Entry().Table(); }
};

void TBox::Streamer(TBuffer& b) { rootlite::StreamByEntry(b, *this, rootlite::Members<TBox>::Entry()); }

TWbox::TWbox(Double_t x1, Double_t y1, Double_t x2, Double_t y2, Color_t color,
             Short_t bordersize, Short_t bordermode)
    : TBox(x1, y1, x2, y2), fBorderSize(bordersize), fBorderMode(bordermode) {
  SetFillColor(color);
  SetFillStyle(1001);
}

void TWbox::Streamer(TBuffer& b) { rootlite::StreamByEntry(b, *this, rootlite::Members<TWbox>::Entry()); }
void TFrame::Streamer(TBuffer& b) { rootlite::StreamByEntry(b, *this, rootlite::Members<TFrame>::Entry()); }
void TLine::Streamer(TBuffer& b) { rootlite::StreamByEntry(b, *this, rootlite::Members<TLine>::Entry()); }

TBox* TBox::DrawBox(Double_t x1, Double_t y1, Double_t x2, Double_t y2) {
  auto* copy = new TBox(x1, y1, x2, y2);
  static_cast<TAttLine&>(*copy) = *this;
  static_cast<TAttFill&>(*copy) = *this;
  copy->SetBit(kCanDelete);
  copy->AppendPad();
  return copy;
}

TLine* TLine::DrawLine(Double_t x1, Double_t y1, Double_t x2, Double_t y2) {
  auto* copy = new TLine(x1, y1, x2, y2);
  static_cast<TAttLine&>(*copy) = *this;
  copy->SetBit(kCanDelete);
  copy->AppendPad();
  return copy;
}

TLine* TLine::DrawLineNDC(Double_t x1, Double_t y1, Double_t x2, Double_t y2) {
  TLine* copy = DrawLine(x1, y1, x2, y2);
  copy->SetNDC();
  return copy;
}
