// A branch of a tree: its leaves, its baskets and where they are in the file.
//
// Writing: Fill appends one entry to the current basket; a full basket (ROOT's rule: the
// buffer plus twice the offset table plus the last entry reach fBasketSize) is written to
// the tree's file, or kept in memory when the tree has no file. Reading: GetEntry finds the
// basket of an entry, reads and decompresses it (one basket in memory per branch, its buffer
// reused) and decodes the entry into the address given by SetAddress.
#ifndef ROOTLITE_TBRANCH_H
#define ROOTLITE_TBRANCH_H

#include <memory>
#include <string>
#include <vector>

#include "TAttFill.h"
#include "TNamed.h"
#include "TObjArray.h"

class TTree;
class TLeaf;
class TBasket;
class TFile;
namespace rootlite {
class BasketReadAhead;
}

class TBranch : public TNamed, public TAttFill {
 public:
  // Set on a branch switched off by TTree::SetBranchStatus: GetEntry reads nothing (unless
  // getall) and CloneTree leaves it out.
  enum EStatusBits { kDoNotProcess = BIT(10) };

  TBranch();
  // A branch of basic leaves described by `leaflist` ("x/D", "a/I:b/F", "v[3]/F"; types D F
  // I i L l, F when none is given) at `address` (the leaves' values one after another).
  TBranch(TTree* tree, const char* name, void* address, const char* leaflist,
          Int_t basketsize = 32000, Int_t compress = -1);
  ~TBranch() override;

  virtual Int_t Fill();
  // Reads entry `entry` into the address; returns the bytes read, 0 when the entry is not in
  // the branch, -1 when the basket or the entry is unsound.
  virtual Int_t GetEntry(Long64_t entry = 0, Int_t getall = 0);
  virtual void SetAddress(void* add);
  // Whether this branch's entries can be decoded. A branch that cannot (a leaf or class
  // rootlite does not read) stays listed; GetEntry skips it and GetReadProblem says why.
  virtual Bool_t CanRead();
  const char* GetReadProblem() const { return fReadProblem.Data(); }
  // The numbers of the current entry of a branch that keeps them flat (branch elements,
  // object branches): their count and each one.
  virtual Int_t GetFlatCount() const { return 0; }
  virtual Double_t GetFlatValue(Int_t /*i*/) const { return 0; }
  // The bytes the last entry of this branch's own decoded: an entry is read only when they
  // are exactly its bytes.
  Int_t GetDecodedBytes() const { return static_cast<Int_t>(fConsumed); }
  // The entry last read, -1 for none.
  Long64_t GetReadEntry() const { return fReadEntry; }
  // Asks the processor for the parts of this branch an entry's read looks at first (a tree
  // of many branches does so for the next branches while it reads one).
  void PrefetchReadState() const {
    __builtin_prefetch(this);
    __builtin_prefetch(&fCurFast);
    __builtin_prefetch(&fFixedLeaves);  // the other end of the view's members
    __builtin_prefetch(&fEntries);
    __builtin_prefetch(&fPlanLeaves);
  }
  // After PrefetchReadState: asks for its first leaf.
  void PrefetchFirstLeaf() const {
    if (!fFirstLeaf.leaf) return;
    const char* leaf = reinterpret_cast<const char*>(fFirstLeaf.leaf);
    __builtin_prefetch(leaf);
    __builtin_prefetch(leaf + 64);
    __builtin_prefetch(leaf + 128);
  }
  // Writes the basket being filled, if it holds entries. Returns the bytes written.
  virtual Int_t FlushBaskets();

  Long64_t GetEntries() const { return fEntries; }
  TObjArray* GetListOfBranches() { return &fBranches; }
  TObjArray* GetListOfLeaves() { return &fLeaves; }
  TObjArray* GetListOfBaskets() { return &fBaskets; }
  TLeaf* GetLeaf(const char* name) const;
  TTree* GetTree() const { return fTree; }
  void SetTree(TTree* tree) { fTree = tree; }
  Int_t GetBasketSize() const { return fBasketSize; }
  virtual void SetBasketSize(Int_t size);
  Int_t GetEntryOffsetLen() const { return fEntryOffsetLen; }
  // The initial size of the baskets' entry-offset tables, for a branch that has them (as
  // ROOT: a table is never added or taken away).
  void SetEntryOffsetLen(Int_t len, Bool_t updateSubBranches = kFALSE);
  Int_t GetWriteBasket() const { return fWriteBasket; }
  Int_t GetMaxBaskets() const { return fMaxBaskets; }
  Long64_t GetTotBytes() const { FinishWrites(); return fTotBytes; }
  Long64_t GetZipBytes() const { FinishWrites(); return fZipBytes; }
  const std::vector<Int_t>& GetBasketBytesArray() const { FinishWrites(); return fBasketBytes; }
  const std::vector<Long64_t>& GetBasketEntryArray() const { return fBasketEntry; }
  const std::vector<Long64_t>& GetBasketSeekArray() const { FinishWrites(); return fBasketSeek; }
  Int_t GetCompressionSettings() const { return fCompress; }
  void SetCompressionSettings(Int_t settings) { fCompress = settings; }
  Int_t GetSplitLevel() const { return fSplitLevel; }
  // The file baskets are read from and written to.
  TFile* GetFile() const;
  // Writes full basket `where` (its object bytes in basket.Data()) as the record `rec`: the
  // key header space followed by the compressed payload, or the header space alone when
  // not compressed. Returns the record's bytes, -1 when it could not be written. `pending`:
  // the basket was handed to the background compression.
  Int_t StoreBasket(TBasket& basket, Int_t where, std::vector<char>& rec, Bool_t compressed,
                    TFile* file, Bool_t pending);

