// TGraphErrors and TGraphAsymmErrors: errors follow the points, the range holds the error
// bars, and both survive their streamers.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TBuffer.h"
#include "TList.h"
#include "TGraphAsymmErrors.h"
#include "TCutG.h"
#include "TGraphBentErrors.h"
#include "TGraphMultiErrors.h"
#include "TGraphSmooth.h"
#include "TROOT.h"
#include "TGraphErrors.h"
#include "core/LayoutSource.h"
#include "meta/ClassLayouts.h"
#include "meta/StreamerInfo.h"

namespace {

template <class G>
bool RoundTrip(G& in, G& out) {
  TBuffer w(TBuffer::kWrite);
  in.Streamer(w);
  std::vector<char> data = w.TakeData();
  TBuffer r(data.data(), data.size());
  out.Streamer(r);
  return !r.HasError() && r.Remaining() == 0;
}

}  // namespace

TEST(HistGraphErrors, SymmetricErrorsGrowRangeAndStream) {
  const double x[] = {1, 2, 3}, y[] = {10, 20, 5}, ex[] = {0.5, 0.1, 0.2}, ey[] = {1, 2, 3};
  TGraphErrors g(3, x, y, ex, ey);
  g.SetPointError(4, 0.25, 4.0);  // past the end: points 3 and 4 appear at (0, 0)
  ASSERT_EQ(g.GetN(), 5);
  EXPECT_EQ(g.GetErrorY(3), 0.0);
  EXPECT_EQ(g.GetErrorY(4), 4.0);
  EXPECT_EQ(g.GetErrorX(5), -1.0);
  Double_t x1, y1, x2, y2;
  g.ComputeRange(x1, y1, x2, y2);
  EXPECT_DOUBLE_EQ(x1, -0.25);
  EXPECT_DOUBLE_EQ(x2, 3.2);
  EXPECT_DOUBLE_EQ(y1, -4.0);
  EXPECT_DOUBLE_EQ(y2, 22.0);

  TGraphErrors back;
  ASSERT_TRUE(RoundTrip(g, back));
  ASSERT_EQ(back.GetN(), 5);
  for (Int_t i = 0; i < 5; ++i) {
    EXPECT_EQ(back.GetX()[i], g.GetX()[i]);
    EXPECT_EQ(back.GetErrorX(i), g.GetErrorX(i));
    EXPECT_EQ(back.GetErrorY(i), g.GetErrorY(i));
  }
}

TEST(HistGraphErrors, AsymmetricErrorsStreamAndTruncatedRecordsFail) {
  const double x[] = {1, 2}, y[] = {3, 4}, exl[] = {0.1, 0.2}, exh[] = {0.3, 0.4},
               eyl[] = {0.5, 0.6}, eyh[] = {0.7, 0.8};
  TGraphAsymmErrors g(2, x, y, exl, exh, eyl, eyh);
  Double_t x1, y1, x2, y2;
  g.ComputeRange(x1, y1, x2, y2);
  EXPECT_DOUBLE_EQ(x1, 0.9);
  EXPECT_DOUBLE_EQ(x2, 2.4);
  EXPECT_DOUBLE_EQ(y1, 2.5);
  EXPECT_DOUBLE_EQ(y2, 4.8);
  TGraphAsymmErrors back;
  ASSERT_TRUE(RoundTrip(g, back));
  EXPECT_EQ(back.GetErrorXlow(1), 0.2);
  EXPECT_EQ(back.GetErrorXhigh(1), 0.4);
  EXPECT_EQ(back.GetErrorYlow(0), 0.5);
  EXPECT_EQ(back.GetErrorYhigh(0), 0.7);

  TBuffer w(TBuffer::kWrite);
  g.Streamer(w);
  std::vector<char> data = w.TakeData();
  data.resize(data.size() - 12);
  TBuffer r(data.data(), data.size());
  TGraphAsymmErrors cut;
  cut.Streamer(r);
  EXPECT_TRUE(r.HasError());
}

