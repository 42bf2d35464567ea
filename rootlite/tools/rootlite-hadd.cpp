// rootlite-hadd [-f] [-k] [-T] [-fk] [-ff] [-fNNN] [-v N] TARGET SOURCE1 SOURCE2 ...: merges
// ROOT files as ROOT's hadd does. Histograms of one name and directory are added (TH1, TH2,
// TH3 and profile kinds: cells, errors, statistics); trees of one name get the entries of
// every source in order, written as one new tree with the same branches (-T leaves trees
// out); directories are merged level by level; any other object is kept as the first source
// that holds it has it. The target is written to a temporary and put in place only when the
// merge succeeded, so a failed merge leaves an earlier file of that name as it was.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TDirectoryFile.h"
#include "TError.h"
#include "TFile.h"
#include "TH1.h"
#include "TKey.h"
#include "TList.h"
#include "TROOT.h"
#include "TTree.h"
#include "TreeMerge.h"

using rootlite_tools::TreeAppender;

namespace {

const char* const kHelp =
    "usage: rootlite-hadd [-f] [-fk] [-ff] [-f[0-9]|-fNNN] [-k] [-T] [-O] [-v N] TARGET SOURCE1 [SOURCE2 ...]\n"
    "\n"
    "Merges ROOT files into TARGET, as ROOT's hadd: histograms of one name are added, trees\n"
    "of one name get the entries of every source in order, directories are merged level by\n"
    "level, other objects are taken from the first source that has them.\n"
    "\n"
    "  -f      overwrite TARGET if it exists\n"
    "  -fk     as -f, TARGET compressed as the first source (also -fkNNN)\n"
    "  -ff     as -f, TARGET compressed as the first source\n"
    "  -fN     as -f, with compression N (0-9: zlib level; NNN: algorithm*100 + level)\n"
    "  -k      skip sources that cannot be opened instead of stopping (when every\n"
    "          source is skipped, the merge fails)\n"
    "  -T      leave trees out\n"
    "  -O      accepted (trees are always written anew); so are -n N, -j [N], -d DIR,\n"
    "          -cachesize N and -dbg, which change how ROOT's hadd works, not what it writes\n"
    "  -a      (append to TARGET) is refused: rootlite does not update files\n"
    "  -v N    verbosity: 0 quiet, 1 a summary line, 99 (default) every step\n"
    "\n"
    "Exit status: 0 when the merge succeeded, 1 otherwise (TARGET is then not written),\n"
    "2 for -a.\n";

struct Options {
  bool force = false, skipErrors = false, noTrees = false, keepCompression = false,
       firstCompression = false, append = false;
  int verbosity = 99;
  int compression = -1;
  std::string target;
  std::vector<std::string> sources;
};

bool AllDigits(const char* s) {
  if (!*s) return false;
  for (; *s; ++s)
    if (*s < '0' || *s > '9') return false;
  return true;
}

// -f with a compression setting: "-f6", "-f206", "-fk404". True when `arg` is one.
bool ParseForce(const char* arg, Options& o) {
  if (std::strncmp(arg, "-f", 2) != 0) return false;
  const char* rest = arg + 2;
  if (std::strcmp(rest, "f") == 0) {
    o.force = o.firstCompression = true;
    return true;
  }
  if (*rest == 'k') {
    o.force = o.keepCompression = true;
    ++rest;
    if (!*rest) return true;
  }
  if (!AllDigits(rest) || std::strlen(rest) > 3) return false;
  const int comp = std::atoi(rest);
  if (comp % 100 > 9 || comp / 100 > 5) return false;
  o.force = true;
  o.compression = comp;
  return true;
}

void ParseArguments(int argc, char** argv, Options& o) {
  for (int a = 1; a < argc; ++a) {
    const char* arg = argv[a];
    if (!std::strcmp(arg, "-T")) o.noTrees = true;
    else if (!std::strcmp(arg, "-f")) o.force = true;
    else if (!std::strcmp(arg, "-k")) o.skipErrors = true;
    else if (!std::strcmp(arg, "-a")) o.append = true;
    else if (!std::strcmp(arg, "-O") || !std::strcmp(arg, "-dbg")) continue;
    else if (!std::strcmp(arg, "-n") || !std::strcmp(arg, "-cachesize") || !std::strcmp(arg, "-d") ||
             !std::strcmp(arg, "-j")) {
      // Files open at once, cache size, a folder and processes for a parallel merge: the
      // merge is the same without them. -j may stand alone.
      if (a + 1 < argc && (std::strcmp(arg, "-j") != 0 || AllDigits(argv[a + 1]))) ++a;
    } else if (!std::strncmp(arg, "-cachesize=", 11)) continue;
    else if (!std::strcmp(arg, "-v")) {
      o.verbosity = 99;
      if (a + 1 < argc && AllDigits(argv[a + 1])) o.verbosity = std::atoi(argv[++a]);
    } else if (arg[0] == '-' && arg[1]) {
      if (!ParseForce(arg, o)) std::cerr << "Error: option " << arg << " is not a supported option.\n";
    } else if (o.target.empty()) {
      o.target = arg;
    } else {
      o.sources.push_back(arg);
    }
  }
}

class Merger {
 public:
  explicit Merger(const Options& o) : fOptions(o) {}

