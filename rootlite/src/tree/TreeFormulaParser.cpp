// Recursive descent over C's precedence levels, as ROOT's formulas use them: ?:, ||, &&,
// |, &, == !=, < <= > >=, << >>, + -, * / %, unary - + ! ~, then ^ and ** (power, right
// associative, binding tighter than a unary minus).
#include "tree/TreeFormulaParser.h"

#include <cctype>
#include <cstdlib>

namespace rootlite {
namespace formula {

namespace {

struct ParseError {
  std::string message;
};

class Parser {
 public:
  explicit Parser(const std::string& text) : fText(text) {}

  NodePtr ParseAll() {
    SkipSpace();
    if (AtEnd()) Fail(" Empty String");
    NodePtr n = Ternary();
    SkipSpace();
    if (!AtEnd()) {
      if (Peek() == ')') Fail(" '(' is expected");
      if (Peek() == ']') Fail(" '[' is expected");
      Bad();
    }
    return n;
  }

 private:
  [[noreturn]] void Fail(const std::string& m) { throw ParseError{m}; }
  [[noreturn]] void Bad() { Fail(" Bad numerical expression : \"" + fText + "\""); }

  bool AtEnd() const { return fPos >= fText.size(); }
  char Peek(size_t ahead = 0) const {
    return fPos + ahead < fText.size() ? fText[fPos + ahead] : '\0';
  }
  void SkipSpace() {
    while (!AtEnd() && std::isspace(static_cast<unsigned char>(fText[fPos]))) ++fPos;
  }
  // Consumes `tok` when it is next (after spaces), unless it is the start of `unless`.
  bool Accept(const char* tok, const char* unless = nullptr) {
    SkipSpace();
    if (fText.compare(fPos, std::char_traits<char>::length(tok), tok) != 0) return false;
    if (unless && fText.compare(fPos, std::char_traits<char>::length(unless), unless) == 0)
      return false;
    fPos += std::char_traits<char>::length(tok);
    return true;
  }

  NodePtr Make(Node::Kind k) {
    // A bound on the size of the tree keeps every later walk over it shallow.
    if (++fNodes > kMaxNodes) Fail(" Too many operators !");
    NodePtr n(new Node);
    n->kind = k;
    return n;
  }
  NodePtr Binary(Op op, NodePtr a, NodePtr b) {
    NodePtr n = Make(Node::kBinary);
    n->op = op;
    n->args.push_back(std::move(a));
    n->args.push_back(std::move(b));
    return n;
  }

  // Counts nesting so that deep input fails with a message, not a stack overflow.
  struct Depth {
    explicit Depth(Parser& p) : fP(p) {
      if (++fP.fDepth > kMaxDepth) fP.Bad();
    }
    ~Depth() { --fP.fDepth; }
    Parser& fP;
  };

  NodePtr Ternary() {
    Depth guard(*this);
    NodePtr cond = Or();
    if (!Accept("?")) return cond;
    NodePtr n = Make(Node::kTernary);
    n->args.push_back(std::move(cond));
    n->args.push_back(Ternary());
    if (!Accept(":")) Bad();
    n->args.push_back(Ternary());
    return n;
  }

  // One left-associative level: operands from `next`, operators from `ops`.
  struct OpText {
    const char* text;
    const char* unless;
    Op op;
  };
  template <size_t N>
  NodePtr Level(NodePtr (Parser::*next)(), const OpText (&ops)[N]) {
    NodePtr left = (this->*next)();
    for (;;) {
      bool matched = false;
      for (const OpText& o : ops) {
        if (Accept(o.text, o.unless)) {
          left = Binary(o.op, std::move(left), (this->*next)());
          matched = true;
          break;
        }
      }
      if (!matched) return left;
    }
  }

  NodePtr Or() {
    static const OpText ops[] = {{"||", nullptr, Op::kOr}};
    return Level(&Parser::And, ops);
  }
  NodePtr And() {
    static const OpText ops[] = {{"&&", nullptr, Op::kAnd}};
    return Level(&Parser::BitOr, ops);
  }
  NodePtr BitOr() {
    static const OpText ops[] = {{"|", "||", Op::kBitOr}};
    return Level(&Parser::BitAnd, ops);
  }
  NodePtr BitAnd() {
    static const OpText ops[] = {{"&", "&&", Op::kBitAnd}};
    return Level(&Parser::Equality, ops);
  }
  NodePtr Equality() {
    // A single '=' compares too, as in ROOT's formulas.
    static const OpText ops[] = {
        {"==", nullptr, Op::kEq}, {"!=", nullptr, Op::kNotEq}, {"=", nullptr, Op::kEq}};
    return Level(&Parser::Relational, ops);
  }
  NodePtr Relational() {
    static const OpText ops[] = {{"<=", nullptr, Op::kLessEq},
                                 {">=", nullptr, Op::kGreaterEq},
                                 {"<", "<<", Op::kLess},
                                 {">", ">>", Op::kGreater}};
    return Level(&Parser::Shift, ops);
  }
  NodePtr Shift() {
    static const OpText ops[] = {{"<<", nullptr, Op::kShiftLeft},
                                 {">>", nullptr, Op::kShiftRight}};
    return Level(&Parser::Additive, ops);
  }
  NodePtr Additive() {
    static const OpText ops[] = {{"+", nullptr, Op::kAdd}, {"-", nullptr, Op::kSub}};
    return Level(&Parser::Multiplicative, ops);
  }
  NodePtr Multiplicative() {
    static const OpText ops[] = {
        {"*", "**", Op::kMul}, {"/", nullptr, Op::kDiv}, {"%", nullptr, Op::kMod}};
    return Level(&Parser::Unary, ops);
  }

