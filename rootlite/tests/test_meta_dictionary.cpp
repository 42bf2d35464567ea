// The class dictionary against the classes themselves: every class rootlite makes by name
// has an entry, its ClassDef version is the entry's, and what its hand-written streamer
// writes reads back element by element through the entry's layout (bases included).
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "ClassTable.h"
#include "TBuffer.h"
#include "TArc.h"
#include "TArrow.h"
#include "TEllipse.h"
#include "TFormula.h"
#include "TGaxis.h"
#include "TLine.h"
#include "TMarker.h"
#include "TPaveLabel.h"
#include "TPolyLine.h"
#include "TRandom2.h"
#include "TRandom3.h"
#include "TText.h"
#include "TH1D.h"
#include "TH1F.h"
#include "TH1I.h"
#include "TH2D.h"
#include "TH2F.h"
#include "TH3D.h"
#include "TH3F.h"
#include "TH3I.h"
#include "TProfile.h"
#include "TProfile2D.h"
#include "TProfile3D.h"
#include "TObject.h"
#include "core/LayoutSource.h"
#include "meta/ClassLayouts.h"
#include "meta/GenericObject.h"

using namespace rootlite;

namespace {

// Our own table as the layouts of a file.
struct OurLayouts : LayoutSource {
  const StreamerInfoRecord* FindLayout(const char* name, int version) const override {
    const ClassLayout* l = FindClassLayout(name);
    return l && l->hasRecord && l->info.version == version ? &l->info : nullptr;
  }
  const StreamerInfoRecord* FindLayoutByChecksum(const char* name, unsigned checksum) const override {
    const ClassLayout* l = FindClassLayout(name);
    return l && l->hasRecord && l->info.checksum == checksum ? &l->info : nullptr;
  }
  bool DeclaresClass(const char* name) const override { return FindClassLayout(name) != nullptr; }
};

}  // namespace

TEST(MetaDictionary, EveryClassHasAnEntryThatDescribesWhatItWrites) {
  const OurLayouts layouts;
  size_t described = 0;
  for (const std::string& name : ClassesMadeByName()) {
    SCOPED_TRACE(name);
    const ClassLayout* entry = FindClassLayout(name);
    ASSERT_NE(entry, nullptr) << "class without a dictionary entry";
    std::unique_ptr<TObject> obj(NewObjectOfClass(name.c_str()));
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->ClassVersion(), entry->info.version) << "ClassDef and entry disagree";
    if (entry->streamedByHand) continue;
    TBuffer w(TBuffer::kWrite);
    obj->Streamer(w);
    ASSERT_FALSE(w.HasError()) << w.ErrorText();
    std::vector<char> bytes = w.TakeData();
    TBuffer r(bytes.data(), bytes.size());
    r.SetLayoutSource(&layouts);
    GenericObject generic(name.c_str());
    EXPECT_TRUE(generic.ReadRecord(r, 0)) << r.ErrorText();
    EXPECT_EQ(size_t(r.Length()), bytes.size()) << "the entry's layout does not cover the record";
    ++described;
  }
  EXPECT_GT(described, 20u);
}

// Every member table against its class: an object written by its streamer, then read as if
// its file declared the same layout under a version the streamer does not read, must come
// back as its streamer reads it, so that writing both again gives the same bytes. A class
// without a table must refuse that version rather than read it as one it knows.
// Streamers that still read a later version as if it were theirs, with why. The test checks
// that each still does, so an entry must go once its class declares a window.
const std::map<std::string, const char*> kWithoutWindow = {
    {"TNamed", "core: below the dictionary"},
    {"TObjString", "core: below the dictionary"},
    {"TPad", "no member table yet"},
    {"TTree", "tree: no member table yet"},
    {"TNtuple", "tree: no member table yet"},
    {"TNtupleD", "tree: no member table yet"},
    {"TBranch", "tree: no member table yet"},
    {"TBranchElement", "tree: no member table yet"},
    {"TBranchObject", "tree: no member table yet"},
    {"TBranchClones", "tree: no member table yet"},
    {"TBranchSTL", "tree: no member table yet"},
    {"TBranchRef", "tree: no member table yet"},
};

