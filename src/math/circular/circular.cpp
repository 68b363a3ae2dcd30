// sin, cos and tan, correctly rounded.
//
// Method (Ziv): fast paths in double-double arithmetic with proven error
// bounds and rounding tests; when the tests cannot decide, the accurate
// path (accurate.h), which is correctly rounded for every argument.
//   1. |x| below 2^-26 for sin, 2^-27 for cos and tan (whose next terms,
//      x^2/2 and x^3/3, are larger): the result rounds to x (to 1 for cos),
//      the next term being below half an ulp, also just under a power of
//      two, where the ulp below is half the ulp above.
//   1a. Below 2^15, a first stage (circular_stages.h): one reduction by
//      multiples of pi/256 that also picks the table's row, short series,
//      a bound of about 2^-64 (2^-65.5 for tan, from a table of tangents)
//      and the same rounding test. It decides all but about 1 argument in
//      1,000 (1 in 4,000 for tan); those, and everything from 2^15 on, take
//      steps 2 to 5, the second stage.
//   2. Reduction (circular_reduction.h): |x| = k pi/2 + r, Cody and Waite
//      below 2^22 (exact, k = 0, below pi/4), Payne and Hanek above, with an
//      absolute bound on the error of r.
//   3. sin r and cos r by a table of 128ths and short series
//      (circular_kernel.h), relative error at most 2^-66.
//   4. The bound on the result: the kernel's relative bound, plus the error
//      of r carried through a derivative of magnitude at most 1 (sin, cos),
//      or 1/(sin r cos r) relative (tan); the double-double quotient of tan
//      adds 15u^2 + 56u^3 < 2^-101.
//   5. The rounding test (rounding_test.h) on the pair v = hi + lo as the
//      last step leaves it, without normalizing, and with a margin e
//      computed from hi alone, so that it is ready when lo is:
//      e (1 - 2^-53) must cover the bound of step 4 and 2^-53 |lo|.
//      sin and cos: the kernel's lo is at most 2^-15 |hi|
//      (circular_kernel.h), so R <= |hi| (1 + 2^-14) and 2^-53 |lo| <=
//      2^-68 |hi|, and e = (|hi| (2^-66 + 2^-68 + 2^-80) + E) (1 + 2^-50),
//      E the reduction's bound, the factor covering e's three roundings
//      and the division by 1 - 2^-53.  tan: the quotient's lo is at most
//      4u |hi| (double_double.h), |v| <= |hi| (1 + 2^-51), and 2^-53 |lo|
//      <= 2^-104 |hi|, below 2^-39 of the relative bound (at least 2^-65),
//      so e = |hi| (relative (1 + 2^-38)), with its two roundings.
//      The sign is put on the rounded result (round to nearest is
//      symmetric), as a bit.
// sin and tan are odd, cos even: the work is done on |x| and the sign put
// back, which is exact and keeps round-to-nearest's symmetry.
// Special values: sin(+-0) = +-0, tan(+-0) = +-0, cos(+-0) = 1, and an
// infinity gives a NaN, as does a NaN.
#include <bit>
#include <cstdint>

#include "math/accurate.h"
#include "math/circular/circular_kernel.h"
#include "math/circular/circular_reduction.h"
#include "math/circular/circular_stages.h"
#include "math/core/binary64.h"
#include "math/core/rounding_test.h"
#include "math/functions.h"

