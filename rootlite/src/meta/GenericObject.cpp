// Reading objects element by element through the layouts their file declares.
#include "meta/GenericObject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "TBuffer.h"
#include "TCollection.h"
#include "TNamed.h"
#include "TObjArray.h"
#include "TString.h"
#include "core/LayoutSource.h"
#include "meta/ClassLayouts.h"
#include "meta/StreamerInfo.h"

namespace rootlite {

namespace {

// ROOT's element type codes.
enum : int {
  kBase = 0, kChar = 1, kShort = 2, kInt = 3, kLong = 4, kFloat = 5, kCounter = 6,
  kCharStar = 7, kDouble = 8, kDouble32 = 9, kLegacyChar = 10, kUChar = 11, kUShort = 12,
  kUInt = 13, kULong = 14, kBits = 15, kLong64 = 16, kULong64 = 17, kBool = 18, kFloat16 = 19,
  kOffsetL = 20, kOffsetP = 40, kObject = 61, kAny = 62, kObjectp = 63, kObjectP = 64,
  kTString = 65, kTObject = 66, kTNamed = 67, kAnyp = 68, kAnyP = 69, kAnyPnoVT = 70,
  kSTLp = 71, kSTL = 300, kSTLstring = 365, kStreamer = 500, kStreamLoop = 501
};
constexpr Version_t kStreamedMemberWise = 0x4000;

bool Fail(TBuffer& b, const std::string& what) {
  b.SetError(what.c_str());
  return false;
}

// Bytes one value of a basic type code takes in a record (Double32 and Float16 as written
// without a range), or 0 for a code that is no basic type.
int BasicSize(int code) {
  switch (code) {
    case kChar: case kUChar: case kLegacyChar: case kBool: return 1;
    case kShort: case kUShort: return 2;
    case kInt: case kUInt: case kCounter: case kBits: case kFloat: case kDouble32: return 4;
    case kFloat16: return 3;
    case kLong: case kULong: case kLong64: case kULong64: case kDouble: return 8;
    default: return 0;
  }
}

// The size a layout gives one value of a basic member in memory.
int MemorySize(int code) {
  switch (code) {
    case kDouble32: return 8;
    case kFloat16: return 4;
    case kLong: case kULong: return 0;  // 4 or 8 by the writer's platform: not checked
    default: return BasicSize(code);
  }
}


// Double32_t and Float16_t members may declare a range and a bit count in their comment,
// "[xmin,xmax,nbits]", which changes how they are stored.
struct Packing {
  double xmin = 0, xmax = 0;
  int nbits = 0;     // 0: not given
  double factor = 0; // > 0: an unsigned integer scaled into [xmin, xmax]
};

Packing PackingOf(const std::string& title) {
  Packing p;
  const size_t open = title.find('[');
  const size_t close = title.find(']');
  if (open != 0 || close == std::string::npos) return p;
  const std::string inner = title.substr(1, close - 1);
  const size_t c1 = inner.find(',');
  if (c1 == std::string::npos) return p;  // an array dimension, not a range
  char* end = nullptr;
  p.xmin = std::strtod(inner.c_str(), &end);
  p.xmax = std::strtod(inner.c_str() + c1 + 1, &end);
  const size_t c2 = inner.find(',', c1 + 1);
  p.nbits = c2 == std::string::npos ? 32 : std::atoi(inner.c_str() + c2 + 1);
  if (p.nbits < 2 || p.nbits > 32) p.nbits = 32;
  if (p.xmax > p.xmin) p.factor = double(1ull << p.nbits) / (p.xmax - p.xmin);
  return p;
}

// A float stored as its exponent byte and nbits of mantissa with the sign above them.
double ReadTruncated(TBuffer& b, int nbits) {
  UChar_t exponent = 0;
  UShort_t mantissa = 0;
  b >> exponent >> mantissa;
  if (nbits < 2 || nbits > 14) nbits = 12;
  const uint32_t bits = (uint32_t(exponent) << 23) | ((mantissa & ((1u << (nbits + 1)) - 1)) << (23 - nbits));
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return (mantissa & (1u << (nbits + 1))) ? -f : f;
}

void ReadBasic(TBuffer& b, int code, const Packing& pack, GenericMember& m) {
  switch (code) {
    case kChar: { Char_t v = 0; b >> v; m.integers.push_back(v); break; }
    case kUChar: case kLegacyChar: { UChar_t v = 0; b >> v; m.integers.push_back(v); break; }
    case kBool: { Bool_t v = kFALSE; b >> v; m.integers.push_back(v); break; }
    case kShort: { Short_t v = 0; b >> v; m.integers.push_back(v); break; }
    case kUShort: { UShort_t v = 0; b >> v; m.integers.push_back(v); break; }
    case kInt: case kCounter: { Int_t v = 0; b >> v; m.integers.push_back(v); break; }
    case kUInt: case kBits: { UInt_t v = 0; b >> v; m.integers.push_back(v); break; }
    case kLong: case kLong64: { Long64_t v = 0; b >> v; m.integers.push_back(v); break; }
    case kULong: case kULong64: {
      ULong64_t v = 0;
      b >> v;
      m.integers.push_back(static_cast<Long64_t>(v));
      break;
    }
    case kFloat: { Float_t v = 0; b >> v; m.reals.push_back(v); break; }
    case kDouble: { Double_t v = 0; b >> v; m.reals.push_back(v); break; }
    case kDouble32: case kFloat16: {
      if (pack.factor > 0) {
        UInt_t v = 0;
        b >> v;
        m.reals.push_back(v / pack.factor + pack.xmin);
      } else if (code == kDouble32 && pack.nbits == 0) {
        Float_t v = 0;
        b >> v;
        m.reals.push_back(v);
      } else {
        m.reals.push_back(ReadTruncated(b, pack.nbits ? pack.nbits : 12));
      }
      break;
    }
    default: break;
  }
}

// Bytes n values of a basic type take at least: enough to refuse counts the record cannot hold.
bool Fits(TBuffer& b, Long64_t n, int code) {
  return n >= 0 && double(n) * BasicSize(code) <= double(b.Remaining());
}

// The TArray family streams a count and its values, without a version.
int ArrayKind(const std::string& cls) {
  static const struct { const char* name; int code; } kArrays[] = {
      {"TArrayC", kChar}, {"TArrayS", kShort}, {"TArrayI", kInt}, {"TArrayL", kLong},
      {"TArrayL64", kLong64}, {"TArrayF", kFloat}, {"TArrayD", kDouble}};
  for (const auto& a : kArrays)
    if (cls == a.name) return a.code;
  return -1;
}

bool ReadArrayObject(TBuffer& b, int code, GenericMember& m) {
  Int_t n = 0;
  b >> n;
  if (b.HasError()) return false;
  if (!Fits(b, n, code)) return Fail(b, "array length " + std::to_string(n) + " of " + m.name + " past the record");
  for (Int_t i = 0; i < n && !b.HasError(); ++i) ReadBasic(b, code, Packing(), m);
  return !b.HasError();
}

// The object m took last, read in full into a generic one, belongs to it. A collection owns
// the elements read in full into it; one that also holds references (a geometry manager's
// list of volumes, read as the nodes of other volumes) cannot, since an owner deletes every
// element: m then owns the collection apart from its other objects, and those elements.
void Adopt(TBuffer& b, GenericObject* owner, GenericMember& m) {
  TObject* obj = m.objects.back();
  b.NoteReadInto(owner, obj);
  auto* coll = dynamic_cast<TCollection*>(obj);
  if (!coll) return;
  std::vector<TObject*> own;
  bool references = false;
  auto* array = dynamic_cast<TObjArray*>(coll);
  for (Int_t i = 0; i < coll->GetSize(); ++i) {
    TObject* e = array ? array->UncheckedAt(i) : coll->At(i);
    if (!e) continue;
    if (!b.WasReadInto(coll, e))
      references = true;
    else if (std::find(own.begin(), own.end(), e) == own.end())
      own.push_back(e);
  }
  if (!references) {
    coll->SetOwner(kTRUE);
    return;
  }
  coll->SetOwner(kFALSE);
  m.owned.back() = false;
  m.sharing.push_back(coll);
  m.sharedElements.insert(m.sharedElements.end(), own.begin(), own.end());
}

std::string StripPointer(std::string t) {
  while (!t.empty() && (t.back() == '*' || t.back() == ' ')) t.pop_back();
  return t;
}

// The basic type code of a standard container's element type name, or 0.
int BasicCodeOf(const std::string& t) {
  static const struct { const char* name; int code; } kTypes[] = {
      {"char", kChar}, {"unsigned char", kUChar}, {"short", kShort}, {"unsigned short", kUShort},
      {"int", kInt}, {"unsigned int", kUInt}, {"long", kLong}, {"unsigned long", kULong},
      {"long long", kLong64}, {"Long64_t", kLong64}, {"unsigned long long", kULong64},
      {"ULong64_t", kULong64}, {"float", kFloat}, {"double", kDouble}, {"bool", kBool},
      {"Double32_t", kDouble32}, {"Float16_t", kFloat16}, {"Int_t", kInt}, {"UInt_t", kUInt},
      {"Float_t", kFloat}, {"Double_t", kDouble}, {"Short_t", kShort}, {"Bool_t", kBool}};
  for (const auto& k : kTypes)
    if (t == k.name) return k.code;
  return 0;
}

StreamerElementRecord BasicElement(const char* name, int type, int size, const char* typeName) {
  StreamerElementRecord e;
  e.elementClass = "TStreamerBasicType";
  e.name = name;
  e.type = type;
  e.size = size;
  e.typeName = typeName;
  return e;
}

StreamerElementRecord BaseElement(const char* name, int version) {
  StreamerElementRecord e;
  e.elementClass = "TStreamerBase";
  e.name = name;
  e.type = std::strcmp(name, "TObject") == 0 ? kTObject : kBase;
  e.typeName = "BASE";
  e.baseVersion = version;
  return e;
}

// Layouts of ROOT core classes that files may leave out of their records, for the versions
// ROOT declares: TTime.h (one Long64_t); TMatrixTBase.h v5 (TObject, the shape, the
// tolerance) and TMatrixT.h v4 (its base, then fElements counted by fNelems), for double and
// float.
const StreamerInfoRecord* CoreLayout(const std::string& className, int version) {
  static const std::vector<StreamerInfoRecord> kCore = [] {
    std::vector<StreamerInfoRecord> core;
    StreamerInfoRecord time;
    time.className = "TTime";
    time.version = 2;
    time.elements = {BasicElement("fMilliSec", kLong64, 8, "Long64_t")};
    core.push_back(time);
    for (const bool isDouble : {true, false}) {
      const char* element = isDouble ? "double" : "float";
      const int code = isDouble ? kDouble : kFloat;
      const int size = isDouble ? 8 : 4;
      StreamerInfoRecord base;
      base.className = std::string("TMatrixTBase<") + element + ">";
      base.version = 5;
      base.elements = {BaseElement("TObject", 1)};
      for (const char* n : {"fNrows", "fNcols", "fRowLwb", "fColLwb", "fNelems", "fNrowIndex"})
        base.elements.push_back(BasicElement(n, kInt, 4, "int"));
      base.elements.push_back(BasicElement("fTol", code, size, element));
      core.push_back(base);
      StreamerInfoRecord matrix;
      matrix.className = std::string("TMatrixT<") + element + ">";
      matrix.version = 4;
      StreamerElementRecord values = BasicElement("fElements", kOffsetP + code, size, (std::string(element) + "*").c_str());
      values.elementClass = "TStreamerBasicPointer";
      values.countName = "fNelems";
      values.countClass = base.className;
      values.countVersion = 5;
      matrix.elements = {BaseElement(base.className.c_str(), 5), values};
      core.push_back(matrix);
    }
    return core;
  }();
  for (const StreamerInfoRecord& r : kCore)
    if (r.className == className && r.version == version) return &r;
  return nullptr;
}

}  // namespace

Double_t GenericMember::Number(size_t i) const {
  if (i < integers.size()) return Double_t(integers[i]);
  if (i < reals.size()) return reals[i];
  return 0;
}

size_t GenericMember::Count() const {
  return integers.size() + reals.size() + strings.size() + objects.size();
}

GenericObject::GenericObject(const char* className) : fClassName(className ? className : "") {}

GenericObject::~GenericObject() {
  for (GenericMember& m : fMembers) {
    for (size_t i = 0; i < m.objects.size(); ++i)
      if (m.owned[i]) delete m.objects[i];
    // The collections first: they only let go of their elements.
    for (TCollection* c : m.sharing) delete c;
    for (TObject* e : m.sharedElements) delete e;
  }
}

const GenericMember* GenericObject::FindMember(const std::string& name) const {
  for (const GenericMember& m : fMembers)
    if (m.name == name) return &m;
  for (const auto& base : fBases)
    if (const GenericMember* m = base->FindMember(name)) return m;
  return nullptr;
}

const GenericObject* GenericObject::FindBase(const std::string& className) const {
  for (const auto& base : fBases) {
    if (base->fClassName == className) return base.get();
    if (const GenericObject* deeper = base->FindBase(className)) return deeper;
  }
  return nullptr;
}

const char* GenericObject::GetName() const {
  const GenericMember* m = FindMember("fName");
  return m && !m->strings.empty() ? m->strings[0].c_str() : ClassName();
}

const char* GenericObject::GetTitle() const {
  const GenericMember* m = FindMember("fTitle");
  return m && !m->strings.empty() ? m->strings[0].c_str() : "";
}

void GenericObject::Print(Option_t*) const {
  std::printf("OBJ: %s\t%s\t%s (version %d, read by its file's layout)\n", ClassName(), GetName(),
              GetTitle(), int(fVersion));
  PrintMembers(1);
  std::fflush(stdout);
}

void GenericObject::PrintMembers(int indent) const {
  const std::string pad(size_t(2 * indent), ' ');
  for (const auto& base : fBases) {
    std::printf("%s%s (base, version %d)\n", pad.c_str(), base->ClassName(), int(base->fVersion));
    base->PrintMembers(indent + 1);
  }
  constexpr size_t kShown = 10;
  for (const GenericMember& m : fMembers) {
    std::string values;
    size_t shown = 0;
    auto add = [&](const std::string& v) {
      if (shown++ < kShown) values += (values.empty() ? "" : " ") + v;
    };
    for (Long64_t v : m.integers) add(std::to_string(v));
    for (Double_t v : m.reals) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%g", v);
      add(buf);
    }
    for (const std::string& v : m.strings) add("\"" + v + "\"");
    for (const TObject* o : m.objects) add(o ? std::string(o->ClassName()) + " " + o->GetName() : "null");
    if (shown > kShown) values += " ... (" + std::to_string(shown) + " values)";
    if (m.skipped) values = "(not decoded)";
    std::printf("%s%-20s %s\n", pad.c_str(), m.name.c_str(), values.c_str());
  }
}

