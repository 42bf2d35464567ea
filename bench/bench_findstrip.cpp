// FindStrip on a 100 000-event processed laser run of the demo generator, against
// libdeflate decompressing the same baskets alone and a plain sum over the decompressed
// data; its peak memory is measured in a child process that runs FindStrip once.
//
// Run: bench_findstrip [benchmark flags]. The last lines give the speed as a fraction of
// libdeflate's and the peak resident memory.
#include <cmath>
#include <cstring>

#include "FindStrip.h"
#include "TROOT.h"
#include "bench_read_baskets.h"

namespace {

constexpr long kEvents = 100000;

const bench::Baskets& RunBaskets() {
  static const bench::Baskets b = bench::LoadBaskets(bench::RunFile(kEvents));
  return b;
}

std::string OutputDir() {
  const std::string dir = bench::DataDir() + "/findstrip-out";
  std::filesystem::create_directories(dir + "/Figures");
  return dir;
}

// One call of the strip finder; true when it found a channel and a side.
bool RunFindStrip(const std::string& input, const std::string& outDir) {
  int strip = -1;
  std::string direction;
  FindStrip(input, outDir + "/FindStrip-bench.root", TString((outDir + "/Figures").c_str()), &strip,
            &direction);
  return strip >= 0 && !direction.empty();
}

void BM_FindStrip(benchmark::State& state) {
  const std::string input = bench::RunFile(kEvents);
  const std::string outDir = OutputDir();
  const bench::Baskets& b = RunBaskets();
  for (auto _ : state) {
    bool ok;
    {
      bench::MuteStdout mute;
      ok = RunFindStrip(input, outDir);
    }
    if (!ok) {
      state.SkipWithError("FindStrip found no strip");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.totalObjlen));
}

// The same with implicit multi-threading on a pool of state.range(0) threads: the baskets are
// decompressed ahead on the pool while FindStrip's loop decodes and sums.
void BM_FindStripImplicitMT(benchmark::State& state) {
  ROOT::EnableImplicitMT(UInt_t(state.range(0)));
  BM_FindStrip(state);
  ROOT::DisableImplicitMT();
}

// The first FindStrip of a process, with the pool of 4: each repetition a fresh child process
// (threads not yet started, no buffer yet touched, fonts not yet loaded), timed by the child
// around the call alone.
void BM_FindStripImplicitMTFreshProcess(benchmark::State& state) {
  const std::string input = bench::RunFile(kEvents);
  const std::string outDir = OutputDir();
  const bench::Baskets& b = RunBaskets();
  for (auto _ : state) {
    const double ms = bench::ChildFigure({"--child-findstrip-mt4", input, outDir}, "ms");
    if (ms <= 0) {
      state.SkipWithError("child run failed");
      break;
    }
    state.SetIterationTime(ms / 1e3);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.totalObjlen));
}

void BM_InflateBaskets(benchmark::State& state) { bench::RunInflateBound(state, RunBaskets()); }

void BM_SumDecompressed(benchmark::State& state) { bench::RunSumBound(state, RunBaskets()); }

// Peak resident memory of a fresh process running FindStrip once on the same run.
void BM_FindStripPeakMemory(benchmark::State& state) {
  const std::string input = bench::RunFile(kEvents);
  const std::string outDir = OutputDir();
  long kib = -1, mtKib = -1;
  for (auto _ : state) {
    kib = bench::ChildPeakRssKiB({"--child-findstrip", input, outDir});
    mtKib = bench::ChildPeakRssKiB({"--child-findstrip-mt4", input, outDir});
  }
  if (kib < 0 || mtKib < 0) {
    state.SkipWithError("child run failed");
    return;
  }
  state.counters["peak_rss_MiB"] = kib / 1024.0;
  state.counters["peak_rss_MiB_mt4"] = mtKib / 1024.0;
}

BENCHMARK(BM_FindStrip)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FindStripImplicitMT)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FindStripImplicitMTFreshProcess)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateBaskets)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SumDecompressed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FindStripPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && (std::strcmp(argv[1], "--child-findstrip") == 0 ||
                    std::strcmp(argv[1], "--child-findstrip-mt4") == 0)) {
    if (std::strcmp(argv[1], "--child-findstrip-mt4") == 0) ROOT::EnableImplicitMT(4);
    bool ok;
    const double start = bench::NowMs();
    {
      bench::MuteStdout mute;
      ok = RunFindStrip(argv[2], argv[3]);
    }
    const double ms = bench::NowMs() - start;
    if (!ok) return 1;
    std::printf("ms %.3f\nVmHWM %ld\n", ms, bench::OwnPeakRssKiB());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);

  std::printf("\n");
  bench::PrintRatio(reporter, "FindStrip, 100000 events", "BM_FindStrip/real_time",
                    "libdeflate decompression", "BM_InflateBaskets/real_time", 0.7);
  bench::PrintRatio(reporter, "FindStrip, 100000 events, implicit MT on 4 threads",
                    "BM_FindStripImplicitMT/4/real_time", "one-thread libdeflate decompression",
                    "BM_InflateBaskets/real_time", 1.5);
  bench::PrintRatio(reporter, "the same, first call of a fresh process",
                    "BM_FindStripImplicitMTFreshProcess/iterations:1/repeats:5/manual_time",
                    "one-thread libdeflate decompression", "BM_InflateBaskets/real_time", 1.5);
  const double mtMib =
      reporter.Get("BM_FindStripPeakMemory/iterations:1/real_time", "peak_rss_MiB_mt4");
  if (mtMib >= 0)
    std::printf("FindStrip peak memory, implicit MT on 4 threads: %.1f MiB (goal < 64 MiB: %s)\n",
                mtMib, mtMib < 64 ? "met" : "NOT met");
  const double mib = reporter.Get("BM_FindStripPeakMemory/iterations:1/real_time", "peak_rss_MiB");
  if (mib < 0)
    std::printf("FindStrip peak memory: not measured in this run\n");
  else
    std::printf("FindStrip peak memory: %.1f MiB (goal < 64 MiB: %s)\n", mib, mib < 64 ? "met" : "NOT met");
  benchmark::Shutdown();
  return 0;
}
