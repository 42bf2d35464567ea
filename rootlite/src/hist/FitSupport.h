// What TH1::Fit and TGraph::Fit share: ROOT's fit options, the initial values ROOT gives its
// predefined functions, and the run of a fit over data already taken from the object: the
// minimiser, the summary printed, the function updated and stored, the result handed out.
#ifndef ROOTLITE_HIST_FITSUPPORT_H
#define ROOTLITE_HIST_FITSUPPORT_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TFitResultPtr.h"
#include "math/Fitter.h"

class TF1;
class TList;

namespace rootlite {
namespace fitting {

struct FitOption {
  bool quiet = false, verbose = false, range = false, likelihood = false, weightedLikelihood = false;
  bool errors1 = false, integral = false, better = false, more = false, noStore = false, noDraw = false;
  bool add = false, result = false, bound = false, noXErrors = false;
};

// ROOT's letters, case-blind: "WL" before "W" and "L", "EX0" before "E".
FitOption ParseFitOption(const char* option);

// ROOT's numbers of its predefined functions: 100 gaus, 200 expo, 300 + N polN, 400 landau;
// 0 for any other function.
int PredefinedKind(const TF1& f);

// Sets the initial values ROOT computes from the data for a predefined function (points x,
// values y; a histogram's bin width, 0 for a graph).
void InitPredefined(TF1& f, int kind, const std::vector<double>& x, const std::vector<double>& y, double binWidth);

// The function named `name`: one of ROOT's predefined ones, made over [xmin, xmax] (its
// caller owns it, *owned set), or a function made earlier under that name. Null when none.
TF1* FindFitFunction(const char* name, double xmin, double xmax, bool* owned);

// Fit(formula, ...) of TH1, TGraph and TMultiGraph: `fit` run on the function FindFitFunction
// finds over [xmin, xmax], deleted after when made for this call; without one, ROOT's line
// "Unknown function: <formula>" and -1.
TFitResultPtr FitByName(const char* formula, double xmin, double xmax, const std::function<TFitResultPtr(TF1*)>& fit);

// The function of that name in a list of fitted functions; null when there is none.
TF1* FunctionNamed(const TList* functions, const char* name);

// Runs the fit of f1 to `data` and, unless "N", stores a copy of f1 over [xmin, xmax] in
// `functions` (replacing earlier functions unless "+"); *stored, when given, tells whether
// it did. `where` names the caller in messages ("TH1::Fit").
TFitResultPtr RunFit(const char* where, TF1* f1, const fit::Data& data, const FitOption& opt, TList* functions,
                     double xmin, double xmax, bool* stored = nullptr);

// The result of the last fit that converged (TVirtualFitter::GetFitter's in ROOT), with its
// fitted function, whether or not "S" asked for it; null before any. `function` is the name
// of the function fitted.
std::shared_ptr<TFitResult> LastFitResult(std::string* function = nullptr);

// The last fit that ran its minimiser, converged or not (TVirtualFitter::GetFitter's in ROOT):
// its result and a copy of its function with the fitted parameters. Both null before any.
struct FitRecord {
  std::shared_ptr<TFitResult> result;
  std::shared_ptr<const TF1> function;
};
FitRecord LastFitRun();


}  // namespace fitting
}  // namespace rootlite

#endif
