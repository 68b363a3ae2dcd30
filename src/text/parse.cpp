// Text to real: what C's strtod reads in the "C" locale, whatever locale the
// process has set.
//
// Method: one forward scan finds the longest prefix that forms a number and
// sums its digits as it goes: byte by byte, and a long run of digits in
// aligned 8-byte words, eight digits a step.  An aligned word never crosses
// a page, and no word outside those holding the text's bytes is read (see
// sum_digit_words); everything else is read byte by byte, up to the
// terminator at most.  (A mantissa of more than 19 digits is summed again,
// eight at a time, from bytes the scan has seen.)  Decimal numbers are rounded
// by Clinger's fast path or the Eisel-Lemire step, and the few texts these
// cannot decide by an exact comparison with a midpoint (read_exactly);
// hexadecimal numbers are rounded here, once, from a 64-bit mantissa and a
// sticky bit.
#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <limits>

#include "math/core/binary64.h"
#include "platform/fp_environment.h"
#include "platform/internal.h"
#include "text/decimal_to_binary.h"
#include "text/exact_decimal.h"

namespace vantrel {
namespace {

constexpr bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
// The digit's value, or 10 or more for any other byte.
constexpr unsigned digit_value(char c) { return static_cast<unsigned char>(c) - unsigned{'0'}; }
constexpr char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

constexpr int hex_value(char c) {
  if (is_digit(c)) return c - '0';
  const char l = lower(c);
  return (l >= 'a' && l <= 'f') ? l - 'a' + 10 : -1;
}

// Matches `word` (lower case) against the text, ignoring case; stops at the
// first mismatch, so the terminator ends the comparison.
const char *match_word(const char *text, const char *word) {
  for (; *word != '\0'; ++text, ++word) {
    if (lower(*text) != *word) return nullptr;
  }
  return text;
}

double with_sign(double magnitude, bool negative) {
  return negative ? vantrel::negated(magnitude) : magnitude;
}

// An exponent written beyond this saturates, which keeps the arithmetic in
// 64 bits: the text's digits shift the total by at most 4 times their count,
// below 2^50 for any text that fits in memory, so a saturated exponent still
// decides the total's sign and lies far beyond every binary64 value.
constexpr std::int64_t exponent_limit = 100'000'000'000'000'000;

// Reads an exponent's digits after its letter ("e+12", "p-3").  Returns
// nullptr when no digit follows, in which case the letter is not part of the
// number.
const char *parse_exponent(const char *text, std::int64_t &exponent) {
  bool negative = false;
  if (*text == '+' || *text == '-') negative = (*text++ == '-');
  unsigned digit = digit_value(*text);
  if (digit >= 10) return nullptr;
  // Two digits, most exponents, cannot reach the limit.
  std::int64_t value = digit;
  if ((digit = digit_value(*++text)) < 10) {
    value = value * 10 + digit;
    while ((digit = digit_value(*++text)) < 10) {
      if (value < exponent_limit) value = value * 10 + digit;
    }
  }
  exponent = negative ? -value : value;
  return text;
}

// Rounds mantissa * 2^exponent (mantissa != 0) to binary64, to nearest with
// ties to even; `sticky` says that nonzero bits were dropped below the
// mantissa.  One rounding step, so subnormals are not rounded twice.
double round_binary(std::uint64_t mantissa, std::int64_t exponent, bool sticky) {
  assert(mantissa != 0);
  const int leading = std::countl_zero(mantissa);
  mantissa <<= leading;
  exponent -= leading;
  // The value is now 1.f * 2^(exponent + 63) with the top bit of mantissa set.
  const std::int64_t binary_exponent = exponent + 63;
  if (binary_exponent > 1023) return std::numeric_limits<double>::infinity();
  // Bits dropped from the 64-bit mantissa: 11 for a normal number, more as
  // the value sinks into the subnormal range.
  const std::int64_t shift = binary_exponent >= -1022 ? 11 : 11 + (-1022 - binary_exponent);
  if (shift > 64) return 0.0;  // below half the smallest subnormal
  const auto drop = static_cast<int>(shift);
  const std::uint64_t kept = drop == 64 ? 0 : mantissa >> drop;
  const std::uint64_t rest = drop == 64 ? mantissa : mantissa & ((std::uint64_t{1} << drop) - 1);
  const std::uint64_t half = std::uint64_t{1} << (drop - 1);
  const bool round_up = rest > half || (rest == half && (sticky || (kept & 1) != 0));
  // The biased exponent field minus one, plus the mantissa with its leading
  // bit, gives the pattern; a carry out of the mantissa lands in the
  // exponent field, reaching the infinity pattern past DBL_MAX.
  const std::uint64_t field =
      binary_exponent >= -1022 ? static_cast<std::uint64_t>(binary_exponent + 1022) : 0;
  return std::bit_cast<double>((field << 52) + kept + (round_up ? 1 : 0));
}

// Reads the hexadecimal number after "0x"; returns nullptr when no hex digit
// follows, and then the text reads as the number 0.
[[gnu::noinline, gnu::cold]] const char *parse_hexadecimal(const char *text, double &value) {
  std::uint64_t mantissa = 0;
  std::int64_t exponent = 0;
  bool sticky = false;
  bool any_digit = false;
  bool after_point = false;
  for (;; ++text) {
    if (*text == '.' && !after_point) {
      after_point = true;
      continue;
    }
    const int digit = hex_value(*text);
    if (digit < 0) break;
    any_digit = true;
    // Up to 60 bits are kept exactly; later digits only set the sticky bit.
    if (mantissa < (std::uint64_t{1} << 60)) {
      mantissa = mantissa * 16 + static_cast<unsigned>(digit);
      if (after_point) exponent -= 4;
    } else {
      sticky |= digit != 0;
      if (!after_point) exponent += 4;
    }
  }
  if (!any_digit) return nullptr;
  if (*text == 'p' || *text == 'P') {
    std::int64_t power = 0;
    if (const char *end = parse_exponent(text + 1, power)) {
      text = end;
      exponent += power;
    }
  }
  value = mantissa == 0 ? 0.0 : round_binary(mantissa, exponent, sticky);
  return text;
}

// Powers of ten that binary64 holds exactly.
constexpr double exact_powers_of_ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The value of the eight digits in `chunk`, the first at the lowest byte,
// by merging neighbours: pairs into 16-bit lanes, then quads into 32-bit
// lanes, then the two quads, three multiplications in place of a chain of
// eight.
constexpr std::uint64_t eight_digits_value(std::uint64_t chunk) {
  chunk -= 0x3030303030303030u;                                       // bytes d0 d1 ... d7, d0 lowest
  chunk = (chunk * 10 + (chunk >> 8)) & 0x00FF00FF00FF00FFu;          // lanes d0d1, d2d3, ...
  chunk = ((chunk * (100 * 65536 + 1)) >> 16) & 0x0000FFFF0000FFFFu;  // lanes d0..d3, d4..d7
  return (chunk * (std::uint64_t{10000} << 32 | 1)) >> 32;
}

// Eight bytes from `text` as one word, the first at the lowest byte.
std::uint64_t little_endian_chunk(const char *text) {
  std::uint64_t chunk = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&chunk, text, sizeof chunk);
  } else {
    for (int i = 7; i >= 0; --i) chunk = (chunk << 8) | static_cast<unsigned char>(text[i]);
  }
  return chunk;
}

