// log of a positive binary64 value as a double-double, at two precisions:
// the fast one for log and log10, the precise one for pow, whose result
// multiplies the logarithm by y.
#pragma once

#include "math/core/double_double.h"

namespace vantrel::math {

// log(x) = (hi + lo) (1 + e), |e| < log_fast_error; for finite x > 0, under
// round to nearest.  hi is hi + lo rounded to nearest.  Bounds proved in
// log.cpp.
double_double log_fast(double x);
inline constexpr double log_fast_error = 0x1p-67;  // proved by tools/proofs/log_second_*.g

// The same with |e| < log_precise_error.
double_double log_precise(double x);
inline constexpr double log_precise_error = 0x1p-76;  // tools/proofs/log_precise_*.g (not yet at 1)

}  // namespace vantrel::math
