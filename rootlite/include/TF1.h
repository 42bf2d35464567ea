// A one-dimensional function as ROOT stores it (ROOT's TF1, version 12): its formula,
// parameters with errors and limits, range, fit results and saved points. A function is a
// formula (compiled once, on first use) or a C++ callable: a free function, a lambda or
// any object callable as f(double* x, double* p), or a member function of an object. A
// callable has no formula: written to a file, it keeps its values sampled at fNpx + 1
// points (fSave), as ROOT writes it, so other readers can draw it.
#ifndef ROOTLITE_TF1_H
#define ROOTLITE_TF1_H

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "TAttFill.h"
#include "TAttLine.h"
#include "TAttMarker.h"
#include "TFormula.h"
#include "TNamed.h"

class TAxis;
class TRandom;
namespace rootlite {
struct CdfTable;
}
namespace rootlite {
class Formula;
struct FunctionBatch;
}
class TH1;

class TFitResult;

class TF1 : public TNamed, public TAttLine, public TAttFill, public TAttMarker {
 public:
  enum class EFType : Int_t {
    kFormula = 0,
    kPtrScalarFreeFcn,
    kInterpreted,
    kTemplVec,
    kTemplScalar,
    kCompositionFcn
  };

  TF1();
  // A function of x from its expression, whose "[name]" or "[number]" references are the
  // parameters, and where ROOT's predefined functions (gaus, gausn, expo, landau, landaun,
  // polN, each with an optional "(k)" first-parameter index) stand for their expressions
  // (see TFormula).
  TF1(const char* name, const char* formula, Double_t xmin = 0, Double_t xmax = 1);
  // A function of ndim variables with npar parameters from a C++ callable f(x, p) (taking
  // double* or const double*).
  template <class Func, class = std::enable_if_t<std::is_invocable_r<double, Func&, Double_t*, Double_t*>::value>>
  TF1(const char* name, Func f, Double_t xmin = 0, Double_t xmax = 1, Int_t npar = 0, Int_t ndim = 1)
      : TF1() {
    InitCallable(name, Wrap(std::move(f)), xmin, xmax, npar, ndim,
                 std::is_pointer<Func>::value ? EFType::kPtrScalarFreeFcn : EFType::kTemplScalar);
  }
  // A member function (obj->*method)(x, p) of the object `p` points to.
  template <class PtrObj, class MemFn, class = std::enable_if_t<std::is_member_function_pointer<MemFn>::value>>
  TF1(const char* name, const PtrObj& p, MemFn memFn, Double_t xmin, Double_t xmax, Int_t npar, Int_t ndim = 1)
      : TF1() {
    InitCallable(name, Wrap([p, memFn](Double_t* x, Double_t* par) { return ((*p).*memFn)(x, par); }), xmin, xmax,
                 npar, ndim, EFType::kTemplScalar);
  }
  // The same, in ROOT 5's form naming the class and the method (the names are not needed).
  template <class PtrObj, class MemFn, class = std::enable_if_t<std::is_member_function_pointer<MemFn>::value>>
  TF1(const char* name, const PtrObj& p, MemFn memFn, Double_t xmin, Double_t xmax, Int_t npar, const char*,
      const char* = nullptr)
      : TF1(name, p, memFn, xmin, xmax, npar, 1) {}
  ~TF1() override;
  TF1(const TF1&) = delete;
  TF1& operator=(const TF1&) = delete;

