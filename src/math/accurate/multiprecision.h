// A binary floating-point number of N limbs of 32 bits, for the accurate
// path: no heap, no state, N * 4 + 8 bytes on the stack.
//
// |value| = 0.limb[0] limb[1] ... limb[N-1] (base 2^32) * 2^exponent, with
// limb[0] >= 2^31 (normalized) unless the value is zero (every limb zero).
// The exponent is an int: the accurate path never leaves |exponent| < 2^20.
//
// Arithmetic is on integers only (products of two limbs in uint64_t, which
// i386 and mingw-w64 i686 have), so results do not depend on the caller's
// SSE rounding mode or x87 control word.  The only binary64 operations are
// the starting estimates of the Newton iterations in reciprocal() and
// square_root(), whose results are the same for any estimate within a
// relative 2^-40 (the iterations stop on a precision count, and each one
// squares the error of the last), and no function of the runtime is called.
//
// Error: add, subtract, multiply, multiply_small and divide_small truncate
// the exact result to N limbs (one guard limb in add and subtract), so each
// has a relative error below 2^(1-32N) (for a subtraction, relative to the
// larger operand).  reciprocal, divide and square_root: below 2^(3-32N).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "math/accurate/constants.h"
#include "math/core/binary64.h"

namespace vantrel::math::accurate {

template <int N>
struct multiprecision {
  static_assert(N >= 2 && N <= constant_limbs);
  std::uint32_t limb[std::size_t{N}];
  int exponent;
  bool negative;
};

namespace detail {

// The M limbs of source, most significant first, as a number: value =
// 0.source[0] source[1] ... * 2^exponent, normalized and truncated to N limbs.
template <int N>
multiprecision<N> normalized(const std::uint32_t *source, int m, int exponent, bool negative) {
  multiprecision<N> r{};
  r.negative = negative;
  int first = 0;
  while (first < m && source[first] == 0) ++first;
  if (first == m) return r;
  const int shift = std::countl_zero(source[first]);
  const std::uint32_t *from = source + first;
  const int available = m - first, count = available < N ? available : N;
  if (shift == 0) {
    for (int i = 0; i < count; ++i) r.limb[i] = from[i];
  } else {
    for (int i = 0; i < count; ++i) {
      const std::uint32_t low = i + 1 < available ? from[i + 1] : 0;
      r.limb[i] = (from[i] << shift) | (low >> (32 - shift));
    }
  }
  r.exponent = exponent - 32 * first - shift;
  return r;
}

// Limb i (0 = most significant) of a's significand shifted right by
// `shift` bits; zero outside it.
template <int N>
std::uint32_t shifted_limb(const multiprecision<N> &a, int i, int shift) {
  const int limbs = shift / 32, bits = shift % 32;
  const int at = i - limbs;
  const std::uint32_t high = at >= 0 && at < N ? a.limb[at] : 0;
  if (bits == 0) return high;
  const std::uint32_t above = at - 1 >= 0 && at - 1 < N ? a.limb[at - 1] : 0;
  return (high >> bits) | (above << (32 - bits));
}

}  // namespace detail

template <int N>
bool is_zero(const multiprecision<N> &a) {
  return a.limb[0] == 0;
}

// The binary64 forms (math/core/binary64.h) beside the ones below, which
// would hide them.
using math::magnitude;
using math::negated;

template <int N>
multiprecision<N> negated(multiprecision<N> a) {
  a.negative = !a.negative;
  return a;
}

template <int N>
multiprecision<N> magnitude(multiprecision<N> a) {
  a.negative = false;
  return a;
}

// a * 2^k, exactly.
template <int N>
multiprecision<N> scaled(multiprecision<N> a, int k) {
  if (!is_zero(a)) a.exponent += k;
  return a;
}

// a with M limbs: truncated, or extended by zero limbs.
template <int M, int N>
multiprecision<M> resized(const multiprecision<N> &a) {
  return detail::normalized<M>(a.limb, N, a.exponent, a.negative);
}

// An unsigned integer, exactly.
template <int N>
multiprecision<N> from_integer(std::uint64_t n, bool negative = false) {
  const std::uint32_t limbs[2] = {static_cast<std::uint32_t>(n >> 32), static_cast<std::uint32_t>(n)};
  return detail::normalized<N>(limbs, 2, 64, negative);
}

// A finite binary64 value, exactly.
template <int N>
multiprecision<N> from_double(double x) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent = -1074;  // of the significand's last bit
  if (biased != 0) {
    significand |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  return scaled(from_integer<N>(significand, negative), exponent);
}

// A generated constant, truncated to N limbs.
template <int N>
multiprecision<N> from_constant(const constant &c) {
  return detail::normalized<N>(c.limb, constant_limbs, c.exponent, c.negative);
}

// -1, 0 or 1 as |a| is below, equal to or above |b|.
template <int N>
int compare_magnitudes(const multiprecision<N> &a, const multiprecision<N> &b) {
  if (is_zero(a) || is_zero(b)) return is_zero(a) ? (is_zero(b) ? 0 : -1) : 1;
  if (a.exponent != b.exponent) return a.exponent < b.exponent ? -1 : 1;
  for (int i = 0; i < N; ++i)
    if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
  return 0;
}

namespace detail {

// a + b, or a - b when flip_b: the smaller operand is aligned into N + 1
// limbs (one guard limb) and its bits below them are dropped.  Taking the
// sign of b as a flag spares a negated copy of it.
template <int N>
multiprecision<N> add_signed(const multiprecision<N> &a, const multiprecision<N> &b, bool flip_b) {
  const bool b_negative = b.negative != flip_b;
  if (is_zero(b)) return a;
  if (is_zero(a)) {
    multiprecision<N> r = b;
    r.negative = b_negative;
    return r;
  }
  const bool a_larger = compare_magnitudes(a, b) >= 0;
  // Pointers rather than a conditional reference: mingw-w64's i686 GCC 12
  // with -O2 and the straight-line vectorizer returned the wrong operand
  // through `const T &big = c ? a : b`.
  const multiprecision<N> *big = a_larger ? &a : &b;
  const multiprecision<N> *small = a_larger ? &b : &a;
  const bool big_negative = a_larger ? a.negative : b_negative;
  const bool same_sign = a.negative == b_negative;
  const int shift = big->exponent - small->exponent;
  if (shift > 32 * (N + 1)) {
    multiprecision<N> r = *big;
    r.negative = big_negative;
    return r;
  }
  std::uint32_t sum[std::size_t{N + 2}];
  if (same_sign) {
    // sum[0] takes the carry; sum[1 ... N] hold big, sum[N + 1] the guard.
    std::uint64_t carry = 0;
    for (int i = N + 1; i >= 1; --i) {
      const std::uint64_t t =
          std::uint64_t{i <= N ? big->limb[i - 1] : 0u} + shifted_limb(*small, i - 1, shift) + carry;
      sum[i] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    sum[0] = static_cast<std::uint32_t>(carry);
    return normalized<N>(sum, N + 2, big->exponent + 32, big_negative);
  }
  std::uint64_t borrow = 0;
  for (int i = N; i >= 0; --i) {
    const std::uint64_t minuend = i < N ? big->limb[i] : 0u;
    const std::uint64_t subtrahend = std::uint64_t{shifted_limb(*small, i, shift)} + borrow;
    sum[i] = static_cast<std::uint32_t>(minuend - subtrahend);
    borrow = minuend < subtrahend ? 1 : 0;
  }
  return normalized<N>(sum, N + 1, big->exponent, big_negative);
}

}  // namespace detail

template <int N>
multiprecision<N> add(const multiprecision<N> &a, const multiprecision<N> &b) {
  return detail::add_signed(a, b, false);
}

template <int N>
multiprecision<N> subtract(const multiprecision<N> &a, const multiprecision<N> &b) {
  return detail::add_signed(a, b, true);
}

// a * b: the full 2N-limb product, truncated.
template <int N>
multiprecision<N> multiply(const multiprecision<N> &a, const multiprecision<N> &b) {
  if (is_zero(a) || is_zero(b)) return multiprecision<N>{};
  std::uint32_t product[std::size_t{2 * N}] = {};
  for (int i = N - 1; i >= 0; --i) {
    std::uint64_t carry = 0;
    for (int j = N - 1; j >= 0; --j) {
      const std::uint64_t t = std::uint64_t{a.limb[i]} * b.limb[j] + product[i + j + 1] + carry;
      product[i + j + 1] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    product[i] = static_cast<std::uint32_t>(carry);
  }
  return detail::normalized<N>(product, 2 * N, a.exponent + b.exponent, a.negative != b.negative);
}

// a * m for a 32-bit m.
template <int N>
multiprecision<N> multiply_small(const multiprecision<N> &a, std::uint32_t m) {
  std::uint32_t product[std::size_t{N + 1}];
  std::uint64_t carry = 0;
  for (int i = N - 1; i >= 0; --i) {
    const std::uint64_t t = std::uint64_t{a.limb[i]} * m + carry;
    product[i + 1] = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  product[0] = static_cast<std::uint32_t>(carry);
  return detail::normalized<N>(product, N + 1, a.exponent + 32, a.negative);
}

// a / d for a 32-bit d > 0: N + 1 quotient limbs by long division.
template <int N>
multiprecision<N> divide_small(const multiprecision<N> &a, std::uint32_t d) {
  std::uint32_t quotient[std::size_t{N + 1}];
  std::uint64_t remainder = 0;
  for (int i = 0; i <= N; ++i) {
    const std::uint64_t t = (remainder << 32) | (i < N ? a.limb[i] : 0u);
    quotient[i] = static_cast<std::uint32_t>(t / d);
    remainder = t % d;
  }
  return detail::normalized<N>(quotient, N + 1, a.exponent, a.negative);
}

template <int N>
multiprecision<N> one() {
  return from_integer<N>(1);
}

double nearest_double(const multiprecision<2> &a);

// The binary64 value nearest to the 64 leading bits of a (a starting
// estimate; its last bits do not matter).
template <int N>
double estimate(const multiprecision<N> &a) {
  return nearest_double(resized<2>(a));
}

// 1/a, a != 0, by Newton's iteration y' = y + y (1 - a y) from a binary64
// estimate good to 2^-50: each step doubles the number of correct bits.
template <int N>
multiprecision<N> reciprocal(const multiprecision<N> &a) {
  multiprecision<N> unit = a;  // a / 2^exponent, in [1/2, 1)
  unit.exponent = 0;
  unit.negative = false;
  multiprecision<N> y = from_double<N>(1.0 / estimate(unit));
  for (int bits = 50; bits < 32 * N + 8; bits *= 2) {
    const multiprecision<N> e = subtract(one<N>(), multiply(unit, y));
    y = add(y, multiply(y, e));
  }
  y.exponent -= a.exponent;
  y.negative = a.negative;
  return y;
}

template <int N>
multiprecision<N> divide(const multiprecision<N> &a, const multiprecision<N> &b) {
  return multiply(a, reciprocal(b));
}

// sqrt(a), a >= 0, as a * y with y = 1/sqrt(a) by Newton's iteration
// y' = y + y (1 - a y^2) / 2 from a binary64 estimate.
template <int N>
multiprecision<N> square_root(const multiprecision<N> &a) {
  if (is_zero(a)) return a;
  multiprecision<N> unit = a;  // a / 2^(2h), in [1/4, 1)
  const int even = a.exponent % 2 == 0 ? a.exponent : a.exponent + 1;
  unit.exponent = a.exponent - even;
  // 1/sqrt(u) for u in [1/4, 1): a line good to 3 bits, then Newton's
  // iteration in binary64 to 50 bits (no call to the runtime's sqrt).
  const double u = estimate(unit);
  double start = 2.33 - 1.4 * u;
  for (int i = 0; i < 5; ++i) start = start * (1.5 - 0.5 * u * start * start);
  multiprecision<N> y = from_double<N>(start);
  for (int bits = 50; bits < 32 * N + 8; bits *= 2) {
    const multiprecision<N> e = subtract(one<N>(), multiply(unit, multiply(y, y)));
    y = add(y, scaled(multiply(y, e), -1));
  }
  return scaled(multiply(unit, y), even / 2);
}

// The outcome of rounding an approximation: the binary64 value nearest to
// every number within its error bound (decided), or else the even one of
// the two candidates, right when the exact value is the midpoint itself.
struct rounding {
  double value;
  bool decided;
};

rounding round_within(const multiprecision<2> &low, const multiprecision<2> &high, bool negative);

// Ziv's rounding test: y approximates a value v with |y - v| <= 2^-bits |v|.
// Rounds the ends y (1 -+ 2^(1-bits)) of an interval that holds v (the
// doubled bound covers |v| <= |y| (1 + 2^-bits) and the truncation of the
// ends); decided when both give the same binary64 value.
template <int N>
rounding round_checked(const multiprecision<N> &y, int bits) {
  if (is_zero(y)) return {y.negative ? -0.0 : 0.0, true};
  // A bound this loose would let the interval reach zero; never decided.
  if (bits < 8) return {nearest_double(resized<2>(y)), false};
  multiprecision<N + 1> wide = resized<N + 1>(magnitude(y));
  const multiprecision<N + 1> error = scaled(wide, 1 - bits);
  // Two limbs and a sticky bit are all that rounding needs.
  multiprecision<N + 1> low = subtract(wide, error), high = add(wide, error);
  auto sticky_two = [](const multiprecision<N + 1> &a) {
    multiprecision<2> r = resized<2>(a);
    bool rest = false;
    for (int i = 2; i < N + 1; ++i) rest = rest || a.limb[i] != 0;
    // A nonzero tail only matters beside a tie: mark it in the last bit,
    // which lies below binary64's rounding bit.
    if (rest) r.limb[1] |= 1;
    return r;
  };
  return round_within(sticky_two(low), sticky_two(high), y.negative);
}

}  // namespace vantrel::math::accurate
