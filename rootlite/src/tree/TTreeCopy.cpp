// Copying trees: CloneTree, CopyTree, CopyEntries, ResetBranchAddresses, and the entry index
// of BuildIndex.
//
// A copy is made entry by entry, as ROOT's slow cloning: the target's leaves point at the
// source's current values, so that reading an entry of the source and filling the target
// copies it. Values go through the leaves' own encoders, so the copy is exact for every kind
// this writer writes (basic leaves, arrays, counted arrays, strings, vectors of basic types).
#include <algorithm>
#include <cstring>
#include <string>
#include <typeinfo>

#include "TBranchElement.h"
#include "TDirectory.h"
#include "TLeaf.h"
#include "TLeafC.h"
#include "TNtuple.h"
#include "TNtupleD.h"
#include "TTree.h"
#include "TTreeFormula.h"
#include "tree/CloneLink.h"

namespace {

using rootlite::CloneLink;
using rootlite::VectorLink;

// "a:b:c" of the branch names of a tree (for an ntuple's clone).
std::string VariableList(TTree* tree) {
  std::string list;
  TObjArray* branches = tree->GetListOfBranches();
  for (Int_t i = 0; i < branches->GetEntriesFast(); ++i) {
    if (!branches->At(i)) continue;
    if (!list.empty()) list += ':';
    list += branches->At(i)->GetName();
  }
  return list;
}

// A new, empty tree of the class of `source` (its name and title), in the current directory.
TTree* NewTreeLike(TTree* source) {
  if (typeid(*source) == typeid(TNtuple))
    return new TNtuple(source->GetName(), source->GetTitle(), VariableList(source).c_str());
  if (typeid(*source) == typeid(TNtupleD))
    return new TNtupleD(source->GetName(), source->GetTitle(), VariableList(source).c_str());
  return new TTree(source->GetName(), source->GetTitle());
}

Bool_t IsLeafListBranch(TBranch* b) {
  return typeid(*b) == typeid(TBranch) && b->GetListOfBranches()->GetEntriesFast() == 0;
}

Bool_t IsBasicVectorBranch(TBranch* b) {
  auto* be = dynamic_cast<TBranchElement*>(b);
  return be && typeid(*b) == typeid(TBranchElement) && be->GetValueKind() != TBranchElement::kNone &&
         be->GetListOfBranches()->GetEntriesFast() == 0;
}

// Why `b` cannot be copied, or "" when it can.
std::string CopyProblem(TBranch* b) {
  if (IsLeafListBranch(b) || IsBasicVectorBranch(b)) return "";
  auto* be = dynamic_cast<TBranchElement*>(b);
  return std::string("branch ") + b->GetName() + " (" + (be ? be->GetClassName() : b->ClassName()) +
         ") is not copied: rootlite copies branches of basic leaves and vectors of basic types";
}

// The leaves of `from` and `to` hold the same values: same number, names and types.
Bool_t SameLeaves(TBranch* from, TBranch* to) {
  TObjArray* a = from->GetListOfLeaves();
  TObjArray* b = to->GetListOfLeaves();
  if (a->GetEntriesFast() != b->GetEntriesFast()) return kFALSE;
  for (Int_t i = 0; i < a->GetEntriesFast(); ++i) {
    auto* la = static_cast<TLeaf*>(a->At(i));
    auto* lb = static_cast<TLeaf*>(b->At(i));
    // A string leaf's length is that of the longest string filled so far.
    const Bool_t strings = dynamic_cast<TLeafC*>(la) && dynamic_cast<TLeafC*>(lb);
    if (!la || !lb || std::strcmp(la->GetName(), lb->GetName()) != 0 ||
        la->GetDataType() != lb->GetDataType() || (!strings && la->GetLenStatic() != lb->GetLenStatic()) ||
        (la->GetLeafCount() == nullptr) != (lb->GetLeafCount() == nullptr))
      return kFALSE;
  }
  return kTRUE;
}

// Makes in `target` the branch that copies `b` (or takes the one of its name); null, with the
// reason, when the kinds differ.
TBranch* TargetBranch(TTree* target, TBranch* b) {
  TBranch* t = nullptr;
  for (Int_t i = 0; i < target->GetListOfBranches()->GetEntriesFast(); ++i)
    if (auto* c = dynamic_cast<TBranch*>(target->GetListOfBranches()->At(i)))
      if (std::strcmp(c->GetName(), b->GetName()) == 0) t = c;
  if (!t && IsLeafListBranch(b))
    t = target->Branch(b->GetName(), nullptr, b->GetTitle(), b->GetBasketSize());
  if (!t && IsBasicVectorBranch(b)) {
    // The clone reads the vector through its link's slot (given by LinkBranch); this writer
    // writes vectors of double, float and int.
    const Int_t size = b->GetBasketSize(), split = b->GetSplitLevel();
    switch (static_cast<TBranchElement*>(b)->GetValueKind()) {
      case TBranchElement::kDouble: { std::vector<double>* v = nullptr; t = target->Branch(b->GetName(), &v, size, split); break; }
      case TBranchElement::kFloat: { std::vector<float>* v = nullptr; t = target->Branch(b->GetName(), &v, size, split); break; }
      case TBranchElement::kInt: { std::vector<int>* v = nullptr; t = target->Branch(b->GetName(), &v, size, split); break; }
      default:
        target->Error("CloneTree", "branch %s (%s) is not copied: rootlite writes vectors of double, float and int",
                      b->GetName(), static_cast<TBranchElement*>(b)->GetClassName());
    }
  }
  return t;
}

// Links target branch `t` to source branch `b`: false, with the reason, when they differ.
Bool_t LinkBranch(TTree* target, TBranch* b, TBranch* t, CloneLink& link) {
  if (IsLeafListBranch(b) && IsLeafListBranch(t) && SameLeaves(b, t)) {
    TObjArray* from = b->GetListOfLeaves();
    TObjArray* to = t->GetListOfLeaves();
    for (Int_t i = 0; i < from->GetEntriesFast(); ++i)
      link.leaves.emplace_back(static_cast<TLeaf*>(from->At(i)), static_cast<TLeaf*>(to->At(i)));
    return kTRUE;
  }
  auto* be = dynamic_cast<TBranchElement*>(b);
  auto* te = dynamic_cast<TBranchElement*>(t);
  if (IsBasicVectorBranch(b) && te && IsBasicVectorBranch(t) && te->GetValueKind() == be->GetValueKind()) {
    auto v = std::make_unique<VectorLink>();
    v->source = be;
    v->target = te;
    // With the slot empty the target makes a vector of its own, which it keeps when the link
    // ends; the slot then takes the source's vector before each Fill.
    te->SetAddress(&v->slot);
    v->slot = nullptr;
    link.vectors.push_back(std::move(v));
    return kTRUE;
  }
  target->Error("CopyEntries", "branch %s of tree %s does not hold the values of branch %s",
                t->GetName(), target->GetName(), b->GetName());
  return kFALSE;
}

// Links every branch of `source` to the branch of that name in `target`, making the missing
// ones when `make`; null (with the reason) when one cannot be.
std::unique_ptr<CloneLink> LinkTrees(TTree* source, TTree* target, Bool_t make) {
  auto link = std::make_unique<CloneLink>();
  link->source = source;
  TObjArray* branches = source->GetListOfBranches();
  for (Int_t i = 0; i < branches->GetEntriesFast(); ++i) {
    auto* b = dynamic_cast<TBranch*>(branches->At(i));
    if (!b || b->TestBit(TBranch::kDoNotProcess)) continue;  // a branch switched off is not copied
    const std::string problem = CopyProblem(b);
    if (!problem.empty()) {
      source->Error(make ? "CloneTree" : "CopyEntries", "%s", problem.c_str());
      return nullptr;
    }
    TBranch* t = make ? TargetBranch(target, b) : nullptr;
    if (!make)
      for (Int_t j = 0; j < target->GetListOfBranches()->GetEntriesFast(); ++j)
        if (auto* c = dynamic_cast<TBranch*>(target->GetListOfBranches()->At(j)))
          if (std::strcmp(c->GetName(), b->GetName()) == 0) t = c;
    if (!t) {
      target->Error(make ? "CloneTree" : "CopyEntries", "branch %s is not in tree %s", b->GetName(),
                    target->GetName());
      return nullptr;
    }
    if (!LinkBranch(target, b, t, *link)) return nullptr;
  }
  // Every branch of the target is fed: one left out would repeat its last values.
  if (!make)
    for (Int_t j = 0; j < target->GetListOfBranches()->GetEntriesFast(); ++j) {
      TObject* c = target->GetListOfBranches()->At(j);
      auto* fed = c ? dynamic_cast<TBranch*>(source->GetListOfBranches()->FindObject(c->GetName())) : nullptr;
      if (c && (!fed || fed->TestBit(TBranch::kDoNotProcess))) {
        target->Error("CopyEntries", "branch %s of tree %s is not in tree %s", c->GetName(),
                      target->GetName(), source->GetName());
        return nullptr;
      }
    }
  return link;
}

// Whether every source branch of the link is read (one switched off would repeat its values).
Bool_t FeedsAll(const CloneLink& link, TTree* target) {
  auto off = [&](TBranch* b) {
    if (!b || !b->TestBit(TBranch::kDoNotProcess)) return kFALSE;
    target->Error("CopyEntries", "branch %s of tree %s is switched off: its values would not be copied",
                  b->GetName(), link.source ? link.source->GetName() : "");
    return kTRUE;
  };
  for (const auto& p : link.leaves)
    if (off(p.first->GetBranch())) return kFALSE;
  for (const auto& v : link.vectors)
    if (off(v->source)) return kFALSE;
  return kTRUE;
}

// Ends a link: the target's leaves and vector branches use storage of their own again.
void Unlink(CloneLink& link) {
  for (auto& p : link.leaves) p.second->SetAddress(nullptr);
  for (auto& v : link.vectors) {
    v->slot = nullptr;
    v->target->SetAddress(nullptr);
  }
}

}  // namespace

