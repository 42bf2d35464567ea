// Files as macros use them: WriteObject and GetObject round trips (a class mismatch gives
// null), GetObjectChecked, key iteration as in the ROOT Primer, ls; and the timing helpers
// TStopwatch and TBenchmark.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <regex>
#include <string>
#include <thread>

#include "TBenchmark.h"
#include "TDirectory.h"
#include "TFile.h"
#include "TGraph.h"
#include "TH1F.h"
#include "TKey.h"
#include "TList.h"
#include "TROOT.h"
#include "TStopwatch.h"
#include "TTree.h"

namespace {

class ObjectAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/rootlite_access_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    fDir = tmpl;
    fPath = fDir + "/objects.root";
    TFile f(fPath.c_str(), "RECREATE");
    TH1::AddDirectory(kFALSE);
    TH1F h("hpx", "This is the px distribution", 10, 0, 1);
    TH1::AddDirectory(kTRUE);
    h.Fill(0.5);
    const Double_t x[] = {1, 2}, y[] = {3, 4};
    TGraph g(2, x, y);
    g.SetTitle("a graph");
    f.WriteObject(&h, "hpx");
    f.WriteObject(&g, "gr");
    TDirectory* sub = f.mkdir("sub");
    sub->WriteObject(&g, "inner");
    f.Close();
  }
  void TearDown() override { (void)std::system(("rm -rf '" + fDir + "'").c_str()); }
  std::string fDir, fPath;
};

TEST_F(ObjectAccess, GetObjectRoundTripsAndRefusesOtherClasses) {
  TFile f(fPath.c_str());
  TH1F* h = reinterpret_cast<TH1F*>(0x1);
  f.GetObject("hpx", h);
  ASSERT_NE(h, nullptr);
  EXPECT_DOUBLE_EQ(h->GetBinContent(6), 1);
  TH1* base = nullptr;
  f.GetObject("hpx", base);  // a base class of the stored one: the histogram in memory
  EXPECT_EQ(base, h);
  f.GetObject("hpx;1", base);  // a cycle reads the key again
  ASSERT_NE(base, nullptr);
  EXPECT_NE(base, h);
  TGraph* g = reinterpret_cast<TGraph*>(0x1);
  f.GetObject("hpx", g);  // a TH1F is no TGraph
  EXPECT_EQ(g, nullptr);
  f.GetObject("gr", g);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->GetN(), 2);
  TGraph* inner = nullptr;
  f.GetObject("sub/inner", inner);
  ASSERT_NE(inner, nullptr);
  EXPECT_DOUBLE_EQ(inner->GetY()[1], 4);
  TH1F* none = reinterpret_cast<TH1F*>(0x1);
  f.GetObject("nothing", none);
  EXPECT_EQ(none, nullptr);
  TObject* named = static_cast<TObject*>(f.GetObjectChecked("gr", "TNamed"));
  EXPECT_NE(named, nullptr);
  delete named;  // a graph read from a key is the caller's
  EXPECT_EQ(f.GetObjectChecked("gr", "TH1"), nullptr);
  EXPECT_TRUE(h->InheritsFrom("TH1"));
  EXPECT_TRUE(h->InheritsFrom("TAttLine"));
  EXPECT_FALSE(h->InheritsFrom("TGraph"));
  delete g;
  delete inner;
}

TEST_F(ObjectAccess, KeysIterateAsInThePrimerAndLsListsThem) {
  TFile f(fPath.c_str());
  std::string seen;
  TIter next(f.GetListOfKeys());
  while (TKey* key = static_cast<TKey*>(next())) {
    TObject* obj = key->ReadObj();
    ASSERT_NE(obj, nullptr) << key->GetName();
    seen += std::string(key->GetClassName()) + ":" + key->GetName() + ":" + obj->GetName() + " ";
    if (!obj->InheritsFrom("TH1")) delete obj;  // histograms belong to the file
  }
  // A graph keeps its own name under its key's; a subdirectory's key names TDirectoryFile.
  EXPECT_EQ(seen, "TH1F:hpx:hpx TGraph:gr:Graph TDirectoryFile:sub:sub ");
  testing::internal::CaptureStdout();
  f.ls();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("TFile**\t\t" + fPath), std::string::npos) << out;
  EXPECT_TRUE(std::regex_search(out, std::regex("KEY: TH1F\thpx;1\tThis is the px distribution"))) << out;
  EXPECT_TRUE(std::regex_search(out, std::regex("KEY: TGraph\tgr;1\ta graph"))) << out;
}

// Spins until `seconds` of real time and `seconds` of the process's CPU time (as the
// stopwatch counts it) have both passed: on a loaded machine the second only takes longer.
void Spin(double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  const double cpuUntil = TStopwatch::GetCPUTime() + seconds;
  volatile double sink = 0;
  while (std::chrono::steady_clock::now() < until || TStopwatch::GetCPUTime() < cpuUntil) sink = sink + 1;
}

TEST(Timing, StopwatchCountsRunningTimeOnly) {
  TStopwatch w;  // running from here
  Spin(0.05);
  w.Stop();
  const double first = w.RealTime();
  EXPECT_GE(first, 0.05);
  EXPECT_GT(w.CpuTime(), 0.01);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Continue resumes from the last Start, as ROOT's lap timer: the pause counts.
  w.Continue();
  Spin(0.05);
  w.Stop();
  EXPECT_GE(w.RealTime(), first + 0.15);
  EXPECT_EQ(w.Counter(), 1);
  w.Start(kFALSE);
  EXPECT_EQ(w.Counter(), 2);
  w.Start(kTRUE);
  w.Stop();
  EXPECT_LT(w.RealTime(), first);  // the totals started again
  EXPECT_EQ(w.Counter(), 1);
  w.Reset();
  EXPECT_EQ(w.RealTime(), 0);
  testing::internal::CaptureStdout();
  w.Print();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Real time 0:00:00, CP time 0.000\n");
}

TEST(Timing, BenchmarkLinesAndTotals) {
  TBenchmark b;
  b.Start("work");
  Spin(0.03);
  testing::internal::CaptureStdout();
  b.Show("work");
  const std::string line = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(std::regex_match(line, std::regex("work      : Real Time = +[0-9]+\\.[0-9]{2} seconds Cpu Time = +[0-9]+\\.[0-9]{2} seconds\n")))
      << line;
  EXPECT_GE(b.GetRealTime("work"), 0.03f);
  EXPECT_GT(b.GetCpuTime("work"), 0.0f);
  EXPECT_EQ(b.GetRealTime("other"), 0.0f);
  b.Start("other");
  b.Stop("other");
  Float_t rt = 0, cp = 0;
  testing::internal::CaptureStdout();
  b.Summary(rt, cp);
  const std::string summary = testing::internal::GetCapturedStdout();
  EXPECT_FLOAT_EQ(rt, b.GetRealTime("work") + b.GetRealTime("other"));
  EXPECT_NE(summary.find("TOTAL     : Real Time ="), std::string::npos) << summary;
  ASSERT_NE(gBenchmark, nullptr);
  EXPECT_EQ(gBenchmark->GetBench("none"), -1);
}

}  // namespace
