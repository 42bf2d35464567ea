// Baskets decompressed ahead on the background thread, or on the pool of implicit
// multi-threading: the values read are those written whatever the order of reading, a
// damaged basket is reported once and only when its entries are reached, and closing a file
// with baskets still in flight is safe.
#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "TBranch.h"
#include "TFile.h"
#include "TNamed.h"
#include "TROOT.h"
#include "TTree.h"
#include "io/ReadDescriptor.h"

namespace {

constexpr int kEntries = 600;

std::vector<double> Expected(int i) { return std::vector<double>(size_t(i % 5) * 8 + 1, i * 0.25); }

// A tree whose two branches have tens of baskets each.
void WriteTree(const std::string& path, int compression) {
  TFile f(path.c_str(), "RECREATE", "", compression);
  ASSERT_FALSE(f.IsZombie());
  auto* t = new TTree("EventInfo", "");
  auto* v = new std::vector<double>;
  int n = 0;
  t->Branch("ADCProcessed", &v);
  t->Branch("n", &n, "n/I");
  t->SetBasketSize("*", 1000);
  for (int i = 0; i < kEntries; ++i) {
    *v = Expected(i);
    n = i;
    t->Fill();
  }
  f.Write();
  f.Close();
  delete v;
}

// An open file with both branches bound.
struct Reader {
  std::unique_ptr<TFile> file;
  TTree* tree = nullptr;
  TBranch* branch = nullptr;
  std::vector<double>* v = nullptr;
  int n = -1;
  explicit Reader(const std::string& path) : file(TFile::Open(path.c_str())) {
    tree = file ? file->Get<TTree>("EventInfo") : nullptr;
    if (tree) {
      tree->SetBranchAddress("ADCProcessed", &v, &branch);
      tree->SetBranchAddress("n", &n);
    }
  }
  // Reads entry i; true when it read and holds what was written.
  bool Good(int i) { return tree->GetEntry(i, 0) > 0 && v && *v == Expected(i) && n == i; }
};

std::vector<char> Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// Each case runs with implicit multi-threading off (0) and on with that many threads.
class PerfReadAhead : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (GetParam() > 0) ROOT::EnableImplicitMT(UInt_t(GetParam()));
    fBase = "/tmp/rootlite-perf-readahead-" + std::to_string(getpid());
    for (int k = 0; k < 2; ++k) fPaths.push_back(fBase + "-" + std::to_string(k) + ".root");
  }
  void TearDown() override {
    for (const std::string& p : fPaths) std::remove(p.c_str());
    gROOT->cd();
    ROOT::DisableImplicitMT();
  }
  std::string fBase;
  std::vector<std::string> fPaths;
};

TEST_P(PerfReadAhead, ValuesAreThoseWrittenInEveryOrderOfReading) {
  WriteTree(fPaths[0], 101);
  WriteTree(fPaths[1], 0);
  Reader a(fPaths[0]), b(fPaths[1]);
  ASSERT_TRUE(a.tree && b.tree && a.branch);
  ASSERT_GT(a.branch->GetWriteBasket(), 20);

  int bad = 0;
  // Two files read in step: the queue holds baskets of four branches at once.
  for (int i = 0; i < kEntries; ++i) bad += !a.Good(i) + !b.Good(i);
  // Backwards, then jumps, then forward again from the middle.
  for (int i = kEntries - 1; i >= 0; --i) bad += !a.Good(i);
  std::mt19937 rng(7);
  for (int k = 0; k < 300; ++k) bad += !a.Good(int(rng() % kEntries));
  for (int i = kEntries / 3; i < kEntries; ++i) bad += !a.Good(i);
  EXPECT_EQ(bad, 0);

  // Closing in the middle of a forward read, baskets still queued, then reading on the other.
  Reader c(fPaths[0]);
  for (int i = 0; i < 40; ++i) bad += !c.Good(i);
  c.file->Close();
  c.file.reset();
  for (int i = 0; i < kEntries; ++i) bad += !b.Good(i);
  // A file opened now may take the closed one's descriptor number: what was queued for the
  // closed file must not read from it.
  Reader d(fPaths[1]);
  ASSERT_TRUE(d.tree);
  for (int i = 0; i < kEntries; ++i) bad += !d.Good(i);
  EXPECT_EQ(bad, 0);
}

// The descriptor the threads read baskets through keeps reading the file it came from once
// that file is closed and another opened, and there is none for a file being written.
TEST_P(PerfReadAhead, AReadDescriptorOutlivesItsFile) {
  WriteTree(fPaths[0], 101);
  WriteTree(fPaths[1], 0);
  const std::vector<char> first = Slurp(fPaths[0]);
  ASSERT_NE(first, Slurp(fPaths[1]));
  std::unique_ptr<TFile> f(TFile::Open(fPaths[0].c_str()));
  ASSERT_TRUE(f);
  const std::shared_ptr<const rootlite::ReadDescriptor> d = f->GetReadDescriptor();
  ASSERT_TRUE(d);
  f->Close();
  f.reset(TFile::Open(fPaths[1].c_str()));
  ASSERT_TRUE(f);
  std::vector<char> got(first.size());
  EXPECT_TRUE(d->ReadAt(0, got.data(), got.size()));
  EXPECT_EQ(got, first);
  char past[8];
  EXPECT_FALSE(d->ReadAt(Long64_t(first.size()) - 4, past, sizeof past));
  EXPECT_FALSE(d->ReadAt(-1, past, 1));
  f.reset();
  TFile written(fPaths[1].c_str(), "RECREATE");
  EXPECT_EQ(written.GetReadDescriptor(), nullptr);
  written.Close();
}

