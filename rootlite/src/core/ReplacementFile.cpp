#include "core/ReplacementFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <set>

namespace rootlite {

namespace {

constexpr const char* kSuffix = ".part";

std::atomic<long long> gFaultBytesLeft{-1};
std::atomic<int> gFaultErrno{ENOSPC};

// Temporaries this process holds open, so that a name of our own process id is told
// apart from a leftover of an earlier process that had the same id.
std::mutex gHeldMutex;
std::set<std::string> gHeld;

bool Hold(const std::string& path) {
  std::lock_guard<std::mutex> lock(gHeldMutex);
  return gHeld.insert(path).second;
}

void Release(const std::string& path) {
  std::lock_guard<std::mutex> lock(gHeldMutex);
  gHeld.erase(path);
}

// How many of len bytes the fault hook lets through; 0 with errno set when none.
size_t FaultAllowance(size_t len) {
  long long left = gFaultBytesLeft.load();
  while (left >= 0) {
    const long long take = std::min<long long>(left, static_cast<long long>(len));
    if (gFaultBytesLeft.compare_exchange_weak(left, left - take)) {
      if (take == 0) errno = gFaultErrno.load();
      return static_cast<size_t>(take);
    }
  }
  return len;
}

// pwrite of every byte, retried where interrupted. Returns 0 or the errno of the failure.
int WriteFully(int fd, long long pos, const char* p, size_t len) {
  while (len > 0) {
    const size_t allowed = FaultAllowance(len);
    if (allowed == 0) return errno;
    const ssize_t n = ::pwrite(fd, p, allowed, static_cast<off_t>(pos));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    p += n;
    pos += n;
    len -= static_cast<size_t>(n);
  }
  return 0;
}

// ".<base>." with the base cut short when a name of that prefix, a process id of up to
// ten digits and the suffix would pass the file system's name limit.
std::string TempPrefix(const std::string& base) {
  const size_t room = NAME_MAX - 2 - 10 - std::strlen(kSuffix);
  return "." + base.substr(0, room) + ".";
}

// The process id in a temporary's name ".<base>.<pid>.part", or -1 when `entry` is not a
// temporary of that base.
long TempOwner(const std::string& entry, const std::string& prefix) {
  const size_t suffixLen = std::strlen(kSuffix);
  if (entry.size() <= prefix.size() + suffixLen || entry.compare(0, prefix.size(), prefix) != 0 ||
      entry.compare(entry.size() - suffixLen, suffixLen, kSuffix) != 0)
    return -1;
  const std::string digits = entry.substr(prefix.size(), entry.size() - prefix.size() - suffixLen);
  if (digits.empty() || digits.size() > 10 || digits[0] == '0') return -1;
  for (char c : digits)
    if (c < '0' || c > '9') return -1;
  const long pid = std::stol(digits);
  return pid <= INT_MAX ? pid : -1;
}

// Removes the temporaries of `base` in the folder whose writing process has ended.
void RemoveStale(int dirFd, const std::string& base) {
  const int scanFd = ::dup(dirFd);
  if (scanFd < 0) return;
  DIR* dir = ::fdopendir(scanFd);
  if (!dir) {
    ::close(scanFd);
    return;
  }
  const std::string prefix = TempPrefix(base);
  const long self = static_cast<long>(::getpid());
  while (const dirent* e = ::readdir(dir)) {
    const long pid = TempOwner(e->d_name, prefix);
    if (pid <= 0 || pid == self) continue;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
      ::unlinkat(dirFd, e->d_name, 0);
    // A process of another user (EPERM) is alive: its temporary stays.
  }
  ::closedir(dir);
}

// The file a target names once symbolic links in its last component are followed, as
// open(2) follows them: the temporary goes beside that file and replaces it, so a link stays
// a link and what it points to (existing or not) gets the data. False with errno ELOOP when
// the links go round, or readlink's errno.
bool FollowLinks(const std::string& target, std::string* path) {
  *path = target;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(path->c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
    const ssize_t n = ::readlink(path->c_str(), &link[0], link.size());
    if (n < 0) return false;
    if (static_cast<size_t>(n) >= link.size()) {  // the link changed while it was read: read it again
      continue;
    }
    link.resize(static_cast<size_t>(n));
    if (link.empty()) {
      errno = ENOENT;
      return false;
    }
    const size_t slash = path->rfind('/');
    if (link[0] == '/' || slash == std::string::npos)
      *path = link;
    else
      *path = path->substr(0, slash + 1) + link;
  }
  errno = ELOOP;
  return false;
}

}  // namespace

std::string ReplacementTempName(const std::string& base, long pid) {
  return TempPrefix(base) + std::to_string(pid) + kSuffix;
}

void SetWriteFaultForTesting(long long bytesLeft, int err) {
  gFaultErrno = err;
  gFaultBytesLeft = bytesLeft < 0 ? -1 : bytesLeft;
}

ReplacementFile::~ReplacementFile() { Abandon(); }

bool ReplacementFile::Fail(const char* step, int err) {
  if (!failed_) reason_ = std::string(step) + ": " + std::strerror(err);
  failed_ = true;
  return false;
}

bool ReplacementFile::Create(const std::string& target) {
  Abandon();
  failed_ = false;
  reason_.clear();
  target_ = target;
  std::string path;
  if (!FollowLinks(target, &path)) return Fail("open", errno);
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  base_ = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base_.empty() || base_ == "." || base_ == "..") return Fail("open", EISDIR);

