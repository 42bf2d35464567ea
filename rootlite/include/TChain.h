// A chain: the trees of one name in several files, read as one tree (ROOT's TChain).
//
// Add names files ("run*.root" with wildcards in the file part, "file.root/tree" or
// "file.root?#tree" for a tree of another name); no file is opened until its entries are
// needed. LoadTree(entry) opens the file that holds the entry (closing the one before),
// re-applies every SetBranchAddress to its tree and notifies the watching object (a vector
// bound through a null pointer is made by the chain, so that it lives across files); a file
// that cannot be opened or lacks the tree says so once and counts no entries, and the other
// files are still read.
#ifndef ROOTLITE_TCHAIN_H
#define ROOTLITE_TCHAIN_H

#include <memory>
#include <string>
#include <vector>

#include "TChainElement.h"
#include "TTree.h"

class TChain : public TTree {
 public:
  TChain();
  explicit TChain(const char* name, const char* title = "");
  ~TChain() override;

  // Adds the files matching `name`; returns how many were added. nentries <= 0: the file is
  // opened now and added only when it holds the tree; another count is taken as the tree's
  // entries without opening the file; kMaxEntries (default): counted when first needed.
  virtual Int_t Add(const char* name, Long64_t nentries = kMaxEntries);
  // Adds the files of another chain.
  virtual Int_t Add(TChain* chain);
  // One file, no wildcards; `tname` overrides the chain's tree name.
  virtual Int_t AddFile(const char* name, Long64_t nentries = kMaxEntries, const char* tname = "");

  // Every file's entries (each file is opened once to count them).
  Long64_t GetEntries() const override;
  // The entries counted so far (kMaxEntries while a file is still uncounted).
  Long64_t GetEntriesFast() const override;
  Int_t GetEntry(Long64_t entry = 0, Int_t getall = 0) override;
  Long64_t LoadTree(Long64_t entry) override;
  // Draw, Scan and Process load the tree of `firstentry` first, as ROOT's (0 when it cannot
  // be loaded); a selector is then notified only of the trees after it.
  using TTree::Draw;
  Long64_t Draw(const char* varexp, const char* selection, Option_t* option = "",
                Long64_t nentries = kMaxEntries, Long64_t firstentry = 0) override;
  Long64_t Scan(const char* varexp = "", const char* selection = "", Option_t* option = "",
                Long64_t nentries = kMaxEntries, Long64_t firstentry = 0) override;
  Long64_t Process(TSelector* selector, Option_t* option = "", Long64_t nentries = kMaxEntries,
                   Long64_t firstentry = 0) override;
  TTree* GetTree() const override { return fTree; }
  Int_t GetTreeNumber() const override { return fTreeNumber; }
  Long64_t GetTreeLoadCount() const override { return fOpened + FriendsLoadCount(); }
  Int_t GetNtrees() const { return Int_t(fElements.size()); }
  // The first entry of each tree in the chain's numbering (GetNtrees() + 1 values; an
  // uncounted tree's end is kMaxEntries).
  const Long64_t* GetTreeOffset() const { return fTreeOffset.data(); }
  TObjArray* GetListOfFiles() const { return const_cast<TObjArray*>(&fFiles); }
  TFile* GetFile() const { return fFile; }

  // The current tree's branches and leaves (the first tree is loaded when none is).
  TBranch* GetBranch(const char* name) override;
  TLeaf* GetLeaf(const char* name) override;
  TObjArray* GetListOfBranches() override;
  TObjArray* GetListOfLeaves() override;

  // A chain is read, not filled or written.
  Int_t Fill() override;
  // A tree like the chain's first (in the current directory) holding the chain's first
  // `nentries` entries (all for -1). Its link to the first tree ends when the chain moves on.
  TTree* CloneTree(Long64_t nentries = -1, Option_t* option = "") override;
  // Writes every entry of the chain into one tree in `file` (its current directory when that
  // is one of the file's); the file is closed after unless `option` holds "keep". Returns the
  // entries written, 0 on error.
  virtual Long64_t Merge(TFile* file, Int_t basketsize, Option_t* option = "");
  Int_t Write(const char* name = nullptr, Int_t option = 0, Int_t bufsize = 0) override;
  Int_t Write(const char* name = nullptr, Int_t option = 0, Int_t bufsize = 0) const override;
  void Print(Option_t* option = "") const override;
  void ls(Option_t* option = "") const override;

 protected:
  // Remembered for every tree the chain loads.
  void SetMakeClass(Int_t make) override;
  Int_t SetBranchAddressImpl(const char* bname, void* add, TBranch** ptr, const char* vector,
                             Int_t typeCode) override;

 private:
  // A branch address to bind again in every tree loaded.
  struct Binding {
    std::string name;
    void* address;
    TBranch** ptr;
    std::string vector;
    Bool_t isVector;
    Int_t typeCode;
  };
  TChainElement* Element(Int_t i) const { return static_cast<TChainElement*>(fFiles.At(i)); }
  // Makes tree i current: opens its file, finds the tree, binds the addresses, learns its
  // entries. False when the file or the tree is missing (then no tree is current).
  Bool_t SwitchTo(Int_t i) const;
  void CloseCurrent() const;
  // Learns the entries of tree i, opening it when they are not known yet.
  void Count(Int_t i) const;
  void UpdateOffsets() const;
  void Bind(const Binding& b) const;
  // The first tree that can be loaded, for GetBranch and the lists of a chain not yet read.
  TTree* AnyTree();

  TObjArray fFiles;  // TChainElement, owned
  std::vector<TChainElement*> fElements;
  std::vector<Binding> fBindings;
  std::vector<std::shared_ptr<void>> fOwnedVectors;  // vectors bound with a null pointer
  TObjArray fNoBranches;  // what the lists are when no tree can be loaded
  mutable std::vector<Long64_t> fTreeOffset{0};
  mutable TFile* fFile = nullptr;  // owned: the current tree's file, which owns the tree
  mutable TTree* fTree = nullptr;
  mutable Int_t fTreeNumber = -1;
  mutable Long64_t fOpened = 0;  // trees opened so far
  Long64_t fNotified = 0;        // fOpened when the watching object was last notified

  ROOTLITE_CLASSDEF(TChain, 5)
};

#endif
