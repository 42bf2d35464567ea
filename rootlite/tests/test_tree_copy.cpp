// Copying trees: CloneTree, CopyTree, CopyEntries, TChain::Merge, the entry index, and
// ResetBranchAddresses.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TChain.h"
#include "TFile.h"
#include "TFriendElement.h"
#include "TLeaf.h"
#include "TNtuple.h"
#include "TROOT.h"
#include "TTree.h"
#include "test_tree_chain.h"

namespace {

using chain_test::Scratch;
using chain_test::WriteRun;
using chain_test::XOf;

// One entry of the chain-test tree, read back.
struct Entry {
  double x = 0;
  int n = 0;
  std::vector<float> arr;
  std::vector<int> v3;
  std::vector<double> vec;
};

// Every entry of tree `name` in `path`, by plain reads with bound addresses.
std::vector<Entry> ReadAll(const std::string& path, const char* name = "T") {
  std::vector<Entry> out;
  std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
  if (!f) return out;
  TTree* t = nullptr;
  f->GetObject(name, t);
  if (!t) return out;
  double x = 0;
  int n = 0;
  float arr[8] = {};
  int v3[3] = {};
  std::vector<double>* vec = nullptr;
  t->SetBranchAddress("x", &x);
  t->SetBranchAddress("n", &n);
  t->SetBranchAddress("arr", arr);
  t->SetBranchAddress("v3", v3);
  t->SetBranchAddress("vec", &vec);
  for (Long64_t i = 0; i < t->GetEntries(); ++i) {
    if (t->GetEntry(i) <= 0) return {};
    Entry e;
    e.x = x;
    e.n = n;
    e.arr.assign(arr, arr + n);
    e.v3.assign(v3, v3 + 3);
    e.vec = *vec;
    out.push_back(e);
  }
  return out;
}

// The entry of file `file`, number `e`, as chain_test::FillTree wrote it.
void ExpectEntry(const Entry& got, int file, int e) {
  const double x = XOf(file, e);
  EXPECT_EQ(got.x, x);
  ASSERT_EQ(got.n, e % 4);
  for (int i = 0; i < got.n; ++i) EXPECT_EQ(got.arr[size_t(i)], float(x + 0.5 * i));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(got.v3[size_t(i)], int(x) * 10 + i);
  ASSERT_EQ(got.vec.size(), size_t(e % 4 + 1));
  for (size_t i = 0; i < got.vec.size(); ++i) EXPECT_EQ(got.vec[i], x - double(i));
}

class TreeCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch_.ok());
    ASSERT_TRUE(WriteRun(scratch_.Path("a.root"), 1, 700));
    ASSERT_TRUE(WriteRun(scratch_.Path("b.root"), 2, 500));
  }
  std::string Path(const char* name) const { return scratch_.Path(name); }
  Scratch scratch_;
};

TEST_F(TreeCopy, CloneTreeCopiesEveryBranchKindExactly) {
  // nentries -1 (all) and a part of them; the "fast" option copies the same entries.
  for (Long64_t n : {Long64_t(-1), Long64_t(123)}) {
    {
      std::unique_ptr<TFile> in(TFile::Open(Path("a.root").c_str()));
      TTree* t = nullptr;
      in->GetObject("T", t);
      ASSERT_NE(t, nullptr);
      std::unique_ptr<TFile> out(TFile::Open(Path("clone.root").c_str(), "RECREATE"));
      TTree* clone = t->CloneTree(n, n < 0 ? "fast" : "");
      ASSERT_NE(clone, nullptr);
      EXPECT_EQ(clone->GetDirectory(), out.get());  // made in the current directory
      EXPECT_EQ(clone->GetEntries(), n < 0 ? 700 : n);
      out->Write();
    }
    const std::vector<Entry> got = ReadAll(Path("clone.root"));
    ASSERT_EQ(got.size(), size_t(n < 0 ? 700 : n));
    for (size_t e = 0; e < got.size(); ++e) ExpectEntry(got[e], 1, int(e));
  }
}

