// Tree writing and reading speed, beside libdeflate working on the same baskets alone.
//
// BM_WriteTree writes 100 000 entries of a 256-element std::vector<double> with zlib level 1
// and reports bytes/s of uncompressed basket data; BM_ReadTree reads "ADCProcessed" back and
// averages every channel, reporting MB/s of uncompressed basket data. Each also times
// libdeflate compressing (inflating) exactly those baskets and reports the ratio of the two
// rates; BM_ReadTree also reports the peak resident memory of a separate process doing the
// same read (VmHWM).
#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "TBranch.h"
#include "TFile.h"
#include "TTree.h"
#include "io/Compression.h"

namespace {

constexpr int kEntries = 100000;
constexpr int kChannels = 256;

// Files go to memory (/dev/shm) unless TMPDIR names a place: the figures are those of the
// library, not of the disk under it.
std::string ScratchPath(const char* what) {
  const char* dir = std::getenv("TMPDIR");
  std::string base = dir && *dir ? dir : (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
  return base + "/rootlite-bench-" + what + "-" + std::to_string(getpid()) + ".root";
}

// Pedestal-subtracted ADC values: noise with one decimal, a laser signal on a few channels.
void FillEvent(std::mt19937& rng, std::vector<double>& v) {
  std::normal_distribution<double> noise(0.0, 3.0);
  v.resize(kChannels);
  for (int c = 0; c < kChannels; ++c) v[size_t(c)] = std::round(noise(rng) * 10) / 10;
  for (int c = 98; c < 103; ++c) v[size_t(c)] += 60 - 10 * std::abs(c - 100);
}

// Events made once, outside the timed writing; 4096 distinct events are far more than one
// basket's compression window sees.
const std::vector<std::vector<double>>& EventPool() {
  static const std::vector<std::vector<double>> pool = [] {
    std::vector<std::vector<double>> p(4096);
    std::mt19937 rng(12345);
    for (auto& v : p) FillEvent(rng, v);
    return p;
  }();
  return pool;
}

void WriteFile(const std::string& path) {
  const auto& pool = EventPool();
  TFile f(path.c_str(), "RECREATE", "", 101);
  auto* t = new TTree("EventInfo", "processed events");
  auto* v = new std::vector<double>;
  t->Branch("ADCProcessed", &v);
  for (int i = 0; i < kEntries; ++i) {
    *v = pool[size_t(i) % pool.size()];
    t->Fill();
  }
  f.Write();
  f.Close();
  delete v;
}

struct Basket {
  std::vector<char> record;   // as stored: key header, then the compressed blocks
  std::vector<char> payload;  // uncompressed object bytes
  int keylen = 0;
};

// The baskets of ADCProcessed, as stored and uncompressed.
std::vector<Basket> LoadBaskets(const std::string& path) {
  std::vector<Basket> out;
  std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
  auto* t = f->Get<TTree>("EventInfo");
  TBranch* b = t->GetBranch("ADCProcessed");
  for (Int_t k = 0; k < b->GetWriteBasket(); ++k) {
    Basket bk;
    bk.record.resize(size_t(b->GetBasketBytesArray()[size_t(k)]));
    f->ReadAt(b->GetBasketSeekArray()[size_t(k)], bk.record.data(), bk.record.size());
    auto be32 = [&](size_t p) {
      return int(uint32_t(uint8_t(bk.record[p])) << 24 | uint32_t(uint8_t(bk.record[p + 1])) << 16 |
                 uint32_t(uint8_t(bk.record[p + 2])) << 8 | uint32_t(uint8_t(bk.record[p + 3])));
    };
    const int objlen = be32(6);
    bk.keylen = int(uint8_t(bk.record[14])) << 8 | int(uint8_t(bk.record[15]));
    bk.payload.resize(size_t(objlen));
    rootlite::Decompress(bk.record.data() + bk.keylen, bk.record.size() - size_t(bk.keylen),
                         bk.payload.data(), bk.payload.size(), nullptr);
    out.push_back(std::move(bk));
  }
  return out;
}

size_t PayloadBytes(const std::vector<Basket>& baskets) {
  size_t n = 0;
  for (const Basket& b : baskets) n += b.payload.size();
  return n;
}

double Seconds(std::chrono::steady_clock::time_point a) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

// libdeflate alone: zlib level 1 over every basket payload; returns seconds of the best of 3.
double DeflateAlone(const std::vector<Basket>& baskets) {
  libdeflate_compressor* c = libdeflate_alloc_compressor(1);
  std::vector<char> out(64 * 1024);
  double best = 1e30;
  size_t sink = 0;
  for (int rep = 0; rep < 3; ++rep) {
    const auto start = std::chrono::steady_clock::now();
    for (const Basket& b : baskets) {
      if (out.size() < b.payload.size()) out.resize(b.payload.size());
      sink += libdeflate_zlib_compress(c, b.payload.data(), b.payload.size(), out.data(),
                                       out.size());
    }
    best = std::min(best, Seconds(start));
  }
  benchmark::DoNotOptimize(sink);
  libdeflate_free_compressor(c);
  return best;
}

// libdeflate alone: inflating every block of every basket; seconds of the best of 3.
double InflateAlone(const std::vector<Basket>& baskets) {
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  std::vector<char> out(64 * 1024);
  double best = 1e30;
  for (int rep = 0; rep < 3; ++rep) {
    const auto start = std::chrono::steady_clock::now();
    for (const Basket& b : baskets) {
      size_t in = size_t(b.keylen), done = 0;
      if (out.size() < b.payload.size()) out.resize(b.payload.size());
      while (done < b.payload.size()) {
        const uint8_t* h = reinterpret_cast<const uint8_t*>(b.record.data() + in);
        const size_t csize = h[3] | h[4] << 8 | size_t(h[5]) << 16;
        const size_t usize = h[6] | h[7] << 8 | size_t(h[8]) << 16;
        size_t got = 0;
        libdeflate_zlib_decompress(d, h + 9, csize, out.data() + done, usize, &got);
        in += 9 + csize;
        done += usize;
      }
      benchmark::DoNotOptimize(out.data());
    }
    best = std::min(best, Seconds(start));
  }
  libdeflate_free_decompressor(d);
  return best;
}

// Reads ADCProcessed and averages every channel, as the strip finder does.
double ReadAndAverage(const std::string& path, std::vector<double>& mean) {
  std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
  auto* t = f->Get<TTree>("EventInfo");
  std::vector<double>* v = nullptr;
  TBranch* b = nullptr;
  t->SetBranchAddress("ADCProcessed", &v, &b);
  mean.assign(kChannels, 0.0);
  const Long64_t n = t->GetEntries();
  for (Long64_t i = 0; i < n; ++i) {
    if (t->GetEntry(i, 0) <= 0) return -1;
    for (int c = 0; c < kChannels; ++c) mean[size_t(c)] += v->at(size_t(c));
  }
  for (double& m : mean) m /= double(n);
  return double(n);
}

long PeakResidentKiB() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long kib = -1;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::atol(line + 6);
  std::fclose(f);
  return kib;
}

// Peak memory of the read alone, in a fresh process: this program run with --read-peak.
long PeakOfSeparateRead(const std::string& path) {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return -1;
  self[n] = 0;
  const std::string cmd = std::string(self) + " --read-peak " + path;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  long kib = -1;
  if (std::fscanf(p, "%ld", &kib) != 1) kib = -1;
  pclose(p);
  return kib;
}

const std::string& ReadFile() {
  static const std::string path = [] {
    std::string p = ScratchPath("read");
    WriteFile(p);
    return p;
  }();
  return path;
}

void BM_WriteTree(benchmark::State& state) {
  const std::string path = ScratchPath("write");
  EventPool();
  double treeSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    WriteFile(path);
    const double t = Seconds(start);
    treeSeconds += t;
    state.SetIterationTime(t);
  }
  treeSeconds /= double(state.iterations());
  const std::vector<Basket> baskets = LoadBaskets(path);
  std::remove(path.c_str());
  const double bytes = double(PayloadBytes(baskets));
  const double deflateSeconds = DeflateAlone(baskets);
  state.SetBytesProcessed(int64_t(bytes) * int64_t(state.iterations()));
  state.counters["tree_MBps"] = bytes / treeSeconds / 1e6;
  state.counters["libdeflate_MBps"] = bytes / deflateSeconds / 1e6;
  state.counters["ratio"] = deflateSeconds / treeSeconds;  // target >= 0.8
  state.counters["baskets"] = double(baskets.size());
}

