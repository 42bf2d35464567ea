// TRatioPlot: ROOT's layout of a ratio plot. The current pad gets an upper pad ("upper_pad",
// from the split fraction 0.3 up) with the histograms and a lower pad ("lower_pad") with the
// calculated graph; both share the left and right margins (0.1) and the x range of h1, the
// upper pad's x labels and title go to the lower pad, and dashed lines mark the reference
// values of the calculation (0.7, 1, 1.3 for ratios, 0 for differences, -1, 0, 1 in units of
// sigma). It needs histograms and pads both, so it sits above the hist and graf layers.
#include "TRatioPlot.h"

#include <gsl/gsl_cdf.h>

#include <algorithm>
#include <cmath>

#include "TAxis.h"
#include "TError.h"
#include "TF1.h"
#include "TFitResult.h"
#include "TFitResultPtr.h"
#include "TGraphAsymmErrors.h"
#include "TGraphErrors.h"
#include "TH1.h"
#include "TLine.h"
#include "TList.h"
#include "TPad.h"
#include "TROOT.h"
#include "hist/FitSupport.h"

namespace {

// TEfficiency::ClopperPearson: the bound of the central interval at `level` for `passed` of
// `total` trials.
double ClopperPearson(double total, double passed, double level, bool upper) {
  const double alpha = (1 - level) / 2;
  if (upper) return passed >= total ? 1 : gsl_cdf_beta_Pinv(1 - alpha, passed + 1, total - passed);
  return passed <= 0 ? 0 : gsl_cdf_beta_Pinv(alpha, passed, total - passed + 1);
}

// Sum of weights and of squared weights over all bins (the squares are the contents without
// Sumw2).
void WeightSums(const TH1& h, double* sumw, double* sumw2) {
  *sumw = *sumw2 = 0;
  const Int_t n = h.GetNbinsX() + 2;
  for (Int_t b = 0; b < n; ++b) {
    const double c = h.GetBinContent(b);
    *sumw += c;
    *sumw2 += h.GetSumw2N() > 0 ? h.GetSumw2()->At(b) : c;
  }
}

// TGraphAsymmErrors::Divide(pass, total, "pois"): the ratio of two Poisson counts from the
// binomial Clopper-Pearson interval (1 sigma) of p / (p + t), mapped by e / (1 - e); weighted
// histograms use their effective entries and scale the result by the ratio of the weights.
// Bins where both are empty give no point.
TGraphAsymmErrors* PoissonRatio(const TH1& pass, const TH1& total) {
  const double conf = 0.682689492137;
  double psumw, psumw2, tsumw, tsumw2;
  WeightSums(pass, &psumw, &psumw2);
  WeightSums(total, &tsumw, &tsumw2);
  const bool weighted = std::fabs(psumw - psumw2) > 1e-6 || std::fabs(tsumw - tsumw2) > 1e-6;
  auto* g = new TGraphAsymmErrors();
  Int_t npoint = 0;
  for (Int_t b = 1; b <= pass.GetNbinsX(); ++b) {
    double t = 0, p = 0, wratio = 1;
    if (weighted) {
      const double tw = total.GetBinContent(b), pw = pass.GetBinContent(b);
      const double tw2 = total.GetSumw2N() > 0 ? total.GetSumw2()->At(b) : tw;
      const double pw2 = pass.GetSumw2N() > 0 ? pass.GetSumw2()->At(b) : pw;
      p = (pw == 0 && pw2 == 0) ? 0 : pw * pw / pw2;
      t = (tw == 0 && tw2 == 0) ? 0 : tw * tw / tw2;
      if (pw > 0 && tw > 0) wratio = pw * t / (p * tw);
      else if (pw == 0 && tw > 0) wratio = psumw2 * t / (psumw * tw);
      else if (tw == 0 && pw > 0) wratio = pw * tsumw / (p * tsumw2);
      else if (p > 0) wratio = pw / p;
      else continue;
      t += p;
    } else {
      t = std::nearbyint(total.GetBinContent(b));
      p = std::nearbyint(pass.GetBinContent(b));
      t += p;
      if (t == 0) continue;
    }
    const double eff = t != 0 ? p / t : 0;
    double low = ClopperPearson(t, p, conf, false), up = ClopperPearson(t, p, conf, true);
    double ratio = eff / (1 - eff);
    low = low / (1 - low);
    up = up / (1 - up);
    ratio *= wratio, low *= wratio, up *= wratio;
    if (!std::isfinite(ratio)) continue;
    const double x = pass.GetBinCenter(b), w = pass.GetBinWidth(b);
    g->SetPoint(npoint, x, ratio);
    g->SetPointError(npoint, x - pass.GetBinLowEdge(b), pass.GetBinLowEdge(b) - x + w, ratio - low,
                     std::isfinite(up) ? up - ratio : 0);
    ++npoint;
  }
  if (npoint < pass.GetNbinsX())
    Warning("Divide", "Number of graph points is different than histogram bins - %d points have been skipped",
            pass.GetNbinsX() - npoint);
  return g;
}

// TGraphErrors(const TH1*): a point at each bin centre, the bin's half width and error.
TGraphErrors* GraphOfBins(const TH1& h) {
  auto* g = new TGraphErrors(h.GetNbinsX());
  for (Int_t b = 1; b <= h.GetNbinsX(); ++b) {
    g->SetPoint(b - 1, h.GetBinCenter(b), h.GetBinContent(b));
    g->SetPointError(b - 1, h.GetBinWidth(b) / 2, h.GetBinError(b));
  }
  return g;
}

TH1* EmptyCopy(const TH1& h) {
  TH1* c = static_cast<TH1*>(h.Clone());
  c->SetDirectory(nullptr);
  c->Reset();
  return c;
}

}  // namespace

