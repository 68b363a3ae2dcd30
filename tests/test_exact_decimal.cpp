// eform's texts beyond the rounding to 17 digits: the rounding of 18 to 30
// significant digits from the whole 192-bit product, and the exact decimal
// expansion behind every other %e, %f and %g.  The oracle is glibc's
// snprintf in the "C" locale (it prints the exact value correctly rounded,
// ties to even), on exact ties, values beside a tie, the ends of the range,
// long precisions and the places where %f's zeros end.  Where the compiler
// has 128-bit products, the expansion in 64-bit limbs is checked digit for
// digit against the one in 32-bit limbs, which i386 and the DLL use.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bits.h"
#include "random.h"
#include "text/exact_decimal_limbs.h"
#include "vantrel.h"

#if defined(__SIZEOF_INT128__)
// The library's copies are not exported: the test makes its own.
template class vantrel::basic_expansion<std::uint32_t>;
template class vantrel::basic_expansion<std::uint64_t>;
#endif

namespace {

std::string printed(const char *format, int precision, double value) {
  std::vector<char> text(12000);
  std::snprintf(text.data(), text.size(), format, precision, value);
  return text.data();
}

std::string with_digits(double value, int count) {
  std::vector<char> text(1000);
  eform(text.data(), nullptr, &value, count);
  return text.data();
}

std::string formatted(const char *format, double value) {
  std::vector<char> text(12000);
  eform(text.data(), format, &value, 0);
  return text.data();
}

using vantrel_test::hex;

// Each value at counts 18 to 30, both signs, against "%.*g".
void expect_wide_counts(const std::vector<double> &values) {
  int failures = 0;
  for (double v : values) {
    for (double w : {v, -v}) {
      for (int count = 18; count <= 30; ++count) {
        const std::string want = printed("%.*g", count, w);
        EXPECT_EQ(with_digits(w, count), want) << count << " digits of " << hex(w);
        if (with_digits(w, count) != want && ++failures > 20) return;
      }
    }
  }
}

TEST(ExactDecimal, WideCountsOnExactTiesAndEveryBinade) {
  // m 2^k with small odd m: exact decimal expansions that end in 5, so
  // that some count cuts them at an exact tie (the product is exact for
  // 10^q with q in [0, 55]).
  std::vector<double> values;
  for (int k = -1074; k <= 1023; ++k) {
    for (double m : {1.0, 3.0, 5.0, 7.0, 9007199254740991.0}) {
      const double v = std::ldexp(m, k);
      if (v != 0.0 && std::isfinite(v)) values.push_back(v);
    }
  }
  expect_wide_counts(values);
}

TEST(ExactDecimal, WideCountsAcrossTheRange) {
  // The reals nearest texts of 18 to 30 digits and a 5, at every scale, and
  // the ends of the range.  (A residue within the product's error of the
  // half point, which the exact expansion decides, is rarer than one value
  // in 2^26 at 30 digits: a search of 4 10^8 random reals found none.)
  vantrel_test::random_bits random(30);
  std::vector<double> values;
  for (int i = 0; i < 3000; ++i) {
    const int count = 18 + static_cast<int>(random() % 13);
    std::string text(1, static_cast<char>('1' + random() % 9));
    text += '.';
    for (int j = 1; j < count; ++j) text += static_cast<char>('0' + random() % 10);
    text += "5e" + std::to_string(static_cast<int>(random() % 600) - 300);
    values.push_back(std::strtod(text.c_str(), nullptr));
  }
  for (double v : {DBL_MIN, DBL_MAX, DBL_TRUE_MIN, 0x1.ffffffffffffep-1023, 1e-300, 1e300, 0.1, 1e23}) {
    values.push_back(v);
  }
  expect_wide_counts(values);
}

TEST(ExactDecimal, LongPrecisionsAtTheEndsOfTheRange) {
  const double values[] = {0.0,
                           DBL_TRUE_MIN,
                           3 * DBL_TRUE_MIN,
                           0x1.ffffffffffffep-1023,
                           DBL_MIN,
                           1e-300,
                           0.1,
                           0.5,
                           2.5,
                           9.5,
                           0x1p53 + 2,
                           0x1p64,
                           1e22,
                           1e23,
                           DBL_MAX};
  const int precisions[] = {0, 1, 17, 18, 30, 31, 100, 400, 766, 767, 768, 1074, 1100};
  const char *const formats[] = {"%.*f", "%.*e", "%.*g", "%#.*g", "%#.*e"};
  for (double value : values) {
    for (const char *format : formats) {
      for (int precision : precisions) {
        std::string conversion = format;
        conversion.replace(conversion.find('*'), 1, std::to_string(precision));
        EXPECT_EQ(formatted(conversion.c_str(), value), printed(format, precision, value))
            << conversion << " of " << hex(value);
      }
    }
    for (int count : {31, 100, 767, 768, 100000}) {
      EXPECT_EQ(with_digits(value, count), printed("%.*g", count < 800 ? count : 800, value))
          << count << " digits of " << hex(value);
    }
  }
}

TEST(ExactDecimal, FixedWhereTheZerosEnd) {
  // "%.Nf" writes only zeros below 10^-(N+1) without expanding the value;
  // at and above that the digits round, up to 10^-N from just above half
  // of it.  Also the carries through nines into a new whole digit.
  std::vector<double> values;
  for (int n = 0; n <= 25; ++n) {
    for (const char *mantissa : {"1", "4.9999", "5", "5.0001", "9.9999"}) {
      const std::string text = std::string(mantissa) + "e-" + std::to_string(n + 1);
      const double v = std::strtod(text.c_str(), nullptr);
      values.push_back(v);
      values.push_back(std::nextafter(v, 0.0));
      values.push_back(std::nextafter(v, 1.0));
    }
  }
  for (double v : {0.5, 1.5, 2.5, 9.995, 99.999, 999.9999, 0.96, 0x1.fffffffffffffp52}) values.push_back(v);
  int failures = 0;
  for (double v : values) {
    for (int precision = 0; precision <= 27; ++precision) {
      const std::string conversion = "%." + std::to_string(precision) + "f";
      const std::string want = printed("%.*f", precision, v);
      EXPECT_EQ(formatted(conversion.c_str(), v), want) << conversion << " of " << hex(v);
      if (formatted(conversion.c_str(), v) != want && ++failures > 20) return;
    }
  }
}

// The leading zeros a fraction passes at once (5^K for every K) and the
// whole parts from the table of powers of two: the least and the greatest
// significand at every binary exponent, against printf.
TEST(ExactDecimal, EveryBinaryExponentAsPrintf) {
  int failures = 0;
  for (int k = -1074; k <= 1023; ++k) {
    for (double m : {1.0, 9007199254740991.0}) {
      const double v = std::ldexp(m, k - (m == 1.0 ? 0 : 52));
      if (v == 0.0 || !std::isfinite(v)) continue;
      for (const char *format : {"%.*e", "%.*g"}) {
        for (int precision : {1, 40, 100, 800}) {
          const std::string want = printed(format, precision, v);
          const std::string spec = format[3] == 'e' ? "%." + std::to_string(precision) + "e"
                                                    : "%." + std::to_string(precision) + "g";
          EXPECT_EQ(formatted(spec.c_str(), v), want) << spec << " of " << hex(v);
          if (formatted(spec.c_str(), v) != want && ++failures > 20) return;
        }
      }
    }
  }
}

// The eight-digit writer on every value it takes, against digits taken
// one at a time.
TEST(ExactDecimal, EightDigitsOfEveryValue) {
  char text[8];
  char want[8];
  for (std::uint32_t n = 0; n < 100000000; ++n) {
    vantrel::write_eight_digits(text, n);
    std::uint32_t rest = n;
    for (int i = 7; i >= 0; --i, rest /= 10) want[i] = static_cast<char>('0' + rest % 10);
    if (std::memcmp(text, want, 8) != 0) {
      FAIL() << n << " written as " << std::string(text, 8);
    }
  }
}

// The 17 to 19 digits of a chunk, whose two blocks of eight come from the
// value by separate divisions.
TEST(ExactDecimal, ChunksOfSeventeenToNineteenDigits) {
  const struct {
    std::uint64_t value;
    int count;
  } chunks[] = {{0, 19},
                {9999999999999999999u, 19},
                {1234567890123456789, 19},
                {1000000000000000000, 19},
                {10000000000000000, 17},
                {99999999999999999, 17},
                {100000000000000000, 18},
                {909090909090909090, 18}};
  for (const auto &chunk : chunks) {
    char text[19] = {};
    vantrel::write_digits(text, chunk.value, chunk.count);
    char want[32];
    std::snprintf(want, sizeof want, "%0*llu", chunk.count, static_cast<unsigned long long>(chunk.value));
    EXPECT_EQ(std::string(text, static_cast<std::size_t>(chunk.count)), std::string(want));
  }
}

TEST(ExactDecimal, RandomValuesAndPrecisions) {
  vantrel_test::random_bits random(31);
  const char *const formats[] = {"%.*f", "%.*e", "%.*g", "%#.*g"};
  int failures = 0;
  for (int i = 0; i < 20000; ++i) {
    double value = std::bit_cast<double>(random() >> 1);
    if (!std::isfinite(value)) continue;
    if (i % 3 == 0)
      value = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 200) - 100);
    const int precision = static_cast<int>(random() % (i % 10 == 0 ? 1100 : 40));
    const char *format = formats[random() % 4];
    std::string conversion = format;
    conversion.replace(conversion.find('*'), 1, std::to_string(precision));
    const std::string want = printed(format, precision, value);
    EXPECT_EQ(formatted(conversion.c_str(), value), want) << conversion << " of " << hex(value);
    if (formatted(conversion.c_str(), value) != want && ++failures > 20) return;
  }
}

