#include "TKey.h"

#include <cstring>
#include <iostream>

#include "TBuffer.h"
#include "TCollection.h"
#include "TDirectoryFile.h"
#include "TFile.h"
#include "TROOT.h"
#include "io/Bytes.h"
#include "io/Compression.h"

using rootlite::bytes::Put;
using rootlite::bytes::PutString;
using rootlite::bytes::StringSize;

namespace {

// Directory keys name "TDirectory" so that old ROOT versions can read them.
const TString kDirectoryClassName = "TDirectory";

Bool_t IsDirectoryClass(const TString& name) {
  return name == "TDirectory" || name == "TDirectoryFile";
}

Version_t KeyVersionFor(const TFile* file) {
  return file && file->GetEND() > TFile::kStartBigFile ? 1004 : 4;
}

}  // namespace

TKey::TKey(TDirectory* motherDir) : fMotherDir(motherDir) {}

TKey::TKey(const char* name, const char* title, const char* className, Int_t nbytes,
           TDirectory* motherDir)
    : TNamed(name, title), fClassName(className), fMotherDir(motherDir) {
  if (IsDirectoryClass(fClassName)) SetBit(kIsDirectoryFile);
  fVersion = KeyVersionFor(GetFile());
  fKeylen = static_cast<Short_t>(Sizeof());
  fObjlen = nbytes;
  Create(nbytes);
}

TKey::TKey(const char* name, const char* title, const char* className, TDirectory* motherDir)
    : TNamed(name, title), fCycle(1), fClassName(className), fMotherDir(motherDir) {
  if (IsDirectoryClass(fClassName)) SetBit(kIsDirectoryFile);
  fVersion = KeyVersionFor(GetFile());
  fKeylen = static_cast<Short_t>(Sizeof());
}

TKey::TKey(const TObject* obj, const char* name, Int_t bufsize, TDirectory* motherDir)
    : TNamed(name, obj->GetTitle()), fClassName(obj->ClassName()), fMotherDir(motherDir) {
  TFile* file = GetFile();
  if (!file) return;
  if (IsDirectoryClass(fClassName)) SetBit(kIsDirectoryFile);
  fVersion = KeyVersionFor(file);
  fKeylen = static_cast<Short_t>(Sizeof());
  TBuffer b(TBuffer::kWrite, bufsize > 0 ? bufsize : file->GetBestBuffer(), fKeylen);
  b.SetParent(file);
  b.MapObject(obj);  // references to the object inside its own record (a stats box's parent)
  const_cast<TObject*>(obj)->Streamer(b);
  if (b.HasError()) {
    // Nothing is written for an object whose record could not be made whole.
    Error("WriteObject", "object %s of class %s not written: %s", name, obj->ClassName(), b.ErrorText().c_str());
    return;
  }
  file->NoteClassWritten(obj->ClassName());
  file->NoteClassesWritten(b.ClassesWritten());
  fObjlen = b.Length();

  std::vector<char> zipped;
  const Bool_t compressed = rootlite::Compress(b.Buffer(), size_t(fObjlen),
                                               file->GetCompressionSettings(), zipped);
  const Int_t datalen = compressed ? Int_t(zipped.size()) : fObjlen;
  if (!Create(datalen)) return;
  if (auto* dir = dynamic_cast<TDirectoryFile*>(motherDir)) fCycle = Short_t(dir->AppendKey(this));
  std::memcpy(fBuffer.data() + fKeylen, compressed ? zipped.data() : b.Buffer(), size_t(datalen));
  file->fSumBuffer += fObjlen;
  file->fSum2Buffer += Double_t(fObjlen) * fObjlen;
  ++file->fWritten;
}

const char* rootlite::KeyClassAsWritten(const TKey& key) {
  return key.TestBit(TKey::kIsDirectoryFile) ? kDirectoryClassName.Data() : key.GetClassName();
}

TFile* TKey::GetFile() const { return fMotherDir ? fMotherDir->GetFile() : nullptr; }

Bool_t TKey::IsFolder() const { return TestBit(kIsDirectoryFile) || fClassName == "TDirectoryFile"; }

Int_t TKey::Sizeof() const {
  Int_t n = 22 + fDatime.Sizeof();
  if (fVersion > 1000) n += 8;
  n += TestBit(kIsDirectoryFile) ? StringSize(kDirectoryClassName) : StringSize(fClassName);
  return n + StringSize(fName) + StringSize(fTitle);
}

void TKey::FillBuffer(char*& buffer) const {
  Put(buffer, fNbytes);
  Put(buffer, fVersion);
  Put(buffer, fObjlen);
  fDatime.FillBuffer(buffer);
  Put(buffer, fKeylen);
  Put(buffer, fCycle);
  if (fVersion > 1000) {
    Put(buffer, fSeekKey);
    Put(buffer, fSeekPdir);
  } else {
    Put(buffer, Int_t(fSeekKey));
    Put(buffer, Int_t(fSeekPdir));
  }
  PutString(buffer, TestBit(kIsDirectoryFile) ? kDirectoryClassName : fClassName);
  PutString(buffer, fName);
  PutString(buffer, fTitle);
}

