// The second stage's argument reduction for the circular functions: x =
// k pi/2 + r with |r| <= pi/4 (a little more below 2^22), r as a
// double-double, and a bound on the absolute error of r.
//
// Method.  Cody and Waite below 2^22 (reduce_short: pi/2 in four parts,
// k times each of the first three exact), Payne and Hanek from 2^22 on
// (reduce_long: x 2/pi mod 4 from a window of 2/pi's bits, exact in
// integers).  The error is a bound, not an assumption about how close x
// can come to a multiple of pi/2: the callers turn it into a relative bound
// on their result, so an x whose r cancels badly fails the rounding test
// and goes to the accurate path instead of being returned wrong.  (The
// closest binary64 to a multiple of pi/2 is 6381956970095103 * 2^797, with
// |r| about 2^-60.9, after Muller, "Elementary Functions", ch. 11; below
// 2^22 the long reduction is needed not for that reason but for k pi/2 to
// be exact.)
// Tables.  circular_tables.h: pi/2 in four parts (half_pi_1 .. 4, within
// half_pi_error) and as a double-double, 2/pi rounded, and 1280 bits of
// 2/pi in 32-bit words.
// Bound.  Cody and Waite: k 2^-150 + 2^-103 (|y| + k p2) + 2^-124; Payne
// and Hanek: 2^-100 |r| + 2^-136 (reduce_short's and reduce_long's named
// constants, derived beside their lines).
// Accurate path.  The callers': accurate/circular.cpp has its own
// reduction, in multi-precision.
#pragma once

#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "math/circular/circular_tables.h"
#include "math/core/binary64.h"
#include "math/core/double_double.h"
#include "math/core/unsigned128.h"

