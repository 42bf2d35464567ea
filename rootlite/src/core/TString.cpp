// TString members and the printf-style formatting helpers.
#include "TString.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>

std::string rootlite_vformat(const char* fmt, va_list ap) {
  if (!fmt) return std::string();
  va_list ap2;
  va_copy(ap2, ap);
  char small[256];
  int n = std::vsnprintf(small, sizeof small, fmt, ap2);
  va_end(ap2);
  if (n < 0) return std::string();
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, n);
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(&out[0], out.size(), fmt, ap);
  out.resize(n);
  return out;
}

char* Form(const char* fmt, ...) {
  // A ring of buffers so that a few Form results can be used together, as ROOT allows.
  static thread_local std::string ring[64];
  static thread_local unsigned next = 0;
  std::string& slot = ring[next++ % 64];
  va_list ap;
  va_start(ap, fmt);
  slot = rootlite_vformat(fmt, ap);
  va_end(ap);
  return &slot[0];
}

void TString::Form(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  fData = rootlite_vformat(fmt, ap);
  va_end(ap);
}

TString TString::Format(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  TString s(rootlite_vformat(fmt, ap));
  va_end(ap);
  return s;
}

Bool_t TString::IsWhitespace() const {
  for (char c : fData)
    if (c != ' ' && c != '\t') return kFALSE;
  return kTRUE;
}

Bool_t TString::IsDigit() const {
  if (fData.empty()) return kFALSE;
  Bool_t digit = kFALSE;
  for (char c : fData) {
    if (std::isdigit(static_cast<unsigned char>(c))) digit = kTRUE;
    else if (c != ' ') return kFALSE;
  }
  return digit;
}

Bool_t TString::IsFloat() const {
  if (IsDigit()) return kTRUE;
  TString t = Strip(kBoth);
  if (t.IsNull()) return kFALSE;
  char* end = nullptr;
  std::strtod(t.Data(), &end);
  return end && *end == '\0';
}

TString TString::operator()(Ssiz_t start, Ssiz_t len) const {
  if (start < 0 || start >= Length() || len <= 0) return TString();
  return TString(fData.substr(start, len));
}

TString& TString::operator+=(Int_t i) { fData += std::to_string(i); return *this; }
TString& TString::operator+=(UInt_t i) { fData += std::to_string(i); return *this; }
TString& TString::operator+=(Long64_t i) { fData += std::to_string(i); return *this; }
TString& TString::operator+=(Double_t d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.17g", d);
  fData += buf;
  return *this;
}

TString operator+(const TString& a, Int_t i) { TString r(a); r += i; return r; }
TString operator+(const TString& a, Long64_t i) { TString r(a); r += i; return r; }
TString operator+(const TString& a, Double_t d) { TString r(a); r += d; return r; }

TString& TString::Replace(Ssiz_t pos, Ssiz_t n, const char* s) {
  if (pos < 0 || pos > Length()) return *this;
  fData.replace(pos, n < 0 ? 0 : n, s ? s : "");
  return *this;
}

TString& TString::ReplaceAll(const char* s1, const char* s2) {
  if (!s1 || !*s1) return *this;
  const std::string from(s1), to(s2 ? s2 : "");
  size_t pos = 0;
  while ((pos = fData.find(from, pos)) != std::string::npos) {
    fData.replace(pos, from.size(), to);
    pos += to.size();
  }
  return *this;
}

TString& TString::ToLower() {
  for (char& c : fData) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return *this;
}

TString& TString::ToUpper() {
  for (char& c : fData) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return *this;
}

TString TString::Strip(EStripType s, char c) const {
  size_t b = 0, e = fData.size();
  if (s & kLeading)
    while (b < e && fData[b] == c) ++b;
  if (s & kTrailing)
    while (e > b && fData[e - 1] == c) --e;
  return TString(fData.substr(b, e - b));
}

namespace {
Bool_t EqualChars(char a, char b, TString::ECaseCompare cmp) {
  if (cmp == TString::kExact) return a == b;
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}
}  // namespace

Bool_t TString::BeginsWith(const char* s, ECaseCompare cmp) const {
  if (!s) return kTRUE;
  size_t n = std::strlen(s);
  if (n > fData.size()) return kFALSE;
  for (size_t i = 0; i < n; ++i)
    if (!EqualChars(fData[i], s[i], cmp)) return kFALSE;
  return kTRUE;
}

Bool_t TString::EndsWith(const char* s, ECaseCompare cmp) const {
  if (!s) return kTRUE;
  size_t n = std::strlen(s);
  if (n > fData.size()) return kFALSE;
  size_t off = fData.size() - n;
  for (size_t i = 0; i < n; ++i)
    if (!EqualChars(fData[off + i], s[i], cmp)) return kFALSE;
  return kTRUE;
}

Ssiz_t TString::Index(const char* pat, Ssiz_t start, ECaseCompare cmp) const {
  if (!pat) return kNPOS;
  if (start < 0) start = 0;
  const size_t n = std::strlen(pat);
  if (static_cast<size_t>(start) > fData.size() || n > fData.size() - start) return kNPOS;
  for (size_t i = start; i + n <= fData.size(); ++i) {
    size_t j = 0;
    while (j < n && EqualChars(fData[i + j], pat[j], cmp)) ++j;
    if (j == n) return static_cast<Ssiz_t>(i);
  }
  return kNPOS;
}

Ssiz_t TString::First(char c) const {
  size_t p = fData.find(c);
  return p == std::string::npos ? kNPOS : static_cast<Ssiz_t>(p);
}

Ssiz_t TString::Last(char c) const {
  size_t p = fData.rfind(c);
  return p == std::string::npos ? kNPOS : static_cast<Ssiz_t>(p);
}

Int_t TString::CountChar(Int_t c) const {
  return static_cast<Int_t>(std::count(fData.begin(), fData.end(), static_cast<char>(c)));
}

Int_t TString::CompareTo(const char* s, ECaseCompare cmp) const {
  const char* a = fData.c_str();
  const char* b = s ? s : "";
  if (cmp == kExact) {
    int r = std::strcmp(a, b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
  }
  for (;; ++a, ++b) {
    int ca = std::tolower(static_cast<unsigned char>(*a));
    int cb = std::tolower(static_cast<unsigned char>(*b));
    if (ca != cb) return ca < cb ? -1 : 1;
    if (!ca) return 0;
  }
}

namespace {
// ROOT lets blanks separate digit groups in Atoi/Atoll ("123 456").
std::string WithoutBlanks(const std::string& s) {
  std::string r;
  for (char c : s)
    if (c != ' ') r += c;
  return r;
}
}  // namespace

Int_t TString::Atoi() const { return std::atoi(WithoutBlanks(fData).c_str()); }
Long64_t TString::Atoll() const { return std::atoll(WithoutBlanks(fData).c_str()); }
Double_t TString::Atof() const { return std::atof(fData.c_str()); }

ULong_t TString::Hash(ECaseCompare cmp) const {
  // FNV-1a; only used to spread names over hash buckets.
  ULong_t h = 14695981039346656037ULL;
  for (char c : fData) {
    unsigned char u = static_cast<unsigned char>(cmp == kIgnoreCase ? std::tolower(static_cast<unsigned char>(c)) : c);
    h ^= u;
    h *= 1099511628211ULL;
  }
  return h;
}

std::ostream& operator<<(std::ostream& os, const TString& s) { return os << s.str(); }
