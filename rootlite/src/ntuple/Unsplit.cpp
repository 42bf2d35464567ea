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
void UnsplitScalar(const unsigned char* src, size_t m, size_t from, size_t count, unsigned char* dst) {
  for (size_t i = from; i < count; ++i)
    for (size_t b = 0; b < W; ++b) dst[i * W + b] = src[b * m + i];
}

// Sixteen elements at a time by interleaving the byte planes, pairs of planes first; gives
// the number of elements put together.
template <size_t W>
size_t UnsplitSse2(const unsigned char* src, size_t m, size_t count, unsigned char* out) {
#if defined(__SSE2__)
  size_t i = 0;
  auto load = [&](size_t plane) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + plane * m + i)); };
  auto store = [&](size_t k, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i * W + 16 * k), v); };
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

// Stores the low halves of x and y as the 32 bytes at p, their high halves at q.
ROOTLITE_AVX2 void StoreHalves(unsigned char* p, unsigned char* q, __m256i x, __m256i y) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_permute2x128_si256(x, y, 0x20));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(q), _mm256_permute2x128_si256(x, y, 0x31));
}

// Thirty-two elements at a time. AVX2's unpacks work within each 128-bit half, so a result
// holds elements from both halves of the planes' 32 bytes (0-15 and 16-31); the halves are
// then exchanged into order.
template <size_t W>
__attribute__((target("avx2"))) size_t UnsplitAvx2(const unsigned char* src, size_t m, size_t count,
                                                   unsigned char* out) {
  size_t i = 0;
  for (; i + 32 <= count; i += 32) {
    const unsigned char* s = src + i;
    unsigned char* o = out + i * W;
    if constexpr (W == 2) {
      const __m256i b0 = Load32(s), b1 = Load32(s + m);
      StoreHalves(o, o + 32, _mm256_unpacklo_epi8(b0, b1), _mm256_unpackhi_epi8(b0, b1));
    } else if constexpr (W == 4) {
      const __m256i b0 = Load32(s), b1 = Load32(s + m), b2 = Load32(s + 2 * m), b3 = Load32(s + 3 * m);
      const __m256i lo01 = _mm256_unpacklo_epi8(b0, b1), hi01 = _mm256_unpackhi_epi8(b0, b1);
      const __m256i lo23 = _mm256_unpacklo_epi8(b2, b3), hi23 = _mm256_unpackhi_epi8(b2, b3);
      // Elements 0-3 | 16-19, 4-7 | 20-23, 8-11 | 24-27, 12-15 | 28-31.
      StoreHalves(o, o + 64, _mm256_unpacklo_epi16(lo01, lo23), _mm256_unpackhi_epi16(lo01, lo23));
      StoreHalves(o + 32, o + 96, _mm256_unpacklo_epi16(hi01, hi23), _mm256_unpackhi_epi16(hi01, hi23));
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
      StoreHalves(o, o + 128, _mm256_unpacklo_epi32(a0, c0), _mm256_unpackhi_epi32(a0, c0));
      StoreHalves(o + 32, o + 160, _mm256_unpacklo_epi32(a1, c1), _mm256_unpackhi_epi32(a1, c1));
      StoreHalves(o + 64, o + 192, _mm256_unpacklo_epi32(a2, c2), _mm256_unpackhi_epi32(a2, c2));
      StoreHalves(o + 96, o + 224, _mm256_unpacklo_epi32(a3, c3), _mm256_unpackhi_epi32(a3, c3));
    }
  }
  return i;
}

__attribute__((target("avx2"))) uint64_t ByteSumAvx2(const unsigned char* p, size_t count, size_t* done) {
  __m256i acc = _mm256_setzero_si256();
  const __m256i zero = _mm256_setzero_si256();
  size_t i = 0;
  for (; i + 32 <= count; i += 32)
    acc = _mm256_add_epi64(acc, _mm256_sad_epu8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i)), zero));
  uint64_t lanes[4];
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes), acc);
  *done = i;
  return lanes[0] + lanes[1] + lanes[2] + lanes[3];
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

template <size_t W>
void UnsplitWidth(const unsigned char* src, size_t m, size_t count, unsigned char* dst) {
  size_t done = 0;
#if ROOTLITE_UNSPLIT_AVX2
  if (HasAvx2()) done = UnsplitAvx2<W>(src, m, count, dst);
#endif
  done += UnsplitSse2<W>(src + done, m, count - done, dst + done * W);
  UnsplitScalar<W>(src, m, done, count, dst);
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

void Unsplit(const unsigned char* src, size_t m, size_t count, size_t width, void* dst) {
  unsigned char* out = static_cast<unsigned char*>(dst);
  switch (width) {
    case 2: return UnsplitWidth<2>(src, m, count, out);
    case 4: return UnsplitWidth<4>(src, m, count, out);
    case 8: return UnsplitWidth<8>(src, m, count, out);
    default:
      for (size_t i = 0; i < count; ++i)
        for (size_t b = 0; b < width; ++b) out[i * width + b] = src[b * m + i];
  }
}

void PlaneSums(const unsigned char* src, size_t m, size_t count, size_t width, uint64_t* sums) {
  for (size_t b = 0; b < width; ++b) sums[b] = ByteSum(src + b * m, count);
}

}  // namespace ntuple
}  // namespace rootlite
