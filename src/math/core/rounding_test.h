// Ziv's rounding test, in three forms: whether an approximation with a
// known bound on its error decides the correctly rounded binary64 result.
// Each writes that result and returns true when every real within the
// bound rounds the same way, and returns false otherwise (the caller then
// takes a more precise stage; result is then unspecified).  Each needs
// round to nearest.
//
//   round_with_margin          the ends hi + (lo -+ margin), the caller's
//                              margin (its proof beside the caller's line)
//   round_with_relative_error  a normalized double-double and a relative
//                              bound; the form computes the margin
//   round_scaled               a double-double times 2^e, for exp and pow,
//                              whose results may be subnormal or overflow
//
// Rounding to nearest is monotone: when the two ends of the interval round
// to the same value, so does every real between them, y included.
#pragma once

#include <cassert>

#include "math/core/binary64.h"
#include "math/core/double_double.h"

namespace vantrel::math {
inline namespace VANTREL_KERNELS {

// The margin form, for y within error of hi + lo.  The caller's margin must
// cover the error and the rounding of lo -+ margin: margin (1 - 2^-53) >=
// error + 2^-53 |lo| gives fl(lo + margin) >= lo + error and
// fl(lo - margin) <= lo - error; the outer sums, hi + those, round once,
// monotonically.  hi and lo need not be normalized.  A caller that bounds
// |lo| a priori, by a fixed ratio to |hi|, can compute the margin from hi
// alone, while lo is still being summed.
inline bool round_with_margin(double hi, double lo, double margin, double &result) {
  const double upper = hi + (lo + margin);
  const double lower = hi + (lo - margin);
  result = upper;
  return upper == lower;
}

// The margin form on a sum hi + lo + tail whose last small term comes after
// the margin: the ends hi + fl(fl(lo -+ margin) + tail), so that the
// margin's sums need not wait for tail.  They hold every real within the
// error when margin (1 - 2.01u) covers the error and u (2 |lo| + |tail|),
// the two roundings of each end's inner sums (u = 2^-53).
inline bool round_with_margin(double hi, double lo, double margin, double tail, double &result) {
  const double upper = hi + ((lo + margin) + tail);
  const double lower = hi + ((lo - margin) + tail);
  result = upper;
  return upper == lower;
}

// The relative form, for y with |v.hi + v.lo - y| <= relative |y| and v
// normalized (|v.lo| <= 2^-52 |v.hi|): the margin (relative + 2^-104) |v.hi|
// adds to the bound the rounding of v.lo -+ margin, 2^-53 |v.lo| <=
// 2^-105 |v.hi|, with room for the margin's own rounding.  v.hi neither
// subnormal nor within a factor 2 of overflow (callers scale such results).
inline bool round_with_relative_error(double_double v, double relative, double &result) {
  assert(!(magnitude(v.lo) > 0x1p-52 * magnitude(v.hi)));
  return round_with_margin(v.hi, v.lo, (relative + 0x1p-104) * magnitude(v.hi), result);
}

// The largest relative error round_scaled takes.
inline constexpr double round_scaled_error_limit = 0x1p-60;

// The scaled form: rounds y = (y.value.hi + y.value.lo) 2^y.exponent,
// known with a relative error below relative_error (at most
// round_scaled_error_limit), y.value normalized and in [1 - 2^-9,
// 2 + 2^-8], subnormal and overflowing results included.
inline bool round_scaled(scaled_double_double y, double relative_error, double &result) {
  const double hi = y.value.hi;
  const double lo = y.value.lo;
  const int e = y.exponent;
  assert(relative_error <= round_scaled_error_limit);
  assert(hi >= 1 - 0x1p-9 && hi <= 2 + 0x1p-8);
  if (e > -1022) {
    // The relative form's test on y.value, whose hi is positive: the
    // 2^-104 covers the rounding of lo -+ margin (|lo| <= 2^-52 hi).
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
  // (Adding 2^52, not integer_shifter: units_hi >= 0 reaches 2^52, past the
  // shifter's 2^51.)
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
