// Reading a field's values at a place in a cluster. Every index is checked against the
// elements the cluster holds; numbers are converted to the field's type as ROOT converts
// them, and a value outside that type's range is an error, not a wrapped number.
#include "ROOT/RFieldBase.hxx"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "ROOT/RError.hxx"
#include "ntuple/PageSource.h"

using rootlite::ntuple::ColumnPages;
using rootlite::ntuple::DecodedColumn;
using rootlite::ntuple::Native;

namespace ROOT {

namespace {

[[noreturn]] void Throw(const RFieldBase& f, const std::string& what) {
  throw RException("field '" + f.GetQualifiedFieldName() + "': " + what);
}

const DecodedColumn& Element(const RFieldBase& f, rootlite::ntuple::PageSource& src, std::uint32_t column,
                             RNTupleLocalIndex at) {
  const DecodedColumn& d = src.Column(column, at.GetClusterId());
  if (at.GetIndexInCluster() >= d.count) Throw(f, "element index out of range");
  return d;
}

RFieldBase::RNumber Raw(const DecodedColumn& d, std::uint64_t i) {
  RFieldBase::RNumber n;
  if (i < d.zeros) return n;
  switch (d.kind) {
    case Native::kBool: case Native::kU8: n.fType = n.kUnsigned; n.fUnsigned = d.At<std::uint8_t>(i); break;
    case Native::kI8: n.fSigned = d.At<std::int8_t>(i); break;
    case Native::kI16: n.fSigned = d.At<std::int16_t>(i); break;
    case Native::kU16: n.fType = n.kUnsigned; n.fUnsigned = d.At<std::uint16_t>(i); break;
    case Native::kI32: n.fSigned = d.At<std::int32_t>(i); break;
    case Native::kU32: n.fType = n.kUnsigned; n.fUnsigned = d.At<std::uint32_t>(i); break;
    case Native::kI64: n.fSigned = d.At<std::int64_t>(i); break;
    case Native::kU64: case Native::kSwitch: n.fType = n.kUnsigned; n.fUnsigned = d.At<std::uint64_t>(i); break;
    case Native::kF32: n.fType = n.kReal; n.fReal = d.At<float>(i); break;
    case Native::kF64: n.fType = n.kReal; n.fReal = d.At<double>(i); break;
  }
  return n;
}

// An integer in [lo, hi] as signed or unsigned, as the target type is.
bool Fits(const RFieldBase::RNumber& n, long double lo, long double hi) {
  const long double v = n.fType == n.kSigned ? (long double)n.fSigned : (long double)n.fUnsigned;
  return v >= lo && v <= hi;
}

template <class T>
bool FitsType(const RFieldBase::RNumber& n) {
  return Fits(n, (long double)std::numeric_limits<T>::lowest(), (long double)std::numeric_limits<T>::max());
}

}  // namespace

const std::vector<std::uint32_t>& RFieldBase::ColumnsAt(std::uint32_t cluster) const {
  if (!fProblem.empty()) throw RException(fProblem);
  if (fRepresentations.empty() || cluster >= fRepresentationOfCluster.size())
    Throw(*this, "no columns to read");
  return fRepresentations[fRepresentationOfCluster[cluster]];
}

void RFieldBase::CheckItemsWithoutColumns(std::uint64_t items) const {
  // Items that take up no columns cannot be counted against any: their number is bounded.
  constexpr std::uint64_t kMaxEmptyItems = std::uint64_t(1) << 24;
  if (fKind == EKind::kCollection && !fSubFields.empty() && !fSubFields[0]->fHasColumns && items > kMaxEmptyItems)
    Throw(*this, "collection of items without columns claims " + std::to_string(items) + " items");
}

RFieldBase::RNumber RFieldBase::ReadNumber(RNTupleLocalIndex at, bool narrow) const {
  if (fKind == EKind::kCardinality) {
    RNTupleLocalIndex first;
    NTupleSize_t size = 0;
    GetCollectionInfo(at, &first, &size);
    RNumber n;
    n.fType = n.kUnsigned;
    n.fUnsigned = size;
    if (fTypeName == "ROOT::RNTupleCardinality<std::uint32_t>" && size > 0xffffffffu)
      Throw(*this, "collection size out of range");
    return n;
  }
  if (fKind != EKind::kLeaf) Throw(*this, "not a fundamental field");
  const std::uint32_t column = ColumnsAt(at.GetClusterId())[0];
  RNumber n = Raw(Element(*this, *fSource, column, at), at.GetIndexInCluster());
  bool ok = true;
  switch (fTarget) {
    case ETarget::kBool: {
      const bool b = n.fType == n.kSigned ? n.fSigned != 0 : n.fUnsigned != 0;
      n = RNumber();
      n.fType = n.kUnsigned;
      n.fUnsigned = b;
      break;
    }
    case ETarget::kByte: case ETarget::kU8: ok = FitsType<std::uint8_t>(n); break;
    case ETarget::kChar: case ETarget::kI8: ok = FitsType<std::int8_t>(n); break;
    case ETarget::kI16: ok = FitsType<std::int16_t>(n); break;
    case ETarget::kU16: ok = FitsType<std::uint16_t>(n); break;
    case ETarget::kI32: ok = FitsType<std::int32_t>(n); break;
    case ETarget::kU32: ok = FitsType<std::uint32_t>(n); break;
    case ETarget::kI64: ok = FitsType<std::int64_t>(n); break;
    case ETarget::kU64: ok = FitsType<std::uint64_t>(n); break;
    case ETarget::kF32:
      // A finite double beyond float's range has no float value (ROOT refuses it too).
      ok = !std::isfinite(n.fReal) || std::fabs(n.fReal) <= double(std::numeric_limits<float>::max());
      if (ok && narrow) n.fReal = double(float(n.fReal));
      break;
    case ETarget::kF64: case ETarget::kNone: break;
  }
  if (!ok) Throw(*this, "value out of range for type " + fTypeName);
  return n;
}

void RFieldBase::GetCollectionInfo(RNTupleLocalIndex at, RNTupleLocalIndex* first, NTupleSize_t* size) const {
  if (fKind != EKind::kCollection && fKind != EKind::kString && fKind != EKind::kCardinality)
    Throw(*this, "not a collection");
  const std::uint32_t column = ColumnsAt(at.GetClusterId())[0];
  const DecodedColumn& d = Element(*this, *fSource, column, at);
  const std::uint64_t i = at.GetIndexInCluster();
  const std::uint64_t end = i < d.zeros ? 0 : d.At<std::uint64_t>(i);
  const std::uint64_t start = i == 0 || i - 1 < d.zeros ? 0 : d.At<std::uint64_t>(i - 1);
  if (start > end) Throw(*this, "collection offsets decrease");
  CheckItemsWithoutColumns(end - start);
  *first = RNTupleLocalIndex(at.GetClusterId(), start);
  *size = end - start;
}

void RFieldBase::ReadString(RNTupleLocalIndex at, std::string& out) const {
  if (fKind != EKind::kString) Throw(*this, "not a string");
  RNTupleLocalIndex first;
  NTupleSize_t size = 0;
  GetCollectionInfo(at, &first, &size);
  out.clear();
  if (size == 0) return;
  const std::uint32_t column = ColumnsAt(at.GetClusterId())[1];
  const DecodedColumn& d = fSource->Column(column, at.GetClusterId());
  const std::uint64_t begin = first.GetIndexInCluster();
  if (begin > d.count || size > d.count - begin || begin < d.zeros) Throw(*this, "characters out of range");
  out.assign(reinterpret_cast<const char*>(d.data.data()) + (begin - d.zeros), std::size_t(size));
}

std::uint32_t RFieldBase::ReadVariantTag(RNTupleLocalIndex at, RNTupleLocalIndex* inner) const {
  if (fKind != EKind::kVariant) Throw(*this, "not a variant");
  const std::uint32_t column = ColumnsAt(at.GetClusterId())[0];
  const DecodedColumn& d = Element(*this, *fSource, column, at);
  const std::uint64_t i = at.GetIndexInCluster();
  if (i < d.zeros) return 0;
  const std::uint32_t tag = d.tags[std::size_t(i - d.zeros)];
  if (tag > fSubFields.size()) Throw(*this, "variant tag out of range");
  *inner = RNTupleLocalIndex(at.GetClusterId(), d.At<std::uint64_t>(i));
  return tag;
}

bool RFieldBase::ReadBit(RNTupleLocalIndex at, std::size_t k) const {
  if (fKind != EKind::kBitset || k >= fRepetitions) Throw(*this, "not a bit of a bitset");
  const std::uint64_t i = at.GetIndexInCluster();
  if (i > (std::numeric_limits<std::uint64_t>::max() - k) / fRepetitions) Throw(*this, "bit index out of range");
  const RNTupleLocalIndex bit(at.GetClusterId(), i * fRepetitions + k);
  const std::uint32_t column = ColumnsAt(at.GetClusterId())[0];
  const DecodedColumn& d = Element(*this, *fSource, column, bit);
  return Raw(d, bit.GetIndexInCluster()).fUnsigned != 0;
}

namespace {

template <class T>
void Widen(const DecodedColumn& d, std::uint64_t first, std::uint64_t n, double* out) {
  std::uint64_t k = 0;
  for (; k < n && first + k < d.zeros; ++k) out[k] = 0;
  const unsigned char* p = d.data.data() + (first + k - d.zeros) * sizeof(T);
  for (; k < n; ++k, p += sizeof(T)) {
    T v;
    std::memcpy(&v, p, sizeof(T));
    out[k] = double(v);
  }
}

// Whether the column holds the field's type exactly, so that no conversion check is needed.
bool Exact(RFieldBase::ETarget t, Native n) {
  using E = RFieldBase::ETarget;
  switch (n) {
    case Native::kI8: return t == E::kI8 || t == E::kChar;
    case Native::kU8: return t == E::kU8 || t == E::kByte;
    case Native::kI16: return t == E::kI16;
    case Native::kU16: return t == E::kU16;
    case Native::kI32: return t == E::kI32;
    case Native::kU32: return t == E::kU32;
    case Native::kI64: return t == E::kI64;
    case Native::kU64: return t == E::kU64;
    case Native::kF32: return t == E::kF32 || t == E::kF64;
    case Native::kF64: return t == E::kF64;  // a float field checks each value's range
    default: return false;
  }
}

}  // namespace

void RFieldBase::ReadStoredNumbers(RNTupleLocalIndex first, NTupleSize_t n, double* out) const {
  if (n == 0) return;
  if (fKind == EKind::kLeaf) {
    const std::uint32_t column = ColumnsAt(first.GetClusterId())[0];
    const DecodedColumn& d = fSource->Column(column, first.GetClusterId());
    const std::uint64_t i = first.GetIndexInCluster();
    if (i > d.count || n > d.count - i) Throw(*this, "element index out of range");
    if (Exact(fTarget, d.kind)) {
      switch (d.kind) {
        case Native::kI8: return Widen<std::int8_t>(d, i, n, out);
        case Native::kU8: return Widen<std::uint8_t>(d, i, n, out);
        case Native::kI16: return Widen<std::int16_t>(d, i, n, out);
        case Native::kU16: return Widen<std::uint16_t>(d, i, n, out);
        case Native::kI32: return Widen<std::int32_t>(d, i, n, out);
        case Native::kU32: return Widen<std::uint32_t>(d, i, n, out);
        case Native::kI64: return Widen<std::int64_t>(d, i, n, out);
        case Native::kU64: return Widen<std::uint64_t>(d, i, n, out);
        case Native::kF32: return Widen<float>(d, i, n, out);
        case Native::kF64: return Widen<double>(d, i, n, out);
        default: break;
      }
    }
  }
  for (NTupleSize_t k = 0; k < n; ++k) out[k] = ReadStoredNumber(first + k).AsDouble();
}

namespace {

bool StoredAs(Native n, RFieldBase::EStored* out) {
  using S = RFieldBase::EStored;
  switch (n) {
    case Native::kI8: *out = S::kI8; return true;
    case Native::kU8: *out = S::kU8; return true;
    case Native::kI16: *out = S::kI16; return true;
    case Native::kU16: *out = S::kU16; return true;
    case Native::kI32: *out = S::kI32; return true;
    case Native::kU32: *out = S::kU32; return true;
    case Native::kI64: *out = S::kI64; return true;
    case Native::kU64: *out = S::kU64; return true;
    case Native::kF32: *out = S::kF32; return true;
    case Native::kF64: *out = S::kF64; return true;
    default: return false;
  }
}

// The stored pages of a column in a cluster where it is read from them: not yet decoded,
// of a type read so, and (offsets) ordered. Null where the decoded column is to be used.
const ColumnPages* StoredPagesOf(rootlite::ntuple::PageSource& src, std::uint32_t column, std::uint32_t cluster) {
  if (src.Decoded(column, cluster)) return nullptr;
  const std::uint16_t type = src.GetDescriptor().columns.at(column).type;
  if (!rootlite::ntuple::ReadsFromStoredPages(type)) return nullptr;
  const ColumnPages& pages = src.Pages(column, cluster);
  if (rootlite::ntuple::IsSplitOffsetColumn(type) && !pages.ordered) return nullptr;
  return &pages;
}

}  // namespace

bool RFieldBase::ReadStoredStretches(RNTupleLocalIndex first, NTupleSize_t n, RStretchVisitor visit, void* ctx) const {
  if (n == 0 || fKind != EKind::kLeaf) return false;
  const std::uint32_t cluster = first.GetClusterId();
  const std::uint32_t column = ColumnsAt(cluster)[0];
  const std::uint64_t i = first.GetIndexInCluster();
  EStored type;
  if (const ColumnPages* pages = StoredPagesOf(*fSource, column, cluster)) {
    const Native kind = rootlite::ntuple::NativeOf(pages->type);
    if (i > pages->count || n > pages->count - i) Throw(*this, "element index out of range");
    if (!Exact(fTarget, kind) || !StoredAs(kind, &type)) return false;
    struct Forward {
      RStretchVisitor visit;
      void* ctx;
      EStored type;
      static void Call(void* self, const void* data, std::size_t count) {
        const Forward* f = static_cast<const Forward*>(self);
        f->visit(f->ctx, f->type, data, count);
      }
    } forward{visit, ctx, type};
    return rootlite::ntuple::VisitStoredElements(*pages, i, n, &Forward::Call, &forward);
  }
  const DecodedColumn& d = fSource->Column(column, cluster);
  if (i > d.count || n > d.count - i) Throw(*this, "element index out of range");
  if (i < d.zeros || !Exact(fTarget, d.kind) || !StoredAs(d.kind, &type)) return false;
  visit(ctx, type, d.data.data() + (i - d.zeros) * d.width, std::size_t(n));
  return true;
}

void RFieldBase::GetCollectionRange(RNTupleLocalIndex first, NTupleSize_t n, RNTupleLocalIndex* items,
                                    NTupleSize_t* size) const {
  if (n == 0) {
    *items = first;
    *size = 0;
    return;
  }
  if (fKind != EKind::kCollection && fKind != EKind::kString && fKind != EKind::kCardinality)
    Throw(*this, "not a collection");
  const ColumnPages* pages = StoredPagesOf(*fSource, ColumnsAt(first.GetClusterId())[0], first.GetClusterId());
  const std::uint64_t i = first.GetIndexInCluster();
  if (pages && (i >= pages->count || n > pages->count - i)) Throw(*this, "element index out of range");
  // Only the offsets before the first collection and at the last are needed: sums of the
  // deltas' byte planes, without decoding the column. Where those sums would cover many
  // more deltas than the range has (short ranges far into a page, read one after another),
  // the column is decoded once instead.
  if (pages && (i == 0 ? 0 : rootlite::ntuple::StoredOffsetWork(*pages, i - 1)) +
                       rootlite::ntuple::StoredOffsetWork(*pages, i + n - 1) > 2 * n + 64)
    pages = nullptr;
  if (pages) {
    const std::uint64_t begin = i == 0 ? 0 : rootlite::ntuple::StoredOffsetAt(*pages, i - 1);
    const std::uint64_t end = rootlite::ntuple::StoredOffsetAt(*pages, i + n - 1);
    *items = RNTupleLocalIndex(first.GetClusterId(), begin);
    *size = end - begin;
    CheckItemsWithoutColumns(*size);
    return;
  }
  RNTupleLocalIndex begin, last;
  NTupleSize_t lastSize = 0;
  GetCollectionInfo(first, &begin, size);
  GetCollectionInfo(first + (n - 1), &last, &lastSize);
  if (n > 1) {
    // Offsets in between must grow, as entry by entry reading requires of each; the decoder
    // has already found so where the whole cluster's offsets do.
    const DecodedColumn& d = fSource->Column(ColumnsAt(first.GetClusterId())[0], first.GetClusterId());
    if (!d.ordered) {
      std::uint64_t prev = begin.GetIndexInCluster();
      for (std::uint64_t i = first.GetIndexInCluster(); i < first.GetIndexInCluster() + n; ++i) {
        const std::uint64_t end = i < d.zeros ? 0 : d.At<std::uint64_t>(i);
        if (end < prev) Throw(*this, "collection offsets decrease");
        prev = end;
      }
    }
  }
  *items = begin;
  *size = last.GetIndexInCluster() + lastSize - begin.GetIndexInCluster();
  CheckItemsWithoutColumns(*size);
}

void RFieldBase::ReadCollectionSizes(RNTupleLocalIndex first, NTupleSize_t n, NTupleSize_t* sizes) const {
  if (n == 0) return;
  RNTupleLocalIndex items;
  NTupleSize_t total = 0;
  GetCollectionRange(first, n, &items, &total);  // checks the range and the order of the offsets
  if (const ColumnPages* pages = StoredPagesOf(*fSource, ColumnsAt(first.GetClusterId())[0], first.GetClusterId()))
    return rootlite::ntuple::StoredSizes(*pages, first.GetIndexInCluster(), n, sizes);
  const DecodedColumn& d = fSource->Column(ColumnsAt(first.GetClusterId())[0], first.GetClusterId());
  std::uint64_t prev = items.GetIndexInCluster();
  for (std::uint64_t k = 0, i = first.GetIndexInCluster(); k < n; ++k, ++i) {
    const std::uint64_t end = i < d.zeros ? 0 : d.At<std::uint64_t>(i);
    sizes[k] = end - prev;
    prev = end;
  }
}

RNTupleLocalIndex RFieldBase::LocateEntry(NTupleSize_t entry) const {
  if (!fByEntry) Throw(*this, "its elements are not the entries (a field inside a collection or an array)");
  const auto& clusters = fSource->GetDescriptor().clusters;
  auto it = std::upper_bound(clusters.begin(), clusters.end(), entry,
                             [](NTupleSize_t e, const rootlite::ntuple::ClusterDesc& c) { return e < c.firstEntry; });
  if (it == clusters.begin()) Throw(*this, "entry out of range");
  --it;
  if (entry - it->firstEntry >= it->entries) Throw(*this, "entry " + std::to_string(entry) + " out of range");
  return RNTupleLocalIndex(std::uint32_t(it - clusters.begin()), entry - it->firstEntry);
}

}  // namespace ROOT
