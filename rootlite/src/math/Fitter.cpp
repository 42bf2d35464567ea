// ROOT's fit objectives over the points of a fit, handed to the minimisers.
#include "math/Fitter.h"

#include <gsl/gsl_integration.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace rootlite {
namespace fit {

namespace {

double GslTrampoline(double x, void* data) { return (*static_cast<const std::function<double(double)>*>(data))(x); }

// The model at point i: its value at the coordinates, or its mean over the bin.
class PointModel {
 public:
  PointModel(const Data& d, const Model& m, const BatchModel& batch, bool integral)
      : d_(d), m_(m), batch_(batch), integral_(integral && d.ndim == 1 && !d.binLow.empty()) {}
  // The model at every point, into out.
  void All(const double* p, std::vector<double>& out) const {
    out.resize(d_.Size());
    if (batch_ && !integral_) {
      batch_(d_.x.data(), d_.Size(), p, out.data());
      return;
    }
    for (size_t i = 0; i < d_.Size(); ++i) out[i] = (*this)(i, p);
  }
  double operator()(size_t i, const double* p) const {
    const double* x = &d_.x[i * size_t(d_.ndim)];
    if (!integral_) return m_(x, p);
    return BinAverage([&](double t) { return m_(&t, p); }, d_.binLow[i], d_.binHigh[i]);
  }
  // df/dx along coordinate k at point i (central differences, five points).
  double Slope(size_t i, int k, const double* p, double ex) const {
    std::vector<double> x(d_.x.begin() + long(i * size_t(d_.ndim)), d_.x.begin() + long((i + 1) * size_t(d_.ndim)));
    const double x0 = x[size_t(k)];
    const double h = std::max(1e-3 * ex, 1e-8 * std::max(1.0, std::fabs(x0)));
    auto at = [&](double t) {
      x[size_t(k)] = x0 + t;
      return m_(x.data(), p);
    };
    return (8 * (at(h) - at(-h)) - (at(2 * h) - at(-2 * h))) / (12 * h);
  }

