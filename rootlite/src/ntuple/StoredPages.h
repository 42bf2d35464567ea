// The pages of one column in one cluster held uncompressed but still split (and zigzag or
// delta encoded), read without decoding the whole column first: a range of elements put
// together a stretch at a time into a buffer that stays in the nearest cache, for a
// consumer that takes them there; and collection offsets found from sums of the byte planes
// of their deltas. Used for split columns read a range at a time.
#ifndef ROOTLITE_NTUPLE_STOREDPAGES_H
#define ROOTLITE_NTUPLE_STOREDPAGES_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ntuple/ColumnTypes.h"
#include "ntuple/Descriptor.h"
#include "ntuple/Pages.h"

namespace rootlite {
namespace ntuple {

struct ColumnPages {
  struct Page {
    uint64_t first = 0;     // the page's first element in the cluster (zeros counted)
    uint64_t elements = 0;
    size_t at = 0;          // where its bytes begin in `bytes`
    uint64_t last = 0;      // offset columns: the page's last offset
  };
  uint16_t type = 0;
  uint64_t zeros = 0;  // elements before the first page, which read as zero
  uint64_t count = 0;  // zeros included
  ByteBuffer bytes;
  std::vector<Page> pages;
  // Offset columns: whether no offset is below the one before it (as DecodedColumn::ordered).
  bool ordered = true;

  void Clear() {
    bytes.clear();
    pages.clear();
    zeros = count = 0;
    ordered = true;
  }
};

// Whether a column's pages of this type may be read through ColumnPages: split integers
// and reals (zigzag included) and split delta offsets.
bool ReadsFromStoredPages(uint16_t type);
inline bool IsSplitOffsetColumn(uint16_t type) { return type == kSplitIndex32 || type == kSplitIndex64; }

// Appends a page of n elements whose PageBytes(column, n) uncompressed bytes the caller then
// writes at the pointer given.
unsigned char* AddStoredPage(const ColumnDesc& column, uint64_t n, ColumnPages& pages);
// Called once a page's bytes are written: notes an offset page's last offset and order.
void FinishStoredPage(const ColumnDesc& column, ColumnPages& pages);

// Elements [first, first + n) in order, as the column holds them decoded (Native type of
// its column), handed to visit a stretch at a time: visit(ctx, data, count). False, having
// handed nothing, for an offset column (its elements are wider decoded than stored).
using StretchVisitor = void (*)(void* ctx, const void* data, size_t count);
bool VisitStoredElements(const ColumnPages& pages, uint64_t first, uint64_t n, StretchVisitor visit, void* ctx);

// An offset column's offset at element i < count (0 before its pages). The column must be
// ordered.
uint64_t StoredOffsetAt(const ColumnPages& pages, uint64_t i);
// The deltas StoredOffsetAt(pages, i) sums: none for a page's last offset, which is kept.
uint64_t StoredOffsetWork(const ColumnPages& pages, uint64_t i);
// The sizes of the collections [first, first + n): each offset less the one before it.
void StoredSizes(const ColumnPages& pages, uint64_t first, uint64_t n, uint64_t* sizes);

}  // namespace ntuple
}  // namespace rootlite

#endif
