// The fitter of the last fit: a view of the record FitSupport keeps of it.
#include "TVirtualFitter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "FitSupport.h"
#include "TError.h"
#include "TF1.h"
#include "TFitResult.h"
#include "TGraph2DErrors.h"
#include "TGraphErrors.h"
#include "TH1.h"

namespace {

class LastFitter : public TVirtualFitter {};

const TFitResult* Result() { return rootlite::fitting::LastFitRun().result.get(); }

}  // namespace

TVirtualFitter* TVirtualFitter::GetFitter() {
  static LastFitter* fitter = new LastFitter;
  return Result() ? fitter : nullptr;
}

bool TVirtualFitter::ValidParameterIndex(Int_t ipar) const {
  const TFitResult* r = Result();
  if (!r || ipar < 0 || ipar >= Int_t(r->NPar())) {
    Error("ValidParameterIndex", "%d is an invalid Parameter index", ipar);
    return false;
  }
  return true;
}

void TVirtualFitter::GetConfidenceIntervals(Int_t n, Int_t ndim, const Double_t* x, Double_t* ci, Double_t cl) {
  const TFitResult* r = Result();
  if (!r || !r->IsValid()) {
    Error("GetConfidenceIntervals", "Cannot compute confidence intervals with an invalide fit result");
    return;
  }
  if (n <= 0 || ndim <= 0) return;
  r->GetConfidenceIntervals(unsigned(n), unsigned(ndim), 1, x, ci, cl, false);
}

void TVirtualFitter::GetConfidenceIntervals(TObject* obj, Double_t cl) {
  const rootlite::fitting::FitRecord run = rootlite::fitting::LastFitRun();
  if (!run.result || !run.result->IsValid() || !run.function) {
    Error("GetConfidenceIntervals", "Cannot compute confidence intervals with an invalide fit result");
    return;
  }
  if (!obj) {
    Error("GetConfidenceIntervals", "Cannot compute confidence intervals without an object to store them");
    return;
  }
  const int ndim = std::max(1, run.function->GetNdim());
  TH1* h = obj->InheritsFrom("TH1") ? static_cast<TH1*>(obj) : nullptr;
  const bool graph = ndim == 1 && obj->InheritsFrom("TGraphErrors");
  const bool graph2 = ndim == 2 && obj->InheritsFrom("TGraph2DErrors");
  if (!graph && !graph2 && !(h && h->GetDimension() == ndim)) {
    static const char* const kinds[] = {"a TGraphErrors or a TH1", "a TGraph2DErrors or a TH2", "a TH3"};
    Error("GetConfidenceIntervals", "Invalid object passed for storing confidence level data, must be %s",
          kinds[std::min(ndim, 3) - 1]);
    return;
  }
  // The points: the graph's own, or every bin centre of the histogram.
  std::vector<double> x;
  std::vector<Int_t> bins;
  if (graph) {
    const TGraph* g = static_cast<TGraph*>(obj);
    x.assign(g->GetX(), g->GetX() + g->GetN());
  } else if (graph2) {
    const TGraph2D* g = static_cast<TGraph2D*>(obj);
    for (Int_t i = 0; i < g->GetN(); ++i) {
      x.push_back(g->GetX()[i]);
      x.push_back(g->GetY()[i]);
    }
  } else {
    const Int_t ny = ndim > 1 ? h->GetNbinsY() : 1, nz = ndim > 2 ? h->GetNbinsZ() : 1;
    for (Int_t iz = 1; iz <= nz; ++iz)
      for (Int_t iy = 1; iy <= ny; ++iy)
        for (Int_t ix = 1; ix <= h->GetNbinsX(); ++ix) {
          x.push_back(h->GetXaxis()->GetBinCenter(ix));
          if (ndim > 1) x.push_back(h->GetYaxis()->GetBinCenter(iy));
          if (ndim > 2) x.push_back(h->GetZaxis()->GetBinCenter(iz));
          bins.push_back(h->GetBin(ix, ndim > 1 ? iy : 0, ndim > 2 ? iz : 0));
        }
  }
  const size_t n = x.size() / size_t(ndim);
  if (n == 0) return;
  std::vector<double> ci(n, 0);
  run.result->GetConfidenceIntervals(unsigned(n), unsigned(ndim), 1, x.data(), ci.data(), cl, false);
  const double* params = run.result->GetParams();
  for (size_t i = 0; i < n; ++i) {
    const double* p = &x[i * size_t(ndim)];
    const double y = run.function->EvalPar(p, params);
    if (graph) {
      auto* g = static_cast<TGraphErrors*>(obj);
      g->SetPoint(Int_t(i), p[0], y);
      g->SetPointError(Int_t(i), 0, ci[i]);
    } else if (graph2) {
      auto* g = static_cast<TGraph2DErrors*>(obj);
      g->SetPoint(Int_t(i), p[0], p[1], y);
      g->SetPointError(Int_t(i), 0, 0, ci[i]);
    } else {
      h->SetBinContent(bins[i], y);
      h->SetBinError(bins[i], ci[i]);
    }
  }
}

Double_t* TVirtualFitter::GetCovarianceMatrix() const {
  const TFitResult* r = Result();
  if (!r || !r->IsValid()) {
    Warning("GetCovarianceMatrix", "Invalid fit result");
    return nullptr;
  }
  std::vector<UInt_t> free;
  for (UInt_t i = 0; i < r->NPar(); ++i)
    if (!r->IsParameterFixed(i)) free.push_back(i);
  fCovar.assign(free.size() * free.size(), 0);
  for (size_t a = 0; a < free.size(); ++a)
    for (size_t b = 0; b < free.size(); ++b) fCovar[a * free.size() + b] = r->CovMatrix(free[a], free[b]);
  return fCovar.empty() ? nullptr : fCovar.data();
}

Double_t TVirtualFitter::GetCovarianceMatrixElement(Int_t i, Int_t j) const {
  const Double_t* c = GetCovarianceMatrix();
  const Int_t n = GetNumberFreeParameters();
  if (!c || i < 0 || j < 0 || i >= n || j >= n) return 0;
  return c[i * n + j];
}

Int_t TVirtualFitter::GetNumberTotalParameters() const {
  const TFitResult* r = Result();
  return r ? Int_t(r->NTotalParameters()) : 0;
}

Int_t TVirtualFitter::GetNumberFreeParameters() const {
  const TFitResult* r = Result();
  return r ? Int_t(r->NFreeParameters()) : 0;
}

Double_t TVirtualFitter::GetParameter(Int_t ipar) const {
  return ValidParameterIndex(ipar) ? Result()->Parameter(UInt_t(ipar)) : 0;
}

Double_t TVirtualFitter::GetParError(Int_t ipar) const {
  return ValidParameterIndex(ipar) ? Result()->ParError(UInt_t(ipar)) : 0;
}

const char* TVirtualFitter::GetParName(Int_t ipar) const {
  if (!ValidParameterIndex(ipar)) return nullptr;
  const TFitResult* r = Result();
  fNames.resize(r->NPar());
  fNames[size_t(ipar)] = r->GetParameterName(UInt_t(ipar));
  return fNames[size_t(ipar)].c_str();
}

Bool_t TVirtualFitter::IsFixed(Int_t ipar) const {
  return ValidParameterIndex(ipar) && Result()->IsParameterFixed(UInt_t(ipar));
}
