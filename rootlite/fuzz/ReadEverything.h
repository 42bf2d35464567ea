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

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ROOT/RError.hxx"
#include "ROOT/RNTuple.hxx"
#include "ROOT/RNTupleReader.hxx"
#include "TBranch.h"
#include "TBranchElement.h"
#include "TCollection.h"
#include "TDirectory.h"
#include "TFile.h"
#include "TGraph.h"
#include "TH1.h"
#include "TKey.h"
#include "TLeaf.h"
#include "TLegend.h"
#include "TLegendEntry.h"
#include "TList.h"
#include "TObjArray.h"
#include "TPad.h"
#include "TPaveText.h"
#include "TText.h"
#include "TTree.h"
#include "meta/GenericObject.h"
#include "ntuple/Flatten.h"

namespace rootlite_fuzz {

// What one walk saw. A "failure" is anything the reader refused: a file that did not open,
// a key whose object could not be read, a tree entry that could not be read.
struct WalkResult {
  bool opened = false;
  int keys = 0;
  int objects = 0;
  int nullObjects = 0;
  int entries = 0;  // tree entries read
  int failedEntries = 0;
  // Branch entries read without decoding exactly their bytes, and branches refused without
  // a reason: faults of the reader itself, whatever the input.
  int inexactEntries = 0;
  double checksum = 0;  // folds in every value read, so that nothing is optimised away
  bool Failed() const { return !opened || nullObjects > 0 || failedEntries > 0; }
};

class Walker {
 public:
  // Bounds on the walk itself: a damaged file may declare a directory inside itself or a pad
  // inside its own primitives; the walk must end whatever the file says.
  static constexpr int kMaxDepth = 8;
  static constexpr int kMaxGets = 4096;
  static constexpr Long64_t kMaxEntries = 100000;
  // Largest buffer the walk gives a basic branch, from the layout its leaves declare.
  static constexpr Long64_t kMaxLeafBytes = 1 << 20;

  WalkResult& Result() { return fResult; }

