// Directory membership of histograms, graphs and their axis histogram, drawing into pads.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "TCanvas.h"
#include "TDirectory.h"
#include "TFile.h"
#include "TGraph.h"
#include "TH1F.h"
#include "TH2D.h"
#include "TList.h"
#include "TROOT.h"

namespace {

// A histogram that tells when it is destroyed.
class TrackedHist : public TH1F {
 public:
  TrackedHist(const char* name, bool* destroyed) : TH1F(name, "", 4, 0, 4), fDestroyed(destroyed) {}
  ~TrackedHist() override { *fDestroyed = true; }

 private:
  bool* fDestroyed;
};

// Keeps gDirectory and the add-directory flag as they were.
class HistDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = gDirectory;
    status_ = TH1::AddDirectoryStatus();
  }
  void TearDown() override {
    TH1::AddDirectory(status_);
    gDirectory = previous_;
  }
  TDirectory* previous_ = nullptr;
  Bool_t status_ = kTRUE;
};

TEST_F(HistDirectory, HistogramBelongsToTheCurrentDirectory) {
  auto* dir = new TDirectory("hdir", "histograms");
  dir->cd();
  bool destroyed = false;
  auto* h = new TrackedHist("owned", &destroyed);
  EXPECT_EQ(h->GetDirectory(), dir);
  EXPECT_EQ(dir->GetList()->FindObject("owned"), h);
  EXPECT_EQ(dir->Get("owned"), h);

  // Deleting the histogram takes it out of its directory.
  delete h;
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(dir->GetList()->FindObject("owned"), nullptr);

  // Deleting the directory deletes what it still owns.
  destroyed = false;
  new TrackedHist("owned2", &destroyed);
  gDirectory = previous_;
  delete dir;
  EXPECT_TRUE(destroyed);
}

TEST_F(HistDirectory, SetDirectoryAndAddDirectoryStatus) {
  TDirectory a("a", "");
  TDirectory b("b", "");
  a.cd();
  TH1::AddDirectory(kFALSE);
  auto loose = std::make_unique<TH1F>("loose", "", 1, 0, 1);
  EXPECT_EQ(loose->GetDirectory(), nullptr);
  EXPECT_EQ(a.GetList()->GetSize(), 0);
  TH1::AddDirectory(kTRUE);

  auto* h = new TH2D("moved", "", 1, 0, 1, 1, 0, 1);
  EXPECT_EQ(h->GetDirectory(), &a);
  h->SetDirectory(&b);
  EXPECT_EQ(a.GetList()->FindObject("moved"), nullptr);
  EXPECT_EQ(b.GetList()->FindObject("moved"), h);
  h->SetDirectory(nullptr);
  EXPECT_EQ(b.GetList()->GetSize(), 0);
  delete h;
}

TEST_F(HistDirectory, FileOwnsItsHistogramsAndReadsThemBack) {
  const std::string path = ::testing::TempDir() + "hist_owned.root";
  bool destroyed = false;
  {
    TFile* f = TFile::Open(path.c_str(), "RECREATE");
    ASSERT_NE(f, nullptr);
    auto* h = new TrackedHist("stored", &destroyed);
    h->Fill(1.5);
    h->Fill(2.5, 2);
    EXPECT_EQ(h->GetDirectory(), f);
    EXPECT_EQ(f->GetList()->FindObject("stored"), h);
    f->Write();
    f->Close();
    EXPECT_TRUE(destroyed);  // Close deleted the histogram the file owned
    delete f;
  }
  TFile* f = TFile::Open(path.c_str());
  ASSERT_NE(f, nullptr);
  auto* h = dynamic_cast<TH1F*>(f->Get("stored"));
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->GetDirectory(), f);
  EXPECT_EQ(h->GetEntries(), 2);
  EXPECT_DOUBLE_EQ(h->GetBinContent(3), 2);
  EXPECT_DOUBLE_EQ(h->GetMean(), (1.5 + 5) / 3);
  EXPECT_DOUBLE_EQ(h->GetBinError(3), 2);
  f->Close();
  delete f;
  std::remove(path.c_str());
}

TEST(HistGraph, ConstructionPointsAndTitles) {
  const float xf[] = {1, 2, 3};
  const float yf[] = {4, 5, 6};
  TGraph g(3, xf, yf);
  EXPECT_STREQ(g.GetName(), "Graph");
  EXPECT_STREQ(g.GetTitle(), "Graph");
  EXPECT_EQ(g.GetN(), 3);
  EXPECT_DOUBLE_EQ(g.GetX()[2], 3);
  EXPECT_DOUBLE_EQ(g.GetY()[0], 4);
  EXPECT_EQ(g.GetFillColor(), 0);
  EXPECT_EQ(g.GetFillStyle(), 1000);
  double x = 0, y = 0;
  EXPECT_EQ(g.GetPoint(1, x, y), 1);
  EXPECT_DOUBLE_EQ(x, 2);
  EXPECT_DOUBLE_EQ(y, 5);
  EXPECT_EQ(g.GetPoint(3, x, y), -1);
  EXPECT_EQ(g.GetPoint(-1, x, y), -1);

  // Setting a point past the end grows the graph with zero points in between.
  g.SetPoint(5, 10, 20);
  EXPECT_EQ(g.GetN(), 6);
  EXPECT_DOUBLE_EQ(g.GetX()[3], 0);
  EXPECT_DOUBLE_EQ(g.GetY()[5], 20);
  EXPECT_DOUBLE_EQ(g.GetX()[0], 1);

  // The graph keeps its whole title; its axis histogram splits it.
  g.SetTitle("pedestals;channel;ADC");
  EXPECT_STREQ(g.GetTitle(), "pedestals;channel;ADC");
  EXPECT_STREQ(g.GetXaxis()->GetTitle(), "channel");
  EXPECT_STREQ(g.GetYaxis()->GetTitle(), "ADC");
  EXPECT_STREQ(g.GetHistogram()->GetTitle(), "pedestals");
  g.SetTitle("again;x2;y2");
  EXPECT_STREQ(g.GetXaxis()->GetTitle(), "x2");
}

