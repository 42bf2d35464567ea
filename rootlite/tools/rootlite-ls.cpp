// rootlite-ls FILE: lists the keys of a ROOT file (class, name;cycle, title), one a line,
// entering subdirectories, whose keys are indented by two spaces a level.
#include <cstdio>
#include <memory>
#include <string>

#include "TDirectoryFile.h"
#include "TFile.h"
#include "TKey.h"
#include "TList.h"

namespace {

void List(TDirectoryFile* dir, int depth) {
  for (TObject* o : *dir->GetListOfKeys()) {
    auto* key = static_cast<TKey*>(o);
    std::printf("%*s%s\t%s;%d\t%s\n", 2 * depth, "", key->GetClassName(), key->GetName(),
                key->GetCycle(), key->GetTitle());
    if (!key->IsFolder()) continue;
    const std::string namecycle = std::string(key->GetName()) + ";" + std::to_string(key->GetCycle());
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
