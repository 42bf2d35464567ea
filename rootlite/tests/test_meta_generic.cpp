// Objects of classes rootlite has no C++ class for, read through the layouts their file
// declares: from ROOT-written files, from small hand-made records, and refused when the
// layout lies about the record.
#include <gtest/gtest.h>

#include "test_reference.h"

#include <cstring>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "TBuffer.h"
#include "TFile.h"
#include "TH1F.h"
#include "TH1.h"
#include "TKey.h"
#include "TLine.h"
#include "TList.h"
#include "TNamed.h"
#include "TObjArray.h"
#include "core/LayoutSource.h"
#include "meta/ClassLayouts.h"
#include "meta/GenericObject.h"
#include "meta/StreamerInfo.h"

using rootlite::AsGeneric;
using rootlite::GenericObject;
using rootlite::StreamerElementRecord;
using rootlite::StreamerInfoRecord;

namespace {

const std::string kShared2 = std::string(ROOTLITE_SHARED_DIR) + "/root-files-2/";
const std::string kShared = std::string(ROOTLITE_SHARED_DIR) + "/root-files/";

bool Exists(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

struct Layouts : rootlite::LayoutSource {
  std::vector<StreamerInfoRecord> records;
  const StreamerInfoRecord* FindLayout(const char* name, int version) const override {
    for (const auto& r : records)
      if (r.className == name && r.version == version) return &r;
    return nullptr;
  }
  const StreamerInfoRecord* FindLayoutByChecksum(const char* name, unsigned checksum) const override {
    for (const auto& r : records)
      if (r.className == name && r.checksum == checksum) return &r;
    return nullptr;
  }
  bool DeclaresClass(const char* name) const override {
    for (const auto& r : records)
      if (r.className == name) return true;
    return false;
  }
};

StreamerElementRecord El(const char* cls, const char* name, int type, int size, const char* typeName) {
  StreamerElementRecord e;
  e.elementClass = cls;
  e.name = name;
  e.type = type;
  e.size = size;
  e.typeName = typeName;
  return e;
}

StreamerElementRecord BaseEl(const char* name, int version) {
  StreamerElementRecord e = El("TStreamerBase", name, name == std::string("TObject") ? 66 : 0, 0, "BASE");
  e.baseVersion = version;
  return e;
}

// "Probe" v2: a TObject with a count, a counted array of doubles, a fixed array of shorts, a
// title and a pointer to any object.
StreamerInfoRecord ProbeLayout() {
  StreamerInfoRecord r;
  r.className = "Probe";
  r.version = 2;
  StreamerElementRecord arr = El("TStreamerBasicPointer", "fX", 48, 8, "double*");
  arr.countName = "fN";
  StreamerElementRecord fixed = El("TStreamerBasicType", "fS", 22, 6, "short");
  fixed.arrayLength = 3;
  fixed.arrayDim = 1;
  fixed.maxIndex[0] = 3;
  r.elements = {BaseEl("TObject", 1), El("TStreamerBasicType", "fN", 6, 4, "int"), arr, fixed,
                El("TStreamerString", "fTitle", 65, 24, "TString"),
                El("TStreamerObjectPointer", "fOther", 64, 8, "TObject*")};
  return r;
}

// Writes a Probe record as ROOT's member-wise streamer would: version with byte count, the
// members in layout order. `count` is the count written for fX (normally its size).
struct ProbeWriter : TObject {
  std::vector<double> x;
  const TObject* other = nullptr;
  Version_t version = 2;
  Long64_t count = -1;
  const char* ClassName() const override { return "Probe"; }
  void Streamer(TBuffer& b) override {
    UInt_t c = b.WriteVersion(version, kTRUE);
    TObject().Streamer(b);
    b << Int_t(count >= 0 ? count : Long64_t(x.size()));
    b << Char_t(1);
    b.WriteFastArray(x.data(), Int_t(x.size()));
    b << Short_t(7) << Short_t(-8) << Short_t(9);
    b.WriteTString("a probe");
    b.WriteObjectAny(other);
    b.SetByteCount(c, kTRUE);
  }
};

// Writes `list` and reads it back with the given layouts; *error gets the buffer's error.
std::unique_ptr<TList> RoundTrip(const Layouts& layouts, const TList& list, std::string* error) {
  TBuffer w(TBuffer::kWrite);
  w.WriteObjectAny(&list);
  std::vector<char> bytes = w.TakeData();
  TBuffer r(bytes.data(), bytes.size());
  r.SetLayoutSource(&layouts);
  TObject* obj = r.ReadObjectAny();
  *error = r.HasError() ? r.ErrorText() : std::string();
  auto* read = dynamic_cast<TList*>(obj);
  if (!read) delete obj;
  return std::unique_ptr<TList>(read);
}

}  // namespace

TEST(MetaGeneric, GeometryVolumeReadsThroughItsFilesLayout) {
  const std::string path = kShared + "root_io_TFile_geodemo.root";
  REQUIRE_REFERENCE(Exists(path), "reference file not found: " << path);
  std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
  ASSERT_TRUE(f && !f->IsZombie());
  std::unique_ptr<TObject> obj(f->Get("box"));
  const GenericObject* v = AsGeneric(obj.get());
  ASSERT_NE(v, nullptr);
  EXPECT_STREQ(v->ClassName(), "TGeoVolume");
  EXPECT_EQ(v->ClassVersion(), 6);
  // Values as JSROOT reads them.
  EXPECT_STREQ(v->GetName(), "BOX");
  ASSERT_NE(v->FindBase("TAttLine"), nullptr);
  ASSERT_NE(v->FindMember("fNumber"), nullptr);
  EXPECT_EQ(v->FindMember("fNumber")->Number(), 2);
  EXPECT_EQ(v->FindMember("fNtotal")->Number(), 1);
  // The shape behind a pointer is a generic object of its own, with its members.
  const rootlite::GenericMember* shape = v->FindMember("fShape");
  ASSERT_TRUE(shape && shape->objects.size() == 1);
  const GenericObject* box = AsGeneric(shape->objects[0]);
  ASSERT_NE(box, nullptr);
  EXPECT_STREQ(box->ClassName(), "TGeoBBox");
  ASSERT_NE(box->FindMember("fDX"), nullptr);
  EXPECT_EQ(box->FindMember("fDX")->Number(), 20);
  // Printed with its members, as an analyst inspects it.
  testing::internal::CaptureStdout();
  v->Print();
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("OBJ: TGeoVolume\tBOX"), std::string::npos) << printed;
  EXPECT_NE(printed.find("TAttLine (base, version"), std::string::npos) << printed;
  EXPECT_NE(printed.find("fShape               TGeoBBox"), std::string::npos) << printed;
}