TRatioPlot::TRatioPlot() = default;

TRatioPlot::TRatioPlot(TH1* h1, TH1* h2, Option_t* option) {
  if (!h1 || !h2) {
    Warning("TRatioPlot", "Need two histograms.");
    return;
  }
  fH1 = h1;
  fH2 = h2;
  SetupPads();
  TString opt = option;
  if (opt.Contains("divsym")) {
    opt.ReplaceAll("divsym", "");
    fMode = kDivideHist;
  } else if (opt.Contains("diffsig")) {
    opt.ReplaceAll("diffsig", "");
    fMode = kDifferenceSign;
  } else if (opt.Contains("diff")) {
    opt.ReplaceAll("diff", "");
    fMode = kDifference;
  } else {
    fMode = kDivideGraph;
  }
  fOption = opt;
  fH1DrawOpt = "hist";
  fH2DrawOpt = "E";
  fGraphDrawOpt = "AP";
  if (BuildLowerPlot()) MakeUpperFrame();
}

TRatioPlot::TRatioPlot(TH1* h1, Option_t* option, TFitResult* fitres) : fH1(h1), fFitResult(fitres) {
  if (!fH1) {
    Warning("TRatioPlot", "Need a histogram.");
    return;
  }
  if (!fH1->GetListOfFunctions() || fH1->GetListOfFunctions()->GetSize() < 1) {
    Warning("TRatioPlot", "Histogram given needs to have a (fit) function associated with it");
    fH1 = nullptr;
    return;
  }
  fMode = kFitResidual;
  TString opt = option;
  if (opt.Contains("errasym"))
    Warning("TRatioPlot", "\"errasym\" needs asymmetric bin errors, which rootlite's histograms do not have: symmetric errors used");
  opt.ReplaceAll("errasym", "");
  if (opt.Contains("errfunc")) {
    opt.ReplaceAll("errfunc", "");
    fErrorMode = kErrorFunc;
  }
  fOption = opt;
  if (!BuildLowerPlot()) return;
  // As a histogram chooses: error bars when it has Sumw2.
  fH1DrawOpt = fH1->GetSumw2N() > 0 ? "E" : "hist";
  fGraphDrawOpt = "LX";
  SetupPads();
  MakeUpperFrame();
}