// The value of `count` (<= 19) bytes known to be digits.
std::uint64_t digits_value(const char *text, std::ptrdiff_t count, std::uint64_t value = 0) {
  for (; count >= 8; text += 8, count -= 8)
    value = value * 100000000 + eight_digits_value(little_endian_chunk(text));
  for (; count > 0; ++text, --count) value = value * 10 + static_cast<unsigned>(*text - '0');
  return value;
}

// An aligned word as loaded, its byte at the lowest address made the lowest
// whatever the machine's byte order: the word loops below then read the
// same digits on either order.
constexpr std::uint64_t first_byte_lowest(std::uint64_t word) {
  static_assert(std::endian::native == std::endian::little || std::endian::native == std::endian::big,
                "the word loops know the two byte orders");
  if constexpr (std::endian::native == std::endian::big) return __builtin_bswap64(word);
  return word;
}

// Bit 7 of each byte of the result is set where that byte of `word` is not
// a digit '0'..'9'.  Each byte is tested on its own: its low seven bits plus
// 0x50 reach bit 7 from '0' (0x30) up, plus 0x46 from ':' (0x3A) up, and
// neither sum carries out of its byte; a byte with bit 7 set is no digit.
constexpr std::uint64_t non_digit_bytes(std::uint64_t word) {
  constexpr std::uint64_t low_bits = 0x7F7F7F7F7F7F7F7Fu;
  constexpr std::uint64_t top_bits = 0x8080808080808080u;
  const std::uint64_t low = word & low_bits;
  const std::uint64_t from_zero = low + 0x5050505050505050u;
  const std::uint64_t past_nine = low + 0x4646464646464646u;
  return (word | past_nine | ~from_zero) & top_bits;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VANTREL_SANITIZED_LOADS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VANTREL_SANITIZED_LOADS 1
#endif
#endif

constexpr std::uint64_t small_powers_of_ten[] = {1,      10,      100,      1000,     10000,
                                                 100000, 1000000, 10000000, 100000000};

// Sums the digits from `text` into `value` while whole aligned 8-byte words
// of them follow, and returns where it stopped: the rest of the run, fewer
// than eight digits, is left to a byte-wise loop.  With `head`, the first
// word is the one holding `text`, its bytes before `text` taken as '0';
// otherwise `text` is 8-byte aligned.
//
// An aligned word never crosses a page, and a word is read only when it
// holds `text` or the one before it holds digits only: so it holds a byte
// of the run or the byte ending it, and no word past the terminator's is
// read.  The bytes loaded outside the text never decide anything: a word
// with a non-digit is not taken, and the bytes before `text` are replaced.
// A sanitizer would report a word where the text's storage ends inside it,
// so these loads are left unchecked, and sum_digit_run checks the bytes
// the scan used.
//
// Each word is taken with its first byte lowest (first_byte_lowest), so
// that the masks and shifts below mean the same on either byte order.
#if VANTREL_SANITIZED_LOADS
__attribute__((no_sanitize("address", "thread")))
#else
[[gnu::always_inline]] inline
#endif
const char *
sum_digit_words(const char *text, std::uint64_t &value, bool head) {
  using AlignedWord [[gnu::may_alias]] = std::uint64_t;
  constexpr std::uint64_t zeros = 0x3030303030303030u;
  const auto address = reinterpret_cast<std::uintptr_t>(text);
  const auto *word = reinterpret_cast<const AlignedWord *>(address & ~std::uintptr_t{7});
  if (head) {
    const auto before = static_cast<unsigned>(address & 7);
    // The low `before` bytes set; two shifts, since one by 64 is undefined.
    const std::uint64_t below = ~((~std::uint64_t{0} << (4 * before)) << (4 * before));
    const std::uint64_t bytes = (first_byte_lowest(*word) & ~below) | (zeros & below);
    if (non_digit_bytes(bytes) != 0) return text;
    value = value * small_powers_of_ten[8 - before] + eight_digits_value(bytes);
    ++word;
  }
  for (;; ++word) {
    const std::uint64_t bytes = first_byte_lowest(*word);
    if (non_digit_bytes(bytes) != 0) return reinterpret_cast<const char *>(word);
    value = value * 100000000 + eight_digits_value(bytes);
  }
}

// Sums the run of digits at `text` into `value` (modulo 2^64) and returns
// its end.  An integer part, mostly short, goes byte by byte up to the
// next 8-byte boundary first, and only a run that reaches it pays for a
// word; a fraction starts with the word holding `text`.  Both end byte by
// byte.
[[gnu::always_inline]] inline const char *sum_digit_run(const char *text, std::uint64_t &value,
                                                        bool fraction) {
  unsigned digit = 0;
  if (!fraction) {
    const auto address = reinterpret_cast<std::uintptr_t>(text);
    for (auto lead = 8 - (address & 7); lead != 0; --lead, ++text) {
      if ((digit = digit_value(*text)) >= 10) return text;
      value = value * 10 + digit;
    }
  }
  const char *const words_end = sum_digit_words(text, value, fraction);
#if VANTREL_SANITIZED_LOADS
  // Every byte the word loop used, as checked loads: a text that runs past
  // its storage is reported at its first byte beyond, as a byte-wise scan's
  // would be.
  for (const volatile char *byte = text; byte < words_end; ++byte) static_cast<void>(*byte);
#endif
#pragma GCC unroll 7
  // The word at words_end holds a non-digit, so at most seven digits
  // follow, each with a test of its own: the branch predictor then learns
  // where runs end from the branch's place, not from a loop's history.
  for (int i = 0; i < 7; ++i) {
    if ((digit = digit_value(words_end[i])) >= 10) return words_end + i;
    value = value * 10 + digit;
  }
  return words_end + 7;
}

const char *skip_zeros(const char *text, const char *last) {
  while (text != last && *text == '0') ++text;
  return text;
}

// The exact path.  The text's value V lies within one unit in the last
// place of `candidate` (the rounding of w * 10^q, or of the product's
// approximation of it); V is compared exactly with the midpoint above the
// candidate, moving up while V lies above it (or on it with an odd
// candidate: ties go to even), and when it did not move, with the midpoint
// below, moving down alike.  A midpoint M = n 2^g has a finite decimal
// expansion of at most 1,100 places, 768 of them significant; V's digits
// are compared with M's place by place from the leading one, and once M's
// expansion has ended, V > M if and only if one of V's remaining digits is
// not 0, which a word-at-a-time search settles.  So V's digits are read
// once past what the scan read, and no further than M's expansion and the
// first non-zero byte after it; the frame holds M's expansion (about 300
// bytes).  Integer arithmetic only: the result is the same in every
// rounding mode.
struct decimal_text {
  const char *first;  // the integer digits [first, integer_end)
  const char *integer_end;
  const char *fraction;  // the fraction digits [fraction, fraction_end)
  const char *fraction_end;
  std::int64_t power;  // the value is (integer digits . fraction digits) 10^power
};

// Whether a byte of [from, to) is a digit other than 0 (all are digits):
// 32 bytes a step, their differences from "0000" or'ed into one test.
bool any_non_zero(const char *from, const char *to) {
  constexpr std::uint64_t zeros = 0x3030303030303030u;
  for (; to - from >= 32; from += 32) {
    std::uint64_t words[4];
    std::memcpy(words, from, 32);
    if (((words[0] ^ zeros) | (words[1] ^ zeros) | (words[2] ^ zeros) | (words[3] ^ zeros)) != 0) return true;
  }
  for (; to - from >= 8; from += 8) {
    std::uint64_t word;
    std::memcpy(&word, from, 8);
    if (word != zeros) return true;
  }
  for (; from != to; ++from) {
    if (*from != '0') return true;
  }
  return false;
}

// The sign of V - n 2^g (n > 0).
int compare_with_dyadic(const decimal_text &text, std::uint64_t n, int g) {
  // V's first significant digit and its place.
  const char *digit = skip_zeros(text.first, text.integer_end);
  bool in_fraction = digit == text.integer_end;
  std::int64_t place = text.power + (text.integer_end - digit) - 1;
  if (in_fraction) {
    digit = skip_zeros(text.fraction, text.fraction_end);
    place = text.power - 1 - (digit - text.fraction);
  }
  expansion m(n, g);
  std::int64_t m_place = m.integer_length() - 1;
  if (m.integer_length() == 0) m_place -= m.skip_zeros();  // M > 0, so a digit comes
  int m_digit = m.next();
  if (place != m_place) return place > m_place ? 1 : -1;
  for (;;) {
    if (in_fraction ? digit == text.fraction_end : digit == text.integer_end) {
      if (!in_fraction) {
        in_fraction = true;
        digit = text.fraction;
        continue;
      }
    }
    const bool text_ended = in_fraction && digit == text.fraction_end;
    const int v_digit = text_ended ? 0 : *digit - '0';
    if (v_digit != m_digit) return v_digit > m_digit ? 1 : -1;
    if (!text_ended) ++digit;
    if (m.rest_is_zero()) {
      if (text_ended) return 0;
      const bool more = in_fraction ? any_non_zero(digit, text.fraction_end)
                                    : any_non_zero(digit, text.integer_end) ||
                                          any_non_zero(text.fraction, text.fraction_end);
      return more ? 1 : 0;
    }
    m_digit = m.next();
  }
}

// The midpoint above the finite non-negative pattern p, as n 2^g.
void midpoint_above(std::uint64_t p, std::uint64_t &n, int &g) {
  const auto biased = static_cast<int>(p >> 52);
  const std::uint64_t field = p & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t mantissa = biased != 0 ? field | (std::uint64_t{1} << 52) : field;
  n = 2 * mantissa + 1;
  g = (biased != 0 ? biased - 1075 : -1074) - 1;
}

// The midpoint below the positive finite pattern p: a quarter of p's unit
// below p at a power of two above the smallest normal, where the spacing
// below is half the spacing above.
void midpoint_below(std::uint64_t p, std::uint64_t &n, int &g) {
  const auto biased = static_cast<int>(p >> 52);
  const std::uint64_t field = p & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t mantissa = biased != 0 ? field | (std::uint64_t{1} << 52) : field;
  const int e = biased != 0 ? biased - 1075 : -1074;
  if (field == 0 && biased > 1) {
    n = 4 * mantissa - 1;
    g = e - 2;
  } else {
    n = 2 * mantissa - 1;
    g = e - 1;
  }
}

// `candidate_at_most` says that V rounds to the candidate or above.
[[gnu::noinline, gnu::cold]] double read_exactly(const decimal_text &text, double candidate,
                                                 bool candidate_at_most) {
  constexpr std::uint64_t infinity = 0x7FF0000000000000u;
  std::uint64_t p = std::bit_cast<std::uint64_t>(candidate);
  if (p == infinity) p = infinity - 1;  // decided against the midpoint above DBL_MAX
  std::uint64_t n = 0;
  int g = 0;
  bool moved = false;
  while (p != infinity) {
    midpoint_above(p, n, g);
    const int order = compare_with_dyadic(text, n, g);
    if (order < 0 || (order == 0 && (p & 1) == 0)) break;
    ++p;
    moved = true;
  }
  while (!moved && !candidate_at_most && p != 0) {
    midpoint_below(p, n, g);
    const int order = compare_with_dyadic(text, n, g);
    if (order > 0 || (order == 0 && (p & 1) == 0)) break;
    --p;
  }
  return std::bit_cast<double>(p);
}

// A long mantissa (more than 19 digits in all, leading zeros included) as
// its leading 19 significant digits w, so that the text reads as
// (w + f) * 10^q with f in [0, 1).
struct leading_digits {
  std::uint64_t w = 0;  // 0 for a mantissa of zeros only
  std::int64_t q = 0;
  bool left_out = false;  // whether digits were dropped
};

[[gnu::noinline]] leading_digits read_leading_digits(const char *first, const char *integer_end,
                                                     const char *fraction, const char *fraction_end,
                                                     std::int64_t power) {
  leading_digits result;
  const char *const significant = skip_zeros(first, integer_end);
  const std::ptrdiff_t integer_digits = integer_end - significant;
  const std::ptrdiff_t fraction_digits = fraction_end - fraction;
  if (integer_digits > 0) {
    if (integer_digits > 19) {
      result.w = digits_value(significant, 19);
      result.q = power + integer_digits - 19;
      result.left_out = true;
    } else {
      const std::ptrdiff_t taken = std::min<std::ptrdiff_t>(19 - integer_digits, fraction_digits);
      result.w = digits_value(fraction, taken, digits_value(significant, integer_digits));
      result.q = power - taken;
      result.left_out = taken < fraction_digits;
    }
    return result;
  }
  const char *const fraction_significant = skip_zeros(fraction, fraction_end);
  if (fraction_significant == fraction_end) return result;
  const std::ptrdiff_t fraction_zeros = fraction_significant - fraction;
  const std::ptrdiff_t count = fraction_end - fraction_significant;
  const std::ptrdiff_t taken = std::min<std::ptrdiff_t>(19, count);
  result.w = digits_value(fraction_significant, taken);
  result.q = power - fraction_zeros - taken;
  result.left_out = taken < count;
  return result;
}

// Scans a decimal number, or a hexadecimal one after "0x", and converts it.
// Returns nullptr when no digit is found.
//
// One scan finds the digits, the point and the exponent, and sums the
// digits as it goes: with at most 19 of them the sum is exact, and the text
// reads as w * 10^q.  A longer mantissa takes its leading 19 significant
// digits as w, and reads as (w + f) * 10^q with f in [0, 1).  Clinger's
// fast path, then Eisel-Lemire on w (and on w + 1 when digits were left
// out: both rounding alike decides every value between), decide nearly
// every text; the exact path takes the rest.
const char *parse_decimal(const char *text, double &value) {
  const char *const first = text;
  std::uint64_t w = 0;  // wraps past 19 digits, and is then taken again
  text = sum_digit_run(text, w, /*fraction=*/false);
  const char *const integer_end = text;
  const char *fraction = text;
  if (*text == '.') [[likely]] {
    fraction = ++text;
    text = sum_digit_run(text, w, /*fraction=*/true);
  } else if ((*text | 0x20) == 'x' && text == first + 1 && *first == '0') [[unlikely]] {
    // "0x" or "0X" ((c | 0x20) == 'x' holds for these two alone): a
    // hexadecimal number, looked for where a decimal one stops after its
    // first digit, so that no other text pays for it.  Without a hex digit
    // after it the text reads as the 0 before it.
    double hexadecimal = 0.0;
    if (const char *end = parse_hexadecimal(text + 1, hexadecimal)) {
      value = hexadecimal;
      return end;
    }
  }
  const char *const fraction_end = text;
  const std::ptrdiff_t fraction_digits = fraction_end - fraction;
  const std::ptrdiff_t digits = (integer_end - first) + fraction_digits;
  if (digits == 0) return nullptr;
  std::int64_t power = 0;
  if ((*text == 'e' || *text == 'E')) {
    if (const char *end = parse_exponent(text + 1, power)) text = end;
  }
  std::int64_t q = power;
  bool left_out = false;
  if (digits <= 19) [[likely]] {
    q -= fraction_digits;
    if (w == 0) [[unlikely]] {
      value = 0.0;
      return text;
    }
    // Clinger: a mantissa below 2^53 and a power of ten up to 10^22 are
    // both exact, so one multiplication or division rounds once,
    // correctly.  It covers most texts a script writes ("3.14", "-1.5e3").
    if (w <= (std::uint64_t{1} << 53) && q >= -22 && q <= 22) {
      const double exact = math::to_double(w);
      value = q < 0 ? exact / exact_powers_of_ten[-q] : exact * exact_powers_of_ten[q];
      return text;
    }
  } else {
    const leading_digits leading = read_leading_digits(first, integer_end, fraction, fraction_end, power);
    if (leading.w == 0) {
      value = 0.0;
      return text;
    }
    w = leading.w;
    q = leading.q;
    left_out = leading.left_out;
  }
  // w < 10^19 and w + 1 <= 10^19, both below 2^64.
  if (q < smallest_power_of_five) [[unlikely]] {
    value = 0.0;
    return text;
  }
  if (q > largest_finite_power_of_ten) [[unlikely]] {
    value = std::numeric_limits<double>::infinity();
    return text;
  }
  double low = 0.0;
  const bool low_decided = eisel_lemire(w, static_cast<int>(q), low);
  if (low_decided) [[likely]] {
    double high = 0.0;
    if (!left_out || (eisel_lemire(w + 1, static_cast<int>(q), high) &&
                      std::bit_cast<std::uint64_t>(high) == std::bit_cast<std::uint64_t>(low))) {
      value = low;
      return text;
    }
  }
  // V >= w 10^q, so V rounds to `low` or above; otherwise the product's
  // approximation, within an ulp of V, is the candidate.
  value = read_exactly({first, integer_end, fraction, fraction_end, power},
                       low_decided ? low : approximate(w, static_cast<int>(q)), low_decided);
  return text;
}

// "inf", "infinity", "nan" and "nan(chars)", in any case.  An unclosed
// "nan(" reads as "nan".  The payload is not kept.
[[gnu::noinline, gnu::cold]] bool parse_special(const char *text, double &value) {
  if (match_word(text, "inf")) {
    value = std::numeric_limits<double>::infinity();
    return true;
  }
  if (match_word(text, "nan")) {
    value = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  return false;
}

double parse_number(const char *text) {
  while (is_space(*text)) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = (*text++ == '-');
  // Each path has a value of its own, so that the decimal one, the quick
  // path, stays in a register.
  double value = 0.0;
  if (parse_decimal(text, value)) return with_sign(value, negative);
  double special = 0.0;
  if (parse_special(text, special)) return with_sign(special, negative);
  return 0.0;
}

}  // namespace
}  // namespace vantrel

namespace {
[[gnu::noinline]] int32_t read_real(double *p1, const char *p2, int32_t, int32_t) {
  vantrel::store_real(p1, 0, vantrel::parse_number(p2));
  return 0;
}
}  // namespace

extern "C" VANTREL_API int32_t VANTREL_CALL efcnv(double *p1, const char *p2, int32_t p3, int32_t p4) {
  return vantrel::in_default_environment<read_real>(p1, p2, p3, p4);
}
