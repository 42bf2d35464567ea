// A tree of float columns (read from files: ROOT's TNtuple is a TTree with fNvar).
#ifndef ROOTLITE_TNTUPLE_H
#define ROOTLITE_TNTUPLE_H

#include "TTree.h"

class TNtuple : public TTree {
 public:
  TNtuple() = default;
  Int_t GetNvar() const { return fNvar; }

 protected:
  Int_t fNvar = 0;

  ClassDefOverride(TNtuple, 2)
};

#endif
