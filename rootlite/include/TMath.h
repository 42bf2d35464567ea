// ROOT's TMath: constants and the numeric functions histograms and painting use.
#ifndef ROOTLITE_TMATH_H
#define ROOTLITE_TMATH_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "Rtypes.h"

namespace TMath {

constexpr Double_t Pi() { return 3.14159265358979323846; }
constexpr Double_t TwoPi() { return 2.0 * Pi(); }
constexpr Double_t PiOver2() { return Pi() / 2.0; }
constexpr Double_t PiOver4() { return Pi() / 4.0; }
constexpr Double_t InvPi() { return 1.0 / Pi(); }
constexpr Double_t RadToDeg() { return 180.0 / Pi(); }
constexpr Double_t DegToRad() { return Pi() / 180.0; }
constexpr Double_t Sqrt2() { return 1.4142135623730950488016887242097; }
constexpr Double_t E() { return 2.71828182845904523536; }
constexpr Double_t Ln10() { return 2.30258509299404568402; }
constexpr Double_t LogE() { return 0.43429448190325182765; }

inline Short_t Abs(Short_t d) { return d >= 0 ? d : static_cast<Short_t>(-d); }
inline Int_t Abs(Int_t d) { return std::abs(d); }
inline Long_t Abs(Long_t d) { return std::labs(d); }
inline Long64_t Abs(Long64_t d) { return std::llabs(d); }
inline Float_t Abs(Float_t d) { return std::fabs(d); }
inline Double_t Abs(Double_t d) { return std::fabs(d); }
inline LongDouble_t Abs(LongDouble_t d) { return std::fabs(d); }

template <typename T>
inline T Min(T a, T b) { return a <= b ? a : b; }
template <typename T>
inline T Max(T a, T b) { return a >= b ? a : b; }
inline Short_t Min(Short_t a, Short_t b) { return a <= b ? a : b; }
inline Int_t Min(Int_t a, Int_t b) { return a <= b ? a : b; }
inline UInt_t Min(UInt_t a, UInt_t b) { return a <= b ? a : b; }
inline Long64_t Min(Long64_t a, Long64_t b) { return a <= b ? a : b; }
inline Float_t Min(Float_t a, Float_t b) { return a <= b ? a : b; }
inline Double_t Min(Double_t a, Double_t b) { return a <= b ? a : b; }
inline Short_t Max(Short_t a, Short_t b) { return a >= b ? a : b; }
inline Int_t Max(Int_t a, Int_t b) { return a >= b ? a : b; }
inline UInt_t Max(UInt_t a, UInt_t b) { return a >= b ? a : b; }
inline Long64_t Max(Long64_t a, Long64_t b) { return a >= b ? a : b; }
inline Float_t Max(Float_t a, Float_t b) { return a >= b ? a : b; }
inline Double_t Max(Double_t a, Double_t b) { return a >= b ? a : b; }
// lb when x < lb, ub when x > ub, else x.
template <typename T>
inline T Range(T lb, T ub, T x) { return x < lb ? lb : (x > ub ? ub : x); }

inline Double_t Sqrt(Double_t x) { return std::sqrt(x); }
inline Double_t Power(Double_t x, Double_t y) { return std::pow(x, y); }
inline Double_t Power(Double_t x, Int_t y) { return std::pow(x, y); }
inline Double_t Exp(Double_t x) { return std::exp(x); }
inline Double_t Log(Double_t x) { return std::log(x); }
inline Double_t Log10(Double_t x) { return std::log10(x); }
inline Double_t Log2(Double_t x) { return std::log2(x); }
inline Double_t Floor(Double_t x) { return std::floor(x); }
inline Double_t Ceil(Double_t x) { return std::ceil(x); }
inline Int_t FloorNint(Double_t x) { return static_cast<Int_t>(std::floor(x)); }
inline Int_t CeilNint(Double_t x) { return static_cast<Int_t>(std::ceil(x)); }
inline Double_t Sin(Double_t x) { return std::sin(x); }
inline Double_t Cos(Double_t x) { return std::cos(x); }
inline Double_t Tan(Double_t x) { return std::tan(x); }
inline Double_t ASin(Double_t x) { return x < -1 ? -PiOver2() : (x > 1 ? PiOver2() : std::asin(x)); }
inline Double_t ACos(Double_t x) { return x < -1 ? Pi() : (x > 1 ? 0 : std::acos(x)); }
inline Double_t ATan(Double_t x) { return std::atan(x); }
inline Double_t ATan2(Double_t y, Double_t x) { return x != 0 ? std::atan2(y, x) : (y > 0 ? PiOver2() : (y < 0 ? -PiOver2() : 0)); }
inline Double_t Hypot(Double_t x, Double_t y) { return std::hypot(x, y); }
inline Long_t Hypot(Long_t x, Long_t y) { return static_cast<Long_t>(std::hypot(static_cast<double>(x), static_cast<double>(y)) + 0.5); }
inline Double_t Erf(Double_t x) { return std::erf(x); }
inline Double_t Erfc(Double_t x) { return std::erfc(x); }
// exp(-0.5 ((x - mean) / sigma)^2), divided by sqrt(2 pi) sigma when norm.
Double_t Gaus(Double_t x, Double_t mean = 0, Double_t sigma = 1, Bool_t norm = kFALSE);

// Densities, probabilities and special functions, as ROOT's TMath computes them.
inline Double_t Sq(Double_t x) { return x * x; }
// The Landau density (CERNLIB's DENLAN) at (x - mpv) / sigma, divided by sigma when norm;
// 0 when sigma <= 0. Its maximum lies at -0.22278 for mpv 0 and sigma 1.
Double_t Landau(Double_t x, Double_t mpv = 0, Double_t sigma = 1, Bool_t norm = kFALSE);
// par^x e^-par / Gamma(x + 1) for real x (0 for x < 0, NaN for par < 0); PoissonI: at Int_t(x).
Double_t Poisson(Double_t x, Double_t par);
Double_t PoissonI(Double_t x, Double_t par);
// The probability that a chi-square of ndf degrees of freedom exceeds chi2 (0 when ndf <= 0).
Double_t Prob(Double_t chi2, Int_t ndf);
// The chi-square value exceeded with probability 1 - p; 0 outside 0 < p < 1 or for ndf <= 0.
Double_t ChisquareQuantile(Double_t p, Double_t ndf);
// The standard normal cumulative distribution.
Double_t Freq(Double_t x);
// gamma / 2 pi / ((x - mean)^2 + gamma^2 / 4).
Double_t BreitWigner(Double_t x, Double_t mean = 0, Double_t gamma = 1);
Double_t Gamma(Double_t z);
// The regularised lower incomplete gamma function P(a, x) (0 for a <= 0 or x <= 0).
Double_t Gamma(Double_t a, Double_t x);
Double_t LnGamma(Double_t z);
// The binomial coefficient n! / (k! (n - k)!); 0 when n < 0, k < 0 or k > n.
Double_t Binomial(Int_t n, Int_t k);

// Distributions as ROOT's TMath defines them (TMathDistributions.cpp). Parameters outside
// their range give ROOT's error message and 0.
// The relativistic Breit-Wigner of mass median and width gamma at energy x.
Double_t BreitWignerRelativistic(Double_t x, Double_t median = 0, Double_t gamma = 1);
// The beta function, and the regularised incomplete beta function I_x(a, b).
Double_t Beta(Double_t p, Double_t q);
Double_t BetaIncomplete(Double_t x, Double_t a, Double_t b);
// The beta density x^(p-1) (1-x)^(q-1) / B(p, q) on [0, 1], and its cumulative.
Double_t BetaDist(Double_t x, Double_t p, Double_t q);
Double_t BetaDistI(Double_t x, Double_t p, Double_t q);
// The Laplace density exp(-|x - alpha| / beta) / (2 beta), and its cumulative.
Double_t LaplaceDist(Double_t x, Double_t alpha = 0, Double_t beta = 1);
Double_t LaplaceDistI(Double_t x, Double_t alpha = 0, Double_t beta = 1);
// Student's t density of ndf degrees of freedom, its cumulative, and the quantile of
// probability p (lower tail; upper tail when !lower_tail).
Double_t Student(Double_t T, Double_t ndf);
Double_t StudentI(Double_t T, Double_t ndf);
Double_t StudentQuantile(Double_t p, Double_t ndf, Bool_t lower_tail = kTRUE);
// The F density of N and M degrees of freedom, and its cumulative.
Double_t FDist(Double_t F, Double_t N, Double_t M);
Double_t FDistI(Double_t F, Double_t N, Double_t M);
// The gamma density of shape gamma, location mu and scale beta.
Double_t GammaDist(Double_t x, Double_t gamma, Double_t mu = 0, Double_t beta = 1);
// The log-normal density of shape sigma, location theta and scale m.
Double_t LogNormal(Double_t x, Double_t sigma, Double_t theta = 0, Double_t m = 1);
// The quantiles of the sample x[0..n) for the nprob probabilities prob (Hyndman and Fan's
// type 7, ROOT's default: linear between the order statistics at (n - 1) p), into quantiles;
// isSorted says x is already in increasing order.
void Quantiles(Int_t n, Int_t nprob, Double_t* x, Double_t* quantiles, Double_t* prob, Bool_t isSorted = kTRUE,
               Int_t* index = nullptr, Int_t type = 7);
// The quantile of the standard normal distribution.
Double_t NormQuantile(Double_t p);
// Bessel functions: J0, J1, Y0, Y1 and the modified I0, I1, K0, K1.
Double_t BesselJ0(Double_t x);
Double_t BesselJ1(Double_t x);
Double_t BesselY0(Double_t x);
Double_t BesselY1(Double_t x);
Double_t BesselI0(Double_t x);
Double_t BesselI1(Double_t x);
Double_t BesselK0(Double_t x);
Double_t BesselK1(Double_t x);

// The next permutation of a[0..n) in lexicographic order (equal values kept together, so each
// distinct arrangement comes once); kFALSE after the last.
inline Bool_t Permute(Int_t n, Int_t* a) { return n > 0 && std::next_permutation(a, a + n); }

// Nearest integer, halves to the even neighbour (ROOT's TMath::Nint).
template <typename T>
inline Int_t Nint(T x) {
  Int_t i;
  if (x >= 0) {
    i = static_cast<Int_t>(x + 0.5);
    if ((i & 1) && x + 0.5 == static_cast<T>(i)) i--;
  } else {
    i = static_cast<Int_t>(x - 0.5);
    if ((i & 1) && x - 0.5 == static_cast<T>(i)) i++;
  }
  return i;
}

inline Bool_t Even(Long_t a) { return !(a & 1); }
inline Bool_t Odd(Long_t a) { return (a & 1); }
// |a| with the sign of b.
template <typename T1, typename T2>
inline T1 Sign(T1 a, T2 b) { return (b >= 0) ? Abs(a) : -Abs(a); }
inline Bool_t IsNaN(Double_t x) { return std::isnan(x); }
inline Bool_t IsNaN(Float_t x) { return std::isnan(x); }
inline Bool_t Finite(Double_t x) { return std::isfinite(x); }
inline Bool_t Finite(Float_t x) { return std::isfinite(x); }
inline Double_t Infinity() { return std::numeric_limits<Double_t>::infinity(); }
inline Double_t QuietNaN() { return std::numeric_limits<Double_t>::quiet_NaN(); }
inline Bool_t AreEqualAbs(Double_t a, Double_t b, Double_t epsilon) { return std::fabs(a - b) < epsilon; }
inline Bool_t AreEqualRel(Double_t a, Double_t b, Double_t epsilon) {
  return std::fabs(a - b) <= 0.5 * epsilon * (std::fabs(a) + std::fabs(b));
}

template <typename T>
inline T MinElement(Long64_t n, const T* a) { return n > 0 ? *std::min_element(a, a + n) : T(); }
template <typename T>
inline T MaxElement(Long64_t n, const T* a) { return n > 0 ? *std::max_element(a, a + n) : T(); }
// Index of the first smallest / largest element, -1 for an empty array.
template <typename T>
inline Long64_t LocMin(Long64_t n, const T* a) { return n > 0 ? std::min_element(a, a + n) - a : -1; }
template <typename T>
inline Long64_t LocMax(Long64_t n, const T* a) { return n > 0 ? std::max_element(a, a + n) - a : -1; }
template <typename T>
inline Double_t Mean(Long64_t n, const T* a) {
  if (n <= 0) return 0;
  Double_t s = 0;
  for (Long64_t i = 0; i < n; ++i) s += a[i];
  return s / n;
}

// The standard deviation of a[0..n) with n - 1 in the denominator (0 for fewer than 2);
// ROOT's RMS is this too.
template <typename T>
inline Double_t StdDev(Long64_t n, const T* a) {
  if (n < 2) return 0;
  const Double_t mean = Mean(n, a);
  Double_t tot = 0;
  for (Long64_t i = 0; i < n; ++i) tot += (Double_t(a[i]) - mean) * (Double_t(a[i]) - mean);
  return std::sqrt(tot / Double_t(n - 1));
}
template <typename T>
inline Double_t RMS(Long64_t n, const T* a) { return StdDev(n, a); }

// In the sorted array a[0..n), the index of the last element <= value, -1 when value < a[0].
template <typename T>
inline Long64_t BinarySearch(Long64_t n, const T* array, T value) {
  const T* pind = std::lower_bound(array, array + n, value);
  if (pind != array + n && *pind == value) return pind - array;
  return pind - array - 1;
}

// index[] gets the order of a[0..n) (increasing, or decreasing when down).
template <typename Element, typename Index>
inline void Sort(Index n, const Element* a, Index* index, Bool_t down = kTRUE) {
  for (Index i = 0; i < n; ++i) index[i] = i;
  if (down)
    std::stable_sort(index, index + n, [a](Index i, Index j) { return a[i] > a[j]; });
  else
    std::stable_sort(index, index + n, [a](Index i, Index j) { return a[i] < a[j]; });
}

// Whether (xp, yp) lies inside the polygon of the np vertices x[], y[] (closed from the last
// vertex back to the first): the even-odd rule, as ROOT counts crossings of a horizontal ray.
template <typename T>
inline Bool_t IsInside(T xp, T yp, Int_t np, const T* x, const T* y) {
  Bool_t inside = kFALSE;
  for (Int_t i = 0, j = np - 1; i < np; j = i++) {
    if ((y[i] < yp && y[j] >= yp) || (y[j] < yp && y[i] >= yp)) {
      if (x[i] + (yp - y[i]) / (y[j] - y[i]) * (x[j] - x[i]) < xp) inside = !inside;
    }
  }
  return inside;
}

}  // namespace TMath

#endif
