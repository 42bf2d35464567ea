// The bounding-box interface of 2-D graphics objects. It holds no data; it exists here because
// ROOT streams it as a base class (version 0, an empty record) of TBox, TText and TPad.
#ifndef ROOTLITE_TATTBBOX2D_H
#define ROOTLITE_TATTBBOX2D_H

#include "Rtypes.h"

class TAttBBox2D {
 public:
  virtual ~TAttBBox2D() = default;

  static const char* Class_Name() { return "TAttBBox2D"; }
  static Version_t Class_Version() { return 0; }
  void Streamer(TBuffer& b);
};

#endif
