// log and log10, correctly rounded (Ziv's strategy: a fast path whose error
// is bounded, a rounding test, and the accurate path when the test cannot
// decide), and the logarithm kernels of pow.
//
// Method.  x = 2^e m with m in [sqrt(1/2), sqrt(2)) (subnormals scaled by
// 2^52 first); m rounded to a grid of step 2^-9 below 1 and 2^-8 above (an
// integer addition and shift of its bits) picks c_j ~ 1 / m, of 10
// significant bits, from a 257-entry table (tools/tables/log_table.py)
// holding -log(c_j) and -log10(c_j) as double-doubles, and
//   log(x) = e ln2 + (-log c_j) + log1p(r),  r = m c_j - 1,
// with r exact as a double-double ((m - g_j) c_j, exact, plus the table's
// g_j c_j - 1, by two_sum) and |r| < 2^-8.71; the grid point 1 has c = 1,
// so that for m in [1 - 2^-10, 1 + 2^-9) the result is log1p(m - 1) alone,
// without cancellation.
//
// log1p(r) = r.hi - r.hi^2 / 2 + r.hi^3 (1/3 - r.hi/4 + ...) + r.lo (1 - r.hi
// + r.hi^2), r.hi^2 as a double-double from Veltkamp's split (square(),
// within 2^-77 r^2), the series by Estrin's scheme.  Error bounds,
// absolute unless said, with u = 2^-53:
// - log_fast: the Taylor series to r^8/8 (truncation below 2^-81.6
//   absolute, r^8/9 < 2^-75 relative near 1); the r^3 tail, below
//   2^-27.7, rounded with a relative 4u: 2^-78.7; five additions of terms
//   below 2^-27: 2^-78.7;
//   e ln2 (42-bit head times e exact) and the table: below 2^-85 relative.
//   For e = 0 away from the grid point 1, |log x| > 2^-9 except on the
//   point below it (|log x| > 2^-10, but there |r| < 2^-9 and the errors
//   are below 2^-79.6): relative 2^-68.6.  At the grid point 1 (r.lo = 0)
//   every rounding error is relative to r^3 / r: 2^-70.  For e != 0,
//   |log x| > 0.34: 2^-75.  So |e| < 2^-68; the constant is 2^-67.
// - log_precise: r.hi^3 / 3 as a double-double too (7u^2), the tail from
//   r^4/4 (below 2^-36.8) to r^11/11 in binary64 (2^-88.2), additions of
//   terms below 2^-36: 2^-86.7; relative 2^-77.5 away from 1 (2^-79.5 on
//   the point below it); near 1: 2^-80; e != 0: 2^-84.  So |e| < 2^-76.
//
// The first stages (log_first_inline and log10_first_inline, log_stages.h)
// round r.hi^2 once (rr) and leave the sum unnormalized, so that the
// rounding test's margin, of the form a |hi| + b rr, is ready early:
//   base = e ln2_hi + (-log c).hi  (fast_two_sum, exact: |e ln2_hi| > 0.69
//          > |-log c| for e != 0, and 0 for e = 0),
//   hi + lead.lo = base.hi + r.hi  (fast_two_sum, exact: |r.hi| < 0.52
//          |base.hi| for e = 0 and c != 1, the generator checks every
//          cell; base.hi = 0 at c = 1; |base.hi| > 0.34 otherwise),
//   A = ((lead.lo + base.lo) + ((-log c).lo + e ln2_mid)) + r.lo (1 - r.hi),
//   small = A + rr (-1/2 + r/3),
//   tail = rr^2 ((-1/4 + r/5) + rr (-1/6 + r/7))  (Estrin's scheme),
// and the test's ends hi + fl(fl(small -+ margin) + tail).
// Bounds, with u = 2^-53 and |log x| >= max(|e| ln2 / 2, 2^-10) except at
// c = 1 (there |log x| > |r| (1 - 2^-10)); -log c < 2.01 |log x| for e = 0:
// - |A| < 2^-42.4 |log x| (e ln2_mid, below 2^-42.5 |log x|, and terms
//   below u |hi|, u |base.hi|, u |-log c| and u |r.hi|), and its four
//   additions err by 2^-93.4 |log x|; e ln2_mid's rounding, 2^-95.5; ln 2
//   to 2^-102 |e|: 2^-100.4; the table's 2^-106: 2^-105; r.lo's terms
//   left out (r.lo r.hi^2 and the like, |r.lo| <= u |r.hi|): 2^-104.8.
// - The series against log1p(r.hi) - r.hi: the terms after r^7/7, below
//   2^-55.2 rr (0.109u rr); rr (-1/2 + r/3): rr's rounding, the sum's and
//   the product's, each u of 0.5008 rr: 1.503u rr; tail (below 2^-19.4
//   rr) within a few u of itself: below 2^-70 rr.
// - small's last sum: u (|A| + 0.501 rr); the test's two sums (the margin
//   covering u (2 |small| + |tail|) beside the error, see round_first):
//   2^-94.4 |log x| + 1.003u rr.
// Sum: 2^-92.4 |log x| + 3.12u rr, and |log x| < 1.004 |hi| (|small +
// tail| < 2^-8.4 |log x|, rr < 2^-17.4 and |log x| > 2^-10 off c = 1).
// With the margin's own three roundings and its factor 1 - 2.01u, a =
// 2^-88 and b = 3.25u hold.  For e != 0 that is below 2^-67 |log x|, as
// tight as log_fast; only near x = 1 (e = 0), where rr / |log x| reaches
// 2^-9, do about 1 in 400 arguments fail the test and take log_fast.
//
// log10's first stage divides by ln 10 on the way: the table's -log10 c,
// log10(2) as 42 bits and the rest, and the series' coefficients times
// 1 / ln 10 (L).  r.hi L is r.hi's leading 26 bits (a mask) times L's 27,
// exact, plus the rest, ((r.hi - head) L_27 + r.hi L_tail), below 2^-26
// |r.hi| and rounded within 2^-77.4 |r.hi| (2^-76.2 |log10 x|); L_tail to
// 2^-82.8.  The exact product takes r.hi's place in hi (fast_two_sum
// exact as above: |r.hi L| < 0.52 |-log10 c|), its rest joins A, and r.lo
// (1 - r.hi) is times L rounded.  A grows to 2^-24.9 |log10 x| and its
// five additions to 2^-75.5; the series' coefficients err by u L each,
// -L/2's adding 0.5u L rr: 2.003u L rr.  Sum: 2^-74.4 |log10 x| + 3.62u L
// rr = 1.572u rr: a = 2^-72 and b = 1.625u.  The exact cases log10(10^n) =
// n pass (a representable result has no rounding boundary near it).  The
// second stage is log_fast times 1/ln10 as a double-double (7u^2 more),
// tested with 2^-66.9.
//
// Subnormal arguments skip the first stages (one comparison of the bits
// sends them out of line with the special values) and take the second,
// whose reduction scales them.
//
// Special values: log(NaN) = NaN, log(x < 0) = NaN, log(+-0) = -inf,
// log(+inf) = +inf, log(1) = +0; the same for log10.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "math/accurate.h"
#include "math/functions.h"
#include "math/log/log_kernel.h"
#include "math/log/log_stages.h"
#include "math/log/log_tables.h"

