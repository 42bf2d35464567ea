// TObjString: a TString as an object.
#include "TObjString.h"

#include "TBuffer.h"

Bool_t TObjString::IsEqual(const TObject* obj) const {
  if (this == obj) return kTRUE;
  const TObjString* other = dynamic_cast<const TObjString*>(obj);
  return other && fString == other->fString;
}

Int_t TObjString::Compare(const TObject* obj) const {
  if (this == obj) return 0;
  const TObjString* other = dynamic_cast<const TObjString*>(obj);
  if (!other) return -1;
  return fString.CompareTo(other->fString.Data());
}

void TObjString::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    b.ReadVersion(&s, &c);
    TObject::Streamer(b);
    b.ReadTString(fString);
    b.CheckByteCount(s, c, "TObjString");
  } else {
    UInt_t c = b.WriteVersion(TObjString::Class_Version(), kTRUE);
    TObject::Streamer(b);
    b.WriteTString(fString);
    b.SetByteCount(c, kTRUE);
    b.NoteClassWritten("TObjString");
  }
}
