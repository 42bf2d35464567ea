// Reading the shared RNTuple files through RNTupleReader as a user does: typed views of every
// field whose type has a C++ spelling, the default entry, the descriptor, PrintInfo and Show,
// each held against JSROOT's inventory of the file.
#include <dirent.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ROOT/RNTuple.hxx"
#include "ROOT/RNTupleReader.hxx"
#include "TFile.h"
#include "ntuple/Flatten.h"
#include "ntuple/PageSource.h"
#include "test_interop_util.h"
#include "test_reference.h"

using interop_test::Json;

namespace {

const std::string kDir = std::string(ROOTLITE_SHARED_DIR) + "/rntuple/";

std::vector<std::string> Stems() {
  std::vector<std::string> stems;
  if (DIR* d = opendir(kDir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string n = e->d_name;
      if (n.size() > 5 && n.compare(n.size() - 5, 5, ".root") == 0) stems.push_back(n.substr(0, n.size() - 5));
    }
    closedir(d);
  }
  std::sort(stems.begin(), stems.end());
  return stems;
}

Json ReadInventory(const std::string& stem) {
  std::ifstream in(kDir + stem + ".inventory.json");
  std::stringstream text;
  text << in.rdbuf();
  return Json::Parse(text.str());
}

// The values of a C++ object flattened as the inventory flattens a field.
struct Values {
  double count = 0, sum = 0, first = 0;
  bool haveFirst = false;
  void Add(double x) {
    ++count;
    sum += x;
    if (!haveFirst) {
      haveFirst = true;
      first = x;
    }
  }
};

template <class T>
std::enable_if_t<std::is_arithmetic<T>::value> Flat(const T& v, Values& out) { out.Add(double(v)); }
inline void Flat(const std::string& v, Values& out) { out.Add(double(v.size())); }
template <class S>
void Flat(const ROOT::RNTupleCardinality<S>& v, Values& out) { out.Add(double(S(v))); }
template <class... Ts>
void Flat(const std::variant<Ts...>& v, Values& out);
template <class... Ts>
void Flat(const std::tuple<Ts...>& v, Values& out);
template <class A, class B>
void Flat(const std::pair<A, B>& v, Values& out);
template <class C>
auto Flat(const C& c, Values& out) -> decltype(c.begin(), void()) {
  for (const auto& x : c) Flat(x, out);
}
template <class A, class B>
void Flat(const std::pair<A, B>& v, Values& out) {
  Flat(v.first, out);
  Flat(v.second, out);
}
template <class... Ts>
void Flat(const std::tuple<Ts...>& v, Values& out) {
  std::apply([&](const auto&... x) { (Flat(x, out), ...); }, v);
}
template <class... Ts>
void Flat(const std::variant<Ts...>& v, Values& out) {
  std::visit([&](const auto& x) { Flat(x, out); }, v);
}

// Reads a field through a view of type T, entry by entry.
template <class T>
Values ThroughView(const ROOT::RNTupleReader& reader, const std::string& field) {
  auto view = reader.GetView<T>(field);
  Values out;
  for (ROOT::NTupleSize_t i = 0; i < reader.GetNEntries(); ++i) Flat(view(i), out);
  return out;
}

using ViewReader = std::function<Values(const ROOT::RNTupleReader&, const std::string&)>;

// The C++ type of each field type in the shared files, as a view reads it.
const std::map<std::string, ViewReader>& ViewsByType() {
  static const std::map<std::string, ViewReader> m = {
      {"std::int32_t", ThroughView<std::int32_t>},
      {"std::uint32_t", ThroughView<std::uint32_t>},
      {"float", ThroughView<float>},
      {"double", ThroughView<double>},
      {"std::string", ThroughView<std::string>},
      {"std::vector<std::int32_t>", ThroughView<std::vector<std::int32_t>>},
      {"std::vector<float>", ThroughView<std::vector<float>>},
      {"std::array<float,3>", ThroughView<std::array<float, 3>>},
      {"std::vector<std::vector<std::int32_t>>", ThroughView<std::vector<std::vector<std::int32_t>>>},
      {"std::vector<std::string>", ThroughView<std::vector<std::string>>},
      {"std::vector<std::vector<std::string>>", ThroughView<std::vector<std::vector<std::string>>>},
      {"std::variant<std::int32_t,std::string>", ThroughView<std::variant<std::int32_t, std::string>>},
      {"std::vector<std::variant<std::int64_t,std::string>>",
       ThroughView<std::vector<std::variant<std::int64_t, std::string>>>},
      {"std::tuple<std::int32_t,std::string>", ThroughView<std::tuple<std::int32_t, std::string>>},
      {"std::pair<std::int32_t,std::string>", ThroughView<std::pair<std::int32_t, std::string>>},
      {"std::vector<std::tuple<std::int32_t,std::string>>",
       ThroughView<std::vector<std::tuple<std::int32_t, std::string>>>},
      {"ROOT::VecOps::RVec<float>", ThroughView<std::vector<float>>},
      {"ROOT::VecOps::RVec<std::int32_t>", ThroughView<std::vector<std::int32_t>>},
      {"ROOT::RNTupleCardinality<std::uint32_t>", ThroughView<ROOT::RNTupleCardinality<std::uint32_t>>},
  };
  return m;
}

bool Close(double a, double b, double rel) { return std::fabs(a - b) <= rel * std::max({1.0, std::fabs(a), std::fabs(b)}); }

}  // namespace

