// TFormula as stored: parameters found in the expression, and the version 13 streamer (the
// parameter names are kept in the file as a name -> index map); other versions are read by the
// file's layout.
#include "TFormula.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "TBuffer.h"
#include "TError.h"
#include "TF1.h"
#include "TROOT.h"
#include "hist/FunctionRegistry.h"
#include "hist/StlMembers.h"
#include "meta/MemberWise.h"

namespace {

// ROOT's numbered parameter names: "p" and digits, or digits alone. They sort before
// every other name, by their number.
bool NumberedName(const std::string& s, Int_t* number) {
  const size_t first = !s.empty() && s[0] == 'p' ? 1 : 0;
  if (s.size() <= first || s.size() - first > 6 ||
      !std::all_of(s.begin() + long(first), s.end(), [](unsigned char ch) { return std::isdigit(ch); }))
    return false;
  if (number) *number = Int_t(std::atoi(s.c_str() + first));
  return true;
}

// The order of parameter names in ROOT's name -> index map.
bool ParamNameBefore(const std::string& a, const std::string& b) {
  Int_t na = 0, nb = 0;
  const bool aNumbered = NumberedName(a, &na), bNumbered = NumberedName(b, &nb);
  if (aNumbered != bNumbered) return aNumbered;
  if (aNumbered) return na < nb;
  return a < b;
}

bool NameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Parameter indices a predefined function may reach; past this the name is left as written.
constexpr int kMaxPredefinedIndex = 10000;

struct Predefined {
  int number;  // ROOT's code for a formula that is this function alone
  std::vector<const char*> parNames;
};

// "gaus", "expo", "landau" and their normalised forms, as ROOT expands them for x; "{k}" is
// parameter k past the function's offset.
const Predefined* FindPredefined(const std::string& name, std::string* body) {
  static const Predefined gaus{100, {"Constant", "Mean", "Sigma"}};
  static const Predefined expo{200, {"Constant", "Slope"}};
  static const Predefined landau{400, {"Constant", "MPV", "Sigma"}};
  if (name == "gaus") {
    *body = "{0}*exp(-0.5*((x-{1})/{2})*((x-{1})/{2}))";
    return &gaus;
  }
  if (name == "gausn") {
    *body = "{0}*exp(-0.5*((x-{1})/{2})*((x-{1})/{2}))/(sqrt(2*pi)*{2})";
    return &gaus;
  }
  if (name == "expo") {
    *body = "exp({0}+{1}*x)";
    return &expo;
  }
  if (name == "landau" || name == "landaun") {
    *body = std::string("{0}*TMath::Landau(x,{1},{2},") + (name == "landau" ? "false" : "true") + ")";
    return &landau;
  }
  // Parameters Constant, Mean, Sigma, Alpha, N, as ROOT orders them.
  static const Predefined crystalball{0, {"Constant", "Mean", "Sigma", "Alpha", "N"}};
  if (name == "crystalball" || name == "crystalballn") {
    *body = std::string("{0}*ROOT::Math::crystalball_") + (name == "crystalball" ? "function" : "pdf") +
            "(x,{3},{4},{2},{1})";
    return &crystalball;
  }
  // Their forms in x and y: products of one function of each (xyexpo: one exponent), the
  // normalised landau without an amplitude.
  static const Predefined xygaus{110, {"Constant", "MeanX", "SigmaX", "MeanY", "SigmaY"}};
  static const Predefined xyexpo{210, {"p0", "p1", "p2"}};
  static const Predefined xylandau{410, {"p0", "p1", "p2", "p3", "p4"}};
  static const Predefined xylandaun{410, {"p0", "p1", "p2", "p3"}};
  if (name == "xygaus" || name == "xygausn") {
    *body = std::string(name == "xygausn" ? "{0}/(2*pi*{2}*{4})" : "{0}") +
            "*exp(-0.5*pow(((x-{1})/{2}),2)-0.5*pow(((y-{3})/{4}),2))";
    return &xygaus;
  }
  if (name == "xyexpo") {
    *body = "exp({0}+{1}*x+{2}*y)";
    return &xyexpo;
  }
  if (name == "xylandau") {
    *body = "{0}*TMath::Landau(x,{1},{2},false)*TMath::Landau(y,{3},{4},false)";
    return &xylandau;
  }
  if (name == "xylandaun") {
    *body = "TMath::Landau(x,{0},{1},true)*TMath::Landau(y,{2},{3},true)";
    return &xylandaun;
  }
  return nullptr;
}

std::string Par(int k) { return "[p" + std::to_string(k) + "]"; }

// Expands ROOT's predefined functions (polN, gaus, gausn, expo, landau, landaun, each
// optionally followed by "(k)", the index of its first parameter) into the expression ROOT
// keeps for them, with parameters written "[pk]". Returns false when the text has none.
// `number` is ROOT's code of a formula that is one predefined function alone (0 otherwise),
// and `parNames` the names ROOT gives the parameters of such a gaus, expo or landau;
// `normalized` tells whether a gausn or landaun was met.
bool ExpandPredefined(const std::string& input, std::string* out, int* number,
                      const std::vector<const char*>** parNames, bool* normalized) {
  std::string s;
  for (char c : input)
    if (c != ' ') s += c;
  *number = 0;
  *parNames = nullptr;
  *normalized = false;
  bool found = false;
  std::string o;
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '[') {  // parameter names are not function names
      const size_t close = s.find(']', i);
      const size_t end = close == std::string::npos ? s.size() : close + 1;
      o.append(s, i, end - i);
      i = end;
      continue;
    }
    const bool startsName = (std::isalpha(static_cast<unsigned char>(c)) || c == '_') &&
                            (i == 0 || (!NameChar(s[i - 1]) && s[i - 1] != '.'));
    if (!startsName) {
      o += c;
      ++i;
      continue;
    }
    size_t j = i;
    while (j < s.size() && (NameChar(s[j]) || (s[j] == ':' && j + 1 < s.size() && s[j + 1] == ':'))) j += s[j] == ':' ? 2 : 1;
    const std::string name = s.substr(i, j - i);
    // "(k)": the offset of the parameters.
    int offset = 0;
    size_t after = j;
    bool callsWithArguments = false;  // "gaus(x, ...)": not a predefined function here
    if (j < s.size() && s[j] == '(') {
      const size_t close = s.find(')', j);
      if (close != std::string::npos && close > j + 1 && close - j - 1 <= 5 &&
          std::all_of(s.begin() + long(j) + 1, s.begin() + long(close),
                      [](unsigned char ch) { return std::isdigit(ch); })) {
        offset = std::atoi(s.c_str() + j + 1);
        after = close + 1;
      } else {
        callsWithArguments = true;
      }
    }
    const std::string pattern = s.substr(i, after - i);
    // ROOT's test for a formula that is this function alone (one character of slack).
    const bool alone = *number == 0 && long(o.size() + s.size() - i) <= long(pattern.size()) - long(o.size()) + 1;
    std::string body;
    int degree = -1;
    if (name.size() > 3 && name.compare(0, 3, "pol") == 0 && name.size() <= 6 &&
        name.find_first_not_of("0123456789", 3) == std::string::npos)
      degree = std::atoi(name.c_str() + 3);
    const Predefined* p = degree < 0 ? FindPredefined(name, &body) : nullptr;
    const int last = offset + (degree >= 0 ? degree : p ? int(p->parNames.size()) - 1 : 0);
    if ((degree < 0 && !p) || callsWithArguments || last >= kMaxPredefinedIndex) {
      if ((degree >= 0 || p) && !callsWithArguments)
        ::Error("TFormula", "%s reaches parameter %d, more than a predefined function may use; left as written", pattern.c_str(), last);
      o.append(s, i, j - i);
      i = j;
      continue;
    }
    found = true;
    if (degree >= 0) {
      // [k] + [k+1]*x + [k+2]*pow(x,2) + ..., bracketed from degree 1 on.
      std::string poly = Par(offset);
      for (int d = 1; d <= degree; ++d)
        poly += "+" + Par(offset + d) + "*" + (d == 1 ? std::string("x") : "pow(x," + std::to_string(d) + ")");
      o += degree > 0 ? "(" + poly + ")" : poly;
      if (alone && s == pattern) *number = 300 + degree;
    } else {
      for (size_t k = 0; k < body.size(); ++k) {
        if (body[k] == '{') {
          const size_t close = body.find('}', k);
          o += Par(offset + std::atoi(body.c_str() + k + 1));
          k = close;
        } else {
          o += body[k];
        }
      }
      if (name == "gausn" || name == "landaun" || name == "xygausn" || name == "xylandaun" || name == "crystalballn")
        *normalized = true;
      if (alone) {
        *number = p->number;
        *parNames = &p->parNames;
      }
    }
    i = after;
  }
  *out = o;
  return found;
}

