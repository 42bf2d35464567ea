// TProfile2D: filling, cell means and errors, statistics and the version 8 streamer
// (other versions are read by the file's layout).
#include "TProfile2D.h"

#include <algorithm>

#include "TAxis.h"
#include "TBuffer.h"
#include "hist/ProfileBins.h"
#include "meta/MemberWise.h"

TProfile2D::TProfile2D() : TH2D() { rootlite::ProfileBuild(Cells(), "", 0, 0); }

TProfile2D::TProfile2D(const char* name, const char* title, Int_t nbinsx, Double_t xlow,
                       Double_t xup, Int_t nbinsy, Double_t ylow, Double_t yup, Option_t* option)
    : TH2D(name, title, nbinsx, xlow, xup, nbinsy, ylow, yup) {
  rootlite::ProfileBuild(Cells(), option, 0, 0);
}

TProfile2D::TProfile2D(const char* name, const char* title, Int_t nbinsx, Double_t xlow,
                       Double_t xup, Int_t nbinsy, Double_t ylow, Double_t yup, Double_t zlow,
                       Double_t zup, Option_t* option)
    : TH2D(name, title, nbinsx, xlow, xup, nbinsy, ylow, yup) {
  rootlite::ProfileBuild(Cells(), option, zlow, zup);
}

rootlite::ProfileCells TProfile2D::Cells() {
  return {*this, *this, fSumw2, fBinEntries, fBinSumw2, fErrorMode, fZmin, fZmax, fTsumwz, fTsumwz2, fNcells};
}

Int_t TProfile2D::Fill(Double_t, Double_t) {
  Error("Fill", "a 2-D profile is filled with (x, y, z) or (x, y, z, w)");
  return -1;
}

Int_t TProfile2D::Fill(Double_t x, Double_t y, Double_t z, Double_t w) {
  const rootlite::ProfileCells cells = Cells();
  if (rootlite::ProfileRejects(cells, z)) return -1;
  fEntries++;
  const Int_t binx = fXaxis.FindBin(x), biny = fYaxis.FindBin(y);
  if (binx < 0 || biny < 0) return -1;
  const Int_t bin = GetBin(binx, biny);
  rootlite::ProfileFillCell(cells, bin, z, w);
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

Double_t TProfile2D::GetBinEntries(Int_t bin) const { return rootlite::ProfileCellValue(fBinEntries, bin); }

Double_t TProfile2D::GetBinEffectiveEntries(Int_t bin) const {
  return rootlite::ProfileCellEffectiveEntries(fBinEntries, fBinSumw2, bin);
}

Double_t TProfile2D::RetrieveBinContent(Int_t bin) const { return rootlite::ProfileCellMean(*this, fBinEntries, bin); }

Double_t TProfile2D::GetBinError(Int_t bin) const {
  if (bin >= fNcells) return 0;
  return rootlite::ProfileCellError(fErrorMode, *this, fSumw2, fBinEntries, fBinSumw2, bin);
}

Option_t* TProfile2D::GetErrorOption() const { return rootlite::ProfileErrorOption(fErrorMode); }

void TProfile2D::SetErrorOption(Option_t* option) { fErrorMode = rootlite::ProfileErrorMode(option); }

void TProfile2D::GetStats(Double_t* stats) const {
  if ((fTsumw == 0 && fEntries > 0) || fXaxis.TestBit(TAxis::kAxisRange) ||
      fYaxis.TestBit(TAxis::kAxisRange)) {
    std::fill(stats, stats + 9, 0.0);
    Int_t first[3] = {0, 0, 0}, last[3] = {0, 0, 0};
    StatRange(fXaxis, first[0], last[0]);
    StatRange(fYaxis, first[1], last[1]);
    rootlite::AddProfileCellMoments(*this, first, last, *this, fSumw2, fBinEntries, fBinSumw2, stats, 7);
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
  rootlite::ProfileReset(Cells(), option);
}

void TProfile2D::Scale(Double_t c1, Option_t* option) { rootlite::ProfileScale(Cells(), c1, option); }

// Where TProfile2D's members live, for versions read by the file's layout.
template <>
struct rootlite::Members<TProfile2D> {
  static const MemberTable<TProfile2D>& Table() {
    static const MemberTable<TProfile2D> t = ProfileMemberTable<TProfile2D, TH2D>(
        &TProfile2D::fBinEntries, &TProfile2D::fErrorMode,
        {{"fZmin", &TProfile2D::fZmin}, {"fZmax", &TProfile2D::fZmax}, {"fTsumwz", &TProfile2D::fTsumwz}, {"fTsumwz2", &TProfile2D::fTsumwz2}},
        &TProfile2D::fBinSumw2);
    return t;
  }
};

// Versions 7 and 8 share one layout.
void TProfile2D::Streamer(TBuffer& b) {
  rootlite::StreamProfile(b, *this, Cells(), 7, [this](TBuffer& buf) { TH2D::Streamer(buf); });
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
