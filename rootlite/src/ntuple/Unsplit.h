// Split columns store byte b of element i at b * m + i, m the page's element count. These
// put elements together from such byte planes, and sum a plane's bytes (the sum of split
// integers without putting them together), with AVX2 where the machine has it.
#ifndef ROOTLITE_NTUPLE_UNSPLIT_H
#define ROOTLITE_NTUPLE_UNSPLIT_H

#include <cstddef>
#include <cstdint>

namespace rootlite {
namespace ntuple {

// Elements [0, count) of width bytes (2, 4 or 8) from planes m bytes apart (src points at
// element 0's first byte) into dst, little-endian; zigzag decoded where asked
// ((u >> 1) ^ -(u & 1), signed integers).
void Unsplit(const unsigned char* src, size_t m, size_t count, size_t width, void* dst, bool zigzag = false);

// The sum of the bytes [0, count) of each of the width planes m bytes apart: sums[b] for
// plane b.
void PlaneSums(const unsigned char* src, size_t m, size_t count, size_t width, uint64_t* sums);

}  // namespace ntuple
}  // namespace rootlite

#endif
