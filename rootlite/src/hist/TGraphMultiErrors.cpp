// TGraphMultiErrors: x errors and several sets of y errors kept as long as the points, their
// sums, the range with the widest bars, and the streamer of version 1 (the TGraph part, the
// counts, the x error arrays, then the sets and their attributes as standard containers).
#include "TGraphMultiErrors.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "TMath.h"
#include "TVirtualPad.h"
#include "hist/CountedArray.h"
#include "hist/StlMembers.h"

namespace {
// Values already there survive; only added places become 0. A negative count is taken as 0.
void Resize(std::vector<Double_t>& v, Int_t n) { v.resize(size_t(n > 0 ? n : 0), 0.0); }

// The source must hold n values. With a null source nothing is overwritten: a vector that was just
// sized stays all zeros, while one that had values keeps them.
void Fill(std::vector<Double_t>& v, Int_t n, const Double_t* from) {
  Resize(v, n);
  if (from) std::copy(from, from + v.size(), v.begin());
}

// Together with OrNull this keeps a missing Float_t array null for the Double_t constructors. The
// vector has to outlive the pointer taken from it, which holds while it is a temporary in the
// delegating call.
std::vector<Double_t> Wide(Int_t n, const Float_t* v) {
  std::vector<Double_t> out;
  if (v && n > 0) out.assign(v, v + n);
  return out;
}
const Double_t* OrNull(const std::vector<Double_t>& v) { return v.empty() ? nullptr : v.data(); }

// Place k receives the old value at from[k], and the result is as long as from: {5, 6, 7} with
// from {2, 0} becomes {7, 5}. An index outside the old values leaves 0. The values go to a second
// vector because writing in place could overwrite one still to be moved.
void Reorder(std::vector<Double_t>& v, const std::vector<Int_t>& from) {
  std::vector<Double_t> out(from.size(), 0.);
  for (size_t k = 0; k < from.size(); ++k)
    if (from[k] >= 0 && size_t(from[k]) < v.size()) out[k] = v[size_t(from[k])];
  v.swap(out);
}

// Widens [lo, hi] to hold value - down and value + up; on a logarithmic axis a low edge at or
// below zero becomes a third of the value, as ROOT does.
void Widen(Double_t value, Double_t down, Double_t up, bool log, Double_t& lo, Double_t& hi) {
  // On a logarithmic axis, value 3 with down 5 and lo 2 would reach -2, so lo becomes min(2, 3 /
  // 3) = 1. On a linear axis lo becomes -2.
  if (value - down < lo) lo = (log && down >= value) ? std::min(lo, value / 3) : value - down;
  if (value + up > hi) hi = value + up;
}

// Sides 3 and 4 give sqrt(12.5), about 3.54; equal sides give back their common size.
Double_t QuadraticMean(Double_t l, Double_t h) { return std::sqrt(0.5 * (l * l + h * h)); }

// Streamer reads only this version but writes Class_Version(), so the two must stay equal for a
// written graph to be readable again.
constexpr Version_t kMultiErrorsVersion = 1;
constexpr Version_t kAttVersion = 2;  // TAttFill and TAttLine, the set attributes' class version
}  // namespace

TGraphMultiErrors::TGraphMultiErrors() : TGraph() {}

TGraphMultiErrors::TGraphMultiErrors(const Char_t* name, const Char_t* title) : TGraph() {
  SetName(name);
  SetTitle(title);
}

TGraphMultiErrors::TGraphMultiErrors(Int_t np, Int_t ne) : TGraph(np) {
  // The set count must be in place before FitSizes, which creates that many sets of zeros; a
  // negative ne means no sets.
  fNYErrors = std::max(ne, 0);
  FitSizes();
}

TGraphMultiErrors::TGraphMultiErrors(const Char_t* name, const Char_t* title, Int_t np, Int_t ne)
    : TGraphMultiErrors(np, ne) {
  SetName(name);
  SetTitle(title);
}

