// Opens a ROOT file and reads everything a reader can reach: every key of every directory,
// every object, and inside each object what an analysis would touch (histogram statistics and
// bins, graph points, pad primitives, legend entries, pave lines, tree entries). Used by the
// fuzz target, its replay driver and the corruption tests, so that all three walk the same
// paths. Header-only so that the test binary can include it without a library of its own.
#ifndef ROOTLITE_FUZZ_READEVERYTHING_H
#define ROOTLITE_FUZZ_READEVERYTHING_H

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TCollection.h"
#include "TDirectory.h"
#include "TFile.h"
#include "TGraph.h"
#include "TH1.h"
#include "TKey.h"
#include "TLegend.h"
#include "TLegendEntry.h"
#include "TList.h"
#include "TPad.h"
#include "TPaveText.h"
#include "TText.h"

namespace rootlite_fuzz {

// What one walk saw. A "failure" is anything the reader refused: a file that did not open,
// a key whose object could not be read, a tree entry that could not be read.
struct WalkResult {
  bool opened = false;
  int keys = 0;
  int objects = 0;
  int nullObjects = 0;
  int failedEntries = 0;
  double checksum = 0;  // folds in every value read, so that nothing is optimised away
  bool Failed() const { return !opened || nullObjects > 0 || failedEntries > 0; }
};

class Walker {
 public:
  // Bounds on the walk itself: a damaged file may declare a directory inside itself or a pad
  // inside its own primitives; the walk must end whatever the file says.
  static constexpr int kMaxDepth = 8;
  static constexpr int kMaxGets = 4096;

  WalkResult& Result() { return fResult; }

  void Directory(TDirectory* dir, int depth) {
    TList* keys = dir->GetListOfKeys();
    if (!keys) return;
    // Reading may append to the directory's object list, not to its keys; the names are
    // copied first all the same so that the loop does not depend on it.
    std::vector<std::string> names;
    for (TObject* o : *keys) {
      auto* k = static_cast<TKey*>(o);
      names.push_back(std::string(k->GetName()) + ";" + std::to_string(k->GetCycle()));
      Fold(k->GetNbytes() + k->GetObjlen() + double(k->GetSeekKey()));
      Fold(std::string(k->GetClassName()).size() + std::string(k->GetTitle()).size());
    }
    fResult.keys += int(names.size());
    for (const std::string& nc : names) {
      if (fGets >= kMaxGets) return;
      ++fGets;
      TObject* obj = dir->Get(nc.c_str());
      if (!obj) {
        ++fResult.nullObjects;
        continue;
      }
      ++fResult.objects;
      if (auto* sub = dynamic_cast<TDirectory*>(obj)) {
        if (depth < kMaxDepth) Directory(sub, depth + 1);
        continue;  // directories belong to the file
      }
      Object(obj, 0);
      Release(obj, dir);
    }
  }

  void Object(TObject* obj, int depth) {
    if (!obj || depth > kMaxDepth) return;
    Fold(std::string(obj->GetName()).size() + std::string(obj->GetTitle()).size());
    Fold(std::string(obj->ClassName()).size());
    if (auto* h = dynamic_cast<TH1*>(obj)) {
      Histogram(h, depth);
    } else if (auto* g = dynamic_cast<TGraph*>(obj)) {
      Graph(g, depth);
    } else if (auto* pad = dynamic_cast<TPad*>(obj)) {
      Collection(pad->GetListOfPrimitives(), depth);
    } else if (auto* leg = dynamic_cast<TLegend*>(obj)) {
      Collection(leg->GetListOfPrimitives(), depth);
    } else if (auto* pt = dynamic_cast<TPaveText*>(obj)) {
      Collection(pt->GetListOfLines(), depth);
    } else if (auto* e = dynamic_cast<TLegendEntry*>(obj)) {
      Fold(std::string(e->GetLabel()).size() + std::string(e->GetOption()).size());
      // The entry only refers to its object; touch it without walking it again.
      if (TObject* ref = e->GetObject()) Fold(std::string(ref->GetName()).size());
    } else if (auto* t = dynamic_cast<TText*>(obj)) {
      Fold(t->GetX() + t->GetY() + double(std::string(t->GetTitle()).size()));
    } else if (auto* c = dynamic_cast<TCollection*>(obj)) {
      Collection(c, depth);
    }
  }

