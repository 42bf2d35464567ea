// Paves: TPave, TPaveText and TPaveStats.
#include "TPave.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "TBuffer.h"
#include "TError.h"
#include "TLatex.h"
#include "TLine.h"
#include "TList.h"
#include "TPaveStats.h"
#include "TPaveText.h"
#include "TStyle.h"
#include "TVirtualPad.h"
#include "meta/MemberWise.h"

// ---------------------------------------------------------------------------------- TPave

TPave::TPave() : TBox() {}

TPave::TPave(Double_t x1, Double_t y1, Double_t x2, Double_t y2, Int_t bordersize,
             Option_t* option)
    : TBox(x1, y1, x2, y2), fBorderSize(bordersize), fOption(option ? option : "") {
  if (fOption == "NDC" || fOption == "ndc") fOption = "brNDC";
  SetFillColor(gStyle->GetFillColor());
  SetFillStyle(gStyle->GetFillStyle());
  SetLineColor(gStyle->GetLineColor());
  SetLineStyle(gStyle->GetLineStyle());
  fShadowColor = GetLineColor();
}

TPave* TPave::DrawPave(Double_t x1, Double_t y1, Double_t x2, Double_t y2, Int_t bordersize,
                       Option_t* option) {
  auto* pave = new TPave(x1, y1, x2, y2, bordersize, option);
  static_cast<TAttLine&>(*pave) = *this;
  static_cast<TAttFill&>(*pave) = *this;
  pave->SetBit(kCanDelete);
  pave->AppendPad(option);
  return pave;
}

void TPave::Draw(Option_t* option) {
  AppendPad(option && *option ? option : GetOption());
}

void TPave::ConvertNDCtoPad() {
  if (!gPad) return;
  const Double_t dpx = gPad->GetX2() - gPad->GetX1();
  const Double_t dpy = gPad->GetY2() - gPad->GetY1();
  const Double_t xp1 = gPad->GetX1();
  const Double_t yp1 = gPad->GetY1();
  // The pad's range is not known when a pave is made, so this is done on first painting.
  if (!fInit) {
    fInit = 1;
    if (fOption.Contains("NDC")) {
      fX1NDC = fX1;
      fY1NDC = fY1;
      fX2NDC = fX2;
      fY2NDC = fY2;
    } else {
      if (gPad->GetLogx()) {
        if (fX1 > 0) fX1 = std::log10(fX1);
        if (fX2 > 0) fX2 = std::log10(fX2);
      }
      if (gPad->GetLogy()) {
        if (fY1 > 0) fY1 = std::log10(fY1);
        if (fY2 > 0) fY2 = std::log10(fY2);
      }
      fX1NDC = (fX1 - xp1) / dpx;
      fY1NDC = (fY1 - yp1) / dpy;
      fX2NDC = (fX2 - xp1) / dpx;
      fY2NDC = (fY2 - yp1) / dpy;
      return;
    }
  } else if (!fOption.Contains("NDC")) {
    return;
  }
  fX1 = xp1 + fX1NDC * dpx;
  fY1 = yp1 + fY1NDC * dpy;
  fX2 = xp1 + fX2NDC * dpx;
  fY2 = yp1 + fY2NDC * dpy;
}

template <>
struct rootlite::Members<TPave> {
  static const MemberTable<TPave>& Table() {
    static const MemberTable<TPave> t = MemberTable<TPave>()
                                            .InPlace("TBox", [](TPave& p, TBuffer& b) { p.TBox::Streamer(b); })
                                            .Number("fX1NDC", &TPave::fX1NDC)
                                            .Number("fY1NDC", &TPave::fY1NDC)
                                            .Number("fX2NDC", &TPave::fX2NDC)
                                            .Number("fY2NDC", &TPave::fY2NDC)
                                            .Number("fBorderSize", &TPave::fBorderSize)
                                            .Number("fInit", &TPave::fInit)
                                            .Number("fShadowColor", &TPave::fShadowColor)
                                            .Number("fCornerRadius", &TPave::fCornerRadius)
                                            .String("fOption", &TPave::fOption)
                                            .String("fName", &TPave::fName);
    return t;
  }
};

