// Chains over several files (the ways of naming them, missing files and trees), friends,
// selectors driven by TTree::Process, and TTreeReader on each branch kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TChain.h"
#include "TFile.h"
#include "TFriendElement.h"
#include "TList.h"
#include "TH1D.h"
#include "TROOT.h"
#include "TSelector.h"
#include "TTree.h"
#include "TTreeFormula.h"
#include "TTreeReader.h"
#include "TTreeReaderArray.h"
#include "TTreeReaderValue.h"
#include "test_tree_chain.h"

namespace {

using chain_test::XOf;

// Three runs of 5, 3 and 4 entries, a file whose tree has another name, and no file
// "missing.root".
class Chains : public ::testing::Test {
 protected:
  // WriteRun takes the path, the file number that XOf builds its values from, the entry count and,
  // when it is not "T", the tree's name. The files are written anew for each test, and a fatal
  // failure here keeps gtest from running the test body.
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    for (int f = 0; f < 3; ++f) ASSERT_TRUE(chain_test::WriteRun(Run(f), f, kEntries[f]));
    // This name does not match run*.root, so the wildcard chains leave it out. With its tree
    // called "U" it serves as the file in which a chain of "T" finds nothing.
    ASSERT_TRUE(chain_test::WriteRun(dir_.Path("other.root"), 7, 2, "U"));
  }
  std::string Run(int f) const { return dir_.Path("run" + std::to_string(f) + ".root"); }
  // The x values a loop over the chain reads through a bound address (one that outlives the
  // call: the chain keeps writing there on later reads).
  static std::vector<double> ReadX(TChain& c) {
    static double x;
    // No run holds a negative x, so -1 cannot be taken for a value that was read.
    x = -1;
    c.SetBranchAddress("x", &x);
    std::vector<double> xs;
    for (Long64_t i = 0; i < c.GetEntries(); ++i) {
      // A failed read puts in -999 instead of the x left over from the entry before, so the
      // comparison with Expected fails at that very position.
      if (c.GetEntry(i) <= 0) xs.push_back(-999);
      else xs.push_back(x);
    }
    return xs;
  }
  // Joins the runs in the order given, not sorted: {2, 0} gives 200 to 203 and then 0 to 4. An
  // empty list gives an empty vector, as the "no match" case needs.
  static std::vector<double> Expected(const std::vector<int>& files) {
    std::vector<double> xs;
    for (int f : files)
      for (int e = 0; e < kEntries[f]; ++e) xs.push_back(XOf(f, e));
    return xs;
  }
  static constexpr int kEntries[3] = {5, 3, 4};
  chain_test::Scratch dir_;
};
// The EXPECT macros bind kEntries by reference, which before C++17 needs this definition outside
// the class to link; from C++17 on it is redundant.
constexpr int Chains::kEntries[3];

