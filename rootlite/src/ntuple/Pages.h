// Decoding of RNTuple pages: from the bytes of a page (uncompressed) to the elements of its
// column in memory, undoing split, delta, zigzag, bit packing, truncation and quantisation.
#ifndef ROOTLITE_NTUPLE_PAGES_H
#define ROOTLITE_NTUPLE_PAGES_H

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ntuple/Descriptor.h"

namespace rootlite {
namespace ntuple {

// How the elements of a column are held once decoded.
enum class Native : uint8_t { kBool, kI8, kU8, kI16, kU16, kI32, kU32, kI64, kU64, kF32, kF64, kSwitch };

Native NativeOf(uint16_t columnType);
size_t NativeWidth(Native n);

// Bytes that grow without being cleared first (they are overwritten at once) and keep
// their memory when emptied.
class ByteBuffer {
 public:
  unsigned char* data() { return fData.get(); }
  const unsigned char* data() const { return fData.get(); }
  size_t size() const { return fSize; }
  void clear() { fSize = 0; }
  // Grows by n bytes; gives the first of them.
  unsigned char* Extend(size_t n) {
    if (fSize + n > fCapacity) {
      const size_t cap = std::max(fSize + n, 2 * fCapacity);
      std::unique_ptr<unsigned char[]> grown(new unsigned char[cap]);
      if (fSize) std::memcpy(grown.get(), fData.get(), fSize);
      fData = std::move(grown);
      fCapacity = cap;
    }
    unsigned char* p = fData.get() + fSize;
    fSize += n;
    return p;
  }

 private:
  std::unique_ptr<unsigned char[]> fData;
  size_t fSize = 0, fCapacity = 0;
};

// The elements of one column in one cluster. A deferred column begins with elements it has
// no pages for: they read as zero.
struct DecodedColumn {
  Native kind = Native::kU8;
  size_t width = 1;
  uint64_t zeros = 0;
  uint64_t count = 0;  // zeros included
  ByteBuffer data;
  std::vector<uint32_t> tags;  // switch columns: the tag of each element
  // Offset columns: whether every offset is at least the one before (known while decoding,
  // so that collection ranges need not check the order again).
  bool ordered = true;

  template <class T>
  T At(uint64_t i) const {
    T v;
    std::memcpy(&v, data.data() + (i - zeros) * sizeof(T), sizeof(T));
    return v;
  }
};

// The bytes a page of n elements of the column occupies uncompressed.
uint64_t PageBytes(const ColumnDesc& column, uint64_t n);

// Whether a page of this column type holds its elements as they are decoded (no split,
// delta, zigzag or packing): its uncompressed bytes can be the column's.
bool StoredAsDecoded(uint16_t columnType);

// Appends the n elements of a page to out; src holds exactly PageBytes(column, n) bytes.
void DecodePage(const ColumnDesc& column, const unsigned char* src, uint64_t n, DecodedColumn& out);

}  // namespace ntuple
}  // namespace rootlite

#endif
