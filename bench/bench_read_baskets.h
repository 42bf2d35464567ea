// Shared by the reading benchmarks: the run files they read (made by the demo generator and
// kept in the build tree) and the raw baskets of "ADCProcessed", which give the bounds that
// the reading is held against: libdeflate decompressing and compressing the same baskets,
// and a plain sum over the decompressed data.
#ifndef BENCH_READ_BASKETS_H
#define BENCH_READ_BASKETS_H

#include <fcntl.h>
#include <unistd.h>

#include <libdeflate.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "DemoTree.h"
#include "TBranch.h"
#include "TFile.h"
#include "TTree.h"

namespace bench {

inline std::string DataDir() { return BENCH_DATA_DIR; }

// A processed laser run (150 V, seed 1) with `events` entries, written once and reused.
inline std::string RunFile(long events) {
  namespace fs = std::filesystem;
  const std::string dir = DataDir();
  fs::create_directories(dir);
  const std::string path = dir + "/bench-" + std::to_string(events) + "-150V-las.root";
  if (!fs::exists(path)) {
    const demo::PedestalSet peds = demo::MakePedestals(1);
    const std::string tmp = path + ".part";
    if (!demo::WriteLaserRun(tmp, 150, events, 1, demo::LaserModel{}, peds.las1))
      throw std::runtime_error("cannot write " + tmp);
    fs::rename(tmp, path);
  }
  return path;
}

// One basket as it is stored: the compressed record after its key header.
struct Basket {
  std::vector<unsigned char> record;
  size_t objlen = 0;  // uncompressed size
};

struct Baskets {
  std::vector<Basket> baskets;
  size_t totalObjlen = 0;
  size_t totalRecord = 0;
};

inline std::uint32_t Be32(const unsigned char* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
inline std::uint16_t Be16(const unsigned char* p) { return std::uint16_t((p[0] << 8) | p[1]); }

// Reads the keys of the branch's baskets straight from the file: Nbytes (4), version (2),
// ObjLen (4), date (4), KeyLen (2), ...; the record is bytes KeyLen..Nbytes of the key.
inline Baskets LoadBaskets(const std::string& path, const char* branchName = "ADCProcessed") {
  TFile* f = TFile::Open(path.c_str());
  if (!f) throw std::runtime_error("cannot open " + path);
  auto* tree = dynamic_cast<TTree*>(f->Get("EventInfo"));
  TBranch* br = tree ? tree->GetBranch(branchName) : nullptr;
  if (!br) throw std::runtime_error("no EventInfo/" + std::string(branchName) + " in " + path);
  std::vector<Long64_t> seeks = br->GetBasketSeekArray();
  std::vector<Int_t> bytes = br->GetBasketBytesArray();
  const Int_t n = br->GetWriteBasket();
  f->Close();
  delete f;

  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  Baskets out;
  for (Int_t i = 0; i < n; ++i) {
    std::vector<unsigned char> key(bytes[i]);
    if (::pread(fd, key.data(), key.size(), seeks[i]) != static_cast<ssize_t>(key.size())) {
      ::close(fd);
      throw std::runtime_error("short read in " + path);
    }
    const size_t nbytes = Be32(&key[0]);
    const size_t objlen = Be32(&key[6]);
    const size_t keylen = Be16(&key[14]);
    Basket b;
    b.objlen = objlen;
    b.record.assign(key.begin() + keylen, key.begin() + nbytes);
    out.totalObjlen += objlen;
    out.totalRecord += b.record.size();
    out.baskets.push_back(std::move(b));
  }
  ::close(fd);
  return out;
}

// Decompresses one record of ROOT's zlib blocks ("ZL", method, 3-byte compressed and
// uncompressed sizes, little-endian) into dst. Stored (uncompressed) records are copied.
inline bool InflateRecord(libdeflate_decompressor* d, const Basket& b, unsigned char* dst) {
  if (b.record.size() == b.objlen) {
    std::copy(b.record.begin(), b.record.end(), dst);
    return true;
  }
  size_t in = 0, outPos = 0;
  while (outPos < b.objlen) {
    if (in + 9 > b.record.size()) return false;
    const unsigned char* h = &b.record[in];
    if (h[0] != 'Z' || h[1] != 'L') return false;
    const size_t c = h[3] | (h[4] << 8) | (size_t(h[5]) << 16);
    const size_t u = h[6] | (h[7] << 8) | (size_t(h[8]) << 16);
    size_t actual = 0;
    if (in + 9 + c > b.record.size() || outPos + u > b.objlen) return false;
    if (libdeflate_zlib_decompress(d, h + 9, c, dst + outPos, u, &actual) != LIBDEFLATE_SUCCESS ||
        actual != u)
      return false;
    in += 9 + c;
    outPos += u;
  }
  return true;
}

inline size_t LargestObjlen(const Baskets& all) {
  size_t m = 0;
  for (const Basket& b : all.baskets) m = std::max(m, b.objlen);
  return m;
}

}  // namespace bench

#endif

// ---- Reporting helpers of the benchmark programs ----------------------------------------
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <numeric>

#include <benchmark/benchmark.h>

namespace bench {

// The bound a reading figure is held against: libdeflate decompressing every basket of `b`
// into one reused buffer, once per iteration.
inline void RunInflateBound(benchmark::State& state, const Baskets& b) {
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  std::vector<unsigned char> out(LargestObjlen(b));
  for (auto _ : state) {
    for (const Basket& k : b.baskets)
      if (!InflateRecord(d, k, out.data())) {
        state.SkipWithError("basket does not decompress");
        break;
      }
    benchmark::DoNotOptimize(out.data());
  }
  libdeflate_free_decompressor(d);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * b.totalObjlen));
  state.counters["ratio"] = static_cast<double>(b.totalObjlen) / static_cast<double>(b.totalRecord);
}

