// The laser strip finder, called directly: hit channel, side and messages on
// a table of hit maps, what it stores and saves, and every input it refuses.
#include <gtest/gtest.h>

#include "FindStrip.h"
#include "TH1F.h"
#include "suite_root_util.h"
#include "suite_run_fixtures.h"
#include "suite_test_util.h"

using namespace suite_test;

namespace {

const std::string kBlock[] = {std::string(50, '*'),
                              "Finding the Beetle channel corresponding to the strip hit by the laser...",
                              std::string(50, '*')};

struct FinderRun {
  std::string out;
  int strip = -99;
  std::string direction = "unset";
};

FinderRun Find(const std::string& input, const std::string& output, const std::string& figures)
{
  FinderRun r;
  r.out = CaptureStdout([&] { FindStrip(input, output, figures, &r.strip, &r.direction); });
  return r;
}

std::vector<std::string> Head(const std::string& input, const std::string& output)
{
  return {kBlock[0], kBlock[1], kBlock[2], "Input file: " + input + ", " + input,
          "Output file: " + output};
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b)
{
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct HitCase {
  const char* label;
  double background;
  std::vector<std::pair<int, double>> averages;  // channel, per-event average
  int strip;
  int max;
  int left, right;  // truncated neighbour contents
  const char* direction;
};

TEST(FindStrip, HitChannelAndSide)
{
  const std::vector<HitCase> cases = {
      {"worked example", 1.0, {{100, 57.8}, {96, 12.9}, {104, 20.3}}, 100, 57, 12, 20, "right"},
      {"all zero", 0.0, {}, 0, 0, 0, 0, "left"},
      {"all 5.0", 5.0, {}, 0, 5, 0, 5, "right"},
      {"peak at channel 2", 1.0, {{2, 30}, {6, 4}}, 2, 30, 0, 4, "right"},
      {"peak at channel 254", 1.0, {{254, 30}, {250, 3}}, 254, 30, 3, 0, "left"},
      {"12.2 against 12.9", 1.0, {{100, 40}, {96, 12.2}, {104, 12.9}}, 100, 40, 12, 12, "left"},
      {"11.9 against 12.0", 1.0, {{100, 40}, {96, 11.9}, {104, 12.0}}, 100, 40, 11, 12, "right"},
      {"negative peak", -10.0, {{50, -3.7}}, 50, -3, -10, -10, "left"},
      {"tie: the lowest channel", 1.0, {{10, 30}, {20, 30}}, 10, 30, 1, 1, "left"},
      {"unbonded channel", 1.0, {{101, 25}, {105, 2}}, 101, 25, 1, 2, "right"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchDir dir;
    std::vector<double> averages(256, c.background);
    for (const auto& a : c.averages) averages[a.first] = a.second;
    RunFile run;
    run.events = EventsAveraging(averages);
    const std::string input = dir.path() + "/R-150V-las.root";
    const std::string output = dir.path() + "/FindStrip-R-150V-las.root";
    WriteRunFile(input, run);

    FinderRun r = Find(input, output, dir.path());
    EXPECT_EQ(r.strip, c.strip);
    EXPECT_EQ(r.direction, c.direction);
    const std::string sl = std::to_string(c.strip - 4), sr = std::to_string(c.strip + 4);
    EXPECT_EQ(SplitLines(r.out),
              Concat(Head(input, output),
                     {"Open input ROOT file " + input, "Open output ROOT file " + output,
                      "Beetle channel with the maximum ADC count: " + std::to_string(c.strip),
                      "Maximum ADC count: " + std::to_string(c.max),
                      "Adjacent Beetle channel on the left: " + sl + ", " + std::to_string(c.left),
                      "Adjacent Beetle channel on the right: " + sr + ", " + std::to_string(c.right),
                      std::string("More signal on the ") + c.direction}));
  }
}

TEST(FindStrip, StoresTheMapsAndSavesTheFigures)
{
  ScratchDir dir;
  std::vector<double> averages(256);
  for (int i = 0; i < 256; ++i) averages[i] = i % 7;
  RunFile run;
  run.events = EventsAveraging(averages);
  run.events.push_back(averages);  // three events, average unchanged
  const std::string input = dir.path() + "/R-150V-las.root";
  const std::string output = dir.path() + "/FindStrip-R-150V-las.root";
  WriteRunFile(input, run);
  const std::string figures = dir.path() + "/Figures/R";
  std::filesystem::create_directories(figures);

  FinderRun r = Find(input, output, figures);
  EXPECT_EQ(r.strip, 6);
  EXPECT_TRUE(std::filesystem::is_regular_file(figures + "/cmap.pdf"));
  EXPECT_TRUE(std::filesystem::is_regular_file(figures + "/cmapConnected.pdf"));
  EXPECT_EQ(KeyNames(output), (std::vector<std::string>{"cmap", "cmapConnected", "hmap", "hmapConnected"}));

  TFile* f = TFile::Open(output.c_str());
  ASSERT_NE(f, nullptr);
  TH1F* hmap = f->Get<TH1F>("hmap");
  TH1F* conn = f->Get<TH1F>("hmapConnected");
  ASSERT_TRUE(hmap && conn);
  EXPECT_STREQ(hmap->GetTitle(), "Hit map - all Beetle channels");
  EXPECT_STREQ(conn->GetTitle(), "Hit map - Beetle channels connected to Si");
  EXPECT_STREQ(hmap->GetXaxis()->GetTitle(), "Beetle channel");
  EXPECT_STREQ(hmap->GetYaxis()->GetTitle(), "Entries / 1");
  EXPECT_STREQ(conn->GetYaxis()->GetTitle(), "Entries / 4");
  EXPECT_EQ(hmap->GetNbinsX(), 256);
  EXPECT_EQ(conn->GetNbinsX(), 64);
  for (int i : {0, 1, 6, 13, 255}) EXPECT_NEAR(hmap->GetBinContent(i + 1), i % 7, 1e-5) << i;
  // Channel 4k alone lands in bin k + 1.
  for (int k : {0, 1, 25, 63}) EXPECT_NEAR(conn->GetBinContent(k + 1), (4 * k) % 7, 1e-5) << k;
  EXPECT_EQ(hmap->GetEntries(), 3 * 256);
  EXPECT_EQ(conn->GetEntries(), 3 * 64);
  f->Close();
  delete f;
}

struct RefusedCase {
  const char* label;
  std::function<void(RunFile&)> spoil;  // null: no input file at all
  std::string fault;                    // the message after the file name
};

TEST(FindStrip, RefusedInputsSetNoResult)
{
  const std::vector<RefusedCase> cases = {
      {"missing file", nullptr, ""},
      {"no tree", [](RunFile& r) { r.withTree = false; }, " has no tree EventInfo"},
      {"no branch", [](RunFile& r) { r.branchName = "ADCRaw"; },
       " has no std::vector<double> branch ADCProcessed in the tree EventInfo"},
      {"no events", [](RunFile& r) { r.events.clear(); }, " has no events in the tree EventInfo"},
      {"short event", [](RunFile& r) { r.events[1].resize(255); },
       ": event 1 holds 255 ADCProcessed values, fewer than 256"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ScratchDir dir;
    const std::string input = dir.path() + "/R-150V-las.root";
    const std::string output = dir.path() + "/out.root";
    if (c.spoil) {
      RunFile run;
      run.events = EventsAveraging(std::vector<double>(256, 3.0));
      c.spoil(run);
      WriteRunFile(input, run);
    }
    FinderRun r = Find(input, output, dir.path());
    const std::string message = c.spoil ? "Error! Input ROOT file " + input + c.fault
                                        : "Error! Cannot open input ROOT file " + input;
    EXPECT_EQ(SplitLines(r.out), Concat(Head(input, output), {"Open input ROOT file " + input, message}));
    EXPECT_EQ(r.strip, -99);
    EXPECT_EQ(r.direction, "unset");
    EXPECT_FALSE(std::filesystem::exists(output)) << "no output file is made";
  }
}

TEST(FindStrip, NamesWithoutRootAndAnUncreatableOutput)
{
  ScratchDir dir;
  const std::string good = dir.path() + "/R-150V-las.root";
  RunFile run;
  run.events = EventsAveraging(std::vector<double>(256, 3.0));
  WriteRunFile(good, run);
  const std::string notRoot = "Error! The filename provided is not associated to a ROOT file.";
  struct Case {
    std::string input, output;
    std::vector<std::string> tail;
  };
  const std::string uncreatable = dir.path() + "/no/such/dir/out.root";
  const std::vector<Case> cases = {
      {dir.path() + "/run.txt", dir.path() + "/out.root", {notRoot}},
      {good, dir.path() + "/out.txt", {notRoot}},
      {dir.path() + "/a.txt", dir.path() + "/b.txt", {notRoot}},  // said once
      {dir.path() + "/missing.root.txt", dir.path() + "/x.rooted", {"Open input ROOT file " + dir.path() + "/missing.root.txt",
        "Error! Cannot open input ROOT file " + dir.path() + "/missing.root.txt"}},  // ".root" anywhere passes
      {good, uncreatable, {"Open input ROOT file " + good, "Open output ROOT file " + uncreatable,
        "Error! Cannot create output ROOT file " + uncreatable}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input + " -> " + c.output);
    FinderRun r = Find(c.input, c.output, dir.path());
    EXPECT_EQ(SplitLines(r.out), Concat(Head(c.input, c.output), c.tail));
    EXPECT_EQ(r.strip, -99);
    EXPECT_EQ(r.direction, "unset");
  }
}

TEST(FindStrip, HomeRelativeNamesArePrintedAsGivenAndExpandedForUse)
{
  ScratchDir home;
  const char* savedHome = std::getenv("HOME");
  const std::string saved = savedHome ? savedHome : "";
  setenv("HOME", home.path().c_str(), 1);
  RunFile run;
  std::vector<double> averages(256, 1.0);
  averages[40] = 9;
  run.events = EventsAveraging(averages);
  WriteRunFile(home.path() + "/R-150V-las.root", run);

  FinderRun r = Find("~/R-150V-las.root", "~/FindStrip-R.root", home.path());
  if (savedHome) setenv("HOME", saved.c_str(), 1);
  EXPECT_EQ(r.strip, 40);
  EXPECT_EQ(SplitLines(r.out)[3], "Input file: ~/R-150V-las.root, ~/R-150V-las.root");
  EXPECT_TRUE(std::filesystem::is_regular_file(home.path() + "/FindStrip-R.root"));
}

} // namespace
