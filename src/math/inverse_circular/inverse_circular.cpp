// asin, acos, atan and atan2, correctly rounded.
//
// Method (Ziv): two fast stages, each with a bounded error and a rounding
// test, then the accurate path of accurate.h for what neither decides.
//
// First stage: a Taylor expansion of degree 8 about the nearest of 129
// (atan) or 193 (asin) evenly spaced points (src/math/inverse_circular/inverse_taylor_tables.h;
// see expand()), which gives k + m f(t), k a multiple of pi/2 and m = +-1
// or +-2, as an unnormalized pair for the rounding test; beyond |x| = 3/4,
// asin and acos take k + m asin(sqrt(w)) from an expansion in w (see
// root_expand()).
//   atan(x)      atan(|x|) for |x| <= 1, pi/2 - atan(1/|x|) beyond, 1/|x|
//                a double-double;
//   atan2(y, x)  atan(t), t the smaller of |y|, |x| over the larger as a
//                double-double quotient of the two scaled by one power of
//                two (y / x is never formed in binary64, so it can neither
//                overflow nor underflow), then pi/2 - t, pi - t or pi/2 + t
//                by the quadrant;
//   asin(x)      asin(|x|) for |x| <= 3/4, pi/2 - 2 asin(z) beyond, with
//                z = sqrt(w) <= 0.36, w = (1 - |x|) / 2 exact (Sterbenz),
//                so that z keeps its relative accuracy up to +-1, and
//                asin(z) = z g(w) with g's expansion of degree 5 about the
//                nearest of 257 points j/2048, which needs only w and so
//                runs beside the square root;
//   acos(x)      pi/2 -+ asin(|x|) for |x| <= 3/4, acos(+-c) at the
//                point c from a table of them, 2 asin(z) or pi - 2 asin(z)
//                beyond.
// Its results are within 2^-64.75 of the exact value, relative, from
// expand(), and 2^-64.36 from root_expand() (as proved there; 2^-66.2
// measured at worst for atan and atan2, 2^-68.1 for asin and acos up to
// 3/4 and 2^-65.3 beyond, against MPFR on a million or more arguments of
// each range); the test allows 2^-63 and leaves about 0.15% of the
// arguments to the second stage.
//
// Second stage: everything through atan(t) of a double-double t in
// [0, 1] (see atan_reduced()); asin(x) = atan2(x, sqrt(1 - x^2)) and
// acos(x) = atan2(sqrt(1 - x^2), x), 1 - x^2 = (1 - |x|)(1 + |x|) from
// |x| = 1/2 on.  atan(t): c = i/256 nearest t and r = (t - c) / (1 + t c),
// so that atan(t) = atan(c) + atan(r) with |r| <= 2^-9; atan(c) is a
// double-double of the table (src/math/inverse_circular/atan_tables.h, 257 entries), atan(r)
// the odd Taylor polynomial r - r^3/3 + r^5/5 - r^7/7 + r^9/9.
// Its error bound, relative, u = 2^-53: the quotient r within 19u^2 (t - c
// is exact, 1 + t c within 3u^2, the division 16u^2); the polynomial's
// truncation below r^11/11 < 2^-93 |r|; its tail r.hi q, with q = s P(s)
// and s = r.hi^2 evaluated in binary64, within 2^-50.9 of itself and
// |r.hi q| <= 2^-19.5 |r|, so 2^-70.5 |r|; the sums 2^-72.5 |r|; the table
// 2^-106.  Since |r| <= 1.00001 atan(t) (t >= 2^-9 when i >= 1, and r = t
// when i = 0), atan(t) is within 2^-69.8 of itself (2^-70.7 measured).  An
// input t of relative error e moves atan(t) by at most e relative, and
// e <= 25u^2 wherever t comes from a quotient or a square root; adding a
// multiple of pi/2 (whose double-double is within 2^-107) costs 3u^2 and
// makes the result larger than atan(t).  So every result hi + lo is within
// 2^-69.7 |hi| of the exact value, and the rounding test uses 2^-69: about
// one argument in 40000 goes on to the accurate path.
//
// Special values (C's Annex F): atan(+-0) = +-0, atan(+-inf) = +-pi/2;
// atan2 of the signed zeros and infinities in every quadrant; asin and
// acos outside [-1, 1] give a NaN.  Tiny and huge arguments whose result
// is the argument or a constant are answered before the fast path, and
// atan2's subnormal results are rounded from the exact quotient.
#include <bit>
#include <cmath>
#include <cstdint>

