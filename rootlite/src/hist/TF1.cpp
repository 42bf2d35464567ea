// TF1 as stored: parameters kept in its formula (or, for functions that are not formulas, in
// the file's TF1Parameters), errors and limits beside them, saved points interpolated as ROOT
// does, and the version 12 streamer.
#include "TF1.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

#include "TAxis.h"
#include "TBuffer.h"
#include "TList.h"
#include "TROOT.h"
#include "TStyle.h"
#include "hist/Formula.h"
#include "hist/FunctionRegistry.h"
#include "hist/StlMembers.h"
#include "math/Numerics.h"
#include "meta/GenericObject.h"
#include "meta/MemberWise.h"
#include "meta/StreamerInfo.h"

TF1::TF1() : TNamed(), TAttLine(), TAttFill(0, 0), TAttMarker() {}

TF1::TF1(const char* name, const char* formula, Double_t xmin, Double_t xmax)
    : TNamed(name, formula), TAttLine(), TAttFill(0, 0), TAttMarker() {
  fXmin = xmin;
  fXmax = xmax;
  if (xmin > xmax) std::swap(fXmin, fXmax);
  fFormula = new TFormula(name, formula, 1);
  fFormula->SetBit(TFormula::kNotGlobal);
  fNpar = fFormula->GetNpar();
  SyncParameters();
  rootlite::RegisterFunction(this);
  if (gStyle) {
    SetLineColor(gStyle->GetFuncColor());
    SetLineWidth(gStyle->GetFuncWidth());
    SetLineStyle(gStyle->GetFuncStyle());
  }
}

TF1::~TF1() {
  rootlite::UnregisterFunction(this);
  delete fFormula;
}

namespace rootlite {

void RegisterFunction(TF1* f) {
  if (!f) return;
  UnregisterFunction(f);
  gROOT->GetListOfFunctions()->Add(f);
}

void UnregisterFunction(TF1* f) { gROOT->GetListOfFunctions()->Remove(f); }

void FunctionBatch::Eval(const TF1& f, const double* x, size_t n, const double* p, double* out) {
  if (f.fFormula && !f.fFunctor && f.Predefined()) {
    const Int_t code = f.fPredefined;
    if (code == 100) {
      for (size_t i = 0; i < n; ++i) {
        const double u = (x[i] - p[1]) / p[2];
        out[i] = p[0] * std::exp(-0.5 * u * u);
      }
    } else if (code >= 300 && code < 400) {
      const Int_t degree = code - 300;
      for (size_t i = 0; i < n; ++i) {
        double v = p[degree];
        for (Int_t k = degree - 1; k >= 0; --k) v = v * x[i] + p[k];
        out[i] = v;
      }
    } else {
      for (size_t i = 0; i < n; ++i) out[i] = f.EvalPar(x + i, p);
    }
    return;
  }
  const size_t ndim = size_t(std::max(f.fNdim, 1));
  for (size_t i = 0; i < n; ++i) out[i] = f.EvalPar(x + i * ndim, p);
}

TF1* FindRegisteredFunction(const char* name) {
  if (!name) return nullptr;
  const TList* r = gROOT->GetListOfFunctions();
  for (Int_t i = r->GetSize() - 1; i >= 0; --i)
    if (std::string(r->At(i)->GetName()) == name) return static_cast<TF1*>(r->At(i));
  return nullptr;
}

}  // namespace rootlite

void TF1::InitCallable(const char* name, Callable f, Double_t xmin, Double_t xmax, Int_t npar, Int_t ndim,
                       EFType type) {
  SetName(name);
  SetTitle(name);
  fXmin = std::min(xmin, xmax);
  fXmax = std::max(xmin, xmax);
  fNpar = std::max(npar, 0);
  fNdim = std::max(ndim, 1);
  fType = type;
  fFunctor = std::move(f);
  SyncParameters();
  for (Int_t i = 0; i < fNpar; ++i) fParNames[size_t(i)] = "p" + std::to_string(i);
  rootlite::RegisterFunction(this);
  if (gStyle) {
    SetLineColor(gStyle->GetFuncColor());
    SetLineWidth(gStyle->GetFuncWidth());
    SetLineStyle(gStyle->GetFuncStyle());
  }
}

