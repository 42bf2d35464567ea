// TAxis: binning, bin lookup, displayed range and streaming.
#include "TAxis.h"

#include "TAxisModLab.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "TBuffer.h"
#include "TH1.h"
#include "TList.h"
#include "TMath.h"
#include "TObjString.h"
#include "meta/MemberWise.h"

TAxis::TAxis() : TNamed(), TAttAxis() {}

TAxis::TAxis(Int_t nbins, Double_t xmin, Double_t xmax) : TNamed(), TAttAxis() { Set(nbins, xmin, xmax); }

TAxis::TAxis(Int_t nbins, const Double_t* xbins) : TNamed(), TAttAxis() { Set(nbins, xbins); }

TAxis::~TAxis() {
  if (fLabels) {
    fLabels->Delete();
    delete fLabels;
  }
  if (fModLabs) {
    fModLabs->Delete();
    delete fModLabs;
  }
}

void TAxis::Set(Int_t nbins, Double_t xmin, Double_t xmax) {
  fNbins = nbins;
  fXmin = xmin;
  fXmax = xmax;
  if (!fParent) SetDefaults();
  if (fXbins.fN > 0) fXbins.Set(0);
}

void TAxis::Set(Int_t nbins, const Double_t* xbins) {
  fNbins = nbins;
  fXbins.Set(fNbins + 1);
  for (Int_t bin = 0; bin <= fNbins; ++bin) fXbins.fArray[bin] = xbins[bin];
  for (Int_t bin = 1; bin <= fNbins; ++bin)
    if (fXbins.fArray[bin] < fXbins.fArray[bin - 1]) Error("Set", "bins must be in increasing order");
  fXmin = fXbins.fArray[0];
  fXmax = fXbins.fArray[fNbins];
  if (!fParent) SetDefaults();
}

void TAxis::Set(Int_t nbins, const Float_t* xbins) {
  std::vector<Double_t> edges(xbins, xbins + (nbins > 0 ? nbins + 1 : 1));
  Set(nbins, edges.data());
}

void TAxis::ChangeLabel(Int_t labNum, Double_t labAngle, Double_t labSize, Int_t labAlign, Int_t labColor,
                        Int_t labFont, const TString& labText) {
  rootlite::ChangeAxisLabel(fModLabs, labNum, labAngle, labSize, labAlign, labColor, labFont, labText);
}

void TAxis::SetBinLabel(Int_t bin, const char* label) {
  if (bin < 1 || bin > fNbins) {
    Error("SetBinLabel", "Illegal bin number: %d", bin);
    return;
  }
  if (!fLabels) fLabels = new THashList();
  for (TObject* obj : *fLabels) {
    if (static_cast<Int_t>(obj->GetUniqueID()) == bin) {
      static_cast<TObjString*>(obj)->SetString(label ? label : "");
      return;
    }
  }
  TObjString* str = new TObjString(label ? label : "");
  str->SetUniqueID(static_cast<UInt_t>(bin));
  fLabels->Add(str);
}

const char* TAxis::GetBinLabel(Int_t bin) const {
  if (!fLabels) return "";
  for (TObject* obj : *fLabels)
    if (static_cast<Int_t>(obj->GetUniqueID()) == bin) return static_cast<TObjString*>(obj)->GetName();
  return "";
}

void TAxis::LabelsOption(Option_t* option) {
  TString opt = option ? option : "";
  opt.ToLower();
  const struct {
    const char* letter;
    UInt_t bit;
  } kinds[] = {{"h", kLabelsHori}, {"v", kLabelsVert}, {"d", kLabelsDown}, {"u", kLabelsUp}};
  for (const auto& k : kinds) {
    if (!opt.Contains(k.letter)) continue;
    for (const auto& other : kinds) ResetBit(other.bit);
    SetBit(k.bit);
  }
}

void TAxis::SetDefaults() {
  fFirst = 0;
  fLast = 0;
  fBits2 = 0;
  char letter[2] = {GetName()[0], 0};
  TAttAxis::ResetAttAxis(letter);
  fTimeDisplay = kFALSE;
  SetTimeFormat();
}

Int_t TAxis::FindBin(Double_t x) { return FindFixBin(x); }

Int_t TAxis::FindFixBin(Double_t x) const {
  if (x < fXmin) return 0;
  // Written so that NaN lands in the overflow too.
  if (!(x < fXmax)) return fNbins + 1;
  if (!fXbins.fN) return 1 + Int_t(fNbins * (x - fXmin) / (fXmax - fXmin));
  return 1 + Int_t(TMath::BinarySearch(Long64_t(fXbins.fN), fXbins.fArray, x));
}

