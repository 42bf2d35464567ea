// FILE[:PATTERN] arguments and key selection for the command-line tools.
#include "Sources.h"

#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "TDirectoryFile.h"
#include "TError.h"
#include "TFile.h"
#include "TKey.h"
#include "TList.h"

namespace rootlite {
namespace tools {

Source ParseSource(const std::string& arg) {
  struct stat st;
  const size_t colon = arg.rfind(':');
  if (colon == std::string::npos || ::stat(arg.c_str(), &st) == 0) return {arg, ""};
  return {arg.substr(0, colon), arg.substr(colon + 1)};
}

bool IsDirectoryKey(const TKey* key) {
  const char* cls = key->GetClassName();
  return key->IsFolder() || std::strcmp(cls, "TDirectory") == 0 ||
         std::strcmp(cls, "TDirectoryFile") == 0;
}

TDirectoryFile* OpenDirectory(TDirectoryFile* dir, const TKey* key) {
  if (!IsDirectoryKey(key)) return nullptr;
  const std::string namecycle = std::string(key->GetName()) + ";" + std::to_string(key->GetCycle());
  return dynamic_cast<TDirectoryFile*>(dir->Get(namecycle.c_str()));
}

namespace {

std::vector<std::string> SplitPattern(const std::string& pattern) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start <= pattern.size()) {
    size_t slash = pattern.find('/', start);
    if (slash == std::string::npos) slash = pattern.size();
    if (slash > start) pieces.push_back(pattern.substr(start, slash - start));
    start = slash + 1;
  }
  return pieces;
}

void MatchLevel(TDirectoryFile* dir, const std::string& prefix,
                const std::vector<std::string>& pieces, size_t level, std::vector<Match>& out) {
  TList* keys = dir->GetListOfKeys();
  if (!keys) return;
  const bool last = level + 1 == pieces.size();
  for (TObject* o : *keys) {
    auto* key = static_cast<TKey*>(o);
    if (::fnmatch(pieces[level].c_str(), key->GetName(), 0) != 0) continue;
    const std::string path = prefix + key->GetName();
    if (last) {
      out.push_back({path, key, dir});
    } else if (TDirectoryFile* sub = OpenDirectory(dir, key)) {
      MatchLevel(sub, path + "/", pieces, level + 1, out);
    }
  }
}

}  // namespace

std::vector<Match> MatchKeys(TDirectoryFile* top, const std::string& pattern) {
  std::vector<Match> out;
  const std::vector<std::string> pieces = SplitPattern(pattern);
  if (!pieces.empty()) MatchLevel(top, "", pieces, 0, out);
  return out;
}

std::vector<TKey*> SortedKeys(TDirectoryFile* dir) {
  std::vector<TKey*> keys;
  if (TList* list = dir->GetListOfKeys())
    for (TObject* o : *list) keys.push_back(static_cast<TKey*>(o));
  std::stable_sort(keys.begin(), keys.end(), [](const TKey* a, const TKey* b) {
    const int c = std::strcmp(a->GetName(), b->GetName());
    return c != 0 ? c < 0 : a->GetCycle() > b->GetCycle();
  });
  return keys;
}

std::unique_ptr<TFile> OpenInput(const std::string& path) {
  std::unique_ptr<TFile> file(TFile::Open(path.c_str()));
  if (file && file->IsZombie()) file.reset();
  return file;
}

bool IsTerminal(int fd) { return ::isatty(fd) == 1; }

int FinishOutput(const char* tool, int status) {
  std::cout.flush();
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  const int err = errno;
  if (flushed && !std::ferror(stdout) && !std::cout.fail()) return status;
  // An earlier buffered write may have failed already: its errno is gone by now.
  ::Error(tool, "cannot write the output (%s)", !flushed && err ? std::strerror(err) : "a write failed");
  return status == 0 ? 1 : status;
}

}  // namespace tools
}  // namespace rootlite
