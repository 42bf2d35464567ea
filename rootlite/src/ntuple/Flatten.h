// A field's value at a place, flattened into numbers in order: collections and arrays item
// by item, records member by member, booleans as 0 or 1, a character as its code, a string
// as its length, a bitset as one integer, an empty variant as no number. Real numbers are
// given as their columns hold them (see RFieldBase::ReadStoredNumber).
#ifndef ROOTLITE_NTUPLE_FLATTEN_H
#define ROOTLITE_NTUPLE_FLATTEN_H

#include <cstdint>
#include <string>
#include <vector>

#include "ROOT/RError.hxx"
#include "ROOT/RFieldBase.hxx"

namespace rootlite {
namespace ntuple {

template <class Add>
void Flatten(const ROOT::RFieldBase& f, ROOT::RNTupleLocalIndex at, Add& add) {
  using K = ROOT::RFieldBase::EKind;
  if (!f.HasColumns()) return;  // no values (an empty record, arrays of them)
  switch (f.GetKind()) {
    case K::kLeaf:
    case K::kCardinality:
      add(f.ReadStoredNumber(at).AsDouble());
      return;
    case K::kString: {
      ROOT::RNTupleLocalIndex first;
      ROOT::NTupleSize_t n = 0;
      f.GetCollectionInfo(at, &first, &n);
      add(double(n));
      return;
    }
    case K::kCollection: {
      ROOT::RNTupleLocalIndex first;
      ROOT::NTupleSize_t n = 0;
      f.GetCollectionInfo(at, &first, &n);
      for (ROOT::NTupleSize_t k = 0; k < n; ++k) Flatten(*f.GetSubFields()[0], first + k, add);
      return;
    }
    case K::kArray: {
      const ROOT::NTupleSize_t n = f.GetNRepetitions();
      for (ROOT::NTupleSize_t k = 0; k < n; ++k)
        Flatten(*f.GetSubFields()[0], ROOT::RNTupleLocalIndex(at.GetClusterId(), at.GetIndexInCluster() * n + k), add);
      return;
    }
    case K::kRecord:
      for (const ROOT::RFieldBase* s : f.GetSubFields()) Flatten(*s, at, add);
      return;
    case K::kWrapper:
      Flatten(*f.GetSubFields()[0], at, add);
      return;
    case K::kVariant: {
      ROOT::RNTupleLocalIndex inner;
      const uint32_t tag = f.ReadVariantTag(at, &inner);
      if (tag > 0) Flatten(*f.GetSubFields()[tag - 1], inner, add);
      return;
    }
    case K::kBitset: {
      double v = 0, weight = 1;
      for (size_t k = 0; k < f.GetNRepetitions(); ++k, weight *= 2)
        if (f.ReadBit(at, k)) v += weight;
      add(v);
      return;
    }
  }
}

// Hands n numbers to the consumer: at once where it takes a range (a member Many), else one
// by one.
template <class Add>
auto AddMany(Add& add, const double* x, size_t n, int) -> decltype(add.Many(x, n), void()) {
  add.Many(x, n);
}
template <class Add>
void AddMany(Add& add, const double* x, size_t n, long) {
  for (size_t i = 0; i < n; ++i) add(x[i]);
}

// Hands a field's stored elements, typed, to a consumer that takes arrays of each stored
// type (a member template Many(const T*, n)), a stretch at a time; false, having done
// nothing, where the consumer does not or the elements must first be converted.
template <class Add>
void AddStretch(void* ctx, ROOT::RFieldBase::EStored type, const void* data, size_t n) {
  using S = ROOT::RFieldBase::EStored;
  Add& add = *static_cast<Add*>(ctx);
  switch (type) {
    case S::kI8: add.Many(static_cast<const int8_t*>(data), n); break;
    case S::kU8: add.Many(static_cast<const uint8_t*>(data), n); break;
    case S::kI16: add.Many(static_cast<const int16_t*>(data), n); break;
    case S::kU16: add.Many(static_cast<const uint16_t*>(data), n); break;
    case S::kI32: add.Many(static_cast<const int32_t*>(data), n); break;
    case S::kU32: add.Many(static_cast<const uint32_t*>(data), n); break;
    case S::kI64: add.Many(static_cast<const int64_t*>(data), n); break;
    case S::kU64: add.Many(static_cast<const uint64_t*>(data), n); break;
    case S::kF32: add.Many(static_cast<const float*>(data), n); break;
    case S::kF64: add.Many(static_cast<const double*>(data), n); break;
  }
}
template <class Add>
auto AddStored(Add& add, const ROOT::RFieldBase& f, ROOT::RNTupleLocalIndex first, size_t n, int)
    -> decltype(add.Many(static_cast<const float*>(nullptr), n), bool()) {
  return f.ReadStoredStretches(first, n, &AddStretch<Add>, &add);
}
template <class Add>
bool AddStored(Add&, const ROOT::RFieldBase&, ROOT::RNTupleLocalIndex, size_t, long) {
  return false;
}

// Collection sizes to a consumer: as an array where it takes one, else one by one.
template <class Add>
auto AddSizes(Add& add, const ROOT::NTupleSize_t* x, size_t n, int) -> decltype(add.Many(x, n), void()) {
  add.Many(x, n);
}
template <class Add>
void AddSizes(Add& add, const ROOT::NTupleSize_t* x, size_t n, long) {
  for (size_t i = 0; i < n; ++i) add(double(x[i]));
}

// Whether a consumer takes the numbers in any order (it declares kAnyOrder true, as a sum
// may): the members of a range of records are then given member by member, each a range.
template <class Add>
constexpr auto AnyOrder(int) -> decltype(bool(Add::kAnyOrder)) {
  return Add::kAnyOrder;
}
template <class Add>
constexpr bool AnyOrder(long) {
  return false;
}

// A consumer that takes ranges of stored elements, so that fundamental fields are read a
// stretch at a time (ReadStoredStretches), and gives f every number as a double, in order.
template <class F>
struct InRanges {
  F f;
  void operator()(double x) { f(x); }
  template <class T>
  void Many(const T* x, size_t n) {
    for (size_t i = 0; i < n; ++i) f(double(x[i]));
  }
};
template <class F>
InRanges<F> TakeRanges(F f) {
  return InRanges<F>{f};
}

// Buffers a range read reuses.
struct FlattenScratch {
  std::vector<double> numbers;
  std::vector<ROOT::NTupleSize_t> sizes;
};

// The same for the n elements of a field from `first` on, in one cluster, in order: what
// flattening each in turn gives, read a range at a time where the order allows (or, for a
// consumer that takes any order, the same numbers in another order).
template <class Add>
void FlattenRange(const ROOT::RFieldBase& f, ROOT::RNTupleLocalIndex first, ROOT::NTupleSize_t n, Add& add,
                  FlattenScratch& scratch) {
  using K = ROOT::RFieldBase::EKind;
  if (n == 0 || !f.HasColumns()) return;
  switch (f.GetKind()) {
    case K::kLeaf: {
      if (AddStored(add, f, first, size_t(n), 0)) return;
      scratch.numbers.resize(size_t(n));
      f.ReadStoredNumbers(first, n, scratch.numbers.data());
      AddMany(add, scratch.numbers.data(), scratch.numbers.size(), 0);
      return;
    }
    case K::kString:
    case K::kCardinality: {
      scratch.sizes.resize(size_t(n));
      f.ReadCollectionSizes(first, n, scratch.sizes.data());
      AddSizes(add, scratch.sizes.data(), scratch.sizes.size(), 0);
      return;
    }
    case K::kCollection: {
      ROOT::RNTupleLocalIndex items;
      ROOT::NTupleSize_t size = 0;
      f.GetCollectionRange(first, n, &items, &size);
      FlattenRange(*f.GetSubFields()[0], items, size, add, scratch);
      return;
    }
    case K::kArray: {
      const ROOT::NTupleSize_t reps = f.GetNRepetitions();
      const ROOT::NTupleSize_t most = ~ROOT::NTupleSize_t(0) / (reps ? reps : 1);
      if (n > most || first.GetIndexInCluster() > most)
        throw ROOT::RException("field '" + f.GetQualifiedFieldName() + "': array elements out of range");
      FlattenRange(*f.GetSubFields()[0],
                   ROOT::RNTupleLocalIndex(first.GetClusterId(), first.GetIndexInCluster() * reps), n * reps, add, scratch);
      return;
    }
    case K::kWrapper:
      FlattenRange(*f.GetSubFields()[0], first, n, add, scratch);
      return;
    case K::kRecord:
      if (f.GetSubFields().size() == 1) {
        FlattenRange(*f.GetSubFields()[0], first, n, add, scratch);
        return;
      }
      if (AnyOrder<Add>(0)) {
        for (const ROOT::RFieldBase* s : f.GetSubFields()) FlattenRange(*s, first, n, add, scratch);
        return;
      }
      for (ROOT::NTupleSize_t k = 0; k < n; ++k)
        for (const ROOT::RFieldBase* s : f.GetSubFields()) FlattenRange(*s, first + k, 1, add, scratch);
      return;
    case K::kVariant:
    case K::kBitset:
      for (ROOT::NTupleSize_t k = 0; k < n; ++k) Flatten(f, first + k, add);
      return;
  }
}

// Every entry of a field whose elements are the entries, cluster by cluster.
template <class Add>
void FlattenEntries(const ROOT::RFieldBase& f, const std::vector<ROOT::NTupleSize_t>& clusterEntries, Add& add,
                    FlattenScratch& scratch) {
  if (!f.IsIndexedByEntry())
    throw ROOT::RException("field '" + f.GetQualifiedFieldName() + "' lies inside a collection or an array");
  for (size_t c = 0; c < clusterEntries.size(); ++c)
    FlattenRange(f, ROOT::RNTupleLocalIndex(uint32_t(c), 0), clusterEntries[c], add, scratch);
}

}  // namespace ntuple
}  // namespace rootlite

#endif
