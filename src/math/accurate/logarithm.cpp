// The accurate log and log10.
//
// Method: x = 2^e v with v in [1/sqrt 2, sqrt 2), c = 1 + j/32 the nearest
// such step to v (j from -9 to 13), and
//   log x = e ln 2 + log c + 2 atanh u,   u = (v - c) / (v + c),
// v - c and v + c exact, |u| <= (1/64) / 1.4 < 0.0112.  The series
// atanh u = u + u^3/3 + u^5/5 + ... gains 13 bits a term and stops below
// 2^-(32N + 8) |u|.  log c comes from a table of 768 bits.
//
// Error at N limbs: u within 2^(4-32N), the series within 2^(5-32N), log c
// within 2^(1-32N).  log c + 2 atanh u cancels at most a factor 2.1 (for
// j = +-1: |log c| >= 0.0308, |2 atanh u| <= 0.0161), e ln 2 + log v at most
// a factor 2 (|e ln 2| >= 0.69 against |log v| <= 0.35): below 2^(9-32N)
// in all.  log10 multiplies by 1/ln 10: 2^(10-32N).  Both tests take
// 2^(20-32N).
//
// Exact cases: log 1 = 0, and log10 10^k = k for the powers of ten that
// binary64 holds exactly (k = 0 ... 22); no other binary64 x has a rational
// logarithm in these bases, so Ziv's test decides every other argument.
#include <bit>
#include <cstdint>
#include <limits>

#include "math/accurate.h"
#include "math/accurate/kernels.h"

namespace vantrel::math::accurate {

template <int N>
multiprecision<N> logarithm(double x) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int e = static_cast<int>(bits >> 52) - 1023;
  if (e == -1023) {  // subnormal: m * 2^-1074
    const int shift = std::countl_zero(m) - 11;
    m <<= shift;
    e = -1022 - shift;
  } else {
    m |= std::uint64_t{1} << 52;
  }
  // x = m 2^(e - 52), m in [2^52, 2^53); v = m / 2^point.
  int point = 52;
  if (m > 0x16a09e667f3bccu) {  // sqrt 2 * 2^52, rounded down
    point = 53;
    ++e;
  }
  const int j = static_cast<int>((m + (std::uint64_t{1} << (point - 6))) >> (point - 5)) - 32;
  const multiprecision<N> v = scaled(from_integer<N>(m), -point);
  const multiprecision<N> c = scaled(from_integer<N>(static_cast<std::uint64_t>(32 + j)), -5);
  const multiprecision<N> u = divide(subtract(v, c), add(v, c));

  multiprecision<N> series = u;
  if (!is_zero(u)) {
    const multiprecision<N> u2 = multiply(u, u);
    multiprecision<N> power = u;
    for (std::uint32_t n = 3;; n += 2) {
      power = multiply(power, u2);
      const multiprecision<N> term = divide_small(power, n);
      if (is_zero(term) || term.exponent < u.exponent - 32 * N - 8) break;
      series = add(series, term);
    }
  }
  multiprecision<N> sum =
      add(from_constant<N>(log_of_thirty_seconds[j - log_table_first]), scaled(series, 1));
  if (e != 0) {
    multiprecision<N> e_ln2 =
        multiply_small(from_constant<N>(ln2), static_cast<std::uint32_t>(e < 0 ? -e : e));
    e_ln2.negative = e < 0;
    sum = add(e_ln2, sum);
  }
  return sum;
}

template multiprecision<first_limbs> logarithm<first_limbs>(double);
template multiprecision<last_limbs> logarithm<last_limbs>(double);

namespace {

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

// NaN, negative, zero, infinity: the special cases of both logarithms.
bool special_logarithm(double x, double &result) {
  if (x != x) {
    result = x + x;
  } else if (x == 0) {
    result = -infinity;
  } else if (x < 0) {
    result = not_a_number;
  } else if (x == infinity) {
    result = x;
  } else if (x == 1) {
    result = 0.0;
  } else {
    return false;
  }
  return true;
}

}  // namespace

template <int N>
rounding log_at(double x) {
  return round_checked(logarithm<N>(x), 32 * N - 20);
}

template <int N>
rounding log10_at(double x) {
  return round_checked(multiply(logarithm<N>(x), from_constant<N>(inverse_ln10)), 32 * N - 20);
}

template rounding log_at<first_limbs>(double);
template rounding log_at<last_limbs>(double);
template rounding log10_at<first_limbs>(double);
template rounding log10_at<last_limbs>(double);

double log(double x) {
  double special;
  if (special_logarithm(x, special)) return special;
  return correctly_rounded(log_at<first_limbs>, log_at<last_limbs>, x);
}

double log10(double x) {
  double special;
  if (special_logarithm(x, special)) return special;
  constexpr double powers_of_ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  for (int k = 0; k < 23; ++k)
    if (x == powers_of_ten[k]) return k;
  return correctly_rounded(log10_at<first_limbs>, log10_at<last_limbs>, x);
}

}  // namespace vantrel::math::accurate
