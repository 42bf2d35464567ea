// Paves, statistics boxes, legends and texts: construction from the style, lines, entries.
#include <gtest/gtest.h>

#include "TCanvas.h"
#include "TLatex.h"
#include "TLegend.h"
#include "TLegendEntry.h"
#include "TList.h"
#include "TNamed.h"
#include "TPaveStats.h"
#include "TStyle.h"

namespace {

TEST(GrafPave, PaveTextLinesAreLatexWithNeutralAttributes) {
  TPaveText pt(0.1, 0.2, 0.5, 0.6, "brNDC");
  EXPECT_EQ(pt.GetTextAlign(), 22);
  EXPECT_EQ(pt.GetBorderSize(), 4);
  TText* a = pt.AddText("Entries = 24001  ");
  TText* b = pt.AddText("Mean  = 2");
  ASSERT_EQ(pt.GetSize(), 2);
  EXPECT_EQ(pt.GetLine(0), a);
  EXPECT_EQ(pt.GetLineWith("Mean"), b);
  EXPECT_EQ(pt.GetLine(2), nullptr);
  EXPECT_NE(dynamic_cast<TLatex*>(a), nullptr);
  EXPECT_STREQ(a->GetTitle(), "Entries = 24001  ");
  EXPECT_STREQ(a->GetName(), "");
  // A line's zero attributes mean "as the pave".
  EXPECT_EQ(a->GetTextAlign(), 0);
  EXPECT_EQ(a->GetTextFont(), 0);
  EXPECT_FLOAT_EQ(a->GetTextSize(), 0);
  EXPECT_EQ(dynamic_cast<TLatex*>(a)->GetLineWidth(), 2);
  EXPECT_EQ(pt.GetLongest(), 17);
  pt.Clear();
  EXPECT_EQ(pt.GetSize(), 0);
}

TEST(GrafPave, StatsBoxTakesOptionsAndFormatsFromTheStyle) {
  const Int_t stat = gStyle->GetOptStat();
  const TString format = gStyle->GetStatFormat();
  gStyle->SetOptStat(1110);
  gStyle->SetStatFormat("6.3g");
  TPaveStats st(0.629396, 0.657343, 0.932953, 0.87986, "brNDC");
  gStyle->SetOptStat(stat);
  gStyle->SetStatFormat(format);
  EXPECT_EQ(st.GetOptStat(), 1110);
  EXPECT_STREQ(st.GetStatFormat(), "6.3g");
  EXPECT_STREQ(st.GetFitFormat(), gStyle->GetFitFormat());
  st.SetName("stats");
  st.SetBorderSize(1);
  st.SetFillColor(0);
  st.SetTextAlign(12);
  st.AddText("Entries = 5");
  EXPECT_STREQ(st.GetName(), "stats");
  EXPECT_STREQ(st.GetOption(), "brNDC");
  EXPECT_EQ(st.GetParent(), nullptr);
  EXPECT_EQ(st.GetSize(), 1);
}

TEST(GrafPave, NdcCornersBecomePadCoordinatesWhenPainted) {
  TCanvas c("cndc", "cndc", 600, 600);
  c.Range(-4, 0, 4, 100);
  struct Case {
    const char* option;
    Double_t x1, y1, x2, y2;       // as given
    Double_t px1, py1, px2, py2;   // pad coordinates after conversion
    Double_t nx1, ny1;             // NDC after conversion
  };
  const Case cases[] = {
      {"brNDC", 0.5, 0.5, 0.75, 1.0, 0, 50, 2, 100, 0.5, 0.5},
      {"NDC", 0.25, 0, 0.5, 0.25, -2, 0, 0, 25, 0.25, 0},
      {"br", -2, 25, 2, 75, -2, 25, 2, 75, 0.25, 0.25},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.option);
    TPave p(k.x1, k.y1, k.x2, k.y2, 4, k.option);
    p.ConvertNDCtoPad();
    EXPECT_EQ(p.IsInitialised(), 1);
    EXPECT_DOUBLE_EQ(p.GetX1(), k.px1);
    EXPECT_DOUBLE_EQ(p.GetY1(), k.py1);
    EXPECT_DOUBLE_EQ(p.GetX2(), k.px2);
    EXPECT_DOUBLE_EQ(p.GetY2(), k.py2);
    EXPECT_DOUBLE_EQ(p.GetX1NDC(), k.nx1);
    EXPECT_DOUBLE_EQ(p.GetY1NDC(), k.ny1);
  }
  // "NDC" alone is ROOT's shorthand for "brNDC"; an NDC pave follows later range changes.
  TPave p(0.5, 0.5, 1, 1, 4, "NDC");
  EXPECT_STREQ(p.GetOption(), "brNDC");
  p.ConvertNDCtoPad();
  c.Range(0, 0, 1, 1);
  p.ConvertNDCtoPad();
  EXPECT_DOUBLE_EQ(p.GetX1(), 0.5);
  c.Close();
}

