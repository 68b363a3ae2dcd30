// exp, correctly rounded, and exp_kernel, the more precise exponential of
// the hyperbolic functions.
//
// Method: x = k ln2 / 256 + r, |r| < 2^-9.52, k = 256 e + j, and
// exp(x) = 2^e 2^(j/256) exp(r), exp(r) = 1 + r + q with q of degree 6 in
// r; Ziv's strategy in three steps (exp_stages.h):
//   first   exp_first (|x| < 665, results from 2^-960 to 2^1023, the power
//           of two in the table's entry; in the FMA kernels
//           exp_first_fused, the same range and table) or, beyond,
//           exp_first_kernel rounded by round_scaled (exp_rare); t.hi r.hi
//           rounded once;
//   second  exp_second_kernel, t.hi r.hi exact (Dekker), when the first
//           stage's test cannot decide;
//   accurate::exp when the second's cannot.
// Tables: exp_table::coarse, 2^(j/256) as double-doubles, and for
// exp_kernel 2^(h/64) and 2^(l/4096) (tools/tables/exp_table.py).
// Bound: exp_first_error 1.5 * 2^-63 (the test fails for one argument in
// 2^8.5), exp_second_error 2^-68 (one in 2^14 is left), exp_kernel_error
// 2^-77 (tools/proofs/exp_kernel.g); each proof stands beside its lines
// (exp_stages.h, exp_kernel below).
// Accurate path: accurate::exp (accurate/exponential.cpp), multi-precision.
//
// Special values: exp(NaN) = NaN, exp(+inf) = +inf, exp(-inf) = +0;
// overflow above 0x1.62e42fefa39efp+9, zero below -0x1.74910d52d3051p+9
// (exp_special); the subnormal results are rounded once, in round_scaled.
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>

#include "math/accurate.h"
#include "math/core/kernel_set.h"
#include "math/core/rounding_test.h"
#include "math/exp/exp_kernel.h"
#include "math/exp/exp_stages.h"
#include "math/exp/exp_tables.h"
#include "math/functions.h"

