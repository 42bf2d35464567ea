#include "trelkStyle.h"

TStyle* getTrelkStyle()
{
  gROOT->SetStyle("Plain");

  TStyle* trelkStyle = new TStyle("trelkStyle", "Trelk plots style");

  const Int_t trelkFont = 132;     // Times Roman, precision 2: sizes are pad fractions
  const Double_t trelkWidth = 2.00;
  const Double_t trelkTSize = 0.06;

  // White, yellow, cyan, green, magenta, red, blue, black.
  Int_t palette[8] = {0, 5, 7, 3, 6, 2, 4, 1};

  trelkStyle->SetFillColor(1);
  trelkStyle->SetFillStyle(1001);
  trelkStyle->SetFrameFillColor(0);
  trelkStyle->SetFrameBorderMode(0);
  trelkStyle->SetPadBorderMode(0);
  trelkStyle->SetPadColor(0);
  trelkStyle->SetCanvasBorderMode(0);
  trelkStyle->SetCanvasColor(0);
  trelkStyle->SetStatColor(0);
  trelkStyle->SetLegendBorderSize(0);
  trelkStyle->SetLegendFont(132);
  trelkStyle->SetPalette(8, palette, 1.0);
  trelkStyle->SetPaperSize(20, 26);
  trelkStyle->SetPadTopMargin(0.05);
  trelkStyle->SetPadRightMargin(0.05);
  trelkStyle->SetPadBottomMargin(0.16);
  trelkStyle->SetPadLeftMargin(0.14);
  trelkStyle->SetTextFont(trelkFont);
  trelkStyle->SetTextSize(trelkTSize);
  trelkStyle->SetLabelFont(trelkFont, "x");
  trelkStyle->SetLabelFont(trelkFont, "y");
  trelkStyle->SetLabelFont(trelkFont, "z");
  trelkStyle->SetLabelSize(trelkTSize, "x");
  trelkStyle->SetLabelSize(trelkTSize, "y");
  trelkStyle->SetLabelSize(trelkTSize, "z");
  trelkStyle->SetTitleFont(trelkFont, "x");
  trelkStyle->SetTitleFont(trelkFont, "y");
  trelkStyle->SetTitleFont(trelkFont, "z");
  trelkStyle->SetTitleSize(1.2 * trelkTSize, "x");
  trelkStyle->SetTitleSize(1.2 * trelkTSize, "y");
  trelkStyle->SetTitleSize(1.2 * trelkTSize, "z");
  trelkStyle->SetLineWidth(static_cast<Width_t>(trelkWidth));
  trelkStyle->SetFrameLineWidth(static_cast<Width_t>(trelkWidth));
  trelkStyle->SetHistLineWidth(static_cast<Width_t>(trelkWidth));
  trelkStyle->SetFuncWidth(static_cast<Width_t>(trelkWidth));
  trelkStyle->SetGridWidth(static_cast<Width_t>(trelkWidth));
  trelkStyle->SetLineStyleString(2, "[12 12]");
  trelkStyle->SetMarkerStyle(20);
  trelkStyle->SetMarkerSize(1.0);
  trelkStyle->SetLabelOffset(0.01, "X");
  trelkStyle->SetLabelOffset(0.01, "Y");
  trelkStyle->SetOptStat(0);
  trelkStyle->SetStatFormat("6.3g");
  trelkStyle->SetOptTitle(0);
  trelkStyle->SetOptFit(0);
  trelkStyle->SetTitleOffset(0.95, "X");
  trelkStyle->SetTitleOffset(0.95, "Y");
  trelkStyle->SetTitleOffset(1.2, "Z");
  trelkStyle->SetTitleFillColor(0);
  trelkStyle->SetTitleStyle(0);
  trelkStyle->SetTitleBorderSize(0);
  trelkStyle->SetTitleFont(trelkFont, "title");
  trelkStyle->SetTitleX(0.0);
  trelkStyle->SetTitleY(1.0);
  trelkStyle->SetTitleW(1.0);
  trelkStyle->SetTitleH(0.05);
  trelkStyle->SetStatBorderSize(0);
  trelkStyle->SetStatFont(trelkFont);
  trelkStyle->SetStatFontSize(0.05);
  trelkStyle->SetStatX(0.9);
  trelkStyle->SetStatY(0.9);
  trelkStyle->SetStatW(0.25);
  trelkStyle->SetStatH(0.15);
  trelkStyle->SetPadTickX(1);
  trelkStyle->SetPadTickY(1);
  trelkStyle->SetNdivisions(505, "x");
  trelkStyle->SetNdivisions(510, "y");

  gROOT->SetStyle("trelkStyle");
  gROOT->ForceStyle(kTRUE);

  std::cout << "-------------------------" << std::endl;
  std::cout << "Set Trelk Style - Feb 2012" << std::endl;
  std::cout << "-------------------------" << std::endl;

  return trelkStyle;
}
