// The in-memory directory: objects that belong to it, the current directory, navigation.
#include "TDirectory.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "TBuffer.h"
#include "TList.h"
#include "TROOT.h"
#include "core/DirectoryDetach.h"

namespace {
Bool_t gAddDirectory = kTRUE;
TDirectory* gCurrentDirectory = nullptr;

// The directory to fall back on when `dir` goes away.
TDirectory* Fallback(const TDirectory* dir) {
  TDirectory* m = dir->GetMotherDir();
  if (m && m != dir) return m;
  TDirectory* top = gROOT;
  return top == dir ? nullptr : top;
}

constexpr int kMaxDetachers = 8;
rootlite::DirectoryDetacher gDetachers[kMaxDetachers] = {};
int gNumDetachers = 0;
}  // namespace

bool rootlite::AddDirectoryDetacher(DirectoryDetacher detacher) {
  if (!detacher || gNumDetachers == kMaxDetachers) return false;
  gDetachers[gNumDetachers++] = detacher;
  return true;
}

void rootlite::DetachFromDirectory(TObject* obj, TDirectory* dir) {
  for (int i = 0; i < gNumDetachers; ++i)
    if (gDetachers[i](obj, dir)) return;
}

TDirectory::TDirectory() : fList(new TList) {}

TDirectory::TDirectory(const char* name, const char* title, TDirectory* mother)
    : TNamed(name, title), fList(new TList), fMother(mother) {}

TDirectory::~TDirectory() {
  if (fList) {
    TDirectory::DeleteAll();
    delete fList;
    fList = nullptr;
  }
  if (gCurrentDirectory == this) gCurrentDirectory = Fallback(this);
}

void TDirectory::Append(TObject* obj, Bool_t replace) {
  if (!obj || !fList) return;
  if (replace && obj->GetName() && obj->GetName()[0]) {
    while (TObject* old = fList->FindObject(obj->GetName())) {
      if (old == obj) break;
      Warning("Append", "Replacing existing %s: %s (Potential memory leak).", obj->ClassName(),
              obj->GetName());
      fList->Remove(old);
    }
  }
  fList->Add(obj);
  obj->SetBit(kMustCleanup);
}

TObject* TDirectory::Remove(TObject* obj) {
  if (!obj || !fList) return nullptr;
  return fList->Remove(obj);
}

void TDirectory::RecursiveRemove(TObject* obj) {
  if (fList) fList->RecursiveRemove(obj);
}

TObject* TDirectory::FindObject(const char* name) const {
  return fList ? fList->FindObject(name) : nullptr;
}

TObject* TDirectory::FindObject(const TObject* obj) const {
  return fList ? fList->FindObject(obj) : nullptr;
}

TObject* TDirectory::Get(const char* namecycle) {
  if (!namecycle) return nullptr;
  std::string name(namecycle);
  size_t semi = name.find(';');
  if (semi != std::string::npos) name.erase(semi);
  return FindObject(name.c_str());
}

Bool_t TDirectory::cd() {
  gCurrentDirectory = this;
  return kTRUE;
}

Bool_t TDirectory::cd(const char* path) {
  if (!path || !*path) return cd();
  TDirectory* dir = this;
  std::string p(path);
  size_t pos = 0;
  if (p[0] == '/') {
    while (dir->GetMotherDir() && dir->GetMotherDir() != dir) dir = dir->GetMotherDir();
    pos = 1;
  }
  while (pos <= p.size()) {
    size_t slash = p.find('/', pos);
    std::string part = p.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    pos = slash == std::string::npos ? p.size() + 1 : slash + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (dir->GetMotherDir()) dir = dir->GetMotherDir();
      continue;
    }
    TDirectory* sub = dynamic_cast<TDirectory*>(dir->FindObject(part.c_str()));
    if (!sub) {
      Error("cd", "Unknown directory %s", path);
      return kFALSE;
    }
    dir = sub;
  }
  return dir->cd();
}

Int_t TDirectory::WriteTObject(const TObject* obj, const char* name, Option_t*, Int_t) {
  const char* objname = name ? name : (obj ? obj->GetName() : "no name specified");
  Error("WriteTObject",
        "The current directory (%s) is not associated with a file. The object (%s) has not been "
        "written.",
        GetName(), objname);
  return 0;
}

Int_t TDirectory::Write(const char*, Int_t, Int_t) { return 0; }
Int_t TDirectory::Write(const char*, Int_t, Int_t) const { return 0; }

void TDirectory::Close(Option_t* option) {
  if (!fList) return;
  if (!TString(option).Contains("nodelete", TString::kIgnoreCase)) DeleteAll();
  if (gCurrentDirectory == this) gCurrentDirectory = Fallback(this);
}

void TDirectory::DeleteAll(Option_t*) {
  if (!fList) return;
  // Objects on the stack are let go first, forgetting this directory; the list then deletes
  // the others, each once, crossing out any that deleting another takes out of it.
  std::vector<TObject*> onStack;
  for (TObject* obj : *fList)
    if (!obj->IsOnHeap()) onStack.push_back(obj);
  for (TObject* obj : onStack) {
    for (Int_t i = fList->GetSize() - 1; i >= 0; --i)
      if (fList->At(i) == obj) fList->RemoveAt(i);
    rootlite::DetachFromDirectory(obj, this);
  }
  fList->Delete();
}

void TDirectory::ls(Option_t* option) const {
  std::printf("%s*\t\t%s\t%s\n", ClassName(), GetName(), GetTitle());
  std::fflush(stdout);
  if (!fList) return;
  for (TObject* o : *fList) {
    std::printf(" ");
    o->ls(option);
  }
}

TDirectory*& TDirectory::CurrentDirectory() {
  if (!gCurrentDirectory) ROOT::GetROOT();  // making gROOT makes it the current directory
  return gCurrentDirectory;
}

void TDirectory::AddDirectory(Bool_t add) { gAddDirectory = add; }
Bool_t TDirectory::AddDirectoryStatus() { return gAddDirectory; }

// An in-memory directory is stored as its name and title; what follows in a record of a
// newer layout (mother, list, UUID) is skipped by the byte count. Directories in files
// stream themselves in the io layer.
void TDirectory::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    UInt_t s, c;
    b.ReadVersion(&s, &c);
    TNamed::Streamer(b);
    if (c) b.SkipObject(s, c);
  } else {
    UInt_t c = b.WriteVersion(TDirectory::Class_Version(), kTRUE);
    TNamed::Streamer(b);
    b.SetByteCount(c, kTRUE);
  }
}

TDirectory* TDirectory::mkdir(const char* name, const char* title, Bool_t returnExistingDirectory) {
  if (!name || !*name || std::strchr(name, '/')) {
    Error("mkdir", "invalid directory name \"%s\"", name ? name : "");
    return nullptr;
  }
  if (TObject* existing = fList ? fList->FindObject(name) : nullptr) {
    if (returnExistingDirectory)
      if (auto* dir = dynamic_cast<TDirectory*>(existing)) return dir;
    Error("mkdir", "An object with name %s exists already", name);
    return nullptr;
  }
  auto* dir = new TDirectory(name, title && *title ? title : name, this);
  Append(dir);
  return dir;
}

const char* TDirectory::GetPath() const {
  // The names below the top directory, then the top's name and ':'.
  std::string path;
  const TDirectory* d = this;
  while (d->GetMotherDir()) {
    path = "/" + std::string(d->GetName()) + path;
    d = d->GetMotherDir();
  }
  fPathBuffer = (std::string(d->GetName()) + ":" + (path.empty() ? "/" : path)).c_str();
  return fPathBuffer.Data();
}