TEST(MetaDictionary, MemberTablesReadBackWhatTheClassWrites) {
  size_t tables = 0;
  for (const std::string& name : ClassesMadeByName()) {
    const ClassLayout* entry = FindClassLayout(name);
    if (!entry || entry->streamedByHand || !entry->hasRecord) continue;
    std::unique_ptr<TObject> obj(NewObjectOfClass(name.c_str()));
    TBuffer w(TBuffer::kWrite);
    obj->Streamer(w);
    const std::vector<char> bytes = w.TakeData();
    if (bytes.size() < 6) continue;
    // The record starts with its byte count and version: the version moves out of reach.
    const Version_t unread = Version_t(entry->info.version + 50);
    std::vector<char> shifted = bytes;
    shifted[4] = char(unread >> 8);
    shifted[5] = char(unread & 0xff);
    struct Shifted : OurLayouts {
      StreamerInfoRecord moved;
      mutable bool asked = false;
      const StreamerInfoRecord* FindLayout(const char* n, int v) const override {
        if (n != moved.className || v != moved.version) return OurLayouts::FindLayout(n, v);
        asked = true;
        return &moved;
      }
    } layouts;
    layouts.moved = entry->info;
    layouts.moved.version = unread;
    std::unique_ptr<TObject> read(NewObjectOfClass(name.c_str()));
    TBuffer r(shifted.data(), shifted.size());
    r.SetLayoutSource(&layouts);
    testing::internal::CaptureStderr();
    read->Streamer(r);
    testing::internal::GetCapturedStderr();
    SCOPED_TRACE(name);
    if (!layouts.asked) {
      // Without a member table the streamer must refuse a version it does not know.
      if (kWithoutWindow.count(name))
        EXPECT_FALSE(r.HasError()) << "now refused or read by layout: take it off kWithoutWindow";
      else
        EXPECT_TRUE(r.HasError()) << "version " << unread << " read by hand as if it were known";
      continue;
    }
    EXPECT_EQ(kWithoutWindow.count(name), 0u) << "reads by layout now: take it off kWithoutWindow";
    ASSERT_FALSE(r.HasError()) << r.ErrorText();
    std::unique_ptr<TObject> byHand(NewObjectOfClass(name.c_str()));
    TBuffer plain(bytes.data(), bytes.size());
    byHand->Streamer(plain);
    ASSERT_FALSE(plain.HasError()) << plain.ErrorText();
    TBuffer again(TBuffer::kWrite), expected(TBuffer::kWrite);
    read->Streamer(again);
    byHand->Streamer(expected);
    EXPECT_EQ(again.TakeData(), expected.TakeData()) << "a member its table does not fill";
    ++tables;
  }
  EXPECT_GE(tables, 5u);
}

// The object of class cls in bytes, read with the record of class name at offset at (its byte
// count, then its version) moved to a version no streamer reads, the file declaring our layout
// under that version; written again.
std::vector<char> RewriteShifted(const std::vector<char>& bytes, size_t at, const char* cls,
                                 const std::string& name) {
  const ClassLayout* entry = FindClassLayout(name);
  if (!entry || bytes.size() < at + 6) {
    ADD_FAILURE() << name << ": no entry or no record";
    return {};
  }
  const Version_t unread = Version_t(entry->info.version + 50);
  std::vector<char> moved = bytes;
  moved[at + 4] = char(unread >> 8);
  moved[at + 5] = char(unread & 0xff);
  struct Shifted : OurLayouts {
    StreamerInfoRecord moved;
    mutable bool asked = false;
    const StreamerInfoRecord* FindLayout(const char* n, int v) const override {
      if (n != moved.className || v != moved.version) return OurLayouts::FindLayout(n, v);
      asked = true;
      return &moved;
    }
  } layouts;
  layouts.moved = entry->info;
  layouts.moved.version = unread;
  std::unique_ptr<TObject> read(NewObjectOfClass(cls));
  TBuffer r(moved.data(), moved.size());
  r.SetLayoutSource(&layouts);
  read->Streamer(r);
  EXPECT_FALSE(r.HasError()) << r.ErrorText();
  EXPECT_TRUE(layouts.asked) << "read as if the version were known";
  TBuffer again(TBuffer::kWrite);
  read->Streamer(again);
  return again.TakeData();
}

