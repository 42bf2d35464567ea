// TClass: one object per class name, made on first use and kept to the end of the program.
#include "TClass.h"

#include <map>
#include <memory>
#include <string>

#include "TBuffer.h"

namespace {
std::map<std::string, std::unique_ptr<TClass>>& Classes() {
  static auto* classes = new std::map<std::string, std::unique_ptr<TClass>>;  // never destroyed
  return *classes;
}
}  // namespace

TClass* rootlite::ClassOf(const char* name) {
  if (!name || !*name) return nullptr;
  auto& classes = Classes();
  auto it = classes.find(name);
  if (it != classes.end()) return it->second.get();
  Version_t version = 0;
  ClassIsKnown(name, &version);
  auto cl = std::make_unique<TClass>(name, version);
  TClass* made = cl.get();
  classes.emplace(name, std::move(cl));
  return made;
}

TClass* TClass::GetClass(const char* name, Bool_t, Bool_t) {
  if (!name || !*name) return nullptr;
  auto& classes = Classes();
  auto it = classes.find(name);
  if (it != classes.end() || rootlite::ClassIsKnown(name)) return rootlite::ClassOf(name);
  return nullptr;
}

Bool_t TClass::InheritsFrom(const char* classname) const {
  return rootlite::ClassInheritsFrom(GetName(), classname);
}

Bool_t TClass::InheritsFrom(const TClass* cl) const { return cl && InheritsFrom(cl->GetName()); }

TClass* TObject::IsA() const { return rootlite::ClassOf(ClassName()); }

void TClass::Streamer(TBuffer& b) {
  // A class description is not written; reading one is refused by the buffer.
  rootlite::RefuseUserClassStreamer(b, "TClass");
}
