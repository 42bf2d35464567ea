// A branch is read exactly or refused with the reason: value trees decoding hand-made entry
// bytes of the kinds ROOT writes, an entry whose bytes its decode does not match, and the
// branch kinds of the shared files, each against JSROOT's reading of it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "TBranch.h"
#include "TBranchElement.h"
#include "TBranchObject.h"
#include "TFile.h"
#include "TKey.h"
#include "TLeaf.h"
#include "TObjArray.h"
#include "TROOT.h"
#include "TTree.h"
#include "meta/StreamerInfo.h"
#include "test_reference.h"
#include "tree/ValueReader.h"

namespace {

using Bytes = std::vector<unsigned char>;

void Append(Bytes& b, std::initializer_list<unsigned> v) {
  for (unsigned x : v) b.push_back(static_cast<unsigned char>(x));
}
void U32(Bytes& b, uint32_t v) { Append(b, {v >> 24, (v >> 16) & 255, (v >> 8) & 255, v & 255}); }
void U16(Bytes& b, uint16_t v) { Append(b, {unsigned(v >> 8), unsigned(v & 255)}); }
// A byte count (with ROOT's mask) and a version.
void Header(Bytes& b, uint32_t count, uint16_t version) {
  U32(b, 0x40000000u | count);
  U16(b, version);
}
void Str(Bytes& b, const std::string& s) {
  b.push_back(static_cast<unsigned char>(s.size()));
  b.insert(b.end(), s.begin(), s.end());
}

rootlite::StreamerElementRecord Element(const char* cls, const char* name, int type,
                                        const char* typeName) {
  rootlite::StreamerElementRecord e;
  e.elementClass = cls;
  e.name = name;
  e.type = type;
  e.typeName = typeName;
  return e;
}

// Layouts as an ATLAS-style file declares them: a link class of version 0 (it writes its
// checksum after the version) deriving from a base of version 0, a templated name, and a
// class with a string member.
rootlite::Layouts TestLayouts() {
  rootlite::Layouts l(3);
  l[0].className = "LinkBase";
  l[0].version = 1;
  l[0].elements = {Element("TStreamerBasicType", "m_key", 13, "unsigned int"),
                   Element("TStreamerBasicType", "m_index", 13, "unsigned int")};
  l[1].className = "Link<Particle>";
  l[1].version = 1;
  l[1].elements = {Element("TStreamerBase", "LinkBase", 0, "BASE")};
  l[2].className = "Tag";
  l[2].version = 1;
  l[2].elements = {Element("TStreamerBasicType", "m_id", 3, "int"),
                   Element("TStreamerSTLstring", "m_name", 500, "string")};
  l[2].elements[1].stlType = 365;
  return l;
}

// One Link<Particle>: its byte count and version 0 with a checksum, then its base the same way.
void Link(Bytes& b, uint32_t key, uint32_t index) {
  Header(b, 2 + 4 + 14 + 4, 0);
  U32(b, 0x3365bc9bu);
  Header(b, 2 + 4 + 8, 0);
  U32(b, 0xfeb3df9eu);
  U32(b, key);
  U32(b, index);
}

struct Decoded {
  bool ok;
  std::vector<double> values;
  size_t consumed;
  std::string problem;
};

// Decodes one value, or (members >= 0) one member of that many objects.
Decoded Decode(const rootlite::ValueNode& node, const Bytes& bytes, long members = -1,
               bool jsrootView = false) {
  const char* p = reinterpret_cast<const char*>(bytes.data());
  rootlite::EntryCursor c{p, p + bytes.size()};
  c.uniqueNames = jsrootView;
  Decoded d;
  d.ok = members >= 0 ? rootlite::DecodeMemberArray(node, size_t(members), c, d.values)
                 : rootlite::DecodeValue(node, c, d.values);
  d.consumed = c.ok ? size_t(c.p - p) : 0;
  if (c.problem) d.problem = *c.problem;
  // Where the value compiles into steps, the steps read it the same way.
  rootlite::CompiledValue steps;
  if (members < 0 && !jsrootView && steps.Compile(node)) {
    rootlite::EntryCursor s{p, p + bytes.size()};
    std::vector<double> values;
    const auto r = steps.Decode(s, values);
    if (r != rootlite::CompiledValue::kNotCovered) {
      EXPECT_EQ(r == rootlite::CompiledValue::kDone, d.ok);
      EXPECT_EQ(s.ok ? size_t(s.p - p) : 0, d.consumed);
      EXPECT_EQ(values, d.values);
      EXPECT_EQ(s.problem ? *s.problem : std::string(), d.problem);
    } else {
      EXPECT_EQ(s.p, p);
      EXPECT_TRUE(values.empty());
    }
  }
  return d;
}

TEST(ExactValues, AnObjectEndsWhereItsByteCountSaysBeforeTheMembersAfterIt) {
  // A class deriving from LinkBase with one more unsigned member: the base's byte count
  // closes over its two members only.
  rootlite::Layouts layouts = TestLayouts();
  layouts.push_back(rootlite::StreamerInfoRecord());
  layouts.back().className = "Extra";
  layouts.back().version = 1;
  layouts.back().elements = {Element("TStreamerBase", "LinkBase", 0, "BASE"),
                             Element("TStreamerBasicType", "m_extra", 13, "unsigned int")};
  std::string why;
  auto node = rootlite::NodeForTypeIn("Extra", true, &layouts, &why);
  ASSERT_NE(node, nullptr) << why;
  rootlite::CompiledValue steps;
  ASSERT_TRUE(steps.Compile(*node));
  Bytes entry;
  Header(entry, 2 + 6 + 8 + 4, 1);
  Header(entry, 2 + 8, 1);
  U32(entry, 5);
  U32(entry, 6);
  U32(entry, 7);
  const Decoded d = Decode(*node, entry);
  ASSERT_TRUE(d.ok) << d.problem;
  EXPECT_EQ(d.values, (std::vector<double>{5, 6, 7}));
  EXPECT_EQ(d.consumed, entry.size());
  // The base's byte count one short: refused, by either decoder.
  entry[9] = 2 + 7;
  EXPECT_FALSE(Decode(*node, entry).ok);
}

TEST(ExactValues, ObjectsOfVersionZeroInNestedVectorsGiveTheirMembers) {
  const rootlite::Layouts layouts = TestLayouts();
  std::string why;
  auto node = rootlite::NodeForTypeIn("vector<vector<Link<Particle> > >", true, &layouts, &why);
  ASSERT_NE(node, nullptr) << why;
  // Two inner vectors (no headers of their own), the second holding two links.
  Bytes inner;
  U32(inner, 2);
  U32(inner, 0);
  U32(inner, 2);
  Link(inner, 660928181, 7);
  Link(inner, 11, 12);
  Bytes entry;
  Header(entry, uint32_t(2 + inner.size()), 9);
  entry.insert(entry.end(), inner.begin(), inner.end());
  const Decoded d = Decode(*node, entry);
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.values, (std::vector<double>{660928181, 7, 11, 12}));
  EXPECT_EQ(d.consumed, entry.size());
}

