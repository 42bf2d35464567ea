// TRandom1 (RANLUX) draws the stream of Lüscher's recurrence at each luxury level: held
// against GSL's ranlux and ranlux389 (the same recurrence in 24-bit integers) from the same
// 24 starting digits; ROOT's seeding, its table of seeds, and a state read back refused when
// its constants are not ROOT's.
#include <gsl/gsl_rng.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "TBuffer.h"
#include "TRandom1.h"

namespace {

// The 24 seeds GSL's ranlux spreads one seed over (L'Ecuyer's generator, all 24 steps).
std::vector<UInt_t> GslSeeds(long seed) {
  std::vector<UInt_t> seeds;
  for (int i = 0; i < 24; ++i) {
    const long k = seed / 53668;
    seed = 40014 * (seed - k * 53668) - k * 12211;
    if (seed < 0) seed += 2147483563;
    seeds.push_back(UInt_t(seed));
  }
  seeds.push_back(0);
  return seeds;
}

TEST(TRandom1Stream, EqualsGslsRanluxAtLuxuryThreeAndFour) {
  struct Case {
    const gsl_rng_type* type;
    Int_t lux;
  } cases[] = {{gsl_rng_ranlux, 3}, {gsl_rng_ranlux389, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lux);
    std::unique_ptr<gsl_rng, void (*)(gsl_rng*)> g(gsl_rng_alloc(c.type), gsl_rng_free);
    gsl_rng_set(g.get(), 4711);
    const std::vector<UInt_t> seeds = GslSeeds(4711);
    TRandom1 r(1, c.lux);
    r.SetSeeds(seeds.data(), c.lux);
    int small = 0;
    for (int i = 0; i < 20000; ++i) {
      const double ours = r.Rndm();
      const unsigned long digit = gsl_rng_get(g.get());
      ASSERT_GT(ours, 0);
      ASSERT_LT(ours, 1);
      // Above 2^-12 the number is the digit over 2^24; below, ROOT adds the bits of another
      // digit under it, and the digit stays its leading part.
      ASSERT_EQ((unsigned long)std::floor(std::ldexp(ours, 24)), digit) << "draw " << i;
      if (digit >= 4096)
        ASSERT_EQ(ours, std::ldexp(double(digit), -24)) << "draw " << i;
      else
        ++small;
    }
    EXPECT_GT(small, 0) << "the small numbers' extra bits were exercised";
  }
}

TEST(TRandom1Stream, LuxuryLevelsSkipROOTsCounts) {
  struct Case {
    Int_t lux, skip;
  } cases[] = {{0, 0}, {1, 24}, {2, 73}, {3, 199}, {4, 365}, {30, 6}, {-1, 199}, {10, 199}};
  // With skip s, draw 25 is the digit 24 + s + 1 steps after the start: the first of the
  // next block. A generator at level 0 walks every digit.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lux);
    TRandom1 walk(12345, 0), r(12345, c.lux);
    std::vector<double> all;
    for (int i = 0; i < 24 + c.skip + 24; ++i) all.push_back(walk.Rndm());
    for (int i = 0; i < 24; ++i) ASSERT_EQ(r.Rndm(), all[size_t(i)]);
    for (int i = 0; i < 24; ++i) ASSERT_EQ(r.Rndm(), all[size_t(24 + c.skip + i)]);
  }
  EXPECT_EQ(TRandom1(1, 2).GetLuxury(), 2);
}

TEST(TRandom1Stream, SeedingAsROOTs) {
  // One seed: the first digit is the seed itself (modulo 2^24), the others follow from it.
  TRandom1 a(77777, 3);
  EXPECT_EQ(a.GetSeed(), 77777u);
  const UInt_t list[2] = {77777, 0};
  TRandom1 b(1, 3);
  b.SetSeeds(list, 3);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Rndm(), b.Rndm());
  // SetSeed keeps the generator's luxury level.
  TRandom1 c(5, 1), d(9, 1);
  d.SetSeed(5);
  EXPECT_EQ(d.GetLuxury(), 1);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(c.Rndm(), d.Rndm());
  // Seed 0: fresh entropy, a different stream each time.
  TRandom1 e(0, 3), f(0, 3);
  bool differ = false;
  for (int i = 0; i < 10; ++i) differ = differ || e.Rndm() != f.Rndm();
  EXPECT_TRUE(differ);
  // ROOT's table of seeds.
  UInt_t pair[2] = {0, 0};
  TRandom1::GetTableSeeds(pair, 0);
  EXPECT_EQ(pair[0], 9876u);
  EXPECT_EQ(pair[1], 54321u);
  TRandom1::GetTableSeeds(pair, 214);
  EXPECT_EQ(pair[0], 957935844u);
  UInt_t untouched[2] = {1, 2};
  TRandom1::GetTableSeeds(untouched, 215);
  EXPECT_EQ(untouched[0], 1u);
  // A generator made by row and column takes that entry of the table.
  TRandom1 byRow(3, 1, 3), bySeed(1, 3);
  TRandom1::GetTableSeeds(pair, 3);
  bySeed.SetSeed(pair[1]);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(byRow.Rndm(), bySeed.Rndm());
}

TEST(TRandom1Stream, GeneratorsMadeWithoutSeedTakeTheTableInTurn) {
  TRandom1 first, second;
  UInt_t pair[2];
  int row = -1;
  for (int k = 0; k < 215 && row < 0; ++k) {
    TRandom1::GetTableSeeds(pair, k);
    if (TRandom1(pair[0], 3).GetSeed() == first.GetSeed()) row = k;
  }
  ASSERT_GE(row, 0) << "the first generator is seeded from the table";
  TRandom1::GetTableSeeds(pair, (row + 1) % 215);
  TRandom1 expected(pair[0], 3);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(second.Rndm(), expected.Rndm());
}

TEST(TRandom1Stream, AStateWhoseConstantsAreNotROOTsIsRefused) {
  TRandom1 r(8, 3);
  TBuffer w(TBuffer::kWrite);
  r.Streamer(w);
  std::vector<char> bytes(w.Buffer(), w.Buffer() + w.Length());
  // fMantissaBit12 is the record's last 8 bytes: a double of 2^-12, big-endian.
  bytes[bytes.size() - 8] ^= 0x10;
  TBuffer in(bytes.data(), bytes.size());
  TRandom1 back(1, 3);
  back.Streamer(in);
  ASSERT_TRUE(in.HasError());
  EXPECT_NE(in.ErrorText().find("fMantissaBit12"), std::string::npos) << in.ErrorText();
}

}  // namespace
