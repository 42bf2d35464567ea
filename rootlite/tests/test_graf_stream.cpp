// Streaming of graphics objects: byte-for-byte against records ROOT wrote, and round trips.
#include <gtest/gtest.h>

#include "test_reference.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TBuffer.h"
#include "TCanvas.h"
#include "TStyle.h"
#include "TFile.h"
#include "TFrame.h"
#include "TAxisModLab.h"
#include "TGaxis.h"
#include "TH1F.h"
#include "TKey.h"
#include "TLatex.h"
#include "TLegend.h"
#include "TLegendEntry.h"
#include "TList.h"
#include "TPaveStats.h"
#include "TROOT.h"
#include "TSystem.h"

namespace {

const std::string kShared = ROOTLITE_SHARED_DIR "/root-files/";

// The decompressed object bytes of a key, and the key's header length.
struct Record {
  std::vector<char> bytes;
  Int_t keylen = 0;
};

bool ReadRecord(const std::string& file, const char* key, Record& out) {
  std::unique_ptr<TFile> f(TFile::Open(file.c_str()));
  if (!f || f->IsZombie()) return false;
  TKey* k = f->GetKey(key);
  if (!k || !k->ReadRecord(out.bytes)) return false;
  out.keylen = k->GetKeylen();
  return true;
}

std::vector<char> Bytes(TBuffer& b) { return std::vector<char>(b.Buffer(), b.Buffer() + b.Length()); }

size_t Find(const std::vector<char>& hay, const std::string& needle) {
  auto it = std::search(hay.begin(), hay.end(), needle.begin(), needle.end());
  return it == hay.end() ? std::string::npos : static_cast<size_t>(it - hay.begin());
}

// A canvas as ROOT 6.28 makes it in batch mode (300x400, fixed aspect ratio, not painted)
// writes the same pad and canvas fields as tcanvas.root's "c1". Its primitives (a TGraph)
// and execs differ, so the bytes are compared up to the primitives and from the name on.
TEST(GrafStream, CanvasFieldsMatchRoot) {
  Record ref;
  REQUIRE_REFERENCE(ReadRecord(kShared + "tcanvas.root", "c1", ref), "tcanvas.root not readable");
  TCanvas* c = new TCanvas("c1", "c1-title", 300, 400);
  c->SetFixedAspectRatio();
  TBuffer b(TBuffer::kWrite, 4096, ref.keylen);
  b.MapObject(c, 1);
  c->Streamer(b);
  delete c;
  const std::vector<char> ours = Bytes(b);

  // Start of the primitives list in ROOT's record: version headers, TVirtualPad, 39 doubles,
  // 9 ints, 2 shorts, 6 bools.
  const size_t prims = 6 + 6 + 0x60 + 4 + 6 + 39 * 8 + 9 * 4 + 2 * 2 + 6;
  ASSERT_GT(ours.size(), prims);
  ASSERT_EQ(ref.bytes.size(), 3106u);
  EXPECT_EQ(std::vector<char>(ours.begin() + 4, ours.begin() + 6),
            std::vector<char>(ref.bytes.begin() + 4, ref.bytes.begin() + 6));  // TCanvas v8
  EXPECT_EQ(std::vector<char>(ours.begin() + 10, ours.begin() + prims),
            std::vector<char>(ref.bytes.begin() + 10, ref.bytes.begin() + prims));
  const std::string names = std::string("\x02" "c1" "\x08" "c1-title");
  const size_t oursTail = Find(ours, names), refTail = Find(ref.bytes, names);
  ASSERT_NE(oursTail, std::string::npos);
  ASSERT_NE(refTail, std::string::npos);
  EXPECT_EQ(std::vector<char>(ours.begin() + oursTail, ours.end()),
            std::vector<char>(ref.bytes.begin() + refTail, ref.bytes.end()));
  // Our canvas has no execs: an empty primitives list and a null pointer between the two.
  EXPECT_EQ(oursTail - prims, 6u + 10 + 1 + 4 + 4);
}

TEST(GrafStream, CanvasReadFromRootFile) {
  std::unique_ptr<TFile> f(TFile::Open((kShared + "tcanvas.root").c_str()));
  REQUIRE_REFERENCE(f && !f->IsZombie(), "tcanvas.root not readable");
  std::unique_ptr<TCanvas> c(f->Get<TCanvas>("c1"));
  ASSERT_NE(c, nullptr);
  EXPECT_STREQ(c->GetTitle(), "c1-title");
  EXPECT_EQ(c->GetWw(), 296u);
  EXPECT_EQ(c->GetWh(), 372u);
  EXPECT_FLOAT_EQ(c->GetXsizeReal(), 15);
  EXPECT_DOUBLE_EQ(c->GetAspectRatio(), 296.0 / 372.0);
  EXPECT_EQ(c->GetHighLightColor(), 5);
  EXPECT_EQ(c->GetBorderSize(), 2);
  ASSERT_EQ(c->GetListOfPrimitives()->GetSize(), 1);
  EXPECT_STREQ(c->GetListOfPrimitives()->GetOptionAt(0), "alp");
  // A canvas read from a file is not one of the open canvases.
  EXPECT_FALSE(gROOT->GetListOfCanvases()->Contains(c.get()));
}

// hpx's automatic statistics box, kept in its list of functions: read it, write it again
// and get ROOT's bytes back (class tags and the reference to the histogram included).
TEST(GrafStream, StatsBoxBytesMatchRoot) {
  Record ref;
  REQUIRE_REFERENCE(ReadRecord(kShared + "hsimple-6.15.root", "hpx", ref), "hsimple-6.15.root not readable");
  const size_t name = Find(ref.bytes, std::string("TPaveStats") + '\0');
  ASSERT_NE(name, std::string::npos);
  const size_t start = name - 8;  // byte count and new-class tag before the class name
  const UInt_t bcnt = ((UChar_t(ref.bytes[start]) & 0x3f) << 24) | (UChar_t(ref.bytes[start + 1]) << 16) |
                      (UChar_t(ref.bytes[start + 2]) << 8) | UChar_t(ref.bytes[start + 3]);
  const std::vector<char> slice(ref.bytes.begin() + start, ref.bytes.begin() + start + 4 + bcnt);
  const Int_t displacement = ref.keylen + static_cast<Int_t>(start);

  TNamed parent("hpx", "the histogram of the record");
  TBuffer in(slice.data(), slice.size(), displacement);
  in.MapObject(&parent, 1);
  std::unique_ptr<TObject> obj(in.ReadObjectAny());
  ASSERT_FALSE(in.HasError()) << in.ErrorText();
  TPaveStats* st = dynamic_cast<TPaveStats*>(obj.get());
  ASSERT_NE(st, nullptr);
  EXPECT_STREQ(st->GetName(), "stats");
  EXPECT_STREQ(st->GetOption(), "brNDC");
  EXPECT_EQ(st->GetParent(), &parent);
  EXPECT_EQ(st->GetOptStat(), 1111);
  EXPECT_STREQ(st->GetStatFormat(), "6.4g");
  EXPECT_EQ(st->GetTextFont(), 42);
  const char* lines[] = {"hpx", "Entries = 24001  ", "Mean  = -0.00425", "Std Dev   = 0.9977"};
  ASSERT_EQ(st->GetSize(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(st->GetLine(i)->GetTitle(), lines[i]);
  EXPECT_NE(dynamic_cast<TLatex*>(st->GetLine(0)), nullptr);

  TBuffer out(TBuffer::kWrite, 1024, displacement);
  out.MapObject(&parent, 1);
  out.WriteObjectAny(st);
  EXPECT_EQ(Bytes(out), slice);
  const auto& written = out.ClassesWritten();
  for (const char* cls : {"TPaveStats", "TPaveText", "TPave", "TBox", "TAttBBox2D", "TLatex", "TText"})
    EXPECT_NE(std::find(written.begin(), written.end(), cls), written.end()) << cls;
}

// A painted canvas with two histograms and a legend pointing at both: each histogram is
// stored once and the legend's entries point to the objects read as primitives.
TEST(GrafStream, CanvasRoundTripKeepsPrimitivesOptionsAndSharedObjects) {
  TDirectory* save = gDirectory;
  TH1::AddDirectory(kFALSE);
  auto* h1 = new TH1F("hone", "one", 10, 0, 10);
  auto* h2 = new TH1F("htwo", "two", 10, 0, 10);
  TH1::AddDirectory(kTRUE);
  h1->Fill(3);
  auto* leg = new TLegend(0.6, 0.7, 0.9, 0.9);
  leg->AddEntry(h1, "first", "lpf");
  leg->AddEntry(h2, "second", "lpf");
  // No automatic statistics box: its first line would repeat the histogram's name.
  const Int_t optStat = gStyle->GetOptStat();
  gStyle->SetOptStat(0);
  TCanvas* c = new TCanvas("cround", "round trip", 600, 600);
  h1->Draw("E");
  h2->Draw("SAME");
  leg->Draw();
  c->Update();
  gStyle->SetOptStat(optStat);
  c->SetLogy();

  TBuffer b(TBuffer::kWrite);
  b.WriteObjectAny(c);
  ASSERT_FALSE(b.HasError());
  const std::vector<char> bytes = Bytes(b);
  auto count = [&](const std::string& s) {
    size_t n = 0;
    for (auto it = bytes.begin(); (it = std::search(it, bytes.end(), s.begin(), s.end())) != bytes.end(); ++it) ++n;
    return n;
  };
  EXPECT_EQ(count(std::string("TH1F") + '\0'), 1u);  // one class tag
  EXPECT_EQ(count("hone"), 1u);                        // one object
  c->Close();
  delete c;

  TBuffer in(bytes.data(), bytes.size());
  std::unique_ptr<TObject> obj(in.ReadObjectAny());
  ASSERT_FALSE(in.HasError()) << in.ErrorText();
  TCanvas* r = dynamic_cast<TCanvas*>(obj.get());
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->GetName(), "cround");
  EXPECT_EQ(r->GetWw(), 596u);
  EXPECT_EQ(r->GetLogy(), 1);
  TList* prims = r->GetListOfPrimitives();
  // The placeholder painting of Update put a frame first; the painter may add more.
  std::vector<std::string> classes, options;
  TH1* rh1 = nullptr;
  TH1* rh2 = nullptr;
  TLegend* rleg = nullptr;
  for (Int_t i = 0; i < prims->GetSize(); ++i) {
    TObject* p = prims->At(i);
    if (TString(p->GetName()) == "hone") rh1 = dynamic_cast<TH1*>(p);
    if (TString(p->GetName()) == "htwo") rh2 = dynamic_cast<TH1*>(p);
    if (!rleg) rleg = dynamic_cast<TLegend*>(p);
    if (p == rh1) EXPECT_STREQ(prims->GetOptionAt(i), "E");
    if (p == rh2) EXPECT_STREQ(prims->GetOptionAt(i), "SAME");
  }
  EXPECT_NE(dynamic_cast<TFrame*>(prims->First()), nullptr);
  ASSERT_NE(rh1, nullptr);
  ASSERT_NE(rh2, nullptr);
  ASSERT_NE(rleg, nullptr);
  EXPECT_DOUBLE_EQ(rh1->GetEntries(), 1);
  ASSERT_EQ(rleg->GetListOfPrimitives()->GetSize(), 2);
  EXPECT_EQ(static_cast<TLegendEntry*>(rleg->GetListOfPrimitives()->At(0))->GetObject(), rh1);
  EXPECT_EQ(static_cast<TLegendEntry*>(rleg->GetListOfPrimitives()->At(1))->GetObject(), rh2);
  EXPECT_STREQ(static_cast<TLegendEntry*>(rleg->GetListOfPrimitives()->At(1))->GetLabel(), "second");
  EXPECT_DOUBLE_EQ(rleg->GetX1NDC(), 0.6);  // converted by painting before writing

  delete leg;
  delete h1;
  delete h2;
  gDirectory = save;
}

// Every graphics class reads back what it wrote, field for field that matters.
TEST(GrafStream, ObjectsRoundTrip) {
  TLegend leg(0.1, 0.2, 0.3, 0.4, "Head");
  leg.SetNColumns(2);
  leg.SetFillColor(0);
  TPaveText pt(1, 2, 3, 4, "br");
  pt.SetLabel("label");
  pt.AddText("a line");
  TFrame frame(-1, -2, 3, 4);
  frame.SetBorderMode(1);
  for (TObject* o : std::initializer_list<TObject*>{&leg, &pt, &frame}) {
    TBuffer b(TBuffer::kWrite);
    b.WriteObjectAny(o);
    TBuffer in(b.Buffer(), b.Length());
    std::unique_ptr<TObject> r(in.ReadObjectAny());
    ASSERT_FALSE(in.HasError()) << o->ClassName() << ": " << in.ErrorText();
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->ClassName(), o->ClassName());
    TBuffer again(TBuffer::kWrite);
    again.WriteObjectAny(r.get());
    EXPECT_EQ(Bytes(again), Bytes(b)) << o->ClassName();
  }
}

}  // namespace

