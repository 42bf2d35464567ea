// JSROOT, an independent reader, reads back every kind of object we write and draws every
// canvas: histograms of each class, graphs, canvases with their primitives and options, trees.
// Each file is summarised by tests/interop/summarise.mjs and compared with the objects
// that were written: keys, bins, statistics, points, primitives in order.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "TCanvas.h"
#include "TColor.h"
#include "TFile.h"
#include "TGraph.h"
#include "TGraphAsymmErrors.h"
#include "TH1D.h"
#include "TH1F.h"
#include "TH1I.h"
#include "TH2D.h"
#include "TH2F.h"
#include "TLatex.h"
#include "TLegend.h"
#include "TLegendEntry.h"
#include "TLine.h"
#include "TList.h"
#include "TNamed.h"
#include "TPad.h"
#include "TPaveStats.h"
#include "TPaveText.h"
#include "TROOT.h"
#include "TRatioPlot.h"
#include "TTree.h"
#include "test_interop_util.h"

using interop_test::Json;

namespace {

const interop_test::Jsroot& Js() {
  static const interop_test::Jsroot j = interop_test::FindJsroot(ROOTLITE_BINARY_DIR, ROOTLITE_SOURCE_DIR);
  return j;
}

std::string TempPath(const char* what) {
  return "/tmp/rootlite-interop-" + std::to_string(getpid()) + "-" + what + ".root";
}

// Histograms, graphs and drawn objects stay with the test, not with the file.
class InteropObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_REFERENCE(Js().ok(), Js().skipReason);
    TH1::AddDirectory(kFALSE);
  }
  void TearDown() override {
    TH1::AddDirectory(kTRUE);
    for (const std::string& p : files_) std::remove(p.c_str());
  }
  std::string NewFile(const char* what) {
    files_.push_back(TempPath(what));
    return files_.back();
  }
  // The summary of `path`, failing the test when JSROOT could not read it cleanly.
  Json Read(const std::string& path) {
    interop_test::Summary s = interop_test::Summarise(Js(), path);
    EXPECT_EQ(s.error, "");
    EXPECT_EQ(s.json["messages"].size(), 0u) << s.text.substr(0, 4000);
    return s.json;
  }

 private:
  std::vector<std::string> files_;
};

void ExpectRel(double expected, double actual, const char* what) {
  const double tol = 1e-12 * std::max(std::fabs(expected), 1e-300);
  EXPECT_LE(std::fabs(expected - actual), tol) << what << ": wrote " << expected << ", read " << actual;
}

void ExpectAxis(const TAxis* a, const Json& j) {
  EXPECT_EQ(j["nbins"].num(), a->GetNbins());
  EXPECT_EQ(j["min"].num(), a->GetXmin());
  EXPECT_EQ(j["max"].num(), a->GetXmax());
  EXPECT_EQ(j["title"].str(), a->GetTitle());
  const TArrayD* edges = a->GetXbins();
  ASSERT_EQ(j["edges"].size(), static_cast<size_t>(edges->fN));
  for (Int_t i = 0; i < edges->fN; ++i) EXPECT_EQ(j["edges"][i].num(), edges->fArray[i]) << "edge " << i;
}

void ExpectPrimitives(const TList* written, const Json& read, const TObject* owner);

