// ROOT's TNtupleD: TNtuple's double-precision twin, one "name/D" leaf per variable.
#ifndef ROOTLITE_TNTUPLED_H
#define ROOTLITE_TNTUPLED_H

#include <vector>

#include "TTree.h"

class TNtupleD : public TTree {
 public:
  TNtupleD() = default;
  TNtupleD(const char* name, const char* title, const char* varlist, Int_t bufsize = 32000);
  ~TNtupleD() override = default;

  virtual Int_t Fill(const Double_t* x);
  virtual Int_t Fill(Double_t x0, Double_t x1, Double_t x2 = 0, Double_t x3 = 0, Double_t x4 = 0,
                     Double_t x5 = 0, Double_t x6 = 0, Double_t x7 = 0, Double_t x8 = 0,
                     Double_t x9 = 0, Double_t x10 = 0, Double_t x11 = 0, Double_t x12 = 0,
                     Double_t x13 = 0, Double_t x14 = 0);
  Int_t Fill() override;
  virtual Double_t* GetArgs() const { return const_cast<Double_t*>(fArgs.data()); }
  Int_t GetNvar() const { return fNvar; }
  // The columns read into and fill from GetArgs() again.
  void ResetBranchAddresses() override;

 protected:
  Int_t fNvar = 0;

 private:
  void BindColumns();
  std::vector<Double_t> fArgs;  // transient: the current entry

  ROOTLITE_CLASSDEF(TNtupleD, 1)
};

#endif