TGraphMultiErrors::TGraphMultiErrors(Int_t np, const Double_t* x, const Double_t* y, const Double_t* exL,
                                     const Double_t* exH, const Double_t* eyL, const Double_t* eyH, Int_t m)
    : TGraph(np, x, y) {
  fNYErrors = 1;
  fSumErrorsMode = m;
  // FitSizes creates set 0, which the two fills of fEyL[0] and fEyH[0] below index directly. Null
  // error arrays leave the zeros it put there.
  FitSizes();
  Fill(fExL, fNpoints, exL);
  Fill(fExH, fNpoints, exH);
  Fill(fEyL[0], fNpoints, eyL);
  Fill(fEyH[0], fNpoints, eyH);
}

TGraphMultiErrors::TGraphMultiErrors(const Char_t* name, const Char_t* title, Int_t np, const Double_t* x,
                                     const Double_t* y, const Double_t* exL, const Double_t* exH,
                                     const Double_t* eyL, const Double_t* eyH, Int_t m)
    : TGraphMultiErrors(np, x, y, exL, exH, eyL, eyH, m) {
  SetName(name);
  SetTitle(title);
}

TGraphMultiErrors::TGraphMultiErrors(Int_t np, const Float_t* x, const Float_t* y, const Float_t* exL,
                                     const Float_t* exH, const Float_t* eyL, const Float_t* eyH, Int_t m)
    : TGraphMultiErrors(np, OrNull(Wide(np, x)), OrNull(Wide(np, y)), OrNull(Wide(np, exL)),
                        OrNull(Wide(np, exH)), OrNull(Wide(np, eyL)), OrNull(Wide(np, eyH)), m) {}

TGraphMultiErrors::TGraphMultiErrors(const Char_t* name, const Char_t* title, Int_t np, const Float_t* x,
                                     const Float_t* y, const Float_t* exL, const Float_t* exH,
                                     const Float_t* eyL, const Float_t* eyH, Int_t m)
    : TGraphMultiErrors(np, x, y, exL, exH, eyL, eyH, m) {
  SetName(name);
  SetTitle(title);
}

TGraphMultiErrors::TGraphMultiErrors(Int_t np, Int_t ne, const Double_t* x, const Double_t* y,
                                     const Double_t* exL, const Double_t* exH,
                                     std::vector<std::vector<Double_t>> eyL,
                                     std::vector<std::vector<Double_t>> eyH, Int_t m)
    : TGraph(np, x, y) {
  fNYErrors = std::max(ne, 0);
  fSumErrorsMode = m;
  // The count ne, not the length of the vectors, decides how many sets there are: with ne 3 and
  // two vectors given, the third set stays zero, and vectors beyond ne are ignored.
  FitSizes();
  Fill(fExL, fNpoints, exL);
  Fill(fExH, fNpoints, exH);
  for (Int_t e = 0; e < fNYErrors; ++e) {
    // A set given shorter than the points keeps zeros after its values.
    const std::vector<Double_t>& l = size_t(e) < eyL.size() ? eyL[size_t(e)] : std::vector<Double_t>();
    // The conditional yields a temporary vector in either case, and binding it to a const
    // reference keeps it alive to the end of the loop body.
    const std::vector<Double_t>& h = size_t(e) < eyH.size() ? eyH[size_t(e)] : std::vector<Double_t>();
    for (Int_t i = 0; i < fNpoints; ++i) {
      if (size_t(i) < l.size()) fEyL[size_t(e)][size_t(i)] = l[size_t(i)];
      if (size_t(i) < h.size()) fEyH[size_t(e)][size_t(i)] = h[size_t(i)];
    }
  }
}

TGraphMultiErrors::TGraphMultiErrors(const Char_t* name, const Char_t* title, Int_t np, Int_t ne,
                                     const Double_t* x, const Double_t* y, const Double_t* exL,
                                     const Double_t* exH, std::vector<std::vector<Double_t>> eyL,
                                     std::vector<std::vector<Double_t>> eyH, Int_t m)
    : TGraphMultiErrors(np, ne, x, y, exL, exH, std::move(eyL), std::move(eyH), m) {
  SetName(name);
  SetTitle(title);
}

