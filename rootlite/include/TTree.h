// A tree: entries made of branches, stored in baskets.
//
// A tree created while a file is current belongs to that file (like a histogram): its
// baskets go to that file as they fill, and the file's Write stores its header. A tree read
// from a file reads its baskets from there, one basket per branch at a time.
#ifndef ROOTLITE_TTREE_H
#define ROOTLITE_TTREE_H

#include <type_traits>
#include <utility>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <iosfwd>
#include <map>
#include <string>

#include "TAttFill.h"
#include "TAttLine.h"
#include "TAttMarker.h"
#include "TBranch.h"
#include "TBranchElement.h"
#include "TDirectory.h"
#include "TNamed.h"
#include "TObjArray.h"

namespace rootlite {
struct MemoryBasketsUndo;
struct CloneLink;
struct EntryIndex;
}
class TLeaf;
class TFile;
class TSelector;
class TFriendElement;
class TTreeFormula;
class TList;

namespace rootlite {
struct StreamerInfoRecord;
struct DrawResult;
// ROOT's EDataType codes of the basic types a leaf can hold.
template <class T>
struct LeafTypeCode : std::integral_constant<int, -1> {};
template <> struct LeafTypeCode<Double_t> : std::integral_constant<int, 8> {};
template <> struct LeafTypeCode<Float_t> : std::integral_constant<int, 5> {};
template <> struct LeafTypeCode<Int_t> : std::integral_constant<int, 3> {};
template <> struct LeafTypeCode<UInt_t> : std::integral_constant<int, 13> {};
template <> struct LeafTypeCode<Long64_t> : std::integral_constant<int, 16> {};
template <> struct LeafTypeCode<ULong64_t> : std::integral_constant<int, 17> {};
template <> struct LeafTypeCode<Long_t> : std::integral_constant<int, 4> {};
template <> struct LeafTypeCode<ULong_t> : std::integral_constant<int, 14> {};
template <> struct LeafTypeCode<Short_t> : std::integral_constant<int, 2> {};
template <> struct LeafTypeCode<UShort_t> : std::integral_constant<int, 12> {};
template <> struct LeafTypeCode<Char_t> : std::integral_constant<int, 1> {};
template <> struct LeafTypeCode<UChar_t> : std::integral_constant<int, 11> {};
template <> struct LeafTypeCode<Bool_t> : std::integral_constant<int, 18> {};

template <class T>
struct VectorClassName { static const char* Get() { return nullptr; } };
template <> struct VectorClassName<Double_t> { static const char* Get() { return "vector<double>"; } };
template <> struct VectorClassName<Float_t> { static const char* Get() { return "vector<float>"; } };
template <> struct VectorClassName<Int_t> { static const char* Get() { return "vector<int>"; } };
}  // namespace rootlite

class TTree : public TNamed, public TAttLine, public TAttFill, public TAttMarker {
 public:
  // Return codes of SetBranchAddress, as ROOT's.
  enum ESetBranchAddressStatus { kMissingBranch = -5, kInternalError = -4, kMissingCompiledCollectionProxy = -3, kMismatch = -2, kClassMismatch = -1, kMatch = 0 };

  TTree();
  TTree(const char* name, const char* title, Int_t splitlevel = 99, TDirectory* dir = gDirectory);
  ~TTree() override;

  // A branch holding a std::vector<double|float|int>, given the address of a pointer to it
  // or of the vector itself.
  template <class T>
  TBranch* Branch(const char* name, std::vector<T>** addobj, Int_t bufsize = 32000, Int_t splitlevel = 99) {
    return BranchVector(name, rootlite::VectorClassName<T>::Get(), addobj, kTRUE, bufsize, splitlevel);
  }
  template <class T>
  TBranch* Branch(const char* name, std::vector<T>* obj, Int_t bufsize = 32000, Int_t splitlevel = 99) {
    return BranchVector(name, rootlite::VectorClassName<T>::Get(), obj, kFALSE, bufsize, splitlevel);
  }
  // A branch of basic leaves ("x/D", "a/I:b/F").
  TBranch* Branch(const char* name, void* address, const char* leaflist, Int_t bufsize = 32000);

