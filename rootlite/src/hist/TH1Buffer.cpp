// TH1's entry buffer: fills kept as (w, x) pairs until the histogram chooses its range.
#include <cmath>
#include <cstring>

#include "TH1.h"
#include "TProfile.h"
#include "hist/LimitsFinder.h"

namespace {
Int_t gDefaultBufferSize = 1000;
}  // namespace

void TH1::SetDefaultBufferSize(Int_t bufsize) { gDefaultBufferSize = bufsize > 0 ? bufsize : 0; }
Int_t TH1::GetDefaultBufferSize() { return gDefaultBufferSize; }

void TH1::SetBuffer(Int_t bufsize, Option_t* /*option*/) {
  if (fBuffer) {
    BufferEmpty();
    delete[] fBuffer;
    fBuffer = nullptr;
  }
  fBufferSize = 0;
  if (bufsize <= 0) return;
  // Profiles and histograms of more than one axis fill their bins directly.
  if (fDimension != 1 || dynamic_cast<const TProfile*>(this)) {
    Error("SetBuffer", "only one-dimensional histograms buffer their entries");
    return;
  }
  if (bufsize < 100) bufsize = 100;
  fBufferSize = 1 + bufsize * (fDimension + 1);
  fBuffer = new Double_t[fBufferSize];
  std::memset(fBuffer, 0, sizeof(Double_t) * size_t(fBufferSize));
}

Int_t TH1::GetBufferLength() const {
  if (!fBuffer) return 0;
  const Double_t n = fBuffer[0];
  return n > 0 && n < 2147483647. ? Int_t(n) : 0;
}

Double_t TH1::GetEntries() const {
  const Int_t buffered = GetBufferLength();
  return buffered > 0 ? Double_t(buffered) : fEntries;
}

Int_t TH1::BufferEmpty(Int_t action) {
  if (!fBuffer) return 0;
  // A buffer of two or three axes (read from a file) is kept as it is.
  if (fDimension != 1) return 0;
  const Int_t perEntry = fDimension + 1;
  // The count at fBuffer[0]: positive for entries not yet in the bins, negative for entries
  // already filled (the bins are rebuilt from them only after a later fill).
  const Double_t count = fBuffer[0];
  Int_t nbentries = 0;
  if (std::isfinite(count) && std::fabs(count) <= Double_t(fBufferSize - 1) / perEntry)
    nbentries = Int_t(count);
  else
    Error("BufferEmpty", "buffer count %g does not fit a buffer of %d values: entries dropped", count,
          fBufferSize);
  if (nbentries == 0) {
    if (action > 0) {
      delete[] fBuffer;
      fBuffer = nullptr;
      fBufferSize = 0;
    } else {
      fBuffer[0] = 0;
    }
    return 0;
  }
  if (nbentries < 0 && action == 0) return 0;

  // From here on nothing called may see the buffer (Reset, SetBins and Sumw2 would empty it
  // again): it is set aside and put back at the end.
  Double_t* buffer = fBuffer;
  fBuffer = nullptr;
  if (nbentries < 0) {
    nbentries = -nbentries;
    Reset("ICES");
  }
  if (fXaxis.GetXmax() <= fXaxis.GetXmin()) {
    // The range of the finite values; none finite leaves [-1, 1] after the rule's widening.
    Double_t xmin = 0, xmax = 0;
    bool any = false;
    for (Int_t i = 0; i < nbentries; ++i) {
      const Double_t x = buffer[perEntry * i + 2];
      if (!std::isfinite(x)) continue;
      if (!any || x < xmin) xmin = x;
      if (!any || x > xmax) xmax = x;
      any = true;
    }
    Int_t newbins = fXaxis.GetNbins();
    rootlite::OptimizeAxisLimits(fXaxis.GetNbins(), &newbins, &xmin, &xmax, fXaxis.TestBit(TAxis::kIsInteger));
    SetBins(newbins, xmin, xmax);
  }
  FillNGeneric(nbentries, &buffer[2], &buffer[1], perEntry);
  fBuffer = buffer;

  if (action > 0) {
    delete[] fBuffer;
    fBuffer = nullptr;
    fBufferSize = 0;
  } else {
    // Marked as filled while the entries are the histogram's only ones; otherwise (bins set
    // by hand meanwhile) the buffer is simply cleared.
    fBuffer[0] = nbentries == Int_t(fEntries) ? -nbentries : 0;
  }
  return nbentries;
}

Int_t TH1::BufferFill(Double_t x, Double_t w) {
  const Int_t perEntry = fDimension + 1;
  const Double_t count = fBuffer[0];
  if (fDimension != 1 || !std::isfinite(count) || std::fabs(count) > Double_t(fBufferSize - 1) / perEntry) {
    // A buffer this histogram cannot use (read from a file): emptied (with a message if
    // broken) and the fill goes to the bins.
    BufferEmpty(1);
    delete[] fBuffer;
    fBuffer = nullptr;
    fBufferSize = 0;
    return Fill(x, w);
  }
  Int_t nbentries = Int_t(count);
  if (nbentries < 0) {
    // Entries already in the bins go back to being buffered: the bins are refilled from the
    // whole buffer when next emptied.
    nbentries = -nbentries;
    fBuffer[0] = nbentries;
    if (fEntries > 0) {
      Double_t* buffer = fBuffer;
      fBuffer = nullptr;
      Reset("ICES");
      fBuffer = buffer;
    }
  }
  if (perEntry * nbentries + perEntry >= fBufferSize) {
    BufferEmpty(1);
    return Fill(x, w);
  }
  fBuffer[perEntry * nbentries + 1] = w;
  fBuffer[perEntry * nbentries + 2] = x;
  fBuffer[0] = nbentries + 1;
  return -2;
}

Bool_t TH1::FillNBuffered(Int_t ntimes, const Double_t* x, const Double_t* w, Int_t stride) {
  if (ntimes <= 0 || stride <= 0) return kFALSE;
  Int_t i = 0;
  for (; i < ntimes && fBuffer; ++i) {
    const Long64_t k = Long64_t(i) * stride;
    BufferFill(x[k], w ? w[k] : 1.);
  }
  // The buffer went full and was emptied: the rest goes straight to the bins.
  if (i < ntimes) {
    const Long64_t k = Long64_t(i) * stride;
    FillN(ntimes - i, x + k, w ? w + k : nullptr, stride);
  }
  return kTRUE;
}
