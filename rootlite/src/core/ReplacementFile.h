// An output file that replaces its target only once it is complete.
//
// The data goes to a hidden temporary beside the target, ".<name>.<pid>.part", created
// with mode 0666 less the umask. Commit flushes it to the disk, renames it over the target
// and flushes the folder, so neither a crash nor a power cut leaves a partial file under
// the target's name; on any failure the temporary is removed and an earlier file of that
// name stays as it was. Creating a temporary removes the temporaries of the same target
// that processes no longer running left behind. A target that is a symbolic link is
// followed: the file it points to is replaced and the link is kept. A target that exists
// and is not a regular file (a directory, a device, a FIFO) is refused.
#ifndef ROOTLITE_CORE_REPLACEMENTFILE_H
#define ROOTLITE_CORE_REPLACEMENTFILE_H

#include <cstddef>
#include <string>

namespace rootlite {

class ReplacementFile {
 public:
  ReplacementFile() = default;
  ~ReplacementFile();  // abandons a file that was not committed
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Creates the temporary for `target`. False when it cannot be, with Reason() set.
  bool Create(const std::string& target);
  // Writes all len bytes at pos, or all of them after what was appended last. False on the
  // first failure and on every call after it, with Reason() set.
  bool WriteAt(long long pos, const void* buf, size_t len);
  bool Append(const void* buf, size_t len);
  bool Truncate(long long size);
  // Flushes the data, puts the file in place and flushes its folder. False, with the
  // temporary removed and Reason() set, when any step or any earlier write failed.
  bool Commit();
  // Closes and removes the temporary; the target is left as it was.
  void Abandon();

  bool IsOpen() const { return fd_ >= 0; }
  bool Failed() const { return failed_; }
  int Fd() const { return fd_; }
  const std::string& Target() const { return target_; }
  const std::string& TempPath() const { return tempPath_; }
  // What went wrong: the step and strerror's text, e.g. "write: No space left on device".
  const std::string& Reason() const { return reason_; }

 private:
  bool Fail(const char* step, int err);
  void CloseAll();

  std::string target_, base_, tempName_, tempPath_, reason_;
  int dirFd_ = -1;
  int fd_ = -1;
  long long appendPos_ = 0;
  bool failed_ = false;
};

// The temporary's name for a target's last path component and a process id. Long names
// are shortened so that the temporary still fits the file system's name limit.
std::string ReplacementTempName(const std::string& base, long pid);

// A test hook standing in for a nearly full disk: once `bytesLeft` more bytes have been
// written to replacement files, every write fails with `err` (a write crossing the limit
// writes what fits, as a file system does). A negative count removes the fault.
void SetWriteFaultForTesting(long long bytesLeft, int err);

}  // namespace rootlite

#endif
