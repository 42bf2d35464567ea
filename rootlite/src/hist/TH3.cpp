// TH3 and its kinds TH3F, TH3D, TH3I: filling in x, y and z, the sums of y, z and their cross
// products, integrals, and the streamers (TH3 version 6, whose TAtt3D base is an empty record).
#include "TH3.h"

#include <algorithm>
#include <climits>

#include "TBuffer.h"
#include "TH3D.h"
#include "TH3F.h"
#include "TH3I.h"
#include "TString.h"
#include "hist/CellMoments.h"
#include "hist/HistKind.h"
#include "meta/MemberWise.h"

TH3::TH3() : TH1() { fDimension = 3; }

TH3::TH3(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup,
         Int_t nbinsy, Double_t ylow, Double_t yup, Int_t nbinsz, Double_t zlow, Double_t zup)
    : TH1(name, title, nbinsx, xlow, xup) {
  fDimension = 3;
  if (nbinsy <= 0) nbinsy = 1;
  if (nbinsz <= 0) nbinsz = 1;
  fYaxis.Set(nbinsy, ylow, yup);
  fZaxis.Set(nbinsz, zlow, zup);
  SetYZ(nbinsy, nbinsz);
}

TH3::TH3(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins, Int_t nbinsy,
         const Double_t* ybins, Int_t nbinsz, const Double_t* zbins)
    : TH1(name, title, nbinsx, xbins) {
  fDimension = 3;
  if (nbinsy <= 0) nbinsy = 1;
  if (nbinsz <= 0) nbinsz = 1;
  if (ybins) fYaxis.Set(nbinsy, ybins); else fYaxis.Set(nbinsy, 0, 1);
  if (zbins) fZaxis.Set(nbinsz, zbins); else fZaxis.Set(nbinsz, 0, 1);
  SetYZ(nbinsy, nbinsz);
}

void TH3::SetYZ(Int_t nbinsy, Int_t nbinsz) { fNcells = fNcells * (nbinsy + 2) * (nbinsz + 2); }

Int_t TH3::Fill(Double_t) {
  Error("Fill", "Invalid signature - do nothing");
  return -1;
}

Int_t TH3::Fill(Double_t, Double_t) {
  Error("Fill", "Invalid signature - do nothing");
  return -1;
}

void TH3::AddToStats(Double_t x, Double_t y, Double_t z, Double_t w) {
  fTsumw += w;
  fTsumw2 += w * w;
  fTsumwx += w * x;
  fTsumwx2 += w * x * x;
  fTsumwy += w * y;
  fTsumwy2 += w * y * y;
  fTsumwxy += w * x * y;
  fTsumwz += w * z;
  fTsumwz2 += w * z * z;
  fTsumwxz += w * x * z;
  fTsumwyz += w * y * z;
}

Int_t TH3::Fill(Double_t x, Double_t y, Double_t z) { return Fill(x, y, z, 1.0); }

Int_t TH3::Fill(Double_t x, Double_t y, Double_t z, Double_t w) {
  fEntries++;
  const Int_t binx = fXaxis.FindBin(x), biny = fYaxis.FindBin(y), binz = fZaxis.FindBin(z);
  if (binx < 0 || biny < 0 || binz < 0) return -1;
  const Int_t bin = GetBin(binx, biny, binz);
  if (!fSumw2.fN && w != 1.0 && !TestBit(kIsNotW)) Sumw2();
  if (fSumw2.fN) fSumw2.fArray[bin] += w * w;
  if (w == 1.0) AddBinContent(bin); else AddBinContent(bin, w);
  if (binx == 0 || binx > fXaxis.GetNbins() || biny == 0 || biny > fYaxis.GetNbins() ||
      binz == 0 || binz > fZaxis.GetNbins()) {
    if (!GetStatOverflowsBehaviour()) return -1;
  }
  AddToStats(x, y, z, w);
  return bin;
}

void TH3::GetStats(Double_t* stats) const {
  if ((fTsumw == 0 && fEntries > 0) || fXaxis.TestBit(TAxis::kAxisRange) ||
      fYaxis.TestBit(TAxis::kAxisRange) || fZaxis.TestBit(TAxis::kAxisRange)) {
    std::fill(stats, stats + 11, 0.0);
    Int_t first[3], last[3];
    StatRange(fXaxis, first[0], last[0]);
    StatRange(fYaxis, first[1], last[1]);
    StatRange(fZaxis, first[2], last[2]);
    rootlite::AddCellMoments(
        *this, first, last,
        [this](Int_t bin, Double_t& w, Double_t& w2) {
          w = RetrieveBinContent(bin);
          w2 = GetBinErrorSqUnchecked(bin);
          return true;
        },
        stats);
    return;
  }
  const Double_t stored[11] = {fTsumw,  fTsumw2,  fTsumwx,  fTsumwx2, fTsumwy, fTsumwy2,
                               fTsumwxy, fTsumwz, fTsumwz2, fTsumwxz, fTsumwyz};
  std::copy(stored, stored + 11, stats);
}

void TH3::PutStats(Double_t* stats) {
  TH1::PutStats(stats);
  fTsumwy = stats[4];
  fTsumwy2 = stats[5];
  fTsumwxy = stats[6];
  fTsumwz = stats[7];
  fTsumwz2 = stats[8];
  fTsumwxz = stats[9];
  fTsumwyz = stats[10];
}

