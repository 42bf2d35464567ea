// TTree::Draw, Project, Scan and TTreeFormula on a small tree whose every value is known:
// expressions against values computed here, ROOT's binning rules, targets, options,
// the pad, and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TCanvas.h"
#include "TChain.h"
#include "TFile.h"
#include "TDirectory.h"
#include "TEntryList.h"
#include "TEventList.h"
#include "TGraph.h"
#include "TH1.h"
#include "TH2.h"
#include "TList.h"
#include "TNtuple.h"
#include "TProfile.h"
#include "TProfile2D.h"
#include "TROOT.h"
#include "TTree.h"
#include "TTreeFormula.h"
#include "TVirtualPad.h"
#include "test_reference.h"
#include "test_tree_chain.h"

namespace {

constexpr int kEntries = 12;

// Entry i: x = i - 3.5 (double), n = i % 4 (int), arr = n floats 10*i + k (counted by n),
// fix = three ints i, 2i, 3i, v = a vector of (i % 3) + 1 doubles 0.5 * k.
struct Fixture {
  TTree tree{"t", "test tree", 99, nullptr};
  double x = 0;
  int n = 0;
  float arr[8] = {};
  int fix[3] = {};
  std::vector<double>* v = new std::vector<double>();

  Fixture() {
    tree.Branch("x", &x, "x/D");
    tree.Branch("n", &n, "n/I");
    tree.Branch("arr", arr, "arr[n]/F");
    tree.Branch("fix", fix, "fix[3]/I");
    tree.Branch("v", &v);
    for (int i = 0; i < kEntries; ++i) {
      x = i - 3.5;
      n = i % 4;
      for (int k = 0; k < n; ++k) arr[k] = float(10 * i + k);
      for (int k = 0; k < 3; ++k) fix[k] = (k + 1) * i;
      v->assign(size_t(i % 3 + 1), 0);
      for (size_t k = 0; k < v->size(); ++k) (*v)[k] = 0.5 * double(k);
      tree.Fill();
    }
  }
  ~Fixture() { delete v; }

