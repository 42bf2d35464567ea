// The linear fitter: each term compiled once with the point's coordinates as its parameters,
// the weighted normal equations solved and inverted by Cholesky (GSL).
#include "TLinearFitter.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_linalg.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

#include "TError.h"
#include "hist/Formula.h"
#include "math/Minimizer.h"

namespace {

std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A term's coordinates as parameter references: x0, x[0] and x become [0]; y, z become [1],
// [2]. Names containing these letters (exp, sqrt) are left alone.
std::string CoordinatesAsParameters(const std::string& term) {
  std::string out;
  for (size_t i = 0; i < term.size();) {
    const char c = term[i];
    const bool starts = !(i > 0 && IsIdentChar(term[i - 1]));
    if (starts && (c == 'x' || c == 'y' || c == 'z')) {
      size_t j = i + 1;
      if (c == 'x' && j < term.size() && std::isdigit(static_cast<unsigned char>(term[j]))) {
        while (j < term.size() && std::isdigit(static_cast<unsigned char>(term[j]))) ++j;
        if (j >= term.size() || !IsIdentChar(term[j])) {
          out += "[" + term.substr(i + 1, j - i - 1) + "]";
          i = j;
          continue;
        }
      } else if (c == 'x' && j < term.size() && term[j] == '[') {
        const size_t close = term.find(']', j);
        if (close != std::string::npos) {
          out += term.substr(j, close - j + 1);
          i = close + 1;
          continue;
        }
      } else if (j >= term.size() || !IsIdentChar(term[j])) {
        out += c == 'x' ? "[0]" : c == 'y' ? "[1]" : "[2]";
        i = j;
        continue;
      }
    }
    out += c;
    ++i;
  }
  return out;
}

// hypN and polN spelled out as their terms.
std::vector<std::string> Terms(const std::string& formula) {
  std::vector<std::string> terms;
  const std::string f = Trim(formula);
  int n = -1;
  if ((f.rfind("hyp", 0) == 0 || f.rfind("pol", 0) == 0) && f.size() > 3 &&
      f.find_first_not_of("0123456789", 3) == std::string::npos)
    n = std::atoi(f.c_str() + 3);
  if (n >= 0 && f[0] == 'h') {
    terms.push_back("1");
    for (int k = 0; k < n; ++k) terms.push_back("x" + std::to_string(k));
    return terms;
  }
  if (n >= 0) {
    terms.push_back("1");
    for (int k = 1; k <= n; ++k) terms.push_back(k == 1 ? "x" : "x^" + std::to_string(k));
    return terms;
  }
  for (size_t start = 0;;) {
    const size_t sep = f.find("++", start);
    terms.push_back(Trim(f.substr(start, sep == std::string::npos ? std::string::npos : sep - start)));
    if (sep == std::string::npos) break;
    start = sep + 2;
  }
  return terms;
}

}  // namespace

TLinearFitter::TLinearFitter() = default;

TLinearFitter::TLinearFitter(Int_t ndim) : fNdim(ndim > 0 ? ndim : 0) {
  if (ndim <= 0) Error("TLinearFitter", "the number of dimensions must be positive, not %d", ndim);
}

TLinearFitter::TLinearFitter(Int_t ndim, const char* formula, Option_t* opt) : TLinearFitter(ndim) {
  const std::string o = opt ? opt : "";
  fStoreData = o.find('D') != std::string::npos || o.find('d') != std::string::npos;
  SetFormula(formula);
}

TLinearFitter::~TLinearFitter() = default;

