// The tree player behind TTree::Draw, Project and Scan: compiles the expressions, loops
// over the entries through the tree's entry interface (LoadTree, GetTree, GetTreeNumber,
// so that a chain is drawn alike), fills the histogram or list and draws it.
#ifndef ROOTLITE_TREE_TREEPLAYER_H
#define ROOTLITE_TREE_TREEPLAYER_H

#include <vector>

#include "Rtypes.h"
#include "hist/LimitsFinder.h"

class TTree;

namespace rootlite {

// What the last Draw selected: the values of each expression (as many as the tree's
// estimate keeps) and their weights.
struct DrawResult {
  Long64_t selectedRows = 0;
  Int_t dimension = 0;
  std::vector<Double_t> values[4];
  std::vector<Double_t> weights;
};

Long64_t DrawSelect(TTree& tree, const char* varexp, const char* selection, const char* option,
                    Long64_t nentries, Long64_t firstentry, DrawResult& result);
Long64_t ScanSelect(TTree& tree, const char* varexp, const char* selection, const char* option,
                    Long64_t nentries, Long64_t firstentry);

}  // namespace rootlite

#endif
