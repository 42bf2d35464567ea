// Leaf records of layouts other than the dictionary's (older writers' TLeaf and TLeafX
// versions) are read through the layouts their file declares, not refused.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "TBuffer.h"
#include "TLeafD.h"
#include "TLeafI.h"
#include "TNamed.h"
#include "core/LayoutSource.h"
#include "meta/StreamerInfo.h"

namespace {

struct Layouts : rootlite::LayoutSource {
  std::vector<rootlite::StreamerInfoRecord> records;
  const rootlite::StreamerInfoRecord* FindLayout(const char* name, int version) const override {
    for (const auto& r : records)
      if (r.className == name && r.version == version) return &r;
    return nullptr;
  }
  const rootlite::StreamerInfoRecord* FindLayoutByChecksum(const char*, unsigned) const override { return nullptr; }
  bool DeclaresClass(const char* name) const override {
    for (const auto& r : records)
      if (r.className == name) return true;
    return false;
  }
};

rootlite::StreamerElementRecord Member(const char* name, int type, int size, const char* typeName) {
  rootlite::StreamerElementRecord e;
  e.elementClass = type == 64 ? "TStreamerObjectPointer" : "TStreamerBasicType";
  e.name = name;
  e.type = type;
  e.size = size;
  e.typeName = typeName;
  return e;
}

rootlite::StreamerElementRecord Base(const char* name, int type, int version) {
  rootlite::StreamerElementRecord e;
  e.elementClass = "TStreamerBase";
  e.name = name;
  e.type = type;
  e.typeName = "BASE";
  e.baseVersion = version;
  return e;
}

rootlite::StreamerInfoRecord Layout(const char* cls, int version, std::vector<rootlite::StreamerElementRecord> elements) {
  rootlite::StreamerInfoRecord r;
  r.className = cls;
  r.version = version;
  r.elements = std::move(elements);
  return r;
}

// ROOT 6's TLeaf members, in order; a case removes or changes some.
std::vector<rootlite::StreamerElementRecord> LeafMembers() {
  return {Base("TNamed", 67, 1), Member("fLen", 3, 4, "Int_t"), Member("fLenType", 3, 4, "Int_t"),
          Member("fOffset", 3, 4, "Int_t"), Member("fIsRange", 18, 1, "Bool_t"),
          Member("fIsUnsigned", 18, 1, "Bool_t"), Member("fLeafCount", 64, 8, "TLeaf*")};
}

// The TLeaf part of a record: version 2 with its byte count, name "px", title "px[3]".
void WriteLeafPart(TBuffer& w, const std::function<void(TBuffer&)>& members) {
  const UInt_t c = w.WriteVersion(2, kTRUE);
  TNamed("px", "px[3]").Streamer(w);
  members(w);
  w.SetByteCount(c, kTRUE);
}

}  // namespace

