#include "io/Compression.h"

#include <libdeflate.h>
#include <lz4.h>
#include <lz4hc.h>
#include <lzma.h>
#include <xxhash.h>
#include <zlib.h>
#include <zstd.h>
#include <zstd_errors.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace rootlite {
namespace {

constexpr size_t kHeader = kCompressionHeaderSize;
constexpr int kMaxLevel = 9;
// ROOT's framing refuses inputs shorter than header + 2 bytes.
constexpr size_t kMinFramedInput = kHeader + 2;
// The LZMA decoder's memory use follows the dictionary the stream declares; ROOT's largest
// preset (9) needs about 65 MiB. Streams asking for more are refused.
constexpr uint64_t kLzmaMemLimit = 80ull << 20;

// Codec state reused across calls, one set per thread.
struct DeflateCompressors {
  libdeflate_compressor* byLevel[kMaxLevel + 1] = {};
  ~DeflateCompressors() {
    for (auto* c : byLevel) libdeflate_free_compressor(c);
  }
  libdeflate_compressor* Get(int level) {
    if (!byLevel[level]) byLevel[level] = libdeflate_alloc_compressor(level);
    return byLevel[level];
  }
};

struct DeflateDecompressor {
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  ~DeflateDecompressor() { libdeflate_free_decompressor(d); }
};

struct ZstdContexts {
  ZSTD_CCtx* c = nullptr;
  ZSTD_DCtx* d = nullptr;
  ~ZstdContexts() {
    ZSTD_freeCCtx(c);
    ZSTD_freeDCtx(d);
  }
  ZSTD_CCtx* Compressor() { return c ? c : (c = ZSTD_createCCtx()); }
  ZSTD_DCtx* Decompressor() { return d ? d : (d = ZSTD_createDCtx()); }
};

// The codec state of a thread lives until the thread's objects are destroyed; a file still
// open at program exit is written after that (gROOT's exit handler), so the state is reached
// through plain pointers, which outlive it, and made anew (and not freed) once it is gone.
struct Codecs {
  DeflateCompressors deflate;
  DeflateDecompressor inflate;
  ZstdContexts zstd;
};
thread_local Codecs* tCodecs = nullptr;
thread_local bool tCodecsGone = false;
struct CodecsOwner {
  ~CodecsOwner() {
    delete tCodecs;
    tCodecs = nullptr;
    tCodecsGone = true;
  }
};
thread_local CodecsOwner tCodecsOwner;

Codecs& ThreadCodecs() {
  if (!tCodecs) {
    if (!tCodecsGone) (void)&tCodecsOwner;  // its destructor frees them with the thread
    tCodecs = new Codecs;
  }
  return *tCodecs;
}

void PutLE24(char* p, size_t v) {
  p[0] = static_cast<char>(v & 0xff);
  p[1] = static_cast<char>((v >> 8) & 0xff);
  p[2] = static_cast<char>((v >> 16) & 0xff);
}

size_t GetLE24(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return size_t(u[0]) | (size_t(u[1]) << 8) | (size_t(u[2]) << 16);
}

void WriteHeader(char* dst, char a, char b, char method, size_t csize, size_t usize) {
  dst[0] = a;
  dst[1] = b;
  dst[2] = method;
  PutLE24(dst + 3, csize);
  PutLE24(dst + 6, usize);
}

// Each returns the block's total size (header included) or 0 when it does not fit in cap.
size_t ZlibBlock(int level, const char* src, size_t n, char* dst, size_t cap) {
  libdeflate_compressor* c = ThreadCodecs().deflate.Get(level);
  if (!c) return 0;
  size_t got = libdeflate_zlib_compress(c, src, n, dst + kHeader, cap - kHeader);
  if (got == 0) return 0;
  WriteHeader(dst, 'Z', 'L', Z_DEFLATED, got, n);
  return got + kHeader;
}

size_t LzmaBlock(int level, const char* src, size_t n, char* dst, size_t cap) {
  // The streaming encoder, as ROOT uses it: its block headers carry no size fields, which
  // some readers (JSROOT) do not accept.
  lzma_stream strm = LZMA_STREAM_INIT;
  if (lzma_easy_encoder(&strm, static_cast<uint32_t>(level), LZMA_CHECK_CRC32) != LZMA_OK) return 0;
  strm.next_in = reinterpret_cast<const uint8_t*>(src);
  strm.avail_in = n;
  strm.next_out = reinterpret_cast<uint8_t*>(dst + kHeader);
  strm.avail_out = cap - kHeader;
  lzma_ret r = lzma_code(&strm, LZMA_FINISH);
  const size_t got = size_t(strm.total_out);
  lzma_end(&strm);
  if (r != LZMA_STREAM_END) return 0;
  WriteHeader(dst, 'X', 'Z', 0, got, n);
  return got + kHeader;
}

size_t Lz4Block(int level, const char* src, size_t n, char* dst, size_t cap) {
  const size_t start = kHeader + kLZ4ChecksumSize;
  if (cap <= start) return 0;
  char* payload = dst + start;
  const int room = static_cast<int>(cap - start);
  const int in = static_cast<int>(n);
  int got = level >= 4 ? LZ4_compress_HC(src, payload, in, room, level)
                       : LZ4_compress_default(src, payload, in, room);
  if (got <= 0) return 0;
  WriteHeader(dst, 'L', '4', static_cast<char>(LZ4_versionNumber() / (100 * 100)),
              size_t(got) + kLZ4ChecksumSize, n);
  XXH64_canonicalFromHash(reinterpret_cast<XXH64_canonical_t*>(dst + kHeader),
                          XXH64(payload, size_t(got), 0));
  return size_t(got) + start;
}

size_t ZstdBlock(int level, const char* src, size_t n, char* dst, size_t cap) {
  ZSTD_CCtx* c = ThreadCodecs().zstd.Compressor();
  if (!c) return 0;
  // ROOT maps its levels 1-9 onto ZSTD's 2-18.
  size_t got = ZSTD_compressCCtx(c, dst + kHeader, cap - kHeader, src, n, 2 * level);
  if (ZSTD_isError(got)) return 0;
  WriteHeader(dst, 'Z', 'S', 1, got, n);
  return got + kHeader;
}

bool Fail(std::string* error, std::string what) {
  if (error) *error = std::move(what);
  return false;
}

// One libdeflate block, to exactly nout bytes; `format` names the stream in messages.
bool DeflateFamilyBlock(decltype(&libdeflate_zlib_decompress) decompress, const char* format, const char* in,
                        size_t nin, char* out, size_t nout, std::string* error) {
  size_t got = 0;
  libdeflate_result r = decompress(ThreadCodecs().inflate.d, in, nin, out, nout, &got);
  if (r != LIBDEFLATE_SUCCESS) {
    if (r == LIBDEFLATE_INSUFFICIENT_SPACE)
      return Fail(error, std::string(format) + " block decompresses to more than its declared size");
    return Fail(error, std::string(format) + " block does not decompress");
  }
  if (got != nout) return Fail(error, std::string(format) + " block decompresses to fewer bytes than declared");
  return true;
}

bool InflateBlock(const char* in, size_t nin, char* out, size_t nout, std::string* error) {
  return DeflateFamilyBlock(&libdeflate_zlib_decompress, "zlib", in, nin, out, nout, error);
}

// ROOT's oldest records ("CS" with method byte 8) hold a raw deflate stream, no zlib wrapper.
bool RawInflateBlock(const char* in, size_t nin, char* out, size_t nout, std::string* error) {
  return DeflateFamilyBlock(&libdeflate_deflate_decompress, "deflate", in, nin, out, nout, error);
}

bool UnxzBlock(const char* in, size_t nin, char* out, size_t nout, std::string* error) {
  uint64_t memlimit = kLzmaMemLimit;
  size_t inPos = 0, outPos = 0;
  lzma_ret r = lzma_stream_buffer_decode(&memlimit, 0, nullptr,
                                         reinterpret_cast<const uint8_t*>(in), &inPos, nin,
                                         reinterpret_cast<uint8_t*>(out), &outPos, nout);
  if (r == LZMA_MEMLIMIT_ERROR) return Fail(error, "LZMA block needs too much memory");
  if (r == LZMA_BUF_ERROR && outPos == nout)
    return Fail(error, "LZMA block decompresses to more than its declared size");
  if (r != LZMA_OK) return Fail(error, "LZMA block does not decompress");
  if (outPos != nout) return Fail(error, "LZMA block decompresses to fewer bytes than declared");
  return true;
}

bool Unlz4Block(const char* in, size_t nin, char* out, size_t nout, std::string* error) {
  if (nin < kLZ4ChecksumSize) return Fail(error, "LZ4 block shorter than its checksum");
  const char* payload = in + kLZ4ChecksumSize;
  const size_t npayload = nin - kLZ4ChecksumSize;
  XXH64_hash_t stored = XXH64_hashFromCanonical(reinterpret_cast<const XXH64_canonical_t*>(in));
  if (stored != XXH64(payload, npayload, 0)) return Fail(error, "LZ4 block checksum mismatch");
  int got = LZ4_decompress_safe(payload, out, static_cast<int>(npayload), static_cast<int>(nout));
  if (got < 0) return Fail(error, "LZ4 block does not decompress");
  if (size_t(got) != nout) return Fail(error, "LZ4 block decompresses to fewer bytes than declared");
  return true;
}

bool UnzstdBlock(const char* in, size_t nin, char* out, size_t nout, std::string* error) {
  ZSTD_DCtx* d = ThreadCodecs().zstd.Decompressor();
  if (!d) return Fail(error, "ZSTD decoder unavailable");
  size_t got = ZSTD_decompressDCtx(d, out, nout, in, nin);
  if (ZSTD_isError(got)) {
    if (ZSTD_getErrorCode(got) == ZSTD_error_dstSize_tooSmall)
      return Fail(error, "ZSTD block decompresses to more than its declared size");
    return Fail(error, std::string("ZSTD block does not decompress: ") + ZSTD_getErrorName(got));
  }
  if (got != nout) return Fail(error, "ZSTD block decompresses to fewer bytes than declared");
  return true;
}

}  // namespace