// Memory bandwidth: a plain sum over all of `b` decompressed into one array.
inline void RunSumBound(benchmark::State& state, const Baskets& b) {
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  std::vector<std::uint64_t> all((b.totalObjlen + 7) / 8, 0);
  auto* dst = reinterpret_cast<unsigned char*>(all.data());
  for (const Basket& k : b.baskets) {
    if (!InflateRecord(d, k, dst)) {
      state.SkipWithError("basket does not decompress");
      break;
    }
    dst += k.objlen;
  }
  libdeflate_free_decompressor(d);
  for (auto _ : state) {
    std::uint64_t s = std::accumulate(all.begin(), all.end(), std::uint64_t{0});
    benchmark::DoNotOptimize(s);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * all.size() * 8));
}

// This process's peak resident memory in KiB (VmHWM of /proc/self/status), or -1.
inline long OwnPeakRssKiB() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long kib = -1;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
  std::fclose(f);
  return kib;
}

// Runs this same program with `args` in a child process; false when it could not be run or
// did not exit with 0, else its standard output in `out`.
inline bool RunChild(const std::vector<std::string>& args, std::string* out) {
  std::vector<char*> argv;
  static char self[] = "/proc/self/exe";
  argv.push_back(self);
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int fds[2];
  if (::pipe(fds) != 0) return false;
  std::fflush(stdout);
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    ::dup2(fds[1], 1);
    ::close(fds[0]);
    ::close(fds[1]);
    ::execv("/proc/self/exe", argv.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  out->clear();
  char buf[4096];
  ssize_t n;
  while ((n = ::read(fds[0], buf, sizeof buf)) > 0) out->append(buf, size_t(n));
  ::close(fds[0]);
  int status = 0;
  return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The number after the last "<key> " in a child's output, or -1.
inline double FigureIn(const std::string& out, const std::string& key) {
  const size_t at = out.rfind(key + " ");
  return at == std::string::npos ? -1 : std::atof(out.c_str() + at + key.size() + 1);
}

// The number after the last "<key> " a child printed, or -1 (child failed, key missing).
inline double ChildFigure(const std::vector<std::string>& args, const std::string& key) {
  std::string out;
  return RunChild(args, &out) ? FigureIn(out, key) : -1;
}

// Runs this same program with `args` in a child process, which is to print "VmHWM <KiB>"
// (its own peak, from OwnPeakRssKiB) on stdout as its last line; returns that figure, or -1
// when the child failed. The peak is the child's own address space after exec, so nothing
// the parent allocated is counted (getrusage's ru_maxrss would keep the pre-exec peak of
// the forked copy of the parent).
inline long ChildPeakRssKiB(const std::vector<std::string>& args) {
  return long(ChildFigure(args, "VmHWM"));
}

// Milliseconds of wall-clock time since the steady clock's epoch, for the children's timings.
inline double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Sends stdout to /dev/null while it lives (the suite's functions report on stdout).
class MuteStdout {
 public:
  MuteStdout() {
    std::fflush(stdout);
    saved_ = ::dup(1);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::close(null);
  }
  ~MuteStdout() {
    std::fflush(stdout);
    ::dup2(saved_, 1);
    ::close(saved_);
  }

 private:
  int saved_;
};

// The console reporter, keeping each run's counters so that the program can print the
// ratios of the figures to their bounds at the end.
class Reporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal.
  Reporter() : ConsoleReporter(::isatty(1) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      auto& c = counters_[r.benchmark_name()];
      for (const auto& kv : r.counters) c[kv.first] = kv.second.value;
      auto bps = r.counters.find("bytes_per_second");
      if (r.run_type == Run::RT_Iteration && bps != r.counters.end())
        repetitions_[r.benchmark_name()].push_back(bps->second.value);
    }
  }
  // The bytes per second of each repetition of a benchmark (one entry without repetitions).
  std::vector<double> Repetitions(const std::string& name) const {
    auto it = repetitions_.find(name);
    return it == repetitions_.end() ? std::vector<double>() : it->second;
  }
  // The counter of a benchmark (its median when repetitions were asked), or -1.
  double Get(const std::string& name, const std::string& counter) const {
    for (const std::string& n : {name + "_median", name}) {
      auto it = counters_.find(n);
      if (it == counters_.end()) continue;
      auto c = it->second.find(counter);
      if (c != it->second.end()) return c->second;
    }
    return -1;
  }

 private:
  std::map<std::string, std::map<std::string, double>> counters_;
  std::map<std::string, std::vector<double>> repetitions_;
};

// A line "what: X MB/s = R x bound (Y MB/s)" (MB = 1e6 bytes), or a note when one is missing.
inline void PrintRatio(const Reporter& rep, const std::string& what, const std::string& name,
                       const std::string& boundWhat, const std::string& boundName, double goal) {
  const double v = rep.Get(name, "bytes_per_second");
  const double b = rep.Get(boundName, "bytes_per_second");
  if (v <= 0 || b <= 0) {
    std::printf("%s: not measured in this run\n", what.c_str());
    return;
  }
  std::printf("%s: %.0f MB/s = %.2f x %s (%.0f MB/s); goal >= %.2f: %s\n", what.c_str(), v / 1e6,
              v / b, boundWhat.c_str(), b / 1e6, goal, v / b >= goal ? "met" : "NOT met");
  // With repetitions the line above is of the medians; each repetition against the bound's
  // median too, so that a slow one shows.
  const std::vector<double> reps = rep.Repetitions(name);
  if (reps.size() < 2) return;
  int met = 0;
  std::printf("  each of %zu repetitions:", reps.size());
  for (double r : reps) {
    std::printf(" %.2f", r / b);
    met += r / b >= goal;
  }
  std::printf(" x; goal met in %d of %zu\n", met, reps.size());
}

}  // namespace bench
