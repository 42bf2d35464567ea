/*
 * Decodes the uncompressed bytes of pages into the in-memory elements of a column. DecodePage
 * picks a decoder by column type, and the decoder appends its elements to the output, so pages
 * have to come in column order. NativeOf and NativeWidth describe what was appended and must agree
 * with what the decoders write. The decoders do not check the length of their source: the caller
 * must supply as many bytes as PageBytes gives.
 */
#include "ntuple/Pages.h"

#include "ntuple/ColumnTypes.h"
#include "ntuple/Unsplit.h"

namespace rootlite {
namespace ntuple {

namespace {

// The new elements are uninitialised and the pointer holds only until the next growth, so a
// decoder calls this once per page and writes every element.
template <class T>
T* Grow(DecodedColumn& out, uint64_t n) {
  return reinterpret_cast<T*>(out.data.Extend(size_t(n) * sizeof(T)));
}

template <class T>
void Plain(const unsigned char* src, uint64_t n, DecodedColumn& out) {
  std::memcpy(Grow<T>(out, n), src, size_t(n) * sizeof(T));
}

// Elements [0, count) of a page whose byte planes are m bytes apart.
template <class T>
void UnsplitRange(const unsigned char* src, size_t m, size_t count, T* dst) {
  // Other widths stop the build here.
  static_assert(sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8, "split widths are 2, 4 and 8");
  ntuple::Unsplit(src, m, count, sizeof(T), dst);
}

template <class T>
void Unsplit(const unsigned char* src, uint64_t n, T* dst) {
  UnsplitRange(src, size_t(n), size_t(n), dst);
}

// Offsets are put together a stretch at a time before their deltas are summed, so that the
// sums find them in the nearest cache.
constexpr size_t kStretch = 2048;

template <class T>
void Split(const unsigned char* src, uint64_t n, DecodedColumn& out) {
  Unsplit(src, n, Grow<T>(out, n));
}

template <class T>
void Zigzag(const unsigned char* src, uint64_t n, DecodedColumn& out) {
  // The last argument asks for zigzag to be undone too: stored 0, 1, 2, 3 become 0, -1, 1, -2.
  ntuple::Unsplit(src, size_t(n), size_t(n), sizeof(T), Grow<T>(out, n), true);
}

// Offsets: the first as stored, each next one a difference to the one before, in the
// stored width (32-bit offsets wrap as ROOT's do). The stored values are put at the start of
// the output and widened in place from the back.
template <class T>
void Index(const unsigned char* src, uint64_t n, bool split, bool delta, DecodedColumn& out) {
  // The offset before this page's first, to tell whether the order holds across pages.
  uint64_t last = 0;
  // Has to be read before Grow moves the end of the data. For the first page there is nothing to
  // read and last stays 0.
  if (out.data.size() >= 8) std::memcpy(&last, out.data.data() + out.data.size() - 8, 8);
  uint64_t* dst = Grow<uint64_t>(out, n);
  bool down = false;
  if (split && delta && sizeof(T) == 8) {
    const size_t m = size_t(n);
    uint64_t prev = 0;
    for (size_t at = 0; at < m; at += kStretch) {
      const size_t k = std::min(kStretch, m - at);
      // The start moves by at while the planes stay m apart, so each stretch takes its own part of
      // every plane. prev carries the sum from one stretch to the next.
      UnsplitRange(src + at, m, k, dst + at);
      for (size_t i = at; i < at + k; ++i) {
        const uint64_t next = prev + dst[i];
        // The sum is unsigned, so it can fall below its predecessor only by wrapping.
        down |= next < prev;
        dst[i] = prev = next;
      }
    }
  } else if (split && delta && sizeof(T) == 4) {  // the common offsets, in one pass
    const size_t m = size_t(n);
    uint32_t prev = 0;
    for (size_t i = 0; i < m; ++i) {
      // Byte k of element i lies at k * m + i, lowest byte first: with m = 3, element 0 is made of
      // bytes 0, 3, 6 and 9.
      const uint32_t next = prev + (uint32_t(src[i]) | (uint32_t(src[m + i]) << 8) | (uint32_t(src[2 * m + i]) << 16) |
                                    (uint32_t(src[3 * m + i]) << 24));
      // Tested in 32 bits, before widening, so that a wrap is noticed: 0xffffffff plus a delta of
      // 2 gives 1.
      down |= next < prev;
      dst[i] = prev = next;
    }
  } else {
    T* narrow = reinterpret_cast<T*>(dst);
    if (split) Unsplit(src, n, narrow);
    else std::memcpy(narrow, src, size_t(n) * sizeof(T));
    // Going backwards, dst[i] overwrites only narrow values already widened: writing element 3
    // fills bytes 24 to 31, where values 6 and 7 lay. Element 0 overlaps its own source, hence the
    // copy into v first.
    if (sizeof(T) < sizeof(uint64_t))
      for (uint64_t i = n; i-- > 0;) {
        T v;
        std::memcpy(&v, reinterpret_cast<const unsigned char*>(dst) + i * sizeof(T), sizeof(T));
        dst[i] = v;
      }
    if (delta) {
      T prev = 0;
      for (uint64_t i = 0; i < n; ++i) {
        prev = T(T(dst[i]) + (i > 0 ? prev : T(0)));
        dst[i] = prev;
      }
    }
    for (uint64_t i = 1; i < n; ++i) down |= dst[i] < dst[i - 1];
  }
  // The first offset of a page counts from the cluster's start, as its predecessor does.
  if (n > 0 && dst[0] < last) down = true;
  // Only ever lowered here, so one bad page marks the whole column; the caller sets it to true
  // before the first page.
  if (down) out.ordered = false;
}

// Moves the exponent from a bias of 15 to one of 127 and the mantissa from 10 bits to 23. For
// example 0x3c00 has exponent 15, which becomes 127, and gives 1.0.
float HalfToFloat(uint16_t h) {
  const uint32_t sign = uint32_t(h & 0x8000) << 16;
  uint32_t exp = (h >> 10) & 0x1f;
  uint32_t mant = h & 0x3ff;
  uint32_t bits;
  // Infinities and NaNs: the exponent stays all ones and the mantissa bits are kept.
  if (exp == 0x1f) {
    bits = sign | 0x7f800000u | (mant << 13);
  } else if (exp == 0) {
    if (mant == 0) {
      bits = sign;
    } else {  // subnormal: normalise
      // Shifts until the implicit leading bit appears, counting in e. The smallest value, 0x0001,
      // takes 10 shifts, so e ends at 9 and the exponent is 103, which is 2 to the power -24.
      int e = -1;
      do {
        ++e;
        mant <<= 1;
      } while (!(mant & 0x400));
      bits = sign | (uint32_t(127 - 15 - e) << 23) | ((mant & 0x3ff) << 13);
    }
  } else {
    bits = sign | ((exp + 127 - 15) << 23) | (mant << 13);
  }
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

void Real16(const unsigned char* src, uint64_t n, bool split, DecodedColumn& out) {
  // The 16-bit values are put together here first, as the floats they become are twice as wide.
  std::vector<uint16_t> tmp(static_cast<size_t>(n));
  if (split) Unsplit(src, n, tmp.data());
  else std::memcpy(tmp.data(), src, size_t(n) * 2);
  float* dst = Grow<float>(out, n);
  for (uint64_t i = 0; i < n; ++i) dst[i] = HalfToFloat(tmp[size_t(i)]);
}

// Element i of a bit-packed page takes bits [i * bits, (i + 1) * bits) of the little-endian
// bit stream.
uint32_t PackedAt(const unsigned char* src, uint64_t i, unsigned bits) {
  // Element 1 at 12 bits starts at bit 12: bytes 1 and 2 are gathered, shifted down by 4 and
  // masked to 12 bits.
  const uint64_t first = i * bits;
  uint64_t acc = 0;
  // Stops at the last byte holding a bit of the element, so the final one does not read past the
  // page. At up to 32 bits an element touches at most 5 bytes, which fit in acc; bits must not be
  // 0.
  const uint64_t lastByte = (first + bits - 1) / 8;
  for (uint64_t b = first / 8, shift = 0; b <= lastByte; ++b, shift += 8) acc |= uint64_t(src[b]) << shift;
  acc >>= first % 8;
  return uint32_t(acc & ((uint64_t(1) << bits) - 1));
}

void Truncated(const unsigned char* src, uint64_t n, unsigned bits, DecodedColumn& out) {
  float* dst = Grow<float>(out, n);
  for (uint64_t i = 0; i < n; ++i) {
    // The packed bits are the top ones of the float, and the dropped low bits return as zeros: at
    // 16 bits, 0x3f80 becomes 0x3f800000, which is 1.0.
    const uint32_t v = PackedAt(src, i, bits) << (32 - bits);
    std::memcpy(&dst[i], &v, 4);
  }
}

void Quantized(const ColumnDesc& c, const unsigned char* src, uint64_t n, DecodedColumn& out) {
  const uint64_t quantMax = (uint64_t(1) << c.bits) - 1;
  // Spreads the integers evenly from min to max: at 8 bits over -1 to 1, 0 gives -1 and 255 gives
  // 1. At least one bit is needed, or quantMax would be 0.
  const double scale = (c.max - c.min) / double(quantMax);
  double* dst = Grow<double>(out, n);
  for (uint64_t i = 0; i < n; ++i) dst[i] = double(PackedAt(src, i, c.bits)) * scale + c.min;
}

void Bits(const unsigned char* src, uint64_t n, DecodedColumn& out) {
  unsigned char* dst = Grow<unsigned char>(out, n);
  // The lowest bit comes first and each element takes a whole byte: 0x05 begins 1, 0, 1, 0.
  for (uint64_t i = 0; i < n; ++i) dst[i] = (src[i / 8] >> (i % 8)) & 1;
}

void Switches(const unsigned char* src, uint64_t n, DecodedColumn& out) {
  uint64_t* dst = Grow<uint64_t>(out, n);
  for (uint64_t i = 0; i < n; ++i) {
    uint32_t tag;
    // An element is 12 bytes, 8 of index and then 4 of tag, so it is often unaligned and is copied
    // out. Tags go to their own vector, in step with the indices in data.
    std::memcpy(&dst[i], src + i * 12, 8);
    std::memcpy(&tag, src + i * 12 + 8, 4);
    out.tags.push_back(tag);
  }
}

}  // namespace

Native NativeOf(uint16_t t) {
  switch (t) {
    case kBit: return Native::kBool;
    case kByte: case kUInt8: return Native::kU8;
    case kChar: case kInt8: return Native::kI8;
    case kInt16: case kSplitInt16: return Native::kI16;
    case kUInt16: case kSplitUInt16: return Native::kU16;
    case kInt32: case kSplitInt32: return Native::kI32;
    case kUInt32: case kSplitUInt32: return Native::kU32;
    case kInt64: case kSplitInt64: return Native::kI64;
    case kUInt64: case kSplitUInt64: return Native::kU64;
    // Narrow offsets count as 64-bit too, because Index widens them.
    case kIndex32: case kIndex64: case kSplitIndex32: case kSplitIndex64: return Native::kU64;
    case kSwitch: return Native::kSwitch;
    case kReal64: case kSplitReal64: case kReal32Quant: return Native::kF64;
    default: return Native::kF32;  // Real16, Real32 and their split forms, Real32Trunc
  }
}

size_t NativeWidth(Native n) {
  switch (n) {
    case Native::kBool: case Native::kI8: case Native::kU8: return 1;
    case Native::kI16: case Native::kU16: return 2;
    case Native::kI32: case Native::kU32: case Native::kF32: return 4;
    // A switch element is 8 wide as well, since its tag is held apart from data.
    default: return 8;
  }
}

// Must match the types DecodePage copies with Plain, as PageSource::Decode skips DecodePage for
// them. Index64 is left out although its bytes are unchanged, because Index also has to check the
// order.
bool StoredAsDecoded(uint16_t t) {
  switch (t) {
    case kByte: case kChar: case kInt8: case kUInt8: case kInt16: case kUInt16: case kInt32: case kUInt32:
    case kReal32: case kInt64: case kUInt64: case kReal64:
      return true;
    default: return false;
  }
}

// Rounds up to whole bytes: 3 elements of 12 bits are 36 bits and take 5 bytes.
uint64_t PageBytes(const ColumnDesc& column, uint64_t n) { return (n * column.bits + 7) / 8; }

void DecodePage(const ColumnDesc& c, const unsigned char* src, uint64_t n, DecodedColumn& out) {
  switch (c.type) {
    case kBit: return Bits(src, n, out);
    // Only the width matters to a copy, so signed, unsigned and real types share one instance.
    case kByte: case kChar: case kInt8: case kUInt8: return Plain<uint8_t>(src, n, out);
    case kInt16: case kUInt16: return Plain<uint16_t>(src, n, out);
    case kInt32: case kUInt32: case kReal32: return Plain<uint32_t>(src, n, out);
    case kInt64: case kUInt64: case kReal64: return Plain<uint64_t>(src, n, out);
    case kReal16: return Real16(src, n, false, out);
    case kSplitReal16: return Real16(src, n, true, out);
    case kIndex32: return Index<uint32_t>(src, n, false, false, out);
    case kIndex64: return Index<uint64_t>(src, n, false, false, out);
    case kSplitIndex32: return Index<uint32_t>(src, n, true, true, out);
    case kSplitIndex64: return Index<uint64_t>(src, n, true, true, out);
    case kSwitch: return Switches(src, n, out);
    case kSplitUInt16: return Split<uint16_t>(src, n, out);
    case kSplitUInt32: case kSplitReal32: return Split<uint32_t>(src, n, out);
    case kSplitUInt64: case kSplitReal64: return Split<uint64_t>(src, n, out);
    case kSplitInt16: return Zigzag<int16_t>(src, n, out);
    case kSplitInt32: return Zigzag<int32_t>(src, n, out);
    case kSplitInt64: return Zigzag<int64_t>(src, n, out);
    case kReal32Trunc: return Truncated(src, n, c.bits, out);
    case kReal32Quant: return Quantized(c, src, n, out);
    // An unlisted type appends nothing, though NativeOf still answers kF32 for it.
    default: return;
  }
}

}  // namespace ntuple
}  // namespace rootlite
