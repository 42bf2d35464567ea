#include "TDirectoryFile.h"

#include <cstring>
#include <iostream>
#include <string>

#include "TBuffer.h"
#include "TFile.h"
#include "TKey.h"
#include "TList.h"
#include "TROOT.h"
#include "io/Bytes.h"
#include "io/Listing.h"

using rootlite::bytes::Put;

namespace {

// Makes dir current for the lifetime of the guard, as ROOT's TDirectory::TContext does.
class CurrentDirectoryGuard {
 public:
  explicit CurrentDirectoryGuard(TDirectory* dir) : fSaved(gDirectory) { gDirectory = dir; }
  ~CurrentDirectoryGuard() { gDirectory = fSaved; }

 private:
  TDirectory* fSaved;
};

// "name;cycle" -> name, cycle (9999 when absent or not a number).
void SplitNameCycle(const char* namecycle, std::string& name, Short_t& cycle) {
  name = namecycle ? namecycle : "";
  cycle = 9999;
  const size_t semi = name.find(';');
  if (semi == std::string::npos) return;
  const std::string c = name.substr(semi + 1);
  name.erase(semi);
  if (!c.empty() && c.find_first_not_of("0123456789") == std::string::npos && c.size() < 6)
    cycle = static_cast<Short_t>(std::stoi(c));
}

}  // namespace

int rootlite::gLsIndent = 0;

void rootlite::LsIndent() {
  for (int i = 0; i < gLsIndent; ++i) std::cout << ' ';
}

TDirectoryFile::TDirectoryFile() : fKeys(new TList) {}

TDirectoryFile::TDirectoryFile(const char* name, const char* title, Option_t* classname,
                               TDirectory* mother)
    : TDirectory(name, title, mother), fKeys(new TList) {
  fMother = mother;
  fFile = mother ? mother->GetFile() : nullptr;
  if (!fFile || !fFile->IsWritable()) return;
  if (mother && !mother->GetList()->FindObject(static_cast<TObject*>(this))) mother->Append(this);
  fSeekParent = fFile->GetSeekDir();
  const char* cl = classname && *classname ? classname : "TDirectoryFile";
  TKey* key = new TKey(fName, fTitle, cl, Sizeof(), mother);
  fNbytesName = key->GetKeylen();
  fSeekDir = key->GetSeekKey();
  if (fSeekDir == 0) {
    delete key;
    return;
  }
  char* buffer = key->GetBuffer();
  FillBuffer(buffer);
  auto* motherFile = dynamic_cast<TDirectoryFile*>(mother);
  const Int_t cycle = motherFile ? motherFile->AppendKey(key) : 1;
  key->WriteFile(cycle);
}

TDirectoryFile::~TDirectoryFile() {
  CloseContents("");
  delete fKeys;
  fKeys = nullptr;
}

Bool_t TDirectoryFile::IsWritable() const { return fFile && fFile->IsWritable(); }

Int_t TDirectoryFile::GetNkeys() const { return fKeys ? fKeys->GetSize() : 0; }

Int_t TDirectoryFile::Sizeof() const {
  // version, two dates, two lengths, three seeks, UUID, and the reserve for 64-bit seeks
  return 2 + 4 + 4 + 4 + 4 + 3 * 4 + fUUID.Sizeof() + 12;
}

void TDirectoryFile::FillBuffer(char*& buffer) const {
  Version_t version = Class_Version();
  const bool big = fSeekDir > TFile::kStartBigFile || fSeekParent > TFile::kStartBigFile ||
                   fSeekKeys > TFile::kStartBigFile;
  if (big) version += 1000;
  Put(buffer, version);
  fDatimeC.FillBuffer(buffer);
  fDatimeM.FillBuffer(buffer);
  Put(buffer, fNbytesKeys);
  Put(buffer, fNbytesName);
  if (big) {
    Put(buffer, fSeekDir);
    Put(buffer, fSeekParent);
    Put(buffer, fSeekKeys);
  } else {
    Put(buffer, Int_t(fSeekDir));
    Put(buffer, Int_t(fSeekParent));
    Put(buffer, Int_t(fSeekKeys));
  }
  fUUID.FillBuffer(buffer);
  if (!big)
    for (int i = 0; i < 3; ++i) Put(buffer, Int_t(0));
}

