// The text std::to_chars(first, last, value) writes for a binary64 value:
// the shortest decimal digits that read back to it, the nearest of them.
#pragma once

#include <cstdint>

namespace vantrel {

// floor(log10(3/4 2^q)) for q in [-1074, 971]: 315653 / 2^20 is log10 2
// less 2^-25.6, and 131008 / 2^20 lies within the range of offsets that
// give the exact floor at every such q (the test checks every q).
constexpr int floor_log10_of_three_quarters_power_of_two(int q) { return (q * 315653 - 131008) >> 20; }

// Writes `value` as std::to_chars(out, out + 24, value) does, without the
// terminator; returns the end.  At most 24 bytes ("-2.2250738585072014e-308"),
// and nothing is written past the text but the terminator's byte.  The
// digits are the shortest that read back (of the decimals that round to
// the value, to nearest, ties to even, those with the fewest significant
// digits), of those the nearest, the one with an even last digit at a tie.
char *write_shortest(char *out, double value);

}  // namespace vantrel