  TFormula* GetFormula() const { return fFormula; }
  // The expression ("" for functions that are not formulas).
  TString GetExpFormula() const;
  Int_t GetNpar() const { return fNpar; }
  Int_t GetNdim() const { return fNdim; }
  Double_t GetParameter(Int_t i) const;
  Double_t GetParameter(const char* name) const { return GetParameter(GetParNumber(name)); }
  // The parameters' values (fNpar of them).
  Double_t* GetParameters() const;
  void GetParameters(Double_t* params) const;
  // The value at x with the current parameters: the formula's or the callable's, or for a
  // stored function with neither its saved points (0 without them). NaN where the formula
  // cannot be evaluated.
  virtual Double_t Eval(Double_t x, Double_t y = 0, Double_t z = 0, Double_t t = 0) const;
  // The value at the point x with the parameters `params` (the function's own when null).
  virtual Double_t EvalPar(const Double_t* x, const Double_t* params = nullptr) const;
  Double_t operator()(Double_t x, Double_t y = 0, Double_t z = 0, Double_t t = 0) const { return Eval(x, y, z, t); }
  Double_t operator()(const Double_t* x, const Double_t* params = nullptr) const { return EvalPar(x, params); }
  // Whether the function can be evaluated: a formula muparser understands, or a callable.
  Bool_t IsValid() const;
  // Copies this function (formula or callable, parameters, errors, limits, attributes) into f.
  virtual void Copy(TObject& f) const;
  // Samples the function into fSave: fNpx + 1 values over [xmin, xmax], then xmin and xmax.
  virtual void Save(Double_t xmin, Double_t xmax, Double_t ymin = 0, Double_t ymax = 0, Double_t zmin = 0,
                    Double_t zmax = 0);
  const char* GetParName(Int_t i) const;
  Int_t GetParNumber(const char* name) const;
  Double_t GetParError(Int_t i) const;
  void GetParLimits(Int_t i, Double_t& low, Double_t& high) const;
  void SetParameter(Int_t i, Double_t value);
  void SetParameter(const char* name, Double_t value) { SetParameter(GetParNumber(name), value); }
  void SetParameters(const Double_t* values);
  // The first parameters in order (up to 11, as ROOT's).
  void SetParameters(Double_t p0, Double_t p1 = 0, Double_t p2 = 0, Double_t p3 = 0, Double_t p4 = 0,
                     Double_t p5 = 0, Double_t p6 = 0, Double_t p7 = 0, Double_t p8 = 0, Double_t p9 = 0,
                     Double_t p10 = 0);
  void SetParName(Int_t i, const char* name);
  void SetParNames(const char* n0 = "p0", const char* n1 = "p1", const char* n2 = "p2", const char* n3 = "p3",
                   const char* n4 = "p4", const char* n5 = "p5", const char* n6 = "p6", const char* n7 = "p7",
                   const char* n8 = "p8", const char* n9 = "p9", const char* n10 = "p10");
  void SetParError(Int_t i, Double_t error);
  void SetParErrors(const Double_t* errors);
  // Parameters, errors, chi-square (the minimum when there is none), degrees of freedom and
  // fitted points from a fit's result: parameter i takes the result's indpar[i] (all in order
  // without indpar; a negative index leaves it as it is). ROOT takes a ROOT::Fit::FitResult,
  // of which TFitResult is a kind there; here ROOT::Fit::FitResult is a TFitResult.
  void SetFitResult(const TFitResult& result, const Int_t* indpar = nullptr);
  const Double_t* GetParErrors() const { return fParErrors.data(); }
  // Limits: low < high bound the parameter in fits; low == high (non-zero) fixes it, as
  // FixParameter records it; 0, 0 frees it.
  void SetParLimits(Int_t i, Double_t low, Double_t high);
  // Fixes parameter i at value in fits (recorded as limits value, value; 1, 1 for 0).
  void FixParameter(Int_t i, Double_t value);
  void ReleaseParameter(Int_t i);
  Bool_t IsFixed(Int_t i) const;
  Int_t GetNumberFreeParameters() const;
  // The upper tail probability of the fit's chi-square for its degrees of freedom.
  Double_t GetProb() const;

  // The integral over [a, b] (GSL's adaptive QAGS) to the relative precision epsrel.
  virtual Double_t Integral(Double_t a, Double_t b, Double_t epsrel = 1.e-12);
  // df/dx at x (Richardson's extrapolation of central differences of step eps (xmax - xmin)).
  virtual Double_t Derivative(Double_t x, Double_t* params = nullptr, Double_t eps = 0.001) const;
  // Extremes over [xmin, xmax] (the function's range when xmin >= xmax): a grid of fNpx
  // points refined by Brent's method.
  virtual Double_t GetMaximum(Double_t xmin = 0, Double_t xmax = 0, Double_t epsilon = 1.E-10, Int_t maxiter = 100,
                              Bool_t logx = false) const;
  virtual Double_t GetMinimum(Double_t xmin = 0, Double_t xmax = 0, Double_t epsilon = 1.E-10, Int_t maxiter = 100,
                              Bool_t logx = false) const;
  virtual Double_t GetMaximumX(Double_t xmin = 0, Double_t xmax = 0, Double_t epsilon = 1.E-10, Int_t maxiter = 100,
                               Bool_t logx = false) const;
  virtual Double_t GetMinimumX(Double_t xmin = 0, Double_t xmax = 0, Double_t epsilon = 1.E-10, Int_t maxiter = 100,
                               Bool_t logx = false) const;
  // An x in [xmin, xmax] (the range when xmin >= xmax) where the function equals y.
  virtual Double_t GetX(Double_t y, Double_t xmin = 0, Double_t xmax = 0, Double_t epsilon = 1.E-10,
                        Int_t maxiter = 100, Bool_t logx = false) const;

