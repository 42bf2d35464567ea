// A directory of objects in memory; the base of ROOT's top directory (gROOT) and of files.
//
// gDirectory is the current directory. Objects appended to a directory (histograms created
// while it is current) belong to it: the directory deletes those made by new when it is
// closed or destroyed, and lets go of the others (on the stack), clearing their directory.
// Each of them removes itself from its directory when deleted first.
#ifndef ROOTLITE_TDIRECTORY_H
#define ROOTLITE_TDIRECTORY_H

#include <string>
#include <type_traits>

#include "TClass.h"  // as ROOT's: code that walks directories asks keys' classes
#include "TList.h"
#include "TNamed.h"

class TList;
class TFile;
class TKey;

class TDirectory : public TNamed {
 public:
  TDirectory();
  TDirectory(const char* name, const char* title, TDirectory* mother = nullptr);
  ~TDirectory() override;

  virtual void Append(TObject* obj, Bool_t replace = kFALSE);
  virtual void Add(TObject* obj, Bool_t replace = kFALSE) { Append(obj, replace); }
  virtual TObject* Remove(TObject* obj);
  // Drops `obj`, which is being deleted, from the objects of the directory and from what they
  // hold (sub-directories, lists of functions).
  void RecursiveRemove(TObject* obj) override;
  // The objects in memory that belong to this directory, in the order they were added.
  virtual TList* GetList() const { return fList; }
  // The keys on disk (files only).
  virtual TList* GetListOfKeys() const { return nullptr; }
  virtual TKey* GetKey(const char* /*name*/, Short_t /*cycle*/ = 9999) const { return nullptr; }
  virtual TObject* FindObject(const char* name) const;
  virtual TObject* FindObject(const TObject* obj) const;
  // The object named `namecycle` ("name" or "name;cycle"): in memory first, then on disk.
  virtual TObject* Get(const char* namecycle);
  template <class T>
  T* Get(const char* namecycle) { return dynamic_cast<T*>(Get(namecycle)); }

  // ---- Typed access to objects, as ROOT's (TDirectoryObjects.cpp) ----
  // The object named `namecycle` when its class is `classname` or derives from it, else null;
  // an object on disk of another class is not read.
  virtual void* GetObjectChecked(const char* namecycle, const char* classname);
  // ptr = the object named `namecycle` when it is a T, else null.
  template <class T>
  void GetObject(const char* namecycle, T*& ptr) {
    TObject* obj = static_cast<TObject*>(GetObjectChecked(namecycle, T::Class_Name()));
    ptr = dynamic_cast<T*>(obj);
    // A generic stand-in for a class without a C++ class is the caller's to drop.
    if (obj && !ptr && !(GetList() && GetList()->FindObject(obj))) delete obj;
  }
  // Writes obj under `name` (WriteTObject); rootlite writes objects of TObject classes only.
  template <class T>
  Int_t WriteObject(const T* obj, const char* name, Option_t* option = "", Int_t bufsize = 0) {
    static_assert(std::is_base_of<TObject, T>::value, "rootlite writes objects of TObject classes only");
    return WriteTObject(obj, name, option, bufsize);
  }
  // ---- end of typed access ----

  // Makes this directory current.
  virtual Bool_t cd();
  virtual Bool_t cd(const char* path);
  virtual TDirectory* GetMotherDir() const { return fMother; }
  // A new subdirectory `name` (its title `title`, else its name), owned by this directory:
  // in memory here, written to the file in a file's directory. An existing directory of that
  // name is returned when `returnExistingDirectory`; otherwise a name in use is an error and
  // null is returned.
  virtual TDirectory* mkdir(const char* name, const char* title = "", Bool_t returnExistingDirectory = kFALSE);
  // Writes the directory's keys list and record (a file's directories); nothing in memory.
  virtual void SaveSelf(Bool_t /*force*/ = kFALSE) {}
  // "file.root:/dir/sub" (for a directory in memory, its top directory's name before ':').
  virtual const char* GetPath() const;
  virtual TFile* GetFile() const { return nullptr; }
  virtual Bool_t IsWritable() const { return kFALSE; }

  virtual Int_t WriteTObject(const TObject* obj, const char* name = nullptr, Option_t* option = "",
                             Int_t bufsize = 0);
  Int_t Write(const char* name = nullptr, Int_t opt = 0, Int_t bufsize = 0) override;
  Int_t Write(const char* name = nullptr, Int_t opt = 0, Int_t bufsize = 0) const override;
  virtual void Close(Option_t* option = "");
  // Deletes the objects that belong to the directory and were made by new; the others are
  // taken off the list and their directory cleared.
  virtual void DeleteAll(Option_t* option = "");
  void ls(Option_t* option = "") const override;

  // The current directory; never null once gROOT exists.
  static TDirectory*& CurrentDirectory();
  // Whether histograms created from now on are added to the current directory (default on).
  static void AddDirectory(Bool_t add = kTRUE);
  static Bool_t AddDirectoryStatus();

 protected:
  TList* fList = nullptr;
  TDirectory* fMother = nullptr;
  mutable TString fPathBuffer;  // transient: what GetPath returned last

  ROOTLITE_CLASSDEF(TDirectory, 5)
};

#define gDirectory (TDirectory::CurrentDirectory())

// A std::string written as a key's object (key class "string"): a new string the caller
// owns, or null (with an error) when the key holds another class or its record is not one
// string exactly.
template <>
std::string* TDirectory::Get<std::string>(const char* namecycle);

#endif
