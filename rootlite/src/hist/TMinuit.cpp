// TMinuit over rootlite's minimiser: the user's FCN as the objective, Minuit's commands as
// calls of the minimiser, Minos's profile search and a contour found along rays.
#include "TMinuit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "TError.h"
#include "TGraph.h"
#include "math/Fitter.h"
#include "math/Minimizer.h"

TMinuit* gMinuit = nullptr;

namespace {

std::string Upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Whether `word` (3 letters at least) abbreviates `full`, as Minuit reads its commands.
bool Abbreviates(const std::string& word, const std::string& full) {
  return word.size() >= 3 && word.size() <= full.size() && full.compare(0, word.size(), word) == 0;
}

}  // namespace

TMinuit::TMinuit() : TMinuit(25) {}

TMinuit::TMinuit(Int_t maxpar) : TNamed("MINUIT", "The Minimization package") {
  fPars.resize(size_t(std::max(1, maxpar)));
  rootlite::fit::QuietGslErrors();
  gMinuit = this;
}

TMinuit::~TMinuit() {
  if (gMinuit == this) gMinuit = nullptr;
}

Int_t TMinuit::Eval(Int_t npar, Double_t* grad, Double_t& fval, Double_t* par, Int_t flag) {
  if (fFCN) fFCN(npar, grad, fval, par, flag);
  return 0;
}

bool TMinuit::ValidParameter(Int_t k) const {
  if (k >= 0 && size_t(k) < fPars.size() && fPars[size_t(k)].defined) return true;
  Printf(" MINUIT USER ERROR.  PARAMETER NUMBER IS %3d  ALLOWED RANGE IS ONE TO %4d", k + 1, int(fPars.size()));
  return false;
}

void TMinuit::mnparm(Int_t k, const char* name, Double_t uk, Double_t wk, Double_t a, Double_t b, Int_t& ierflg) {
  ierflg = 0;
  if (k < 0 || size_t(k) >= fPars.size()) {
    Printf(" MINUIT USER ERROR.  PARAMETER NUMBER IS %3d  ALLOWED RANGE IS ONE TO %4d", k + 1, int(fPars.size()));
    ierflg = 1;
    return;
  }
  if (!std::isfinite(uk) || !std::isfinite(wk) || !std::isfinite(a) || !std::isfinite(b)) {
    Printf(" MINUIT USER ERROR.  PARAMETER %d DEFINED WITH A VALUE, STEP OR LIMIT THAT IS NOT A NUMBER", k + 1);
    ierflg = 1;
    return;
  }
  Par& p = fPars[size_t(k)];
  p = Par();
  p.defined = true;
  p.name = name ? name : "";
  p.value = uk;
  p.step = std::fabs(wk);
  p.constant = wk == 0;
  if (!p.constant && (a != 0 || b != 0)) {
    if (a < b) {
      p.low = a, p.high = b;
      // A start outside the limits is brought inside them, as Minuit does.
      if (p.value < a || p.value > b) p.value = 0.5 * (a + b);
    } else if (a > b) {
      Printf(" MINUIT USER ERROR.  LIMITS OF PARAMETER %d INVERTED: %g > %g. NO LIMITS SET", k + 1, a, b);
    }
  }
  fMinimised = false;
  fCovariance.clear();
  fMinosLow.clear(), fMinosHigh.clear();
}

Int_t TMinuit::DefineParameter(Int_t parNo, const char* name, Double_t initVal, Double_t initErr, Double_t lowerLimit,
                               Double_t upperLimit) {
  Int_t err = 0;
  mnparm(parNo, name, initVal, initErr, lowerLimit, upperLimit, err);
  return err;
}

double TMinuit::Objective(const double* values) const {
  std::vector<double> u(fPars.size(), 0), gin(fPars.size(), 0);
  std::copy(values, values + fPars.size(), u.begin());
  Int_t nfree = GetNumFreePars();
  double f = 0;
  fFCN(nfree, gin.data(), f, u.data(), 4);
  return f;
}