void TLinearFitter::SetFormula(const char* formula) {
  fTerms.clear();
  fFixed.clear();
  fFixedValue.clear();
  fSolved = false;
  if (!formula || !*formula) {
    Error("SetFormula", "no formula given");
    return;
  }
  std::vector<std::unique_ptr<rootlite::Formula>> terms;
  for (const std::string& t : Terms(formula)) {
    std::string why;
    std::unique_ptr<rootlite::Formula> f =
        t.empty() ? nullptr : rootlite::Formula::Compile(CoordinatesAsParameters(t), {}, &why, 1);
    if (!f || f->NumberOfParameters() > fNdim) {
      Error("SetFormula", "term \"%s\" of \"%s\" %s", t.c_str(), formula,
            f ? "uses a coordinate beyond the fitter's dimension" : "is not understood");
      return;
    }
    terms.push_back(std::move(f));
  }
  fTerms = std::move(terms);
  fFixed.assign(fTerms.size(), false);
  fFixedValue.assign(fTerms.size(), 0);
}

void TLinearFitter::AddPoint(Double_t* x, Double_t y, Double_t e) {
  if (!x) return;
  if (fAssignedX) {
    Error("AddPoint", "data were assigned with AssignData: clear them first (ClearPoints)");
    return;
  }
  fX.insert(fX.end(), x, x + fNdim);
  fY.push_back(y);
  fE.push_back(e);
  fSolved = false;
}

void TLinearFitter::AssignData(Int_t npoints, Int_t xncols, Double_t* x, Double_t* y, Double_t* e) {
  if (npoints < 0 || !x || !y || xncols < fNdim) {
    Error("AssignData", "need points, values and at least %d coordinates a point", fNdim);
    return;
  }
  fX.clear();
  fY.clear();
  fE.clear();
  fAssignedX = x;
  fAssignedY = y;
  fAssignedE = e;
  fAssignedN = npoints;
  fAssignedCols = xncols;
  fSolved = false;
}

void TLinearFitter::ClearPoints() {
  fX.clear();
  fY.clear();
  fE.clear();
  fAssignedX = fAssignedY = fAssignedE = nullptr;
  fAssignedN = fAssignedCols = 0;
  fSolved = false;
}

size_t TLinearFitter::NPoints() const { return fAssignedX ? size_t(fAssignedN) : fY.size(); }
const double* TLinearFitter::Point(size_t i) const {
  return fAssignedX ? fAssignedX + i * size_t(fAssignedCols) : fX.data() + i * size_t(fNdim);
}
double TLinearFitter::Value(size_t i) const { return fAssignedX ? fAssignedY[i] : fY[i]; }
double TLinearFitter::PointError(size_t i) const {
  if (fAssignedX) return fAssignedE ? fAssignedE[i] : 1;
  return fE[i];
}

Int_t TLinearFitter::Eval() {
  fSolved = false;
  const size_t npar = fTerms.size(), n = NPoints();
  if (npar == 0) {
    Error("Eval", "no formula set");
    return 1;
  }
  std::vector<size_t> free;
  for (size_t k = 0; k < npar; ++k)
    if (!fFixed[k]) free.push_back(k);
  const size_t nf = free.size();
  if (n < nf) {
    Error("Eval", "%zu points are too few for %zu free parameters", n, nf);
    return 1;
  }
  // The weighted normal equations over the free terms, the fixed ones moved to the values.
  std::vector<double> a(nf * nf, 0), rhs(nf, 0), t(npar), dummy(1, 0);
  for (size_t i = 0; i < n; ++i) {
    const double e = PointError(i);
    if (!(e > 0) || !std::isfinite(e)) {
      Error("Eval", "point %zu has error %g: errors must be positive", i, e);
      return 1;
    }
    const double w = 1 / (e * e);
    double r = Value(i);
    for (size_t k = 0; k < npar; ++k) {
      t[k] = fTerms[k]->Eval(dummy.data(), 1, Point(i), fNdim);
      if (!std::isfinite(t[k])) {
        Error("Eval", "term %zu cannot be evaluated at point %zu", k, i);
        return 1;
      }
      if (fFixed[k]) r -= fFixedValue[k] * t[k];
    }
    for (size_t p = 0; p < nf; ++p) {
      rhs[p] += w * t[free[p]] * r;
      for (size_t q = 0; q <= p; ++q) a[p * nf + q] += w * t[free[p]] * t[free[q]];
    }
  }
  for (size_t p = 0; p < nf; ++p)
    for (size_t q = 0; q < p; ++q) a[q * nf + p] = a[p * nf + q];
  rootlite::fit::QuietGslErrors();
  if (nf > 0) {
    gsl_matrix_view m = gsl_matrix_view_array(a.data(), nf, nf);
    if (gsl_linalg_cholesky_decomp1(&m.matrix) != GSL_SUCCESS || gsl_linalg_cholesky_invert(&m.matrix) != GSL_SUCCESS) {
      Error("Eval", "the terms are not independent over the points: no solution");
      return 1;
    }
  }
  fParams = fFixedValue;
  fErrors.assign(npar, 0);
  fCovar.assign(npar * npar, 0);
  for (size_t p = 0; p < nf; ++p) {
    double v = 0;
    for (size_t q = 0; q < nf; ++q) {
      v += a[p * nf + q] * rhs[q];
      fCovar[free[p] * npar + free[q]] = a[p * nf + q];
    }
    fParams[free[p]] = v;
    fErrors[free[p]] = std::sqrt(a[p * nf + p]);
  }
  fChisquare = 0;
  for (size_t i = 0; i < n; ++i) {
    double f = 0;
    for (size_t k = 0; k < npar; ++k) f += fParams[k] * fTerms[k]->Eval(dummy.data(), 1, Point(i), fNdim);
    const double d = (Value(i) - f) / PointError(i);
    fChisquare += d * d;
  }
  fSolved = true;
  return 0;
}

