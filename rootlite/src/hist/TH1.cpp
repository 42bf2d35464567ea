// TH1: construction, filling, bins, statistics, scaling, attributes, drawing, directory
// membership and streaming of the part every histogram shares.
#include "TH1.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "TBuffer.h"
#include "TDirectory.h"
#include "TList.h"
#include "TMath.h"
#include "TROOT.h"
#include "TStyle.h"
#include "TVirtualPad.h"
#include "TF1.h"
#include "core/DirectoryDetach.h"
#include "hist/FunctionRegistry.h"
#include "meta/MemberWise.h"

namespace {
Bool_t gAddDirectory = kTRUE;
Bool_t gStatOverflows = kFALSE;
Bool_t gDefaultSumw2 = kFALSE;

// Deletes every object of a list of functions made by new; an object listed twice is
// deleted once, one on the stack is let go.
void DeleteFunctions(TList* list) {
  while (TObject* obj = list->First()) {
    while (list->Remove(obj)) {
    }
    if (obj->IsOnHeap()) delete obj;
  }
}

// A histogram on the stack whose directory goes away keeps no pointer to it.
bool DetachHistogram(TObject* obj, TDirectory* dir) {
  auto* h = dynamic_cast<TH1*>(obj);
  if (!h || h->GetDirectory() != dir) return false;
  h->SetDirectory(nullptr);
  return true;
}
[[maybe_unused]] const bool kHistogramDetacherAdded = rootlite::AddDirectoryDetacher(&DetachHistogram);

// ROOT's answer to a histogram asked for no bins: one bin, with a warning.
Int_t AtLeastOneBin(const TH1& h, Int_t nbins) {
  if (nbins > 0) return nbins;
  h.Warning("TH1", "nbins is <=0 - set to nbins = 1");
  return 1;
}

// An axis of nbins from their edges, or over [0, 1] without them.
template <class Edge>
void SetAxisBins(TAxis& axis, Int_t nbins, const Edge* xbins) {
  if (xbins)
    axis.Set(nbins, xbins);
  else
    axis.Set(nbins, 0, 1);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

TH1::TH1() : TNamed(), TAttLine(), TAttFill(), TAttMarker() {
  fFunctions = new TList;
  fXaxis.SetName("xaxis");
  fYaxis.SetName("yaxis");
  fZaxis.SetName("zaxis");
  fXaxis.SetParent(this);
  fYaxis.SetParent(this);
  fZaxis.SetParent(this);
}

TH1::TH1(const char* name, const char* title, Int_t nbins, Double_t xlow, Double_t xup)
    : TNamed(name, title), TAttLine(), TAttFill(), TAttMarker() {
  Build();
  fXaxis.Set(AtLeastOneBin(*this, nbins), xlow, xup);
  fNcells = fXaxis.GetNbins() + 2;
}

TH1::TH1(const char* name, const char* title, Int_t nbins, const Double_t* xbins)
    : TNamed(name, title), TAttLine(), TAttFill(), TAttMarker() {
  Build();
  SetAxisBins(fXaxis, AtLeastOneBin(*this, nbins), xbins);
  fNcells = fXaxis.GetNbins() + 2;
}

TH1::TH1(const char* name, const char* title, Int_t nbins, const Float_t* xbins)
    : TNamed(name, title), TAttLine(), TAttFill(), TAttMarker() {
  Build();
  SetAxisBins(fXaxis, AtLeastOneBin(*this, nbins), xbins);
  fNcells = fXaxis.GetNbins() + 2;
}

void TH1::Build() {
  fXaxis.SetName("xaxis");
  fYaxis.SetName("yaxis");
  fZaxis.SetName("zaxis");
  fYaxis.Set(1, 0., 1.);
  fZaxis.Set(1, 0., 1.);
  fXaxis.SetParent(this);
  fYaxis.SetParent(this);
  fZaxis.SetParent(this);
  SetTitle(fTitle.Data());
  fFunctions = new TList;
  UseCurrentStyle();
  if (TH1::AddDirectoryStatus()) {
    fDirectory = gDirectory;
    if (fDirectory) fDirectory->Append(this, kTRUE);
  }
}

TH1::~TH1() {
  delete[] fBuffer;
  fBuffer = nullptr;
  if (fFunctions) {
    DeleteFunctions(fFunctions);
    delete fFunctions;
    fFunctions = nullptr;
  }
  if (fDirectory) {
    fDirectory->Remove(this);
    fDirectory = nullptr;
  }
}

// ---------------------------------------------------------------------------------------------
// Filling and bins

Bool_t TH1::GetStatOverflowsBehaviour() const {
  return fStatOverflows == kNeutral ? gStatOverflows : fStatOverflows == kConsider;
}

Int_t TH1::Fill(Double_t x) {
  if (fBuffer) return BufferFill(x, 1);
  fEntries++;
  Int_t bin = FindXBin(x);
  if (bin < 0) return -1;
  AddBinContent(bin);
  if (fSumw2.fN) ++fSumw2.fArray[bin];
  if (bin == 0 || bin > fXaxis.GetNbins()) {
    if (!GetStatOverflowsBehaviour()) return -1;
  }
  ++fTsumw;
  ++fTsumw2;
  fTsumwx += x;
  fTsumwx2 += x * x;
  return bin;
}

Int_t TH1::Fill(Double_t x, Double_t w) {
  if (fBuffer) return BufferFill(x, w);
  return FillWeighted(x, w, [this](Int_t bin, Double_t v) { AddBinContent(bin, v); });
}

void TH1::FillN(Int_t ntimes, const Double_t* x, const Double_t* w, Int_t stride) {
  if (GetDimension() != 1) {
    Error("FillN", "Invalid signature - do nothing");
    return;
  }
  if (fBuffer && FillNBuffered(ntimes, x, w, stride)) return;
  FillNGeneric(ntimes, x, w, stride);
}

void TH1::FillNGeneric(Int_t ntimes, const Double_t* x, const Double_t* w, Int_t stride) {
  fEntries += ntimes;
  const Int_t nbins = fXaxis.GetNbins();
  Double_t ww = 1;
  const Long64_t n = Long64_t(ntimes) * stride;
  for (Long64_t i = 0; i < n; i += stride) {
    const Int_t bin = FindXBin(x[i]);
    if (bin < 0) continue;
    if (w) ww = w[i];
    if (!fSumw2.fN && ww != 1.0 && !TestBit(kIsNotW)) Sumw2();
    if (fSumw2.fN) fSumw2.fArray[bin] += ww * ww;
    AddBinContent(bin, ww);
    if ((bin == 0 || bin > nbins) && !GetStatOverflowsBehaviour()) continue;
    fTsumw += ww;
    fTsumw2 += ww * ww;
    fTsumwx += ww * x[i];
    fTsumwx2 += ww * x[i] * x[i];
  }
}

Int_t TH1::GetBin(Int_t binx, Int_t biny, Int_t binz) const {
  Int_t ofx = fXaxis.GetNbins() + 1;
  if (binx < 0) binx = 0;
  if (binx > ofx) binx = ofx;
  if (fDimension == 1) return binx;
  Int_t ofy = fYaxis.GetNbins() + 1;
  if (biny < 0) biny = 0;
  if (biny > ofy) biny = ofy;
  if (fDimension == 2) return binx + (fXaxis.GetNbins() + 2) * biny;
  Int_t ofz = fZaxis.GetNbins() + 1;
  if (binz < 0) binz = 0;
  if (binz > ofz) binz = ofz;
  return binx + (fXaxis.GetNbins() + 2) * (biny + (fYaxis.GetNbins() + 2) * binz);
}

Int_t TH1::FindBin(Double_t x, Double_t y, Double_t z) {
  if (GetDimension() < 2) return fXaxis.FindBin(x);
  if (GetDimension() < 3) return fXaxis.FindBin(x) + (fXaxis.GetNbins() + 2) * fYaxis.FindBin(y);
  return GetBin(fXaxis.FindBin(x), fYaxis.FindBin(y), fZaxis.FindBin(z));
}

Int_t TH1::FindFixBin(Double_t x, Double_t y, Double_t z) const {
  if (GetDimension() < 2) return fXaxis.FindFixBin(x);
  if (GetDimension() < 3) return fXaxis.FindFixBin(x) + (fXaxis.GetNbins() + 2) * fYaxis.FindFixBin(y);
  return GetBin(fXaxis.FindFixBin(x), fYaxis.FindFixBin(y), fZaxis.FindFixBin(z));
}

Double_t TH1::GetBinContent(Int_t bin) const {
  FlushBuffer();
  if (fNcells <= 0 || StorageSize() < fNcells) return 0;
  if (bin < 0) bin = 0;
  if (bin >= fNcells) bin = fNcells - 1;
  return RetrieveBinContent(bin);
}

void TH1::SetBinContent(Int_t bin, Double_t content) {
  fEntries++;
  fTsumw = 0;
  if (bin < 0 || bin >= fNcells) return;
  UpdateBinContent(bin, content);
}

Double_t TH1::GetBinError(Int_t bin) const {
  FlushBuffer();
  if (fNcells <= 0) return 0;
  if (bin < 0) bin = 0;
  if (bin >= fNcells) bin = fNcells - 1;
  if (fSumw2.fN) return TMath::Sqrt(fSumw2.fArray[bin]);
  return TMath::Sqrt(TMath::Abs(RetrieveBinContent(bin)));
}

void TH1::SetBinError(Int_t bin, Double_t error) {
  if (!fSumw2.fN) Sumw2();
  if (bin < 0 || bin >= fSumw2.fN) return;
  fSumw2.fArray[bin] = error * error;
  fBinStatErrOpt = kNormal;
}

void TH1::Sumw2(Bool_t flag) {
  if (!flag) {
    if (fSumw2.fN > 0) fSumw2.Set(0);
    return;
  }
  if (fSumw2.fN == fNcells) {
    if (!gDefaultSumw2) Warning("Sumw2", "Sum of squares of weights structure already created");
    return;
  }
  fSumw2.Set(fNcells);
  if (fEntries > 0)
    for (Int_t bin = 0; bin < fNcells; ++bin) fSumw2.fArray[bin] = TMath::Abs(RetrieveBinContent(bin));
}

void TH1::SetDefaultSumw2(Bool_t sumw2) { gDefaultSumw2 = sumw2; }
Bool_t TH1::GetDefaultSumw2() { return gDefaultSumw2; }
void TH1::StatOverflows(Bool_t flag) { gStatOverflows = flag; }
Bool_t TH1::GetDefaultStatOverflows() { return gStatOverflows; }

void TH1::Reset(Option_t* option) {
  TString opt = option;
  opt.ToUpper();
  fSumw2.Reset();
  if (opt.Contains("M")) {
    SetMinimum();
    SetMaximum();
  }
  if (opt.Contains("ICE") && !opt.Contains("S")) return;
  // Buffered entries still choose the range (as in ROOT); the bins are then cleared.
  if (fBuffer) {
    BufferEmpty();
    fBuffer[0] = 0;
  }
  fTsumw = 0;
  fTsumw2 = 0;
  fTsumwx = 0;
  fTsumwx2 = 0;
  fEntries = 0;
  if (opt == "ICES") return;
  // Functions go, except the statistics box.
  TObject* stats = fFunctions->FindObject("stats");
  if (stats) fFunctions->Remove(stats);
  DeleteFunctions(fFunctions);
  if (stats) fFunctions->Add(stats);
  fContour.Set(0);
}

// ---------------------------------------------------------------------------------------------
// Statistics

void TH1::StatRange(const TAxis& axis, Int_t& first, Int_t& last) const {
  first = axis.GetFirst();
  last = axis.GetLast();
  if (GetStatOverflowsBehaviour() && !axis.TestBit(TAxis::kAxisRange)) {
    if (first == 1) first = 0;
    if (last == axis.GetNbins()) last += 1;
  }
}

void TH1::GetStats(Double_t* stats) const {
  FlushBuffer();
  // Sums invalidated by SetBinContent (or a range on the axis): recompute from the bins.
  if ((fTsumw == 0 && fEntries > 0) || fXaxis.TestBit(TAxis::kAxisRange)) {
    for (Int_t i = 0; i < 4; ++i) stats[i] = 0;
    Int_t first, last;
    StatRange(fXaxis, first, last);
    for (Int_t binx = first; binx <= last; ++binx) {
      Double_t x = fXaxis.GetBinCenter(binx);
      Double_t w = RetrieveBinContent(binx);
      Double_t err = TMath::Abs(GetBinError(binx));
      stats[0] += w;
      stats[1] += err * err;
      stats[2] += w * x;
      stats[3] += w * x * x;
    }
  } else {
    stats[0] = fTsumw;
    stats[1] = fTsumw2;
    stats[2] = fTsumwx;
    stats[3] = fTsumwx2;
  }
}

void TH1::PutStats(Double_t* stats) {
  fTsumw = stats[0];
  fTsumw2 = stats[1];
  fTsumwx = stats[2];
  fTsumwx2 = stats[3];
}

void TH1::ResetStats() {
  FlushBuffer();
  Double_t stats[kNstat] = {0};
  fTsumw = 0;
  fEntries = 1;  // makes GetStats recompute from the bins
  GetStats(stats);
  PutStats(stats);
  fEntries = TMath::Abs(fTsumw);
  if (fSumw2.fN > 0 && fTsumw > 0 && stats[1] > 0) fEntries = stats[0] * stats[0] / stats[1];
}

Double_t TH1::GetEffectiveEntries() const {
  FlushBuffer();
  Double_t s[kNstat] = {0};
  GetStats(s);
  return s[1] ? s[0] * s[0] / s[1] : TMath::Abs(s[0]);
}

Double_t TH1::GetSumOfWeights() const {
  FlushBuffer();
  Double_t sum = 0;
  // Only the axes of the histogram's dimension count: the others of a read histogram may
  // declare any number of bins.
  const Int_t ny = fDimension > 1 ? fYaxis.GetNbins() : 1;
  const Int_t nz = fDimension > 2 ? fZaxis.GetNbins() : 1;
  for (Int_t binz = 1; binz <= nz; ++binz)
    for (Int_t biny = 1; biny <= ny; ++biny)
      for (Int_t binx = 1; binx <= fXaxis.GetNbins(); ++binx) sum += RetrieveBinContent(GetBin(binx, biny, binz));
  return sum;
}

Double_t TH1::Integral(Option_t* option) const { return Integral(fXaxis.GetFirst(), fXaxis.GetLast(), option); }

Double_t TH1::Integral(Int_t binx1, Int_t binx2, Option_t* option) const {
  FlushBuffer();
  Int_t nx = GetNbinsX() + 2;
  if (binx1 < 0) binx1 = 0;
  if (binx2 >= nx || binx2 < binx1) binx2 = nx - 1;
  TString opt = option;
  opt.ToLower();
  const Bool_t width = opt.Contains("width");
  Double_t integral = 0;
  for (Int_t binx = binx1; binx <= binx2; ++binx) {
    Double_t content = RetrieveBinContent(GetBin(binx));
    integral += width ? content * fXaxis.GetBinWidth(binx) * fYaxis.GetBinWidth(0) * fZaxis.GetBinWidth(0) : content;
  }
  return integral;
}

Double_t TH1::GetMean(Int_t axis) const {
  FlushBuffer();
  if (axis < 1 || (axis > 3 && axis < 11) || axis > 13) return 0;
  Double_t stats[kNstat] = {0};
  GetStats(stats);
  if (stats[0] == 0) return 0;
  if (axis < 4) {
    const Int_t ax[3] = {2, 4, 7};
    return stats[ax[axis - 1]] / stats[0];
  }
  // Error of the mean: standard deviation / sqrt(effective entries).
  Double_t stddev = GetStdDev(axis - 10);
  Double_t neff = GetEffectiveEntries();
  return neff > 0 ? stddev / TMath::Sqrt(neff) : 0.;
}

Double_t TH1::GetStdDev(Int_t axis) const {
  FlushBuffer();
  if (axis < 1 || (axis > 3 && axis < 11) || axis > 13) return 0;
  Double_t stats[kNstat] = {0};
  GetStats(stats);
  if (stats[0] == 0) return 0;
  const Int_t ax[3] = {2, 4, 7};
  Int_t axm = ax[axis % 10 - 1];
  Double_t x = stats[axm] / stats[0];
  // Negative weights can make the variance negative: it is then 0.
  Double_t stddev2 = TMath::Max(stats[axm + 1] / stats[0] - x * x, 0.0);
  if (axis < 10) return TMath::Sqrt(stddev2);
  // Error of the standard deviation, for a gaussian parent distribution.
  Double_t neff = GetEffectiveEntries();
  return neff > 0 ? TMath::Sqrt(stddev2 / (2 * neff)) : 0.;
}

namespace {
// Sum over the statistics range of w * (x - mean)^power, and the sum of w.
struct Moment {
  Double_t sum = 0;
  Double_t np = 0;
};
}  // namespace

static Moment CentralMoment(const TH1& h, Int_t axis, Double_t mean, Int_t power,
                            const Int_t first[3], const Int_t last[3]) {
  Moment m;
  const TAxis* axes[3] = {h.GetXaxis(), h.GetYaxis(), h.GetZaxis()};
  for (Int_t binx = first[0]; binx <= last[0]; ++binx)
    for (Int_t biny = first[1]; biny <= last[1]; ++biny)
      for (Int_t binz = first[2]; binz <= last[2]; ++binz) {
        const Int_t bins[3] = {binx, biny, binz};
        Double_t x = axes[axis - 1]->GetBinCenter(bins[axis - 1]);
        Double_t w = h.GetBinContent(binx, biny, binz);
        m.np += w;
        m.sum += w * std::pow(x - mean, power);
      }
  return m;
}

Double_t TH1::GetSkewness(Int_t axis) const {
  if (axis > 0 && axis <= 3) {
    Double_t mean = GetMean(axis);
    Double_t stddev = GetStdDev(axis);
    Int_t first[3], last[3];
    StatRange(fXaxis, first[0], last[0]);
    StatRange(fYaxis, first[1], last[1]);
    StatRange(fZaxis, first[2], last[2]);
    Moment m = CentralMoment(*this, axis, mean, 3, first, last);
    return m.sum / (m.np * stddev * stddev * stddev);
  }
  if (axis > 10 && axis <= 13) {
    Double_t neff = GetEffectiveEntries();
    return neff > 0 ? TMath::Sqrt(6. / neff) : 0.;
  }
  Error("GetSkewness", "illegal value of parameter");
  return 0;
}

Double_t TH1::GetKurtosis(Int_t axis) const {
  if (axis > 0 && axis <= 3) {
    Double_t mean = GetMean(axis);
    Double_t stddev = GetStdDev(axis);
    Int_t first[3], last[3];
    StatRange(fXaxis, first[0], last[0]);
    StatRange(fYaxis, first[1], last[1]);
    StatRange(fZaxis, first[2], last[2]);
    Moment m = CentralMoment(*this, axis, mean, 4, first, last);
    Double_t stddev4 = stddev * stddev * stddev * stddev;
    return m.sum / (m.np * stddev4) - 3.0;
  }
  if (axis > 10 && axis <= 13) {
    Double_t neff = GetEffectiveEntries();
    return neff > 0 ? TMath::Sqrt(24. / neff) : 0.;
  }
  Error("GetKurtosis", "illegal value of parameter");
  return 0;
}

Double_t TH1::GetMaximum(Double_t maxval) const {
  FlushBuffer();
  if (fMaximum != -1111) return fMaximum;
  Double_t maximum = -FLT_MAX;
  for (Int_t binz = fZaxis.GetFirst(); binz <= fZaxis.GetLast(); ++binz)
    for (Int_t biny = fYaxis.GetFirst(); biny <= fYaxis.GetLast(); ++biny)
      for (Int_t binx = fXaxis.GetFirst(); binx <= fXaxis.GetLast(); ++binx) {
        Double_t value = RetrieveBinContent(GetBin(binx, biny, binz));
        if (value > maximum && value < maxval) maximum = value;
      }
  return maximum;
}

Int_t TH1::GetMaximumBin() const {
  FlushBuffer();
  Double_t maximum = -FLT_MAX;
  Int_t locx = 0, locy = 0, locz = 0;
  for (Int_t binz = fZaxis.GetFirst(); binz <= fZaxis.GetLast(); ++binz)
    for (Int_t biny = fYaxis.GetFirst(); biny <= fYaxis.GetLast(); ++biny)
      for (Int_t binx = fXaxis.GetFirst(); binx <= fXaxis.GetLast(); ++binx) {
        Double_t value = RetrieveBinContent(GetBin(binx, biny, binz));
        if (value > maximum) {
          maximum = value;
          locx = binx;
          locy = biny;
          locz = binz;
        }
      }
  return GetBin(locx, locy, locz);
}

Double_t TH1::GetMinimum(Double_t minval) const {
  FlushBuffer();
  if (fMinimum != -1111) return fMinimum;
  Double_t minimum = FLT_MAX;
  for (Int_t binz = fZaxis.GetFirst(); binz <= fZaxis.GetLast(); ++binz)
    for (Int_t biny = fYaxis.GetFirst(); biny <= fYaxis.GetLast(); ++biny)
      for (Int_t binx = fXaxis.GetFirst(); binx <= fXaxis.GetLast(); ++binx) {
        Double_t value = RetrieveBinContent(GetBin(binx, biny, binz));
        if (value < minimum && value > minval) minimum = value;
      }
  return minimum;
}

Int_t TH1::GetMinimumBin() const {
  FlushBuffer();
  Double_t minimum = FLT_MAX;
  Int_t locx = 0, locy = 0, locz = 0;
  for (Int_t binz = fZaxis.GetFirst(); binz <= fZaxis.GetLast(); ++binz)
    for (Int_t biny = fYaxis.GetFirst(); biny <= fYaxis.GetLast(); ++biny)
      for (Int_t binx = fXaxis.GetFirst(); binx <= fXaxis.GetLast(); ++binx) {
        Double_t value = RetrieveBinContent(GetBin(binx, biny, binz));
        if (value < minimum) {
          minimum = value;
          locx = binx;
          locy = biny;
          locz = binz;
        }
      }
  return GetBin(locx, locy, locz);
}

void TH1::Scale(Double_t c1, Option_t* option) {
  FlushBuffer();
  TString opt = option;
  opt.ToLower();
  // Errors can no longer be sqrt(content) once scaled: keep them.
  if (!opt.Contains("nosw2") && GetSumw2N() == 0) Sumw2();
  if (opt.Contains("width")) {
    // Contents become densities; the statistics are recomputed from them.
    SetMinimum();
    SetMaximum();
    const Int_t lasty = fDimension > 1 ? fYaxis.GetNbins() + 1 : 0;
    const Int_t lastz = fDimension > 2 ? fZaxis.GetNbins() + 1 : 0;
    for (Int_t binz = 0; binz <= lastz; ++binz) {
      Double_t wz = fZaxis.GetBinWidth(binz);
      for (Int_t biny = 0; biny <= lasty; ++biny) {
        Double_t wy = fYaxis.GetBinWidth(biny);
        for (Int_t binx = 0; binx <= fXaxis.GetNbins() + 1; ++binx) {
          Double_t w = fXaxis.GetBinWidth(binx) * wy * wz;
          Int_t bin = binx + (fXaxis.GetNbins() + 2) * (biny + (fYaxis.GetNbins() + 2) * binz);
          if (bin >= fNcells) continue;
          Double_t e1 = GetBinError(bin) / w;
          UpdateBinContent(bin, c1 * RetrieveBinContent(bin) / w);
          if (fSumw2.fN) fSumw2.fArray[bin] = c1 * c1 * e1 * e1;
        }
      }
    }
    ResetStats();
  } else {
    for (Int_t i = 0; i < fNcells; ++i) UpdateBinContent(i, c1 * RetrieveBinContent(i));
    if (fSumw2.fN)
      for (Int_t i = 0; i < fNcells; ++i) fSumw2.fArray[i] *= c1 * c1;
    Double_t s[kNstat] = {0};
    GetStats(s);
    for (Int_t i = 0; i < kNstat; ++i) s[i] *= (i == 1) ? c1 * c1 : c1;
    PutStats(s);
    SetMinimum();
    SetMaximum();
  }
  for (Int_t i = 0; i < fContour.fN; ++i) fContour.fArray[i] *= c1;
}

// ---------------------------------------------------------------------------------------------
// Titles, attributes, contours

void TH1::SetTitle(const char* title) {
  fTitle = title;
  fTitle.ReplaceAll("#;", "#semicolon");
  TString rest = fTitle;
  Ssiz_t isc = rest.Index(";");
  if (isc >= 0) {
    fTitle = rest(0, isc);
    rest = rest(isc + 1, rest.Length());
    TAxis* axes[3] = {&fXaxis, &fYaxis, &fZaxis};
    for (Int_t i = 0; i < 3; ++i) {
      isc = rest.Index(";");
      // The z title takes all that is left, semicolons included.
      if (isc < 0 || i == 2) {
        rest.ReplaceAll("#semicolon", ";");
        axes[i]->SetTitle(rest.Data());
        break;
      }
      TString part = rest(0, isc);
      part.ReplaceAll("#semicolon", ";");
      axes[i]->SetTitle(part.Data());
      rest = rest(isc + 1, rest.Length());
    }
  }
  fTitle.ReplaceAll("#semicolon", ";");
  if (gPad && TestBit(kMustCleanup)) gPad->Modified();
}

Int_t TH1::AxisChoice(Option_t* axis) const {
  char choice = static_cast<char>(std::toupper(static_cast<unsigned char>(axis ? axis[0] : 0)));
  if (choice == 'X') return 1;
  if (choice == 'Y') return 2;
  if (choice == 'Z') return 3;
  return 0;
}

namespace {
// The axes an option of per-axis setters names: any of x, y, z in any case.
template <class F>
void ForAxes(Option_t* option, TAxis& x, TAxis& y, TAxis& z, F set) {
  TString opt = option;
  opt.ToLower();
  if (opt.Contains("x")) set(x);
  if (opt.Contains("y")) set(y);
  if (opt.Contains("z")) set(z);
}
}  // namespace

#define ROOTLITE_TH1_AXIS_GETTER(Type, Name)                 \
  Type TH1::Name(Option_t* axis) const {                     \
    switch (AxisChoice(axis)) {                              \
      case 1: return fXaxis.Name();                          \
      case 2: return fYaxis.Name();                          \
      case 3: return fZaxis.Name();                          \
      default: return 0;                                     \
    }                                                        \
  }
ROOTLITE_TH1_AXIS_GETTER(Int_t, GetNdivisions)
ROOTLITE_TH1_AXIS_GETTER(Color_t, GetAxisColor)
ROOTLITE_TH1_AXIS_GETTER(Color_t, GetLabelColor)
ROOTLITE_TH1_AXIS_GETTER(Style_t, GetLabelFont)
ROOTLITE_TH1_AXIS_GETTER(Float_t, GetLabelOffset)
ROOTLITE_TH1_AXIS_GETTER(Float_t, GetLabelSize)
ROOTLITE_TH1_AXIS_GETTER(Float_t, GetTickLength)
ROOTLITE_TH1_AXIS_GETTER(Style_t, GetTitleFont)
ROOTLITE_TH1_AXIS_GETTER(Float_t, GetTitleOffset)
ROOTLITE_TH1_AXIS_GETTER(Float_t, GetTitleSize)
#undef ROOTLITE_TH1_AXIS_GETTER

#define ROOTLITE_TH1_AXIS_SETTER(Type, Name)                                            \
  void TH1::Name(Type value, Option_t* axis) {                                          \
    ForAxes(axis, fXaxis, fYaxis, fZaxis, [value](TAxis& a) { a.Name(value); });        \
  }
ROOTLITE_TH1_AXIS_SETTER(Int_t, SetNdivisions)
ROOTLITE_TH1_AXIS_SETTER(Color_t, SetAxisColor)
ROOTLITE_TH1_AXIS_SETTER(Color_t, SetLabelColor)
ROOTLITE_TH1_AXIS_SETTER(Style_t, SetLabelFont)
ROOTLITE_TH1_AXIS_SETTER(Float_t, SetLabelOffset)
ROOTLITE_TH1_AXIS_SETTER(Float_t, SetLabelSize)
ROOTLITE_TH1_AXIS_SETTER(Float_t, SetTickLength)
ROOTLITE_TH1_AXIS_SETTER(Style_t, SetTitleFont)
ROOTLITE_TH1_AXIS_SETTER(Float_t, SetTitleOffset)
ROOTLITE_TH1_AXIS_SETTER(Float_t, SetTitleSize)
#undef ROOTLITE_TH1_AXIS_SETTER

void TH1::SetAxisRange(Double_t xmin, Double_t xmax, Option_t* axis) {
  Int_t ax = AxisChoice(axis);
  TAxis* theAxis = ax == 1 ? &fXaxis : ax == 2 ? &fYaxis : ax == 3 ? &fZaxis : nullptr;
  if (!theAxis) return;
  if (ax > fDimension) {
    SetMinimum(xmin);
    SetMaximum(xmax);
    return;
  }
  theAxis->SetRange(theAxis->FindFixBin(xmin), theAxis->FindFixBin(xmax));
}

void TH1::SetStats(Bool_t stats) {
  ResetBit(kNoStats);
  if (!stats) {
    SetBit(kNoStats);
    if (fFunctions) {
      if (TObject* obj = fFunctions->FindObject("stats")) {
        fFunctions->Remove(obj);
        delete obj;
      }
    }
  }
}

void TH1::UseCurrentStyle() {
  if (gStyle->IsReading()) {
    fXaxis.ResetAttAxis("X");
    fYaxis.ResetAttAxis("Y");
    fZaxis.ResetAttAxis("Z");
    SetBarOffset(gStyle->GetBarOffset());
    SetBarWidth(gStyle->GetBarWidth());
    SetFillColor(gStyle->GetHistFillColor());
    SetFillStyle(gStyle->GetHistFillStyle());
    SetLineColor(gStyle->GetHistLineColor());
    SetLineStyle(gStyle->GetHistLineStyle());
    SetLineWidth(gStyle->GetHistLineWidth());
    SetMarkerColor(gStyle->GetMarkerColor());
    SetMarkerStyle(gStyle->GetMarkerStyle());
    SetMarkerSize(gStyle->GetMarkerSize());
    Int_t dostat = gStyle->GetOptStat();
    if (gStyle->GetOptFit() && !dostat) dostat = 1000000001;
    SetStats(dostat != 0);
  } else {
    // A style being written takes its histogram settings from this histogram.
    gStyle->SetBarOffset(fBarOffset);
    gStyle->SetBarWidth(fBarWidth);
    gStyle->SetHistFillColor(GetFillColor());
    gStyle->SetHistFillStyle(GetFillStyle());
    gStyle->SetHistLineColor(GetLineColor());
    gStyle->SetHistLineStyle(GetLineStyle());
    gStyle->SetHistLineWidth(GetLineWidth());
    gStyle->SetMarkerColor(GetMarkerColor());
    gStyle->SetMarkerStyle(GetMarkerStyle());
    gStyle->SetMarkerSize(GetMarkerSize());
    gStyle->SetOptStat(TestBit(kNoStats));
  }
  if (fFunctions)
    for (TObject* obj : *fFunctions)
      if (obj) obj->UseCurrentStyle();
}

Int_t TH1::GetContour(Double_t* levels) {
  Int_t nlevels = fContour.fN;
  if (levels) {
    if (nlevels == 0) {
      nlevels = 20;
      SetContour(nlevels);
    } else if (!TestBit(kUserContour)) {
      SetContour(nlevels);
    }
    for (Int_t level = 0; level < nlevels; ++level) levels[level] = fContour.fArray[level];
  }
  return nlevels;
}

void TH1::SetContour(Int_t nlevels, const Double_t* levels) {
  ResetBit(kUserContour);
  if (nlevels <= 0) {
    fContour.Set(0);
    return;
  }
  fContour.Set(nlevels);
  if (levels) {
    SetBit(kUserContour);
    for (Int_t level = 0; level < nlevels; ++level) fContour.fArray[level] = levels[level];
    return;
  }
  // Equidistant levels between the minimum and the maximum (of the logarithms on a log pad).
  Double_t zmin = GetMinimum();
  Double_t zmax = GetMaximum();
  if (zmin == zmax && zmin != 0) {
    zmax += 0.01 * TMath::Abs(zmax);
    zmin -= 0.01 * TMath::Abs(zmin);
  }
  Double_t dz = (zmax - zmin) / Double_t(nlevels);
  if (gPad && gPad->GetLogz()) {
    if (zmax <= 0) return;
    if (zmin <= 0) zmin = 0.001 * zmax;
    zmin = TMath::Log10(zmin);
    zmax = TMath::Log10(zmax);
    dz = (zmax - zmin) / Double_t(nlevels);
  }
  for (Int_t level = 0; level < nlevels; ++level) fContour.fArray[level] = zmin + dz * Double_t(level);
}

Double_t TH1::GetContourLevel(Int_t level) const {
  return (level >= 0 && level < fContour.fN) ? fContour.fArray[level] : 0.0;
}

// ---------------------------------------------------------------------------------------------
// Drawing and directories

void TH1::Draw(Option_t* option) {
  FlushBuffer();
  TString opt1 = option;
  opt1.ToLower();
  TString opt2 = option;
  Ssiz_t index = opt1.Index("same");
  // "same" inside a graphical cut name in brackets is not the option.
  if (index >= 0) {
    Ssiz_t indb = opt1.Index("[");
    if (indb >= 0) {
      Ssiz_t indk = opt1.Index("]");
      if (index > indb && index < indk) index = -1;
    }
  }
  if (gPad) {
    if (index >= 0) {
      // "same" on an empty pad of the default range (0, 0) to (1, 1) draws as a first
      // object; a pad given a range of its own keeps it (drawn in that range, no frame).
      if (gPad->GetX1() == 0 && gPad->GetX2() == 1 && gPad->GetY1() == 0 && gPad->GetY2() == 1 &&
          gPad->GetListOfPrimitives()->GetSize() == 0)
        opt2.Remove(index, 4);
    } else {
      if (TestBit(kCanDelete)) gPad->GetListOfPrimitives()->Remove(this);
      gPad->Clear();
    }
    gPad->IncrementPaletteColor(1, opt1);
  } else if (index >= 0) {
    opt2.Remove(index, 4);
  }
  AppendPad(opt2.Data());
}

void TH1::RecursiveRemove(TObject* obj) {
  // Every deletion of an object marked for clean-up passes here: keep the common case short.
  if (fFunctions && obj != fFunctions && !fFunctions->IsEmpty()) fFunctions->RecursiveRemove(obj);
}

void TH1::SetDirectory(TDirectory* dir) {
  if (fDirectory == dir) return;
  if (fDirectory) fDirectory->Remove(this);
  fDirectory = dir;
  if (fDirectory) fDirectory->Append(this);
}

void TH1::DirectoryAutoAdd(TDirectory* dir) {
  if (TH1::AddDirectoryStatus()) {
    SetDirectory(dir);
    if (dir) ResetBit(kCanDelete);
  }
}

void TH1::AddDirectory(Bool_t add) { gAddDirectory = add; }
Bool_t TH1::AddDirectoryStatus() { return gAddDirectory; }

// ---------------------------------------------------------------------------------------------
// Streaming

// Where TH1's members live, for versions read by the file's layout.
template <>
struct rootlite::Members<TH1> {
  static const MemberTable<TH1>& Table() {
    static const MemberTable<TH1> t =
        MemberTable<TH1>()
            .Base<TNamed>("TNamed")
            .Base<TAttLine>("TAttLine")
            .Base<TAttFill>("TAttFill")
            .Base<TAttMarker>("TAttMarker")
            .Number("fNcells", &TH1::fNcells)
            .InPlace("fXaxis", [](TH1& h, TBuffer& b) { h.fXaxis.Streamer(b); })
            .InPlace("fYaxis", [](TH1& h, TBuffer& b) { h.fYaxis.Streamer(b); })
            .InPlace("fZaxis", [](TH1& h, TBuffer& b) { h.fZaxis.Streamer(b); })
            .Number("fBarOffset", &TH1::fBarOffset)
            .Number("fBarWidth", &TH1::fBarWidth)
            .Number("fEntries", &TH1::fEntries)
            .Number("fTsumw", &TH1::fTsumw)
            .Number("fTsumw2", &TH1::fTsumw2)
            .Number("fTsumwx", &TH1::fTsumwx)
            .Number("fTsumwx2", &TH1::fTsumwx2)
            .Number("fMaximum", &TH1::fMaximum)
            .Number("fMinimum", &TH1::fMinimum)
            .Number("fNormFactor", &TH1::fNormFactor)
            .Array("fContour", &TH1::fContour)
            .Array("fSumw2", &TH1::fSumw2)
            .String("fOption", &TH1::fOption)
            .InPlace("fFunctions", [](TH1& h, TBuffer& b) { h.ReadFunctions(b); })
            .Setter("fBuffer",
                    [](TH1& h, rootlite::GenericMember& m) {
                      delete[] h.fBuffer;
                      h.fBuffer = nullptr;
                      h.fBufferSize = Int_t(m.reals.size());
                      if (m.reals.empty()) return;
                      h.fBuffer = new Double_t[m.reals.size()];
                      std::copy(m.reals.begin(), m.reals.end(), h.fBuffer);
                    })
            .Setter("fBinStatErrOpt",
                    [](TH1& h, rootlite::GenericMember& m) {
                      const Long64_t v = m.integers.empty() ? Long64_t(TH1::kNormal) : m.integers[0];
                      h.fBinStatErrOpt = v >= TH1::kNormal && v <= TH1::kPoisson2 ? TH1::EBinErrorOpt(v) : TH1::kNormal;
                    })
            .Setter("fStatOverflows", [](TH1& h, rootlite::GenericMember& m) {
              const Long64_t v = m.integers.empty() ? Long64_t(TH1::kNeutral) : m.integers[0];
              h.fStatOverflows = v >= TH1::kIgnore && v <= TH1::kNeutral ? TH1::EStatOverflows(v) : TH1::kNeutral;
            });
    return t;
  }
};

namespace {
// Version 6 (ROOT 5) lacks fBinStatErrOpt, version 7 fStatOverflows; others are read by the
// file's layout.
constexpr rootlite::VersionWindow kTH1Versions{6, 8};
}  // namespace

void TH1::ReadFunctions(TBuffer& b) {
  DeleteFunctions(fFunctions);
  fFunctions->Streamer(b);
  // The histogram deletes its functions: each must be one read here, not a reference.
  b.AdoptElements(fFunctions, "TH1: a function belongs to another object");
  // Objects the list could not make are dropped.
  for (Int_t i = fFunctions->GetSize() - 1; i >= 0; --i)
    if (!fFunctions->At(i)) fFunctions->RemoveAt(i);
  // They belong to the histogram, not to the functions found by name (as ROOT's).
  for (TObject* o : *fFunctions)
    if (auto* f = dynamic_cast<TF1*>(o)) rootlite::UnregisterFunction(f);
}

void TH1::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    Version_t v = b.ReadVersion(&s, &c);
    if (!kTH1Versions.Contains(v)) return rootlite::ReadMemberWise(b, *this, "TH1", v, s, c);
    TNamed::Streamer(b);
    TAttLine::Streamer(b);
    TAttFill::Streamer(b);
    TAttMarker::Streamer(b);
    b >> fNcells;
    fXaxis.Streamer(b);
    fYaxis.Streamer(b);
    fZaxis.Streamer(b);
    b >> fBarOffset;
    b >> fBarWidth;
    b >> fEntries;
    b >> fTsumw;
    b >> fTsumw2;
    b >> fTsumwx;
    b >> fTsumwx2;
    b >> fMaximum;
    b >> fMinimum;
    b >> fNormFactor;
    fContour.Streamer(b);
    fSumw2.Streamer(b);
    b.ReadTString(fOption);
    ReadFunctions(b);
    b >> fBufferSize;
    Char_t isArray = 0;
    b >> isArray;
    delete[] fBuffer;
    fBuffer = nullptr;
    if (isArray && fBufferSize > 0) {
      if (size_t(fBufferSize) > b.Remaining() / sizeof(Double_t)) {
        b.SetError("TH1: entry buffer larger than the record");
        fBufferSize = 0;
      } else {
        fBuffer = new Double_t[fBufferSize];
        b.ReadFastArray(fBuffer, fBufferSize);
      }
    }
    Int_t errOpt = 0;
    if (v >= 7) b >> errOpt;
    fBinStatErrOpt = (errOpt >= kNormal && errOpt <= kPoisson2) ? EBinErrorOpt(errOpt) : kNormal;
    fStatOverflows = kNeutral;
    if (v >= 8) {
      Int_t statOverflows = kNeutral;
      b >> statOverflows;
      if (statOverflows >= kIgnore && statOverflows <= kNeutral) fStatOverflows = EStatOverflows(statOverflows);
    }
    b.CheckByteCount(s, c, "TH1");
    return;
  }
  // Written with the buffered entries in the bins (the buffer kept for later fills): the
  // record of a one-dimensional histogram carries no entry buffer. One of more axes keeps
  // the buffer it was read with, whose entries its bins do not hold.
  if (fBuffer) BufferEmpty();
  const bool writeBuffer = fBuffer && fBufferSize > 0 && fDimension != 1;
  UInt_t c = b.WriteVersion(TH1::Class_Version(), kTRUE);
  TNamed::Streamer(b);
  TAttLine::Streamer(b);
  TAttFill::Streamer(b);
  TAttMarker::Streamer(b);
  b << fNcells;
  fXaxis.Streamer(b);
  fYaxis.Streamer(b);
  fZaxis.Streamer(b);
  b << fBarOffset;
  b << fBarWidth;
  b << fEntries;
  b << fTsumw;
  b << fTsumw2;
  b << fTsumwx;
  b << fTsumwx2;
  b << fMaximum;
  b << fMinimum;
  b << fNormFactor;
  fContour.Streamer(b);
  fSumw2.Streamer(b);
  b.WriteTString(fOption);
  // A "->" member: the list's own streamer, without a class tag.
  fFunctions->Streamer(b);
  // A basic array with a count member: a presence byte, then the values.
  b << (writeBuffer ? fBufferSize : 0);
  if (writeBuffer) {
    b << Char_t(1);
    b.WriteFastArray(fBuffer, fBufferSize);
  } else {
    b << Char_t(0);
  }
  b << Int_t(fBinStatErrOpt);
  b << Int_t(fStatOverflows);
  b.SetByteCount(c, kTRUE);
  b.NoteClassWritten("TH1");
}

void TH1::CheckConsistency(TBuffer& b) {
  Long64_t expected = Long64_t(fXaxis.GetNbins()) + 2;
  if (fDimension > 1) expected *= Long64_t(fYaxis.GetNbins()) + 2;
  if (fDimension > 2) expected *= Long64_t(fZaxis.GetNbins()) + 2;
  if (expected == fNcells && StorageSize() == fNcells && (fSumw2.fN == 0 || fSumw2.fN == fNcells)) return;
  b.SetError(Form("%s: cells, axes and contents disagree", ClassName()));
  Error("Streamer", "inconsistent histogram record: %d cells, %d contents", fNcells, StorageSize());
  fXaxis.Set(1, 0, 1);
  fYaxis.Set(1, 0, 1);
  fZaxis.Set(1, 0, 1);
  fNcells = fDimension == 1 ? 3 : fDimension == 2 ? 9 : 27;
  SetStorageSize(0);
  SetStorageSize(fNcells);
  fSumw2.Set(0);
  fEntries = fTsumw = fTsumw2 = fTsumwx = fTsumwx2 = 0;
}
