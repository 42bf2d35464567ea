// rootlite-hadd as an analyst runs it: the merge equals filling one histogram with every
// source's values and one tree with every source's entries; its messages, exit status and
// target on each failure; JSROOT reads what it writes.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TDirectoryFile.h"
#include "TFile.h"
#include "TH1D.h"
#include "TH2F.h"
#include "TH3F.h"
#include "TNamed.h"
#include "TProfile.h"
#include "TProfile2D.h"
#include "TROOT.h"
#include "TTree.h"
#include "TTreeReader.h"
#include "TTreeReaderArray.h"
#include "TTreeReaderValue.h"
#include "test_interop_util.h"
#include "test_tree_chain.h"

namespace {

using interop_test::Quote;

// Merges three small generated files with rootlite-hadd and checks the target against the same
// data filled in one go. WriteSource and the tests draw on one table, Kinds, so the functions that
// fill the sources also fill the expected sums. Each test gets new sources in its own scratch
// folder from SetUp, runs the tool through RunHadd and then opens the target or reads the captured
// messages. The last two tests look at the target through JSROOT, so the result does not rest on
// this library's own reader alone.
struct ToolRun {
  int status = -1;
  std::string out, err;
};

// Gives an empty string for a file that cannot be opened. The bytes are read unchanged, which lets
// a test check that an earlier target was not touched.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// args is pasted into a shell command as it stands, so every path in it must already have gone
// through Quote. Both streams go to fixed names in scratch, overwritten by each run.
ToolRun RunHadd(const std::string& args, const std::string& scratch) {
  const std::string out = scratch + "/.out", err = scratch + "/.err";
  ToolRun r;
  interop_test::RunCommand(Quote(std::string(ROOTLITE_BINARY_DIR) + "/rootlite/rootlite-hadd") + " " + args +
                               " >" + Quote(out) + " 2>" + Quote(err),
                           &r.status);
  r.out = Slurp(out);
  r.err = Slurp(err);
  return r;
}

// The histograms of each source, filled by source number so that a sum can be refilled.
void FillH1(TH1* h, int s) {
  // Source s makes 50 + 10 * s fills of weight 1 + 0.1 * s, so the three make 50, 60 and 70 fills.
  // For s = 2 the last x is -1 + 0.21 * 69 = 13.49, beyond the axis end at 4, so the overflow bin
  // takes part in the comparison.
  for (int i = 0; i < 50 + 10 * s; ++i) h->Fill(-1 + 0.07 * i * (s + 1), 1 + 0.1 * s);
}
void FillH2(TH1* h, int s) {
  // The cast selects the two-dimensional Fill(x, y). Through a TH1 pointer the second number would
  // be taken as a weight. For source 0 every y is 0, and for source 2 y reaches 3.9, past the axis
  // end at 3.
  for (int i = 0; i < 40; ++i) static_cast<TH2*>(h)->Fill(0.1 * i - s, 0.05 * i * s);
}
void FillH3(TH1* h, int s) {
  // Needs a TH3 behind h, for the Fill with three coordinates. Each source has one y of its own,
  // 0, 0.2 or 0.4, while z cycles through four values.
  for (int i = 0; i < 30; ++i) static_cast<TH3*>(h)->Fill(0.1 * i, 0.2 * s, 0.3 * (i % 4));
}
void FillProfile(TH1* h, int s) {
  // The last argument is a weight of 1, 2 or 3, and y is shifted by s. A bin's merged mean
  // therefore differs from the plain average of the three means, so a merge must add the
  // underlying sums.
  for (int i = 0; i < 60; ++i) static_cast<TProfile*>(h)->Fill(0.1 * i, i * 0.5 + s, 1 + s);
}

void FillProfile2D(TH1* h, int s) {
  // Weights are 0.5, 1.5 and 2.5. x runs up to 4.4 while the axis ends at 4, so entries outside
  // the range are merged as well.
  for (int i = 0; i < 45; ++i) static_cast<TProfile2D*>(h)->Fill(0.1 * i, 0.05 * (i % 7), i * 0.25 - s, 0.5 + s);
}

// Ties a histogram's key name to the way it is built and filled. The fill functions cast down
// without a check, so fill may only be given what make of the same entry returned.
struct HistKind {
  const char* name;
  // Returns a new histogram, which attaches to the current directory. With a file open that file
  // owns it, and a caller who wants to keep it must detach it first.
  std::function<TH1*()> make;
  std::function<void(TH1*, int)> fill;
};

// Built at the first call and shared afterwards. HistogramsOfOtherBinningAreNotAdded takes entry 0
// to be h1, so the first place must stay with it.
const std::vector<HistKind>& Kinds() {
  static const std::vector<HistKind> kinds = {
      {"h1", [] { return new TH1D("h1", "one", 20, -1, 4); }, FillH1},
      {"h2", [] { return new TH2F("h2", "two", 8, -2, 4, 5, 0, 3); }, FillH2},
      {"h3", [] { return new TH3F("h3", "three", 4, 0, 4, 3, 0, 1, 2, 0, 1); }, FillH3},
      {"p", [] { return new TProfile("p", "prof", 6, 0, 6); }, FillProfile},
      {"p2", [] { return new TProfile2D("p2", "prof2", 4, 0, 4, 3, 0, 0.3); }, FillProfile2D},
  };
  return kinds;
}

// Writes source s: the four histograms, a note, tree T, and sub/hs (not in source 2).
bool WriteSource(const std::string& path, int s, int entries) {
  // The new file becomes the current directory, which the histograms and the tree made below
  // attach to.
  TFile* f = TFile::Open(path.c_str(), "RECREATE");
  if (!f) return false;
  for (const HistKind& k : Kinds()) k.fill(k.make(), s);
  TNamed note("note", ("source " + std::to_string(s)).c_str());
  // A TNamed does not attach to a directory, so it is written by hand. Its title carries the
  // source number, which tells after a merge whose note was kept.
  note.Write();
  auto* t = new TTree("T", "a run");
  chain_test::FillTree(*t, s, entries);
  if (s < 2) {
    TDirectory* sub = f->mkdir("sub");
    sub->cd();
    auto* hs = new TH1D("hs", "in sub", 5, 0, 5);
    // Source 0 fills bin 1 and source 1 fills bin 2, each with weight 2, so the merged contents
    // show that both arrived.
    hs->Fill(s + 0.5, 2);
  }
  f->Write();
  // Closes the file and deletes the histograms and the tree attached to it, none of which is
  // deleted here by hand.
  delete f;
  // Leaves a lasting directory as the current one, so that histograms made later do not attach to
  // the closed file.
  gROOT->cd();
  return true;
}

// Compares cells, errors, entries and statistics. A failed ASSERT leaves only this function, and
// the calling test goes on.
void ExpectSameHistogram(const TH1* got, const TH1* want) {
  ASSERT_NE(got, nullptr);
  ASSERT_EQ(got->GetNcells(), want->GetNcells());
  // Runs over all cells, underflow and overflow included.
  for (int bin = 0; bin < want->GetNcells(); ++bin) {
    // The allowance is absolute near zero and relative for large values: about 1e-9 at a content
    // of 0 and 1e-6 at 1000. Adding the same numbers in another order changes the rounding, so
    // exact equality cannot be asked for.
    EXPECT_NEAR(got->GetBinContent(bin), want->GetBinContent(bin), 1e-9 * (1 + std::fabs(want->GetBinContent(bin)))) << bin;
    EXPECT_NEAR(got->GetBinError(bin), want->GetBinError(bin), 1e-9 * (1 + want->GetBinError(bin))) << bin;
  }
  EXPECT_EQ(got->GetEntries(), want->GetEntries());
  // Zeroed first because a kind of histogram sets only the sums it uses. The remaining elements
  // then compare as 0 with 0.
  Double_t a[TH1::kNstat] = {}, b[TH1::kNstat] = {};
  got->GetStats(a);
  want->GetStats(b);
  for (int i = 0; i < TH1::kNstat; ++i) EXPECT_NEAR(a[i], b[i], 1e-9 * (1 + std::fabs(b[i]))) << "stat " << i;
}

class Hadd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    // The sources are written anew for every test, so no test sees what another one did. The
    // ASSERT stops at the first that cannot be written.
    for (int s = 0; s < 3; ++s) ASSERT_TRUE(WriteSource(Source(s), s, kEntries[s]));
  }
  std::string Source(int s) const { return dir_.Path("s" + std::to_string(s) + ".root"); }
  // Quoted for the shell and in the order 0, 1, 2. The tests rely on this order for the tree's
  // entries and for the note that is kept.
  std::string Sources() const { return Quote(Source(0)) + " " + Quote(Source(1)) + " " + Quote(Source(2)); }
  // Tree entries per source, 5 + 3 + 4 = 12 after a merge. The numbers differ, so a source taken
  // twice or in another's place would show.
  static constexpr int kEntries[3] = {5, 3, 4};
  chain_test::Scratch dir_;
};
// Before C++17 a static constexpr member needs this definition when it is used as an object, as
// indexing with a variable does.
constexpr int Hadd::kEntries[3];