TRatioPlot::~TRatioPlot() {
  // Drawn, the pads own what is in them (the graph, the lines, the upper axes, the bands).
  if (fIsDrawn) {
    if (!fBandsDrawn) {
      delete fConfidenceInterval1;
      delete fConfidenceInterval2;
    }
    return;
  }
  // Not drawn, the pads are in no pad's list: they are ours (made while their pad was current,
  // which must still exist).
  delete fRatioGraph;
  delete fConfidenceInterval1;
  delete fConfidenceInterval2;
  delete fUpperFrame;
  delete fUpperPad;
  delete fLowerPad;
}

void TRatioPlot::MakeUpperFrame() {
  // A copy of h1 shows the upper pad's axes (its x labels are the lower pad's).
  fUpperFrame = static_cast<TH1*>(fH1->Clone());
  fUpperFrame->SetName(TString(fH1->GetName()) + "_axes");
  fUpperFrame->SetDirectory(nullptr);
  fUpperFrame->GetListOfFunctions()->Delete();
  fUpperFrame->SetBit(kCanDelete);
  fUpperFrame->SetBit(TH1::kNoStats);
  fUpperFrameDivisions = fUpperFrame->GetYaxis()->GetNdivisions();
}

void TRatioPlot::SetConfidenceIntervalColors(Color_t ci1, Color_t ci2) {
  fCi1Color = ci1;
  fCi2Color = ci2;
}

void TRatioPlot::SetConfidenceLevels(Double_t cl1, Double_t cl2) {
  if (cl1 > cl2) {
    Error("SetConfidenceLevels", "Unable to set confidence levels, cl1 must be smaller than cl2");
    return;
  }
  fCl1 = cl1;
  fCl2 = cl2;
}

void TRatioPlot::SetFitResult(TFitResultPtr fitres) { fFitResult = fitres.Get(); }

TAxis* TRatioPlot::GetUpYaxis() const { return fUpperFrame ? fUpperFrame->GetYaxis() : nullptr; }

TAxis* TRatioPlot::GetLowYaxis() const {
  // Drawn, the first graph of the lower pad sets its frame (a band, in the fit case).
  if (fIsDrawn) return GetLowerRefYaxis();
  return fRatioGraph ? fRatioGraph->GetYaxis() : nullptr;
}

void TRatioPlot::SetH2DrawOpt(Option_t* opt) {
  TString o = opt;
  o.ReplaceAll("same", "");
  o.ReplaceAll("SAME", "");
  fH2DrawOpt = o;
}

void TRatioPlot::SetupPads() {
  if (!gPad) {
    Error("SetupPads", "need to create a canvas first");
    return;
  }
  const double pm = fInsetWidth;
  const double f = gPad->GetAbsHNDC() / gPad->GetAbsWNDC();
  fUpperPad = new TPad("upper_pad", "", pm * f, fSplitFraction, 1 - pm * f, 1 - pm);
  fLowerPad = new TPad("lower_pad", "", pm * f, pm, 1 - pm * f, fSplitFraction);
  SetPadMargins();
}

void TRatioPlot::SetPadMargins() {
  if (!fUpperPad || !fLowerPad) return;
  fUpperPad->SetTopMargin(fUpTopMargin);
  fUpperPad->SetBottomMargin(fUpBottomMargin);
  fUpperPad->SetLeftMargin(fLeftMargin);
  fUpperPad->SetRightMargin(fRightMargin);
  fLowerPad->SetTopMargin(fLowTopMargin);
  fLowerPad->SetBottomMargin(fLowBottomMargin);
  fLowerPad->SetLeftMargin(fLeftMargin);
  fLowerPad->SetRightMargin(fRightMargin);
}

