// A set of (x, y) points, as ROOT's TGraph. Its axes belong to an internal TH1F made on
// demand (GetHistogram), which spans the points with a 10% margin and is in no directory.
#ifndef ROOTLITE_TGRAPH_H
#define ROOTLITE_TGRAPH_H

#include <vector>

#include "TAttFill.h"
#include "TAttLine.h"
#include "TAttMarker.h"
#include "TFitResultPtr.h"
#include "TNamed.h"

class TAxis;
class TF1;
class TH1F;
class TList;
class TSpline;

class TGraph : public TNamed, public TAttLine, public TAttFill, public TAttMarker {
 public:
  enum EStatusBits {
    kClipFrame = BIT(10),
    kResetHisto = BIT(17),
    kNotEditable = BIT(18),
    kIsSortedX = BIT(19),
    kIsHighlight = BIT(20)
  };

  TGraph();
  // n points, all at (0, 0).
  explicit TGraph(Int_t n);
  TGraph(Int_t n, const Int_t* x, const Int_t* y);
  TGraph(Int_t n, const Float_t* x, const Float_t* y);
  TGraph(Int_t n, const Double_t* x, const Double_t* y);
  ~TGraph() override;
  TGraph(const TGraph&) = delete;
  TGraph& operator=(const TGraph&) = delete;

  Int_t GetN() const { return fNpoints; }
  Double_t* GetX() const { return fX; }
  Double_t* GetY() const { return fY; }
  // Sets point i, growing the graph when i is past its end (new points between are zero).
  virtual void SetPoint(Int_t i, Double_t x, Double_t y);
  // Copies point i into x, y; returns i, or -1 when there is no such point.
  virtual Int_t GetPoint(Int_t i, Double_t& x, Double_t& y) const;
  // Bounding box of the points (positive minima on a logarithmic pad axis).
  virtual void ComputeRange(Double_t& xmin, Double_t& ymin, Double_t& xmax, Double_t& ymax) const;

  // The title is kept whole; the internal histogram splits "title;x;y" into its axis titles.
  void SetTitle(const char* title = "") override;
  void SetName(const char* name = "") override;
  void SetNameTitle(const char* name = "", const char* title = "") override;
  TH1F* GetHistogram() const;
  TAxis* GetXaxis() const;
  TAxis* GetYaxis() const;
  TList* GetListOfFunctions() const { return fFunctions; }
  // The object of that name among the functions (a fit's function, a statistics box), or null.
  TObject* FindObject(const char* name) const;
  TObject* FindObject(const TObject* obj) const;

  // Fitting (TGraphFit.cpp): as TH1::Fit, over the points with x in [xmin, xmax] (all when
  // xmin >= xmax; the function's range with "R"). Points weigh by their y errors (all 1
  // without errors or with "W"); x errors enter as ROOT's effective variance unless "EX0".
  virtual TFitResultPtr Fit(TF1* f1, Option_t* option = "", Option_t* goption = "", Double_t xmin = 0,
                            Double_t xmax = 0);
  virtual TFitResultPtr Fit(const char* formula, Option_t* option = "", Option_t* goption = "", Double_t xmin = 0,
                            Double_t xmax = 0);
  TF1* GetFunction(const char* name) const;

  // A deleted object leaves the list of functions; a deleted histogram is no longer the graph's.
  void RecursiveRemove(TObject* obj) override;
  virtual Double_t GetMaximum() const { return fMaximum; }
  virtual Double_t GetMinimum() const { return fMinimum; }
  virtual void SetMaximum(Double_t maximum = -1111);
  virtual void SetMinimum(Double_t minimum = -1111);

  // Adds the graph to the current pad with the option in lower case; an option with "a"
  // (axes) clears the pad first.
  void Draw(Option_t* option = "") override;
  // One line per point on stdout, as ROOT's: "x[i]=..., y[i]=..." (with the errors in the
  // graphs that have them).
  void Print(Option_t* option = "") const override;

  // ---- Graphs built and used in macros (TGraphOps.cpp, TGraphFile.cpp) ----
  // The points of a text file, one per line, read with a scanf format of %lg (a value kept)
  // and %*lg or %*s (a field skipped). With `option` empty the format is applied to each line;
  // otherwise the characters of `option` delimit the fields and the format only says which
  // fields are kept. Lines that do not give both values are skipped; a file that cannot be
  // opened, or a format other than these, makes a zombie graph without points.
  TGraph(const char* filename, const char* format = "%lg %lg", Option_t* option = "");
  // Resizes to n points (new ones at (0, 0)).
  virtual void Set(Int_t n);
  // Removes point i; returns i, or -1 when there is no such point.
  virtual Int_t RemovePoint(Int_t ipoint);
  // Orders points low..high (high -1111: the last) by `greater`; CompareX ascending over the
  // whole graph marks it sorted in x.
  typedef Bool_t (*Comparison)(const TGraph*, Int_t, Int_t);
  virtual void Sort(Comparison greater = &TGraph::CompareX, Bool_t ascending = kTRUE, Int_t low = 0,
                    Int_t high = -1111);
  static Bool_t CompareX(const TGraph* gr, Int_t left, Int_t right);
  static Bool_t CompareY(const TGraph* gr, Int_t left, Int_t right);
  static Bool_t CompareRadius(const TGraph* gr, Int_t left, Int_t right);
  static Bool_t CompareArg(const TGraph* gr, Int_t left, Int_t right);
  // y at x: linear between the neighbouring points (extrapolated outside them), or with
  // option "S" on the cubic spline through the points in x order (not-a-knot ends, as ROOT's
  // TSpline3). `spline` is not supported here and must be null.
  virtual Double_t Eval(Double_t x, TSpline* spline = nullptr, Option_t* option = "") const;
  // Mean and RMS of the x (axis 1) or y (axis 2) values of the points.
  virtual Double_t GetMean(Int_t axis = 1) const;
  virtual Double_t GetRMS(Int_t axis = 1) const;
  // Area of the polygon of points first..last (last -1: the final point).
  virtual Double_t Integral(Int_t first = 0, Int_t last = -1) const;
  // 1 when (x, y) is inside the polygon of the points (TMath::IsInside), else 0.
  virtual Int_t IsInside(Double_t x, Double_t y) const;
  // y becomes f(x, y) at every point (graphs with errors transform their y errors too).
  virtual void Apply(TF1* f);
  // ---- end of the graphs built in macros ----

 protected:
  // Room for at least n points, keeping the first fNpoints.
  void Reserve(Int_t n);
  // Rearranges the points: new point k is old point from[k] (-1: a new point at zero). Graphs
  // with errors rearrange their errors the same way.
  virtual void ReorderPoints(const std::vector<Int_t>& from);

  Int_t fMaxSize = 0;  //! capacity of fX and fY
  Int_t fNpoints = 0;
  Double_t* fX = nullptr;
  Double_t* fY = nullptr;
  TList* fFunctions = nullptr;
  mutable TH1F* fHistogram = nullptr;
  Double_t fMinimum = -1111;
  Double_t fMaximum = -1111;

 private:
  void Init(Int_t n);

  ROOTLITE_CLASSDEF(TGraph, 4)
};

#endif
