// The shortest round-trip digits by the Schubfach method (R. Giulietti,
// "The Schubfach way to render doubles", 2020), written for this library
// with its own table of powers of five.
//
// Method.  A finite positive binary64 is x = c 2^q (c < 2^53, q in [-1074,
//   971]).  The decimals that read back as x fill the rounding interval R:
//   from (c - 1/2) 2^q to (c + 1/2) 2^q, both ends included when c is even
//   (a tie then rounds to x), excluded when odd; at a power of two above
//   the smallest normal, where the spacing below is half that above, R
//   starts at (c - 1/4) 2^q instead.
// Step 1.  k = floor(log10 2^q) (floor(log10(3/4 2^q)) at a power of
//   two), so that R's width in units of 10^k, w = 2^q 10^-k (3/4 of that
//   at a power of two), lies in [1, 10).  Then R holds at most one multiple
//   of 10 (width < 10), and at least one of s = floor(x 10^-k) and s + 1
//   (width >= 1).
// Step 2.  Scaled by 4 10^-k, R's ends and x are the values V = cp 2^q
//   10^-k for cp = 4c - 2 (or 4c - 1), 4c and 4c + 2.  10^-k = 5^-k 2^-k
//   and the table holds 5^-k = t 2^e, t in [2^127, 2^128), as T = floor(t)
//   for -k >= 0 and ceil(t) for -k < 0, where t is never an integer; so
//   g = T + 1 for -k >= 0, T for -k < 0, is floor(t) + 1 in both cases:
//   t < g <= t + 1.  With h = q + 128 + e - k (1 to 4, the test checks
//   every q), V = t (cp 2^h) 2^-128, and W = g (cp 2^h) 2^-128, a 192-bit
//   product, exceeds V by less than cp 2^(h-128) < 2^-69.  W's top 64 bits,
//   with bit 0 set when the next 64 are not all zero, are V rounded to odd
//   (its floor, or'ed with 1 when V is no integer): that holds when V is
//   an integer (W's fraction is then below 2^-69) and when V's non-zero
//   fractions lie in [2^-64, 1 - 2^-69].  Where k <= 0, V = cp 2^(q-k)
//   5^-k has a fraction that is a multiple of 2^(q-k), and where k > 0,
//   with q - k >= 0, a multiple of 5^-k: so for q in [-91, 89] (2^(q-k) and
//   5^-k at least 2^-64) the bound holds exactly; beyond, it rests on the
//   paper's bound on how close these scaled values come to integers (the
//   tests and the fuzzer compare every case with std::to_chars).  Rounded
//   to odd, V compares with any integer as V itself does.
// Step 3.  If exactly one of the multiples of 10 around s lies in R, it is
//   the shortest (no other has fewer digits), and the only one of its
//   length.  Otherwise the shortest are among s and s + 1: the one in R,
//   or with both in R the nearer, the even one at a tie, as to_chars
//   breaks ties.  The trailing zeros stay on the digits (16 or 17 of them
//   for a normal value): the text finds them.
// The text.  Far from 1 (decimal exponent below -5 or above 21) the text
//   is exponential whatever the digits, as for most random values: the
//   digits, padded to 17, are split into blocks of four by quotients taken
//   side by side, then into single digits by byte-lane products, eight at
//   a time; the zero bytes at their end count the trailing zeros, and the
//   digits go out in fixed stores that the exponent's cover.  Near 1 the
//   notation depends on the count of digits: the zeros come off by
//   multiplicative divisibility tests, and the few digits are written from
//   the table of pairs.
//
// Integer arithmetic only: the digits depend neither on the rounding mode
// nor on the target (32-bit targets build the products from halves).
#include "text/shortest_digits.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstring>

#include "math/core/unsigned128.h"
#include "platform/internal.h"
#include "text/decimal_digits.h"
#include "text/powers_of_five.h"
#include "text/significant_digits.h"

