// Adding profiles, TH1::Merge and the merging of collections position by position, against
// histograms filled in one go and hand-computed sums.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TH1D.h"
#include "TH1F.h"
#include "TH2D.h"
#include "TList.h"
#include "TObjString.h"
#include "TProfile.h"
#include "TProfile2D.h"
#include "TProfile3D.h"

namespace {

// The i-th value of the fills: spread over the axes, beyond them at times (under- and
// overflows), weights other than 1 for every third.
struct Point {
  double x, y, z, t, w;
};
Point PointAt(int i) {
  return {-0.5 + 0.37 * (i % 13), 0.21 * (i % 7) - 0.2, 0.29 * (i % 5), 1.5 + 0.1 * i - 0.003 * i * i,
          i % 3 == 0 ? 0.5 + 0.25 * (i % 4) : 1.0};
}

void FillPoint(TProfile& p, const Point& q) { p.Fill(q.x, q.t, q.w); }
void FillPoint(TProfile2D& p, const Point& q) { p.Fill(q.x, q.y, q.t, q.w); }
void FillPoint(TProfile3D& p, const Point& q) { p.Fill(q.x, q.y, q.z, q.t, q.w); }

template <class P>
void ExpectSame(const P& got, const P& want) {
  ASSERT_EQ(got.GetNcells(), want.GetNcells());
  EXPECT_DOUBLE_EQ(got.GetEntries(), want.GetEntries());
  for (int bin = 0; bin < want.GetNcells(); ++bin) {
    SCOPED_TRACE(bin);
    EXPECT_NEAR(got.GetBinContent(bin), want.GetBinContent(bin), 1e-12);
    EXPECT_NEAR(got.GetBinEntries(bin), want.GetBinEntries(bin), 1e-12);
    EXPECT_NEAR(got.GetBinError(bin), want.GetBinError(bin), 1e-12);
    EXPECT_NEAR(got.GetBinEffectiveEntries(bin), want.GetBinEffectiveEntries(bin), 1e-12);
  }
  double s1[TH1::kNstat] = {0}, s2[TH1::kNstat] = {0};
  got.GetStats(s1);
  want.GetStats(s2);
  for (int i = 0; i < TH1::kNstat; ++i) EXPECT_NEAR(s1[i], s2[i], 1e-9) << "stat " << i;
}

// A profile filled whole and in two halves: every way of adding the halves gives the whole.
template <class P>
void CheckHalves(std::function<P*(const char*)> make) {
  std::unique_ptr<P> whole(make("whole")), a(make("a")), b(make("b")), sum(make("sum")), merged(make("merged"));
  for (int i = 0; i < 60; ++i) {
    FillPoint(*whole, PointAt(i));
    FillPoint(i < 25 ? *a : *b, PointAt(i));
  }
  // Add(h1, h2): into a third profile.
  ASSERT_TRUE(sum->Add(a.get(), b.get()));
  ExpectSame(*sum, *whole);
  // Merge: an empty profile takes both halves through a list, returning the entries.
  TList parts;
  parts.Add(a.get());
  parts.Add(b.get());
  EXPECT_EQ(merged->Merge(&parts), Long64_t(whole->GetEntries()));
  ExpectSame(*merged, *whole);
  // Add(h1): in place.
  ASSERT_TRUE(a->Add(b.get()));
  ExpectSame(*a, *whole);
}

}  // namespace

TEST(HistMerge, ProfileHalvesAddUpToTheWhole) {
  {
    SCOPED_TRACE("TProfile");
    CheckHalves<TProfile>([](const char* n) {
      auto* p = new TProfile(n, "", 6, 0, 4);
      p->SetDirectory(nullptr);
      return p;
    });
  }
  {
    SCOPED_TRACE("TProfile spread");
    CheckHalves<TProfile>([](const char* n) {
      auto* p = new TProfile(n, "", 6, 0, 4, "s");
      p->SetDirectory(nullptr);
      return p;
    });
  }
  {
    SCOPED_TRACE("TProfile2D");
    CheckHalves<TProfile2D>([](const char* n) {
      auto* p = new TProfile2D(n, "", 4, 0, 4, 3, 0, 1.2);
      p->SetDirectory(nullptr);
      return p;
    });
  }
  {
    SCOPED_TRACE("TProfile3D");
    CheckHalves<TProfile3D>([](const char* n) {
      auto* p = new TProfile3D(n, "", 3, 0, 4, 3, 0, 1.2, 2, 0, 1.2);
      p->SetDirectory(nullptr);
      return p;
    });
  }
}

