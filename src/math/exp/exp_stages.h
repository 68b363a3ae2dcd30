// exp_fast_kernel's body and exp's first stage, inline for exp and pow,
// which run them without a call (the methods and bounds are in
// exp.cpp's opening comment).
#pragma once

#include <bit>
#include <cstdint>

#include "math/core/scaled_rounding.h"
#include "math/exp/exp_kernel.h"
#include "math/exp/exp_tables.h"

namespace vantrel::math {

// exp_fast_kernel's body, inline: in exp, where x.lo = 0 folds away, and in
// pow's first stage.
// Both stages' reduction: x = k ln2 / 256 + r, and q = r^2 (1/2 + r/6 +
// r^2/24 + r^3/120 + r^4/720) of r's leading part, by Estrin's scheme for a
// shorter chain of dependent operations than Horner's.
struct exp_reduction {
  int k;
  double_double r;
  double q;
};

// 1/2 + r/6 + r^2 (1/24 + r/120 + r^2/720), q's factor after r^2 (rr = r^2).
inline double exp_series(double r, double rr) {
  return (0.5 + r * 0x1.5555555555555p-3) +
         rr * ((0x1.5555555555555p-5 + r * 0x1.1111111111111p-7) + rr * 0x1.6c16c16c16c17p-10);
}

inline exp_reduction reduce_for_exp(double_double x) {
  const double shifter = 0x1.8p52;  // adding and taking away 1.5 * 2^52 rounds to an integer
  const double shifted = x.hi * exp_table::coarse_steps_per_unit + shifter;
  const double k_real = shifted - shifter;
  // k is also the low 32 bits of shifted's significand (|k| < 2^31), read
  // without waiting for a conversion of k_real.
  const auto k = static_cast<std::int32_t>(static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(shifted)));
  const double reduced = x.hi - k_real * exp_table::coarse_step_1;
  // x.lo joins k coarse_step_2 before the one exact sum; for exp, x.lo = 0,
  // the difference is exact and folds away (v - 0 is v, even for v = -0).
  const double_double r = two_sum(reduced, -(k_real * exp_table::coarse_step_2 - x.lo));
  const double rh = r.hi;
  const double rr = rh * rh;
  return {k, r, rr * exp_series(rh, rr)};
}

inline scaled_double_double exp_fast_inline(double_double x) {
  const auto [k, r, q] = reduce_for_exp(x);
  const double rh = r.hi;
  const double *t = exp_table::coarse[k & 255];
  const double_double product = two_product(t[0], rh);
  const double bracket = product.lo + (t[0] * (r.lo * (1.0 + rh) + q) + t[1] * (1.0 + rh));
  const double_double sum = fast_two_sum(t[0], product.hi);
  return {fast_two_sum(sum.hi, sum.lo + bracket), k >> 8};  // k >> 8 is floor(k / 256)
}

// 2^e t_k for e = floor(k / 256), the table's entry scaled: the high part
// by an integer addition to its exponent field (exact while it stays
// normal, as for every e >= -960), the low part by a product, exact but
// for parts below 2^-1022.  exp's and pow's first stages take it, so that
// their rounding tests need no product by 2^e after the sum.
inline double_double scaled_table_entry(int k) {
  const int e = k >> 8;  // floor(k / 256)
  const double *t = exp_table::coarse[k & 255];
  const double hi =
      std::bit_cast<double>(std::bit_cast<std::uint64_t>(t[0]) + (static_cast<std::uint64_t>(e) << 52));
  return {hi, t[1] * power_of_two(e)};
}

// The first stage: exp_fast with t.hi r.hi rounded instead of exact;
// exp(x.hi + x.lo) = (value.hi + value.lo) 2^exponent (1 + e) with
// |e| < exp_first_kernel_error, under exp_kernel's conditions.
inline constexpr double exp_first_kernel_error = 0x1.8p-63;  // proved by tools/proofs/exp_first_wide.g

inline scaled_double_double exp_first_inline(double_double x) {
  const auto [k, r, q] = reduce_for_exp(x);
  const double rh = r.hi;
  const double *t = exp_table::coarse[k & 255];
  const double bracket = t[0] * (r.lo + q) + t[1] * (1.0 + rh);
  const double_double sum = fast_two_sum(t[0], t[0] * rh);
  return {fast_two_sum(sum.hi, sum.lo + bracket), k >> 8};  // k >> 8 is floor(k / 256)
}

// exp's and pow's first stage for 2^-960 <= 2^e t (e = floor(k / 256)),
// as their rounding tests take it: exp(x.hi + x.lo) = hi + small within
// exp_first_kernel_error relative (exp.cpp's opening comment);
// scale is T.hi, which the tests' margins are taken of.
struct exp_first_parts {
  double hi;
  double small;
  double scale;
};

inline exp_first_parts exp_first_sum(const exp_reduction &reduction) {
  const auto [t_hi, t_lo] = scaled_table_entry(reduction.k);
  const double rh = reduction.r.hi;
  const double rr = rh * rh;
  const double_double lead = fast_two_sum(t_hi, t_hi * rh);
  const double small =
      (lead.lo + (t_lo * (1.0 + rh) + t_hi * reduction.r.lo)) + (t_hi * rr) * exp_series(rh, rr);
  return {lead.hi, small, t_hi};
}

}  // namespace vantrel::math
