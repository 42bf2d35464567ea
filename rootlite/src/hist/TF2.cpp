// TF2: a TF1 of two variables, with its y range, drawn through a sampled TH2D.
#include "TF2.h"

#include <algorithm>
#include <string>

#include "TBuffer.h"
#include "TH2.h"

TF2::TF2() : TF1() {}

TF2::TF2(const char* name, const char* formula, Double_t xmin, Double_t xmax, Double_t ymin, Double_t ymax)
    : TF1() {
  // The formula ctor of TF1 compiles for one variable: made here for two.
  TF1 parsed(name, formula, xmin, xmax);
  parsed.Copy(*this);
  SetTitle(formula);
  SetNdimForFormula(2);
  SetYRange(ymin, ymax);
}

TF2::~TF2() { delete fHistogram; }

void TF2::SetYRange(Double_t ymin, Double_t ymax) {
  fYmin = std::min(ymin, ymax);
  fYmax = std::max(ymin, ymax);
}

void TF2::GetRange(Double_t& xmin, Double_t& ymin, Double_t& xmax, Double_t& ymax) const {
  xmin = GetXmin();
  xmax = GetXmax();
  ymin = fYmin;
  ymax = fYmax;
}

void TF2::SetRange(Double_t xmin, Double_t ymin, Double_t xmax, Double_t ymax) {
  TF1::SetRange(xmin, xmax);
  SetYRange(ymin, ymax);
}

void TF2::SetNpy(Int_t npy) {
  const Int_t minPoints = 4, maxPoints = 10000;
  if (npy < minPoints || npy > maxPoints) {
    npy = std::max(minPoints, std::min(maxPoints, npy));
    Warning("SetNpy", "Number of points must be >=%d && <= %d, fNpy set to %d", minPoints, maxPoints, npy);
  }
  fNpy = npy;
}

Double_t TF2::Eval(Double_t x, Double_t y, Double_t z, Double_t t) const {
  const Double_t xx[4] = {x, y, z, t};
  return EvalPar(xx);
}

namespace {
// ROOT's mark of contour levels asked for but not yet computed.
constexpr Double_t kUndefinedLevel = -9999;
}  // namespace

TH2D* TF2::GetHistogram() {
  const Bool_t add = TH1::AddDirectoryStatus();
  TH1::AddDirectory(kFALSE);
  delete fHistogram;
  fHistogram = new TH2D(GetName(), GetTitle(), GetNpx(), GetXmin(), GetXmax(), fNpy, fYmin, fYmax);
  TH1::AddDirectory(add);
  fHistogram->SetBit(TH1::kNoStats);
  TAxis* axes[3] = {fHistogram->GetXaxis(), fHistogram->GetYaxis(), fHistogram->GetZaxis()};
  for (Int_t k = 0; k < 3; ++k)
    if (const TAxis* a = GetAxisAttributes(k)) axes[k]->ImportAttributes(a);
  for (Int_t iy = 1; iy <= fNpy; ++iy)
    for (Int_t ix = 1; ix <= GetNpx(); ++ix) {
      const Double_t x[2] = {fHistogram->GetXaxis()->GetBinCenter(ix), fHistogram->GetYaxis()->GetBinCenter(iy)};
      fHistogram->SetBinContent(ix, iy, EvalPar(x));
    }
  fHistogram->SetEntries(Double_t(GetNpx()) * fNpy);
  // Levels not given yet (-9999 first, as ROOT marks them) are spread over the values.
  if (fContour.fN > 0) {
    if (fContour.fArray[0] == kUndefinedLevel)
      fHistogram->SetContour(fContour.fN);
    else
      fHistogram->SetContour(fContour.fN, fContour.fArray);
  }
  return fHistogram;
}

void TF2::SetContour(Int_t nlevels, const Double_t* levels) {
  if (nlevels <= 0) {
    fContour.Set(0);
    return;
  }
  fContour.Set(nlevels);
  if (levels) {
    for (Int_t level = 0; level < nlevels; ++level) fContour.fArray[level] = levels[level];
  } else {
    fContour.fArray[0] = kUndefinedLevel;
  }
}

void TF2::SetContourLevel(Int_t level, Double_t value) {
  if (level < 0 || level >= fContour.fN) return;
  fContour.fArray[level] = value;
}

Int_t TF2::GetContour(Double_t* levels) {
  const Int_t nlevels = fContour.fN;
  if (levels)
    for (Int_t level = 0; level < nlevels; ++level) levels[level] = fContour.fArray[level];
  return nlevels;
}

Double_t TF2::GetContourLevel(Int_t level) const {
  return (level >= 0 && level < fContour.fN) ? fContour.fArray[level] : 0.0;
}

void TF2::Draw(Option_t* option) { GetHistogram()->Draw(option); }

void TF2::Copy(TObject& obj) const {
  TF1::Copy(obj);
  if (auto* f = dynamic_cast<TF2*>(&obj)) {
    f->fYmin = fYmin;
    f->fYmax = fYmax;
    f->fNpy = fNpy;
    f->fContour = fContour;
  }
}

// ROOT 6's TF2 (version 4): its TF1 part, the y range, the points along y, the contours.
void TF2::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    const Version_t v = b.ReadVersion(&s, &c);
    if (v != Class_Version()) {
      if (c) b.SkipObject(s, c);
      b.SetError(("TF2: class version " + std::to_string(v) + " is not one rootlite reads").c_str());
      return;
    }
    TF1::Streamer(b);
    b >> fYmin >> fYmax >> fNpy;
    fContour.Streamer(b);
    b.CheckByteCount(s, c, "TF2");
    return;
  }
  const UInt_t c = b.WriteVersion(Class_Version(), kTRUE);
  TF1::Streamer(b);
  b << fYmin << fYmax << fNpy;
  fContour.Streamer(b);
  b.SetByteCount(c, kTRUE);
  b.NoteClassWritten("TF2");
}
