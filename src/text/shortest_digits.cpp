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
//   breaks ties.  Trailing zeros come off last.
//
// Integer arithmetic only: the digits depend neither on the rounding mode
// nor on the target (32-bit targets build the products from halves).
#include "text/shortest_digits.h"

#include <bit>
#include <cassert>
#include <cstring>

#include "platform/internal.h"
#include "text/decimal_digits.h"
#include "text/decimal_to_binary.h"
#include "text/powers_of_five.h"
#include "text/significant_digits.h"

namespace vantrel {
namespace {

// Top 64 bits of g cp (192 bits), rounded to odd on the 64 below them.
std::uint64_t scaled_to_odd(const unsigned128 &g, std::uint64_t cp) {
  const unsigned128 high = multiply_full(g.high, cp);
  const unsigned128 low = multiply_full(g.low, cp);
  const std::uint64_t middle = high.low + low.high;
  const std::uint64_t top = high.high + (middle < high.low ? 1 : 0);
  return top | (middle != 0 ? 1 : 0);
}

// d * 10^e with the trailing zeros of d (> 0, < 10^17) moved to e.
decimal_digits without_trailing_zeros(std::uint64_t d, int e) {
  if (d % 10 != 0) return {d, e};  // nine times in ten for random values
  if (d % 10000000000000000 == 0) {
    d /= 10000000000000000;
    e += 16;
  }
  if (d % 100000000 == 0) {
    d /= 100000000;
    e += 8;
  }
  if (d % 10000 == 0) {
    d /= 10000;
    e += 4;
  }
  if (d % 100 == 0) {
    d /= 100;
    e += 2;
  }
  if (d % 10 == 0) {
    d /= 10;
    e += 1;
  }
  return {d, e};
}

constexpr std::uint64_t powers_of_ten[4] = {1, 10, 100, 1000};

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

// "d.ddde+XX" from the n (1 to 17) digits d of the leading digit's exponent
// x.  Random values mostly have 15 to 17 digits: for those the digits are
// written as seventeen (padded with zeros) in fixed blocks and moved into
// place in one 16-byte copy, the few bytes past the digits covered by the
// exponent, and the exponent goes in without a branch: the path takes no
// branch on the digits' length, which would mispredict.
char *write_exponential(char *out, std::uint64_t digits, int n, int x) {
  char *end = out + 1;
  if (n >= 14) {
    const std::uint64_t padded = digits * powers_of_ten[17 - n];  // exactly 17 digits
    const std::uint64_t high = padded / 100000000;
    char block[17];
    block[0] = static_cast<char>('0' + high / 100000000);
    write_eight_digits(block + 1, static_cast<std::uint32_t>(high % 100000000));
    write_eight_digits(block + 9, static_cast<std::uint32_t>(padded - high * 100000000));
    out[0] = block[0];
    out[1] = '.';
    std::memcpy(out + 2, block + 1, 16);  // n - 1 digits, then at most 3 zeros the exponent covers
    end = out + n + 1;
  } else {
    write_digits(out + 1, digits, n);
    out[0] = out[1];
    if (n > 1) {
      out[1] = '.';
      end = out + n + 1;
    }
  }
  end[0] = 'e';
  end[1] = x < 0 ? '-' : '+';
  const auto magnitude = static_cast<unsigned>(x < 0 ? -x : x);
  // A hundreds digit, kept only when there is one: the pair overwrites it
  // otherwise.
  end[2] = static_cast<char>('0' + magnitude / 100);
  char *const pair = end + 2 + (magnitude >= 100 ? 1 : 0);
  std::memcpy(pair, &digit_pairs[2 * (magnitude % 100)], 2);
  return pair + 2;
}

}  // namespace

decimal_digits shortest_digits(std::uint64_t pattern) {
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
  unsigned128 g{power.high, power.low};
  if (-k >= 0) {
    // floor(t) + 1 < 2^128: t is 5^-k, an odd integer or not one, never
    // 2^128 - 1 or above.
    g.low += 1;
    g.high += g.low == 0 ? 1 : 0;
  }
  const int h = q + 128 + power.exponent - k;
  assert(h >= 1 && h <= 4);
  const std::uint64_t cb = c << 2;
  const std::uint64_t open = c & 1;  // an odd c excludes R's ends
  const std::uint64_t vb = scaled_to_odd(g, cb << h);
  const std::uint64_t vbl = scaled_to_odd(g, (cb - (uneven_spacing ? 1 : 2)) << h);
  const std::uint64_t vbr = scaled_to_odd(g, (cb + 2) << h);
  // Step 3.  R is [vbl, vbr] (or open) in these units, multiples of 10^k
  // are multiples of 4.  Below 10, the multiple of 10 below s is 0, never
  // in R, and the one above has no fewer digits than s.
  const std::uint64_t s = vb >> 2;
  if (s >= 10) {
    const std::uint64_t below = s / 10 * 10;
    const std::uint64_t above = below + 10;
    const bool below_in = vbl + open <= below << 2;
    const bool above_in = (above << 2) + open <= vbr;
    if (below_in != above_in) return without_trailing_zeros(below_in ? below : above, k);
  }
  const bool s_in = vbl + open <= s << 2;
  const bool next_in = ((s + 1) << 2) + open <= vbr;
  if (s_in != next_in) return without_trailing_zeros(s_in ? s : s + 1, k);
  // Both in R: the nearer of s and s + 1, whose midpoint is 4s + 2.
  const std::uint64_t midpoint = (s << 2) + 2;
  const bool down = vb < midpoint || (vb == midpoint && (s & 1) == 0);
  return without_trailing_zeros(down ? s : s + 1, k);
}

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
  const decimal_digits shortest = shortest_digits(pattern);
  const int n = decimal_length(shortest.digits);
  const int x = shortest.exponent + n - 1;  // the leading digit's exponent
  const int exponential_length = n + (n > 1 ? 1 : 0) + (x <= -100 || x >= 100 ? 5 : 4);
  const int fixed_length = x < 0 ? n + 1 - x : n <= x + 1 ? x + 1 : n + 1;
  if (fixed_length > exponential_length) return write_exponential(out, shortest.digits, n, x);
  if (x < 0) {
    // "0.", then -x - 1 zeros (at most three), then the digits.
    *out++ = '0';
    *out++ = '.';
    for (int i = x + 1; i < 0; ++i) *out++ = '0';
    write_digits(out, shortest.digits, n);
    return out + n;
  }
  if (n > x + 1) {
    // The digits one place on, the whole part moved before the point.
    write_digits(out + 1, shortest.digits, n);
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
  write_digits(out, shortest.digits, n);
  for (int i = n; i <= x; ++i) out[i] = '0';
  return out + x + 1;
}

}  // namespace vantrel
