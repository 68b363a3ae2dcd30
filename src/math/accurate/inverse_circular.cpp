// The accurate atan, atan2, asin and acos, correctly rounded for every
// argument.
//
// Method.  Every one is an angle atan(n / d) for n, d >= 0, taken as
// atan(n / d) when n <= d and pi/2 - atan(d / n) otherwise (the subtracted
// angle is at most pi/4: no cancellation).  atan t for t in [0, 1]: with
// c = j/16 the nearest sixteenth, atan t = atan c + atan u,
// u = (t - c) / (1 + t c), |u| <= 1/32; atan u by its series u - u^3/3 +
// ..., which gains 10 bits a term and stops below 2^-(32N + 8) |u|.  Both
// parts have the sign of t or are smaller than half of atan c: the sum
// keeps its relative accuracy.
//   atan x      = atan(|x| / 1), with the sign of x
//   asin x      = atan(|x| / sqrt((1 - |x|)(1 + |x|))), signed as x
//   acos x      = atan(sqrt((1 - |x|)(1 + |x|)) / |x|), or pi minus it for
//                 x < 0
//   atan2(y, x) = atan(|y| / |x|), or pi minus it for x < 0, signed as y;
// the quotient is formed in the multi-precision type, whose exponent does
// not overflow or underflow where binary64's would.  (1 - |x|) and
// (1 + |x|) are exact, so asin and acos keep their accuracy near |x| = 1.
// Special cases (C's Annex F): atan(+-0) = +-0, atan(+-inf) = +-pi/2;
// asin and acos are NaN outside [-1, 1]; asin(+-0) = +-0, acos 1 = +0;
// atan2 of zeros and infinities by its quadrant table.  No other argument
// has an exact or midpoint result.
// Tables.  accurate/constants.h: atan(j/16), j = 1 .. 16, to 768 bits, pi/2,
// and the binary64 roundings of pi/4, pi/2, 3pi/4 and pi.
// Bound.  At N limbs: the quotient within 2^(4-32N) (with a square root,
// 2^(7-32N)), the reduction's u within 2^(5-32N) absolutely, the series
// and the table within 2^(3-32N), pi/2 - atan and pi - atan within a factor
// 2 more: below 2^(12-32N).  The rounding test takes 2^(24-32N).
// Accurate path.  This is it: 7 limbs, then 16 (kernels.h).
#include <bit>
#include <cassert>
#include <cstdint>
#include <limits>

#include "math/accurate.h"
#include "math/accurate/kernels.h"