bool TMinuit::Minimise(const char* what, Int_t& ierflg) {
  if (!fFCN || GetNumFreePars() == 0) {
    Printf(" %s: %s", what, fFCN ? "NO FREE PARAMETERS" : "NO FCN DEFINED");
    ierflg = 3;
    return false;
  }
  std::vector<rootlite::fit::Parameter> params(fPars.size());
  for (size_t i = 0; i < fPars.size(); ++i) {
    const Par& p = fPars[i];
    params[i].name = p.name;
    params[i].value = p.value;
    params[i].step = p.error > 0 ? p.error : p.step;
    params[i].fixed = !p.defined || p.fixed || p.constant;
    params[i].low = p.low, params[i].high = p.high;
  }
  const rootlite::fit::Outcome o =
      rootlite::fit::MinimizeObjective([this](const double* v) { return Objective(v); }, params, fUp);
  fNcalls += o.ncalls;
  const bool ok = o.status == 0 || o.status == 1;
  if (ok) {
    for (size_t i = 0; i < fPars.size(); ++i) {
      fPars[i].value = o.values[i];
      fPars[i].error = o.errors[i];
    }
    fAmin = o.fval, fEDM = o.edm;
    fCovariance = o.covariance;
    fCovStatus = o.covStatus == 3 ? 3 : o.covStatus == 2 ? 2 : 0;
    fMinimised = true;
  } else {
    fAmin = o.fval, fEDM = o.edm;
    fCovStatus = 0;
  }
  fMinosLow.clear(), fMinosHigh.clear();
  ierflg = ok ? 0 : 4;
  fStatus = ierflg;
  if (fPrintLevel >= 0) {
    Printf(" FCN=%g FROM %s    STATUS=%-10s %6d CALLS %11d TOTAL", o.fval, what, ok ? "CONVERGED" : "FAILED",
           o.ncalls, fNcalls);
    Printf("                     EDM=%g    %s", o.edm,
           fCovStatus == 3 ? "ERROR MATRIX ACCURATE" : fCovStatus == 2 ? "ERR MATRIX NOT POS-DEF" : "NO ERROR MATRIX");
    if (!ok && !o.message.empty()) Printf(" %s", o.message.c_str());
    PrintParameters(what);
  }
  return ok;
}

void TMinuit::PrintParameters(const char* what) const {
  Printf("  (rootlite %s: GSL quasi-Newton minimiser, errors from the curvature at the minimum%s)", what,
         fMinosLow.empty() ? "" : ", MINOS's from the profile of FCN");
  if (fMinosLow.empty()) {
    Printf("  EXT PARAMETER");
    Printf("  NO.   NAME      VALUE            ERROR");
  } else {
    Printf("  EXT PARAMETER                                   PARABOLIC         MINOS ERRORS");
    Printf("  NO.   NAME      VALUE            ERROR            NEGATIVE      POSITIVE");
  }
  for (size_t i = 0; i < fPars.size(); ++i) {
    const Par& p = fPars[i];
    if (!p.defined) continue;
    if (p.fixed || p.constant) {
      Printf("%4d  %-10s%14.5e     %s", int(i + 1), p.name.c_str(), p.value, p.constant ? "constant" : "fixed");
    } else if (!fMinosLow.empty()) {
      Printf("%4d  %-10s%14.5e%14.5e%14.5e%14.5e", int(i + 1), p.name.c_str(), p.value, p.error, fMinosLow[i],
             fMinosHigh[i]);
    } else {
      Printf("%4d  %-10s%14.5e%14.5e", int(i + 1), p.name.c_str(), p.value, p.error);
    }
  }
  std::fflush(stdout);
}

bool TMinuit::RunMinos(Int_t& ierflg) {
  if (!fMinimised && !Minimise("MIGRAD", ierflg)) return false;
  std::vector<rootlite::fit::Parameter> params(fPars.size());
  rootlite::fit::Outcome best;
  best.values.resize(fPars.size());
  best.errors.resize(fPars.size());
  best.fval = fAmin;
  for (size_t i = 0; i < fPars.size(); ++i) {
    const Par& p = fPars[i];
    params[i].name = p.name;
    params[i].value = best.values[i] = p.value;
    params[i].step = p.error > 0 ? p.error : p.step;
    params[i].fixed = !p.defined || p.fixed || p.constant;
    params[i].low = p.low, params[i].high = p.high;
    best.errors[i] = params[i].fixed ? 0 : p.error;
  }
  auto minimise = [this](const std::vector<rootlite::fit::Parameter>& q) {
    bool anyFree = false;
    for (const auto& p : q) anyFree = anyFree || !p.fixed;
    rootlite::fit::Outcome o;
    if (!anyFree) {
      // Nothing left to minimise over: the objective where the parameters are.
      std::vector<double> v;
      for (const auto& p : q) v.push_back(p.value);
      o.fval = Objective(v.data());
      o.values = v;
      o.status = 0;
      return o;
    }
    o = rootlite::fit::MinimizeObjective([this](const double* v) { return Objective(v); }, q, fUp);
    fNcalls += o.ncalls;
    return o;
  };
  rootlite::fit::Result res;
  rootlite::fit::MinosErrors(minimise, params, best, fUp, &res);
  fMinosLow = res.lowerErrors, fMinosHigh = res.upperErrors;
  ierflg = 0;
  fStatus = 0;
  if (fPrintLevel >= 0) {
    Printf(" FCN=%g FROM MINOS     STATUS=SUCCESSFUL %11d TOTAL", fAmin, fNcalls);
    PrintParameters("MINOS");
  }
  return true;
}