// The formulas made by name outside a TF1 (ROOT lists them in gROOT's functions), latest last.
std::vector<TFormula*>& FormulaRegistry() {
  static auto* list = new std::vector<TFormula*>;  // never destroyed, as TF1's registry
  return *list;
}

// The expression of the formula or function a formula names: a TFormula made by name, else a
// TF1 of that name with a formula. Null when there is none.
const TFormula* NamedFormula(const std::string& name) {
  const auto& r = FormulaRegistry();
  for (auto it = r.rbegin(); it != r.rend(); ++it)
    if (!(*it)->TestBit(TFormula::kNotGlobal) && name == (*it)->GetName()) return *it;
  TF1* f = rootlite::FindRegisteredFunction(name.c_str());
  return f ? f->GetFormula() : nullptr;
}

// Replaces each name of another formula or function (not followed by "(") by its expression
// in brackets, as ROOT does: its numbered parameters [k] or [pk] become [p(n+k)], n being the number
// of parameters met before the name; named parameters are shared. `self` is not looked up.
// The values of the embedded parameters go to `values` by their new index.
std::string EmbedNamedFormulas(const std::string& s, const std::string& self,
                               std::vector<std::pair<std::string, Double_t>>* values) {
  std::string o;
  std::vector<std::string> seen;  // parameter names met so far
  Int_t maxNumbered = -1;
  size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '[') {
      const size_t close = s.find(']', i);
      const size_t end = close == std::string::npos ? s.size() : close + 1;
      const std::string ref = s.substr(i + 1, (close == std::string::npos ? s.size() : close) - i - 1);
      Int_t k = 0;
      if (NumberedName(ref, &k)) maxNumbered = std::max(maxNumbered, k);
      else if (std::find(seen.begin(), seen.end(), ref) == seen.end()) seen.push_back(ref);
      o.append(s, i, end - i);
      i = end;
      continue;
    }
    const bool startsName = (std::isalpha(static_cast<unsigned char>(c)) || c == '_') &&
                            (i == 0 || (!NameChar(s[i - 1]) && s[i - 1] != '.'));
    if (!startsName) {
      o += c;
      ++i;
      continue;
    }
    size_t j = i;
    while (j < s.size() && (NameChar(s[j]) || (s[j] == ':' && j + 1 < s.size() && s[j + 1] == ':'))) j += s[j] == ':' ? 2 : 1;
    const std::string name = s.substr(i, j - i);
    size_t next = j;
    while (next < s.size() && s[next] == ' ') ++next;
    const bool called = next < s.size() && s[next] == '(';
    const bool reserved = name == "x" || name == "y" || name == "z" || name == "t" || name == "pi" || name == "e";
    const TFormula* f = called || reserved || name == self ? nullptr : NamedFormula(name);
    if (!f) {
      o.append(s, i, j - i);
      i = j;
      continue;
    }
    const Int_t offset = maxNumbered + 1 + Int_t(seen.size());
    const std::string e = f->GetExpFormula();
    std::string r = "(";
    for (size_t q = 0; q < e.size();) {
      if (e[q] != '[') {
        r += e[q++];
        continue;
      }
      const size_t close = e.find(']', q);
      if (close == std::string::npos) {
        r.append(e, q, std::string::npos);
        break;
      }
      const std::string ref = e.substr(q + 1, close - q - 1);
      Int_t k = 0;
      std::string renamed = ref;
      if (NumberedName(ref, &k)) renamed = "p" + std::to_string(offset + k);  // "[k]" or "[pk]"
      r += "[" + renamed + "]";
      q = close + 1;
    }
    r += ")";
    for (Int_t k = 0; k < f->GetNpar(); ++k) {
      const std::string pn = f->GetParName(k);
      Int_t n = 0;
      values->emplace_back(pn.size() > 1 && pn[0] == 'p' && NumberedName(pn, &n) ? "p" + std::to_string(offset + n) : pn,
                           f->GetParameter(k));
    }
    o += r;
    i = j;
  }
  return o;
}

