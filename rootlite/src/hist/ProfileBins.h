// The per-bin quantities of profiles (TProfile, TProfile2D, TProfile3D), as ROOT computes them,
// and the code the three share: filling a cell, Reset, Scale, Add and the streamer.
#ifndef ROOTLITE_HIST_PROFILEBINS_H
#define ROOTLITE_HIST_PROFILEBINS_H

#include <cmath>
#include <string>
#include <utility>

#include "TBuffer.h"
#include "TError.h"
#include "TH1.h"
#include "TMath.h"
#include "TProfile.h"
#include "TString.h"
#include "hist/CellMoments.h"
#include "meta/MemberWise.h"

namespace rootlite {

// A profile's members, by reference. ROOT names the profiled value's members after it (fYmin
// and fTsumwy in TProfile, fZmin in TProfile2D, fTmin in TProfile3D); the code beside them is
// the same, and runs on this view.
struct ProfileCells {
  TH1& hist;
  TArrayD& sums;      // the histogram's cells: the sums of w*v
  TArrayD& sumw2;     // the histogram's fSumw2: the sums of w*v*v
  TArrayD& entries;   // fBinEntries: the sums of w
  TArrayD& binSumw2;  // fBinSumw2: the sums of w*w, when weights are kept
  EErrorType& errorMode;
  Double_t& vmin;  // the range of the value kept (none when vmin == vmax)
  Double_t& vmax;
  Double_t& tsumwv;  // sum of w*v and of w*v*v over the entries
  Double_t& tsumwv2;
  const Int_t& ncells;
};

// (sum w)^2 / sum w^2, or sum w when the sums of w^2 are not kept (sumw2 < 0).
inline Double_t ProfileEffectiveEntries(Double_t sumw, Double_t sumw2) {
  if (sumw2 < 0) return sumw;
  return sumw2 > 0 ? sumw * sumw / sumw2 : 0;
}

// The error of a bin from its sums of w*v, w*v*v and w, in the given error mode.
inline Double_t ProfileBinError(EErrorType mode, Double_t sumwv, Double_t sumwv2, Double_t sumw,
                                Double_t neff) {
  if (sumw == 0) return 0;
  if (mode == kERRORSPREADG) return 1. / std::sqrt(sumw);
  const Double_t mean = sumwv / sumw;
  const Double_t spread = std::sqrt(std::fabs(sumwv2 / sumw - mean * mean));
  if (mode == kERRORSPREADI) {
    if (spread != 0) return spread / std::sqrt(neff);
    // Integer data of zero spread: each value carries 1/sqrt(12).
    return 1. / std::sqrt(12 * neff);
  }
  if (mode == kERRORSPREAD) return spread;
  return spread / std::sqrt(neff);
}

// The error mode a file stores; the error of the mean for a value that names none.
inline EErrorType ProfileErrorModeOf(Long64_t v) {
  return v >= kERRORMEAN && v <= kERRORSPREADG ? EErrorType(v) : kERRORMEAN;
}

inline EErrorType ProfileErrorMode(Option_t* option) {
  TString opt = option;
  opt.ToLower();
  EErrorType mode = kERRORMEAN;
  if (opt.Contains("s")) mode = kERRORSPREAD;
  if (opt.Contains("i")) mode = kERRORSPREADI;
  if (opt.Contains("g")) mode = kERRORSPREADG;
  return mode;
}

inline Option_t* ProfileErrorOption(EErrorType mode) {
  switch (mode) {
    case kERRORSPREAD: return "s";
    case kERRORSPREADI: return "i";
    case kERRORSPREADG: return "g";
    default: return "";
  }
}

// Sumw2 of a profile: the per-bin sums of w^2 kept (or dropped), starting from the entries
// so far, which had weight 1 (so their sum of squares is their count).
inline void ProfileSumw2(TArrayD& binSumw2, const TArrayD& binEntries, Int_t ncells, Bool_t flag) {
  if (!flag) {
    binSumw2.Set(0);
    return;
  }
  if (binSumw2.fN == ncells) return;
  binSumw2.Set(ncells);
  for (Int_t bin = 0; bin < ncells && bin < binEntries.fN; ++bin) binSumw2.fArray[bin] = binEntries.fArray[bin];
}

// Whether Reset(option) leaves the profile's sums of v and v^2 as they are ("ICE" without "S").
inline bool ProfileResetKeepsSums(Option_t* option) {
  TString opt = option;
  opt.ToUpper();
  return opt.Contains("ICE") && !opt.Contains("S");
}

// Scale of a profile's sums of w*v (and w*v^2 in sumw2) by c1; false, scaling nothing, for
// option "width", which profiles do not take.
inline bool ProfileScaleBins(Double_t c1, Option_t* option, TArrayD& sums, TArrayD& sumw2) {
  TString opt = option;
  opt.ToLower();
  if (opt.Contains("width")) return false;
  for (Int_t bin = 0; bin < sums.fN; ++bin) {
    sums.fArray[bin] *= c1;
    if (bin < sumw2.fN) sumw2.fArray[bin] *= c1 * c1;
  }
  return true;
}

// The cells of a new profile, its error option and the range of values it keeps.
inline void ProfileBuild(ProfileCells c, Option_t* option, Double_t vmin, Double_t vmax) {
  c.errorMode = ProfileErrorMode(option);
  c.entries.Set(c.ncells);
  // The sums of w*v*v live in fSumw2, always present in a profile.
  c.sumw2.Set(c.ncells);
  if (TH1::GetDefaultSumw2()) c.binSumw2.Set(c.ncells);
  c.vmin = vmin;
  c.vmax = vmax;
}

// Whether a value falls outside the profile's range (when it has one), and is not filled.
inline bool ProfileRejects(const ProfileCells& c, Double_t v) {
  return c.vmin != c.vmax && (v < c.vmin || v > c.vmax || TMath::IsNaN(v));
}

// Adds value v of weight w to the sums of a cell.
inline void ProfileFillCell(ProfileCells c, Int_t bin, Double_t v, Double_t w) {
  c.sums.fArray[bin] += w * v;
  c.sumw2.fArray[bin] += w * v * v;
  // Weights other than 1 start the per-bin sums of w^2, from the entries so far.
  if (!c.binSumw2.fN && w != 1.0 && !c.hist.TestBit(TH1::kIsNotW)) c.hist.Sumw2();
  if (c.binSumw2.fN) c.binSumw2.fArray[bin] += w * w;
  c.entries.fArray[bin] += w;
}

// The entry of a bin in one of the per-bin arrays (0 outside it).
inline Double_t ProfileCellValue(const TArrayD& a, Int_t bin) {
  return bin < 0 || bin >= a.fN ? 0 : a.fArray[bin];
}

// (sum w)^2 / sum w^2 of a bin, or sum w when the sums of w^2 are not kept.
inline Double_t ProfileCellEffectiveEntries(const TArrayD& entries, const TArrayD& binSumw2, Int_t bin) {
  if (bin < 0 || bin >= entries.fN) return 0;
  return ProfileEffectiveEntries(entries.fArray[bin], binSumw2.fN ? binSumw2.fArray[bin] : -1);
}

// The mean of v in a bin (0 in a bin without entries).
inline Double_t ProfileCellMean(const TArrayD& sums, const TArrayD& entries, Int_t bin) {
  if (bin < 0 || bin >= entries.fN || bin >= sums.fN) return 0;
  const Double_t sumw = entries.fArray[bin];
  return sumw == 0 ? 0 : sums.fArray[bin] / sumw;
}

// The error of a bin in the given error mode (0 outside the arrays).
inline Double_t ProfileCellError(EErrorType mode, const TArrayD& sums, const TArrayD& sumw2,
                                 const TArrayD& entries, const TArrayD& binSumw2, Int_t bin) {
  if (bin < 0 || bin >= sums.fN || bin >= entries.fN || bin >= sumw2.fN) return 0;
  return ProfileBinError(mode, sums.fArray[bin], sumw2.fArray[bin], entries.fArray[bin],
                         ProfileCellEffectiveEntries(entries, binSumw2, bin));
}

// A profile's statistics from its cells: the moments of the cells weighted by their sums of w
// (AddCellMoments), then the sums of w*v and of w*v*v at stats[n] and stats[n + 1].
inline void AddProfileCellMoments(const TH1& h, const Int_t (&first)[3], const Int_t (&last)[3], const TArrayD& sums,
                                  const TArrayD& sumw2, const TArrayD& entries, const TArrayD& binSumw2,
                                  Double_t* stats, Int_t n) {
  AddCellMoments(
      h, first, last,
      [&](Int_t bin, Double_t& w, Double_t& w2) {
        if (bin >= entries.fN || bin >= sums.fN || bin >= sumw2.fN) return false;
        w = entries.fArray[bin];
        w2 = binSumw2.fN ? binSumw2.fArray[bin] : w;
        stats[n] += sums.fArray[bin];
        stats[n + 1] += sumw2.fArray[bin];
        return true;
      },
      stats);
}

// What Reset does beyond the histogram's own Reset.
inline void ProfileReset(ProfileCells c, Option_t* option) {
  c.entries.Reset();
  c.binSumw2.Reset();
  if (ProfileResetKeepsSums(option)) return;
  c.tsumwv = 0;
  c.tsumwv2 = 0;
}

// Scale of a profile: the bin means and the sums of v by c1; option "width" is an error.
inline void ProfileScale(ProfileCells c, Double_t c1, Option_t* option) {
  if (!ProfileScaleBins(c1, option, c.sums, c.sumw2)) {
    c.hist.Error("Scale", "option \"width\" is not available for a profile");
    return;
  }
  c.tsumwv *= c1;
  c.tsumwv2 *= c1 * c1;
  c.hist.SetMinimum();
  c.hist.SetMaximum();
}

// Where a profile's members live, for versions read by the file's layout: its histogram base,
// then what a profile adds, the four numbers under the names ROOT gives them in the class
// (fYmin, fYmax, fTsumwy, fTsumwy2 in TProfile).
template <class P, class Base>
MemberTable<P> ProfileMemberTable(TArrayD P::*entries, EErrorType P::*mode,
                                  const std::pair<const char*, Double_t P::*> (&numbers)[4], TArrayD P::*binSumw2) {
  MemberTable<P> t;
  t.InPlace(Base::Class_Name(), [](P& p, TBuffer& b) { p.Base::Streamer(b); })
      .Array("fBinEntries", entries)
      .Setter("fErrorMode", [mode](P& p, GenericMember& m) {
        p.*mode = ProfileErrorModeOf(m.integers.empty() ? Long64_t(kERRORMEAN) : m.integers[0]);
      });
  for (const auto& n : numbers) t.Number(n.first, n.second);
  t.Array("fBinSumw2", binSumw2);
  return t;
}

// The streamer of profile p: its histogram base (streamBase), then the members a profile adds.
// Versions from firstShared to the class's own share that layout; others are read by the file's.
// A record whose per-bin arrays disagree with the cells sets the buffer in error.
template <class P, class StreamBase>
void StreamProfile(TBuffer& b, P& p, ProfileCells c, Version_t firstShared, StreamBase streamBase) {
  const char* name = P::Class_Name();
  if (b.IsReading()) {
    UInt_t s, cnt;
    const Version_t v = b.ReadVersion(&s, &cnt);
    if (v < firstShared || v > P::Class_Version()) {
      ReadMemberWise(b, p, name, v, s, cnt);
    } else {
      streamBase(b);
      c.entries.Streamer(b);
      Int_t mode = 0;
      b >> mode;
      c.errorMode = ProfileErrorModeOf(mode);
      b >> c.vmin >> c.vmax >> c.tsumwv >> c.tsumwv2;
      c.binSumw2.Streamer(b);
      b.CheckByteCount(s, cnt, name);
    }
    if (!b.HasError() && (c.entries.fN != c.ncells || c.sums.fN != c.ncells || c.sumw2.fN != c.ncells ||
                          (c.binSumw2.fN != 0 && c.binSumw2.fN != c.ncells))) {
      b.SetError((std::string(name) + ": bin entries and contents disagree").c_str());
      c.entries.Set(c.ncells);
      c.sums.TArrayD::Set(c.ncells);
      c.sumw2.Set(c.ncells);
      c.binSumw2.Set(0);
    }
    return;
  }
  const UInt_t cnt = b.WriteVersion(P::Class_Version(), kTRUE);
  streamBase(b);
  c.entries.Streamer(b);
  b << Int_t(c.errorMode);
  b << c.vmin << c.vmax << c.tsumwv << c.tsumwv2;
  c.binSumw2.Streamer(b);
  b.SetByteCount(cnt, kTRUE);
  b.NoteClassWritten(name);
}

// p = c1*p1 + c2*p2 for profiles of one class (p may be p1 or p2), as ROOT's profile
// arithmetic: the sums of w*v scale by c, the sums of w*v^2 and the bin entries by |c|, the
// sums of w^2 by c^2; the statistics likewise (sum w^2 by c^2) and the entries by |c|.
// A profile without per-bin sums of w^2 counts its entries as them.
template <class P>
Bool_t ProfileAdd(P* p, const P* p1, const P* p2, Double_t c1, Double_t c2) {
  if (p->GetNbinsX() != p1->GetNbinsX() || p->GetNbinsX() != p2->GetNbinsX() ||
      p->GetNbinsY() != p1->GetNbinsY() || p->GetNbinsY() != p2->GetNbinsY() ||
      p->GetNbinsZ() != p1->GetNbinsZ() || p->GetNbinsZ() != p2->GetNbinsZ() ||
      p->GetNcells() != p1->GetNcells() || p->GetNcells() != p2->GetNcells()) {
    ::Error("TProfileHelper::Add", "Attempt to add profiles with different number of bins");
    return kFALSE;
  }
  const Double_t ac1 = std::fabs(c1), ac2 = std::fabs(c2);
  Double_t s0[TH1::kNstat] = {0}, s1[TH1::kNstat] = {0}, s2[TH1::kNstat] = {0};
  p1->GetStats(s1);
  p2->GetStats(s2);
  for (Int_t i = 0; i < TH1::kNstat; ++i) s0[i] = i == 1 ? c1 * c1 * s1[i] + c2 * c2 * s2[i] : ac1 * s1[i] + ac2 * s2[i];
  const Double_t entries = ac1 * p1->GetEntries() + ac2 * p2->GetEntries();
  if (p->GetBinSumw2()->fN == 0 && (p1->GetBinSumw2()->fN != 0 || p2->GetBinSumw2()->fN != 0)) p->Sumw2();
  const TArrayD &ew1 = *p1->GetBinSumw2(), &ew2 = *p2->GetBinSumw2();
  TArrayD& ew = *p->GetBinSumw2();
  TArrayD& wv2 = *p->GetSumw2();
  for (Int_t bin = 0; bin < p->GetNcells(); ++bin) {
    // Everything read before anything is written: p may be p1 or p2.
    const Double_t en1 = p1->GetBinEntries(bin), en2 = p2->GetBinEntries(bin);
    const Double_t w21 = ew1.fN ? ew1.fArray[bin] : en1, w22 = ew2.fN ? ew2.fArray[bin] : en2;
    const Double_t cu = c1 * p1->fArray[bin] + c2 * p2->fArray[bin];
    const Double_t er = ac1 * p1->GetSumw2()->fArray[bin] + ac2 * p2->GetSumw2()->fArray[bin];
    p->fArray[bin] = cu;
    wv2.fArray[bin] = er;
    p->SetBinEntries(bin, ac1 * en1 + ac2 * en2);
    if (ew.fN) ew.fArray[bin] = ac1 * ac1 * w21 + ac2 * ac2 * w22;
  }
  p->PutStats(s0);
  p->SetEntries(entries);
  return kTRUE;
}

// The checks of a profile's Add: both operands present and profiles of the profile's class.
template <class P>
const P* ProfileOperand(const TH1* h, const TH1* self) {
  if (!h) {
    self->Error("Add", "Attempt to add a non-existing profile");
    return nullptr;
  }
  const P* p = dynamic_cast<const P*>(h);
  if (!p) self->Error("Add", "Attempt to add a non-profile object");
  return p;
}

}  // namespace rootlite

#endif
