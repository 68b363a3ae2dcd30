// Up to 17 significant digits (eform's count, %g and %e), where the
// library rounds in integers: the oracle is libstdc++'s std::to_chars with
// a precision, which expands the value exactly and rounds it half to even
// (as glibc's printf does), on values that sit on or beside a rounding
// boundary at some precision and on random ones, at every precision.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "bits.h"
#include "random.h"
#include "text/significant_digits.h"
#include "vantrel.h"

namespace {

constexpr int largest_count = vantrel::fast_significant_limit;

using vantrel_test::hex;

double from_text(const std::string &text) { return std::strtod(text.c_str(), nullptr); }

std::string with_digits(double value, int count) {
  char text[64];
  eform(text, nullptr, &value, count);
  return text;
}

std::string with_format(const std::string &format, double value) {
  char text[64];
  eform(text, format.c_str(), &value, 0);
  return text;
}

std::string oracle(double value, std::chars_format style, int precision) {
  char text[64];
  *std::to_chars(text, text + sizeof text, value, style, precision).ptr = '\0';
  return text;
}

// Each value at every count, through all three ways in: eform's count,
// "%.{count}g" and "%.{count - 1}e".  Stops after a few failures.
void expect_as_to_chars(const std::vector<double> &values, const char *set) {
  int failures = 0;
  for (double value : values) {
    for (int count = 1; count <= largest_count; ++count) {
      const std::string general = oracle(value, std::chars_format::general, count);
      const std::string digits = with_digits(value, count);
      const std::string g = with_format("%." + std::to_string(count) + "g", value);
      const std::string scientific = oracle(value, std::chars_format::scientific, count - 1);
      const std::string e = with_format("%." + std::to_string(count - 1) + "e", value);
      EXPECT_EQ(digits, general) << set << ": " << count << " digits of " << hex(value);
      EXPECT_EQ(g, general) << set << ": %." << count << "g of " << hex(value);
      EXPECT_EQ(e, scientific) << set << ": %." << count - 1 << "e of " << hex(value);
      if ((digits != general || g != general || e != scientific) && ++failures > 10) return;
    }
  }
}

// v and its neighbours on both sides, both signs.
void add_with_neighbours(std::vector<double> &values, double v) {
  for (double w : {std::nextafter(v, 0.0), v, std::nextafter(v, DBL_MAX)}) {
    if (w == 0.0 || !std::isfinite(w)) continue;
    values.push_back(w);
    values.push_back(-w);
  }
}

TEST(SignificantDigits, DecimalExponentOfEveryPowerOfTwo) {
  for (int b = -1074; b <= 1023; ++b) {
    const double exact = std::floor(std::log10(std::ldexp(1.0, b)));  // no b log10 2 lies near an integer
    EXPECT_EQ(vantrel::floor_log10_of_power_of_two(b), static_cast<int>(exact)) << "2^" << b;
  }
}

TEST(SignificantDigits, KnownRoundings) {
  struct Case {
    double value;
    int count;
    const char *expected;
  };
  // clang-format off
  const Case cases[] = {
      {0.5, 1, "0.5"},
      {2.5, 1, "2"},  // a tie, to even
      {3.5, 1, "4"},  // a tie, to even
      {0.125, 2, "0.12"},  // a tie below 1
      {0.375, 2, "0.38"},
      {125.0, 2, "1.2e+02"},  // a tie with one digit too many before the point
      {1250.0, 2, "1.2e+03"},  // a tie the product cannot decide (inexact power)
      {1350.0, 2, "1.4e+03"},
      {2.5e-1, 1, "0.2"},
      {1e23, 17, "9.9999999999999992e+22"},
      {9.5, 1, "1e+01"},  // rounds up into the next decade
      {999999.5, 6, "1e+06"},
      {9.99995, 6, "9.99995"},
      {9.999995, 6, "10"},
      {0.000099999995, 6, "0.0001"},  // into the fixed style
      {0.00001, 6, "1e-05"},
      {123456.0, 6, "123456"},
      {1234567.0, 6, "1.23457e+06"},
      {100000.0, 6, "100000"},  // the whole digits keep their zeros
      {0x1p-1022, 17, "2.2250738585072014e-308"},
      {0x1p-1074, 3, "4.94e-324"},  // past the table: to_chars
      {1e-300, 17, "1e-300"},  // sixteen zeros and the point dropped
      {DBL_MAX, 17, "1.7976931348623157e+308"},
      {DBL_MAX, 1, "2e+308"},
      {-0.0, 6, "-0"},
      {-2.5, 1, "-2"},
  };
  // clang-format on
  for (const auto &c : cases) EXPECT_EQ(with_digits(c.value, c.count), c.expected) << hex(c.value);
}

TEST(SignificantDigits, PowersOfTwoAndTenAsToChars) {
  std::vector<double> values;
  for (int b = -1074; b <= 1023; ++b) add_with_neighbours(values, std::ldexp(1.0, b));
  for (int e = -324; e <= 308; ++e) add_with_neighbours(values, from_text("1e" + std::to_string(e)));
  expect_as_to_chars(values, "powers of two and ten");
}

TEST(SignificantDigits, NearTiesAsToChars) {
  // n + 1/2 at some precision: decimals ending in 5 (ties where binary64
  // holds them, 0.125 or 2.5e7, and otherwise the reals nearest them), and
  // halves of odd integers times powers of two and ten.
  vantrel_test::random_bits random(14);
  std::vector<double> values;
  for (int i = 0; i < 3000; ++i) {
    const int digits = 1 + static_cast<int>(random() % 17);
    std::string text =
        std::to_string(random() % 100000000000000000u).substr(0, static_cast<std::size_t>(digits));
    text += "5e" + std::to_string(static_cast<int>(random() % 80) - 40);
    add_with_neighbours(values, from_text(text));
  }
  for (int i = 0; i < 1000; ++i) {
    const double odd_half = static_cast<double>(2 * (random() % 1000000) + 1) / 2;
    add_with_neighbours(values, std::ldexp(odd_half, static_cast<int>(random() % 40) - 20));
    add_with_neighbours(values, odd_half * std::pow(10.0, static_cast<int>(random() % 20)));
  }
  expect_as_to_chars(values, "near ties");
}

TEST(SignificantDigits, RandomRealsAsToChars) {
  vantrel_test::random_bits random(17);
  std::vector<double> values;
  while (values.size() < 20000) {
    const double value = std::bit_cast<double>(random());
    if (std::isfinite(value) && value != 0.0) values.push_back(value);
  }
  // Everyday magnitudes, where the power is exact or nearly so.
  std::uniform_real_distribution<double> exponent(-5.0, 17.0);
  for (int i = 0; i < 20000; ++i) values.push_back(std::pow(10.0, exponent(random)));
  expect_as_to_chars(values, "random reals");
}

TEST(SignificantDigits, SpecialValuesAsToChars) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan_value = std::numeric_limits<double>::quiet_NaN();
  for (double value : {0.0, -0.0, inf, -inf, nan_value, 0x1p-1074, 0x1.ffffffffffffep-1023, 1e-310}) {
    for (int count = 1; count <= largest_count; ++count) {
      EXPECT_EQ(with_digits(value, count), oracle(value, std::chars_format::general, count)) << hex(value);
    }
  }
}

}  // namespace