size_t CompressBuffer(const char* src, size_t n, int setting, char* dst, size_t cap) {
  int level = LevelOfSetting(setting);
  if (level <= 0 || n < kMinFramedInput || setting < 0) return 0;
  level = std::min(level, kMaxLevel);
  size_t (*block)(int, const char*, size_t, char*, size_t) = nullptr;
  switch (AlgorithmOfSetting(setting)) {
    case CompressionAlgorithm::kGlobal:
    case CompressionAlgorithm::kZLIB: block = &ZlibBlock; break;
    case CompressionAlgorithm::kLZMA: block = &LzmaBlock; break;
    case CompressionAlgorithm::kLZ4: block = &Lz4Block; break;
    case CompressionAlgorithm::kZSTD: block = &ZstdBlock; break;
    default: return 0;  // ROOT's old codec is not written; the record stays uncompressed
  }
  // Every block must come out no larger than its input, and the record smaller than n.
  const size_t limit = std::min(cap, n - 1);
  size_t written = 0;
  for (size_t done = 0; done < n;) {
    const size_t chunk = std::min(n - done, kMaxCompressionBlock);
    const size_t room = std::min(chunk, limit - written);
    if (room <= kHeader + kLZ4ChecksumSize) return 0;
    const size_t got = block(level, src + done, chunk, dst + written, room);
    if (got == 0) return 0;
    written += got;
    done += chunk;
  }
  return written;
}

