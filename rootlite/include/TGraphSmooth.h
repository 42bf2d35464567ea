// ROOT's TGraphSmooth: regression smoothers of a graph's points. Approx interpolates the
// points (after sorting them and merging equal x values) linearly or as a step function, at
// equally spaced x or given ones, with a rule for x outside the points' range. The graph it
// returns belongs to the smoother: the next call or the smoother's deletion deletes it, as in
// ROOT. The input graph is left sorted with its x values made unique, also as in ROOT.
// SmoothKern is the Nadaraya-Watson kernel regression of R's ksmooth, SmoothLowess Cleveland's
// robust locally weighted regression (R's lowess). Not offered: SmoothSuper. Not read or
// written to files.
#ifndef ROOTLITE_TGRAPHSMOOTH_H
#define ROOTLITE_TGRAPHSMOOTH_H

#include "TGraph.h"
#include "TNamed.h"

class TGraphSmooth : public TNamed {
 public:
  TGraphSmooth();
  explicit TGraphSmooth(const char* name);
  TGraphSmooth(const TGraphSmooth&) = delete;
  TGraphSmooth& operator=(const TGraphSmooth&) = delete;
  ~TGraphSmooth() override;

  // option "linear" or "constant"; nout points spanning [min x, max x] (at least as many as
  // the distinct x values) unless xout gives nout x values; rule 0: yleft and yright outside
  // the range, 1: zero, 2: the value at the closer end; f in [0, 1] mixes the left and right
  // values of a step; ties "ordered", "mean", "min" or "max" merge the y of equal x ("ordered"
  // merges by the mean, as ROOT does). Null, with a message, for an invalid f or ties, or a
  // graph without points.
  TGraph* Approx(TGraph* grin, Option_t* option = "linear", Int_t nout = 50, Double_t* xout = nullptr,
                 Double_t yleft = 0, Double_t yright = 0, Int_t rule = 0, Double_t f = 0, Option_t* ties = "mean");
  // The kernel regression estimate with a "box" (default) or "normal" kernel scaled so that
  // its quartiles are at +-0.25 bandwidth, at nout points spanning [min x, max x] (at least as
  // many as the points) or at the nout values of xout (sorted); grin's points are left sorted
  // by x. Where no point lies within the kernel's reach the estimate is 0, as in ROOT.
  TGraph* SmoothKern(TGraph* grin, Option_t* option = "normal", Double_t bandwidth = 0.5, Int_t nout = 100,
                     Double_t* xout = nullptr);
  // Cleveland's LOWESS at each of grin's points (sorted by x): local linear fits over the
  // fraction span of the points, iter robustness iterations, points within delta of the last
  // fitted one interpolated (delta 0: 1% of the x range). The result is, as ROOT's, a
  // TGraphErrors whose x errors hold the last robustness weights and y errors the residuals.
  TGraph* SmoothLowess(TGraph* grin, Option_t* option = "", Double_t span = 0.67, Int_t iter = 3,
                       Double_t delta = 0);
  // Sorts grin's points by x.
  void Smoothin(TGraph* grin);
  // The estimate at the np sorted xp from the n sorted points x, y: kernel 1 box, 2 normal.
  static void BDRksmooth(Double_t* x, Double_t* y, Int_t n, Double_t* xp, Double_t* yp, Int_t np, Int_t kernel,
                         Double_t bw);
  // Sorts grin's points by x and merges equal x values by iTies (1 mean, 2 min, 3 max, other
  // mean); for rule 1 or 2 sets ylow and yhigh as Approx uses them.
  void Approxin(TGraph* grin, Int_t iKind, Double_t& ylow, Double_t& yhigh, Int_t rule, Int_t iTies);
  // The value at v of the n sorted points x, y: linear (iKind 1) or a step mixing the values
  // left and right of v by f (other kinds); ylow and yhigh outside [x[0], x[n-1]].
  static Double_t Approx1(Double_t v, Double_t f, Double_t* x, Double_t* y, Int_t n, Int_t iKind, Double_t ylow,
                          Double_t yhigh);

 protected:
  Int_t fNin = 0;
  Int_t fNout = 0;
  TGraph* fGin = nullptr;   // the last input graph (not owned)
  TGraph* fGout = nullptr;  // the last result (owned)
  Double_t fMinX = 0;
  Double_t fMaxX = 0;

  ROOTLITE_CLASSDEF(TGraphSmooth, 1)
};

#endif
