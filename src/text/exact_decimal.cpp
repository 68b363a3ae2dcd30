// The exact decimal expansion of a binary64 value, digit by digit, and the
// texts of %e, %f and %g rounded from it.
//
// Method.  x = m 2^e (m < 2^53) has a finite decimal expansion: floor(x)
//   below 2^1024 (309 digits at most) and a fraction f / 2^s (s <= 1074,
//   so at most 1074 digits after the point, of which at most 767 are
//   significant).  floor(x) = m 2^e is a table's 2^(10a) in base 10^19
//   times 2^b m (text/exact_decimal_limbs.h), or, in 32-bit limbs, its
//   words divided by 10^9 again and again; the fraction, scaled to a
//   whole number of limbs F / 2^(64 w), gives its next 19 digits as the
//   carry out of F 10^19, the limbs keeping the rest.  Where the compiler
//   has no 128-bit product (i386, the 32-bit DLL), the same in 32-bit words
//   and chunks of nine digits.  Digits are taken from the
//   leading one down to the place the text ends at; the next digit and
//   whether any non-zero digit follows it decide the rounding, to nearest
//   with ties to even, as glibc's printf and std::to_chars round.
//
// The words live in the frame: about 450 bytes, whatever the precision.
// Integer arithmetic only, the same on every target.
#include "text/exact_decimal.h"

#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "text/decimal_digits.h"
#include "text/exact_decimal_limbs.h"
#include "text/significant_digits.h"

