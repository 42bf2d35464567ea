// A doubly linked list of objects; each link keeps an option string (a pad's draw options).
#ifndef ROOTLITE_TLIST_H
#define ROOTLITE_TLIST_H

#include <unordered_set>
#include <vector>

#include "TSeqCollection.h"

class TList : public TSeqCollection {
 public:
  TList() = default;
  ~TList() override;

  void Add(TObject* obj) override { AddLast(obj); }
  virtual void Add(TObject* obj, Option_t* opt) { AddLast(obj, opt); }
  virtual void AddFirst(TObject* obj, Option_t* opt = "");
  virtual void AddLast(TObject* obj, Option_t* opt = "");
  virtual void AddAt(TObject* obj, Int_t idx);
  virtual void AddBefore(const TObject* before, TObject* obj);
  virtual void AddAfter(const TObject* after, TObject* obj);
  TObject* Remove(TObject* obj) override;
  virtual TObject* RemoveAt(Int_t idx);
  void Clear(Option_t* option = "") override;
  void Delete(Option_t* option = "") override;
  Int_t GetSize() const override { return static_cast<Int_t>(fItems.size()); }
  TObject* At(Int_t idx) const override;
  virtual TObject* First() const { return fItems.empty() ? nullptr : fItems.front().obj; }
  virtual TObject* Last() const { return fItems.empty() ? nullptr : fItems.back().obj; }
  Int_t IndexOf(const TObject* obj) const;
  // The element after / before `obj` (null when obj is the last / first or not in the list).
  virtual TObject* After(const TObject* obj) const;
  virtual TObject* Before(const TObject* obj) const;
  // Removes every link to `obj` (compared by address: it is being deleted) and passes the call
  // on to the other elements, so that lists, pads and histograms inside drop it too.
  void RecursiveRemove(TObject* obj) override;

  // The option kept with element idx (empty when none was given).
  const char* GetOptionAt(Int_t idx) const;
  void SetOptionAt(Int_t idx, Option_t* opt);

  // Range-for support: for (TObject* o : *list).
  class const_iterator {
   public:
    explicit const_iterator(const TList* l, size_t i) : fList(l), fIdx(i) {}
    TObject* operator*() const { return fList->fItems[fIdx].obj; }
    const_iterator& operator++() { ++fIdx; return *this; }
    bool operator!=(const const_iterator& o) const { return fIdx != o.fIdx; }
   private:
    const TList* fList;
    size_t fIdx;
  };
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, fItems.size()); }

 protected:
  struct Link {
    TObject* obj;
    TString option;
  };
  std::vector<Link> fItems;
  // The object this list is removing in RecursiveRemove: a list reached again through its own
  // elements stops there instead of recursing without end.
  const TObject* fRemoving = nullptr;
  // While Delete runs: the elements it deleted or must no longer delete (removed meanwhile
  // by another element's destructor).
  std::unordered_set<const TObject*>* fDeleting = nullptr;
  // Crosses obj out of what Delete still has to delete.
  void ForgetPendingDelete(const TObject* obj);

  ROOTLITE_CLASSDEF(TList, 5)
};

// A list with fast look-up by name in ROOT; here a list with THashList's class name and version.
class THashList : public TList {
 public:
  THashList() = default;
  ~THashList() override = default;

  ROOTLITE_CLASSDEF(THashList, 0)
};

// ROOT's iterator over a collection: TIter next(list); while (TObject* o = next()) ...
class TIter {
 public:
  explicit TIter(const TCollection* col) : fCol(col) {}
  TObject* operator()() { return Next(); }
  TObject* Next();
  void Reset() { fIdx = 0; }
  // The option of the element last returned, when iterating a TList.
  Option_t* GetOption() const;

 private:
  const TCollection* fCol;
  Int_t fIdx = 0;
};

#endif