TEST_F(Chains, NamesOfFilesAndTrees) {
  struct Case {
    const char* what;
    std::vector<std::string> adds;
    std::vector<int> counts;  // Add's return value for each
    std::vector<int> files;   // the runs read, in order
  };
  const std::string d = dir_.Path("");
  // Files matched by a wildcard come in name order, while files added one by one keep the order of
  // the calls: run2 before run0 must read 200 to 203 first.
  const std::vector<Case> cases = {
      {"one name each", {Run(0), Run(1), Run(2)}, {1, 1, 1}, {0, 1, 2}},
      {"wildcard, sorted", {d + "run*.root"}, {3}, {0, 1, 2}},
      {"wildcard with ?", {d + "run?.root"}, {3}, {0, 1, 2}},
      {"wildcard with []", {d + "run[02].root"}, {2}, {0, 2}},
      {"file.root/tree", {Run(2) + "/T", Run(0) + "/T"}, {1, 1}, {2, 0}},
      {"file.root?#tree", {Run(1) + "?#T"}, {1}, {1}},
      {"wildcard and ?#tree", {d + "run*.root?#T"}, {3}, {0, 1, 2}},
      {"no match", {d + "nothing*.root"}, {0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TChain chain("T");
    // Add returns the number of files it took on, so one wildcard can give 3, and a wildcard that
    // matches nothing gives 0 without being an error.
    for (size_t i = 0; i < c.adds.size(); ++i) EXPECT_EQ(chain.Add(c.adds[i].c_str()), c.counts[i]);
    EXPECT_EQ(chain.GetNtrees(), int(c.files.size()));
    EXPECT_EQ(chain.GetListOfFiles()->GetEntries(), int(c.files.size()));
    // The counts alone would not show a wrong order or a wrong file; the values do, because each
    // run has its own hundred.
    EXPECT_EQ(ReadX(chain), Expected(c.files));
  }
  // A tree of another name by the file's form, and the chain's own name for the others.
  TChain mixed("T");
  mixed.Add((dir_.Path("other.root") + "?#U").c_str());
  mixed.Add(Run(1).c_str());
  // An element of the file list is named after its tree, and this is where the name given behind
  // "?#" can be seen.
  EXPECT_STREQ(mixed.GetListOfFiles()->At(0)->GetName(), "U");
  EXPECT_EQ(mixed.GetEntries(), 2 + kEntries[1]);
}

TEST_F(Chains, LoadTreeGivesLocalEntriesAndOffsets) {
  TChain chain("T");
  chain.Add(dir_.Path("run*.root").c_str());
  // No tree is current until the first load, and -1 says so.
  EXPECT_EQ(chain.GetTreeNumber(), -1);
  EXPECT_EQ(chain.GetEntriesFast(), TTree::kMaxEntries);  // not counted before needed
  struct Case { Long64_t entry, local; int tree; };
  // The entries lie on both sides of the file borders. Entry 7 falls in the second file, which
  // starts at 5, so its local number is 7 - 5 = 2. The last case goes back from the third file to
  // the first.
  for (const Case& c : {Case{0, 0, 0}, Case{4, 4, 0}, Case{5, 0, 1}, Case{7, 2, 1}, Case{8, 0, 2},
                        Case{11, 3, 2}, Case{2, 2, 0}}) {
    EXPECT_EQ(chain.LoadTree(c.entry), c.local) << c.entry;
    EXPECT_EQ(chain.GetTreeNumber(), c.tree) << c.entry;
    ASSERT_NE(chain.GetTree(), nullptr);
    EXPECT_EQ(chain.GetTree()->GetEntries(), kEntries[c.tree]);
  }
  // Entry 12 is one past the last, since 5 + 3 + 4 entries are numbered 0 to 11. A negative entry
  // gets the same answer.
  EXPECT_EQ(chain.LoadTree(12), -2);
  EXPECT_EQ(chain.LoadTree(-1), -2);
  EXPECT_EQ(chain.GetEntries(), 12);
  // There is one offset more than there are files: element i is the first entry of file i, and the
  // last element is the total, 12.
  const Long64_t* offsets = chain.GetTreeOffset();
  EXPECT_EQ(std::vector<Long64_t>(offsets, offsets + 4), (std::vector<Long64_t>{0, 5, 8, 12}));
  // A tree is its own current tree; -2 past its end.
  TFile f(Run(1).c_str());
  auto* t = f.Get<TTree>("T");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetTree(), t);
  EXPECT_EQ(t->LoadTree(2), 2);
  EXPECT_EQ(t->LoadTree(3), -2);
  EXPECT_EQ(t->GetTreeNumber(), 0);
}

TEST_F(Chains, VectorAndArrayAddressesFollowTheFiles) {
  TChain chain("T");
  chain.Add(dir_.Path("run*.root").c_str());
  // Starts as null, so the vector has to come from the read itself; the loop checks the pointer
  // before it is used.
  std::vector<double>* vec = nullptr;
  int n = 0;
  // The count n is e % 4, so at most three values are written here and eight leave room to spare.
  float arr[8] = {};
  TBranch* vb = nullptr;
  EXPECT_EQ(chain.SetBranchAddress("vec", &vec, &vb), 0);
  // The branch pointer is filled by SetBranchAddress itself, before the test has loaded any entry.
  EXPECT_NE(vb, nullptr);
  chain.SetBranchAddress("n", &n);
  chain.SetBranchAddress("arr", arr);
  Long64_t entry = 0;
  for (int f = 0; f < 3; ++f)
    for (int e = 0; e < kEntries[f]; ++e, ++entry) {
      ASSERT_GT(chain.GetEntry(entry), 0);
      ASSERT_NE(vec, nullptr);
      ASSERT_EQ(vec->size(), size_t(e % 4 + 1));
      // The vector runs down from x in steps of one. In entry 3 of the first file it has 4
      // elements, 3, 2, 1 and 0, so the last is 3 - 3 = 0.
      EXPECT_EQ(vec->back(), XOf(f, e) - double(e % 4));
      ASSERT_EQ(n, e % 4);
      // With n at 0 the array has no last element, and the index would be -1. With n at 3 in entry
      // 3 of the first file, arr[2] is 3 + 0.5 * 2 = 4. The cast matches the precision the branch
      // stores.
      if (n > 0) EXPECT_EQ(arr[n - 1], float(XOf(f, e) + 0.5 * (n - 1)));
    }
  // A type that is not the branch's is refused, as for a tree.
  float wrong = 0;
  testing::internal::CaptureStderr();
  EXPECT_EQ(chain.SetBranchAddress("x", &wrong), TTree::kMismatch);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("does not correspond to the type needed"), std::string::npos);
}

