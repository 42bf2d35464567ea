// Plain branches whose leaves are basic values of fixed length read their entries straight
// from the basket (TBranch::ReadFixedEntry): the values are those written, for every type,
// at the leaf's own storage or at the caller's address, in any order of reading, with the
// pool of implicit multi-threading or without; an entry that is not what its leaves read
// is still refused.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "TBranch.h"
#include "TFile.h"
#include "TLeaf.h"
#include "TROOT.h"
#include "TTree.h"

namespace {

constexpr int kEntries = 900;
const char* const kTypes = "OBbSsIiLlGgFD";

// The bytes of a value of leaf type `type` at entry i, element k (as the leaf holds it).
size_t Width(char type) {
  switch (type) {
    case 'O': case 'B': case 'b': return 1;
    case 'S': case 's': return 2;
    case 'I': case 'i': case 'F': return 4;
    default: return 8;
  }
}

// The value written for type `type` at entry i, element k, as a double (what GetValue gives).
double Expected(char type, int i, int k) {
  const long long v = (i * 7 + k * 13) % 300 - 150;
  switch (type) {
    case 'O': return (i + k) % 3 == 0;
    case 'B': return double(static_cast<signed char>(v));
    case 'b': return double(static_cast<unsigned char>(v));
    case 'S': return double(static_cast<short>(v * 200));
    case 's': return double(static_cast<unsigned short>(v * 200));
    case 'I': return double(static_cast<int>(v * 100000));
    case 'i': return double(static_cast<unsigned int>(v * 100000));
    case 'L': case 'G': return double(v * 10000000000LL);
    case 'l': case 'g': return double(static_cast<unsigned long long>(v * 10000000000LL));
    case 'F': return double(float(v) / 8);
    default: return double(v) / 1024;
  }
}

// Stores that value at `to` in the type's C++ form.
void Store(char type, int i, int k, char* to) {
  const double e = Expected(type, i, k);
  switch (type) {
    case 'O': { const bool x = e != 0; std::memcpy(to, &x, 1); break; }
    case 'B': case 'b': { const char x = char(static_cast<long long>(e)); std::memcpy(to, &x, 1); break; }
    case 'S': case 's': { const short x = short(static_cast<long long>(e)); std::memcpy(to, &x, 2); break; }
    case 'I': case 'i': { const int x = int(static_cast<long long>(e)); std::memcpy(to, &x, 4); break; }
    case 'F': { const float x = float(e); std::memcpy(to, &x, 4); break; }
    case 'D': { const double x = e; std::memcpy(to, &x, 8); break; }
    default: {
      const long long x = type == 'l' || type == 'g' ? static_cast<long long>(static_cast<unsigned long long>(e))
                                                     : static_cast<long long>(e);
      std::memcpy(to, &x, 8);
    }
  }
}

// A leaf of the tree: its name, type and length, and where it lies in the branch's buffer.
struct LeafSpec {
  std::string name;
  char type;
  int len;
  size_t at;
};

// The branches: every type as a scalar and as a 3-value array, one branch of several leaves
// of different types one after another (values not aligned for their types), and a scalar
// branch of long arrays (kept outside the leaf's own few values).
struct Layout {
  struct Branch {
    std::string name, leaflist;
    std::vector<LeafSpec> leaves;
    size_t bytes = 0;
  };
  std::vector<Branch> branches;
  Layout() {
    for (const char* t = kTypes; *t; ++t) {
      for (int len : {1, 3}) {
        Branch b;
        b.name = std::string(len == 1 ? "s_" : "a_") + *t;
        b.leaflist = b.name + (len == 1 ? "" : "[3]") + "/" + *t;
        b.leaves.push_back({b.name, *t, len, 0});
        b.bytes = Width(*t) * size_t(len);
        branches.push_back(b);
      }
    }
    Branch mixed;
    mixed.name = "mixed";
    for (const char* leaf : {"c/B", "d/D", "o/O", "s[3]/S", "i/I", "f[2]/F", "l/L"}) {
      const std::string spec = leaf;
      const size_t slash = spec.find('/');
      std::string name = spec.substr(0, slash);
      const int len = name.find('[') == std::string::npos ? 1 : name[name.find('[') + 1] - '0';
      const char type = spec[slash + 1];
      mixed.leaflist += (mixed.leaflist.empty() ? "" : ":") + spec;
      mixed.leaves.push_back({name.substr(0, name.find('[')), type, len, mixed.bytes});
      mixed.bytes += Width(type) * size_t(len);
    }
    branches.push_back(mixed);
    Branch wide;
    wide.name = "wide";
    wide.leaflist = "wide[40]/D";
    wide.leaves.push_back({"wide", 'D', 40, 0});
    wide.bytes = 40 * 8;
    branches.push_back(wide);
  }
  // Fills the branch buffer with entry i.
  static void Fill(const Branch& b, int i, char* buf) {
    for (const LeafSpec& l : b.leaves)
      for (int k = 0; k < l.len; ++k) Store(l.type, i, k, buf + l.at + size_t(k) * Width(l.type));
  }
};

class TreeFixedEntries : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    if (GetParam() > 0) ROOT::EnableImplicitMT(UInt_t(GetParam()));
    fPath = "/tmp/rootlite-fixed-entries-" + std::to_string(getpid()) + ".root";
    fDamaged = fPath + ".damaged.root";
  }
  void TearDown() override {
    std::remove(fPath.c_str());
    std::remove(fDamaged.c_str());
    gROOT->cd();
    ROOT::DisableImplicitMT();
  }
  void Write(int compression) {
    TFile f(fPath.c_str(), "RECREATE", "", compression);
    ASSERT_FALSE(f.IsZombie());
    auto* t = new TTree("t", "");
    fBuffers.assign(fLayout.branches.size(), std::vector<char>());
    for (size_t b = 0; b < fLayout.branches.size(); ++b) {
      fBuffers[b].assign(fLayout.branches[b].bytes, 0);
      t->Branch(fLayout.branches[b].name.c_str(), fBuffers[b].data(), fLayout.branches[b].leaflist.c_str());
    }
    t->SetBasketSize("*", 600);  // tens of baskets a branch
    for (int i = 0; i < kEntries; ++i) {
      for (size_t b = 0; b < fLayout.branches.size(); ++b)
        Layout::Fill(fLayout.branches[b], i, fBuffers[b].data());
      t->Fill();
    }
    f.Write();
    f.Close();
  }
  // The values of entry i that differ from those written: through GetValue, and at the
  // bound buffers when given.
  int Wrong(TTree* t, int i, const std::vector<std::vector<char>>* bound) {
    int wrong = 0;
    for (size_t b = 0; b < fLayout.branches.size(); ++b) {
      const Layout::Branch& spec = fLayout.branches[b];
      std::vector<char> expected(spec.bytes);
      Layout::Fill(spec, i, expected.data());
      // One byte into the bound buffer, so that no value there is aligned for its type.
      if (bound && std::memcmp((*bound)[b].data() + 1, expected.data(), spec.bytes) != 0) ++wrong;
      TBranch* br = t->GetBranch(spec.name.c_str());
      for (const LeafSpec& l : spec.leaves) {
        TLeaf* leaf = br ? br->GetLeaf(l.name.c_str()) : nullptr;
        if (!leaf || leaf->GetLen() != l.len) {
          ++wrong;
          continue;
        }
        for (int k = 0; k < l.len; ++k) wrong += leaf->GetValue(k) != Expected(l.type, i, k);
      }
    }
    return wrong;
  }
  // Reads entries in order, backwards, at random and in order again from the middle.
  int ReadEveryWay(TTree* t, const std::vector<std::vector<char>>* bound) {
    int wrong = 0;
    const int bytes = [&] {
      int n = 0;
      for (const auto& b : fLayout.branches) n += int(b.bytes);
      return n;
    }();
    auto read = [&](int i) {
      if (t->GetEntry(i) != bytes) return 1;
      return Wrong(t, i, bound);
    };
    for (int i = 0; i < kEntries; ++i) wrong += read(i);
    for (int i = kEntries - 1; i >= 0; --i) wrong += read(i);
    std::mt19937 rng(11);
    for (int k = 0; k < 200; ++k) wrong += read(int(rng() % kEntries));
    for (int i = kEntries / 2; i < kEntries; ++i) wrong += read(i);
    return wrong;
  }

  Layout fLayout;
  std::vector<std::vector<char>> fBuffers;
  std::string fPath, fDamaged;
};