// Filled histograms and profiles, each class of their first-base chain in turn read under a
// version its streamer does not read: every member its table fills must come back, so that
// writing the object again gives the bytes it was read from. A default object could not show
// a member the table misses (its sums are all zero).
TEST(MetaDictionary, HistogramBasesReadByLayoutKeepTheirFilledMembers) {
  const Bool_t addDirectory = TH1::AddDirectoryStatus();
  TH1::AddDirectory(kFALSE);
  std::vector<std::unique_ptr<TH1>> hists;
  hists.emplace_back(new TH1F("f1", "floats", 4, 0, 4));
  hists.emplace_back(new TH1D("d1", "doubles", 4, 0, 4));
  hists.emplace_back(new TH1I("i1", "integers", 4, 0, 4));
  hists.emplace_back(new TH2F("f2", "floats", 3, 0, 3, 2, 0, 2));
  hists.emplace_back(new TH2D("d2", "doubles", 3, 0, 3, 2, 0, 2));
  hists.emplace_back(new TH3F("f3", "floats", 2, 0, 2, 2, 0, 2, 2, 0, 2));
  hists.emplace_back(new TH3D("d3", "doubles", 2, 0, 2, 2, 0, 2, 2, 0, 2));
  hists.emplace_back(new TH3I("i3", "integers", 2, 0, 2, 2, 0, 2, 2, 0, 2));
  auto* profile = new TProfile("p1", "profile", 4, 0, 4, "s");
  profile->Fill(0.5, 2.0, 3.0);
  profile->Fill(2.5, -1.0);
  hists.emplace_back(profile);
  auto* profile2 = new TProfile2D("p2", "profile", 3, 0, 3, 2, 0, 2, "i");
  profile2->Fill(0.5, 0.5, 4.0, 2.0);
  profile2->Fill(2.5, 1.5, -3.0);
  hists.emplace_back(profile2);
  auto* profile3 = new TProfile3D("p3", "profile", 2, 0, 2, 2, 0, 2, 2, 0, 2, "g");
  profile3->Fill(0.5, 0.5, 1.5, 4.0, 2.0);
  profile3->Fill(1.5, 1.5, 0.5, -3.0);
  hists.emplace_back(profile3);
  for (auto& h : hists) {
    if (dynamic_cast<TProfile*>(h.get()) || dynamic_cast<TProfile2D*>(h.get()) ||
        dynamic_cast<TProfile3D*>(h.get()))
      continue;
    h->Sumw2();
    if (auto* h3 = dynamic_cast<TH3*>(h.get())) {
      h3->Fill(0.5, 1.5, 0.5, 2.0);
      h3->Fill(1.5, 0.5, 1.5);
    } else if (auto* h2 = dynamic_cast<TH2*>(h.get())) {
      h2->Fill(0.5, 1.5, 2.0);
      h2->Fill(2.5, 0.5);
    } else {
      h->Fill(0.5, 2.0);
      h->Fill(3.5);
    }
  }
  TH1::AddDirectory(addDirectory);

  size_t shifted = 0;
  for (auto& h : hists) {
    TBuffer w(TBuffer::kWrite);
    h->Streamer(w);
    ASSERT_FALSE(w.HasError()) << w.ErrorText();
    const std::vector<char> bytes = w.TakeData();
    // The first base's record starts right after its class's byte count and version.
    std::vector<std::string> chain;
    for (const ClassLayout* l = FindClassLayout(h->ClassName()); l;) {
      chain.push_back(l->info.className);
      const auto& elements = l->info.elements;
      if (chain.back() == "TH1" || elements.empty() || !elements[0].IsBase()) break;
      l = FindClassLayout(elements[0].name);
    }
    for (size_t level = 0; level < chain.size(); ++level) {
      const std::string& name = chain[level];
      SCOPED_TRACE(std::string(h->ClassName()) + " read with " + name + " under another version");
      EXPECT_EQ(RewriteShifted(bytes, 6 * level, h->ClassName(), name), bytes) << "a member its table does not fill";
      ++shifted;
    }
  }
  EXPECT_EQ(shifted, 3u * 2u + 2u * 3u + 3u * 3u + 3u + 4u + 4u);  // every class of every chain
}

