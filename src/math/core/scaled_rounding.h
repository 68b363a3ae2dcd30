// The last step of exp and pow: a positive double-double times a power of
// two, rounded once to binary64 (to nearest) when its error bound allows,
// subnormal and overflowing results included.
#pragma once

#include <bit>
#include <cstdint>

#include "math/core/binary64.h"
#include "math/exp/exp_kernel.h"

namespace vantrel::math {
inline namespace VANTREL_KERNELS {

// Rounds y = (y.value.hi + y.value.lo) * 2^y.exponent, known with a relative
// error below relative_error (at most 2^-60), y.value normalized and in
// [1 - 2^-9, 2 + 2^-8].  Writes the correctly rounded result and returns
// true when every real within the error bound rounds the same way; returns
// false when the bound cannot decide (the caller takes its accurate path).
// Needs round to nearest.
inline bool round_scaled(scaled_double_double y, double relative_error, double &result) {
  const double hi = y.value.hi;
  const double lo = y.value.lo;
  const int e = y.exponent;
  if (e > -1022) {
    // The rounding test.  The 2^-104 covers the rounding of lo -+ margin
    // (|lo| <= 2^-52 hi), so that [lo - margin, lo + margin] as computed
    // holds every real within the bound; rounding to nearest is monotonic,
    // so equal ends mean every value between rounds alike.
    const double margin = (relative_error + 0x1p-104) * hi;
    const double below = hi + (lo - margin);
    const double above = hi + (lo + margin);
    if (below != above) return false;
    // Scaling by a power of two is exact, or overflows exactly when the
    // rounded significand times 2^e reaches 2^1024.
    result = e <= 1023 ? below * power_of_two(e) : below * power_of_two(1023) * power_of_two(e - 1023);
    return true;
  }
  // Below 2^-1021 the binary64 values are the multiples of 2^-1074: count
  // in those units, U = y * 2^1074 < 2^53, and round U to an integer.
  if (e < -1076) {  // y < 2^-1075 (2^-1077 * 2.01): rounds to zero
    result = 0.0;
    return true;
  }
  const double scale = power_of_two(e + 1074);  // e + 1074 in [-2, 52]
  const double units_hi = hi * scale;           // exact: scaling, no underflow
  const double units_lo = lo * scale;           // |lo| >= 2^-1000 or lo = 0: exact
  // units_hi's nearest integer; from 2^52 on it is an integer already.
  const double whole = units_hi < 0x1p52 ? (units_hi + 0x1p52) - 0x1p52 : units_hi;
  // Exact: |units_hi - whole| <= 1/2 and whole = 0 or within a factor 2 of
  // units_hi (Sterbenz); the sum below errs by at most 2^-54.
  const double fraction = (units_hi - whole) + units_lo;
  const double margin = relative_error * units_hi * 1.0001 + 0x1p-53;
  double units;
  if (fraction + margin < 0.5 && fraction - margin > -0.5)
    units = whole;
  else if (fraction - margin > 0.5)
    units = whole + 1.0;
  else if (fraction + margin < -0.5)
    units = whole - 1.0;
  else
    return false;
  result = units * 0x1p-1074;  // exact: an integer below 2^53 in those units
  return true;
}

}  // namespace VANTREL_KERNELS
}  // namespace vantrel::math