  // The values of entry i, as the fixture wrote them.
  static double X(int i) { return i - 3.5; }
  static int N(int i) { return i % 4; }
  static double Arr(int i, int k) { return 10 * i + k; }
  static int Fix(int i, int k) { return (k + 1) * i; }
  static int VLen(int i) { return i % 3 + 1; }
  static double V(int, int k) { return 0.5 * k; }
};

// What GetV1 holds after Draw(expr, sel, "goff"), built here from the fixture's rules.
struct ExpressionCase {
  const char* expr;
  const char* sel;
  std::function<void(int, std::vector<double>&)> expected;  // appends entry i's values
};

TEST(TreeDraw, ExpressionsGiveTheValuesOfEveryEntry) {
  Fixture f;
  using V = std::vector<double>;
  const std::vector<ExpressionCase> cases = {
      {"x", "", [](int i, V& o) { o.push_back(Fixture::X(i)); }},
      {"x*2+1", "", [](int i, V& o) { o.push_back(Fixture::X(i) * 2 + 1); }},
      {"-x^2", "", [](int i, V& o) { o.push_back(-Fixture::X(i) * Fixture::X(i)); }},
      {"2**3**2", "", [](int, V& o) { o.push_back(512); }},
      {"x > 0 ? 1 : -1", "", [](int i, V& o) { o.push_back(Fixture::X(i) > 0 ? 1 : -1); }},
      {"!(x > 0) && n != 2 || n == 3", "",
       [](int i, V& o) { o.push_back((!(Fixture::X(i) > 0) && Fixture::N(i) != 2) || Fixture::N(i) == 3); }},
      {"n % 3 + (n & 1) + (n | 4) + (n << 2)", "",
       [](int i, V& o) { int k = Fixture::N(i); o.push_back(k % 3 + (k & 1) + (k | 4) + (k << 2)); }},
      {"TMath::Sqrt(fabs(x)) + sin(x) + TMath::Power(n, 2) + TMath::Max(x, n)", "",
       [](int i, V& o) {
         const double a = Fixture::X(i);
         const int k = Fixture::N(i);
         o.push_back(std::sqrt(std::fabs(a)) + std::sin(a) + k * k + std::max(a, double(k)));
       }},
      {"TMath::Pi() + pi", "", [](int, V& o) { o.push_back(2 * M_PI); }},
      // Division by zero gives 0, as ROOT's formulas.
      {"1/n", "", [](int i, V& o) { o.push_back(Fixture::N(i) ? 1.0 / Fixture::N(i) : 0); }},
      {"fix[1]", "", [](int i, V& o) { o.push_back(Fixture::Fix(i, 1)); }},
      // An array without index loops over its elements; "[]" says the same.
      {"fix", "", [](int i, V& o) { for (int k = 0; k < 3; ++k) o.push_back(Fixture::Fix(i, k)); }},
      {"fix[]", "", [](int i, V& o) { for (int k = 0; k < 3; ++k) o.push_back(Fixture::Fix(i, k)); }},
      {"arr", "", [](int i, V& o) { for (int k = 0; k < Fixture::N(i); ++k) o.push_back(Fixture::Arr(i, k)); }},
      // A constant index outside an entry's array leaves that entry out.
      {"arr[1]", "", [](int i, V& o) { if (Fixture::N(i) > 1) o.push_back(Fixture::Arr(i, 1)); }},
      {"v", "", [](int i, V& o) { for (int k = 0; k < Fixture::VLen(i); ++k) o.push_back(Fixture::V(i, k)); }},
      // Two arrays loop together up to the shorter; a scalar joins every instance.
      {"arr + v + x", "",
       [](int i, V& o) {
         for (int k = 0; k < std::min(Fixture::N(i), Fixture::VLen(i)); ++k)
           o.push_back(Fixture::Arr(i, k) + Fixture::V(i, k) + Fixture::X(i));
       }},
      // An index outside its array leaves the entry out whichever formula holds it.
      {"fix", "arr[2] > 0", [](int i, V& o) { if (Fixture::N(i) > 2) for (int k = 0; k < 3; ++k) o.push_back(Fixture::Fix(i, k)); }},
      {"fix[n-1]", "n > 0", [](int i, V& o) { if (Fixture::N(i) > 0) o.push_back(Fixture::Fix(i, Fixture::N(i) - 1)); }},
      // Iteration$ counts the instances of the arrays it is drawn with; alone it is 0.
      {"Iteration$", "", [](int, V& o) { o.push_back(0); }},
      {"10*Iteration$ + v", "", [](int i, V& o) { for (int k = 0; k < Fixture::VLen(i); ++k) o.push_back(10 * k + Fixture::V(i, k)); }},
      {"Length$(arr)", "", [](int i, V& o) { o.push_back(Fixture::N(i)); }},
      {"v.size() + 10*@v.size()", "", [](int i, V& o) { o.push_back(11 * Fixture::VLen(i)); }},
      {"Length$ + 0*fix", "", [](int, V& o) { for (int k = 0; k < 3; ++k) o.push_back(3); }},
      {"Sum$(fix)", "", [](int i, V& o) { o.push_back(6 * i); }},
      {"Max$(arr) - Min$(arr)", "", [](int i, V& o) { o.push_back(Fixture::N(i) > 1 ? Fixture::N(i) - 1 : 0); }},
      {"Sum$(arr > 10*Entry$)", "", [](int i, V& o) { o.push_back(std::max(Fixture::N(i) - 1, 0)); }},
      {"Alt$(arr[2], -1)", "", [](int i, V& o) { o.push_back(Fixture::N(i) > 2 ? Fixture::Arr(i, 2) : -1); }},
      {"Entry$ + Entries$", "", [](int i, V& o) { o.push_back(i + kEntries); }},
      // A selection that loops selects instance by instance.
      {"arr", "arr > 10*Entry$", [](int i, V& o) { for (int k = 1; k < Fixture::N(i); ++k) o.push_back(Fixture::Arr(i, k)); }},
      {"x", "n == 2", [](int i, V& o) { if (Fixture::N(i) == 2) o.push_back(Fixture::X(i)); }},
  };
  for (const ExpressionCase& c : cases) {
    std::vector<double> want;
    for (int i = 0; i < kEntries; ++i) c.expected(i, want);
    const Long64_t rows = f.tree.Draw(c.expr, c.sel, "goff");
    ASSERT_EQ(rows, Long64_t(want.size())) << c.expr << " {" << c.sel << "}";
    ASSERT_EQ(f.tree.GetSelectedRows(), rows);
    const double* got = f.tree.GetV1();
    ASSERT_TRUE(got || want.empty()) << c.expr;
    for (size_t k = 0; k < want.size(); ++k)
      EXPECT_NEAR(got[k], want[k], 1e-12 * (1 + std::fabs(want[k]))) << c.expr << " value " << k;
  }
}

TEST(TreeDraw, SelectionWeighsValues) {
  Fixture f;
  ASSERT_EQ(f.tree.Draw("x", "n", "goff"), 9);  // n == 0 weighs 0: left out
  const double* w = f.tree.GetW();
  const double* x = f.tree.GetV1();
  for (int k = 0; k < 9; ++k) EXPECT_EQ(w[k], Fixture::N(int(x[k] + 3.5)));
  auto* h = dynamic_cast<TH1*>(gDirectory->Get("htemp"));
  ASSERT_NE(h, nullptr);
  EXPECT_DOUBLE_EQ(h->GetSumOfWeights(), 1 + 2 + 3 + 1 + 2 + 3 + 1 + 2 + 3);
}

TEST(TreeDraw, AutomaticBinningFollowsRootsRules) {
  Fixture f;
  // Doubles: 100 bins over the values' range widened by a tenth and rounded.
  ASSERT_EQ(f.tree.Draw("x", "", "goff"), kEntries);
  auto* h = dynamic_cast<TH1*>(gDirectory->Get("htemp"));
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->GetNbinsX(), 100);
  EXPECT_DOUBLE_EQ(h->GetXaxis()->GetXmin(), -4.6);
  EXPECT_DOUBLE_EQ(h->GetXaxis()->GetXmax(), 8.6);
  EXPECT_STREQ(h->GetXaxis()->GetTitle(), "x");
  EXPECT_STREQ(h->GetTitle(), "x");
  EXPECT_EQ(h->GetEntries(), kEntries);
  // An integer leaf: whole-number bins.
  ASSERT_EQ(f.tree.Draw("fix[0]", "x > -10", "goff"), kEntries);
  h = dynamic_cast<TH1*>(gDirectory->Get("htemp"));
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->GetNbinsX(), 12);
  EXPECT_DOUBLE_EQ(h->GetXaxis()->GetXmin(), 0);
  EXPECT_DOUBLE_EQ(h->GetXaxis()->GetXmax(), 12);
  EXPECT_STREQ(h->GetTitle(), "fix[0] {x > -10}");
  for (int b = 1; b <= 12; ++b) EXPECT_EQ(h->GetBinContent(b), 1) << b;
  // Two variables: 40 x 40 bins, x the second expression.
  ASSERT_EQ(f.tree.Draw("x:n", "", "goff"), kEntries);
  auto* h2 = dynamic_cast<TH2*>(gDirectory->Get("htemp"));
  ASSERT_NE(h2, nullptr);
  EXPECT_EQ(h2->GetNbinsY(), 40);
  EXPECT_STREQ(h2->GetXaxis()->GetTitle(), "n");
  EXPECT_STREQ(h2->GetYaxis()->GetTitle(), "x");
  // Rounded for 40 bins: steps of 0.5.
  EXPECT_DOUBLE_EQ(h2->GetYaxis()->GetXmin(), -4.5);
  EXPECT_DOUBLE_EQ(h2->GetYaxis()->GetXmax(), 8.5);
  EXPECT_EQ(h2->GetEntries(), kEntries);
  // Three variables: 20 bins on each axis.
  ASSERT_EQ(f.tree.Draw("x:x:x", "", "goff"), kEntries);
  h = dynamic_cast<TH1*>(gDirectory->Get("htemp"));
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->GetDimension(), 3);
  EXPECT_EQ(h->GetNbinsX(), 20);
  EXPECT_EQ(h->GetNbinsZ(), 20);
}

