// log and log10, correctly rounded, and log_kernel, the more precise
// logarithm of pow's second stage.
//
// Method: x = 2^e m with m in [sqrt(1/2), sqrt(2)) (subnormals scaled by
// 2^52 first); m rounded to a grid of step 2^-9 below 1 and 2^-8 above (an
// integer addition and shift of its bits) picks c_j ~ 1 / m, of 10
// significant bits, and
//   log(x) = e ln2 + (-log c_j) + log1p(r),  r = m c_j - 1,
// with r exact as a double-double ((m - g_j) c_j, exact, plus the table's
// g_j c_j - 1, by two_sum) and |r| < 2^-8.71; the grid point 1 has c = 1,
// so that for m in [1 - 2^-10, 1 + 2^-9) the result is log1p(m - 1) alone,
// without cancellation (reduce_for_log, log_stages.h).  Ziv's strategy in
// three steps:
//   first   log_first_kernel, log10_first_kernel: r.hi^2 rounded once and
//           the sum left unnormalized, so that the test's margin, a |hi| +
//           b rr, is ready early;
//   second  log_second_kernel, r.hi^2 as a double-double (log10's times
//           1 / ln 10), when the first stage's test cannot decide: about
//           one argument in 400 near x = 1, nearly none elsewhere;
//   accurate::log and accurate::log10 when the second's cannot.
// Tables: log_table::reduction, 257 rows of c_j, -log(c_j) and -log10(c_j)
// as double-doubles and g_j c_j - 1, with ln 2, log10(2) and log10's
// series coefficients (tools/tables/log_table.py).
// Bound: the first stages' log_first_error |hi| + log_first_square_error
// rr (2^-88, 3.25u) and log10's (2^-72, 1.625u); log_second_error 2^-67
// (log10_second_error 2^-66.9); log_kernel_error 2^-76.  Each proof stands
// beside its lines (log_stages.h, log_kernel below).
// The FMA kernels take other first stages, log_first_fma_kernel and
// log10_first_fma_kernel (log_stages.h): a table of 512 cells of m whose
// c_k make r = fma(m, c_k, -1) exact (log_fma_tables.h), the series in
// fused multiply-adds and one double-double sum, |error| < 2^-82 |hi| +
// 3u rr (log10's 2^-82 |hi| + 1.25u rr); the second stage is the same.
// Accurate path: accurate::log, accurate::log10 (accurate/logarithm.cpp).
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
#include "math/core/rounding_test.h"
#include "math/functions.h"
#include "math/log/log_kernel.h"
#include "math/log/log_stages.h"
#include "math/log/log_tables.h"

namespace vantrel::math {
inline namespace VANTREL_KERNELS {

using namespace log_parts;

// log_kernel: as log_second_kernel (log_stages.h), with r.hi^3 / 3 as a
// double-double too (7u^2) and the tail from r^4/4 (below 2^-36.8) to
// r^11/11 in binary64 (2^-88.2), its additions of terms below 2^-36:
// 2^-86.7.  Relative: 2^-77.5 away from 1 (2^-79.5 on the grid point below
// it), 2^-80 near 1, 2^-84 for e != 0.  So |e| < 2^-76, log_kernel_error.
double_double log_kernel(double x) {
  const reduced_argument a = reduce_for_log(x);
  const double rh = a.r.hi;
  const double rl = a.r.lo;
  const double_double r2 = square(rh);
  const double_double half_square = {-0.5 * r2.hi, -0.5 * r2.lo};
  const double_double cube_third = multiply(multiply(fast_two_sum(r2.hi, r2.lo), rh),
                                            double_double{log_table::third_hi, log_table::third_lo});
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
  if (x > 0 && x < infinity) return false;
  if (x != x)
    result = x + x;
  else if (x == 0)
    result = -infinity;
  else if (x < 0)
    result = std::numeric_limits<double>::quiet_NaN();
  else
    result = x;  // +inf
  return true;
}

#ifdef VANTREL_FMA_KERNELS
// The FMA kernels' first stages (log_stages.h): |error| < a |hi| + b rr,
// the rounding of small -+ margin included.
constexpr double log_first_fma_error = 0x1p-82;             // proved by tools/proofs/log_first_fma_*.g
constexpr double log_first_fma_square_error = 0x1.8p-52;    // 3u; by tools/proofs/log_first_fma_*.g
constexpr double log10_first_fma_error = 0x1p-82;           // proved by tools/proofs/log10_first_fma_*.g
constexpr double log10_first_fma_square_error = 0x1.4p-53;  // 1.25u; by tools/proofs/log10_first_fma_*.g

// The rounding test on hi + small, its margin a |hi| + b rr, fused.
inline bool round_first(fused_first_logarithm v, double relative, double square, double &result) {
  return round_with_margin(v.hi, v.small, multiply_add(relative, magnitude(v.hi), square * v.square), result);
}
#else
// The first stages' bounds (log_stages.h): |error| < a |hi| + b rr for
// the pair as the stage leaves it, the rounding of lo -+ margin included.
constexpr double log_first_error = 0x1p-88;             // proved by tools/proofs/log_first_*.g
constexpr double log_first_square_error = 0x1.ap-52;    // 3.25u; proved by tools/proofs/log_first_*.g
constexpr double log10_first_error = 0x1p-72;           // proved by tools/proofs/log10_first_*.g
constexpr double log10_first_square_error = 0x1.ap-53;  // 1.625u; proved by tools/proofs/log10_first_*.g

// The rounding test on hi + (small + tail), the margin added to small
// before tail comes (rounding_test.h's margin form with a tail).
inline bool round_first(first_logarithm v, double relative, double square, double &result) {
  const double margin = relative * magnitude(v.hi) + square * v.square;
  return round_with_margin(v.hi, v.small, margin, v.tail, result);
}
#endif

// The second stage of log and log10, then the accurate path.
[[gnu::noinline]] double log_second(double x) {
  double result;
  if (round_with_relative_error(log_second_kernel(x), log_second_error, result)) return result;
  return accurate::log(x);
}

// log_second_kernel times 1 / ln 10 as a double-double (7u^2 more): 2^-66.9.
constexpr double log10_second_error = 0x1.1p-67;  // proved by tools/proofs/log10_second.g

[[gnu::noinline]] double log10_second(double x) {
  double result;
  const double_double v =
      multiply(log_second_kernel(x), double_double{log_table::inverse_ln10_hi, log_table::inverse_ln10_lo});
  if (round_with_relative_error(v, log10_second_error, result)) return result;
  return accurate::log10(x);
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
#ifdef VANTREL_FMA_KERNELS
  if (round_first(log_first_fma_kernel(x), log_first_fma_error, log_first_fma_square_error, result))
    return result;
#else
  if (round_first(log_first_kernel(x, false), log_first_error, log_first_square_error, result)) return result;
#endif
  return log_second(x);
}

double log10_in_round_to_nearest(double x) {
  if (!is_positive_normal(x)) [[unlikely]]
    return log10_rare(x);
  double result;
#ifdef VANTREL_FMA_KERNELS
  if (round_first(log10_first_fma_kernel(x), log10_first_fma_error, log10_first_fma_square_error, result))
    return result;
#else
  if (round_first(log10_first_kernel(x, false), log10_first_error, log10_first_square_error, result))
    return result;
#endif
  return log10_second(x);
}

}  // namespace

double log(double x) { return log_in_round_to_nearest(x); }
double log10(double x) { return log10_in_round_to_nearest(x); }

}  // namespace VANTREL_KERNELS
}  // namespace vantrel::math
