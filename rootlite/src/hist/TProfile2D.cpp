// TProfile2D: filling, cell means and errors, statistics and the version 8 streamer
// (other versions are read by the file's layout).
#include "TProfile2D.h"

#include <algorithm>

#include "TAxis.h"
#include "TBuffer.h"
#include "TMath.h"
#include "TString.h"
#include "hist/ProfileBins.h"
#include "meta/MemberWise.h"

TProfile2D::TProfile2D() : TH2D() { BuildProfile(0, 0, ""); }

TProfile2D::TProfile2D(const char* name, const char* title, Int_t nbinsx, Double_t xlow,
                       Double_t xup, Int_t nbinsy, Double_t ylow, Double_t yup, Option_t* option)
    : TH2D(name, title, nbinsx, xlow, xup, nbinsy, ylow, yup) {
  BuildProfile(0, 0, option);
}

TProfile2D::TProfile2D(const char* name, const char* title, Int_t nbinsx, Double_t xlow,
                       Double_t xup, Int_t nbinsy, Double_t ylow, Double_t yup, Double_t zlow,
                       Double_t zup, Option_t* option)
    : TH2D(name, title, nbinsx, xlow, xup, nbinsy, ylow, yup) {
  BuildProfile(zlow, zup, option);
}

void TProfile2D::BuildProfile(Double_t zlow, Double_t zup, Option_t* option) {
  SetErrorOption(option);
  fBinEntries.Set(fNcells);
  fSumw2.Set(fNcells);
  if (TH1::GetDefaultSumw2()) fBinSumw2.Set(fNcells);
  fZmin = zlow;
  fZmax = zup;
}

Int_t TProfile2D::Fill(Double_t, Double_t) {
  Error("Fill", "a 2-D profile is filled with (x, y, z) or (x, y, z, w)");
  return -1;
}

Int_t TProfile2D::Fill(Double_t x, Double_t y, Double_t z, Double_t w) {
  if (fZmin != fZmax && (z < fZmin || z > fZmax || TMath::IsNaN(z))) return -1;
  fEntries++;
  const Int_t binx = fXaxis.FindBin(x), biny = fYaxis.FindBin(y);
  if (binx < 0 || biny < 0) return -1;
  const Int_t bin = GetBin(binx, biny);
  fArray[bin] += w * z;
  fSumw2.fArray[bin] += w * z * z;
  if (!fBinSumw2.fN && w != 1.0 && !TestBit(kIsNotW)) Sumw2();
  if (fBinSumw2.fN) fBinSumw2.fArray[bin] += w * w;
  fBinEntries.fArray[bin] += w;
  if ((binx == 0 || binx > fXaxis.GetNbins() || biny == 0 || biny > fYaxis.GetNbins()) &&
      !GetStatOverflowsBehaviour())
    return -1;
  fTsumw += w;
  fTsumw2 += w * w;
  fTsumwx += w * x;
  fTsumwx2 += w * x * x;
  fTsumwy += w * y;
  fTsumwy2 += w * y * y;
  fTsumwxy += w * x * y;
  fTsumwz += w * z;
  fTsumwz2 += w * z * z;
  return bin;
}

Double_t TProfile2D::GetBinEntries(Int_t bin) const {
  return bin < 0 || bin >= fBinEntries.fN ? 0 : fBinEntries.fArray[bin];
}

Double_t TProfile2D::GetBinEffectiveEntries(Int_t bin) const {
  if (bin < 0 || bin >= fBinEntries.fN) return 0;
  return rootlite::ProfileEffectiveEntries(fBinEntries.fArray[bin], fBinSumw2.fN ? fBinSumw2.fArray[bin] : -1);
}

Double_t TProfile2D::RetrieveBinContent(Int_t bin) const {
  if (bin < 0 || bin >= fBinEntries.fN) return 0;
  const Double_t sumw = fBinEntries.fArray[bin];
  return sumw == 0 ? 0 : fArray[bin] / sumw;
}

Double_t TProfile2D::GetBinError(Int_t bin) const {
  if (bin < 0 || bin >= fNcells || bin >= fBinEntries.fN || bin >= fSumw2.fN) return 0;
  return rootlite::ProfileBinError(fErrorMode, fArray[bin], fSumw2.fArray[bin], fBinEntries.fArray[bin],
                                   GetBinEffectiveEntries(bin));
}

Option_t* TProfile2D::GetErrorOption() const { return rootlite::ProfileErrorOption(fErrorMode); }

void TProfile2D::SetErrorOption(Option_t* option) { fErrorMode = rootlite::ProfileErrorMode(option); }

void TProfile2D::GetStats(Double_t* stats) const {
  if ((fTsumw == 0 && fEntries > 0) || fXaxis.TestBit(TAxis::kAxisRange) ||
      fYaxis.TestBit(TAxis::kAxisRange)) {
    std::fill(stats, stats + 9, 0.0);
    Int_t fx, lx, fy, ly;
    StatRange(fXaxis, fx, lx);
    StatRange(fYaxis, fy, ly);
    for (Int_t by = fy; by <= ly; ++by) {
      const Double_t y = fYaxis.GetBinCenter(by);
      for (Int_t bx = fx; bx <= lx; ++bx) {
        const Int_t bin = GetBin(bx, by);
        if (bin >= fBinEntries.fN) continue;
        const Double_t x = fXaxis.GetBinCenter(bx);
        const Double_t w = fBinEntries.fArray[bin];
        stats[0] += w;
        stats[1] += fBinSumw2.fN ? fBinSumw2.fArray[bin] : w;
        stats[2] += w * x;
        stats[3] += w * x * x;
        stats[4] += w * y;
        stats[5] += w * y * y;
        stats[6] += w * x * y;
        stats[7] += fArray[bin];
        stats[8] += fSumw2.fArray[bin];
      }
    }
    return;
  }
  const Double_t stored[9] = {fTsumw, fTsumw2, fTsumwx, fTsumwx2, fTsumwy, fTsumwy2, fTsumwxy, fTsumwz, fTsumwz2};
  std::copy(stored, stored + 9, stats);
}

