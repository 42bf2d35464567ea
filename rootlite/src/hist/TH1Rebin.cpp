// TH1::Rebin: merging groups of bins, in place, into a new histogram, or into given edges.
#include <vector>

#include "TH1.h"
#include "TMath.h"
#include "TProfile.h"

// Changes the x binning of a one-dimensional histogram, either to an empty new axis or by merging
// existing bins. Both SetBins overloads and Rebin go through ResizeXBins, which replaces the axis
// and discards contents and squared errors. Rebin therefore copies the old bins, edges and
// statistics first, resizes itself or a named clone, then refills it in one ascending pass from
// underflow to overflow.
void TH1::ResizeXBins(Int_t nbins, Double_t xmin, Double_t xmax, const Double_t* xbins) {
  if (xbins)
    fXaxis.Set(nbins, xbins);
  else
    fXaxis.Set(nbins, xmin, xmax);
  fXaxis.SetRange(0, 0);
  fNcells = nbins + 2;
  SetStorageSize(0);
  SetStorageSize(fNcells);
  if (fSumw2.fN) {
    // Emptying the array before growing it makes the squared errors start at zero; resizing alone
    // would keep old values under new bin numbers.
    fSumw2.Set(0);
    fSumw2.Set(fNcells);
  }
}

void TH1::SetBins(Int_t nx, Double_t xmin, Double_t xmax) {
  if (fDimension != 1 || dynamic_cast<const TProfile*>(this)) {
    Error("SetBins", "Operation only valid for 1-d histograms");
    return;
  }
  // A zero or negative nx gives one bin here, while the overload taking edges rejects it.
  ResizeXBins(nx > 0 ? nx : 1, xmin, xmax, nullptr);
}

void TH1::SetBins(Int_t nx, const Double_t* xBins) {
  if (fDimension != 1 || dynamic_cast<const TProfile*>(this)) {
    Error("SetBins", "Operation only valid for 1-d histograms");
    return;
  }
  if (!xBins || nx <= 0) {
    Error("SetBins", "no bin edges given");
    return;
  }
  ResizeXBins(nx, 0, 0, xBins);
}

namespace {
// What Rebin needs of the histogram before its axis changes.
struct OldBins {
  std::vector<Double_t> content, err2, center, lowEdge;
};
}  // namespace

