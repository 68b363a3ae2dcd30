// Decimal digits of integers, two at a time from a table of pairs: what
// every text eform writes is built from.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vantrel {

// "00" to "99".
inline constexpr std::array<char, 200> digit_pairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// `value` < 10^count as exactly `count` (at most 8) digits, two at a time.
inline void write_short_digits(char *out, std::uint32_t value, int count) {
  for (; count >= 2; count -= 2) {
    std::memcpy(out + count - 2, &digit_pairs[2 * (value % 100)], 2);
    value /= 100;
  }
  if (count == 1) out[0] = static_cast<char>('0' + value);
}

// `value` < 10^8 as exactly eight digits, from the fixed-point fraction
// f = value ceil(2^57 / 10^6) / 2^57 = value / 10^6 + d: its integer part
// is the first pair and each product of what lies below the point with 100
// the next.  d < 10^8 / 2^57 < 10^-9 lifts the exact fraction, a multiple
// of 10^-6, by less than one step of it, so every pair is exact; 100 f's
// part below the point stays below 2^64.
inline void write_eight_digits(char *out, std::uint32_t value) {
  constexpr int point = 57;
  constexpr std::uint64_t mask = (std::uint64_t{1} << point) - 1;
  std::uint64_t f = value * ((std::uint64_t{1} << point) / 1000000 + 1);
  std::memcpy(out, &digit_pairs[static_cast<std::size_t>(2 * (f >> point))], 2);
  f = (f & mask) * 100;
  std::memcpy(out + 2, &digit_pairs[static_cast<std::size_t>(2 * (f >> point))], 2);
  f = (f & mask) * 100;
  std::memcpy(out + 4, &digit_pairs[static_cast<std::size_t>(2 * (f >> point))], 2);
  f = (f & mask) * 100;
  std::memcpy(out + 6, &digit_pairs[static_cast<std::size_t>(2 * (f >> point))], 2);
}

// `value` < 10^count as exactly `count` (at most 19) digits: in blocks of
// eight from the right, whose digit chains run side by side; past 16
// digits both blocks come straight from `value`, by two independent
// divisions.
inline void write_digits(char *out, std::uint64_t value, int count) {
  if (count > 16) {
    const std::uint64_t high = value / 10000000000000000u;
    const std::uint64_t middle = value / 100000000 - high * 100000000;
    write_eight_digits(out + count - 8, static_cast<std::uint32_t>(value % 100000000));
    write_eight_digits(out + count - 16, static_cast<std::uint32_t>(middle));
    write_short_digits(out, static_cast<std::uint32_t>(high), count - 16);
    return;
  }
  for (; count > 8; count -= 8) {
    const std::uint64_t high = value / 100000000;
    write_eight_digits(out + count - 8, static_cast<std::uint32_t>(value - high * 100000000));
    value = high;
  }
  write_short_digits(out, static_cast<std::uint32_t>(value), count);
}

// Copies `length` (at most 32) bytes in at most two overlapping moves of a
// fixed size, writing nothing outside [to, to + length).
inline void copy_short(char *to, const char *from, std::size_t length) {
  if (length >= 16) {
    std::memcpy(to, from, 16);
    std::memcpy(to + length - 16, from + length - 16, 16);
  } else if (length >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + length - 8, from + length - 8, 8);
  } else if (length >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + length - 4, from + length - 4, 4);
  } else if (length >= 2) {
    std::memcpy(to, from, 2);
    std::memcpy(to + length - 2, from + length - 2, 2);
  } else if (length == 1) {
    to[0] = from[0];
  }
}

// The number of decimal digits of `value` (1 for 0).  bit_width * 1233 /
// 4096 is floor(bit_width log10 2) for widths up to 64 (1233 / 4096 exceeds
// log10 2 by 2^-15.6), the digits of 2^(width-1) less one; one comparison
// with a power of ten settles the rest (the first entry is 0, not 1, so
// that 0 has a digit).
inline int decimal_length(std::uint64_t value) {
  static constexpr std::uint64_t powers[20] = {0,
                                               10,
                                               100,
                                               1000,
                                               10000,
                                               100000,
                                               1000000,
                                               10000000,
                                               100000000,
                                               1000000000,
                                               10000000000,
                                               100000000000,
                                               1000000000000,
                                               10000000000000,
                                               100000000000000,
                                               1000000000000000,
                                               10000000000000000,
                                               100000000000000000,
                                               1000000000000000000,
                                               10000000000000000000u};
  const int guess = (static_cast<int>(std::bit_width(value | 1)) * 1233) >> 12;
  return guess + (value >= powers[guess] ? 1 : 0);
}

}  // namespace vantrel