TEST_F(Hadd, MergeEqualsFillingOnce) {
  const std::string target = dir_.Path("sum.root");
  const ToolRun r = RunHadd(Quote(target) + " " + Sources(), dir_.Path(""));
  ASSERT_EQ(r.status, 0) << r.err;
  // The whole output is compared, so the order of the lines counts too: the target, the
  // compression, the sources as given, then each directory as it is merged.
  EXPECT_EQ(r.out, "hadd Target file: " + target + "\nhadd compression setting for all output: 101\n" +
                       "hadd Source file 1: " + Source(0) + "\nhadd Source file 2: " + Source(1) +
                       "\nhadd Source file 3: " + Source(2) + "\nhadd Target path: " + target +
                       ":/\nhadd Target path: " + target + ":/sub\n");
  std::unique_ptr<TFile> f(TFile::Open(target.c_str()));
  ASSERT_NE(f, nullptr);
  for (const HistKind& k : Kinds()) {
    SCOPED_TRACE(k.name);
    std::unique_ptr<TH1> want(k.make());
    // With a file open the new histogram could attach to it. Detached, it belongs to the
    // unique_ptr alone and is not deleted a second time with the file.
    want->SetDirectory(nullptr);
    for (int s = 0; s < 3; ++s) k.fill(want.get(), s);
    ExpectSameHistogram(f->Get<TH1>(k.name), want.get());
  }
  // The subdirectory: sources 0 and 1 only.
  auto* hs = f->Get<TH1>("sub/hs");
  ASSERT_NE(hs, nullptr);
  // One fill of weight 2 from each of the two sources that have sub. Entries count fills and not
  // weights, hence 2 and not 4.
  EXPECT_EQ(hs->GetBinContent(1), 2);
  EXPECT_EQ(hs->GetBinContent(2), 2);
  EXPECT_EQ(hs->GetEntries(), 2);
  // Other objects: the first source's.
  std::unique_ptr<TNamed> note(f->Get<TNamed>("note"));  // not the file's to delete
  ASSERT_NE(note, nullptr);
  EXPECT_STREQ(note->GetTitle(), "source 0");
  // The tree: every source's entries in order, every branch kind.
  TTreeReader reader("T", f.get());
  // The readers must be tied to the tree reader before the first Next(). They are declared after
  // f, so they are destroyed before the file is.
  TTreeReaderValue<double> x(reader, "x");
  TTreeReaderArray<float> arr(reader, "arr");
  TTreeReaderArray<int> v3(reader, "v3");
  TTreeReaderValue<std::vector<double>> vec(reader, "vec");
  EXPECT_EQ(reader.GetEntries(), 12);
  std::vector<double> xs;
  for (int s = 0; s < 3; ++s)
    for (int e = 0; e < kEntries[s]; ++e) {
      ASSERT_TRUE(reader.Next());
      EXPECT_EQ(*x, chain_test::XOf(s, e));
      ASSERT_EQ(arr.GetSize(), size_t(e % 4));
      // Checks the last element, and only where there is one. For e = 3 the array has 3 elements
      // and arr[2] is x + 1.0.
      if (e % 4) EXPECT_EQ(arr[e % 4 - 1], float(*x + 0.5 * (e % 4 - 1)));
      EXPECT_EQ(v3[1], int(*x) * 10 + 1);
      ASSERT_EQ(vec->size(), size_t(e % 4 + 1));
      // For e = 3 the vector has 4 elements and ends with x - 3. It is never empty, as its size is
      // e % 4 + 1.
      EXPECT_EQ(vec->back(), *x - double(e % 4));
    }
  EXPECT_FALSE(reader.Next());
}

