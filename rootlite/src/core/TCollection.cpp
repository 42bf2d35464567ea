// The look-ups and printing every collection shares, and ROOT's iterator.
#include "TCollection.h"

#include <cstdio>
#include <cstring>

#include "TList.h"

TObject* TCollection::FindObject(const char* name) const {
  if (!name) return nullptr;
  const Int_t n = GetSize();
  for (Int_t i = 0; i < n; ++i) {
    TObject* o = At(i);
    if (o && std::strcmp(name, o->GetName()) == 0) return o;
  }
  return nullptr;
}

TObject* TCollection::FindObject(const TObject* obj) const {
  if (!obj) return nullptr;
  const Int_t n = GetSize();
  for (Int_t i = 0; i < n; ++i) {
    TObject* o = At(i);
    if (o && o->IsEqual(obj)) return o;
  }
  return nullptr;
}

void TCollection::ls(Option_t* option) const {
  std::printf("OBJ: %s\t%s\t%s\n", ClassName(), GetName(), GetTitle());
  std::fflush(stdout);
  const Int_t n = GetSize();
  for (Int_t i = 0; i < n; ++i)
    if (TObject* o = At(i)) o->ls(option);
}

void TCollection::Print(Option_t* option) const {
  std::printf("Collection name='%s', class='%s', size=%d\n", GetName(), ClassName(), GetSize());
  std::fflush(stdout);
  const Int_t n = GetSize();
  for (Int_t i = 0; i < n; ++i)
    if (TObject* o = At(i)) o->Print(option);
}

TObject* TIter::Next() {
  if (!fCol) return nullptr;
  const Int_t n = fCol->GetSize();
  while (fIdx < n) {
    TObject* o = fCol->At(fIdx++);
    if (o) return o;  // empty slots of arrays are skipped, as ROOT's iterators do
  }
  return nullptr;
}

Option_t* TIter::GetOption() const {
  const TList* list = dynamic_cast<const TList*>(fCol);
  if (!list || fIdx <= 0) return "";
  return list->GetOptionAt(fIdx - 1);
}
