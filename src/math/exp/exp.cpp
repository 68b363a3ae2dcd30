// exp, correctly rounded (Ziv's strategy: a fast path whose error is
// bounded, a rounding test, and the accurate path when the test cannot
// decide), and the exponential kernels of pow and the hyperbolic functions.
//
// The first stage of exp (exp_first below) and of pow (pow.cpp), both
// exp_first_sum (exp_stages.h), with a relative error below 1.5 * 2^-63 for
// results from 2^-960 to 2^1023 (exp takes it for |x| < 665).  The
// reduction of the fast path below (k, r.hi + r.lo, with pow's z.lo), and
// a sum taken for the rounding test as its last addition leaves it, with
// the power of two already in the table's entry, so that nothing follows
// the test's two sums:
//   T = 2^e t (2^e added to t.hi's exponent field; t.lo times 2^e),
//   hi + lo = fast_two_sum(T.hi, fl(T.hi r.hi))
//             + [(T.lo (1 + r.hi) + T.hi r.lo) + (T.hi r.hi^2) P(r.hi)],
// P = 1/2 + r/6 + r^2 (1/24 + r/120 + r^2/720) by Estrin's scheme, the
// product by T.hi r^2 taken last so that the chain from r to the result
// is the polynomial, one product and three sums.  Error, relative to T
// (T exp(r) >= T (1 - 2^-9.52)):
// - T.hi r.hi rounded: 2^-53 |r.hi| < 2^-62.52;
// - r (2^-78, 2^-77.4 with pow's z.lo), the Taylor terms left out
//   (2^-79), as in the fast path;
// - the neglected T.hi r.hi r.lo and T.hi (P(r) - P(r.hi)) r^2, with
//   |r.lo| <= 2^-63: below 2^-72.5;
// - the polynomial term (below 2^-20.04): r^2, T.hi r^2, P's three
//   roundings (each sum's terms below 1/2 + 2^-11), the product: 6u
//   relative, below 2^-70.42;
// - the sum of the bracket, |lo| < 2^-19.9: 2^-72.9; the bracket's own
//   terms below 2^-51 and the neglected T.lo q (2^-73): below 2^-72.5;
// - scaling: e >= -960 keeps every term but those below 2^-1022 exact,
//   and those err by at most 2^-1075, below 2^-114 of T, each.
// Sum below 2^-62.52 (1 + 2^-7.9 + 2^-9.9 + 2^-10 + 2^-10 + 2^-14.2) <
// 0x1.6ep-63, relative to T exp(r): below 0x1.6fp-63 < 1.5 * 2^-63.  exp's
// rounding test's margin, T.hi 0x1.84p-63, covers 1.5 * 2^-63 of |hi + lo|
// <= T.hi (1 + 2^-9.4), the rounding of lo -+ margin (2^-53 |lo| <
// 2^-72.9 T.hi) and its own rounding.  It fails for about one argument in
// 2^8.5; those take the fast path, the arguments from 665 on
// exp_first_inline below.
//
// The first stage outside 2^-960 to 2^1023 (exp_first_inline, exp_stages.h, relative
// error below 1.5 * 2^-63).  The reduction, table and polynomial of the
// fast path below, but t.hi r.hi rounded once instead of split exactly by
// Dekker's product:
//   t exp(r) = t.hi + fl(t.hi r.hi) (a fast_two_sum, exact)
//              + [t.hi (r.lo + q) + t.lo (1 + r.hi)].
// The rounded product errs by at most 2^-53 |t.hi r.hi| < 2^-62.52 t.hi,
// relative to t exp(r) >= t (1 - 2^-9.52): below 0x1.65p-63.  The rest as
// in the fast path: r (2^-77.4 with pow's x.lo), the neglected Taylor
// terms (2^-79), q (2^-71.5), and the six roundings of the bracket's
// terms, each below 2^-19, with the neglected t.lo q and t r.lo r.hi (each
// below 2^-72): 8 * 2^-72; all below 2^-68.6 < 0x1.6p-69.  Sum below 0x1.6bp-63; the
// rounding test uses 1.5 * 2^-63 and fails for about one argument in 2^8
// (2 * 1.5 * 2^-63 against an ulp of 2^-52 or 2^-53); those take the
// fast path, which leaves about one argument in 2^14 to accurate::exp.
// The rounded product saves the 17 operations of Dekker's product on all
// the others.
//
// The fast path (exp_fast_kernel, relative error below 2^-68).
// x = k ln2 / 256 + r with k the integer nearest x * 256 / ln2, so
// |r| <= 0.5 ln2 / 256 (1 + 2^-28) < 2^-9.52; with k = 256 e + j,
//   exp(x) = 2^e * 2^(j/256) * exp(r),
// 2^(j/256) = t from a 256-entry double-double table
// (tools/tables/exp_table.py), exp(r) = 1 + r + q with q the degree-6
// Taylor polynomial less its first two terms, in binary64, and
//   t exp(r) = t.hi + t.hi r.hi (exact, Dekker) + [t.hi (r.lo (1 + r.hi) + q)
//              + t.lo (1 + r.hi)].
// Error bound, relative, u = 2^-53:
// - r: ln2 / 256 = coarse_step_1 + coarse_step_2 + (below 2^-97.3); k
//   coarse_step_1 is exact (34 bits times |k| < 2^19); x.hi - k
//   coarse_step_1 is exact (Sterbenz's lemma for |k| >= 2, and for k = +-1
//   both lie in [2^-10, 2^-9)); k coarse_step_2 rounded once; pow's x.lo,
//   below 2^-42, subtracted from it, one more rounding of a sum below
//   2^-25 (|k| < 2^18.6 for |x| < 1024): 2^-79; then two_sum: |delta r| <
//   2^-79.2 + 2^-78.8 (+ 2^-79 for pow) < 2^-77.4.
// - the neglected Taylor terms: |r|^7 / 5040 < 2^-79.
// - q < 2^-20.04 with a relative rounding error below 3u: 2^-71.5.
// - the five roundings of the bracket's terms, each below 2^-19, and the
//   neglected t.lo q: 6 * 2^-72.
// Sum below 2^-69.09, relative to exp(r) >= 1 - 2^-9.5: |e| < 2^-69; the
// rounding test uses 2^-68.
//
// The kernel (exp_kernel, relative error below 2^-77), for callers that
// need more: 4096 steps, two 64-entry tables 2^(h/64) and 2^(l/4096), and
// the degree-5 Taylor polynomial; its bound:
// - r: ln2 / 4096 is step_1 + step_2 + step_3 + (below 2^-150); k step_1 is
//   exact (30 bits times |k| < 2^23); x.hi - k step_1 is exact (as above,
//   in [2^-14, 2^-13)); k step_2 is exact (Dekker); the three remaining
//   additions of terms below 2^-43 err by at most 3 * 2^-96: 2^-94.4.
// - the neglected Taylor terms: |r|^6 / 720 * 1.0001 < 2^-90.6.
// - q ~ r^2 / 2 < 2^-28.03 with a relative rounding error below 5u, and
//   r.lo left out of it (|r.hi r.lo| < 2^-80): below 2^-78.2.
// - r.lo + q rounded once: below 2^-81.
// - the table product (7u^2 + 2 u^2 of the entries), T * p and T + T p
//   (7u^2, 3u^2): below 2^-102.
// Sum < 2^-77.6, relative to exp(r) >= 1 - 2^-13.5: |e| < 2^-77.5.
//
// The fast path's rounding test (round_scaled, scaled_rounding.h) fails
// for about one argument in 2^14; then accurate::exp decides.
//
// Special values: exp(NaN) = NaN, exp(+inf) = +inf, exp(-inf) = +0;
// overflow above 0x1.62e42fefa39efp+9 (ln of 2^1024 (1 - 2^-54) lies just
// above it), zero below -0x1.74910d52d3051p+9 (ln 2^-1075 lies just below
// it); the subnormal results are rounded once, in round_scaled.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "math/accurate.h"
#include "math/core/rounding_test.h"
#include "math/core/scaled_rounding.h"
#include "math/exp/exp_kernel.h"
#include "math/exp/exp_stages.h"
#include "math/exp/exp_tables.h"
#include "math/functions.h"

