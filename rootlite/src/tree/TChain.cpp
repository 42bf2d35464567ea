// Chains: file names and their trees, loading the tree of an entry, addresses kept across
// files.
#include "TChain.h"

#include <glob.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "TBuffer.h"
#include "TFile.h"
#include "TLeaf.h"
#include "TROOT.h"

namespace {

// What Add's name says: the file (or pattern), and the tree when one is named.
struct NameParts {
  std::string file;
  std::string tree;
};

NameParts SplitTreeName(const std::string& name) {
  NameParts parts;
  parts.file = name;
  // "file.root?query#tree": a local file has no use for the query.
  const size_t query = name.find("?#");
  if (query != std::string::npos) {
    parts.file = name.substr(0, query);
    parts.tree = name.substr(query + 2);
    return parts;
  }
  // "file.root/tree" (the tree may be in a subdirectory: "file.root/dir/tree").
  const size_t dot = name.rfind(".root/");
  if (dot != std::string::npos) {
    parts.file = name.substr(0, dot + 5);
    parts.tree = name.substr(dot + 6);
  }
  return parts;
}

// A vector for a type code, owned by the returned pointer (null for a code no vector has).
template <class T>
std::shared_ptr<void> NewVector() { return std::shared_ptr<void>(new std::vector<T>()); }

std::shared_ptr<void> VectorOfCode(Int_t code) {
  switch (code) {
    case 1: return NewVector<Char_t>();
    case 2: return NewVector<Short_t>();
    case 3: return NewVector<Int_t>();
    case 4: return NewVector<Long_t>();
    case 5: return NewVector<Float_t>();
    case 8: return NewVector<Double_t>();
    case 11: return NewVector<UChar_t>();
    case 12: return NewVector<UShort_t>();
    case 13: return NewVector<UInt_t>();
    case 14: return NewVector<ULong_t>();
    case 16: return NewVector<Long64_t>();
    case 17: return NewVector<ULong64_t>();
    case 18: return NewVector<Bool_t>();
    default: return nullptr;
  }
}

Bool_t HasWildcard(const std::string& s) { return s.find_first_of("[]*?") != std::string::npos; }

// The files matching a pattern, sorted by name.
std::vector<std::string> ExpandPattern(const std::string& pattern) {
  std::vector<std::string> files;
  glob_t g;
  std::memset(&g, 0, sizeof g);
  if (glob(pattern.c_str(), 0, nullptr, &g) == 0)
    for (size_t i = 0; i < g.gl_pathc; ++i) files.emplace_back(g.gl_pathv[i]);
  globfree(&g);
  return files;
}

}  // namespace

TChain::TChain() : TTree() { fFiles.SetOwner(kTRUE); }

TChain::TChain(const char* name, const char* title) : TTree(name, title, 99, nullptr) {
  fFiles.SetOwner(kTRUE);
}

TChain::~TChain() {
  CloseCurrent();
  fFiles.Delete();
}

Int_t TChain::Add(const char* name, Long64_t nentries) {
  if (!name || !*name) return 0;
  const NameParts parts = SplitTreeName(name);
  if (!HasWildcard(parts.file)) return AddFile(name, nentries);
  Int_t added = 0;
  for (const std::string& file : ExpandPattern(parts.file))
    added += AddFile(file.c_str(), nentries, parts.tree.c_str());
  return added;
}

Int_t TChain::Add(TChain* chain) {
  if (!chain || chain == this) return 0;
  chain->GetEntries();
  Int_t added = 0;
  for (TChainElement* e : chain->fElements) {
    auto* copy = new TChainElement(e->GetName(), e->GetTitle());
    copy->SetNumberEntries(e->IsBad() ? 0 : e->GetEntries());
    if (e->IsBad()) copy->SetBad();
    fFiles.Add(copy);
    fElements.push_back(copy);
    ++added;
  }
  UpdateOffsets();
  return added;
}

