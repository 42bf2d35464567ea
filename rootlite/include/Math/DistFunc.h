// ROOT's probability density, cumulative distribution and quantile functions (ROOT::Math,
// MathCore's PdfFuncMathCore.h, ProbFuncMathCore.h and QuantFuncMathCore.h), with ROOT's
// parameters and defaults: x0 shifts the variable; a "_c" function is the upper tail.
#ifndef ROOTLITE_MATH_DISTFUNC_H
#define ROOTLITE_MATH_DISTFUNC_H

namespace ROOT {
namespace Math {

double normal_pdf(double x, double sigma = 1, double x0 = 0);
double gaussian_pdf(double x, double sigma = 1, double x0 = 0);
double cauchy_pdf(double x, double b = 1, double x0 = 0);
double breitwigner_pdf(double x, double gamma, double x0 = 0);
double chisquared_pdf(double x, double r, double x0 = 0);
double exponential_pdf(double x, double lambda, double x0 = 0);
double gamma_pdf(double x, double alpha, double theta, double x0 = 0);
double lognormal_pdf(double x, double m, double s, double x0 = 0);
double tdistribution_pdf(double x, double r, double x0 = 0);
double fdistribution_pdf(double x, double n, double m, double x0 = 0);
double uniform_pdf(double x, double a, double b, double x0 = 0);
double beta_pdf(double x, double a, double b);
double poisson_pdf(unsigned int n, double mu);
double binomial_pdf(unsigned int k, double p, unsigned int n);

// The Crystal Ball shape: a Gaussian of width sigma about mean joined, alpha widths below it
// (above it for alpha < 0), to a power-law tail (n) continuous in value and slope. The
// function is 1 at the peak; the pdf is it normalised (n > 1, else NaN).
double crystalball_function(double x, double alpha, double n, double sigma, double mean = 0);
double crystalball_pdf(double x, double alpha, double n, double sigma, double mean = 0);

double normal_cdf(double x, double sigma = 1, double x0 = 0);
double normal_cdf_c(double x, double sigma = 1, double x0 = 0);
double gaussian_cdf(double x, double sigma = 1, double x0 = 0);
double gaussian_cdf_c(double x, double sigma = 1, double x0 = 0);
double breitwigner_cdf(double x, double gamma, double x0 = 0);
double breitwigner_cdf_c(double x, double gamma, double x0 = 0);
double cauchy_cdf(double x, double b, double x0 = 0);
double cauchy_cdf_c(double x, double b, double x0 = 0);
double chisquared_cdf(double x, double r, double x0 = 0);
double chisquared_cdf_c(double x, double r, double x0 = 0);
double exponential_cdf(double x, double lambda, double x0 = 0);
double exponential_cdf_c(double x, double lambda, double x0 = 0);
double gamma_cdf(double x, double alpha, double theta, double x0 = 0);
double gamma_cdf_c(double x, double alpha, double theta, double x0 = 0);
// The Crystal Ball's integral of the function from minus infinity to x (alpha > 0; from x to
// infinity for alpha < 0), and its cumulative distribution and upper tail (n > 1, else NaN).
double crystalball_integral(double x, double alpha, double n, double sigma, double mean = 0);
double crystalball_cdf(double x, double alpha, double n, double sigma, double mean = 0);
double crystalball_cdf_c(double x, double alpha, double n, double sigma, double mean = 0);
double tdistribution_cdf(double x, double r, double x0 = 0);
double tdistribution_cdf_c(double x, double r, double x0 = 0);

double normal_quantile(double z, double sigma);
double normal_quantile_c(double z, double sigma);
double gaussian_quantile(double z, double sigma);
double gaussian_quantile_c(double z, double sigma);
double chisquared_quantile(double z, double r);
double chisquared_quantile_c(double z, double r);
double exponential_quantile(double z, double lambda);
double exponential_quantile_c(double z, double lambda);
double tdistribution_quantile(double z, double r);
double tdistribution_quantile_c(double z, double r);

}  // namespace Math
}  // namespace ROOT

#endif