void BM_ReadTree(benchmark::State& state) {
  const std::string& path = ReadFile();
  std::vector<double> mean;
  double treeSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (ReadAndAverage(path, mean) != kEntries) state.SkipWithError("reading failed");
    const double t = Seconds(start);
    treeSeconds += t;
    state.SetIterationTime(t);
  }
  treeSeconds /= double(state.iterations());
  const std::vector<Basket> baskets = LoadBaskets(path);
  const double bytes = double(PayloadBytes(baskets));
  const double inflateSeconds = InflateAlone(baskets);
  state.SetBytesProcessed(int64_t(bytes) * int64_t(state.iterations()));
  state.counters["tree_MBps"] = bytes / treeSeconds / 1e6;
  state.counters["libdeflate_MBps"] = bytes / inflateSeconds / 1e6;
  state.counters["ratio"] = inflateSeconds / treeSeconds;  // target >= 0.7
  state.counters["peak_MiB"] = double(PeakOfSeparateRead(path)) / 1024.0;  // target < 64
  state.counters["mean_ch100"] = mean[100];
}

BENCHMARK(BM_WriteTree)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTree)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--read-peak") == 0) {
    std::vector<double> mean;
    if (ReadAndAverage(argv[2], mean) != kEntries) return 1;
    std::printf("%ld\n", PeakResidentKiB());
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!ReadFile().empty()) std::remove(ReadFile().c_str());
  return 0;
}
