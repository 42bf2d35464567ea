// GSL's minimisers behind the fits, with Minuit's treatment of fixed and limited parameters
// and Minuit's errors: the Hessian of the objective at the minimum, by finite differences in
// the minimiser's own (internal) coordinates, inverted and carried back to the parameters.
#include "math/Minimizer.h"

#include <gsl/gsl_eigen.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_linalg.h>
#include <gsl/gsl_multifit_nlinear.h>
#include <gsl/gsl_multimin.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

namespace rootlite {
namespace fit {

void QuietGslErrors() {
  static std::once_flag once;
  std::call_once(once, [] { gsl_set_error_handler_off(); });
}

namespace {

// External parameters from the free internal ones, and back.
class Mapping {
 public:
  explicit Mapping(const std::vector<Parameter>& p) : p_(p) {
    for (size_t i = 0; i < p.size(); ++i)
      if (!p[i].fixed) free_.push_back(i);
  }
  size_t NFree() const { return free_.size(); }
  size_t NPar() const { return p_.size(); }
  size_t Index(size_t k) const { return free_[k]; }
  const Parameter& Free(size_t k) const { return p_[free_[k]]; }

  double ToExternal(size_t k, double u) const {
    const Parameter& q = Free(k);
    return q.Limited() ? q.low + 0.5 * (q.high - q.low) * (std::sin(u) + 1) : u;
  }
  // Values at or past a limit are put just inside it, as Minuit does.
  double ToInternal(size_t k, double v) const {
    const Parameter& q = Free(k);
    if (!q.Limited()) return v;
    const double t = 2 * (v - q.low) / (q.high - q.low) - 1;
    const double edge = 1 - 1e-8;
    return std::asin(std::max(-edge, std::min(edge, t)));
  }
  double Jacobian(size_t k, double u) const {
    const Parameter& q = Free(k);
    return q.Limited() ? 0.5 * (q.high - q.low) * std::cos(u) : 1.0;
  }
  void External(const double* u, double* ext) const {
    for (size_t i = 0; i < p_.size(); ++i) ext[i] = p_[i].value;
    for (size_t k = 0; k < free_.size(); ++k) ext[free_[k]] = ToExternal(k, u[k]);
  }
  std::vector<double> Start() const {
    std::vector<double> u(free_.size());
    for (size_t k = 0; k < free_.size(); ++k) u[k] = ToInternal(k, Free(k).value);
    return u;
  }
  // A first step in internal coordinates.
  std::vector<double> Steps(const std::vector<double>& u) const {
    std::vector<double> h(free_.size());
    for (size_t k = 0; k < free_.size(); ++k) {
      const Parameter& q = Free(k);
      double s = q.step > 0 ? q.step : (std::fabs(q.value) > 1e-8 ? 0.1 * std::fabs(q.value) : 0.1);
      if (q.Limited()) {
        const double j = std::max(std::fabs(Jacobian(k, u[k])), 1e-3 * (q.high - q.low));
        s = std::min(s / j, 0.5);
      }
      h[k] = s;
    }
    return h;
  }

 private:
  std::vector<Parameter> p_;
  std::vector<size_t> free_;
};

// Whether a limited parameter sits at one of its limits (the sine's slope next to zero),
// where Minuit warns that the minimiser may have been blocked.
bool AtLimit(const Mapping& m, size_t k, double u) {
  return m.Free(k).Limited() && std::fabs(std::cos(u)) < 1e-3;
}

// The objective in internal coordinates, counting its calls.
class Internal {
 public:
  Internal(const Mapping& m, const Objective& f) : m_(m), f_(f), ext_(m.NPar()) {}
  double operator()(const double* u) {
    ++calls;
    m_.External(u, ext_.data());
    const double v = f_(ext_.data());
    return std::isfinite(v) ? v : std::numeric_limits<double>::quiet_NaN();
  }
  double operator()(const std::vector<double>& u) { return (*this)(u.data()); }
  int calls = 0;