void TMinuit::mnexcm(const char* command, Double_t* plist, Int_t llist, Int_t& ierflg) {
  ierflg = 0;
  std::istringstream in(command ? command : "");
  std::string word, second;
  in >> word >> second;
  word = Upper(word), second = Upper(second);
  const std::vector<double> args(plist && llist > 0 ? plist : nullptr, plist && llist > 0 ? plist + llist : nullptr);
  auto parameterArgs = [&](bool fix) {
    if (args.empty()) {
      Printf(" MINUIT USER ERROR. %s COMMAND WITHOUT PARAMETER NUMBERS", fix ? "FIX" : "RELEASE");
      ierflg = 2;
    }
    for (double a : args) {
      const Int_t k = Int_t(a) - 1;
      const Int_t err = fix ? FixParameter(k) : Release(k);
      if (err) ierflg = 2;
    }
  };
  if (Abbreviates(word, "MIGRAD") || Abbreviates(word, "MINIMIZE")) {
    Minimise("MIGRAD", ierflg);
  } else if (Abbreviates(word, "HESSE")) {
    Minimise("HESSE", ierflg);
  } else if (Abbreviates(word, "MINOS")) {
    RunMinos(ierflg);
  } else if (Abbreviates(word, "FIX")) {
    parameterArgs(true);
  } else if (Abbreviates(word, "RELEASE")) {
    parameterArgs(false);
  } else if (Abbreviates(word, "SET") && (Abbreviates(second, "ERRORDEF") || Abbreviates(second, "ERR"))) {
    if (args.empty() || !(args[0] > 0)) {
      Printf(" MINUIT USER ERROR. SET ERR NEEDS A POSITIVE VALUE");
      ierflg = 2;
    } else {
      SetErrorDef(args[0]);
    }
  } else if (Abbreviates(word, "SET") && Abbreviates(second, "PRINTOUT")) {
    fPrintLevel = args.empty() ? 0 : int(args[0]);
  } else if (Abbreviates(word, "SET") && Abbreviates(second, "STRATEGY")) {
    fStrategy = args.empty() ? 1 : int(args[0]);
  } else if (Abbreviates(word, "SET") && Abbreviates(second, "NOWARNINGS")) {
    fWarnings = false;
  } else if (Abbreviates(word, "SET") && Abbreviates(second, "WARNINGS")) {
    fWarnings = true;
  } else {
    Printf(" UNKNOWN COMMAND IGNORED:%s", command ? command : "");
    ierflg = 1;
  }
  fStatus = ierflg;
}

Int_t TMinuit::Command(const char* command) {
  // The command's words, then its numbers.
  std::istringstream in(command ? command : "");
  std::string token, words;
  std::vector<double> args;
  while (in >> token) {
    char* end = nullptr;
    const double v = std::strtod(token.c_str(), &end);
    if (end && *end == 0 && end != token.c_str()) {
      args.push_back(v);
    } else if (args.empty()) {
      words += (words.empty() ? "" : " ") + token;
    } else {
      Printf(" UNKNOWN COMMAND IGNORED:%s", command);
      fStatus = 1;
      return 1;
    }
  }
  Int_t err = 0;
  mnexcm(words.c_str(), args.data(), Int_t(args.size()), err);
  return err;
}

Int_t TMinuit::Migrad() {
  Int_t err = 0;
  mnexcm("MIGRAD", nullptr, 0, err);
  return err;
}

Int_t TMinuit::FixParameter(Int_t parNo) {
  if (!ValidParameter(parNo)) return 1;
  Par& p = fPars[size_t(parNo)];
  if (p.fixed || p.constant) {
    Printf(" PARAMETER %d IS NOT VARIABLE", parNo + 1);
    return 1;
  }
  p.fixed = true;
  fMinimised = false;
  return 0;
}