 private:
  const Data& d_;
  const Model& m_;
  const BatchModel& batch_;
  bool integral_;
};

// 1 / error of each point, for the plain chi-square (no x errors, symmetric y errors).
std::vector<double> InverseErrors(const Data& d) {
  std::vector<double> w(d.Size());
  for (size_t i = 0; i < d.Size(); ++i) w[i] = d.ey[i] > 0 ? 1 / d.ey[i] : 0;
  return w;
}

bool ChiSquareResiduals(const Data& d, const PointModel& f, const std::vector<double>& inverse, const double* p,
                        double* r, std::vector<double>& values) {
  f.All(p, values);
  const bool asym = !d.eyHigh.empty(), xerr = !d.ex.empty();
  if (!asym && !xerr) {
    bool finite = true;
    for (size_t i = 0; i < d.Size(); ++i) {
      r[i] = (d.y[i] - values[i]) * inverse[i];
      finite = finite && std::isfinite(r[i]);
    }
    return finite;
  }
  for (size_t i = 0; i < d.Size(); ++i) {
    const double fv = values[i];
    const double delta = d.y[i] - fv;
    double ey = d.ey[i];
    if (asym && delta < 0) ey = d.eyHigh[i];  // the function above the point: its upper error
    double e2 = ey * ey;
    if (xerr)
      for (int k = 0; k < d.ndim; ++k) {
        const double ex = d.ex[i * size_t(d.ndim) + size_t(k)];
        if (ex > 0) {
          const double s = f.Slope(i, k, p, ex);
          e2 += s * s * ex * ex;
        }
      }
    r[i] = e2 > 0 ? delta / std::sqrt(e2) : 0;
    if (!std::isfinite(r[i])) return false;
  }
  return true;
}

double PoissonTerm(double y, double f) {
  f = std::max(f, std::numeric_limits<double>::min());
  return y > 0 ? f - y + y * std::log(y / f) : f;
}

// Each bin's weight in a weighted likelihood, as ROOT takes it: e^2 / y, the weight of one
// event in the bin; an empty bin takes the data's mean weight (sum e^2 / sum y).
std::vector<double> BinWeights(const Data& d) {
  double sumE2 = 0, sumY = 0;
  for (size_t i = 0; i < d.Size(); ++i)
    if (d.y[i] > 0 && d.ey[i] > 0) sumE2 += d.ey[i] * d.ey[i], sumY += d.y[i];
  const double mean = sumY > 0 ? sumE2 / sumY : 1;
  std::vector<double> w(d.Size(), mean);
  for (size_t i = 0; i < d.Size(); ++i)
    if (d.y[i] > 0 && d.ey[i] > 0) w[i] = d.ey[i] * d.ey[i] / d.y[i];
  return w;
}

// The Poisson likelihood's negative log, each bin scaled by its weight when there are
// weights (empty: every bin weighs 1).
double Likelihood(const Data& d, const PointModel& f, const double* p, const std::vector<double>& weights,
                  std::vector<double>& values) {
  f.All(p, values);
  double s = 0;
  for (size_t i = 0; i < d.Size(); ++i) {
    const double fv = values[i];
    if (!std::isfinite(fv)) return std::numeric_limits<double>::quiet_NaN();
    s += (weights.empty() ? 1 : weights[i]) * PoissonTerm(d.y[i], fv);
  }
  return s;
}

}  // namespace

double BinAverage(const std::function<double(double)>& f, double a, double b) {
  if (!(b > a)) return f(a);
  QuietGslErrors();
  gsl_function g{GslTrampoline, const_cast<std::function<double(double)>*>(&f)};
  double result = 0, abserr = 0, resabs = 0, resasc = 0;
  gsl_integration_qk21(&g, a, b, &result, &abserr, &resabs, &resasc);
  return result / (b - a);
}

// Minos's errors: for each free parameter, the distance from the minimum to where the
// objective, minimised over the others with this one fixed, has risen by up, on each side
// (found by the secant method; a limit in the way ends the search there).
void MinosErrors(const std::function<Outcome(const std::vector<Parameter>&)>& minimise, const std::vector<Parameter>& params,
                 const Outcome& best, double up, Result* res) {
  const size_t n = params.size();
  res->lowerErrors.assign(n, 0);
  res->upperErrors.assign(n, 0);
  std::vector<Parameter> start = params;
  for (size_t i = 0; i < n; ++i) {
    start[i].value = best.values[i];
    start[i].step = best.errors[i] > 0 ? best.errors[i] : start[i].step;
  }
  for (size_t i = 0; i < n; ++i) {
    if (params[i].fixed || !(best.errors[i] > 0)) continue;
    for (int side = -1; side <= 1; side += 2) {
      auto rise = [&](double v) {
        std::vector<Parameter> q = start;
        q[i].value = v;
        q[i].fixed = true;
        const Outcome o = minimise(q);
        return o.fval - best.fval - up;
      };
      double v0 = best.values[i], g0 = -up;
      double v1 = best.values[i] + side * best.errors[i], g1 = rise(v1);
      for (int iter = 0; iter < 30 && std::isfinite(g1) && std::fabs(g1) > 1e-5 * up; ++iter) {
        if (g1 == g0) break;
        double v2 = v1 - g1 * (v1 - v0) / (g1 - g0);
        if (params[i].Limited()) v2 = std::max(params[i].low, std::min(params[i].high, v2));
        v0 = v1, g0 = g1;
        v1 = v2, g1 = rise(v1);
        if (params[i].Limited() && (v1 == params[i].low || v1 == params[i].high) && g1 < 0) break;
      }
      (side < 0 ? res->lowerErrors : res->upperErrors)[i] = v1 - best.values[i];
    }
  }
}

namespace {

// The weighted likelihood's errors as ROOT corrects them: with C the covariance of the
// weighted fit and H2 the Hessian of the likelihood weighted by the squared weights, the
// covariance is C H2 C (H2 by central differences over the parameters, each step the
// minimiser's last one).
void CorrectForWeights(const std::function<double(const double*)>& squared, const std::vector<Parameter>& params,
                       Result* res) {
  const size_t n = params.size();
  std::vector<size_t> freeIndex;
  for (size_t i = 0; i < n; ++i)
    if (!params[i].fixed && i < res->steps.size() && res->steps[i] != 0) freeIndex.push_back(i);
  if (freeIndex.size() != size_t(res->nfree) || res->covariance.size() != n * n) return;
  std::vector<double> p = res->values;
  const double f0 = squared(p.data());
  std::vector<double> h2(n * n, 0);
  for (size_t a = 0; a < freeIndex.size(); ++a)
    for (size_t b = a; b < freeIndex.size(); ++b) {
      const size_t i = freeIndex[a], j = freeIndex[b];
      const double hi = std::fabs(res->steps[i]), hj = std::fabs(res->steps[j]);
      auto at = [&](double si, double sj) {
        p[i] += si * hi;
        p[j] += sj * hj;
        const double v = squared(p.data());
        p = res->values;
        return v;
      };
      const double v = i == j ? (at(1, 0) - 2 * f0 + at(-1, 0)) / (hi * hi)
                              : (at(1, 1) - at(1, -1) - at(-1, 1) + at(-1, -1)) / (4 * hi * hj);
      if (!std::isfinite(v)) return;
      h2[i * n + j] = h2[j * n + i] = v;
    }
  const std::vector<double>& c = res->covariance;
  std::vector<double> ch(n * n, 0), out(n * n, 0);
  for (size_t i = 0; i < n; ++i)
    for (size_t k = 0; k < n; ++k)
      for (size_t j = 0; j < n; ++j) ch[i * n + j] += c[i * n + k] * h2[k * n + j];
  for (size_t i = 0; i < n; ++i)
    for (size_t k = 0; k < n; ++k)
      for (size_t j = 0; j < n; ++j) out[i * n + j] += ch[i * n + k] * c[k * n + j];
  res->covariance = out;
  for (size_t i = 0; i < n; ++i) res->errors[i] = out[i * n + i] > 0 ? std::sqrt(out[i * n + i]) : 0;
}

// The search of Options::improve: from `best`, restarts 3 errors away along each free
// parameter on either side (kept inside its limits); the lowest minimum that improves on
// best by more than a thousandth of up is taken, and searched from again (five rounds at most).
Outcome Improve(const std::function<Outcome(const std::vector<Parameter>&)>& minimise,
                const std::vector<Parameter>& params, Outcome best, double up, int* improvements) {
  for (int round = 0; round < 5; ++round) {
    Outcome lowest = best;
    for (size_t i = 0; i < params.size(); ++i) {
      if (params[i].fixed || !(best.errors[i] > 0)) continue;
      for (int side = -1; side <= 1; side += 2) {
        std::vector<Parameter> q = params;
        for (size_t k = 0; k < q.size(); ++k) {
          q[k].value = best.values[k];
          if (best.errors[k] > 0) q[k].step = best.errors[k];
        }
        double v = best.values[i] + side * 3 * best.errors[i];
        if (params[i].Limited()) v = std::max(params[i].low, std::min(params[i].high, v));
        q[i].value = v;
        const Outcome o = minimise(q);
        if ((o.status == 0 || o.status == 1) && o.fval < lowest.fval - 1e-3 * up) lowest = o;
      }
    }
    if (!(lowest.fval < best.fval)) break;
    best = lowest;
    ++*improvements;
  }
  return best;
}

}  // namespace

Result FitData(const Data& data, const Model& model, const BatchModel& batch, const std::vector<Parameter>& params,
               const Options& options) {
  const PointModel f(data, model, batch, options.integral);
  std::vector<double> values;
  Result res;
  std::function<Outcome(const std::vector<Parameter>&)> minimise;
  const std::vector<double> inverse = InverseErrors(data);
  const std::vector<double> weights =
      options.method == Method::kWeightedLikelihood ? BinWeights(data) : std::vector<double>();
  double up = 1;
  if (options.method == Method::kChi2) {
    minimise = [&](const std::vector<Parameter>& q) {
      return MinimizeLeastSquares(
          data.Size(), [&](const double* p, double* r) { return ChiSquareResiduals(data, f, inverse, p, r, values); },
          q);
    };
  } else {
    up = 0.5;
    minimise = [&](const std::vector<Parameter>& q) {
      return MinimizeObjective([&](const double* p) { return Likelihood(data, f, p, weights, values); }, q, 0.5);
    };
  }
  Outcome out = minimise(params);
  if (options.improve && (out.status == 0 || out.status == 1))
    out = Improve(minimise, params, out, up, &res.improvements);
  static_cast<Outcome&>(res) = out;
  res.chi2 = options.method == Method::kChi2 ? out.fval : 2 * out.fval;
  res.npoints = int(data.Size());
  res.ndf = res.npoints - out.nfree;
  if (options.method == Method::kWeightedLikelihood && (out.status == 0 || out.status == 1)) {
    std::vector<double> squaredWeights = weights;
    for (double& w : squaredWeights) w *= w;
    CorrectForWeights([&](const double* p) { return Likelihood(data, f, p, squaredWeights, values); }, params, &res);
  }
  if (options.minos && out.status == 0) MinosErrors(minimise, params, out, up, &res);
  return res;
}

}  // namespace fit
}  // namespace rootlite
