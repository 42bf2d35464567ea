#include "io/ReadDescriptor.h"

#include <unistd.h>

#include <cerrno>

namespace rootlite {

ReadDescriptor::~ReadDescriptor() {
  if (fFd >= 0) ::close(fFd);
}

bool ReadDescriptor::ReadAt(Long64_t pos, char* buf, size_t len) const {
  if (fFd < 0 || pos < 0) return false;
  size_t done = 0;
  while (done < len) {
    const ssize_t n = ::pread(fFd, buf + done, len - done, off_t(pos + Long64_t(done)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

}  // namespace rootlite