Int_t TMinuit::Release(Int_t parNo) {
  if (!ValidParameter(parNo)) return 1;
  Par& p = fPars[size_t(parNo)];
  if (p.constant) {
    Printf(" PARAMETER %d IS CONSTANT AND CANNOT BE RELEASED", parNo + 1);
    return 1;
  }
  if (!p.fixed) {
    Printf(" PARAMETER %d IS NOT FIXED", parNo + 1);
    return 1;
  }
  p.fixed = false;
  fMinimised = false;
  return 0;
}

Int_t TMinuit::SetErrorDef(Double_t up) {
  if (!(up > 0)) return 1;
  if (up != fUp) fMinimised = false;
  fUp = up;
  return 0;
}

Int_t TMinuit::SetPrintLevel(Int_t printLevel) {
  fPrintLevel = printLevel;
  return 0;
}

Int_t TMinuit::GetParameter(Int_t parNo, Double_t& currentValue, Double_t& currentError) const {
  currentValue = currentError = 0;
  if (parNo < 0 || size_t(parNo) >= fPars.size() || !fPars[size_t(parNo)].defined) return -1;
  const Par& p = fPars[size_t(parNo)];
  currentValue = p.value;
  if (p.fixed || p.constant) return 0;
  currentError = p.error > 0 ? p.error : p.step;
  int internal = 0;
  for (size_t i = 0; i <= size_t(parNo); ++i)
    if (fPars[i].defined && !fPars[i].fixed && !fPars[i].constant) ++internal;
  return internal;
}

Int_t TMinuit::GetNumPars() const {
  return Int_t(std::count_if(fPars.begin(), fPars.end(), [](const Par& p) { return p.defined; }));
}

Int_t TMinuit::GetNumFreePars() const {
  return Int_t(std::count_if(fPars.begin(), fPars.end(),
                             [](const Par& p) { return p.defined && !p.fixed && !p.constant; }));
}

Int_t TMinuit::GetNumFixedPars() const {
  return Int_t(std::count_if(fPars.begin(), fPars.end(), [](const Par& p) { return p.defined && p.fixed; }));
}

void TMinuit::mnstat(Double_t& fmin, Double_t& fedm, Double_t& errdef, Int_t& npari, Int_t& nparx, Int_t& istat) {
  fmin = fAmin, fedm = fEDM, errdef = fUp;
  npari = GetNumFreePars(), nparx = GetNumPars();
  istat = fMinimised ? fCovStatus : 0;
}

void TMinuit::mnemat(Double_t* emat, Int_t ndim) {
  if (!emat || ndim <= 0) return;
  std::vector<size_t> free;
  for (size_t i = 0; i < fPars.size(); ++i)
    if (fPars[i].defined && !fPars[i].fixed && !fPars[i].constant) free.push_back(i);
  const size_t n = fPars.size(), m = std::min(free.size(), size_t(ndim));
  for (size_t a = 0; a < m; ++a)
    for (size_t b = 0; b < m; ++b)
      emat[a * size_t(ndim) + b] = fCovariance.size() == n * n ? fCovariance[free[a] * n + free[b]] : 0;
}

void TMinuit::mnerrs(Int_t number, Double_t& eplus, Double_t& eminus, Double_t& eparab, Double_t& gcc) {
  eplus = eminus = eparab = gcc = 0;
  if (number < 0 || size_t(number) >= fPars.size() || !fPars[size_t(number)].defined) return;
  const Par& p = fPars[size_t(number)];
  if (p.fixed || p.constant) return;
  eparab = p.error;
  if (fMinosLow.size() == fPars.size()) eminus = fMinosLow[size_t(number)], eplus = fMinosHigh[size_t(number)];
}