// ROOT 6.22 writes TPaveStats version 5, whose abstract TVirtualPaveStats base is streamed as
// an empty record between the TPaveText part and the box's own members.
TEST(GrafStream, StatsBoxVersionFiveReadsPastItsEmptyBase) {
  TPaveText text(0.1, 0.2, 0.3, 0.4, "brNDC");
  text.AddText("Entries = 7");
  TBuffer w(TBuffer::kWrite);
  const UInt_t c = w.WriteVersion(5, kTRUE);
  text.TPaveText::Streamer(w);
  const UInt_t base = w.WriteVersion(0, kTRUE);
  w.SetByteCount(base, kTRUE);
  w << Int_t(111) << Int_t(1111);
  w.WriteTString("5.4g");
  w.WriteTString("6.3g");
  w.WriteObjectAny(nullptr);
  w.SetByteCount(c, kTRUE);

  TBuffer r(w.Buffer(), size_t(w.Length()));
  TPaveStats st;
  st.Streamer(r);
  ASSERT_FALSE(r.HasError()) << r.ErrorText();
  EXPECT_EQ(st.GetOptFit(), 111);
  EXPECT_EQ(st.GetOptStat(), 1111);
  EXPECT_STREQ(st.GetFitFormat(), "5.4g");
  EXPECT_STREQ(st.GetStatFormat(), "6.3g");
  EXPECT_DOUBLE_EQ(st.GetX2(), 0.3);
  EXPECT_EQ(st.GetListOfLines()->GetSize(), 1);
}

