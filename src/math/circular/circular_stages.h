// The first stage of sin, cos and tan, for 2^-27 <= a < 2^22 (a = |x|).
//
// Method.  One reduction by multiples of pi/256, the table's step folded
// into it: k = round(a 256/pi), a = k pi/256 + r, |r| <= pi/512 (1 +
// 2^-23), the 2^-23 covering the rounding of a 256/pi (below 2^28.4)
// and of 256/pi.
// k mod 512 gives the quadrant (k >> 7) and the row (k mod 128) at once,
// and r is small enough for short series.  sin and cos: with q = (k + 128
// cos_shift) mod 512 (cos x = sin(x + pi/2)) and m = q mod 256,
// sin(a + cos_shift pi/2) is (-1)^(q >= 256) sin(m pi/256 + r), and
// sin(m pi/256 + r) = sin(j pi/256 + s r) with j = m, s = 1 for m <= 128
// and j = 256 - m, s = -1 above (sin(pi - t) = sin t): one table row
// serves every quadrant.  With A = sin b and B = cos b (b = j pi/256),
// B' = s B (a sign bit) and r* the exact remainder,
//   R = A + B' r* + A (cos r* - 1) + B' (sin r* - r*),
//   B' r* = B_upper y_upper + B_upper y_rest + B_rest y + B' tail
//           + (B' - B_upper - B_rest) r*,
// where y = y_upper + y_rest exactly (y_upper: y rounded to a multiple of
// 2^-34, 27 bits) and B = B_upper (26 bits) + B_rest (rounded, 2^-79 |B|).
// For j >= 1 the angle j pi/256 + s r lies in [pi/512, pi/2 + pi/512],
// where R >= A/2 and R >= |r*| (1 - 2^-16); for j = 0, R = sin(s r*).
// tan: from the same reduction and a table of tangents (tan_first).
// Tables.  circular_tables.h: sin_cos_256 (j = 0 .. 128: A as hi + lo, B
// as B_upper + B_rest), tan_256 (i = 0 .. 64), and pi/256 as step_1 (23
// bits) + step_2 (24 bits) + step_3, within step_error.
// Bound.  sin and cos: 2^-64.09 R + 2^-85 + k 2^-106.1, from the bounds
// beside each line, summed at sin_or_cos_first's margin, which allows
// 2^-63.8 (sin_cos_first_error) of an upper bound of R.  tan: 2^-65.66
// relative, allowed 2^-65.5 (tan_first_error) of |t|, and an absolute
// part (tan_first).  About 1 argument in 1,000 (1 in 4,000 for tan) fails
// the rounding test.  The tests measure the stage against MPFR within
// these margins.
// Accurate path.  None here: what this stage leaves goes to the second
// stage (circular.cpp), and from there to the accurate path.
//
// u = 2^-53 throughout.
#pragma once

#include <bit>
#include <cassert>
#include <cstdint>

#include "math/circular/circular_tables.h"
#include "math/core/binary64.h"
#include "math/core/double_double.h"
#include "math/core/kernel_set.h"

