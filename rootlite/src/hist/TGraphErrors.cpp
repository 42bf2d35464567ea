// TGraphErrors, TGraphAsymmErrors and TGraphBentErrors: error arrays kept as long as the
// points, the range with the error bars, and their streamers (the TGraph part, then the
// error arrays: version 3 of the first two, version 1 of TGraphBentErrors).
#include "TGraphErrors.h"

#include <algorithm>
#include <cstdio>

#include "TGraphAsymmErrors.h"
#include "TGraphBentErrors.h"
#include "TMath.h"
#include "TVirtualPad.h"
#include "hist/CountedArray.h"
#include "hist/GraphMembers.h"

namespace {

void Resize(std::vector<Double_t>& v, Int_t n) { v.resize(size_t(n > 0 ? n : 0), 0.0); }

void Fill(std::vector<Double_t>& v, Int_t n, const Double_t* from) {
  Resize(v, n);
  if (from) std::copy(from, from + v.size(), v.begin());
}

Double_t At(const std::vector<Double_t>& v, Int_t i) {
  return i < 0 || size_t(i) >= v.size() ? -1 : v[size_t(i)];
}

// Widens [lo, hi] to hold value - down and value + up; on a logarithmic axis a low edge at or
// below zero becomes a third of the value, as ROOT does.
void Widen(Double_t value, Double_t down, Double_t up, bool log, Double_t& lo, Double_t& hi) {
  if (value - down < lo) {
    if (log && down >= value)
      lo = std::min(lo, value / 3);
    else
      lo = value - down;
  }
  if (value + up > hi) hi = value + up;
}

// Reads one error array of n values into v; false when the record is short.
bool ReadErrors(TBuffer& b, Int_t n, std::vector<Double_t>& v) {
  Double_t* a = rootlite::ReadCountedArray(b, n);
  Fill(v, n, a);
  delete[] a;
  return !b.HasError();
}

bool LogX() { return gPad && gPad->GetLogx(); }
bool LogY() { return gPad && gPad->GetLogy(); }

void SetErrors(std::vector<Double_t>& v, const rootlite::GenericMember& m) {
  v.clear();
  for (size_t i = 0; i < m.Count(); ++i) v.push_back(m.Number(i));
}

// Version 3 is read here; others by the file's layout.
constexpr rootlite::VersionWindow kErrorGraphVersions{3, 3};

}  // namespace

template <>
struct rootlite::Members<TGraphErrors> {
  static const MemberTable<TGraphErrors>& Table() {
    static const MemberTable<TGraphErrors> t =
        MemberTable<TGraphErrors>()
            .Base<TGraph>("TGraph")
            .Setter("fEX", [](TGraphErrors& g, GenericMember& m) { SetErrors(g.fEX, m); })
            .Setter("fEY", [](TGraphErrors& g, GenericMember& m) { SetErrors(g.fEY, m); });
    return t;
  }
};

template <>
struct rootlite::Members<TGraphAsymmErrors> {
  static const MemberTable<TGraphAsymmErrors>& Table() {
    static const MemberTable<TGraphAsymmErrors> t =
        MemberTable<TGraphAsymmErrors>()
            .Base<TGraph>("TGraph")
            .Setter("fEXlow", [](TGraphAsymmErrors& g, GenericMember& m) { SetErrors(g.fEXlow, m); })
            .Setter("fEXhigh", [](TGraphAsymmErrors& g, GenericMember& m) { SetErrors(g.fEXhigh, m); })
            .Setter("fEYlow", [](TGraphAsymmErrors& g, GenericMember& m) { SetErrors(g.fEYlow, m); })
            .Setter("fEYhigh", [](TGraphAsymmErrors& g, GenericMember& m) { SetErrors(g.fEYhigh, m); });
    return t;
  }
};

template <>
struct rootlite::Members<TGraphBentErrors> {
  static const MemberTable<TGraphBentErrors>& Table() {
    static const MemberTable<TGraphBentErrors> t =
        MemberTable<TGraphBentErrors>()
            .Base<TGraph>("TGraph")
            .Setter("fEXlow", [](TGraphBentErrors& g, GenericMember& m) { SetErrors(g.fEXlow, m); })
            .Setter("fEXhigh", [](TGraphBentErrors& g, GenericMember& m) { SetErrors(g.fEXhigh, m); })
            .Setter("fEYlow", [](TGraphBentErrors& g, GenericMember& m) { SetErrors(g.fEYlow, m); })
            .Setter("fEYhigh", [](TGraphBentErrors& g, GenericMember& m) { SetErrors(g.fEYhigh, m); })
            .Setter("fEXlowd", [](TGraphBentErrors& g, GenericMember& m) { SetErrors(g.fEXlowd, m); })
            .Setter("fEXhighd", [](TGraphBentErrors& g, GenericMember& m) { SetErrors(g.fEXhighd, m); })
            .Setter("fEYlowd", [](TGraphBentErrors& g, GenericMember& m) { SetErrors(g.fEYlowd, m); })
            .Setter("fEYhighd", [](TGraphBentErrors& g, GenericMember& m) { SetErrors(g.fEYhighd, m); });
    return t;
  }
};