namespace vantrel::math {

using namespace log_parts;

namespace {

// Rounds v when every real within a relative error of v rounds alike.  The
// 2^-104 covers the rounding of lo -+ margin (|lo| <= 2^-52 |hi|).
inline bool round_double_double(double_double v, double relative_error, double &result) {
  const double margin = (relative_error + 0x1p-104) * std::fabs(v.hi);
  const double below = v.hi + (v.lo - margin);
  const double above = v.hi + (v.lo + margin);
  result = below;
  return below == above;
}

}  // namespace

double_double log_fast(double x) { return log_fast_inline(x); }

double_double log_precise(double x) {
  const reduced_argument a = reduce(x);
  const double rh = a.r.hi;
  const double rl = a.r.lo;
  const double_double r2 = square(rh);
  const double_double half_square = {-0.5 * r2.hi, -0.5 * r2.lo};
  const double_double cube_third = multiply(multiply(fast_two_sum(r2.hi, r2.lo), rh),
                                            double_double{0x1.5555555555555p-2, 0x1.5555555555555p-56});
  const double_double head = fast_two_sum(rh, half_square.hi);
  const double_double upper = fast_two_sum(head.hi, cube_third.hi);
  const double rr = rh * rh;
  const double tail = rr * rr * taylor_tail(rh, 4, 11);
  const double low = ((head.lo + cube_third.lo) + (upper.lo + half_square.lo)) +
                     (rl * (1.0 - rh + r2.hi - rh * r2.hi) + tail);
  return assemble(a, {upper.hi, 0.0}, low);
}

namespace {

// NaN, negative, zero and infinite arguments; 0 for the rest.
inline bool log_special(double x, double &result) {
  if (x > 0 && x < std::numeric_limits<double>::infinity()) return false;
  if (x != x)
    result = x + x;
  else if (x == 0)
    result = -std::numeric_limits<double>::infinity();
  else if (x < 0)
    result = std::numeric_limits<double>::quiet_NaN();
  else
    result = x;  // +inf
  return true;
}

// The first stages' bounds, proved above: |error| < a |hi| + b rr for the
// pair (hi, lo) as the stage leaves it, the rounding of lo -+ margin
// included.
constexpr double log_first_relative = 0x1p-88;    // proved by tools/proofs/log_first_*.g
constexpr double log_first_square = 0x1.ap-52;    // 3.25u; proved by tools/proofs/log_first_*.g
constexpr double log10_first_relative = 0x1p-72;  // proved by tools/proofs/log10_first_*.g
constexpr double log10_first_square = 0x1.ap-53;  // 1.625u; proved by tools/proofs/log10_first_*.g

// The rounding test on hi + (small + tail), the margin added to small
// before tail comes: the ends hi + fl(fl(small -+ margin) + tail) hold
// every real within the bound when margin (1 - 2.01u) covers it and
// u (2 |small| + |tail|), the two roundings; rounding is monotone.
inline bool round_first(first_logarithm v, double relative, double square, double &result) {
  const double margin = relative * std::fabs(v.hi) + square * v.square;
  const double upper = v.hi + ((v.small + margin) + v.tail);
  const double lower = v.hi + ((v.small - margin) + v.tail);
  result = upper;
  return upper == lower;
}

// The second stage of log and log10, then the accurate path.
[[gnu::noinline]] double log_second(double x) {
  double result;
  if (round_double_double(log_fast_inline(x), log_fast_error, result)) return result;
  return accurate::log(x);
}

[[gnu::noinline]] double log10_second(double x) {
  double result;
  const double_double v =
      multiply(log_fast_inline(x), double_double{log_table::inverse_ln10_hi, log_table::inverse_ln10_lo});
  if (round_double_double(v, 0x1.1p-67, result)) return result;  // tools/proofs/log10_second.g
  return accurate::log10(x);
}

// Whether x is a normal positive binary64 value: one unsigned comparison
// of its bits, which wraps zero, the subnormals, the negative values, the
// infinities and NaN to above the range.
inline bool is_positive_normal(double x) {
  return std::bit_cast<std::uint64_t>(x) - 0x0010000000000000u < 0x7fe0000000000000u;
}

// The special values, and the subnormal arguments, which take the second
// stage (its reduction scales them).
[[gnu::noinline]] double log_rare(double x) {
  double result;
  if (log_special(x, result)) return result;
  return log_second(x);
}

[[gnu::noinline]] double log10_rare(double x) {
  double result;
  if (log_special(x, result)) return result;
  return log10_second(x);
}

double log_in_round_to_nearest(double x) {
  if (!is_positive_normal(x)) [[unlikely]]
    return log_rare(x);
  double result;
  if (round_first(log_first_inline(x, false), log_first_relative, log_first_square, result)) return result;
  return log_second(x);
}

double log10_in_round_to_nearest(double x) {
  if (!is_positive_normal(x)) [[unlikely]]
    return log10_rare(x);
  double result;
  if (round_first(log10_first_inline(x, false), log10_first_relative, log10_first_square, result))
    return result;
  return log10_second(x);
}

}  // namespace

double log(double x) { return log_in_round_to_nearest(x); }
double log10(double x) { return log10_in_round_to_nearest(x); }

}  // namespace vantrel::math
