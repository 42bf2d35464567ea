// The syntax of ROOT's tree formulas: a recursive-descent parser from the text of an
// expression ("ADCProcessed[12]*2", "x>0 && Sum$(v)<3", "TMath::Sqrt(a*a+b*b)") to an
// expression tree. Names are not looked up here; TTreeFormula binds them to leaves.
#ifndef ROOTLITE_TREE_TREEFORMULAPARSER_H
#define ROOTLITE_TREE_TREEFORMULAPARSER_H

#include <memory>
#include <string>
#include <vector>

namespace rootlite {
namespace formula {

enum class Op {
  kNone,
  // binary
  kAdd, kSub, kMul, kDiv, kMod, kPow, kLess, kLessEq, kGreater, kGreaterEq, kEq, kNotEq,
  kAnd, kOr, kBitAnd, kBitOr, kShiftLeft, kShiftRight,
  // unary
  kNeg, kPlus, kNot, kBitNot,
};

struct Node {
  enum Kind {
    kNumber,    // value
    kName,      // name, with args = index expressions, emptyIndex for "x[]"
    kUnary,     // op args[0]
    kBinary,    // args[0] op args[1]
    kTernary,   // args[0] ? args[1] : args[2]
    kCall,      // name(args...)
    kString,    // a string literal, its text in name
  };
  Kind kind = kNumber;
  double value = 0;
  Op op = Op::kNone;
  std::string name;
  bool emptyIndex = false;
  std::vector<std::unique_ptr<Node>> args;
};
typedef std::unique_ptr<Node> NodePtr;

// Parses a whole expression. On failure returns null and sets *error to ROOT's message
// text (" Bad numerical expression : \"x+\"", " ')' is expected" ...).
NodePtr Parse(const std::string& text, std::string* error);

}  // namespace formula
}  // namespace rootlite

#endif
