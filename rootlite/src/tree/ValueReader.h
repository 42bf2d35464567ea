// Decoding of what a branch element holds, by kind: basic values, truncated floats,
// strings, STL collections (nested, maps, sets, RVec, bitset), objects laid out by the file's
// streamer infos, objects through pointers, TRef, TArray and empty lists. A branch builds its
// value tree once from its class name or streamer element; each entry is then decoded into a
// flat list of numbers (strings count as their length, booleans as 0 or 1, an object as its
// members other than TObject's). A decode is exact or fails: every byte count must be met to
// the byte, and what cannot be decoded is refused (with the reason in the cursor where one is
// known), never skipped.
#ifndef ROOTLITE_TREE_VALUEREADER_H
#define ROOTLITE_TREE_VALUEREADER_H

#include <memory>
#include <string>
#include <vector>

#include "tree/TruncatedFloat.h"

class TFile;

namespace rootlite {

struct StreamerElementRecord;
struct StreamerInfoRecord;

struct ValueNode {
  enum Kind {
    kBasic,       // one value of ROOT type code `type`
    kTruncated,   // Float16_t / Double32_t with `truncated`
    kString,      // std::string or TString: a length and the characters
    kCollection,  // vector, set, list, RVec: a count and the elements
    kMap,         // map: a count and the pairs (or, member-wise, the keys then the values)
    kObject,      // the members of a class, one after another
    kTObject,     // TObject's own streaming: version, fUniqueID, fBits (+ process id)
    kPointer,     // an object through a pointer: null, or its class tag and the object (elem)
    kList,        // TList, THashList: name, objects through pointers, options
    kRef,         // TRef: TObject's streaming, then its process id (or its UUID as a string)
    kUnknown,     // a class without a layout inside a collection: `why` once one is met
  };
  Kind kind = kBasic;
  int type = 0;
  TruncatedFloat truncated;
  bool header = false;  // a byte count and version in front
  int repeat = 1;       // a fixed-size array of `repeat` values
  std::shared_ptr<const ValueNode> elem, value;
  struct Member {
    std::shared_ptr<const ValueNode> node;
    int countMember = -1;  // a basic-pointer array counted by that member
    std::string name;
    bool base = false;     // a base class: its members belong to the object itself
  };
  std::vector<Member> members;
  std::string why;  // kUnknown: why it cannot be decoded
};
typedef std::shared_ptr<const ValueNode> ValueNodePtr;

// Bytes of one value of a basic ROOT type code, 0 for a code that is not basic.
int BasicTypeSize(int type);

// The value tree of a type named as ROOT names it ("vector<vector<int> >", "string",
// "map<int,set<short> >", "TLorentzVector", "Double32_t"); `header`: the value is written
// with its byte count and version (a top-level branch, a member). Null with *why set when
// the type is not decodable.
ValueNodePtr NodeForType(const std::string& typeName, bool header, const TFile* file,
                         std::string* why, int depth = 0);
// The value tree of an object a pointer member holds (lists by their own streaming).
ValueNodePtr NodeForPointee(const std::string& className, const TFile* file, std::string* why,
                            int depth);
// The value tree of one member of a class, from its streamer element.
ValueNodePtr NodeForElement(const StreamerElementRecord& e, const TFile* file, std::string* why,
                            int depth = 0);
// The same, from a list of class layouts (a file's, or one made by hand).
typedef std::vector<StreamerInfoRecord> Layouts;
ValueNodePtr NodeForTypeIn(const std::string& typeName, bool header, const Layouts* layouts,
                           std::string* why, int depth = 0);
ValueNodePtr NodeForPointeeIn(const std::string& className, const Layouts* layouts,
                              std::string* why, int depth);
ValueNodePtr NodeForElementIn(const StreamerElementRecord& e, const Layouts* layouts,
                              std::string* why, int depth = 0);
const StreamerInfoRecord* FindLayoutIn(const Layouts* layouts, const std::string& className,
                                       int version);
// The file's layout of a class (the given version, else any version), or null.
const StreamerInfoRecord* FindLayout(const TFile* file, const std::string& className,
                                            int version);

// A bounds-checked reader over one entry.
struct EntryCursor {
  const char* p;
  const char* end;
  bool ok = true;
  // Objects give one value list per member name, the last read, where a class and one of
  // its bases have members of the same name (as objects keyed by member name hold them).
  // (JSROOT's view, which the inventory follows.) JSROOT also marks its lists with their
  // kind, a string member its flattening counts: uniqueNames counts it too.
  bool uniqueNames = false;
  // Why decoding failed, when a value met says so (a class without a layout).
  const std::string* problem = nullptr;
  size_t Left() const { return ok ? size_t(end - p) : 0; }
  bool Need(size_t n) {
    if (!ok || size_t(end - p) < n) ok = false;
    return ok;
  }
};

// Decodes one value at the cursor, appending its numbers to out. False (cursor marked
// bad) when the data does not fit the type or nests too deep.
bool DecodeValue(const ValueNode& node, EntryCursor& c, std::vector<double>& out, int depth = 0);
// Whether n values of this kind, as the members of n objects (a split collection's member,
// a member-wise collection), share one byte count and version: collections and std::string.
bool IsSharedHeaderKind(const ValueNode& node);
// Decodes the values of one member of n objects: one after another, or after one shared
// byte count and version for the kinds above.
bool DecodeMemberArray(const ValueNode& node, size_t n, EntryCursor& c, std::vector<double>& out,
                       int depth = 0);
// Decodes n values of one basic type code (no header) at the cursor.
bool DecodeBasics(int type, size_t n, EntryCursor& c, std::vector<double>& out);

// A value tree compiled once into a flat list of steps: runs of basic values (neighbouring
// basic members of one type fused), truncated floats, strings, TObject parts, objects'
// byte counts, and collections whose elements are a run or a stretch of steps. Decoding walks
// the list with no calls through the tree, no depth bookkeeping and no allocation but the
// output. It covers objects without counted members, collections that are not maps, strings
// and basic values; Compile refuses any other tree. A collection written member-wise is
// left to the tree (Decode says so and leaves the cursor and output as they were).
class CompiledValue {
 public:
  enum Result { kDone, kFailed, kNotCovered };
  // False when the tree holds a kind the steps do not cover.
  bool Compile(const ValueNode& node);
  bool Empty() const { return steps_.empty(); }
  // Decodes one value, as DecodeValue does, appending its numbers to out; kNotCovered (nothing
  // consumed) for a member-wise collection, objects keyed by member name or an empty list.
  Result Decode(EntryCursor& c, std::vector<double>& out) const;

 private:
  enum Op : unsigned char {
    kRun,        // `count` basic values of `type`
    kTruncated,  // `count` truncated floats
    kString,     // a string, with a byte count and version in front when `header` and present
    kTObject,    // TObject's own streaming
    kBegin,      // an object: its byte count and version (when `header`), the steps up to
                 // `skip`, and its end met exactly
    kCollection, // a header (when `header`), a count, then count times the steps up to `skip`
                 // (a run of `type` when type > 0)
  };
  struct Step {
    Op op;
    bool header = false;
    int type = 0;
    unsigned count = 1;
    unsigned skip = 0;  // kBegin, kCollection: index of the step after the inner steps
    TruncatedFloat truncated;
  };
  bool Add(const ValueNode& node, int depth);
  void AddRun(int type, unsigned count);
  Result Run(size_t from, size_t to, EntryCursor& c, std::vector<double>& out) const;
  std::vector<Step> steps_;
  size_t fuseFrom_ = 0;  // the first step a run may still be fused into
};

}  // namespace rootlite

#endif
