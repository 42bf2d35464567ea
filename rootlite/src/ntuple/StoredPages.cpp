#include "ntuple/StoredPages.h"

#include <algorithm>
#include <cstring>

#include "ntuple/Unsplit.h"

namespace rootlite {
namespace ntuple {

namespace {

// A stretch of put-together elements: small enough to stay in the first-level cache with
// the consumer's reading of it.
constexpr size_t kStretchBytes = 16384;
alignas(32) const unsigned char kZeros[kStretchBytes] = {};

size_t StoredWidth(uint16_t type) {
  switch (type) {
    case kSplitInt16: case kSplitUInt16: return 2;
    case kSplitInt32: case kSplitUInt32: case kSplitReal32: case kSplitIndex32: return 4;
    default: return 8;
  }
}

bool IsZigzag(uint16_t type) { return type == kSplitInt16 || type == kSplitInt32 || type == kSplitInt64; }

// The page holding element i (at or after the zeros, before count).
size_t PageOf(const ColumnPages& pages, uint64_t i) {
  auto it = std::upper_bound(pages.pages.begin(), pages.pages.end(), i,
                             [](uint64_t e, const ColumnPages::Page& p) { return e < p.first; });
  return size_t(it - pages.pages.begin()) - 1;
}

// Sum of the first k stored deltas of an offset page, in the stored width (wrapping, as the
// decoder's running sum does), and whether the exact sum reaches past that width.
uint64_t DeltaSum(const unsigned char* src, uint64_t m, uint64_t k, size_t width, bool* beyond) {
  uint64_t sums[8];
  PlaneSums(src, size_t(m), size_t(k), width, sums);
  // Plane b counts 256^b: the exact sum as two 64-bit words.
  uint64_t lo = 0, hi = 0;
  for (size_t b = 0; b < width; ++b) {
    const uint64_t termLo = sums[b] << (8 * b);
    const uint64_t termHi = b == 0 ? 0 : sums[b] >> (64 - 8 * b);
    lo += termLo;
    hi += termHi + (lo < termLo ? 1 : 0);
  }
  if (width == 4) {
    if (beyond) *beyond = hi != 0 || (lo >> 32) != 0;
    return lo & 0xffffffffu;
  }
  if (beyond) *beyond = hi != 0;
  return lo;
}

uint64_t FirstDelta(const unsigned char* src, uint64_t m, size_t width) {
  uint64_t v = 0;
  for (size_t b = 0; b < width; ++b) v |= uint64_t(src[b * m]) << (8 * b);
  return v;
}

}  // namespace

bool ReadsFromStoredPages(uint16_t type) {
  switch (type) {
    case kSplitInt16: case kSplitUInt16: case kSplitInt32: case kSplitUInt32: case kSplitInt64:
    case kSplitUInt64: case kSplitReal32: case kSplitReal64: case kSplitIndex32: case kSplitIndex64:
      return true;
    default: return false;
  }
}

unsigned char* AddStoredPage(const ColumnDesc& column, uint64_t n, ColumnPages& pages) {
  ColumnPages::Page p;
  p.first = pages.count;
  p.elements = n;
  p.at = pages.bytes.size();
  p.last = pages.pages.empty() ? 0 : pages.pages.back().last;
  pages.pages.push_back(p);
  pages.count += n;
  return pages.bytes.Extend(size_t(PageBytes(column, n)));
}

void FinishStoredPage(const ColumnDesc& column, ColumnPages& pages) {
  if (!IsSplitOffsetColumn(column.type) || pages.pages.empty()) return;
  ColumnPages::Page& p = pages.pages.back();
  if (p.elements == 0) return;
  const size_t width = StoredWidth(column.type);
  const unsigned char* src = pages.bytes.data() + p.at;
  // The first offset of a page counts from the cluster's start, as its predecessor does.
  if (FirstDelta(src, p.elements, width) < p.last) pages.ordered = false;
  bool beyond = false;
  p.last = DeltaSum(src, p.elements, p.elements, width, &beyond);
  if (beyond) pages.ordered = false;  // the running sum wraps: an offset falls
}

bool VisitStoredElements(const ColumnPages& pages, uint64_t first, uint64_t n, StretchVisitor visit, void* ctx) {
  // Offsets are decoded wider than they are stored: not elements to hand over as they are.
  if (IsSplitOffsetColumn(pages.type) || !ReadsFromStoredPages(pages.type)) return false;
  const size_t width = StoredWidth(pages.type);
  const size_t stretch = kStretchBytes / width;
  const uint64_t end = first + n;
  uint64_t i = first;
  for (const uint64_t zerosEnd = std::min(end, pages.zeros); i < zerosEnd;) {
    const size_t count = size_t(std::min<uint64_t>(stretch, zerosEnd - i));
    visit(ctx, kZeros, count);
    i += count;
  }
  if (i >= end) return true;
  alignas(32) uint64_t buf[kStretchBytes / 8];
  const bool zigzag = IsZigzag(pages.type);
  for (size_t k = PageOf(pages, i); i < end && k < pages.pages.size(); ++k) {
    const ColumnPages::Page& p = pages.pages[k];
    const unsigned char* src = pages.bytes.data() + p.at;
    const uint64_t stop = std::min(end, p.first + p.elements);
    for (; i < stop; i += stretch) {
      const size_t count = size_t(std::min<uint64_t>(stretch, stop - i));
      Unsplit(src + (i - p.first), size_t(p.elements), count, width, buf, zigzag);
      visit(ctx, buf, count);
    }
    i = stop;
  }
  return true;
}

uint64_t StoredOffsetAt(const ColumnPages& pages, uint64_t i) {
  if (i < pages.zeros) return 0;
  const ColumnPages::Page& p = pages.pages[PageOf(pages, i)];
  const uint64_t k = i - p.first + 1;
  if (k == p.elements) return p.last;
  return DeltaSum(pages.bytes.data() + p.at, p.elements, k, StoredWidth(pages.type), nullptr);
}

uint64_t StoredOffsetWork(const ColumnPages& pages, uint64_t i) {
  if (i < pages.zeros) return 0;
  const ColumnPages::Page& p = pages.pages[PageOf(pages, i)];
  const uint64_t k = i - p.first + 1;
  return k == p.elements ? 0 : k;
}

void StoredSizes(const ColumnPages& pages, uint64_t first, uint64_t n, uint64_t* sizes) {
  const size_t width = StoredWidth(pages.type);
  const uint64_t end = first + n;
  uint64_t i = first;
  for (; i < end && i < pages.zeros; ++i) *sizes++ = 0;
  if (i >= end) return;
  alignas(32) uint32_t narrow[kStretchBytes / 4];
  for (size_t k = PageOf(pages, i); i < end && k < pages.pages.size(); ++k) {
    const ColumnPages::Page& p = pages.pages[k];
    const unsigned char* src = pages.bytes.data() + p.at;
    const uint64_t stop = std::min(end, p.first + p.elements);
    uint64_t* const pageSizes = sizes;
    if (width == 8) {
      Unsplit(src + (i - p.first), size_t(p.elements), size_t(stop - i), 8, sizes);
      sizes += stop - i;
    } else {
      for (uint64_t at = i; at < stop; at += kStretchBytes / 4) {
        const size_t count = size_t(std::min<uint64_t>(kStretchBytes / 4, stop - at));
        Unsplit(src + (at - p.first), size_t(p.elements), count, 4, narrow);
        for (size_t j = 0; j < count; ++j) *sizes++ = narrow[j];
      }
    }
    // A page's first delta is its first offset, counted from the cluster's start.
    if (stop > i && i == p.first) pageSizes[0] -= k == 0 ? 0 : pages.pages[k - 1].last;
    i = stop;
  }
}

}  // namespace ntuple
}  // namespace rootlite
