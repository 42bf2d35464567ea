// ROOT::Math's special and distribution functions by their names, for formulas: each takes
// its arguments as an array, with ROOT's defaults for those left out, and answers NaN for a
// number of arguments it does not take.
#ifndef ROOTLITE_MATH_NAMEDFUNCTIONS_H
#define ROOTLITE_MATH_NAMEDFUNCTIONS_H

#include <vector>

namespace rootlite {
namespace math {

struct NamedFunction {
  const char* name;  // as a formula writes it: "ROOT::Math::cyl_bessel_j"
  double (*eval)(const double* args, int n);
};

const std::vector<NamedFunction>& NamedFunctions();

}  // namespace math
}  // namespace rootlite

#endif
