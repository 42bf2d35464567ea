// TH2 and its kinds TH2F, TH2D: filling in x and y, the y and x*y sums, integrals, streaming.
#include "TH2.h"

#include <algorithm>

#include "TBuffer.h"
#include "TH2D.h"
#include "TH2F.h"
#include "TMath.h"
#include "hist/CellMoments.h"
#include "hist/HistKind.h"
#include "meta/MemberWise.h"

TH2::TH2() : TH1() {
  fDimension = 2;
}

TH2::TH2(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup, Int_t nbinsy,
         Double_t ylow, Double_t yup)
    : TH1(name, title, nbinsx, xlow, xup) {
  fDimension = 2;
  if (nbinsy <= 0) {
    Warning("TH2", "nbinsy is <=0 - set to nbinsy = 1");
    nbinsy = 1;
  }
  fYaxis.Set(nbinsy, ylow, yup);
  fNcells = fNcells * (nbinsy + 2);
}

TH2::TH2(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins, Int_t nbinsy,
         const Double_t* ybins)
    : TH1(name, title, nbinsx, xbins) {
  fDimension = 2;
  if (nbinsy <= 0) {
    Warning("TH2", "nbinsy is <=0 - set to nbinsy = 1");
    nbinsy = 1;
  }
  if (ybins)
    fYaxis.Set(nbinsy, ybins);
  else
    fYaxis.Set(nbinsy, 0, 1);
  fNcells = fNcells * (nbinsy + 2);
}

Int_t TH2::Fill(Double_t /*x*/) {
  Error("Fill", "Invalid signature - do nothing");
  return -1;
}

Int_t TH2::Fill(Double_t x, Double_t y) {
  fEntries++;
  Int_t binx = fXaxis.FindBin(x);
  Int_t biny = fYaxis.FindBin(y);
  if (binx < 0 || biny < 0) return -1;
  Int_t bin = biny * (fXaxis.GetNbins() + 2) + binx;
  AddBinContent(bin);
  if (fSumw2.fN) ++fSumw2.fArray[bin];
  if (binx == 0 || binx > fXaxis.GetNbins() || biny == 0 || biny > fYaxis.GetNbins()) {
    if (!GetStatOverflowsBehaviour()) return -1;
  }
  ++fTsumw;
  ++fTsumw2;
  fTsumwx += x;
  fTsumwx2 += x * x;
  fTsumwy += y;
  fTsumwy2 += y * y;
  fTsumwxy += x * y;
  return bin;
}

Int_t TH2::Fill(Double_t x, Double_t y, Double_t w) {
  fEntries++;
  Int_t binx = fXaxis.FindBin(x);
  Int_t biny = fYaxis.FindBin(y);
  if (binx < 0 || biny < 0) return -1;
  Int_t bin = biny * (fXaxis.GetNbins() + 2) + binx;
  if (!fSumw2.fN && w != 1.0 && !TestBit(kIsNotW)) Sumw2();
  if (fSumw2.fN) fSumw2.fArray[bin] += w * w;
  AddBinContent(bin, w);
  if (binx == 0 || binx > fXaxis.GetNbins() || biny == 0 || biny > fYaxis.GetNbins()) {
    if (!GetStatOverflowsBehaviour()) return -1;
  }
  fTsumw += w;
  fTsumw2 += w * w;
  fTsumwx += w * x;
  fTsumwx2 += w * x * x;
  fTsumwy += w * y;
  fTsumwy2 += w * y * y;
  fTsumwxy += w * x * y;
  return bin;
}

void TH2::GetStats(Double_t* stats) const {
  if ((fTsumw == 0 && fEntries > 0) || fXaxis.TestBit(TAxis::kAxisRange) || fYaxis.TestBit(TAxis::kAxisRange)) {
    std::fill(stats, stats + 7, 0.0);
    Int_t first[3] = {0, 0, 0}, last[3] = {0, 0, 0};
    StatRange(fXaxis, first[0], last[0]);
    StatRange(fYaxis, first[1], last[1]);
    rootlite::AddCellMoments(
        *this, first, last,
        [this](Int_t bin, Double_t& w, Double_t& w2) {
          w = RetrieveBinContent(bin);
          w2 = GetBinErrorSqUnchecked(bin);
          return true;
        },
        stats);
  } else {
    stats[0] = fTsumw;
    stats[1] = fTsumw2;
    stats[2] = fTsumwx;
    stats[3] = fTsumwx2;
    stats[4] = fTsumwy;
    stats[5] = fTsumwy2;
    stats[6] = fTsumwxy;
  }
}

void TH2::PutStats(Double_t* stats) {
  TH1::PutStats(stats);
  fTsumwy = stats[4];
  fTsumwy2 = stats[5];
  fTsumwxy = stats[6];
}

