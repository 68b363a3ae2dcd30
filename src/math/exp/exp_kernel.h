// exp of a double-double argument, as a double-double and a power of two:
// the core of exp, and of pow and the hyperbolic functions, which need the
// exponential of an argument more precise than one binary64 value.
#pragma once

#include "math/core/double_double.h"

namespace vantrel::math {
inline namespace VANTREL_KERNELS {

// exp(x.hi + x.lo) = (value.hi + value.lo) 2^exponent (1 + e) with
// |e| < 2^-77.5 (by hand in exp.cpp; tools/proofs/exp_kernel.g proves
// it, finding 2^-79.05, and value.hi's range), value normalized (value.hi is
// value.hi + value.lo rounded to nearest) and in [1 - 2^-9, 2 + 2^-8];
// provided |x.hi| < 1024, |x.lo| <= 2^-52 |x.hi| (a normalized
// double-double, as two_sum and the operations of double_double.h leave
// it), and binary64 operations round to nearest
// (platform/fp_environment.h).
scaled_double_double exp_kernel(double_double x);

// The relative error bound above, as the rounding tests use it; proved by
// tools/proofs/exp_kernel.g.
inline constexpr double exp_kernel_error = 0x1p-77;

}  // namespace VANTREL_KERNELS
}  // namespace vantrel::math
