// End-to-end runs of the programs in a scratch HOME: exact standard output,
// exit status and the directories created.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "suite_test_util.h"

using namespace suite_test;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b)
{
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::set<std::string> Entries(const std::string& dir)
{
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(dir, ec))
    names.insert(fs::relative(e.path(), dir).string());
  return names;
}

const std::vector<std::string> kInfo = {kBanner, "Some comments.", kBanner};
const std::string kTooMany = "Error! Too many arguments given...";

// ---------------------------------------------------------------- Ostrelle

struct OstrelleCase {
  const char* label;
  std::vector<std::string> args;
  std::vector<std::string> lines;  // after the two style announcements
  int status;
};

const std::vector<std::string> kOstrelleUsage = {
    kBanner,
    "Error! Input file missing...",
    "Please use the following format:",
    "./Ostrelle [1] [2]",
    "with:",
    "[1] = Input text file, complete path;",
    "[2] = Additional folder, optional.",
    "Type ./Ostrelle --info for more information.",
    kBanner};

TEST(Ostrelle, CommandLineCases)
{
  const std::vector<OstrelleCase> cases = {
      {"no argument", {}, kOstrelleUsage, 2},
      {"info", {"--info"}, kInfo, 0},
      {"info with a folder is a file name", {"--info", "x"}, {"File to process: --info"}, 0},
      {"single dash", {"-info"}, {"File to process: -info"}, 0},
      {"upper case", {"--INFO"}, {"File to process: --INFO"}, 0},
      {"file with blanks", {"/data/run 1/scan.txt"}, {"File to process: /data/run 1/scan.txt"}, 0},
      {"file and folder", {"scan.txt", "a/b"}, {"File to process: scan.txt"}, 0},
      {"file and folder with a blank", {"scan.txt", "my run"}, {"File to process: scan.txt"}, 0},
      {"empty file name", {""}, {"File to process: "}, 0},
      {"empty folder", {"scan.txt", ""}, {"File to process: scan.txt"}, 0},
      {"three arguments", {"a", "b", "c"}, {"File to process: a", kTooMany}, 2},
      {"four arguments", {"a", "b", "c", "d"}, {"File to process: a", kTooMany}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchDir home;
    RunResult r = RunProgram("Ostrelle", c.args, home.path());
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.lines(), Concat(Announcement(2), c.lines));
    EXPECT_TRUE(Entries(home.path()).empty()) << "Ostrelle must create nothing";
  }
}

// ---------------------------------------------------------------- Morvane

const char* const kTableNames[4] = {
    "Valdry-20141113-ped.dat", "Valdry-20141113-2-ped.dat",
    "Valdry-20141113-laserOffSensor-las.dat", "Valdry-20141113-2-laserOffSensor-las.dat"};
const char* const kTableLabels[4] = {"First pedestal run: ", "Second pedestal run: ",
                                     "First laser run: ", "Second laser run: "};

std::string BaseDir(const std::string& home)
{
  return home + "/TestStand/AnalysisResults/Tavo410/Morvane";
}

std::string Table(int rows)
{
  std::string text;
  for (int i = 0; i < rows; ++i) text += std::to_string(i) + "\t" + std::to_string(500 + i) + ".25\t3.5\n";
  return text;
}

void WriteTables(const std::string& home)
{
  for (const char* name : kTableNames) WriteFile(BaseDir(home) + "/" + name, Table(256));
}

// What an analysis run prints up to and including the table lines.
std::vector<std::string> AnalysisHeader(const std::string& home, const std::string& analysis)
{
  std::vector<std::string> lines = {
      kBanner,
      "Checking baseline shift between pedestal run mode and laser run mode...",
      kBanner,
      "Setting output to: mkdir -p " + analysis,
      "Setting figures to: mkdir " + analysis + "/Figures",
      analysis + "/Figures"};
  for (int t = 0; t < 4; ++t)
    lines.push_back(kTableLabels[t] + BaseDir(home) + "/" + kTableNames[t]);
  return lines;
}

struct MorvaneCase {
  const char* label;
  std::vector<std::string> args;
  // Output folder below the base directory ("-" for no argument); null when
  // no analysis runs and the lines below are printed instead.
  const char* folder;
  std::vector<std::string> lines;
  int status;
};

