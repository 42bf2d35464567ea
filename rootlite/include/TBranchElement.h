// A branch of an object or of one member of a split object, as ROOT's TBranchElement.
//
// Writing: rootlite writes the top-level std::vector<double|float|int> branches ROOT makes
// for Branch(name, &vectorPtr). Reading: every kind ROOT writes. A top-level std::vector of
// a basic type (or bool) is read into the caller's vector (SetBranchAddress with a
// std::vector<T>**); every other kind (nested and associative collections, strings,
// objects through the file's streamer infos, split members, collection and TClonesArray
// members) is decoded into a flat list of numbers that the branch's leaf gives through
// GetLen and GetValue. The decode is chosen once per branch, from its class name and
// streamer element.
#ifndef ROOTLITE_TBRANCHELEMENT_H
#define ROOTLITE_TBRANCHELEMENT_H

#include <memory>
#include <string>
#include <vector>

#include "TBranch.h"

namespace rootlite {
struct ValueNode;
struct StreamerInfoRecord;
struct EntryCursor;
class CompiledValue;
}

class TBranchElement : public TBranch {
 public:
  // The element kind of a top-level vector of a basic type: ROOT's type code of the element.
  enum EValue {
    kNone = 0, kChar = 1, kShort = 2, kInt = 3, kLong = 4, kFloat = 5, kDouble = 8,
    kUChar = 11, kUShort = 12, kUInt = 13, kULong = 14, kLong64 = 16, kULong64 = 17, kBool = 18
  };

  TBranchElement();
  // A branch for the vector whose pointer is at `addobj` (pointerToPointer) or at `addobj`
  // itself; className is "vector<double>", "vector<float>" or "vector<int>".
  TBranchElement(TTree* tree, const char* name, const char* className, void* addobj,
                 Bool_t pointerToPointer, Int_t basketsize = 32000, Int_t splitlevel = 99);
  ~TBranchElement() override;

  const char* GetClassName() const { return fClassName.Data(); }
  const char* GetParentName() const { return fParentName.Data(); }
  const char* GetClonesName() const { return fClonesName.Data(); }
  Int_t GetType() const { return fType; }
  Int_t GetStreamerType() const { return fStreamerType; }
  Int_t GetID() const { return fID; }
  Int_t GetClassVersion() const { return fClassVersion; }
  TBranchElement* GetBranchCount() const { return fBranchCount; }
  // The element kind of a top-level vector of a basic type, kNone otherwise.
  EValue GetValueKind() const { return fValueKind; }
  // Whether this is a top-level std::string or TString branch: SetAddress then takes the
  // address of a std::string* (TString*), as ROOT does.
  Bool_t IsStringBranch();
  // Whether each entry holds one string: a string branch, or a split std::string or
  // TString member (known once the branch can be read, CanRead).
  Bool_t HoldsString();
  // The string of the entry last read by such a branch ("" for other branches).
  const std::string& GetStringValue() const { return fStringValue; }
  // The basic type code of a split member of a basic type (or a fixed array of one), -1
  // otherwise: SetAddress then takes the address of a variable of that type.
  Int_t GetMemberTypeCode() const;
  // `add` is the address of a std::vector<T>* (ROOT's convention for object branches). When
  // the pointer is null, the branch allocates the vector (and deletes it with itself).
  void SetAddress(void* add) override;
  // Same, for the address of the vector object itself.
  void SetObject(void* vec);
  // The vector entries are read into.
  void* GetObject() const;
  // Objects among the values keep one value list per member name, the last read, where a
  // class and one of its bases have members of the same name: the view of readers that hold
  // objects keyed by member name (JSROOT's, which the inventory follows). Off by default.
  void SetUniqueMemberNames(Bool_t on) { fUniqueNames = on; }
  Bool_t CanRead() override;
  // The value tree the entries of a whole (unsplit) object are decoded by; null for any
  // other kind of branch or when it cannot be read. Tree formulas find members in it.
  const rootlite::ValueNode* GetWholeObjectNode();
  Int_t GetFlatCount() const override;
  Double_t GetFlatValue(Int_t i) const override;

 protected:
  void FillEntry(std::vector<char>& buf) override;
  Bool_t ReadEntry(const char* begin, const char* end) override;
  // Decodes one entry (all kinds but a top-level vector of a basic type) into fValues.
  Bool_t DecodeEntry(rootlite::EntryCursor& c);
  // Decodes one value of fNode at the cursor into fValues: by the compiled steps where they
  // cover it, else by the tree.
  Bool_t DecodeNodeValue(rootlite::EntryCursor& c);
  Bool_t HasOwnEntries() const override;
  void DeleteOwned();
  void ResolveKind();
  // Reads an older version by the layout its file declares.
  void StreamByLayout(TBuffer& b, const rootlite::StreamerInfoRecord& layout);
  // Chooses how entries are decoded; false (with the reason kept) when they cannot be.
  Bool_t ResolveReader();
  // The element count of the current entry of a collection or TClonesArray member.
  Bool_t CurrentCount(size_t* n);

  TString fClassName;
  TString fParentName;
  TString fClonesName;
  UInt_t fCheckSum = 0;
  Short_t fClassVersion = 0;
  Int_t fID = -1;
  Int_t fType = 0;
  Int_t fStreamerType = -1;
  Int_t fMaximum = 0;
  TBranchElement* fBranchCount = nullptr;
  TBranchElement* fBranchCount2 = nullptr;

  // Transient.
  EValue fValueKind = kNone;
  void** fPointer = nullptr;  // where the user keeps the vector's address
  void* fObject = nullptr;    // the vector
  Bool_t fOwnsObject = kFALSE;
  Bool_t fUniqueNames = kFALSE;
  void* fMemberAddress = nullptr;  // where a basic split member's values are copied
  Int_t fStringKind = -1;     // top-level string branch: 0 none, 1 std::string, 2 TString
  std::string fStringValue;   // transient: the string of the entry last read
  // How an entry is laid out, chosen by ResolveReader.
  enum EMode { kUnresolved, kVector, kWhole, kMember, kCountedMember, kCount, kRepeated, kNoData };
  EMode fMode = kUnresolved;
  std::shared_ptr<const rootlite::ValueNode> fNode;
  // Compiled from fNode when it is made: a member of basic values is decoded as one run of
  // `fBasicRepeat` values of type code `fBasicType` per object (-1: not such a member).
  Int_t fBasicType = -1;
  Int_t fBasicRepeat = 0;
  // Any other value tree the steps cover, compiled from fNode (null: decoded by the tree).
  std::shared_ptr<const rootlite::CompiledValue> fCompiled;
  std::vector<Double_t> fValues;  // the current entry's numbers (all but kVector)

  ROOTLITE_CLASSDEF(TBranchElement, 10)
};

#endif
