// TTree::Draw("ADCProcessed[12]", "", "goff") over a demo run, against libdeflate
// decompressing the same baskets on one thread and against JSROOT's treeDraw of the same
// expression (timed in node when node and the jsroot package of tests/interop are there).
//
// Also the same draw with implicit multi-threading on 4 threads (meant to be run pinned to
// four cores: taskset -c 0-3), and every channel of every entry (the implicit loop).
//
// Run: bench_tree_draw [benchmark flags]. At the end it prints the ratios and the peak
// memory of one 100 000-entry draw, measured in a child process.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "TH1.h"
#include "TROOT.h"
#include "bench_read_baskets.h"

namespace {

const char kExpression[] = "ADCProcessed[12]";

const std::map<long, bench::Baskets>& AllBaskets(long events) {
  static std::map<long, bench::Baskets> cache;
  if (!cache.count(events)) cache[events] = bench::LoadBaskets(bench::RunFile(events));
  return cache;
}

// Opens the run and draws the expression; the number of values drawn, -1 on failure.
Long64_t DrawOnce(const std::string& path, const char* expression = kExpression) {
  TFile* f = TFile::Open(path.c_str());
  if (!f) return -1;
  Long64_t rows = -1;
  if (auto* tree = dynamic_cast<TTree*>(f->Get("EventInfo"))) rows = tree->Draw(expression, "", "goff");
  f->Close();
  delete f;
  return rows;
}

void BM_DrawElement(benchmark::State& state) {
  const long events = state.range(0);
  const std::string path = bench::RunFile(events);
  const bench::Baskets& b = AllBaskets(events).at(events);
  for (auto _ : state) {
    const Long64_t rows = DrawOnce(path);
    if (rows != events) {
      state.SkipWithError("drawing failed");
      break;
    }
    benchmark::DoNotOptimize(rows);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.totalObjlen));
}

// The same with implicit multi-threading on a pool of 4 threads (baskets decompressed
// ahead on the pool while the draw decodes and fills).
void BM_DrawElementImplicitMT(benchmark::State& state) {
  ROOT::EnableImplicitMT(4);
  BM_DrawElement(state);
  ROOT::DisableImplicitMT();
}

// The first draw of a process with the pool of 4: each repetition a fresh child process
// (threads not yet started, no buffer yet touched), timed by the child around the draw alone.
void BM_DrawElementImplicitMTFreshProcess(benchmark::State& state) {
  const long events = state.range(0);
  const std::string path = bench::RunFile(events);
  const bench::Baskets& b = AllBaskets(events).at(events);
  double kib = -1;
  for (auto _ : state) {
    std::string out;
    const double ms = bench::RunChild({"--child-draw-mt4", path}, &out) ? bench::FigureIn(out, "ms") : -1;
    if (ms <= 0) {
      state.SkipWithError("child run failed");
      break;
    }
    state.SetIterationTime(ms / 1e3);
    kib = bench::FigureIn(out, "VmHWM");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.totalObjlen));
  state.counters["peak_rss_MiB"] = kib / 1024.0;
}

// Every channel of every entry (the implicit loop): 256 values an entry.
void BM_DrawAllChannels(benchmark::State& state) {
  const long events = state.range(0);
  const std::string path = bench::RunFile(events);
  const bench::Baskets& b = AllBaskets(events).at(events);
  for (auto _ : state) {
    const Long64_t rows = DrawOnce(path, "ADCProcessed");
    if (rows != events * demo::kChannels) {
      state.SkipWithError("drawing failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.totalObjlen));
}

void BM_InflateBaskets(benchmark::State& state) {
  bench::RunInflateBound(state, AllBaskets(state.range(0)).at(state.range(0)));
}

BENCHMARK(BM_DrawElement)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawElementImplicitMT)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrawElementImplicitMTFreshProcess)
    ->Arg(100000)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawAllChannels)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InflateBaskets)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The jsroot package next to the interop tests of this source tree.
std::string JsrootDir() {
  std::string here = __FILE__;
  here = here.substr(0, here.rfind('/'));
  return here + "/../tests/interop/node_modules/jsroot";
}

