// The descriptor of a file opened for reading, closed when its last holder lets it go: the
// file holds it while open, and a background read of the file's records holds it until done,
// so that a read under way when the file is closed still reads the file it was asked of and
// never a descriptor that the process has reused since.
#ifndef ROOTLITE_IO_READDESCRIPTOR_H
#define ROOTLITE_IO_READDESCRIPTOR_H

#include <cstddef>

#include "Rtypes.h"

namespace rootlite {

class ReadDescriptor {
 public:
  explicit ReadDescriptor(int fd) : fFd(fd) {}
  ~ReadDescriptor();  // closes the descriptor
  ReadDescriptor(const ReadDescriptor&) = delete;
  ReadDescriptor& operator=(const ReadDescriptor&) = delete;

  int Fd() const { return fFd; }
  // Reads `len` bytes at `pos` into buf; false on an error or end of file (no message: the
  // caller reads again through TFile::ReadAt, which reports it).
  bool ReadAt(Long64_t pos, char* buf, size_t len) const;

 private:
  int fFd;
};

}  // namespace rootlite

#endif