TEST(ExactValues, ByteCountsThatTheLayoutDoesNotFillAreRefused) {
  const rootlite::Layouts layouts = TestLayouts();
  std::string why;
  auto node = rootlite::NodeForTypeIn("LinkBase", true, &layouts, &why);
  ASSERT_NE(node, nullptr) << why;
  const struct {
    const char* what;
    uint32_t count;
    size_t extra;
    bool ok;
  } cases[] = {
      {"exact", 2 + 8, 0, true},
      {"two bytes the layout does not describe", 2 + 10, 2, false},
      {"a count short of the members", 2 + 6, 0, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Bytes b;
    Header(b, k.count, 1);
    U32(b, 5);
    U32(b, 6);
    b.insert(b.end(), k.extra, 0);
    const Decoded d = Decode(*node, b);
    EXPECT_EQ(d.ok, k.ok);
    if (k.ok) EXPECT_EQ(d.values, (std::vector<double>{5, 6}));
  }
}

// The members of n objects of a split collection: strings and collections share one byte
// count and version; an empty set still has it.
TEST(ExactValues, MembersOfSplitCollectionsShareOneHeader) {
  std::string why;
  auto text = rootlite::NodeForTypeIn("string", true, nullptr, &why);
  auto ints = rootlite::NodeForTypeIn("vector<int>", true, nullptr, &why);
  ASSERT_TRUE(text && ints) << why;
  Bytes strings;
  Header(strings, 2 + 4 + 8 + 1, 9);
  Str(strings, "AFP");
  Str(strings, "AFPALFA");
  Str(strings, "");
  const Decoded s = Decode(*text, strings, 3);
  ASSERT_TRUE(s.ok);
  EXPECT_EQ(s.values, (std::vector<double>{3, 7, 0}));
  EXPECT_EQ(s.consumed, strings.size());

  Bytes vectors;
  Header(vectors, 2 + 12 + 4, 9);
  U32(vectors, 2);
  U32(vectors, 10);
  U32(vectors, 20);
  U32(vectors, 0);
  const Decoded v = Decode(*ints, vectors, 2);
  ASSERT_TRUE(v.ok);
  EXPECT_EQ(v.values, (std::vector<double>{10, 20}));
  EXPECT_EQ(v.consumed, vectors.size());

  Bytes none;
  Header(none, 2, 9);
  const Decoded e = Decode(*ints, none, 1);
  EXPECT_FALSE(e.ok) << "one vector announced, none written";
  const Decoded z = Decode(*text, none, 0);
  ASSERT_TRUE(z.ok);
  EXPECT_EQ(z.consumed, none.size());
}

TEST(ExactValues, MemberWiseVectorsGiveEachMemberOfEveryElementInTurn) {
  const rootlite::Layouts layouts = TestLayouts();
  std::string why;
  auto node = rootlite::NodeForTypeIn("vector<Tag>", true, &layouts, &why);
  ASSERT_NE(node, nullptr) << why;
  Bytes body;
  U16(body, 0);            // the element class's version: 0, so its checksum follows
  U32(body, 0x67dc27e5u);
  U32(body, 2);            // two elements
  U32(body, 4);            // m_id of both
  U32(body, 5);
  Header(body, 2 + 3 + 2, 9);  // m_name of both, under one header
  Str(body, "ab");
  Str(body, "c");
  Bytes entry;
  Header(entry, uint32_t(2 + body.size()), 0x4000 | 9);
  entry.insert(entry.end(), body.begin(), body.end());
  const Decoded d = Decode(*node, entry);
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(d.values, (std::vector<double>{4, 5, 2, 1}));
  EXPECT_EQ(d.consumed, entry.size());
}

// A pointer member: null gives nothing, an object of the pointer's class named in place its
// members, anything else is refused with the reason (never skipped).
TEST(ExactValues, PointersAreDecodedOrRefusedWithTheReason) {
  rootlite::Layouts layouts = TestLayouts();
  rootlite::StreamerInfoRecord holder;
  holder.className = "Holder";
  holder.version = 2;
  holder.elements = {Element("TStreamerObjectPointer", "fBase", 64, "LinkBase*"),
                     Element("TStreamerObjectPointer", "fList", 63, "TList*")};
  layouts.push_back(holder);
  std::string why;
  auto node = rootlite::NodeForTypeIn("Holder", false, &layouts, &why);
  ASSERT_NE(node, nullptr) << why;
  // An empty TList in place: its version, TObject, name and count.
  Bytes list;
  Header(list, 2 + 10 + 1 + 4, 5);
  U16(list, 1);
  U32(list, 0);
  U32(list, 0x03000000u);
  Str(list, "");
  U32(list, 0);

  Bytes null;
  U32(null, 0);
  null.insert(null.end(), list.begin(), list.end());
  const Decoded n = Decode(*node, null);
  ASSERT_TRUE(n.ok);
  EXPECT_EQ(n.values, (std::vector<double>{0}));  // the list's name length
  // JSROOT's view counts the list's kind ("TList") as a string too.
  EXPECT_EQ(Decode(*node, null, -1, true).values, (std::vector<double>{5, 0}));

  Bytes named;
  const std::string cls = "LinkBase";
  U32(named, 0x40000000u | uint32_t(4 + cls.size() + 1 + 6 + 8));
  U32(named, 0xFFFFFFFFu);
  named.insert(named.end(), cls.begin(), cls.end());
  named.push_back(0);
  Header(named, 2 + 8, 1);
  U32(named, 8);
  U32(named, 9);
  named.insert(named.end(), list.begin(), list.end());
  const Decoded o = Decode(*node, named);
  ASSERT_TRUE(o.ok);
  EXPECT_EQ(o.values, (std::vector<double>{8, 9, 0}));
  EXPECT_EQ(o.consumed, named.size());

  Bytes reference;
  U32(reference, 0x40000000u | 8);
  U32(reference, 0x80000010u);  // a class met earlier in the buffer
  U32(reference, 0);
  reference.insert(reference.end(), list.begin(), list.end());
  const Decoded r = Decode(*node, reference);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.problem.find("pointer"), std::string::npos) << r.problem;
}

