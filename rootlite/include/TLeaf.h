// A leaf: the description of one variable of a branch (type, length, count leaf).
//
// Basic leaves (TLeafO, TLeafB, TLeafS, TLeafI, TLeafL, TLeafG, TLeafF, TLeafD, TLeafF16,
// TLeafD32, TLeafC) also move one entry's values between the user's variable and a basket,
// in the big-endian form baskets hold. After an entry is read, GetLen and GetValue(i) give
// its values, for every kind of leaf.
#ifndef ROOTLITE_TLEAF_H
#define ROOTLITE_TLEAF_H

#include <memory>
#include <vector>

#include "TNamed.h"

class TBranch;

class TLeaf : public TNamed {
 public:
  TLeaf() = default;
  TLeaf(TBranch* parent, const char* name, const char* type);
  ~TLeaf() override;

  // Number of values per entry (the fixed length; times the count for a counted leaf).
  virtual Int_t GetLen() const;
  Int_t GetLenStatic() const { return fLen; }
  Int_t GetLenType() const { return fLenType; }
  Int_t GetOffset() const { return fOffset; }
  TLeaf* GetLeafCount() const { return fLeafCount; }
  Bool_t IsRange() const { return fIsRange; }
  Bool_t IsUnsigned() const { return fIsUnsigned; }
  TBranch* GetBranch() const { return fBranch; }
  void SetBranch(TBranch* branch) { fBranch = branch; }
  void SetOffset(Int_t offset) { fOffset = offset; }
  void SetLen(Int_t len) { fLen = len; }
  void SetUnsigned() { fIsUnsigned = kTRUE; }
  // The leaf whose value counts this leaf's values (a variable-length array).
  void SetLeafCount(TLeaf* count) { fLeafCount = count; }
  // Marks a count leaf: it then keeps the largest count written as its maximum.
  void SetRange(Bool_t range = kTRUE) { fIsRange = range; }
  // A count leaf this leaf read inline (the first reference to it in the tree record) is
  // this leaf's until the branch that lists it takes it over.
  Bool_t ReleaseLeafCount(const TLeaf* count);

  // ROOT's type name of the values ("Double_t", "UInt_t", ...) and its EDataType code.
  virtual const char* GetTypeName() const { return ""; }
  virtual Int_t GetDataType() const { return -1; }
  virtual Double_t GetValue(Int_t /*i*/ = 0) const { return 0; }
  // The number of values of the current entry (GetLen for fixed-length leaves).
  virtual Int_t GetNdata() const { return fLen; }
  // fMaximum of a basic leaf (for a count leaf: the largest count written).
  virtual Double_t GetMaximumValue() const { return 0; }
  virtual void* GetValuePointer() const { return nullptr; }
  // Where the values of an entry live; null means the leaf's own storage.
  virtual void SetAddress(void* /*add*/ = nullptr) {}

  // One entry: appends the values to a basket / reads them from [p, end), moving p.
  virtual void FillBasket(std::vector<char>& /*buf*/) {}
  virtual Bool_t ReadBasket(const char*& /*p*/, const char* /*end*/) { return kFALSE; }

 protected:
  // Reads fLeafCount: a reference to a leaf read before, or the count leaf itself in full.
  void ReadLeafCount(TBuffer& b);

  Int_t fLen = 0;
  Int_t fLenType = 0;
  Int_t fOffset = 0;
  Bool_t fIsRange = kFALSE;
  Bool_t fIsUnsigned = kFALSE;
  Bool_t fOwnsLeafCount = kFALSE;  // transient
  TLeaf* fLeafCount = nullptr;
  TBranch* fBranch = nullptr;  // transient

  ROOTLITE_CLASSDEF(TLeaf, 2)
};

namespace rootlite {

// Contiguous value storage (std::vector<bool> has none). A few values (32 bytes) are kept
// inside the storage itself: a leaf's scalar or short array then lies beside the leaf's
// other members, one line fewer to load for every entry read and every value taken.
template <class T>
class ValueStorage {
 public:
  ValueStorage() = default;
  ValueStorage(const ValueStorage&) = delete;
  ValueStorage& operator=(const ValueStorage&) = delete;
  void assign(size_t n, T v) {
    if (n > Capacity()) {
      fData.reset(new T[n]);
      fCapacity = n;
    }
    fSize = n;
    T* d = data();
    for (size_t i = 0; i < n; ++i) d[i] = v;
  }
  // Grows keeping the values held; the values added are zero.
  void resize(size_t n) {
    if (n > Capacity()) {
      std::unique_ptr<T[]> grown(new T[n]());
      const T* d = data();
      for (size_t i = 0; i < fSize; ++i) grown[i] = d[i];
      fData = std::move(grown);
      fCapacity = n;
    } else {
      T* d = data();
      for (size_t i = fSize; i < n; ++i) d[i] = T();
    }
    fSize = n;
  }
  void clear() {
    fData.reset();
    fCapacity = 0;
    fSize = 0;
  }
  size_t size() const { return fSize; }
  T* data() { return fData ? fData.get() : fSmall; }

 private:
  static constexpr size_t kSmall = 32 / sizeof(T);
  size_t Capacity() const { return fData ? fCapacity : kSmall; }
  T fSmall[kSmall] = {};
  std::unique_ptr<T[]> fData;
  size_t fCapacity = 0;
  size_t fSize = 0;
};

// The common part of the basic leaves: fMinimum/fMaximum of type T and the value storage.
template <class T>
class BasicLeaf : public TLeaf {
 public:
  BasicLeaf() = default;
  BasicLeaf(TBranch* parent, const char* name, const char* type);

  Double_t GetValue(Int_t i = 0) const override;
  void* GetValuePointer() const override { return fValue; }
  void SetAddress(void* add = nullptr) override;
  void FillBasket(std::vector<char>& buf) override;
  Bool_t ReadBasket(const char*& p, const char* end) override;
  // One entry of n values at p, where the caller knows them to be (a branch of fixed-size
  // entries, as ReadBasket of a leaf without count leaf); false when there is no storage or
  // the leaf's length is no longer n. Defined in tree/FixedLeafRead.h, for the branch's
  // inlined entry reads.
  inline Bool_t ReadFixed(const char* p, Int_t n);
  Int_t GetNdata() const override { return fNdata; }
  Double_t GetMaximumValue() const override { return static_cast<Double_t>(fMaximum); }
  T GetMinimum() const { return fMinimum; }
  T GetMaximum() const { return fMaximum; }

  // Streams fMinimum and fMaximum (the part of the TLeafX layouts after TLeaf).
  void StreamLimits(TBuffer& b);
  // Once the record is read: the leaf's own storage for fLen values.
  void AllocateValues();

 protected:
  // Before decoding an entry of values `width` bytes wide each at [p, end): the number of
  // values (count leaf times fLen) in *count, storage ready for them; false when they do
  // not fit in the entry.
  Bool_t PrepareRead(const char* p, const char* end, size_t width, size_t* count);

  // Read with the members of TLeaf for every value: first, beside them, and the values
  // themselves when they are few and the leaf's own.
  T* fValue = nullptr;    // transient: the values of the current entry
  Int_t fNdata = 0;
  Bool_t fUserAddress = kFALSE;
  ValueStorage<T> fOwn;   // transient: values when no address was given
  T fMinimum = 0;
  T fMaximum = 0;
};

}  // namespace rootlite

#endif
