#include "Style.h"

#include "TAxis.h"
#include "TError.h"
#include "TCanvas.h"
#include "TGraph.h"
#include "TH1.h"
#include "TH2.h"
#include "TLegend.h"
#include "TPaveStats.h"
#include "TVirtualPad.h"

void PersonalStyle()
{
  TStyle* style = getTrelkStyle();
  style->SetOptStat("emruo"); // entries, mean, RMS, underflow, overflow
  style->SetTitleOffset(1.05, "Y");
}

void vantle()
{
  TStyle* vantleStyle = new TStyle("vantlestyle", "The real perfect style");

  vantleStyle->SetCanvasColor(0);
  vantleStyle->SetCanvasBorderSize(10);
  vantleStyle->SetCanvasBorderMode(0);
  vantleStyle->SetCanvasDefW(600);
  vantleStyle->SetCanvasDefH(600);
  vantleStyle->SetPadColor(0);
  vantleStyle->SetPadBorderSize(10);
  vantleStyle->SetPadBorderMode(0);
  vantleStyle->SetPadLeftMargin(0.18);
  vantleStyle->SetPadRightMargin(0.05);
  vantleStyle->SetPadBottomMargin(0.12);
  vantleStyle->SetPadTopMargin(0.10);
  vantleStyle->SetPadTickX(0);
  vantleStyle->SetPadTickY(0);
  vantleStyle->SetFrameBorderMode(0);
  vantleStyle->SetFrameBorderSize(10);
  vantleStyle->SetFrameFillStyle(0);
  vantleStyle->SetFrameFillColor(0);
  vantleStyle->SetFrameLineColor(1);
  vantleStyle->SetFrameLineStyle(0);
  vantleStyle->SetFrameLineWidth(1);
  vantleStyle->SetHistFillColor(0);
  vantleStyle->SetHistFillStyle(1001);
  vantleStyle->SetHistLineColor(1);
  vantleStyle->SetHistLineStyle(0);
  vantleStyle->SetHistLineWidth(1);
  vantleStyle->SetHistMinimumZero(kTRUE);
  vantleStyle->SetOptStat(0);
  vantleStyle->SetOptFit(0);
  vantleStyle->SetStatColor(0);
  vantleStyle->SetStatBorderSize(1);
  vantleStyle->SetStatFontSize(0.05);
  vantleStyle->SetEndErrorSize(0.0);
  vantleStyle->SetErrorX(0.5);
  vantleStyle->SetMarkerStyle(20);
  vantleStyle->SetMarkerColor(1);
  vantleStyle->SetMarkerSize(0.6);
  vantleStyle->SetOptTitle(1);
  vantleStyle->SetTitleAlign(33);
  vantleStyle->SetTitleX(0.95);
  vantleStyle->SetTitleFillColor(0);
  vantleStyle->SetTitleBorderSize(0);
  vantleStyle->SetTitleStyle(0);
  vantleStyle->SetNdivisions(505, "X");
  vantleStyle->SetNdivisions(505, "Y");
  vantleStyle->SetTitleSize(0.05, "X");
  vantleStyle->SetTitleOffset(1.0, "X");
  vantleStyle->SetLabelOffset(0.003, "X");
  vantleStyle->SetLabelSize(0.05, "X");
  vantleStyle->SetLabelFont(42, "X");
  vantleStyle->SetTitleSize(0.05, "Y");
  vantleStyle->SetTitleOffset(1.8, "Y");
  vantleStyle->SetLabelOffset(0.008, "Y");
  vantleStyle->SetLabelSize(0.05, "Y");
  vantleStyle->SetLabelFont(42, "Y");
  vantleStyle->SetStripDecimals(kFALSE);
  vantleStyle->SetTitleSize(0.05, "Z");
  vantleStyle->SetTitleOffset(1.8, "Z");
  vantleStyle->SetLabelOffset(0.008, "Z");
  vantleStyle->SetLabelSize(0.05, "Z");
  vantleStyle->SetLabelFont(42, "Z");
  vantleStyle->SetTextSize(0.05);
  vantleStyle->SetTextFont(42);
  vantleStyle->SetStatFont(42);
  vantleStyle->SetTitleFont(42, ""); // no axis named: the pad title font
  vantleStyle->SetTitleFont(42, "Z");
  vantleStyle->SetTitleFont(42, "X");
  vantleStyle->SetTitleFont(42, "Y");
  vantleStyle->SetFuncColor(600);
  vantleStyle->SetFuncStyle(0);
  vantleStyle->SetFuncWidth(1);
  vantleStyle->SetLegendBorderSize(1);
  vantleStyle->SetPalette(1, nullptr, 1.0); // ROOT's built-in violet-to-red palette
  vantleStyle->SetNumberContours(20);

  gROOT->SetStyle("vantlestyle");

  // Lets the system interface handle pending events; nothing depends on it.
  gSystem->ProcessEvents();
}

