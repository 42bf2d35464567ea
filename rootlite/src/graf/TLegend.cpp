// Legends: TLegend and its entries.
#include "TLegend.h"

#include <cmath>
#include <cstring>

#include "TBuffer.h"
#include "TLegendEntry.h"
#include "TList.h"
#include "TStyle.h"
#include "TVirtualPad.h"
#include "meta/MemberWise.h"

// ---------------------------------------------------------------------------- TLegendEntry

TLegendEntry::TLegendEntry() : TObject(), TAttText(), TAttLine(), TAttFill(), TAttMarker() {}

TLegendEntry::TLegendEntry(const TObject* obj, const char* label, Option_t* option)
    : TObject(), TAttText(0, 0, 0, 0, 0), TAttLine(1, 1, 1), TAttFill(0, 0),
      TAttMarker(1, 21, 1), fOption(option ? option : "") {
  if (!label && obj) fLabel = obj->GetTitle();
  else fLabel = label ? label : "";
  if (obj) SetObject(const_cast<TObject*>(obj));
}

TLegendEntry::~TLegendEntry() {
  if (fOwnsObject) delete fObject;
}

void TLegendEntry::SetObject(TObject* obj) {
  if (fOwnsObject && obj != fObject) delete fObject;
  fOwnsObject = kFALSE;
  // Dropping the object (it may be being deleted) leaves the label as it is.
  if (!obj) {
    fObject = nullptr;
    return;
  }
  // A label that was the old object's title follows the new object.
  if ((fObject && fLabel == fObject->GetTitle()) || fLabel.Length() == 0) {
    if (obj) fLabel = obj->GetTitle();
  }
  fObject = obj;
}

template <>
struct rootlite::Members<TLegendEntry> {
  static void ReadObject(TLegendEntry& e, TBuffer& b) {
    if (e.fOwnsObject) delete e.fObject;
    e.fObject = b.ReadObjectAny(&e.fOwnsObject);
  }
  static const MemberTable<TLegendEntry>& Table() {
    static const MemberTable<TLegendEntry> t = MemberTable<TLegendEntry>()
                                                   .Base<TObject>("TObject")
                                                   .Base<TAttText>("TAttText")
                                                   .Base<TAttLine>("TAttLine")
                                                   .Base<TAttFill>("TAttFill")
                                                   .Base<TAttMarker>("TAttMarker")
                                                   .InPlace("fObject", &ReadObject)
                                                   .String("fLabel", &TLegendEntry::fLabel)
                                                   .String("fOption", &TLegendEntry::fOption);
    return t;
  }
};

template <>
struct rootlite::Members<TLegend> {
  static void ReadEntries(TLegend& l, TBuffer& b) {
    if (l.fPrimitives) l.fPrimitives->Delete();
    delete l.fPrimitives;
    l.fPrimitives = b.ReadOwnedObject<TList>("TLegend: entries are not a list of their own");
    b.AdoptElements(l.fPrimitives, "TLegend: an entry belongs to another object");
  }
  static const MemberTable<TLegend>& Table() {
    static const MemberTable<TLegend> t =
        MemberTable<TLegend>()
            .InPlace("TPave", [](TLegend& l, TBuffer& b) { l.TPave::Streamer(b); })
            .Base<TAttText>("TAttText")
            .InPlace("fPrimitives", &ReadEntries)
            .Number("fEntrySeparation", &TLegend::fEntrySeparation)
            .Number("fMargin", &TLegend::fMargin)
            .Number("fNColumns", &TLegend::fNColumns)
            .Number("fColumnSeparation", &TLegend::fColumnSeparation);
    return t;
  }
};

namespace {
// Versions read here (versions 2 and 3 of TLegend share one layout); later ones by the
// file's layout.
constexpr rootlite::VersionWindow kTLegendEntryVersions{1, 1};
constexpr rootlite::VersionWindow kTLegendVersions{1, 3};
}  // namespace

void TLegendEntry::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s = 0, c = 0;
    const Version_t v = b.ReadVersion(&s, &c);
    if (!kTLegendEntryVersions.Contains(v)) return rootlite::ReadMemberWise(b, *this, "TLegendEntry", v, s, c);
    TObject::Streamer(b);
    TAttText::Streamer(b);
    TAttLine::Streamer(b);
    TAttFill::Streamer(b);
    TAttMarker::Streamer(b);
    if (fOwnsObject) delete fObject;
    fObject = b.ReadObjectAny(&fOwnsObject);
    b.ReadTString(fLabel);
    b.ReadTString(fOption);
    b.CheckByteCount(s, c, "TLegendEntry");
  } else {
    UInt_t c = b.WriteVersion(Class_Version(), kTRUE);
    TObject::Streamer(b);
    TAttText::Streamer(b);
    TAttLine::Streamer(b);
    TAttFill::Streamer(b);
    TAttMarker::Streamer(b);
    b.WriteObjectAny(fObject);
    b.WriteTString(fLabel);
    b.WriteTString(fOption);
    b.SetByteCount(c, kTRUE);
    b.NoteClassWritten("TLegendEntry");
  }
}

// --------------------------------------------------------------------------------- TLegend

TLegend::TLegend()
    : TPave(0.3, 0.15, 0.3, 0.15, 4, "brNDC"), TAttText(12, 0, 1, gStyle->GetLegendFont(), 0) {
  SetDefaults();
  SetBorderSize(gStyle->GetLegendBorderSize());
  SetFillColor(gStyle->GetLegendFillColor());
}