// Two kinds ROOT streams by hand: TRef (TObject, then its process id or its UUID) and
// std::bitset (a count and a byte a bit).
TEST(ExactValues, ReferencesAndBitsetsGiveTheirValues) {
  std::string why;
  auto ref = rootlite::NodeForTypeIn("TRef", true, nullptr, &why);
  auto bits = rootlite::NodeForTypeIn("bitset<3>", true, nullptr, &why);
  ASSERT_TRUE(ref && bits) << why;
  Bytes pid;
  U16(pid, 1);
  U32(pid, 42);
  U32(pid, 0x03000000u);
  U16(pid, 7);
  const Decoded p = Decode(*ref, pid);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.values, (std::vector<double>{7}));
  EXPECT_EQ(p.consumed, pid.size());
  Bytes uuid;
  U16(uuid, 1);
  U32(uuid, 42);
  U32(uuid, 0x03000020u);  // kHasUUID
  Str(uuid, "0123456789");
  const Decoded u = Decode(*ref, uuid);
  ASSERT_TRUE(u.ok);
  EXPECT_EQ(u.values, (std::vector<double>{10}));
  Bytes set;
  Header(set, 2 + 4 + 3, 6);
  U32(set, 3);
  Append(set, {1, 0, 1});
  const Decoded b = Decode(*bits, set);
  ASSERT_TRUE(b.ok);
  EXPECT_EQ(b.values, (std::vector<double>{1, 0, 1}));
  EXPECT_EQ(b.consumed, set.size());
}

