#include <gtest/gtest.h>

#include "test_reference.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "TDirectoryFile.h"
#include "TFile.h"
#include "TH1F.h"
#include "TKey.h"
#include "TList.h"
#include "TNamed.h"
#include "TObjString.h"
#include "TROOT.h"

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
  const auto* u = reinterpret_cast<const unsigned char*>(&b.at(p + 3)) - 3;
  return (uint32_t(u[0]) << 24) | (uint32_t(u[1]) << 16) | (uint32_t(u[2]) << 8) | u[3];
}
uint16_t BE16(const std::vector<char>& b, size_t p) {
  const auto* u = reinterpret_cast<const unsigned char*>(&b.at(p + 1)) - 1;
  return uint16_t((u[0] << 8) | u[1]);
}
std::string Str(const std::vector<char>& b, size_t& p) {
  const size_t n = static_cast<unsigned char>(b.at(p++));
  std::string s(&b.at(p), n);
  p += n;
  return s;
}

std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
    closedir(d);
  }
  return names;
}

class IoFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/rootlite-io-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    fDir = tmpl;
  }
  void TearDown() override {
    for (const std::string& f : FilesIn(fDir)) std::remove((fDir + "/" + f).c_str());
    rmdir(fDir.c_str());
  }
  std::string Path(const char* name) const { return fDir + "/" + name; }

  // A file with two cycles of "named", a string and a list of strings.
  std::string WriteSample(Int_t compress = 101) {
    const std::string path = Path("sample.root");
    TFile* f = TFile::Open(path.c_str(), "RECREATE", "a sample", compress);
    EXPECT_NE(f, nullptr);
    TNamed first("named", "first title");
    first.Write();
    TObjString s(std::string(3000, 'x').c_str());
    s.Write("text");
    TList list;
    list.Add(new TObjString("one"));
    list.Add(new TObjString("two"));
    list.SetOwner(kTRUE);
    list.Write("strings", TObject::kSingleKey);
    TNamed second("named", "second title");
    second.Write();
    f->Close();
    delete f;
    return path;
  }

  std::string fDir;
};

struct KeyRow {
  std::string name;
  int cycle;
  std::string cls;
  bool operator==(const KeyRow& o) const { return name == o.name && cycle == o.cycle && cls == o.cls; }
};

std::ostream& operator<<(std::ostream& os, const KeyRow& k) {
  return os << k.cls << " " << k.name << ";" << k.cycle;
}

std::vector<KeyRow> KeysOf(TDirectory* dir) {
  std::vector<KeyRow> rows;
  for (TObject* o : *dir->GetListOfKeys()) {
    auto* k = static_cast<TKey*>(o);
    rows.push_back({k->GetName(), k->GetCycle(), k->GetClassName()});
  }
  return rows;
}

}  // namespace