Bool_t TTree::RefreshCloneLink() {
  CloneLink* link = fCopyLink ? fCopyLink.get() : fCloneLink.get();
  if (!link) return kTRUE;
  if (!link->source) {
    Error("Fill", "the tree clone %s read its values from was deleted: nothing is filled", GetName());
    return kFALSE;
  }
  for (auto& p : link->leaves) p.second->SetAddress(p.first->GetValuePointer());
  for (auto& v : link->vectors) v->slot = v->source->GetObject();
  return kTRUE;
}

void TTree::OrphanClones() {
  for (TTree* clone : std::vector<TTree*>(fClones)) {
    if (!clone->fCloneLink || clone->fCloneLink->source != this) continue;
    Unlink(*clone->fCloneLink);
    clone->fCloneLink->source = nullptr;
  }
  fClones.clear();
}

void TTree::DropCloneLink() {
  if (!fCloneLink) return;
  Unlink(*fCloneLink);
  if (TTree* src = fCloneLink->source) {
    auto& c = src->fClones;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
  }
  fCloneLink.reset();
}

TTree* TTree::CloneTree(Long64_t nentries, Option_t* /*option*/) {
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i) {
    auto* b = dynamic_cast<TBranch*>(fBranches.At(i));
    if (!b || b->TestBit(TBranch::kDoNotProcess)) continue;
    const std::string problem = CopyProblem(b);
    if (!problem.empty()) {
      Error("CloneTree", "%s", problem.c_str());
      return nullptr;
    }
  }
  TTree* clone = NewTreeLike(this);
  clone->SetAutoFlush(fAutoFlush);
  clone->SetLineColor(GetLineColor());
  clone->SetLineStyle(GetLineStyle());
  clone->SetLineWidth(GetLineWidth());
  clone->SetFillColor(GetFillColor());
  clone->SetFillStyle(GetFillStyle());
  clone->SetMarkerColor(GetMarkerColor());
  clone->SetMarkerStyle(GetMarkerStyle());
  clone->SetMarkerSize(GetMarkerSize());
  clone->fCloneLink = LinkTrees(this, clone, kTRUE);
  if (!clone->fCloneLink) {
    delete clone;
    return nullptr;
  }
  fClones.push_back(clone);
  if (nentries != 0 && clone->CopyEntries(this, nentries) < 0) {
    delete clone;
    return nullptr;
  }
  return clone;
}

