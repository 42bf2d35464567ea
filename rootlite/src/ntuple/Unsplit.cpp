#include "ntuple/Unsplit.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define ROOTLITE_UNSPLIT_AVX2 1
#endif

namespace rootlite {
namespace ntuple {

namespace {

template <size_t W>
struct Uint;
template <>
struct Uint<2> {
  using T = uint16_t;
};
template <>
struct Uint<4> {
  using T = uint32_t;
};
template <>
struct Uint<8> {
  using T = uint64_t;
};

template <size_t W, bool Z>
void UnsplitScalar(const unsigned char* src, size_t m, size_t from, size_t count, unsigned char* dst) {
  using U = typename Uint<W>::T;
  for (size_t i = from; i < count; ++i) {
    U u = 0;
    for (size_t b = 0; b < W; ++b) u = U(u | U(U(src[b * m + i]) << (8 * b)));
    if (Z) u = U((u >> 1) ^ (U(0) - (u & 1)));
    std::memcpy(dst + i * W, &u, W);
  }
}

#if defined(__SSE2__)
// Zigzag decoding of each W-byte lane: (u >> 1) ^ -(u & 1).
template <size_t W>
__m128i Zigzag128(__m128i v) {
  const __m128i zero = _mm_setzero_si128();
  if constexpr (W == 2) return _mm_xor_si128(_mm_srli_epi16(v, 1), _mm_sub_epi16(zero, _mm_and_si128(v, _mm_set1_epi16(1))));
  if constexpr (W == 4) return _mm_xor_si128(_mm_srli_epi32(v, 1), _mm_sub_epi32(zero, _mm_and_si128(v, _mm_set1_epi32(1))));
  return _mm_xor_si128(_mm_srli_epi64(v, 1), _mm_sub_epi64(zero, _mm_and_si128(v, _mm_set1_epi64x(1))));
}
#endif

// Sixteen elements at a time by interleaving the byte planes, pairs of planes first; gives
// the number of elements put together.
template <size_t W, bool Z>
size_t UnsplitSse2(const unsigned char* src, size_t m, size_t count, unsigned char* out) {
#if defined(__SSE2__)
  size_t i = 0;
  auto load = [&](size_t plane) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + plane * m + i)); };
  auto store = [&](size_t k, __m128i v) {
    if constexpr (Z) v = Zigzag128<W>(v);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i * W + 16 * k), v);
  };
  if constexpr (W == 2) {
    for (; i + 16 <= count; i += 16) {
      const __m128i b0 = load(0), b1 = load(1);
      store(0, _mm_unpacklo_epi8(b0, b1));
      store(1, _mm_unpackhi_epi8(b0, b1));
    }
  } else if constexpr (W == 4) {
    for (; i + 16 <= count; i += 16) {
      const __m128i b0 = load(0), b1 = load(1), b2 = load(2), b3 = load(3);
      const __m128i lo01 = _mm_unpacklo_epi8(b0, b1), hi01 = _mm_unpackhi_epi8(b0, b1);
      const __m128i lo23 = _mm_unpacklo_epi8(b2, b3), hi23 = _mm_unpackhi_epi8(b2, b3);
      store(0, _mm_unpacklo_epi16(lo01, lo23));
      store(1, _mm_unpackhi_epi16(lo01, lo23));
      store(2, _mm_unpacklo_epi16(hi01, hi23));
      store(3, _mm_unpackhi_epi16(hi01, hi23));
    }
  } else {
    for (; i + 16 <= count; i += 16) {
      __m128i p[8];
      for (size_t k = 0; k < 8; k += 2) {
        const __m128i x = load(k), y = load(k + 1);
        p[k] = _mm_unpacklo_epi8(x, y);
        p[k + 1] = _mm_unpackhi_epi8(x, y);
      }
      // Bytes 0-3 and 4-7 of elements 0-3, 4-7, 8-11, 12-15.
      const __m128i a0 = _mm_unpacklo_epi16(p[0], p[2]), a1 = _mm_unpackhi_epi16(p[0], p[2]);
      const __m128i a2 = _mm_unpacklo_epi16(p[1], p[3]), a3 = _mm_unpackhi_epi16(p[1], p[3]);
      const __m128i c0 = _mm_unpacklo_epi16(p[4], p[6]), c1 = _mm_unpackhi_epi16(p[4], p[6]);
      const __m128i c2 = _mm_unpacklo_epi16(p[5], p[7]), c3 = _mm_unpackhi_epi16(p[5], p[7]);
      store(0, _mm_unpacklo_epi32(a0, c0));
      store(1, _mm_unpackhi_epi32(a0, c0));
      store(2, _mm_unpacklo_epi32(a1, c1));
      store(3, _mm_unpackhi_epi32(a1, c1));
      store(4, _mm_unpacklo_epi32(a2, c2));
      store(5, _mm_unpackhi_epi32(a2, c2));
      store(6, _mm_unpacklo_epi32(a3, c3));
      store(7, _mm_unpackhi_epi32(a3, c3));
    }
  }
  return i;
