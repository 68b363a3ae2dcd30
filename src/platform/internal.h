// What the library's units share: the full turn in radians, the angle
// factor, the float-bit helpers and the compiler guards (both from
// math/core/binary64.h), the NaN rule, and <cassert> for the preconditions
// (kept by the sanitizer builds, compiled out under NDEBUG).  Nothing else
// belongs here.
#pragma once

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "math/core/binary64.h"
#include "vantrel.h"

namespace vantrel {

// 2*pi rounded to binary64.
inline constexpr double pi2 = 6.283185307179586;
static_assert(std::bit_cast<std::uint64_t>(pi2) == 0x401921FB54442D18u);

// The bit operations on binary64 values (math/core/binary64.h): the sign
// changes work on the bit pattern, as IEEE 754 defines abs and negate, a
// signalling NaN included.
using math::is_nan;
using math::magnitude;
using math::negated;
using math::sign_bit;

// The NaN rule, the same bits on every target.  When a result element is
// NaN, it is the first NaN among the operand elements its formula reads,
// taken in the order A0, A1, A2, then B0, B1 (p3's elements, then p4's; for
// efpow X, then Y), quieted, its sign and payload kept; an invalid
// operation without a NaN operand (0 / 0, sqrt(-1), log(-1), inf - inf)
// gives default_nan.  The hardware would otherwise choose by operand order:
// an SSE2 instruction keeps its first source's NaN, and the compiler picks
// which operand that is, differently on each target; and an invalid
// operation gives the negative "indefinite" NaN there, where the
// functions give a positive one.
inline constexpr std::uint64_t default_nan_bits = 0x7FF8000000000000u;
inline constexpr std::uint64_t quiet_bit = std::uint64_t{1} << 51;

template <typename... Operands>
[[gnu::noinline, gnu::cold]] double nan_of(Operands... operands) {
  const double in_order[] = {operands...};
  for (const double operand : in_order) {
    if (is_nan(operand)) return std::bit_cast<double>(std::bit_cast<std::uint64_t>(operand) | quiet_bit);
  }
  return std::bit_cast<double>(default_nan_bits);
}

// `result`, or when it is NaN the rule's NaN of `operands`; one comparison
// and a branch otherwise.
template <typename... Operands>
inline double nan_ruled(double result, Operands... operands) {
  if (result != result) [[unlikely]]
    return nan_of(static_cast<double>(operands)...);
  return result;
}

// The default of a switch that names every valid selector, when a range
// test in front of it has sent every other value elsewhere.  Reaching it is
// undefined behaviour, which UBSan reports in the sanitizer builds
// (-fsanitize=unreachable is part of -fsanitize=undefined).
[[noreturn]] inline void unreachable() { __builtin_unreachable(); }

// The host passes a float by value as its bit pattern in an integer slot.
constexpr double float_from_bits(std::uint32_t bits) {
  return static_cast<double>(std::bit_cast<float>(bits));
}

// The host may pass the address of any cell of its variables (an integer
// array, a text), so a real or a cell need not be aligned for its type.
// Values move through memcpy on byte addresses, which compiles to one
// unaligned load or store.
inline double load_real(const double *base, std::size_t index = 0) {
  double value;
  std::memcpy(&value, reinterpret_cast<const unsigned char *>(base) + index * sizeof value, sizeof value);
  return value;
}

inline void store_real(double *base, std::size_t index, double value) {
  std::memcpy(reinterpret_cast<unsigned char *>(base) + index * sizeof value, &value, sizeof value);
}

template <typename Cell>
void store_cell(Cell *cell, Cell value) {
  std::memcpy(reinterpret_cast<unsigned char *>(cell), &value, sizeof value);
}

// Multiplier from the caller's angle unit to radians; `units` is the number of
// units in a full turn, 0 meaning radians already.
constexpr double to_radians_factor(std::int32_t units) {
  return units == 0 ? 1.0 : pi2 / static_cast<double>(units);
}

// Multiplier from radians to the caller's angle unit.
constexpr double from_radians_factor(std::int32_t units) {
  return units == 0 ? 1.0 : static_cast<double>(units) / pi2;
}

}  // namespace vantrel
