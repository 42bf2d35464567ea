// rootlite-ls FILE: lists the keys of a ROOT file (class, name;cycle, title), one a line,
// entering subdirectories, whose keys are indented by two spaces a level. A tree's branches
// follow its key, indented one more level: class, name and type (the element class of an
// object branch, the leaves' types of a leaf branch).
#include <cstdio>
#include <memory>
#include <string>

#include "TDirectoryFile.h"
#include "TFile.h"
#include "TKey.h"
#include "TBranch.h"
#include "TBranchElement.h"
#include "TLeaf.h"
#include "TList.h"
#include "TTree.h"

namespace {

std::string TypeOf(TBranch* b) {
  if (auto* be = dynamic_cast<TBranchElement*>(b)) return be->GetClassName();
  std::string type;
  TObjArray* leaves = b->GetListOfLeaves();
  for (Int_t i = 0; i < leaves->GetEntriesFast(); ++i) {
    auto* leaf = dynamic_cast<TLeaf*>(leaves->At(i));
    if (!type.empty()) type += ":";
    type += leaf ? (leaf->GetTypeName()[0] ? leaf->GetTypeName() : leaf->ClassName()) : "?";
    if (leaf && std::string(leaf->GetTitle()) != leaf->GetName())
      type += std::string(" ") + leaf->GetTitle();
  }
  // Leaf classes rootlite does not read (bool, char, short leaves): the branch's leaf list.
  return type.empty() ? b->GetTitle() : type;
}

void ListBranches(TObjArray* branches, int depth) {
  for (Int_t i = 0; i < branches->GetEntriesFast(); ++i) {
    auto* b = dynamic_cast<TBranch*>(branches->At(i));
    if (!b) continue;
    std::printf("%*s%s\t%s\t%s\n", 2 * depth, "", b->ClassName(), b->GetName(), TypeOf(b).c_str());
    ListBranches(b->GetListOfBranches(), depth + 1);
  }
}

void List(TDirectoryFile* dir, int depth) {
  for (TObject* o : *dir->GetListOfKeys()) {
    auto* key = static_cast<TKey*>(o);
    std::printf("%*s%s\t%s;%d\t%s\n", 2 * depth, "", key->GetClassName(), key->GetName(),
                key->GetCycle(), key->GetTitle());
    const std::string namecycle = std::string(key->GetName()) + ";" + std::to_string(key->GetCycle());
    const std::string cls = key->GetClassName();
    if (cls == "TTree" || cls == "TNtuple") {
      if (auto* tree = dynamic_cast<TTree*>(dir->Get(namecycle.c_str())))
        ListBranches(tree->GetListOfBranches(), depth + 1);
    }
    if (!key->IsFolder()) continue;
    if (auto* sub = dynamic_cast<TDirectoryFile*>(dir->Get(namecycle.c_str()))) List(sub, depth + 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: rootlite-ls FILE\n");
    return 2;
  }
  std::unique_ptr<TFile> file(TFile::Open(argv[1]));
  if (!file) return 1;
  List(file.get(), 0);
  return 0;
}