// Restores the rule the other methods index by: each error array has fNpoints values, and the sets
// and both attribute lists have fNYErrors entries. Call it after either count changes. Sets and
// attributes it adds are zero or default ones, and the cached sums are dropped because they may
// have the wrong length.
void TGraphMultiErrors::FitSizes() {
  Resize(fExL, fNpoints);
  Resize(fExH, fNpoints);
  fEyL.resize(size_t(fNYErrors));
  fEyH.resize(size_t(fNYErrors));
  for (auto& v : fEyL) Resize(v, fNpoints);
  for (auto& v : fEyH) Resize(v, fNpoints);
  fAttFill.resize(size_t(fNYErrors));
  fAttLine.resize(size_t(fNYErrors));
  fEyLSum.clear();
  fEyHSum.clear();
}

// A null side becomes zeros, as the new vectors start empty. The new set takes the graph's present
// fill and line attributes, so later changes to those of the graph do not reach it. All four lists
// grow together with fNYErrors.
void TGraphMultiErrors::AddYError(Int_t np, const Double_t* eyL, const Double_t* eyH) {
  if (np != fNpoints) {
    Error("AddYError", "the set has %d values, the graph %d points: not added", np, fNpoints);
    return;
  }
  fEyL.emplace_back();
  fEyH.emplace_back();
  Fill(fEyL.back(), fNpoints, eyL);
  Fill(fEyH.back(), fNpoints, eyH);
  fAttFill.emplace_back(GetFillColor(), GetFillStyle());
  fAttLine.emplace_back(GetLineColor(), GetLineStyle(), GetLineWidth());
  ++fNYErrors;
  fEyLSum.clear();
  fEyHSum.clear();
}

void TGraphMultiErrors::DeleteYError(Int_t e) {
  // The last remaining set cannot be deleted. Sets after e move down by one, so with sets 0, 1 and
  // 2, deleting 1 makes the old 2 the new 1; indices held by a caller must follow.
  if (fNYErrors <= 1 || !HasSet(e)) return;
  fEyL.erase(fEyL.begin() + e);
  fEyH.erase(fEyH.begin() + e);
  fAttFill.erase(fAttFill.begin() + e);
  fAttLine.erase(fAttLine.begin() + e);
  --fNYErrors;
  fEyLSum.clear();
  fEyHSum.clear();
}

void TGraphMultiErrors::SetPoint(Int_t i, Double_t x, Double_t y) {
  TGraph::SetPoint(i, x, y);
  // The base class may have added points, so the error arrays have to grow before anything reads
  // errors at the new index; the added errors are 0.
  FitSizes();
}

// The errors must follow the same index list as the coordinates, or bars would end up on other
// points. The sums are still in the old order and are dropped.
void TGraphMultiErrors::ReorderPoints(const std::vector<Int_t>& from) {
  TGraph::ReorderPoints(from);
  Reorder(fExL, from);
  Reorder(fExH, from);
  for (auto& v : fEyL) Reorder(v, from);
  for (auto& v : fEyH) Reorder(v, from);
  fEyLSum.clear();
  fEyHSum.clear();
}

// Goes through the getters, so the cached values follow the current summation mode. It fills both
// sides at once, although each caller hands out just one.
void TGraphMultiErrors::CalcYErrorsSum() const {
  fEyLSum.assign(size_t(fNpoints), 0.0);
  fEyHSum.assign(size_t(fNpoints), 0.0);
  for (Int_t i = 0; i < fNpoints; ++i) {
    fEyLSum[size_t(i)] = GetErrorYlow(i);
    fEyHSum[size_t(i)] = GetErrorYhigh(i);
  }
}

namespace {
// For errors 3 and -4 of one point, kOnlyFirst gives 3, kSquareSum gives sqrt(9 + 16) = 5, and
// another mode gives the absolute sum 7. The first mode returns the value with its sign. The index
// i is not checked here; the callers test HasPoint first.
Double_t SumOfSets(const std::vector<std::vector<Double_t>>& sets, Int_t i, Int_t mode) {
  if (sets.empty()) return 0;
  if (mode == TGraphMultiErrors::kOnlyFirst) return sets[0][size_t(i)];
  Double_t s = 0;
  for (const auto& v : sets) s += mode == TGraphMultiErrors::kSquareSum ? v[size_t(i)] * v[size_t(i)] : std::fabs(v[size_t(i)]);
  return mode == TGraphMultiErrors::kSquareSum ? std::sqrt(s) : s;
}
}  // namespace