TEST(ExactValues, CollectionsOfClassesWithoutALayoutAreRefusedOnlyWhenNotEmpty) {
  std::string why;
  auto node = rootlite::NodeForTypeIn("vector<vector<Unknown> >", true, nullptr, &why);
  ASSERT_NE(node, nullptr) << why;
  Bytes empty;
  Header(empty, 2 + 4 + 4, 9);
  U32(empty, 1);
  U32(empty, 0);
  EXPECT_TRUE(Decode(*node, empty).ok);
  Bytes full;
  Header(full, 2 + 4 + 4 + 6, 9);
  U32(full, 1);
  U32(full, 1);
  Header(full, 2, 1);
  const Decoded d = Decode(*node, full);
  EXPECT_FALSE(d.ok);
  EXPECT_NE(d.problem.find("Unknown"), std::string::npos) << d.problem;
}

class ExactFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/rootlite-exact-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    fDir = tmpl;
  }
  void TearDown() override {
    (void)std::system(("rm -rf '" + fDir + "'").c_str());
    gROOT->cd();
  }
  std::string fDir;
};

// An entry whose vector claims fewer values than its entry's bytes hold: the branch is
// refused from there on, with the reason, and the other branch still reads.
TEST_F(ExactFile, AnEntryThatDecodesToOtherThanItsBytesRefusesTheBranch) {
  const std::string path = fDir + "/lie.root";
  {
    TFile f(path.c_str(), "RECREATE");
    f.SetCompressionSettings(0);
    auto* t = new TTree("t", "lie");
    std::vector<double> v;
    Int_t n = 0;
    t->Branch("v", &v);
    t->Branch("n", &n, "n/I");
    for (n = 0; n < 10; ++n) {
      v = {1000.0 + n, 2.0, 3.0};
      t->Fill();
    }
    t->Write();
    f.Close();
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Entry 6's vector: byte count 30, version 9, three values, the first 1006. It now says
  // two values in 22 bytes: its entry still holds 34.
  Bytes was;
  Header(was, 30, 9);
  U32(was, 3);
  Append(was, {0x40, 0x8f, 0x70});  // 1006.0 begins 40 8f 70
  const size_t at = bytes.find(std::string(was.begin(), was.end()));
  ASSERT_NE(at, std::string::npos);
  bytes[at + 3] = 22;
  bytes[at + 9] = 2;
  const std::string lie = fDir + "/lie-patched.root";
  std::ofstream(lie, std::ios::binary) << bytes;

  std::unique_ptr<TFile> f(TFile::Open(lie.c_str()));
  ASSERT_TRUE(f && !f->IsZombie());
  auto* t = f->Get<TTree>("t");
  ASSERT_NE(t, nullptr);
  TBranch* v = t->GetBranch("v");
  ASSERT_NE(v, nullptr);
  for (Long64_t e = 0; e < 6; ++e) EXPECT_EQ(v->GetEntry(e), 34) << e;
  EXPECT_EQ(v->GetEntry(6), -1);
  EXPECT_FALSE(v->CanRead());
  EXPECT_NE(std::string(v->GetReadProblem()).find("entry 6 decodes to 26 of its 34 bytes"),
            std::string::npos)
      << v->GetReadProblem();
  EXPECT_EQ(v->GetEntry(7), -1);  // refused from there on: its later entries fail, not skipped
  EXPECT_EQ(t->GetEntry(7), -1);
  EXPECT_EQ(t->GetBranch("n")->GetEntry(7), 4);
  EXPECT_EQ(t->GetLeaf("n")->GetValue(), 7);
}

// ROOT leaves the length of some leaf elements unset (members of split collections): the
// tree still reads, their values coming from the branch.
TEST_F(ExactFile, ALeafElementsLengthIsNotHeldAgainstTheTree) {
  const std::string path = fDir + "/leaflen.root";
  {
    TFile f(path.c_str(), "RECREATE");
    f.SetCompressionSettings(0);
    auto* t = new TTree("t", "leaf length");
    std::vector<double> v;
    t->Branch("adcvalues", &v);
    for (int e = 0; e < 3; ++e) {
      v.assign(size_t(e), 0.5 * e);
      t->Fill();
    }
    t->Write();
    f.Close();
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The leaf's name and title, then fLen.
  const std::string named = "\x09" "adcvalues" "\x09" "adcvalues";
  const size_t at = bytes.rfind(named);
  ASSERT_NE(at, std::string::npos);
  for (size_t k = 0; k < 4; ++k) bytes[at + named.size() + k] = char(0xff);
  const std::string patched = fDir + "/leaflen-patched.root";
  std::ofstream(patched, std::ios::binary) << bytes;
  std::unique_ptr<TFile> f(TFile::Open(patched.c_str()));
  ASSERT_TRUE(f && !f->IsZombie());
  auto* t = f->Get<TTree>("t");
  ASSERT_NE(t, nullptr);
  std::vector<double>* v = nullptr;
  ASSERT_EQ(t->SetBranchAddress("adcvalues", &v), 0);
  ASSERT_GT(t->GetEntry(2), 0);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(*v, (std::vector<double>{1, 1}));
}

std::string RunShell(const std::string& cmd, int* status) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) {
    *status = -1;
    return out;
  }
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  *status = pclose(p);
  return out;
}

