// TTree::Draw against JSROOT's treeDraw on the same files: ROOT-written trees (flat
// leaves, counted arrays, vectors, split objects, an ntuple) and a demo run. Binning is
// given explicitly, so every bin (flow bins too) must hold the same count.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "../rootlite/tests/test_interop_util.h"
#include "TFile.h"
#include "TAxis.h"
#include "TH1.h"
#include "TROOT.h"
#include "TTree.h"
#include "suite_test_util.h"

namespace {

using suite_test::RunProgram;
using suite_test::ScratchDir;

const interop_test::Jsroot& Js() {
  static const interop_test::Jsroot j = interop_test::FindJsroot(SUITE_BINARY_DIR, SUITE_SOURCE_DIR);
  return j;
}

const std::string kShared = std::string(SUITE_SOURCE_DIR) + "/../shared/root-files/";

struct DrawCase {
  std::string expr;    // ours, with ">>h(...)" binning
  std::string cut;
  // JSROOT's spelling when it differs. JSROOT reads "a:b" as x = a, y = b, where ROOT
  // draws a against b: two-variable cases name their expressions (and binnings) swapped.
  std::string jsExpr;
  std::string jsCut;
  // JSROOT puts an entry whose array lacks the index into the overflow, where ROOT leaves
  // the entry out: the overflow bin is not compared.
  bool indexPastEnd = false;
};

std::string JsonString(const std::string& s) {
  std::string q = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + "\"";
}

// Draws every case with both readers and compares the histograms bin by bin. JSROOT reads
// jsPath (by default the same file).
void ExpectSameAsJsroot(const std::string& path, const std::string& treeName,
                        const std::vector<DrawCase>& cases, const std::string& jsPath = "") {
  std::string json = "[";
  for (size_t i = 0; i < cases.size(); ++i) {
    const DrawCase& c = cases[i];
    json += std::string(i ? "," : "") + "{\"expr\":" +
            JsonString(c.jsExpr.empty() ? c.expr : c.jsExpr) + ",\"cut\":" +
            JsonString(c.jsCut.empty() ? c.cut : c.jsCut) + "}";
  }
  json += "]";
  int status = 0;
  const std::string out =
      interop_test::RunScript(Js(), "tree-draw.mjs", jsPath.empty() ? path : jsPath, &status,
                              interop_test::Quote(treeName) + " " + interop_test::Quote(json), false);
  ASSERT_EQ(status, 0) << out;
  const interop_test::Json js = interop_test::Json::Parse(out.substr(out.find('[')));
  ASSERT_EQ(js.size(), cases.size());

  TFile* f = TFile::Open(path.c_str());
  ASSERT_NE(f, nullptr) << path;
  auto* tree = dynamic_cast<TTree*>(f->Get(treeName.c_str()));
  ASSERT_NE(tree, nullptr) << treeName;
  for (size_t i = 0; i < cases.size(); ++i) {
    const DrawCase& c = cases[i];
    ASSERT_FALSE(js[i].has("error")) << c.expr << ": " << js[i]["error"].str();
    const std::vector<double> want = js[i]["bins"].numbers();
    ASSERT_GE(tree->Draw(c.expr.c_str(), c.cut.c_str(), "goff"), 0) << c.expr;
    auto* h = dynamic_cast<TH1*>(f->Get("h"));
    ASSERT_NE(h, nullptr) << c.expr;
    const int nx = h->GetNbinsX() + 2, ny = h->GetDimension() > 1 ? h->GetNbinsY() + 2 : 1;
    ASSERT_EQ(want.size(), size_t(nx * ny)) << c.expr;
    double total = 0;
    for (int b = 0; b < nx * ny; ++b) {
      if (c.indexPastEnd && b == nx - 1) continue;
      EXPECT_EQ(h->GetBinContent(b), want[size_t(b)]) << c.expr << " {" << c.cut << "} bin " << b;
      total += want[size_t(b)];
    }
    EXPECT_GT(total, 0) << c.expr << ": the case selects nothing";
    delete h;
  }
  f->Close();
  delete f;
}

// The content of each labelled cell: "xlabel" or "xlabel|ylabel" (flow bins left out).
std::map<std::string, double> LabelledContents(const std::vector<double>& bins,
                                               const std::vector<std::string>& x,
                                               const std::vector<std::string>& y) {
  std::map<std::string, double> cells;
  const size_t nx = x.size() + 2;
  for (size_t by = y.empty() ? 0 : 1; by <= (y.empty() ? 0 : y.size()); ++by)
    for (size_t bx = 1; bx <= x.size(); ++bx) {
      const double v = bins.at(by * nx + bx);
      if (v != 0) cells[x[bx - 1] + (y.empty() ? "" : "|" + y[by - 1])] = v;
    }
  return cells;
}

std::vector<std::string> AxisLabels(const TAxis* a) {
  std::vector<std::string> out;
  if (!a->GetLabels()) return out;
  for (Int_t b = 1; b <= a->GetNbins(); ++b) out.push_back(a->GetBinLabel(b));
  return out;
}

std::vector<std::string> JsLabels(const interop_test::Json& v) {
  std::vector<std::string> out;
  if (v.isNull()) return out;
  for (size_t i = 0; i < v.size(); ++i) out.push_back(v[i].str());
  return out;
}

// Draws string expressions (into ">>hs") with both readers: ROOT orders the labels by
// first appearance and JSROOT alphabetically, so the content of each label is compared.
void ExpectSameLabelsAsJsroot(const std::string& path, const std::string& treeName,
                              const std::vector<DrawCase>& cases) {
  std::string json = "[";
  for (size_t i = 0; i < cases.size(); ++i) {
    const DrawCase& c = cases[i];
    json += std::string(i ? "," : "") + "{\"expr\":" + JsonString(c.jsExpr.empty() ? c.expr : c.jsExpr) +
            ",\"cut\":" + JsonString(c.cut) + "}";
  }
  json += "]";
  int status = 0;
  const std::string out = interop_test::RunScript(Js(), "tree-draw.mjs", path, &status,
                                                  interop_test::Quote(treeName) + " " + interop_test::Quote(json), false);
  ASSERT_EQ(status, 0) << out;
  const interop_test::Json js = interop_test::Json::Parse(out.substr(out.find('[')));
  ASSERT_EQ(js.size(), cases.size());
  TFile* f = TFile::Open(path.c_str());
  ASSERT_NE(f, nullptr) << path;
  auto* tree = dynamic_cast<TTree*>(f->Get(treeName.c_str()));
  ASSERT_NE(tree, nullptr) << treeName;
  for (size_t i = 0; i < cases.size(); ++i) {
    const DrawCase& c = cases[i];
    ASSERT_FALSE(js[i].has("error")) << c.expr << ": " << js[i]["error"].str();
    const auto want = LabelledContents(js[i]["bins"].numbers(), JsLabels(js[i]["xlabels"]), JsLabels(js[i]["ylabels"]));
    ASSERT_GT(tree->Draw((c.expr + ">>hs").c_str(), c.cut.c_str(), "goff"), 0) << c.expr;
    auto* h = dynamic_cast<TH1*>(f->Get("hs"));
    ASSERT_NE(h, nullptr) << c.expr;
    std::vector<double> bins;
    for (Int_t b = 0; b < h->GetNcells(); ++b) bins.push_back(h->GetBinContent(b));
    const auto got = LabelledContents(bins, AxisLabels(h->GetXaxis()),
                                      h->GetDimension() > 1 ? AxisLabels(h->GetYaxis()) : std::vector<std::string>());
    EXPECT_FALSE(want.empty()) << c.expr << ": the case selects nothing";
    EXPECT_EQ(got, want) << c.expr << " {" << c.cut << "}";
    delete h;
  }
  f->Close();
  delete f;
}

TEST(TreeDrawJsroot, FlatLeavesAndCountedArrays) {
  REQUIRE_REFERENCE(Js().ok(), Js().skipReason);
  const std::string path = kShared + "uproot-HZZ-zstd.root";
  REQUIRE_REFERENCE(interop_test::Exists(path), "missing " << path);
  ExpectSameAsJsroot(path, "events",
                     {{"MET_px>>h(50,-100,100)", "", ""},
                      {"NJet>>h(10,0,10)", "", ""},
                      {"Jet_Px>>h(40,-200,200)", "", ""},
                      {"Jet_Px[0]>>h(40,-200,200)", "", "", "", true},
                      {"Jet_Px[1]>>h(40,-200,200)", "", "", "", true},
                      {"Length$(Muon_Px)>>h(10,0,10)", "", "Muon_Px.@size>>h(10,0,10)"},
                      {"MET_py:MET_px>>h(10,-50,50,10,-50,50)", "", "MET_px:MET_py>>h(10,-50,50,10,-50,50)"},
                      {"MET_px>>h(50,-100,100)", "NJet>1 && MET_py>0", ""},
                      {"Jet_E>>h(40,0,400)", "MET_px>0", ""},
                      // JSROOT's expressions are JavaScript: its square root is Math.sqrt.
                      {"sqrt(MET_px*MET_px+MET_py*MET_py)>>h(50,0,200)", "",
                       "Math.sqrt(MET_px*MET_px+MET_py*MET_py)>>h(50,0,200)"},
                      {"TMath::Abs(MET_px)+TMath::Exp(-NJet)>>h(50,0,100)", "", ""},
                      {"Muon_Px>>h(40,-100,100)", "MET_px>0", ""}});
}

TEST(TreeDrawJsroot, VectorsAndMembersOfObjects) {
  REQUIRE_REFERENCE(Js().ok(), Js().skipReason);
  const std::string objects = kShared + "uproot-HZZ-objects.root";
  const std::string flat = kShared + "uproot-HZZ-zstd.root";
  REQUIRE_REFERENCE(interop_test::Exists(objects) && interop_test::Exists(flat),
                    "missing " << objects << " or " << flat);
  ExpectSameAsJsroot(objects, "events",
                     {{"muoniso>>h(50,0,10)", "", ""},
                      {"muonq>>h(4,-2,2)", "", ""},
                      {"jetbtag[0]>>h(20,-1,1)", "", "", "", true},
                      {"muoniso+muonq>>h(40,-2,8)", "num_primaryvertex>5", ""}});
  // JSROOT misreads the whole TVector2 and TVector3 objects of this file (it warns of
  // TObject byte counts); the same events' flat copies in the other file are its oracle.
  ExpectSameAsJsroot(objects, "events",
                     {{"MET.fX>>h(50,-100,100)", "", "MET_px>>h(50,-100,100)"},
                      {"sqrt(MET.fX*MET.fX+MET.fY*MET.fY)>>h(50,0,200)", "num_primaryvertex>5",
                       "Math.sqrt(MET_px*MET_px+MET_py*MET_py)>>h(50,0,200)", "NPrimaryVertices>5"},
                      {"MC_lepton.fZ:MC_lepton.fX>>h(10,-100,100,10,-300,300)", "",
                       "MClepton_px:MClepton_pz>>h(10,-100,100,10,-300,300)"}},
                     flat);
}

TEST(TreeDrawJsroot, NtupleColumns) {
  REQUIRE_REFERENCE(Js().ok(), Js().skipReason);
  const std::string path = kShared + "hsimple-6.15.root";
  REQUIRE_REFERENCE(interop_test::Exists(path), "missing " << path);
  ExpectSameAsJsroot(path, "ntuple",
                     {{"px>>h(40,-4,4)", "", ""},
                      {"py:px>>h(20,-4,4,20,-4,4)", "pz>5", "px:py>>h(20,-4,4,20,-4,4)"},
                      {"px*px+py*py>>h(40,0,16)", "random<0.5", ""}});
}

TEST(TreeDrawJsroot, DemoRun) {
  REQUIRE_REFERENCE(Js().ok(), Js().skipReason);
  ScratchDir home;
  ASSERT_EQ(RunProgram("demo/demo-make-tree",
                       {"--home", home.path(), "--events", "300", "--voltage", "150", "--seed", "3"},
                       home.path())
                .status,
            0);
  const std::string path =
      home.path() + "/TestStand/AnalysisResults/Tavo410/Tessily/Tavo410-scan-150V-las.root";
  ExpectSameAsJsroot(path, "EventInfo",
                     {{"ADCProcessed[12]>>h(100,-50,150)", "", ""},
                      {"ADCProcessed>>h(100,-50,150)", "", ""},
                      {"ADCProcessed[13]:ADCProcessed[12]>>h(20,-50,150,20,-50,150)", "",
                       "ADCProcessed[12]:ADCProcessed[13]>>h(20,-50,150,20,-50,150)"},
                      {"ADCProcessed[12]>>h(100,-50,150)", "Entry$<100", ""},
                      {"Length$(ADCProcessed)>>h(10,250,260)", "", "ADCProcessed.@size>>h(10,250,260)"}});
}

}  // namespace

