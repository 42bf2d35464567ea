// TList: an ordered list with an option per element; streamed by ROOT's hand-written streamer.
#include "TList.h"

#include <cstddef>
#include <algorithm>

#include "TBuffer.h"
#include "TError.h"

TList::~TList() {
  if (IsOwner())
    Delete();
  else
    fItems.clear();
}

void TList::AddFirst(TObject* obj, Option_t* opt) {
  if (!obj) {
    Error("AddFirst", "argument is a null pointer");
    return;
  }
  fItems.insert(fItems.begin(), Link{obj, TString(opt ? opt : "")});
}

void TList::AddLast(TObject* obj, Option_t* opt) {
  if (!obj) {
    Error("AddLast", "argument is a null pointer");
    return;
  }
  fItems.push_back(Link{obj, TString(opt ? opt : "")});
}

void TList::AddAt(TObject* obj, Int_t idx) {
  if (!obj) {
    Error("AddAt", "argument is a null pointer");
    return;
  }
  if (idx <= 0) {
    AddFirst(obj);
  } else if (idx >= GetSize()) {
    AddLast(obj);
  } else {
    fItems.insert(fItems.begin() + idx, Link{obj, TString()});
  }
}

void TList::AddBefore(const TObject* before, TObject* obj) {
  if (!before) {
    AddFirst(obj);
    return;
  }
  Int_t i = IndexOf(before);
  if (i < 0) {
    Error("AddBefore", "before not found, object not added");
    return;
  }
  if (!obj) return;
  fItems.insert(fItems.begin() + i, Link{obj, TString()});
}

void TList::AddAfter(const TObject* after, TObject* obj) {
  if (!after) {
    AddLast(obj);
    return;
  }
  Int_t i = IndexOf(after);
  if (i < 0) {
    Error("AddAfter", "after not found, object not added");
    return;
  }
  if (!obj) return;
  fItems.insert(fItems.begin() + i + 1, Link{obj, TString()});
}

TObject* TList::Remove(TObject* obj) {
  if (!obj) return nullptr;
  ForgetPendingDelete(obj);
  Int_t i = IndexOf(obj);
  if (i < 0) return nullptr;
  TObject* found = fItems[i].obj;
  fItems.erase(fItems.begin() + i);
  return found;
}

TObject* TList::RemoveAt(Int_t idx) {
  if (idx < 0 || idx >= GetSize()) return nullptr;
  TObject* found = fItems[idx].obj;
  fItems.erase(fItems.begin() + idx);
  return found;
}

void TList::Clear(Option_t* option) {
  if (IsOwner() && !TString(option).Contains("nodelete")) {
    Delete(option);
    return;
  }
  fItems.clear();
}

void TList::Delete(Option_t*) {
  // The list is emptied first, as an object may look itself up in it while destroyed; the
  // elements are deleted in order, each once, and one that another's destructor removes (or
  // deletes, reaching this list through its clean-up) is crossed out. Objects not made by new
  // (on the stack, inside other objects) are only let go.
  std::vector<TObject*> pending;
  pending.reserve(fItems.size());
  for (const Link& l : fItems) pending.push_back(l.obj);
  fItems.clear();
  std::unordered_set<const TObject*> done;
  std::unordered_set<const TObject*>* outer = fDeleting;
  fDeleting = &done;
  for (TObject* obj : pending)
    if (obj && done.insert(obj).second && obj->IsOnHeap()) delete obj;
  fDeleting = outer;
}

void TList::ForgetPendingDelete(const TObject* obj) {
  if (fDeleting && obj) fDeleting->insert(obj);
}

TObject* TList::At(Int_t idx) const {
  if (idx < 0 || idx >= GetSize()) return nullptr;
  return fItems[idx].obj;
}

TObject* TList::After(const TObject* obj) const {
  const Int_t i = IndexOf(obj);
  return i >= 0 && size_t(i) + 1 < fItems.size() ? fItems[size_t(i) + 1].obj : nullptr;
}

