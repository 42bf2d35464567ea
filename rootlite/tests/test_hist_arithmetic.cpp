// Histogram copies, arithmetic, rebinning, projections and statistical tests against
// hand-computed contents, errors and probabilities.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "TDirectory.h"
#include "TF1.h"
#include "TH1D.h"
#include "TH1F.h"
#include "TH2D.h"
#include "TH2F.h"
#include "TList.h"
#include "TProfile.h"
#include "TROOT.h"

namespace {

// Histograms here stay out of any directory unless a test says otherwise.
class HistArithmetic : public ::testing::Test {
 protected:
  void SetUp() override { TH1::AddDirectory(kFALSE); }
  void TearDown() override { TH1::AddDirectory(kTRUE); }
};

// A 1-D histogram with the given contents in bins 1..n over [0, n), filled by unit entries.
std::unique_ptr<TH1D> Counts(const char* name, const std::vector<int>& counts) {
  auto h = std::make_unique<TH1D>(name, "", Int_t(counts.size()), 0, Double_t(counts.size()));
  for (size_t i = 0; i < counts.size(); ++i)
    for (int k = 0; k < counts[i]; ++k) h->Fill(i + 0.5);
  return h;
}

TEST_F(HistArithmetic, CopyAndCloneAreDeepAndNamed) {
  TH1F h("orig", "title;x;y", 4, 0, 4);
  h.Sumw2();
  h.Fill(0.5, 2);
  h.Fill(2.5);
  h.GetListOfFunctions()->Add(new TF1("f", "x", 0, 4));
  h.SetLineColor(3);

  TH1F copy(h);
  std::unique_ptr<TH1F> clone(dynamic_cast<TH1F*>(h.Clone("other")));
  ASSERT_TRUE(clone);
  for (TH1* c : {static_cast<TH1*>(&copy), static_cast<TH1*>(clone.get())}) {
    EXPECT_EQ(c->GetNbinsX(), 4);
    EXPECT_DOUBLE_EQ(c->GetBinContent(1), 2);
    EXPECT_DOUBLE_EQ(c->GetBinError(1), 2);
    EXPECT_DOUBLE_EQ(c->GetEntries(), 2);
    EXPECT_DOUBLE_EQ(c->GetMean(), h.GetMean());
    EXPECT_STREQ(c->GetXaxis()->GetTitle(), "x");
    EXPECT_EQ(c->GetLineColor(), 3);
  }
  // As ROOT's, the clone takes the functions (copies of them) and the copy leaves them.
  ASSERT_EQ(clone->GetListOfFunctions()->GetSize(), 1);
  EXPECT_NE(clone->GetListOfFunctions()->First(), h.GetListOfFunctions()->First());
  EXPECT_EQ(copy.GetListOfFunctions()->GetSize(), 0);
  EXPECT_STREQ(copy.GetName(), "orig");
  // A profile copies as a profile; a TH1D copied from it takes the TH1D part (the sums).
  TProfile p("p", "", 2, 0, 2);
  p.Fill(0.5, 4);
  p.Fill(0.5, 6);
  TProfile pc(p);
  EXPECT_DOUBLE_EQ(pc.GetBinContent(1), 5);
  EXPECT_DOUBLE_EQ(pc.GetBinEntries(1), 2);
  TH1D sums(p);
  EXPECT_DOUBLE_EQ(sums.GetBinContent(1), 10);
  EXPECT_STREQ(clone->GetName(), "other");
  clone->Fill(3.5);
  EXPECT_DOUBLE_EQ(h.GetBinContent(4), 0);
}

TEST(HistCopies, CopiesJoinTheCurrentDirectoryUnlessAddingIsOff) {
  TDirectory dir("d", "");
  TDirectory* previous = gDirectory;
  dir.cd();
  TH1::AddDirectory(kFALSE);
  TH1D h("h", "", 2, 0, 1);
  TH1::AddDirectory(kTRUE);
  EXPECT_EQ(h.GetDirectory(), nullptr);
  TH1D* clone = dynamic_cast<TH1D*>(h.Clone("c"));
  EXPECT_EQ(clone->GetDirectory(), &dir);
  EXPECT_EQ(dir.FindObject("c"), clone);
  TH1::AddDirectory(kFALSE);
  std::unique_ptr<TH1D> outside(dynamic_cast<TH1D*>(h.Clone("o")));
  TH1::AddDirectory(kTRUE);
  EXPECT_EQ(outside->GetDirectory(), nullptr);
  delete clone;
  EXPECT_EQ(dir.FindObject("c"), nullptr);
  previous->cd();
}

TEST_F(HistArithmetic, AddMultiplyDivideContentsAndErrors) {
  // a = {2, 5, 0}, b = {4, 5, 0}, counted (errors sqrt(n)).
  auto a = Counts("a", {2, 5, 0});
  auto b = Counts("b", {4, 5, 0});
  a->Sumw2();
  b->Sumw2();
  struct Case {
    const char* what;
    std::vector<double> content, error;
    std::function<void(TH1D&)> op;
  };
  const Case cases[] = {
      {"a + 2b", {10, 15, 0}, {std::sqrt(2 + 4 * 4.), std::sqrt(5 + 4 * 5.), 0},
       [&](TH1D& r) { r.Add(a.get(), b.get(), 1, 2); }},
      {"a - b", {-2, 0, 0}, {std::sqrt(6.), std::sqrt(10.), 0}, [&](TH1D& r) { r.Add(a.get(), b.get(), 1, -1); }},
      {"r = a; r += 3b", {14, 20, 0}, {std::sqrt(2 + 9 * 4.), std::sqrt(5 + 9 * 5.), 0},
       [&](TH1D& r) {
         r.Add(a.get());
         r.Add(b.get(), 3);
       }},
      {"a * b", {8, 25, 0}, {std::sqrt(2 * 16 + 4 * 4.), std::sqrt(5 * 25 + 5 * 25.), 0},
       [&](TH1D& r) { r.Multiply(a.get(), b.get()); }},
      // (e1^2 b2^2 + e2^2 b1^2) / b2^4, times c1^2 / c2^2.
      {"2a / b", {1, 2, 0}, {std::sqrt(4 * (2 * 16 + 4 * 4.) / 256), std::sqrt(4 * (5 * 25 + 5 * 25.) / 625), 0},
       [&](TH1D& r) { r.Divide(a.get(), b.get(), 2, 1); }},
      // Binomial: sqrt(p (1 - p) / n) for counts; a ratio of 1 has no error.
      {"a / b binomial", {0.5, 1, 0}, {0.25, 0, 0}, [&](TH1D& r) { r.Divide(a.get(), b.get(), 1, 1, "B"); }},
      {"r = a; r /= b", {0.5, 1, 0}, {std::sqrt((2 * 16 + 4 * 4.) / 256), std::sqrt((5 * 25 + 5 * 25.) / 625), 0},
       [&](TH1D& r) {
         r.Add(a.get());
         r.Divide(b.get());
       }},
  };
  for (const Case& c : cases) {
    TH1D r("r", "", 3, 0, 3);
    c.op(r);
    for (int bin = 1; bin <= 3; ++bin) {
      EXPECT_NEAR(r.GetBinContent(bin), c.content[bin - 1], 1e-12) << c.what << " bin " << bin;
      EXPECT_NEAR(r.GetBinError(bin), c.error[bin - 1], 1e-12) << c.what << " bin " << bin;
    }
  }
}

TEST_F(HistArithmetic, DividingByAHistogramKeepsTheRangeSetBefore) {
  // A ratio made by dividing a copy keeps the y range given to the copy; the division of two
  // histograms into this one starts afresh, as ROOT's do.
  auto a = Counts("a", {2, 5, 1});
  auto b = Counts("b", {4, 5, 1});
  TH1D r("r", "", 3, 0, 3);
  r.Add(a.get());
  r.SetMinimum(0.8);
  r.SetMaximum(1.35);
  r.Divide(b.get());
  EXPECT_DOUBLE_EQ(r.GetMinimumStored(), 0.8);
  EXPECT_DOUBLE_EQ(r.GetMaximumStored(), 1.35);
  EXPECT_DOUBLE_EQ(r.GetMaximum(), 1.35);
  r.Divide(a.get(), b.get());
  EXPECT_DOUBLE_EQ(r.GetMinimumStored(), -1111);
  EXPECT_DOUBLE_EQ(r.GetMaximumStored(), -1111);
}

TEST_F(HistArithmetic, EntriesAndStatisticsAfterOperations) {
  auto a = Counts("a", {2, 5, 0});
  auto b = Counts("b", {4, 5, 0});
  TH1D sum("s", "", 3, 0, 3);
  sum.Add(a.get(), b.get());
  EXPECT_DOUBLE_EQ(sum.GetEntries(), 16);
  EXPECT_DOUBLE_EQ(sum.GetMean(), (2 * 0.5 + 5 * 1.5 + 4 * 0.5 + 5 * 1.5) / 16);
  TH1D ratio("q", "", 3, 0, 3);
  ratio.Divide(a.get(), b.get(), 1, 1, "B");
  EXPECT_DOUBLE_EQ(ratio.GetEntries(), 9);  // the denominator's
  // Mismatched bins are refused and leave the histogram alone.
  TH1D other("o", "", 4, 0, 3);
  EXPECT_FALSE(sum.Add(&other));
  EXPECT_FALSE(sum.Divide(&other));
  EXPECT_DOUBLE_EQ(sum.GetBinContent(1), 6);
  EXPECT_FALSE(sum.Divide(a.get(), b.get(), 1, 0));
}

TEST_F(HistArithmetic, AddFunctionAtBinCentres) {
  TH1D h("h", "", 4, 0, 4);
  TF1 f("line", "2*x+1", 0, 4);
  h.Add(&f, 0.5);
  for (int bin = 1; bin <= 4; ++bin) EXPECT_DOUBLE_EQ(h.GetBinContent(bin), 0.5 * (2 * (bin - 0.5) + 1));
  // Multiplying and dividing by the function scale contents and errors by it.
  h.Sumw2();
  h.SetBinError(2, 0.5);
  h.Multiply(&f, 2);  // f(1.5) = 4
  EXPECT_DOUBLE_EQ(h.GetBinContent(2), 2 * 8);
  EXPECT_DOUBLE_EQ(h.GetBinError(2), 4);
  h.Divide(&f, 2);
  EXPECT_DOUBLE_EQ(h.GetBinContent(2), 2);
  EXPECT_DOUBLE_EQ(h.GetBinError(2), 0.5);
}

TEST_F(HistArithmetic, ScaleWidthAndIntegrals) {
  const Double_t edges[] = {0, 1, 3, 7};
  TH1D h("h", "", 3, edges);
  h.Fill(0.5, 2);
  h.Fill(2, 4);
  h.Fill(5, 8);
  Double_t err = 0;
  EXPECT_DOUBLE_EQ(h.IntegralAndError(1, 3, err), 14);
  EXPECT_DOUBLE_EQ(err, std::sqrt(4 + 16 + 64.));
  EXPECT_DOUBLE_EQ(h.IntegralAndError(2, 3, err, "width"), 4 * 2 + 8 * 4.);
  EXPECT_DOUBLE_EQ(err, std::sqrt(16 * 4 + 64 * 16.));
  h.Scale(1, "width");
  const double density[] = {2, 2, 2};
  const double densityError[] = {2, 2, 2};
  for (int bin = 1; bin <= 3; ++bin) {
    EXPECT_DOUBLE_EQ(h.GetBinContent(bin), density[bin - 1]);
    EXPECT_DOUBLE_EQ(h.GetBinError(bin), densityError[bin - 1]);
  }
  EXPECT_DOUBLE_EQ(h.Integral("width"), 14);
  EXPECT_DOUBLE_EQ(h.Integral(2, 3, "width"), 12);
}

// The cumulative: running sums forward or backward within the axis range (the cells outside
// it empty), squared errors summed alike, named with the suffix; the source is untouched.
TEST_F(HistArithmetic, CumulativeSumsForwardAndBackward) {
  TH1D h("cum", "", 4, 0, 4);
  h.Sumw2();
  const double w[] = {1, 2, 3, 4};
  for (int i = 0; i < 4; ++i) h.Fill(i + 0.5, w[i]);
  h.Fill(-1, 10);  // underflow: not summed
  std::unique_ptr<TH1> fwd(h.GetCumulative());
  ASSERT_TRUE(fwd);
  EXPECT_STREQ(fwd->GetName(), "cum_cumulative");
  const double running[] = {1, 3, 6, 10}, sq[] = {1, 5, 14, 30};
  for (int bin = 1; bin <= 4; ++bin) {
    EXPECT_DOUBLE_EQ(fwd->GetBinContent(bin), running[bin - 1]) << bin;
    EXPECT_DOUBLE_EQ(fwd->GetBinError(bin), std::sqrt(sq[bin - 1])) << bin;
  }
  EXPECT_DOUBLE_EQ(fwd->GetBinContent(0), 0);
  std::unique_ptr<TH1> back(h.GetCumulative(kFALSE, "_back"));
  EXPECT_STREQ(back->GetName(), "cum_back");
  const double backward[] = {10, 9, 7, 4};
  for (int bin = 1; bin <= 4; ++bin) EXPECT_DOUBLE_EQ(back->GetBinContent(bin), backward[bin - 1]) << bin;
  // Within a range: bins 2..3 only.
  h.GetXaxis()->SetRange(2, 3);
  std::unique_ptr<TH1> ranged(h.GetCumulative());
  const double inRange[] = {0, 2, 5, 0};
  for (int bin = 1; bin <= 4; ++bin) EXPECT_DOUBLE_EQ(ranged->GetBinContent(bin), inRange[bin - 1]) << bin;
  EXPECT_DOUBLE_EQ(h.GetBinContent(4), 4);
  // As the tutorials check it: the normalised integral times the entries.
  h.GetXaxis()->SetRange(0, 0);
  TH1D u("unit", "", 5, 0, 5);
  for (int i = 0; i < 5; ++i)
    for (int k = 0; k <= i; ++k) u.Fill(i + 0.5);
  std::unique_ptr<TH1> uc(u.GetCumulative());
  const Double_t* integral = u.GetIntegral();
  for (int bin = 1; bin <= 5; ++bin) EXPECT_NEAR(integral[bin] * u.GetEntries(), uc->GetBinContent(bin), 1e-9);
}

// The axis titles set through the histogram.
TEST_F(HistArithmetic, AxisTitlesThroughTheHistogram) {
  TH2D h("titled", "", 2, 0, 1, 2, 0, 1);
  h.SetXTitle("x [cm]");
  h.SetYTitle("y [cm]");
  h.SetZTitle("counts");
  EXPECT_STREQ(h.GetXaxis()->GetTitle(), "x [cm]");
  EXPECT_STREQ(h.GetYaxis()->GetTitle(), "y [cm]");
  EXPECT_STREQ(h.GetZaxis()->GetTitle(), "counts");
}

TEST_F(HistArithmetic, RebinInPlaceIntoNewAndOntoEdges) {
  TH1D h("h", "", 7, 0, 7);
  h.Sumw2();
  // Contents 0 (underflow) ... 8 (overflow), errors their square roots.
  for (int bin = 0; bin <= 8; ++bin) {
    h.SetBinContent(bin, bin);
    h.SetBinError(bin, std::sqrt(bin));
  }
  h.SetEntries(36);
  struct Case {
    const char* what;
    int ngroup;
    const char* name;
    std::vector<double> edges;
    std::vector<double> content;  // under, bins..., over
    double xmax;
  };
  const Case cases[] = {
      // 7 bins by 3: {1+2+3, 4+5+6}, bin 7 joins the overflow.
      {"by 3 into new", 3, "h3", {}, {0, 6, 15, 7 + 8}, 6},
      {"edges 1, 2, 5", 2, "hv", {1, 2, 5}, {0 + 1, 2, 3 + 4 + 5, 6 + 7 + 8}, 5},
      {"by 2 in place", 2, "", {}, {0, 3, 7, 11, 7 + 8}, 6},
  };
  for (const Case& c : cases) {
    TH1* r = h.Rebin(c.ngroup, c.name, c.edges.empty() ? nullptr : c.edges.data());
    ASSERT_TRUE(r) << c.what;
    std::unique_ptr<TH1> owned(r != &h ? r : nullptr);
    ASSERT_EQ(r->GetNbinsX() + 2, Int_t(c.content.size())) << c.what;
    EXPECT_DOUBLE_EQ(r->GetXaxis()->GetXmax(), c.xmax) << c.what;
    for (int bin = 0; bin < Int_t(c.content.size()); ++bin) {
      EXPECT_DOUBLE_EQ(r->GetBinContent(bin), c.content[bin]) << c.what << " bin " << bin;
      EXPECT_DOUBLE_EQ(r->GetBinError(bin), std::sqrt(c.content[bin])) << c.what << " bin " << bin;
    }
    EXPECT_DOUBLE_EQ(r->GetEntries(), 36) << c.what;
  }
  EXPECT_EQ(h.GetNbinsX(), 3);  // the last case rebinned h itself
  EXPECT_EQ(h.Rebin(0), nullptr);
  const Double_t edges[] = {0, 1};
  EXPECT_EQ(h.Rebin(1, "", edges), nullptr);  // edges need a new name
}

TEST_F(HistArithmetic, AccessByValue) {
  TH1D h("h", "", 4, 0, 4);
  const double contents[] = {1, 3, 0, 4};
  for (int bin = 1; bin <= 4; ++bin) h.SetBinContent(bin, contents[bin - 1]);
  const struct {
    double x, value;
  } interpolations[] = {{0.2, 1}, {0.5, 1}, {1.0, 2}, {1.75, 2.25}, {3.0, 2}, {3.9, 4}};
  for (const auto& c : interpolations) EXPECT_DOUBLE_EQ(h.Interpolate(c.x), c.value) << c.x;
  EXPECT_TRUE(std::isnan(h.Interpolate(std::nan(""))));
  // Cumulative fractions at the upper edges: 0.125, 0.5, 0.5, 1.
  Double_t q[5];
  ASSERT_EQ(h.GetQuantiles(4, q), 5);
  // The median lands past the empty bin, where the cumulative stays at 0.5.
  const double expected[] = {0, 1 + 0.125 / 0.375, 3, 3 + 0.25 / 0.5, 4};
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(q[i], expected[i]) << i;
  const Double_t median = 0.5;
  ASSERT_EQ(h.GetQuantiles(1, q, &median), 1);
  EXPECT_DOUBLE_EQ(q[0], 3);
  Int_t bin = -1;
  EXPECT_EQ(h.GetBinWithContent(3, bin), 0);
  EXPECT_EQ(bin, 2);
  EXPECT_NEAR(h.GetBinWithContent(3.7, bin, 0, 0, 0.5), 0.3, 1e-12);
  EXPECT_EQ(bin, 4);
  EXPECT_EQ(h.GetBinWithContent(10, bin), 1e240);
  EXPECT_EQ(bin, 0);
  EXPECT_EQ(h.GetMaximumBin(), 4);
  EXPECT_EQ(h.GetMinimumBin(), 3);
  TH1D empty("e", "", 3, 0, 1);
  EXPECT_EQ(empty.GetQuantiles(2, q), 0);
}

TEST_F(HistArithmetic, BinsOutsideTheAxisAndTheEntriesRule) {
  TH1F h("h", "", 3, 0, 3);
  h.SetBinContent(0, 5);
  h.SetBinContent(4, 7);
  h.SetBinContent(2, 1);
  h.SetBinContent(9, 1);  // no such bin: ignored, but counted as ROOT counts it
  EXPECT_DOUBLE_EQ(h.GetBinContent(0), 5);
  EXPECT_DOUBLE_EQ(h.GetBinContent(4), 7);
  EXPECT_DOUBLE_EQ(h.GetEntries(), 4);
  h.SetBinError(4, 0.5);
  EXPECT_DOUBLE_EQ(h.GetBinError(4), 0.5);
  EXPECT_DOUBLE_EQ(h.GetBinError(0), std::sqrt(5.));
  EXPECT_DOUBLE_EQ(h.GetMean(), 1.5);  // under- and overflow stay out of the statistics
  h.Reset();
  EXPECT_DOUBLE_EQ(h.GetBinContent(0), 0);
  EXPECT_DOUBLE_EQ(h.GetEntries(), 0);
  EXPECT_DOUBLE_EQ(h.GetBinError(4), 0);
  EXPECT_EQ(h.GetSumw2N(), 5);  // Reset clears the errors and keeps their array, as ROOT does
  TH1::SetDefaultSumw2(kTRUE);
  TH1D withErrors("w", "", 3, 0, 3);
  TH1::SetDefaultSumw2(kFALSE);
  EXPECT_EQ(withErrors.GetSumw2N(), 5);
}

TEST_F(HistArithmetic, SmoothingKeepsLinesAndRemovesSpikes) {
  struct Case {
    const char* what;
    std::vector<double> in, out;
  };
  const Case cases[] = {
      {"flat", {3, 3, 3, 3, 3, 3, 3, 3}, {3, 3, 3, 3, 3, 3, 3, 3}},
      {"ramp", {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"spike", {0, 0, 0, 0, 10, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<double> x = c.in;
    TH1::SmoothArray(Int_t(x.size()), x.data());
    for (size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(x[i], c.out[i], 1e-12) << c.what << " " << i;
  }
  TH1D h("h", "", 9, 0, 9);
  h.SetBinContent(5, 10);
  h.Smooth();
  EXPECT_DOUBLE_EQ(h.GetBinContent(5), 0);
  EXPECT_DOUBLE_EQ(h.GetEntries(), 1);
}

// a = {12, 18, 20, 15, 10, 5}, b = {6, 12, 20, 22, 16, 9}: references from the formulas with
// python (Kolmogorov series; chi-square upper tail in closed form for 5 degrees of freedom).
TEST_F(HistArithmetic, KolmogorovAndChiSquareAgainstReferences) {
  const std::vector<int> na = {12, 18, 20, 15, 10, 5}, nb = {6, 12, 20, 22, 16, 9};
  auto a = Counts("a", na);
  auto b = Counts("b", nb);
  EXPECT_NEAR(a->KolmogorovTest(b.get(), "M"), 0.17794117647058827, 1e-12);
  EXPECT_NEAR(a->KolmogorovTest(b.get()), 0.1470394032554255, 1e-6);
  EXPECT_DOUBLE_EQ(a->KolmogorovTest(a.get()), 1);
  EXPECT_NEAR(a->Chi2Test(b.get()), 0.22767795687874098, 1e-10);
  EXPECT_NEAR(a->Chi2Test(b.get(), "UU CHI2"), 6.906623870962106, 1e-10);
  EXPECT_NEAR(a->Chi2Test(b.get(), "UU CHI2/NDF"), 6.906623870962106 / 5, 1e-10);
  // Weighted copies: a with weight 2, b with weight 0.5.
  TH1D wa("wa", "", 6, 0, 6), wb("wb", "", 6, 0, 6);
  for (size_t i = 0; i < na.size(); ++i) {
    for (int k = 0; k < na[i]; ++k) wa.Fill(i + 0.5, 2);
    for (int k = 0; k < nb[i]; ++k) wb.Fill(i + 0.5, 0.5);
  }
  EXPECT_NEAR(wa.Chi2Test(&wb, "WW"), 0.23052390465429168, 1e-10);
  EXPECT_NEAR(wa.Chi2Test(&wb, "WW CHI2"), 6.86955423475384, 1e-10);
  EXPECT_NEAR(a->Chi2Test(&wb, "UW CHI2"), 7.515360624112509, 1e-10);
  EXPECT_NEAR(a->Chi2Test(&wb, "UW"), 0.1850454042934625, 1e-10);
  // Without a comparison type it is deduced from the weights: UW here.
  EXPECT_NEAR(a->Chi2Test(&wb, ""), 0.1850454042934625, 1e-10);
  Double_t chi2 = 0;
  Int_t ndf = 0, igood = -1;
  a->Chi2TestX(b.get(), chi2, ndf, igood);
  EXPECT_EQ(ndf, 5);
  EXPECT_EQ(igood, 0);
  TH1D empty("e", "", 6, 0, 6), other("o", "", 5, 0, 6);
  EXPECT_EQ(a->Chi2Test(&empty), 0);
  EXPECT_EQ(a->KolmogorovTest(&other), 0);
}

// References from Scholz and Stephens's formula (6) and their variance formula, in exact
// fractions with python; the small case sums 1/i exactly, the large one (N >= 2000) by the
// limits ROOT takes. The tail probabilities interpolate their table in log(p / (1 - p)).
TEST_F(HistArithmetic, AndersonDarlingAgainstReferences) {
  struct Case {
    std::vector<int> a, b;
    double stat, prob;
  };
  const Case cases[] = {
      {{3, 5, 2, 0, 1}, {1, 2, 6, 4, 2}, 3.138938778455546, 0.01755421681189685},
      {{500, 560, 480, 530}, {510, 540, 500, 520}, -1.1801797406295012, 0.999957022044975},
  };
  for (const Case& c : cases) {
    auto a = Counts("a", c.a);
    auto b = Counts("b", c.b);
    Double_t stat = 0;
    EXPECT_NEAR(a->AndersonDarlingTest(b.get(), stat), c.prob, 1e-12);
    EXPECT_NEAR(stat, c.stat, 1e-10);
    EXPECT_NEAR(a->AndersonDarlingTest(b.get(), "T"), c.stat, 1e-10);
    // The test is symmetric in its two samples.
    EXPECT_NEAR(b->AndersonDarlingTest(a.get()), c.prob, 1e-12);
  }
  auto a = Counts("a", {3, 5, 2, 0, 1});
  TH1D other("o", "", 5, 0, 5);
  EXPECT_EQ(a->AndersonDarlingTest(&other), -1);  // an empty sample: no test
  TH2D flat("f", "", 2, 0, 1, 2, 0, 1);
  EXPECT_EQ(a->AndersonDarlingTest(&flat), -1);
}

TEST_F(HistArithmetic, ProjectionsWithRangesNamesAndErrors) {
  TH2D h("h2", "t", 3, 0, 3, 2, 0, 2);
  // Cell (x, y) holds 10 x + y entries; the y overflow row of x bin 1 holds 100.
  for (int x = 1; x <= 3; ++x)
    for (int y = 1; y <= 2; ++y)
      for (int k = 0; k < 10 * x + y; ++k) h.Fill(x - 0.5, y - 0.5);
  for (int k = 0; k < 100; ++k) h.Fill(0.5, 5);
  std::unique_ptr<TH1D> px(h.ProjectionX());
  EXPECT_STREQ(px->GetName(), "h2_px");
  const double all[] = {11 + 12 + 100, 21 + 22, 31 + 32};
  for (int bin = 1; bin <= 3; ++bin) EXPECT_DOUBLE_EQ(px->GetBinContent(bin), all[bin - 1]);
  EXPECT_DOUBLE_EQ(px->GetEntries(), h.GetEntries());
  std::unique_ptr<TH1D> px2(h.ProjectionX("row2", 2, 2, "e"));
  EXPECT_STREQ(px2->GetName(), "row2");
  for (int bin = 1; bin <= 3; ++bin) {
    EXPECT_DOUBLE_EQ(px2->GetBinContent(bin), 10 * bin + 2);
    EXPECT_DOUBLE_EQ(px2->GetBinError(bin), std::sqrt(10 * bin + 2.));
  }
  EXPECT_DOUBLE_EQ(px2->GetEntries(), 12 + 22 + 32);
  h.GetXaxis()->SetRange(2, 3);
  std::unique_ptr<TH1D> py(h.ProjectionY());
  EXPECT_STREQ(py->GetName(), "h2_py");
  EXPECT_DOUBLE_EQ(py->GetBinContent(1), 21 + 31);
  EXPECT_DOUBLE_EQ(py->GetBinContent(2), 22 + 32);
  EXPECT_DOUBLE_EQ(py->GetBinContent(3), 0);  // the x bin with the y overflow is outside the range
  // A range on the projected axis: the result spans it, or keeps the whole axis with "o".
  std::unique_ptr<TH1D> inRange(h.ProjectionX("inRange"));
  ASSERT_EQ(inRange->GetNbinsX(), 2);
  EXPECT_DOUBLE_EQ(inRange->GetXaxis()->GetXmin(), 1);
  EXPECT_DOUBLE_EQ(inRange->GetBinContent(1), 21 + 22);
  EXPECT_DOUBLE_EQ(inRange->GetBinContent(2), 31 + 32);
  std::unique_ptr<TH1D> whole(h.ProjectionX("whole", 0, -1, "o"));
  ASSERT_EQ(whole->GetNbinsX(), 3);
  EXPECT_DOUBLE_EQ(whole->GetBinContent(1), 0);
  EXPECT_DOUBLE_EQ(whole->GetBinContent(3), 31 + 32);
  h.GetXaxis()->SetRange();
  std::unique_ptr<TProfile> pfx(h.ProfileX());
  EXPECT_EQ(pfx->GetBinSumw2()->fN, 0);  // cells of an unweighted histogram fill it unweighted
  EXPECT_STREQ(pfx->GetName(), "h2_pfx");
  for (int x = 1; x <= 3; ++x) {
    const double n1 = 10 * x + 1, n2 = 10 * x + 2;
    EXPECT_NEAR(pfx->GetBinContent(x), (0.5 * n1 + 1.5 * n2) / (n1 + n2), 1e-12) << x;
    EXPECT_DOUBLE_EQ(pfx->GetBinEntries(x), n1 + n2);
  }
}

TEST_F(HistArithmetic, ProjectionReusesItsHistogramInTheDirectory) {
  TDirectory dir("pd", "");
  TDirectory* previous = gDirectory;
  dir.cd();
  TH1::AddDirectory(kTRUE);
  TH2F h("h", "", 2, 0, 2, 2, 0, 2);
  h.SetDirectory(nullptr);
  h.Fill(0.5, 0.5);
  TH1D* first = h.ProjectionX();
  h.Fill(1.5, 0.5);
  TH1D* second = h.ProjectionX();
  EXPECT_EQ(first, second);
  EXPECT_DOUBLE_EQ(second->GetBinContent(2), 1);
  EXPECT_DOUBLE_EQ(second->GetEntries(), 2);
  previous->cd();
  dir.Close();
}

TEST_F(HistArithmetic, Rebin2DMergesCellsAndKeepsStatistics) {
  TH2D h("h", "", 4, 0, 4, 3, 0, 3);
  for (int x = 1; x <= 4; ++x)
    for (int y = 1; y <= 3; ++y) h.SetBinContent(x, y, x * 10 + y);
  h.ResetStats();
  const double meanX = h.GetMean(1), meanY = h.GetMean(2);
  std::unique_ptr<TH2> r(h.Rebin2D(2, 2, "r"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->GetNbinsX(), 2);
  EXPECT_EQ(r->GetNbinsY(), 1);
  EXPECT_DOUBLE_EQ(r->GetYaxis()->GetXmax(), 2);
  EXPECT_DOUBLE_EQ(r->GetBinContent(1, 1), 11 + 12 + 21 + 22);
  EXPECT_DOUBLE_EQ(r->GetBinContent(2, 1), 31 + 32 + 41 + 42);
  EXPECT_DOUBLE_EQ(r->GetBinContent(1, 2), 13 + 23);  // y bin 3 left over: overflow
  EXPECT_DOUBLE_EQ(r->GetMean(1), meanX);
  EXPECT_DOUBLE_EQ(r->GetMean(2), meanY);
  h.RebinX(4);
  EXPECT_EQ(h.GetNbinsX(), 1);
  EXPECT_DOUBLE_EQ(h.GetBinContent(1, 3), 13 + 23 + 33 + 43);
  Double_t err = 0;
  EXPECT_DOUBLE_EQ(h.IntegralAndError(1, 1, 1, 3, err), h.Integral());
}

}  // namespace