TEST(TreeDraw, NamedTargetsListsAndProject) {
  Fixture f;
  ASSERT_EQ(f.tree.Draw("x>>hx(10, -5, 5)", "", "goff"), kEntries);
  auto* hx = dynamic_cast<TH1*>(gDirectory->Get("hx"));
  ASSERT_NE(hx, nullptr);
  EXPECT_EQ(hx->GetNbinsX(), 10);
  EXPECT_EQ(hx->GetBinContent(hx->GetXaxis()->FindBin(-3.5)), 1);
  EXPECT_EQ(hx->GetBinContent(11), 3);  // 5.5, 6.5, 7.5 overflow
  // ">>+" adds; ">>" alone starts again.
  ASSERT_EQ(f.tree.Draw("x>>+hx", "", "goff"), kEntries);
  EXPECT_EQ(hx->GetEntries(), 2 * kEntries);
  ASSERT_EQ(f.tree.Draw("x>>hx", "n == 1", "goff"), 3);
  EXPECT_EQ(hx->GetEntries(), 3);
  // Project fills an existing histogram.
  TH1F hp("hp", "", 4, 0, 4);
  ASSERT_EQ(f.tree.Project("hp", "n"), kEntries);
  for (int b = 1; b <= 4; ++b) EXPECT_EQ(hp.GetBinContent(b), 3);
  // A profile of x against n.
  ASSERT_EQ(f.tree.Draw("x:n>>pr(4, 0, 4)", "", "prof goff"), kEntries);
  auto* pr = dynamic_cast<TProfile*>(gDirectory->Get("pr"));
  ASSERT_NE(pr, nullptr);
  EXPECT_DOUBLE_EQ(pr->GetBinContent(1), (-3.5 + 0.5 + 4.5) / 3);
  // With three expressions, a TProfile2D of the first against the other two.
  ASSERT_EQ(f.tree.Draw("x:n:fix[0]>>p2(12, 0, 12, 4, 0, 4)", "", "prof goff"), kEntries);
  auto* p2 = dynamic_cast<TProfile2D*>(gDirectory->Get("p2"));
  ASSERT_NE(p2, nullptr);
  EXPECT_DOUBLE_EQ(p2->GetBinContent(p2->GetBin(6, 2)), Fixture::X(5));  // fix[0] = 5, n = 1
  EXPECT_EQ(p2->GetBinEntries(p2->GetBin(6, 3)), 0);
  delete p2;
  // An event list of the selected entries.
  ASSERT_EQ(f.tree.Draw(">>elist", "n == 3 || x > 6"), 4);
  auto* el = dynamic_cast<TEventList*>(gDirectory->Get("elist"));
  ASSERT_NE(el, nullptr);
  ASSERT_EQ(el->GetN(), 4);
  const Long64_t want[] = {3, 7, 10, 11};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(el->GetEntry(k), want[k]);
  EXPECT_STREQ(el->GetTitle(), "n == 3 || x > 6");
  // With "entrylist", a TEntryList; ">>+" adds to it.
  ASSERT_EQ(f.tree.Draw(">>enl", "n == 3", "entrylist"), 3);
  ASSERT_EQ(f.tree.Draw(">>+enl", "n == 0", "entrylist"), 3);
  auto* enl = dynamic_cast<TEntryList*>(gDirectory->Get("enl"));
  ASSERT_NE(enl, nullptr);
  ASSERT_EQ(enl->GetN(), 6);
  EXPECT_EQ(enl->GetEntry(0), 0);
  EXPECT_EQ(enl->Next(), 3);
  EXPECT_STREQ(enl->GetTitle(), "(n == 3)||(n == 0)");
  // A list cannot take the name of a histogram, nor a histogram a list's.
  testing::internal::CaptureStderr();
  EXPECT_EQ(f.tree.Draw(">>hp", "n == 3"), -1);
  EXPECT_EQ(f.tree.Draw("x>>enl", "", "goff"), -1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Error in <TSelectorDraw::Begin>: An object of type 'TH1F' has the same name as the requested event list (hp)"),
            std::string::npos) << err;
  EXPECT_NE(err.find("An object of type 'TEntryList' has the same name as the requested histo (enl)"),
            std::string::npos) << err;
  delete enl;
  // nentries and firstentry.
  ASSERT_EQ(f.tree.Draw("x", "", "goff", 5, 4), 5);
  EXPECT_EQ(f.tree.GetV1()[0], Fixture::X(4));
  delete el;
  delete pr;
  delete hx;
}

