// The inventory of a file: {file, version, objects, branches}. Objects come in key order, a
// directory's keys right after the directory's own entry, the streamer-info record counted
// among the top directory's keys (last, as "StreamerInfo;1" of class TList). Summaries:
// histograms their bin counts, entries, stored sums and the sum of all cells as stored;
// graphs their points and coordinate sums; pads the classes of their primitives; trees
// their entries.
#include "Inventory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "InventoryBranches.h"
#include "InventoryNtuple.h"
#include "Json.h"
#include "TArray.h"
#include "TAxis.h"
#include "TCollection.h"
#include "TDirectoryFile.h"
#include "TFile.h"
#include "TGraph.h"
#include "TH1.h"
#include "TKey.h"
#include "ROOT/RNTuple.hxx"
#include "TList.h"
#include "TTree.h"
#include "TVirtualPad.h"
#include "io/KeyString.h"

namespace rootlite {
namespace tools {

namespace {

bool StartsWith(const std::string& s, const char* prefix) {
  return s.compare(0, std::strlen(prefix), prefix) == 0;
}

// The sums as stored. GetStats recomputes them from the bins when the entries are set but
// the sums are not, or when an axis has a range; the inventory wants the stored values, so
// both conditions are lifted for the call.
void StoredStats(TH1* h, Double_t* stats) {
  const Double_t entries = h->GetEntries();
  TAxis* axes[3] = {h->GetXaxis(), h->GetYaxis(), h->GetZaxis()};
  Bool_t ranged[3];
  for (int i = 0; i < 3; ++i) {
    ranged[i] = axes[i]->TestBit(TAxis::kAxisRange);
    axes[i]->ResetBit(TAxis::kAxisRange);
  }
  h->SetEntries(0);
  h->GetStats(stats);
  h->SetEntries(entries);
  for (int i = 0; i < 3; ++i) axes[i]->SetBit(TAxis::kAxisRange, ranged[i]);
}

void HistSummary(TH1* h, const std::string& cls, Json& rec) {
  Json nbins = Json::Arr();
  nbins.Push(Json::Num(h->GetXaxis()->GetNbins()));
  const bool twoD = StartsWith(cls, "TH2") || StartsWith(cls, "TH3") ||
                    cls == "TProfile2D" || cls == "TProfile3D";
  const bool threeD = StartsWith(cls, "TH3") || cls == "TProfile3D";
  if (twoD) nbins.Push(Json::Num(h->GetYaxis()->GetNbins()));
  if (threeD) nbins.Push(Json::Num(h->GetZaxis()->GetNbins()));
  Double_t stats[TH1::kNstat + 8] = {0};
  StoredStats(h, stats);
  rec.Set("nbins", std::move(nbins))
      .Set("entries", Json::Num(h->GetEntries()))
      .Set("tsumw", Json::Num(stats[0]))
      .Set("tsumwx", Json::Num(stats[2]))
      .Set("tsumwx2", Json::Num(stats[3]));
  // The cells as stored (for profiles the weighted sums, not the bin means).
  double sum = 0;
  if (auto* cells = dynamic_cast<TArray*>(h))
    for (Int_t i = 0; i < cells->GetSize(); ++i) sum += cells->GetAt(i);
  rec.Set("sumOfCells", Json::Num(sum));
}

void GraphSummary(TGraph* g, Json& rec) {
  double sx = 0, sy = 0;
  for (Int_t i = 0; i < g->GetN(); ++i) {
    sx += g->GetX()[i];
    sy += g->GetY()[i];
  }
  rec.Set("npoints", Json::Num(g->GetN())).Set("sumx", Json::Num(sx)).Set("sumy", Json::Num(sy));
}

void PadSummary(TVirtualPad* pad, Json& rec) {
  Json prims = Json::Arr();
  if (TList* list = pad->GetListOfPrimitives())
    for (TObject* p : *list) prims.Push(Json::Str(p ? p->ClassName() : "null"));
  rec.Set("primitives", std::move(prims));
}

bool InList(TList* list, TObject* obj) {
  if (!list) return false;
  for (TObject* o : *list)
    if (o == obj) return true;
  return false;
}

class Inventory {
 public:
  Json objects = Json::Arr();
  Json branches = Json::Arr();
  bool ok = true;

  void Directory(TDirectoryFile* dir, const std::string& prefix) {
    // Keys first: reading an object may add to the directory's lists.
    std::vector<TKey*> keys;
    for (TObject* o : *dir->GetListOfKeys()) keys.push_back(static_cast<TKey*>(o));
    for (TKey* key : keys) Key(dir, key, prefix);
  }

