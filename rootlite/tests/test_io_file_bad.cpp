// Damaged and foreign files are refused with a message, never a crash or an overrun.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "TFile.h"
#include "TKey.h"
#include "TList.h"
#include "TNamed.h"
#include "TObjString.h"

namespace {

std::vector<char> Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

void Spill(const std::string& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

uint32_t BE32(const std::vector<char>& b, size_t p) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b.at(p + i));
  return v;
}

void PutBE32(std::vector<char>& b, size_t p, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) b.at(p + i) = static_cast<char>(v >> (24 - 8 * i));
}

// Opens a file and reads every key; returns whether the file opened and, through *objects,
// how many objects could be read.
bool OpenAndReadAll(const std::string& path, int* objects = nullptr) {
  std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
  if (!f) return false;
  int n = 0;
  std::vector<std::string> names;
  for (TObject* o : *f->GetListOfKeys()) {
    auto* k = static_cast<TKey*>(o);
    names.push_back(std::string(k->GetName()) + ";" + std::to_string(k->GetCycle()));
  }
  for (const std::string& nc : names) {
    TObject* obj = f->Get(nc.c_str());
    if (!obj) continue;
    ++n;
    if (auto* l = dynamic_cast<TList*>(obj)) l->SetOwner(kTRUE);
    if (!dynamic_cast<TDirectory*>(obj)) delete obj;  // directories belong to the file
  }
  if (objects) *objects = n;
  return true;
}

class IoBadFile : public ::testing::Test {
 protected:
  void SetUp() override {
    fGood = "/tmp/rootlite-io-good-" + std::to_string(getpid()) + ".root";
    fBad = "/tmp/rootlite-io-bad-" + std::to_string(getpid()) + ".root";
    TFile f(fGood.c_str(), "RECREATE");
    TNamed("small", "a title").Write();
    TObjString(std::string(4000, 'q').c_str()).Write("big");  // compressed
    TList list;
    list.SetOwner(kTRUE);
    list.Add(new TObjString("entry"));
    list.Write("list", TObject::kSingleKey);
    f.mkdir("sub")->cd();
    TNamed("inner", "t").Write();
    f.Close();
    fBytes = Slurp(fGood);
    // Record starts, from the file's own key to the free-segments record.
    for (size_t p = 100; p < fBytes.size(); p += BE32(fBytes, p)) fRecords.push_back(p);
  }
  void TearDown() override {
    std::remove(fGood.c_str());
    std::remove(fBad.c_str());
  }
  // The top directory's keys list, as its directory record (after the file's key) says.
  size_t TopKeysList() const { return BE32(fBytes, 100 + BE32(fBytes, 28) + 26); }
  // Position of the record of the key named `name`.
  size_t RecordOf(const std::string& name) const {
    for (size_t p : fRecords) {
      const size_t q = p + 26;
      size_t at = q + 1 + static_cast<unsigned char>(fBytes[q]);
      const size_t n = static_cast<unsigned char>(fBytes[at]);
      if (std::string(&fBytes[at + 1], n) == name) return p;
    }
    return 0;
  }

  std::string fGood, fBad;
  std::vector<char> fBytes;
  std::vector<size_t> fRecords;
};

}  // namespace

TEST_F(IoBadFile, GoodFileReadsCompletely) {
  int objects = 0;
  ASSERT_TRUE(OpenAndReadAll(fGood, &objects));
  EXPECT_EQ(objects, 4);
}