TEST_F(Chains, MissingFilesAndTreesAreSkippedWithRootsMessages) {
  struct Case {
    const char* what;
    std::vector<std::string> adds;
    std::vector<int> files;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"missing file", {Run(0), dir_.Path("missing.root"), Run(2)}, {0, 2},
       "Error in <TFile::TFile>: file " + dir_.Path("missing.root") + " does not exist"},
      {"tree missing in one file", {Run(1), dir_.Path("other.root"), Run(0)}, {1, 0},
       "Error in <TChain::LoadTree>: Cannot find tree with name T in file " + dir_.Path("other.root")},
      {"not a ROOT file", {dir_.Path("run0.root") + "x", Run(1)}, {1}, "Error in <TFile::TFile>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TChain chain("T");
    for (const std::string& a : c.adds) EXPECT_EQ(chain.Add(a.c_str()), 1);  // not opened yet
    // Capturing starts only after the adds, so the message looked for must come from reading.
    testing::internal::CaptureStderr();
    const std::vector<double> xs = ReadX(chain);
    // Reading again says nothing more: the bad file is known.
    chain.GetEntry(0);
    chain.LoadTree(chain.GetEntries() - 1);
    const std::string err = testing::internal::GetCapturedStderr();
    // A skipped file leaves no gap in the numbering: run0 and run2 around a missing file make nine
    // entries, 0 to 4 and then 200 to 203.
    EXPECT_EQ(xs, Expected(c.files));
    const size_t at = err.find(c.message);
    EXPECT_NE(at, std::string::npos) << err;
    // The second search starts one character behind the first match, so it finds only a repeat. If
    // there was no match, npos + 1 wraps to 0 and the search finds nothing again, so only the
    // check above fails.
    EXPECT_EQ(err.find(c.message, at + 1), std::string::npos) << "said twice:\n" << err;
  }
  // Opened at once (nentries <= 0): added only when the tree is there.
  TChain now("T");
  testing::internal::CaptureStderr();
  EXPECT_EQ(now.Add(dir_.Path("other.root").c_str(), 0), 0);
  EXPECT_EQ(now.Add(dir_.Path("missing.root").c_str(), 0), 0);
  EXPECT_EQ(now.Add(Run(2).c_str(), 0), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Error in <TChain::AddFile>: cannot find tree with name T in file " + dir_.Path("other.root")),
            std::string::npos) << err;
  // Files opened by Add have been counted already, so the fast count is the true 4 here and not
  // kMaxEntries as for a chain of unopened files.
  EXPECT_EQ(now.GetEntriesFast(), kEntries[2]);
  // A tree without entries is added, with ROOT's warning.
  ASSERT_TRUE(chain_test::WriteRun(dir_.Path("empty.root"), 9, 0));
  testing::internal::CaptureStderr();
  EXPECT_EQ(now.Add(dir_.Path("empty.root").c_str(), 0), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find(
                "Warning in <TChain::AddFile>: Adding tree with no entries from file: " + dir_.Path("empty.root")),
            std::string::npos);
  // The empty tree counts as added but brings no entries, so the total stays at 4.
  EXPECT_EQ(now.GetEntries(), kEntries[2]);
}

