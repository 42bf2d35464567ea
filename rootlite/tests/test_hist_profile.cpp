// TProfile: bin means, entries, errors in each error mode and statistics, as ROOT defines them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TBuffer.h"
#include "TFile.h"
#include "TProfile.h"
#include "TProfile2D.h"
#include "TProfile3D.h"

namespace {

// Bin 1 holds y = 1, 2, 6 (weight 1); bin 2 y = 4 with weight 2 and y = 1 with weight 1.
TProfile* Filled(Option_t* errorOption) {
  auto* p = new TProfile("p", "p", 2, 0, 2, errorOption);
  p->SetDirectory(nullptr);
  for (double y : {1.0, 2.0, 6.0}) p->Fill(0.5, y);
  p->Fill(1.5, 4.0, 2.0);
  p->Fill(1.5, 1.0, 1.0);
  return p;
}

}  // namespace

TEST(HistProfile, BinMeansEntriesAndErrorsInEachMode) {
  // Bin 1: mean 3, spread sqrt(41/3 - 9); 3 entries. Bin 2: mean (8 + 1) / 3 = 3, spread
  // sqrt((32 + 1) / 3 - 9) = sqrt(2); sum of weights 3, effective entries 9 / 5.
  const double spread1 = std::sqrt(41.0 / 3 - 9), spread2 = std::sqrt(2.0);
  struct Case {
    const char* option;
    double error1, error2;
  } cases[] = {
      {"", spread1 / std::sqrt(3.0), spread2 / std::sqrt(9.0 / 5)},
      {"s", spread1, spread2},
      {"i", spread1 / std::sqrt(3.0), spread2 / std::sqrt(9.0 / 5)},
      {"g", 1 / std::sqrt(3.0), 1 / std::sqrt(3.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    std::unique_ptr<TProfile> p(Filled(c.option));
    EXPECT_STREQ(p->GetErrorOption(), c.option);
    EXPECT_DOUBLE_EQ(p->GetBinContent(1), 3.0);
    EXPECT_DOUBLE_EQ(p->GetBinContent(2), 3.0);
    EXPECT_DOUBLE_EQ(p->GetBinEntries(1), 3.0);
    EXPECT_DOUBLE_EQ(p->GetBinEntries(2), 3.0);
    EXPECT_DOUBLE_EQ(p->GetBinEffectiveEntries(2), 9.0 / 5);
    EXPECT_DOUBLE_EQ(p->GetBinError(1), c.error1);
    EXPECT_DOUBLE_EQ(p->GetBinError(2), c.error2);
    EXPECT_EQ(p->GetBinContent(0), 0.0);
    EXPECT_EQ(p->GetBinError(3), 0.0);
  }
  // Integer data without spread: 1/sqrt(12 neff) in mode "i".
  TProfile flat("flat", "", 1, 0, 1, "i");
  flat.SetDirectory(nullptr);
  flat.Fill(0.5, 2.0);
  flat.Fill(0.5, 2.0);
  EXPECT_DOUBLE_EQ(flat.GetBinError(1), 1 / std::sqrt(24.0));
}

TEST(HistProfile, StatisticsScaleAndLimits) {
  std::unique_ptr<TProfile> p(Filled(""));
  Double_t s[TH1::kNstat] = {0};
  p->GetStats(s);
  EXPECT_DOUBLE_EQ(s[0], 6.0);                            // sum w
  EXPECT_DOUBLE_EQ(s[1], 8.0);                            // sum w^2
  EXPECT_DOUBLE_EQ(s[2], 3 * 0.5 + 3 * 1.5);              // sum w x
  EXPECT_DOUBLE_EQ(s[4], 1 + 2 + 6 + 8 + 1);              // sum w y
  EXPECT_DOUBLE_EQ(s[5], 1 + 4 + 36 + 32 + 1);            // sum w y^2
  EXPECT_DOUBLE_EQ(p->GetMean(2), 3.0);
  EXPECT_DOUBLE_EQ(p->GetEntries(), 5.0);

  p->Scale(2);
  EXPECT_DOUBLE_EQ(p->GetBinContent(1), 6.0);
  EXPECT_DOUBLE_EQ(p->GetBinError(1), 2 * std::sqrt(41.0 / 3 - 9) / std::sqrt(3.0));
  EXPECT_DOUBLE_EQ(p->GetMean(2), 6.0);

  // Values outside [ylow, yup] are not filled; Fill(x) alone is refused.
  TProfile limited("l", "", 1, 0, 1, 0.0, 10.0);
  limited.SetDirectory(nullptr);
  EXPECT_EQ(limited.Fill(0.5, 11.0), -1);
  EXPECT_EQ(limited.Fill(0.5, 5.0), 1);
  EXPECT_EQ(limited.Fill(0.5), -1);
  EXPECT_DOUBLE_EQ(limited.GetEntries(), 1.0);
  EXPECT_DOUBLE_EQ(limited.GetBinContent(1), 5.0);
}

// The same sums in one cell of a 2-D profile: mean and errors of z, the z sums in the
// statistics, and Fill(x, y) refused.
TEST(HistProfile, TwoDimensionalProfileCells) {
  TProfile2D p("p2", "p2", 2, 0, 2, 2, 0, 2, "s");
  p.SetDirectory(nullptr);
  p.Fill(1.5, 0.5, 4.0, 2.0);
  p.Fill(1.5, 0.5, 1.0);
  const Int_t bin = p.GetBin(2, 1);
  EXPECT_DOUBLE_EQ(p.GetBinContent(2, 1), 3.0);
  EXPECT_DOUBLE_EQ(p.GetBinEntries(bin), 3.0);
  EXPECT_DOUBLE_EQ(p.GetBinEffectiveEntries(bin), 9.0 / 5);
  EXPECT_DOUBLE_EQ(p.GetBinError(bin), std::sqrt(2.0));
  p.SetErrorOption("");
  EXPECT_DOUBLE_EQ(p.GetBinError(bin), std::sqrt(2.0) / std::sqrt(9.0 / 5));
  Double_t s[TH1::kNstat] = {0};
  p.GetStats(s);
  EXPECT_DOUBLE_EQ(s[6], 3 * 1.5 * 0.5);  // sum w x y
  EXPECT_DOUBLE_EQ(s[7], 9.0);            // sum w z
  EXPECT_DOUBLE_EQ(s[8], 33.0);           // sum w z^2
  EXPECT_DOUBLE_EQ(p.GetMean(3), 3.0);
  EXPECT_EQ(p.Fill(0.5, 0.5), -1);
  EXPECT_DOUBLE_EQ(p.GetEntries(), 2.0);
}

// One cell of a 3-D profile filled with (t, w): its mean of t, entries and error in each
// error mode, against sums worked by hand.
TEST(HistProfile, ThreeDimensionalProfileCells) {
  struct Case {
    const char* option;
    std::vector<std::pair<double, double>> fills;  // (t, w)
    double mean, entries, error;
  };
  const Case cases[] = {
      // sum w = 2, sum w t = 6, sum w t^2 = 20: spread 1, two entries.
      {"", {{2, 1}, {4, 1}}, 3, 2, 1 / std::sqrt(2.0)},
      {"s", {{2, 1}, {4, 1}}, 3, 2, 1},
      {"g", {{2, 1}, {4, 1}}, 3, 2, 1 / std::sqrt(2.0)},
      // sum w = 3, sum w t = 9, sum w t^2 = 33, sum w^2 = 5: spread sqrt(2), 9/5 effective.
      {"", {{4, 2}, {1, 1}}, 3, 3, std::sqrt(2.0) / std::sqrt(9.0 / 5)},
      {"s", {{4, 2}, {1, 1}}, 3, 3, std::sqrt(2.0)},
      {"i", {{4, 2}, {1, 1}}, 3, 3, std::sqrt(2.0) / std::sqrt(9.0 / 5)},
      {"g", {{4, 2}, {1, 1}}, 3, 3, 1 / std::sqrt(3.0)},
      // Integer data of no spread: 1/sqrt(12 n).
      {"i", {{5, 1}, {5, 1}}, 5, 2, 1 / std::sqrt(24.0)},
      {"", {}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("option '") + c.option + "', " + std::to_string(c.fills.size()) + " fills");
    TProfile3D p("p3", "p3", 2, 0, 2, 2, 0, 2, 2, 0, 2, c.option);
    p.SetDirectory(nullptr);
    for (const auto& f : c.fills) EXPECT_EQ(p.Fill(1.5, 0.5, 1.5, f.first, f.second), p.GetBin(2, 1, 2));
    const Int_t bin = p.GetBin(2, 1, 2);
    EXPECT_DOUBLE_EQ(p.GetBinContent(bin), c.mean);
    EXPECT_DOUBLE_EQ(p.GetBinContent(2, 1, 2), c.mean);
    EXPECT_DOUBLE_EQ(p.GetBinEntries(bin), c.entries);
    EXPECT_DOUBLE_EQ(p.GetBinError(bin), c.error);
    EXPECT_DOUBLE_EQ(p.GetBinError(2, 1, 2), c.error);
    EXPECT_DOUBLE_EQ(p.GetBinContent(p.GetBin(1, 1, 1)), 0);
  }
}

// The t sums in the statistics, Sumw2 after unit weights, Fill(x, y, z) refused, an
// overflow kept in its cell but out of the sums, and Reset.
TEST(HistProfile, ThreeDimensionalProfileSums) {
  TProfile3D p("p3", "p3", 2, 0, 2, 1, 0, 1, 1, 0, 1);
  p.SetDirectory(nullptr);
  p.Fill(0.5, 0.5, 0.5, 2.0);
  p.Fill(1.5, 0.5, 0.5, 4.0);
  EXPECT_EQ(p.GetBinSumw2()->fN, 0);
  p.Sumw2();
  ASSERT_EQ(p.GetBinSumw2()->fN, p.GetNcells());
  EXPECT_DOUBLE_EQ(p.GetBinSumw2()->fArray[p.GetBin(2, 1, 1)], 1.0);
  EXPECT_EQ(p.Fill(5.0, 0.5, 0.5, 10.0), -1);  // x overflow: a cell, not a sum
  EXPECT_DOUBLE_EQ(p.GetBinContent(3, 1, 1), 10.0);
  Double_t s[TH1::kNstat] = {0};
  p.GetStats(s);
  EXPECT_DOUBLE_EQ(s[0], 2.0);
  EXPECT_DOUBLE_EQ(s[9], 0.5 * 0.5 + 1.5 * 0.5);  // sum w x z
  EXPECT_DOUBLE_EQ(s[11], 6.0);                     // sum w t
  EXPECT_DOUBLE_EQ(s[12], 20.0);                    // sum w t^2
  EXPECT_EQ(p.Fill(0.5, 0.5, 0.5), -1);
  EXPECT_DOUBLE_EQ(p.GetEntries(), 3.0);
  p.Reset();
  EXPECT_DOUBLE_EQ(p.GetEntries(), 0);
  EXPECT_DOUBLE_EQ(p.GetBinEntries(p.GetBin(2, 1, 1)), 0);
  EXPECT_DOUBLE_EQ(p.GetBinContent(2, 1, 1), 0);
  p.GetStats(s);
  EXPECT_DOUBLE_EQ(s[11], 0);
  EXPECT_DOUBLE_EQ(s[12], 0);
}

// What every profile does alike, in each dimension: Scale refuses "width" and otherwise scales
// the means and the sums of the profiled value v; Reset("ICE") keeps those sums, Reset() clears
// them; a record whose per-bin sums of w^2 disagree with the cells is refused with a message.
TEST(HistProfile, EveryDimensionScalesResetsAndChecksItsRecord) {
  struct Case {
    const char* name;
    std::function<TH1*()> make;  // one entry v = 2 of weight 2 in the first cell
    int sumwv;                   // where sum w v stands in the statistics (sum w v^2 next)
  };
  const Case cases[] = {
      {"TProfile",
       [] {
         auto* p = new TProfile("p1", "", 2, 0, 2);
         p->Fill(0.5, 2.0, 2.0);
         return p;
       },
       4},
      {"TProfile2D",
       [] {
         auto* p = new TProfile2D("p2", "", 2, 0, 2, 2, 0, 2);
         p->Fill(0.5, 0.5, 2.0, 2.0);
         return p;
       },
       7},
      {"TProfile3D",
       [] {
         auto* p = new TProfile3D("p3", "", 2, 0, 2, 2, 0, 2, 2, 0, 2);
         p->Fill(0.5, 0.5, 0.5, 2.0, 2.0);
         return p;
       },
       11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TH1> h(c.make());
    h->SetDirectory(nullptr);
    const Int_t bin = h->GetBin(1, 1, 1);
    Double_t s[TH1::kNstat] = {0};
    h->Scale(3, "width");
    EXPECT_DOUBLE_EQ(h->GetBinContent(bin), 2.0);
    h->Scale(3);
    EXPECT_DOUBLE_EQ(h->GetBinContent(bin), 6.0);
    h->GetStats(s);
    EXPECT_DOUBLE_EQ(s[c.sumwv], 12.0);
    EXPECT_DOUBLE_EQ(s[c.sumwv + 1], 72.0);
    // A range on x: the sums from the cells, the moments weighted by the sums of w (2 at
    // x = y = z = 0.5, sum of w^2 4); a range without the cell sums nothing.
    const Int_t dim = h->GetDimension();
    h->GetXaxis()->SetRange(1, 2);
    h->GetStats(s);
    EXPECT_DOUBLE_EQ(s[0], 2.0);
    EXPECT_DOUBLE_EQ(s[1], 4.0);
    EXPECT_DOUBLE_EQ(s[2], 1.0);
    EXPECT_DOUBLE_EQ(s[3], 0.5);
    if (dim > 1) EXPECT_DOUBLE_EQ(s[6], 0.5);
    if (dim > 2) EXPECT_DOUBLE_EQ(s[10], 0.5);
    EXPECT_DOUBLE_EQ(s[c.sumwv], 12.0);
    EXPECT_DOUBLE_EQ(s[c.sumwv + 1], 72.0);
    h->GetXaxis()->SetRange(2, 2);
    h->GetStats(s);
    EXPECT_EQ(s[0], 0.0);
    EXPECT_EQ(s[c.sumwv], 0.0);
    h->GetXaxis()->SetRange();

    // The record ends with the per-bin sums of w^2 (kept since the weight was 2): one fewer.
    TBuffer w(TBuffer::kWrite);
    h->Streamer(w);
    std::vector<char> data = w.TakeData();
    const size_t cells = size_t(h->GetNcells());
    ASSERT_GT(data.size(), 8 * cells + 4);
    const size_t at = data.size() - 8 * cells - 4;
    ASSERT_EQ(data[at + 3], char(cells));
    data[at + 3] = char(cells - 1);
    data.resize(data.size() - 8);
    // The record's byte count, big-endian in its first four bytes, 8 less.
    UInt_t count = 0;
    for (int i = 0; i < 4; ++i) count = count << 8 | UChar_t(data[i]);
    count -= 8;
    for (int i = 0; i < 4; ++i) data[i] = char(count >> (24 - 8 * i));
    std::unique_ptr<TH1> back(c.make());
    back->SetDirectory(nullptr);
    TBuffer r(data.data(), data.size());
    back->Streamer(r);
    EXPECT_EQ(r.ErrorText(), std::string(c.name) + ": bin entries and contents disagree");
    // Whatever was read, the profile stays usable.
    back->GetBinError(bin);
    back->GetMean();

    h->Reset("ICE");
    EXPECT_EQ(h->GetBinContent(bin), 0.0);
    h->GetStats(s);
    EXPECT_DOUBLE_EQ(s[c.sumwv], 12.0);
    h->Reset();
    h->GetStats(s);
    EXPECT_EQ(s[c.sumwv], 0.0);
  }
}

// A 3-D profile written to a file reads back with its cells, sums and error mode, and
// rootlite-dump summarises it with three axes and its stored sums.
TEST(HistProfile, ThreeDimensionalProfileFileRoundTripAndSummary) {
  const std::string path = ::testing::TempDir() + "prof3_roundtrip.root";
  {
    std::unique_ptr<TFile> f(TFile::Open(path.c_str(), "RECREATE"));
    ASSERT_NE(f, nullptr);
    TProfile3D p("p3", "a 3-D profile", 2, 0, 2, 1, 0, 1, 2, -1, 1, "s");
    p.Fill(1.5, 0.5, 0.5, 4.0, 2.0);
    p.Fill(1.5, 0.5, 0.5, 1.0);
    p.Fill(0.5, 0.5, -0.5, -2.0);
    p.Write();
    f->Close();
  }
  std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
  ASSERT_NE(f, nullptr);
  auto* p = dynamic_cast<TProfile3D*>(f->Get("p3"));
  ASSERT_NE(p, nullptr);
  const Int_t bin = p->GetBin(2, 1, 2);
  EXPECT_DOUBLE_EQ(p->GetBinContent(bin), 3.0);
  EXPECT_DOUBLE_EQ(p->GetBinEntries(bin), 3.0);
  EXPECT_DOUBLE_EQ(p->GetBinEffectiveEntries(bin), 9.0 / 5);
  EXPECT_DOUBLE_EQ(p->GetBinError(bin), std::sqrt(2.0));
  EXPECT_DOUBLE_EQ(p->GetBinContent(1, 1, 1), -2.0);
  EXPECT_STREQ(p->GetErrorOption(), "s");
  Double_t s[TH1::kNstat] = {0};
  p->GetStats(s);
  EXPECT_DOUBLE_EQ(s[0], 4.0);
  EXPECT_DOUBLE_EQ(s[11], 7.0);   // sum w t
  EXPECT_DOUBLE_EQ(s[12], 37.0);  // sum w t^2
  f->Close();

  const std::string bin_dir = std::string(ROOTLITE_BINARY_DIR) + "/rootlite/";
  std::string inv;
  FILE* pipe = popen((bin_dir + "rootlite-dump --inventory " + path + " 2>/dev/null").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  for (int c; (c = fgetc(pipe)) != EOF;)
    if (c != ' ' && c != '\n') inv += char(c);
  pclose(pipe);
  // Cells as stored: the sums of w*t, 2*4 + 1 - 2.
  for (const char* field : {"\"class\":\"TProfile3D\"", "\"read\":true", "\"nbins\":[2,1,2]", "\"entries\":3",
                            "\"tsumw\":4", "\"tsumwx\":5", "\"sumOfCells\":7"})
    EXPECT_NE(inv.find(field), std::string::npos) << field << "\n" << inv;
  if (!std::getenv("ROOTLITE_KEEP_TEST_FILES")) std::remove(path.c_str());
}
