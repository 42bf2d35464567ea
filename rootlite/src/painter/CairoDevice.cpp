// Cairo implementation of the drawing interface, writing PDF, PNG or SVG.
#include "painter/CairoDevice.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>
#include <cairo.h>
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROOTLITE_LEAK_CHECKER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ROOTLITE_LEAK_CHECKER 1
#endif
#ifdef ROOTLITE_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/ReplacementFile.h"
#include "painter/Latex.h"

namespace rootlite {
namespace paint {

namespace {

// Cairo's output callback: every byte cairo writes goes through the replacement file, which
// keeps the reason of a failure.
cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<ReplacementFile*>(closure);
  return out->Append(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

// Cairo's PostScript surface (1.16) keeps one block of its font subsetting when finished:
// under the leak checker, what cairo allocates while finishing one is not reported.
void FinishPostScriptSurface(cairo_surface_t* surface) {
#ifdef ROOTLITE_LEAK_CHECKER
  __lsan::ScopedDisabler cairoKeepsABlock;
#endif
  cairo_surface_finish(surface);
}

void FinishSurface(cairo_surface_t* surface, OutputKind kind) {
  if (kind == OutputKind::kPs) FinishPostScriptSurface(surface);
  else cairo_surface_finish(surface);
}

OutputKind OutputKindOf(const std::string& path) {
  size_t dot = path.find_last_of('.');
  size_t slash = path.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    return OutputKind::kUnknown;
  std::string ext = path.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == "pdf") return OutputKind::kPdf;
  if (ext == "png") return OutputKind::kPng;
  if (ext == "svg") return OutputKind::kSvg;
  if (ext == "ps") return OutputKind::kPs;
  return OutputKind::kUnknown;
}

PageSize PdfPageSize(double ww, double wh, double paperW, double paperH) {
  auto cmToPdf = [](double cm) { return static_cast<double>(static_cast<int>(0.5 + 72 * cm / 2.54)); };
  double ratio = ww > 0 ? wh / ww : 1;
  double xrange = paperW, yrange = paperW * ratio;
  if (yrange > paperH) {
    yrange = paperH;
    xrange = yrange / ratio;
  }
  return {cmToPdf(xrange), cmToPdf(yrange)};
}

std::unique_ptr<CairoDevice> CairoDevice::Open(const std::string& path, double ww, double wh,
                                               double paperW, double paperH,
                                               std::string* error) {
  OutputKind kind = OutputKindOf(path);
  if (kind == OutputKind::kUnknown) {
    if (error) *error = "unknown file type of " + path + " (use .pdf, .ps, .png or .svg)";
    return nullptr;
  }
  if (!(ww >= 1 && wh >= 1 && ww < 1e5 && wh < 1e5)) {
    if (error) *error = "bad canvas size";
    return nullptr;
  }
  std::unique_ptr<CairoDevice> d(new CairoDevice());
  d->kind_ = kind;
  d->path_ = path;
  d->ww_ = ww;
  d->wh_ = wh;
  d->out_.reset(new ReplacementFile);
  if (!d->out_->Create(path)) {
    if (error) *error = d->out_->Reason();
    return nullptr;
  }
  switch (kind) {
    case OutputKind::kPdf: {
      PageSize page = PdfPageSize(ww, wh, paperW, paperH);
      d->surface_ = cairo_pdf_surface_create_for_stream(WriteToFile, d->out_.get(), page.widthPt,
                                                        page.heightPt);
      d->unitsPerPixel_ = page.widthPt / ww;
      break;
    }
    case OutputKind::kPs: {
      PageSize page = PdfPageSize(ww, wh, paperW, paperH);
      d->surface_ = cairo_ps_surface_create_for_stream(WriteToFile, d->out_.get(), page.widthPt,
                                                       page.heightPt);
      d->unitsPerPixel_ = page.widthPt / ww;
      break;
    }
    case OutputKind::kSvg:
      d->surface_ = cairo_svg_surface_create_for_stream(WriteToFile, d->out_.get(), ww, wh);
      break;
    default:
      d->surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::lround(ww)),
                                               static_cast<int>(std::lround(wh)));
      break;
  }
  if (cairo_surface_status(d->surface_) != CAIRO_STATUS_SUCCESS) {
    if (error) *error = std::string("cannot create ") + path + ": " +
                        cairo_status_to_string(cairo_surface_status(d->surface_));
    d->Discard();
    return nullptr;
  }
  d->cr_ = cairo_create(d->surface_);
  cairo_scale(d->cr_, d->unitsPerPixel_, d->unitsPerPixel_);
  if (kind == OutputKind::kPng) {
    // A PNG starts white, as the canvas window does.
    cairo_set_source_rgb(d->cr_, 1, 1, 1);
    cairo_paint(d->cr_);
  }
  return d;
}

std::unique_ptr<CairoDevice> CairoDevice::OpenRegion(const std::string& path, double ww, double wh,
                                                     const Region& region, double paperW,
                                                     double paperH, std::string* error) {
  std::unique_ptr<CairoDevice> d = Open(path, region.w, region.h, paperW, paperH, error);
  if (!d) return d;
  d->ww_ = ww;
  d->wh_ = wh;
  cairo_translate(d->cr_, -region.x0, -region.y0);
  return d;
}

CairoDevice::~CairoDevice() {
  if (!closed_) Discard();
}

void CairoDevice::Discard() {
  if (cr_) cairo_destroy(cr_);
  cr_ = nullptr;
  if (surface_) {
    FinishSurface(surface_, kind_);
    cairo_surface_destroy(surface_);
  }
  surface_ = nullptr;
  if (out_) out_->Abandon();
  closed_ = true;
}

bool CairoDevice::Close(std::string* error) {
  if (closed_) {
    if (error) *error = "already closed";
    return false;
  }
  cairo_status_t status = cairo_status(cr_);
  cairo_destroy(cr_);
  cr_ = nullptr;
  if (status == CAIRO_STATUS_SUCCESS && kind_ == OutputKind::kPng)
    status = cairo_surface_write_to_png_stream(surface_, WriteToFile, out_.get());
  // Finishing writes the rest of a PDF or SVG (its cross-reference table, the closing tag).
  FinishSurface(surface_, kind_);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface_);
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  if (status != CAIRO_STATUS_SUCCESS || out_->Failed()) {
    if (error)
      *error = out_->Failed() ? out_->Reason() : std::string(cairo_status_to_string(status));
    Discard();
    return false;
  }
  if (!out_->Commit()) {
    if (error) *error = out_->Reason();
    closed_ = true;
    return false;
  }
  closed_ = true;
  return true;
}