namespace vantrel::math {
inline namespace VANTREL_KERNELS {
namespace {

double_double negate(double_double v) { return {-v.hi, -v.lo}; }
bool is_finite(double x) { return (std::bit_cast<std::uint64_t>(x) >> 52 & 0x7FF) != 0x7FF; }

// The margin of the rounding test for sin and cos, per unit of |v.hi|
// (step 5 above): 2^-66 (1 + 2^-14) for the kernel, and 2^-68 for the
// rounding of v.lo + e.
inline constexpr double sin_cos_margin = 0x1p-66 + 0x1p-68 + 0x1p-80;

// sin a (cos_shift 0) or cos a = sin(a + pi/2) (cos_shift 1), for finite
// a >= 2^-27.
double sin_or_cos(double a, unsigned cos_shift) {
  const reduced_angle angle = reduce(a);
  const unsigned quadrant = (angle.quadrant + cos_shift) & 3u;
  // On |r|: sin(-r) = -sin r, cos(-r) = cos r, and sin(r + pi) = -sin(r).
  const unsigned odd = quadrant & 1u;
  const double_double r = angle.r;
  const double_double magnitude_r{times_sign_of(r.hi, r.hi), times_sign_of(r.hi, r.lo)};
  const double_double v = circular_detail::shifted_unnormalized(circular_detail::split(magnitude_r), odd);
  const double margin = (magnitude(v.hi) * sin_cos_margin + angle.error) * (1 + 0x1p-50);
  // The sign, as a bit: set for quadrants 2 and 3, flipped by a negative r
  // for sin r (odd = 0) but not for cos r.
  const std::uint64_t r_sign = std::bit_cast<std::uint64_t>(r.hi) & sign_bit;
  const std::uint64_t sign = (static_cast<std::uint64_t>(quadrant & 2u) << 62) ^ (r_sign & (odd - 1ull));
  double result;
  if (round_if_decided_with_margin(v.hi, v.lo, margin, &result)) [[likely]]
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(result) ^ sign);
  return cos_shift ? accurate::cos(a) : accurate::sin(a);
}

// The first stage (circular_stages.h), for 2^-27 <= a < circular_fast_limit:
// whether it decides the rounding of sin a or cos a, and the result if so.
[[gnu::always_inline]] inline bool fast_sin_or_cos_decided(double a, unsigned cos_shift, double *result) {
  const circular_estimate v = fast_sin_or_cos(a, cos_shift);
  double rounded;
  const bool decided = round_if_decided_with_margin(v.hi, v.lo, v.margin, &rounded);
  *result = std::bit_cast<double>(std::bit_cast<std::uint64_t>(rounded) ^ v.sign);
  return decided;
}

double sin_in_round_to_nearest(double x) {
  const double a = magnitude(x);
  if (a < 0x1p-26) return x;
  double result;
  if (a < circular_fast_limit && fast_sin_or_cos_decided(a, 0, &result)) [[likely]]
    return times_sign_of(x, result);
  if (!is_finite(x)) return x - x;
  return times_sign_of(x, sin_or_cos(a, 0));
}

double cos_in_round_to_nearest(double x) {
  const double a = magnitude(x);
  if (a < 0x1p-27) return 1.0;
  double result;
  if (a < circular_fast_limit && fast_sin_or_cos_decided(a, 1, &result)) [[likely]]
    return result;
  if (!is_finite(x)) return x - x;
  return sin_or_cos(a, 1);
}

// tan a for finite a >= 2^-27 by the second stage, or the accurate path.
double tan_second_stage(double a) {
  const reduced_angle angle = reduce(a);
  const sin_cos_pair p = sin_cos_kernel(angle.r);
  // tan = sin r / cos r in even quadrants, -cos r / sin r in odd ones.
  const double_double v =
      (angle.quadrant & 1u) ? negate(divide_unnormalized(p.cos, p.sin)) : divide_unnormalized(p.sin, p.cos);
  const double product = magnitude(p.sin.hi * p.cos.hi);
  const double relative = 2 * circular_kernel_error + 0x1p-100 + angle.error / product * (1 + 0x1p-40);
  // The margin from v.hi alone (step 5 above).
  const double margin = magnitude(v.hi) * (relative * (1 + 0x1p-38));
  double result;
  if (!round_if_decided_with_margin(v.hi, v.lo, margin, &result)) result = accurate::tan(a);
  return result;
}

double tan_in_round_to_nearest(double x) {
  const double a = magnitude(x);
  if (a < 0x1p-27) return x;
  if (a < circular_fast_limit) {
    const circular_estimate v = fast_tan(a);
    double result;
    if (round_if_decided_with_margin(v.hi, v.lo, v.margin, &result)) [[likely]]
      return times_sign_of(x, std::bit_cast<double>(std::bit_cast<std::uint64_t>(result) ^ v.sign));
  }
  if (!is_finite(x)) return x - x;
  return times_sign_of(x, tan_second_stage(a));
}

}  // namespace

double sin(double x) { return sin_in_round_to_nearest(x); }
double cos(double x) { return cos_in_round_to_nearest(x); }
double tan(double x) { return tan_in_round_to_nearest(x); }

}  // namespace VANTREL_KERNELS
}  // namespace vantrel::math