TEST_F(Hadd, OptionsAndFailures) {
  const std::string target = dir_.Path("t.root");
  const std::string missing = dir_.Path("missing.root");
  const std::string corrupt = dir_.Path("corrupt.root");
  { std::ofstream(corrupt) << "not a ROOT file at all, but long enough to have a header of sorts....."
                              "..........................................................."; }
  struct Case {
    const char* what;
    std::string args;
    bool targetBefore;   // a file is at the target before the run
    int status;
    std::vector<std::string> err;  // lines stderr must hold
    bool replaced;       // the target holds the merge afterwards
  };
  // Each row states what must become of the target as well as the messages. A source that cannot
  // be opened ends the run with 1, unless -k skips it and at least one other is left. The refused
  // -a gives 2. In every failing row an earlier target has to survive, even under -f.
  const std::vector<Case> cases = {
      {"target exists, no -f", Quote(target) + " " + Sources(), true, 1,
       {"Error in <TFile::TFile>: file " + target + " already exists",
        "hadd error opening target file (does " + target + " exist?).",
        "Pass \"-f\" argument to force re-creation of output file."},
       false},
      {"-f replaces it", "-f " + Quote(target) + " " + Sources(), true, 0, {}, true},
      {"missing source stops", Quote(target) + " " + Quote(Source(0)) + " " + Quote(missing), false, 1,
       {"Error in <TFile::TFile>: file " + missing + " does not exist",
        "Error in <TFileMerger::AddFile>: cannot open file " + missing, "hadd exiting due to error in " + missing},
       false},
      {"missing source stops, earlier target kept", "-f " + Quote(target) + " " + Quote(missing) + " " + Quote(Source(0)), true, 1,
       {"hadd exiting due to error in " + missing}, false},
      {"-k skips missing and corrupt sources", "-k " + Quote(target) + " " + Quote(missing) + " " + Quote(corrupt) +
       " " + Sources(), false, 0,
       {"hadd skipping file with error: " + missing, "hadd skipping file with error: " + corrupt}, true},
      {"-k with every source skipped fails, earlier target kept", "-k -f " + Quote(target) + " " + Quote(missing) +
       " " + Quote(corrupt), true, 1,
       {"hadd skipping file with error: " + corrupt,
        "Error in <TFileMerger::Merge>: none of the sources could be opened: " + target + " is not written"},
       false},
      {"-fk", "-fk " + Quote(target) + " " + Sources(), true, 0, {}, true},
      {"-n and -j take their numbers", "-n 2 -j 3 -f " + Quote(target) + " " + Sources(), true, 0, {}, true},
      {"-a is refused, the target kept", "-a " + Quote(target) + " " + Sources(), true, 2,
       {"Error in <TFile::TFile>: option UPDATE is not supported, file " + target + " not opened",
        "hadd error opening target file for update :" + target + "."},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the target of the row before, so each row starts from the state it names.
    std::remove(target.c_str());
    // Plain text instead of a ROOT file is enough: the rows with -f or -fk must replace it, and
    // the others must leave these very bytes.
    if (c.targetBefore) { std::ofstream(target) << "earlier"; }
    const ToolRun r = RunHadd(c.args, dir_.Path(""));
    EXPECT_EQ(r.status, c.status) << r.err;
    // The added newline makes the expected text run to the end of its line, so a longer message
    // does not match.
    for (const std::string& line : c.err) EXPECT_NE(r.err.find(line + "\n"), std::string::npos) << r.err;
    // After a refused run the target is either still absent or unchanged byte for byte. There is
    // nothing to open, so the checks of the merge are passed over.
    if (!c.replaced) {
      EXPECT_EQ(interop_test::Exists(target), c.targetBefore);
      if (c.targetBefore) EXPECT_EQ(Slurp(target), "earlier");
      continue;
    }
    std::unique_ptr<TFile> f(TFile::Open(target.c_str()));
    ASSERT_NE(f, nullptr);
    auto* t = f->Get<TTree>("T");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetEntries(), 12);
    // The fills of the three sources, 180 in all. The rows with -k must reach the same number, as
    // the skipped files add nothing.
    EXPECT_EQ(f->Get<TH1>("h1")->GetEntries(), 50 + 60 + 70);
  }
  // -T leaves the trees out; -v 0 says nothing; -v 1 one line.
  const ToolRun quiet = RunHadd("-T -v 0 -f " + Quote(target) + " " + Sources(), dir_.Path(""));
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.out, "");
  {
    std::unique_ptr<TFile> f(TFile::Open(target.c_str()));
    // Asks for the key, so an empty tree under the name T would fail as well.
    EXPECT_EQ(f->GetKey("T"), nullptr);
    EXPECT_NE(f->GetKey("h1"), nullptr);
  }
  const ToolRun summary = RunHadd("-v 1 -f " + Quote(target) + " " + Sources(), dir_.Path(""));
  EXPECT_EQ(summary.out, "hadd merged 3 input files in " + target + ".\n");
  // Too few arguments: the usage, status 1.
  const ToolRun usage = RunHadd(Quote(target), dir_.Path(""));
  EXPECT_EQ(usage.status, 1);
  EXPECT_NE(usage.err.find("usage: rootlite-hadd"), std::string::npos);
}