  void Directory(TDirectory* dir, int depth) {
    TList* keys = dir->GetListOfKeys();
    if (!keys) return;
    // Reading may append to the directory's object list, not to its keys; the names are
    // copied first all the same so that the loop does not depend on it.
    std::vector<std::string> names;
    std::vector<bool> strings;  // std::string key objects, read as strings
    for (TObject* o : *keys) {
      auto* k = static_cast<TKey*>(o);
      names.push_back(std::string(k->GetName()) + ";" + std::to_string(k->GetCycle()));
      strings.push_back(std::string(k->GetClassName()) == "string");
      Fold(k->GetNbytes() + k->GetObjlen() + double(k->GetSeekKey()));
      Fold(std::string(k->GetClassName()).size() + std::string(k->GetTitle()).size());
    }
    fResult.keys += int(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
      const std::string& nc = names[i];
      if (fGets >= kMaxGets) return;
      ++fGets;
      if (strings[i]) {
        std::unique_ptr<std::string> text(dir->Get<std::string>(nc.c_str()));
        if (text) {
          ++fResult.objects;
          Fold(double(text->size()));
        } else {
          ++fResult.nullObjects;
        }
        continue;
      }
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
    if (auto* tree = dynamic_cast<TTree*>(obj)) {
      Tree(tree);
    } else if (auto* ntuple = dynamic_cast<ROOT::RNTuple*>(obj)) {
      Ntuple(*ntuple);
    } else if (auto* h = dynamic_cast<TH1*>(obj)) {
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
    } else if (const auto* generic = rootlite::AsGeneric(obj)) {
      Generic(*generic, depth);
    }
  }

  // An RNTuple: every field a reader can read, entry by entry. A field is read whole or
  // refused with a reason: one that reads is read for every entry, or the walk fails.
  void Ntuple(const ROOT::RNTuple& anchor) {
    std::unique_ptr<ROOT::RNTupleReader> reader;
    try {
      reader = ROOT::RNTupleReader::Open(anchor);
    } catch (const ROOT::RException& e) {
      Error("RNTupleReader::Open", "%s", e.what());
      ++fResult.failedEntries;
      return;
    }
    // Each field read two ways, a cluster range at a time and entry by entry (the first
    // entries): where both read, they must give the same values, and a top-level number one
    // value per entry.
    const ROOT::NTupleSize_t n = std::min<ROOT::NTupleSize_t>(reader->GetNEntries(), kMaxEntries);
    for (const ROOT::RFieldBase* f : reader->GetTopLevelFields()) {
      Fold(double(f->GetFieldName().size() + f->GetTypeName().size()));
      if (!f->GetReadProblem().empty()) continue;
      std::vector<double> bulk, single;
      // The range read takes stored elements a stretch at a time, as a consumer of typed
      // arrays does.
      auto toBulk = rootlite::ntuple::TakeRanges([&bulk](double x) { bulk.push_back(x); });
      auto toSingle = [&single](double x) { single.push_back(x); };
      bool bulkRead = true, singleRead = true;
      try {
        rootlite::ntuple::FlattenScratch scratch;
        if (reader->GetNEntries() <= kMaxEntries)
          rootlite::ntuple::FlattenEntries(*f, reader->GetClusterEntryCounts(), toBulk, scratch);
        else
          bulkRead = false;
      } catch (const ROOT::RException& e) {
        bulkRead = false;
        Error("RNTupleReader::LoadEntry", "%s", e.what());
        if (!*e.what()) ++fResult.inexactEntries;
        ++fResult.failedEntries;
      }
      try {
        for (ROOT::NTupleSize_t i = 0; i < std::min<ROOT::NTupleSize_t>(n, 1000); ++i) {
          rootlite::ntuple::Flatten(*f, f->LocateEntry(i), toSingle);
          ++fResult.entries;
        }
      } catch (const ROOT::RException& e) {
        singleRead = false;
        Error("RNTupleReader::LoadEntry", "%s", e.what());
        ++fResult.failedEntries;
      }
      for (double x : bulk) Fold(x);
      if (bulkRead && singleRead) {
        const bool sameStart = single.size() <= bulk.size() &&
                               std::equal(single.begin(), single.end(), bulk.begin(), [](double a, double b) {
                                 return a == b || (std::isnan(a) && std::isnan(b));
                               });
        if (!sameStart) ++fResult.inexactEntries;
        if (f->GetKind() == ROOT::RFieldBase::EKind::kLeaf && bulk.size() != reader->GetNEntries())
          ++fResult.inexactEntries;
      }
    }
  }

  // An object read through its file's layout: every value, base parts and nested objects.
  void Generic(const rootlite::GenericObject& g, int depth) {
    if (depth > kMaxDepth) return;
    for (const auto& base : g.Bases()) Generic(*base, depth + 1);
    for (const rootlite::GenericMember& m : g.Members()) {
      Fold(double(m.Count()));
      for (size_t i = 0; i < m.integers.size() + m.reals.size(); ++i) Fold(m.Number(i));
      for (const std::string& text : m.strings) Fold(double(text.size()));
      for (TObject* o : m.objects) Object(o, depth + 1);
    }
  }

  // Deletes an object read from a key unless its directory took it. A collection read from a
  // key owns what it holds, nested collections included (the streamer-info record keeps lists
  // inside its list), each object once.
  static void Release(TObject* obj, TDirectory* dir) {
    if (TList* owned = dir->GetList())
      if (owned->FindObject(obj)) return;
    std::vector<TObject*> order;
    std::set<TObject*> seen;
    Gather(obj, order, seen);
    for (TObject* o : order)
      if (auto* c = dynamic_cast<TCollection*>(o)) {
        c->SetOwner(kFALSE);
        c->Clear();
      }
    for (TObject* o : order) delete o;
  }

 private:
  static void Gather(TObject* obj, std::vector<TObject*>& order, std::set<TObject*>& seen) {
    if (!obj || !seen.insert(obj).second) return;
    order.push_back(obj);
    auto* c = dynamic_cast<TCollection*>(obj);
    auto* array = dynamic_cast<TObjArray*>(obj);  // slots counted from 0 whatever its lower bound
    if (c)
      for (Int_t i = 0; i < c->GetSize(); ++i) Gather(array ? array->UncheckedAt(i) : c->At(i), order, seen);
  }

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

  // Sets an address on every top-level branch of a kind rootlite reads (vectors of double,
  // float, int; basic leaves) and reads every entry.
  void Tree(TTree* t) {
    const Long64_t entries = t->GetEntries();
    Fold(double(entries));
    std::vector<Vectors*> vectors;
    TObjArray* branches = t->GetListOfBranches();
    const Int_t nb = branches ? branches->GetSize() : 0;
    for (Int_t k = 0; k < nb; ++k) {
      auto* b = dynamic_cast<TBranch*>(branches->At(k));
      if (!b) continue;
      TBranch* got = nullptr;
      if (auto* be = dynamic_cast<TBranchElement*>(b)) {
        fVectors.emplace_back();
        Vectors& v = fVectors.back();
        vectors.push_back(&v);
        switch (be->GetValueKind()) {
          case TBranchElement::kDouble: t->SetBranchAddress(b->GetName(), &v.d, &got); break;
          case TBranchElement::kFloat: t->SetBranchAddress(b->GetName(), &v.f, &got); break;
          case TBranchElement::kInt: t->SetBranchAddress(b->GetName(), &v.i, &got); break;
          default: break;
        }
        continue;
      }
      // A basic branch: a buffer as large as its leaves say they need, when that is sane.
      Long64_t need = 0;
      TObjArray* leaves = b->GetListOfLeaves();
      bool sane = leaves && leaves->GetSize() > 0;
      for (Int_t j = 0; sane && j < leaves->GetSize(); ++j) {
        auto* leaf = dynamic_cast<TLeaf*>(leaves->At(j));
        if (!leaf || leaf->GetOffset() < 0 || leaf->GetLenStatic() < 0) {
          sane = false;
          break;
        }
        double count = 1;
        if (TLeaf* lc = leaf->GetLeafCount()) count = lc->GetMaximumValue();
        const double bytes = leaf->GetOffset() + 8.0 * leaf->GetLenStatic() * std::max(count, 1.0);
        if (!(bytes <= double(kMaxLeafBytes))) sane = false;
        else need = std::max(need, Long64_t(bytes));
      }
      if (!sane) continue;
      fBuffers.emplace_back(size_t(need) / 8 + 1, 0.0);
      void* address = fBuffers.back().data();
      auto* first = static_cast<TLeaf*>(leaves->At(0));
      // The typed form checks the leaf type; any other leaf layout takes the raw address.
      if (leaves->GetSize() == 1 && first->GetLenStatic() == 1 && !first->GetLeafCount()) {
        switch (first->GetDataType()) {
          case 8: t->SetBranchAddress(b->GetName(), static_cast<Double_t*>(address), &got); break;
          case 5: t->SetBranchAddress(b->GetName(), static_cast<Float_t*>(address), &got); break;
          case 3: t->SetBranchAddress(b->GetName(), static_cast<Int_t*>(address), &got); break;
          case 16: t->SetBranchAddress(b->GetName(), static_cast<Long64_t*>(address), &got); break;
          default: t->SetBranchAddress(b->GetName(), address, &got); break;
        }
      } else {
        t->SetBranchAddress(b->GetName(), address, &got);
      }
    }
    // With no branch to read, GetEntry reads nothing and returns 0, as ROOT's does: not a
    // failure of the reader.
    const bool readable = nb > 0;
    for (Long64_t i = 0; i < entries && i < kMaxEntries; ++i) {
      if (t->GetEntry(i, 0) <= 0) {
        if (readable) ++fResult.failedEntries;
        continue;
      }
      ++fResult.entries;
      // Every leaf's values through the generic access: every branch kind is decoded.
      TObjArray* leaves = t->GetListOfLeaves();
      for (Int_t j = 0; j < leaves->GetEntriesFast(); ++j) {
        auto* leaf = dynamic_cast<TLeaf*>(leaves->At(j));
        if (!leaf) continue;
        const Int_t n = std::min(leaf->GetLen(), Int_t(kMaxLeafBytes));
        for (Int_t k = 0; k < n; ++k) Fold(leaf->GetValue(k));
      }
      for (const Vectors* v : vectors) {
        if (v->d) for (double x : *v->d) Fold(x);
        if (v->f) for (float x : *v->f) Fold(x);
        if (v->i) for (int x : *v->i) Fold(x);
      }
    }
    for (const auto& buf : fBuffers) Fold(buf[0]);
    if (branches) Exactness(branches, std::min(entries, kMaxEntries), 0);
  }

  // Every leaf-level branch on its own, entry by entry: an entry read must have decoded
  // exactly its bytes, and a branch not read must say why.
  void Exactness(TObjArray* list, Long64_t entries, int depth) {
    if (depth > kMaxDepth) return;
    for (Int_t k = 0; k < list->GetEntriesFast(); ++k) {
      auto* b = dynamic_cast<TBranch*>(list->At(k));
      if (!b) continue;
      if (b->GetListOfBranches()->GetEntriesFast() > 0) {
        Exactness(b->GetListOfBranches(), entries, depth + 1);
        continue;
      }
      for (Long64_t i = 0; i < entries && b->CanRead(); ++i) {
        const Int_t n = b->GetEntry(i);
        if (n > 0 && n != b->GetDecodedBytes()) ++fResult.inexactEntries;
        if (n < 0) break;
        for (Int_t j = 0; j < b->GetFlatCount(); ++j) Fold(b->GetFlatValue(j));
      }
      if (!b->CanRead() && !*b->GetReadProblem()) ++fResult.inexactEntries;
    }
  }

  // The pointers a tree's vector branches read into (they allocate the vectors themselves).
  struct Vectors {
    std::vector<double>* d = nullptr;
    std::vector<float>* f = nullptr;
    std::vector<int>* i = nullptr;
  };

  WalkResult fResult;
  int fGets = 0;
  std::deque<Vectors> fVectors;
  // Branch addresses and basic branches' buffers: they stay valid as long as the trees may use them, until the
  // file (which owns the trees) is closed before the walker goes.
  std::vector<std::vector<double>> fBuffers;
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