// ---------------------------------------------------------------------------------------------
// TGraphErrors

TGraphErrors::TGraphErrors() : TGraph() {}

TGraphErrors::TGraphErrors(Int_t n) : TGraph(n) {
  Resize(fEX, fNpoints);
  Resize(fEY, fNpoints);
}

TGraphErrors::TGraphErrors(Int_t n, const Double_t* x, const Double_t* y, const Double_t* ex,
                           const Double_t* ey)
    : TGraph(n, x, y) {
  Fill(fEX, fNpoints, ex);
  Fill(fEY, fNpoints, ey);
}

void TGraphErrors::SetPoint(Int_t i, Double_t x, Double_t y) {
  TGraph::SetPoint(i, x, y);
  Resize(fEX, fNpoints);
  Resize(fEY, fNpoints);
}

void TGraphErrors::SetPointError(Int_t i, Double_t ex, Double_t ey) {
  if (i < 0) return;
  if (i >= fNpoints) SetPoint(i, 0, 0);
  fEX[size_t(i)] = ex;
  fEY[size_t(i)] = ey;
}

Double_t TGraphErrors::GetErrorX(Int_t i) const { return i < fNpoints ? At(fEX, i) : -1; }
Double_t TGraphErrors::GetErrorY(Int_t i) const { return i < fNpoints ? At(fEY, i) : -1; }

void TGraphErrors::ComputeRange(Double_t& xmin, Double_t& ymin, Double_t& xmax,
                                Double_t& ymax) const {
  TGraph::ComputeRange(xmin, ymin, xmax, ymax);
  for (Int_t i = 0; i < fNpoints; ++i) {
    Widen(fX[i], fEX[size_t(i)], fEX[size_t(i)], LogX(), xmin, xmax);
    Widen(fY[i], fEY[size_t(i)], fEY[size_t(i)], LogY(), ymin, ymax);
  }
}

void TGraphErrors::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    const Version_t v = b.ReadVersion(&s, &c);
    if (!kErrorGraphVersions.Contains(v)) {
      rootlite::ReadMemberWise(b, *this, "TGraphErrors", v, s, c);
      Resize(fEX, fNpoints);
      Resize(fEY, fNpoints);
      return;
    }
    TGraph::Streamer(b);
    if (ReadErrors(b, fNpoints, fEX)) ReadErrors(b, fNpoints, fEY);
    b.CheckByteCount(s, c, "TGraphErrors");
    Resize(fEX, fNpoints);
    Resize(fEY, fNpoints);
    return;
  }
  const UInt_t c = b.WriteVersion(Class_Version(), kTRUE);
  TGraph::Streamer(b);
  rootlite::WriteCountedArray(b, GetEX(), fNpoints);
  rootlite::WriteCountedArray(b, GetEY(), fNpoints);
  b.SetByteCount(c, kTRUE);
  b.NoteClassWritten("TGraphErrors");
}

// ---------------------------------------------------------------------------------------------
// TGraphAsymmErrors

TGraphAsymmErrors::TGraphAsymmErrors() : TGraph() {}

TGraphAsymmErrors::TGraphAsymmErrors(Int_t n) : TGraph(n) {
  for (auto* v : {&fEXlow, &fEXhigh, &fEYlow, &fEYhigh}) Resize(*v, fNpoints);
}

TGraphAsymmErrors::TGraphAsymmErrors(Int_t n, const Double_t* x, const Double_t* y,
                                     const Double_t* exl, const Double_t* exh,
                                     const Double_t* eyl, const Double_t* eyh)
    : TGraph(n, x, y) {
  Fill(fEXlow, fNpoints, exl);
  Fill(fEXhigh, fNpoints, exh);
  Fill(fEYlow, fNpoints, eyl);
  Fill(fEYhigh, fNpoints, eyh);
}

void TGraphAsymmErrors::SetPoint(Int_t i, Double_t x, Double_t y) {
  TGraph::SetPoint(i, x, y);
  for (auto* v : {&fEXlow, &fEXhigh, &fEYlow, &fEYhigh}) Resize(*v, fNpoints);
}

