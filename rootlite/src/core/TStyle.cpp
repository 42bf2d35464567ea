// TStyle: ROOT's defaults, the built-in styles, per-axis settings and the list of styles.
#include "TStyle.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "TBuffer.h"
#include "TColor.h"
#include "TError.h"
#include "TList.h"
#include "TROOT.h"

namespace {
// Styles replaced by a newer one of the same name. Something (gStyle, a caller's pointer) may
// still point at them, so they live until the process ends.
std::vector<TStyle*>& RetiredStyles() {
  static std::vector<TStyle*>* retired = new std::vector<TStyle*>;  // never destroyed
  return *retired;
}

struct AxisSet {
  bool x, y, z;
};

AxisSet AxesOf(Option_t* axis) {
  TString opt = axis ? axis : "";
  opt.ToLower();
  return AxisSet{opt.Contains('x'), opt.Contains('y'), opt.Contains('z')};
}
}  // namespace

TStyle*& TStyle::CurrentStyle() {
  static TStyle* current = nullptr;
  ROOT::GetROOT();  // the first use builds gROOT with its styles, "Modern" current
  return current;
}

TStyle::TStyle() : TNamed() { Reset(); }

TStyle::TStyle(const char* name, const char* title) : TNamed(name, title) {
  TList* styles = gROOT->GetListOfStyles();
  // A style of the same name leaves the list; as when ROOT deletes it, the last remaining
  // style becomes current if it was.
  if (TStyle* old = gROOT->GetStyle(GetName())) {
    styles->Remove(old);
    RetiredStyles().push_back(old);
    if (gStyle == old) gStyle = static_cast<TStyle*>(styles->Last());
  }
  Reset();
  styles->Add(this);
  ApplyBuiltInSettings(GetName());
}

TStyle::~TStyle() {
  TList* styles = gROOT->GetListOfStyles();
  styles->Remove(this);
  if (gStyle == this) gStyle = static_cast<TStyle*>(styles->Last());
}

void TStyle::BuildStyles() {
  new TStyle("Plain", "Plain Style (no colors/fill areas)");
  new TStyle("Bold", "Bold Style");
  new TStyle("Video", "Style for video presentation histograms");
  new TStyle("Pub", "Style for Publications");
  new TStyle("Classic", "Classic Style");
  new TStyle("Default", "Equivalent to Classic");
  new TStyle("Modern", "Modern Style");
  new TStyle("ATLAS", "ATLAS Style");
  new TStyle("BELLE2", "Belle II Style");
}

void TStyle::cd() { gStyle = this; }

void TStyle::Copy(TObject& obj) const {
  TStyle* to = dynamic_cast<TStyle*>(&obj);
  if (!to || to == this) return;
  const TString name = to->GetName(), title = to->GetTitle();
  *to = *this;
  to->SetName(name.Data());
  to->SetTitle(title.Data());
}

