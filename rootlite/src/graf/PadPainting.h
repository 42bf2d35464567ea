// What the graphics layer asks of the painter: declared here, defined by the painter, so that
// graf never includes painter headers.
#ifndef ROOTLITE_GRAF_PADPAINTING_H
#define ROOTLITE_GRAF_PADPAINTING_H

class TPad;
class TCanvas;
class TObject;

namespace rootlite {
namespace paint {

// Records in the pad what painting decides and ROOT keeps with the pad: the frame primitive,
// automatic statistics boxes, axis ranges, paves' pad coordinates. Called by TPad::Update for
// the canvas and each of its sub-pads (not recursively by the painter).
void PreparePad(TPad& pad);

// TPad::PlaceBox, from the pad's current ranges and the canvas's size.
bool PlacePadBox(TPad& pad, const TObject* self, double w, double h, double& xl, double& yb,
                 const char* option);

// Draws the canvas into `filename` (format from the extension). Returns false, after a
// ROOT-style message on stderr, when the file could not be written.
bool SaveCanvas(TCanvas& canvas, const char* filename);

// TPad::SaveAs of a sub-pad: the pad alone, at its size in pixels in its canvas (.pdf, .png,
// .svg). False, after a message, on failure.
bool SavePad(TPad& pad, const char* filename);

// TCanvas::Print and SaveAs: SaveCanvas, and ROOT's multi-page PDFs. "x.pdf(" opens x.pdf
// with this canvas as its first page, "x.pdf" adds a page while x.pdf is open, "x.pdf)" adds
// the last page and closes it; "x.pdf[" and "x.pdf]" open and close without a page. One
// document is open at a time; it is written to a temporary name and renamed when closed
// (also at exit when never closed). False, after a message, on failure.
bool PrintCanvas(TCanvas& canvas, const char* filename);

}  // namespace paint
}  // namespace rootlite

#endif