TEST(Morvane, CommandLineCases)
{
  const std::vector<MorvaneCase> cases = {
      {"no argument", {}, "-", {}, 0},
      {"info", {"--info"}, nullptr, kInfo, 0},
      {"info and another argument", {"--info", "x"}, nullptr, {kTooMany}, 2},
      {"single dash is a folder", {"-info"}, "-info", {}, 0},
      {"upper case is a folder", {"--INFO"}, "--INFO", {}, 0},
      {"one folder", {"run2"}, "run2", {}, 0},
      {"several levels", {"a/b/c"}, "a/b/c", {}, 0},
      {"folder with a blank", {"my run"}, "my run", {}, 0},
      {"shell characters are plain text", {"x;touch y"}, "x;touch y", {}, 0},
      {"empty folder", {""}, "", {}, 0},
      {"two arguments", {"a", "b"}, nullptr, {kTooMany}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchDir home;
    WriteTables(home.path());
    const std::set<std::string> before = Entries(home.path());
    const std::string base = BaseDir(home.path());

    RunResult r = RunProgram("Morvane", c.args, home.path());
    EXPECT_EQ(r.status, c.status);
    if (!c.folder) {
      EXPECT_EQ(r.lines(), Concat(Announcement(2), c.lines));
      EXPECT_EQ(Entries(home.path()), before) << "nothing may be created";
      continue;
    }
    const std::string analysis =
        std::string(c.folder) == "-" ? base : base + "/" + c.folder;
    EXPECT_EQ(r.lines(), Concat(Announcement(2), AnalysisHeader(home.path(), analysis)));
    EXPECT_TRUE(IsDirectory(analysis + "/Figures")) << analysis;
    // Only directories are created; the tables stay where they were.
    for (const auto& e : Entries(home.path())) {
      if (!before.count(e)) {
        EXPECT_TRUE(IsDirectory(home.path() + "/" + e)) << e;
      }
    }
  }
}

TEST(Morvane, SecondRunReusesDirectories)
{
  ScratchDir home;
  WriteTables(home.path());
  RunResult first = RunProgram("Morvane", {"run2"}, home.path());
  const std::set<std::string> after = Entries(home.path());
  RunResult second = RunProgram("Morvane", {"run2"}, home.path());
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.out, first.out);
  EXPECT_EQ(Entries(home.path()), after);
}

struct FailingTableCase {
  const char* label;
  int table;             // which of the four tables is bad
  const char* content;   // null: the table is missing
  std::string message;   // expected last line, after the base directory
};

TEST(Morvane, FailingTableStopsWithStatusOne)
{
  std::string row100;
  for (int i = 0; i < 100; ++i) row100 += std::to_string(i) + " 1.5 2.5\n";
  const std::vector<FailingTableCase> cases = {
      {"missing second pedestal table", 1, nullptr,
       "Error! Cannot open pedestal table {base}/Valdry-20141113-2-ped.dat"},
      {"short first laser table", 2, row100.c_str(),
       "Error! Pedestal table {base}/Valdry-20141113-laserOffSensor-las.dat: row 101 of 256 could not be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchDir home;
    WriteTables(home.path());
    const std::string base = BaseDir(home.path());
    const std::string bad = base + "/" + kTableNames[c.table];
    if (c.content) WriteFile(bad, c.content);
    else fs::remove(bad);

    RunResult r = RunProgram("Morvane", {}, home.path());
    EXPECT_EQ(r.status, 1);
    std::string message = c.message;
    message.replace(message.find("{base}"), 6, base);
    EXPECT_EQ(r.lines(), Concat(Concat(Announcement(2), AnalysisHeader(home.path(), base)), {message}));
    // The run stops before any output file: the output directory holds only
    // the tables and the figures directory.
    for (const auto& e : fs::recursive_directory_iterator(base)) {
      if (e.is_regular_file()) {
        EXPECT_EQ(e.path().filename().string().rfind("Valdry-", 0), 0u) << e.path();
      }
    }
  }
}

} // namespace
