// sinh, cosh and tanh against MPFR, and the exponential they share.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "function_check.h"
#include "math/functions.h"
#include "math/hyperbolic/hyperbolic_kernel.h"
#include "math/hyperbolic/hyperbolic_tables.h"
#include "mpfr_oracle.h"

namespace {

using vantrel_test::Function;
using vantrel_test::hex;
using vantrel_test::random_bits;
using vantrel_test::same_result;

const Function hyperbolic[] = {
    vantrel_test::function_named("sinh"),
    vantrel_test::function_named("cosh"),
    vantrel_test::function_named("tanh"),
};

int check(const Function &f, double x) { return vantrel_test::check_both_signs(f, x); }

TEST(Hyperbolic, SpecialValues) {
  using vantrel::math::cosh;
  using vantrel::math::sinh;
  using vantrel::math::tanh;
  EXPECT_TRUE(same_result(sinh(-0.0), -0.0));
  EXPECT_TRUE(same_result(tanh(-0.0), -0.0));
  EXPECT_TRUE(same_result(cosh(-0.0), 1.0));
  EXPECT_TRUE(same_result(sinh(-INFINITY), -INFINITY));
  EXPECT_TRUE(same_result(cosh(-INFINITY), INFINITY));
  EXPECT_TRUE(same_result(tanh(-INFINITY), -1.0));
  EXPECT_TRUE(std::isnan(sinh(NAN)) && std::isnan(cosh(NAN)) && std::isnan(tanh(NAN)));
}

TEST(Hyperbolic, HardCases) {
  const double cases[] = {
      0x1p-1074,              // subnormal results of sinh and tanh
      0x1.fffffffffffffp-27,  // the tiny shortcuts' last arguments
      0x1p-26,
      0x1p-27,
      0x1.0000000000001p-26,
      0x1.62e42fefa39efp-8,  // ln2/128: where e^x - 1 first needs the table
      0x1.62e42fefa39efp-1,  // ln 2
      0x1p-3,                // 1/8, where sinh and tanh change method
      0x1.fffffffffffffp-4,
      0x1.3p5,  // 38, where sinh and cosh become e^x / 2
      0x1.3000000000001p5,
      0x1.6p4,              // 22, where tanh returns 1
      0x1.30fc1931f09cap4,  // about 19.06, where tanh starts to round to 1
      0x1.30fc1931f09cbp4,
      0x1.62e42fefa39efp9,  // ln(DBL_MAX): e^x overflows, sinh does not
      0x1.633ce8fb9f87dp9,  // beside 710.4758600739439, where sinh and cosh overflow
      0x1.633ce8fb9f87ep9,
      0x1.63p9,                // 710.375
      0x1.64p9,                // past the shortcut to inf
      0x1.ad435089424b2p+4,    // the fast path must defer: within 2^-68 of a midpoint
      0x1.d9eb7a2b66532p+4,    // the same
      0x1.3b8a5bffdc2a8p+3,    // tanh's, within 2^-67
      0x1.074f1265408aap+4,    // the same
      0x1.fffffffffffffp1023,  // DBL_MAX
  };
  for (const Function &f : hyperbolic)
    for (const double x : cases) check(f, x);
}

// Hard cases for rounding to nearest from the tables of Lefevre and Muller
// ("Worst cases for correct rounding of the elementary functions in double
// precision", 2001): each result lies within 2^-(108 ... 111) relative of a
// midpoint (measured with mpmath).
TEST(Hyperbolic, PublishedHardCases) {
  const struct {
    const Function *f;
    double x;
  } cases[] = {
      {&hyperbolic[0], 0x1.0dc68d5e8f959p-3},
      {&hyperbolic[0], 0x1.7f0046225d651p+1},
      {&hyperbolic[1], 0x1.03923f2b47c07p-1},
      {&hyperbolic[1], 0x1.ea5f2f2e4b0c5p+1},
  };
  for (const auto &c : cases) check(*c.f, c.x);
}

// Around the thresholds, every binary64 in a short run.
TEST(Hyperbolic, AroundThresholds) {
  const double thresholds[] = {
      0x1p-26, 0x1p-27, 0.125, 3.5, 38.0, 22.0, 0x1.30fc1931f09cap4, 0x1.633ce8fb9f87dp9};
  for (const Function &f : hyperbolic) {
    int wrong = 0;
    for (double t : thresholds) {
      for (int i = 0; i < 200; ++i) t = std::nextafter(t, 0.0);
      for (int i = 0; i < 400 && wrong < 10; ++i, t = std::nextafter(t, INFINITY)) wrong += check(f, t);
    }
    EXPECT_EQ(wrong, 0) << f.name;
  }
}

TEST(Hyperbolic, Random) {
  random_bits random(20261224);
  struct Range {
    const char *what;
    double limit;  // uniform below it, 0 for uniform over the exponents
  } const ranges[] = {
      {"|x| < 1/8", 0.125},    // the series
      {"|x| < 1", 1.0},        // the first stages of all three
      {"|x| < 40", 40.0},      // tanh near 1, then saturated
      {"|x| < 711", 711.0},    // e^a / 2, then overflow
      {"the whole range", 0},  // tiny and huge
  };
  for (const Range &range : ranges) {
    std::uniform_real_distribution<double> uniform(0, range.limit == 0 ? 1 : range.limit);
    for (const Function &f : hyperbolic) {
      int wrong = 0;
      for (int i = 0; i < 100000 && wrong < 10; ++i) {
        const double x = range.limit == 0 ? random.argument(-1074 + 52, 11) : uniform(random);
        wrong += check(f, x);
      }
      EXPECT_EQ(wrong, 0) << f.name << " over " << range.what;
    }
  }
}

// e^x - 1, measured at 300 bits, within the bound the rounding tests
// assume.
// e^a and e^-a together, measured at 300 bits, within their bound.
TEST(HyperbolicKernel, PairWithinItsBound) {
  random_bits random(17);
  mpfr_t x, exact, got;
  mpfr_inits2(300, x, exact, got, nullptr);
  mpfr_set_emin(mpfr_get_emin_min());
  mpfr_set_emax(mpfr_get_emax_max());
  double worst = 0;
  for (int i = 0; i < 100000; ++i) {
    const double v = std::uniform_real_distribution<double>(0, i % 2 ? 44 : 711)(random);
    const vantrel::math::exponential_pair e = vantrel::math::exp_pair(v);
    for (const int sign : {1, -1}) {
      mpfr_set_d(x, sign * v, MPFR_RNDN);
      mpfr_exp(exact, x, MPFR_RNDN);
      const vantrel::math::scaled_double_double r = sign > 0 ? e.plus : e.minus;
      mpfr_set_d(got, r.value.hi, MPFR_RNDN);
      mpfr_add_d(got, got, r.value.lo, MPFR_RNDN);
      mpfr_mul_2si(got, got, r.exponent, MPFR_RNDN);
      mpfr_sub(got, got, exact, MPFR_RNDN);
      mpfr_div(got, got, exact, MPFR_RNDN);
      const double relative = std::fabs(mpfr_get_d(got, MPFR_RNDU));
      worst = std::fmax(worst, relative);
      ASSERT_LE(relative, vantrel::math::exp_pair_error) << hex(v) << " sign " << sign;
    }
  }
  mpfr_clears(x, exact, got, nullptr);
  std::printf("exponential pair: worst relative error %a\n", worst);
}

// The first stages' cosh and sinh pairs, measured at 300 bits, within
// their bound (absolute, in units of P + M), over the ranges that take them.
TEST(HyperbolicKernel, FirstStagePairsWithinTheirBound) {
  using vantrel::math::sinh_cosh_first_pair;
  random_bits random(19);
  mpfr_t x, exact, got;
  mpfr_inits2(300, x, exact, got, nullptr);
  double worst = 0;
  for (int i = 0; i < 100000; ++i) {
    const double v = std::uniform_real_distribution<double>(0, i % 2 ? 1 : 38)(random);
    const vantrel::math::half_exponential_sums h = vantrel::math::half_exponentials(v);
    mpfr_set_d(x, v, MPFR_RNDN);
    for (const bool is_cosh : {true, false}) {
      if (!is_cosh && v < 0.125) continue;
      const vantrel::math::double_double pair =
          is_cosh ? sinh_cosh_first_pair(h.sum, h.sum_lo, h.difference, h.difference_lo, h)
                  : sinh_cosh_first_pair(h.difference, h.difference_lo, h.sum, h.sum_lo, h);
      if (is_cosh)
        mpfr_cosh(exact, x, MPFR_RNDN);
      else
        mpfr_sinh(exact, x, MPFR_RNDN);
      mpfr_set_d(got, pair.hi, MPFR_RNDN);
      mpfr_add_d(got, got, pair.lo, MPFR_RNDN);
      mpfr_sub(got, got, exact, MPFR_RNDN);
      mpfr_div_d(got, got, h.sum.hi, MPFR_RNDN);
      const double error = std::fabs(mpfr_get_d(got, MPFR_RNDU));
      worst = std::fmax(worst, error);
      ASSERT_LE(error, vantrel::math::sinh_cosh_first_error) << hex(v) << (is_cosh ? " cosh" : " sinh");
    }
  }
  mpfr_clears(x, exact, got, nullptr);
  std::printf("first stages: worst error %a of P + M\n", worst);
}

TEST(HyperbolicKernel, WithinItsBound) {
  random_bits random(13);
  mpfr_t x, exact, got;
  mpfr_inits2(300, x, exact, got, nullptr);
  for (int i = 0; i < 100000; ++i) {
    const double v = i % 2 ? std::uniform_real_distribution<double>(0, 45)(random) : random.argument(-26, 0);
    mpfr_set_d(x, v, MPFR_RNDN);
    mpfr_expm1(exact, x, MPFR_RNDN);
    const vantrel::math::double_double em = vantrel::math::expm1(v);
    mpfr_set_d(got, em.hi, MPFR_RNDN);
    mpfr_add_d(got, got, em.lo, MPFR_RNDN);
    mpfr_sub(got, got, exact, MPFR_RNDN);
    mpfr_div(got, got, exact, MPFR_RNDN);
    ASSERT_LE(std::fabs(mpfr_get_d(got, MPFR_RNDU)), vantrel::math::expm1_error) << hex(v);
  }
  mpfr_clears(x, exact, got, nullptr);
}

// The generated constants, against MPFR: ln2/256 in parts within the stated
// error (2^(j/256) is exp's table, tested in test_tables.cpp).
TEST(HyperbolicTables, LnTwo) {
  namespace table = vantrel::math::hyperbolic_table;
  mpfr_t v;
  mpfr_init2(v, 400);
  mpfr_const_log2(v, MPFR_RNDN);
  mpfr_div_2ui(v, v, 8, MPFR_RNDN);
  for (const double part : {table::ln2_256_1, table::ln2_256_2, table::ln2_256_3})
    mpfr_sub_d(v, v, part, MPFR_RNDN);
  EXPECT_LE(std::fabs(mpfr_get_d(v, MPFR_RNDN)), table::ln2_256_error);
  mpfr_clear(v);
}

}  // namespace