void TRatioPlot::SetUpTopMargin(Float_t m) { fUpTopMargin = m, SetPadMargins(); }
void TRatioPlot::SetUpBottomMargin(Float_t m) { fUpBottomMargin = m, SetPadMargins(); }
void TRatioPlot::SetLowTopMargin(Float_t m) { fLowTopMargin = m, SetPadMargins(); }
void TRatioPlot::SetLowBottomMargin(Float_t m) { fLowBottomMargin = m, SetPadMargins(); }
void TRatioPlot::SetLeftMargin(Float_t m) { fLeftMargin = m, SetPadMargins(); }
void TRatioPlot::SetRightMargin(Float_t m) { fRightMargin = m, SetPadMargins(); }

void TRatioPlot::SetSeparationMargin(Float_t margin) {
  // Split between the two pads in proportion to their heights.
  fUpBottomMargin = margin / 2 / (1 - fSplitFraction);
  fLowTopMargin = margin / 2 / fSplitFraction;
  SetPadMargins();
  if (fIsDrawn) HideCrowdedLabel();
}

void TRatioPlot::HideCrowdedLabel() {
  TAxis* up = GetUpYaxis();
  TAxis* low = fIsDrawn ? GetLowerRefYaxis() : nullptr;
  if (!up || !low) return;
  if (fHideLabelMode == kForceHideUp) {
    up->ChangeLabel(1, -1, 0);
  } else if (fHideLabelMode == kForceHideLow) {
    low->ChangeLabel(-1, -1, 0);
  } else if (GetSeparationMargin() < 0.025) {
    // Pads this close: the upper axis's lowest label meets the lower axis's highest.
    if (fHideLabelMode == kHideUp) up->ChangeLabel(1, -1, 0);
    if (fHideLabelMode == kHideLow) low->ChangeLabel(-1, -1, 0);
  } else {
    if (fHideLabelMode == kHideUp) up->ChangeLabel(0);
    if (fHideLabelMode == kHideLow) low->ChangeLabel(0);
  }
}

Float_t TRatioPlot::GetSeparationMargin() const {
  return fUpBottomMargin * (1 - fSplitFraction) + fLowTopMargin * fSplitFraction;
}

void TRatioPlot::SetSplitFraction(Float_t sf) {
  if (!fParentPad) {
    Warning("SetSplitFraction", "Can only be used after TRatioPlot has been drawn.");
    return;
  }
  fSplitFraction = sf;
  const double pm = fInsetWidth;
  const double f = fParentPad->GetAbsHNDC() / fParentPad->GetAbsWNDC();
  fUpperPad->SetPad(pm * f, fSplitFraction, 1 - pm * f, 1 - pm);
  fLowerPad->SetPad(pm * f, pm, 1 - pm * f, fSplitFraction);
  StyleAxes();
  CreateGridlines();
  HideCrowdedLabel();
}

void TRatioPlot::SetGridlines(Double_t* gridlines, Int_t numGridlines) {
  fGridlinePositions.clear();
  for (Int_t i = 0; gridlines && i < numGridlines; ++i) fGridlinePositions.push_back(gridlines[i]);
}

void TRatioPlot::SetGridlines(std::vector<double> gridlines) { fGridlinePositions = std::move(gridlines); }