#include "math/accurate.h"
#include "math/core/binary64.h"
#include "math/core/double_double.h"
#include "math/functions.h"
#include "math/inverse_circular/atan_tables.h"
#include "math/inverse_circular/inverse_taylor_tables.h"

namespace vantrel::math {
inline namespace VANTREL_KERNELS {
namespace {

namespace table = inverse_circular_table;
namespace taylor = inverse_taylor_table;

bool is_negative(double x) { return (std::bit_cast<std::uint64_t>(x) & sign_bit) != 0; }
// x >= 0 with the sign bit set when negative: by bits rather than by a
// branch, which random signs would mispredict half the time.
double with_sign(double x, bool negative) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) |
                               (static_cast<std::uint64_t>(negative) << 63));
}

// The quiet NaN that glibc's asin and acos give outside [-1, 1]: the same
// bits on every target, whatever the processor's default NaN is.
constexpr double domain_nan = std::bit_cast<double>(std::uint64_t{0x7FF8000000000000});

// x 2^k, exact whenever the result is a normal number; done in two steps so
// that k may reach +-2000.
double scale(double x, int k) {
  const int half = k / 2;
  return (x * power_of_two(half)) * power_of_two(k - half);
}

// k with x 2^-k in [1, 2), for a finite x > 0.
int binary_exponent(double x) {
  int offset = 0;
  if (x < 0x1p-1022) {
    x *= 0x1p64;  // subnormal: make it normal first
    offset = 64;
  }
  return static_cast<int>(std::bit_cast<std::uint64_t>(x) >> 52) - 1023 - offset;
}

double_double negate(double_double x) { return {-x.hi, -x.lo}; }

// A first stage's result is k + m f(t): the angle f(t) from expand(), m
// times it (m = +-1 or +-2, so exact) plus a multiple k of pi/2 as a
// double-double, with |m f(t)| <= |k| or k = 0 (see each caller).  Each
// caller's branches pass constants, so that the offset costs exact products
// and two exact sums, one of them beside the expansion, and the result
// needs no normalization.
struct angle_offset {
  double_double constant;  // k
  double factor;           // m
};

// The expansion point nearest x in [0, 1], c = round(steps x) / steps, and
// its index: 1.5 2^52 / steps has ulp 1 / steps, so adding it to x (round
// to nearest) rounds x to the nearest multiple of 1 / steps, and
// subtracting it again is exact; the sum's low bits are the index.  Two
// additions, no multiplication, before x - c.
struct expansion_point {
  int index;
  double point;
};

[[gnu::always_inline]] inline expansion_point nearest_point(double x, double steps) {
  const double shifter = 0x1.8p52 / steps;
  const double shifted = x + shifter;
  return {static_cast<int>(std::bit_cast<std::uint64_t>(shifted) & 0xFFFF), shifted - shifter};
}

