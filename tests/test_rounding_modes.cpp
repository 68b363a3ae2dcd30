// Text conversions give the round-to-nearest result whatever rounding mode
// the caller has set (with fesetround, or a host's _controlfp): a text means
// one real, the same on every platform.  Each case runs under all four
// modes; the expected bits and texts are the correctly rounded ones
// (round to nearest, ties to even), written out from an independent
// converter (Python's float and % formatting).
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bits.h"
#include "vantrel.h"

namespace {

struct Mode {
  int mode;
  const char *name;
};
const Mode modes[] = {
    {FE_TONEAREST, "to nearest"},
    {FE_UPWARD, "upward"},
    {FE_DOWNWARD, "downward"},
    {FE_TOWARDZERO, "toward zero"},
};

// Sets a rounding mode for one scope and puts round-to-nearest back, also
// when an assertion leaves the scope early.
class RoundingMode {
 public:
  explicit RoundingMode(int mode) { set = std::fesetround(mode) == 0 && std::fegetround() == mode; }
  ~RoundingMode() { std::fesetround(FE_TONEAREST); }
  RoundingMode(const RoundingMode &) = delete;
  RoundingMode &operator=(const RoundingMode &) = delete;
  bool set = false;
};

using vantrel_test::hex;

struct Reading {
  const char *text;
  std::uint64_t bits;  // the binary64 value nearest the text
};

// Short texts that the fast path reads with one multiplication or division
// by an exact power of ten: that operation rounds in the caller's mode.
// Each pair of rows has a nearest value above the text and one below, so
// that both upward and downward rounding would show.
const Reading fast_path[] = {
    {"0.1", 0x3FB999999999999A},  // nearest is above 0.1
    {"-0.1", 0xBFB999999999999A},
    {"0.3", 0x3FD3333333333333},  // nearest is below 0.3
    {"-0.3", 0xBFD3333333333333},
    {"3.14", 0x40091EB851EB851F},
    {"2.5e-3", 0x3F647AE147AE147B},
    {"123.456", 0x405EDD2F1A9FBE77},
    {"-7.7e-7", 0xBEA9D63FE82268B6},
    {"9007199254740991", 0x433FFFFFFFFFFFFF},     // 2^53 - 1: exact, no rounding at all
    {"4.35e22", 0x44A26C478A0E3EA8},              // a product with 10^20
    {"1e-22", 0x3B5E392010175EE6},                // the largest exact power divides
    {"1.7976931348623e-15", 0x3CE03132B9CF53F4},  // 14 digits over 10^28: beyond the exact powers
};

// Texts the exact path reads: too many digits, a power of ten beyond 10^22,
// and the ends of the range, where a directed mode would give DBL_MAX for an
// overflow or the smallest subnormal for an underflow.
const Reading exact_path[] = {
    {"0.30000000000000000000001", 0x3FD3333333333333},
    {"-0.29999999999999999999999", 0xBFD3333333333333},
    {"1e23", 0x44B52D02C7E14AF6},
    {"9007199254740993", 0x4340000000000000},  // 2^53 + 1: a tie, to even
    {"123456789012345678901234567890", 0x45F8EE90FF6C373E},
    {"3.14159265358979323846264338327950288", 0x400921FB54442D18},
    {"3.141592653589793238462643383279", 0x400921FB54442D18},
    {"2.2250738585072011e-308", 0x000FFFFFFFFFFFFF},  // the largest subnormal
    {"4.9e-324", 0x0000000000000001},
    {"2.4703282292062328e-324", 0x0000000000000001},  // just above half the smallest subnormal
    {"1e-400", 0x0000000000000000},
    {"1.7976931348623158e308", 0x7FEFFFFFFFFFFFFF},
    {"1.7976931348623157e308", 0x7FEFFFFFFFFFFFFF},
    {"1.7976931348623159e308", 0x7FF0000000000000},  // beyond DBL_MAX plus half an ulp: only to nearest
    {"1.8e308", 0x7FF0000000000000},
    {"-1e400", 0xFFF0000000000000},
    {"0x1.00000000000008p0", 0x3FF0000000000000},     // hexadecimal, a tie, to even
    {"0x1.fffffffffffff8p1023", 0x7FF0000000000000},  // hexadecimal, a tie that overflows
};

void expect_readings(const Reading *first, const Reading *last) {
  for (const Mode &mode : modes) {
    RoundingMode scope(mode.mode);
    ASSERT_TRUE(scope.set) << mode.name;
    for (const Reading *reading = first; reading != last; ++reading) {
      double value = -1;
      efcnv(&value, reading->text, 0, 0);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(value), reading->bits)
          << '"' << reading->text << "\" rounding " << mode.name << ": " << hex(value) << ", expected "
          << hex(std::bit_cast<double>(reading->bits));
      EXPECT_EQ(std::fegetround(), mode.mode)
          << "the caller's mode is given back after \"" << reading->text << '"';
    }
  }
}

