// A branch of an object; rootlite writes and reads the top-level std::vector<double>,
// std::vector<float> and std::vector<int> branches ROOT makes for Branch(name, &vectorPtr).
//
// An entry is the vector as ROOT streams a collection: a byte count, the version, the number
// of elements and the elements, big-endian.
#ifndef ROOTLITE_TBRANCHELEMENT_H
#define ROOTLITE_TBRANCHELEMENT_H

#include <vector>

#include "TBranch.h"

class TBranchElement : public TBranch {
 public:
  // Kinds of element rootlite streams.
  enum EValue { kNone = 0, kDouble = 8, kFloat = 5, kInt = 3 };

  TBranchElement();
  // A branch for the vector whose pointer is at `addobj` (pointerToPointer) or at `addobj`
  // itself; className is "vector<double>", "vector<float>" or "vector<int>".
  TBranchElement(TTree* tree, const char* name, const char* className, void* addobj,
                 Bool_t pointerToPointer, Int_t basketsize = 32000, Int_t splitlevel = 99);
  ~TBranchElement() override;

  const char* GetClassName() const { return fClassName.Data(); }
  Int_t GetType() const { return fType; }
  Int_t GetStreamerType() const { return fStreamerType; }
  Int_t GetID() const { return fID; }
  // The element kind of a supported top-level vector branch, kNone otherwise.
  EValue GetValueKind() const { return fValueKind; }
  // `add` is the address of a std::vector<T>* (ROOT's convention for object branches). When
  // the pointer is null, the branch allocates the vector (and deletes it with itself).
  void SetAddress(void* add) override;
  // Same, for the address of the vector object itself.
  void SetObject(void* vec);
  // The vector entries are read into.
  void* GetObject() const;

 protected:
  void FillEntry(std::vector<char>& buf) override;
  Bool_t ReadEntry(const char* begin, const char* end) override;
  Int_t FixedEntrySize() const override { return 0; }
  void DeleteOwned();
  void ResolveKind();

  TString fClassName;
  TString fParentName;
  TString fClonesName;
  UInt_t fCheckSum = 0;
  Short_t fClassVersion = 0;
  Int_t fID = -1;
  Int_t fType = 0;
  Int_t fStreamerType = -1;
  Int_t fMaximum = 0;
  TBranchElement* fBranchCount = nullptr;
  TBranchElement* fBranchCount2 = nullptr;

  // Transient.
  EValue fValueKind = kNone;
  void** fPointer = nullptr;  // where the user keeps the vector's address
  void* fObject = nullptr;    // the vector
  Bool_t fOwnsObject = kFALSE;

  ClassDefOverride(TBranchElement, 10)
};

#endif
