/*
 * Binds a parsed formula to a tree and computes its values entry by entry. Compile turns the
 * syntax nodes into evaluation nodes through Bind, and collects the arrays that decide how many
 * instances the formula has. After that, Load has to run for an entry before Eval: it finds the
 * variables again if the tree changed, reads their branches and counts the instances. EvalNode
 * then walks the nodes recursively for one instance. Nodes point at variables owned by the
 * program, so a change of tree updates the variables in place and leaves the nodes alone.
 */
#include "tree/TreeFormulaProgram.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "TBranch.h"
#include "TBranchElement.h"
#include "TError.h"
#include "TLeaf.h"
#include "TLeafC.h"
#include "TLeafElement.h"
#include "TObjArray.h"
#include "TTree.h"
#include "tree/ValueReader.h"

namespace rootlite {
namespace formula {

namespace {

// The answer ends up in Var::integer, which Compile looks at only when the whole formula is a
// single variable. The same codes are applied to member types, value kinds and leaf data types.
bool IsIntegerType(int code) {
  switch (code) {
    case 1: case 2: case 3: case 4: case 6: case 11: case 12: case 13: case 14: case 15:
    case 16: case 17: case 18:
      return true;
    default:
      return false;
  }
}

// A name and its one-argument function. The wrappers below have exactly this signature, so taking
// their address needs no choice among the overloads of the std functions.
struct Function1 {
  const char* name;
  double (*f)(double);
};
struct Function2 {
  const char* name;
  double (*f)(double, double);
};

double Abs(double x) { return std::fabs(x); }
// Zero gives 0, and so does NaN, because both comparisons are false for it.
double Sign(double x) { return x < 0 ? -1 : (x > 0 ? 1 : 0); }
// Halves go upwards, also below zero: 2.5 gives 3, while -2.5 gives floor(-2.0) = -2.
double Nint(double x) { return std::floor(x + 0.5); }
double Sq(double x) { return x * x; }
// With a NaN the order of the arguments matters: std::min and std::max keep a when the comparison
// is false, so a NaN in a stays and a NaN in b is dropped.
double Min2(double a, double b) { return std::min(a, b); }
double Max2(double a, double b) { return std::max(a, b); }
// The size of a with the sign of b, where a zero b counts as positive: (-3, 0) gives 3.
double Sign2(double a, double b) { return b >= 0 ? std::fabs(a) : -std::fabs(a); }
double Floor(double x) { return std::floor(x); }
double Ceil(double x) { return std::ceil(x); }
// Cuts towards zero, -2.7 to -2, and stays a double, so large values are not squeezed into an int.
double IntPart(double x) { return std::trunc(x); }
double Sqrt(double x) { return std::sqrt(x); }
double Exp(double x) { return std::exp(x); }
double Log(double x) { return std::log(x); }
double Log10(double x) { return std::log10(x); }
double Log2(double x) { return std::log2(x); }
double Sin(double x) { return std::sin(x); }
double Cos(double x) { return std::cos(x); }
double Tan(double x) { return std::tan(x); }
double ASin(double x) { return std::asin(x); }
double ACos(double x) { return std::acos(x); }
double ATan(double x) { return std::atan(x); }
double SinH(double x) { return std::sinh(x); }
double CosH(double x) { return std::cosh(x); }
double TanH(double x) { return std::tanh(x); }
double ASinH(double x) { return std::asinh(x); }
double ACosH(double x) { return std::acosh(x); }
double ATanH(double x) { return std::atanh(x); }
double Erf(double x) { return std::erf(x); }
double Erfc(double x) { return std::erfc(x); }
double Gamma(double x) { return std::tgamma(x); }
double LnGamma(double x) { return std::lgamma(x); }
double Pow(double a, double b) { return std::pow(a, b); }
double ATan2(double a, double b) { return std::atan2(a, b); }
double Fmod(double a, double b) { return std::fmod(a, b); }
double Hypot(double a, double b) { return std::hypot(a, b); }

// The C names and TMath's (looked up without the "TMath::" prefix).
const Function1 kFunctions1[] = {
    {"abs", Abs}, {"fabs", Abs}, {"Abs", Abs}, {"sqrt", Sqrt}, {"Sqrt", Sqrt},
    {"exp", Exp}, {"Exp", Exp}, {"log", Log}, {"Log", Log}, {"log10", Log10},
    {"Log10", Log10}, {"log2", Log2}, {"Log2", Log2}, {"sin", Sin}, {"Sin", Sin},
    {"cos", Cos}, {"Cos", Cos}, {"tan", Tan}, {"Tan", Tan}, {"asin", ASin}, {"ASin", ASin},
    {"acos", ACos}, {"ACos", ACos}, {"atan", ATan}, {"ATan", ATan}, {"sinh", SinH},
    {"SinH", SinH}, {"cosh", CosH}, {"CosH", CosH}, {"tanh", TanH}, {"TanH", TanH},
    {"asinh", ASinH}, {"ASinH", ASinH}, {"acosh", ACosH}, {"ACosH", ACosH},
    {"atanh", ATanH}, {"ATanH", ATanH}, {"floor", Floor}, {"Floor", Floor},
    {"ceil", Ceil}, {"Ceil", Ceil}, {"int", IntPart}, {"Nint", Nint}, {"Sign", Sign},
    {"sq", Sq}, {"Sq", Sq}, {"Erf", Erf}, {"erf", Erf}, {"Erfc", Erfc}, {"erfc", Erfc},
    {"Gamma", Gamma}, {"tgamma", Gamma}, {"LnGamma", LnGamma}, {"lgamma", LnGamma},
};
// "Sign" is in both tables. BindCall picks the table by the number of arguments, so Sign(-3) is -1
// and Sign(-3, 2) is 3.
const Function2 kFunctions2[] = {
    {"pow", Pow}, {"Power", Pow}, {"atan2", ATan2}, {"ATan2", ATan2}, {"fmod", Fmod},
    {"min", Min2}, {"Min", Min2}, {"max", Max2}, {"Max", Max2}, {"Hypot", Hypot},
    {"hypot", Hypot}, {"Sign", Sign2},
};

// Drops one leading scope, "TMath::Sqrt" to "Sqrt". The sizeof includes the terminating null,
// hence the -1. A name shorter than the prefix simply compares unequal.
std::string WithoutScope(const std::string& name) {
  static const char kTMath[] = "TMath::";
  if (name.compare(0, sizeof(kTMath) - 1, kTMath) == 0) return name.substr(sizeof(kTMath) - 1);
  if (name.compare(0, 5, "std::") == 0) return name.substr(5);
  return name;
}

std::unique_ptr<ENode> MakeNode(ENode::Kind k) {
  std::unique_ptr<ENode> n(new ENode);
  n->kind = k;
  return n;
}

// The first leaf of a branch, or null.
TLeaf* FirstLeaf(TBranch* b) {
  TObjArray* leaves = b->GetListOfLeaves();
  return leaves->GetEntriesFast() > 0 ? dynamic_cast<TLeaf*>(leaves->At(0)) : nullptr;
}

// Describes the shape and type of a branch element's values.
void DescribeElement(Var& v, TBranchElement* be) {
  // Three shapes come out of the two codes: one value, an array of fixed length, or an array whose
  // length varies. The last is the fallback, so a negative member code or a streamer type outside
  // both ranges (20 itself, for one) is treated as varying.
  v.flat = true;
  const Int_t member = be->GetMemberTypeCode();
  const Int_t st = be->GetStreamerType();
  if (member >= 0 && st > 0 && st < 20) {
    v.array = v.variable = false;
  } else if (member >= 0 && st > 20 && st < 40) {
    v.array = true;
    v.variable = false;
  } else {
    v.array = v.variable = true;
  }
  const int kind = be->GetValueKind();
  // Without a member code the type is judged by the branch's value kind.
  v.integer = IsIntegerType(member >= 0 ? member : kind);
}

// The number of flat values a value tree always gives, -1 when it varies.
int FixedValueCount(const ValueNode& n) {
  // An object's count is the sum over its members times its repeat: members of 1 and 3 values in
  // an object repeated twice give (1 + 3) * 2 = 8. One member without a node, or with a varying
  // count, makes the whole object -1.
  switch (n.kind) {
    case ValueNode::kBasic: case ValueNode::kTruncated: return n.repeat;
    case ValueNode::kTObject: return 0;
    case ValueNode::kObject: {
      int total = 0;
      for (const ValueNode::Member& m : n.members) {
        const int k = m.node ? FixedValueCount(*m.node) : -1;
        if (k < 0) return -1;
        total += k;
      }
      return total * n.repeat;
    }
    default: return -1;
  }
}

// Where member path[from] (then its own members) starts among an object's flat values:
// the counts of the members before it must be fixed. -1 when not found or not fixed.
int MemberOffset(const ValueNode& n, const std::vector<std::string>& path, size_t from) {
  // Walks the members in order and adds up the values it passes. With members a (1 value), b (3
  // values) and c (1 value), the path "c" gives 1 + 3 = 4. A repeated object is refused, since a
  // member name would then stand for several values.
  if (n.kind != ValueNode::kObject || n.repeat != 1) return -1;
  int offset = 0;
  for (const ValueNode::Member& m : n.members) {
    if (!m.node) return -1;
    if (m.base) {
      // Members of a base are named without naming the base, so the search inside it uses the same
      // path position. If it yields nothing there, the base's own values are counted below and the
      // search goes on.
      const int inBase = MemberOffset(*m.node, path, from);
      if (inBase >= 0) return offset + inBase;
    } else if (m.name == path[from]) {
      // The path has to end at one basic value. A member that is an object or has a repeat other
      // than 1 gives -1, because Var::Value reads a single flat position for it.
      if (from + 1 == path.size())
        return (m.node->kind == ValueNode::kBasic || m.node->kind == ValueNode::kTruncated) &&
                       m.node->repeat == 1
                   ? offset
                   : -1;
      const int inner = MemberOffset(*m.node, path, from + 1);
      return inner < 0 ? -1 : offset + inner;
    }
    // Reached only for members before the wanted one. If one of them varies in size, everything
    // after it moves from entry to entry and no fixed offset exists.
    const int k = FixedValueCount(*m.node);
    if (k < 0) return -1;
    offset += k;
  }
  return -1;
}

// The result has at least one part, even for a text without a dot, so MemberOffset can read
// path[0] at once.
std::vector<std::string> SplitPath(const std::string& s) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t dot = s.find('.'); dot != std::string::npos; dot = s.find('.', start)) {
    parts.push_back(s.substr(start, dot - start));
    start = dot + 1;
  }
  parts.push_back(s.substr(start));
  return parts;
}

}  // namespace

