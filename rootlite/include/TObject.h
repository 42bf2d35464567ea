// The root of ROOT's class tree: unique id, status bits, streaming, drawing and writing hooks.
#ifndef ROOTLITE_TOBJECT_H
#define ROOTLITE_TOBJECT_H

#include <cstddef>

#include "Rtypes.h"
#include "TError.h"  // the free-standing Info, Warning and Error

class TBuffer;

class TObject {
 public:
  enum EStatusBits {
    kCanDelete = BIT(0),
    kMustCleanup = BIT(3),
    kIsReferenced = BIT(4),
    kHasUUID = BIT(5),
    kCannotPick = BIT(6),
    kNoContextMenu = BIT(8),
    kInvalidObject = BIT(13)
  };
  enum EDeprecatedStatusBits { kObjInCanvas = BIT(3) };
  enum {
    kIsOnHeap = 0x01000000,
    kNotDeleted = 0x02000000,
    kZombie = 0x04000000,
    kInconsistent = 0x08000000,
    kBitMask = 0x00ffffff
  };
  // Options of Write.
  enum { kSingleKey = BIT(0), kOverwrite = BIT(1), kWriteDelete = BIT(2) };

  TObject();
  TObject(const TObject& other);
  TObject& operator=(const TObject& other);
  virtual ~TObject();

  // Objects made by `new` are marked kIsOnHeap by their TObject constructor: containers that
  // own their elements (directories, lists, pads) delete only those, and let go of objects on
  // the stack, in arrays or inside other objects.
  static void* operator new(std::size_t size);
  static void* operator new[](std::size_t size);
  static void* operator new(std::size_t, void* where) noexcept { return where; }
  static void* operator new[](std::size_t, void* where) noexcept { return where; }
  static void operator delete(void* ptr) noexcept;
  static void operator delete[](void* ptr) noexcept;
  static void operator delete(void*, void*) noexcept {}
  static void operator delete[](void*, void*) noexcept {}
  Bool_t IsOnHeap() const { return TestBit(kIsOnHeap); }

  static const char* Class_Name() { return "TObject"; }
  static Version_t Class_Version() { return 1; }
  virtual const char* ClassName() const { return "TObject"; }
  virtual Version_t ClassVersion() const { return 1; }
  // Reads or writes the object, as the buffer's mode says.
  virtual void Streamer(TBuffer& b);

  virtual const char* GetName() const;
  virtual const char* GetTitle() const;
  virtual ULong_t Hash() const;
  virtual Bool_t IsEqual(const TObject* obj) const { return obj == this; }
  virtual Int_t Compare(const TObject* obj) const;
  virtual Bool_t IsSortable() const { return kFALSE; }
  virtual Bool_t IsFolder() const { return kFALSE; }

  // Drawing: Draw adds the object to the current pad's primitives (AppendPad); Paint is
  // called by the painter. Both are defined by the graphics layer.
  virtual void Draw(Option_t* option = "");
  virtual void AppendPad(Option_t* option = "");
  virtual void Paint(Option_t* option = "");
  virtual void UseCurrentStyle() {}
  // Forgets every reference this object keeps to `obj`, which is being deleted. Objects with
  // kMustCleanup call gROOT->RecursiveRemove(this) from the destructor, and gROOT passes the
  // call down through its lists (canvases, files, specials) to whatever holds pointers.
  virtual void RecursiveRemove(TObject* /*obj*/) {}
  // Called by a tree or chain this object watches (TTree::SetNotify) when it loads a new tree.
  virtual Bool_t Notify() { return kFALSE; }

  // A deep copy, made as ROOT makes it: the object is streamed out and read back into a new
  // object of its class; a named copy takes `newname` when one is given. Null (with a
  // message) for a class rootlite cannot make by name.
  virtual TObject* Clone(const char* newname = "") const;
  // Whether the object's class is `classname` or derives from it, by the class dictionary.
  virtual Bool_t InheritsFrom(const char* classname) const;
  // The object's class (TClass.h).
  virtual TClass* IsA() const;
  static TClass* Class() { return ::rootlite::ClassOf("TObject"); }

  // Draws a clone with `option` (or this object's own draw option) in the current pad,
  // which owns it.
  virtual TObject* DrawClone(Option_t* option = "") const;
  // The option this object is drawn with in the current pad ("" when not drawn there).
  virtual Option_t* GetDrawOption() const;

  virtual void Print(Option_t* option = "") const;
  virtual void ls(Option_t* option = "") const;
  virtual void SaveAs(const char* filename = "", Option_t* option = "") const;

  // Writes the object into the current directory (gDirectory) under its name or `name`.
  virtual Int_t Write(const char* name = nullptr, Int_t option = 0, Int_t bufsize = 0);
  virtual Int_t Write(const char* name = nullptr, Int_t option = 0, Int_t bufsize = 0) const;

  virtual UInt_t GetUniqueID() const { return fUniqueID; }
  virtual void SetUniqueID(UInt_t uid) { fUniqueID = uid; }
  UInt_t GetBits() const { return fBits; }
  // Every bit but kIsOnHeap, which says where this object lives.
  void SetBitsRaw(UInt_t bits) { fBits = (bits & ~UInt_t(kIsOnHeap)) | (fBits & kIsOnHeap); }
  void SetBit(UInt_t f, Bool_t set) { if (set) SetBit(f); else ResetBit(f); }
  void SetBit(UInt_t f) { fBits |= f & kBitMask; }
  void ResetBit(UInt_t f) { fBits &= ~(f & kBitMask); }
  Bool_t TestBit(UInt_t f) const { return (fBits & f) != 0; }
  Int_t TestBits(UInt_t f) const { return static_cast<Int_t>(fBits & f); }
  void InvertBit(UInt_t f) { fBits ^= f & kBitMask; }
  Bool_t IsZombie() const { return TestBit(kZombie); }
  void MakeZombie() { fBits |= kZombie; }

  // ROOT-style messages on stderr: "Error in <Class::method>: text".
  virtual void Info(const char* method, const char* fmt, ...) const
#if defined(__GNUC__)
      __attribute__((format(printf, 3, 4)))
#endif
      ;
  virtual void Warning(const char* method, const char* fmt, ...) const
#if defined(__GNUC__)
      __attribute__((format(printf, 3, 4)))
#endif
      ;
  virtual void Error(const char* method, const char* fmt, ...) const
#if defined(__GNUC__)
      __attribute__((format(printf, 3, 4)))
#endif
      ;

 private:
  // Sets kIsOnHeap when this object lies in storage that operator new handed out and no
  // object has claimed yet (the first TObject constructed there is the allocated object).
  void MarkIfOnHeap();

  UInt_t fUniqueID;
  UInt_t fBits;
};

namespace rootlite {
// Whether ROOT class `className` is `baseName` or derives from it, as the class dictionary
// declares its bases. Defined above every layer, beside the class table.
Bool_t ClassInheritsFrom(const char* className, const char* baseName);
}  // namespace rootlite

#endif