TEST(TreeDraw, DrawnHistogramLandsOnThePad) {
  Fixture f;
  gPad = nullptr;
  ASSERT_EQ(f.tree.Draw("x", ""), kEntries);
  ASSERT_NE(gPad, nullptr);
  auto* c1 = dynamic_cast<TCanvas*>(gROOT->GetListOfCanvases()->FindObject("c1"));
  ASSERT_NE(c1, nullptr);
  auto* h = dynamic_cast<TH1*>(gPad->GetListOfPrimitives()->FindObject("htemp"));
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->GetDirectory(), nullptr);  // the pad owns it
  EXPECT_TRUE(h->TestBit(TObject::kCanDelete));
  // Two variables without option: the frame (an empty htemp) and a graph of the points.
  ASSERT_EQ(f.tree.Draw("x:n", ""), kEntries);
  TList* prims = gPad->GetListOfPrimitives();
  auto* frame = dynamic_cast<TH2*>(prims->FindObject("htemp"));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetEntries(), 0);
  TGraph* g = nullptr;
  for (TObject* o : *prims)
    if ((g = dynamic_cast<TGraph*>(o))) break;
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->GetN(), kEntries);
  EXPECT_EQ(g->GetX()[5], Fixture::N(5));
  EXPECT_EQ(g->GetY()[5], Fixture::X(5));
  // "colz" fills the histogram instead; "same" keeps what is on the pad.
  ASSERT_EQ(f.tree.Draw("x:n", "", "colz"), kEntries);
  frame = dynamic_cast<TH2*>(gPad->GetListOfPrimitives()->FindObject("htemp"));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetEntries(), kEntries);
  ASSERT_EQ(f.tree.Draw("x", ""), kEntries);
  ASSERT_EQ(f.tree.Draw("x+1", "", "same"), kEntries);
  EXPECT_EQ(gPad->GetListOfPrimitives()->GetSize(), 2);
  c1->Close();
  delete c1;
  gPad = nullptr;
}