template <>
struct rootlite::Members<TPaveText> {
  static void ReadLines(TPaveText& p, TBuffer& b) {
    if (p.fLines) p.fLines->Delete();
    delete p.fLines;
    p.fLines = b.ReadOwnedObject<TList>("TPaveText: lines are not a list of their own");
    b.AdoptElements(p.fLines, "TPaveText: a line belongs to another object");
    if (!p.fLines) p.fLines = new TList;
  }
  static const MemberTable<TPaveText>& Table() {
    static const MemberTable<TPaveText> t =
        MemberTable<TPaveText>()
            .InPlace("TPave", [](TPaveText& p, TBuffer& b) { p.TPave::Streamer(b); })
            .Base<TAttText>("TAttText")
            .String("fLabel", &TPaveText::fLabel)
            .Number("fLongest", &TPaveText::fLongest)
            .Number("fMargin", &TPaveText::fMargin)
            .InPlace("fLines", &ReadLines);
    return t;
  }
};

namespace {
// Versions read here (the older ones as they always were); later ones by the file's layout.
constexpr rootlite::VersionWindow kTPaveVersions{1, 3};
constexpr rootlite::VersionWindow kTPaveTextVersions{1, 2};
}  // namespace

void TPave::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s = 0, c = 0;
    const Version_t v = b.ReadVersion(&s, &c);
    if (!kTPaveVersions.Contains(v)) return rootlite::ReadMemberWise(b, *this, "TPave", v, s, c);
    TBox::Streamer(b);
    b >> fX1NDC >> fY1NDC >> fX2NDC >> fY2NDC >> fBorderSize >> fInit >> fShadowColor >> fCornerRadius;
    b.ReadTString(fOption);
    b.ReadTString(fName);
    b.CheckByteCount(s, c, "TPave");
  } else {
    UInt_t c = b.WriteVersion(Class_Version(), kTRUE);
    TBox::Streamer(b);
    b << fX1NDC << fY1NDC << fX2NDC << fY2NDC << fBorderSize << fInit << fShadowColor << fCornerRadius;
    b.WriteTString(fOption);
    b.WriteTString(fName);
    b.SetByteCount(c, kTRUE);
    b.NoteClassWritten("TPave");
  }
}

// ------------------------------------------------------------------------------ TPaveText

TPaveText::TPaveText() : TPave(), TAttText() {}

TPaveText::TPaveText(Double_t x1, Double_t y1, Double_t x2, Double_t y2, Option_t* option)
    : TPave(x1, y1, x2, y2, 4, option),
      TAttText(22, 0, gStyle->GetTextColor(), gStyle->GetTextFont(), 0),
      fLines(new TList) {}

TPaveText::~TPaveText() {
  if (fLines) fLines->Delete();
  delete fLines;
}

TText* TPaveText::AddText(const char* label) { return AddText(0, 0, label); }

TText* TPaveText::AddText(Double_t x1, Double_t y1, const char* label) {
  const char* text = label ? label : "";
  TLatex* t = new TLatex(x1, y1, text);
  t->SetTextAlign(0);
  t->SetTextAngle(0);
  t->SetTextColor(0);
  t->SetTextFont(0);
  t->SetTextSize(0);
  const Int_t nch = static_cast<Int_t>(std::strlen(text));
  if (nch > fLongest) fLongest = nch;
  if (!fLines) fLines = new TList;
  fLines->Add(t);
  return t;
}

void TPaveText::ReadFile(const char* filename, Option_t* option, Int_t nlines, Int_t fromline) {
  const TString opt = option ? option : "";
  if (!opt.Contains("+")) Clear();
  SetTextAlign(12);
  std::string name = filename ? filename : "";
  if (!name.empty() && name.back() == ';') name.pop_back();
  if (name.empty()) return;
  std::ifstream in(name);
  if (!in.good()) {
    ::Error("TPaveText::ReadFile", "illegal file name %s", name.c_str());
    return;
  }
  TText* last = nullptr;
  std::string line;
  for (Int_t k = 0; std::getline(in, line); ++k) {
    if (k < fromline || k >= fromline + nlines) continue;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string::size_type at = line.find("+SetText");
    if (at != std::string::npos) {
      // An attribute of the previous line: "+SetText<Attr>(<value>)".
      const std::string rest = line.substr(at + 8);
      const std::string::size_type open = rest.find('('), close = rest.find(')');
      if (open == std::string::npos || close == std::string::npos || close < open) continue;
      const std::string attr = rest.substr(0, open);
      const char* value = rest.c_str() + open + 1;
      if (!last) continue;
      if (attr == "Color") last->SetTextColor(static_cast<Color_t>(std::atoi(value)));
      else if (attr == "Align") last->SetTextAlign(static_cast<Short_t>(std::atoi(value)));
      else if (attr == "Font") last->SetTextFont(static_cast<Font_t>(std::atoi(value)));
      else if (attr == "Size") last->SetTextSize(static_cast<Float_t>(std::atof(value)));
      else if (attr == "Angle") last->SetTextAngle(static_cast<Float_t>(std::atof(value)));
      continue;
    }
    last = AddText(line.c_str());
  }
}