  // Appends one entry from the branches' addresses; returns the bytes filled (-1 on error).
  virtual Int_t Fill();
  virtual Long64_t GetEntries() const { return fEntries; }
  virtual Long64_t GetEntriesFast() const { return fEntries; }
  // Reads one entry of every branch; the bytes read, 0 for an entry not in the tree, -1 when
  // a basket or an entry is unsound.
  virtual Int_t GetEntry(Long64_t entry = 0, Int_t getall = 0);
  virtual TBranch* GetBranch(const char* name);
  virtual TObjArray* GetListOfBranches() { return &fBranches; }
  virtual TObjArray* GetListOfLeaves() { return &fLeaves; }
  virtual TLeaf* GetLeaf(const char* name);

  // Binds a vector branch: `add` is the address of a std::vector<T>* (null allowed: the branch
  // allocates the vector and stores its address there). ptr, when given, gets the branch.
  // T is the vector's element type (any basic type or bool; long and Long64_t, unsigned
  // long and ULong64_t are the same 8 bytes here and either reads either).
  template <class T>
  Int_t SetBranchAddress(const char* bname, std::vector<T>** add, TBranch** ptr = nullptr) {
    return SetBranchAddressImpl(bname, add, ptr, "vector", rootlite::LeafTypeCode<T>::value);
  }
  // Binds a basic leaf branch to a variable; the type must match the leaf's.
  template <class T, class = std::enable_if_t<std::is_arithmetic<T>::value>>
  Int_t SetBranchAddress(const char* bname, T* add, TBranch** ptr = nullptr) {
    return SetBranchAddressImpl(bname, add, ptr, nullptr, rootlite::LeafTypeCode<T>::value);
  }
  // Untyped: no check.
  Int_t SetBranchAddress(const char* bname, void* add, TBranch** ptr = nullptr) {
    return SetBranchAddressImpl(bname, add, ptr, nullptr, -2);
  }

  // Writes the baskets still in memory, then the tree into its directory.
  Int_t Write(const char* name = nullptr, Int_t option = 0, Int_t bufsize = 0) override;
  Int_t Write(const char* name = nullptr, Int_t option = 0, Int_t bufsize = 0) const override;
  virtual Int_t FlushBaskets();
  // Positive: a cluster every n entries; negative: when -n compressed bytes were written.
  void SetAutoFlush(Long64_t autof = -30000000);
  Long64_t GetAutoFlush() const { return fAutoFlush; }
  void SetBasketSize(const char* bname, Int_t buffsize = 16000);
  Long64_t GetTotBytes() const { return fTotBytes; }
  Long64_t GetZipBytes() const;
  TDirectory* GetDirectory() const { return fDirectory; }
  void SetDirectory(TDirectory* dir);
  TFile* GetCurrentFile() const;
  Int_t GetDefaultEntryOffsetLen() const { return fDefaultEntryOffsetLen; }
  Int_t GetNClusterRange() const { return fNClusterRange; }
  const std::vector<Long64_t>& GetClusterRangeEnd() const { return fClusterRangeEnd; }
  const std::vector<Long64_t>& GetClusterSize() const { return fClusterSize; }
  void Print(Option_t* option = "") const override;
  // ---- The tree player (Draw, Project, Scan), which loops through the entry interface
  // below (LoadTree, GetTree, GetTreeNumber) so that a chain draws as a tree does ----
  // Draws "e1", "e2:e1" or "e3:e2:e1" (ROOT's TTree::Draw): into "htemp" with automatic
  // binning, or ">>name", ">>name(nb,lo,hi,...)", ">>+name" (added), >>list" with no
  // expression (a TEventList of the selected entries; a TEntryList with "entrylist"). The selection weighs each value (a
  // comparison selects). Options: "goff" (no drawing), "same", "prof" (a TProfile), the
  // histogram's drawing options ("colz" ...). Returns the number of values selected, -1
  // when an expression does not compile or a branch cannot be read.
  static constexpr Long64_t kMaxEntries = std::numeric_limits<Long64_t>::max();
  virtual Long64_t Draw(const char* varexp, const char* selection, Option_t* option = "",
                        Long64_t nentries = kMaxEntries, Long64_t firstentry = 0);
  void Draw(Option_t* option = "") override;
  // ---- Reading text files (TTreeReadFile.cpp) ----
  // Fills the tree from a text file of one entry per line, values separated by `delimiter`
  // (any run of whitespace for ' '; ',' for a .csv file). The branches are described by
  // branchDescriptor ("x/F:n/I:name/C:v[3]/D", a missing type the previous one's, the first
  // /F), or, when it is empty and the tree has no branches yet, by the first line of the
  // file (its names split at the delimiter when that is not ' '). With branches already
  // made, the lines fill them. Lines starting with '#' and empty lines are skipped; a line
  // whose values do not parse is ignored with an error. Returns the number of entries filled.
  virtual Long64_t ReadFile(const char* filename, const char* branchDescriptor = "", char delimiter = ' ');
  virtual Long64_t ReadStream(std::istream& inputStream, const char* branchDescriptor = "", char delimiter = ' ');
  // ---- end of reading text files ----
  // Fills the existing histogram `hname` with "varexp" (as Draw("varexp>>hname", ..., "goff")).
  virtual Long64_t Project(const char* hname, const char* varexp, const char* selection = "",
                           Option_t* option = "", Long64_t nentries = kMaxEntries,
                           Long64_t firstentry = 0);
  // Prints the values of "e1:e2:..." entry by entry in ROOT's table ("colsize=N", which
  // sets the precision too, "precision=N"); an "Instance" column and a row per instance when
  // an expression loops over an array. Rows are not paged. Returns the rows printed.
  virtual Long64_t Scan(const char* varexp = "", const char* selection = "",
                        Option_t* option = "", Long64_t nentries = kMaxEntries,
                        Long64_t firstentry = 0);
  // What the last Draw selected: the rows, and each expression's values and the weights
  // (as many as the estimate keeps).
  virtual Long64_t GetSelectedRows() const;
  virtual Double_t* GetV1() const { return GetVal(0); }
  virtual Double_t* GetV2() const { return GetVal(1); }
  virtual Double_t* GetV3() const { return GetVal(2); }
  virtual Double_t* GetV4() const { return GetVal(3); }
  virtual Double_t* GetVal(Int_t i) const;
  virtual Double_t* GetW() const;
  virtual Long64_t GetEstimate() const { return fEstimate; }
  virtual void SetEstimate(Long64_t n = 1000000);
  virtual Double_t GetWeight() const { return fWeight; }
  virtual void SetWeight(Double_t w = 1, Option_t* /*option*/ = "") { fWeight = w; }
  // The file a tree read from a file reads its baskets from.
  void SetReadFile(TFile* f) { fReadFile = f; }
  TFile* GetReadFile() const { return fReadFile; }

