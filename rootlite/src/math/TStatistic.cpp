// TStatistic: a running mean and second moment with weights, streamed from its class entry.
#include "TStatistic.h"

#include <cmath>
#include <limits>
#include <vector>

#include "TCollection.h"
#include "TError.h"
#include "meta/EntryStreamer.h"

template <>
struct rootlite::Members<TStatistic> {
  static const EntryMembers<TStatistic>& Entry() {
    static const EntryMembers<TStatistic> m = EntryMembers<TStatistic>()
                                                  .Base<TObject>("TObject")
                                                  .String("fName", &TStatistic::fName)
                                                  .Number("fN", &TStatistic::fN)
                                                  .Number("fW", &TStatistic::fW)
                                                  .Number("fW2", &TStatistic::fW2)
                                                  .Number("fM", &TStatistic::fM)
                                                  .Number("fM2", &TStatistic::fM2)
                                                  .Number("fMin", &TStatistic::fMin)
                                                  .Number("fMax", &TStatistic::fMax);
    return m;
  }
  static const MemberTable<TStatistic>& Table() { return Entry().Table(); }
};

void TStatistic::Streamer(TBuffer& b) { rootlite::StreamByEntry(b, *this, rootlite::Members<TStatistic>::Entry()); }

TStatistic::TStatistic(const char* name)
    : fName(name ? name : ""),
      fMin(std::numeric_limits<Double_t>::max()),
      fMax(-std::numeric_limits<Double_t>::max()) {}

TStatistic::TStatistic(const char* name, Int_t n, const Double_t* val, const Double_t* w) : TStatistic(name) {
  if (!val) return;
  for (Int_t i = 0; i < n; ++i) Fill(val[i], w ? w[i] : 1.);
}

TStatistic::~TStatistic() = default;

Double_t TStatistic::GetVar() const {
  if (!(fW > 0)) return -1;
  return fN > 1 ? (fM2 / fW) * (fN / (fN - 1.)) : 0;
}

Double_t TStatistic::GetRMS() const {
  const Double_t var = GetVar();
  return var > 0 ? std::sqrt(var) : -1;
}

Double_t TStatistic::GetMeanErr() const {
  if (!(fW > 0)) return 0;
  // ROOT divides by the truncated effective count; a weighting whose effective count is
  // below one has no defined error.
  const Long64_t neff = GetNeff();
  return neff > 0 ? std::sqrt(GetVar() / neff) : 0;
}

void TStatistic::Fill(Double_t val, Double_t w) {
  if (w == 0) return;
  const Double_t total = fW + w;
  if (total == 0) {
    Warning("Fill", "Sum of weights is zero - ignore current data point");
    return;
  }
  ++fN;
  fM += w * val;
  if (val < fMin) fMin = val;
  if (val > fMax) fMax = val;
  // The moment grows by w (total val - sum)^2 / (total fW), the sum now including val.
  if (fW != 0) {
    const Double_t r = total * val - fM;
    fM2 += w * r * r / (total * fW);
  }
  fW = total;
  fW2 += w * w;
}

Int_t TStatistic::Merge(TCollection* in) {
  std::vector<const TStatistic*> parts;
  if (fN != 0) parts.push_back(this);
  if (in)
    for (Int_t i = 0; i < in->GetSize(); ++i)
      if (const auto* s = dynamic_cast<const TStatistic*>(in->At(i)))
        if (s != this && s->fN != 0) parts.push_back(s);
  if (parts.empty()) return 0;
  Long64_t n = parts[0]->fN;
  Double_t w = parts[0]->fW, w2 = parts[0]->fW2, m = parts[0]->fM, m2 = parts[0]->fM2;
  Double_t lo = parts[0]->fMin, hi = parts[0]->fMax;
  for (size_t i = 1; i < parts.size(); ++i) {
    const TStatistic& c = *parts[i];
    // The pooled second moment: both moments plus the spread of the two means.
    const Double_t d = c.fW / w * m - c.fM;
    m2 += c.fM2 + w / (c.fW * (c.fW + w)) * d * d;
    m += c.fM;
    w += c.fW;
    w2 += c.fW2;
    n += c.fN;
    if (c.fMin < lo) lo = c.fMin;
    if (c.fMax > hi) hi = c.fMax;
  }
  fN = n;
  fW = w;
  fW2 = w2;
  fM = m;
  fM2 = m2;
  fMin = lo;
  fMax = hi;
  return Int_t(parts.size());
}

void TStatistic::Print(Option_t*) const {
  Printf(" OBJ: TStatistic\t %s \t Mean = %.5g +- %.4g \t RMS = %.5g \t Count = %lld \t Min = %.5g \t Max = %.5g",
         fName.Data(), GetMean(), GetMeanErr(), GetRMS(), static_cast<long long>(fN), fMin, fMax);
}