// A tree filled branch by branch keeps fEntries 0 while its branches hold entries: both
// inventories read the branches' entries.
TEST_F(ExactFile, ATreeWithoutEntriesWhoseBranchesHoldSomeIsReadByTheBranches) {
  const std::string path = fDir + "/by-branch.root";
  {
    TFile f(path.c_str(), "RECREATE");
    auto* t = new TTree("t", "filled by branch");
    Double_t x = 0;
    TBranch* b = t->Branch("x", &x, "x/D");
    for (int e = 0; e < 7; ++e) {
      x = 1.5 * e;
      b->Fill();
    }
    EXPECT_EQ(t->GetEntries(), 0);
    t->Write();
    f.Close();
  }
  int status = 0;
  const std::string ours = fDir + "/ours.json", theirs = fDir + "/jsroot.json";
  RunShell(std::string(ROOTLITE_BINARY_DIR) + "/rootlite/rootlite-dump --inventory '" + path +
               "' > '" + ours + "'",
           &status);
  EXPECT_EQ(status, 0);
  std::ifstream in(ours);
  const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(json.find("\"entries\": 7"), std::string::npos) << json;
  EXPECT_NE(json.find("\"sum\": 31.5"), std::string::npos) << json;
  // JSROOT's own reading of the file, when node and the pinned jsroot are there.
  std::string modules;
  for (const std::string& base : {std::string(ROOTLITE_BINARY_DIR) + "/interop",
                                  std::string(ROOTLITE_SOURCE_DIR) + "/tests/interop"})
    if (std::ifstream(base + "/node_modules/jsroot/modules/main.mjs").good()) modules = base + "/node_modules";
  const std::string shared = ROOTLITE_SHARED_DIR;
  RunShell("node --version >/dev/null 2>&1", &status);
  REQUIRE_REFERENCE(status == 0 && !modules.empty(), "node or jsroot missing");
  (void)std::system(("ln -s '" + modules + "' '" + fDir + "/node_modules' && cp '" + shared +
                     "/tools/inventory.mjs' '" + fDir + "/inventory.mjs'").c_str());
  RunShell("node '" + fDir + "/inventory.mjs' '" + path + "' > '" + theirs + "' 2>/dev/null", &status);
  ASSERT_EQ(status, 0);
  const std::string verdict = RunShell(
      "python3 '" + shared + "/tools/compare_inventory.py' '" + ours + "' '" + theirs + "' 2>&1", &status);
  EXPECT_EQ(status, 0) << verdict;
}

// The branch kinds of the shared files, each read through the API as the inventory reads it,
// against JSROOT's reading (its inventory's entries, values, sum and first value).
struct SharedKind {
  const char* kind;
  const char* file;
  const char* tree;
  const char* branch;
  long long entries, values;
  double sum, first;
};

