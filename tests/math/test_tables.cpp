// The generated tables, recomputed with MPFR at 300 bits: every double-double
// entry is the nearest, hi the double nearest the exact value and lo the
// double nearest exact - hi, each rounded once to nearest, ties to even.
// A low word one ulp off fails here, though it stays within 2^-105 of the
// value.  (The exact value is MPFR's at 300 bits: were the true value
// within 2^-300 of a midpoint between two low words, the test and the
// generators could both be wrong together.)
#include <gtest/gtest.h>
#include <mpfr.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>

#include "math/circular/circular_tables.h"
#include "math/exp/exp_tables.h"
#include "math/hyperbolic/hyperbolic_tables.h"
#include "math/inverse_circular/atan_tables.h"
#include "math/inverse_circular/inverse_taylor_tables.h"
#include "math/log/log_fma_tables.h"
#include "math/log/log_tables.h"
#include "mpfr_oracle.h"

namespace {

using vantrel_test::hex;

constexpr mpfr_prec_t precision = 300;

// hi = RN(exact), lo = RN(exact - hi).  exact - hi is exact at this
// precision: hi is within half an ulp of exact, so the difference has no
// bit above exact's 54th nor below its 300th.
void expect_double_double(mpfr_srcptr exact, double hi, double lo, const char *what, int i) {
  mpfr_t rest;
  mpfr_init2(rest, precision);
  const double nearest = mpfr_get_d(exact, MPFR_RNDN);
  mpfr_sub_d(rest, exact, hi, MPFR_RNDN);
  // A value that is a double, as tan(pi/4) and sin(pi/2), comes out of MPFR
  // within 2^-300 of it, not on it: its low word is 0.
  if (mpfr_cmpabs(rest, exact) < 0 && mpfr_get_exp(rest) < mpfr_get_exp(exact) - 250) mpfr_set_zero(rest, 1);
  const double nearest_rest = mpfr_get_d(rest, MPFR_RNDN);
  EXPECT_TRUE(hi == nearest && lo == nearest_rest)
      << what << " " << i << ": " << hex(hi) << " " << hex(lo) << ", the nearest are " << hex(nearest) << " "
      << hex(nearest_rest);
  mpfr_clear(rest);
}

// Each of count entries against its exact value, which set(exact, i) writes.
void expect_double_doubles(int count, const std::function<void(mpfr_ptr, int)> &set,
                           const std::function<std::array<double, 2>(int)> &entry, const char *what) {
  mpfr_t exact;
  mpfr_init2(exact, precision);
  for (int i = 0; i < count; ++i) {
    set(exact, i);
    const std::array<double, 2> pair = entry(i);
    expect_double_double(exact, pair[0], pair[1], what, i);
  }
  mpfr_clear(exact);
}

// i / n, then f of it.
std::function<void(mpfr_ptr, int)> of_fraction(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), long n) {
  return [f, n](mpfr_ptr exact, int i) {
    mpfr_set_si(exact, i, MPFR_RNDN);
    mpfr_div_si(exact, exact, n, MPFR_RNDN);
    f(exact, exact, MPFR_RNDN);
  };
}

// i pi / n, then f of it.
std::function<void(mpfr_ptr, int)> of_pi_fraction(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), long n) {
  return [f, n](mpfr_ptr exact, int i) {
    mpfr_const_pi(exact, MPFR_RNDN);
    mpfr_mul_si(exact, exact, i, MPFR_RNDN);
    mpfr_div_si(exact, exact, n, MPFR_RNDN);
    f(exact, exact, MPFR_RNDN);
  };
}

int identity(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t rounding) { return mpfr_set(r, x, rounding); }
int power_of_two(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t rounding) { return mpfr_ui_pow(r, 2, x, rounding); }
int negated_sin(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t rounding) {
  mpfr_sin(r, x, rounding);
  return mpfr_neg(r, r, rounding);
}

// A table's {hi, lo}: two doubles of a row, a double_double, or a Taylor step's value.
std::array<double, 2> pair_at(const double *row) { return {row[0], row[1]}; }
std::array<double, 2> pair_at(vantrel::math::double_double v) { return {v.hi, v.lo}; }
std::array<double, 2> pair_at(const vantrel::math::inverse_taylor_table::taylor_step &step) {
  return {step.value_hi, step.value_lo};
}

TEST(Tables, PowersOfTwoOfExp) {
  namespace table = vantrel::math::exp_table;
  expect_double_doubles(
      256, of_fraction(power_of_two, 256), [](int j) { return pair_at(table::coarse[j]); }, "2^(j/256)");
  expect_double_doubles(
      64, of_fraction(power_of_two, 64), [](int i) { return pair_at(table::high[i]); }, "2^(i/64)");
  expect_double_doubles(
      64, of_fraction(power_of_two, 4096), [](int i) { return pair_at(table::low[i]); }, "2^(i/4096)");
}

