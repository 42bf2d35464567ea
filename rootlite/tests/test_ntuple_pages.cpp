// Page decoding for every column encoding, from pages built by hand after the format's
// rules (split, zigzag, delta offsets, bit packing, half floats, truncated and quantized
// floats, switches): what the shared files do not all hold.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ntuple/ColumnTypes.h"
#include "ntuple/Pages.h"
#include "ntuple/StoredPages.h"

using namespace rootlite::ntuple;

namespace {

// Decodes a page and gives element i as a double.
std::vector<double> Decode(uint16_t type, uint16_t bits, std::vector<unsigned char> page, uint64_t n,
                           double min = 0, double max = 0) {
  ColumnDesc c;
  c.type = type;
  c.bits = bits;
  c.min = min;
  c.max = max;
  EXPECT_EQ(PageBytes(c, n), page.size());
  DecodedColumn d;
  d.kind = NativeOf(type);
  DecodePage(c, page.data(), n, d);
  d.count = n;
  std::vector<double> out;
  for (uint64_t i = 0; i < n; ++i) {
    switch (d.kind) {
      case Native::kBool: case Native::kU8: out.push_back(d.At<uint8_t>(i)); break;
      case Native::kI8: out.push_back(d.At<int8_t>(i)); break;
      case Native::kI16: out.push_back(d.At<int16_t>(i)); break;
      case Native::kU16: out.push_back(d.At<uint16_t>(i)); break;
      case Native::kI32: out.push_back(d.At<int32_t>(i)); break;
      case Native::kU32: out.push_back(d.At<uint32_t>(i)); break;
      case Native::kI64: out.push_back(double(d.At<int64_t>(i))); break;
      case Native::kU64: out.push_back(double(d.At<uint64_t>(i))); break;
      case Native::kF32: out.push_back(d.At<float>(i)); break;
      case Native::kF64: out.push_back(d.At<double>(i)); break;
      case Native::kSwitch: out.push_back(double(d.At<uint64_t>(i)) + d.tags[size_t(i)] / 100.0); break;
    }
  }
  return out;
}

struct Case {
  const char* what;
  uint16_t type, bits;
  std::vector<unsigned char> page;
  std::vector<double> want;
  double min = 0, max = 0;
};

}  // namespace

