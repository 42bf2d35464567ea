// A function of x and y (ROOT's TF2): a formula in x and y, or a C++ callable f(x, p) with
// x[0], x[1]; its y range and the number of points drawn along y. Drawn ("colz", "cont",
// any TH2 option) through a TH2D sampled at fNpx x fNpy bin centres, which the function
// owns and the pad shows.
#ifndef ROOTLITE_TF2_H
#define ROOTLITE_TF2_H

#include "TArrayD.h"
#include "TF1.h"

class TH2D;
class TRandom;

class TF2 : public TF1 {
 public:
  TF2();
  TF2(const char* name, const char* formula, Double_t xmin = 0, Double_t xmax = 1, Double_t ymin = 0,
      Double_t ymax = 1);
  template <class Func, class = std::enable_if_t<std::is_invocable_r<double, Func&, Double_t*, Double_t*>::value>>
  TF2(const char* name, Func f, Double_t xmin = 0, Double_t xmax = 1, Double_t ymin = 0, Double_t ymax = 1,
      Int_t npar = 0, Int_t ndim = 2)
      : TF2() {
    InitCallable(name, Wrap(std::move(f)), xmin, xmax, npar, ndim < 2 ? 2 : ndim,
                 std::is_pointer<Func>::value ? EFType::kPtrScalarFreeFcn : EFType::kTemplScalar);
    SetYRange(ymin, ymax);
  }
  ~TF2() override;

  Double_t GetYmin() const { return fYmin; }
  Double_t GetYmax() const { return fYmax; }
  void GetRange(Double_t& xmin, Double_t& ymin, Double_t& xmax, Double_t& ymax) const;
  using TF1::GetRange;
  virtual void SetRange(Double_t xmin, Double_t ymin, Double_t xmax, Double_t ymax);
  using TF1::SetRange;
  Int_t GetNpy() const { return fNpy; }
  // Points along y: 4 to 10000, as ROOT bounds it.
  virtual void SetNpy(Int_t npy = 100);
  Double_t Eval(Double_t x, Double_t y = 0, Double_t z = 0, Double_t t = 0) const override;
  // The function sampled at the bin centres of fNpx x fNpy bins over its range (made again
  // on each call, so it follows the parameters).
  TH2D* GetHistogram();
  // A random point following the function over its range (TF2Random.cpp), ROOT's way: the
  // function's integral over each of fNpx x fNpy cells, a cell drawn by a binary search of
  // the cumulated integrals, x linear within it by the integral, y uniform. rng null:
  // gRandom. (0, 0) with an error when the integral is not positive and finite.
  virtual void GetRandom2(Double_t& xrandom, Double_t& yrandom, TRandom* rng = nullptr);
  // Contour levels for drawing: nlevels given ones, or (levels null) nlevels spread evenly
  // over the values when drawn; nlevels <= 0 removes them. The sampled histogram takes them.
  virtual void SetContour(Int_t nlevels = 20, const Double_t* levels = nullptr);
  virtual void SetContourLevel(Int_t level, Double_t value);
  // The number of levels, copied into `levels` when given.
  virtual Int_t GetContour(Double_t* levels = nullptr);
  virtual Double_t GetContourLevel(Int_t level) const;
  // Draws the sampled histogram with the option ("colz", "cont", ... as a TH2's).
  void Draw(Option_t* option = "") override;
  void Copy(TObject& f) const override;

 private:
  void SetYRange(Double_t ymin, Double_t ymax);

  Double_t fYmin = 0;
  Double_t fYmax = 1;
  Int_t fNpy = 30;
  TArrayD fContour;  // contour levels, kept for the file
  TH2D* fHistogram = nullptr;
  // GetRandom2's cumulated cell integrals and what they were made for (transient).
  std::vector<Double_t> fRandomIntegral;
  std::vector<Double_t> fRandomKey;

  ROOTLITE_CLASSDEF(TF2, 4)
};

#endif
