// Painting pads: the figure kinds of the suite rendered to PDF (one page of ROOT's size),
// what painting records in the pad, and SaveAs messages and failures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "TFile.h"
#include "TFrame.h"
#include "TList.h"
#include "TPad.h"
#include "TLatex.h"
#include "painter/Axis.h"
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

// The words pdftotext finds on the page, with their boxes in points.
struct PdfWord {
  std::string text;
  double x0, y0, x1, y1;
};
std::vector<PdfWord> PdfWords(const fs::path& pdf) {
  std::vector<PdfWord> words;
  std::string xml = Shell("pdftotext -bbox '" + pdf.string() + "' - 2>/dev/null");
  std::regex re(R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), re); it != std::sregex_iterator(); ++it)
    words.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
  return words;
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

namespace {

// What painting records: the frame first among the primitives with the frame range, the pad
// range with the style's margins, ROOT's automatic y range, and the statistics box with ROOT's
// lines, kept in the histogram's functions.
TEST_F(PadRender, UpdateRecordsFrameRangesAndStatisticsBox) {
  figures::HouseStyle();
  TCanvas* c = figures::MakeHitMap("recorded");
  TList* prims = c->GetListOfPrimitives();
  TFrame* frame = dynamic_cast<TFrame*>(prims->At(0));
  ASSERT_NE(frame, nullptr);
  TH1* h = dynamic_cast<TH1*>(prims->At(1));
  ASSERT_NE(h, nullptr);
  // x: the bin edges; y: from 0 (positive contents) to the highest error bar plus 5%.
  double top = 0;
  for (int i = 1; i <= h->GetNbinsX(); ++i) top = std::max(top, h->GetBinContent(i) + h->GetBinError(i));
  EXPECT_DOUBLE_EQ(c->GetUxmin(), 0);
  EXPECT_DOUBLE_EQ(c->GetUxmax(), 40);
  EXPECT_DOUBLE_EQ(c->GetUymin(), 0);
  EXPECT_NEAR(c->GetUymax(), 1.05 * top, 1e-9 * top);
  EXPECT_DOUBLE_EQ(frame->GetY2(), c->GetUymax());
  EXPECT_NEAR(c->GetX1(), -40 / 0.81 * 0.14, 1e-6);  // margins are floats
  EXPECT_NEAR(c->GetY2(), c->GetUymax() + c->GetUymax() / 0.79 * 0.05, 1e-6);

  TPaveStats* st = dynamic_cast<TPaveStats*>(h->GetListOfFunctions()->FindObject("stats"));
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(st->GetParent(), h);
  EXPECT_EQ(st->GetOptStat(), 111110);
  EXPECT_STREQ(st->GetStatFormat(), "6.3g");
  EXPECT_EQ(st->GetBorderSize(), 0);
  EXPECT_EQ(st->GetTextFont(), 132);
  EXPECT_EQ(st->GetTextSize(), 0);  // precision-2 font: the box fits its text
  // Five lines: 0.25 x 5 x StatH high, below StatY, StatW wide left of StatX.
  EXPECT_NEAR(st->GetX1NDC(), 0.65, 1e-6);
  EXPECT_NEAR(st->GetY1NDC(), 0.9 - 0.1875, 1e-6);
  std::vector<std::string> lines;
  for (TObject* l : *st->GetListOfLines()) lines.push_back(l->GetTitle());
  char mean[64], rms[64];
  std::snprintf(mean, sizeof mean, "Mean  = %6.3g", h->GetMean());
  std::snprintf(rms, sizeof rms, "Std Dev   = %6.3g", h->GetStdDev());
  EXPECT_EQ(lines, (std::vector<std::string>{"Entries = 800    ", mean, rms, "Underflow =      0",
                                             "Overflow  =      0"}));
  // Updating again keeps one frame and one box.
  c->Modified();
  c->Update();
  EXPECT_EQ(h->GetListOfFunctions()->GetSize(), 1);
  int frames = 0;
  for (TObject* obj : *prims) frames += dynamic_cast<TFrame*>(obj) != nullptr;
  EXPECT_EQ(frames, 1);
}

// The title box under a style that shows titles at the top right (TitleAlign 33, TitleX 0.95,
// no border, hollow): a "title" TPaveText recorded among the pad's primitives, fitted to the
// text, kept once over updates, refitted when the title changes, stored with the canvas, and
// the title drawn at the top right of the page.
TEST_F(PadRender, TitleBoxRecordedStoredAndDrawnAtTheTopRight) {
  figures::VantleLikeStyle();
  TCanvas* c = figures::MakeTitled("titled");
  auto titles = [&] {
    std::vector<TPaveText*> found;
    for (TObject* obj : *c->GetListOfPrimitives())
      if (auto* pt = dynamic_cast<TPaveText*>(obj); pt && std::string(pt->GetName()) == "title") found.push_back(pt);
    return found;
  };
  ASSERT_EQ(titles().size(), 1u);
  TPaveText* title = titles()[0];
  EXPECT_STREQ(c->GetListOfPrimitives()->GetOptionAt(c->GetListOfPrimitives()->IndexOf(title)), "blNDC");
  EXPECT_STREQ(title->GetOption(), "blNDC");
  EXPECT_TRUE(title->TestBit(TObject::kCanDelete));
  EXPECT_EQ(title->GetBorderSize(), 0);
  EXPECT_EQ(title->GetFillColor(), 0);
  EXPECT_EQ(title->GetFillStyle(), 0);
  EXPECT_EQ(title->GetTextFont(), 42);
  EXPECT_EQ(title->GetTextSize(), 0);  // precision 2: the text fits the box
  ASSERT_EQ(title->GetListOfLines()->GetSize(), 1);
  EXPECT_STREQ(title->GetLine(0)->GetTitle(), "Pedestal width");
  // Right and top at TitleX and TitleY; at least the automatic height 0.05; a width of the
  // text plus 0.02 (the text is some 0.2 of the pad wide at this size).
  EXPECT_NEAR(title->GetX2NDC(), 0.95, 1e-6);
  EXPECT_NEAR(title->GetY2NDC(), 0.995, 1e-6);
  const double height = title->GetY2NDC() - title->GetY1NDC(), width = title->GetX2NDC() - title->GetX1NDC();
  EXPECT_GE(height, 0.05 - 1e-9);
  EXPECT_LT(height, 0.07);
  EXPECT_GT(width, 0.15);
  EXPECT_LT(width, 0.3);

  c->Modified();
  c->Update();
  EXPECT_EQ(titles().size(), 1u);
  TH1* h = dynamic_cast<TH1*>(c->GetListOfPrimitives()->At(1));
  ASSERT_NE(h, nullptr);
  h->SetTitle("Pedestal width of every channel");
  c->Modified();
  c->Update();
  ASSERT_EQ(titles().size(), 1u);
  EXPECT_STREQ(titles()[0]->GetLine(0)->GetTitle(), "Pedestal width of every channel");
  EXPECT_GT(titles()[0]->GetX2NDC() - titles()[0]->GetX1NDC(), width + 0.1);
  h->SetTitle("Pedestal width");
  c->Modified();
  c->Update();

  // On the page (567 x 389 pt): the title's words end just left of 0.95 of the width, in the
  // top 6% of the height.
  if (HaveTool("pdftotext")) {
    const fs::path pdf = dir_ / "titled.pdf";
    Save(c, pdf);
    int found = 0;
    for (const PdfWord& w : PdfWords(pdf)) {
      if (w.text != "Pedestal" && w.text != "width") continue;
      if (w.y1 > 0.2 * 389) continue;  // the axis title "width" is lower down
      ++found;
      EXPECT_LT(w.y1, 0.06 * 389) << w.text;
      if (w.text == "width") {
        EXPECT_GT(w.x1, 0.90 * 567);
        EXPECT_LT(w.x1, 0.95 * 567);
      }
    }
    EXPECT_EQ(found, 2);
  }

  // The stored canvas keeps the box, as ROOT stores it.
  const fs::path root = dir_ / "titled.root";
  {
    std::unique_ptr<TFile> f(TFile::Open(root.string().c_str(), "RECREATE"));
    ASSERT_TRUE(f);
    c->Write();
    gROOT->GetListOfCanvases()->Delete();
    f->Close();
  }
  std::unique_ptr<TFile> f(TFile::Open(root.string().c_str()));
  ASSERT_TRUE(f);
  std::unique_ptr<TCanvas> stored(f->Get<TCanvas>("titled"));
  ASSERT_NE(stored, nullptr);
  auto* kept = dynamic_cast<TPaveText*>(stored->GetListOfPrimitives()->FindObject("title"));
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(kept->GetLine(0), nullptr);
  EXPECT_STREQ(kept->GetLine(0)->GetTitle(), "Pedestal width");
  EXPECT_NEAR(kept->GetX2NDC(), 0.95, 1e-6);
}

// Titles are left out when the style hides them or the title is empty, and a box recorded
// earlier goes when the style stops showing titles.
TEST_F(PadRender, NoTitleBoxWithoutTitleOrOptTitle) {
  TStyle* s = figures::VantleLikeStyle();
  TCanvas* empty = figures::MakeHitMap("untitled");  // title ";channel;mean signal"
  EXPECT_EQ(empty->GetListOfPrimitives()->FindObject("title"), nullptr);
  TCanvas* c = figures::MakeTitled("hidden");
  ASSERT_NE(c->GetListOfPrimitives()->FindObject("title"), nullptr);
  s->SetOptTitle(0);
  c->Modified();
  c->Update();
  EXPECT_EQ(c->GetListOfPrimitives()->FindObject("title"), nullptr);
  figures::HouseStyle();  // OptTitle 0
  EXPECT_EQ(figures::MakeTitled("house")->GetListOfPrimitives()->FindObject("title"), nullptr);
}

// A legend's automatic text size (text size 0) fits its longest label in the legend: at the
// corners the suite uses, the labels end inside the box. By ROOT's rule the longest ends
// short of the edge by the ratio of its ink height to the row's text height (here at 0.92
// of the page width, the legend's edge at 0.94).
TEST_F(PadRender, LegendLabelsFitInsideTheLegend) {
  if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  figures::HouseStyle();
  figures::Overlay o = figures::MakeOverlay("legend");
  o.legend->Clear();
  const char* labels[3] = {"pedestal runs", "mixed runs", "laser runs"};
  for (int i = 0; i < 3; ++i) o.legend->AddEntry(o.h[i], labels[i], "lpfw");
  o.legend->SetX1NDC(0.64);
  o.legend->SetY1NDC(0.59);
  o.legend->SetX2NDC(0.94);
  o.legend->SetY2NDC(0.89);
  o.canvas->Modified();
  o.canvas->Update();
  const fs::path pdf = dir_ / "legend.pdf";
  Save(o.canvas, pdf);
  double right = 0;
  int words = 0;
  for (const PdfWord& w : PdfWords(pdf)) {
    if (w.text != "runs") continue;
    ++words;
    right = std::max(right, w.x1);
  }
  EXPECT_EQ(words, 3);
  EXPECT_LT(right, 0.94 * 567);
  EXPECT_GT(right, 0.85 * 567);
}

// The y range ROOT chooses: fixed limits as given, a negative minimum lowered by the margin,
// and the same frame for a histogram drawn "SAME".
TEST_F(PadRender, AutomaticAndFixedYRanges) {
  figures::HouseStyle();
  TCanvas* fixed = figures::MakeLimited("fixed");
  EXPECT_DOUBLE_EQ(fixed->GetUymin(), -30);
  EXPECT_DOUBLE_EQ(fixed->GetUymax(), 30);

  TCanvas* c = new TCanvas("negative", "negative", 400, 300);
  TH1F* h = new TH1F("negative_h", "", 4, 0, 4);
  const double contents[4] = {-10, 5, 30, 2};
  for (int i = 0; i < 4; ++i) h->SetBinContent(i + 1, contents[i]);
  h->Draw("hist");
  TH1F* other = new TH1F("negative_other", "", 4, 0, 4);
  other->SetBinContent(2, 500);
  other->Draw("same");
  c->Update();
  // ymin = -10 - 0.05 x 40; ymax = 30 + 0.05 x (30 - ymin).
  EXPECT_DOUBLE_EQ(c->GetUymin(), -12);
  EXPECT_DOUBLE_EQ(c->GetUymax(), 32.1);
}

// ROOT's steps are 1, 2 or 5 times a power of ten (no 2.5): 300..420 in 5 divisions is
// labelled every 50.
TEST(PadAxis, StepsOfOneTwoOrFive) {
  EXPECT_EQ(rootlite::paint::ComputeAxisTicks(300, 420, 505).labels,
            (std::vector<std::string>{"300", "350", "400"}));
}

// SaveAs: ROOT's line for each kind; an unknown extension or a missing folder is an error
// and leaves no file behind.
TEST_F(PadRender, SaveAsKindsAndFailures) {
  figures::HouseStyle();
  TCanvas* c = figures::MakeGraph("kinds");
  EXPECT_EQ(Save(c, dir_ / "g.png"), "Info in <TCanvas::Print>: png file " + (dir_ / "g.png").string() + " has been created\n");
  EXPECT_EQ(Save(c, dir_ / "g.svg"), "Info in <TCanvas::Print>: SVG file " + (dir_ / "g.svg").string() + " has been created\n");
  EXPECT_GT(fs::file_size(dir_ / "g.png"), 1000u);
  EXPECT_GT(fs::file_size(dir_ / "g.svg"), 1000u);

  std::string err = Save(c, dir_ / "g.gif");
  EXPECT_NE(err.find("Error in <TCanvas::SaveAs>"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(dir_ / "g.gif"));
  err = Save(c, dir_ / "missing" / "g.pdf");
  EXPECT_EQ(err, "Error in <TPDF::Open>: Cannot open file: " + (dir_ / "missing" / "g.pdf").string() +
                     " (open folder: No such file or directory)\n");
  EXPECT_FALSE(fs::exists(dir_ / "missing"));

  // A pad of the canvas is saved alone, with the same lines.
  c->cd();
  auto* sub = new TPad("sub", "", 0, 0, 0.5, 0.5);
  sub->Draw();
  const auto saveSub = [&](const fs::path& file) {
    testing::internal::CaptureStderr();
    sub->SaveAs(file.string().c_str());
    return testing::internal::GetCapturedStderr();
  };
  EXPECT_EQ(saveSub(dir_ / "sub.png"), "Info in <TCanvas::Print>: png file " + (dir_ / "sub.png").string() + " has been created\n");
  EXPECT_GT(fs::file_size(dir_ / "sub.png"), 100u);
  EXPECT_EQ(saveSub(dir_ / "missing" / "sub.svg"), "Error in <TSVG::Open>: Cannot open file: " +
                                                        (dir_ / "missing" / "sub.svg").string() +
                                                        " (open folder: No such file or directory)\n");
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << entry.path();
}

}  // namespace
