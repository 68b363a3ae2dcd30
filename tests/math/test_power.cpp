// pow against MPFR: C's special values, the exact and midpoint results that
// no precision decides, thresholds, found hard cases, random pairs.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "math/functions.h"
#include "mpfr_oracle.h"
#include "random.h"
#include "undecided_cases.h"

namespace {

using vantrel_test::hex;
using vantrel_test::mpfr_reference;
using vantrel_test::same_result;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

void expect_reference(double x, double y, const char *reason = "") {
  const double got = vantrel::math::pow(x, y);
  const double expected = mpfr_reference(mpfr_pow, x, y);
  EXPECT_TRUE(same_result(got, expected)) << "pow(" << hex(x) << ", " << hex(y) << ") = " << hex(got)
                                          << ", expected " << hex(expected) << " " << reason;
}

TEST(MathPow, SpecialValuesFollowAnnexF) {
  struct Case {
    double x, y, expected;
  } const cases[] = {
      {nan, 0.0, 1.0},                     // pow(x, +-0) is 1 for any x
      {nan, -0.0, 1.0},                    // even a NaN
      {1.0, nan, 1.0},                     // pow(+1, y) is 1 for any y
      {1.0, inf, 1.0},                     //
      {1.0, -inf, 1.0},                    //
      {-1.0, inf, 1.0},                    // pow(-1, +-inf) is 1
      {-1.0, -inf, 1.0},                   //
      {nan, 1.0, nan},                     // otherwise a NaN gives a NaN
      {2.0, nan, nan},                     //
      {-1.0, nan, nan},                    //
      {0.0, -3.0, inf},                    // pow(+-0, odd y < 0) is +-inf
      {-0.0, -3.0, -inf},                  //
      {0.0, -2.0, inf},                    // pow(+-0, other y < 0) is +inf
      {-0.0, -2.0, inf},                   //
      {-0.0, -0.5, inf},                   //
      {-0.0, -inf, inf},                   //
      {0.0, 3.0, 0.0},                     // pow(+-0, odd y > 0) is +-0
      {-0.0, 3.0, -0.0},                   //
      {-0.0, 2.0, 0.0},                    // pow(+-0, other y > 0) is +0
      {-0.0, 0.5, 0.0},                    //
      {-0.0, inf, 0.0},                    //
      {-2.0, 0.5, nan},                    // a negative base to a finite non-integer
      {-0x1p-1074, 1.5, nan},              //
      {-1e300, -0.5, nan},                 //
      {0.5, -inf, inf},                    // pow(x, -inf) is +inf for |x| < 1
      {-0.5, -inf, inf},                   //
      {2.0, -inf, 0.0},                    // and +0 for |x| > 1
      {-2.0, -inf, 0.0},                   //
      {0.5, inf, 0.0},                     // pow(x, +inf) is +0 for |x| < 1
      {-0.5, inf, 0.0},                    //
      {2.0, inf, inf},                     // and +inf for |x| > 1
      {-2.0, inf, inf},                    //
      {-inf, -3.0, -0.0},                  // pow(-inf, odd y < 0) is -0
      {-inf, -2.0, 0.0},                   // pow(-inf, other y < 0) is +0
      {-inf, -0.5, 0.0},                   //
      {-inf, 3.0, -inf},                   // pow(-inf, odd y > 0) is -inf
      {-inf, 2.0, inf},                    // pow(-inf, other y > 0) is +inf
      {-inf, 0.5, inf},                    //
      {inf, -0.5, 0.0},                    // pow(+inf, y < 0) is +0
      {inf, 0x1p-1074, inf},               // pow(+inf, y > 0) is +inf
      {-1.0, 0x1p53, 1.0},                 // an even integer beyond 2^53
      {-1.0, 0x1.0000000000001p52, -1.0},  // 2^52 + 1, odd
      {-2.0, 0x1p60, inf},                 // overflow, positive: 2^60 is even
      {-0.5, 0x1p60, 0.0},                 //
      {-2.0, -0x1p60, 0.0},                //
  };
  for (const Case &c : cases) {
    const double got = vantrel::math::pow(c.x, c.y);
    EXPECT_TRUE(same_result(got, c.expected)) << "pow(" << hex(c.x) << ", " << hex(c.y) << ") = " << hex(got);
  }
}

TEST(MathPow, ExactAndMidpointResultsRoundCorrectly) {
  struct Case {
    double x, y;
    const char *reason;
  } const cases[] = {
      {0x1.fffffffp+0, 2, "(2^27 - 1)^2 has 54 bits: a midpoint, ties to even"},
      {0x1.ffffffdp+0, 2, "(2^27 - 3)^2: a midpoint rounding the other way"},
      {0x1.fffffffp-400, 2, "a midpoint far from 1"},
      {-0x1.fffffffp+0, 3, "a negative base, odd exponent, rounded"},
      {0x1.ffffcp+0, 3, "(2^18 - 1)^3 has 54 bits: a midpoint"},
      {0x1.0000001p+0, 2, "(2^27 + 1)^2 has 53 bits: exact"},
      {9.0, 0.5, "3"},
      {0x1.fffffffp+0 * 0x1.fffffffp+0, 0.5, "the square root of a 54-bit square's rounding: not exact"},
      {81.0, 0.25, "3"},
      {81.0, 0.75, "27"},
      {6561.0, 0.125, "3"},
      {43046721.0, 0.0625, "3^16, y = 1/16"},
      {0x1p-1074, 0.5, "2^-537"},
      {0x1p-1073, 0.5, "2^-536.5: irrational"},
      {2.0, 0.5, "sqrt 2: 2^(odd / 2) is never exact"},
      {2.0, 1.5, "2^1.5"},
      {2.0, -2.5, "2^-2.5"},
      {2.0, 1023.5, "overflows"},
      {2.0, -1074.5, "rounds to 2^-1074? no: below half of it"},
      {4.0, -0.5, "1/2"},
      {2.0, -1074, "the least subnormal"},
      {2.0, -1075, "half the least subnormal: ties to even, zero"},
      {-2.0, -1075, "the same with a negative sign: -0"},
      {0.5, 1075, "the same from below 1"},
      {2.0, 1023, "the largest power of two"},
      {2.0, 1024, "overflows"},
      {-2.0, 1023, "-2^1023"},
      {0x1p-537, 2, "2^-1074 exactly"},
      {0x1.8p-358, 3, "27 * 2^-1074: an exact subnormal"},
      {0x1.8p-214, 5, "243 * 2^-1075: a subnormal midpoint, ties to even"},
      {0x1.4p-213, 5, "3125 * 2^-1075: a subnormal midpoint"},
      {0x1.8p-215, 5, "243 * 2^-1080: not a midpoint"},
      {3.0, 34, "3^34 < 2^54: exact, rounded to 53 bits"},
      {3.0, 35, "3^35 > 2^54: inexact"},
      {0x1.fffffffffffffp+1023, 1, "the largest finite value"},
      {0x1.fffffffffffffp+1023, 0.5, "its square root"},
      {0x1p-1074, 1, "y = 1 on a subnormal"},
      {0x1.8p-1073, -1, "1/x of a subnormal overflows"},
      {0x1.0000000000001p+0, 0x1p52, "(1 + 2^-52)^(2^52) is near e"},
      {0x1.0000000000001p+0, 0.5, "1 + 2^-53 - 2^-107: next to a midpoint"},
      {0x1.fffffffffffffp-1, -1, "1 + 2^-53 + 2^-106: next to a midpoint"},
      {0x1.fffffffffffffp-1, 0x1p-1, "next to a midpoint"},
      {10.0, 0.5, "sqrt 10"},
      {0x1.b3d3abbbbab21p+356, 0x1.f5ef76ef17ep-1, "the fast path cannot decide (found by sampling)"},
      {0x1.9c3e4bff3a43bp+2, -0x1.1c9284e8bf6p+3, "the fast path cannot decide"},
      {0x1.e909f728e2b8dp+147, 0x1.a8f83fd3b1bb6p+0, "the fast path cannot decide"},
      {0x1.fd87c3e239626p-608, -0x1.5a555cae697d4p-1, "the fast path cannot decide"},
      {2.0, 0x1.ff7ffffffffffp+9, "just below the overflow threshold"},
      {0x1.62e42fefa39efp+9, 1.0, "y = 1"},
      {0x1.0000000000001p+0, 0x1.62e42fefa39efp+61, "y log x at the overflow threshold"},
      {0x1.fffffffffffffp-1, 0x1.74910d52d3051p+62, "y log x at the underflow threshold"},
  };
  for (const Case &c : cases) expect_reference(c.x, c.y, c.reason);
}

TEST(MathPow, PairsTheFastPathCannotDecide) {
  for (const auto &p : vantrel_test::undecided_pow) expect_reference(p.x, p.y);
}

TEST(MathPow, PowersOfTwoAndTen) {
  for (int n = -350; n <= 330; ++n) {
    expect_reference(10.0, n, "10^n");
    expect_reference(0.1, n, "0.1^n");
  }
  for (int e = -1080; e <= 1030; ++e) {
    expect_reference(2.0, e, "2^e");
    expect_reference(0.5, e, "2^-e");
    expect_reference(4.0, e / 2.0, "4^(e/2)");
    expect_reference(0x1p-3, e / 3.0, "8^(-e/3): y inexact");
    expect_reference(2.0, e + 0.5, "2^(e + 1/2): never exact");
  }
}

using vantrel_test::random_bits;

TEST(MathPow, RandomPairsOverTheWholeRange) {
  random_bits random{0x5eed5eed5eed5eedu};
  for (int i = 0; i < 200000; ++i) {
    expect_reference(std::bit_cast<double>(random.next()), std::bit_cast<double>(random.next()));
    const double x = std::bit_cast<double>(random.next() >> 1);
    expect_reference(x, random.uniform(-4, 4));
    expect_reference(-x, static_cast<double>(static_cast<int>(random.next() % 41) - 20), "integer exponent");
  }
}

// x near 1 with y large enough that y log x reaches hundreds: where the
// logarithm's rounding errors of r^2 size, times y, weigh most against the
// result's ulp.
TEST(MathPow, RandomPairsNearOneWithLargeResults) {
  random_bits random{0x0ddba11c0ffee000u};
  for (int i = 0; i < 100000; ++i) {
    const double t = random.uniform(-1, 1) * std::ldexp(1.0, -static_cast<int>(random.next() % 10) - 4);
    expect_reference(1 + t, random.uniform(-700, 700) / t);
  }
}

// Results beside 2^-960 and 2^1023, where the FMA kernels' first stage
// hands over to the scaled form, and y to 256 on x near 1, where y times
// the logarithm's small part crosses 2^-14 and that stage hands over to
// the normalized form.
TEST(MathPow, RandomPairsAtTheFusedStagesLimits) {
  random_bits random{0x11a175f05edc0de5u};
  for (int i = 0; i < 50000; ++i) {
    const double x = random.uniform(0.5, 4);
    for (const double t : {-960.0, 1023.0}) expect_reference(x, (t + random.uniform(-2, 2)) / std::log2(x));
    expect_reference(random.uniform(0.5, 2), random.uniform(-256, 256));
  }
}

TEST(MathPow, RandomPairsOverTheUsualRange) {
  random_bits random{0xfeedfacecafebeefu};
  for (int i = 0; i < 300000; ++i) {
    expect_reference(random.uniform(0, 10), random.uniform(-10, 10));
    expect_reference(random.uniform(0.5, 2), random.uniform(-100, 100));
    expect_reference(random.uniform(-10, 10), static_cast<double>(static_cast<int>(random.next() % 21) - 10));
    // Small odd integers to small powers: many exact and midpoint results.
    const double base = static_cast<double>(random.next() % 100000 * 2 + 1) *
                        std::ldexp(1.0, static_cast<int>(random.next() % 40) - 20);
    expect_reference(base, static_cast<double>(random.next() % 6 + 1));
    expect_reference(base * base, 0.5 * static_cast<double>(random.next() % 6 * 2 + 1));
  }
}

}  // namespace