// A linear formula "f0 ++ f1 ++ ..." (ROOT's notation for the linear fitter) as the sum it
// stands for, "[0]*(f0)+[1]*(f1)+...": true, with `out` set, when the text has a "++" outside
// any brackets. A term that is empty leaves the text as it is (false).
bool ExpandLinear(const std::string& text, std::string* out) {
  std::vector<std::string> terms;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') --depth;
    if (depth == 0 && c == '+' && i + 1 < text.size() && text[i + 1] == '+') {
      terms.push_back(text.substr(start, i - start));
      start = i + 2;
      ++i;
    }
  }
  if (terms.empty()) return false;
  terms.push_back(text.substr(start));
  std::string sum;
  for (size_t k = 0; k < terms.size(); ++k) {
    if (terms[k].find_first_not_of(" \t") == std::string::npos) return false;
    sum += (k ? "+[" : "[") + std::to_string(k) + "]*(" + terms[k] + ")";
  }
  *out = sum;
  return true;
}

// gROOT->GetFunction: a TF1 of that name first, else a TFormula made by name.
TObject* FindFunctionByName(const char* name) {
  if (TF1* f = rootlite::FindRegisteredFunction(name)) return f;
  const auto& r = FormulaRegistry();
  for (auto it = r.rbegin(); it != r.rend(); ++it)
    if (!(*it)->TestBit(TFormula::kNotGlobal) && std::string(name) == (*it)->GetName()) return *it;
  return nullptr;
}