const SharedKind kSharedKinds[] = {
    {"vector<vector<ElementLink>> of version-0 classes", "root-files-3/uproot-issue-123b.root",
     "CollectionTree", "TruthTopAuxDyn.parentLinks", 100, 404, 133744907126, 660928181},
    {"pair member of a split vector of pairs", "root-files-3/uproot-issue-123b.root",
     "MetaData;2", "m_itemList.second", 1, 523, 24470, 11},
    {"string member of a split collection", "root-files-3/uproot-issue-123b.root",
     "CollectionTree", "m_trigger_info.m_streamTags.m_name", 100, 726, 5715, 3},
    {"member-wise vector in a split collection", "root-files-3/uproot-issue-123b.root",
     "MetaData;2", "m_payload.m_payloadVec.m_attrLists", 1, 6, 2662888313520153, 65535},
    {"TLorentzVector at split level 0", "root-files-3/groot-tlv-split00.root", "tree", "p4", 10,
     40, 240, 0},
    {"histogram stored in a branch", "root-files-3/uproot-issue-tbranch-of-th2.root",
     "g4SimHits/tree", "histogram", 1, 20902, 74098777177.12392, 1},
};

std::string Shared(const char* name) { return std::string(ROOTLITE_SHARED_DIR) + "/" + name; }

TBranch* FindBranch(TObjArray* list, const std::string& name) {
  for (Int_t i = 0; i < list->GetEntriesFast(); ++i) {
    auto* b = static_cast<TBranch*>(list->At(i));
    if (b->GetName() == name) return b;
    if (TBranch* sub = FindBranch(b->GetListOfBranches(), name)) return sub;
  }
  return nullptr;
}

TEST(ExactShared, EachBranchKindReadsAsJsrootReadsIt) {
  for (const SharedKind& k : kSharedKinds) {
    SCOPED_TRACE(k.kind);
    const std::string path = Shared(k.file);
    REQUIRE_REFERENCE(std::ifstream(path).good(), "reference file missing: " << path);
    std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
    ASSERT_TRUE(f && !f->IsZombie());
    auto* t = f->Get<TTree>(k.tree);
    ASSERT_NE(t, nullptr);
    TBranch* b = FindBranch(t->GetListOfBranches(), k.branch);
    ASSERT_NE(b, nullptr);
    if (auto* be = dynamic_cast<TBranchElement*>(b)) be->SetUniqueMemberNames(kTRUE);
    if (auto* bo = dynamic_cast<TBranchObject*>(b)) bo->SetUniqueMemberNames(kTRUE);
    ASSERT_TRUE(b->CanRead()) << b->GetReadProblem();
    long long values = 0;
    double sum = 0, first = 0;
    for (Long64_t e = 0; e < t->GetEntries(); ++e) {
      ASSERT_GE(b->GetEntry(e), 0) << e << ": " << b->GetReadProblem();
      for (Int_t i = 0; i < b->GetFlatCount(); ++i) {
        if (values++ == 0) first = b->GetFlatValue(i);
        sum += b->GetFlatValue(i);
      }
    }
    EXPECT_EQ(t->GetEntries(), k.entries);
    EXPECT_EQ(values, k.values);
    EXPECT_NEAR(sum, k.sum, 1e-9 * std::abs(k.sum));
    EXPECT_EQ(first, k.first);
  }
}

// Counted arrays whose baskets have no entry-offset table are walked entry by entry: as many
// values as their counts say, each basket decoded to its last byte.
TEST(ExactShared, CountedArraysWithoutOffsetTablesHoldWhatTheirCountsSay) {
  const std::string path = Shared("root-files-3/uproot-small-dy-nooffsets.root");
  REQUIRE_REFERENCE(std::ifstream(path).good(), "reference file missing: " << path);
  std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
  ASSERT_TRUE(f && !f->IsZombie());
  auto* t = f->Get<TTree>("tree");
  ASSERT_NE(t, nullptr);
  long long jets = 0, counted = 0;
  for (Long64_t e = 0; e < t->GetEntries(); ++e) {
    ASSERT_GT(t->GetEntry(e), 0) << e;
    counted += (long long)t->GetLeaf("nJet")->GetValue();
    jets += t->GetLeaf("Jet_pt")->GetLen();
    ASSERT_EQ(t->GetLeaf("Jet_pt")->GetLen(), t->GetLeaf("nJet")->GetValue()) << e;
  }
  EXPECT_EQ(counted, 2165);  // JSROOT's sum of nJet
  EXPECT_EQ(jets, counted);
  EXPECT_TRUE(t->GetBranch("Jet_pt")->CanRead());
}

// A branch that holds fewer entries than its tree is refused, saying so, not read as empty.
// Gives a test the compiled decoder of a branch element, to set it aside.
struct CompiledOf : TBranchElement {
  static std::shared_ptr<const rootlite::CompiledValue>& Of(TBranchElement* b) {
    return b->*(&CompiledOf::fCompiled);
  }
};