// First stage: k + m f(t) for f = atan (t in [0, 1], points i/128) or asin
// (t in [0, 3/4], points i/256), from f's Taylor expansion of degree 8
// about the nearest point c: f(c) and f'(c) in two words, the rest in
// binary64; t = t_hi + t_lo, the tail entering through the slope at t.
// h = t_hi - c is exact (Sterbenz; c = 0 gives h = t_hi), |h| <= 2^-8 or
// 2^-9.  Returned as hi + lo, not normalized, with |lo| <= 2^-14 |hi|, for
// the rounding test to take as it is.
//
// Its error, relative to f(t): the truncation below 2^-72 for atan and
// 2^-69.8 for asin (at 3/4, 2^-77.6 at 1/2: the first omitted terms summed
// in mpmath; the table test checks 2^-66 at sample points); the higher
// terms h^2 P(h), at most 2^-16 f(t) (|h^2 f''(c) / 2| <= 2^-16 f(t)),
// evaluated in binary64 within 6u of themselves (h^2 and the product by it
// u each, a[0] + h a[1] 2u, the two sums above it 2u; the terms of h^4 and
// beyond, below a sixth of the leading one, take no more), so 2^-66.4; t_lo
// through f'(c) + f''(c) h in place of f'(t), which misses f'''(.) h^2 / 2
// of its weight, below 2^-17 |t_lo| <= 2^-70 f(t); the sums of the small
// words (value_lo, linear_lo = f'(c)_hi t_rest with |t_rest| <= 2^-26 t_hi,
// slope_lo h, the t_lo term and sum.lo, each at most 2^-25 f(t), each sum
// rounded within u of at most 2^-24 f(t)) below 2^-75.  So f(t) is within
// 2^-66.1 of itself.  Then k + m f(t): base.hi + base.lo = k.hi + m f(c)_hi
// exactly (fast_two_sum, |k.hi| >= |m f(c)| or k = 0), from the table
// alone, and head.hi + head.lo = base.hi + m f'(c)_hi (t_head - c) exactly
// (fast_two_sum, |base.hi| >= |m f'(c) h| or base.hi = 0), so that the
// linear term meets one sum, not two; the sums of the known small words
// (head.lo and base.lo at most u |hi| each, k.lo, the others m times those
// above), below 2^-24 |hi| together, round within 2^-74.7 |hi| (five sums,
// 2^-77 each), and the last addition within u |lo| <= 2^-67 |hi|; k.lo is
// within 2^-107 k.  The factor |m| f(t) is at most 2 |hi| in every caller
// (acos: asin(a) <= 0.85 <= 2 (pi/2 - asin(a)) for a <= 3/4; the others at
// most |hi|), so the result is within 2 2^-66.1 + 2^-67 + 2^-74.6 <=
// 2^-64.75 of itself, relative, before the error of t itself, which atan's
// and atan2's callers add (below 2^-103: the reciprocal's and the
// quotient's).  No offset (a null pointer) is k = 0 and m = 1 with t_lo =
// 0: the same sums without their exact zeros, and f(c) + f'(c)_hi (t_head
// - c) as sum.  offset_values, where given, holds k + m f(c) at every point
// as the nearest double-double (within 2^-106 of it, where base.hi +
// base.lo + k.lo + m value_lo is within 2^-105): base itself, whose sums
// fall away.
[[gnu::always_inline]] inline double_double expand(const taylor::taylor_step *table, double steps,
                                                   double t_hi, double t_lo, const angle_offset *offset,
                                                   const double_double *offset_values = nullptr) {
  const auto [i, c] = nearest_point(t_hi, steps);
  const double h = t_hi - c;
  const taylor::taylor_step &point = table[i];
  const double *a = point.higher;
  // Estrin's scheme: the same terms as Horner's, a shorter chain.
  const double h2 = h * h;
  const double h4 = h2 * h2;
  const double higher = ((a[0] + h * a[1]) + h2 * (a[2] + h * a[3])) + h4 * ((a[4] + h * a[5]) + h2 * a[6]);
  // f'(c) h exactly, as slope_hi (26 bits) times h = (t_head - c) + t_rest,
  // t_hi's split, which runs beside c rather than after h.  With t_hi in
  // [2^e, 2^(e+1)), t_head and c (a multiple of 1/steps, e <= 0) are
  // multiples of 2^(e-25), and |t_head - c| <= |h| + 2^(e-26) <= 2^(e+1)
  // (|h| <= 1/(2 steps) <= t_hi when i >= 1; c = 0 when i = 0): the
  // difference is exact, of at most 26 bits, and so are both products.
  const double_double halves = split(t_hi);
  const double linear_hi = point.slope_hi * (halves.hi - c);
  const double linear_lo = point.slope_hi * halves.lo;
  // t_lo enters with the slope at t: f'(c) + f''(c) h, or its error would be
  // 2^-9 of t_lo's contribution.
  const double slope_at_t = point.slope_hi + 2.0 * a[0] * h;
  if (offset == nullptr) {
    const double_double sum = fast_two_sum(point.value_hi, linear_hi);  // |f(c)| >= |f'(c) h|, or f(c) = 0
    return {sum.hi, ((sum.lo + point.value_lo) + (linear_lo + point.slope_lo * h)) + h2 * higher};
  }
  const double m = offset->factor;
  const double small = (linear_lo + point.slope_lo * h) + slope_at_t * t_lo;
  // k.hi + m f(c).hi exactly (|k.hi| >= |m f(c)|, or k = 0), from the table
  // alone, so that it is ready when the linear term is; that term is then
  // the one sum on its way; or base from a table of k + m f(c).
  // Every small word but the higher terms is known before them, so that
  // their product by m h^2 (formed beside the polynomial) is the last
  // operation but one.
  double known;
  double_double head;
  if (offset_values != nullptr) {
    const double_double base = offset_values[i];
    head = fast_two_sum(base.hi, (m * point.slope_hi) * (halves.hi - c));
    known = (head.lo + base.lo) + m * small;
  } else {
    const double_double base = fast_two_sum(offset->constant.hi, m * point.value_hi);
    head = fast_two_sum(base.hi, (m * point.slope_hi) * (halves.hi - c));
    known = (head.lo + (base.lo + offset->constant.lo)) + m * (point.value_lo + small);
  }
  return {head.hi, known + (m * h2) * higher};
}