Int_t TChain::AddFile(const char* name, Long64_t nentries, const char* tname) {
  if (!name || !*name) return 0;
  NameParts parts = SplitTreeName(name);
  if (tname && *tname) parts.tree = tname;
  const std::string treename = parts.tree.empty() ? GetName() : parts.tree;
  if (nentries <= 0) {
    // Opened now: added only when the file holds the tree.
    TDirectory* saved = gDirectory;
    TFile* file = TFile::Open(parts.file.c_str());
    saved->cd();
    if (!file) return 0;
    auto* tree = dynamic_cast<TTree*>(file->Get(treename.c_str()));
    if (!tree) {
      Error("AddFile", "cannot find tree with name %s in file %s", treename.c_str(),
            parts.file.c_str());
      delete file;
      return 0;
    }
    nentries = tree->GetEntries();
    delete file;
    if (nentries <= 0) {
      Warning("AddFile", "Adding tree with no entries from file: %s", parts.file.c_str());
      return 1;
    }
  }
  auto* e = new TChainElement(treename.c_str(), parts.file.c_str());
  if (nentries != kMaxEntries) e->SetNumberEntries(nentries);
  fFiles.Add(e);
  fElements.push_back(e);
  UpdateOffsets();
  return 1;
}

void TChain::UpdateOffsets() const {
  fTreeOffset.assign(1, 0);
  Long64_t total = 0;
  for (TChainElement* e : fElements) {
    const Long64_t n = e->GetEntries();
    if (total != kMaxEntries) total = n == TChainElement::kUnknown ? kMaxEntries : total + n;
    fTreeOffset.push_back(total);
  }
  const_cast<TChain*>(this)->fEntries = total;
}

void TChain::CloseCurrent() const {
  delete fFile;  // deletes the tree it read
  fFile = nullptr;
  fTree = nullptr;
  fTreeNumber = -1;
}

Bool_t TChain::SwitchTo(Int_t i) const {
  if (i == fTreeNumber && fTree) return kTRUE;
  CloseCurrent();
  TChainElement* e = fElements[size_t(i)];
  fTreeNumber = i;
  if (e->IsBad()) return kFALSE;
  TDirectory* saved = gDirectory;
  fFile = TFile::Open(e->GetTitle());
  saved->cd();
  if (fFile) {
    fTree = dynamic_cast<TTree*>(fFile->Get(e->GetName()));
    if (!fTree) {
      Error("LoadTree", "Cannot find tree with name %s in file %s", e->GetName(), e->GetTitle());
      delete fFile;
      fFile = nullptr;
    }
  }
  if (!fTree) {
    // Missing file or tree: said once; the tree counts no entries from now on.
    e->SetBad();
    e->SetNumberEntries(0);
    UpdateOffsets();
    return kFALSE;
  }
  if (e->GetEntries() != fTree->GetEntries()) {
    e->SetNumberEntries(fTree->GetEntries());
    UpdateOffsets();
  }
  ++fOpened;
  fTree->SetMakeClass(fMakeClass);
  for (const Binding& b : fBindings) Bind(b);
  return kTRUE;
}

void TChain::Count(Int_t i) const {
  TChainElement* e = fElements[size_t(i)];
  if (e->GetEntries() != TChainElement::kUnknown) return;
  if (i == fTreeNumber && fTree) {
    e->SetNumberEntries(fTree->GetEntries());
    UpdateOffsets();
    return;
  }
  // Counted from a file of its own: the current tree (whose branches readers and formulas
  // hold) stays as it is.
  TDirectory* saved = gDirectory;
  std::unique_ptr<TFile> file(TFile::Open(e->GetTitle()));
  saved->cd();
  auto* tree = file ? dynamic_cast<TTree*>(file->Get(e->GetName())) : nullptr;
  if (file && !tree)
    Error("LoadTree", "Cannot find tree with name %s in file %s", e->GetName(), e->GetTitle());
  if (!tree) e->SetBad();
  e->SetNumberEntries(tree ? tree->GetEntries() : 0);
  UpdateOffsets();
}