// Called by Resolve when no branch or leaf fits the full name. For "ev.pos.x" it tries "ev.pos"
// and then "ev". The first prefix that is a branch element decides, even if the member is not
// found in it. A false with *why still empty means that no prefix matched; FindVar words its
// message by that difference.
bool Program::ResolveMember(Var& v, TTree* t, std::string* why) const {
  // "object.member.member": the longest leading part that names a whole-object branch.
  for (size_t dot = v.name.rfind('.'); dot != std::string::npos && dot > 0;
       dot = v.name.rfind('.', dot - 1)) {
    auto* be = dynamic_cast<TBranchElement*>(t->GetBranch(v.name.substr(0, dot).c_str()));
    if (!be) continue;
    const ValueNode* node = be->GetWholeObjectNode();
    const int offset = node ? MemberOffset(*node, SplitPath(v.name.substr(dot + 1)), 0) : -1;
    // The total is kept beside the offset so that Load can compare it with what each entry really
    // holds.
    const int total = node ? FixedValueCount(*node) : -1;
    if (offset < 0 || total < 0) {
      *why = "no member " + v.name.substr(dot + 1) + " of one value at a fixed place in branch " +
             be->GetName();
      return false;
    }
    v.branch = be;
    v.flat = true;
    v.array = v.variable = false;
    v.member = offset;
    v.objectValues = total;
    return true;
  }
  return false;
}