// 1 / a for 1 < a < 2^56 as q + tail, within 3u^2: the remainder 1 - q a
// is exact and small, so multiplying it by q in place of dividing by a
// costs only u of the tail.  q is the correctly rounded quotient and the
// tail, below ulp(q), is left apart, so that the expansion about q starts
// at once; the second stage renormalizes.
double_double reciprocal(double a) {
  const double q = 1.0 / a;
  const double_double p = two_product(q, a);
  return {q, ((1.0 - p.hi) - p.lo) * q};
}

// small / large for small <= large, both normal and large < 2^995, as
// q + tail within 4u^2, q correctly rounded: the remainder small - q large
// is exact, and multiplying it by 1 / large (a division that runs beside
// q's) costs 2u of the tail.  The tail is left apart, as reciprocal's.
double_double quotient(double small, double large) {
  const double q = small / large;
  const double inverse = 1.0 / large;
  const double_double p = two_product(q, large);
  return {q, ((small - p.hi) - p.lo) * inverse};
}

double_double normalized(double_double x) { return fast_two_sum(x.hi, x.lo); }

[[gnu::always_inline]] inline double_double atan_first(double t_hi, double t_lo, const angle_offset *offset) {
  return expand(taylor::atan_about, taylor::atan_steps, t_hi, t_lo, offset);
}

[[gnu::always_inline]] inline double_double asin_first(double t_hi, double t_lo, const angle_offset *offset,
                                                       const double_double *offset_values = nullptr) {
  return expand(taylor::asin_about, taylor::asin_steps, t_hi, t_lo, offset, offset_values);
}

// The offsets of each function's first stage.  atan: atan(a) for a <= 1
// (no offset), pi/2 - atan(1/a) beyond.
constexpr angle_offset atan_offset = {table::half_pi, -1.0};
// atan2, by 2 (|y| > |x|) + (x < 0), t the smaller over the larger: t,
// pi - t, pi/2 - t, pi - (pi/2 - t) = pi/2 + t (pi's double-double is
// twice pi/2's, so the difference is exact).
constexpr angle_offset atan2_offsets[4] = {
    {{0.0, 0.0}, 1.0}, {table::pi, -1.0}, {table::half_pi, -1.0}, {table::half_pi, 1.0}};
// asin: asin(a) for a <= 3/4 (no offset), pi/2 - 2 asin(z) beyond
// (2 asin(z) <= 0.73, the result at least 0.84).
constexpr angle_offset asin_offset = {table::half_pi, -2.0};
// acos, by 2 (|x| > 3/4) + (x < 0): pi/2 - asin(a), pi/2 + asin(a),
// 2 asin(z), pi - 2 asin(z).
constexpr angle_offset acos_offsets[4] = {
    {table::half_pi, -1.0}, {table::half_pi, 1.0}, {{0.0, 0.0}, 2.0}, {table::pi, -2.0}};

// sqrt(w) for 0 < w <= 1/8 as s + tail, within 2^-76.4 sqrt(w): s =
// sqrt(w) correctly rounded and the tail apart, so that the products by s
// start while the tail's division runs.
//
// The tail from s's head of 26 bits (s = hi + lo exactly, Veltkamp): hi^2
// is exact, and so is w - hi^2, a multiple of ulp(w) >= 2^(2e-53) (s in
// [2^e, 2^(e+1)), w >= 2^(2e-1)) of magnitude |sqrt(w) - hi| (sqrt(w) +
// hi) <= (2^-26 + u) s 2.01 s < 2^(2e-22.9), so of at most 31 bits.  Then
// sqrt(w) - s = (w - hi^2) / (sqrt(w) + hi) - lo: the divisor hi + s is
// within 1.5u of sqrt(w) + hi and the quotient rounds within u, so the
// quotient, at most 2^-25.9 s, is within 2.6u of itself, 2^-76.5 s; the
// last difference, below u s, rounds within u^2 s.  The division follows
// a product and a difference, where the remainder w - s^2 by Dekker's
// product would take a split, four products and four sums.
double_double half_versine_root(double w) {
  const double s = square_root(w);
  const double_double parts = split(s);
  const double remainder = w - parts.hi * parts.hi;
  return {s, remainder / (parts.hi + s) - parts.lo};
}

