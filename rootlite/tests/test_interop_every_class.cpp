// One object of every class rootlite writes, in one file: JSROOT reads each back as that
// class with the values written. A class the table can make and write but this test does
// not cover fails the test.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TArc.h"
#include "TArrow.h"
#include "TAxis.h"
#include "TBuffer.h"
#include "TCanvas.h"
#include "TF1.h"
#include "TF2.h"
#include "TFile.h"
#include "TFormula.h"
#include "TFrame.h"
#include "TAxisModLab.h"
#include "TGaxis.h"
#include "TGraph.h"
#include "TGraphAsymmErrors.h"
#include "TGraphBentErrors.h"
#include "TCutG.h"
#include "TStatistic.h"
#include "TGraphMultiErrors.h"
#include "TGraphErrors.h"
#include "TMultiGraph.h"
#include "TGraph2DErrors.h"
#include "TGraphPolar.h"
#include "THStack.h"
#include "TH1D.h"
#include "TH1F.h"
#include "TH1I.h"
#include "TH2D.h"
#include "TH2F.h"
#include "TH3.h"
#include "TLatex.h"
#include "TLegend.h"
#include "TLegendEntry.h"
#include "TEllipse.h"
#include "TLine.h"
#include "TMarker.h"
#include "TPaveLabel.h"
#include "TPolyLine.h"
#include "TList.h"
#include "TLorentzVector.h"
#include "TObjArray.h"
#include "TObjString.h"
#include "TPad.h"
#include "TPaveStats.h"
#include "TPaveText.h"
#include "TProfile.h"
#include "TProfile2D.h"
#include "TProfile3D.h"
#include "TRandom1.h"
#include "TRandom2.h"
#include "TRandom3.h"
#include "TTree.h"
#include "TVector3.h"
#include "meta/ClassLayouts.h"
#include "test_interop_util.h"

using interop_test::Json;

