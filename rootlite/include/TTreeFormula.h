// A formula over the leaves of a tree, as ROOT's TTreeFormula: "ADCProcessed[12]",
// "x*y > 3 && !flag", "Sum$(v*v)", "TMath::Sqrt(px*px+py*py)".
//
// Names are leaves or branches ("x", "branch.leaf", members of split objects), with
// indices ("v[3]", "v[]", "v[i]"); an array named without an index loops over its elements
// (two arrays loop together up to the shorter). Special names: Entry$, LocalEntry$,
// Entries$, Iteration$, Length$, Length$(e), Sum$(e), Min$(e), Max$(e), Alt$(a, b), and
// v.size() / @v.size() (the number of values of v). Functions: the C math functions and
// TMath's (Sqrt, Abs, Power, Min, Max, ATan2, Pi() ...).
// String leaves and branches are strings: alone they draw as labelled bins, and they
// compare with string literals ("Nation==\"FR\"", !=) and strstr(Nation, "F") finds a
// string in another; any other use is refused.
// Division by zero gives 0, as in ROOT. A formula that does not compile prints ROOT's
// "Error in <TTreeFormula::Compile>: ..." line and has GetNdim() == 0.
//
// Use: after the tree's entry is loaded (GetEntry or LoadTree), GetNdata() reads the
// branches the formula needs and gives the number of instances; EvalInstance(i) gives
// each (EvalInstance(0) reads the entry too when GetNdata was not called, as in ROOT). Values are read through the tree's current tree (GetTree()), and the leaves are
// found again when the tree number changes (a chain moving to its next file).
#ifndef ROOTLITE_TTREEFORMULA_H
#define ROOTLITE_TTREEFORMULA_H

#include <memory>

#include "TNamed.h"

class TAxis;
class TTree;
class TLeaf;

namespace rootlite {
namespace formula {
struct Program;
}
}  // namespace rootlite

class TTreeFormula : public TNamed {
 public:
  TTreeFormula();
  TTreeFormula(const char* name, const char* formula, TTree* tree);
  ~TTreeFormula() override;
  TTreeFormula(const TTreeFormula&) = delete;
  TTreeFormula& operator=(const TTreeFormula&) = delete;

  // 1 when the formula compiled, 0 when it did not.
  Int_t GetNdim() const;
  // The number of instances for the current entry (reading the branches it needs); 0 when
  // an index is outside its array, an array is empty, or a branch could not be read.
  Int_t GetNdata();
  // For a string formula: the centre of the string's bin on the axis given to SetAxis
  // (found or added by TAxis::FindBin(const char*)), 0 without an axis.
  Double_t EvalInstance(Int_t instance = 0);
  // Whether the formula is one string (a C-string leaf, a std::string or TString branch, a
  // literal); its value is then EvalStringInstance's.
  Bool_t IsString() const;
  const char* EvalStringInstance(Int_t instance = 0);
  // The axis a string formula's values are binned on (null to forget it).
  void SetAxis(TAxis* axis) { fAxis = axis; }
  TAxis* GetAxis() const { return fAxis; }
  // 0: one value per entry; 1: a number of values that varies from entry to entry; 2: a
  // fixed number of values greater than one.
  Int_t GetMultiplicity() const;
  // Whether the formula is one integer leaf or counter (ROOT then bins it on integers).
  Bool_t IsInteger() const;
  // Whether the last GetNdata failed to read a branch (the branch said why).
  Bool_t HasReadError() const;
  TTree* GetTree() const { return fTree; }
  void SetTree(TTree* tree);
  // Finds the leaves again in the tree's current tree.
  void UpdateFormulaLeaves();
  // The leaves the formula reads.
  Int_t GetNcodes() const;
  TLeaf* GetLeaf(Int_t n) const;
  const char* GetExpFormula() const { return GetTitle(); }

 private:
  bool LoadFor(Int_t instance);
  TTree* fTree = nullptr;
  TAxis* fAxis = nullptr;
  std::unique_ptr<rootlite::formula::Program> fProgram;

  ROOTLITE_CLASSDEF(TTreeFormula, 0)
};

#endif
