// eform's shortest text (p4 < 0), the library's own shortest round-trip
// digits: byte for byte what std::to_chars(value) writes, on the cases
// where shortest digits go wrong (the irregular spacing below a power of
// two, intervals that hold a power of ten, the ends of the subnormals and
// normals, whole numbers that fixed notation shows exactly) and on random
// bit patterns.  Also the constants the method rests on.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "random.h"
#include "text/powers_of_five.h"
#include "text/shortest_digits.h"
#include "text/significant_digits.h"
#include "vantrel.h"

namespace {

std::string shortest(double value) {
  char text[64];
  eform(text, nullptr, &value, -1);
  return text;
}

std::string reference(double value) {
  char text[64];
  *std::to_chars(text, text + sizeof text - 1, value).ptr = '\0';
  return text;
}

double from_bits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

// Compares every value with to_chars, both signs; stops after 20 faults.
void expect_as_to_chars(const std::vector<double> &values) {
  int failures = 0;
  for (double v : values) {
    for (double w : {v, -v}) {
      const std::string text = shortest(w);
      char hex[40];
      std::snprintf(hex, sizeof hex, "%a", w);
      EXPECT_EQ(text, reference(w)) << hex;
      if (text != reference(w) && ++failures > 20) return;
    }
  }
}

TEST(ShortestDigits, DecimalExponentOfThreeQuartersOfEveryPowerOfTwo) {
  // No q log10 2 + log10 3/4 lies within 10^-4 of an integer over the range,
  // far beyond long double's error.
  for (int q = -1074; q <= 971; ++q) {
    const long double exact = std::floor(static_cast<long double>(q) * std::log10(2.0L) + std::log10(0.75L));
    EXPECT_EQ(vantrel::floor_log10_of_three_quarters_power_of_two(q), static_cast<int>(exact)) << "q " << q;
  }
}

TEST(ShortestDigits, EveryScaleIsInTheTableWithAShiftOfOneToFour) {
  // The multiplier for x = c 2^q is 5^-k with k of either choice; the scaled
  // interval ends fit 64 bits only with the shift h in [1, 4].
  for (int q = -1074; q <= 971; ++q) {
    for (int k :
         {vantrel::floor_log10_of_power_of_two(q), vantrel::floor_log10_of_three_quarters_power_of_two(q)}) {
      ASSERT_GE(-k, vantrel::smallest_power_of_five);
      ASSERT_LE(-k, vantrel::largest_power_of_five);
      const int h = q + 128 + vantrel::powers_of_five[-k - vantrel::smallest_power_of_five].exponent - k;
      EXPECT_GE(h, 1) << "q " << q;
      EXPECT_LE(h, 4) << "q " << q;
    }
  }
}

TEST(ShortestDigits, KnownTexts) {
  // to_chars's choices: fixed or exponential by length, fixed at a tie; a
  // whole number above 2^53 in fixed notation written exactly.
  struct Case {
    double value;
    const char *expected;
  };
  const Case cases[] = {
      {0.3, "0.3"},
      {12.75, "12.75"},
      {123456.0, "123456"},
      {1e15, "1e+15"},
      {0.001, "0.001"},  // 5 characters either way
      {0.0001, "1e-04"},
      {0.000123, "0.000123"},
      {0x1p70, "1180591620717411303424"},  // exact, not 1180591620717411300000
      {1.2345678901234568e+20, "123456789012345683968"},
      {9007199254740993.0 * 4, "36028797018963968"},
      {1e22, "1e+22"},
      {1e23, "1e+23"},  // 0x1.52d02c7e14af6p+76, whose interval holds 10^23
      {DBL_MAX, "1.7976931348623157e+308"},
      {DBL_MIN, "2.2250738585072014e-308"},
      {0x1.ffffffffffffep-1023, "2.225073858507201e-308"},  // the largest subnormal
      {5e-324, "5e-324"},
      {1e-323, "1e-323"},
      {0x1p-1073, "1e-323"},
      {std::nan(""), "nan"},
      {-std::nan(""), "-nan"},
      {-0.0, "-0"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(shortest(c.value), c.expected) << c.expected;
    EXPECT_EQ(shortest(c.value), reference(c.value)) << c.expected;
  }
}

TEST(ShortestDigits, EdgesOfEveryBinade) {
  // Each binary exponent with the smallest and largest fields beside the
  // power of two, where the spacing below is half the spacing above.
  std::vector<double> values;
  for (std::uint64_t biased = 0; biased < 2047; ++biased) {
    for (std::uint64_t field : {0ull, 1ull, 2ull, 3ull, (1ull << 51), (1ull << 52) - 2, (1ull << 52) - 1}) {
      if (biased != 0 || field != 0) values.push_back(from_bits(biased << 52 | field));
    }
  }
  expect_as_to_chars(values);
}

TEST(ShortestDigits, PowersOfTenAndTheirNeighbours) {
  // The power of ten nearest 10^e and the reals beside it: their intervals
  // hold 10^e or end next to it.  Also short decimals d 10^e.
  std::vector<double> values;
  for (int e = -325; e <= 308; ++e) {
    for (const char *mantissa : {"1", "2", "5", "9.5", "3.14159"}) {
      char text[32];
      std::snprintf(text, sizeof text, "%se%d", mantissa, e);
      const double v = std::strtod(text, nullptr);
      if (v == 0.0 || std::isinf(v)) continue;
      for (double w : {std::nextafter(v, 0.0), v, std::nextafter(v, DBL_MAX)}) {
        if (w != 0.0 && std::isfinite(w)) values.push_back(w);
      }
    }
  }
  expect_as_to_chars(values);
}

TEST(ShortestDigits, EveryDigitCountAtEveryExponentWritesOnlyItsText) {
  // 1 to 17 digits at every decimal exponent, either sign: fixed and
  // exponential notation, two- and three-digit exponents, and the counts
  // around 12, below which the digits no longer reach the exponent's
  // place.  The text is written in fixed-size stores: no byte after its
  // terminator may change.
  vantrel_test::random_bits random(17);
  int failures = 0;
  for (int count = 1; count <= 17; ++count) {
    for (int exponent = -324; exponent <= 308; ++exponent) {
      char digits[24];
      for (int i = 0; i < count; ++i) digits[i] = static_cast<char>('0' + random() % 10);
      digits[0] = static_cast<char>('1' + random() % 9);
      digits[count - 1] = static_cast<char>('1' + random() % 9);
      digits[count] = '\0';
      char decimal[48];
      std::snprintf(decimal, sizeof decimal, "%c.%se%d", digits[0], digits + 1, exponent);
      const double v = std::strtod(decimal, nullptr);
      if (v == 0.0 || std::isinf(v)) continue;
      for (double w : {v, -v}) {
        unsigned char text[40];
        std::memset(text, 0xA5, sizeof text);
        eform(reinterpret_cast<char *>(text), nullptr, &w, -1);
        auto *end = static_cast<unsigned char *>(std::memchr(text, 0, sizeof text));
        ASSERT_NE(end, nullptr) << decimal;
        EXPECT_EQ(std::string(reinterpret_cast<const char *>(text)), reference(w)) << decimal;
        EXPECT_TRUE(std::all_of(end + 1, text + sizeof text, [](unsigned char c) { return c == 0xA5; }))
            << decimal << ": a byte past the text changed";
        if (::testing::Test::HasFailure() && ++failures > 20) return;
      }
    }
  }
}

TEST(ShortestDigits, WholeNumbersAroundTwoToTheFiftyThree) {
  // Below 2^53 a whole number is its own shortest text; above, fixed
  // notation shows it exactly while exponential notation is no shorter
  // (up to 10^22).
  std::vector<double> values;
  vantrel_test::random_bits random(22);
  for (int bits = 40; bits <= 76; ++bits) {
    for (int i = 0; i < 200; ++i)
      values.push_back(std::ldexp(static_cast<double>(random() >> 11), bits - 53));
    values.push_back(std::ldexp(1.0, bits));
    values.push_back(std::nextafter(std::ldexp(1.0, bits), 0.0));
  }
  for (double p = 1; p < 1e23; p *= 10) values.push_back(p);
  expect_as_to_chars(values);
}

TEST(ShortestDigits, RandomBitPatterns) {
  vantrel_test::random_bits random(2027);
  std::vector<double> values;
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t bits = random() & ~(std::uint64_t{1} << 63);
    if (bits < 0x7FF0000000000000u) values.push_back(from_bits(bits));
    // Subnormals, a sliver of the bit patterns, get their own share.
    values.push_back(from_bits((bits & ((std::uint64_t{1} << 52) - 1)) >> (i % 52)));
  }
  values.erase(std::remove(values.begin(), values.end(), 0.0), values.end());
  expect_as_to_chars(values);
}

}  // namespace
