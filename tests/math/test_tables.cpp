// The generated tables of exp and log, recomputed with MPFR at 200 bits:
// every entry is the double-double nearest its exact value.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "math/exp/exp_tables.h"
#include "math/log/log_tables.h"
#include "mpfr_oracle.h"

namespace {

using vantrel_test::hex;

// |hi + lo - exact| <= 2^-105 |exact|: hi nearest, lo nearest the rest.
void expect_double_double(mpfr_srcptr exact, double hi, double lo, const char *what, int i) {
  mpfr_t sum, bound;
  mpfr_inits2(200, sum, bound, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_d(sum, hi, MPFR_RNDN);
  mpfr_add_d(sum, sum, lo, MPFR_RNDN);
  mpfr_sub(sum, sum, exact, MPFR_RNDN);
  mpfr_abs(sum, sum, MPFR_RNDN);
  mpfr_abs(bound, exact, MPFR_RNDN);
  mpfr_mul_2si(bound, bound, -105, MPFR_RNDN);
  EXPECT_LE(mpfr_cmp(sum, bound), 0) << what << " " << i << ": " << hex(hi) << " " << hex(lo);
  EXPECT_EQ(mpfr_get_d(exact, MPFR_RNDN), hi) << what << " " << i;
  mpfr_clears(sum, bound, static_cast<mpfr_ptr>(nullptr));
}

TEST(Tables, PowersOfTwoOfExp) {
  mpfr_t exact;
  mpfr_init2(exact, 200);
  for (int j = 0; j < 256; ++j) {
    mpfr_set_ui(exact, static_cast<unsigned long>(j), MPFR_RNDN);
    mpfr_div_ui(exact, exact, 256, MPFR_RNDN);
    mpfr_ui_pow(exact, 2, exact, MPFR_RNDN);
    expect_double_double(exact, vantrel::math::exp_table::coarse[j][0],
                         vantrel::math::exp_table::coarse[j][1], "2^(j/256)", j);
  }
  for (int i = 0; i < 64; ++i) {
    mpfr_set_ui(exact, static_cast<unsigned long>(i), MPFR_RNDN);
    mpfr_div_ui(exact, exact, 64, MPFR_RNDN);
    mpfr_ui_pow(exact, 2, exact, MPFR_RNDN);
    expect_double_double(exact, vantrel::math::exp_table::high[i][0], vantrel::math::exp_table::high[i][1],
                         "2^(i/64)", i);
    mpfr_set_ui(exact, static_cast<unsigned long>(i), MPFR_RNDN);
    mpfr_div_ui(exact, exact, 4096, MPFR_RNDN);
    mpfr_ui_pow(exact, 2, exact, MPFR_RNDN);
    expect_double_double(exact, vantrel::math::exp_table::low[i][0], vantrel::math::exp_table::low[i][1],
                         "2^(i/4096)", i);
  }
  mpfr_clear(exact);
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
  mpfr_init2(exact, 200);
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

}  // namespace
