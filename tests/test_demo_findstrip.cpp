// The strip finder on a run with a short event: it reports the event, returns no result and
// leaves an earlier output file as it was.
#include <gtest/gtest.h>

#include "FindStrip.h"
#include "TFile.h"
#include "TTree.h"
#include "suite_test_util.h"

namespace {

// A run of three events whose second one holds only 100 values.
void WriteShortEventRun(const std::string& path) {
  TFile* f = TFile::Open(path.c_str(), "RECREATE");
  ASSERT_NE(f, nullptr);
  auto* tree = new TTree("EventInfo", "");
  auto* adc = new std::vector<double>;
  tree->Branch("ADCProcessed", &adc);
  for (size_t n : {256u, 100u, 256u}) {
    adc->assign(n, 1.0);
    tree->Fill();
  }
  f->Write();
  f->Close();
  delete f;
  delete adc;
}

TEST(DemoFindStrip, ShortEventStopsBeforeAnyOutputAndLeavesNoResult) {
  suite_test::ScratchDir dir;
  const std::string input = dir.path() + "/short-150V-las.root";
  const std::string output = dir.path() + "/FindStrip-short.root";
  WriteShortEventRun(input);
  suite_test::WriteFile(output, "previous result");
  int strip = -7;
  std::string direction = "unset";
  const std::string out = suite_test::CaptureStdout([&] {
    FindStrip(input, output, TString(dir.path().c_str()), &strip, &direction);
  });
  EXPECT_NE(out.find("Error! Input ROOT file " + input + ": event 1 holds 100 ADCProcessed values, fewer than 256"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("Open output ROOT file"), std::string::npos) << out;
  EXPECT_EQ(strip, -7);
  EXPECT_EQ(direction, "unset");
  std::ifstream in(output);
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "previous result");
}

}  // namespace
