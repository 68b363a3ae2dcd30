// The stages of log and log10, the first of pow, and the argument
// reduction they share with log_kernel, inline, so that log, log10 and pow
// run them without a call.  The method is in log.cpp's opening comment;
// each stage's bound stands beside it, with u = 2^-53 and, but at c = 1,
// |log x| >= max(|e| ln2 / 2, 2^-10) (at c = 1, |log x| > |r| (1 - 2^-10));
// -log c < 2.01 |log x| for e = 0.
#pragma once

#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "math/core/double_double.h"
#include "math/core/kernel_set.h"
#include "math/log/log_fma_tables.h"
#include "math/log/log_tables.h"

namespace vantrel::math {
inline namespace VANTREL_KERNELS {
namespace log_parts {

struct reduced_argument {
  double_double r;      // m c_j - 1, exact
  double exponent;      // e
  const double *entry;  // c_j, -log(c_j) hi, lo, -log10(c_j) hi, lo, g_j c_j - 1
};

// For finite x > 0; normal x only when may_be_subnormal is false.
inline reduced_argument reduce_for_log(double x, bool may_be_subnormal = true) {
  assert(x > 0 && x < infinity && (may_be_subnormal || x >= 0x1p-1022));
  int scaled = 0;
  if (may_be_subnormal && x < 0x1p-1022) {  // subnormal: scaling by 2^52 is exact
    x *= 0x1p52;
    scaled = 52;
  }
  // Subtracting sqrt(1/2)'s bits makes the exponent field count from the
  // binade boundary at sqrt(1/2) instead of 1.
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const std::int64_t e = static_cast<std::int64_t>(bits - 0x3fe6a09e667f3bcdu) >> 52;
  const std::uint64_t m_bits = bits - (static_cast<std::uint64_t>(e) << 52);
  // m to the nearest grid point g: half a step (2^43 in the bits) and the
  // top 8 bits of the significand, with m's exponent bit.
  const std::uint64_t rounded = m_bits + 0x80000000000u;
  const auto j = static_cast<unsigned>(rounded >> 44) - log_table::grid_base;
  const double *entry = log_table::reduction[j];
  const double c = entry[0];
  // m c - 1 = (m - g) c + (g c - 1) exactly: m - g is exact (Sterbenz), a
  // multiple of m's ulp (2^-52, or 2^-53 below 1) no larger than 2^-9
  // (2^-10 below 1), so of at most 43 bits, and its product by c's 10 is
  // exact too; g c - 1 (19 bits) is the table's.
  const double m = std::bit_cast<double>(m_bits);
  const double g = std::bit_cast<double>(rounded & ~std::uint64_t{0xfffffffffff});
  // |e - scaled| < 1100: a 32-bit conversion, which SSE2 makes on every
  // target.
  return {two_sum((m - g) * c, entry[5]), static_cast<double>(static_cast<std::int32_t>(e - scaled)), entry};
}

// e ln2 + (-log c_i) + (head + low), head and low the parts of log1p(r).
inline double_double assemble(const reduced_argument &a, double_double head, double low) {
  const double_double big = fast_two_sum(a.exponent * log_table::ln2_hi, a.entry[1]);
  const double_double sum = two_sum(big.hi, head.hi);
  // e ln2_mid < 2^-34 rounded once: below 2^-95.5 of |log x| >= 0.34 |e|.
  const double small = ((a.exponent * log_table::ln2_mid + big.lo) + (sum.lo + head.lo)) +
                       (a.entry[2] + a.exponent * log_table::ln2_lo);
  return fast_two_sum(sum.hi, small + low);
}

// r^2 as hi + lo with an error below 2^-77 r^2, cheaper than Dekker's
// product: with r = a + b split by Veltkamp, a^2 is exact and
// r^2 - a^2 = b (a + r), rounded twice.  hi is not r^2 rounded: lo may
// reach 2^-26 hi.
inline double_double square(double r) {
  const double_double parts = split(r);
  return {parts.hi * parts.hi, parts.lo * (parts.hi + r)};
}

// log1p's Taylor coefficients (-1)^(n+1) / n, n = 3 .. 11, rounded.
constexpr double log1p_coefficients[] = {
    1.0 / 3, -1.0 / 4, 1.0 / 5, -1.0 / 6, 1.0 / 7, -1.0 / 8, 1.0 / 9, -1.0 / 10, 1.0 / 11,
};

// sum of coefficient(n) r^(n - first) for n = first .. last, by Horner's rule.
inline double taylor_tail(double r, int first, int last) {
  double sum = log1p_coefficients[last - 3];
  for (int n = last - 1; n >= first; --n) sum = log1p_coefficients[n - 3] + r * sum;
  return sum;
}

// log1p(r) - r = r^2 (-1/2 + r/3 - r^2/4 + ... + r^5/7) + (below 2^-55.2 r^2):
// the coefficients, rounded.
constexpr double log_series[] = {-0.5,
                                 log1p_coefficients[0],
                                 log1p_coefficients[1],
                                 log1p_coefficients[2],
                                 log1p_coefficients[3],
                                 log1p_coefficients[4]};

// rr (q[0] + q[1] r + ... + q[5] r^5), rr = r^2 rounded, in two parts: the
// leading rr (q[0] + q[1] r), and the rest rr^2 (q[2] + ... + q[5] r^3) by
// Estrin's scheme, which comes last (the longer chain) and is small.
struct series_parts {
  double lead;
  double rest;
};

inline series_parts series_times_square(double r, double rr, const double (&q)[6]) {
  return {rr * (q[0] + r * q[1]), (rr * rr) * ((q[2] + r * q[3]) + rr * (q[4] + r * q[5]))};
}

// A first stage's result: log x (or log10 x) = hi + small + tail + error,
// not normalized (|small + tail| < 2^-8.4 |hi|), |error| below a bound of
// the form a |hi| + b square (log.cpp's log_first_error and
// log_first_square_error); tail, the series' last part, comes last.
struct first_logarithm {
  double hi;
  double small;
  double tail;
  double square;  // r.hi^2 rounded
};

// log's first stage: hi = e ln2_hi - log c + r.hi rounded, its error in
// small with the other small parts and the series' lead:
//   base = e ln2_hi + (-log c).hi  (fast_two_sum, exact: |e ln2_hi| > 0.69
//          > |-log c| for e != 0, and 0 for e = 0),
//   hi + lead.lo = base.hi + r.hi  (fast_two_sum, exact: |r.hi| < 0.52
//          |base.hi| for e = 0 and c != 1, the generator checks every
//          cell; base.hi = 0 at c = 1; |base.hi| > 0.34 otherwise),
//   A = ((lead.lo + base.lo) + ((-log c).lo + e ln2_mid)) + r.lo (1 - r.hi),
//   small = A + rr (-1/2 + r/3),
//   tail = rr^2 ((-1/4 + r/5) + rr (-1/6 + r/7))  (Estrin's scheme).
// Bounds:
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
//   covering u (2 |small| + |tail|) beside the error, rounding_test.h's
//   margin form with a tail): 2^-94.4 |log x| + 1.003u rr.
// Sum: 2^-92.4 |log x| + 3.12u rr, and |log x| < 1.004 |hi| (|small +
// tail| < 2^-8.4 |log x|, rr < 2^-17.4 and |log x| > 2^-10 off c = 1).
// With the margin's own three roundings and its factor 1 - 2.01u, a =
// 2^-88 and b = 3.25u hold.  For e != 0 that is below 2^-67 |log x|, as
// tight as the second stage; only near x = 1 (e = 0), where rr / |log x|
// reaches 2^-9, do about 1 in 400 arguments fail the test.
inline first_logarithm log_first_kernel(double x, bool may_be_subnormal = true) {
  const reduced_argument a = reduce_for_log(x, may_be_subnormal);
  const double rh = a.r.hi;
  const double rr = rh * rh;
  const series_parts series = series_times_square(rh, rr, log_series);
  const double_double base = fast_two_sum(a.exponent * log_table::ln2_hi, a.entry[1]);
  const double_double lead = fast_two_sum(base.hi, rh);
  const double small =
      ((lead.lo + base.lo) + (a.entry[2] + a.exponent * log_table::ln2_mid)) + a.r.lo * (1.0 - rh);
  return {lead.hi, small + series.lead, series.rest, rr};
}

// log10's, the same with the table's -log10 c, log10(2) as 42 bits and the
// rest, the series' coefficients times 1 / ln 10 (L), and r.hi L as r.hi's
// leading 26 bits (a mask) times L's 27, exact, plus the rest, ((r.hi -
// head) L_27 + r.hi L_tail), below 2^-26 |r.hi| and rounded within
// 2^-77.4 |r.hi| (2^-76.2 |log10 x|); L_tail to 2^-82.8.  The exact
// product takes r.hi's place in hi (fast_two_sum exact as above: |r.hi L|
// < 0.52 |-log10 c|), its rest joins A, and r.lo (1 - r.hi) is times L
// rounded.  A grows to 2^-24.9 |log10 x| and its five additions to
// 2^-75.5; the series' coefficients err by u L each, -L/2's adding 0.5u L
// rr: 2.003u L rr.  Sum: 2^-74.4 |log10 x| + 3.62u L rr = 1.572u rr: a =
// 2^-72 and b = 1.625u.  The exact cases log10(10^n) = n pass (a
// representable result has no rounding boundary near it).
inline first_logarithm log10_first_kernel(double x, bool may_be_subnormal = true) {
  const reduced_argument a = reduce_for_log(x, may_be_subnormal);
  const double rh = a.r.hi;
  const double rr = rh * rh;
  const series_parts series = series_times_square(rh, rr, log_table::log10_series);
  const double rh_head = std::bit_cast<double>(std::bit_cast<std::uint64_t>(rh) & ~std::uint64_t{0x7ffffff});
  const double product_head = rh_head * log_table::inverse_ln10_head;
  const double product_tail =
      (rh - rh_head) * log_table::inverse_ln10_head + rh * log_table::inverse_ln10_tail;
  const double_double base = fast_two_sum(a.exponent * log_table::log10_2_hi, a.entry[3]);
  const double_double lead = fast_two_sum(base.hi, product_head);
  const double small = ((lead.lo + base.lo) + (a.entry[4] + a.exponent * log_table::log10_2_mid)) +
                       (product_tail + a.r.lo * (1.0 - rh) * log_table::inverse_ln10_hi);
  return {lead.hi, small + series.lead, series.rest, rr};
}

// The second stage of log and log10: log(x) = (hi + lo) (1 + e),
// |e| < log_second_error, for finite x > 0; hi is hi + lo rounded.
// log1p(r) = r.hi - r.hi^2 / 2 + r.hi^3 (1/3 - r.hi/4 + ...) + r.lo (1 -
// r.hi + r.hi^2), r.hi^2 as a double-double from Veltkamp's split
// (square(), within 2^-77 r^2), the series by Estrin's scheme.  Absolute
// errors: the Taylor series to r^8/8 (truncation below 2^-81.6 absolute,
// r^8/9 < 2^-75 relative near 1); the r^3 tail, below 2^-27.7, rounded
// with a relative 4u: 2^-78.7; five additions of terms below 2^-27:
// 2^-78.7; e ln2 (42-bit head times e exact) and the table: below 2^-85
// relative.  Relative: for e = 0 away from the grid point 1, |log x| >
// 2^-9 except on the point below it (|log x| > 2^-10, but there |r| <
// 2^-9 and the errors are below 2^-79.6): 2^-68.6.  At the grid point 1
// (r.lo = 0) every rounding error is relative to r^3 / r: 2^-70.  For
// e != 0, |log x| > 0.34: 2^-75.  So |e| < 2^-68; the constant is 2^-67.
inline constexpr double log_second_error = 0x1p-67;  // proved by tools/proofs/log_second_*.g

inline double_double log_second_kernel(double x) {
  const reduced_argument a = reduce_for_log(x);
  const double rh = a.r.hi;
  const double rl = a.r.lo;
  const double_double r2 = square(rh);
  const double_double head = fast_two_sum(rh, -0.5 * r2.hi);
  // r^3 (1/3 - r/4 + r^2/5 - ... - r^5/8), by Estrin's scheme.
  const double rr = rh * rh;
  const double r4 = rr * rr;
  const double *c = log1p_coefficients;
  const double tail = rh * rr * (((c[0] + rh * c[1]) + rr * (c[2] + rh * c[3])) + r4 * (c[4] + rh * c[5]));
  const double low = (rl * (1.0 - rh + r2.hi) - 0.5 * r2.lo) + tail;
  return assemble(a, head, low);
}

#ifdef VANTREL_FMA_KERNELS
// The first stages of log and log10 for the FMA kernels alone: their
// reduction's r is exact only as one fused multiply-add, and the portable
// set keeps log_first_kernel and log10_first_kernel above.
//
// x = 2^e m, m in [0x1.6ap-1, 0x1.6ap0) (its bits less 0x3fe6a << 44
// give e above and the cell k of log_fma_tables.h in bits 43 .. 51), and
// log x = e ln2 + (-log c_k) + log1p(r), r = fma(m, c_k, -1), exact (the
// generator checks that m c_k is a multiple of 2^-62 and |r| < 2^-9.43,
// or c_k = 1 and r = m - 1).  e in [-1022, 1024] for normal x, and
// |log x| >= 0.3464 |e| for e != 0 (|log m| <= 0.3468); for e = 0 the two
// cells next to 1, [1 - 2^-10, 1 + 2^-9), have c = 1 (|r| < 2^-9, log x
// = log1p(r)) and every other m is 2^-10 or more away from 1: |log x| >=
// 2^-10.001 and |-log c_k| > 2^-10.01.
struct fused_reduction {
  double r;         // m c_k - 1, exact
  double exponent;  // e
  unsigned cell;    // k, for log_fma_table::cells' columns
};

inline fused_reduction reduce_for_log_fma(double x) {
  assert(x >= 0x1p-1022 && x < infinity);
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const std::uint64_t offset = bits - log_fma_table::cell_base;
  const std::int64_t e = static_cast<std::int64_t>(offset) >> 52;
  const double m = std::bit_cast<double>(bits - (offset & 0xfff0000000000000u));
  const auto k = static_cast<unsigned>(offset >> 43) & 511;
  return {multiply_add(m, log_fma_table::cells.c[k], -1.0), static_cast<double>(static_cast<std::int32_t>(e)),
          k};
}

// sum + rr (q0 + q1 r) + rr^2 ((q2 + q3 r) + rr (q4 + q5 r)), the series
// by Estrin's scheme in fused multiply-adds; rr = r^2 rounded.
inline double fused_series_plus(double r, double rr, const double (&q)[6], double sum) {
  const double rest = multiply_add(rr, multiply_add(r, q[5], q[4]), multiply_add(r, q[3], q[2]));
  return multiply_add(rr * rr, rest, multiply_add(rr, multiply_add(r, q[1], q[0]), sum));
}

// A fused first stage's result: log x (or log10 x) = hi + small + error,
// |error| below a |hi| + b square (log.cpp's log_first_fma_error and
// log_first_fma_square_error, or log10's), the test's rounding of small
// -+ margin included; hi + small need not be normalized.
struct fused_first_logarithm {
  double hi;
  double small;
  double square;  // r^2 rounded
};

// log's: w = e ln2_hi + (-log c).head, exact (both multiples of 2^-42,
// |w| < 2^10); hi + t = w + r exactly (fast_two_sum: w = 0 at c = 1 and
// e = 0, |r| < 0.5034 |w| for e = 0 elsewhere, the generator checks every
// cell, |w| > 0.34 for e != 0); low = e ln2_mid + (-log c).rest, rounded
// once; small = t + low, then the series' two fused multiply-adds.
// Bounds, u = 2^-53, in a part a |hi| and a part b rr:
// - |(-log c) - head - rest| <= 2^-97; ln 2 - ln2_hi - ln2_mid < 2^-102,
//   times e; low's rounding, u (2^-44 |e| + 2^-43); t + low's, and its
//   three more in the two fused sums and the test's small -+ margin, each
//   u (2^-43 + u |hi|) or less.  For e != 0 (|log x| >= 0.3464 |e|) that is
//   below 2^-92 |hi|; for e = 0 (|-log c| >= 2^-10.01, |hi| >= 0.4965
//   |-log c|), 2^-82.8 |hi|; at c = 1 these terms are 0.
// - The series' distance from log1p(r) - r, 0.234u rr (log_series.py, |r|
//   <= 2^-9); rr's rounding and q0 + q1 r's, u of rr / 2 each (their
//   product is exact in the fma); the two fused sums' and the test's, u
//   of 0.501 rr each; the rest (below 2^-20.4 rr) within a few u of
//   itself: 2.74u rr.
// With the margin's own two roundings, a = 2^-82 and b = 3u hold
// (tools/proofs/log_first_fma_near1.g, _near.g, _far.g).  For e != 0 the
// margin is below 2^-70 |log x|; near x = 1 rr / |log x| reaches 2^-9.
inline fused_first_logarithm log_first_fma_kernel(double x) {
  const fused_reduction a = reduce_for_log_fma(x);
  const double r = a.r;
  const double w = multiply_add(a.exponent, log_table::ln2_hi, log_fma_table::cells.log_head[a.cell]);
  const double_double lead = fast_two_sum(w, r);
  const double low = multiply_add(a.exponent, log_table::ln2_mid, log_fma_table::cells.log_rest[a.cell]);
  const double rr = r * r;
  return {lead.hi, fused_series_plus(r, rr, log_series, lead.lo + low), rr};
}

// log10's, the same with log10(2) (42 bits from 2^-2, times e exact, and
// the rest), -log10 c (a head of 2^-43's multiples and the rest), the
// series' coefficients times 1 / ln 10 (L), and r L as the exact product
// r L_hi = p + p_lo (two_product) plus r L_lo: hi + t = w + p exactly
// (|p| < 0.5035 |w| for e = 0, c != 1), small = (t + low) + (r L_lo +
// p_lo), rounded twice, then the series.  The table's rest errs by
// 2^-98, 1 / ln 10's rest by 2^-109 |r|, r L_lo + p_lo's rounding by
// u 2^-54 |r|: a part 2^-82 |hi| as log's.  The r^2 part scales with L /
// 2 = 0.217 in place of 1/2: 1.14u rr.  a = 2^-82 and b = 1.25u hold
// (tools/proofs/log10_first_fma_near1.g, _near.g, _far.g).  log10(10^n)
// = n passes (a representable result has no rounding boundary near it).
inline fused_first_logarithm log10_first_fma_kernel(double x) {
  const fused_reduction a = reduce_for_log_fma(x);
  const double r = a.r;
  const double w = multiply_add(a.exponent, log_table::log10_2_hi, log_fma_table::cells.log10_head[a.cell]);
  const double_double p = two_product(r, log_table::inverse_ln10_hi);
  const double_double lead = fast_two_sum(w, p.hi);
  const double low =
      multiply_add(a.exponent, log_table::log10_2_mid, log_fma_table::cells.log10_rest[a.cell]);
  const double product_low = multiply_add(r, log_table::inverse_ln10_lo, p.lo);
  const double rr = r * r;
  return {lead.hi, fused_series_plus(r, rr, log_table::log10_series, (lead.lo + low) + product_low), rr};
}
#endif

}  // namespace log_parts
}  // namespace VANTREL_KERNELS
}  // namespace vantrel::math