bool CairoDevice::NextPage(double ww, double wh, double paperW, double paperH, bool endCurrent) {
  if (closed_ || !IsPaged(kind_) || !(ww >= 1 && wh >= 1 && ww < 1e5 && wh < 1e5))
    return false;
  if (endCurrent) cairo_show_page(cr_);
  const PageSize page = PdfPageSize(ww, wh, paperW, paperH);
  if (kind_ == OutputKind::kPdf) cairo_pdf_surface_set_size(surface_, page.widthPt, page.heightPt);
  else cairo_ps_surface_set_size(surface_, page.widthPt, page.heightPt);
  ww_ = ww;
  wh_ = wh;
  unitsPerPixel_ = page.widthPt / ww;
  cairo_reset_clip(cr_);
  cairo_identity_matrix(cr_);
  cairo_scale(cr_, unitsPerPixel_, unitsPerPixel_);
  return cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
}

void CairoDevice::SetColor(int color, double alphaScale) {
  Rgba c = ColorOf(color);
  cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a * alphaScale);
}

void CairoDevice::SetClip(double x1, double y1, double x2, double y2) {
  cairo_reset_clip(cr_);
  cairo_rectangle(cr_, std::min(x1, x2), std::min(y1, y2), std::fabs(x2 - x1), std::fabs(y2 - y1));
  cairo_clip(cr_);
}

void CairoDevice::ResetClip() { cairo_reset_clip(cr_); }

void CairoDevice::ApplyLine(const LineAttr& line) {
  // Widths and dashes are in the output's own units: points in a PDF, pixels otherwise.
  double perUnit = IsPaged(kind_) ? kPdfPointsPerLineWidth / unitsPerPixel_ : 1.0;
  cairo_set_line_width(cr_, line.width * perUnit);
  SetColor(line.color);
  std::vector<double> dashes = ParseLineStyleString(
      line.dashes.empty() && line.style > 1 ? DefaultLineStyleString(line.style) : line.dashes);
  double dashUnit = 0.25 / unitsPerPixel_;  // ROOT pattern units are a quarter of a point
  if (!IsPaged(kind_)) dashUnit = 0.25;
  for (double& v : dashes) v *= dashUnit;
  cairo_set_dash(cr_, dashes.empty() ? nullptr : dashes.data(), static_cast<int>(dashes.size()), 0);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
}