TEST(MetaGeneric, ProfileRecordReadsThroughTheGenericPath) {
  const std::string path = kShared2 + "groot-tprofile.root";
  REQUIRE_REFERENCE(Exists(path), "reference file not found: " << path);
  std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
  ASSERT_TRUE(f && !f->IsZombie());
  // TProfile has a C++ class of its own; its record is read here through the generic path.
  TKey* key = f->GetKey("p1d");
  ASSERT_NE(key, nullptr);
  std::vector<char> record;
  ASSERT_TRUE(key->ReadRecord(record));
  TBuffer b(record.data(), record.size(), key->GetKeylen());
  b.SetParent(f.get());
  b.SetLayoutSource(f->GetLayoutSource());
  auto generic = std::make_unique<GenericObject>("TProfile");
  b.MapObject(generic.get());
  ASSERT_TRUE(generic->ReadRecord(b, 0)) << b.ErrorText();
  const GenericObject* p = generic.get();
  EXPECT_STREQ(p->ClassName(), "TProfile");
  EXPECT_EQ(p->ClassVersion(), 7);
  EXPECT_STREQ(p->GetName(), "p1d");
  ASSERT_NE(p->FindBase("TH1"), nullptr);
  // Values as JSROOT reads them (groot-tprofile.inventory.json).
  ASSERT_NE(p->FindMember("fEntries"), nullptr);
  EXPECT_EQ(p->FindMember("fEntries")->Number(), 24999);
  EXPECT_EQ(p->FindMember("fTsumw")->Number(), 24998);
  EXPECT_EQ(p->FindMember("fBinEntries")->Count(), 102u);
  // The TH1D part's axis is one of ours.
  const rootlite::GenericMember* axis = p->FindMember("fXaxis");
  ASSERT_TRUE(axis && axis->objects.size() == 1);
  auto* x = dynamic_cast<TAxis*>(axis->objects[0]);
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->GetNbins(), 100);
}

