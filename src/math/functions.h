// The library's mathematical functions.  Each is correctly rounded: it
// returns the binary64 value nearest to the exact result (ties to even), for
// every binary64 argument.  Each assumes the environment the entry points
// set (src/platform/fp_environment.h): round to nearest with gradual underflow, the
// exceptions masked; a direct caller in another state gets no guarantee.
// Special values follow C's Annex F; a NaN argument gives a NaN (its payload
// is not specified: the entry points apply their NaN rule).  Nothing here
// sets errno or relies on the floating-point exception flags.
//
// Built with VANTREL_RUNTIME_MATH, the same names forward to the platform
// runtime's functions instead (src/math/runtime.cpp), for a host that must
// reproduce the runtime's results.
#pragma once

#include "math/function_list.h"

namespace vantrel::math {

// double exp(double), double log(double), ..., double pow(double, double),
// ..., double atan2(double, double): one for each listed function.
#define VANTREL_DECLARE_MATH_FUNCTION(name, arity) double name VANTREL_MATH_PARAMETERS_##arity;
VANTREL_FOR_EACH_MATH_FUNCTION(VANTREL_DECLARE_MATH_FUNCTION)
#undef VANTREL_DECLARE_MATH_FUNCTION

}  // namespace vantrel::math