  // The error of the integral over [a, b] propagated from the parameters' covariance
  // (covmat: GetNpar() x GetNpar(), row by row, as TMatrixDSym::GetMatrixArray gives it; the
  // function's own parameters when params is null): sqrt(g C g), g the integral's derivatives
  // by the parameters. ROOT takes the last fit's matrix when covmat is null; rootlite keeps no
  // last fit, so it refuses (Error, 0).
  Double_t IntegralError(Double_t a, Double_t b, const Double_t* params = nullptr, const Double_t* covmat = nullptr,
                         Double_t epsilon = 1.E-2);
  // The quantiles xq[i] of the function taken as a density over its range, for the
  // probabilities prob[i] (in [0, 1]): the cumulative integral over fNpx bins, inverted
  // linearly within the bin. Returns n; 0, with an error, when the integral is not positive.
  Int_t GetQuantiles(Int_t n, Double_t* xq, const Double_t* prob);
  // Moments of the function taken as a density over [a, b]: int x^n f / int f, and about
  // the mean; Mean and Variance are the first and the second central one. NaN, with an
  // error, when int f is zero or not finite.
  virtual Double_t Moment(Double_t n, Double_t a, Double_t b, const Double_t* params = nullptr,
                          Double_t epsilon = 0.000001);
  virtual Double_t CentralMoment(Double_t n, Double_t a, Double_t b, const Double_t* params = nullptr,
                                 Double_t epsilon = 0.000001);
  virtual Double_t Mean(Double_t a, Double_t b, const Double_t* params = nullptr, Double_t epsilon = 0.000001) {
    return Moment(1, a, b, params, epsilon);
  }
  virtual Double_t Variance(Double_t a, Double_t b, const Double_t* params = nullptr, Double_t epsilon = 0.000001) {
    return CentralMoment(2, a, b, params, epsilon);
  }

  // A user function calls RejectPoint() for a point that is not to be fitted: the fits
  // evaluate a callable at each point with its starting parameters and leave out the points
  // it rejects, as ROOT's fit data do. RejectedPoint tells whether the last call rejected.
  static void RejectPoint(Bool_t point = kTRUE);
  static Bool_t RejectedPoint();

  // The axes a drawing of the function shows: their titles and attributes. ROOT keeps them
  // in the histogram it paints the function through; here the function keeps them (copied
  // with it, not written to files) and its frame or sampled histogram takes them.
  virtual TAxis* GetXaxis() const;
  virtual TAxis* GetYaxis() const;
  virtual TAxis* GetZaxis() const;
  // The attributes set through GetXaxis/GetYaxis/GetZaxis (k = 0, 1, 2), null when none were.
  const TAxis* GetAxisAttributes(Int_t k) const;
  // Draws a copy of the function in the current pad (the copy is the pad's to keep).
  virtual TF1* DrawCopy(Option_t* option = "") const;

  Double_t GetXmin() const { return fXmin; }
  Double_t GetXmax() const { return fXmax; }
  void GetRange(Double_t& xmin, Double_t& xmax) const { xmin = fXmin; xmax = fXmax; }
  virtual void SetRange(Double_t xmin, Double_t xmax);
  Int_t GetNpx() const { return fNpx; }
  // Points drawn: 4 to 10000000, as ROOT bounds it.
  virtual void SetNpx(Int_t npx = 100);
  Double_t GetChisquare() const { return fChisquare; }
  void SetChisquare(Double_t chi2) { fChisquare = chi2; }
  Int_t GetNDF() const;
  void SetNDF(Int_t ndf);
  Int_t GetNumberFitPoints() const { return fNpfits; }
  void SetNumberFitPoints(Int_t npfits) { fNpfits = npfits; }
  Double_t GetMaximumStored() const { return fMaximum; }
  Double_t GetMinimumStored() const { return fMinimum; }
  virtual void SetMaximum(Double_t maximum = -1111) { fMaximum = maximum; }
  virtual void SetMinimum(Double_t minimum = -1111) { fMinimum = minimum; }