// Everything a histogram holds: axes, statistics, every cell (flows included), the sums of
// squared weights and the list of functions.
void ExpectHist(const TH1* h, const Json& j) {
  SCOPED_TRACE(h->GetName());
  ASSERT_FALSE(j.isNull()) << "no histogram summary";
  EXPECT_EQ(j["name"].str(), h->GetName());
  EXPECT_EQ(j["title"].str(), h->GetTitle());
  ExpectAxis(h->GetXaxis(), j["x"]);
  EXPECT_EQ(j["entries"].num(), h->GetEntries());
  Double_t stats[TH1::kNstat] = {0};
  h->GetStats(stats);
  const char* names[] = {"tsumw", "tsumw2", "tsumwx", "tsumwx2", "tsumwy", "tsumwy2", "tsumwxy"};
  const int nstats = h->GetDimension() == 2 ? 7 : 4;
  for (int i = 0; i < nstats; ++i) ExpectRel(stats[i], j[names[i]].num(), names[i]);
  if (h->GetDimension() == 2) ExpectAxis(h->GetYaxis(), j["y"]);
  const Int_t ncells = (h->GetNbinsX() + 2) * (h->GetDimension() == 2 ? h->GetNbinsY() + 2 : 1);
  ASSERT_EQ(j["bins"].size(), static_cast<size_t>(ncells));
  for (Int_t bin = 0; bin < ncells; ++bin) EXPECT_EQ(j["bins"][bin].num(), h->GetBinContent(bin)) << "cell " << bin;
  const TArrayD* sumw2 = h->GetSumw2();
  ASSERT_EQ(j["sumw2"].size(), static_cast<size_t>(sumw2->fN));
  for (Int_t bin = 0; bin < sumw2->fN; ++bin) EXPECT_EQ(j["sumw2"][bin].num(), sumw2->fArray[bin]) << "sumw2 " << bin;
  EXPECT_EQ(j["lineColor"].num(), h->GetLineColor());
  EXPECT_EQ(j["minimum"].num(), h->GetMinimumStored());
  EXPECT_EQ(j["maximum"].num(), h->GetMaximumStored());
  ExpectPrimitives(h->GetListOfFunctions(), j["functions"], h);
}

void ExpectGraph(const TGraph* g, const Json& j) {
  SCOPED_TRACE(g->GetName());
  ASSERT_FALSE(j.isNull()) << "no graph summary";
  EXPECT_EQ(j["title"].str(), g->GetTitle());
  ASSERT_EQ(j["n"].num(), g->GetN());
  ASSERT_EQ(j["x"].size(), static_cast<size_t>(g->GetN()));
  for (Int_t i = 0; i < g->GetN(); ++i) {
    EXPECT_EQ(j["x"][i].num(), g->GetX()[i]) << "point " << i;
    EXPECT_EQ(j["y"][i].num(), g->GetY()[i]) << "point " << i;
  }
  EXPECT_EQ(j["markerStyle"].num(), g->GetMarkerStyle());
}

void ExpectPaveLines(const TPaveText* p, const Json& j) {
  const TList* lines = p->GetListOfLines();
  ASSERT_EQ(j["lines"].size(), static_cast<size_t>(lines ? lines->GetSize() : 0));
  for (Int_t i = 0; lines && i < lines->GetSize(); ++i) {
    EXPECT_EQ(j["lines"][i]["class"].str(), lines->At(i)->ClassName());
    EXPECT_EQ(j["lines"][i]["text"].str(), lines->At(i)->GetTitle());
  }
}

