// A slow, plainly exact reading of a hexadecimal floating text, for the
// tests and fuzzers to judge efcnv by where glibc cannot: glibc 2.36's
// strtod loses a low mantissa bit of some hex subnormals, so that
// "0x1.00000000000008p-1075", just above half the least subnormal, reads
// as 0.  Decimal texts are still judged by strtod_l.
//
// It walks the digits bit by bit and rounds once, to nearest with ties to
// even: it shares no code or method with the library's reader.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string_view>

#if defined(__GLIBC__)
#include <locale.h>
#include <stdlib.h>
#endif

namespace vantrel_test {

// Where the number starts, past white space and sign.
inline std::size_t after_sign(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  return at;
}

// `text` is the part of a text that strtod read, so its syntax is known
// good: optional white space and sign, "0x", hex digits with at most one
// point, and an optional binary exponent.  Whether it is hex at all: strtod
// read "0x" and more (of "0x1", not of "0xg", where it reads only "0").
inline bool read_as_hex(std::string_view text) {
  const std::size_t at = after_sign(text);
  return text.size() > at + 2 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X');
}

inline int hex_value(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                                     : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

inline double exact_hex(std::string_view text) {
  std::size_t at = after_sign(text);
  const bool negative = at > 0 && text[at - 1] == '-';
  at += 2;  // "0x"

  const std::size_t mantissa_begin = at;
  long long digits = 0, fraction_digits = 0;
  bool after_point = false;
  for (; at < text.size() && text[at] != 'p' && text[at] != 'P'; ++at) {
    if (text[at] == '.') {
      after_point = true;
    } else {
      ++digits;
      if (after_point) ++fraction_digits;
    }
  }
  const std::string_view mantissa = text.substr(mantissa_begin, at - mantissa_begin);

  // The binary exponent, held to a million either way: a text of 4096 bytes
  // moves the point by at most 16384 bits, so beyond that the result is 0 or
  // infinity already.
  long long exponent = 0;
  if (at < text.size()) {
    ++at;
    const bool down = text[at] == '-';
    if (text[at] == '-' || text[at] == '+') ++at;
    for (; at < text.size(); ++at) exponent = std::min(exponent * 10 + (text[at] - '0'), 1000000LL);
    if (down) exponent = -exponent;
  }

  // Number the mantissa's bits from 0, most significant first: bit `index`
  // weighs 2^(top - index).  Find the leading 1.
  const long long top = exponent - 4 * fraction_digits + 4 * digits - 1;
  std::size_t from = 0;
  long long index = 0;
  for (; from < mantissa.size() && (mantissa[from] == '0' || mantissa[from] == '.'); ++from) {
    if (mantissa[from] == '0') index += 4;
  }
  if (from == mantissa.size()) return negative ? -0.0 : 0.0;
  int shift = 3;  // of the digit at `from`
  while (((hex_value(mantissa[from]) >> shift) & 1) == 0) --shift;
  index += 3 - shift;
  const long long leading = top - index;
  if (leading > 1023) return negative ? -HUGE_VAL : HUGE_VAL;

  // Keep the bits of weight `lowest` and up: 53 of them for a normal, fewer
  // for a subnormal, whose last bit weighs 2^-1074.  Then the half bit, and
  // whether any bit beyond it is set.
  const long long lowest = std::max(leading, -1022LL) - 52;
  std::uint64_t kept = 0;
  bool half = false, beyond = false;
  for (; from < mantissa.size() && top - index >= lowest - 1; ++from, shift = 3) {
    if (mantissa[from] == '.') continue;
    const int digit = hex_value(mantissa[from]);
    for (; shift >= 0; --shift, ++index) {
      const bool bit = ((digit >> shift) & 1) != 0;
      const long long weight = top - index;
      if (weight >= lowest) {
        kept = kept << 1 | (bit ? 1u : 0u);
      } else if (weight == lowest - 1) {
        half = bit;
      } else {
        beyond = beyond || bit;
      }
    }
  }
  beyond = beyond || mantissa.find_first_not_of("0.", from) != std::string_view::npos;
  // Bits of weight `lowest` and up that the text does not write are zeros.
  for (long long weight = top - index; weight >= lowest; --weight) kept <<= 1;
  if (half && (beyond || (kept & 1) != 0)) ++kept;

  // kept has at most 54 bits and lowest >= -1074, so this is exact, or
  // overflows to infinity when rounding carried past the largest double.
  const double magnitude = std::ldexp(static_cast<double>(kept), static_cast<int>(lowest));
  return negative ? -magnitude : magnitude;
}

#if defined(__GLIBC__)
// What a text means, to judge efcnv by: strtod_l's value in `c_locale` for a
// decimal text, the exact reader's for the hex text that strtod_l finds.
inline double expected_reading(const char *text, locale_t c_locale) {
  char *end = nullptr;
  const double by_strtod = strtod_l(text, &end, c_locale);
  const std::string_view read(text, static_cast<std::size_t>(end - text));
  return read_as_hex(read) ? exact_hex(read) : by_strtod;
}
#endif

}  // namespace vantrel_test
