// TNtuple and TNtupleD: a branch and a leaf a variable, filled from the entry's values; their
// streamers are ROOT's (the tree, then fNvar) and bind the columns again once read.
#include "TNtuple.h"

#include <string>

#include "TBuffer.h"
#include "TNtupleD.h"

namespace {
// The names of "a:b:c"; empty when varlist is null, empty or holds an empty name.
std::vector<std::string> SplitVariables(const char* varlist) {
  std::vector<std::string> names;
  if (!varlist || !*varlist) return names;
  const std::string list(varlist);
  size_t start = 0;
  while (true) {
    const size_t colon = list.find(':', start);
    names.push_back(list.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
    if (names.back().empty()) return {};
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return names;
}

// Builds one branch per variable of tree over args (resized first, so the addresses hold);
// the number of columns, 0 on error.
template <class Value>
Int_t BuildColumns(TTree& tree, const char* varlist, const char* type, Int_t bufsize, std::vector<Value>& args) {
  const std::vector<std::string> names = SplitVariables(varlist);
  if (names.empty()) {
    tree.Error(tree.ClassName(), "no variables in \"%s\" (names separated by ':')", varlist ? varlist : "");
    return 0;
  }
  args.assign(names.size(), Value(0));
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string leaf = names[i] + type;
    if (!tree.Branch(names[i].c_str(), &args[i], leaf.c_str(), bufsize)) return 0;
  }
  return Int_t(names.size());
}

// After reading: fNvar must name the tree's first branches.
Bool_t CheckColumns(TTree& tree, TBuffer& b, Int_t nvar) {
  if (nvar >= 0 && nvar <= tree.GetListOfBranches()->GetEntriesFast()) return kTRUE;
  b.SetError("TNtuple: the number of columns does not match the branches");
  return kFALSE;
}

template <class Value>
void Bind(TTree& tree, Int_t nvar, std::vector<Value>& args) {
  args.assign(size_t(nvar), Value(0));
  for (Int_t i = 0; i < nvar; ++i) {
    TObject* branch = tree.GetListOfBranches()->At(i);
    if (branch) tree.SetBranchAddress(branch->GetName(), &args[size_t(i)]);
  }
}

template <class Value>
Int_t FillValues(TTree& tree, std::vector<Value>& args, const Value* x) {
  if (!x) return -1;
  for (size_t i = 0; i < args.size(); ++i) args[i] = x[i];
  return tree.TTree::Fill();
}

// Fill(x0, ..., x14): the first values, as many as there are columns.
template <class Value>
Int_t FillFifteen(TTree& tree, std::vector<Value>& args, const Value (&x)[15]) {
  for (size_t i = 0; i < args.size() && i < 15; ++i) args[i] = x[i];
  return tree.TTree::Fill();
}

// The streamer of an ntuple: the tree, then the number of columns, bound again once read.
template <class Ntuple>
void StreamNtuple(TBuffer& b, Ntuple& tuple, Int_t& nvar, void (Ntuple::*bind)()) {
  const char* name = Ntuple::Class_Name();
  if (b.IsReading()) {
    UInt_t s, c;
    b.ReadVersion(&s, &c);
    tuple.TTree::Streamer(b);
    if (b.HasError()) return;
    b >> nvar;
    b.CheckByteCount(s, c, name);
    if (CheckColumns(tuple, b, nvar)) (tuple.*bind)();
  } else {
    UInt_t c = b.WriteVersion(Ntuple::Class_Version(), kTRUE);
    tuple.TTree::Streamer(b);
    b << nvar;
    b.SetByteCount(c, kTRUE);
    b.NoteClassWritten(name);
  }
}
}  // namespace

// TNtuple

TNtuple::TNtuple(const char* name, const char* title, const char* varlist, Int_t bufsize)
    : TTree(name, title) {
  // "px" alone makes a float leaf, and its title is the name, as ROOT's.
  fNvar = BuildColumns(*this, varlist, "", bufsize, fArgs);
  if (fNvar == 0) fArgs.clear();
}

void TNtuple::BindColumns() { Bind(*this, fNvar, fArgs); }

void TNtuple::ResetBranchAddresses() {
  TTree::ResetBranchAddresses();
  BindColumns();
}

Int_t TNtuple::Fill() { return TTree::Fill(); }

Int_t TNtuple::Fill(const Float_t* x) { return FillValues(*this, fArgs, x); }

Int_t TNtuple::Fill(Float_t x0, Float_t x1, Float_t x2, Float_t x3, Float_t x4, Float_t x5, Float_t x6,
                    Float_t x7, Float_t x8, Float_t x9, Float_t x10, Float_t x11, Float_t x12, Float_t x13,
                    Float_t x14) {
  return FillFifteen<Float_t>(*this, fArgs, {x0, x1, x2, x3, x4, x5, x6, x7, x8, x9, x10, x11, x12, x13, x14});
}

void TNtuple::Streamer(TBuffer& b) { StreamNtuple(b, *this, fNvar, &TNtuple::BindColumns); }

// TNtupleD

TNtupleD::TNtupleD(const char* name, const char* title, const char* varlist, Int_t bufsize)
    : TTree(name, title) {
  fNvar = BuildColumns(*this, varlist, "/D", bufsize, fArgs);
  if (fNvar == 0) fArgs.clear();
}

void TNtupleD::BindColumns() { Bind(*this, fNvar, fArgs); }

void TNtupleD::ResetBranchAddresses() {
  TTree::ResetBranchAddresses();
  BindColumns();
}

Int_t TNtupleD::Fill() { return TTree::Fill(); }

Int_t TNtupleD::Fill(const Double_t* x) { return FillValues(*this, fArgs, x); }

Int_t TNtupleD::Fill(Double_t x0, Double_t x1, Double_t x2, Double_t x3, Double_t x4, Double_t x5,
                     Double_t x6, Double_t x7, Double_t x8, Double_t x9, Double_t x10, Double_t x11,
                     Double_t x12, Double_t x13, Double_t x14) {
  return FillFifteen<Double_t>(*this, fArgs, {x0, x1, x2, x3, x4, x5, x6, x7, x8, x9, x10, x11, x12, x13, x14});
}

void TNtupleD::Streamer(TBuffer& b) { StreamNtuple(b, *this, fNvar, &TNtupleD::BindColumns); }
