// TH1::Merge: adding a collection of histograms into one, as ROOT's Merge. Every histogram is
// checked before any is added, so that a refused merge leaves this histogram as it was.
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "TArray.h"
#include "TAxis.h"
#include "TCollection.h"
#include "TH1.h"
#include "TList.h"
#include "TProfile.h"
#include "TProfile2D.h"
#include "TProfile3D.h"

namespace {

// 1, 2 or 3 for the profile classes, 0 for other histograms.
Int_t ProfileKind(const TH1* h) {
  if (dynamic_cast<const TProfile*>(h)) return 1;
  if (dynamic_cast<const TProfile2D*>(h)) return 2;
  if (dynamic_cast<const TProfile3D*>(h)) return 3;
  return 0;
}

Bool_t SameAxis(const TAxis& a, const TAxis& b) {
  if (a.GetNbins() != b.GetNbins() || a.GetXmin() != b.GetXmin() || a.GetXmax() != b.GetXmax()) return kFALSE;
  const TArrayD* ea = a.GetXbins();
  const TArrayD* eb = b.GetXbins();
  if (ea->fN != eb->fN) return kFALSE;
  for (Int_t i = 0; i < ea->fN; ++i)
    if (ea->fArray[i] != eb->fArray[i]) return kFALSE;
  return kTRUE;
}

Bool_t NearInteger(Double_t r) { return std::fabs(r - std::round(r)) < 1e-8 * std::fmax(1., std::fabs(r)); }

// Widens the fixed bins (n, lo, hi) to hold axis `a` too, as ROOT merges axes of different
// limits: the wider bin width, a whole multiple of both, on a grid through both axes' edges,
// over the union of the ranges. False when the axes do not fit so (variable bins, widths not
// multiples, edges off the grid).
Bool_t WidenAxis(Int_t& n, Double_t& lo, Double_t& hi, const TAxis& a) {
  if (a.GetXbins()->fN != 0 || n <= 0 || a.GetNbins() <= 0) return kFALSE;
  const Double_t w1 = (hi - lo) / n, w2 = a.GetBinWidth(1);
  if (!(w1 > 0) || !(w2 > 0)) return kFALSE;
  const Double_t w = std::fmax(w1, w2);
  if (!NearInteger(w / w1) || !NearInteger(w / w2)) return kFALSE;
  const Double_t nlo = std::fmin(lo, a.GetXmin()), nhi = std::fmax(hi, a.GetXmax());
  // The new grid, from nlo in steps of w, must fall on both axes' edges, so that every old
  // bin lies inside one new bin.
  if (!NearInteger((lo - nlo) / w1) || !NearInteger((a.GetXmin() - nlo) / w2)) return kFALSE;
  const Int_t nb = Int_t(std::ceil((nhi - nlo) / w - 1e-8));
  n = nb;
  lo = nlo;
  hi = nlo + nb * w;
  return kTRUE;
}

Bool_t HasFlows(const TH1* h) {
  const Int_t last = h->GetNbinsX() + 1;
  return h->GetBinContent(0) != 0 || h->GetBinContent(last) != 0;
}

Bool_t HasLabels(const TAxis& a) { return a.GetLabels() && a.GetLabels()->GetSize() > 0; }

// into += from, cell by cell, for histograms of one binning (not profiles): contents, the
// sums of squared weights (started from the contents when only `from` keeps them), the
// statistics and the entries. Cell `to[i]` of `into` receives cell i of `from` (the identity
// when `to` is empty).
void AddCells(TH1* into, const TH1* from, const std::vector<Int_t>& to) {
  auto* cells = dynamic_cast<TArray*>(into);
  const auto* fromCells = dynamic_cast<const TArray*>(from);
  if (!cells || !fromCells) return;
  Double_t stats[TH1::kNstat] = {0}, fromStats[TH1::kNstat] = {0};
  into->GetStats(stats);
  from->GetStats(fromStats);
  const Double_t entries = into->GetEntries() + from->GetEntries();
  if (into->GetSumw2N() == 0 && from->GetSumw2N() != 0) into->Sumw2();
  TArrayD* w2 = into->GetSumw2();
  const TArrayD* fromW2 = from->GetSumw2();
  const Int_t n = fromCells->GetSize();
  for (Int_t i = 0; i < n; ++i) {
    const Int_t j = to.empty() ? i : to[size_t(i)];
    if (j < 0 || j >= cells->GetSize()) continue;
    if (w2->fN) w2->fArray[j] += fromW2->fN ? fromW2->fArray[i] : fromCells->GetAt(i);
    cells->SetAt(cells->GetAt(j) + fromCells->GetAt(i), j);
  }
  for (Int_t i = 0; i < TH1::kNstat; ++i) stats[i] += fromStats[i];
  into->PutStats(stats);
  into->SetEntries(entries);
}

}  // namespace