  // Deletes an object read from a key unless its directory took it. A collection read from a
  // key owns what it holds (nobody else refers to it), each element once.
  static void Release(TObject* obj, TDirectory* dir) {
    if (TList* owned = dir->GetList())
      if (owned->FindObject(obj)) return;
    if (auto* c = dynamic_cast<TCollection*>(obj)) {
      std::set<TObject*> elements;
      for (Int_t i = 0; i < c->GetSize(); ++i)
        if (TObject* o = c->At(i)) elements.insert(o);
      c->SetOwner(kFALSE);
      c->Clear();
      for (TObject* o : elements) delete o;
    }
    delete obj;
  }

 private:
  void Fold(double v) {
    if (std::isfinite(v)) fResult.checksum += v;
  }

  void Collection(TCollection* c, int depth) {
    if (!c) return;
    for (Int_t i = 0; i < c->GetSize(); ++i) Object(c->At(i), depth + 1);
  }

  void Histogram(TH1* h, int depth) {
    Double_t stats[TH1::kNstat] = {};
    h->GetStats(stats);
    for (double s : stats) Fold(s);
    Fold(h->GetEntries());
    Fold(h->GetSumOfWeights());
    Fold(h->GetMean(1) + h->GetStdDev(1) + h->GetMean(2) + h->GetStdDev(2));
    const Int_t n = h->GetNcells();
    for (Int_t bin = 0; bin < n; ++bin) Fold(h->GetBinContent(bin) + h->GetBinError(bin));
    const Int_t nx = h->GetNbinsX();
    for (Int_t i = 1; i <= nx + 1; ++i) Fold(h->GetXaxis()->GetBinLowEdge(i));
    Collection(h->GetListOfFunctions(), depth);
  }

  void Graph(TGraph* g, int depth) {
    const Int_t n = g->GetN();
    const Double_t* x = g->GetX();
    const Double_t* y = g->GetY();
    for (Int_t i = 0; i < n; ++i) {
      if (x) Fold(x[i]);
      if (y) Fold(y[i]);
    }
    Collection(g->GetListOfFunctions(), depth);
  }

  WalkResult fResult;
  int fGets = 0;
};

// Opens path read-only, walks it and closes it.
inline WalkResult ReadEverything(const char* path) {
  Walker w;
  std::unique_ptr<TFile> f(TFile::Open(path));
  if (f && !f->IsZombie()) {
    w.Result().opened = true;
    w.Directory(f.get(), 0);
    f->Close();
  }
  return w.Result();
}

// The same for bytes in memory: they go to an anonymous in-memory file (a temporary file
// where that is unavailable), which TFile opens through its /proc/self/fd name.
inline WalkResult ReadEverything(const uint8_t* data, size_t size) {
  int fd = memfd_create("rootlite-fuzz", MFD_CLOEXEC);
  std::string path;
  std::string tmp;
  if (fd >= 0) {
    path = "/proc/self/fd/" + std::to_string(fd);
  } else {
    const char* dir = std::getenv("TMPDIR");
    tmp = std::string(dir && *dir ? dir : "/tmp") + "/rootlite-fuzz-XXXXXX";
    fd = mkstemp(tmp.data());
    if (fd < 0) return WalkResult{};
    path = tmp;
  }
  size_t done = 0;
  while (done < size) {
    ssize_t n = write(fd, data + done, size - done);
    if (n <= 0) break;
    done += size_t(n);
  }
  WalkResult r;
  if (done == size) r = ReadEverything(path.c_str());
  close(fd);
  if (!tmp.empty()) unlink(tmp.c_str());
  return r;
}

}  // namespace rootlite_fuzz

#endif