namespace vantrel {
namespace {

// The digit bytes are stored as integers, the first digit in the lowest
// byte: every target of the library is little-endian.
static_assert(std::endian::native == std::endian::little);

// Top 64 bits of g cp (192 bits), rounded to odd on the 64 below them.
std::uint64_t scaled_to_odd(const unsigned128 &g, std::uint64_t cp) {
  const unsigned128 high = multiply_full(g.high, cp);
  const unsigned128 low = multiply_full(g.low, cp);
  const std::uint64_t middle = high.low + low.high;
  const std::uint64_t top = high.high + (middle < high.low ? 1 : 0);
  return top | (middle != 0 ? 1 : 0);
}

// The digits r of the shortest decimal r 10^k, its trailing zeros kept.
struct scaled_decimal {
  std::uint64_t digits;  // below 10^17; at least 10^15 for a normal value
  int exponent;
};

[[gnu::always_inline]] inline scaled_decimal shortest_scaled(std::uint64_t pattern) {
  assert(pattern != 0 && pattern < 0x7FF0000000000000u);
  const auto biased = static_cast<int>(pattern >> 52);
  const std::uint64_t field = pattern & ((std::uint64_t{1} << 52) - 1);
  const std::uint64_t c = biased != 0 ? field | (std::uint64_t{1} << 52) : field;
  const int q = biased != 0 ? biased - 1075 : -1074;
  // Step 1.
  const bool uneven_spacing = field == 0 && biased > 1;
  const int k =
      uneven_spacing ? floor_log10_of_three_quarters_power_of_two(q) : floor_log10_of_power_of_two(q);
  // Step 2.  -k lies in [-292, 324].
  const scaled_power_of_five &power = powers_of_five[-k - smallest_power_of_five];
  // For -k >= 0, floor(t) + 1 < 2^128: t is 5^-k, an odd integer or not
  // one, never 2^128 - 1 or above.  Added without a branch on k's sign.
  const std::uint64_t bump = std::uint64_t{k <= 0};
  const std::uint64_t g_low = power.low + bump;
  const unsigned128 g{power.high + std::uint64_t{g_low < bump}, g_low};
  const int h = q + 128 + power.exponent - k;
  assert(h >= 1 && h <= 4);
  const std::uint64_t cb = c << 2;
  const std::uint64_t vb = scaled_to_odd(g, cb << h);
  const std::uint64_t vbl = scaled_to_odd(g, (cb - (uneven_spacing ? 1 : 2)) << h);
  const std::uint64_t vbr = scaled_to_odd(g, (cb + 2) << h);
  // Step 3.  R is [vbl, vbr] (or open) in these units, multiples of 10^k
  // are multiples of 4.  Below 10, the multiple of 10 below s is 0, never
  // in R, and the one above has no fewer digits than s.
  const std::uint64_t open = c & 1;  // an odd c excludes R's ends
  const std::uint64_t s = vb >> 2;
  const std::uint64_t below = s / 10 * 10;
  const bool below_in = vbl + open <= below << 2;
  const bool above_in = ((below + 10) << 2) + open <= vbr;
  const bool s_in = vbl + open <= s << 2;
  const bool next_in = ((s + 1) << 2) + open <= vbr;
  // With both in R, the nearer of s and s + 1, whose midpoint is 4s + 2.
  const std::uint64_t midpoint = (s << 2) + 2;
  const bool up = vb > midpoint || (vb == midpoint && (s & 1) != 0);
  const std::uint64_t nearest = s + static_cast<std::uint64_t>((!s_in) | (next_in & up));
  const std::uint64_t multiple_of_ten = below + (below_in ? 0 : 10);
  const bool one_multiple_of_ten = s >= 10 && below_in != above_in;
  return {one_multiple_of_ten ? multiple_of_ten : nearest, k};
}

// Two blocks of four digits (each below 10^4, the first in the low half) as
// their eight digits, one a byte, the first in the lowest byte (not yet
// characters): pairs, then single digits, each split by one multiplication
// across the lanes.  y / 100 is (y 5243) >> 19 for y < 10^4 (5243 / 2^19
// exceeds 1/100 by less than 2.3e-7, and y / 100's fraction is at most
// 0.99), y / 10 is (y 103) >> 10 for y < 100 (103 / 2^10 exceeds 1/10 by
// 5.9e-4); no product reaches the next lane.
constexpr std::uint64_t digit_values_of_halves(std::uint64_t halves) {
  const std::uint64_t hundreds = ((halves * 5243) >> 19) & 0x0000007F0000007Fu;
  const std::uint64_t pairs = hundreds | (halves - hundreds * 100) << 16;
  const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Fu;
  return tens | (pairs - tens * 10) << 8;
}

static_assert(digit_values_of_halves(1234 | std::uint64_t{5678} << 32) == 0x0807060504030201u);
static_assert(digit_values_of_halves(9999 | std::uint64_t{9999} << 32) == 0x0909090909090909u);
static_assert(digit_values_of_halves(9000) == 0x0000000000000009u);

constexpr std::uint64_t zero_characters = 0x3030303030303030u;

// A decimal of 17 digits as characters: the first, then two blocks of
// eight, and the number of significant digits (the rest are zeros).
struct seventeen_digits {
  char first;
  std::uint64_t middle;
  std::uint64_t last;
  int count;
};

seventeen_digits digits_of(std::uint64_t m) {
  assert(m >= 10000000000000000u && m < 100000000000000000u);
  // The blocks of four digits from quotients of m taken side by side, so
  // that no block waits for the one before it.
  const std::uint64_t above_4 = m / 10000;
  const std::uint64_t above_8 = m / 100000000;
  const std::uint64_t above_12 = m / 1000000000000;
  const std::uint64_t first = m / 10000000000000000;
  const std::uint64_t middle =
      digit_values_of_halves((above_12 - first * 10000) | (above_8 - above_12 * 10000) << 32);
  const std::uint64_t last =
      digit_values_of_halves((above_4 - above_8 * 10000) | (m - above_4 * 10000) << 32);
  // A zero digit is a zero byte, and the last digits are the highest bytes.
  const int zeros = std::countl_zero(last) / 8 + (last == 0 ? std::countl_zero(middle) / 8 : 0);
  return {static_cast<char>('0' + first), middle + zero_characters, last + zero_characters, 17 - zeros};
}

void store(char *out, std::uint64_t bytes) { std::memcpy(out, &bytes, 8); }

// The 17 characters, and zeros after them, at `out` (which holds 32 bytes).
void store_digits(char *out, const seventeen_digits &d) {
  out[0] = d.first;
  store(out + 1, d.middle);
  store(out + 9, d.last);
  store(out + 17, zero_characters);
}

// d without its trailing zeros (d > 0, < 10^17), removed 16, 8, 4, 2 and
// 1 at a time.  d is a multiple of 10^j = 2^j 5^j exactly when d times the
// inverse of 5^j modulo 2^64, rotated right by j, is at most (2^64 - 1) /
// 10^j (Granlund and Montgomery), and that rotated product is then the
// quotient: one product a step, no division.
template <int j>
constexpr void remove_zeros(std::uint64_t &d) {
  constexpr std::uint64_t inverse_of_five = 0xCCCCCCCCCCCCCCCDu;  // 5 times it is 1 modulo 2^64
  static_assert(inverse_of_five * 5 == 1);
  std::uint64_t inverse = 1, power = 1;
  for (int i = 0; i < j; ++i) {
    inverse *= inverse_of_five;
    power *= 10;
  }
  const std::uint64_t quotient = std::rotr(d * inverse, j);
  if (quotient <= ~std::uint64_t{0} / power) d = quotient;
}

constexpr std::uint64_t without_trailing_zeros(std::uint64_t d) {
  remove_zeros<16>(d);
  remove_zeros<8>(d);
  remove_zeros<4>(d);
  remove_zeros<2>(d);
  remove_zeros<1>(d);
  return d;
}

static_assert(without_trailing_zeros(12345678901234567) == 12345678901234567);
static_assert(without_trailing_zeros(10000000000000000) == 1);
static_assert(without_trailing_zeros(12300000000000000) == 123);
static_assert(without_trailing_zeros(1000000000000001) == 1000000000000001);
static_assert(without_trailing_zeros(990000000000000) == 99);

// The digits of the exponents' magnitudes, 0 to 324, as characters in the
// low bytes: two, or three from 100 on.
inline constexpr std::array<std::uint32_t, 325> exponent_digits = [] {
  std::array<std::uint32_t, 325> digits{};
  for (std::uint32_t i = 0; i < digits.size(); ++i) {
    const std::uint32_t two = ('0' + i / 10 % 10) | ('0' + i % 10) << 8;
    digits[i] = i < 100 ? two : ('0' + i / 100) | two << 8;
  }
  return digits;
}();

// "e+XX" or "e-XXX" for x in [-324, 308], in two fixed stores that write
// nothing past the text but the terminator's byte.
char *write_exponent(char *out, int x) {
  const auto magnitude = static_cast<unsigned>(x < 0 ? -x : x);
  const std::uint64_t text = 'e' | static_cast<std::uint64_t>(x < 0 ? '-' : '+') << 8 |
                             std::uint64_t{exponent_digits[magnitude]} << 16;
  const auto first_four = static_cast<std::uint32_t>(text);
  const auto last_two = static_cast<std::uint16_t>(text >> 24);  // a 0 past a two-digit exponent
  std::memcpy(out, &first_four, 4);
  std::memcpy(out + 3, &last_two, 2);
  return out + (magnitude >= 100 ? 5 : 4);
}

// The exact whole number c 2^q < 10^22 (q in [1, 21]), as fixed notation
// shows a large whole number: c = high 10^8 + low, and both parts shifted
// stay below 2^48.
char *write_whole(char *out, std::uint64_t c, int q) {
  assert(q >= 1 && q <= 21 && c < (std::uint64_t{1} << 53));
  const std::uint64_t low = (c % 100000000) << q;
  const std::uint64_t upper = ((c / 100000000) << q) + low / 100000000;
  const int length = decimal_length(upper);
  write_digits(out, upper, length);
  write_short_digits(out + length, static_cast<std::uint32_t>(low % 100000000), 8);
  return out + length + 8;
}

}  // namespace

// to_chars chooses between fixed and exponential notation by length, fixed
// at a tie.  Fixed notation shows a whole number above 2^53 exactly, not as
// its shortest digits padded with zeros.
char *write_shortest(char *out, double value) {
  std::uint64_t pattern = std::bit_cast<std::uint64_t>(value);
  // The sign without a branch, which random signs would mispredict: a '-'
  // that the text's first byte overwrites when the sign bit is clear.
  *out = '-';
  out += pattern >> 63;
  pattern &= ~sign_bit;
  if (pattern >= 0x7FF0000000000000u) {
    std::memcpy(out, pattern == 0x7FF0000000000000u ? "inf" : "nan", 3);
    return out + 3;
  }
  if (pattern == 0) {
    *out = '0';
    return out + 1;
  }
  const scaled_decimal shortest = shortest_scaled(pattern);
  // The digits padded to 17, and the leading digit's exponent x.  A normal
  // value's digits number 16 or 17 (s lies in [2^52, 10 2^53)).
  std::uint64_t m = shortest.digits;
  int x = shortest.exponent + 16;
  if (m >= integer_powers_of_ten[15]) [[likely]] {
    const bool sixteen = m < integer_powers_of_ten[16];
    m = sixteen ? m * 10 : m;
    x -= sixteen ? 1 : 0;
  } else {
    const int length = decimal_length(m);
    m *= integer_powers_of_ten[static_cast<std::size_t>(17 - length)];
    x += length - 17;
  }
  if (x < -5 || x > 21) [[likely]] {
    // Exponential notation whatever the digits (fixed would take at least
    // 7 characters more, or x + 1 > 22), as for most random values.
    const seventeen_digits d = digits_of(m);
    const int n = d.count;
    if (n >= 12) [[likely]] {
      // Random values mostly have 15 to 17 digits: the digits go in fixed
      // stores, the zeros past them covered by the exponent (at least four
      // characters and the terminator from n + 1 on).
      out[0] = d.first;
      out[1] = '.';
      store(out + 2, d.middle);
      store(out + 10, d.last);
      return write_exponent(out + n + 1, x);
    }
    char text[32];
    store_digits(text, d);
    out[0] = d.first;
    if (n == 1) return write_exponent(out + 1, x);
    out[1] = '.';
    copy_short(out + 2, text + 1, static_cast<std::size_t>(n - 1));
    return write_exponent(out + n + 1, x);
  }
  // Near 1, the notation depends on the number of digits: the short
  // decimals of scripts, mostly few digits.
  const std::uint64_t digits = without_trailing_zeros(shortest.digits);
  const int n = decimal_length(digits);
  const int exponential_length = n + (n > 1 ? 1 : 0) + 4;
  const int fixed_length = x < 0 ? n + 1 - x : n <= x + 1 ? x + 1 : n + 1;
  if (fixed_length > exponential_length) {
    write_digits(out + 1, digits, n);
    out[0] = out[1];
    if (n == 1) return write_exponent(out + 1, x);
    out[1] = '.';
    return write_exponent(out + n + 1, x);
  }
  if (x < 0) {
    // "0.", then -x - 1 zeros (at most three), then the digits.
    *out++ = '0';
    *out++ = '.';
    for (int i = x + 1; i < 0; ++i) *out++ = '0';
    write_digits(out, digits, n);
    return out + n;
  }
  if (n > x + 1) {
    // The digits one place on, the whole part moved before the point.
    write_digits(out + 1, digits, n);
    for (int i = 0; i <= x; ++i) out[i] = out[i + 1];
    out[x + 1] = '.';
    return out + n + 1;
  }
  const auto biased = static_cast<int>(pattern >> 52);
  if (biased > 1075)
    return write_whole(out, (pattern & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52),
                       biased - 1075);
  // A whole number below 2^53 is its shortest digits, and at most five
  // zeros follow them.
  write_digits(out, digits, n);
  for (int i = n; i <= x; ++i) out[i] = '0';
  return out + x + 1;
}

}  // namespace vantrel
