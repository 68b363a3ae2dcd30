// sin, cos and tan against MPFR, and the pieces they are built from: the
// bits of 2/pi, the reduction's error bound and the kernel's.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "function_check.h"
#include "math/circular/circular_kernel.h"
#include "math/circular/circular_reduction.h"
#include "math/circular/circular_stages.h"
#include "math/circular/circular_tables.h"
#include "math/functions.h"
#include "mpfr_oracle.h"
#include "random.h"

namespace {

using vantrel_test::hex;
using vantrel_test::mpfr_reference;
using vantrel_test::same_result;

using vantrel_test::Function;
using vantrel_test::random_bits;

const Function circular[] = {
    vantrel_test::function_named("sin"),
    vantrel_test::function_named("cos"),
    vantrel_test::function_named("tan"),
};

int check(const Function &f, double x) { return vantrel_test::check_both_signs(f, x); }

// The binary64 values nearest to k pi/2 for k = 1 .. count, and their
// neighbours: where the reduction cancels most below 2^22.
std::vector<double> near_multiples_of_half_pi(int count) {
  std::vector<double> values;
  mpfr_t m;
  mpfr_init2(m, 200);
  for (int k = 1; k <= count; ++k) {
    mpfr_const_pi(m, MPFR_RNDN);
    mpfr_mul_si(m, m, k, MPFR_RNDN);
    mpfr_div_2ui(m, m, 1, MPFR_RNDN);
    const double nearest = mpfr_get_d(m, MPFR_RNDN);
    values.push_back(nearest);
    values.push_back(std::nextafter(nearest, 0.0));
    values.push_back(std::nextafter(nearest, INFINITY));
  }
  mpfr_clear(m);
  return values;
}

// Below 2^22, in each binade, the binary64 closest to a multiple of pi/2
// (from 2^0) and of pi/256 (from 2^-7): the reductions' worst cancellation,
// |r| down to 2^-60.5 (pi/2, at 29 pi/2) and 2^-67.5 (pi/256).  Found from
// the continued fraction of 2^(e-52) / (pi/2) (or / (pi/256)): the
// convergents, their multiples and the semiconvergents with denominators
// m in [2^52, 2^53), x = m 2^(e-52), the closest kept.
const double worst_reductions[] = {
    // multiples of pi/2
    0x1.921fb54442d18p+0,
    0x1.921fb54442d18p+1,
    0x1.2d97c7f3321d2p+2,
    0x1.2d97c7f3321d2p+3,
    0x1.dd85a7410f58dp+4,
    0x1.6c6cbc45dc8dep+5,
    0x1.6c6cbc45dc8dep+6,
    0x1.6c6cbc45dc8dep+7,
    0x1.6c6cbc45dc8dep+8,
    0x1.6c6cbc45dc8dep+9,
    0x1.6c6cbc45dc8dep+10,
    0x1.6c6cbc45dc8dep+11,
    0x1.6c6cbc45dc8dep+12,
    0x1.6c6cbc45dc8dep+13,
    0x1.635e3d74befcap+14,
    0x1.67e57cdd4dc54p+15,
    0x1.65a1dd290660fp+16,
    0x1.bf9b3c6059d24p+17,
    0x1.39c6fd67805a7p+18,
    0x1.39c6fd67805a7p+19,
    0x1.9eb7148f354d6p+20,
    0x1.9eb7148f354d6p+21,
    // multiples of pi/256 (those below 2^15 are the ones above, scaled by 2^-7)
    0x1.921fb54442d18p-7,
    0x1.dd85a7410f58dp-3,
    0x1.6c6cbc45dc8dep-2,
    0x1.9eb7148f354d6p+15,
    0x1.b951f1572eba5p+16,
    0x1.b951f1572eba5p+17,
    0x1.b951f1572eba5p+18,
    0x1.b951f1572eba5p+19,
    0x1.b951f1572eba5p+20,
    0x1.b951f1572eba5p+21,
};

TEST(Circular, SpecialValues) {
  using vantrel::math::cos;
  using vantrel::math::sin;
  using vantrel::math::tan;
  EXPECT_TRUE(same_result(sin(0.0), 0.0));
  EXPECT_TRUE(same_result(sin(-0.0), -0.0));
  EXPECT_TRUE(same_result(tan(-0.0), -0.0));
  EXPECT_TRUE(same_result(cos(-0.0), 1.0));
  for (const double x : {INFINITY, -INFINITY, NAN}) {
    EXPECT_TRUE(std::isnan(sin(x))) << x;
    EXPECT_TRUE(std::isnan(cos(x))) << x;
    EXPECT_TRUE(std::isnan(tan(x))) << x;
  }
}

TEST(Circular, HardCases) {
  const double cases[] = {
      0x1p-1074,  // the least subnormal
      0x1p-1022,
      0x1.fffffffffffffp-27,  // the last argument of the tiny shortcut
      0x1p-26,
      0x1p-27,
      0x1.6a09e667f3bccp-27,  // tan's x^3/3 near half an ulp
      0x1.921fb54442d18p-1,   // pi/4
      0x1.921fb54442d18p+0,   // pi/2
      0x1.921fb54442d18p+1,   // pi
      0x1.2d97c7f3321d2p+2,   // 3 pi/2
      0x1.921fb54442d18p+2,   // 2 pi
      0x1.fffffp21,           // just under the change of reduction
      0x1p22,
      0x1.0000000000001p22,
      0x1p52,
      0x1p63,  // where x87 fsin stops reducing
      0x1p1023,
      0x1.fffffffffffffp1023,  // DBL_MAX
      0x1.6ac5b262ca1ffp+849,  // 6381956970095103 * 2^797, closest to a multiple of pi/2
      1e22,
      0x1.1461a8f1db1cep+1,    // the fast path must defer: sin within 2^-72 of a midpoint
      0x1.730ad9e9e1bebp+833,  // sin within 2^-70, after the long reduction
      0x1.73b572b0cd5dp+0,     // cos within 2^-70
      0x1.07dcc9127ed2p+144,   // cos within 2^-70, after the long reduction
      0x1.a992e92baeb26p+1,    // tan within 2^-68
      0x1.445e0522b465bp+432,  // tan within 2^-67, after the long reduction
      0x1.bd9ce12494612p-5,    // tan within 2^-67, no reduction
  };
  for (const Function &f : circular)
    for (const double x : cases) check(f, x);
}

// Hard cases for rounding to nearest from the tables of Lefevre and Muller
// ("Worst cases for correct rounding of the elementary functions in double
// precision", 2001): each result lies within 2^-(106 ... 133) relative of a
// midpoint between two binary64 values (measured with mpmath), so every one
// goes to the accurate path.
TEST(Circular, PublishedHardCases) {
  const struct {
    const Function *f;
    double x;
  } cases[] = {
      {&circular[0], 0x1.598bae9e632f6p-7}, {&circular[0], 0x1.d037cb27ee6dfp-3},
      {&circular[0], 0x1.d98c4c612718dp-1}, {&circular[1], 0x1.16e534ee36580p-4},
      {&circular[1], 0x1.feb1f7920e248p-2}, {&circular[1], 0x1.c65a170474549p-1},
      {&circular[1], 0x1.6b8a6273d7c21p+0}, {&circular[2], 0x1.dffffffffff1fp-22},
      {&circular[2], 0x1.50486b2f87014p-5}, {&circular[2], 0x1.d696bfa988db9p-2},
  };
  for (const auto &c : cases) check(*c.f, c.x);
}

TEST(Circular, NextToMultiplesOfHalfPi) {
  std::vector<double> values = near_multiples_of_half_pi(20000);
  for (const double x : worst_reductions)
    for (const double v : {std::nextafter(x, 0.0), x, std::nextafter(x, INFINITY)}) values.push_back(v);
  for (const Function &f : circular) {
    int wrong = 0;
    for (const double x : values) wrong += check(f, x);
    EXPECT_EQ(wrong, 0) << f.name;
  }
}

TEST(Circular, Random) {
  random_bits random(20261223);
  struct Range {
    const char *what;
    int count;
    double limit;  // uniform below it, 0 for uniform over the exponents
  } const ranges[] = {
      {"|x| < 2 pi", 200000, 0x1.921fb54442d18p+2},
      {"|x| < 2^20", 200000, 0x1p20},
      {"the whole range", 200000, 0},
  };
  for (const Range &range : ranges) {
    std::uniform_real_distribution<double> uniform(0, range.limit == 0 ? 1 : range.limit);
    for (const Function &f : circular) {
      int wrong = 0;
      for (int i = 0; i < range.count && wrong < 10; ++i) {
        const double x = range.limit == 0 ? random.argument(-30, 1024) : uniform(random);
        wrong += check(f, x);
      }
      EXPECT_EQ(wrong, 0) << f.name << " over " << range.what;
    }
  }
}

// The angles scripts use: a whole number of degrees (or other units) times
// the factor of the entry points, 2 pi / units rounded once.
TEST(Circular, WholeUnitsOfTurns) {
  constexpr double two_pi = 0x1.921fb54442d18p+2;
  for (const int units : {360, 400, 6400, 21600}) {
    const double factor = two_pi / units;
    for (const Function &f : circular) {
      int wrong = 0;
      for (int a = -7200; a <= 7200 && wrong < 10; ++a) wrong += check(f, factor * a);
      EXPECT_EQ(wrong, 0) << f.name << " in units of 1/" << units << " turn";
    }
  }
}

// The table of 2/pi, word by word, against MPFR's pi.
TEST(CircularTables, TwoOverPiBits) {
  mpfr_t v;
  mpfr_init2(v, 32 * 64);
  mpfr_const_pi(v, MPFR_RNDN);
  mpfr_ui_div(v, 2, v, MPFR_RNDN);
  for (const std::uint32_t word : vantrel::math::trig_tables::two_over_pi) {
    mpfr_mul_2ui(v, v, 32, MPFR_RNDN);
    const unsigned long expected = mpfr_get_ui(v, MPFR_RNDZ);
    ASSERT_EQ(word, expected);
    mpfr_sub_ui(v, v, expected, MPFR_RNDN);
  }
  mpfr_clear(v);
}

// |hi + lo - exact| relative to exact (absolute where exact is 0).
double relative_miss(double hi, double lo, const mpfr_t exact) {
  mpfr_t sum;
  mpfr_init2(sum, 300);
  mpfr_set_d(sum, hi, MPFR_RNDN);
  mpfr_add_d(sum, sum, lo, MPFR_RNDN);
  mpfr_sub(sum, sum, exact, MPFR_RNDN);
  if (!mpfr_zero_p(exact)) mpfr_div(sum, sum, exact, MPFR_RNDN);
  const double miss = std::fabs(mpfr_get_d(sum, MPFR_RNDN));
  mpfr_clear(sum);
  return miss;
}

// Each row's two layouts: {sin a, cos a} and {cos a, -sin a}, with the
// Veltkamp halves of the second's high part.
TEST(CircularTables, SinCosOfHundredTwentyEighths) {
  mpfr_t a, s, c;
  mpfr_inits2(300, a, s, c, nullptr);
  for (int i = 0; i < 102; ++i) {
    const double *row = vantrel::math::trig_tables::sin_cos_table[i];
    mpfr_set_si(a, i, MPFR_RNDN);
    mpfr_div_2ui(a, a, 7, MPFR_RNDN);
    mpfr_sin_cos(s, c, a, MPFR_RNDN);
    EXPECT_LE(relative_miss(row[0], row[1], s), 0x1p-105) << i;
    EXPECT_LE(relative_miss(row[2], row[3], c), 0x1p-105) << i;
    EXPECT_LE(relative_miss(row[8], row[9], c), 0x1p-105) << i;
    mpfr_neg(s, s, MPFR_RNDN);
    EXPECT_LE(relative_miss(row[10], row[11], s), 0x1p-105) << i;
    for (const double *half : {row + 2, row + 10}) {
      EXPECT_EQ(half[2] + half[3], half[0]) << i;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(half[2]) & 0x7FFFFFFull, 0u) << i;
    }
  }
  mpfr_clears(a, s, c, nullptr);
}