// ---------------------------------------------------------------- titling

void InitHist(TH1* hist, TString title, TString x, TString y)
{
  hist->SetTitle(title);
  hist->GetXaxis()->SetTitle(x);
  if (y == "")
    hist->GetYaxis()->SetTitle(TString::Format("Entries / %g", hist->GetBinWidth(1)));
  else
    hist->GetYaxis()->SetTitle(y);
}

void InitHist2(TH2* hist, TString title, TString x, TString y, TString z)
{
  hist->SetTitle(title);
  hist->GetXaxis()->SetTitle(x);
  hist->GetYaxis()->SetTitle(y);
  if (z == "")
    hist->GetZaxis()->SetTitle(TString::Format("Entries / (%g*%g)", hist->GetXaxis()->GetBinWidth(1),
                                               hist->GetYaxis()->GetBinWidth(1)));
  else
    hist->GetZaxis()->SetTitle(z);
  hist->SetLabelOffset(0.005f, "Z");
  hist->SetTitleOffset(0.65f, "Z");
}

void InitGraph(TGraph* graph, TString title, TString x, TString y)
{
  graph->SetTitle(title);
  graph->GetXaxis()->SetTitle(x);
  graph->GetYaxis()->SetTitle(y);
}

// ---------------------------------------------------------------- drawing

namespace {

// Update, write into the current directory, save as path/name.pdf, close.
// ROOT reports a figure it cannot save only through its error handler, and an
// earlier complete figure of the same name stays in place, so the file's
// presence afterwards proves nothing. While a figure is saved, this handler
// notes every error and hands each message on to the handler it replaced.
ErrorHandlerFunc_t gHandlerBeforeSave = nullptr;
bool gErrorWhileSaving = false;

void NoteErrorWhileSaving(int level, Bool_t abort, const char* location, const char* msg)
{
  if (level >= kError) gErrorWhileSaving = true;
  if (gHandlerBeforeSave) gHandlerBeforeSave(level, abort, location, msg);
}

bool SaveAndClose(TCanvas* canvas, const TString& path, TString name)
{
  canvas->Update();
  canvas->Write();
  name = path + "/" + name + ".pdf";
  gErrorWhileSaving = false;
  gHandlerBeforeSave = SetErrorHandler(NoteErrorWhileSaving);
  canvas->SaveAs(name, "");
  SetErrorHandler(gHandlerBeforeSave);
  const bool saved = !gErrorWhileSaving;
  if (!saved) std::cout << "Error! Figure " << name << " could not be written" << std::endl;
  canvas->Close("");
  return saved;
}

} // namespace

bool DrawHist(TCanvas* canvas, TH1* hist, TString option, TString folder)
{
  TString path = folder;
  TString name = canvas->GetName();
  canvas->cd(0);
  hist->Draw(option);
  return SaveAndClose(canvas, path, name);
}

bool DrawHist2(TCanvas* canvas, TH2* hist, TString option, TString folder)
{
  return DrawHist(canvas, hist, option, folder);
}

bool DrawGraph(TCanvas* canvas, TGraph* graph, TString option, TString folder)
{
  TString path = folder;
  TString name = canvas->GetName();
  canvas->cd(0);
  canvas->SetTickx(1);
  canvas->SetTicky(1);
  graph->Draw(option);
  graph->SetFillColor(38);
  graph->SetMarkerSize(1.0f);
  graph->SetMarkerStyle(20);
  graph->SetMarkerColor(1);
  graph->SetLineWidth(2);
  graph->SetLineStyle(1);
  graph->SetLineColor(2);
  gPad->Modified(kTRUE);
  return SaveAndClose(canvas, path, name);
}

