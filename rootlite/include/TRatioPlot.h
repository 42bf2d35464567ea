// TRatioPlot: two histograms, or a histogram and its fit, in an upper pad, and their ratio,
// difference or fit residual as a graph in a lower pad sharing the x range.
#ifndef ROOTLITE_TRATIOPLOT_H
#define ROOTLITE_TRATIOPLOT_H

#include <vector>

#include "Rtypes.h"
#include "TObject.h"
#include "TString.h"

class TAxis;
class TFitResult;
class TFitResultPtr;
class TGraph;
class TGraphErrors;
class TH1;
class TLine;
class TPad;
class TVirtualPad;

class TRatioPlot : public TObject {
 public:
  TRatioPlot();
  // "pois" (default): TGraphAsymmErrors::Divide's Poisson ratio h1 / h2 (Clopper-Pearson
  // intervals); "divsym": TH1::Divide, symmetric errors; "diff": h1 - h2; "diffsig":
  // (h1 - h2) / error of h1.
  TRatioPlot(TH1* h1, TH1* h2, Option_t* option = "pois");
  // A histogram and the first function in its list (its fit): the residual
  // (content - f(centre)) / error of each bin; "errfunc" takes sqrt(f(centre)) as the error.
  // The confidence bands of the fit come from `fitres`, else from the last fit made.
  TRatioPlot(TH1* h1, Option_t* option = "", TFitResult* fitres = nullptr);
  ~TRatioPlot() override;
  TRatioPlot(const TRatioPlot&) = delete;
  TRatioPlot& operator=(const TRatioPlot&) = delete;

  const char* ClassName() const override { return "TRatioPlot"; }

  // Splits the current pad into the upper and lower pads and draws into them. Options:
  // "grid" (default) / "nogrid" for the dashed lines of the lower pad; "confint" (default) /
  // "noconfint" for the 1 and 2 sigma bands of a fit; "fhideup" / "fhidelow" always hide the
  // upper y axis's first label / the lower y axis's last one, "hideup" / "hidelow" (default)
  // do so when the pads are less than 0.025 apart, "nohide" never.
  void Draw(Option_t* option = "") override;

  void SetH1DrawOpt(Option_t* opt) { fH1DrawOpt = opt; }
  void SetH2DrawOpt(Option_t* opt);
  void SetGraphDrawOpt(Option_t* opt) { fGraphDrawOpt = opt; }
  void SetFitDrawOpt(Option_t* opt) { fFitDrawOpt = opt; }
  void SetInsetWidth(Double_t width) { fInsetWidth = Float_t(width); }
  // The fill colours of the inner (1 sigma) and outer (2 sigma) bands.
  void SetConfidenceIntervalColors(Color_t ci1 = kYellow, Color_t ci2 = kGreen);
  // The levels of the inner and outer bands (0.6827 and 0.9545); they take effect when the
  // lower plot is built, as in ROOT.
  void SetConfidenceLevels(Double_t cl1, Double_t cl2);
  void SetFitResult(TFitResultPtr fitres);
  void SetSplitFraction(Float_t sf);
  void SetSeparationMargin(Float_t margin);
  Float_t GetSeparationMargin() const;
  void SetUpTopMargin(Float_t margin);
  void SetUpBottomMargin(Float_t margin);
  void SetLowTopMargin(Float_t margin);
  void SetLowBottomMargin(Float_t margin);
  void SetLeftMargin(Float_t margin);
  void SetRightMargin(Float_t margin);
  virtual void SetGridlines(Double_t* gridlines, Int_t numGridlines);
  virtual void SetGridlines(std::vector<double> gridlines);
  void SetC1(Double_t c1) { fC1 = c1; }
  void SetC2(Double_t c2) { fC2 = c2; }

  TPad* GetUpperPad() const { return fUpperPad; }
  TPad* GetLowerPad() const { return fLowerPad; }
  // The first graph of the lower pad (sets its range), null before Draw.
  virtual TGraph* GetLowerRefGraph() const;
  TAxis* GetLowerRefXaxis() const;
  TAxis* GetLowerRefYaxis() const;
  // The object whose axes the upper pad shows, and those axes.
  virtual TObject* GetUpperRefObject() const;
  TAxis* GetUpperRefXaxis() const;
  TAxis* GetUpperRefYaxis() const;
  TGraph* GetCalculationOutputGraph() const { return fRatioGraph; }
  // The bands of the fit residual case (null in the others).
  TGraphErrors* GetConfidenceInterval1() const { return fConfidenceInterval1; }
  TGraphErrors* GetConfidenceInterval2() const { return fConfidenceInterval2; }
  // The y axes painted in the upper and lower pads: their divisions, labels and titles are
  // what the pads show (ROOT keeps copies of which it paints the divisions).
  TAxis* GetUpYaxis() const;
  TAxis* GetLowYaxis() const;
  const std::vector<double>& GetGridlinePositions() const { return fGridlinePositions; }

 private:
  enum CalculationMode { kDivideHist = 1, kDivideGraph = 2, kDifference = 3, kFitResidual = 4, kDifferenceSign = 5 };
  enum ErrorMode { kErrorSymmetric = 1, kErrorFunc = 3 };
  enum HideLabelMode { kHideUp = 1, kHideLow = 2, kNoHide = 3, kForceHideUp = 4, kForceHideLow = 5 };

  void SetupPads();
  void SetPadMargins();
  Bool_t BuildLowerPlot();
  void BuildFitResidual();
  void FillConfidenceBands(const std::vector<double>& x, const std::vector<double>& errors);
  void MakeUpperFrame();
  void HideCrowdedLabel();
  void CreateGridlines();
  void StyleAxes();

  TVirtualPad* fParentPad = nullptr;
  TPad* fUpperPad = nullptr;
  TPad* fLowerPad = nullptr;
  TH1* fH1 = nullptr;
  TH1* fH2 = nullptr;
  TH1* fUpperFrame = nullptr;  // the upper pad's axes (h1's, the x labels left to the lower pad)
  Int_t fUpperFrameDivisions = 0;  // its y divisions when made from h1
  Int_t fMode = 0;
  Int_t fErrorMode = kErrorSymmetric;
  TString fOption;
  TString fH1DrawOpt = "hist";
  TString fH2DrawOpt = "E";
  TString fGraphDrawOpt = "AP";
  TString fFitDrawOpt;
  Float_t fSplitFraction = 0.3;
  TGraph* fRatioGraph = nullptr;
  Double_t fC1 = 1, fC2 = 1;
  TFitResult* fFitResult = nullptr;  // the fit the bands come from; null: the last fit
  TGraphErrors* fConfidenceInterval1 = nullptr;
  TGraphErrors* fConfidenceInterval2 = nullptr;
  Color_t fCi1Color = kYellow, fCi2Color = kGreen;
  Double_t fCl1 = 0.6827, fCl2 = 0.9545;
  Bool_t fShowConfidenceIntervals = kTRUE;
  Bool_t fBandsDrawn = kFALSE;
  std::vector<TLine*> fGridlines;
  std::vector<double> fGridlinePositions;
  Bool_t fShowGridlines = kTRUE;
  Int_t fHideLabelMode = kHideLow;
  Float_t fUpTopMargin = 0.1, fUpBottomMargin = 0.05, fLowTopMargin = 0.05, fLowBottomMargin = 0.3;
  Float_t fLeftMargin = 0.1, fRightMargin = 0.1;
  Float_t fInsetWidth = 0.0025;
  Bool_t fIsDrawn = kFALSE;
};

#endif
