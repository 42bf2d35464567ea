// Fast filling: Fill(x, w) and FillN of TH1F/TH1D give, to the bit, the bins, errors, sums
// and entries of ROOT's one-value-at-a-time algorithm, modelled here on TAxis::FindFixBin.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "TH1D.h"
#include "TH1F.h"
#include "TH2F.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// ROOT's weighted fill, value by value, with bins of type T.
template <class T>
struct Model {
  std::vector<T> bins;
  std::vector<double> sumw2;
  double entries = 0, sw = 0, sw2 = 0, swx = 0, swx2 = 0;

  Model(const TAxis& axis, const std::vector<double>& x, const std::vector<double>* w,
        bool statOverflows)
      : bins(size_t(axis.GetNbins() + 2), T(0)) {
    for (size_t i = 0; i < x.size(); ++i) {
      const double ww = w ? (*w)[i] : 1.0;
      ++entries;
      const int bin = axis.FindFixBin(x[i]);
      if (sumw2.empty() && ww != 1.0) {
        sumw2.resize(bins.size());
        for (size_t b = 0; b < bins.size(); ++b) sumw2[b] = std::fabs(double(bins[b]));
      }
      if (!sumw2.empty()) sumw2[size_t(bin)] += ww * ww;
      bins[size_t(bin)] += T(ww);
      if ((bin == 0 || bin > axis.GetNbins()) && !statOverflows) continue;
      sw += ww;
      sw2 += ww * ww;
      swx += ww * x[i];
      swx2 += ww * x[i] * x[i];
    }
  }
};

// Equal to the bit; any two NaNs are alike (which operand's NaN an addition passes on is
// the compiler's choice).
bool SameBits(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

template <class T>
void ExpectMatches(const TH1& h, const Model<T>& m, const char* what) {
  SCOPED_TRACE(what);
  ASSERT_EQ(h.GetNbinsX() + 2, int(m.bins.size()));
  for (int b = 0; b < int(m.bins.size()); ++b)
    EXPECT_TRUE(SameBits(h.GetBinContent(b), double(m.bins[size_t(b)]))) << "bin " << b;
  ASSERT_EQ(h.GetSumw2N(), int(m.sumw2.size()));
  for (int b = 0; b < h.GetSumw2N(); ++b)
    EXPECT_TRUE(SameBits(h.GetSumw2()->fArray[b], m.sumw2[size_t(b)])) << "error sum " << b;
  double stats[TH1::kNstat] = {};
  h.GetStats(stats);
  EXPECT_TRUE(SameBits(stats[0], m.sw)) << stats[0] << " vs " << m.sw;
  EXPECT_TRUE(SameBits(stats[1], m.sw2));
  EXPECT_TRUE(SameBits(stats[2], m.swx));
  EXPECT_TRUE(SameBits(stats[3], m.swx2));
  EXPECT_EQ(h.GetEntries(), m.entries);
}

// Values at and around the edges of a (0, 1) axis of 10 bins and of the axis' bins, where
// the bin computation rounds, and the non-finite ones.
std::vector<double> EdgeValues() {
  std::vector<double> x = {-1e300, -kInf, -0.0, 0.0, std::nextafter(0.0, -1.0), 1.0,
                           std::nextafter(1.0, 0.0), 1.0 + 1e-16, kInf, kNaN, 1e300, 0.5};
  for (int k = 0; k <= 10; ++k) {
    const double edge = 0.1 * k;
    x.push_back(edge);
    x.push_back(std::nextafter(edge, -1.0));
    x.push_back(std::nextafter(edge, 2.0));
  }
  for (int k = 0; k < 40; ++k) x.push_back(-0.2 + 0.037 * k);
  return x;
}

std::vector<double> Weights(size_t n) {
  std::vector<double> w(n);
  for (size_t i = 0; i < n; ++i) w[i] = i % 5 == 0 ? 1.0 : 0.3 * double(i % 7) - 0.7 + 1e-3 * double(i);
  return w;
}

template <class H, class T>
void CheckKind() {
  const std::vector<double> x = EdgeValues();
  const std::vector<double> w = Weights(x.size());
  const std::vector<double> ones(x.size(), 1.0);
  // Weights of 1 up to a point, so that the error sums start mid-way from the bins.
  std::vector<double> late = ones;
  for (size_t i = x.size() / 2; i < x.size(); ++i) late[i] = w[i];
  const double edges[] = {0, 0.05, 0.1, 0.3, 0.31, 0.5, 0.8, 0.9, 0.95, 0.99, 1};

  struct Case {
    const char* name;
    const std::vector<double>* w;
    bool variable;
    bool statOverflows;
  } cases[] = {
      {"weighted", &w, false, false},   {"weighted, overflows in stats", &w, false, true},
      {"no weights", nullptr, false, false}, {"weights of 1", &ones, false, false},
      {"error sums begin mid-way", &late, false, false}, {"variable bins", &w, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto make = [&](const char* name) {
      H* h = c.variable ? new H(name, "", 10, edges) : new H(name, "", 10, 0, 1);
      h->SetDirectory(nullptr);
      h->SetStatOverflows(c.statOverflows ? TH1::kConsider : TH1::kIgnore);
      return h;
    };
    std::unique_ptr<H> single(make("single")), batch(make("batch")), strided(make("strided"));
    const Model<T> model(*single->GetXaxis(), x, c.w, c.statOverflows);

    for (size_t i = 0; i < x.size(); ++i) single->Fill(x[i], c.w ? (*c.w)[i] : 1.0);
    ExpectMatches(*single, model, "Fill");

    // In two calls, so that the sums carry over from one to the next.
    const int half = int(x.size()) / 2;
    batch->FillN(half, x.data(), c.w ? c.w->data() : nullptr);
    batch->FillN(int(x.size()) - half, x.data() + half, c.w ? c.w->data() + half : nullptr);
    ExpectMatches(*batch, model, "FillN");

    // Every third value of interleaved arrays.
    std::vector<double> x3(3 * x.size(), 0.25), w3(3 * x.size(), 7.0);
    for (size_t i = 0; i < x.size(); ++i) {
      x3[3 * i] = x[i];
      w3[3 * i] = c.w ? (*c.w)[i] : 1.0;
    }
    strided->FillN(int(x.size()), x3.data(), c.w ? w3.data() : nullptr, 3);
    ExpectMatches(*strided, model, "FillN with a stride");
  }
}

TEST(PerfFill, FastFillsMatchRootsAlgorithmBitForBit) {
  CheckKind<TH1F, float>();
  CheckKind<TH1D, double>();
}

TEST(PerfFill, FillNOfNoValuesAndOfATwoDimensionalHistogramChangesNothing) {
  TH1D h("h", "", 4, 0, 4);
  h.SetDirectory(nullptr);
  const double x[] = {1.5}, w[] = {2};
  h.FillN(0, x, w);
  EXPECT_EQ(h.GetEntries(), 0);
  EXPECT_EQ(h.GetSumw2N(), 0);

  TH2F h2("h2", "", 4, 0, 4, 4, 0, 4);
  h2.SetDirectory(nullptr);
  testing::internal::CaptureStderr();
  h2.FillN(1, x, w);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("FillN"), std::string::npos) << err;
  EXPECT_EQ(h2.GetEntries(), 0);
  for (int b = 0; b < h2.GetNcells(); ++b) EXPECT_EQ(h2.GetBinContent(b), 0) << b;
}

}  // namespace