  // --- Looping over entries of a tree or of a chain of trees (TChain overrides these). ---
  // Makes `entry` the current entry: a tree returns it, or -2 past the end; a chain loads
  // the tree that holds it and returns the entry's number in that tree. Friends follow.
  virtual Long64_t LoadTree(Long64_t entry);
  // The tree the entries are read from: the tree itself, or a chain's current tree.
  virtual TTree* GetTree() const { return const_cast<TTree*>(this); }
  // Which tree of a chain is current (0 for a tree, -1 for a chain before LoadTree).
  virtual Int_t GetTreeNumber() const { return 0; }
  // How many times LoadTree made a new tree current, friends' included (a chain counts each
  // file it opened): a reader holding branches looks them up again when this changes.
  virtual Long64_t GetTreeLoadCount() const { return FriendsLoadCount(); }
  // MakeClass mode, as code written by MakeClass and MakeSelector sets it: every leaf is
  // bound to a plain variable (split members of objects included), no branch to an object.
  // Members of a collection of objects (read into arrays by ROOT in this mode) are refused.
  virtual void SetMakeClass(Int_t make) { fMakeClass = make; }
  virtual Int_t GetMakeClass() const { return fMakeClass; }
  // The entry last made current by LoadTree or read by GetEntry (-1 before).
  virtual Long64_t GetReadEntry() const { return fReadEntry; }
  // The object whose Notify is called when a new tree is loaded (a selector, a reader).
  virtual void SetNotify(TObject* obj) { fNotify = obj; }
  TObject* GetNotify() const { return fNotify; }
  // A friend: a tree whose entries line up with this tree's, its branches found by name or as
  // "alias.branch". The first form opens `filename` (the current directory when empty) and
  // reads tree `treename` ("name" or "alias=name") from it; null with ROOT's message when it
  // is not there. The friend is not owned unless this tree opened it.
  virtual TFriendElement* AddFriend(const char* treename, const char* filename = "");
  virtual TFriendElement* AddFriend(TTree* tree, const char* alias = "", Bool_t warn = kFALSE);
  // Tree `treename` ("name" or "alias=name") read from an open file; not owned.
  virtual TFriendElement* AddFriend(const char* treename, TFile* file);
  // The friends (TFriendElement), in the order added; null when there are none.
  virtual TList* GetListOfFriends() const { return fFriends; }
  // The friend of that alias or tree name.
  virtual TTree* GetFriend(const char* name) const;
  const char* GetFriendAlias(TTree* tree) const;
  // Runs a selector over the entries: Begin, SlaveBegin, Init, Notify, Process (or
  // ProcessCut and ProcessFill for version 0) for each entry, SlaveTerminate, Terminate.
  // Returns the selector's status (GetStatus), -1 when there is nothing to process.
  virtual Long64_t Process(TSelector* selector, Option_t* option = "",
                           Long64_t nentries = kMaxEntries, Long64_t firstentry = 0);
  // --- end of the looping interface ---