Bool_t TRatioPlot::BuildLowerPlot() {
  delete fRatioGraph;
  fRatioGraph = nullptr;
  static Double_t divideGridlines[] = {0.7, 1.0, 1.3};
  static Double_t diffGridlines[] = {0.0};
  static Double_t signGridlines[] = {1.0, 0.0, -1.0};
  if (fMode == kDivideGraph) {
    SetGridlines(divideGridlines, 3);
    TH1* a = static_cast<TH1*>(fH1->Clone());
    TH1* b = static_cast<TH1*>(fH2->Clone());
    a->SetDirectory(nullptr);
    b->SetDirectory(nullptr);
    a->Scale(fC1);
    b->Scale(fC2);
    fRatioGraph = PoissonRatio(*a, *b);
    delete a;
    delete b;
  } else if (fMode == kDifference) {
    SetGridlines(diffGridlines, 1);
    TH1* d = EmptyCopy(*fH1);
    d->Add(fH1, fH2, fC1, -fC2);
    fRatioGraph = GraphOfBins(*d);
    delete d;
  } else if (fMode == kDifferenceSign) {
    SetGridlines(signGridlines, 3);
    auto* g = new TGraphAsymmErrors();
    Int_t n = 0;
    for (Int_t i = 0; i <= fH1->GetNbinsX(); ++i) {
      const double error = fH1->GetBinError(i);
      if (error == 0) continue;
      g->SetPoint(n, fH1->GetBinCenter(i), (fH1->GetBinContent(i) - fH2->GetBinContent(i)) / error);
      g->SetPointError(n, fH1->GetBinWidth(i) / 2, fH1->GetBinWidth(i) / 2, 0.5, 0.5);
      ++n;
    }
    fRatioGraph = g;
  } else if (fMode == kFitResidual) {
    SetGridlines(signGridlines, 3);
    if (!dynamic_cast<TF1*>(fH1->GetListOfFunctions()->At(0))) {
      Error("BuildLowerPlot", "h1 does not have a fit function");
      return kFALSE;
    }
    BuildFitResidual();
  } else if (fMode == kDivideHist) {
    SetGridlines(divideGridlines, 3);
    TH1* r = EmptyCopy(*fH1);
    r->Divide(fH1, fH2, fC1, fC2, fOption.Data());
    fRatioGraph = GraphOfBins(*r);
    delete r;
  } else {
    Error("BuildLowerPlot", "Invalid fMode value");
    return kFALSE;
  }
  fRatioGraph->SetTitle("");
  fRatioGraph->SetBit(kCanDelete);
  return kTRUE;
}

void TRatioPlot::BuildFitResidual() {
  TF1* func = static_cast<TF1*>(fH1->GetListOfFunctions()->At(0));
  auto* g = new TGraphAsymmErrors();
  std::vector<double> xs, errors;
  for (Int_t i = 1; i <= fH1->GetNbinsX(); ++i) {
    const double x = fH1->GetBinCenter(i), value = fH1->GetBinContent(i), fx = func->Eval(x);
    double error = fH1->GetBinError(i);
    if (fErrorMode == kErrorFunc) error = fx > 0 ? std::sqrt(fx) : 0;
    if (error == 0 || !std::isfinite(error)) continue;
    const Int_t n = g->GetN();
    g->SetPoint(n, x, (value - fx) / error);
    g->SetPointError(n, fH1->GetBinWidth(i) / 2, fH1->GetBinWidth(i) / 2, 0.5, 0.5);
    xs.push_back(x);
    errors.push_back(error);
  }
  fRatioGraph = g;
  FillConfidenceBands(xs, errors);
}

void TRatioPlot::FillConfidenceBands(const std::vector<double>& x, const std::vector<double>& errors) {
  delete fConfidenceInterval1;
  delete fConfidenceInterval2;
  fConfidenceInterval1 = new TGraphErrors();
  fConfidenceInterval2 = new TGraphErrors();
  fConfidenceInterval1->SetTitle("");
  fConfidenceInterval2->SetTitle("");
  fConfidenceInterval1->SetBit(kCanDelete);
  fConfidenceInterval2->SetBit(kCanDelete);
  // The band of the fitted function at each point, in units of the point's error: from the
  // given fit, else from the last fit when it was of this function.
  std::shared_ptr<TFitResult> last;
  const TFitResult* fit = fFitResult;
  if (!fit) {
    std::string fitted;
    last = rootlite::fitting::LastFitResult(&fitted);
    const TF1* func = static_cast<TF1*>(fH1->GetListOfFunctions()->At(0));
    if (last && fitted == func->GetName() && last->NPar() == UInt_t(func->GetNpar())) fit = last.get();
  }
  const UInt_t n = UInt_t(x.size());
  std::vector<double> ci1(n, 0), ci2(n, 0);
  if (fit && n > 0) {
    fit->GetConfidenceIntervals(n, 1, 1, x.data(), ci1.data(), fCl1);
    fit->GetConfidenceIntervals(n, 1, 1, x.data(), ci2.data(), fCl2);
  } else if (n > 0) {
    Warning("TRatioPlot", "no fit result of the histogram's function: the confidence bands are empty");
  }
  for (UInt_t i = 0; i < n; ++i) {
    const double halfWidth = fH1->GetBinWidth(fH1->FindFixBin(x[i])) / 2;
    fConfidenceInterval1->SetPoint(Int_t(i), x[i], 0);
    fConfidenceInterval1->SetPointError(Int_t(i), halfWidth, ci1[i] / errors[i]);
    fConfidenceInterval2->SetPoint(Int_t(i), x[i], 0);
    fConfidenceInterval2->SetPointError(Int_t(i), halfWidth, ci2[i] / errors[i]);
  }
}

