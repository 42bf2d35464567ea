// JSROOT, an independent reader, lists and reads what we write.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "TFile.h"
#include "TList.h"
#include "TNamed.h"
#include "TObjString.h"

namespace {

bool Exists(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

std::string RunCommand(const std::string& cmd, int* status) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  *status = pclose(p);
  return out;
}

// The jsroot package installed from tests/interop/package.json, if any.
std::string JsrootDir() {
  if (const char* env = std::getenv("ROOTLITE_JSROOT_DIR")) return env;
  for (const std::string& base : {std::string(ROOTLITE_BINARY_DIR) + "/interop",
                                  std::string(ROOTLITE_SOURCE_DIR) + "/tests/interop"}) {
    const std::string dir = base + "/node_modules/jsroot";
    if (Exists(dir + "/modules/main.mjs")) return dir;
  }
  return "";
}

}  // namespace

TEST(IoInterop, JsrootListsAndReadsOurFiles) {
  int status = 0;
  RunCommand("node --version >/dev/null 2>&1", &status);
  if (status != 0) GTEST_SKIP() << "node is not installed";
  const std::string jsroot = JsrootDir();
  if (jsroot.empty())
    GTEST_SKIP() << "jsroot is not installed: npm install --ignore-scripts --omit=optional in "
                 << ROOTLITE_BINARY_DIR << "/interop (from tests/interop/package.json)";
  const std::string script = std::string(ROOTLITE_SOURCE_DIR) + "/tests/interop/list-keys.mjs";
  // JSROOT reads zlib, LZMA, LZ4 and ZSTD records; uncompressed ones too.
  for (int setting : {0, 101, 206, 404, 505}) {
    SCOPED_TRACE(setting);
    const std::string path = "/tmp/rootlite-io-interop-" + std::to_string(getpid()) + "-" +
                             std::to_string(setting) + ".root";
    {
      TFile f(path.c_str(), "RECREATE", "", setting);
      ASSERT_FALSE(f.IsZombie());
      TNamed("named", "first").Write();
      TObjString(std::string(2000, 'z').c_str()).Write("text");
      TNamed("named", "second").Write();
      TList list;
      list.SetOwner(kTRUE);
      list.Add(new TObjString("a"));
      list.Write("strings", TObject::kSingleKey);
      f.mkdir("sub")->cd();
      TNamed("inner", "in sub").Write();
      f.Close();
    }
    const std::string out = RunCommand("node " + script + " " + jsroot + " " + path + " 2>&1", &status);
    std::remove(path.c_str());
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out,
              "TNamed\tnamed;2\tsecond\n"
              "TNamed\tnamed;1\tfirst\n"
              "TObjString\ttext;1\t" + std::string(2000, 'z') + "\n"
              "TList\tstrings;1\tlist of 1\n"
              "TDirectory\tsub;1\tdirectory\n"
              "  TNamed\tinner;1\tin sub\n"
              "TList\tStreamerInfo;1\tTStreamerInfoList\n");
  }
}