TEST_F(TreeCopy, CloneOfZeroEntriesFillsFromTheSourcesCurrentEntry) {
  // The clone's branches read the source's values: GetEntry on the source, Fill on the clone,
  // whatever addresses the source's branches were bound to.
  {
    std::unique_ptr<TFile> in(TFile::Open(Path("a.root").c_str()));
    TTree* t = nullptr;
    in->GetObject("T", t);
    double x = 0;
    t->SetBranchAddress("x", &x);
    std::unique_ptr<TFile> out(TFile::Open(Path("sel.root").c_str(), "RECREATE"));
    TTree* clone = t->CloneTree(0);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetEntries(), 0);
    for (Long64_t i = 0; i < t->GetEntries(); ++i) {
      t->GetEntry(i);
      if (int(x) % 7 == 3) ASSERT_GT(clone->Fill(), 0);
    }
    out->Write();
  }
  const std::vector<Entry> got = ReadAll(Path("sel.root"));
  ASSERT_EQ(got.size(), 100u);  // x = 100 + e: entries 1, 8, ..., 694
  for (size_t k = 0; k < got.size(); ++k) ExpectEntry(got[k], 1, int(7 * k + 1));
}

TEST_F(TreeCopy, CopyTreeKeepsTheSelectedEntriesOfTheRange) {
  struct Case {
    const char* selection;
    Long64_t nentries, first;
    std::vector<int> entries;  // of file 1
  } cases[] = {
      {"x < 105", TTree::kMaxEntries, 0, {0, 1, 2, 3, 4}},
      {"", 3, 697, {697, 698, 699}},
      {"n == 3 && x > 190", 10, 190, {191, 195, 199}},
      // An array selection keeps an entry when one of its instances is true.
      {"arr > 150.9", 10, 48, {51, 53, 54, 55, 57}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    {
      std::unique_ptr<TFile> in(TFile::Open(Path("a.root").c_str()));
      TTree* t = nullptr;
      in->GetObject("T", t);
      std::unique_ptr<TFile> out(TFile::Open(Path("copy.root").c_str(), "RECREATE"));
      TTree* copy = t->CopyTree(c.selection, "", c.nentries, c.first);
      ASSERT_NE(copy, nullptr);
      out->Write();
    }
    const std::vector<Entry> got = ReadAll(Path("copy.root"));
    ASSERT_EQ(got.size(), c.entries.size());
    for (size_t k = 0; k < got.size(); ++k) ExpectEntry(got[k], 1, c.entries[k]);
  }
  // A selection that does not compile copies nothing.
  std::unique_ptr<TFile> in(TFile::Open(Path("a.root").c_str()));
  TTree* t = nullptr;
  in->GetObject("T", t);
  EXPECT_EQ(t->CopyTree("nosuchleaf > 1"), nullptr);
}

TEST_F(TreeCopy, ChainsAreCopiedAndMergedTreeByTree) {
  // CopyTree over a chain selects across its files; Merge writes all of them into one tree.
  {
    TChain chain("T");
    chain.Add(Path("a.root").c_str());
    chain.Add(Path("b.root").c_str());
    std::unique_ptr<TFile> out(TFile::Open(Path("chaincopy.root").c_str(), "RECREATE"));
    TTree* copy = chain.CopyTree("x > 795 || (x > 200 && x < 203)");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetEntries(), 8);
    out->Write();
  }
  std::vector<Entry> got = ReadAll(Path("chaincopy.root"));
  ASSERT_EQ(got.size(), 8u);
  const int fromA[] = {101, 102, 696, 697, 698, 699};
  for (size_t k = 0; k < 6; ++k) ExpectEntry(got[k], 1, fromA[k]);
  ExpectEntry(got[6], 2, 1);
  ExpectEntry(got[7], 2, 2);

  TChain chain("T");
  chain.Add(Path("a.root").c_str());
  chain.Add(Path("b.root").c_str());
  TFile* target = TFile::Open(Path("merged.root").c_str(), "RECREATE");
  EXPECT_EQ(chain.Merge(target, 0, "keep"), 1200);
  EXPECT_TRUE(target->IsOpen());
  target->Close();
  delete target;
  got = ReadAll(Path("merged.root"));
  ASSERT_EQ(got.size(), 1200u);
  for (size_t e = 0; e < 700; ++e) ExpectEntry(got[e], 1, int(e));
  for (size_t e = 700; e < 1200; ++e) ExpectEntry(got[e], 2, int(e - 700));
}

