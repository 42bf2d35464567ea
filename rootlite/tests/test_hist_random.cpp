// Numbers drawn from functions and histograms: TF1::GetRandom, TH1::FillRandom (from a
// function, by name or from another histogram), TH1::GetRandom and TH2's forms follow what they
// are drawn from (Kolmogorov-Smirnov and chi-square tests at a significance of 1e-3, fixed
// seeds), and refuse what cannot be drawn from with ROOT's messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "TF1.h"
#include "TF2.h"
#include "TH1F.h"
#include "TH2F.h"
#include "TMath.h"
#include "TRandom3.h"

namespace {
double KsDistance(std::vector<double> sample, const std::function<double(double)>& cdf) {
  std::sort(sample.begin(), sample.end());
  const double n = double(sample.size());
  double d = 0;
  for (size_t i = 0; i < sample.size(); ++i) {
    const double f = cdf(sample[i]);
    d = std::max({d, std::fabs(f - double(i) / n), std::fabs(double(i + 1) / n - f)});
  }
  return d;
}

void ExpectKs(const std::vector<double>& sample, const std::function<double(double)>& cdf, const std::string& what) {
  EXPECT_LT(KsDistance(sample, cdf), 1.95 / std::sqrt(double(sample.size()))) << what;
}

// Chi-square of the histogram's cells against probabilities p(cell), over the cells given.
void ExpectCells(const TH1& h, const std::vector<Int_t>& cells, const std::function<double(Int_t)>& p, const std::string& what) {
  double total = 0;
  for (Int_t c : cells) total += h.GetBinContent(c);
  double chi2 = 0;
  for (Int_t c : cells) {
    const double e = p(c) * total;
    ASSERT_GT(e, 5) << what << " cell " << c;
    chi2 += (h.GetBinContent(c) - e) * (h.GetBinContent(c) - e) / e;
  }
  EXPECT_GT(TMath::Prob(chi2, Int_t(cells.size()) - 1), 1e-3) << what << " chi2 " << chi2;
}

std::vector<Int_t> Range(Int_t first, Int_t last) {
  std::vector<Int_t> v;
  for (Int_t i = first; i <= last; ++i) v.push_back(i);
  return v;
}

double NormalCdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

std::string Stderr(const std::function<void()>& f) {
  testing::internal::CaptureStderr();
  f();
  return testing::internal::GetCapturedStderr();
}
}  // namespace

TEST(HistRandom, FunctionDrawsFollowTheFunction) {
  TRandom3 r(5);
  struct Case {
    const char* formula;
    double xmin, xmax;
    std::function<double(double)> cdf;
    const char* option;
  };
  const std::vector<Case> cases = {
      {"x*x", 0, 2, [](double x) { return x * x * x / 8; }, ""},
      {"gaus", -5, 5, [](double x) { return (NormalCdf(x) - NormalCdf(-5)) / (NormalCdf(5) - NormalCdf(-5)); }, ""},
      // xmax / xmin above fNpx: the integral is tabulated in log10 x.
      {"1/x", 1, 1e4, [](double x) { return std::log(x) / std::log(1e4); }, ""},
      {"1/x", 1, 1e4, [](double x) { return std::log(x) / std::log(1e4); }, "LOG"},
      {"1+0*x", 1, 1e3, [](double x) { return (x - 1) / 999; }, "LIN"},
  };
  for (const Case& c : cases) {
    TF1 f("f", c.formula, c.xmin, c.xmax);
    if (f.GetNpar() == 3) f.SetParameters(std::vector<double>{1, 0, 1}.data());
    std::vector<double> sample;
    for (int i = 0; i < 20000; ++i) sample.push_back(f.GetRandom(&r, c.option));
    EXPECT_GE(*std::min_element(sample.begin(), sample.end()), c.xmin) << c.formula;
    EXPECT_LE(*std::max_element(sample.begin(), sample.end()), c.xmax) << c.formula;
    ExpectKs(sample, c.cdf, std::string(c.formula) + " " + c.option);
  }
}