TEST(NtupleRead, ViewsAgreeWithTheInventoryOfEverySharedFile) {
  const std::vector<std::string> stems = Stems();
  REQUIRE_REFERENCE(!stems.empty(), "no RNTuple files under " << kDir);
  size_t viewed = 0;
  for (const std::string& stem : stems) {
    SCOPED_TRACE(stem);
    const Json inv = ReadInventory(stem);
    for (const Json& b : inv["branches"].items()) {
      if (b.has("error")) continue;
      const std::string tree = b["tree"].str();
      auto reader = ROOT::RNTupleReader::Open(tree.substr(0, tree.find(';')), kDir + stem + ".root");
      const std::string name = b["branch"].str();
      SCOPED_TRACE(name);
      const ROOT::RFieldBase& field = reader->GetField(name);
      auto how = ViewsByType().find(field.GetTypeName());
      if (how == ViewsByType().end()) {
        // Records of user classes and untyped collections have no C++ type here.
        EXPECT_TRUE(field.GetTypeName().empty() || field.GetTypeName().find("LV") != std::string::npos)
            << "no view for type " << field.GetTypeName();
        continue;
      }
      EXPECT_EQ(reader->GetNEntries(), ROOT::NTupleSize_t(b["entries"].num()));
      const Values got = how->second(*reader, name);
      // A float field is read as float: the inventory shows quantized floats unnarrowed.
      const double rel = field.GetTypeName() == "float" ? 1e-6 : 1e-9;
      EXPECT_EQ(got.count, b["values"].num());
      EXPECT_TRUE(Close(got.sum, b["sum"].num(), rel)) << got.sum << " vs " << b["sum"].num();
      if (!b["first"].isNull()) EXPECT_TRUE(Close(got.first, b["first"].num(), rel)) << got.first << " vs " << b["first"].num();
      ++viewed;
    }
  }
  EXPECT_GT(viewed, 40u);
}