TObject* TMinuit::Contour(Int_t npoints, Int_t pa1, Int_t pa2) {
  if (npoints < 4) {
    Error("Contour", "Cannot make a contour with less than 4 points");
    fStatus = 2;
    return nullptr;
  }
  auto isFree = [this](Int_t k) {
    return k >= 0 && size_t(k) < fPars.size() && fPars[size_t(k)].defined && !fPars[size_t(k)].fixed &&
           !fPars[size_t(k)].constant;
  };
  if (!isFree(pa1) || !isFree(pa2) || pa1 == pa2) {
    Error("Contour", "parameters %d and %d must be two different free parameters", pa1, pa2);
    fStatus = 2;
    return nullptr;
  }
  Int_t ierflg = 0;
  if (!fMinimised && !Minimise("MIGRAD", ierflg)) {
    fStatus = ierflg;
    return nullptr;
  }
  const size_t i1 = size_t(pa1), i2 = size_t(pa2);
  std::vector<rootlite::fit::Parameter> base(fPars.size());
  std::vector<double> centre(fPars.size());
  bool others = false;
  for (size_t i = 0; i < fPars.size(); ++i) {
    const Par& p = fPars[i];
    base[i].name = p.name;
    base[i].value = centre[i] = p.value;
    base[i].step = p.error > 0 ? p.error : p.step;
    base[i].fixed = !p.defined || p.fixed || p.constant || i == i1 || i == i2;
    base[i].low = p.low, base[i].high = p.high;
    others = others || !base[i].fixed;
  }
  // The objective at (x, y) of the two, minimised over the other free parameters, less
  // Fmin + up: zero on the contour.
  auto rise = [&](double x, double y) {
    if ((fPars[i1].low < fPars[i1].high && (x < fPars[i1].low || x > fPars[i1].high)) ||
        (fPars[i2].low < fPars[i2].high && (y < fPars[i2].low || y > fPars[i2].high)))
      return std::nan("");
    std::vector<double> v = centre;
    v[i1] = x, v[i2] = y;
    if (!others) return Objective(v.data()) - fAmin - fUp;
    std::vector<rootlite::fit::Parameter> q = base;
    q[i1].value = x, q[i2].value = y;
    const rootlite::fit::Outcome o =
        rootlite::fit::MinimizeObjective([this](const double* w) { return Objective(w); }, q, fUp);
    fNcalls += o.ncalls;
    return o.status == 0 || o.status == 1 ? o.fval - fAmin - fUp : std::nan("");
  };
  const double s1 = fPars[i1].error > 0 ? fPars[i1].error : fPars[i1].step;
  const double s2 = fPars[i2].error > 0 ? fPars[i2].error : fPars[i2].step;
  std::vector<double> xs, ys;
  for (Int_t k = 0; k < npoints; ++k) {
    const double angle = 2 * M_PI * k / npoints;
    const double dx = s1 * std::cos(angle), dy = s2 * std::sin(angle);
    auto g = [&](double t) { return rise(centre[i1] + t * dx, centre[i2] + t * dy); };
    // A bracket [0, hi] with the rise changing sign, then bisection refined by the secant.
    double lo = 0, glo = -fUp, hi = 1, ghi = g(hi);
    for (int n = 0; n < 20 && std::isfinite(ghi) && ghi < 0; ++n) lo = hi, glo = ghi, hi *= 2, ghi = g(hi);
    if (!std::isfinite(ghi) || ghi < 0) continue;
    double t = hi;
    for (int n = 0; n < 100; ++n) {
      t = lo - glo * (hi - lo) / (ghi - glo);
      if (!(t > lo && t < hi)) t = 0.5 * (lo + hi);
      const double gt = g(t);
      if (!std::isfinite(gt)) break;
      if (std::fabs(gt) < 1e-7 * fUp || hi - lo < 1e-12 * hi) break;
      if (gt < 0)
        lo = t, glo = gt;
      else
        hi = t, ghi = gt;
      // Keeps each step a bisection at least every other time, so that it cannot stall.
      if (n % 2 == 1) {
        const double mid = 0.5 * (lo + hi), gm = g(mid);
        if (!std::isfinite(gm)) break;
        (gm < 0 ? lo : hi) = mid;
        (gm < 0 ? glo : ghi) = gm;
      }
    }
    xs.push_back(centre[i1] + t * dx);
    ys.push_back(centre[i2] + t * dy);
  }
  if (xs.size() < 4) {
    Error("Contour", "Cannot find more than 4 points, no TGraph returned");
    fStatus = xs.empty() ? -1 : Int_t(xs.size());
    return nullptr;
  }
  fStatus = Int_t(xs.size()) < npoints ? Int_t(xs.size()) : 0;
  auto* graph = new TGraph(Int_t(xs.size() + 1));
  for (size_t k = 0; k < xs.size(); ++k) graph->SetPoint(Int_t(k), xs[k], ys[k]);
  graph->SetPoint(Int_t(xs.size()), xs[0], ys[0]);
  return graph;
}
