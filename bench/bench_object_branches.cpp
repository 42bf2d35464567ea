// Reading object branches (TBranchElement): a split object with basic, string, array and
// vector members, a collection of vectors (vector<vector<int> >), a vector of strings, a
// split collection of objects (vector<TLorentzVector>) and an unsplit object
// (TLorentzVector at split level 0).
//
// rootlite writes no object branches (only top-level vectors of basic types), so the files
// are ROOT's own, from the shared reference folders; they are small, so one pass opens the
// file and reads its entries as many times as it takes to hold about 32 MiB of uncompressed
// baskets, the file opened again for each reading so that every basket is decompressed
// every time (only the entry loops are timed). BM_ReadObjects/<case> reads every entry of the case's branches with
// TBranch::GetEntry and sums every value of every leaf through TLeaf::GetLen/GetValue;
// BM_InflateObjects/<case> is libdeflate decompressing the same baskets on one thread, as
// many times. The program ends with one summary line a case (the ratio of the two) and the
// peak memory of one read in a child process.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TBranch.h"
#include "TFile.h"
#include "TLeaf.h"
#include "TObjArray.h"
#include "TTree.h"
#include "bench_read_baskets.h"

namespace {

struct Case {
  const char* label;
  const char* file;  // under the shared folder
  const char* tree;
  std::vector<const char*> branches;  // top-level branches read, with their sub-branches
};

const Case kCases[] = {
    {"split object: basics, string, arrays, vectors, vector<string>",
     "root-files-2/uproot-small-evnt-tree-fullsplit.root", "tree", {"evt"}},
    {"vector<vector<int> >", "root-files-3/root_treeproxy_stlvec_tlorentzvec.root",
     "CommonContainersTree",
     {"muonObjSel", "jetObjSel", "tauObjSel", "photonObjSel", "electronObjSel", "truthParents",
      "truthChildren", "truth_jetObjSel"}},
    {"vector<string>", "root-files-3/root_treeproxy_stlvec_tlorentzvec.root",
     "CommonContainersTree", {"channels"}},
    {"split vector<TLorentzVector>", "root-files-3/root_treeproxy_stlvec_tlorentzvec.root",
     "CommonContainersTree",
     {"muon4mom", "jet4mom", "tau4mom", "photon4mom", "electron4mom", "truth4mom",
      "truth_jet4mom"}},
    {"unsplit TLorentzVector", "root-files-3/groot-tlv-split00.root", "tree", {"p4"}},
};
constexpr size_t kPassBytes = 32u << 20;

std::string CasePath(const Case& c) { return std::string(BENCH_SHARED_DIR) + "/" + c.file; }

void Collect(TBranch* br, std::vector<TBranch*>& out) {
  out.push_back(br);
  TObjArray* subs = br->GetListOfBranches();
  for (Int_t i = 0; i < subs->GetEntriesFast(); ++i) Collect(static_cast<TBranch*>(subs->At(i)), out);
}

// The case's branches and all their sub-branches, or empty when one is missing.
std::vector<TBranch*> CaseBranches(TTree* t, const Case& c) {
  std::vector<TBranch*> all;
  for (const char* name : c.branches) {
    TBranch* br = t->GetBranch(name);
    if (!br) return {};
    Collect(br, all);
  }
  return all;
}

// Every basket of the case's branches, as stored.
bench::Baskets CaseBaskets(const Case& c) {
  const std::string path = CasePath(c);
  std::unique_ptr<TFile> f(TFile::Open(path.c_str()));
  auto* t = f ? f->Get<TTree>(c.tree) : nullptr;
  if (!t) throw std::runtime_error("no tree in " + path);
  int fd = ::open(path.c_str(), O_RDONLY);
  bench::Baskets out;
  for (TBranch* br : CaseBranches(t, c)) {
    for (Int_t k = 0; k < br->GetWriteBasket(); ++k) {
      std::vector<unsigned char> key(size_t(br->GetBasketBytesArray()[size_t(k)]));
      if (::pread(fd, key.data(), key.size(), br->GetBasketSeekArray()[size_t(k)]) != ssize_t(key.size()))
        throw std::runtime_error("short read in " + path);
      bench::Basket b;
      b.objlen = bench::Be32(&key[6]);
      b.record.assign(key.begin() + bench::Be16(&key[14]), key.begin() + bench::Be32(&key[0]));
      out.totalObjlen += b.objlen;
      out.totalRecord += b.record.size();
      out.baskets.push_back(std::move(b));
    }
  }
  ::close(fd);
  return out;
}

size_t Readings(const bench::Baskets& b) {
  return b.totalObjlen >= kPassBytes ? 1 : (kPassBytes + b.totalObjlen - 1) / b.totalObjlen;
}

// Opens the file and reads every entry of the case's branches, summing every value of
// every leaf; false when an entry is not read. *seconds gets the time of the entry loop
// (the opening of the file, its streamer infos and tree, left out: on these small files it
// outweighs the reading).
double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// *cpu gets the calling thread's CPU time of the same loop (less moved by the machine's load
// than the time; the background decompression is not in it).
bool ReadCase(const Case& c, double* sum, double* seconds, double* cpu) {
  std::unique_ptr<TFile> f(TFile::Open(CasePath(c).c_str()));
  auto* t = f ? f->Get<TTree>(c.tree) : nullptr;
  if (!t) return false;
  std::vector<TBranch*> tops;
  for (const char* name : c.branches) tops.push_back(t->GetBranch(name));
  std::vector<TLeaf*> leaves;
  for (TBranch* br : CaseBranches(t, c)) {
    TObjArray* l = br->GetListOfLeaves();
    for (Int_t i = 0; i < l->GetEntriesFast(); ++i) leaves.push_back(static_cast<TLeaf*>(l->At(i)));
  }
  if (tops.empty() || leaves.empty()) return false;
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = ThreadCpuSeconds();
  for (Long64_t e = 0; e < t->GetEntries(); ++e) {
    for (TBranch* br : tops)
      if (br->GetEntry(e) <= 0) return false;
    for (TLeaf* leaf : leaves)
      for (Int_t k = 0, n = leaf->GetLen(); k < n; ++k) *sum += leaf->GetValue(k);
  }
  *seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  *cpu += ThreadCpuSeconds() - cpuStart;
  return true;
}

void BM_ReadObjects(benchmark::State& state, const Case* c) {
  const bench::Baskets b = CaseBaskets(*c);
  const size_t readings = Readings(b);
  double sum = 0, cpu = 0;
  for (auto _ : state) {
    double seconds = 0;
    for (size_t r = 0; r < readings; ++r)
      if (!ReadCase(*c, &sum, &seconds, &cpu)) {
        state.SkipWithError("entry not read");
        return;
      }
    state.SetIterationTime(seconds);
  }
  benchmark::DoNotOptimize(sum);
  state.SetBytesProcessed(int64_t(state.iterations() * readings * b.totalObjlen));
  state.counters["readings"] = double(readings);
  state.counters["loop_cpu_ms"] = 1e3 * cpu / double(state.iterations());
}

void BM_InflateObjects(benchmark::State& state, const Case* c) {
  bench::Baskets once = CaseBaskets(*c);
  bench::Baskets b;
  for (size_t r = 0, n = Readings(once); r < n; ++r) {
    b.baskets.insert(b.baskets.end(), once.baskets.begin(), once.baskets.end());
    b.totalObjlen += once.totalObjlen;
    b.totalRecord += once.totalRecord;
  }
  bench::RunInflateBound(state, b);
}

std::string Name(const char* what, size_t i) { return std::string(what) + "/" + std::to_string(i); }

}  // namespace