// asin and acos beyond |x| = 3/4: k + m asin(r), r = sqrt(w), w = (1 - a)
// / 2 in (0, 1/8) exact (Sterbenz, then a halving), m = +-2 and k = 0,
// pi/2 or pi (|m asin(r)| <= 0.723 <= |k| or k = 0), from asin(r) = r
// g(w), g(w) = asin(sqrt(w)) / sqrt(w) = 1 + w/6 + ... in [1, 1.0222]:
// its expansion of degree 5 about the nearest c = j/2048 (h = w - c exact,
// |h| <= 2^-12) needs only w, so that it runs beside the square root, and
// after the root come one split, one exact product and one exact sum.
// g(w) = g_head + rest, g_head of 26 bits from the table; with s + tail =
// sqrt(w) (half_versine_root) and s = s_head + s_rest (Veltkamp),
//   k + m r g = (k.hi + m s_head g_head) + k.lo + m (s_rest g_head + s rest)
//               + m tail g,
// the first sum exact by fast_two_sum (m s_head g_head is exact: 26-bit
// words, m a power of two), the rest small words.  Returned as hi + lo,
// not normalized, |lo| <= 2^-14.3 |hi|, for the rounding test.
//
// Its error, relative to T = k + m r g, with |m| r g <= |T| (|T| >= 0.848
// where k != 0): rest = value_rest + (slope h + h^2 P(h)), |rest| <=
// 2^-26 + 0.188 2^-12 + 2^-27.38 <= 2^-14.39, within 2^-65.38: the
// truncation below 2^-76.7 g (the table's generator checks it at every
// point), the slope's rounding and slope h's 2^-67.41 each, the two sums
// 2^-67.40 and 2^-67.39, h^2 P(h) <= 2^-27.38 within 5u of itself and the
// value_rest's and the higher coefficients' roundings below 2^-77.5
// together; times m s, relative to |T|, the same.  s rest (<= 2^-14.39 s)
// rounds within 2^-67.4, its sum with s_rest g_head (<= 2^-25.9 s) within
// 2^-67.38, the two sums with the small words (head.lo and k.lo below
// 2^-51.9 |T|) 2^-67.38 and 2^-67.37; the tail is within 2^-76.4 r of
// sqrt(w) - s, and its product by m g (rounded, within 2^-52 of m g) costs
// below 2^-100; k.lo is within 2^-107 |k| <= 2^-106 |T|.  So the result is
// within 2^-65.38 + 4.05 2^-67.4 + 2^-76.3 <= 2^-64.36 of T, relative.
[[gnu::always_inline]] inline double_double root_expand(double a, const angle_offset &offset) {
  const double w = (1.0 - a) * 0.5;
  const double_double root = half_versine_root(w);
  const auto [j, c] = nearest_point(w, taylor::root_steps);
  const double h = w - c;
  const taylor::root_step &point = taylor::asin_root_about[j];
  const double *b = point.higher;
  const double h2 = h * h;
  const double rest =
      point.value_rest + (point.slope * h + h2 * ((b[0] + h * b[1]) + h2 * (b[2] + h * b[3])));
  const double m = offset.factor;
  const double m_head = m * point.value_head;
  const double_double halves = split(root.hi);
  const double leading = halves.hi * m_head;
  const double_double head =
      offset.constant.hi == 0 ? double_double{leading, 0.0} : fast_two_sum(offset.constant.hi, leading);
  const double known = (head.lo + offset.constant.lo) + m * (halves.lo * point.value_head + root.hi * rest);
  return {head.hi, known + (m_head + m * rest) * root.lo};
}

