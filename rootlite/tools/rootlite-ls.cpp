// rootlite-ls [-1lrtc] FILE[:PATTERN]...: lists the keys of ROOT files as rootls does. Names
// only by default (in columns on a terminal, one a line otherwise); -l adds class, date and
// title; -t also lists each tree's branches with their types and entries; -r enters
// subdirectories. Everything but -t's branches comes from the key headers and directory
// records, so a file whose objects cannot be read still lists.
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Sources.h"
#include "TBranch.h"
#include "TBranchElement.h"
#include "TDirectoryFile.h"
#include "TError.h"
#include "TFile.h"
#include "TKey.h"
#include "TLeaf.h"
#include "TList.h"
#include "TObjArray.h"
#include "ROOT/RError.hxx"
#include "ROOT/RNTupleReader.hxx"
#include "TTree.h"

using namespace rootlite::tools;

namespace {

const char* const kUsage = "usage: rootlite-ls [-1hlrtc] FILE[:PATTERN] [FILE[:PATTERN] ...]\n";

const char* const kHelp =
    "\n"
    "Lists the contents of ROOT files, as rootls does.\n"
    "\n"
    "  FILE[:PATTERN]  a file, or the objects of a file that PATTERN selects: shell-style\n"
    "                  patterns, one per directory level (FILE:h*, FILE:dir/h*, FILE:dir)\n"
    "\n"
    "options:\n"
    "  -h, --help              show this help and exit\n"
    "  -1, --oneColumn         one name a line (the default when not on a terminal)\n"
    "  -c, --allCycles         show every cycle of a name, as name;cycle\n"
    "  -l, --longListing       class, date and time, name;cycle and title of each key\n"
    "  -t, --treeListing       as -l, with each tree's branches and each RNTuple's fields,\n"
    "                          their types and entries\n"
    "  -r, --recursiveListing  enter subdirectories\n"
    "\n"
    "Exit status: 0 when every file was listed, 1 when a file could not be read or a\n"
    "pattern matched nothing, 2 for a wrong command line.\n"
    "\n"
    "Examples:\n"
    "  rootlite-ls Morvane.root\n"
    "  rootlite-ls -l Morvane.root:cd*\n"
    "  rootlite-ls -t run-150V-las.root:EventInfo\n"
    "  rootlite-ls -r a.root b.root\n";

struct Options {
  bool oneColumn = false, allCycles = false, longListing = false, trees = false,
       recursive = false;
  bool color = false;    // stdout is a terminal
  int width = 80;        // terminal width in columns
  int status = 0;
};

const char* kBold = "\x1b[1m";
const char* kBlue = "\x1b[34m";
const char* kGreen = "\x1b[32m";
const char* kReset = "\x1b[0m";

bool IsTreeClass(const char* cls) {
  return std::strcmp(cls, "TTree") == 0 || std::strcmp(cls, "TNtuple") == 0 ||
         std::strcmp(cls, "TNtupleD") == 0 || std::strcmp(cls, "TChain") == 0;
}

void Indent(int n) { std::printf("%*s", n, ""); }

// The type of a branch: the class of an object branch, else its leaves' types.
std::string TypeOf(TBranch* b) {
  if (auto* be = dynamic_cast<TBranchElement*>(b)) return be->GetClassName();
  std::string type;
  TObjArray* leaves = b->GetListOfLeaves();
  for (Int_t i = 0; leaves && i < leaves->GetEntriesFast(); ++i) {
    auto* leaf = dynamic_cast<TLeaf*>(leaves->At(i));
    if (!type.empty()) type += ":";
    type += leaf ? (leaf->GetTypeName()[0] ? leaf->GetTypeName() : leaf->ClassName()) : "?";
  }
  // Leaf classes rootlite does not read: the branch's leaf list says what they are.
  return type.empty() ? b->GetTitle() : type;
}

void ListBranches(TObjArray* branches, int indent) {
  if (!branches) return;
  std::vector<TBranch*> list;
  size_t nameWidth = 0, typeWidth = 0;
  std::vector<std::string> types;
  for (Int_t i = 0; i < branches->GetEntriesFast(); ++i) {
    auto* b = dynamic_cast<TBranch*>(branches->At(i));
    if (!b) continue;
    list.push_back(b);
    types.push_back(TypeOf(b));
    nameWidth = std::max(nameWidth, std::strlen(b->GetName()));
    typeWidth = std::max(typeWidth, types.back().size());
  }
  for (size_t i = 0; i < list.size(); ++i) {
    Indent(indent);
    std::printf("%-*s%-*s%lld entries\n", int(nameWidth + 2), list[i]->GetName(),
                int(typeWidth + 2), types[i].c_str(), static_cast<long long>(list[i]->GetEntries()));
    ListBranches(list[i]->GetListOfBranches(), indent + 2);
  }
}

void ListTree(TDirectoryFile* dir, TKey* key, int indent, Options& opt) {
  const std::string namecycle = std::string(key->GetName()) + ";" + std::to_string(key->GetCycle());
  auto* tree = dynamic_cast<TTree*>(dir->Get(namecycle.c_str()));
  if (!tree) {
    Error("rootlite-ls", "cannot read the tree %s", namecycle.c_str());
    opt.status = 1;
    return;
  }
  ListBranches(tree->GetListOfBranches(), indent + 2);
}

bool IsNtupleClass(const char* cls) {
  return std::strcmp(cls, "ROOT::RNTuple") == 0 || std::strcmp(cls, "ROOT::Experimental::RNTuple") == 0;
}

// An RNTuple's fields as a tree's branches are listed: name, type and entries; subfields,
// indented below their field, with name and type (their elements are not entries).
void ListFields(const std::vector<const ROOT::RFieldBase*>& fields, unsigned long long entries, bool top,
                int indent) {
  if (indent > 2 * 64) return;  // the reader refuses deeper fields
  size_t nameWidth = 0, typeWidth = 0;
  for (const ROOT::RFieldBase* f : fields) {
    nameWidth = std::max(nameWidth, f->GetFieldName().size());
    typeWidth = std::max(typeWidth, f->GetTypeName().size());
  }
  for (const ROOT::RFieldBase* f : fields) {
    Indent(indent);
    if (top)
      std::printf("%-*s%-*s%llu entries\n", int(nameWidth + 2), f->GetFieldName().c_str(), int(typeWidth + 2),
                  f->GetTypeName().c_str(), entries);
    else
      std::printf("%-*s%s\n", int(nameWidth + 2), f->GetFieldName().c_str(), f->GetTypeName().c_str());
    const auto& subs = f->GetSubFields();
    ListFields(std::vector<const ROOT::RFieldBase*>(subs.begin(), subs.end()), entries, false, indent + 2);
  }
}

void ListNtuple(TDirectoryFile* dir, TKey* key, int indent, Options& opt) {
  const std::string namecycle = std::string(key->GetName()) + ";" + std::to_string(key->GetCycle());
  std::unique_ptr<ROOT::RNTuple> anchor(dir->Get<ROOT::RNTuple>(namecycle.c_str()));
  if (!anchor) {
    Error("rootlite-ls", "cannot read the RNTuple %s", namecycle.c_str());
    opt.status = 1;
    return;
  }
  try {
    auto reader = ROOT::RNTupleReader::Open(*anchor);
    ListFields(reader->GetTopLevelFields(), reader->GetNEntries(), true, indent + 2);
  } catch (const ROOT::RException& e) {
    Error("rootlite-ls", "cannot read the RNTuple %s: %s", namecycle.c_str(), e.what());
    opt.status = 1;
  }
}

// Short listing: each name once (every cycle with -c), in columns filled row by row.
void ListColumns(TDirectoryFile* dir, const std::vector<TKey*>& keys, int indent, Options& opt);

void ListLong(TDirectoryFile* dir, const std::vector<TKey*>& keys, int indent, Options& opt) {
  static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  size_t classWidth = 0, nameWidth = 0;
  for (TKey* k : keys) {
    classWidth = std::max(classWidth, std::strlen(k->GetClassName()));
    nameWidth = std::max(nameWidth, std::strlen(k->GetName()) + 1 + std::to_string(k->GetCycle()).size());
  }
  for (size_t i = 0; i < keys.size(); ++i) {
    TKey* k = keys[i];
    const bool sameAsPrev = i > 0 && std::strcmp(keys[i - 1]->GetName(), k->GetName()) == 0;
    const bool sameAsNext = i + 1 < keys.size() && std::strcmp(keys[i + 1]->GetName(), k->GetName()) == 0;
    const char* cycleNote = sameAsPrev ? " [backup cycle]" : sameAsNext ? " [current cycle]" : "";
    const TDatime& d = k->GetDatime();
    const int month = d.GetMonth();
    const std::string namecycle = std::string(k->GetName()) + ";" + std::to_string(k->GetCycle());
    Indent(indent);
    std::printf("%s%-*s%s%s %02d %02d:%02d %d %-*s \"%s\"%s\n", opt.color ? kBold : "",
                int(classWidth + 2), k->GetClassName(), opt.color ? kReset : "",
                month >= 1 && month <= 12 ? kMonths[month - 1] : "???", d.GetDay(), d.GetHour(),
                d.GetMinute(), d.GetYear(), int(nameWidth + 2), namecycle.c_str(), k->GetTitle(),
                cycleNote);
    if (opt.trees && IsTreeClass(k->GetClassName())) ListTree(dir, k, indent, opt);
    if (opt.trees && IsNtupleClass(k->GetClassName())) ListNtuple(dir, k, indent, opt);
    if (opt.recursive) {
      if (TDirectoryFile* sub = OpenDirectory(dir, k)) ListLong(sub, SortedKeys(sub), indent + 2, opt);
    }
  }
}

void ListColumns(TDirectoryFile* dir, const std::vector<TKey*>& keys, int indent, Options& opt) {
  std::vector<TKey*> shown;
  std::vector<std::string> names;
  for (TKey* k : keys) {
    if (!opt.allCycles && !shown.empty() && std::strcmp(shown.back()->GetName(), k->GetName()) == 0)
      continue;
    shown.push_back(k);
    names.push_back(opt.allCycles ? std::string(k->GetName()) + ";" + std::to_string(k->GetCycle())
                                  : std::string(k->GetName()));
  }
  if (shown.empty()) return;
  // The most columns whose widths (longest name + 2 in each) fit the terminal.
  size_t ncols = 1;
  std::vector<size_t> widths{0};
  if (!opt.oneColumn) {
    const size_t avail = size_t(std::max(opt.width - indent, 1));
    for (size_t n = shown.size(); n >= 1; --n) {
      std::vector<size_t> w(n, 0);
      for (size_t j = 0; j < names.size(); ++j) w[j % n] = std::max(w[j % n], names[j].size() + 2);
      size_t total = 0;
      for (size_t x : w) total += x;
      if (total <= avail || n == 1) {
        ncols = n;
        widths = w;
        break;
      }
    }
  }
  size_t col = 0;
  for (size_t j = 0; j < shown.size(); ++j) {
    TKey* k = shown[j];
    TDirectoryFile* sub = opt.recursive ? OpenDirectory(dir, k) : nullptr;
    const bool dirWithKeys = sub && sub->GetNkeys() > 0;
    const bool nextDirWithKeys = [&] {
      if (!opt.recursive || j + 1 >= shown.size()) return false;
      TDirectoryFile* next = OpenDirectory(dir, shown[j + 1]);
      return next && next->GetNkeys() > 0;
    }();
    if (col == 0) Indent(indent);
    const char* color = !opt.color ? "" : IsDirectoryKey(k) ? kBlue : IsTreeClass(k->GetClassName()) ? kGreen : "";
    const bool endOfLine = col + 1 == ncols || j + 1 == shown.size() || dirWithKeys || nextDirWithKeys;
    if (endOfLine)
      std::printf("%s%s%s\n", color, names[j].c_str(), *color ? kReset : "");
    else
      std::printf("%s%-*s%s", color, int(widths[col]), names[j].c_str(), *color ? kReset : "");
    col = endOfLine ? 0 : col + 1;
    if (dirWithKeys) ListColumns(sub, SortedKeys(sub), indent + 2, opt);
  }
}

void ListKeys(TDirectoryFile* dir, const std::vector<TKey*>& keys, int indent, Options& opt) {
  if (opt.longListing || opt.trees)
    ListLong(dir, keys, indent, opt);
  else
    ListColumns(dir, keys, indent, opt);
}

// Lists one source: the keys its pattern selects, then the contents of each directory it
// selects (the whole file without a pattern).
void ListSource(const Source& src, int indent, Options& opt) {
  std::unique_ptr<TFile> file = OpenInput(src.file);
  if (!file) {
    opt.status = 1;
    return;
  }
  // Matches are grouped by the directory they are in; directories are listed after them.
  std::vector<std::pair<TDirectoryFile*, std::vector<TKey*>>> leaves;
  std::vector<std::pair<std::string, TDirectoryFile*>> dirs;
  if (src.pattern.empty() || src.pattern == "/") {
    dirs.push_back({"", file.get()});
  } else {
    const std::vector<Match> matches = MatchKeys(file.get(), src.pattern);
    if (matches.empty()) {
      Error("rootlite-ls", "no key matches %s in %s", src.pattern.c_str(), src.file.c_str());
      opt.status = 1;
      return;
    }
    for (const Match& m : matches) {
      if (TDirectoryFile* sub = OpenDirectory(m.dir, m.key)) {
        if (std::none_of(dirs.begin(), dirs.end(), [&](const auto& d) { return d.second == sub; }))
          dirs.push_back({m.path, sub});
        continue;
      }
      auto it = std::find_if(leaves.begin(), leaves.end(), [&](const auto& l) { return l.first == m.dir; });
      if (it == leaves.end()) {
        leaves.push_back({m.dir, {}});
        it = leaves.end() - 1;
      }
      it->second.push_back(m.key);
    }
  }
  size_t nleaves = 0;
  for (auto& l : leaves) {
    std::stable_sort(l.second.begin(), l.second.end(), [](const TKey* a, const TKey* b) {
      const int c = std::strcmp(a->GetName(), b->GetName());
      return c != 0 ? c < 0 : a->GetCycle() > b->GetCycle();
    });
    nleaves += l.second.size();
    ListKeys(l.first, l.second, indent, opt);
  }
  const bool headers = dirs.size() + nleaves > 1;
  for (const auto& d : dirs) {
    if (headers) {
      Indent(indent);
      std::printf("%s :\n", d.first.c_str());
    }
    ListKeys(d.second, SortedKeys(d.second), indent + (headers ? 2 : 0), opt);
  }
}

// The tool itself; main adds the check that its output was written.
int Run(int argc, char** argv) {
  Options opt;
  std::vector<std::string> args;
  bool optionsDone = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (optionsDone || a.size() < 2 || a[0] != '-') {
      args.push_back(a);
    } else if (a == "--") {
      optionsDone = true;
    } else if (a == "-h" || a == "--help") {
      std::printf("%s%s", kUsage, kHelp);
      return 0;
    } else if (a == "--oneColumn") {
      opt.oneColumn = true;
    } else if (a == "--allCycles") {
      opt.allCycles = true;
    } else if (a == "--longListing") {
      opt.longListing = true;
    } else if (a == "--treeListing") {
      opt.trees = true;
    } else if (a == "--recursiveListing") {
      opt.recursive = true;
    } else if (a[1] != '-') {
      for (size_t j = 1; j < a.size(); ++j) {
        switch (a[j]) {
          case '1': opt.oneColumn = true; break;
          case 'c': opt.allCycles = true; break;
          case 'l': opt.longListing = true; break;
          case 't': opt.trees = true; break;
          case 'r': opt.recursive = true; break;
          case 'h': std::printf("%s%s", kUsage, kHelp); return 0;
          default:
            std::fprintf(stderr, "rootlite-ls: unknown option -%c\n%s", a[j], kUsage);
            return 2;
        }
      }
    } else {
      std::fprintf(stderr, "rootlite-ls: unknown option %s\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  if (args.empty()) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  opt.color = IsTerminal(STDOUT_FILENO);
  if (!opt.color) {
    opt.oneColumn = true;
  } else {
    winsize w;
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &w) == 0 && w.ws_col > 0) opt.width = w.ws_col;
  }
  std::vector<Source> sources;
  for (const std::string& a : args) sources.push_back(ParseSource(a));
  for (const Source& src : sources) {
    if (sources.size() > 1) std::printf("%s :\n", src.file.c_str());
    ListSource(src, sources.size() > 1 ? 2 : 0, opt);
    std::fflush(stdout);
  }
  return opt.status;
}

}  // namespace

int main(int argc, char** argv) { return rootlite::tools::FinishOutput("rootlite-ls", Run(argc, argv)); }