namespace {

const interop_test::Jsroot& Js() {
  static const interop_test::Jsroot j = interop_test::FindJsroot(ROOTLITE_BINARY_DIR, ROOTLITE_SOURCE_DIR);
  return j;
}

// A member of a JSROOT object by path: "fXaxis.fNbins", "fArray[3]", "fLines.arr[0].fTitle".
const Json& At(const Json& root, const std::string& path) {
  const Json* cur = &root;
  size_t i = 0;
  while (i < path.size()) {
    if (path[i] == '.') ++i;
    if (path[i] == '[') {
      const size_t end = path.find(']', i);
      cur = &(*cur)[size_t(std::atoi(path.c_str() + i + 1))];
      i = end + 1;
      continue;
    }
    const size_t end = path.find_first_of(".[", i);
    cur = &(*cur)[path.substr(i, end - i)];
    i = end == std::string::npos ? path.size() : end;
  }
  return *cur;
}

struct Value {
  std::string path;
  double number;
  std::string text;  // compared instead of number when set
};

struct Case {
  std::string cls;
  std::function<TObject*()> make;
  std::vector<Value> values;
};

Value Num(const char* path, double v) { return {path, v, ""}; }
// A state word of a TRandom3 seeded 7 after ten draws; the three state words of a TRandom2 seeded 5 after one draw: fSeed from GetSeed, fSeed1 and
// fSeed2 from the last eight bytes of its record.
double TRandom3Word(int i) {
  TRandom3 r(7);
  for (int k = 0; k < 10; ++k) r.Rndm();
  return double(r.GetState()[i]);
}

// The first state number of a TRandom1 seeded 7 at luxury 2 after 30 draws.
double TRandom1First() {
  TRandom1 r(7, 2);
  for (int k = 0; k < 30; ++k) r.Rndm();
  return r.GetSeed() * std::ldexp(1.0, -24);
}

std::vector<UInt_t> TRandom2Words() {
  TRandom2 r(5);
  r.Rndm();
  TBuffer w(TBuffer::kWrite);
  r.Streamer(w);
  auto word = [&](int at) {
    const auto* p = reinterpret_cast<const unsigned char*>(w.Buffer()) + at;
    return UInt_t(p[0]) << 24 | UInt_t(p[1]) << 16 | UInt_t(p[2]) << 8 | UInt_t(p[3]);
  };
  return {r.GetSeed(), word(w.Length() - 8), word(w.Length() - 4)};
}
Value Str(const char* path, const char* s) { return {path, 0, s}; }

TH1* Filled(TH1* h) {
  h->SetDirectory(nullptr);
  for (double x : {0.5, 1.5, 1.5, 2.5}) h->Fill(x);
  return h;
}

TH1* Filled2(TH2* h) {
  h->SetDirectory(nullptr);
  h->Fill(0.5, 0.5);
  h->Fill(1.5, 0.5, 2.0);
  return h;
}

// (0.5, 0.5, 0.5), and (1.5, 0.5, 1.5) with weight 2: cells 1 + 4 * (1 + 3) and 2 + 4 * (1 + 3 * 2).
TH1* Filled3(TH3* h) {
  h->SetDirectory(nullptr);
  h->Fill(0.5, 0.5, 0.5);
  h->Fill(1.5, 0.5, 1.5, 2.0);
  return h;
}

std::vector<Case> Cases() {
  const double x[] = {1, 2, 3}, y[] = {4, 5, 6}, e[] = {0.1, 0.2, 0.3}, f[] = {0.4, 0.5, 0.6};
  return {
      {"TObject", [] { auto* o = new TObject; o->SetUniqueID(7); return o; }, {Num("fUniqueID", 7)}},
      {"TNamed", [] { return new TNamed("named", "a title"); }, {Str("fTitle", "a title")}},
      {"TObjString", [] { return new TObjString("some text"); }, {Str("fString", "some text")}},
      {"TList", [] { auto* l = new TList; l->SetOwner(); l->Add(new TNamed("in", "list")); return l; },
       {Str("arr[0].fTitle", "list")}},
      {"THashList", [] { auto* l = new THashList; l->SetOwner(); l->Add(new TNamed("in", "hash")); return l; },
       {Str("arr[0].fTitle", "hash")}},
      {"TObjArray", [] { auto* a = new TObjArray; a->SetOwner(); a->Add(new TNamed("in", "array")); return a; },
       {Str("arr[0].fTitle", "array")}},
      {"TH1F", [] { return Filled(new TH1F("h1f", "t", 3, 0, 3)); }, {Num("fEntries", 4), Num("fArray[2]", 2), Num("fXaxis.fNbins", 3)}},
      {"TH1D", [] { return Filled(new TH1D("h1d", "t", 3, 0, 3)); }, {Num("fTsumwx", 6), Num("fArray[3]", 1)}},
      {"TH1I", [] { return Filled(new TH1I("h1i", "t", 3, 0, 3)); }, {Num("fTsumwx2", 0.25 + 2 * 2.25 + 6.25), Num("fArray[1]", 1)}},
      {"TH2F", [] { return Filled2(new TH2F("h2f", "t", 2, 0, 2, 1, 0, 1)); }, {Num("fTsumwxy", 0.25 + 1.5), Num("fArray[6]", 2)}},
      {"TH2D", [] { return Filled2(new TH2D("h2d", "t", 2, 0, 2, 1, 0, 1)); }, {Num("fTsumwy2", 0.75), Num("fYaxis.fNbins", 1)}},
      {"TH3F", [] { return Filled3(new TH3F("h3f", "t", 2, 0, 2, 1, 0, 1, 2, 0, 2)); }, {Num("fTsumwz", 3.5), Num("fTsumwyz", 1.75), Num("fZaxis.fNbins", 2)}},
      {"TH3D", [] { return Filled3(new TH3D("h3d", "t", 2, 0, 2, 1, 0, 1, 2, 0, 2)); }, {Num("fTsumwxz", 0.25 + 2 * 2.25), Num("fArray[30]", 2)}},
      {"TH3I", [] { return Filled3(new TH3I("h3i", "t", 2, 0, 2, 1, 0, 1, 2, 0, 2)); }, {Num("fTsumwz2", 0.25 + 2 * 2.25), Num("fEntries", 2)}},
      {"TProfile", [] {
         auto* p = new TProfile("prof", "t", 2, 0, 2, "s");
         p->SetDirectory(nullptr);
         p->Fill(0.5, 3.0);
         p->Fill(0.5, 5.0, 2.0);
         return p;
       }, {Num("fBinEntries[1]", 3), Num("fArray[1]", 13), Num("fTsumwy2", 59), Num("fBinSumw2[1]", 5), Num("fErrorMode", 1)}},
      {"TStatistic", [] {
         auto* st = new TStatistic("every_stat");
         st->Fill(2, 1);
         st->Fill(4, 3);
         return st;
       }, {Str("fName", "every_stat"), Num("fN", 2), Num("fW", 4), Num("fW2", 10), Num("fM", 14), Num("fM2", 3),
           Num("fMin", 2), Num("fMax", 4)}},
      {"TVector3", [] { return new TVector3(1, -2, 3.5); }, {Num("fX", 1), Num("fY", -2), Num("fZ", 3.5)}},
      {"TLorentzVector", [] { return new TLorentzVector(1, 2, 3, 10); }, {Num("fP.fZ", 3), Num("fE", 10)}},
      {"TProfile2D", [] {
         auto* p = new TProfile2D("prof2", "t", 2, 0, 2, 1, 0, 1);
         p->SetDirectory(nullptr);
         p->Fill(1.5, 0.5, 4.0, 2.0);
         p->Fill(1.5, 0.5, 1.0);
         return p;
       }, {Num("fBinEntries[6]", 3), Num("fArray[6]", 9), Num("fTsumwz2", 33), Num("fTsumwxy", 2.25)}},
      {"TProfile3D", [] {
         auto* p = new TProfile3D("prof3", "t", 2, 0, 2, 1, 0, 1, 1, 0, 1, "s");
         p->SetDirectory(nullptr);
         p->Fill(1.5, 0.5, 0.5, 4.0, 2.0);
         p->Fill(1.5, 0.5, 0.5, 1.0);
         return p;
       }, {Num("fBinEntries[18]", 3), Num("fArray[18]", 9), Num("fTsumwt2", 33), Num("fTsumwxz", 2.25),
           Num("fBinSumw2[18]", 5), Num("fErrorMode", 1)}},
      {"TF1", [] {
         auto* f = new TF1("func", "[0]+[1]*x", -1, 3);
         f->SetParameter(1, 2.5);
         f->SetParError(1, 0.1);
         f->SetNpx(4);
         for (Int_t i = 0; i <= 4; ++i) f->SetSavedPoint(i, i * 2.0);
         return f;
       }, {Num("fXmax", 3), Num("fNpar", 2), Num("fParErrors[1]", 0.1), Num("fSave[4]", 8), Num("fSave[6]", 3),
           Str("fFormula.fFormula", "[0]+[1]*x"), Num("fFormula.fClingParameters[1]", 2.5)}},
      {"TF2", [] {
         auto* f = new TF2("func2", "[0]*x+[1]*y", -1, 3, -2, 5);
         f->SetParameters(1.5, -0.5);
         f->SetNpy(40);
         return f;
       }, {Num("fXmax", 3), Num("fYmin", -2), Num("fYmax", 5), Num("fNpy", 40), Num("fNdim", 2),
           Str("fFormula.fFormula", "[0]*x+[1]*y"), Num("fFormula.fClingParameters[1]", -0.5)}},
      {"TFormula", [] {
         auto* f = new TFormula("form", "[a]*x+[b]");
         f->SetParameter("b", 4);
         return f;
       }, {Str("fFormula", "[a]*x+[b]"), Num("fClingParameters[1]", 4), Num("fNdim", 1)}},
      {"TGraph", [=] { return new TGraph(3, x, y); }, {Num("fNpoints", 3), Num("fY[2]", 6)}},
      {"TGraphErrors", [=] { return new TGraphErrors(3, x, y, e, f); }, {Num("fEX[1]", 0.2), Num("fEY[2]", 0.6)}},
      {"TGraphAsymmErrors", [=] { return new TGraphAsymmErrors(3, x, y, e, f, f, e); },
       {Num("fEXlow[0]", 0.1), Num("fEXhigh[1]", 0.5), Num("fEYlow[2]", 0.6), Num("fEYhigh[2]", 0.3)}},
      {"TCutG", [=] {
         auto* cut = new TCutG("every_cut", 3, x, y);
         cut->SetVarX("px");
         cut->SetVarY("py");
         return cut;
       }, {Str("fVarX", "px"), Str("fVarY", "py"), Num("fY[1]", 5)}},
      {"TGraphMultiErrors", [=] {
         auto* g = new TGraphMultiErrors("every_gme", "t", 3, x, y, e, f, f, e);
         g->AddYError(3, e, e);
         g->SetLineColor(1, 4);
         g->SetFillStyle(1, 3004);
         g->SetLineWidth(0, 3);
         return g;
       }, {Num("fNYErrors", 2), Num("fExL[1]", 0.2), Num("fExH[2]", 0.6), Num("fEyL[1][2]", 0.3),
           Num("fEyH[0][1]", 0.2), Num("fAttLine[1].fLineColor", 4), Num("fAttFill[1].fFillStyle", 3004),
           Num("fAttLine[0].fLineWidth", 3)}},
      {"TGraphBentErrors", [=] { return new TGraphBentErrors(3, x, y, e, f, f, e, f, e, e, f); },
       {Num("fEXlow[0]", 0.1), Num("fEYhigh[2]", 0.3), Num("fEXlowd[1]", 0.5), Num("fEYhighd[2]", 0.6)}},
      {"TMultiGraph", [=] {
         auto* mg = new TMultiGraph("mg", "two graphs");
         mg->Add(new TGraph(3, x, y), "l");
         mg->Add(new TGraphErrors(3, x, y, e, f), "p");
         mg->SetMaximum(8);
         return mg;
       }, {Str("fTitle", "two graphs"), Str("fGraphs.arr[1]._typename", "TGraphErrors"), Str("fGraphs.arr[0]._typename", "TGraph"),
           Num("fGraphs.arr[1].fEY[2]", 0.6), Num("fMaximum", 8)}},
      {"THStack", [] {
         // A stack does not own its histograms: these outlive it.
         static TH1D* a = [] { auto* h = new TH1D("sa", "", 4, 0, 4); h->SetDirectory(nullptr); h->Fill(1.5, 2); return h; }();
         static TH1D* b = [] { auto* h = new TH1D("sb", "", 4, 0, 4); h->SetDirectory(nullptr); h->Fill(2.5, 3); return h; }();
         auto* st = new THStack("st", "a stack");
         st->Add(a);
         st->Add(b, "e");
         st->SetMaximum(9);
         return st;
       }, {Str("fTitle", "a stack"), Str("fHists.arr[1].fName", "sb"), Num("fHists.arr[0].fArray[2]", 2),
           Num("fMaximum", 9), Num("fMinimum", -1111)}},
      {"TGraph2D", [=] {
         auto* g = new TGraph2D(3, x, y, e);
         g->SetName("g2");
         g->SetNpx(20);
         return g;
       }, {Num("fNpoints", 3), Num("fY[2]", 6), Num("fZ[1]", 0.2), Num("fNpx", 20), Num("fNpy", 40), Num("fMargin", 0.1)}},
      {"TGraphPolar", [=] {
         auto* g = new TGraphPolar(3, x, y);
         g->SetName("polar");
         return g;
       }, {Num("fNpoints", 3), Num("fY[2]", 6), Num("fXpol[0]", std::cos(1.0) * 0.0), Num("fYpol[2]", std::sin(3.0))}},
      {"TGraph2DErrors", [=] {
         auto* g = new TGraph2DErrors(3, x, y, e, f, e, f);
         g->SetName("g2e");
         return g;
       }, {Num("fNpoints", 3), Num("fEX[1]", 0.5), Num("fEZ[2]", 0.6), Num("fZ[2]", 0.3)}},
      {"TCanvas", [] {
         auto* c = new TCanvas("canvas", "a canvas", 300, 200);
         auto* line = new TLine(0, 0, 1, 1);
         line->SetBit(TObject::kCanDelete);  // the canvas deletes it, as ROOT's pads do
         c->GetListOfPrimitives()->Add(line);
         return c;
       }, {Str("fTitle", "a canvas"), Num("fCw", 296), Str("fPrimitives.arr[0]._typename", "TLine")}},
      {"TGaxis", [] {
         auto* a = new TGaxis(0.1, 0.2, 0.9, 0.2, -5, 5, 505, "+L");
         a->SetTitle("axis title");
         a->SetLabelSize(0.05f);
         return a;
       }, {Num("fWmin", -5), Num("fWmax", 5), Num("fNdiv", 505), Str("fChopt", "+L"), Str("fTitle", "axis title"),
           Num("fX2", 0.9), Num("fTextFont", 62)}},
      {"TAxisModLab", [] {
         auto* m = new TAxisModLab();
         m->SetLabNum(-1);
         m->SetSize(0);
         m->SetText("last");
         return m;
       }, {Num("fLabNum", -1), Num("fTextSize", 0), Num("fTextColor", -1), Str("fLabText", "last")}},
      {"TPad", [] { return new TPad("pad", "a pad", 0.1, 0.2, 0.8, 0.9); }, {Num("fXlowNDC", 0.1), Num("fHNDC", 0.7)}},
      {"TFrame", [] { return new TFrame(1, 2, 3, 4); }, {Num("fX1", 1), Num("fY2", 4)}},
      {"TWbox", [] { return new TWbox(1, 2, 3, 4, 5, 6, 1); }, {Num("fBorderSize", 6), Num("fFillColor", 5)}},
      {"TBox", [] { return new TBox(1, 2, 3, 4); }, {Num("fX2", 3), Num("fY1", 2)}},
      {"TLine", [] { return new TLine(1, 2, 3, 4); }, {Num("fX1", 1), Num("fY2", 4)}},
      {"TPave", [] { return new TPave(0.1, 0.2, 0.3, 0.4, 2, "NDC"); }, {Num("fX2", 0.3), Num("fBorderSize", 2)}},
      {"TPaveText", [] { auto* p = new TPaveText(0.1, 0.2, 0.3, 0.4); p->AddText("a line"); return p; },
       {Str("fLines.arr[0].fTitle", "a line")}},
      {"TPaveStats", [] { auto* p = new TPaveStats(0.1, 0.2, 0.3, 0.4); p->SetOptStat(1110); return p; },
       {Num("fOptStat", 1110)}},
      {"TLegend", [] { auto* l = new TLegend(0.1, 0.2, 0.3, 0.4); l->AddEntry(static_cast<TObject*>(nullptr), "an entry", "l"); return l; },
       {Str("fPrimitives.arr[0].fLabel", "an entry"), Num("fY2", 0.4)}},
      {"TLegendEntry", [] { return new TLegendEntry(nullptr, "label", "p"); }, {Str("fLabel", "label"), Str("fOption", "p")}},
      {"TAxis", [] { auto* a = new TAxis(10, 0.0, 5.0); a->SetName("xaxis"); return a; },
       {Num("fNbins", 10), Num("fXmax", 5), Str("fName", "xaxis")}},
      {"TText", [] { return new TText(0.25, 0.75, "text"); }, {Str("fTitle", "text"), Num("fX", 0.25)}},
      {"TLatex", [] { return new TLatex(0.5, 0.6, "#alpha"); }, {Str("fTitle", "#alpha"), Num("fY", 0.6)}},
      {"TMarker", [] { auto* m = new TMarker(0.3, 0.7, 29); m->SetMarkerColor(4); m->SetMarkerSize(2); return m; },
       {Num("fX", 0.3), Num("fY", 0.7), Num("fMarkerStyle", 29), Num("fMarkerColor", 4), Num("fMarkerSize", 2)}},
      {"TArrow", [] { auto* a = new TArrow(0.1, 0.2, 0.8, 0.9, 0.03125f, "<|>"); a->SetAngle(40); return a; },
       {Num("fX1", 0.1), Num("fY2", 0.9), Num("fArrowSize", 0.03125), Num("fAngle", 40), Str("fOption", "<|>")}},
      {"TEllipse", [] { auto* e = new TEllipse(0.5, 0.4, 0.2, 0.1, 30, 300, 15); e->SetFillColor(5); return e; },
       {Num("fX1", 0.5), Num("fR2", 0.1), Num("fPhimin", 30), Num("fPhimax", 300), Num("fTheta", 15), Num("fFillColor", 5)}},
      {"TArc", [] { return new TArc(0.5, 0.5, 0.25, 10, 200); }, {Num("fR1", 0.25), Num("fR2", 0.25), Num("fPhimax", 200)}},
      {"TPolyLine", [] {
         const double px[] = {0.1, 0.5, 0.9}, py[] = {0.2, 0.8, 0.3};
         auto* p = new TPolyLine(3, px, py, "f");
         p->SetLineColor(2);
         return p;
       }, {Num("fN", 3), Num("fLastPoint", 2), Num("fX[1]", 0.5), Num("fY[2]", 0.3), Str("fOption", "f"), Num("fLineColor", 2)}},
      // The generators, part-way through their sequences: JSROOT reads the state words.
      {"TRandom3", [] {
         auto* r = new TRandom3(7);
         for (int i = 0; i < 10; ++i) r->Rndm();
         return r;
       }, {Str("fName", "Random3"), Num("fSeed", 7), Num("fCount624", 10), Num("fMt[0]", TRandom3Word(0)),
           Num("fMt[623]", TRandom3Word(623))}},
      {"TRandom2", [] { auto* r = new TRandom2(5); r->Rndm(); return r; },
       {Str("fName", "Random2"), Num("fSeed", double(TRandom2Words()[0])), Num("fSeed1", double(TRandom2Words()[1])),
        Num("fSeed2", double(TRandom2Words()[2]))}},
      {"TRandom1", [] { auto* r = new TRandom1(7, 2); for (int i = 0; i < 30; ++i) r->Rndm(); return r; },
       {Num("fSeed", 7), Num("fLuxury", 2), Num("fNskip", 73), Num("fCount24", 6), Num("fIntModulus", 16777216),
        Num("fMantissaBit24", std::ldexp(1.0, -24)), Num("fFloatSeedTable[0]", TRandom1First())}},
      {"TRandom", [] { return new TRandom(12345); }, {Str("fName", "Random"), Num("fSeed", 12345)}},
      {"TPaveLabel", [] { return new TPaveLabel(0.1, 0.8, 0.9, 0.95, "a label"); },
       {Str("fLabel", "a label"), Num("fX2", 0.9), Num("fTextSize", double(0.99f)), Num("fTextAlign", 22), Num("fBorderSize", 3)}},
  };
}

// Classes written only inside others or made only by readers.
const std::set<std::string> kNotStandalone = {
    "TNtuple", "TNtupleD",  // trees: written and read back by JSROOT in TreeNtuple and MathHsimple
    "ROOT::RNTuple",  // an anchor read from other writers' files; rootlite writes no RNTuple
    "TAxis",    // written inside histograms, checked there
    "TF1Parameters",  // written inside a TF1 made from a callable, checked with it
    "TBranch", "TBranchElement", "TLeafD", "TLeafF", "TLeafI", "TLeafL", "TLeafElement", "TBasket",
    // branch and leaf kinds read from other writers' trees, never filled by rootlite
    "TBranchRef", "TBranchObject", "TBranchClones", "TBranchSTL", "TLeafObject", "TLeafO", "TLeafB",
    "TLeafS", "TLeafC", "TLeafG", "TLeafF16", "TLeafD32",
    "TStreamerInfo", "TStreamerBase", "TStreamerBasicType", "TStreamerBasicPointer",
    "TStreamerLoop", "TStreamerObject", "TStreamerObjectPointer", "TStreamerObjectAny",
    "TStreamerObjectAnyPointer", "TStreamerString", "TStreamerSTL", "TStreamerSTLstring",
};

// Classes JSROOT does not read back yet, with why. The test checks that each still fails, so
// an entry must go once its class reads.
const std::map<std::string, const char*> kKnownUnread = {};

}  // namespace

