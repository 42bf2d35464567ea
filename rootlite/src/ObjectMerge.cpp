// rootlite::CanMerge and MergeObject: the classes whose objects merge with others of their
// class (ROOT finds a Merge(TCollection*) method through its interpreter). Above every layer,
// since collections live in core and histograms in hist.
#include "TH1.h"
#include "TSeqCollection.h"

Bool_t rootlite::CanMerge(const TObject* obj) {
  return dynamic_cast<const TH1*>(obj) != nullptr || dynamic_cast<const TSeqCollection*>(obj) != nullptr;
}

Long64_t rootlite::MergeObject(TObject* obj, TCollection* list) {
  if (auto* h = dynamic_cast<TH1*>(obj)) return h->Merge(list);
  if (auto* c = dynamic_cast<TSeqCollection*>(obj)) return c->Merge(list);
  return -1;
}
