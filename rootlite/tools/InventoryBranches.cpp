// Branch records of the inventory: the values of every entry of every leaf-level branch,
// flattened as JSROOT sees them, with their count, sum and first value. A branch rootlite
// cannot decode gets an "error" with the reason instead.
#include "InventoryBranches.h"

#include <cstring>
#include <string>
#include <vector>

#include "TBranch.h"
#include "TError.h"
#include "TBranchElement.h"
#include "TBranchObject.h"
#include "TLeaf.h"
#include "TLeafB.h"
#include "TLeafC.h"
#include "TObjArray.h"
#include "TTree.h"

namespace rootlite {
namespace tools {

namespace {

// The values of one leaf of the current entry. JSROOT reads a string leaf, and a signed
// char array without a count, as one string: its length.
template <class Add>
void AddLeafValues(TLeaf* leaf, Add& add) {
  if (auto* c = dynamic_cast<TLeafC*>(leaf)) {
    add(double(std::strlen(c->GetValueString())));
    return;
  }
  if (dynamic_cast<TLeafB*>(leaf) && !leaf->IsUnsigned() && !leaf->GetLeafCount() &&
      leaf->GetLenStatic() > 1) {
    const auto* chars = static_cast<const char*>(leaf->GetValuePointer());
    size_t n = 0;
    while (chars && n < size_t(leaf->GetNdata()) && chars[n]) ++n;
    add(double(n));
    return;
  }
  for (Int_t k = 0; k < leaf->GetNdata(); ++k) add(leaf->GetValue(k));
}

// Reads the branch entry by entry into rec; false when it cannot be read.
bool Summarise(TTree& tree, TBranch* b, Json& rec) {
  double sum = 0, first = 0;
  long long values = 0, entries = 0;
  bool haveFirst = false;
  auto add = [&](double x) {
    ++values;
    sum += x;
    if (!haveFirst) {
      haveFirst = true;
      first = x;
    }
  };
  if (!b->CanRead()) {
    rec.Set("error", Json::Str(b->GetReadProblem()));
    return false;
  }
  TObjArray* leaves = b->GetListOfLeaves();
  auto* be = dynamic_cast<TBranchElement*>(b);
  // JSROOT holds an object's members by name: of a member a base class shares, one is seen.
  if (be) be->SetUniqueMemberNames(kTRUE);
  if (auto* bo = dynamic_cast<TBranchObject*>(b)) bo->SetUniqueMemberNames(kTRUE);
  const bool flat = be || leaves->GetEntriesFast() == 0;
  // A split collection without member branches holds objects with no members: its entries
  // give their element count (ROOT's leaf value) but no numbers of their own.
  const bool memberless = be && (be->GetType() == 3 || be->GetType() == 4);
  // A tree that says it has no entries while its branches hold some (filled branch by
  // branch) is read over the branch's own entries, as JSROOT reads it.
  const Long64_t n = tree.GetEntries() > 0 ? tree.GetEntries() : b->GetEntries();
  // Entries that fail are counted to the end (their messages after the first one's kept
  // quiet): the record names the first and how many, and gives no values (those of the
  // entries that read are not the branch's).
  Long64_t failed = 0;
  std::string why;
  const Int_t quiet = gErrorIgnoreLevel;
  for (Long64_t i = 0; i < n; ++i) {
    if (b->GetEntry(i) < 0) {
      // A branch refused while reading says why; else the entry alone failed.
      if (!failed++) {
        why = *b->GetReadProblem() ? std::string(b->GetReadProblem())
                                   : "entry " + std::to_string(i) + " cannot be decoded";
        gErrorIgnoreLevel = kSysError;
      }
      continue;
    }
    if (failed) continue;
    ++entries;
    if (memberless) {
      continue;
    } else if (flat) {
      for (Int_t k = 0; k < b->GetFlatCount(); ++k) add(b->GetFlatValue(k));
    } else {
      for (Int_t l = 0; l < leaves->GetEntriesFast(); ++l)
        AddLeafValues(static_cast<TLeaf*>(leaves->At(l)), add);
    }
  }
  gErrorIgnoreLevel = quiet;
  if (failed) {
    rec.Set("error", Json::Str(why + " (" + std::to_string(failed) + " of its " + std::to_string(n) +
                               " entries cannot be read)"));
    return false;
  }
  rec.Set("entries", Json::Num(double(entries)))
      .Set("values", Json::Num(double(values)))
      .Set("sum", Json::Num(sum))
      .Set("first", haveFirst ? Json::Num(first) : Json());
  return true;
}

bool Walk(TTree& tree, TObjArray* list, const std::string& treePath, Json& out) {
  bool ok = true;
  for (Int_t i = 0; i < list->GetEntriesFast(); ++i) {
    auto* b = dynamic_cast<TBranch*>(list->At(i));
    if (!b) continue;
    if (b->GetListOfBranches()->GetEntriesFast() > 0) {
      ok = Walk(tree, b->GetListOfBranches(), treePath, out) && ok;
      continue;
    }
    Json rec = Json::Obj();
    rec.Set("tree", Json::Str(treePath)).Set("branch", Json::Str(b->GetName()));
    ok = Summarise(tree, b, rec) && ok;
    out.Push(std::move(rec));
  }
  return ok;
}

}  // namespace

bool AppendBranchInventory(TTree& tree, const std::string& treePath, Json& branches) {
  return Walk(tree, tree.GetListOfBranches(), treePath, branches);
}

}  // namespace tools
}  // namespace rootlite
