// Histogram representations beyond steps, errors and cells: TH1's bar charts and error bands,
// TH2's boxes, scatter plots, arrows and contours, and the 3-D views (lego and surface plots).
#ifndef ROOTLITE_PAINTER_HISTOPTIONS_H
#define ROOTLITE_PAINTER_HISTOPTIONS_H

#include <vector>

#include "TString.h"
#include "painter/PadPainter.h"

class TH1;

namespace rootlite {
namespace paint {

// "BAR", "BAR1".."BAR4" and "B": bars from the frame's bottom to the content, of the bar
// width and offset of the histogram; BARn shades the left and right n tenths.
void PaintBars(PadPainter& p, TH1& h, const TString& opt);
// "E2": a filled rectangle per bin over the error range; "E3": a filled band through the
// error ends; "E4": the same band smoothed. Markers as for "E" with "E2".
void PaintErrorBand(PadPainter& p, TH1& h, const TString& opt);

// "BOX": a box per cell whose area grows with |content| (negative cells crossed).
void PaintBoxes(PadPainter& p, TH1& h);
// "SCAT": random points in each cell, as many as its content (scaled down past 2000).
void PaintScatter(PadPainter& p, TH1& h);
// "ARR": an arrow per cell along the gradient of the contents.
void PaintArrows(PadPainter& p, TH1& h);
// "CONT" (filled levels), "CONT1" (lines in the palette's colours), "CONT2" (line styles),
// "CONT3" (the histogram's line), "CONT4" (filled levels, no lines), `mode` 0..4.
void PaintContours(PadPainter& p, TH1& h, int mode);

// "LEGO", "LEGO1" (bars in the fill colour, outlined), "LEGO2" (bars in the palette's colour
// of their content), "LEGO3" (not outlined), `mode` 0..3, and "SURF", "SURF1" (mesh filled
// with the palette's colours), "SURF2" (the same without the mesh), "SURF3" (mesh with the
// filled contours on the box's top), `mode` 0..3: in ROOT's 3-D view of the pad's theta and
// phi, with the box, its back planes and three axes.
// With `stack` (the histograms of a THStack of TH2, `h` its frame), each bar is the stack of
// their contents, each part in its histogram's fill colour.
void PaintLego(PadPainter& p, TH1& h, int mode, const std::vector<TH1*>* stack = nullptr);
void PaintSurface(PadPainter& p, TH1& h, int mode);

// The palette colour of z within the range, as "COLZ" colours a cell.
int PaletteColorOf(double z, const ZRange& zr);
// The palette beside the frame (or where a stored TPaletteAxis puts it), with its axis.
void PaintZPalette(PadPainter& p, TH1& h, const ZRange& zr);

// Graphical cuts named in a drawing option, "[cut1,-cut2]" (THistPainter::MakeCuts): a cell
// is drawn when its centre lies inside every cut named plainly and outside every cut named
// with "-". The cuts are found by name in gROOT's specials; a name not found is reported and
// left out.
class CellCuts {
 public:
  // Reads the cuts of `option`; `rest` gets the option without the bracketed list.
  CellCuts(const char* option, TString* rest);
  bool Empty() const { return cuts_.empty(); }
  bool Accepts(double x, double y) const;

 private:
  struct Cut {
    const TObject* polygon;
    bool inside;
  };
  std::vector<Cut> cuts_;
};

// The number after a drawing option's keyword ("cont2" -> 2), -1 when the option lacks it,
// 0 when no digit follows.
int OptionLevel(const TString& opt, const char* keyword);

}  // namespace paint
}  // namespace rootlite

#endif
