// asin, acos, atan and atan2 against MPFR, and their tables.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "math/functions.h"
#include "math/inverse_circular/atan_tables.h"
#include "math/inverse_circular/inverse_taylor_tables.h"
#include "mpfr_oracle.h"
#include "random.h"

namespace {

using vantrel_test::hex;
using vantrel_test::mpfr_reference;
using vantrel_test::same_result;

constexpr double inf = INFINITY;
constexpr double nan = NAN;
constexpr double pi = 0x1.921fb54442d18p+1;       // RN(pi)
constexpr double half_pi = 0x1.921fb54442d18p+0;  // RN(pi/2)

// Collects the disagreements with MPFR of one test and prints the first few.
class Disagreements {
 public:
  void check_unary(const char *name, double (*function)(double), vantrel_test::mpfr_unary oracle, double x) {
    ++checked_;
    const double got = function(x);
    const double expected = mpfr_reference(oracle, x);
    if (!same_result(got, expected) && wrong_.size() < 10) {
      wrong_.push_back(std::string(name) + "(" + hex(x) + ") = " + hex(got) + ", MPFR " + hex(expected));
    }
    if (!same_result(got, expected)) ++count_;
  }
  void check_atan2(double y, double x) {
    ++checked_;
    const double got = vantrel::math::atan2(y, x);
    const double expected = mpfr_reference(mpfr_atan2, y, x);
    if (!same_result(got, expected) && wrong_.size() < 10) {
      wrong_.push_back("atan2(" + hex(y) + ", " + hex(x) + ") = " + hex(got) + ", MPFR " + hex(expected));
    }
    if (!same_result(got, expected)) ++count_;
  }
  void check_all_unary(double x) {
    check_unary("asin", vantrel::math::asin, mpfr_asin, x);
    check_unary("acos", vantrel::math::acos, mpfr_acos, x);
    check_unary("atan", vantrel::math::atan, mpfr_atan, x);
  }
  ~Disagreements() {
    std::string text;
    for (const std::string &line : wrong_) text += "\n  " + line;
    EXPECT_EQ(count_, 0u) << count_ << " of " << checked_ << " results differ from MPFR:" << text;
  }