// A list of primitives (a pad's, or a histogram's functions) as JSROOT read it: the same
// classes, names and draw options in the same order, and, per object, what it holds.
// Legend entries and a stats box's parent must point at the objects of the same record.
void ExpectPrimitives(const TList* written, const Json& read, const TObject* owner) {
  const Int_t n = written ? written->GetSize() : 0;
  ASSERT_EQ(read.size(), static_cast<size_t>(n)) << "primitives of " << (owner ? owner->GetName() : "?");
  for (Int_t i = 0; i < n; ++i) {
    const TObject* obj = written->At(i);
    const Json& r = read[i];
    SCOPED_TRACE(std::string("primitive ") + std::to_string(i) + " " + obj->ClassName() + " " + obj->GetName());
    EXPECT_EQ(r["class"].str(), obj->ClassName());
    if (dynamic_cast<const TNamed*>(obj)) EXPECT_EQ(r["name"].str(), obj->GetName());
    EXPECT_EQ(r["option"].str(), written->GetOptionAt(i));
    if (auto* h = dynamic_cast<const TH1*>(obj)) ExpectHist(h, r["hist"]);
    if (auto* g = dynamic_cast<const TGraph*>(obj)) ExpectGraph(g, r["graph"]);
    if (auto* pad = dynamic_cast<const TPad*>(obj)) ExpectPrimitives(pad->GetListOfPrimitives(), r["pad"]["primitives"], pad);
    if (auto* pt = dynamic_cast<const TPaveText*>(obj)) {
      ExpectPaveLines(pt, r["pave"]);
      EXPECT_EQ(r["pave"]["paveOption"].str(), pt->GetOption());
    }
    if (auto* st = dynamic_cast<const TPaveStats*>(obj)) {
      EXPECT_EQ(r["pave"]["optStat"].num(), st->GetOptStat());
      EXPECT_EQ(r["pave"]["statFormat"].str(), st->GetStatFormat());
      EXPECT_EQ(r["parentIsOwner"].kind() == Json::kBool && r["parentIsOwner"].num() == 1,
                st->GetParent() != nullptr && st->GetParent() == owner);
    }
    if (auto* leg = dynamic_cast<const TLegend*>(obj)) {
      const TList* entries = leg->GetListOfPrimitives();
      ASSERT_EQ(r["entries"].size(), static_cast<size_t>(entries->GetSize()));
      for (Int_t e = 0; e < entries->GetSize(); ++e) {
        auto* entry = static_cast<const TLegendEntry*>(entries->At(e));
        const Json& re = r["entries"][e];
        EXPECT_EQ(re["label"].str(), entry->GetLabel());
        EXPECT_EQ(re["option"].str(), entry->GetOption());
        EXPECT_EQ(re["drawnAt"].num(), written->IndexOf(entry->GetObject())) << "legend entry " << e;
      }
    }
  }
}

// Runs render-all.mjs on a file; returns the canvases it drew, "name;cycle WxH", in order.
std::vector<std::string> RenderAll(const std::string& path) {
  int status = 0;
  const std::string out = interop_test::RunScript(Js(), "render-all.mjs", path, &status, "", false);
  EXPECT_EQ(status, 0) << out;
  std::vector<std::string> drawn;
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    const std::string line = out.substr(start, end - start);
    start = end + 1;
    EXPECT_EQ(line.rfind("FAIL", 0), std::string::npos) << line;
    const size_t sp = line.find(' ', line.find(' ') + 1);
    if (sp != std::string::npos) drawn.push_back(line.substr(0, sp));
  }
  return drawn;
}

struct KeyRow {
  std::string name;
  int cycle;
  std::string cls;
};

void ExpectKeys(const Json& keys, const std::vector<KeyRow>& rows) {
  ASSERT_EQ(keys.size(), rows.size() + 1) << "keys and the streamer-info list";
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(keys[i]["name"].str(), rows[i].name) << "key " << i;
    EXPECT_EQ(keys[i]["cycle"].num(), rows[i].cycle) << "key " << i;
    EXPECT_EQ(keys[i]["class"].str(), rows[i].cls) << "key " << i;
    EXPECT_EQ(keys[i]["object"]["class"].str(), rows[i].cls) << "key " << i;
  }
  EXPECT_EQ(keys[rows.size()]["name"].str(), "StreamerInfo");
}

}  // namespace

