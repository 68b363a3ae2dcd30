// Arithmetic on reals and complex pairs, sexagesimal angles, powers.
//
// Every formula is evaluated as written, left to right with the grouping
// shown, in binary64 (the build forbids contraction into fused
// multiply-adds), so each result is bit for bit that of the written formula
// with the C runtime's functions.
//
// Every entry point copies all the operand elements it uses into locals
// before it writes a result element.  The host may pass its result variable
// as an operand, or overlapping places of one array; an element written
// early must not change what a later element is computed from.  Only the
// elements a selector uses are read: a real operand may be a lone 8-byte
// variable.
#include <cmath>

#include "math/core/binary64.h"
#include "math/functions.h"
#include "platform/fp_environment.h"
#include "platform/internal.h"

namespace {

struct pair {
  double first, second;
};

pair take_pair(const double *p) { return {vantrel::load_real(p, 0), vantrel::load_real(p, 1)}; }

// Element 0 first, then element 1.
void put_pair(double *p, pair value) {
  vantrel::store_real(p, 0, value.first);
  vantrel::store_real(p, 1, value.second);
}

// Selector 8 of efbinomial: b and a are both taken before the write.
double product_over_sum(double a, double b) { return (b * a) / (b + a); }

// Selectors 4 to 7 of efbinomial on the complex numbers a and b.  A NaN
// element is the NaN rule's (platform/internal.h): the sum and difference read the
// same elements of a and b, the product and quotient all four.
[[gnu::noinline]] pair complex_binary(int32_t selector, pair a, pair b) {
  using vantrel::nan_ruled;
  switch (selector) {
    case 4:
      return {nan_ruled(b.first + a.first, a.first, b.first),
              nan_ruled(b.second + a.second, a.second, b.second)};
    case 5:
      return {nan_ruled(a.first - b.first, a.first, b.first),
              nan_ruled(a.second - b.second, a.second, b.second)};
    case 6:
      return {nan_ruled((b.first * a.first) - (b.second * a.second), a.first, a.second, b.first, b.second),
              nan_ruled((b.second * a.first) + (b.first * a.second), a.first, a.second, b.first, b.second)};
    case 7: {  // a / b, through the squared modulus of b
      const double r2 = (b.first * b.first) + (b.second * b.second);
      return {
          nan_ruled(((b.first * a.first) + (b.second * a.second)) / r2, a.first, a.second, b.first, b.second),
          nan_ruled(((b.first * a.second) - (b.second * a.first)) / r2, a.first, a.second, b.first,
                    b.second)};
    }
    default: vantrel::unreachable();  // efbinomial sends only 4 to 7
  }
}

// Decimal degrees to the packed form D.MMSS.  The seconds are not rounded:
// a value whose minutes come out a hair below a whole number keeps 59.99...
// seconds rather than carrying into the minutes.
double to_packed_degrees(double x) {
  const double v = vantrel::magnitude(x);
  const double a = std::floor(v);
  const double b = 60.0 * (v - a);             // minutes and their fraction
  const double c = 0.6 * (b - std::floor(b));  // seconds / 100
  const double r = ((std::floor(b) + c) / 100.0) + a;
  return vantrel::nan_ruled(x < 0 ? vantrel::negated(r) : r, x);
}

// Packed D.MMSS to decimal degrees.  binary64 holds most packed values a
// little below their decimal text (35.3 is 35.29999...), so 0.001 is added
// before each floor to count such a value as its whole degrees or minutes;
// the small negative remainders this leaves are clamped to 0.  Minutes or
// seconds of 60 or more are taken as they stand.
double from_packed_degrees(double x) {
  const double e = vantrel::magnitude(x);
  const double a = std::floor(e + 0.001);
  double b = 100.0 * (e - a);  // minutes, with seconds / 100 as the fraction
  if (b < 0) b = 0;
  const double whole_minutes = std::floor(b + 0.001);
  double c = b - whole_minutes;  // seconds / 100
  if (c < 0) c = 0;
  const double d = ((whole_minutes / 60.0) + a) + (c / 36.0);  // c / 36 is 100 c seconds / 3600
  return vantrel::nan_ruled(x < 0 ? vantrel::negated(d) : d, x);
}

// Selectors 6 and 8 of efmonomial: both elements of the pair, element 1
// written before element 0.  Both are taken first, so an operand
// overlapping the result by one element still converts as it was.
template <double (*convert)(double)>
void convert_pair(double *p1, const double *p3) {
  const pair angles = take_pair(p3);
  vantrel::store_real(p1, 1, convert(angles.second));
  vantrel::store_real(p1, 0, convert(angles.first));
}

// Selector 5 of efmonomial: the radius, and the angle in radians (n = 0) or
// in units of which n make a full turn.  No angle factor is formed: the
// angle is multiplied by n and then divided by pi2, as written.
pair to_polar(pair z, double n) {
  const double radius = vantrel::math::square_root((z.first * z.first) + (z.second * z.second));
  const double angle = vantrel::math::in_registers::atan2(z.second, z.first);
  return {vantrel::nan_ruled(radius, z.first, z.second),
          vantrel::nan_ruled(n == 0 ? angle : (angle * n) / vantrel::pi2, z.first, z.second)};
}

// The entry points' bodies, run in the default floating-point environment
// (platform/fp_environment.h).  Each real result goes through the NaN rule with the
// operands it reads, A's before B's.
[[gnu::noinline]] int32_t binomial(double *p1, int32_t p2, const double *p3, const double *p4) {
  using vantrel::load_real;
  using vantrel::nan_ruled;
  using vantrel::store_real;
  // The real operations cost a cycle or two, so the dispatch in front of
  // them counts: the sum, the commonest call, is tested before the jump
  // table, which would otherwise double its cost; the rest share one flat
  // switch.
  if (p2 == 0) [[likely]] {
    const double a = load_real(p3), b = load_real(p4);
    store_real(p1, 0, nan_ruled(b + a, a, b));
    return 0;
  }
  switch (p2) {
    case 1: {
      const double a = load_real(p3), b = load_real(p4);
      store_real(p1, 0, nan_ruled(a - b, a, b));
      break;
    }
    case 2: {
      const double a = load_real(p3), b = load_real(p4);
      store_real(p1, 0, nan_ruled(b * a, a, b));
      break;
    }
    case 3: {
      const double a = load_real(p3), b = load_real(p4);
      store_real(p1, 0, nan_ruled(a / b, a, b));
      break;
    }
    case 4:
    case 5:
    case 6:
    case 7: put_pair(p1, complex_binary(p2, take_pair(p3), take_pair(p4))); break;
    case 8: {
      const double a = load_real(p3), b = load_real(p4);
      store_real(p1, 0, nan_ruled(product_over_sum(a, b), a, b));
      break;
    }
    default: break;  // outside 0..8: nothing is written
  }
  return 0;
}

[[gnu::noinline]] int32_t monomial(double *p1, int32_t p2, const double *p3, int32_t p4) {
  using vantrel::load_real;
  using vantrel::nan_ruled;
  using vantrel::store_real;
  const double n = static_cast<double>(p4);
  switch (p2) {
    case 0: {
      const double a = load_real(p3);
      store_real(
          p1, 0,
          nan_ruled(n == 0 ? vantrel::math::in_registers::log(a) : vantrel::math::in_registers::log10(a) * n,
                    a));
      break;
    }
    case 1: {
      const double a = load_real(p3);
      store_real(p1, 0, nan_ruled(std::floor(a * n) / n, a));
      break;
    }
    case 2: {
      const double a = load_real(p3);
      store_real(p1, 0, nan_ruled(a - (std::floor(a * n) / n), a));
      break;
    }
    // The sign bit cleared: a signalling NaN keeps its bits.
    case 3: store_real(p1, 0, vantrel::magnitude(load_real(p3))); break;
    case 4: {
      const double a = load_real(p3);
      store_real(p1, 0, nan_ruled(vantrel::math::square_root(a), a));
      break;
    }
    case 5: put_pair(p1, to_polar(take_pair(p3), n)); break;
    case 6: convert_pair<to_packed_degrees>(p1, p3); break;
    case 7: store_real(p1, 0, to_packed_degrees(load_real(p3))); break;
    case 8: convert_pair<from_packed_degrees>(p1, p3); break;
    case 9: store_real(p1, 0, from_packed_degrees(load_real(p3))); break;
    default: break;  // outside 0..9: nothing is written
  }
  return 0;
}

[[gnu::noinline]] int32_t power(double *p1, const double *p2, const double *p3, int32_t p4) {
  // The exponent is the real quotient Y / n, so roots need no fractional
  // operand; with n = 0 the call is the exponential and Y is not read.
  const double x = vantrel::load_real(p2);
  if (p4 == 0) {
    vantrel::store_real(p1, 0, vantrel::nan_ruled(vantrel::math::in_registers::exp(x), x));
  } else {
    const double y = vantrel::load_real(p3);
    vantrel::store_real(
        p1, 0, vantrel::nan_ruled(vantrel::math::in_registers::pow(x, y / static_cast<double>(p4)), x, y));
  }
  return 0;
}

}  // namespace

extern "C" {

int32_t VANTREL_CALL efbinomial(double *p1, int32_t p2, const double *p3, const double *p4) {
  return vantrel::in_default_environment<binomial>(p1, p2, p3, p4);
}

int32_t VANTREL_CALL efmonomial(double *p1, int32_t p2, const double *p3, int32_t p4) {
  return vantrel::in_default_environment<monomial>(p1, p2, p3, p4);
}

int32_t VANTREL_CALL efpow(double *p1, const double *p2, const double *p3, int32_t p4) {
  return vantrel::in_default_environment<power>(p1, p2, p3, p4);
}

}  // extern "C"
