// TH1: copies, and the bin-by-bin arithmetic of ROOT's TH1 (Add, Multiply, Divide) with its
// error propagation and statistics rules.
#include <cstring>

#include "TBuffer.h"
#include "TDirectory.h"
#include "TF1.h"
#include "TH1.h"
#include "TList.h"
#include "TMath.h"
#include "TProfile.h"
#include "TProfile2D.h"
#include "TProfile3D.h"

// ---------------------------------------------------------------------------------------------
// Copies

void TH1::CopyFrom(const TH1& other, KindStreamer stream) {
  // Copies by writing the other histogram into a memory buffer and reading it back into this one.
  // The caller supplies the streamer of its own class, so that class's fields travel too; the cast
  // is there because a streamer takes a non-const object in both directions.
  TBuffer out(TBuffer::kWrite);
  stream(const_cast<TH1&>(other), out);
  TBuffer in(out.Buffer(), size_t(out.Length()));
  // Streaming in replaces the bits; whether this object lives on the heap is its own fact.
  const UInt_t onHeap = GetBits() & kIsOnHeap;
  stream(*this, in);
  SetBitsRaw(GetBits() | onHeap);
  // A failed read is reported but not undone: the object keeps whatever was read.
  if (in.HasError()) Error("TH1", "copy of %s incomplete: %s", other.GetName(), in.ErrorText().c_str());
  // As ROOT's copy constructors, a copy leaves the functions behind (Clone takes them).
  if (fFunctions) fFunctions->Delete();
  // The copy starts detached and then joins the current directory, provided automatic registration
  // is on and there is one.
  fDirectory = nullptr;
  if (AddDirectoryStatus() && gDirectory) SetDirectory(gDirectory);
}

// The base is built empty and then filled by CopyFrom. The qualified Streamer call bypasses
// virtual dispatch, so writing and reading use the same layout even if other is of a derived
// class; the cast holds because both objects are TProfiles.
TProfile::TProfile(const TProfile& other) : TH1D() {
  CopyFrom(other, [](TH1& h, TBuffer& b) { static_cast<TProfile&>(h).TProfile::Streamer(b); });
}

// Same scheme as TProfile, with this class's own streamer; a base class streamer would lose the
// fields added here.
TProfile2D::TProfile2D(const TProfile2D& other) : TH2D() {
  CopyFrom(other, [](TH1& h, TBuffer& b) { static_cast<TProfile2D&>(h).TProfile2D::Streamer(b); });
}

// The streamer named here must match the class being constructed, since CopyFrom applies it to
// source and target alike.
TProfile3D::TProfile3D(const TProfile3D& other) : TH3D() {
  CopyFrom(other, [](TH1& h, TBuffer& b) { static_cast<TProfile3D&>(h).TProfile3D::Streamer(b); });
}

// Leaves the copying to TObject::Clone and adds the directory registration that constructors of
// histograms perform. If the clone is not a TH1 it is returned unregistered.
TObject* TH1::Clone(const char* newname) const {
  TObject* copy = TObject::Clone(newname);
  auto* h = dynamic_cast<TH1*>(copy);
  if (h && AddDirectoryStatus() && gDirectory) h->SetDirectory(gDirectory);
  return copy;
}

// ---------------------------------------------------------------------------------------------
// Checks shared by the operations

namespace {
Bool_t IsProfile(const TH1* h) { return dynamic_cast<const TProfile*>(h) != nullptr; }

// The weight of one value of an average histogram: 1/error^2; a zero error counts as a huge
// weight, or for an empty bin as the histogram's own scale of weights (its stats s).
Double_t AverageWeight(Double_t y, Double_t esq, Bool_t hasSumw2, const Double_t* s) {
  // A squared error of 0.25 gives weight 4. The order of the tests matters: a zero error means
  // different things with and without stored errors.
  if (esq) return 1. / esq;
  if (!hasSumw2) return 1.;
  if (y != 0) return 1.E200;
  // s[0] is the sum of weights and s[1] the sum of their squares. With 10 and 20 the scale is 2
  // and the weight 0.25; empty statistics fall back to a scale of 1.
  const Double_t sf = s[0] != 0 ? s[1] / s[0] : 1;
  return 1. / (sf * sf);
}

// Exact comparison without tolerance, so limits differing by rounding count as different. SameBins
// merely warns about that.
Bool_t SameLimits(const TAxis* a, const TAxis* b) {
  return a->GetXmin() == b->GetXmin() && a->GetXmax() == b->GetXmax();
}
}  // namespace

