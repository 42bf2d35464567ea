// Baskets compressed in the background: the files are those the one-thread writer makes
// (same records at the same places; only dates and UUIDs differ), they read back as written,
// and a failed basket write is still reported to the filler.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "TFile.h"
#include "TNamed.h"
#include "TROOT.h"
#include "TTree.h"
#include "tree/BasketWriter.h"

namespace {

constexpr int kEntries = 3000;

std::vector<double> Adc(int i, int file) {
  std::vector<double> v(size_t((i * 7 + file) % 23), 0.0);
  for (size_t k = 0; k < v.size(); ++k) v[k] = (i % 97) * 0.5 + double(k) + file;
  return v;
}
std::vector<int> Hits(int i) { return std::vector<int>(size_t(i % 5), i); }

std::vector<char> Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t Be32(const std::vector<char>& d, size_t p) {
  return uint32_t(uint8_t(d[p])) << 24 | uint32_t(uint8_t(d[p + 1])) << 16 |
         uint32_t(uint8_t(d[p + 2])) << 8 | uint32_t(uint8_t(d[p + 3]));
}
int Be16(const std::vector<char>& d, size_t p) { return int(uint8_t(d[p])) << 8 | uint8_t(d[p + 1]); }

// Blanks what differs between two writings of the same content: the file's UUID wherever it
// is stored, the date of every key (in its record and in the keys list) and the directory's
// creation and modification dates. Fails the test when the record chain is not sound.
void MaskDatesAndUuid(std::vector<char>& d, const char uuid[16]) {
  for (size_t p = 0; p + 16 <= d.size(); ++p)
    if (std::memcmp(d.data() + p, uuid, 16) == 0) std::memset(d.data() + p, 0, 16);
  size_t pos = 100;
  while (pos + 4 <= d.size()) {
    const int32_t nbytes = int32_t(Be32(d, pos));
    if (nbytes < 0) {
      pos += size_t(-nbytes);
      continue;
    }
    ASSERT_GT(nbytes, 18) << "at " << pos;
    ASSERT_LE(pos + size_t(nbytes), d.size());
    const int keyVersion = Be16(d, pos + 4);
    const size_t keylen = size_t(Be16(d, pos + 14));
    std::memset(d.data() + pos + 10, 0, 4);
    size_t q = pos + 18 + (keyVersion > 1000 ? 16 : 8);
    const std::string cls(d.data() + q + 1, size_t(uint8_t(d[q])));
    if (cls == "TFile") {
      q = pos + keylen;
      if (pos == 100) {  // the top directory: name, title, version, then the two dates
        q += 1 + uint8_t(d[q]);
        q += 1 + uint8_t(d[q]);
        std::memset(d.data() + q + 2, 0, 8);
      } else {
        // The keys list is a count, then the key headers, filling the record exactly; the
        // list of free segments (same class) is not.
        const size_t end = pos + size_t(nbytes);
        const uint32_t n = Be32(d, q);
        std::vector<size_t> headers;
        size_t h = q + 4;
        for (uint32_t k = 0; k < n && h + 18 <= end; ++k) {
          headers.push_back(h);
          h += size_t(Be16(d, h + 14));
        }
        if (headers.size() == n && h == end)
          for (size_t at : headers) std::memset(d.data() + at + 10, 0, 4);
      }
    }
    pos += size_t(nbytes);
  }
}

std::vector<char> MaskedFile(const std::string& path, const char uuid[16]) {
  std::vector<char> d = Slurp(path);
  MaskDatesAndUuid(d, uuid);
  return d;
}

struct Written {
  std::string path;
  char uuid[16];
};

// Two files filled at once, entry by entry: three branches with small baskets, vectors of
// varying length, an early cluster flush by compressed bytes, and an object written to the
// first file while baskets of both are in flight. The files are written under the same
// names in both modes (the name is stored in the file), then renamed after the mode.
void WriteTwoFiles(const std::string& base, bool background, Written out[2]) {
  rootlite::SetBackgroundBasketCompression(background);
  std::unique_ptr<TFile> files[2];
  TTree* trees[2];
  std::vector<double>* adc[2];
  std::vector<int>* hits[2];
  int n[2];
  for (int f = 0; f < 2; ++f) {
    out[f].path = base + (background ? "-bg-" : "-fg-") + std::to_string(f) + ".root";
    const std::string name = base + "-" + std::to_string(f) + ".root";
    files[f].reset(new TFile(name.c_str(), "RECREATE", "", 101));
    ASSERT_FALSE(files[f]->IsZombie());
    char uuid[18];
    char* p = uuid;
    files[f]->GetUUID().FillBuffer(p);
    std::memcpy(out[f].uuid, uuid + 2, 16);
    trees[f] = new TTree("EventInfo", "events");
    adc[f] = new std::vector<double>;
    hits[f] = new std::vector<int>;
    trees[f]->Branch("ADCProcessed", &adc[f], 1200);
    trees[f]->Branch("hits", &hits[f], 900);
    trees[f]->Branch("n", &n[f], "n/I", 700);
    trees[f]->SetAutoFlush(-40000);
  }
  for (int i = 0; i < kEntries; ++i) {
    for (int f = 0; f < 2; ++f) {
      *adc[f] = Adc(i, f);
      *hits[f] = Hits(i);
      n[f] = i;
      ASSERT_GT(trees[f]->Fill(), 0) << "entry " << i;
    }
    if (i == kEntries / 2) {
      files[0]->cd();
      TNamed mid("mid", "written while baskets are in flight");
      ASSERT_GT(mid.Write(), 0);
    }
  }
  for (int f = 0; f < 2; ++f) {
    files[f]->cd();
    ASSERT_GT(trees[f]->Write(), 0);
    files[f]->Close();
    ASSERT_EQ(std::rename((base + "-" + std::to_string(f) + ".root").c_str(),
                          out[f].path.c_str()), 0);
    delete adc[f];
    delete hits[f];
  }
  rootlite::SetBackgroundBasketCompression(true);
}

class WperfBackground : public ::testing::Test {
 protected:
  void SetUp() override { fBase = "/tmp/rootlite-wperf-" + std::to_string(getpid()); }
  void TearDown() override {
    for (const char* mode : {"-bg-", "-fg-", "-fail-"})
      for (int f = 0; f < 2; ++f) std::remove((fBase + mode + std::to_string(f) + ".root").c_str());
    rootlite::SetBackgroundBasketCompression(true);
    gROOT->cd();
  }
  std::string fBase;
};

TEST_F(WperfBackground, FilesEqualThoseOfTheOneThreadWriterAndReadBack) {
  Written bg[2], fg[2];
  WriteTwoFiles(fBase, true, bg);
  WriteTwoFiles(fBase, false, fg);
  for (int f = 0; f < 2; ++f) {
    SCOPED_TRACE("file " + std::to_string(f));
    const std::vector<char> a = MaskedFile(bg[f].path, bg[f].uuid);
    const std::vector<char> b = MaskedFile(fg[f].path, fg[f].uuid);
    ASSERT_GT(a.size(), 50000u);
    ASSERT_EQ(a.size(), b.size());
    size_t firstDiff = 0;
    while (firstDiff < a.size() && a[firstDiff] == b[firstDiff]) ++firstDiff;
    EXPECT_EQ(firstDiff, a.size()) << "first differing byte";

    std::unique_ptr<TFile> in(TFile::Open(bg[f].path.c_str()));
    ASSERT_TRUE(in && !in->IsZombie());
    std::unique_ptr<TNamed> mid(in->Get<TNamed>("mid"));
    EXPECT_EQ(mid != nullptr, f == 0);
    auto* t = in->Get<TTree>("EventInfo");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->GetEntries(), kEntries);
    EXPECT_GT(t->GetBranch("ADCProcessed")->GetWriteBasket(), 20);
    EXPECT_GT(t->GetAutoFlush(), 0) << "a cluster was flushed by compressed bytes";
    std::vector<double>* adc = nullptr;
    std::vector<int>* hits = nullptr;
    int n = -1;
    t->SetBranchAddress("ADCProcessed", &adc);
    t->SetBranchAddress("hits", &hits);
    t->SetBranchAddress("n", &n);
    for (int i = 0; i < kEntries; ++i) {
      ASSERT_GT(t->GetEntry(i), 0) << i;
      ASSERT_EQ(*adc, Adc(i, f)) << i;
      ASSERT_EQ(*hits, Hits(i)) << i;
      ASSERT_EQ(n, i);
    }
  }
}