void BranchElements(TObjArray* list, std::vector<TBranchElement*>& out) {
  for (Int_t i = 0; i < list->GetEntriesFast(); ++i) {
    auto* b = static_cast<TBranch*>(list->At(i));
    if (auto* be = dynamic_cast<TBranchElement*>(b)) out.push_back(be);
    BranchElements(b->GetListOfBranches(), out);
  }
}

// What every entry of every branch element of a file's top-level trees reads: each entry's
// return code, its values and, once refused, the reason. With `tree`, the compiled decoders
// are set aside and every value is decoded by its value tree.
std::vector<std::vector<double>> ReadEveryElement(const std::string& path, bool tree, int* compiled) {
  std::vector<std::vector<double>> out;
  std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
  if (!f || f->IsZombie() || !f->GetListOfKeys()) return out;
  for (TObject* k : *f->GetListOfKeys()) {
    auto* key = static_cast<TKey*>(k);
    if (std::strcmp(key->GetClassName(), "TTree") != 0) continue;
    auto* t = dynamic_cast<TTree*>(key->ReadObj());
    if (!t) continue;
    std::vector<TBranchElement*> branches;
    BranchElements(t->GetListOfBranches(), branches);
    for (TBranchElement* b : branches) {
      out.emplace_back();
      std::vector<double>& v = out.back();
      v.push_back(b->CanRead());
      if (CompiledOf::Of(b)) ++*compiled;
      if (tree) CompiledOf::Of(b).reset();
      for (Long64_t e = 0; e < b->GetEntries(); ++e) {
        v.push_back(b->GetEntry(e));
        for (Int_t i = 0; i < b->GetFlatCount(); ++i) v.push_back(b->GetFlatValue(i));
      }
      v.push_back(double(std::string(b->GetReadProblem()).size()));
    }
  }
  return out;
}

// The compiled decoders read every branch element of the shared files as the value trees do:
// the same values, the same entries refused for the same reasons.
TEST(ExactShared, CompiledDecodersReadEveryBranchAsTheValueTreesDo) {
  const char* folders[] = {"root-files", "root-files-2", "root-files-3"};
  REQUIRE_REFERENCE(std::ifstream(Shared("root-files-3/root_treeproxy_stlvec_tlorentzvec.root")).good(),
                    "reference files missing under " << Shared(""));
  int compiled = 0, files = 0;
  for (const char* folder : folders) {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(Shared(folder)))
      if (entry.path().extension() == ".root") paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths) {
      SCOPED_TRACE(path);
      int ignored = 0;
      const auto byTree = ReadEveryElement(path, true, &ignored);
      const auto bySteps = ReadEveryElement(path, false, &compiled);
      ASSERT_EQ(byTree.size(), bySteps.size());
      for (size_t b = 0; b < byTree.size(); ++b) {
        ASSERT_EQ(byTree[b].size(), bySteps[b].size()) << "branch element " << b;
        for (size_t i = 0; i < byTree[b].size(); ++i)
          ASSERT_TRUE(byTree[b][i] == bySteps[b][i] || (std::isnan(byTree[b][i]) && std::isnan(bySteps[b][i])))
              << "branch element " << b << ", value " << i << ": " << byTree[b][i] << " against " << bySteps[b][i];
      }
      ++files;
    }
  }
  EXPECT_GT(files, 40);
  // Objects, nested vectors, strings and split members among them are compiled.
  EXPECT_GT(compiled, 100);
}

TEST(ExactShared, ABranchWithFewerEntriesThanItsTreeIsRefused) {
  const std::string path = Shared("root-files-3/uproot-issue327.root");
  REQUIRE_REFERENCE(std::ifstream(path).good(), "reference file missing: " << path);
  std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
  ASSERT_TRUE(f && !f->IsZombie());
  auto* t = f->Get<TTree>("DstTree");
  ASSERT_NE(t, nullptr);
  TBranch* b = FindBranch(t->GetListOfBranches(), "fTracks.fMCFlags");
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->CanRead());
  EXPECT_STREQ(b->GetReadProblem(), "the branch holds 0 of the tree's 98 entries");
  TBranch* run = FindBranch(t->GetListOfBranches(), "fRunNo");
  ASSERT_NE(run, nullptr);
  EXPECT_GT(run->GetEntry(0), 0);
}

}  // namespace

