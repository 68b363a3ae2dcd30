// A real rounded to `count` (1 to 17) significant digits, to nearest with
// ties to even on its exact value, from one product with a 128-bit power
// of five: the rounding of printf's %g and %e, and of std::to_chars with a
// precision, whose texts these are byte for byte.
//
// Method.
// Step 1.  The value is v = m 2^(b-63), m in [2^63, 2^64) an integer and
//   b = floor(log2 v) (a subnormal's mantissa shifted up to bit 63).
// Step 2.  k = floor(b log10 2) (floor_log10_of_power_of_two), so that
//   10^k <= 2^b <= v < 2^(b+1) < 2 10^(k+1).  With q = count - 1 - k the
//   scaled value Y = v 10^q lies in [10^(count-1), 2 10^count): it has
//   `count` digits before the point, or one more.
// Step 3.  The table gives 5^q = t 2^E with t in [2^127, 2^128) as T: the
//   floor of t for q >= 0, its ceiling for q < 0, and t itself for q in
//   [0, 55].  Elsewhere t is no integer (for q > 55, 5^q is odd and E > 0;
//   for q < 0, t = 2^-E / 5^-q), so |T - t| < 1.  Since 10^q = 5^q 2^q,
//   Y = X 2^-s with X = m t and s = 63 - b - E - q.  Two 64x64-bit products
//   give P = m T exactly, in three words w2 w1 w0, and
//       |P - X| = m |T - t| < 2^64,
//   zero when q is in [0, 55].  X lies in [2^190, 2^192) and Y in [1,
//   2^58), so s lies in [133, 191]: with h = s - 128 in [5, 63], the
//   integer part of P 2^-s is N = w2 >> h and the 64 bits below the point
//   are the word F = (w2 << (64 - h)) | (w1 >> h).  In units of F's last
//   bit, 2^(s-64), P and X differ by less than 2^(128-s) <= 2^-5.
// Step 4.  The digits are Y rounded (d = 0, N < 10^count), or Y / 10
//   rounded (d = 1).  Let A = F for d = 0, with the half point H = 2^63,
//   and A = (N mod 10) 2^64 + F for d = 1, with H = 5 2^64: A is the floor
//   of P's residue below the digits kept, in units of 2^(s-64).  X's
//   residue then lies strictly within (A - 2^-5, A + 1 + 2^-5), where
//   A's residue lies in [A, A + 1); near H no multiple of 10^d 2^64 (where
//   the residue would wrap) lies within that distance.  So the digits
//   kept round up for certain when A >= H + 1, down for certain when
//   A <= H - 2; between, at A = H - 1 or A = H, the bits below F decide
//   when P is exact (a tie when A = H and they are all zero, to the even
//   neighbour), and otherwise the product cannot: about 2 fractions in
//   2^64 of random values, and every exact tie with an inexact power (Y =
//   n + 1/2 with q < 0, as 1250 to two digits: P's residue lies within
//   2^-5 of H, so A is H - 1 or H).  Those go to the exact expansion.
//   The choice of d is made on P's N: where it differs from X's, Y lies
//   within 2^-69 of 10^count, and both roundings give 10^(count-1) at the
//   same decimal exponent.
// Step 5.  A rounding up to 10^count is 10^(count-1) one decade higher.
//   The leading digit's decimal exponent is count - 1 - q + d.
//
// Counts 18 to 30 take the same steps on the whole product: Y < 2 10^30 <
// 2^101 leaves s >= 89, N up to 103 bits (two words) and F the 64 bits of
// P below the point, where P and X now differ by less than 2^(128-s) <=
// 2^39 units of F's last bit (under 2^-25 of a unit of the last digit);
// the rounding is decided where X's residue, within that distance of P's,
// lies on one side of H, or exactly where P is X (q in [0, 55]).  About 2
// values in 2^25 at 30 digits (far fewer at 18) go to the exact expansion.
//
// Integer arithmetic only: the digits depend neither on the rounding mode
// nor on the target (32-bit targets build the products from halves).
#include "text/significant_digits.h"

