// The per-bin quantities of profiles (TProfile, TProfile2D, TProfile3D), as ROOT computes them.
#ifndef ROOTLITE_HIST_PROFILEBINS_H
#define ROOTLITE_HIST_PROFILEBINS_H

#include <cmath>

#include "TError.h"
#include "TProfile.h"

namespace rootlite {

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