Bool_t TDirectoryFile::ReadDirectoryRecord(const char* buffer, size_t size, bool keysMayBePastEnd) {
  rootlite::bytes::Reader r(buffer, size);
  const Version_t version = r.Read<Version_t>();
  fDatimeC.SetPacked(r.Read<UInt_t>());
  fDatimeM.SetPacked(r.Read<UInt_t>());
  fNbytesKeys = r.Read<Int_t>();
  fNbytesName = r.Read<Int_t>();
  if (version > 1000) {
    fSeekDir = r.Read<Long64_t>();
    fSeekParent = r.Read<Long64_t>();
    fSeekKeys = r.Read<Long64_t>();
  } else {
    fSeekDir = r.Read<Int_t>();
    fSeekParent = r.Read<Int_t>();
    fSeekKeys = r.Read<Int_t>();
  }
  if (version % 1000 > 1 && r.Left() >= size_t(fUUID.Sizeof())) {
    const char* p = r.Pos();
    fUUID.ReadBuffer(p);
  }
  const Long64_t fileSize = fFile ? fFile->GetSize() : 0;
  return r.Ok() && fNbytesKeys >= 0 && fNbytesName >= 0 && fSeekDir >= 0 && fSeekParent >= 0 &&
         fSeekKeys >= 0 && (keysMayBePastEnd || (fSeekKeys <= fileSize && fNbytesKeys <= fileSize));
}

Bool_t TDirectoryFile::ReadKeys() {
  fKeys->Delete();
  if (fSeekKeys == 0) return kTRUE;  // a directory without keys
  const Long64_t fileSize = fFile->GetSize();
  if (fNbytesKeys <= 0 || fSeekKeys > fileSize - fNbytesKeys) {
    Error("ReadKeys", "keys list of %s lies outside the file", GetName());
    return kFALSE;
  }
  std::vector<char> raw(static_cast<size_t>(fNbytesKeys));
  if (!fFile->ReadAt(fSeekKeys, raw.data(), raw.size())) return kFALSE;
  TKey header(this);
  // The keys list is never compressed: as ROOT does, its keys are read straight after the
  // header from the directory's fNbytesKeys, whatever sizes the header itself gives (some
  // writers leave its record size and position unset).
  if (!header.ReadKeyBuffer(raw.data(), raw.size()) || header.GetKeylen() > fNbytesKeys ||
      (header.GetSeekKey() != fSeekKeys && header.GetSeekKey() != 0)) {
    Error("ReadKeys", "corrupt keys list header in %s", GetName());
    return kFALSE;
  }
  rootlite::bytes::Reader r(raw.data() + header.GetKeylen(), raw.size() - size_t(header.GetKeylen()));
  const Int_t nkeys = r.Read<Int_t>();
  // A key header takes at least 30 bytes: a count beyond that is corrupt.
  if (!r.Ok() || nkeys < 0 || size_t(nkeys) > r.Left() / 30) {
    Error("ReadKeys", "corrupt number of keys (%d) in %s", nkeys, GetName());
    return kFALSE;
  }
  const char* pos = r.Pos();
  size_t left = r.Left();
  for (Int_t i = 0; i < nkeys; ++i) {
    TKey* key = new TKey(this);
    size_t used = 0;
    if (!key->ReadKeyBuffer(pos, left, &used) || key->GetSeekKey() > fileSize - key->GetNbytes()) {
      Error("ReadKeys", "corrupt key %d in the keys list of %s", i, GetName());
      delete key;
      fKeys->Delete();
      return kFALSE;
    }
    fKeys->Add(key);
    pos += used;
    left -= used;
  }
  return kTRUE;
}

TKey* TDirectoryFile::GetKey(const char* name, Short_t cycle) const {
  if (!fKeys || !name) return nullptr;
  TKey* best = nullptr;
  for (TObject* o : *fKeys) {
    auto* key = static_cast<TKey*>(o);
    if (std::strcmp(key->GetName(), name) != 0) continue;
    if (cycle == 9999) {
      if (!best || key->GetCycle() > best->GetCycle()) best = key;
    } else if (key->GetCycle() == cycle) {
      return key;
    }
  }
  return best;
}

TObject* TDirectoryFile::Get(const char* namecycle) {
  std::string name;
  Short_t cycle;
  SplitNameCycle(namecycle, name, cycle);
  const size_t slash = name.find('/');
  if (slash != std::string::npos) {
    TDirectory* sub = GetDirectory(name.substr(0, slash).c_str());
    if (!sub) return nullptr;
    std::string rest = name.substr(slash + 1);
    if (cycle != 9999) rest += ";" + std::to_string(cycle);
    return sub->Get(rest.c_str());
  }
  if (cycle == 9999 && fList) {
    if (TObject* obj = fList->FindObject(name.c_str())) return obj;
  }
  TKey* key = GetKey(name.c_str(), cycle);
  if (!key) return nullptr;
  CurrentDirectoryGuard guard(this);
  return key->ReadObj();
}

