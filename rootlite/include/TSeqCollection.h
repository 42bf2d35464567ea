// Sequenceable collections, as ROOT's TSeqCollection: the base of TList and TObjArray, whose
// elements have positions; it merges collections position by position.
#ifndef ROOTLITE_TSEQCOLLECTION_H
#define ROOTLITE_TSEQCOLLECTION_H

#include "TCollection.h"

class TSeqCollection : public TCollection {
 public:
  TSeqCollection() = default;
  ~TSeqCollection() override = default;

  // The position of the last element (-1 when empty).
  virtual Int_t LastIndex() const { return GetSize() - 1; }
  // Merges the collections in `list` into this one, position by position: the element at
  // position i of each of them is merged into this one's element i (histograms with
  // TH1::Merge, collections with Merge), which must be of the same class; elements that do
  // not merge are cloned and appended. Returns the number of elements merged in.
  virtual Long64_t Merge(TCollection* list);
};

namespace rootlite {
// Whether `obj` offers Merge(TCollection*), and calling it (-1 when it does not). Defined
// above every layer, beside the class table.
Bool_t CanMerge(const TObject* obj);
Long64_t MergeObject(TObject* obj, TCollection* list);
}  // namespace rootlite

#endif