Double_t TAxis::GetBinCenter(Int_t bin) const {
  if (!fXbins.fN || bin < 1 || bin > fNbins) {
    Double_t binwidth = (fXmax - fXmin) / fNbins;
    return fXmin + (bin - 1) * binwidth + 0.5 * binwidth;
  }
  return 0.5 * (fXbins.fArray[bin] + fXbins.fArray[bin - 1]);
}

Double_t TAxis::GetBinLowEdge(Int_t bin) const {
  if (fXbins.fN && bin > 0 && bin <= fNbins) return fXbins.fArray[bin - 1];
  Double_t binwidth = (fXmax - fXmin) / fNbins;
  return fXmin + (bin - 1) * binwidth;
}

Double_t TAxis::GetBinUpEdge(Int_t bin) const {
  if (!fXbins.fN || bin < 1 || bin > fNbins) {
    Double_t binwidth = (fXmax - fXmin) / fNbins;
    return fXmin + bin * binwidth;
  }
  return fXbins.fArray[bin];
}

Double_t TAxis::GetBinWidth(Int_t bin) const {
  if (fNbins <= 0) return 0;
  if (fXbins.fN <= 0) return (fXmax - fXmin) / fNbins;
  if (bin > fNbins) bin = fNbins;
  if (bin < 1) bin = 1;
  return fXbins.fArray[bin] - fXbins.fArray[bin - 1];
}

Int_t TAxis::GetFirst() const { return TestBit(kAxisRange) ? fFirst : 1; }

Int_t TAxis::GetLast() const { return TestBit(kAxisRange) ? fLast : fNbins; }

void TAxis::SetRange(Int_t first, Int_t last) {
  const Int_t nCells = fNbins + 1;  // bins and overflow
  if (last < first || (first < 0 && last < 0) || (first > nCells && last > nCells) ||
      (first == 0 && last == 0)) {
    fFirst = 1;
    fLast = fNbins;
    SetBit(kAxisRange, kFALSE);
  } else {
    fFirst = std::max(first, 0);
    fLast = std::min(last, nCells);
    SetBit(kAxisRange, kTRUE);
  }
}

void TAxis::SetRangeUser(Double_t ufirst, Double_t ulast) {
  if (!std::strstr(GetName(), "xaxis")) {
    TH1* hobj = dynamic_cast<TH1*>(fParent);
    if (hobj && ((hobj->GetDimension() == 2 && std::strstr(GetName(), "zaxis")) ||
                 (hobj->GetDimension() == 1 && std::strstr(GetName(), "yaxis")))) {
      hobj->SetMinimum(ufirst);
      hobj->SetMaximum(ulast);
      return;
    }
  }
  Int_t ifirst = FindFixBin(ufirst);
  Int_t ilast = FindFixBin(ulast);
  // A limit on a bin edge selects the bin starting there, not the one ending there.
  if (GetBinUpEdge(ifirst) <= ufirst) ifirst += 1;
  if (GetBinLowEdge(ilast) >= ulast) ilast -= 1;
  SetRange(ifirst, ilast);
}

void TAxis::SetTicks(Option_t* option) {
  ResetBit(kTickPlus);
  ResetBit(kTickMinus);
  if (std::strchr(option, '+')) SetBit(kTickPlus);
  if (std::strchr(option, '-')) SetBit(kTickMinus);
}

const char* TAxis::GetTicks() const {
  if (TestBit(kTickPlus) && TestBit(kTickMinus)) return "+-";
  if (TestBit(kTickMinus)) return "-";
  return "+";
}

void TAxis::ImportAttributes(const TAxis* axis) {
  SetTitle(axis->GetTitle());
  axis->TAttAxis::Copy(*this);
  const UInt_t kept[] = {kDecimals, kTickPlus, kTickMinus, kCenterTitle, kCenterLabels, kRotateTitle,
                         kNoExponent, kLabelsHori, kLabelsVert, kLabelsDown, kLabelsUp, kMoreLogLabels};
  for (UInt_t bit : kept) SetBit(bit, axis->TestBit(bit));
  SetTimeDisplay(axis->GetTimeDisplay());
  SetTimeFormat(axis->GetTimeFormat());
}