bool CompressAppend(const char* src, size_t n, int setting, std::vector<char>& out) {
  if (LevelOfSetting(setting) <= 0 || n < kMinFramedInput) return false;
  const size_t base = out.size();
  out.resize(base + CompressionBound(n));
  const size_t got = CompressBuffer(src, n, setting, out.data() + base, out.size() - base);
  out.resize(base + got);
  return got != 0;
}

bool Compress(const char* src, size_t n, int setting, std::vector<char>& out, size_t minSize) {
  out.clear();
  if (n <= minSize) return false;
  return CompressAppend(src, n, setting, out);
}

bool LooksCompressed(const char* src, size_t nsrc) {
  if (nsrc < kHeader) return false;
  const char a = src[0], b = src[1];
  return (a == 'Z' && b == 'L') || (a == 'X' && b == 'Z') || (a == 'L' && b == '4') ||
         (a == 'Z' && b == 'S') || (a == 'C' && b == 'S');
}

bool CheckCompressedRecord(const char* src, size_t nsrc, size_t ndst, std::string* error) {
  size_t in = 0, out = 0;
  while (out < ndst) {
    if (nsrc - in < kHeader) return Fail(error, "compressed block header cut short");
    const char* h = src + in;
    const size_t csize = GetLE24(h + 3);
    const size_t usize = GetLE24(h + 6);
    if (csize > nsrc - in - kHeader) return Fail(error, "compressed block larger than its record");
    if (usize == 0 || usize > ndst - out)
      return Fail(error, "compressed blocks do not add up to the record's length");
    // Largest expansion each format allows: deflate 1032:1, LZ4 255:1; LZMA and ZSTD far more.
    size_t ratio = 1 << 15;
    if ((h[0] == 'Z' && h[1] == 'L') || (h[0] == 'C' && h[1] == 'S' && h[2] == Z_DEFLATED)) ratio = 1032;
    if (h[0] == 'L' && h[1] == '4') ratio = 255;
    if (usize > (csize + 64) * ratio)
      return Fail(error, "compressed block claims more content than it can hold");
    in += kHeader + csize;
    out += usize;
  }
  return true;
}