TEST(TreeDraw, ScanPrintsRootsTable) {
  Fixture f;
  testing::internal::CaptureStdout();
  const Long64_t rows = f.tree.Scan("x:n", "n == 1", "", 6);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(out,
            "************************************\n"
            "*    Row   *         x *         n *\n"
            "************************************\n"
            "*        1 *      -2.5 *         1 *\n"
            "*        5 *       1.5 *         1 *\n"
            "************************************\n"
            "==> 2 selected entries\n");
  // An array adds the instance column; colsize and precision shape the cells; without a
  // selection there is no count line; the rows are counted.
  testing::internal::CaptureStdout();
  EXPECT_EQ(f.tree.Scan("v:x/3", "", "colsize=6 precision=3", 2, 1), 5);
  out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out,
            "*****************************************\n"
            "*    Row   * Instance *      v *    x/3 *\n"
            "*****************************************\n"
            "*        1 *        0 *      0 * -0.833 *\n"
            "*        1 *        1 *    0.5 * -0.833 *\n"
            "*        2 *        0 *      0 *   -0.5 *\n"
            "*        2 *        1 *    0.5 *   -0.5 *\n"
            "*        2 *        2 *      1 *   -0.5 *\n"
            "*****************************************\n");
  // colsize sets the precision too; a column shorter than the row's instance is empty;
  // values longer than the column are cut.
  testing::internal::CaptureStdout();
  const Long64_t selected = f.tree.Scan("arr:v:x/7", "Iteration$ > 0", "colsize=5", 1, 3);
  out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(out,
            "***********************************************\n"
            "*    Row   * Instance *   arr *     v *   x/7 *\n"
            "***********************************************\n"
            "*        3 *        1 *    31 *       * -0.07 *\n"
            "*        3 *        2 *    32 *       * -0.07 *\n"
            "***********************************************\n"
            "==> 2 selected entries\n");
}

TEST(TreeDraw, NtupleDrawsItsColumns) {
  TNtuple nt("nt", "", "a:b");
  for (int i = 0; i < 5; ++i) nt.Fill(float(i), float(i * i));
  ASSERT_EQ(nt.Draw("b:a", "a > 1", "goff"), 3);
  EXPECT_EQ(nt.GetV1()[2], 16);
  EXPECT_EQ(nt.GetV2()[2], 4);
}

TEST(TreeDraw, PrintShowsRootsBranchTable) {
  Fixture f;
  testing::internal::CaptureStdout();
  f.tree.Print();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("*Tree    :t         : test tree"), std::string::npos) << out;
  EXPECT_NE(out.find("*        :          : Tree compression factor =   1.00"), std::string::npos) << out;
  EXPECT_NE(out.find("*Br    2 :arr       : arr[n]/F"), std::string::npos) << out;
  EXPECT_NE(out.find("*Baskets :        0 : Basket Size=      32000 bytes  Compression=   1.00     *"),
            std::string::npos) << out;
  // Every line of the table is 78 characters wide, as ROOT's.
  size_t lines = 0;
  for (size_t p = 0, e; (e = out.find('\n', p)) != std::string::npos; p = e + 1, ++lines)
    EXPECT_EQ(e - p, 78u) << out.substr(p, e - p);
  EXPECT_EQ(lines, 5 + 4 * 5u);
}

