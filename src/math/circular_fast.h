// The first stage of sin, cos and tan, for 2^-27 <= a < 2^15 (a = |x|):
// a value with a bound of about 2^-64 relative, cheaper than the second
// stage (circular_reduction.h and circular_kernel.h, 2^-66), which takes
// the arguments whose rounding this one cannot decide (about 1 in 1,000).
//
// Reduction by multiples of pi/256 at once, the table step folded into it:
// k = round(a 256/pi), a = k pi/256 + r, |r| <= pi/512 (1 + 2^-29), the
// 2^-29 covering the rounding of a 256/pi (a/(pi/256) < 2^21.4). k mod 512
// gives the quadrant (k >> 7) and the row (k mod 128) at once, and the
// remainder is small enough for short series. The reduction:
//   y = a - k step_1     exact: k step_1 is exact (31 bits times k < 2^22),
//                        and for k >= 1, a >= pi/512 (1 - 2^-29) > 2^-8 is a
//                        multiple of ulp(a) >= 2^-60, k step_1 of 2^-37
//                        (ulp(a) <= 2^-38 below 2^15), and |y| <= |r| +
//                        k step_2 < 2^-7 holds at most 53 bits of 2^-60;
//   tail = -k step_2     |k step_2| < 2^-19.5, rounded once;
// so r* = y + tail (as reals) is within k (step_error + u step_2) <= k
// 2^-93.3 of r (u = 2^-53), and the computed r = fl(y + tail) within u |r*|
// of r*, for the series only.
//
// Evaluation. With q = (k + 128 cos_shift) mod 512 (cos x = sin(x + pi/2))
// and m = q mod 256, sin(a + cos_shift pi/2) is (-1)^(q >= 256) sin(m pi/256
// + r), and sin(m pi/256 + r) = sin(j pi/256 + s r) with j = m, s = 1 for
// m <= 128 and j = 256 - m, s = -1 above (sin(pi - t) = sin t). So one table
// of j = 0 .. 128 (trig_tables.h: A = sin b and B = cos b, b = j pi/256)
// serves every quadrant, and for j >= 1 the angle j pi/256 + s r lies in
// [pi/512, pi/2 + pi/512], where R = sin(...) >= A/2 and R >= |r*| (1 -
// 2^-16); for j = 0, R = sin(s r*). With B' = s B (a sign bit):
//   R = A + B' r* + A (cos r* - 1) + B' (sin r* - r*),
//   B' r* = B_upper y_upper + B_upper y_rest + B_rest y + B' tail
//           + (B' - B_upper - B_rest) r*,
// where y = y_upper + y_rest exactly (y_upper: y rounded to a multiple of
// 2^-34, 27 bits; |y_rest| <= 2^-35, a multiple of 2^-60 for k >= 1) and
// B = B_upper (26 bits) + B_rest (rounded, 2^-79 |B|). B_upper y_upper is
// exact (53 bits), and so is A_hi + B_upper y_upper as a fast_two_sum (A_hi
// = 0 for j = 0, else A_hi >= sin(pi/256) > 2^-7 >= |y_upper|);
// B_upper y_rest is exact for k >= 1 (26 + 25 bits), within 2^-88 for
// k = 0. The series take r:
//   sin r - r = r^3 (-1/6 + r^2/120 - r^4/5040), cut at r^9/9! < 2^-84 |r|,
//   cos r - 1 = r^2 (-1/2 + r^2/24 - r^4/720), cut at r^8/8! < 2^-74.
// Error, relative to |R| (R* the value at r*, r^2 <= 2^-14.69):
//   A (cos r - 1): r against r* (2u), r^2, the sum with -1/2 and the
//   product (3u), A_hi's rounding and the product by it (2u): 7u of at
//   most A r^2/2 <= 2^-14.69 R, and the cut:                 2^-64.86 R
//   B' (sin r - r): r (3u), the series' three roundings and -1/6 (5u),
//   B's rounding and the product (2u): 10u of r^2/6 R:       2^-66.95 R
//   the sums: of the early terms, four roundings of at most
//   2^-26 R + 2^-35 + k step_2; of the two tails, of at most 2^-17.2 R
//   and 2^-14.45 R:                          2^-67.3 R + 2^-86 + 4u k step_2
//   the test's u |lo|, |lo| <= 2^-14.45 R + 2^-35 + k step_2: 2^-67.44 R
//   B' tail: B's rounding and the product, 2u k step_2; the table, B_rest,
//   B_rest y, the sine's cut: below                          2^-78 R
//   the two tail sums and the test's share of k step_2:     3u k step_2
// in all 2^-64.09 R + 2^-85 + k (step_error + 10u step_2) <= 2^-64.09 R +
// 2^-85 + k 2^-90.5, R* against R included (its u k step_2 among the 10u). The margin of the rounding
// test (rounding_test.h) is computed from the first values available, with
// |R| <= A_hi + |r| (1 + 2^-51), which overstates R by at most a factor 3
// (j = 1): e = ((A_hi + |r|) 2^-63.8 + 2^-85 + k 2^-90) (1 + 2^-49), the
// factor covering the 2^-51, e's five roundings and the test's division by
// 1 - u. The tests measure the stage against MPFR within this margin.
#pragma once

