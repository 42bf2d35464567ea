// ROOT::Fit::DataRange: the intervals of each coordinate a fit takes points from; a coordinate
// without one takes every point.
#ifndef ROOTLITE_FIT_DATARANGE_H
#define ROOTLITE_FIT_DATARANGE_H

#include <limits>
#include <utility>
#include <vector>

namespace ROOT {
namespace Fit {

class DataRange {
 public:
  typedef std::vector<std::pair<double, double>> RangeSet;

  explicit DataRange(unsigned int dim = 1) : fRanges(dim) {}
  DataRange(double xmin, double xmax) : fRanges(1) { SetRange(0, xmin, xmax); }
  DataRange(double xmin, double xmax, double ymin, double ymax) : fRanges(2) { SetRange(xmin, xmax, ymin, ymax); }

  unsigned int NDim() const { return unsigned(fRanges.size()); }
  // How many intervals coordinate icoord has.
  unsigned int Size(unsigned int icoord = 0) const { return icoord < fRanges.size() ? unsigned(fRanges[icoord].size()) : 0; }
  bool IsSet() const {
    for (const auto& r : fRanges)
      if (!r.empty()) return true;
    return false;
  }
  // Interval irange of coordinate icoord; (-inf, +inf) where there is none.
  std::pair<double, double> operator()(unsigned int icoord = 0, unsigned int irange = 0) const {
    if (icoord < fRanges.size() && irange < fRanges[icoord].size()) return fRanges[icoord][irange];
    const double inf = std::numeric_limits<double>::infinity();
    return {-inf, inf};
  }
  // The only interval of icoord, replacing any; one with xmin >= xmax removes them.
  void SetRange(unsigned int icoord, double xmin, double xmax) {
    if (icoord >= fRanges.size()) fRanges.resize(icoord + 1);
    fRanges[icoord].clear();
    if (xmin < xmax) fRanges[icoord].emplace_back(xmin, xmax);
  }
  void SetRange(double xmin, double xmax) { SetRange(0, xmin, xmax); }
  void SetRange(double xmin, double xmax, double ymin, double ymax) {
    SetRange(0, xmin, xmax);
    SetRange(1, ymin, ymax);
  }
  // Another interval of icoord.
  void AddRange(unsigned int icoord, double xmin, double xmax) {
    if (icoord >= fRanges.size()) fRanges.resize(icoord + 1);
    if (xmin < xmax) fRanges[icoord].emplace_back(xmin, xmax);
  }
  void AddRange(double xmin, double xmax) { AddRange(0, xmin, xmax); }
  void Clear(unsigned int icoord = 0) {
    if (icoord < fRanges.size()) fRanges[icoord].clear();
  }
  // Whether x lies in one of the intervals of icoord (ends included), or icoord has none.
  bool IsInside(double x, unsigned int icoord = 0) const {
    if (icoord >= fRanges.size() || fRanges[icoord].empty()) return true;
    for (const auto& r : fRanges[icoord])
      if (x >= r.first && x <= r.second) return true;
    return false;
  }

 private:
  std::vector<RangeSet> fRanges;
};

}  // namespace Fit
}  // namespace ROOT

#endif
