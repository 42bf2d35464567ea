// TProfile: filling, bin means and errors, statistics and the streamer (version 7; versions
// 6 and 7 share one layout; others are read by the file's).
#include "TProfile.h"

#include "TAxis.h"
#include "TBuffer.h"
#include "TMath.h"
#include "TString.h"
#include "hist/ProfileBins.h"
#include "meta/MemberWise.h"

TProfile::TProfile() : TH1D() { BuildProfile(0, 0, ""); }

TProfile::TProfile(const char* name, const char* title, Int_t nbinsx, Double_t xlow,
                   Double_t xup, Option_t* option)
    : TH1D(name, title, nbinsx, xlow, xup) {
  BuildProfile(0, 0, option);
}

TProfile::TProfile(const char* name, const char* title, Int_t nbinsx, Double_t xlow,
                   Double_t xup, Double_t ylow, Double_t yup, Option_t* option)
    : TH1D(name, title, nbinsx, xlow, xup) {
  BuildProfile(ylow, yup, option);
}

TProfile::TProfile(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins,
                   Option_t* option)
    : TH1D(name, title, nbinsx, xbins) {
  BuildProfile(0, 0, option);
}

void TProfile::BuildProfile(Double_t ylow, Double_t yup, Option_t* option) {
  SetErrorOption(option);
  fBinEntries.Set(fNcells);
  // The sums of w*y*y live in fSumw2, always present in a profile.
  fSumw2.Set(fNcells);
  if (TH1::GetDefaultSumw2()) fBinSumw2.Set(fNcells);
  fYmin = ylow;
  fYmax = yup;
}

Int_t TProfile::Fill(Double_t) {
  Error("Fill", "a profile is filled with (x, y) or (x, y, w)");
  return -1;
}

void TProfile::FillN(Int_t, const Double_t*, const Double_t*, Int_t) {
  Error("FillN", "a profile is filled with (x, y) or (x, y, w)");
}

Int_t TProfile::Fill(Double_t x, Double_t y, Double_t w) {
  if (fYmin != fYmax && (y < fYmin || y > fYmax || TMath::IsNaN(y))) return -1;
  fEntries++;
  const Int_t bin = fXaxis.FindBin(x);
  if (bin < 0 || bin >= fNcells) return -1;
  fArray[bin] += w * y;
  fSumw2.fArray[bin] += w * y * y;
  // Weights other than 1 start the per-bin sums of w^2, from the entries so far.
  if (!fBinSumw2.fN && w != 1.0 && !TestBit(kIsNotW)) Sumw2();
  if (fBinSumw2.fN) fBinSumw2.fArray[bin] += w * w;
  fBinEntries.fArray[bin] += w;
  if ((bin == 0 || bin > fXaxis.GetNbins()) && !GetStatOverflowsBehaviour()) return -1;
  fTsumw += w;
  fTsumw2 += w * w;
  fTsumwx += w * x;
  fTsumwx2 += w * x * x;
  fTsumwy += w * y;
  fTsumwy2 += w * y * y;
  return bin;
}

Double_t TProfile::GetBinEntries(Int_t bin) const {
  if (bin < 0 || bin >= fBinEntries.fN) return 0;
  return fBinEntries.fArray[bin];
}

Double_t TProfile::GetBinEffectiveEntries(Int_t bin) const {
  if (bin < 0 || bin >= fBinEntries.fN) return 0;
  return rootlite::ProfileEffectiveEntries(fBinEntries.fArray[bin], fBinSumw2.fN ? fBinSumw2.fArray[bin] : -1);
}

Double_t TProfile::RetrieveBinContent(Int_t bin) const {
  if (bin < 0 || bin >= fBinEntries.fN) return 0;
  const Double_t sumw = fBinEntries.fArray[bin];
  return sumw == 0 ? 0 : fArray[bin] / sumw;
}

Double_t TProfile::GetBinError(Int_t bin) const {
  if (bin < 0 || bin >= fNcells || bin >= fBinEntries.fN || bin >= fSumw2.fN) return 0;
  return rootlite::ProfileBinError(fErrorMode, fArray[bin], fSumw2.fArray[bin], fBinEntries.fArray[bin],
                                   GetBinEffectiveEntries(bin));
}

Option_t* TProfile::GetErrorOption() const { return rootlite::ProfileErrorOption(fErrorMode); }

void TProfile::SetErrorOption(Option_t* option) { fErrorMode = rootlite::ProfileErrorMode(option); }