TDirectory* TDirectoryFile::GetDirectory(const char* path) {
  if (!path || !*path) return this;
  std::string p = path;
  const size_t slash = p.find('/');
  const std::string first = p.substr(0, slash);
  TDirectory* dir = nullptr;
  if (first == "..") {
    dir = fMother ? fMother : this;
  } else if (first.empty() || first == ".") {
    dir = this;
  } else {
    dir = dynamic_cast<TDirectory*>(Get(first.c_str()));
  }
  if (!dir || slash == std::string::npos) return dir;
  auto* file = dynamic_cast<TDirectoryFile*>(dir);
  return file ? file->GetDirectory(p.substr(slash + 1).c_str()) : nullptr;
}

TDirectory* TDirectoryFile::mkdir(const char* name, const char* title, Bool_t returnExistingDirectory) {
  if (!name || !*name || std::strchr(name, '/')) {
    Error("mkdir", "invalid directory name \"%s\"", name ? name : "");
    return nullptr;
  }
  if (returnExistingDirectory && (GetKey(name) || GetList()->FindObject(name)))
    if (TDirectory* dir = GetDirectory(name)) return dir;
  if (!IsWritable()) {
    Error("mkdir", "directory %s is not writable", GetName());
    return nullptr;
  }
  if (GetKey(name)) {
    Error("mkdir", "An object with name %s exists already", name);
    return nullptr;
  }
  return new TDirectoryFile(name, title && *title ? title : name, "", this);
}

Bool_t TDirectoryFile::cd() {
  gDirectory = this;
  return kTRUE;
}

Bool_t TDirectoryFile::cd(const char* path) {
  TDirectory* dir = GetDirectory(path);
  if (!dir) {
    Error("cd", "Unknown directory %s", path ? path : "");
    return kFALSE;
  }
  return dir->cd();
}

Int_t TDirectoryFile::AppendKey(TKey* key) {
  fModified = kTRUE;
  key->SetMotherDir(this);
  for (TObject* o : *fKeys) {
    auto* old = static_cast<TKey*>(o);
    if (std::strcmp(old->GetName(), key->GetName()) == 0) {
      // The newest cycle goes before the older ones, numbered after the highest.
      Short_t highest = old->GetCycle();
      for (TObject* p : *fKeys) {
        auto* k = static_cast<TKey*>(p);
        if (std::strcmp(k->GetName(), key->GetName()) == 0 && k->GetCycle() > highest)
          highest = k->GetCycle();
      }
      fKeys->AddBefore(old, key);
      return highest + 1;
    }
  }
  fKeys->Add(key);
  return 1;
}

Int_t TDirectoryFile::WriteTObject(const TObject* obj, const char* name, Option_t* option,
                                   Int_t bufsize) {
  if (!obj) return 0;
  if (!IsWritable()) {
    Error("WriteTObject", "Directory %s is not writable", fFile ? fFile->GetName() : GetName());
    return 0;
  }
  std::string oname = name && *name ? name : obj->GetName();
  while (!oname.empty() && oname.back() == ' ') oname.pop_back();
  std::string opt = option ? option : "";
  for (char& c : opt) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

  auto dropKey = [this](TKey* key) {
    fFile->MakeFree(key->GetSeekKey(), key->GetSeekKey() + key->GetNbytes() - 1);
    fKeys->Remove(key);
    delete key;
    fModified = kTRUE;
  };
  if (opt.find("overwrite") != std::string::npos) {
    if (TKey* old = GetKey(oname.c_str())) dropKey(old);
  }
  TKey* previous = opt.find("writedelete") != std::string::npos ? GetKey(oname.c_str()) : nullptr;

  TKey* key = new TKey(obj, oname.c_str(), bufsize, this);
  if (key->GetSeekKey() == 0) {
    delete key;
    return 0;
  }
  const Int_t nbytes = key->WriteFile(0);
  if (previous) dropKey(previous);
  return nbytes;
}

Int_t TDirectoryFile::Write(const char*, Int_t opt, Int_t bufsize) {
  if (!IsWritable()) return 0;
  Int_t nbytes = 0;
  {
    CurrentDirectoryGuard guard(this);
    // Writing may add objects to the list (subdirectories of subdirectories are fine); take
    // the list as it is now.
    std::vector<TObject*> objects;
    for (TObject* obj : *fList) objects.push_back(obj);
    for (TObject* obj : objects) nbytes += obj->Write(nullptr, opt, bufsize);
  }
  SaveSelf(kTRUE);
  return nbytes;
}