// Every field of every shared file read a cluster's range at a time, as doubles and as stored
// elements a stretch at a time, gives the numbers entry-by-entry reading gives; so does entry
// by entry after a range read left the columns' pages undecoded.
TEST(NtupleRead, RangesAndStretchesReadWhatEntriesRead) {
  const std::vector<std::string> stems = Stems();
  REQUIRE_REFERENCE(!stems.empty(), "no RNTuple files under " << kDir);
  size_t fields = 0;
  for (const std::string& stem : stems) {
    SCOPED_TRACE(stem);
    const Json inv = ReadInventory(stem);
    const std::string tree = inv["branches"].items().at(0)["tree"].str();
    auto reader = ROOT::RNTupleReader::Open(tree.substr(0, tree.find(';')), kDir + stem + ".root");
    for (const ROOT::RFieldBase* f : reader->GetTopLevelFields()) {
      if (!f->GetReadProblem().empty()) continue;
      SCOPED_TRACE(f->GetFieldName());
      auto entries = [&] {
        std::vector<double> v;
        auto add = [&v](double x) { v.push_back(x); };
        for (ROOT::NTupleSize_t i = 0; i < reader->GetNEntries(); ++i) rootlite::ntuple::Flatten(*f, f->LocateEntry(i), add);
        return v;
      };
      rootlite::ntuple::FlattenScratch scratch;
      reader->DropPageCache();
      std::vector<double> stretches;
      auto typed = rootlite::ntuple::TakeRanges([&stretches](double x) { stretches.push_back(x); });
      rootlite::ntuple::FlattenEntries(*f, reader->GetClusterEntryCounts(), typed, scratch);
      const std::vector<double> afterStretches = entries();
      reader->DropPageCache();
      std::vector<double> ranges;
      auto add = [&ranges](double x) { ranges.push_back(x); };
      rootlite::ntuple::FlattenEntries(*f, reader->GetClusterEntryCounts(), add, scratch);
      reader->DropPageCache();
      std::vector<double> single;
      auto typedSingle = rootlite::ntuple::TakeRanges([&single](double x) { single.push_back(x); });
      for (ROOT::NTupleSize_t e = 0; e < reader->GetNEntries(); ++e) {
        const ROOT::RNTupleLocalIndex at = f->LocateEntry(e);
        rootlite::ntuple::FlattenRange(*f, at, 1, typedSingle, scratch);
      }
      reader->DropPageCache();
      const std::vector<double> one = entries();
      EXPECT_EQ(single, one);
      EXPECT_EQ(ranges, one);
      EXPECT_EQ(stretches, one);
      EXPECT_EQ(afterStretches, one);
      ++fields;
    }
  }
  EXPECT_GT(fields, 40u);
}

// A short range of collections far into a page has its offsets decoded once rather than
// summed from the page's start for every such range; a whole cluster's range is not decoded.
TEST(NtupleRead, ShortCollectionRangesDecodeTheOffsetsOnce) {
  const std::string path = kDir + "test_split_3e4_rntuple_v1-0-0-0.root";
  REQUIRE_REFERENCE(std::ifstream(path).good(), "missing " << path);
  auto reader = ROOT::RNTupleReader::Open("ntuple", path);
  const ROOT::RFieldBase& f = reader->GetField("three_vint32");
  rootlite::ntuple::PageSource& src = reader->GetPageSource();
  const uint32_t offsets = src.GetDescriptor().fields.at(f.GetOnDiskId()).columns.at(0);
  ROOT::RNTupleLocalIndex items;
  ROOT::NTupleSize_t all = 0, one = 0;
  f.GetCollectionRange(ROOT::RNTupleLocalIndex(0, 0), reader->GetNEntries(), &items, &all);
  EXPECT_EQ(all, 135000u);
  EXPECT_EQ(src.Decoded(offsets, 0), nullptr) << "the whole cluster's range reads from the stored pages";
  f.GetCollectionRange(ROOT::RNTupleLocalIndex(0, 29000), 1, &items, &one);
  ASSERT_NE(src.Decoded(offsets, 0), nullptr);
  ROOT::RNTupleLocalIndex want;
  ROOT::NTupleSize_t wantSize = 0;
  f.GetCollectionInfo(ROOT::RNTupleLocalIndex(0, 29000), &want, &wantSize);
  EXPECT_EQ(items.GetIndexInCluster(), want.GetIndexInCluster());
  EXPECT_EQ(one, wantSize);
}