namespace vantrel::math::accurate {

namespace {

// atan t for 0 <= t <= 1.
template <int N>
multiprecision<N> arctangent_unit(const multiprecision<N> &t) {
  if (is_zero(t)) return t;
  // 16 t = 0.limb[0]... 2^(exponent + 4), at most 16.
  const int scale = t.exponent + 4;
  int j = 0;
  if (scale >= 0) {
    const std::uint64_t top = t.limb[0];
    j = static_cast<int>((top + (std::uint64_t{1} << (31 - scale))) >> (32 - scale));
  }
  assert(j <= 16);  // t <= 1: the table's sixteen rows
  multiprecision<N> u = t, base{};
  if (j != 0) {
    const multiprecision<N> c = scaled(from_integer<N>(static_cast<std::uint64_t>(j)), -4);
    u = divide(subtract(t, c), add(one<N>(), multiply(t, c)));
    base = from_constant<N>(atan_of_sixteenths[j - 1]);
    if (is_zero(u)) return base;
  }
  const multiprecision<N> u2 = multiply(u, u);
  multiprecision<N> series = u, power = u;
  for (std::uint32_t n = 3;; n += 2) {
    power = negated(multiply(power, u2));
    const multiprecision<N> term = divide_small(power, n);
    if (is_zero(term) || term.exponent < u.exponent - 32 * N - 8) break;
    series = add(series, term);
  }
  return add(base, series);
}

// atan(n / d) in [0, pi/2] for n, d >= 0, not both zero.
template <int N>
multiprecision<N> angle_of(const multiprecision<N> &n, const multiprecision<N> &d) {
  if (compare_magnitudes(n, d) <= 0) return arctangent_unit(divide(n, d));
  return subtract(from_constant<N>(half_pi), arctangent_unit(divide(d, n)));
}

template <int N>
multiprecision<N> pi() {
  return scaled(from_constant<N>(half_pi), 1);
}

// sqrt(1 - a^2) = sqrt((1 - a)(1 + a)) for 0 <= a <= 1.
template <int N>
multiprecision<N> cosine_of_arcsine(double a) {
  const multiprecision<N> m = from_double<N>(a);
  return square_root(multiply(subtract(one<N>(), m), add(one<N>(), m)));
}

// binary64.h's with_sign, for the constant results, beside this one.
using vantrel::math::with_sign;

template <int N>
multiprecision<N> with_sign(multiprecision<N> a, bool negative) {
  a.negative = negative;
  return a;
}

}  // namespace

template <int N>
rounding atan_at(double x) {
  const double a = magnitude(x);
  const multiprecision<N> m = from_double<N>(a);
  const multiprecision<N> y =
      a <= 1 ? arctangent_unit(m) : subtract(from_constant<N>(half_pi), arctangent_unit(reciprocal(m)));
  return round_checked(with_sign(y, is_negative(x)), 32 * N - 24);
}

template <int N>
rounding asin_at(double x) {
  const double a = magnitude(x);
  const multiprecision<N> y = angle_of(from_double<N>(a), cosine_of_arcsine<N>(a));
  return round_checked(with_sign(y, is_negative(x)), 32 * N - 24);
}

template <int N>
rounding acos_at(double x) {
  const double a = magnitude(x);
  multiprecision<N> y = angle_of(cosine_of_arcsine<N>(a), from_double<N>(a));
  if (x < 0) y = subtract(pi<N>(), y);
  return round_checked(y, 32 * N - 24);
}

template <int N>
rounding atan2_at(double y, double x) {
  multiprecision<N> angle = angle_of(from_double<N>(magnitude(y)), from_double<N>(magnitude(x)));
  if (is_negative(x)) angle = subtract(pi<N>(), angle);
  return round_checked(with_sign(angle, is_negative(y)), 32 * N - 24);
}

template rounding atan_at<first_limbs>(double);
template rounding atan_at<last_limbs>(double);
template rounding asin_at<first_limbs>(double);
template rounding asin_at<last_limbs>(double);
template rounding acos_at<first_limbs>(double);
template rounding acos_at<last_limbs>(double);
template rounding atan2_at<first_limbs>(double, double);
template rounding atan2_at<last_limbs>(double, double);

double atan(double x) {
  if (x != x) return x + x;
  if (x == 0) return x;
  if (magnitude(x) == infinity) return with_sign(half_pi_nearest, is_negative(x));
  return correctly_rounded(atan_at<first_limbs>, atan_at<last_limbs>, x);
}

double asin(double x) {
  if (x != x) return x + x;
  if (x == 0) return x;
  if (magnitude(x) > 1) return std::numeric_limits<double>::quiet_NaN();
  return correctly_rounded(asin_at<first_limbs>, asin_at<last_limbs>, x);
}

double acos(double x) {
  if (x != x) return x + x;
  if (x == 1) return 0.0;
  if (magnitude(x) > 1) return std::numeric_limits<double>::quiet_NaN();
  return correctly_rounded(acos_at<first_limbs>, acos_at<last_limbs>, x);
}

double atan2(double y, double x) {
  if (x != x || y != y) return x + y;
  const bool y_negative = is_negative(y), x_negative = is_negative(x);
  const double ay = magnitude(y), ax = magnitude(x);
  if (y == 0) return x_negative ? with_sign(pi_nearest, y_negative) : y;
  if (x == 0) return with_sign(half_pi_nearest, y_negative);
  if (ay == infinity) {
    if (ax == infinity)
      return with_sign(x_negative ? three_quarters_pi_nearest : quarter_pi_nearest, y_negative);
    return with_sign(half_pi_nearest, y_negative);
  }
  if (ax == infinity) return x_negative ? with_sign(pi_nearest, y_negative) : with_sign(0.0, y_negative);
  return correctly_rounded(atan2_at<first_limbs>, atan2_at<last_limbs>, y, x);
}

}  // namespace vantrel::math::accurate