const rootlite::Formula* TF1::Compiled() const {
  if (!fFormula) return nullptr;
  if (fCompiled || fCompileFailed) return fCompiled.get();
  std::vector<std::string> names;
  for (Int_t i = 0; i < fNpar; ++i) names.emplace_back(GetParName(i));
  std::string error;
  fCompiled = rootlite::Formula::Compile(fFormula->GetExpFormula(), names, &error, fNdim);
  if (!fCompiled) {
    fCompileFailed = kTRUE;
    Error("Eval", "formula %s not understood: %s", fFormula->GetExpFormula(), error.c_str());
  }
  return fCompiled.get();
}

void TF1::SetNdimForFormula(Int_t ndim) {
  fNdim = std::max(ndim, 1);
  fPredefined = -1;
  if (fFormula) fFormula->fNdim = fNdim;
  fCompiled.reset();
  fCompileFailed = kFALSE;
  rootlite::RegisterFunction(this);
}

namespace {

// The code of a formula that is one predefined function alone, by the text it was made from.
Int_t PredefinedCode(const TFormula& f) {
  std::string t = f.GetTitle();
  t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
  if (t == "gaus") return 100;
  if (t == "expo") return 200;
  if (t == "landau") return 400;
  if (t.size() > 3 && t.size() <= 5 && t.compare(0, 3, "pol") == 0 &&
      t.find_first_not_of("0123456789", 3) == std::string::npos)
    return 300 + std::stoi(t.substr(3));
  return 0;
}

// The parameters the predefined function of that code takes.
Int_t PredefinedParameters(Int_t code) {
  if (code == 200) return 2;
  if (code >= 300 && code < 400) return code - 300 + 1;
  return 3;
}

Double_t EvalPredefined(Int_t code, Double_t x, const Double_t* p) {
  if (code == 100) {
    const Double_t u = (x - p[1]) / p[2];
    return p[0] * std::exp(-0.5 * u * u);
  }
  if (code == 200) return std::exp(p[0] + p[1] * x);
  if (code == 400) return p[0] * rootlite::LandauDensity(x, p[1], p[2]);
  const Int_t degree = code - 300;
  Double_t v = p[degree];
  for (Int_t k = degree - 1; k >= 0; --k) v = v * x + p[k];
  return v;
}

}  // namespace

Bool_t TF1::Predefined() const {
  if (fPredefined < 0) {
    const Int_t code = fFormula && fNdim == 1 ? PredefinedCode(*fFormula) : 0;
    fPredefined = code && PredefinedParameters(code) == fNpar ? code : 0;
  }
  return fPredefined > 0;
}

Bool_t TF1::IsValid() const { return fFunctor || Predefined() ? kTRUE : Compiled() != nullptr; }

Double_t TF1::EvalPar(const Double_t* x, const Double_t* params) const {
  if (!x) return std::numeric_limits<Double_t>::quiet_NaN();
  if (!params) params = GetParameters();
  if (fFunctor) return fFunctor(x, params);
  if (!fFormula) return const_cast<TF1*>(this)->GetSave(x);
  if (Predefined()) return EvalPredefined(fPredefined, x[0], params);
  const rootlite::Formula* f = Compiled();
  if (!f) return std::numeric_limits<Double_t>::quiet_NaN();
  return f->Eval(x, fNdim, params, fNpar);
}

Double_t* TF1::GetParameters() const {
  if (fFormula) return const_cast<Double_t*>(fFormula->GetParameters());
  return const_cast<Double_t*>(fParameters.data());
}

void TF1::GetParameters(Double_t* params) const {
  if (!params) return;
  for (Int_t i = 0; i < fNpar; ++i) params[i] = GetParameter(i);
}

