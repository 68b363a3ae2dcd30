// pow, correctly rounded for every pair of binary64 arguments.
//
// Method: C's Annex F special values first (pow_special), then x^y =
// exp(y log|x|) by Ziv's strategy:
//   first   pow_first: log's first stage (log_first_kernel) times y, then
//           exp's first stage (exp_first_sum, or exp_first_kernel for
//           results outside 2^-960 to 2^1023) and its rounding test; in
//           the FMA kernels pow_first_fused for normal x: log's and exp's
//           fused stages (log_first_fma_kernel, exp_first_fused_sum);
//   second  pow_second: log_kernel times y as a double-double, then
//           exp_second_kernel and round_scaled;
//   then the exact and midpoint results (dyadic_power), which no bound on
//   an error decides, and accurate::pow for the rest.
// Tables: exp's and log's (exp_tables.h, log_tables.h, log_fma_tables.h),
// none of its own.
// Bound: the first stage's exp_first_error + pow_first_log_error |z.hi| +
// pow_first_square_error |y| rr + pow_product_error, at most 2^-62.2 for x
// and y of everyday size (the test fails for about one pair in 700); the
// second's exp_second_error + pow_second_log_error |z| +
// pow_product_error (one pair in 2^14 fails).  The proofs stand beside
// the constants.
// Accurate path: accurate::pow (accurate/power.cpp), which may assume
// that the result is neither exact nor a midpoint.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "math/accurate.h"
#include "math/core/rounding_test.h"
#include "math/exp/exp_kernel.h"
#include "math/exp/exp_stages.h"
#include "math/exp/exp_tables.h"
#include "math/functions.h"
#include "math/log/log_kernel.h"
#include "math/log/log_stages.h"