void CairoDevice::Polyline(const std::vector<Point>& points, const LineAttr& line) {
  if (points.size() < 2 || line.width <= 0) return;
  cairo_new_path(cr_);
  cairo_move_to(cr_, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr_, points[i].x, points[i].y);
  ApplyLine(line);
  cairo_stroke(cr_);
}

void CairoDevice::FillPath(const FillAttr& fill) {
  int style = fill.style;
  if (style == 0) return;
  if (style == 1001 || (style >= 1000 && style < 3000)) {
    SetColor(fill.color);
    cairo_fill_preserve(cr_);
    return;
  }
  if (style >= 4000 && style <= 4100) {
    SetColor(fill.color, (style - 4000) / 100.0);
    cairo_fill_preserve(cr_);
    return;
  }
  if (style > 3000 && style < 4000) {
    // Hatches: 3ijk has spacing i and line angles j, k in tens of degrees (5: none); the
    // predefined patterns 3001-3025 are drawn as the nearest simple hatch.
    int i = (style / 100) % 10, j = (style / 10) % 10, k = style % 10;
    std::vector<double> angles;
    if (i == 0) {
      i = 2;
      if (style == 3004) angles = {45};
      else if (style == 3005) angles = {135};
      else if (style == 3006) angles = {90};
      else if (style == 3007) angles = {0};
      else angles = {45, 135};
    } else {
      if (j != 5) angles.push_back(j * 10.0);
      if (k != 5) angles.push_back(180 - k * 10.0);
    }
    double spacing = std::max(2.0, 0.003 * i * std::min(ww_, wh_));
    double x1, y1, x2, y2;
    cairo_fill_extents(cr_, &x1, &y1, &x2, &y2);
    cairo_save(cr_);
    cairo_clip_preserve(cr_);
    cairo_path_t* outline = cairo_copy_path(cr_);
    cairo_new_path(cr_);
    double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, r = std::hypot(x2 - x1, y2 - y1) / 2 + spacing;
    for (double a : angles) {
      double ca = std::cos(a * M_PI / 180), sa = -std::sin(a * M_PI / 180);
      for (double d = -r; d <= r; d += spacing) {
        double px = cx - sa * d, py = cy + ca * d;
        cairo_move_to(cr_, px - ca * r, py - sa * r);
        cairo_line_to(cr_, px + ca * r, py + sa * r);
      }
    }
    SetColor(fill.color);
    cairo_set_line_width(cr_, 1);
    cairo_set_dash(cr_, nullptr, 0, 0);
    cairo_stroke(cr_);
    cairo_restore(cr_);
    cairo_new_path(cr_);
    cairo_append_path(cr_, outline);
    cairo_path_destroy(outline);
  }
}

void CairoDevice::Polygon(const std::vector<Point>& points, const FillAttr& fill,
                          const LineAttr* outline) {
  if (points.size() < 2) return;
  cairo_new_path(cr_);
  cairo_move_to(cr_, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr_, points[i].x, points[i].y);
  cairo_close_path(cr_);
  FillPath(fill);
  if (outline && outline->width > 0) {
    ApplyLine(*outline);
    cairo_stroke(cr_);
  }
  cairo_new_path(cr_);
}

void CairoDevice::SelectFont(const TextAttr& text, double size) {
  FontFace face = FontFaceOf(text.font);
  cairo_select_font_face(cr_, face.family,
                         face.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         face.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr_, size);
}

