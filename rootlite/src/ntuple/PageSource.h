// The storage side of an RNTuple in a ROOT file: its envelopes read from the anchor's
// locations, and the pages of a column in a cluster read, checked and decoded on demand.
// One cluster is kept per column, decoded or as its stored pages.
#ifndef ROOTLITE_NTUPLE_PAGESOURCE_H
#define ROOTLITE_NTUPLE_PAGESOURCE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ntuple/Descriptor.h"
#include "ntuple/Pages.h"
#include "ntuple/StoredPages.h"

class TFile;

namespace ROOT {
class RNTuple;
}

namespace rootlite {
namespace ntuple {

class PageSource {
 public:
  // Reads the header, footer and every page list; false and the reason on a fault.
  bool Attach(TFile* file, const ROOT::RNTuple& anchor, std::string* why);

  const Descriptor& GetDescriptor() const { return fDesc; }
  TFile* GetFile() const { return fFile; }

  // For a principal column whose element count per entry is fixed (no collection above
  // it), that count: its deferred elements can then be placed.
  void SetElementsPerEntry(uint32_t column, uint64_t perEntry) { fPerEntry.at(column) = perEntry; }

  // The decoded elements of a column in a cluster; throws ROOT::RException on a fault.
  const DecodedColumn& Column(uint32_t column, uint32_t cluster);
  // The same where they are decoded already, else null.
  const DecodedColumn* Decoded(uint32_t column, uint32_t cluster) const;
  // The pages of a column in a cluster, checked and uncompressed but not decoded, for a
  // column type ReadsFromStoredPages accepts; throws as Column does. Column decodes from
  // them later without reading them again.
  const ColumnPages& Pages(uint32_t column, uint32_t cluster);

  // Forgets every decoded page (the next read decodes again); the memory stays for reuse.
  void DropCache();

  // The raw bytes of every page of every cluster, as stored, with the uncompressed size of
  // each: what reading the whole RNTuple must at least decompress.
  struct StoredPage {
    std::vector<char> bytes;
    uint64_t uncompressed = 0;
  };
  std::vector<StoredPage> ReadAllPages();

 private:
  bool ReadEnvelope(uint64_t offset, uint64_t nbytes, uint64_t length, std::vector<char>& out,
                    std::string* why) const;
  // Checks that a column can be read in a cluster; gives the elements it has no pages for,
  // which read as zero.
  uint64_t LeadingZeros(uint32_t column, uint32_t cluster) const;
  void Decode(uint32_t column, uint32_t cluster, DecodedColumn& out);
  void DecodeStoredPages(uint32_t column, const ColumnPages& pages, DecodedColumn& out);
  void ReadStoredPages(uint32_t column, uint32_t cluster, ColumnPages& out);
  // The stored bytes of a page, checked against its sizes and checksum.
  const char* CheckedPage(const ColumnDesc& col, const PageDesc& page, uint32_t cluster);
  // Refuses a page whose compressed blocks do not account for its uncompressed size (before
  // memory is given to it).
  static void CheckUncompressed(const ColumnDesc& col, const PageDesc& page, uint32_t compression, const char* raw);
  // A checked page's PageBytes uncompressed bytes written at out.
  static void Uncompress(const ColumnDesc& col, const PageDesc& page, const char* raw, unsigned char* out);
  // The stored bytes of a page: from the cluster's bytes read at once where they are held,
  // else read alone into fStored.
  const char* StoredBytes(const PageDesc& page, uint64_t bytes, uint32_t cluster);
  void ReadCluster(uint32_t cluster);

  TFile* fFile = nullptr;
  uint64_t fMaxKeySize = 0;
  Descriptor fDesc;
  std::vector<uint64_t> fPerEntry;
  // A column's cluster: its elements decoded, or its pages as stored (until decoded).
  struct Slot {
    uint32_t cluster = 0xffffffffu;
    bool decoded = false, paged = false;
    DecodedColumn data;
    ColumnPages pages;
  };
  std::vector<Slot> fCache;
  // Buffers reused from page to page: the stored bytes and the uncompressed bytes of a page
  // that is decoded into its column.
  std::vector<char> fStored;
  ByteBuffer fPage;
  // Where the pages of each cluster lie: the span from the first to the end of the last,
  // and the bytes of its pages (shared pages counted once per column).
  struct Span {
    uint64_t begin = 0, end = 0, pageBytes = 0;
    uint64_t pages = 0;
  };
  std::vector<Span> fSpans;
  // The stored bytes of one cluster's span, read in one go when its pages fill most of it;
  // the pages served from it. A reader that leaves most of a span unused (one column of
  // many, cluster after cluster) goes back to reading page by page.
  uint32_t fClusterRead = 0xffffffffu;
  std::vector<char> fClusterBytes;
  uint64_t fClusterPagesUsed = 0;
  bool fPageByPage = false;
};

}  // namespace ntuple
}  // namespace rootlite

#endif