TEST(RoundingModes, EfcnvFastPathRoundsToNearestInEveryMode) {
  expect_readings(std::begin(fast_path), std::end(fast_path));
}

TEST(RoundingModes, EfcnvExactPathRoundsToNearestInEveryMode) {
  expect_readings(std::begin(exact_path), std::end(exact_path));
}

// eform: a format of its own (p4 = 0), significant digits (p4 > 0) and the
// shortest text that reads back (p4 < 0).  Rows with a tie or a long
// expansion would change first under a mode that leaked into the digits.
struct Writing {
  const char *format;  // with p4 = 0
  std::int32_t digits;
  double value;
  const char *text;
};

const Writing writings[] = {
    {"%.2f", 0, 0.125, "0.12"},      // exact tie, to even
    {"%.0f|%.0f", 0, 2.5, "2|2"},    // both reals are 2.5: a tie, to even
    {"%.2f", 0, 2.675, "2.67"},      // 2.67499999999999982236431605997495353221893310546875
    {"%.3f", 0, -0.0005, "-0.001"},  // just beyond the tie
    {"%f", 0, 1e21, "1000000000000000000000.000000"},
    {"%.30e", 0, 0.1, "1.000000000000000055511151231258e-01"},
    {"%e", 0, 5e-324, "4.940656e-324"},
    {"%.40f", 0, 1e-30, "0.0000000000000000000000000000010000000000"},
    {"%#.3g", 0, 999.9, "1.00e+03"},
    {"%.5f", 0, 2.5e-6, "0.00000"},
    {nullptr, 17, 0.1, "0.10000000000000001"},
    {nullptr, 20, 1.0 / 3, "0.33333333333333331483"},
    {nullptr, 3, 2.675, "2.67"},
    {nullptr, 15, 1e300, "1e+300"},
    {nullptr, -1, 0.1, "0.1"},
    {nullptr, -1, 1.0 / 3, "0.3333333333333333"},
    {nullptr, -1, 5e-324, "5e-324"},
    {nullptr, -1, 2.2250738585072014e-308, "2.2250738585072014e-308"},
};

TEST(RoundingModes, EformWritesTheSameTextInEveryMode) {
  for (const Mode &mode : modes) {
    RoundingMode scope(mode.mode);
    ASSERT_TRUE(scope.set) << mode.name;
    for (const Writing &writing : writings) {
      const double values[2] = {writing.value, writing.value};
      char text[128];
      std::memset(text, 'x', sizeof text);
      eform(text, writing.format, values, writing.digits);
      EXPECT_STREQ(text, writing.text) << (writing.format ? writing.format : "digits ") << writing.digits
                                       << " of " << hex(writing.value) << " rounding " << mode.name;
    }
  }
}

// Each value read above written in three ways (the shortest text, six
// significant digits, a format of several conversions): under every mode
// the same text as to nearest.
TEST(RoundingModes, EformOfEveryReadingIsTheSameInEveryMode) {
  auto formatted = [](double value, const char *format, std::int32_t digits) {
    char out[512];
    const double reals[] = {value, value, value};
    eform(out, format, reals, digits);
    return std::string(out);
  };
  std::vector<Reading> readings(std::begin(fast_path), std::end(fast_path));
  readings.insert(readings.end(), std::begin(exact_path), std::end(exact_path));
  for (const Reading &reading : readings) {
    const double value = std::bit_cast<double>(reading.bits);
    const std::string shortest = formatted(value, "", -1), significant = formatted(value, "", 6),
                      format = formatted(value, "%.3f %#.17g %e", 0);
    for (const Mode &mode : modes) {
      RoundingMode scope(mode.mode);
      ASSERT_TRUE(scope.set) << mode.name;
      EXPECT_EQ(formatted(value, "", -1), shortest) << reading.text << " rounding " << mode.name;
      EXPECT_EQ(formatted(value, "", 6), significant) << reading.text << " rounding " << mode.name;
      EXPECT_EQ(formatted(value, "%.3f %#.17g %e", 0), format) << reading.text << " rounding " << mode.name;
    }
  }
}

// A round trip through both conversions under a directed mode: the text
// that eform writes reads back to the same bits.
TEST(RoundingModes, ShortestTextReadsBackInEveryMode) {
  const double values[] = {0.1,    0.3, 1.0 / 3, 2.0 / 3, 1e23, 123.456, 5e-324, 1.7976931348623157e308,
                           -2.5e-3};
  for (const Mode &mode : modes) {
    RoundingMode scope(mode.mode);
    ASSERT_TRUE(scope.set) << mode.name;
    for (double value : values) {
      char text[32];
      eform(text, nullptr, &value, -1);
      double back = 0;
      efcnv(&back, text, 0, 0);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value))
          << hex(value) << " -> \"" << text << "\" -> " << hex(back) << " rounding " << mode.name;
    }
  }
}

}  // namespace