TEST_F(TreeCopy, CopyEntriesMatchesBranchesByName) {
  // Entries of another tree of the same branches are appended; a tree lacking one is refused.
  {
    std::unique_ptr<TFile> a(TFile::Open(Path("a.root").c_str()));
    std::unique_ptr<TFile> b(TFile::Open(Path("b.root").c_str()));
    TTree *ta = nullptr, *tb = nullptr;
    a->GetObject("T", ta);
    b->GetObject("T", tb);
    std::unique_ptr<TFile> out(TFile::Open(Path("both.root").c_str(), "RECREATE"));
    TTree* both = ta->CloneTree(5);
    ASSERT_NE(both, nullptr);
    EXPECT_GT(both->CopyEntries(tb, 4), 0);
    EXPECT_EQ(both->GetEntries(), 9);
    TTree other("other", "x only");
    double x = 0;
    other.Branch("x", &x, "x/D");
    other.Fill();
    EXPECT_EQ(both->CopyEntries(&other), -1);
    EXPECT_EQ(both->GetEntries(), 9);
    out->Write();
  }
  const std::vector<Entry> got = ReadAll(Path("both.root"));
  ASSERT_EQ(got.size(), 9u);
  for (size_t e = 0; e < 5; ++e) ExpectEntry(got[e], 1, int(e));
  for (size_t e = 5; e < 9; ++e) ExpectEntry(got[e], 2, int(e - 5));
}

TEST_F(TreeCopy, CloneOfADeletedTreeRefusesToFill) {
  TTree* clone = nullptr;
  {
    std::unique_ptr<TFile> in(TFile::Open(Path("a.root").c_str()));
    TTree* t = nullptr;
    in->GetObject("T", t);
    gROOT->cd();
    clone = t->CloneTree(2);
    ASSERT_NE(clone, nullptr);
  }  // the file and its tree are gone
  EXPECT_EQ(clone->Fill(), -1);
  EXPECT_EQ(clone->GetEntries(), 2);
  // Without the link it fills from its own storage again.
  clone->ResetBranchAddresses();
  EXPECT_GT(clone->Fill(), 0);
  delete clone;
}

TEST_F(TreeCopy, NtupleClonesAreNtuples) {
  TNtuple nt("nt", "an ntuple", "a:b");
  for (int i = 0; i < 10; ++i) nt.Fill(float(i), float(2 * i));
  std::unique_ptr<TTree> copy(nt.CopyTree("b > 10"));
  ASSERT_NE(copy, nullptr);
  auto* ntc = dynamic_cast<TNtuple*>(copy.get());
  ASSERT_NE(ntc, nullptr);
  ASSERT_EQ(ntc->GetEntries(), 4);
  ntc->ResetBranchAddresses();
  ntc->GetEntry(0);
  EXPECT_EQ(ntc->GetArgs()[0], 6.f);
  EXPECT_EQ(ntc->GetArgs()[1], 12.f);
}

TEST_F(TreeCopy, IndexFindsEntriesByMajorAndMinor) {
  TTree t("t", "indexed");
  int run = 0, event = 0;
  t.Branch("run", &run, "run/I");
  t.Branch("event", &event, "event/I");
  // Runs out of order, events descending within a run.
  const int runs[] = {3, 1, 2, 1, 3, 2};
  for (int i = 0; i < 6; ++i) {
    run = runs[i];
    event = 100 - i;
    t.Fill();
  }
  EXPECT_EQ(t.GetEntryNumberWithIndex(1, 99), -1);  // no index yet
  EXPECT_EQ(t.BuildIndex("run", "event"), 6);
  EXPECT_TRUE(t.HasIndex());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(t.GetEntryNumberWithIndex(runs[i], 100 - i), i);
  EXPECT_EQ(t.GetEntryNumberWithIndex(1, 100), -1);
  EXPECT_EQ(t.GetEntryWithIndex(4, 0), -1);
  run = event = 0;
  EXPECT_GT(t.GetEntryWithIndex(2, 95), 0);
  EXPECT_EQ(run, 2);
  EXPECT_EQ(event, 95);
  // An index by the major value alone, and one on an expression that does not compile.
  EXPECT_EQ(t.BuildIndex("event"), 6);
  EXPECT_EQ(t.GetEntryNumberWithIndex(97), 3);
  EXPECT_EQ(t.BuildIndex("nosuch"), 0);
  EXPECT_FALSE(t.HasIndex());
}

