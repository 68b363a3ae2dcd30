// Real to text: with significant digits as printf("%.*g") writes them, as
// the shortest text that reads back, or through a printf-style format.
//
// The host's format never reaches a C library formatter, which would obey
// "%n" and "%s" and the process's locale: it is parsed here, and only the
// conversions e E f g G (with flags, width, precision and an ignored l or L)
// take reals.  Every other '%' is copied as it stands, so a hostile format
// can neither read past the reals its conversions consume nor write more
// than its own text.
//
// Every text is written straight into the output, which holds the longest
// text the header states.  The shortest text is the library's own shortest
// digits (text/shortest_digits.cpp), the significant-digit text one rounding in
// integers (to 30 digits) or the exact expansion (text/exact_decimal.cpp), made
// from eform's own small frame; the format lives in a frame of its own, so
// that the quick modes pay for none of its stack.
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/fp_environment.h"
#include "platform/internal.h"
#include "text/exact_decimal.h"
#include "text/format_conversion.h"
#include "text/shortest_digits.h"
#include "text/significant_digits.h"

namespace vantrel {
namespace {

// The conversions that consume reals; an eleventh is copied as text.
constexpr int max_conversions = 10;

// A format that shares storage with the text it writes is copied first, so
// that it reads as it stood before the call.  The library allocates
// nothing, so the copy is bounded: an overlapping format of this many
// characters or more (its terminator not counted) writes the empty text.
constexpr std::size_t overlapping_format_limit = 1024;

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads decimal digits, saturating just above the limit so that a width of
// 99999999999 neither overflows nor passes.
const char *parse_count(const char *text, int &count) {
  count = 0;
  for (; is_digit(*text); ++text) {
    if (count <= conversion_limit) count = count * 10 + (*text - '0');
  }
  return text;
}

// Parses the conversion after a '%'.  Returns the end of the conversion, or
// nullptr when the text there is not a supported, complete conversion.
const char *parse_conversion(const char *text, conversion_spec &conversion) {
  for (;; ++text) {
    switch (*text) {
      case '-': conversion.left_justify = true; continue;
      case '+': conversion.plus_sign = true; continue;
      case ' ': conversion.space_sign = true; continue;
      case '#': conversion.alternate = true; continue;
      case '0': conversion.zero_pad = true; continue;
      default: break;
    }
    break;
  }
  text = parse_count(text, conversion.width);
  if (*text == '.') text = parse_count(text + 1, conversion.precision);
  if (conversion.width > conversion_limit || conversion.precision > conversion_limit) return nullptr;
  if (*text == 'l' || *text == 'L') ++text;
  switch (*text) {
    case 'e':
    case 'E':
    case 'f':
    case 'g':
    case 'G': conversion.letter = *text; return text + 1;
    default: return nullptr;
  }
}

// The format read once: where each conversion that takes a real starts
// (at its '%') and ends, the format's length, and the longest text it can
// write, as the header states it.
// The slots are left unconstructed and each conversion is built where it is
// found, so that a format of one conversion does not pay for ten.
union ConversionSlot {
  ConversionSlot() {}
  conversion_spec conversion;
};

struct parsed_format {
  ConversionSlot slots[max_conversions];
  std::size_t starts[max_conversions];
  std::size_t ends[max_conversions];
  int count = 0;
  std::size_t length = 0;
  std::size_t longest = 0;
};

void parse_format(const char *format, parsed_format &parsed) {
  std::size_t at = 0;
  std::size_t literal = 0;  // format bytes outside conversions
  while (format[at] != '\0') {
    if (format[at] != '%' || parsed.count == max_conversions) {
      ++at;
      ++literal;
      continue;
    }
    if (format[at + 1] == '%') {
      at += 2;
      literal += 2;
      continue;
    }
    conversion_spec &conversion = parsed.slots[parsed.count].conversion;
    conversion = conversion_spec{};
    const char *end = parse_conversion(format + at + 1, conversion);
    if (end == nullptr) {
      ++at;  // copied as it stands; scanning goes on after it
      ++literal;
      continue;
    }
    parsed.starts[parsed.count] = at;
    at = static_cast<std::size_t>(end - format);
    parsed.ends[parsed.count] = at;
    parsed.longest += longest_conversion_text(conversion);
    ++parsed.count;
  }
  parsed.length = at;
  parsed.longest += literal;
}

// Copies format text outside conversions, "%%" as "%".  After the tenth
// conversion the rest of the format is such text.
char *copy_literal(char *out, const char *first, const char *last) {
  while (first != last) {
    const char c = *first++;
    *out++ = c;
    if (c == '%' && first != last && *first == '%') ++first;
  }
  return out;
}

// The number of bytes copy_literal writes for the same text.
std::size_t literal_length(const char *first, const char *last) {
  std::size_t length = 0;
  while (first != last) {
    const char c = *first++;
    ++length;
    if (c == '%' && first != last && *first == '%') ++first;
  }
  return length;
}

// The exact length of one conversion's text, found by writing it into
// `scratch` with a precision that keeps it short and adding back what that
// precision left out.  Padding adds only its count, and past these
// precisions a finite value's text grows by one zero a digit:
//  - %e and %g: a binary64 value has at most 767 significant digits, so
//    from 767 on nothing is rounded and the exponent stays; %g drops the
//    zeros after the digits, %#g keeps them (and its style stays too: the
//    exponent is at most 308);
//  - %f: past 17 decimals the whole part no longer changes, since a value
//    below 2^53 lies at least 2^-53 below the next whole number, more than
//    the 5e-18 that could round it up (and above 2^53 it is whole).
// `scratch` holds the longest of these texts, 8 + 767 bytes for %g.
constexpr int exponential_measure = 766;  // decimals: 767 significant digits
constexpr int fixed_measure = 17;
constexpr int general_measure = 767;
constexpr std::size_t measure_room = 8 + general_measure;

std::size_t conversion_length(double value, const conversion_spec &conversion, char *scratch) {
  conversion_spec shortened = conversion;
  shortened.width = 0;
  const int precision = conversion.precision < 0 ? 6 : conversion.precision;
  const int cap = conversion.letter == 'f'                               ? fixed_measure
                  : conversion.letter == 'e' || conversion.letter == 'E' ? exponential_measure
                                                                         : general_measure;
  std::size_t dropped = 0;
  if (precision > cap) {
    shortened.precision = cap;
    const bool drops_zeros = (conversion.letter == 'g' || conversion.letter == 'G') && !conversion.alternate;
    if (!drops_zeros && std::isfinite(value)) dropped = static_cast<std::size_t>(precision - cap);
  }
  assert(longest_conversion_text(shortened) <= measure_room);
  const auto written =
      static_cast<std::size_t>(format_conversion(scratch, value, shortened) - scratch) + dropped;
  const auto width = static_cast<std::size_t>(conversion.width);
  return written > width ? written : width;
}

// Whether [a, a + a_size) and [b, b + b_size) share a byte, compared as
// addresses since the two need not belong to one object.
bool overlap(const void *a, std::size_t a_size, const void *b, std::size_t b_size) {
  const auto a_first = reinterpret_cast<std::uintptr_t>(a);
  const auto b_first = reinterpret_cast<std::uintptr_t>(b);
  return a_first < b_first + b_size && b_first < a_first + a_size;
}

// The exact length of the text the format writes, without its terminator.
// Nothing is written but `scratch`.
[[gnu::noinline]] std::size_t text_length(const char *format, const parsed_format &parsed,
                                          const double *values, char *scratch) {
  std::size_t length = 0;
  std::size_t at = 0;
  for (int i = 0; i < parsed.count; ++i) {
    length += literal_length(format + at, format + parsed.starts[i]);
    length += conversion_length(values[i], parsed.slots[i].conversion, scratch);
    at = parsed.ends[i];
  }
  return length + literal_length(format + at, format + parsed.length);
}

// A format that is one conversion and nothing else ("%.10f", "%e"), the
// commonest, skips the general reader: it is read whole, and the real
// loaded, before anything is written, so an output that shares storage with
// either changes nothing; the text is what format_text writes for it.
// Returns nullptr, having written nothing, for every other format.
char *format_single_conversion(char *out, const char *format, const double *reals) {
  if (format[0] != '%' || format[1] == '%') return nullptr;
  conversion_spec conversion;
  const char *end = parse_conversion(format + 1, conversion);
  if (end == nullptr || *end != '\0') return nullptr;
  return format_conversion(out, load_real(reals), conversion);
}

[[gnu::noinline]] char *format_text(char *out, const char *format, const double *reals) {
  parsed_format parsed;
  parse_format(format, parsed);
  // Every real is taken before anything is written, since the output may
  // overwrite them.
  double values[max_conversions];
  for (int i = 0; i < parsed.count; ++i) values[i] = load_real(reals, static_cast<std::size_t>(i));
  // The longest text is a bound, far beyond the real text of a long
  // precision: only when that bound reaches the format is the real text
  // measured.  A short format is copied, which is always right; a long one
  // is measured in the same storage and writes the empty text only when the
  // real text and its terminator reach it.
  char copy[overlapping_format_limit];
  static_assert(measure_room <= sizeof copy);
  if (overlap(out, parsed.longest + 1, format, parsed.length + 1)) {
    if (parsed.length < overlapping_format_limit) {
      std::memcpy(copy, format, parsed.length + 1);
      format = copy;
    } else if (overlap(out, text_length(format, parsed, values, copy) + 1, format, parsed.length + 1)) {
      return out;
    }
  }
  std::size_t at = 0;
  for (int i = 0; i < parsed.count; ++i) {
    out = copy_literal(out, format + at, format + parsed.starts[i]);
    out = format_conversion(out, values[i], parsed.slots[i].conversion);
    at = parsed.ends[i];
  }
  return copy_literal(out, format + at, format + parsed.length);
}

// The shortest text that reads back to the same real, as std::to_chars
// writes it: at most 24 characters ("-2.2250738585072014e-308").  One call,
// made straight from eform.
char *format_shortest(char *out, double value) { return write_shortest(out, value); }

// `value` with `digits` (> 0) significant digits as printf("%.*g") writes
// it.  A binary64 value has at most 767 significant decimal digits, and %g
// drops trailing zeros, so the text never needs more than min(digits, 767)
// + 7 bytes.  Up to 30 digits the rounding in integers writes the digits
// of finite non-zero values; the exact expansion writes the rest and the
// rare values that rounding cannot decide.  The sign, "inf" and "nan" as
// printf writes them ("-nan" for a NaN with its sign bit set).
char *format_significant(char *out, double value, int digits) {
  assert(digits > 0);
  const std::uint64_t pattern = std::bit_cast<std::uint64_t>(value);
  if ((pattern & sign_bit) != 0) *out++ = '-';
  const double positive = magnitude(value);
  if (char *end = write_general(out, positive, digits)) return end;
  if ((pattern & ~sign_bit) >= 0x7FF0000000000000u) {
    std::memcpy(out, (pattern & ~sign_bit) == 0x7FF0000000000000u ? "inf" : "nan", 3);
    return out + 3;
  }
  return exact_general(out, positive, digits);
}

}  // namespace
}  // namespace vantrel

namespace {
[[gnu::noinline]] int32_t write_text(char *p1, const char *p2, const double *p3, int32_t p4) {
  char *end = nullptr;
  if (p4 < 0) {
    end = vantrel::format_shortest(p1, vantrel::load_real(p3));
  } else if (p4 > 0) {
    end = vantrel::format_significant(p1, vantrel::load_real(p3), p4);
  } else {
    // The frame of the general reader only for the formats that need it.
    end = vantrel::format_single_conversion(p1, p2, p3);
    if (end == nullptr) end = vantrel::format_text(p1, p2, p3);
  }
  *end = '\0';
  return 0;
}
}  // namespace

extern "C" VANTREL_API int32_t VANTREL_CALL eform(char *p1, const char *p2, const double *p3, int32_t p4) {
  return vantrel::in_default_environment<write_text>(p1, p2, p3, p4);
}
