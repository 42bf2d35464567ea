#include <gtest/gtest.h>

#include "test_reference.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "io/Compression.h"

using rootlite::Compress;
using rootlite::Decompress;

namespace {

// Compressible bytes with some noise: mostly repeating, one random byte in sixteen.
std::vector<char> NumberData(size_t n, uint32_t seed = 1) {
  std::vector<char> v(n);
  std::mt19937 rng(seed);
  for (size_t i = 0; i < n; ++i)
    v[i] = static_cast<char>(i % 16 == 15 ? rng() % 16 : 0x40 + (i / 4096) % 4 + i % 3);
  return v;
}

std::vector<char> RandomData(size_t n) {
  std::vector<char> v(n);
  std::mt19937 rng(7);
  for (auto& c : v) c = static_cast<char>(rng());
  return v;
}

size_t LE24(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return size_t(u[0]) | (size_t(u[1]) << 8) | (size_t(u[2]) << 16);
}

struct Codec {
  int setting;
  const char* tag;
};

const Codec kCodecs[] = {{1, "ZL"},   {101, "ZL"}, {106, "ZL"}, {109, "ZL"}, {201, "XZ"},
                         {206, "XZ"}, {401, "L4"}, {404, "L4"}, {409, "L4"}, {501, "ZS"},
                         {505, "ZS"}, {509, "ZS"}};

}  // namespace

TEST(IoCompression, RoundTripEveryCodecAndLevel) {
  const std::vector<char> src = NumberData(100000);
  for (const Codec& c : kCodecs) {
    SCOPED_TRACE(c.setting);
    std::vector<char> z;
    ASSERT_TRUE(Compress(src.data(), src.size(), c.setting, z));
    ASSERT_GT(z.size(), rootlite::kCompressionHeaderSize);
    EXPECT_LT(z.size(), src.size() / 2);
    EXPECT_EQ(std::string(z.data(), 2), c.tag);
    EXPECT_EQ(LE24(z.data() + 3) + rootlite::kCompressionHeaderSize, z.size());
    EXPECT_EQ(LE24(z.data() + 6), src.size());
    std::vector<char> back(src.size());
    std::string err;
    ASSERT_TRUE(Decompress(z.data(), z.size(), back.data(), back.size(), &err)) << err;
    EXPECT_EQ(back, src);
  }
}

TEST(IoCompression, RecordsOverSixteenMegabytesAreCutIntoBlocks) {
  const size_t n = 2 * rootlite::kMaxCompressionBlock + 1000;
  const std::vector<char> src = NumberData(n, 3);
  for (int setting : {101, 401, 501}) {
    SCOPED_TRACE(setting);
    std::vector<char> z;
    ASSERT_TRUE(Compress(src.data(), n, setting, z));
    // Walk the block headers: two full blocks and the rest.
    std::vector<size_t> sizes;
    for (size_t pos = 0; pos < z.size(); pos += rootlite::kCompressionHeaderSize + LE24(&z[pos + 3]))
      sizes.push_back(LE24(&z[pos + 6]));
    EXPECT_EQ(sizes, (std::vector<size_t>{0xffffff, 0xffffff, 1000}));
    std::vector<char> back(n);
    std::string err;
    ASSERT_TRUE(Decompress(z.data(), z.size(), back.data(), n, &err)) << err;
    EXPECT_TRUE(back == src);
  }
}