  // The sources that opened, in order (skipped ones are not among them). False when a source
  // failed and -k was not given.
  bool OpenSources() {
    int index = 0;
    for (const std::string& name : fOptions.sources) {
      if (fOptions.verbosity > 1) std::printf("hadd Source file %d: %s\n", ++index, name.c_str());
      std::fflush(stdout);
      TFile* f = TFile::Open(name.c_str());
      if (f && f->IsZombie()) {
        delete f;
        f = nullptr;
      }
      if (!f) {
        ::Error("TFileMerger::AddFile", "cannot open file %s", name.c_str());
        if (!fOptions.skipErrors) {
          std::cerr << "hadd exiting due to error in " << name << std::endl;
          return false;
        }
        std::cerr << "hadd skipping file with error: " << name << std::endl;
        continue;
      }
      fSources.emplace_back(f);
    }
    return true;
  }

  const std::vector<std::unique_ptr<TFile>>& Sources() const { return fSources; }

  // Merges the directory at `path` ("" for the top) of every source into `target`.
  bool MergeDirectory(TDirectoryFile* target, const std::string& path) {
    if (fOptions.verbosity > 1)
      std::printf("hadd Target path: %s:/%s\n", fOptions.target.c_str(), path.c_str());
    std::fflush(stdout);
    std::set<std::string> done;
    bool ok = true;
    for (size_t s = 0; s < fSources.size(); ++s) {
      TDirectoryFile* dir = SourceDirectory(s, path);
      if (!dir || !dir->GetListOfKeys()) continue;
      std::vector<TKey*> keys;
      for (TObject* o : *dir->GetListOfKeys()) keys.push_back(static_cast<TKey*>(o));
      for (TKey* key : keys) {
        // Keys list the newest cycle of a name first: that one stands for the name.
        if (!done.insert(key->GetName()).second) continue;
        if (!MergeKey(target, path, s, dir, key)) ok = false;
      }
    }
    return ok;
  }

 private:
  TDirectoryFile* SourceDirectory(size_t s, const std::string& path) {
    if (path.empty()) return fSources[s].get();
    return dynamic_cast<TDirectoryFile*>(fSources[s]->GetDirectory(path.c_str()));
  }

  static bool IsDirectoryClass(const char* cls) {
    return !std::strcmp(cls, "TDirectoryFile") || !std::strcmp(cls, "TDirectory");
  }

  bool MergeKey(TDirectoryFile* target, const std::string& path, size_t first,
                TDirectoryFile* dir, TKey* key) {
    const std::string name = key->GetName();
    if (IsDirectoryClass(key->GetClassName())) {
      auto* sub = dynamic_cast<TDirectoryFile*>(target->mkdir(name.c_str(), key->GetTitle()));
      if (!sub) return false;
      return MergeDirectory(sub, path.empty() ? name : path + "/" + name);
    }
    TObject* obj = dir->Get(name.c_str());
    if (!obj) {
      ::Info("TFileMerger::MergeRecursive", "could not read object for key {%s, %s}",
             name.c_str(), key->GetTitle());
      return true;
    }
    if (auto* tree = dynamic_cast<TTree*>(obj)) return MergeTrees(target, path, first, tree);
    if (auto* h = dynamic_cast<TH1*>(obj)) return MergeHistograms(target, path, first, h);
    const bool written = target->WriteTObject(obj, name.c_str()) > 0;
    delete obj;
    return written;
  }

  // The object of that name in the same directory of source s, or null.
  TObject* Same(size_t s, const std::string& path, const std::string& name) {
    TDirectoryFile* dir = SourceDirectory(s, path);
    if (!dir || !dir->GetKey(name.c_str())) return nullptr;
    return dir->Get(name.c_str());
  }

  bool MergeHistograms(TDirectoryFile* target, const std::string& path, size_t first, TH1* sum) {
    const std::string name = sum->GetName();
    for (size_t s = first + 1; s < fSources.size(); ++s) {
      TObject* other = Same(s, path, name);
      if (!other) continue;
      // One source at a time, so that a histogram that does not merge is left out alone.
      TList one;
      one.Add(other);
      if (sum->Merge(&one) < 0)
        ::Error("TFileMerger::MergeRecursive", "calling Merge() on '%s' with the corresponding object in '%s'",
                name.c_str(), fSources[s]->GetName());
      delete other;
    }
    const bool written = target->WriteTObject(sum, name.c_str()) > 0;
    delete sum;
    return written;
  }