// 1 / ln 10 at the precision of exact.
void set_inverse_ln10(mpfr_ptr exact) {
  mpfr_set_ui(exact, 10, MPFR_RNDN);
  mpfr_log(exact, exact, MPFR_RNDN);
  mpfr_ui_div(exact, 1, exact, MPFR_RNDN);
}

TEST(Tables, ReductionOfLog) {
  namespace table = vantrel::math::log_table;
  mpfr_t exact;
  mpfr_init2(exact, precision);
  for (std::size_t j = 0; j < std::size(table::reduction); ++j) {
    const double *entry = table::reduction[j];
    const double c = entry[0];
    // g_j from its bits; c_j is 1 / g_j to 10 significant bits: within
    // half a unit of its tenth bit, and 1 at g_j = 1.
    const double g = std::bit_cast<double>(static_cast<std::uint64_t>(table::grid_base + j) << 44);
    const double tenth_bit =
        std::bit_cast<double>(std::bit_cast<std::uint64_t>(c) & 0xfff0000000000000u) * 0x1p-9;
    EXPECT_EQ(std::fmod(c, tenth_bit), 0.0) << "c_" << j << " has more than 10 bits";
    mpfr_set_d(exact, g, MPFR_RNDN);
    mpfr_ui_div(exact, 1, exact, MPFR_RNDN);
    mpfr_sub_d(exact, exact, c, MPFR_RNDN);
    mpfr_abs(exact, exact, MPFR_RNDN);
    EXPECT_LE(mpfr_get_d(exact, MPFR_RNDN), tenth_bit / 2) << "c_" << j;
    if (g == 1) {
      EXPECT_EQ(c, 1.0);
    }
    // g_j c_j - 1, of 9 and 10 bits, is exact in binary64.
    EXPECT_EQ(entry[5], g * c - 1.0) << "g_" << j << " c_" << j << " - 1";
    mpfr_set_d(exact, c, MPFR_RNDN);
    mpfr_log(exact, exact, MPFR_RNDN);
    mpfr_neg(exact, exact, MPFR_RNDN);
    if (c != 1) expect_double_double(exact, entry[1], entry[2], "-log c_j", static_cast<int>(j));
    mpfr_set_d(exact, c, MPFR_RNDN);
    mpfr_log10(exact, exact, MPFR_RNDN);
    mpfr_neg(exact, exact, MPFR_RNDN);
    if (c != 1) expect_double_double(exact, entry[3], entry[4], "-log10 c_j", static_cast<int>(j));
  }
  mpfr_const_log2(exact, MPFR_RNDN);
  mpfr_sub_d(exact, exact, table::ln2_hi, MPFR_RNDN);
  mpfr_sub_d(exact, exact, table::ln2_mid, MPFR_RNDN);
  mpfr_sub_d(exact, exact, table::ln2_lo, MPFR_RNDN);
  mpfr_abs(exact, exact, MPFR_RNDN);
  EXPECT_LT(mpfr_get_d(exact, MPFR_RNDN), 0x1p-150) << "ln 2 in three parts";
  // log10(2): 42 bits (e times them is exact for |e| < 2^11), then the rest
  // rounded to nearest.
  EXPECT_EQ(std::fmod(table::log10_2_hi, 0x1p-43), 0.0) << "log10(2)'s head has more than 42 bits";
  mpfr_set_ui(exact, 2, MPFR_RNDN);
  mpfr_log10(exact, exact, MPFR_RNDN);
  mpfr_sub_d(exact, exact, table::log10_2_hi, MPFR_RNDN);
  EXPECT_EQ(mpfr_get_d(exact, MPFR_RNDN), table::log10_2_mid) << "log10(2) in two parts";
  set_inverse_ln10(exact);
  expect_double_double(exact, table::inverse_ln10_hi, table::inverse_ln10_lo, "1 / ln 10", 0);
  mpfr_set_ui(exact, 1, MPFR_RNDN);
  mpfr_div_ui(exact, exact, 3, MPFR_RNDN);
  expect_double_double(exact, table::third_hi, table::third_lo, "1/3", 0);
  // 1 / ln 10: 27 bits (times 26 they are exact), then the rest.
  EXPECT_EQ(std::fmod(table::inverse_ln10_head, 0x1p-28), 0.0) << "1 / ln 10's head has more than 27 bits";
  set_inverse_ln10(exact);
  mpfr_sub_d(exact, exact, table::inverse_ln10_head, MPFR_RNDN);
  EXPECT_EQ(mpfr_get_d(exact, MPFR_RNDN), table::inverse_ln10_tail) << "1 / ln 10 in two parts";
  // (-1)^(n+1) / (n ln 10), each rounded to nearest.
  for (int n = 2; n <= 7; ++n) {
    set_inverse_ln10(exact);
    mpfr_div_si(exact, exact, n % 2 == 0 ? -n : n, MPFR_RNDN);
    EXPECT_EQ(mpfr_get_d(exact, MPFR_RNDN), table::log10_series[n - 2]) << "log10's series, n = " << n;
  }
  mpfr_clear(exact);
}