// A parameter change remakes the table; a sub-range draws the conditional law.
TEST(HistRandom, FunctionDrawsFollowItsParametersAndSubRange) {
  TRandom3 r(8);
  TF1 g("g", "gaus", -10, 10);
  g.SetParameters(std::vector<double>{1, 0, 1}.data());
  g.GetRandom(&r);
  g.SetParameter(1, 2.0);
  g.SetParameter(2, 0.5);
  std::vector<double> shifted, inside;
  for (int i = 0; i < 20000; ++i) shifted.push_back(g.GetRandom(&r));
  ExpectKs(shifted, [](double x) { return NormalCdf((x - 2) / 0.5); }, "gaus(2, 0.5)");
  for (int i = 0; i < 20000; ++i) inside.push_back(g.GetRandom(1.5, 3.0, &r));
  const double lo = NormalCdf(-1), hi = NormalCdf(2);
  EXPECT_GE(*std::min_element(inside.begin(), inside.end()), 1.5);
  EXPECT_LE(*std::max_element(inside.begin(), inside.end()), 3.0);
  ExpectKs(inside, [&](double x) { return (NormalCdf((x - 2) / 0.5) - lo) / (hi - lo); }, "gaus in [1.5, 3]");
  // gRandom by default.
  gRandom->SetSeed(4);
  const double a = g.GetRandom();
  TRandom3 same(4);
  EXPECT_EQ(a, g.GetRandom(&same));
}

TEST(HistRandom, FunctionsWithoutIntegralGiveNaNAndSaySo) {
  TF1 zero("zero", "0*x", 0, 1);
  std::string err = Stderr([&] { EXPECT_TRUE(std::isnan(zero.GetRandom())); });
  EXPECT_NE(err.find("Error in <TF1::GetRandom>: Integral of function is zero"), std::string::npos) << err;
  TF1 pole("pole", "sqrt(x)", -1, 1);  // NaN below 0
  err = Stderr([&] { EXPECT_TRUE(std::isnan(pole.GetRandom())); });
  EXPECT_NE(err.find("not finite"), std::string::npos) << err;
  TF1 neg("neg", "-x*x", 0, 1);
  std::vector<double> sample;
  TRandom3 r(3);
  err = Stderr([&] { for (int i = 0; i < 5000; ++i) sample.push_back(neg.GetRandom(&r)); });
  EXPECT_NE(err.find("negative values: abs assumed"), std::string::npos) << err;
  ExpectKs(sample, [](double x) { return x * x * x; }, "|-x*x|");
}

// ROOT's predefined "gaus" (1, 0, 1) over the bins; a TF1 the same way.
TEST(HistRandom, FillRandomFromAFunctionFollowsItsIntegralPerBin) {
  gRandom->SetSeed(12);
  TH1F h("h_gaus", "", 40, -4, 4);
  h.SetDirectory(nullptr);
  h.FillRandom("gaus", 50000);
  EXPECT_EQ(h.GetEntries(), 50000);
  EXPECT_EQ(h.GetBinContent(0) + h.GetBinContent(41), 0);
  const auto p = [&](Int_t c) { return NormalCdf(h.GetXaxis()->GetBinUpEdge(c)) - NormalCdf(h.GetXaxis()->GetBinLowEdge(c)); };
  ExpectCells(h, Range(6, 35), p, "FillRandom(gaus)");

  TRandom3 r(13);
  TF1 lin("lin", "x", 0, 1);
  TH1F hl("h_lin", "", 10, 0, 1);
  hl.SetDirectory(nullptr);
  hl.FillRandom(&lin, 20000, &r);
  ExpectCells(hl, Range(1, 10), [](Int_t c) { return (c * c - (c - 1) * (c - 1)) / 100.0; }, "FillRandom(x)");
  // Linear within the bin: the numbers of one bin spread over it, not at its centre.
  EXPECT_NE(hl.GetMean(), 0);
  EXPECT_NEAR(hl.GetMean(), 2.0 / 3, 0.01);

  // By name: the user's function of that name, the latest one, also over a predefined name.
  {
    TF1 older("sqroot", "x", 0, 1);
    TF1 sqroot("sqroot", "sqrt(x)", 0, 1);
    TF1 mine("gaus", "1+0*x", -4, 4);  // shadows the predefined gaus
    TH1F hs("h_sqroot", "", 10, 0, 1), hg("h_flat", "", 8, -4, 4);
    hs.SetDirectory(nullptr);
    hg.SetDirectory(nullptr);
    hs.FillRandom("sqroot", 20000, &r);
    ExpectCells(hs, Range(1, 10), [](Int_t c) { return std::pow(c / 10.0, 1.5) - std::pow((c - 1) / 10.0, 1.5); },
                "FillRandom(\"sqroot\")");
    hg.FillRandom("gaus", 20000, &r);
    ExpectCells(hg, Range(1, 8), [](Int_t) { return 1.0 / 8; }, "FillRandom(user's gaus)");
  }
  const std::string err = Stderr([&] { hl.FillRandom("nosuchfunction", 10); });
  EXPECT_NE(err.find("Error in <TH1F::FillRandom>: Unknown function: nosuchfunction"), std::string::npos) << err;
  EXPECT_EQ(hl.GetEntries(), 20000);
}

