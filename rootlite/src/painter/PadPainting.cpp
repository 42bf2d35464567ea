// What painting records in a pad (frame, ranges, statistics boxes, pave coordinates), the walk
// over a pad's primitives, and the writing of a canvas to PDF, PNG or SVG.
#include "graf/PadPainting.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "TBox.h"
#include "TCanvas.h"
#include "TError.h"
#include "TF1.h"
#include "TFrame.h"
#include "TGraph.h"
#include "TH1.h"
#include "TH1F.h"
#include "TLegend.h"
#include "TLine.h"
#include "TArrow.h"
#include "TEllipse.h"
#include "TMarker.h"
#include "TPaveLabel.h"
#include "TPolyLine.h"
#include "TList.h"
#include "TMultiGraph.h"
#include "TGraph2D.h"
#include "TGraphPolar.h"
#include "TH2.h"
#include "THStack.h"
#include "TPave.h"
#include "TPaveStats.h"
#include "TPaveText.h"
#include "TStyle.h"
#include "TText.h"
#include "painter/CairoDevice.h"
#include "painter/PadPainter.h"

namespace rootlite {
namespace paint {

// ---------------------------------------------------------------- attributes

LineAttr LineOf(const TAttLine& att) {
  LineAttr l;
  l.color = att.GetLineColor();
  // Beyond 99 the hundreds are an exclusion band's width (TAttLine::Modify keeps |w| % 100).
  l.width = std::abs(att.GetLineWidth() % 100);
  l.style = att.GetLineStyle();
  if (l.style > 1 && gStyle) l.dashes = gStyle->GetLineStyleString(l.style);
  return l;
}

FillAttr FillOf(const TAttFill& att) { return FillAttr{att.GetFillColor(), att.GetFillStyle()}; }

MarkerAttr MarkerOf(const TAttMarker& att) {
  return MarkerAttr{att.GetMarkerStyle(), att.GetMarkerSize(), att.GetMarkerColor()};
}

// ---------------------------------------------------------------- pad geometry

PadPainter::PadPainter(Device& device, TPad& pad) : dev_(device), pad_(pad) {
  const double ww = device.Width(), wh = device.Height();
  x0_ = pad.GetAbsXlowNDC() * ww;
  w_ = pad.GetAbsWNDC() * ww;
  h_ = pad.GetAbsHNDC() * wh;
  y0_ = (1 - pad.GetAbsYlowNDC() - pad.GetAbsHNDC()) * wh;
  uxmin_ = pad.GetUxmin();
  uxmax_ = pad.GetUxmax();
  uymin_ = pad.GetUymin();
  uymax_ = pad.GetUymax();
}

double PadPainter::Px(double x) const {
  double x1 = pad_.GetX1(), x2 = pad_.GetX2();
  if (!(x2 > x1)) x1 = 0, x2 = 1;
  return x0_ + (x - x1) / (x2 - x1) * w_;
}

double PadPainter::Py(double y) const {
  double y1 = pad_.GetY1(), y2 = pad_.GetY2();
  if (!(y2 > y1)) y1 = 0, y2 = 1;
  return y0_ + h_ - (y - y1) / (y2 - y1) * h_;
}

double PadPainter::XtoPad(double x) const {
  if (!pad_.GetLogx()) return x;
  return x > 0 ? std::log10(x) : pad_.GetUxmin();
}

double PadPainter::YtoPad(double y) const {
  if (!pad_.GetLogy()) return y;
  return y > 0 ? std::log10(y) : pad_.GetUymin();
}

double PadPainter::XPerPixel() const {
  double d = pad_.GetX2() - pad_.GetX1();
  return (d > 0 ? d : 1) / w_;
}

double PadPainter::YPerPixel() const {
  double d = pad_.GetY2() - pad_.GetY1();
  return (d > 0 ? d : 1) / h_;
}

double PadPainter::TextPixels(int font, double size) const {
  return TextSizePixels(font, size, w_, h_);
}

void PadPainter::NotDrawn(const TObject& obj) {
  std::string what = obj.ClassName();
  const char* name = obj.GetName();
  if (name && *name && what != name) what += std::string(" \"") + name + "\"";
  undrawn_.push_back(what);
}

void PadPainter::NotDrawn(const TObject& obj, const char* option) {
  NotDrawn(obj);
  undrawn_.back() += std::string(" with option \"") + option + "\"";
}

void PadPainter::ClipToFrame() { dev_.SetClip(FrameLeft(), FrameTop(), FrameRight(), FrameBottom()); }

void PadPainter::ClipToPad() { dev_.SetClip(x0_, y0_, x0_ + w_, y0_ + h_); }

void PaintFrameBox(PadPainter& p) {
  TFrame* frame = p.Pad().GetFrame();
  if (!frame) return;
  double l = p.Px(frame->GetX1()), r = p.Px(frame->GetX2());
  double t = p.Py(frame->GetY2()), b = p.Py(frame->GetY1());
  FillAttr fill = FillOf(*frame);
  if (fill.style != 0) p.Dev().Box(l, t, r, b, fill, nullptr);
  LineAttr line = LineOf(*frame);
  p.Dev().Polyline({{l, b}, {r, b}, {r, t}, {l, t}, {l, b}}, line);
}

void PadPainter::Paint() {
  // The pad's own area (border mode 0: a plain filled rectangle).
  FillAttr fill = FillOf(pad_);
  if (fill.style != 0) dev_.Box(x0_, y0_, x0_ + w_, y0_ + h_, fill, nullptr);
  ClipToPad();
  TList* prims = pad_.GetListOfPrimitives();
  if (!prims) return;
  for (Int_t i = 0; i < prims->GetSize(); ++i) {
    TObject* obj = prims->At(i);
    const char* option = prims->GetOptionAt(i);
    if (TPad* sub = dynamic_cast<TPad*>(obj)) {
      PadPainter(dev_, *sub).Paint();
      ClipToPad();
    } else if (dynamic_cast<TFrame*>(obj)) {
      PaintFrameBox(*this);
    } else if (TH1* h = dynamic_cast<TH1*>(obj)) {
      PaintHistogram(*this, *h, option);
    } else if (TGraphPolar* gp = dynamic_cast<TGraphPolar*>(obj)) {
      PaintGraphPolar(*this, *gp, option);
    } else if (TGraph* g = dynamic_cast<TGraph*>(obj)) {
      PaintGraph(*this, *g, option);
    } else if (TGraph2D* g2 = dynamic_cast<TGraph2D*>(obj)) {
      PaintGraph2D(*this, *g2, option);
    } else if (TMultiGraph* mg = dynamic_cast<TMultiGraph*>(obj)) {
      PaintMultiGraph(*this, *mg, option);
    } else if (THStack* st = dynamic_cast<THStack*>(obj)) {
      PaintStack(*this, *st, option);
    } else if (TLegend* leg = dynamic_cast<TLegend*>(obj)) {
      PaintLegend(*this, *leg);
    } else if (TPaveStats* st = dynamic_cast<TPaveStats*>(obj)) {
      PaintPaveStats(*this, *st);
    } else if (TPaveText* pt = dynamic_cast<TPaveText*>(obj)) {
      PaintPaveText(*this, *pt);
    } else if (TPaveLabel* label = dynamic_cast<TPaveLabel*>(obj)) {
      PaintPaveLabel(*this, *label);
    } else if (TPave* pave = dynamic_cast<TPave*>(obj)) {
      PaintPave(*this, *pave);
    } else if (PaintStoredAxis(*this, obj)) {
      // A TGaxis, before the TLine it derives from.
    } else if (TArrow* arrow = dynamic_cast<TArrow*>(obj)) {
      PaintArrowPrimitive(*this, *arrow, option);
    } else if (TEllipse* ellipse = dynamic_cast<TEllipse*>(obj)) {
      PaintEllipsePrimitive(*this, *ellipse, option);
    } else if (TPolyLine* polyline = dynamic_cast<TPolyLine*>(obj)) {
      PaintPolyLinePrimitive(*this, *polyline, option);
    } else if (TText* text = dynamic_cast<TText*>(obj)) {
      PaintTextPrimitive(*this, *text);
    } else if (TMarker* marker = dynamic_cast<TMarker*>(obj)) {
      PaintMarkerPrimitive(*this, *marker);
    } else if (TLine* line = dynamic_cast<TLine*>(obj)) {
      bool ndc = line->GetNDC();
      dev_.Line(ndc ? NdcPx(line->GetX1()) : Ux(line->GetX1()), ndc ? NdcPy(line->GetY1()) : Uy(line->GetY1()),
                ndc ? NdcPx(line->GetX2()) : Ux(line->GetX2()), ndc ? NdcPy(line->GetY2()) : Uy(line->GetY2()),
                LineOf(*line));
    } else if (TBox* box = dynamic_cast<TBox*>(obj)) {
      LineAttr line = LineOf(*box);
      dev_.Box(Ux(box->GetX1()), Uy(box->GetY2()), Ux(box->GetX2()), Uy(box->GetY1()), FillOf(*box),
               box->GetFillStyle() == 0 ? &line : nullptr);
    } else if (PaintStoredFunction(*this, *obj, option, false)) {
      ClipToPad();
    } else if (obj && std::strcmp(obj->GetName(), "ListOfColors") == 0) {
      // The colours a ROOT 5 canvas keeps among its primitives: nothing to draw.
    } else if (obj) {
      NotDrawn(*obj);
    }
  }
  dev_.ResetClip();
  // Nothing vanishes silently: what could not be painted is named, one line a pad.
  if (!undrawn_.empty()) {
    std::string names;
    for (const std::string& n : undrawn_) names += (names.empty() ? "" : ", ") + n;
    Warning("TPad::Paint", "%s not drawn", names.c_str());
  }
}

// ---------------------------------------------------------------- what painting records

namespace {

// An automatic statistics box of `nlines` lines for `parent`, placed and dressed from the
// style as THistPainter::PaintStat and TGraphPainter::PaintStats make it.
TPaveStats* NewStatsBox(TObject& parent, int optStat, int nlines) {
  const double stath = 0.25 * nlines * gStyle->GetStatH();
  auto* stats = new TPaveStats(gStyle->GetStatX() - gStyle->GetStatW(), gStyle->GetStatY() - stath,
                               gStyle->GetStatX(), gStyle->GetStatY(), "brNDC");
  stats->SetParent(&parent);
  stats->SetOptFit(gStyle->GetOptFit());
  stats->SetOptStat(optStat);
  stats->SetFillColor(gStyle->GetStatColor());
  stats->SetFillStyle(gStyle->GetStatStyle());
  stats->SetBorderSize(gStyle->GetStatBorderSize());
  stats->SetTextFont(gStyle->GetStatFont());
  // Precision-3 fonts take the style's size in pixels; the others fit the box.
  if (gStyle->GetStatFont() % 10 > 2) stats->SetTextSize(gStyle->GetStatFontSize());
  stats->SetFitFormat(gStyle->GetFitFormat());
  stats->SetStatFormat(gStyle->GetStatFormat());
  stats->SetName("stats");
  stats->SetTextColor(gStyle->GetStatTextColor());
  stats->SetTextAlign(12);
  stats->SetBit(TObject::kCanDelete);
  stats->SetBit(TObject::kMustCleanup);
  return stats;
}

// The automatic statistics box of `h`, made once as THistPainter::PaintStat makes it.
void RecordStats(TH1& h) {
  TList* funcs = h.GetListOfFunctions();
  if (!funcs) return;
  TPaveStats* stats = nullptr;
  for (TObject* obj : *funcs)
    if ((stats = dynamic_cast<TPaveStats*>(obj))) break;
  if (!stats) {
    const int optStat = gStyle->GetOptStat(), optFit = gStyle->GetOptFit();
    const int nlines = StatsLineCount(h, optStat, optFit);
    if (optStat == 0 && nlines == 0) return;
    stats = NewStatsBox(h, optStat, nlines);
    funcs->Add(stats);
  }
  // The lines follow the histogram each time it is painted.
  if (stats->GetParent() == &h) FillStatsLines(*stats, h);
}

// A fitted graph's statistics box, as TGraphPainter::PaintStats makes it: the fit's lines
// alone, when the style asks for them (OptFit) and the fit is drawn.
void RecordGraphStats(TGraph& g) {
  TList* funcs = g.GetListOfFunctions();
  if (!funcs || gStyle->GetOptFit() == 0) return;
  const TF1* fit = nullptr;
  TPaveStats* stats = nullptr;
  for (TObject* obj : *funcs) {
    if (!fit && !NotDrawBit(obj)) fit = dynamic_cast<const TF1*>(obj);
    if (!stats) stats = dynamic_cast<TPaveStats*>(obj);
  }
  if (!fit) return;
  if (!stats) {
    const int nlines = FitLineCount(*fit, gStyle->GetOptFit());
    if (nlines == 0) return;
    stats = NewStatsBox(g, 0, nlines);
    funcs->Add(stats);
  }
  if (stats->GetParent() == &g) FillFitLines(*stats, *fit);
}

// The pad's "title" pave, if it has one.
TPaveText* FindTitle(TPad& pad) {
  for (TObject* obj : *pad.GetListOfPrimitives()) {
    TPaveText* pt = dynamic_cast<TPaveText*>(obj);
    if (pt && !dynamic_cast<TPaveStats*>(pt) && std::strcmp(pt->GetName(), "title") == 0) return pt;
  }
  return nullptr;
}

// The title box of the object drawn first, as THistPainter::PaintTitle makes it: a TPaveText
// named "title" placed from the style's TitleX/Y/W/H and TitleAlign, a zero W or H fitted to
// the title's text. Removed again when the style or the object no longer asks for it.
void RecordTitle(TPad& pad, const TH1& h) {
  if (h.TestBit(TH1::kNoTitle)) return;
  const char* text = h.GetTitle();
  TPaveText* title = FindTitle(pad);
  if (!text || !*text || gStyle->GetOptTitle() <= 0) {
    if (title) {
      // Forgotten by the pad everywhere it is listed (a canvas read from a file also keeps
      // it among the objects it deletes) before it goes.
      pad.RecursiveRemove(title);
      delete title;
    }
    return;
  }
  TCanvas* canvas = pad.GetCanvas();
  const double padW = canvas ? canvas->GetWw() * pad.GetAbsWNDC() : 0;
  const double padH = canvas ? canvas->GetWh() * pad.GetAbsHNDC() : 0;
  const int font = gStyle->GetTitleFont("");
  double ht = gStyle->GetTitleH(), wt = gStyle->GetTitleW();
  if (ht <= 0) {
    if (font % 10 == 3)
      ht = std::max(padW, padH) > 0 ? 1.1 * gStyle->GetTitleSize("") / std::max(padW, padH) : 0;
    else
      ht = 1.1 * gStyle->GetTitleFontSize();
  }
  if (ht <= 0) ht = 0.05;
  if (wt <= 0 && padW > 0 && padH > 0) {
    // Fitted to the text measured at height ht in the style's text font (as a TLatex made
    // for the purpose has it), with 0.02 of the pad's width to spare, at most 0.7.
    TextAttr a;
    a.font = gStyle->GetTextFont();
    a.size = TextSizePixels(a.font, ht, padW, padH);
    TextExtent e = MeasureTextOffscreen(text, a);
    ht = std::max(ht, 1.2 * (e.ascent + e.descent) / padH);
    wt = std::min(0.7, 0.02 + e.width / padW);
  }
  if (title) {
    // An existing box keeps its place; a changed title refits its width.
    if (TText* line = title->GetLine(0)) {
      if (std::strcmp(line->GetTitle(), text) == 0) return;
      line->SetTitle(text);
      if (wt > 0) title->SetX2NDC(title->GetX1NDC() + wt);
    }
    return;
  }
  const int talh = std::min(3, std::max(1, gStyle->GetTitleAlign() / 10));
  const int talv = std::min(3, std::max(1, gStyle->GetTitleAlign() % 10));
  double xpos = gStyle->GetTitleX(), ypos = gStyle->GetTitleY();
  if (talh == 2) xpos -= wt / 2;
  if (talh == 3) xpos -= wt;
  if (talv == 2) ypos += ht / 2;
  if (talv == 1) ypos += ht;
  title = new TPaveText(xpos, ypos - ht, xpos + wt, ypos, "blNDC");
  title->SetFillColor(gStyle->GetTitleFillColor());
  title->SetFillStyle(gStyle->GetTitleStyle());
  title->SetName("title");
  title->SetBorderSize(gStyle->GetTitleBorderSize());
  title->SetTextColor(gStyle->GetTitleTextColor());
  title->SetTextFont(font);
  // Precision-3 fonts take the style's size in pixels; the others fit the box.
  if (font % 10 > 2) title->SetTextSize(gStyle->GetTitleFontSize());
  title->AddText(text);
  title->SetBit(TObject::kCanDelete);
  pad.GetListOfPrimitives()->Add(title, "blNDC");
}

}  // namespace

void PreparePad(TPad& pad) {
  TList* prims = pad.GetListOfPrimitives();
  if (!prims) return;
  TVirtualPad* save = gPad;
  gPad = &pad;
  // The first histogram or "A" graph sets the frame, the pad range and the axis range.
  for (Int_t i = 0; i < prims->GetSize(); ++i) {
    TObject* obj = prims->At(i);
    bool same = false;
    TString opt = DrawOption(prims->GetOptionAt(i), &same);
    TH1* h = dynamic_cast<TH1*>(obj);
    TGraph* g = dynamic_cast<TGraph*>(obj);
    TMultiGraph* mg = dynamic_cast<TMultiGraph*>(obj);
    THStack* st = dynamic_cast<THStack*>(obj);
    if (dynamic_cast<TGraphPolar*>(obj)) continue;  // drawn in a polargram of its own
    if ((g || mg) && (same || !opt.Contains("a"))) continue;
    if (g) h = g->GetHistogram();
    if (mg) h = mg->GetHistogram();
    if (st && !same) h = st->PrepareHistogram(opt.Data(), pad.GetLogy() != 0);
    if (TGraph2D* g2 = dynamic_cast<TGraph2D*>(obj))
      if (!same && g2->GetN() > 0) h = g2->GetHistogram();
    const bool logx = pad.GetLogx() != 0, logy = pad.GetLogy() != 0;
    // A function drawn first has a frame of its own range and values.
    HistRange r;
    const bool function = !h && !same && FunctionFrame(*obj, logx, logy, &r);
    if (!function) {
      if (!h || same) continue;
      r = ComputeHistRange(*h, g || mg ? TString("axis") : opt, logx, logy);
    }
    // Pad coordinates are log10 of the values on a log axis, as in ROOT.
    if (logx) r.xmin = std::log10(r.xmin), r.xmax = std::log10(r.xmax);
    if (logy) r.ymin = std::log10(r.ymin), r.ymax = std::log10(r.ymax);
    const double lm = pad.GetLeftMargin(), rm = pad.GetRightMargin();
    const double bm = pad.GetBottomMargin(), tm = pad.GetTopMargin();
    const double dxr = (r.xmax - r.xmin) / (1 - lm - rm);
    const double dyr = (r.ymax - r.ymin) / (1 - bm - tm);
    pad.Range(r.xmin - dxr * lm, r.ymin - dyr * bm, r.xmax + dxr * rm, r.ymax + dyr * tm);
    pad.RangeAxis(r.xmin, r.ymin, r.xmax, r.ymax);
    pad.PaintPadFrame(r.xmin, r.ymin, r.xmax, r.ymax);
    if (function) {
      RecordTitle(pad, *FunctionFrameHistogram(*obj, pad));
      break;
    }
    if (!g && !mg && !h->TestBit(TH1::kNoStats)) RecordStats(*h);
    RecordTitle(pad, *h);
    break;
  }
  // Every fitted graph has its fit's box, drawn alone, over a frame or in a multigraph
  // (TGraphPainter::PaintStats is called for each graph painted).
  for (TObject* obj : *prims) {
    if (dynamic_cast<TGraphPolar*>(obj)) continue;
    if (TGraph* g = dynamic_cast<TGraph*>(obj)) RecordGraphStats(*g);
    if (TMultiGraph* mg = dynamic_cast<TMultiGraph*>(obj))
      if (TList* graphs = mg->GetListOfGraphs())
        for (TObject* member : *graphs)
          if (TGraph* g = dynamic_cast<TGraph*>(member)) RecordGraphStats(*g);
  }
  // "SAMES": a histogram drawn over the frame keeps a statistics box of its own.
  for (Int_t i = 0; i < prims->GetSize(); ++i) {
    TString opt = prims->GetOptionAt(i);
    opt.ToLower();
    TH1* h = dynamic_cast<TH1*>(prims->At(i));
    if (h && opt.Contains("sames") && !h->TestBit(TH1::kNoStats)) RecordStats(*h);
  }
  // Paves in NDC get their pad coordinates from the range just set.
  auto convert = [](TObject* obj) {
    if (TPave* pave = dynamic_cast<TPave*>(obj)) pave->ConvertNDCtoPad();
  };
  for (TObject* obj : *prims) {
    convert(obj);
    if (TH1* h = dynamic_cast<TH1*>(obj))
      if (TList* funcs = h->GetListOfFunctions())
        for (TObject* f : *funcs) convert(f);
    if (TGraph* g = dynamic_cast<TGraph*>(obj))
      if (TList* funcs = g->GetListOfFunctions())
        for (TObject* f : *funcs) convert(f);
    if (TMultiGraph* mg = dynamic_cast<TMultiGraph*>(obj))
      if (TList* graphs = mg->GetListOfGraphs())
        for (TObject* member : *graphs)
          if (TGraph* g = dynamic_cast<TGraph*>(member))
            if (TList* funcs = g->GetListOfFunctions())
              for (TObject* f : *funcs) convert(f);
  }
  gPad = save;
}

namespace {

void PrepareTree(TPad& pad) {
  PreparePad(pad);
  if (TList* prims = pad.GetListOfPrimitives())
    for (TObject* obj : *prims)
      if (TPad* sub = dynamic_cast<TPad*>(obj)) PrepareTree(*sub);
}

}  // namespace

namespace {

// How ROOT's messages name the output.
const char* KindWord(OutputKind kind) {
  return kind == OutputKind::kPdf ? "pdf" : kind == OutputKind::kPs ? "ps" : kind == OutputKind::kSvg ? "SVG" : "png";
}

const char* OpenerOf(OutputKind kind) {
  return kind == OutputKind::kPdf ? "TPDF::Open"
         : kind == OutputKind::kPs  ? "TPostScript::Open"
         : kind == OutputKind::kSvg ? "TSVG::Open" : "TASImage::WriteImage";
}

// Paints the canvas on the device's current page, after recording what painting decides.
void PaintOn(CairoDevice& dev, TCanvas& canvas) {
  TVirtualPad* save = gPad;
  PadPainter(dev, canvas).Paint();
  gPad = save;
}

// The multi-page PDF being written, if any.
struct OpenDocument {
  std::string path;
  std::unique_ptr<CairoDevice> dev;
  int pages = 0;
  // A document never closed is finished at exit, as ROOT closes its open PostScript file.
  ~OpenDocument() {
    std::string error;
    if (dev) dev->Close(&error);
  }
};

OpenDocument& Document() {
  static OpenDocument doc;
  return doc;
}

bool CloseDocument() {
  OpenDocument& doc = Document();
  if (!doc.dev) return true;
  std::string error;
  const bool ok = doc.dev->Close(&error);
  if (!ok)
    Error("TPDF::Close", "Cannot write file: %s (%s); any previous file of that name is unchanged",
          doc.path.c_str(), error.c_str());
  doc.dev.reset();
  doc.path.clear();
  doc.pages = 0;
  return ok;
}

Float_t PaperWidth() {
  Float_t w = 20, h = 26;
  gStyle->GetPaperSize(w, h);
  return w;
}

Float_t PaperHeight() {
  Float_t w = 20, h = 26;
  gStyle->GetPaperSize(w, h);
  return h;
}

// Adds the canvas as the next page of the open document.
bool AddPage(TCanvas& canvas) {
  OpenDocument& doc = Document();
  PrepareTree(canvas);
  if (!doc.dev->NextPage(canvas.GetWw(), canvas.GetWh(), PaperWidth(), PaperHeight(),
                         doc.pages > 0)) {
    Error("TPDF::NewPage", "Cannot add a page to %s", doc.path.c_str());
    return false;
  }
  PaintOn(*doc.dev, canvas);
  ++doc.pages;
  return true;
}

bool OpenDocumentAt(TCanvas& canvas, const std::string& path) {
  CloseDocument();
  std::string error;
  OpenDocument& doc = Document();
  doc.dev = CairoDevice::Open(path, canvas.GetWw(), canvas.GetWh(), PaperWidth(), PaperHeight(),
                              &error);
  if (!doc.dev) {
    Error("TPDF::Open", "Cannot open file: %s (%s)", path.c_str(), error.c_str());
    return false;
  }
  doc.path = path;
  doc.pages = 0;
  return true;
}

// Paints on a device just opened for one file (null when it could not be: openError says why)
// and closes it, with ROOT's messages; false when the file was not written.
bool PaintToFile(std::unique_ptr<CairoDevice> dev, const std::string& openError, const std::string& name,
                 OutputKind kind, const std::function<void(CairoDevice&)>& paint) {
  const char* opener = OpenerOf(kind);
  if (!dev) {
    Error(opener, "Cannot open file: %s (%s)", name.c_str(), openError.c_str());
    return false;
  }
  paint(*dev);
  std::string error;
  if (!dev->Close(&error)) {
    Error(opener, "Cannot write file: %s (%s); any previous file of that name is unchanged",
          name.c_str(), error.c_str());
    return false;
  }
  Info("TCanvas::Print", "%s file %s has been created", KindWord(kind), name.c_str());
  return true;
}

}  // namespace

bool SaveCanvas(TCanvas& canvas, const char* filename) {
  std::string name = filename ? filename : "";
  OutputKind kind = OutputKindOf(name);
  if (kind == OutputKind::kUnknown) {
    Error("TCanvas::SaveAs", "unknown file format of %s (use .pdf, .ps, .png or .svg)", name.c_str());
    return false;
  }
  // Painting records its decisions first, as printing a modified canvas repaints it.
  PrepareTree(canvas);
  std::string error;
  std::unique_ptr<CairoDevice> dev =
      CairoDevice::Open(name, canvas.GetWw(), canvas.GetWh(), PaperWidth(), PaperHeight(), &error);
  return PaintToFile(std::move(dev), error, name, kind, [&](CairoDevice& d) { PaintOn(d, canvas); });
}

bool SavePad(TPad& pad, const char* filename) {
  std::string name = filename ? filename : "";
  OutputKind kind = OutputKindOf(name);
  if (kind == OutputKind::kUnknown) {
    Error("TPad::SaveAs", "unknown file format of %s (use .pdf, .ps, .png, .svg or .root)", name.c_str());
    return false;
  }
  TCanvas* canvas = pad.GetCanvas();
  if (!canvas) {
    Error("TPad::SaveAs", "pad %s is on no canvas: nothing written to %s", pad.GetName(), name.c_str());
    return false;
  }
  PrepareTree(*canvas);
  const double ww = canvas->GetWw(), wh = canvas->GetWh();
  CairoDevice::Region region{pad.GetAbsXlowNDC() * ww, (1 - pad.GetAbsYlowNDC() - pad.GetAbsHNDC()) * wh,
                             std::max(1.0, pad.GetAbsWNDC() * ww), std::max(1.0, pad.GetAbsHNDC() * wh)};
  std::string error;
  std::unique_ptr<CairoDevice> dev =
      CairoDevice::OpenRegion(name, ww, wh, region, PaperWidth(), PaperHeight(), &error);
  return PaintToFile(std::move(dev), error, name, kind, [&](CairoDevice& d) {
    TVirtualPad* save = gPad;
    PadPainter(d, pad).Paint();
    gPad = save;
  });
}

bool PrintCanvas(TCanvas& canvas, const char* filename) {
  std::string name = filename ? filename : "";
  const char mark = name.empty() ? '\0' : name.back();
  const bool suffixed = mark == '(' || mark == ')' || mark == '[' || mark == ']';
  const std::string path = suffixed ? name.substr(0, name.size() - 1) : name;
  OpenDocument& doc = Document();
  const OutputKind kind = OutputKindOf(path);
  const char* what = KindWord(kind);
  if (!suffixed || !IsPaged(kind)) {
    if (doc.dev && path == doc.path) {
      if (!AddPage(canvas)) return false;
      Info("TCanvas::Print", "Current canvas added to %s file %s", what, path.c_str());
      return true;
    }
    return SaveCanvas(canvas, path.c_str());
  }
  switch (mark) {
    case '[':
      return OpenDocumentAt(canvas, path);
    case '(':
      if (!OpenDocumentAt(canvas, path) || !AddPage(canvas)) return false;
      Info("TCanvas::Print", "%s file %s has been created", what, path.c_str());
      return true;
    case ')':
      if (!(doc.dev && path == doc.path) && !OpenDocumentAt(canvas, path)) return false;
      if (!AddPage(canvas)) {
        CloseDocument();
        return false;
      }
      if (!CloseDocument()) return false;
      Info("TCanvas::Print", "Current canvas added to %s file %s and file closed", what, path.c_str());
      return true;
    default:  // ']'
      if (!(doc.dev && path == doc.path)) {
        Error("TCanvas::Print", "no %s file %s is open", what, path.c_str());
        return false;
      }
      return CloseDocument();
  }
}

}  // namespace paint
}  // namespace rootlite