TEST_P(TreeFixedEntries, EveryTypeReadsBackAtTheLeavesOwnStorageAndAtTheCallersAddress) {
  for (int compression : {0, 101}) {
    SCOPED_TRACE(compression);
    Write(compression);
    std::unique_ptr<TFile> f(TFile::Open(fPath.c_str()));
    auto* t = f ? f->Get<TTree>("t") : nullptr;
    ASSERT_NE(t, nullptr);
    ASSERT_GT(t->GetBranch("s_D")->GetWriteBasket(), 5);
    // No address: the leaves' own storage, which stays where it is from entry to entry.
    TLeaf* scalar = t->GetLeaf("s_D");
    ASSERT_NE(scalar, nullptr);
    t->GetEntry(0);
    const void* own = scalar->GetValuePointer();
    EXPECT_EQ(ReadEveryWay(t, nullptr), 0);
    EXPECT_EQ(scalar->GetValuePointer(), own);

    // Bound to buffers of the caller (the mixed branch's leaves at unaligned offsets), then
    // back to the leaves' own storage half way through.
    std::vector<std::vector<char>> bound;
    for (const auto& b : fLayout.branches) bound.emplace_back(b.bytes + 1, char(0x5a));
    for (size_t b = 0; b < bound.size(); ++b)
      t->SetBranchAddress(fLayout.branches[b].name.c_str(), static_cast<void*>(bound[b].data() + 1));
    EXPECT_EQ(ReadEveryWay(t, &bound), 0);
    for (const auto& b : fLayout.branches) t->GetBranch(b.name.c_str())->SetAddress(nullptr);
    EXPECT_EQ(ReadEveryWay(t, nullptr), 0);
  }
}

