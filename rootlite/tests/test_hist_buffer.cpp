// Histograms made without a range: buffered fills, the range THLimitsFinder's rule chooses,
// and the bins and statistics against a histogram built on that range from the start.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "TH1D.h"
#include "TH1F.h"
#include "TList.h"
#include "TProfile.h"

namespace {

// n evenly spread values over [lo, hi].
std::vector<double> Spread(double lo, double hi, int n) {
  std::vector<double> x(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) x[size_t(i)] = n > 1 ? lo + (hi - lo) * i / (n - 1) : lo;
  return x;
}

// Bins (flows included), entries and statistics of two histograms of the same axis.
void ExpectSameHistogram(TH1& h, TH1& ref) {
  ASSERT_EQ(h.GetNbinsX(), ref.GetNbinsX());
  EXPECT_EQ(h.GetXaxis()->GetXmin(), ref.GetXaxis()->GetXmin());
  EXPECT_EQ(h.GetXaxis()->GetXmax(), ref.GetXaxis()->GetXmax());
  for (int b = 0; b <= ref.GetNbinsX() + 1; ++b) {
    EXPECT_DOUBLE_EQ(h.GetBinContent(b), ref.GetBinContent(b)) << "bin " << b;
    EXPECT_DOUBLE_EQ(h.GetBinError(b), ref.GetBinError(b)) << "bin " << b;
  }
  EXPECT_EQ(h.GetEntries(), ref.GetEntries());
  Double_t s1[TH1::kNstat] = {0}, s2[TH1::kNstat] = {0};
  h.GetStats(s1);
  ref.GetStats(s2);
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(s1[i], s2[i]) << "stat " << i;
  EXPECT_DOUBLE_EQ(h.GetMean(), ref.GetMean());
  EXPECT_DOUBLE_EQ(h.GetStdDev(), ref.GetStdDev());
}

TEST(HistBuffer, RangeChosenAsRootDoes) {
  // Ranges worked out by hand from THLimitsFinder::OptimizeLimits: widen by a tenth (not
  // across zero), round outwards to 1, 2 or 5 times a power of ten; the bin count is kept.
  const struct {
    double lo, hi;
    int n;
    double weight;  // 0: unweighted fills
    bool fillN;
    double xmin, xmax;
  } cases[] = {
      {0.3, 9.7, 500, 0, false, 0, 10.6},        // non-negative: the low side stops at 0
      {-2.5, 1.5, 999, 0, true, -2.9, 1.9},      // across zero, by FillN
      {-40, -10, 1000, 0.5, false, -43, -7},     // non-positive, weighted, buffer exactly full
      {5, 5, 20, 2.0, true, 3.8, 6.2},           // one value: [x - 1, x + 1] first
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "values in [" << c.lo << ", " << c.hi << "]");
    TH1D h("auto", "", 100, 0, 0);
    ASSERT_NE(h.GetBuffer(), nullptr);
    EXPECT_EQ(h.GetBufferSize(), TH1::GetDefaultBufferSize());
    const std::vector<double> x = Spread(c.lo, c.hi, c.n);
    const std::vector<double> w(x.size(), c.weight);
    if (c.fillN)
      h.FillN(c.n, x.data(), c.weight ? w.data() : nullptr);
    else
      for (double v : x) c.weight ? h.Fill(v, c.weight) : h.Fill(v);
    // Still buffered: the axis has no range yet, the entries are counted.
    EXPECT_EQ(h.GetBufferLength(), c.n);
    EXPECT_EQ(h.GetEntries(), c.n);
    EXPECT_EQ(h.GetXaxis()->GetXmax(), 0);
    h.BufferEmpty();
    EXPECT_EQ(h.GetNbinsX(), 100);
    EXPECT_NEAR(h.GetXaxis()->GetXmin(), c.xmin, 1e-9);
    EXPECT_NEAR(h.GetXaxis()->GetXmax(), c.xmax, 1e-9);
    TH1D ref("ref", "", 100, h.GetXaxis()->GetXmin(), h.GetXaxis()->GetXmax());
    for (double v : x) c.weight ? ref.Fill(v, c.weight) : ref.Fill(v);
    ExpectSameHistogram(h, ref);
    // Emptying twice fills nothing twice.
    EXPECT_EQ(h.BufferEmpty(), 0);
    ExpectSameHistogram(h, ref);
  }
}