Double_t TGraphMultiErrors::GetErrorXlow(Int_t i) const { return HasPoint(i) ? fExL[size_t(i)] : -1; }
Double_t TGraphMultiErrors::GetErrorXhigh(Int_t i) const { return HasPoint(i) ? fExH[size_t(i)] : -1; }
Double_t TGraphMultiErrors::GetErrorX(Int_t i) const {
  return HasPoint(i) ? QuadraticMean(fExL[size_t(i)], fExH[size_t(i)]) : -1;
}
// A result of -1 means there is no such point or no set at all, which keeps it apart from a true
// error of 0. The overloads with a set index use the same mark for a missing set.
Double_t TGraphMultiErrors::GetErrorYlow(Int_t i) const {
  return HasPoint(i) && fNYErrors > 0 ? SumOfSets(fEyL, i, fSumErrorsMode) : -1;
}
Double_t TGraphMultiErrors::GetErrorYhigh(Int_t i) const {
  return HasPoint(i) && fNYErrors > 0 ? SumOfSets(fEyH, i, fSumErrorsMode) : -1;
}
Double_t TGraphMultiErrors::GetErrorY(Int_t i) const {
  // Each side is combined over the sets first and the two sides are averaged afterwards, so the
  // summation mode matters here, unlike in the overload for one set.
  return HasPoint(i) && fNYErrors > 0 ? QuadraticMean(GetErrorYlow(i), GetErrorYhigh(i)) : -1;
}
Double_t TGraphMultiErrors::GetErrorYlow(Int_t i, Int_t e) const {
  return HasPoint(i) && HasSet(e) ? fEyL[size_t(e)][size_t(i)] : -1;
}
Double_t TGraphMultiErrors::GetErrorYhigh(Int_t i, Int_t e) const {
  return HasPoint(i) && HasSet(e) ? fEyH[size_t(e)][size_t(i)] : -1;
}
Double_t TGraphMultiErrors::GetErrorY(Int_t i, Int_t e) const {
  return HasPoint(i) && HasSet(e) ? QuadraticMean(fEyL[size_t(e)][size_t(i)], fEyH[size_t(e)][size_t(i)]) : -1;
}

Double_t* TGraphMultiErrors::GetEYlow() const {
  if (!fNpoints || !fNYErrors) return nullptr;
  // The sums are computed anew on each call, so changes to the sets are always picked up. The
  // pointer leads into the cached vector: writing through it does not change a set, and it should
  // be fetched again after points, errors or the mode change.
  CalcYErrorsSum();
  return fEyLSum.data();
}
Double_t* TGraphMultiErrors::GetEYhigh() const {
  if (!fNpoints || !fNYErrors) return nullptr;
  CalcYErrorsSum();
  return fEyHSum.data();
}
// Unlike the overload without an index, this hands out the values of one set and does no
// summation.
Double_t* TGraphMultiErrors::GetEYlow(Int_t e) { return HasSet(e) ? Data(fEyL[size_t(e)]) : nullptr; }
Double_t* TGraphMultiErrors::GetEYhigh(Int_t e) { return HasSet(e) ? Data(fEyH[size_t(e)]) : nullptr; }

// The pointer leads into a vector of attributes; adding or deleting a set can move the elements,
// so do not hold it across AddYError or DeleteYError.
TAttFill* TGraphMultiErrors::GetAttFill(Int_t e) { return HasSet(e) ? &fAttFill[size_t(e)] : nullptr; }
TAttLine* TGraphMultiErrors::GetAttLine(Int_t e) { return HasSet(e) ? &fAttLine[size_t(e)] : nullptr; }
Color_t TGraphMultiErrors::GetFillColor(Int_t e) const { return HasSet(e) ? fAttFill[size_t(e)].GetFillColor() : 0; }
Style_t TGraphMultiErrors::GetFillStyle(Int_t e) const { return HasSet(e) ? fAttFill[size_t(e)].GetFillStyle() : 0; }
Color_t TGraphMultiErrors::GetLineColor(Int_t e) const { return HasSet(e) ? fAttLine[size_t(e)].GetLineColor() : 0; }
Style_t TGraphMultiErrors::GetLineStyle(Int_t e) const { return HasSet(e) ? fAttLine[size_t(e)].GetLineStyle() : 0; }
Width_t TGraphMultiErrors::GetLineWidth(Int_t e) const { return HasSet(e) ? fAttLine[size_t(e)].GetLineWidth() : 0; }

