// ROOT formula text rewritten into muparser's syntax, and evaluated by muparser.
//
// muparser is loaded through its C interface the first time a formula is compiled, so a
// program that never evaluates one (the analyses, most of the tools) does not map it, nor
// the OpenMP runtime it brings along.
#include "hist/Formula.h"

#include "TError.h"
#include "core/MessageMute.h"
#include "math/NamedFunctions.h"

#include <dlfcn.h>
#include <muParserDLL.h>

#include <cctype>
#include <type_traits>
#include <cmath>
#include <limits>
#include <map>

namespace rootlite {

namespace {

double Ln(double v) { return std::log(v); }
double Pow(double a, double b) { return std::pow(a, b); }
double Atan2(double y, double x) { return std::atan2(y, x); }
double Erf(double v) { return std::erf(v); }
double Erfc(double v) { return std::erfc(v); }
double Sq(double v) { return v * v; }
double Floor(double v) { return std::floor(v); }
double Ceil(double v) { return std::ceil(v); }
// TMath::Gaus(x, mean = 0, sigma = 1, norm = false): NaN for a zero width (TMath answers 1e30
// there: a drawing is better served by a gap than by a spike).
double Gaus(const double* a, int n) {
  const double x = n > 0 ? a[0] : 0, mean = n > 1 ? a[1] : 0, sigma = n > 2 ? a[2] : 1;
  const bool norm = n > 3 && a[3] != 0;
  if (sigma == 0) return std::numeric_limits<double>::quiet_NaN();
  const double u = (x - mean) / sigma;
  if (u < -39 || u > 39) return 0;
  const double g = std::exp(-0.5 * u * u);
  return norm ? g / (2.50662827463100024 * sigma) : g;
}
// TMath::Landau(x, mpv = 0, sigma = 1, norm = false).
double Landau(const double* a, int n) {
  const double x = n > 0 ? a[0] : 0, mpv = n > 1 ? a[1] : 0, sigma = n > 2 ? a[2] : 1;
  const double d = LandauDensity(x, mpv, sigma);
  return n > 3 && a[3] != 0 && sigma > 0 ? d / sigma : d;
}

// ROOT's function names (C's and TMath's) and the muparser names they are evaluated by.
const std::map<std::string, std::string>& FunctionNames() {
  static const std::map<std::string, std::string> table = {
      {"exp", "exp"},       {"log", "r_ln"},       {"log10", "log10"},   {"sqrt", "sqrt"},
      {"sin", "sin"},       {"cos", "cos"},        {"tan", "tan"},       {"asin", "asin"},
      {"acos", "acos"},     {"atan", "atan"},      {"atan2", "r_atan2"}, {"sinh", "sinh"},
      {"cosh", "cosh"},     {"tanh", "tanh"},      {"abs", "abs"},       {"fabs", "abs"},
      {"pow", "r_pow"},     {"min", "min"},        {"max", "max"},       {"erf", "r_erf"},
      {"erfc", "r_erfc"},   {"floor", "r_floor"},  {"ceil", "r_ceil"},
      {"TMath::Exp", "exp"},       {"TMath::Log", "r_ln"},     {"TMath::Log10", "log10"},
      {"TMath::Sqrt", "sqrt"},     {"TMath::Sin", "sin"},      {"TMath::Cos", "cos"},
      {"TMath::Tan", "tan"},       {"TMath::ASin", "asin"},    {"TMath::ACos", "acos"},
      {"TMath::ATan", "atan"},     {"TMath::ATan2", "r_atan2"}, {"TMath::SinH", "sinh"},
      {"TMath::CosH", "cosh"},     {"TMath::TanH", "tanh"},    {"TMath::Abs", "abs"},
      {"TMath::Power", "r_pow"},   {"TMath::Min", "min"},      {"TMath::Max", "max"},
      {"TMath::Erf", "r_erf"},     {"TMath::Erfc", "r_erfc"},  {"TMath::Sq", "r_sq"},
      {"TMath::Floor", "r_floor"}, {"TMath::Ceil", "r_ceil"},  {"TMath::Gaus", "r_gaus"},
      {"TMath::Landau", "r_landau"},
  };
  return table;
}

// Constants, written with or without "()".
const std::map<std::string, std::string>& ConstantNames() {
  static const std::map<std::string, std::string> table = {
      {"pi", "_pi"}, {"TMath::Pi", "_pi"}, {"TMath::E", "_e"}, {"e", "_e"},
      {"true", "1"}, {"false", "0"}, {"kTRUE", "1"}, {"kFALSE", "0"},
      {"TMath::TwoPi", "(2*_pi)"}, {"TMath::PiOver2", "(_pi/2)"}, {"TMath::Sqrt2", "sqrt(2)"},
  };
  return table;
}

class Rewriter {
 public:
  Rewriter(const std::string& s, const std::vector<std::string>& names, int ndim)
      : s_(s), names_(names), ndim_(ndim) {}

