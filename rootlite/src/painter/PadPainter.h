// Painting of one pad: coordinate conversions from the pad's world and NDC coordinates to
// canvas pixels, and the painters of each kind of primitive.
#ifndef ROOTLITE_PAINTER_PADPAINTER_H
#define ROOTLITE_PAINTER_PADPAINTER_H

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "TString.h"
#include "painter/Device.h"

class TAttFill;
class TAttLine;
class TAttMarker;
class TAxis;
class TGraph;
class TGraph2D;
class TGraphPolar;
class TF1;
class TH1;
class THStack;
class TLegend;
class TArrow;
class TEllipse;
class TMarker;
class TPaveLabel;
class TPolyLine;
class TMultiGraph;
class TObject;
class TPad;
class TPave;
class TPaveStats;
class TPaveText;
class TText;

namespace rootlite {
namespace paint {

class PadPainter {
 public:
  PadPainter(Device& device, TPad& pad);

  Device& Dev() { return dev_; }
  TPad& Pad() { return pad_; }

  // Pixels of pad coordinates (log10 of the value on a log axis), of NDC, and the pad's
  // size in pixels.
  double Px(double x) const;
  double Py(double y) const;
  // Pad coordinates of user values (TPad::XtoPad): log10 on a log axis, the axis start for
  // values a log axis cannot show.
  double XtoPad(double x) const;
  double YtoPad(double y) const;
  // Pixels of user values.
  double Ux(double x) const { return Px(XtoPad(x)); }
  double Uy(double y) const { return Py(YtoPad(y)); }
  double NdcPx(double u) const { return x0_ + u * w_; }
  double NdcPy(double v) const { return y0_ + h_ - v * h_; }
  double PadW() const { return w_; }
  double PadH() const { return h_; }
  // World units per pixel along x and y.
  double XPerPixel() const;
  double YPerPixel() const;
  // Text size in pixels of a ROOT size for `font` in this pad.
  double TextPixels(int font, double size) const;

  // The frame's corners in pixels (left, top, right, bottom).
  double FrameLeft() const { return Px(uxmin_); }
  double FrameRight() const { return Px(uxmax_); }
  double FrameTop() const { return Py(uymax_); }
  double FrameBottom() const { return Py(uymin_); }
  void ClipToFrame();
  void ClipToPad();

  // Paints the pad and its primitives in order (sub-pads recursively).
  void Paint();
  // Notes a primitive (or a histogram's function) that cannot be painted; Paint names them
  // in one warning.
  void NotDrawn(const TObject& obj);
  // The same for a drawing option this painter lacks for an object it otherwise paints.
  void NotDrawn(const TObject& obj, const char* option);
  // The box of the last 3-D view painted in this pad (x, y, z minima, then maxima), which
  // objects drawn over it with "same" are placed in.
  void SetView3D(const std::array<double, 6>& box) {
    view3d_ = box;
    hasView3d_ = true;
  }
  const std::array<double, 6>* View3DBox() const { return hasView3d_ ? &view3d_ : nullptr; }

