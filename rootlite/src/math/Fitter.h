// The objectives of ROOT's fits over data taken from a histogram or a graph: the chi-square
// (bin or point errors; with x errors the effective variance ey^2 + (f'(x) ex)^2, and for
// asymmetric y errors the side the function lies on), and the binned Poisson likelihood in
// Baker and Cousins' form (its double is a chi-square), optionally weighted.
#ifndef ROOTLITE_MATH_FITTER_H
#define ROOTLITE_MATH_FITTER_H

#include <functional>
#include <vector>

#include "math/Minimizer.h"

namespace rootlite {
namespace fit {

// The points of a fit: coordinates (ndim a point), values, their errors.
struct Data {
  int ndim = 1;
  std::vector<double> x;
  std::vector<double> y;
  std::vector<double> ey;      // the error; with eyHigh, the lower error
  std::vector<double> eyHigh;  // upper y errors, empty unless asymmetric
  std::vector<double> ex;      // x errors (ndim a point), empty without
  std::vector<double> binLow, binHigh;  // bin edges (ndim a point), for bin integrals
  size_t Size() const { return y.size(); }
};

enum class Method { kChi2, kLikelihood, kWeightedLikelihood };

struct Options {
  Method method = Method::kChi2;
  bool integral = false;  // the mean of the function over each bin, not its centre value
  bool minos = false;     // also Minos's errors (option "E")
  // A search for a lower minimum after the first (option "M", where ROOT runs Minuit's
  // IMPROVE): the minimisation started again from the minimum displaced by 3 errors along
  // each free parameter, either way; a lower minimum found is taken and searched from again.
  bool improve = false;
};

// The model: f(x, p).
using Model = std::function<double(const double* x, const double* p)>;
// The model at n points at once (x: ndim coordinates a point) into out; may be empty.
using BatchModel = std::function<void(const double* x, size_t n, const double* p, double* out)>;

struct Result : Outcome {
  double chi2 = 0;  // the chi-square, or twice the likelihood's value
  int ndf = 0;
  int npoints = 0;
  // Minos's errors (lower ones negative), with Options::minos; empty otherwise.
  std::vector<double> lowerErrors, upperErrors;
  // With Options::improve: how many lower minima the search found (0 when the first stood).
  int improvements = 0;
};

Result FitData(const Data& data, const Model& model, const BatchModel& batch, const std::vector<Parameter>& params,
               const Options& options);

// Minos's errors of each free parameter of the minimum `best` of `minimise` (lower ones
// negative) into res->lowerErrors and res->upperErrors: where the objective, minimised over
// the others with that one fixed, has risen by up.
void MinosErrors(const std::function<Outcome(const std::vector<Parameter>&)>& minimise, const std::vector<Parameter>& params,
                 const Outcome& best, double up, Result* res);

// The mean of f over [a, b] by 21-point Gauss-Kronrod (one dimension).
double BinAverage(const std::function<double(double)>& f, double a, double b);

}  // namespace fit
}  // namespace rootlite

#endif
