// ROOT's special functions (ROOT::Math, MathCore and MathMore), evaluated by GSL as MathMore
// evaluates them. Outside a function's domain the result is NaN.
#ifndef ROOTLITE_MATH_SPECFUNC_H
#define ROOTLITE_MATH_SPECFUNC_H

namespace ROOT {
namespace Math {

double tgamma(double x);
double lgamma(double x);
double beta(double x, double y);
double erf(double x);
double erfc(double x);
// The regularised incomplete gamma functions P(a, x) and Q(a, x) = 1 - P(a, x).
double inc_gamma(double a, double x);
double inc_gamma_c(double a, double x);
// The regularised incomplete beta function I_x(a, b).
double inc_beta(double x, double a, double b);
// The Legendre polynomial P_l(x), |x| <= 1.
double legendre(unsigned l, double x);
// The Laguerre polynomial L_n(x).
double laguerre(unsigned n, double x);
// Cylindrical Bessel functions of real order nu: J, the modified I and K, Neumann's Y.
double cyl_bessel_j(double nu, double x);
double cyl_bessel_i(double nu, double x);
double cyl_bessel_k(double nu, double x);
double cyl_neumann(double nu, double x);
// Spherical Bessel and Neumann functions j_n(x), y_n(x).
double sph_bessel(unsigned n, double x);
double sph_neumann(unsigned n, double x);
// The exponential integral Ei(x) and Riemann's zeta function.
double expint(double x);
double riemann_zeta(double x);

}  // namespace Math
}  // namespace ROOT

#endif