bool Decompress(const char* src, size_t nsrc, char* dst, size_t ndst, std::string* error) {
  size_t in = 0, out = 0;
  while (out < ndst) {
    if (nsrc - in < kHeader) return Fail(error, "compressed block header cut short");
    const char* h = src + in;
    const size_t csize = GetLE24(h + 3);
    const size_t usize = GetLE24(h + 6);
    if (csize > nsrc - in - kHeader)
      return Fail(error, "compressed block claims " + std::to_string(csize) + " bytes, only " +
                             std::to_string(nsrc - in - kHeader) + " present");
    if (usize == 0) return Fail(error, "compressed block declares no content");
    if (usize > ndst - out)
      return Fail(error, "compressed blocks declare more than the record's " +
                             std::to_string(ndst) + " bytes");
    const char* payload = h + kHeader;
    char* target = dst + out;
    bool ok;
    if (h[0] == 'Z' && h[1] == 'L' && h[2] == Z_DEFLATED)
      ok = InflateBlock(payload, csize, target, usize, error);
    else if (h[0] == 'X' && h[1] == 'Z' && h[2] == 0)
      ok = UnxzBlock(payload, csize, target, usize, error);
    else if (h[0] == 'L' && h[1] == '4')
      ok = Unlz4Block(payload, csize, target, usize, error);
    else if (h[0] == 'Z' && h[1] == 'S')
      ok = UnzstdBlock(payload, csize, target, usize, error);
    else if (h[0] == 'C' && h[1] == 'S' && h[2] == Z_DEFLATED)
      ok = RawInflateBlock(payload, csize, target, usize, error);
    else if (h[0] == 'C' && h[1] == 'S')
      return Fail(error, "record compressed with ROOT's old algorithm (CS), which is not supported");
    else
      return Fail(error, "unknown compression algorithm in block header");
    if (!ok) return false;
    in += kHeader + csize;
    out += usize;
  }
  return true;
}

}  // namespace rootlite