TEST_F(Hadd, TreesOfOtherBranchesAreRefused) {
  // A source whose tree T lacks branch vec: no merged file, the reason said.
  const std::string odd = dir_.Path("odd.root");
  {
    TFile f(odd.c_str(), "RECREATE");
    auto* t = new TTree("T", "a run");
    double x = 1;
    t->Branch("x", &x, "x/D");
    t->Fill();
    f.Write();
  }
  const std::string target = dir_.Path("t.root");
  // The fitting source comes first and the odd one second, so the refusal comes when a tree T has
  // already been accepted. Even then no target may be left.
  const ToolRun r = RunHadd(Quote(target) + " " + Quote(Source(0)) + " " + Quote(odd), dir_.Path(""));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot merge tree T of " + odd), std::string::npos) << r.err;
  EXPECT_FALSE(interop_test::Exists(target));
}

TEST_F(Hadd, HistogramsOfOtherBinningAreNotAdded) {
  // As ROOT's hadd: the message, the first source's histogram kept, the merge goes on.
  const std::string other = dir_.Path("other.root");
  {
    TFile f(other.c_str(), "RECREATE");
    auto* h = new TH1D("h1", "one", 7, -1, 4);  // bins of 5/7: no common grid with 1/4
    h->Fill(1);
    f.Write();
  }
  const std::string target = dir_.Path("t.root");
  const ToolRun r = RunHadd(Quote(target) + " " + Quote(Source(0)) + " " + Quote(other), dir_.Path(""));
  // A histogram that cannot be added does not make the run fail. Only the messages below tell of
  // it.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("Error in <TH1D::Merge>: Cannot merge histograms - limits are inconsistent"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Error in <TFileMerger::MergeRecursive>: calling Merge() on 'h1' with the corresponding object in '" +
                       other + "'"),
            std::string::npos) << r.err;
  std::unique_ptr<TFile> f(TFile::Open(target.c_str()));
  std::unique_ptr<TH1> want(Kinds()[0].make());
  want->SetDirectory(nullptr);
  // Filled as source 0 alone, so the comparison fails if anything of the other histogram was
  // added.
  Kinds()[0].fill(want.get(), 0);
  ExpectSameHistogram(f->Get<TH1>("h1"), want.get());
}