// Gatekeeper of the histogram operations: kFALSE means a message was issued and the caller must
// leave its bins alone. Different bin counts are refused, while different axis limits pass with a
// warning.
Bool_t TH1::SameBins(const TH1* h, const char* method, const char* verb) const {
  if (!h) {
    Error(method, "Attempt to %s a non-existing histogram", verb);
    return kFALSE;
  }
  // Both histograms' buffered entries go to their bins before the bins are compared.
  FlushBuffer();
  h->FlushBuffer();
  if (IsProfile(this) || IsProfile(h)) {
    Error(method, "profiles are not combined bin by bin here");
    return kFALSE;
  }
  // ROOT's words: Add "Attempt to add ...", Multiply and Divide "Cannot divide ...".
  const Bool_t attempt = std::strcmp(method, "Add") == 0;
  // The cell totals are compared too, because the callers run one loop up to fNcells over both
  // histograms.
  if (h->GetDimension() != fDimension || h->GetNbinsX() != GetNbinsX() ||
      (fDimension > 1 && h->GetNbinsY() != GetNbinsY()) || (fDimension > 2 && h->GetNbinsZ() != GetNbinsZ()) ||
      h->GetNcells() != fNcells) {
    if (attempt)
      Error(method, "Attempt to add histograms with different number of bins : nbins h1 = %d , nbins h2 =  %d",
            GetNbinsX(), h->GetNbinsX());
    else
      Error(method, "Cannot %s histograms with different number of bins", verb);
    return kFALSE;
  }
  // Operations pair bins by number, not by position, so with unequal limits the contents are still
  // combined although the bins cover different ranges.
  if (!SameLimits(h->GetXaxis(), &fXaxis) || (fDimension > 1 && !SameLimits(h->GetYaxis(), &fYaxis)) ||
      (fDimension > 2 && !SameLimits(h->GetZaxis(), &fZaxis))) {
    if (attempt)
      Warning(method, "Attempt to add histograms with different axis limits");
    else
      Warning(method, "%s histograms with different axis limits", std::strcmp(verb, "divide") == 0 ? "Dividing" : "Multiplying");
  }
  return kTRUE;
}

// ---------------------------------------------------------------------------------------------
// Add

