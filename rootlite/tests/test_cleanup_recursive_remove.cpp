// Deleted objects leave whatever still points at them: pads, legends, lists of functions,
// directories. Run under AddressSanitizer, a pointer left behind fails these tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TCanvas.h"
#include "TFile.h"
#include "TFrame.h"
#include "TGraph.h"
#include "TH1F.h"
#include "TLegend.h"
#include "TLegendEntry.h"
#include "TList.h"
#include "TNamed.h"
#include "TPad.h"
#include "TROOT.h"

namespace fs = std::filesystem;

namespace {

class Cleanup : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(ROOTLITE_BINARY_DIR) / "cleanup" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(dir_);
    gROOT->cd();
  }
  void TearDown() override {
    gROOT->GetListOfCanvases()->Delete();
    gPad = nullptr;
    gROOT->cd();
  }
  // Paints the canvas into a PDF and tells whether a PDF came out.
  bool SavesPdf(TCanvas* c, const char* name) {
    const fs::path pdf = dir_ / name;
    fs::remove(pdf);
    c->SaveAs(pdf.string().c_str());
    std::ifstream in(pdf, std::ios::binary);
    std::string head(4, '\0');
    in.read(&head[0], 4);
    return in && head == "%PDF";
  }
  static bool Lists(const TList* l, const TObject* obj) {
    for (TObject* o : *l)
      if (o == obj) return true;
    return false;
  }
  fs::path dir_;
};

// A file owns its histograms; closing it deletes them while a canvas still shows one in two
// pads and a legend names it. The pads and the legend drop it, and the canvas paints and
// deletes cleanly afterwards.
TEST_F(Cleanup, ClosingAFileTakesItsHistogramsOutOfCanvases) {
  TFile* f = TFile::Open((dir_ / "owned.root").string().c_str(), "RECREATE");
  ASSERT_TRUE(f && !f->IsZombie());
  TH1F* h = new TH1F("h", "owned by the file", 20, 0, 1);
  TH1F* kept = new TH1F("kept", "not in the file", 20, 0, 1);
  kept->SetDirectory(nullptr);
  for (int i = 0; i < 100; ++i) {
    h->Fill(i / 100.0);
    kept->Fill(i / 200.0);
  }
  ASSERT_EQ(f->GetList()->FindObject("h"), h);

  TCanvas* c = new TCanvas("cfile", "cfile", 600, 300);
  TPad* left = new TPad("left", "", 0, 0, 0.5, 1);
  TPad* right = new TPad("right", "", 0.5, 0, 1, 1);
  left->Draw();
  right->Draw();
  left->cd();
  h->Draw();
  TLegend* leg = new TLegend(0.6, 0.7, 0.9, 0.9);
  leg->AddEntry(h, "from the file", "l");
  leg->AddEntry(kept, "", "l");
  leg->Draw();
  right->cd();
  kept->Draw();
  h->Draw("same");
  ASSERT_TRUE(SavesPdf(c, "before.pdf"));

  f->Write();
  f->Close();
  delete f;

  EXPECT_FALSE(Lists(left->GetListOfPrimitives(), h));
  EXPECT_FALSE(Lists(right->GetListOfPrimitives(), h));
  EXPECT_TRUE(Lists(left->GetListOfPrimitives(), leg));
  EXPECT_TRUE(Lists(right->GetListOfPrimitives(), kept));
  EXPECT_TRUE(right->IsModified());
  ASSERT_EQ(leg->GetListOfPrimitives()->GetSize(), 2);
  auto* gone = static_cast<TLegendEntry*>(leg->GetListOfPrimitives()->At(0));
  auto* still = static_cast<TLegendEntry*>(leg->GetListOfPrimitives()->At(1));
  EXPECT_EQ(gone->GetObject(), nullptr);
  EXPECT_STREQ(gone->GetLabel(), "from the file");
  EXPECT_EQ(still->GetObject(), kept);

  EXPECT_TRUE(SavesPdf(c, "after.pdf"));
  delete c;
  EXPECT_STREQ(kept->GetName(), "kept");
  delete leg;
  delete kept;
}

// An object the user deletes (a graph, a frame) leaves the pad and the legend; the legend
// keeps the entry without its object and paints, and the pad makes a new frame.
TEST_F(Cleanup, DeletedGraphAndFrameLeaveThePadAndLegend) {
  TCanvas* c = new TCanvas("cgraph", "cgraph", 400, 300);
  const Double_t x[] = {1, 2, 3}, y[] = {2, 1, 3};
  TGraph* g = new TGraph(3, x, y);
  g->SetTitle("points");
  g->Draw("ALP");
  TLegend* leg = new TLegend(0.6, 0.7, 0.9, 0.9, "header");
  leg->AddEntry(g, "", "lp");
  leg->Draw();
  ASSERT_TRUE(SavesPdf(c, "with-graph.pdf"));
  TFrame* frame = c->GetFrame();
  ASSERT_TRUE(Lists(c->GetListOfPrimitives(), frame));

  delete frame;
  EXPECT_FALSE(Lists(c->GetListOfPrimitives(), frame));
  delete g;
  EXPECT_FALSE(Lists(c->GetListOfPrimitives(), g));
  ASSERT_EQ(leg->GetListOfPrimitives()->GetSize(), 2);
  auto* entry = static_cast<TLegendEntry*>(leg->GetListOfPrimitives()->At(1));
  EXPECT_EQ(entry->GetObject(), nullptr);
  EXPECT_STREQ(entry->GetLabel(), "points");

  EXPECT_TRUE(SavesPdf(c, "without-graph.pdf"));
  delete c;
  delete leg;
}

