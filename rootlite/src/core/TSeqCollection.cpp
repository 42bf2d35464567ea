// TSeqCollection::Merge: collections merged position by position, as ROOT's.
#include "TSeqCollection.h"

#include <cstring>
#include <vector>

#include "TList.h"

Long64_t TSeqCollection::Merge(TCollection* list) {
  if (IsEmpty() || !list) {
    Warning("Merge", "list is empty - nothing to merge");
    return 0;
  }
  if (list->IsEmpty()) {
    Warning("Merge", "input list is empty - nothing to merge with");
    return 0;
  }
  std::vector<TSeqCollection*> inputs;
  for (Int_t i = 0; i < list->GetSize(); ++i) {
    TObject* o = list->At(i);
    if (!o) continue;
    auto* seq = dynamic_cast<TSeqCollection*>(o);
    if (!seq) {
      Error("Merge", "some objects in the input list are not collections - merging aborted");
      return 0;
    }
    inputs.push_back(seq);
  }
  Long64_t nmerged = 0;
  std::vector<TObject*> unmergeable;
  const Int_t n = GetSize();
  // Positions count the elements present: empty slots of an array are passed over.
  Int_t indobj = 0;
  for (Int_t slot = 0; slot < n; ++slot) {
    TObject* object = At(slot);
    if (!object) continue;
    const Bool_t mergeable = rootlite::CanMerge(object);
    TList parts;  // not owner: the inputs keep their elements
    for (size_t indcoll = 0; indcoll < inputs.size(); ++indcoll) {
      TSeqCollection* input = inputs[indcoll];
      if (indobj > input->LastIndex()) continue;
      TObject* other = input->At(indobj);
      if (!other) {
        Warning("Merge", "object of type %s (position %d in list) not found in list %d. Continuing...",
                object->ClassName(), indobj, Int_t(indcoll));
        continue;
      }
      if (std::strcmp(object->ClassName(), other->ClassName()) != 0) {
        Error("Merge", "object of type %s at index %d not matching object of type %s in input list",
              object->ClassName(), indobj, other->ClassName());
        return 0;
      }
      if (mergeable) {
        parts.Add(other);
        ++nmerged;
      } else {
        unmergeable.push_back(other);
      }
    }
    if (mergeable) rootlite::MergeObject(object, &parts);
    ++indobj;
  }
  for (TObject* o : unmergeable) Add(o->Clone());
  return nmerged;
}
