// The read of one entry of a basic leaf of fixed length whose bytes are known to be there:
// a branch of such leaves decodes its entries with it, without the checks of ReadBasket.
#ifndef ROOTLITE_TREE_FIXEDLEAFREAD_H
#define ROOTLITE_TREE_FIXEDLEAFREAD_H

#include <type_traits>

#include "TLeaf.h"
#include "core/BigEndian.h"

namespace rootlite {

template <class T>
inline Bool_t BasicLeaf<T>::ReadFixed(const char* p, Int_t count) {
  if (!fValue || count != fLen) return kFALSE;
  const size_t n = static_cast<size_t>(count);
  if constexpr (std::is_same<T, Bool_t>::value) {
    for (size_t i = 0; i < n; ++i) fValue[i] = p[i] != 0;
  } else if (n == 1) {
    be::Decode(p, fValue, 1);  // the common scalar, without the loop
  } else {
    be::Decode(p, fValue, n);
  }
  fNdata = fLen;
  return kTRUE;
}

}  // namespace rootlite

#endif
