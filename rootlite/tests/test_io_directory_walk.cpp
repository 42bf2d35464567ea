// Walking files as ROOT's macros do: subdirectories (mkdir, GetPath), classes by name
// (TClass, IsA, Class), typed key reads, copying files, and files still open at exit.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "TClass.h"
#include "TFile.h"
#include "TH1F.h"
#include "TH2F.h"
#include "TKey.h"
#include "TList.h"
#include "TNtuple.h"
#include "TROOT.h"
#include "TSystem.h"
#include "test_tree_chain.h"

namespace {

using chain_test::Scratch;

TEST(DirectoryWalk, MkdirInFilesAndInMemory) {
  Scratch scratch;
  ASSERT_TRUE(scratch.ok());
  const std::string path = scratch.Path("dirs.root");
  {
    std::unique_ptr<TFile> f(TFile::Open(path.c_str(), "RECREATE"));
    TDirectory* top = f.get();  // through the base class, as macros hold directories
    TDirectory* tof = top->mkdir("tof");
    ASSERT_NE(tof, nullptr);
    EXPECT_EQ(top->mkdir("tof"), nullptr);                 // a name in use
    EXPECT_EQ(top->mkdir("tof", "", kTRUE), tof);          // or the directory of that name
    TDirectory* plane = tof->mkdir("plane0", "first plane");
    ASSERT_NE(plane, nullptr);
    EXPECT_STREQ(plane->GetTitle(), "first plane");
    EXPECT_EQ(top->mkdir("a/b"), nullptr);
    const std::string file = path;
    EXPECT_EQ(std::string(top->GetPath()), file + ":/");
    EXPECT_EQ(std::string(plane->GetPath()), file + ":/tof/plane0");
    plane->cd();
    new TH1F("h", "in plane0", 10, 0, 1);
    plane->SaveSelf(kTRUE);
    f->Write();
  }
  std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
  ASSERT_NE(f, nullptr);
  EXPECT_NE(f->Get<TH1F>("tof/plane0/h"), nullptr);
  // A directory made in memory belongs to its mother and is found by name.
  TDirectory mem("mem", "in memory");
  TDirectory* sub = mem.mkdir("sub");
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(mem.GetList()->FindObject("sub"), sub);
  EXPECT_EQ(std::string(sub->GetPath()), "mem:/sub");
  EXPECT_EQ(mem.mkdir("sub", "", kTRUE), sub);
  gROOT->cd();
}

TEST(DirectoryWalk, ClassesByName) {
  TClass* th1f = gROOT->GetClass("TH1F");
  ASSERT_NE(th1f, nullptr);
  EXPECT_STREQ(th1f->GetName(), "TH1F");
  EXPECT_EQ(th1f, TH1F::Class());
  EXPECT_EQ(th1f, TClass::GetClass("TH1F"));
  EXPECT_GT(th1f->GetClassVersion(), 0);
  EXPECT_TRUE(th1f->InheritsFrom("TH1"));
  EXPECT_TRUE(th1f->InheritsFrom(TObject::Class()));
  EXPECT_FALSE(th1f->InheritsFrom(TTree::Class()));
  EXPECT_TRUE(gROOT->GetClass("TDirectoryFile")->InheritsFrom(TDirectory::Class()));
  EXPECT_TRUE(gROOT->GetClass("TNtuple")->InheritsFrom(TTree::Class()));
  EXPECT_EQ(gROOT->GetClass("NoSuchClass"), nullptr);
  EXPECT_EQ(gROOT->GetClass(""), nullptr);
  TH2F h("h2", "", 2, 0, 1, 2, 0, 1);
  TObject* obj = &h;
  EXPECT_EQ(obj->IsA(), TH2F::Class());
  EXPECT_TRUE(obj->IsA()->InheritsFrom(TH1::Class()));
}

TEST(DirectoryWalk, KeysReadAsTheClassAsked) {
  Scratch scratch;
  ASSERT_TRUE(scratch.ok());
  const std::string path = scratch.Path("keys.root");
  {
    std::unique_ptr<TFile> f(TFile::Open(path.c_str(), "RECREATE"));
    auto* h = new TH1F("hpx", "px", 10, 0, 1);
    h->Fill(0.5);
    auto* nt = new TNtuple("ntuple", "nt", "a");
    nt->Fill(1.f);
    f->Write();
  }
  std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
  TKey* hk = f->GetKey("hpx");
  TKey* nk = f->GetKey("ntuple");
  ASSERT_NE(hk, nullptr);
  ASSERT_NE(nk, nullptr);
  TH1* h = hk->ReadObject<TH1>();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->GetEntries(), 1);
  EXPECT_EQ(nk->ReadObject<TH1>(), nullptr);  // a tree is not a histogram: not read
  TTree* t = nk->ReadObject<TTree>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetEntries(), 1);
  // TList::After walks the keys in order.
  TList* keys = f->GetListOfKeys();
  EXPECT_EQ(keys->After(keys->First()), keys->At(1));
  EXPECT_EQ(keys->After(keys->Last()), nullptr);
  EXPECT_EQ(keys->Before(keys->At(1)), keys->First());
  EXPECT_EQ(keys->Before(keys->First()), nullptr);
  delete t;
  delete h;
}

TEST(DirectoryWalk, CopyFileResults) {
  Scratch scratch;
  ASSERT_TRUE(scratch.ok());
  const std::string a = scratch.Path("a.bin"), b = scratch.Path("b.bin");
  std::string content(200000, 'x');
  for (size_t i = 0; i < content.size(); ++i) content[i] = char(i * 7 + 3);
  FILE* out = std::fopen(a.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  std::fwrite(content.data(), 1, content.size(), out);
  std::fclose(out);
  EXPECT_EQ(gSystem->CopyFile(a.c_str(), b.c_str()), 0);
  std::string copied;
  FILE* in = std::fopen(b.c_str(), "rb");
  ASSERT_NE(in, nullptr);
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) copied.append(buf, n);
  std::fclose(in);
  EXPECT_EQ(copied, content);
  EXPECT_EQ(gSystem->CopyFile(a.c_str(), b.c_str()), -2);        // exists, not overwritten
  EXPECT_EQ(gSystem->CopyFile(a.c_str(), b.c_str(), kTRUE), 0);  // overwritten
  EXPECT_EQ(gSystem->CopyFile(scratch.Path("none").c_str(), b.c_str(), kTRUE), -1);
  EXPECT_EQ(gSystem->CopyFile(a.c_str(), scratch.Path("no/such/dir").c_str()), -3);
}

TEST(DirectoryWalk, FileLeftOpenIsCompletedAtExit) {
  // A macro that writes an object and never closes its file: gROOT's exit handler completes
  // the file (keys list, streamer infos, header), after the program's other objects are gone.
  Scratch scratch;
  ASSERT_TRUE(scratch.ok());
  const std::string path = scratch.Path("open.root");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    alarm(60);  // a hang fails the test instead of blocking it
    TFile* f = TFile::Open(path.c_str(), "RECREATE");
    auto* h = new TH1F("h", "left open", 100, 0, 1);
    for (int i = 0; i < 1000; ++i) h->Fill(i / 1000.0);
    h->Write();  // its record is written; the keys list and the file's header are not yet
    (void)f;
    std::exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "the program did not end normally";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
  ASSERT_NE(f, nullptr);
  TH1F* h = f->Get<TH1F>("h");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->GetEntries(), 1000);
}

}  // namespace