TEST(HistMerge, ProfileAddWithCoefficientsAndRefusals) {
  // a: y = 1 in bin 1; b: y = 4 in bin 1. a + 2 b: sum w y = 1 + 8, sum w = 1 + 2, sum w y^2 =
  // 1 + 32; mean 3, spread sqrt(33/3 - 9) = sqrt 2 over sqrt 3 entries.
  TProfile a("a", "", 2, 0, 2), b("b", "", 2, 0, 2);
  a.SetDirectory(nullptr);
  b.SetDirectory(nullptr);
  a.Fill(0.5, 1);
  b.Fill(0.5, 4);
  ASSERT_TRUE(a.Add(&b, 2));
  EXPECT_DOUBLE_EQ(a.GetBinContent(1), 3);
  EXPECT_DOUBLE_EQ(a.GetBinEntries(1), 3);
  EXPECT_DOUBLE_EQ(a.GetBinError(1), std::sqrt(2.0) / std::sqrt(3.0));
  EXPECT_DOUBLE_EQ(a.GetEntries(), 3);
  EXPECT_DOUBLE_EQ(a.GetMean(2), 3);

  // Weights kept by one only: the other's squared weights are its entries.
  TProfile w("w", "", 2, 0, 2), u("u", "", 2, 0, 2);
  w.SetDirectory(nullptr);
  u.SetDirectory(nullptr);
  w.Fill(0.5, 2, 3);  // sum w = 3, sum w^2 = 9
  u.Fill(0.5, 2);
  u.Fill(0.5, 2);
  ASSERT_TRUE(u.Add(&w));
  EXPECT_DOUBLE_EQ(u.GetBinEntries(1), 5);
  EXPECT_DOUBLE_EQ(u.GetBinEffectiveEntries(1), 25.0 / 11);

  TProfile other("other", "", 3, 0, 2);
  other.SetDirectory(nullptr);
  TH1D plain("plain", "", 2, 0, 2);
  plain.SetDirectory(nullptr);
  const struct {
    std::function<Bool_t()> add;
    const char* message;
  } refusals[] = {
      {[&] { return a.Add(&other); }, "Error in <TProfileHelper::Add>: Attempt to add profiles with different number of bins"},
      {[&] { return a.Add(&plain); }, "Error in <TProfile::Add>: Attempt to add a non-profile object"},
      {[&] { return a.Add(static_cast<const TH1*>(nullptr)); }, "Error in <TProfile::Add>: Attempt to add a non-existing profile"},
      {[&] { return a.Add(&b, &plain); }, "Error in <TProfile::Add>: Attempt to add a non-profile object"},
      {[&] { return a.Add(static_cast<TF1*>(nullptr)); }, "Error in <TProfile::Add>: Function not implemented for TProfile"},
  };
  for (const auto& r : refusals) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(r.add());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(r.message), std::string::npos) << err;
    EXPECT_DOUBLE_EQ(a.GetBinContent(1), 3);
    EXPECT_DOUBLE_EQ(a.GetEntries(), 3);
  }
}