void TGraphAsymmErrors::SetPointError(Int_t i, Double_t exl, Double_t exh, Double_t eyl,
                                      Double_t eyh) {
  if (i < 0) return;
  if (i >= fNpoints) SetPoint(i, 0, 0);
  fEXlow[size_t(i)] = exl;
  fEXhigh[size_t(i)] = exh;
  fEYlow[size_t(i)] = eyl;
  fEYhigh[size_t(i)] = eyh;
}

Double_t TGraphAsymmErrors::GetErrorXlow(Int_t i) const { return i < fNpoints ? At(fEXlow, i) : -1; }
Double_t TGraphAsymmErrors::GetErrorXhigh(Int_t i) const { return i < fNpoints ? At(fEXhigh, i) : -1; }
Double_t TGraphAsymmErrors::GetErrorYlow(Int_t i) const { return i < fNpoints ? At(fEYlow, i) : -1; }
Double_t TGraphAsymmErrors::GetErrorYhigh(Int_t i) const { return i < fNpoints ? At(fEYhigh, i) : -1; }

void TGraphAsymmErrors::ComputeRange(Double_t& xmin, Double_t& ymin, Double_t& xmax,
                                     Double_t& ymax) const {
  TGraph::ComputeRange(xmin, ymin, xmax, ymax);
  for (Int_t i = 0; i < fNpoints; ++i) {
    const size_t k = size_t(i);
    Widen(fX[i], fEXlow[k], fEXhigh[k], LogX(), xmin, xmax);
    Widen(fY[i], fEYlow[k], fEYhigh[k], LogY(), ymin, ymax);
  }
}

void TGraphAsymmErrors::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    const Version_t v = b.ReadVersion(&s, &c);
    if (!kErrorGraphVersions.Contains(v)) {
      rootlite::ReadMemberWise(b, *this, "TGraphAsymmErrors", v, s, c);
      for (auto* e : {&fEXlow, &fEXhigh, &fEYlow, &fEYhigh}) Resize(*e, fNpoints);
      return;
    }
    TGraph::Streamer(b);
    for (auto* e : {&fEXlow, &fEXhigh, &fEYlow, &fEYhigh})
      if (!ReadErrors(b, fNpoints, *e)) break;
    b.CheckByteCount(s, c, "TGraphAsymmErrors");
    for (auto* e : {&fEXlow, &fEXhigh, &fEYlow, &fEYhigh}) Resize(*e, fNpoints);
    return;
  }
  const UInt_t c = b.WriteVersion(Class_Version(), kTRUE);
  TGraph::Streamer(b);
  rootlite::WriteCountedArray(b, GetEXlow(), fNpoints);
  rootlite::WriteCountedArray(b, GetEXhigh(), fNpoints);
  rootlite::WriteCountedArray(b, GetEYlow(), fNpoints);
  rootlite::WriteCountedArray(b, GetEYhigh(), fNpoints);
  b.SetByteCount(c, kTRUE);
  b.NoteClassWritten("TGraphAsymmErrors");
}

void TGraphErrors::Print(Option_t*) const {
  for (Int_t i = 0; i < fNpoints; ++i)
    std::printf("x[%d]=%g, y[%d]=%g, ex[%d]=%g, ey[%d]=%g\n", i, fX[i], i, fY[i], i, fEX[i], i, fEY[i]);
}

void TGraphAsymmErrors::Print(Option_t*) const {
  for (Int_t i = 0; i < fNpoints; ++i)
    std::printf("x[%d]=%g, y[%d]=%g, exl[%d]=%g, exh[%d]=%g, eyl[%d]=%g, eyh[%d]=%g\n", i, fX[i], i, fY[i], i,
                fEXlow[i], i, fEXhigh[i], i, fEYlow[i], i, fEYhigh[i]);
}

// ---------------------------------------------------------------------------------------------
// TGraphBentErrors

namespace {
// Version 1 is read here; others by the file's layout.
constexpr rootlite::VersionWindow kBentGraphVersions{1, 1};
}  // namespace

std::vector<std::vector<Double_t>*> TGraphBentErrors::Arrays() {
  return {&fEXlow, &fEXhigh, &fEYlow, &fEYhigh, &fEXlowd, &fEXhighd, &fEYlowd, &fEYhighd};
}

TGraphBentErrors::TGraphBentErrors() : TGraph() {}

TGraphBentErrors::TGraphBentErrors(Int_t n) : TGraph(n) {
  for (auto* v : Arrays()) Resize(*v, fNpoints);
}

