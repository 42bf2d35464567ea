// The demo generator writes the results tree that the programs expect: tables, runs,
// trees and histograms that agree, a hit that the strip finder finds, and a depletion curve.
#include <gtest/gtest.h>

#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <map>

#include "DemoTree.h"
#include "FindStrip.h"
#include "TFile.h"
#include "TH1D.h"
#include "TTree.h"
#include "suite_test_util.h"

namespace {

using suite_test::RunProgram;
using suite_test::ScratchDir;

const char* kGenerator = "demo/demo-make-tree";

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string PedDir(const std::string& home) { return home + "/TestStand/AnalysisResults/Tavo410/Morvane"; }

struct Table {
  std::vector<int> channel;
  std::vector<float> pedestal;
};

// Reads a table the way the baseline-shift check does, keeping the channel column too.
Table ReadTable(const std::string& path) {
  Table t;
  std::FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return t;
  int ch;
  float ped, noise;
  while (std::fscanf(f, "%d%*c%f%*c%f%*c", &ch, &ped, &noise) == 3) {
    t.channel.push_back(ch);
    t.pedestal.push_back(ped);
  }
  std::fclose(f);
  return t;
}

// Per-run facts read back from one processed run file.
struct RunFacts {
  Long64_t entries = -1;
  bool allVectorsFull = true;
  std::vector<double> treeMean, histMean, histMeanError;
  std::vector<double> histEntries;
};

RunFacts ReadRun(const std::string& path) {
  RunFacts r;
  TFile* f = TFile::Open(path.c_str());
  if (!f) return r;
  auto* tree = dynamic_cast<TTree*>(f->Get("EventInfo"));
  std::vector<double>* adc = nullptr;
  TBranch* branch = nullptr;
  if (tree && tree->SetBranchAddress("ADCProcessed", &adc, &branch) >= 0) {
    r.entries = tree->GetEntries();
    r.treeMean.assign(256, 0.0);
    for (Long64_t i = 0; i < r.entries; ++i) {
      if (tree->GetEntry(i, 0) <= 0 || !adc || adc->size() != 256) {
        r.allVectorsFull = false;
        break;
      }
      for (int ch = 0; ch < 256; ++ch) r.treeMean[ch] += (*adc)[ch];
    }
    for (double& m : r.treeMean) m /= static_cast<double>(r.entries);
  }
  for (int ch = 0; ch < 256; ++ch) {
    auto* h = dynamic_cast<TH1D*>(f->Get(Form("hADCPedSub%d", ch)));
    r.histMean.push_back(h ? h->GetMean(1) : NAN);
    r.histMeanError.push_back(h ? h->GetMeanError(1) : NAN);
    r.histEntries.push_back(h ? h->GetEntries() : -1);
  }
  f->Close();
  delete f;
  return r;
}

// One generated tree, shared by the tests that only read it.
class DemoTree : public ::testing::Test {
 protected:
  static constexpr int kEvents = 200;
  static void SetUpTestSuite() {
    home_ = new ScratchDir;
    status_ = RunProgram(kGenerator, {"--home", home_->path(), "--events", std::to_string(kEvents), "--seed", "7"},
                         home_->path())
                  .status;
  }
  static void TearDownTestSuite() {
    delete home_;
    home_ = nullptr;
  }
  void SetUp() override { ASSERT_EQ(status_, 0) << "generator failed"; }
  static std::string ScanDir() { return home_->path() + "/TestStand/AnalysisResults/Tavo410/Tessily"; }
  static std::string RunPath(int v) { return ScanDir() + "/Tavo410-scan-" + std::to_string(v) + "V-las.root"; }