void TRatioPlot::Draw(Option_t* option) {
  TString opt = option;
  if (opt.Contains("nogrid")) fShowGridlines = kFALSE;
  else if (opt.Contains("grid")) fShowGridlines = kTRUE;
  if (opt.Contains("noconfint")) fShowConfidenceIntervals = kFALSE;
  else if (opt.Contains("confint")) fShowConfidenceIntervals = kTRUE;
  if (opt.Contains("fhideup")) fHideLabelMode = kForceHideUp;
  else if (opt.Contains("fhidelow")) fHideLabelMode = kForceHideLow;
  else if (opt.Contains("hideup")) fHideLabelMode = kHideUp;
  else if (opt.Contains("hidelow")) fHideLabelMode = kHideLow;
  else if (opt.Contains("nohide")) fHideLabelMode = kNoHide;
  else fHideLabelMode = kHideLow;
  if (!gPad) {
    Error("Draw", "need to create a canvas first");
    return;
  }
  if (!fH1 || !fRatioGraph || !fUpperPad || !fLowerPad) {
    Error("Draw", "nothing to draw: the ratio plot was not built");
    return;
  }
  TVirtualPad* padsav = gPad;
  fParentPad = gPad;
  fUpperPad->SetLogy(fParentPad->GetLogy());
  fUpperPad->SetLogx(fParentPad->GetLogx());
  fLowerPad->SetLogx(fParentPad->GetLogx());
  fUpperPad->SetGridx(fParentPad->GetGridx());
  fUpperPad->SetGridy(fParentPad->GetGridy());
  fLowerPad->SetGridx(fParentPad->GetGridx());
  fLowerPad->SetGridy(fParentPad->GetGridy());
  fUpperPad->SetTickx(fParentPad->GetTickx());
  fUpperPad->SetTicky(fParentPad->GetTicky());
  fLowerPad->SetTickx(fParentPad->GetTickx());
  fLowerPad->SetTicky(fParentPad->GetTicky());
  // A frame without fill shows the axes on all four sides, as ROOT's mirrored axes.
  if (fParentPad->GetFrameFillStyle() == 0) {
    fUpperPad->SetTicks(1, 1);
    fLowerPad->SetTicks(1, 1);
  }
  fUpperPad->SetBit(kCanDelete);
  fLowerPad->SetBit(kCanDelete);
  fUpperPad->Draw();
  fLowerPad->Draw();

  // Upper pad: h1's axes first (its x labels are the lower pad's), then the histograms. The
  // axes are h1's as it is now, with the divisions given through GetUpYaxis since it was built.
  const Int_t upDivisions = fUpperFrame->GetYaxis()->GetNdivisions();
  const bool upDivisionsSet = upDivisions != fUpperFrameDivisions;
  delete fUpperFrame;
  MakeUpperFrame();
  if (upDivisionsSet) fUpperFrame->GetYaxis()->SetNdivisions(upDivisions);
  fUpperPad->cd();
  if (fMode == kFitResidual) {
    fUpperFrame->Draw(("axis" + fH1DrawOpt).Data());
    fH1->Draw((fH1DrawOpt + " same").Data());
    // The fit, drawn even when fitted with "0".
    TF1* func = nullptr;
    TList* funcs = fH1->GetListOfFunctions();
    for (Int_t i = funcs->GetSize() - 1; i >= 0 && !func; --i) func = dynamic_cast<TF1*>(funcs->At(i));
    if (func && func->TestBit(BIT(9))) func->AppendPad((fFitDrawOpt + "same").Data());
    fLowerPad->cd();
    if (fShowConfidenceIntervals && fConfidenceInterval1 && fConfidenceInterval2) {
      // The 2 sigma band sets the frame, the 1 sigma band over it, the residuals on top.
      fConfidenceInterval2->SetFillColor(fCi1Color);
      fConfidenceInterval1->SetFillColor(fCi2Color);
      fConfidenceInterval2->GetYaxis()->SetNdivisions(fRatioGraph->GetYaxis()->GetNdivisions());
      fConfidenceInterval2->Draw("A3");
      fConfidenceInterval1->Draw("3");
      fRatioGraph->Draw((fGraphDrawOpt + "SAME").Data());
      fBandsDrawn = kTRUE;
    } else {
      fRatioGraph->Draw(("A" + fGraphDrawOpt).Data());
    }
  } else {
    fUpperFrame->Draw(("axis" + fH1DrawOpt).Data());
    fH1->Draw((fH1DrawOpt + " same").Data());
    fH2->Draw((fH2DrawOpt + " same").Data());
    fLowerPad->cd();
    TString g = fGraphDrawOpt;
    if (!g.Contains("a") && !g.Contains("A")) g = "A" + g;
    fRatioGraph->Draw(g.Data());
  }
  StyleAxes();
  CreateGridlines();
  padsav->cd();
  fIsDrawn = kTRUE;
  HideCrowdedLabel();
}