TEST_F(Hadd, JsrootReadsTheMerge) {
  const interop_test::Jsroot js = interop_test::FindJsroot(ROOTLITE_BINARY_DIR, ROOTLITE_SOURCE_DIR);
  REQUIRE_REFERENCE(js.ok(), js.skipReason);
  const std::string target = dir_.Path("sum.root");
  ASSERT_EQ(RunHadd(Quote(target) + " " + Sources(), dir_.Path("")).status, 0);
  const interop_test::Summary s = interop_test::Summarise(js, target);
  ASSERT_TRUE(s.error.empty()) << s.error;
  // JSROOT must have had nothing to report while it read the target.
  EXPECT_EQ(s.json["messages"].size(), 0u) << s.text.substr(0, 2000);
  const interop_test::Json& tree = interop_test::Key(s.json["keys"], "T")["object"]["tree"];
  EXPECT_EQ(tree["entries"].num(), 12);
  // The expected sum comes from the formula that gives the entries their x values, not from
  // reading the target, so it does not depend on this library's reader.
  double xsum = 0;
  for (int f = 0; f < 3; ++f)
    for (int e = 0; e < kEntries[f]; ++e) xsum += chain_test::XOf(f, e);
  for (const interop_test::Json& b : tree["branches"].items())
    if (b["name"].str() == "x") EXPECT_EQ(b["sum"].num(), xsum);
  const interop_test::Json& h1 = interop_test::Key(s.json["keys"], "h1")["object"]["hist"];
  EXPECT_EQ(h1["entries"].num(), 180);
  std::unique_ptr<TFile> f(TFile::Open(target.c_str()));
  // Element 2 of the statistics is the sum of weight times x. The lambda reads it from the target
  // inside the expression, so JSROOT's number is compared with this library's for the same file.
  EXPECT_NEAR(h1["tsumwx"].num(), [&] { Double_t st[TH1::kNstat]; f->Get<TH1>("h1")->GetStats(st); return st[2]; }(), 1e-9);
}

