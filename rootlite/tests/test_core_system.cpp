// gSystem: directories, path expansion and names, never through a shell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "TString.h"
#include "TSystem.h"

namespace {
bool IsDir(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

class CoreSystem : public testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/rootlite_sysXXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
  std::string dir;
};
}  // namespace

TEST_F(CoreSystem, MkdirWithAndWithoutParents) {
  const std::string deep = dir + "/a/b/c";
  EXPECT_EQ(gSystem->mkdir(deep.c_str()), -1);  // parents missing
  EXPECT_FALSE(IsDir(dir + "/a"));
  EXPECT_EQ(gSystem->mkdir(deep.c_str(), kTRUE), 0);
  EXPECT_TRUE(IsDir(deep));
  EXPECT_EQ(gSystem->mkdir(deep.c_str(), kTRUE), 0);  // existing: reused
  EXPECT_EQ(gSystem->mkdir(deep.c_str()), 0);
  EXPECT_EQ(gSystem->mkdir((dir + "/a/b/c/d/").c_str(), kTRUE), 0);
  EXPECT_TRUE(IsDir(dir + "/a/b/c/d"));
  std::ofstream(dir + "/file") << "x";
  EXPECT_EQ(gSystem->mkdir((dir + "/file").c_str()), -1);
  EXPECT_EQ(gSystem->mkdir((dir + "/file/sub").c_str(), kTRUE), -1);
  // Shell syntax in a name is just part of the name.
  const std::string odd = dir + "/x; touch " + dir + "/pwned $(id)";
  EXPECT_EQ(gSystem->mkdir(odd.c_str(), kTRUE), 0);
  EXPECT_TRUE(IsDir(odd));
  EXPECT_TRUE(gSystem->AccessPathName((dir + "/pwned").c_str()));
}

TEST_F(CoreSystem, ExpandPathNameExpandsHomeAndVariables) {
  const char* oldHome = std::getenv("HOME");
  const std::string saved = oldHome ? oldHome : "";
  ::setenv("HOME", dir.c_str(), 1);
  ::setenv("ROOTLITE_T", "val", 1);
  ::unsetenv("ROOTLITE_UNSET");
  struct Case {
    const char* in;
    std::string out;
    bool fails;
  };
  const Case cases[] = {
      {"~/TestStand/x", dir + "/TestStand/x", false},
      {"~", dir, false},
      {"$HOME/y", dir + "/y", false},
      {"${ROOTLITE_T}/z", "val/z", false},
      {"$(ROOTLITE_T)", "val", false},
      {"/abs/path", "/abs/path", false},
      {"a~b", "a~b", false},
      {"$ROOTLITE_UNSET/q", "$ROOTLITE_UNSET/q", true},
  };
  for (const Case& c : cases) {
    TString p = c.in;
    testing::internal::CaptureStderr();
    Bool_t failed = gSystem->ExpandPathName(p);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(failed, c.fails) << c.in;
    EXPECT_EQ(std::string(p.Data()), c.out) << c.in;
    EXPECT_EQ(err.empty(), !c.fails) << c.in;
    char* e = gSystem->ExpandPathName(c.in);
    if (c.fails) {
      EXPECT_EQ(e, nullptr);
    } else {
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(std::string(e), c.out);
    }
    delete[] e;
  }
  EXPECT_EQ(std::string(gSystem->HomeDirectory()), dir);
  if (oldHome) ::setenv("HOME", saved.c_str(), 1);
}

TEST_F(CoreSystem, AccessUnlinkRenameFollowRootsConventions) {
  const std::string f = dir + "/f", g = dir + "/g";
  EXPECT_TRUE(gSystem->AccessPathName(f.c_str()));  // kTRUE: not there
  std::ofstream(f) << "x";
  EXPECT_FALSE(gSystem->AccessPathName(f.c_str()));
  EXPECT_FALSE(gSystem->AccessPathName(f.c_str(), kReadPermission));
  EXPECT_EQ(gSystem->Rename(f.c_str(), g.c_str()), 0);
  EXPECT_TRUE(gSystem->AccessPathName(f.c_str()));
  EXPECT_EQ(gSystem->Rename(f.c_str(), g.c_str()), -1);
  EXPECT_EQ(gSystem->Unlink(g.c_str()), 0);
  EXPECT_EQ(gSystem->Unlink(g.c_str()), -1);
  EXPECT_FALSE(gSystem->ProcessEvents());
}

TEST(CoreSystemNames, BaseNameAndDirName) {
  struct Case {
    const char* path;
    const char* base;
    const char* dirname;
  };
  const Case cases[] = {
      {"/a/b/c.root", "c.root", "/a/b"}, {"c.root", "c.root", "."}, {"/c", "c", "/"},
      {"/", "/", "/"},                   {"a/b/", "", "a"},         {"a//b", "b", "a"},
      {"rel/x/y", "y", "rel/x"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(gSystem->BaseName(c.path), c.base) << c.path;
    EXPECT_STREQ(gSystem->DirName(c.path), c.dirname) << c.path;
  }
}