void TGraphMultiErrors::SetAttFill(Int_t e, TAttFill* taf) {
  // The attributes are copied into the set's own object, so the caller keeps ownership of the one
  // passed in.
  if (HasSet(e) && taf) taf->Copy(fAttFill[size_t(e)]);
}
void TGraphMultiErrors::SetAttLine(Int_t e, TAttLine* tal) {
  if (HasSet(e) && tal) tal->Copy(fAttLine[size_t(e)]);
}
void TGraphMultiErrors::SetFillColor(Int_t e, Color_t c) {
  if (HasSet(e)) fAttFill[size_t(e)].SetFillColor(c);
}
void TGraphMultiErrors::SetFillStyle(Int_t e, Style_t s) {
  if (HasSet(e)) fAttFill[size_t(e)].SetFillStyle(s);
}
void TGraphMultiErrors::SetLineColor(Int_t e, Color_t c) {
  if (HasSet(e)) fAttLine[size_t(e)].SetLineColor(c);
}
void TGraphMultiErrors::SetLineStyle(Int_t e, Style_t s) {
  if (HasSet(e)) fAttLine[size_t(e)].SetLineStyle(s);
}
void TGraphMultiErrors::SetLineWidth(Int_t e, Width_t w) {
  if (HasSet(e)) fAttLine[size_t(e)].SetLineWidth(w);
}

void TGraphMultiErrors::SetSumErrorsMode(Int_t m) {
  if (m < kOnlyFirst || m > kAbsSum) {
    Error("SetSumErrorsMode", "%d is no summation mode (0, 1 or 2)", m);
    return;
  }
  // The cached sums were made under the old mode and have to go with it. A refused mode returns
  // earlier and leaves both mode and sums as they were.
  fSumErrorsMode = m;
  fEyLSum.clear();
  fEyHSum.clear();
}

void TGraphMultiErrors::SetPointError(Int_t i, Int_t ne, Double_t exL, Double_t exH, const Double_t* eyL,
                                      const Double_t* eyH) {
  if (i < 0) return;
  // The setters below skip an index without a point, so a point at (0, 0) is created first;
  // otherwise the errors would be lost.
  if (i >= fNpoints) SetPoint(i, 0, 0);
  SetPointEX(i, exL, exH);
  SetPointEY(i, ne, eyL, eyH);
}

