// Automatic colours from the palette ("PFC", "PLC", "PMC" in a drawing option).
#include "TAttFill.h"
#include "TAttLine.h"
#include "TAttMarker.h"
#include "TPad.h"
#include "painter/PadPainter.h"

namespace rootlite {
namespace paint {

namespace {

struct PaletteRequest {
  bool fill = false, line = false, marker = false;
  bool Any() const { return fill || line || marker; }
};

// Takes the keywords out of `opt` (each leaves blanks, as ROOT's painters do) and says which
// were there.
PaletteRequest TakeKeywords(TString& opt) {
  PaletteRequest r;
  auto take = [&opt](const char* key) {
    const Ssiz_t at = opt.Index(key);
    if (at == TString::kNPOS) return false;
    opt.Replace(at, 3, "   ");
    return true;
  };
  r.fill = take("pfc");
  r.line = take("plc");
  r.marker = take("pmc");
  return r;
}

void Colour(TObject& obj, const PaletteRequest& r, Int_t color) {
  if (r.fill)
    if (auto* f = dynamic_cast<TAttFill*>(&obj)) f->SetFillColor(color);
  if (r.line)
    if (auto* l = dynamic_cast<TAttLine*>(&obj)) l->SetLineColor(color);
  if (r.marker)
    if (auto* m = dynamic_cast<TAttMarker*>(&obj)) m->SetMarkerColor(color);
}

}  // namespace

TString TakePaletteColors(TPad& pad, TObject& obj, const TString& opt) {
  TString rest = opt;
  const PaletteRequest r = TakeKeywords(rest);
  if (r.Any()) Colour(obj, r, pad.NextPaletteColor());
  return rest;
}

TString TakePaletteColors(TPad& pad, const std::vector<TObject*>& members, const TString& opt) {
  TString rest = opt;
  const PaletteRequest r = TakeKeywords(rest);
  if (!r.Any()) return rest;
  pad.IncrementPaletteColor(Int_t(members.size()), opt);
  for (TObject* m : members)
    if (m) Colour(*m, r, pad.NextPaletteColor());
  return rest;
}

}  // namespace paint
}  // namespace rootlite