namespace vantrel::math {
inline namespace VANTREL_KERNELS {

namespace {

// A finite nonzero binary64 value as odd * 2^exponent (sign dropped).
struct odd_form {
  std::uint64_t odd;
  int exponent;
};

odd_form to_odd_form(double v) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(v) & 0x7fffffffffffffffu;
  const int biased = static_cast<int>(bits >> 52);
  std::uint64_t significand = bits & 0x000fffffffffffffu;
  int exponent = -1074;
  if (biased != 0) {
    significand |= 0x0010000000000000u;
    exponent = biased - 1075;
  }
  const int zeros = std::countr_zero(significand);
  return {significand >> zeros, exponent + zeros};
}

// odd * 2^exponent, odd < 2^54, rounded to nearest (ties to even), with
// overflow to infinity and gradual underflow.
double round_dyadic(std::uint64_t odd, std::int64_t exponent) {
  const int width = static_cast<int>(std::bit_width(odd));
  if (exponent + width - 1 >= 1024) return infinity;
  if (exponent + width <= -1022) {
    // Below 2^-1022: an integer count of 2^-1074, rounded by integer shifts.
    const std::int64_t shift = -(exponent + 1074);
    if (shift <= 0) return to_double(odd << -shift) * 0x1p-1074;
    if (shift > 55) return 0.0;
    return to_double(shift_right_rounded(odd, static_cast<int>(shift))) * 0x1p-1074;  // exact: <= 2^52
  }
  // Normal: the conversion rounds a 54-bit odd value once, to even; scaling
  // by a power of two is then exact, or overflows exactly when it should.
  const double significand = to_double(odd);
  const int e = static_cast<int>(exponent);
  if (e < -1022) return significand * power_of_two(e + 200) * 0x1p-200;
  return significand * power_of_two(e);
}

// base^n if it is below 2^54, else 0.
std::uint64_t small_power(std::uint64_t base, std::int64_t n) {
  std::uint64_t result = 1;
  for (std::int64_t i = 0; i < n; ++i) {
    if (result > (std::uint64_t{1} << 54) / base) return 0;
    result *= base;
  }
  return result < (std::uint64_t{1} << 54) ? result : 0;
}

// Writes |x|^y when it is dyadic (exact or a midpoint at 53 bits) and
// returns true.  x, y finite, nonzero, |x| != 1.
//
// These results, which no precision can round by bounding an error, come
// after both tests: a rounding test that passes gives the correctly
// rounded value of whatever real lies within its bound, exact results
// included, and a midpoint can never pass (the two ends of any interval
// around it round apart), so those results always reach this check.
// x = mx 2^ex and y = ny 2^-ky with mx, ny odd.  x^y is dyadic (a binary64
// value or a midpoint between two is one) only when
// - x is a power of two (mx = 1) and ex y is an integer: x^y = 2^(ex y);
// - or y > 0, mx = a^(2^ky) for an integer a (ky <= 5: a >= 3 and
//   mx < 2^53), 2^ky divides ex, and then x^y = a^ny 2^(ex ny / 2^ky); a
//   dyadic result needs a^ny < 2^54, so ny <= 34.
// (For y < 0 and mx > 1, x^y has the odd factor mx^|y| in its
// denominator.)  Those are computed exactly in integers and rounded once
// (round_dyadic).
bool dyadic_power(double x, double y, double &result) {
  const odd_form by = to_odd_form(y);
  const int ky = -by.exponent;  // y = ny 2^-ky
  // Almost every y has ky far above 11: one well-predicted branch.
  if (ky > 11) return false;
  const odd_form bx = to_odd_form(x);
  if (bx.odd == 1) {
    // 2^(ex y): ex y an integer when 2^ky divides ex (|ex| < 2^11).
    const int ex = bx.exponent;
    if (ky > 0 && (ex & ((1 << ky) - 1)) != 0) return false;
    // ex y is then an integer; the product is exact below 2^53, and beyond
    // the clamp only its sign matters.
    const double power = static_cast<double>(ex) * y;
    const double clamped = power > 1e5 ? 1e5 : power < -1e5 ? -1e5 : power;
    result = round_dyadic(1, static_cast<std::int32_t>(clamped));  // |clamped| <= 1e5
    return true;
  }
  if (y < 0 || ky > 5) return false;
  const std::int64_t n =
      ky > 0 ? static_cast<std::int64_t>(by.odd) : (y > 34 ? 35 : static_cast<std::int32_t>(y));
  if (n > 34 || (ky > 0 && (bx.exponent & ((1 << ky) - 1)) != 0)) return false;
  // a = mx^(2^-ky): exact square roots, checked in integers.
  std::uint64_t root = bx.odd;
  for (int i = 0; i < ky; ++i) {
    // root < 2^54, so the root below 2^27 converts in 32 bits.
    const auto s = static_cast<std::uint64_t>(static_cast<std::int32_t>(square_root(to_double(root))));
    if (s * s != root) return false;
    root = s;
  }
  const std::uint64_t odd = small_power(root, n);
  if (odd == 0) return false;
  const std::int64_t exponent =
      ky > 0 ? static_cast<std::int64_t>(bx.exponent >> ky) * n : std::int64_t{bx.exponent} * n;
  result = round_dyadic(odd, exponent);
  return true;
}

// y's kind as an exponent: odd integer, even integer or not an integer.
enum class integer_kind { odd, even, not_integer };

integer_kind kind_of(double y) {
  if (y == 0) return integer_kind::even;
  const int ky = -to_odd_form(y).exponent;
  return ky == 0 ? integer_kind::odd : ky < 0 ? integer_kind::even : integer_kind::not_integer;
}

// The bounds of the stages, u = 2^-53.  An exponential with a relative
// error below X of z = z.hi + z.lo, itself within an absolute D of
// y log|x|, has a relative error below X + D (1 + 2^-16) + pow_product_error
// (the product of the two errors, and the underflow of tiny products,
// below 2^-1000 absolute in z).
// - First stage: log's first stage (hi + lo, lo = small + tail rounded,
//   within 2^-92.4 |log x| + 2.62u rr of log|x|, log_stages.h) times y as
//   y's leading 26 bits times hi's leading 27, exact, plus rest = ((y -
//   y_head) hi + y_head (hi - hi_head)) + y lo: the two first products are
//   below 2^-25 and 2^-26 of |y hi|, and each of the three sums rounds
//   their sum again (below 1.5 * 2^-25 |y hi|): 6 * 2^-78 = 1.5 * 2^-76
//   |y hi| in all; y lo's share of the sums rounds within 2u |y lo| <
//   2^-94.4 |y log x| + 1.002u |y| rr (|lo| < 2^-42.4 |log x| + 0.501 rr).
//   fast_two_sum(product, rest) is exact (|rest| < 2^-8 |product|; for a
//   subnormal y, whose head keeps fewer bits, |z| < 2^-1012 and every
//   error is below 2^-1070, inside pow_product_error).  So
//   D < 0x1.9p-76 |z.hi| + 3.75u |y| rr (tools/proofs/pow_first_*.g;
//   the FMA kernels' product, times_logarithm's fused form, meets the same
//   bound, tools/proofs/pow_first_fma_*.g),
//   and with X = exp_first_error the bound is X + 0x1.9p-76 |z.hi| +
//   3.75u |y| rr + 2^-100.
// - Second stage: log_kernel (relative error L = log_kernel_error,
//   tools/proofs/log_kernel_*.g) times y in double-double (DWTimesFP1,
//   below 2u^2 with log_kernel's v.lo as it comes): D < (1 - 2^-17)
//   pow_second_log_error |z.hi| (tools/proofs/pow_second_product.g), and
//   X = exp_second_error; the computed error covers X + D (1 + X) (1 +
//   2^-59) with its own roundings (tools/proofs/pow_second_exponential.g).
constexpr double pow_first_log_error = 0x1.9p-76;      // 1.5625 * 2^-76; proved by tools/proofs/pow_first_*.g
constexpr double pow_first_square_error = 0x1.ep-52;   // 3.75u; proved by tools/proofs/pow_first_*.g
constexpr double pow_second_log_error = 0x1.0001p-76;  // proved by tools/proofs/pow_second_product.g
static_assert(pow_second_log_error == log_kernel_error * (1 + 0x1p-16));
// proved by tools/proofs/pow_first_exponential.g and pow_second_exponential.g
constexpr double pow_product_error = 0x1p-100;

// The second stage, then the dyadic results, then the accurate path; for
// positive_power's arguments with |y| <= 2^64.
[[gnu::noinline]] double pow_second(double ax, double y) {
  double result;
  const double_double z = multiply(log_kernel(ax), y);
  if (z.hi >= 1024) return infinity;
  if (z.hi <= -1024) return 0.0;
  const double error = exp_second_error + magnitude(z.hi) * pow_second_log_error + pow_product_error;
  if (round_scaled(exp_second_kernel(z), error, result)) return result;
  if (dyadic_power(ax, y, result)) return result;
  return accurate::pow(ax, y);
}

// The leading bits of v: 53 - dropped of them, the rest cleared.
template <int dropped>
double leading_bits(double v) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(v) & ~((std::uint64_t{1} << dropped) - 1));
}

