// Axis labels as the painter draws them: the side a free axis (TGaxis) puts them on; labels
// changed one by one (ChangeLabel): hidden, recoloured or replaced, counted from the first
// label drawn or from the last, on a frame's axis and on a free axis alike; TRatioPlot's
// hiding of the label where its two pads meet.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TAxis.h"
#include "TAxisModLab.h"
#include "TCanvas.h"
#include "TF1.h"
#include "TGaxis.h"
#include "TH1D.h"
#include "TList.h"
#include "TROOT.h"
#include "TRatioPlot.h"
#include "TStyle.h"
#include "test_png.h"

namespace fs = std::filesystem;

namespace {

std::string OutPath(const char* name) {
  const fs::path dir = fs::path(ROOTLITE_BINARY_DIR) / "painter_label_changes";
  fs::create_directories(dir);
  return (dir / name).string();
}

bool Red(std::array<int, 3> p) { return p[0] > 180 && p[1] < 90 && p[2] < 90; }

// Ink of the label under x = 0.1 (first) and x = 0.9 (last) of a free axis from 0 to 10
// along y = 0.5 of a 500 x 200 canvas, with the changes `change` makes.
struct LabelInk {
  int first = 0, last = 0, firstRed = 0, above = 0, below = 0;
};
LabelInk FreeAxisLabels(const char* name, void (*change)(TGaxis&), const char* chopt = "") {
  TCanvas c(name, name, 500, 200);
  auto* axis = new TGaxis(0.1, 0.5, 0.9, 0.5, 0, 10, 505, chopt);
  axis->SetLabelSize(0.1f);
  change(*axis);
  axis->SetBit(TObject::kCanDelete);
  axis->Draw();
  const std::string out = OutPath((std::string(name) + ".png").c_str());
  c.SaveAs(out.c_str());
  TestPng png(out);
  LabelInk ink;
  if (!png.Ok()) return ink;
  // Labels hang below the axis line, half way down the picture.
  const int w = png.W(), y = png.H() / 2;
  ink.first = png.Count(w / 10 - 12, y + 3, w / 10 + 12, y + 25, TestPng::Dark);
  ink.last = png.Count(9 * w / 10 - 25, y + 3, 9 * w / 10 + 20, y + 25, TestPng::Dark);
  ink.firstRed = png.Count(w / 10 - 12, y + 3, w / 10 + 12, y + 25, Red);
  // Beyond the ticks (a few pixels), across the whole axis.
  ink.above = png.Count(0, y - 30, w, y - 8, TestPng::Dark);
  ink.below = png.Count(0, y + 8, w, y + 30, TestPng::Dark);
  return ink;
}

TEST(PainterLabelChanges, FreeAxisLabelsHiddenRecolouredAndReplaced) {
  gROOT->cd();
  const LabelInk plain = FreeAxisLabels("plain", [](TGaxis&) {});
  ASSERT_GT(plain.first, 5);
  ASSERT_GT(plain.last, 5);
  EXPECT_EQ(plain.firstRed, 0);
  // -1 is the last label drawn: size 0 hides it and leaves the first.
  const LabelInk hidden = FreeAxisLabels("hidelast", [](TGaxis& a) { a.ChangeLabel(-1, -1, 0); });
  EXPECT_EQ(hidden.last, 0);
  EXPECT_EQ(hidden.first, plain.first);
  // 1 is the first: recoloured red (kRed), the last untouched.
  const LabelInk red = FreeAxisLabels("redfirst", [](TGaxis& a) { a.ChangeLabel(1, -1, -1, -1, kRed); });
  EXPECT_GT(red.firstRed, 5);
  EXPECT_EQ(red.last, plain.last);
  // A longer text in place of "10"; label 0 undoes every change.
  const LabelInk text = FreeAxisLabels("textlast", [](TGaxis& a) { a.ChangeLabel(-1, -1, -1, -1, -1, -1, "ten!"); });
  EXPECT_GT(text.last, plain.last);
  const LabelInk reset = FreeAxisLabels("reset", [](TGaxis& a) {
    a.ChangeLabel(-1, -1, 0);
    a.ChangeLabel(0);
  });
  EXPECT_EQ(reset.last, plain.last);
}

TEST(PainterLabelChanges, FreeAxisLabelsOnTheSideTheOptionSays) {
  gROOT->cd();
  // Ticks on the positive side (above) by default, labels opposite; "-" swaps both; "+="
  // puts the labels with the ticks.
  const struct {
    const char* chopt;
    bool labelsAbove;
  } cases[] = {{"", false}, {"-", true}, {"+=", true}, {"+-", false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.chopt);
    const LabelInk ink = FreeAxisLabels("sides", [](TGaxis&) {}, k.chopt);
    EXPECT_GT(k.labelsAbove ? ink.above : ink.below, 30);
    EXPECT_EQ(k.labelsAbove ? ink.below : ink.above, 0);
  }
}

TEST(PainterLabelChanges, FrameAxisLabelHidden) {
  gROOT->cd();
  const Int_t optStat = gStyle->GetOptStat();
  gStyle->SetOptStat(0);
  auto inkUnderFirst = [](bool hide) {
    TCanvas c("cframe", "", 500, 300);
    c.SetLeftMargin(0.1f);
    c.SetBottomMargin(0.1f);
    TH1D h("hframe_lab", "", 10, 0, 10);
    h.SetDirectory(nullptr);
    h.GetXaxis()->SetLabelSize(0.04f);
    h.GetXaxis()->SetLabelColor(1);
    h.GetXaxis()->SetNdivisions(510);
    if (hide) h.GetXaxis()->ChangeLabel(1, -1, 0);
    h.Draw();
    const std::string out = OutPath(hide ? "frame_hidden.png" : "frame_plain.png");
    c.SaveAs(out.c_str());
    TestPng png(out);
    // The first x label ("0") sits under the frame's left end, below its bottom (the pad's
    // margins are a tenth of its width and height).
    const int x = png.W() / 10, y = png.H() - png.H() / 10;
    return png.Ok() ? png.Count(x - 3, y + 4, x + 6, y + 30, TestPng::Dark) : -1;
  };
  EXPECT_GT(inkUnderFirst(false), 5);
  EXPECT_EQ(inkUnderFirst(true), 0);
  gStyle->SetOptStat(optStat);
}

TEST(PainterLabelChanges, RatioPlotHidesTheLabelWherePadsMeet) {
  gROOT->cd();
  TCanvas c("crp_hide", "", 600, 600);
  TH1D h1("hrp1", "", 10, 0, 10), h2("hrp2", "", 10, 0, 10);
  h1.SetDirectory(nullptr);
  h2.SetDirectory(nullptr);
  for (int b = 1; b <= 10; ++b) h1.SetBinContent(b, 10 + b), h2.SetBinContent(b, 10);
  struct Case {
    const char* option;
    float separation;
    bool upHidden, lowHidden;
  };
  const Case cases[] = {
      {"", 0.05f, false, false},      {"", 0.0f, false, true},         {"hideup", 0.0f, true, false},
      {"nohide", 0.0f, false, false}, {"fhidelow", 0.05f, false, true}, {"fhideup", 0.05f, true, false},
  };
  auto hidden = [](TAxis* a, int labNum) {
    TList* l = a ? a->GetModifiedLabels() : nullptr;
    if (!l) return false;
    for (TObject* o : *l) {
      auto* m = dynamic_cast<TAxisModLab*>(o);
      if (m && m->GetLabNum() == labNum && m->GetSize() == 0) return true;
    }
    return false;
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.option << " at " << k.separation);
    c.cd();
    auto* rp = new TRatioPlot(&h1, &h2, "divsym");
    rp->SetSeparationMargin(k.separation);
    rp->Draw(k.option);
    EXPECT_EQ(hidden(rp->GetUpYaxis(), 1), k.upHidden);
    EXPECT_EQ(hidden(rp->GetLowYaxis(), -1), k.lowHidden);
    // Pulled apart again after Draw, an automatic hiding is undone.
    if (k.separation == 0 && std::string(k.option).empty()) {
      rp->SetSeparationMargin(0.05f);
      EXPECT_FALSE(hidden(rp->GetLowYaxis(), -1));
    }
    delete rp;
    c.Clear();
  }
}

}  // namespace
