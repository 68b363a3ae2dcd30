// eform's texts beyond the rounding to 17 digits: the rounding of 18 to 30
// significant digits from the whole 192-bit product, and the exact decimal
// expansion behind every other %e, %f and %g.  The oracle is glibc's
// snprintf in the "C" locale (it prints the exact value correctly rounded,
// ties to even), on exact ties, values beside a tie, the ends of the range,
// long precisions and the places where %f's zeros end.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bits.h"
#include "vantrel.h"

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
  std::mt19937_64 random(30);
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

TEST(ExactDecimal, RandomValuesAndPrecisions) {
  std::mt19937_64 random(31);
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

}  // namespace
