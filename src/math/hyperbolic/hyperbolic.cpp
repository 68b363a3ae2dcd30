// sinh, cosh and tanh, correctly rounded.
//
// Method: on a = |x| (sinh and tanh are odd, cosh even), Ziv's strategy by
// ranges:
//   a < 2^-26    sinh and tanh round to x (for tanh below 2^-27), and
//                cosh's first stage gives 1 by itself;
//   a < 1/8      sinh and tanh: first a + t, t = (a z) P(z), z = a^2
//                (sinh_first_small, tanh_first_small), second from E =
//                e^a - 1 (expm1; sinh_second_small, tanh_second_small);
//   a < 38       first from P = e^a / 2 and M = e^-a / 2 as table entries
//                times e^+-r, their sum and difference exact
//                (half_exponentials, sinh_cosh_first_pair; cosh_first,
//                sinh_first, tanh_first, and from 3.5 on
//                tanh_first_near_one), second from e^a and e^-a as
//                double-doubles (exp_pair; sinh_second, cosh_second,
//                tanh_second);
//   a >= 38      sinh and cosh are e^a / 2 (sinh_cosh_large); tanh rounds
//                to 1 from 19.06 on, and 1 is returned from 22;
//   then the accurate path, when a stage's rounding test cannot decide.
// Tables: hyperbolic_table::exp2_table, 2^(j/256) as double-doubles with
// the high part's Veltkamp halves, and ln2/256 in three parts
// (tools/tables/hyperbolic_table.py).
// Bound: the first stages' sinh_cosh_first_error, 0x1.84p-63 of P + M
// (tanh's 0x1.85p-62 absolute; tanh_first_near_one's 3.05u of w), below
// 1/8 6.25u |t|; the second stages' expm1_error and
// exp_pair_error (2^-68, 2^-69, hyperbolic_kernel.h) and the roundings of
// their sums and quotients.  Each proof stands beside its lines.
// Accurate path: accurate::sinh, accurate::cosh, accurate::tanh
// (accurate/exponential.cpp).
//
// NaN gives NaN; sinh(+-inf) = +-inf, cosh(+-inf) = inf, tanh(+-inf) = +-1.
#include <bit>
#include <cstdint>

#include "math/accurate.h"
#include "math/core/binary64.h"
#include "math/core/rounding_test.h"
#include "math/functions.h"
#include "math/hyperbolic/hyperbolic_kernel.h"

