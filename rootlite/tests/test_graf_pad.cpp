// Pads and canvases: the current pad, primitives with their options, closing, sizes, frames.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TCanvas.h"
#include "TFrame.h"
#include "TLegend.h"
#include "TLegendEntry.h"
#include "TList.h"
#include "TNamed.h"
#include "TROOT.h"
#include "TStyle.h"
#include "TString.h"

namespace {

// Deletes the canvases a test made, so that the next test starts without any.
class GrafPad : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(gROOT->GetListOfCanvases()->GetSize(), 0); }
  void TearDown() override {
    for (TCanvas* c : fCanvases) delete c;
    gPad = nullptr;
  }
  TCanvas* Make(const char* name, Int_t ww = 400, Int_t wh = 300) {
    fCanvases.push_back(new TCanvas(name, name, ww, wh));
    return fCanvases.back();
  }
  std::vector<TCanvas*> fCanvases;
  // Drawn objects outlive the canvases that show them.
  TNamed h1{"h1", "title one"};
  TNamed h2{"h2", "title two"};
};

TEST_F(GrafPad, CurrentPadFollowsCreationCdAndClose) {
  TCanvas* a = Make("ca");
  EXPECT_EQ(gPad, a);
  TCanvas* b = Make("cb");
  EXPECT_EQ(gPad, b);
  EXPECT_EQ(a->cd(), a);
  EXPECT_EQ(gPad, a);

  // Closing a canvas that is not current leaves the current pad alone.
  b->Close();
  EXPECT_EQ(gPad, a);
  EXPECT_FALSE(gROOT->GetListOfCanvases()->Contains(b));
  // A closed canvas can no longer be made current.
  EXPECT_EQ(b->cd(), nullptr);
  EXPECT_EQ(gPad, a);

  // Closing the current canvas makes the first canvas left current, or none.
  TCanvas* c = Make("cc");
  EXPECT_EQ(gPad, c);
  c->Close();
  EXPECT_EQ(gPad, a);
  a->Close();
  EXPECT_EQ(gPad, nullptr);
  EXPECT_EQ(gROOT->GetListOfCanvases()->GetSize(), 0);
}

TEST_F(GrafPad, DrawAppendsToTheCurrentPadWithItsOption) {
  TCanvas* c = Make("cdraw");
  c->Modified(kFALSE);
  h1.Draw("E");
  h2.Draw("SAME");
  h1.Draw("ESAME");
  TList* prims = c->GetListOfPrimitives();
  ASSERT_EQ(prims->GetSize(), 3);
  EXPECT_EQ(prims->At(0), &h1);
  EXPECT_STREQ(prims->GetOptionAt(0), "E");
  EXPECT_EQ(prims->At(1), &h2);
  EXPECT_STREQ(prims->GetOptionAt(1), "SAME");
  EXPECT_STREQ(prims->GetOptionAt(2), "ESAME");
  EXPECT_TRUE(c->IsModified());
  EXPECT_EQ(c->GetPrimitive("h2"), &h2);
  // As in ROOT, drawing marks the object for clean-up (a bit stored with it).
  EXPECT_TRUE(h1.TestBit(TObject::kMustCleanup));

  // Closing clears the primitives but deletes none of the drawn objects.
  c->Close();
  EXPECT_EQ(prims->GetSize(), 0);
  EXPECT_STREQ(h1.GetName(), "h1");
}

TEST_F(GrafPad, DrawWithoutCanvasMakesTheDefaultCanvas) {
  h1.Draw();
  ASSERT_NE(gPad, nullptr);
  TCanvas* c = gPad->GetCanvas();
  fCanvases.push_back(c);
  EXPECT_STREQ(c->GetName(), "c1");
  EXPECT_EQ(c->GetListOfPrimitives()->First(), &h1);
  EXPECT_EQ(c->GetWw(), UInt_t(gStyle->GetCanvasDefW() - 4));
  EXPECT_EQ(c->GetWh(), UInt_t(gStyle->GetCanvasDefH() - 28));
  // The next default canvas takes the next free name.
  TCanvas* d = new TCanvas();
  fCanvases.push_back(d);
  EXPECT_STREQ(d->GetName(), "c1_n2");
}