 private:
  const Mapping& m_;
  const Objective& f_;
  std::vector<double> ext_;
};

struct Curvature {
  std::vector<double> gradient, hessian, inverse;  // inverse of the Hessian
  std::vector<double> steps;
  double forced = 0;  // what was added to the scaled diagonal to make it positive-definite
  bool ok = false;
};

// Inverts a symmetric positive-definite matrix (n x n, in place); false when it is not.
bool InvertPositive(std::vector<double>& a, size_t n) {
  if (n == 0) return true;
  gsl_matrix_view m = gsl_matrix_view_array(a.data(), n, n);
  if (gsl_linalg_cholesky_decomp1(&m.matrix) != GSL_SUCCESS) return false;
  return gsl_linalg_cholesky_invert(&m.matrix) == GSL_SUCCESS;
}

// Makes the Hessian positive-definite where it is not, as Minuit's MnPosDef does: scaled to
// unit diagonal, an eigenvalue next to zero (a direction the objective does not change along:
// parameters that only enter together) has its diagonal raised by (1 + padd), padd =
// 0.001 pmax - pmin. The bound is Minuit's epspdf raised above what the differences leave of
// an exact zero (about 1e-6) and far below what determined parameters give (correlations up
// to 0.99999). Returns padd, 0 when the matrix was left as it was.
double ForcePositive(std::vector<double>& h, size_t n) {
  if (n < 2) return 0;
  std::vector<double> s(n * n);
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j) s[i * n + j] = h[i * n + j] / std::sqrt(h[i * n + i] * h[j * n + j]);
  gsl_matrix_view m = gsl_matrix_view_array(s.data(), n, n);
  gsl_vector* eval = gsl_vector_alloc(n);
  gsl_eigen_symm_workspace* w = gsl_eigen_symm_alloc(n);
  double padd = 0;
  if (eval && w && gsl_eigen_symm(&m.matrix, eval, w) == GSL_SUCCESS) {
    const double pmin = gsl_vector_min(eval), pmax = std::max(std::fabs(gsl_vector_max(eval)), 1.0);
    if (pmin < 1e-5 * pmax) padd = 0.001 * pmax - pmin;
  }
  if (w) gsl_eigen_symm_free(w);
  if (eval) gsl_vector_free(eval);
  for (size_t i = 0; i < n; ++i) h[i * n + i] *= 1 + padd;
  return padd;
}

// The difference step Minuit's gradient aims at along a direction of second derivative d2:
// the one that changes the objective by 8 eps2 (|f| + up), eps2 = 2 sqrt(machine epsilon)
// (Minuit's "dfmin"). Far above rounding, it stays small for a small objective, where a
// step of a fixed fraction of an error would reach past the quadratic region of a model
// curving fast on the scale of its errors: a zero-residual fit would then show a gradient
// that is not there, and the EDM of a reached minimum would stay above its goal.
double AimedStep(double f0, double up, double d2) {
  static const double eps2 = 2 * std::sqrt(8 * std::numeric_limits<double>::epsilon() / 2);
  return std::sqrt(8 * eps2 * (std::fabs(f0) + up) / d2);
}

// Gradient and Hessian by central differences, each step aimed by AimedStep: neither lost in
// rounding nor beyond the quadratic region.
Curvature MeasureCurvature(Internal& f, const std::vector<double>& u, std::vector<double> h, double up) {
  const size_t n = u.size();
  Curvature c;
  c.gradient.assign(n, 0);
  c.hessian.assign(n * n, 0);
  const double f0 = f(u);
  if (!std::isfinite(f0)) return c;
  std::vector<double> fp(n), fm(n), x = u;
  for (size_t i = 0; i < n; ++i) {
    double d2 = 0;
    for (int round = 0; round < 4; ++round) {
      x[i] = u[i] + h[i];
      fp[i] = f(x);
      x[i] = u[i] - h[i];
      fm[i] = f(x);
      x[i] = u[i];
      if (!std::isfinite(fp[i]) || !std::isfinite(fm[i])) return c;
      d2 = (fp[i] - 2 * f0 + fm[i]) / (h[i] * h[i]);
      if (!(d2 > 0)) {
        h[i] *= 4;
        continue;
      }
      // Steps within a factor of two of the aim keep their differences.
      const double better = AimedStep(f0, up, d2);
      if (std::fabs(better / h[i] - 1) < 0.5) break;
      h[i] = better;
    }
    if (!(d2 > 0) || !std::isfinite(d2)) return c;
    c.hessian[i * n + i] = d2;
    c.gradient[i] = (fp[i] - fm[i]) / (2 * h[i]);
  }
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      auto at = [&](double si, double sj) {
        x[i] = u[i] + si * h[i];
        x[j] = u[j] + sj * h[j];
        const double v = f(x);
        x[i] = u[i];
        x[j] = u[j];
        return v;
      };
      const double hij = (at(1, 1) - at(1, -1) - at(-1, 1) + at(-1, -1)) / (4 * h[i] * h[j]);
      if (!std::isfinite(hij)) return c;
      c.hessian[i * n + j] = c.hessian[j * n + i] = hij;
    }
  c.inverse = c.hessian;
  c.steps = h;
  c.forced = ForcePositive(c.inverse, n);
  c.ok = InvertPositive(c.inverse, n);
  return c;
}

double Edm(const Curvature& c) {
  const size_t n = c.gradient.size();
  double edm = 0;
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j) edm += c.gradient[i] * c.inverse[i * n + j] * c.gradient[j];
  return 0.5 * edm;
}

