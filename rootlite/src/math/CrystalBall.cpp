// The Crystal Ball function, pdf and integrals in closed form. In the standardised variable
// t = (x - mean) / sigma (negated for alpha < 0, which puts the tail on the right), the shape
// is exp(-t^2 / 2) for t > -|alpha| and A (B - t)^-n below, A = (n / |alpha|)^n exp(-alpha^2 / 2),
// B = n / |alpha| - |alpha|. Its tail integrates to C = n / (|alpha| (n - 1)) exp(-alpha^2 / 2)
// and its core to D = sqrt(pi / 2) (1 + erf(|alpha| / sqrt 2)).
#include <cmath>
#include <limits>

#include "Math/DistFunc.h"

namespace ROOT {
namespace Math {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double Standardised(double x, double alpha, double sigma, double mean) {
  const double t = (x - mean) / sigma;
  return alpha < 0 ? -t : t;
}

double TailIntegral(double a, double n) { return n / (a * (n - 1)) * std::exp(-0.5 * a * a); }
double CoreIntegral(double a) { return std::sqrt(M_PI / 2) * (1 + std::erf(a / std::sqrt(2.0))); }

bool Usable(double alpha, double n, double sigma) { return alpha != 0 && n > 1 && sigma > 0; }

}  // namespace

double crystalball_function(double x, double alpha, double n, double sigma, double mean) {
  if (alpha == 0 || !(n > 0) || sigma == 0) return kNaN;
  const double t = Standardised(x, alpha, sigma, mean), a = std::fabs(alpha);
  if (t > -a) return std::exp(-0.5 * t * t);
  const double nOverA = n / a;
  return std::exp(-0.5 * a * a) * std::pow(nOverA / (nOverA - a - t), n);
}

double crystalball_pdf(double x, double alpha, double n, double sigma, double mean) {
  if (!Usable(alpha, n, sigma)) return kNaN;
  const double a = std::fabs(alpha);
  return crystalball_function(x, alpha, n, sigma, mean) / (sigma * (TailIntegral(a, n) + CoreIntegral(a)));
}

double crystalball_integral(double x, double alpha, double n, double sigma, double mean) {
  if (!Usable(alpha, n, sigma)) return kNaN;
  const double t = Standardised(x, alpha, sigma, mean), a = std::fabs(alpha);
  double integral;
  if (t <= -a) {
    // A (B - t)^(1 - n) / (n - 1), A and B as above, written through n / a to keep powers small.
    const double nOverA = n / a;
    integral = std::exp(-0.5 * a * a) * nOverA / (n - 1) * std::pow(nOverA / (nOverA - a - t), n - 1);
  } else {
    integral = TailIntegral(a, n) + std::sqrt(M_PI / 2) * (std::erf(t / std::sqrt(2.0)) + std::erf(a / std::sqrt(2.0)));
  }
  return sigma * integral;
}

double crystalball_cdf(double x, double alpha, double n, double sigma, double mean) {
  if (!Usable(alpha, n, sigma)) return kNaN;
  const double a = std::fabs(alpha);
  const double part = crystalball_integral(x, alpha, n, sigma, mean) / (sigma * (TailIntegral(a, n) + CoreIntegral(a)));
  return alpha > 0 ? part : 1 - part;
}

double crystalball_cdf_c(double x, double alpha, double n, double sigma, double mean) {
  if (!Usable(alpha, n, sigma)) return kNaN;
  const double a = std::fabs(alpha);
  const double part = crystalball_integral(x, alpha, n, sigma, mean) / (sigma * (TailIntegral(a, n) + CoreIntegral(a)));
  return alpha > 0 ? 1 - part : part;
}

}  // namespace Math
}  // namespace ROOT