// y (hi + small + tail), the first stage's product, as z.hi + z.lo
// (fast_two_sum, exact: |rest| < 2^-8 |product|; for a subnormal y, or a
// tiny y hi, |z| < 2^-960 and every error is below 2^-1070, inside
// pow_product_error).
// - FMA kernels: y hi and its error exactly (two_product's fma), then
//   y small and y tail fused onto it, one rounding each: 2u |y small|
//   + u |y tail| + 2^-105 |y hi| in all (tools/proofs/pow_first_fma_*.g).
// - Portable kernels: y's leading 26 bits times hi's leading 27, exact
//   (two masks, cheaper than Dekker's product), and the rest rounded
//   (tools/proofs/pow_first_{far,near,near1}.g).
inline double_double times_logarithm(double y, const log_parts::first_logarithm &l) {
  if constexpr (fused_kernels) {
    const double_double product = two_product(y, l.hi);
    return fast_two_sum(product.hi, multiply_add(y, l.tail, multiply_add(y, l.small, product.lo)));
  } else {
    const double y_head = leading_bits<27>(y);
    const double hi_head = leading_bits<26>(l.hi);
    const double rest = (((y - y_head) * l.hi + y_head * (l.hi - hi_head)) + y * l.small) + y * l.tail;
    return fast_two_sum(y_head * hi_head, rest);
  }
}

// The first stage's exponential and its rounding test: exp_first_sum for
// results from 2^-960 to 2^1023 (exp_stages.h), so that the test's margin
// is ready before the sum; round_scaled for the other results, from
// exp_first_kernel, out of line, so that the reduction is inlined once.
// Returns false when the test cannot decide.
[[gnu::noinline]] bool first_exponential_scaled(double_double z, double relative_error, double &result) {
  return round_scaled(exp_first_kernel(z), relative_error, result);
}

[[gnu::always_inline]] inline bool first_exponential(double_double z, double relative_error, double &result) {
  const exp_reduction reduction = reduce_for_exp(z);
  const int e = reduction.k >> 8;  // floor(k / 256)
  if (e < -960 || e > 1022) {
    // Through a variable of its own, so that result, whose address the
    // call would take, stays in a register on the common path.
    double scaled;
    const bool decided = first_exponential_scaled(z, relative_error, scaled);
    result = scaled;
    return decided;
  }
  const auto [hi, small, scale] = exp_first_sum(reduction);
  // |hi + small| < T.hi (1 + 2^-9.4) and |small| < 2^-19.9 T.hi: the
  // margin covers relative_error of the result, the rounding of small -+
  // margin (2^-72.9 T.hi) and its own roundings, three, or two where the
  // FMA kernels fuse (tools/proofs/pow_first_exponential.g).
  const double margin = scale * multiply_add(relative_error, 0x1.01p0, 0x1p-72);
  return round_with_margin(hi, small, margin, result);
}

