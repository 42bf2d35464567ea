// Writes processed-run ROOT files as the test stand's pre-processing leaves
// them: a tree "EventInfo" with a std::vector<double> branch "ADCProcessed",
// and one TH1D "hADCPedSub<ch>" per readout channel.
#ifndef SUITE_TESTS_SUITE_RUN_FIXTURES_H
#define SUITE_TESTS_SUITE_RUN_FIXTURES_H

#include <functional>
#include <string>
#include <vector>

#include "TFile.h"
#include "TH1D.h"
#include "TTree.h"

namespace suite_test {

struct RunFile {
  // One vector of ADCProcessed values per event.
  std::vector<std::vector<double>> events;
  // The value every hADCPedSub<ch> is filled with once, so its mean is that
  // value; channels for which it returns false get no histogram.
  std::function<double(int)> histogramMean = [](int) { return 0.0; };
  std::function<bool(int)> hasHistogram = [](int) { return true; };
  bool withTree = true;
  const char* branchName = "ADCProcessed";
};

// Events whose per-channel averages are `averages`: two events at the
// average minus and plus one.
inline std::vector<std::vector<double>> EventsAveraging(const std::vector<double>& averages)
{
  std::vector<double> low(averages), high(averages);
  for (double& v : low) v -= 1;
  for (double& v : high) v += 1;
  return {low, high};
}

inline void WriteRunFile(const std::string& path, const RunFile& run)
{
  TFile* f = TFile::Open(path.c_str(), "RECREATE");
  if (!f) throw std::runtime_error("cannot create " + path);
  std::vector<double>* adc = new std::vector<double>;
  if (run.withTree) {
    TTree* tree = new TTree("EventInfo", "events");
    tree->Branch(run.branchName, &adc);
    for (const auto& event : run.events) {
      *adc = event;
      tree->Fill();
    }
  }
  for (int ch = 0; ch < 256; ++ch) {
    if (!run.hasHistogram(ch)) continue;
    TH1D* h = new TH1D(("hADCPedSub" + std::to_string(ch)).c_str(), "", 100, -1000, 1000);
    h->Fill(run.histogramMean(ch));
  }
  f->Write();
  f->Close();
  delete f;
  delete adc;  // after the tree, which reads it through the branch, is gone
}

} // namespace suite_test

#endif
