// gSystem: directories, path expansion and the environment, straight through POSIX calls.
#include "TSystem.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TError.h"

TSystem::TSystem(const char* name, const char* title) : TNamed(name, title) {}

namespace {
bool IsDirectory(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0;
}

// The home directory of `user` (the current user when null or empty), or "".
std::string HomeOf(const char* user) {
  if (!user || !*user) {
    if (const char* h = std::getenv("HOME"))
      if (*h) return h;
    if (struct passwd* pw = ::getpwuid(::getuid())) return pw->pw_dir ? pw->pw_dir : "";
    return "";
  }
  if (struct passwd* pw = ::getpwnam(user)) return pw->pw_dir ? pw->pw_dir : "";
  return "";
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
}  // namespace

int TSystem::MakeDirectory(const char* name) {
  if (!name || !*name) return -1;
  return ::mkdir(name, 0755) == 0 ? 0 : -1;
}

int TSystem::mkdir(const char* name, Bool_t recursive) {
  if (!name || !*name) return -1;
  if (IsDirectory(name)) return 0;  // an existing directory is reused
  if (recursive) {
    const TString safeName = name;
    const TString parent = GetDirName(safeName.Data());
    // The parent is strictly shorter than name, so the recursion ends at "." or "/".
    if (parent.Length() < safeName.Length() && !IsDirectory(parent.Data())) {
      if (mkdir(parent.Data(), kTRUE) != 0) return -1;
    }
  }
  if (MakeDirectory(name) == 0) return 0;
  // Another process may have made it meanwhile.
  return (errno == EEXIST && IsDirectory(name)) ? 0 : -1;
}

Bool_t TSystem::ExpandPathName(TString& path) {
  const std::string in = path.Data();
  std::string out;
  size_t i = 0;
  if (!in.empty() && in[0] == '~') {
    size_t end = in.find('/');
    if (end == std::string::npos) end = in.size();
    const std::string user = in.substr(1, end - 1);
    const std::string home = HomeOf(user.c_str());
    if (home.empty()) {
      Error("TSystem::ExpandFileName", "input: %s, output: %s", in.c_str(), in.c_str());
      return kTRUE;
    }
    out = home;
    i = end;
  }
  while (i < in.size()) {
    const char c = in[i];
    if (c != '$') {
      out += c;
      ++i;
      continue;
    }
    std::string var;
    size_t next = i + 1;
    if (next < in.size() && (in[next] == '(' || in[next] == '{')) {
      const char close = in[next] == '(' ? ')' : '}';
      size_t end = in.find(close, next + 1);
      if (end == std::string::npos) {
        Error("TSystem::ExpandFileName", "input: %s, output: %s", in.c_str(), in.c_str());
        return kTRUE;
      }
      var = in.substr(next + 1, end - next - 1);
      next = end + 1;
    } else {
      while (next < in.size() && IsNameChar(in[next])) var += in[next++];
    }
    if (var.empty()) {  // a lone '$' stays as it is
      out += c;
      ++i;
      continue;
    }
    const char* value = std::getenv(var.c_str());
    if (!value) {
      Error("TSystem::ExpandFileName", "input: %s, output: %s", in.c_str(), in.c_str());
      return kTRUE;
    }
    out += value;
    i = next;
  }
  path = out;
  return kFALSE;
}

char* TSystem::ExpandPathName(const char* path) {
  TString p = path ? path : "";
  if (ExpandPathName(p)) return nullptr;
  char* out = new char[p.Length() + 1];
  std::memcpy(out, p.Data(), p.Length() + 1);
  return out;
}

const char* TSystem::HomeDirectory(const char* userName) {
  fHome = HomeOf(userName);
  return fHome.empty() ? nullptr : fHome.c_str();
}

const char* TSystem::WorkingDirectory() {
  char buf[4096];
  if (!::getcwd(buf, sizeof buf)) return nullptr;
  fWorkDir = buf;
  return fWorkDir.c_str();
}

Bool_t TSystem::ChangeDirectory(const char* path) {
  return path && ::chdir(path) == 0;
}

Bool_t TSystem::AccessPathName(const char* path, EAccessMode mode) {
  if (!path || !*path) return kTRUE;
  int m = F_OK;
  if (mode & kExecutePermission) m |= X_OK;
  if (mode & kWritePermission) m |= W_OK;
  if (mode & kReadPermission) m |= R_OK;
  return ::access(path, m) != 0;
}

const char* TSystem::Getenv(const char* env) { return env ? std::getenv(env) : nullptr; }

void TSystem::Setenv(const char* name, const char* value) {
  if (name && *name) ::setenv(name, value ? value : "", 1);
}

void TSystem::Unsetenv(const char* name) {
  if (name && *name) ::unsetenv(name);
}

const char* TSystem::BaseName(const char* name) {
  if (!name) return nullptr;
  if (name[0] == '/' && name[1] == '\0') return name;
  const char* slash = std::strrchr(name, '/');
  return slash ? slash + 1 : name;
}

TString TSystem::GetDirName(const char* pathname) {
  if (!pathname || !*pathname) return TString(".");
  std::string p(pathname);
  while (p.size() > 1 && p.back() == '/') p.pop_back();  // trailing slashes
  const size_t slash = p.rfind('/');
  if (slash == std::string::npos) return TString(".");
  size_t end = slash;
  while (end > 0 && p[end - 1] == '/') --end;  // repeated slashes before the last name
  if (end == 0) return TString("/");
  return TString(p.substr(0, end));
}

const char* TSystem::DirName(const char* pathname) {
  fDirName = GetDirName(pathname).Data();
  return fDirName.c_str();
}

Bool_t TSystem::IsAbsoluteFileName(const char* dir) { return dir && dir[0] == '/'; }

char* TSystem::ConcatFileName(const char* dir, const char* name) {
  std::string out;
  if (name && IsAbsoluteFileName(name)) {
    out = name;
  } else {
    out = dir && *dir ? dir : ".";
    if (out.back() != '/') out += '/';
    out += name ? name : "";
  }
  char* r = new char[out.size() + 1];
  std::memcpy(r, out.c_str(), out.size() + 1);
  return r;
}

int TSystem::Unlink(const char* name) {
  if (!name || !*name) return -1;
  if (IsDirectory(name)) return ::rmdir(name) == 0 ? 0 : -1;
  return ::unlink(name) == 0 ? 0 : -1;
}

int TSystem::CopyFile(const char* from, const char* to, Bool_t overwrite) {
  if (!from || !to || !*to) return -1;
  std::FILE* in = std::fopen(from, "rb");
  if (!in) return -1;
  if (!overwrite && Exists(to)) {
    std::fclose(in);
    return -2;
  }
  std::FILE* out = std::fopen(to, "wb");
  if (!out) {
    std::fclose(in);
    return -3;
  }
  char buffer[65536];
  size_t n = 0;
  Bool_t failed = kFALSE;
  while (!failed && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
    failed = std::fwrite(buffer, 1, n, out) != n;
  failed = failed || std::ferror(in);
  std::fclose(in);
  failed = std::fclose(out) != 0 || failed;
  if (failed) {
    ::unlink(to);
    return -3;
  }
  return 0;
}

int TSystem::Rename(const char* from, const char* to) {
  if (!from || !to || !Exists(from)) return -1;
  return ::rename(from, to) == 0 ? 0 : -1;
}

int TSystem::GetPid() { return static_cast<int>(::getpid()); }

int TSystem::Load(const char* module, const char*, Bool_t) {
  static const char* const builtIn[] = {"libCore",  "libMathCore", "libMathMore", "libHist",  "libGraf",
                                        "libGpad",  "libRIO",      "libTree",     "libMatrix", "libPhysics",
                                        "libROOTNTuple"};
  std::string name = module ? module : "";
  const size_t slash = name.rfind('/');
  if (slash != std::string::npos) name.erase(0, slash + 1);
  const size_t dot = name.find('.');
  if (dot != std::string::npos) name.erase(dot);
  if (name.compare(0, 3, "lib") != 0) name = "lib" + name;
  for (const char* lib : builtIn)
    if (name == lib) return 1;
  Error("Load", "cannot load %s: rootlite loads no libraries at run time", module ? module : "");
  return -1;
}

void TSystem::Streamer(TBuffer&) {}

TSystem*& rootlite::CurrentSystem() {
  static TSystem* system = new TSystem("Unix", "Unix System");
  return system;
}