TEST(TreeDrawJsroot, StringLeavesAndBranchesDrawTheSameLabels) {
  REQUIRE_REFERENCE(Js().ok(), Js().skipReason);
  // C-string leaves as ROOT's cernbuild.C writes them, in a file of ours.
  ScratchDir dir;
  const std::string path = dir.path() + "/staff.root";
  {
    TFile* f = TFile::Open(path.c_str(), "RECREATE");
    ASSERT_NE(f, nullptr);
    auto* t = new TTree("T", "staff");
    char nation[3] = {}, division[4] = {};
    int cost = 0;
    t->Branch("Nation", nation, "Nation/C");
    t->Branch("Division", division, "Division/C");
    t->Branch("Cost", &cost, "Cost/I");
    const char* nations[] = {"FR", "CH", "IT", "DE", "GB", "NL"};
    const char* divisions[] = {"EP", "PS", "SPS", "TH", "LEP"};
    for (int i = 0; i < 200; ++i) {
      std::snprintf(nation, sizeof nation, "%s", nations[(i * 7 + i / 5) % 6]);
      std::snprintf(division, sizeof division, "%s", divisions[(i * 3 + i / 7) % 5]);
      cost = 7000 + 37 * i;
      t->Fill();
    }
    t->Write();
    f->Close();
    delete f;
  }
  ExpectSameLabelsAsJsroot(path, "T",
                           {{"Nation", "", ""},
                            {"Division", "Cost>10000", ""},
                            {"Nation", "Nation==\"FR\" || Division!=\"EP\"", ""},
                            {"Nation:Division", "", "Division:Nation"},
                            {"Division:Nation", "Cost<9000", "Nation:Division"}});
  // std::string and TString branches of a ROOT-written file.
  const std::string stl = std::string(SUITE_SOURCE_DIR) + "/../shared/root-files-2/uproot-stl_containers.root";
  REQUIRE_REFERENCE(interop_test::Exists(stl), "missing " << stl);
  ExpectSameLabelsAsJsroot(stl, "tree", {{"string", "", ""}, {"tstring", "string!=\"two\"", ""}});
}