 protected:
  // A leaf of a branch whose entries are fixed-size runs of basic values.
  enum EFixedKind { kFixedBool, kFixedChar, kFixedShort, kFixedInt, kFixedFloat, kFixedLong64, kFixedDouble };
  struct FixedLeaf {
    TLeaf* leaf;  // a rootlite::BasicLeaf of the kind's type
    Int_t bytes;  // the leaf's bytes in an entry
    Int_t kind;   // EFixedKind
  };
  // One entry's bytes: appended to buf (writing) / decoded from [begin, end) (reading).
  virtual void FillEntry(std::vector<char>& buf);
  virtual Bool_t ReadEntry(const char* begin, const char* end);
  // Whether the branch's baskets hold entries of its own (not only its sub-branches').
  virtual Bool_t HasOwnEntries() const { return fLeaves.GetEntriesFast() > 0; }
  // Reads this branch's own entry (not its sub-branches'): bytes, or -1.
  Int_t GetOwnEntry(Long64_t entry);
  // Whether `entry` is read by ReadFixedEntry.
  Bool_t InFixedView(Long64_t entry) const {
    return fCurFast && entry >= fCurFirst && entry < fCurNext;
  }
  // Reads an entry InFixedView: its leaves decoded straight from the basket view. Returns
  // the bytes read, or -2 when a leaf cannot take its values (the entry is then to be read
  // the usual way, which reports why).
  Int_t ReadFixedEntry(Long64_t entry);
  // After a basket's view is set: whether its entries are read by ReadFixedEntry.
  Bool_t FixedViewApplies() const;
  // Whether a leaf is counted by another leaf (its entries vary in size).
  Bool_t HasCountedLeaf() const;
  // Reads the entries of the count leaves' branches that this entry needs.
  Bool_t ReadCountsFor(Long64_t entry);
  // Builds, on the first read, what every entry's read needs from the leaf and branch lists.
  void PlanReads();
  // Part of PlanReads: fPlanFixed and fFixedLeaves.
  void PlanFixedEntries();
  // The EFixedKind of a basic leaf that BasicLeaf<T>::ReadBasket reads itself, without count
  // leaf; -1 for any other leaf. *width: the bytes of one value.
  static Int_t FixedKindOf(TLeaf* leaf, Int_t* width);
  // Decodes one entry of a FixedLeaf at p; false when the leaf has no storage for it.
  static Bool_t ReadFixedLeaf(const FixedLeaf& f, const char* p);
  // Forgets the read plan and the current basket's view (the lists or basket tables changed).
  void ResetReadPlan();
  // Forgets the current basket's view (its range or data may change).
  void ForgetCurrentBasket();
  // Reads entry `local` of basket `index`, which has no offset table, by decoding the
  // entries before it.
  Int_t GetSequentialEntry(Long64_t entry, Int_t index, Int_t local);
  // Whether the branch holds an entry for every entry of its tree (else it is marked
  // unreadable, saying so).
  Bool_t HoldsTreeEntries();
  // Marks the branch unreadable, saying why once.
  void SetReadProblem(const char* why);
  // Refuses the branch from now on, saying why (its entries decode to other than their
  // bytes); returns -1.
  Int_t RefuseEntry(const std::string& why);
  // Fails an entry that did not decode, saying "entry N <what>" (and the decoder's reason
  // where it refused the branch there). Returns -1.
  Int_t FailUndecoded(Long64_t entry, const std::string& what, Bool_t refusedBefore);
  void InitArrays();
  void NewBasket();
  // Writes the full basket; `background`: hands it to the background compression instead,
  // to be written later in the order baskets were handed over.
  Int_t WriteBasket(Bool_t background);
  // Writes the baskets still compressing in the background, if this branch has any.
  void FinishWrites() const;
  // Whether a basket written in the background failed since the last call (cleared).
  Bool_t TakeWriteFailure();
  // The most the baskets still compressing, of this branch and its sub-branches, can add
  // to the compressed bytes.
  Long64_t PendingBytes() const;
  // Makes basket `index` the current reading basket; false (message printed) when unsound.
  Bool_t LoadBasket(Int_t index);
  // The number of entries basket `index` must hold, -1 when unknown.
  Int_t ExpectedEntries(Int_t index) const;
  // After basket `index` was read from the file: starts decompressing the next ones that are
  // in the file too on the background thread, a few baskets ahead.
  void PrefetchAfter(Int_t index);
  void StreamBase(TBuffer& b, Version_t v);
  void ReadOldBasketArrays(TBuffer& b);
  void ClaimInlineLeafCounts(TBuffer& b);
  void WriteBaskets(TBuffer& b);