Long64_t TTree::CopyEntries(TTree* tree, Long64_t nentries, Option_t* /*option*/, Bool_t /*needCopyAddresses*/) {
  if (!tree) return 0;
  const Long64_t total = tree->GetEntries();
  const Long64_t n = nentries < 0 || nentries > total ? total : nentries;
  return CopySelected(tree, 0, n, nullptr);
}

Long64_t TTree::CopySelected(TTree* tree, Long64_t first, Long64_t last, TTreeFormula* select) {
  // The entries are read from the tree that holds them (a chain's trees in turn): a clone of
  // that tree copies through its own link, any other tree is linked by branch name for the
  // copy alone (fCopyLink, which Fill then follows).
  auto release = [this]() {
    if (fCopyLink) Unlink(*fCopyLink);
    fCopyLink.reset();
  };
  TTree* current = nullptr;
  Int_t number = -1;  // a chain's next tree may take the storage of the one before
  Long64_t nbytes = 0;
  Bool_t failed = kFALSE;
  for (Long64_t entry = first; entry < last && !failed; ++entry) {
    const Long64_t local = tree->LoadTree(entry);
    if (local < 0) break;
    if (tree->GetTree() != current || tree->GetTreeNumber() != number) {
      current = tree->GetTree();
      number = tree->GetTreeNumber();
      release();
      if (select) select->UpdateFormulaLeaves();
      const Bool_t own = fCloneLink && fCloneLink->source == current;
      if (own ? !FeedsAll(*fCloneLink, this) : !(fCopyLink = LinkTrees(current, this, kFALSE))) {
        failed = kTRUE;
        break;
      }
    }
    if (select) {
      Bool_t keep = kFALSE;
      const Int_t ndata = select->GetNdata();
      if (select->HasReadError()) {
        failed = kTRUE;
        break;
      }
      for (Int_t i = 0; i < ndata && !keep; ++i) keep = select->EvalInstance(i) != 0;
      if (!keep) continue;
    }
    const Int_t filled = current->GetEntry(local) < 0 ? -1 : Fill();
    if (filled < 0) {
      Error("CopyEntries", "entry %lld of tree %s could not be copied", entry, tree->GetName());
      failed = kTRUE;
    } else {
      nbytes += filled;
    }
  }
  release();
  return failed ? -1 : nbytes;
}