void TF1::SetParameters(Double_t p0, Double_t p1, Double_t p2, Double_t p3, Double_t p4, Double_t p5, Double_t p6,
                        Double_t p7, Double_t p8, Double_t p9, Double_t p10) {
  const Double_t p[11] = {p0, p1, p2, p3, p4, p5, p6, p7, p8, p9, p10};
  for (Int_t i = 0; i < fNpar && i < 11; ++i) SetParameter(i, p[i]);
  if (fFormula) fFormula->fAllParametersSetted = kTRUE;
}

void TF1::SetParNames(const char* n0, const char* n1, const char* n2, const char* n3, const char* n4,
                      const char* n5, const char* n6, const char* n7, const char* n8, const char* n9,
                      const char* n10) {
  const char* n[11] = {n0, n1, n2, n3, n4, n5, n6, n7, n8, n9, n10};
  for (Int_t i = 0; i < fNpar && i < 11; ++i) SetParName(i, n[i]);
}

void TF1::SetParErrors(const Double_t* errors) {
  if (!errors) return;
  for (Int_t i = 0; i < fNpar; ++i) SetParError(i, errors[i]);
}

void TF1::FixParameter(Int_t i, Double_t value) {
  if (i < 0 || i >= fNpar) return;
  SetParameter(i, value);
  if (value != 0)
    SetParLimits(i, value, value);
  else
    SetParLimits(i, 1, 1);
}

void TF1::ReleaseParameter(Int_t i) { SetParLimits(i, 0, 0); }

Bool_t TF1::IsFixed(Int_t i) const {
  Double_t low, high;
  GetParLimits(i, low, high);
  return low * high != 0 && low == high;
}

Int_t TF1::GetNumberFreeParameters() const {
  Int_t n = 0;
  for (Int_t i = 0; i < fNpar; ++i)
    if (!IsFixed(i)) ++n;
  return n;
}

namespace {

// A point at x for functions of any dimension: the other coordinates 0, as Eval(x) has them.
std::array<Double_t, 4> Point(Double_t x) { return {x, 0, 0, 0}; }

}  // namespace

Double_t TF1::GetProb() const { return rootlite::numerics::ChisquareProbability(fChisquare, GetNDF()); }

Double_t TF1::Integral(Double_t a, Double_t b, Double_t epsrel) {
  return rootlite::numerics::Integrate([this](double x) { return EvalPar(Point(x).data()); }, a, b, epsrel);
}

Double_t TF1::Derivative(Double_t x, Double_t* params, Double_t eps) const {
  const Double_t h = eps * (fXmax > fXmin ? fXmax - fXmin : 1.0);
  return rootlite::numerics::Derivative([this, params](double t) { return EvalPar(Point(t).data(), params); }, x, h);
}

namespace {

void ResolveRange(const TF1& f, Double_t& xmin, Double_t& xmax) {
  if (xmin >= xmax) {
    xmin = f.GetXmin();
    xmax = f.GetXmax();
  }
}

}  // namespace

Double_t TF1::GetMinimumX(Double_t xmin, Double_t xmax, Double_t, Int_t, Bool_t) const {
  ResolveRange(*this, xmin, xmax);
  return rootlite::numerics::MinimumX([this](double x) { return EvalPar(Point(x).data()); }, xmin, xmax, fNpx);
}

Double_t TF1::GetMaximumX(Double_t xmin, Double_t xmax, Double_t, Int_t, Bool_t) const {
  ResolveRange(*this, xmin, xmax);
  return rootlite::numerics::MinimumX([this](double x) { return -EvalPar(Point(x).data()); }, xmin, xmax, fNpx);
}

Double_t TF1::GetMinimum(Double_t xmin, Double_t xmax, Double_t epsilon, Int_t maxiter, Bool_t logx) const {
  const Double_t x = GetMinimumX(xmin, xmax, epsilon, maxiter, logx);
  return EvalPar(Point(x).data());
}

