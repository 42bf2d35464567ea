// The description of a class, as far as rootlite's class dictionary knows it: its name,
// version and bases. gROOT->GetClass(name), TClass::GetClass(name), T::Class() and
// obj->IsA() give one; each class has one TClass, which lives to the end of the program.
#ifndef ROOTLITE_TCLASS_H
#define ROOTLITE_TCLASS_H

#include "TNamed.h"

class TClass : public TNamed {
 public:
  TClass() = default;
  // The class of that name when the dictionary knows it (rootlite's classes, and those whose
  // layouts the files read so far declared), else null.
  static TClass* GetClass(const char* name, Bool_t load = kTRUE, Bool_t silent = kFALSE);
  // Whether this class is `classname` or derives from it.
  Bool_t InheritsFrom(const char* classname) const override;
  Bool_t InheritsFrom(const TClass* cl) const;
  // The version the dictionary gives (0 when it has no layout of the class).
  Version_t GetClassVersion() const { return fClassVersion; }

  explicit TClass(const char* name, Version_t version) : TNamed(name, ""), fClassVersion(version) {}

 private:
  Version_t fClassVersion = 0;

  ROOTLITE_CLASSDEF(TClass, 0)
};

namespace rootlite {
// The TClass of a compiled class of that name, known to the dictionary or not.
TClass* ClassOf(const char* name);
// Whether the class dictionary knows a class of that name, and the version it gives (defined
// above every layer, beside the class table).
Bool_t ClassIsKnown(const char* name, Version_t* version = nullptr);
}  // namespace rootlite

#endif
