// The accurate sin, cos and tan, correctly rounded for every argument.
//
// Method.  Reduction (Payne and Hanek), the same for every finite
// argument: |x| = m 2^E with m a 53-bit integer; |x| 2/pi modulo 4 needs
// only the bits of 2/pi of weight 2^-(E-1) and below (the earlier ones,
// times m 2^E, give multiples of 4).  A window of 32(N + 6) of them times m
// is an integer P whose bits above the binary point give the quadrant q
// and whose bits below give the fraction f, moved into [-1/2, 1/2] (q + 1
// when above 1/2, by the two's complement of the fraction bits, with no
// cancellation); then r = f pi/2, |r| <= pi/4.  sin r and cos r: t = r /
// 2^j, |t| < 2^-8, by the Taylor series (terms shrink by 2^-16 at least;
// stopped below 2^-(32N + 8) of the first), then j <= 8 doublings sin 2a =
// 2 sin a cos a, cos 2a = 1 - 2 sin^2 a.  tan is sin r / cos r or -cos r /
// sin r by the quadrant's parity: the quotient of two relatively accurate
// numbers, so tan near an odd multiple of pi/2 keeps its accuracy.
// Special cases: sin, cos and tan of +-inf are NaN; sin and tan keep the
// sign of zero; cos 0 = 1.  No other binary64 argument has an exact or
// midpoint result.
// Tables.  accurate/constants.h: 2/pi to 2048 bits (enough for E <= 971
// and the window of the last precision) and pi/2.
// Bound.  The bits after the window add less than m < 2^53 units of P's
// last place, so f is known to bitlength(f) - 54 bits, counted for each
// argument and passed on to the rounding test.  From E = 2 on, that is
// 32N + 136 - (leading zeros of f); no binary64 argument comes nearer a
// multiple of pi/2 than |f| = 2^-62 (the closest, 6381956970095103 2^797,
// has |f| near 2^-61.5: Muller, "Elementary Functions", 3rd ed., 11.3), so
// f keeps more than 32N + 60 bits.  Below, the window starts at 2/pi's
// first bit and f keeps 32(N + 6) - 2 bits however small x is.  With the
// angle at most pi/4, a doubling multiplies the relative errors by less
// than 2.9 (cos 2a >= 0.7): below 2^(15 - 32N) in all, and the rounding
// test takes 2^(24 - 32N) (or less when the reduction gave fewer bits).
// Accurate path.  This is it: 7 limbs, then 16 (kernels.h).
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "math/accurate.h"
#include "math/accurate/kernels.h"