void TProfile2D::PutStats(Double_t* stats) {
  TH2::PutStats(stats);
  fTsumwz = stats[7];
  fTsumwz2 = stats[8];
}

void TProfile2D::Sumw2(Bool_t flag) { rootlite::ProfileSumw2(fBinSumw2, fBinEntries, fNcells, flag); }

void TProfile2D::Reset(Option_t* option) {
  TH2D::Reset(option);
  fBinEntries.Reset();
  fBinSumw2.Reset();
  if (rootlite::ProfileResetKeepsSums(option)) return;
  fTsumwz = 0;
  fTsumwz2 = 0;
}

void TProfile2D::Scale(Double_t c1, Option_t* option) {
  if (!rootlite::ProfileScaleBins(c1, option, *this, fSumw2)) {
    Error("Scale", "option \"width\" is not available for a profile");
    return;
  }
  fTsumwz *= c1;
  fTsumwz2 *= c1 * c1;
  SetMinimum();
  SetMaximum();
}

// Where TProfile2D's members live, for versions read by the file's layout.
template <>
struct rootlite::Members<TProfile2D> {
  static const MemberTable<TProfile2D>& Table() {
    static const MemberTable<TProfile2D> t =
        MemberTable<TProfile2D>()
            .InPlace("TH2D", [](TProfile2D& p, TBuffer& b) { p.TH2D::Streamer(b); })
            .Array("fBinEntries", &TProfile2D::fBinEntries)
            .Setter("fErrorMode",
                    [](TProfile2D& p, rootlite::GenericMember& m) {
                      const Long64_t v = m.integers.empty() ? Long64_t(kERRORMEAN) : m.integers[0];
                      p.fErrorMode = v >= kERRORMEAN && v <= kERRORSPREADG ? EErrorType(v) : kERRORMEAN;
                    })
            .Number("fZmin", &TProfile2D::fZmin)
            .Number("fZmax", &TProfile2D::fZmax)
            .Number("fTsumwz", &TProfile2D::fTsumwz)
            .Number("fTsumwz2", &TProfile2D::fTsumwz2)
            .Array("fBinSumw2", &TProfile2D::fBinSumw2);
    return t;
  }
};

void TProfile2D::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    const Version_t v = b.ReadVersion(&s, &c);
    // Versions 7 and 8 share one layout.
    if (v < 7 || v > Class_Version()) {
      rootlite::ReadMemberWise(b, *this, "TProfile2D", v, s, c);
    } else {
      TH2D::Streamer(b);
      fBinEntries.Streamer(b);
      Int_t mode = 0;
      b >> mode;
      fErrorMode = (mode >= kERRORMEAN && mode <= kERRORSPREADG) ? EErrorType(mode) : kERRORMEAN;
      b >> fZmin >> fZmax >> fTsumwz >> fTsumwz2;
      fBinSumw2.Streamer(b);
      b.CheckByteCount(s, c, "TProfile2D");
    }
    if (!b.HasError() && (fBinEntries.fN != fNcells || fSumw2.fN != fNcells ||
                          (fBinSumw2.fN != 0 && fBinSumw2.fN != fNcells))) {
      b.SetError("TProfile2D: bin entries and contents disagree");
      fBinEntries.Set(fNcells);
      fSumw2.Set(fNcells);
      fBinSumw2.Set(0);
    }
    return;
  }
  const UInt_t c = b.WriteVersion(Class_Version(), kTRUE);
  TH2D::Streamer(b);
  fBinEntries.Streamer(b);
  b << Int_t(fErrorMode);
  b << fZmin << fZmax << fTsumwz << fTsumwz2;
  fBinSumw2.Streamer(b);
  b.SetByteCount(c, kTRUE);
  b.NoteClassWritten("TProfile2D");
}

Bool_t TProfile2D::Add(const TH1* h1, Double_t c1) {
  const TProfile2D* p1 = rootlite::ProfileOperand<TProfile2D>(h1, this);
  return p1 && rootlite::ProfileAdd(this, this, p1, 1, c1);
}

Bool_t TProfile2D::Add(const TH1* h1, const TH1* h2, Double_t c1, Double_t c2) {
  const TProfile2D* p1 = rootlite::ProfileOperand<TProfile2D>(h1, this);
  if (!p1) return kFALSE;
  const TProfile2D* p2 = rootlite::ProfileOperand<TProfile2D>(h2, this);
  return p2 && rootlite::ProfileAdd(this, p1, p2, c1, c2);
}

Bool_t TProfile2D::Add(TF1*, Double_t, Option_t*) {
  Error("Add", "Function not implemented for TProfile2D");
  return kFALSE;
}