// Bent errors: the asymmetric errors with their ends' displacements, set together, kept
// through a sort and a stream; the range holds the errors (not the displacements).
TEST(HistGraphErrors, BentErrorsKeepTheirDisplacements) {
  const double x[] = {2, 1}, y[] = {3, 4}, exl[] = {0.1, 0.2}, exh[] = {0.3, 0.4}, eyl[] = {0.5, 0.6},
               eyh[] = {0.7, 0.8}, exld[] = {0, 0.05}, exhd[] = {0.01, 0}, eyld[] = {0, 0}, eyhd[] = {0.02, 0.03};
  TGraphBentErrors g(2, x, y, exl, exh, eyl, eyh, exld, exhd, eyld, eyhd);
  Double_t x1, y1, x2, y2;
  g.ComputeRange(x1, y1, x2, y2);
  EXPECT_DOUBLE_EQ(x1, 0.8);
  EXPECT_DOUBLE_EQ(x2, 2.3);
  EXPECT_DOUBLE_EQ(y1, 2.5);
  EXPECT_DOUBLE_EQ(y2, 4.8);
  EXPECT_NEAR(g.GetErrorX(0), std::sqrt(0.5 * (0.01 + 0.09)), 1e-12);
  g.SetPointError(3, 1, 2, 3, 4, 5, 6, 7, 8);  // past the end: point 2 appears at (0, 0)
  ASSERT_EQ(g.GetN(), 4);
  EXPECT_EQ(g.GetErrorXlow(2), 0.0);
  EXPECT_EQ(g.GetEYhighd()[3], 8.0);
  EXPECT_EQ(g.GetErrorYhigh(4), -1.0);
  g.Sort();  // by x: (0, 0), (0, 0), 1, 2
  EXPECT_EQ(g.GetX()[2], 1.0);
  EXPECT_EQ(g.GetEXlowd()[2], 0.05);
  EXPECT_EQ(g.GetEYhighd()[3], 0.02);
  TGraphBentErrors back;
  ASSERT_TRUE(RoundTrip(g, back));
  ASSERT_EQ(back.GetN(), 4);
  for (Int_t i = 0; i < 4; ++i) {
    EXPECT_EQ(back.GetErrorXhigh(i), g.GetErrorXhigh(i));
    EXPECT_EQ(back.GetEXhighd()[i], g.GetEXhighd()[i]);
    EXPECT_EQ(back.GetEYlowd()[i], g.GetEYlowd()[i]);
  }
  TBuffer w(TBuffer::kWrite);
  g.Streamer(w);
  std::vector<char> data = w.TakeData();
  data.resize(data.size() - 8);
  TBuffer r(data.data(), data.size());
  TGraphBentErrors cut;
  cut.Streamer(r);
  EXPECT_TRUE(r.HasError());
}