#if defined(__SIZEOF_INT128__)
TEST(ExactDecimal, ReciprocalDivisionByTenToTheNineteen) {
  __extension__ using uint128 = unsigned __int128;
  constexpr std::uint64_t d = 10000000000000000000u;
  vantrel_test::random_bits random(5);
  for (int i = 0; i < 200000; ++i) {
    // The whole range of high words, and the ends where the corrections
    // happen: high next to d, low next to 0 and to 2^64.
    std::uint64_t high = random() % d;
    std::uint64_t low = random();
    if (i % 4 == 1) high = d - 1 - (random() & 0xFF);
    if (i % 4 == 2) low = ~std::uint64_t{0} - (random() & 0xFF);
    if (i % 4 == 3) low = random() & 0xFF;
    std::uint64_t remainder = 0;
    const std::uint64_t quotient = vantrel::expansion_detail::divide_by_chunk_base(high, low, remainder);
    const uint128 n = (uint128{high} << 64) | low;
    ASSERT_EQ(quotient, static_cast<std::uint64_t>(n / d)) << high << ":" << low;
    ASSERT_EQ(remainder, static_cast<std::uint64_t>(n % d)) << high << ":" << low;
  }
}

// Every digit, by next() and by take(), whether the rest is zero, and the
// zeros skipped, the same in both widths: on the ends of the range, at the
// limbs' boundaries (e around multiples of 32 and 64) and at random.
// The sizes docs/building.md states for the tables.
static_assert(sizeof vantrel::expansion_detail::powers_of_two.chunks == 6424);
static_assert(sizeof vantrel::expansion_detail::powers_of_five_table<std::uint64_t>::large == 13 * 104);

