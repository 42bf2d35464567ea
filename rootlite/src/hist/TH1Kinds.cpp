// TH1F, TH1D and TH1I: the bin storage of one-dimensional histograms and their streamers.
#include <climits>

#include "TBuffer.h"
#include "TH1D.h"
#include "TH1F.h"
#include "TH1I.h"
#include "hist/HistKind.h"
#include "meta/MemberWise.h"

// The constructors of each kind; the rest is common to every histogram kind.
#define ROOTLITE_TH1_KIND(Kind, Array, Element)                                                  \
  Kind::Kind() : TH1(), Array() {                                                                \
    fDimension = 1;                                                                              \
    fNcells = 3;                                                                                 \
    Array::Set(fNcells);                                                                         \
    if (TH1::GetDefaultSumw2()) Sumw2();                                                         \
  }                                                                                              \
  Kind::Kind(const char* name, const char* title, Int_t nbins, Double_t xlow, Double_t xup)      \
      : TH1(name, title, nbins, xlow, xup), Array() {                                            \
    fDimension = 1;                                                                              \
    Array::Set(fNcells);                                                                         \
    if (TH1::GetDefaultSumw2()) Sumw2();                                                         \
    /* No range given: the first fills are buffered and choose it. */                          \
    if (xlow >= xup) SetBuffer(TH1::GetDefaultBufferSize());                                    \
  }                                                                                              \
  Kind::Kind(const char* name, const char* title, Int_t nbins, const Float_t* xbins)             \
      : TH1(name, title, nbins, xbins), Array() {                                                \
    fDimension = 1;                                                                              \
    Array::Set(fNcells);                                                                         \
    if (TH1::GetDefaultSumw2()) Sumw2();                                                         \
  }                                                                                              \
  Kind::Kind(const char* name, const char* title, Int_t nbins, const Double_t* xbins)            \
      : TH1(name, title, nbins, xbins), Array() {                                                \
    fDimension = 1;                                                                              \
    Array::Set(fNcells);                                                                         \
    if (TH1::GetDefaultSumw2()) Sumw2();                                                         \
  }                                                                                              \
  ROOTLITE_HIST_KIND_COMMON(Kind, TH1, Array)

ROOTLITE_TH1_KIND(TH1F, TArrayF, Float_t)
ROOTLITE_TH1_KIND(TH1D, TArrayD, Double_t)
ROOTLITE_TH1_KIND(TH1I, TArrayI, Int_t)
#undef ROOTLITE_TH1_KIND

void TH1F::AddBinContent(Int_t bin) { ++fArray[bin]; }
void TH1F::AddBinContent(Int_t bin, Double_t w) { fArray[bin] += Float_t(w); }
void TH1D::AddBinContent(Int_t bin) { ++fArray[bin]; }
void TH1D::AddBinContent(Int_t bin, Double_t w) { fArray[bin] += w; }

void TH1I::AddBinContent(Int_t bin) {
  if (fArray[bin] < INT_MAX) fArray[bin]++;
}

void TH1I::AddBinContent(Int_t bin, Double_t w) {
  // Weights beyond the Int_t range saturate as any sum beyond it does.
  if (!(w > -double(INT_MAX)) || !(w < double(INT_MAX))) {
    fArray[bin] = w > 0 ? INT_MAX : -INT_MAX;
    return;
  }
  Long64_t newval = fArray[bin] + Long64_t(w);
  if (newval > -INT_MAX && newval < INT_MAX) {
    fArray[bin] = Int_t(newval);
    return;
  }
  fArray[bin] = newval < 0 ? -INT_MAX : INT_MAX;
}