 private:
  Device& dev_;
  TPad& pad_;
  double x0_ = 0, y0_ = 0, w_ = 1, h_ = 1;  // pad rectangle in canvas pixels
  double uxmin_ = 0, uxmax_ = 1, uymin_ = 0, uymax_ = 1;
  std::vector<std::string> undrawn_;
  std::array<double, 6> view3d_{};
  bool hasView3d_ = false;
};

// Attribute conversion from ROOT's attribute classes.
LineAttr LineOf(const TAttLine& att);
FillAttr FillOf(const TAttFill& att);
MarkerAttr MarkerOf(const TAttMarker& att);

// Lower-cased draw option with "same" removed; `same` tells whether it was there.
TString DrawOption(const char* option, bool* same = nullptr);

// The frame range a histogram's painting chooses (THistPainter::PaintInit / PaintInitH), in
// user values; on a log axis the range is positive.
struct HistRange {
  double xmin = 0, xmax = 1, ymin = 0, ymax = 1;
};
HistRange ComputeHistRange(const TH1& h, const TString& option, bool logx = false,
                           bool logy = false);
// Whether `option` draws error bars for `h` (explicit "e", or the default with Sumw2).
bool DrawsErrors(const TH1& h, const TString& option);
bool DrawsColz(const TH1& h, const TString& option);

// The automatic statistics box: (re)writes the lines of `stats` for `h` from its own
// OptStat and StatFormat, then those of the histogram's first function (its fit) from OptFit
// and FitFormat, as THistPainter::PaintStat does.
void FillStatsLines(TPaveStats& stats, const TH1& h);
// A graph's box: the lines of its fit alone, as TGraphPainter::PaintStats writes them.
void FillFitLines(TPaveStats& stats, const TF1& fit);
int FitLineCount(const TF1& fit, int optFit);
// Number of lines FillStatsLines writes for `optStat` on `h` (and with the lines of its fit
// for `optFit`).
int StatsLineCount(const TH1& h, int optStat);
int StatsLineCount(const TH1& h, int optStat, int optFit);

// z range and contour count of a colz drawing.
struct ZRange {
  double zmin = 0, zmax = 1;
  int ncontours = 20;
  bool log = false;  // colours by log10(z); zmin positive
};
ZRange ComputeZRange(TH1& h, bool logz = false);

void PaintFrameBox(PadPainter& p);
void PaintHistogram(PadPainter& p, TH1& h, const char* option);
// A THStack in its frame (THStack::Paint).
void PaintStack(PadPainter& p, THStack& stack, const char* option);
void PaintGraph(PadPainter& p, TGraph& g, const char* option);
// A TGraph2D: its points in 3-D ("P", "P0", "PCOL"), or its interpolated histogram with
// any TH2 option.
void PaintGraph2D(PadPainter& p, TGraph2D& g, const char* option);
// A TGraphPolar in its polargram.
void PaintGraphPolar(PadPainter& p, TGraphPolar& g, const char* option);
// The graphs of a multigraph, each with its own option or the multigraph's, in the frame of
// their common range when the option has "a".
void PaintMultiGraph(PadPainter& p, TMultiGraph& mg, const char* option);
// Axes of the frame from the histogram's axis attributes.
void PaintFrameAxes(PadPainter& p, TH1& h);
// A vertical axis with labels on the right (the colz palette axis), between pixel rows
// ytop and ybottom at pixel column x, for values wmin..wmax.
void PaintPaletteAxis(PadPainter& p, const TAxis& zaxis, double x, double ybottom, double ytop,
                      double wmin, double wmax, bool log = false);

// An axis of its own (TGaxis) at pixel column (vertical) or row `pos` from pixel `from` to
// `to`, for values wmin..wmax, with TGaxis's sides: ticks on the positive side (left or up)
// for mside > 0, the negative one for mside < 0, both for 0; labels on the positive side for
// lside > 0.
void PaintGenericAxis(PadPainter& p, const TAxis& axis, bool vertical, double pos, double from,
                      double to, double wmin, double wmax, int mside, int lside, bool log,
                      bool labels);

void PaintPave(PadPainter& p, TPave& pave);
void PaintPaveText(PadPainter& p, TPaveText& pave);
void PaintPaveStats(PadPainter& p, TPaveStats& stats);
void PaintLegend(PadPainter& p, TLegend& legend);
// A free spot for a box of w x h (fractions of the pad) among what the pad's primitives other
// than `self` draw, on a grid of 10-pixel cells; its bottom left corner in NDC. `option` as
// TPad::PlaceBox's. False when there is none.
bool PlaceBox(PadPainter& p, const TObject* self, double w, double h, double& xl, double& yb,
              const char* option);
// A legend whose corners coincide (a width and a height, or all 0 for 0.3 x 0.21) gets its
// corners from PlaceBox searched from the top right ("rt"), else ROOT's default corner with a warning. Others are left as they are.
void PlaceLegend(PadPainter& p, TLegend& legend);
void PaintTextPrimitive(PadPainter& p, TText& text);
// Primitives placed by hand (ShapePainter.cpp).
void PaintMarkerPrimitive(PadPainter& p, const TMarker& marker);
void PaintArrowPrimitive(PadPainter& p, const TArrow& arrow, const char* option);
void PaintEllipsePrimitive(PadPainter& p, const TEllipse& ellipse, const char* option);
void PaintPolyLinePrimitive(PadPainter& p, const TPolyLine& polyline, const char* option);
void PaintPaveLabel(PadPainter& p, TPaveLabel& label);

// A function as a file stores it (TF1): its formula in ROOT's syntax with its parameters and
// range, and the values it saved with itself (Npx + 1 values, then xmin and xmax; empty when
// none were saved).
struct StoredFunction {
  std::string formula;
  std::vector<std::string> parNames;
  std::vector<double> params;
  double xmin = 0, xmax = 1;
  int npx = 100;
  std::vector<double> save;
};
struct FunctionCurve {
  std::vector<double> x, y;
};
// The points a function is drawn through: its saved values when it has them, else its
// formula evaluated at npx + 1 points (spread in log10(x) on a log axis). Empty, with the
// reason in `error`, when the formula cannot be evaluated.
FunctionCurve SampleFunction(const StoredFunction& f, bool logx, std::string* error);
// The frame a function drawn alone chooses: its range in x, its values with 5% to spare in y
// (on a log scale half a factor below and nearly twice above).
HistRange ComputeFunctionRange(const FunctionCurve& c, bool logx, bool logy);
// The smooth curve through the points, broken where values are undefined.
void PaintFunctionCurve(PadPainter& p, const FunctionCurve& c, const LineAttr& line);

// The smooth curve through points as TGraphPainter's option "C" draws it (pixels in, pixels out).
std::vector<Point> SmoothCurve(const std::vector<Point>& points);

// The band of an exclusion graph (line width above 99, TGraphPainter's convention): the
// polyline `curve` (pixels, y down) followed back by its copy shifted `width` pixels to the
// left of the direction of travel as seen on the page (to the right when `width` < 0). Each
// inner vertex moves along the bisector of its two segments; loops that the shifted copy makes
// on the concave side of sharp turns are cut at their crossing. Empty below two distinct points.
std::vector<Point> ExclusionBand(const std::vector<Point>& curve, double width);

// Objects read through their file's layouts (generic objects), taken apart for painting.
// Whether `obj` is a generic object of class `className`.
bool IsGenericOf(const TObject* obj, const char* className);
// Whether `obj` is a function (a TF1).
bool IsFunction(const TObject* obj);
// A TF1 as a function to sample, with its line attributes.
bool StoredFunctionOf(const TObject* obj, StoredFunction* f, LineAttr* line);
// Whether a function is marked not to be drawn (TF1::kNotDraw).
bool NotDrawBit(const TObject* obj);
// The NDC box of a stored TPaletteAxis.
bool PaletteBoxOf(const TObject* obj, double* x1, double* y1, double* x2, double* y2);
// The frame a stored function drawn first chooses; false when `obj` is none.
bool FunctionFrame(const TObject& obj, bool logx, bool logy, HistRange* r);
// The histogram whose axes and title a function drawn first shows (not in any directory).
std::unique_ptr<TH1> FunctionFrameHistogram(const TObject& obj, const TPad& pad);
// Paints a stored function: a primitive drawn without "same" with its frame and axes, one in a
// histogram's or graph's list of functions (`inList`) as a curve only. False when `obj` is
// no function; a formula that cannot be evaluated is named in a warning.
bool PaintStoredFunction(PadPainter& p, const TObject& obj, const char* option, bool inList);
// Automatic palette colours, as ROOT's painters apply them: "pfc", "plc" and "pmc" taken out
// of the lower-case option `opt` (the rest returned) and, when one was there, the pad's next
// palette colour given to the fill, line or marker of `obj` as they ask.
TString TakePaletteColors(TPad& pad, TObject& obj, const TString& opt);
// The same for a collection's members (a multigraph's graphs, a stack's histograms): the pad
// counts them all, then each takes the next colour in turn.
TString TakePaletteColors(TPad& pad, const std::vector<TObject*>& members, const TString& opt);

// Paints a TGaxis; false when `obj` is none.
bool PaintStoredAxis(PadPainter& p, const TObject* obj);


}  // namespace paint
}  // namespace rootlite

#endif
