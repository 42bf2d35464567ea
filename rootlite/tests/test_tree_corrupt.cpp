// Damaged tree files: every fault is reported and fails the read, never a crash, an overrun
// or a wrong value passed off as good.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "TBranch.h"
#include "TFile.h"
#include "TKey.h"
#include "TList.h"
#include "TROOT.h"
#include "TTree.h"

namespace {

std::vector<char> Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

void Spill(const std::string& path, const std::vector<char>& bytes, size_t n) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(n));
}

uint32_t BE32(const std::vector<char>& b, size_t p) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b.at(p + i));
  return v;
}

void PutBE32(std::vector<char>& b, size_t p, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) b.at(p + i) = static_cast<char>(v >> (24 - 8 * i));
}

std::vector<double> Expected(int i) { return std::vector<double>(size_t(i % 7) * 20, i * 0.5); }

// A tree of 240 entries in several baskets per branch.
void WriteTree(const std::string& path, int compression) {
  TFile f(path.c_str(), "RECREATE", "", compression);
  ASSERT_FALSE(f.IsZombie());
  auto* t = new TTree("EventInfo", "");
  std::vector<double>* v = new std::vector<double>;
  int n = 0;
  t->Branch("ADCProcessed", &v);
  t->Branch("n", &n, "n/I");
  t->SetBasketSize("*", 2000);
  for (int i = 0; i < 240; ++i) {
    *v = Expected(i);
    n = i;
    t->Fill();
  }
  f.Write();
  f.Close();
  delete v;
}

struct Outcome {
  bool opened = false;
  bool treeFound = false;
  int good = 0;    // entries read and equal to what was written
  int failed = 0;  // entries whose GetEntry reported failure
  int wrong = 0;   // entries read "successfully" with other values
};

// Opens the file and reads every entry as the strip finder does.
Outcome ReadEverything(const std::string& path) {
  Outcome o;
  std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
  if (!f || f->IsZombie()) return o;
  o.opened = true;
  auto* t = f->Get<TTree>("EventInfo");
  if (!t) return o;
  o.treeFound = true;
  std::vector<double>* v = nullptr;
  TBranch* b = nullptr;
  int n = -1;
  if (t->SetBranchAddress("ADCProcessed", &v, &b) != 0 || t->SetBranchAddress("n", &n) != 0)
    return o;
  for (Long64_t i = 0; i < t->GetEntries() && i < 100000; ++i) {
    if (t->GetEntry(i, 0) <= 0) {
      ++o.failed;
      continue;
    }
    if (*v == Expected(int(i)) && n == int(i))
      ++o.good;
    else
      ++o.wrong;
  }
  return o;
}

class TreeCorrupt : public ::testing::Test {
 protected:
  void SetUp() override {
    fBase = "/tmp/rootlite-tree-bad-" + std::to_string(getpid());
    fPath = fBase + ".root";
    fBad = fBase + "-bad.root";
  }
  void TearDown() override {
    std::remove(fPath.c_str());
    std::remove(fBad.c_str());
    gROOT->cd();
  }
  // Basket seeks and sizes of a branch of the good file.
  std::vector<std::pair<Long64_t, Int_t>> Baskets(const char* branch) {
    std::vector<std::pair<Long64_t, Int_t>> out;
    std::unique_ptr<TFile> f(TFile::Open(fPath.c_str()));
    auto* t = f->Get<TTree>("EventInfo");
    TBranch* b = t->GetBranch(branch);
    for (Int_t k = 0; k < b->GetWriteBasket(); ++k)
      out.push_back({b->GetBasketSeekArray()[size_t(k)], b->GetBasketBytesArray()[size_t(k)]});
    return out;
  }
  std::string fBase, fPath, fBad;
};

}  // namespace

TEST_F(TreeCorrupt, TruncationNeverYieldsWrongValues) {
  WriteTree(fPath, 101);
  const std::vector<char> good = Slurp(fPath);
  ASSERT_EQ(ReadEverything(fPath).good, 240);
  // Cut at every record boundary (keys and baskets) and around it, and at random points.
  std::set<size_t> cuts = {0, 1, 4, 50, 99, 100, good.size() - 1};
  {
    std::unique_ptr<TFile> f(TFile::Open(fPath.c_str()));
    for (TObject* o : *f->GetListOfKeys()) cuts.insert(size_t(static_cast<TKey*>(o)->GetSeekKey()));
    cuts.insert(size_t(f->GetSeekInfo()));
    cuts.insert(size_t(f->GetSeekFree()));
  }
  size_t dataEnd = 0;  // end of the last basket
  for (const char* br : {"ADCProcessed", "n"})
    for (const auto& bk : Baskets(br)) {
      dataEnd = std::max(dataEnd, size_t(bk.first + bk.second));
      cuts.insert(size_t(bk.first));
      cuts.insert(size_t(bk.first) + 20);
      cuts.insert(size_t(bk.first + bk.second) - 1);
    }
  std::mt19937 rng(20240517);
  for (int i = 0; i < 60; ++i) cuts.insert(rng() % good.size());
  testing::internal::CaptureStderr();
  for (size_t cut : cuts) {
    if (cut >= good.size()) continue;
    Spill(fBad, good, cut);
    const Outcome o = ReadEverything(fBad);
    EXPECT_EQ(o.wrong, 0) << "cut at " << cut;
    // A file recovered without its last baskets cannot read every entry.
    if (cut < dataEnd) EXPECT_LT(o.good, 240) << "cut at " << cut;
  }
  testing::internal::GetCapturedStderr();
}