TObject* TList::Before(const TObject* obj) const {
  const Int_t i = IndexOf(obj);
  return i > 0 ? fItems[size_t(i) - 1].obj : nullptr;
}

Int_t TList::IndexOf(const TObject* obj) const {
  if (!obj) return -1;
  for (size_t i = 0; i < fItems.size(); ++i)
    if (fItems[i].obj == obj) return static_cast<Int_t>(i);
  for (size_t i = 0; i < fItems.size(); ++i)
    if (fItems[i].obj->IsEqual(obj)) return static_cast<Int_t>(i);
  return -1;
}

void TList::RecursiveRemove(TObject* obj) {
  ForgetPendingDelete(obj);
  if (!obj || fItems.empty() || fRemoving == obj) return;
  const TObject* outer = fRemoving;
  fRemoving = obj;
  // By index: an element's own clean-up may change this list.
  for (size_t i = 0; i < fItems.size();) {
    TObject* elem = fItems[i].obj;
    if (elem == obj) {
      fItems.erase(fItems.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    elem->RecursiveRemove(obj);
    ++i;
  }
  fRemoving = outer;
}

const char* TList::GetOptionAt(Int_t idx) const {
  if (idx < 0 || idx >= GetSize()) return "";
  return fItems[idx].option.Data();
}

void TList::SetOptionAt(Int_t idx, Option_t* opt) {
  if (idx < 0 || idx >= GetSize()) return;
  fItems[idx].option = opt ? opt : "";
}

void TList::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    Version_t v = b.ReadVersion(&s, &c);
    if (v > 2) {
      TObject::Streamer(b);
      b.ReadTString(fName);
    }
    Int_t nobjects = 0;
    b >> nobjects;
    // Each element takes at least its 4-byte tag: a larger count cannot be real.
    if (nobjects < 0 || static_cast<size_t>(nobjects) > b.Remaining() / 4) {
      b.SetError("TList element count larger than the data left");
      return;
    }
    for (Int_t i = 0; i < nobjects && !b.HasError(); ++i) {
      Bool_t isNew = kFALSE;
      TObject* obj = b.ReadObjectAny(&isNew);
      // A reference to an object still being read is a back pointer, kept as a reference;
      // one to a collection around this list (or to itself) would make the collections hold
      // each other.
      if (obj && !isNew && b.IsBeingRead(obj) && dynamic_cast<TCollection*>(obj)) {
        b.SetError("TList holds a collection that contains it");
        break;
      }
      // Kept even when what follows is bad, so that whoever deletes the list frees it.
      if (obj) AddLast(obj);
      if (isNew) b.NoteReadInto(this, obj);
      if (v > 3) {
        UChar_t nch = 0;
        b >> nch;
        Int_t nbig = nch;
        if (v > 4 && nch == 255) b >> nbig;
        if (nbig < 0 || static_cast<size_t>(nbig) > b.Remaining()) {
          b.SetError("TList option longer than the data left");
          break;
        }
        std::string text(nbig, '\0');
        b.ReadFastArray(&text[0], nbig);
        if (obj && nbig) SetOptionAt(GetSize() - 1, text.c_str());
      }
    }
    b.CheckByteCount(s, c, ClassName());
  } else {
    UInt_t c = b.WriteVersion(TList::Class_Version(), kTRUE);
    TObject::Streamer(b);
    b.WriteTString(fName);
    b << GetSize();
    for (const Link& l : fItems) {
      b.WriteObjectAny(l.obj);
      b.WriteTString(l.option);  // a length byte (255 + Int_t when long), then the characters
    }
    b.SetByteCount(c, kTRUE);
    b.NoteClassWritten("TList");
  }
}

void THashList::Streamer(TBuffer& b) {
  TList::Streamer(b);
  if (b.IsWriting()) b.NoteClassWritten("THashList");
}
