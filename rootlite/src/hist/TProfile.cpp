// TProfile: filling, bin means and errors, statistics and the streamer (version 7; versions
// 6 and 7 share one layout; others are read by the file's).
#include "TProfile.h"

#include "TAxis.h"
#include "TBuffer.h"
#include "hist/ProfileBins.h"
#include "meta/MemberWise.h"

TProfile::TProfile() : TH1D() { rootlite::ProfileBuild(Cells(), "", 0, 0); }

TProfile::TProfile(const char* name, const char* title, Int_t nbinsx, Double_t xlow,
                   Double_t xup, Option_t* option)
    : TH1D(name, title, nbinsx, xlow, xup) {
  SetBuffer(0);  // profiles fill their bins directly
  rootlite::ProfileBuild(Cells(), option, 0, 0);
}

TProfile::TProfile(const char* name, const char* title, Int_t nbinsx, Double_t xlow,
                   Double_t xup, Double_t ylow, Double_t yup, Option_t* option)
    : TH1D(name, title, nbinsx, xlow, xup) {
  SetBuffer(0);  // profiles fill their bins directly
  rootlite::ProfileBuild(Cells(), option, ylow, yup);
}

TProfile::TProfile(const char* name, const char* title, Int_t nbinsx, const Double_t* xbins,
                   Option_t* option)
    : TH1D(name, title, nbinsx, xbins) {
  rootlite::ProfileBuild(Cells(), option, 0, 0);
}

rootlite::ProfileCells TProfile::Cells() {
  return {*this, *this, fSumw2, fBinEntries, fBinSumw2, fErrorMode, fYmin, fYmax, fTsumwy, fTsumwy2, fNcells};
}

Int_t TProfile::Fill(Double_t) {
  Error("Fill", "a profile is filled with (x, y) or (x, y, w)");
  return -1;
}

void TProfile::FillN(Int_t, const Double_t*, const Double_t*, Int_t) {
  Error("FillN", "a profile is filled with (x, y) or (x, y, w)");
}

Int_t TProfile::Fill(Double_t x, Double_t y, Double_t w) {
  const rootlite::ProfileCells cells = Cells();
  if (rootlite::ProfileRejects(cells, y)) return -1;
  fEntries++;
  const Int_t bin = fXaxis.FindBin(x);
  if (bin < 0 || bin >= fNcells) return -1;
  rootlite::ProfileFillCell(cells, bin, y, w);
  if ((bin == 0 || bin > fXaxis.GetNbins()) && !GetStatOverflowsBehaviour()) return -1;
  fTsumw += w;
  fTsumw2 += w * w;
  fTsumwx += w * x;
  fTsumwx2 += w * x * x;
  fTsumwy += w * y;
  fTsumwy2 += w * y * y;
  return bin;
}

Double_t TProfile::GetBinEntries(Int_t bin) const { return rootlite::ProfileCellValue(fBinEntries, bin); }

Double_t TProfile::GetBinEffectiveEntries(Int_t bin) const {
  return rootlite::ProfileCellEffectiveEntries(fBinEntries, fBinSumw2, bin);
}

Double_t TProfile::RetrieveBinContent(Int_t bin) const { return rootlite::ProfileCellMean(*this, fBinEntries, bin); }

Double_t TProfile::GetBinError(Int_t bin) const {
  if (bin >= fNcells) return 0;
  return rootlite::ProfileCellError(fErrorMode, *this, fSumw2, fBinEntries, fBinSumw2, bin);
}

Option_t* TProfile::GetErrorOption() const { return rootlite::ProfileErrorOption(fErrorMode); }

void TProfile::SetErrorOption(Option_t* option) { fErrorMode = rootlite::ProfileErrorMode(option); }

void TProfile::GetStats(Double_t* stats) const {
  // Sums invalidated (or an axis range): recomputed from the bins.
  if ((fTsumw == 0 && fEntries > 0) || fXaxis.TestBit(TAxis::kAxisRange)) {
    for (Int_t i = 0; i < 6; ++i) stats[i] = 0;
    Int_t first[3] = {0, 0, 0}, last[3] = {0, 0, 0};
    StatRange(fXaxis, first[0], last[0]);
    rootlite::AddProfileCellMoments(*this, first, last, *this, fSumw2, fBinEntries, fBinSumw2, stats, 4);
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
  rootlite::ProfileReset(Cells(), option);
}

void TProfile::Scale(Double_t c1, Option_t* option) { rootlite::ProfileScale(Cells(), c1, option); }

// Where TProfile's members live, for versions read by the file's layout.
template <>
struct rootlite::Members<TProfile> {
  static const MemberTable<TProfile>& Table() {
    static const MemberTable<TProfile> t = ProfileMemberTable<TProfile, TH1D>(
        &TProfile::fBinEntries, &TProfile::fErrorMode,
        {{"fYmin", &TProfile::fYmin}, {"fYmax", &TProfile::fYmax}, {"fTsumwy", &TProfile::fTsumwy}, {"fTsumwy2", &TProfile::fTsumwy2}},
        &TProfile::fBinSumw2);
    return t;
  }
};

void TProfile::Streamer(TBuffer& b) {
  rootlite::StreamProfile(b, *this, Cells(), 6, [this](TBuffer& buf) { TH1D::Streamer(buf); });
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
