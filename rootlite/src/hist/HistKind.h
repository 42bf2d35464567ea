// What every kind of histogram (TH1F ... TH3I) defines alike: the copy constructor, Reset and
// the streamer over its dimension's class and its bin array. ROOT names each kind as its own
// class, so the member functions are written out for each by this macro.
#ifndef ROOTLITE_HIST_HISTKIND_H
#define ROOTLITE_HIST_HISTKIND_H

#include "TBuffer.h"
#include "meta/MemberWise.h"

// Kind derives from Base (TH1, TH2 or TH3) and Array (TArrayF, TArrayD or TArrayI).
#define ROOTLITE_HIST_KIND_COMMON(Kind, Base, Array)                                            \
  Kind::Kind(const Kind& other) : Base(), Array() {                                             \
    CopyFrom(other, [](TH1& h, TBuffer& b) { static_cast<Kind&>(h).Kind::Streamer(b); });       \
  }                                                                                             \
  void Kind::Reset(Option_t* option) {                                                          \
    Base::Reset(option);                                                                        \
    Array::Reset();                                                                             \
  }                                                                                             \
  template <>                                                                                   \
  struct rootlite::Members<Kind> {                                                              \
    static const MemberTable<Kind>& Table() {                                                   \
      static const MemberTable<Kind> t =                                                        \
          MemberTable<Kind>()                                                                   \
              .InPlace(#Base, [](Kind& h, TBuffer& b) { h.Base::Streamer(b); })                 \
              .InPlace(#Array, [](Kind& h, TBuffer& b) { h.Array::Streamer(b); });              \
      return t;                                                                                 \
    }                                                                                           \
  };                                                                                            \
  void Kind::Streamer(TBuffer& b) {                                                             \
    if (b.IsReading()) {                                                                        \
      UInt_t s, c;                                                                              \
      Version_t v = b.ReadVersion(&s, &c);                                                      \
      /* Versions 1 to the current one share one layout; others go by the file's. */           \
      if (v < 1 || v > Kind::Class_Version()) {                                                 \
        rootlite::ReadMemberWise(b, *this, #Kind, v, s, c);                                     \
        if (!b.HasError()) CheckConsistency(b);                                                 \
        return;                                                                                 \
      }                                                                                         \
      Base::Streamer(b);                                                                        \
      Array::Streamer(b);                                                                       \
      b.CheckByteCount(s, c, #Kind);                                                            \
      CheckConsistency(b);                                                                      \
      return;                                                                                   \
    }                                                                                           \
    UInt_t c = b.WriteVersion(Kind::Class_Version(), kTRUE);                                    \
    Base::Streamer(b);                                                                          \
    Array::Streamer(b);                                                                         \
    b.SetByteCount(c, kTRUE);                                                                   \
    b.NoteClassWritten(#Kind);                                                                  \
  }

#endif
