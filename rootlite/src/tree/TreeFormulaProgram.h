// A tree formula bound to a tree: the parsed expression turned into evaluation nodes
// whose names point at leaves (or at branches that keep their values flat), whose
// functions are function pointers, and whose loops (arrays named without an index, the
// arguments of Sum$ and its kind) are known before the first entry is read.
#ifndef ROOTLITE_TREE_TREEFORMULAPROGRAM_H
#define ROOTLITE_TREE_TREEFORMULAPROGRAM_H

#include <memory>
#include <string>
#include <vector>

#include "Rtypes.h"
#include "tree/TreeFormulaParser.h"

class TBranch;
class TLeaf;
class TTree;

namespace rootlite {
namespace formula {

// One leaf (or flat branch) the formula reads.
struct Var {
  std::string name;
  TLeaf* leaf = nullptr;      // values from the leaf, unless flat
  TBranch* branch = nullptr;  // the branch read for an entry
  bool flat = false;          // values from branch->GetFlatValue
  bool array = false;         // more than one value per entry, looped over when not indexed
  bool variable = false;      // the number of values varies from entry to entry
  bool integer = false;       // values of an integer type
  bool string = false;        // one string per entry: a C-string leaf or a string branch
  // A member of a whole object: where it is among the object's flat values, and how many
  // values the object has (checked on every entry).
  Int_t member = -1;
  Int_t objectValues = 0;
  Int_t Length() const;
  Double_t Value(Int_t i) const;
  // The string of the current entry (string variables only).
  const char* StringValue() const;
};

struct ENode;

// The nodes that decide how many instances a (sub)expression has: arrays looped over and
// constant indices that must be inside their arrays.
struct Scope {
  std::vector<const ENode*> loops;
  std::vector<const ENode*> checks;
  // Instances for the current entry: the shortest looped array, 1 without loops, 0 when
  // a constant index is outside its array.
  Int_t Count() const;
  bool Variable() const;
};

struct ENode {
  enum Kind {
    kConst, kVar, kVarAt, kUnary, kBinary, kTernary, kFunc1, kFunc2,
    kEntry, kLocalEntry, kEntries, kIteration, kLength, kLengthOf, kSum, kMin, kMax, kAlt,
    kStrConst, kStrVar,  // string-valued: a literal (in text), a string variable
    kStrCmp,             // args[0] op args[1] on two string-valued nodes, op kEq or kNotEq
    kStrStr              // whether string args[1] is found in string args[0]
  };
  Kind kind = kConst;
  Op op = Op::kNone;
  Double_t value = 0;
  Var* var = nullptr;
  Int_t index = -1;  // kVarAt with a constant index
  std::string text;  // kStrConst
  double (*f1)(double) = nullptr;
  double (*f2)(double, double) = nullptr;
  std::vector<std::unique_ptr<ENode>> args;
  Scope scope;  // of the argument, for kSum, kMin, kMax, kLengthOf and kAlt's first
};

struct Program {
  TTree* tree = nullptr;  // the tree (or chain) the formula was made for
  std::string text;
  std::vector<std::unique_ptr<Var>> vars;
  std::unique_ptr<ENode> root;
  Scope top;
  bool integer = false;
  bool readError = false;
  Int_t ndata = 0;
  Long64_t loadedEntry = -1;
  const TTree* loadedTree = nullptr;
  Int_t treeNumber = -1;
  Long64_t loadCount = -1;  // the tree's GetTreeLoadCount when the leaves were found

  // Binds the parsed expression; false (ROOT's message printed) when a name or function
  // is unknown or a branch cannot be read.
  bool Compile(const Node& parsed);
  // Finds every variable's leaf again in the current tree; false when one is gone.
  bool Rebind();
  // Reads the branches for the current entry of the current tree; the instance count.
  Int_t Load();
  Double_t Eval(Int_t instance) const { return EvalNode(*root, instance); }
  // Whether the whole formula is string-valued (a string leaf or literal).
  bool IsString() const { return root && IsStringNode(*root); }
  const char* EvalString(Int_t instance) const { return StringOf(*root, instance); }
  static bool IsStringNode(const ENode& n) {
    return n.kind == ENode::kStrConst || n.kind == ENode::kStrVar;
  }

 private:
  std::unique_ptr<ENode> Bind(const Node& n, std::string* bad);
  std::unique_ptr<ENode> BindName(const Node& n, std::string* bad);
  std::unique_ptr<ENode> BindCall(const Node& n, std::string* bad);
  Var* FindVar(const std::string& name, std::string* bad);
  bool Resolve(Var& v, TTree* t, std::string* why) const;
  bool ResolveMember(Var& v, TTree* t, std::string* why) const;
  Double_t EvalNode(const ENode& n, Int_t i) const;
  Double_t EvalAggregate(const ENode& n) const;
  const char* StringOf(const ENode& n, Int_t i) const;
  // Refuses a string where a number is needed (message printed); always null.
  std::unique_ptr<ENode> NotANumber(const ENode& s, std::string* bad) const;
};

// Collects the loops of a bound expression into `scope` (aggregates keep their own).
void CollectScope(const ENode& n, Scope& scope);

}  // namespace formula
}  // namespace rootlite

#endif