// The first stage's table of j pi/256 and its two parts of pi/256.
TEST(CircularTables, SinCosOfPiOver256) {
  using namespace vantrel::math::trig_tables;
  mpfr_t b, s, c;
  mpfr_inits2(300, b, s, c, nullptr);
  for (int j = 0; j <= 128; ++j) {
    const double *row = sin_cos_256[j];
    mpfr_const_pi(b, MPFR_RNDN);
    mpfr_mul_si(b, b, j, MPFR_RNDN);
    mpfr_div_2ui(b, b, 8, MPFR_RNDN);
    mpfr_sin_cos(s, c, b, MPFR_RNDN);
    EXPECT_LE(relative_miss(row[0], row[1], s), 0x1p-105) << j;
    if (j < 128) {
      EXPECT_LE(relative_miss(row[2], row[3], c), 0x1p-78) << j;
    }
    EXPECT_EQ(std::bit_cast<std::uint64_t>(row[2]) & 0x7FFFFFFull, 0u) << j;  // 26 bits
  }
  EXPECT_EQ(sin_cos_256[128][2] + sin_cos_256[128][3], 0.0);  // cos(pi/2)
  // k times each of the first two parts is exact for k < 2^29, and their
  // sum is the one double of the fused form.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(step_1) & 0x3FFFFFFFull, 0u);  // 23 bits
  EXPECT_EQ(std::bit_cast<std::uint64_t>(step_2) & 0x1FFFFFFFull, 0u);  // 24 bits
  EXPECT_EQ(step_1 + step_2, step_12);
  EXPECT_EQ(step_12 - step_1, step_2);  // the sum exact
  mpfr_const_pi(b, MPFR_RNDN);
  mpfr_div_2ui(b, b, 8, MPFR_RNDN);
  mpfr_sub_d(b, b, step_1, MPFR_RNDN);
  mpfr_sub_d(b, b, step_2, MPFR_RNDN);
  mpfr_sub_d(b, b, step_3, MPFR_RNDN);
  EXPECT_LE(std::fabs(mpfr_get_d(b, MPFR_RNDU)), step_error);
  // The portable kernels' two parts below 2^15: k short_step_1 exact for
  // k < 2^22.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(short_step_1) & 0x3FFFFFull, 0u);  // 31 bits
  mpfr_const_pi(b, MPFR_RNDN);
  mpfr_div_2ui(b, b, 8, MPFR_RNDN);
  mpfr_sub_d(b, b, short_step_1, MPFR_RNDN);
  mpfr_sub_d(b, b, short_step_2, MPFR_RNDN);
  EXPECT_LE(std::fabs(mpfr_get_d(b, MPFR_RNDU)), short_step_error);
  mpfr_clears(b, s, c, nullptr);
}