TEST(HistGraph, AxisHistogramRange) {
  const struct {
    double x[2], y[2];
    double xmin, xmax, ymin, ymax;
  } cases[] = {
      // Margins of 10% that stop at zero when the points do not cross it.
      {{0, 4}, {0, 4}, 0, 4.4, 0, 4.4},
      {{1, 11}, {2, 12}, 0, 12, 1, 13},
      {{1, 21}, {1, 21}, 0, 23, 0.9, 23},
      {{-5, 5}, {-10, 10}, -6, 6, -12, 12},
      {{-21, -1}, {-12, -2}, -23, 0, -13, -1},
      // A single value is widened by one.
      {{3, 3}, {7, 7}, 2.9, 4.1, 6.9, 8.1},
  };
  const Bool_t status = TH1::AddDirectoryStatus();
  TDirectory dir("graphdir", "");
  TDirectory* previous = gDirectory;
  dir.cd();
  for (const auto& c : cases) {
    TGraph g(2, c.x, c.y);
    TH1F* h = g.GetHistogram();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->GetDirectory(), nullptr);
    EXPECT_NEAR(h->GetXaxis()->GetXmin(), c.xmin, 1e-12) << c.x[0];
    EXPECT_NEAR(h->GetXaxis()->GetXmax(), c.xmax, 1e-12) << c.x[0];
    EXPECT_NEAR(h->GetMinimum(), c.ymin, 1e-12) << c.y[0];
    EXPECT_NEAR(h->GetMaximum(), c.ymax, 1e-12) << c.y[0];
    EXPECT_NEAR(h->GetYaxis()->GetXmin(), c.ymin, 1e-12);
    EXPECT_EQ(h->GetNbinsX(), 100);
    EXPECT_STREQ(h->GetName(), "Graph");
    EXPECT_TRUE(h->TestBit(TH1::kNoStats));
  }
  EXPECT_EQ(dir.GetList()->GetSize(), 0);
  EXPECT_EQ(TH1::AddDirectoryStatus(), status);
  gDirectory = previous;

  // A user minimum wins; moving a point remakes the histogram with the axis titles kept.
  const double x[] = {0, 1}, y[] = {1, 2};
  TGraph g(2, x, y);
  g.SetMinimum(-3);
  EXPECT_DOUBLE_EQ(g.GetHistogram()->GetMinimum(), -3);
  g.GetXaxis()->SetTitle("time");
  g.GetXaxis()->CenterTitle();
  g.SetPoint(1, 10, 2);
  EXPECT_NEAR(g.GetHistogram()->GetXaxis()->GetXmax(), 11, 1e-12);
  EXPECT_STREQ(g.GetXaxis()->GetTitle(), "time");
  EXPECT_TRUE(g.GetXaxis()->GetCenterTitle());
  // Remade, the histogram applies the rule for positive points after the user minimum.
  EXPECT_DOUBLE_EQ(g.GetHistogram()->GetMinimum(), 0.9);
}

TEST(HistDraw, OptionsKeptWithThePrimitives) {
  TCanvas c("hist_draw", "", 400, 300);
  c.cd();
  auto h1 = std::make_unique<TH1F>("d1", "", 2, 0, 2);
  auto h2 = std::make_unique<TH1F>("d2", "", 2, 0, 2);
  h1->Draw("HIST");
  h2->Draw("E1 SAME");
  TList* prims = c.GetListOfPrimitives();
  ASSERT_EQ(prims->GetSize(), 2);
  EXPECT_EQ(prims->At(0), h1.get());
  EXPECT_STREQ(prims->GetOptionAt(0), "HIST");
  EXPECT_STREQ(prims->GetOptionAt(1), "E1 SAME");
  // Without "same" the pad starts over.
  h2->Draw();
  ASSERT_EQ(prims->GetSize(), 1);
  EXPECT_EQ(prims->At(0), h2.get());
  c.Clear();
  // "same" on an empty pad is dropped...
  h1->Draw("same");
  EXPECT_STREQ(prims->GetOptionAt(0), "");
  c.Clear();
  // ... unless the pad was given a range of its own: then it draws in that range.
  c.Range(0, -10, 30, 10);
  h1->Draw("samecol");
  EXPECT_STREQ(prims->GetOptionAt(0), "samecol");
  c.Clear();
  c.Range(0, 0, 1, 1);

  const double x[] = {0, 1}, y[] = {0, 1};
  TGraph g(2, x, y);
  g.Draw("AP");
  ASSERT_EQ(prims->GetSize(), 1);  // "a" cleared the pad
  EXPECT_STREQ(prims->GetOptionAt(0), "ap");
  g.Draw("*L SAME");
  EXPECT_STREQ(prims->GetOptionAt(1), "pl ");
  EXPECT_EQ(g.GetMarkerStyle(), 3);
  c.Clear();
  g.Draw();
  EXPECT_STREQ(prims->GetOptionAt(0), "alp");
  c.Clear();
}

}  // namespace