namespace vantrel {
template class basic_expansion<std::uint32_t>;
#if defined(__SIZEOF_INT128__)
template class basic_expansion<std::uint64_t>;
#endif

namespace {

// x = m 2^e for the positive finite value with bit pattern `pattern`.
// `leading`: as the expansion's constructor takes it.
expansion expansion_of(std::uint64_t pattern, int leading = 0) {
  const auto biased = static_cast<int>(pattern >> 52);
  const std::uint64_t field = pattern & ((std::uint64_t{1} << 52) - 1);
  return expansion(biased != 0 ? field | (std::uint64_t{1} << 52) : field,
                   biased != 0 ? biased - 1075 : -1074, leading);
}

void fill(char *out, char c, int count) {
  for (int i = 0; i < count; ++i) out[i] = c;
}

char *fill_zeros(char *out, int count) {
  fill(out, '0', count);
  return out + (count > 0 ? count : 0);
}

// Rounds the digits [first, last) by the digits that follow in `x`; returns
// true when the rounding carried out of the first digit, leaving all '0'.
bool round_digits(char *first, char *last, expansion &x) {
  const int next = x.next();
  const bool up = next > 5 || (next == 5 && (!x.rest_is_zero() || ((last[-1] - '0') & 1) != 0));
  if (!up) return false;
  char *digit = last - 1;
  while (digit >= first && *digit == '9') *digit-- = '0';
  if (digit < first) return true;
  ++*digit;
  return false;
}

// `count` significant digits of the positive `magnitude` at `out`; returns
// the decimal exponent of the first.
int write_significant_digits(char *out, double magnitude, int count) {
  expansion x = expansion_of(std::bit_cast<std::uint64_t>(magnitude), count + 1);
  int exponent = x.integer_length() - 1;
  if (x.integer_length() == 0) exponent -= x.skip_zeros();  // x > 0, so a digit comes
  const int digit = x.next();
  out[0] = static_cast<char>('0' + digit);
  x.take(out + 1, count - 1);
  if (round_digits(out, out + count, x)) {
    out[0] = '1';
    ++exponent;
  }
  return exponent;
}

// `count` significant digits of the positive `magnitude`, rounded, with
// their trailing zeros removed, at `digits`; returns how many remain and
// sets the decimal exponent of the first.  (Its own call, which keeps GCC
// from reading the carry below as a write before `digits`.)
[[gnu::noinline]] int stripped_significant_digits(char *digits, double magnitude, int count, int &exponent) {
  expansion x = expansion_of(std::bit_cast<std::uint64_t>(magnitude), count + 1);
  exponent = x.integer_length() - 1;
  if (x.integer_length() == 0) exponent -= x.skip_zeros();  // x > 0, so a digit comes
  x.take(digits, count);
  const int next = x.next();
  const bool up = next > 5 || (next == 5 && (!x.rest_is_zero() || ((digits[count - 1] - '0') & 1) != 0));
  int length = count;
  if (up) {
    // The nines carry into the digit before them and become trailing zeros;
    // with none before them, into a new 1.
    while (length > 0 && digits[length - 1] == '9') --length;
    if (length == 0) {
      digits[0] = '1';
      ++exponent;
      return 1;
    }
    ++digits[length - 1];
  }
  // The trailing zeros, eight at a time (after a short expansion, %g of
  // many digits leaves hundreds), then one at a time; the first digit is
  // not 0.
  constexpr std::uint64_t eight_zeros = 0x3030303030303030u;
  for (std::uint64_t eight = 0; length > 8; length -= 8) {
    std::memcpy(&eight, digits + length - 8, 8);
    if (eight != eight_zeros) break;
  }
  while (digits[length - 1] == '0') --length;
  return length;
}

// Copies `length` digits: short runs in at most two moves of a fixed size.
char *copy_digits(char *to, const char *from, int length) {
  if (length <= 32) {
    copy_short(to, from, static_cast<std::size_t>(length));
  } else {
    std::memcpy(to, from, static_cast<std::size_t>(length));
  }
  return to + length;
}

char *write_exponent(char *out, int exponent) {
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  auto magnitude = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
  if (magnitude >= 100) {
    *out++ = static_cast<char>('0' + magnitude / 100);
    magnitude %= 100;
  }
  std::memcpy(out, &digit_pairs[2 * magnitude], 2);
  return out + 2;
}

// floor(log2 x) of a positive finite value.
int binary_exponent(std::uint64_t pattern) {
  const auto biased = static_cast<int>(pattern >> 52);
  if (biased != 0) return biased - 1023;
  return static_cast<int>(std::bit_width(pattern)) - 1 - 1074;
}

}  // namespace

char *exact_general(char *out, double magnitude, int significant) {
  if (magnitude == 0.0) {
    *out = '0';
    return out + 1;
  }
  // Past 767 significant digits the expansion holds only zeros, which %g
  // drops: 768 digits round as the full count does.  The digits go to the
  // frame first, since %g writes nothing past its text and the rounding and
  // the trailing zeros decide where that ends; then once to their places.
  const int count = significant < 768 ? significant : 768;
  char digits[768];
  int exponent = 0;
  const int length = stripped_significant_digits(digits, magnitude, count, exponent);
  if (exponent < -4 || exponent >= significant) {
    out[0] = digits[0];
    char *end = out + 1;
    if (length > 1) {
      out[1] = '.';
      end = copy_digits(out + 2, digits + 1, length - 1);
    }
    return write_exponent(end, exponent);
  }
  if (exponent < 0) {
    // "0.", -exponent - 1 zeros (at most three), the digits.
    out[0] = '0';
    out[1] = '.';
    fill_zeros(out + 2, -exponent - 1);
    return copy_digits(out + 1 - exponent, digits, length);
  }
  const int whole = exponent + 1;  // at most 309, within the count
  if (length <= whole) return fill_zeros(copy_digits(out, digits, length), whole - length);
  copy_digits(out, digits, whole);
  out[whole] = '.';
  return copy_digits(out + whole + 1, digits + whole, length - whole);
}

char *exact_scientific(char *out, double magnitude, int decimals) {
  int exponent = 0;
  if (magnitude == 0.0) {
    fill_zeros(out + 1, decimals + 1);
  } else {
    exponent = write_significant_digits(out + 1, magnitude, decimals + 1);
  }
  out[0] = out[1];
  if (decimals == 0) return write_exponent(out + 1, exponent);
  out[1] = '.';
  return write_exponent(out + decimals + 2, exponent);
}

char *exact_fixed(char *out, double magnitude, int decimals) {
  const std::uint64_t pattern = std::bit_cast<std::uint64_t>(magnitude);
  // Below 10^(-decimals-1) the value rounds to 0 at every place kept: x <
  // 2^(b+1) <= 10^(floor((b+1) log10 2) + 1).
  if (pattern == 0 || floor_log10_of_power_of_two(binary_exponent(pattern) + 1) < -decimals - 1) {
    if (decimals == 0) {
      *out = '0';
      return out + 1;
    }
    // "0." and the zeros: for the short ones, at most two moves of a fixed
    // size from a text of zeros.
    static constexpr char zeros[] = "0.000000000000000000000000000000";
    if (decimals + 2 <= static_cast<int>(sizeof zeros) - 1) {
      copy_short(out, zeros, static_cast<std::size_t>(decimals + 2));
      return out + decimals + 2;
    }
    out[0] = '0';
    out[1] = '.';
    return fill_zeros(out + 2, decimals);
  }
  expansion x = expansion_of(pattern);
  // The whole part's digits (a single 0 below 1) in place, the point, the
  // decimals; then the rounding, whose carry steps over the point.
  const int whole = x.integer_length() > 0 ? x.integer_length() : 1;
  char *const point = out + whole;
  char *const end = decimals == 0 ? point : point + 1 + decimals;
  bool zero_to_the_next_place = false;  // every place kept and the next are 0
  if (x.integer_length() > 0) {
    x.take(out, whole);
    if (decimals > 0) x.take(point + 1, decimals);
  } else {
    // The zeros after the point, a chunk at a time.
    out[0] = '0';
    const int zeros = x.skip_zeros();
    zero_to_the_next_place = zeros > decimals;
    const int first = zero_to_the_next_place ? decimals : zeros;
    fill(point + 1, '0', first);
    if (!zero_to_the_next_place) x.take(point + 1 + first, decimals - first);
  }
  if (decimals > 0) *point = '.';
  if (zero_to_the_next_place) return end;
  const int next = x.next();
  const bool up = next > 5 || (next == 5 && (!x.rest_is_zero() || ((end[-1] - '0') & 1) != 0));
  if (!up) return end;
  char *digit = end - 1;
  for (; digit >= out; --digit) {
    if (digit == point) continue;
    if (*digit != '9') {
      ++*digit;
      return end;
    }
    *digit = '0';
  }
  // Every digit was 9: 1 and zeros, one whole digit more.
  out[0] = '1';
  fill_zeros(out + 1, whole);
  if (decimals == 0) return out + whole + 1;
  out[whole + 1] = '.';
  return fill_zeros(out + whole + 2, decimals);
}

}  // namespace vantrel
