// TAxisModLab: ROOT's defaults (every attribute -1, "unchanged"), the version 3 streamer
// (TObject and TAttText parts, the label number and text), and the list ChangeLabel keeps.
#include "TAxisModLab.h"

#include "TBuffer.h"
#include "TList.h"

TAxisModLab::TAxisModLab() : TObject(), TAttText(-1, -1, -1, -1, -1) {}

void TAxisModLab::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    const Version_t v = b.ReadVersion(&s, &c);
    if (v != 3) {
      // Other versions are laid out otherwise: refused, the label left as drawn.
      b.SetError("TAxisModLab: only version 3 of a changed axis label is read");
      b.SkipObject(s, c);
      return;
    }
    TObject::Streamer(b);
    TAttText::Streamer(b);
    b >> fLabNum;
    b.ReadTString(fLabText);
    b.CheckByteCount(s, c, "TAxisModLab");
    return;
  }
  const UInt_t c = b.WriteVersion(Class_Version(), kTRUE);
  TObject::Streamer(b);
  TAttText::Streamer(b);
  b << fLabNum;
  b.WriteTString(fLabText);
  b.SetByteCount(c, kTRUE);
  b.NoteClassWritten("TAxisModLab");
}

void rootlite::ChangeAxisLabel(TList*& list, Int_t labNum, Double_t labAngle, Double_t labSize, Int_t labAlign,
                     Int_t labColor, Int_t labFont, const TString& labText) {
  if (labNum == 0) {
    if (list) list->Delete();
    return;
  }
  if (!list) list = new TList();
  TAxisModLab* ml = nullptr;
  for (TObject* obj : *list) {
    auto* m = dynamic_cast<TAxisModLab*>(obj);
    if (m && m->GetLabNum() == labNum) ml = m;
  }
  if (!ml) {
    ml = new TAxisModLab();
    ml->SetLabNum(labNum);
    list->Add(ml);
  }
  ml->SetAngle(labAngle);
  ml->SetSize(labSize);
  ml->SetAlign(labAlign);
  ml->SetColor(labColor);
  ml->SetFont(labFont);
  ml->SetText(labText);
}
