// Collections' ownership and order, TObjArray slots, drawing into the current pad, directories.
#include <gtest/gtest.h>

#include <string>

#include "TBuffer.h"
#include "TDirectory.h"
#include "TList.h"
#include "TObjArray.h"
#include "TObjString.h"
#include "TROOT.h"
#include "TVirtualPad.h"

namespace {
int gDeleted = 0;
class Counted : public TNamed {
 public:
  explicit Counted(const char* n = "c") : TNamed(n, "") {}
  ~Counted() override { ++gDeleted; }
};

// A pad that only keeps primitives, enough for TObject::Draw.
class ListPad : public TVirtualPad {
 public:
  TList prims;
  bool modified = false;
  TVirtualPad* cd(Int_t) override { gPad = this; return this; }
  TList* GetListOfPrimitives() const override { return const_cast<TList*>(&prims); }
  void Modified(Bool_t f) override { modified = f; }
  Bool_t IsModified() const override { return modified; }
  void Update() override {}
  void Close(Option_t*) override {}
  TCanvas* GetCanvas() const override { return nullptr; }
  TVirtualPad* GetMother() const override { return nullptr; }
  void SetTickx(Int_t) override {}
  void SetTicky(Int_t) override {}
  Int_t GetTickx() const override { return 0; }
  Int_t GetTicky() const override { return 0; }
  void SetLogx(Int_t) override {}
  void SetLogy(Int_t) override {}
  void SetLogz(Int_t) override {}
  Int_t GetLogx() const override { return 0; }
  Int_t GetLogy() const override { return 0; }
  Int_t GetLogz() const override { return 0; }
  void SetGridx(Int_t) override {}
  void SetGridy(Int_t) override {}
  TFrame* GetFrame() override { return nullptr; }
  void Clear(Option_t*) override {}
  TObject* GetPrimitive(const char*) const override { return nullptr; }
  Int_t GetNumber() const override { return 0; }
  Bool_t GetGridx() const override { return kFALSE; }
  Bool_t GetGridy() const override { return kFALSE; }
  Double_t GetX1() const override { return 0; }
  Double_t GetX2() const override { return 1; }
  Double_t GetY1() const override { return 0; }
  Double_t GetY2() const override { return 1; }
  Double_t GetUxmin() const override { return 0; }
  Double_t GetUxmax() const override { return 1; }
  Double_t GetUymin() const override { return 0; }
  Double_t GetUymax() const override { return 1; }
  void Range(Double_t, Double_t, Double_t, Double_t) override {}
  void RangeAxis(Double_t, Double_t, Double_t, Double_t) override {}
  UInt_t GetWw() const override { return 0; }
  UInt_t GetWh() const override { return 0; }
  void Streamer(TBuffer&) override {}
};
ListPad* gMadePad = nullptr;
TVirtualPad* MakePad() {
  gMadePad = new ListPad;
  gPad = gMadePad;
  return gMadePad;
}
}  // namespace

TEST(CoreCollections, OwningListsDeleteTheirElementsOnce) {
  struct Case {
    bool owner;
    const char* how;
    int deleted;
  };
  const Case cases[] = {{false, "clear", 0}, {true, "clear", 2}, {true, "nodelete", 0},
                        {false, "delete", 2}, {true, "destroy", 2}, {false, "destroy", 0}};
  for (const Case& c : cases) {
    gDeleted = 0;
    Counted* a = new Counted("a");
    Counted* b = new Counted("b");
    TList* l = new TList;
    l->SetOwner(c.owner);
    l->Add(a);
    l->Add(b);
    l->Add(a);  // twice: still deleted once
    const std::string how = c.how;
    if (how == "clear") l->Clear();
    if (how == "nodelete") l->Clear("nodelete");
    if (how == "delete") l->Delete();
    delete l;
    EXPECT_EQ(gDeleted, c.deleted) << c.how << (c.owner ? " owner" : "");
    if (gDeleted == 0) {
      delete a;
      delete b;
    }
  }
}

