// Basic ROOT types, bit helpers, colour names and the class-description macros.
#ifndef ROOTLITE_RTYPES_H
#define ROOTLITE_RTYPES_H

#include <cstddef>
#include <cstdint>

typedef char Char_t;
typedef unsigned char UChar_t;
typedef short Short_t;
typedef unsigned short UShort_t;
typedef int Int_t;
typedef unsigned int UInt_t;
typedef long Long_t;
typedef unsigned long ULong_t;
typedef long long Long64_t;
typedef unsigned long long ULong64_t;
typedef float Float_t;
typedef float Float16_t;
typedef double Double_t;
typedef double Double32_t;
typedef long double LongDouble_t;
typedef bool Bool_t;
typedef char Text_t;
typedef unsigned char Byte_t;
typedef const char Option_t;
typedef int Ssiz_t;
typedef short Version_t;
typedef float Real_t;
typedef short Color_t;
typedef short Style_t;
typedef short Width_t;
typedef short Font_t;
typedef float Size_t;
typedef short SCoord_t;
typedef double Coord_t;
typedef double Axis_t;
typedef double Stat_t;

constexpr Bool_t kTRUE = true;
constexpr Bool_t kFALSE = false;

constexpr Int_t kMaxUChar = 255;
constexpr Int_t kMaxShort = 32767;
constexpr Int_t kMaxInt = 2147483647;
constexpr Int_t kMinInt = -kMaxInt - 1;
constexpr Long64_t kMaxLong64 = 9223372036854775807LL;
constexpr Long64_t kMinLong64 = -kMaxLong64 - 1;

#ifndef BIT
#define BIT(n) (1ULL << (n))
#endif

enum EColor {
  kWhite = 0, kBlack = 1, kGray = 920, kRed = 632, kGreen = 416, kBlue = 600,
  kYellow = 400, kMagenta = 616, kCyan = 432, kOrange = 800, kSpring = 820,
  kTeal = 840, kAzure = 860, kViolet = 880, kPink = 900
};

enum ELineStyle { kSolid = 1, kDashed, kDotted, kDashDotted };

enum EMarkerStyle {
  kDot = 1, kPlus, kStar, kCircle = 4, kMultiply = 5, kFullDotSmall = 6, kFullDotMedium = 7,
  kFullDotLarge = 8, kFullCircle = 20, kFullSquare = 21, kFullTriangleUp = 22,
  kFullTriangleDown = 23, kOpenCircle = 24, kOpenSquare = 25, kOpenTriangleUp = 26,
  kOpenDiamond = 27, kOpenCross = 28, kFullStar = 29, kOpenStar = 30, kOpenTriangleDown = 32,
  kFullDiamond = 33, kFullCross = 34
};

class TBuffer;
class TClass;
namespace rootlite {
template <class T>
struct Members;  // where a class's members live, for reading by a file's layout
TClass* ClassOf(const char* name);  // the class's TClass (TClass.h)
}

// Class description: name, version and the streamer of a class, as ROOT's ClassDef gives them.
// The class dictionary's member tables may name protected members.
#define ROOTLITE_CLASSDEF_COMMON(name, id, OVR)                                 \
  template <class>                                                             \
  friend struct ::rootlite::Members;                                           \
                                                                               \
 public:                                                                       \
  static const char* Class_Name() { return #name; }                            \
  static Version_t Class_Version() { return id; }                              \
  static TClass* Class() { return ::rootlite::ClassOf(#name); }                \
  const char* ClassName() const OVR { return #name; }                          \
  Version_t ClassVersion() const OVR { return id; }

// rootlite's own classes: the streamer is defined out of line, beside the class.
#define ROOTLITE_CLASSDEF(name, id)                                            \
  ROOTLITE_CLASSDEF_COMMON(name, id, override)                                 \
  void Streamer(TBuffer& b) override;                                          \
                                                                               \
 public:

// A user's own class. ROOT's dictionary generator would write its streamer; rootlite has
// none, so the class names itself and refuses to be written, with the reason, rather than
// write a record nobody can read. Reading or writing one is an error in the buffer.
namespace rootlite {
void RefuseUserClassStreamer(TBuffer& b, const char* className);
}
#define ROOTLITE_USER_CLASSDEF(name, id)                                       \
  ROOTLITE_CLASSDEF_COMMON(name, id, override)                                 \
  void Streamer(TBuffer& b) override {                                         \
    ::rootlite::RefuseUserClassStreamer(b, #name);                             \
  }                                                                            \
                                                                               \
 public:

#define ClassDef(name, id) ROOTLITE_USER_CLASSDEF(name, id)
#define ClassDefOverride(name, id) ROOTLITE_USER_CLASSDEF(name, id)
#define ClassImp(name)

#endif