Double_t TF1::GetMaximum(Double_t xmin, Double_t xmax, Double_t epsilon, Int_t maxiter, Bool_t logx) const {
  const Double_t x = GetMaximumX(xmin, xmax, epsilon, maxiter, logx);
  return EvalPar(Point(x).data());
}

Double_t TF1::GetX(Double_t y, Double_t xmin, Double_t xmax, Double_t, Int_t, Bool_t) const {
  ResolveRange(*this, xmin, xmax);
  return rootlite::numerics::RootX([this, y](double x) { return EvalPar(Point(x).data()) - y; }, xmin, xmax, fNpx);
}

void TF1::Save(Double_t xmin, Double_t xmax, Double_t, Double_t, Double_t, Double_t) {
  if (!(xmax > xmin) || fNpx < 1) return;
  fSave.assign(size_t(fNpx + 3), 0.0);
  const Double_t dx = (xmax - xmin) / fNpx;
  std::vector<Double_t> x(size_t(std::max(fNdim, 1)), 0.0);
  for (Int_t i = 0; i <= fNpx; ++i) {
    x[0] = xmin + i * dx;
    fSave[size_t(i)] = fFunctor ? fFunctor(x.data(), GetParameters()) : EvalPar(x.data());
  }
  fSave[size_t(fNpx + 1)] = xmin;
  fSave[size_t(fNpx + 2)] = xmax;
}

void TF1::Copy(TObject& obj) const {
  auto* f = dynamic_cast<TF1*>(&obj);
  if (!f || f == this) return;
  f->SetName(GetName());
  f->SetTitle(GetTitle());
  TAttLine::Copy(*f);
  TAttFill::Copy(*f);
  TAttMarker::Copy(*f);
  f->fXmin = fXmin;
  f->fXmax = fXmax;
  f->fNpar = fNpar;
  f->fNdim = fNdim;
  f->fNpx = fNpx;
  f->fType = fType;
  f->fNpfits = fNpfits;
  f->fNDF = fNDF;
  f->fChisquare = fChisquare;
  f->fMinimum = fMinimum;
  f->fMaximum = fMaximum;
  f->fParErrors = fParErrors;
  f->fParMin = fParMin;
  f->fParMax = fParMax;
  f->fSave = fSave;
  f->fNormalized = fNormalized;
  f->fNormIntegral = fNormIntegral;
  delete f->fFormula;
  f->fFormula = nullptr;
  if (fFormula) {
    f->fFormula = new TFormula();
    f->fFormula->SetName(fFormula->GetName());
    f->fFormula->SetTitle(fFormula->GetTitle());
    f->fFormula->fClingParameters = fFormula->fClingParameters;
    f->fFormula->fAllParametersSetted = fFormula->fAllParametersSetted;
    f->fFormula->fParNames = fFormula->fParNames;
    f->fFormula->fFormula = fFormula->fFormula;
    f->fFormula->fNdim = fFormula->fNdim;
    f->fFormula->fVectorized = fFormula->fVectorized;
    f->fFormula->SetBit(TFormula::kNotGlobal);
    f->fFormula->SetBit(TFormula::kNormalized, fFormula->TestBit(TFormula::kNormalized));
    f->fFormula->SetBit(TFormula::kLinear, fFormula->TestBit(TFormula::kLinear));
  }
  f->fParameters = fParameters;
  f->fParNames = fParNames;
  f->fFunctor = fFunctor;
  f->fCompiled = fCompiled;  // the same compiled formula: its names are the same
  f->fCompileFailed = fCompileFailed;
  f->fPredefined = fPredefined;
  for (int k = 0; k < 3; ++k) {
    f->fAxes[k].reset();
    if (!fAxes[k]) continue;
    f->fAxes[k] = std::make_shared<TAxis>();
    f->fAxes[k]->SetTitle(fAxes[k]->GetTitle());
    f->fAxes[k]->ImportAttributes(fAxes[k].get());
  }
}

