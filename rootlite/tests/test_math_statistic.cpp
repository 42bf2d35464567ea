// TStatistic: the running moments agree with two-pass sums of the same values, merging equals
// filling one object with everything, and the object survives a file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "TFile.h"
#include "TList.h"
#include "TStatistic.h"

namespace {
struct Sums {
  double w = 0, w2 = 0, mean = 0, m2 = 0;
};

// Two passes: the weighted mean, then the weighted squared deviations from it.
Sums TwoPass(const std::vector<double>& x, const std::vector<double>& w) {
  Sums s;
  for (size_t i = 0; i < x.size(); ++i) {
    s.w += w[i];
    s.w2 += w[i] * w[i];
    s.mean += w[i] * x[i];
  }
  s.mean /= s.w;
  for (size_t i = 0; i < x.size(); ++i) s.m2 += w[i] * (x[i] - s.mean) * (x[i] - s.mean);
  return s;
}
}  // namespace

TEST(MathStatistic, RunningMomentsEqualTwoPassSums) {
  struct Case {
    const char* what;
    std::vector<double> x, w;
  };
  const Case cases[] = {
      {"unit weights", {3, -1, 4, 1, -5, 9}, {1, 1, 1, 1, 1, 1}},
      {"weights", {2, 4, 8, -3}, {1, 3, 0.5, 2}},
      // A large offset: naive sums of squares would lose every digit of the spread.
      {"offset", {1e9 + 1, 1e9 + 2, 1e9 + 4}, {1, 1, 1}},
      {"all negative", {-7, -3, -5}, {1, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TStatistic st("s", Int_t(c.x.size()), c.x.data(), c.w.data());
    const Sums ref = TwoPass(c.x, c.w);
    const double n = c.x.size();
    EXPECT_EQ(st.GetN(), Long64_t(c.x.size()));
    EXPECT_DOUBLE_EQ(st.GetW(), ref.w);
    EXPECT_DOUBLE_EQ(st.GetW2(), ref.w2);
    EXPECT_NEAR(st.GetMean(), ref.mean, 1e-12 * std::fabs(ref.mean) + 1e-12);
    EXPECT_NEAR(st.GetM2(), ref.m2, 1e-9 * ref.m2);
    EXPECT_NEAR(st.GetVar(), ref.m2 / ref.w * n / (n - 1), 1e-9 * ref.m2);
    EXPECT_NEAR(st.GetRMS(), std::sqrt(ref.m2 / ref.w * n / (n - 1)), 1e-9);
    double lo = c.x[0], hi = c.x[0];
    for (double v : c.x) lo = std::min(lo, v), hi = std::max(hi, v);
    EXPECT_EQ(st.GetMin(), lo);
    EXPECT_EQ(st.GetMax(), hi);  // also when every value is negative
  }
  TStatistic empty("e"), one("o");
  one.Fill(5);
  one.Fill(7, 0);  // a weight of 0 is no entry
  EXPECT_EQ(empty.GetVar(), -1);
  EXPECT_EQ(empty.GetMean(), 0);
  EXPECT_EQ(one.GetN(), 1);
  EXPECT_EQ(one.GetVar(), 0);
  EXPECT_EQ(one.GetRMS(), -1);
  // A weight that would bring the sum of weights to zero is refused whole.
  one.Fill(100, -1);
  EXPECT_EQ(one.GetN(), 1);
  EXPECT_EQ(one.GetMean(), 5);
  EXPECT_EQ(one.GetMax(), 5);
}

TEST(MathStatistic, MergeEqualsFillingEverythingAndSurvivesAFile) {
  const std::vector<double> x = {1.5, 2, -4, 8, 3, 3, 0.25};
  const std::vector<double> w = {1, 2, 0.5, 1, 3, 1, 2};
  TStatistic all("all"), first("part"), empty("none");
  auto* second = new TStatistic("second");
  auto* third = new TStatistic("third");
  for (size_t i = 0; i < x.size(); ++i) {
    all.Fill(x[i], w[i]);
    (i < 2 ? first : i < 5 ? *second : *third).Fill(x[i], w[i]);
  }
  TList others;
  others.SetOwner();
  others.Add(second);
  others.Add(new TStatistic("empty"));  // empty ones are passed over
  others.Add(third);
  EXPECT_EQ(first.Merge(&others), 3);
  EXPECT_EQ(first.GetN(), all.GetN());
  EXPECT_DOUBLE_EQ(first.GetW(), all.GetW());
  EXPECT_DOUBLE_EQ(first.GetW2(), all.GetW2());
  EXPECT_NEAR(first.GetMean(), all.GetMean(), 1e-14);
  EXPECT_NEAR(first.GetM2(), all.GetM2(), 1e-12);
  EXPECT_EQ(first.GetMin(), -4);
  EXPECT_EQ(first.GetMax(), 8);
  EXPECT_EQ(empty.Merge(&others), 2);  // an empty object takes the others' statistics
  EXPECT_NEAR(empty.GetM2(), second->GetM2() + third->GetM2() +
                                 (second->GetW() * third->GetW() / (second->GetW() + third->GetW())) *
                                     std::pow(second->GetMean() - third->GetMean(), 2),
              1e-12);

  const std::string path = "/tmp/rootlite-statistic-" + std::to_string(getpid()) + ".root";
  {
    TFile f(path.c_str(), "RECREATE");
    ASSERT_GT(all.Write(), 0);
    f.Close();
  }
  TFile f(path.c_str());
  std::unique_ptr<TStatistic> back(f.Get<TStatistic>("all"));
  std::remove(path.c_str());
  ASSERT_NE(back, nullptr);
  EXPECT_STREQ(back->GetName(), "all");
  EXPECT_EQ(back->GetN(), all.GetN());
  EXPECT_EQ(back->GetM2(), all.GetM2());
  EXPECT_EQ(back->GetMin(), all.GetMin());
  EXPECT_EQ(back->GetMax(), all.GetMax());
  EXPECT_EQ(back->GetMean(), all.GetMean());
}
