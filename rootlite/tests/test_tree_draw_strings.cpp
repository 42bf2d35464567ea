// TTree::Draw, Scan and TTreeFormula on string leaves: labelled bins in order of first
// appearance, string comparisons in selections, mixed string and number draws, and
// strings refused where a number is needed.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TAxis.h"
#include "TCanvas.h"
#include "TDirectory.h"
#include "TFile.h"
#include "TGraph.h"
#include "TH1.h"
#include "TH2.h"
#include "TH3.h"
#include "TList.h"
#include "TProfile.h"
#include "TROOT.h"
#include "TTree.h"
#include "TTreeFormula.h"
#include "TVirtualPad.h"
#include "test_reference.h"

namespace {

// The expected labels, counts, means and rows of the tests on Staff are worked out by hand from
// these two tables and Cost, so a changed or reordered entry means working them out again. Entries
// 0 and 2 share the pair FR/EP; the other pairs occur once.
constexpr int kEntries = 8;
const char* const kNation[kEntries] = {"FR", "CH", "FR", "DE", "CH", "FR", "IT", "DE"};
const char* const kDivision[kEntries] = {"EP", "TH", "EP", "EP", "PS", "TH", "EP", "PS"};

// Entry i: Nation and Division as C strings (leaves of their own, as cernbuild writes
// them), Cost = 100 * (i + 1).
struct Staff {
  // The null directory leaves the tree unattached, so it lives and dies with this object. The
  // branches hold the addresses of the members below, so a Staff must not be copied or moved.
  TTree tree{"T", "staff", 99, nullptr};
  // Room for three characters and the terminating null; snprintf would cut a longer code short.
  char nation[4] = {};
  char division[4] = {};
  int cost = 0;
  Staff() {
    tree.Branch("Nation", nation, "Nation/C");
    tree.Branch("Division", division, "Division/C");
    tree.Branch("Cost", &cost, "Cost/I");
    // Fill reads whatever the three buffers hold at that moment, so they are set before each call.
    for (int i = 0; i < kEntries; ++i) {
      std::snprintf(nation, sizeof nation, "%s", kNation[i]);
      std::snprintf(division, sizeof division, "%s", kDivision[i]);
      cost = 100 * (i + 1);
      tree.Fill();
    }
  }
};

// The labels of an axis, bin by bin.
std::vector<std::string> Labels(const TAxis* a) {
  // Bins run from 1 to GetNbins, leaving out underflow and overflow. A bin without a label would
  // give an empty string, so comparing the whole vector also checks that the axis has no spare
  // bins.
  std::vector<std::string> out;
  for (Int_t b = 1; b <= a->GetNbins(); ++b) out.push_back(a->GetBinLabel(b));
  return out;
}

std::vector<double> Contents(const TH1* h) {
  std::vector<double> out;
  for (Int_t b = 1; b <= h->GetNbinsX(); ++b) out.push_back(h->GetBinContent(b));
  return out;
}

// Gives null when the current directory has no htemp or it is not a histogram. The tests fetch it
// again after a new draw, because a pointer from an earlier one may be stale.
TH1* Htemp() { return dynamic_cast<TH1*>(gDirectory->Get("htemp")); }

TEST(TreeDrawStrings, OneStringFillsLabelledBinsInOrderOfFirstAppearance) {
  struct Case {
    const char* expr;
    const char* sel;
    std::vector<std::string> labels;
    std::vector<double> contents;
    // The number of entries that pass the selection, which is not the sum of the bins when the
    // selection is a weight.
    Long64_t rows;
  };
  // In the weighted case the selection gives Cost for FR and 0 for the others: entries 0, 2 and 5
  // put 100 + 300 + 600 = 1000 in one bin, yet count as 3 rows. In the strstr case Division must
  // contain P (EP, PS) and Nation must have no E, which drops DE; entries 0, 2, 4 and 6 remain,
  // giving EP 3 and PS 1.
  const Case cases[] = {
      {"Nation", "", {"FR", "CH", "DE", "IT"}, {3, 2, 2, 1}, 8},
      {"Division", "", {"EP", "TH", "PS"}, {4, 2, 2}, 8},
      {"Nation", "Division==\"EP\"", {"FR", "DE", "IT"}, {2, 1, 1}, 4},
      {"Nation", "\"EP\"!=Division && Cost>200", {"CH", "FR", "DE"}, {1, 1, 1}, 3},
      {"Nation", "Nation==Division", {}, {}, 0},
      {"Nation", "(Nation==\"FR\")*Cost", {"FR"}, {100 + 300 + 600}, 3},
      {"Division", "strstr(Division, \"P\") && !strstr(Nation, \"E\")", {"EP", "PS"}, {3, 1}, 4},
  };
  Staff s;
  for (const Case& c : cases) {
    const Long64_t rows = s.tree.Draw(c.expr, c.sel, "goff");
    EXPECT_EQ(rows, c.rows) << c.expr << " {" << c.sel << "}";
    TH1* h = Htemp();
    ASSERT_NE(h, nullptr) << c.expr << " {" << c.sel << "}";
    double total = 0;
    for (double v : c.contents) total += v;
    // A selection that matches nothing is no error: Draw returns 0 and still leaves an htemp, with
    // no entries. There are no labels to compare then.
    if (c.labels.empty()) {
      EXPECT_EQ(h->GetEntries(), 0) << c.sel;
      continue;
    }
    EXPECT_EQ(Labels(h->GetXaxis()), c.labels) << c.expr << " {" << c.sel << "}";
    EXPECT_EQ(Contents(h), c.contents) << c.expr << " {" << c.sel << "}";
    EXPECT_DOUBLE_EQ(h->GetSumOfWeights(), total) << c.sel;
    EXPECT_STREQ(h->GetXaxis()->GetTitle(), c.expr);
    // The title is the expression, followed by the selection in braces if there is one.
    const std::string title = std::string(c.expr) + (std::string(c.sel).size() > 1 ? " {" + std::string(c.sel) + "}" : "");
    EXPECT_EQ(h->GetTitle(), title);
  }
  // GetV1 holds the centres of the strings' bins, entry by entry.
  ASSERT_EQ(s.tree.Draw("Nation", "", "goff"), kEntries);
  // The labels sit in unit bins starting at 0, so the label in bin b has its centre at b - 0.5;
  // DE, the third one met, is at 2.5.
  const std::map<std::string, double> centre = {{"FR", 0.5}, {"CH", 1.5}, {"DE", 2.5}, {"IT", 3.5}};
  for (int i = 0; i < kEntries; ++i) EXPECT_EQ(s.tree.GetV1()[i], centre.at(kNation[i])) << i;
}

TEST(TreeDrawStrings, TwoVariablesAndMixedStringNumber) {
  Staff s;
  // String against string: a TH2 labelled on both axes (x the second expression).
  ASSERT_EQ(s.tree.Draw("Nation:Division", "", "goff"), kEntries);
  auto* h2 = dynamic_cast<TH2*>(Htemp());
  ASSERT_NE(h2, nullptr);
  EXPECT_EQ(Labels(h2->GetXaxis()), (std::vector<std::string>{"EP", "TH", "PS"}));
  EXPECT_EQ(Labels(h2->GetYaxis()), (std::vector<std::string>{"FR", "CH", "DE", "IT"}));
  for (int i = 0; i < kEntries; ++i) {
    // Counts the entries with the same pair as entry i, which is what their common cell must hold:
    // 2 for FR/EP, 1 for the rest.
    int count = 0;
    for (int j = 0; j < kEntries; ++j)
      count += std::string(kNation[j]) == kNation[i] && std::string(kDivision[j]) == kDivision[i];
    // GetV1 holds the first expression (y) and GetV2 the second (x). Looking the stored values up
    // on the axes must lead back to the strings of the entry, which ties the value arrays to the
    // labels.
    const Int_t bx = h2->GetXaxis()->FindFixBin(s.tree.GetV2()[i]);
    const Int_t by = h2->GetYaxis()->FindFixBin(s.tree.GetV1()[i]);
    EXPECT_STREQ(h2->GetXaxis()->GetBinLabel(bx), kDivision[i]);
    EXPECT_STREQ(h2->GetYaxis()->GetBinLabel(by), kNation[i]);
    EXPECT_EQ(h2->GetBinContent(bx, by), count) << kNation[i] << " " << kDivision[i];
  }

  // A number against a string: labelled x, y binned by ROOT's automatic rule.
  ASSERT_EQ(s.tree.Draw("Cost:Nation", "", "goff"), kEntries);
  h2 = dynamic_cast<TH2*>(Htemp());
  ASSERT_NE(h2, nullptr);
  EXPECT_EQ(Labels(h2->GetXaxis()), (std::vector<std::string>{"FR", "CH", "DE", "IT"}));
  EXPECT_EQ(h2->GetYaxis()->GetLabels(), nullptr);
  EXPECT_LE(h2->GetYaxis()->GetXmin(), 100);
  // Strictly greater, since the upper edge of an axis is outside its last bin: with a maximum of
  // exactly 800 the last entry would land in the overflow.
  EXPECT_GT(h2->GetYaxis()->GetXmax(), 800);
  EXPECT_EQ(h2->GetEntries(), kEntries);
  for (int i = 0; i < kEntries; ++i) EXPECT_EQ(s.tree.GetV1()[i], 100 * (i + 1));

  // The profile of a number per string: one bin per label, the mean of each.
  ASSERT_EQ(s.tree.Draw("Cost:Nation>>hp", "", "prof,goff"), kEntries);
  auto* hp = dynamic_cast<TProfile*>(gDirectory->Get("hp"));
  ASSERT_NE(hp, nullptr);
  EXPECT_EQ(Labels(hp->GetXaxis()), (std::vector<std::string>{"FR", "CH", "DE", "IT"}));
  // In label order: FR 333.33, CH 350, DE 600 and IT 700.
  const double means[] = {(100 + 300 + 600) / 3.0, (200 + 500) / 2.0, (400 + 800) / 2.0, 700};
  for (int b = 1; b <= 4; ++b) EXPECT_NEAR(hp->GetBinContent(b), means[b - 1], 1e-9) << b;
  delete hp;
  // "prof" means nothing to one expression; a profile of a string is refused.
  ASSERT_EQ(s.tree.Draw("Nation", "", "prof goff"), kEntries);
  EXPECT_EQ(Labels(Htemp()->GetXaxis()), (std::vector<std::string>{"FR", "CH", "DE", "IT"}));
  testing::internal::CaptureStderr();
  // Here the string is the y expression, the quantity to be averaged, whereas in Cost:Nation it
  // only picks the bin.
  EXPECT_EQ(s.tree.Draw("Nation:Cost", "", "prof,goff"), -1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("is a string"), std::string::npos);
}

TEST(TreeDrawStrings, NamedAndExistingLabelledHistograms) {
  Staff s;
  // An existing histogram keeps its labels first and grows by the new ones.
  auto* h = new TH1F("hn", "nations", 2, 0, 2);
  h->GetXaxis()->SetBinLabel(1, "IT");
  h->GetXaxis()->SetBinLabel(2, "FR");
  testing::internal::CaptureStderr();
  ASSERT_EQ(s.tree.Draw("Nation>>hn", "", "goff"), kEntries);
  testing::internal::GetCapturedStderr();
  // The same object must have been filled, not replaced, or h would no longer be valid in the
  // checks below.
  ASSERT_EQ(gDirectory->Get("hn"), h);
  EXPECT_EQ(Labels(h->GetXaxis()), (std::vector<std::string>{"IT", "FR", "CH", "DE"}));
  EXPECT_EQ(Contents(h), (std::vector<double>{1, 3, 2, 2}));
  // ">>+" adds to it.
  ASSERT_EQ(s.tree.Draw("Nation>>+hn", "Cost<=200", "goff"), 2);
  EXPECT_EQ(Contents(h), (std::vector<double>{1, 4, 3, 2}));
  delete h;
  // A new named histogram: labelled, the name's title rule as ROOT's.
  ASSERT_EQ(s.tree.Draw("Nation:Division>>hN", "", "text goff"), kEntries);
  auto* hN = dynamic_cast<TH2F*>(gDirectory->Get("hN"));
  ASSERT_NE(hN, nullptr);
  EXPECT_STREQ(hN->GetTitle(), "Nation:Division");
  EXPECT_EQ(hN->GetNbinsX(), 3);
  EXPECT_EQ(hN->GetNbinsY(), 4);
  EXPECT_EQ(hN->GetBinContent(1, 1), 2);  // EP, FR
  delete hN;
}

TEST(TreeDrawStrings, LabelsMetAfterTheFirstBatchGrowTheAxis) {
  // With an estimate of 3 values, the histogram is made from the first three entries (FR,
  // CH) and the later labels are added by the axis.
  Staff s;
  // DE first appears in entry 3 and IT in entry 6, both after the first batch.
  s.tree.SetEstimate(3);
  ASSERT_EQ(s.tree.Draw("Nation", "", "goff"), kEntries);
  TH1* h = Htemp();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(Labels(h->GetXaxis()), (std::vector<std::string>{"FR", "CH", "DE", "IT"}));
  EXPECT_EQ(Contents(h), (std::vector<double>{3, 2, 2, 1}));
  // Three expressions go to z:y:x, so Nation labels z, Division labels y and Cost is the plain
  // numeric x axis. PS first appears in entry 4, so the y axis has to grow as well as z.
  ASSERT_EQ(s.tree.Draw("Nation:Division:Cost", "", "goff"), kEntries);
  auto* h3 = dynamic_cast<TH3*>(Htemp());
  ASSERT_NE(h3, nullptr);
  EXPECT_EQ(Labels(h3->GetYaxis()), (std::vector<std::string>{"EP", "TH", "PS"}));
  EXPECT_EQ(Labels(h3->GetZaxis()), (std::vector<std::string>{"FR", "CH", "DE", "IT"}));
  EXPECT_EQ(h3->GetXaxis()->GetLabels(), nullptr);
  EXPECT_EQ(h3->GetEntries(), kEntries);
  // A profile's axis cannot grow: the draw stops and says so, nothing lands in a wrong bin.
  testing::internal::CaptureStderr();
  // The first batch gives the profile bins for FR and CH. Entry 3 brings DE, the first label
  // without a bin, so the message names DE and not IT.
  EXPECT_EQ(s.tree.Draw("Cost:Nation>>hq", "", "prof,goff"), -1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("no bin of hq for the label \"DE\" of \"Nation\""), std::string::npos) << err;
  delete gDirectory->Get("hq");
}

TEST(TreeDrawStrings, DrawnStringsGiveALabelledFrame) {
  Staff s;
  TCanvas c("cstr", "", 400, 300);
  ASSERT_EQ(s.tree.Draw("Nation", ""), kEntries);
  auto* h = dynamic_cast<TH1*>(gPad->GetListOfPrimitives()->FindObject("htemp"));
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(Labels(h->GetXaxis()), (std::vector<std::string>{"FR", "CH", "DE", "IT"}));
  // Two strings draw as ROOT's scatter plot: the labelled htemp as frame, the points a graph.
  c.Clear();
  ASSERT_EQ(s.tree.Draw("Nation:Division", ""), kEntries);
  h = dynamic_cast<TH1*>(gPad->GetListOfPrimitives()->FindObject("htemp"));
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(Labels(h->GetXaxis()), (std::vector<std::string>{"EP", "TH", "PS"}));
  EXPECT_EQ(Labels(h->GetYaxis()), (std::vector<std::string>{"FR", "CH", "DE", "IT"}));
  TGraph* g = nullptr;
  TIter next(gPad->GetListOfPrimitives());
  while (TObject* o = next())
    if (auto* gr = dynamic_cast<TGraph*>(o)) g = gr;
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->GetN(), kEntries);
  // Point 1 is entry 1, CH in TH. Both are the second label on their axes, hence 1.5 twice.
  EXPECT_EQ(g->GetX()[1], 1.5);  // TH
  EXPECT_EQ(g->GetY()[1], 1.5);  // CH
}