  bool Run(std::string* out, int* npar, std::string* error) {
    while (pos_ < s_.size()) {
      const char c = s_[pos_];
      if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && pos_ + 1 < s_.size() &&
                                                          std::isdigit(static_cast<unsigned char>(s_[pos_ + 1])))) {
        Number();
      } else if (c == '[') {
        if (!Parameter(error)) return false;
      } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
        if (!Name(error)) return false;
      } else if (c == '*' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '*') {
        out_ += '^';
        pos_ += 2;
      } else {
        out_ += c;
        ++pos_;
      }
    }
    *out = out_;
    *npar = npar_;
    return true;
  }

 private:
  std::string Par(int i) {
    npar_ = std::max(npar_, i + 1);
    return "_p" + std::to_string(i);
  }

  void Number() {
    const size_t start = pos_;
    while (pos_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.')) ++pos_;
    if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
      size_t q = pos_ + 1;
      if (q < s_.size() && (s_[q] == '+' || s_[q] == '-')) ++q;
      if (q < s_.size() && std::isdigit(static_cast<unsigned char>(s_[q]))) {
        pos_ = q;
        while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
      }
    }
    out_ += s_.substr(start, pos_ - start);
  }

  bool Parameter(std::string* error) {
    const size_t close = s_.find(']', pos_);
    if (close == std::string::npos) {
      *error = "unclosed [";
      return false;
    }
    const std::string inside = s_.substr(pos_ + 1, close - pos_ - 1);
    pos_ = close + 1;
    if (!inside.empty() && inside.find_first_not_of("0123456789") == std::string::npos) {
      if (inside.size() > 4) {
        *error = "parameter index " + inside + " out of range";
        return false;
      }
      out_ += Par(std::stoi(inside));
      return true;
    }
    // [name]: its index among the function's parameter names, or the next free one.
    for (size_t i = 0; i < names_.size(); ++i)
      if (names_[i] == inside) {
        out_ += Par(static_cast<int>(i));
        return true;
      }
    // ROOT's default parameter names p0, p1, ... stand for their index.
    if (inside.size() > 1 && inside.size() <= 5 && inside[0] == 'p' &&
        inside.find_first_not_of("0123456789", 1) == std::string::npos) {
      out_ += Par(std::stoi(inside.substr(1)));
      return true;
    }
    auto it = named_.find(inside);
    if (it == named_.end())
      it = named_.emplace(inside, std::max(npar_, static_cast<int>(names_.size()))).first;
    out_ += Par(it->second);
    return true;
  }

  // "(k)" after a built-in function: the index of its first parameter.
  int Offset() {
    if (pos_ >= s_.size() || s_[pos_] != '(') return 0;
    const size_t close = s_.find(')', pos_);
    if (close == std::string::npos) return -1;
    const std::string inside = s_.substr(pos_ + 1, close - pos_ - 1);
    if (inside.empty() || inside.size() > 4 || inside.find_first_not_of("0123456789") != std::string::npos)
      return -1;
    pos_ = close + 1;
    return std::stoi(inside);
  }

  bool Name(std::string* error) {
    const size_t start = pos_;
    while (pos_ < s_.size()) {
      const char c = s_[pos_];
      if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
        ++pos_;
      } else if (c == ':' && pos_ + 1 < s_.size() && s_[pos_ + 1] == ':') {
        pos_ += 2;
      } else {
        break;
      }
    }
    const std::string name = s_.substr(start, pos_ - start);
    if (name == "x" || (name == "y" && ndim_ >= 2) || (name == "z" && ndim_ >= 3)) {
      out_ += name;
      return true;
    }
    auto builtin = [&](int k) -> bool {
      if (k < 0) {
        *error = "built-in function " + name + " with arguments it does not take";
        return false;
      }
      return true;
    };
    if (name == "gaus" || name == "gausn") {
      const int k = Offset();
      if (!builtin(k)) return false;
      out_ += "(" + Par(k) + "*r_gaus(x," + Par(k + 1) + "," + Par(k + 2) + ")";
      if (name == "gausn") out_ += "/(sqrt(2*_pi)*" + Par(k + 2) + ")";
      out_ += ")";
      return true;
    }
    if (name == "expo") {
      const int k = Offset();
      if (!builtin(k)) return false;
      out_ += "exp(" + Par(k) + "+" + Par(k + 1) + "*x)";
      return true;
    }
    if (name == "landau") {
      const int k = Offset();
      if (!builtin(k)) return false;
      out_ += "(" + Par(k) + "*r_landau(x," + Par(k + 1) + "," + Par(k + 2) + "))";
      return true;
    }
    if (name.size() > 3 && name.compare(0, 3, "pol") == 0 &&
        name.find_first_not_of("0123456789", 3) == std::string::npos && name.size() <= 5) {
      const int degree = std::stoi(name.substr(3));
      const int k = Offset();
      if (!builtin(k)) return false;
      out_ += "(" + Par(k);
      for (int d = 1; d <= degree; ++d) out_ += "+" + Par(k + d) + "*x^" + std::to_string(d);
      out_ += ")";
      return true;
    }
    auto fn = FunctionNames().find(name);
    if (fn != FunctionNames().end()) {
      out_ += fn->second;
      return true;
    }
    const std::vector<math::NamedFunction>& named = math::NamedFunctions();
    for (size_t k = 0; k < named.size(); ++k)
      if (name == named[k].name) {
        out_ += "rm_" + std::to_string(k);
        return true;
      }
    auto cn = ConstantNames().find(name);
    if (cn != ConstantNames().end()) {
      out_ += cn->second;
      if (s_.compare(pos_, 2, "()") == 0) pos_ += 2;
      return true;
    }
    *error = "unknown name " + name;
    return false;
  }

  const std::string& s_;
  const std::vector<std::string>& names_;
  int ndim_;
  std::map<std::string, int> named_;
  size_t pos_ = 0;
  int npar_ = 0;
  std::string out_;
};


