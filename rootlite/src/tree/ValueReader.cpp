// Value trees of branch elements, built once per branch, and their decoding.
#include "tree/ValueReader.h"

#include <cstddef>
#include <cstring>
#include <iterator>
#include <map>
#include <type_traits>

#include "TFile.h"
#include "meta/StreamerInfo.h"
#include "core/BigEndian.h"

namespace rootlite {

namespace {

// How deep types may nest (a vector of maps of vectors, classes in classes ...): deeper is
// refused. Event data models nest classes a few dozen levels deep.
constexpr int kMaxDepth = 64;
// How deep pointees are given value trees of their own.
constexpr int kMaxPointeeDepth = 6;
constexpr uint32_t kByteCountMask = 0x40000000;
constexpr uint16_t kMemberWise = 0x4000;
constexpr uint32_t kIsReferenced = 1u << 4;
constexpr uint32_t kHasUUID = 1u << 5;

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  const size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

std::string StripStd(std::string s) {
  s = Trim(s);
  if (s.compare(0, 6, "const ") == 0) s = Trim(s.substr(6));
  if (s.compare(0, 5, "std::") == 0) s = s.substr(5);
  return s;
}

// "vector<map<int,short> >" -> "vector" and {"map<int,short>"}.
bool SplitTemplate(const std::string& s, std::string& outer, std::vector<std::string>& args) {
  const size_t open = s.find('<');
  if (open == std::string::npos || s.back() != '>') return false;
  outer = StripStd(s.substr(0, open));
  int level = 0;
  size_t start = open + 1;
  for (size_t i = open + 1; i + 1 < s.size(); ++i) {
    if (s[i] == '<') ++level;
    else if (s[i] == '>') --level;
    else if (s[i] == ',' && level == 0) {
      args.push_back(Trim(s.substr(start, i - start)));
      start = i + 1;
    }
  }
  args.push_back(Trim(s.substr(start, s.size() - 1 - start)));
  return true;
}

int BasicCode(const std::string& n) {
  static const std::map<std::string, int> codes = {
      {"bool", 18}, {"Bool_t", 18}, {"char", 1}, {"Char_t", 1}, {"signed char", 1},
      {"unsigned char", 11}, {"UChar_t", 11}, {"short", 2}, {"Short_t", 2},
      {"unsigned short", 12}, {"UShort_t", 12}, {"int", 3}, {"Int_t", 3},
      {"unsigned int", 13}, {"unsigned", 13}, {"UInt_t", 13}, {"long", 4}, {"Long_t", 4},
      {"unsigned long", 14}, {"ULong_t", 14}, {"long long", 16}, {"Long64_t", 16},
      {"unsigned long long", 17}, {"ULong64_t", 17}, {"float", 5}, {"Float_t", 5},
      {"double", 8}, {"Double_t", 8}, {"Double32_t", 9}, {"Float16_t", 19},
      {"int8_t", 1}, {"uint8_t", 11}, {"int16_t", 2}, {"uint16_t", 12}, {"int32_t", 3},
      {"uint32_t", 13}, {"int64_t", 16}, {"uint64_t", 17}};
  auto it = codes.find(n);
  return it == codes.end() ? -1 : it->second;
}

std::shared_ptr<ValueNode> Basic(int type, const std::string& comment) {
  auto n = std::make_shared<ValueNode>();
  if (type == 9 || type == 19) {
    n->kind = ValueNode::kTruncated;
    n->truncated = TruncatedFloat::Parse(comment, type == 9);
  } else {
    n->kind = ValueNode::kBasic;
  }
  n->type = type;
  return n;
}

// The element type code of a TArray class, 0 for any other name.
int ArrayCode(const std::string& n) {
  static const std::map<std::string, int> codes = {
      {"TArrayC", 1}, {"TArrayS", 2}, {"TArrayI", 3}, {"TArrayL", 4},
      {"TArrayL64", 16}, {"TArrayF", 5}, {"TArrayD", 8}};
  auto it = codes.find(n);
  return it == codes.end() ? 0 : it->second;
}

bool Fail(std::string* why, const std::string& text) {
  if (why && why->empty()) *why = text;
  return false;
}

}  // namespace

int BasicTypeSize(int type) {
  switch (type) {
    case 1: case 11: case 18: return 1;
    case 2: case 12: return 2;
    case 3: case 5: case 6: case 13: case 15: return 4;
    case 4: case 8: case 14: case 16: case 17: return 8;
    default: return 0;
  }
}

const StreamerInfoRecord* FindLayout(const TFile* file, const std::string& className, int version) {
  return FindLayoutIn(file ? file->GetStreamerInfoRecords() : nullptr, className, version);
}

const StreamerInfoRecord* FindLayoutIn(const Layouts* records, const std::string& className,
                                       int version) {
  if (!records) return nullptr;
  const StreamerInfoRecord* any = nullptr;
  for (const StreamerInfoRecord& r : *records) {
    if (r.className != className) continue;
    if (r.version == version) return &r;
    if (!any) any = &r;
  }
  return any;
}

ValueNodePtr NodeForTypeIn(const std::string& typeName, bool header, const Layouts* file,
                         std::string* why, int depth) {
  if (depth > kMaxDepth) {
    Fail(why, "types nest too deep");
    return nullptr;
  }
  const std::string name = StripStd(typeName);
  const int code = BasicCode(name);
  if (code >= 0) return Basic(code, "");
  if (name == "string" || name == "TString") {
    auto n = std::make_shared<ValueNode>();
    n->kind = ValueNode::kString;
    n->type = name == "string" ? 365 : 65;
    return n;
  }
  if (name == "TObject" || name == "TRef") {
    auto n = std::make_shared<ValueNode>();
    n->kind = name == "TRef" ? ValueNode::kRef : ValueNode::kTObject;
    return n;
  }
  std::string outer;
  std::vector<std::string> args;
  if (SplitTemplate(name, outer, args)) {
    auto n = std::make_shared<ValueNode>();
    n->header = header;
    const bool seq = outer == "vector" || outer == "set" || outer == "multiset" ||
                     outer == "unordered_set" || outer == "unordered_multiset" ||
                     outer == "list" || outer == "deque" || outer == "ROOT::VecOps::RVec" ||
                     outer == "ROOT::RVec" || outer == "VecOps::RVec";
    if (outer == "bitset") {
      // ROOT streams a bitset as a vector of bools: a count and one byte per bit.
      n->kind = ValueNode::kCollection;
      n->elem = Basic(18, "");
      return n;
    }
    const bool map = outer == "map" || outer == "multimap" || outer == "unordered_map" ||
                     outer == "unordered_multimap";
    if (seq && !args.empty()) {
      n->kind = ValueNode::kCollection;
      // Objects inside a collection (templated classes too) carry their own byte count
      // and version; nested collections, strings and basic values not.
      std::string elemWhy;
      auto elem = NodeForTypeIn(args[0], false, file, &elemWhy, depth + 1);
      if (!elem && elemWhy.compare(0, 14, "no streamer in") == 0) {
        // Empty collections need no layout of their elements: refused only once one is met.
        auto unknown = std::make_shared<ValueNode>();
        unknown->kind = ValueNode::kUnknown;
        unknown->why = elemWhy;
        elem = unknown;
      } else if (!elem) {
        Fail(why, elemWhy);
      }
      if (elem && elem->kind == ValueNode::kObject) {
        auto withHeader = std::make_shared<ValueNode>(*elem);
        withHeader->header = true;
        elem = withHeader;
      }
      n->elem = elem;
      return n->elem ? n : nullptr;
    }
    if (map && args.size() >= 2) {
      n->kind = ValueNode::kMap;
      // Keys and values are the members of a pair: a collection among them carries its
      // byte count and version.
      n->elem = NodeForTypeIn(args[0], true, file, why, depth + 1);
      n->value = NodeForTypeIn(args[1], true, file, why, depth + 1);
      return n->elem && n->value ? n : nullptr;
    }
  }
  if (const int arrayType = ArrayCode(name)) {
    // The TArray family streams a count and the values, with no header of its own.
    auto n = std::make_shared<ValueNode>();
    n->kind = ValueNode::kCollection;
    n->elem = Basic(arrayType, "");
    return n;
  }
  const StreamerInfoRecord* info = FindLayoutIn(file, name, -1);
  if (!info) {
    Fail(why, "no streamer info for class " + name);
    return nullptr;
  }
  auto n = std::make_shared<ValueNode>();
  n->kind = ValueNode::kObject;
  n->header = header;
  for (const StreamerElementRecord& e : info->elements) {
    ValueNode::Member m;
    m.name = e.name;
    m.base = e.IsBase();
    m.node = NodeForElementIn(e, file, why, depth + 1);
    if (!m.node) return nullptr;
    if (e.type > 40 && e.type < 60) {
      for (size_t i = 0; i < info->elements.size(); ++i)
        if (info->elements[i].name == e.countName) m.countMember = int(i);
      if (m.countMember < 0) {
        Fail(why, "count " + e.countName + " of " + e.name + " not found");
        return nullptr;
      }
    }
    n->members.push_back(m);
  }
  return n;
}

ValueNodePtr NodeForPointeeIn(const std::string& cls, const Layouts* file, std::string* why,
                            int depth) {
  if (cls == "TList" || cls == "THashList") {
    auto n = std::make_shared<ValueNode>();
    n->kind = ValueNode::kList;
    n->header = true;
    return n;
  }
  return NodeForTypeIn(cls, true, file, why, depth);
}

ValueNodePtr NodeForElementIn(const StreamerElementRecord& e, const Layouts* file, std::string* why,
                            int depth) {
  if (e.IsBase()) {
    if (e.name == "TObject") return NodeForTypeIn("TObject", false, file, why, depth);
    return NodeForTypeIn(e.name, true, file, why, depth);
  }
  const int t = e.type;
  if (t > 0 && t < 20) return Basic(t, e.title);
  if (t > 20 && t < 40) {
    auto n = Basic(t - 20, e.title);
    n->repeat = e.arrayLength > 0 ? e.arrayLength : 1;
    return n;
  }
  if (t > 40 && t < 60) return Basic(t - 40, e.title.substr(e.title.find(']') == std::string::npos ? 0 : e.title.find(']')));
  if (t == 61 || t == 62 || t == 67) return NodeForTypeIn(t == 67 ? "TNamed" : e.typeName, true, file, why, depth);
  if (t == 81 || t == 82) {
    auto inner = NodeForTypeIn(e.typeName, true, file, why, depth);
    if (!inner) return nullptr;
    auto n = std::make_shared<ValueNode>(*inner);
    n->repeat = e.arrayLength > 0 ? e.arrayLength : 1;
    return n;
  }
  if (t == 63 || t == 64 || t == 68 || t == 69) {
    std::string pointee = StripStd(e.typeName);
    while (!pointee.empty() && (pointee.back() == '*' || pointee.back() == ' ')) pointee.pop_back();
    // A pointer that is never null ("->") holds its object in place.
    if (t == 63 || t == 68) return NodeForPointeeIn(pointee, file, why, depth);
    auto n = std::make_shared<ValueNode>();
    n->kind = ValueNode::kPointer;
    n->why = pointee;
    // The pointee's layout, when the file has it (a null pointer needs none); self-referring
    // classes stop being followed after a few levels.
    std::string ignored;
    if (depth < kMaxPointeeDepth) n->elem = NodeForPointeeIn(pointee, file, &ignored, depth + 1);
    return n;
  }
  if (t == 65 || t == 365) return NodeForTypeIn("string", false, file, why, depth);
  if (t == 66) return NodeForTypeIn("TObject", false, file, why, depth);
  if (t == 300 || t == 500) {
    if (e.stlType == 365 || StripStd(e.typeName) == "string") {
      auto n = std::make_shared<ValueNode>();
      n->kind = ValueNode::kString;
      n->header = true;
      return n;
    }
    return NodeForTypeIn(e.typeName, true, file, why, depth);
  }
  Fail(why, "member " + e.name + " of type code " + std::to_string(t) + " is not decoded");
  return nullptr;
}

ValueNodePtr NodeForType(const std::string& typeName, bool header, const TFile* file,
                         std::string* why, int depth) {
  return NodeForTypeIn(typeName, header, file ? file->GetStreamerInfoRecords() : nullptr, why, depth);
}

ValueNodePtr NodeForPointee(const std::string& className, const TFile* file, std::string* why,
                            int depth) {
  return NodeForPointeeIn(className, file ? file->GetStreamerInfoRecords() : nullptr, why, depth);
}

ValueNodePtr NodeForElement(const StreamerElementRecord& e, const TFile* file, std::string* why,
                            int depth) {
  return NodeForElementIn(e, file ? file->GetStreamerInfoRecords() : nullptr, why, depth);
}

namespace {

// Reads n stored values of type T as doubles, one after another: handed to vector::insert,
// the values are converted straight into the output, with no zero-filling first.
template <class T>
struct StoredValues {
  typedef std::random_access_iterator_tag iterator_category;
  typedef double value_type;
  typedef std::ptrdiff_t difference_type;
  typedef const double* pointer;
  typedef double reference;
  const char* p;
  double operator*() const {
    if constexpr (std::is_same<T, bool>::value) return *p != 0;
    else return static_cast<double>(be::Get<T>(p));
  }
  double operator[](difference_type i) const { return *(*this + i); }
  StoredValues& operator++() { p += Size(); return *this; }
  StoredValues operator++(int) { StoredValues old = *this; p += Size(); return old; }
  StoredValues& operator--() { p -= Size(); return *this; }
  StoredValues& operator+=(difference_type d) { p += d * Size(); return *this; }
  StoredValues& operator-=(difference_type d) { p -= d * Size(); return *this; }
  StoredValues operator+(difference_type d) const { return StoredValues{p + d * Size()}; }
  difference_type operator-(const StoredValues& o) const { return (p - o.p) / Size(); }
  bool operator==(const StoredValues& o) const { return p == o.p; }
  bool operator!=(const StoredValues& o) const { return p != o.p; }
  bool operator<(const StoredValues& o) const { return p < o.p; }
  static constexpr difference_type Size() { return std::is_same<T, bool>::value ? 1 : difference_type(sizeof(T)); }
};

template <class T>
void AppendStored(const char* p, size_t n, std::vector<double>& out) {
  const StoredValues<T> first{p};
  out.insert(out.end(), first, first + std::ptrdiff_t(n));
}

}  // namespace

bool DecodeBasics(int type, size_t n, EntryCursor& c, std::vector<double>& out) {
  const int size = BasicTypeSize(type);
  if (size == 0 || n > c.Left() / size) {
    c.ok = false;
    return false;
  }
  const char* p = c.p;
  switch (type) {
    case 1: AppendStored<int8_t>(p, n, out); break;
    case 11: AppendStored<uint8_t>(p, n, out); break;
    case 18: AppendStored<bool>(p, n, out); break;
    case 2: AppendStored<int16_t>(p, n, out); break;
    case 12: AppendStored<uint16_t>(p, n, out); break;
    case 3: case 6: AppendStored<int32_t>(p, n, out); break;
    case 13: case 15: AppendStored<uint32_t>(p, n, out); break;
    case 5: AppendStored<float>(p, n, out); break;
    case 4: case 16: AppendStored<int64_t>(p, n, out); break;
    case 14: case 17: AppendStored<uint64_t>(p, n, out); break;
    case 8: AppendStored<double>(p, n, out); break;
    default: c.ok = false; return false;
  }
  c.p += n * size;
  return true;
}

namespace {

// A byte count and version, when present; *end is where the value ends (null: unknown).
bool ReadHeader(EntryCursor& c, uint16_t* version, const char** end) {
  *end = nullptr;
  if (!c.Need(2)) return false;
  if (c.Left() >= 4 && (be::Get<uint32_t>(c.p) & kByteCountMask)) {
    const uint32_t count = be::Get<uint32_t>(c.p) & ~kByteCountMask;
    c.p += 4;
    if (count < 2 || count > c.Left()) return c.ok = false;
    *end = c.p + count;
  }
  if (!c.Need(2)) return false;
  *version = be::Get<uint16_t>(c.p);
  c.p += 2;
  // A class without a version of its own writes version 0 and its layout's checksum, when
  // the record has room for it (as ROOT's ReadVersion reads it).
  if (*version == 0 && *end && *end - c.p >= 4) c.p += 4;
  return true;
}

// A value with a byte count must end exactly where it says: bytes left over mean the
// layout did not describe what was written.
bool Finish(EntryCursor& c, const char* end) {
  if (!c.ok) return false;
  if (end && c.p != end) {
    static const std::string kMismatch =
        "a value's byte count differs from what its layout reads: the layout does not describe it";
    if (!c.problem) c.problem = &kMismatch;
    return c.ok = false;
  }
  return true;
}

bool ReadCount(EntryCursor& c, size_t* n) {
  if (!c.Need(4)) return false;
  const int32_t v = be::Get<int32_t>(c.p);
  c.p += 4;
  // Every element takes at least one byte: a larger count is a lie.
  if (v < 0 || size_t(v) > c.Left()) return c.ok = false;
  *n = size_t(v);
  return true;
}

bool DecodeOne(const ValueNode& node, EntryCursor& c, std::vector<double>& out, int depth,
               bool withHeader);

// One member's values under its name, in the order the names first appear.
struct NamedValues {
  std::string name;
  std::vector<double> values;
};

bool DecodeCountedMember(const ValueNode::Member& m, double count, EntryCursor& c,
                         std::vector<double>& out, int depth) {
  if (!c.Need(1)) return false;
  const bool present = *c.p++ != 0;
  if (present && count > 0) {
    if (count > double(c.Left())) return c.ok = false;
    for (size_t k = 0; k < size_t(count); ++k)
      if (!DecodeOne(*m.node, c, out, depth + 1, true)) return false;
  }
  return true;
}

bool DecodeMembersNamed(const ValueNode& node, EntryCursor& c, std::vector<NamedValues>& scope,
                        int depth) {
  if (depth > kMaxDepth) return c.ok = false;
  std::vector<double> counts(node.members.size(), 0);
  for (size_t i = 0; i < node.members.size(); ++i) {
    const ValueNode::Member& m = node.members[i];
    if (m.base && m.node->kind == ValueNode::kObject) {
      uint16_t version = 0;
      const char* end = nullptr;
      if (m.node->header && !ReadHeader(c, &version, &end)) return false;
      if (!DecodeMembersNamed(*m.node, c, scope, depth + 1) || !Finish(c, end)) return false;
      continue;
    }
    std::vector<double> values;
    if (m.countMember >= 0) {
      if (!DecodeCountedMember(m, counts[size_t(m.countMember)], c, values, depth)) return false;
    } else if (!DecodeValue(*m.node, c, values, depth + 1)) {
      return false;
    }
    if (values.size() == 1) counts[i] = values[0];
    auto it = scope.begin();
    while (it != scope.end() && it->name != m.name) ++it;
    if (it != scope.end())
      it->values = std::move(values);
    else
      scope.push_back({m.name, std::move(values)});
  }
  return true;
}

bool DecodeMembers(const ValueNode& node, EntryCursor& c, std::vector<double>& out, int depth) {
  if (c.uniqueNames) {
    std::vector<NamedValues> scope;
    if (!DecodeMembersNamed(node, c, scope, depth)) return false;
    for (const NamedValues& v : scope) out.insert(out.end(), v.values.begin(), v.values.end());
    return true;
  }
  // Basic members' last values, for the arrays they count.
  std::vector<double> counts(node.members.size(), 0);
  for (size_t i = 0; i < node.members.size(); ++i) {
    const ValueNode::Member& m = node.members[i];
    const size_t before = out.size();
    if (m.countMember >= 0) {
      if (!DecodeCountedMember(m, counts[size_t(m.countMember)], c, out, depth)) return false;
    } else if (!DecodeValue(*m.node, c, out, depth + 1)) {
      return false;
    }
    if (out.size() == before + 1) counts[i] = out.back();
  }
  return true;
}

// Member-wise streaming puts the element class's version first, and its checksum when the
// version is not positive.
bool SkipElementVersion(EntryCursor& c) {
  if (!c.Need(2)) return false;
  const int16_t elementVersion = be::Get<int16_t>(c.p);
  c.p += 2;
  if (elementVersion > 0) return true;
  if (!c.Need(4)) return false;
  c.p += 4;
  return true;
}

// A collection's count and elements, after its header (and element version when member-wise).
bool DecodeCollectionBody(const ValueNode& node, EntryCursor& c, std::vector<double>& out,
                          int depth, bool memberWise) {
  size_t n = 0;
  if (!ReadCount(c, &n)) return false;
  if (node.kind == ValueNode::kMap) {
    if (memberWise) {
      // The keys, then the values (an empty map streams neither).
      for (const ValueNode* part : {node.elem.get(), node.value.get()})
        if (n > 0 && !DecodeMemberArray(*part, n, c, out, depth + 1)) return false;
    } else {
      for (size_t i = 0; i < n; ++i)
        if (!DecodeValue(*node.elem, c, out, depth + 1) ||
            !DecodeValue(*node.value, c, out, depth + 1))
          return false;
    }
    return true;
  }
  const ValueNode& e = *node.elem;
  if (e.kind == ValueNode::kBasic && e.repeat == 1)
    return DecodeBasics(e.type == 9 ? 5 : e.type, n, c, out);
  if (memberWise && e.kind == ValueNode::kObject) {
    // Member by member: each member of every element, the elements without headers.
    for (const ValueNode::Member& m : e.members) {
      if (m.countMember >= 0) return c.ok = false;
      if (n > 0 && !DecodeMemberArray(*m.node, n, c, out, depth + 1)) return false;
    }
    return true;
  }
  for (size_t i = 0; i < n; ++i)
    if (!DecodeValue(e, c, out, depth + 1)) return false;
  return true;
}

// An object through a pointer: 0 for null; else a byte count, the class tag with the class
// name, and the object. Only the pointer's own class, named in place, is decoded.
bool DecodePointee(const ValueNode& node, EntryCursor& c, std::vector<double>& out, int depth) {
  if (!c.Need(4)) return false;
  const uint32_t tag = be::Get<uint32_t>(c.p);
  c.p += 4;
  if (tag == 0) return true;
  static const std::string kReference = "an object met before, through a pointer, is not decoded";
  if (!(tag & kByteCountMask)) {
    c.problem = &kReference;
    return c.ok = false;
  }
  const size_t count = tag & ~kByteCountMask;
  if (count < 4 || !c.Need(count)) return c.ok = false;
  const char* end = c.p + count;
  const uint32_t classTag = be::Get<uint32_t>(c.p);
  c.p += 4;
  if (classTag != 0xFFFFFFFFu) {
    static const std::string kClassReference =
        "an object whose class is named earlier in the buffer, through a pointer, is not decoded";
    c.problem = &kClassReference;
    return c.ok = false;
  }
  const char* nul = static_cast<const char*>(std::memchr(c.p, 0, size_t(end - c.p)));
  if (!nul) return c.ok = false;
  const std::string cls(c.p, nul);
  c.p = nul + 1;
  const bool sameFamily = cls == node.why || (node.elem && node.elem->kind == ValueNode::kList &&
                                               (cls == "TList" || cls == "THashList"));
  if (!node.elem || !sameFamily) {
    static const std::string kOther = "an object of a class other than its pointer's is not decoded";
    static const std::string kNoLayout = "an object through a pointer has no layout in the file";
    c.problem = node.elem ? &kOther : &kNoLayout;
    return c.ok = false;
  }
  return DecodeOne(*node.elem, c, out, depth + 1, true) && Finish(c, end);
}

bool DecodeOne(const ValueNode& node, EntryCursor& c, std::vector<double>& out, int depth,
               bool withHeader) {
  if (depth > kMaxDepth) return c.ok = false;
  switch (node.kind) {
    case ValueNode::kBasic:
      return DecodeBasics(node.type == 9 ? 5 : node.type, 1, c, out);
    case ValueNode::kTruncated: {
      const size_t w = node.truncated.Bytes();
      if (!c.Need(w)) return false;
      out.push_back(node.truncated.Decode(c.p));
      c.p += w;
      return true;
    }
    case ValueNode::kString: {
      const char* end = nullptr;
      uint16_t version = 0;
      if (withHeader && node.header && c.Left() >= 4 && (be::Get<uint32_t>(c.p) & kByteCountMask) &&
          !ReadHeader(c, &version, &end))
        return false;
      if (!c.Need(1)) return false;
      size_t n = static_cast<unsigned char>(*c.p++);
      if (n == 255) {
        if (!c.Need(4)) return false;
        const int32_t len = be::Get<int32_t>(c.p);
        c.p += 4;
        if (len < 0) return c.ok = false;
        n = size_t(len);
      }
      if (!c.Need(n)) return false;
      c.p += n;
      out.push_back(double(n));
      return Finish(c, end);
    }
    case ValueNode::kTObject: {
      uint16_t version = 0;
      const char* end = nullptr;
      if (!ReadHeader(c, &version, &end) || !c.Need(8)) return false;
      const uint32_t bits = be::Get<uint32_t>(c.p + 4);
      c.p += 8;
      if ((bits & kIsReferenced) && !c.Need(2)) return false;
      if (bits & kIsReferenced) c.p += 2;
      return Finish(c, end);
    }
    case ValueNode::kPointer:
      return DecodePointee(node, c, out, depth);
    case ValueNode::kRef: {
      // TRef streams TObject (no byte count), then the process id or, with kHasUUID, a UUID.
      if (!c.Need(10)) return false;
      const uint32_t bits = be::Get<uint32_t>(c.p + 6);
      c.p += 10;
      if ((bits & kIsReferenced) && !c.Need(2)) return false;
      if (bits & kIsReferenced) c.p += 2;
      if (bits & kHasUUID) {
        static const ValueNode uuid = [] { ValueNode t; t.kind = ValueNode::kString; t.type = 65; return t; }();
        return DecodeOne(uuid, c, out, depth + 1, false);
      }
      return DecodeBasics(12, 1, c, out);
    }
    case ValueNode::kList: {
      uint16_t version = 0;
      const char* end = nullptr;
      if (!ReadHeader(c, &version, &end)) return false;
      static const std::string kListKind = "TList";
      if (c.uniqueNames) out.push_back(double(kListKind.size()));
      if (version > 3) {
        static const ValueNode tobject = [] { ValueNode t; t.kind = ValueNode::kTObject; return t; }();
        static const ValueNode name = [] { ValueNode t; t.kind = ValueNode::kString; t.type = 65; return t; }();
        std::vector<double> ignored;
        if (!DecodeOne(tobject, c, ignored, depth + 1, true) || !DecodeOne(name, c, out, depth + 1, false))
          return false;
        size_t n = 0;
        if (!ReadCount(c, &n)) return false;
        // Objects of any class may follow: only an empty list is decoded.
        if (n > 0) {
          static const std::string kWhy = "objects inside a list are not decoded";
          c.problem = &kWhy;
          return c.ok = false;
        }
      }
      return Finish(c, end);
    }
    case ValueNode::kObject: {
      uint16_t version = 0;
      const char* end = nullptr;
      if (withHeader && node.header && !ReadHeader(c, &version, &end)) return false;
      return DecodeMembers(node, c, out, depth) && Finish(c, end);
    }
    case ValueNode::kUnknown:
      c.problem = &node.why;
      return c.ok = false;
    case ValueNode::kCollection:
    case ValueNode::kMap: {
      uint16_t version = 0;
      const char* end = nullptr;
      if (withHeader && node.header && !ReadHeader(c, &version, &end)) return false;
      const bool memberWise = (version & kMemberWise) != 0;
      if (memberWise && !SkipElementVersion(c)) return false;
      return DecodeCollectionBody(node, c, out, depth, memberWise) && Finish(c, end);
    }
  }
  return c.ok = false;
}

}  // namespace

bool IsSharedHeaderKind(const ValueNode& node) {
  return node.kind == ValueNode::kCollection || node.kind == ValueNode::kMap ||
         (node.kind == ValueNode::kString && (node.header || node.type == 365));
}

bool DecodeMemberArray(const ValueNode& node, size_t n, EntryCursor& c, std::vector<double>& out,
                       int depth) {
  if (!IsSharedHeaderKind(node)) {
    for (size_t i = 0; i < n; ++i)
      if (!DecodeValue(node, c, out, depth)) return false;
    return true;
  }
  // Collections and std::strings of n objects: one byte count and version for all of them
  // (and one element version when member-wise), then each one's body.
  uint16_t version = 0;
  const char* end = nullptr;
  if (!ReadHeader(c, &version, &end)) return false;
  const bool memberWise = node.kind != ValueNode::kString && (version & kMemberWise) != 0;
  if (memberWise && !SkipElementVersion(c)) return false;
  for (size_t i = 0; i < n; ++i) {
    const bool ok = node.kind == ValueNode::kString
                        ? DecodeOne(node, c, out, depth + 1, false)
                        : DecodeCollectionBody(node, c, out, depth + 1, memberWise);
    if (!ok) return false;
  }
  return Finish(c, end);
}

bool DecodeValue(const ValueNode& node, EntryCursor& c, std::vector<double>& out, int depth) {
  if (node.repeat == 1) return DecodeOne(node, c, out, depth, true);
  if (node.kind == ValueNode::kBasic) return DecodeBasics(node.type == 9 ? 5 : node.type, size_t(node.repeat), c, out);
  for (int i = 0; i < node.repeat; ++i)
    if (!DecodeOne(node, c, out, depth, true)) return false;
  return true;
}

namespace {
// How deep a compiled value may nest: well inside what the tree decoder accepts, so that
// every value the steps decode, the tree would decode the same way.
constexpr int kMaxCompiledDepth = 32;
}  // namespace

void CompiledValue::AddRun(int type, unsigned count) {
  // Runs fuse only within one stretch of steps: never into an object or collection closed before.
  if (steps_.size() > fuseFrom_ && steps_.back().op == kRun && steps_.back().type == type) {
    steps_.back().count += count;
    return;
  }
  Step s;
  s.op = kRun;
  s.type = type;
  s.count = count;
  steps_.push_back(s);
}

bool CompiledValue::Compile(const ValueNode& node) {
  steps_.clear();
  fuseFrom_ = 0;
  if (!Add(node, 0)) {
    steps_.clear();
    return false;
  }
  return true;
}

// Appends the steps of one value as DecodeValue reads it (its header read when it has one).
bool CompiledValue::Add(const ValueNode& node, int depth) {
  if (depth > kMaxCompiledDepth || node.repeat < 1 || node.repeat > 64) return false;
  if (node.kind == ValueNode::kBasic) {
    const int type = node.type == 9 ? 5 : node.type;
    if (BasicTypeSize(type) == 0) return false;
    AddRun(type, unsigned(node.repeat));
    return true;
  }
  if (node.kind == ValueNode::kTruncated) {
    Step s;
    s.op = kTruncated;
    s.truncated = node.truncated;
    s.count = unsigned(node.repeat);
    steps_.push_back(s);
    return true;
  }
  for (int r = 0; r < node.repeat; ++r) {
    switch (node.kind) {
      case ValueNode::kString: {
        Step s;
        s.op = kString;
        s.header = node.header;
        steps_.push_back(s);
        break;
      }
      case ValueNode::kTObject: {
        Step s;
        s.op = kTObject;
        steps_.push_back(s);
        break;
      }
      case ValueNode::kObject: {
        const size_t at = steps_.size();
        Step s;
        s.op = kBegin;
        s.header = node.header;
        steps_.push_back(s);
        for (const ValueNode::Member& m : node.members)
          if (m.countMember >= 0 || !m.node || !Add(*m.node, depth + 1)) return false;
        steps_[at].skip = unsigned(steps_.size());
        fuseFrom_ = steps_.size();
        break;
      }
      case ValueNode::kCollection: {
        if (!node.elem) return false;
        const size_t at = steps_.size();
        Step s;
        s.op = kCollection;
        s.header = node.header;
        const ValueNode& e = *node.elem;
        if (e.kind == ValueNode::kBasic && e.repeat == 1) {
          s.type = e.type == 9 ? 5 : e.type;
          if (BasicTypeSize(s.type) == 0) return false;
          s.skip = unsigned(at + 1);
          steps_.push_back(s);
          break;
        }
        steps_.push_back(s);
        if (!Add(e, depth + 1)) return false;
        steps_[at].skip = unsigned(steps_.size());
        fuseFrom_ = steps_.size();
        break;
      }
      default:
        return false;
    }
  }
  return true;
}

CompiledValue::Result CompiledValue::Run(size_t from, size_t to, EntryCursor& c,
                                         std::vector<double>& out) const {
  for (size_t i = from; i < to;) {
    const Step& s = steps_[i];
    switch (s.op) {
      case kRun:
        if (s.count == 1 && s.type == 8) {
          // The commonest member, a double, without the general run's resize.
          if (!c.Need(8)) return kFailed;
          out.push_back(be::Get<double>(c.p));
          c.p += 8;
        } else if (!DecodeBasics(s.type, s.count, c, out)) {
          return kFailed;
        }
        ++i;
        break;
      case kTruncated: {
        const size_t w = s.truncated.Bytes();
        for (unsigned k = 0; k < s.count; ++k) {
          if (!c.Need(w)) return kFailed;
          out.push_back(s.truncated.Decode(c.p));
          c.p += w;
        }
        ++i;
        break;
      }
      case kString: {
        const char* end = nullptr;
        uint16_t version = 0;
        if (s.header && c.Left() >= 4 && (be::Get<uint32_t>(c.p) & kByteCountMask) &&
            !ReadHeader(c, &version, &end))
          return kFailed;
        if (!c.Need(1)) return kFailed;
        size_t n = static_cast<unsigned char>(*c.p++);
        if (n == 255) {
          if (!c.Need(4)) return kFailed;
          const int32_t len = be::Get<int32_t>(c.p);
          c.p += 4;
          if (len < 0) return kFailed;
          n = size_t(len);
        }
        if (!c.Need(n)) return kFailed;
        c.p += n;
        out.push_back(double(n));
        if (!Finish(c, end)) return kFailed;
        ++i;
        break;
      }
      case kTObject: {
        uint16_t version = 0;
        const char* end = nullptr;
        if (!ReadHeader(c, &version, &end) || !c.Need(8)) return kFailed;
        const uint32_t bits = be::Get<uint32_t>(c.p + 4);
        c.p += 8;
        if (bits & kIsReferenced) {
          if (!c.Need(2)) return kFailed;
          c.p += 2;
        }
        if (!Finish(c, end)) return kFailed;
        ++i;
        break;
      }
      case kBegin: {
        uint16_t version = 0;
        const char* end = nullptr;
        if (s.header && !ReadHeader(c, &version, &end)) return kFailed;
        const Result r = Run(i + 1, s.skip, c, out);
        if (r != kDone) return r;
        if (!Finish(c, end)) return kFailed;
        i = s.skip;
        break;
      }
      case kCollection: {
        uint16_t version = 0;
        const char* end = nullptr;
        if (s.header && !ReadHeader(c, &version, &end)) return kFailed;
        if (version & kMemberWise) return kNotCovered;
        size_t n = 0;
        if (!ReadCount(c, &n)) return kFailed;
        const Step* inner = i + 2 == s.skip ? &steps_[i + 1] : nullptr;
        if (s.type > 0) {
          if (!DecodeBasics(s.type, n, c, out)) return kFailed;
        } else if (inner && inner->op == kCollection && inner->type > 0 && !inner->header) {
          // Collections of collections of basic values (vector<vector<float> >): each inner
          // one's count and run, in this loop.
          for (size_t k = 0; k < n; ++k) {
            size_t m = 0;
            if (!ReadCount(c, &m) || !DecodeBasics(inner->type, m, c, out)) return kFailed;
          }
        } else {
          for (size_t k = 0; k < n; ++k) {
            const Result r = Run(i + 1, s.skip, c, out);
            if (r != kDone) return r;
          }
        }
        if (!Finish(c, end)) return kFailed;
        i = s.skip;
        break;
      }
    }
  }
  return kDone;
}

CompiledValue::Result CompiledValue::Decode(EntryCursor& c, std::vector<double>& out) const {
  // Objects keyed by member name keep the last of repeated names: the tree's work.
  if (c.uniqueNames || steps_.empty()) return kNotCovered;
  const char* start = c.p;
  const std::string* problem = c.problem;
  const size_t before = out.size();
  const Result r = Run(0, steps_.size(), c, out);
  if (r == kFailed) c.ok = false;
  if (r == kNotCovered) {
    c.p = start;
    c.ok = true;
    c.problem = problem;
    out.resize(before);
  }
  return r;
}

}  // namespace rootlite
