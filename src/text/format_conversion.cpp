// The conversions e E f g G as glibc's printf writes them in the "C" locale.
//
// Method: the digits of %g and %e to at most 30 significant digits come
// from the rounding in integers of text/significant_digits.cpp, those of %f with
// short precisions from fixed_from_integers below; everything else, and
// the rare values those cannot decide, from the exact decimal expansion of
// text/exact_decimal.cpp (correctly rounded, locale-free, byte-identical to
// printf for %e, %f and %g).  The sign, the flags and the padding are
// added here.  The digits are written in place after the sign, within the
// longest text the header states, and moved right when padding goes before
// them: no scratch copy, and a frame of a few hundred bytes however long
// the text.
#include "text/format_conversion.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "platform/internal.h"
#include "text/decimal_digits.h"
#include "text/decimal_to_binary.h"
#include "text/exact_decimal.h"
#include "text/significant_digits.h"

// The byte loops below must stay loops: GCC would turn them into calls of
// memset and memmove, which cost more than the few bytes they move.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("no-tree-loop-distribute-patterns")
#endif

namespace vantrel {
namespace {

bool is_upper(char letter) { return letter == 'E' || letter == 'G'; }

// "inf", "nan" and their capitals: three letters.
char *copy_word(char *out, const char *word) {
  std::memcpy(out, word, 3);
  return out + 3;
}

// Puts a point after the leading digit of "de+XX", as '#' asks of an
// exponential form without fraction digits.
char *insert_point_after_first_digit(char *first, char *last) {
  std::memmove(first + 2, first + 1, static_cast<std::size_t>(last - first - 1));
  first[1] = '.';
  return last + 1;
}

// The decimal exponent X of the leading digit of a fixed text without sign
// ("123.4" 2, "0.0056" -3, "0" 0).
int exponent_of_fixed(const char *first, const char *last) {
  const char *point = first;
  while (point != last && *point != '.') ++point;
  if (point - first > 1 || *first != '0') return static_cast<int>(point - first) - 1;
  const char *digit = point == last ? last : point + 1;
  while (digit != last && *digit == '0') ++digit;
  return digit == last ? 0 : -static_cast<int>(digit - point);
}

// %#g: the style that %g would choose, but with the trailing zeros kept and
// the point always present.  The style depends on the exponent X after
// rounding to P digits: fixed with P-1-X decimals when -4 <= X < P.  (glibc
// loses the zeros when rounding carries into a new decade in the exponential
// style, "%#.3g" of 999.9 giving "1.e+03"; C asks for "1.00e+03", written
// here.)  %g's own text makes the choice and gives X; it is never longer
// than the final text, which overwrites it, so nothing past the final text
// is written.
char *alternate_general(char *first, double magnitude, int significant) {
  char *end = exact_general(first, magnitude, significant);
  if (std::memchr(first, 'e', static_cast<std::size_t>(end - first)) != nullptr) {
    end = exact_scientific(first, magnitude, significant - 1);
    return significant == 1 ? insert_point_after_first_digit(first, end) : end;
  }
  const int decimals = significant - 1 - exponent_of_fixed(first, end);
  end = exact_fixed(first, magnitude, decimals);
  if (decimals == 0) *end++ = '.';
  return end;
}

// `value` < 2^53 in decimal: pairs from the end into a small buffer, then
// one or two overlapping moves of a fixed size, so that the length costs
// no branch of its own (scripts' whole parts vary in length).
char *write_whole_number(char *out, std::uint64_t value) {
  char digits[16];
  char *first = digits + 16;
  while (value >= 100) {
    first -= 2;
    std::memcpy(first, &digit_pairs[static_cast<std::size_t>(2 * (value % 100))], 2);
    value /= 100;
  }
  if (value >= 10) {
    first -= 2;
    std::memcpy(first, &digit_pairs[static_cast<std::size_t>(2 * value)], 2);
  } else {
    *--first = static_cast<char>('0' + value);
  }
  const auto length = static_cast<std::size_t>(digits + 16 - first);
  copy_short(out, first, length);
  return out + length;
}

// %f in integer arithmetic, far quicker than an exact expansion of the
// value: x = m * 2^-s splits exactly into a whole part m >> s and a fraction
// k / 2^s, and k * 10^precision / 2^s, rounded half to even, gives the
// decimals, the product taken in 128 bits.  That covers the short
// precisions and ordinary magnitudes scripts use ("%.1f", "%8.3f": up to 13
// decimals, 2^-11 <= x < 2^53); returns nullptr otherwise.
constexpr int fixed_from_integers_limit = 13;  // the most decimals taken
char *fixed_from_integers(char *first, double magnitude, int precision) {
  if (precision > fixed_from_integers_limit) return nullptr;
  const std::uint64_t pattern = std::bit_cast<std::uint64_t>(magnitude);
  const auto biased = static_cast<int>(pattern >> 52);
  if (biased == 0) return nullptr;  // zero and subnormals: left to the exact expansion
  const std::uint64_t mantissa = (pattern & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int shift = 1075 - biased;  // x = mantissa * 2^-shift
  if (shift <= 0 || shift >= 64) return nullptr;
  const std::uint64_t scale = integer_powers_of_ten[static_cast<std::size_t>(precision)];
  const std::uint64_t whole = mantissa >> shift;
  const std::uint64_t fraction = mantissa & ((std::uint64_t{1} << shift) - 1);
  // k * 10^precision in 128 bits (below 2^107), split at bit `shift`.
  const unsigned128 scaled = multiply_full(fraction, scale);
  std::uint64_t decimals = (scaled.high << (64 - shift)) | (scaled.low >> shift);
  const std::uint64_t rest = scaled.low & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  // Ties go to an even last digit, which is the whole part's when there are
  // no decimals.
  const std::uint64_t last_digit = precision == 0 ? whole : decimals;
  std::uint64_t rounded_whole = whole;
  if (rest > half || (rest == half && (last_digit & 1) != 0)) {
    if (precision == 0) {
      ++rounded_whole;
    } else if (++decimals == scale) {
      decimals = 0;
      ++rounded_whole;
    }
  }
  char *end = write_whole_number(first, rounded_whole);
  if (precision == 0) return end;
  *end++ = '.';
  for (int i = precision - 1; i >= 0; --i) {
    end[i] = static_cast<char>('0' + decimals % 10);
    decimals /= 10;
  }
  return end + precision;
}

// The digits of a finite, non-negative value, without sign or padding.
char *format_digits(char *first, double magnitude, const conversion_spec &conversion) {
  const int precision = conversion.precision < 0 ? 6 : conversion.precision;
  char *end = nullptr;
  switch (conversion.letter) {
    case 'f':
      end = fixed_from_integers(first, magnitude, precision);
      if (end == nullptr) end = exact_fixed(first, magnitude, precision);
      if (precision == 0 && conversion.alternate) *end++ = '.';
      return end;
    case 'e':
    case 'E':
      end = write_scientific(first, magnitude, precision + 1);
      if (end == nullptr) end = exact_scientific(first, magnitude, precision);
      return precision == 0 && conversion.alternate ? insert_point_after_first_digit(first, end) : end;
    default: {
      // %g counts significant digits, and a precision of 0 means 1.
      const int significant = precision == 0 ? 1 : precision;
      if (conversion.alternate) return alternate_general(first, magnitude, significant);
      if (char *written = write_general(first, magnitude, significant)) return written;
      return exact_general(first, magnitude, significant);
    }
  }
}

// Padding and the moves it needs are mostly a few bytes, where a call into
// the C library costs more than the bytes: short runs go byte by byte (GCC
// is kept from turning those loops back into calls, at the top of the file).
constexpr std::ptrdiff_t short_run = 32;

char *fill(char *out, char c, std::ptrdiff_t count) {
  if (count <= 0) return out;
  if (count > short_run) {
    std::memset(out, c, static_cast<std::size_t>(count));
    return out + count;
  }
  for (char *const end = out + count; out != end;) *out++ = c;
  return out;
}

// Copies [from, from + count) to `to`, rising; `to` is at or below `from`,
// or past its end.
void copy_rising(char *to, const char *from, std::ptrdiff_t count) {
  if (count > short_run) {
    std::memmove(to, from, static_cast<std::size_t>(count));
    return;
  }
  for (std::ptrdiff_t i = 0; i < count; ++i) to[i] = from[i];
}

// Moves [from, from + count) up to `to` > from, falling, for an overlap.
void move_up(char *to, const char *from, std::ptrdiff_t count) {
  if (count > short_run) {
    std::memmove(to, from, static_cast<std::size_t>(count));
    return;
  }
  for (std::ptrdiff_t i = count - 1; i >= 0; --i) to[i] = from[i];
}

// Moves the text [first, last) right by `padding` (> 0) and fills the gap
// with `c`; returns the new end.  The bytes beyond `last` are written in
// rising order, continuing from `last`: a host that gave too small a buffer
// meets its end (and the guard page a careful host puts there) before
// anything further away is touched, as when padding was written first.
char *pad_before(char *first, char *last, std::ptrdiff_t padding, char c) {
  const std::ptrdiff_t length = last - first;
  // The text's bytes that land beyond `last` start at `split`.
  char *const split = padding > length ? first + padding : last;
  fill(last, c, split - last);
  copy_rising(split, split - padding, last + padding - split);
  move_up(first + padding, first, split - padding - first);
  fill(first, c, std::min(padding, length));
  return last + padding;
}

}  // namespace

char *format_conversion(char *out, double value, const conversion_spec &conversion) {
  // printf writes "-" for every value whose sign bit is set, -0.0 and -nan
  // included.
  const char sign = std::signbit(value)     ? '-'
                    : conversion.plus_sign  ? '+'
                    : conversion.space_sign ? ' '
                                            : '\0';
  char *const body = sign != '\0' ? out + 1 : out;
  const bool finite = std::isfinite(value);
  char *end = nullptr;
  if (std::isnan(value)) {
    end = copy_word(body, is_upper(conversion.letter) ? "NAN" : "nan");
  } else if (!finite) {
    end = copy_word(body, is_upper(conversion.letter) ? "INF" : "inf");
  } else {
    end = format_digits(body, vantrel::magnitude(value), conversion);
    assert(end <= out + longest_conversion_text(conversion));
    if (is_upper(conversion.letter)) std::replace(body, end, 'e', 'E');
  }
  if (sign != '\0') *out = sign;
  const std::ptrdiff_t padding = conversion.width - (end - out);
  if (padding <= 0) return end;
  if (conversion.left_justify) return fill(end, ' ', padding);
  // '0' pads between the sign and the digits, but never an infinity or NaN;
  // spaces go before the sign.
  const bool zeros = conversion.zero_pad && finite;
  return pad_before(zeros ? body : out, end, padding, zeros ? '0' : ' ');
}

}  // namespace vantrel
