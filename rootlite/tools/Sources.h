// What the command-line tools share: FILE[:PATTERN] arguments, the keys a pattern selects
// (shell-style patterns, one per directory level, as rootls and rootprint take them), and
// opening a file for reading with its failure named in one line.
#ifndef ROOTLITE_TOOLS_SOURCES_H
#define ROOTLITE_TOOLS_SOURCES_H

#include <memory>
#include <string>
#include <vector>

class TDirectoryFile;
class TFile;
class TKey;

namespace rootlite {
namespace tools {

// One command-line source: a file and, after a colon, a pattern ("h*", "dir/h*", "dir").
struct Source {
  std::string file;
  std::string pattern;  // empty: the whole file
};

// Splits FILE[:PATTERN]. An argument that names an existing file is a file, colons and all;
// otherwise the part after the last colon is the pattern.
Source ParseSource(const std::string& arg);

// A key a pattern selected, with its path from the file's top ("dir/name") and the directory
// holding it.
struct Match {
  std::string path;
  TKey* key = nullptr;
  TDirectoryFile* dir = nullptr;
};

// The keys of `top` that `pattern` matches: the pattern is split at '/', each piece matched
// (fnmatch) against the key names of one level, entering the subdirectories that match the
// pieces before the last. Every cycle of a matching name is a match. Keys come in the
// directory's order.
std::vector<Match> MatchKeys(TDirectoryFile* top, const std::string& pattern);

// Whether the key is a subdirectory, and the directory it holds (read from its record only).
bool IsDirectoryKey(const TKey* key);
TDirectoryFile* OpenDirectory(TDirectoryFile* dir, const TKey* key);

// The keys of a directory sorted by name, newest cycle first, as rootls lists them.
std::vector<TKey*> SortedKeys(TDirectoryFile* dir);

// The file opened for reading; null after one ROOT-style error line naming it.
std::unique_ptr<TFile> OpenInput(const std::string& path);

// Whether a standard stream is a terminal.
bool IsTerminal(int fd);

// The exit status of a tool whose product is its standard output: flushes it and, when any
// write to it failed (a full disk, a closed pipe, /dev/full), says so in one ROOT-style line
// for `tool` and gives 1 in place of a 0 `status`, so a cut-short listing is not a success.
int FinishOutput(const char* tool, int status);

}  // namespace tools
}  // namespace rootlite

#endif
