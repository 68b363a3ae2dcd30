// A slow, plainly exact reading of a hexadecimal floating text, for the
// tests and fuzzers to judge efcnv by where glibc cannot: glibc 2.36's
// strtod loses a low mantissa bit of some hex subnormals, so that
// "0x1.00000000000008p-1075", just above half the least subnormal, reads
// as 0.  Decimal texts are still judged by strtod_l.
//
// The digits are kept as a string of bits and rounded once, to nearest with
// ties to even, with no shortcut: it shares no code or method with the
// library's reader.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vantrel_test {

// `text` is the part of a text that strtod read, so its syntax is known
// good: optional white space and sign, "0x", hex digits with at most one
// point, and an optional binary exponent.  Whether it is hex at all: strtod
// read "0x" and more (of "0x1", not of "0xg", where it reads only "0").
// Where the number starts, past white space and sign.
inline std::size_t after_sign(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  return at;
}

inline bool read_as_hex(std::string_view text) {
  const std::size_t at = after_sign(text);
  return text.size() > at + 2 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X');
}

inline double exact_hex(std::string_view text) {
  std::size_t at = after_sign(text);
  const bool negative = at > 0 && text[at - 1] == '-';
  at += 2;  // "0x"

  std::vector<bool> bits;  // most significant first
  long long fraction_digits = 0;
  bool after_point = false;
  for (; at < text.size() && text[at] != 'p' && text[at] != 'P'; ++at) {
    const char c = text[at];
    if (c == '.') {
      after_point = true;
      continue;
    }
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
    for (int shift = 3; shift >= 0; --shift) bits.push_back(((digit >> shift) & 1) != 0);
    if (after_point) ++fraction_digits;
  }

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

  // The weight of bit i is 2^(top - i).
  const long long top = exponent - 4 * fraction_digits + static_cast<long long>(bits.size()) - 1;
  const auto first = std::find(bits.begin(), bits.end(), true);
  if (first == bits.end()) return negative ? -0.0 : 0.0;
  const long long leading = top - (first - bits.begin());  // weight of the leading 1
  if (leading > 1023) return negative ? -HUGE_VAL : HUGE_VAL;

  // Keep the bits of weight `lowest` and up: 53 of them for a normal, fewer
  // for a subnormal, whose last bit weighs 2^-1074.
  const long long lowest = std::max(leading, -1022LL) - 52;
  std::uint64_t kept = 0;
  bool half = false, beyond = false;
  for (std::size_t i = static_cast<std::size_t>(first - bits.begin()); i < bits.size(); ++i) {
    const long long weight = top - static_cast<long long>(i);
    if (weight >= lowest) {
      kept = kept << 1 | (bits[i] ? 1u : 0u);
    } else if (weight == lowest - 1) {
      half = bits[i];
    } else if (bits[i]) {
      beyond = true;
    }
  }
  // Bits of weight >= lowest that the text does not write are zeros.
  for (long long weight = top - static_cast<long long>(bits.size()) + 1; weight > lowest; --weight) kept <<= 1;
  if (half && (beyond || (kept & 1) != 0)) ++kept;

  // kept has at most 54 bits and lowest >= -1074, so this is exact, or
  // overflows to infinity when rounding carried past the largest double.
  const double magnitude = std::ldexp(static_cast<double>(kept), static_cast<int>(lowest));
  return negative ? -magnitude : magnitude;
}

}  // namespace vantrel_test