// One histogram of each class, with under- and overflows, weights and Sumw2, one of them
// written twice: JSROOT lists the keys and cycles and reads every cell and sum as written.
TEST_F(InteropObjects, HistogramsOfEachClass) {
  const std::string path = NewFile("hist");
  TH1F h1f("h1f", "floats;x;entries", 20, -2, 3);
  TH1D h1d("h1d", "variable bins", 4, std::vector<Double_t>{0, 0.5, 2, 2.25, 10}.data());
  TH1I h1i("h1i", "integers", 10, 0, 10);
  TH2F h2f("h2f", "hit map;x;y", 8, 0, 8, 5, -1, 1);
  TH2D h2d("h2d", "weighted map", 6, -3, 3, 4, 0, 4);
  // No range: its fills are still buffered when written, so writing chooses the range.
  TH1D h1a("h1a", "auto range", 30, 0, 0);
  h1f.Sumw2();
  h1d.Sumw2();
  h2d.Sumw2();
  for (int i = 0; i < 400; ++i) {
    const double x = -2.7 + 0.015 * i, y = std::sin(0.1 * i);
    h1f.Fill(x, 0.5 + 0.01 * (i % 7));
    h1d.Fill(x * 3 + 1, i % 3 ? 1.25 : -0.5);
    h1i.Fill(i % 13 - 1);
    h2f.Fill(x * 2 + 3, y);
    h2d.Fill(x, y * 3, 0.1 * (i % 5) + 0.3);
    h1a.Fill(x * x, 1 + 0.5 * (i % 2));
  }
  h1f.SetLineColor(kRed);
  h1i.SetMinimum(0);
  h1i.SetMaximum(50);
  std::vector<Double_t> firstCells;
  {
    TFile f(path.c_str(), "RECREATE");
    ASSERT_FALSE(f.IsZombie());
    h1f.Write();
    for (Int_t b = 0; b < 22; ++b) firstCells.push_back(h1f.GetBinContent(b));
    h1f.Fill(0.25, 3);  // the second cycle differs from the first
    for (TH1* h : std::vector<TH1*>{&h1f, &h1d, &h1i, &h2f, &h2d, &h1a}) h->Write();
    f.Close();
  }
  const Json j = Read(path);
  const Json& keys = j["keys"];
  ExpectKeys(keys, {{"h1f", 2, "TH1F"}, {"h1f", 1, "TH1F"}, {"h1d", 1, "TH1D"},
                    {"h1i", 1, "TH1I"}, {"h2f", 1, "TH2F"}, {"h2d", 1, "TH2D"}, {"h1a", 1, "TH1D"}});
  ExpectHist(&h1f, keys[0]["object"]["hist"]);
  EXPECT_EQ(keys[1]["object"]["hist"]["bins"].numbers(), firstCells);
  ExpectHist(&h1d, keys[2]["object"]["hist"]);
  ExpectHist(&h1i, keys[3]["object"]["hist"]);
  ExpectHist(&h2f, keys[4]["object"]["hist"]);
  ExpectHist(&h2d, keys[5]["object"]["hist"]);
  ExpectHist(&h1a, keys[6]["object"]["hist"]);
  EXPECT_LT(h1a.GetXaxis()->GetXmin(), h1a.GetXaxis()->GetXmax());
  EXPECT_EQ(h1a.GetEntries(), 400);
  // The fills reached both flows, so the comparison covered them.
  EXPECT_GT(h1f.GetBinContent(0), 0);
  EXPECT_GT(h1f.GetBinContent(21), 0);
  EXPECT_GT(h1d.GetBinContent(5), 0);
}

TEST_F(InteropObjects, GraphPoints) {
  const std::string path = NewFile("graph");
  const std::vector<Double_t> x = {-1.5, 0, 0.1, 2e-7, 3.75, 1e12};
  const std::vector<Double_t> y = {4, -0.3, 1.0 / 3, 0, -1e-9, 7.25};
  TGraph g(static_cast<Int_t>(x.size()), x.data(), y.data());
  g.SetNameTitle("scan", "voltage scan;V;ADC");
  g.SetMarkerStyle(20);
  TGraph empty;
  empty.SetName("empty");
  {
    TFile f(path.c_str(), "RECREATE");
    ASSERT_FALSE(f.IsZombie());
    g.Write();
    empty.Write();
    f.Close();
  }
  const Json j = Read(path);
  ExpectKeys(j["keys"], {{"scan", 1, "TGraph"}, {"empty", 1, "TGraph"}});
  ExpectGraph(&g, j["keys"][0]["object"]["graph"]);
  ExpectGraph(&empty, j["keys"][1]["object"]["graph"]);
}