namespace vantrel::math {
inline namespace VANTREL_KERNELS {
namespace {

constexpr double large = 38.0;           // e^(-2a) below 2^-109 from here
constexpr double past_overflow = 711.0;  // sinh and cosh overflow below this
constexpr double tanh_saturated = 22.0;  // tanh rounds to 1 from 19.06 (1 - tanh a < 2^-54)
// sinh and tanh take e^a - e^-a = 2 sinh a from a = 1/8 on: it loses the
// relative accuracy of its terms by their sum over their difference,
// coth a, at most coth(1/8) = 8.04 there (the bounds below take coth a
// itself).
constexpr double difference_from = 0.125;
// The first stages' margins (beside cosh_first, tanh_first,
// tanh_first_near_one and sinh_first_small; sinh_cosh_first_margin's
// proofs: tools/proofs/hyperbolic_cosh_first.g, hyperbolic_sinh_first.g).
constexpr double sinh_cosh_first_margin = 0x1.88p-63;  // times (P + M).hi: sinh_cosh_first_error and more
constexpr double tanh_first_margin = 0x1.9p-62;        // tools/proofs/hyperbolic_tanh_first.g
constexpr double tanh_near_one_from = 3.5;
constexpr double tanh_near_one_margin = 0x1.1p-51;  // times w (tools/proofs/hyperbolic_tanh_first_near_one.g)
// 6.25u (tools/proofs/hyperbolic_sinh_first_small.g, hyperbolic_tanh_first_small.g)
constexpr double small_margin_of_t = 0x1.9p-51;
// The second stages' bounds (beside sinh_second_small and sinh_second),
// relative, with u^2 terms for the sums and quotients of the double-double
// results (tools/proofs/hyperbolic_cosh_second.g, hyperbolic_sinh_second.g,
// hyperbolic_tanh_second.g; below 1/8 hyperbolic_sinh_second_small.g and
// hyperbolic_tanh_second_small.g, which take expm1_error as stated).
constexpr double small_second_error = 2 * expm1_error + 0x1p-98;  // sinh and tanh below 1/8
constexpr double cosh_second_error = exp_pair_error + 0x1p-100;
// sinh's, 2^-100 relative and exp_pair_error_up (e^a + e^-a) / 2 absolute;
// tanh's, tanh_second_error relative and exp_pair_error_up absolute.
constexpr double sinh_second_error = 0x1p-100;
constexpr double tanh_second_error = exp_pair_error + 0x1p-98;
constexpr double exp_pair_error_up = exp_pair_error * 1.0001;  // room for the terms' rounding
// e^a / 2 from a = 38 on: exp_pair's error and e^-2a < 2^-109
// (tools/proofs/hyperbolic_sinh_cosh_large.g).
constexpr double sinh_cosh_large_error = exp_pair_error + 0x1p-108;

// The rounding test on a sum or a quotient as its last step leaves it, not
// normalized (|lo| <= 4u |hi|, double_double.h), for an error at most
// relative |v| + absolute with relative <= 2^-52.  The margin covers that
// bound with |v| <= |hi| (1 + 2^-51), the rounding of lo +- margin,
// 2^-53 |lo| <= 2^-103 |hi|, and its own four roundings:
// (|hi| (relative + 2^-102) + absolute) (1 + 2^-50) (1 - 2^-53) is at
// least relative |hi| + 2^-102 |hi| + absolute, and 2^-102 |hi| >=
// relative 2^-51 |hi| + 2^-103 |hi|.  Computed from hi alone, it is ready
// by the time lo is.  Proved by tools/proofs/hyperbolic_round_unnormalized.g.
bool round_unnormalized(double_double v, double relative, double absolute, double &result) {
  const double margin = (magnitude(v.hi) * (relative + 0x1p-102) + absolute) * (1 + 0x1p-50);
  return round_with_margin(v.hi, v.lo, margin, result);
}

// e^a / 2 for 38 <= a < 711, correctly rounded, inf past the largest
// double: sinh and cosh are e^a / 2 within e^(-2a) < 2^-109 relative.
// e^a's double-double significand (exp_pair) is rounded by round_scaled,
// then scaled by its power of two less one, so that a result past the
// largest binary64 overflows to inf exactly when the correctly rounded one
// does (a > 710.4758600739439).
double sinh_cosh_large(double a, double (*accurate_path)(double)) {
  scaled_double_double e = exp_pair(a).plus;
  e.exponent -= 1;
  double rounded;
  if (round_scaled(e, sinh_cosh_large_error, rounded)) return rounded;
  return accurate_path(a);
}

// The first stages, for a < 38 (cosh), 1/8 <= a < 38 (sinh), 1/8 <= a < 22
// (tanh), tried before the second stages (below): false when the test
// cannot decide.  From half_exponentials (hyperbolic_kernel.h), s = P.hi +
// M.hi and d = P.hi - M.hi exact, and
//   cosh = fast_two_sum(s, fl(d r.hi)) + [(s.lo + S.lo) + (d.lo + D.lo) r.hi
//          + d.hi (odd + r.lo) + s.hi even]  (sinh_cosh_first_pair's order),
//   sinh the same with s and d exchanged (|d| >= tanh(1/8 - 2^-9.5) s >
//   0.12 s, so d.hi dominates s.hi r.hi),
// where S.lo, D.lo are P.lo +- M.lo: no product is split.  Error, in units
// of s (P + M <= s (1 + 2^-52); cosh >= s (1 - 2^-9.5)):
// - the product d r.hi (or s r.hi) rounded: 2^-53 |r.hi| < 2^-62.5;
// - r^6/720 left out of even: 2^-66.49; r^7/5040 and beyond: 2^-78;
// - r.lo r.hi left out (|r.lo| < 2^-62.5 + 2^-65 for k < 2^14): 2^-71.7;
// - the even term (below 2^-20.04 s): z, s.hi z, 1/2 + z/24 and their
//   product rounded, 2^-71; the odd term (below 2^-31 s) likewise: 2^-83;
// - (s.lo + S.lo) even left out (|s.lo + S.lo| < 2^-52): 2^-72; the other
//   neglected products and roundings of terms below 2^-50: below 2^-80;
// - the bracket's three sums of terms below 2^-19.9 (two pairs, then
//   their sum) and lo's: 3 * 2^-73; r's own error and the table's, below
//   2^-82.
// Sum below 2^-62.5 (1 + 2^-3.99 + 2^-9.2 + 2^-8.5 + 2^-9.5 + 2^-8.9) <
// 0x1.84p-63 s.  The margin, s.hi 0x1.88p-63, covers it, the rounding of
// lo -+ margin (2^-53 |lo| < 2^-72.9 s) and its own rounding.  For sinh it
// is 0x1.88p-63 coth(a) of the result: the test fails for about one
// argument in 2^9 from a = 1 on, one in 2^6 near 1/8.
bool cosh_first(const half_exponential_sums &h, double &result) {
  const double_double v = sinh_cosh_first_pair(h.sum, h.sum_lo, h.difference, h.difference_lo, h);
  return round_with_margin(v.hi, v.lo, h.sum.hi * sinh_cosh_first_margin, result);
}

bool sinh_first(const half_exponential_sums &h, double &result) {
  const double_double v = sinh_cosh_first_pair(h.difference, h.difference_lo, h.sum, h.sum_lo, h);
  return round_with_margin(v.hi, v.lo, h.sum.hi * sinh_cosh_first_margin, result);
}

// tanh = N / C with N, C those two pairs, normalized (fast_two_sum, exact):
// |N / C - tanh| <= (|N - sinh| + tanh |C - cosh|) / C < 0x1.84p-63 s 2 /
// (s (1 - 2^-9.5) (1 - 2^-62)) < 0x1.85p-62, absolute.  The quotient: i =
// fl(1 / C.hi), q = fl(N.hi i) (within 3u of N.hi / C.hi), N.hi - q C.hi
// exact (Dekker's product, then Sterbenz's lemma), the remainder's two
// further sums and one product below 2^-100 N, and remainder times i
// within 3u of itself (below 2^-49 q): the pair (q, remainder i) is
// N / C within 2^-98.  The margin 0x1.9p-62 covers both and the test's
// rounding (2^-53 2^-49).
bool tanh_first(const half_exponential_sums &h, double &result) {
  const double_double sum = sinh_cosh_first_pair(h.difference, h.difference_lo, h.sum, h.sum_lo, h);
  const double_double divisor = sinh_cosh_first_pair(h.sum, h.sum_lo, h.difference, h.difference_lo, h);
  const double_double n = fast_two_sum(sum.hi, sum.lo);
  const double_double c = fast_two_sum(divisor.hi, divisor.lo);
  const double inverse = 1.0 / c.hi;
  const double q = n.hi * inverse;
  const double_double p = two_product(q, c.hi);
  const double remainder = ((n.hi - p.hi) - p.lo) + (n.lo - q * c.lo);
  return round_with_margin(q, remainder * inverse, tanh_first_margin, result);
}

// From a = 3.5 on, tanh = 1 - W first (false when the test cannot
// decide), W = e^-a / cosh a < 2 e^-7 < 2^-9, which needs W only to a few
// u: in binary64, with the pieces above,
//   c = s.hi + ((d.hi (r.hi + odd) + s.hi even) + (s.lo + S.lo)),
//   h = M.hi + (M.hi ((even - odd) - (r.hi + r.lo)) + M.lo)  (e^-a / 2),
//   w = fl(2 h / c).
// c: its last sum rounds once (u), the bracket's terms below 2^-9.4 s
// carry four roundings (2^-7.4 u), and (d.lo + D.lo) r.hi (2^-8.5 u), d.hi
// r.lo (2^-9.2 u) and the first stage's bound (2^-9.4 u) are left out:
// within 1.013u of cosh a.  h: the last sum (u), four roundings of terms
// below 2^-9.4 M and M.lo r left out (2^-9.5 u): within 1.009u of e^-a / 2.
// With the quotient's rounding, w is within 3.03u of W (the series'
// truncation below 2^-13 u).  The test on (1, -w) takes the margin
// fl(4.25u w): 3.05u w and the rounding of -w -+ margin, u (w + margin).
// It fails for about 8.5 W of the arguments (under 1.7% at a = 3.5, a
// hundredth of that at a = 6), which take the quotient above.
bool tanh_first_near_one(const half_exponential_sums &h, double &result) {
  const double cosh =
      h.sum.hi + ((h.difference.hi * (h.r + h.odd) + h.sum.hi * h.even) + (h.sum.lo + h.sum_lo));
  const double m_hi = h.minus.hi;
  const double half_minus = m_hi + (m_hi * ((h.even - h.odd) - (h.r + h.r_lo)) + h.minus.lo);
  const double w = (2.0 * half_minus) / cosh;
  return round_with_margin(1.0, -w, w * tanh_near_one_margin, result);
}

// sinh and tanh below 1/8, the first stage (false when the test cannot
// decide): a + t, t = (a z) P(z), z = a^2 in binary64, with sinh's P = 1/6
// + z/120 + ... + z^4/11! and tanh's P = -1/3 + z (2/15 - 17/315 z + ... +
// 6404582/10854718875 z^6).  Both series, their coefficients rounded, lie
// within 2^-53.9 of the part of the function beyond a, relative
// (tools/proofs/hyperbolic_small_series.sollya); the roundings of z, a z,
// P and the product add at most 3.8u of |t|.  The test on (a, t) takes the
// margin fl(6.25u |t|), which covers that and the rounding of t -+ margin
// with room (0.85 of it: tools/proofs/hyperbolic_sinh_first_small.g and
// hyperbolic_tanh_first_small.g).  Everything is relative to t: no term in
// a is needed.  It fails for about 1.5 a^2 (sinh) and 3 a^2 (tanh) of the
// arguments (2 and 5% at 1/8), which take the second stage.
bool sinh_first_small(double a, double &result) {
  const double z = a * a;
  const double p = 1.0 / 6 + z * (1.0 / 120 + z * (1.0 / 5040 + z * (1.0 / 362880 + z * (1.0 / 39916800))));
  const double t = (a * z) * p;
  return round_with_margin(a, t, t * small_margin_of_t, result);
}

bool tanh_first_small(double a, double &result) {
  const double z = a * a;
  const double z2 = z * z;
  // -1/3 + z (2/15 - 17/315 z + 62/2835 z^2 - ... + 6404582/10854718875
  // z^6), by Estrin's scheme below the leading term.
  const double *c = hyperbolic_table::tanh_series;
  const double tail = (c[0] + c[1] * z) + z2 * ((c[2] + c[3] * z) + z2 * ((c[4] + c[5] * z) + z2 * c[6]));
  const double p = -1.0 / 3 + z * tail;
  const double t = (a * z) * p;
  return round_with_margin(a, t, -t * small_margin_of_t, result);
}

// The second stages.  Below 1/8, with E = e^a - 1 (expm1,
// hyperbolic_kernel.h, relative error d = expm1_error):
//   sinh = (E + E/(E + 1)) / 2   error 2d + 2^-99: no cancellation, the
//                                quotient's error is d + d + 15u^2;
//   tanh = E/(E + 2) with E = e^(2a) - 1, the same bound.
[[gnu::noinline]] double sinh_second_small(double a) {
  const double_double em = expm1(a);
  const double_double quotient = divide(em, add(em, 1.0));
  const double_double sum = add_unnormalized(em, quotient);
  const double_double v{0.5 * sum.hi, 0.5 * sum.lo};
  double result;
  if (round_unnormalized(v, small_second_error, 0.0, result)) return result;
  return accurate::sinh(a);
}

[[gnu::noinline]] double tanh_second_small(double a) {
  const double_double em = expm1(2 * a);
  const double_double v = divide_unnormalized(em, add(em, 2.0));
  double result;
  if (round_unnormalized(v, small_second_error, 0.0, result)) return result;
  return accurate::tanh(a);
}

// From 1/8 (sinh, tanh) or 0 (cosh) to 38, with e^a and e^-a from
// exp_pair (relative error p = exp_pair_error):
//   cosh = (e^a + e^-a) / 2   error p + 2^-100;
//   sinh = (e^a - e^-a) / 2   error coth(a) p + 2^-100, a >= 1/8;
//   tanh = the difference over the sum, (coth(a) + 1) p + 2^-98, a < 22.
[[gnu::noinline]] double sinh_second(double a) {
  const exponential_pair e = exp_pair(a);
  const double_double minus = e.minus_value();
  const double_double difference = add_unnormalized(e.plus_value(), negate(minus));
  const double_double v{0.5 * difference.hi, 0.5 * difference.lo};
  // Each term's error is relative: at most p (e^a + e^-a) / 2 in all, which
  // is p coth(a) of the result.
  const double terms = exp_pair_error_up * 0.5 * (e.plus_value().hi + minus.hi);
  double result;
  if (round_unnormalized(v, sinh_second_error, terms, result)) return result;
  return accurate::sinh(a);
}

[[gnu::noinline]] double cosh_second(double a) {
  const exponential_pair e = exp_pair(a);
  const double_double sum = add_unnormalized(e.plus_value(), e.minus_value());
  const double_double v{0.5 * sum.hi, 0.5 * sum.lo};
  double result;
  if (round_unnormalized(v, cosh_second_error, 0.0, result)) return result;
  return accurate::cosh(a);
}

[[gnu::noinline]] double tanh_second(double a) {
  const exponential_pair e = exp_pair(a);
  const double_double plus = e.plus_value(), minus = e.minus_value();
  const double_double v = divide_unnormalized(add(plus, negate(minus)), add(plus, minus));
  // The numerator's error, p (e^a + e^-a), over the denominator: p,
  // absolute; the denominator's and the quotient's, relative.
  double result;
  if (round_unnormalized(v, tanh_second_error, exp_pair_error_up, result)) return result;
  return accurate::tanh(a);
}

// The commonest ranges are tested first; NaN fails every comparison and
// is caught last.  Below 2^-26 sinh and tanh round to x: the next term,
// a^3/6, is under half an ulp of the result (for tanh, whose result lies
// below x, under 2^-27 so that it stays under half the smaller ulp below a
// power of two).
double sinh_in_round_to_nearest(double x) {
  const double a = magnitude(x);
  double result;
  if (a < large) {
    if (a >= difference_from) {
      if (!sinh_first(half_exponentials(a), result)) result = sinh_second(a);
    } else if (a >= 0x1p-26) {
      if (!sinh_first_small(a, result)) result = sinh_second_small(a);
    } else {
      return x;
    }
  } else if (a < past_overflow) {
    result = sinh_cosh_large(a, accurate::sinh);
  } else if (is_nan(x)) {
    return x + x;
  } else {
    result = a;  // inf for inf, and an overflow otherwise
    result *= 0x1p1023;
  }
  return times_sign_of(x, result);
}

// Below 2^-26 the first stage gives 1 by itself (k = 0, s = 1, d = 0).
double cosh_in_round_to_nearest(double x) {
  const double a = magnitude(x);
  if (a < large) {
    double result;
    if (cosh_first(half_exponentials(a), result)) return result;
    return cosh_second(a);
  }
  if (a < past_overflow) return sinh_cosh_large(a, accurate::cosh);
  if (is_nan(x)) return x + x;
  return a * 0x1p1023;
}

double tanh_in_round_to_nearest(double x) {
  const double a = magnitude(x);
  double result = 1.0;
  if (a < tanh_near_one_from) {
    if (a >= difference_from) {
      if (!tanh_first(half_exponentials(a), result)) result = tanh_second(a);
    } else if (a >= 0x1p-27) {
      if (!tanh_first_small(a, result)) result = tanh_second_small(a);
    } else {
      return x;
    }
  } else if (a < tanh_saturated) {
    const half_exponential_sums h = half_exponentials(a);
    if (!tanh_first_near_one(h, result) && !tanh_first(h, result)) result = tanh_second(a);
  } else if (is_nan(x)) {
    return x + x;
  }
  return times_sign_of(x, result);
}

}  // namespace

double sinh(double x) { return sinh_in_round_to_nearest(x); }
double cosh(double x) { return cosh_in_round_to_nearest(x); }
double tanh(double x) { return tanh_in_round_to_nearest(x); }

}  // namespace VANTREL_KERNELS
}  // namespace vantrel::math
