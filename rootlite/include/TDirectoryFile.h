// A directory stored in a file: its keys, the record that describes it, its subdirectories.
//
// The directory record: version (5, or 1005 with 64-bit seeks), creation and modification
// dates, fNbytesKeys, fNbytesName, fSeekDir, fSeekParent, fSeekKeys, the UUID and, with
// 32-bit seeks, 12 bytes of zeros kept for the longer form.
#ifndef ROOTLITE_TDIRECTORYFILE_H
#define ROOTLITE_TDIRECTORYFILE_H

#include "TDatime.h"
#include "TDirectory.h"
#include "TUUID.h"

class TKey;

class TDirectoryFile : public TDirectory {
 public:
  TDirectoryFile();
  // A new subdirectory of `mother`, written to the file at once (mkdir does this).
  TDirectoryFile(const char* name, const char* title, Option_t* classname = "",
                 TDirectory* mother = nullptr);
  ~TDirectoryFile() override;

  TList* GetListOfKeys() const override { return fKeys; }
  TKey* GetKey(const char* name, Short_t cycle = 9999) const override;
  // "name", "name;cycle" or "sub/dir/name[;cycle]": memory first (no cycle given), then keys.
  TObject* Get(const char* namecycle) override;
  using TDirectory::Get;
  // Keys of another class are not read.
  void* GetObjectChecked(const char* namecycle, const char* classname) override;
  TDirectory* GetDirectory(const char* path);
  TDirectory* mkdir(const char* name, const char* title = "", Bool_t returnExistingDirectory = kFALSE) override;
  Bool_t cd() override;
  Bool_t cd(const char* path) override;
  TFile* GetFile() const override { return fFile; }
  Bool_t IsWritable() const override;

  Int_t WriteTObject(const TObject* obj, const char* name = nullptr, Option_t* option = "",
                     Int_t bufsize = 0) override;
  // Writes every object the directory owns (subdirectories too), then its keys and record.
  Int_t Write(const char* name = nullptr, Int_t opt = 0, Int_t bufsize = 0) override;
  Int_t Write(const char* name = nullptr, Int_t opt = 0, Int_t bufsize = 0) const override;
  void Close(Option_t* option = "") override;
  void ls(Option_t* option = "") const override;

  // Adds a key, before older cycles of the same name; returns its cycle (highest + 1).
  Int_t AppendKey(TKey* key);
  // Writes the keys list and the directory record when something changed (or when forced).
  void SaveSelf(Bool_t force = kFALSE) override;
  // SaveSelf of this directory and of every subdirectory in memory.
  void Save();
  void WriteKeys();
  void WriteDirHeader();
  // Reads the directory record and keys list; false when either is unsound.
  Bool_t ReadKeys();
  // The directory record from its bytes (after a key header); false when unsound. With
  // keysMayBePastEnd a keys list placed past the file's end is let through (a file cut
  // short, whose keys are then recovered from its records).
  Bool_t ReadDirectoryRecord(const char* buffer, size_t size, bool keysMayBePastEnd = false);
  void FillBuffer(char*& buffer) const;
  Int_t Sizeof() const;

  Long64_t GetSeekDir() const { return fSeekDir; }
  Long64_t GetSeekParent() const { return fSeekParent; }
  Long64_t GetSeekKeys() const { return fSeekKeys; }
  Int_t GetNbytesKeys() const { return fNbytesKeys; }
  Int_t GetNbytesName() const { return fNbytesName; }
  const TUUID& GetUUID() const { return fUUID; }
  Int_t GetNkeys() const;

 protected:
  // Deletes the keys and in-memory objects; the current directory moves off this one.
  void CloseContents(Option_t* option);
  void ResetCurrentDirectory();

  TFile* fFile = nullptr;
  TList* fKeys = nullptr;
  TDatime fDatimeC;
  TDatime fDatimeM;
  Int_t fNbytesKeys = 0;
  Int_t fNbytesName = 0;
  Long64_t fSeekDir = 0;
  Long64_t fSeekParent = 0;
  Long64_t fSeekKeys = 0;
  TUUID fUUID;
  Bool_t fModified = kFALSE;

  friend class TFile;
  friend class TKey;

  ROOTLITE_CLASSDEF(TDirectoryFile, 5)
};

#endif