Bool_t TH1::Add(const TH1* h1, Double_t c1) {
  if (!SameBins(h1, "Add", "add")) return kFALSE;
  // Error storage is switched on before any bin changes. Without it the fSumw2.fN tests below
  // would drop the errors h1 carries.
  if (fSumw2.fN == 0 && h1->GetSumw2N() != 0) Sumw2();
  // Taken before the bins change. The absolute value keeps the count non-negative: 10 entries
  // minus 30 gives 20.
  const Double_t entries = TMath::Abs(GetEntries() + c1 * h1->GetEntries());
  // Statistics are kept only for positive coefficients: a subtraction could make variances
  // negative, so they are then recomputed from the bins.
  const Bool_t resetStats = c1 < 0;
  // These also scale the weights of average histograms below. For a negative c1 they stay zero,
  // and AverageWeight then uses a scale of 1.
  Double_t s1[kNstat] = {0}, s2[kNstat] = {0};
  if (!resetStats) {
    GetStats(s1);
    h1->GetStats(s2);
  }
  SetMinimum();
  SetMaximum();
  Double_t factor = 1;
  // A histogram with a normalisation factor is added as normalised: factor 100 over a sum of
  // weights of 50 doubles its contents and quadruples its squared errors.
  if (h1->GetNormFactor() != 0) factor = h1->GetNormFactor() / h1->GetSumOfWeights();
  for (Int_t bin = 0; bin < fNcells; ++bin) {
    if (TestBit(kIsAverage) && h1->TestBit(kIsAverage)) {
      // Average histograms are combined by their errors, not summed.
      const Double_t y1 = h1->RetrieveBinContent(bin), y2 = RetrieveBinContent(bin);
      // The numbering crosses over: y1 and w1 belong to h1, whose statistics are in s2, while y2
      // and w2 belong to this histogram with s1.
      const Double_t w1 = AverageWeight(y1, h1->GetBinErrorSqUnchecked(bin), h1->GetSumw2N() != 0, s2);
      const Double_t w2 = AverageWeight(y2, GetBinErrorSqUnchecked(bin), fSumw2.fN != 0, s1);
      // Neither c1 nor factor enters here. Values 10 and 20 with squared errors 1 and 4 weigh 1
      // and 0.25, giving 15 / 1.25 = 12 with squared error 0.8.
      UpdateBinContent(bin, (w1 * y1 + w2 * y2) / (w1 + w2));
      if (fSumw2.fN) {
        const Double_t err2 = 1. / (w1 + w2);
        // Two filled bins of zero error weigh 1.E200 each; their combined 5.E-201 is turned back
        // into an exact zero.
        fSumw2.fArray[bin] = err2 < 1.E-200 ? 0 : err2;
      }
      continue;
    }
    AddBinContent(bin, c1 * factor * h1->RetrieveBinContent(bin));
    if (fSumw2.fN) fSumw2.fArray[bin] += c1 * c1 * factor * factor * h1->GetBinErrorSqUnchecked(bin);
  }
  if (resetStats) {
    // Returns without using the entries computed above; the statistics and the count are left to
    // ResetStats.
    ResetStats();
    return kTRUE;
  }
  // Index 1 is the sum of squared weights and so scales with c1 squared; the others are linear.
  // With c1 = 2, sums of 5 and 5 in the added histogram contribute 10 and 20.
  for (Int_t i = 0; i < kNstat; ++i) s1[i] += (i == 1 ? c1 * c1 : c1) * s2[i];
  PutStats(s1);
  SetEntries(entries);
  return kTRUE;
}

Bool_t TH1::Add(const TH1* h1, const TH1* h2, Double_t c1, Double_t c2) {
  // This form overwrites the contents with c1 * h1 + c2 * h2. This histogram supplies just the
  // binning, which both operands have to match.
  if (!h1 || !h2) {
    Error("Add", "Attempt to add a non-existing histogram");
    return kFALSE;
  }
  if (!SameBins(h1, "Add", "add") || !SameBins(h2, "Add", "add")) return kFALSE;
  if (fSumw2.fN == 0 && (h1->GetSumw2N() != 0 || h2->GetSumw2N() != 0)) Sumw2();
  const Double_t entries = TMath::Abs(c1 * h1->GetEntries() + c2 * h2->GetEntries());
  // Coefficients of opposite sign make it a subtraction, for which the statistics are rebuilt from
  // the bins as in the one-operand Add.
  const Bool_t resetStats = c1 * c2 < 0;
  Double_t s1[kNstat] = {0}, s2[kNstat] = {0}, s3[kNstat] = {0};
  if (!resetStats) {
    h1->GetStats(s1);
    h2->GetStats(s2);
    // Combined before the loop, because h1 or h2 may be this histogram and would then no longer
    // give its old statistics.
    for (Int_t i = 0; i < kNstat; ++i) s3[i] = i == 1 ? c1 * c1 * s1[i] + c2 * c2 * s2[i] : c1 * s1[i] + c2 * s2[i];
  }
  SetMinimum();
  SetMaximum();
  for (Int_t bin = 0; bin < fNcells; ++bin) {
    // Read both before writing: this may be h1 or h2.
    const Double_t y = c1 * h1->RetrieveBinContent(bin) + c2 * h2->RetrieveBinContent(bin);
    const Double_t e2 =
        c1 * c1 * h1->GetBinErrorSqUnchecked(bin) + c2 * c2 * h2->GetBinErrorSqUnchecked(bin);
    UpdateBinContent(bin, y);
    // Stored from the value computed before the content update, since that update may change what
    // an operand that is this histogram reports.
    if (fSumw2.fN) fSumw2.fArray[bin] = e2;
  }
  if (resetStats) {
    ResetStats();
    return kTRUE;
  }
  PutStats(s3);
  SetEntries(entries);
  return kTRUE;
}