// Where TAxis's members live, for versions read by the file's layout.
template <>
struct rootlite::Members<TAxis> {
  static void ReadLabels(TAxis& a, TBuffer& b) {
    if (a.fLabels) {
      a.fLabels->Delete();
      delete a.fLabels;
    }
    a.fLabels = b.ReadOwnedObject<THashList>("TAxis: labels are not a list of their own");
    b.AdoptElements(a.fLabels, "TAxis: a label belongs to another object");
  }
  static void ReadModLabs(TAxis& a, TBuffer& b) {
    if (a.fModLabs) {
      a.fModLabs->Delete();
      delete a.fModLabs;
    }
    a.fModLabs = b.ReadOwnedObject<TList>("TAxis: label changes are not a list of their own");
    b.AdoptElements(a.fModLabs, "TAxis: a label change belongs to another object");
  }
  static const MemberTable<TAxis>& Table() {
    static const MemberTable<TAxis> t =
        MemberTable<TAxis>()
            .InPlace("TNamed", [](TAxis& a, TBuffer& b) { a.TNamed::Streamer(b); })
            .InPlace("TAttAxis", [](TAxis& a, TBuffer& b) { a.TAttAxis::Streamer(b); })
            .Number("fNbins", &TAxis::fNbins)
            .Number("fXmin", &TAxis::fXmin)
            .Number("fXmax", &TAxis::fXmax)
            .Array("fXbins", &TAxis::fXbins)
            .Number("fFirst", &TAxis::fFirst)
            .Number("fLast", &TAxis::fLast)
            .Number("fBits2", &TAxis::fBits2)
            .Number("fTimeDisplay", &TAxis::fTimeDisplay)
            .String("fTimeFormat", &TAxis::fTimeFormat)
            .InPlace("fLabels", &ReadLabels)
            .InPlace("fModLabs", &ReadModLabs);
    return t;
  }
};

namespace {
// Version 9 (ROOT 5) lacks fModLabs; others are read by the file's layout.
constexpr rootlite::VersionWindow kTAxisVersions{9, 10};
}  // namespace

void TAxis::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    Version_t v = b.ReadVersion(&s, &c);
    if (!kTAxisVersions.Contains(v)) {
      rootlite::ReadMemberWise(b, *this, "TAxis", v, s, c);
      if (fNbins < 1 || (fXbins.fN != 0 && fXbins.fN != fNbins + 1)) {
        b.SetError("TAxis: inconsistent number of bins");
        fNbins = 1;
        fXbins.Set(0);
      }
      return;
    }
    TNamed::Streamer(b);
    TAttAxis::Streamer(b);
    b >> fNbins;
    b >> fXmin;
    b >> fXmax;
    fXbins.Streamer(b);
    b >> fFirst;
    b >> fLast;
    b >> fBits2;
    b >> fTimeDisplay;
    b.ReadTString(fTimeFormat);
    if (fLabels) {
      fLabels->Delete();
      delete fLabels;
    }
    fLabels = b.ReadOwnedObject<THashList>("TAxis: labels are not a list of their own");
    b.AdoptElements(fLabels, "TAxis: a label belongs to another object");
    if (fModLabs) {
      fModLabs->Delete();
      delete fModLabs;
      fModLabs = nullptr;
    }
    if (v >= 10) {
      fModLabs = b.ReadOwnedObject<TList>("TAxis: label changes are not a list of their own");
      b.AdoptElements(fModLabs, "TAxis: a label change belongs to another object");
    }
    b.CheckByteCount(s, c, "TAxis");
    // Keep every later bin computation in bounds, whatever the record said.
    if (fNbins < 1 || (fXbins.fN != 0 && fXbins.fN != fNbins + 1)) {
      b.SetError("TAxis: inconsistent number of bins");
      fNbins = 1;
      fXbins.Set(0);
    }
    return;
  }
  UInt_t c = b.WriteVersion(TAxis::Class_Version(), kTRUE);
  TNamed::Streamer(b);
  TAttAxis::Streamer(b);
  b << fNbins;
  b << fXmin;
  b << fXmax;
  fXbins.Streamer(b);
  b << fFirst;
  b << fLast;
  b << fBits2;
  b << fTimeDisplay;
  b.WriteTString(fTimeFormat);
  b.WriteObjectAny(fLabels);
  b.WriteObjectAny(fModLabs);
  b.SetByteCount(c, kTRUE);
  b.NoteClassWritten("TAxis");
}