Double_t TH2::Integral(Option_t* option) const {
  return Integral(fXaxis.GetFirst(), fXaxis.GetLast(), fYaxis.GetFirst(), fYaxis.GetLast(), option);
}

Double_t TH2::Integral(Int_t binx1, Int_t binx2, Int_t biny1, Int_t biny2, Option_t* option) const {
  Int_t nx = GetNbinsX() + 2;
  Int_t ny = GetNbinsY() + 2;
  if (binx1 < 0) binx1 = 0;
  if (binx2 >= nx || binx2 < binx1) binx2 = nx - 1;
  if (biny1 < 0) biny1 = 0;
  if (biny2 >= ny || biny2 < biny1) biny2 = ny - 1;
  TString opt = option;
  opt.ToLower();
  const Bool_t width = opt.Contains("width");
  Double_t integral = 0;
  for (Int_t binx = binx1; binx <= binx2; ++binx)
    for (Int_t biny = biny1; biny <= biny2; ++biny) {
      Double_t content = RetrieveBinContent(GetBin(binx, biny));
      integral += width ? content * fXaxis.GetBinWidth(binx) * fYaxis.GetBinWidth(biny) * fZaxis.GetBinWidth(0)
                        : content;
    }
  return integral;
}

void TH2::Reset(Option_t* option) {
  TH1::Reset(option);
  fTsumwy = 0;
  fTsumwy2 = 0;
  fTsumwxy = 0;
}

// Where TH2's members live, for versions read by the file's layout.
template <>
struct rootlite::Members<TH2> {
  static const MemberTable<TH2>& Table() {
    static const MemberTable<TH2> t = MemberTable<TH2>()
                                          .InPlace("TH1", [](TH2& h, TBuffer& b) { h.TH1::Streamer(b); })
                                          .Number("fScalefactor", &TH2::fScalefactor)
                                          .Number("fTsumwy", &TH2::fTsumwy)
                                          .Number("fTsumwy2", &TH2::fTsumwy2)
                                          .Number("fTsumwxy", &TH2::fTsumwxy);
    return t;
  }
};

void TH2::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    Version_t v = b.ReadVersion(&s, &c);
    // Versions 1 to the current one share one layout; others go by the file's.
    if (v < 1 || v > TH2::Class_Version()) return rootlite::ReadMemberWise(b, *this, "TH2", v, s, c);
    TH1::Streamer(b);
    b >> fScalefactor;
    b >> fTsumwy;
    b >> fTsumwy2;
    b >> fTsumwxy;
    b.CheckByteCount(s, c, "TH2");
    return;
  }
  UInt_t c = b.WriteVersion(TH2::Class_Version(), kTRUE);
  TH1::Streamer(b);
  b << fScalefactor;
  b << fTsumwy;
  b << fTsumwy2;
  b << fTsumwxy;
  b.SetByteCount(c, kTRUE);
  b.NoteClassWritten("TH2");
}

#define ROOTLITE_TH2_KIND(Kind, Array)                                                          \
  Kind::Kind() : TH2(), Array() {                                                               \
    fNcells = 9;                                                                                \
    Array::Set(fNcells);                                                                        \
    if (TH1::GetDefaultSumw2()) Sumw2();                                                        \
  }                                                                                             \
  Kind::Kind(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup,    \
             Int_t nbinsy, Double_t ylow, Double_t yup)                                         \
      : TH2(name, title, nbinsx, xlow, xup, nbinsy, ylow, yup), Array() {                       \
    Array::Set(fNcells);                                                                        \
    if (TH1::GetDefaultSumw2()) Sumw2();                                                        \
  }                                                                                             \
  Kind::Kind(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins,          \
             Int_t nbinsy, const Double_t* ybins)                                               \
      : TH2(name, title, nbinsx, xbins, nbinsy, ybins), Array() {                               \
    Array::Set(fNcells);                                                                        \
    if (TH1::GetDefaultSumw2()) Sumw2();                                                        \
  }                                                                                             \
  ROOTLITE_HIST_KIND_COMMON(Kind, TH2, Array)

ROOTLITE_TH2_KIND(TH2F, TArrayF)
ROOTLITE_TH2_KIND(TH2D, TArrayD)
#undef ROOTLITE_TH2_KIND

void TH2F::AddBinContent(Int_t bin) { ++fArray[bin]; }
void TH2F::AddBinContent(Int_t bin, Double_t w) { fArray[bin] += Float_t(w); }
void TH2D::AddBinContent(Int_t bin) { ++fArray[bin]; }
void TH2D::AddBinContent(Int_t bin, Double_t w) { fArray[bin] += w; }