// Three canvases as the programs draw them: two histograms overlaid with a legend pointing
// at both, a text pave and statistics boxes; a graph drawn "APC"; a hit map drawn "colz".
// JSROOT reads the primitives, their options and their contents in order, and draws all.
TEST_F(InteropObjects, CanvasesWithTheirPrimitives) {
  const std::string path = NewFile("canvas");
  TH1D ha("ha", "pedestals;ADC;channels", 30, 0, 30);
  TH1D hb("hb", "pedestals after;ADC;channels", 30, 0, 30);
  ha.Sumw2();
  for (int i = 0; i < 300; ++i) {
    ha.Fill((i * 7) % 31 - 0.5);
    hb.Fill((i * 11) % 29 + 0.5, 0.75);
  }
  hb.SetLineColor(kBlue);
  // A statistics box kept with the histogram, as painting leaves it, pointing back at it.
  auto* own = new TPaveStats(0.78, 0.775, 0.98, 0.935, "brNDC");
  own->SetName("stats");
  own->SetParent(&ha);
  own->SetOptStat(1111);
  own->AddText("ha");
  own->AddText("Entries = 300");
  ha.GetListOfFunctions()->Add(own);
  const Double_t gx[] = {10, 20, 30, 40}, gy[] = {1.5, 2.25, 2, 3.125};
  TGraph g(4, gx, gy);
  g.SetNameTitle("gscan", "scan");
  TH2F map("map", "hits;strip;event", 16, 0, 16, 10, 0, 10);
  for (int i = 0; i < 200; ++i) map.Fill(i % 16 + 0.5, (i * 3) % 10 + 0.5, 1 + i % 4);

  TLegend leg(0.6, 0.7, 0.9, 0.9);
  leg.AddEntry(&ha, "before", "l");
  leg.AddEntry(&hb, "after", "lep");
  TPaveText text(0.15, 0.8, 0.45, 0.9, "brNDC");
  text.AddText("Run 12");
  auto* latex = new TLatex(0.5, 0.5, "#sigma = 1.2");
  text.GetListOfLines()->Add(latex);
  // A free-standing statistics box, as the toolkit draws one.
  TPaveStats stats(0.629396, 0.657343, 0.932953, 0.87986, "brNDC");
  stats.SetName("stats");
  stats.SetBorderSize(1);
  stats.AddText("Entries = 300");
  stats.AddText("Mean  = 14.7");

  std::unique_ptr<TCanvas> c1(new TCanvas("cped", "pedestals", 700, 500));
  ha.Draw("E");
  hb.Draw("SAME");
  leg.Draw();
  text.Draw();
  stats.Draw();
  c1->Update();
  std::unique_ptr<TCanvas> c2(new TCanvas("cscan", "scan", 600, 400));
  g.Draw("APC");
  c2->Update();
  std::unique_ptr<TCanvas> c3(new TCanvas("cmap", "map", 500, 500));
  map.Draw("colz");
  c3->Update();
  {
    TFile f(path.c_str(), "RECREATE");
    ASSERT_FALSE(f.IsZombie());
    c1->Write();
    c2->Write();
    c3->Write();
    f.Close();
  }
  const Json j = Read(path);
  const Json& keys = j["keys"];
  ExpectKeys(keys, {{"cped", 1, "TCanvas"}, {"cscan", 1, "TCanvas"}, {"cmap", 1, "TCanvas"}});
  int i = 0;
  for (TCanvas* c : {c1.get(), c2.get(), c3.get()}) {
    SCOPED_TRACE(c->GetName());
    const Json& pad = keys[i++]["object"]["pad"];
    EXPECT_EQ(pad["cw"].num(), c->GetWw());
    EXPECT_EQ(pad["ch"].num(), c->GetWh());
    EXPECT_EQ(pad["title"].str(), c->GetTitle());
    ExpectPrimitives(c->GetListOfPrimitives(), pad["primitives"], c);
  }
  // What was drawn is among the primitives, with the option ROOT keeps: a pave's own option
  // when drawn without one, a graph's in lower case.
  auto drawn = [&](int k, const std::string& what) {
    for (const Json& p : keys[k]["object"]["pad"]["primitives"].items())
      if (p["class"].str() + " " + p["option"].str() == what) return true;
    return false;
  };
  for (const char* want : {"TH1D E", "TH1D SAME", "TLegend ", "TPaveText brNDC", "TPaveStats brNDC"})
    EXPECT_TRUE(drawn(0, want)) << want;
  EXPECT_TRUE(drawn(1, "TGraph apc"));
  EXPECT_TRUE(drawn(2, "TH2F colz"));

  std::vector<std::string> canvases;
  for (TCanvas* c : {c1.get(), c2.get(), c3.get()})
    canvases.push_back(std::string(c->GetName()) + ";1 " + std::to_string(c->GetWw()) + "x" + std::to_string(c->GetWh()));
  EXPECT_EQ(RenderAll(path), canvases);
  c1.reset();
  c2.reset();
  c3.reset();
}