TGraphBentErrors::TGraphBentErrors(Int_t n, const Double_t* x, const Double_t* y, const Double_t* exl,
                                   const Double_t* exh, const Double_t* eyl, const Double_t* eyh,
                                   const Double_t* exld, const Double_t* exhd, const Double_t* eyld,
                                   const Double_t* eyhd)
    : TGraph(n, x, y) {
  const Double_t* from[] = {exl, exh, eyl, eyh, exld, exhd, eyld, eyhd};
  std::vector<std::vector<Double_t>*> arrays = Arrays();
  for (size_t k = 0; k < arrays.size(); ++k) Fill(*arrays[k], fNpoints, from[k]);
}

void TGraphBentErrors::SetPoint(Int_t i, Double_t x, Double_t y) {
  TGraph::SetPoint(i, x, y);
  for (auto* v : Arrays()) Resize(*v, fNpoints);
}

void TGraphBentErrors::SetPointError(Int_t i, Double_t exl, Double_t exh, Double_t eyl, Double_t eyh,
                                     Double_t exld, Double_t exhd, Double_t eyld, Double_t eyhd) {
  if (i < 0) return;
  if (i >= fNpoints) SetPoint(i, 0, 0);
  const Double_t values[] = {exl, exh, eyl, eyh, exld, exhd, eyld, eyhd};
  std::vector<std::vector<Double_t>*> arrays = Arrays();
  for (size_t k = 0; k < arrays.size(); ++k) (*arrays[k])[size_t(i)] = values[k];
}

Double_t TGraphBentErrors::GetErrorXlow(Int_t i) const { return i < fNpoints ? At(fEXlow, i) : -1; }
Double_t TGraphBentErrors::GetErrorXhigh(Int_t i) const { return i < fNpoints ? At(fEXhigh, i) : -1; }
Double_t TGraphBentErrors::GetErrorYlow(Int_t i) const { return i < fNpoints ? At(fEYlow, i) : -1; }
Double_t TGraphBentErrors::GetErrorYhigh(Int_t i) const { return i < fNpoints ? At(fEYhigh, i) : -1; }

Double_t TGraphBentErrors::GetErrorX(Int_t i) const {
  if (i < 0 || i >= fNpoints) return -1;
  const Double_t l = fEXlow[size_t(i)], h = fEXhigh[size_t(i)];
  return TMath::Sqrt(0.5 * (l * l + h * h));
}

Double_t TGraphBentErrors::GetErrorY(Int_t i) const {
  if (i < 0 || i >= fNpoints) return -1;
  const Double_t l = fEYlow[size_t(i)], h = fEYhigh[size_t(i)];
  return TMath::Sqrt(0.5 * (l * l + h * h));
}

void TGraphBentErrors::ComputeRange(Double_t& xmin, Double_t& ymin, Double_t& xmax, Double_t& ymax) const {
  TGraph::ComputeRange(xmin, ymin, xmax, ymax);
  for (Int_t i = 0; i < fNpoints; ++i) {
    const size_t k = size_t(i);
    Widen(fX[i], fEXlow[k], fEXhigh[k], LogX(), xmin, xmax);
    Widen(fY[i], fEYlow[k], fEYhigh[k], LogY(), ymin, ymax);
  }
}

void TGraphBentErrors::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    const Version_t v = b.ReadVersion(&s, &c);
    if (!kBentGraphVersions.Contains(v)) {
      rootlite::ReadMemberWise(b, *this, "TGraphBentErrors", v, s, c);
      for (auto* e : Arrays()) Resize(*e, fNpoints);
      return;
    }
    TGraph::Streamer(b);
    for (auto* e : Arrays())
      if (!ReadErrors(b, fNpoints, *e)) break;
    b.CheckByteCount(s, c, "TGraphBentErrors");
    for (auto* e : Arrays()) Resize(*e, fNpoints);
    return;
  }
  const UInt_t c = b.WriteVersion(Class_Version(), kTRUE);
  TGraph::Streamer(b);
  for (auto* e : Arrays()) rootlite::WriteCountedArray(b, Data(*e), fNpoints);
  b.SetByteCount(c, kTRUE);
  b.NoteClassWritten("TGraphBentErrors");
}

void TGraphBentErrors::Print(Option_t*) const {
  for (Int_t i = 0; i < fNpoints; ++i)
    std::printf("x[%d]=%g, y[%d]=%g, exl[%d]=%g, exh[%d]=%g, eyl[%d]=%g, eyh[%d]=%g\n", i, fX[i], i, fY[i], i,
                fEXlow[i], i, fEXhigh[i], i, fEYlow[i], i, fEYhigh[i]);
}