void TProfile::GetStats(Double_t* stats) const {
  // Sums invalidated (or an axis range): recomputed from the bins.
  if ((fTsumw == 0 && fEntries > 0) || fXaxis.TestBit(TAxis::kAxisRange)) {
    for (Int_t i = 0; i < 6; ++i) stats[i] = 0;
    Int_t first, last;
    StatRange(fXaxis, first, last);
    for (Int_t bin = first; bin <= last && bin < fBinEntries.fN; ++bin) {
      const Double_t w = fBinEntries.fArray[bin];
      const Double_t w2 = fBinSumw2.fN ? fBinSumw2.fArray[bin] : w;
      const Double_t x = fXaxis.GetBinCenter(bin);
      stats[0] += w;
      stats[1] += w2;
      stats[2] += w * x;
      stats[3] += w * x * x;
      stats[4] += fArray[bin];
      stats[5] += fSumw2.fArray[bin];
    }
    return;
  }
  stats[0] = fTsumw;
  stats[1] = fTsumw2;
  stats[2] = fTsumwx;
  stats[3] = fTsumwx2;
  stats[4] = fTsumwy;
  stats[5] = fTsumwy2;
}

void TProfile::PutStats(Double_t* stats) {
  TH1::PutStats(stats);
  fTsumwy = stats[4];
  fTsumwy2 = stats[5];
}

void TProfile::Sumw2(Bool_t flag) { rootlite::ProfileSumw2(fBinSumw2, fBinEntries, fNcells, flag); }

void TProfile::Reset(Option_t* option) {
  TH1D::Reset(option);
  fBinEntries.Reset();
  fBinSumw2.Reset();
  if (rootlite::ProfileResetKeepsSums(option)) return;
  fTsumwy = 0;
  fTsumwy2 = 0;
}

void TProfile::Scale(Double_t c1, Option_t* option) {
  if (!rootlite::ProfileScaleBins(c1, option, *this, fSumw2)) {
    Error("Scale", "option \"width\" is not available for a profile");
    return;
  }
  fTsumwy *= c1;
  fTsumwy2 *= c1 * c1;
  SetMinimum();
  SetMaximum();
}

// Where TProfile's members live, for versions read by the file's layout.
template <>
struct rootlite::Members<TProfile> {
  static const MemberTable<TProfile>& Table() {
    static const MemberTable<TProfile> t =
        MemberTable<TProfile>()
            .InPlace("TH1D", [](TProfile& p, TBuffer& b) { p.TH1D::Streamer(b); })
            .Array("fBinEntries", &TProfile::fBinEntries)
            .Setter("fErrorMode",
                    [](TProfile& p, rootlite::GenericMember& m) {
                      const Long64_t v = m.integers.empty() ? Long64_t(kERRORMEAN) : m.integers[0];
                      p.fErrorMode = v >= kERRORMEAN && v <= kERRORSPREADG ? EErrorType(v) : kERRORMEAN;
                    })
            .Number("fYmin", &TProfile::fYmin)
            .Number("fYmax", &TProfile::fYmax)
            .Number("fTsumwy", &TProfile::fTsumwy)
            .Number("fTsumwy2", &TProfile::fTsumwy2)
            .Array("fBinSumw2", &TProfile::fBinSumw2);
    return t;
  }
};

void TProfile::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    const Version_t v = b.ReadVersion(&s, &c);
    if (v < 6 || v > Class_Version()) {
      rootlite::ReadMemberWise(b, *this, "TProfile", v, s, c);
    } else {
      TH1D::Streamer(b);
      fBinEntries.Streamer(b);
      Int_t mode = 0;
      b >> mode;
      fErrorMode = (mode >= kERRORMEAN && mode <= kERRORSPREADG) ? EErrorType(mode) : kERRORMEAN;
      b >> fYmin >> fYmax >> fTsumwy >> fTsumwy2;
      fBinSumw2.Streamer(b);
      b.CheckByteCount(s, c, "TProfile");
    }
    if (!b.HasError() && (fBinEntries.fN != fNcells || fSumw2.fN != fNcells ||
                          (fBinSumw2.fN != 0 && fBinSumw2.fN != fNcells))) {
      b.SetError("TProfile: bin entries and contents disagree");
      fBinEntries.Set(fNcells);
      fSumw2.Set(fNcells);
      fBinSumw2.Set(0);
    }
    return;
  }
  const UInt_t c = b.WriteVersion(Class_Version(), kTRUE);
  TH1D::Streamer(b);
  fBinEntries.Streamer(b);
  b << Int_t(fErrorMode);
  b << fYmin << fYmax << fTsumwy << fTsumwy2;
  fBinSumw2.Streamer(b);
  b.SetByteCount(c, kTRUE);
  b.NoteClassWritten("TProfile");
}

Bool_t TProfile::Add(const TH1* h1, Double_t c1) {
  const TProfile* p1 = rootlite::ProfileOperand<TProfile>(h1, this);
  return p1 && rootlite::ProfileAdd(this, this, p1, 1, c1);
}

Bool_t TProfile::Add(const TH1* h1, const TH1* h2, Double_t c1, Double_t c2) {
  const TProfile* p1 = rootlite::ProfileOperand<TProfile>(h1, this);
  if (!p1) return kFALSE;
  const TProfile* p2 = rootlite::ProfileOperand<TProfile>(h2, this);
  return p2 && rootlite::ProfileAdd(this, p1, p2, c1, c2);
}

Bool_t TProfile::Add(TF1*, Double_t, Option_t*) {
  Error("Add", "Function not implemented for TProfile");
  return kFALSE;
}