TTree* TTree::CopyTree(const char* selection, Option_t* option, Long64_t nentries, Long64_t firstentry) {
  // A chain finds its leaves once a tree is loaded.
  if (firstentry < 0) firstentry = 0;
  if (firstentry < GetEntries()) LoadTree(firstentry);
  std::unique_ptr<TTreeFormula> select;
  if (selection && *selection) {
    select = std::make_unique<TTreeFormula>("Selection", selection, this);
    if (!select->GetNdim()) return nullptr;
  }
  TTree* clone = CloneTree(0, option);
  if (!clone) return nullptr;
  const Long64_t total = GetEntries();
  if (firstentry < 0) firstentry = 0;
  const Long64_t last = nentries > total - firstentry ? total : firstentry + nentries;
  if (clone->CopySelected(this, firstentry, last, select.get()) < 0) {
    delete clone;
    return nullptr;
  }
  return clone;
}

void TTree::ResetBranchAddresses() {
  DropCloneLink();
  for (Int_t i = 0; i < fBranches.GetEntriesFast(); ++i)
    if (auto* b = dynamic_cast<TBranch*>(fBranches.At(i))) b->SetAddress(nullptr);
}

Int_t TTree::BuildIndex(const char* majorname, const char* minorname) {
  fIndex.reset();
  TTreeFormula major("Major", majorname ? majorname : "", this);
  TTreeFormula minor("Minor", minorname && *minorname ? minorname : "0", this);
  if (!major.GetNdim() || !minor.GetNdim()) return 0;
  auto index = std::make_shared<rootlite::EntryIndex>();
  const Long64_t total = GetEntries();
  index->keys.reserve(size_t(total));
  for (Long64_t entry = 0; entry < total; ++entry) {
    if (LoadTree(entry) < 0) break;
    const Bool_t ok = major.GetNdata() > 0 && minor.GetNdata() > 0;
    if (!ok || major.HasReadError() || minor.HasReadError()) {
      Error("BuildIndex", "entry %lld: the index values cannot be computed", entry);
      return 0;
    }
    index->keys.push_back({Long64_t(major.EvalInstance(0)), Long64_t(minor.EvalInstance(0)), entry});
  }
  std::stable_sort(index->keys.begin(), index->keys.end(), [](const auto& a, const auto& b) {
    return a.major != b.major ? a.major < b.major : a.minor < b.minor;
  });
  fIndex = index;
  return Int_t(index->keys.size());
}

Long64_t TTree::GetEntryNumberWithIndex(Long64_t major, Long64_t minor) const {
  if (!fIndex) return -1;
  const auto& keys = fIndex->keys;
  const auto it = std::lower_bound(keys.begin(), keys.end(), std::make_pair(major, minor),
                                   [](const rootlite::EntryIndex::Key& k, const std::pair<Long64_t, Long64_t>& v) {
                                     return k.major != v.first ? k.major < v.first : k.minor < v.second;
                                   });
  if (it == keys.end() || it->major != major || it->minor != minor) return -1;
  return it->entry;
}

Int_t TTree::GetEntryWithIndex(Long64_t major, Long64_t minor) {
  const Long64_t entry = GetEntryNumberWithIndex(major, minor);
  if (entry < 0) return -1;
  return GetEntry(entry);
}
