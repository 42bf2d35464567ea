// A set of points (x, y, z), as ROOT's TGraph2D: drawn as 3-D markers ("P", "P0", "PCOL"),
// or through the histogram of z interpolated linearly on its Delaunay triangles over an
// fNpx x fNpy grid ("COLZ", "CONT", "SURF1", "LEGO", any TH2 option); fitted by a TF2;
// projected onto x, y or both.
#ifndef ROOTLITE_TGRAPH2D_H
#define ROOTLITE_TGRAPH2D_H

#include <memory>
#include <vector>

#include "TAttFill.h"
#include "TAttLine.h"
#include "TAttMarker.h"
#include "TDirectory.h"  // SetDirectory(gDirectory), as ROOT's headers bring it
#include "TFitResultPtr.h"
#include "TNamed.h"

class TAxis;
class TF2;
class TH1;
class TH2D;
class TList;

namespace rootlite {
class Delaunay;
}

class TGraph2D : public TNamed, public TAttLine, public TAttFill, public TAttMarker {
 public:
  TGraph2D();
  explicit TGraph2D(Int_t n);
  TGraph2D(Int_t n, const Int_t* x, const Int_t* y, const Int_t* z);
  TGraph2D(Int_t n, const Float_t* x, const Float_t* y, const Float_t* z);
  TGraph2D(Int_t n, const Double_t* x, const Double_t* y, const Double_t* z);
  TGraph2D(const char* name, const char* title, Int_t n, const Double_t* x, const Double_t* y, const Double_t* z);
  ~TGraph2D() override;
  TGraph2D(const TGraph2D&) = delete;
  TGraph2D& operator=(const TGraph2D&) = delete;

  // Sets point i, growing the graph when i is past its end.
  virtual void SetPoint(Int_t i, Double_t x, Double_t y, Double_t z);
  virtual void AddPoint(Double_t x, Double_t y, Double_t z) { SetPoint(fNpoints, x, y, z); }
  virtual Int_t GetPoint(Int_t i, Double_t& x, Double_t& y, Double_t& z) const;
  // Resizes to n points (new ones at zero).
  virtual void Set(Int_t n);
  Int_t GetN() const { return fNpoints; }
  Double_t* GetX() const { return fNpoints ? const_cast<Double_t*>(fX.data()) : nullptr; }
  Double_t* GetY() const { return fNpoints ? const_cast<Double_t*>(fY.data()) : nullptr; }
  Double_t* GetZ() const { return fNpoints ? const_cast<Double_t*>(fZ.data()) : nullptr; }
  virtual Double_t* GetEX() const { return nullptr; }
  virtual Double_t* GetEY() const { return nullptr; }
  virtual Double_t* GetEZ() const { return nullptr; }
  virtual Double_t GetErrorX(Int_t) const { return -1; }
  virtual Double_t GetErrorY(Int_t) const { return -1; }
  virtual Double_t GetErrorZ(Int_t) const { return -1; }
  Double_t GetXmin() const;
  Double_t GetXmax() const;
  Double_t GetYmin() const;
  Double_t GetYmax() const;
  Double_t GetZmin() const;
  Double_t GetZmax() const;
  Int_t GetNpx() const { return fNpx; }
  Int_t GetNpy() const { return fNpy; }
  // Bins of the interpolated histogram along x and y (4 to 500, as ROOT bounds them).
  void SetNpx(Int_t npx = 40);
  void SetNpy(Int_t npy = 40);
  Double_t GetMargin() const { return fMargin; }
  // The histogram reaches beyond the points by this fraction of their range (0 to 0.5).
  void SetMargin(Double_t m = 0.1);
  // The z of histogram cells outside the points' convex hull.
  void SetMarginBinsContent(Double_t z = 0) { fZout = z; Modified(); }
  Double_t GetMaximum() const { return fMaximum; }
  Double_t GetMinimum() const { return fMinimum; }
  void SetMaximum(Double_t maximum = -1111);
  void SetMinimum(Double_t minimum = -1111);
  TList* GetListOfFunctions() const { return fFunctions; }
  // The object of that name among the functions (a fit's function, a statistics box), or null.
  TObject* FindObject(const char* name) const;
  TObject* FindObject(const TObject* obj) const;
  // z at (x, y) interpolated linearly on the Delaunay triangle holding it; fZout outside the
  // points' convex hull (and for fewer than three points not all on a line).
  Double_t Interpolate(Double_t x, Double_t y);
  // The interpolated histogram ("empty": its binning only), made again after a change.
  TH2D* GetHistogram(Option_t* option = "");
  TAxis* GetXaxis() const;
  TAxis* GetYaxis() const;
  TAxis* GetZaxis() const;
  // The points' z summed into a histogram over "x", "y" (TH1D) or "xy" / "yx" (TH2D), of the
  // interpolated histogram's binning; the caller owns it.
  TH1* Project(Option_t* option = "x") const;
  // A chi-square fit of f2 with TH1::Fit's options: a TGraph2DErrors's z errors, with its x and y
  // errors through the effective variance as ROOT's (not with "EX0" or "W"); else all errors 1.
  virtual TFitResultPtr Fit(TF2* f2, Option_t* option = "", Option_t* goption = "");
  virtual TFitResultPtr Fit(const char* name, Option_t* option = "", Option_t* goption = "");
  // Adds the graph to the current pad; "P0" by default, as ROOT.
  void Draw(Option_t* option = "P0") override;
  void SetTitle(const char* title = "") override;
  void Print(Option_t* option = "") const override;
  // Lists the graph in dir (taken off its former one); null lists it nowhere. A graph is in
  // no directory unless put there.
  void SetDirectory(TDirectory* dir);
  TDirectory* GetDirectory() const { return fDirectory; }

 protected:
  void Modified();
  virtual void Grow(Int_t n);

  Int_t fNpoints = 0;
  Int_t fNpx = 40;
  Int_t fNpy = 40;
  Int_t fMaxIter = 100000;
  std::vector<Double_t> fX, fY, fZ;
  Double_t fMinimum = -1111;
  Double_t fMaximum = -1111;
  Double_t fMargin = 0.1;
  Double_t fZout = 0;
  TList* fFunctions = nullptr;
  TH2D* fHistogram = nullptr;                       //! the interpolated histogram
  std::unique_ptr<rootlite::Delaunay> fDelaunay;    //! triangles of the points
  Bool_t fUserHisto = kFALSE;
  TDirectory* fDirectory = nullptr;                 //! the directory listing the graph

  ROOTLITE_CLASSDEF(TGraph2D, 1)
};

#endif