TEST(InteropEveryClass, JsrootReadsEachClassWithItsValues) {
  REQUIRE_REFERENCE(Js().ok(), Js().skipReason);
  // A pad is made inside a canvas.
  TCanvas holder("holder", "holder", 200, 200);
  const std::vector<Case> cases = Cases();
  std::set<std::string> covered = {"TTree"};
  for (const Case& c : cases) covered.insert(c.cls);
  for (const rootlite::ClassLayout& l : rootlite::ClassLayouts()) {
    const std::string& name = l.info.className;
    std::unique_ptr<TObject> made(rootlite::NewObjectOfClass(name.c_str()));
    if (!made || kNotStandalone.count(name)) continue;
    EXPECT_TRUE(covered.count(name)) << name << " is written by rootlite but not checked here";
  }

  const std::string path = "/tmp/rootlite-every-class-" + std::to_string(getpid()) + ".root";
  {
    TFile file(path.c_str(), "RECREATE");
    ASSERT_FALSE(file.IsZombie());
    for (const Case& c : cases) {
      std::unique_ptr<TObject> obj(c.make());
      ASSERT_GT(obj->Write(("k" + c.cls).c_str()), 0) << c.cls;
    }
    // The file owns its tree.
    auto* tree = new TTree("tree", "a tree");
    Int_t v = 0;
    tree->Branch("v", &v, "v/I");
    for (v = 1; v <= 3; ++v) tree->Fill();
    tree->Write();
    file.Close();
  }
  int status = 0;
  const std::string out = interop_test::RunScript(Js(), "read-members.mjs", path, &status, "", false);
  std::remove(path.c_str());
  Json j;
  ASSERT_NO_THROW(j = Json::Parse(out)) << out.substr(0, 2000);
  EXPECT_EQ(j["exception"].str(), "");
  // JSROOT's messages may only be about the classes known not to read yet.
  for (const Json& m : j["messages"].items()) {
    bool known = false;
    for (const auto& k : kKnownUnread) known = known || m.str().find(k.first) != std::string::npos;
    EXPECT_TRUE(known) << "JSROOT: " << m.str();
  }
  std::vector<Case> all = cases;
  all.push_back({"TTree", nullptr, {Num("fEntries", 3), Str("fBranches.arr[0].fName", "v")}});
  for (const Case& c : all) {
    SCOPED_TRACE(c.cls);
    const Json* key = nullptr;
    for (const Json& k : j["keys"].items())
      if (k["name"].str() == (c.cls == "TTree" ? "tree" : "k" + c.cls)) key = &k;
    ASSERT_NE(key, nullptr) << "no key";
    const Json& obj = (*key)["object"];
    std::vector<std::string> wrong;
    if (obj["_typename"].str() != c.cls) wrong.push_back("read as " + obj["_typename"].str());
    for (const Value& v : c.values) {
      const Json& got = At(obj, v.path);
      if (!v.text.empty() ? got.str() != v.text
                          : got.kind() != Json::kNumber ||
                                std::fabs(got.num() - v.number) > 1e-12 * std::max(1.0, std::fabs(v.number)))
        wrong.push_back(v.path + " differs");
    }
    if (kKnownUnread.count(c.cls)) {
      EXPECT_FALSE(wrong.empty()) << c.cls << " now reads back: take it off the known list";
    } else {
      for (const std::string& w : wrong) ADD_FAILURE() << c.cls << ": " << w;
    }
  }
}