#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstring>

#include "text/decimal_digits.h"
#include "text/decimal_to_binary.h"
#include "text/powers_of_five.h"

namespace vantrel {
namespace {

// "d.ddde+XX" from `length` digits: the point only when digits follow it,
// the exponent in at least two digits, as printf writes it.
char *write_exponential(char *out, const char *digits, int length, int exponent) {
  *out++ = digits[0];
  if (length > 1) {
    *out++ = '.';
    copy_short(out, digits + 1, static_cast<std::size_t>(length - 1));
    out += length - 1;
  }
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

// A 128-bit integer divided in place by d < 2^32; returns the remainder.
// Three 64-bit divisions by a constant, which compilers make products.
std::uint32_t divide_in_place(unsigned128 &n, std::uint32_t d) {
  const std::uint64_t high = n.high / d;
  std::uint64_t rest = n.high % d;
  const std::uint64_t middle = (rest << 32) | (n.low >> 32);
  const std::uint64_t middle_quotient = middle / d;  // < 2^32: rest < d
  rest = middle % d;
  const std::uint64_t low = (rest << 32) | (n.low & 0xFFFFFFFFu);
  n = {high, (middle_quotient << 32) | (low / d)};
  return static_cast<std::uint32_t>(low % d);
}

bool less(const unsigned128 &a, const unsigned128 &b) {
  return a.high < b.high || (a.high == b.high && a.low < b.low);
}

// The magnitude m 2^(b - 63) with m's top bit set, of a positive, finite,
// non-zero pattern (a subnormal's significand shifted up).
struct normalized {
  std::uint64_t m;
  int b;
};

normalized normalize(std::uint64_t pattern) {
  const auto biased = static_cast<int>(pattern >> 52);
  const std::uint64_t field = pattern & ((std::uint64_t{1} << 52) - 1);
  if (biased != 0) return {(field | (std::uint64_t{1} << 52)) << 11, biased - 1023};
  const int zeros = std::countl_zero(field);
  return {field << zeros, -1074 + 63 - zeros};
}

// The whole 192-bit product of m with the 128-bit power of five, w[0] least
// significant.
void multiply_by_power(std::uint64_t m, const scaled_power_of_five &power, std::uint64_t (&w)[3]) {
  const unsigned128 upper = multiply_full(m, power.high);
  const unsigned128 lower = multiply_full(m, power.low);
  const std::uint64_t w1 = upper.low + lower.high;
  w[0] = lower.low;
  w[1] = w1;
  w[2] = upper.high + (w1 < upper.low ? 1 : 0);
}

// 64 bits of the 192-bit w (w[0] least significant) from bit `at` up,
// zeros above bit 191.
std::uint64_t bits_from(const std::uint64_t (&w)[3], int at) {
  if (at >= 192) return 0;
  const int word = at / 64;
  const int shift = at % 64;
  const std::uint64_t above = word < 2 ? w[word + 1] : 0;
  return shift == 0 ? w[word] : (w[word] >> shift) | (above << (64 - shift));
}

// Steps 1 to 3, shared by both roundings: the 192-bit product P = m 5^q
// 2^(...) in w for q = count - 1 - floor(b log10 2), whose digits for
// count places start `shift` bits up (shift = 63 - b - e - q for the
// power's exponent e).  Every q that count and b give lies within the table.
struct scaled_product {
  std::uint64_t w[3];
  int q;
  int shift;
};

scaled_product scaled_to_count(std::uint64_t pattern, int count) {
  const auto [m, b] = normalize(pattern);
  scaled_product product{};
  product.q = count - 1 - floor_log10_of_power_of_two(b);
  assert(product.q >= smallest_power_of_five && product.q <= largest_power_of_five);
  const scaled_power_of_five &power = powers_of_five[product.q - smallest_power_of_five];
  multiply_by_power(m, power, product.w);
  product.shift = 63 - b - power.exponent - product.q;
  return product;
}

// Counts fast_significant_limit + 1 to wide_significant_limit, as the
// file's comment says: the digits written out in full, or false.
bool round_to_many_significant(double magnitude, int count, char *digits, int &exponent) {
  const std::uint64_t pattern = std::bit_cast<std::uint64_t>(magnitude);
  assert(count > fast_significant_limit && count <= wide_significant_limit && (pattern >> 63) == 0);
  if (pattern - 1 >= 0x7FEFFFFFFFFFFFFFu) return false;  // zero, infinity, NaN
  // q lies in [-291, 353], within the table.
  const scaled_product product = scaled_to_count(pattern, count);
  const std::uint64_t(&w)[3] = product.w;
  const int q = product.q;
  const int s = product.shift;
  assert(s >= 89 && s <= 136);
  const unsigned128 whole = {bits_from(w, s + 64), bits_from(w, s)};
  const std::uint64_t fraction = bits_from(w, s - 64);
  const int below = s - 64;  // P's bits below F: [0, below), below in [25, 72]
  const bool below_zero =
      below < 64 ? (w[0] << (64 - below)) == 0 : w[0] == 0 && (below == 64 || (w[1] << (128 - below)) == 0);
  const bool exact = q >= 0 && q <= largest_exact_power_of_five;
  const std::uint64_t error = s >= 128 ? 1 : std::uint64_t{1} << (128 - s);
  const unsigned128 scale =
      multiply_full(integer_powers_of_ten[fast_significant_limit],
                    integer_powers_of_ten[static_cast<std::size_t>(count - fast_significant_limit)]);
  const bool extra_digit = !less(whole, scale);
  unsigned128 kept = whole;
  bool up = false;
  constexpr std::uint64_t half = std::uint64_t{1} << 63;
  if (!extra_digit) {
    // The residue is F (and the bits below), the half point 2^63.
    if (exact) {
      up = fraction > half || (fraction == half && (!below_zero || (kept.low & 1) != 0));
    } else if (fraction >= half + error) {
      up = true;
    } else if (fraction + 1 + error > half) {
      return false;
    }
  } else {
    // The residue is last 2^64 + F, the half point 5 2^64.
    const std::uint32_t last = divide_in_place(kept, 10);
    if (exact) {
      up = last > 5 || (last == 5 && (fraction != 0 || !below_zero || (kept.low & 1) != 0));
    } else if (last > 5 || (last == 5 && fraction >= error)) {
      up = true;
    } else if (last == 5 || (last == 4 && fraction > ~error)) {
      return false;
    }
  }
  if (up && ++kept.low == 0) ++kept.high;
  exponent = count - 1 - q + (extra_digit ? 1 : 0);
  if (kept.high == scale.high && kept.low == scale.low) {
    divide_in_place(kept, 10);
    ++exponent;
  }
  // kept < 10^30: the last two blocks of nine digits, then at most twelve.
  const std::uint32_t last_nine = divide_in_place(kept, 1000000000);
  const std::uint32_t middle_nine = divide_in_place(kept, 1000000000);
  write_digits(digits, kept.low, count - 18);
  write_short_digits(digits + count - 18, middle_nine, 9);
  write_short_digits(digits + count - 9, last_nine, 9);
  return true;
}

// The digits of `magnitude` rounded as the file's comment says, written out
// in full, or false.
bool rounded_digits(double magnitude, int count, char *digits, int &exponent) {
  if (count > wide_significant_limit) return false;
  if (count > fast_significant_limit) return round_to_many_significant(magnitude, count, digits, exponent);
  significant_digits rounded;
  if (!round_to_significant(magnitude, count, rounded)) return false;
  write_digits(digits, rounded.digits, count);
  exponent = rounded.exponent;
  return true;
}

}  // namespace

bool round_to_significant(double magnitude, int count, significant_digits &rounded) {
  const std::uint64_t pattern = std::bit_cast<std::uint64_t>(magnitude);
  assert(count >= 1 && (pattern >> 63) == 0);  // no sign, NaN included
  // Zero, infinity and NaN (pattern - 1 wraps for zero), and counts past
  // the limit, are the exact expansion's.
  if (count > fast_significant_limit || pattern - 1 >= 0x7FEFFFFFFFFFFFFFu) return false;
  // Steps 1 to 3.  b in [-1074, 1023] and count in [1, 17] put q in
  // [-308, 340], all within the table.
  const scaled_product product = scaled_to_count(pattern, count);
  const std::uint64_t(&w)[3] = product.w;
  const int q = product.q;
  const std::uint64_t w1 = w[1];
  const std::uint64_t w2 = w[2];
  const int h = product.shift - 128;
  assert(h >= 5 && h <= 63);
  const std::uint64_t whole = w2 >> h;
  const std::uint64_t fraction = (w2 << (64 - h)) | (w1 >> h);
  // Step 4: `up` for A >= H + 1, `at_half` for A = H, `near_half` for A = H
  // or H - 1.
  const std::uint64_t scale = integer_powers_of_ten[static_cast<std::size_t>(count)];
  const bool extra_digit = whole >= scale;
  std::uint64_t kept = whole;
  bool up = false;
  bool at_half = false;
  bool near_half = false;
  if (!extra_digit) {
    constexpr std::uint64_t half = std::uint64_t{1} << 63;
    up = fraction > half;
    at_half = fraction == half;
    near_half = at_half || fraction == half - 1;
  } else {
    kept = whole / 10;
    const auto last = static_cast<unsigned>(whole - kept * 10);
    up = last > 5 || (last == 5 && fraction != 0);
    at_half = last == 5 && fraction == 0;
    near_half = at_half || (last == 4 && fraction == ~std::uint64_t{0});
  }
  if (near_half) {
    if (q < 0 || q > largest_exact_power_of_five) return false;
    // P is X: A = H - 1 rounds down, A = H up unless every lower bit is
    // zero, a tie.
    const bool below_fraction = (w1 << (64 - h)) != 0 || w[0] != 0;
    if (at_half) up = below_fraction || (kept & 1) != 0;
  }
  kept += up ? 1 : 0;
  // Step 5.
  int exponent = count - 1 - q + (extra_digit ? 1 : 0);
  if (kept == scale) {
    kept = integer_powers_of_ten[static_cast<std::size_t>(count - 1)];
    ++exponent;
  }
  rounded = {kept, exponent};
  return true;
}

char *write_general(char *out, double magnitude, int count) {
  char digits[wide_significant_limit];
  int exponent = 0;
  if (!rounded_digits(magnitude, count, digits, exponent)) return nullptr;
  // %g drops the fraction's trailing zeros, and the point with them.
  int length = count;
  if (exponent < -4 || exponent >= count) {
    while (length > 1 && digits[length - 1] == '0') --length;
    return write_exponential(out, digits, length, exponent);
  }
  if (exponent < 0) {
    // "0.", then -exponent - 1 zeros (at most three), then the digits.
    while (digits[length - 1] == '0') --length;  // the first digit is not 0
    copy_short(out, "0.000", static_cast<std::size_t>(1 - exponent));
    out += 1 - exponent;
    copy_short(out, digits, static_cast<std::size_t>(length));
    return out + length;
  }
  const int whole_digits = exponent + 1;
  while (length > whole_digits && digits[length - 1] == '0') --length;
  copy_short(out, digits, static_cast<std::size_t>(whole_digits));
  out += whole_digits;
  if (length == whole_digits) return out;
  *out++ = '.';
  copy_short(out, digits + whole_digits, static_cast<std::size_t>(length - whole_digits));
  return out + length - whole_digits;
}

char *write_scientific(char *out, double magnitude, int count) {
  char digits[wide_significant_limit];
  int exponent = 0;
  if (!rounded_digits(magnitude, count, digits, exponent)) return nullptr;
  return write_exponential(out, digits, count, exponent);
}

}  // namespace vantrel