// Entries that decode up to entry 12 and not from there on: each failing entry fails with its
// entry and the reason, never skipped, and the inventory lists the branch as unread with the
// first failing entry and how many fail, never the values of the entries that read as if they
// were all of them.
TEST_F(ExactFile, ABranchFailingFromAnEntryOnIsRefusedFromThereWithTheReason) {
  const std::string path = fDir + "/late.root";
  {
    TFile f(path.c_str(), "RECREATE");
    f.SetCompressionSettings(0);
    auto* t = new TTree("t", "late");
    std::vector<double> v;
    Int_t n = 3;
    Double_t x[3] = {0, 0, 0};
    Int_t k = 0;
    t->Branch("v", &v);
    t->Branch("n", &n, "n/I");
    t->Branch("x", x, "x[n]/D");
    t->Branch("k", &k, "k/I");
    for (int e = 0; e < 20; ++e) {
      v = {500.0 + e, 2.0, 3.0};
      x[0] = 700.0 + e;
      k = 0x7a7a0000 + e;
      t->Fill();
    }
    t->Write();
    f.Close();
  }
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto find = [&](const Bytes& b) { return bytes.find(std::string(b.begin(), b.end())); };
  const auto firstValue = [](Bytes& b, double x) {
    uint64_t bits;
    std::memcpy(&bits, &x, 8);
    for (int k = 7; k >= 0; --k) b.push_back(static_cast<unsigned char>(bits >> (8 * k)));
  };
  for (int e = 12; e < 20; ++e) {
    // v's entry (byte count 30, version 9, three values) claims 2^24 more values.
    Bytes vec;
    Header(vec, 30, 9);
    U32(vec, 3);
    firstValue(vec, 500.0 + e);
    const size_t at = find(vec);
    ASSERT_NE(at, std::string::npos) << e;
    bytes[at + 6] = 1;
  }
  // The counts 3, 3, ...: from entry 12 on 4, one more value than x's entries hold.
  Bytes counts;
  for (int e = 0; e < 20; ++e) U32(counts, 3);
  const size_t n0 = find(counts);
  ASSERT_NE(n0, std::string::npos);
  for (int e = 12; e < 20; ++e) bytes[n0 + size_t(e) * 4 + 3] = 4;
  const std::string late = fDir + "/late-patched.root";
  std::ofstream(late, std::ios::binary) << bytes;

  {
    std::unique_ptr<TFile> f(TFile::Open(late.c_str()));
    ASSERT_TRUE(f && !f->IsZombie());
    auto* t = f->Get<TTree>("t");
    ASSERT_NE(t, nullptr);
    struct Case {
      const char* branch;
      Int_t bytes;        // of each good entry
      const char* error;  // of entry 12
    };
    const Case cases[] = {{"v", 34, "branch v: entry 12 cannot be decoded from its 34 bytes"},
                          {"x", 24, "branch x: entry 12 cannot be decoded from its 24 bytes"}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.branch);
      TBranch* b = t->GetBranch(c.branch);
      ASSERT_NE(b, nullptr);
      for (Long64_t e = 0; e < 12; ++e) EXPECT_EQ(b->GetEntry(e), c.bytes) << e;
      testing::internal::CaptureStderr();
      EXPECT_EQ(b->GetEntry(12), -1);
      const std::string err = testing::internal::GetCapturedStderr();
      for (Long64_t e = 13; e < 20; ++e) EXPECT_EQ(b->GetEntry(e), -1) << e;  // never skipped
      EXPECT_NE(err.find(c.error), std::string::npos) << err;
    }
    // The tree's entries from 12 on fail too; the other branches still read.
    EXPECT_EQ(t->GetEntry(15), -1);
    EXPECT_EQ(t->GetBranch("k")->GetEntry(15), 4);
    EXPECT_EQ(t->GetLeaf("k")->GetValue(), 0x7a7a0000 + 15);
  }
  int status = 0;
  const std::string json = RunShell(std::string(ROOTLITE_BINARY_DIR) + "/rootlite/rootlite-dump --inventory '" +
                                        late + "' 2>/dev/null", &status);
  EXPECT_NE(status, 0);
  for (const char* b : {"v", "x"}) {
    SCOPED_TRACE(b);
    const size_t at = json.find("\"branch\": \"" + std::string(b) + "\"");
    ASSERT_NE(at, std::string::npos) << json;
    const std::string rec = json.substr(at, json.find('}', at) - at);
    EXPECT_NE(rec.find("\"error\": \"entry 12 cannot be decoded"), std::string::npos) << rec;
    EXPECT_NE(rec.find("(8 of its 20 entries cannot be read)"), std::string::npos) << rec;
    EXPECT_EQ(rec.find("\"entries\""), std::string::npos) << rec;
  }
  EXPECT_NE(json.find("\"sum\": " + std::to_string(20 * 0x7a7a0000LL + 190)), std::string::npos) << json;
}