Long64_t TChain::GetEntries() const {
  for (Int_t i = 0; i < GetNtrees(); ++i) Count(i);
  return fEntries;
}

Long64_t TChain::GetEntriesFast() const { return fEntries; }

Long64_t TChain::LoadTree(Long64_t entry) {
  if (entry < 0) return -2;
  for (Int_t i = 0; i < GetNtrees(); ++i) {
    Count(i);
    if (entry >= fTreeOffset[size_t(i) + 1]) continue;
    if (!SwitchTo(i)) continue;  // now counts no entries: the entry is in a later tree
    fReadEntry = entry;
    fTree->LoadTree(entry - fTreeOffset[size_t(i)]);  // the tree's own current entry
    if (fOpened != fNotified) {
      fNotified = fOpened;
      if (fNotify) fNotify->Notify();
    }
    FriendsLoadTree(entry);
    return entry - fTreeOffset[size_t(i)];
  }
  return -2;
}

Long64_t TChain::Draw(const char* varexp, const char* selection, Option_t* option,
                      Long64_t nentries, Long64_t firstentry) {
  if (LoadTree(firstentry) < 0) return 0;
  return TTree::Draw(varexp, selection, option, nentries, firstentry);
}

Long64_t TChain::Scan(const char* varexp, const char* selection, Option_t* option,
                      Long64_t nentries, Long64_t firstentry) {
  if (LoadTree(firstentry) < 0) return 0;
  return TTree::Scan(varexp, selection, option, nentries, firstentry);
}

Long64_t TChain::Process(TSelector* selector, Option_t* option, Long64_t nentries,
                         Long64_t firstentry) {
  if (LoadTree(firstentry) < 0) return 0;
  return TTree::Process(selector, option, nentries, firstentry);
}

Int_t TChain::GetEntry(Long64_t entry, Int_t getall) {
  const Long64_t local = LoadTree(entry);
  if (local < 0) return 0;
  Int_t nbytes = fTree->GetEntry(local, getall);
  const Int_t friends = FriendsGetEntry(entry);
  if (nbytes >= 0) nbytes = friends < 0 ? -1 : nbytes + friends;
  return nbytes;
}

void TChain::SetMakeClass(Int_t make) {
  TTree::SetMakeClass(make);
  if (fTree) fTree->SetMakeClass(make);
}

void TChain::Bind(const Binding& b) const {
  if (!fTree) return;
  fTree->SetBranchAddressImpl(b.name.c_str(), b.address, b.ptr,
                              b.isVector ? b.vector.c_str() : nullptr, b.typeCode);
}

Int_t TChain::SetBranchAddressImpl(const char* bname, void* add, TBranch** ptr,
                                   const char* vector, Int_t typeCode) {
  if (!bname) return kMissingBranch;
  Binding b{bname, add, ptr, vector ? vector : "", vector != nullptr, typeCode};
  TTree* tree = AnyTree();  // checked against the current tree, the first one if none
  if (!tree || !tree->FindBranchHere(bname)) {
    // A friend's branch is bound by the friend.
    TTree* owner = nullptr;
    std::string local;
    if (FriendBranch(bname, &owner, &local))
      return owner->SetBranchAddressImpl(local.c_str(), add, ptr, vector, typeCode);
  }
  if (vector && add && !*static_cast<void**>(add)) {
    // The vector must outlive each file's tree: the chain makes it and keeps it.
    if (std::shared_ptr<void> v = VectorOfCode(typeCode)) {
      *static_cast<void**>(add) = v.get();
      fOwnedVectors.push_back(v);
    }
  }
  Bool_t replaced = kFALSE;
  for (Binding& old : fBindings)
    if (old.name == b.name) {
      old = b;
      replaced = kTRUE;
    }
  if (!replaced) fBindings.push_back(b);
  if (!tree) {
    if (ptr) *ptr = nullptr;
    return kMatch;
  }
  return tree->SetBranchAddressImpl(bname, add, ptr, vector, typeCode);
}