TEST(HistRandom, GetRandomFollowsTheBinContents) {
  TH1F src("src", "", 5, 0, 5);
  src.SetDirectory(nullptr);
  const double w[5] = {1, 0, 3, 6, 2};
  for (int i = 0; i < 5; ++i) src.SetBinContent(i + 1, w[i]);
  TRandom3 r(21);
  std::vector<double> sample;
  for (int i = 0; i < 20000; ++i) sample.push_back(src.GetRandom(&r));
  // The cumulative contents, linear within each bin.
  const auto cdf = [&](double x) {
    double c = 0;
    for (int i = 0; i < 5; ++i) c += w[i] * std::clamp(x - i, 0.0, 1.0);
    return c / 12;
  };
  ExpectKs(sample, cdf, "GetRandom");
  for (double x : sample) EXPECT_FALSE(x >= 1 && x < 2) << "empty bin drawn: " << x;

  TH1F empty("empty", "", 5, 0, 5);
  empty.SetDirectory(nullptr);
  std::string err = Stderr([&] { EXPECT_EQ(empty.GetRandom(&r), 0); });
  EXPECT_NE(err.find("Integral = zero"), std::string::npos) << err;
  src.SetBinContent(2, -1);
  err = Stderr([&] { EXPECT_TRUE(std::isnan(src.GetRandom(&r))); });
  EXPECT_NE(err.find("Bin content is negative"), std::string::npos) << err;
  // The table follows new contents.
  src.SetBinContent(2, 0);
  src.SetBinContent(1, 0);
  src.SetBinContent(3, 0);
  src.SetBinContent(4, 0);
  for (int i = 0; i < 100; ++i) {
    const double x = src.GetRandom(&r);
    EXPECT_TRUE(x >= 4 && x <= 5) << x;
  }
  // Reset and filled again to as many entries, elsewhere: the table follows too.
  TH1F filled("filled", "", 5, 0, 5);
  filled.SetDirectory(nullptr);
  filled.Fill(0.5);
  filled.Fill(0.5);
  filled.GetRandom(&r);
  filled.Reset();
  filled.Fill(3.5);
  filled.Fill(3.5);
  for (int i = 0; i < 100; ++i) {
    const double x = filled.GetRandom(&r);
    EXPECT_TRUE(x >= 3 && x <= 4) << x;
  }
}

// Many numbers into the same bins: Poisson per bin, corrected to exactly ntimes; otherwise
// one GetRandom a number.
TEST(HistRandom, FillRandomFromAHistogram) {
  TH1F src("src1", "", 20, -2, 2);
  src.SetDirectory(nullptr);
  for (Int_t b = 1; b <= 20; ++b) src.SetBinContent(b, 1 + b % 7);
  const double total = src.Integral();
  TRandom3 r(34);
  for (Int_t ntimes : {30000, 150}) {
    TH1F same("same", "", 20, -2, 2);
    same.SetDirectory(nullptr);
    same.FillRandom(&src, ntimes, &r);
    EXPECT_DOUBLE_EQ(same.Integral(), ntimes) << ntimes;
    EXPECT_EQ(same.GetEntries(), ntimes) << ntimes;
    if (ntimes > 1000) ExpectCells(same, Range(1, 20), [&](Int_t c) { return src.GetBinContent(c) / total; }, "same binning");
  }
  TH1F coarse("coarse", "", 4, -2, 2);
  coarse.SetDirectory(nullptr);
  coarse.FillRandom(&src, 20000, &r);
  ExpectCells(coarse, Range(1, 4), [&](Int_t c) { return src.Integral(5 * c - 4, 5 * c) / total; }, "coarser binning");

  TH2F two("two", "", 2, 0, 1, 2, 0, 1);
  two.SetDirectory(nullptr);
  std::string err = Stderr([&] { coarse.FillRandom(&two, 10, &r); });
  EXPECT_NE(err.find("Histograms with different dimensions"), std::string::npos) << err;
  err = Stderr([&] { coarse.FillRandom(static_cast<TH1*>(nullptr), 10, &r); });
  EXPECT_NE(err.find("Null histogram"), std::string::npos) << err;
  EXPECT_EQ(coarse.GetEntries(), 20000);
}