// JSROOT's best time in milliseconds for the same draw, or -1 when it cannot be run.
double JsrootMilliseconds(const std::string& path) {
  const std::string dir = JsrootDir();
  if (!std::filesystem::exists(dir + "/modules/main.mjs")) return -1;
  std::string here = __FILE__;
  here = here.substr(0, here.rfind('/'));
  const std::string cmd = "node '" + here + "/jsroot-tree-draw.mjs' '" + dir + "' '" + path +
                          "' EventInfo '" + kExpression + "' 3 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  double ms = -1, drawn = 0;
  if (std::fscanf(p, "ms %lf entries %lf", &ms, &drawn) != 2) ms = -1;
  pclose(p);
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  // Child mode: one draw of a run file, for the peak-memory figure, or with the pool of 4,
  // for the time of a fresh process's first draw.
  if (argc == 3 && (std::strcmp(argv[1], "--child-draw") == 0 ||
                    std::strcmp(argv[1], "--child-draw-mt4") == 0)) {
    if (std::strcmp(argv[1], "--child-draw-mt4") == 0) ROOT::EnableImplicitMT(4);
    const double start = bench::NowMs();
    if (DrawOnce(argv[2]) < 0) return 1;
    const double ms = bench::NowMs() - start;
    std::printf("ms %.3f\nVmHWM %ld\n", ms, bench::OwnPeakRssKiB());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\n");
  bench::PrintRatio(reporter, "Draw(\"ADCProcessed[12]\", \"\", \"goff\"), 100000 entries",
                    "BM_DrawElement/100000/real_time", "libdeflate decompression",
                    "BM_InflateBaskets/100000/real_time", 0.8);
  bench::PrintRatio(reporter, "the same with ROOT::EnableImplicitMT(4)",
                    "BM_DrawElementImplicitMT/100000/real_time", "libdeflate decompression",
                    "BM_InflateBaskets/100000/real_time", 1.5);
  bench::PrintRatio(reporter, "the same, first draw of a fresh process",
                    "BM_DrawElementImplicitMTFreshProcess/100000/iterations:1/repeats:5/manual_time",
                    "libdeflate decompression", "BM_InflateBaskets/100000/real_time", 1.5);
  bench::PrintRatio(reporter, "Draw(\"ADCProcessed\", \"\", \"goff\"), 100000 entries x 256 values",
                    "BM_DrawAllChannels/100000/real_time", "libdeflate decompression",
                    "BM_InflateBaskets/100000/real_time", 0);
  const std::string path = bench::RunFile(100000);
  // Milliseconds of one draw, from its bytes per second over the branch's baskets.
  const double rate = reporter.Get("BM_DrawElement/100000/real_time", "bytes_per_second");
  const double ours = rate > 0 ? 1e3 * double(AllBaskets(100000).at(100000).totalObjlen) / rate : -1;
  const double js = JsrootMilliseconds(path);
  if (js < 0 || ours <= 0)
    std::printf("JSROOT treeDraw: not measured (node or tests/interop/node_modules/jsroot missing)\n");
  else
    std::printf("JSROOT treeDraw of the same expression: %.0f ms (best of 3) = %.1f x this Draw (%.1f ms); goal >= 20: %s\n",
                js, js / ours, ours, js / ours >= 20 ? "met" : "NOT met");
  const long kib = bench::ChildPeakRssKiB({"--child-draw", path});
  if (kib < 0)
    std::printf("peak memory of a 100000-entry draw: child failed\n");
  else
    std::printf("peak memory of a 100000-entry draw: %.1f MiB (goal < 64 MiB: %s)\n", kib / 1024.0,
                kib < 64 * 1024 ? "met" : "NOT met");
  const double mtMib = reporter.Get(
      "BM_DrawElementImplicitMTFreshProcess/100000/iterations:1/repeats:5/manual_time", "peak_rss_MiB");
  if (mtMib > 0)
    std::printf("peak memory of a 100000-entry draw, implicit MT on 4 threads: %.1f MiB (goal < 64 MiB: %s)\n",
                mtMib, mtMib < 64 ? "met" : "NOT met");
  benchmark::Shutdown();
  return 0;
}