// Lengths belong to the entry last read, so for arrays this is meaningful only after the branch
// has been read. Members and strings count as one value whatever the branch holds.
Int_t Var::Length() const {
  if (member >= 0 || string) return 1;
  return flat ? branch->GetFlatCount() : leaf->GetNdata();
}

// A member ignores i and reads its fixed position among the object's values. For the others i has
// to be below Length(), which EvalNode checks first.
Double_t Var::Value(Int_t i) const {
  if (member >= 0) return branch->GetFlatValue(member);
  return flat ? branch->GetFlatValue(i) : leaf->GetValue(i);
}

// The cast relies on Resolve, which for a string variable sets leaf only when it is a TLeafC. For
// other variables leaf can be of another type, so this must not be called on them.
const char* Var::StringValue() const {
  if (leaf) return static_cast<const TLeafC*>(leaf)->GetValueString();
  auto* be = dynamic_cast<const TBranchElement*>(branch);
  return be ? be->GetStringValue().c_str() : "";
}

// Two loops over arrays of 5 and 3 values give 3 instances. A constant index is tested first: x[4]
// on an entry where x has 3 values makes the count 0, whatever the loops say.
Int_t Scope::Count() const {
  for (const ENode* c : checks)
    if (c->index >= c->var->Length()) return 0;
  Int_t n = INT_MAX;
  for (const ENode* l : loops) n = std::min(n, l->var->Length());
  return loops.empty() ? 1 : n;
}

// Constant indices count too: when the indexed array varies in length, the expression can switch
// between having instances and having none.
bool Scope::Variable() const {
  for (const ENode* l : loops)
    if (l->var->variable) return true;
  for (const ENode* c : checks)
    if (c->var->variable) return true;
  return false;
}

// Stores the addresses of nodes, so the nodes must outlive the scope and stay where they are. They
// are held by unique_ptr, and moving the pointer into its parent's args does not move the node.
void CollectScope(const ENode& n, Scope& scope) {
  switch (n.kind) {
    case ENode::kVar:
      if (n.var->array) scope.loops.push_back(&n);
      return;
    case ENode::kVarAt:
      // A computed index adds no check, but its expression is walked like any other, so v[w] loops
      // over w. An index that turns out to be outside the array reads as 0 in EvalNode.
      if (n.index >= 0) scope.checks.push_back(&n);
      break;
    case ENode::kSum: case ENode::kMin: case ENode::kMax: case ENode::kLengthOf:
      return;  // their arguments loop on their own
    case ENode::kAlt:
      // Only the fallback decides the instance count. The first argument may be shorter than the
      // loop, which is what the fallback is for, so it must not shorten the count.
      CollectScope(*n.args[1], scope);
      return;
    default:
      break;
  }
  for (const auto& a : n.args) CollectScope(*a, scope);
}