TEST(GrafPave, DrawWithoutOptionUsesThePaveOption) {
  TCanvas c("cpave", "cpave", 400, 300);
  TPaveText pt(0.1, 0.1, 0.4, 0.4, "brNDC");
  TPaveStats st(0.5, 0.5, 0.9, 0.9, "brNDC");
  TLegend leg(0.5, 0.1, 0.9, 0.4);
  pt.Draw();
  st.Draw("SAME");
  leg.Draw();  // a legend keeps the option as given
  TList* prims = c.GetListOfPrimitives();
  ASSERT_EQ(prims->GetSize(), 3);
  EXPECT_STREQ(prims->GetOptionAt(0), "brNDC");
  EXPECT_STREQ(prims->GetOptionAt(1), "SAME");
  EXPECT_STREQ(prims->GetOptionAt(2), "");
  c.Close();
}

TEST(GrafPave, LegendTakesBorderFontAndFillFromTheStyle) {
  const Width_t border = gStyle->GetLegendBorderSize();
  const Style_t font = gStyle->GetLegendFont();
  const Color_t fill = gStyle->GetLegendFillColor();
  gStyle->SetLegendBorderSize(1);
  gStyle->SetLegendFont(132);
  gStyle->SetLegendFillColor(19);
  TLegend leg(0.6, 0.7, 0.9, 0.9, "", "brNDC");
  gStyle->SetLegendBorderSize(border);
  gStyle->SetLegendFont(font);
  gStyle->SetLegendFillColor(fill);
  EXPECT_EQ(leg.GetBorderSize(), 1);
  EXPECT_EQ(leg.GetTextFont(), 132);
  EXPECT_EQ(leg.GetFillColor(), 19);
  EXPECT_EQ(leg.GetTextAlign(), 12);
  EXPECT_FLOAT_EQ(leg.GetTextSize(), 0);
  EXPECT_STREQ(leg.GetOption(), "brNDC");
  EXPECT_DOUBLE_EQ(leg.GetX1(), 0.6);
  EXPECT_DOUBLE_EQ(leg.GetY2(), 0.9);
  EXPECT_EQ(leg.GetHeader(), nullptr);
  EXPECT_FLOAT_EQ(leg.GetMargin(), 0.25f);
  EXPECT_EQ(leg.GetNColumns(), 1);
}

TEST(GrafPave, LegendEntriesHeaderAndRows) {
  TNamed h1("h1", "Title 1"), h2("h2", "Title 2");
  TLegend leg(0.6, 0.7, 0.9, 0.9);
  TLegendEntry* e1 = leg.AddEntry(&h1, "first", "lpfw");
  TLegendEntry* e2 = leg.AddEntry(&h2, "", "l");
  EXPECT_STREQ(e1->GetLabel(), "first");
  EXPECT_STREQ(e1->GetOption(), "lpfw");
  EXPECT_EQ(e1->GetObject(), &h1);
  EXPECT_STREQ(e2->GetLabel(), "Title 2");
  // Entry attributes as ROOT's TLegendEntry gives them.
  EXPECT_EQ(e1->GetMarkerStyle(), 21);
  EXPECT_EQ(e1->GetFillStyle(), 0);
  EXPECT_EQ(e1->GetTextFont(), 0);
  EXPECT_EQ(leg.GetNRows(), 2);

  leg.SetHeader("Header");
  ASSERT_STREQ(leg.GetHeader(), "Header");
  EXPECT_EQ(leg.GetListOfPrimitives()->GetSize(), 3);
  leg.SetHeader("Other", "C");
  EXPECT_STREQ(leg.GetHeader(), "Other");
  EXPECT_EQ(static_cast<TLegendEntry*>(leg.GetListOfPrimitives()->First())->GetTextAlign(), 22);
  EXPECT_EQ(leg.GetListOfPrimitives()->GetSize(), 3);
  leg.SetNColumns(2);
  EXPECT_EQ(leg.GetNRows(), 2);  // header row + one row of two
  testing::internal::CaptureStderr();
  leg.SetNColumns(0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("illegal value nColumns = 0"), std::string::npos);
  EXPECT_EQ(leg.GetNColumns(), 2);
  leg.Clear();
  EXPECT_EQ(leg.GetNRows(), 0);
  EXPECT_STREQ(h1.GetName(), "h1");

  // A header given to the constructor is the first entry, option "h".
  TLegend withHeader(0.1, 0.1, 0.3, 0.3, "My header");
  EXPECT_STREQ(withHeader.GetHeader(), "My header");
}

TEST(GrafPave, CornersGivenInEitherOrderAreKeptLowerLeftUpperRight) {
  TLegend swapped(0.5, 0.89, 0.4, 0.7);
  EXPECT_DOUBLE_EQ(swapped.GetX1(), 0.4);
  EXPECT_DOUBLE_EQ(swapped.GetX2(), 0.5);
  EXPECT_DOUBLE_EQ(swapped.GetY1(), 0.7);
  EXPECT_DOUBLE_EQ(swapped.GetY2(), 0.89);
}

}  // namespace
