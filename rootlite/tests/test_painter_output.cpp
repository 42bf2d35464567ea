// The cairo backend: page geometry, the three file kinds, no partial files, and what a
// rendered test figure contains.
#include <cairo.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "painter/Axis.h"
#include "painter/CairoDevice.h"

namespace fs = std::filesystem;

namespace rootlite {
namespace paint {
namespace {

// Cairo keeps its font caches (and the fontconfig patterns behind them) until exit; they
// are released after the tests so that leak checking sees only what the code under test
// leaks.
class CairoCaches : public testing::Environment {
 public:
  void TearDown() override {
    cairo_debug_reset_static_data();
    // fontconfig's own configuration, reached through the process since cairo loaded it.
    if (auto fini = reinterpret_cast<void (*)()>(dlsym(RTLD_DEFAULT, "FcFini"))) fini();
  }
};
const testing::Environment* const kCairoCaches = testing::AddGlobalTestEnvironment(new CairoCaches);

class PainterOutput : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("painter_output_" + std::to_string(getpid()) + "_" +
            testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  size_t FilesInDir() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  fs::path dir_;
};

std::string Capture(const std::string& cmd) {
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return "";
  std::string out;
  char buf[256];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  return out;
}

// A frame with labelled axes and three red markers, as a histogram figure has them.
const double kW = 700, kH = 500, kX1 = 70, kY1 = 50, kX2 = 630, kY2 = 450;
const Point kMarkers[] = {{200, 300}, {350, 150}, {500, 380}};

void DrawFigure(Device& d) {
  LineAttr frame{1, 2, 1, ""};
  d.Box(kX1, kY1, kX2, kY2, FillAttr{0, 0}, &frame);
  AxisTicks ticks = ComputeAxisTicks(0, 256, 510);
  TextAttr label{132, 20, 23, 0, 1};
  for (size_t k = 0; k < ticks.primary.size(); ++k) {
    double x = kX1 + (kX2 - kX1) * ticks.primary[k] / 256;
    d.Line(x, kY2, x, kY2 - 12, LineAttr{1, 1, 1, ""});
    d.Text(x, kY2 + 6, ticks.labels[k], label);
  }
  d.Text(kX2, kY2 + 40, "ADC counts", TextAttr{132, 24, 31, 0, 1});
  d.Markers({std::begin(kMarkers), std::end(kMarkers)}, MarkerAttr{20, 1.5, 2});
}

TEST(PainterOutputRules, PdfPageFollowsTheCanvasAspect) {
  struct Case {
    double ww, wh, w, h;
  };
  // 20 x 26 cm paper: the width is 20 cm (567 pt) unless the height would pass 26 cm.
  const Case cases[] = {{700, 500, 567, 405}, {696, 472, 567, 384}, {600, 600, 567, 567},
                        {400, 800, 369, 737}, {1000, 200, 567, 113}};
  for (const Case& c : cases) {
    PageSize p = PdfPageSize(c.ww, c.wh, 20, 26);
    EXPECT_EQ(p.widthPt, c.w) << c.ww << "x" << c.wh;
    EXPECT_EQ(p.heightPt, c.h) << c.ww << "x" << c.wh;
  }
  EXPECT_EQ(OutputKindOf("a/b.PDF"), OutputKind::kPdf);
  EXPECT_EQ(OutputKindOf("b.png"), OutputKind::kPng);
  EXPECT_EQ(OutputKindOf("b.svg"), OutputKind::kSvg);
  EXPECT_EQ(OutputKindOf("b.gif"), OutputKind::kUnknown);
  EXPECT_EQ(OutputKindOf("dir.pdf/name"), OutputKind::kUnknown);
}

TEST_F(PainterOutput, PdfIsOnePageOfRootsSize) {
  std::string error;
  auto d = CairoDevice::Open(Path("fig.pdf"), kW, kH, 20, 26, &error);
  ASSERT_TRUE(d) << error;
  DrawFigure(*d);
  ASSERT_TRUE(d->Close(&error)) << error;
  EXPECT_EQ(FilesInDir(), 1u);  // no temporary left beside it
  std::string info = Capture("pdfinfo '" + Path("fig.pdf") + "' 2>&1");
  if (info.find("Pages:") == std::string::npos) GTEST_SKIP() << "pdfinfo not available";
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Page size:       567 x 405 pts"), std::string::npos) << info;
  // The labels are real text in the serif face.
  std::string text = Capture("pdftotext '" + Path("fig.pdf") + "' - 2>/dev/null");
  for (const char* label : {"0", "50", "100", "250", "ADC counts"})
    EXPECT_NE(text.find(label), std::string::npos) << label;
  std::string fonts = Capture("pdffonts '" + Path("fig.pdf") + "' 2>/dev/null");
  EXPECT_NE(fonts.find("NimbusRoman-Regular"), std::string::npos) << fonts;
}

struct Image {
  cairo_surface_t* s = nullptr;
  explicit Image(const std::string& path) { s = cairo_image_surface_create_from_png(path.c_str()); }
  ~Image() { cairo_surface_destroy(s); }
  bool ok() const { return cairo_surface_status(s) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(s); }
  int height() const { return cairo_image_surface_get_height(s); }
  // r, g, b of pixel (x, y) in 0..255.
  void rgb(int x, int y, int& r, int& g, int& b) const {
    const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    uint32_t px = reinterpret_cast<const uint32_t*>(row)[x];
    r = (px >> 16) & 255;
    g = (px >> 8) & 255;
    b = px & 255;
  }
  bool dark(int x, int y) const {
    int r, g, b;
    rgb(x, y, r, g, b);
    return r + g + b < 3 * 128;
  }
  bool white(int x, int y) const {
    int r, g, b;
    rgb(x, y, r, g, b);
    return r == 255 && g == 255 && b == 255;
  }
  // Ink (non-white) bounding box inside a window; false when there is none.
  bool inkBox(int x1, int y1, int x2, int y2, int& bx1, int& by1, int& bx2, int& by2) const {
    bx1 = by1 = 1 << 30;
    bx2 = by2 = -1;
    for (int y = y1; y < y2; ++y)
      for (int x = x1; x < x2; ++x)
        if (!white(x, y)) {
          bx1 = std::min(bx1, x);
          by1 = std::min(by1, y);
          bx2 = std::max(bx2, x);
          by2 = std::max(by2, y);
        }
    return bx2 >= 0;
  }
};

TEST_F(PainterOutput, PngHasInkWhereTheFigureIsAndNowhereElse) {
  std::string error;
  auto d = CairoDevice::Open(Path("fig.png"), kW, kH, 20, 26, &error);
  ASSERT_TRUE(d) << error;
  DrawFigure(*d);
  ASSERT_TRUE(d->Close(&error)) << error;
  Image img(Path("fig.png"));
  ASSERT_TRUE(img.ok());
  ASSERT_EQ(img.width(), 700);
  ASSERT_EQ(img.height(), 500);
  // The frame's edges (width 2) are black; inside and outside the frame stays white.
  EXPECT_TRUE(img.dark(static_cast<int>(kX1), 250));
  EXPECT_TRUE(img.dark(static_cast<int>(kX2) - 1, 250));
  EXPECT_TRUE(img.dark(350, static_cast<int>(kY1)));
  EXPECT_TRUE(img.white(300, 250));
  EXPECT_TRUE(img.white(20, 20));
  EXPECT_TRUE(img.white(680, 250));
  // Markers: full red circles of radius 6 at their points, white just beyond.
  for (const Point& p : kMarkers) {
    int r, g, b;
    img.rgb(static_cast<int>(p.x), static_cast<int>(p.y), r, g, b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(img.white(static_cast<int>(p.x) + 9, static_cast<int>(p.y)));
  }
  // Labels hang below the axis, centred on their ticks (align 23): "100" at x = 288.75.
  int bx1, by1, bx2, by2;
  ASSERT_TRUE(img.inkBox(260, static_cast<int>(kY2) + 3, 320, static_cast<int>(kY2) + 35, bx1, by1, bx2, by2));
  EXPECT_NEAR((bx1 + bx2) / 2.0, 70 + 560 * 100 / 256.0, 1.5);
  EXPECT_NEAR(by1, kY2 + 6, 1.5);
  // The title ends at the axis end (align 31: right, baseline).
  ASSERT_TRUE(img.inkBox(400, static_cast<int>(kY2) + 15, 700, static_cast<int>(kY2) + 48, bx1, by1, bx2, by2));
  EXPECT_NEAR(bx2, kX2, 2);
  EXPECT_NEAR(by2, kY2 + 40, 1.5);  // no descenders in "ADC counts"
}

TEST_F(PainterOutput, TextAlignmentAndRotation) {
  std::string error;
  auto d = CairoDevice::Open(Path("t.png"), 400, 200, 20, 26, &error);
  ASSERT_TRUE(d) << error;
  TextAttr t{42, 30, 22, 0, 1};
  TextExtent e = d->MeasureText("8888", t);
  EXPECT_GT(e.width, 50);
  EXPECT_NEAR(e.ascent, 0.7 * 30, 3);  // digit height of Helvetica
  d->Text(100, 100, "8888", t);
  t.angle = 90;
  t.align = 11;
  d->Text(300, 150, "8888", t);
  ASSERT_TRUE(d->Close(&error)) << error;
  Image img(Path("t.png"));
  ASSERT_TRUE(img.ok());
  int bx1, by1, bx2, by2;
  ASSERT_TRUE(img.inkBox(0, 0, 200, 200, bx1, by1, bx2, by2));
  EXPECT_NEAR((bx1 + bx2) / 2.0, 100, 1.5);  // centred both ways
  EXPECT_NEAR((by1 + by2) / 2.0, 100, 1.5);
  ASSERT_TRUE(img.inkBox(200, 0, 400, 200, bx1, by1, bx2, by2));
  EXPECT_GT(by2 - by1, 2 * (bx2 - bx1));  // rotated: runs upwards from its anchor
  EXPECT_NEAR(by2, 150, 3);               // the glyph's side bearing above the anchor
  EXPECT_NEAR(bx2, 300, 1.5);             // baseline on the anchor, ink to its left
}

TEST_F(PainterOutput, SvgIsWritten) {
  std::string error;
  auto d = CairoDevice::Open(Path("fig.svg"), kW, kH, 20, 26, &error);
  ASSERT_TRUE(d) << error;
  DrawFigure(*d);
  ASSERT_TRUE(d->Close(&error)) << error;
  std::ifstream in(Path("fig.svg"));
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_NE(ss.str().find("<svg"), std::string::npos);
  EXPECT_NE(ss.str().find("width=\"700"), std::string::npos);
}

TEST_F(PainterOutput, FailuresLeaveNoFileAndKeepTheOldOne) {
  std::string error;
  EXPECT_FALSE(CairoDevice::Open(Path("fig.gif"), kW, kH, 20, 26, &error));
  EXPECT_NE(error.find("fig.gif"), std::string::npos);
  EXPECT_FALSE(CairoDevice::Open(Path("missing/fig.pdf"), kW, kH, 20, 26, &error));
  EXPECT_FALSE(CairoDevice::Open(Path("fig.pdf"), 0, kH, 20, 26, &error));
  EXPECT_EQ(FilesInDir(), 0u);

  // A figure abandoned before Close leaves the previous file untouched and no temporary.
  { std::ofstream(Path("old.pdf")) << "previous"; }
  {
    auto d = CairoDevice::Open(Path("old.pdf"), kW, kH, 20, 26, &error);
    ASSERT_TRUE(d) << error;
    DrawFigure(*d);
  }
  std::ifstream in(Path("old.pdf"));
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "previous");
  EXPECT_EQ(FilesInDir(), 1u);
}

}  // namespace
}  // namespace paint
}  // namespace rootlite