// Tries the name as a branch, then as a leaf, then as "branch.leaf", and last as a member of a
// whole object. Rebind runs it again on variables already in use, so the pointers and the member
// position are reset first; a leftover member >= 0 would make Length and Value ignore the new
// leaf.
bool Program::Resolve(Var& v, TTree* t, std::string* why) const {
  v.leaf = nullptr;
  v.branch = nullptr;
  v.member = -1;
  if (!t) return false;  // a chain with no tree loaded names nothing
  const std::string& name = v.name;
  TBranch* b = t->GetBranch(name.c_str());
  TLeaf* leaf = nullptr;
  if (!b) {
    leaf = t->GetLeaf(name.c_str());
    // "branch.leaf": a leaf of that branch.
    const size_t dot = name.rfind('.');
    if (!leaf && dot != std::string::npos) {
      if (TBranch* parent = t->GetBranch(name.substr(0, dot).c_str())) {
        leaf = parent->GetLeaf(name.substr(dot + 1).c_str());
        if (!leaf) b = t->GetBranch((name.substr(0, dot + 1) + name.substr(dot + 1)).c_str());
      }
    }
    if (leaf) b = leaf->GetBranch();
  }
  if (!b) return ResolveMember(v, t, why);
  // Applies only when the name was matched as a branch. Here and in the next test *why is filled,
  // so the user hears that the branch exists but cannot be used, not that the name is unknown.
  if (!leaf && b->GetListOfBranches()->GetEntriesFast() > 0) {
    *why = "branch " + name + " holds sub-branches: name one of them";
    return false;
  }
  if (!b->CanRead()) {
    *why = "branch " + std::string(b->GetName()) + " cannot be read: " + b->GetReadProblem();
    return false;
  }
  v.branch = b;
  // A string is one value per entry, drawn as a label.
  auto* strBranch = dynamic_cast<TBranchElement*>(b);
  // first may be null for a branch without leaves; the dynamic_cast then gives null as well and
  // the branch's own string test decides.
  TLeaf* first = leaf ? leaf : FirstLeaf(b);
  if (dynamic_cast<TLeafC*>(first) || (strBranch && strBranch->HoldsString())) {
    // A string comes either from a TLeafC or from the branch itself; leaf stays null in the second
    // case, and StringValue chooses its source by that.
    v.leaf = dynamic_cast<TLeafC*>(first) ? first : nullptr;
    v.flat = !v.leaf;
    v.string = true;
    v.array = v.variable = v.integer = false;
    return true;
  }
  // Tested before the plain leaf case: a branch element's values are taken flat from the branch
  // even when the name matched one of its leaves.
  if (auto* be = dynamic_cast<TBranchElement*>(b)) {
    DescribeElement(v, be);
    return true;
  }
  if (!leaf) leaf = FirstLeaf(b);
  if (!leaf || dynamic_cast<TLeafElement*>(leaf)) {
    // An object branch: its values are kept flat by the branch.
    v.flat = true;
    v.array = v.variable = true;
    return true;
  }
  v.leaf = leaf;
  v.flat = false;
  // A leaf with a count leaf is an array even if its static length is 1, since the length then
  // depends on the entry.
  v.variable = leaf->GetLeafCount() != nullptr;
  v.array = v.variable || leaf->GetLenStatic() > 1;
  v.integer = IsIntegerType(leaf->GetDataType());
  return true;
}

// One variable per distinct name: in "x*x" both nodes share the same Var. Each Var has its own
// allocation, so the pointers handed out stay valid while the vector grows. A name that cannot be
// resolved is not added.
Var* Program::FindVar(const std::string& name, std::string* bad) {
  for (auto& v : vars)
    if (v->name == name) return v.get();
  std::unique_ptr<Var> v(new Var);
  v->name = name;
  std::string why;
  if (!Resolve(*v, tree->GetTree(), &why)) {
    if (!why.empty()) {
      ::Error("TTreeFormula::DefinedVariable", "%s", why.c_str());
      *bad = " Part of the Variable \"" + name + "\" exists but some of it is not accessible or useable";
    } else {
      *bad = " Bad numerical expression : \"" + name + "\"";
    }
    return nullptr;
  }
  vars.push_back(std::move(v));
  return vars.back().get();
}