namespace vantrel::math {
inline namespace VANTREL_KERNELS {

// The first stage takes 2^-27 <= a < circular_first_limit (k < 2^28.4).
inline constexpr double circular_first_limit = 0x1p22;
inline constexpr double sin_cos_first_error = 0x1.2p-64;  // 2^-63.8; tools/proofs/circular_first_sin_cos.g

namespace circular_first_detail {

// The absolute part of the first stage's bound: 2^-85 for the small
// words' sums, and 2^-106 per step of pi/256 for the reduction (k
// (step_error + 4u |step_3|) <= k 2^-106.14).
inline constexpr double first_absolute_error = 0x1p-85;   // proved by tools/proofs/circular_first_sin_cos.g
inline constexpr double first_error_per_step = 0x1p-106;  // proved by tools/proofs/circular_first_sin_cos.g
// The portable kernels below 2^15 reduce with pi/256 in two parts
// (short_step_1, short_step_2 < 2^-40), one subtraction fewer on their
// longest path, at k (short_step_error + 10u short_step_2) <= k 2^-90.5.
inline constexpr double short_form_limit = 0x1p15;
inline constexpr double short_error_per_step = 0x1p-90;  // proved by tools/proofs/circular_first_sin_cos.g

// sin_or_cos_first's margin factor 1 + 2^-49, folded into the constants it
// multiplies (each product exact: the constants have at most 4 bits), so
// that the margin costs one multiplication less; tan_first's margin takes
// the absolute part so enlarged, which only widens it.
inline constexpr double first_margin_factor = 1 + 0x1p-49;
inline constexpr double folded_error = sin_cos_first_error * first_margin_factor;
inline constexpr double folded_absolute_error = first_absolute_error * first_margin_factor;
inline constexpr double folded_error_per_step = first_error_per_step * first_margin_factor;
inline constexpr double folded_short_error_per_step = short_error_per_step * first_margin_factor;
static_assert(folded_error - sin_cos_first_error == sin_cos_first_error * 0x1p-49);

// a = k pi/256 + y + tail, and what every row needs of r.
struct angle {
  double y;                // a - k (step_1 + step_2), exact
  double tail;             // -k step_3, rounded
  double r;                // y + tail, rounded
  double y_upper, y_rest;  // y = y_upper + y_rest, y_upper a multiple of 2^-34
  double sin_tail;         // sin r - r
  double cos_tail;         // cos r - 1
  double absolute;         // the bound's absolute part, (2^-85 + k 2^-106 or 2^-90) (1 + 2^-49)
  std::uint32_t k;
};

// r* = y + tail (as reals) is within k (step_error + u |step_3|) <= k
// 2^-108.8 of the exact remainder (k (short_step_error + u short_step_2)
// <= k 2^-93.3 in the portable kernels' form below 2^15), and the computed
// r = fl(y + tail) within u |r*| of r*, for the series only; r^2 <=
// 2^-14.69 (tools/proofs/circular_first_reduction.g).
inline angle reduce_by_pi_256(double a) {
  assert(a >= 0x1p-27 && a < circular_first_limit);
  using namespace trig_tables;
  // k in the low bits of shifted, read below (a 256/pi < 2^28.4).
  const double shifted = a * inverse_step + integer_shifter;
  const double k = shifted - integer_shifter;
  // y = a - k (step_1 + step_2), exact.  k step_1 and k step_2 are exact
  // (23 and 24 bits times k < 2^29); a - k step_1 is exact by Sterbenz (k
  // step_1 lies within a factor 1.5 of a for k >= 1; a for k = 0); and
  // for k >= 1, a >= pi/512 (1 - 2^-23) > 2^-8 is a multiple of ulp(a) >=
  // 2^-60, k step_1 and k step_2 are multiples of 2^-54, so y is a
  // multiple of 2^-60 and |y| <= |rho| + k |step_3 + d| < 2^-7.3 holds at
  // most 53 bits of it.  The fused form gives the same exact value in one
  // operation.
  double y, tail, per_step;
  if (!fused_kernels && a < short_form_limit) [[likely]] {
    // The same with the two parts: k short_step_1 exact (31 bits times k
    // < 2^22), y a multiple of 2^-60 with |y| <= |rho| + k short_step_2 <
    // 2^-7; |k short_step_2| < 2^-19.5, rounded once.
    y = a - k * short_step_1;
    tail = -(k * short_step_2);
    per_step = folded_short_error_per_step;
  } else {
    y = fused_kernels ? multiply_add(-k, step_12, a) : (a - k * step_1) - k * step_2;
    tail = -(k * step_3);  // |k step_3| < 2^-27.7, rounded once: u k |step_3|
    per_step = folded_error_per_step;
  }
  const double r = y + tail;  // within u |r*| of r*
  // y + 1.5 2^18 lies in (2^18, 2^19), whose ulp is 2^-34.
  constexpr double split_shifter = 0x1.8p18;
  const double y_upper = (y + split_shifter) - split_shifter;
  const double z = r * r;
  // r^3 (-1/6 + r^2/120 - r^4/5040), cut at r^9/9! < 2^-84 |r|.
  const double sin_tail = r * z * (-1.0 / 6 + z * (1.0 / 120 - z * (1.0 / 5040)));
  // r^2 (-1/2 + r^2/24 - r^4/720), cut at r^8/8! < 2^-74.
  const double cos_tail = z * (-0.5 + z * (1.0 / 24 - z * (1.0 / 720)));
  return {y,
          tail,
          r,
          y_upper,
          y - y_upper,  // exact: |y_rest| <= 2^-35, a multiple of 2^-60 for k >= 1
          sin_tail,
          cos_tail,
          k * per_step + folded_absolute_error,
          static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(shifted))};
}

// sin(j pi/256 + s r), s the sign of s_sign (-0.0 or +0.0), as hi + lo (not
// normalized), with an upper bound of its magnitude.  The bounds beside the
// lines are relative to |R| (the method above).
struct row_value {
  double hi, lo, bound;
};

inline row_value sine_at_row(const angle &p, unsigned j, double s_sign) {
  const double *row = trig_tables::sin_cos_256[j];
  const double a_hi = row[0], a_lo = row[1];
  const double b_upper = times_sign_of(s_sign, row[2]), b_rest = times_sign_of(s_sign, row[3]);
  const double b = b_upper + b_rest;  // B rounded: u of each product by it
  // Exact: B_upper y_upper (26 + 27 bits), and the sum as a fast_two_sum
  // (A_hi = 0 for j = 0, else A_hi >= sin(pi/256) > 2^-7 >= |y_upper|).
  const double_double lead = fast_two_sum(a_hi, b_upper * p.y_upper);
  // B_upper y_rest exact for k >= 1 (26 + 25 bits), within 2^-88 for k = 0;
  // B_rest y and the table below 2^-78 R; the four sums, each of at most
  // 2^-26 R + 2^-35 + k |step_3|: with the tails' sums below, 2^-67.3 R +
  // 2^-86 + 4u k |step_3|.  B' tail: B's rounding and the product, 2u k |step_3|.
  const double early = (((lead.lo + a_lo) + b_upper * p.y_rest) + b_rest * p.y) + b * p.tail;
  // B' (sin r - r): r against r* (3u), the series' three roundings and
  // -1/6 (5u), B's rounding and the product (2u): 10u of r^2/6 R, 2^-66.95 R.
  // A (cos r - 1): r against r* (2u), r^2, the sum with -1/2 and the
  // product (3u), A_hi's rounding and the product by it (2u): 7u of at most
  // A r^2/2 <= 2^-14.69 R, and the cut, 2^-64.86 R.  The two sums, of at
  // most 2^-17.2 R and 2^-14.45 R, are counted above.
  const double lo = (early + b * p.sin_tail) + a_hi * p.cos_tail;
  const double magnitude_r = magnitude(p.r);
  return {lead.hi, lo, a_hi + magnitude_r};
}

// The row j and the sign of s for m = q mod 256 (see above).
struct row_choice {
  unsigned j;
  double s_sign;  // -0.0 for s = -1, +0.0 for s = 1
};

inline row_choice choose_row(std::uint32_t q) {
  const std::int32_t d = 128 - static_cast<std::int32_t>(q & 255u);
  const std::int32_t below = d >> 31;  // all ones when m > 128
  const auto j = static_cast<unsigned>(128 - ((d ^ below) - below));
  return {j, std::bit_cast<double>(static_cast<std::uint64_t>(static_cast<std::int64_t>(below)) << 63)};
}

}  // namespace circular_first_detail

// sin a (cos_shift 0) or cos a (cos_shift 1) for 2^-27 <= a <
// circular_first_limit, as hi + lo with the margin of the rounding test and
// the sign bit to put on the rounded result.
struct circular_estimate {
  double hi, lo, margin;
  std::uint64_t sign;
};

// The bound, summed from sine_at_row's lines, relative to |R|:
//   A (cos r - 1)                              2^-64.86 R
//   B' (sin r - r)                             2^-66.95 R
//   the sums                                   2^-67.3 R + 2^-86 + 4u k |step_3|
//   the test's u |lo|, |lo| <= 2^-14.45 R +
//   2^-35 + k |step_3|                         2^-67.44 R
//   the table, B_rest, B_rest y, the sine's
//   cut                                        2^-78 R
//   the two tail sums and the test's share
//   of k |step_3|                              3u k |step_3|
// in all 2^-64.09 R + 2^-85 + k (step_error + 10u |step_3|) <= 2^-64.09 R +
// 2^-85 + k 2^-106.1, R* against R included (its u k |step_3| among the 10u).
// In the portable kernels' form below 2^15, short_step_2 takes step_3's
// place throughout, and k 2^-90.5 (short_error_per_step) k 2^-106.1's; so
// in tan_first below.
// The margin is computed from the first values available, with |R| <=
// A_hi + |r| (1 + 2^-51), which overstates R by at most a factor 3 (j = 1).
inline circular_estimate sin_or_cos_first(double a, unsigned cos_shift) {
  using namespace circular_first_detail;
  const angle p = reduce_by_pi_256(a);
  const std::uint32_t q = p.k + 128 * cos_shift;
  const row_choice choice = choose_row(q);
  const row_value v = sine_at_row(p, choice.j, choice.s_sign);
  // The factor 1 + 2^-49, folded into the constants, covers the 2^-51, the
  // margin's roundings and the test's division by 1 - u.
  const double margin = v.bound * folded_error + p.absolute;
  return {v.hi, v.lo, margin, static_cast<std::uint64_t>(q & 256u) << 55};
}

// tan a for 2^-27 <= a < circular_first_limit, from the same reduction and
// a table of T = tan(i pi/256), i = 0 .. 64 (circular_tables.h: T_hi + T_lo,
// and T = T_upper (26 bits) + T_rest rounded, 2^-79 T). tan has period pi =
// 256 (pi/256); with m = k mod 256, u = m mod 128, sigma = -1 for u > 64
// (else 1) and i = u or 128 - u, tan(m pi/256 + r) is P/Q or Q/P, negated
// for m >= 128, where
//   P = tan(i pi/256) + sigma tau,  Q = 1 - sigma T tau,  tau = tan r*,
// since tan(b + sigma r) = P/Q and tan(pi/2 + t) = -1/tan t, tan(t - pi/2)
// = -1/tan t: P/Q for m <= 64 and m >= 192, Q/P between (u = 64 gives the
// same value either way, T = 1). |tau| <= tan(pi/512 (1 + 2^-23)) <
// 2^-7.34, so |Q - 1| < 2^-7.3, and for i >= 1, T >= tan(pi/256) > 2 |tau|,
// so |tau| <= |P| and T <= 2 |P|; for i = 0, P = sigma tau.
//   tan r - r = r^3 (1/3 + 2r^2/15 + 17r^4/315 + 62r^6/2835) = g, cut at
//   1382 r^11/155925 < 2^-80 |r|; w = tail + g rounded.
//   P = T_hi + sigma y, exact as a fast_two_sum (T_hi = 0, or T_hi > 2^-7 >
//   |y|), plus (lead's error + T_lo) + sigma w;
//   Q = 1 - sigma T_upper y_upper, exact as a fast_two_sum (the product is
//   exact and below 2^-7), less sigma ((T_upper y_rest + T_rest y) + T_hi w).
// Error of P, relative to |P|: g from r against r* (3u), r^2, the series'
// roundings and 1/3 (3u), r z and the product (2u): 8u of |r|^3/3 <=
// 2^-16.28 |P|; w's rounding and the two sums, 3u of it (and of k |step_3|
// in w); the table: in all 11u 2^-16.28 + 2^-100 <= 2^-65.8, and u k
// |step_3| twice. Of Q, absolute (|Q| > 0.99): T_hi w against T (tail + g),
// 11u of 2^-23.6 and 3u k |step_3|; T_upper y_rest exact for k >= 1 (26 + 25
// bits), 2^-88 for k = 0; T_rest y and (T - T_upper - T_rest) y, 2^-86
// each; the three sums, u of at most 2^-23.5 + k |step_3| each: in all
// 2^-72.5 |Q| + 2^-84.5 + 3u k |step_3|. The reduction's k (step_error + u
// |step_3|) carries to P and Q through derivatives of at most 1.0001. So P
// and Q are within 2^-65.8 and 2^-72.5 relative, plus E = 2^-84.5 + k
// (step_error + 7u |step_3|) <= 2^-84.5 + k 2^-106.1, absolute.
// The pairs are left as summed, N and D (numerator and denominator as
// chosen, N = N.hi + N.lo exactly): for i = 0 (t_lo = 0) P = sigma y +
// sigma w exactly, and where r cancels against k |step_3| its lo need not be
// below its hi. Call a pair short when |lo| <= |X|/4 (X = hi + lo): Q always
// (|Q.lo| <= 2^-53 + 2^-35 + |T_hi w| < 2^-23.5 + 1.0001 k |step_3| <
// 2^-19.3), P for i >= 1 (|P.lo| < 2^-19.3, |P| >= T/2 > 2^-7.4) and for
// k = 0 (w = g). Otherwise i = 0, k >= 128 and |P| < 4 |w|, with |w| <=
// 1.0001 k |step_3| (|g| <= 2^-16.27 |P|) and |y| <= |P| + |w|.
// Quotient, with a short leading part instead of an exact remainder:
// s = D.hi + D.lo rounded, i = 1 / s rounded (1/D within 2u),
// t = (N.hi + N.lo) i rounded (N / D within 4u), t1 = t's leading 26 bits,
// d1 = s's leading 26 bits (Veltkamp; |D - d1| <= 2^-25.99 |D|), so t1 d1
// is exact (52 bits) and within 2^-24.98 |N| of N; then
//   d2 = (D.hi - d1) + D.lo,  w' = (N.hi - t1 d1) + (N.lo - t1 d2),
//   tl = w' i,
// with |N - t1 D| <= 2^-25.99 |N|. For a short pair the differences D.hi -
// d1 and N.hi - t1 d1 are exact (Sterbenz: both terms within a factor 5/4
// of D or N); for the other, each is rounded once, by at most u (|lo| +
// 2^-24.9 |X|) <= 1.0002 u k |step_3|. The other roundings: of d2 and of t1
// d2 (2^-78.9 |N| each, |d2| <= 2^-25.98 |D|), of N.lo - t1 d2 (u (|N.lo|
// + 2^-25.8 |N|): of P, u |g| <= 2^-69.27 |P| and u |tail| <= 1.0001 u k
// |step_3|, of Q, 2^-76.4 |Q| and the same u k |step_3|), of the sum w' (u
// 2^-25.99 |N|), i against 1/D and the product (3.01u of |w' / D|): t1 +
// tl is within 2^-69.2 |q~| of N / D (q~ = N / D), plus at most 2.0003 u k
// |step_3| absolute in N and 1.0002 u k |step_3| in D, which E holds with the
// rest: k (step_error + 9.0003u |step_3|) <= k 2^-105.8.
// And N / D - N* / D* (the exact pair) = ((N - N*) D* - N* (D - D*)) /
// (D D*), at most (rho_N |N*| + E + |N* / D*| (rho_D |D*| + E)) / |D|, which
// is
//   (2^-65.8 + 2^-72.5) |q| + E (1 + |q|) / |D|   (q = N* / D*)
// to a factor 1 + 2^-18 wherever E / |D| <= 2^-20; where it is larger,
// the margin below exceeds 2^-20 |t| and the test cannot decide. So the
// margin e = (|t| 2^-65.5 + E (1 + |t|) |i|) (1 + 2^-17), E taken as
// 2 (2^-85 + k 2^-106), the 2^-65.5 covering 2^-65.8 + 2^-72.5 + 2^-69.2
// (2^-65.66) and the test's share (|tl| <= 2^-25.97 |t|, u |tl| <= 2^-78.9
// |t|), the factor e's roundings and the division by 1 - u.
// Proved by machine: tools/proofs/circular_first_tan_pairs.g (P and Q),
// circular_first_tan_quotient.g (the quotient of short pairs),
// circular_first_tan.g (the rows i >= 1, both orders: 2^-65.81 relative)
// and circular_first_tan_row0.g (the row 0: 2^-65.85), each absolute part
// within 2 A (1 + |t|) |i|.
inline constexpr double tan_first_error = 0x1.6ap-66;  // 2^-65.5

inline circular_estimate tan_first(double a) {
  using namespace circular_first_detail;
  const angle p = reduce_by_pi_256(a);
  const std::uint32_t m = p.k & 255u;
  const std::uint32_t u = m & 127u;
  const std::uint32_t sigma_negative = u > 64 ? 1u : 0u;
  const std::uint32_t i = sigma_negative ? 128 - u : u;
  const std::uint32_t invert = (m >> 7) ^ sigma_negative;
  const double sigma = sigma_negative ? -1.0 : 1.0;  // products by it are exact
  const double *row = trig_tables::tan_256[i];
  const double t_hi = row[0], t_lo = row[1], t_upper = row[2], t_rest = row[3];
  const double z = p.r * p.r;
  // g = tan r - r, cut below 2^-80 |r|; 8u of |r|^3/3 <= 2^-16.28 |P|.
  const double tan_tail = p.r * z * (1.0 / 3 + z * (2.0 / 15 + z * (17.0 / 315 + z * (62.0 / 2835))));
  const double w = p.tail + tan_tail;                            // rounded: u of it
  const double_double p_lead = fast_two_sum(t_hi, sigma * p.y);  // exact: T_hi = 0 or T_hi > 2^-7 > |y|
  // P and Q as unnormalized pairs (hi + lo); the quotient needs only their
  // rounded sums.
  const double p_lo = (p_lead.lo + t_lo) + sigma * w;  // P within 2^-65.8 |P| + 2u k |step_3|
  // Exact: the product (26 + 27 bits, below 2^-7) and the fast_two_sum.
  const double_double q_lead = fast_two_sum(1.0, -(sigma * t_upper) * p.y_upper);
  // T_upper y_rest exact for k >= 1 (26 + 25 bits), 2^-88 for k = 0; T_rest y
  // 2^-86; T_hi w 11u of 2^-23.6 and 3u k |step_3|.
  const double q_rest = (t_upper * p.y_rest + t_rest * p.y) + t_hi * w;
  const double q_lo = q_lead.lo - sigma * q_rest;  // Q within 2^-72.5 |Q| + 2^-84.5 + 3u k |step_3|
  const double_double numerator = invert ? double_double{q_lead.hi, q_lo} : double_double{p_lead.hi, p_lo};
  const double_double denominator = invert ? double_double{p_lead.hi, p_lo} : double_double{q_lead.hi, q_lo};
  const double denominator_sum = denominator.hi + denominator.lo;
  const double inverse = 1 / denominator_sum;                // 1/D within 2u
  const double t = (numerator.hi + numerator.lo) * inverse;  // N/D within 4u
  const double t1 = split(t).hi;                             // 26 bits
  const double d1 = split(denominator_sum).hi;               // 26 bits: t1 d1 exact
  const double d2 = (denominator.hi - d1) + denominator.lo;  // 2^-78.9 |N| in t1 d2
  // t1 + remainder i within 2^-69.2 |N / D| + 2.0003 u k |step_3| (N) and
  // 1.0002 u k |step_3| (D), absolute.
  const double remainder = (numerator.hi - t1 * d1) + (numerator.lo - t1 * d2);
  const double magnitude_t = magnitude(t);
  const double magnitude_inverse = magnitude(inverse);
  // The factor covers the margin's roundings and the test's division by
  // 1 - u (see above).
  const double margin =
      (magnitude_t * tan_first_error + 2 * p.absolute * (1 + magnitude_t) * magnitude_inverse) *
      (1 + 0x1p-17);
  return {t1, remainder * inverse, margin, static_cast<std::uint64_t>(m >> 7) << 63};
}

}  // namespace VANTREL_KERNELS
}  // namespace vantrel::math