void TF1::SyncParameters() {
  const size_t n = size_t(std::max(fNpar, 0));
  fParErrors.resize(n, 0.0);
  fParMin.resize(n, 0.0);
  fParMax.resize(n, 0.0);
  if (!fFormula) {
    fParameters.resize(n, 0.0);
    fParNames.resize(n);
  }
}

TString TF1::GetExpFormula() const { return fFormula ? TString(fFormula->GetExpFormula()) : TString(""); }

Double_t TF1::GetParameter(Int_t i) const {
  if (fFormula) return fFormula->GetParameter(i);
  return i >= 0 && size_t(i) < fParameters.size() ? fParameters[size_t(i)] : 0;
}

Double_t TF1::Eval(Double_t x, Double_t y, Double_t z, Double_t t) const {
  const Double_t xx[4] = {x, y, z, t};
  return EvalPar(xx);
}

const char* TF1::GetParName(Int_t i) const {
  if (fFormula) return fFormula->GetParName(i);
  return i >= 0 && size_t(i) < fParNames.size() ? fParNames[size_t(i)].c_str() : "";
}

Int_t TF1::GetParNumber(const char* name) const {
  if (fFormula) return fFormula->GetParNumber(name);
  for (size_t i = 0; name && i < fParNames.size(); ++i)
    if (fParNames[i] == name) return Int_t(i);
  return -1;
}

Double_t TF1::GetParError(Int_t i) const {
  return i >= 0 && size_t(i) < fParErrors.size() ? fParErrors[size_t(i)] : 0;
}

void TF1::GetParLimits(Int_t i, Double_t& low, Double_t& high) const {
  low = high = 0;
  if (i < 0 || size_t(i) >= fParMin.size() || size_t(i) >= fParMax.size()) return;
  low = fParMin[size_t(i)];
  high = fParMax[size_t(i)];
}

void TF1::SetParameter(Int_t i, Double_t value) {
  if (i < 0 || i >= fNpar) return;
  if (fFormula)
    fFormula->SetParameter(i, value);
  else if (size_t(i) < fParameters.size())
    fParameters[size_t(i)] = value;
}

void TF1::SetParameters(const Double_t* values) {
  if (!values) return;
  for (Int_t i = 0; i < fNpar; ++i) SetParameter(i, values[i]);
  // As ROOT's TFormula::SetParameters records it.
  if (fFormula) fFormula->fAllParametersSetted = kTRUE;
}

void TF1::SetParName(Int_t i, const char* name) {
  if (i < 0 || i >= fNpar || !name) return;
  if (fFormula) {
    fFormula->SetParName(i, name);
    // "[name]" references resolve by the names: compile again on next use.
    fCompiled.reset();
    fCompileFailed = kFALSE;
  } else if (size_t(i) < fParNames.size()) {
    fParNames[size_t(i)] = name;
  }
}

void TF1::SetParError(Int_t i, Double_t error) {
  if (i >= 0 && size_t(i) < fParErrors.size()) fParErrors[size_t(i)] = error;
}

void TF1::SetParLimits(Int_t i, Double_t low, Double_t high) {
  if (i < 0 || size_t(i) >= fParMin.size()) return;
  fParMin[size_t(i)] = low;
  fParMax[size_t(i)] = high;
}

void TF1::SetRange(Double_t xmin, Double_t xmax) {
  fXmin = std::min(xmin, xmax);
  fXmax = std::max(xmin, xmax);
}

void TF1::SetNpx(Int_t npx) {
  const Int_t minPoints = 4, maxPoints = 10000000;
  if (npx < minPoints) {
    Warning("SetNpx", "Number of points must be >= %d && <= %d, fNpx set to %d", minPoints, maxPoints, minPoints);
    npx = minPoints;
  }
  if (npx > maxPoints) {
    Warning("SetNpx", "Number of points must be >= %d && <= %d, fNpx set to %d", minPoints, maxPoints, maxPoints);
    npx = maxPoints;
  }
  fNpx = npx;
}

