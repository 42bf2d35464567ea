// Graphical cuts in a histogram's drawing option ("col [cut]", "text [-cut]").
#include "TError.h"
#include "TGraph.h"
#include "TList.h"
#include "TROOT.h"
#include "painter/HistOptions.h"

namespace rootlite {
namespace paint {

CellCuts::CellCuts(const char* option, TString* rest) {
  const TString opt = option ? option : "";
  *rest = opt;
  const Ssiz_t open = opt.Index("["), close = opt.Index("]");
  if (open == TString::kNPOS || close == TString::kNPOS || close < open) return;
  const TString list = opt(open + 1, close - open - 1);
  *rest = opt(0, open) + opt(close + 1, opt.Length() - close - 1);
  TList* specials = gROOT->GetListOfSpecials();
  Ssiz_t start = 0;
  while (start <= list.Length()) {
    Ssiz_t comma = list.Index(",", start);
    if (comma == TString::kNPOS) comma = list.Length();
    TString name = list(start, comma - start);
    name = name.Strip(TString::kBoth);
    start = comma + 1;
    if (name.Length() == 0) continue;
    const bool inside = name[0] != '-';
    if (!inside) name = name(1, name.Length() - 1);
    const TGraph* cut = specials ? dynamic_cast<const TGraph*>(specials->FindObject(name.Data())) : nullptr;
    if (!cut) {
      Error("THistPainter::MakeCuts", "Cannot find cut %s", name.Data());
      continue;
    }
    cuts_.push_back({cut, inside});
  }
}

bool CellCuts::Accepts(double x, double y) const {
  for (const Cut& c : cuts_) {
    const bool in = static_cast<const TGraph*>(c.polygon)->IsInside(x, y) != 0;
    if (in != c.inside) return false;
  }
  return true;
}

}  // namespace paint
}  // namespace rootlite
