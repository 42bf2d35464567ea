// A graphical cut, as ROOT's TCutG: a closed polygon (a TGraph) with the names of the
// variables it cuts on. A named cut is listed in gROOT's specials, where a histogram drawn
// with "[name]" in its option finds it, drawing only the cells whose centres lie inside
// ("[-name]": outside).
#ifndef ROOTLITE_TCUTG_H
#define ROOTLITE_TCUTG_H

#include "TGraph.h"
#include "TString.h"

class TCutG : public TGraph {
 public:
  TCutG();
  TCutG(const char* name, Int_t n);
  TCutG(const char* name, Int_t n, const Float_t* x, const Float_t* y);
  TCutG(const char* name, Int_t n, const Double_t* x, const Double_t* y);
  TCutG(const TCutG&) = delete;
  TCutG& operator=(const TCutG&) = delete;
  ~TCutG() override;

  // The polygon's area (positive for counter-clockwise points) and its centre of gravity, of
  // the points taken as closed (the last repeating the first), as ROOT computes them.
  virtual Double_t Area() const;
  virtual void Center(Double_t& cx, Double_t& cy) const;
  const char* GetVarX() const { return fVarX.Data(); }
  const char* GetVarY() const { return fVarY.Data(); }
  // Setting a variable drops the object kept for it.
  virtual void SetVarX(const char* varx);
  virtual void SetVarY(const char* vary);
  // Objects standing for the variables, owned by the cut (the previous one deleted).
  TObject* GetObjectX() const { return fObjectX; }
  TObject* GetObjectY() const { return fObjectY; }
  virtual void SetObjectX(TObject* obj);
  virtual void SetObjectY(TObject* obj);

 protected:
  TString fVarX;
  TString fVarY;
  TObject* fObjectX = nullptr;  //! not streamed
  TObject* fObjectY = nullptr;  //! not streamed

 private:
  // Takes the place of a cut of the same name in gROOT's specials.
  void Register();

  ROOTLITE_CLASSDEF(TCutG, 2)
};

#endif
