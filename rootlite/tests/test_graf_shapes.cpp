// The drawing objects a macro places by hand, each painted where ROOT paints it: ink (of its
// colour) where the shape is, none where it is not. A 400 x 400 canvas area with the default
// range 0..1, so that pad coordinate u is pixel 400 u across and 400 (1 - v) down.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <memory>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TArc.h"
#include "TArrow.h"
#include "TBox.h"
#include "TCanvas.h"
#include "TEllipse.h"
#include "TF1.h"
#include "TGraph.h"
#include "TH1F.h"
#include "TLatex.h"
#include "TLegend.h"
#include "TLegendEntry.h"
#include "TLine.h"
#include "TList.h"
#include "TMarker.h"
#include "TMultiGraph.h"
#include "TPaveLabel.h"
#include "TPaveText.h"
#include "TPolyLine.h"
#include "TROOT.h"
#include "TStyle.h"
#include "TText.h"
#include "test_png.h"

namespace fs = std::filesystem;

namespace {

using Rgb = std::array<int, 3>;
// Of a colour, anti-aliased edges included.
bool Red(Rgb p) { return p[0] > 180 && p[0] - p[1] > 60 && p[0] - p[2] > 60; }
// The margin of 60 is what lets blended edges in: a half-covered pixel on white, about (128, 255,
// 128), leads by 127 and counts, while a faint (200, 255, 200) leads by 55 and does not.
bool Green(Rgb p) { return p[1] > 180 && p[1] - p[0] > 60 && p[1] - p[2] > 60; }
bool Blue(Rgb p) { return p[2] > 180 && p[2] - p[0] > 60 && p[2] - p[1] > 60; }
// Red and green are not compared with each other, so an orange such as (255, 190, 0) passes both
// this and Red. Cases that look for yellow should not also rely on red being absent.
bool Yellow(Rgb p) { return p[0] > 180 && p[1] > 180 && p[0] - p[2] > 80; }

// A region of the picture (pixels) and how many of its pixels must match at least / at most.
struct Ink {
  const char* where;
  // Rows count downwards, so y0 is the upper edge. The limits in the tables take x1 and y1 as
  // exclusive: 282..358 by 62..118 holds 76 * 56 = 4256 pixels, exactly the most allowed there.
  int x0, y0, x1, y1;
  std::function<bool(Rgb)> match;
  int atLeast;
  // Zero in both limits asserts that the colour is absent. A limit below the region's area also
  // catches a shape drawn too large or filled by mistake.
  int atMost;
};

class GrafShapes : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's own name is part of the path, so pictures of the same name from different tests
    // do not overwrite each other.
    dir_ = fs::path(ROOTLITE_BINARY_DIR) / "graf_shapes" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(dir_);
    gROOT->cd();
    // gStyle is global and a test may switch the statistics box off, so the value is kept here and
    // put back in TearDown even when an ASSERT ends the test early.
    optStat_ = gStyle->GetOptStat();
  }
  void TearDown() override {
    // Deleting a canvas also deletes the primitives that carry kCanDelete. gPad is cleared
    // afterwards because it may still point to a canvas that is now gone.
    gROOT->GetListOfCanvases()->Delete();
    gPad = nullptr;
    gStyle->SetOptStat(optStat_);
  }
  // A fresh 400 x 400 canvas; `draw` puts the objects on it (the canvas owns them).
  std::string Paint(const std::string& name, const std::function<void()>& draw) {
    // The window takes 4 pixels of the width and 28 of the height, which leaves the 400 x 400
    // area. The new canvas becomes gPad, so it has to exist before draw() runs.
    auto* c = new TCanvas(("shape_" + name).c_str(), "", 404, 428);
    c->SetFillColor(0);
    draw();
    // Whatever is in the list is later deleted with the canvas, so draw() may leave only heap
    // objects there. A local object may serve as a template for copies but must not be drawn
    // itself.
    for (TObject* obj : *c->GetListOfPrimitives()) obj->SetBit(TObject::kCanDelete);
    const std::string png = (dir_ / (name + ".png")).string();
    c->SaveAs(png.c_str());
    return png;
  }
  fs::path dir_;
  Int_t optStat_ = 0;
};