// The first stage's table of tan(j pi/256), j = 0 .. 64.
TEST(CircularTables, TanOfPiOver256) {
  using vantrel::math::trig_tables::tan_256;
  mpfr_t b, t;
  mpfr_inits2(300, b, t, nullptr);
  for (int j = 0; j <= 64; ++j) {
    const double *row = tan_256[j];
    mpfr_const_pi(b, MPFR_RNDN);
    mpfr_mul_si(b, b, j, MPFR_RNDN);
    mpfr_div_2ui(b, b, 8, MPFR_RNDN);
    mpfr_tan(t, b, MPFR_RNDN);
    EXPECT_LE(relative_miss(row[0], row[1], t), 0x1p-105) << j;
    EXPECT_LE(relative_miss(row[2], row[3], t), 0x1p-78) << j;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(row[2]) & 0x7FFFFFFull, 0u) << j;  // 26 bits
  }
  mpfr_clears(b, t, nullptr);
}

// |x mod pi/2 - r| within the stated error, with the quadrant right.
TEST(CircularReduction, WithinItsBound) {
  random_bits random(7);
  std::vector<double> values = near_multiples_of_half_pi(3000);
  for (int i = 0; i < 20000; ++i) values.push_back(random.argument(-1, 1024));
  values.push_back(0x1.6ac5b262ca1ffp+849);
  values.push_back(0x1.fffffffffffffp1023);
  mpfr_t x, half_pi, k, rest, got;
  mpfr_inits2(2400, x, half_pi, k, rest, got, nullptr);
  mpfr_const_pi(half_pi, MPFR_RNDN);
  mpfr_div_2ui(half_pi, half_pi, 1, MPFR_RNDN);
  for (const double v : values) {
    if (v < 0x1.921fb54442d18p-1) continue;
    const vantrel::math::reduced_angle angle = vantrel::math::reduce_by_half_pi(v);
    mpfr_set_d(x, v, MPFR_RNDN);
    mpfr_div(k, x, half_pi, MPFR_RNDN);
    mpfr_rint(k, k, MPFR_RNDN);
    mpfr_mul(rest, k, half_pi, MPFR_RNDN);
    mpfr_sub(rest, x, rest, MPFR_RNDN);
    mpfr_fmod_ui(k, k, 4, MPFR_RNDN);
    mpfr_set_d(got, angle.r.hi, MPFR_RNDN);
    mpfr_add_d(got, got, angle.r.lo, MPFR_RNDN);
    mpfr_sub(got, got, rest, MPFR_RNDN);
    const double miss = std::fabs(mpfr_get_d(got, MPFR_RNDU));
    ASSERT_LE(miss, angle.error) << hex(v);
    ASSERT_EQ(angle.quadrant, mpfr_get_ui(k, MPFR_RNDN)) << hex(v);
    ASSERT_LE(std::fabs(angle.r.hi), 0.79) << hex(v);
  }
  mpfr_clears(x, half_pi, k, rest, got, nullptr);
}