TEST(TreeDraw, FormulaReadsTheCurrentEntry) {
  Fixture f;
  TTreeFormula tf("tf", "arr[0] + Length$(arr)", &f.tree);
  ASSERT_EQ(tf.GetNdim(), 1);
  EXPECT_EQ(tf.GetMultiplicity(), 0);
  f.tree.GetEntry(6);
  ASSERT_EQ(tf.GetNdata(), 1);
  EXPECT_EQ(tf.EvalInstance(), 60 + 2);
  TTreeFormula loop("loop", "fix * 2", &f.tree);
  EXPECT_EQ(loop.GetMultiplicity(), 2);
  f.tree.LoadTree(3);
  ASSERT_EQ(loop.GetNdata(), 3);
  EXPECT_EQ(loop.EvalInstance(2), 18);
  TTreeFormula integer("i", "n", &f.tree);
  EXPECT_TRUE(integer.IsInteger());
  EXPECT_FALSE(tf.IsInteger());
}

// Two trees seen as one through the entry interface, as a chain presents its files: the
// player must find the leaves again in the second tree.
class TwoTrees : public TTree {
 public:
  TwoTrees(TTree* a, TTree* b) : TTree("both", "", 99, nullptr), fA(a), fB(b) {}
  Long64_t GetEntries() const override { return fA->GetEntries() + fB->GetEntries(); }
  Long64_t LoadTree(Long64_t entry) override {
    if (entry < 0 || entry >= GetEntries()) return -2;
    fReadEntry = entry;
    fCurrent = entry < fA->GetEntries() ? 0 : 1;
    return GetTree()->LoadTree(fCurrent ? entry - fA->GetEntries() : entry);
  }
  TTree* GetTree() const override { return fCurrent ? fB : fA; }
  Int_t GetTreeNumber() const override { return fCurrent; }

 private:
  TTree* fA;
  TTree* fB;
  Int_t fCurrent = 0;
};

