// ROOT's string class: a std::string underneath, with ROOT's member names.
#ifndef ROOTLITE_TSTRING_H
#define ROOTLITE_TSTRING_H

#include <cstdarg>
#include <string>
#include <iosfwd>

#include "Rtypes.h"

class TString {
 public:
  enum ECaseCompare { kExact, kIgnoreCase };
  enum EStripType { kLeading = 1, kTrailing = 2, kBoth = 3 };
  static constexpr Ssiz_t kNPOS = -1;

  TString() = default;
  TString(const char* s) : fData(s ? s : "") {}
  TString(const char* s, Ssiz_t n) : fData(s ? std::string(s, n) : std::string()) {}
  TString(const std::string& s) : fData(s) {}
  TString(char c) : fData(1, c) {}
  TString(char c, Ssiz_t n) : fData(n, c) {}

  const char* Data() const { return fData.c_str(); }
  operator const char*() const { return fData.c_str(); }
  const std::string& str() const { return fData; }
  Ssiz_t Length() const { return static_cast<Ssiz_t>(fData.size()); }
  Bool_t IsNull() const { return fData.empty(); }
  Bool_t IsWhitespace() const;
  Bool_t IsDigit() const;
  Bool_t IsFloat() const;

  char& operator[](Ssiz_t i) { return fData[i]; }
  char operator[](Ssiz_t i) const { return fData[i]; }
  char& operator()(Ssiz_t i) { return fData[i]; }
  char operator()(Ssiz_t i) const { return fData[i]; }
  TString operator()(Ssiz_t start, Ssiz_t len) const;

  TString& operator=(const char* s) { fData = s ? s : ""; return *this; }
  TString& operator=(const std::string& s) { fData = s; return *this; }
  TString& operator=(char c) { fData.assign(1, c); return *this; }
  TString& operator+=(const char* s) { if (s) fData += s; return *this; }
  TString& operator+=(const TString& s) { fData += s.fData; return *this; }
  TString& operator+=(const std::string& s) { fData += s; return *this; }
  TString& operator+=(char c) { fData += c; return *this; }
  TString& operator+=(Int_t i);
  TString& operator+=(UInt_t i);
  TString& operator+=(Long64_t i);
  TString& operator+=(Double_t d);

  TString& Append(const char* s) { return *this += s; }
  TString& Append(const TString& s) { return *this += s; }
  TString& Append(char c, Ssiz_t n = 1) { fData.append(n, c); return *this; }
  TString& Prepend(const char* s) { fData.insert(0, s ? s : ""); return *this; }
  TString& Prepend(const TString& s) { fData.insert(0, s.fData); return *this; }
  TString& Insert(Ssiz_t pos, const char* s) { fData.insert(pos, s ? s : ""); return *this; }
  TString& Remove(Ssiz_t pos) { if (pos < Length()) fData.erase(pos); return *this; }
  TString& Remove(Ssiz_t pos, Ssiz_t n) { if (pos < Length()) fData.erase(pos, n); return *this; }
  TString& Replace(Ssiz_t pos, Ssiz_t n, const char* s);
  TString& ReplaceAll(const char* s1, const char* s2);
  TString& ReplaceAll(const TString& s1, const TString& s2) { return ReplaceAll(s1.Data(), s2.Data()); }
  TString& ToLower();
  TString& ToUpper();
  TString Strip(EStripType s = kTrailing, char c = ' ') const;
  void Resize(Ssiz_t n) { fData.resize(n); }
  void Clear() { fData.clear(); }

  Bool_t Contains(const char* pat, ECaseCompare cmp = kExact) const { return Index(pat, 0, cmp) != kNPOS; }
  Bool_t Contains(const TString& pat, ECaseCompare cmp = kExact) const { return Contains(pat.Data(), cmp); }
  Bool_t Contains(char c) const { return fData.find(c) != std::string::npos; }
  Bool_t BeginsWith(const char* s, ECaseCompare cmp = kExact) const;
  Bool_t BeginsWith(const TString& s, ECaseCompare cmp = kExact) const { return BeginsWith(s.Data(), cmp); }
  Bool_t EndsWith(const char* s, ECaseCompare cmp = kExact) const;
  Ssiz_t Index(const char* pat, Ssiz_t start = 0, ECaseCompare cmp = kExact) const;
  Ssiz_t Index(const TString& pat, Ssiz_t start = 0, ECaseCompare cmp = kExact) const { return Index(pat.Data(), start, cmp); }
  Ssiz_t First(char c) const;
  Ssiz_t Last(char c) const;
  Int_t CountChar(Int_t c) const;
  Int_t CompareTo(const char* s, ECaseCompare cmp = kExact) const;
  Bool_t EqualTo(const char* s, ECaseCompare cmp = kExact) const { return CompareTo(s, cmp) == 0; }

  Int_t Atoi() const;
  Long64_t Atoll() const;
  Double_t Atof() const;
  ULong_t Hash(ECaseCompare cmp = kExact) const;

  // printf-style formatting into this string; Format returns a new one.
  void Form(const char* fmt, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;
  static TString Format(const char* fmt, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 1, 2)))
#endif
      ;

 private:
  std::string fData;
};

inline TString operator+(const TString& a, const TString& b) { TString r(a); r += b; return r; }
inline TString operator+(const TString& a, const char* b) { TString r(a); r += b; return r; }
inline TString operator+(const char* a, const TString& b) { TString r(a); r += b; return r; }
inline TString operator+(const TString& a, const std::string& b) { TString r(a); r += b; return r; }
inline TString operator+(const std::string& a, const TString& b) { TString r(a); r += b; return r; }
inline TString operator+(const TString& a, char c) { TString r(a); r += c; return r; }
TString operator+(const TString& a, Int_t i);
TString operator+(const TString& a, Long64_t i);
TString operator+(const TString& a, Double_t d);

inline Bool_t operator==(const TString& a, const TString& b) { return a.str() == b.str(); }
inline Bool_t operator==(const TString& a, const char* b) { return a.str() == (b ? b : ""); }
inline Bool_t operator==(const char* a, const TString& b) { return b == a; }
inline Bool_t operator==(const TString& a, const std::string& b) { return a.str() == b; }
inline Bool_t operator!=(const TString& a, const TString& b) { return !(a == b); }
inline Bool_t operator!=(const TString& a, const char* b) { return !(a == b); }
inline Bool_t operator!=(const char* a, const TString& b) { return !(b == a); }
inline Bool_t operator<(const TString& a, const TString& b) { return a.str() < b.str(); }

std::ostream& operator<<(std::ostream& os, const TString& s);

// printf-style formatting into a rotating set of buffers, as ROOT's Form.
char* Form(const char* fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

std::string rootlite_vformat(const char* fmt, va_list ap);

#endif
