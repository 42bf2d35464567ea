// TProfile3D: filling, cell means and errors, statistics and the version 8 streamer
// (other versions are read by the file's layout).
#include "TProfile3D.h"

#include <algorithm>

#include "TAxis.h"
#include "TBuffer.h"
#include "TMath.h"
#include "TString.h"
#include "hist/ProfileBins.h"
#include "meta/MemberWise.h"

TProfile3D::TProfile3D() : TH3D() { BuildProfile(""); }

TProfile3D::TProfile3D(const char* name, const char* title, Int_t nbinsx, Double_t xlow,
                       Double_t xup, Int_t nbinsy, Double_t ylow, Double_t yup, Int_t nbinsz,
                       Double_t zlow, Double_t zup, Option_t* option)
    : TH3D(name, title, nbinsx, xlow, xup, nbinsy, ylow, yup, nbinsz, zlow, zup) {
  BuildProfile(option);
}

void TProfile3D::BuildProfile(Option_t* option) {
  SetErrorOption(option);
  fBinEntries.Set(fNcells);
  fSumw2.Set(fNcells);
  if (TH1::GetDefaultSumw2()) fBinSumw2.Set(fNcells);
}

Int_t TProfile3D::Fill(Double_t, Double_t, Double_t) {
  Error("Fill", "a 3-D profile is filled with (x, y, z, t) or (x, y, z, t, w)");
  return -1;
}

