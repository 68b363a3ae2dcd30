// log of a positive binary64 value as a double-double, more precise than
// log's own stages need: pow's second stage, whose result multiplies the
// logarithm by y.  (log's stages are inline, in log_stages.h.)
#pragma once

#include "math/core/double_double.h"

namespace vantrel::math {
inline namespace VANTREL_KERNELS {

// log(x) = (hi + lo) (1 + e), |e| < log_kernel_error, for finite x > 0,
// under round to nearest; hi is hi + lo rounded to nearest.  The bound is
// proved in log.cpp.
double_double log_kernel(double x);
inline constexpr double log_kernel_error = 0x1p-76;  // tools/proofs/log_kernel_*.g

}  // namespace VANTREL_KERNELS
}  // namespace vantrel::math