TEST_F(TreeCopy, FriendWithAnIndexIsRefused) {
  // Its entries would be paired by number, not by the index's values.
  TTree parent("p", "parent"), indexed("f", "friend");
  int run = 1;
  parent.Branch("run", &run, "run/I");
  indexed.Branch("run", &run, "run/I");
  parent.Fill();
  indexed.Fill();
  indexed.BuildIndex("run");
  EXPECT_EQ(parent.AddFriend(&indexed), nullptr);
  EXPECT_EQ(parent.GetListOfFriends(), nullptr);
}

TEST_F(TreeCopy, FriendFromAnOpenFile) {
  std::unique_ptr<TFile> a(TFile::Open(Path("a.root").c_str()));
  std::unique_ptr<TFile> b(TFile::Open(Path("b.root").c_str()));
  TTree* ta = nullptr;
  a->GetObject("T", ta);
  TFriendElement* fe = ta->AddFriend("B=T", b.get());
  ASSERT_NE(fe, nullptr);
  EXPECT_STREQ(fe->GetName(), "B");
  EXPECT_EQ(ta->Draw("B.x - x", "", "goff", 500), 500);
  EXPECT_EQ(ta->GetV1()[499], 100.0);  // the friend's entries line up with the tree's
  EXPECT_EQ(ta->AddFriend("nosuch", b.get()), nullptr);
  EXPECT_EQ(ta->AddFriend("T", static_cast<TFile*>(nullptr)), nullptr);
}

TEST_F(TreeCopy, ResetBranchAddressesStopsWritingIntoTheCallersVariables) {
  std::unique_ptr<TFile> in(TFile::Open(Path("a.root").c_str()));
  TTree* t = nullptr;
  in->GetObject("T", t);
  double x = -1;
  std::vector<double>* vec = nullptr;
  t->SetBranchAddress("x", &x);
  t->SetBranchAddress("vec", &vec);
  t->GetEntry(5);
  EXPECT_EQ(x, XOf(1, 5));
  t->ResetBranchAddresses();
  x = -1;
  EXPECT_GT(t->GetEntry(6), 0);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(t->GetLeaf("x")->GetValue(), XOf(1, 6));
}

}  // namespace

namespace {

TEST_F(TreeCopy, BranchStatusSelectsWhatIsReadAndCloned) {
  std::unique_ptr<TFile> in(TFile::Open(Path("a.root").c_str()));
  TTree* t = nullptr;
  in->GetObject("T", t);
  double x = -1;
  float arr[8] = {};
  int v3[3] = {-1, -1, -1};
  t->SetBranchAddress("x", &x);
  t->SetBranchAddress("arr", arr);
  t->SetBranchAddress("v3", v3);
  UInt_t found = 0;
  t->SetBranchStatus("*", 0, &found);
  EXPECT_EQ(found, 5u);
  t->SetBranchStatus("arr", 1);  // and its count leaf's branch n
  EXPECT_TRUE(t->GetBranchStatus("arr"));
  EXPECT_TRUE(t->GetBranchStatus("n"));
  EXPECT_FALSE(t->GetBranchStatus("x"));
  EXPECT_FALSE(t->GetBranchStatus("nosuch"));
  t->GetEntry(7);
  EXPECT_EQ(x, -1);  // off: not read
  EXPECT_EQ(v3[0], -1);
  EXPECT_EQ(arr[2], float(XOf(1, 7) + 1.0));
  t->SetBranchStatus("v*", 1, &found);  // v3 and vec
  EXPECT_EQ(found, 2u);
  t->GetEntry(7);
  EXPECT_EQ(v3[0], int(XOf(1, 7)) * 10);
  t->SetBranchStatus("nosuch*", 1, &found);
  EXPECT_EQ(found, 0u);

  // A clone has the branches that are on; copying into it needs a source feeding them all.
  std::unique_ptr<TFile> out(TFile::Open(Path("part.root").c_str(), "RECREATE"));
  TTree* clone = t->CloneTree(3);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->GetBranch("x"), nullptr);
  ASSERT_NE(clone->GetBranch("arr"), nullptr);
  EXPECT_EQ(clone->GetListOfBranches()->GetEntriesFast(), 4);
  t->SetBranchStatus("vec", 0);
  EXPECT_EQ(clone->CopyEntries(t), -1);  // vec is off in the source
  t->SetBranchStatus("*", 1);
  EXPECT_EQ(clone->GetEntries(), 3);
  EXPECT_GT(clone->CopyEntries(t, 3), 0);
  EXPECT_EQ(clone->GetEntries(), 6);
  clone->ResetBranchAddresses();
  clone->GetEntry(5);
  EXPECT_EQ(clone->GetLeaf("arr")->GetValue(1), float(XOf(1, 2) + 0.5));
}

}  // namespace

