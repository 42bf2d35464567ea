// Where a copied tree's branches take their values from (TTree::CloneTree, CopyEntries), and
// the entry index of TTree::BuildIndex.
#ifndef ROOTLITE_TREE_CLONELINK_H
#define ROOTLITE_TREE_CLONELINK_H

#include <memory>
#include <utility>
#include <vector>

#include "Rtypes.h"

class TTree;
class TLeaf;
class TBranchElement;

namespace rootlite {

// A clone's vector branch reads the vector through `slot`, which holds the source branch's
// vector before each Fill.
struct VectorLink {
  TBranchElement* source = nullptr;
  TBranchElement* target = nullptr;
  void* slot = nullptr;
};

struct CloneLink {
  TTree* source = nullptr;
  std::vector<std::pair<TLeaf*, TLeaf*>> leaves;  // (source leaf, target leaf)
  std::vector<std::unique_ptr<VectorLink>> vectors;
};

// The entries sorted by (major, minor), as TTreeIndex keeps them.
struct EntryIndex {
  struct Key {
    Long64_t major, minor, entry;
  };
  std::vector<Key> keys;
};

}  // namespace rootlite

#endif