// atan(t) for a double-double t in [0, 1], within 2^-69.8 of itself (see
// the opening comment).  Needs t.hi >= 2^-969 or t.lo == 0 for the
// division's exactness; smaller t only loses accuracy far below what
// their callers add to it.
double_double atan_reduced(double_double t) {
  // i = round(256 t.hi), half up, from an exact product and truncation, so
  // that |t.hi - c| <= 1/512 holds exactly.
  const int i = (static_cast<int>(t.hi * (2 * table::steps)) + 1) >> 1;
  double_double r = t;
  if (i > 0) {
    const double c = i / static_cast<double>(table::steps);
    // t.hi - c is exact (Sterbenz: c / 2 <= t.hi <= 2 c for i >= 1) and a
    // multiple of ulp(t.hi), so it is zero or at least |t.lo|.
    const double_double numerator = fast_two_sum(t.hi - c, t.lo);
    const double_double product = two_product(c, t.hi);  // exact: c has 9 bits
    const double_double denominator = add(fast_two_sum(1.0, product.hi), product.lo + c * t.lo);
    r = divide(numerator, denominator);
  }
  const double s = r.hi * r.hi;
  constexpr double third = 1.0 / 3, fifth = 1.0 / 5, seventh = 1.0 / 7, ninth = 1.0 / 9;
  const double q = s * (-third + s * (fifth + s * (-seventh + s * ninth)));
  // atan'(r) = 1 - r^2 + ...: r.lo enters with that weight.
  const double tail = (r.lo - r.lo * s) + r.hi * q;
  const double_double base = table::atan_of_step[i];
  const double_double sum = two_sum(base.hi, r.hi);
  return fast_two_sum(sum.hi, sum.lo + (base.lo + tail));
}

// The binary64 value nearest hi + lo, when the rounding test decides it;
// false when the exact value may lie on the other side of a midpoint.
// The exact value is within 2^-69.7 |hi| of hi + lo; widening that to
// 2^-69 covers the rounding of lo +- bound, so the two sums below enclose
// it and, rounding being monotonic, agree only if its rounding does.
bool round_decided(double_double x, double &result, double relative_bound = 0x1p-69) {
  const double bound = relative_bound * x.hi;  // every angle here is positive
  const double below = x.hi + (x.lo - bound);
  const double above = x.hi + (x.lo + bound);
  result = below;
  return below == above;
}

// small / large for 0 < small <= large 2^-60, rounded to nearest as the
// value just below it, atan(small / large), rounds: the difference is below
// 2^-120 relative.  The hardware quotient is that rounding except when the
// exact quotient is a midpoint, which only a subnormal midpoint can be (a
// midpoint of normal numbers has a 54-bit odd significand, which times a
// divisor's cannot be a dividend's 53): then the tie goes toward zero.
double small_quotient(double small, double large) {
  const double q = small / large;
  if (q > 0x1p-1022 || q == 0) return q;
  // Is small / large the midpoint q - 2^-1075?  2q - 2^-1074 is exact on
  // the subnormal grid; scaled with both operands into [1, 2) the check is
  // one exact product.
  const int small_exponent = binary_exponent(small);
  const int large_exponent = binary_exponent(large);
  const double small_unit = scale(small, -small_exponent);
  const double large_unit = scale(large, -large_exponent);
  const double twice_midpoint = 2.0 * q - 0x1p-1074;
  const double midpoint_unit = scale(twice_midpoint, large_exponent - small_exponent - 1);
  const double_double product = two_product(midpoint_unit, large_unit);
  if (product.hi == small_unit && product.lo == 0) return q - 0x1p-1074;
  return q;
}

// 1 - x^2 for 0 <= x <= 1 in double-double, within 2u^2.
double_double one_minus_square(double x) {
  if (x >= 0.5) {
    // 1 - x is exact (Sterbenz); 1 + x needs a second word.
    return multiply(two_sum(1.0, x), 1.0 - x);
  }
  const double_double square = two_product(x, x);
  return add(fast_two_sum(1.0, -square.hi), -square.lo);
}

// The first stage is within 2^-64.75 (expand) or 2^-64.36 (root_expand);
// its pair's low word, at most 2^-14 of the high one, rounds within 2^-67
// in the test, and 2^-64.36 + 2^-67 < 2^-63 (1 - u) leaves the rounding of
// the margin room.
constexpr double first_stage_bound = 0x1p-63;

// The largest |x| that asin's and acos's first stage takes without the
// square root: the last point of asin's expansions.
constexpr double asin_direct_limit = static_cast<double>(taylor::asin_last) / taylor::asin_steps;

// The second stage and the accurate path, for the few arguments the first
// stage leaves: out of line, so that the first stage's code stays short.
[[gnu::noinline, gnu::cold]] double atan_after_first(double x) {
  const double a = magnitude(x);
  const double_double theta = a <= 1.0 ? atan_reduced({a, 0.0})
                                       : add(table::half_pi, negate(atan_reduced(normalized(reciprocal(a)))));
  double result;
  if (round_decided(theta, result)) return with_sign(result, is_negative(x));
  return accurate::atan(x);
}

