// The full 128-bit product of two 64-bit integers, for the text's exact
// decimal conversions and the long reduction of sin, cos and tan.  Integer
// arithmetic only: the same bits on every target.
#pragma once

#include <cstdint>

namespace vantrel {

struct unsigned128 {
  std::uint64_t high;
  std::uint64_t low;
};

// The full product of two 64-bit integers from four 32-bit products, for
// targets without a 128-bit integer type (i686, 32-bit mingw).
[[gnu::always_inline]] constexpr unsigned128 multiply_by_halves(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a_low = a & 0xFFFFFFFFu, a_high = a >> 32;
  const std::uint64_t b_low = b & 0xFFFFFFFFu, b_high = b >> 32;
  const std::uint64_t low_low = a_low * b_low;
  const std::uint64_t low_high = a_low * b_high;
  const std::uint64_t high_low = a_high * b_low;
  // The middle column: at most 3 * (2^32 - 1), no overflow.
  const std::uint64_t middle = (low_low >> 32) + (low_high & 0xFFFFFFFFu) + (high_low & 0xFFFFFFFFu);
  return {a_high * b_high + (low_high >> 32) + (high_low >> 32) + (middle >> 32),
          (middle << 32) | (low_low & 0xFFFFFFFFu)};
}

// a b in full: one multiplication where the compiler has a 128-bit type
// (x86-64), four 32-bit ones otherwise; the same bits either way.  Always
// inlined, so that no out-of-line copy is shared by the two kernel sets.
[[gnu::always_inline]] inline unsigned128 multiply_full(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
  __extension__ using uint128 = unsigned __int128;
  const uint128 product = static_cast<uint128>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
  return multiply_by_halves(a, b);
#endif
}

}  // namespace vantrel