// muparser's C interface, looked up once in the shared library.
struct MuParserApi {
  muParserHandle_t (*create)(int);
  void (*release)(muParserHandle_t);
  void (*setExpr)(muParserHandle_t, const muChar_t*);
  muFloat_t (*eval)(muParserHandle_t);
  void (*defineFun1)(muParserHandle_t, const muChar_t*, muFun1_t, muBool_t);
  void (*defineFun2)(muParserHandle_t, const muChar_t*, muFun2_t, muBool_t);
  void (*defineMultFun)(muParserHandle_t, const muChar_t*, muMultFun_t, muBool_t);
  void (*defineVar)(muParserHandle_t, const muChar_t*, muFloat_t*);
  muBool_t (*error)(muParserHandle_t);
  void (*errorReset)(muParserHandle_t);
  const muChar_t* (*errorMsg)(muParserHandle_t);
};

// Null, with *why set, when the library or one of its functions cannot be found.
const MuParserApi* LoadMuParser(std::string* why) {
  static std::string failure;
  static const MuParserApi* api = [] () -> const MuParserApi* {
    void* lib = dlopen("libmuparser.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) lib = dlopen("libmuparser.so", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      const char* e = dlerror();
      failure = std::string("muparser cannot be loaded: ") + (e ? e : "not found");
      return nullptr;
    }
    static MuParserApi a;
    bool ok = true;
    auto find = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
      if (!fn) ok = false;
    };
    find(a.create, "mupCreate");
    find(a.release, "mupRelease");
    find(a.setExpr, "mupSetExpr");
    find(a.eval, "mupEval");
    find(a.defineFun1, "mupDefineFun1");
    find(a.defineFun2, "mupDefineFun2");
    find(a.defineMultFun, "mupDefineMultFun");
    find(a.defineVar, "mupDefineVar");
    find(a.error, "mupError");
    find(a.errorReset, "mupErrorReset");
    find(a.errorMsg, "mupGetErrorMsg");
    if (!ok) {
      failure = "muparser's library lacks its C interface";
      return nullptr;
    }
    return &a;
  }();
  if (!api && why) *why = failure;
  return api;
}

}  // namespace

