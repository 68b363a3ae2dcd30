// exp of a double-double argument, as a double-double and a power of two:
// the core of exp, and of pow and the hyperbolic functions, which need the
// exponential of an argument more precise than one binary64 value.
#pragma once

#include "math/core/double_double.h"

namespace vantrel::math {

// value * 2^exponent; value lies in [1 - 2^-9, 2 + 2^-8].
struct scaled_double_double {
  double_double value;
  int exponent;
};

// exp(x.hi + x.lo) = (value.hi + value.lo) * 2^exponent * (1 + e) with
// |e| < 2^-77.5 (the bound is proved in exp.cpp), provided
// |x.hi| < 1024, |x.lo| <= 2^-52 |x.hi| (a normalized double-double, such as
// the output of two_sum or of the operations of double_double.h), and that
// binary64 operations round to nearest (see src/platform/fp_environment.h).  value is
// normalized: value.hi is value.hi + value.lo rounded to nearest.
scaled_double_double exp_kernel(double_double x);

// The relative error bound above, as the rounding tests use it.
inline constexpr double exp_kernel_error = 0x1p-77;

// The same, faster, with |e| < exp_fast_kernel_error, under the same
// conditions: exp's own fast path.
scaled_double_double exp_fast_kernel(double_double x);
inline constexpr double exp_fast_kernel_error = 0x1p-68;  // proved by tools/proofs/exp_second.g

}  // namespace vantrel::math
