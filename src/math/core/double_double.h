// Double-double arithmetic: a value held as the unevaluated sum hi + lo of
// two binary64 numbers, |lo| <= ulp(hi) / 2, for about 106 bits.
//
// Every operation assumes that binary64 operations round to nearest (the
// functions that use them make sure they do) and that nothing overflows or
// underflows; the exactness or error bound of each is stated beside it,
// with u = 2^-53.  The build forbids contraction, so the only fused
// multiply-add is two_product's in the FMA kernels (math/core/kernel_set.h);
// the portable kernels take exact products by Dekker's method on
// Veltkamp's split, whose exactness needs every operation rounded as
// written.  Bounds are those of
// Joldes, Muller and Popescu, "Tight and rigorous error bounds for basic
// building blocks of double-word arithmetic", ACM TOMS 44 (2017).
#pragma once

#include <cassert>
#include <cmath>

#include "math/core/binary64.h"

namespace vantrel::math {
inline namespace VANTREL_KERNELS {

struct double_double {
  double hi;
  double lo;
};

// value * 2^exponent: what exp's kernels return, so that a result past the
// binary64 range is still held, and rounded once (rounding_test.h's
// round_scaled).
struct scaled_double_double {
  double_double value;
  int exponent;
};

// -x, exact.
inline double_double negate(double_double x) { return {-x.hi, -x.lo}; }

// a + b == s + e exactly, provided a == 0 or |a| >= |b| (Dekker).  Not
// asserted: a caller may take it where exactness does not matter (pow's
// first stage for a subnormal y, whose z is below 2^-1012), and each
// caller states why its sum is exact beside it.
inline double_double fast_two_sum(double a, double b) {
  const double s = a + b;
  const double e = b - (s - a);
  return {s, e};
}

// a + b == s + e exactly, for any a and b (Knuth and Moller).
inline double_double two_sum(double a, double b) {
  const double s = a + b;
  const double b_part = s - a;
  const double a_part = s - b_part;
  const double e = (a - a_part) + (b - b_part);
  return {s, e};
}

// a == hi + lo exactly, hi holding the upper 26 bits of the significand and
// lo the rest (Veltkamp); needs |a| < 2^995 so that 134217729 * a is finite.
inline double_double split(double a) {
  assert(!(magnitude(a) >= 0x1p995));
  const double c = 134217729.0 * a;  // 2^27 + 1
  const double hi = c - (c - a);
  return {hi, a - hi};
}

// a * b == p + e exactly, provided |a|, |b| < 2^995 and the product does
// not underflow (|a * b| >= 2^-969 keeps e exact).  In the FMA set e is
// fma(a, b, -p), the product's rounding error, exact because it is
// representable; elsewhere Dekker's product of Veltkamp's halves, which
// gives the same e (both are the exact a * b - p).
inline double_double two_product(double a, double b) {
  const double p = a * b;
#ifdef VANTREL_FMA_KERNELS
  return {p, __builtin_fma(a, b, -p)};
#else
  const double_double x = split(a);
  const double_double y = split(b);
  const double e = (((x.hi * y.hi - p) + x.hi * y.lo) + x.lo * y.hi) + x.lo * y.lo;
  return {p, e};
#endif
}

// x + y before the last normalization, the same real as add's (whose
// last fast_two_sum is exact): |lo| <= u |hi| + |t.lo|, t.lo being the
// rounding error of x.lo + y.lo, at most u^2 (|x.hi| + |y.hi|).
inline double_double add_unnormalized(double_double x, double_double y) {
  const double_double s = two_sum(x.hi, y.hi);
  const double_double t = two_sum(x.lo, y.lo);
  const double_double v = fast_two_sum(s.hi, s.lo + t.hi);
  return {v.hi, t.lo + v.lo};
}

// x + y, relative error at most 3u^2 + 13u^3 (AccurateDWPlusDW).
inline double_double add(double_double x, double_double y) {
  const double_double v = add_unnormalized(x, y);
  return fast_two_sum(v.hi, v.lo);
}

// x + y for a binary64 y, relative error at most 2u^2 (DWPlusFP).
inline double_double add(double_double x, double y) {
  const double_double s = two_sum(x.hi, y);
  return fast_two_sum(s.hi, x.lo + s.lo);
}

// x * y for a binary64 y, relative error at most 1.5u^2 + 4u^3
// (DWTimesFP1).
inline double_double multiply(double_double x, double y) {
  const double_double c = two_product(x.hi, y);
  const double_double t = fast_two_sum(c.hi, x.lo * y);
  return fast_two_sum(t.hi, t.lo + c.lo);
}

// x * y, relative error at most 7u^2 (DWTimesDW1).
inline double_double multiply(double_double x, double_double y) {
  const double_double c = two_product(x.hi, y.hi);
  const double cross = x.hi * y.lo + x.lo * y.hi;
  return fast_two_sum(c.hi, c.lo + cross);
}

// x / y as th + tl before the last normalization, the same real as
// divide's (whose fast_two_sum is exact); |tl| <= 4u |th|, th being
// x.hi / y.hi rounded and tl that quotient's remainder over y.hi.
inline double_double divide_unnormalized(double_double x, double_double y) {
  const double th = x.hi / y.hi;
  const double_double r = multiply(y, th);
  const double pi_hi = x.hi - r.hi;
  const double delta_lo = x.lo - r.lo;
  const double tl = (pi_hi + delta_lo) / y.hi;
  return {th, tl};
}

// x / y, relative error at most 15u^2 + 56u^3 (DWDivDW2).
inline double_double divide(double_double x, double_double y) {
  const double_double q = divide_unnormalized(x, y);
  return fast_two_sum(q.hi, q.lo);
}

// sqrt(x) for x.hi > 0, relative error at most 5u^2.  s = sqrt(x.hi)
// correctly rounded leaves x.hi - s^2 exactly representable; the tail
// (x - s^2) / (2 s) is the first term of sqrt's series around s^2, the
// next one below 1.2u^2 of the result since |x - s^2| <= 3u s^2, and
// adding x.lo and dividing round at most 3u^2 together.
inline double_double square_root(double_double x) {
  const double s = square_root(x.hi);
  const double_double p = two_product(s, s);
  const double tail = (((x.hi - p.hi) - p.lo) + x.lo) / (2.0 * s);
  return fast_two_sum(s, tail);
}

}  // namespace VANTREL_KERNELS
}  // namespace vantrel::math