// Newton steps on the measured curvature until the distance to the minimum is negligible;
// then the curvature at the final point gives the errors.
Outcome Finish(Internal& f, const Mapping& m, std::vector<double> u, double up, int calls,
               std::vector<double> h) {
  Outcome out;
  const size_t n = u.size();
  if (h.size() != n) h = m.Steps(u);
  Curvature c = MeasureCurvature(f, u, h, up);
  for (int iter = 0; iter < 8 && c.ok && Edm(c) > 1e-10 * up; ++iter) {
    std::vector<double> next = u;
    for (size_t i = 0; i < n; ++i)
      for (size_t j = 0; j < n; ++j) next[i] -= c.inverse[i * n + j] * c.gradient[j];
    if (!(f(next) <= f(u))) break;
    u = next;
    const double f0 = f(u);
    for (size_t i = 0; i < n; ++i) h[i] = AimedStep(f0, up, c.hessian[i * n + i]);
    c = MeasureCurvature(f, u, h, up);
  }
  out.values.resize(m.NPar());
  m.External(u.data(), out.values.data());
  out.errors.assign(m.NPar(), 0);
  out.covariance.assign(m.NPar() * m.NPar(), 0);
  out.nfree = int(n);
  out.fval = f(u);
  out.ncalls = calls + f.calls;
  if (!std::isfinite(out.fval)) {
    out.message = "the objective is not finite at the minimum";
    return out;
  }
  if (!c.ok) {
    out.message = "the curvature at the minimum is not positive: parameters are not determined";
    return out;
  }
  out.edm = Edm(c);
  out.steps.assign(m.NPar(), 0);
  out.gradient.assign(m.NPar(), 0);
  for (size_t i = 0; i < n; ++i) {
    const double j = m.Jacobian(i, u[i]);
    out.steps[m.Index(i)] = c.steps[i] * j;
    out.gradient[m.Index(i)] = j != 0 ? c.gradient[i] / j : 0;
  }
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j) {
      const double v = 2 * up * c.inverse[i * n + j] * m.Jacobian(i, u[i]) * m.Jacobian(j, u[j]);
      out.covariance[m.Index(i) * m.NPar() + m.Index(j)] = v;
    }
  out.atLimit.assign(m.NPar(), false);
  for (size_t i = 0; i < n; ++i) {
    const size_t k = m.Index(i);
    out.errors[k] = std::sqrt(out.covariance[k * (m.NPar() + 1)]);
    if (!m.Free(i).Limited()) continue;
    // A limited parameter's error, as Minuit reports it: the ends of the internal error
    // bar carried to the parameter, the interval's half length (the covariance's
    // linearisation vanishes at a limit, where the sine's slope does).
    const double e = std::sqrt(2 * up * c.inverse[i * n + i]), v = m.ToExternal(i, u[i]);
    double above = std::fabs(m.ToExternal(i, u[i] + e) - v);
    const double below = std::fabs(m.ToExternal(i, u[i] - e) - v);
    if (e > 1) above = m.Free(i).high - m.Free(i).low;
    out.errors[k] = 0.5 * (above + below);
    out.atLimit[k] = AtLimit(m, i, u[i]);
  }
  // Minuit's goal: an EDM below 0.002 * tolerance * up, ROOT's tolerance being 0.01.
  out.forcedPositive = c.forced;
  if (!(out.edm < 2e-5 * up)) {
    out.status = 4;
    out.message = "the minimum was not reached";
  } else {
    // A minimum whose curvature had to be forced positive-definite is valid, with Minuit2's
    // status 1 (its covariance status 2); otherwise 0 (covariance status 3).
    out.status = c.forced > 0 ? 1 : 0;
    out.covStatus = c.forced > 0 ? 2 : 3;
  }
  return out;
}