TEST(HistMerge, HistogramsOfOneBinningMergeAsFilledOnce) {
  TH1D whole("whole", "", 8, -1, 5), a("a", "", 8, -1, 5), b("b", "", 8, -1, 5), c("c", "", 8, -1, 5);
  TH2D whole2("whole2", "", 4, -1, 5, 3, 0, 1.2), a2("a2", "", 4, -1, 5, 3, 0, 1.2), b2("b2", "", 4, -1, 5, 3, 0, 1.2);
  for (TH1* h : {static_cast<TH1*>(&whole), static_cast<TH1*>(&a), static_cast<TH1*>(&b), static_cast<TH1*>(&c),
                 static_cast<TH1*>(&whole2), static_cast<TH1*>(&a2), static_cast<TH1*>(&b2)})
    h->SetDirectory(nullptr);
  // Weights other than 1 in the middle part only: it alone keeps squared weights, the
  // others' count as their contents.
  auto weight = [](int i) { return i >= 30 && i < 60 ? PointAt(i).w : 1.0; };
  double e2 = 0;  // bin 3's sum of squared weights
  for (int i = 0; i < 90; ++i) {
    const Point q = PointAt(i);
    whole.Fill(q.x, weight(i));
    (i < 30 ? a : i < 60 ? b : c).Fill(q.x, weight(i));
    if (whole.FindBin(q.x) == 3) e2 += weight(i) * weight(i);
    whole2.Fill(q.x, q.y, q.w);
    (i < 40 ? a2 : b2).Fill(q.x, q.y, q.w);
  }
  ASSERT_EQ(a.GetSumw2N(), 0);
  ASSERT_NE(b.GetSumw2N(), 0);
  TList parts;
  parts.Add(&b);
  parts.Add(&c);
  EXPECT_EQ(a.Merge(&parts), 90);
  TList parts2;
  parts2.Add(&b2);
  EXPECT_EQ(a2.Merge(&parts2), 90);
  EXPECT_NEAR(a.GetBinError(3), std::sqrt(e2), 1e-12);
  const struct {
    const TH1 *got, *want;
  } pairs[] = {{&a, &whole}, {&a2, &whole2}};
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.want->GetName());
    EXPECT_DOUBLE_EQ(p.got->GetEntries(), p.want->GetEntries());
    EXPECT_NEAR(p.got->GetSumOfWeights(), p.want->GetSumOfWeights(), 1e-12);
    for (int bin = 0; bin < p.want->GetNcells(); ++bin) {
      EXPECT_NEAR(p.got->GetBinContent(bin), p.want->GetBinContent(bin), 1e-12) << bin;
      EXPECT_NEAR(p.got->GetBinError(bin), p.want->GetBinError(bin), 1e-12) << bin;
    }
    for (int axis = 1; axis <= p.want->GetDimension(); ++axis) {
      EXPECT_NEAR(p.got->GetMean(axis), p.want->GetMean(axis), 1e-12);
      EXPECT_NEAR(p.got->GetStdDev(axis), p.want->GetStdDev(axis), 1e-12);
    }
  }
  // An empty list leaves the histogram; no list merges nothing.
  TList none;
  EXPECT_EQ(a.Merge(&none), 90);
  EXPECT_EQ(a.Merge(nullptr), 0);
}