// exact split into a multiple of unit, the nearest, and the rest rounded
// to nearest: the head and rest of -log c in the FMA kernels' table.
void expect_head_and_rest(mpfr_srcptr exact, double unit, double head, double rest, const char *what, int k) {
  mpfr_t scaled;
  mpfr_init2(scaled, precision);
  mpfr_div_d(scaled, exact, unit, MPFR_RNDN);  // unit a power of two: exact
  mpfr_rint(scaled, scaled, MPFR_RNDN);
  mpfr_mul_d(scaled, scaled, unit, MPFR_RNDN);
  EXPECT_EQ(mpfr_get_d(scaled, MPFR_RNDN), head) << what << " " << k << ": the head";
  mpfr_sub(scaled, exact, scaled, MPFR_RNDN);
  EXPECT_EQ(mpfr_get_d(scaled, MPFR_RNDN), rest) << what << " " << k << ": the rest";
  mpfr_clear(scaled);
}

// The FMA kernels' first stages (log_fma_tables.h): at both ends of every
// cell of m, where |r| is largest, m c_k - 1 is a binary64 value (so that
// fma(m, c_k, -1) is exact) within the bounds the proofs take: |r| <
// 2^-9, and where c_k != 1, |r| <= 0x1.7dp-10 and |r| < 0.5035 |head of
// -log c_k|, with |log c_k| >= 2^-10.01; c_k has 10 bits and is 1 on the
// two cells next to 1.
TEST(Tables, ReductionOfLogForFusedMultiplyAdd) {
  namespace table = vantrel::math::log_fma_table;
  mpfr_t exact;
  mpfr_init2(exact, precision);
  for (int k = 0; k < 512; ++k) {
    const double c = table::cells.c[k];
    const double tenth_bit =
        std::bit_cast<double>(std::bit_cast<std::uint64_t>(c) & 0xfff0000000000000u) * 0x1p-9;
    EXPECT_EQ(std::fmod(c, tenth_bit), 0.0) << "c_" << k << " has more than 10 bits";
    const std::uint64_t low_bits = table::cell_base + (static_cast<std::uint64_t>(k) << 43);
    const double ends[] = {std::bit_cast<double>(low_bits),
                           std::bit_cast<double>(low_bits + (std::uint64_t{1} << 43) - 1)};
    const bool next_to_one = ends[0] == 1.0 || std::nextafter(ends[1], 2.0) == 1.0;
    if (next_to_one) {
      EXPECT_EQ(c, 1.0) << "c_" << k << " next to 1";
    }
    for (double m : ends) {
      mpfr_set_d(exact, m, MPFR_RNDN);
      mpfr_mul_d(exact, exact, c, MPFR_RNDN);
      mpfr_sub_ui(exact, exact, 1, MPFR_RNDN);
      const double r = mpfr_get_d(exact, MPFR_RNDN);
      EXPECT_EQ(mpfr_cmp_d(exact, r), 0) << "m c_" << k << " - 1 is not a binary64 value at m = " << hex(m);
      EXPECT_LT(std::fabs(r), 0x1p-9) << "cell " << k;
      if (c != 1) {
        EXPECT_LE(std::fabs(r), 0x1.7dp-10) << "cell " << k;
        EXPECT_LT(std::fabs(r), 0.5035 * std::fabs(table::cells.log_head[k])) << "cell " << k;
      }
    }
    mpfr_set_d(exact, c, MPFR_RNDN);
    mpfr_log(exact, exact, MPFR_RNDN);
    mpfr_neg(exact, exact, MPFR_RNDN);
    if (c != 1) {
      EXPECT_GE(std::fabs(mpfr_get_d(exact, MPFR_RNDN)), 0x1.fep-11) << "log c_" << k;
    }
    expect_head_and_rest(exact, 0x1p-42, table::cells.log_head[k], table::cells.log_rest[k], "-log c_k", k);
    mpfr_set_d(exact, c, MPFR_RNDN);
    mpfr_log10(exact, exact, MPFR_RNDN);
    mpfr_neg(exact, exact, MPFR_RNDN);
    expect_head_and_rest(exact, 0x1p-43, table::cells.log10_head[k], table::cells.log10_rest[k], "-log10 c_k",
                         k);
  }
  mpfr_clear(exact);
}

