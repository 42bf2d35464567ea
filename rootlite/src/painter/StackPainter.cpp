// THStack painted as THStack::Paint does: the frame histogram's axes, then the cumulative
// sums from the top one down (each first erased to the frame's fill, so that lower sums hide
// what lies behind them), or the histograms one by one with "nostack" ("nostackb": as bars
// side by side); a stack of TH2, or of TH1 drawn with "lego", is one lego plot of stacked bars.
#include <vector>

#include "TH1.h"
#include "THStack.h"
#include "TList.h"
#include "TObjArray.h"
#include "TPad.h"
#include "painter/HistOptions.h"

namespace rootlite {
namespace paint {

void PaintStack(PadPainter& p, THStack& st, const char* option) {
  TList* hists = st.GetHists();
  if (!hists || hists->GetSize() == 0) return;
  bool same = false;
  const TString asked = DrawOption(option, &same);
  // "pfc", "plc", "pmc": the histograms share the palette out, their stacked sums with them.
  std::vector<TObject*> members;
  for (TObject* obj : *hists) members.push_back(obj);
  TString opt = TakePaletteColors(p.Pad(), members, asked);
  const bool paletteColors = opt != asked;
  opt.ReplaceAll(" ", "");
  TH1* frame = st.PrepareHistogram(opt.Data(), p.Pad().GetLogy() != 0);
  if (!frame) return;
  if (paletteColors) {
    TObjArray* sums = st.GetStack();
    for (Int_t i = 0; sums && i < hists->GetSize() && i < sums->GetEntriesFast(); ++i) {
      auto* h = static_cast<TH1*>(hists->At(i));
      if (auto* sum = dynamic_cast<TH1*>(sums->At(i))) {
        sum->SetFillColor(h->GetFillColor());
        sum->SetLineColor(h->GetLineColor());
        sum->SetMarkerColor(h->GetMarkerColor());
      }
    }
  }
  const bool nostackb = opt.Contains("nostackb");
  const bool nostack = opt.Contains("nostack");
  TString each = opt;
  each.ReplaceAll("nostackb", "");
  each.ReplaceAll("nostack", "");
  const bool lego1D = frame->GetDimension() == 1 && !nostack && OptionLevel(each, "lego") >= 0;
  if (frame->GetDimension() > 1 || lego1D) {
    // A stack of TH2: stacked bars, or with "nostack" the first histogram's lego alone. A
    // stack of TH1 with "lego": as THistPainter paints a TH1 in 3-D, one row of stacked bars
    // along x (the y axis, one bin from 0 to 1, is the row's depth).
    int mode = OptionLevel(each, "lego");
    if (mode < 0) mode = 1;
    std::vector<TH1*> parts;
    for (TObject* obj : *hists) parts.push_back(static_cast<TH1*>(obj));
    if (nostack) parts.resize(1);
    PaintLego(p, *frame, mode, &parts);
    return;
  }
  if (!same) PaintHistogram(p, *frame, "axis");
  const Int_t n = hists->GetSize();
  if (nostack) {
    const double bo0 = 0.03, bw = (1 - 2 * bo0) / n;
    for (Int_t i = 0; i < n; ++i) {
      auto* h = static_cast<TH1*>(hists->At(i));
      TString o = each + " same " + hists->GetOptionAt(i);
      if (nostackb) {
        o += " b";
        h->SetBarWidth(Float_t(bw));
        h->SetBarOffset(Float_t(bo0 + i * bw));
      }
      PaintHistogram(p, *h, o.Data());
    }
  } else {
    TObjArray* sums = st.GetStack();
    for (Int_t i = n - 1; i >= 0; --i) {
      auto* sum = static_cast<TH1*>(sums->At(i));
      const TString o = each + " same " + hists->GetOptionAt(i);
      if (i < n - 1) {
        // Erased first to the frame's fill, so that a hollow sum hides the one above it.
        const Color_t color = sum->GetFillColor();
        const Style_t style = sum->GetFillStyle();
        sum->SetFillColor(p.Pad().GetFrameFillColor() > 0 ? p.Pad().GetFrameFillColor() : 10);
        sum->SetFillStyle(1001);
        PaintHistogram(p, *sum, o.Data());
        sum->SetFillColor(color);
        sum->SetFillStyle(style);
      }
      PaintHistogram(p, *sum, o.Data());
    }
  }
  if (!same) PaintFrameAxes(p, *frame);
}

}  // namespace paint
}  // namespace rootlite
