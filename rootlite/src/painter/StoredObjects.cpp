// Functions (TF1), second axes (TGaxis) and palettes (TPaletteAxis) taken apart for
// painting: from their classes, or member by member where rootlite has no class (TPaletteAxis
// reads as a generic object).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "TAxis.h"
#include "TF1.h"
#include "TAxisModLab.h"
#include "TGaxis.h"
#include "TList.h"
#include "TPad.h"
#include "TStyle.h"
#include "meta/GenericObject.h"
#include "painter/PadPainter.h"

namespace rootlite {
namespace paint {

namespace {

double NumberOf(const GenericObject& g, const char* member, double fallback) {
  const GenericMember* m = g.FindMember(member);
  return m && m->Count() > 0 ? m->Number(0) : fallback;
}

}  // namespace

bool IsGenericOf(const TObject* obj, const char* className) {
  const GenericObject* g = AsGeneric(obj);
  return g && std::strcmp(g->ClassName(), className) == 0;
}

bool IsFunction(const TObject* obj) { return dynamic_cast<const TF1*>(obj) != nullptr; }

bool StoredFunctionOf(const TObject* obj, StoredFunction* f, LineAttr* line) {
  if (const TF1* tf = dynamic_cast<const TF1*>(obj)) {
    f->xmin = tf->GetXmin();
    f->xmax = tf->GetXmax();
    // Npx as stored, held to what can be drawn (a damaged file may claim billions).
    f->npx = std::max(1, std::min(tf->GetNpx(), 100000));
    f->formula = tf->GetExpFormula().Data();
    f->params.clear();
    f->parNames.clear();
    for (int i = 0; i < tf->GetNpar(); ++i) {
      f->params.push_back(tf->GetParameter(i));
      f->parNames.push_back(tf->GetParName(i));
    }
    f->save.clear();
    if (tf->GetNsave() > 0 && f->npx > 0 && f->xmax > f->xmin) {
      // As TF1 paints saved values: interpolated at the centres of Npx bins over its range
      // (zero outside the range they were saved over), listed as saved values are.
      TF1& mutableF = const_cast<TF1&>(*tf);
      const double dx = (f->xmax - f->xmin) / f->npx;
      for (int i = 1; i <= f->npx; ++i) {
        const double x = f->xmin + (i - 0.5) * dx;
        f->save.push_back(mutableF.GetSave(&x));
      }
      f->save.push_back(f->xmin + 0.5 * dx);
      f->save.push_back(f->xmax - 0.5 * dx);
    } else if (f->formula.empty() && f->xmax > f->xmin && tf->IsValid()) {
      // A C++ function has no formula: its values at Npx + 1 points, laid out as saved ones.
      for (int i = 0; i <= f->npx; ++i) f->save.push_back(tf->Eval(f->xmin + (f->xmax - f->xmin) * i / f->npx));
      f->save.push_back(f->xmin);
      f->save.push_back(f->xmax);
    }
    if (line) *line = LineOf(*tf);
    return true;
  }
  return false;
}

bool NotDrawBit(const TObject* obj) {
  // TF1's kNotDraw.
  return obj && obj->TestBit(BIT(9));
}

bool PaletteBoxOf(const TObject* obj, double* x1, double* y1, double* x2, double* y2) {
  const GenericObject* g = AsGeneric(obj);
  if (!g || std::strcmp(g->ClassName(), "TPaletteAxis") != 0) return false;
  *x1 = NumberOf(*g, "fX1NDC", 0);
  *y1 = NumberOf(*g, "fY1NDC", 0);
  *x2 = NumberOf(*g, "fX2NDC", 0);
  *y2 = NumberOf(*g, "fY2NDC", 0);
  return *x2 > *x1 && *y2 > *y1;
}

bool PaintStoredAxis(PadPainter& p, const TObject* obj) {
  const TGaxis* ga = dynamic_cast<const TGaxis*>(obj);
  if (!ga) return false;
  const double x1 = ga->GetX1(), y1 = ga->GetY1(), x2 = ga->GetX2(), y2 = ga->GetY2();
  const double wmin = ga->GetWmin(), wmax = ga->GetWmax();
  const std::string chopt = ga->GetOption();
  // The attributes of a TAxis carry what TGaxis stores for itself.
  TAxis axis(1, 0, 1);
  axis.SetNdivisions(ga->GetNdiv());
  axis.SetAxisColor(ga->GetLineColor());
  axis.SetLabelColor(ga->GetLabelColor());
  axis.SetLabelFont(ga->GetLabelFont());
  axis.SetLabelSize(ga->GetLabelSize());
  axis.SetLabelOffset(ga->GetLabelOffset());
  axis.SetTickLength(ga->GetTickSize());
  axis.SetTitleSize(ga->GetTitleSize());
  axis.SetTitleOffset(ga->GetTitleOffset());
  axis.SetTitleFont(ga->GetTextFont());
  axis.SetTitleColor(ga->GetTextColor());
  axis.SetTitle(ga->GetTitle());
  if (TList* changes = ga->GetListOfModifiedLabels())
    for (TObject* obj : *changes)
      if (const auto* m = dynamic_cast<const TAxisModLab*>(obj))
        axis.ChangeLabel(m->GetLabNum(), m->GetAngle(), m->GetSize(), m->GetAlign(), m->GetColor(), m->GetFont(),
                         m->GetText());
  if (chopt.find('N') != std::string::npos) axis.SetNdivisions(axis.GetNdivisions(), kFALSE);
  const bool vertical = x1 == x2;
  if (!vertical && y1 != y2) return false;  // slanted axes are not painted
  const bool plus = chopt.find('+') != std::string::npos, minus = chopt.find('-') != std::string::npos;
  // TGaxis's sides: ticks on the positive side (left of an upward axis, above a rightward
  // one) with "+", on the negative side with "-" (the default of an upward axis); labels
  // opposite the ticks unless "=".
  int mside = vertical && y2 > y1 ? -1 : 1;
  if (plus) mside = 1;
  if (minus) mside = -1;
  if (plus && minus) mside = 0;
  int lside = -mside;
  if (chopt.find('=') != std::string::npos) lside = mside;
  if (plus && minus) lside = -1;
  const bool log = chopt.find('G') != std::string::npos && wmin > 0 && wmax > wmin;
  const bool labels = chopt.find('U') == std::string::npos;
  PaintGenericAxis(p, axis, vertical, vertical ? p.Px(x1) : p.Py(y1), vertical ? p.Py(y1) : p.Px(x1),
                   vertical ? p.Py(y2) : p.Px(x2), wmin, wmax, mside, lside, log, labels);
  return true;
}

}  // namespace paint
}  // namespace rootlite