// Reading a tree back while it is being filled finds the baskets still compressing.
TEST_F(WperfBackground, EntriesReadBackWhileFilling) {
  const std::string path = fBase + "-bg-0.root";
  TFile file(path.c_str(), "RECREATE", "", 101);
  auto* t = new TTree("T", "");
  auto* v = new std::vector<double>;
  t->Branch("v", &v, 1000);
  for (int i = 0; i < 400; ++i) {
    *v = Adc(i, 0);
    ASSERT_GT(t->Fill(), 0);
  }
  std::vector<double>* back = nullptr;
  t->SetBranchAddress("v", &back);
  for (int i : {0, 1, 150, 399, 7}) {
    ASSERT_GT(t->GetEntry(i), 0) << i;
    EXPECT_EQ(*back, Adc(i, 0)) << i;
  }
  file.Close();
  delete v;
}

// A file that cannot grow: the failed basket writes reach the filler as -1, whether the
// baskets were compressed in the background or not, and no file is left behind.
TEST_F(WperfBackground, FailedBasketWriteIsReported) {
  struct rlimit old;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
  for (bool background : {true, false}) {
    SCOPED_TRACE(background ? "background" : "one thread");
    rootlite::SetBackgroundBasketCompression(background);
    const std::string path = fBase + "-fail-" + std::to_string(background) + ".root";
    int failedFill = -1;
    Int_t written = -1;
    {
      TFile file(path.c_str(), "RECREATE", "", 101);
      ASSERT_FALSE(file.IsZombie());
      auto* t = new TTree("T", "");
      auto* v = new std::vector<double>;
      t->Branch("v", &v, 4000);
      struct rlimit small = old;
      small.rlim_cur = 20000;
      ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
      for (int i = 0; i < 2000 && failedFill < 0; ++i) {
        *v = std::vector<double>(64, i * 1.5);
        if (t->Fill() < 0) failedFill = i;
      }
      written = t->Write();
      file.Close();
      ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
      delete v;
    }
    EXPECT_GE(failedFill, 0) << "no Fill reported the failed write";
    EXPECT_EQ(written, 0);
    EXPECT_NE(access(path.c_str(), F_OK), 0) << "a broken file was left as " << path;
  }
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);
}

}  // namespace