  // What an entry's read from the current basket needs comes first among the members, with
  // what it writes, so that the read touches few lines of the branch: a tree reads a few
  // bytes of each of its many branches in turn. The view of the basket loaded last: its
  // entries [fCurFirst, fCurNext) (of basket fCurIndex), their data and how an entry is
  // found in it.
  FixedLeaf fFirstLeaf = {nullptr, 0, 0};  // the first leaf (bytes and kind when fPlanFixed)
  Bool_t fCurFast = kFALSE;           // its entries are read by ReadFixedEntry
  Int_t fCurFixed = 0;                // the entry size, without an offset table
  Long64_t fCurFirst = 0;
  Long64_t fCurNext = 0;
  const char* fCurData = nullptr;     // its entry data
  Int_t fCurBytes = 0;                // bytes of entry data
  Int_t fCurNev = 0;                  // entries it holds
  Long64_t fReadEntry = -1;           // the entry last read
  size_t fConsumed = 0;               // bytes the last ReadEntry decoded
  std::vector<FixedLeaf> fFixedLeaves;  // the leaves after the first, when fPlanFixed

  Int_t fCompress = -1;
  Int_t fBasketSize = 32000;
  Int_t fEntryOffsetLen = 0;
  Int_t fWriteBasket = 0;
  Long64_t fEntryNumber = 0;
  UChar_t fIOFeatures = 0;
  Int_t fOffset = 0;
  Int_t fMaxBaskets = 10;
  Int_t fSplitLevel = 0;
  Long64_t fEntries = 0;
  Long64_t fFirstEntry = 0;
  Long64_t fTotBytes = 0;
  Long64_t fZipBytes = 0;
  TObjArray fBranches;
  TObjArray fLeaves;
  TObjArray fBaskets;  // baskets kept in memory (no file) or stored inside the branch record
  std::vector<Int_t> fBasketBytes;
  std::vector<Long64_t> fBasketEntry;
  std::vector<Long64_t> fBasketSeek;
  TString fFileName;

  // Transient state.
  TTree* fTree = nullptr;
  void* fAddress = nullptr;
  std::unique_ptr<TBasket> fWriting;  // the basket being filled
  TBasket* fReading = nullptr;        // the basket entries are read from
  Int_t fReadIndex = -1;              // its index, -1 for none
  std::unique_ptr<TBasket> fLoaded;   // storage of baskets read from the file
  std::vector<char> fRecord;          // reused buffer for a basket record as stored
  Bool_t fBadBasket = kFALSE;         // the basket at fReadIndex failed to load
  Int_t fLastFileBasket = -1;         // the basket last read from the file
  std::unique_ptr<rootlite::BasketReadAhead> fAhead;  // the next baskets, read ahead
  TString fReadProblem;               // why entries cannot be decoded ("" when they can)
  Bool_t fReadChecked = kFALSE;       // CanRead has looked
  Bool_t fRefusedReading = kFALSE;    // refused at an entry: later entries fail, not skipped
  Int_t fSeqBasket = -1;              // without offsets: the basket walked entry by entry,
  Int_t fSeqLocal = 0;                // the next entry in it
  size_t fSeqPos = 0;                 // and where that entry starts
  Int_t fPendingWrites = 0;           // baskets compressing in the background
  Bool_t fPendingFailed = kFALSE;     // one of them could not be written
  Long64_t fPendingBytes = 0;         // their key and object bytes: the most they can take
  // The read plan: taken once from the lists, so that an entry's read walks plain arrays.
  Bool_t fPlanned = kFALSE;
  Bool_t fPlanOwnEntries = kFALSE;      // HasOwnEntries()
  Bool_t fPlanCounted = kFALSE;         // HasCountedLeaf()
  std::vector<TLeaf*> fPlanLeaves;      // the leaves, in order
  std::vector<TBranch*> fPlanCountBranches;  // other branches holding this one's count leaves
  std::vector<TBranch*> fPlanSubBranches;    // the sub-branches that are branches
  // Every entry of a plain branch whose leaves are all basic values of fixed length is
  // fPlanFixed bytes (0: not such a branch); its leaves are then in fFixedLeaves.
  Int_t fPlanFixed = 0;
  // The rest of the view of the basket loaded last (with fCurFirst ... above): the next
  // entries in it skip the search of the basket table and the basket object.
  Int_t fCurIndex = -1;
  const Int_t* fCurOffsets = nullptr; // its entry offsets (from the key's start), null: none
  Int_t fCurKeylen = 0;
  Bool_t fCurSequential = kFALSE;     // entries found by decoding the ones before
  Bool_t fCurDirect = kFALSE;         // entries found from the view (else by the basket)

  friend class TTree;

  ROOTLITE_CLASSDEF(TBranch, 13)
};

#endif