// exp_first_error + pow_product_error, exact (38 bits), where the first
// stage's bound starts.
constexpr double first_floor = exp_first_error + pow_product_error;
static_assert(first_floor - exp_first_error == pow_product_error);

#ifdef VANTREL_FMA_KERNELS
// The first stage written for the FMA kernels, for the common range (x
// normal): log's fused first stage, the product and exp's fused sum.
// - log_first_fma_kernel: hi + small (r = m c - 1 exact in one fma), and
//   y (hi + small) as two_product(y, hi) = p + p.lo exactly and q =
//   fma(y, small, p.lo), rounded once: D = y log x - (p + q) within
//   pow_first_log_error |p| + pow_first_square_error |y| rr, the portable
//   stage's constants, and so is D for z = fast_two_sum(p, q), exact,
//   with |z.hi| for |p| (tools/proofs/pow_first_fused_{near1,near,far}.g).
// - for |q| <= 2^-14 (|small| < 2^-19.8, so every |y| below 2^5.8 and
//   most others), exp_first_fused_sum (exp_stages.h) takes p + q as it
//   comes, its k from p, which saves the sum's wait for q and z's
//   normalization: exp(p + q) = hi + small at T.hi's scale within what
//   T.hi pow_first_fused_margin covers with the test's roundings
//   (pow_first_fused_exponential.g); x^y = exp(p + q) e^D adds exp(p + q)
//   |e^D - 1| <= T.hi S |D| (1 + 2^-59), S <= 1.0015.  The margin T.hi
//   fl(F 1.01 + pow_first_fused_margin), F the bound on |D| as computed
//   (at most 2^-60), covers both (pow_first_fused_margin.g).  The rounded
//   result times 2^e is exact for e in [-960, 1022] (results from 2^-961
//   to 2^1023, all normal).
// - the other pairs take the portable stage's exponential on z
//   (first_exponential, with its bound as it computes it,
//   pow_first_exponential.g), out of line.
constexpr double pow_first_fused_margin = 0x1.14p-63;  // proved by tools/proofs/pow_first_fused_exponential.g
constexpr double pow_first_fused_factor = 0x1.01p0;    // proved by tools/proofs/pow_first_fused_margin.g

// The pairs the fused sum does not take: z normalized, then as the
// portable stage (pow_first).
[[gnu::noinline]] double pow_first_fused_rare(double x, double y, double p, double q, double y_square) {
  double result;
  const double_double z = fast_two_sum(p, q);
  const double z_magnitude = magnitude(z.hi);
  if (z_magnitude >= 1024) return z.hi > 0 ? infinity : 0.0;
  const double error = multiply_add(z_magnitude, pow_first_log_error,
                                    multiply_add(y_square, pow_first_square_error, first_floor));
  if (error <= round_scaled_error_limit && first_exponential(z, error, result)) return result;
  return pow_second(x, y);
}

[[gnu::always_inline]] inline double pow_first_fused(double x, double y) {
  double result;
  const log_parts::fused_first_logarithm l = log_parts::log_first_fma_kernel(x);
  const double_double product = two_product(y, l.hi);
  const double q = multiply_add(y, l.small, product.lo);
  const double y_square = magnitude(y) * l.square;
  const double bound = multiply_add(magnitude(product.hi), pow_first_log_error,
                                    multiply_add(y_square, pow_first_square_error, pow_product_error));
  // bound <= 2^-60 keeps |p| below 2^15.4 (pow_first_log_error 2^-75.4),
  // which exp_first_fused_sum takes.
  if (magnitude(q) <= 0x1p-14 && bound <= round_scaled_error_limit) {
    const auto [hi, small, scale, e] = exp_first_fused_sum(product.hi, q);
    if (e >= -960 && e <= 1022) {
      const double margin = scale * multiply_add(bound, pow_first_fused_factor, pow_first_fused_margin);
      if (round_with_margin(hi, small, margin, result)) return result * power_of_two(e);
      return pow_second(x, y);
    }
  }
  return pow_first_fused_rare(x, y, product.hi, q, y_square);
}
#endif

