// The header of a record in a ROOT file, and the record it describes.
//
// On disk a key is: fNbytes (record length, header included), version (4, or 1004 with
// 64-bit seeks), fObjlen (uncompressed object length), date, fKeylen (header length),
// cycle, fSeekKey, fSeekPdir (the directory's record), class name, name and title; the
// object's bytes follow, compressed or not (stored as they are when fNbytes - fKeylen equals
// fObjlen). Subclasses with more header fields (baskets) override Sizeof and FillBuffer.
#ifndef ROOTLITE_TKEY_H
#define ROOTLITE_TKEY_H

#include <string>
#include <vector>

#include "TDatime.h"
#include "TNamed.h"

class TDirectory;
class TFile;

class TKey : public TNamed {
 public:
  enum { kIsDirectoryFile = BIT(14) };

  TKey() = default;
  // An empty key of a directory, filled by ReadKeyBuffer.
  explicit TKey(TDirectory* motherDir);
  // Streams obj into a record named `name`, compressed with the file's setting, and places
  // it in the file (not yet written: WriteFile does that). A failure leaves fSeekKey at 0.
  TKey(const TObject* obj, const char* name, Int_t bufsize, TDirectory* motherDir);
  // A key for `nbytes` of data that the caller puts at GetBuffer() before WriteFile; the
  // space is reserved in the file at once.
  TKey(const char* name, const char* title, const char* className, Int_t nbytes,
       TDirectory* motherDir);
  // A key for a record that WriteRecord will place: header fields only, cycle 1.
  TKey(const char* name, const char* title, const char* className, TDirectory* motherDir);
  ~TKey() override = default;

  Int_t GetNbytes() const { return fNbytes; }
  Int_t GetObjlen() const { return fObjlen; }
  Int_t GetKeylen() const { return fKeylen; }
  Short_t GetCycle() const { return fCycle; }
  void SetCycle(Short_t cycle) { fCycle = cycle; }
  Version_t GetVersion() const { return fVersion; }
  Long64_t GetSeekKey() const { return fSeekKey; }
  Long64_t GetSeekPdir() const { return fSeekPdir; }
  const TDatime& GetDatime() const { return fDatime; }
  virtual const char* GetClassName() const { return fClassName.Data(); }
  TDirectory* GetMotherDir() const { return fMotherDir; }
  void SetMotherDir(TDirectory* dir) { fMotherDir = dir; }
  TFile* GetFile() const;
  Bool_t IsFolder() const override;
  Bool_t IsCompressed() const { return fNbytes - fKeylen != fObjlen; }

  // Length of the header as FillBuffer writes it.
  virtual Int_t Sizeof() const;
  // Writes the header at buffer and moves buffer past it.
  virtual void FillBuffer(char*& buffer) const;
  // Reads a header from size bytes; false when they do not hold a sound one. *consumed gets
  // the bytes the header took.
  virtual Bool_t ReadKeyBuffer(const char* buffer, size_t size, size_t* consumed = nullptr);

  // The data after the header in the record being written.
  char* GetBuffer() { return fBuffer.empty() ? nullptr : fBuffer.data() + fKeylen; }
  // Writes header and data at fSeekKey. Returns the bytes written, 0 on failure.
  Int_t WriteFile(Int_t cycle = 1);

  // Compresses objlen bytes of payload with the file's setting (payloads of at most
  // minCompress bytes stay uncompressed), reserves room for this header and the result,
  // fills the header and writes both. Returns the record's seek, or 0 on failure. Keys are
  // not added to any directory by this.
  Long64_t WriteRecord(const char* payload, Int_t objlen, size_t minCompress);
  // Reads the record and returns its object bytes (fObjlen of them), decompressed.
  Bool_t ReadRecord(std::vector<char>& payload, std::string* error = nullptr) const;
  // Makes the object the record holds; null (with a message) when it cannot be read.
  virtual TObject* ReadObj();
  // The object as a T: read when the key's class is T or derives from it, else null (and not
  // read), as ROOT's ReadObject<T>.
  template <class T>
  T* ReadObject() {
    if (!rootlite::ClassInheritsFrom(GetClassName(), T::Class_Name())) return nullptr;
    TObject* obj = ReadObj();
    T* typed = dynamic_cast<T*>(obj);
    if (obj && !typed) delete obj;
    return typed;
  }

  void ls(Option_t* option = "") const override;
  void Print(Option_t* option = "") const override;

 protected:
  // Reserves room for nbytes of data after the header; false when the file refuses.
  Bool_t Create(Int_t nbytes);

  Version_t fVersion = 4;
  Int_t fNbytes = 0;
  Int_t fObjlen = 0;
  TDatime fDatime;
  Short_t fKeylen = 0;
  Short_t fCycle = 0;
  Long64_t fSeekKey = 0;
  Long64_t fSeekPdir = 0;
  TString fClassName;
  Int_t fLeft = 0;  // bytes of the gap left after the record, -1 at the end of the file
  TDirectory* fMotherDir = nullptr;
  std::vector<char> fBuffer;  // header and data of a record being written

  ROOTLITE_CLASSDEF(TKey, 4)
};

namespace rootlite {
// Attaches an object just read to the directory it came from when ROOT does so for its class
// (histograms, trees): the directory then owns it. Returns whether it did. Defined by the
// class table.
Bool_t AttachToDirectory(TObject* obj, TDirectory* dir);
// The class name as the key's header holds it on disk: "TDirectory" for a directory, whose
// key names TDirectoryFile once read (as in ROOT, and as JSROOT lists the key).
const char* KeyClassAsWritten(const TKey& key);
}  // namespace rootlite

#endif