// Several y error sets: their sums by the three modes, the range from the widest bar on each
// side, errors kept with their points through a sort, attributes per set through a stream,
// and records that disagree with themselves refused.
TEST(HistGraphErrors, MultiErrorSetsSumSortAndStream) {
  const double x[] = {2, 1}, y[] = {3, 4}, exl[] = {0.1, 0.2}, exh[] = {0.3, 0.4}, s1l[] = {0.3, 0.6},
               s1h[] = {0.4, 0.1}, s2l[] = {-0.4, 0.8}, s2h[] = {0.3, 0.9};
  TGraphMultiErrors g("g", "t", 2, x, y, exl, exh, s1l, s1h);
  g.AddYError(3, s2l, s2h);  // the wrong length: refused
  EXPECT_EQ(g.GetNYErrors(), 1);
  g.SetLineColor(kBlue);
  g.AddYError(2, s2l, s2h);  // drawn in the graph's present attributes
  ASSERT_EQ(g.GetNYErrors(), 2);
  EXPECT_EQ(g.GetLineColor(1), kBlue);
  struct Mode {
    Int_t mode;
    double low0, high1;
  };
  for (const Mode& m : {Mode{TGraphMultiErrors::kOnlyFirst, 0.3, 0.1},
                        Mode{TGraphMultiErrors::kSquareSum, 0.5, std::sqrt(0.01 + 0.81)},
                        Mode{TGraphMultiErrors::kAbsSum, 0.7, 1.0}}) {
    g.SetSumErrorsMode(m.mode);
    EXPECT_NEAR(g.GetErrorYlow(0), m.low0, 1e-12) << m.mode;
    EXPECT_NEAR(g.GetEYhigh()[1], m.high1, 1e-12) << m.mode;
    EXPECT_NEAR(g.GetErrorY(0), std::sqrt(0.5 * (m.low0 * m.low0 + g.GetErrorYhigh(0) * g.GetErrorYhigh(0))), 1e-12);
  }
  g.SetSumErrorsMode(7);  // refused
  EXPECT_EQ(g.GetSumErrorsMode(), TGraphMultiErrors::kAbsSum);
  EXPECT_EQ(g.GetErrorYlow(0, 2), -1);
  EXPECT_EQ(g.GetAttFill(2), nullptr);
  Double_t x1, y1, x2, y2;
  g.ComputeRange(x1, y1, x2, y2);
  EXPECT_DOUBLE_EQ(x1, 0.8);
  EXPECT_DOUBLE_EQ(x2, 2.3);
  EXPECT_DOUBLE_EQ(y1, 2.7);  // 3 - 0.3 (the negative low error of set 1 does not widen)
  EXPECT_DOUBLE_EQ(y2, 4.9);

  g.Sort();  // by x: the point at 1 first, with its errors
  EXPECT_EQ(g.GetX()[0], 1.0);
  EXPECT_EQ(g.GetErrorXlow(0), 0.2);
  EXPECT_EQ(g.GetErrorYlow(0, 0), 0.6);
  EXPECT_EQ(g.GetErrorYhigh(0, 1), 0.9);

  g.GetAttLine(1)->SetLineWidth(4);
  g.SetFillStyle(0, 3004);
  TGraphMultiErrors back;
  ASSERT_TRUE(RoundTrip(g, back));
  ASSERT_EQ(back.GetN(), 2);
  ASSERT_EQ(back.GetNYErrors(), 2);
  EXPECT_EQ(back.GetSumErrorsMode(), TGraphMultiErrors::kAbsSum);
  for (Int_t i = 0; i < 2; ++i) {
    EXPECT_EQ(back.GetErrorXhigh(i), g.GetErrorXhigh(i));
    for (Int_t e = 0; e < 2; ++e) {
      EXPECT_EQ(back.GetErrorYlow(i, e), g.GetErrorYlow(i, e));
      EXPECT_EQ(back.GetErrorYhigh(i, e), g.GetErrorYhigh(i, e));
    }
  }
  EXPECT_EQ(back.GetLineWidth(1), 4);
  EXPECT_EQ(back.GetLineColor(1), kBlue);
  EXPECT_EQ(back.GetFillStyle(0), 3004);

  TBuffer w(TBuffer::kWrite);
  g.Streamer(w);
  std::vector<char> data = w.TakeData();
  std::vector<char> shortRecord(data.begin(), data.end() - 6);
  TBuffer r(shortRecord.data(), shortRecord.size());
  TGraphMultiErrors cut;
  cut.Streamer(r);
  EXPECT_TRUE(r.HasError());
  EXPECT_EQ(cut.GetNYErrors(), 0);
}