Int_t TDirectoryFile::Write(const char* name, Int_t opt, Int_t bufsize) const {
  return const_cast<TDirectoryFile*>(this)->Write(name, opt, bufsize);
}

void TDirectoryFile::SaveSelf(Bool_t force) {
  // A directory that never wrote its keys list writes it, even empty: without it the file
  // reads as not closed.
  if (!IsWritable() || !(fModified || force || fSeekKeys == 0)) return;
  WriteKeys();
  WriteDirHeader();
}

void TDirectoryFile::WriteKeys() {
  if (!IsWritable()) return;
  if (fSeekKeys != 0) fFile->MakeFree(fSeekKeys, fSeekKeys + fNbytesKeys - 1);
  Int_t nbytes = sizeof(Int_t);
  if (fFile->GetEND() > TFile::kStartBigFile) nbytes += 8;
  for (TObject* o : *fKeys) nbytes += static_cast<TKey*>(o)->Sizeof();
  TKey header(fName, fTitle, fFile == this ? "TFile" : "TDirectoryFile", nbytes, this);
  if (header.GetSeekKey() == 0) return;
  char* buffer = header.GetBuffer();
  Put(buffer, Int_t(fKeys->GetSize()));
  for (TObject* o : *fKeys) static_cast<TKey*>(o)->FillBuffer(buffer);
  fSeekKeys = header.GetSeekKey();
  fNbytesKeys = header.GetNbytes();
  header.WriteFile();
}

void TDirectoryFile::WriteDirHeader() {
  if (!IsWritable()) return;
  std::vector<char> record(static_cast<size_t>(Sizeof()));
  char* buffer = record.data();
  fDatimeM.Set();
  FillBuffer(buffer);
  // The record follows the name and title part of the directory's key.
  fFile->WriteAt(fSeekDir + fNbytesName, record.data(), record.size());
  fModified = kFALSE;
}

void TDirectoryFile::ResetCurrentDirectory() {
  // When the current directory is this one or lies inside it, gROOT becomes current.
  for (TDirectory* d = gDirectory; d; d = d->GetMotherDir()) {
    if (d == this) {
      gROOT->cd();
      return;
    }
    if (d == d->GetMotherDir()) break;
  }
}

void TDirectoryFile::CloseContents(Option_t* option) {
  ResetCurrentDirectory();
  const bool nodelete = option && (std::strcmp(option, "nodelete") == 0 ||
                                   std::strcmp(option, "NODELETE") == 0);
  // Objects on the stack are let go, not deleted.
  if (fList && !nodelete) TDirectory::DeleteAll();
  if (fKeys) fKeys->Delete();
}

void TDirectoryFile::Save() {
  SaveSelf();
  if (fList)
    for (TObject* obj : *fList)
      if (auto* sub = dynamic_cast<TDirectoryFile*>(obj)) sub->Save();
}

void TDirectoryFile::Close(Option_t* option) {
  Save();
  CloseContents(option);
}

void TDirectoryFile::ls(Option_t* option) const {
  rootlite::LsIndent();
  std::cout << ClassName() << "*\t\t" << GetName() << "\t" << GetTitle() << std::endl;
  ++rootlite::gLsIndent;
  if (fList)
    for (TObject* obj : *fList) {
      rootlite::LsIndent();
      obj->ls(option);
    }
  if (fKeys) {
    for (TObject* o : *fKeys) {
      auto* key = static_cast<TKey*>(o);
      rootlite::LsIndent();
      std::cout << "KEY: " << key->GetClassName() << "\t" << key->GetName() << ";"
                << key->GetCycle() << "\t" << key->GetTitle()
                << (GetKey(key->GetName()) == key ? " [current cycle]" : " [backup cycle]")
                << std::endl;
    }
  }
  --rootlite::gLsIndent;
}

void TDirectoryFile::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    std::vector<char> record(b.Remaining());
    b.ReadBytes(record.data(), record.size());
    if (!ReadDirectoryRecord(record.data(), record.size())) b.SetError("corrupt directory record");
  } else {
    std::vector<char> record(static_cast<size_t>(Sizeof()));
    char* p = record.data();
    FillBuffer(p);
    b.WriteBytes(record.data(), record.size());
  }
}