Int_t TF1::GetNDF() const {
  // Without a fit the degrees of freedom are the fit points less the free parameters.
  if (fNDF == 0 && fNpfits > fNpar) return fNpfits - fNpar;
  return fNDF;
}

void TF1::SetNDF(Int_t ndf) { fNDF = ndf; }

Double_t TF1::GetSave(const Double_t* x) {
  if (fSave.size() < 4 || !x) return 0;
  const Int_t nsave = Int_t(fSave.size());
  const Double_t xmin = fSave[size_t(nsave - 2)], xmax = fSave[size_t(nsave - 1)];
  const Double_t xx = x[0];
  if (xx < xmin || xx > xmax) return 0;
  const Int_t np = nsave - 3;
  const Double_t dx = (xmax - xmin) / np;
  if (dx <= 0) return 0;
  const Int_t bin = std::min(np - 1, Int_t((xx - xmin) / dx));
  const Double_t xlow = xmin + bin * dx, xup = xlow + dx;
  const Double_t ylow = fSave[size_t(bin)], yup = fSave[size_t(bin + 1)];
  return ((xup * ylow - xlow * yup) + xx * (yup - ylow)) / dx;
}

void TF1::SetSavedPoint(Int_t point, Double_t value) {
  // The first call makes room for fNpx + 1 points and the range, as ROOT does.
  if (fSave.empty()) {
    fSave.assign(size_t(fNpx + 3), 0.0);
    fSave[size_t(fNpx + 1)] = fXmin;
    fSave[size_t(fNpx + 2)] = fXmax;
  }
  if (point < 0 || point >= Int_t(fSave.size())) return;
  fSave[size_t(point)] = value;
}

namespace {

// What ROOT 6 writes through a TF1's fParams for a function that is not a formula: a
// TF1Parameters (version 1) with the parameter values and names. Not a TObject in ROOT, yet
// written through a pointer in the same form: byte count, class tag, its own record.
class ParametersRecord : public TObject {
 public:
  ParametersRecord(const std::vector<Double_t>& values, const std::vector<std::string>& names)
      : values_(values), names_(names) {}
  const char* ClassName() const override { return "TF1Parameters"; }
  void Streamer(TBuffer& b) override {
    if (b.IsReading()) return;
    const UInt_t c = b.WriteVersion(1, kTRUE);
    rootlite::WriteDoubleVector(b, values_);
    const UInt_t cn = b.WriteVersion(rootlite::kStlMemberVersion, kTRUE);
    b << Int_t(names_.size());
    for (const std::string& n : names_) b.WriteTString(TString(n.c_str()));
    b.SetByteCount(cn, kTRUE);
    b.SetByteCount(c, kTRUE);
    b.NoteClassWritten("TF1Parameters");
  }

 private:
  std::vector<Double_t> values_;
  std::vector<std::string> names_;
};

}  // namespace

