// A vector of numbers (ROOT's TVectorT): elements counted from 0, read and written by
// operator() or operator[]; what the linear fitter hands out its parameters and errors in.
#ifndef ROOTLITE_TVECTORT_H
#define ROOTLITE_TVECTORT_H

#include <vector>

#include "Rtypes.h"
#include "TError.h"

template <class Element>
class TVectorT {
 public:
  TVectorT() = default;
  explicit TVectorT(Int_t n) : fElements(size_t(n > 0 ? n : 0), Element(0)) {}
  TVectorT(Int_t n, const Element* elements) : TVectorT(n) {
    for (Int_t i = 0; elements && i < GetNrows(); ++i) fElements[size_t(i)] = elements[i];
  }
  Int_t GetNrows() const { return Int_t(fElements.size()); }
  Int_t GetNoElements() const { return GetNrows(); }
  Int_t GetLwb() const { return 0; }
  Int_t GetUpb() const { return GetNrows() - 1; }
  // Keeps the elements that stay, new ones 0.
  TVectorT& ResizeTo(Int_t n) {
    fElements.resize(size_t(n > 0 ? n : 0), Element(0));
    return *this;
  }
  TVectorT& Zero() {
    for (Element& e : fElements) e = Element(0);
    return *this;
  }
  // Out-of-range indices read and write a scratch element, with a message.
  Element& operator()(Int_t i) {
    if (i < 0 || i >= GetNrows()) return OutOfRange(i);
    return fElements[size_t(i)];
  }
  Element operator()(Int_t i) const { return const_cast<TVectorT*>(this)->operator()(i); }
  Element& operator[](Int_t i) { return (*this)(i); }
  Element operator[](Int_t i) const { return (*this)(i); }
  Element* GetMatrixArray() { return fElements.data(); }
  const Element* GetMatrixArray() const { return fElements.data(); }

 private:
  Element& OutOfRange(Int_t i) {
    ::Error("TVectorT::operator()", "Request index(%d) outside vector range of %d - %d", i, 0, GetNrows());
    static Element scratch;
    scratch = Element(0);
    return scratch;
  }
  std::vector<Element> fElements;
};

#endif