namespace vantrel::math {

scaled_double_double exp_fast_kernel(double_double x) { return exp_fast_inline(x); }

scaled_double_double exp_kernel(double_double x) {
  // The nearest integer to x.hi * 4096 / ln2 (|.| < 2^23): adding and
  // taking away 1.5 * 2^52 rounds it to an integer.
  const double shifter = 0x1.8p52;
  const double k_real = (x.hi * exp_table::steps_per_unit + shifter) - shifter;
  const int k = static_cast<int>(k_real);

  const double reduced = x.hi - k_real * exp_table::step_1;
  const double_double k_step_2 = two_product(k_real, exp_table::step_2);
  const double_double head = two_sum(reduced, -k_step_2.hi);
  const double tail = head.lo + ((x.lo - k_step_2.lo) - k_real * exp_table::step_3);
  const double_double r = two_sum(head.hi, tail);

  // exp(r) - 1 = r + q, q = r^2 (1/2 + r (1/6 + r (1/24 + r / 120))).
  const double rh = r.hi;
  const double q =
      rh * rh * (0.5 + rh * (0x1.5555555555555p-3 + rh * (0x1.5555555555555p-5 + rh * 0x1.1111111111111p-7)));
  const double_double p = fast_two_sum(rh, r.lo + q);

  const int high = (k >> 6) & 63;
  const int low = k & 63;
  const double_double t = multiply(double_double{exp_table::high[high][0], exp_table::high[high][1]},
                                   double_double{exp_table::low[low][0], exp_table::low[low][1]});
  return {add(t, multiply(t, p)), k >> 12};  // k >> 12 is floor(k / 4096)
}

namespace {

// The second stage, then the accurate path.
[[gnu::noinline]] double exp_second(double x) {
  double result;
  if (round_scaled(exp_fast_inline({x, 0.0}), exp_fast_kernel_error, result)) return result;
  return accurate::exp(x);
}

// The first stage (the opening comment), for |x| < 665: k < 2^17.91, so e
// lies in [-960, 959]; false when it cannot decide.
constexpr double first_stage_limit = 665.0;

bool exp_first(double x, double &result) {
  const auto [hi, small, scale] = exp_first_sum(reduce_for_exp({x, 0.0}));
  return round_if_decided_with_margin(hi, small, scale * 0x1.84p-63, &result);  // tools/proofs/exp_first.g
}

// The arguments outside the first stage's range.  (Those it leaves go to
// the second stage at once: pow's first stage, of the same precision,
// would leave nearly all of them too.)
[[gnu::noinline]] double exp_rest(double x) {
  if (x != x) return x + x;  // quiets a signalling NaN
  if (x > 0x1.62e42fefa39efp+9) return std::numeric_limits<double>::infinity();
  if (x < -0x1.74910d52d3051p+9) return 0.0;  // -inf, underflow to zero
  double result;
  if (round_scaled(exp_first_inline({x, 0.0}), exp_first_kernel_error, result)) return result;
  return exp_second(x);
}

// One comparison sends NaN, the infinities and every argument past the
// first stage's range to exp_rest.
double exp_in_round_to_nearest(double x) {
  if (!(std::fabs(x) < first_stage_limit)) return exp_rest(x);
  double result;
  if (exp_first(x, result)) return result;
  return exp_second(x);
}

}  // namespace

double exp(double x) { return exp_in_round_to_nearest(x); }

}  // namespace vantrel::math