  // ---- Copying trees (TTreeCopy.cpp) ----
  // A new tree of the same class, name and branches in the current directory, with the first
  // `nentries` entries (all for -1, none for 0) copied. Its branches read their values from
  // this tree's as ROOT's clones do: after this->GetEntry(i), clone->Fill() copies entry i.
  // Branches of basic leaves (arrays, counted arrays, strings) and vectors of basic types are
  // copied; a tree with another kind of branch is not cloned (null, with the reason). "fast"
  // copies entry by entry as well.
  virtual TTree* CloneTree(Long64_t nentries = -1, Option_t* option = "");
  // A clone holding the entries in [firstentry, firstentry + nentries) that `selection`
  // selects (an entry is kept when one of its instances is not zero; every entry for "").
  // Null when the selection does not compile.
  virtual TTree* CopyTree(const char* selection, Option_t* option = "",
                          Long64_t nentries = kMaxEntries, Long64_t firstentry = 0);
  // Appends `nentries` entries of `tree` (all for -1), its branches matched to this tree's by
  // name; returns the bytes filled, -1 when a branch has no counterpart of the same kind.
  virtual Long64_t CopyEntries(TTree* tree, Long64_t nentries = -1, Option_t* option = "",
                               Bool_t needCopyAddresses = false);
  // Forgets every address given to the branches: they read into storage of their own again
  // (a clone stops reading from its source).
  virtual void ResetBranchAddresses();
  // An index of the entries by the values of `majorname` and `minorname` (expressions, "0"
  // by default): kept in memory, not written with the tree. Returns the entries indexed, 0
  // when an expression does not compile.
  virtual Int_t BuildIndex(const char* majorname, const char* minorname = "0");
  // The entry whose (major, minor) values are those, -1 when none is or there is no index.
  virtual Long64_t GetEntryNumberWithIndex(Long64_t major, Long64_t minor = 0) const;
  // Reads that entry (GetEntry); -1 when no entry has those values.
  virtual Int_t GetEntryWithIndex(Long64_t major, Long64_t minor = 0);
  // Whether BuildIndex made an index.
  Bool_t HasIndex() const { return fIndex != nullptr; }
  // Switches the branches whose names match `bname` (a wildcard pattern: "*", "x*") on or
  // off. A branch switched off is not read by GetEntry, Draw or a reader, and CloneTree
  // leaves it out; switching one on switches on the branches it needs (its count leaves'
  // branches and the branches above it). *found, when given, gets the branches matched; none
  // matching is an error.
  virtual void SetBranchStatus(const char* bname, Bool_t status = kTRUE, UInt_t* found = nullptr);
  // Whether the branch of that name is read (false for a branch not in the tree).
  virtual Bool_t GetBranchStatus(const char* branchname) const;
  // ---- end of copying trees ----

