// w * 10^q rounded to binary64, to nearest with ties to even, by the
// Eisel-Lemire method (D. Lemire, "Number Parsing at a Gigabyte per
// Second", Software: Practice and Experience, 2021): one or two 64x64-bit
// products with a 128-bit power of five, and a test that says whether the
// approximation decides the rounding.  When it does not (random digits
// land within 2^64 of a rounding boundary of X, some 2^-70 of the time; and
// texts whose value is exact or halfway with q outside [0, 55]), the caller
// takes an exact path.  Integer arithmetic only: the result does
// not depend on the rounding mode or on the target.
#pragma once

#include <bit>
#include <cstdint>

#include "math/core/unsigned128.h"
#include "text/powers_of_five.h"

namespace vantrel {

// Rounds X * 2^base, X < 2^192 known only by its top 64 bits lying in
// [u_least, u_most], where u_least comes from a bound strictly below X
// unless X is known exactly (then u_least = u_most and `tail_zero` says
// whether its 128 lower bits are zero).  Returns false when the interval
// straddles a rounding boundary.
//
// Rounding keeps the bits of X from its top down to bit s (53 bits, fewer
// for subnormals).  When every point of the interval has the same bits
// from s - 1 up (the bits kept and the one below them), they are X's.  X
// then lies strictly on one side of the halfway point unless it is known
// exactly: a halfway X has zeros below bit s - 1, so a bound strictly below
// it has a smaller rounding bit, and the check fails.
inline bool round_top_bits(std::uint64_t u_least, std::uint64_t u_most, bool known, bool tail_zero, int base,
                           double &value) {
  if (u_least < (std::uint64_t{1} << 62) || u_most < u_least) [[unlikely]]
    return false;
  // The top bit of u_least is bit 63 or 62, and with it that of X.
  const int top = 190 + static_cast<int>(u_least >> 63);
  const int binary_exponent = top + base;
  const int s = binary_exponent >= -1022 ? top - 52 : -1074 - base;
  if (s > 192) [[unlikely]] {
    // X < 2^192 <= half of 2^s: below half the smallest subnormal.
    value = 0.0;
    return true;
  }
  // s - 1 >= 136, so the kept bits and the rounding bit all lie in u.
  const int j = s - 129;
  const std::uint64_t above = u_least >> j;
  if (above != (u_most >> j)) [[unlikely]]
    return false;
  std::uint64_t kept = above >> 1;
  bool round_up = (above & 1) != 0;
  if (round_up && known && tail_zero && (u_least & ((std::uint64_t{1} << j) - 1)) == 0) {
    round_up = (kept & 1) != 0;  // a tie goes to the even neighbour
  }
  kept += round_up ? 1 : 0;
  if (binary_exponent > 1023) [[unlikely]] {
    value = std::bit_cast<double>(std::uint64_t{0x7FF0000000000000});
    return true;
  }
  // A normal `kept` holds the leading bit, so the exponent field goes in
  // one lower; a carry to 2^53 moves into the field (up to the infinity
  // pattern), and a subnormal carried to 2^52 is the smallest normal.
  const std::uint64_t field =
      binary_exponent >= -1022 ? static_cast<std::uint64_t>(binary_exponent + 1022) << 52 : 0;
  value = std::bit_cast<double>(field + kept);
  return true;
}

// Rounds w * 10^q (w != 0, q within the table) into `value`; returns false
// when the approximation cannot decide, leaving `value` unwritten.
//
// With w' = w * 2^l normalized to 64 bits and 5^q = t * 2^e (t in
// [2^127, 2^128), T its floor or ceiling from the table), the value is
// X * 2^(e + q - l) where X = w' * t.  The product Z = w' * T lies within
// w' < 2^64 of X, strictly unless T is exact (q in [0, 55]); most often its
// top 64 bits decide, and the first of the two 64-bit products gives them
// to within one.
inline bool eisel_lemire(std::uint64_t w, int q, double &value) {
  const scaled_power_of_five &power = powers_of_five[q - smallest_power_of_five];
  const int l = std::countl_zero(w);
  const std::uint64_t normalized = w << l;
  const int base = power.exponent + q - l;
  const unsigned128 first = multiply_full(normalized, power.high);
  // Z lies in [first * 2^64, (first + 2^64) * 2^64) and X within 2^64 of
  // it, so X's top bits lie between those of first - 1 and first + 2^64 + 1.
  const std::uint64_t least = first.high - (first.low == 0 ? 1 : 0);
  const std::uint64_t most = first.high + 1 + (first.low == ~std::uint64_t{0} ? 1 : 0);
  if (round_top_bits(least, most, false, false, base, value)) [[likely]]
    return true;
  // Z whole, from the second product.
  const unsigned128 second = multiply_full(normalized, power.low);
  const std::uint64_t middle = first.low + second.high;
  const std::uint64_t u = first.high + (middle < first.low ? 1 : 0);
  if (q >= 0 && q <= largest_exact_power_of_five) {
    return round_top_bits(u, u, true, middle == 0 && second.low == 0, base, value);
  }
  // X within 2^64 of Z, strictly.
  return round_top_bits(u - (middle == 0 ? 1 : 0), u + (middle == ~std::uint64_t{0} ? 1 : 0), false, false,
                        base, value);
}

// w * 10^q (w != 0, q within the table) rounded from the top word of the
// first product alone: within an ulp of w * 10^q (the product's top 64
// bits are within 2^-62 of X's), a candidate for the exact path.
inline double approximate(std::uint64_t w, int q) {
  const scaled_power_of_five &power = powers_of_five[q - smallest_power_of_five];
  const int l = std::countl_zero(w);
  const unsigned128 first = multiply_full(w << l, power.high);
  double value = 0.0;
  // Known, so that no interval can straddle: it always rounds.
  round_top_bits(first.high, first.high, true, false, power.exponent + q - l, value);
  return value;
}

}  // namespace vantrel