struct Formula::Impl {
  const MuParserApi* api = nullptr;
  muParserHandle_t parser = nullptr;
  mutable double x = 0, y = 0, z = 0;
  mutable std::vector<double> params;
  ~Impl() {
    if (parser) api->release(parser);
  }
};

Formula::Formula() : impl_(new Impl) {}
Formula::~Formula() = default;

std::unique_ptr<Formula> Formula::Compile(const std::string& text,
                                          const std::vector<std::string>& parNames,
                                          std::string* error, int ndim) {
  std::string local;
  if (!error) error = &local;
  std::unique_ptr<Formula> f(new Formula);
  if (!Rewriter(text, parNames, ndim).Run(&f->expression_, &f->npar_, error)) return nullptr;
  if (f->npar_ > 1000) {
    *error = "too many parameters";
    return nullptr;
  }
  const MuParserApi* api = LoadMuParser(error);
  if (!api) return nullptr;
  Impl& impl = *f->impl_;
  impl.api = api;
  impl.parser = api->create(muBASETYPE_FLOAT);
  if (!impl.parser) {
    *error = "muparser made no parser";
    return nullptr;
  }
  muParserHandle_t p = impl.parser;
  api->defineFun1(p, "r_ln", Ln, 1);
  api->defineFun2(p, "r_pow", Pow, 1);
  api->defineFun2(p, "r_atan2", Atan2, 1);
  api->defineFun1(p, "r_erf", Erf, 1);
  api->defineFun1(p, "r_erfc", Erfc, 1);
  api->defineFun1(p, "r_sq", Sq, 1);
  api->defineFun1(p, "r_floor", Floor, 1);
  api->defineFun1(p, "r_ceil", Ceil, 1);
  api->defineMultFun(p, "r_gaus", Gaus, 1);
  api->defineMultFun(p, "r_landau", Landau, 1);
  const std::vector<math::NamedFunction>& named = math::NamedFunctions();
  for (size_t k = 0; k < named.size(); ++k)
    api->defineMultFun(p, ("rm_" + std::to_string(k)).c_str(), named[k].eval, 1);
  api->defineVar(p, "x", &impl.x);
  api->defineVar(p, "y", &impl.y);
  api->defineVar(p, "z", &impl.z);
  impl.params.assign(static_cast<size_t>(f->npar_), 0.0);
  for (int i = 0; i < f->npar_; ++i) api->defineVar(p, ("_p" + std::to_string(i)).c_str(), &impl.params[i]);
  if (!api->error(p)) {
    api->setExpr(p, f->expression_.c_str());
    // Parses now, so that a bad formula is refused here. The evaluation this takes (all
    // parameters 0) is not the user's: a function's complaints about it are not shown.
    MessageMute mute;
    api->eval(p);
  }
  if (api->error(p)) {
    const muChar_t* msg = api->errorMsg(p);
    *error = msg ? msg : "muparser refused the formula";
    return nullptr;
  }
  return f;
}

