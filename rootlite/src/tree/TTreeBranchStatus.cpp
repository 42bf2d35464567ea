// TTree::SetBranchStatus and GetBranchStatus: which branches GetEntry reads.
#include <fnmatch.h>

#include <cstring>
#include <vector>

#include "TBranch.h"
#include "TLeaf.h"
#include "TTree.h"

namespace {

// Changes the bit on b and on every branch below it, so a call overrides whatever status the
// sub-branches had before.
void SetSubtree(TBranch* b, Bool_t status) {
  if (status) b->ResetBit(TBranch::kDoNotProcess);
  else b->SetBit(TBranch::kDoNotProcess);
  TObjArray* subs = b->GetListOfBranches();
  for (Int_t i = 0; i < subs->GetEntriesFast(); ++i)
    if (auto* s = dynamic_cast<TBranch*>(subs->At(i))) SetSubtree(s, status);
}

// A branch switched on needs the branches of its count leaves.
void EnableCounts(TBranch* b) {
  TObjArray* leaves = b->GetListOfLeaves();
  for (Int_t i = 0; i < leaves->GetEntriesFast(); ++i) {
    auto* leaf = static_cast<TLeaf*>(leaves->At(i));
    TLeaf* count = leaf ? leaf->GetLeafCount() : nullptr;
    // Switching b off later does not undo this: after "*" off and "x" on, with x counted by n,
    // both x and n are on.
    if (count && count->GetBranch()) count->GetBranch()->ResetBit(TBranch::kDoNotProcess);
  }
  TObjArray* subs = b->GetListOfBranches();
  for (Int_t i = 0; i < subs->GetEntriesFast(); ++i)
    if (auto* s = dynamic_cast<TBranch*>(subs->At(i))) EnableCounts(s);
}

// Applies the status to the branches under `list` whose names match; `path` holds the
// branches above them. Returns the branches matched.
UInt_t Apply(TObjArray* list, const char* pattern, Bool_t status, std::vector<TBranch*>& path) {
  UInt_t matched = 0;
  for (Int_t i = 0; i < list->GetEntriesFast(); ++i) {
    auto* b = dynamic_cast<TBranch*>(list->At(i));
    if (!b) continue;
    if (fnmatch(pattern, b->GetName(), 0) == 0) {
      ++matched;
      SetSubtree(b, status);
      if (status) {
        EnableCounts(b);
        // The branches above lose only their own bit; their other sub-branches keep the status
        // they had.
        for (TBranch* above : path) above->ResetBit(TBranch::kDoNotProcess);
      }
      // The subtree is already done, so matches inside it are neither visited nor counted: "*"
      // over one branch with three sub-branches gives 1.
      continue;
    }
    path.push_back(b);
    matched += Apply(b->GetListOfBranches(), pattern, status, path);
    path.pop_back();
  }
  return matched;
}

}  // namespace

void TTree::SetBranchStatus(const char* bname, Bool_t status, UInt_t* found) {
  std::vector<TBranch*> path;
  // A null or empty name counts as no match and ends in the error below.
  const UInt_t matched = bname && *bname ? Apply(&fBranches, bname, status, path) : 0;
  if (found) *found = matched;
  if (!matched) Error("SetBranchStatus", "unknown branch -> %s", bname ? bname : "");
}

Bool_t TTree::GetBranchStatus(const char* branchname) const {
  TBranch* b = const_cast<TTree*>(this)->FindBranchHere(branchname);
  // An unknown name gives false, the same answer as a branch switched off.
  return b && !b->TestBit(TBranch::kDoNotProcess);
}
