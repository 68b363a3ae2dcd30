// Small operations on binary64 values by their bits: exact on every
// target, with no x87 instruction to quiet a signalling NaN on the way and
// no branch on a sign that random arguments defeat.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace vantrel::math {

inline constexpr std::uint64_t sign_bit = 0x8000000000000000ull;

// 2^e for -1022 <= e <= 1023.
inline double power_of_two(int e) {
  return std::bit_cast<double>(static_cast<std::uint64_t>(e + 1023) << 52);
}

// |x| by std::fabs, which the compiler makes an and-mask of the sign bit in
// the vector register (SSE2 on every target): a bit operation, as the
// integer form is, but without that form's trip through an integer register
// and back, some 6 cycles at the head of a chain.
inline double magnitude(double x) { return std::fabs(x); }

// x, negated when s is negative.
inline double times_sign_of(double s, double x) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) ^
                               (std::bit_cast<std::uint64_t>(s) & sign_bit));
}

inline bool is_nan(double x) { return x != x; }

}  // namespace vantrel::math