// A graphical cut: a polygon listed by name in gROOT's specials (a new cut of the same name
// takes the old one's place), inside by the even-odd rule, with its area and centre, streamed
// with its variables' names.
TEST(HistGraphErrors, GraphicalCutInsideAreaAndStream) {
  const double x[] = {0, 4, 4, 0, 0}, y[] = {0, 0, 2, 2, 0};  // closed: the last repeats the first
  auto* first = new TCutG("box_cut", 5, x, y);
  EXPECT_EQ(gROOT->GetListOfSpecials()->FindObject("box_cut"), first);
  EXPECT_TRUE(first->IsInside(1, 1));
  EXPECT_FALSE(first->IsInside(5, 1));
  EXPECT_FALSE(first->IsInside(1, -0.5));
  EXPECT_DOUBLE_EQ(first->Area(), 8);  // counter-clockwise: positive
  Double_t cx, cy;
  first->Center(cx, cy);
  EXPECT_DOUBLE_EQ(cx, 2);
  EXPECT_DOUBLE_EQ(cy, 1);
  // A concave polygon (an L): its notch is outside.
  const double lx[] = {0, 2, 2, 1, 1, 0}, ly[] = {0, 0, 1, 1, 2, 2};
  auto* second = new TCutG("box_cut", 6, lx, ly);  // same name: the first one goes
  EXPECT_EQ(gROOT->GetListOfSpecials()->FindObject("box_cut"), second);
  EXPECT_TRUE(second->IsInside(0.5, 1.5));
  EXPECT_FALSE(second->IsInside(1.5, 1.5));
  second->SetVarX("px");
  second->SetVarY("py");
  TCutG back;
  ASSERT_TRUE(RoundTrip(*second, back));
  EXPECT_STREQ(back.GetVarX(), "px");
  EXPECT_STREQ(back.GetVarY(), "py");
  EXPECT_EQ(back.GetN(), 6);
  EXPECT_FALSE(back.IsInside(1.5, 1.5));
  // The copy read back is listed too (as ROOT lists a cut it reads); each leaves when deleted.
  EXPECT_TRUE(gROOT->GetListOfSpecials()->FindObject(&back));
  delete second;
  EXPECT_EQ(gROOT->GetListOfSpecials()->FindObject("box_cut"), &back);
}

namespace {

// Our own layouts, with one more version of one class (as a newer ROOT's file declares it).
struct NewerLayouts : rootlite::LayoutSource {
  rootlite::StreamerInfoRecord newer;
  const rootlite::StreamerInfoRecord* FindLayout(const char* name, int version) const override {
    if (newer.className == name && newer.version == version) return &newer;
    const rootlite::ClassLayout* l = rootlite::FindClassLayout(name);
    return l && l->info.version == version ? &l->info : nullptr;
  }
  const rootlite::StreamerInfoRecord* FindLayoutByChecksum(const char*, unsigned) const override { return nullptr; }
  bool DeclaresClass(const char* name) const override { return rootlite::FindClassLayout(name) || newer.className == name; }
};

}  // namespace

// A TGraph of a version past 4 (ROOT 6.32 writes 5) reads by the file's layout: here version
// 4's elements and a drawing option after them, which TGraph has no member for.
TEST(HistGraphErrors, NewerGraphVersionReadsByTheFilesLayout) {
  NewerLayouts layouts;
  layouts.newer = rootlite::FindClassLayout("TGraph")->info;
  layouts.newer.version = 5;
  rootlite::StreamerElementRecord option;
  option.elementClass = "TStreamerString";
  option.name = "fOption";
  option.type = 65;
  option.size = 24;
  option.typeName = "TString";
  layouts.newer.elements.push_back(option);

  const double x[] = {1, 2, 3}, y[] = {4, 5, 6};
  TGraph g(3, x, y);
  g.SetName("g5");
  g.SetLineColor(3);
  g.SetMaximum(9);
  TBuffer w(TBuffer::kWrite);
  const UInt_t c = w.WriteVersion(5, kTRUE);
  g.TNamed::Streamer(w);
  g.TAttLine::Streamer(w);
  g.TAttFill::Streamer(w);
  g.TAttMarker::Streamer(w);
  w << Int_t(3);
  w << Char_t(1);
  w.WriteFastArray(x, 3);
  w << Char_t(1);
  w.WriteFastArray(y, 3);
  w.WriteObjectAny(g.GetListOfFunctions());
  w.WriteObjectAny(nullptr);
  w << Double_t(-1111) << Double_t(9);
  w.WriteTString("APL");
  w.SetByteCount(c, kTRUE);
  std::vector<char> data = w.TakeData();

  TBuffer r(data.data(), data.size());
  r.SetLayoutSource(&layouts);
  TGraph back;
  back.Streamer(r);
  ASSERT_FALSE(r.HasError()) << r.ErrorText();
  EXPECT_EQ(r.Remaining(), 0u);
  ASSERT_EQ(back.GetN(), 3);
  EXPECT_EQ(back.GetX()[2], 3);
  EXPECT_EQ(back.GetY()[0], 4);
  EXPECT_STREQ(back.GetName(), "g5");
  EXPECT_EQ(back.GetLineColor(), 3);
  EXPECT_EQ(back.GetMaximum(), 9);
  ASSERT_NE(back.GetListOfFunctions(), nullptr);
}