namespace {
// ROOT draws every text with a font of a whole number of pixels, the requested size scaled by
// 0.93376068 (TTF's and TPDF's kScale, kept so that sizes match its old TrueType output).
double RootFontSize(double size) { return size > 0 ? std::floor(size * 0.93376068 + 0.5) : 0; }

// Plain text measured on `cr` in a font code and size.
TextExtent PlainExtent(cairo_t* cr, const std::string& text, int font, double size) {
  FontFace face = FontFaceOf(font);
  cairo_select_font_face(cr, face.family, face.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         face.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t te;
  cairo_text_extents(cr, text.c_str(), &te);
  return {te.x_advance, -te.y_bearing, te.height + te.y_bearing};
}

LatexLayout LayoutOn(cairo_t* cr, const std::string& latex, const TextAttr& text) {
  return LayoutLatex(latex, text, RootFontSize(text.size),
                     [cr](const std::string& t, int font, double size) { return PlainExtent(cr, t, font, size); });
}

// Advance width and ink extent of TLatex text in the font and size of `text` on `cr`.
TextExtent ExtentOn(cairo_t* cr, const std::string& latex, const TextAttr& text) {
  return LayoutOn(cr, latex, text).extent;
}
}  // namespace

TextExtent CairoDevice::MeasureText(const std::string& latex, const TextAttr& text) {
  return ExtentOn(cr_, latex, text);
}

TextExtent MeasureTextOffscreen(const std::string& latex, const TextAttr& text) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  TextExtent e = ExtentOn(cr, latex, text);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return e;
}

void CairoDevice::Text(double x, double y, const std::string& latex, const TextAttr& text) {
  if (RootFontSize(text.size) <= 0 || latex.empty()) return;
  LatexLayout layout = LayoutOn(cr_, latex, text);
  const TextExtent& e = layout.extent;
  int h = text.align / 10, v = text.align % 10;
  // Horizontal: left, centre or right of the advance width. Vertical: the baseline for 1,
  // half the ink ascent below the anchor for 2, the whole ascent for 3 (ROOT's TTF rule).
  double dx = h == 2 ? -e.width / 2 : (h == 3 ? -e.width : 0);
  double dy = v == 2 ? e.ascent / 2 : (v == 3 ? e.ascent : 0);
  cairo_save(cr_);
  cairo_translate(cr_, x, y);
  cairo_rotate(cr_, -text.angle * M_PI / 180);
  for (const LatexPiece& piece : layout.pieces) {
    TextAttr attr = text;
    attr.font = piece.font;
    SelectFont(attr, piece.size);
    SetColor(piece.color);
    cairo_move_to(cr_, dx + piece.x, dy + piece.y);
    cairo_show_text(cr_, piece.text.c_str());
  }
  const double perUnit = IsPaged(kind_) ? kPdfPointsPerLineWidth / unitsPerPixel_ : 1.0;
  for (const LatexStroke& stroke : layout.strokes) {
    if (stroke.points.size() < 2) continue;
    cairo_new_path(cr_);
    cairo_set_dash(cr_, nullptr, 0, 0);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    cairo_set_line_width(cr_, stroke.lineWidth > 0 ? stroke.lineWidth * perUnit : stroke.pixels);
    SetColor(stroke.color);
    cairo_move_to(cr_, dx + stroke.points[0].x, dy + stroke.points[0].y);
    for (size_t i = 1; i < stroke.points.size(); ++i)
      cairo_line_to(cr_, dx + stroke.points[i].x, dy + stroke.points[i].y);
    cairo_stroke(cr_);
  }
  cairo_restore(cr_);
}

void CairoDevice::Markers(const std::vector<Point>& points, const MarkerAttr& marker) {
  if (points.empty()) return;
  MarkerShape shape = MarkerShapeOf(marker.style, marker.size);
  SetColor(marker.color);
  cairo_set_dash(cr_, nullptr, 0, 0);
  cairo_set_line_width(cr_, IsPaged(kind_) ? kPdfPointsPerLineWidth / unitsPerPixel_ : 1.0);
  for (const Point& p : points) {
    cairo_new_path(cr_);
    if (shape.dot) {
      cairo_rectangle(cr_, p.x - 0.5, p.y - 0.5, 1, 1);
      cairo_fill(cr_);
      continue;
    }
    for (const auto& path : shape.paths) {
      cairo_move_to(cr_, p.x + path[0].x, p.y + path[0].y);
      for (size_t i = 1; i < path.size(); ++i) cairo_line_to(cr_, p.x + path[i].x, p.y + path[i].y);
      if (shape.closed) cairo_close_path(cr_);
    }
    if (shape.filled)
      cairo_fill(cr_);
    else
      cairo_stroke(cr_);
  }
}

}  // namespace paint
}  // namespace rootlite