  static ScratchDir* home_;
  static int status_;
};
ScratchDir* DemoTree::home_ = nullptr;
int DemoTree::status_ = -1;

TEST_F(DemoTree, PedestalTablesHold256RowsWithVisibleShifts) {
  const char* names[4] = {"Valdry-20141113-ped.dat", "Valdry-20141113-2-ped.dat",
                          "Valdry-20141113-laserOffSensor-las.dat", "Valdry-20141113-2-laserOffSensor-las.dat"};
  std::vector<Table> t;
  for (const char* n : names) {
    t.push_back(ReadTable(PedDir(home_->path()) + "/" + n));
    ASSERT_EQ(t.back().pedestal.size(), 256u) << n;
    for (int ch = 0; ch < 256; ++ch) {
      EXPECT_EQ(t.back().channel[ch], ch) << n;
      EXPECT_GT(t.back().pedestal[ch], 450) << n << " channel " << ch;
      EXPECT_LT(t.back().pedestal[ch], 600) << n << " channel " << ch;
    }
  }
  // Shifts stay inside the histograms' range; the laser-mode runs sit clearly apart from
  // the pedestal-mode runs on each chip, and the chips have their own offsets.
  double modeShift[2] = {0, 0}, pedShift = 0, chipMean[2] = {0, 0};
  for (int ch = 0; ch < 256; ++ch) {
    for (float d : {t[1].pedestal[ch] - t[0].pedestal[ch], t[3].pedestal[ch] - t[0].pedestal[ch],
                    t[3].pedestal[ch] - t[2].pedestal[ch], t[3].pedestal[ch] - t[1].pedestal[ch]})
      EXPECT_LT(std::fabs(d), 30) << "channel " << ch;
    modeShift[ch / 128] += (t[3].pedestal[ch] - t[1].pedestal[ch]) / 128;
    pedShift += (t[1].pedestal[ch] - t[0].pedestal[ch]) / 256;
    chipMean[ch / 128] += t[0].pedestal[ch] / 128;
  }
  EXPECT_GT(std::fabs(modeShift[0] - pedShift), 1.5);
  EXPECT_GT(std::fabs(modeShift[1] - pedShift), 1.5);
  EXPECT_GT(std::fabs(chipMean[1] - chipMean[0]), 10);
}

TEST_F(DemoTree, EveryRunHasItsEntriesAndHistogramsOfTheSameEvents) {
  for (int v = 10; v <= 350; v += 10) {
    SCOPED_TRACE(RunPath(v));
    const RunFacts r = ReadRun(RunPath(v));
    ASSERT_EQ(r.entries, kEvents);
    EXPECT_TRUE(r.allVectorsFull);
    for (int ch = 0; ch < 256; ++ch) {
      ASSERT_EQ(r.histEntries[ch], kEvents) << "channel " << ch;
      // Means agree only when no value fell outside the histogram's range.
      EXPECT_NEAR(r.histMean[ch], r.treeMean[ch], 1e-9 * (1 + std::fabs(r.treeMean[ch]))) << "channel " << ch;
    }
  }
}

TEST_F(DemoTree, FindStripFindsTheHitAndTheStrongerSide) {
  const std::string figures = home_->path() + "/fs-figures";
  std::filesystem::create_directories(figures);
  int strip = -1;
  std::string direction;
  suite_test::CaptureStdout([&] {
    FindStrip(RunPath(150), home_->path() + "/FindStrip-test.root", TString(figures.c_str()), &strip, &direction);
  });
  EXPECT_EQ(strip, 168);
  EXPECT_EQ(direction, "left");
  // The maps land in the finder's output file and hold the per-event averages.
  const RunFacts run = ReadRun(RunPath(150));
  TFile* out = TFile::Open((home_->path() + "/FindStrip-test.root").c_str());
  ASSERT_NE(out, nullptr);
  auto* hmap = dynamic_cast<TH1*>(out->Get("hmap"));
  auto* hmapConnected = dynamic_cast<TH1*>(out->Get("hmapConnected"));
  ASSERT_NE(hmap, nullptr);
  ASSERT_NE(hmapConnected, nullptr);
  for (int ch : {164, 168, 172, 169})
    EXPECT_NEAR(hmap->GetBinContent(ch + 1), run.treeMean[ch], 1e-3) << "channel " << ch;
  EXPECT_NEAR(hmapConnected->GetBinContent(168 / 4 + 1), run.treeMean[168], 1e-3);
  out->Close();
  delete out;
}

TEST_F(DemoTree, HitChannelRisesUntilFullDepletionThenStaysFlat) {
  std::map<int, RunFacts> runs;
  for (int v = 10; v <= 350; v += 10) runs[v] = ReadRun(RunPath(v));
  const int hit = 168, depletion = 180;
  // Below full depletion each 10 V step adds at least 2 ADC counts, several times the
  // statistical error of the difference at this many events: the order is strict.
  for (int v = 20; v <= depletion; v += 10)
    EXPECT_GT(runs[v].histMean[hit], runs[v - 10].histMean[hit]) << v << " V";
  EXPECT_GT(runs[depletion].histMean[hit], 3 * runs[10].histMean[hit]);
  // Above it the mean stays where it was, within the statistical errors.
  for (int v = depletion + 10; v <= 350; v += 10) {
    const double err = std::hypot(runs[v].histMeanError[hit], runs[depletion].histMeanError[hit]);
    EXPECT_LT(std::fabs(runs[v].histMean[hit] - runs[depletion].histMean[hit]), 4 * err) << v << " V";
  }
  // The neighbours follow the same curve: the low side carries more signal than the high side.
  EXPECT_GT(runs[350].histMean[hit - 4], runs[350].histMean[hit + 4] + 5);
  EXPECT_LT(std::fabs(runs[350].histMean[hit + 2]), 1);  // an unbonded channel: noise only
}

TEST(DemoGenerator, SameArgumentsGiveSameContentOtherSeedsDiffer) {
  ScratchDir a, b, c;
  for (auto* d : {&a, &b})
    ASSERT_EQ(RunProgram(kGenerator, {"--home", d->path(), "--events", "20", "--voltage", "150"}, d->path()).status, 0);
  ASSERT_EQ(RunProgram(kGenerator, {"--home", c.path(), "--events", "20", "--voltage", "150", "--seed", "2"}, c.path()).status, 0);
  const std::string table = "/Valdry-20141113-ped.dat";
  EXPECT_EQ(ReadText(PedDir(a.path()) + table), ReadText(PedDir(b.path()) + table));
  EXPECT_NE(ReadText(PedDir(a.path()) + table), ReadText(PedDir(c.path()) + table));
  const std::string run = "/TestStand/AnalysisResults/Tavo410/Tessily/Tavo410-scan-150V-las.root";
  const RunFacts ra = ReadRun(a.path() + run), rb = ReadRun(b.path() + run), rc = ReadRun(c.path() + run);
  ASSERT_EQ(ra.entries, 20);
  EXPECT_EQ(ra.treeMean, rb.treeMean);
  EXPECT_EQ(ra.histMean, rb.histMean);
  EXPECT_NE(ra.treeMean, rc.treeMean);
  // Only the asked-for voltage was written.
  EXPECT_FALSE(std::filesystem::exists(a.path() + "/TestStand/AnalysisResults/Tavo410/Tessily/Tavo410-scan-10V-las.root"));
}

// A table that cannot be finished (here the file size limit, as a full disk would) is
// reported and leaves the complete table an earlier run wrote, and no temporary.
TEST(DemoGenerator, ATableThatCannotBeFinishedKeepsTheEarlierOne) {
  ScratchDir dir;
  const std::string path = dir.path() + "/Valdry-20141113-ped.dat";
  ASSERT_TRUE(demo::WritePedestalTable(path, demo::MakePedestals(1).ped1));
  const std::string earlier = ReadText(path);
  ASSERT_EQ(ReadTable(path).pedestal.size(), 256u);
  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small = {1000, 1000};
    setrlimit(RLIMIT_FSIZE, &small);
    _exit(demo::WritePedestalTable(path, demo::MakePedestals(2).ped1) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(ReadText(path), earlier);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"Valdry-20141113-ped.dat"});
  // Without the limit the new table replaces it.
  ASSERT_TRUE(demo::WritePedestalTable(path, demo::MakePedestals(2).ped1));
  EXPECT_NE(ReadText(path), earlier);
  EXPECT_EQ(ReadTable(path).pedestal.size(), 256u);
}

