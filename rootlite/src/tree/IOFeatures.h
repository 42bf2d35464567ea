// ROOT::TIOFeatures inside tree and branch records. The class has no ClassDef of its own,
// so ROOT writes it with version 0 followed by its checksum, then the feature bits.
#ifndef ROOTLITE_TREE_IOFEATURES_H
#define ROOTLITE_TREE_IOFEATURES_H

#include "Rtypes.h"

class TBuffer;

namespace rootlite {
void ReadIOFeatures(TBuffer& b, UChar_t& bits);
void WriteIOFeatures(TBuffer& b, UChar_t bits);
}  // namespace rootlite

#endif