TEST(TreeDrawStrings, ScanPrintsTheStrings) {
  Staff s;
  testing::internal::CaptureStdout();
  const Long64_t rows = s.tree.Scan("Nation:Division:Cost", "Nation==\"FR\"");
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(rows, 3);
  // The Row column shows the entry number in the tree, not a running count, so it reads 0, 2, 5.
  // The closing line repeats the returned row count.
  EXPECT_EQ(out,
            "************************************************\n"
            "*    Row   *    Nation *  Division *      Cost *\n"
            "************************************************\n"
            "*        0 *        FR *        EP *       100 *\n"
            "*        2 *        FR *        EP *       300 *\n"
            "*        5 *        FR *        TH *       600 *\n"
            "************************************************\n"
            "==> 3 selected entries\n");
}

TEST(TreeDrawStrings, FormulaGivesTheStringOfTheEntry) {
  Staff s;
  TTreeFormula nation("n", "Nation", &s.tree);
  TTreeFormula french("f", "Nation == \"FR\"", &s.tree);
  TTreeFormula literal("l", "\"FR\"", &s.tree);
  // A formula that failed to compile has dimension 0, so this stops the test before anything is
  // evaluated.
  ASSERT_EQ(nation.GetNdim(), 1);
  EXPECT_TRUE(nation.IsString());
  // A comparison of strings yields the number 0 or 1, so the formula as a whole is not a string.
  EXPECT_FALSE(french.IsString());
  EXPECT_TRUE(literal.IsString());
  for (int i = 0; i < kEntries; ++i) {
    // The formulas read the entry loaded last, so this has to come before the evaluations.
    s.tree.LoadTree(i);
    EXPECT_STREQ(nation.EvalStringInstance(), kNation[i]) << i;
    EXPECT_EQ(french.EvalInstance(), std::string(kNation[i]) == "FR" ? 1 : 0) << i;
    // The numeric value of a string formula is a position on a labelled axis; with no axis set it
    // is 0 for every entry.
    EXPECT_EQ(nation.EvalInstance(), 0) << "no axis given";
  }
  EXPECT_STREQ(literal.EvalStringInstance(), "FR");
}

