// Painting pads: the figure kinds of the suite rendered to PDF (one page of ROOT's size),
// what painting records in the pad, and SaveAs messages and failures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "TFrame.h"
#include "TList.h"
#include "TLatex.h"
#include "painter/CairoDevice.h"
#include "painter/PadPainter.h"
#include "test_painter_pad_figures.h"

namespace fs = std::filesystem;

namespace {

std::string Shell(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
  pclose(pipe);
  return out;
}

// The value of a "Key:   value" line of pdfinfo's output.
std::string PdfField(const std::string& info, const std::string& key) {
  std::istringstream in(info);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key + ":", 0) == 0) {
      size_t b = line.find_first_not_of(' ', key.size() + 1);
      return b == std::string::npos ? "" : line.substr(b);
    }
  return "";
}

bool HaveTool(const char* tool) { return Shell(std::string("command -v ") + tool + " 2>/dev/null").size() > 0; }

class PadRender : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(ROOTLITE_BINARY_DIR) / "painter_pad" /
           testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(dir_);
    previous_ = gStyle;
  }
  void TearDown() override {
    if (gROOT->GetListOfCanvases()) gROOT->GetListOfCanvases()->Delete();
  }
  // Saves and returns the stderr line SaveAs printed.
  std::string Save(TCanvas* c, const fs::path& file) {
    testing::internal::CaptureStderr();
    c->SaveAs(file.string().c_str());
    return testing::internal::GetCapturedStderr();
  }
  fs::path dir_;
  TStyle* previous_ = nullptr;
};

// Every figure kind becomes a one-page PDF of the page ROOT gives a 400 x 300 canvas (396 x 272
// drawable pixels) on a 20 x 26 cm paper: 20 cm wide, 567 x 389 pt.
TEST_F(PadRender, FigureKindsMakeOnePagePdfsOfRootsPageSize) {
  if (!HaveTool("pdfinfo")) GTEST_SKIP() << "pdfinfo is not installed";
  // Each figure is saved under the style it was made with (a new style resets the palette).
  auto check = [&](const std::string& name, TCanvas* canvas) {
    SCOPED_TRACE(name);
    fs::path pdf = dir_ / (name + ".pdf");
    std::string info = Save(canvas, pdf);
    EXPECT_EQ(info, "Info in <TCanvas::Print>: pdf file " + pdf.string() + " has been created\n");
    std::string out = Shell("pdfinfo '" + pdf.string() + "' 2>&1");
    EXPECT_EQ(PdfField(out, "Pages"), "1") << out;
    EXPECT_EQ(PdfField(out, "Page size"), "567 x 389 pts") << out;
  };
  figures::HouseStyle();
  check("overlay", figures::MakeOverlay("overlay").canvas);
  check("colz", figures::MakeColz("colz"));
  check("limited", figures::MakeLimited("limited"));
  check("hitmap", figures::MakeHitMap("hitmap"));
  check("graph", figures::MakeGraph("graph"));
  check("statsbox", figures::MakeWithStatsBox("statsbox"));
  figures::VantleLikeStyle();
  check("vantle", figures::MakeOverlay("vantle").canvas);
}

}  // namespace