Int_t TProfile3D::Fill(Double_t x, Double_t y, Double_t z, Double_t t, Double_t w) {
  if (fTmin != fTmax && (t < fTmin || t > fTmax || TMath::IsNaN(t))) return -1;
  fEntries++;
  const Int_t binx = fXaxis.FindBin(x), biny = fYaxis.FindBin(y), binz = fZaxis.FindBin(z);
  if (binx < 0 || biny < 0 || binz < 0) return -1;
  const Int_t bin = GetBin(binx, biny, binz);
  fArray[bin] += w * t;
  fSumw2.fArray[bin] += w * t * t;
  if (!fBinSumw2.fN && w != 1.0 && !TestBit(kIsNotW)) Sumw2();
  if (fBinSumw2.fN) fBinSumw2.fArray[bin] += w * w;
  fBinEntries.fArray[bin] += w;
  if ((binx == 0 || binx > fXaxis.GetNbins() || biny == 0 || biny > fYaxis.GetNbins() || binz == 0 ||
       binz > fZaxis.GetNbins()) &&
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
  fTsumwxz += w * x * z;
  fTsumwyz += w * y * z;
  fTsumwt += w * t;
  fTsumwt2 += w * t * t;
  return bin;
}

Double_t TProfile3D::GetBinEntries(Int_t bin) const {
  return bin < 0 || bin >= fBinEntries.fN ? 0 : fBinEntries.fArray[bin];
}

Double_t TProfile3D::GetBinEffectiveEntries(Int_t bin) const {
  if (bin < 0 || bin >= fBinEntries.fN) return 0;
  return rootlite::ProfileEffectiveEntries(fBinEntries.fArray[bin], fBinSumw2.fN ? fBinSumw2.fArray[bin] : -1);
}

Double_t TProfile3D::RetrieveBinContent(Int_t bin) const {
  if (bin < 0 || bin >= fBinEntries.fN || bin >= fN) return 0;
  const Double_t sumw = fBinEntries.fArray[bin];
  return sumw == 0 ? 0 : fArray[bin] / sumw;
}

Double_t TProfile3D::GetBinError(Int_t bin) const {
  if (bin < 0 || bin >= fNcells || bin >= fN || bin >= fBinEntries.fN || bin >= fSumw2.fN) return 0;
  return rootlite::ProfileBinError(fErrorMode, fArray[bin], fSumw2.fArray[bin], fBinEntries.fArray[bin],
                                   GetBinEffectiveEntries(bin));
}

Option_t* TProfile3D::GetErrorOption() const { return rootlite::ProfileErrorOption(fErrorMode); }

void TProfile3D::SetErrorOption(Option_t* option) { fErrorMode = rootlite::ProfileErrorMode(option); }

void TProfile3D::GetStats(Double_t* stats) const {
  if ((fTsumw == 0 && fEntries > 0) || fXaxis.TestBit(TAxis::kAxisRange) ||
      fYaxis.TestBit(TAxis::kAxisRange) || fZaxis.TestBit(TAxis::kAxisRange)) {
    std::fill(stats, stats + 13, 0.0);
    Int_t fx, lx, fy, ly, fz, lz;
    StatRange(fXaxis, fx, lx);
    StatRange(fYaxis, fy, ly);
    StatRange(fZaxis, fz, lz);
    for (Int_t bz = fz; bz <= lz; ++bz) {
      const Double_t z = fZaxis.GetBinCenter(bz);
      for (Int_t by = fy; by <= ly; ++by) {
        const Double_t y = fYaxis.GetBinCenter(by);
        for (Int_t bx = fx; bx <= lx; ++bx) {
          const Int_t bin = GetBin(bx, by, bz);
          if (bin >= fBinEntries.fN || bin >= fN || bin >= fSumw2.fN) continue;
          const Double_t x = fXaxis.GetBinCenter(bx);
          const Double_t w = fBinEntries.fArray[bin];
          stats[0] += w;
          stats[1] += fBinSumw2.fN ? fBinSumw2.fArray[bin] : w;
          stats[2] += w * x;
          stats[3] += w * x * x;
          stats[4] += w * y;
          stats[5] += w * y * y;
          stats[6] += w * x * y;
          stats[7] += w * z;
          stats[8] += w * z * z;
          stats[9] += w * x * z;
          stats[10] += w * y * z;
          stats[11] += fArray[bin];
          stats[12] += fSumw2.fArray[bin];
        }
      }
    }
    return;
  }
  const Double_t stored[13] = {fTsumw,  fTsumw2,  fTsumwx,  fTsumwx2, fTsumwy, fTsumwy2, fTsumwxy,
                               fTsumwz, fTsumwz2, fTsumwxz, fTsumwyz, fTsumwt, fTsumwt2};
  std::copy(stored, stored + 13, stats);
}

void TProfile3D::PutStats(Double_t* stats) {
  TH3::PutStats(stats);
  fTsumwt = stats[11];
  fTsumwt2 = stats[12];
}

void TProfile3D::Sumw2(Bool_t flag) { rootlite::ProfileSumw2(fBinSumw2, fBinEntries, fNcells, flag); }

void TProfile3D::Reset(Option_t* option) {
  TH3D::Reset(option);
  fBinEntries.Reset();
  fBinSumw2.Reset();
  if (rootlite::ProfileResetKeepsSums(option)) return;
  fTsumwt = 0;
  fTsumwt2 = 0;
}

void TProfile3D::Scale(Double_t c1, Option_t* option) {
  if (!rootlite::ProfileScaleBins(c1, option, *this, fSumw2)) {
    Error("Scale", "option \"width\" is not available for a profile");
    return;
  }
  fTsumwt *= c1;
  fTsumwt2 *= c1 * c1;
  SetMinimum();
  SetMaximum();
}

// Where TProfile3D's members live, for versions read by the file's layout.
template <>
struct rootlite::Members<TProfile3D> {
  static const MemberTable<TProfile3D>& Table() {
    static const MemberTable<TProfile3D> t =
        MemberTable<TProfile3D>()
            .InPlace("TH3D", [](TProfile3D& p, TBuffer& b) { p.TH3D::Streamer(b); })
            .Array("fBinEntries", &TProfile3D::fBinEntries)
            .Setter("fErrorMode",
                    [](TProfile3D& p, rootlite::GenericMember& m) {
                      const Long64_t v = m.integers.empty() ? Long64_t(kERRORMEAN) : m.integers[0];
                      p.fErrorMode = v >= kERRORMEAN && v <= kERRORSPREADG ? EErrorType(v) : kERRORMEAN;
                    })
            .Number("fTmin", &TProfile3D::fTmin)
            .Number("fTmax", &TProfile3D::fTmax)
            .Number("fTsumwt", &TProfile3D::fTsumwt)
            .Number("fTsumwt2", &TProfile3D::fTsumwt2)
            .Array("fBinSumw2", &TProfile3D::fBinSumw2);
    return t;
  }
};

void TProfile3D::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    const Version_t v = b.ReadVersion(&s, &c);
    // Versions 7 and 8 share one layout.
    if (v < 7 || v > Class_Version()) {
      rootlite::ReadMemberWise(b, *this, "TProfile3D", v, s, c);
    } else {
      TH3D::Streamer(b);
      fBinEntries.Streamer(b);
      Int_t mode = 0;
      b >> mode;
      fErrorMode = (mode >= kERRORMEAN && mode <= kERRORSPREADG) ? EErrorType(mode) : kERRORMEAN;
      b >> fTmin >> fTmax >> fTsumwt >> fTsumwt2;
      fBinSumw2.Streamer(b);
      b.CheckByteCount(s, c, "TProfile3D");
    }
    if (!b.HasError() && (fBinEntries.fN != fNcells || fN != fNcells || fSumw2.fN != fNcells ||
                          (fBinSumw2.fN != 0 && fBinSumw2.fN != fNcells))) {
      b.SetError("TProfile3D: bin entries and contents disagree");
      fBinEntries.Set(fNcells);
      TArrayD::Set(fNcells);
      fSumw2.Set(fNcells);
      fBinSumw2.Set(0);
    }
    return;
  }
  const UInt_t c = b.WriteVersion(Class_Version(), kTRUE);
  TH3D::Streamer(b);
  fBinEntries.Streamer(b);
  b << Int_t(fErrorMode);
  b << fTmin << fTmax << fTsumwt << fTsumwt2;
  fBinSumw2.Streamer(b);
  b.SetByteCount(c, kTRUE);
  b.NoteClassWritten("TProfile3D");
}

Bool_t TProfile3D::Add(const TH1* h1, Double_t c1) {
  const TProfile3D* p1 = rootlite::ProfileOperand<TProfile3D>(h1, this);
  return p1 && rootlite::ProfileAdd(this, this, p1, 1, c1);
}

Bool_t TProfile3D::Add(const TH1* h1, const TH1* h2, Double_t c1, Double_t c2) {
  const TProfile3D* p1 = rootlite::ProfileOperand<TProfile3D>(h1, this);
  if (!p1) return kFALSE;
  const TProfile3D* p2 = rootlite::ProfileOperand<TProfile3D>(h2, this);
  return p2 && rootlite::ProfileAdd(this, p1, p2, c1, c2);
}

Bool_t TProfile3D::Add(TF1*, Double_t, Option_t*) {
  Error("Add", "Function not implemented for TProfile3D");
  return kFALSE;
}
