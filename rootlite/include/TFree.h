// A free segment of a file: the bytes [first, last] that new records may use. A file's
// free list always ends with the segment that starts at its end.
#ifndef ROOTLITE_TFREE_H
#define ROOTLITE_TFREE_H

#include <vector>

#include "Rtypes.h"

class TFree {
 public:
  TFree() = default;
  TFree(Long64_t first, Long64_t last) : fFirst(first), fLast(last) {}

  Long64_t GetFirst() const { return fFirst; }
  Long64_t GetLast() const { return fLast; }
  void SetFirst(Long64_t v) { fFirst = v; }
  void SetLast(Long64_t v) { fLast = v; }

  // Version 1 with 32-bit bounds, 1001 with 64-bit ones (segments past 2 GB).
  Int_t Sizeof() const { return fLast > 2000000000 ? 18 : 10; }
  void FillBuffer(char*& buffer) const;
  void ReadBuffer(const char*& buffer);

  // Adds [first, last] to the list, merging it with the segments it touches; returns the
  // index of the resulting segment, or -1 when it overlaps a free segment.
  static int AddFree(std::vector<TFree>& list, Long64_t first, Long64_t last);
  // The segment to hold nbytes: one of exactly that size, else the first one with room for
  // it and the 4-byte marker of the gap left behind; -1 when none.
  static int GetBestFree(const std::vector<TFree>& list, Int_t nbytes);

 private:
  Long64_t fFirst = 0;
  Long64_t fLast = 0;
};

#endif
