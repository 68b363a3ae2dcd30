// One printf-style conversion of a real (e E f g G with flags, width and
// precision), written as glibc's printf writes it in the "C" locale.
#pragma once

#include <cstddef>

namespace vantrel {

struct Conversion {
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

// The longest text one conversion writes, padding aside: sign, the 309
// integer digits of DBL_MAX in %f, the point and the precision's digits.
inline constexpr std::size_t conversion_text_limit = 1 + 309 + 1 + conversion_limit;

// Writes the conversion of `value` to `out`, which holds at least
// max(width, conversion_text_limit) bytes; returns the end of the text
// (no terminator).
char *format_conversion(char *out, double value, const Conversion &conversion);

// Writes `value` with `digits` (> 0) significant digits as printf("%.*g")
// does; `out` holds at least min(digits, 767) + 7 bytes.
char *format_significant(char *out, double value, int digits);

}  // namespace vantrel