void TRatioPlot::StyleAxes() {
  if (!fParentPad || !fUpperFrame || !fRatioGraph) return;
  // Sizes in each pad as large as they are in the whole pad, as ROOT's axes drawn over both
  // pads show them: text and offsets scale by the pad's smaller side, x ticks by the frame's
  // height.
  const double ww = fParentPad->GetWw() * fParentPad->GetAbsWNDC();
  const double wh = fParentPad->GetWh() * fParentPad->GetAbsHNDC();
  const double ref = std::min(ww, wh);
  const double upW = ww * fUpperPad->GetWNDC(), upH = wh * fUpperPad->GetHNDC();
  const double lowW = ww * fLowerPad->GetWNDC(), lowH = wh * fLowerPad->GetHNDC();
  if (ref <= 0 || upH <= 0 || lowH <= 0) return;
  const double upScale = ref / std::min(upW, upH), lowScale = ref / std::min(lowW, lowH);
  const double upFrameH = upH * (1 - fUpperPad->GetTopMargin() - fUpperPad->GetBottomMargin());
  const double lowFrameH = lowH * (1 - fLowerPad->GetTopMargin() - fLowerPad->GetBottomMargin());

  const TAxis* hx = fH1->GetXaxis();
  const TAxis* hy = fH1->GetYaxis();
  TAxis* ux = fUpperFrame->GetXaxis();
  TAxis* uy = fUpperFrame->GetYaxis();
  ux->SetLabelSize(0);
  ux->SetTitle("");
  ux->SetTickLength(hx->GetTickLength());
  uy->SetLabelSize(hy->GetLabelSize() * upScale);
  uy->SetTitleSize(hy->GetTitleSize() * upScale);
  uy->SetLabelOffset(hy->GetLabelOffset() * upScale);
  uy->SetTitleOffset(hy->GetTitleOffset() / upScale);

  // The lower graph shares h1's x range; its x axis has h1's labels and title.
  const double first = hx->GetBinLowEdge(hx->GetFirst()), last = hx->GetBinUpEdge(hx->GetLast());
  TGraph* lowRef = GetLowerRefGraph();
  if (!lowRef) return;
  TAxis* lx = lowRef->GetXaxis();
  TAxis* ly = lowRef->GetYaxis();
  lx->SetLimits(first, last);
  lx->SetTitle(hx->GetTitle());
  lx->SetNdivisions(hx->GetNdivisions());
  lx->SetLabelSize(hx->GetLabelSize() * lowScale);
  lx->SetTitleSize(hx->GetTitleSize() * lowScale);
  lx->SetLabelOffset(hx->GetLabelOffset() * lowScale);
  lx->SetTitleOffset(hx->GetTitleOffset());
  lx->SetTickLength(hx->GetTickLength() * (lowFrameH > 0 ? upFrameH / lowFrameH : 1));
  ly->SetLabelSize(hy->GetLabelSize() * lowScale);
  ly->SetTitleSize(hy->GetTitleSize() * lowScale);
  ly->SetLabelOffset(hy->GetLabelOffset() * lowScale);
  // A y title's distance grows with its size across the pad's width: kept as in the whole pad.
  ly->SetTitleOffset(hy->GetTitleOffset() / lowScale);
}

