// Collections of objects: the common base, with ROOT's ownership flag.
#ifndef ROOTLITE_TCOLLECTION_H
#define ROOTLITE_TCOLLECTION_H

#include "TObject.h"
#include "TString.h"

class TIterator;

class TCollection : public TObject {
 public:
  TCollection() = default;
  ~TCollection() override = default;
  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;

  virtual void Add(TObject* obj) = 0;
  virtual TObject* Remove(TObject* obj) = 0;
  virtual void Clear(Option_t* option = "") = 0;
  // Deletes the elements (whatever the ownership flag) and empties the collection.
  virtual void Delete(Option_t* option = "") = 0;
  virtual Int_t GetSize() const = 0;
  virtual Int_t GetEntries() const { return GetSize(); }
  virtual TObject* At(Int_t idx) const = 0;
  virtual TObject* FindObject(const char* name) const;
  virtual TObject* FindObject(const TObject* obj) const;
  Bool_t Contains(const TObject* obj) const { return FindObject(obj) != nullptr; }
  Bool_t Contains(const char* name) const { return FindObject(name) != nullptr; }
  Bool_t IsEmpty() const { return GetSize() == 0; }
  Bool_t IsFolder() const override { return kTRUE; }

  const char* GetName() const override { return fName.Data(); }
  void SetName(const char* name) { fName = name; }
  // When owner, the collection deletes its elements in Clear and in its destructor.
  virtual void SetOwner(Bool_t enable = kTRUE) { fOwner = enable; }
  Bool_t IsOwner() const { return fOwner; }

  void ls(Option_t* option = "") const override;
  void Print(Option_t* option = "") const override;

 protected:
  TString fName;
  Bool_t fOwner = kFALSE;
};

#endif