#include <bit>
#include <cstdint>

#include "double_double.h"
#include "trig_tables.h"

namespace vantrel::math {

// The first stage takes 2^-27 <= a < circular_fast_limit (k < 2^22).
inline constexpr double circular_fast_limit = 0x1p15;
inline constexpr double circular_fast_error = 0x1.2p-64;  // 2^-63.8

namespace circular_fast_detail {

inline double flip_sign(double v, std::uint64_t sign) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(v) ^ sign);
}

// a = k pi/256 + y + tail, and what every row needs of r.
struct angle {
  double y;                // a - k step_1, exact
  double tail;             // -k step_2, rounded
  double r;                // y + tail, rounded
  double y_upper, y_rest;  // y = y_upper + y_rest, y_upper a multiple of 2^-34
  double sin_tail;         // sin r - r
  double cos_tail;         // cos r - 1
  double absolute;         // the absolute part of the bound: 2^-85 + k 2^-90
  std::uint32_t k;
};

inline angle reduce(double a) {
  using namespace trig_tables;
  constexpr double shifter = 0x1.8p52;
  const double shifted = a * inverse_step + shifter;
  const double k = shifted - shifter;
  const double y = a - k * step_1;
  const double tail = -(k * step_2);
  const double r = y + tail;
  // y + 1.5 2^18 lies in (2^18, 2^19), whose ulp is 2^-34.
  constexpr double split_shifter = 0x1.8p18;
  const double y_upper = (y + split_shifter) - split_shifter;
  const double z = r * r;
  const double sin_tail = r * z * (-1.0 / 6 + z * (1.0 / 120 - z * (1.0 / 5040)));
  const double cos_tail = z * (-0.5 + z * (1.0 / 24 - z * (1.0 / 720)));
  return {y,
          tail,
          r,
          y_upper,
          y - y_upper,
          sin_tail,
          cos_tail,
          k * 0x1p-90 + 0x1p-85,
          static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(shifted))};
}

// sin(j pi/256 + s r), s = -1 when negate is the sign bit, as hi + lo (not
// normalized), with an upper bound of its magnitude.
struct row_value {
  double hi, lo, bound;
};

inline row_value sine_at_row(const angle &p, unsigned j, std::uint64_t negate) {
  const double *row = trig_tables::sin_cos_256[j];
  const double a_hi = row[0], a_lo = row[1];
  const double b_upper = flip_sign(row[2], negate), b_rest = flip_sign(row[3], negate);
  const double b = b_upper + b_rest;
  const double_double lead = fast_two_sum(a_hi, b_upper * p.y_upper);
  const double early = (((lead.lo + a_lo) + b_upper * p.y_rest) + b_rest * p.y) + b * p.tail;
  const double lo = (early + b * p.sin_tail) + a_hi * p.cos_tail;
  const double magnitude_r = std::bit_cast<double>(std::bit_cast<std::uint64_t>(p.r) & 0x7FFFFFFFFFFFFFFFull);
  return {lead.hi, lo, a_hi + magnitude_r};
}

// The row j and the sign bit of s for m = q mod 256 (see above).
struct row_choice {
  unsigned j;
  std::uint64_t negate;
};

inline row_choice choose_row(std::uint32_t q) {
  const std::int32_t d = 128 - static_cast<std::int32_t>(q & 255u);
  const std::int32_t below = d >> 31;  // all ones when m > 128
  const auto j = static_cast<unsigned>(128 - ((d ^ below) - below));
  return {j, static_cast<std::uint64_t>(static_cast<std::int64_t>(below)) << 63};
}

}  // namespace circular_fast_detail

// sin a (cos_shift 0) or cos a (cos_shift 1) for 2^-27 <= a <
// circular_fast_limit, as hi + lo with the margin of the rounding test and
// the sign bit to put on the rounded result.
struct circular_estimate {
  double hi, lo, margin;
  std::uint64_t sign;
};