TEST(TreeDrawStrings, StringsWhereANumberIsNeededAreRefused) {
  Staff s;
  struct Case {
    const char* varexp;
    const char* sel;
    const char* message;
  };
  // The messages are fragments searched for in the error output. In a mixed comparison the string
  // side is the one named, be it a leaf (Nation==1) or a literal (Cost=="FR"). The last case lacks
  // its closing quote and fails in parsing.
  const Case cases[] = {
      {"Nation*2", "", "the string Nation is used as a number"},
      {"Cost", "Nation+1>0", "the string Nation is used as a number"},
      {"sqrt(Division)", "", "the string Division is used as a number"},
      {"Cost", "Nation==1", "the string Nation is used as a number"},
      {"Cost", "Cost==\"FR\"", "the string \"FR\" is used as a number"},
      {"Sum$(Nation)", "", "the string Nation is used as a number"},
      {"Nation[0]", "", "the string \"Nation\" cannot be indexed"},
      {"Cost", "strstr(Nation, 3)", "strstr takes two strings"},
      {"Cost", "Nation", "the selection \"Nation\" is a string"},
      {"Cost", "Nation==\"FR", "Bad numerical expression"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    // -1 marks a refused draw, as distinct from the 0 of a valid selection that matches nothing.
    EXPECT_EQ(s.tree.Draw(c.varexp, c.sel, "goff"), -1) << c.varexp << " {" << c.sel << "}";
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.message), std::string::npos) << c.varexp << " {" << c.sel << "}: " << err;
  }
}