// Special names come first, then constants, then variables of the tree. A leaf that shares its
// name with one of these is therefore hidden when named bare, but "pi[0]" has an index and goes on
// to the variable lookup.
std::unique_ptr<ENode> Program::BindName(const Node& n, std::string* bad) {
  struct Special {
    const char* name;
    ENode::Kind kind;
  };
  static const Special kSpecial[] = {{"Entry$", ENode::kEntry},
                                     {"LocalEntry$", ENode::kLocalEntry},
                                     {"Entries$", ENode::kEntries},
                                     {"Iteration$", ENode::kIteration},
                                     {"Length$", ENode::kLength}};
  for (const Special& s : kSpecial) {
    if (n.name != s.name) continue;
    // With an index the name is not the special value; leaving the loop lets it be tried as a
    // variable.
    if (!n.args.empty() || n.emptyIndex) break;
    return MakeNode(s.kind);
  }
  if (n.args.empty() && !n.emptyIndex) {
    const double* constant = nullptr;
    static const double kPi = M_PI, kOne = 1, kZero = 0;
    if (n.name == "pi") constant = &kPi;
    if (n.name == "kTRUE" || n.name == "true") constant = &kOne;
    if (n.name == "kFALSE" || n.name == "false") constant = &kZero;
    if (constant) {
      auto c = MakeNode(ENode::kConst);
      c->value = *constant;
      return c;
    }
  }
  if (n.args.size() > 1) {
    ::Error("TTreeFormula::Compile", "more than one index on \"%s\" is not supported",
            n.name.c_str());
    *bad = " Bad numerical expression : \"" + text + "\"";
    return nullptr;
  }
  Var* v = FindVar(n.name, bad);
  if (!v) return nullptr;
  if (v->string) {
    if (!n.args.empty() || n.emptyIndex) {
      ::Error("TTreeFormula::Compile", "the string \"%s\" cannot be indexed", n.name.c_str());
      *bad = " Bad numerical expression : \"" + text + "\"";
      return nullptr;
    }
    auto e = MakeNode(ENode::kStrVar);
    e->var = v;
    return e;
  }
  // "x" and "x[]" both end here and give the same looping node.
  if (n.args.empty()) {
    auto e = MakeNode(ENode::kVar);
    e->var = v;
    return e;
  }
  auto e = MakeNode(ENode::kVarAt);
  e->var = v;
  std::unique_ptr<ENode> index = Bind(*n.args[0], bad);
  if (!index) return nullptr;
  // Only a literal or named constant is fixed now, with its fraction cut off: x[2.7] becomes x[2].
  // Something like x[1+1] is a binary node, so it keeps index -1, is computed for each instance
  // and does not enter the scope's checks.
  if (index->kind == ENode::kConst) {
    if (index->value < 0 || index->value >= double(INT_MAX)) {
      *bad = " Bad numerical expression : \"" + text + "\"";
      return nullptr;
    }
    e->index = static_cast<Int_t>(index->value);
  } else {
    e->args.push_back(std::move(index));
  }
  return e;
}

// The attempts go in this order: size(), strstr, the aggregates, the constants, then the function
// tables for one and two arguments. An unknown name and a wrong number of arguments end in the
// same message.
std::unique_ptr<ENode> Program::BindCall(const Node& n, std::string* bad) {
  auto badCall = [&]() -> std::unique_ptr<ENode> {
    *bad = " Bad numerical expression : \"" + n.name + "\"";
    return nullptr;
  };
  struct Aggregate {
    const char* name;
    ENode::Kind kind;
    size_t nargs;
  };
  static const Aggregate kAggregates[] = {{"Sum$", ENode::kSum, 1},
                                          {"Min$", ENode::kMin, 1},
                                          {"Max$", ENode::kMax, 1},
                                          {"Length$", ENode::kLengthOf, 1},
                                          {"Alt$", ENode::kAlt, 2}};
  // "v.size()" and "@v.size()": the number of values of v, as Length$(v).
  static const std::string kSize = ".size";
  if (n.args.empty() && n.name.size() > kSize.size() &&
      n.name.compare(n.name.size() - kSize.size(), kSize.size(), kSize) == 0) {
    // The comparison with '@' counts as 0 or 1 and shifts both start and length: "@v.size" has 7
    // characters, so substr(1, 7 - 5 - 1) gives "v".
    const std::string base = n.name.substr(n.name[0] == '@', n.name.size() - kSize.size() - (n.name[0] == '@'));
    Var* v = FindVar(base, bad);
    if (!v) return nullptr;
    // Builds the same nodes as Length$(v) would. A v with a single value adds no loop, so its
    // count is 1.
    auto e = MakeNode(ENode::kLengthOf);
    auto arg = MakeNode(ENode::kVar);
    arg->var = v;
    e->args.push_back(std::move(arg));
    CollectScope(*e->args[0], e->scope);
    return e;
  }
  // strstr(s, t): whether string t is found in string s, as ROOT's formulas offer it.
  if (n.name == "strstr" && n.args.size() == 2) {
    auto e = MakeNode(ENode::kStrStr);
    for (const auto& a : n.args) {
      std::unique_ptr<ENode> arg = Bind(*a, bad);
      if (!arg) return nullptr;
      if (!IsStringNode(*arg)) {
        ::Error("TTreeFormula::Compile", "strstr takes two strings: \"%s\"", text.c_str());
        *bad = " Bad numerical expression : \"" + text + "\"";
        return nullptr;
      }
      e->args.push_back(std::move(arg));
    }
    return e;
  }
  std::unique_ptr<ENode> e;
  for (const Aggregate& a : kAggregates) {
    if (n.name != a.name) continue;
    // An aggregate with the wrong number of arguments fails at once and is not looked for among
    // the functions.
    if (n.args.size() != a.nargs) return badCall();
    e = MakeNode(a.kind);
  }
  const std::string plain = WithoutScope(n.name);
  if (!e && n.args.empty() && (plain == "Pi" || plain == "TwoPi" || plain == "E")) {
    e = MakeNode(ENode::kConst);
    e->value = plain == "Pi" ? M_PI : plain == "TwoPi" ? 2 * M_PI : M_E;
    return e;
  }
  if (!e && n.args.size() == 1) {
    for (const Function1& f : kFunctions1)
      if (plain == f.name) {
        e = MakeNode(ENode::kFunc1);
        e->f1 = f.f;
      }
  }
  if (!e && n.args.size() == 2) {
    for (const Function2& f : kFunctions2)
      if (plain == f.name) {
        e = MakeNode(ENode::kFunc2);
        e->f2 = f.f;
      }
  }
  if (!e) return badCall();
  for (const auto& a : n.args) {
    std::unique_ptr<ENode> arg = Bind(*a, bad);
    if (!arg) return nullptr;
    // Strings are refused for the functions and aggregates alike, as these work on numbers; strstr
    // has already returned above.
    if (IsStringNode(*arg)) return NotANumber(*arg, bad);
    e->args.push_back(std::move(arg));
  }
  if (e->kind == ENode::kSum || e->kind == ENode::kMin || e->kind == ENode::kMax ||
      e->kind == ENode::kLengthOf || e->kind == ENode::kAlt)
    CollectScope(*e->args[0], e->scope);
  return e;
}