[[gnu::noinline, gnu::cold]] double atan2_after_first(double y, double x, double_double t, bool y_larger) {
  double_double theta = atan_reduced(normalized(t));
  if (y_larger) theta = add(table::half_pi, negate(theta));
  if (is_negative(x)) theta = add(table::pi, negate(theta));
  double result;
  if (round_decided(theta, result)) return with_sign(result, is_negative(y));
  return accurate::atan2(y, x);
}

// Whether low <= a < high, for low <= high positive: one unsigned
// comparison of the bit patterns, which order as the values do and put
// every NaN above infinity, so that the special arguments leave the fast
// path by one predicted branch.
bool in_range(double a, double low, double high) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(a);
  const std::uint64_t low_bits = std::bit_cast<std::uint64_t>(low);
  return bits - low_bits < std::bit_cast<std::uint64_t>(high) - low_bits;
}

// The arguments of atan_to_nearest outside 2^-27 < |x| < 2^56.
[[gnu::noinline, gnu::cold]] double atan_special(double x) {
  if (is_nan(x)) return x + x;
  // atan(x) = x - x^3/3 + ...: below 2^-27 the cubic term is under a
  // quarter ulp, and x (also +-0 and subnormals) is the rounding.
  if (magnitude(x) <= 0x1p-27) return x;
  // atan(x) = pi/2 - 1/x + ...: from 2^56 on, pi/2 - 1/x is within
  // 6.2e-17 of RN(pi/2) = 0x1.921fb54442d18p0, whose half-ulp is 1.1e-16.
  return with_sign(table::half_pi.hi, is_negative(x));
}

// Each assumes round to nearest with gradual underflow (src/platform/fp_environment.h).
double atan_to_nearest(double x) {
  const double a = magnitude(x);
  const bool negative = is_negative(x);
  if (!in_range(a, 0x1.0000000000001p-27, 0x1p56)) [[unlikely]]  // the double after 2^-27
    return atan_special(x);
  double_double theta;
  if (a <= 1.0) {
    theta = atan_first(a, 0.0, nullptr);
  } else {
    const double_double t = reciprocal(a);
    theta = atan_first(t.hi, t.lo, &atan_offset);
  }
  double result;
  if (round_decided(theta, result, first_stage_bound)) return with_sign(result, negative);
  return atan_after_first(x);
}

double atan2_to_nearest(double y, double x) {
  if (is_nan(x) || is_nan(y)) return x + y;
  const bool y_negative = is_negative(y);
  const bool x_negative = is_negative(x);
  const double ay = magnitude(y);
  const double ax = magnitude(x);
  if (ay == 0) return with_sign(x_negative ? table::pi.hi : 0.0, y_negative);
  if (ax == 0) return with_sign(table::half_pi.hi, y_negative);
  constexpr double infinity = std::bit_cast<double>(std::uint64_t{0x7FF0000000000000});
  if (ay == infinity) {
    if (ax == infinity) {
      return with_sign(x_negative ? table::three_quarter_pi.hi : table::quarter_pi.hi, y_negative);
    }
    return with_sign(table::half_pi.hi, y_negative);
  }
  if (ax == infinity) return with_sign(x_negative ? table::pi.hi : 0.0, y_negative);

  const bool y_larger = ay > ax;
  double small = y_larger ? ax : ay;
  double large = y_larger ? ay : ax;
  if (large < 0x1p-900) {  // so that large 2^-60 below is exact
    small *= 0x1p1000;
    large *= 0x1p1000;
  }
  if (small < large * 0x1p-60) {
    // atan(t) = t - t^3/3 + ... for t = small / large < 2^-60: pi/2 +- t
    // and pi - t all round to the constant (their distance to it is below
    // 6.2e-17 and 1.3e-16, the half-ulps 1.1e-16 and 2.2e-16), and t
    // itself rounds as the quotient does, subnormals included.
    if (y_larger) return with_sign(table::half_pi.hi, y_negative);
    if (x_negative) return with_sign(table::pi.hi, y_negative);
    return with_sign(small_quotient(small, large), y_negative);
  }
  if (large > 0x1p900) {
    small *= 0x1p-1000;  // small > 2^840: still normal after the scaling
    large *= 0x1p-1000;
  }
  const double_double t = quotient(small, large);
  // A branch for each quadrant, with its offset a constant: the branches
  // resolve early, long before the expansion needs the offset, so the
  // mispredicted ones cost less than a load of the offset on every call.
  double_double theta;
  if (y_larger) {
    theta =
        x_negative ? atan_first(t.hi, t.lo, &atan2_offsets[3]) : atan_first(t.hi, t.lo, &atan2_offsets[2]);
  } else {
    theta =
        x_negative ? atan_first(t.hi, t.lo, &atan2_offsets[1]) : atan_first(t.hi, t.lo, &atan2_offsets[0]);
  }
  double result;
  if (round_decided(theta, result, first_stage_bound)) return with_sign(result, y_negative);
  return atan2_after_first(y, x, t, y_larger);
}