bool TLinearFitter::ValidIndex(const char* where, Int_t ipar) const {
  if (ipar < 0 || ipar >= Int_t(fTerms.size())) {
    Error(where, "illegal parameter value");
    return false;
  }
  return true;
}

void TLinearFitter::FixParameter(Int_t ipar) {
  if (!ValidIndex("FixParameter", ipar)) return;
  fFixed[size_t(ipar)] = true;
  fFixedValue[size_t(ipar)] = fSolved ? fParams[size_t(ipar)] : 0;
}

void TLinearFitter::FixParameter(Int_t ipar, Double_t parvalue) {
  if (!ValidIndex("FixParameter", ipar)) return;
  fFixed[size_t(ipar)] = true;
  fFixedValue[size_t(ipar)] = parvalue;
}

void TLinearFitter::ReleaseParameter(Int_t ipar) {
  if (!ValidIndex("ReleaseParameter", ipar)) return;
  fFixed[size_t(ipar)] = false;
}

Bool_t TLinearFitter::IsFixed(Int_t ipar) const {
  return ipar >= 0 && ipar < Int_t(fFixed.size()) && fFixed[size_t(ipar)];
}

Double_t TLinearFitter::GetChisquare() { return fSolved ? fChisquare : 0; }

void TLinearFitter::GetParameters(TVectorD& vpar) {
  vpar.ResizeTo(GetNumberTotalParameters());
  for (Int_t k = 0; k < vpar.GetNrows(); ++k) vpar(k) = GetParameter(k);
}

void TLinearFitter::GetErrors(TVectorD& vpar) {
  vpar.ResizeTo(GetNumberTotalParameters());
  for (Int_t k = 0; k < vpar.GetNrows(); ++k) vpar(k) = GetParError(k);
}

Double_t TLinearFitter::GetParameter(Int_t ipar) const {
  if (!ValidIndex("GetParameter", ipar)) return 0;
  return fSolved ? fParams[size_t(ipar)] : fFixedValue[size_t(ipar)];
}

Double_t TLinearFitter::GetParError(Int_t ipar) const {
  if (!ValidIndex("GetParError", ipar)) return 0;
  return fSolved ? fErrors[size_t(ipar)] : 0;
}

Double_t* TLinearFitter::GetCovarianceMatrix() const { return fSolved ? fCovar.data() : nullptr; }

Int_t TLinearFitter::GetNumberFreeParameters() const {
  Int_t n = 0;
  for (bool f : fFixed) n += f ? 0 : 1;
  return n;
}