#include "TLeafC.h"
#include "test_reference.h"

namespace {

// Every value of every leaf of `a` and `b`, entry by entry (strings as strings).
void ExpectSameEntries(TTree* a, TTree* b) {
  ASSERT_EQ(a->GetEntries(), b->GetEntries());
  TObjArray* la = a->GetListOfLeaves();
  ASSERT_EQ(la->GetEntriesFast(), b->GetListOfLeaves()->GetEntriesFast());
  for (Long64_t e = 0; e < a->GetEntries(); ++e) {
    ASSERT_GT(a->GetEntry(e), 0);
    ASSERT_GT(b->GetEntry(e), 0);
    for (Int_t i = 0; i < la->GetEntriesFast(); ++i) {
      auto* x = static_cast<TLeaf*>(la->At(i));
      TLeaf* y = b->GetLeaf(x->GetName());
      ASSERT_NE(y, nullptr) << x->GetName();
      if (auto* sx = dynamic_cast<TLeafC*>(x)) {
        ASSERT_NE(dynamic_cast<TLeafC*>(y), nullptr);
        EXPECT_STREQ(sx->GetValueString(), static_cast<TLeafC*>(y)->GetValueString());
        continue;
      }
      ASSERT_EQ(x->GetLen(), y->GetLen()) << x->GetName() << " entry " << e;
      for (Int_t k = 0; k < x->GetLen(); ++k)
        EXPECT_EQ(x->GetValue(k), y->GetValue(k)) << x->GetName() << "[" << k << "] entry " << e;
    }
  }
}

TEST_F(TreeCopy, TreesRootWroteCloneValueForValue) {
  // Every basic type, fixed and counted arrays and strings, in ROOT 6 and ROOT 5 layouts.
  for (const char* name : {"uproot-sample-6.20.04-zlib", "uproot-sample-5.30.00-zlib"}) {
    SCOPED_TRACE(name);
    const std::string path = std::string(ROOTLITE_SHARED_DIR) + "/root-files/" + name + ".root";
    std::unique_ptr<TFile> in(TFile::Open(path.c_str()));
    REQUIRE_REFERENCE(in != nullptr, "reference file not available: " << path);
    TTree* t = nullptr;
    in->GetObject("sample", t);
    ASSERT_NE(t, nullptr);
    {
      std::unique_ptr<TFile> out(TFile::Open(Path("ref.root").c_str(), "RECREATE"));
      ASSERT_NE(t->CloneTree(), nullptr);
      out->Write();
    }
    std::unique_ptr<TFile> back(TFile::Open(Path("ref.root").c_str()));
    TTree* c = nullptr;
    back->GetObject("sample", c);
    ASSERT_NE(c, nullptr);
    ExpectSameEntries(t, c);
  }
}

TEST_F(TreeCopy, StringsOfAnyLengthAreCopied) {
  TTree t("s", "strings");
  char text[32] = "";
  t.Branch("text", text, "text/C");
  for (const char* s : {"a", "", "a longer string", "mid"}) {
    std::strcpy(text, s);
    t.Fill();
  }
  std::unique_ptr<TTree> c(t.CloneTree());
  ASSERT_NE(c, nullptr);
  c->ResetBranchAddresses();
  ExpectSameEntries(&t, c.get());
}

}  // namespace