Bool_t TKey::ReadKeyBuffer(const char* buffer, size_t size, size_t* consumed) {
  rootlite::bytes::Reader r(buffer, size);
  fNbytes = r.Read<Int_t>();
  fVersion = r.Read<Version_t>();
  fObjlen = r.Read<Int_t>();
  fDatime.SetPacked(r.Read<UInt_t>());
  fKeylen = r.Read<Short_t>();
  fCycle = r.Read<Short_t>();
  if (fVersion > 1000) {
    fSeekKey = r.Read<Long64_t>();
    fSeekPdir = r.Read<Long64_t>();
  } else {
    fSeekKey = r.Read<Int_t>();
    fSeekPdir = r.Read<Int_t>();
  }
  fClassName = r.ReadString();
  fName = r.ReadString();
  fTitle = r.ReadString();
  if (!r.Ok()) return kFALSE;
  // As ROOT reads it: a directory's key, written as "TDirectory", names TDirectoryFile (a key
  // written as "TDirectoryFile" by another writer keeps that spelling when written again).
  if (fClassName == kDirectoryClassName) {
    fClassName = "TDirectoryFile";
    SetBit(kIsDirectoryFile);
  }
  // The header must account for what it holds; the record must be able to hold the header.
  const Long64_t headerLen = Long64_t(r.Pos() - buffer);
  if (consumed) *consumed = size_t(headerLen);
  return fKeylen >= headerLen && fNbytes >= fKeylen && fObjlen >= 0 && fSeekKey >= 0 &&
         fSeekPdir >= 0;
}

Bool_t TKey::Create(Int_t nbytes) {
  TFile* file = GetFile();
  if (!file) return kFALSE;
  const Int_t nsize = nbytes + fKeylen;
  fDatime.Set();
  fSeekKey = file->AllocateSegment(nsize, &fLeft);
  if (fSeekKey == 0) return kFALSE;
  fNbytes = nsize;
  auto* dir = dynamic_cast<TDirectoryFile*>(fMotherDir);
  fSeekPdir = dir ? dir->GetSeekDir() : 0;
  // A record placed in a larger gap carries the marker of the rest of the gap after it.
  fBuffer.assign(size_t(nsize) + (fLeft > 0 ? 4 : 0), 0);
  if (fLeft > 0) {
    char* p = fBuffer.data() + nsize;
    Put(p, Int_t(-fLeft));
  }
  return kTRUE;
}

Int_t TKey::WriteFile(Int_t cycle) {
  TFile* file = GetFile();
  if (!file || fBuffer.empty() || fSeekKey == 0) return 0;
  if (cycle > 0) fCycle = static_cast<Short_t>(cycle);
  char* p = fBuffer.data();
  FillBuffer(p);
  if (!file->WriteAt(fSeekKey, fBuffer.data(), fBuffer.size())) return 0;
  const Int_t n = fNbytes;
  fBuffer.clear();
  fBuffer.shrink_to_fit();
  return n;
}

Long64_t TKey::WriteRecord(const char* payload, Int_t objlen, size_t minCompress) {
  TFile* file = GetFile();
  if (!file || objlen < 0) return 0;
  fVersion = KeyVersionFor(file);
  fKeylen = static_cast<Short_t>(Sizeof());
  fObjlen = objlen;
  // Compress straight after the header's place, so the record is assembled in one buffer.
  std::vector<char> record(static_cast<size_t>(fKeylen));
  Bool_t compressed = kFALSE;
  if (size_t(objlen) > minCompress)
    compressed = rootlite::CompressAppend(payload, size_t(objlen), file->GetCompressionSettings(),
                                          record);
  const Int_t datalen = compressed ? Int_t(record.size()) - fKeylen : objlen;
  const Int_t nsize = fKeylen + datalen;
  fDatime.Set();
  fSeekKey = file->AllocateSegment(nsize, &fLeft);
  if (fSeekKey == 0) return 0;
  fNbytes = nsize;
  auto* dir = dynamic_cast<TDirectoryFile*>(fMotherDir);
  fSeekPdir = dir ? dir->GetSeekDir() : 0;
  char* p = record.data();
  FillBuffer(p);
  Bool_t ok;
  if (compressed) {
    ok = file->WriteAt(fSeekKey, record.data(), record.size());
  } else {
    ok = file->WriteAt(fSeekKey, record.data(), size_t(fKeylen)) &&
         file->WriteAt(fSeekKey + fKeylen, payload, size_t(objlen));
  }
  if (ok && fLeft > 0) {
    char mark[4];
    char* m = mark;
    Put(m, Int_t(-fLeft));
    ok = file->WriteAt(fSeekKey + nsize, mark, 4);
  }
  return ok ? fSeekKey : 0;
}