Double_t TH3::Integral(Option_t* option) const {
  TString opt = option;
  opt.ToLower();
  const Bool_t width = opt.Contains("width");
  Double_t integral = 0;
  for (Int_t bz = fZaxis.GetFirst(); bz <= fZaxis.GetLast(); ++bz)
    for (Int_t by = fYaxis.GetFirst(); by <= fYaxis.GetLast(); ++by)
      for (Int_t bx = fXaxis.GetFirst(); bx <= fXaxis.GetLast(); ++bx) {
        const Double_t c = RetrieveBinContent(GetBin(bx, by, bz));
        integral += width ? c * fXaxis.GetBinWidth(bx) * fYaxis.GetBinWidth(by) * fZaxis.GetBinWidth(bz) : c;
      }
  return integral;
}

void TH3::Reset(Option_t* option) {
  TH1::Reset(option);
  fTsumwy = fTsumwy2 = fTsumwxy = fTsumwz = fTsumwz2 = fTsumwxz = fTsumwyz = 0;
}

// Where TH3's members live, for versions read by the file's layout.
template <>
struct rootlite::Members<TH3> {
  static const MemberTable<TH3>& Table() {
    static const MemberTable<TH3> t = MemberTable<TH3>()
                                          .InPlace("TH1", [](TH3& h, TBuffer& b) { h.TH1::Streamer(b); })
                                          .Number("fTsumwy", &TH3::fTsumwy)
                                          .Number("fTsumwy2", &TH3::fTsumwy2)
                                          .Number("fTsumwxy", &TH3::fTsumwxy)
                                          .Number("fTsumwz", &TH3::fTsumwz)
                                          .Number("fTsumwz2", &TH3::fTsumwz2)
                                          .Number("fTsumwxz", &TH3::fTsumwxz)
                                          .Number("fTsumwyz", &TH3::fTsumwyz);
    return t;
  }
};

void TH3::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    const Version_t v = b.ReadVersion(&s, &c);
    // Versions 5 and 6 share one layout; others go by the file's (TAtt3D has no members).
    if (v < 5 || v > Class_Version()) return rootlite::ReadMemberWise(b, *this, "TH3", v, s, c);
    TH1::Streamer(b);
    UInt_t as, ac;
    b.ReadVersion(&as, &ac);  // TAtt3D: no members
    b.CheckByteCount(as, ac, "TAtt3D");
    b >> fTsumwy >> fTsumwy2 >> fTsumwxy >> fTsumwz >> fTsumwz2 >> fTsumwxz >> fTsumwyz;
    b.CheckByteCount(s, c, "TH3");
    return;
  }
  const UInt_t c = b.WriteVersion(Class_Version(), kTRUE);
  TH1::Streamer(b);
  const UInt_t ac = b.WriteVersion(1, kTRUE);
  b.SetByteCount(ac, kTRUE);
  b.NoteClassWritten("TAtt3D");
  b << fTsumwy << fTsumwy2 << fTsumwxy << fTsumwz << fTsumwz2 << fTsumwxz << fTsumwyz;
  b.SetByteCount(c, kTRUE);
  b.NoteClassWritten("TH3");
}

#define ROOTLITE_TH3_KIND(Kind, Array)                                                          \
  Kind::Kind() : TH3(), Array() {                                                               \
    fNcells = 27;                                                                               \
    Array::Set(fNcells);                                                                        \
    if (TH1::GetDefaultSumw2()) Sumw2();                                                        \
  }                                                                                             \
  Kind::Kind(const char* name, const char* title, Int_t nbinsx, Double_t xlow, Double_t xup,    \
             Int_t nbinsy, Double_t ylow, Double_t yup, Int_t nbinsz, Double_t zlow,            \
             Double_t zup)                                                                      \
      : TH3(name, title, nbinsx, xlow, xup, nbinsy, ylow, yup, nbinsz, zlow, zup), Array() {    \
    Array::Set(fNcells);                                                                        \
    if (TH1::GetDefaultSumw2()) Sumw2();                                                        \
  }                                                                                             \
  Kind::Kind(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins,          \
             Int_t nbinsy, const Double_t* ybins, Int_t nbinsz, const Double_t* zbins)          \
      : TH3(name, title, nbinsx, xbins, nbinsy, ybins, nbinsz, zbins), Array() {                \
    Array::Set(fNcells);                                                                        \
    if (TH1::GetDefaultSumw2()) Sumw2();                                                        \
  }                                                                                             \
  ROOTLITE_HIST_KIND_COMMON(Kind, TH3, Array)

ROOTLITE_TH3_KIND(TH3F, TArrayF)
ROOTLITE_TH3_KIND(TH3D, TArrayD)
ROOTLITE_TH3_KIND(TH3I, TArrayI)
#undef ROOTLITE_TH3_KIND

void TH3F::AddBinContent(Int_t bin) { ++fArray[bin]; }
void TH3F::AddBinContent(Int_t bin, Double_t w) { fArray[bin] += Float_t(w); }
void TH3D::AddBinContent(Int_t bin) { ++fArray[bin]; }
void TH3D::AddBinContent(Int_t bin, Double_t w) { fArray[bin] += w; }
void TH3I::AddBinContent(Int_t bin) {
  if (fArray[bin] < INT_MAX) fArray[bin]++;
}
void TH3I::AddBinContent(Int_t bin, Double_t w) {
  // Sums beyond the Int_t range saturate, as TH1I's do.
  if (!(w > -double(INT_MAX)) || !(w < double(INT_MAX))) {
    fArray[bin] = w > 0 ? INT_MAX : -INT_MAX;
    return;
  }
  const Long64_t v = fArray[bin] + Long64_t(w);
  fArray[bin] = v > -INT_MAX && v < INT_MAX ? Int_t(v) : (v < 0 ? -INT_MAX : INT_MAX);
}