TEST(HistBuffer, ReadsEmptyTheBufferAndLaterFillsJoin) {
  const std::vector<double> x = Spread(0.3, 9.7, 300);
  TH1F h("auto", "", 50, 0, 0);
  for (size_t i = 0; i < 100; ++i) h.Fill(x[i]);
  // A read of statistics fixes the range from the first 100 values.
  const double firstMean = h.GetMean();
  EXPECT_EQ(h.GetBufferLength(), 0);
  const double xmin = h.GetXaxis()->GetXmin(), xmax = h.GetXaxis()->GetXmax();
  EXPECT_LT(xmin, xmax);
  for (size_t i = 100; i < x.size(); ++i) h.Fill(x[i], 1.5);
  EXPECT_EQ(h.GetBufferLength(), 200 + 100);
  // The range stays; the bins hold every fill once.
  TH1F ref("ref", "", 50, xmin, xmax);
  for (size_t i = 0; i < x.size(); ++i) i < 100 ? ref.Fill(x[i]) : ref.Fill(x[i], 1.5);
  ExpectSameHistogram(h, ref);
  EXPECT_NE(h.GetMean(), firstMean);
}

TEST(HistBuffer, FillsBeyondTheBufferGoToTheBins) {
  TH1::SetDefaultBufferSize(150);
  TH1D h("auto", "", 40, 0, 0);
  TH1::SetDefaultBufferSize();
  EXPECT_EQ(h.GetBufferSize(), 150);
  // The first 150 values (in [0, 3]) choose the range; the later ones, up to 6, overflow.
  const std::vector<double> x = Spread(0, 6, 301);
  for (double v : x) h.Fill(v);
  EXPECT_EQ(h.GetBuffer(), nullptr);
  EXPECT_EQ(h.GetBufferLength(), 0);
  EXPECT_NEAR(h.GetXaxis()->GetXmin(), 0, 1e-12);
  EXPECT_NEAR(h.GetXaxis()->GetXmax(), 3.2, 1e-9);  // [0, 3.278] rounded in at the top
  TH1D ref("ref", "", 40, h.GetXaxis()->GetXmin(), h.GetXaxis()->GetXmax());
  for (double v : x) ref.Fill(v);
  ExpectSameHistogram(h, ref);
  EXPECT_GT(h.GetBinContent(41), 0);
}

TEST(HistBuffer, EmptyHistogramKeepsNoRangeAndItsBuffer) {
  TH1F h("empty", "", 100, 0, 0);
  EXPECT_EQ(h.GetEntries(), 0);
  EXPECT_EQ(h.GetMean(), 0);
  EXPECT_EQ(h.GetBinContent(1), 0);
  EXPECT_EQ(h.GetXaxis()->GetXmin(), 0);
  EXPECT_EQ(h.GetXaxis()->GetXmax(), 0);
  // A copy (through the record) of the empty histogram, then fills: the range is chosen.
  std::unique_ptr<TH1F> copy(static_cast<TH1F*>(h.Clone("copy")));
  ASSERT_NE(h.GetBuffer(), nullptr);
  h.Fill(1.0);
  h.Fill(2.0);
  EXPECT_DOUBLE_EQ(h.GetMean(), 1.5);  // a read: the range is chosen
  // [1, 2] widened by a tenth to [0.9, 2.1], which steps of 0.02 meet.
  EXPECT_NEAR(h.GetXaxis()->GetXmin(), 0.9, 1e-9);
  EXPECT_NEAR(h.GetXaxis()->GetXmax(), 2.1, 1e-9);
  EXPECT_EQ(h.GetEntries(), 2);
  EXPECT_EQ(copy->GetEntries(), 0);
}