void TRatioPlot::CreateGridlines() {
  for (TLine* line : fGridlines) {
    if (fLowerPad) fLowerPad->GetListOfPrimitives()->Remove(line);
    delete line;
  }
  fGridlines.clear();
  if (!fShowGridlines || !fLowerPad || !fH1) return;
  const TAxis* hx = fH1->GetXaxis();
  const double first = hx->GetBinLowEdge(hx->GetFirst()), last = hx->GetBinUpEdge(hx->GetLast());
  // Lines only where the lower frame shows them; its range is the graph's own until painted.
  TGraph* g = GetLowerRefGraph();
  double ymin = g ? g->GetHistogram()->GetMinimum() : 0, ymax = g ? g->GetHistogram()->GetMaximum() : 0;
  for (double y : fGridlinePositions) {
    if (g && (y < ymin || y > ymax)) continue;
    auto* line = new TLine(first, y, last, y);
    line->SetLineStyle(2);
    line->SetBit(kCanDelete);
    fLowerPad->GetListOfPrimitives()->Add(line);
    fGridlines.push_back(line);
  }
}

TGraph* TRatioPlot::GetLowerRefGraph() const {
  if (!fLowerPad) {
    Error("GetLowerRefGraph", "Lower pad has not been defined");
    return nullptr;
  }
  for (TObject* obj : *fLowerPad->GetListOfPrimitives())
    if (auto* g = dynamic_cast<TGraph*>(obj)) return g;
  Error("GetLowerRefGraph", "Did not find graph in list");
  return nullptr;
}

TAxis* TRatioPlot::GetLowerRefXaxis() const {
  TGraph* g = GetLowerRefGraph();
  return g ? g->GetXaxis() : nullptr;
}

TAxis* TRatioPlot::GetLowerRefYaxis() const {
  TGraph* g = GetLowerRefGraph();
  return g ? g->GetYaxis() : nullptr;
}

TObject* TRatioPlot::GetUpperRefObject() const {
  if (fUpperPad)
    for (TObject* obj : *fUpperPad->GetListOfPrimitives())
      if (dynamic_cast<TH1*>(obj)) return obj;
  Error("GetUpperRefObject", "No upper ref object of TH1 or THStack type found");
  return nullptr;
}

TAxis* TRatioPlot::GetUpperRefXaxis() const {
  TH1* h = dynamic_cast<TH1*>(GetUpperRefObject());
  return h ? h->GetXaxis() : nullptr;
}

TAxis* TRatioPlot::GetUpperRefYaxis() const {
  TH1* h = dynamic_cast<TH1*>(GetUpperRefObject());
  return h ? h->GetYaxis() : nullptr;
}