// The second stage of asin and acos: atan2(x, sqrt(1 - x^2)) and
// atan2(sqrt(1 - x^2), x) in the accuracy of atan_reduced, for
// 2^-56 <= |x| < 1.
[[gnu::noinline, gnu::cold]] double asin_after_first(double x) {
  const double a = magnitude(x);
  const double_double root = square_root(one_minus_square(a));  // the cosine, >= 2^-26.5
  const double_double theta = a <= root.hi
                                  ? atan_reduced(divide({a, 0.0}, root))
                                  : add(table::half_pi, negate(atan_reduced(divide(root, {a, 0.0}))));
  double result;
  if (round_decided(theta, result)) return with_sign(result, is_negative(x));
  return accurate::asin(x);
}

[[gnu::noinline, gnu::cold]] double acos_after_first(double x) {
  const double a = magnitude(x);
  const double_double root = square_root(one_minus_square(a));  // the sine
  double_double theta = root.hi <= a ? atan_reduced(divide(root, {a, 0.0}))
                                     : add(table::half_pi, negate(atan_reduced(divide({a, 0.0}, root))));
  if (is_negative(x)) theta = add(table::pi, negate(theta));
  double result;
  if (round_decided(theta, result)) return result;
  return accurate::acos(x);
}

// The arguments of asin_to_nearest outside 2^-26 <= |x| < 1.
[[gnu::noinline, gnu::cold]] double asin_special(double x) {
  if (is_nan(x)) return x + x;
  const double a = magnitude(x);
  if (a > 1.0) return domain_nan;
  if (a == 1.0) return with_sign(table::half_pi.hi, is_negative(x));
  // asin(x) = x + x^3/6 + ...: below 2^-26 the cubic term is under half of
  // the ulp above x.
  return x;
}

double asin_to_nearest(double x) {
  const double a = magnitude(x);
  const bool negative = is_negative(x);
  if (!in_range(a, 0x1p-26, 1.0)) [[unlikely]]
    return asin_special(x);
  double_double theta;
  if (a <= asin_direct_limit) {
    theta = asin_first(a, 0.0, nullptr);
  } else {
    theta = root_expand(a, asin_offset);
  }
  double result;
  if (round_decided(theta, result, first_stage_bound)) return with_sign(result, negative);
  return asin_after_first(x);
}

// The arguments of acos_to_nearest outside 2^-56 <= |x| < 1.
[[gnu::noinline, gnu::cold]] double acos_special(double x) {
  if (is_nan(x)) return x + x;
  if (magnitude(x) > 1.0) return domain_nan;
  if (x == 1.0) return 0.0;
  if (x == -1.0) return table::pi.hi;
  // acos(x) = pi/2 - x - ...: below 2^-56 within 6.2e-17 + 1.4e-17 of
  // RN(pi/2), inside its half-ulp of 1.1e-16.
  return table::half_pi.hi;
}

double acos_to_nearest(double x) {
  const double a = magnitude(x);
  const bool negative = is_negative(x);
  if (!in_range(a, 0x1p-56, 1.0)) [[unlikely]]
    return acos_special(x);
  double_double theta;
  if (a <= asin_direct_limit) {
    theta = negative ? asin_first(a, 0.0, &acos_offsets[1], taylor::acos_at_minus)
                     : asin_first(a, 0.0, &acos_offsets[0], taylor::acos_at_plus);
  } else {
    theta = negative ? root_expand(a, acos_offsets[3]) : root_expand(a, acos_offsets[2]);
  }
  double result;
  if (round_decided(theta, result, first_stage_bound)) return result;
  return acos_after_first(x);
}

}  // namespace

double atan(double x) { return atan_to_nearest(x); }
double atan2(double y, double x) { return atan2_to_nearest(y, x); }
double asin(double x) { return asin_to_nearest(x); }
double acos(double x) { return acos_to_nearest(x); }

}  // namespace VANTREL_KERNELS
}  // namespace vantrel::math
