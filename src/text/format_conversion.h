// One printf-style conversion of a real (e E f g G with flags, width and
// precision), written as glibc's printf writes it in the "C" locale.
#pragma once

#include <cstddef>

namespace vantrel {

struct conversion_spec {
  bool left_justify = false;  // '-'
  bool plus_sign = false;     // '+'
  bool space_sign = false;    // ' '
  bool alternate = false;     // '#': keep the point, and for g/G the zeros
  bool zero_pad = false;      // '0'
  int width = 0;
  int precision = -1;  // -1: none given, 6 by default
  char letter = 'g';
};

// Widths and precisions above this make a conversion unsupported, which
// bounds what one conversion can write.
inline constexpr int conversion_limit = 9999;

// The longest text one conversion writes, as the header states it: the
// sign, for f the 309 integer digits of DBL_MAX, the point and the
// precision's digits; for e, E, g, G one digit, the point, the precision's
// digits and "e+308"; and never less than the width.
constexpr std::size_t longest_conversion_text(const conversion_spec &conversion) {
  const int precision = conversion.precision < 0 ? 6 : conversion.precision;
  const int text = (conversion.letter == 'f' ? 311 : 8) + precision;
  return static_cast<std::size_t>(conversion.width > text ? conversion.width : text);
}

// Writes the conversion of `value` to `out`, which holds at least
// longest_conversion_text(conversion) bytes; returns the end of the text
// (no terminator).  Nothing past the text itself is written.
char *format_conversion(char *out, double value, const conversion_spec &conversion);

}  // namespace vantrel
