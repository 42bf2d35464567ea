// Indentation of nested directory listings (ls).
#ifndef ROOTLITE_IO_LISTING_H
#define ROOTLITE_IO_LISTING_H

namespace rootlite {
extern int gLsIndent;
// Prints gLsIndent spaces on stdout.
void LsIndent();
}  // namespace rootlite

#endif
