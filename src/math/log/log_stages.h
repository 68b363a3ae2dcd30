// log_fast's body, the first stages of log, log10 and pow, and the argument
// reduction they share with log_precise, inline, so that log, log10 and pow
// run them without a call.  The method and its error bounds are in
// log.cpp's opening comment.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "math/core/double_double.h"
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
inline reduced_argument reduce(double x, bool may_be_subnormal = true) {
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
    0x1.5555555555555p-2, -0x1p-2, 0x1.999999999999ap-3, -0x1.5555555555555p-3,
    0x1.2492492492492p-3, -0x1p-3, 0x1.c71c71c71c71cp-4, -0x1.999999999999ap-4,
    0x1.745d1745d1746p-4,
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
// the form a |hi| + b square (log.cpp gives a and b); tail, the
// series' last part, comes last.
struct first_logarithm {
  double hi;
  double small;
  double tail;
  double square;  // r.hi^2 rounded
};

// log's first stage: hi = e ln2_hi - log c + r.hi rounded, its error in
// small with the other small parts and the series' lead.
inline first_logarithm log_first_inline(double x, bool may_be_subnormal = true) {
  const reduced_argument a = reduce(x, may_be_subnormal);
  const double rh = a.r.hi;
  const double rr = rh * rh;
  const series_parts series = series_times_square(rh, rr, log_series);
  const double_double base = fast_two_sum(a.exponent * log_table::ln2_hi, a.entry[1]);
  const double_double lead = fast_two_sum(base.hi, rh);
  const double small =
      ((lead.lo + base.lo) + (a.entry[2] + a.exponent * log_table::ln2_mid)) + a.r.lo * (1.0 - rh);
  return {lead.hi, small + series.lead, series.rest, rr};
}

// log10's, the same with the table's -log10 c, log10(2), and r.hi / ln 10 as
// an exact product of r.hi's leading 26 bits and 1 / ln 10's 27 and a
// rounded rest.
inline first_logarithm log10_first_inline(double x, bool may_be_subnormal = true) {
  const reduced_argument a = reduce(x, may_be_subnormal);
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

// log_fast's body, inlined into log and log10.
inline double_double log_fast_inline(double x) {
  const reduced_argument a = reduce(x);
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

}  // namespace log_parts
}  // namespace VANTREL_KERNELS
}  // namespace vantrel::math