void TStyle::Reset(Option_t* opt) {
  fIsReading = kTRUE;
  TAttLine::ResetAttLine();
  TAttFill::ResetAttFill();
  TAttText::ResetAttText();
  TAttMarker::ResetAttMarker();
  SetFillStyle(1001);
  SetFillColor(19);
  // The axes start from the current style's axes (ROOT's fixed defaults when none exists yet).
  fXaxis.ResetAttAxis("X");
  fYaxis.ResetAttAxis("Y");
  fZaxis.ResetAttAxis("Z");
  fCanvasPreferGL = kFALSE;
  fCanvasColor = 19;
  fCanvasBorderSize = 2;
  fCanvasBorderMode = 1;
  fCanvasDefH = 500;
  fCanvasDefW = 700;
  fCanvasDefX = 10;
  fCanvasDefY = 10;
  fPadColor = fCanvasColor;
  fPadBorderSize = fCanvasBorderSize;
  fPadBorderMode = fCanvasBorderMode;
  fPadBottomMargin = 0.1f;
  fPadTopMargin = 0.1f;
  fPadLeftMargin = 0.1f;
  fPadRightMargin = 0.1f;
  fPadGridX = kFALSE;
  fPadGridY = kFALSE;
  fPadTickX = 0;
  fPadTickY = 0;
  fFuncColor = 1;
  fFuncStyle = 1;
  fFuncWidth = 3;
  fGridColor = 0;
  fGridStyle = 3;
  fGridWidth = 1;
  fHatchesSpacing = 1;
  fHatchesLineWidth = 1;
  fHistLineColor = 1;
  fHistFillColor = 0;
  fHistFillStyle = 1001;
  fHistLineStyle = 1;
  fHistLineWidth = 1;
  fHistMinimumZero = kFALSE;
  fHistTopMargin = 0.05;
  fFrameLineColor = 1;
  fFrameFillColor = 0;
  fFrameFillStyle = 1001;
  fFrameLineStyle = 1;
  fFrameLineWidth = 1;
  fFrameBorderSize = 1;
  fFrameBorderMode = 1;
  fBarWidth = 1;
  fBarOffset = 0;
  fDrawBorder = 0;
  fOptLogx = 0;
  fOptLogy = 0;
  fOptLogz = 0;
  fOptDate = 0;
  fOptFile = 0;
  fOptFit = 0;
  fOptStat = 1;
  fOptTitle = 1;
  fEndErrorSize = 2;
  fErrorX = 0.5f;
  fScreenFactor = 1;
  fStatColor = fCanvasColor;
  fStatTextColor = 1;
  fStatBorderSize = 2;
  fStatFont = 62;
  fStatFontSize = 0;
  fStatStyle = 1001;
  fStatW = 0.20f;
  fStatH = 0.16f;
  fStatX = 0.98f;
  fStatY = 0.995f;
  SetStatFormat();
  SetFitFormat();
  SetPaintTextFormat();
  fTitleAlign = 13;
  fTitleColor = fCanvasColor;
  fTitleTextColor = 1;
  fTitleFont = 62;
  fTitleFontSize = 0;
  fTitleStyle = 1001;
  fTitleBorderSize = 2;
  fTitleW = 0;
  fTitleH = 0;
  fTitleX = 0.01f;
  fTitleY = 0.995f;
  fShowEventStatus = 0;
  fShowEditor = 0;
  fShowToolBar = 0;
  fLegoInnerR = 0.5f;
  fHeaderPS = "";
  fTitlePS = "";
  fStripDecimals = kTRUE;
  fNumberContours = 20;
  fLegendBorderSize = 4;
  fLegendFont = 62;
  fLegendTextSize = 0.;
  fLegendFillColor = 0;
  fImageScaling = 1.f;
  fAxisMaxDigits = 5;

  SetDateX();
  SetDateY();
  fAttDate.SetTextSize(0.025f);
  fAttDate.SetTextAlign(11);
  SetLineScalePS();
  SetJoinLinePS();
  SetCapLinePS();
  SetColorModelPS();
  SetLineStyleString(1, " ");
  SetLineStyleString(2, "12 12");
  SetLineStyleString(3, "4 8");
  SetLineStyleString(4, "12 16 4 16");
  SetLineStyleString(5, "20 12 4 12");
  SetLineStyleString(6, "20 12 4 12 4 12 4 12");
  SetLineStyleString(7, "20 20");
  SetLineStyleString(8, "20 12 4 12 4 12");
  SetLineStyleString(9, "80 20");
  SetLineStyleString(10, "80 40 4 40");
  for (Int_t i = 11; i < 30; ++i) SetLineStyleString(i, " ");

  SetPaperSize();
  SetPalette();
  fTimeOffset = 788918400;  // 1995-01-01 00:00:00 UTC

  if (opt && *opt) ApplyBuiltInSettings(opt);
}