Bool_t TKey::ReadRecord(std::vector<char>& payload, std::string* error) const {
  TFile* file = GetFile();
  auto fail = [&](std::string what) {
    if (error) *error = std::move(what);
    return kFALSE;
  };
  if (!file) return fail("key has no file");
  if (fNbytes < fKeylen || fKeylen < 0 || fObjlen < 0 || fSeekKey <= 0 ||
      fSeekKey > file->GetSize() - fNbytes)
    return fail("record outside the file");
  const Int_t stored = fNbytes - fKeylen;
  if (stored == fObjlen) {
    payload.resize(size_t(fObjlen));
    if (!file->ReadAt(fSeekKey + fKeylen, payload.data(), payload.size()))
      return fail("cannot read the record");
    return kTRUE;
  }
  std::vector<char> zipped(static_cast<size_t>(stored));
  if (!file->ReadAt(fSeekKey + fKeylen, zipped.data(), zipped.size()))
    return fail("cannot read the record");
  std::string why;
  if (!rootlite::CheckCompressedRecord(zipped.data(), zipped.size(), size_t(fObjlen), &why))
    return fail(why);
  payload.resize(size_t(fObjlen));
  if (!rootlite::Decompress(zipped.data(), zipped.size(), payload.data(), payload.size(), &why))
    return fail(why);
  return kTRUE;
}

TObject* TKey::ReadObj() {
  TFile* file = GetFile();
  if (!file) return nullptr;
  if (IsFolder()) {
    std::vector<char> record;
    std::string why;
    auto* dir = new TDirectoryFile();
    dir->SetName(GetName());
    dir->SetTitle(GetTitle());
    dir->fFile = file;
    dir->fMother = fMotherDir;
    if (!ReadRecord(record, &why) || !dir->ReadDirectoryRecord(record.data(), record.size()) ||
        !dir->ReadKeys()) {
      Error("ReadObj", "cannot read directory %s%s%s", GetName(), why.empty() ? "" : ": ",
            why.c_str());
      delete dir;
      return nullptr;
    }
    fMotherDir->Append(dir);
    return dir;
  }
  TObject* obj = rootlite::NewObjectOfClass(fClassName.Data(), file->GetLayoutSource());
  if (!obj) {
    Error("ReadObj", "cannot read object %s of class %s: class not supported and not declared by the file",
          GetName(), fClassName.Data());
    return nullptr;
  }
  std::vector<char> record;
  std::string why;
  if (!ReadRecord(record, &why)) {
    Error("ReadObj", "cannot read object %s of class %s: %s", GetName(), fClassName.Data(),
          why.c_str());
    delete obj;
    return nullptr;
  }
  TBuffer b(record.data(), record.size(), fKeylen);
  b.SetParent(file);
  b.SetLayoutSource(file->GetLayoutSource());
  b.MapObject(obj);
  obj->Streamer(b);
  if (b.HasError()) {
    Error("ReadObj", "cannot read object %s of class %s: %s", GetName(), fClassName.Data(),
          b.ErrorText().c_str());
    // Elements already read into a collection go with it.
    if (auto* col = dynamic_cast<TCollection*>(obj)) col->Delete();
    delete obj;
    return nullptr;
  }
  // Under ROOT's ForceStyle, objects read are drawn in the current style, not in their own.
  if (gROOT->GetForceStyle()) obj->UseCurrentStyle();
  rootlite::AttachToDirectory(obj, fMotherDir);
  return obj;
}

void TKey::ls(Option_t*) const {
  std::cout << "KEY: " << fClassName << "\t" << GetName() << ";" << fCycle << "\t" << GetTitle()
            << std::endl;
}

void TKey::Print(Option_t*) const {
  std::cout << "TKey Name = " << GetName() << ", Title = " << GetTitle() << ", Cycle = " << fCycle
            << std::endl;
}

void TKey::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    b >> fNbytes;
    b >> fVersion;
    b >> fObjlen;
    UInt_t d = 0;
    b >> d;
    fDatime.SetPacked(d);
    b >> fKeylen;
    b >> fCycle;
    if (fVersion > 1000) {
      b >> fSeekKey;
      b >> fSeekPdir;
    } else {
      Int_t s = 0, p = 0;
      b >> s;
      b >> p;
      fSeekKey = s;
      fSeekPdir = p;
    }
    b.ReadTString(fClassName);
    b.ReadTString(fName);
    b.ReadTString(fTitle);
  } else {
    std::vector<char> head(static_cast<size_t>(Sizeof()));
    char* p = head.data();
    FillBuffer(p);
    b.WriteBytes(head.data(), head.size());
  }
}