TEST_P(PerfReadAhead, ADamagedBasketIsReportedOnceWhenItsEntriesAreReached) {
  for (int compression : {0, 101}) {
    SCOPED_TRACE(compression);
    WriteTree(fPaths[0], compression);
    Long64_t seek = 0, firstBad = 0, afterBad = 0;
    {
      Reader r(fPaths[0]);
      ASSERT_TRUE(r.branch);
      ASSERT_GT(r.branch->GetWriteBasket(), 6);
      seek = r.branch->GetBasketSeekArray()[4];
      firstBad = r.branch->GetBasketEntryArray()[4];
      afterBad = r.branch->GetBasketEntryArray()[5];
    }
    // The record's Nbytes no longer matches the branch's table.
    std::vector<char> bytes = Slurp(fPaths[0]);
    bytes.at(size_t(seek) + 3) ^= 0x01;
    {
      std::ofstream out(fPaths[1], std::ios::binary | std::ios::trunc);
      out.write(bytes.data(), std::streamsize(bytes.size()));
    }

    Reader r(fPaths[1]);
    ASSERT_TRUE(r.tree);
    for (int i = 0; i < kEntries; ++i) {
      testing::internal::CaptureStderr();
      const bool good = r.Good(i);
      const std::string err = testing::internal::GetCapturedStderr();
      if (i < firstBad || i >= afterBad) {
        EXPECT_TRUE(good) << "entry " << i;
        EXPECT_EQ(err, "") << "entry " << i;
      } else {
        EXPECT_FALSE(good) << "entry " << i;
        if (i == firstBad) {
          const std::string what = "Error in <TBasket::ReadBasketBuffers>: basket record length";
          const size_t at = err.find(what);
          EXPECT_NE(at, std::string::npos) << err;
          EXPECT_EQ(err.find("Error", at + what.size()), std::string::npos) << "twice: " << err;
        } else
          EXPECT_EQ(err, "") << "entry " << i;
      }
    }
  }
}

// Switching implicit multi-threading on and off in the middle of a read changes how far
// ahead baskets are read, never what is read.
TEST_P(PerfReadAhead, SwitchingThePoolMidReadKeepsTheValues) {
  WriteTree(fPaths[0], 101);
  Reader r(fPaths[0]);
  ASSERT_TRUE(r.tree);
  int bad = 0;
  for (int i = 0; i < kEntries; ++i) {
    if (i % 97 == 0) ROOT::EnableImplicitMT(UInt_t(1 + (i / 97) % 5));
    if (i % 97 == 50) ROOT::DisableImplicitMT();
    bad += !r.Good(i);
  }
  EXPECT_EQ(bad, 0);
}

INSTANTIATE_TEST_SUITE_P(ImplicitMT, PerfReadAhead, ::testing::Values(0, 1, 4, 9),
                         [](const ::testing::TestParamInfo<int>& p) {
                           return p.param ? std::to_string(p.param) + "Threads" : std::string("Off");
                         });

// ROOT's switches: off until enabled, the asked size, 0 for every core this process may use.
TEST(ImplicitMT, SwitchesAndPoolSizeAsRoots) {
  ROOT::DisableImplicitMT();
  EXPECT_FALSE(ROOT::IsImplicitMTEnabled());
  EXPECT_EQ(ROOT::GetThreadPoolSize(), 0u);
  ROOT::EnableImplicitMT(3);
  EXPECT_TRUE(ROOT::IsImplicitMTEnabled());
  EXPECT_EQ(ROOT::GetThreadPoolSize(), 3u);
  cpu_set_t set;
  CPU_ZERO(&set);
  ASSERT_EQ(sched_getaffinity(0, sizeof(set), &set), 0);
  ROOT::EnableImplicitMT();
  EXPECT_EQ(ROOT::GetThreadPoolSize(), UInt_t(CPU_COUNT(&set)));
  ROOT::DisableImplicitMT();
  EXPECT_FALSE(ROOT::IsImplicitMTEnabled());
}

}  // namespace

// A damaged branch list (an empty slot, another object) is passed over, not dereferenced.
TEST(PerfTreeList, GetEntrySkipsSlotsThatHoldNoBranch) {
  TTree t("t", "");
  t.SetDirectory(nullptr);
  int n = 0;
  t.Branch("n", &n, "n/I");
  for (n = 0; n < 3; ++n) t.Fill();
  t.GetListOfBranches()->AddAtAndExpand(new TNamed("x", ""), 2);
  n = -1;
  EXPECT_GT(t.GetEntry(2), 0);
  EXPECT_EQ(n, 2);
}