void TF1::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    const Version_t v = b.ReadVersion(&s, &c);
    if (v != Class_Version()) {
      ReadOtherVersion(b, v, s, c);
      rootlite::RegisterFunction(this);
      return;
    }
    TNamed::Streamer(b);
    TAttLine::Streamer(b);
    TAttFill::Streamer(b);
    TAttMarker::Streamer(b);
    Int_t type = 0;
    b >> fXmin >> fXmax >> fNpar >> fNdim >> fNpx >> type >> fNpfits >> fNDF >> fChisquare >>
        fMinimum >> fMaximum;
    fType = type >= 0 && type <= Int_t(EFType::kCompositionFcn) ? EFType(type) : EFType::kFormula;
    if (fNpar < 0) b.SetError("TF1: negative number of parameters");
    // Each parameter takes at least its error's 8 bytes in the record: a larger count is
    // damage, and would size the parameter arrays past any memory.
    if (c && Long64_t(fNpar) * 8 > Long64_t(c)) b.SetError("TF1: more parameters than its record holds");
    if (b.HasError()) fNpar = 0;
    rootlite::ReadDoubleVector(b, fParErrors, "TF1 parameter errors");
    rootlite::ReadDoubleVector(b, fParMin, "TF1 parameter limits");
    rootlite::ReadDoubleVector(b, fParMax, "TF1 parameter limits");
    rootlite::ReadDoubleVector(b, fSave, "TF1 saved points");
    b >> fNormalized >> fNormIntegral;
    delete fFormula;
    fCompiled.reset();
    fCompileFailed = kFALSE;
    fPredefined = -1;
    fFunctor = nullptr;
    fFormula = b.ReadOwnedObject<TFormula>("TF1: formula is not a TFormula of its own");
    fParameters.clear();
    fParNames.clear();
    // Parameters of a function that is not a formula: a TF1Parameters object, read through
    // the file's layout when it declares one.
    Bool_t isNew = kFALSE;
    if (TObject* params = b.ReadObjectAny(&isNew)) {
      if (const rootlite::GenericObject* g = rootlite::AsGeneric(params)) {
        if (const rootlite::GenericMember* m = g->FindMember("fParameters"))
          for (size_t i = 0; i < m->Count(); ++i) fParameters.push_back(m->Number(i));
        if (const rootlite::GenericMember* m = g->FindMember("fParNames")) fParNames = m->strings;
      }
      if (isNew) b.DiscardObject(params);
    }
    // Sums and convolutions of functions are not kept.
    if (TObject* composition = b.ReadObjectAny(&isNew))
      if (isNew) b.DiscardObject(composition);
    b.CheckByteCount(s, c, "TF1");
    if (fFormula && fFormula->GetNpar() != fNpar) fNpar = std::min(fNpar, fFormula->GetNpar());
    SyncParameters();
    rootlite::RegisterFunction(this);  // ROOT lists a function read from a file by its name
    return;
  }
  // A callable cannot be written: its values are, sampled for the record only, as ROOT does.
  const bool sampled = fFunctor && fSave.empty();
  if (sampled) Save(fXmin, fXmax);
  const UInt_t c = b.WriteVersion(Class_Version(), kTRUE);
  TNamed::Streamer(b);
  TAttLine::Streamer(b);
  TAttFill::Streamer(b);
  TAttMarker::Streamer(b);
  b << fXmin << fXmax << fNpar << fNdim << fNpx << Int_t(fType) << fNpfits << fNDF << fChisquare
    << fMinimum << fMaximum;
  rootlite::WriteDoubleVector(b, fParErrors);
  rootlite::WriteDoubleVector(b, fParMin);
  rootlite::WriteDoubleVector(b, fParMax);
  rootlite::WriteDoubleVector(b, fSave);
  b << fNormalized << fNormIntegral;
  b.WriteObjectAny(fFormula);
  // fParams: a formula keeps its parameters itself; any other function writes them here.
  if (fFormula) {
    b.WriteObjectAny(nullptr);
  } else {
    std::vector<Double_t> values(fParameters.begin(), fParameters.begin() + std::min<size_t>(fParameters.size(), size_t(std::max(fNpar, 0))));
    std::vector<std::string> names(fParNames.begin(), fParNames.begin() + std::min<size_t>(fParNames.size(), size_t(std::max(fNpar, 0))));
    // Kept with the function: the buffer knows objects by address while its record lasts.
    fParamsRecord = std::make_shared<ParametersRecord>(values, names);
    b.WriteObjectAny(fParamsRecord.get());
  }
  b.WriteObjectAny(nullptr);  // fComposition
  b.SetByteCount(c, kTRUE);
  b.NoteClassWritten("TF1");
  if (sampled) fSave.clear();
}