namespace vantrel::math {
inline namespace VANTREL_KERNELS {

// exp_kernel: 4096 steps, x = k ln2 / 4096 + r, |r| < 2^-13.5, two 64-entry
// tables 2^(h/64) and 2^(l/4096), and the degree-5 Taylor polynomial.
// Errors, relative, as beside each line: sum below 2^-77.6, relative to
// exp(r) >= 1 - 2^-13.5: |e| < 2^-77.5 (exp_kernel.h), the constant 2^-77.
// Proved by tools/proofs/exp_kernel.g, which finds 2^-79.05 (the figures
// below are loose: q's roundings come to 2^-80.03, where 5u of q is
// 2^-78.7), with exp_kernel_reduction.g and exp_kernel_taylor.sollya (the
// polynomial within 2^-90.6 of exp).
scaled_double_double exp_kernel(double_double x) {
  assert(magnitude(x.hi) < 1024 && !(magnitude(x.lo) > 0x1p-52 * magnitude(x.hi)));
  // The nearest integer to x.hi * 4096 / ln2 (|.| < 2^23).
  const double k_real = nearest_integer(x.hi * exp_table::steps_per_unit);
  const int k = static_cast<int>(k_real);

  // r: ln2 / 4096 = step_1 + step_2 + step_3 + (below 2^-150); k step_1
  // exact (30 bits times |k| < 2^23), and x.hi less it (Sterbenz: x.hi
  // lies within a factor 2 of k step_1, for k = +-1 too); k step_2 exact
  // (Dekker); the three remaining additions, of terms up to 2^-42 (x.lo),
  // err by at most 3 * 2^-95: 2^-93.4.
  const double reduced = x.hi - k_real * exp_table::step_1;
  const double_double k_step_2 = two_product(k_real, exp_table::step_2);
  const double_double head = two_sum(reduced, -k_step_2.hi);
  const double tail = head.lo + ((x.lo - k_step_2.lo) - k_real * exp_table::step_3);
  const double_double r = two_sum(head.hi, tail);

  // exp(r) - 1 = r + q, q = r^2 (1/2 + r (1/6 + r (1/24 + r / 120))): the
  // Taylor terms left out, |r|^6 / 720 * 1.0001 < 2^-90.6; q ~ r^2 / 2 <
  // 2^-28.03 within 5u, and r.lo left out of it (|r.hi r.lo| < 2^-80):
  // 2^-78.2; r.lo + q rounded once: 2^-81.
  const double rh = r.hi;
  const double q = rh * rh * (0.5 + rh * (1.0 / 6 + rh * (1.0 / 24 + rh * (1.0 / 120))));
  const double_double p = fast_two_sum(rh, r.lo + q);

  // The table product (7u^2, and 2u^2 of the entries), t p and t + t p
  // (7u^2, 3u^2): below 2^-102.
  const int high = (k >> 6) & 63;
  const int low = k & 63;
  const double_double t = multiply(double_double{exp_table::high[high][0], exp_table::high[high][1]},
                                   double_double{exp_table::low[low][0], exp_table::low[low][1]});
  return {add(t, multiply(t, p)), k >> 12};  // k >> 12 is floor(k / 4096)
}

namespace {

// The second stage (exp_stages.h), then the accurate path.
[[gnu::noinline]] double exp_second(double x) {
  double result;
  if (round_scaled(exp_second_kernel({x, 0.0}), exp_second_error, result)) return result;
  return accurate::exp(x);
}

// The first stage (exp_first_sum, exp_stages.h), for |x| < 665: k <
// 2^17.91, so e lies in [-960, 959]; false when it cannot decide.  The
// margin, T.hi
// exp_first_margin, covers exp_first_error of |hi + small| <= T.hi
// (1 + 2^-9.4), the rounding of small -+ margin (2^-53 |small| < 2^-72.9
// T.hi) and its own rounding.
constexpr double exp_first_limit = 665.0;
constexpr double exp_first_margin = 0x1.84p-63;  // proved by tools/proofs/exp_first.g

// The first stage written for the FMA kernels (exp_first takes it when
// they are compiled), for |x| < 665 like exp_first_sum and on the same
// table, each multiply_add one rounding of the exact a b + c: 48
// instructions from exp's test of |x| to its return where the FMA build
// of exp_first_sum's form takes 67.
// - the reduction: k the integer nearest the exact x 256 / ln2 (the sum
//   with the shifter fused; |k| < 2^17.91, e in [-960, 959] as before),
//   x - k coarse_step_1 exact (as in reduce_for_exp), and r = fl(that -
//   k coarse_step_2) one rounding, so |r| <= 0x1.64p-10 and r within
//   0x1.01p-63 of x - k ln2 / 256 (its half ulp, 2^-63, and the part of
//   ln2 / 256 below coarse_step_2, 2^-79.1): no two_sum and no r.lo;
// - at the scale of the entry t = 2^(j/256) (j = k mod 256), hi =
//   fl(t.hi r + t.hi), and lo = fl(t.hi r + (t.hi - hi)) with t.hi - hi
//   exact (Sterbenz, hi within a factor 2 of t.hi): hi + lo is t.hi (1 + r)
//   within 2^-106 t.hi, where the portable stage rounds t.hi r once
//   (2^-62.52);
// - small = t.hi r^2 P(r) + (lo + t.lo (1 + r)), P = exp_series: its
//   roundings and the neglected t.lo q below 2^-70.2 t.hi;
// - the rounded result times 2^e, exact: it lies in [2^-961, 2^1024), all
//   normal, so the test at the entry's scale decides it.
// Relative to t (t exp(r) >= t (1 - 2^-9.52)), with the test's rounding of
// small -+ margin: the margin t.hi exp_first_fused_margin covers every
// real within the error (the reduction dominates it), proved by
// tools/proofs/exp_first_fused.g (the reduction by exp_reduction_fused.g).
// The test fails for about one argument in 2^9.5.
constexpr double exp_first_fused_margin = 0x1.04p-63;  // proved by tools/proofs/exp_first_fused.g

// Compiled in both sets (exp_first chooses it by if constexpr), used in
// the FMA one only.
[[maybe_unused]] inline bool exp_first_fused(double x, double &result) {
  const double shifted = multiply_add(x, exp_table::coarse_steps_per_unit, integer_shifter);
  const double k_real = shifted - integer_shifter;
  // k is the low 32 bits of shifted's significand, as in reduce_for_exp.
  const auto k = static_cast<std::int32_t>(static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(shifted)));
  const double reduced = multiply_add(k_real, -exp_table::coarse_step_1, x);  // exact
  const double r = multiply_add(k_real, -exp_table::coarse_step_2, reduced);  // 0x1.01p-63
  const auto [hi, small, t_hi, e] = exp_fused_table_sum(r, k);                // exp_stages.h
  if (!round_with_margin(hi, small, t_hi * exp_first_fused_margin, result)) return false;
  result *= power_of_two(e);  // exact: 2^e t exp(r) lies in [2^-961, 2^1024) (normal)
  return true;
}

bool exp_first(double x, double &result) {
  if constexpr (fused_kernels) return exp_first_fused(x, result);
  const auto [hi, small, scale] = exp_first_sum(reduce_for_exp({x, 0.0}));
  return round_with_margin(hi, small, scale * exp_first_margin, result);
}

// NaN, and the arguments whose result overflows or rounds to zero (the
// infinities included); false for the others.  ln(2^1024 (1 - 2^-54))
// lies just above overflow_from, ln 2^-1075 just below zero_below.
inline bool exp_special(double x, double &result) {
  constexpr double overflow_from = 0x1.62e42fefa39efp+9;
  constexpr double zero_below = -0x1.74910d52d3051p+9;
  if (x != x)
    result = x + x;  // quiets a signalling NaN
  else if (x > overflow_from)
    result = infinity;
  else if (x < zero_below)
    result = 0.0;
  else
    return false;
  return true;
}

// The arguments outside the first stage's common range: the special ones,
// then the first stage on a scaled result.  (Those it leaves go to the
// second stage at once: pow's first stage, of the same precision, would
// leave nearly all of them too.)
[[gnu::noinline]] double exp_rare(double x) {
  double result;
  if (exp_special(x, result)) return result;
  if (round_scaled(exp_first_kernel({x, 0.0}), exp_first_error, result)) return result;
  return exp_second(x);
}

// One comparison sends NaN, the infinities and every argument past the
// first stage's range to exp_rare.
double exp_in_round_to_nearest(double x) {
  if (!(magnitude(x) < exp_first_limit)) return exp_rare(x);
  double result;
  if (exp_first(x, result)) return result;
  return exp_second(x);
}

}  // namespace

double exp(double x) { return exp_in_round_to_nearest(x); }

}  // namespace VANTREL_KERNELS
}  // namespace vantrel::math
