// TObject: status bits, streaming, the drawing hook and the messages of ROOT's classes.
#include "TObject.h"

#include <cstdio>
#include <string>

#include "TBuffer.h"
#include "TDirectory.h"
#include "TError.h"
#include "TList.h"
#include "TROOT.h"
#include "TString.h"
#include "TVirtualPad.h"

TObject::TObject() : fUniqueID(0), fBits(kNotDeleted) {}

TObject::TObject(const TObject& other) : fUniqueID(other.fUniqueID), fBits(other.fBits) {
  // A copy is neither referenced nor a zombie because its original was.
  fBits &= ~(kIsReferenced | kCanDelete);
  fBits |= kNotDeleted;
}

TObject& TObject::operator=(const TObject& other) {
  if (this != &other) {
    fUniqueID = other.fUniqueID;
    fBits = (other.fBits & ~(kIsReferenced | kCanDelete)) | kNotDeleted;
  }
  return *this;
}

TObject::~TObject() {
  // Only objects marked for clean-up pay for the walk; gROOT is never made here, and is left
  // alone while it is being destroyed.
  if (fBits & kMustCleanup) {
    TROOT* root = ROOT::Internal::GetROOTIfCreated();
    if (root && root->MustClean() && static_cast<TObject*>(root) != this) root->RecursiveRemove(this);
  }
  fBits &= ~kNotDeleted;
}

const char* TObject::GetName() const { return ClassName(); }
const char* TObject::GetTitle() const { return ""; }

ULong_t TObject::Hash() const { return reinterpret_cast<ULong_t>(this) >> 3; }

Int_t TObject::Compare(const TObject*) const { return 0; }

void TObject::Streamer(TBuffer& b) {
  if (b.IsReading()) {
    b.ReadVersion();
    UInt_t bits = 0;
    b >> fUniqueID >> bits;
    // kIsOnHeap and kNotDeleted describe this process's object, not the writer's.
    fBits = (bits & ~(static_cast<UInt_t>(kIsOnHeap) | kNotDeleted)) | kNotDeleted;
    if (TestBit(kIsReferenced)) {
      UShort_t pidf = 0;  // index of the process id of the reference table
      b >> pidf;
    }
  } else {
    b.WriteVersion(TObject::Class_Version(), kFALSE);
    b << fUniqueID;
    // ROOT writes the bits of a heap object with kIsOnHeap and kNotDeleted set; objects that
    // rootlite writes are heap objects in practice.
    b << (fBits | static_cast<UInt_t>(kIsOnHeap) | kNotDeleted);
    if (TestBit(kIsReferenced)) b << UShort_t(0);
    b.NoteClassWritten("TObject");
  }
}

void TObject::AppendPad(Option_t* option) {
  if (!gPad && TVirtualPad::fgMakeDefCanvas) TVirtualPad::fgMakeDefCanvas();
  if (!gPad) {
    Error("AppendPad", "no pad to draw on");
    return;
  }
  TList* prims = gPad->GetListOfPrimitives();
  if (!prims) return;
  // ROOT marks drawn objects for clean-up; the bit is stored with them.
  SetBit(kMustCleanup);
  prims->Add(this, option ? option : "");
  gPad->Modified(kTRUE);
}

void TObject::Draw(Option_t* option) { AppendPad(option); }

void TObject::Paint(Option_t*) {}

void TObject::Print(Option_t*) const {
  std::printf("OBJ: %s\t%s\t%s\n", ClassName(), GetName(), GetTitle());
  std::fflush(stdout);
}

void TObject::ls(Option_t*) const {
  std::printf("OBJ: %s\t%s\t%s\n", ClassName(), GetName(), GetTitle());
  std::fflush(stdout);
}

void TObject::SaveAs(const char* filename, Option_t*) const {
  Error("SaveAs", "cannot save %s as \"%s\"", ClassName(), filename ? filename : "");
}

Int_t TObject::Write(const char* name, Int_t option, Int_t bufsize) {
  return const_cast<const TObject*>(this)->Write(name, option, bufsize);
}

Int_t TObject::Write(const char* name, Int_t option, Int_t bufsize) const {
  TDirectory* dir = gDirectory;
  if (!dir) {
    Error("Write", "no current directory");
    return 0;
  }
  std::string opt;
  if (option & kSingleKey) opt += "SingleKey";
  if (option & kOverwrite) opt += "OverWrite";
  if (option & kWriteDelete) opt += "WriteDelete";
  return dir->WriteTObject(this, name, opt.c_str(), bufsize);
}

namespace {
std::string Location(const TObject* o, const char* method) {
  std::string loc = o->ClassName();
  if (method && *method) {
    loc += "::";
    loc += method;
  }
  return loc;
}
}  // namespace

void TObject::Info(const char* method, const char* fmt, ...) const {
  va_list ap;
  va_start(ap, fmt);
  ErrorHandler(kInfo, Location(this, method).c_str(), fmt, ap);
  va_end(ap);
}

void TObject::Warning(const char* method, const char* fmt, ...) const {
  va_list ap;
  va_start(ap, fmt);
  ErrorHandler(kWarning, Location(this, method).c_str(), fmt, ap);
  va_end(ap);
}

void TObject::Error(const char* method, const char* fmt, ...) const {
  va_list ap;
  va_start(ap, fmt);
  ErrorHandler(kError, Location(this, method).c_str(), fmt, ap);
  va_end(ap);
}
