// e^x - 1 for 0 < x < 45, as a double-double with a relative error at most
// expm1_error, for sinh and tanh, whose small arguments would lose their
// leading bits in e^x - 1 computed from e^x.
//
// Below ln2/128 (about 2^-7.5): the series x + x^2/2 + x^3 (1/6 + x/24 +
// ... + x^6/362880), truncated at x^10/10! < 2^-84 |x|; x^2/2 is Dekker's
// exact square, the tail binary64: about three roundings of a tail below
// x^3/5, so below 2^-68.5 |x| in all.
// From ln2/128 on: exp_kernel (exp_kernel.h, relative error 2^-77.5), scaled
// exactly, less 1 (2u^2): e^x / (e^x - 1) < 186 magnifies the kernel's error
// to below 2^-69.9.
#pragma once

#include <bit>
#include <cassert>
#include <cstdint>

#include "math/core/double_double.h"
#include "math/core/rounding_test.h"
#include "math/exp/exp_kernel.h"
#include "math/exp/exp_tables.h"
#include "math/hyperbolic/hyperbolic_tables.h"

namespace vantrel::math {
inline namespace VANTREL_KERNELS {

// Proved by tools/proofs/hyperbolic_expm1_series.g and hyperbolic_expm1_kernel.g.
inline constexpr double expm1_error = 0x1p-68;
// From ln2/128 on: e^x / (e^x - 1) < 186 times exp_kernel's error, and the
// subtraction's 2u^2.
static_assert(186 * exp_kernel_error + 0x1p-105 < expm1_error);
inline constexpr double expm1_series_limit = 0x1.62e42fefa39efp-8;  // ln2/128

inline double_double expm1_series(double x) {
  const double_double square = two_product(x, x);
  const double tail =
      x * square.hi *
      (1.0 / 6 + x * (1.0 / 24 +
                      x * (1.0 / 120 + x * (1.0 / 720 + x * (1.0 / 5040 + x * (1.0 / 40320 + x / 362880))))));
  const double_double lead = two_sum(x, 0.5 * square.hi);
  return fast_two_sum(lead.hi, lead.lo + (0.5 * square.lo + tail));
}

// e^x as a double-double, for 0 <= x < 45 (exactly scaled: no overflow).
inline double_double exp_double_double(double x) {
  assert(x >= 0 && x < 45);
  const scaled_double_double e = exp_kernel(double_double{x, 0.0});
  const double scale = power_of_two(e.exponent);
  return {e.value.hi * scale, e.value.lo * scale};
}

inline double_double expm1(double x) {
  assert(x >= 0 && x < 45);
  if (x < expm1_series_limit) return expm1_series(x);
  return add(exp_double_double(x), -1.0);
}

// e^a and e^-a together, for 0 <= a < 711, each a double-double times a
// power of two, with a relative error at most exp_pair_error: cosh, and
// sinh and tanh from a = 1/8 on, where e^a - e^-a loses at most
// coth(1/8) < 8.05 of its accuracy.
//
// Method: k = round(256 a / ln 2) < 2^19, a = k ln2/256 + r, r = r.hi + r.lo
// found exactly but for the last part's rounding and at most 2^-79
// (reduce_for_pair; ln2/256 in three parts, hyperbolic_tables.h; k times
// the first two exact, a - k p1 exact by Sterbenz), |r| <= ln2/512 + 2^-60
// < 2^-9.5.  With j = k mod 256, m = k / 256:
//   e^a  = 2^m 2^(j/256) (1 + r + even + odd)
//   e^-a = 2^(-m-1) 2^((256-j)/256) (1 - r + even - odd)
// where even = r^2/2 + r^4/24 + r^6/720 and odd = r^3/6 + r^5/120 are
// binary64 in r.hi (cut at r^7/7! < 2^-79, r^8/8! < 2^-91), r^2/2's share
// of r.lo (|r.lo| < 0x1.4p-61, the larger term k p3 for k near 2^19)
// added as r.hi r.lo, the table's 2^(i/256) a double-double with its high
// part's Veltkamp halves, and T r.hi Dekker's exact product.
// Error, relative: even's three roundings of at most 2^-20: 2^-71.5; the
// rest of 1 + r, its two roundings: 2^-72; T times that rest: 2^-73; the
// small terms' sum and the last fast_two_sum, each below 2^-19: 2^-72 and
// 2^-72; the table 2^-106; r, 2^-79: in all below 2^-70
// (tools/proofs/hyperbolic_exp_pair.g; the series:
// hyperbolic_exp_series.sollya; the reduction: hyperbolic_reduction.g).
inline constexpr double exp_pair_error = 0x1p-69;

struct exponential_pair {
  scaled_double_double plus;   // e^a
  scaled_double_double minus;  // e^-a
  // Both as plain double-doubles, for a < 44 (exactly scaled).
  double_double plus_value() const { return scaled(plus); }
  double_double minus_value() const { return scaled(minus); }
  static double_double scaled(scaled_double_double v) {
    const double s = power_of_two(v.exponent);
    return {v.value.hi * s, v.value.lo * s};
  }
};

namespace hyperbolic_detail {

// T (1 + t + rest) for the table row T (exp's 2^(j/256), hi and lo) and
// t = +-r.hi split in halves.
inline double_double times_one_plus(const double *row, double t, double t_upper, double t_rest, double rest) {
  const double product = row[0] * t;
  const double_double row_halves = split(row[0]);
  const double product_lo =
      ((row_halves.hi * t_upper - product) + row_halves.hi * t_rest + row_halves.lo * t_upper) +
      row_halves.lo * t_rest;
  const double_double lead = fast_two_sum(row[0], product);  // row[0] >= 1 > 2^-8 > |product|
  const double small = ((product_lo + row[1]) + row[1] * t) + row[0] * rest;
  return fast_two_sum(lead.hi, lead.lo + small);
}

}  // namespace hyperbolic_detail

// a = k ln2/256 + r, |r.hi| < 2^-9.5, r.hi + r.lo = r but for the last
// part's rounding (the method above), k < 2^19.  r.hi = y - k p2 rounded
// (y = a - k p1 and k p2 exact), and its rounding error as (y - r.hi) - k p2:
// exact when y - r.hi is (Sterbenz's lemma, for |k p2| <= |y| / 2);
// otherwise y - r.hi = k p2 + (that error, at most 2^-53 3 |k p2|) rounds
// by at most 2^-53 |k p2| (1 + 2^-50), below 2^-78.7 (|k p2| < 2^-25.8;
// 2^-82.7 for a < 38, k < 2^14), and the last subtraction is exact
// (Sterbenz).  Two dependent operations instead of two_sum's four.
// Proved with the rest of the reduction: tools/proofs/hyperbolic_reduction.g
// (|dr| <= 2^-79, |r.hi| <= 0x1.62e44p-10, |r.lo| <= 0x1.4p-61).
struct pair_reduction {
  int k;
  double r;
  double r_lo;
};

inline pair_reduction reduce_for_pair(double a) {
  using namespace hyperbolic_table;
  const double shifted = a * inverse_ln2_256 + integer_shifter;
  const double kd = shifted - integer_shifter;
  // k is also the low 32 bits of shifted's significand, read without
  // waiting for a conversion of kd.
  const auto k = static_cast<std::int32_t>(static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(shifted)));
  const double y = a - kd * ln2_256_1;
  const double k_p2 = kd * ln2_256_2;
  const double r = y - k_p2;
  return {k, r, ((y - r) - k_p2) - kd * ln2_256_3};
}

inline exponential_pair exp_pair(double a) {
  assert(a >= 0 && a < 711);
  using namespace hyperbolic_table;
  const auto [k, r, r_lo] = reduce_for_pair(a);
  const double z = r * r;
  // r.hi r.lo: even's first term, r^2/2, taken to the second order in r.lo.
  const double even = z * (0.5 + z * (1.0 / 24 + z * (1.0 / 720))) + r * r_lo;
  const double odd = r * z * (1.0 / 6 + z * (1.0 / 120));
  const double_double halves = split(r);
  const int j = k & 255;
  const int m = k >> 8;
  // -k = 256 ((-k) >> 8) + ((-k) & 255): 2^(-m-1) 2^((256-j)/256), or 2^-m for j = 0.
  const double_double plus =
      hyperbolic_detail::times_one_plus(exp_table::coarse[j], r, halves.hi, halves.lo, r_lo + (odd + even));
  const double_double minus = hyperbolic_detail::times_one_plus(exp_table::coarse[-k & 255], -r, -halves.hi,
                                                                -halves.lo, even - (r_lo + odd));
  return {{plus, m}, {minus, -k >> 8}};
}

// The first stages of cosh, sinh and tanh (hyperbolic.cpp), for a < 38:
// with the reduction above, P = 2^(m-1) 2^(j/256) and M = 2^(-m-2)
// 2^((256-j)/256) (e^a / 2 = P e^r, e^-a / 2 = M e^-r), their high parts'
// sum and difference exact (fast_two_sum: P.hi >= 1/2 >= M.hi, m being at
// least 0; the scaling by powers of two is exact for a < 38), their low
// parts' sum and difference, and the series of e^r
// in r.hi: even = r^2/2 + r^4/24 (r^6/720 < 2^-66.49 left out), odd =
// r^3/6 + r^5/120 (r^7/5040 < 2^-78.8 left out).  Then
//   cosh a = (P + M) (1 + even) + (P - M) (r + odd),
//   sinh a = (P - M) (1 + even) + (P + M) (r + odd).
struct half_exponential_sums {
  double_double sum;             // P.hi + M.hi
  double_double difference;      // P.hi - M.hi
  double sum_lo;                 // P.lo + M.lo
  double difference_lo;          // P.lo - M.lo
  double r, r_lo, z, even, odd;  // z = r.hi^2 rounded
  double_double minus;           // M
};

inline half_exponential_sums half_exponentials(double a) {
  assert(a >= 0 && a < 38);
  const auto [k, r, r_lo] = reduce_for_pair(a);
  const double z = r * r;
  const double even = z * (0.5 + z * (1.0 / 24));
  const double odd = r * z * (1.0 / 6 + z * (1.0 / 120));
  const int j = k & 255;
  const int m = k >> 8;
  const double up = power_of_two(m - 1);
  const double down = power_of_two((-k >> 8) - 1);  // as in exp_pair
  const double *plus = exp_table::coarse[j];
  const double *minus = exp_table::coarse[-k & 255];
  const double p_hi = plus[0] * up, m_hi = minus[0] * down;
  const double p_lo = plus[1] * up, m_lo = minus[1] * down;
  const double_double sum = fast_two_sum(p_hi, m_hi), difference = fast_two_sum(p_hi, -m_hi);
  return {sum, difference, p_lo + m_lo, p_lo - m_lo, r, r_lo, z, even, odd, {m_hi, m_lo}};
}

// The first stages' pairs below are cosh a and sinh a within
// sinh_cosh_first_error (P + M).hi, absolute (the bound is proved in
// hyperbolic.cpp, and by tools/proofs/hyperbolic_cosh_first.g and
// hyperbolic_sinh_first.g).
inline constexpr double sinh_cosh_first_error = 0x1.84p-63;

// (lead + lo) = w (1 + even) + v (r + odd) for w, v the exact sums above
// (w = P + M, v = P - M for cosh; the other way round for sinh), unnormalized
// (|lo| < 2^-19.9 (P + M)); needs |w.hi| >= 2^-9.5 |v.hi|.  The bound is
// proved in hyperbolic.cpp.  The series' terms are taken as (v.hi r.hi) z
// (1/6 + z/120) and (w.hi z) (1/2 + z/24), and the smallest terms summed
// apart, for a short chain to the result.
inline double_double sinh_cosh_first_pair(double_double w, double w_lo, double_double v, double v_lo,
                                          const half_exponential_sums &h) {
  const double vr = v.hi * h.r;
  const double_double lead = fast_two_sum(w.hi, vr);
  const double z = h.z;
  const double smallest = (w.lo + w_lo) + ((v.lo + v_lo) * h.r + v.hi * h.r_lo);
  const double series = (vr * z) * (1.0 / 6 + z * (1.0 / 120)) + (w.hi * z) * (0.5 + z * (1.0 / 24));
  return {lead.hi, lead.lo + (smallest + series)};
}

}  // namespace VANTREL_KERNELS
}  // namespace vantrel::math
