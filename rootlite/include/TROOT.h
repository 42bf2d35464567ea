// ROOT's top-level object: the top directory "root" and the lists of styles, files and canvases.
#ifndef ROOTLITE_TROOT_H
#define ROOTLITE_TROOT_H

#include "TDirectory.h"
#include "TString.h"

class TList;
class TStyle;
class TClass;

class TROOT : public TDirectory {
 public:
  TROOT();
  ~TROOT() override;

  TList* GetListOfStyles() const { return fStyles; }
  TList* GetListOfFiles() const { return fFiles; }
  TList* GetListOfCanvases() const { return fCanvases; }
  // The functions (TF1 and its kinds) made so far, which Fit("name") and GetFunction find by
  // name; the list does not own them. A function removed from it is no longer found.
  TList* GetListOfFunctions() const { return fFunctions; }
  TList* GetListOfSpecials() const { return fSpecials; }
  // The lists gROOT->RecursiveRemove walks: canvases, files and specials (more may be added).
  TList* GetListOfCleanups() const { return fCleanups; }
  // Removes `obj`, which is being deleted, from the lists of clean-ups and from the objects of
  // the top directory, and from everything they hold.
  void RecursiveRemove(TObject* obj) override;
  // Whether deleted objects with kMustCleanup are removed from the lists (off while gROOT is
  // destroyed).
  Bool_t MustClean() const { return fMustClean; }
  void SetMustClean(Bool_t flag = kTRUE) { fMustClean = flag; }
  TStyle* GetStyle(const char* name) const;
  // The latest function (TF1, or TFormula made by name) of that name, or null. The functions
  // live in the histogram library, which installs the look-up with SetFunctionFinder.
  TObject* GetFunction(const char* name) const;
  static void SetFunctionFinder(TObject* (*finder)(const char* name));
  // Makes the named style current; an unknown name is an error that changes nothing.
  void SetStyle(const char* stylename = "Default");
  // When on, objects read from files take the current style's attributes.
  void ForceStyle(Bool_t force = kTRUE) { fForceStyle = force; }
  Bool_t GetForceStyle() const { return fForceStyle; }

  // There is no interpreter: `#include` lines (of headers the program is built with) and blank
  // or comment-only lines are accepted and return 0; any other line is reported on stderr as
  // an error, *error is set to 1 (TInterpreter::kRecoverable) and -1 is returned.
  Long_t ProcessLine(const char* line, Int_t* error = nullptr);

  // A macro file is compiled code's to load: there is no interpreter, so LoadMacro says so on
  // stderr, sets *error to 1 and returns -1, as ROOT does for a macro it cannot load.
  Int_t LoadMacro(const char* filename, Int_t* error = nullptr, Bool_t check = kFALSE);
  // The search path for macros (kept; nothing is loaded from it).
  void SetMacroPath(const char* newpath) { fMacroPath = newpath ? newpath : ""; }
  const char* GetMacroPath() const { return fMacroPath.Data(); }
  // The class of that name, when the class dictionary knows it (TClass::GetClass).
  TClass* GetClass(const char* name, Bool_t load = kTRUE, Bool_t silent = kFALSE) const;

  // Where ROOT's tutorials would be: $ROOTSYS/tutorials when ROOTSYS is set, else
  // "./tutorials". rootlite ships no tutorials, so macros that look there for a file fall back
  // to the current directory as they do in ROOT when the file is missing.
  static const TString& GetTutorialDir();
  static const TString& GetTutorialsDir() { return GetTutorialDir(); }

  // rootlite never opens windows.
  Bool_t IsBatch() const { return kTRUE; }
  void SetBatch(Bool_t /*batch*/ = kTRUE) {}
  const char* GetVersion() const { return "6.28/00"; }
  Int_t GetVersionInt() const { return 62800; }

  // Closes the files still open (TDirectory::Close of each); run at process exit as ROOT does.
  void CloseFiles();

 private:
  TList* fStyles = nullptr;
  TList* fFiles = nullptr;
  TList* fCanvases = nullptr;
  TList* fFunctions = nullptr;
  TList* fSpecials = nullptr;
  TList* fCleanups = nullptr;
  Bool_t fMustClean = kTRUE;
  Bool_t fForceStyle = kFALSE;
  TString fMacroPath = ".";

  ROOTLITE_CLASSDEF(TROOT, 0)
};

namespace ROOT {
// The one TROOT object, made (with the built-in styles, "Modern" current) on first use.
TROOT* GetROOT();
namespace Internal {
// The TROOT object if it exists (and is not being destroyed), without making it.
TROOT* GetROOTIfCreated();
}  // namespace Internal

// Implicit multi-threading, as ROOT's: while it is enabled, reading a tree decompresses the
// baskets of its branches ahead of the reader on a pool of that many threads. 0 takes one
// thread for each core this process may run on.
void EnableImplicitMT(UInt_t numthreads = 0);
void DisableImplicitMT();
Bool_t IsImplicitMTEnabled();
// The threads of the pool; 0 while implicit multi-threading is off.
UInt_t GetThreadPoolSize();
}  // namespace ROOT

#define gROOT (ROOT::GetROOT())

#endif
