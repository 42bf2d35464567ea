#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "TFile.h"
#include "TH1F.h"
#include "TROOT.h"
#include "TStyle.h"

// Under ForceStyle, a histogram read from a file takes the current style's attributes
// instead of those stored with it; without it, it keeps its own.
TEST(IoForceStyle, ObjectsReadTakeTheCurrentStyleOnlyWhenForced) {
  const std::string path = "/tmp/rootlite-forcestyle-" + std::to_string(getpid()) + ".root";
  TStyle* saved = gStyle;
  const Bool_t savedForce = gROOT->GetForceStyle();
  {
    TFile* f = TFile::Open(path.c_str(), "RECREATE");
    ASSERT_TRUE(f && !f->IsZombie());
    auto* h = new TH1F("hstyled", "", 4, 0, 4);
    h->SetLineColor(4);
    h->SetMarkerStyle(24);
    f->Write();
    f->Close();
    delete f;
  }
  TStyle* style = new TStyle("forceStyleTest", "forced");
  style->SetHistLineColor(2);
  style->SetMarkerStyle(21);
  style->cd();

  struct Case {
    Bool_t force;
    Color_t line;
    Style_t marker;
  };
  for (const Case& c : {Case{kFALSE, 4, 24}, Case{kTRUE, 2, 21}}) {
    gROOT->ForceStyle(c.force);
    TFile* f = TFile::Open(path.c_str());
    ASSERT_TRUE(f && !f->IsZombie());
    auto* h = dynamic_cast<TH1F*>(f->Get("hstyled"));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->GetLineColor(), c.line) << "force " << c.force;
    EXPECT_EQ(h->GetMarkerStyle(), c.marker) << "force " << c.force;
    f->Close();
    delete f;
  }
  gROOT->ForceStyle(savedForce);
  saved->cd();
  unlink(path.c_str());
}