TEST_F(Chains, FriendsLineUpByEntry) {
  // Friend files hold tree "T" too, numbered as files 4, 5, 6 with the same entry counts.
  for (int f = 0; f < 3; ++f)
    ASSERT_TRUE(chain_test::WriteRun(dir_.Path("fr" + std::to_string(f) + ".root"), 4 + f, kEntries[f]));
  // The main tree's kind decides how many entries are read, the friend's kind how those entries
  // are looked up.
  struct Case {
    const char* what;
    bool chainMain, chainFriend;
  };
  for (const Case& c : {Case{"tree and tree", false, false}, Case{"chain and chain", true, true},
                        Case{"tree and chain", false, true}}) {
    SCOPED_TRACE(c.what);
    // A tree got from a file belongs to that file, so both files have to stay open until the end
    // of the pass. A chain that the case does not pick stays empty.
    std::unique_ptr<TFile> mainFile, friendFile;
    TTree* main = nullptr;
    TChain mainChain("T"), friendChain("T");
    if (c.chainMain) {
      mainChain.Add(dir_.Path("run*.root").c_str());
      main = &mainChain;
    } else {
      mainFile.reset(TFile::Open(Run(0).c_str()));
      main = mainFile->Get<TTree>("T");
    }
    TTree* fr = nullptr;
    if (c.chainFriend) {
      friendChain.Add(dir_.Path("fr*.root").c_str());
      fr = &friendChain;
    } else {
      friendFile.reset(TFile::Open(dir_.Path("fr0.root").c_str()));
      fr = friendFile->Get<TTree>("T");
    }
    ASSERT_NE(main->AddFriend(fr, "F"), nullptr);
    // Both trees have a branch "x"; the alias in front of the dot picks the friend's.
    EXPECT_NE(main->GetBranch("F.x"), nullptr);
    double x = 0, fx = 0;
    std::vector<double>* fvec = nullptr;
    main->SetBranchAddress("x", &x);
    EXPECT_EQ(main->SetBranchAddress("F.x", &fx), 0);
    EXPECT_EQ(main->SetBranchAddress("F.vec", &fvec), 0);
    // A single tree with a chain as friend reads just its own 5 entries, which all lie in the
    // first file of the friend chain.
    const Long64_t n = c.chainMain ? 12 : kEntries[0];
    for (Long64_t i = 0; i < n; ++i) {
      ASSERT_GT(main->GetEntry(i), 0);
      EXPECT_EQ(fx, x + 400) << i;  // the friend's file number is 4 more
      ASSERT_NE(fvec, nullptr);
      EXPECT_EQ(fvec->front(), x + 400);
    }
    // A reader finds the friend's branches too, at the friend's own entry numbers.
    TTreeReader reader(main);
    TTreeReaderValue<double> rx(reader, "x"), rfx(reader, "F.x");
    TTreeReaderArray<double> rvec(reader, "F.vec");
    Long64_t read = 0;
    while (reader.Next()) {
      ASSERT_EQ(*rfx, *rx + 400) << read;
      EXPECT_EQ(rvec[0], *rx + 400);
      ++read;
    }
    EXPECT_EQ(read, n);
  }
  // AddFriend(treename, filename), with an alias; an unknown tree warns and adds nothing.
  std::unique_ptr<TFile> f(TFile::Open(Run(0).c_str()));
  TTree* t = f->Get<TTree>("T");
  // In "G=T" the part before the sign is the alias and the part behind it the tree's name in the
  // file; the checks on the friend element below tell the two apart.
  EXPECT_NE(t->AddFriend("G=T", dir_.Path("fr0.root").c_str()), nullptr);
  testing::internal::CaptureStderr();
  EXPECT_EQ(t->AddFriend("Nope", dir_.Path("fr0.root").c_str()), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Warning in <TTree::AddFriend>: Unknown Tree Nope"),
            std::string::npos);
  ASSERT_NE(t->GetListOfFriends(), nullptr);
  // One friend only: the failed "Nope" has left nothing in the list.
  ASSERT_EQ(t->GetListOfFriends()->GetSize(), 1);
  auto* fe = static_cast<TFriendElement*>(t->GetListOfFriends()->First());
  EXPECT_STREQ(fe->GetName(), "G");
  EXPECT_STREQ(fe->GetTreeName(), "T");
  EXPECT_EQ(t->GetFriend("G"), fe->GetTree());
  double gx = 0;
  t->SetBranchAddress("G.x", &gx);
  t->GetEntry(3);
  // fr0.root was written with file number 4, so its entry 3 holds 403, where the main tree's own x
  // would be 3.
  EXPECT_EQ(gx, XOf(4, 3));
  // AddFriend(treename, file) takes the alias alike.
  std::unique_ptr<TFile> other(TFile::Open(dir_.Path("fr0.root").c_str()));
  ASSERT_NE(other, nullptr);
  TFriendElement* byFile = t->AddFriend("H=T", other.get());
  ASSERT_NE(byFile, nullptr);
  EXPECT_STREQ(byFile->GetName(), "H");
  EXPECT_STREQ(byFile->GetTreeName(), "T");
  // The file "other" is declared after "f" and so is destroyed before it. Taking the friend off
  // the list and deleting it here keeps the tree from holding a friend whose file is gone.
  t->GetListOfFriends()->Remove(byFile);
  delete byFile;
}