 protected:
  TBranch* BranchVector(const char* name, const char* className, void* add, Bool_t ptrToPtr,
                        Int_t bufsize, Int_t splitlevel);
  // `vector`: add is a std::vector<T>** with T of type code typeCode; else add points to
  // values of typeCode (-2: untyped, not checked).
  virtual Int_t SetBranchAddressImpl(const char* bname, void* add, TBranch** ptr,
                                     const char* vector, Int_t typeCode);
  // This tree's own branch of that name (friends not searched).
  TBranch* FindBranchHere(const char* name);
  // The friends: their branches by name (`alias.` stripped), their entries by this tree's.
  TBranch* FriendBranch(const char* name, TTree** owner, std::string* local) const;
  TLeaf* FriendLeaf(const char* name) const;
  Int_t FriendsGetEntry(Long64_t entry);
  void FriendsLoadTree(Long64_t entry);
  Long64_t FriendsLoadCount() const;
  // The friends' trees, in the order added.
  std::vector<TTree*> FriendTrees() const;
  TList* fFriends = nullptr;                // transient: TFriendElement, owned
  TObject* fNotify = nullptr;               // transient
  Long64_t fReadEntry = -1;                 // transient
  // GetEntry's view of fBranches: each slot's object and, when it is a branch, the branch
  // (transient; a slot whose object changed is looked at again).
  std::vector<std::pair<TObject*, TBranch*>> fEntryBranches;
  Bool_t AddBranch(TBranch* b);
  // The most the baskets still compressing in the background can add to fZipBytes.
  Long64_t PendingBytes() const;
  void StreamMembers(TBuffer& b, Version_t v);
  // Reads the members of an older version by the layout the file declares for it.
  void StreamByLayout(TBuffer& b, const rootlite::StreamerInfoRecord& layout);
  // After the branch list is read: takes the branches over and collects their leaves.
  Bool_t AdoptBranches(TBuffer& b);
  // Reads the members after the branches, to check the record's length; keeps none.
  void ReadTail(TBuffer& b);
  // Writes the baskets branch b (and its sub-branches) keeps in memory into `file`, noting
  // in `undo` what to restore after the tree's record is written.
  static Bool_t StoreMemoryBaskets(TBranch* b, TFile* file, std::vector<rootlite::MemoryBasketsUndo>& undo);
  // The last class version whose whole layout this reader knows.
  static constexpr Version_t kLastReadVersion = 20;

  Long64_t fEntries = 0;
  Int_t fMakeClass = 0;  //! MakeClass mode (not written)
  Long64_t fTotBytes = 0;
  Long64_t fZipBytes = 0;
  Long64_t fSavedBytes = 0;
  Long64_t fFlushedBytes = 0;
  Double_t fWeight = 1;
  Int_t fTimerInterval = 0;
  Int_t fScanField = 25;
  Int_t fUpdate = 0;
  Int_t fDefaultEntryOffsetLen = 1000;
  Int_t fNClusterRange = 0;
  Long64_t fMaxEntries = 1000000000000LL;
  Long64_t fMaxEntryLoop = 1000000000000LL;
  Long64_t fMaxVirtualSize = 0;
  Long64_t fAutoSave = -300000000;
  Long64_t fAutoFlush = -30000000;
  Long64_t fEstimate = 1000000;
  std::vector<Long64_t> fClusterRangeEnd;
  std::vector<Long64_t> fClusterSize;
  UChar_t fIOFeatures = 0;
  TObjArray fBranches;
  TObjArray fLeaves;

  // Transient.
  TDirectory* fDirectory = nullptr;
  TFile* fReadFile = nullptr;
  Bool_t fFirstFlushDone = kFALSE;
  // The strings of the /C branches ReadFile made, by branch name (their values' storage).
  std::map<std::string, std::string> fReadFileText;
  // Transient, of copying: where a clone's branches take their values from, the clones
  // that take theirs from this tree, and the index BuildIndex made.
  std::unique_ptr<rootlite::CloneLink> fCloneLink;
  std::unique_ptr<rootlite::CloneLink> fCopyLink;  // while CopyEntries reads another tree
  std::vector<TTree*> fClones;
  std::shared_ptr<const rootlite::EntryIndex> fIndex;
  // Before a clone's Fill: points its branches at its source's current values; false (with
  // the reason) when the source was deleted.
  Bool_t RefreshCloneLink();
  // When this tree goes: its clones' links are cut, and their Fill refuses.
  void OrphanClones();
  // Copies the entries [first, last) of `tree` (a chain's trees in turn) that `select`
  // selects (every one when null); the bytes filled, -1 on error.
  Long64_t CopySelected(TTree* tree, Long64_t first, Long64_t last, TTreeFormula* select);
  // Ends the link of this clone to its source.
  void DropCloneLink();
  // Transient, of the tree player.
  std::shared_ptr<rootlite::DrawResult> fDrawResult;

  friend class TBranch;
  friend class TChain;

  ROOTLITE_CLASSDEF(TTree, 20)
};

#endif
