// Every canvas of the shared folders, read by rootlite and written again to a file of its
// own, reads back in JSROOT without a warning and with the primitives, functions and execs
// JSROOT reads from ROOT's file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TCanvas.h"
#include "TFile.h"
#include "TH1.h"
#include "TKey.h"
#include "TList.h"
#include "test_interop_util.h"

namespace fs = std::filesystem;
using interop_test::Json;

namespace {

const fs::path kShared = ROOTLITE_SHARED_DIR;

const interop_test::Jsroot& Js() {
  static const interop_test::Jsroot j = interop_test::FindJsroot(ROOTLITE_BINARY_DIR, ROOTLITE_SOURCE_DIR);
  return j;
}

std::vector<fs::path> SharedRootFiles() {
  std::vector<fs::path> folders;
  std::error_code ec;
  for (const auto& d : fs::directory_iterator(kShared, ec))
    if (d.is_directory() && d.path().filename().string().rfind("root-files", 0) == 0) folders.push_back(d.path());
  for (const auto& d : fs::directory_iterator(kShared / "root-figures", ec))
    if (d.is_directory()) folders.push_back(d.path());
  std::vector<fs::path> files;
  for (const fs::path& folder : folders)
    for (const auto& f : fs::directory_iterator(folder, ec))
      if (f.path().extension() == ".root") files.push_back(f.path());
  std::sort(files.begin(), files.end());
  return files;
}

Json Primitives(const std::string& file) {
  int status = 0;
  const std::string text = interop_test::RunScript(Js(), "canvas-primitives.mjs", file, &status, "", false);
  if (status != 0) return Json();
  try {
    return Json::Parse(text);
  } catch (const std::exception&) {
    return Json();
  }
}

}  // namespace

TEST(InteropCanvasRewrite, EveryStoredCanvasWrittenAgainReadsBackWithoutWarning) {
  REQUIRE_REFERENCE(fs::is_directory(kShared / "root-files"), "no shared reference files at " << kShared);
  REQUIRE_REFERENCE(Js().ok(), Js().skipReason);
  TH1::AddDirectory(kFALSE);
  size_t canvases = 0, execs = 0;
  const std::string out = "/tmp/rootlite-canvas-rewrite-" + std::to_string(getpid()) + ".root";
  for (const fs::path& path : SharedRootFiles()) {
    SCOPED_TRACE(path.string());
    std::unique_ptr<TFile> in(TFile::Open(path.c_str()));
    if (!in) continue;
    std::vector<std::string> names;
    for (TObject* k : *in->GetListOfKeys())
      if (std::string(static_cast<TKey*>(k)->GetClassName()) == "TCanvas" &&
          std::find(names.begin(), names.end(), k->GetName()) == names.end())
        names.push_back(k->GetName());
    if (names.empty()) continue;
    {
      std::unique_ptr<TFile> file(TFile::Open(out.c_str(), "RECREATE"));
      ASSERT_TRUE(file);
      for (const std::string& name : names) {
        std::unique_ptr<TObject> canvas(in->Get(name.c_str()));
        ASSERT_TRUE(canvas) << name;
        file->cd();
        EXPECT_GT(canvas->Write(name.c_str()), 0) << name << " was refused";
      }
      file->Close();
    }
    const Json ours = Primitives(out), roots = Primitives(path.string());
    ASSERT_EQ(ours["canvases"].size(), names.size()) << ours["exception"].str();
    ASSERT_EQ(roots["canvases"].size(), ours["canvases"].size());
    std::string messages;
    for (const Json& m : ours["messages"].items()) messages += m.str() + "\n";
    EXPECT_EQ(messages, "") << "JSROOT warned on the rewritten file";
    for (size_t i = 0; i < names.size(); ++i) {
      const Json& o = ours["canvases"][i];
      const Json& r = roots["canvases"][i];
      EXPECT_EQ(o["name"].str(), r["name"].str());
      std::vector<std::string> expected, got;
      for (const Json& l : r["primitives"].items()) expected.push_back(l.str());
      for (const Json& l : o["primitives"].items()) {
        got.push_back(l.str());
        if (l.str().find("exec ") != std::string::npos) ++execs;
      }
      EXPECT_EQ(got, expected) << names[i];
      ++canvases;
    }
  }
  std::remove(out.c_str());
  TH1::AddDirectory(kTRUE);
  // tcanvas.root's execs (TExec, a class rootlite holds generically) are among them.
  EXPECT_GE(canvases, 30u);
  EXPECT_GE(execs, 2u);
}
