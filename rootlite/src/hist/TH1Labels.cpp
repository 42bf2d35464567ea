// Alphanumeric axes: filling by bin label, axes that grow as new labels arrive
// (TAxis::FindBin(const char*), TH1::LabelsInflate), and shrinking them to the labelled bins
// (TH1::LabelsDeflate).
#include <algorithm>
#include <vector>

#include "TAxis.h"
#include "TH1.h"
#include "TH2.h"
#include "TList.h"
#include "TObjString.h"
#include "TProfile.h"

void TAxis::SetAlphanumeric(Bool_t alphanumeric) {
  if (alphanumeric) {
    fBits2 |= kAlphanumeric;
  } else {
    fBits2 &= ~kAlphanumeric;
    // An axis that is not alphanumeric any more cannot grow either.
    SetCanExtend(kFALSE);
  }
}

void TAxis::SetNoAlphanumeric(Bool_t noalpha) {
  if (noalpha) {
    fBits2 |= kNotAlpha;
    if (IsAlphanumeric()) SetAlphanumeric(kFALSE);
  } else {
    fBits2 &= ~kNotAlpha;
  }
}

Bool_t TAxis::HasBinWithoutLabel() const {
  if (!fLabels) return kTRUE;
  std::vector<bool> labelled(size_t(fNbins) + 1, false);
  for (TObject* obj : *fLabels) {
    const UInt_t bin = obj->GetUniqueID();
    if (bin >= 1 && bin <= UInt_t(fNbins)) labelled[bin] = true;
  }
  for (Int_t bin = 1; bin <= fNbins; ++bin)
    if (!labelled[size_t(bin)]) return kTRUE;
  return kFALSE;
}

Int_t TAxis::FindBin(const char* label) {
  if (!label) return -1;
  if (!fLabels) {
    if (!fParent) return -1;
    fLabels = new THashList();
    // The first label makes an axis alphanumeric and extendable.
    if (CanBeAlphanumeric()) {
      SetCanExtend(kTRUE);
      SetAlphanumeric(kTRUE);
      if (fXmax <= fXmin) {
        fXmin = 0;
        fXmax = fNbins;
      }
    }
  }
  for (TObject* obj : *fLabels)
    if (static_cast<TObjString*>(obj)->GetString() == label) return Int_t(obj->GetUniqueID());
  if (!IsAlphanumeric()) {
    if (HasBinWithoutLabel() || !CanBeAlphanumeric()) {
      Info("FindBin", "Label %s is not in the list and the axis is not alphanumeric - ignore it", label);
      return -1;
    }
    Info("FindBin", "Label %s not in the list. It will be added to the histogram", label);
    SetCanExtend(kTRUE);
    SetAlphanumeric(kTRUE);
  }
  if (!CanExtend()) return 0;  // the underflow, as ROOT does
  TH1* h = dynamic_cast<TH1*>(fParent);
  if (!h) return -1;
  const Int_t n = fLabels->GetSize();
  if (n >= fNbins) {
    h->LabelsInflate(GetName());
    if (n >= fNbins) return -1;  // the histogram could not grow
  }
  auto* str = new TObjString(label);
  str->SetUniqueID(UInt_t(n + 1));
  fLabels->Add(str);
  return n + 1;
}

// ---------------------------------------------------------------------------------------------

UInt_t TH1::GetAxisCanExtend() const {
  UInt_t mask = kNoAxis;
  if (fXaxis.CanExtend()) mask |= kXaxis;
  if (fDimension > 1 && fYaxis.CanExtend()) mask |= kYaxis;
  if (fDimension > 2 && fZaxis.CanExtend()) mask |= kZaxis;
  return mask;
}

UInt_t TH1::SetCanExtend(UInt_t extendBitMask) {
  const UInt_t old = GetAxisCanExtend();
  fXaxis.SetCanExtend((extendBitMask & kXaxis) != 0);
  if (fDimension > 1) fYaxis.SetCanExtend((extendBitMask & kYaxis) != 0);
  if (fDimension > 2) fZaxis.SetCanExtend((extendBitMask & kZaxis) != 0);
  return old;
}

Bool_t TH1::CanExtendAllAxes() const {
  Bool_t canExtend = fXaxis.CanExtend();
  if (fDimension > 1) canExtend = canExtend && fYaxis.CanExtend();
  if (fDimension > 2) canExtend = canExtend && fZaxis.CanExtend();
  return canExtend;
}

Int_t TH1::Fill(const char* name, Double_t w) {
  if (fDimension != 1) {
    Error("Fill", "Invalid signature - do nothing");
    return -1;
  }
  fEntries++;
  const Int_t bin = fXaxis.FindBin(name);
  if (bin < 0) return -1;
  if (!fSumw2.fN && w != 1.0 && !TestBit(kIsNotW)) Sumw2();
  if (fSumw2.fN) fSumw2.fArray[bin] += w * w;
  AddBinContent(bin, w);
  if (bin == 0 || bin > fXaxis.GetNbins()) return -1;
  fTsumw += w;
  fTsumw2 += w * w;
  // The bin centre means something only while the axis does not grow.
  if (!CanExtendAllAxes()) {
    const Double_t x = fXaxis.GetBinCenter(bin);
    fTsumwx += w * x;
    fTsumwx2 += w * x * x;
  }
  return bin;
}