// Each failure returns null after filling *bad, and callers pass the null upwards. The half-built
// nodes are freed by their unique_ptrs, but variables found on the way stay in vars.
std::unique_ptr<ENode> Program::Bind(const Node& n, std::string* bad) {
  switch (n.kind) {
    case Node::kNumber: {
      auto e = MakeNode(ENode::kConst);
      e->value = n.value;
      return e;
    }
    case Node::kString: {
      auto e = MakeNode(ENode::kStrConst);
      e->text = n.name;
      return e;
    }
    case Node::kName:
      return BindName(n, bad);
    case Node::kCall:
      return BindCall(n, bad);
    case Node::kUnary: case Node::kBinary: case Node::kTernary: {
      auto e = MakeNode(n.kind == Node::kUnary    ? ENode::kUnary
                        : n.kind == Node::kBinary ? ENode::kBinary
                                                  : ENode::kTernary);
      e->op = n.op;
      for (const auto& a : n.args) {
        std::unique_ptr<ENode> arg = Bind(*a, bad);
        if (!arg) return nullptr;
        e->args.push_back(std::move(arg));
      }
      // Strings compare with strings (== and !=); they take part in no arithmetic.
      const bool compare = e->kind == ENode::kBinary && (n.op == Op::kEq || n.op == Op::kNotEq);
      // Both sides must be strings to become kStrCmp. A string against a number falls through to
      // the refusal below, as does a string in any place of ?:, even as one of the two results.
      if (compare && IsStringNode(*e->args[0]) && IsStringNode(*e->args[1])) {
        e->kind = ENode::kStrCmp;
        return e;
      }
      for (const auto& a : e->args)
        if (IsStringNode(*a)) return NotANumber(*a, bad);
      return e;
    }
  }
  return nullptr;
}

// The argument must be a string node: for anything but a literal its var is read. Returning the
// null as a node pointer lets the binding methods return this call directly.
std::unique_ptr<ENode> Program::NotANumber(const ENode& s, std::string* bad) const {
  const std::string what = s.kind == ENode::kStrConst ? "\"" + s.text + "\"" : s.var->name;
  ::Error("TTreeFormula::Compile", "the string %s is used as a number; strings compare only with strings (== or !=)",
          what.c_str());
  *bad = " Bad numerical expression : \"" + text + "\"";
  return nullptr;
}

// The instance is unused because a string has one value per entry, so every instance of a looping
// formula sees the same text.
const char* Program::StringOf(const ENode& n, Int_t) const {
  if (n.kind == ENode::kStrConst) return n.text.c_str();
  if (n.kind == ENode::kStrVar) return n.var->StringValue();
  return "";
}

// Needs tree set beforehand, since names are looked up in its current tree, and text, which goes
// into messages. The methods below it only describe the problem in bad; the final message is
// printed here.
bool Program::Compile(const Node& parsed) {
  std::string bad;
  root = Bind(parsed, &bad);
  if (!root) {
    ::Error("TTreeFormula::Compile", "%s", bad.c_str());
    return false;
  }
  top = Scope();
  CollectScope(*root, top);
  // True only for a bare variable or a bare counter. "x+1" is not marked integer even if x is.
  integer = ((root->kind == ENode::kVar || root->kind == ENode::kVarAt) && root->var->integer) ||
            root->kind == ENode::kEntry || root->kind == ENode::kLocalEntry ||
            root->kind == ENode::kEntries || root->kind == ENode::kIteration ||
            root->kind == ENode::kLength || root->kind == ENode::kLengthOf;
  // Remembers which tree the leaves were found in; Load compares both numbers to notice a change.
  treeNumber = tree->GetTreeNumber();
  loadCount = tree->GetTreeLoadCount();
  return true;
}

