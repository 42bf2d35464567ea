// rootlite::ClassInheritsFrom: class inheritance by name, from the bases the class dictionary
// declares. It sits above every layer, as the class table does.
#include <cstring>
#include <string>

#include "TObject.h"
#include "TClass.h"
#include "meta/ClassLayouts.h"

namespace {
Bool_t Inherits(const std::string& cls, const std::string& base, int depth) {
  if (cls == base) return kTRUE;
  if (depth > 32) return kFALSE;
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
  const rootlite::ClassLayout* layout = name ? rootlite::FindClassLayout(name) : nullptr;
  if (version) *version = layout ? Version_t(layout->info.version) : 0;
  return layout != nullptr;
}