  dirFd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd_ < 0) return Fail("open folder", errno);
  // A directory in the target's place would only make the final rename fail; a device, a
  // FIFO or a socket would be replaced by a regular file (/dev/null among them): refused.
  struct stat st;
  if (::fstatat(dirFd_, base_.c_str(), &st, 0) == 0 && !S_ISREG(st.st_mode)) {
    CloseAll();
    if (S_ISDIR(st.st_mode)) return Fail("open", EISDIR);
    failed_ = true;
    reason_ = "open: not a regular file";
    return false;
  }
  RemoveStale(dirFd_, base_);

  tempName_ = ReplacementTempName(base_, static_cast<long>(::getpid()));
  tempPath_ = dir + "/" + tempName_;
  if (!Hold(tempPath_)) {
    CloseAll();
    tempPath_.clear();
    return Fail("create temporary", EBUSY);
  }
  const int flags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  fd_ = ::openat(dirFd_, tempName_.c_str(), flags, 0666);
  if (fd_ < 0 && errno == EEXIST) {
    // Not ours (we hold none of that name): left by an earlier process with our id.
    ::unlinkat(dirFd_, tempName_.c_str(), 0);
    fd_ = ::openat(dirFd_, tempName_.c_str(), flags, 0666);
  }
  if (fd_ < 0) {
    const int err = errno;
    Release(tempPath_);
    tempPath_.clear();
    CloseAll();
    return Fail("create temporary", err);
  }
  appendPos_ = 0;
  return true;
}

bool ReplacementFile::WriteAt(long long pos, const void* buf, size_t len) {
  if (failed_) return false;
  if (fd_ < 0) return Fail("write", EBADF);
  const int err = WriteFully(fd_, pos, static_cast<const char*>(buf), len);
  if (err != 0) return Fail("write", err);
  return true;
}

bool ReplacementFile::Append(const void* buf, size_t len) {
  if (!WriteAt(appendPos_, buf, len)) return false;
  appendPos_ += static_cast<long long>(len);
  return true;
}

bool ReplacementFile::Truncate(long long size) {
  if (failed_) return false;
  if (fd_ < 0) return Fail("truncate", EBADF);
  if (::ftruncate(fd_, static_cast<off_t>(size)) != 0) return Fail("truncate", errno);
  return true;
}

bool ReplacementFile::Commit() {
  if (fd_ < 0) {
    if (!failed_) Fail("close", EBADF);
    Abandon();
    return false;
  }
  if (!failed_ && ::fsync(fd_) != 0) Fail("fsync", errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && !failed_) Fail("close", errno);
  if (!failed_ && ::renameat(dirFd_, tempName_.c_str(), dirFd_, base_.c_str()) != 0)
    Fail("rename", errno);
  if (failed_) {
    Abandon();
    return false;
  }
  Release(tempPath_);
  tempPath_.clear();
  // The rename itself reaches the disk with the folder. File systems that cannot sync a
  // folder say so with EINVAL; the file is in place either way.
  const bool dirSynced = ::fsync(dirFd_) == 0 || errno == EINVAL || errno == EROFS;
  const int err = errno;
  CloseAll();
  if (!dirSynced) return Fail("fsync folder", err);
  return true;
}

void ReplacementFile::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!tempPath_.empty()) {
    if (dirFd_ >= 0) ::unlinkat(dirFd_, tempName_.c_str(), 0);
    Release(tempPath_);
    tempPath_.clear();
  }
  CloseAll();
}

void ReplacementFile::CloseAll() {
  if (dirFd_ >= 0) ::close(dirFd_);
  dirFd_ = -1;
}

}  // namespace rootlite