void TGraphMultiErrors::SetPointEX(Int_t i, Double_t exL, Double_t exH) {
  SetPointEXlow(i, exL);
  SetPointEXhigh(i, exH);
}
void TGraphMultiErrors::SetPointEXlow(Int_t i, Double_t exL) {
  if (HasPoint(i)) fExL[size_t(i)] = exL;
}
void TGraphMultiErrors::SetPointEXhigh(Int_t i, Double_t exH) {
  if (HasPoint(i)) fExH[size_t(i)] = exH;
}
void TGraphMultiErrors::SetPointEY(Int_t i, Int_t ne, const Double_t* eyL, const Double_t* eyH) {
  SetPointEYlow(i, ne, eyL);
  SetPointEYhigh(i, ne, eyH);
}
void TGraphMultiErrors::SetPointEYlow(Int_t i, Int_t ne, const Double_t* eyL) {
  // Here ne is a count and eyL[e] belongs to set e, while in the overload taking a single value
  // the second argument is a set index. With ne 2 and three sets the third keeps its error; a null
  // array changes nothing.
  for (Int_t e = 0; eyL && e < ne && e < fNYErrors; ++e) SetPointEYlow(i, e, eyL[e]);
}
void TGraphMultiErrors::SetPointEYhigh(Int_t i, Int_t ne, const Double_t* eyH) {
  for (Int_t e = 0; eyH && e < ne && e < fNYErrors; ++e) SetPointEYhigh(i, e, eyH[e]);
}
void TGraphMultiErrors::SetPointEY(Int_t i, Int_t e, Double_t eyL, Double_t eyH) {
  SetPointEYlow(i, e, eyL);
  SetPointEYhigh(i, e, eyH);
}
void TGraphMultiErrors::SetPointEYlow(Int_t i, Int_t e, Double_t eyL) {
  if (HasPoint(i) && HasSet(e)) fEyL[size_t(e)][size_t(i)] = eyL;
  // Only the low sums depend on this value, so the high ones stay.
  fEyLSum.clear();
}
void TGraphMultiErrors::SetPointEYhigh(Int_t i, Int_t e, Double_t eyH) {
  if (HasPoint(i) && HasSet(e)) fEyH[size_t(e)][size_t(i)] = eyH;
  fEyHSum.clear();
}
void TGraphMultiErrors::SetEY(Int_t e, Int_t np, const Double_t* eyL, const Double_t* eyH) {
  SetEYlow(e, np, eyL);
  SetEYhigh(e, np, eyH);
}
void TGraphMultiErrors::SetEYlow(Int_t e, Int_t np, const Double_t* eyL) {
  // Stops at the shorter of np and the points, leaving later errors as they are. A null array is
  // skipped, so SetEY can change one side alone.
  for (Int_t i = 0; eyL && i < np && i < fNpoints; ++i) SetPointEYlow(i, e, eyL[i]);
}
void TGraphMultiErrors::SetEYhigh(Int_t e, Int_t np, const Double_t* eyH) {
  for (Int_t i = 0; eyH && i < np && i < fNpoints; ++i) SetPointEYhigh(i, e, eyH[i]);
}

void TGraphMultiErrors::ComputeRange(Double_t& xmin, Double_t& ymin, Double_t& xmax, Double_t& ymax) const {
  TGraph::ComputeRange(xmin, ymin, xmax, ymax);
  // Without a current pad both axes count as linear.
  const bool logx = gPad && gPad->GetLogx(), logy = gPad && gPad->GetLogy();
  for (Int_t i = 0; i < fNpoints; ++i) {
    const size_t k = size_t(i);
    Widen(fX[i], fExL[k], fExH[k], logx, xmin, xmax);
    // The widest bar of the sets on each side.
    Double_t low = 0, high = 0;
    // Takes the largest error, not the combined one: sets with 1 and 3 widen by 3 whatever the
    // summation mode. Starting from 0 keeps a negative error from shrinking the range.
    for (Int_t e = 0; e < fNYErrors; ++e) {
      low = std::max(low, fEyL[size_t(e)][k]);
      high = std::max(high, fEyH[size_t(e)][k]);
    }
    Widen(fY[i], low, high, logy, ymin, ymax);
  }
}

void TGraphMultiErrors::Print(Option_t*) const {
  for (Int_t i = 0; i < fNpoints; ++i) {
    std::printf("x[%d]=%g, y[%d]=%g", i, fX[i], i, fY[i]);
    std::printf(", exl[%d]=%g, exh[%d]=%g", i, fExL[size_t(i)], i, fExH[size_t(i)]);
    for (Int_t e = 0; e < fNYErrors; ++e)
      std::printf(", eyl[%d][%d]=%g, eyh[%d][%d]=%g", e, i, fEyL[size_t(e)][size_t(i)], e, i,
                  fEyH[size_t(e)][size_t(i)]);
    std::printf("\n");
  }
}

// ---------------------------------------------------------------------------------------------
// Streaming. The sets are vector<TArrayD>, written object-wise (TArrayD streams by hand: its
// count, then its values); the attributes vector<TAttFill> and vector<TAttLine>, written
// member-wise as ROOT 6 writes containers of classes it can split: the container's header, the
// element class's version, the count, then each member for all elements in turn.

