// rootlite-dump FILE[:PATTERN]: a JSON summary of a ROOT file, or of the objects PATTERN
// selects, in the shape JSROOT-based summaries take (the keys with name, cycle and class; statistics of 1-D and 2-D histograms; for
// trees, the entries and, per top-level std::vector<double|float|int> branch or simple
// D/F/I leaf branch, the entries, number of values, their sum and the first value), printed
// as JSON.stringify(value, null, 1) prints it.
// rootlite-dump --inventory FILE: every object and leaf-level branch of the file (Inventory.h).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "Sources.h"
#include "TBranch.h"
#include "TBranchElement.h"
#include "TFile.h"
#include "TAxis.h"
#include "TH1.h"
#include "TKey.h"
#include "TLeaf.h"
#include "TList.h"
#include "TTree.h"
#include "Inventory.h"
#include "InventoryNtuple.h"
#include "ROOT/RNTuple.hxx"
#include "Json.h"

using rootlite::tools::Json;

namespace {

// The sums as stored. GetStats recomputes them from the bins when the entries are set but
// the sums are not, or when an axis has a range; the summary wants the stored values, so
// both conditions are lifted for the call.
void StoredStats(TH1* h, Double_t* stats) {
  const Double_t entries = h->GetEntries();
  const Bool_t xRange = h->GetXaxis()->TestBit(TAxis::kAxisRange);
  const Bool_t yRange = h->GetYaxis()->TestBit(TAxis::kAxisRange);
  h->SetEntries(0);
  h->GetXaxis()->ResetBit(TAxis::kAxisRange);
  h->GetYaxis()->ResetBit(TAxis::kAxisRange);
  h->GetStats(stats);
  h->SetEntries(entries);
  h->GetXaxis()->SetBit(TAxis::kAxisRange, xRange);
  h->GetYaxis()->SetBit(TAxis::kAxisRange, yRange);
}

Json HistSummary(TH1* h) {
  Double_t stats[TH1::kNstat] = {0};
  StoredStats(h, stats);
  Json s = Json::Obj();
  s.Set("nbinsx", Json::Num(h->GetXaxis()->GetNbins()))
      .Set("xmin", Json::Num(h->GetXaxis()->GetXmin()))
      .Set("xmax", Json::Num(h->GetXaxis()->GetXmax()))
      .Set("entries", Json::Num(h->GetEntries()))
      .Set("tsumw", Json::Num(stats[0]))
      .Set("tsumwx", Json::Num(stats[2]))
      .Set("tsumwx2", Json::Num(stats[3]));
  if (h->GetYaxis()->GetNbins() > 1) s.Set("nbinsy", Json::Num(h->GetYaxis()->GetNbins()));
  double sum = 0;
  for (Int_t bin = 0; bin < h->GetNcells(); ++bin) sum += h->RetrieveBinContent(bin);
  s.Set("sumOfCells", Json::Num(sum)).Set("ncells", Json::Num(h->GetNcells()));
  return s;
}

// Every branch, at every depth, whose entries cannot be decoded: {name, reason}.
void ListUnread(TObjArray* list, Json& out) {
  for (Int_t i = 0; i < list->GetEntriesFast(); ++i) {
    auto* b = dynamic_cast<TBranch*>(list->At(i));
    if (!b) continue;
    if (!b->CanRead()) {
      Json u = Json::Obj();
      u.Set("name", Json::Str(b->GetName())).Set("reason", Json::Str(b->GetReadProblem()));
      out.items.push_back(std::move(u));
    }
    ListUnread(b->GetListOfBranches(), out);
  }
}

bool IsSimpleLeafBranch(TBranch* b) {
  if (std::strcmp(b->ClassName(), "TBranch") != 0) return false;
  auto* leaf = dynamic_cast<TLeaf*>(b->GetListOfLeaves()->At(0));
  if (!leaf) return false;
  const std::string cls = leaf->ClassName();
  return (cls == "TLeafD" || cls == "TLeafF" || cls == "TLeafI") &&
         std::strchr(leaf->GetTitle(), '[') == nullptr;
}

// Reads one branch entry by entry; false when an entry fails.
bool BranchSummary(TBranch* b, Json& out) {
  double sum = 0;
  long long values = 0, entries = 0;
  bool haveFirst = false;
  double first = 0;
  auto add = [&](double x) {
    ++values;
    sum += x;
    if (!haveFirst) { haveFirst = true; first = x; }
  };
  auto* be = dynamic_cast<TBranchElement*>(b);
  TLeaf* leaf = be ? nullptr : static_cast<TLeaf*>(b->GetListOfLeaves()->At(0));
  if (be) be->SetObject(nullptr);
  for (Long64_t i = 0; i < b->GetEntries(); ++i) {
    if (b->GetEntry(i) < 0) return false;
    ++entries;
    if (be) {
      void* obj = be->GetObject();
      if (!obj) return false;
      switch (be->GetValueKind()) {
        case TBranchElement::kDouble: for (double x : *static_cast<std::vector<double>*>(obj)) add(x); break;
        case TBranchElement::kFloat: for (float x : *static_cast<std::vector<float>*>(obj)) add(x); break;
        case TBranchElement::kInt: for (int x : *static_cast<std::vector<int>*>(obj)) add(x); break;
        default: return false;
      }
    } else {
      add(leaf->GetValue(0));
    }
  }
  out = Json::Obj();
  out.Set("name", Json::Str(b->GetName()))
      .Set("class", Json::Str(be ? be->GetClassName() : leaf->ClassName()))
      .Set("entries", Json::Num(double(entries)))
      .Set("values", Json::Num(double(values)))
      .Set("sum", Json::Num(sum))
      .Set("first", haveFirst ? Json::Num(first) : Json());
  return true;
}

// An RNTuple's entries and its leaf-level fields, read as the inventory reads them; fields
// that cannot be read are listed under "unread" with the reason. False when not all read.
bool NtupleRecord(TFile* file, const std::string& namecycle, Json& rec) {
  std::unique_ptr<TObject> obj(file->Get(namecycle.c_str()));
  auto* anchor = dynamic_cast<ROOT::RNTuple*>(obj.get());
  if (!anchor) {
    rec.Set("error", Json::Str(obj ? "pre-release RNTuple format (epoch 0) is not read" : "cannot read the anchor"));
    return false;
  }
  const rootlite::tools::NtupleSummary s = rootlite::tools::SummariseNtuple(*anchor);
  if (!s.error.empty()) {
    rec.Set("error", Json::Str(s.error));
    return false;
  }
  rec.Set("entries", Json::Num(s.entries));
  Json fields = Json::Arr(), unread = Json::Arr();
  for (const rootlite::tools::FieldSummary& f : s.fields) {
    Json r = Json::Obj();
    r.Set("name", Json::Str(f.name));
    if (!f.error.empty()) {
      unread.Push(r.Set("reason", Json::Str(f.error)));
      continue;
    }
    r.Set("type", Json::Str(f.type))
        .Set("entries", Json::Num(f.entries))
        .Set("values", Json::Num(f.values))
        .Set("sum", Json::Num(f.sum))
        .Set("first", f.haveFirst ? Json::Num(f.first) : Json());
    fields.Push(std::move(r));
  }
  rec.Set("fields", std::move(fields));
  if (!unread.items.empty()) rec.Set("unread", std::move(unread));
  return s.Complete();
}

const char* const kUsage = "usage: rootlite-dump [-h] [--inventory] FILE[:PATTERN]\n";

const char* const kHelp =
    "\n"
    "Prints a JSON summary of a ROOT file: its keys (name, cycle, class), the statistics of\n"
    "each 1-D and 2-D histogram, and for each tree its entries and, per top-level numeric\n"
    "or std::vector branch, the entries, number of values, their sum and the first value;\n"
    "for each RNTuple the same of every leaf-level field.\n"
    "\n"
    "  FILE[:PATTERN]  a file, or the objects of a file that PATTERN selects: shell-style\n"
    "                  patterns, one per directory level (FILE:h*, FILE:dir/h*)\n"
    "\n"
    "options:\n"
    "  -h, --help      show this help and exit\n"
    "  --inventory     print every object at every depth and every leaf-level branch of\n"
    "                  FILE, in the JSON shape of JSROOT-based inventories\n"
    "\n"
    "Exit status: 0 when everything selected was read, 1 when the file or an object could\n"
    "not be read or the pattern matched nothing, 2 for a wrong command line.\n"
    "\n"
    "Examples:\n"
    "  rootlite-dump Morvane.root\n"
    "  rootlite-dump 'Morvane.root:h*'\n";

// The tool itself; main adds the check that its output was written.
int Run(int argc, char** argv) {
  std::vector<std::string> args;
  bool inventory = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-h" || a == "--help") {
      std::printf("%s%s", kUsage, kHelp);
      return 0;
    }
    if (a == "--inventory") {
      inventory = true;
      continue;
    }
    if (a.size() > 1 && a[0] == '-') {
      std::fprintf(stderr, "rootlite-dump: unknown option %s\n%s", a.c_str(), kUsage);
      return 2;
    }
    args.push_back(a);
  }
  if (inventory && args.size() == 1) return rootlite::tools::PrintInventory(args[0].c_str());
  if (args.size() != 1) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  const rootlite::tools::Source source = rootlite::tools::ParseSource(args[0]);
  std::unique_ptr<TFile> file = rootlite::tools::OpenInput(source.file);
  if (!file) return 1;
  int status = 0;
  const std::string& path = source.file;
  Json top = Json::Obj();
  top.Set("file", Json::Str(path.substr(path.find_last_of('/') + 1)))
      .Set("version", Json::Num(file->GetVersion()));
  Json keys = Json::Arr();
  static const std::regex histClass("^TH[12][DFISC]$");
  std::vector<std::pair<std::string, std::pair<int, std::string>>> list;
  if (!source.pattern.empty()) {
    // The selected keys, named by their path from the top of the file.
    for (const rootlite::tools::Match& m : rootlite::tools::MatchKeys(file.get(), source.pattern))
      list.push_back({m.path, {m.key->GetCycle(), rootlite::KeyClassAsWritten(*m.key)}});
    if (list.empty()) {
      Error("rootlite-dump", "no key matches %s in %s", source.pattern.c_str(), path.c_str());
      return 1;
    }
  } else {
    for (TObject* o : *file->GetListOfKeys()) {
      auto* key = static_cast<TKey*>(o);
      list.push_back({key->GetName(), {key->GetCycle(), rootlite::KeyClassAsWritten(*key)}});
    }
  }
  // The streamer-info record is listed last, as JSROOT lists it.
  if (source.pattern.empty() && file->GetSeekInfo() > 0 && file->GetNbytesInfo() > 0) {
    std::vector<char> header(size_t(std::min(file->GetNbytesInfo(), 1024)));
    TKey info(file.get());
    if (file->ReadAt(file->GetSeekInfo(), header.data(), header.size()) &&
        info.ReadKeyBuffer(header.data(), header.size()))
      list.push_back({info.GetName(), {info.GetCycle(), info.GetClassName()}});
  }
  for (const auto& k : list) {
    const std::string& name = k.first;
    const int cycle = k.second.first;
    const std::string& cls = k.second.second;
    Json rec = Json::Obj();
    rec.Set("name", Json::Str(name)).Set("cycle", Json::Num(cycle)).Set("class", Json::Str(cls));
    const std::string namecycle = name + ";" + std::to_string(cycle);
    if (std::regex_match(cls, histClass)) {
      if (auto* h = dynamic_cast<TH1*>(file->Get(namecycle.c_str())))
        rec.Set("hist", HistSummary(h));
      else
        status = 1;
    }
    if (cls == "TTree" || cls == "TNtuple") {
      auto* t = dynamic_cast<TTree*>(file->Get(namecycle.c_str()));
      if (!t) {
        status = 1;
      } else {
        rec.Set("entries", Json::Num(double(t->GetEntries())));
        Json branches = Json::Arr();
        TObjArray* bl = t->GetListOfBranches();
        for (Int_t i = 0; i < bl->GetEntriesFast(); ++i) {
          auto* b = dynamic_cast<TBranch*>(bl->At(i));
          if (!b) continue;
          auto* be = dynamic_cast<TBranchElement*>(b);
          const bool vec = be && std::regex_match(std::string(be->GetClassName()),
                                                  std::regex("^vector<(double|float|int)>$"));
          if (!vec && !IsSimpleLeafBranch(b)) continue;
          Json br;
          if (BranchSummary(b, br))
            branches.items.push_back(std::move(br));
          else
            status = 1;
        }
        rec.Set("branches", std::move(branches));
        // Branches rootlite cannot decode, with why (listed only when there are any).
        Json unread = Json::Arr();
        ListUnread(bl, unread);
        if (!unread.items.empty()) rec.Set("unread", std::move(unread));
      }
    }
    if ((cls == "ROOT::RNTuple" || cls == "ROOT::Experimental::RNTuple") &&
        !NtupleRecord(file.get(), namecycle, rec))
      status = 1;
    keys.items.push_back(std::move(rec));
  }
  top.Set("keys", std::move(keys));
  std::string out;
  rootlite::tools::Print(top, 0, out);
  std::printf("%s\n", out.c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) { return rootlite::tools::FinishOutput("rootlite-dump", Run(argc, argv)); }
