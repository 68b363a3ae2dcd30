// The second stage's kernel: sin and cos of a reduced argument r = r.hi +
// r.lo, |r| <= 0.79 and |r.lo| <= 2^-52 |r.hi|, as double-doubles with a
// relative error at most circular_kernel_error.
//
// Method.  On |r| (sin is odd, cos even): i = round(128 r.hi), a = i/128,
// t = r - a = (r.hi - a) + r.lo, |t| <= 1/256 + 2^-60; the series take
// t.hi = r.hi - a alone, the products t.lo as well.  With the table's S =
// sin a and C = cos a,
//   sin r = S + C t + S (cos t - 1) + C (sin t - t)
//   cos r = C - S t + C (cos t - 1) - S (sin t - t)
// C t and S t are Dekker's exact products of the high parts (the table
// holds C's and S's Veltkamp halves), plus their cross terms; the rest is
// binary64.
// Tables.  circular_tables.h's sin_cos_table, i = 0 .. 101: S and C as
// double-doubles (2^-106 relative) and the halves, for sin and for cos.
// Bound.  Relative to the result R: for sin with i >= 1, R >= S/2 and
// R >= |t| (both at worst for i = 1, t = -1/256); with i = 0, R is about
// t; for cos R >= 0.7.  From the bounds beside the lines:
//   S (cos t - 1): three roundings of at most 2^-17 S:   2^-67.4 R
//   C (sin t - t): four roundings of |t|^3/6:            2^-69.6 R
//   sin t - t from t.hi alone, t^2/2 |t.lo| with |t.lo| = |r.lo| <=
//   2^-52 |r| <= 2^-51.3 R:                               2^-68.3 R
//   the small terms' sum and the last fast_two_sum, two roundings of at
//   most 2^-16 R:                                         2^-68 R
//   the table, the cross terms, the series' cut: below   2^-78 R
// in all 2^-66.13 R by this count, which leaves out two roundings of S
// (cos t - 1): z's (u t^2 / 2 in it) and the sum with -1/2 (2^-55 z), 2^-68.4
// R more, so that 2^-66 R does not follow.  tools/proofs/circular_kernel.g
// proves 1.72 2^-66 of |hi| <= R (1 + 2^-15), at worst for sin with i = 1
// and t near -1/256: circular_kernel_error = 1.75 2^-66.  The tests measure
// the kernel against MPFR and hold it to this bound.
// Accurate path.  The callers' (circular.cpp): accurate::sin, cos, tan.
#pragma once

#include <cassert>

#include "math/circular/circular_tables.h"
#include "math/core/binary64.h"
#include "math/core/double_double.h"

namespace vantrel::math {
inline namespace VANTREL_KERNELS {

inline constexpr double circular_kernel_error = 0x1.cp-66;  // proved by tools/proofs/circular_kernel.g

namespace circular_detail {

struct split_angle {
  const double *row;       // the table's row for i
  double_double t;         // r - a, not normalized: t.lo = r.lo
  double t_upper, t_rest;  // Veltkamp's halves of t.hi
  double sin_tail;         // sin t - t
  double cos_tail;         // cos t - 1
};

// For 0 <= r <= 0.79 with |r.lo| <= 2^-52 r.hi (the callers fold the sign
// into the result).
inline split_angle split_at_128th(double_double r) {
  assert(r.hi >= 0 && r.hi <= 0.79 && magnitude(r.lo) <= 0x1p-52 * r.hi);
  const double scaled = nearest_integer(r.hi * 128);
  const double th = r.hi - scaled * 0x1p-7;  // exact (Sterbenz)
  const double z = th * th;
  // sin t - t = t^3 (-1/6 + t^2/120 - t^4/5040), cut at t^9/9! < 2^-82 |t|.
  const double sin_tail = th * z * (-1.0 / 6 + z * (1.0 / 120 - z * (1.0 / 5040)));
  // cos t - 1 = t^2 (-1/2 + t^2/24 - t^4/720) - t.hi t.lo (t = t.hi + t.lo
  // in the leading term), cut at t^8/8! < 2^-79.
  const double cos_tail = z * (-0.5 + z * (1.0 / 24 - z * (1.0 / 720))) - th * r.lo;
  const double_double halves = split(th);
  return {trig_tables::sin_cos_table[static_cast<int>(scaled)],
          {th, r.lo},
          halves.hi,
          halves.lo,
          sin_tail,
          cos_tail};
}

// sin(r + odd pi/2): sin r for odd = 0, cos r for odd = 1, as
// A + B t + A (cos t - 1) + B (sin t - t) with the row's A and B, returned
// as the leading term's rounding and the sum of the rest, not normalized:
// the rest is |lead.lo| <= 2^-53 |lead.hi| plus the small terms, whose
// largest is A (cos t - 1) <= 2^-17 A <= 2^-16 R (the bounds above), the
// others below 2^-18 R, so |lo| <= 2^-15.4 |hi|.  A caller that tests
// the rounding on the pair itself saves the last fast_two_sum.
inline double_double shifted_unnormalized(const split_angle &p, unsigned odd) {
  const double *c = p.row + 8 * odd;
  const double a_hi = c[0], a_lo = c[1], b_hi = c[2], b_lo = c[3];
  // Dekker's b_hi * t.hi, b_hi's halves from the table: bt + bt_lo exact.
  const double bt = b_hi * p.t.hi;
  const double bt_lo = ((c[4] * p.t_upper - bt) + c[4] * p.t_rest + c[5] * p.t_upper) + c[5] * p.t_rest;
  // a_hi = 0 (sin, i = 0), or |a_hi| > 2^-8 >= |bt| (sin) or 0.7 > |bt| (cos).
  const double_double lead = fast_two_sum(a_hi, bt);
  // A (cos t - 1), at most 2^-17 A, within three roundings: 2^-67.4 R; B
  // (sin t - t) within four of |t|^3/6: 2^-69.6 R; the cross terms below
  // 2^-78 R; the last sum, of at most 2^-16 R, within 2^-69 R (the earlier
  // ones, of smaller terms, below 2^-78 R).
  const double small =
      (((a_lo + bt_lo) + (b_hi * p.t.lo + b_lo * p.t.hi)) + b_hi * p.sin_tail) + a_hi * p.cos_tail;
  return {lead.hi, lead.lo + small};
}

// The same value normalized: hi + lo with |lo| <= ulp(hi) / 2.
inline double_double shifted(const split_angle &p, unsigned odd) {
  const double_double v = shifted_unnormalized(p, odd);
  return fast_two_sum(v.hi, v.lo);
}

}  // namespace circular_detail

struct sin_cos_pair {
  double_double sin, cos;
};

inline sin_cos_pair sin_cos_kernel(double_double r) {
  const bool negative = r.hi < 0;
  const circular_detail::split_angle p = circular_detail::split_at_128th(negative ? negate(r) : r);
  const double_double s = circular_detail::shifted(p, 0);
  return {negative ? negate(s) : s, circular_detail::shifted(p, 1)};
}

}  // namespace VANTREL_KERNELS
}  // namespace vantrel::math