struct LeastSquaresContext {
  const Residuals* residuals;
  const Mapping* mapping;
  std::vector<double> ext;
  int calls = 0;
  std::vector<double> out;
  size_t n = 0;
};

int LeastSquaresF(const gsl_vector* u, void* data, gsl_vector* r) {
  auto* c = static_cast<LeastSquaresContext*>(data);
  ++c->calls;
  // GSL's vectors may be strided views (columns of its Jacobian): element by element.
  std::vector<double> internal(u->size);
  for (size_t k = 0; k < u->size; ++k) internal[k] = gsl_vector_get(u, k);
  c->mapping->External(internal.data(), c->ext.data());
  const bool contiguous = r->stride == 1;
  if (!contiguous) c->out.resize(r->size);
  double* out = contiguous ? r->data : c->out.data();
  if (!(*c->residuals)(c->ext.data(), out)) return GSL_EDOM;
  if (!contiguous)
    for (size_t i = 0; i < r->size; ++i) gsl_vector_set(r, i, out[i]);
  return GSL_SUCCESS;
}

Outcome Failed(const Mapping& m, const std::string& why) {
  Outcome out;
  out.values.resize(m.NPar());
  std::vector<double> u = m.Start();
  m.External(u.data(), out.values.data());
  out.errors.assign(m.NPar(), 0);
  out.covariance.assign(m.NPar() * m.NPar(), 0);
  out.nfree = int(m.NFree());
  out.message = why;
  return out;
}

}  // namespace

