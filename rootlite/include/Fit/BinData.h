// ROOT::Fit::BinData: the points of a binned fit, each its coordinates, value and error, with
// the options and range they were taken by.
#ifndef ROOTLITE_FIT_BINDATA_H
#define ROOTLITE_FIT_BINDATA_H

#include <cstddef>
#include <vector>

#include "Fit/DataOptions.h"
#include "Fit/DataRange.h"

namespace ROOT {
namespace Fit {

class BinData {
 public:
  explicit BinData(unsigned int n = 0, unsigned int dim = 1) : fDim(dim ? dim : 1) { Reserve(n); }
  BinData(const DataOptions& opt, unsigned int n = 0, unsigned int dim = 1) : fOptions(opt), fDim(dim ? dim : 1) { Reserve(n); }
  BinData(const DataOptions& opt, const DataRange& range, unsigned int n = 0, unsigned int dim = 1)
      : fOptions(opt), fRange(range), fDim(dim ? dim : 1) { Reserve(n); }

  // Empties the data and sets its dimension (reserving room for n points).
  void Initialize(unsigned int n, unsigned int dim = 1);
  // A point with error 1.
  void Add(double x, double y) { Add(&x, y, 1.0, 1); }
  void Add(double x, double y, double ey) { Add(&x, y, ey, 1); }
  // A point of NDim() coordinates. A point of another dimension, a value or error that is not
  // finite, or a negative error is refused with a message.
  void Add(const double* x, double y, double ey) { Add(x, y, ey, fDim); }

  unsigned int Size() const { return unsigned(fValues.size()); }
  unsigned int NPoints() const { return Size(); }
  unsigned int NDim() const { return fDim; }
  const double* Coords(unsigned int i) const { return i < Size() ? &fCoords[std::size_t(i) * fDim] : nullptr; }
  const double* GetPoint(unsigned int i) const { return Coords(i); }
  double Value(unsigned int i) const { return i < Size() ? fValues[i] : 0; }
  double Error(unsigned int i) const { return i < Size() ? fErrors[i] : 0; }
  // 1 / error; 0 for a point of error 0, which weighs nothing in a chi-square.
  double InvError(unsigned int i) const { return Error(i) > 0 ? 1 / Error(i) : 0; }
  const DataOptions& Opt() const { return fOptions; }
  DataOptions& Opt() { return fOptions; }
  const DataRange& Range() const { return fRange; }

 private:
  void Reserve(unsigned int n) {
    fCoords.reserve(std::size_t(n) * fDim);
    fValues.reserve(n);
    fErrors.reserve(n);
  }
  void Add(const double* x, double y, double ey, unsigned int dim);
  DataOptions fOptions;
  DataRange fRange;
  unsigned int fDim = 1;
  std::vector<double> fCoords, fValues, fErrors;
};

}  // namespace Fit
}  // namespace ROOT

#endif