TEST(TreeDraw, DrawsThroughTheEntryInterfaceOfAChain) {
  TTree a("a", "", 99, nullptr), b("b", "", 99, nullptr), c("c", "", 99, nullptr);
  double x = 0, other = 0;
  a.Branch("x", &x, "x/D");
  b.Branch("other", &other, "other/D");  // x is another leaf object, second in the list
  b.Branch("x", &x, "x/D");
  c.Branch("other", &other, "other/D");
  for (double v : {1, 2, 3}) {
    x = v;
    a.Fill();
  }
  for (double v : {10, 20}) {
    x = v;
    other = -v;
    b.Fill();
    c.Fill();
  }
  TwoTrees ab(&a, &b);
  ASSERT_EQ(ab.Draw("x", "", "goff"), 5);
  const double want[] = {1, 2, 3, 10, 20};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(ab.GetV1()[k], want[k]);
  ASSERT_EQ(ab.Draw("x:LocalEntry$", "Entry$ > 1", "goff"), 3);
  EXPECT_EQ(ab.GetV1()[1], 10);
  EXPECT_EQ(ab.GetV2()[1], 0);
  EXPECT_EQ(ab.GetV2()[2], 1);
  // A tree of the chain without the leaf stops the draw with a message.
  TwoTrees ac(&a, &c);
  testing::internal::CaptureStderr();
  EXPECT_EQ(ac.Draw("x", "", "goff"), -1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Error in <TTreeFormula::UpdateFormulaLeaves>: no leaf x in tree c"), std::string::npos) << err;
}

TEST(TreeDraw, ChainsAndFriendsDrawAsOneTree) {
  chain_test::Scratch dir;
  ASSERT_TRUE(dir.ok());
  ASSERT_TRUE(chain_test::WriteRun(dir.Path("r1.root"), 1, 5));
  ASSERT_TRUE(chain_test::WriteRun(dir.Path("r2.root"), 2, 7));
  ASSERT_TRUE(chain_test::WriteRun(dir.Path("r3.root"), 3, 5));
  ASSERT_TRUE(chain_test::WriteRun(dir.Path("other.root"), 4, 5, "U"));
  {
    TChain ch("T");
    ASSERT_EQ(ch.Add(dir.Path("r*.root").c_str()), 3);
    ASSERT_EQ(ch.Draw("x:Entry$:LocalEntry$", "x < 300", "goff"), 12);
    for (int k = 0; k < 12; ++k) {
      const int file = k < 5 ? 1 : 2, e = k < 5 ? k : k - 5;
      EXPECT_EQ(ch.GetV1()[k], chain_test::XOf(file, e)) << k;
      EXPECT_EQ(ch.GetV2()[k], k);
      EXPECT_EQ(ch.GetV3()[k], e);
    }
    // The arrays of every file loop in turn; each file's leaves are found in its own tree.
    Long64_t values = 0;  // entry e of a file has e % 4 values in arr
    for (int e = 0; e < 5; ++e) values += e % 4;
    for (int e = 0; e < 7; ++e) values += e % 4;
    ASSERT_EQ(ch.Draw("arr", "x < 300", "goff"), values);
    testing::internal::CaptureStdout();
    const Long64_t scanned = ch.Scan("x", "x >= 200 && x < 300");
    const std::string table = testing::internal::GetCapturedStdout();
    EXPECT_EQ(scanned, 7) << table;
    EXPECT_NE(table.find("*        5 *       200 *"), std::string::npos) << table;
    EXPECT_NE(table.find("*       11 *       206 *"), std::string::npos) << table;
    testing::internal::CaptureStdout();
    EXPECT_EQ(ch.Scan("x", "x > 200 && x < 300"), 6);
    testing::internal::GetCapturedStdout();
  }
  {
    // A file missing and a file without the tree: the chain says so, the others are drawn.
    TChain ch("T");
    ch.Add(dir.Path("r1.root").c_str());
    ch.Add(dir.Path("missing.root").c_str());
    ch.Add(dir.Path("other.root").c_str());
    ch.Add(dir.Path("r2.root").c_str());
    testing::internal::CaptureStderr();
    EXPECT_EQ(ch.Draw("x", "", "goff"), 12);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("missing.root"), std::string::npos) << err;
    EXPECT_NE(err.find("other.root"), std::string::npos) << err;
  }
  {
    // A friend's leaves by "alias.leaf", read at its own entries.
    TFile f(dir.Path("r1.root").c_str());
    auto* t = f.Get<TTree>("T");
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->AddFriend("g=T", dir.Path("r3.root").c_str()), nullptr);
    ASSERT_EQ(t->Draw("g.x - x", "", "goff"), 5);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(t->GetV1()[k], 200);
    f.Close();
  }
}

struct BadCase {
  const char* varexp;
  const char* sel;
  const char* message;
};

TEST(TreeDraw, BadExpressionsSayWhyAndReturnMinusOne) {
  Fixture f;
  const std::string deep(5000, '(');  // nesting deeper than the parser follows
  std::string longSum = "x";
  for (int k = 0; k < 100000; ++k) longSum += "+x";
  const BadCase cases[] = {
      {"nosuch", "", "Error in <TTreeFormula::Compile>:  Bad numerical expression : \"nosuch\""},
      {"x", "x > nosuch", "Error in <TTreeFormula::Compile>:  Bad numerical expression : \"nosuch\""},
      {"x+", "", "Error in <TTreeFormula::Compile>:  Bad numerical expression : \"x+\""},
      {"(x", "", "Error in <TTreeFormula::Compile>:  ')' is expected"},
      {"x)", "", "Error in <TTreeFormula::Compile>:  '(' is expected"},
      {"fix[1", "", "Error in <TTreeFormula::Compile>:  ']' is expected"},
      {"nofunc(x)", "", "Error in <TTreeFormula::Compile>:  Bad numerical expression : \"nofunc\""},
      {"sqrt(x, n)", "", "Error in <TTreeFormula::Compile>:  Bad numerical expression : \"sqrt\""},
      {"3x", "", "Error in <TTreeFormula::Compile>:  Bad numerical expression : \"3x\""},
      {"nosuch.size()", "", "Error in <TTreeFormula::Compile>:  Bad numerical expression : \"nosuch\""},
      {"@", "", "Error in <TTreeFormula::Compile>:  Bad numerical expression : \"@\""},
      {"fix[1][2]", "", "more than one index on \"fix\" is not supported"},
      {"x:x:x:x", "", "Error in <TSelectorDraw::Begin>: Too many variables."},
      {"x>>", "", "Error in <TTree::Draw>: no name after \">>\""},
      {"x \"a\"", "", "Error in <TTreeFormula::Compile>:"},
      {deep.c_str(), "", "Error in <TTreeFormula::Compile>:"},
      {longSum.c_str(), "", "Error in <TTreeFormula::Compile>:  Too many operators !"},
  };
  for (const BadCase& c : cases) {
    testing::internal::CaptureStderr();
    const Long64_t r = f.tree.Draw(c.varexp, c.sel, "goff");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(r, -1) << c.varexp;
    EXPECT_NE(err.find(c.message), std::string::npos) << c.varexp << ": " << err;
  }
  // Scan and a formula of its own say the same.
  testing::internal::CaptureStderr();
  EXPECT_EQ(f.tree.Scan("nosuch"), -1);
  TTreeFormula bad("bad", "x*", &f.tree);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(bad.GetNdim(), 0);
  EXPECT_EQ(bad.EvalInstance(), 0);
  EXPECT_NE(err.find("Bad numerical expression : \"nosuch\""), std::string::npos) << err;
}

