// An object of a class rootlite has no C++ class for, read element by element through the
// layout its file declares: class name, version, base classes, members by name, nested
// objects. Keys, lists and pads hold it like any other object.
#ifndef ROOTLITE_META_GENERICOBJECT_H
#define ROOTLITE_META_GENERICOBJECT_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TObject.h"

class TCollection;

namespace rootlite {

struct StreamerInfoRecord;
struct StreamerElementRecord;
class LayoutSource;

// One member as the layout declares it, with what was read for it.
struct GenericMember {
  std::string name;
  std::string typeName;
  int type = 0;                      // ROOT's element type code
  std::vector<Long64_t> integers;    // integral values (bool, char ... long long, counters)
  std::vector<Double_t> reals;       // floating-point values
  std::vector<std::string> strings;  // TString, std::string, char*
  std::vector<TObject*> objects;     // embedded objects, pointed-to objects (null: null pointer)
  std::vector<bool> owned;           // whether objects[i] was read in full here
  // Collections read in full here that also hold references (objects read elsewhere, or the
  // objects around them still being read): they cannot own their elements, so this member
  // owns them, with the elements read in full into them.
  std::vector<TCollection*> sharing;
  std::vector<TObject*> sharedElements;
  bool skipped = false;              // a container kind not decoded: passed over by its byte count
  Version_t streamVersion = 0;       // a container's or string's own version, as read

  // The i-th numeric value, whichever kind holds it (0 past the end).
  Double_t Number(size_t i = 0) const;
  size_t Count() const;
};

class GenericObject : public TObject {
 public:
  explicit GenericObject(const char* className = "");
  ~GenericObject() override;
  GenericObject(const GenericObject&) = delete;
  GenericObject& operator=(const GenericObject&) = delete;

  const char* ClassName() const override { return fClassName.c_str(); }
  Version_t ClassVersion() const override { return fVersion; }
  // Reading: version and byte count, then the elements of the file's layout for that
  // version. Writing: the same record again, by the layout the object was read by (which the
  // written file then declares); what that layout cannot give back exactly (containers passed
  // over, packed floats, hand-streamed matrices) is refused with an error on the buffer.
  void Streamer(TBuffer& b) override;
  // Writes the whole record (version, byte count, elements); false after setting an error.
  bool WriteRecord(TBuffer& b) const;
  // fName and fTitle as the object or one of its bases holds them (a TNamed part).
  const char* GetName() const override;
  const char* GetTitle() const override;
  // "OBJ: class name title", then each member (base parts first) with its values, as
  // TObject::Dump lists them.
  void Print(Option_t* option = "") const override;

  const std::vector<std::unique_ptr<GenericObject>>& Bases() const { return fBases; }
  const std::vector<GenericMember>& Members() const { return fMembers; }
  // For reading into a class of ours: its member tables take objects over.
  std::vector<std::unique_ptr<GenericObject>>& MutableBases() { return fBases; }
  std::vector<GenericMember>& MutableMembers() { return fMembers; }
  // A member of this class or, failing that, of a base (depth first, in layout order).
  const GenericMember* FindMember(const std::string& name) const;
  // The base part of that class, at any depth, or null.
  const GenericObject* FindBase(const std::string& className) const;

  // Reads the elements of `layout` (the class's body, after its version) from b. `depth`
  // counts the embedded objects and base parts around this one. Returns false after setting
  // an error on b.
  // `inPlace`, when given, may read an element straight into an object of ours instead
  // (returning true when it did): what schema evolution uses for members and bases that
  // stream themselves.
  using InPlaceReader = std::function<bool(const StreamerElementRecord&, TBuffer&)>;
  bool ReadElements(TBuffer& b, const StreamerInfoRecord& layout, int depth,
                    const InPlaceReader* inPlace = nullptr);
  // Reads a whole record: version (and byte count), then the elements of the file's layout
  // for that version.
  bool ReadRecord(TBuffer& b, int depth);

  // Classes whose records are kept whole (TASImage), not read member by member.
  static bool IsKeptWhole(const std::string& className);

  // How deep embedded objects and base parts may nest.
  static constexpr int kMaxDepth = 64;

 private:
  void PrintMembers(int indent) const;
  // TMatrixTSym<double|float>, which ROOT streams by hand: its base's members, then the
  // upper triangle (kept whole, as fElements).
  static bool IsSymmetricMatrix(const std::string& className);
  bool ReadSymmetricMatrix(TBuffer& b, UInt_t start, UInt_t bcnt);
  // RooLinkedList, which RooFit streams by hand (its layout gives _hashThresh and _size where
  // the record holds a count and the objects): TObject, the count, each object, and from
  // version 2 its name. Kept as members _size, _list and _name.
  bool ReadRooLinkedList(TBuffer& b, UInt_t start, UInt_t bcnt);
  bool WriteRooLinkedList(TBuffer& b) const;
  // TMap, which ROOT streams by hand: from version 3 TObject, from version 2 its name, then a
  // count and each key and value as objects. Kept as members fName, fKeys and fValues (a
  // null key's pair is dropped, as ROOT's reader drops it).
  bool ReadMap(TBuffer& b, UInt_t start, UInt_t bcnt);
  bool WriteMap(TBuffer& b) const;
  // TASImage, which ROOT streams by hand (TNamed, then a PNG buffer or TAttImage and the
  // pixel values; nothing in it refers to other objects): its record is kept whole, as read,
  // and written back the same; its name and title are read from it as members fName, fTitle.
  // TClonesArray, which ROOT streams by hand: from version 3 TObject (whose bit 12, or 14 in
  // version 3, says the elements go member by member), from version 2 its name, the element
  // class and version as "name;version", the count and lower bound, then the elements, each a
  // whole record after a byte 1 (0 for an empty slot), or member by member for all of them.
  // Kept as members fName, fClass, fLowerBound and fObjects (generic elements, or objects of
  // our classes). Not written back.
  bool ReadClones(TBuffer& b, UInt_t start, UInt_t bcnt, int depth);
  // Reads the elements of `layout` member by member for all of objs, bases recursively.
  static bool ReadMemberWiseElements(TBuffer& b, const StreamerInfoRecord& layout,
                                     const std::vector<GenericObject*>& objs, int depth);
  bool ReadWhole(TBuffer& b, UInt_t start, UInt_t bcnt);
  bool WriteWhole(TBuffer& b) const;
  // The TObject part of a record (version, unique id, bits, a process-id index for
  // referenced objects), as a base part.
  void ReadTObjectPart(TBuffer& b, GenericObject& base);
  // Reads a base part that ROOT streams by hand through our class for it; false when the
  // base is not one (nothing read).
  bool ReadHandStreamedBase(TBuffer& b, const StreamerElementRecord& e);
  bool WriteElements(TBuffer& b) const;
  std::string fClassName;
  Version_t fVersion = -1;
  const StreamerInfoRecord* fLayout = nullptr;  // the kept layout the record was read by
  bool fChecksumFollows = false;                // a version-less record: its checksum follows
  bool fBuiltInLayout = false;                  // read by a layout the file left out
  std::vector<char> fWhole;                     // a record kept whole: its bytes after the version
  std::vector<std::unique_ptr<GenericObject>> fBases;
  std::vector<GenericMember> fMembers;
};

// Classes read as generic objects by their own hand-written streamers (TMap, RooLinkedList,
// TASImage), with or without a layout in the file.
bool IsReadByHandAsGeneric(const char* className);

// Whether an object is a generic one.
inline const GenericObject* AsGeneric(const TObject* obj) {
  return dynamic_cast<const GenericObject*>(obj);
}

}  // namespace rootlite

#endif