namespace {
void WriteSets(TBuffer& b, const std::vector<std::vector<Double_t>>& sets) {
  // The returned position marks where the byte count belongs; SetByteCount fills it in once the
  // length is known.
  const UInt_t c = b.WriteVersion(rootlite::kStlMemberVersion, kTRUE);
  b << Int_t(sets.size());
  for (const auto& v : sets) {
    // Each set carries its own length, so an empty one is just a 0, and three values take 4 + 24
    // bytes.
    b << Int_t(v.size());
    if (!v.empty()) b.WriteFastArray(v.data(), Int_t(v.size()));
  }
  b.SetByteCount(c, kTRUE);
}

bool ReadSets(TBuffer& b, std::vector<std::vector<Double_t>>& sets, const char* what) {
  UInt_t s, c;
  Int_t n = 0;
  sets.clear();
  if (!rootlite::ReadStlHeader(b, s, c, n, sizeof(Int_t), what)) return false;
  for (Int_t k = 0; k < n && !b.HasError(); ++k) {
    Int_t len = 0;
    b >> len;
    // The length is checked before memory is reserved for it. Dividing the remaining bytes avoids
    // an overflow in the product: 20 bytes left allow at most 2 values, so a length of 3 is
    // refused.
    if (b.HasError() || len < 0 || size_t(len) > b.Remaining() / sizeof(Double_t)) {
      // An error already set is kept, so that the first cause is the one reported.
      if (!b.HasError()) b.SetError((std::string(what) + ": an error set longer than the record").c_str());
      return false;
    }
    std::vector<Double_t> v(static_cast<size_t>(len));
    if (len > 0) b.ReadFastArray(v.data(), len);
    sets.push_back(std::move(v));
  }
  b.CheckByteCount(s, c, what);
  return !b.HasError();
}

// A member-wise container of n elements whose members are `members` shorts each.
void WriteShortsMemberWise(TBuffer& b, const std::vector<std::vector<Short_t>>& members, Int_t n) {
  // The member-wise flag travels inside the version number, where ReadShortsMemberWise tests for
  // it before it trusts the layout.
  const UInt_t c = b.WriteVersion(Version_t(rootlite::kStlMemberVersion | rootlite::kStreamedMemberWise), kTRUE);
  b << Short_t(kAttVersion);
  b << n;
  // Two fills (1, 1001) and (2, 3004) are written as 1, 2, 1001, 3004: the outer vector runs over
  // members, the inner over elements. Each inner vector must hold n values.
  for (const auto& m : members)
    for (Short_t v : m) b << v;
  b.SetByteCount(c, kTRUE);
}

// Reads what WriteShortsMemberWise writes, nmembers shorts per element; refuses another layout
// of the element class (its version) with the reason.
bool ReadShortsMemberWise(TBuffer& b, size_t nmembers, std::vector<std::vector<Short_t>>& members,
                          const char* what) {
  UInt_t s, c;
  const Version_t v = b.ReadVersion(&s, &c);
  if (b.HasError()) return false;
  if (!(v & rootlite::kStreamedMemberWise)) {
    b.SetError((std::string(what) + ": attributes not written member-wise").c_str());
    return false;
  }
  Short_t elementVersion = 0;
  Int_t n = 0;
  b >> elementVersion;
  b >> n;
  // Each element needs nmembers shorts, so a line attribute with three takes 6 bytes and 20 bytes
  // left allow at most 3 elements. The test comes before the vectors are sized from n.
  if (b.HasError() || elementVersion != kAttVersion || n < 0 ||
      size_t(n) > b.Remaining() / (nmembers * sizeof(Short_t))) {
    if (!b.HasError())
      b.SetError((std::string(what) + ": attributes of a version or count that cannot be read").c_str());
    return false;
  }
  members.assign(nmembers, std::vector<Short_t>(size_t(n)));
  for (auto& m : members)
    for (auto& x : m) b >> x;
  b.CheckByteCount(s, c, what);
  return !b.HasError();
}
}  // namespace