TEST_F(Chains, DrawAndScanReadEveryFile) {
  struct Case {
    const char* what;
    std::vector<std::string> adds;
    std::vector<int> files;
    std::string message;  // on stderr, when a file is bad
  };
  const std::vector<Case> cases = {
      {"three files", {dir_.Path("run*.root")}, {0, 1, 2}, ""},
      {"a missing file", {Run(0), dir_.Path("missing.root"), Run(2)}, {0, 2}, "does not exist"},
      {"a file without the tree", {dir_.Path("other.root"), Run(1)}, {1}, "Cannot find tree with name T"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TChain chain("T");
    for (const std::string& a : c.adds) chain.Add(a.c_str());
    const std::vector<double> xs = Expected(c.files);
    testing::internal::CaptureStderr();
    // With "goff" nothing is drawn, but the values are still kept for GetV1. Draw returns the
    // number of rows, which is also the valid length of that array.
    const Long64_t rows = chain.Draw("x", "", "goff");
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(rows, Long64_t(xs.size()));
    EXPECT_EQ(std::vector<double>(chain.GetV1(), chain.GetV1() + rows), xs);
    if (!c.message.empty()) EXPECT_NE(err.find(c.message), std::string::npos) << err;
    // Arrays of every file: the counted one loops over its values, the vector's first value.
    std::vector<double> counted, first;
    for (int f : c.files)
      for (int e = 0; e < kEntries[f]; ++e) {
        // An entry with e % 4 at 0 adds no row, so the first run gives 0 + 1 + 2 + 3 + 0 = 6
        // values. The cast to float comes before the values are stored as double, because the
        // branch holds floats.
        for (int i = 0; i < e % 4; ++i) counted.push_back(float(XOf(f, e) + 0.5 * i));
        first.push_back(XOf(f, e));
      }
    ASSERT_EQ(chain.Draw("arr", "", "goff"), Long64_t(counted.size()));
    EXPECT_EQ(std::vector<double>(chain.GetV1(), chain.GetV1() + counted.size()), counted);
    // The cut is strict, so 100 itself drops out: the three files leave 101, 102 and 200 to 203,
    // six rows.
    ASSERT_EQ(chain.Draw("vec[0]:x", "x > 100", "goff"), Long64_t(std::count_if(xs.begin(), xs.end(), [](double x) { return x > 100; })));
    // vec[0] equals x in all runs, so the two columns must agree row by row. A mismatch would mean
    // that the branches were read from different entries.
    for (Long64_t i = 0; i < chain.GetSelectedRows(); ++i) EXPECT_EQ(chain.GetV1()[i], chain.GetV2()[i]);
  }
  // Scan prints rows numbered as the chain numbers them.
  TChain chain("T");
  chain.Add(dir_.Path("run*.root").c_str());
  testing::internal::CaptureStdout();
  const Long64_t scanned = chain.Scan("x:n", "x >= 200");
  const std::string out = testing::internal::GetCapturedStdout();
  // The cut x >= 200 lets through just the third run, all 4 entries of it.
  EXPECT_EQ(scanned, kEntries[2]);
  // The third file starts at 5 + 3 = 8, so its first row must be numbered 8 and not 0.
  EXPECT_NE(out.find("*        8 *       200 *         0 *"), std::string::npos) << out;
  EXPECT_NE(out.find("*       11 *       203 *         3 *"), std::string::npos) << out;
  // An empty chain draws nothing, and a formula on a chain with no tree loaded names nothing.
  TChain empty("T");
  EXPECT_EQ(empty.Draw("x", "", "goff"), 0);
  TChain unloaded("T");
  unloaded.Add(Run(0).c_str());
  testing::internal::CaptureStderr();
  TTreeFormula formula("f", "x", &unloaded);
  const std::string err = testing::internal::GetCapturedStderr();
  // Zero dimensions mark a formula that did not compile.
  EXPECT_EQ(formula.GetNdim(), 0);
  EXPECT_NE(err.find("Bad numerical expression : \"x\""), std::string::npos) << err;
}

// Notes every call, reads x through the current tree, and fills a histogram it outputs.
class Recorder : public TSelector {
 public:
  explicit Recorder(int version) : fVersion(version) {}
  // The version decides which calls the tree makes: with 2 it calls Init and then Process for the
  // entries, with 0 it skips Init and uses ProcessCut and ProcessFill.
  Int_t Version() const override { return fVersion; }
  void Begin(TTree*) override { fCalls += "Begin "; }
  void SlaveBegin(TTree*) override {
    fCalls += "SlaveBegin ";
    fHist = new TH1D("hx", "x", 10, 0, 1000);
    // Taken out of the current directory, so that closing a file does not delete the histogram;
    // the test finds it again through the output list.
    fHist->SetDirectory(nullptr);
    GetOutputList()->Add(fHist);
  }
  void Init(TTree* tree) override {
    fCalls += "Init ";
    fTree = tree;
  }
  Bool_t Notify() override {
    fCalls += "Notify ";
    // The address is set on fTree, which for a chain is the chain as a whole and not the file just
    // opened. Nothing else binds fX, so Process depends on a Notify having come first.
    fTree->SetBranchAddress("x", &fX);
    return kTRUE;
  }
  Bool_t Process(Long64_t entry) override {
    fCalls += "P" + std::to_string(entry) + " ";
    // The entry number is local to the current file, so the read goes to the current tree. Reading
    // through the chain would take entry 0 of the second file for entry 0 of the first. For a
    // single tree GetTree gives the tree itself.
    fTree->GetTree()->GetEntry(entry);
    fHist->Fill(fX);
    return kTRUE;
  }
  Bool_t ProcessCut(Long64_t entry) override {
    fCalls += "C" + std::to_string(entry) + " ";
    // Only even entries pass, so the log shows a fill after C0 and C2 but none after C1.
    return entry % 2 == 0;
  }
  void ProcessFill(Long64_t entry) override { fCalls += "F" + std::to_string(entry) + " "; }
  void SlaveTerminate() override { fCalls += "SlaveTerminate "; }
  void Terminate() override { fCalls += std::string("Terminate(") + GetOption() + ")"; }

  // One string in call order, compared as a whole, so a call that is missing, extra or misplaced
  // fails the test.
  std::string fCalls;
  int fVersion;
  TTree* fTree = nullptr;
  TH1D* fHist = nullptr;
  double fX = 0;
};

TEST_F(Chains, SelectorsAreCalledInRootsOrder) {
  struct Case {
    const char* what;
    bool chain;
    int version;
    Long64_t nentries, first;
    std::string calls;
  };
  // The P numbers start again at 0 with each file. The range case takes 3 entries from entry 4 on:
  // the last one of the first file, then local entries 0 and 1 of the second.
  const std::vector<Case> cases = {
      // A tree notifies again at its first LoadTree, as ROOT's.
      {"tree", false, 2, TTree::kMaxEntries, 0,
       "Begin SlaveBegin Init Notify Notify P0 P1 P2 SlaveTerminate Terminate(opt)"},
      {"chain: Notify at each further file, local entries", true, 2, TTree::kMaxEntries, 0,
       "Begin SlaveBegin Init Notify P0 P1 P2 P3 P4 Notify P0 P1 P2 Notify P0 P1 P2 P3 SlaveTerminate Terminate(opt)"},
      {"chain range", true, 2, 3, 4, "Begin SlaveBegin Init Notify P4 Notify P0 P1 SlaveTerminate Terminate(opt)"},
      {"version 0: cut then fill", false, 0, 3, 0,
       "Begin SlaveBegin Notify Notify C0 F0 C1 C2 F2 SlaveTerminate Terminate(opt)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TChain chain("T");
    chain.Add(dir_.Path("run*.root").c_str());
    std::unique_ptr<TFile> f(TFile::Open(Run(1).c_str()));
    TTree* tree = c.chain ? static_cast<TTree*>(&chain) : f->Get<TTree>("T");
    Recorder r(c.version);
    // Version 0 gets no Init, yet Notify uses fTree, so the tree has to be set before Process
    // starts.
    r.fTree = tree;
    tree->Process(&r, "opt", c.nentries, c.first);
    EXPECT_EQ(r.fCalls, c.calls);
    // With version 0 the histogram is made but never filled, as Process is not called, so its
    // contents are checked for version 2 only.
    if (c.version == 2) {
      auto* h = dynamic_cast<TH1D*>(r.GetOutputList()->FindObject("hx"));
      ASSERT_NE(h, nullptr);
      // The range is cut off at the end of the tree: the single tree gives 3 entries despite
      // kMaxEntries, and the chain from entry 4 has 8 left, of which 3 are asked for.
      EXPECT_EQ(h->GetEntries(), double(std::min<Long64_t>(c.nentries, tree->GetEntries() - c.first)));
      // The mean comes from the filled values, 1119 / 12 = 93.25. Taken from the centres of bins
      // 100 wide it would be about 141.7.
      if (c.chain && c.first == 0) EXPECT_DOUBLE_EQ(h->GetMean(), (0 + 1 + 2 + 3 + 4 + 100 + 101 + 102 + 200 + 201 + 202 + 203) / 12.0);
    }
  }
}

// A selector as MakeSelector writes one: an analyst's class with ClassDef (no dictionary
// generated), binding its variables in MakeClass mode, which the chain keeps for every file.
class MakeSelectorLike : public TSelector {
 public:
  TTree* fChain = nullptr;
  Double_t x = 0;
  TBranch* b_x = nullptr;
  std::vector<double> fSeen;
  std::vector<Int_t> fModes;  // the current tree's MakeClass mode at each Notify
  Int_t Version() const override { return 2; }
  void Init(TTree* tree) override {
    fChain = tree;
    // Set once for the chain, before the address is bound; Notify then looks at whether the tree
    // of the current file has the mode as well.
    fChain->SetMakeClass(1);
    // Bound here once and not again in Notify, unlike in Recorder, so the values are right only if
    // the chain carries the address over to each new file.
    fChain->SetBranchAddress("x", &x, &b_x);
  }
  Bool_t Notify() override {
    fModes.push_back(fChain->GetTree()->GetMakeClass());
    return kTRUE;
  }
  Bool_t Process(Long64_t entry) override {
    fChain->GetTree()->GetEntry(entry);
    fSeen.push_back(x);
    return kTRUE;
  }
  // Supplies ClassName, Class_Name and ClassVersion. The 0 is the version of the class and has
  // nothing to do with the 2 that Version returns to choose the calls.
  ClassDefOverride(MakeSelectorLike, 0);
};

TEST_F(Chains, MakeSelectorClassesLinkRunAndRefuseToBeWritten) {
  TChain chain("T");
  EXPECT_EQ(chain.GetMakeClass(), 0);
  chain.Add(dir_.Path("run*.root").c_str());
  MakeSelectorLike sel;
  EXPECT_STREQ(sel.ClassName(), "MakeSelectorLike");
  EXPECT_STREQ(MakeSelectorLike::Class_Name(), "MakeSelectorLike");
  EXPECT_EQ(sel.ClassVersion(), 0);
  chain.Process(&sel);
  EXPECT_EQ(chain.GetMakeClass(), 1);
  EXPECT_EQ(sel.fSeen, Expected({0, 1, 2}));
  // Compared with a vector of ones of the same length, so the number of Notify calls is left open.
  // An empty list would pass here, which the next check rules out by asking for one call per file
  // at least.
  EXPECT_EQ(sel.fModes, std::vector<Int_t>(sel.fModes.size(), 1));
  EXPECT_GE(sel.fModes.size(), 3u);

  // Writing the object is refused with the reason; the file keeps no key for it and closes
  // complete.
  const std::string path = dir_.Path("selector.root");
  {
    // Opening the file makes it the current directory, which is where Write puts the object.
    TFile f(path.c_str(), "RECREATE");
    testing::internal::CaptureStderr();
    EXPECT_EQ(sel.Write("sel"), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    // Searching backwards from position 0 can match only at the start, so the result 0 means that
    // the output begins with this message.
    EXPECT_EQ(err.rfind("Error in <MakeSelectorLike::Streamer>: no dictionary for class MakeSelectorLike "
                        "is available (rootlite generates none): it cannot be written\n",
                        0),
              0u)
        << err;
    f.Close();
  }
  TFile back(path.c_str());
  // A file that could not be opened properly is a zombie; testing for that first makes the zero
  // keys below mean an empty file and not an unreadable one.
  ASSERT_FALSE(back.IsZombie());
  EXPECT_EQ(back.GetListOfKeys()->GetSize(), 0);
}

TEST_F(Chains, ReaderReadsEveryBranchKind) {
  for (bool onChain : {false, true}) {
    SCOPED_TRACE(onChain ? "chain" : "tree");
    TChain chain("T");
    chain.Add(dir_.Path("run*.root").c_str());
    std::unique_ptr<TFile> f(TFile::Open(Run(0).c_str()));
    std::unique_ptr<TTreeReader> reader(onChain ? new TTreeReader(&chain) : new TTreeReader("T", f.get()));
    TTreeReaderValue<double> x(*reader, "x");
    TTreeReaderValue<int> n(*reader, "n");
    TTreeReaderArray<float> arr(*reader, "arr");
    TTreeReaderArray<int> v3(*reader, "v3");
    TTreeReaderValue<std::vector<double>> vec(*reader, "vec");
    // The same branch is read twice at once, as a whole vector above and element by element here,
    // and the two have to agree.
    TTreeReaderArray<double> vecArray(*reader, "vec");
    EXPECT_EQ(reader->GetEntries(), onChain ? 12 : 5);
    std::vector<double> xs;
    while (reader->Next()) {
      const Long64_t e = (onChain ? reader->GetTree()->GetReadEntry() : reader->GetCurrentEntry());
      // The contents follow the number within the file: entry 5 of the chain is local entry 0 of
      // the second run, so n is 0 there and not 5 % 4 = 1.
      const int local = int(reader->GetLocalEntry());
      EXPECT_EQ(e, reader->GetCurrentEntry());
      xs.push_back(*x);
      ASSERT_EQ(*n, local % 4);
      ASSERT_EQ(arr.GetSize(), size_t(*n));
      for (size_t i = 0; i < arr.GetSize(); ++i) EXPECT_EQ(arr[i], float(*x + 0.5 * double(i)));
      ASSERT_EQ(v3.GetSize(), 3u);
      // The third element is ten times x plus its index, so x = 101 gives 1012.
      EXPECT_EQ(v3[2], int(*x) * 10 + 2);
      ASSERT_EQ(vec->size(), size_t(*n + 1));
      EXPECT_EQ(vecArray.GetSize(), vec->size());
      EXPECT_EQ(vecArray[0], *x);
      double sum = 0;
      for (double v : vecArray) sum += v;
      // The elements are x, x - 1 and so on down to x - n. For x = 203 and n = 3 they add up to
      // 806, which is 203 * 4 - 3 * 4 / 2.
      EXPECT_DOUBLE_EQ(sum, (*x) * double(*n + 1) - double(*n) * double(*n + 1) / 2);
    }
    EXPECT_EQ(reader->GetEntryStatus(), TTreeReader::kEntryBeyondEnd);
    EXPECT_EQ(xs, Expected(onChain ? std::vector<int>{0, 1, 2} : std::vector<int>{0}));
    // An index past the end says so and gives a default value.
    ASSERT_EQ(reader->SetEntry(1), TTreeReader::kEntryValid);
    testing::internal::CaptureStderr();
    EXPECT_EQ(arr[5], 0.f);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("out of range"), std::string::npos);
  }
}

TEST_F(Chains, ReaderEntriesAndRanges) {
  TChain chain("T");
  chain.Add(dir_.Path("run*.root").c_str());
  TTreeReader reader(&chain);
  TTreeReaderValue<double> x(reader, "x");
  EXPECT_EQ(reader.GetCurrentEntry(), -1);
  // Entry 6 of the chain is local entry 1 of the second file, which starts at 5.
  EXPECT_EQ(reader.SetEntry(6), TTreeReader::kEntryValid);
  EXPECT_EQ(*x, XOf(1, 1));
  EXPECT_EQ(reader.SetLocalEntry(2), TTreeReader::kEntryValid);  // in the second file
  EXPECT_EQ(*x, XOf(1, 2));
  // Counting the chain's files moves it to the last one: the value still reads its entry.
  EXPECT_EQ(chain.GetEntries(), 12);
  EXPECT_EQ(*x, XOf(1, 2));
  // A value made after the entry was loaded reads it too.
  TTreeReaderArray<double> vec(reader, "vec");
  EXPECT_EQ(vec[0], XOf(1, 2));
  EXPECT_EQ(reader.SetEntry(12), TTreeReader::kEntryBeyondEnd);
  // The end is not included: entries 4 to 8 are read, the last of the first run, all three of the
  // second and the first of the third. The call also brings the reader back from the failed
  // SetEntry.
  EXPECT_EQ(reader.SetEntriesRange(4, 9), TTreeReader::kEntryValid);
  std::vector<double> xs;
  while (reader.Next()) xs.push_back(*x);
  EXPECT_EQ(xs, (std::vector<double>{4, 100, 101, 102, 200}));
  // Restart goes back to the start of the range and not of the chain, so the next entry is 4.
  reader.Restart();
  ASSERT_TRUE(reader.Next());
  EXPECT_EQ(reader.GetCurrentEntry(), 4);
  testing::internal::CaptureStderr();
  // The chain has 12 entries, so a range that begins at 40 has no first entry to go to.
  EXPECT_EQ(reader.SetEntriesRange(40, -1), TTreeReader::kEntryNotFound);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Error in <TTreeReader::SetEntriesRange()>"), std::string::npos);
}

TEST_F(Chains, ReaderRefusesWrongTypesAndMissingBranches) {
  struct Case {
    const char* what;
    std::function<void(TTreeReader&)> make;
    std::string message;
  };
  // Holds the value readers beyond the call that makes them, since Next has to see them still
  // alive. The lambdas below capture it by reference, so it is declared before them.
  std::vector<std::unique_ptr<ROOT::Internal::TTreeReaderValueBase>> keep;
  const std::vector<Case> cases = {
      {"float for a double", [&](TTreeReader& r) { keep.emplace_back(new TTreeReaderValue<float>(r, "x")); },
       "Error in <TTreeReaderValueBase::CreateProxy()>: The branch x contains data of type double. It cannot be "
       "accessed by a TTreeReaderValue<float>"},
      {"vector<float> for vector<double>",
       [&](TTreeReader& r) { keep.emplace_back(new TTreeReaderValue<std::vector<float>>(r, "vec")); },
       "The branch vec contains data of type vector<double>. It cannot be accessed by a TTreeReaderValue<vector<float>>"},
      {"array of int for floats", [&](TTreeReader& r) { keep.emplace_back(new TTreeReaderArray<int>(r, "arr")); },
       "Error in <TTreeReaderArrayBase::CreateProxy()>: The branch arr contains data of type float[]. It cannot be "
       "accessed by a TTreeReaderArray<int>"},
      {"missing branch", [&](TTreeReader& r) { keep.emplace_back(new TTreeReaderValue<double>(r, "nope")); },
       "The tree does not have a branch called nope. You could check with TTree::Print() for available branches."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<TFile> f(TFile::Open(Run(0).c_str()));
    TTreeReader reader("T", f.get());
    // A correct value on the same reader: one bad value beside it is enough to make Next fail.
    TTreeReaderValue<double> good(reader, "x");
    c.make(reader);
    // Capturing starts after the value has been made, so the message must come from Next, when the
    // reader connects its values to the branches.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(reader.Next());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_EQ(reader.GetEntryStatus(), TTreeReader::kEntryBadReader);
    EXPECT_FALSE(keep.back()->IsValid());
    // Done while the reader still exists, because a value reader refers to its TTreeReader and
    // must not outlive it.
    keep.clear();
  }
  testing::internal::CaptureStderr();
  // gROOT holds no tree of this name, so the reader is made without one; Next must then return
  // false instead of using a null tree.
  TTreeReader none("nothing", gROOT);
  EXPECT_FALSE(none.Next());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("No TTree called nothing was found"), std::string::npos);
}

}  // namespace
