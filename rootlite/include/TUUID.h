// A universally unique identifier, stored in file headers and directory records as a
// version (Short_t, 1) followed by its 16 bytes.
#ifndef ROOTLITE_TUUID_H
#define ROOTLITE_TUUID_H

#include "Rtypes.h"
#include "TString.h"

class TUUID {
 public:
  // A new random identifier (RFC 4122 version 4).
  TUUID();

  void FillBuffer(char*& buffer) const;
  void ReadBuffer(const char*& buffer);
  Int_t Sizeof() const { return 18; }
  // "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"
  TString AsString() const;
  const UChar_t* GetBytes() const { return fBytes; }

 private:
  UChar_t fBytes[16];
};

#endif
