// Ziv's rounding test: whether a double-double approximation, with a known
// bound on its error, decides the correctly rounded binary64 result.
#pragma once

#include "math/core/double_double.h"

namespace vantrel::math {
inline namespace VANTREL_KERNELS {

// v approximates y with |v.hi + v.lo - y| <= error, and |v.lo| is at most
// about ulp(v.hi) (a normalized double-double).  When every real in
// [v.hi + v.lo - error, v.hi + v.lo + error] rounds to the same binary64
// value, writes it to *result and returns true.  Needs round to nearest,
// and a v.hi neither subnormal nor within a factor 2 of overflow (callers
// scale such results).
//
// Rounding is monotone, so the two ends of the interval decide it.  The ends
// are computed as hi + fl(lo +- e): for the computed fl(lo + e) to be at
// least lo + error, e must exceed error by the rounding error of that sum,
// at most 2^-53 (|lo| + e); e = (error + 2^-52 |lo|) (1 + 2^-50) does,
// with room for the rounding of e itself.  The outer sum, hi + that, is
// rounded once, by the same monotone rounding as y.
inline bool round_if_decided(double_double v, double error, double *result) {
  const double magnitude_lo = v.lo < 0 ? -v.lo : v.lo;
  const double e = (error + magnitude_lo * 0x1p-52) * (1 + 0x1p-50);
  const double upper = v.hi + (v.lo + e);
  const double lower = v.hi + (v.lo - e);
  *result = upper;
  return upper == lower;
}

// The same test on a pair not necessarily normalized, with the margin e
// given by the caller, who must make it cover the error and the rounding
// of lo +- e: e (1 - 2^-53) >= error + 2^-53 |lo| gives fl(lo + e) >=
// lo + error and fl(lo - e) <= lo - error, the rest being as above.  A
// caller that bounds |lo| a priori, by a fixed ratio to |hi|, can compute e
// from hi alone, while lo is still being summed.
inline bool round_if_decided_with_margin(double hi, double lo, double e, double *result) {
  const double upper = hi + (lo + e);
  const double lower = hi + (lo - e);
  *result = upper;
  return upper == lower;
}

}  // namespace VANTREL_KERNELS
}  // namespace vantrel::math