#else
  (void)src, (void)m, (void)count, (void)out;
  return 0;
#endif
}

#if ROOTLITE_UNSPLIT_AVX2
#define ROOTLITE_AVX2 __attribute__((target("avx2"), always_inline)) inline

ROOTLITE_AVX2 __m256i Load32(const unsigned char* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }

template <size_t W, bool Z>
ROOTLITE_AVX2 void Store32(unsigned char* p, __m256i v) {
  if constexpr (Z) {
    const __m256i zero = _mm256_setzero_si256();
    if constexpr (W == 2)
      v = _mm256_xor_si256(_mm256_srli_epi16(v, 1), _mm256_sub_epi16(zero, _mm256_and_si256(v, _mm256_set1_epi16(1))));
    else if constexpr (W == 4)
      v = _mm256_xor_si256(_mm256_srli_epi32(v, 1), _mm256_sub_epi32(zero, _mm256_and_si256(v, _mm256_set1_epi32(1))));
    else
      v = _mm256_xor_si256(_mm256_srli_epi64(v, 1), _mm256_sub_epi64(zero, _mm256_and_si256(v, _mm256_set1_epi64x(1))));
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

// Stores the low halves of x and y as the 32 bytes at p, their high halves at q.
template <size_t W, bool Z>
ROOTLITE_AVX2 void StoreHalves(unsigned char* p, unsigned char* q, __m256i x, __m256i y) {
  Store32<W, Z>(p, _mm256_permute2x128_si256(x, y, 0x20));
  Store32<W, Z>(q, _mm256_permute2x128_si256(x, y, 0x31));
}

// Thirty-two elements at a time. AVX2's unpacks work within each 128-bit half, so a result
// holds elements from both halves of the planes' 32 bytes (0-15 and 16-31); the halves are
// then exchanged into order.
template <size_t W, bool Z>
__attribute__((target("avx2"))) size_t UnsplitAvx2(const unsigned char* src, size_t m, size_t count,
                                                   unsigned char* out) {
  size_t i = 0;
  for (; i + 32 <= count; i += 32) {
    const unsigned char* s = src + i;
    unsigned char* o = out + i * W;
    if constexpr (W == 2) {
      const __m256i b0 = Load32(s), b1 = Load32(s + m);
      StoreHalves<W, Z>(o, o + 32, _mm256_unpacklo_epi8(b0, b1), _mm256_unpackhi_epi8(b0, b1));
    } else if constexpr (W == 4) {
      const __m256i b0 = Load32(s), b1 = Load32(s + m), b2 = Load32(s + 2 * m), b3 = Load32(s + 3 * m);
      const __m256i lo01 = _mm256_unpacklo_epi8(b0, b1), hi01 = _mm256_unpackhi_epi8(b0, b1);
      const __m256i lo23 = _mm256_unpacklo_epi8(b2, b3), hi23 = _mm256_unpackhi_epi8(b2, b3);
      // Elements 0-3 | 16-19, 4-7 | 20-23, 8-11 | 24-27, 12-15 | 28-31.
      StoreHalves<W, Z>(o, o + 64, _mm256_unpacklo_epi16(lo01, lo23), _mm256_unpackhi_epi16(lo01, lo23));
      StoreHalves<W, Z>(o + 32, o + 96, _mm256_unpacklo_epi16(hi01, hi23), _mm256_unpackhi_epi16(hi01, hi23));
    } else {
      __m256i p[8];
      for (size_t k = 0; k < 8; k += 2) {
        const __m256i x = Load32(s + k * m), y = Load32(s + (k + 1) * m);
        p[k] = _mm256_unpacklo_epi8(x, y);
        p[k + 1] = _mm256_unpackhi_epi8(x, y);
      }
      const __m256i a0 = _mm256_unpacklo_epi16(p[0], p[2]), a1 = _mm256_unpackhi_epi16(p[0], p[2]);
      const __m256i a2 = _mm256_unpacklo_epi16(p[1], p[3]), a3 = _mm256_unpackhi_epi16(p[1], p[3]);
      const __m256i c0 = _mm256_unpacklo_epi16(p[4], p[6]), c1 = _mm256_unpackhi_epi16(p[4], p[6]);
      const __m256i c2 = _mm256_unpacklo_epi16(p[5], p[7]), c3 = _mm256_unpackhi_epi16(p[5], p[7]);
      // Elements 0-1 | 16-17 and 2-3 | 18-19 from a0 and c0, and so on by fours.
      StoreHalves<W, Z>(o, o + 128, _mm256_unpacklo_epi32(a0, c0), _mm256_unpackhi_epi32(a0, c0));
      StoreHalves<W, Z>(o + 32, o + 160, _mm256_unpacklo_epi32(a1, c1), _mm256_unpackhi_epi32(a1, c1));
      StoreHalves<W, Z>(o + 64, o + 192, _mm256_unpacklo_epi32(a2, c2), _mm256_unpackhi_epi32(a2, c2));
      StoreHalves<W, Z>(o + 96, o + 224, _mm256_unpacklo_epi32(a3, c3), _mm256_unpackhi_epi32(a3, c3));
    }
  }
  return i;
}

__attribute__((target("avx2"))) uint64_t ByteSumAvx2(const unsigned char* p, size_t count, size_t* done) {
  const __m256i zero = _mm256_setzero_si256();
  __m256i acc = zero, acc2 = zero;
  size_t i = 0;
  for (; i + 128 <= count; i += 128) {
    const __m256i a = _mm256_add_epi64(_mm256_sad_epu8(Load32(p + i), zero), _mm256_sad_epu8(Load32(p + i + 32), zero));
    const __m256i b = _mm256_add_epi64(_mm256_sad_epu8(Load32(p + i + 64), zero), _mm256_sad_epu8(Load32(p + i + 96), zero));
    acc = _mm256_add_epi64(acc, a);
    acc2 = _mm256_add_epi64(acc2, b);
  }
  for (; i + 32 <= count; i += 32) acc = _mm256_add_epi64(acc, _mm256_sad_epu8(Load32(p + i), zero));
  acc = _mm256_add_epi64(acc, acc2);
  uint64_t lanes[4];
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes), acc);
  *done = i;
  return lanes[0] + lanes[1] + lanes[2] + lanes[3];
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

// The permutes' indices: bytes of elements 0-31 (pairLo) and 32-63 (pairHi) of two planes,
// interleaved; words of elements 0-15 (elemLo) and 16-31 (elemHi) of two pair registers,
// interleaved (an index of 64 or more, or 32 or more for words, names the second register).
struct VbmiIndex {
  alignas(64) unsigned char pairLo[64], pairHi[64];
  alignas(64) uint16_t elemLo[32], elemHi[32];
};
constexpr VbmiIndex MakeVbmiIndex() {
  VbmiIndex x{};
  for (unsigned e = 0; e < 32; ++e) {
    x.pairLo[2 * e] = (unsigned char)e, x.pairLo[2 * e + 1] = (unsigned char)(64 + e);
    x.pairHi[2 * e] = (unsigned char)(32 + e), x.pairHi[2 * e + 1] = (unsigned char)(96 + e);
  }
  for (unsigned e = 0; e < 16; ++e) {
    x.elemLo[2 * e] = uint16_t(e), x.elemLo[2 * e + 1] = uint16_t(32 + e);
    x.elemHi[2 * e] = uint16_t(16 + e), x.elemHi[2 * e + 1] = uint16_t(48 + e);
  }
  return x;
}
constexpr VbmiIndex kVbmiIndex = MakeVbmiIndex();

#define ROOTLITE_VBMI __attribute__((target("avx512f,avx512bw,avx512vbmi")))
template <bool Z>
ROOTLITE_VBMI inline __attribute__((always_inline)) void Store64(unsigned char* p, __m512i v) {
  if constexpr (Z)
    v = _mm512_xor_si512(_mm512_maskz_srli_epi32(__mmask16(0xffff), v, 1),
                         _mm512_sub_epi32(_mm512_setzero_si512(), _mm512_and_si512(v, _mm512_set1_epi32(1))));
  _mm512_storeu_si512(p, v);
}
// Four-byte elements sixty-four at a time with AVX-512's byte and word permutes across the
// whole register (VBMI): the bytes of planes 0 and 1, and of 2 and 3, interleaved into
// pairs, then the pairs interleaved into elements, already in order.
template <bool Z>
ROOTLITE_VBMI size_t Unsplit4Vbmi(const unsigned char* src, size_t m, size_t count, unsigned char* out) {
  const __m512i bLo = _mm512_load_si512(kVbmiIndex.pairLo), bHi = _mm512_load_si512(kVbmiIndex.pairHi);
  const __m512i wLo = _mm512_load_si512(kVbmiIndex.elemLo), wHi = _mm512_load_si512(kVbmiIndex.elemHi);
  size_t i = 0;
  for (; i + 64 <= count; i += 64) {
    const unsigned char* s = src + i;
    unsigned char* o = out + i * 4;
    const __m512i b0 = _mm512_loadu_si512(s), b1 = _mm512_loadu_si512(s + m);
    const __m512i b2 = _mm512_loadu_si512(s + 2 * m), b3 = _mm512_loadu_si512(s + 3 * m);
    // Bytes 0-1 of elements 0-31 and 32-63; bytes 2-3 likewise.
    const __m512i lo01 = _mm512_permutex2var_epi8(b0, bLo, b1), hi01 = _mm512_permutex2var_epi8(b0, bHi, b1);
    const __m512i lo23 = _mm512_permutex2var_epi8(b2, bLo, b3), hi23 = _mm512_permutex2var_epi8(b2, bHi, b3);
    Store64<Z>(o, _mm512_permutex2var_epi16(lo01, wLo, lo23));
    Store64<Z>(o + 64, _mm512_permutex2var_epi16(lo01, wHi, lo23));
    Store64<Z>(o + 128, _mm512_permutex2var_epi16(hi01, wLo, hi23));
    Store64<Z>(o + 192, _mm512_permutex2var_epi16(hi01, wHi, hi23));
  }
  return i;
}

bool HasVbmi() {
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                          __builtin_cpu_supports("avx512vbmi");
  return has;
}
#endif

template <size_t W, bool Z>
void UnsplitWidth(const unsigned char* src, size_t m, size_t count, unsigned char* dst) {
  size_t done = 0;
#if ROOTLITE_UNSPLIT_AVX2
  if constexpr (W == 4)
    if (HasVbmi()) done = Unsplit4Vbmi<Z>(src, m, count, dst);
  if (HasAvx2()) done += UnsplitAvx2<W, Z>(src + done, m, count - done, dst + done * W);
#endif
  done += UnsplitSse2<W, Z>(src + done, m, count - done, dst + done * W);
  UnsplitScalar<W, Z>(src, m, done, count, dst);
}

uint64_t ByteSum(const unsigned char* p, size_t count) {
  size_t i = 0;
  uint64_t s = 0;
#if ROOTLITE_UNSPLIT_AVX2
  if (HasAvx2()) s = ByteSumAvx2(p, count, &i);
#endif
#if defined(__SSE2__)
  __m128i acc = _mm_setzero_si128();
  for (; i + 16 <= count; i += 16)
    acc = _mm_add_epi64(acc, _mm_sad_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), _mm_setzero_si128()));
  uint64_t lanes[2];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), acc);
  s += lanes[0] + lanes[1];
#endif
  for (; i < count; ++i) s += p[i];
  return s;
}

}  // namespace

void Unsplit(const unsigned char* src, size_t m, size_t count, size_t width, void* dst, bool zigzag) {
  unsigned char* out = static_cast<unsigned char*>(dst);
  switch (width * 2 + (zigzag ? 1 : 0)) {
    case 4: return UnsplitWidth<2, false>(src, m, count, out);
    case 5: return UnsplitWidth<2, true>(src, m, count, out);
    case 8: return UnsplitWidth<4, false>(src, m, count, out);
    case 9: return UnsplitWidth<4, true>(src, m, count, out);
    case 16: return UnsplitWidth<8, false>(src, m, count, out);
    case 17: return UnsplitWidth<8, true>(src, m, count, out);
    default: break;  // not a split width: nothing put together
  }
}

void PlaneSums(const unsigned char* src, size_t m, size_t count, size_t width, uint64_t* sums) {
  for (size_t b = 0; b < width; ++b) sums[b] = ByteSum(src + b * m, count);
}

}  // namespace ntuple
}  // namespace rootlite
