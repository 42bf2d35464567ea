// TStyle, gROOT's list of styles, SetStyle and ProcessLine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TList.h"
#include "TROOT.h"
#include "TStyle.h"

TEST(CoreStyle, RootStartsWithTheBuiltInStylesAndModernCurrent) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: nothing touched gROOT yet
  EXPECT_EXIT(
      {
        bool ok = std::string(gStyle->GetName()) == "Modern";
        for (const char* n : {"Plain", "Default", "Modern", "Classic", "Pub", "ATLAS"})
          ok = ok && gROOT->GetStyle(n) != nullptr;
        std::exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");

  struct Expect {
    const char* style;
    Color_t canvasColor;
    Int_t optStat;
    Float_t labelSize;
    Style_t labelFont, padTitleFont;
    Color_t histLineColor;
    Width_t titleBorder;
    Float_t statY;
  };
  const Expect table[] = {
      {"Modern", 0, 1111, 0.035f, 42, 42, 602, 0, 0.935f},
      {"Plain", 0, 1, 0.04f, 62, 62, 1, 1, 0.995f},
      {"Default", 19, 1, 0.04f, 62, 62, 1, 2, 0.995f},
  };
  for (const Expect& e : table) {
    TStyle* s = gROOT->GetStyle(e.style);
    ASSERT_NE(s, nullptr) << e.style;
    EXPECT_EQ(s->GetCanvasColor(), e.canvasColor) << e.style;
    EXPECT_EQ(s->GetOptStat(), e.optStat) << e.style;
    EXPECT_EQ(s->GetLabelSize("Y"), e.labelSize) << e.style;
    EXPECT_EQ(s->GetLabelFont("z"), e.labelFont) << e.style;
    EXPECT_EQ(s->GetTitleFont(""), e.padTitleFont) << e.style;
    EXPECT_EQ(s->GetHistLineColor(), e.histLineColor) << e.style;
    EXPECT_EQ(s->GetTitleBorderSize(), e.titleBorder) << e.style;
    EXPECT_EQ(s->GetStatY(), e.statY) << e.style;
    Float_t w, h;
    s->GetPaperSize(w, h);
    EXPECT_EQ(w, 20.f);
    EXPECT_EQ(h, 26.f);
    EXPECT_STREQ(s->GetStatFormat(), "6.4g");
    EXPECT_EQ(s->GetNdivisions("x"), 510);
  }
}

TEST(CoreStyle, PerAxisSettersReadTheLettersInAnyCase) {
  gROOT->SetStyle("Plain");  // a new style's axes start from the current style's
  TStyle s;
  s.SetLabelSize(0.05, "xYz");
  s.SetTitleOffset(1.3, "Y");
  s.SetNdivisions(505, "x");
  s.SetTitleFont(132, "title");  // no axis letter: the pad title
  s.SetTitleSize(0.07, "");
  s.SetTitleFont(42, "Z");
  struct Row {
    const char* axis;
    Float_t labelSize, titleOffset;
    Int_t ndiv;
    Style_t titleFont;
  };
  const Row rows[] = {{"x", 0.05f, 1.0f, 505, 62}, {"Y", 0.05f, 1.3f, 510, 62}, {"z", 0.05f, 1.0f, 510, 42}};
  for (const Row& r : rows) {
    EXPECT_EQ(s.GetLabelSize(r.axis), r.labelSize) << r.axis;
    EXPECT_EQ(s.GetTitleOffset(r.axis), r.titleOffset) << r.axis;
    EXPECT_EQ(s.GetNdivisions(r.axis), r.ndiv) << r.axis;
    EXPECT_EQ(s.GetTitleFont(r.axis), r.titleFont) << r.axis;
  }
  EXPECT_EQ(s.GetTitleFont(""), 132);
  EXPECT_EQ(s.GetTitleSize(""), 0.07f);
  EXPECT_EQ(s.GetTitleFontSize(), 0.07f);
}

TEST(CoreStyle, OptStatLettersMapToRootsDigits) {
  struct Case {
    const char* letters;
    Int_t mode;
  };
  const Case cases[] = {{"emruo", 111110},       {"nemr", 1111},      {"n", 1000000001},
                        {"ksiourmen", 111111111}, {"KSIRM", 222002200}, {"", 0}};
  TStyle s;
  for (const Case& c : cases) {
    s.SetOptStat(c.letters);
    EXPECT_EQ(s.GetOptStat(), c.mode) << c.letters;
  }
}

TEST(CoreStyle, NewStyleStartsFromRootDefaultsAndTheCurrentAxes) {
  gROOT->SetStyle("Modern");
  TStyle* a = new TStyle("fromModern", "t");
  EXPECT_EQ(a->GetLabelSize("x"), 0.035f);  // axes taken from the current style
  EXPECT_EQ(a->GetCanvasColor(), 19);       // everything else: ROOT's defaults
  EXPECT_EQ(a->GetOptStat(), 1);
  gROOT->SetStyle("Plain");
  TStyle* b = new TStyle("fromPlain", "t");
  EXPECT_EQ(b->GetLabelSize("x"), 0.04f);
  EXPECT_STREQ(b->GetLineStyleString(2), " 12 12");
  b->SetLineStyleString(2, "[12 12]");
  EXPECT_STREQ(b->GetLineStyleString(2), "  12 12 ");
  EXPECT_STREQ(b->GetLineStyleString(30), "");
}

TEST(CoreStyle, StyleOfAnExistingNameReplacesItInTheList) {
  TList* styles = gROOT->GetListOfStyles();
  TStyle* first = new TStyle("dup", "first");
  first->cd();
  const Int_t n = styles->GetSize();
  TStyle* second = new TStyle("dup", "second");
  EXPECT_EQ(styles->GetSize(), n);
  EXPECT_EQ(gROOT->GetStyle("dup"), second);
  EXPECT_FALSE(styles->Contains(first));
  // The replaced style was current: as when ROOT deletes it, another listed style takes over;
  // the old object itself stays valid for whoever still holds it.
  EXPECT_NE(gStyle, first);
  EXPECT_TRUE(styles->Contains(gStyle));
  EXPECT_STREQ(first->GetTitle(), "first");
  gROOT->SetStyle("dup");
  EXPECT_EQ(gStyle, second);
}

TEST(CoreStyle, SetStyleOfAnUnknownNameIsAnError) {
  gROOT->SetStyle("Plain");
  TStyle* before = gStyle;
  testing::internal::CaptureStderr();
  gROOT->SetStyle("NoSuchStyle");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error in <TROOT::SetStyle>: Unknown style:NoSuchStyle\n");
  EXPECT_EQ(gStyle, before);
  gROOT->ForceStyle(kTRUE);
  EXPECT_TRUE(gROOT->GetForceStyle());
  gROOT->ForceStyle(kFALSE);
  EXPECT_FALSE(gROOT->GetForceStyle());
}

TEST(CoreStyle, ProcessLineAcceptsIncludesAndReportsTheRest) {
  struct Case {
    const char* line;
    bool accepted;
  };
  const Case cases[] = {
      {"#include <TFile.h>", true},        {"#include \"Par.h\"", true},
      {"  #  include <vector> // std", true}, {"", true},
      {"gROOT->Reset()", false},          {"#include", false},
      {"#include <TFile.h", false},        {"#include <TFile.h> x", false},
      {".L macro.C", false},
  };
  for (const Case& c : cases) {
    Int_t err = -7;
    testing::internal::CaptureStderr();
    Long_t r = gROOT->ProcessLine(c.line, &err);
    const std::string out = testing::internal::GetCapturedStderr();
    if (c.accepted) {
      EXPECT_EQ(r, 0) << c.line;
      EXPECT_EQ(err, 0) << c.line;
      EXPECT_TRUE(out.empty()) << c.line;
    } else {
      EXPECT_NE(r, 0) << c.line;
      EXPECT_NE(err, 0) << c.line;
      EXPECT_EQ(out.rfind("Error in <TROOT::ProcessLine>: ", 0), 0u) << out;
    }
  }
  EXPECT_NE(gROOT->ProcessLine("foo()"), 0);  // no error pointer: still reported
}
