// gROOT: the top directory, the lists of styles, files and canvases, and ProcessLine.
#include "TROOT.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "TClass.h"
#include "TError.h"
#include "TList.h"
#include "TStyle.h"

namespace {
TROOT* gRootObject = nullptr;
}  // namespace

TROOT::TROOT() : TDirectory("root", "The ROOT of EVERYTHING") {
  fStyles = new TList;
  fStyles->SetName("Styles");
  fFiles = new TList;
  fFiles->SetName("Files");
  fCanvases = new TList;
  fCanvases->SetName("Canvases");
  fFunctions = new TList;
  fFunctions->SetName("Functions");
  fSpecials = new TList;
  fSpecials->SetName("Specials");
  fCleanups = new TList;
  fCleanups->SetName("Cleanups");
  fCleanups->Add(fCanvases);
  fCleanups->Add(fFiles);
  fCleanups->Add(fSpecials);
}

TROOT::~TROOT() {
  // Objects deleted from here on find no lists to leave.
  fMustClean = kFALSE;
  if (gRootObject == this) gRootObject = nullptr;
  delete fCleanups;
  fCleanups = nullptr;
  delete fSpecials;
  delete fCanvases;
  delete fFiles;
  delete fStyles;
}

namespace {
TObject* (*gFunctionFinder)(const char*) = nullptr;
}

void TROOT::SetFunctionFinder(TObject* (*finder)(const char* name)) { gFunctionFinder = finder; }

TObject* TROOT::GetFunction(const char* name) const {
  return name && gFunctionFinder ? gFunctionFinder(name) : nullptr;
}

TStyle* TROOT::GetStyle(const char* name) const {
  return static_cast<TStyle*>(fStyles->FindObject(name));
}

void TROOT::SetStyle(const char* stylename) {
  TString name = stylename;
  TStyle* style = GetStyle(name.Data());
  if (style)
    style->cd();
  else
    ::Error("TROOT::SetStyle", "Unknown style:%s", name.Data());
}

namespace {
// A line with nothing but white space and an optional // comment.
bool IsBlankOrComment(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  return i == s.size() || s.compare(i, 2, "//") == 0;
}

// "#include <name>" or "#include \"name\"", white space allowed around the tokens.
bool IsIncludeLine(const std::string& s) {
  size_t i = 0;
  auto skip = [&]() {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  };
  skip();
  if (i >= s.size() || s[i] != '#') return false;
  ++i;
  skip();
  if (s.compare(i, 7, "include") != 0) return false;
  i += 7;
  skip();
  if (i >= s.size()) return false;
  const char open = s[i];
  const char close = open == '<' ? '>' : (open == '"' ? '"' : 0);
  if (!close) return false;
  size_t end = s.find(close, i + 1);
  if (end == std::string::npos || end == i + 1) return false;
  i = end + 1;
  return IsBlankOrComment(s.substr(i));
}
}  // namespace

Long_t TROOT::ProcessLine(const char* line, Int_t* error) {
  const std::string text = line ? line : "";
  if (IsBlankOrComment(text) || IsIncludeLine(text)) {
    if (error) *error = 0;
    return 0;
  }
  ::Error("TROOT::ProcessLine", "cannot interpret \"%s\": rootlite has no C++ interpreter",
          text.c_str());
  if (error) *error = 1;
  return -1;
}

Int_t TROOT::LoadMacro(const char* filename, Int_t* error, Bool_t) {
  ::Error("TROOT::LoadMacro", "cannot load macro \"%s\": rootlite has no C++ interpreter",
          filename ? filename : "");
  if (error) *error = 1;
  return -1;
}

TClass* TROOT::GetClass(const char* name, Bool_t load, Bool_t silent) const {
  return TClass::GetClass(name, load, silent);
}

const TString& TROOT::GetTutorialDir() {
  static const TString dir = [] {
    const char* sys = std::getenv("ROOTSYS");
    TString d = sys && *sys ? sys : ".";
    d += "/tutorials";
    return d;
  }();
  return dir;
}

void TROOT::CloseFiles() {
  // Each file takes itself out of the list when it closes; stop if one does not.
  Int_t guard = fFiles->GetSize() + 1;
  while (fFiles->GetSize() > 0 && guard-- > 0) {
    TDirectory* d = dynamic_cast<TDirectory*>(fFiles->Last());
    if (d) d->Close();
    if (fFiles->GetSize() > 0 && fFiles->Last() == d) fFiles->Remove(d);
  }
}

void TROOT::RecursiveRemove(TObject* obj) {
  if (!obj || !fMustClean) return;
  if (fCleanups) fCleanups->RecursiveRemove(obj);
  TDirectory::RecursiveRemove(obj);
}

void TROOT::Streamer(TBuffer&) {}

TROOT* ROOT::Internal::GetROOTIfCreated() { return gRootObject; }

namespace {
void CloseFilesAtExit() {
  if (gRootObject) gRootObject->CloseFiles();
}
}  // namespace

TROOT* ROOT::GetROOT() {
  if (!gRootObject) {
    gRootObject = new TROOT;
    // Now that gROOT exists, styles can register themselves in it.
    gRootObject->cd();
    TStyle::BuildStyles();
    gRootObject->SetStyle("Modern");
    std::atexit(CloseFilesAtExit);
  }
  return gRootObject;
}