void TStyle::ApplyBuiltInSettings(const char* name) {
  const TString n = name ? name : "";
  if (n == "Modern") {
    SetFrameBorderMode(0);
    SetFrameFillColor(0);
    SetCanvasBorderMode(0);
    SetCanvasColor(0);
    SetPadBorderMode(0);
    SetPadColor(0);
    SetStatColor(0);
    SetTitleFont(42, "");
    SetLabelFont(42, "x");
    SetTitleFont(42, "x");
    SetLabelFont(42, "y");
    SetTitleFont(42, "y");
    SetLabelFont(42, "z");
    SetTitleFont(42, "z");
    SetStatFont(42);
    SetLabelSize(0.035, "x");
    SetTitleSize(0.035, "x");
    SetLabelSize(0.035, "y");
    SetTitleSize(0.035, "y");
    SetLabelSize(0.035, "z");
    SetTitleSize(0.035, "z");
    SetTitleSize(0.050, "");
    SetTitleAlign(23);
    SetTitleX(0.5);
    SetTitleBorderSize(0);
    SetTitleFillColor(0);
    SetTitleStyle(0);
    SetStatBorderSize(1);
    SetOptStat(1111);
    SetStatY(0.935);
    SetHistLineColor(kBlue + 2);
    SetLegendBorderSize(1);
    SetLegendFillColor(0);
    SetLegendFont(42);
    SetLegendTextSize(0.);
    SetFuncWidth(2);
    SetFuncColor(2);
  } else if (n == "Plain") {
    SetFrameBorderMode(0);
    SetFrameFillColor(0);
    SetCanvasBorderMode(0);
    SetPadBorderMode(0);
    SetPadColor(0);
    SetCanvasColor(0);
    SetTitleFillColor(0);
    SetTitleBorderSize(1);
    SetStatColor(0);
    SetStatBorderSize(1);
    SetLegendBorderSize(1);
  } else if (n == "Bold" || n == "Video" || n == "Pub") {
    const bool video = n == "Video";
    const bool pub = n == "Pub";
    if (pub) {
      SetOptTitle(0);
      SetOptStat(0);
      SetPalette(8, nullptr);
    } else {
      SetPalette(1, nullptr);
    }
    SetCanvasColor(10);
    SetCanvasBorderMode(0);
    SetFrameLineWidth(3);
    SetFrameFillColor(10);
    SetPadColor(10);
    SetPadTickX(1);
    SetPadTickY(1);
    SetPadBottomMargin(video ? 0.2 : 0.15);
    SetPadLeftMargin(video ? 0.2 : 0.15);
    SetHistLineWidth(video ? 8 : 3);
    SetHistLineColor(kRed);
    if (!video) {
      SetFuncWidth(3);
      SetFuncColor(kGreen);
      SetLineWidth(3);
      SetLabelSize(0.05, "xyz");
      SetLabelOffset(0.01, "y");
      SetLabelColor(pub ? kBlack : kBlue, pub ? "xyz" : "xy");
      SetTitleSize(0.06, "xyz");
      SetTitleOffset(1.3, "Y");
      SetTitleFillColor(10);
      SetTitleTextColor(kBlue);
      if (!pub) SetStatColor(10);
    } else {
      SetLabelSize(0.06, "xyz");
      SetLabelColor(kBlue, "xyz");
      SetTitleSize(0.08, "xyz");
      SetTitleFillColor(10);
      SetTitleTextColor(kBlue);
      SetStatColor(10);
      SetFuncWidth(8);
      SetFuncColor(kGreen);
      SetLineWidth(3);
    }
  } else if (n == "ATLAS" || n == "BELLE2") {
    const bool atlas = n == "ATLAS";
    SetFrameBorderMode(0);
    SetFrameFillColor(0);
    SetCanvasBorderMode(0);
    SetCanvasColor(0);
    SetPadBorderMode(0);
    SetPadColor(0);
    SetStatColor(0);
    SetPaperSize(20, 26);
    SetPadTopMargin(0.05);
    SetPadRightMargin(0.05);
    SetPadBottomMargin(0.16);
    SetPadLeftMargin(0.16);
    SetTitleXOffset(atlas ? 1.4 : 1.0);
    SetTitleYOffset(atlas ? 1.4 : 1.0);
    const Style_t font = 42;
    const Double_t tsize = 0.05;
    SetTextFont(font);
    SetTextSize(tsize);
    SetLabelFont(font, "xyz");
    SetTitleFont(font, "xyz");
    SetLabelSize(tsize, "xyz");
    SetTitleSize(atlas ? tsize : 0.065, "xyz");
    if (!atlas) {
      SetTitleOffset(1.1, "xyz");
      SetLabelOffset(0.015, "xyz");
      SetTickLength(0.03, "x");
      SetTickLength(0.02, "y");
    }
    SetMarkerStyle(20);
    SetMarkerSize(atlas ? 1.2 : 0.9);
    SetHistLineWidth(2);
    SetLineStyleString(2, "[12 12]");
    if (!atlas) SetErrorX(0.001);
    SetEndErrorSize(0.);
    SetOptTitle(0);
    SetOptStat(0);
    SetOptFit(0);
    SetPadTickX(atlas ? 1 : 0);
    SetPadTickY(atlas ? 1 : 0);
    if (!atlas) SetFrameLineWidth(2);
  }
}