// The 64x64 -> 128-bit product of the long reduction (and of the text's
// conversions): the portable form from 32-bit halves against the compiler's
// 128-bit type where it has one, and its low word against the wrapping
// 64-bit product everywhere, on random operands and the extremes that fill
// every column's carry.
TEST(CircularReduction, FullProductExact) {
  vantrel_test::random_bits random(17);
  std::vector<std::pair<std::uint64_t, std::uint64_t>> operands = {{~0ull, ~0ull},
                                                                   {~0ull, 1},
                                                                   {0x1FFFFFFFFFFFFFull, ~0ull},
                                                                   {0xFFFFFFFFull, 0xFFFFFFFF00000000ull},
                                                                   {0, ~0ull}};
  for (int i = 0; i < 100000; ++i) operands.emplace_back(random(), random() >> (i % 64));
  for (const auto &[a, b] : operands) {
    const vantrel::unsigned128 halves = vantrel::multiply_by_halves(a, b);
    ASSERT_EQ(halves.low, a * b) << a << " " << b;
#ifdef __SIZEOF_INT128__
    __extension__ using uint128 = unsigned __int128;
    const uint128 exact = static_cast<uint128>(a) * b;
    ASSERT_EQ(halves.high, static_cast<std::uint64_t>(exact >> 64)) << a << " " << b;
    const vantrel::unsigned128 full = vantrel::multiply_full(a, b);
    ASSERT_EQ(full.high, halves.high);
    ASSERT_EQ(full.low, halves.low);
#endif
  }
}