namespace vantrel::math::accurate {

namespace {

// Bits first ... first + 31 of 2/pi (bit i weighs 2^-i); zero past the table.
std::uint32_t two_over_pi_bits(int first) {
  const int index = (first - 1) / 32, offset = (first - 1) % 32;
  const std::uint32_t high = index < two_over_pi_limbs ? two_over_pi[index] : 0;
  const std::uint32_t low = index + 1 < two_over_pi_limbs ? two_over_pi[index + 1] : 0;
  return offset == 0 ? high : (high << offset) | (low >> (32 - offset));
}

template <int N>
struct reduction {
  multiprecision<N> r;  // |x| - q pi/2, |r| <= pi/4
  unsigned quadrant;    // q modulo 4
  int bits;             // relative accuracy of r
};

template <int N>
reduction<N> reduce_by_half_pi_in_limbs(double a) {
  assert(a > 0 && a < infinity);
  constexpr int window_limbs = N + 6, limbs = window_limbs + 2, total_bits = 32 * limbs;
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(a);
  const int biased = static_cast<int>(bits >> 52);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int e = -1074;
  if (biased != 0) {
    m |= std::uint64_t{1} << 52;
    e = biased - 1075;
  }
  const int first = e - 1 > 1 ? e - 1 : 1;
  std::uint32_t window[std::size_t{window_limbs}];
  for (int i = 0; i < window_limbs; ++i) window[i] = two_over_pi_bits(first + 32 * i);

  // p = window * m, most significant limb first.
  std::uint32_t p[std::size_t{limbs}] = {};
  const std::uint64_t m_low = m & 0xffffffff, m_high = m >> 32;
  std::uint64_t carry = 0;
  for (int i = window_limbs - 1; i >= 0; --i) {
    const std::uint64_t t = window[i] * m_low + carry;
    p[i + 2] = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  p[1] = static_cast<std::uint32_t>(carry);
  carry = 0;
  for (int i = window_limbs - 1; i >= 0; --i) {
    const std::uint64_t t = window[i] * m_high + p[i + 1] + carry;
    p[i + 1] = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  p[0] = static_cast<std::uint32_t>(carry);

  // |x| 2/pi = p 2^-point (modulo 4 and the bits after the window).
  const int point = first + 32 * window_limbs - 1 - e;
  auto bit = [&p](int b) -> unsigned {  // bit b of p, b = 0 the last
    if (b < 0 || b >= total_bits) return 0;
    return (p[limbs - 1 - b / 32] >> (b % 32)) & 1;
  };
  auto clear_integer_part = [&p, point]() {
    for (int b = point; b < total_bits; ++b) p[limbs - 1 - b / 32] &= ~(std::uint32_t{1} << (b % 32));
  };
  unsigned quadrant = bit(point) | (bit(point + 1) << 1);
  clear_integer_part();
  bool negative = false;
  if (bit(point - 1) != 0) {  // fraction >= 1/2: take fraction - 1
    std::uint64_t borrow = 0;
    for (int i = limbs - 1; i >= 0; --i) {
      const std::uint64_t t = std::uint64_t{0} - p[i] - borrow;
      borrow = (p[i] != 0 || borrow != 0) ? 1 : 0;
      p[i] = static_cast<std::uint32_t>(t);
    }
    clear_integer_part();
    negative = true;
    ++quadrant;
  }
  int leading = 0;
  while (leading < limbs && p[leading] == 0) ++leading;
  const int fraction_bits = leading == limbs ? 0 : 32 * (limbs - leading) - std::countl_zero(p[leading]);
  const multiprecision<N> f = detail::normalized<N>(p, limbs, total_bits - point, negative);
  const int known = fraction_bits - 56 < 32 * N ? fraction_bits - 56 : 32 * N;
  return {multiply(f, from_constant<N>(half_pi)), quadrant & 3, known};
}

template <int N>
struct sine_cosine {
  multiprecision<N> sine, cosine;
};

// sin r and cos r for |r| <= pi/4 (r != 0).
template <int N>
sine_cosine<N> sine_and_cosine(const multiprecision<N> &r) {
  assert(!is_zero(r) && r.exponent <= 0);  // |r| < 1: at most 8 doublings
  const int doublings = r.exponent + 8 > 0 ? r.exponent + 8 : 0;
  const multiprecision<N> t = scaled(r, -doublings);
  const multiprecision<N> t2 = multiply(t, t);
  multiprecision<N> sine = t, term = t;
  for (std::uint32_t n = 2;; n += 2) {
    term = negated(divide_small(multiply(term, t2), n * (n + 1)));
    if (is_zero(term) || term.exponent < t.exponent - 32 * N - 8) break;
    sine = add(sine, term);
  }
  multiprecision<N> cosine = one<N>();
  term = one<N>();
  for (std::uint32_t n = 1;; n += 2) {
    term = negated(divide_small(multiply(term, t2), n * (n + 1)));
    if (is_zero(term) || term.exponent < -32 * N - 8) break;
    cosine = add(cosine, term);
  }
  for (int i = 0; i < doublings; ++i) {
    const multiprecision<N> s = scaled(multiply(sine, cosine), 1);
    cosine = subtract(one<N>(), scaled(multiply(sine, sine), 1));
    sine = s;
  }
  return {sine, cosine};
}

enum class circular { sine, cosine, tangent };

// f(x) for a finite nonzero x.
template <int N>
rounding evaluate(circular function, double x) {
  const reduction<N> reduced = reduce_by_half_pi_in_limbs<N>(magnitude(x));
  const sine_cosine<N> sc = sine_and_cosine(reduced.r);
  const unsigned q = reduced.quadrant;
  multiprecision<N> y;
  switch (function) {
    case circular::sine:
      y = (q & 1) != 0 ? sc.cosine : sc.sine;
      if ((q & 2) != 0) y = negated(y);
      if (is_negative(x)) y = negated(y);
      break;
    case circular::cosine:
      y = (q & 1) != 0 ? sc.sine : sc.cosine;
      if (q == 1 || q == 2) y = negated(y);
      break;
    case circular::tangent:
      y = (q & 1) != 0 ? negated(divide(sc.cosine, sc.sine)) : divide(sc.sine, sc.cosine);
      if (is_negative(x)) y = negated(y);
      break;
  }
  return round_checked(y, reduced.bits - 24);
}

}  // namespace

template <int N>
rounding sin_at(double x) {
  return evaluate<N>(circular::sine, x);
}
template <int N>
rounding cos_at(double x) {
  return evaluate<N>(circular::cosine, x);
}
template <int N>
rounding tan_at(double x) {
  return evaluate<N>(circular::tangent, x);
}

template rounding sin_at<first_limbs>(double);
template rounding sin_at<last_limbs>(double);
template rounding cos_at<first_limbs>(double);
template rounding cos_at<last_limbs>(double);
template rounding tan_at<first_limbs>(double);
template rounding tan_at<last_limbs>(double);

double sin(double x) {
  if (x != x || magnitude(x) == infinity) return x - x;
  if (x == 0) return x;
  return correctly_rounded(sin_at<first_limbs>, sin_at<last_limbs>, x);
}

double cos(double x) {
  if (x != x || magnitude(x) == infinity) return x - x;
  if (x == 0) return 1.0;
  return correctly_rounded(cos_at<first_limbs>, cos_at<last_limbs>, x);
}

double tan(double x) {
  if (x != x || magnitude(x) == infinity) return x - x;
  if (x == 0) return x;
  return correctly_rounded(tan_at<first_limbs>, tan_at<last_limbs>, x);
}

}  // namespace vantrel::math::accurate
