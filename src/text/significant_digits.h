// A real rounded to a few significant digits (1 to 17) in integer
// arithmetic, and the texts %g and %e write from them.  The rounding is
// decided from one 64x128-bit product with the power of five that
// Eisel-Lemire uses; in the rare cases where the product cannot decide it
// the functions give up, having written nothing, and the caller takes the
// exact expansion (text/exact_decimal.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vantrel {

// The most significant digits the fast rounding gives: 10^17 < 2^57 leaves
// room for the guard digit and the carry in 64 bits.
inline constexpr int fast_significant_limit = 17;
// And the most that write_general and write_scientific give, from the
// whole 192-bit product (see text/significant_digits.cpp).
inline constexpr int wide_significant_limit = 30;

// floor(b log10 2), the decimal exponent of 2^b, for |b| <= 1100 (every
// binary exponent of binary64, subnormals included).  78913 / 2^18 falls
// short of log10 2 by 2^-20.27, so the product lies |b| 2^-20.27 on the
// side of b log10 2 towards zero; it floors wrongly only where b log10 2
// lies that close past an integer, and over the range the closest lies
// |b| 2^-18.86 past one (b = 681 and -681).  The test checks every b.
constexpr int floor_log10_of_power_of_two(int b) { return (b * 78913) >> 18; }

// 10^0 to 10^17.
inline constexpr std::array<std::uint64_t, fast_significant_limit + 1> integer_powers_of_ten = [] {
  std::array<std::uint64_t, fast_significant_limit + 1> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

struct significant_digits {
  std::uint64_t digits;  // exactly `count` decimal digits
  int exponent;          // the value is digits.ddd * 10^exponent
};

// `magnitude` (>= 0, no sign) to `count` (>= 1) significant digits,
// rounded to nearest with ties to even.  Returns false, having decided
// nothing, for zero, infinity, NaN and counts past fast_significant_limit,
// and when the product cannot decide the rounding.
bool round_to_significant(double magnitude, int count, significant_digits &rounded);

// As printf's "%.*g" with `count` significant digits writes `magnitude`
// (no sign; trailing zeros removed), or nullptr, having written nothing,
// where round_to_significant gives up.  At most count + 6 bytes:
// "0.000ddd" or "d.ddde-308".
char *write_general(char *out, double magnitude, int count);

// As printf's "%.*e" with count - 1 decimals writes `magnitude` (no sign),
// or nullptr as write_general.  At most count + 6 bytes.
char *write_scientific(char *out, double magnitude, int count);

}  // namespace vantrel