// The kernels' relative error, measured at 300 bits, within the bound the
// rounding test assumes.
TEST(CircularKernel, WithinItsBound) {
  random_bits random(11);
  std::uniform_real_distribution<double> uniform(-0.79, 0.79);
  mpfr_t r, s, c, got;
  mpfr_inits2(300, r, s, c, got, nullptr);
  double worst = 0;
  for (int i = 0; i < 200000; ++i) {
    double hi = uniform(random);
    if (i % 4 == 0) hi = std::ldexp(hi, -static_cast<int>(random() % 40));  // small r as well
    const double lo = hi * 0x1p-54 * uniform(random);
    const vantrel::math::double_double rr = vantrel::math::fast_two_sum(hi, lo);
    const vantrel::math::sin_cos_pair p = vantrel::math::sin_cos_kernel(rr);
    mpfr_set_d(r, rr.hi, MPFR_RNDN);
    mpfr_add_d(r, r, rr.lo, MPFR_RNDN);
    mpfr_sin_cos(s, c, r, MPFR_RNDN);
    for (int part = 0; part < 2; ++part) {
      const vantrel::math::double_double v = part == 0 ? p.sin : p.cos;
      mpfr_t &exact = part == 0 ? s : c;
      mpfr_set_d(got, v.hi, MPFR_RNDN);
      mpfr_add_d(got, got, v.lo, MPFR_RNDN);
      mpfr_sub(got, got, exact, MPFR_RNDN);
      mpfr_div(got, got, exact, MPFR_RNDN);
      const double relative = std::fabs(mpfr_get_d(got, MPFR_RNDU));
      worst = std::fmax(worst, relative);
      ASSERT_LE(relative, vantrel::math::circular_kernel_error) << hex(rr.hi) << " part " << part;
    }
  }
  mpfr_clears(r, s, c, got, nullptr);
  RecordProperty("worst_relative_error", hex(worst));
  std::printf("circular kernel: worst relative error %a\n", worst);
}