TEST(ExactDecimal, SixtyFourBitLimbsGiveTheDigitsOfThirtyTwoBitLimbs) {
  struct Case {
    std::uint64_t m;
    int e;
  };
  constexpr std::uint64_t widest = (std::uint64_t{1} << 55) - 1;
  std::vector<Case> cases = {{1, -1076},
                             {widest, -1076},
                             {1, 971},
                             {widest, 971},
                             {1, 0},
                             {widest, 0},
                             {(std::uint64_t{1} << 53) - 1, -53},
                             {3, -1},
                             {5, -64}};
  // Every exponent: each row of the tables of 2^(64 a) and 5^(step a) and
  // each shift within them.
  // (The widest significand takes two passes past 2^8; a binary64 one, one.)
  for (int e = -1076; e <= 971; ++e) {
    cases.push_back({widest, e});
    cases.push_back({(std::uint64_t{1} << 53) - 1, e});
  }
  for (int e : {-129, -128, -127, -65, -64, -63, -33, -32, -31, 31, 32, 33, 63, 64, 65, 127, 128, 129}) {
    cases.push_back({widest, e});
    cases.push_back({(std::uint64_t{1} << 52) + 1, e});
  }
  vantrel_test::random_bits random(17);
  for (int i = 0; i < 3000; ++i) {
    std::uint64_t m = random() >> (9 + random() % 50);
    cases.push_back({m == 0 ? 1 : m, -1076 + static_cast<int>(random() % (971 + 1077))});
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto [m, e] = cases[i];
    vantrel::basic_expansion<std::uint32_t> narrow(m, e);
    vantrel::basic_expansion<std::uint64_t> wide(m, e);
    ASSERT_EQ(narrow.integer_length(), wide.integer_length()) << m << " 2^" << e;
    if (i % 2 == 1) {
      ASSERT_EQ(narrow.skip_zeros(), wide.skip_zeros()) << m << " 2^" << e;
    }
    // 1,100 places reach past the end of every expansion.
    for (int taken = 0; taken < 1100;) {
      const int count = 1 + static_cast<int>(random() % 40);
      char by_narrow[40];
      char by_wide[40];
      if (i % 3 == 0) {
        narrow.take(by_narrow, count);
        for (int k = 0; k < count; ++k) by_wide[k] = static_cast<char>('0' + wide.next());
      } else {
        for (int k = 0; k < count; ++k) by_narrow[k] = static_cast<char>('0' + narrow.next());
        wide.take(by_wide, count);
      }
      ASSERT_EQ(std::string(by_narrow, static_cast<std::size_t>(count)),
                std::string(by_wide, static_cast<std::size_t>(count)))
          << m << " 2^" << e << " from place " << taken;
      ASSERT_EQ(narrow.rest_is_zero(), wide.rest_is_zero()) << m << " 2^" << e << " at place " << taken;
      taken += count;
    }
  }
}
#endif

}  // namespace
