// TProfile3D: filling, cell means and errors, statistics and the version 8 streamer
// (other versions are read by the file's layout).
#include "TProfile3D.h"

#include <algorithm>

#include "TAxis.h"
#include "TBuffer.h"
#include "hist/ProfileBins.h"
#include "meta/MemberWise.h"

TProfile3D::TProfile3D() : TH3D() { rootlite::ProfileBuild(Cells(), "", 0, 0); }

TProfile3D::TProfile3D(const char* name, const char* title, Int_t nbinsx, Double_t xlow,
                       Double_t xup, Int_t nbinsy, Double_t ylow, Double_t yup, Int_t nbinsz,
                       Double_t zlow, Double_t zup, Option_t* option)
    : TH3D(name, title, nbinsx, xlow, xup, nbinsy, ylow, yup, nbinsz, zlow, zup) {
  rootlite::ProfileBuild(Cells(), option, 0, 0);
}

rootlite::ProfileCells TProfile3D::Cells() {
  return {*this, *this, fSumw2, fBinEntries, fBinSumw2, fErrorMode, fTmin, fTmax, fTsumwt, fTsumwt2, fNcells};
}

Int_t TProfile3D::Fill(Double_t, Double_t, Double_t) {
  Error("Fill", "a 3-D profile is filled with (x, y, z, t) or (x, y, z, t, w)");
  return -1;
}

Int_t TProfile3D::Fill(Double_t x, Double_t y, Double_t z, Double_t t, Double_t w) {
  const rootlite::ProfileCells cells = Cells();
  if (rootlite::ProfileRejects(cells, t)) return -1;
  fEntries++;
  const Int_t binx = fXaxis.FindBin(x), biny = fYaxis.FindBin(y), binz = fZaxis.FindBin(z);
  if (binx < 0 || biny < 0 || binz < 0) return -1;
  const Int_t bin = GetBin(binx, biny, binz);
  rootlite::ProfileFillCell(cells, bin, t, w);
  if ((binx == 0 || binx > fXaxis.GetNbins() || biny == 0 || biny > fYaxis.GetNbins() || binz == 0 ||
       binz > fZaxis.GetNbins()) &&
      !GetStatOverflowsBehaviour())
    return -1;
  AddToStats(x, y, z, w);
  fTsumwt += w * t;
  fTsumwt2 += w * t * t;
  return bin;
}

Double_t TProfile3D::GetBinEntries(Int_t bin) const { return rootlite::ProfileCellValue(fBinEntries, bin); }

Double_t TProfile3D::GetBinEffectiveEntries(Int_t bin) const {
  return rootlite::ProfileCellEffectiveEntries(fBinEntries, fBinSumw2, bin);
}

Double_t TProfile3D::RetrieveBinContent(Int_t bin) const { return rootlite::ProfileCellMean(*this, fBinEntries, bin); }

Double_t TProfile3D::GetBinError(Int_t bin) const {
  if (bin >= fNcells) return 0;
  return rootlite::ProfileCellError(fErrorMode, *this, fSumw2, fBinEntries, fBinSumw2, bin);
}

Option_t* TProfile3D::GetErrorOption() const { return rootlite::ProfileErrorOption(fErrorMode); }

void TProfile3D::SetErrorOption(Option_t* option) { fErrorMode = rootlite::ProfileErrorMode(option); }

void TProfile3D::GetStats(Double_t* stats) const {
  if ((fTsumw == 0 && fEntries > 0) || fXaxis.TestBit(TAxis::kAxisRange) ||
      fYaxis.TestBit(TAxis::kAxisRange) || fZaxis.TestBit(TAxis::kAxisRange)) {
    std::fill(stats, stats + 13, 0.0);
    Int_t first[3], last[3];
    StatRange(fXaxis, first[0], last[0]);
    StatRange(fYaxis, first[1], last[1]);
    StatRange(fZaxis, first[2], last[2]);
    rootlite::AddProfileCellMoments(*this, first, last, *this, fSumw2, fBinEntries, fBinSumw2, stats, 11);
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
  rootlite::ProfileReset(Cells(), option);
}

void TProfile3D::Scale(Double_t c1, Option_t* option) { rootlite::ProfileScale(Cells(), c1, option); }

// Where TProfile3D's members live, for versions read by the file's layout.
template <>
struct rootlite::Members<TProfile3D> {
  static const MemberTable<TProfile3D>& Table() {
    static const MemberTable<TProfile3D> t = ProfileMemberTable<TProfile3D, TH3D>(
        &TProfile3D::fBinEntries, &TProfile3D::fErrorMode,
        {{"fTmin", &TProfile3D::fTmin}, {"fTmax", &TProfile3D::fTmax}, {"fTsumwt", &TProfile3D::fTsumwt}, {"fTsumwt2", &TProfile3D::fTsumwt2}},
        &TProfile3D::fBinSumw2);
    return t;
  }
};

// Versions 7 and 8 share one layout.
void TProfile3D::Streamer(TBuffer& b) {
  rootlite::StreamProfile(b, *this, Cells(), 7, [this](TBuffer& buf) { TH3D::Streamer(buf); });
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
