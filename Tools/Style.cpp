#include "Style.h"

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