// Approx as R's approx: sorted points with equal x merged (mean, min or max), linear or step
// pieces, and the values outside the range by the rule. Run under ASan, a result not owned by
// the smoother (or owned twice) fails here.
TEST(HistGraphSmooth, ApproxInterpolatesMergedPoints) {
  const double x[] = {1, 2, 3, 4, 5, 6, 6, 6, 8, 9, 10}, y[] = {1, 4, 9, 16, 25, 25, 36, 49, 64, 81, 100};
  const double mean6 = (25. + 36. + 49.) / 3;
  struct Case {
    const char *option, *ties;
    Int_t rule;
    double f, at, expected;
  };
  const Case cases[] = {
      {"linear", "mean", 0, 0, 7, (mean6 + 64) / 2},
      {"linear", "mean", 0, 0, 6, mean6},
      {"linear", "min", 0, 0, 6, 25},
      {"linear", "max", 0, 0, 7, (49. + 64) / 2},
      {"constant", "mean", 0, 0.25, 8.5, 64 * 0.75 + 81 * 0.25},
      {"constant", "mean", 0, 0, 3.5, 9},      // f = 0: the value on the left
      {"linear", "mean", 0, 0, 13, 130},       // rule 0: yright
      {"linear", "mean", 0, 0, 0.5, -5},       // rule 0: yleft
      {"linear", "mean", 1, 0, 13, 0},         // rule 1: zero
      {"linear", "mean", 2, 0, 13, 100},       // rule 2: the closer end
      {"linear", "mean", 2, 0, 0.5, 1},
  };
  TGraphSmooth smoother("s");
  for (const Case& c : cases) {
    TGraph in(11, x, y);
    double at = c.at;
    TGraph* out = smoother.Approx(&in, c.option, 1, &at, -5, 130, c.rule, c.f, c.ties);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(out->GetN(), 1);
    EXPECT_NEAR(out->GetY()[0], c.expected, 1e-12) << c.option << " " << c.ties << " at " << c.at;
    EXPECT_EQ(in.GetN(), 9);  // the input keeps its unique sorted points
  }
  TGraph in(11, x, y);
  TGraph* even = smoother.Approx(&in);  // 50 points spanning [1, 10]
  ASSERT_EQ(even->GetN(), 50);
  EXPECT_DOUBLE_EQ(even->GetX()[0], 1);
  EXPECT_DOUBLE_EQ(even->GetX()[49], 10);
  EXPECT_DOUBLE_EQ(even->GetY()[49], 100);
  TGraph again(11, x, y);
  EXPECT_EQ(smoother.Approx(&again, "linear", 50, nullptr, 0, 0, 0, 1.5), nullptr);  // f outside [0, 1]
  EXPECT_EQ(smoother.Approx(&again, "linear", 50, nullptr, 0, 0, 0, 0, "median"), nullptr);
}