inline circular_estimate fast_sin_or_cos(double a, unsigned cos_shift) {
  using namespace circular_fast_detail;
  const angle p = reduce(a);
  const std::uint32_t q = p.k + 128 * cos_shift;
  const row_choice choice = choose_row(q);
  const row_value v = sine_at_row(p, choice.j, choice.negate);
  const double margin = (v.bound * circular_fast_error + p.absolute) * (1 + 0x1p-49);
  return {v.hi, v.lo, margin, static_cast<std::uint64_t>(q & 256u) << 55};
}

// tan a for 2^-27 <= a < circular_fast_limit, the same way: tan has period
// pi = 256 (pi/256), and tan(m pi/256 + r) = (-1)^(m > 128) N / D with N =
// sin(j pi/256 + s r) and D = cos(j pi/256 + s r) = sin((128 - j) pi/256 -
// s r): two rows of the sine above, each within 2^-64.09 |R| + E, E = 2^-85
// + k 2^-90.5 (the bound above, the test's share included). Each pair is
// normalized by a two_sum (exact; a fast_two_sum would not be, where r
// cancels against k step_2 and lo is not below hi), into N~ and D~, |lo| <=
// u |hi|.
// Quotient, with a short leading part instead of an exact remainder: i =
// 1 / D~hi rounded, t = N~hi i (q~ = N~ / D~ within 5u), t1 = t's leading
// 26 bits (Veltkamp), d1 = D~hi's leading 26 bits and d2 = (D~hi - d1) +
// D~lo rounded (2^-79 |D~|). t1 d1 is exact (52 bits) and within 2^-25 of
// N~hi, so N~hi - t1 d1 is exact (Sterbenz); then
//   w = (N~hi - t1 d1) + (N~lo - t1 d2),  tl = w i,
// with |N~ - t1 D~| <= 2^-25.9 |N~|: the roundings of d2, of t1 d2 and of
// N~lo - t1 d2 (each 2^-79 |N~|), of the sum w (u 2^-25.9 |N~|), i against
// 1 / D~ (2u) and the product (u) leave t1 + tl within 2^-75 |q~| of N~ / D~.
// And N~ / D~ - N / D = ((N~ - N) D - N (D~ - D)) / (D D~), at most
// (2^-64.09 |N| + E + |N / D| (2^-64.09 |D| + E)) / |D~|, which is
//   2 2^-64.09 |q| + E (1 + |q|) / |D~|   (q = N / D)
// to a factor 1 + 2^-18 wherever E / |D~| <= 2^-20; where it is larger,
// the margin below exceeds 2^-20 |t| and the test cannot decide. So the
// margin e = (|t| 2^-63 + E (1 + |t|) |i|) (1 + 2^-17), the 2^-63 covering
// 2 2^-64.09 + 2^-75 and the test's share (|tl| <= 2^-25 |t|, u |tl| <=
// 2^-78 |t|), the factor e's roundings and the division by 1 - u.
inline constexpr double circular_fast_tan_error = 0x1p-63;

inline circular_estimate fast_tan(double a) {
  using namespace circular_fast_detail;
  const angle p = reduce(a);
  const row_choice choice = choose_row(p.k);
  const row_value n = sine_at_row(p, choice.j, choice.negate);
  const row_value d = sine_at_row(p, 128 - choice.j, choice.negate ^ 0x8000000000000000ull);
  const double_double numerator = two_sum(n.hi, n.lo);
  const double_double denominator = two_sum(d.hi, d.lo);
  const double inverse = 1 / denominator.hi;
  const double t = numerator.hi * inverse;
  const double t1 = split(t).hi;
  const double_double d_parts = split(denominator.hi);
  const double d2 = d_parts.lo + denominator.lo;
  const double w = (numerator.hi - t1 * d_parts.hi) + (numerator.lo - t1 * d2);
  const double magnitude_t = std::bit_cast<double>(std::bit_cast<std::uint64_t>(t) & 0x7FFFFFFFFFFFFFFFull);
  const double magnitude_inverse =
      std::bit_cast<double>(std::bit_cast<std::uint64_t>(inverse) & 0x7FFFFFFFFFFFFFFFull);
  const double margin =
      (magnitude_t * circular_fast_tan_error + p.absolute * (1 + magnitude_t) * magnitude_inverse) *
      (1 + 0x1p-17);
  return {t1, w * inverse, margin, choice.negate};
}

}  // namespace vantrel::math
