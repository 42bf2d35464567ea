// The abstract description of one class version's layout (ROOT's TVirtualStreamerInfo).
#ifndef ROOTLITE_TVIRTUALSTREAMERINFO_H
#define ROOTLITE_TVIRTUALSTREAMERINFO_H

#include "TNamed.h"

class TVirtualStreamerInfo : public TNamed {
 public:
  // ROOT's element type codes (TVirtualStreamerInfo::EReadWrite).
  enum EReadWrite {
    kBase = 0, kChar = 1, kShort = 2, kInt = 3, kLong = 4, kFloat = 5, kCounter = 6,
    kCharStar = 7, kDouble = 8, kDouble32 = 9, kLegacyChar = 10, kUChar = 11, kUShort = 12,
    kUInt = 13, kULong = 14, kBits = 15, kLong64 = 16, kULong64 = 17, kBool = 18,
    kFloat16 = 19, kOffsetL = 20, kOffsetP = 40, kObject = 61, kAny = 62, kObjectp = 63,
    kObjectP = 64, kTString = 65, kTObject = 66, kTNamed = 67, kAnyp = 68, kAnyP = 69,
    kAnyPnoVT = 70, kSTLp = 71, kSTL = 300, kSTLstring = 365, kStreamer = 500,
    kStreamLoop = 501
  };

  TVirtualStreamerInfo() = default;
  TVirtualStreamerInfo(const char* name, const char* title) : TNamed(name, title) {}
  ~TVirtualStreamerInfo() override = default;

  virtual UInt_t GetCheckSum() const = 0;
  virtual Int_t GetClassVersion() const = 0;
};

#endif