TEST(HistMerge, MergesThatDoNotFitAreRefusedAndChangeNothing) {
  // thirds: widths 1 and 4/3 have no common multiple grid; shifted: its edges miss h's grid;
  // beyond: a compatible axis, but h has an overflow that the wider axis cannot place.
  TH1D h("h", "", 4, 0, 4), thirds("thirds", "", 3, 0, 4), shifted("shifted", "", 4, 0.5, 4.5);
  TH1D beyond("beyond", "", 4, 2, 6);
  TH2D flat("flat", "", 4, 0, 4, 2, 0, 1), flat2("flat2", "", 4, 0, 4, 4, 0, 1);
  TProfile prof("prof", "", 4, 0, 4), prof2("prof2", "", 2, 0, 4);
  TNamed named("named", "");
  for (TH1* x : {static_cast<TH1*>(&h), static_cast<TH1*>(&thirds), static_cast<TH1*>(&shifted),
                 static_cast<TH1*>(&beyond), static_cast<TH1*>(&flat), static_cast<TH1*>(&flat2),
                 static_cast<TH1*>(&prof), static_cast<TH1*>(&prof2)})
    x->SetDirectory(nullptr);
  h.Fill(1.5);
  h.Fill(2.5, 3);
  h.Fill(7);
  const struct {
    TH1* into;
    TObject* part;
    const char* message;
  } cases[] = {
      {&h, &thirds, "Error in <TH1D::Merge>: Cannot merge histograms - limits are inconsistent:\n first: h (4, 0.000000, 4.000000), second: thirds (3, 0.000000, 4.000000)"},
      {&h, &shifted, "Error in <TH1D::Merge>: Cannot merge histograms - limits are inconsistent"},
      {&h, &beyond, "Error in <TH1D::Merge>: Cannot merge histograms - the histograms have different limits and undeflows/overflows are present"},
      {&h, &flat, "Error in <TH1D::Merge>: Cannot merge histograms - dimensions are different"},
      {&flat, &flat2, "Error in <TH2D::Merge>: Cannot merge histograms - limits are inconsistent"},
      {&prof, &prof2, "Error in <TProfile::Merge>: Cannot merge histograms - limits are inconsistent"},
      {&h, &prof, "Error in <TH1D::Merge>: Attempt to merge object of class: TProfile to a TH1D"},
      {&h, &named, "Error in <TH1D::Merge>: Attempt to merge object of class: TNamed to a TH1D"},
      {&prof, &h, "Error in <TProfile::Merge>: Attempt to merge object of class: TH1D to a TProfile"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // A good part first: it must not be added when a later one is refused.
    TH1D good("good", "", 4, 0, 4);
    good.SetDirectory(nullptr);
    good.Fill(0.5);
    TList parts;
    if (c.into == &h) parts.Add(&good);  // of h's binning
    parts.Add(c.part);
    testing::internal::CaptureStderr();
    EXPECT_EQ(c.into->Merge(&parts), -1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
  EXPECT_DOUBLE_EQ(h.GetEntries(), 3);
  EXPECT_EQ(h.GetNbinsX(), 4);
  EXPECT_DOUBLE_EQ(h.GetBinContent(1), 0);
  EXPECT_DOUBLE_EQ(h.GetBinContent(3), 3);
  EXPECT_DOUBLE_EQ(h.GetBinContent(5), 1);
}

TEST(HistMerge, AxesOfOtherLimitsWidenToACommonGrid) {
  // Each case: the parts' axes and fills, the merged axis and its contents (flows included).
  struct Part {
    int n;
    double lo, hi;
    std::vector<double> x;
  };
  const struct {
    const char* what;
    std::vector<Part> parts;
    int n;
    double lo, hi;
    std::vector<double> contents;  // bins 0 .. n + 1
  } cases[] = {
      {"extended by a shifted axis of one width", {{4, 0, 4, {0.5, 2.5}}, {4, 2, 6, {2.5, 5.5}}}, 6, 0, 6, {0, 1, 0, 2, 0, 0, 1, 0}},
      {"rebinned to the wider bins", {{4, 0, 4, {0.5, 3.5}}, {2, 0, 8, {1, 6.5}}}, 2, 0, 8, {0, 3, 1, 0}},
      {"finer part into coarse bins, flows of one range kept", {{2, 0, 4, {1, -1}}, {4, 0, 4, {2.5, 3.5, 9}}}, 2, 0, 4, {1, 1, 2, 1}},
      {"a range that ends off the grid is rounded up", {{2, 0, 4, {0.5}}, {2, 3, 5, {4.5}}}, 3, 0, 6, {0, 1, 0, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::unique_ptr<TH1D>> hs;
    double sumx = 0;
    int n = 0;
    for (const Part& p : c.parts) {
      hs.emplace_back(new TH1D(Form("p%d", int(hs.size())), "", p.n, p.lo, p.hi));
      hs.back()->SetDirectory(nullptr);
      for (double x : p.x) {
        hs.back()->Fill(x);
        if (x >= p.lo && x < p.hi) sumx += x, ++n;
      }
    }
    TList rest;
    for (size_t i = 1; i < hs.size(); ++i) rest.Add(hs[i].get());
    TH1D& into = *hs[0];
    const Long64_t entries = into.Merge(&rest);
    ASSERT_EQ(into.GetNbinsX(), c.n);
    EXPECT_DOUBLE_EQ(into.GetXaxis()->GetXmin(), c.lo);
    EXPECT_DOUBLE_EQ(into.GetXaxis()->GetXmax(), c.hi);
    ASSERT_EQ(c.contents.size(), size_t(c.n + 2));
    for (int bin = 0; bin < c.n + 2; ++bin) EXPECT_DOUBLE_EQ(into.GetBinContent(bin), c.contents[size_t(bin)]) << bin;
    size_t fills = 0;
    for (const Part& p : c.parts) fills += p.x.size();
    EXPECT_EQ(entries, Long64_t(fills));
    // The statistics are those of the fills, not of the wider bins.
    EXPECT_DOUBLE_EQ(into.GetMean(), sumx / n);
  }
}

TEST(HistMerge, LabelledBinsMergeByLabel) {
  // a: "x" 1, "y" 2; b: "y" 10, "z" 20, "w" 5. The merge: x 1, y 12, z 20, w 5, the axis grown
  // to hold the labels it did not have.
  TH1D a("a", "", 2, 0, 2), b("b", "", 3, 0, 3);
  a.SetDirectory(nullptr);
  b.SetDirectory(nullptr);
  a.Fill("x", 1);
  a.Fill("y", 2);
  b.Fill("y", 10);
  b.Fill("z", 20);
  b.Fill("w", 5);
  TList parts;
  parts.Add(&b);
  EXPECT_EQ(a.Merge(&parts), 5);
  const struct {
    const char* label;
    double content;
  } want[] = {{"x", 1}, {"y", 12}, {"z", 20}, {"w", 5}};
  for (const auto& w : want) {
    const int bin = a.GetXaxis()->FindBin(w.label);
    ASSERT_GE(bin, 1) << w.label;
    EXPECT_STREQ(a.GetXaxis()->GetBinLabel(bin), w.label);
    EXPECT_DOUBLE_EQ(a.GetBinContent(bin), w.content) << w.label;
  }
  EXPECT_DOUBLE_EQ(a.GetSumOfWeights(), 38);
  EXPECT_DOUBLE_EQ(a.GetBinContent(0), 0);
  EXPECT_DOUBLE_EQ(a.GetBinContent(a.GetNbinsX() + 1), 0);
}

namespace {
// The collection of the tutorial on merging containers: a profile, and a list of a 1D and a
// 2D histogram; n fills of each, from `first` on.
TList* Collection(int first, int n) {
  auto* l0 = new TList();
  l0->SetOwner();
  auto* l01 = new TList();
  l01->SetOwner();
  auto* hprof = new TProfile("hprof", "", 4, 0, 4);
  auto* hpx = new TH1F("hpx", "", 4, 0, 4);
  auto* hpxpy = new TH2D("hpxpy", "", 4, 0, 4, 2, 0, 2);
  for (TH1* h : {static_cast<TH1*>(hprof), static_cast<TH1*>(hpx), static_cast<TH1*>(hpxpy)}) h->SetDirectory(nullptr);
  for (int i = first; i < first + n; ++i) {
    const double x = 0.3 * (i % 13), y = 0.17 * (i % 11);
    hprof->Fill(x, y);
    hpx->Fill(x);
    hpxpy->Fill(x, y);
  }
  l01->Add(hpx);
  l01->Add(hpxpy);
  l0->Add(hprof);
  l0->Add(l01);
  return l0;
}
}  // namespace

TEST(HistMerge, ListsMergePositionByPosition) {
  std::unique_ptr<TList> list(Collection(0, 10)), whole(Collection(0, 40));
  {
    TList inputs;
    inputs.SetOwner();
    inputs.Add(Collection(10, 20));
    inputs.Add(Collection(30, 10));
    // Each element of the inputs is merged: the profile and the inner list (whose two
    // histograms are merged in turn).
    EXPECT_EQ(list->Merge(&inputs), 4);
  }
  auto* prof = static_cast<TProfile*>(list->At(0));
  auto* wholeProf = static_cast<TProfile*>(whole->At(0));
  auto* inner = static_cast<TList*>(list->At(1));
  auto* wholeInner = static_cast<TList*>(whole->At(1));
  ASSERT_EQ(inner->GetSize(), 2);
  EXPECT_DOUBLE_EQ(static_cast<TH1*>(inner->At(0))->GetEntries(), 40);
  for (int bin = 0; bin < prof->GetNcells(); ++bin) {
    EXPECT_DOUBLE_EQ(prof->GetBinContent(bin), wholeProf->GetBinContent(bin)) << bin;
    EXPECT_DOUBLE_EQ(prof->GetBinEntries(bin), wholeProf->GetBinEntries(bin)) << bin;
  }
  for (int k = 0; k < 2; ++k) {
    const auto* h = static_cast<TH1*>(inner->At(k));
    const auto* w = static_cast<TH1*>(wholeInner->At(k));
    for (int bin = 0; bin < w->GetNcells(); ++bin) EXPECT_DOUBLE_EQ(h->GetBinContent(bin), w->GetBinContent(bin));
  }

  // Objects that do not merge: those of the inputs at their positions are cloned and appended.
  TList strings;
  strings.SetOwner();
  strings.Add(new TObjString("first"));
  {
    TList inputs;
    inputs.SetOwner();
    auto* in = new TList();
    in->SetOwner();
    in->Add(new TObjString("second"));
    inputs.Add(in);
    EXPECT_EQ(strings.Merge(&inputs), 0);
  }
  ASSERT_EQ(strings.GetSize(), 2);
  EXPECT_STREQ(strings.At(1)->GetName(), "second");

  // Refusals: a class that differs at a position, an input that is no collection, nothing to
  // merge.
  TObjString stray("stray");
  TList mismatch;  // its first element a string where the list has a profile
  mismatch.Add(&stray);
  TList notCollections;
  notCollections.Add(&stray);
  TList mismatchInputs;
  mismatchInputs.Add(&mismatch);
  TList empty;
  const struct {
    TCollection* inputs;
    const char* message;
  } refusals[] = {
      {&mismatchInputs, "Error in <TList::Merge>: object of type TProfile at index 0 not matching object of type TObjString in input list"},
      {&notCollections, "Error in <TList::Merge>: some objects in the input list are not collections - merging aborted"},
      {&empty, "Warning in <TList::Merge>: input list is empty - nothing to merge with"},
      {nullptr, "Warning in <TList::Merge>: list is empty - nothing to merge"},
  };
  for (const auto& r : refusals) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(list->Merge(r.inputs), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(r.message), std::string::npos) << err;
  }
  EXPECT_DOUBLE_EQ(prof->GetEntries(), 40);
}