TEST(HistBuffer, CopiesAndExplicitBuffers) {
  // A copy is made from the record: it holds the buffered entries in its bins.
  TH1D h("auto", "", 20, 0, 0);
  const std::vector<double> x = Spread(-1, 1, 50);
  for (double v : x) h.Fill(v);
  std::unique_ptr<TH1D> copy(static_cast<TH1D*>(h.Clone("copy")));
  EXPECT_EQ(copy->GetBuffer(), nullptr);
  ExpectSameHistogram(*copy, h);

  // SetBuffer on a histogram with a range buffers without changing it; dropping the buffer
  // puts its entries in the bins.
  TH1D fixed("fixed", "", 10, -1, 1);
  EXPECT_EQ(fixed.GetBuffer(), nullptr);
  fixed.SetBuffer(20);  // raised to ROOT's least, 100
  EXPECT_EQ(fixed.GetBufferSize(), 100);
  for (double v : x) fixed.Fill(v);
  EXPECT_EQ(fixed.GetBufferLength(), 50);
  fixed.SetBuffer(0);
  EXPECT_EQ(fixed.GetBuffer(), nullptr);
  TH1D ref("ref", "", 10, -1, 1);
  for (double v : x) ref.Fill(v);
  ExpectSameHistogram(fixed, ref);

  // Profiles fill their bins directly.
  TProfile p("p", "", 10, 0., 0.);
  EXPECT_EQ(p.GetBuffer(), nullptr);
}

TEST(HistBuffer, CombinationsSeeTheBufferedEntries) {
  const std::vector<double> x = Spread(-3, 4, 200);
  TH1D a("a", "", 35, 0, 0), b("b", "", 35, 0, 0), c("c", "", 35, 0, 0);
  for (double v : x) {
    a.Fill(v);
    b.Fill(v);
    c.Fill(v);
  }
  EXPECT_DOUBLE_EQ(a.KolmogorovTest(&b), 1.0);
  ASSERT_TRUE(a.Add(&b));
  TList list;
  list.Add(&c);
  TH1D m("m", "", 35, 0, 0);
  for (double v : x) m.Fill(v);
  EXPECT_EQ(m.Merge(&list), 400);
  list.Clear();
  TH1D ref("ref", "", 35, b.GetXaxis()->GetXmin(), b.GetXaxis()->GetXmax());
  for (double v : x) ref.Fill(v, 2.0);
  for (int bin = 0; bin <= 36; ++bin) {
    EXPECT_DOUBLE_EQ(a.GetBinContent(bin), ref.GetBinContent(bin)) << "bin " << bin;
    EXPECT_DOUBLE_EQ(m.GetBinContent(bin), ref.GetBinContent(bin)) << "bin " << bin;
  }
  EXPECT_DOUBLE_EQ(a.GetMean(), ref.GetMean());
  EXPECT_DOUBLE_EQ(m.GetMean(), ref.GetMean());
}

// A histogram whose buffer count is set as a damaged record could leave it.
class DamagedBuffer : public TH1D {
 public:
  DamagedBuffer() : TH1D("damaged", "", 10, 0., 0.) {}
  void SetCount(double count) { fBuffer[0] = count; }
};

TEST(HistBuffer, DamagedCountIsReportedAndDropped) {
  const double counts[] = {std::numeric_limits<double>::quiet_NaN(), 1e12, -1e12, 1001, -1001,
                           std::numeric_limits<double>::infinity()};
  for (double count : counts) {
    SCOPED_TRACE(testing::Message() << "count " << count);
    for (bool fillFirst : {false, true}) {
      DamagedBuffer h;
      h.Fill(0.5);
      h.SetCount(count);
      testing::internal::CaptureStderr();
      if (fillFirst) h.Fill(0.25);
      const double content = h.GetBinContent(1);
      const std::string err = testing::internal::GetCapturedStderr();
      EXPECT_NE(err.find("Error in <TH1D::BufferEmpty>: buffer count"), std::string::npos) << err;
      EXPECT_EQ(content, 0);
      EXPECT_EQ(h.GetEntries(), fillFirst ? 1 : 0);
    }
  }
}

}  // namespace