namespace vantrel::math {
inline namespace VANTREL_KERNELS {

struct reduced_angle {
  double_double r;
  double error;       // |r - (x - k pi/2)| <= error
  unsigned quadrant;  // k mod 4
};

// The bounds of the two reductions' r: relative to the terms summed, and
// absolute, for the roundings left (see each reduction).
inline constexpr double cody_waite_relative_error = 0x1p-103;  // proved by tools/proofs/circular_cody_waite.g
inline constexpr double cody_waite_absolute_error = 0x1p-124;  // proved by tools/proofs/circular_cody_waite.g
// Both proved by tools/proofs/circular_payne_hanek.g.
inline constexpr double payne_hanek_relative_error = 0x1p-100;
inline constexpr double payne_hanek_absolute_error = 0x1p-136;
// Beyond every rounding test's reach: sends its caller to the accurate path.
inline constexpr double unbounded_error = 0x1p1000;

// Cody and Waite, for 0 <= x < 2^22 (so k < 2^22), with pi/2 in four
// parts, the first three of 31 bits so that k times each is exact.  The
// error of r: the two roundings of the low words' sum, at most 2^-103
// (|y| + k p2) + 2^-124, and pi/2 - (p1 + ... + p4), at most half_pi_error
// (2^-150) per unit of k.  Below pi/4, k = 0 and r = x exactly.
inline reduced_angle reduce_short(double x) {
  assert(x >= 0 && x < 0x1p22);
  using namespace trig_tables;
  const double k = nearest_integer(x * two_over_pi_double);
  const double y = x - k * half_pi_1;  // exact: k p1 within a factor 2 of x for k >= 1 (Sterbenz)
  const double_double q = fast_two_sum(k * half_pi_2, k * half_pi_3);  // exact: k p2 >= k p3
  const double_double h = two_sum(y, -q.hi);                           // exact
  const double lo = (h.lo - q.lo) - k * half_pi_4;                     // k p4 < 2^-73; two roundings
  const double summands = std::fabs(y) + q.hi;
  const double error = k * half_pi_error + summands * cody_waite_relative_error + cody_waite_absolute_error;
  const auto quadrant = static_cast<unsigned>(static_cast<std::int32_t>(k)) & 3u;
  // two_sum, not fast_two_sum: h.hi may cancel to below lo.
  return {two_sum(h.hi, lo), error, quadrant};
}

namespace reduction_detail {

// A double equal to v, for v < 2^52: v in the significand of 2^52, less 2^52.
inline double exact_double(std::uint64_t v) {
  return std::bit_cast<double>(0x4330000000000000ull | v) - 0x1p52;
}

// Bits [position, position + 64) of the little-endian 64-bit limbs, with
// zeros above the last; position >= 0.
inline std::uint64_t bits_at(const std::uint64_t *limbs, int count, int position) {
  assert(position >= 0);
  const int limb = position / 64;
  const int offset = position % 64;
  auto limb_value = [&](int i) -> std::uint64_t { return i < count ? limbs[i] : 0u; };
  if (offset == 0) return limb_value(limb);
  return limb_value(limb) >> offset | limb_value(limb + 1) << (64 - offset);
}

}  // namespace reduction_detail

// Payne and Hanek, for 2^22 <= x < 2^1024 (finite).  x = m 2^e with m an
// integer below 2^53 and -30 <= e <= 971.  x 2/pi mod 4 needs only the bits
// of 2/pi from weight 2^(1-e) on: earlier ones give multiples of 4.  Seven
// 32-bit words from word j0 = max(0, (e - 2) / 32) hold those and 190 more
// than m's 53 bits: the product m * window is exact in integers, the
// binary point sits f = e - 32 j0 bits (2 <= f <= 33, or e itself when
// j0 = 0) above its bit 224, and the words left out weigh less than
// 2^(53 + f - 224) <= 2^-138 quadrants.  The quadrant is rounded to nearest
// by the fraction's first bit, leaving a signed fraction of at least 190
// bits, of which the leading 104 after its first one are kept (error at most
// 2^-103 relative), then multiplied by pi/2 as a double-double (relative
// error 7u^2 + pi/2's own 2^-107).
inline reduced_angle reduce_long(double x) {
  assert(x >= 0x1p22 && x < infinity);
  using namespace reduction_detail;
  constexpr int window = 7;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const int e = static_cast<int>(bits >> 52) - 1075;
  const std::uint64_t m = (bits & 0xFFFFFFFFFFFFFull) | 0x10000000000000ull;
  const int j0 = e > 1 ? (e - 2) / 32 : 0;
  const int f = e - 32 * j0;

  // product = m * window * 2^32, in 64-bit limbs, little-endian: the
  // window's seven words shifted up by one word make four 64-bit limbs, so
  // that four 64x64 -> 128-bit products (each below 2^117, plus a carry
  // below 2^53: no overflow) give the exact product; the low 32 bits of the
  // result are zero.  The same integer as the schoolbook product of 32-bit
  // limbs, so the same bits follow.
  constexpr int limbs = 5;
  const std::uint32_t *w = &trig_tables::two_over_pi[j0];
  const std::uint64_t window_limbs[4] = {std::uint64_t{w[6]} << 32, std::uint64_t{w[4]} << 32 | w[5],
                                         std::uint64_t{w[2]} << 32 | w[3], std::uint64_t{w[0]} << 32 | w[1]};
  std::uint64_t product[limbs];
  std::uint64_t carry = 0;
  for (int i = 0; i < 4; ++i) {
    // One multiplication on x86-64, four of 32-bit halves on i386 and in
    // the DLL (unsigned128.h): the same bits.
    const unsigned128 p = multiply_full(m, window_limbs[i]);
    const std::uint64_t low = p.low + carry;
    product[i] = low;
    carry = p.high + (low < carry);  // p.high < 2^53: no overflow
  }
  product[4] = carry;

  // The bit of weight 2^0: 32 window bits per word, less f, plus the shift;
  // from 223 to 286, and point - 192 >= 31.
  const int point = 32 * window + 32 - f;
  unsigned quadrant = static_cast<unsigned>(bits_at(product, limbs, point)) & 3u;
  std::uint64_t f0 = bits_at(product, limbs, point - 64);
  std::uint64_t f1 = bits_at(product, limbs, point - 128);
  std::uint64_t f2 = bits_at(product, limbs, point - 192);
  bool negative = false;
  if (f0 >> 63) {  // fraction >= 1/2: the next quadrant, less a fraction
    quadrant = (quadrant + 1) & 3u;
    negative = true;
    f0 = ~f0;
    f1 = ~f1;
    f2 = ~f2 + 1;
    if (f2 == 0 && ++f1 == 0) ++f0;
  }
  int shift = 0;  // the fraction is (f0 f1 f2) 2^(-192 - shift) after this
  if (f0 == 0) {
    f0 = f1;
    f1 = f2;
    f2 = 0;
    shift = 64;
  }
  if (f0 == 0) {
    // Below 2^-128 of a quadrant: no binary64 comes so close (the closest,
    // above, is about 2^-61); the infinite error sends the caller to the
    // accurate path regardless.
    return {{0.0, 0.0}, unbounded_error, quadrant};
  }
  const int lead = std::countl_zero(f0);
  if (lead != 0) {
    f0 = f0 << lead | f1 >> (64 - lead);
    f1 = f1 << lead | f2 >> (64 - lead);
  }
  shift += lead;
  // f0 f1 now starts with a one; keep 52 + 52 bits.
  const double high = exact_double(f0 >> 12) * power_of_two(-52 - shift);
  const double low = exact_double((f0 & 0xFFFu) << 40 | f1 >> 24) * power_of_two(-104 - shift);
  const double_double fraction = fast_two_sum(high, low);
  double_double r = multiply(fraction, double_double{trig_tables::half_pi_hi, trig_tables::half_pi_lo});
  if (negative) r = {-r.hi, -r.lo};
  return {r, magnitude(r.hi) * payne_hanek_relative_error + payne_hanek_absolute_error, quadrant};
}

// x = k pi/2 + r for a finite x >= 0: Cody and Waite below 2^22, Payne and
// Hanek from there on.
inline reduced_angle reduce_by_half_pi(double x) {
  if (x < 0x1p22) return reduce_short(x);
  return reduce_long(x);
}

}  // namespace VANTREL_KERNELS
}  // namespace vantrel::math