// A free axis keeps its line, text attributes, range, divisions, options and labels.
TEST(GrafStream, AxisRoundTrip) {
  TGaxis a(0.1, 0.2, 0.9, 0.2, -5, 5, 505, "+LG", 0.5);
  a.SetName("ax");
  a.SetTitle("a title");
  a.SetTimeFormat("%H:%M");
  a.SetLabelOffset(0.01f);
  a.SetTitleColor(4);
  a.ChangeLabel(-1, -1, 0);
  a.ChangeLabel(2, 30, -1, -1, 2, -1, "two");
  a.ChangeLabel(2, 45, -1, -1, 3);  // the same label again: changed, not added
  TBuffer w(TBuffer::kWrite);
  a.Streamer(w);
  TBuffer r(w.Buffer(), size_t(w.Length()));
  TGaxis back;
  back.Streamer(r);
  ASSERT_FALSE(r.HasError()) << r.ErrorText();
  EXPECT_EQ(r.Remaining(), 0u);
  EXPECT_DOUBLE_EQ(back.GetX2(), 0.9);
  EXPECT_DOUBLE_EQ(back.GetWmin(), -5);
  EXPECT_DOUBLE_EQ(back.GetWmax(), 5);
  EXPECT_EQ(back.GetNdiv(), 505);
  EXPECT_FLOAT_EQ(back.GetGridLength(), 0.5f);
  EXPECT_FLOAT_EQ(back.GetLabelOffset(), 0.01f);
  EXPECT_STREQ(back.GetOption(), "+LG");
  EXPECT_STREQ(back.GetName(), "ax");
  EXPECT_STREQ(back.GetTitle(), "a title");
  EXPECT_STREQ(back.GetTimeFormat(), "%H:%M");
  EXPECT_EQ(back.GetTextColor(), 4);
  TList* changes = back.GetListOfModifiedLabels();
  ASSERT_NE(changes, nullptr);
  ASSERT_EQ(changes->GetSize(), 2);
  auto* last = dynamic_cast<TAxisModLab*>(changes->At(0));
  auto* second = dynamic_cast<TAxisModLab*>(changes->At(1));
  ASSERT_NE(last, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(last->GetLabNum(), -1);
  EXPECT_EQ(last->GetSize(), 0);
  EXPECT_EQ(last->GetColor(), -1);
  EXPECT_EQ(second->GetLabNum(), 2);
  EXPECT_EQ(second->GetAngle(), 45);
  EXPECT_EQ(second->GetColor(), 3);
  EXPECT_STREQ(second->GetText().Data(), "");
  // Label 0 undoes every change.
  back.ChangeLabel(0);
  EXPECT_EQ(back.GetListOfModifiedLabels()->GetSize(), 0);
}