void TPaveText::Clear(Option_t*) {
  if (fLines) fLines->Delete();
  fLongest = 0;
}

TText* TPaveText::GetLine(Int_t number) const {
  if (!fLines || number < 0 || number >= fLines->GetSize()) return nullptr;
  return dynamic_cast<TText*>(fLines->At(number));
}

TText* TPaveText::GetLineWith(const char* text) const {
  if (!fLines || !text) return nullptr;
  for (TObject* obj : *fLines)
    if (std::strstr(obj->GetTitle(), text)) return dynamic_cast<TText*>(obj);
  return nullptr;
}

Int_t TPaveText::GetSize() const {
  // Text lines only: lines and boxes take no row.
  Int_t n = 0;
  if (fLines)
    for (TObject* obj : *fLines) n += dynamic_cast<TText*>(obj) != nullptr;
  return n;
}

TLine* TPaveText::AddLine(Double_t x1, Double_t y1, Double_t x2, Double_t y2) {
  auto* line = new TLine(x1, y1, x2, y2);
  if (!fLines) fLines = new TList;
  fLines->Add(line);
  return line;
}

TBox* TPaveText::AddBox(Double_t x1, Double_t y1, Double_t x2, Double_t y2) {
  auto* box = new TBox(x1, y1, x2, y2);
  if (!fLines) fLines = new TList;
  fLines->Add(box);
  return box;
}

void TPaveText::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s = 0, c = 0;
    const Version_t v = b.ReadVersion(&s, &c);
    if (!kTPaveTextVersions.Contains(v)) {
      rootlite::ReadMemberWise(b, *this, "TPaveText", v, s, c);
      if (!fLines) fLines = new TList;
      return;
    }
    TPave::Streamer(b);
    TAttText::Streamer(b);
    b.ReadTString(fLabel);
    b >> fLongest >> fMargin;
    if (fLines) fLines->Delete();
    delete fLines;
    fLines = b.ReadOwnedObject<TList>("TPaveText: lines are not a list of their own");
    b.AdoptElements(fLines, "TPaveText: a line belongs to another object");
    if (!fLines) fLines = new TList;
    b.CheckByteCount(s, c, "TPaveText");
  } else {
    UInt_t c = b.WriteVersion(Class_Version(), kTRUE);
    TPave::Streamer(b);
    TAttText::Streamer(b);
    b.WriteTString(fLabel);
    b << fLongest << fMargin;
    b.WriteObjectAny(fLines);
    b.SetByteCount(c, kTRUE);
    b.NoteClassWritten("TPaveText");
  }
}

// ----------------------------------------------------------------------------- TPaveStats

TPaveStats::TPaveStats() : TPaveText() {}

TPaveStats::TPaveStats(Double_t x1, Double_t y1, Double_t x2, Double_t y2, Option_t* option)
    : TPaveText(x1, y1, x2, y2, option),
      fOptFit(gStyle->GetOptFit()),
      fOptStat(gStyle->GetOptStat()),
      fFitFormat(gStyle->GetFitFormat()),
      fStatFormat(gStyle->GetStatFormat()) {}

void TPaveStats::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s = 0, c = 0;
    const Version_t v = b.ReadVersion(&s, &c);
    TPaveText::Streamer(b);
    // From version 5 (ROOT 6.22) the abstract TVirtualPaveStats base follows, an empty record.
    if (v >= 5) {
      UInt_t bs = 0, bc = 0;
      b.ReadVersion(&bs, &bc);
      b.CheckByteCount(bs, bc, "TVirtualPaveStats");
    }
    b >> fOptFit >> fOptStat;
    b.ReadTString(fFitFormat);
    b.ReadTString(fStatFormat);
    // The parent is the object that owns this box (usually the record's histogram itself).
    fParent = b.ReadReference<TObject>("TPaveStats: parent is not an object read before");
    b.CheckByteCount(s, c, "TPaveStats");
  } else {
    UInt_t c = b.WriteVersion(Class_Version(), kTRUE);
    TPaveText::Streamer(b);
    b << fOptFit << fOptStat;
    b.WriteTString(fFitFormat);
    b.WriteTString(fStatFormat);
    b.WriteObjectAny(fParent);
    b.SetByteCount(c, kTRUE);
    b.NoteClassWritten("TPaveStats");
  }
}