Int_t TStyle::AxisChoice(Option_t* axis) const {
  if (!axis) return 0;
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(axis[0])));
  if (c == 'X') return 1;
  if (c == 'Y') return 2;
  if (c == 'Z') return 3;
  return 0;
}

// ---- per-axis getters: the first letter chooses ----

#define ROOTLITE_AXIS_GETTER(TYPE, NAME, PADVALUE)                 \
  TYPE TStyle::NAME(Option_t* axis) const {                        \
    switch (AxisChoice(axis)) {                                    \
      case 1: return fXaxis.NAME();                                \
      case 2: return fYaxis.NAME();                                \
      case 3: return fZaxis.NAME();                                \
      default: return PADVALUE;                                    \
    }                                                              \
  }
ROOTLITE_AXIS_GETTER(Int_t, GetNdivisions, 0)
ROOTLITE_AXIS_GETTER(Color_t, GetAxisColor, 0)
ROOTLITE_AXIS_GETTER(Color_t, GetLabelColor, 0)
ROOTLITE_AXIS_GETTER(Style_t, GetLabelFont, 0)
ROOTLITE_AXIS_GETTER(Float_t, GetLabelOffset, 0)
ROOTLITE_AXIS_GETTER(Float_t, GetLabelSize, 0)
ROOTLITE_AXIS_GETTER(Float_t, GetTickLength, 0)
ROOTLITE_AXIS_GETTER(Float_t, GetTitleOffset, 0)
ROOTLITE_AXIS_GETTER(Color_t, GetTitleColor, fTitleTextColor)
ROOTLITE_AXIS_GETTER(Style_t, GetTitleFont, fTitleFont)
ROOTLITE_AXIS_GETTER(Float_t, GetTitleSize, fTitleFontSize)
#undef ROOTLITE_AXIS_GETTER

// ---- per-axis setters: every axis letter in the option, any case ----

#define ROOTLITE_AXIS_SETTER(TYPE, NAME)                           \
  void TStyle::NAME(TYPE value, Option_t* axis) {                  \
    const AxisSet a = AxesOf(axis);                                \
    if (a.x) fXaxis.NAME(value);                                   \
    if (a.y) fYaxis.NAME(value);                                   \
    if (a.z) fZaxis.NAME(value);                                   \
  }
ROOTLITE_AXIS_SETTER(Color_t, SetAxisColor)
ROOTLITE_AXIS_SETTER(Color_t, SetLabelColor)
ROOTLITE_AXIS_SETTER(Style_t, SetLabelFont)
ROOTLITE_AXIS_SETTER(Float_t, SetLabelOffset)
ROOTLITE_AXIS_SETTER(Float_t, SetLabelSize)
ROOTLITE_AXIS_SETTER(Float_t, SetTickLength)
ROOTLITE_AXIS_SETTER(Float_t, SetTitleOffset)
#undef ROOTLITE_AXIS_SETTER

void TStyle::SetNdivisions(Int_t n, Option_t* axis) {
  const AxisSet a = AxesOf(axis);
  if (a.x) fXaxis.SetNdivisions(n);
  if (a.y) fYaxis.SetNdivisions(n);
  if (a.z) fZaxis.SetNdivisions(n);
}

// Title setters: an option naming no axis addresses the pad title.
#define ROOTLITE_TITLE_SETTER(TYPE, NAME, PADMEMBER)               \
  void TStyle::NAME(TYPE value, Option_t* axis) {                  \
    const AxisSet a = AxesOf(axis);                                \
    if (a.x) fXaxis.NAME(value);                                   \
    if (a.y) fYaxis.NAME(value);                                   \
    if (a.z) fZaxis.NAME(value);                                   \
    if (!a.x && !a.y && !a.z) PADMEMBER = value;                   \
  }