TEST_F(GrafShapes, EachObjectIsPaintedWhereROOTPaintsIt) {
  struct Case {
    const char* name;
    // Runs with the fresh canvas as gPad, and nothing else has been drawn on it.
    std::function<void()> draw;
    std::vector<Ink> ink;
  };
  const std::vector<Case> cases = {
      {"marker", [] {
         auto* m = new TMarker(0.5, 0.5, 20);
         m->SetMarkerColor(2);
         m->SetMarkerSize(3);
         m->Draw();
       }, {{"at the point", 190, 190, 210, 210, Red, 150, 400}, {"elsewhere", 0, 0, 400, 170, Red, 0, 0}}},
      {"marker in NDC on another range", [] {
         // The range shows that NDC ignores user coordinates: (0.25, 0.75) must land on pixel
         // (100, 100). Read in the 0..10 range it would fall near (10, 370), far from the region
         // checked.
         gPad->Range(0, 0, 10, 10);
         auto* m = new TMarker(0.25, 0.75, 21);
         m->SetNDC();
         m->SetMarkerColor(4);
         m->SetMarkerSize(2);
         m->Draw();
       }, {{"at the NDC point", 90, 90, 110, 110, Blue, 100, 400}, {"elsewhere", 150, 0, 400, 400, Blue, 0, 0}}},
      {"arrow >", [] {
         // The shaft runs along row 200 from x = 40 to the tip at 360. A size of 0.05 is 20 pixels
         // here, so the head's sides are looked for from 340 to 358, above the shaft.
         auto* a = new TArrow(0.1, 0.5, 0.9, 0.5, 0.05, ">");
         a->SetLineColor(2);
         a->SetLineWidth(2);
         a->Draw();
       }, {{"the line", 60, 198, 340, 202, Red, 500, 1200},
           {"the head's sides, behind the tip", 340, 180, 358, 197, Red, 10, 200},
           {"no head at the start", 30, 170, 60, 196, Red, 0, 0}}},
      {"arrow <|> filled", [] {
         auto* a = new TArrow(0.1, 0.5, 0.9, 0.5, 0.05, "<|>");
         // Line and fill colours differ so that red counts only the filled heads and not the shaft
         // or the outlines.
         a->SetLineColor(1);
         a->SetFillColor(2);
         a->Draw();
       }, {{"the end triangle", 340, 190, 358, 210, Red, 60, 400},
           {"the start triangle", 42, 190, 60, 210, Red, 60, 400},
           {"nothing filled mid-line", 100, 150, 300, 196, Red, 0, 0}}},
      {"arrow -|>- (a head mid-line)", [] {
         // The head belongs near pixel 200, halfway between 40 and 360. The second region covers
         // the tip, where a plain arrow would have its head.
         auto* a = new TArrow(0.1, 0.5, 0.9, 0.5, 0.05, "-|>-");
         a->SetFillColor(2);
         a->Draw();
       }, {{"the head in the middle", 185, 190, 214, 210, Red, 60, 500},
           {"no head at the end", 330, 185, 400, 196, Red, 0, 0}}},
      {"arrow |-> (a bar at the start)", [] {
         // The bar crosses the shaft at x = 40. The two regions leave out rows 197 to 203, so the
         // blue of the shaft itself cannot stand in for a missing bar.
         auto* a = new TArrow(0.1, 0.5, 0.9, 0.5, 0.05, "|->");
         a->SetLineColor(4);
         a->Draw();
       }, {{"the bar above the line", 36, 188, 44, 197, Blue, 4, 60},
           {"the bar below it", 36, 203, 44, 212, Blue, 4, 60},
           {"no bar at the end", 356, 180, 364, 196, Blue, 0, 0}}},
      {"ellipse, filled", [] {
         // The radii are 120 and 60 pixels around (200, 200), so the left end is at x = 80 and the
         // top at row 140. Swapped radii would put green into rows 100 to 130 and fail the last
         // check.
         auto* e = new TEllipse(0.5, 0.5, 0.3, 0.15);
         e->SetFillColor(3);
         e->Draw();
       }, {{"inside", 120, 180, 280, 220, Green, 5000, 6400},
           {"the outline at the end of r1", 76, 195, 84, 205, TestPng::Dark, 5, 60},
           {"outside r2", 100, 100, 300, 130, Green, 0, 0}}},
      {"ellipse sector 0..90", [] {
         // Angles run anticlockwise from the positive x axis, so 0..90 is the upper right, at
         // smaller row numbers. The straight edge at angle 0 lies on row 200 from the centre to x
         // = 320.
         auto* e = new TEllipse(0.5, 0.5, 0.3, 0.3, 0, 90);
         e->SetFillColor(5);
         e->Draw();
       }, {{"the upper right quarter", 205, 110, 290, 195, Yellow, 4000, 7300},
           {"not the lower left", 80, 205, 195, 320, Yellow, 0, 0},
           {"the edge to the centre", 205, 198, 310, 202, TestPng::Dark, 60, 500}}},
      {"arc 0..180 without edges", [] {
         // The centre is pixel (200, 280) and the radius 100, which puts the top at row 180 and
         // the feet at x = 100 and 300. The check for the diameter stays between 110 and 290 to
         // miss the feet.
         auto* a = new TArc(0.5, 0.3, 0.25, 0, 180);
         a->SetFillStyle(0);
         a->SetNoEdges();
         a->SetLineColor(2);
         a->Draw();
       }, {{"the top of the arc", 190, 175, 210, 185, Red, 15, 80},
           {"no diameter", 110, 275, 290, 285, Red, 0, 0}}},
      {"polyline filled with f", [] {
         // The corners are pixels (80, 320), (320, 320) and (200, 80). The inner region is 40 * 80
         // = 3200 pixels and lies wholly inside, so nearly all of it must be blue.
         const double x[] = {0.2, 0.8, 0.5}, y[] = {0.2, 0.2, 0.8};
         auto* p = new TPolyLine(3, x, y);
         p->SetFillColor(4);
         p->Draw("f");
       }, {{"inside the triangle", 180, 220, 220, 300, Blue, 3000, 3300},
           {"outside", 0, 0, 400, 70, Blue, 0, 0}}},
      {"polyline as lines", [] {
         const double x[] = {0.2, 0.8, 0.5}, y[] = {0.2, 0.2, 0.8};
         auto* p = new TPolyLine(3, x, y);
         // Set only to show that a plain Draw() ignores it. Three points give two segments, and
         // the missing third would run through (100, 280) and (150, 180), inside the last region.
         p->SetFillColor(4);
         p->SetLineColor(2);
         p->Draw();
       }, {{"not filled", 180, 220, 220, 300, Blue, 0, 0}, {"the bottom side", 100, 318, 300, 322, Red, 300, 1000},
           {"not closed: no line back up the left", 100, 160, 150, 300, Red, 0, 0}}},
      {"pave label", [] {
         auto* l = new TPaveLabel(0.1, 0.4, 0.9, 0.6, "Label");
         l->SetFillColor(0);
         l->Draw();
       }, {{"the label, filling the pave's height", 120, 170, 280, 230, TestPng::Dark, 1500, 12000},
           {"above the pave", 0, 0, 400, 150, TestPng::Dark, 0, 0}}},
      {"pave text with a line", [] {
         auto* pt = new TPaveText(0.1, 0.1, 0.9, 0.9, "br");
         pt->SetFillColor(0);
         // Without a border the dark pixels come from the line and the texts alone. AddLine takes
         // fractions of the pave, so 0.5 is the middle of 0.1..0.9, which is row 200.
         pt->SetBorderSize(0);
         pt->AddText("first");
         pt->AddLine(0, 0.5, 1, 0.5);
         pt->AddText("second");
         pt->Draw();
       }, {{"the line across", 50, 199, 350, 201, TestPng::Dark, 290, 700},
           {"first, in the top half", 100, 60, 300, 190, TestPng::Dark, 300, 20000},
           {"second, in the bottom half", 100, 210, 300, 340, TestPng::Dark, 300, 20000}}},
      {"drawn copies", [] {
         // The objects in this case are locals used as templates: each Draw... call puts a heap
         // copy on the pad, and the locals can go out of scope before the picture is painted.
         TLine line;
         line.SetLineColor(2);
         line.DrawLineNDC(0.1, 0.9, 0.9, 0.9);
         TBox box;
         box.SetFillColor(3);
         box.DrawBox(0.1, 0.1, 0.3, 0.3);
         TLatex latex;
         latex.SetTextColor(4);
         latex.SetTextSize(0.08);
         latex.DrawLatexNDC(0.6, 0.2, "#alpha");
         TText text;
         text.SetTextColor(2);
         text.DrawText(0.5, 0.6, "text");
         TPave pave;
         pave.SetFillColor(4);
         // The last argument is the border size. With 0 the fill reaches the region's edges, so up
         // to all 4256 of its pixels may be blue.
         pave.DrawPave(0.7, 0.7, 0.9, 0.85, 0);
       }, {{"the NDC line", 50, 38, 350, 42, Red, 290, 1000},
           {"the pave's inside", 282, 62, 358, 118, Blue, 4100, 4256},
           {"the box", 42, 282, 118, 358, Green, 5700, 5800},
           {"the latex", 238, 300, 300, 330, Blue, 20, 2000},
           {"the text", 195, 140, 260, 165, Red, 20, 2000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string file = c.name;
    // The name becomes both the canvas name and the file name, and "arrow <|> filled" turns into
    // "arrow_____filled". Case names must stay distinct after this, or one picture replaces
    // another. The cast is needed because isalnum is undefined for negative values.
    for (char& ch : file)
      if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    const std::string png = Paint(file, c.draw);
    TestPng pic(png);
    // A failed ASSERT leaves the whole test, so later cases are not run. The EXPECTs below carry
    // on, so one run reports every wrong region of a case.
    ASSERT_TRUE(pic.Ok());
    ASSERT_EQ(pic.W(), 400);
    for (const Ink& ink : c.ink) {
      const int n = pic.Count(ink.x0, ink.y0, ink.x1, ink.y1, ink.match);
      EXPECT_GE(n, ink.atLeast) << ink.where;
      EXPECT_LE(n, ink.atMost) << ink.where;
    }
  }
}

// Drawn copies belong to the pad: the originals stay as they were and outside it.
TEST_F(GrafShapes, DrawCopiesAreThePadsAndKeepTheOriginalsAttributes) {
  new TCanvas("copies", "", 404, 428);
  TArrow original(0, 0, 1, 1, 0.02f, "|>");
  original.SetAngle(30);
  original.SetLineColor(6);
  TArrow* copy = original.DrawArrow(0.2, 0.2, 0.4, 0.8);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetAngle(), 30);
  EXPECT_EQ(copy->GetLineColor(), 6);
  EXPECT_EQ(copy->GetArrowSize(), 0.02f);
  EXPECT_STREQ(copy->GetOption(), "|>");
  EXPECT_DOUBLE_EQ(copy->GetY2(), 0.8);
  EXPECT_TRUE(copy->TestBit(TObject::kCanDelete));
  // The pad keeps the option beside the object in its list, so it is checked there as well as on
  // the copy.
  EXPECT_STREQ(gPad->GetListOfPrimitives()->GetOptionAt(0), "|>");

  TMarker m(0, 0, 3);
  m.SetMarkerColor(7);
  TMarker* mc = m.DrawMarker(0.5, 0.5);
  EXPECT_EQ(mc->GetMarkerStyle(), 3);
  EXPECT_EQ(mc->GetMarkerColor(), 7);
  TEllipse e;
  e.SetFillColor(9);
  TEllipse* ec = e.DrawEllipse(0.5, 0.5, 0.1, 0.2, 0, 180, 10);
  EXPECT_EQ(ec->GetFillColor(), 9);
  EXPECT_DOUBLE_EQ(ec->GetR2(), 0.2);
  TArc a;
  // An arc takes a single radius, and 10 and 20 are its angles. The second radius must follow the
  // first.
  TArc* ac = a.DrawArc(0.5, 0.5, 0.1, 10, 20);
  EXPECT_DOUBLE_EQ(ac->GetR2(), 0.1);
  EXPECT_EQ(gPad->GetListOfPrimitives()->GetSize(), 4);
  // The four entries are the arrow, marker, ellipse and arc copies. The originals are locals, so
  // finding one here would mean the pad holds a pointer that dies with this function.
  EXPECT_EQ(gPad->GetListOfPrimitives()->FindObject(&original), nullptr);

  // Points set one by one grow the polyline.
  TPolyLine pl;
  // The return value is the index just filled. Size() counts the points set, while GetN() may be
  // larger because it can include room reserved for more.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(pl.SetNextPoint(i, i * i), i);
  EXPECT_EQ(pl.Size(), 5);
  EXPECT_GE(pl.GetN(), 5);
  EXPECT_DOUBLE_EQ(pl.GetY()[4], 16);
  pl.SetPoint(-1, 0, 0);  // refused with a message
  EXPECT_EQ(pl.Size(), 5);
}

// Clones drawn: the copy is the pad's and independent of the original; a normalised copy
// has the asked-for integral.
TEST_F(GrafShapes, ClonesDrawnByDrawCloneDrawCopyAndDrawNormalized) {
  new TCanvas("clones", "", 404, 428);
  auto h = std::make_unique<TH1F>("hc", "clone me", 10, 0, 10);
  // Detached from the current directory, the histogram has the unique_ptr as its only owner.
  h->SetDirectory(nullptr);
  // Bin i + 1 gets i + 1 entries, 1 + 2 + ... + 10 = 55 in all, so a bin's content tells which bin
  // it is.
  for (int i = 0; i < 10; ++i)
    for (int k = 0; k <= i; ++k) h->Fill(i + 0.5);
  h->SetLineColor(4);

  TH1* copy = h->DrawCopy("hist");
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->GetName(), "hc_copy");
  EXPECT_EQ(copy->GetDirectory(), nullptr);
  EXPECT_TRUE(copy->TestBit(TObject::kCanDelete));
  EXPECT_EQ(copy->GetLineColor(), 4);
  for (int k = 0; k < 100; ++k) h->Fill(0.5);  // the copy keeps what it had
  EXPECT_DOUBLE_EQ(copy->GetBinContent(1), 1);
  EXPECT_STREQ(gPad->GetListOfPrimitives()->GetOptionAt(0), "hist");

  TH1* normalized = h->DrawNormalized("same", 2);
  ASSERT_NE(normalized, nullptr);
  EXPECT_NEAR(normalized->GetSumOfWeights(), 2, 1e-6);  // float bins
  // The 100 fills above raised the total from 55 to 155, so the last bin becomes 2 * 10 / 155,
  // about 0.129. Normalising works on the current contents, not on those DrawCopy saw.
  EXPECT_NEAR(normalized->GetBinContent(10), 2 * 10.0 / (55 + 100), 1e-6);
  EXPECT_GT(normalized->GetSumw2N(), 0);
  // A histogram without errors of its own is drawn as a histogram, not with error bars.
  EXPECT_STREQ(gPad->GetListOfPrimitives()->GetOptionAt(1), "SAMEHIST");
  TH1F empty("empty", "", 3, 0, 3);
  empty.SetDirectory(nullptr);
  // With a sum of zero there is nothing to scale by, so no copy is made.
  EXPECT_EQ(empty.DrawNormalized(), nullptr);

  const double x[] = {1, 2, 3}, y[] = {3, 1, 2};
  TGraph g(3, x, y);
  g.SetMarkerStyle(22);
  auto* gc = dynamic_cast<TGraph*>(g.DrawClone("AP"));
  ASSERT_NE(gc, nullptr);
  EXPECT_NE(gc, &g);
  EXPECT_EQ(gc->GetN(), 3);
  EXPECT_DOUBLE_EQ(gc->GetY()[2], 2);
  EXPECT_EQ(gc->GetMarkerStyle(), 22);
  EXPECT_TRUE(gc->TestBit(TObject::kCanDelete));
  EXPECT_STREQ(gc->GetDrawOption(), "ap");  // graphs keep their option in lower case
  // Drawn again without an option, a clone takes the original's.
  auto* again = dynamic_cast<TGraph*>(gc->DrawClone());
  ASSERT_NE(again, nullptr);
  EXPECT_STREQ(again->GetDrawOption(), "ap");

  TNamed named("n", "t");
  // Clone, unlike DrawClone, leaves the object off the pad, so the caller owns it.
  std::unique_ptr<TObject> renamed(named.Clone("renamed"));
  ASSERT_NE(renamed, nullptr);
  EXPECT_STREQ(renamed->GetName(), "renamed");
  EXPECT_STREQ(renamed->GetTitle(), "t");
  EXPECT_TRUE(renamed->IsOnHeap());
}

// Legends: entries with each option and their combinations, a header, two columns, and one
// built from what the pad shows.
TEST_F(GrafShapes, LegendsWithEntriesHeaderColumnsAndBuiltFromThePad) {
  gStyle->SetOptStat(0);
  auto* c = new TCanvas("legends", "", 404, 428);
  auto* h = new TH1F("hl", "a histogram", 10, 0, 10);
  h->SetDirectory(nullptr);
  h->SetFillColor(5);
  for (int i = 0; i < 10; ++i) h->Fill(i + 0.5, 1 + i % 3);
  h->Draw();
  const double x[] = {1, 5, 9}, y[] = {1, 3, 2};
  auto* g = new TGraph(3, x, y);
  g->SetTitle("a graph");
  g->SetLineColor(2);
  g->SetMarkerStyle(20);
  g->SetMarkerColor(4);
  g->Draw("LP");
  // The canvas deletes what it shows.
  h->SetBit(TObject::kCanDelete);
  g->SetBit(TObject::kCanDelete);

  // The histogram keeps a function (a fit): it gets an entry after the histogram.
  auto* fit = new TF1("fitted", "pol1", 0, 10);
  // The function list owns what is added, which matters for the cleanup below.
  h->GetListOfFunctions()->Add(fit);
  TLegend* built = c->BuildLegend();
  ASSERT_NE(built, nullptr);
  ASSERT_EQ(built->GetListOfPrimitives()->GetSize(), 3);
  auto entry = [&](int i) { return static_cast<TLegendEntry*>(built->GetListOfPrimitives()->At(i)); };
  EXPECT_STREQ(entry(0)->GetLabel(), "a histogram");
  EXPECT_STREQ(entry(0)->GetOption(), "lpf");
  EXPECT_EQ(entry(1)->GetObject(), fit);
  EXPECT_STREQ(entry(2)->GetLabel(), "a graph");
  EXPECT_EQ(c->GetListOfPrimitives()->Last(), built);
  // The legend leaves the pad's list before it is deleted, and goes before the function that one
  // of its entries points to. The function is then taken out of the histogram's list, which would
  // otherwise delete it a second time.
  c->GetListOfPrimitives()->Remove(built);
  delete built;
  h->GetListOfFunctions()->Remove(fit);
  delete fit;

  // A multigraph's graphs get an entry each; an empty pad builds none.
  auto* other = new TCanvas("legends_mg", "", 404, 428);
  auto* mg = new TMultiGraph("mg", "graphs");
  auto* g1 = new TGraph(3, x, y);
  g1->SetTitle("first");
  // The multigraph owns its graphs, so only the multigraph gets kCanDelete.
  mg->Add(g1, "l");
  mg->Add(new TGraph(3, x, y), "p");
  mg->SetBit(TObject::kCanDelete);
  mg->Draw("A");
  TLegend* fromMultigraph = other->BuildLegend(0.1, 0.7, 0.4, 0.9, "title");
  ASSERT_NE(fromMultigraph, nullptr);
  fromMultigraph->SetBit(TObject::kCanDelete);
  ASSERT_EQ(fromMultigraph->GetListOfPrimitives()->GetSize(), 3);  // the header and two graphs
  EXPECT_STREQ(static_cast<TLegendEntry*>(fromMultigraph->GetListOfPrimitives()->At(1))->GetLabel(), "first");
  // The entry has the general "lpf", not the "p" given to Add. Its label is the default title of a
  // graph that was never given one.
  EXPECT_STREQ(static_cast<TLegendEntry*>(fromMultigraph->GetListOfPrimitives()->At(2))->GetOption(), "lpf");
  EXPECT_STREQ(static_cast<TLegendEntry*>(fromMultigraph->GetListOfPrimitives()->At(2))->GetLabel(), "Graph");
  auto* empty = new TCanvas("legends_none", "", 404, 428);
  EXPECT_EQ(empty->BuildLegend(), nullptr);
  // Two canvases were created since, and each became current. Without this the legend below would
  // be drawn on the empty one.
  c->cd();

  auto* leg = new TLegend(0.1, 0.6, 0.9, 0.9);
  leg->SetHeader("The header", "C");
  // Entries fill the rows from left to right: "fill" and "marker" share the left column, "line"
  // and "all" the right. With the header that makes three rows of about 40 pixels between rows 40
  // and 160.
  leg->SetNColumns(2);
  leg->AddEntry(h, "fill", "f");
  leg->AddEntry(g, "line", "l");
  leg->AddEntry(g, "marker", "p");
  leg->AddEntry(g, "all", "lpe");
  leg->SetBit(TObject::kCanDelete);
  leg->Draw();
  EXPECT_EQ(leg->GetNColumns(), 2);
  const std::string png = (dir_ / "legend.png").string();
  c->SaveAs(png.c_str());
  TestPng pic(png);
  ASSERT_TRUE(pic.Ok());
  // The fill box (yellow) in the left column, markers (blue) and lines (red) in both.
  EXPECT_GT(pic.Count(40, 40, 200, 160, Yellow), 30);
  EXPECT_GT(pic.Count(200, 40, 360, 160, Red), 10);
  EXPECT_GT(pic.Count(40, 40, 200, 160, Blue), 10);
  EXPECT_GT(pic.Count(200, 40, 360, 160, Blue), 10);
  // The header's text above the entries, centred over both columns.
  const int headerLeft = pic.Count(40, 45, 200, 75, TestPng::Dark);
  const int headerRight = pic.Count(200, 45, 360, 75, TestPng::Dark);
  EXPECT_GT(headerLeft, 50);
  EXPECT_GT(headerRight, 50);
}

}  // namespace
