// The accurate exp, sinh, cosh and tanh.
//
// Method: e^t = 2^k e^r with k the integer nearest t / ln 2 and r = t -
// k ln 2, |r| <= ln 2 / 2 + 2^-40 (k comes from a binary64 estimate, so it
// may be one off the nearest; any k with small |r| is right).  t carries
// three limbs more than the working precision, so that r keeps N limbs
// even after the cancellation of t - k ln 2 (|k| < 1600 costs 11 bits, and
// no binary64 argument of exp's range comes within 2^-58 of a multiple of
// ln 2: the closest, 0x1.bb9d3beb8c86bp1, is 2^-57.49 from 5 ln 2, by
// Muller's method in "Elementary Functions", 11.3).  Then expm1(r) as
// expm1(u) with u = r / 2^j, |u| < 2^-16, by its Taylor series (terms
// shrink by 2^-16 at least, and stop below 2^-(32N + 8) |u|), and j
// doublings expm1(2a) = expm1(a) (expm1(a) + 2), which add each a relative
// error of at most 1.01 times the one before plus 2^(2-32N): the error of
// expm1(r) stays below 2^(10 - 32N), relative and absolute alike.
//
// exp x = 2^k (1 + expm1(r)): relative error below 2^(11 - 32N); the rounding
// test takes 2^(20 - 32N).  sinh from E = expm1(|x|) as (E + E / (E + 1)) / 2
// when k = 0 (no cancellation: every term has the sign of x), else as
// (e - 1/e) / 2 with e = e^|x| >= e^0.34, which cancels less than a factor
// 2.1.  cosh as (e + 1/e) / 2.  tanh |x| = E / (E + 2) with E = expm1(2|x|),
// formed as 2^k (1 + expm1(r)) - 1 when k > 0 (cancellation below a factor
// 3.5).  These take 2^(24 - 32N).
//
// Thresholds: exp overflows beyond 710 (e^709.79 > DBL_MAX + ulp/2) and is
// below half the least subnormal under -746; sinh and cosh overflow beyond
// 711 (ln(2 DBL_MAX) = 710.48); tanh |x| rounds to 1 from 22 on, since
// 1 - tanh 22 < 2 e^-44 < 2^-62, far inside the last half ulp below 1.
#include <cstdint>
#include <limits>

#include "math/accurate.h"
#include "math/accurate/kernels.h"

namespace vantrel::math::accurate {

template <int N>
exponential_split<N> split_exponential(const multiprecision<N + 3> &t) {
  constexpr int M = N + 3;
  // |t| / ln 2 < 1600; the conversion truncates, in any rounding mode.
  const double quotient = estimate(t) * 0x1.71547652b82fep0;  // 1/ln 2
  const int k = static_cast<int>(quotient < 0 ? quotient - 0.5 : quotient + 0.5);
  const std::uint32_t k_magnitude = static_cast<std::uint32_t>(k < 0 ? -k : k);
  multiprecision<M> k_ln2 = multiply_small(from_constant<M>(ln2), k_magnitude);
  k_ln2.negative = k < 0;
  const multiprecision<N> r = resized<N>(subtract(t, k_ln2));
  if (is_zero(r)) return {k, r};

  const int halvings = r.exponent + 16 > 0 ? r.exponent + 16 : 0;
  const multiprecision<N> u = scaled(r, -halvings);
  multiprecision<N> sum = u, term = u;
  for (std::uint32_t n = 2;; ++n) {
    term = divide_small(multiply(term, u), n);
    if (is_zero(term) || term.exponent < u.exponent - 32 * N - 8) break;
    sum = add(sum, term);
  }
  const multiprecision<N> two = from_integer<N>(2);
  for (int i = 0; i < halvings; ++i) sum = multiply(sum, add(sum, two));
  return {k, sum};
}

template exponential_split<first_limbs> split_exponential<first_limbs>(
    const multiprecision<first_limbs + 3> &);
template exponential_split<last_limbs> split_exponential<last_limbs>(const multiprecision<last_limbs + 3> &);

namespace {

// e^a = 2^k (1 + expm1(r)) for a finite binary64 a.
template <int N>
multiprecision<N> exponential_of(double a, exponential_split<N> &parts) {
  parts = split_exponential<N>(from_double<N + 3>(a));
  return scaled(add(one<N>(), parts.expm1_of_rest), parts.k);
}

}  // namespace

template <int N>
rounding exp_at(double x) {
  exponential_split<N> parts;
  return round_checked(exponential_of<N>(x, parts), 32 * N - 20);
}

template <int N>
rounding sinh_at(double x) {
  exponential_split<N> parts;
  const multiprecision<N> e = exponential_of<N>(magnitude(x), parts);
  multiprecision<N> twice;
  if (parts.k == 0) {
    const multiprecision<N> &m = parts.expm1_of_rest;
    twice = add(m, divide(m, add(m, one<N>())));
  } else {
    twice = subtract(e, reciprocal(e));
  }
  multiprecision<N> y = scaled(twice, -1);
  y.negative = is_negative(x);
  return round_checked(y, 32 * N - 24);
}

template <int N>
rounding cosh_at(double x) {
  exponential_split<N> parts;
  const multiprecision<N> e = exponential_of<N>(magnitude(x), parts);
  return round_checked(scaled(add(e, reciprocal(e)), -1), 32 * N - 24);
}

template <int N>
rounding tanh_at(double x) {
  const double a = magnitude(x);
  const exponential_split<N> parts = split_exponential<N>(from_double<N + 3>(2 * a));  // 2a is exact
  multiprecision<N> m = parts.expm1_of_rest;
  if (parts.k != 0) m = subtract(scaled(add(one<N>(), m), parts.k), one<N>());
  multiprecision<N> y = divide(m, add(m, from_integer<N>(2)));
  y.negative = is_negative(x);
  return round_checked(y, 32 * N - 24);
}

template rounding exp_at<first_limbs>(double);
template rounding exp_at<last_limbs>(double);
template rounding sinh_at<first_limbs>(double);
template rounding sinh_at<last_limbs>(double);
template rounding cosh_at<first_limbs>(double);
template rounding cosh_at<last_limbs>(double);
template rounding tanh_at<first_limbs>(double);
template rounding tanh_at<last_limbs>(double);

double exp(double x) {
  if (x != x) return x + x;
  if (x == 0) return 1.0;
  if (x > 710) return infinity;
  if (x < -746) return 0.0;
  return correctly_rounded(exp_at<first_limbs>, exp_at<last_limbs>, x);
}

double sinh(double x) {
  if (x != x) return x + x;
  if (x == 0) return x;
  if (magnitude(x) > 711) return is_negative(x) ? -infinity : infinity;
  return correctly_rounded(sinh_at<first_limbs>, sinh_at<last_limbs>, x);
}

double cosh(double x) {
  if (x != x) return x + x;
  if (x == 0) return 1.0;
  if (magnitude(x) > 711) return infinity;
  return correctly_rounded(cosh_at<first_limbs>, cosh_at<last_limbs>, x);
}

double tanh(double x) {
  if (x != x) return x + x;
  if (x == 0) return x;
  if (magnitude(x) >= 22) return is_negative(x) ? -1.0 : 1.0;
  return correctly_rounded(tanh_at<first_limbs>, tanh_at<last_limbs>, x);
}

}  // namespace vantrel::math::accurate
