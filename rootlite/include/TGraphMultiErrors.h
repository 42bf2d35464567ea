// A graph with asymmetric x errors and several sets of asymmetric y errors (statistical,
// systematic, ...), as ROOT's TGraphMultiErrors; each set has its own fill and line
// attributes. The y error a fit or GetErrorYlow/high sees is the sets' sum by the summation
// mode: the first set only, the square root of the sum of squares, or the sum of the
// absolute values. Drawn with options per set separated by ';' (the first part for the
// graph and its x errors); "s" in the first part draws each set in its own attributes and
// "s=f" in a set's part scales the x width of its boxes.
#ifndef ROOTLITE_TGRAPHMULTIERRORS_H
#define ROOTLITE_TGRAPHMULTIERRORS_H

#include <vector>

#include "TAttFill.h"
#include "TAttLine.h"
#include "TGraph.h"

class TGraphMultiErrors : public TGraph {
 public:
  enum ESummationModes {
    kOnlyFirst = 0,  // only the first set
    kSquareSum = 1,  // the square root of the sum of squares
    kAbsSum = 2      // the sum of the absolute values
  };

  TGraphMultiErrors();
  TGraphMultiErrors(const Char_t* name, const Char_t* title);
  TGraphMultiErrors(Int_t np, Int_t ne = 1);
  TGraphMultiErrors(const Char_t* name, const Char_t* title, Int_t np, Int_t ne = 1);
  // One set of y errors; any error array may be null (zeros).
  TGraphMultiErrors(Int_t np, const Double_t* x, const Double_t* y, const Double_t* exL = nullptr,
                    const Double_t* exH = nullptr, const Double_t* eyL = nullptr, const Double_t* eyH = nullptr,
                    Int_t m = kOnlyFirst);
  TGraphMultiErrors(const Char_t* name, const Char_t* title, Int_t np, const Double_t* x, const Double_t* y,
                    const Double_t* exL = nullptr, const Double_t* exH = nullptr, const Double_t* eyL = nullptr,
                    const Double_t* eyH = nullptr, Int_t m = kOnlyFirst);
  TGraphMultiErrors(Int_t np, const Float_t* x, const Float_t* y, const Float_t* exL = nullptr,
                    const Float_t* exH = nullptr, const Float_t* eyL = nullptr, const Float_t* eyH = nullptr,
                    Int_t m = kOnlyFirst);
  TGraphMultiErrors(const Char_t* name, const Char_t* title, Int_t np, const Float_t* x, const Float_t* y,
                    const Float_t* exL = nullptr, const Float_t* exH = nullptr, const Float_t* eyL = nullptr,
                    const Float_t* eyH = nullptr, Int_t m = kOnlyFirst);
  // ne sets, eyL[e] and eyH[e] each np values long.
  TGraphMultiErrors(Int_t np, Int_t ne, const Double_t* x, const Double_t* y, const Double_t* exL,
                    const Double_t* exH, std::vector<std::vector<Double_t>> eyL,
                    std::vector<std::vector<Double_t>> eyH, Int_t m = kOnlyFirst);
  TGraphMultiErrors(const Char_t* name, const Char_t* title, Int_t np, Int_t ne, const Double_t* x,
                    const Double_t* y, const Double_t* exL, const Double_t* exH,
                    std::vector<std::vector<Double_t>> eyL, std::vector<std::vector<Double_t>> eyH,
                    Int_t m = kOnlyFirst);
  ~TGraphMultiErrors() override = default;

  // Adds a set of y errors (np values, null arrays for zeros) drawn in the graph's present
  // fill and line attributes; np must be the number of points.
  virtual void AddYError(Int_t np, const Double_t* eyL = nullptr, const Double_t* eyH = nullptr);
  // Removes set e (the last one stays: a graph keeps at least one set).
  virtual void DeleteYError(Int_t e);
  void ComputeRange(Double_t& xmin, Double_t& ymin, Double_t& xmax, Double_t& ymax) const override;
  void SetPoint(Int_t i, Double_t x, Double_t y) override;

  // Quadratic means of the low and high errors; -1 for a point or set that does not exist.
  virtual Double_t GetErrorX(Int_t i) const;
  virtual Double_t GetErrorY(Int_t i) const;
  virtual Double_t GetErrorY(Int_t i, Int_t e) const;
  virtual Double_t GetErrorXlow(Int_t i) const;
  virtual Double_t GetErrorXhigh(Int_t i) const;
  // The summed errors of point i.
  virtual Double_t GetErrorYlow(Int_t i) const;
  virtual Double_t GetErrorYhigh(Int_t i) const;
  virtual Double_t GetErrorYlow(Int_t i, Int_t e) const;
  virtual Double_t GetErrorYhigh(Int_t i, Int_t e) const;

