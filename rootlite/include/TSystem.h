// The operating-system interface (gSystem): paths, directories, environment. Nothing here
// runs a shell.
#ifndef ROOTLITE_TSYSTEM_H
#define ROOTLITE_TSYSTEM_H

#include <string>

#include "TNamed.h"
#include "TString.h"

enum EAccessMode { kFileExists = 0, kExecutePermission = 1, kWritePermission = 2, kReadPermission = 4 };

class TSystem : public TNamed {
 public:
  TSystem(const char* name = "Generic", const char* title = "Generic System");
  ~TSystem() override = default;

  // Creates a directory (with every missing parent when recursive). Returns 0 on success,
  // an existing directory included, and -1 on failure.
  virtual int mkdir(const char* name, Bool_t recursive = kFALSE);
  // One directory level: 0 on success, -1 on failure (an existing entry is a failure).
  virtual int MakeDirectory(const char* name);

  // Expands a leading "~" or "~user" and $VAR, $(VAR), ${VAR} in place. ROOT's convention:
  // returns kFALSE on success, kTRUE (with an error message, path unchanged) on failure.
  virtual Bool_t ExpandPathName(TString& path);
  // The expanded copy of path (new[]'d, the caller deletes it), or null on failure.
  virtual char* ExpandPathName(const char* path);

  virtual const char* HomeDirectory(const char* userName = nullptr);
  virtual const char* WorkingDirectory();
  virtual Bool_t ChangeDirectory(const char* path);
  // ROOT's convention: kTRUE when `path` is NOT accessible in `mode`.
  virtual Bool_t AccessPathName(const char* path, EAccessMode mode = kFileExists);
  virtual const char* Getenv(const char* env);
  virtual void Setenv(const char* name, const char* value);
  virtual void Unsetenv(const char* name);

  // The part after the last '/' (a pointer into `pathname`).
  virtual const char* BaseName(const char* pathname);
  // The directory part: "." when there is no '/', "/" for a file in the root.
  virtual TString GetDirName(const char* pathname);
  // As GetDirName; the result stays valid until the next call.
  virtual const char* DirName(const char* pathname);
  virtual Bool_t IsAbsoluteFileName(const char* dir);
  // dir + "/" + name (name alone when absolute); new[]'d, the caller deletes it.
  virtual char* ConcatFileName(const char* dir, const char* name);

  // Removes a file or an empty directory: 0 on success, -1 on failure.
  virtual int Unlink(const char* name);
  // Copies file `from` to `to`: 0 when done, -1 when `from` cannot be read, -2 when `to`
  // exists and `overwrite` is false, -3 when the copy could not be written (`to` removed).
  virtual int CopyFile(const char* from, const char* to, Bool_t overwrite = kFALSE);
  // 0 on success, -1 on failure.
  virtual int Rename(const char* from, const char* to);
  // There is no event loop: returns kFALSE (not interrupted) and does nothing.
  virtual Bool_t ProcessEvents() { return kFALSE; }
  virtual int GetPid();
  // ROOT's own libraries (libMathCore, libHist, ...) are part of rootlite: 1, "already
  // loaded", as ROOT answers for a loaded library. rootlite loads no other code at run time:
  // any other library is refused with an error, -1.
  virtual int Load(const char* module, const char* entry = "", Bool_t system = kFALSE);

 private:
  std::string fHome;
  std::string fWorkDir;
  std::string fDirName;

  ROOTLITE_CLASSDEF(TSystem, 0)
};

namespace rootlite {
TSystem*& CurrentSystem();
}

#define gSystem (rootlite::CurrentSystem())

#endif