TLegend::TLegend(Double_t w, Double_t h, const char* header, Option_t* option)
    : TLegend(w, h, w, h, header, option) {}

TLegend::TLegend(Double_t x1, Double_t y1, Double_t x2, Double_t y2, const char* header,
                 Option_t* option)
    : TPave(x1, y1, x2, y2, 4, option), TAttText(12, 0, 1, gStyle->GetLegendFont(), 0),
      fPrimitives(new TList) {
  if (header && *header) {
    TLegendEntry* headerEntry = new TLegendEntry(nullptr, header, "h");
    headerEntry->SetTextAlign(0);
    headerEntry->SetTextAngle(0);
    headerEntry->SetTextColor(0);
    headerEntry->SetTextFont(gStyle->GetLegendFont());
    headerEntry->SetTextSize(0);
    fPrimitives->AddFirst(headerEntry);
  }
  SetDefaults();
  SetBorderSize(gStyle->GetLegendBorderSize());
  SetFillColor(gStyle->GetLegendFillColor());
}

TLegend::~TLegend() {
  if (fPrimitives) fPrimitives->Delete();
  delete fPrimitives;
}

TLegendEntry* TLegend::AddEntry(const TObject* obj, const char* label, Option_t* option) {
  const char* lab = label;
  if (obj && (!label || !*label)) lab = obj->GetTitle();
  TLegendEntry* entry = new TLegendEntry(obj, lab, option);
  if (!fPrimitives) fPrimitives = new TList;
  fPrimitives->Add(entry);
  return entry;
}

TLegendEntry* TLegend::AddEntry(const char* name, const char* label, Option_t* option) {
  if (!gPad) {
    Error("AddEntry", "need to create a canvas first");
    return nullptr;
  }
  return AddEntry(gPad->GetPrimitive(name), label, option);
}

void TLegend::Clear(Option_t*) {
  if (fPrimitives) fPrimitives->Delete();
}

void TLegend::RecursiveRemove(TObject* obj) {
  if (!fPrimitives || obj == fPrimitives) return;
  for (TObject* o : *fPrimitives) {
    TLegendEntry* entry = dynamic_cast<TLegendEntry*>(o);
    if (entry && entry->GetObject() == obj) entry->SetObject(nullptr);
  }
}

void TLegend::Draw(Option_t* option) { AppendPad(option); }

const char* TLegend::GetHeader() const {
  if (!fPrimitives || fPrimitives->GetSize() == 0) return nullptr;
  TLegendEntry* first = dynamic_cast<TLegendEntry*>(fPrimitives->First());
  if (!first) return nullptr;
  TString opt = first->GetOption();
  opt.ToLower();
  return opt.Contains("h") ? first->GetLabel() : nullptr;
}

void TLegend::SetHeader(const char* header, Option_t* option) {
  if (!fPrimitives) fPrimitives = new TList;
  TString opt = option ? option : "";
  opt.ToLower();
  TLegendEntry* first = dynamic_cast<TLegendEntry*>(fPrimitives->First());
  if (first) {
    TString fopt = first->GetOption();
    fopt.ToLower();
    if (fopt.Contains("h")) {
      first->SetLabel(header);
      if (opt.Contains("c")) first->SetTextAlign(22);
      return;
    }
  }
  first = new TLegendEntry(nullptr, header, "h");
  first->SetTextAlign(opt.Contains("c") ? 22 : 0);
  first->SetTextAngle(0);
  first->SetTextColor(0);
  first->SetTextFont(GetTextFont());
  first->SetTextSize(0);
  fPrimitives->AddFirst(first);
}

Int_t TLegend::GetNRows() const {
  const Int_t n = fPrimitives ? fPrimitives->GetSize() : 0;
  if (n == 0) return 0;
  if (GetHeader()) return 1 + static_cast<Int_t>(std::ceil(static_cast<Double_t>(n - 1) / fNColumns));
  return static_cast<Int_t>(std::ceil(static_cast<Double_t>(n) / fNColumns));
}

void TLegend::SetNColumns(Int_t nColumns) {
  if (nColumns < 1) {
    Warning("TLegend::SetNColumns", "illegal value nColumns = %d; keeping fNColumns = %d",
            nColumns, fNColumns);
    return;
  }
  fNColumns = nColumns;
}

void TLegend::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s = 0, c = 0;
    const Version_t v = b.ReadVersion(&s, &c);
    if (!kTLegendVersions.Contains(v)) {
      rootlite::ReadMemberWise(b, *this, "TLegend", v, s, c);
      if (fNColumns < 1) fNColumns = 1;
      return;
    }
    TPave::Streamer(b);
    TAttText::Streamer(b);
    if (fPrimitives) fPrimitives->Delete();
    delete fPrimitives;
    fPrimitives = b.ReadOwnedObject<TList>("TLegend: entries are not a list of their own");
    b.AdoptElements(fPrimitives, "TLegend: an entry belongs to another object");
    b >> fEntrySeparation >> fMargin >> fNColumns;
    b >> fColumnSeparation;
    if (fNColumns < 1) fNColumns = 1;
    b.CheckByteCount(s, c, "TLegend");
  } else {
    UInt_t c = b.WriteVersion(Class_Version(), kTRUE);
    TPave::Streamer(b);
    TAttText::Streamer(b);
    b.WriteObjectAny(fPrimitives);
    b << fEntrySeparation << fMargin << fNColumns << fColumnSeparation;
    b.SetByteCount(c, kTRUE);
    b.NoteClassWritten("TLegend");
  }
}
