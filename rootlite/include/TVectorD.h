// ROOT's vector of doubles.
#ifndef ROOTLITE_TVECTORD_H
#define ROOTLITE_TVECTORD_H

#include "TVectorT.h"

typedef TVectorT<Double_t> TVectorD;

#endif