  bool MergeTrees(TDirectoryFile* target, const std::string& path, size_t first, TTree* tree) {
    if (fOptions.noTrees) {
      delete tree;
      return true;
    }
    const std::string name = tree->GetName();
    target->cd();
    TreeAppender appender;
    std::string why;
    bool ok = appender.Append(tree, &why);
    if (!ok) ReportTree(name, fSources[first]->GetName(), why);
    delete tree;
    for (size_t s = first + 1; ok && s < fSources.size(); ++s) {
      TObject* other = Same(s, path, name);
      if (!other) continue;
      auto* t = dynamic_cast<TTree*>(other);
      ok = t && !std::strcmp(t->ClassName(), appender.Output()->ClassName()) && appender.Append(t, &why);
      if (!ok) ReportTree(name, fSources[s]->GetName(), !t ? "it is not a tree there" : why.empty() ? "it is a tree of another class" : why);
      delete other;
    }
    TTree* out = appender.Output();
    if (ok && out) ok = out->Write() > 0;
    delete out;
    return ok;
  }

  static void ReportTree(const std::string& name, const char* file, const std::string& why) {
    ::Error("TFileMerger::MergeRecursive", "cannot merge tree %s of %s: %s", name.c_str(), file, why.c_str());
  }

  const Options& fOptions;
  std::vector<std::unique_ptr<TFile>> fSources;
};

int OutputCompression(const Options& o) {
  if (o.compression >= 0) return o.compression;
  if ((o.keepCompression || o.firstCompression) && !o.sources.empty()) {
    std::unique_ptr<TFile> first(TFile::Open(o.sources.front().c_str()));
    if (first && !first->IsZombie()) return first->GetCompressionSettings();
  }
  return 101;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || !std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "--help")) {
    std::fputs(kHelp, stderr);
    return argc == 2 && (!std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "--help")) ? 0 : 1;
  }
  Options o;
  ParseArguments(argc, argv, o);
  if (o.target.empty()) {
    std::fputs(kHelp, stderr);
    return 1;
  }
  const bool talk = o.verbosity > 1;
  if (talk) std::printf("hadd Target file: %s\n", o.target.c_str());
  const int compression = OutputCompression(o);
  if (talk)
    std::printf("hadd compression setting for %s: %d\n", o.keepCompression ? "meta data" : "all output",
                compression);
  std::fflush(stdout);
  if (o.append) {
    // Adding to an existing file is not offered by rootlite's files: refused as ROOT's hadd
    // refuses a target it cannot update, and the target is left as it is.
    TFile* updated = TFile::Open(o.target.c_str(), "UPDATE", "", compression);
    delete updated;
    std::cerr << "hadd error opening target file for update :" << o.target << "." << std::endl;
    return 2;
  }
  TFile* out = TFile::Open(o.target.c_str(), o.force ? "RECREATE" : "CREATE", "", compression);
  if (!out) {
    ::Error("TFileMerger::OutputFile", "cannot open the MERGER output file %s", o.target.c_str());
    std::cerr << "hadd error opening target file (does " << o.target << " exist?)." << std::endl;
    if (!o.force) std::cerr << "Pass \"-f\" argument to force re-creation of output file." << std::endl;
    return 1;
  }
  Merger merger(o);
  bool ok = merger.OpenSources();
  if (ok && merger.Sources().empty()) {
    // Every source skipped (-k): an empty target would stand in for an earlier merge.
    ::Error("TFileMerger::Merge", "none of the sources could be opened: %s is not written", o.target.c_str());
    ok = false;
  }
  if (ok && !o.keepCompression && talk) {
    bool differ = false;
    for (const auto& s : merger.Sources()) differ = differ || s->GetCompressionSettings() != compression;
    if (differ) std::printf("hadd Sources and Target have different compression levels\nhadd merging will be slower\n");
  }
  if (ok) ok = merger.MergeDirectory(out, "");
  if (ok) {
    out->Close();
    ok = !out->TestBit(TFile::kWriteError);
  } else {
    out->Abandon();
  }
  delete out;
  const size_t n = merger.Sources().size();
  if (o.verbosity == 1)
    std::printf(ok ? "hadd merged %zu input files in %s.\n" : "hadd failure during the merge of %zu input files in %s.\n",
                n, o.target.c_str());
  return ok ? 0 : 1;
}
