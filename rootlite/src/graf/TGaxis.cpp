// TGaxis: construction with ROOT's defaults and the version 6 streamer (TLine and TAttText
// parts, then the axis members; the mapping function and original axis are not stored); other
// versions are read by the file's layout.
#include "TGaxis.h"

#include "TAxisModLab.h"
#include "TBuffer.h"
#include "TList.h"
#include "TStyle.h"
#include "meta/MemberWise.h"

TGaxis::TGaxis() : TLine(), TAttText(11, 0, 1, 62, 0.040f) {}

TGaxis::TGaxis(Double_t xmin, Double_t ymin, Double_t xmax, Double_t ymax, Double_t wmin,
               Double_t wmax, Int_t ndiv, Option_t* chopt, Double_t gridlength)
    : TLine(xmin, ymin, xmax, ymax), TAttText(11, 0, 1, 62, 0.040f) {
  fWmin = wmin;
  fWmax = wmax;
  fNdiv = ndiv;
  fGridLength = Float_t(gridlength);
  fTitleSize = fLabelSize;
  fChopt = chopt ? chopt : "";
}

TGaxis::~TGaxis() {
  if (fModLabs) fModLabs->Delete();
  delete fModLabs;
}

void TGaxis::ChangeLabel(Int_t labNum, Double_t labAngle, Double_t labSize, Int_t labAlign, Int_t labColor,
                         Int_t labFont, const TString& labText) {
  rootlite::ChangeAxisLabel(fModLabs, labNum, labAngle, labSize, labAlign, labColor, labFont, labText);
  fNModLabs = fModLabs ? fModLabs->GetSize() : 0;
}

void TGaxis::SetMaxDigits(Int_t maxd) { gStyle->SetAxisMaxDigits(maxd); }

Int_t TGaxis::GetMaxDigits() { return gStyle->GetAxisMaxDigits(); }

void TGaxis::Draw(Option_t* option) { AppendPad(option); }

// The modified labels: a list of the axis's own, each label read here.
void TGaxis::ReadModifiedLabels(TBuffer& b) {
  if (fModLabs) fModLabs->Delete();
  delete fModLabs;
  fModLabs = b.ReadOwnedObject<TList>("TGaxis: modified labels are not a list of their own");
  if (fModLabs) b.AdoptElements(fModLabs, "TGaxis: a modified label belongs to another object");
}

// Where TGaxis's members live, for versions read by the file's layout.
template <>
struct rootlite::Members<TGaxis> {
  static const MemberTable<TGaxis>& Table() {
    static const MemberTable<TGaxis> t =
        MemberTable<TGaxis>()
            .InPlace("TLine", [](TGaxis& a, TBuffer& b) { a.TLine::Streamer(b); })
            .Base<TAttText>("TAttText")
            .Number("fWmin", &TGaxis::fWmin)
            .Number("fWmax", &TGaxis::fWmax)
            .Number("fGridLength", &TGaxis::fGridLength)
            .Number("fTickSize", &TGaxis::fTickSize)
            .Number("fLabelOffset", &TGaxis::fLabelOffset)
            .Number("fLabelSize", &TGaxis::fLabelSize)
            .Number("fTitleOffset", &TGaxis::fTitleOffset)
            .Number("fTitleSize", &TGaxis::fTitleSize)
            .Number("fNdiv", &TGaxis::fNdiv)
            .Number("fLabelColor", &TGaxis::fLabelColor)
            .Number("fLabelFont", &TGaxis::fLabelFont)
            .Number("fNModLabs", &TGaxis::fNModLabs)
            .String("fChopt", &TGaxis::fChopt)
            .String("fName", &TGaxis::fName)
            .String("fTitle", &TGaxis::fTitle)
            .String("fTimeFormat", &TGaxis::fTimeFormat)
            .String("fFunctionName", &TGaxis::fFunctionName)
            .InPlace("fModLabs", [](TGaxis& a, TBuffer& b) { a.ReadModifiedLabels(b); });
    return t;
  }
};

namespace {
constexpr rootlite::VersionWindow kTGaxisVersions{6, 6};
}  // namespace

void TGaxis::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    const Version_t v = b.ReadVersion(&s, &c);
    if (!kTGaxisVersions.Contains(v)) return rootlite::ReadMemberWise(b, *this, "TGaxis", v, s, c);
    TLine::Streamer(b);
    TAttText::Streamer(b);
    b >> fWmin >> fWmax >> fGridLength >> fTickSize >> fLabelOffset >> fLabelSize >> fTitleOffset >>
        fTitleSize >> fNdiv >> fLabelColor >> fLabelFont >> fNModLabs;
    b.ReadTString(fChopt);
    b.ReadTString(fName);
    b.ReadTString(fTitle);
    b.ReadTString(fTimeFormat);
    b.ReadTString(fFunctionName);
    ReadModifiedLabels(b);
    b.CheckByteCount(s, c, "TGaxis");
    return;
  }
  const UInt_t c = b.WriteVersion(Class_Version(), kTRUE);
  TLine::Streamer(b);
  TAttText::Streamer(b);
  b << fWmin << fWmax << fGridLength << fTickSize << fLabelOffset << fLabelSize << fTitleOffset
    << fTitleSize << fNdiv << fLabelColor << fLabelFont << fNModLabs;
  b.WriteTString(fChopt);
  b.WriteTString(fName);
  b.WriteTString(fTitle);
  b.WriteTString(fTimeFormat);
  b.WriteTString(fFunctionName);
  b.WriteObjectAny(fModLabs);
  b.SetByteCount(c, kTRUE);
  b.NoteClassWritten("TGaxis");
}