  NodePtr Unary() {
    static const OpText ops[] = {{"-", nullptr, Op::kNeg},
                                 {"+", nullptr, Op::kPlus},
                                 {"!", "!=", Op::kNot},
                                 {"~", nullptr, Op::kBitNot}};
    for (const OpText& o : ops) {
      if (Accept(o.text, o.unless)) {
        Depth guard(*this);
        NodePtr n = Make(Node::kUnary);
        n->op = o.op;
        n->args.push_back(Unary());
        return n;
      }
    }
    return Power();
  }

  NodePtr Power() {
    NodePtr base = Primary();
    if (Accept("**") || Accept("^")) {
      Depth guard(*this);
      return Binary(Op::kPow, std::move(base), Unary());
    }
    return base;
  }

  NodePtr Primary() {
    SkipSpace();
    if (AtEnd()) Bad();
    const char c = Peek();
    if (std::isdigit(static_cast<unsigned char>(c)) ||
        (c == '.' && std::isdigit(static_cast<unsigned char>(Peek(1)))))
      return Number();
    if (IsNameStart(c) || (c == '@' && IsNameStart(Peek(1)))) return NameOrCall();
    if (c == '(') {
      ++fPos;
      NodePtr n = Ternary();
      if (!Accept(")")) Fail(" ')' is expected");
      return n;
    }
    if (c == '"') return String();
    if (c == '\'') Fail(" Bad numerical expression : " + fText.substr(fPos));
    Bad();
  }

  // A string literal, "FR": compared with string leaves. No escapes, as in ROOT.
  NodePtr String() {
    const size_t close = fText.find('"', fPos + 1);
    if (close == std::string::npos) Fail(" Bad numerical expression : " + fText.substr(fPos));
    NodePtr n = Make(Node::kString);
    n->name = fText.substr(fPos + 1, close - fPos - 1);
    fPos = close + 1;
    return n;
  }

  NodePtr Number() {
    const char* begin = fText.c_str() + fPos;
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    if (end == begin) Bad();
    fPos += size_t(end - begin);
    // A number glued to letters ("3x") is not a number.
    if (!AtEnd() && IsNameChar(Peek())) Bad();
    NodePtr n = Make(Node::kNumber);
    n->value = v;
    return n;
  }

  static bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$';
  }
  static bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
  }

  // A name: letters, digits, '_' and '$', joined by '.' (members) and "::" (scopes).
  std::string Name() {
    const size_t start = fPos;
    if (Peek() == '@') ++fPos;  // "@v.size()": the collection itself
    for (;;) {
      while (!AtEnd() && IsNameChar(Peek())) ++fPos;
      if (Peek() == '.' && IsNameStart(Peek(1))) {
        ++fPos;
      } else if (Peek() == ':' && Peek(1) == ':' && IsNameStart(Peek(2))) {
        fPos += 2;
      } else {
        break;
      }
    }
    return fText.substr(start, fPos - start);
  }

  NodePtr NameOrCall() {
    std::string name = Name();
    if (Accept("(")) {
      NodePtr n = Make(Node::kCall);
      n->name = name;
      if (!Accept(")")) {
        do {
          n->args.push_back(Ternary());
        } while (Accept(","));
        if (!Accept(")")) Fail(" ')' is expected");
      }
      return n;
    }
    NodePtr n = Make(Node::kName);
    n->name = name;
    while (Accept("[")) {
      if (Accept("]")) {
        n->emptyIndex = true;
        continue;
      }
      n->args.push_back(Ternary());
      if (!Accept("]")) Fail(" ']' is expected");
    }
    return n;
  }

  static constexpr int kMaxDepth = 200;
  static constexpr int kMaxNodes = 2000;
  int fNodes = 0;
  const std::string& fText;
  size_t fPos = 0;
  int fDepth = 0;
};

}  // namespace

NodePtr Parse(const std::string& text, std::string* error) {
  try {
    Parser p(text);
    return p.ParseAll();
  } catch (const ParseError& e) {
    if (error) *error = e.message;
    return nullptr;
  }
}

}  // namespace formula
}  // namespace rootlite