// Members of every kind, a nested object behind a pointer, and class tags and references
// defined inside a generic object that later elements of the record use.
TEST(MetaGeneric, MembersNestedObjectsAndTagsDefinedInside) {
  Layouts layouts;
  layouts.records = {ProbeLayout()};
  TNamed inner("inner", "held by the first probe");
  ProbeWriter first, second;
  first.x = {1.5, 2.5};
  first.other = &inner;   // written in full inside the first probe, with TNamed's class tag
  second.other = &inner;  // a reference to it; the second probe's class is a tag reference
  TList list;
  list.Add(&first);
  list.Add(&second);
  list.Add(&inner);
  std::string error;
  std::unique_ptr<TList> read = RoundTrip(layouts, list, &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(error, "");
  ASSERT_EQ(read->GetSize(), 3);
  const GenericObject* p1 = AsGeneric(read->At(0));
  const GenericObject* p2 = AsGeneric(read->At(1));
  ASSERT_TRUE(p1 && p2);
  EXPECT_STREQ(p2->ClassName(), "Probe");
  EXPECT_EQ(p1->ClassVersion(), 2);
  EXPECT_EQ(p1->FindMember("fN")->Number(), 2);
  EXPECT_EQ(p1->FindMember("fX")->reals, (std::vector<double>{1.5, 2.5}));
  EXPECT_EQ(p1->FindMember("fS")->integers, (std::vector<Long64_t>{7, -8, 9}));
  EXPECT_EQ(p1->FindMember("fTitle")->strings, (std::vector<std::string>{"a probe"}));
  EXPECT_TRUE(p2->FindMember("fX")->reals.empty());
  const rootlite::GenericMember* o1 = p1->FindMember("fOther");
  ASSERT_TRUE(o1 && o1->objects.size() == 1);
  auto* named = dynamic_cast<TNamed*>(o1->objects[0]);
  ASSERT_NE(named, nullptr);
  EXPECT_STREQ(named->GetName(), "inner");
  EXPECT_TRUE(o1->owned[0]);
  EXPECT_EQ(p2->FindMember("fOther")->objects[0], named);
  EXPECT_FALSE(p2->FindMember("fOther")->owned[0]);
  EXPECT_EQ(read->At(2), named);
  read->Clear("nodelete");
  delete p2;
  delete p1;  // and the TNamed it owns
}

// Layouts that lie about the record are refused with a message, never read past the data.
TEST(MetaGeneric, LyingLayoutsAreRefused) {
  struct Case {
    const char* what;
    std::function<void(StreamerInfoRecord&)> lie;
    Long64_t count;  // count written for fX (-1: the true one)
    const char* message;
  } cases[] = {
      {"count beyond the record", nullptr, 1 << 28, "runs past the record"},
      {"size of a basic member", [](StreamerInfoRecord& r) { r.elements[1].size = 2; }, -1,
       "size its type cannot have"},
      {"array shape", [](StreamerInfoRecord& r) { r.elements[3].maxIndex[0] = 4; }, -1,
       "impossible array shape"},
      {"an element the record lacks",
       [](StreamerInfoRecord& r) { r.elements.push_back(El("TStreamerBasicType", "fMore", 3, 4, "int")); }, -1,
       "past the end"},
      {"one element fewer than the record", [](StreamerInfoRecord& r) { r.elements.pop_back(); }, -1,
       "does not match its record's byte count"},
      {"a type code", [](StreamerInfoRecord& r) { r.elements[1].type = 99; }, -1, "cannot read"},
      {"the version", [](StreamerInfoRecord& r) { r.version = 3; }, -1, "no layout for class Probe version 2"},
  };
  for (const Case& c : cases) {
    Layouts layouts;
    layouts.records = {ProbeLayout()};
    if (c.lie) c.lie(layouts.records[0]);
    ProbeWriter probe;
    probe.x = {1, 2, 3};
    probe.count = c.count;
    TList list;
    list.Add(&probe);
    std::string error;
    std::unique_ptr<TList> read = RoundTrip(layouts, list, &error);
    EXPECT_NE(error, "") << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    if (read) read->Delete();
  }
}

// "Vol" v1 lists its nodes in an array; each "Node" v1 points back at its volume, as
// geometry volumes and nodes do.
Layouts VolumeLayouts() {
  Layouts layouts;
  StreamerInfoRecord vol;
  vol.className = "Vol";
  vol.version = 1;
  vol.elements = {BaseEl("TObject", 1), El("TStreamerString", "fName", 65, 24, "TString"),
                  El("TStreamerObjectPointer", "fNodes", 64, 8, "TObjArray*")};
  StreamerInfoRecord node;
  node.className = "Node";
  node.version = 1;
  node.elements = {BaseEl("TObject", 1), El("TStreamerObjectPointer", "fMother", 64, 8, "Vol*")};
  layouts.records = {vol, node};
  return layouts;
}

struct NodeWriter : TObject {
  const TObject* mother = nullptr;
  bool extra = false;  // a member more than the layout declares
  const char* ClassName() const override { return "Node"; }
  void Streamer(TBuffer& b) override {
    UInt_t c = b.WriteVersion(1, kTRUE);
    TObject().Streamer(b);
    b.WriteObjectAny(mother);
    if (extra) b << Int_t(5);
    b.SetByteCount(c, kTRUE);
  }
};

struct VolWriter : TObject {
  TObjArray nodes;
  const char* ClassName() const override { return "Vol"; }
  void Streamer(TBuffer& b) override {
    UInt_t c = b.WriteVersion(1, kTRUE);
    TObject().Streamer(b);
    b.WriteTString("top");
    b.WriteObjectAny(&nodes);
    b.SetByteCount(c, kTRUE);
  }
};

// An array inside a generic object keeps references as references: to the object around it
// still being read (directly, and through its nodes' back pointers) and to an object read
// before. Each object is deleted once, by the object it was read into.
TEST(MetaGeneric, ArrayKeepsBackReferencesWithoutOwningThem) {
  const Layouts layouts = VolumeLayouts();
  TNamed outside("outside", "read before the volume");
  VolWriter vol;
  NodeWriter first, second;
  first.mother = second.mother = &vol;
  vol.nodes.Add(&first);
  vol.nodes.Add(&vol);
  vol.nodes.Add(&outside);
  vol.nodes.Add(&second);
  TList list;
  list.Add(&outside);
  list.Add(&vol);
  std::string error;
  std::unique_ptr<TList> read = RoundTrip(layouts, list, &error);
  vol.nodes.Clear();
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(error, "");
  ASSERT_EQ(read->GetSize(), 2);
  const GenericObject* v = AsGeneric(read->At(1));
  ASSERT_NE(v, nullptr);
  EXPECT_STREQ(v->GetName(), "top");
  const rootlite::GenericMember* nodes = v->FindMember("fNodes");
  ASSERT_TRUE(nodes && nodes->objects.size() == 1);
  auto* array = dynamic_cast<TObjArray*>(nodes->objects[0]);
  ASSERT_NE(array, nullptr);
  ASSERT_EQ(array->GetEntries(), 4);
  EXPECT_EQ(array->At(1), v);
  EXPECT_EQ(array->At(2), read->At(0));
  EXPECT_FALSE(array->IsOwner());  // deleting every element would delete the volume
  for (int i : {0, 3}) {
    const GenericObject* node = AsGeneric(array->At(i));
    ASSERT_NE(node, nullptr) << i;
    EXPECT_STREQ(node->ClassName(), "Node");
    const rootlite::GenericMember* mother = node->FindMember("fMother");
    ASSERT_TRUE(mother && mother->objects.size() == 1) << i;
    EXPECT_EQ(mother->objects[0], v) << i;
    EXPECT_FALSE(mother->owned[0]) << i;
  }
  read->Delete();
}

// Reads that go wrong around back references free what they made (checked under the asan
// preset) and say why.
TEST(MetaGeneric, BackReferencesInBadRecordsAreRefusedWithoutLeaks) {
  const Layouts layouts = VolumeLayouts();
  struct Case {
    const char* what;
    std::function<void(VolWriter&, NodeWriter&, TObjArray&)> build;
    const char* message;
  } cases[] = {
      {"a node its layout lies about, after a back reference",
       [](VolWriter& vol, NodeWriter& node, TObjArray&) {
         node.extra = true;
         vol.nodes.Add(&vol);
         vol.nodes.Add(&node);
       },
       "does not match its record's byte count"},
      {"an array holding the array around it",
       [](VolWriter& vol, NodeWriter& node, TObjArray& inner) {
         inner.Add(&vol.nodes);
         vol.nodes.Add(&node);
         vol.nodes.Add(&inner);
       },
       "TObjArray holds a collection that contains it"},
  };
  for (const Case& c : cases) {
    VolWriter vol;
    NodeWriter node;
    node.mother = &vol;
    TObjArray inner;
    c.build(vol, node, inner);
    TList list;
    list.Add(&vol);
    std::string error;
    std::unique_ptr<TList> read = RoundTrip(layouts, list, &error);
    vol.nodes.Clear();
    inner.Clear();
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    if (read) read->Delete();
  }
}

// A layout that holds itself in place nests until the depth limit refuses it.
TEST(MetaGeneric, NestingStopsAtTheDepthLimit) {
  Layouts layouts;
  StreamerInfoRecord loop;
  loop.className = "Loop";
  loop.version = 1;
  loop.elements = {El("TStreamerObject", "fInner", 61, 8, "Loop")};
  layouts.records = {loop};
  // 200 nested Loop headers, each with a byte count that covers the rest.
  struct Nest : TObject {
    int levels = 200;
    const char* ClassName() const override { return "Loop"; }
    void Streamer(TBuffer& b) override {
      std::vector<UInt_t> counts;
      for (int i = 0; i < levels; ++i) counts.push_back(b.WriteVersion(1, kTRUE));
      for (auto it = counts.rbegin(); it != counts.rend(); ++it) b.SetByteCount(*it, kTRUE);
    }
  } nest;
  TList list;
  list.Add(&nest);
  std::string error;
  std::unique_ptr<TList> read = RoundTrip(layouts, list, &error);
  EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
  if (read) read->Delete();
}

// A TLine of a version its streamer does not read (4, as a later ROOT might write it) is read
// through the file's layout: members by name in the file's order, a float converted to the
// double member, an element TLine lacks passed over, a member the file lacks left as it was.
TEST(MetaSchemaEvolution, UnknownVersionReadsByTheFilesLayout) {
  Layouts layouts;
  StreamerInfoRecord v4;
  v4.className = "TLine";
  v4.version = 4;
  v4.elements = {BaseEl("TObject", 1), BaseEl("TAttLine", 2),
                 El("TStreamerBasicType", "fY2", 5, 4, "float"),
                 El("TStreamerBasicType", "fX1", 8, 8, "double"),
                 El("TStreamerBasicType", "fArrow", 3, 4, "int"),
                 El("TStreamerBasicType", "fX2", 8, 8, "double")};
  layouts.records = {v4, rootlite::FindClassLayout("TAttLine")->info};
  struct LineV4 : TObject {
    const char* ClassName() const override { return "TLine"; }
    void Streamer(TBuffer& b) override {
      UInt_t c = b.WriteVersion(4, kTRUE);
      TObject().Streamer(b);
      UInt_t a = b.WriteVersion(2, kTRUE);
      b << Short_t(4) << Short_t(2) << Short_t(3);  // colour, style, width
      b.SetByteCount(a, kTRUE);
      b << Float_t(0.75) << Double_t(0.125) << Int_t(1) << Double_t(0.5);
      b.SetByteCount(c, kTRUE);
    }
  } written;
  TList list;
  list.Add(&written);
  std::string error;
  std::unique_ptr<TList> read = RoundTrip(layouts, list, &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(error, "");
  auto* line = dynamic_cast<TLine*>(read->At(0));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetX1(), 0.125);
  EXPECT_EQ(line->GetX2(), 0.5);
  EXPECT_EQ(line->GetY2(), 0.75);
  EXPECT_EQ(line->GetY1(), 0);  // not in the file
  EXPECT_EQ(line->GetLineColor(), 4);
  EXPECT_EQ(line->GetLineStyle(), 2);
  EXPECT_EQ(line->GetLineWidth(), 3);
  read->Delete();

  // Without the file's layout for that version the object is refused, saying why.
  layouts.records.erase(layouts.records.begin());
  read = RoundTrip(layouts, list, &error);
  EXPECT_NE(error.find("TLine: class version 4 is not one rootlite reads"), std::string::npos) << error;
  if (read) read->Delete();
}

// A histogram whose TH1 part is of a version rootlite does not read by hand reads through the
// file's layout: axes and the list of functions by their own streamers, arrays and numbers by
// name; an element the class does not have (a renamed member) is passed over, and the member
// it stood for keeps its default.
TEST(MetaSchemaEvolution, HistogramOfAnotherVersionReadsByName) {
  TH1::AddDirectory(kFALSE);
  TH1F h("h", "pedestals;ADC;channels", 10, 0, 10);
  for (int i = 0; i < 40; ++i) h.Fill(i % 10 + 0.5, 1 + i % 3);
  h.SetNormFactor(2.5);
  h.GetListOfFunctions()->Add(new TNamed("note", "kept with the histogram"));
  TBuffer w(TBuffer::kWrite);
  w.WriteObjectAny(&h);
  std::vector<char> bytes = w.TakeData();
  // The TH1 version follows the TH1F class name, TH1F's byte count and version, and TH1's
  // byte count: made 9 here.
  const std::string record(bytes.begin(), bytes.end());
  const size_t name = record.find(std::string("TH1F") + '\0');
  ASSERT_NE(name, std::string::npos);
  const size_t version = name + 5 + 4 + 2 + 4;
  ASSERT_EQ(bytes[version], 0);
  ASSERT_EQ(bytes[version + 1], 8);
  bytes[version + 1] = 9;

  Layouts layouts;
  for (const auto& l : rootlite::ClassLayouts())
    if (l.hasRecord) layouts.records.push_back(l.info);
  StreamerInfoRecord v9 = rootlite::FindClassLayout("TH1")->info;
  v9.version = 9;
  for (auto& e : v9.elements)
    if (e.name == "fNormFactor") e.name = "fNormalisation";
  layouts.records.push_back(v9);

  TBuffer r(bytes.data(), bytes.size());
  r.SetLayoutSource(&layouts);
  std::unique_ptr<TObject> obj(r.ReadObjectAny());
  ASSERT_FALSE(r.HasError()) << r.ErrorText();
  auto* read = dynamic_cast<TH1F*>(obj.get());
  ASSERT_NE(read, nullptr);
  EXPECT_STREQ(read->GetTitle(), "pedestals");
  EXPECT_STREQ(read->GetXaxis()->GetTitle(), "ADC");
  EXPECT_EQ(read->GetNbinsX(), 10);
  EXPECT_EQ(read->GetEntries(), h.GetEntries());
  EXPECT_DOUBLE_EQ(read->GetMean(), h.GetMean());
  for (int bin = 0; bin <= 11; ++bin) EXPECT_EQ(read->GetBinContent(bin), h.GetBinContent(bin)) << bin;
  for (int bin = 0; bin <= 11; ++bin) EXPECT_EQ(read->GetBinError(bin), h.GetBinError(bin)) << bin;
  ASSERT_EQ(read->GetListOfFunctions()->GetSize(), 1);
  EXPECT_STREQ(read->GetListOfFunctions()->At(0)->GetTitle(), "kept with the histogram");
  EXPECT_EQ(read->GetNormFactor(), 0);  // the file's element has another name
  TH1::AddDirectory(kTRUE);
}

// A class deriving from TList, in a file that declares neither TList's layout nor those of
// its bases (as RooFit's lists come): the list part is read by our TList, its objects kept.
TEST(MetaGeneric, CollectionBasesReadByOurClassesWithoutTheirLayouts) {
  Layouts layouts;
  StreamerInfoRecord items;
  items.className = "ItemList";
  items.version = 1;
  items.elements = {BaseEl("TList", 5), El("TStreamerBasicType", "fCount", 3, 4, "int")};
  layouts.records = {items};

  TList inner;
  inner.SetName("items");
  inner.Add(new TNamed("a", "first"));
  inner.Add(new TNamed("b", "second"));
  inner.SetOwner(kTRUE);
  TBuffer w(TBuffer::kWrite);
  UInt_t c = w.WriteVersion(1, kTRUE);
  inner.Streamer(w);
  w << Int_t(2);
  w.SetByteCount(c, kTRUE);
  std::vector<char> bytes = w.TakeData();

  TBuffer r(bytes.data(), bytes.size());
  r.SetLayoutSource(&layouts);
  GenericObject g("ItemList");
  ASSERT_TRUE(g.ReadRecord(r, 0)) << r.ErrorText();
  EXPECT_EQ(r.Length(), Int_t(bytes.size()));
  const rootlite::GenericMember* list = g.FindMember("TList");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->objects.size(), 1u);
  auto* read = dynamic_cast<TList*>(list->objects[0]);
  ASSERT_NE(read, nullptr);
  EXPECT_STREQ(read->GetName(), "items");
  ASSERT_EQ(read->GetSize(), 2);
  EXPECT_STREQ(read->At(1)->GetTitle(), "second");
  const rootlite::GenericMember* count = g.FindMember("fCount");
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->Number(0), 2);
}