// Kernel regression as R's ksmooth: only the points within the kernel's reach count (at 2.5
// the box of half-width 1 holds 20 and 30; counting the points left behind by the previous
// window as well would give 15); the normal kernel weighs by its scaled Gaussian.
TEST(HistGraphSmooth, SmoothKernWeighsThePointsWithinReach) {
  const double x[] = {4, 0, 3, 1, 2}, y[] = {40, 0, 30, 10, 20}, sq[] = {16, 0, 9, 1, 4};
  TGraphSmooth smoother;
  TGraph lin(5, x, y);
  double at[] = {2.5, 0.5, 9};
  TGraph* box = smoother.SmoothKern(&lin, "box", 2, 3, at);
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->GetN(), 3);
  EXPECT_DOUBLE_EQ(box->GetX()[0], 0.5);  // the x values sorted
  EXPECT_DOUBLE_EQ(box->GetY()[0], 5);
  EXPECT_DOUBLE_EQ(box->GetY()[1], 25);
  EXPECT_DOUBLE_EQ(box->GetY()[2], 0);  // no point within reach
  EXPECT_EQ(lin.GetX()[0], 0.0);        // the input left sorted
  EXPECT_EQ(lin.GetY()[4], 40.0);
  TGraph squares(5, x, sq);
  double two = 2;
  TGraph* normal = smoother.SmoothKern(&squares, "normal", 1, 1, &two);
  EXPECT_NEAR(normal->GetY()[0], 4.049909621604247, 1e-12);
  TGraph* even = smoother.SmoothKern(&squares, "normal", 1, 3);  // at least one x per point
  ASSERT_EQ(even->GetN(), 5);
  EXPECT_DOUBLE_EQ(even->GetX()[4], 4);
}

// LOWESS against R's lowess(cars) (speed and stopping distance, R's datasets, with R's
// defaults f = 2/3, iter = 3, delta = 1% of the range), as R prints it to six decimals. The
// result is a TGraphErrors holding the residuals as its y errors, as ROOT's.
TEST(HistGraphSmooth, SmoothLowessAgreesWithR) {
  const double speed[] = {4,  4,  7,  7,  8,  9,  10, 10, 10, 11, 11, 12, 12, 12, 12, 13, 13,
                          13, 13, 14, 14, 14, 14, 15, 15, 15, 16, 16, 17, 17, 17, 18, 18, 18,
                          18, 19, 19, 19, 20, 20, 20, 20, 20, 22, 23, 24, 24, 24, 24, 25};
  const double dist[] = {2,  10, 4,  22, 16, 10, 18, 26, 34, 17, 28, 14, 20, 24, 28, 26, 34,
                         34, 46, 26, 36, 60, 80, 20, 26, 54, 32, 40, 32, 40, 50, 42, 56, 76,
                         84, 36, 46, 68, 32, 48, 52, 56, 64, 66, 54, 70, 92, 93, 120, 85};
  const std::pair<int, double> fromR[] = {{0, 4.965459},   {2, 13.124495},  {4, 15.858633}, {5, 18.579691},
                                          {9, 24.129277},  {19, 32.962506}, {26, 40.435075}, {35, 50.793152},
                                          {38, 56.491224}, {43, 67.585824}, {44, 73.079695}, {49, 84.328698}};
  TGraph cars(50, speed, dist);
  TGraphSmooth smoother;
  TGraph* fit = smoother.SmoothLowess(&cars, "", 2. / 3, 3, 0);
  ASSERT_NE(fit, nullptr);
  ASSERT_EQ(fit->GetN(), 50);
  for (const auto& r : fromR) EXPECT_NEAR(fit->GetY()[r.first], r.second, 5e-7) << r.first;
  auto* withErrors = dynamic_cast<TGraphErrors*>(fit);
  ASSERT_NE(withErrors, nullptr);
  EXPECT_NEAR(withErrors->GetEY()[49], 85 - 84.328698, 5e-7);
}
