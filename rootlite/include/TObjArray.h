// An array of object pointers, with a lower bound, as ROOT's TObjArray.
#ifndef ROOTLITE_TOBJARRAY_H
#define ROOTLITE_TOBJARRAY_H

#include <vector>

#include "TSeqCollection.h"

class TObjArray : public TSeqCollection {
 public:
  explicit TObjArray(Int_t s = 16, Int_t lowerBound = 0);
  ~TObjArray() override;

  void Add(TObject* obj) override { AddLast(obj); }
  virtual void AddLast(TObject* obj);
  virtual void AddAt(TObject* obj, Int_t idx);
  virtual void AddAtAndExpand(TObject* obj, Int_t idx);
  TObject* Remove(TObject* obj) override;
  virtual TObject* RemoveAt(Int_t idx);
  void Clear(Option_t* option = "") override;
  void Delete(Option_t* option = "") override;
  // Number of slots up to the last non-null one (ROOT's GetEntriesFast is the same here).
  Int_t GetSize() const override { return static_cast<Int_t>(fCont.size()); }
  Int_t GetEntries() const override;
  // Slots up to the last non-null one, counted from the first slot whatever the lower bound
  // (ROOT's GetAbsLast() + 1): the indices UncheckedAt takes.
  Int_t GetEntriesFast() const { return GetLast() - fLowerBound + 1; }
  Int_t GetLast() const;
  Int_t GetLowerBound() const { return fLowerBound; }
  TObject* At(Int_t idx) const override;
  TObject* UncheckedAt(Int_t idx) const { return fCont[idx]; }
  TObject* operator[](Int_t idx) const { return At(idx); }
  void Expand(Int_t newSize);

 protected:
  std::vector<TObject*> fCont;
  Int_t fLowerBound = 0;

  ROOTLITE_CLASSDEF(TObjArray, 3)
};

#endif