ROOTLITE_TITLE_SETTER(Color_t, SetTitleColor, fTitleColor)
ROOTLITE_TITLE_SETTER(Style_t, SetTitleFont, fTitleFont)
ROOTLITE_TITLE_SETTER(Float_t, SetTitleSize, fTitleFontSize)
#undef ROOTLITE_TITLE_SETTER

// ---- the rest ----

void TStyle::SetEndErrorSize(Float_t np) { fEndErrorSize = np >= 0 ? np : 0; }

void TStyle::SetOptDate(Int_t optdate) {
  fOptDate = optdate;
  const Int_t mode = optdate % 10;
  if (mode == 1) {
    SetDateX(0.01f);
    SetDateY(0.01f);
    fAttDate.SetTextAlign(11);
  } else if (mode == 2) {
    SetDateX(0.99f);
    SetDateY(0.01f);
    fAttDate.SetTextAlign(31);
  } else if (mode == 3) {
    SetDateX(0.99f);
    SetDateY(0.99f);
    fAttDate.SetTextAlign(33);
  }
}

void TStyle::SetOptStat(Int_t stat) { fOptStat = stat; }

void TStyle::SetOptStat(Option_t* stat) {
  const TString opt = stat ? stat : "";
  Int_t mode = 0;
  if (opt.Contains('n')) mode += 1;
  if (opt.Contains('e')) mode += 10;
  if (opt.Contains('m')) mode += 100;
  if (opt.Contains('M')) mode += 200;
  if (opt.Contains('r')) mode += 1000;
  if (opt.Contains('R')) mode += 2000;
  if (opt.Contains('u')) mode += 10000;
  if (opt.Contains('o')) mode += 100000;
  if (opt.Contains('i')) mode += 1000000;
  if (opt.Contains('I')) mode += 2000000;
  if (opt.Contains('s')) mode += 10000000;
  if (opt.Contains('S')) mode += 20000000;
  if (opt.Contains('k')) mode += 100000000;
  if (opt.Contains('K')) mode += 200000000;
  // 1 alone would read as the old shortcut for 1111; the name alone has its own code.
  if (mode == 1) mode = 1000000001;
  SetOptStat(mode);
}

void TStyle::SetNumberContours(Int_t number) {
  if (number > 0 && number < 1000) {
    fNumberContours = number;
    return;
  }
  Error("SetNumberContours", "Illegal number of contours: %d, must be > 0 and < 1000", number);
}

void TStyle::SetPaperSize(EPaperSize size) {
  switch (size) {
    case kA4: SetPaperSize(20, 26); break;
    case kUSLetter: SetPaperSize(20, 24); break;
    default: Error("SetPaperSize", "illegal paper size %d", static_cast<int>(size)); break;
  }
}

const char* TStyle::GetLineStyleString(Int_t i) const {
  if (i < 1 || i > 29) return fLineStyle[0].Data();
  return fLineStyle[i].Data();
}

void TStyle::SetLineStyleString(Int_t i, const char* text) {
  TString st = " ";
  st += text ? text : "";
  // Only the first '[' and the first ']' are blanked, as ROOT does.
  Ssiz_t open = st.First('[');
  if (open != TString::kNPOS) st[open] = ' ';
  Ssiz_t close = st.First(']');
  if (close != TString::kNPOS) st[close] = ' ';
  if (i >= 1 && i <= 29) fLineStyle[i] = st;
}

Int_t TStyle::GetColorPalette(Int_t i) const { return TColor::GetColorPalette(i); }
Int_t TStyle::GetNumberOfColors() const { return TColor::GetNumberOfColors(); }

void TStyle::SetPalette(Int_t ncolors, Int_t* colors, Float_t alpha) {
  TColor::SetPalette(ncolors, colors, alpha);
}

void TStyle::Streamer(TBuffer& b) {
  // Styles are process settings, never stored by rootlite; a style met in a file is skipped.
  if (b.IsReading()) {
    UInt_t s, c;
    b.ReadVersion(&s, &c);
    b.SkipObject(s, c);
  } else {
    Error("Streamer", "writing a TStyle is not supported");
    b.SetError("TStyle cannot be written");
  }
}