// |x|^y for finite x, y with x != 0, |x| != 1, 0 < |y| <= 2^64, x normal
// when may_be_subnormal is false: the first stage, and the second
// (pow_second) when the first's test cannot decide.  Inlined in both
// callers, so that the common one tests nothing of subnormals.
template <bool may_be_subnormal>
[[gnu::always_inline]] inline double pow_first(double ax, double y) {
  double result;
  const log_parts::first_logarithm l = log_parts::log_first_kernel(ax, may_be_subnormal);
  const double_double z = times_logarithm(y, l);
  const double z_magnitude = magnitude(z.hi);
  if (z_magnitude >= 1024) return z.hi > 0 ? infinity : 0.0;
  // The bound (tools/proofs/pow_first_*.g), summed by two multiply_adds:
  // four roundings, or three where fused (pow_first_exponential.g).
  const double error =
      multiply_add(z_magnitude, pow_first_log_error,
                   multiply_add(magnitude(y) * l.square, pow_first_square_error, first_floor));
  // Beyond round_scaled_error_limit (z near +-1024, or a huge y with x near
  // 1) round_scaled cannot take the bound; the second stage can.
  if (error <= round_scaled_error_limit && first_exponential(z, error, result)) return result;
  return pow_second(ax, y);
}

// |x|^y for finite x, y with x != 0, |x| != 1, y != 0.
double positive_power(double ax, double y) {
  const bool grows = (ax > 1) == (y > 0);
  // |y| > 2^64: |y log x| > 2^11 since |log x| >= 2^-53.
  if (y > 0x1p64 || y < -0x1p64) return grows ? infinity : 0.0;
  return pow_first<true>(ax, y);
}

// |x|^y for x != 1 and y not NaN, zero or infinite.
double power_of_magnitude(double ax, double y) {
  if (ax == 0) return y < 0 ? infinity : 0.0;
  if (ax == infinity) return y < 0 ? 0.0 : infinity;
  if (ax == 1) return 1.0;  // x = -1, y an integer
  return positive_power(ax, y);
}

// Every pair but the common one of pow_first's domain.
[[gnu::noinline]] double pow_special(double x, double y) {
  if (y == 0 || x == 1) return 1.0;  // even for a NaN in the other
  if (x != x || y != y) return x + y;
  const double ax = magnitude(x);
  if (y == infinity || y == -infinity) {
    if (ax == 1) return 1.0;  // x = -1
    return (ax > 1) == (y > 0) ? infinity : 0.0;
  }
  // A sign bit in x (-0 included) asks for y's kind: a negative finite x
  // with y not an integer gives NaN, an odd y a negative result.
  if (!is_negative(x)) return power_of_magnitude(ax, y);
  const integer_kind kind = kind_of(y);
  if (kind == integer_kind::not_integer && ax != 0 && ax != infinity)
    return std::numeric_limits<double>::quiet_NaN();
  const double power = power_of_magnitude(ax, y);
  return kind == integer_kind::odd ? -power : power;
}

// x normal and positive but 1 (unsigned comparisons of the bits, which
// wrap zero, the subnormals, the negative values, infinity and NaN out of
// the range; 1 by its bits, an integer comparison like the others), and
// 0 < |y| <= 2^64 (the bits of |y| less 1 wrap zero).
// The FMA kernels' first stage takes x = 1 too (log x = 0 and exp(0) = 1,
// every step exact), and tests nothing of it.
inline bool in_common_range(double x, double y) {
  const bool x_normal = is_positive_normal(x);
  const bool x_not_one =
      fused_kernels || std::bit_cast<std::uint64_t>(x) != std::bit_cast<std::uint64_t>(1.0);
  const std::uint64_t y_magnitude = std::bit_cast<std::uint64_t>(y) & 0x7fffffffffffffffu;
  return x_normal & x_not_one & (y_magnitude - 1 < std::bit_cast<std::uint64_t>(0x1p64));
}

double pow_in_round_to_nearest(double x, double y) {
  if (in_common_range(x, y)) [[likely]] {
#ifdef VANTREL_FMA_KERNELS
    return pow_first_fused(x, y);
#else
    return pow_first<false>(x, y);
#endif
  }
  return pow_special(x, y);
}

}  // namespace

double pow(double x, double y) { return pow_in_round_to_nearest(x, y); }

}  // namespace VANTREL_KERNELS
}  // namespace vantrel::math