double Formula::Eval(double x, const std::vector<double>& params) const {
  impl_->x = x;
  for (size_t i = 0; i < impl_->params.size(); ++i) impl_->params[i] = i < params.size() ? params[i] : 0.0;
  const double v = impl_->api->eval(impl_->parser);
  if (impl_->api->error(impl_->parser)) {
    impl_->api->errorReset(impl_->parser);
    return std::numeric_limits<double>::quiet_NaN();
  }
  return v;
}

double Formula::Eval(const double* x, int ndim, const double* params, int npar) const {
  impl_->x = ndim > 0 ? x[0] : 0;
  impl_->y = ndim > 1 ? x[1] : 0;
  impl_->z = ndim > 2 ? x[2] : 0;
  const size_t n = impl_->params.size();
  for (size_t i = 0; i < n; ++i) impl_->params[i] = int(i) < npar ? params[i] : 0.0;
  const double v = impl_->api->eval(impl_->parser);
  if (impl_->api->error(impl_->parser)) {
    impl_->api->errorReset(impl_->parser);
    return std::numeric_limits<double>::quiet_NaN();
  }
  return v;
}

double LandauDensity(double x, double mpv, double sigma) {
  // CERNLIB G110 DENLAN: rational approximations over six ranges, asymptotic series beyond.
  static const double p1[5] = {0.4259894875, -0.1249762550, 0.03984243700, -0.006298287635, 0.001511162253};
  static const double q1[5] = {1.0, -0.3388260629, 0.09594393323, -0.01608042283, 0.003778942063};
  static const double p2[5] = {0.1788541609, 0.1173957403, 0.01488850518, -0.001394989411, 0.0001283617211};
  static const double q2[5] = {1.0, 0.7428795082, 0.3153932961, 0.06694219548, 0.008790609714};
  static const double p3[5] = {0.1788544503, 0.09359161662, 0.006325387654, 0.00006611667319, -0.000002031049101};
  static const double q3[5] = {1.0, 0.6097809921, 0.2560616665, 0.04746722384, 0.006957301675};
  static const double p4[5] = {0.9874054407, 118.6723273, 849.2794360, -743.7792444, 427.0262186};
  static const double q4[5] = {1.0, 106.8615961, 337.6496214, 2016.712389, 1597.063511};
  static const double p5[5] = {1.003675074, 167.5702434, 4789.711289, 21217.86767, -22324.94910};
  static const double q5[5] = {1.0, 156.9424537, 3745.310488, 9834.698876, 66924.28357};
  static const double p6[5] = {1.000827619, 664.9143136, 62972.92665, 475554.6998, -5743609.109};
  static const double q6[5] = {1.0, 651.4101098, 56974.73333, 165917.4725, -2815759.939};
  static const double a1[3] = {0.04166666667, -0.01996527778, 0.02709538966};
  static const double a2[2] = {-1.845568670, -4.284640743};
  if (sigma <= 0) return 0;
  const double v = (x - mpv) / sigma;
  auto ratio = [](const double* p, const double* q, double t) {
    return (p[0] + (p[1] + (p[2] + (p[3] + p[4] * t) * t) * t) * t) /
           (q[0] + (q[1] + (q[2] + (q[3] + q[4] * t) * t) * t) * t);
  };
  if (v < -5.5) {
    const double u = std::exp(v + 1.0);
    if (u < 1e-10) return 0.0;
    return 0.3989422803 * (std::exp(-1 / u) / std::sqrt(u)) * (1 + (a1[0] + (a1[1] + a1[2] * u) * u) * u);
  }
  if (v < -1) {
    const double u = std::exp(-v - 1);
    return std::exp(-u) * std::sqrt(u) * ratio(p1, q1, v);
  }
  if (v < 1) return ratio(p2, q2, v);
  if (v < 5) return ratio(p3, q3, v);
  if (v < 12) return ratio(p4, q4, 1 / v) / (v * v);
  if (v < 50) return ratio(p5, q5, 1 / v) / (v * v);
  if (v < 300) return ratio(p6, q6, 1 / v) / (v * v);
  const double u = 1 / (v - v * std::log(v) / (v + 1));
  return u * u * (1 + (a2[0] + a2[1] * u) * u);
}

}  // namespace rootlite
