// Filling by bin label: an extendable axis takes new labels in turn and doubles its bins
// when they are all used; LabelsDeflate keeps the labelled bins; axes that cannot take a new
// label say so.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "TAxis.h"
#include "TH1D.h"
#include "TH2F.h"
#include "TList.h"
#include "TROOT.h"

namespace {

class HistLabels : public ::testing::Test {
 protected:
  void SetUp() override { TH1::AddDirectory(kFALSE); }
  void TearDown() override { TH1::AddDirectory(kTRUE); }
};

// The content of each labelled bin, by label.
std::map<std::string, double> ByLabel(const TH1& h, const TAxis& axis) {
  std::map<std::string, double> out;
  for (Int_t bin = 1; bin <= axis.GetNbins(); ++bin) {
    const std::string label = axis.GetBinLabel(bin);
    if (!label.empty()) out[label] = h.GetBinContent(bin);
  }
  return out;
}

TEST_F(HistLabels, ExtendableAxisGrowsThenDeflates) {
  TH1D h("people", "", 3, 0, 3);
  EXPECT_EQ(h.SetCanExtend(TH1::kAllAxes), UInt_t(TH1::kNoAxis));
  EXPECT_EQ(h.GetAxisCanExtend(), UInt_t(TH1::kXaxis));
  const char* names[] = {"Jean", "Pierre", "Marie", "Odile", "Fons"};
  for (int k = 0; k < 5; ++k)
    for (int n = 0; n <= k; ++n) h.Fill(names[k], 1);
  // 3 bins, then 6 over [0, 6) when the fourth label came, each label in its own bin in turn.
  EXPECT_EQ(h.GetNbinsX(), 6);
  EXPECT_DOUBLE_EQ(h.GetXaxis()->GetXmax(), 6);
  EXPECT_EQ(ByLabel(h, *h.GetXaxis()),
            (std::map<std::string, double>{{"Jean", 1}, {"Pierre", 2}, {"Marie", 3}, {"Odile", 4}, {"Fons", 5}}));
  EXPECT_STREQ(h.GetXaxis()->GetBinLabel(4), "Odile");
  EXPECT_TRUE(h.GetXaxis()->IsAlphanumeric());
  EXPECT_DOUBLE_EQ(h.GetEntries(), 15);
  EXPECT_DOUBLE_EQ(h.GetSumOfWeights(), 15);
  // The same label again finds its bin.
  EXPECT_EQ(h.GetXaxis()->FindBin("Marie"), 3);
  h.LabelsDeflate();
  EXPECT_EQ(h.GetNbinsX(), 5);
  EXPECT_DOUBLE_EQ(h.GetXaxis()->GetXmax(), 5);
  EXPECT_DOUBLE_EQ(h.GetBinContent(5), 5);
  EXPECT_DOUBLE_EQ(h.GetBinContent(6), 0);  // the overflow is empty
  EXPECT_DOUBLE_EQ(h.GetEntries(), 15);
}

// Weighted fills keep their squared weights through the growth.
TEST_F(HistLabels, ErrorsFollowTheCells) {
  TH1D h("w", "", 1, 0, 1);
  h.SetCanExtend(TH1::kXaxis);
  h.Fill("a", 2);
  h.Fill("b", 3);
  h.Fill("a", 1);
  EXPECT_EQ(h.GetNbinsX(), 2);
  EXPECT_DOUBLE_EQ(h.GetBinContent(1), 3);
  EXPECT_DOUBLE_EQ(h.GetBinError(1), std::sqrt(5.0));
  EXPECT_DOUBLE_EQ(h.GetBinError(2), 3);
}

TEST_F(HistLabels, TwoLabelledAxes) {
  TH2F h("months", "", 3, 0, 3, 2, 0, 2);
  h.SetCanExtend(TH1::kAllAxes);
  const char* people[] = {"Rene", "Otto", "Eddy", "Anton"};
  const char* months[] = {"May", "June", "July"};
  for (int p = 0; p < 4; ++p)
    for (int m = 0; m < 3; ++m) h.Fill(people[p], months[m], 10 * p + m);
  EXPECT_EQ(h.GetNbinsX(), 6);  // 4 labels: x doubled once
  EXPECT_EQ(h.GetNbinsY(), 4);  // 3 labels: y doubled once
  for (int p = 0; p < 4; ++p)
    for (int m = 0; m < 3; ++m) EXPECT_DOUBLE_EQ(h.GetBinContent(p + 1, m + 1), 10 * p + m) << p << " " << m;
  h.LabelsDeflate("X");
  h.LabelsDeflate("Y");
  EXPECT_EQ(h.GetNbinsX(), 4);
  EXPECT_EQ(h.GetNbinsY(), 3);
  EXPECT_DOUBLE_EQ(h.GetBinContent(4, 3), 32);
  EXPECT_STREQ(h.GetYaxis()->GetBinLabel(2), "June");
  h.LabelsOption("v");
  EXPECT_TRUE(h.GetXaxis()->TestBit(TAxis::kLabelsVert));
}

// An axis that cannot grow puts a new label's entry in the underflow; one whose bins are not
// all labelled refuses a new label; SetNoAlphanumeric keeps an axis numeric.
TEST_F(HistLabels, AxesThatCannotTakeANewLabel) {
  TH1D full("full", "", 2, 0, 2);
  full.GetXaxis()->SetBinLabel(1, "a");
  full.GetXaxis()->SetBinLabel(2, "b");
  EXPECT_EQ(full.Fill("b", 1), 2);
  EXPECT_EQ(full.GetXaxis()->FindBin("c"), 3);  // all labelled: it becomes extendable and grows
  EXPECT_EQ(full.GetNbinsX(), 4);
  TH1D partial("partial", "", 3, 0, 3);
  partial.GetXaxis()->SetBinLabel(1, "a");
  testing::internal::CaptureStderr();
  EXPECT_EQ(partial.Fill("z", 1), -1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("not in the list"), std::string::npos) << said;
  EXPECT_DOUBLE_EQ(partial.GetSumOfWeights(), 0);
  TH1D fixed("fixed", "", 2, 0, 2);
  fixed.Fill("first", 1);  // the first label makes the axis alphanumeric and extendable
  fixed.SetCanExtend(TH1::kNoAxis);
  // Not extendable: a new label goes to the underflow even with a bin free, as in ROOT.
  EXPECT_EQ(fixed.Fill("second", 1), -1);
  EXPECT_DOUBLE_EQ(fixed.GetBinContent(0), 1);
  EXPECT_DOUBLE_EQ(fixed.GetBinContent(1), 1);
  TH1D numeric("numeric", "", 2, 0, 2);
  numeric.GetXaxis()->SetNoAlphanumeric();
  testing::internal::CaptureStderr();
  EXPECT_EQ(numeric.Fill("x", 1), -1);
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(numeric.GetXaxis()->IsAlphanumeric());
}

}  // namespace
