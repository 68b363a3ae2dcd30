// The accurate path of the correctly rounded functions: multi-precision
// evaluation, slow (microseconds), for the rare arguments whose rounding a
// function's fast path cannot decide.  Each returns the correctly rounded
// (to nearest, ties to even) binary64 result for every binary64 argument.
//
// pow's exact and midpoint results cannot be decided by any finite
// precision; the caller detects them first (src/math/pow/pow.cpp), and
// accurate::pow may assume that the result is neither.
#pragma once

#include "math/function_list.h"

namespace vantrel::math::accurate {

// One for each listed function, of the same parameters as its fast path.
#define VANTREL_DECLARE_ACCURATE_FUNCTION(name, arity) double name VANTREL_MATH_PARAMETERS_##arity;
VANTREL_FOR_EACH_MATH_FUNCTION(VANTREL_DECLARE_ACCURATE_FUNCTION)
#undef VANTREL_DECLARE_ACCURATE_FUNCTION

}  // namespace vantrel::math::accurate