void TGraphMultiErrors::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    const Version_t v = b.ReadVersion(&s, &c);
    if (v != kMultiErrorsVersion) {
      b.SetError(Form("TGraphMultiErrors: version %d cannot be read (only %d)", v, kMultiErrorsVersion));
      return;
    }
    // The base part comes first because it restores fNpoints, which the x error arrays and the
    // length checks below depend on.
    TGraph::Streamer(b);
    Int_t ne = 0, mode = 0;
    b >> ne;
    b >> mode;
    // The array returned is owned here: Fill copies it and delete[] frees it, which is harmless
    // for null.
    Double_t* exl = rootlite::ReadCountedArray(b, fNpoints);
    Fill(fExL, fNpoints, exl);
    delete[] exl;
    Double_t* exh = rootlite::ReadCountedArray(b, fNpoints);
    Fill(fExH, fNpoints, exh);
    delete[] exh;
    std::vector<std::vector<Short_t>> fills, lines;
    const bool ok = !b.HasError() && ReadSets(b, fEyL, "TGraphMultiErrors::fEyL") &&
                    ReadSets(b, fEyH, "TGraphMultiErrors::fEyH") &&
                    ReadShortsMemberWise(b, 2, fills, "TGraphMultiErrors::fAttFill") &&
                    ReadShortsMemberWise(b, 3, lines, "TGraphMultiErrors::fAttLine");
    if (ok && (ne < 0 || fEyL.size() != size_t(ne) || fEyH.size() != size_t(ne) || fills[0].size() != size_t(ne) ||
               lines[0].size() != size_t(ne)))
      b.SetError("TGraphMultiErrors: the number of error sets disagrees with its arrays");
    for (const auto& set : fEyL)
      if (!b.HasError() && set.size() != size_t(fNpoints)) b.SetError("TGraphMultiErrors: an error set is not one per point");
    for (const auto& set : fEyH)
      if (!b.HasError() && set.size() != size_t(fNpoints)) b.SetError("TGraphMultiErrors: an error set is not one per point");
    if (b.HasError()) {
      // A failed read may have filled some of the sets already; a count of 0 makes FitSizes remove
      // them, so the object stays consistent, with x errors for its points and no y sets.
      fNYErrors = 0;
      FitSizes();
      return;
    }
    fNYErrors = ne;
    fSumErrorsMode = mode;
    // The sets already have the right size and keep their values; this call is needed to make ne
    // attribute entries before the loop assigns to them.
    FitSizes();
    for (Int_t e = 0; e < ne; ++e) {
      fAttFill[size_t(e)] = TAttFill(fills[0][size_t(e)], fills[1][size_t(e)]);
      fAttLine[size_t(e)] = TAttLine(lines[0][size_t(e)], lines[1][size_t(e)], lines[2][size_t(e)]);
    }
    b.CheckByteCount(s, c, "TGraphMultiErrors");
    return;
  }
  // The order of writing must match the reading branch exactly: base, set count, mode, x errors
  // low and high, y sets low and high, fills, lines.
  const UInt_t c = b.WriteVersion(Class_Version(), kTRUE);
  TGraph::Streamer(b);
  b << fNYErrors;
  b << fSumErrorsMode;
  rootlite::WriteCountedArray(b, Data(fExL), fNpoints);
  rootlite::WriteCountedArray(b, Data(fExH), fNpoints);
  WriteSets(b, fEyL);
  WriteSets(b, fEyH);
  // Turns the attribute objects into one list per member, as the member-wise layout needs. The
  // order color, style and, for lines, width is the one the reading branch passes to the
  // constructors.
  std::vector<std::vector<Short_t>> fills(2), lines(3);
  for (const TAttFill& a : fAttFill) {
    fills[0].push_back(a.GetFillColor());
    fills[1].push_back(a.GetFillStyle());
  }
  for (const TAttLine& a : fAttLine) {
    lines[0].push_back(a.GetLineColor());
    lines[1].push_back(a.GetLineStyle());
    lines[2].push_back(a.GetLineWidth());
  }
  WriteShortsMemberWise(b, fills, Int_t(fAttFill.size()));
  WriteShortsMemberWise(b, lines, Int_t(fAttLine.size()));
  // Closes the outer record only after the nested ones, so that its byte count covers them all.
  b.SetByteCount(c, kTRUE);
  b.NoteClassWritten("TGraphMultiErrors");
}