TEST(IoCompression, StoresUncompressedWhenCompressionDoesNotPay) {
  const std::vector<char> noise = RandomData(5000);
  const std::vector<char> small = NumberData(200);
  struct Case {
    const char* what;
    const std::vector<char>* data;
    int setting;
    size_t minSize;
    bool compressed;
  } cases[] = {
      {"random bytes, zlib", &noise, 101, 256, false},
      {"random bytes, lz4", &noise, 401, 256, false},
      {"random bytes, zstd", &noise, 505, 256, false},
      {"random bytes, lzma", &noise, 201, 256, false},
      {"record below TKey's minimum", &small, 101, 256, false},
      {"same record without a minimum (baskets)", &small, 101, 0, true},
      {"level 0", &small, 100, 0, false},
      {"setting 0", &small, 0, 0, false},
      {"old codec is never written", &small, 301, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<char> z = {'x'};
    EXPECT_EQ(Compress(c.data->data(), c.data->size(), c.setting, z, c.minSize), c.compressed);
    if (c.compressed)
      EXPECT_LT(z.size(), c.data->size());
    else
      EXPECT_TRUE(z.empty());
  }
  // CompressAppend keeps what was in the vector when it does not compress.
  std::vector<char> withHeader(40, 'k');
  EXPECT_FALSE(rootlite::CompressAppend(noise.data(), noise.size(), 101, withHeader));
  EXPECT_EQ(withHeader, std::vector<char>(40, 'k'));
  EXPECT_TRUE(rootlite::CompressAppend(small.data(), small.size(), 101, withHeader));
  EXPECT_EQ(std::string(&withHeader[40], 2), "ZL");
}

// Records written by ROOT: find the keys list through the directory record, then
// decompress every key whose stored size is below its object length.
namespace {

struct RawFile {
  std::vector<char> bytes;
  unsigned char At(size_t p) const { return static_cast<unsigned char>(bytes.at(p)); }
  uint32_t U32(size_t p) const {
    return (uint32_t(At(p)) << 24) | (uint32_t(At(p + 1)) << 16) | (uint32_t(At(p + 2)) << 8) |
           At(p + 3);
  }
  uint16_t U16(size_t p) const { return uint16_t((At(p) << 8) | At(p + 1)); }
  uint64_t U64(size_t p) const { return (uint64_t(U32(p)) << 32) | U32(p + 4); }
};

struct KeyHead {
  int32_t nbytes, objlen;
  int16_t version, keylen;
  uint64_t seek;
};

KeyHead ReadKeyHead(const RawFile& f, size_t p) {
  KeyHead k;
  k.nbytes = int32_t(f.U32(p));
  k.version = int16_t(f.U16(p + 4));
  k.objlen = int32_t(f.U32(p + 6));
  k.keylen = int16_t(f.U16(p + 14));
  k.seek = k.version > 1000 ? f.U64(p + 18) : f.U32(p + 18);
  return k;
}

// Length of a key header from p (strings included).
size_t SkipKey(const RawFile& f, size_t p) { return size_t(ReadKeyHead(f, p).keylen); }

}  // namespace

TEST(IoCompression, DecompressesRecordsWrittenByRoot) {
  const std::string dir = std::string(ROOTLITE_SHARED_DIR) + "/root-files/";
  struct Case {
    const char* file;
    const char* tag;
  } cases[] = {{"uproot-sample-6.20.04-zlib.root", "ZL"},
               {"uproot-sample-6.20.04-lzma.root", "XZ"},
               {"uproot-sample-6.20.04-lz4.root", "L4"},
               {"uproot-HZZ-zstd.root", "ZS"},
               {"uproot-sample-5.30.00-zlib.root", "ZL"},
               {"tcanvas.root", "ZL"}};
  int found = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::ifstream in(dir + c.file, std::ios::binary);
    if (!in) continue;
    ++found;
    RawFile f{std::vector<char>(std::istreambuf_iterator<char>(in), {})};
    ASSERT_EQ(std::string(f.bytes.data(), 4), "root");
    const bool large = f.U32(4) > 1000000;
    const uint32_t begin = f.U32(8);
    const uint32_t nbytesName = f.U32(large ? 8 + 4 + 8 + 8 + 4 + 4 : 8 + 4 + 4 + 4 + 4 + 4);
    // Directory record: version, two dates, nbytes of keys and name, then three seeks.
    const size_t d = begin + nbytesName;
    const bool bigDir = f.U16(d) > 1000;
    const uint64_t seekKeys = bigDir ? f.U64(d + 2 + 16 + 16) : f.U32(d + 2 + 16 + 8);
    const KeyHead keysKey = ReadKeyHead(f, seekKeys);
    size_t p = seekKeys + keysKey.keylen;
    const uint32_t nkeys = f.U32(p);
    p += 4;
    int decompressed = 0;
    for (uint32_t i = 0; i < nkeys; ++i) {
      const KeyHead k = ReadKeyHead(f, p);
      p += SkipKey(f, p);
      if (k.nbytes - k.keylen >= k.objlen) continue;
      const char* rec = f.bytes.data() + k.seek + k.keylen;
      ASSERT_EQ(std::string(rec, 2), c.tag);
      std::vector<char> obj(size_t(k.objlen));
      std::string err;
      ASSERT_TRUE(Decompress(rec, size_t(k.nbytes - k.keylen), obj.data(), obj.size(), &err)) << err;
      // A streamed object starts with its byte count, which covers the rest of the record.
      RawFile o{obj};
      EXPECT_EQ(o.U32(0), 0x40000000u | uint32_t(k.objlen - 4));
      ++decompressed;
    }
    EXPECT_GT(decompressed, 0);
  }
  REQUIRE_REFERENCE(found > 0, "reference files not found under " << dir);
}

