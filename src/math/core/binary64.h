// Small operations on binary64 values by their bits: exact on every
// target, with no x87 instruction to quiet a signalling NaN on the way and
// no branch on a sign that random arguments defeat.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "math/core/kernel_set.h"

#if defined(__SSE2__) || defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace vantrel::math {
inline namespace VANTREL_KERNELS {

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

// The correctly rounded square root, one SSE2 instruction, with no call
// into the runtime: std::sqrt calls it for a negative argument (for errno),
// and 32-bit Windows' sqrt computes on the x87 unit.
inline double square_root(double v) {
#if defined(__SSE2__) || defined(__x86_64__)
  return _mm_cvtsd_f64(_mm_sqrt_sd(_mm_setzero_pd(), _mm_set_sd(v)));
#else
  return std::sqrt(v);
#endif
}

// A 64-bit integer as binary64, rounded to nearest as a conversion rounds.
// On 32-bit x86 the compiler converts 64-bit integers on the x87 unit
// (fild, then a store that rounds in the caller's x87 mode), so there it is
// made by SSE2 from the two 32-bit halves: high 2^32 and low are exact (an
// unsigned half as a signed one plus 2^31), and their sum rounds once.
inline double to_double(std::uint64_t v) {
#if defined(__i386__)
  const auto high = static_cast<std::int32_t>(static_cast<std::uint32_t>(v >> 32) ^ 0x80000000u);
  const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(v) ^ 0x80000000u);
  return ((static_cast<double>(high) + 0x1p31) * 0x1p32) + (static_cast<double>(low) + 0x1p31);
#else
  return static_cast<double>(v);
#endif
}

}  // namespace VANTREL_KERNELS
}  // namespace vantrel::math
