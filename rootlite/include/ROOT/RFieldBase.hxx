// A field of an RNTuple being read: its name, type and subfields, and access to its values
// at a place in a cluster. Views and entries read values through it; it checks every index
// against the elements its columns hold and throws ROOT::RException where they do not.
#ifndef ROOTLITE_ROOT_RFIELDBASE_HXX
#define ROOTLITE_ROOT_RFIELDBASE_HXX

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ROOT/RNTupleTypes.hxx"

namespace rootlite {
namespace ntuple {
class PageSource;
class FieldBuilder;
}  // namespace ntuple
}  // namespace rootlite

namespace ROOT {

class RFieldBase {
 public:
  // How the field's values are stored: a fundamental value; a string; a collection of its
  // one subfield (vectors, sets, maps, optionals, untyped collections); a fixed-size array of
  // its subfield; a record of its subfields (classes, pairs, tuples); a variant; the size of
  // a collection; a bitset; a field that holds its subfield's value (enums, atomics).
  enum class EKind { kLeaf, kString, kCollection, kArray, kRecord, kVariant, kCardinality, kBitset, kWrapper };

  // A number as its column holds it.
  struct RNumber {
    enum EType { kSigned, kUnsigned, kReal } fType = kSigned;
    std::int64_t fSigned = 0;
    std::uint64_t fUnsigned = 0;
    double fReal = 0;
    double AsDouble() const {
      return fType == kReal ? fReal : fType == kUnsigned ? double(fUnsigned) : double(fSigned);
    }
  };

  // The C++ type a fundamental field's numbers are converted to (ROOT's column-to-type rules).
  enum class ETarget : std::uint8_t { kNone, kBool, kByte, kChar, kI8, kU8, kI16, kU16, kI32, kU32, kI64, kU64, kF32, kF64 };

  RFieldBase(const RFieldBase&) = delete;
  RFieldBase& operator=(const RFieldBase&) = delete;
  ~RFieldBase() = default;

  const std::string& GetFieldName() const { return fName; }
  const std::string& GetQualifiedFieldName() const { return fQualifiedName; }
  const std::string& GetTypeName() const { return fTypeName; }
  const std::string& GetTypeAlias() const { return fTypeAlias; }
  std::uint32_t GetOnDiskId() const { return fId; }
  EKind GetKind() const { return fKind; }
  std::size_t GetNRepetitions() const { return std::size_t(fRepetitions); }
  const std::vector<RFieldBase*>& GetSubFields() const { return fSubFields; }
  RFieldBase* GetParent() const { return fParent; }
  // Whether the field or one of its subfields has columns: one without has no values.
  bool HasColumns() const { return fHasColumns; }
  // Why the field cannot be read exactly; empty when it can.
  const std::string& GetReadProblem() const { return fProblem; }

  // The value of a fundamental field or a cardinality, converted to the field's type.
  RNumber ReadNumber(RNTupleLocalIndex at) const { return ReadNumber(at, true); }
  // The same, a real number as its column holds it: a quantized or double column read by a
  // float field is not narrowed to float (what independent readers show).
  RNumber ReadStoredNumber(RNTupleLocalIndex at) const { return ReadNumber(at, false); }
  // The items of a collection or the characters of a string at a place.
  void GetCollectionInfo(RNTupleLocalIndex at, RNTupleLocalIndex* first, NTupleSize_t* size) const;
  // The characters of a string field.
  void ReadString(RNTupleLocalIndex at, std::string& out) const;
  // The alternative a variant holds (1-based; 0 when it holds none) and its place.
  std::uint32_t ReadVariantTag(RNTupleLocalIndex at, RNTupleLocalIndex* inner) const;
  // Bulk forms over the n elements from `first` on, all in one cluster: the numbers of a
  // fundamental field as ReadStoredNumber gives them; the items of the n collections together
  // (their offsets checked to grow); the size of each collection or string.
  void ReadStoredNumbers(RNTupleLocalIndex first, NTupleSize_t n, double* out) const;
  // The same numbers as their column holds them, where that is the field's type exactly (no
  // conversion to check), handed to visit(ctx, type, data, count) in order, a stretch at a
  // time: in place where the column is decoded, else put together from its stored pages a
  // few thousand at a time into a buffer that stays in the nearest cache, so that the
  // consumer reads them there. False, having handed nothing, where ReadStoredNumbers must be
  // used instead.
  enum class EStored : std::uint8_t { kI8, kU8, kI16, kU16, kI32, kU32, kI64, kU64, kF32, kF64 };
  using RStretchVisitor = void (*)(void* ctx, EStored type, const void* data, std::size_t count);
  bool ReadStoredStretches(RNTupleLocalIndex first, NTupleSize_t n, RStretchVisitor visit, void* ctx) const;
  void GetCollectionRange(RNTupleLocalIndex first, NTupleSize_t n, RNTupleLocalIndex* items, NTupleSize_t* size) const;
  void ReadCollectionSizes(RNTupleLocalIndex first, NTupleSize_t n, NTupleSize_t* sizes) const;
  // Bit k of a bitset.
  bool ReadBit(RNTupleLocalIndex at, std::size_t k) const;
  // Where entry `entry` is for a field whose elements are the entries (a top-level field or
  // a member of a record that is one); throws for a field inside a collection or an array.
  RNTupleLocalIndex LocateEntry(NTupleSize_t entry) const;
  bool IsIndexedByEntry() const { return fByEntry; }

 private:
  friend class rootlite::ntuple::FieldBuilder;
  RFieldBase() = default;

  const std::vector<std::uint32_t>& ColumnsAt(std::uint32_t cluster) const;
  RNumber ReadNumber(RNTupleLocalIndex at, bool narrow) const;
  void CheckItemsWithoutColumns(std::uint64_t items) const;

  std::string fName, fQualifiedName, fTypeName, fTypeAlias, fProblem;
  std::uint32_t fId = 0;
  EKind fKind = EKind::kLeaf;
  std::uint64_t fRepetitions = 0;
  std::vector<RFieldBase*> fSubFields;
  RFieldBase* fParent = nullptr;
  // The column representations (physical column ids each), and the one each cluster uses.
  std::vector<std::vector<std::uint32_t>> fRepresentations;
  std::vector<std::uint16_t> fRepresentationOfCluster;
  ETarget fTarget = ETarget::kNone;
  bool fByEntry = false;
  bool fHasColumns = false;  // the field or a subfield reads columns
  rootlite::ntuple::PageSource* fSource = nullptr;
};

}  // namespace ROOT

#endif