Int_t TH2::Fill(const char* namex, const char* namey, Double_t w) {
  fEntries++;
  const Int_t binx = fXaxis.FindBin(namex);
  const Int_t biny = fYaxis.FindBin(namey);
  if (binx < 0 || biny < 0) return -1;
  const Int_t bin = GetBin(binx, biny);
  if (!fSumw2.fN && w != 1.0 && !TestBit(kIsNotW)) Sumw2();
  if (fSumw2.fN) fSumw2.fArray[bin] += w * w;
  AddBinContent(bin, w);
  if (binx == 0 || binx > fXaxis.GetNbins() || biny == 0 || biny > fYaxis.GetNbins()) return -1;
  const Double_t x = fXaxis.GetBinCenter(binx), y = fYaxis.GetBinCenter(biny);
  fTsumw += w;
  fTsumw2 += w * w;
  fTsumwx += w * x;
  fTsumwx2 += w * x * x;
  fTsumwy += w * y;
  fTsumwy2 += w * y * y;
  fTsumwxy += w * x * y;
  return bin;
}

// ---------------------------------------------------------------------------------------------

void TH1::RelayAxis(Int_t iaxis, Int_t nbins, Double_t xmin, Double_t xmax, bool dropFlows) {
  TAxis* axes[3] = {&fXaxis, &fYaxis, &fZaxis};
  Int_t oldCells[3] = {fXaxis.GetNbins() + 2, fDimension > 1 ? fYaxis.GetNbins() + 2 : 1,
                       fDimension > 2 ? fZaxis.GetNbins() + 2 : 1};
  // The old cells by bin numbers, before the storage is laid out again.
  struct Cell {
    Int_t bins[3];
    Double_t content, sumw2;
  };
  std::vector<Cell> cells;
  cells.reserve(size_t(fNcells));
  for (Int_t bin = 0; bin < fNcells; ++bin) {
    Cell c;
    c.bins[0] = bin % oldCells[0];
    c.bins[1] = (bin / oldCells[0]) % oldCells[1];
    c.bins[2] = bin / (oldCells[0] * oldCells[1]);
    c.content = RetrieveBinContent(bin);
    c.sumw2 = fSumw2.fN ? fSumw2.fArray[bin] : 0;
    const Int_t along = c.bins[iaxis - 1];
    if (dropFlows && (along == 0 || along == oldCells[iaxis - 1] - 1)) continue;
    cells.push_back(c);
  }
  TAxis* axis = axes[iaxis - 1];
  axis->SetRange(0, 0);
  axis->Set(nbins, xmin, xmax);
  fNcells = (fXaxis.GetNbins() + 2) * (fDimension > 1 ? fYaxis.GetNbins() + 2 : 1) *
            (fDimension > 2 ? fZaxis.GetNbins() + 2 : 1);
  SetStorageSize(0);
  SetStorageSize(fNcells);
  const bool errors = fSumw2.fN > 0;
  if (errors) {
    fSumw2.Set(0);
    fSumw2.Set(fNcells);
  }
  for (const Cell& c : cells) {
    const Int_t bin = GetBin(c.bins[0], c.bins[1], c.bins[2]);  // past the last bin: overflow
    UpdateBinContent(bin, RetrieveBinContent(bin) + c.content);
    if (errors) fSumw2.fArray[bin] += c.sumw2;
  }
}

namespace {
TAxis* AxisOf(TH1& h, Int_t iaxis) {
  return iaxis == 1 ? h.GetXaxis() : iaxis == 2 ? h.GetYaxis() : iaxis == 3 ? h.GetZaxis() : nullptr;
}
}  // namespace

void TH1::LabelsDeflate(Option_t* ax) {
  const Int_t iaxis = AxisChoice(ax);
  TAxis* axis = iaxis > fDimension ? nullptr : AxisOf(*this, iaxis);
  if (!axis) {
    Error("LabelsDeflate", "Invalid axis option %s", ax ? ax : "");
    return;
  }
  if (dynamic_cast<TProfile*>(this)) {
    Error("LabelsDeflate", "not available for profiles in rootlite: %s", GetName());
    return;
  }
  THashList* labels = axis->GetLabels();
  if (!labels) return;
  Int_t nbins = 0;
  for (TObject* obj : *labels) nbins = std::max(nbins, Int_t(obj->GetUniqueID()));
  if (nbins < 1) nbins = 1;
  if (nbins == axis->GetNbins()) return;
  const Double_t xmin = axis->GetXmin();
  Double_t xmax = axis->GetBinUpEdge(nbins);
  if (xmax <= xmin) xmax = xmin + nbins;
  RelayAxis(iaxis, nbins, xmin, xmax, false);
}

void TH1::LabelsInflate(Option_t* ax) {
  const Int_t iaxis = AxisChoice(ax);
  TAxis* axis = iaxis > fDimension ? nullptr : AxisOf(*this, iaxis);
  if (!axis) {
    Error("LabelsInflate", "Invalid axis option %s", ax ? ax : "");
    return;
  }
  if (dynamic_cast<TProfile*>(this)) {
    Error("LabelsInflate", "not available for profiles in rootlite: %s", GetName());
    return;
  }
  const Double_t xmin = axis->GetXmin(), xmax = xmin + 2 * (axis->GetXmax() - xmin);
  RelayAxis(iaxis, 2 * axis->GetNbins(), xmin, xmax, true);
}

void TH1::LabelsOption(Option_t* option, Option_t* ax) {
  const Int_t iaxis = AxisChoice(ax);
  TAxis* axis = iaxis > fDimension ? nullptr : AxisOf(*this, iaxis);
  if (!axis) {
    Error("LabelsOption", "Invalid axis option %s", ax ? ax : "");
    return;
  }
  TString opt = option ? option : "";
  opt.ToLower();
  if (opt.Contains("a") || opt.Contains(">") || opt.Contains("<"))
    Warning("LabelsOption", "sorting the labels (\"%s\") is not offered by rootlite; only the orientation is set",
            option);
  axis->LabelsOption(option);
}