TEST_F(IoFile, WritesObjectsAndReadsThemBackByCycle) {
  const std::string path = WriteSample();
  TFile* f = TFile::Open(path.c_str());
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->IsOpen());
  EXPECT_FALSE(f->IsWritable());
  EXPECT_EQ(gDirectory, f);
  EXPECT_STREQ(f->GetTitle(), "a sample");
  EXPECT_EQ(f->GetCompressionSettings(), 101);
  EXPECT_EQ(f->GetVersion(), gROOT->GetVersionInt());
  EXPECT_EQ(f->GetEND(), f->GetSize());
  // The newest cycle is listed before the older one, as ROOT orders them.
  EXPECT_EQ(KeysOf(f), (std::vector<KeyRow>{{"named", 2, "TNamed"},
                                            {"named", 1, "TNamed"},
                                            {"text", 1, "TObjString"},
                                            {"strings", 1, "TList"}}));
  auto* latest = dynamic_cast<TNamed*>(f->Get("named"));
  auto* older = dynamic_cast<TNamed*>(f->Get("named;1"));
  auto* cycle2 = dynamic_cast<TNamed*>(f->Get("named;2"));
  ASSERT_TRUE(latest && older && cycle2);
  EXPECT_STREQ(latest->GetTitle(), "second title");
  EXPECT_STREQ(older->GetTitle(), "first title");
  EXPECT_STREQ(cycle2->GetTitle(), "second title");
  EXPECT_EQ(f->Get("named;3"), nullptr);
  EXPECT_EQ(f->Get("absent"), nullptr);
  auto* text = dynamic_cast<TObjString*>(f->Get("text"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetString(), std::string(3000, 'x'));
  auto* list = dynamic_cast<TList*>(f->Get("strings"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetSize(), 2);
  EXPECT_STREQ(list->At(1)->GetName(), "two");
  // The 3000-byte string is compressed, the small TNamed is not.
  EXPECT_TRUE(f->GetKey("text")->IsCompressed());
  EXPECT_FALSE(f->GetKey("named")->IsCompressed());
  for (TObject* o : {static_cast<TObject*>(latest), static_cast<TObject*>(older),
                     static_cast<TObject*>(cycle2), static_cast<TObject*>(text),
                     static_cast<TObject*>(list)}) {
    if (auto* l = dynamic_cast<TList*>(o)) l->SetOwner(kTRUE);
    delete o;
  }
  f->Close();
  EXPECT_EQ(gDirectory, gROOT);
  delete f;
}

TEST_F(IoFile, LayoutMatchesWhatRootWrites) {
  const std::string path = WriteSample();
  const std::vector<char> b = Slurp(path);
  ASSERT_GT(b.size(), 200u);
  EXPECT_EQ(std::string(b.data(), 4), "root");
  EXPECT_EQ(BE32(b, 8), 100u);                       // fBEGIN
  EXPECT_EQ(BE32(b, 12), b.size());                  // fEND is the file's size
  const uint32_t seekFree = BE32(b, 16), nbytesFree = BE32(b, 20);
  EXPECT_EQ(BE32(b, 24), 1u);                        // one free segment
  const uint32_t nbytesName = BE32(b, 28);
  EXPECT_EQ(b[32], 4);                               // fUnits
  EXPECT_EQ(BE32(b, 33), 101u);                      // compression
  const uint32_t seekInfo = BE32(b, 37);
  EXPECT_EQ(BE16(b, 45), 1u);                        // UUID version

  // Every record from fBEGIN to fEND is a key whose fSeekKey is where it stands.
  struct Rec {
    uint32_t at, nbytes, objlen, keylen, pdir;
    std::string cls, name, title;
  };
  std::vector<Rec> recs;
  for (size_t p = 100; p < b.size();) {
    Rec r{uint32_t(p), BE32(b, p), BE32(b, p + 6), BE16(b, p + 14), BE32(b, p + 22), "", "", ""};
    ASSERT_GT(int32_t(r.nbytes), 0) << "gap or garbage at " << p;
    EXPECT_EQ(BE16(b, p + 4), 4u);
    EXPECT_EQ(BE32(b, p + 18), p);
    size_t q = p + 26;
    r.cls = Str(b, q);
    r.name = Str(b, q);
    r.title = Str(b, q);
    EXPECT_EQ(q - p, r.keylen);
    recs.push_back(r);
    p += r.nbytes;
  }
  ASSERT_GE(recs.size(), 7u);
  // The file's own key: name, title, then its directory record.
  EXPECT_EQ(recs[0].cls, "TFile");
  EXPECT_EQ(recs[0].name, path);
  EXPECT_EQ(recs[0].pdir, 0u);
  EXPECT_EQ(nbytesName, recs[0].keylen + path.size() + 1 + std::string("a sample").size() + 1);
  EXPECT_EQ(recs[0].objlen, nbytesName - recs[0].keylen + 60);
  const size_t dir = 100 + nbytesName;
  EXPECT_EQ(BE16(b, dir), 5u);
  EXPECT_EQ(BE32(b, dir + 18), 100u);  // fSeekDir
  EXPECT_EQ(BE32(b, dir + 22), 0u);    // fSeekParent
  const uint32_t seekKeys = BE32(b, dir + 26);
  EXPECT_EQ(BE32(b, dir + 10), [&] {
    for (const Rec& r : recs)
      if (r.at == seekKeys) return r.nbytes;
    return 0u;
  }());
  // Closing order as in ROOT: objects, streamer infos, keys list, free segments.
  const Rec& info = recs[recs.size() - 3];
  EXPECT_EQ(info.at, seekInfo);
  EXPECT_EQ(info.cls, "TList");
  EXPECT_EQ(info.name, "StreamerInfo");
  EXPECT_EQ(info.title, "Doubly linked list");
  EXPECT_EQ(recs[recs.size() - 2].at, seekKeys);
  EXPECT_EQ(recs[recs.size() - 2].cls, "TFile");
  const Rec& free = recs.back();
  EXPECT_EQ(free.at, seekFree);
  EXPECT_EQ(free.nbytes, nbytesFree);
  EXPECT_EQ(free.objlen, 10u);
  const size_t seg = free.at + free.keylen;
  EXPECT_EQ(BE16(b, seg), 1u);
  EXPECT_EQ(BE32(b, seg + 2), b.size());  // the free segment starts at fEND
  EXPECT_EQ(BE32(b, seg + 6), 2000000000u);
}

TEST_F(IoFile, UncompressedWhenAsked) {
  const std::string path = WriteSample(0);
  TFile f(path.c_str());
  ASSERT_FALSE(f.IsZombie());
  EXPECT_EQ(f.GetCompressionSettings(), 0);
  for (TObject* o : *f.GetListOfKeys()) EXPECT_FALSE(static_cast<TKey*>(o)->IsCompressed());
  std::unique_ptr<TObject> text(f.Get("text"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::string(text->GetName()).size(), 3000u);
}

TEST_F(IoFile, WriteStoresOwnedObjectsInCreationOrderAndCloseRestoresRoot) {
  gROOT->cd();
  const std::string path = Path("owned.root");
  TFile* f = TFile::Open(path.c_str(), "RECREATE");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(gDirectory, f);
  TNamed early("early", "kept first");
  early.Write();  // already a key before Write
  for (const char* n : {"zeta", "alpha", "mid"}) f->Append(new TNamed(n, "owned"));
  f->Write();
  EXPECT_EQ(KeysOf(f), (std::vector<KeyRow>{{"early", 1, "TNamed"},
                                            {"zeta", 1, "TNamed"},
                                            {"alpha", 1, "TNamed"},
                                            {"mid", 1, "TNamed"}}));
  f->Write();  // a second Write makes new cycles
  EXPECT_EQ(f->GetKey("alpha")->GetCycle(), 2);
  f->Close();
  EXPECT_EQ(f->GetList()->GetSize(), 0);  // the owned objects went with the file
  EXPECT_EQ(gDirectory, gROOT);
  delete f;

  TFile r(path.c_str());
  ASSERT_FALSE(r.IsZombie());
  EXPECT_EQ(r.GetNkeys(), 7);
  std::unique_ptr<TObject> alpha(r.Get("alpha;1"));
  ASSERT_NE(alpha, nullptr);
  EXPECT_STREQ(alpha->GetTitle(), "owned");
}

TEST_F(IoFile, SubdirectoriesNestAndReadBack) {
  const std::string path = Path("dirs.root");
  {
    TFile f(path.c_str(), "RECREATE");
    TDirectory* sub = f.mkdir("sub", "first level");
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(f.mkdir("sub"), nullptr);  // exists already
    sub->cd();
    TNamed("inner", "in sub").Write();
    auto* deeper = static_cast<TDirectoryFile*>(sub)->mkdir("deeper");
    ASSERT_NE(deeper, nullptr);
    deeper->cd();
    TNamed("deepest", "two down").Write();
    f.cd();
    TNamed("top", "at the top").Write();
    f.Close();
  }
  TFile f(path.c_str());
  ASSERT_FALSE(f.IsZombie());
  // A directory's key is written as "TDirectory" (old ROOT reads it) and names TDirectoryFile
  // once read, as ROOT's does.
  EXPECT_EQ(KeysOf(&f), (std::vector<KeyRow>{{"sub", 1, "TDirectoryFile"}, {"top", 1, "TNamed"}}));
  auto* subKey = f.GetKey("sub");
  ASSERT_NE(subKey, nullptr);
  EXPECT_TRUE(subKey->IsFolder());
  EXPECT_STREQ(rootlite::KeyClassAsWritten(*subKey), "TDirectory");
  std::vector<char> header(size_t(subKey->GetKeylen()));
  ASSERT_TRUE(f.ReadAt(subKey->GetSeekKey(), header.data(), header.size()));
  EXPECT_NE(std::string(header.begin(), header.end()).find("\x0aTDirectory\x03sub"), std::string::npos);
  std::unique_ptr<TObject> deepest(f.Get("sub/deeper/deepest"));
  ASSERT_NE(deepest, nullptr);
  EXPECT_STREQ(deepest->GetTitle(), "two down");
  auto* sub = dynamic_cast<TDirectoryFile*>(f.Get("sub"));
  ASSERT_NE(sub, nullptr);
  EXPECT_STREQ(sub->GetTitle(), "first level");
  EXPECT_EQ(KeysOf(sub), (std::vector<KeyRow>{{"inner", 1, "TNamed"}, {"deeper", 1, "TDirectoryFile"}}));
  EXPECT_TRUE(f.cd("sub/deeper"));
  EXPECT_STREQ(gDirectory->GetName(), "deeper");
  f.Close();
  EXPECT_EQ(gDirectory, gROOT);
}

// A context makes its directory current for a scope and the one before current again; one
// whose directory was closed meanwhile falls back on gROOT instead of a closed file.
TEST_F(IoFile, DirectoryContextsRestoreTheCurrentDirectory) {
  gROOT->cd();
  TFile f(Path("context.root").c_str(), "RECREATE");
  EXPECT_EQ(gDirectory, &f);
  {
    TDirectory::TContext none{nullptr};
    EXPECT_EQ(gDirectory, nullptr);
    TH1F h("free", "", 2, 0, 1);  // no current directory: the histogram belongs to none
    EXPECT_EQ(h.GetDirectory(), nullptr);
    {
      TDirectory::TContext top(gROOT);
      EXPECT_EQ(gDirectory, gROOT);
    }
    EXPECT_EQ(gDirectory, nullptr);
  }
  EXPECT_EQ(gDirectory, &f);
  TFile* g = TFile::Open(Path("context2.root").c_str(), "RECREATE");
  ASSERT_NE(g, nullptr);
  {
    TDirectory::TContext back(g, &f);  // ends by making g current
    EXPECT_EQ(gDirectory, &f);
    g->Close();
    delete g;
  }
  EXPECT_EQ(gDirectory, gROOT);
  f.Close();
}

TEST_F(IoFile, WritesUnderATemporaryNameAndRenamesOnClose) {
  const std::string path = Path("out.root");
  Spill(path, {'o', 'l', 'd'});
  TFile* f = TFile::Open(path.c_str(), "RECREATE");
  ASSERT_NE(f, nullptr);
  TNamed("a", "b").Write();
  EXPECT_EQ(Slurp(path), (std::vector<char>{'o', 'l', 'd'}));
  std::vector<std::string> names = FilesIn(fDir);
  ASSERT_EQ(names.size(), 2u);
  const std::string temp = names[0] == "out.root" ? names[1] : names[0];
  EXPECT_EQ(temp, ".out.root." + std::to_string(getpid()) + ".part");
  f->Close();
  delete f;
  EXPECT_EQ(FilesIn(fDir), std::vector<std::string>{"out.root"});
  EXPECT_EQ(std::string(Slurp(path).data(), 4), "root");

  // A program that dies before Close leaves the previous file as it was.
  const std::vector<char> before = Slurp(path);
  const pid_t child = fork();
  if (child == 0) {
    TFile* g = TFile::Open(path.c_str(), "RECREATE");
    TNamed("c", "d").Write();
    (void)g;
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(Slurp(path), before);
}

TEST_F(IoFile, RefusesWhatRootRefuses) {
  const std::string existing = WriteSample();
  struct Case {
    std::string name;
    const char* option;
    std::string message;
  } cases[] = {
      {existing, "NEW", "Error in <TFile::TFile>: file " + existing + " already exists"},
      {existing, "CREATE", "Error in <TFile::TFile>: file " + existing + " already exists"},
      {Path("absent.root"), "", "Error in <TFile::TFile>: file " + Path("absent.root") + " does not exist"},
      {Path("no/such/dir/x.root"), "RECREATE", "file " + Path("no/such/dir/x.root") + " can not be opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + c.option);
    testing::internal::CaptureStderr();
    TFile* f = TFile::Open(c.name.c_str(), c.option);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(f, nullptr);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    delete f;
  }
  // Nothing was written next to the refused files, and the existing one is intact.
  EXPECT_EQ(FilesIn(fDir), std::vector<std::string>{"sample.root"});
  TFile f(existing.c_str());
  EXPECT_EQ(f.GetNkeys(), 4);
  // NEW on a fresh name works.
  TFile fresh(Path("fresh.root").c_str(), "NEW");
  EXPECT_FALSE(fresh.IsZombie());
  EXPECT_TRUE(fresh.IsWritable());
}

// Key lists of the reference files agree with what JSROOT read from them.
namespace {

// The top-level "keys" entries of an oracle file: lines indented by three spaces.
std::vector<KeyRow> OracleKeys(const std::string& path) {
  std::ifstream in(path);
  std::vector<KeyRow> rows;
  std::string line;
  auto value = [](const std::string& l) {
    const size_t colon = l.find(':');
    std::string v = l.substr(colon + 2);
    if (!v.empty() && v.back() == ',') v.pop_back();
    if (v.size() >= 2 && v.front() == '"') v = v.substr(1, v.size() - 2);
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) out += (v[i] == '\\' && i + 1 < v.size()) ? v[++i] : v[i];
    return out;
  };
  while (std::getline(in, line)) {
    if (line.rfind("   \"", 0) != 0 || line[4] == ' ') continue;
    if (line.rfind("   \"name\"", 0) == 0) rows.push_back({value(line), 0, ""});
    if (line.rfind("   \"cycle\"", 0) == 0) rows.back().cycle = std::stoi(value(line));
    if (line.rfind("   \"class\"", 0) == 0) rows.back().cls = value(line);
  }
  return rows;
}

}  // namespace

TEST(IoFileReference, KeyListsAgreeWithTheOracle) {
  const std::string dir = std::string(ROOTLITE_SHARED_DIR) + "/root-files/";
  int checked = 0;
  for (const std::string& name : FilesIn(dir)) {
    if (name.size() < 5 || name.substr(name.size() - 5) != ".root") continue;
    SCOPED_TRACE(name);
    std::vector<KeyRow> expected = OracleKeys(dir + name.substr(0, name.size() - 5) + ".oracle.json");
    ASSERT_FALSE(expected.empty());
    // JSROOT lists the streamer-info record last; ROOT's keys list does not hold it.
    ASSERT_EQ(expected.back().name, "StreamerInfo");
    expected.pop_back();
    TFile f((dir + name).c_str());
    ASSERT_FALSE(f.IsZombie());
    EXPECT_EQ(KeysOf(&f), expected);
    EXPECT_GT(f.GetSeekInfo(), 100);
    ++checked;
  }
  REQUIRE_REFERENCE(checked > 0, "reference files not found under " << dir);
}

// ROOT's subdirectories: the keys hold "TDirectory" (as JSROOT lists them) and name
// TDirectoryFile once read, at every depth, in the keys and in rootlite-ls's long listing.
TEST(IoFileReference, SubdirectoryKeysNameTDirectoryFile) {
  const std::string path = std::string(ROOTLITE_SHARED_DIR) + "/root-files-2/root_python_cmdLineUtils_subdirs.root";
  REQUIRE_REFERENCE(access(path.c_str(), R_OK) == 0, "reference file not found: " << path);
  TFile f(path.c_str());
  ASSERT_FALSE(f.IsZombie());
  int directories = 0;
  std::function<void(TDirectory*)> walk = [&](TDirectory* dir) {
    for (TObject* o : *dir->GetListOfKeys()) {
      auto* key = static_cast<TKey*>(o);
      if (!key->IsFolder()) continue;
      SCOPED_TRACE(key->GetName());
      ++directories;
      EXPECT_STREQ(key->GetClassName(), "TDirectoryFile");
      EXPECT_STREQ(rootlite::KeyClassAsWritten(*key), "TDirectory");
      auto* sub = dynamic_cast<TDirectoryFile*>(dir->Get(key->GetName()));
      ASSERT_NE(sub, nullptr);
      walk(sub);
    }
  };
  walk(&f);
  EXPECT_EQ(directories, 7);
  const std::string cmd = std::string(ROOTLITE_BINARY_DIR) + "/rootlite/rootlite-ls -l " + path;
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[256];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  EXPECT_EQ(pclose(p), 0);
  EXPECT_NE(out.find("TDirectoryFile  "), std::string::npos) << out;
  EXPECT_EQ(out.find("TDirectory  "), std::string::npos) << out;
}

TEST_F(IoFile, ListingToolShowsKeysAndSubdirectories) {
  const std::string path = Path("ls.root");
  {
    TFile f(path.c_str(), "RECREATE");
    TNamed("thing", "a title").Write();
    TNamed("thing", "again").Write();
    f.mkdir("box")->cd();
    TObjString("inside").Write("str");
    f.Close();
  }
  const std::string cmd = std::string(ROOTLITE_BINARY_DIR) + "/rootlite/rootlite-ls -r -c " + path;
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[256];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  EXPECT_EQ(pclose(p), 0);
  EXPECT_EQ(out, "box;1\n  str;1\nthing;2\nthing;1\n");
}
