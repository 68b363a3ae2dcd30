// Rounding a multi-precision number to binary64, on integers: to nearest,
// ties to even, into the subnormal range and to infinity exactly as
// IEEE 754 rounds an exact result, whatever the caller's rounding mode.
#include "math/accurate/multiprecision.h"

#include <bit>
#include <cstdint>

namespace vantrel::math::accurate {

namespace {

// The bits of the binary64 value nearest to |a| = 0.M * 2^exponent, M the
// 64 bits of a's two limbs taken as exact.
std::uint64_t nearest_bits(const multiprecision<2> &a) {
  if (is_zero(a)) return 0;
  const std::uint64_t m = (std::uint64_t{a.limb[0]} << 32) | a.limb[1];
  // |a| lies in [2^(exponent - 1), 2^exponent).
  const int exponent = a.exponent;
  if (exponent - 1 > 1023) return 0x7ff0000000000000;
  // Bits kept: 53 for a normal result, fewer in the subnormal range, whose
  // last bit weighs 2^-1074.
  const int kept = exponent - 1 >= -1022 ? 53 : exponent + 1074;
  if (kept < 0) return 0;  // |a| < 2^-1075: below half the least subnormal
  if (kept == 0) {
    // |a| in [2^-1075, 2^-1074): half the least subnormal rounds to even (0).
    return m > (std::uint64_t{1} << 63) ? 1 : 0;
  }
  std::uint64_t q = shift_right_rounded(m, 64 - kept);
  if (kept < 53) return q;  // subnormal; q == 2^52 is the least normal's pattern
  int biased = exponent + 1022;
  if (q == std::uint64_t{1} << 53) {
    q >>= 1;
    ++biased;
  }
  if (biased >= 2047) return 0x7ff0000000000000;
  return (std::uint64_t(biased) << 52) | (q & ((std::uint64_t{1} << 52) - 1));
}

}  // namespace

double nearest_double(const multiprecision<2> &a) {
  const std::uint64_t sign = a.negative ? sign_bit : 0;
  return std::bit_cast<double>(nearest_bits(a) | sign);
}

rounding round_within(const multiprecision<2> &low, const multiprecision<2> &high, bool negative) {
  const std::uint64_t sign = negative ? sign_bit : 0;
  const std::uint64_t a = nearest_bits(low), b = nearest_bits(high);
  if (a == b) return {std::bit_cast<double>(a | sign), true};
  // Undecided: a midpoint lies between the ends.  An exact midpoint rounds to
  // the even candidate (infinity counts as even beside the odd DBL_MAX).
  return {std::bit_cast<double>(((a & 1) == 0 ? a : b) | sign), false};
}

}  // namespace vantrel::math::accurate