const bool kFinderInstalled = (TROOT::SetFunctionFinder(FindFunctionByName), true);

}  // namespace

TFormula::~TFormula() {
  auto& r = FormulaRegistry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

TFormula::TFormula(const char* name, const char* formula, Int_t ndim)
    : TNamed(name, formula), fFormula(formula ? formula : ""), fNdim(ndim) {
  // Predefined functions become the expression ROOT keeps for them; the title stays as given.
  std::string text = fFormula.Data();
  std::string linear;
  if (ExpandLinear(text, &linear)) {
    text = linear;
    SetBit(kLinear);
  }
  int number = 0;
  const std::vector<const char*>* predefinedNames = nullptr;
  std::string expanded;
  bool normalized = false;
  if (ExpandPredefined(text, &expanded, &number, &predefinedNames, &normalized)) text = expanded;
  if (normalized) SetBit(kNormalized);
  std::vector<std::pair<std::string, Double_t>> embeddedValues;
  text = EmbedNamedFormulas(text, GetName(), &embeddedValues);
  if (number >= 300 && number < 400) SetBit(kLinear);
  // Numbered references "[k]" (or "[pk]") take index k; named ones follow in ROOT's order.
  std::vector<std::string> named;
  Int_t maxNumbered = -1;
  for (size_t i = text.find('['); i != std::string::npos; i = text.find('[', i + 1)) {
    const size_t end = text.find(']', i);
    if (end == std::string::npos) break;
    const std::string ref = text.substr(i + 1, end - i - 1);
    if (ref.empty()) continue;
    Int_t k = 0;
    const bool digits = ref.find_first_not_of("0123456789", ref[0] == 'p' ? 1 : 0) == std::string::npos &&
                        ref != "p";
    if (NumberedName(ref, &k)) {
      maxNumbered = std::max(maxNumbered, k);
    } else if (!digits && std::find(named.begin(), named.end(), ref) == named.end()) {
      named.push_back(ref);
    }
  }
  std::sort(named.begin(), named.end());
  for (Int_t k = 0; k <= maxNumbered; ++k) fParNames.push_back("p" + std::to_string(k));
  for (const std::string& n : named)
    if (std::find(fParNames.begin(), fParNames.end(), n) == fParNames.end()) fParNames.push_back(n);
  fClingParameters.assign(fParNames.size(), 0.0);
  // ROOT counts a formula without parameters as having them all set.
  fAllParametersSetted = fParNames.empty();
  // A formula that is one gaus, expo or landau alone names its parameters as ROOT does, in
  // the list and in the expression.
  if (predefinedNames) {
    for (size_t k = 0; k < predefinedNames->size() && k < fParNames.size(); ++k) {
      const std::string from = "[" + fParNames[k] + "]", to = std::string("[") + (*predefinedNames)[k] + "]";
      for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
      fParNames[k] = (*predefinedNames)[k];
    }
  }
  fFormula = text.c_str();
  for (const auto& v : embeddedValues) {
    const Int_t k = GetParNumber(v.first.c_str());
    if (k >= 0) fClingParameters[size_t(k)] = v.second;
  }
  if (name && *name) FormulaRegistry().push_back(this);
}

Double_t TFormula::GetParameter(Int_t i) const {
  return i >= 0 && size_t(i) < fClingParameters.size() ? fClingParameters[size_t(i)] : 0;
}

Double_t TFormula::GetParameter(const char* name) const { return GetParameter(GetParNumber(name)); }

const char* TFormula::GetParName(Int_t i) const {
  return i >= 0 && size_t(i) < fParNames.size() ? fParNames[size_t(i)].c_str() : "";
}

Int_t TFormula::GetParNumber(const char* name) const {
  if (!name) return -1;
  for (size_t i = 0; i < fParNames.size(); ++i)
    if (fParNames[i] == name) return Int_t(i);
  return -1;
}

void TFormula::SetParameter(Int_t i, Double_t value) {
  if (i < 0 || size_t(i) >= fClingParameters.size()) return;
  fClingParameters[size_t(i)] = value;
}

void TFormula::SetParameter(const char* name, Double_t value) { SetParameter(GetParNumber(name), value); }

void TFormula::SetParName(Int_t i, const char* name) {
  if (i < 0 || size_t(i) >= fParNames.size() || !name) return;
  // As ROOT does, the expression's "[old]" references take the new name, so that they
  // still mean parameter i.
  const std::string from = "[" + fParNames[size_t(i)] + "]", to = "[" + std::string(name) + "]";
  std::string text = fFormula.Data();
  if (!fParNames[size_t(i)].empty() && from != to)
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
      text.replace(at, from.size(), to);
  fFormula = text.c_str();
  fParNames[size_t(i)] = name;
}

// The parameter names, from the map of name to index; one for each parameter read so far.
void TFormula::ReadParameterNames(TBuffer& b) {
  std::vector<std::pair<std::string, Int_t>> names;
  rootlite::ReadNameIndexMap(b, names, "TFormula parameter names");
  fParNames.assign(fClingParameters.size(), std::string());
  for (const auto& n : names)
    if (n.second >= 0 && size_t(n.second) < fParNames.size()) fParNames[size_t(n.second)] = n.first;
}

// Linear parts (formulas made with "++") are not kept.
void TFormula::ReadLinearParts(TBuffer& b) {
  rootlite::ReadObjectPointerVector(b, "TFormula linear parts", [&b](TObject* obj) { b.DiscardObject(obj); });
}

// Where TFormula's members live, for versions read by the file's layout.
template <>
struct rootlite::Members<TFormula> {
  static const MemberTable<TFormula>& Table() {
    static const MemberTable<TFormula> t =
        MemberTable<TFormula>()
            .Base<TNamed>("TNamed")
            .InPlace("fClingParameters",
                     [](TFormula& f, TBuffer& b) { rootlite::ReadDoubleVector(b, f.fClingParameters, "TFormula parameters"); })
            .Number("fAllParametersSetted", &TFormula::fAllParametersSetted)
            .InPlace("fParams", [](TFormula& f, TBuffer& b) { f.ReadParameterNames(b); })
            .String("fFormula", &TFormula::fFormula)
            .Number("fNdim", &TFormula::fNdim)
            .InPlace("fLinearParts", [](TFormula& f, TBuffer& b) { f.ReadLinearParts(b); })
            .Number("fVectorized", &TFormula::fVectorized);
    return t;
  }
};

namespace {
constexpr rootlite::VersionWindow kTFormulaVersions{13, 13};
}  // namespace

void TFormula::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    const Version_t v = b.ReadVersion(&s, &c);
    if (!kTFormulaVersions.Contains(v)) {
      rootlite::ReadMemberWise(b, *this, "TFormula", v, s, c);
      // A name for each parameter, whichever of the two the layout has.
      fParNames.resize(fClingParameters.size());
      return;
    }
    TNamed::Streamer(b);
    rootlite::ReadDoubleVector(b, fClingParameters, "TFormula parameters");
    b >> fAllParametersSetted;
    ReadParameterNames(b);
    b.ReadTString(fFormula);
    b >> fNdim;
    ReadLinearParts(b);
    b >> fVectorized;
    b.CheckByteCount(s, c, "TFormula");
    return;
  }
  const UInt_t c = b.WriteVersion(Class_Version(), kTRUE);
  TNamed::Streamer(b);
  rootlite::WriteDoubleVector(b, fClingParameters);
  b << fAllParametersSetted;
  std::vector<std::pair<std::string, Int_t>> names;
  for (size_t i = 0; i < fParNames.size(); ++i) names.emplace_back(fParNames[i], Int_t(i));
  // The file's map is in ROOT's order: numbered names ("p2") first, by their number, then
  // the others by name.
  std::sort(names.begin(), names.end(), [](const auto& a, const auto& b2) { return ParamNameBefore(a.first, b2.first); });
  rootlite::WriteNameIndexMap(b, names);
  b.WriteTString(fFormula);
  b << fNdim;
  rootlite::WriteEmptyObjectPointerVector(b);
  b << fVectorized;
  b.SetByteCount(c, kTRUE);
  b.NoteClassWritten("TFormula");
}