// Objects whose members differ from a default object's, read under another version.
TEST(MetaDictionary, ObjectsReadByLayoutKeepTheirMembers) {
  TGaxis axis(0.1, 0.2, 0.9, 0.2, -5, 5, 510, "+-G", 0.5);
  axis.SetName("ax");
  axis.SetTitle("energy");
  axis.SetTimeFormat("%H:%M");
  axis.SetLabelColor(4);
  axis.SetLabelFont(42);
  axis.SetLabelOffset(0.02f);
  axis.SetLabelSize(0.05f);
  axis.SetTickSize(0.06f);
  axis.SetTitleOffset(1.3f);
  axis.SetTitleSize(0.045f);
  axis.SetTextAngle(30);
  axis.SetLineColor(2);
  TFormula formula("f", "gaus(0)+[slope]*y", 2);
  formula.SetParameter(1, 2.5);
  formula.SetParameter("slope", -0.5);
  formula.SetParName(0, "height");
  const Double_t px[] = {0.1, 0.4, 0.8}, py[] = {0.3, 0.9, 0.2};
  TPolyLine polyline(3, px, py, "f");
  polyline.SetLineColor(3);
  polyline.SetFillColor(7);
  TArrow arrow(0.1, 0.2, 0.7, 0.8, 0.02f, "-|>-");
  arrow.SetAngle(35);
  arrow.SetFillStyle(3004);
  TEllipse ellipse(0.4, 0.5, 0.2, 0.1, 20, 200, 30);
  ellipse.SetLineWidth(3);
  TArc arc(0.5, 0.6, 0.15, 10, 100);
  TMarker marker(0.25, 0.75, 29);
  marker.SetMarkerSize(2.5);
  marker.SetNDC();  // a status bit: kept through the layout too
  TPaveLabel label(0.1, 0.8, 0.9, 0.95, "the label", "brNDC");
  label.SetTextColor(4);
  TLine line(0.2, 0.4, 0.6, 0.9);
  line.SetLineStyle(2);
  TText text(0.2, 0.3, "in NDC");
  text.SetNDC();  // a status bit of the TObject part: kept through its table
  // Generators part-way through their sequences (state words, counts and seeds not the defaults).
  TRandom3 mt(21);
  TRandom2 taus(9);
  TRandom lcg(777);
  for (TRandom* r : {static_cast<TRandom*>(&mt), static_cast<TRandom*>(&taus), &lcg})
    for (int i = 0; i < 700; ++i) r->Rndm();
  TObject* objects[] = {&text, &axis, &formula, &polyline, &arrow, &ellipse, &arc, &marker, &label, &line,
                        &mt, &taus, &lcg};
  for (TObject* obj : objects) {
    SCOPED_TRACE(obj->ClassName());
    TBuffer w(TBuffer::kWrite);
    obj->Streamer(w);
    const std::vector<char> bytes = w.TakeData();
    EXPECT_EQ(RewriteShifted(bytes, 0, obj->ClassName(), obj->ClassName()), bytes) << "a member its table does not fill";
  }
}