TTree* TChain::AnyTree() {
  if (fTree) return fTree;
  for (Int_t i = 0; i < GetNtrees(); ++i)
    if (SwitchTo(i)) return fTree;
  return nullptr;
}

TBranch* TChain::GetBranch(const char* name) {
  if (!name) return nullptr;
  TTree* tree = AnyTree();
  if (TBranch* b = tree ? tree->GetBranch(name) : nullptr) return b;
  return FriendBranch(name, nullptr, nullptr);
}

TLeaf* TChain::GetLeaf(const char* name) {
  if (!name) return nullptr;
  TTree* tree = AnyTree();
  if (TLeaf* l = tree ? tree->GetLeaf(name) : nullptr) return l;
  return FriendLeaf(name);
}

TObjArray* TChain::GetListOfBranches() {
  TTree* tree = AnyTree();
  return tree ? tree->GetListOfBranches() : &fNoBranches;
}

TObjArray* TChain::GetListOfLeaves() {
  TTree* tree = AnyTree();
  return tree ? tree->GetListOfLeaves() : &fNoBranches;
}

Int_t TChain::Fill() {
  Error("Fill", "a chain cannot be filled: fill the trees of its files");
  return -1;
}

TTree* TChain::CloneTree(Long64_t nentries, Option_t* option) {
  if (LoadTree(0) < 0 || !GetTree()) {
    Error("CloneTree", "the chain %s has no tree to clone", GetName());
    return nullptr;
  }
  TTree* clone = GetTree()->CloneTree(0, option);
  if (!clone) return nullptr;
  if (nentries != 0 && clone->CopyEntries(this, nentries) < 0) {
    delete clone;
    return nullptr;
  }
  return clone;
}

Long64_t TChain::Merge(TFile* file, Int_t /*basketsize*/, Option_t* option) {
  if (!file || !file->IsWritable()) {
    Error("Merge", "no writable file to merge the chain %s into", GetName());
    return 0;
  }
  TDirectory* saved = gDirectory;
  // The tree goes to the file's current directory, the file itself otherwise.
  TDirectory* into = saved && saved->GetFile() == file ? saved : file;
  into->cd();
  TTree* merged = CloneTree(-1, option);
  Long64_t entries = 0;
  if (merged) {
    if (merged->Write() > 0) entries = merged->GetEntries();
    else Error("Merge", "the merged tree %s could not be written", GetName());
  }
  if (saved) saved->cd();
  const TString opt = option ? option : "";
  if (!opt.Contains("keep", TString::kIgnoreCase)) file->Close();
  return entries;
}

Int_t TChain::Write(const char*, Int_t, Int_t) {
  Error("Write", "a chain is not written by rootlite: write its trees");
  return 0;
}

Int_t TChain::Write(const char* name, Int_t option, Int_t bufsize) const {
  return const_cast<TChain*>(this)->Write(name, option, bufsize);
}

void TChain::Print(Option_t* option) const {
  if (fTree) fTree->Print(option);
}

void TChain::ls(Option_t*) const {
  for (TChainElement* e : fElements)
    std::printf("%s tree:%s entries=%lld\n", e->GetTitle(), e->GetName(),
                e->GetEntries() == TChainElement::kUnknown ? -1LL : e->GetEntries());
  std::fflush(stdout);
}

void TChain::Streamer(TBuffer& b) {
  if (b.IsReading()) b.SetError("TChain: a chain is not read from files by rootlite");
}

void TChainElement::Streamer(TBuffer& b) {
  if (b.IsReading()) b.SetError("TChainElement: not read from files by rootlite");
}