TEST(NtuplePages, EveryEncodingDecodesAsTheFormatSays) {
  const std::vector<Case> cases = {
      {"bits, least significant first", kBit, 1, {0xa5, 0x01}, {1, 0, 1, 0, 0, 1, 0, 1, 1}},
      {"split int16 with zigzag", kSplitInt16, 16, {0x00, 0x01, 0x02, 0x03, 0x00, 0x00, 0x00, 0x00},
       {0, -1, 1, -2}},
      {"split uint32: byte b of element i at b*n+i", kSplitUInt32, 32,
       {0x01, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00}, {1, 2 + 65536}},
      {"split int64 with zigzag", kSplitInt64, 64,
       {0x07, 0x08, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {-4, 4}},
      {"split index32: deltas", kSplitIndex32, 32, {3, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {3, 3, 5}},
      {"split index32: 32-bit offsets wrap", kSplitIndex32, 32, {0xff, 0x02, 0xff, 0x00, 0xff, 0x00, 0xff, 0x00},
       {4294967295.0, 1}},
      {"index64 as stored", kIndex64, 64, {5, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0}, {5, 9}},
      {"half floats: one, minus two, smallest subnormal, infinity", kReal16, 16,
       {0x00, 0x3c, 0x00, 0xc0, 0x01, 0x00, 0x00, 0x7c}, {1, -2, std::ldexp(1.0, -24), INFINITY}},
      {"split half floats", kSplitReal16, 16, {0x00, 0x00, 0x3c, 0x40}, {1, 2}},
      {"split real64", kSplitReal64, 64, {0, 0, 0, 0, 0, 0, 0xf0, 0x3f}, {1}},
      // the top 10 bits of 1.5f (0x3fc00000) are 0x0ff, of -1.0f (0xbf800000) 0x2fe
      {"truncated floats, 10 bits each", kReal32Trunc, 10, {0xff, 0xf8, 0x0b}, {1.5, -1.0}},
      {"quantized, 3 bits in [0.5, 1.5]: 0 and 7", kReal32Quant, 3, {0x38}, {0.5, 1.5}, 0.5, 1.5},
      {"switch: index then tag", kSwitch, 96, {7, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}, {7.02}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<double> got = Decode(c.type, c.bits, c.page, c.want.size(), c.min, c.max);
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], c.want[i]) << "element " << i;
  }
}

TEST(NtuplePages, ColumnTypesKnowTheirWidths) {
  EXPECT_EQ(FindColumnType(kColumnTypeCount), nullptr);
  EXPECT_STREQ(FindColumnType(kSplitIndex64)->name, "SplitIndex64");
  EXPECT_EQ(FindColumnType(kReal32Trunc)->minBits, 10);
  EXPECT_EQ(FindColumnType(kReal32Quant)->maxBits, 32);
}

// Pages long enough to be put together 64 (four-byte elements), 32 and 16 elements at a time,
// several times, with a tail: every byte of every element lands where the format puts it, for each split width.
TEST(NtuplePages, LongSplitPagesDecodeEveryByteInPlace) {
  struct Long {
    uint16_t type, bits;
    bool zigzag, delta;
  };
  const std::vector<Long> cases = {{kSplitUInt16, 16, false, false}, {kSplitInt16, 16, true, false},
                                   {kSplitUInt32, 32, false, false}, {kSplitInt32, 32, true, false},
                                   {kSplitReal32, 32, false, false}, {kSplitUInt64, 64, false, false},
                                   {kSplitInt64, 64, true, false},   {kSplitIndex64, 64, false, true}};
  for (const Long& c : cases) {
    for (uint64_t n : {16u, 37u, 53u, 75u, 100u, 150u, 230u}) {
      SCOPED_TRACE(std::to_string(c.type) + " with " + std::to_string(n) + " elements");
      const size_t width = c.bits / 8;
      std::vector<unsigned char> page(width * n);
      std::vector<uint64_t> stored(n, 0);
      for (uint64_t i = 0; i < n; ++i)
        for (size_t b = 0; b < width; ++b) {
          const unsigned char byte = (c.delta && b > 0) ? 0 : (unsigned char)(i * 7 + b * 31 + 1);
          page[b * n + i] = byte;
          stored[i] |= uint64_t(byte) << (8 * b);
        }
      ColumnDesc col;
      col.type = c.type;
      col.bits = c.bits;
      DecodedColumn d;
      d.kind = NativeOf(c.type);
      DecodePage(col, page.data(), n, d);
      ASSERT_EQ(d.data.size(), n * (c.delta ? 8 : width));
      uint64_t sum = 0;
      for (uint64_t i = 0; i < n; ++i) {
        uint64_t got = 0;
        std::memcpy(&got, d.data.data() + i * width, width);
        uint64_t want = stored[i];
        if (c.zigzag) want = ((want >> 1) ^ (0 - (want & 1))) & (width == 8 ? ~uint64_t(0) : ((uint64_t(1) << c.bits) - 1));
        if (c.delta) want = sum += stored[i];
        EXPECT_EQ(got, want) << "element " << i;
      }
    }
  }
}

// Offsets that fall, within a page or from one page to the next, are marked so that
// collection ranges check them; offsets that never fall are marked ordered.
TEST(NtuplePages, OffsetsThatFallAreMarked) {
  ColumnDesc col;
  col.type = kSplitIndex64;
  col.bits = 64;
  // Split deltas of n offsets: n low bytes then the seven higher byte planes.
  auto page = [](std::vector<uint64_t> deltas) {
    const size_t n = deltas.size();
    std::vector<unsigned char> p(8 * n);
    for (size_t i = 0; i < n; ++i)
      for (size_t b = 0; b < 8; ++b) p[b * n + i] = (unsigned char)(deltas[i] >> (8 * b));
    return p;
  };
  struct Pages {
    const char* what;
    std::vector<std::vector<uint64_t>> deltas;
    bool ordered;
  };
  std::vector<uint64_t> growing(40, 3);
  std::vector<uint64_t> wrapping(40, 3);
  wrapping[33] = ~uint64_t(0);  // minus one: the 34th offset is below the 33rd
  const std::vector<Pages> cases = {
      {"growing, one page", {growing}, true},
      {"growing, two pages, each from the cluster's start", {{2, 3}, {6, 1}}, true},
      {"falling within a page", {wrapping}, false},
      {"the second page starting below the first's end", {{2, 3}, {4, 1}}, false},
  };
  for (const Pages& c : cases) {
    SCOPED_TRACE(c.what);
    DecodedColumn d;
    d.kind = NativeOf(col.type);
    for (const auto& deltas : c.deltas) {
      const std::vector<unsigned char> bytes = page(deltas);
      DecodePage(col, bytes.data(), deltas.size(), d);
    }
    EXPECT_EQ(d.ordered, c.ordered);
  }
  ColumnDesc plain;
  plain.type = kIndex64;
  plain.bits = 64;
  DecodedColumn d;
  d.kind = NativeOf(plain.type);
  const unsigned char falling[16] = {9, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0};
  DecodePage(plain, falling, 2, d);
  EXPECT_FALSE(d.ordered) << "offsets stored as they are, 9 then 5";
}

namespace {

// A column of several pages (the first elements zeros, as a deferred column's), held both as
// stored pages and decoded: bytes from a fixed generator, offsets' deltas small so that they
// grow unless `wrap` puts one near the top of the stored width.
struct TwoWays {
  ColumnDesc col;
  ColumnPages pages;
  DecodedColumn decoded;
  TwoWays(uint16_t type, uint16_t bits, uint64_t zeros, const std::vector<uint64_t>& sizes, bool wrap = false) {
    col.type = type;
    col.bits = bits;
    pages.type = type;
    pages.zeros = pages.count = zeros;
    decoded.kind = NativeOf(type);
    decoded.width = NativeWidth(decoded.kind);
    decoded.zeros = zeros;
    uint64_t state = 12345, last = 0;
    const size_t width = bits / 8;
    for (uint64_t n : sizes) {
      std::vector<uint64_t> values(n);
      for (uint64_t i = 0; i < n; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        values[i] = state >> 17;
        if (IsSplitOffsetColumn(type)) {
          // Deltas; a page's first is its offset from the cluster's start.
          values[i] &= 0xff;
          if (i == 0) values[i] += last;
          if (wrap && i == 3) values[i] = width == 4 ? 0xffffffffu : ~uint64_t(0);
          last = i == 0 ? values[i] : last + values[i];
        }
      }
      std::vector<unsigned char> page(width * n);
      for (uint64_t i = 0; i < n; ++i)
        for (size_t b = 0; b < width; ++b) page[b * n + i] = (unsigned char)(values[i] >> (8 * b));
      unsigned char* stored = AddStoredPage(col, n, pages);
      if (n > 0) std::memcpy(stored, page.data(), page.size());
      FinishStoredPage(col, pages);
      DecodePage(col, page.data(), n, decoded);
    }
    decoded.count = pages.count;
  }
  // Element i as decoded, as its bytes.
  std::vector<unsigned char> Decoded(uint64_t i) const {
    std::vector<unsigned char> v(decoded.width, 0);
    if (i >= decoded.zeros) std::memcpy(v.data(), decoded.data.data() + (i - decoded.zeros) * decoded.width, v.size());
    return v;
  }
};

}  // namespace

// Elements read from the stored pages a stretch at a time are those the decoder gives, for
// every split type (zigzag included), across zeros, page boundaries and stretches.
TEST(NtuplePages, StoredPagesGiveTheDecodedElements) {
  struct Type {
    uint16_t type, bits;
  };
  const std::vector<Type> types = {{kSplitUInt16, 16}, {kSplitInt16, 16}, {kSplitUInt32, 32}, {kSplitInt32, 32},
                                   {kSplitReal32, 32}, {kSplitUInt64, 64}, {kSplitInt64, 64}, {kSplitReal64, 64}};
  struct Range {
    uint64_t first, n;
  };
  // Zeros [0, 5), pages [5, 9005), [9005, 9042), [9042, 9042), [9042, 9142).
  const std::vector<Range> ranges = {{0, 9142}, {0, 3}, {2, 10}, {5, 9000}, {4100, 4000}, {9000, 50}, {9141, 1}};
  for (const Type& t : types) {
    TwoWays c(t.type, t.bits, 5, {9000, 37, 0, 100});
    ASSERT_EQ(c.pages.count, 9142u);
    for (const Range& r : ranges) {
      SCOPED_TRACE("type " + std::to_string(t.type) + ", elements " + std::to_string(r.first) + " on, " +
                   std::to_string(r.n));
      struct Got {
        size_t width;
        std::vector<unsigned char> bytes;
        size_t calls = 0;
      } got{c.decoded.width, {}, 0};
      const bool visited = VisitStoredElements(c.pages, r.first, r.n, [](void* ctx, const void* data, size_t n) {
        Got& g = *static_cast<Got*>(ctx);
        const unsigned char* p = static_cast<const unsigned char*>(data);
        g.bytes.insert(g.bytes.end(), p, p + n * g.width);
        ++g.calls;
      }, &got);
      ASSERT_TRUE(visited);
      ASSERT_EQ(got.bytes.size(), r.n * c.decoded.width);
      for (uint64_t k = 0; k < r.n; ++k) {
        const std::vector<unsigned char> want = c.Decoded(r.first + k);
        ASSERT_EQ(0, std::memcmp(got.bytes.data() + k * want.size(), want.data(), want.size())) << "element " << r.first + k;
      }
      if (r.n == 9000) EXPECT_GT(got.calls, 1u) << "a long range comes in stretches";
    }
  }
}

// Collection offsets found from the stored deltas' byte sums, and the sizes between them, are
// the decoder's; a column whose offsets fall is marked as the decoder marks it.
TEST(NtuplePages, StoredOffsetsAndSizesAreTheDecodedOnes) {
  for (uint16_t type : {kSplitIndex32, kSplitIndex64}) {
    const uint16_t bits = type == kSplitIndex32 ? 32 : 64;
    SCOPED_TRACE("type " + std::to_string(type));
    TwoWays c(type, bits, 3, {5000, 1, 0, 700});
    ASSERT_TRUE(c.decoded.ordered);
    EXPECT_TRUE(c.pages.ordered);
    for (uint64_t i : {0u, 2u, 3u, 4u, 1000u, 5002u, 5003u, 5004u, 5500u, 5703u}) {
      uint64_t want = 0;
      std::memcpy(&want, c.Decoded(i).data(), 8);
      EXPECT_EQ(StoredOffsetAt(c.pages, i), want) << "offset " << i;
    }
    for (uint64_t first : {0u, 2u, 3u, 4990u, 5003u}) {
      const uint64_t n = c.pages.count - first;
      std::vector<uint64_t> sizes(n);
      StoredSizes(c.pages, first, n, sizes.data());
      for (uint64_t k = 0; k < n; ++k) {
        const uint64_t i = first + k;
        uint64_t end = 0, start = 0;
        std::memcpy(&end, c.Decoded(i).data(), 8);
        if (i > 0) std::memcpy(&start, c.Decoded(i - 1).data(), 8);
        ASSERT_EQ(sizes[k], end - start) << "size " << i << " from " << first;
      }
    }
    size_t handed = 0;
    EXPECT_FALSE(VisitStoredElements(c.pages, 0, 10, [](void* ctx, const void*, size_t) { ++*static_cast<size_t*>(ctx); },
                                     &handed))
        << "offsets are wider decoded than stored";
    EXPECT_EQ(handed, 0u);
    TwoWays wrapping(type, bits, 0, {40, 40}, true);
    EXPECT_FALSE(wrapping.decoded.ordered);
    EXPECT_FALSE(wrapping.pages.ordered) << "a delta near the top of the width wraps the running sum";
  }
}
