// Leaf records read through the file's own layout (see LeafLayouts.h).
#include "tree/LeafLayouts.h"

#include "TBuffer.h"
#include "TLeafB.h"
#include "TLeafC.h"
#include "TLeafD.h"
#include "TLeafD32.h"
#include "TLeafElement.h"
#include "TLeafF.h"
#include "TLeafF16.h"
#include "TLeafG.h"
#include "TLeafI.h"
#include "TLeafL.h"
#include "TLeafO.h"
#include "TLeafObject.h"
#include "TLeafS.h"
#include "meta/ClassLayouts.h"

namespace rootlite {

namespace {
bool SameMembers(const StreamerInfoRecord& a, const StreamerInfoRecord& b) {
  if (a.elements.size() != b.elements.size()) return false;
  for (size_t i = 0; i < a.elements.size(); ++i) {
    const StreamerElementRecord& x = a.elements[i];
    const StreamerElementRecord& y = b.elements[i];
    if (x.name != y.name || x.IsBase() != y.IsBase()) return false;
    if (!x.IsBase() && (x.type != y.type || x.arrayLength != y.arrayLength)) return false;
  }
  return true;
}

// A number read through a layout, into a member of any arithmetic type.
template <class M>
void SetNumber(M& member, const GenericMember& m) {
  if (m.integers.size() + m.reals.size() == 1) member = static_cast<M>(m.Number(0));
}
}  // namespace

const StreamerInfoRecord* OtherLeafLayout(const TBuffer& b, const char* className, Version_t version) {
  const StreamerInfoRecord* declared = b.GetFileLayout(className, version);
  if (!declared) return nullptr;
  const ClassLayout* ours = FindClassLayout(className);
  if (ours && ours->info.version == version && SameMembers(*declared, ours->info)) return nullptr;
  return declared;
}

const MemberTable<TLeaf>& Members<TLeaf>::Table() {
  static const MemberTable<TLeaf> t =
      MemberTable<TLeaf>()
          .InPlace("TNamed", [](TLeaf& l, TBuffer& b) { l.TNamed::Streamer(b); })
          .Number("fLen", &TLeaf::fLen)
          .Number("fLenType", &TLeaf::fLenType)
          .Number("fOffset", &TLeaf::fOffset)
          .Number("fIsRange", &TLeaf::fIsRange)
          .Number("fIsUnsigned", &TLeaf::fIsUnsigned)
          .InPlace("fLeafCount", [](TLeaf& l, TBuffer& b) { l.ReadLeafCount(b); });
  return t;
}

// The leaves with a range: their TLeaf part, then fMinimum and fMaximum.
#define ROOTLITE_RANGE_LEAF_MEMBERS(L)                                                        \
  const MemberTable<L>& Members<L>::Table() {                                                 \
    static const MemberTable<L> t =                                                           \
        MemberTable<L>()                                                                      \
            .InPlace("TLeaf", [](L& l, TBuffer& b) { l.TLeaf::Streamer(b); })                 \
            .Setter("fMinimum", [](L& l, GenericMember& m) { SetNumber(l.fMinimum, m); })     \
            .Setter("fMaximum", [](L& l, GenericMember& m) { SetNumber(l.fMaximum, m); });    \
    return t;                                                                                 \
  }

ROOTLITE_RANGE_LEAF_MEMBERS(TLeafO)
ROOTLITE_RANGE_LEAF_MEMBERS(TLeafB)
ROOTLITE_RANGE_LEAF_MEMBERS(TLeafS)
ROOTLITE_RANGE_LEAF_MEMBERS(TLeafI)
ROOTLITE_RANGE_LEAF_MEMBERS(TLeafL)
ROOTLITE_RANGE_LEAF_MEMBERS(TLeafG)
ROOTLITE_RANGE_LEAF_MEMBERS(TLeafF)
ROOTLITE_RANGE_LEAF_MEMBERS(TLeafD)
ROOTLITE_RANGE_LEAF_MEMBERS(TLeafF16)
ROOTLITE_RANGE_LEAF_MEMBERS(TLeafD32)
ROOTLITE_RANGE_LEAF_MEMBERS(TLeafC)

#undef ROOTLITE_RANGE_LEAF_MEMBERS

const MemberTable<TLeafElement>& Members<TLeafElement>::Table() {
  static const MemberTable<TLeafElement> t =
      MemberTable<TLeafElement>()
          .InPlace("TLeaf", [](TLeafElement& l, TBuffer& b) { l.TLeaf::Streamer(b); })
          .Number("fID", &TLeafElement::fID)
          .Number("fType", &TLeafElement::fType);
  return t;
}

const MemberTable<TLeafObject>& Members<TLeafObject>::Table() {
  static const MemberTable<TLeafObject> t =
      MemberTable<TLeafObject>()
          .InPlace("TLeaf", [](TLeafObject& l, TBuffer& b) { l.TLeaf::Streamer(b); })
          .Number("fVirtual", &TLeafObject::fVirtual);
  return t;
}

}  // namespace rootlite