// A TTime in a file that declares no layout for it reads by ROOT's own (one Long64_t).
TEST(MetaGeneric, CoreClassesReadWithoutTheirLayouts) {
  Layouts none;
  TBuffer w(TBuffer::kWrite);
  UInt_t c = w.WriteVersion(2, kTRUE);
  w << Long64_t(1700000000123);
  w.SetByteCount(c, kTRUE);
  std::vector<char> bytes = w.TakeData();
  TBuffer r(bytes.data(), bytes.size());
  r.SetLayoutSource(&none);
  GenericObject t("TTime");
  ASSERT_TRUE(t.ReadRecord(r, 0)) << r.ErrorText();
  const rootlite::GenericMember* ms = t.FindMember("fMilliSec");
  ASSERT_NE(ms, nullptr);
  EXPECT_EQ(ms->integers, std::vector<Long64_t>{1700000000123});
  // Another version is not guessed at.
  bytes[5] = 3;
  TBuffer r3(bytes.data(), bytes.size());
  r3.SetLayoutSource(&none);
  GenericObject t3("TTime");
  EXPECT_FALSE(t3.ReadRecord(r3, 0));
}

// A symmetric matrix: its base's members under its version, then the upper triangle only.
TEST(MetaGeneric, SymmetricMatricesReadTheirUpperTriangleWhole) {
  Layouts layouts;
  StreamerInfoRecord base;
  base.className = "TMatrixTBase<double>";
  base.version = 5;
  base.elements = {BaseEl("TObject", 1), El("TStreamerBasicType", "fNrows", 3, 4, "int"),
                   El("TStreamerBasicType", "fNcols", 3, 4, "int"),
                   El("TStreamerBasicType", "fNelems", 3, 4, "int")};
  layouts.records = {base};
  for (const int triangle : {3, 4}) {
    SCOPED_TRACE(triangle);
    TBuffer w(TBuffer::kWrite);
    UInt_t c = w.WriteVersion(5, kTRUE);
    TObject().Streamer(w);
    w << Int_t(2) << Int_t(2) << Int_t(4);
    for (int k = 1; k <= triangle; ++k) w << Double_t(k);  // 4: one value too many
    w.SetByteCount(c, kTRUE);
    std::vector<char> bytes = w.TakeData();
    TBuffer r(bytes.data(), bytes.size());
    r.SetLayoutSource(&layouts);
    GenericObject m("TMatrixTSym<double>");
    const bool ok = m.ReadRecord(r, 0);
    EXPECT_EQ(ok, triangle == 3) << r.ErrorText();
    if (!ok) continue;
    const rootlite::GenericMember* e = m.FindMember("fElements");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->reals, (std::vector<Double_t>{1, 2, 2, 3}));
    EXPECT_STREQ(m.ClassName(), "TMatrixTSym<double>");
  }
}