TH1* TH1::Rebin(Int_t ngroup, const char* newname, const Double_t* xbins) {
  FlushBuffer();
  const Int_t nbins = fXaxis.GetNbins();
  const Bool_t named = newname && *newname;
  if (fDimension != 1 || dynamic_cast<const TProfile*>(this)) {
    Error("Rebin", "Operation valid on 1-D histograms only");
    return nullptr;
  }
  // With xbins, ngroup is the number of new bins, not a group size, so it may exceed nbins.
  if (ngroup < 1 || (!xbins && ngroup > nbins)) {
    Error("Rebin", "Illegal value of ngroup=%d", ngroup);
    return nullptr;
  }
  if (xbins && !named) {
    Error("Rebin", "if xbins is specified, newname must be given");
    return nullptr;
  }
  // Reads ngroup + 1 edges; the negated comparison rejects equal edges and NaN too.
  for (Int_t i = 0; xbins && i < ngroup; ++i)
    if (!(xbins[i] < xbins[i + 1])) {
      Error("Rebin", "bins must be in increasing order");
      return nullptr;
    }
  const Int_t newbins = xbins ? ngroup : nbins / ngroup;
  if (!xbins && nbins % ngroup != 0)
    Warning("Rebin", "ngroup=%d is not an exact divider of nbins=%d.", ngroup, nbins);

  OldBins old;
  const Bool_t errors = fSumw2.fN != 0;
  for (Int_t i = 0; i <= nbins + 1; ++i) {
    old.content.push_back(RetrieveBinContent(i));
    old.err2.push_back(errors ? fSumw2.fArray[i] : 0);
    old.center.push_back(fXaxis.GetBinCenter(i));
    old.lowEdge.push_back(fXaxis.GetBinLowEdge(i));
  }
  std::vector<Double_t> edges;
  if (xbins) {
    edges.assign(xbins, xbins + newbins + 1);
  } else if (fXaxis.IsVariableBinSize()) {
    for (Int_t i = 0; i <= newbins; ++i) edges.push_back(fXaxis.GetBinLowEdge(1 + i * ngroup));
  }
  // With 10 bins and ngroup 3, newbins is 3 and the axis now ends at the upper edge of bin 9; bin
  // 10 is added to the overflow.
  const Double_t xmin = fXaxis.GetXmin(), xmax = fXaxis.GetBinUpEdge(newbins * ngroup);
  // The statistics of the old bins stay, unless the new edges do not span the old axis.
  Double_t stats[kNstat] = {0};
  GetStats(stats);
  const Double_t entries = fEntries;
  const Bool_t resetStats = xbins && (xbins[0] != fXaxis.GetXmin() || xbins[newbins] != fXaxis.GetXmax());

  TH1* hnew = this;
  if (named) {
    hnew = dynamic_cast<TH1*>(Clone(newname));
    if (!hnew) return nullptr;
  }
  hnew->SetMinimum();
  hnew->SetMaximum();
  hnew->ResizeXBins(newbins, xmin, xmax, edges.empty() ? nullptr : edges.data());

  // Old bins whose centre lies below the first new edge go to the underflow.
  Int_t oldbin = 1;
  while (xbins && oldbin <= nbins && old.center[oldbin] < xbins[0]) ++oldbin;
  Double_t sum = 0, sumErr2 = 0;
  for (Int_t i = 0; i < oldbin; ++i) {
    sum += old.content[i];
    sumErr2 += old.err2[i];
  }
  // Stores the running sums and clears them, so each old bin counts once. Errors add as squares.
  auto put = [&](Int_t bin) {
    hnew->UpdateBinContent(bin, sum);
    if (errors) hnew->fSumw2.fArray[bin] = sumErr2;
    sum = sumErr2 = 0;
  };
  put(0);
  const TAxis* axis = hnew->GetXaxis();
  // An old bin goes where its centre falls, as TAxis::FindFixBin places it.
  for (Int_t bin = 1; bin <= newbins; ++bin) {
    // A mismatch only warns, because old bins are never split.
    if (xbins && oldbin <= nbins &&
        !TMath::AreEqualAbs(old.lowEdge[oldbin], axis->GetBinLowEdge(bin),
                            TMath::Max(1.E-8 * (old.lowEdge[oldbin + 1] - old.lowEdge[oldbin]), 1.E-16)))
      Warning("Rebin",
              "Bin edge %d of rebinned histogram does not match any bin edges of the old histogram. Result "
              "can be inconsistent",
              bin);
    const Double_t upper = axis->GetBinUpEdge(bin);
    // Given edges, the centre decides: an old bin from 1 to 2 has centre 1.5, so with upper edge
    // 1.5 it falls into the next new bin. Otherwise i counts off ngroup bins. Since oldbin never
    // goes back, a new bin containing no old centre stays empty.
    for (Int_t i = 0; oldbin <= nbins && (xbins ? old.center[oldbin] < upper : i < ngroup); ++i, ++oldbin) {
      sum += old.content[oldbin];
      sumErr2 += old.err2[oldbin];
    }
    put(bin);
  }
  // What is left (the old overflow, bins past the last group) goes to the overflow.
  for (; oldbin <= nbins + 1; ++oldbin) {
    sum += old.content[oldbin];
    sumErr2 += old.err2[oldbin];
  }
  put(newbins + 1);

  if (resetStats) {
    Double_t zero[kNstat] = {0};
    hnew->PutStats(zero);
  } else {
    hnew->PutStats(stats);
  }
  hnew->SetEntries(entries);
  return hnew;
}
