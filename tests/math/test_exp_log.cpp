// exp, log and log10 against MPFR: C's special values, the published and
// the found hard cases, the thresholds, and random arguments.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "function_check.h"
#include "undecided_cases.h"

namespace {

using vantrel_test::hex;
using vantrel_test::mpfr_reference;
using vantrel_test::same_result;

// Expected values in the special-value table are written with these. A NaN never equals itself
// under ==, so cases that expect one go through same_result instead of EXPECT_EQ.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

using unary_function = vantrel_test::Function;
// Being constexpr, these three lookups by name are done during compilation. They live at namespace
// scope because the case tables below keep references to them, not copies.
constexpr unary_function exp_f = vantrel_test::function_named("exp");
constexpr unary_function log_f = vantrel_test::function_named("log");
constexpr unary_function log10_f = vantrel_test::function_named("log10");

// Evaluates the library and the oracle at the same x and compares the two results with
// same_result. A mismatch is recorded with EXPECT, not ASSERT, so the calling loop goes on and one
// run lists each failing argument. Arguments and results are printed with hex, so that a failing x
// can be copied into a case table without losing bits; reason only adds text to that message.
void expect_reference(const unary_function &f, double x, const char *reason = "") {
  const double got = f.library(x);
  const double expected = f.oracle(x);
  EXPECT_TRUE(same_result(got, expected))
      << f.name << "(" << hex(x) << ") = " << hex(got) << ", expected " << hex(expected) << " " << reason;
}

// The expected values are written out here, so this test does not depend on the oracle. It covers
// the arguments where the result is fixed by rule and not by rounding: NaN, the infinities, both
// zeros, negative arguments of the logarithms, and finite arguments far outside exp's range.
TEST(ExpLog, SpecialValuesFollowAnnexF) {
  struct Case {
    const unary_function &f;
    double x, expected;
  } const cases[] = {
      {exp_f, nan, nan},         //
      {exp_f, inf, inf},         //
      {exp_f, -inf, 0.0},        //
      {exp_f, 0.0, 1.0},         //
      {exp_f, -0.0, 1.0},        //
      {exp_f, 1e308, inf},       // overflow
      {exp_f, -1e308, 0.0},      // underflow
      {log_f, nan, nan},         //
      {log_f, inf, inf},         //
      {log_f, -inf, nan},        //
      {log_f, 0.0, -inf},        //
      {log_f, -0.0, -inf},       //
      {log_f, -1.0, nan},        //
      {log_f, -0x1p-1074, nan},  //
      {log_f, 1.0, 0.0},         // +0, not -0
      {log10_f, nan, nan},       //
      {log10_f, inf, inf},       //
      {log10_f, 0.0, -inf},      //
      {log10_f, -0.0, -inf},     //
      {log10_f, -2.0, nan},      //
      {log10_f, 1.0, 0.0},       //
  };
  for (const Case &c : cases) {
    const double got = c.f.library(c.x);
    EXPECT_TRUE(same_result(got, c.expected)) << c.f.name << "(" << hex(c.x) << ") = " << hex(got);
  }
}

// No expected values are stored: each argument goes to the oracle through expect_reference. Many
// cases come in neighbouring pairs whose results must round apart. For 0x1.fffffffffffffp-54, x is
// 2^-53 - 2^-106 and x^2/2 adds about 2^-107, so exp falls just short of 1 + 2^-53 and rounds to
// 1; at 0x1p-53 it falls just above and rounds to 1 + 2^-52. Keep both members of such a pair,
// since one alone would not catch a boundary that has moved.
TEST(ExpLog, HardCasesRoundCorrectly) {
  struct Case {
    const unary_function &f;
    double x;
    const char *reason;
  } const cases[] = {
      {exp_f, 0x1.62e42fefa39efp+9, "largest argument with a finite exp"},
      {exp_f, 0x1.62e42fefa39f0p+9, "least argument that overflows"},
      {exp_f, -0x1.6232bdd7abcd2p+9, "exp near the least normal, 2^-1022"},
      {exp_f, -0x1.6232bdd7abcd3p+9, "just below: a subnormal result"},
      {exp_f, -0x1.74910d52d3051p+9, "rounds up to 2^-1074"},
      {exp_f, -0x1.74910d52d3052p+9, "rounds down to zero"},
      {exp_f, -0x1.74046dfefd9d0p+9, "exp is nearly 1.5 * 2^-1074, a subnormal midpoint"},
      {exp_f, -708.5, "a subnormal result with many bits"},
      {exp_f, -740.0, "a subnormal result with few bits"},
      {exp_f, 0x1.fffffffffffffp-54, "exp(x) = 1 + 2^-53 - 2^-107 + ...: just below the midpoint"},
      {exp_f, 0x1p-53, "exp(x) just above the midpoint 1 + 2^-53"},
      {exp_f, -0x1p-54, "just above the midpoint 1 - 2^-54"},
      {exp_f, -0x1.0000000000001p-54, "just below it"},
      {exp_f, 0x1p-1074, "the least subnormal argument"},
      {exp_f, 0x1.d6479eba7c971p+8, "Lefevre-Muller: exp lies 2^-64 ulp from a binary64 value"},
      {exp_f, 0x1.1f0da93354198p+7, "Lefevre-Muller"},
      {exp_f, 0x1.0bc04af1b09f5p+9, "Lefevre-Muller"},
      {exp_f, 0x1.c44ce0d716a1ap+4, "Lefevre-Muller"},
      {exp_f, 0x1.0db1bb3ce1cd4p+9, "the fast path cannot decide (found by sampling)"},
      {exp_f, 0x1.e64a0b41a6944p+8, "the fast path cannot decide"},
      {exp_f, 0x1.2ae781bd331ep+9, "the fast path cannot decide"},
      {exp_f, 1.0, "e"},
      {log_f, 0x1.fd15daa6ce332p+732, "Lefevre: the hardest to round to nearest, 2^-62 ulp from a midpoint"},
      {log_f, 0x1.62a88613629b6p+678, "Lefevre-Muller: 64 equal bits after the rounding bit"},
      {log_f, 0x1.7b1d97c902985p+772, "Lefevre-Muller"},
      {log_f, 0x1.f5da7fe652978p+597, "Lefevre-Muller"},
      {log_f, 0x1.b890ca8636ae2p+40, "Lefevre-Muller"},
      {log_f, 0x1.afd1a634b092p+855, "the fast path cannot decide (found by sampling)"},
      {log_f, 0x1.03988d9a9e7ccp-1, "the fast path cannot decide"},
      {log_f, 0x1.06ecbf47a41c7p-647, "the fast path cannot decide"},
      {log_f, 0x1.b36d530578f76p+0, "the fast path cannot decide"},
      {log_f, 0x1.0000000000001p+0, "log(1 + 2^-52) = 2^-52 - 2^-105 + ...: next to 1"},
      {log_f, 0x1.fffffffffffffp-1, "below 1"},
      {log_f, 0x1p-1074, "the least subnormal"},
      {log_f, 0x1.fffffffffffffp+1023, "the largest finite value"},
      {log_f, 0x1.6a09e667f3bcdp+0, "sqrt 2: the reduction's upper edge"},
      {log_f, 0x1.6a09e667f3bccp-1, "sqrt 1/2: its lower edge"},
      {log_f, 0x1.0080000000000p+0, "1 + 2^-9: the first table step"},
      {log_f, 2.718281828459045, "e rounded: log is 1 - 2^-54 or so"},
      {log10_f, 0x1.81f2410336024p+1, "the fast path cannot decide (found by sampling)"},
      {log10_f, 0x1.a9e7e1703dee2p-1, "the fast path cannot decide"},
      {log10_f, 0x1.57f80c634340ap+1, "the fast path cannot decide"},
      {log10_f, 0x1.fd15daa6ce332p+732, "log's hardest case, for log10"},
      {log10_f, 0x1p-1074, "the least subnormal"},
      {log10_f, 0x1.fffffffffffffp+1023, "the largest finite value"},
      // The hardest to round next to 1, in [1 - 2^-10, 1 + 2^-9], where the
      // first stage takes r = x - 1 without a table (tools/accuracy/
      // find_hard_cases.cpp log-near-one, which tries every 1 + k 2^-52 and
      // 1 - k 2^-53 for k < 2^21 and 2^23 random arguments each side).
      {log_f, 0x1.ffffffffffffep-1, "1 - 2^-52: 2^-53.6 ulp from a midpoint, the hardest found"},
      {log_f, 0x1.0000000000006p+0, "1 + 6 2^-52: 2^-47.8 ulp from a midpoint"},
      {log_f, 0x1.ffffffffffff4p-1, "1 - 12 2^-53: 2^-47.8 ulp from a midpoint"},
      {log_f, 0x1.0000000000014p+0, "1 + 20 2^-52: 2^-44.6 ulp from a midpoint"},
      {log_f, 0x1.00585a313caebp+0, "2^-24.1 ulp from a midpoint, the hardest sampled above 1"},
      {log_f, 0x1.ffd4cb2b8f0ebp-1, "2^-23.5 ulp from a midpoint, the hardest sampled below 1"},
      {log10_f, 0x1.ffffffff5b748p-1, "2^-25.4 ulp from a midpoint, the hardest found next to 1"},
      {log10_f, 0x1.ff8a6c3c814e4p-1, "2^-23.9 ulp from a midpoint, the hardest sampled below 1"},
      {log10_f, 0x1.ffffffff621a9p-1, "2^-23.5 ulp from a midpoint"},
      {log10_f, 0x1.00279d0d8adabp+0, "2^-23.1 ulp from a midpoint, the hardest sampled above 1"},
      {log10_f, 0x1.0016d6d6ca8a3p+0, "2^-23.0 ulp from a midpoint"},
      {log10_f, 0x1.00000000df9c3p+0, "2^-20.8 ulp from a midpoint, the hardest of 1 + k 2^-52"},
  };
  for (const Case &c : cases) expect_reference(c.f, c.x, c.reason);
}

// The FMA kernels' reduction (log_fma_tables.h): both ends of each of its
// 512 cells of m, where |r| is largest, at e = 0 and in other binades
// (where -log c adds to e ln 2), the subnormal ones included.  The
// portable kernels' grid is another, so there they are merely arguments.
TEST(ExpLog, BothEndsOfEveryCellOfTheReduction) {
  // Powers of two, so while the product stays normal, scaling changes the exponent and leaves the
  // bits of m alone. The largest product, just under 1.4140625 * 2^1023, is still finite.
  const double scales[] = {1.0, 2.0, 0.5, 0x1p-1000, 0x1p1023, 0x1p-1030};
  for (std::uint64_t k = 0; k < 512; ++k) {
    // Steps through the cells on the bit pattern. The start is 0.70703125, and adding 2^43 moves
    // the top nine fraction bits by one, so 512 steps span one factor of two, up to 1.4140625. The
    // carry into the exponent comes at k = 300, where m is exactly 1; cells are 2^-10 wide below
    // that and 2^-9 wide from there on.
    const std::uint64_t low_bits = 0x3fe6a00000000000u + (k << 43);
    // Consecutive bit patterns of positive doubles are consecutive values, so the next cell's
    // start minus one is the last double of this cell. For k = 0 the pair is 0x3fe6a00000000000
    // and 0x3fe6a7ffffffffff.
    for (double m :
         {std::bit_cast<double>(low_bits), std::bit_cast<double>(low_bits + (std::uint64_t{1} << 43) - 1)})
      for (double scale : scales) {
        expect_reference(log_f, m * scale, "a cell's end");
        expect_reference(log10_f, m * scale, "a cell's end");
      }
  }
}

TEST(ExpLog, ArgumentsTheFastPathCannotDecide) {
  for (double x : vantrel_test::undecided_exp) expect_reference(exp_f, x);
  for (double x : vantrel_test::undecided_log) expect_reference(log_f, x);
  for (double x : vantrel_test::undecided_log10) expect_reference(log10_f, x);
}

TEST(ExpLog, PowersOfTwoAndTenAreExactWhereTheyShouldBe) {
  double power = 1.0;
  for (int n = 0; n <= 22; ++n, power *= 10) {  // 10^n exact up to 10^22
    // Exact equality is right here because power carries no rounding error: 10^22 is 2^22 * 5^22,
    // and 5^22 is below 2^53. Raising the loop's limit would break this, as 10^23 is not a
    // binary64 value.
    EXPECT_EQ(vantrel::math::log10(power), n) << "log10(1e" << n << ")";
    // The factor is 1 + 2^-52, which moves power up by one or two units in the last place, so the
    // true logarithm is just above n and no longer an integer.
    expect_reference(log10_f, power * 1.0000000000000002, "just above a power of ten");
  }
  // Runs from the least subnormal to the largest finite power of two, so each x is exact and the
  // subnormal exponents below -1022 are included.
  for (int e = -1074; e <= 1023; ++e) {
    const double x = std::ldexp(1.0, e);
    expect_reference(log_f, x, "a power of two");
    expect_reference(log10_f, x, "a power of two");
  }
}

using vantrel_test::random_bits;

TEST(ExpLog, RandomArgumentsOverTheWholeRange) {
  // A fixed seed gives the same arguments on each run, so a failure can be repeated.
  random_bits random{0x1234567887654321u};
  for (int i = 0; i < 200000; ++i) {
    // Any bit pattern may come up, so NaNs, infinities, subnormals and negative numbers reach all
    // three functions.
    const double any = std::bit_cast<double>(random.next());
    expect_reference(exp_f, any);
    expect_reference(log_f, any);
    expect_reference(log10_f, any);
    // Random bit patterns spread over the exponents, so for exp most are so small that the result
    // is about 1 or so large that it overflows or vanishes. This draw fills in the range between,
    // reaching slightly past both ends: exp overflows above about 709.78 and rounds to zero below
    // about -745.13.
    expect_reference(exp_f, random.uniform(-746, 710));
  }
}

// Pairs each wide range with a narrow one that the wide draw would seldom hit. Of uniform
// arguments in 0 to 100, about one in 12800 lies within 2^-8 of 1, some 23 of the 300000 drawn,
// yet that is where the logarithm is close to zero and its relative accuracy is hardest to keep.
TEST(ExpLog, RandomArgumentsOverTheUsualRange) {
  random_bits random{0x0badc0ffee0ddf00u};
  for (int i = 0; i < 300000; ++i) {
    expect_reference(exp_f, random.uniform(-20, 20));
    expect_reference(exp_f, random.uniform(-0x1p-10, 0x1p-10));
    expect_reference(log_f, random.uniform(0, 100));
    // Wider on both sides than the stretch from 1 - 2^-10 to 1 + 2^-9 where the first stage works
    // without a table, so arguments fall on both sides of each of its limits.
    expect_reference(log_f, random.uniform(1 - 0x1p-8, 1 + 0x1p-8));
    expect_reference(log10_f, random.uniform(0, 1e6));
    expect_reference(log10_f, random.uniform(1 - 0x1p-8, 1 + 0x1p-8));
  }
}

}  // namespace