// A generic object is written back as the record it was read from, byte for byte (members of
// every kind, a nested object and a reference to it), and a file it is written to declares
// the layout it was read by, so that the file reads back the same object.
TEST(MetaGeneric, WrittenBackAsTheRecordItWasReadFrom) {
  Layouts layouts;
  layouts.records = {ProbeLayout()};
  layouts.records[0].checksum = 0x1234567;
  TNamed inner("inner", "held by the first probe");
  ProbeWriter first, second;
  first.x = {1.5, 2.5};
  second.x = {-4};
  first.other = &inner;
  second.other = &inner;
  TList list;
  list.Add(&first);
  list.Add(&second);
  TBuffer w(TBuffer::kWrite);
  w.WriteObjectAny(&list);
  const std::vector<char> original = w.TakeData();
  std::string error;
  std::unique_ptr<TList> read = RoundTrip(layouts, list, &error);
  ASSERT_TRUE(read) << error;
  read->SetOwner(kTRUE);
  TBuffer again(TBuffer::kWrite);
  again.WriteObjectAny(read.get());
  ASSERT_FALSE(again.HasError()) << again.ErrorText();
  EXPECT_EQ(again.TakeData(), original);

  const std::string path = "/tmp/rootlite-generic-write-" + std::to_string(getpid()) + ".root";
  {
    std::unique_ptr<TFile> f(TFile::Open(path.c_str(), "RECREATE"));
    ASSERT_TRUE(f);
    EXPECT_GT(read->At(0)->Write("probe"), 0);
    f->Close();
  }
  std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
  ASSERT_TRUE(f);
  std::unique_ptr<TObject> back(f->Get("probe"));
  const GenericObject* g = AsGeneric(back.get());
  ASSERT_NE(g, nullptr) << "the written file does not declare Probe's layout";
  EXPECT_EQ(g->FindMember("fX")->reals, (std::vector<double>{1.5, 2.5}));
  EXPECT_EQ(g->FindMember("fS")->integers, (std::vector<Long64_t>{7, -8, 9}));
  ASSERT_EQ(g->FindMember("fOther")->objects.size(), 1u);
  EXPECT_STREQ(g->FindMember("fOther")->objects[0]->GetTitle(), "held by the first probe");
  f->Close();
  std::remove(path.c_str());
}

// What a generic object cannot give back exactly (a container the reader passes over) is
// refused with the reason, and the key is not written: never a record with a wrong count.
TEST(MetaGeneric, WritingWhatWasPassedOverIsRefused) {
  struct Mapped : TObject {
    const char* ClassName() const override { return "Mapped"; }
    void Streamer(TBuffer& b) override {
      UInt_t c = b.WriteVersion(1, kTRUE);
      TObject().Streamer(b);
      UInt_t m = b.WriteVersion(6, kTRUE);  // a std::map<int,int> of one pair
      b << Int_t(1) << Int_t(3) << Int_t(4);
      b.SetByteCount(m, kTRUE);
      b.SetByteCount(c, kTRUE);
    }
  } mapped;
  StreamerInfoRecord r;
  r.className = "Mapped";
  r.version = 1;
  StreamerElementRecord map = El("TStreamerSTL", "fMap", 300, 48, "map<int,int>");
  map.stlType = 4;
  map.ctype = 61;
  r.elements = {BaseEl("TObject", 1), map};
  Layouts layouts;
  layouts.records = {r};
  TList list;
  list.Add(&mapped);
  std::string error;
  std::unique_ptr<TList> read = RoundTrip(layouts, list, &error);
  ASSERT_TRUE(read && read->GetSize() == 1) << error;
  read->SetOwner(kTRUE);
  ASSERT_TRUE(read->At(0)->ClassName() == std::string("Mapped"));
  TBuffer again(TBuffer::kWrite);
  read->At(0)->Streamer(again);
  EXPECT_TRUE(again.HasError());
  EXPECT_NE(again.ErrorText().find("cannot write Mapped::fMap back"), std::string::npos) << again.ErrorText();

  const std::string path = "/tmp/rootlite-generic-refused-" + std::to_string(getpid()) + ".root";
  std::unique_ptr<TFile> f(TFile::Open(path.c_str(), "RECREATE"));
  ASSERT_TRUE(f);
  testing::internal::CaptureStderr();
  EXPECT_EQ(read->At(0)->Write("mapped"), 0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Error in <TKey::WriteObject>: object mapped of class Mapped not written"), std::string::npos) << err;
  EXPECT_EQ(f->GetListOfKeys()->GetSize(), 0);
  f->Close();
  std::remove(path.c_str());
}

// RooLinkedList, which RooFit streams by hand: its layout (TObject, _hashThresh, _size,
// _name) does not describe its record (TObject, a count, the objects, the name). Read by its
// layout, the objects' bytes became the size and the name's length, and the members after it
// in a class holding one ("string length larger than the data left", in a RooFitResult's
// parameter lists) were lost; it reads by its streamer, and writes back the same bytes.
TEST(MetaGeneric, RooLinkedListReadByItsStreamerInsideAClassHoldingOne) {
  StreamerInfoRecord linked;
  linked.className = "RooLinkedList";
  linked.version = 3;
  linked.elements = {BaseEl("TObject", 1), El("TStreamerBasicType", "_hashThresh", 3, 4, "Int_t"),
                     El("TStreamerBasicType", "_size", 3, 4, "Int_t"),
                     El("TStreamerString", "_name", 65, 24, "TString")};
  StreamerInfoRecord holder;
  holder.className = "Holder";
  holder.version = 1;
  holder.elements = {BaseEl("TObject", 1), El("TStreamerObjectAny", "_list", 62, 80, "RooLinkedList"),
                     El("TStreamerString", "fTag", 65, 24, "TString")};
  struct HolderWriter : TObject {
    std::vector<TObject*> items;
    const char* ClassName() const override { return "Holder"; }
    void Streamer(TBuffer& b) override {
      UInt_t c = b.WriteVersion(1, kTRUE);
      TObject().Streamer(b);
      UInt_t l = b.WriteVersion(3, kTRUE);  // RooLinkedList::Streamer
      TObject().Streamer(b);
      b << Int_t(items.size());
      for (TObject* o : items) b.WriteObjectAny(o);
      b.WriteTString("floatParsFinal");
      b.SetByteCount(l, kTRUE);
      b.WriteTString("after the list");
      b.SetByteCount(c, kTRUE);
    }
  };
  TNamed mean("mean", "the mean"), sigma("sigma", "the width");
  for (size_t n : {size_t(0), size_t(2)}) {
    SCOPED_TRACE(n);
    HolderWriter w;
    if (n) w.items = {&mean, &sigma};
    TList list;
    list.Add(&w);
    Layouts layouts;
    layouts.records = {linked, holder};
    TBuffer original(TBuffer::kWrite);
    original.WriteObjectAny(&list);
    const std::vector<char> bytes = original.TakeData();
    std::string error;
    std::unique_ptr<TList> read = RoundTrip(layouts, list, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(error, "");
    read->SetOwner(kTRUE);
    const GenericObject* h = AsGeneric(read->At(0));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->FindMember("fTag")->strings, (std::vector<std::string>{"after the list"}));
    const rootlite::GenericMember* inner = h->FindMember("_list");
    ASSERT_TRUE(inner && inner->objects.size() == 1);
    const GenericObject* l = AsGeneric(inner->objects[0]);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->FindMember("_name")->strings, (std::vector<std::string>{"floatParsFinal"}));
    const rootlite::GenericMember* items = l->FindMember("_list");
    ASSERT_EQ(items->objects.size(), n);
    if (n) EXPECT_STREQ(items->objects[1]->GetTitle(), "the width");
    TBuffer again(TBuffer::kWrite);
    again.WriteObjectAny(read.get());
    ASSERT_FALSE(again.HasError()) << again.ErrorText();
    EXPECT_EQ(again.TakeData(), bytes);
  }
}