  virtual Double_t* GetEXlow() const { return Data(fExL); }
  virtual Double_t* GetEXhigh() const { return Data(fExH); }
  // The summed y errors (computed when asked), or those of set e (null if no such set).
  virtual Double_t* GetEYlow() const;
  virtual Double_t* GetEYhigh() const;
  virtual Double_t* GetEYlow(Int_t e);
  virtual Double_t* GetEYhigh(Int_t e);

  // The attributes of set e, null when there is no such set.
  virtual TAttFill* GetAttFill(Int_t e);
  virtual TAttLine* GetAttLine(Int_t e);
  using TAttFill::GetFillColor;
  using TAttFill::GetFillStyle;
  virtual Color_t GetFillColor(Int_t e) const;
  virtual Style_t GetFillStyle(Int_t e) const;
  using TAttLine::GetLineColor;
  using TAttLine::GetLineStyle;
  using TAttLine::GetLineWidth;
  virtual Color_t GetLineColor(Int_t e) const;
  virtual Style_t GetLineStyle(Int_t e) const;
  virtual Width_t GetLineWidth(Int_t e) const;

  Int_t GetSumErrorsMode() const { return fSumErrorsMode; }
  Int_t GetNYErrors() const { return fNYErrors; }
  void Print(Option_t* chopt = "") const override;

  // The errors of point i in its first ne sets (a point past the end is added at (0, 0)).
  virtual void SetPointError(Int_t i, Int_t ne, Double_t exL, Double_t exH, const Double_t* eyL,
                             const Double_t* eyH);
  virtual void SetPointEX(Int_t i, Double_t exL, Double_t exH);
  virtual void SetPointEXlow(Int_t i, Double_t exL);
  virtual void SetPointEXhigh(Int_t i, Double_t exH);
  virtual void SetPointEY(Int_t i, Int_t ne, const Double_t* eyL, const Double_t* eyH);
  virtual void SetPointEYlow(Int_t i, Int_t ne, const Double_t* eyL);
  virtual void SetPointEYhigh(Int_t i, Int_t ne, const Double_t* eyH);
  virtual void SetPointEY(Int_t i, Int_t e, Double_t eyL, Double_t eyH);
  virtual void SetPointEYlow(Int_t i, Int_t e, Double_t eyL);
  virtual void SetPointEYhigh(Int_t i, Int_t e, Double_t eyH);
  // The first np points' errors of set e.
  virtual void SetEY(Int_t e, Int_t np, const Double_t* eyL, const Double_t* eyH);
  virtual void SetEYlow(Int_t e, Int_t np, const Double_t* eyL);
  virtual void SetEYhigh(Int_t e, Int_t np, const Double_t* eyH);
  // 0, 1 or 2 (others are refused with a message).
  virtual void SetSumErrorsMode(Int_t m);

  virtual void SetAttFill(Int_t e, TAttFill* taf);
  virtual void SetAttLine(Int_t e, TAttLine* tal);
  using TAttFill::SetFillColor;
  using TAttFill::SetFillStyle;
  virtual void SetFillColor(Int_t e, Color_t fcolor);
  virtual void SetFillStyle(Int_t e, Style_t fstyle);
  using TAttLine::SetLineColor;
  using TAttLine::SetLineStyle;
  using TAttLine::SetLineWidth;
  virtual void SetLineColor(Int_t e, Color_t lcolor);
  virtual void SetLineStyle(Int_t e, Style_t lstyle);
  virtual void SetLineWidth(Int_t e, Width_t lwidth);

 protected:
  void ReorderPoints(const std::vector<Int_t>& from) override;
  Double_t* Data(const std::vector<Double_t>& v) const {
    return fNpoints ? const_cast<Double_t*>(v.data()) : nullptr;
  }
  bool HasSet(Int_t e) const { return e >= 0 && e < fNYErrors; }
  bool HasPoint(Int_t i) const { return i >= 0 && i < fNpoints; }
  // Every array the length of the points, the attributes one per set.
  void FitSizes();
  void CalcYErrorsSum() const;

  Int_t fNYErrors = 0;
  Int_t fSumErrorsMode = kOnlyFirst;
  std::vector<Double_t> fExL;
  std::vector<Double_t> fExH;
  std::vector<std::vector<Double_t>> fEyL;
  std::vector<std::vector<Double_t>> fEyH;
  mutable std::vector<Double_t> fEyLSum;  //! the summed errors, made when asked
  mutable std::vector<Double_t> fEyHSum;  //!
  std::vector<TAttFill> fAttFill;
  std::vector<TAttLine> fAttLine;

  ROOTLITE_CLASSDEF(TGraphMultiErrors, 1)
};

#endif