bool DrawHistCompare(TCanvas* canvas, TH1* hist1, TH1* hist2, TLegend* leg, TString folder)
{
  TString path = folder;
  TString name = canvas->GetName();
  canvas->cd(0);
  hist1->SetMarkerColor(616);
  hist2->SetMarkerColor(800);
  hist1->SetLineColor(616);
  hist2->SetLineColor(800);

  const Double_t m1 = hist1->GetMaximum();
  const Double_t m2 = hist2->GetMaximum();
  if (m1 > m2) {
    hist1->Draw("");
    hist2->Draw("ESAME");
  } else {
    hist2->Draw("E");
    hist1->Draw("SAME");
  }
  leg->Draw("");
  return SaveAndClose(canvas, path, name);
}

bool DrawHistCompare3(TCanvas* canvas, TH1* hist1, TH1* hist2, TH1* hist3, TLegend* leg,
                      TString folder)
{
  TString path = folder;
  TString name = canvas->GetName();
  canvas->cd(0);
  hist1->SetMarkerColor(616);
  hist2->SetMarkerColor(800);
  hist3->SetMarkerColor(632);
  hist1->SetLineColor(616);
  hist2->SetLineColor(800);
  hist3->SetLineColor(632);
  hist3->SetMarkerStyle(3);

  const Double_t m1 = hist1->GetMaximum();
  const Double_t m2 = hist2->GetMaximum();
  const Double_t m3 = hist3->GetMaximum();
  if (m1 > m2) {
    if (m1 > m3) {
      hist1->Draw("E");
      hist2->Draw("SAME");
      hist3->Draw("ESAME");
    } else {
      hist3->Draw("E");
      hist1->Draw("ESAME");
      hist2->Draw("SAME");
    }
  } else if (m2 > m3) {
    hist2->Draw("");
    hist1->Draw("ESAME");
    hist3->Draw("ESAME");
  } else {
    hist3->Draw("E");
    hist1->Draw("ESAME");
    hist2->Draw("SAME");
  }
  leg->Draw("");
  return SaveAndClose(canvas, path, name);
}

// ---------------------------------------------------------------- legends

namespace {

TLegend* NewLegend(TObject* const* objs, const TString* labels, int n, const TString& option,
                   double x1, double y1, double x2, double y2)
{
  TLegend* leg = new TLegend(x1, y1, x2, y2, "", "brNDC");
  for (int i = 0; i < n; ++i) leg->AddEntry(objs[i], labels[i], option);
  if (option.Contains("w")) leg->SetFillColor(0);
  return leg;
}

} // namespace

TLegend* CreateLegend2(TObject* obj1, TString lab1, TObject* obj2, TString lab2, TString option,
                       double x1, double y1, double x2, double y2)
{
  TObject* const objs[] = {obj1, obj2};
  const TString labels[] = {lab1, lab2};
  return NewLegend(objs, labels, 2, option, x1, y1, x2, y2);
}

TLegend* CreateLegend3(TObject* obj1, TString lab1, TObject* obj2, TString lab2, TObject* obj3,
                       TString lab3, TString option, double x1, double y1, double x2, double y2)
{
  TObject* const objs[] = {obj1, obj2, obj3};
  const TString labels[] = {lab1, lab2, lab3};
  return NewLegend(objs, labels, 3, option, x1, y1, x2, y2);
}

TLegend* CreateLegend4(TObject* obj1, TString lab1, TObject* obj2, TString lab2, TObject* obj3,
                       TString lab3, TObject* obj4, TString lab4, TString option, double x1,
                       double y1, double x2, double y2)
{
  TObject* const objs[] = {obj1, obj2, obj3, obj4};
  const TString labels[] = {lab1, lab2, lab3, lab4};
  return NewLegend(objs, labels, 4, option, x1, y1, x2, y2);
}