// Resolves into the existing Var objects, because the nodes hold pointers to them. The two numbers
// are updated only after every variable was found, so after a failure the next Load tries again.
bool Program::Rebind() {
  TTree* t = tree->GetTree();
  if (!t) return false;
  for (auto& v : vars) {
    std::string why;
    if (!Resolve(*v, t, &why)) {
      ::Error("TTreeFormula::UpdateFormulaLeaves", "%s",
              why.empty() ? ("no leaf " + v->name + " in tree " + t->GetName()).c_str()
                          : why.c_str());
      return false;
    }
  }
  treeNumber = tree->GetTreeNumber();
  loadCount = tree->GetTreeLoadCount();
  loadedTree = nullptr;
  return true;
}

// A return of 0 can mean an empty array, an index outside its array, no current entry or a
// failure; readError is what marks the failure.
Int_t Program::Load() {
  readError = false;
  ndata = 0;
  // A chain that moved to another file, or a friend that did: the leaves are found again.
  if ((tree->GetTreeNumber() != treeNumber || tree->GetTreeLoadCount() != loadCount) &&
      !Rebind()) {
    readError = true;
    return 0;
  }
  const TTree* current = tree->GetTree();
  if (!current) return 0;
  const Long64_t entry = current->GetReadEntry();
  loadedEntry = entry;
  loadedTree = current;
  // No entry is loaded yet, which gives no instances but is not an error.
  if (entry < 0) return 0;
  for (auto& v : vars) {
    // A friend's branch is read at its own tree's entry.
    const TTree* owner = v->branch->GetTree();
    const Long64_t e = owner && owner != current ? owner->GetReadEntry() : entry;
    if (e < 0) {
      ::Error("TTreeFormula::EvalInstance", "branch %s has no entry for entry %lld",
              v->branch->GetName(), entry);
      readError = true;
      return 0;
    }
    // Skips a branch already at the right entry, for example when two member variables of one
    // object share it.
    if (v->branch->GetReadEntry() == e) continue;
    if (v->branch->GetEntry(e) < 0) {
      readError = true;
      return 0;
    }
  }
  // A separate pass, since the counts are known only once the branches are read. If an object
  // holds more or fewer values than its layout gives, the stored offset could point at another
  // member's value.
  for (auto& v : vars) {
    if (v->member < 0 || v->branch->GetFlatCount() == v->objectValues) continue;
    ::Error("TTreeFormula::EvalInstance", "entry %lld of branch %s holds %d values, not the %d its layout gives",
            entry, v->branch->GetName(), v->branch->GetFlatCount(), v->objectValues);
    readError = true;
    return 0;
  }
  // Must come after the reads, because Count asks the arrays for their current lengths. The result
  // is also what Length$ without an argument returns.
  ndata = top.Count();
  return ndata;
}

// Runs its own loop from 0, independent of the instance being evaluated outside, so Iteration$
// inside the argument gives j. The scope sets the number of turns: Sum$(v*w) with 3 and 2 values
// adds 2 products. With no instances Sum$, Min$ and Max$ give 0.
Double_t Program::EvalAggregate(const ENode& n) const {
  const Int_t count = n.scope.Count();
  if (n.kind == ENode::kLengthOf) return count;
  if (count <= 0) return 0;
  // Starting from the first value, not from 0, keeps the extremes right: the maximum of -5 and -2
  // is -2.
  Double_t r = EvalNode(*n.args[0], 0);
  for (Int_t j = 1; j < count; ++j) {
    const Double_t x = EvalNode(*n.args[0], j);
    if (n.kind == ENode::kSum) r += x;
    else if (n.kind == ENode::kMin) r = std::min(r, x);
    else r = std::max(r, x);
  }
  return r;
}