// ROOT's own files merged with themselves: as JSROOT reads them, every tree has twice the
// entries and values and twice each branch's sum, every histogram twice its entries and sums.
TEST_F(Hadd, RootFilesMergedWithThemselvesDouble) {
  const interop_test::Jsroot js = interop_test::FindJsroot(ROOTLITE_BINARY_DIR, ROOTLITE_SOURCE_DIR);
  REQUIRE_REFERENCE(js.ok(), js.skipReason);
  const std::string shared = std::string(ROOTLITE_SHARED_DIR) + "/root-files/";
  // A TNtuple, TH1F/TH2F/TProfile; strings, fixed and counted arrays of every basic type;
  // the same with ROOT 5's layout; TH1F and TH2F of another writer.
  for (const char* name : {"hsimple-6.15", "uproot-sample-6.20.04-lz4", "uproot-sample-5.30.00-zlib",
                           "uproot-hepdata-example", "uproot-HZZ-zstd"}) {
    SCOPED_TRACE(name);
    const std::string source = shared + name + ".root";
    REQUIRE_REFERENCE(interop_test::Exists(source), "reference file " + source + " is missing");
    const std::string target = dir_.Path(std::string(name) + "-twice.root");
    // The same source is named twice, which the tool must take as two inputs.
    const ToolRun r = RunHadd("-v 0 " + Quote(target) + " " + Quote(source) + " " + Quote(source), dir_.Path(""));
    ASSERT_EQ(r.status, 0) << r.err;
    const interop_test::Summary once = interop_test::Summarise(js, source);
    const interop_test::Summary twice = interop_test::Summarise(js, target);
    ASSERT_TRUE(once.error.empty() && twice.error.empty()) << once.error << twice.error;
    EXPECT_EQ(twice.json["messages"].size(), 0u) << twice.text.substr(0, 1000);
    // Counts the comparisons made, as the loops below pass over whatever they do not find.
    int compared = 0;
    for (const interop_test::Json& k : once.json["keys"].items()) {
      // A name can have several cycles in the source. Only the one that Key returns is compared,
      // since the look-up in the target goes by name alone.
      if (k["cycle"].num() != interop_test::Key(once.json["keys"], k["name"].str())["cycle"].num()) continue;
      const interop_test::Json& got = interop_test::Key(twice.json["keys"], k["name"].str())["object"];
      if (k["object"].has("tree")) {
        EXPECT_EQ(got["class"].str(), k["object"]["class"].str());
        EXPECT_EQ(got["tree"]["entries"].num(), 2 * k["object"]["tree"]["entries"].num()) << k["name"].str();
        for (const interop_test::Json& b : k["object"]["tree"]["branches"].items()) {
          // Some branches have no values in the summary, so there is nothing to double.
          if (!b.has("values")) continue;
          for (const interop_test::Json& m : got["tree"]["branches"].items())
            if (m["name"].str() == b["name"].str()) {
              EXPECT_EQ(m["values"].num(), 2 * b["values"].num()) << b["name"].str();
              // Relative to the source's sum, with the 1 keeping the allowance above zero when
              // that sum is 0.
              EXPECT_NEAR(m["sum"].num(), 2 * b["sum"].num(), 1e-9 * (1 + std::fabs(b["sum"].num()))) << b["name"].str();
              ++compared;
            }
        }
      } else if (k["object"].has("hist")) {
        EXPECT_EQ(got["hist"]["entries"].num(), 2 * k["object"]["hist"]["entries"].num()) << k["name"].str();
        EXPECT_NEAR(got["hist"]["tsumwx"].num(), 2 * k["object"]["hist"]["tsumwx"].num(),
                    1e-9 * (1 + std::fabs(k["object"]["hist"]["tsumwx"].num()))) << k["name"].str();
        ++compared;
      }
    }
    // Without this a summary in which no branch or histogram was matched would pass unnoticed.
    EXPECT_GT(compared, 0);
  }
}

}  // namespace
