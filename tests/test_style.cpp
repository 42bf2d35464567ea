// The house style, its personal tweaks and the alternative style: the values
// set, the current style after each call and the announcement.
#include <gtest/gtest.h>

#include "Style.h"
#include "TList.h"
#include "suite_test_util.h"
#include "trelkStyle.h"

using namespace suite_test;

namespace {

struct Setting {
  const char* what;
  double actual;
  double expected;  // floats are written as float literals: the nearest single-precision value
};

void ExpectSettings(const std::vector<Setting>& settings)
{
  for (const auto& s : settings) EXPECT_EQ(s.actual, s.expected) << s.what;
}

int CountStyles(const char* name)
{
  int n = 0;
  TIter next(gROOT->GetListOfStyles());
  while (TObject* o = next())
    if (std::strcmp(o->GetName(), name) == 0) ++n;
  return n;
}

std::string AnnouncementText(int times)
{
  std::string text;
  for (const auto& line : Announcement(times)) text += line + "\n";
  return text;
}

TEST(TrelkStyle, BuildsTheHouseStyleAndMakesItCurrent)
{
  // What a style that nobody tweaked carries, for the axis settings left alone.
  // Made first: building a style resets the global colour palette, as in ROOT.
  TStyle* untouched = new TStyle("suiteUntouchedStyle", "defaults");
  const double zDivisions = untouched->GetNdivisions("z");
  const double zLabelOffset = untouched->GetLabelOffset("z");
  delete untouched;

  TStyle* s = nullptr;
  const std::string out = CaptureStdout([&] { s = getTrelkStyle(); });
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(out, AnnouncementText(1));
  EXPECT_EQ(gStyle, s);
  EXPECT_STREQ(s->GetName(), "trelkStyle");
  EXPECT_STREQ(s->GetTitle(), "Trelk plots style");
  EXPECT_TRUE(gROOT->GetForceStyle());

  Float_t paperW = 0, paperH = 0;
  s->GetPaperSize(paperW, paperH);
  ExpectSettings({
      {"fill colour", double(s->GetFillColor()), 1},
      {"fill style", double(s->GetFillStyle()), 1001},
      {"frame fill colour", double(s->GetFrameFillColor()), 0},
      {"frame border mode", double(s->GetFrameBorderMode()), 0},
      {"pad border mode", double(s->GetPadBorderMode()), 0},
      {"pad colour", double(s->GetPadColor()), 0},
      {"canvas border mode", double(s->GetCanvasBorderMode()), 0},
      {"canvas colour", double(s->GetCanvasColor()), 0},
      {"stat colour", double(s->GetStatColor()), 0},
      {"legend border", double(s->GetLegendBorderSize()), 0},
      {"legend font", double(s->GetLegendFont()), 132},
      {"palette size", double(s->GetNumberOfColors()), 8},
      {"paper width", paperW, 20},
      {"paper height", paperH, 26},
      {"top margin", s->GetPadTopMargin(), 0.05f},
      {"right margin", s->GetPadRightMargin(), 0.05f},
      {"bottom margin", s->GetPadBottomMargin(), 0.16f},
      {"left margin", s->GetPadLeftMargin(), 0.14f},
      {"text font", double(s->GetTextFont()), 132},
      {"text size", s->GetTextSize(), 0.06f},
      {"x label font", double(s->GetLabelFont("x")), 132},
      {"y label font", double(s->GetLabelFont("y")), 132},
      {"z label font", double(s->GetLabelFont("z")), 132},
      {"x label size", s->GetLabelSize("x"), 0.06f},
      {"y label size", s->GetLabelSize("y"), 0.06f},
      {"z label size", s->GetLabelSize("z"), 0.06f},
      {"x title font", double(s->GetTitleFont("x")), 132},
      {"y title font", double(s->GetTitleFont("y")), 132},
      {"z title font", double(s->GetTitleFont("z")), 132},
      {"x title size", s->GetTitleSize("x"), 0.072f},
      {"y title size", s->GetTitleSize("y"), 0.072f},
      {"z title size", s->GetTitleSize("z"), 0.072f},
      {"line width", double(s->GetLineWidth()), 2},
      {"frame line width", double(s->GetFrameLineWidth()), 2},
      {"hist line width", double(s->GetHistLineWidth()), 2},
      {"func width", double(s->GetFuncWidth()), 2},
      {"grid width", double(s->GetGridWidth()), 2},
      {"marker style", double(s->GetMarkerStyle()), 20},
      {"marker size", s->GetMarkerSize(), 1.0f},
      {"x label offset", s->GetLabelOffset("x"), 0.01f},
      {"y label offset", s->GetLabelOffset("y"), 0.01f},
      {"z label offset left alone", s->GetLabelOffset("z"), zLabelOffset},
      {"opt stat", double(s->GetOptStat()), 0},
      {"opt title", double(s->GetOptTitle()), 0},
      {"opt fit", double(s->GetOptFit()), 0},
      {"x title offset", s->GetTitleOffset("x"), 0.95f},
      {"y title offset", s->GetTitleOffset("y"), 0.95f},
      {"z title offset", s->GetTitleOffset("z"), 1.2f},
      {"title fill colour", double(s->GetTitleFillColor()), 0},
      {"title style", double(s->GetTitleStyle()), 0},
      {"title border", double(s->GetTitleBorderSize()), 0},
      {"pad title font", double(s->GetTitleFont("")), 132},
      {"title x", s->GetTitleX(), 0.0f},
      {"title y", s->GetTitleY(), 1.0f},
      {"title w", s->GetTitleW(), 1.0f},
      {"title h", s->GetTitleH(), 0.05f},
      {"stat border", double(s->GetStatBorderSize()), 0},
      {"stat font", double(s->GetStatFont()), 132},
      {"stat font size", s->GetStatFontSize(), 0.05f},
      {"stat x", s->GetStatX(), 0.9f},
      {"stat y", s->GetStatY(), 0.9f},
      {"stat w", s->GetStatW(), 0.25f},
      {"stat h", s->GetStatH(), 0.15f},
      {"tick x", double(s->GetPadTickX()), 1},
      {"tick y", double(s->GetPadTickY()), 1},
      {"x divisions", double(s->GetNdivisions("x")), 505},
      {"y divisions", double(s->GetNdivisions("y")), 510},
      {"z divisions left alone", double(s->GetNdivisions("z")), zDivisions},
  });
  const int palette[8] = {0, 5, 7, 3, 6, 2, 4, 1};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(s->GetColorPalette(i), palette[i]) << "palette " << i;
  EXPECT_STREQ(s->GetStatFormat(), "6.3g");
  // ROOT keeps the dash pattern with a leading blank and the brackets blanked.
  EXPECT_STREQ(s->GetLineStyleString(2), "  12 12 ");
}

TEST(TrelkStyle, EachCallReplacesTheStyleAndAnnouncesOnce)
{
  TStyle* first = nullptr;
  TStyle* second = nullptr;
  const std::string out = CaptureStdout([&] {
    first = getTrelkStyle();
    first->SetOptTitle(1);  // a change to the first object must not survive the second build
    second = getTrelkStyle();
  });
  EXPECT_EQ(out, AnnouncementText(2));
  EXPECT_EQ(gStyle, second);
  EXPECT_EQ(gROOT->GetStyle("trelkStyle"), second);
  EXPECT_EQ(CountStyles("trelkStyle"), 1);
  EXPECT_EQ(second->GetOptTitle(), 0);
}

// The start-up of every program, and PersonalStyle alone, end in the same current style.
TEST(PersonalStyle, TweaksTheCurrentHouseStyle)
{
  struct Start {
    const char* label;
    bool directCallFirst;
    int announcements;
  };
  for (const Start start : {Start{"program start-up", true, 2}, Start{"alone", false, 1}}) {
    SCOPED_TRACE(start.label);
    vantle();  // something else current beforehand
    const std::string out = CaptureStdout([&] {
      if (start.directCallFirst) getTrelkStyle();
      PersonalStyle();
    });
    EXPECT_EQ(out, AnnouncementText(start.announcements));
    ASSERT_NE(gStyle, nullptr);
    EXPECT_STREQ(gStyle->GetName(), "trelkStyle");
    EXPECT_EQ(gROOT->GetStyle("trelkStyle"), gStyle);
    EXPECT_EQ(CountStyles("trelkStyle"), 1);
    EXPECT_EQ(gStyle->GetOptStat(), 111110);  // e, m, r, u, o
    EXPECT_EQ(gStyle->GetTitleOffset("y"), 1.05f);
    EXPECT_EQ(gStyle->GetTitleOffset("x"), 0.95f);
    EXPECT_EQ(gStyle->GetTitleOffset("z"), 1.2f);
    EXPECT_TRUE(gROOT->GetForceStyle());
  }
}

TEST(Vantle, BuildsTheAlternativeStyleSilently)
{
  CaptureStdout([] { getTrelkStyle(); });
  const std::string out = CaptureStdout([] { vantle(); });
  EXPECT_EQ(out, "");
  TStyle* s = gStyle;
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s->GetName(), "vantlestyle");
  EXPECT_STREQ(s->GetTitle(), "The real perfect style");
  EXPECT_EQ(gROOT->GetStyle("vantlestyle"), s);
  EXPECT_EQ(s->GetHistMinimumZero(), kTRUE);
  EXPECT_EQ(s->GetStripDecimals(), kFALSE);
  ExpectSettings({
      {"canvas colour", double(s->GetCanvasColor()), 0},
      {"canvas border size", double(s->GetCanvasBorderSize()), 10},
      {"canvas width", double(s->GetCanvasDefW()), 600},
      {"canvas height", double(s->GetCanvasDefH()), 600},
      {"pad border size", double(s->GetPadBorderSize()), 10},
      {"left margin", s->GetPadLeftMargin(), 0.18f},
      {"right margin", s->GetPadRightMargin(), 0.05f},
      {"bottom margin", s->GetPadBottomMargin(), 0.12f},
      {"top margin", s->GetPadTopMargin(), 0.10f},
      {"tick x", double(s->GetPadTickX()), 0},
      {"tick y", double(s->GetPadTickY()), 0},
      {"frame border size", double(s->GetFrameBorderSize()), 10},
      {"frame fill style", double(s->GetFrameFillStyle()), 0},
      {"frame line colour", double(s->GetFrameLineColor()), 1},
      {"frame line style", double(s->GetFrameLineStyle()), 0},
      {"frame line width", double(s->GetFrameLineWidth()), 1},
      {"hist fill colour", double(s->GetHistFillColor()), 0},
      {"hist fill style", double(s->GetHistFillStyle()), 1001},
      {"hist line colour", double(s->GetHistLineColor()), 1},
      {"hist line style", double(s->GetHistLineStyle()), 0},
      {"hist line width", double(s->GetHistLineWidth()), 1},
      {"opt stat", double(s->GetOptStat()), 0},
      {"opt fit", double(s->GetOptFit()), 0},
      {"stat colour", double(s->GetStatColor()), 0},
      {"stat border", double(s->GetStatBorderSize()), 1},
      {"stat font size", s->GetStatFontSize(), 0.05f},
      {"end error size", s->GetEndErrorSize(), 0.0f},
      {"error x", s->GetErrorX(), 0.5f},
      {"marker style", double(s->GetMarkerStyle()), 20},
      {"marker colour", double(s->GetMarkerColor()), 1},
      {"marker size", s->GetMarkerSize(), 0.6f},
      {"opt title", double(s->GetOptTitle()), 1},
      {"title align", double(s->GetTitleAlign()), 33},
      {"title x", s->GetTitleX(), 0.95f},
      {"title border", double(s->GetTitleBorderSize()), 0},
      {"title style", double(s->GetTitleStyle()), 0},
      {"x divisions", double(s->GetNdivisions("x")), 505},
      {"y divisions", double(s->GetNdivisions("y")), 505},
      {"x title size", s->GetTitleSize("x"), 0.05f},
      {"x title offset", s->GetTitleOffset("x"), 1.0f},
      {"x label offset", s->GetLabelOffset("x"), 0.003f},
      {"x label size", s->GetLabelSize("x"), 0.05f},
      {"x label font", double(s->GetLabelFont("x")), 42},
      {"y title offset", s->GetTitleOffset("y"), 1.8f},
      {"y label offset", s->GetLabelOffset("y"), 0.008f},
      {"z title size", s->GetTitleSize("z"), 0.05f},
      {"z title offset", s->GetTitleOffset("z"), 1.8f},
      {"z label offset", s->GetLabelOffset("z"), 0.008f},
      {"z label font", double(s->GetLabelFont("z")), 42},
      {"text size", s->GetTextSize(), 0.05f},
      {"text font", double(s->GetTextFont()), 42},
      {"stat font", double(s->GetStatFont()), 42},
      {"pad title font", double(s->GetTitleFont("")), 42},
      {"x title font", double(s->GetTitleFont("x")), 42},
      {"y title font", double(s->GetTitleFont("y")), 42},
      {"z title font", double(s->GetTitleFont("z")), 42},
      {"func colour", double(s->GetFuncColor()), 600},
      {"func style", double(s->GetFuncStyle()), 0},
      {"func width", double(s->GetFuncWidth()), 1},
      {"legend border", double(s->GetLegendBorderSize()), 1},
      {"contours", double(s->GetNumberContours()), 20},
      {"palette size", double(s->GetNumberOfColors()), 50},  // ROOT's violet-to-red palette
      {"first palette colour", double(s->GetColorPalette(0)), 51},
  });

  // The house style becomes current again on the next build.
  CaptureStdout([] { PersonalStyle(); });
  EXPECT_STREQ(gStyle->GetName(), "trelkStyle");
}

} // namespace