namespace {

// The residuals at internal point u, through the same adapter GSL calls.
bool ResidualsAt(LeastSquaresContext& ctx, std::vector<double>& u, std::vector<double>& r) {
  gsl_vector_view uv = gsl_vector_view_array(u.data(), u.size());
  gsl_vector_view rv = gsl_vector_view_array(r.data(), r.size());
  return LeastSquaresF(&uv.vector, &ctx, &rv.vector) == GSL_SUCCESS;
}

double SumOfSquares(const std::vector<double>& r) {
  double s = 0;
  for (double v : r) s += v * v;
  return s;
}

// A Gauss-Newton step from u with residuals r (Jacobian by forward differences): the step
// into dx and the Gauss-Newton errors sqrt((J^T J)^-1) into sigma; false when J^T J is
// singular or a residual cannot be evaluated.
bool GaussNewtonStep(LeastSquaresContext& ctx, std::vector<double> u, const std::vector<double>& r,
                     std::vector<double>* dx, std::vector<double>* sigma) {
  const size_t n = r.size(), p = u.size();
  std::vector<double> jac(n * p), shifted(n);
  for (size_t k = 0; k < p; ++k) {
    const double uk = u[k], h = 1e-7 * std::max(std::fabs(uk), 1e-2);
    u[k] = uk + h;
    if (!ResidualsAt(ctx, u, shifted)) return false;
    u[k] = uk;
    for (size_t i = 0; i < n; ++i) jac[i * p + k] = (shifted[i] - r[i]) / h;
  }
  std::vector<double> a(p * p, 0), g(p, 0);
  for (size_t i = 0; i < n; ++i) {
    const double* row = &jac[i * p];
    for (size_t j = 0; j < p; ++j) {
      g[j] += row[j] * r[i];
      for (size_t k = 0; k <= j; ++k) a[j * p + k] += row[j] * row[k];
    }
  }
  for (size_t j = 0; j < p; ++j)
    for (size_t k = 0; k < j; ++k) a[k * p + j] = a[j * p + k];
  if (!InvertPositive(a, p)) return false;
  dx->assign(p, 0);
  sigma->assign(p, 0);
  for (size_t j = 0; j < p; ++j) {
    for (size_t k = 0; k < p; ++k) (*dx)[j] -= a[j * p + k] * g[k];
    (*sigma)[j] = std::sqrt(a[j * p + j]);
  }
  return true;
}

// Two Gauss-Newton steps: the first to the minimum of a model linear in its parameters, the
// second to confirm it (a step below a millionth of every error). True, with u moved, when
// it is confirmed; otherwise u is left at the better point for the trust-region minimiser.
bool GaussNewtonShortcut(LeastSquaresContext& ctx, std::vector<double>& u, std::vector<double>* sigma) {
  std::vector<double> r(ctx.n), dx;
  if (!ResidualsAt(ctx, u, r)) return false;
  double chi = SumOfSquares(r);
  for (int step = 0; step < 2; ++step) {
    if (!GaussNewtonStep(ctx, u, r, &dx, sigma)) return false;
    bool tiny = true;
    for (size_t k = 0; k < u.size(); ++k) tiny = tiny && std::fabs(dx[k]) < 1e-6 * (*sigma)[k];
    std::vector<double> next = u, rn(ctx.n);
    for (size_t k = 0; k < u.size(); ++k) next[k] += dx[k];
    // At the minimum a step of rounding size may raise the sum by as much.
    if (!ResidualsAt(ctx, next, rn) || SumOfSquares(rn) > chi * (1 + 1e-12)) return false;
    u = next;
    r = rn;
    chi = SumOfSquares(rn);
    if (tiny) return true;
  }
  return false;
}

// GSL's trust-region Levenberg-Marquardt from u; u moved to where it stops, sigma set to
// its Gauss-Newton errors (empty when it has none). False when it cannot start.
bool TrustRegion(LeastSquaresContext& ctx, std::vector<double>& u, std::vector<double>* sigma) {
  const size_t p = u.size();
  gsl_multifit_nlinear_parameters fp = gsl_multifit_nlinear_default_parameters();
  fp.trs = gsl_multifit_nlinear_trs_lm;
  fp.fdtype = GSL_MULTIFIT_NLINEAR_FWDIFF;
  // The normal equations: p x p work an iteration instead of a QR of the n x p Jacobian.
  fp.solver = gsl_multifit_nlinear_solver_cholesky;
  fp.scale = gsl_multifit_nlinear_scale_marquardt;
  gsl_multifit_nlinear_workspace* w = gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &fp, ctx.n, p);
  if (!w) return false;
  gsl_multifit_nlinear_fdf fdf{};
  fdf.f = LeastSquaresF;
  fdf.n = ctx.n;
  fdf.p = p;
  fdf.params = &ctx;
  gsl_vector_view x0 = gsl_vector_view_array(u.data(), p);
  if (gsl_multifit_nlinear_init(&x0.vector, &fdf, w) != GSL_SUCCESS) {
    gsl_multifit_nlinear_free(w);
    return false;
  }
  int info = 0;
  gsl_multifit_nlinear_driver(1000, 1e-13, 1e-13, 0.0, nullptr, nullptr, &info, w);
  const gsl_vector* x = gsl_multifit_nlinear_position(w);
  for (size_t k = 0; k < p; ++k) u[k] = gsl_vector_get(x, k);
  sigma->clear();
  gsl_matrix* covar = gsl_matrix_alloc(p, p);
  if (covar && gsl_multifit_nlinear_covar(gsl_multifit_nlinear_jac(w), 0.0, covar) == GSL_SUCCESS)
    for (size_t k = 0; k < p; ++k) sigma->push_back(std::sqrt(gsl_matrix_get(covar, k, k)));
  if (covar) gsl_matrix_free(covar);
  gsl_multifit_nlinear_free(w);
  return true;
}

}  // namespace

