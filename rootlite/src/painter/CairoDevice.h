// The cairo backend: PDF, PNG or SVG, chosen by the output file's extension.
#ifndef ROOTLITE_PAINTER_CAIRODEVICE_H
#define ROOTLITE_PAINTER_CAIRODEVICE_H

#include <memory>
#include <string>

#include "painter/Device.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace rootlite {
class ReplacementFile;
namespace paint {

enum class OutputKind { kPdf, kPng, kSvg, kPs, kUnknown };
// PDF and PostScript: pages of the style's paper size, in points, several to a document.
inline bool IsPaged(OutputKind kind) { return kind == OutputKind::kPdf || kind == OutputKind::kPs; }
// Finishes a surface (writes the rest of the document).
void FinishSurface(cairo_surface_t* surface, OutputKind kind);
// The kind named by the path's extension (case-insensitive).
OutputKind OutputKindOf(const std::string& path);

// ROOT's PDF page for a canvas of ww x wh drawable pixels and a paper of paperW x paperH cm:
// the page is paperW wide and keeps the canvas's aspect ratio, unless that is taller than
// paperH, in which case it is paperH high. Sides are whole points (ROOT's CMtoPDF rounding).
struct PageSize {
  double widthPt = 0, heightPt = 0;
};
PageSize PdfPageSize(double ww, double wh, double paperW = 20, double paperH = 26);

// The extent of a text as the outputs draw it (unhinted metrics), measured without an output:
// for what painting records before any page exists (the title box's fitted width).
TextExtent MeasureTextOffscreen(const std::string& latex, const TextAttr& text);

// PDF line widths are 0.75 pt per ROOT width unit (TStyle line scale 3, divided by 4).
constexpr double kPdfPointsPerLineWidth = 0.75;

class CairoDevice : public Device {
 public:
  // Opens an output of ww x wh canvas pixels. The picture is written into a hidden temporary
  // beside `path`, flushed to the disk and renamed over it by Close, so a failure never
  // leaves a partial file under the final name.
  // Null with `error` set when the extension is unknown or the file cannot be created.
  static std::unique_ptr<CairoDevice> Open(const std::string& path, double ww, double wh,
                                           double paperW, double paperH, std::string* error);
  // The part x0, y0, w x h (canvas pixels) of a canvas of ww x wh pixels: the output is that
  // part's size, and everything painted is shifted by -x0, -y0.
  struct Region {
    double x0, y0, w, h;
  };
  static std::unique_ptr<CairoDevice> OpenRegion(const std::string& path, double ww, double wh,
                                                 const Region& region, double paperW,
                                                 double paperH, std::string* error);
  ~CairoDevice() override;

  // Finishes the file and puts it in place. False (temporary removed, `error` naming the
  // file and the reason) when cairo or any write, flush or rename failed.
  bool Close(std::string* error);

  // PDF only: ends the page drawn so far (unless endCurrent is false: the current page is
  // still blank) and sizes the next one for a canvas of ww x wh pixels as Open sizes the
  // first. False when the output is not a PDF.
  bool NextPage(double ww, double wh, double paperW, double paperH, bool endCurrent = true);

  OutputKind Kind() const { return kind_; }
  double Width() const override { return ww_; }
  double Height() const override { return wh_; }
  void SetClip(double x1, double y1, double x2, double y2) override;
  void ResetClip() override;
  void Polyline(const std::vector<Point>& points, const LineAttr& line) override;
  void Polygon(const std::vector<Point>& points, const FillAttr& fill,
               const LineAttr* outline) override;
  void Text(double x, double y, const std::string& latex, const TextAttr& text) override;
  TextExtent MeasureText(const std::string& latex, const TextAttr& text) override;
  void Markers(const std::vector<Point>& points, const MarkerAttr& marker) override;

 private:
  CairoDevice() = default;
  void ApplyLine(const LineAttr& line);
  void SetColor(int color, double alphaScale = 1);
  void SelectFont(const TextAttr& text, double size);
  void FillPath(const FillAttr& fill);  // fills the current path, keeps it
  void Discard();

  OutputKind kind_ = OutputKind::kUnknown;
  std::string path_;
  std::unique_ptr<ReplacementFile> out_;
  double ww_ = 0, wh_ = 0;
  double unitsPerPixel_ = 1;  // output units (pt or px) per canvas pixel
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  bool closed_ = false;
};

}  // namespace paint
}  // namespace rootlite

#endif
