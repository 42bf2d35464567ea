// An RNTuple built here by the format's rules, for what the shared files do not hold: two
// cluster groups, a field with two column representations (each cluster using one, the other
// suppressed), a deferred column added by the footer's schema extension, an optional, a
// bitset, an enum, a variant holding nothing, half floats, zigzag and switch columns. Its
// envelopes and pages are appended to a copy of a shared file and its anchor pointed at them.
#include <bitset>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "ROOT/RNTupleReader.hxx"
#include "ntuple/ColumnTypes.h"
#include "ntuple/Flatten.h"
#include "test_ntuple_surgery.h"
#include "test_reference.h"

using namespace rootlite::ntuple;

namespace {

// Little-endian serialisation with frames.
class Out {
 public:
  std::vector<char> b;
  template <class T>
  Out& Put(T v) {
    const char* p = reinterpret_cast<const char*>(&v);
    b.insert(b.end(), p, p + sizeof(T));
    return *this;
  }
  Out& Str(const std::string& s) {
    Put(uint32_t(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  size_t Record() { return Open(); }
  size_t List(uint32_t n) {
    const size_t at = Open();
    Put(n);
    return at;
  }
  void CloseRecord(size_t at) { Patch(at, int64_t(b.size() - at)); }
  void CloseList(size_t at) { Patch(at, -int64_t(b.size() - at)); }

 private:
  size_t Open() {
    const size_t at = b.size();
    Put(int64_t(0));
    return at;
  }
  void Patch(size_t at, int64_t v) { std::memcpy(b.data() + at, &v, 8); }
};

std::vector<char> Envelope(uint16_t type, const std::vector<char>& payload) {
  Out o;
  o.Put(uint64_t(type) | (uint64_t(payload.size() + 16) << 16));
  o.b.insert(o.b.end(), payload.begin(), payload.end());
  o.Put(Checksum(o.b.data(), o.b.size()));
  return o.b;
}

struct Field {
  uint32_t parent;
  uint16_t role, flags;
  std::string name, type;
  uint64_t arraySize = 0;
};
struct Column {
  uint16_t type, bits;
  uint32_t field;
  uint16_t flags = 0, rep = 0;
  int64_t first = 0;
};

void Fields(Out& o, const std::vector<Field>& fields) {
  const size_t l = o.List(uint32_t(fields.size()));
  for (const Field& f : fields) {
    const size_t r = o.Record();
    o.Put(uint32_t(0)).Put(uint32_t(0)).Put(f.parent).Put(f.role).Put(f.flags);
    o.Str(f.name).Str(f.type).Str("").Str("");
    if (f.flags & 1) o.Put(f.arraySize);
    o.CloseRecord(r);
  }
  o.CloseList(l);
}

void Columns(Out& o, const std::vector<Column>& cols) {
  const size_t l = o.List(uint32_t(cols.size()));
  for (const Column& c : cols) {
    const size_t r = o.Record();
    o.Put(c.type).Put(c.bits).Put(c.field).Put(c.flags).Put(c.rep);
    if (c.flags & 1) o.Put(c.first);
    o.CloseRecord(r);
  }
  o.CloseList(l);
}

void EmptyList(Out& o) { o.CloseList(o.List(0)); }

// A page of a column in a cluster: its bytes (empty for none), or suppressed.
struct Pages {
  std::vector<unsigned char> bytes;
  uint32_t elements = 0;
  int64_t offset = 0;
  bool suppressed = false;
};

std::vector<char> PageList(uint64_t headerChecksum, uint64_t firstEntry, uint64_t entries,
                           const std::vector<Pages>& cols, Surgery& s) {
  Out o;
  o.Put(headerChecksum);
  size_t l = o.List(1);
  size_t r = o.Record();
  o.Put(firstEntry).Put(entries);
  o.CloseRecord(r);
  o.CloseList(l);
  const size_t clusters = o.List(1);
  const size_t columns = o.List(uint32_t(cols.size()));
  for (const Pages& p : cols) {
    const size_t pages = o.List(p.bytes.empty() ? 0 : 1);
    if (!p.bytes.empty()) {
      const uint64_t at = s.Append(std::vector<char>(p.bytes.begin(), p.bytes.end()));
      o.Put(int32_t(p.elements)).Put(int32_t(p.bytes.size())).Put(at);
    }
    if (p.suppressed) {
      o.Put(std::numeric_limits<int64_t>::min());
    } else {
      o.Put(p.offset).Put(uint32_t(0));
    }
    o.CloseList(pages);
  }
  o.CloseList(columns);
  o.CloseList(clusters);
  return Envelope(3, o.b);
}

// Builds the RNTuple described at the top into a copy of a shared file; gives its path.
std::string BuildSynthetic(const std::string& container) {
  Surgery s(container);
  if (!s.Ok()) return "";
  const std::vector<Field> fields = {
      {0, 0, 0, "x", "std::int32_t"},                      // 0
      {1, 1, 0, "opt", "std::optional<float>"},             // 1
      {1, 0, 0, "_0", "float"},                             // 2
      {3, 0, 1, "bits", "std::bitset<3>", 3},               // 3
      {4, 0, 0, "e", "Color"},                              // 4
      {4, 0, 0, "_0", "std::int16_t"},                      // 5
      {6, 3, 0, "v", "std::variant<std::int32_t,float>"},   // 6
      {6, 0, 0, "_0", "std::int32_t"},                      // 7
      {6, 0, 0, "_1", "float"},                             // 8
  };
  const std::vector<Column> columns = {
      {kInt32, 32, 0, 0, 0}, {kSplitInt32, 32, 0, 0, 1}, {kIndex64, 64, 1}, {kReal16, 16, 2},
      {kBit, 1, 3}, {kSplitInt16, 16, 5}, {kSwitch, 96, 6}, {kInt32, 32, 7}, {kReal32, 32, 8},
  };
  Out h;
  h.Put(uint64_t(0)).Str("synthetic").Str("made by the format's rules").Str("test");
  Fields(h, fields);
  Columns(h, columns);
  EmptyList(h);
  EmptyList(h);
  const std::vector<char> header = Envelope(1, h.b);
  uint64_t headerChecksum;
  std::memcpy(&headerChecksum, header.data() + header.size() - 8, 8);

  auto le = [](std::initializer_list<unsigned> v) { return std::vector<unsigned char>(v.begin(), v.end()); };
  // Cluster 0 (entries 0, 1): x as Int32, the split representation suppressed; no column 9.
  const std::vector<Pages> group0 = {
      {le({10, 0, 0, 0, 20, 0, 0, 0}), 2, 0},
      {{}, 0, 0, true},
      {le({1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}), 2, 0},  // opt: {1.5}, {}
      {le({0x00, 0x3e}), 1, 0},                                      // 1.5 as a half float
      {le({0x15}), 6, 0},                                            // bits 101, 010
      {le({2, 4, 0, 0}), 2, 0},                                      // e: 1, 2 zigzagged
      {le({0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}), 2, 0},
      {le({7, 0, 0, 0}), 1, 0},
      {le({0x00, 0x00, 0x20, 0x40}), 1, 0},  // 2.5f
  };
  // Cluster 1 (entries 2, 3): x in split zigzag form, the plain one suppressed; column 9 from here.
  const std::vector<Pages> group1 = {
      {{}, 0, 0, true},
      {le({5, 80, 0, 0, 0, 0, 0, 0}), 2, 2},                         // -3, 40
      {le({0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}), 2, 2},  // opt: {}, {-2}
      {le({0x00, 0xc0}), 1, 1},
      {le({0x07}), 6, 6},                                            // bits 111, 000
      {le({6, 1, 0, 0}), 2, 2},                                      // e: 3, -1
      {le({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}), 2, 2},
      {le({9, 0, 0, 0}), 1, 1},
      {{}, 0, 1},
      {le({100, 0, 0, 0, 0, 0, 0, 0, 200, 0, 0, 0, 0, 0, 0, 0}), 2, 2},  // late, deferred
  };
  const std::vector<char> list0 = PageList(headerChecksum, 0, 2, group0, s);
  const std::vector<char> list1 = PageList(headerChecksum, 2, 2, group1, s);
  const uint64_t at0 = s.Append(list0), at1 = s.Append(list1);

  Out f;
  f.Put(uint64_t(0)).Put(headerChecksum);
  const size_t ext = f.Record();
  Fields(f, {{9, 0, 0, "late", "std::uint64_t"}});
  Columns(f, {{kUInt64, 64, 9, 1, 0, 2}});
  EmptyList(f);
  EmptyList(f);
  f.CloseRecord(ext);
  const size_t groups = f.List(2);
  const std::pair<uint64_t, const std::vector<char>*> lists[2] = {{at0, &list0}, {at1, &list1}};
  for (int g = 0; g < 2; ++g) {
    const size_t r = f.Record();
    f.Put(uint64_t(2 * g)).Put(uint64_t(2)).Put(uint32_t(1)).Put(uint64_t(lists[g].second->size()));
    f.Put(int32_t(lists[g].second->size())).Put(lists[g].first);
    f.CloseRecord(r);
  }
  f.CloseList(groups);
  EmptyList(f);
  const std::vector<char> footer = Envelope(2, f.b);
  s.Point(0, s.Append(header), header.size(), header.size(), false);
  s.Point(3, s.Append(footer), footer.size(), footer.size());
  return s.Write("synthetic");
}

std::vector<double> Flat(ROOT::RNTupleReader& r, const std::string& name) {
  std::vector<double> v;
  auto add = [&v](double x) { v.push_back(x); };
  const ROOT::RFieldBase& f = r.GetField(name);
  FlattenScratch scratch;
  FlattenEntries(f, r.GetClusterEntryCounts(), add, scratch);
  std::vector<double> single;
  auto one = [&single](double x) { single.push_back(x); };
  for (ROOT::NTupleSize_t i = 0; i < r.GetNEntries(); ++i) Flatten(f, f.LocateEntry(i), one);
  EXPECT_EQ(v, single) << name << ": read a range at a time and entry by entry differently";
  std::vector<double> stretches;
  auto typed = TakeRanges([&stretches](double x) { stretches.push_back(x); });
  r.DropPageCache();
  FlattenEntries(f, r.GetClusterEntryCounts(), typed, scratch);
  EXPECT_EQ(v, stretches) << name << ": read as stored elements a stretch at a time differently";
  return v;
}

}  // namespace

TEST(NtupleSynthetic, GroupsRepresentationsDeferredColumnsAndFieldKinds) {
  const std::string container = std::string(ROOTLITE_SHARED_DIR) + "/rntuple/test_1jag_int_float_rntuple_v1-0-0-0.root";
  REQUIRE_REFERENCE(std::ifstream(container).good(), container << " is missing");
  const std::string path = BuildSynthetic(container);
  ASSERT_FALSE(path.empty());
  auto reader = ROOT::RNTupleReader::Open("ntuple", path);
  ASSERT_EQ(reader->GetNEntries(), 4u);
  EXPECT_EQ(reader->GetDescriptor().GetNClusterGroups(), 2u);
  EXPECT_EQ(reader->GetDescriptor().GetName(), "synthetic");

  EXPECT_EQ(Flat(*reader, "x"), (std::vector<double>{10, 20, -3, 40}));
  EXPECT_EQ(Flat(*reader, "opt"), (std::vector<double>{1.5, -2}));
  EXPECT_EQ(Flat(*reader, "bits"), (std::vector<double>{5, 2, 7, 0}));
  EXPECT_EQ(Flat(*reader, "e"), (std::vector<double>{1, 2, 3, -1}));
  EXPECT_EQ(Flat(*reader, "v"), (std::vector<double>{7, 2.5, 9}));
  EXPECT_EQ(Flat(*reader, "late"), (std::vector<double>{0, 0, 100, 200}));

  auto x = reader->GetView<std::int32_t>("x");
  auto opt = reader->GetView<std::optional<float>>("opt");
  auto bits = reader->GetView<std::bitset<3>>("bits");
  auto v = reader->GetView<std::variant<std::int32_t, float>>("v");
  auto late = reader->GetView<std::uint64_t>("late");
  EXPECT_EQ(x(2), -3);
  EXPECT_EQ(opt(0), std::optional<float>(1.5f));
  EXPECT_FALSE(opt(1).has_value());
  EXPECT_EQ(bits(0), std::bitset<3>("101"));
  EXPECT_EQ(std::get<float>(v(1)), 2.5f);
  EXPECT_THROW(v(2), ROOT::RException);  // holds nothing
  EXPECT_EQ(late(1), 0u);
  EXPECT_EQ(late(3), 200u);
  EXPECT_THROW(reader->GetView<std::int32_t>("e"), ROOT::RException);  // an enum, not its integer
  std::remove(path.c_str());
}
