// Small operations on binary64 values, by their bits or as one vector
// instruction, the one home of each for the whole library.  Each is exact
// on every target: no x87
// instruction quiets a signalling NaN on the way (a double returned in
// st(0) would be), and there is no branch on a sign, which random
// arguments mispredict.  The preconditions are asserted where they are
// not free (the sanitizer and fuzzing builds keep the asserts).
#pragma once

#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>

#include "math/core/guards.h"
#include "math/core/kernel_set.h"

#if defined(__SSE2__) || defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace vantrel::math {
inline namespace VANTREL_KERNELS {

inline constexpr std::uint64_t sign_bit = std::uint64_t{1} << 63;

inline constexpr double infinity = std::numeric_limits<double>::infinity();

// --- Signs ---------------------------------------------------------------
// IEEE 754's abs, negate and copySign: the sign bit changes and nothing
// else, for every x (zeros, infinities and NaN included).

// Whether the sign bit of x is set (-0.0 and a negative NaN included).
constexpr bool is_negative(double x) { return (std::bit_cast<std::uint64_t>(x) & sign_bit) != 0; }

// |x|.  GCC's fabs builtin, which it makes an and-mask of the sign bit in
// the vector register (SSE2 on every target): a bit operation, as the
// integer form is, but without that form's trip through an integer
// register and back, some 6 cycles at the head of a chain.  Not std::fabs:
// mingw-w64's header makes that an x87 fld and fabs, which quiets a
// signalling NaN on the load.
inline double magnitude(double x) { return __builtin_fabs(x); }

// -x.
constexpr double negated(double x) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) ^ sign_bit);
}

// x, negated when s's sign bit is set (x times the sign of s, for any s).
inline double times_sign_of(double s, double x) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) ^
                               (std::bit_cast<std::uint64_t>(s) & sign_bit));
}

// copySign for an x whose sign bit is clear (x >= 0, +0.0): x with the sign
// bit set when negative.  One or, where a full copySign needs an and too.
inline double with_sign(double x, bool negative) {
  assert(!is_negative(x));
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) |
                               (static_cast<std::uint64_t>(negative) << 63));
}

// --- Classes ---------------------------------------------------------------

// Whether x is a NaN: the one value unequal to itself.  A quiet comparison
// in the vector register (a signalling NaN may raise invalid there, and
// the exception flags a call raises are unspecified), without the bit
// form's trip through an integer register (which made sinh save one more
// register on its fast path).
constexpr bool is_nan(double x) { return x != x; }

// Whether x is a normal positive binary64 value: one unsigned comparison of
// its bits, which wraps zero, the subnormals, the negative values, the
// infinities and NaN to above the range.
constexpr bool is_positive_normal(double x) {
  return std::bit_cast<std::uint64_t>(x) - 0x0010000000000000u < 0x7FE0000000000000u;
}

// --- Powers of two and integers ----------------------------------------

// 2^e for -1022 <= e <= 1023, exact (its bits).
inline double power_of_two(int e) {
  assert(e >= -1022 && e <= 1023);
  return std::bit_cast<double>(static_cast<std::uint64_t>(e + 1023) << 52);
}

// 1.5 * 2^52: for |y| < 2^51, y + integer_shifter rounds (to nearest) to
// an integer, and leaves it, as a two's complement number, in the low bits
// of the sum's significand; subtracting the shifter again gives that
// integer as a double, exactly.  The sum's bits are read directly where the
// integer is needed too (k of exp's and sinh's reductions), without waiting
// for a conversion.
inline constexpr double integer_shifter = 0x1.8p52;

// The integer nearest y (ties to even), as a double, for |y| < 2^51; needs
// round to nearest.  Exact.
inline double nearest_integer(double y) { return (y + integer_shifter) - integer_shifter; }

// v / 2^shift rounded to the nearest integer, ties to even, for
// 1 <= shift <= 63.  Exact (integer arithmetic; no overflow, since the
// quotient is below 2^63).
constexpr std::uint64_t shift_right_rounded(std::uint64_t v, int shift) {
  assert(shift >= 1 && shift <= 63);
  std::uint64_t q = v >> shift;
  const std::uint64_t rest = v & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  if (rest > half || (rest == half && (q & 1) != 0)) ++q;
  return q;
}

// --- Correctly rounded operations --------------------------------------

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
