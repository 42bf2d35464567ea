// rootlite::ClassInheritsFrom: class inheritance by name, from the bases the class dictionary
// declares. It sits above every layer, as the class table does.
#include <cstring>
#include <string>

#include "TObject.h"
#include <vector>

#include "TChain.h"
#include "TClass.h"
#include "TEntryList.h"
#include "TEventList.h"
#include "TFile.h"
#include "TKey.h"
#include "TROOT.h"
#include "TSelector.h"
#include "TStyle.h"
#include "meta/ClassLayouts.h"

namespace {
// rootlite's classes that stream themselves by hand and so have no layout in the dictionary:
// their bases as ROOT's headers declare them, and their versions.
struct HandStreamed {
  const char* name;
  std::vector<const char*> bases;
  Version_t version;
};
const std::vector<HandStreamed>& HandStreamedClasses() {
  static const auto* classes = new std::vector<HandStreamed>{
      {"TDirectory", {"TNamed"}, TDirectory::Class_Version()},
      {"TDirectoryFile", {"TDirectory"}, TDirectoryFile::Class_Version()},
      {"TFile", {"TDirectoryFile"}, TFile::Class_Version()},
      {"TROOT", {"TDirectory"}, TROOT::Class_Version()},
      {"TKey", {"TNamed"}, TKey::Class_Version()},
      {"TChain", {"TTree"}, TChain::Class_Version()},
      {"TEntryList", {"TNamed"}, TEntryList::Class_Version()},
      {"TEventList", {"TNamed"}, TEventList::Class_Version()},
      {"TSelector", {"TObject"}, TSelector::Class_Version()},
      {"TStyle", {"TNamed", "TAttLine", "TAttFill", "TAttMarker", "TAttText"}, TStyle::Class_Version()},
      {"TClass", {"TNamed"}, TClass::Class_Version()},
  };
  return *classes;
}

const HandStreamed* FindHandStreamed(const std::string& name) {
  for (const HandStreamed& c : HandStreamedClasses())
    if (name == c.name) return &c;
  return nullptr;
}

Bool_t Inherits(const std::string& cls, const std::string& base, int depth) {
  if (cls == base) return kTRUE;
  if (depth > 32) return kFALSE;
  if (const HandStreamed* hand = FindHandStreamed(cls)) {
    for (const char* b : hand->bases)
      if (Inherits(b, base, depth + 1)) return kTRUE;
    return kFALSE;
  }
  const rootlite::ClassLayout* layout = rootlite::FindClassLayout(cls);
  if (!layout) return kFALSE;
  for (const rootlite::StreamerElementRecord& e : layout->info.elements)
    if (e.IsBase() && Inherits(e.name, base, depth + 1)) return kTRUE;
  return kFALSE;
}
}  // namespace

Bool_t rootlite::ClassInheritsFrom(const char* className, const char* baseName) {
  if (!className || !baseName) return kFALSE;
  return Inherits(className, baseName, 0);
}

Bool_t rootlite::ClassIsKnown(const char* name, Version_t* version) {
  if (!name) return kFALSE;
  if (const HandStreamed* hand = FindHandStreamed(name)) {
    if (version) *version = hand->version;
    return kTRUE;
  }
  const rootlite::ClassLayout* layout = rootlite::FindClassLayout(name);
  if (version) *version = layout ? Version_t(layout->info.version) : 0;
  return layout != nullptr;
}