TEST_F(GrafPad, ALegendDrawnOnTwoCanvasesIsSharedNotCopied) {
  TLegend* leg = new TLegend(0.6, 0.7, 0.9, 0.9);
  leg->AddEntry(&h1, "one", "lpf");
  leg->AddEntry(&h2, "", "lpf");
  TCanvas* a = Make("ca");
  h1.Draw();
  leg->Draw();
  TCanvas* b = Make("cb");
  h2.Draw();
  leg->Draw();
  EXPECT_EQ(a->GetListOfPrimitives()->Last(), leg);
  EXPECT_EQ(b->GetListOfPrimitives()->Last(), leg);
  EXPECT_STREQ(a->GetListOfPrimitives()->GetOptionAt(1), "");

  a->Close();
  b->Close();
  // The legend and its entries outlive both canvases and still point to the objects.
  ASSERT_EQ(leg->GetListOfPrimitives()->GetSize(), 2);
  auto* e1 = static_cast<TLegendEntry*>(leg->GetListOfPrimitives()->At(0));
  auto* e2 = static_cast<TLegendEntry*>(leg->GetListOfPrimitives()->At(1));
  EXPECT_EQ(e1->GetObject(), &h1);
  EXPECT_EQ(e2->GetObject(), &h2);
  EXPECT_STREQ(e2->GetLabel(), "title two");
  delete leg;
}

// Batch canvases: ROOT takes 4 and 28 pixels off the asked size for the drawing area, gives
// the longer side a real size of 20 and leaves the window geometry at 0.
TEST_F(GrafPad, BatchCanvasSizes) {
  struct Case {
    Int_t ww, wh;
    UInt_t cw, ch;
    Float_t xreal, yreal;
  };
  const Case cases[] = {{400, 300, 396, 272, 20, 15}, {600, 600, 596, 572, 20, 20},
                        {300, 400, 296, 372, 15, 20}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.ww << "x" << k.wh);
    TCanvas* c = Make(Form("csize%dx%d", k.ww, k.wh), k.ww, k.wh);
    EXPECT_EQ(c->GetWw(), k.cw);
    EXPECT_EQ(c->GetWh(), k.ch);
    EXPECT_FLOAT_EQ(c->GetXsizeReal(), k.xreal);
    EXPECT_FLOAT_EQ(c->GetYsizeReal(), k.yreal);
    EXPECT_EQ(c->GetWindowWidth(), 0u);
    EXPECT_EQ(c->GetWindowHeight(), 0u);
    // Pixel conversions of the unit range.
    EXPECT_EQ(c->XtoPixel(1.0), Int_t(k.cw));
    EXPECT_EQ(c->YtoPixel(0.0), Int_t(k.ch));
    EXPECT_EQ(c->YtoPixel(1.0), 0);
    EXPECT_DOUBLE_EQ(c->AbsPixeltoY(0), 1.0);
  }
}

TEST_F(GrafPad, MarginsAndPadSettingsComeFromTheStyleAtConstruction) {
  const Float_t left = gStyle->GetPadLeftMargin();
  const Int_t tickx = gStyle->GetPadTickX();
  gStyle->SetPadLeftMargin(0.17f);
  gStyle->SetPadTickX(1);
  TCanvas* c = Make("cstyle");
  gStyle->SetPadLeftMargin(left);
  gStyle->SetPadTickX(tickx);
  EXPECT_FLOAT_EQ(c->GetLeftMargin(), 0.17f);
  EXPECT_EQ(c->GetTickx(), 1);
  // Later style changes do not reach an existing canvas.
  EXPECT_FLOAT_EQ(Make("cstyle2")->GetLeftMargin(), left);
  EXPECT_FLOAT_EQ(c->GetLeftMargin(), 0.17f);
  c->SetTicky(1);
  c->SetLogy();
  c->SetGridx();
  EXPECT_EQ(c->GetTicky(), 1);
  EXPECT_EQ(c->GetLogy(), 1);
  EXPECT_TRUE(c->GetGridx());
}

