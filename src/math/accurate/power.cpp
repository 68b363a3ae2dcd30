// The accurate pow.
//
// Method: |x|^y = e^t with t = y log |x|, then e^t as exp does it (the
// sign is that of x when y is an odd integer).  log |x| has a relative
// error below 2^(9 - 32N), so t below 2^(10 - 32N) and its absolute error
// below |t| 2^(10 - 32N); e^t takes that as a relative error, and adds its
// own 2^(11 - 32N): with |t| < 2^b, below 2^(12 + b - 32N).  The rounding
// test takes 2^(20 + b - 32N).  |t| > 710 overflows, t < -746 underflows to
// zero (b <= 10 in between).
//
// Exact and midpoint results cannot be decided by any precision; pow's
// stages catch them before calling here (dyadic_power, pow/pow.cpp).  Should one still arrive, the
// last precision gives the even neighbour of the midpoint it cannot
// exclude, which is the right result for an exact midpoint.
//
// Special cases as C's Annex F gives them, in its order.
#include <bit>
#include <cstdint>
#include <limits>

#include "math/accurate.h"
#include "math/accurate/kernels.h"

namespace vantrel::math::accurate {

namespace {

struct integer_kind {
  bool integer;
  bool odd;
};

// y = m 2^e with m the 53-bit significand: an integer when the bits of
// weight below 1 are zero, odd when the bit of weight 1 is set.
integer_kind kind_of(double y) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(y);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  if (biased == 0) return {(bits << 1) == 0, false};  // zero, or subnormal (< 1)
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int e = biased - 1075;
  if (e >= 1) return {true, false};
  if (e <= -53) return {false, false};
  const int point = -e;  // bits of weight below 1
  const bool integer = (m & ((std::uint64_t{1} << point) - 1)) == 0;
  return {integer, integer && ((m >> point) & 1) != 0};
}

}  // namespace

template <int N>
rounding pow_at(double a, double y, bool negative) {
  const multiprecision<N> t = multiply(logarithm<N>(a), from_double<N>(y));
  const double t_estimate = estimate(t);
  if (t_estimate > 710) return {negative ? -infinity : infinity, true};
  if (t_estimate < -746) return {negative ? -0.0 : 0.0, true};
  const exponential_split<N> parts = split_exponential<N>(resized<N + 3>(t));
  multiprecision<N> result = scaled(add(one<N>(), parts.expm1_of_rest), parts.k);
  result.negative = negative;
  const int magnitude_bits = t.exponent > 0 ? t.exponent : 0;
  return round_checked(result, 32 * N - 20 - magnitude_bits);
}

template rounding pow_at<first_limbs>(double, double, bool);
template rounding pow_at<last_limbs>(double, double, bool);

double pow(double x, double y) {
  if (y == 0) return 1.0;
  if (x == 1) return 1.0;
  if (x != x || y != y) return x + y;
  const integer_kind kind = kind_of(y);
  if (x == 0) {
    if (y < 0) return kind.odd && is_negative(x) ? -infinity : infinity;
    return kind.odd ? x : 0.0;
  }
  const double a = magnitude(x);
  if (magnitude(y) == infinity) {
    if (a == 1) return 1.0;
    return (a < 1) == (y < 0) ? infinity : 0.0;
  }
  if (a == infinity) {
    if (x > 0) return y < 0 ? 0.0 : infinity;
    if (y < 0) return kind.odd ? -0.0 : 0.0;
    return kind.odd ? -infinity : infinity;
  }
  if (x < 0 && !kind.integer) return std::numeric_limits<double>::quiet_NaN();
  const bool negative = x < 0 && kind.odd;

  return correctly_rounded(pow_at<first_limbs>, pow_at<last_limbs>, a, y, negative);
}

}  // namespace vantrel::math::accurate
