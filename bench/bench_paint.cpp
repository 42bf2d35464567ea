// Saving the nine figures of a pedestal analysis (four overlays, four colz maps, one
// histogram) to PDF under the house style; reports the time per figure.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "../rootlite/tests/test_painter_pad_figures.h"
#include "TList.h"

namespace {

namespace fs = std::filesystem;

// Makes and saves one figure, then deletes its canvas (the histograms stay in gROOT, as the
// programs leave them).
template <typename Make>
void SaveFigure(const fs::path& dir, const std::string& name, Make make) {
  TCanvas* c = make(name);
  c->SaveAs((dir / (name + ".pdf")).string().c_str());
  delete c;
}

void BM_SaveNineFigures(benchmark::State& state) {
  figures::HouseStyle();
  const fs::path dir = fs::temp_directory_path() / ("bench_paint_" + std::to_string(getpid()));
  fs::create_directories(dir);
  int round = 0;
  for (auto _ : state) {
    const std::string tag = "r" + std::to_string(round++) + "_";
    for (int i = 0; i < 4; ++i)
      SaveFigure(dir, tag + "overlay" + std::to_string(i),
                 [](const std::string& n) { return figures::MakeOverlay(n).canvas; });
    for (int i = 0; i < 4; ++i)
      SaveFigure(dir, tag + "colz" + std::to_string(i),
                 [](const std::string& n) { return figures::MakeColz(n); });
    SaveFigure(dir, tag + "hist", [](const std::string& n) { return figures::MakeHitMap(n); });
    state.PauseTiming();
    // Histograms of this round are not needed any more.
    if (TList* objs = gROOT->GetList()) objs->Delete();
    state.ResumeTiming();
  }
  fs::remove_all(dir);
  state.counters["time_per_figure"] =
      benchmark::Counter(9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SaveNineFigures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
