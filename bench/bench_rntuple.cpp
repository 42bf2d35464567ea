// Reading every field of the shared RNTuple files (every entry of every top-level field,
// every value flattened and summed, pages read from the file and decoded afresh each pass)
// beside one-thread decompression of the same pages held in memory, the bound, and beside
// the same decompression with the pages read from the file. All count the pages'
// uncompressed bytes.
#include <benchmark/benchmark.h>

#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "ROOT/RNTuple.hxx"
#include "ROOT/RNTupleReader.hxx"
#include "TFile.h"
#include "TKey.h"
#include "TList.h"
#include "io/Compression.h"
#include "ntuple/Flatten.h"
#include "ntuple/PageSource.h"

namespace {

struct Shared {
  std::vector<std::unique_ptr<TFile>> files;
  std::vector<std::unique_ptr<ROOT::RNTuple>> anchors;
  std::vector<std::unique_ptr<ROOT::RNTupleReader>> readers;
  std::vector<rootlite::ntuple::PageSource::StoredPage> pages;
  size_t bytes = 0;  // uncompressed bytes of every page
  // Each cluster's span of pages in its file, and its pages within the span.
  struct Page {
    uint64_t at, size, uncompressed;
  };
  struct Span {
    TFile* file;
    uint64_t begin, length;
    std::vector<Page> pages;
  };
  std::vector<Span> spans;
  uint64_t largestPage = 0, largestSpan = 0;
};

void AddSpans(Shared& s, TFile* file, const rootlite::ntuple::Descriptor& d) {
  for (const auto& cl : d.clusters) {
    Shared::Span span{file, ~uint64_t(0), 0, {}};
    uint64_t end = 0;
    for (size_t k = 0; k < cl.columns.size(); ++k)
      for (const auto& p : cl.columns[k].pages) {
        span.begin = std::min(span.begin, p.offset);
        end = std::max(end, p.offset + p.size);
      }
    if (end == 0) continue;
    span.length = end - span.begin;
    for (size_t k = 0; k < cl.columns.size(); ++k)
      for (const auto& p : cl.columns[k].pages) {
        const uint64_t n = rootlite::ntuple::PageBytes(d.columns[k], p.elements);
        span.pages.push_back({p.offset - span.begin, p.size, n});
        s.largestPage = std::max(s.largestPage, n);
      }
    s.largestSpan = std::max(s.largestSpan, span.length);
    s.spans.push_back(std::move(span));
  }
}

Shared& Load() {
  static Shared s;
  if (!s.readers.empty()) return s;
  const std::string dir = std::string(BENCH_SHARED_DIR) + "/rntuple/";
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string n = e->d_name;
      if (n.size() > 5 && n.compare(n.size() - 5, 5, ".root") == 0) names.push_back(n);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  for (const std::string& n : names) {
    std::unique_ptr<TFile> f(TFile::Open((dir + n).c_str()));
    if (!f || f->IsZombie()) continue;
    for (TObject* o : *f->GetListOfKeys()) {
      auto* key = static_cast<TKey*>(o);
      if (std::string(key->GetClassName()) != "ROOT::RNTuple") continue;
      std::unique_ptr<ROOT::RNTuple> anchor(f->Get<ROOT::RNTuple>(key->GetName()));
      if (!anchor) continue;
      s.readers.push_back(ROOT::RNTupleReader::Open(*anchor));
      for (auto& p : s.readers.back()->GetPageSource().ReadAllPages()) {
        s.bytes += p.uncompressed;
        s.pages.push_back(std::move(p));
      }
      AddSpans(s, f.get(), s.readers.back()->GetPageSource().GetDescriptor());
      s.anchors.push_back(std::move(anchor));
    }
    s.files.push_back(std::move(f));
  }
  return s;
}

// Adds n stored elements into eight sums, taken in turn so that the additions do not form one
// chain of dependent additions (the compiler puts the sums in vector registers): integers as
// integers (exact; 64-bit sums wrap), since converting 64-bit integers to double has no vector
// instruction before AVX-512 and would time the conversion, not the reading; doubles as
// doubles; floats in 32 float sums over blocks of 1024 elements (32 values to a sum), each
// block's sums then added as doubles, since a conversion of every float to double costs more
// than reading it. Every value is added. Built for AVX2 as well where the compiler can, chosen
// when it runs.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
#define BENCH_TARGETS __attribute__((target_clones("avx2", "default")))
#else
#define BENCH_TARGETS
#endif
template <class T, class Acc>
BENCH_TARGETS void SumInto(const T* x, size_t n, Acc* sums) {
  Acc a[8] = {};
  size_t i = 0;
  if constexpr (std::is_same_v<T, float>) {
    double d[32] = {};
    for (; i + 1024 <= n; i += 1024) {
      float f[32] = {};
      for (size_t k = 0; k < 1024; k += 32)
        for (size_t j = 0; j < 32; ++j) f[j] += x[i + k + j];
      for (size_t j = 0; j < 32; ++j) d[j] += double(f[j]);
    }
    for (; i + 32 <= n; i += 32)
      for (size_t j = 0; j < 32; ++j) d[j] += double(x[i + j]);
    for (size_t j = 0; j < 32; ++j) a[j & 7] += d[j];
  }
  for (; i + 8 <= n; i += 8)
    for (size_t j = 0; j < 8; ++j) a[j] += Acc(x[i + j]);
  for (; i < n; ++i) a[0] += Acc(x[i]);
  for (size_t j = 0; j < 8; ++j) sums[j] += a[j];
}

// Sums what it is given, a range of stored elements at a time where it can.
struct Sum {
  static constexpr bool kAnyOrder = true;  // a sum: records in a collection member by member
  double sums[8] = {};
  uint64_t integers[8] = {};
  unsigned k = 0;
  void operator()(double x) { sums[k++ & 7] += x; }
  template <class T>
  void Many(const T* x, size_t n) {
    if constexpr (std::is_floating_point_v<T>) SumInto(x, n, sums);
    else SumInto(x, n, integers);
  }
  double Total() const {
    double t = 0;
    for (double s : sums) t += s;
    uint64_t i = 0;
    for (uint64_t s : integers) i += s;
    return t + double(int64_t(i));
  }
};

double ReadEveryField(Shared& s) {
  Sum sum;
  static rootlite::ntuple::FlattenScratch scratch;
  for (auto& reader : s.readers) {
    reader->DropPageCache();
    for (const ROOT::RFieldBase* f : reader->GetTopLevelFields()) {
      if (!f->GetReadProblem().empty()) continue;
      rootlite::ntuple::FlattenEntries(*f, reader->GetClusterEntryCounts(), sum, scratch);
    }
  }
  return sum.Total();
}

void BM_ReadEveryField(benchmark::State& state) {
  Shared& s = Load();
  if (s.readers.empty()) {
    state.SkipWithError("no RNTuple files under " BENCH_SHARED_DIR "/rntuple");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(ReadEveryField(s));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.bytes));
}

