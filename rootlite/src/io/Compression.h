// ROOT's compressed-record framing and its codecs.
//
// A compressed record is a sequence of blocks, each holding at most 0xffffff bytes of the
// original data. A block starts with a 9-byte header: two characters naming the algorithm
// ("ZL" zlib, "XZ" LZMA, "L4" LZ4, "ZS" ZSTD, "CS" ROOT's old codec), a method byte, the
// compressed size and the uncompressed size (3 bytes each, little-endian). LZ4 blocks then
// carry the big-endian XXH64 of their compressed payload (counted in the compressed size).
//
// Settings are ROOT's: 100 * algorithm + level (1 zlib, 2 LZMA, 4 LZ4, 5 ZSTD; algorithm 0
// means zlib; level 0 means no compression).
#ifndef ROOTLITE_IO_COMPRESSION_H
#define ROOTLITE_IO_COMPRESSION_H

#include <cstddef>
#include <string>
#include <vector>

namespace rootlite {

enum class CompressionAlgorithm { kGlobal = 0, kZLIB = 1, kLZMA = 2, kOld = 3, kLZ4 = 4, kZSTD = 5 };

constexpr size_t kCompressionHeaderSize = 9;
constexpr size_t kLZ4ChecksumSize = 8;
// Largest amount of original data one block holds.
constexpr size_t kMaxCompressionBlock = 0xffffff;
// TKey compresses a record only when it holds more than this many bytes.
constexpr size_t kMinKeyCompressionSize = 256;

inline CompressionAlgorithm AlgorithmOfSetting(int setting) {
  return static_cast<CompressionAlgorithm>(setting / 100);
}
inline int LevelOfSetting(int setting) { return setting % 100; }

// The number of bytes Compress may need at most for n bytes (it never writes more than n).
inline size_t CompressionBound(size_t n) { return n; }

// Compresses n bytes into dst (capacity cap) as ROOT frames them. Returns the bytes written,
// or 0 when the record is to be stored as it is: compression off or not available for the
// setting, input shorter than ROOT's lower limit for its framing, or output not smaller
// than the input.
size_t CompressBuffer(const char* src, size_t n, int setting, char* dst, size_t cap);

// Appends the compressed form of n bytes to out. Returns false, and leaves out as it was,
// when compression does not pay or is off (see CompressBuffer).
bool CompressAppend(const char* src, size_t n, int setting, std::vector<char>& out);

// Compresses a key's record: replaces out with the compressed bytes, or leaves it empty and
// returns false when the record is to be stored uncompressed. Records of at most minSize
// bytes are not compressed (TKey's rule; baskets pass 0).
bool Compress(const char* src, size_t n, int setting, std::vector<char>& out,
              size_t minSize = kMinKeyCompressionSize);

// Decompresses a record of one or more blocks from src (nsrc bytes) into exactly ndst bytes
// at dst. Every length is checked against both buffers; on failure returns false and, when
// error is given, says why. Bytes after the last block needed are ignored, as ROOT does.
bool Decompress(const char* src, size_t nsrc, char* dst, size_t ndst, std::string* error);

// Checks, before anything is allocated for it, that a compressed record of nsrc bytes can
// decompress to ndst bytes: its block headers fit in the source, their declared sizes add up
// to ndst, and no block claims more than its codec can expand to.
bool CheckCompressedRecord(const char* src, size_t nsrc, size_t ndst, std::string* error);

// Whether the nsrc bytes at src start with a block header of a known algorithm.
bool LooksCompressed(const char* src, size_t nsrc);

}  // namespace rootlite

#endif