int main(int argc, char** argv) {
  // Child mode: the readings of one case, for the peak-memory figure.
  if (argc == 3 && std::strcmp(argv[1], "--child-read") == 0) {
    const Case& c = kCases[std::strtoul(argv[2], nullptr, 10) % std::size(kCases)];
    double sum = 0, seconds = 0, cpu = 0;
    for (size_t r = 0, n = Readings(CaseBaskets(c)); r < n; ++r)
      if (!ReadCase(c, &sum, &seconds, &cpu)) return 1;
    std::printf("VmHWM %ld\n", bench::OwnPeakRssKiB());
    return 0;
  }
  std::vector<bool> present;
  for (size_t i = 0; i < std::size(kCases); ++i) {
    present.push_back(std::filesystem::exists(CasePath(kCases[i])));
    if (!present.back()) continue;
    benchmark::RegisterBenchmark(Name("BM_ReadObjects", i).c_str(), BM_ReadObjects, &kCases[i])
        ->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(Name("BM_InflateObjects", i).c_str(), BM_InflateObjects, &kCases[i])
        ->Iterations(10)->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const Case& c = kCases[i];
    if (!present[i]) {
      std::printf("%s: %s missing, not measured\n", c.label, c.file);
      continue;
    }
    const double read = reporter.Get(Name("BM_ReadObjects", i) + "/iterations:5/manual_time", "bytes_per_second");
    const double inflate = reporter.Get(Name("BM_InflateObjects", i) + "/iterations:10", "bytes_per_second");
    const double cpu = reporter.Get(Name("BM_ReadObjects", i) + "/iterations:5/manual_time", "loop_cpu_ms");
    if (read > 0 && inflate > 0)
      std::printf("%s: %.0f MB/s = %.2f x libdeflate decompression (%.0f MB/s); %.1f ms of "
                  "calling-thread CPU a pass\n",
                  c.label, read / 1e6, read / inflate, inflate / 1e6, cpu);
    else
      std::printf("%s: not measured in this run\n", c.label);
    const long kib = bench::ChildPeakRssKiB({"--child-read", std::to_string(i)});
    if (kib < 0)
      std::printf("  peak memory of its read: child failed\n");
    else
      std::printf("  peak memory of its read: %.1f MiB\n", kib / 1024.0);
  }
  benchmark::Shutdown();
  return 0;
}
