// Leaf records of a class version whose layout, as the file declares it, is not the one the
// class dictionary holds (other members, or members of other types): they are read element by
// element through the file's layout, each element into the member of the same name, as ROOT's
// ReadClassBuffer reads them; elements a leaf lacks are read and passed over.
#ifndef ROOTLITE_TREE_LEAFLAYOUTS_H
#define ROOTLITE_TREE_LEAFLAYOUTS_H

#include "Rtypes.h"
#include "meta/MemberWise.h"

class TBuffer;
class TLeaf;
class TLeafO;
class TLeafB;
class TLeafS;
class TLeafI;
class TLeafL;
class TLeafG;
class TLeafF;
class TLeafD;
class TLeafF16;
class TLeafD32;
class TLeafC;
class TLeafElement;
class TLeafObject;

namespace rootlite {

// The file's layout for that version of a leaf class when it differs from the dictionary's
// (or the dictionary has another version), else null: the record then reads by the layout.
const StreamerInfoRecord* OtherLeafLayout(const TBuffer& b, const char* className, Version_t version);

template <> struct Members<TLeaf> { static const MemberTable<TLeaf>& Table(); };
template <> struct Members<TLeafO> { static const MemberTable<TLeafO>& Table(); };
template <> struct Members<TLeafB> { static const MemberTable<TLeafB>& Table(); };
template <> struct Members<TLeafS> { static const MemberTable<TLeafS>& Table(); };
template <> struct Members<TLeafI> { static const MemberTable<TLeafI>& Table(); };
template <> struct Members<TLeafL> { static const MemberTable<TLeafL>& Table(); };
template <> struct Members<TLeafG> { static const MemberTable<TLeafG>& Table(); };
template <> struct Members<TLeafF> { static const MemberTable<TLeafF>& Table(); };
template <> struct Members<TLeafD> { static const MemberTable<TLeafD>& Table(); };
template <> struct Members<TLeafF16> { static const MemberTable<TLeafF16>& Table(); };
template <> struct Members<TLeafD32> { static const MemberTable<TLeafD32>& Table(); };
template <> struct Members<TLeafC> { static const MemberTable<TLeafC>& Table(); };
template <> struct Members<TLeafElement> { static const MemberTable<TLeafElement>& Table(); };
template <> struct Members<TLeafObject> { static const MemberTable<TLeafObject>& Table(); };

}  // namespace rootlite

#endif