// TMatrixT<double> and TMatrixT<float> (TMatrixD, TMatrixF) in a file that declares neither
// them nor TMatrixTBase: read by the built-in layouts of ROOT's headers (TMatrixTBase v5,
// TMatrixT v4), every element exactly; a count the record does not hold is refused; an object
// read so is not written back, its layouts' checksums being unknown here.
TEST(MetaGeneric, MatricesReadByBuiltInLayoutsWhenTheFileLeavesThemOut) {
  struct Case {
    const char* cls;
    bool isDouble;
    int nelems;  // as written; 6 values follow
    bool ok;
  } cases[] = {{"TMatrixT<double>", true, 6, true}, {"TMatrixT<float>", false, 6, true},
               {"TMatrixT<double>", true, 7, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cls) + " " + std::to_string(c.nelems));
    TBuffer w(TBuffer::kWrite);
    UInt_t top = w.WriteVersion(4, kTRUE);
    UInt_t base = w.WriteVersion(5, kTRUE);
    TObject().Streamer(w);
    w << Int_t(2) << Int_t(3) << Int_t(1) << Int_t(-1) << Int_t(c.nelems) << Int_t(3);
    if (c.isDouble) w << Double_t(1e-16); else w << Float_t(1e-7f);
    w.SetByteCount(base, kTRUE);
    w << Char_t(1);
    for (int k = 1; k <= 6; ++k) {
      if (c.isDouble) w << Double_t(k * 0.5); else w << Float_t(k * 0.25f);
    }
    w.SetByteCount(top, kTRUE);
    std::vector<char> bytes = w.TakeData();
    Layouts none;
    TBuffer r(bytes.data(), bytes.size());
    r.SetLayoutSource(&none);
    GenericObject m(c.cls);
    const bool ok = m.ReadRecord(r, 0);
    EXPECT_EQ(ok, c.ok) << r.ErrorText();
    if (!ok) {
      EXPECT_NE(r.ErrorText().find("run"), std::string::npos) << r.ErrorText();
      continue;
    }
    EXPECT_EQ(m.FindMember("fNrows")->Number(), 2);
    EXPECT_EQ(m.FindMember("fColLwb")->Number(), -1);
    std::vector<Double_t> expected;
    for (int k = 1; k <= 6; ++k) expected.push_back(c.isDouble ? k * 0.5 : k * 0.25);
    EXPECT_EQ(m.FindMember("fElements")->reals, expected);
    TBuffer again(TBuffer::kWrite);
    m.Streamer(again);
    EXPECT_NE(again.ErrorText().find("built-in layout"), std::string::npos) << again.ErrorText();
  }
}

// TMap, which ROOT streams by hand (TObject, name, count, then each key and value as
// objects), read whether or not the file declares its layout; written back the same bytes.
// A pair whose key is null is dropped, as ROOT's reader drops it, and the record still reads
// to its byte count.
TEST(MetaGeneric, MapReadByItsStreamerAndWrittenBack) {
  struct MapWriter : TObject {
    std::vector<std::pair<const TObject*, const TObject*>> pairs;
    const char* ClassName() const override { return "TMap"; }
    void Streamer(TBuffer& b) override {
      UInt_t c = b.WriteVersion(3, kTRUE);
      TObject().Streamer(b);
      b.WriteTString("calibration");
      b << Int_t(pairs.size());
      for (const auto& p : pairs) {
        b.WriteObjectAny(p.first);
        b.WriteObjectAny(p.second);
      }
      b.SetByteCount(c, kTRUE);
    }
  };
  TNamed k1("gain", ""), v1("1.25", "ADC per keV"), k2("offset", ""), v2("-3", "ADC"), lost("lost", "");
  for (const bool nullKey : {false, true}) {
    SCOPED_TRACE(nullKey);
    MapWriter w;
    w.pairs = {{&k1, &v1}, {&k2, &v2}};
    if (nullKey) w.pairs.insert(w.pairs.begin() + 1, {nullptr, &lost});
    TList list;
    list.Add(&w);
    TBuffer original(TBuffer::kWrite);
    original.WriteObjectAny(&list);
    const std::vector<char> bytes = original.TakeData();
    Layouts none;
    std::string error;
    std::unique_ptr<TList> read = RoundTrip(none, list, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(error, "");
    read->SetOwner(kTRUE);
    const GenericObject* m = AsGeneric(read->At(0));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->FindMember("fName")->strings, (std::vector<std::string>{"calibration"}));
    const rootlite::GenericMember* keys = m->FindMember("fKeys");
    const rootlite::GenericMember* values = m->FindMember("fValues");
    ASSERT_TRUE(keys && values);
    ASSERT_EQ(keys->objects.size(), 2u);
    ASSERT_EQ(values->objects.size(), 2u);
    EXPECT_STREQ(keys->objects[1]->GetName(), "offset");
    EXPECT_STREQ(values->objects[1]->GetTitle(), "ADC");
    if (nullKey) continue;
    TBuffer again(TBuffer::kWrite);
    again.WriteObjectAny(read.get());
    ASSERT_FALSE(again.HasError()) << again.ErrorText();
    EXPECT_EQ(again.TakeData(), bytes);
  }
}

