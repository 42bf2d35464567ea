// ROOT's TNtuple: a tree of float columns, one branch and one leaf per variable ("px:py:pz"),
// filled from an array or from up to 15 values.
#ifndef ROOTLITE_TNTUPLE_H
#define ROOTLITE_TNTUPLE_H

#include <vector>

#include "TTree.h"

class TNtuple : public TTree {
 public:
  TNtuple() = default;
  // One branch "name/F" per name in varlist (names separated by ':').
  TNtuple(const char* name, const char* title, const char* varlist, Int_t bufsize = 32000);
  ~TNtuple() override = default;

  // One entry from x[0 .. GetNvar()); the bytes filled, -1 on error.
  virtual Int_t Fill(const Float_t* x);
  // One entry from the first GetNvar() values.
  virtual Int_t Fill(Float_t x0, Float_t x1 = 0, Float_t x2 = 0, Float_t x3 = 0, Float_t x4 = 0,
                     Float_t x5 = 0, Float_t x6 = 0, Float_t x7 = 0, Float_t x8 = 0, Float_t x9 = 0,
                     Float_t x10 = 0, Float_t x11 = 0, Float_t x12 = 0, Float_t x13 = 0, Float_t x14 = 0);
  Int_t Fill() override;
  // The values of the entry last filled or read (GetEntry).
  virtual Float_t* GetArgs() const { return const_cast<Float_t*>(fArgs.data()); }
  Int_t GetNvar() const { return fNvar; }
  // The columns read into and fill from GetArgs() again.
  void ResetBranchAddresses() override;

 protected:
  Int_t fNvar = 0;

 private:
  // Points each column's branch at its slot of fArgs (after building or reading).
  void BindColumns();
  std::vector<Float_t> fArgs;  // transient: the current entry

  ROOTLITE_CLASSDEF(TNtuple, 2)
};

#endif