namespace {

struct ScaledContext {
  Internal* f;
  std::vector<double> scale;  // internal = scaled / scale
  std::vector<double> u;
};

double ScaledF(const gsl_vector* v, void* data) {
  auto* c = static_cast<ScaledContext*>(data);
  for (size_t k = 0; k < v->size; ++k) c->u[k] = gsl_vector_get(v, k) / c->scale[k];
  const double r = (*c->f)(c->u);
  return std::isfinite(r) ? r : GSL_POSINF;
}

// Central differences in the scaled coordinates, where a unit is about one error.
void ScaledDf(const gsl_vector* v, void* data, gsl_vector* g) {
  auto* c = static_cast<ScaledContext*>(data);
  std::vector<double> x(v->size);
  for (size_t k = 0; k < v->size; ++k) x[k] = gsl_vector_get(v, k);
  const double d = 1e-4;
  for (size_t k = 0; k < v->size; ++k) {
    for (size_t j = 0; j < v->size; ++j) c->u[j] = x[j] / c->scale[j];
    c->u[k] = (x[k] + d) / c->scale[k];
    const double up = (*c->f)(c->u);
    c->u[k] = (x[k] - d) / c->scale[k];
    const double down = (*c->f)(c->u);
    gsl_vector_set(g, k, (up - down) / (2 * d));
  }
}

void ScaledFdf(const gsl_vector* v, void* data, double* f, gsl_vector* g) {
  *f = ScaledF(v, data);
  ScaledDf(v, data, g);
}

// Minuit's way down, for where the least-squares path may have been blocked: each internal
// coordinate scaled by the objective's second derivative along it (measured with the first
// steps h), so that the first move is MIGRAD's diagonal Newton step, then a quasi-Newton
// (BFGS) descent with line searches. u is moved to where it ends; false when it cannot start.
bool VariableMetric(Internal& f, std::vector<double>& u, const std::vector<double>& h) {
  const size_t n = u.size();
  ScaledContext ctx{&f, std::vector<double>(n, 1), u};
  const double f0 = f(u);
  if (!std::isfinite(f0)) return false;
  std::vector<double> x = u;
  for (size_t k = 0; k < n; ++k) {
    x[k] = u[k] + h[k];
    const double fp = f(x);
    x[k] = u[k] - h[k];
    const double fm = f(x);
    x[k] = u[k];
    const double g2 = (fp - 2 * f0 + fm) / (h[k] * h[k]);
    ctx.scale[k] = g2 > 0 && std::isfinite(g2) ? std::sqrt(g2) : 1 / h[k];
  }
  gsl_multimin_fdfminimizer* s = gsl_multimin_fdfminimizer_alloc(gsl_multimin_fdfminimizer_vector_bfgs2, n);
  if (!s) return false;
  gsl_multimin_function_fdf fn{ScaledF, ScaledDf, ScaledFdf, n, &ctx};
  std::vector<double> v(n);
  for (size_t k = 0; k < n; ++k) v[k] = u[k] * ctx.scale[k];
  gsl_vector_view v0 = gsl_vector_view_array(v.data(), n);
  gsl_multimin_fdfminimizer_set(s, &fn, &v0.vector, 1.0, 0.1);
  for (int iter = 0; iter < 2000; ++iter) {
    if (gsl_multimin_fdfminimizer_iterate(s) != GSL_SUCCESS) break;
    if (gsl_multimin_test_gradient(s->gradient, 1e-6) == GSL_SUCCESS) break;
  }
  for (size_t k = 0; k < n; ++k) u[k] = gsl_vector_get(s->x, k) / ctx.scale[k];
  gsl_multimin_fdfminimizer_free(s);
  return true;
}

}  // namespace