// A statistics box the user deletes leaves the histogram's functions, whether the histogram
// is reached through a canvas or only through the top directory; the next painting makes a
// new box.
TEST_F(Cleanup, DeletedStatsBoxLeavesTheListOfFunctions) {
  for (bool viaCanvas : {true, false}) {
    SCOPED_TRACE(viaCanvas ? "histogram in a canvas" : "histogram in gROOT only");
    TH1F* h = new TH1F("hstats", "stats", 10, 0, 1);
    h->Fill(0.5);
    ASSERT_EQ(gROOT->GetList()->FindObject("hstats"), h);
    TCanvas* c = new TCanvas("cstats", "cstats", 400, 300);
    h->Draw();
    ASSERT_TRUE(SavesPdf(c, "stats.pdf"));
    TObject* stats = h->GetListOfFunctions()->FindObject("stats");
    ASSERT_NE(stats, nullptr);
    if (!viaCanvas) {
      delete c;
      c = nullptr;
    }
    delete stats;
    EXPECT_FALSE(Lists(h->GetListOfFunctions(), stats));
    if (c) {
      EXPECT_TRUE(SavesPdf(c, "stats-again.pdf"));
      EXPECT_NE(h->GetListOfFunctions()->FindObject("stats"), nullptr);
      delete c;
    }
    delete h;
  }
}

// A canvas deletes the objects it owns (kCanDelete); another canvas showing the same object
// drops it instead of keeping a pointer it would paint or delete again.
TEST_F(Cleanup, DeletingACanvasTakesItsObjectsOutOfOtherCanvases) {
  TCanvas* a = new TCanvas("ca", "ca", 400, 300);
  TH1F* shared = new TH1F("shared", "owned by ca", 10, 0, 1);
  shared->SetDirectory(nullptr);
  shared->SetBit(TObject::kCanDelete);
  shared->Draw();
  TLegend* leg = new TLegend(0.6, 0.7, 0.9, 0.9);
  leg->SetBit(TObject::kCanDelete);
  leg->AddEntry(shared, "shared", "l");
  leg->Draw();
  TCanvas* b = new TCanvas("cb", "cb", 400, 300);
  TPad* sub = new TPad("sub", "", 0.1, 0.1, 0.9, 0.9);
  sub->Draw();
  sub->cd();
  shared->Draw();
  leg->Draw();
  ASSERT_TRUE(SavesPdf(b, "b-before.pdf"));

  delete a;
  EXPECT_FALSE(Lists(sub->GetListOfPrimitives(), shared));
  EXPECT_FALSE(Lists(sub->GetListOfPrimitives(), leg));
  EXPECT_TRUE(SavesPdf(b, "b-after.pdf"));
  delete b;
}

// A canvas read from a file owns its primitives; once drawn (listed among the canvases), one
// the user deletes is neither listed nor deleted again with the canvas.
TEST_F(Cleanup, PrimitiveOfAReadCanvasDeletedByTheUser) {
  const std::string path = (dir_ / "canvas.root").string();
  {
    TFile* f = TFile::Open(path.c_str(), "RECREATE");
    ASSERT_TRUE(f && !f->IsZombie());
    TCanvas* c = new TCanvas("cread", "cread", 400, 300);
    TH1F* h = new TH1F("hread", "drawn", 10, 0, 1);
    h->SetDirectory(nullptr);
    h->Draw();
    c->Write();
    delete c;
    delete h;
    f->Close();
    delete f;
  }
  TFile* f = TFile::Open(path.c_str());
  ASSERT_TRUE(f && !f->IsZombie());
  TCanvas* c = f->Get<TCanvas>("cread");
  ASSERT_NE(c, nullptr);
  c->Draw();
  TObject* h = c->GetPrimitive("hread");
  ASSERT_NE(h, nullptr);
  ASSERT_TRUE(h->TestBit(TObject::kMustCleanup));
  delete h;
  EXPECT_EQ(c->GetPrimitive("hread"), nullptr);
  EXPECT_TRUE(SavesPdf(c, "read.pdf"));
  delete c;
  delete f;
}

// A list reached again through its own elements stops instead of recursing without end.
TEST_F(Cleanup, ListHoldingItselfIsCleanedOnce) {
  TList* loop = new TList;
  TList* inner = new TList;
  TNamed* obj = new TNamed("obj", "");
  obj->SetBit(TObject::kMustCleanup);
  loop->Add(inner);
  inner->Add(loop);
  inner->Add(obj);
  loop->Add(obj);
  gROOT->GetListOfSpecials()->Add(loop);
  delete obj;
  EXPECT_EQ(loop->GetSize(), 1);
  EXPECT_EQ(inner->GetSize(), 1);
  gROOT->GetListOfSpecials()->Remove(loop);
  delete inner;
  delete loop;
}

}  // namespace