TEST_F(TreeCorrupt, FlippedBytesAreCaughtOrHarmless) {
  WriteTree(fPath, 101);
  const std::vector<char> good = Slurp(fPath);
  const auto baskets = Baskets("ADCProcessed");
  ASSERT_GT(baskets.size(), 3u);
  std::mt19937 rng(77);
  int caughtInBaskets = 0, flipsInBaskets = 0;
  testing::internal::CaptureStderr();
  for (int round = 0; round < 300; ++round) {
    std::vector<char> bad = good;
    size_t where = 0;
    const int flips = 1 + int(rng() % 3);
    for (int k = 0; k < flips; ++k) {
      where = rng() % bad.size();
      bad[where] = static_cast<char>(bad[where] ^ (1 + rng() % 255));
    }
    Spill(fBad, bad, bad.size());
    const Outcome o = ReadEverything(fBad);
    // A single flip inside a compressed basket's payload breaks its checksum.
    if (flips == 1)
      for (const auto& bk : baskets)
        if (where >= size_t(bk.first) + 100 && where < size_t(bk.first + bk.second) - 4) {
          ++flipsInBaskets;
          if (o.failed > 0 && o.wrong == 0) ++caughtInBaskets;
        }
  }
  testing::internal::GetCapturedStderr();
  EXPECT_GT(flipsInBaskets, 0);
  EXPECT_EQ(caughtInBaskets, flipsInBaskets);
}

// Uncompressed baskets, so that the faults can be placed by hand.
TEST_F(TreeCorrupt, BasketFaultsFailTheEntryWithAMessage) {
  WriteTree(fPath, 0);
  const std::vector<char> good = Slurp(fPath);
  const auto baskets = Baskets("ADCProcessed");
  ASSERT_GT(baskets.size(), 1u);
  const size_t seek = size_t(baskets[1].first);
  const size_t nbytes = size_t(baskets[1].second);
  const size_t keylen = size_t(static_cast<unsigned char>(good[seek + 14]) << 8 |
                               static_cast<unsigned char>(good[seek + 15]));
  const uint32_t last = BE32(good, seek + keylen - 5);
  ASSERT_EQ(BE32(good, seek), nbytes);
  ASSERT_GT(last, keylen);

  struct Case {
    const char* what;
    void (*damage)(std::vector<char>&, size_t seek, size_t keylen, uint32_t last);
    const char* message;
  };
  const Case cases[] = {
      {"entry offset outside the basket",
       [](std::vector<char>& b, size_t s, size_t, uint32_t l) { PutBE32(b, s + l + 8, 0x7fffff00); },
       "Error in <TBasket::ReadBasketBuffers>: entry offset"},
      {"offset table count too large",
       [](std::vector<char>& b, size_t s, size_t, uint32_t l) { PutBE32(b, s + l, 1u << 30); },
       "Error in <TBasket::ReadBasketBuffers>: entry-offset table"},
      {"object length larger than stored",
       [](std::vector<char>& b, size_t s, size_t, uint32_t) { PutBE32(b, s + 6, BE32(b, s + 6) + 64); },
       "Error in <TBasket::ReadBasketBuffers>:"},
      {"vector count beyond its entry",
       [](std::vector<char>& b, size_t s, size_t k, uint32_t) { PutBE32(b, s + k + 6, 1000000); },
       "cannot be decoded"},
      {"vector byte count beyond its entry",
       [](std::vector<char>& b, size_t s, size_t k, uint32_t) { PutBE32(b, s + k, 0x40000000u | 0xffffff); },
       "cannot be decoded"},
      {"record length disagrees with the branch",
       [](std::vector<char>& b, size_t s, size_t, uint32_t) { PutBE32(b, s, BE32(b, s) + 1); },
       "Error in <TBasket::ReadBasketBuffers>: basket record length"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<char> bad = good;
    c.damage(bad, seek, keylen, last);
    Spill(fBad, bad, bad.size());
    testing::internal::CaptureStderr();
    const Outcome o = ReadEverything(fBad);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(o.treeFound);
    EXPECT_EQ(o.wrong, 0);
    EXPECT_GT(o.failed, 0);
    // The other baskets still read.
    EXPECT_GT(o.good, 0);
    EXPECT_EQ(o.good + o.failed, 240);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

// A compressed basket whose blocks declare more than the key's object length.
TEST_F(TreeCorrupt, BasketDecompressingToTheWrongSizeFails) {
  WriteTree(fPath, 101);
  std::vector<char> bad = Slurp(fPath);
  const auto baskets = Baskets("ADCProcessed");
  const size_t seek = size_t(baskets[0].first);
  const size_t keylen = size_t(static_cast<unsigned char>(bad[seek + 14]) << 8 |
                               static_cast<unsigned char>(bad[seek + 15]));
  ASSERT_EQ(bad[seek + keylen], 'Z');  // a zlib block
  PutBE32(bad, seek + 6, BE32(bad, seek + 6) - 16);
  Spill(fBad, bad, bad.size());
  testing::internal::CaptureStderr();
  const Outcome o = ReadEverything(fBad);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_GT(o.failed, 0);
  EXPECT_EQ(o.wrong, 0);
  EXPECT_NE(err.find("Error in <TBasket::ReadBasketBuffers>: basket decompresses to"),
            std::string::npos)
      << err;
}