TEST(HistRandom, TwoDimensionalDrawsFollowTheCells) {
  TH2F src("src2", "", 3, 0, 3, 2, 0, 2);
  src.SetDirectory(nullptr);
  const double w[2][3] = {{1, 2, 3}, {4, 0, 6}};
  for (Int_t y = 1; y <= 2; ++y)
    for (Int_t x = 1; x <= 3; ++x) src.SetBinContent(x, y, w[y - 1][x - 1]);
  TRandom3 r(55);
  TH2F dst("dst2", "", 3, 0, 3, 2, 0, 2);
  dst.SetDirectory(nullptr);
  dst.FillRandom(&src, 30000, &r);
  EXPECT_EQ(dst.GetEntries(), 30000);
  EXPECT_EQ(dst.GetBinContent(2, 2), 0);
  std::vector<Int_t> cells;
  for (Int_t y = 1; y <= 2; ++y)
    for (Int_t x = 1; x <= 3; ++x)
      if (w[y - 1][x - 1] > 0) cells.push_back(dst.GetBin(x, y));
  ExpectCells(dst, cells, [&](Int_t c) { return src.GetBinContent(c) / 16; }, "FillRandom(TH2)");
  // y uniform within its cell.
  std::vector<double> ys;
  for (int i = 0; i < 20000; ++i) {
    double x, y;
    src.GetRandom2(x, y, &r);
    if (x >= 2) ys.push_back(y);  // the column with 3 and 6
  }
  ExpectKs(ys, [](double y) { return y < 1 ? y / 3 : 1.0 / 3 + 2 * (y - 1) / 3; }, "GetRandom2 y");
  TF1 one("one", "x", 0, 1);
  const std::string err = Stderr([&] { dst.FillRandom(&one, 10, &r); });
  EXPECT_NE(err.find("is not a TF2"), std::string::npos) << err;
  EXPECT_EQ(dst.GetEntries(), 30000);
}

// A TF2 fills each cell by its integral over the cell, at the cell's centre.
TEST(HistRandom, FillRandomFromATF2FollowsItsCellIntegrals) {
  TF2 f("xy", "x*y", 0, 1, 0, 2);
  TH2F h("h_xy", "", 4, 0, 1, 4, 0, 2);
  h.SetDirectory(nullptr);
  TRandom3 r(77);
  h.FillRandom("xy", 20000, &r);  // by name, then by pointer
  h.FillRandom(&f, 20000, &r);
  EXPECT_EQ(h.GetEntries(), 40000);
  const std::string err = Stderr([&] { h.FillRandom("nosuchfunction", 10, &r); });
  EXPECT_NE(err.find("Error in <TH2F::FillRandom>: Unknown function: nosuchfunction"), std::string::npos) << err;
  EXPECT_EQ(h.GetEntries(), 40000);
  std::vector<Int_t> cells;
  std::map<Int_t, std::pair<Int_t, Int_t>> where;
  double centreSum = 0;
  for (Int_t y = 1; y <= 4; ++y)
    for (Int_t x = 1; x <= 4; ++x) {
      cells.push_back(h.GetBin(x, y));
      where[h.GetBin(x, y)] = {x, y};
      centreSum += h.GetBinContent(x, y) * h.GetXaxis()->GetBinCenter(x);
    }
  // Int x dx over [a, b] is (b^2 - a^2) / 2; the whole integral is 1/2 * 2 = 1.
  ExpectCells(h, cells, [&](Int_t c) {
    const auto [bx, by] = where[c];
    const double x1 = (bx - 1) * 0.25, x2 = bx * 0.25, y1 = (by - 1) * 0.5, y2 = by * 0.5;
    return (x2 * x2 - x1 * x1) / 2 * (y2 * y2 - y1 * y1) / 2;
  }, "FillRandom(TF2 x*y)");
  // Every number sits at its cell's centre.
  EXPECT_NEAR(h.GetMean(1), centreSum / 40000, 1e-12);
}