// ---------------------------------------------------------------- statistics box

TPaveStats* CreateStats(TH1* hist, TString option)
{
  TPaveStats* stats = new TPaveStats(0.629396, 0.657343, 0.932953, 0.87986, "brNDC");
  stats->SetName("stats");
  stats->SetBorderSize(1);
  stats->SetFillColor(0);
  stats->SetTextAlign(12);

  stats->AddText(TString::Format("Entries = %g", hist->GetEntries()));
  if (option.Contains("I")) stats->AddText(TString::Format("Integral = %g", hist->Integral("")));

  if (hist->GetDimension() == 1) {
    stats->AddText(TString::Format("Mean  = %g", hist->GetMean(1)));
    stats->AddText(TString::Format("RMS   = %g", hist->GetRMS(1)));
    if (option.Contains("S")) stats->AddText(TString::Format("Skewness = %g", hist->GetSkewness(1)));
    if (option.Contains("K")) stats->AddText(TString::Format("Kurtosis = %g", hist->GetKurtosis(1)));
    if (option.Contains("U"))
      stats->AddText(TString::Format("Underflow = %f", hist->GetBinContent(0)));
    if (option.Contains("O")) {
      const Int_t over = hist->GetNbinsX() + 1;
      stats->AddText(TString::Format("Overflow  = %f", hist->GetBinContent(over)));
    }
    return stats;
  }

  stats->AddText(TString::Format("Mean x = %g", hist->GetMean(1)));
  stats->AddText(TString::Format("Mean y = %g", hist->GetMean(2)));
  stats->AddText(TString::Format("RMS x  = %g", hist->GetRMS(1)));
  stats->AddText(TString::Format("RMS y = %g", hist->GetRMS(2)));
  if (option.Contains("S")) {
    stats->AddText(TString::Format("Skewness x = %g", hist->GetSkewness(1)));
    stats->AddText(TString::Format("Skewness y = %g", hist->GetSkewness(2)));
  }
  if (option.Contains("K")) {
    stats->AddText(TString::Format("Kurtosis x = %g", hist->GetKurtosis(1)));
    stats->AddText(TString::Format("Kurtosis y = %g", hist->GetKurtosis(2)));
  }
  if (option.Contains("U") || option.Contains("O")) {
    const Int_t nbinsX = hist->GetNbinsX();
    const Int_t nbinsY = hist->GetNbinsY();
    const Double_t bl = hist->GetBinContent(0, 0);
    Double_t bc = 0;
    for (Int_t i = 1; i <= nbinsX; ++i) bc += hist->GetBinContent(i, 0);
    const Double_t br = hist->GetBinContent(nbinsX + 1, 0);
    Double_t cl = 0;
    for (Int_t j = 1; j <= nbinsY; ++j) cl += hist->GetBinContent(0, j);
    const Double_t cc = hist->GetEffectiveEntries();
    Double_t cr = 0;
    for (Int_t j = 1; j <= nbinsY; ++j) cr += hist->GetBinContent(nbinsX + 1, j);
    const Double_t tl = hist->GetBinContent(0, nbinsY + 1);
    Double_t tc = 0;
    for (Int_t i = 1; i <= nbinsX; ++i) tc += hist->GetBinContent(i, nbinsY + 1);
    const Double_t tr = hist->GetBinContent(nbinsX + 1, nbinsY + 1);
    stats->AddText(TString::Format("%g| %g| %g", tl, tc, tr));
    stats->AddText(TString::Format("%g| %g| %g", cl, cc, cr));
    stats->AddText(TString::Format("%g| %g| %g", bl, bc, br));
  }
  return stats;
}

bool DrawHistStats(TCanvas* canvas, TH1* hist, TPaveStats* stats, TString option, TString folder)
{
  TString path = folder;
  TString name = canvas->GetName();
  canvas->cd(0);
  hist->Draw(option);
  stats->Draw("SAME");
  return SaveAndClose(canvas, path, name);
}

bool DrawHistStats2(TCanvas* canvas, TH2* hist, TPaveStats* stats, TString option,
                    TString folder)
{
  return DrawHistStats(canvas, hist, stats, option, folder);
}