TEST(TreeDrawStrings, StdStringAndTStringBranchesOfARootFile) {
  const std::string path = std::string(ROOTLITE_SHARED_DIR) + "/root-files-2/uproot-stl_containers.root";
  std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
  REQUIRE_REFERENCE(f && !f->IsZombie(), "missing " << path);
  // The tree belongs to the file: it must not be deleted here, and f has to outlive its use.
  auto* t = f->Get<TTree>("tree");
  ASSERT_NE(t, nullptr);
  const std::vector<std::string> words = {"one", "two", "three", "four", "five"};
  for (const char* branch : {"string", "tstring"}) {
    ASSERT_EQ(t->Draw(branch, "", "goff"), 5) << branch;
    TH1* h = Htemp();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Labels(h->GetXaxis()), words) << branch;
    // Parentheses, not braces: five bins of content 1, as the five words differ.
    EXPECT_EQ(Contents(h), (std::vector<double>(5, 1))) << branch;
  }
  // The selection also reads tstring, which is not drawn. It drops "two" and "four", so labels are
  // made only for entries that pass.
  ASSERT_EQ(t->Draw("string", "tstring!=\"two\" && string!=\"four\"", "goff"), 3);
  EXPECT_EQ(Labels(Htemp()->GetXaxis()), (std::vector<std::string>{"one", "three", "five"}));
  testing::internal::CaptureStdout();
  // The last argument limits the scan to two entries. With no selection given, the expected output
  // has no closing line with a count.
  EXPECT_EQ(t->Scan("string:tstring", "", "", 2), 2);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "************************************\n"
            "*    Row   *    string *   tstring *\n"
            "************************************\n"
            "*        0 *       one *       one *\n"
            "*        1 *       two *       two *\n"
            "************************************\n");
}

}  // namespace