namespace {
// The average of f over [a, b] by Simpson's rule on 100 intervals.
Double_t BinAverage(const TF1* f, Double_t a, Double_t b) {
  // Simpson's rule needs an even number of intervals.
  const Int_t n = 100;
  const Double_t h = (b - a) / n;
  Double_t sum = f->Eval(a) + f->Eval(b);
  for (Int_t i = 1; i < n; ++i) sum += (i % 2 ? 4 : 2) * f->Eval(a + i * h);
  // Dividing by the width turns the integral into a mean, and needs b to differ from a. For a
  // constant 5 the weights sum to 300, so 1500 / 300 gives 5 again.
  return sum * h / 3 / (b - a);
}
}  // namespace

// Adds c1 times the function to the cells, under- and overflow included, taking its value at the
// bin centre or, with "i" in one dimension, its mean over the bin.
Bool_t TH1::Add(TF1* f1, Double_t c1, Option_t* option) {
  FlushBuffer();
  if (!f1) {
    Error("Add", "Attempt to add a non-existing function");
    return kFALSE;
  }
  TString opt = option;
  opt.ToLower();
  const Bool_t integral = opt.Contains("i");
  // The statistics are recomputed from the new contents.
  Double_t zero[kNstat] = {0};
  PutStats(zero);
  SetMinimum();
  SetMaximum();
  // For a missing axis the loop runs once, with bin 0, so the same three loops serve one to three
  // dimensions.
  const Int_t ny = fDimension > 1 ? fYaxis.GetNbins() + 1 : 0;
  const Int_t nz = fDimension > 2 ? fZaxis.GetNbins() + 1 : 0;
  for (Int_t binz = 0; binz <= nz; ++binz)
    for (Int_t biny = 0; biny <= ny; ++biny)
      for (Int_t binx = 0; binx <= fXaxis.GetNbins() + 1; ++binx) {
        const Double_t x = fXaxis.GetBinCenter(binx);
        const Double_t y = fYaxis.GetBinCenter(biny), z = fZaxis.GetBinCenter(binz);
        // The function's range is tested on x alone, by the bin centre; a cell outside keeps its
        // content.
        if (x < f1->GetXmin() || x > f1->GetXmax()) continue;
        Double_t value;
        if (integral && fDimension == 1)
          value = BinAverage(f1, fXaxis.GetBinLowEdge(binx), fXaxis.GetBinUpEdge(binx));
        else
          value = f1->Eval(x, y, z);
        AddBinContent(GetBin(binx, biny, binz), c1 * value);
      }
  return kTRUE;
}

// ---------------------------------------------------------------------------------------------
// Multiply and Divide

namespace {
// Calls f(bin, c1 * f1(centre)) for every cell whose centre lies in the function's range.
template <class F>
void ForEachCellInFunction(TH1& h, const TF1& f1, Double_t c1, F f) {
  // Under- and overflow cells are visited too. Each cell comes up once, so the callback may
  // overwrite it, and cells outside the function's x range are never passed on.
  const Int_t dim = h.GetDimension();
  const TAxis *xa = h.GetXaxis(), *ya = h.GetYaxis(), *za = h.GetZaxis();
  const Int_t ny = dim > 1 ? ya->GetNbins() + 1 : 0, nz = dim > 2 ? za->GetNbins() + 1 : 0;
  for (Int_t binz = 0; binz <= nz; ++binz)
    for (Int_t biny = 0; biny <= ny; ++biny)
      for (Int_t binx = 0; binx <= xa->GetNbins() + 1; ++binx) {
        const Double_t x = xa->GetBinCenter(binx);
        if (x < f1.GetXmin() || x > f1.GetXmax()) continue;
        f(h.GetBin(binx, biny, binz), c1 * f1.Eval(x, ya->GetBinCenter(biny), za->GetBinCenter(binz)));
      }
}
}  // namespace