TEST(TreeDraw, BranchTheReaderRefusesIsAnErrorNotZeros) {
  // A split member whose branch holds none of the tree's entries: the reader refuses it.
  const std::string path = std::string(ROOTLITE_SHARED_DIR) + "/root-files-3/uproot-issue327.root";
  TFile* f = TFile::Open(path.c_str());
  REQUIRE_REFERENCE(f != nullptr, "missing " << path);
  auto* tree = dynamic_cast<TTree*>(f->Get("DstTree"));
  ASSERT_NE(tree, nullptr);
  testing::internal::CaptureStderr();
  const Long64_t r = tree->Draw("fTracks.fTPCPt", "", "goff");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(r, -1);
  EXPECT_NE(err.find("branch fTracks.fTPCPt cannot be read: the branch holds 0 of the tree's 98 entries"),
            std::string::npos) << err;
  EXPECT_NE(err.find("Error in <TTreeFormula::Compile>:  Part of the Variable \"fTracks.fTPCPt\" exists but some of it is not accessible or useable"),
            std::string::npos) << err;
  f->Close();
  delete f;
}

// Expressions built at random from the language's pieces: each either compiles and
// evaluates on every entry, or fails with an error line; none crashes or reads out of
// bounds (the sanitizer build checks the latter).
TEST(TreeDraw, RandomExpressionsCompileOrSayWhy) {
  Fixture f;
  const char* pieces[] = {"x", "n", "arr", "fix", "v", "[", "]", "(", ")", "+", "-", "*", "/",
                          "%", "^", "?", ":", "&&", "||", "!", "<", "==", "1", "0.5", "2",
                          "Sum$(", "Max$(", "Length$", "Iteration$", "Entry$", ",", "@",
                          ".size()", "TMath::Sqrt(", "fix[", "arr[", "Alt$(", "[]", " "};
  const size_t npieces = sizeof pieces / sizeof pieces[0];
  unsigned state = 12345;
  auto next = [&]() {
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7fff;
  };
  int compiled = 0;
  for (int t = 0; t < 3000; ++t) {
    std::string e;
    const int len = 1 + int(next() % 8);
    for (int k = 0; k < len; ++k) e += pieces[next() % npieces];
    testing::internal::CaptureStderr();
    TTreeFormula tf("r", e.c_str(), &f.tree);
    const std::string err = testing::internal::GetCapturedStderr();
    if (!tf.GetNdim()) {
      EXPECT_NE(err.find("Error in <TTreeFormula::"), std::string::npos) << e;
      continue;
    }
    ++compiled;
    EXPECT_EQ(err, "") << e;
    for (Long64_t i = 0; i < kEntries; ++i) {
      f.tree.LoadTree(i);
      const Int_t nd = tf.GetNdata();
      ASSERT_GE(nd, 0) << e;
      for (Int_t k = 0; k < nd; ++k) (void)tf.EvalInstance(k);
    }
  }
  EXPECT_GT(compiled, 100);  // the pieces do make valid expressions
}

}  // namespace