 private:
  std::vector<std::string> wrong_;
  std::size_t count_ = 0, checked_ = 0;
};

double next_up(double x) { return std::nextafter(x, inf); }
double next_down(double x) { return std::nextafter(x, -inf); }

TEST(InverseCircular, SpecialValuesAsAnnexFGivesThem) {
  const struct {
    double (*function)(double);
    const char *name;
    double x, expected;
  } cases[] = {
      {vantrel::math::atan, "atan", 0.0, 0.0},
      {vantrel::math::atan, "atan", -0.0, -0.0},
      {vantrel::math::atan, "atan", inf, half_pi},
      {vantrel::math::atan, "atan", -inf, -half_pi},
      {vantrel::math::atan, "atan", nan, nan},
      {vantrel::math::asin, "asin", 0.0, 0.0},
      {vantrel::math::asin, "asin", -0.0, -0.0},
      {vantrel::math::asin, "asin", 1.0, half_pi},
      {vantrel::math::asin, "asin", -1.0, -half_pi},
      {vantrel::math::asin, "asin", next_up(1.0), nan},  // outside [-1, 1]
      {vantrel::math::asin, "asin", -2.0, nan},
      {vantrel::math::asin, "asin", inf, nan},
      {vantrel::math::asin, "asin", nan, nan},
      {vantrel::math::acos, "acos", 1.0, 0.0},  // +0, not -0
      {vantrel::math::acos, "acos", -1.0, pi},
      {vantrel::math::acos, "acos", 0.0, half_pi},
      {vantrel::math::acos, "acos", -0.0, half_pi},
      {vantrel::math::acos, "acos", next_down(-1.0), nan},
      {vantrel::math::acos, "acos", -inf, nan},
      {vantrel::math::acos, "acos", nan, nan},
  };
  for (const auto &c : cases) {
    const double got = c.function(c.x);
    EXPECT_TRUE(same_result(got, c.expected)) << c.name << "(" << hex(c.x) << ") = " << hex(got);
  }
}

// Every pair of signed zeros, infinities and finite values, in every
// quadrant: the exact results are 0, +-pi/4, +-pi/2, +-3pi/4 and +-pi,
// which MPFR rounds.
TEST(InverseCircular, Atan2OfSignedZerosAndInfinitiesInEveryQuadrant) {
  const double values[] = {0.0, -0.0, inf, -inf, 1.0, -1.0, 0x1p-1074, -0x1p-1074, DBL_MAX, -DBL_MAX, nan};
  Disagreements disagreements;
  for (double y : values) {
    for (double x : values) disagreements.check_atan2(y, x);
  }
  EXPECT_TRUE(same_result(vantrel::math::atan2(-0.0, -0.0), -pi));
  EXPECT_TRUE(same_result(vantrel::math::atan2(0.0, -0.0), pi));
  EXPECT_TRUE(same_result(vantrel::math::atan2(-0.0, 0.0), -0.0));
  EXPECT_TRUE(same_result(vantrel::math::atan2(-inf, -inf), -0x1.2d97c7f3321d2p+1));  // -3pi/4
}

// 1 - x^2 cancels next to +-1; the results there are near pi/2, 0 and pi.
TEST(InverseCircular, ArgumentsNextToPlusMinusOne) {
  Disagreements disagreements;
  double below = 1.0, above = -1.0;
  for (int k = 0; k < 3000; ++k) {
    below = next_down(below);
    above = next_up(above);
    disagreements.check_all_unary(below);
    disagreements.check_all_unary(above);
  }
  vantrel_test::random_bits random(1);
  for (int k = 0; k < 20000; ++k) {  // 1 - 2^-e (1 + f) for every e
    const double x = 1.0 - std::ldexp(1.0 + static_cast<double>(random() >> 11) * 0x1p-53, -(k % 53) - 1);
    disagreements.check_all_unary(x);
    disagreements.check_all_unary(-x);
  }
  for (double x : {0.5, next_down(0.5), next_up(0.5), 0.75, next_down(0.75), next_up(0.75),
                   0x1.6a09e667f3bcdp-1, 0x1.6a09e667f3bccp-1}) {
    disagreements.check_all_unary(x);  // where the reductions change
    disagreements.check_all_unary(-x);
  }
}

// The thresholds below and above which a result is the argument or a
// constant, their neighbours, subnormals and the largest values.
TEST(InverseCircular, TinyAndHugeArguments) {
  Disagreements disagreements;
  for (int e : {-1074, -1073, -1060, -1023, -1022, -1021, -600, -100, -58, -57, -56, -55, -54, -53,  -28,
                -27,   -26,   -25,   20,    26,    27,    52,   53,   54,  55,  56,  57,  100, 1000, 1023}) {
    const double p = std::ldexp(1.0, e);
    for (double x : {p, next_down(p), next_up(p), 1.5 * p, 1.9999999999999998 * p}) {
      disagreements.check_all_unary(x);
      disagreements.check_all_unary(-x);
    }
  }
  disagreements.check_all_unary(DBL_MAX);
  disagreements.check_all_unary(0x0.fffffffffffffp-1022);  // the largest subnormal
}

// y / x beyond binary64's range, results that are subnormal, and exact
// subnormal quotients: atan2(3 2^-1074, 2) is just below the midpoint
// 3 2^-1075 and rounds down, where the quotient's tie would go to even.
TEST(InverseCircular, Atan2WhereTheQuotientOverflowsOrUnderflows) {
  Disagreements disagreements;
  const double small[] = {0x1p-1074,   3 * 0x1p-1074, 5 * 0x1p-1074,           7 * 0x1p-1074,
                          0x1.8p-1060, 0x1p-1022,     0x1.fffffffffffffp-1000, 1.0,
                          3.0};
  const double large[] = {2.0, 4.0, 6.0, 0x1p60, 0x1.8p61, 0x1p1000, DBL_MAX, 0x1p-960, 0x1.5p-1000};
  for (double s : small) {
    for (double l : large) {
      for (double sign_y : {1.0, -1.0}) {
        for (double sign_x : {1.0, -1.0}) {
          disagreements.check_atan2(sign_y * s, sign_x * l);  // tiny ratio: 0, subnormal, or near pi
          disagreements.check_atan2(sign_y * l, sign_x * s);  // huge ratio: near +-pi/2
        }
      }
    }
  }
  EXPECT_TRUE(same_result(vantrel::math::atan2(3 * 0x1p-1074, 2.0), 0x1p-1074));
  EXPECT_TRUE(same_result(vantrel::math::atan2(7 * 0x1p-1074, 2.0), 3 * 0x1p-1074));
  EXPECT_TRUE(same_result(vantrel::math::atan2(0x1p-1074, 2.0), 0.0));
  // Ratios around 2^-60, where the constant and quotient answers begin.
  vantrel_test::random_bits random(2);
  for (int k = 0; k < 20000; ++k) {
    const double x = std::ldexp(1.0 + static_cast<double>(random() >> 11) * 0x1p-53,
                                static_cast<int>(random() % 2000) - 1000);
    const double ratio =
        std::ldexp(1.0 + static_cast<double>(random() >> 11) * 0x1p-53, -58 - static_cast<int>(k % 5));
    disagreements.check_atan2(x * ratio, k % 2 ? x : -x);
    disagreements.check_atan2(x, k % 2 ? x * ratio : -x * ratio);
  }
}

// Arguments whose exact results lie within 2^-20 ulp of a midpoint between
// two binary64 values, found among random arguments with MPFR by
// tools/accuracy/find_hard_cases.cpp: a rounding test that is too bold, or
// a fast path that is one ulp wrong near a boundary, shows here.
TEST(InverseCircular, ResultsNextToAMidpoint) {
  Disagreements disagreements;
  const double asin_cases[] = {
#include "inverse_hard_cases_asin.inc"
  };
  const double acos_cases[] = {
#include "inverse_hard_cases_acos.inc"
  };
  // Beyond |x| = 3/4 only, where the expansion in w and the square root
  // decide the first stage.
  const double asin_beyond_cases[] = {
#include "inverse_hard_cases_asin_beyond.inc"
  };
  const double acos_beyond_cases[] = {
#include "inverse_hard_cases_acos_beyond.inc"
  };
  const double atan_cases[] = {
#include "inverse_hard_cases_atan.inc"
  };
  const double atan2_cases[][2] = {
#include "inverse_hard_cases_atan2.inc"
  };
  for (double x : asin_cases) disagreements.check_unary("asin", vantrel::math::asin, mpfr_asin, x);
  for (double x : acos_cases) disagreements.check_unary("acos", vantrel::math::acos, mpfr_acos, x);
  for (double x : asin_beyond_cases) disagreements.check_unary("asin", vantrel::math::asin, mpfr_asin, x);
  for (double x : acos_beyond_cases) disagreements.check_unary("acos", vantrel::math::acos, mpfr_acos, x);
  for (double x : atan_cases) disagreements.check_unary("atan", vantrel::math::atan, mpfr_atan, x);
  for (const auto &c : atan2_cases) disagreements.check_atan2(c[0], c[1]);
}

double random_unit(vantrel_test::random_bits &random) { return random.uniform(0, 1); }
double random_finite(vantrel_test::random_bits &random) { return random.any_finite(); }

TEST(InverseCircular, RandomArgumentsOverTheWholeRangeAndTheUsualOne) {
  Disagreements disagreements;
  vantrel_test::random_bits random(3);
  for (int k = 0; k < 150000; ++k) {
    const double u = 2 * random_unit(random) - 1;
    disagreements.check_all_unary(u);                                                // [-1, 1]
    disagreements.check_all_unary(std::ldexp(u, -static_cast<int>(random() % 64)));  // small
    disagreements.check_unary("atan", vantrel::math::atan, mpfr_atan, random_finite(random));
    disagreements.check_unary("atan", vantrel::math::atan, mpfr_atan, 20 * u);
    disagreements.check_atan2(random_finite(random), random_finite(random));
    disagreements.check_atan2(2 * random_unit(random) - 1, 2 * random_unit(random) - 1);
  }
}

// The short series of asin, acos and atan for |x| <= 2^-3: their limit
// and its neighbours, the ends of the range with the special paths below,
// and many arguments of the range, uniform near its top where the rounding
// test decides least often and spread over the binades below it.
TEST(InverseCircular, ShortSeriesOfSmallArguments) {
  Disagreements disagreements;
  for (const double p : {0x1p-3, 0x1p-4, 0x1p-26, 0x1p-25}) {
    for (double x : {p, next_down(p), next_up(p), 1.5 * p}) {
      disagreements.check_all_unary(x);
      disagreements.check_all_unary(-x);
    }
  }
  vantrel_test::random_bits random(29);
  for (int k = 0; k < 100000; ++k) {
    const double u = 2 * random_unit(random) - 1;
    disagreements.check_all_unary(u * 0x1p-3);
    disagreements.check_all_unary(std::ldexp(u, -3 - static_cast<int>(random() % 24)));
  }
}

// sum += coefficients[k] h^(k + 1) for k < count, in MPFR (term is scratch).
void add_powers(mpfr_t sum, mpfr_t term, double h, const double *coefficients, int count) {
  for (int k = 0; k < count; ++k) {
    mpfr_set_d(term, h, MPFR_RNDN);
    mpfr_pow_ui(term, term, static_cast<unsigned long>(k + 1), MPFR_RNDN);
    mpfr_mul_d(term, term, coefficients[k], MPFR_RNDN);
    mpfr_add(sum, sum, term, MPFR_RNDN);
  }
}

// The tables against MPFR: each double-double the nearest to its value, and
// each Taylor expansion reproducing its function between the points.
TEST(InverseCircularTables, AgreeWithMpfr) {
  namespace table = vantrel::math::inverse_circular_table;
  namespace taylor = vantrel::math::inverse_taylor_table;
  mpfr_t c, v, rest;
  mpfr_inits2(300, c, v, rest, static_cast<mpfr_ptr>(nullptr));
  auto expect_nearest = [&](const vantrel::math::double_double &entry, const std::string &what) {
    const double hi = mpfr_get_d(v, MPFR_RNDN);
    mpfr_sub_d(rest, v, hi, MPFR_RNDN);
    EXPECT_EQ(entry.hi, hi) << what;
    EXPECT_EQ(entry.lo, mpfr_get_d(rest, MPFR_RNDN)) << what;
  };
  for (int i = 0; i <= table::steps; i += 7) {
    mpfr_set_si(c, i, MPFR_RNDN);
    mpfr_div_si(c, c, table::steps, MPFR_RNDN);
    mpfr_atan(v, c, MPFR_RNDN);
    expect_nearest(table::atan_of_step[i], "atan(" + std::to_string(i) + "/256)");
  }
  for (int i = 0; i <= taylor::asin_last; ++i) {  // acos at +-c, what acos up to 3/4 starts from
    mpfr_set_si(c, i, MPFR_RNDN);
    mpfr_div_si(c, c, taylor::asin_steps, MPFR_RNDN);
    mpfr_acos(v, c, MPFR_RNDN);
    expect_nearest(taylor::acos_at_plus[i], "acos(" + std::to_string(i) + "/256)");
    mpfr_neg(c, c, MPFR_RNDN);
    mpfr_acos(v, c, MPFR_RNDN);
    expect_nearest(taylor::acos_at_minus[i], "acos(-" + std::to_string(i) + "/256)");
  }
  mpfr_const_pi(v, MPFR_RNDN);
  expect_nearest(table::pi, "pi");
  mpfr_div_2ui(v, v, 1, MPFR_RNDN);
  expect_nearest(table::half_pi, "pi/2");

  struct Expansion {
    const taylor::taylor_step *steps;
    int count, last;
    vantrel_test::mpfr_unary function;
    const char *name;
  } const expansions[] = {{taylor::atan_about, taylor::atan_steps, taylor::atan_steps, mpfr_atan, "atan"},
                          {taylor::asin_about, taylor::asin_steps, taylor::asin_last, mpfr_asin, "asin"}};
  for (const Expansion &e : expansions) {
    for (int i = 0; i <= e.last; i += 5) {
      const taylor::taylor_step &point = e.steps[i];
      mpfr_set_si(c, i, MPFR_RNDN);
      mpfr_div_si(c, c, e.count, MPFR_RNDN);
      e.function(v, c, MPFR_RNDN);
      const std::string what =
          std::string(e.name) + " about " + std::to_string(i) + "/" + std::to_string(e.count);
      expect_nearest({point.value_hi, point.value_lo}, what);
      // f(c + h) from the expansion, in MPFR, for h of half a step either way.
      for (double h : {-0.5 / e.count, 0.3 / e.count, 0.5 / e.count}) {
        if (i == 0 && h < 0) continue;
        mpfr_t x, sum, term;
        mpfr_inits2(300, x, sum, term, static_cast<mpfr_ptr>(nullptr));
        mpfr_set_d(sum, point.value_hi, MPFR_RNDN);
        mpfr_add_d(sum, sum, point.value_lo, MPFR_RNDN);
        const double coefficients[] = {point.slope_hi,  point.higher[0], point.higher[1], point.higher[2],
                                       point.higher[3], point.higher[4], point.higher[5], point.higher[6]};
        add_powers(sum, term, h, coefficients, 8);
        mpfr_set_d(term, h, MPFR_RNDN);
        mpfr_mul_d(term, term, point.slope_lo, MPFR_RNDN);
        mpfr_add(sum, sum, term, MPFR_RNDN);
        mpfr_add_d(x, c, h, MPFR_RNDN);
        e.function(term, x, MPFR_RNDN);
        mpfr_sub(sum, sum, term, MPFR_RNDN);
        mpfr_div(sum, sum, term, MPFR_RNDN);
        EXPECT_LT(std::fabs(mpfr_get_d(sum, MPFR_RNDN)), 0x1p-66) << what << " at h = " << h;
        mpfr_clears(x, sum, term, static_cast<mpfr_ptr>(nullptr));
      }
    }
  }
  mpfr_clears(c, v, rest, static_cast<mpfr_ptr>(nullptr));
}

// asin(sqrt(w)) / sqrt(w) about w = j/2048: the head of 26 bits and the
// nearest rest, and the expansion within 2^-66 of the function half a step
// either way (what asin and acos beyond |x| = 3/4 rely on).
TEST(InverseCircularTables, RootExpansionAgreesWithMpfr) {
  namespace taylor = vantrel::math::inverse_taylor_table;
  mpfr_t w, root, exact, sum, term;
  mpfr_inits2(300, w, root, exact, sum, term, static_cast<mpfr_ptr>(nullptr));
  auto ratio = [&](mpfr_t result) {  // asin(sqrt(w)) / sqrt(w) for w > 0
    mpfr_sqrt(root, w, MPFR_RNDN);
    mpfr_asin(result, root, MPFR_RNDN);
    mpfr_div(result, result, root, MPFR_RNDN);
  };
  for (int j = 0; j <= taylor::root_last; ++j) {
    const taylor::root_step &point = taylor::asin_root_about[j];
    const std::string what = "asin(sqrt(w)) / sqrt(w) about " + std::to_string(j) + "/2048";
    // 26 significant bits in [1, 2): the lowest 27 of the 52 stored are zero
    EXPECT_EQ(std::bit_cast<std::uint64_t>(point.value_head) & 0x7FFFFFFu, 0u) << what;
    if (j > 0) {
      mpfr_set_si(w, j, MPFR_RNDN);
      mpfr_div_si(w, w, taylor::root_steps, MPFR_RNDN);
      ratio(exact);
      mpfr_sub_d(exact, exact, point.value_head, MPFR_RNDN);
      EXPECT_EQ(point.value_rest, mpfr_get_d(exact, MPFR_RNDN)) << what;
    } else {
      EXPECT_EQ(point.value_head, 1.0);
      EXPECT_EQ(point.value_rest, 0.0);
    }
    for (double h : {-0.5 / taylor::root_steps, 0.3 / taylor::root_steps, 0.5 / taylor::root_steps}) {
      if (j == 0 && h < 0) continue;
      const double coefficients[] = {point.slope, point.higher[0], point.higher[1], point.higher[2],
                                     point.higher[3]};
      mpfr_set_d(sum, point.value_head, MPFR_RNDN);
      mpfr_add_d(sum, sum, point.value_rest, MPFR_RNDN);
      add_powers(sum, term, h, coefficients, 5);
      mpfr_set_si(w, j, MPFR_RNDN);
      mpfr_div_si(w, w, taylor::root_steps, MPFR_RNDN);
      mpfr_add_d(w, w, h, MPFR_RNDN);
      ratio(exact);
      mpfr_sub(sum, sum, exact, MPFR_RNDN);
      mpfr_div(sum, sum, exact, MPFR_RNDN);
      EXPECT_LT(std::fabs(mpfr_get_d(sum, MPFR_RNDN)), 0x1p-66) << what << " at h = " << h;
    }
  }
  mpfr_clears(w, root, exact, sum, term, static_cast<mpfr_ptr>(nullptr));
}

}  // namespace