// Scales cells by the function's value at their centre. Cells outside its range keep their content
// and are not set to zero.
Bool_t TH1::Multiply(TF1* f1, Double_t c1) {
  FlushBuffer();
  if (!f1) {
    Error("Multiply", "Attempt to multiply by a non-existing function");
    return kFALSE;
  }
  SetMinimum();
  SetMaximum();
  ForEachCellInFunction(*this, *f1, c1, [this](Int_t bin, Double_t cu) {
    UpdateBinContent(bin, RetrieveBinContent(bin) * cu);
    // The function counts as exact, so squared errors scale with cu squared: content 6 with
    // squared error 6 and cu = 2 becomes 12 with 24.
    if (fSumw2.fN) fSumw2.fArray[bin] = cu * cu * fSumw2.fArray[bin];
  });
  ResetStats();
  return kTRUE;
}

// Counterpart of the multiplication by a function, with the same treatment of cells outside the
// range.
Bool_t TH1::Divide(TF1* f1, Double_t c1) {
  FlushBuffer();
  if (!f1) {
    Error("Divide", "Attempt to divide by a non-existing function");
    return kFALSE;
  }
  SetMinimum();
  SetMaximum();
  ForEachCellInFunction(*this, *f1, c1, [this](Int_t bin, Double_t cu) {
    // Where the function vanishes, content and error are set to 0 in place of an infinity.
    UpdateBinContent(bin, cu ? RetrieveBinContent(bin) / cu : 0);
    if (fSumw2.fN) fSumw2.fArray[bin] = cu ? fSumw2.fArray[bin] / (cu * cu) : 0;
  });
  ResetStats();
  return kTRUE;
}

Bool_t TH1::Multiply(const TH1* h1) {
  if (!SameBins(h1, "Multiply", "multiply")) return kFALSE;
  if (fSumw2.fN == 0 && h1->GetSumw2N() != 0) Sumw2();
  SetMinimum();
  SetMaximum();
  for (Int_t i = 0; i < fNcells; ++i) {
    // Contents and errors of both operands are read before the update, so h1 may be this histogram
    // and the error formula still sees the old values.
    const Double_t c0 = RetrieveBinContent(i), c1 = h1->RetrieveBinContent(i);
    const Double_t e0sq = GetBinErrorSqUnchecked(i), e1sq = h1->GetBinErrorSqUnchecked(i);
    UpdateBinContent(i, c0 * c1);
    // Errors are propagated as uncorrelated: 4 with squared error 4 times 3 with squared error 1
    // gives 12 with 4 * 9 + 1 * 16 = 52.
    if (fSumw2.fN) fSumw2.fArray[i] = e0sq * c1 * c1 + e1sq * c0 * c0;
  }
  // The old sums do not describe the product, so the statistics are derived afresh after the loop.
  ResetStats();
  return kTRUE;
}

Bool_t TH1::Multiply(const TH1* h1, const TH1* h2, Double_t c1, Double_t c2, Option_t* /*option*/) {
  if (!h1 || !h2) {
    Error("Multiply", "Attempt to multiply a non-existing histogram");
    return kFALSE;
  }
  // Both operands are checked against this histogram, which also ensures that they match each
  // other.
  if (!SameBins(h1, "Multiply", "multiply") || !SameBins(h2, "Multiply", "multiply")) return kFALSE;
  if (fSumw2.fN == 0 && (h1->GetSumw2N() != 0 || h2->GetSumw2N() != 0)) Sumw2();
  SetMinimum();
  SetMaximum();
  const Double_t c1sq = c1 * c1, c2sq = c2 * c2;
  for (Int_t i = 0; i < fNcells; ++i) {
    const Double_t b1 = h1->RetrieveBinContent(i), b2 = h2->RetrieveBinContent(i);
    const Double_t e1sq = h1->GetBinErrorSqUnchecked(i), e2sq = h2->GetBinErrorSqUnchecked(i);
    UpdateBinContent(i, c1 * b1 * c2 * b2);
    // The coefficients are exact factors. With c1 = 2, c2 = 1 and the values 4 and 3 of squared
    // errors 4 and 1, the content is 24 and the squared error 4 * 52 = 208.
    if (fSumw2.fN) fSumw2.fArray[i] = c1sq * c2sq * (e1sq * b2 * b2 + e2sq * b1 * b1);
  }
  ResetStats();
  return kTRUE;
}