void TF1::ReadOtherVersion(TBuffer& b, Version_t version, UInt_t start, UInt_t count) {
  const rootlite::StreamerInfoRecord* layout = b.GetFileLayout("TF1", version);
  if (!layout) {
    if (count) b.SkipObject(start, count);
    b.SetError(("TF1: class version " + std::to_string(version) +
                " is not one rootlite reads, and the file declares no layout for it").c_str());
    return;
  }
  rootlite::GenericObject read("TF1");
  if (!read.ReadElements(b, *layout, 0)) return;
  b.CheckByteCount(start, count, "TF1");
  using rootlite::GenericObject;
  using rootlite::Members;
  // The bases, wherever the layout has them (ROOT 5 keeps the name inside its TFormula part).
  if (auto* part = const_cast<GenericObject*>(read.FindBase("TNamed"))) Members<TNamed>::Table().Apply(*this, *part);
  if (auto* part = const_cast<GenericObject*>(read.FindBase("TAttLine"))) Members<TAttLine>::Table().Apply(*this, *part);
  if (auto* part = const_cast<GenericObject*>(read.FindBase("TAttFill"))) Members<TAttFill>::Table().Apply(*this, *part);
  if (auto* part = const_cast<GenericObject*>(read.FindBase("TAttMarker"))) Members<TAttMarker>::Table().Apply(*this, *part);
  auto number = [&read](const char* name, Double_t fallback) {
    const rootlite::GenericMember* m = read.FindMember(name);
    return m && m->Count() == 1 ? m->Number(0) : fallback;
  };
  auto numbers = [&read](const char* name) {
    std::vector<Double_t> v;
    if (const rootlite::GenericMember* m = read.FindMember(name))
      for (size_t i = 0; i < m->Count(); ++i) v.push_back(m->Number(i));
    return v;
  };
  fXmin = number("fXmin", 0);
  fXmax = number("fXmax", 1);
  fNpar = Int_t(number("fNpar", 0));
  fNdim = Int_t(number("fNdim", 1));
  fNpx = Int_t(number("fNpx", 100));
  fNpfits = Int_t(number("fNpfits", 0));
  fNDF = Int_t(number("fNDF", 0));
  fChisquare = number("fChisquare", 0);
  fMinimum = number("fMinimum", -1111);
  fMaximum = number("fMaximum", -1111);
  fParErrors = numbers("fParErrors");
  fParMin = numbers("fParMin");
  fParMax = numbers("fParMax");
  fSave = numbers("fSave");
  // A count the record cannot hold (8 bytes a parameter) is damage, not a size to allocate.
  if (fNpar < 0 || (count ? Long64_t(fNpar) * 8 > Long64_t(count) : fNpar > 10000)) {
    if (fNpar != 0) b.SetError("TF1: more parameters than its record holds");
    fNpar = 0;
  }
  // Parameters: a TFormula part (ROOT 5) holds their values and names, and the expression
  // as its title.
  delete fFormula;
  fFormula = nullptr;
  if (const GenericObject* formula = read.FindBase("TFormula")) {
    fFormula = new TFormula();
    fFormula->SetName(GetName());
    fFormula->SetTitle(GetTitle());
    fFormula->fFormula = GetTitle();
    fFormula->fNdim = fNdim;
    if (const rootlite::GenericMember* m = formula->FindMember("fParams"))
      for (size_t i = 0; i < m->Count(); ++i) fFormula->fClingParameters.push_back(m->Number(i));
    if (const rootlite::GenericMember* m = formula->FindMember("fNames")) fFormula->fParNames = m->strings;
    fFormula->fClingParameters.resize(size_t(fNpar), 0.0);
    fFormula->fParNames.resize(size_t(fNpar));
  } else if (const rootlite::GenericMember* m = read.FindMember("fFormula")) {
    if (m->objects.size() == 1 && !m->owned.empty() && m->owned[0])
      if (auto* f = dynamic_cast<TFormula*>(m->objects[0])) {
        fFormula = f;
        const_cast<rootlite::GenericMember*>(m)->owned[0] = false;
      }
  }
  SyncParameters();
}