// TASImage, which ROOT streams by hand (TNamed, then a PNG buffer, or TAttImage and the pixel
// values) and files declare no layout for: kept whole, named by its TNamed part, and written
// back the same bytes, so that a canvas read and written again keeps its image. A record
// without a byte count cannot be kept (its end is unknown) and is refused.
TEST(MetaGeneric, ImagesAreKeptWholeAndWrittenBackTheSame) {
  struct ImageWriter : TObject {
    bool png = true;
    bool counted = true;
    const char* ClassName() const override { return "TASImage"; }
    void Streamer(TBuffer& b) override {
      const UInt_t c = b.WriteVersion(2, counted);
      TNamed("dummy_image", "an image").Streamer(b);
      b << Bool_t(png);
      if (png) {
        const char bytes[] = "\x89PNG\r\n\x1a\n-not-really";
        b << Int_t(sizeof bytes);
        b.WriteFastArray(bytes, Int_t(sizeof bytes));
      } else {
        const UInt_t a = b.WriteVersion(1, kTRUE);  // TAttImage, its palette left out here
        b << Int_t(0) << UInt_t(0) << kFALSE;
        b.SetByteCount(a, kTRUE);
        b << Int_t(2) << Int_t(1) << 0.25 << 0.75;
      }
      if (counted) b.SetByteCount(c, kTRUE);
    }
  };
  for (bool png : {true, false}) {
    SCOPED_TRACE(png ? "png" : "pixels");
    ImageWriter image;
    image.png = png;
    TNamed after("after", "the next primitive");
    TList list;
    list.Add(&image);
    list.Add(&after);
    TBuffer original(TBuffer::kWrite);
    original.WriteObjectAny(&list);
    const std::vector<char> bytes = original.TakeData();
    std::string error;
    std::unique_ptr<TList> read = RoundTrip(Layouts(), list, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(error, "");
    read->SetOwner(kTRUE);
    ASSERT_EQ(read->GetSize(), 2);
    const GenericObject* g = AsGeneric(read->At(0));
    ASSERT_NE(g, nullptr);
    EXPECT_STREQ(g->ClassName(), "TASImage");
    EXPECT_STREQ(g->GetName(), "dummy_image");
    EXPECT_STREQ(g->GetTitle(), "an image");
    EXPECT_STREQ(read->At(1)->GetTitle(), "the next primitive");
    TBuffer again(TBuffer::kWrite);
    again.WriteObjectAny(read.get());
    ASSERT_FALSE(again.HasError()) << again.ErrorText();
    EXPECT_EQ(again.TakeData(), bytes);
  }
  ImageWriter bare;
  bare.counted = false;
  TList list;
  list.Add(&bare);
  std::string error;
  testing::internal::CaptureStderr();
  std::unique_ptr<TList> read = RoundTrip(Layouts(), list, &error);
  testing::internal::GetCapturedStderr();
  EXPECT_NE(error.find("TASImage record without a byte count"), std::string::npos) << error;
}

// A user class holding a TClonesArray (an event and its tracks). ROOT streams the array by
// hand: TObject (its bits saying whether the elements go member by member), the name, the
// element class and version as "Track;1", the count and lower bound, then the elements, each
// as a whole record after a byte 1, or member by member for all of them. Read through its
// layout (a TObjArray base) its bytes were misjudged and the event lost; it reads by ROOT's
// rules into generic elements, and the event's members after it read too.
TEST(MetaGeneric, ClonesArraysInsideAUserClassReadByTheirStreamer) {
  StreamerInfoRecord clones;
  clones.className = "TClonesArray";
  clones.version = 4;
  clones.elements = {BaseEl("TObjArray", 3)};
  StreamerInfoRecord track;
  track.className = "Track";
  track.version = 1;
  track.elements = {BaseEl("TObject", 1), El("TStreamerBasicType", "fPx", 5, 4, "Float_t"),
                    El("TStreamerBasicType", "fCharge", 3, 4, "Int_t")};
  StreamerInfoRecord event;
  event.className = "Event";
  event.version = 2;
  event.elements = {BaseEl("TObject", 1), El("TStreamerBasicType", "fNtrack", 3, 4, "Int_t"),
                    El("TStreamerObjectPointer", "fTracks", 63, 8, "TClonesArray*"),
                    El("TStreamerString", "fTag", 65, 24, "TString")};
  struct ClonesWriter : TObject {
    bool memberWise = true;
    size_t n = 3;
    const char* ClassName() const override { return "TClonesArray"; }
    void Streamer(TBuffer& b) override {
      const UInt_t c = b.WriteVersion(4, kTRUE);
      b << Version_t(1) << UInt_t(0) << UInt_t(0x03000000u | (memberWise ? 1u << 12 : 0u));
      b.WriteTString("Tracks");
      b.WriteTString("Track;1");
      b << Int_t(n) << Int_t(0);
      if (memberWise) {
        for (size_t i = 0; i < n; ++i) b << Version_t(1) << UInt_t(0) << UInt_t(0x03000000u);
        for (size_t i = 0; i < n; ++i) b << Float_t(1.5f * float(i + 1));
        for (size_t i = 0; i < n; ++i) b << Int_t(i % 2 ? -1 : 1);
      } else {
        for (size_t i = 0; i < n; ++i) {
          b << Char_t(1);
          const UInt_t t = b.WriteVersion(1, kTRUE);
          b << Version_t(1) << UInt_t(0) << UInt_t(0x03000000u);
          b << Float_t(1.5f * float(i + 1)) << Int_t(i % 2 ? -1 : 1);
          b.SetByteCount(t, kTRUE);
        }
      }
      b.SetByteCount(c, kTRUE);
    }
  };
  struct EventWriter : TObject {
    ClonesWriter tracks;
    const char* ClassName() const override { return "Event"; }
    void Streamer(TBuffer& b) override {
      const UInt_t c = b.WriteVersion(2, kTRUE);
      TObject().Streamer(b);
      b << Int_t(tracks.n);
      tracks.Streamer(b);  // "TClonesArray* fTracks; //->": in place
      b.WriteTString("after the tracks");
      b.SetByteCount(c, kTRUE);
    }
  };
  for (bool memberWise : {true, false}) {
    for (size_t n : {size_t(0), size_t(3)}) {
      SCOPED_TRACE(std::string(memberWise ? "member-wise " : "object-wise ") + std::to_string(n));
      EventWriter w;
      w.tracks.memberWise = memberWise;
      w.tracks.n = n;
      TList list;
      list.Add(&w);
      Layouts layouts;
      layouts.records = {clones, track, event};
      std::string error;
      std::unique_ptr<TList> read = RoundTrip(layouts, list, &error);
      ASSERT_TRUE(read) << error;
      EXPECT_EQ(error, "");
      read->SetOwner(kTRUE);
      const GenericObject* e = AsGeneric(read->At(0));
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->FindMember("fTag")->strings, (std::vector<std::string>{"after the tracks"}));
      const rootlite::GenericMember* held = e->FindMember("fTracks");
      ASSERT_TRUE(held && held->objects.size() == 1);
      const GenericObject* array = AsGeneric(held->objects[0]);
      ASSERT_NE(array, nullptr);
      EXPECT_STREQ(array->GetName(), "Tracks");
      const rootlite::GenericMember* elements = array->FindMember("fObjects");
      ASSERT_NE(elements, nullptr);
      ASSERT_EQ(elements->objects.size(), n);
      for (size_t i = 0; i < n; ++i) {
        const GenericObject* t = AsGeneric(elements->objects[i]);
        ASSERT_NE(t, nullptr);
        EXPECT_STREQ(t->ClassName(), "Track");
        EXPECT_EQ(t->FindMember("fPx")->Number(), 1.5 * double(i + 1));
        EXPECT_EQ(t->FindMember("fCharge")->Number(), i % 2 ? -1 : 1);
      }
      // Written back it would need ROOT's member-wise writer: refused, with the reason.
      TBuffer again(TBuffer::kWrite);
      testing::internal::CaptureStderr();
      again.WriteObjectAny(read.get());
      testing::internal::GetCapturedStderr();
      EXPECT_TRUE(again.HasError());
    }
  }
}