Bool_t TH1::Divide(const TH1* h1) {
  if (!SameBins(h1, "Divide", "divide")) return kFALSE;
  if (fSumw2.fN == 0 && h1->GetSumw2N() != 0) Sumw2();
  // A range set beforehand stays, as in ROOT (ratio plots set it on the copy they divide).
  for (Int_t i = 0; i < fNcells; ++i) {
    const Double_t c0 = RetrieveBinContent(i), c1 = h1->RetrieveBinContent(i);
    const Double_t e0sq = GetBinErrorSqUnchecked(i), e1sq = h1->GetBinErrorSqUnchecked(i);
    // An empty denominator yields 0, for the content here and for the error below.
    UpdateBinContent(i, c1 ? c0 / c1 : 0);
    if (!fSumw2.fN) continue;
    const Double_t c1sq = c1 * c1;
    // Uncorrelated propagation for a ratio: 6 with squared error 4 over 2 with squared error 1
    // gives 3 with (4 * 4 + 1 * 36) / 16 = 3.25.
    fSumw2.fArray[i] = c1 ? (e0sq * c1sq + e1sq * c0 * c0) / (c1sq * c1sq) : 0;
  }
  ResetStats();
  return kTRUE;
}

// Fills this histogram with c1 * h1 / (c2 * h2). An option containing "b" selects binomial errors,
// meant for a numerator that is a subset of the denominator.
Bool_t TH1::Divide(const TH1* h1, const TH1* h2, Double_t c1, Double_t c2, Option_t* option) {
  if (!h1 || !h2) {
    Error("Divide", "Attempt to divide a non-existing histogram");
    return kFALSE;
  }
  TString opt = option;
  opt.ToLower();
  const Bool_t binomial = opt.Contains("b");
  if (!SameBins(h1, "Divide", "divide") || !SameBins(h2, "Divide", "divide")) return kFALSE;
  // Checked before the loop, so a refused call leaves the bin contents unchanged.
  if (!c2) {
    Error("Divide", "Coefficient of dividing histogram cannot be zero");
    return kFALSE;
  }
  // Binomial errors cannot be derived from the ratio's content, so storage is switched on even if
  // neither operand has any.
  if (fSumw2.fN == 0 && (h1->GetSumw2N() != 0 || h2->GetSumw2N() != 0 || binomial)) Sumw2();
  SetMinimum();
  SetMaximum();
  for (Int_t i = 0; i < fNcells; ++i) {
    const Double_t b1 = h1->RetrieveBinContent(i), b2 = h2->RetrieveBinContent(i);
    const Double_t e1sq = h1->GetBinErrorSqUnchecked(i), e2sq = h2->GetBinErrorSqUnchecked(i);
    UpdateBinContent(i, b2 ? c1 * b1 / (c2 * b2) : 0);
    if (!fSumw2.fN) continue;
    if (b2 == 0) {
      fSumw2.fArray[i] = 0;
      continue;
    }
    const Double_t b1sq = b1 * b1, b2sq = b2 * b2;
    // For 3 of 4 with squared errors 3 and 4: (1 - 1.5) * 3 + 9 * 4 / 16 = 0.75, over 16 is
    // 0.046875, which equals p(1 - p)/n for p = 0.75 and n = 4.
    if (binomial) {
      // Binomial errors ignore c1 and c2; a ratio of 1 has no error. The form holds for
      // weighted histograms too.
      fSumw2.fArray[i] = b1 != b2 ? TMath::Abs(((1. - 2. * b1 / b2) * e1sq + b1sq * e2sq / b2sq) / b2sq) : 0;
    } else {
      const Double_t c1sq = c1 * c1, c2sq = c2 * c2;
      // The c2 powers reduce to an overall factor (c1 / c2) squared on the error of the plain
      // ratio.
      fSumw2.fArray[i] = c1sq * c2sq * (e1sq * b2sq + e2sq * b1sq) / (c2sq * c2sq * b2sq * b2sq);
    }
  }
  // Comes before the entry count is set, so that the binomial count below is the one that stays.
  ResetStats();
  // A binomial ratio counts the entries of its denominator.
  if (binomial) SetEntries(h2->GetEntries());
  return kTRUE;
}
