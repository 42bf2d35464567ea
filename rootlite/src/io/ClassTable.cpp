// The classes rootlite can make from a class name found in a file (class tags, keys).
// Listing them here, by hand, also makes sure every streamer is linked into every program.
#include <cstring>

#include "TBuffer.h"
#include "TGraph.h"
#include "TH1D.h"
#include "TH1F.h"
#include "TH1I.h"
#include "TH2D.h"
#include "TH2F.h"
#include "TList.h"
#include "TNamed.h"
#include "TObjArray.h"
#include "TObjString.h"

namespace {

struct Entry {
  const char* name;
  TObject* (*make)();
};

template <class T>
TObject* Make() {
  return new T();
}

const Entry kClasses[] = {
    {"TObject", &Make<TObject>},
    {"TNamed", &Make<TNamed>},
    {"TList", &Make<TList>},
    {"THashList", &Make<THashList>},
    {"TObjArray", &Make<TObjArray>},
    {"TObjString", &Make<TObjString>},
    {"TH1F", &Make<TH1F>},
    {"TH1D", &Make<TH1D>},
    {"TH1I", &Make<TH1I>},
    {"TH2F", &Make<TH2F>},
    {"TH2D", &Make<TH2D>},
    {"TGraph", &Make<TGraph>},
};

}  // namespace

TObject* rootlite::NewObjectOfClass(const char* className) {
  if (!className) return nullptr;
  for (const Entry& e : kClasses)
    if (std::strcmp(e.name, className) == 0) return e.make();
  return nullptr;
}