void BM_DecompressPages(benchmark::State& state) {
  Shared& s = Load();
  std::vector<char> out;
  for (auto _ : state) {
    for (const auto& p : s.pages) {
      out.resize(p.uncompressed);
      if (p.bytes.size() == p.uncompressed) std::copy(p.bytes.begin(), p.bytes.end(), out.begin());
      else rootlite::Decompress(p.bytes.data(), p.bytes.size(), out.data(), out.size(), nullptr);
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.bytes));
}

// The same decompression with the file read included, as reading includes it: each
// cluster's span of pages read from the file in one call, then each page decompressed into a
// buffer made once (no bytes cleared before decompressing).
void BM_ReadAndDecompressPages(benchmark::State& state) {
  Shared& s = Load();
  std::vector<char> stored(s.largestSpan), out(s.largestPage);
  for (auto _ : state) {
    for (const Shared::Span& span : s.spans) {
      if (!span.file->ReadAt(Long64_t(span.begin), stored.data(), size_t(span.length))) {
        state.SkipWithError("cannot read a cluster's pages");
        return;
      }
      for (const Shared::Page& p : span.pages) {
        const char* in = stored.data() + p.at;
        if (p.size == p.uncompressed) std::copy(in, in + p.size, out.begin());
        else rootlite::Decompress(in, size_t(p.size), out.data(), size_t(p.uncompressed), nullptr);
        benchmark::DoNotOptimize(out.data());
      }
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.bytes));
}

BENCHMARK(BM_ReadEveryField)->MinTime(1.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecompressPages)->MinTime(1.0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadAndDecompressPages)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  Shared& s = Load();
  std::printf("RNTuple files: %zu RNTuples, %zu pages, %.3f MB uncompressed\n", s.readers.size(), s.pages.size(),
              s.bytes / 1e6);
  benchmark::Shutdown();
  return 0;
}