  void Key(TDirectoryFile* dir, TKey* key, const std::string& prefix) {
    const std::string nameCycle =
        std::string(key->GetName()) + ";" + std::to_string(key->GetCycle());
    // The class as the key holds it on disk, as JSROOT lists it ("TDirectory" for a directory).
    const std::string cls = rootlite::KeyClassAsWritten(*key);
    Json rec = Json::Obj();
    rec.Set("path", Json::Str(prefix + nameCycle)).Set("class", Json::Str(cls));
    // A std::string key object: read when it is one string exactly; JSROOT gives it no summary.
    if (IsStringKey(*key)) {
      std::string value, why;
      const bool read = ReadStringKey(*key, value, &why);
      if (!read) std::fprintf(stderr, "Error in <TKey::ReadObj>: cannot read string %s: %s\n", key->GetName(), why.c_str());
      rec.Set("read", Json::Bool(read));
      ok = ok && read;
      objects.Push(std::move(rec));
      return;
    }
    TObject* obj = key->ReadObj();
    rec.Set("read", Json::Bool(obj != nullptr));
    if (!obj) {
      ok = false;
      objects.Push(std::move(rec));
      return;
    }
    const std::string real = obj->ClassName();
    auto* hist = dynamic_cast<TH1*>(obj);
    auto* tree = dynamic_cast<TTree*>(obj);
    auto* sub = dynamic_cast<TDirectoryFile*>(obj);
    if (hist) HistSummary(hist, real, rec);
    else if (auto* g = dynamic_cast<TGraph*>(obj)) GraphSummary(g, rec);
    else if (auto* pad = dynamic_cast<TVirtualPad*>(obj)) {
      if (real == "TCanvas" || real == "TPad") PadSummary(pad, rec);
    } else if (tree) rec.Set("entries", Json::Num(double(tree->GetEntries())));
    if (auto* ntuple = dynamic_cast<ROOT::RNTuple*>(obj))
      if (!AppendNtupleInventory(*ntuple, prefix + nameCycle, rec, branches)) ok = false;
    if (cls == "ROOT::Experimental::RNTuple") {
      AppendUnreadNtuple(prefix + nameCycle, "pre-release RNTuple format (epoch 0) is not read", branches);
      ok = false;
    }
    objects.Push(std::move(rec));
    if (tree && !AppendBranchInventory(*tree, prefix + nameCycle, branches)) ok = false;
    if (sub) {
      Directory(sub, prefix + key->GetName() + "/");
      return;  // the mother directory keeps it
    }
    // Histograms and trees read are attached to their directory, which deletes them.
    if (InList(dir->GetList(), obj)) return;
    DeleteRead(obj);
  }

  // A collection read from a key owns what it holds, nested collections included (the
  // streamer-info record keeps its I/O rules as a list inside the list).
  static void DeleteRead(TObject* obj) {
    if (auto* col = dynamic_cast<TCollection*>(obj)) {
      std::vector<TObject*> held;
      TIter next(col);
      while (TObject* o = next()) held.push_back(o);
      col->Clear("nodelete");
      for (TObject* o : held) DeleteRead(o);
    }
    delete obj;
  }

  // The streamer-info record, listed as JSROOT lists it among the top keys.
  void StreamerInfo(TFile* file) {
    if (file->GetSeekInfo() <= 0 || file->GetNbytesInfo() <= 0) return;
    std::vector<char> header(size_t(std::min(file->GetNbytesInfo(), 1024)));
    TKey info(file);
    if (!file->ReadAt(file->GetSeekInfo(), header.data(), header.size()) ||
        !info.ReadKeyBuffer(header.data(), header.size()))
      return;
    Key(file, &info, "");
  }
};

}  // namespace

int PrintInventory(const char* path) {
  std::unique_ptr<TFile> file(TFile::Open(path));
  if (!file || file->IsZombie()) return 1;
  Inventory inv;
  inv.Directory(file.get(), "");
  inv.StreamerInfo(file.get());
  const std::string p = path;
  Json top = Json::Obj();
  top.Set("file", Json::Str(p.substr(p.find_last_of('/') + 1)))
      .Set("version", Json::Num(file->GetVersion()))
      .Set("objects", std::move(inv.objects))
      .Set("branches", std::move(inv.branches));
  std::string out;
  Print(top, 0, out);
  std::printf("%s\n", out.c_str());
  return inv.ok ? 0 : 1;
}

}  // namespace tools
}  // namespace rootlite