namespace {

TEST(TreeDrawStrings, SplitStringMembersAreStringsNotTheirLengths) {
  // An Event split to its members: Str a TString, StdStr a std::string ("evt-000" ...).
  const std::string path = std::string(ROOTLITE_SHARED_DIR) + "/root-files-2/uproot-small-evnt-tree-fullsplit.root";
  std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
  REQUIRE_REFERENCE(f && !f->IsZombie(), "missing " << path);
  auto* t = f->Get<TTree>("tree");
  ASSERT_NE(t, nullptr);
  for (const char* branch : {"Str", "StdStr"}) {
    // The two members carry different prefixes, so reading one in place of the other would show in
    // the labels.
    const std::string prefix = std::string(branch) == "Str" ? "evt-" : "std-";
    ASSERT_EQ(t->Draw(branch, "I32 < 12", "goff"), 12) << branch;
    TH1* h = Htemp();
    ASSERT_NE(h, nullptr);
    // The strings compared here are all seven characters long; drawn as lengths they would share
    // one value instead of filling twelve labelled bins.
    ASSERT_EQ(h->GetNbinsX(), 12) << branch;
    for (int b = 1; b <= 12; ++b) {
      char want[16];
      // Bin b holds entry b - 1, so bin 1 is "evt-000" or "std-000" and bin 12 ends in 011.
      std::snprintf(want, sizeof want, "%s%03d", prefix.c_str(), b - 1);
      EXPECT_STREQ(h->GetXaxis()->GetBinLabel(b), want) << branch;
      EXPECT_EQ(h->GetBinContent(b), 1) << branch << " " << want;
    }
  }
  // Each string belongs to its own entry.
  ASSERT_EQ(t->Draw("I32", "Str==\"evt-042\" && StdStr==\"std-042\"", "goff"), 1);
  EXPECT_EQ(t->GetV1()[0], 42);
}

}  // namespace
