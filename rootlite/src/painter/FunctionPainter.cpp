// Functions as TF1 draws them: the values it saved with itself when the file holds them, else
// its formula evaluated with its parameters at Npx + 1 points, drawn as a smooth curve.
#include <algorithm>
#include <cmath>

#include "TError.h"
#include "TF1.h"
#include "TH1.h"
#include "TPad.h"
#include "hist/Formula.h"
#include "painter/PadPainter.h"

namespace rootlite {
namespace paint {

FunctionCurve SampleFunction(const StoredFunction& f, bool logx, std::string* error) {
  FunctionCurve c;
  // Saved values: Npx + 1 of them from xmin to xmax, followed by xmin and xmax (TF1::Save).
  if (f.save.size() >= 4) {
    const size_t n = f.save.size() - 2;
    const double xmin = f.save[n], xmax = f.save[n + 1];
    if (std::isfinite(xmin) && std::isfinite(xmax) && xmax > xmin) {
      for (size_t i = 0; i < n; ++i) {
        c.x.push_back(xmin + (xmax - xmin) * static_cast<double>(i) / static_cast<double>(n - 1));
        c.y.push_back(f.save[i]);
      }
      return c;
    }
  }
  std::string local;
  if (!error) error = &local;
  std::unique_ptr<Formula> formula = Formula::Compile(f.formula, f.parNames, error);
  if (!formula) return c;
  if (!(f.xmax > f.xmin)) {
    *error = "empty range";
    return c;
  }
  const int npx = std::max(2, std::min(f.npx > 0 ? f.npx : 100, 100000));
  // On a log axis the points are spread evenly in log10(x), as the pad shows them.
  const bool logSpaced = logx && f.xmin > 0;
  for (int i = 0; i <= npx; ++i) {
    const double t = static_cast<double>(i) / npx;
    const double x = logSpaced ? f.xmin * std::pow(f.xmax / f.xmin, t) : f.xmin + t * (f.xmax - f.xmin);
    c.x.push_back(x);
    c.y.push_back(formula->Eval(x, f.params));
  }
  return c;
}

HistRange ComputeFunctionRange(const FunctionCurve& c, bool logx, bool logy) {
  HistRange r;
  if (c.x.empty()) return r;
  r.xmin = c.x.front();
  r.xmax = c.x.back();
  if (logx && r.xmin <= 0) r.xmin = r.xmax > 0 ? 1e-4 * r.xmax : 1e-4;
  double ymin = 1e300, ymax = -1e300;
  for (double y : c.y) {
    if (!std::isfinite(y) || (logy && y <= 0)) continue;
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  }
  if (ymin > ymax) ymin = logy ? 1 : 0, ymax = logy ? 10 : 1;
  if (logy) {
    // As for histograms: half a factor below, a little under twice above.
    r.ymin = 0.5 * ymin;
    r.ymax = 2 * (0.9 / 0.95) * ymax;
    return r;
  }
  // A function's frame keeps its own minimum (no zero suppression), with the style's
  // margins above and below.
  const double margin = 0.05 * (ymax - ymin > 0 ? ymax - ymin : std::max(1.0, std::fabs(ymax)));
  r.ymin = ymin - margin;
  r.ymax = ymax + margin;
  return r;
}

void PaintFunctionCurve(PadPainter& p, const FunctionCurve& c, const LineAttr& line) {
  // Undefined values (and non-positive ones on a log scale) break the curve.
  std::vector<Point> run;
  const bool logy = p.Pad().GetLogy() != 0;
  p.ClipToFrame();
  auto flush = [&]() {
    if (run.size() >= 2) p.Dev().Polyline(run.size() >= 3 ? SmoothCurve(run) : run, line);
    run.clear();
  };
  for (size_t i = 0; i < c.x.size() && i < c.y.size(); ++i) {
    const double y = c.y[i];
    if (!std::isfinite(y) || (logy && y <= 0)) {
      flush();
      continue;
    }
    // Far outside the frame the values are held a little beyond it, so the clip cuts them.
    const double py = std::max(p.FrameTop() - 1e4, std::min(p.FrameBottom() + 1e4, p.Uy(y)));
    run.push_back({p.Ux(c.x[i]), py});
  }
  flush();
  p.ClipToPad();
}

bool FunctionFrame(const TObject& obj, bool logx, bool logy, HistRange* r) {
  StoredFunction f;
  if (!StoredFunctionOf(&obj, &f, nullptr)) return false;
  FunctionCurve c = SampleFunction(f, logx, nullptr);
  if (c.x.empty()) {
    c.x = {f.xmin, f.xmax};
    c.y = {0, 1};
  }
  *r = ComputeFunctionRange(c, logx, logy);
  // A minimum or maximum set on the function bounds its frame, as TF1::SetMinimum/SetMaximum do.
  if (const TF1* tf = dynamic_cast<const TF1*>(&obj)) {
    if (tf->GetMinimumStored() != -1111) r->ymin = tf->GetMinimumStored();
    if (tf->GetMaximumStored() != -1111) r->ymax = tf->GetMaximumStored();
  }
  return r->xmax > r->xmin && r->ymax > r->ymin;
}

std::unique_ptr<TH1> FunctionFrameHistogram(const TObject& obj, const TPad& pad) {
  const Bool_t add = TH1::AddDirectoryStatus();
  TH1::AddDirectory(kFALSE);
  const double x1 = pad.GetLogx() ? std::pow(10.0, pad.GetUxmin()) : pad.GetUxmin();
  const double x2 = pad.GetLogx() ? std::pow(10.0, pad.GetUxmax()) : pad.GetUxmax();
  std::unique_ptr<TH1> h(new TH1F(obj.GetName(), obj.GetTitle(), 1, x1, x2 > x1 ? x2 : x1 + 1));
  TH1::AddDirectory(add);
  // The titles and attributes set through the function's GetXaxis/GetYaxis.
  if (const TF1* tf = dynamic_cast<const TF1*>(&obj)) {
    if (const TAxis* a = tf->GetAxisAttributes(0)) h->GetXaxis()->ImportAttributes(a);
    if (const TAxis* a = tf->GetAxisAttributes(1)) h->GetYaxis()->ImportAttributes(a);
  }
  return h;
}

bool PaintStoredFunction(PadPainter& p, const TObject& obj, const char* option, bool inList) {
  StoredFunction f;
  LineAttr line;
  if (!StoredFunctionOf(&obj, &f, &line)) return false;
  // A function of two variables fitted to a 2-D histogram is not drawn over its cells.
  if (const TF1* tf = dynamic_cast<const TF1*>(&obj))
    if (inList && tf->GetNdim() > 1) return true;
  bool same = false;
  DrawOption(option, &same);
  // Drawn first, the function has the frame and axes of its own.
  const bool own = !inList && !same;
  if (own) PaintFrameBox(p);
  std::string error;
  FunctionCurve c = SampleFunction(f, p.Pad().GetLogx() != 0, &error);
  if (c.x.empty())
    Warning("TF1::Paint", "function %s not drawn: %s", obj.GetName(), error.c_str());
  else
    PaintFunctionCurve(p, c, line);
  if (own) {
    std::unique_ptr<TH1> frame = FunctionFrameHistogram(obj, p.Pad());
    PaintFrameAxes(p, *frame);
  }
  return true;
}

}  // namespace paint
}  // namespace rootlite