  // Saved points: fNpx + 1 values at equal steps over [xmin, xmax], followed by xmin and
  // xmax, as ROOT keeps them. GetSave interpolates linearly between them (0 outside, or
  // without saved points).
  Double_t GetSave(const Double_t* x);
  virtual void SetSavedPoint(Int_t point, Double_t value);
  Int_t GetNsave() const { return Int_t(fSave.size()); }

  // Random numbers following the function over its range (TF1Random.cpp), ROOT's way: the
  // integral over fNpx bins (of log10 x with "LOG", or when xmax / xmin > fNpx unless "LIN"),
  // a binary search of a uniform in it, a parabola within the bin. rng null: gRandom. NaN
  // when the function's integral is zero or not finite. The table is made again when the
  // parameters, range or fNpx change.
  Double_t GetRandom(TRandom* rng = nullptr, Option_t* option = "");
  // The same, restricted to [xmin, xmax] inside the range.
  Double_t GetRandom(Double_t xmin, Double_t xmax, TRandom* rng = nullptr, Option_t* option = "");
 protected:
  using Callable = std::function<Double_t(const Double_t*, const Double_t*)>;
  template <class Func>
  static Callable Wrap(Func f) {
    return [f](const Double_t* x, const Double_t* p) mutable {
      return Double_t(f(const_cast<Double_t*>(x), const_cast<Double_t*>(p)));
    };
  }
  void InitCallable(const char* name, Callable f, Double_t xmin, Double_t xmax, Int_t npar, Int_t ndim, EFType type);
  // Whether the formula is one predefined function alone (and fPredefined its code).
  Bool_t Predefined() const;
  // A formula read as one of ndim variables (TF2's).
  void SetNdimForFormula(Int_t ndim);
  // The compiled formula, made on first use and kept until the formula's names change.
  const rootlite::Formula* Compiled() const;

 private:
  friend struct rootlite::FunctionBatch;  // the fitter's evaluation at many points at once
  // The table GetRandom draws from, made or reused for the current state; null on error.
  const rootlite::CdfTable* CdfTableFor(Option_t* option);
  std::shared_ptr<const rootlite::CdfTable> fCdfTable;  // transient

  void SyncParameters();
  // Versions other than 12 (ROOT 5's TF1 derives from TFormula): through the file's layout.
  void ReadOtherVersion(TBuffer& b, Version_t version, UInt_t start, UInt_t count);

  Double_t fXmin = 0;
  Double_t fXmax = 0;
  Int_t fNpar = 0;
  Int_t fNdim = 1;
  Int_t fNpx = 100;
  EFType fType = EFType::kFormula;
  Int_t fNpfits = 0;
  Int_t fNDF = 0;
  Double_t fChisquare = 0;
  Double_t fMinimum = -1111;
  Double_t fMaximum = -1111;
  std::vector<Double_t> fParErrors;
  std::vector<Double_t> fParMin;
  std::vector<Double_t> fParMax;
  std::vector<Double_t> fSave;
  Bool_t fNormalized = kFALSE;
  Double_t fNormIntegral = 0;
  TFormula* fFormula = nullptr;
  // Parameters of functions that are not formulas (fParams of TF1Parameters in the file).
  std::vector<Double_t> fParameters;
  std::vector<std::string> fParNames;
  Callable fFunctor;                                     //! the callable of a C++ function
  mutable std::shared_ptr<TObject> fParamsRecord;        //! fParams as last written
  mutable std::shared_ptr<rootlite::Formula> fCompiled;  //! the formula as compiled
  mutable Bool_t fCompileFailed = kFALSE;                //!
  // ROOT's code of a predefined function alone (gaus 100, expo 200, polN 300 + N, landau
  // 400), evaluated in C++ as ROOT evaluates them; 0 for other formulas, -1 not yet known.
  mutable Int_t fPredefined = -1;                        //!
  mutable std::shared_ptr<TAxis> fAxes[3];               //! attributes of the drawing's axes

  ROOTLITE_CLASSDEF(TF1, 12)
};

#endif