TEST_F(IoBadFile, ForeignAndTruncatedFilesAreRefused) {
  const size_t keysList = TopKeysList();
  struct Case {
    const char* what;
    std::vector<char> bytes;
    const char* message;
  } cases[] = {
      {"empty file", {}, "is not a ROOT file"},
      {"text file", std::vector<char>(300, 'a'), "is not a ROOT file"},
      {"magic only", {'r', 'o', 'o', 't'}, "is not a ROOT file"},
      {"cut in the header", std::vector<char>(fBytes.begin(), fBytes.begin() + 30), "is not a ROOT file"},
      {"cut before the directory", std::vector<char>(fBytes.begin(), fBytes.begin() + 150), "truncated"},
      {"cut in the keys list", std::vector<char>(fBytes.begin(), fBytes.begin() + long(keysList) + 20), "truncated"},
      {"last byte missing", std::vector<char>(fBytes.begin(), fBytes.end() - 1), "truncated"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Spill(fBad, c.bytes);
    testing::internal::CaptureStderr();
    int objects = -1;
    const bool opened = OpenAndReadAll(fBad, &objects);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    // A truncated file whose records are still there is recovered as ROOT does.
    if (opened) EXPECT_GE(objects, 0);
  }
  // Cut at the keys list, the records before it are whole: the four top-level keys are
  // recovered and the three objects read (the subdirectory's own keys list lay past the cut).
  Spill(fBad, std::vector<char>(fBytes.begin(), fBytes.begin() + long(keysList)));
  testing::internal::CaptureStderr();
  int objects = 0;
  EXPECT_TRUE(OpenAndReadAll(fBad, &objects));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(objects, 3) << err;
  EXPECT_NE(err.find("successfully recovered 4 keys"), std::string::npos) << err;
  // Cut inside a record (a copy or a transfer that stopped): the keys list lies past the
  // cut, the whole records before it are recovered and read, the cut one is not.
  const size_t list = RecordOf("list");
  ASSERT_GT(list, RecordOf("big"));
  Spill(fBad, std::vector<char>(fBytes.begin(), fBytes.begin() + long(list) + 10));
  testing::internal::CaptureStderr();
  objects = 0;
  EXPECT_TRUE(OpenAndReadAll(fBad, &objects));
  const std::string cut = testing::internal::GetCapturedStderr();
  EXPECT_EQ(objects, 2) << cut;
  EXPECT_NE(cut.find("is truncated at " + std::to_string(list + 10) + " bytes"), std::string::npos) << cut;
  EXPECT_NE(cut.find("successfully recovered 2 keys"), std::string::npos) << cut;
}

TEST_F(IoBadFile, CorruptKeysAndRecordsGiveNullObjects) {
  const size_t big = RecordOf("big");
  ASSERT_GT(big, 0u);
  const size_t bigPayload = big + (BE32(fBytes, big + 12) & 0xffff);  // after its key header
  // Where the keys list holds the header of each key.
  const size_t keysList = TopKeysList();
  std::map<std::string, size_t> inList;
  size_t p = keysList + (BE32(fBytes, keysList + 12) & 0xffff) + 4;
  for (uint32_t i = 0, n = BE32(fBytes, p - 4); i < n; ++i) {
    const size_t q = p + 26;
    const size_t at = q + 1 + static_cast<unsigned char>(fBytes[q]);
    inList[std::string(&fBytes[at + 1], static_cast<unsigned char>(fBytes[at]))] = p;
    p = at + 1 + static_cast<unsigned char>(fBytes[at]) + 1 + static_cast<unsigned char>(fBytes[at + 1 + static_cast<unsigned char>(fBytes[at])]);
  }
  ASSERT_EQ(inList.size(), 4u);
  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
    const char* object;
    bool recovered;  // the keys list is refused and the keys rebuilt from the records
  } cases[] = {
      {"object length beyond what the record can hold", inList["big"] + 6, 0x7fffff00u, "big", false},
      {"object length shorter than the record", inList["small"] + 6, 3u, "small", false},
      {"compressed block claims more than its record", bigPayload + 3, 0x00ffffffu, "big", false},
      {"record length beyond the file", inList["small"], 0x7fffff00u, "small", true},
      {"record placed beyond the file", inList["small"] + 18, 0x7fffff00u, "small", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<char> bytes = fBytes;
    PutBE32(bytes, c.at, c.value);
    Spill(fBad, bytes);
    testing::internal::CaptureStderr();
    std::unique_ptr<TFile> f(TFile::Open(fBad.c_str()));
    TObject* obj = f ? f->Get(c.object) : nullptr;
    const std::string err = testing::internal::GetCapturedStderr();
    if (c.recovered) {
      EXPECT_NE(err.find("corrupt keys list, trying to recover"), std::string::npos) << err;
      ASSERT_NE(obj, nullptr);
      EXPECT_STREQ(obj->GetTitle(), "a title");
    } else {
      EXPECT_EQ(obj, nullptr);
      EXPECT_NE(err.find("Error in <TKey::ReadObj>"), std::string::npos) << err;
    }
    delete obj;
  }
  // A flipped byte in a compressed payload fails its check.
  std::vector<char> bytes = fBytes;
  bytes[bigPayload + 20] ^= 0x55;
  Spill(fBad, bytes);
  testing::internal::CaptureStderr();
  std::unique_ptr<TFile> f(TFile::Open(fBad.c_str()));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Get("big"), nullptr);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Error in <TKey::ReadObj>: cannot read object big of class TObjString"),
            std::string::npos)
      << err;
}

TEST_F(IoBadFile, TruncationAndByteFlipsNeverCrash) {
  testing::internal::CaptureStderr();
  for (size_t cut : fRecords) {
    for (long delta : {-1L, 0L, 1L, 9L}) {
      const long end = long(cut) + delta;
      if (end < 0 || size_t(end) > fBytes.size()) continue;
      Spill(fBad, std::vector<char>(fBytes.begin(), fBytes.begin() + end));
      OpenAndReadAll(fBad);
    }
  }
  std::mt19937 rng(20240601);
  for (int i = 0; i < 300; ++i) {
    std::vector<char> bytes = fBytes;
    const int flips = 1 + int(rng() % 4);
    for (int k = 0; k < flips; ++k) bytes[rng() % bytes.size()] ^= char(1 + rng() % 255);
    if (i % 3 == 0) bytes.resize(rng() % bytes.size());
    Spill(fBad, bytes);
    OpenAndReadAll(fBad);
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(err.empty());  // damage was reported
}
