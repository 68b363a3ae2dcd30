// The stages of exp, inline for exp and pow, which run them without a call
// (the method is in exp.cpp's opening comment, each bound beside its
// lines below): the reduction
// both share, the first stage (exp_first_sum for results from 2^-960 to
// 2^1023, exp_first_kernel for the others) and the second
// (exp_second_kernel).  For exp, x.lo = 0 folds away.
#pragma once

#include <bit>
#include <cassert>
#include <cstdint>

#include "math/core/rounding_test.h"
#include "math/exp/exp_kernel.h"
#include "math/exp/exp_tables.h"

namespace vantrel::math {
inline namespace VANTREL_KERNELS {

// Both stages' reduction: x = k ln2 / 256 + r with k the integer nearest
// x 256 / ln2, so |r| <= 0.5 ln2 / 256 (1 + 2^-28) < 2^-9.52, and
// q = r^2 (1/2 + r/6 + r^2/24 + r^3/120 + r^4/720) of r's leading part, by
// Estrin's scheme for a shorter chain of dependent operations than
// Horner's.  Bounds, u = 2^-53: r within 2^-77.4 (below); the Taylor
// terms left out, |r|^7 / 5040 < 2^-79; q < 2^-20.04, within 3u of itself
// (2^-71.5).
struct exp_reduction {
  int k;
  double_double r;
  double q;
};

// 1/2 + r/6 + r^2 (1/24 + r/120 + r^2/720), q's factor after r^2 (rr = r^2).
// Each multiply_add is a product and a sum, fused in the FMA kernels: one
// rounding, at most u |ab + c|, where the pair's two are bounded by
// u |ab| + u |ab + c| and more, so the stages' bounds, proved for the pair,
// hold in both sets of kernels.
inline double exp_series(double r, double rr) {
  return multiply_add(rr, multiply_add(rr, 1.0 / 720, multiply_add(r, 1.0 / 120, 1.0 / 24)),
                      multiply_add(r, 1.0 / 6, 0.5));
}

// ln2 / 256 = coarse_step_1 + coarse_step_2 + (below 2^-97.3).
inline exp_reduction reduce_for_exp(double_double x) {
  assert(magnitude(x.hi) < 1024 && !(magnitude(x.lo) > 0x1p-52 * magnitude(x.hi)));
  const double shifted = x.hi * exp_table::coarse_steps_per_unit + integer_shifter;
  const double k_real = shifted - integer_shifter;  // |k| < 2^18.6 for |x| < 1024
  // k is also the low 32 bits of shifted's significand (|k| < 2^31), read
  // without waiting for a conversion of k_real.
  const auto k = static_cast<std::int32_t>(static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(shifted)));
  // Exact: k coarse_step_1 (34 bits times |k| < 2^19), and the difference
  // (Sterbenz's lemma for |k| >= 2; for k = +-1 both lie in [2^-10, 2^-9)).
  const double reduced = x.hi - k_real * exp_table::coarse_step_1;
  // k coarse_step_2 rounded once, and pow's x.lo (below 2^-42) taken from
  // it, one more rounding of a sum below 2^-25: 2^-79 each; two_sum exact.
  // With the step's own error, |r - (x - k ln2 / 256)| < 2^-79.2 + 2^-78.8
  // (+ 2^-79 for pow) < 2^-77.4.  For exp, x.lo = 0: the difference is
  // exact and folds away (v - 0 is v, even for v = -0).
  const double_double r = two_sum(reduced, -(k_real * exp_table::coarse_step_2 - x.lo));
  const double rh = r.hi;
  const double rr = rh * rh;
  return {k, r, rr * exp_series(rh, rr)};
}

// The second stage: exp(x.hi + x.lo) = (value.hi + value.lo) 2^exponent
// (1 + e) with |e| < exp_second_error, under exp_kernel's conditions.
// With t = 2^(j/256) (j = k mod 256, a double-double of the table),
//   t exp(r) = t.hi + t.hi r.hi (exact, Dekker)
//              + [t.hi (r.lo (1 + r.hi) + q) + t.lo (1 + r.hi)].
// Beside the reduction's bounds (r 2^-77.4, the Taylor terms 2^-79, q
// 2^-71.5), the bracket's five roundings of terms below 2^-19 and the
// neglected t.lo q: 6 * 2^-72.  Sum below 2^-69.09, relative to exp(r) >=
// 1 - 2^-9.5: |e| < 2^-69, and the constant 2^-68.  The test fails for
// about one argument in 2^14, which accurate::exp decides.
inline constexpr double exp_second_error = 0x1p-68;  // proved by tools/proofs/exp_second.g

inline scaled_double_double exp_second_kernel(double_double x) {
  const auto [k, r, q] = reduce_for_exp(x);
  const double rh = r.hi;
  const double *t = exp_table::coarse[k & 255];
  const double_double product = two_product(t[0], rh);                                       // exact
  const double bracket = product.lo + (t[0] * (r.lo * (1.0 + rh) + q) + t[1] * (1.0 + rh));  // 6 * 2^-72
  const double_double sum = fast_two_sum(t[0], product.hi);                                  // exact
  return {fast_two_sum(sum.hi, sum.lo + bracket), k >> 8};  // k >> 8 is floor(k / 256)
}

// 2^e t_k for e = floor(k / 256), the table's entry scaled: the high part
// by an integer addition to its exponent field (exact while it stays
// normal, as for every e >= -960), the low part by a product, exact but
// for parts below 2^-1022 (which err by at most 2^-1075, below 2^-114 of
// the entry).  exp's and pow's first stages take it, so that their
// rounding tests need no product by 2^e after the sum.
inline double_double scaled_table_entry(int k) {
  const int e = k >> 8;  // floor(k / 256)
  const double *t = exp_table::coarse[k & 255];
  const double hi =
      std::bit_cast<double>(std::bit_cast<std::uint64_t>(t[0]) + (static_cast<std::uint64_t>(e) << 52));
  return {hi, t[1] * power_of_two(e)};
}

// The first stage, for results outside 2^-960 to 2^1023 (exp_first_sum
// takes the others): exp(x.hi + x.lo) = (value.hi + value.lo) 2^exponent
// (1 + e) with |e| < exp_first_error, under exp_kernel's conditions.  The
// second stage's sum with t.hi r.hi rounded once instead of split exactly
// by Dekker's product, which saves its 17 operations:
//   t exp(r) = t.hi + fl(t.hi r.hi) (a fast_two_sum, exact)
//              + [t.hi (r.lo + q) + t.lo (1 + r.hi)].
// The rounded product errs by at most 2^-53 |t.hi r.hi| < 2^-62.52 t.hi,
// relative to t exp(r) >= t (1 - 2^-9.52): below 0x1.65p-63.  The rest as
// in the second stage, with six roundings in the bracket and the neglected
// t.lo q and t r.lo r.hi (each below 2^-72): below 2^-68.6 < 0x1.6p-69.
// Sum below 0x1.6bp-63.  The test (2 * 1.5 * 2^-63 against an ulp of
// 2^-52 or 2^-53) fails for about one argument in 2^8.
inline constexpr double exp_first_error = 0x1.8p-63;  // proved by tools/proofs/exp_first_wide.g

inline scaled_double_double exp_first_kernel(double_double x) {
  const auto [k, r, q] = reduce_for_exp(x);
  const double rh = r.hi;
  const double *t = exp_table::coarse[k & 255];
  const double bracket = t[0] * (r.lo + q) + t[1] * (1.0 + rh);  // 8 * 2^-72 with the neglected terms
  const double_double sum = fast_two_sum(t[0], t[0] * rh);       // the product: 0x1.65p-63
  return {fast_two_sum(sum.hi, sum.lo + bracket), k >> 8};       // k >> 8 is floor(k / 256)
}

// exp's and pow's first stage for 2^-960 <= 2^e t (e = floor(k / 256)),
// as their rounding tests take it: exp(x.hi + x.lo) = hi + small within
// exp_first_error relative; scale is T.hi, which the tests' margins are
// taken of.  With T = 2^e t (scaled_table_entry),
//   hi + small = fast_two_sum(T.hi, fl(T.hi r.hi))
//                + [(T.lo (1 + r.hi) + T.hi r.lo) + (T.hi r.hi^2) P(r.hi)],
// P = exp_series, the product by T.hi r^2 taken last so that the chain
// from r to the result is the polynomial, one product and three sums, and
// the power of two already in the entry, so that nothing follows the
// test's two sums.  Error relative to T (T exp(r) >= T (1 - 2^-9.52)), as
// beside each line, and the reduction's r (2^-78, 2^-77.4 with pow's z.lo)
// and Taylor terms (2^-79); the scaling is exact for e >= -960 but for
// terms below 2^-1022 (2^-114 of T each).  Sum below 2^-62.52 (1 + 2^-7.9
// + 2^-9.9 + 2^-10 + 2^-10 + 2^-14.2) < 0x1.6ep-63, relative to T exp(r):
// below 0x1.6fp-63 < exp_first_error.  The test fails for about one
// argument in 2^8.5.
struct exp_first_parts {
  double hi;
  double small;
  double scale;
};

inline exp_first_parts exp_first_sum(const exp_reduction &reduction) {
  const auto [t_hi, t_lo] = scaled_table_entry(reduction.k);
  const double rh = reduction.r.hi;
  const double rr = rh * rh;
  // T.hi r.hi rounded: 2^-53 |r.hi| < 2^-62.52; fast_two_sum exact.
  const double_double lead = fast_two_sum(t_hi, t_hi * rh);
  // The polynomial term (below 2^-20.04): rr, T.hi rr, P's three roundings
  // (each sum's terms below 1/2 + 2^-11) and the product, 6u relative:
  // 2^-70.42.  The bracket's own terms below 2^-51 and the neglected T.lo q
  // (2^-73): 2^-72.5; the neglected T.hi r.hi r.lo and T.hi (P(r) -
  // P(r.hi)) r^2, |r.lo| <= 2^-63: 2^-72.5; the sum, |small| < 2^-19.9:
  // 2^-72.9.
  // The same operations as a product and a sum rounded apart in the
  // portable kernels, fused in the FMA ones (exp_series says why the bound
  // holds for both).
  const double small = multiply_add(t_hi * rr, exp_series(rh, rr),
                                    lead.lo + multiply_add(t_hi, reduction.r.lo, t_lo * (1.0 + rh)));
  return {lead.hi, small, t_hi};
}

// exp_first_fused_sum's and exp_fused_table_sum's result, e = floor(k / 256).
struct exp_fused_parts {
  double hi;
  double small;
  double scale;  // T.hi
  int exponent;  // e
};

// The FMA kernels' sum of exp's and pow's first stages (exp.cpp compiles
// it in both sets, and calls it in the FMA one): T exp(r) = hi +
// small at the scale of T = 2^(j/256), j = k mod 256 (exp.cpp's
// exp_first_fused has the method, tools/proofs/exp_first_fused.g and
// pow_first_fused_exponential.g the bounds): hi = fl(T.hi r + T.hi), lo =
// fl(T.hi r + (T.hi - hi)) (T.hi - hi exact, Sterbenz), and small =
// T.hi r^2 P(r) + (lo + T.lo (1 + r)), P = exp_series.
inline exp_fused_parts exp_fused_table_sum(double r, int k) {
  const double rr = r * r;
  const double *t = exp_table::coarse[k & 255];
  const double t_hi = t[0];
  const double t_lo = t[1];
  const double hi = multiply_add(t_hi, r, t_hi);
  const double lo = multiply_add(t_hi, r, t_hi - hi);  // T.hi + T.hi r - hi within 2^-106 T.hi
  const double small = multiply_add(t_hi * rr, exp_series(r, rr), lo + multiply_add(t_lo, r, t_lo));
  return {hi, small, t_hi, k >> 8};  // k >> 8 is floor(k / 256)
}

#ifdef VANTREL_FMA_KERNELS
// pow's first exponential in the FMA kernels: exp(p + q) for a binary64
// p and |q| <= 2^-14 (pow's y log x as fl(y hi) and the rest, not
// normalized), at the scale of the table's entry, as exp_first_fused
// (exp.cpp) computes exp of a binary64 value, with q taken into r:
//   k the integer nearest p 256 / ln2, reduced = p - k coarse_step_1
//   exact (as in reduce_for_exp, for |k| < 2^19), r = fl(reduced + fl(q
//   - k coarse_step_2)): the inner sum, below 2^-13.99, errs by 2^-67,
//   the outer by half an ulp of r (|r| <= 0x1.73p-10, 2^-63), the step's
//   rest by 2^-78.5: r within 0x1.11p-63 of p + q - k ln2 / 256
//   (tools/proofs/pow_first_fused_reduction.g);
// - hi + small = T exp(r) at the scale of T = 2^(j/256) (j = k mod 256)
//   by exp_fused_table_sum on the wider r
//   (tools/proofs/pow_first_fused_exponential.g).
// e = floor(k / 256) scales the rounded result afterwards; only e in
// [-960, 1022] (|p| < 710) is for use, but for |p| < 2^16 k is the
// nearest integer and e right.
inline exp_fused_parts exp_first_fused_sum(double p, double q) {
  assert(magnitude(p) < 0x1p16 && !(magnitude(q) > 0x1p-14));
  const double shifted = multiply_add(p, exp_table::coarse_steps_per_unit, integer_shifter);
  const double k_real = shifted - integer_shifter;
  const auto k = static_cast<std::int32_t>(static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(shifted)));
  const double reduced = multiply_add(k_real, -exp_table::coarse_step_1, p);      // exact
  const double r = reduced + multiply_add(k_real, -exp_table::coarse_step_2, q);  // 0x1.11p-63
  return exp_fused_table_sum(r, k);
}
#endif

}  // namespace VANTREL_KERNELS
}  // namespace vantrel::math