TEST_F(GrafPad, FrameIsAddedFirstOnceAndDeletedByClear) {
  TCanvas* c = Make("cframe");
  h1.Draw();
  c->SetFrameLineColor(4);
  c->PaintPadFrame(-1, 0, 1, 10);
  c->PaintPadFrame(-2, 0, 2, 20);
  TList* prims = c->GetListOfPrimitives();
  ASSERT_EQ(prims->GetSize(), 2);
  TFrame* frame = dynamic_cast<TFrame*>(prims->First());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(c->GetFrame(), frame);
  EXPECT_DOUBLE_EQ(frame->GetX1(), -2);
  EXPECT_DOUBLE_EQ(frame->GetY2(), 20);
  EXPECT_EQ(frame->GetLineColor(), 4);
  EXPECT_EQ(frame->GetBorderMode(), c->GetFrameBorderMode());

  // Clear deletes the frame and objects marked kCanDelete, and keeps the rest.
  TNamed* owned = new TNamed("owned", "");
  owned->SetBit(TObject::kCanDelete);
  owned->Draw();
  c->Clear();
  EXPECT_EQ(prims->GetSize(), 0);
  EXPECT_STREQ(h1.GetName(), "h1");
  EXPECT_EQ(gPad, c);
}

TEST_F(GrafPad, RangeRefusesEmptyRangesAndSetsTheAxisRange) {
  TCanvas* c = Make("crange", 600, 600);
  c->Range(-1, -10, 3, 30);
  EXPECT_DOUBLE_EQ(c->GetX1(), -1);
  EXPECT_DOUBLE_EQ(c->GetY2(), 30);
  EXPECT_DOUBLE_EQ(c->GetUxmax(), 3);
  EXPECT_EQ(c->XtoPixel(-1), 0);
  EXPECT_EQ(c->XtoPixel(3), 596);
  EXPECT_EQ(c->YtoPixel(30), 0);
  c->RangeAxis(0, 0, 2, 20);
  EXPECT_DOUBLE_EQ(c->GetUxmax(), 2);
  EXPECT_DOUBLE_EQ(c->GetX2(), 3);
  testing::internal::CaptureStderr();
  c->Range(1, 0, 1, 1);
  c->RangeAxis(0, 5, 1, 5);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Error in <TCanvas::Range>: illegal world coordinates range"), std::string::npos);
  EXPECT_NE(err.find("Error in <TCanvas::RangeAxis>"), std::string::npos);
  EXPECT_DOUBLE_EQ(c->GetX1(), -1);
  EXPECT_DOUBLE_EQ(c->GetUymax(), 20);
}

TEST_F(GrafPad, SubPadsAreNumberedAndFollowTheirCanvas) {
  TCanvas* c = Make("csub", 600, 600);
  TPad* p = new TPad("p1", "p1", 0.5, 0.5, 1.0, 1.0);
  p->SetNumber(1);
  p->Draw();
  EXPECT_EQ(c->cd(1), p);
  EXPECT_EQ(gPad, p);
  EXPECT_EQ(p->GetCanvas(), c);
  EXPECT_DOUBLE_EQ(p->GetAbsXlowNDC(), 0.5);
  EXPECT_EQ(p->XtoAbsPixel(0), 298);
  EXPECT_EQ(c->cd(2), nullptr);
  // Sub-pads are marked kCanDelete: closing the canvas deletes them.
  c->cd();
  c->Close();
  EXPECT_EQ(c->GetListOfPrimitives()->GetSize(), 0);
}

}  // namespace