TEST(NtupleRead, DefaultEntryDescriptorAndPrintouts) {
  const std::string path = kDir + "ntpl001_staff_rntuple_v1-0-1-0.root";
  REQUIRE_REFERENCE(interop_test::Exists(path), path << " is missing");
  auto reader = ROOT::RNTupleReader::Open("Staff", path);
  ASSERT_EQ(reader->GetNEntries(), 3354u);
  const ROOT::RNTupleDescriptor& desc = reader->GetDescriptor();
  std::vector<std::string> names, types;
  for (const ROOT::RFieldDescriptor& f : desc.GetTopLevelFields()) {
    names.push_back(f.GetFieldName());
    types.push_back(f.GetTypeName());
  }
  ASSERT_EQ(names.size(), 11u);
  EXPECT_EQ(names[0], "Category");
  EXPECT_EQ(types[1], "std::uint32_t");
  EXPECT_EQ(desc.GetFieldDescriptor(desc.FindFieldId("Cost")).GetTypeName(), "std::int32_t");

  auto age = reader->GetModel().GetDefaultEntry().GetPtr<std::int32_t>("Age");
  auto nation = reader->GetModel().GetDefaultEntry().GetPtr<std::string>("Nation");
  double sumAge = 0, sumNation = 0;
  for (ROOT::NTupleSize_t i = 0; i < reader->GetNEntries(); ++i) {
    reader->LoadEntry(i);
    if (i == 0) EXPECT_EQ(*age, 58);
    sumAge += *age;
    sumNation += double(nation->size());
  }
  EXPECT_EQ(sumAge, 158151);  // JSROOT's sums
  EXPECT_EQ(sumNation, 6708);  // lengths of the strings
  EXPECT_THROW(reader->GetModel().GetDefaultEntry().GetPtr<float>("Age"), ROOT::RException);
  EXPECT_THROW(reader->GetModel().GetDefaultEntry().GetPtr<int>("NoSuchField"), ROOT::RException);
  EXPECT_THROW(reader->GetView<double>("Age"), ROOT::RException);
  EXPECT_THROW(reader->LoadEntry(3354), ROOT::RException);

  std::ostringstream info, show;
  reader->PrintInfo(ROOT::ENTupleInfo::kSummary, info);
  EXPECT_NE(info.str().find("* Entries : 3354"), std::string::npos) << info.str();
  EXPECT_NE(info.str().find(": Category (std::int32_t)"), std::string::npos) << info.str();
  reader->Show(0, show);
  EXPECT_NE(show.str().find("\"Age\": 58,"), std::string::npos) << show.str();
  EXPECT_NE(show.str().find("\"Category\": 202,"), std::string::npos) << show.str();
}

TEST(NtupleRead, AnchorThroughTFileGetAndSeveralFieldKinds) {
  const std::string path = kDir + "test_stl_containers_rntuple_v1-0-0-0.root";
  REQUIRE_REFERENCE(interop_test::Exists(path), path << " is missing");
  TFile file(path.c_str());
  std::unique_ptr<ROOT::RNTuple> anchor(file.Get<ROOT::RNTuple>("ntuple"));
  ASSERT_NE(anchor, nullptr);
  EXPECT_EQ(anchor->GetVersionEpoch(), 1);
  EXPECT_GT(anchor->GetSeekHeader(), 0u);
  EXPECT_EQ(file.Get<ROOT::RNTuple>("nothing"), nullptr);
  auto reader = ROOT::RNTupleReader::Open(*anchor);
  // Entry 1 of each kind, as ROOT's Show prints it for this file.
  auto variant = reader->GetView<std::variant<std::int32_t, std::string>>("variant_int32_string");
  auto nested = reader->GetView<std::vector<std::vector<std::int32_t>>>("vector_vector_int32");
  auto variants = reader->GetView<std::vector<std::variant<std::int64_t, std::string>>>("vector_variant_int64_string");
  auto pt = reader->GetView<float>("lorentz_vector.pt");
  std::ostringstream show;
  reader->Show(1, show);
  EXPECT_EQ(std::get<std::string>(variant(1)), "two") << show.str();
  EXPECT_EQ(nested(1), (std::vector<std::vector<std::int32_t>>{{1}, {2}})) << show.str();
  const std::vector<std::variant<std::int64_t, std::string>> mixed{std::string("one"), std::int64_t(2)};
  EXPECT_EQ(variants(1), mixed) << show.str();
  EXPECT_EQ(pt(1), 2.f) << show.str();
  // A field inside a collection is read through its parent.
  EXPECT_THROW(reader->GetView<float>("array_lv._0.pt"), ROOT::RException);
  EXPECT_THROW(reader->GetView<float>("no_such_field"), ROOT::RException);
}
