// Histogram binning, filling and statistics against hand-computed values.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "TH1D.h"
#include "TH1F.h"
#include "TH1I.h"
#include "TH2D.h"
#include "TH2F.h"
#include "TList.h"
#include "TROOT.h"
#include "TStyle.h"

namespace {

TEST(HistAxis, BinLookupAtEdges) {
  TH1F h("edges", "", 60, -30, 30);
  const struct {
    double x;
    int bin;
  } cases[] = {
      {-30.0, 1},        {30.0, 61},   {-30.000001, 0}, {29.999999, 60}, {0.0, 31},
      {-0.5, 30},        {1e300, 61},  {-1e300, 0},     {std::numeric_limits<double>::quiet_NaN(), 61},
  };
  for (const auto& c : cases) EXPECT_EQ(h.GetXaxis()->FindBin(c.x), c.bin) << "x = " << c.x;
  EXPECT_EQ(h.Fill(30.0), -1);  // overflow: counted in entries only
  EXPECT_EQ(h.Fill(-30.0), 1);
  EXPECT_EQ(h.GetBinContent(61), 1);
  EXPECT_EQ(h.GetBinContent(1), 1);
  EXPECT_EQ(h.GetEntries(), 2);
  EXPECT_DOUBLE_EQ(h.GetMean(), -30.0);
}

TEST(HistAxis, FixedAndVariableBinGeometry) {
  TAxis fixed(4, 0, 2);
  EXPECT_DOUBLE_EQ(fixed.GetBinWidth(3), 0.5);
  EXPECT_DOUBLE_EQ(fixed.GetBinLowEdge(3), 1.0);
  EXPECT_DOUBLE_EQ(fixed.GetBinUpEdge(3), 1.5);
  EXPECT_DOUBLE_EQ(fixed.GetBinCenter(3), 1.25);
  EXPECT_DOUBLE_EQ(fixed.GetBinCenter(0), -0.25);  // underflow centre continues the binning

  const double edges[] = {0, 1, 3, 7};
  TAxis var(3, edges);
  EXPECT_DOUBLE_EQ(var.GetXmin(), 0);
  EXPECT_DOUBLE_EQ(var.GetXmax(), 7);
  const struct {
    double x;
    int bin;
  } cases[] = {{0, 1}, {0.99, 1}, {1, 2}, {2.9, 2}, {3, 3}, {6.99, 3}, {7, 4}, {-0.1, 0}};
  for (const auto& c : cases) EXPECT_EQ(var.FindFixBin(c.x), c.bin) << "x = " << c.x;
  EXPECT_DOUBLE_EQ(var.GetBinWidth(3), 4);
  EXPECT_DOUBLE_EQ(var.GetBinWidth(9), 4);  // beyond the last bin: the last bin's width
  EXPECT_DOUBLE_EQ(var.GetBinCenter(2), 2);
  EXPECT_DOUBLE_EQ(var.GetBinUpEdge(2), 3);
}

// Asked for no bins, a histogram has one, with ROOT's warning, whether its axis is given by
// its limits or by its edges; without edges the axis spans [0, 1].
TEST(HistAxis, NoBinsMakeOneWithAWarning) {
  const Double_t dedges[2] = {2, 3};
  const Float_t fedges[2] = {2, 3};
  const std::vector<std::function<TH1*()>> makes = {
      [] { return new TH1D("n0", "", 0, 2, 3); },
      [&] { return new TH1D("n1", "", 0, dedges); },
      [&] { return new TH1F("n2", "", -1, fedges); },
  };
  for (const auto& make : makes) {
    testing::internal::CaptureStderr();
    std::unique_ptr<TH1> h(make());
    const std::string err = testing::internal::GetCapturedStderr();
    h->SetDirectory(nullptr);
    SCOPED_TRACE(h->GetName());
    EXPECT_NE(err.find("nbins is <=0 - set to nbins = 1"), std::string::npos) << err;
    EXPECT_EQ(h->GetNbinsX(), 1);
    EXPECT_EQ(h->GetXaxis()->GetXmin(), 2);
    EXPECT_EQ(h->GetXaxis()->GetXmax(), 3);
  }
  TH1F none("n3", "", 2, static_cast<const Float_t*>(nullptr));
  none.SetDirectory(nullptr);
  EXPECT_EQ(none.GetNbinsX(), 2);
  EXPECT_EQ(none.GetXaxis()->GetXmax(), 1);
}

TEST(HistAxis, RangesInBinsAndUserUnits) {
  TH1D h("range", "", 10, 0, 10);
  TAxis* x = h.GetXaxis();
  EXPECT_EQ(x->GetFirst(), 1);
  EXPECT_EQ(x->GetLast(), 10);
  x->SetRangeUser(2, 5);  // 5 is a low edge: bin 6 is not included
  EXPECT_EQ(x->GetFirst(), 3);
  EXPECT_EQ(x->GetLast(), 5);
  EXPECT_TRUE(x->TestBit(TAxis::kAxisRange));
  x->SetRange();  // reset
  EXPECT_FALSE(x->TestBit(TAxis::kAxisRange));
  EXPECT_EQ(x->GetLast(), 10);
  // On the y axis of a 1-D histogram a user range is the histogram's minimum and maximum.
  h.GetYaxis()->SetRangeUser(-1, 4);
  EXPECT_DOUBLE_EQ(h.GetMinimum(), -1);
  EXPECT_DOUBLE_EQ(h.GetMaximum(), 4);
}

TEST(HistStats, UnweightedFillsWithUnderAndOverflow) {
  TH1D h("u", "", 3, 0, 3);
  for (double x : {0.5, 1.5, 2.5, 2.5, -1.0, 3.0, 7.0}) h.Fill(x);
  EXPECT_EQ(h.GetEntries(), 7);
  EXPECT_EQ(h.GetBinContent(0), 1);
  EXPECT_EQ(h.GetBinContent(3), 2);
  EXPECT_EQ(h.GetBinContent(4), 2);
  Double_t s[TH1::kNstat] = {0};
  h.GetStats(s);
  EXPECT_DOUBLE_EQ(s[0], 4);  // under/overflows are not in the sums
  EXPECT_DOUBLE_EQ(s[1], 4);
  EXPECT_DOUBLE_EQ(s[2], 7);
  EXPECT_DOUBLE_EQ(s[3], 0.25 + 2.25 + 6.25 + 6.25);
  EXPECT_DOUBLE_EQ(h.GetMean(), 1.75);
  EXPECT_DOUBLE_EQ(h.GetStdDev(), std::sqrt(0.6875));
  EXPECT_DOUBLE_EQ(h.GetRMS(), h.GetStdDev());
  EXPECT_DOUBLE_EQ(h.GetMeanError(), std::sqrt(0.6875) / 2);
  EXPECT_DOUBLE_EQ(h.GetStdDevError(), std::sqrt(0.6875 / 8));
  EXPECT_NEAR(h.GetSkewness(), -0.49338220021815865, 1e-12);
  EXPECT_NEAR(h.GetKurtosis(), -1.371900826446281, 1e-12);
  EXPECT_DOUBLE_EQ(h.GetSkewness(11), std::sqrt(6. / 4));
  EXPECT_DOUBLE_EQ(h.GetKurtosis(11), std::sqrt(24. / 4));
  EXPECT_DOUBLE_EQ(h.GetEffectiveEntries(), 4);
  EXPECT_DOUBLE_EQ(h.Integral(), 4);
  EXPECT_DOUBLE_EQ(h.GetSumOfWeights(), 4);
  EXPECT_DOUBLE_EQ(h.GetBinError(3), std::sqrt(2.0));
  EXPECT_EQ(h.GetMean(4), 0);  // not an axis

  // Statistics of overflows, per histogram and for all.
  TH1D h2("u2", "", 3, 0, 3);
  h2.SetStatOverflows(TH1::kConsider);
  for (double x : {0.5, -1.0, 3.0}) h2.Fill(x);
  EXPECT_DOUBLE_EQ(h2.GetMean(), (0.5 - 1.0 + 3.0) / 3);
  TH1::StatOverflows(kTRUE);
  TH1D h3("u3", "", 3, 0, 3);
  for (double x : {0.5, 4.0}) h3.Fill(x);
  TH1::StatOverflows(kFALSE);
  EXPECT_DOUBLE_EQ(h3.GetMean(), 2.25);
}

TEST(HistStats, WeightedFillsAndEffectiveEntries) {
  TH1F h("w", "", 3, 0, 3);
  h.Fill(0.5, 2);
  ASSERT_EQ(h.GetSumw2N(), 5);  // a weight other than 1 keeps the squares from then on
  h.Fill(2.5, 0.5);
  h.Fill(-5, 3);  // underflow
  EXPECT_EQ(h.GetEntries(), 3);
  EXPECT_DOUBLE_EQ(h.GetBinContent(0), 3);
  EXPECT_DOUBLE_EQ(h.GetBinError(0), 3);
  EXPECT_DOUBLE_EQ(h.GetBinError(1), 2);
  EXPECT_DOUBLE_EQ(h.GetBinError(3), 0.5);
  EXPECT_DOUBLE_EQ(h.GetMean(), 0.9);
  EXPECT_NEAR(h.GetStdDev(), 0.8, 1e-15);
  EXPECT_DOUBLE_EQ(h.GetEffectiveEntries(), 2.5 * 2.5 / 4.25);
  EXPECT_NEAR(h.GetMeanError(), 0.6596969000988255, 1e-14);
  EXPECT_NEAR(h.GetStdDevError(), 0.466476151587624, 1e-14);

  // Sumw2 after unit fills takes the contents as squares.
  TH1D u("u", "", 2, 0, 2);
  u.Fill(0.5);
  u.Fill(0.5);
  u.Sumw2();
  EXPECT_DOUBLE_EQ(u.GetSumw2()->At(1), 2);
  u.Fill(1.5, 3);
  EXPECT_DOUBLE_EQ(u.GetBinError(2), 3);
  EXPECT_DOUBLE_EQ(u.GetEffectiveEntries(), 25.0 / 11.0);
}

TEST(HistStats, SetBinContentRecomputesFromBins) {
  TH1D h("s", "", 4, 0, 4);
  h.Fill(0.2);
  h.SetBinContent(2, 3);  // centre 1.5
  h.SetBinContent(4, 1);  // centre 3.5
  h.SetBinContent(5, 9);  // overflow: stored, not in the statistics
  EXPECT_EQ(h.GetEntries(), 4);
  EXPECT_DOUBLE_EQ(h.GetBinContent(5), 9);
  EXPECT_DOUBLE_EQ(h.GetMean(), (0.5 + 3 * 1.5 + 3.5) / 5);
  h.SetBinContent(99, 1);  // past the overflow: ignored, but counted as an entry
  EXPECT_DOUBLE_EQ(h.GetBinContent(5), 9);
  EXPECT_EQ(h.GetEntries(), 5);
  h.SetBinContent(3, 2);
  h.ResetStats();  // entries become the sum of the contents in range
  EXPECT_DOUBLE_EQ(h.GetEntries(), 7);
  Double_t s[TH1::kNstat] = {0};
  h.GetStats(s);
  EXPECT_DOUBLE_EQ(s[0], 7);
  EXPECT_DOUBLE_EQ(s[2], 0.5 + 4.5 + 5 + 3.5);
  // A range on the axis restricts the statistics to it.
  h.GetXaxis()->SetRange(2, 3);
  EXPECT_DOUBLE_EQ(h.GetMean(), (4.5 + 5) / 5);
  EXPECT_DOUBLE_EQ(h.Integral(), 5);
}

TEST(HistStats, ScaleKeepsErrorsAndScalesSums) {
  TH1D h("sc", "", 2, 0, 2);
  for (double x : {0.5, 0.5, 1.5, 2.5}) h.Fill(x);
  h.SetMaximum(10);
  h.Scale(2);
  EXPECT_EQ(h.GetSumw2N(), 4);
  EXPECT_DOUBLE_EQ(h.GetBinContent(1), 4);
  EXPECT_DOUBLE_EQ(h.GetBinContent(3), 2);  // overflow too
  EXPECT_DOUBLE_EQ(h.GetBinError(1), 2 * std::sqrt(2.0));
  EXPECT_EQ(h.GetEntries(), 4);  // entries are not scaled
  EXPECT_DOUBLE_EQ(h.GetMean(), (0.5 + 0.5 + 1.5) / 3);
  EXPECT_DOUBLE_EQ(h.GetEffectiveEntries(), 3);
  EXPECT_DOUBLE_EQ(h.Integral(), 6);
  EXPECT_DOUBLE_EQ(h.GetMaximum(), 4);  // a stored maximum is dropped

  TH1D n("nosw2", "", 2, 0, 2);
  n.Fill(0.5);
  n.Scale(3, "nosw2");
  EXPECT_EQ(n.GetSumw2N(), 0);
  EXPECT_DOUBLE_EQ(n.GetBinError(1), std::sqrt(3.0));

  // "width" divides by the bin widths; the statistics come from the densities.
  const double edges[] = {0, 1, 3};
  TH1D w("width", "", 2, edges);
  w.Fill(0.5);
  w.Fill(2);
  w.Fill(2);
  w.Scale(1, "width");
  EXPECT_DOUBLE_EQ(w.GetBinContent(1), 1);
  EXPECT_DOUBLE_EQ(w.GetBinContent(2), 1);
  EXPECT_DOUBLE_EQ(w.GetBinError(2), std::sqrt(2.0) / 2);
  EXPECT_DOUBLE_EQ(w.GetMean(), (0.5 + 2) / 2);
  EXPECT_DOUBLE_EQ(w.GetEntries(), 4.0 / 1.5);  // effective entries: (1+1)^2 / (1 + 0.5)
  EXPECT_DOUBLE_EQ(w.Integral("width"), 3);
  EXPECT_DOUBLE_EQ(w.Integral(), 2);
}

TEST(HistStats, MaximumAndMinimumBinsTakeTheFirstOnTies) {
  TH1F h("ties", "", 5, 0, 5);
  const double contents[] = {0, 3, 5, 5, 2, -1, 9};  // under, 1..5, over
  for (int bin = 0; bin < 7; ++bin) h.SetBinContent(bin, contents[bin]);
  EXPECT_EQ(h.GetMaximumBin(), 2);
  EXPECT_EQ(h.GetMinimumBin(), 5);
  EXPECT_DOUBLE_EQ(h.GetMaximum(), 5);  // the overflow is not looked at
  EXPECT_DOUBLE_EQ(h.GetMaximum(5), 3);
  EXPECT_DOUBLE_EQ(h.GetMinimum(), -1);
  EXPECT_DOUBLE_EQ(h.GetMinimum(-1), 2);
  h.SetBinContent(4, 5);
  EXPECT_EQ(h.GetMaximumBin(), 2);
  h.SetMinimum(0.5);
  h.SetMaximum(7);
  EXPECT_DOUBLE_EQ(h.GetMinimum(), 0.5);
  EXPECT_DOUBLE_EQ(h.GetMaximum(), 7);

  TH2D h2("ties2", "", 2, 0, 2, 2, 0, 2);
  h2.SetBinContent(2, 1, 4);
  h2.SetBinContent(1, 2, 4);
  EXPECT_EQ(h2.GetMaximumBin(), h2.GetBin(2, 1));
}

TEST(HistStats, TwoDimensionalSums) {
  TH2F h("h2", "", 2, 0, 2, 2, 0, 4);
  h.Fill(0.5, 1);
  h.Fill(1.5, 3, 2);
  h.Fill(0.5, 5);  // y overflow: entries only
  h.Fill(3.0, 1);  // x overflow
  EXPECT_EQ(h.GetEntries(), 4);
  EXPECT_DOUBLE_EQ(h.GetBinContent(2, 2), 2);
  EXPECT_DOUBLE_EQ(h.GetBinContent(h.GetBin(1, 3)), 1);
  EXPECT_DOUBLE_EQ(h.GetBinContent(3, 1), 1);
  Double_t s[TH1::kNstat] = {0};
  h.GetStats(s);
  const double expected[7] = {3, 5, 0.5 + 3, 0.25 + 4.5, 1 + 6, 1 + 18, 0.5 + 9};
  for (int i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(s[i], expected[i]) << "stat " << i;
  // A range on x over all its bins: the same sums, now taken from the cells.
  h.GetXaxis()->SetRange(1, 2);
  h.GetStats(s);
  for (int i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(s[i], expected[i]) << "stat " << i << " from the cells";
  h.GetXaxis()->SetRange();
  EXPECT_DOUBLE_EQ(h.GetMean(2), 7.0 / 3);
  EXPECT_NEAR(h.GetStdDev(2), std::sqrt(19.0 / 3 - 49.0 / 9), 1e-12);
  EXPECT_DOUBLE_EQ(h.GetEffectiveEntries(), 9.0 / 5);
  EXPECT_DOUBLE_EQ(h.Integral(), 3);
  EXPECT_DOUBLE_EQ(h.Integral("width"), 3 * 2);  // each cell is 1 x 2
  EXPECT_EQ(h.Fill(1.0), -1);                     // not a 2-D signature

  // Skewness and kurtosis along y of contents placed at bin centres 1 and 3.
  TH2D k("k2", "", 1, 0, 1, 2, 0, 4);
  k.Fill(0.5, 1);
  k.Fill(0.5, 3);
  k.Fill(0.5, 3);
  const double mean = 7.0 / 3, var = (1 + 9 + 9) / 3.0 - mean * mean;
  const double m3 = (std::pow(1 - mean, 3) + 2 * std::pow(3 - mean, 3)) / 3;
  const double m4 = (std::pow(1 - mean, 4) + 2 * std::pow(3 - mean, 4)) / 3;
  EXPECT_NEAR(k.GetSkewness(2), m3 / std::pow(var, 1.5), 1e-12);
  EXPECT_NEAR(k.GetKurtosis(2), m4 / (var * var) - 3, 1e-12);

  h.Scale(0.5);
  h.GetStats(s);
  EXPECT_DOUBLE_EQ(s[1], 5 * 0.25);
  EXPECT_DOUBLE_EQ(s[6], (0.5 + 9) * 0.5);
  EXPECT_DOUBLE_EQ(h.GetMean(1), 3.5 / 3);

  // After SetBinContent the 2-D sums come from cell centres.
  TH2D c("c2", "", 2, 0, 2, 2, 0, 2);
  c.SetBinContent(2, 1, 2);
  EXPECT_DOUBLE_EQ(c.GetMean(1), 1.5);
  EXPECT_DOUBLE_EQ(c.GetMean(2), 0.5);
}

TEST(HistStats, IntegerContentsSaturate) {
  TH1I h("i", "", 1, 0, 1);
  h.Fill(0.5, 2.7);
  EXPECT_EQ(h.GetBinContent(1), 2);  // weights are truncated as ROOT adds them
  h.SetBinContent(1, 2147483646);
  h.Fill(0.5);
  h.Fill(0.5);
  EXPECT_EQ(h.GetBinContent(1), 2147483647);
  h.Fill(0.5, 1e30);
  EXPECT_EQ(h.GetBinContent(1), 2147483647);
}

TEST(HistTitles, SemicolonsSplitIntoAxisTitles) {
  const struct {
    const char* title;
    const char* main;
    const char* x;
    const char* y;
    const char* z;
  } cases[] = {
      {"plain", "plain", "", "", ""},
      {"t;x", "t", "x", "", ""},
      {"t;x;y", "t", "x", "y", ""},
      {";x;y;z", "", "x", "y", "z"},
      {"t;x;y;z;more", "t", "x", "y", "z;more"},
      {"a#;b;x#;1", "a;b", "x;1", "", ""},
      {"t;;y", "t", "", "y", ""},
  };
  for (const auto& c : cases) {
    TH2F h("t", "", 1, 0, 1, 1, 0, 1);
    h.SetTitle(c.title);
    EXPECT_STREQ(h.GetTitle(), c.main) << c.title;
    EXPECT_STREQ(h.GetXaxis()->GetTitle(), c.x) << c.title;
    EXPECT_STREQ(h.GetYaxis()->GetTitle(), c.y) << c.title;
    EXPECT_STREQ(h.GetZaxis()->GetTitle(), c.z) << c.title;
  }
  TH1F ctor("ctor", "from the constructor;E [keV];counts", 1, 0, 1);
  EXPECT_STREQ(ctor.GetTitle(), "from the constructor");
  EXPECT_STREQ(ctor.GetYaxis()->GetTitle(), "counts");
}

TEST(HistAttributes, PerAxisSettersAndStyleDefaults) {
  TH2F h("attr", "", 1, 0, 1, 1, 0, 1);
  h.SetLabelOffset(0.02f, "Z");
  h.SetTitleOffset(1.4f, "xy");
  h.SetNdivisions(505, "YZ");
  h.SetLabelSize(0.05f);  // default: x
  EXPECT_FLOAT_EQ(h.GetZaxis()->GetLabelOffset(), 0.02f);
  EXPECT_FLOAT_EQ(h.GetLabelOffset("z"), 0.02f);
  EXPECT_NE(h.GetXaxis()->GetLabelOffset(), 0.02f);
  EXPECT_FLOAT_EQ(h.GetXaxis()->GetTitleOffset(), 1.4f);
  EXPECT_FLOAT_EQ(h.GetYaxis()->GetTitleOffset(), 1.4f);
  EXPECT_NE(h.GetZaxis()->GetTitleOffset(), 1.4f);
  EXPECT_EQ(h.GetYaxis()->GetNdivisions(), 505);
  EXPECT_EQ(h.GetNdivisions("Z"), 505);
  EXPECT_FLOAT_EQ(h.GetXaxis()->GetLabelSize(), 0.05f);
  EXPECT_EQ(h.GetLabelSize("w"), 0);  // no such axis
  h.GetXaxis()->CenterTitle();
  EXPECT_TRUE(h.GetXaxis()->GetCenterTitle());

  // A new histogram takes the current style's histogram and axis settings.
  TStyle* style = gStyle;
  const Color_t line = style->GetHistLineColor();
  const Float_t yTitleOffset = style->GetTitleOffset("Y");
  const Int_t optStat = style->GetOptStat();
  style->SetHistLineColor(kRed);
  style->SetTitleOffset(1.7f, "Y");
  style->SetOptStat(0);
  TH1F styled("styled", "", 1, 0, 1);
  style->SetHistLineColor(line);
  style->SetTitleOffset(yTitleOffset, "Y");
  style->SetOptStat(optStat);
  EXPECT_EQ(styled.GetLineColor(), kRed);
  EXPECT_FLOAT_EQ(styled.GetYaxis()->GetTitleOffset(), 1.7f);
  EXPECT_TRUE(styled.TestBit(TH1::kNoStats));
  styled.SetStats(kTRUE);
  EXPECT_FALSE(styled.TestBit(TH1::kNoStats));
}

}  // namespace