// A tree with each kind of branch we write, over several baskets (vectors of varying length,
// empty ones among them): JSROOT counts the same entries and values and gets the same sums
// and first values as were filled.
// A canvas holding a ratio plot: JSROOT reads its two pads by name, the histograms of the
// upper one and the ratio graph of the lower one with its points and asymmetric errors.
TEST_F(InteropObjects, RatioPlotPadsAndGraph) {
  const std::string path = NewFile("ratio");
  TH1D h1("rh1", "ratio;x;y", 4, 0, 4), h2("rh2", "h2", 4, 0, 4);
  const double a[] = {4, 9, 5, 2}, b[] = {2, 3, 5, 1};
  for (int i = 0; i < 4; ++i) {
    for (int k = 0; k < a[i]; ++k) h1.Fill(i + 0.5);
    for (int k = 0; k < b[i]; ++k) h2.Fill(i + 0.5);
  }
  std::unique_ptr<TCanvas> c(new TCanvas("cratio", "ratio", 600, 600));
  auto* rp = new TRatioPlot(&h1, &h2);
  rp->Draw();
  c->Update();
  {
    TFile f(path.c_str(), "RECREATE");
    ASSERT_FALSE(f.IsZombie());
    c->Write();
    f.Close();
  }
  const Json j = Read(path);
  const Json& pad = j["keys"][0]["object"]["pad"];
  ExpectPrimitives(c->GetListOfPrimitives(), pad["primitives"], c.get());
  ASSERT_EQ(pad["primitives"].size(), 2u);
  EXPECT_EQ(pad["primitives"][0]["name"].str(), "upper_pad");
  EXPECT_EQ(pad["primitives"][1]["name"].str(), "lower_pad");
  Json graph;
  for (const Json& p : pad["primitives"][1]["pad"]["primitives"].items())
    if (p["class"].str() == "TGraphAsymmErrors") graph = p["graph"];
  const auto* g = static_cast<const TGraphAsymmErrors*>(rp->GetCalculationOutputGraph());
  ASSERT_EQ(graph["n"].num(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(graph["y"][i].num(), a[i] / b[i]);
    EXPECT_DOUBLE_EQ(graph["eyLow"][i].num(), g->GetErrorYlow(i));
    EXPECT_DOUBLE_EQ(graph["eyHigh"][i].num(), g->GetErrorYhigh(i));
  }
  delete rp;
}

TEST_F(InteropObjects, TreeBranchValues) {
  const std::string path = NewFile("tree");
  struct Expected {
    const char* name;
    const char* cls;
    double values = 0, sum = 0, first = 0;
    void Add(double v) {
      if (values == 0) first = v;
      ++values;
      sum += v;
    }
  };
  std::vector<Expected> want = {{"vd", "vector<double>"}, {"vf", "vector<float>"}, {"vi", "vector<int>"},
                                {"d", "TLeafD"},          {"f", "TLeafF"},        {"i", "TLeafI"},
                                {"l", "TLeafL"}};
  const int entries = 3000;
  {
    TFile f(path.c_str(), "RECREATE");
    ASSERT_FALSE(f.IsZombie());
    auto* t = new TTree("EventInfo", "events");
    std::vector<double> vd;
    std::vector<float> vf;
    std::vector<int> vi;
    auto* pvd = &vd;
    Double_t d = 0;
    Float_t fl = 0;
    Int_t in = 0;
    Long64_t l = 0;
    t->Branch("vd", &pvd);
    t->Branch("vf", &vf);
    t->Branch("vi", &vi);
    t->Branch("d", &d, "d/D");
    t->Branch("f", &fl, "f/F");
    t->Branch("i", &in, "i/I");
    t->Branch("l", &l, "l/L");
    for (int e = 0; e < entries; ++e) {
      vd.assign(size_t(e % 9), 0);
      for (size_t k = 0; k < vd.size(); ++k) vd[k] = 0.37 * double(k) - 0.011 * e;
      vf.assign(size_t(e % 4), -1.25f * float(e) / 7);
      vi.assign(size_t(e % 3), e - 1500);
      d = 1.0 / (e + 1);
      fl = float(e) / 3;
      in = -7 * e;
      l = (Long64_t(1) << 41) + e;
      for (double v : vd) want[0].Add(v);
      for (float v : vf) want[1].Add(v);
      for (int v : vi) want[2].Add(v);
      want[3].Add(d);
      want[4].Add(fl);
      want[5].Add(in);
      want[6].Add(double(l));
      t->Fill();
    }
    ASSERT_GT(t->GetBranch("vd")->GetWriteBasket(), 1) << "the values span several baskets";
    t->Write();
    f.Close();
  }
  const Json j = Read(path);
  ExpectKeys(j["keys"], {{"EventInfo", 1, "TTree"}});
  const Json& tree = j["keys"][0]["object"]["tree"];
  EXPECT_EQ(tree["entries"].num(), entries);
  ASSERT_EQ(tree["branches"].size(), want.size());
  for (size_t b = 0; b < want.size(); ++b) {
    const Json& r = tree["branches"][b];
    SCOPED_TRACE(want[b].name);
    EXPECT_EQ(r["name"].str(), want[b].name);
    EXPECT_EQ(r["class"].str(), want[b].cls);
    EXPECT_EQ(r["entries"].num(), entries);
    EXPECT_EQ(r["values"].num(), want[b].values);
    ExpectRel(want[b].sum, r["sum"].num(), "sum");
    EXPECT_EQ(r["first"].num(), want[b].first);
  }
}

// Lines and colours carry their layouts: JSROOT reads each member back, as a key and as a
// canvas primitive.
TEST_F(InteropObjects, LinesAndColoursReadWithTheirMembers) {
  const std::string path = NewFile("members");
  TLine line(0.125, 0.25, 0.5, 0.75);
  line.SetLineColor(kRed);
  line.SetLineWidth(3);
  TColor colour(1501, 0.5, 0.25, 0.125, "amber");
  std::unique_ptr<TCanvas> c(new TCanvas("cline", "line", 400, 300));
  line.Draw();
  {
    TFile f(path.c_str(), "RECREATE");
    ASSERT_FALSE(f.IsZombie());
    line.Write("line");
    colour.Write("amber");
    c->Write();
    f.Close();
  }
  int status = 0;
  const std::string text = interop_test::RunScript(Js(), "members.mjs", path, &status, "", false);
  ASSERT_EQ(status, 0) << text;
  const Json j = Json::Parse(text);
  EXPECT_EQ(j["messages"].size(), 0u) << text.substr(0, 2000);
  const Json& keys = j["keys"];
  ASSERT_EQ(keys.size(), 3u) << text.substr(0, 2000);
  auto expectLine = [](const Json& m) {
    EXPECT_EQ(m["class"].str(), "TLine");
    EXPECT_EQ(m["fX1"].num(), 0.125);
    EXPECT_EQ(m["fY1"].num(), 0.25);
    EXPECT_EQ(m["fX2"].num(), 0.5);
    EXPECT_EQ(m["fY2"].num(), 0.75);
    EXPECT_EQ(m["fLineColor"].num(), kRed);
    EXPECT_EQ(m["fLineWidth"].num(), 3);
  };
  expectLine(keys[0]["object"]);
  const Json& col = keys[1]["object"];
  EXPECT_EQ(col["class"].str(), "TColor");
  EXPECT_EQ(col["fNumber"].num(), 1501);
  EXPECT_EQ(col["fName"].str(), "amber");
  EXPECT_EQ(col["fRed"].num(), 0.5);
  EXPECT_EQ(col["fGreen"].num(), 0.25);
  EXPECT_EQ(col["fBlue"].num(), 0.125);
  const Json& prims = keys[2]["object"]["primitives"];
  ASSERT_EQ(prims.size(), 1u);
  expectLine(prims[0]);
  c.reset();
}
