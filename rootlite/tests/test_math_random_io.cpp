// The generators' state in files: a generator written and read back continues its sequence,
// its record is ROOT 6's (the engine base as a foreign class: version 0 and its checksum), and
// a TRandom3 of version 1 (streamed by hand) is read as ROOT reads it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TBuffer.h"
#include "TFile.h"
#include "TRandom1.h"
#include "TRandom2.h"
#include "TRandom3.h"
#include "core/BigEndian.h"
#include "meta/StreamerInfo.h"

namespace {

std::vector<double> Draw(TRandom& r, int n) {
  std::vector<double> v(static_cast<size_t>(n));
  for (double& x : v) x = r.Rndm();
  return v;
}

UInt_t Word(const TBuffer& b, int at) { return rootlite::be::Get<UInt_t>(b.Buffer() + at); }
unsigned short Short(const TBuffer& b, int at) { return rootlite::be::Get<unsigned short>(b.Buffer() + at); }

struct GeneratorCase {
  const char* cls;
  std::function<TRandom*()> make;
};

}  // namespace

// Draw 100, write, draw 100 more; the generator read back draws those second 100. gRandom is
// one of the cases, its state kept and restored around the test.
TEST(MathRandomIO, GeneratorsReadBackContinueTheirSequence) {
  auto* global = dynamic_cast<TRandom3*>(gRandom);
  ASSERT_NE(global, nullptr);
  const TRandom3 saved = *global;
  const std::vector<GeneratorCase> cases = {
      {"TRandom3", [] { return gRandom; }},
      {"TRandom3", [] { return new TRandom3(19); }},
      {"TRandom2", [] { return new TRandom2(5); }},
      {"TRandom", [] { return new TRandom(12345); }},
      {"TRandom1", [] { return new TRandom1(11, 1); }},
      {"TRandom1", [] { return new TRandom1(3, 4); }},
  };
  const std::string path = "/tmp/rootlite-random-io-" + std::to_string(getpid()) + ".root";
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(std::string(cases[i].cls) + " case " + std::to_string(i));
    TRandom* r = cases[i].make();
    std::unique_ptr<TRandom> owned(r == gRandom ? nullptr : r);
    Draw(*r, 100);
    {
      TFile f(path.c_str(), "RECREATE");
      ASSERT_FALSE(f.IsZombie());
      ASSERT_GT(r->Write("rng"), 0);
      f.Close();
    }
    const std::vector<double> after = Draw(*r, 100);
    TFile f(path.c_str());
    std::unique_ptr<TObject> read(f.Get("rng"));
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->ClassName(), cases[i].cls);
    auto* back = dynamic_cast<TRandom*>(read.get());
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->GetName(), r->GetName());
    EXPECT_EQ(Draw(*back, 100), after);
  }
  std::remove(path.c_str());
  *global = saved;
}

// The bytes of a TRandom3: version 2, the TRandom part (version 3: TNamed, the engine part,
// fSeed), 624 state words and the count; the engine part is a byte count of 6, version 0 and
// the engine's checksum. The file's record declares the engine with the generator.
TEST(MathRandomIO, TRandom3RecordIsROOT6s) {
  TRandom3 r(7);
  Draw(r, 10);
  TBuffer w(TBuffer::kWrite);
  r.Streamer(w);
  ASSERT_FALSE(w.HasError());
  EXPECT_EQ(Word(w, 0), 0x40000000u | UInt_t(w.Length() - 4));
  EXPECT_EQ(Short(w, 4), 2);
  EXPECT_EQ(Short(w, 10), 3);                      // TRandom
  const int named = 12, engine = named + 4 + int(Word(w, named) & 0x3fffffffu);
  EXPECT_EQ(Word(w, engine), 0x40000006u);
  EXPECT_EQ(Short(w, engine + 4), 0);
  EXPECT_EQ(Word(w, engine + 6), 3688732995u);
  EXPECT_EQ(Word(w, engine + 10), 7u);             // fSeed
  EXPECT_EQ(Word(w, engine + 14), r.GetState()[0]);
  EXPECT_EQ(Word(w, engine + 14 + 4 * 623), r.GetState()[623]);
  EXPECT_EQ(Word(w, engine + 14 + 4 * 624), 10u);  // fCount624
  EXPECT_EQ(w.Length(), engine + 14 + 4 * 625);

  const std::vector<std::string> closure = rootlite::StreamerInfoClosure({"TRandom3"});
  for (const char* cls : {"TRandom3", "TRandom", "TNamed", "TObject", "ROOT::Math::TRandomEngine"})
    EXPECT_NE(std::find(closure.begin(), closure.end(), cls), closure.end()) << cls;
}

// Version 1 was written by hand: the TRandom part, the state as an array with its length in
// front, then the count. It is read so; a state of another length is refused with the reason.
TEST(MathRandomIO, TRandom3Version1IsReadAsROOTReadsIt) {
  TRandom3 source(11);
  Draw(source, 629);  // a twist and five words in: the count is 5
  for (Int_t n : {624, 623}) {
    SCOPED_TRACE(n);
    TBuffer w(TBuffer::kWrite);
    const UInt_t count = w.WriteVersion(1, kTRUE);
    source.TRandom::Streamer(w);
    w << n;
    for (Int_t i = 0; i < n; ++i) w << source.GetState()[i];
    w << Int_t(5);
    w.SetByteCount(count, kTRUE);

    TBuffer in(w.Buffer(), size_t(w.Length()));
    TRandom3 read(1);
    read.Streamer(in);
    if (n == 624) {
      ASSERT_FALSE(in.HasError());
      EXPECT_EQ(in.Length(), w.Length());
      TRandom3 copy = source;
      EXPECT_EQ(Draw(read, 700), Draw(copy, 700));
    } else {
      EXPECT_TRUE(in.HasError());
      EXPECT_NE(in.ErrorText().find("623 words"), std::string::npos) << in.ErrorText();
    }
  }
}
