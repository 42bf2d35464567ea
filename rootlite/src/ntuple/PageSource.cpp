/*
 * Turns an RNTuple anchor into a descriptor, then serves one column in one cluster at a time, as
 * decoded elements or as uncompressed pages. Attach has to succeed first, since it sizes the cache
 * slots and the cluster spans by the descriptor. A request that its column's slot cannot answer
 * goes through LeadingZeros, then page by page through the bounds, checksum and block checks
 * before anything is uncompressed. Faults found while attaching come back as false with a reason,
 * while those met in reading pages are thrown as ROOT::RException. Stored bytes are handed around
 * as pointers into two shared buffers, so they hold only until the next page is fetched.
 */
#include "ntuple/PageSource.h"

#include <algorithm>
#include <cstring>

#include "ROOT/RError.hxx"
#include "ROOT/RNTuple.hxx"
#include "TFile.h"
#include "io/Compression.h"
#include "ntuple/ColumnTypes.h"
#include "ntuple/Envelopes.h"

namespace rootlite {
namespace ntuple {

namespace {

// Envelopes and pages larger than this are refused before anything is allocated for them.
constexpr uint64_t kMaxBlob = uint64_t(1) << 32;
constexpr uint64_t kMaxPage = uint64_t(1) << 30;
// A cluster's pages are read at once when their span is at most this large and they fill
// at least half of it.
constexpr uint64_t kMaxClusterRead = uint64_t(8) << 20;

// Gives false so that a check can refuse in a single return statement; why may be null when the
// caller wants no reason.
bool Fail(std::string* why, const std::string& what) {
  if (why) *why = what;
  return false;
}

}  // namespace

bool PageSource::ReadEnvelope(uint64_t offset, uint64_t nbytes, uint64_t length,
                              std::vector<char>& out, std::string* why) const {
  const uint64_t fileSize = uint64_t(fFile->GetSize());
  // The limit on length bounds nbytes as well, because nbytes may not exceed it, so both buffers
  // below are bounded by this one test.
  if (nbytes == 0 || length == 0 || nbytes > length || length > kMaxBlob)
    return Fail(why, "envelope sizes out of range");
  // Compared by subtraction once the offset is known to lie in the file, so no sum can wrap: in a
  // file of 1000 bytes, offset 900 leaves room for at most 100.
  if (offset > fileSize || nbytes > fileSize - offset) return Fail(why, "envelope outside the file");
  // A maximum key size of zero sets no limit here.
  if (fMaxKeySize && nbytes > fMaxKeySize) return Fail(why, "envelope spread over several keys is not supported");
  std::vector<char> stored(static_cast<size_t>(nbytes));
  if (!fFile->ReadAt(Long64_t(offset), stored.data(), stored.size()))
    return Fail(why, "cannot read the envelope");
  // Equal sizes mean the envelope was stored uncompressed, so its bytes are handed over without a
  // copy.
  if (nbytes == length) {
    out.swap(stored);
    return true;
  }
  std::string err;
  // The block headers must account for length before out is grown to it.
  if (!CheckCompressedRecord(stored.data(), stored.size(), size_t(length), &err)) return Fail(why, err);
  out.resize(size_t(length));
  if (!Decompress(stored.data(), stored.size(), out.data(), out.size(), &err)) return Fail(why, err);
  return true;
}

// The order matters: the footer and the page lists are parsed into the descriptor the header
// began, and LinkSchema runs once all of them are in. A false return can leave the descriptor part
// filled, so the source is usable only after a call that gives true.
bool PageSource::Attach(TFile* file, const ROOT::RNTuple& anchor, std::string* why) {
  fFile = file;
  fMaxKeySize = anchor.GetMaxKeySize();
  fDesc = Descriptor();
  std::vector<char> env;
  std::string err;
  if (!ReadEnvelope(anchor.GetSeekHeader(), anchor.GetNBytesHeader(), anchor.GetLenHeader(), env, &err) ||
      !ParseHeader(env.data(), env.size(), fDesc, &err))
    return Fail(why, "header: " + err);
  if (!ReadEnvelope(anchor.GetSeekFooter(), anchor.GetNBytesFooter(), anchor.GetLenFooter(), env, &err) ||
      !ParseFooter(env.data(), env.size(), fDesc, &err))
    return Fail(why, "footer: " + err);
  // ParsePageList is handed the same descriptor this loop walks, so it must not add or remove
  // groups, or g would dangle.
  for (const ClusterGroupDesc& g : fDesc.groups) {
    if (!ReadEnvelope(g.pageListOffset, g.pageListSize, g.pageListLength, env, &err) ||
        !ParsePageList(env.data(), env.size(), g, fDesc, &err))
      return Fail(why, "page list: " + err);
  }
  if (!LinkSchema(fDesc, &err)) return Fail(why, err);
  // Zero stands for an unknown count. SetElementsPerEntry has to be called after Attach, because
  // its values are reset here and its index is checked against this size.
  fPerEntry.assign(fDesc.columns.size(), 0);
  // Emptied before it is resized so that each slot starts out new; resizing alone would keep slots
  // filled from an earlier file.
  fCache.clear();
  fCache.resize(fDesc.columns.size());
  fSpans.assign(fDesc.clusters.size(), Span());
  for (size_t c = 0; c < fDesc.clusters.size(); ++c) {
    Span& sp = fSpans[c];
    // Starts at the largest value so that the first page's offset replaces it.
    sp.begin = ~uint64_t(0);
    for (const ColumnRange& r : fDesc.clusters[c].columns) {
      if (!r.present || r.suppressed) continue;
      for (const PageDesc& p : r.pages) {
        // The 8 checksum bytes follow the page and are not part of its size.
        const uint64_t stored = p.size + (p.checksum ? 8 : 0);
        if (p.offset > ~uint64_t(0) - stored) continue;  // refused when the page is read
        sp.begin = std::min(sp.begin, p.offset);
        sp.end = std::max(sp.end, p.offset + stored);
        sp.pageBytes += stored;
        ++sp.pages;
      }
    }
    // Without this a cluster with no usable pages would keep the largest value as its begin, and
    // end - begin would wrap to 1 instead of giving 0.
    if (sp.pages == 0) sp.begin = sp.end = 0;
  }
  fClusterRead = 0xffffffffu;
  fClusterPagesUsed = 0;
  fPageByPage = false;
  return true;
}

// Tries to hold a cluster's whole span. It reports nothing: the caller sees success by
// fClusterRead naming the cluster, and otherwise reads the page alone.
void PageSource::ReadCluster(uint32_t cluster) {
  // Judges the cluster held until now: of 10 pages, 4 served switches to single reads (8 < 10) and
  // 5 does not. The switch lasts until the next Attach.
  if (fClusterRead != 0xffffffffu && fClusterPagesUsed * 2 < fSpans[fClusterRead].pages) fPageByPage = true;
  // Forgotten before the buffer is refilled, so an early return or a failed read leaves no cluster
  // marked as held.
  fClusterRead = 0xffffffffu;
  fClusterPagesUsed = 0;
  const Span& sp = fSpans[cluster];
  const uint64_t fileSize = uint64_t(fFile->GetSize());
  const uint64_t length = sp.end - sp.begin;
  // For example, pages at 100 to 200 and 300 to 400 span 300 bytes and fill 200, which is dense
  // enough (300 <= 400); with only 100 bytes filled the same span would be refused.
  if (fPageByPage || sp.pages < 2 || length > kMaxClusterRead || length > 2 * sp.pageBytes ||
      sp.begin > fileSize || length > fileSize - sp.begin)
    return;
  fClusterBytes.resize(size_t(length));
  if (!fFile->ReadAt(Long64_t(sp.begin), fClusterBytes.data(), fClusterBytes.size())) return;
  fClusterRead = cluster;
}

const char* PageSource::StoredBytes(const PageDesc& page, uint64_t stored, uint32_t cluster) {
  if (fClusterRead != cluster && !fPageByPage) ReadCluster(cluster);
  if (fClusterRead == cluster) {
    const Span& sp = fSpans[cluster];
    // A page that Attach left out of the span may lie outside it, so its place is tested here.
    // Comparing stored with the span's length first keeps the last subtraction from wrapping.
    if (page.offset >= sp.begin && stored <= sp.end - sp.begin && page.offset - sp.begin <= sp.end - sp.begin - stored) {
      ++fClusterPagesUsed;
      return fClusterBytes.data() + (page.offset - sp.begin);
    }
  }
  fStored.resize(static_cast<size_t>(stored));
  if (!fFile->ReadAt(Long64_t(page.offset), fStored.data(), fStored.size())) throw ROOT::RException("cannot read a page");
  return fStored.data();
}

// Runs before the page's bytes are interpreted: the sizes are tested before any read, and the
// checksum covers the bytes as stored, still compressed.
const char* PageSource::CheckedPage(const ColumnDesc& col, const PageDesc& page, uint32_t cluster) {
  const uint64_t bytes = PageBytes(col, page.elements);
  const uint64_t fileSize = uint64_t(fFile->GetSize());
  const uint64_t stored = page.size + (page.checksum ? 8 : 0);
  if (page.size == 0 && page.elements > 0) throw ROOT::RException("page of no bytes");
  if (page.offset > fileSize || stored > fileSize - page.offset) throw ROOT::RException("page outside the file");
  // The stored size may exceed the uncompressed one by 9 bytes for each compression block begun,
  // and by 9 even when the page is smaller than one block.
  if (bytes > kMaxPage || page.size > bytes + 9 * (bytes / kMaxCompressionBlock + 1))
    throw ROOT::RException("page size out of range");
  const char* raw = StoredBytes(page, stored, cluster);
  if (page.checksum) {
    uint64_t sum;
    // Copied out because the checksum may start at an address not aligned for 8 bytes.
    std::memcpy(&sum, raw + page.size, 8);
    if (Checksum(raw, size_t(page.size)) != sum) throw ROOT::RException("page checksum mismatch");
  }
  return raw;
}

void PageSource::CheckUncompressed(const ColumnDesc& col, const PageDesc& page, uint32_t compression, const char* raw) {
  const uint64_t bytes = PageBytes(col, page.elements);
  // Equal sizes mean the page was stored uncompressed, which is allowed whatever the column's
  // compression setting; Uncompress makes the same test.
  if (page.size == bytes) return;
  std::string err;
  if (compression == 0) throw ROOT::RException("uncompressed page of the wrong size");
  if (!CheckCompressedRecord(raw, size_t(page.size), size_t(bytes), &err)) throw ROOT::RException("page: " + err);
}

void PageSource::Uncompress(const ColumnDesc& col, const PageDesc& page, const char* raw, unsigned char* out) {
  const uint64_t bytes = PageBytes(col, page.elements);
  if (page.size == bytes) {
    // An empty page can come with a null out, from a buffer that has never grown, and memcpy must
    // not be given null even for no bytes.
    if (bytes) std::memcpy(out, raw, size_t(bytes));
    return;
  }
  std::string err;
  if (!Decompress(raw, size_t(page.size), reinterpret_cast<char*>(out), size_t(bytes), &err))
    throw ROOT::RException("page: " + err);
}

uint64_t PageSource::LeadingZeros(uint32_t column, uint32_t cluster) const {
  const ColumnDesc& col = fDesc.columns[column];
  const ClusterDesc& cl = fDesc.clusters[cluster];
  const ColumnRange& range = cl.columns[column];
  if (range.suppressed) throw ROOT::RException("column suppressed in this cluster");
  const bool deferred = (col.flags & kColumnDeferred) && col.firstElement > 0;
  // With firstEntry 100 and 2 elements per entry, 200 elements are expected before the cluster. A
  // range starting at element 230 then has 30 leading zeros, and a cluster of 50 entries with no
  // range at all has 100.
  if (deferred && fPerEntry[column] > 0) {
    // Elements of the entries before the column began read as zero.
    const uint64_t expected = cl.firstEntry * fPerEntry[column];
    if (!range.present) return cl.entries * fPerEntry[column];
    if (range.firstElement < 0 || uint64_t(range.firstElement) < expected)
      throw ROOT::RException("deferred column starts before its cluster");
    return uint64_t(range.firstElement) - expected;
  }
  // Missing pages are accepted for a cluster without entries, and for a deferred column whose
  // count per entry is unknown, which then gets no zeros.
  if (!range.present && !deferred && cl.entries > 0) throw ROOT::RException("cluster holds no pages of a column");
  return 0;
}

void PageSource::Decode(uint32_t column, uint32_t cluster, DecodedColumn& out) {
  const ColumnDesc& col = fDesc.columns[column];
  const ColumnRange& range = fDesc.clusters[cluster].columns[column];
  out.data.clear();
  out.tags.clear();
  out.zeros = out.count = 0;
  out.ordered = true;
  out.kind = NativeOf(col.type);
  out.width = NativeWidth(out.kind);
  // Throws for an unreadable column before any page is fetched.
  out.zeros = LeadingZeros(column, cluster);
  const bool inPlace = StoredAsDecoded(col.type);
  for (const PageDesc& p : range.pages) {
    const uint64_t bytes = PageBytes(col, p.elements);
    // The block headers must account for the page's size before memory is given to it.
    const char* raw = CheckedPage(col, p, cluster);
    CheckUncompressed(col, p, range.compression, raw);
    if (inPlace) {
      // The page's bytes are its elements: uncompressed straight into the column.
      Uncompress(col, p, raw, out.data.Extend(size_t(bytes)));
      continue;
    }
    const unsigned char* src = reinterpret_cast<const unsigned char*>(raw);
    // A page stored uncompressed is decoded straight from raw, without passing through fPage.
    if (p.size != bytes) {
      fPage.clear();
      Uncompress(col, p, raw, fPage.Extend(size_t(bytes)));
      src = fPage.data();
    }
    DecodePage(col, src, p.elements, out);
  }
  out.count = out.zeros + range.elements;
}

// Repeats none of the page checks, since ReadStoredPages made them before keeping the pages.
void PageSource::DecodeStoredPages(uint32_t column, const ColumnPages& pages, DecodedColumn& out) {
  const ColumnDesc& col = fDesc.columns[column];
  out.data.clear();
  out.tags.clear();
  out.ordered = true;
  out.kind = NativeOf(col.type);
  out.width = NativeWidth(out.kind);
  out.zeros = pages.zeros;
  for (const ColumnPages::Page& p : pages.pages) DecodePage(col, pages.bytes.data() + p.at, p.elements, out);
  out.count = pages.count;
}

void PageSource::ReadStoredPages(uint32_t column, uint32_t cluster, ColumnPages& out) {
  const ColumnDesc& col = fDesc.columns[column];
  const ColumnRange& range = fDesc.clusters[cluster].columns[column];
  out.Clear();
  out.type = col.type;
  out.zeros = out.count = LeadingZeros(column, cluster);
  for (const PageDesc& p : range.pages) {
    const char* raw = CheckedPage(col, p, cluster);
    CheckUncompressed(col, p, range.compression, raw);
    // The bytes go directly to the place AddStoredPage gives, and FinishStoredPage is called only
    // once they are written.
    Uncompress(col, p, raw, AddStoredPage(col, p.elements, out));
    FinishStoredPage(col, out);
  }
}

// The reference stays good until the column is asked for another cluster or Attach is called
// again, as the slot's storage is then reused or replaced.
const DecodedColumn& PageSource::Column(uint32_t column, uint32_t cluster) {
  if (column >= fCache.size() || cluster >= fDesc.clusters.size())
    throw ROOT::RException("column or cluster out of range");
  Slot& slot = fCache[column];
  if (slot.cluster == cluster && slot.decoded) return slot.data;
  if (slot.cluster == cluster && slot.paged) {
    // Decoded from the pages already read; the decoded elements then serve every read, and
    // the pages' memory is given back.
    DecodeStoredPages(column, slot.pages, slot.data);
    slot.decoded = true;
    slot.paged = false;
    slot.pages = ColumnPages();
    return slot.data;
  }
  // Marked empty before decoding: if Decode throws halfway, the part-filled data is not taken for
  // a valid cluster by the next call.
  slot.cluster = 0xffffffffu;
  slot.decoded = slot.paged = false;
  Decode(column, cluster, slot.data);
  slot.cluster = cluster;
  slot.decoded = true;
  return slot.data;
}

const DecodedColumn* PageSource::Decoded(uint32_t column, uint32_t cluster) const {
  if (column >= fCache.size()) return nullptr;
  const Slot& slot = fCache[column];
  return slot.cluster == cluster && slot.decoded ? &slot.data : nullptr;
}

const ColumnPages& PageSource::Pages(uint32_t column, uint32_t cluster) {
  if (column >= fCache.size() || cluster >= fDesc.clusters.size())
    throw ROOT::RException("column or cluster out of range");
  if (!ReadsFromStoredPages(fDesc.columns[column].type)) throw ROOT::RException("column not read from stored pages");
  Slot& slot = fCache[column];
  if (slot.cluster == cluster && slot.paged) return slot.pages;
  // Only a change of cluster invalidates the decoded elements; for the same cluster they stay
  // valid beside the pages, even if reading those throws.
  if (slot.cluster != cluster) {
    slot.cluster = 0xffffffffu;
    slot.decoded = false;
  }
  slot.paged = false;
  ReadStoredPages(column, cluster, slot.pages);
  slot.cluster = cluster;
  slot.paged = true;
  return slot.pages;
}

// Clears marks only. The choice to read page by page is kept, and so are the cluster spans.
void PageSource::DropCache() {
  for (Slot& s : fCache) {
    s.cluster = 0xffffffffu;
    s.decoded = s.paged = false;
  }
  fClusterRead = 0xffffffffu;
  fClusterPagesUsed = 0;
}

// Goes past the cache, straight to the file, without verifying checksums or including their bytes.
// A page shared by several columns appears once for each.
std::vector<PageSource::StoredPage> PageSource::ReadAllPages() {
  std::vector<StoredPage> pages;
  for (const ClusterDesc& cl : fDesc.clusters)
    for (size_t k = 0; k < cl.columns.size(); ++k)
      for (const PageDesc& p : cl.columns[k].pages) {
        StoredPage s;
        s.uncompressed = PageBytes(fDesc.columns[k], p.elements);
        s.bytes.resize(size_t(p.size));
        if (p.offset + p.size <= uint64_t(fFile->GetSize()) &&
            fFile->ReadAt(Long64_t(p.offset), s.bytes.data(), s.bytes.size()))
          pages.push_back(std::move(s));
      }
  return pages;
}

}  // namespace ntuple
}  // namespace rootlite