namespace {

// Comparisons give 1 or 0 as a double. && and || are handled in EvalNode before this is called,
// because they may skip their right side.
Double_t Binary(Op op, Double_t a, Double_t b) {
  switch (op) {
    case Op::kAdd: return a + b;
    case Op::kSub: return a - b;
    case Op::kMul: return a * b;
    case Op::kDiv: return b == 0 ? 0 : a / b;  // ROOT's rule for a division by zero
    case Op::kMod: {
      // Both sides are cut to integers before the test, so a divisor of 0.5 becomes 0 and gives 0.
      // 7.9 % 3.2 is 7 % 3 = 1, and the result takes the sign of a: -7 % 3 is -1.
      const Long64_t d = static_cast<Long64_t>(b);
      return d == 0 ? 0 : Double_t(static_cast<Long64_t>(a) % d);
    }
    case Op::kPow: return std::pow(a, b);
    case Op::kLess: return a < b;
    case Op::kLessEq: return a <= b;
    case Op::kGreater: return a > b;
    case Op::kGreaterEq: return a >= b;
    case Op::kEq: return a == b;
    case Op::kNotEq: return a != b;
    case Op::kBitAnd: return Double_t(static_cast<Long64_t>(a) & static_cast<Long64_t>(b));
    case Op::kBitOr: return Double_t(static_cast<Long64_t>(a) | static_cast<Long64_t>(b));
    case Op::kShiftLeft: {
      const Long64_t s = static_cast<Long64_t>(b);
      // Multiplying by a power of two avoids shifting a negative number: 3 << 4 is 3 * 16 = 48.
      // The limit is 62 because 1 << 63 does not fit a signed 64-bit integer.
      return s < 0 || s > 62 ? 0 : Double_t(static_cast<Long64_t>(a) * (Long64_t(1) << s));
    }
    case Op::kShiftRight: {
      const Long64_t s = static_cast<Long64_t>(b);
      return s < 0 || s > 62 ? 0 : Double_t(static_cast<Long64_t>(a) >> s);
    }
    default: return 0;
  }
}

}  // namespace

// The instance i is handed down unchanged, and each variable decides what to do with it. Reads
// past the end of an array give 0 instead of failing.
Double_t Program::EvalNode(const ENode& n, Int_t i) const {
  switch (n.kind) {
    case ENode::kConst: return n.value;
    case ENode::kVar: {
      // A single value is repeated for every instance: in x*v the same x multiplies each element
      // of v.
      const Int_t k = n.var->array ? i : 0;
      return k < n.var->Length() ? n.var->Value(k) : 0;
    }
    case ENode::kVarAt: {
      Int_t k = n.index;
      if (k < 0) {
        const Double_t x = EvalNode(*n.args[0], i);
        // Has to come before the cast, as converting NaN or a number too large for Int_t is
        // undefined. Written as !(x >= 0), the test catches NaN along with negative numbers.
        if (!(x >= 0) || x >= double(INT_MAX)) return 0;
        k = static_cast<Int_t>(x);
      }
      return k < n.var->Length() ? n.var->Value(k) : 0;
    }
    case ENode::kUnary: {
      const Double_t a = EvalNode(*n.args[0], i);
      switch (n.op) {
        case Op::kNeg: return -a;
        case Op::kNot: return !a;
        case Op::kBitNot: return Double_t(~static_cast<Long64_t>(a));
        default: return a;
      }
    }
    case ENode::kBinary:
      // The right side is evaluated only when the left does not settle the result, which is 1 or 0
      // whatever the operands' sizes.
      if (n.op == Op::kAnd) return EvalNode(*n.args[0], i) && EvalNode(*n.args[1], i);
      if (n.op == Op::kOr) return EvalNode(*n.args[0], i) || EvalNode(*n.args[1], i);
      return Binary(n.op, EvalNode(*n.args[0], i), EvalNode(*n.args[1], i));
    case ENode::kTernary:
      // Only the chosen side is evaluated, but CollectScope walked all three parts, so the
      // shortest array among them limits the instances.
      return EvalNode(*n.args[0], i) ? EvalNode(*n.args[1], i) : EvalNode(*n.args[2], i);
    case ENode::kFunc1: return n.f1(EvalNode(*n.args[0], i));
    case ENode::kFunc2: return n.f2(EvalNode(*n.args[0], i), EvalNode(*n.args[1], i));
    // Asks the tree the formula was made for, while kLocalEntry asks the tree that is current
    // inside it.
    case ENode::kEntry: return Double_t(tree->GetReadEntry());
    case ENode::kLocalEntry: {
      const TTree* t = tree->GetTree();
      return t ? Double_t(t->GetReadEntry()) : -1;
    }
    case ENode::kEntries: return Double_t(tree->GetEntries());
    case ENode::kIteration: return i;
    case ENode::kLength: return ndata;
    case ENode::kAlt:
      // If the first argument has 2 values, instances 0 and 1 use it and instance 2 takes the
      // fallback, also evaluated at 2.
      return i < n.scope.Count() ? EvalNode(*n.args[0], i) : EvalNode(*n.args[1], i);
    case ENode::kSum: case ENode::kMin: case ENode::kMax: case ENode::kLengthOf:
      return EvalAggregate(n);
    case ENode::kStrCmp: {
      const bool same = std::strcmp(StringOf(*n.args[0], i), StringOf(*n.args[1], i)) == 0;
      // Bind makes this node only for == and !=, so anything but kEq is !=.
      return n.op == Op::kEq ? same : !same;
    }
    case ENode::kStrStr:
      // An empty second string is found in every string, so the result is then 1.
      return std::strstr(StringOf(*n.args[0], i), StringOf(*n.args[1], i)) != nullptr;
    case ENode::kStrConst: case ENode::kStrVar:
      return 0;  // a string's number is its bin on an axis: TTreeFormula::EvalInstance
  }
  return 0;
}

}  // namespace formula
}  // namespace rootlite