// The first stage's value within its margin, as the rounding test needs it:
// |hi + lo - exact| <= margin (1 - 2^-53) - 2^-53 |lo|, over its whole
// range, next to multiples of pi/256 (where r cancels) and of pi/2, and at
// its ends; tan's share printed apart.
TEST(CircularFastStage, WithinItsMargin) {
  random_bits random(13);
  std::vector<double> values;
  for (int i = 0; i < 100000; ++i) values.push_back(random.argument(-27, 22));
  std::uniform_real_distribution<double> turns(0, 0x1.921fb54442d18p+2);
  for (int i = 0; i < 100000; ++i) values.push_back(turns(random));
  mpfr_t m;
  mpfr_init2(m, 200);
  const auto near_multiple = [&](int k) {
    mpfr_const_pi(m, MPFR_RNDN);
    mpfr_mul_si(m, m, k, MPFR_RNDN);
    mpfr_div_2ui(m, m, 8, MPFR_RNDN);
    const double nearest = mpfr_get_d(m, MPFR_RNDN);
    if (nearest >= vantrel::math::circular_first_limit) return false;
    values.push_back(nearest);
    values.push_back(std::nextafter(nearest, 0.0));
    values.push_back(nearest + 0x1p-30 * static_cast<double>(random() % 64));  // r small
    return true;
  };
  // Dense below k = 2^19, then about 4096 a binade, to the end (k < 2^28.4).
  for (int k = 1;; k += 1 + static_cast<int>(random() % 241) + k / 4096)
    if (!near_multiple(k)) break;
  // Multiples of pi/2: tan's row 0, where y and k step_3 cancel and the
  // pair P = y + w it divides by (or into) is far from normalized; every
  // one below k = 2^17, then about 1024 a binade.
  for (int k = 128; near_multiple(k);) k += 128 * (1 + k / (1 << 17));
  mpfr_clear(m);
  for (const double v : near_multiples_of_half_pi(5000)) values.push_back(v);
  for (const double v : worst_reductions)
    for (const double near : {std::nextafter(v, 0.0), v, std::nextafter(v, INFINITY)}) values.push_back(near);
  for (const double v : {0x1p-27, 0x1.fffffffffffffp14, 0x1p15, 0x1.fffffffffffffp21, 0x1.921fb54442d18p-8,
                         0x1.921fb54442d17p-8})
    values.push_back(v);
  mpfr_t x, exact, got;
  mpfr_inits2(300, x, exact, got, nullptr);
  double worst = 0, worst_tan = 0;
  for (const double a : values) {
    if (a < 0x1p-27 || a >= vantrel::math::circular_first_limit) continue;
    for (unsigned function = 0; function < 3; ++function) {  // sin, cos, tan
      const vantrel::math::circular_estimate e =
          function == 2 ? vantrel::math::tan_first(a) : vantrel::math::sin_or_cos_first(a, function);
      mpfr_set_d(x, a, MPFR_RNDN);
      if (function == 0) mpfr_sin(exact, x, MPFR_RNDN);
      if (function == 1) mpfr_cos(exact, x, MPFR_RNDN);
      if (function == 2) mpfr_tan(exact, x, MPFR_RNDN);
      if (e.sign) mpfr_neg(exact, exact, MPFR_RNDN);
      mpfr_set_d(got, e.hi, MPFR_RNDN);
      mpfr_add_d(got, got, e.lo, MPFR_RNDN);
      mpfr_sub(got, got, exact, MPFR_RNDN);
      const double miss = std::fabs(mpfr_get_d(got, MPFR_RNDU)) + std::fabs(e.lo) * 0x1p-53;
      const double allowed = e.margin * (1 - 0x1p-53);
      worst = std::fmax(worst, miss / allowed);
      if (function == 2) worst_tan = std::fmax(worst_tan, miss / allowed);
      ASSERT_LE(miss, allowed) << hex(a) << " " << circular[function].name;
    }
  }
  mpfr_clears(x, exact, got, nullptr);
  RecordProperty("worst_share_of_margin", hex(worst));
  RecordProperty("worst_share_of_margin_tan", hex(worst_tan));
  std::printf("circular first stage: worst error %a of the margin (tan %a)\n", worst, worst_tan);
}

}  // namespace