TEST(IoCompression, CorruptRecordsFailWithoutOverrun) {
  const std::vector<char> src = NumberData(20000);
  struct Mutation {
    const char* what;
    void (*apply)(std::vector<char>& z, size_t& ndst);
  } mutations[] = {
      {"truncated payload", [](std::vector<char>& z, size_t&) { z.resize(z.size() - 5); }},
      {"truncated header", [](std::vector<char>& z, size_t&) { z.resize(5); }},
      {"compressed size beyond source",
       [](std::vector<char>& z, size_t&) { z[3] = char(0xff); z[4] = char(0xff); }},
      {"uncompressed size beyond target", [](std::vector<char>& z, size_t&) { z[8] = 0x7f; }},
      {"uncompressed size smaller than content", [](std::vector<char>& z, size_t&) { z[7] = 0; }},
      {"uncompressed size zero", [](std::vector<char>& z, size_t&) { z[6] = z[7] = z[8] = 0; }},
      {"target larger than record", [](std::vector<char>&, size_t& n) { n += 100; }},
      {"target smaller than record", [](std::vector<char>&, size_t& n) { n -= 1; }},
      {"payload byte flipped", [](std::vector<char>& z, size_t&) { z[z.size() / 2] ^= 0x5a; }},
      {"unknown algorithm", [](std::vector<char>& z, size_t&) { z[0] = 'Q'; }},
  };
  for (int setting : {101, 201, 401, 505}) {
    std::vector<char> good;
    ASSERT_TRUE(Compress(src.data(), src.size(), setting, good));
    for (const Mutation& m : mutations) {
      // ZSTD frames as ROOT writes them carry no content checksum.
      if (setting == 505 && std::string(m.what) == "payload byte flipped") continue;
      SCOPED_TRACE(std::to_string(setting) + ": " + m.what);
      std::vector<char> z = good;
      size_t ndst = src.size();
      m.apply(z, ndst);
      // Exact-size heap buffers so that the sanitizer sees any overrun.
      std::vector<char> in(z);
      std::vector<char> out(ndst);
      std::string err;
      EXPECT_FALSE(Decompress(in.data(), in.size(), out.data(), out.size(), &err));
      EXPECT_FALSE(err.empty());
    }
  }
}

TEST(IoCompression, Lz4ChecksumIsVerified) {
  const std::vector<char> src = NumberData(5000);
  std::vector<char> z;
  ASSERT_TRUE(Compress(src.data(), src.size(), 404, z));
  z[rootlite::kCompressionHeaderSize + 3] ^= 1;  // inside the stored XXH64
  std::vector<char> out(src.size());
  std::string err;
  EXPECT_FALSE(Decompress(z.data(), z.size(), out.data(), out.size(), &err));
  EXPECT_NE(err.find("checksum"), std::string::npos) << err;
}

// "CS" blocks with method byte 8 hold raw deflate data (a zlib stream without its 2-byte
// header and 4-byte checksum); other CS methods are ROOT's retired codec, refused by name.
TEST(IoCompression, OldCsBlocksOfDeflateDataRead) {
  const std::vector<char> data = NumberData(5000);
  std::vector<char> zl;
  ASSERT_TRUE(Compress(data.data(), data.size(), 101, zl));
  ASSERT_EQ(LE24(zl.data() + 6), data.size()) << "one block expected";
  const size_t zlibSize = LE24(zl.data() + 3);
  const size_t rawSize = zlibSize - 6;
  std::vector<char> cs = {'C', 'S', 8, char(rawSize & 0xff), char((rawSize >> 8) & 0xff),
                          char(rawSize >> 16), zl[6], zl[7], zl[8]};
  cs.insert(cs.end(), zl.begin() + 9 + 2, zl.begin() + 9 + 2 + long(rawSize));
  std::vector<char> out(data.size());
  std::string err;
  ASSERT_TRUE(Decompress(cs.data(), cs.size(), out.data(), out.size(), &err)) << err;
  EXPECT_EQ(out, data);

  cs[2] = 1;
  EXPECT_FALSE(Decompress(cs.data(), cs.size(), out.data(), out.size(), &err));
  EXPECT_NE(err.find("CS"), std::string::npos) << err;
  cs[2] = 8;
  cs[20] = char(~cs[20]);
  EXPECT_FALSE(Decompress(cs.data(), cs.size(), out.data(), out.size(), &err));
  EXPECT_NE(err.find("deflate block"), std::string::npos) << err;
}