TEST(CoreCollections, ListOrderOptionsAndIteration) {
  TObjString a("a"), b("b"), c("c"), d("d");
  TList l;
  l.Add(&b, "hist");
  l.AddFirst(&a);
  l.AddAfter(&b, &d);
  l.AddBefore(&d, &c);
  std::string order;
  TIter next(&l);
  while (TObject* o = next()) order += std::string(o->GetName()) + ":" + next.GetOption() + " ";
  EXPECT_EQ(order, "a: b:hist c: d: ");
  EXPECT_EQ(l.FindObject("c"), &c);
  TObjString same("c");
  EXPECT_EQ(l.Remove(&same), &c);  // found by IsEqual, as ROOT's TList
  EXPECT_EQ(l.GetSize(), 3);
  EXPECT_EQ(l.IndexOf(&d), 2);
}

TEST(CoreCollections, ObjArraySlotsSurviveStreaming) {
  TObjString a("a"), c("c");
  TObjArray arr;
  arr.AddAt(&a, 0);
  arr.AddAt(&c, 2);
  EXPECT_EQ(arr.GetEntries(), 2);
  EXPECT_EQ(arr.GetEntriesFast(), 3);
  EXPECT_EQ(arr.At(1), nullptr);
  EXPECT_EQ(arr.At(5), nullptr);
  TBuffer w(TBuffer::kWrite);
  arr.Streamer(w);
  TBuffer r(w.Buffer(), w.Length());
  TObjArray back;
  back.SetOwner();
  back.Streamer(r);
  ASSERT_FALSE(r.HasError());
  EXPECT_EQ(back.GetEntriesFast(), 3);
  EXPECT_EQ(back.At(1), nullptr);
  ASSERT_NE(back.At(2), nullptr);
  EXPECT_STREQ(back.At(2)->GetName(), "c");
  int n = 0;
  TIter next(&back);
  while (next()) ++n;
  EXPECT_EQ(n, 2);  // empty slots skipped
}

TEST(CoreCollections, DrawAppendsToThePadMakingOneWhenNone) {
  gPad = nullptr;
  auto* saved = TVirtualPad::fgMakeDefCanvas;
  TVirtualPad::fgMakeDefCanvas = &MakePad;
  TObjString s("drawn");
  s.Draw("same");
  ASSERT_NE(gMadePad, nullptr);
  EXPECT_EQ(gPad, gMadePad);
  ASSERT_EQ(gMadePad->prims.GetSize(), 1);
  EXPECT_EQ(gMadePad->prims.At(0), &s);
  EXPECT_STREQ(gMadePad->prims.GetOptionAt(0), "same");
  EXPECT_TRUE(gMadePad->modified);
  TObjString t("second");
  t.Draw();
  EXPECT_EQ(gMadePad->prims.GetSize(), 2);
  gMadePad->prims.Clear();
  gPad = nullptr;
  delete gMadePad;
  gMadePad = nullptr;
  TVirtualPad::fgMakeDefCanvas = saved;
}

TEST(CoreCollections, DirectoriesOwnAndFindTheirObjects) {
  gDeleted = 0;
  TDirectory* dir = new TDirectory("mem", "in memory", gROOT);
  dir->cd();
  EXPECT_EQ(gDirectory, dir);
  Counted* h = new Counted("h1");
  dir->Append(h);
  EXPECT_TRUE(h->TestBit(TObject::kMustCleanup));
  EXPECT_EQ(dir->Get("h1;1"), h);
  EXPECT_EQ(dir->Get("h2"), nullptr);
  Counted* h2 = new Counted("h1");
  testing::internal::CaptureStderr();
  dir->Append(h2, kTRUE);  // replaces by name, without deleting the old one
  const std::string warn = testing::internal::GetCapturedStderr();
  EXPECT_NE(warn.find("Warning in <TDirectory::Append>: Replacing existing TNamed: h1"), std::string::npos);
  EXPECT_EQ(dir->GetList()->GetSize(), 1);
  EXPECT_EQ(gDeleted, 0);
  delete h;

  testing::internal::CaptureStderr();
  EXPECT_EQ(h2->Write(), 0);  // a directory in memory cannot write
  EXPECT_NE(testing::internal::GetCapturedStderr().find("is not associated with a file"), std::string::npos);

  dir->Close();
  EXPECT_EQ(gDeleted, 2);
  EXPECT_EQ(gDirectory, gROOT);
  delete dir;
}