Outcome MinimizeLeastSquares(size_t nres, const Residuals& residuals, const std::vector<Parameter>& params) {
  QuietGslErrors();
  const Mapping m(params);
  const size_t p = m.NFree();
  if (p == 0) return Failed(m, "no free parameters");
  if (nres < p) return Failed(m, "fewer points than free parameters");
  LeastSquaresContext ctx{&residuals, &m, std::vector<double>(m.NPar()), 0, {}, nres};
  std::vector<double> u = m.Start(), sigma;
  {
    std::vector<double> r(nres);
    if (!ResidualsAt(ctx, u, r)) return Failed(m, "the function cannot be evaluated at the starting values");
  }
  // An unconfirmed shortcut may have leapt far (an undamped step on a model that is not
  // linear): the trust region starts again from the starting values.
  const std::vector<double> start = u;
  if (!GaussNewtonShortcut(ctx, u, &sigma)) {
    u = start;
    if (!TrustRegion(ctx, u, &sigma)) return Failed(m, "the minimiser cannot start");
  }
  // First difference steps for the curvature, refined there: a fiftieth of each Gauss-Newton error.
  std::vector<double> h;
  for (double s : sigma) {
    if (!(s > 0) || !std::isfinite(s)) {
      h.clear();
      break;
    }
    h.push_back(0.02 * s);
  }
  std::vector<double> r(nres);
  const Objective chi2 = [&](const double* ext) {
    if (!residuals(ext, r.data())) return std::numeric_limits<double>::quiet_NaN();
    return SumOfSquares(r);
  };
  Internal f(m, chi2);
  bool blocked = false;
  for (size_t k = 0; k < p; ++k) blocked = blocked || AtLimit(m, k, u[k]);
  if (blocked) {
    // The trust region ended at a limit: it may have been pushed there. A descent in Minuit's
    // manner from the starting values is tried as well, and the lower minimum kept.
    std::vector<double> w = start;
    if (VariableMetric(f, w, m.Steps(start)) && f(w) < f(u)) {
      u = w;
      h.clear();
    }
  }
  Outcome out = Finish(f, m, u, 1.0, ctx.calls, h);
  if (out.status == 0 || out.status == 1) return out;
  // The trust region stopped short of a minimum (the Newton steps found no positive
  // curvature there): a descent in Minuit's manner from where it stopped, then from the
  // starting values; the first that reaches a minimum is kept, else the lowest point.
  for (const std::vector<double>& from : {u, start}) {
    std::vector<double> w = from;
    if (!VariableMetric(f, w, m.Steps(from))) continue;
    Outcome again = Finish(f, m, w, 1.0, ctx.calls, {});
    if (again.status == 0 || again.status == 1) return again;
    if (std::isfinite(again.fval) && again.fval < out.fval) out = again;
  }
  return out;
}

namespace {

struct SimplexContext {
  Internal* f;
};

double SimplexF(const gsl_vector* u, void* data) {
  auto* c = static_cast<SimplexContext*>(data);
  std::vector<double> x(u->size);
  for (size_t k = 0; k < u->size; ++k) x[k] = gsl_vector_get(u, k);
  const double v = (*c->f)(x);
  return std::isfinite(v) ? v : GSL_POSINF;
}

}  // namespace

Outcome MinimizeObjective(const Objective& objective, const std::vector<Parameter>& params, double up) {
  QuietGslErrors();
  const Mapping m(params);
  const size_t p = m.NFree();
  if (p == 0) return Failed(m, "no free parameters");
  Internal f(m, objective);
  std::vector<double> u = m.Start();
  if (!std::isfinite(f(u))) return Failed(m, "the function cannot be evaluated at the starting values");
  const std::vector<double> h = m.Steps(u);
  // The simplex finds the valley, robustly; the Newton steps of Finish then settle in it.
  gsl_multimin_fminimizer* s = gsl_multimin_fminimizer_alloc(gsl_multimin_fminimizer_nmsimplex2, p);
  if (!s) return Failed(m, "no memory for the minimiser");
  SimplexContext ctx{&f};
  gsl_multimin_function fn{SimplexF, p, &ctx};
  gsl_vector_view x0 = gsl_vector_view_array(u.data(), p);
  std::vector<double> hh = h;
  gsl_vector_view step = gsl_vector_view_array(hh.data(), p);
  gsl_multimin_fminimizer_set(s, &fn, &x0.vector, &step.vector);
  const double smallest = *std::min_element(h.begin(), h.end());
  for (int iter = 0; iter < 20000; ++iter) {
    if (gsl_multimin_fminimizer_iterate(s) != GSL_SUCCESS) break;
    if (gsl_multimin_test_size(gsl_multimin_fminimizer_size(s), 1e-5 * smallest) == GSL_SUCCESS) break;
  }
  for (size_t k = 0; k < p; ++k) u[k] = gsl_vector_get(s->x, k);
  gsl_multimin_fminimizer_free(s);
  bool blocked = false;
  for (size_t k = 0; k < p; ++k) blocked = blocked || AtLimit(m, k, u[k]);
  if (blocked) {
    std::vector<double> w = m.Start();
    if (VariableMetric(f, w, h) && f(w) < f(u)) u = w;
  }
  return Finish(f, m, u, up, 0, {});
}

}  // namespace fit
}  // namespace rootlite