// Reading one branch alone, then the whole tree, then the branch again: every way to an
// entry gives its values.
TEST_P(TreeFixedEntries, BranchReadOnItsOwnAndThroughTheTreeAgree) {
  Write(101);
  std::unique_ptr<TFile> f(TFile::Open(fPath.c_str()));
  auto* t = f ? f->Get<TTree>("t") : nullptr;
  ASSERT_NE(t, nullptr);
  TBranch* mixed = t->GetBranch("mixed");
  TLeaf* d = t->GetLeaf("d");
  ASSERT_TRUE(mixed && d);
  int wrong = 0;
  for (int i = 0; i < kEntries; i += 3) {
    wrong += mixed->GetEntry(i) != int(fLayout.branches[fLayout.branches.size() - 2].bytes);
    wrong += d->GetValue() != Expected('D', i, 0);
    wrong += mixed->GetReadEntry() != i;
    if (i % 2 == 0) wrong += t->GetEntry(i + 1) <= 0 || Wrong(t, i + 1, nullptr);
  }
  EXPECT_EQ(wrong, 0);
}

std::vector<char> Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// A basket whose recorded entry size is not the leaves' bytes is not read as if it were: the
// branch is refused with the reason, and the tree's read fails.
TEST_P(TreeFixedEntries, BasketOfAnotherEntrySizeIsRefused) {
  Write(0);
  Long64_t seek = 0, firstBad = 0;
  Int_t keylen = 0;
  {
    std::unique_ptr<TFile> f(TFile::Open(fPath.c_str()));
    TBranch* b = f->Get<TTree>("t")->GetBranch("s_D");
    ASSERT_GT(b->GetWriteBasket(), 3);
    seek = b->GetBasketSeekArray()[2];
    firstBad = b->GetBasketEntryArray()[2];
  }
  std::vector<char> bytes = Slurp(fPath);
  keylen = (UChar_t(bytes.at(size_t(seek) + 14)) << 8) | UChar_t(bytes.at(size_t(seek) + 15));
  // The basket header ends the key: ..., fNevBufSize, fNevBuf, fLast, flag.
  const size_t nevBufSize = size_t(seek) + size_t(keylen) - 13;
  ASSERT_EQ(bytes.at(nevBufSize + 3), 8);  // the 8 bytes of a double
  bytes[nevBufSize + 3] = 16;
  {
    std::ofstream out(fDamaged, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
  }
  std::unique_ptr<TFile> f(TFile::Open(fDamaged.c_str()));
  auto* t = f ? f->Get<TTree>("t") : nullptr;
  ASSERT_NE(t, nullptr);
  int wrong = 0;
  for (int i = 0; i < firstBad; ++i) wrong += t->GetEntry(i) <= 0 || Wrong(t, i, nullptr);
  EXPECT_EQ(wrong, 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(t->GetEntry(firstBad), -1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Error in <TBranch::GetEntry>: branch s_D is refused: entry " +
                     std::to_string(firstBad) + " decodes to 8 of its 16 bytes"),
            std::string::npos)
      << err;
  EXPECT_STREQ(t->GetBranch("s_D")->GetReadProblem(),
               ("entry " + std::to_string(firstBad) + " decodes to 8 of its 16 bytes").c_str());
}

// A leaf whose length is changed after its branch planned its reads is not read past its
// entry: the read fails with the reason.
TEST_P(TreeFixedEntries, LeafLengthChangedWhileReadingIsNotReadPastTheEntry) {
  Write(101);
  std::unique_ptr<TFile> f(TFile::Open(fPath.c_str()));
  auto* t = f ? f->Get<TTree>("t") : nullptr;
  ASSERT_NE(t, nullptr);
  ASSERT_GT(t->GetEntry(0), 0);
  TLeaf* leaf = t->GetLeaf("a_D");
  ASSERT_NE(leaf, nullptr);
  leaf->SetLen(5);
  testing::internal::CaptureStderr();
  EXPECT_EQ(t->GetEntry(1), -1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Error in <TBranch::GetEntry>: branch a_D: entry 1 cannot be decoded"),
            std::string::npos)
      << err;
}

INSTANTIATE_TEST_SUITE_P(ImplicitMT, TreeFixedEntries, ::testing::Values(0, 4),
                         [](const ::testing::TestParamInfo<int>& p) {
                           return p.param ? std::to_string(p.param) + "Threads" : std::string("Off");
                         });

// A counted leaf's storage grows past the few values a leaf keeps inside itself and shrinks
// back: every entry's values are those written.
TEST(TreeLeafStorage, CountedValuesGrowPastTheLeafsOwnRoom) {
  TTree t("t", "");
  t.SetDirectory(nullptr);
  int n = 0;
  double x[40] = {};
  t.Branch("n", &n, "n/I");
  t.Branch("x", x, "x[n]/D");
  for (int i = 0; i < 120; ++i) {
    n = (i * 7) % 40;
    for (int k = 0; k < n; ++k) x[k] = i + 0.01 * k;
    t.Fill();
  }
  t.GetBranch("n")->SetAddress(nullptr);
  t.GetBranch("x")->SetAddress(nullptr);
  TLeaf* leaf = t.GetLeaf("x");
  ASSERT_NE(leaf, nullptr);
  int wrong = 0;
  for (int i = 0; i < 120; ++i) {
    wrong += t.GetEntry(i) <= 0;
    const int count = (i * 7) % 40;
    wrong += leaf->GetLen() != count;
    for (int k = 0; k < count; ++k) wrong += leaf->GetValue(k) != i + 0.01 * k;
    wrong += leaf->GetValue(count) != 0;  // past the entry's values
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
