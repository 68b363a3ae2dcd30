// The shortest decimal digits that read back to the same binary64 value,
// the nearest of them, and the text std::to_chars(first, last, value)
// writes from them.
#pragma once

#include <cstdint>

namespace vantrel {

struct decimal_digits {
  std::uint64_t digits;  // at most 17 digits, the last not 0
  int exponent;          // the value is digits * 10^exponent
};

// floor(log10(3/4 2^q)) for q in [-1074, 971]: 315653 / 2^20 is log10 2
// less 2^-25.6, and 131008 / 2^20 lies within the range of offsets that
// give the exact floor at every such q (the test checks every q).
constexpr int floor_log10_of_three_quarters_power_of_two(int q) { return (q * 315653 - 131008) >> 20; }

// The shortest digits of the finite, positive, non-zero value with bit
// pattern `pattern`: of the decimals that round to it (to nearest, ties to
// even), those with the fewest significant digits, and of those the one
// nearest it, the one with an even last digit at a tie.
decimal_digits shortest_digits(std::uint64_t pattern);

// Writes `value` as std::to_chars(out, out + 24, value) does, without the
// terminator; returns the end.  At most 24 bytes ("-2.2250738585072014e-308").
char *write_shortest(char *out, double value);

}  // namespace vantrel