TEST(Tables, SinesAndCosines) {
  namespace table = vantrel::math::trig_tables;
  // Each row of sin_cos_table: the sine's {sin a, cos a} at 0 and 2, the
  // cosine's {cos a, -sin a} at 8 and 10, a = i/128.
  const struct {
    int column;
    int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
    const char *what;
  } columns[] = {{0, mpfr_sin, "sin(i/128)"},
                 {2, mpfr_cos, "cos(i/128)"},
                 {8, mpfr_cos, "cos(i/128)"},
                 {10, negated_sin, "-sin(i/128)"}};
  for (const auto &c : columns)
    expect_double_doubles(
        static_cast<int>(std::size(table::sin_cos_table)), of_fraction(c.f, 128),
        [&c](int i) { return pair_at(&table::sin_cos_table[i][c.column]); }, c.what);
  expect_double_doubles(
      129, of_pi_fraction(mpfr_sin, 256), [](int j) { return pair_at(table::sin_cos_256[j]); },
      "sin(j pi/256)");
  // tan(j pi/256) for j = 1 .. 64 (row 0 is zero throughout).
  expect_double_doubles(
      64, [](mpfr_ptr exact, int i) { of_pi_fraction(mpfr_tan, 256)(exact, i + 1); },
      [](int i) { return pair_at(table::tan_256[i + 1]); }, "tan((i + 1) pi/256)");
  expect_double_doubles(
      1, [](mpfr_ptr exact, int) { of_pi_fraction(identity, 2)(exact, 1); },
      [](int) {
        return std::array<double, 2>{table::half_pi_hi, table::half_pi_lo};
      },
      "pi/2");
}

TEST(Tables, InverseCircular) {
  namespace atan_table = vantrel::math::inverse_circular_table;
  namespace taylor = vantrel::math::inverse_taylor_table;
  expect_double_doubles(
      atan_table::steps + 1, of_fraction(mpfr_atan, atan_table::steps),
      [](int i) { return pair_at(atan_table::atan_of_step[i]); }, "atan(i/256)");
  const struct {
    vantrel::math::double_double value;
    int quarters;
  } multiples[] = {{atan_table::pi, 4},
                   {atan_table::half_pi, 2},
                   {atan_table::quarter_pi, 1},
                   {atan_table::three_quarter_pi, 3}};
  for (const auto &m : multiples)
    expect_double_doubles(
        1, [&m](mpfr_ptr exact, int) { of_pi_fraction(identity, 4)(exact, m.quarters); },
        [&m](int) { return pair_at(m.value); }, "quarters of pi");
  expect_double_doubles(
      taylor::atan_steps + 1, of_fraction(mpfr_atan, taylor::atan_steps),
      [](int i) { return pair_at(taylor::atan_about[i]); }, "atan(i/128)");
  expect_double_doubles(
      taylor::asin_last + 1, of_fraction(mpfr_asin, taylor::asin_steps),
      [](int i) { return pair_at(taylor::asin_about[i]); }, "asin(i/256)");
  expect_double_doubles(
      taylor::asin_last + 1, of_fraction(mpfr_acos, taylor::asin_steps),
      [](int i) { return pair_at(taylor::acos_at_plus[i]); }, "acos(i/256)");
  expect_double_doubles(
      taylor::asin_last + 1, of_fraction(mpfr_acos, -taylor::asin_steps),
      [](int i) { return pair_at(taylor::acos_at_minus[i]); }, "acos(-i/256)");
}

// tanh_small's coefficients of a^5 .. a^17: tanh's Taylor coefficients
// 2^2n (2^2n - 1) B_2n / (2n)!, each rounded to nearest (the quotient of two
// exact doubles, rounded once).
TEST(Tables, SeriesOfTanh) {
  const double rationals[][2] = {{2, 15},
                                 {-17, 315},
                                 {62, 2835},
                                 {-1382, 155925},
                                 {21844, 6081075},
                                 {-929569, 638512875},
                                 {6404582, 10854718875}};
  ASSERT_EQ(std::size(rationals), std::size(vantrel::math::hyperbolic_table::tanh_series));
  for (std::size_t k = 0; k < std::size(rationals); ++k)
    EXPECT_EQ(vantrel::math::hyperbolic_table::tanh_series[k], rationals[k][0] / rationals[k][1])
        << "a^" << 2 * k + 5 << ": " << hex(vantrel::math::hyperbolic_table::tanh_series[k]);
}

}  // namespace