TEST(DemoGenerator, CommandLineMisuseIsRefusedWithStatus2) {
  ScratchDir home;
  const std::vector<std::vector<std::string>> cases = {
      {},                                               // no --home
      {"--home", home.path(), "--events", "0"},         // no events
      {"--home", home.path(), "--events", "12x"},       // not a number
      {"--home", home.path(), "--sensor", "../escape"}, // a sensor must be one folder
      {"--home", home.path(), "--stem", ".."},
      {"--home", home.path(), "--voltage", "155"},      // off the scan grid
      {"--home", home.path(), "--bogus", "1"},
      {"--home"},                                       // option without its value
  };
  for (const auto& args : cases) {
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    EXPECT_EQ(RunProgram(kGenerator, args, home.path()).status, 2) << joined;
  }
  EXPECT_FALSE(std::filesystem::exists(home.path() + "/TestStand"));
}

// On a terminal the generator says what it will write, then counts the runs on one line;
// into a pipe or a log it lists the files it wrote and shows no progress.
TEST(DemoGenerator, ProgressOnATerminalOnlyAndAFileListOtherwise) {
  ScratchDir home;
  const std::vector<std::string> args = {"--home", home.path(), "--events", "5", "--voltage", "150",
                                         "--voltage", "160"};
  const auto piped = RunProgram(kGenerator, args, home.path());
  EXPECT_EQ(piped.status, 0);
  EXPECT_EQ(piped.lines().size(), 6u) << piped.out;
  EXPECT_EQ(piped.out.find('\r'), std::string::npos);
  EXPECT_EQ(piped.out.find("Writing"), std::string::npos);

  const std::string program = std::string(SUITE_BINARY_DIR) + "/" + kGenerator;
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  std::string out;
  char buf[512];
  for (ssize_t n; (n = read(master, buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
  close(master);
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  ASSERT_TRUE(WIFEXITED(wstatus));
  EXPECT_EQ(WEXITSTATUS(wstatus), 0);
  const size_t plan = out.find("Writing 2 laser runs of 5 events (about ");
  const size_t first = out.find("1 of 2 runs written, about ");
  const size_t last = out.find("2 of 2 runs written in ");
  EXPECT_NE(plan, std::string::npos) << out;
  EXPECT_NE(first, std::string::npos) << out;
  EXPECT_NE(last, std::string::npos) << out;
  EXPECT_LT(plan, first);
  EXPECT_LT(first, last);
  EXPECT_EQ(out.find(".dat\r\n"), std::string::npos) << out;  // no file list
}

}  // namespace