void GenericObject::Streamer(TBuffer& b) {
  if (b.IsWriting()) {
    WriteRecord(b);
    return;
  }
  ReadRecord(b, 0);
}

bool GenericObject::ReadRecord(TBuffer& b, int depth) {
  if (depth > kMaxDepth) return Fail(b, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
  UInt_t start = 0, bcnt = 0;
  fVersion = b.ReadVersion(&start, &bcnt);
  if (b.HasError()) return false;
  if (IsSymmetricMatrix(fClassName)) return ReadSymmetricMatrix(b, start, bcnt);
  if (fClassName == "RooLinkedList") return ReadRooLinkedList(b, start, bcnt);
  if (fClassName == "TMap") return ReadMap(b, start, bcnt);
  if (IsKeptWhole(fClassName)) return ReadWhole(b, start, bcnt);
  if (fClassName == "TClonesArray") return ReadClones(b, start, bcnt, depth);
  const StreamerInfoRecord* layout = nullptr;
  const LayoutSource* layouts = b.GetLayoutSource();
  if (fVersion <= 0 && bcnt >= sizeof(Version_t) + sizeof(UInt_t) && layouts) {
    // A class without a version of its own: the checksum of its layout follows, when the
    // file declares one with it.
    const Int_t at = b.Length();
    UInt_t checksum = 0;
    b >> checksum;
    layout = layouts->FindLayoutByChecksum(fClassName.c_str(), checksum);
    if (!layout) b.SetBufferOffset(at);
    fChecksumFollows = layout != nullptr;
  }
  if (!layout) layout = b.GetFileLayout(fClassName.c_str(), fVersion);
  fBuiltInLayout = false;
  if (!layout) {
    // A ROOT class the dictionary holds, of the version it holds (a TNamed base of a class
    // whose file declares only the class itself): its layout is ROOT's.
    const ClassLayout* known = FindClassLayout(fClassName);
    if (known && known->info.version == fVersion && !known->streamedByHand) layout = &known->info;
  }
  if (!layout) {
    layout = CoreLayout(fClassName, fVersion);
    if (!layout) layout = OwnRecordLayout(fClassName, fVersion);
    fBuiltInLayout = layout != nullptr;
  }
  if (!layout)
    return Fail(b, "the file declares no layout for class " + fClassName + " version " +
                       std::to_string(fVersion));
  if (!ReadElements(b, *layout, depth)) return false;
  if (bcnt && b.Length() != Int_t(start + bcnt))
    return Fail(b, "the layout of " + fClassName + " version " + std::to_string(fVersion) +
                       " does not match its record's byte count");
  fLayout = KeepLayout(*layout);
  return true;
}

bool GenericObject::IsSymmetricMatrix(const std::string& className) {
  return className == "TMatrixTSym<double>" || className == "TMatrixTSym<float>";
}

bool GenericObject::ReadSymmetricMatrix(TBuffer& b, UInt_t start, UInt_t bcnt) {
  // ROOT streams a symmetric matrix by hand: under its version, the members of
  // TMatrixTBase<T> by that version's layout, then the upper triangle row by row.
  const bool isDouble = fClassName == "TMatrixTSym<double>";
  const std::string base = isDouble ? "TMatrixTBase<double>" : "TMatrixTBase<float>";
  const StreamerInfoRecord* layout = b.GetFileLayout(base.c_str(), fVersion);
  if (!layout) layout = CoreLayout(base, fVersion);
  if (!layout)
    return Fail(b, "the file declares no layout for class " + base + " version " + std::to_string(fVersion));
  const std::string name = fClassName;
  if (!ReadElements(b, *layout, 1)) return false;
  fClassName = name;
  const GenericMember* rows = FindMember("fNrows");
  const GenericMember* cols = FindMember("fNcols");
  if (!rows || !cols || rows->integers.size() != 1 || cols->integers.size() != 1)
    return Fail(b, fClassName + ": its layout gives no fNrows and fNcols");
  const Long64_t nr = rows->integers[0], nc = cols->integers[0];
  if (nr < 0 || nc != nr || !Fits(b, nr * (nr + 1) / 2, isDouble ? kDouble : kFloat))
    return Fail(b, fClassName + ": a " + std::to_string(nr) + " x " + std::to_string(nc) +
                       " symmetric matrix does not fit its record");
  GenericMember elements;
  elements.name = "fElements";
  elements.typeName = isDouble ? "double*" : "float*";
  elements.type = kOffsetP + (isDouble ? kDouble : kFloat);
  elements.reals.assign(size_t(nr * nc), 0);
  for (Long64_t i = 0; i < nr; ++i)
    for (Long64_t j = i; j < nc; ++j) {
      Double_t v = 0;
      if (isDouble) {
        b >> v;
      } else {
        Float_t f = 0;
        b >> f;
        v = f;
      }
      elements.reals[size_t(i * nc + j)] = elements.reals[size_t(j * nc + i)] = v;
    }
  fMembers.push_back(std::move(elements));
  if (b.HasError()) return false;
  if (bcnt && b.Length() != Int_t(start + bcnt))
    return Fail(b, fClassName + ": the matrix does not fill its record's byte count");
  return true;
}

void GenericObject::ReadTObjectPart(TBuffer& b, GenericObject& base) {
  b.ReadVersion();
  GenericMember id, bits;
  id.name = "fUniqueID";
  id.typeName = "unsigned int";
  id.type = kUInt;
  bits.name = "fBits";
  bits.typeName = "unsigned int";
  bits.type = kBits;
  ReadBasic(b, kUInt, Packing(), id);
  ReadBasic(b, kBits, Packing(), bits);
  if (!bits.integers.empty() && (bits.integers[0] & kIsReferenced)) {
    UShort_t pidf = 0;
    b >> pidf;
  }
  if (!id.integers.empty()) SetUniqueID(UInt_t(id.integers[0]));
  base.fVersion = 1;
  base.fMembers.push_back(std::move(id));
  base.fMembers.push_back(std::move(bits));
}

bool GenericObject::ReadRooLinkedList(TBuffer& b, UInt_t start, UInt_t bcnt) {
  if (fVersion < 1 || fVersion > 3)
    return Fail(b, "RooLinkedList version " + std::to_string(fVersion) + " is not one rootlite reads");
  if (const StreamerInfoRecord* declared = b.GetFileLayout("RooLinkedList", fVersion)) fLayout = KeepLayout(*declared);
  auto base = std::make_unique<GenericObject>("TObject");
  ReadTObjectPart(b, *base);
  fBases.push_back(std::move(base));
  GenericMember size, list, name;
  size.name = "_size";
  size.typeName = "Int_t";
  size.type = kInt;
  ReadBasic(b, kInt, Packing(), size);
  if (b.HasError()) return false;
  const Long64_t n = size.integers[0];
  if (!Fits(b, n, kInt)) return Fail(b, "RooLinkedList of " + std::to_string(n) + " objects runs past the record");
  fMembers.push_back(std::move(size));
  list.name = "_list";
  list.typeName = "TObject*";
  list.type = kObjectP;
  fMembers.push_back(std::move(list));
  GenericMember& objects = fMembers.back();
  for (Long64_t i = 0; i < n && !b.HasError(); ++i) {
    Bool_t isNew = kFALSE;
    TObject* obj = b.ReadObjectAny(&isNew);
    objects.objects.push_back(obj);
    objects.owned.push_back(obj && isNew);
    if (obj && isNew) Adopt(b, this, objects);
  }
  if (b.HasError()) return false;
  if (fVersion > 1) {
    name.name = "_name";
    name.typeName = "TString";
    name.type = kTString;
    TString s;
    b.ReadTString(s);
    name.strings.emplace_back(s.Data(), size_t(s.Length()));
    fMembers.push_back(std::move(name));
  }
  if (b.HasError()) return false;
  if (bcnt && b.Length() != Int_t(start + bcnt))
    return Fail(b, "RooLinkedList does not fill its record's byte count");
  return true;
}

bool GenericObject::WriteRooLinkedList(TBuffer& b) const {
  const GenericMember* id = fBases.size() == 1 ? &fBases[0]->fMembers[0] : nullptr;
  const GenericMember* bits = id ? &fBases[0]->fMembers[1] : nullptr;
  const GenericMember* list = FindMember("_list");
  const GenericMember* name = FindMember("_name");
  if (!id || !list || (fVersion > 1 && (!name || name->strings.size() != 1)))
    return Fail(b, "cannot write RooLinkedList back: its parts were not kept");
  const UInt_t count = b.WriteVersion(fVersion, kTRUE);
  b.WriteVersion(1, kFALSE);
  b << UInt_t(id->integers[0]) << UInt_t(bits->integers[0]);
  if (bits->integers[0] & kIsReferenced) b << UShort_t(0);
  b << Int_t(list->objects.size());
  for (TObject* obj : list->objects) b.WriteObjectAny(obj);
  if (fVersion > 1) b.WriteTString(TString(name->strings[0].data(), Ssiz_t(name->strings[0].size())));
  b.SetByteCount(count, kTRUE);
  b.NoteClassWritten(fClassName.c_str());
  if (fLayout) MarkLayoutWritten(fLayout);
  return !b.HasError();
}

bool IsReadByHandAsGeneric(const char* className) {
  return className && (std::strcmp(className, "TMap") == 0 || std::strcmp(className, "RooLinkedList") == 0 ||
                       std::strcmp(className, "TClonesArray") == 0 || GenericObject::IsKeptWhole(className));
}

namespace {
GenericMember StringMember(const char* name, const TString& s) {
  GenericMember m;
  m.name = name;
  m.typeName = "TString";
  m.type = kTString;
  m.strings.emplace_back(s.Data(), size_t(s.Length()));
  return m;
}
}  // namespace

bool GenericObject::ReadClones(TBuffer& b, UInt_t start, UInt_t bcnt, int depth) {
  if (fVersion < 1 || fVersion > 4)
    return Fail(b, "TClonesArray version " + std::to_string(fVersion) + " is not one rootlite reads");
  if (!bcnt) return Fail(b, "TClonesArray record without a byte count");
  if (const StreamerInfoRecord* declared = b.GetFileLayout("TClonesArray", fVersion)) fLayout = KeepLayout(*declared);
  bool memberWise = false;
  if (fVersion > 2) {
    auto base = std::make_unique<GenericObject>("TObject");
    ReadTObjectPart(b, *base);
    const GenericMember* bits = base->FindMember("fBits");
    const Long64_t bypass = fVersion == 3 ? (1 << 14) | (1 << 12) : (1 << 12);
    memberWise = bits && !bits->integers.empty() && (bits->integers[0] & bypass) != 0;
    fBases.push_back(std::move(base));
  }
  TString name, classAndVersion;
  if (fVersion > 1) b.ReadTString(name);
  b.ReadTString(classAndVersion);
  Int_t n = 0, lower = 0;
  b >> n >> lower;
  if (b.HasError()) return false;
  if (n < 0) n = -n;  // as ROOT reads older records
  const std::string text = classAndVersion.Data();
  const size_t semi = text.find(';');
  const std::string cls = text.substr(0, semi);
  const int clv = semi == std::string::npos ? 0 : std::atoi(text.c_str() + semi + 1);
  fMembers.push_back(StringMember("fName", name));
  fMembers.push_back(StringMember("fClass", cls.c_str()));
  GenericMember lowerBound;
  lowerBound.name = "fLowerBound";
  lowerBound.typeName = "int";
  lowerBound.type = kInt;
  lowerBound.integers.push_back(lower);
  fMembers.push_back(std::move(lowerBound));
  GenericMember slots;
  slots.name = "fObjects";
  slots.typeName = cls + "*";
  slots.type = kObjectP;
  fMembers.push_back(std::move(slots));
  GenericMember& objects = fMembers.back();
  if (!Fits(b, n, kChar))
    return Fail(b, "TClonesArray of " + std::to_string(n) + " objects runs past the record");
  if (memberWise && n > 0) {
    const StreamerInfoRecord* layout = b.GetFileLayout(cls.c_str(), clv);
    if (!layout)
      return Fail(b, "the file declares no layout for " + cls + " version " + std::to_string(clv) +
                         ", the elements of a TClonesArray");
    std::vector<GenericObject*> elements;
    for (Int_t i = 0; i < n; ++i) {
      auto* e = new GenericObject(cls.c_str());
      e->fVersion = Version_t(clv);
      e->fLayout = KeepLayout(*layout);
      objects.objects.push_back(e);
      objects.owned.push_back(true);
      elements.push_back(e);
    }
    if (!ReadMemberWiseElements(b, *layout, elements, depth + 1)) return false;
  } else {
    for (Int_t i = 0; i < n && !b.HasError(); ++i) {
      Char_t present = 0;
      b >> present;
      if (!present) {
        objects.objects.push_back(nullptr);
        objects.owned.push_back(false);
        continue;
      }
      Bool_t generic = kFALSE;
      TObject* obj = NewObjectOfClass(cls.c_str(), b.GetLayoutSource(), &generic);
      if (!obj) return Fail(b, "the file declares no layout for " + cls + ", the elements of a TClonesArray");
      objects.objects.push_back(obj);
      objects.owned.push_back(true);
      if (auto* g = dynamic_cast<GenericObject*>(obj)) g->ReadRecord(b, depth + 1);
      else obj->Streamer(b);
    }
  }
  if (b.HasError()) return false;
  if (b.Length() != Int_t(start + bcnt)) return Fail(b, "TClonesArray does not fill its record's byte count");
  return true;
}

bool GenericObject::ReadMemberWiseElements(TBuffer& b, const StreamerInfoRecord& layout,
                                           const std::vector<GenericObject*>& objs, int depth) {
  if (depth > kMaxDepth) return Fail(b, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
  for (const StreamerElementRecord& e : layout.elements) {
    if (b.HasError()) return false;
    if (e.IsBase() && e.name != "TObject") {
      // A base part goes member by member too, by its own layout, without a header.
      const StreamerInfoRecord* base = b.GetFileLayout(e.name.c_str(), e.baseVersion);
      if (!base) base = CoreLayout(e.name, e.baseVersion);
      if (!base)
        return Fail(b, "the file declares no layout for " + e.name + " version " + std::to_string(e.baseVersion) +
                           ", a base of " + layout.className);
      std::vector<GenericObject*> parts;
      for (GenericObject* o : objs) {
        auto part = std::make_unique<GenericObject>(e.name.c_str());
        part->fVersion = Version_t(e.baseVersion);
        part->fLayout = KeepLayout(*base);
        parts.push_back(part.get());
        o->fBases.push_back(std::move(part));
      }
      if (!ReadMemberWiseElements(b, *base, parts, depth + 1)) return false;
      continue;
    }
    StreamerInfoRecord one;
    one.className = layout.className;
    one.version = layout.version;
    one.elements = {e};
    for (GenericObject* o : objs)
      if (!o->ReadElements(b, one, depth)) return false;
  }
  return true;
}

bool GenericObject::IsKeptWhole(const std::string& className) { return className == "TASImage"; }

bool GenericObject::ReadWhole(TBuffer& b, UInt_t start, UInt_t bcnt) {
  if (!bcnt) return Fail(b, fClassName + " record without a byte count: where it ends is not known");
  if (const StreamerInfoRecord* declared = b.GetFileLayout(fClassName.c_str(), fVersion)) fLayout = KeepLayout(*declared);
  const Long64_t left = Long64_t(start) + bcnt - b.Length();
  if (left < 0) return Fail(b, fClassName + " record shorter than its version");
  fWhole.resize(size_t(left));
  if (!b.ReadBytes(fWhole.data(), fWhole.size())) return false;
  // Its name and title, from the TNamed part it begins with (not needed to keep it).
  TBuffer part(fWhole.data(), fWhole.size());
  TNamed named;
  named.Streamer(part);
  if (part.HasError()) return true;
  for (const char* member : {"fName", "fTitle"}) {
    GenericMember m;
    m.name = member;
    m.typeName = "TString";
    m.type = kTString;
    m.strings.emplace_back(member[1] == 'N' ? named.GetName() : named.GetTitle());
    fMembers.push_back(std::move(m));
  }
  return true;
}

bool GenericObject::WriteWhole(TBuffer& b) const {
  const UInt_t count = b.WriteVersion(fVersion, kTRUE);
  b.WriteBytes(fWhole.data(), fWhole.size());
  b.SetByteCount(count, kTRUE);
  // Readers stream it by hand: the file declares its layout only where the one read did.
  if (fLayout) {
    b.NoteClassWritten(fClassName.c_str());
    MarkLayoutWritten(fLayout);
  }
  return !b.HasError();
}

bool GenericObject::ReadMap(TBuffer& b, UInt_t start, UInt_t bcnt) {
  if (fVersion < 1 || fVersion > 3)
    return Fail(b, "TMap version " + std::to_string(fVersion) + " is not one rootlite reads");
  if (const StreamerInfoRecord* declared = b.GetFileLayout("TMap", fVersion)) fLayout = KeepLayout(*declared);
  if (fVersion > 2) {
    auto base = std::make_unique<GenericObject>("TObject");
    ReadTObjectPart(b, *base);
    fBases.push_back(std::move(base));
  }
  GenericMember name;
  name.name = "fName";
  name.typeName = "TString";
  name.type = kTString;
  if (fVersion > 1) {
    TString s;
    b.ReadTString(s);
    name.strings.emplace_back(s.Data(), size_t(s.Length()));
  }
  fMembers.push_back(std::move(name));
  Int_t n = 0;
  b >> n;
  if (b.HasError()) return false;
  if (!Fits(b, Long64_t(n) * 2, kInt)) return Fail(b, "TMap of " + std::to_string(n) + " pairs runs past the record");
  GenericMember keys, values;
  keys.name = "fKeys";
  values.name = "fValues";
  keys.typeName = values.typeName = "TObject*";
  keys.type = values.type = kObjectP;
  fMembers.push_back(std::move(keys));
  fMembers.push_back(std::move(values));
  GenericMember& k = fMembers[fMembers.size() - 2];
  GenericMember& v = fMembers.back();
  for (Int_t i = 0; i < n && !b.HasError(); ++i) {
    Bool_t keyNew = kFALSE, valueNew = kFALSE;
    TObject* key = b.ReadObjectAny(&keyNew);
    if (key) {
      k.objects.push_back(key);
      k.owned.push_back(keyNew);
      if (keyNew) Adopt(b, this, k);
    }
    if (b.HasError()) break;
    TObject* value = b.ReadObjectAny(&valueNew);
    if (!key) {
      if (value && valueNew) b.DiscardObject(value);
      continue;
    }
    v.objects.push_back(value);
    v.owned.push_back(value && valueNew);
    if (value && valueNew) Adopt(b, this, v);
  }
  if (b.HasError()) return false;
  if (bcnt && b.Length() != Int_t(start + bcnt)) return Fail(b, "TMap does not fill its record's byte count");
  return true;
}

bool GenericObject::WriteMap(TBuffer& b) const {
  const GenericMember* name = FindMember("fName");
  const GenericMember* keys = FindMember("fKeys");
  const GenericMember* values = FindMember("fValues");
  if (!name || !keys || !values || keys->objects.size() != values->objects.size() ||
      (fVersion > 1 && name->strings.size() != 1) || (fVersion > 2 && fBases.size() != 1))
    return Fail(b, "cannot write TMap back: its parts were not kept");
  const UInt_t count = b.WriteVersion(fVersion, kTRUE);
  if (fVersion > 2) {
    const GenericMember& id = fBases[0]->fMembers[0];
    const GenericMember& bits = fBases[0]->fMembers[1];
    b.WriteVersion(1, kFALSE);
    b << UInt_t(id.integers[0]) << UInt_t(bits.integers[0]);
    if (bits.integers[0] & kIsReferenced) b << UShort_t(0);
  }
  if (fVersion > 1) b.WriteTString(TString(name->strings[0].data(), Ssiz_t(name->strings[0].size())));
  b << Int_t(keys->objects.size());
  for (size_t i = 0; i < keys->objects.size(); ++i) {
    b.WriteObjectAny(keys->objects[i]);
    b.WriteObjectAny(values->objects[i]);
  }
  b.SetByteCount(count, kTRUE);
  b.NoteClassWritten(fClassName.c_str());
  if (fLayout) MarkLayoutWritten(fLayout);
  return !b.HasError();
}

bool GenericObject::ReadHandStreamedBase(TBuffer& b, const StreamerElementRecord& e) {
  // A base that ROOT streams by hand (the collections): its layout does not describe its
  // bytes, and files often leave the layouts of its own bases out. Our class reads it, and
  // the object is kept as a member named after the base.
  // TObject is read below as its parts (unique id, bits), which member tables take.
  if (e.name == "TObject") return false;
  const ClassLayout* known = FindClassLayout(e.name);
  if (!known || !known->streamedByHand) return false;
  TObject* real = NewObjectOfClass(e.name.c_str());
  if (!real) return false;
  GenericMember m;
  m.name = e.name;
  m.typeName = e.name;
  m.type = kBase;
  m.objects.push_back(real);
  m.owned.push_back(true);
  real->Streamer(b);
  if (b.HasError()) {
    b.DiscardObject(real);
    return true;
  }
  Adopt(b, this, m);
  fMembers.push_back(std::move(m));
  return true;
}

bool GenericObject::ReadElements(TBuffer& b, const StreamerInfoRecord& layout, int depth,
                                 const InPlaceReader* inPlace) {
  if (depth > kMaxDepth) return Fail(b, "objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
  fClassName = layout.className;
  fVersion = Version_t(layout.version);
  for (const StreamerElementRecord& e : layout.elements) {
    if (b.HasError()) return false;
    const std::string where = layout.className + "::" + e.name;
    // The shape the record gives must be one an element can have.
    if (e.arrayLength < 0 || e.arrayDim < 0 || e.arrayDim > 5)
      return Fail(b, "layout element " + where + " has an impossible array shape");
    if (e.arrayDim > 0) {
      Long64_t product = 1;
      for (int i = 0; i < e.arrayDim; ++i) {
        if (e.maxIndex[size_t(i)] < 0) return Fail(b, "layout element " + where + " has a negative dimension");
        product *= e.maxIndex[size_t(i)];
        if (product > (1 << 30)) return Fail(b, "layout element " + where + " has an impossible array shape");
      }
      if (product != e.arrayLength) return Fail(b, "layout element " + where + " has an impossible array shape");
    }

    if (inPlace && (*inPlace)(e, b)) {
      if (b.HasError()) return false;
      continue;
    }
    if (e.IsBase()) {
      const int array = ArrayKind(e.name);
      if (array > 0) {
        GenericMember m;
        m.name = "fArray";
        m.typeName = e.name;
        m.type = kAny;
        if (!ReadArrayObject(b, array, m)) return false;
        fMembers.push_back(std::move(m));
        continue;
      }
      if (e.name == "TQObject") continue;  // streams nothing
      if (ReadHandStreamedBase(b, e)) {
        if (b.HasError()) return false;
        continue;
      }
      auto base = std::make_unique<GenericObject>(e.name.c_str());
      if (e.name == "TObject") {
        ReadTObjectPart(b, *base);
      } else if (!base->ReadRecord(b, depth + 1)) {
        return false;
      }
      fBases.push_back(std::move(base));
      continue;
    }

    GenericMember m;
    // Objects read into a member that fails half way are given back to the buffer.
    struct Guard {
      TBuffer& b;
      GenericMember& m;
      bool kept = false;
      ~Guard() {
        if (kept) return;
        for (size_t i = 0; i < m.objects.size(); ++i)
          if (m.owned[i]) b.DiscardObject(m.objects[i]);
        for (TCollection* c : m.sharing) b.DiscardObject(c);  // with the elements read into it
      }
    } guard{b, m};
    m.name = e.name;
    m.typeName = e.typeName;
    m.type = e.type;
    const int code = e.type;
    const Packing pack = (code % 20 == kDouble32 || code % 20 == kFloat16) ? PackingOf(e.title) : Packing();

    if (code > 0 && code < kOffsetL && code != kCharStar) {
      if (!BasicSize(code)) return Fail(b, "layout element " + where + " has an unknown type");
      const int mem = MemorySize(code);
      if (mem && e.size != 0 && e.size != mem) return Fail(b, "layout element " + where + " has a size its type cannot have");
      ReadBasic(b, code, pack, m);
    } else if (code > kOffsetL && code < kOffsetP) {
      const int basic = code - kOffsetL;
      if (!BasicSize(basic) || basic == kCharStar) return Fail(b, "layout element " + where + " has an unknown type");
      const int mem = MemorySize(basic);
      if (mem && e.size != 0 && Long64_t(e.size) != Long64_t(mem) * e.arrayLength)
        return Fail(b, "layout element " + where + " has a size its type cannot have");
      if (!Fits(b, e.arrayLength, basic)) return Fail(b, "array " + where + " runs past the record");
      for (int i = 0; i < e.arrayLength && !b.HasError(); ++i) ReadBasic(b, basic, pack, m);
    } else if (code > kOffsetP && code < kOffsetP + 20) {
      const int basic = code - kOffsetP;
      if (!BasicSize(basic) || basic == kCharStar) return Fail(b, "layout element " + where + " has an unknown type");
      const GenericMember* counter = nullptr;
      for (const GenericMember& c : fMembers)
        if (c.name == e.countName) counter = &c;
      if (!counter) counter = FindMember(e.countName);
      if (!counter || counter->integers.size() != 1)
        return Fail(b, "array " + where + " counts by " + e.countName + ", which the layout does not give before it");
      Char_t isArray = 0;
      b >> isArray;
      if (isArray) {
        const Long64_t n = counter->integers[0];
        if (!Fits(b, n, basic)) return Fail(b, "array " + where + " of " + std::to_string(n) + " values runs past the record");
        for (Long64_t i = 0; i < n && !b.HasError(); ++i) ReadBasic(b, basic, pack, m);
      }
    } else if (code == kCharStar) {
      Int_t n = 0;
      b >> n;
      if (!Fits(b, n, kChar)) return Fail(b, "string " + where + " runs past the record");
      std::string s(size_t(n), '\0');
      if (n) b.ReadBytes(&s[0], size_t(n));
      m.strings.push_back(std::move(s));
    } else if (code == kTString) {
      TString s;
      b.ReadTString(s);
      m.strings.emplace_back(s.Data(), size_t(s.Length()));
    } else if (code == kObject || code == kAny || code == kObjectp || code == kAnyp ||
               code == kTObject || code == kTNamed || code == kOffsetL + kObject ||
               code == kOffsetL + kAny || code == kOffsetL + kObjectp || code == kOffsetL + kAnyp) {
      // Objects held in place (a "->" pointer too): no class tag.
      const std::string cls = StripPointer(e.typeName);
      const int n = e.arrayLength > 0 ? e.arrayLength : 1;
      for (int i = 0; i < n && !b.HasError(); ++i) {
        const int array = ArrayKind(cls);
        if (array > 0) {
          if (!ReadArrayObject(b, array, m)) return false;
        } else if (cls == "TString") {
          TString s;
          b.ReadTString(s);
          m.strings.emplace_back(s.Data(), size_t(s.Length()));
        } else if (TObject* real = NewObjectOfClass(cls.c_str())) {
          m.objects.push_back(real);
          m.owned.push_back(true);
          real->Streamer(b);
          Adopt(b, this, m);
        } else {
          auto* nested = new GenericObject(cls.c_str());
          m.objects.push_back(nested);
          m.owned.push_back(true);
          if (!nested->ReadRecord(b, depth + 1)) return false;
        }
      }
    } else if (code == kObjectP || code == kAnyP || code == kAnyPnoVT || code == kOffsetL + kObjectP ||
               code == kOffsetL + kAnyP) {
      const int n = e.arrayLength > 0 ? e.arrayLength : 1;
      for (int i = 0; i < n && !b.HasError(); ++i) {
        Bool_t isNew = kFALSE;
        TObject* obj = b.ReadObjectAny(&isNew);
        m.objects.push_back(obj);
        m.owned.push_back(obj && isNew);
        if (obj && isNew) Adopt(b, this, m);
      }
    } else if (code == kSTL || code == kSTLp || code == kSTLstring || code == kStreamer ||
               code == kStreamLoop || code == kOffsetL + kSTL || code == kOffsetL + kStreamLoop) {
      // Containers and custom-streamed members carry a byte count: what is not decoded here
      // is passed over by it.
      UInt_t start = 0, bcnt = 0;
      Version_t v = b.ReadVersion(&start, &bcnt);
      if (b.HasError()) return false;
      if (!bcnt) return Fail(b, "member " + where + " has no byte count to pass it by");
      const std::string type = StripPointer(e.typeName);
      m.streamVersion = v;
      const bool memberWise = (v & kStreamedMemberWise) != 0;
      const int ctype = BasicCodeOf(type.size() > 8 && type.compare(0, 7, "vector<") == 0
                                        ? StripPointer(type.substr(7, type.rfind('>') - 7))
                                        : std::string());
      if (e.elementClass == "TStreamerSTLstring" || type == "string" || type == "std::string") {
        TString s;
        b.ReadTString(s);
        m.strings.emplace_back(s.Data(), size_t(s.Length()));
      } else if (!memberWise && e.stlType == 1 && ctype > 0 && code != kStreamLoop) {
        Int_t n = 0;
        b >> n;
        if (!Fits(b, n, ctype)) return Fail(b, "container " + where + " of " + std::to_string(n) + " values runs past the record");
        for (Int_t i = 0; i < n && !b.HasError(); ++i) ReadBasic(b, ctype, Packing(), m);
      } else if (!memberWise && e.stlType == 1 &&
                 (type == "vector<string>" || type == "vector<std::string>")) {
        Int_t n = 0;
        b >> n;
        if (!Fits(b, n, kChar)) return Fail(b, "container " + where + " runs past the record");
        for (Int_t i = 0; i < n && !b.HasError(); ++i) {
          TString s;
          b.ReadTString(s);
          m.strings.emplace_back(s.Data(), size_t(s.Length()));
        }
      } else {
        m.skipped = true;
        b.SetBufferOffset(Int_t(start + bcnt));
      }
      if (!b.HasError() && b.Length() != Int_t(start + bcnt))
        return Fail(b, "member " + where + " does not fill its byte count");
    } else {
      return Fail(b, "layout element " + where + " has type " + std::to_string(code) +
                         ", which rootlite cannot read");
    }
    if (b.HasError()) return false;
    guard.kept = true;
    fMembers.push_back(std::move(m));
  }
  return !b.HasError();
}


// ---------------------------------------------------------------------------------------
// Writing back by the layout a record was read by.

namespace {

// Writes the next value of m as the basic type code gives it; false when m has no more.
bool WriteBasic(TBuffer& b, int code, const GenericMember& m, size_t& ints, size_t& reals) {
  const bool real = code == kFloat || code == kDouble || code == kDouble32 || code == kFloat16;
  if (real ? reals >= m.reals.size() : ints >= m.integers.size()) return false;
  const Long64_t i = real ? 0 : m.integers[ints++];
  const Double_t d = real ? m.reals[reals++] : 0;
  switch (code) {
    case kChar: b << Char_t(i); break;
    case kUChar: case kLegacyChar: b << UChar_t(i); break;
    case kBool: b << Bool_t(i != 0); break;
    case kShort: b << Short_t(i); break;
    case kUShort: b << UShort_t(i); break;
    case kInt: case kCounter: b << Int_t(i); break;
    case kUInt: case kBits: b << UInt_t(i); break;
    case kLong: case kLong64: b << Long64_t(i); break;
    case kULong: case kULong64: b << ULong64_t(i); break;
    case kFloat: case kDouble32: b << Float_t(d); break;
    case kDouble: b << d; break;
    default: return false;
  }
  return true;
}

// Whether a basic code is written as it was read: packed Double32_t and Float16_t members
// lose precision on the way in, and are not given back.
bool WritableBasic(int code, const Packing& pack) {
  if (code == kFloat16) return false;
  if (code == kDouble32) return pack.factor <= 0 && pack.nbits == 0;
  return BasicSize(code) > 0 && code != kCharStar;
}

}  // namespace

bool GenericObject::WriteRecord(TBuffer& b) const {
  if (b.HasError()) return false;
  if (IsSymmetricMatrix(fClassName))
    return Fail(b, "cannot write an object of class " + fClassName + ": rootlite reads it, but has no class to write it");
  if (fClassName == "RooLinkedList") return WriteRooLinkedList(b);
  if (fClassName == "TMap") return WriteMap(b);
  if (IsKeptWhole(fClassName)) return WriteWhole(b);
  if (fClassName == "TClonesArray")
    return Fail(b, "cannot write a TClonesArray back: rootlite reads it, but does not write its elements as ROOT does");
  if (fBuiltInLayout)
    return Fail(b, "cannot write an object of class " + fClassName +
                       ": it was read by a built-in layout, whose checksum rootlite does not know");
  if (!fLayout)
    return Fail(b, "cannot write an object of class " + fClassName + ": no layout it was read by");
  const UInt_t count = b.WriteVersion(fVersion, kTRUE);
  if (fChecksumFollows) b << UInt_t(fLayout->checksum);
  if (!WriteElements(b)) return false;
  b.SetByteCount(count, kTRUE);
  b.NoteClassWritten(fClassName.c_str());
  MarkLayoutWritten(fLayout);
  return !b.HasError();
}

bool GenericObject::WriteElements(TBuffer& b) const {
  size_t nextBase = 0, nextMember = 0;
  auto refuse = [&](const std::string& where, const std::string& why) {
    return Fail(b, "cannot write " + fClassName + "::" + where + " back: " + why);
  };
  for (const StreamerElementRecord& e : fLayout->elements) {
    if (b.HasError()) return false;
    if (e.IsBase()) {
      if (e.name == "TQObject") continue;
      if (ArrayKind(e.name) > 0 || (FindClassLayout(e.name) && FindClassLayout(e.name)->streamedByHand &&
                                    nextMember < fMembers.size() && fMembers[nextMember].type == kBase &&
                                    fMembers[nextMember].name == e.name)) {
        if (nextMember >= fMembers.size()) return refuse(e.name, "its base part was not kept");
        const GenericMember& m = fMembers[nextMember++];
        if (ArrayKind(e.name) > 0) {
          size_t ints = 0, reals = 0;
          b << Int_t(m.integers.size() + m.reals.size());
          while (WriteBasic(b, ArrayKind(e.name), m, ints, reals)) {}
        } else {
          if (m.objects.size() != 1 || !m.objects[0]) return refuse(e.name, "its base part was not kept");
          m.objects[0]->Streamer(b);
        }
        continue;
      }
      if (nextBase >= fBases.size()) return refuse(e.name, "its base part was not kept");
      const GenericObject& base = *fBases[nextBase++];
      if (base.fClassName == "TObject") {
        const GenericMember* id = base.fMembers.size() == 2 ? &base.fMembers[0] : nullptr;
        const GenericMember* bits = id ? &base.fMembers[1] : nullptr;
        if (!id || id->integers.size() != 1 || bits->integers.size() != 1)
          return refuse("TObject", "its members were not kept");
        b.WriteVersion(1, kFALSE);
        b << UInt_t(id->integers[0]) << UInt_t(bits->integers[0]);
        if (bits->integers[0] & kIsReferenced) b << UShort_t(0);
        continue;
      }
      if (!base.WriteRecord(b)) return false;
      continue;
    }

    if (nextMember >= fMembers.size()) return refuse(e.name, "the member was not kept");
    const GenericMember& m = fMembers[nextMember++];
    if (m.name != e.name) return refuse(e.name, "members out of the layout's order");
    const int code = e.type;
    const Packing pack = (code % 20 == kDouble32 || code % 20 == kFloat16) ? PackingOf(e.title) : Packing();
    size_t ints = 0, reals = 0, strings = 0, objects = 0;
    auto basics = [&](int basic, Long64_t n) {
      if (!WritableBasic(basic, pack)) return refuse(e.name, "a packed floating-point member");
      for (Long64_t i = 0; i < n; ++i)
        if (!WriteBasic(b, basic, m, ints, reals)) return refuse(e.name, "fewer values than the layout gives");
      return true;
    };
    if (code > 0 && code < kOffsetL && code != kCharStar) {
      if (!basics(code, 1)) return false;
    } else if (code > kOffsetL && code < kOffsetP) {
      if (!basics(code - kOffsetL, e.arrayLength)) return false;
    } else if (code > kOffsetP && code < kOffsetP + 20) {
      const Long64_t n = Long64_t(m.integers.size() + m.reals.size());
      b << Char_t(n > 0 ? 1 : 0);
      if (!basics(code - kOffsetP, n)) return false;
    } else if (code == kCharStar || code == kTString) {
      if (m.strings.size() != 1) return refuse(e.name, "the string was not kept");
      if (code == kCharStar) {
        b << Int_t(m.strings[0].size());
        b.WriteFastArray(m.strings[0].data(), Int_t(m.strings[0].size()));
      } else {
        b.WriteTString(TString(m.strings[0].data(), Ssiz_t(m.strings[0].size())));
      }
    } else if (code == kObject || code == kAny || code == kObjectp || code == kAnyp || code == kTObject ||
               code == kTNamed || code == kOffsetL + kObject || code == kOffsetL + kAny ||
               code == kOffsetL + kObjectp || code == kOffsetL + kAnyp) {
      const std::string cls = StripPointer(e.typeName);
      const int n = e.arrayLength > 0 ? e.arrayLength : 1;
      for (int i = 0; i < n && !b.HasError(); ++i) {
        const int array = ArrayKind(cls);
        if (array > 0) {
          if (n != 1) return refuse(e.name, "an array of arrays");
          b << Int_t(m.integers.size() + m.reals.size());
          while (WriteBasic(b, array, m, ints, reals)) {}
        } else if (cls == "TString") {
          if (strings >= m.strings.size()) return refuse(e.name, "the string was not kept");
          const std::string& v = m.strings[strings++];
          b.WriteTString(TString(v.data(), Ssiz_t(v.size())));
        } else {
          if (objects >= m.objects.size() || !m.objects[objects]) return refuse(e.name, "the object was not kept");
          TObject* obj = m.objects[objects++];
          if (const GenericObject* g = AsGeneric(obj)) {
            if (!g->WriteRecord(b)) return false;
          } else {
            obj->Streamer(b);
          }
        }
      }
    } else if (code == kObjectP || code == kAnyP || code == kAnyPnoVT || code == kOffsetL + kObjectP ||
               code == kOffsetL + kAnyP) {
      const size_t n = size_t(e.arrayLength > 0 ? e.arrayLength : 1);
      if (m.objects.size() != n) return refuse(e.name, "the pointers were not kept");
      for (TObject* obj : m.objects) b.WriteObjectAny(obj);
    } else if (code == kSTL || code == kSTLp || code == kSTLstring || code == kStreamer ||
               code == kStreamLoop || code == kOffsetL + kSTL || code == kOffsetL + kStreamLoop) {
      if (m.skipped) return refuse(e.name, "a container rootlite passes over when reading");
      const std::string type = StripPointer(e.typeName);
      const int ctype = BasicCodeOf(type.size() > 8 && type.compare(0, 7, "vector<") == 0
                                        ? StripPointer(type.substr(7, type.rfind('>') - 7))
                                        : std::string());
      const UInt_t count = b.WriteVersion(m.streamVersion, kTRUE);
      if (e.elementClass == "TStreamerSTLstring" || type == "string" || type == "std::string") {
        if (m.strings.size() != 1) return refuse(e.name, "the string was not kept");
        b.WriteTString(TString(m.strings[0].data(), Ssiz_t(m.strings[0].size())));
      } else if (ctype > 0) {
        b << Int_t(m.integers.size() + m.reals.size());
        if (!basics(ctype, Long64_t(m.integers.size() + m.reals.size()))) return false;
      } else {
        b << Int_t(m.strings.size());
        for (const std::string& v : m.strings) b.WriteTString(TString(v.data(), Ssiz_t(v.size())));
      }
      b.SetByteCount(count, kTRUE);
    } else {
      return refuse(e.name, "type " + std::to_string(code));
    }
  }
  if (nextMember != fMembers.size() || nextBase != fBases.size())
    return Fail(b, "cannot write " + fClassName + " back: it holds parts its layout does not give");
  return !b.HasError();
}

}  // namespace rootlite