TEST(TreeLeafLayouts, OtherLayoutsReadThroughTheFilesDeclaration) {
  struct Case {
    const char* name;
    std::vector<rootlite::StreamerInfoRecord> layouts;
    std::function<void(TBuffer&)> write;  // the whole TLeafD record
  };
  auto noUnsigned = LeafMembers();
  noUnsigned.erase(noUnsigned.begin() + 5);
  const auto limitsD = [](TBuffer& w) { w << -2.5 << 7.25; };
  const Case cases[] = {
      // A TLeaf layout without fIsUnsigned, and float limits: a shorter record than today's.
      {"shorter",
       {Layout("TLeaf", 2, noUnsigned),
        Layout("TLeafD", 1, {Base("TLeaf", 0, 2), Member("fMinimum", 5, 4, "Float_t"), Member("fMaximum", 5, 4, "Float_t")})},
       [](TBuffer& w) {
         const UInt_t c = w.WriteVersion(1, kTRUE);
         WriteLeafPart(w, [](TBuffer& b) { b << Int_t(3) << Int_t(8) << Int_t(0) << kFALSE << UInt_t(0); });
         w << Float_t(-2.5) << Float_t(7.25);
         w.SetByteCount(c, kTRUE);
       }},
      // Members the leaf does not have, in TLeaf and in TLeafD: a longer record, passed over.
      {"longer",
       {Layout("TLeaf", 2, [] { auto m = LeafMembers(); m.insert(m.begin() + 4, Member("fSpare", 8, 8, "Double_t")); return m; }()),
        Layout("TLeafD", 1, {Base("TLeaf", 0, 2), Member("fMinimum", 8, 8, "Double_t"), Member("fStep", 8, 8, "Double_t"),
                             Member("fMaximum", 8, 8, "Double_t")})},
       [](TBuffer& w) {
         const UInt_t c = w.WriteVersion(1, kTRUE);
         WriteLeafPart(w, [](TBuffer& b) { b << Int_t(3) << Int_t(8) << Int_t(0) << 1e300 << kFALSE << kFALSE << UInt_t(0); });
         w << -2.5 << 99.0 << 7.25;
         w.SetByteCount(c, kTRUE);
       }},
      // The dictionary's own layout, declared by the file: read as always.
      {"same",
       {Layout("TLeaf", 2, LeafMembers()),
        Layout("TLeafD", 1, {Base("TLeaf", 0, 2), Member("fMinimum", 8, 8, "Double_t"), Member("fMaximum", 8, 8, "Double_t")})},
       [&](TBuffer& w) {
         const UInt_t c = w.WriteVersion(1, kTRUE);
         WriteLeafPart(w, [](TBuffer& b) { b << Int_t(3) << Int_t(8) << Int_t(0) << kFALSE << kFALSE << UInt_t(0); });
         limitsD(w);
         w.SetByteCount(c, kTRUE);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBuffer w(TBuffer::kWrite);
    c.write(w);
    w << Int_t(0x5eed);  // what follows the leaf in the branch's record
    std::vector<char> data = w.TakeData();

    Layouts layouts;
    layouts.records = c.layouts;
    TBuffer r(data.data(), data.size());
    r.SetLayoutSource(&layouts);
    TLeafD leaf;
    leaf.Streamer(r);
    ASSERT_FALSE(r.HasError()) << r.ErrorText();
    Int_t after = 0;
    r >> after;
    EXPECT_EQ(after, 0x5eed);  // the record read to its end exactly
    EXPECT_STREQ(leaf.GetName(), "px");
    EXPECT_STREQ(leaf.GetTitle(), "px[3]");
    EXPECT_EQ(leaf.GetLenStatic(), 3);
    EXPECT_EQ(leaf.GetLenType(), 8);
    EXPECT_FALSE(leaf.IsUnsigned());
    EXPECT_EQ(leaf.GetLeafCount(), nullptr);
    EXPECT_EQ(leaf.GetMinimum(), -2.5);
    EXPECT_EQ(leaf.GetMaximum(), 7.25);

    // The leaf then reads its entries.
    const double values[3] = {1.5, -4, 1e-3};
    char entry[24];
    for (int i = 0; i < 3; ++i) {
      uint64_t bits;
      std::memcpy(&bits, &values[i], 8);
      for (int k = 0; k < 8; ++k) entry[i * 8 + k] = char(bits >> (56 - 8 * k));
    }
    const char* p = entry;
    ASSERT_TRUE(leaf.ReadBasket(p, entry + sizeof entry));
    EXPECT_EQ(p, entry + sizeof entry);
    ASSERT_EQ(leaf.GetNdata(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(leaf.GetValue(i), values[i]);
  }
}

// A layout element the leaf cannot read as declared refuses the record with the reason.
TEST(TreeLeafLayouts, AnElementItCannotReadRefusesTheRecord) {
  Layouts layouts;
  layouts.records = {Layout("TLeafI", 1, {Base("TLeaf", 0, 2), Member("fMinimum", 3, 4, "Int_t"), Member("fMaximum", 3, 4, "Int_t"),
                                          Member("fMore", 3, 4, "Int_t")})};
  TBuffer w(TBuffer::kWrite);
  const UInt_t c = w.WriteVersion(1, kTRUE);
  WriteLeafPart(w, [](TBuffer& b) { b << Int_t(1) << Int_t(4) << Int_t(0) << kFALSE << kFALSE << UInt_t(0); });
  w << Int_t(0) << Int_t(9);  // fMore is missing: the record ends first
  w.SetByteCount(c, kTRUE);
  std::vector<char> data = w.TakeData();
  TBuffer r(data.data(), data.size());
  r.SetLayoutSource(&layouts);
  TLeafI leaf;
  leaf.Streamer(r);
  EXPECT_TRUE(r.HasError());
  EXPECT_FALSE(r.ErrorText().empty());
}