// A RooFitResult (version 5, as RooFitResult.h declares it) read whole as a generic object
// through its layout: its empty RooFit bases, the fit's numbers, its parameter lists (RooArgList,
// a RooAbsCollection holding a RooLinkedList, which RooFit streams by hand), null matrices and
// the status history after them, which a misread list would have lost.
TEST(MetaGeneric, FitResultReadsWholeThroughItsLayout) {
  const auto layout = [](const char* cls, int version, std::vector<StreamerElementRecord> elements) {
    StreamerInfoRecord r;
    r.className = cls;
    r.version = version;
    r.elements = std::move(elements);
    return r;
  };
  StreamerElementRecord history = El("TStreamerSTL", "_statusHistory", 500, 24, "vector<pair<string,int> >");
  history.stlType = 1;
  history.ctype = 61;
  const auto pointer = [](const char* name, const char* type) { return El("TStreamerObjectPointer", name, 64, 8, type); };
  Layouts layouts;
  layouts.records = {
      layout("RooFitResult", 5,
             {BaseEl("TNamed", 1), BaseEl("RooPrintable", 1), BaseEl("RooDirItem", 1),
              El("TStreamerBasicType", "_status", 3, 4, "int"), El("TStreamerBasicType", "_covQual", 3, 4, "int"),
              El("TStreamerBasicType", "_numBadNLL", 3, 4, "int"), El("TStreamerBasicType", "_minNLL", 8, 8, "double"),
              El("TStreamerBasicType", "_edm", 8, 8, "double"), pointer("_constPars", "RooArgList*"),
              pointer("_initPars", "RooArgList*"), pointer("_finalPars", "RooArgList*"),
              pointer("_CM", "TMatrixTSym<double>*"), pointer("_VM", "TMatrixTSym<double>*"),
              pointer("_GC", "TVectorT<double>*"), history}),
      layout("RooPrintable", 1, {}),
      layout("RooDirItem", 1, {}),
      layout("RooArgList", 1, {BaseEl("RooAbsCollection", 3)}),
      layout("RooAbsCollection", 3,
             {BaseEl("TObject", 1), BaseEl("RooPrintable", 1), El("TStreamerObjectAny", "_list", 62, 80, "RooLinkedList"),
              El("TStreamerBasicType", "_ownCont", 18, 1, "bool"), El("TStreamerString", "_name", 65, 24, "TString")}),
      layout("RooLinkedList", 3,
             {BaseEl("TObject", 1), El("TStreamerBasicType", "_hashThresh", 3, 4, "Int_t"),
              El("TStreamerBasicType", "_size", 3, 4, "Int_t"), El("TStreamerString", "_name", 65, 24, "TString")})};
  const auto emptyBase = [](TBuffer& b) { b.SetByteCount(b.WriteVersion(1, kTRUE), kTRUE); };
  struct ArgList : TObject {
    std::vector<TObject*> items;
    std::string name;
    const char* ClassName() const override { return "RooArgList"; }
    void Streamer(TBuffer& b) override {
      const UInt_t c = b.WriteVersion(1, kTRUE);
      const UInt_t a = b.WriteVersion(3, kTRUE);  // RooAbsCollection
      TObject().Streamer(b);
      b.SetByteCount(b.WriteVersion(1, kTRUE), kTRUE);  // RooPrintable
      const UInt_t l = b.WriteVersion(3, kTRUE);       // RooLinkedList, by RooFit's streamer
      TObject().Streamer(b);
      b << Int_t(items.size());
      for (TObject* o : items) b.WriteObjectAny(o);
      b.WriteTString(name.c_str());
      b.SetByteCount(l, kTRUE);
      b << kFALSE;
      b.WriteTString(name.c_str());
      b.SetByteCount(a, kTRUE);
      b.SetByteCount(c, kTRUE);
    }
  };
  TNamed mean("mean", "the mean"), sigma("sigma", "the width"), mean2("mean", "fitted mean"), sigma2("sigma", "fitted width");
  ArgList constPars, initPars, finalPars;
  constPars.name = "constPars";
  initPars.name = "floatParsInit";
  initPars.items = {&mean, &sigma};
  finalPars.name = "floatParsFinal";
  finalPars.items = {&mean2, &sigma2};
  struct FitResult : TObject {
    std::function<void(TBuffer&)> body;
    const char* ClassName() const override { return "RooFitResult"; }
    void Streamer(TBuffer& b) override {
      const UInt_t c = b.WriteVersion(5, kTRUE);
      body(b);
      b.SetByteCount(c, kTRUE);
    }
  } fit;
  fit.body = [&](TBuffer& b) {
    TNamed("fitresult_model_data", "Result of fit of p.d.f. model to dataset data").Streamer(b);
    emptyBase(b);
    emptyBase(b);
    b << Int_t(0) << Int_t(3) << Int_t(0) << -1234.5 << 2.5e-7;
    b.WriteObjectAny(&constPars);
    b.WriteObjectAny(&initPars);
    b.WriteObjectAny(&finalPars);
    for (int i = 0; i < 3; ++i) b.WriteObjectAny(nullptr);
    const UInt_t h = b.WriteVersion(6, kTRUE);  // vector<pair<string,int> >: MINIMIZE 0, HESSE 0
    b << Int_t(2);
    for (const char* step : {"MINIMIZE", "HESSE"}) {
      b << UChar_t(std::strlen(step));
      b.WriteFastArray(step, Int_t(std::strlen(step)));
      b << Int_t(0);
    }
    b.SetByteCount(h, kTRUE);
  };
  TList list;
  list.Add(&fit);
  std::string error;
  std::unique_ptr<TList> read = RoundTrip(layouts, list, &error);
  ASSERT_TRUE(read && read->GetSize() == 1) << error;
  EXPECT_EQ(error, "");
  read->SetOwner(kTRUE);
  const GenericObject* r = AsGeneric(read->At(0));
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->GetName(), "fitresult_model_data");
  EXPECT_EQ(r->FindMember("_covQual")->Number(), 3);
  EXPECT_EQ(r->FindMember("_minNLL")->Number(), -1234.5);
  EXPECT_EQ(r->FindMember("_edm")->Number(), 2.5e-7);
  const rootlite::GenericMember* final = r->FindMember("_finalPars");
  ASSERT_TRUE(final && final->objects.size() == 1);
  const GenericObject* args = AsGeneric(final->objects[0]);
  ASSERT_NE(args, nullptr);
  EXPECT_EQ(args->FindMember("_name")->strings, (std::vector<std::string>{"floatParsFinal"}));
  const rootlite::GenericMember* inner = args->FindMember("_list");
  ASSERT_TRUE(inner && inner->objects.size() == 1);
  const rootlite::GenericMember* items = AsGeneric(inner->objects[0])->FindMember("_list");
  ASSERT_TRUE(items && items->objects.size() == 2);
  EXPECT_STREQ(items->objects[1]->GetTitle(), "fitted width");
  for (const char* matrix : {"_CM", "_VM", "_GC"}) {
    const rootlite::GenericMember* m = r->FindMember(matrix);
    ASSERT_NE(m, nullptr) << matrix;
    EXPECT_TRUE(m->objects.empty() || m->objects[0] == nullptr) << matrix;
  }
  EXPECT_NE(r->FindMember("_statusHistory"), nullptr);
}