Long64_t TH1::Merge(TCollection* list) {
  if (!list) return 0;
  // Buffered entries join the bins first (the axes they choose are the ones merged).
  FlushBuffer();
  for (Int_t i = 0; i < list->GetSize(); ++i)
    if (auto* h = dynamic_cast<TH1*>(list->At(i))) h->FlushBuffer();
  const Int_t kind = ProfileKind(this);
  // Histograms of one-dimensional labelled axes add bin by label.
  const Bool_t byLabel = fDimension == 1 && kind == 0 && HasLabels(fXaxis);
  std::vector<TH1*> parts;
  // The axis all will share when some histogram's bins differ from this one's.
  Int_t nbins = fXaxis.GetNbins();
  Double_t xmin = fXaxis.GetXmin(), xmax = fXaxis.GetXmax();
  Bool_t widened = kFALSE;  // some histogram's bins differ from this one's
  for (Int_t i = 0; i < list->GetSize(); ++i) {
    TObject* obj = list->At(i);
    if (!obj) continue;
    auto* h = dynamic_cast<TH1*>(obj);
    if (!h || ProfileKind(h) != kind) {
      Error("Merge", "Attempt to merge object of class: %s to a %s", obj->ClassName(), ClassName());
      return -1;
    }
    if (h->GetDimension() != fDimension) {
      Error("Merge", "Cannot merge histograms - dimensions are different: %s has %d, %s has %d", GetName(),
            fDimension, h->GetName(), h->GetDimension());
      return -1;
    }
    if (byLabel && HasLabels(*h->GetXaxis())) {
      parts.push_back(h);
      continue;
    }
    if (!SameAxis(fXaxis, *h->GetXaxis()) || !SameAxis(fYaxis, *h->GetYaxis()) ||
        !SameAxis(fZaxis, *h->GetZaxis()) || h->GetNcells() != fNcells) {
      // One-dimensional histograms of fixed bins may still fit on a common wider axis.
      const TAxis* b = h->GetXaxis();
      if (fDimension == 1 && kind == 0 && !byLabel && fXaxis.GetXbins()->fN == 0 &&
          WidenAxis(nbins, xmin, xmax, *b)) {
        widened = kTRUE;
        parts.push_back(h);
        continue;
      }
      Error("Merge",
            "Cannot merge histograms - limits are inconsistent:\n first: %s (%d, %f, %f), second: %s (%d, %f, %f)",
            GetName(), fXaxis.GetNbins(), fXaxis.GetXmin(), fXaxis.GetXmax(), h->GetName(), b->GetNbins(),
            b->GetXmin(), b->GetXmax());
      return -1;
    }
    parts.push_back(h);
  }
  std::unique_ptr<TH1> before;
  if (widened) {
    // Contents beyond an axis cannot be placed on a wider one.
    parts.insert(parts.begin(), this);
    for (const TH1* h : parts)
      if (HasFlows(h) && (h->GetXaxis()->GetXmin() != xmin || h->GetXaxis()->GetXmax() != xmax)) {
        Error("Merge", "Cannot merge histograms - the histograms have different limits and undeflows/overflows are present");
        return -1;
      }
    // This histogram's own contents are merged again onto the new axis, from a copy.
    before.reset(static_cast<TH1*>(Clone()));
    before->SetDirectory(nullptr);
    parts[0] = before.get();
    Reset();
    SetBins(nbins, xmin, xmax);
  }
  Bool_t refused = kFALSE;
  for (TH1* h : parts) {
    if (kind) {
      // Profiles of one class and binning: their sums add.
      Add(h, 1);
      continue;
    }
    std::vector<Int_t> to;
    if (widened) {
      // Every bin to the bin of the new axis holding its centre; flows to the flows.
      const TAxis* hx = h->GetXaxis();
      to.resize(size_t(h->GetNcells()));
      for (Int_t bin = 0; bin < h->GetNcells(); ++bin)
        to[size_t(bin)] = bin == 0 ? 0 : bin > hx->GetNbins() ? nbins + 1 : fXaxis.FindFixBin(hx->GetBinCenter(bin));
    } else if (byLabel && HasLabels(*h->GetXaxis())) {
      // A labelled bin goes to the bin of that label (which the axis adds when it can
      // extend); unlabelled bins, the underflow and the overflow keep their numbers.
      const TAxis* hx = h->GetXaxis();
      to.resize(size_t(h->GetNcells()));
      for (Int_t bin = 0; bin < h->GetNcells(); ++bin) {
        const char* label = bin >= 1 && bin <= hx->GetNbins() ? hx->GetBinLabel(bin) : "";
        to[size_t(bin)] = *label ? fXaxis.FindBin(label) : bin;
        if (to[size_t(bin)] < 0) {
          Error("Merge", "label %s of %s has no bin in %s: its contents are not merged", label, h->GetName(),
                GetName());
          refused = kTRUE;
        }
        // An overflow stays the overflow, whatever the bins this axis gained.
        if (bin == hx->GetNbins() + 1) to[size_t(bin)] = fXaxis.GetNbins() + 1;
      }
    }
    AddCells(this, h, to);
  }
  return refused ? -1 : Long64_t(GetEntries());
}
