// Real to text.  The oracle is the C library's snprintf in the "C" locale
// (the test process never sets another), assumed to print the exact decimal
// value correctly rounded, as glibc does; the shortest form is checked by
// reading it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "bits.h"
#include "guarded_memory.h"
#include "random.h"
#include "vantrel.h"

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
const double nan_value = std::numeric_limits<double>::quiet_NaN();

// The oracle is glibc's printf.  Others differ from it where the library
// follows glibc: mingw's writes "nan" for a NaN with its sign bit set, so
// there a negative NaN is checked by the tables alone.
#if defined(__GLIBC__)
constexpr bool glibc_printf = true;
#else
constexpr bool glibc_printf = false;
#endif

bool oracle_agrees_on(double value) { return glibc_printf || !(std::isnan(value) && std::signbit(value)); }

using vantrel_test::hex;

std::string with_digits(double value, int digits) {
  std::vector<char> text(std::size_t(digits < 800 ? digits : 800) + 64, '\x7f');
  EXPECT_EQ(eform(text.data(), nullptr, &value, digits), 0);
  return text.data();
}

std::string with_format(const char *format, const std::vector<double> &reals) {
  std::vector<char> text(40000, '\x7f');
  EXPECT_EQ(eform(text.data(), format, reals.data(), 0), 0);
  return text.data();
}

std::string printf_text(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string printf_text(const char *format, ...) {
  va_list args;
  va_start(args, format);
  std::vector<char> text(40000);
  std::vsnprintf(text.data(), text.size(), format, args);
  va_end(args);
  return text.data();
}

// Values where a formatter goes wrong: powers of ten and the roundings just
// beside them, halfway cases in decimal, the ends of the range, subnormals,
// signed zeros, infinities and NaNs; then random bit patterns.
std::vector<double> hard_values() {
  // clang-format off
  std::vector<double> values = {0.0,    -0.0,   1.0,        -1.0,     0.5,     0.1,        1.5,       2.5,
                                0.125,  9.5,    99.5,       999.5,    0.0001,  0.00001,    0.00009999995, 123456.0,
                                999999.5, 1e15, 1e16,       1e17,     1e21,    1e22,       1e23,      9007199254740993.0,
                                DBL_MAX, -DBL_MAX, DBL_MIN, 0x1p-1074, -0x1p-1074, 0x1.ffffffffffffep-1023, DBL_EPSILON,
                                3.14159265358979, 2.0 / 3.0, 1e-5,  9.9999999999999995e-5, 1e100, 1e-100, 5e-324,
                                inf,    -inf,   nan_value,  -nan_value};
  // clang-format on
  for (int e = -320; e <= 308; e += 7) values.push_back(std::pow(10.0, e));
  vantrel_test::random_bits random(5);
  for (int i = 0; i < 300; ++i) values.push_back(std::bit_cast<double>(random()));
  return values;
}

TEST(EformDigits, KnownTexts) {
  struct Case {
    double value;
    int digits;
    const char *expected;
  };
  // clang-format off
  const Case cases[] = {
      {3.14159, 3, "3.14"},
      {1e-320, 6, "9.99989e-321"},  // a subnormal
      {0.5, 6, "0.5"},
      {1e20, 6, "1e+20"},
      {100000.0, 6, "100000"},
      {1000000.0, 6, "1e+06"},
      {0.0001, 6, "0.0001"},
      {0.00001, 6, "1e-05"},
      {2.0, 1, "2"},
      {-0.0, 6, "-0"},
      {inf, 6, "inf"},
      {-inf, 3, "-inf"},
      {nan_value, 6, "nan"},
      {-nan_value, 6, "-nan"},
      {9.5, 1, "1e+01"},  // rounds up into the next decade
  };
  // clang-format on
  for (const auto &c : cases) EXPECT_EQ(with_digits(c.value, c.digits), c.expected) << hex(c.value);
}

TEST(EformDigits, AsPrintfForEveryCount) {
  std::vector<int> counts;
  for (int p = 1; p <= 40; ++p) counts.push_back(p);
  for (int p : {50, 100, 500, 767, 768, 1000, 5000}) counts.push_back(p);
  int failures = 0;
  for (double value : hard_values()) {
    if (!oracle_agrees_on(value)) continue;
    for (int p : counts) {
      const std::string want = printf_text("%.*g", p, value);
      EXPECT_EQ(with_digits(value, p), want) << "%." << p << "g of " << hex(value);
      if (with_digits(value, p) != want && ++failures > 20) return;
    }
  }
}

TEST(EformDigits, HugeCountsStayBounded) {
  // Trailing zeros are dropped, so even a count of 2^31-1 writes at most 767
  // significant digits (the largest subnormal has that many).
  const double largest_subnormal = 0x1.ffffffffffffep-1023;
  const std::string text = with_digits(largest_subnormal, INT32_MAX);
  EXPECT_EQ(text, printf_text("%.*g", 1000, largest_subnormal));
  EXPECT_EQ(text.size(), 767u + 6);  // d . 766 digits e-308
}

TEST(EformShortest, ReadsBackAndMatchesToChars) {
  struct Case {
    double value;
    const char *expected;
  };
  const Case cases[] = {{0.1, "0.1"},
                        {1e20, "1e+20"},
                        {0x1p60, "1152921504606846976"},
                        {-0.0, "-0"},
                        {-0x1p-1022, "-2.2250738585072014e-308"},  // the longest, 24 characters
                        {5e-324, "5e-324"},
                        {inf, "inf"},
                        {-inf, "-inf"}};
  for (const auto &c : cases) EXPECT_EQ(with_digits(c.value, -1), c.expected);

  int failures = 0;
  for (double value : hard_values()) {
    if (std::isnan(value)) continue;
    const std::string text = with_digits(value, -7);
    char reference[64];
    *std::to_chars(reference, reference + sizeof reference, value).ptr = '\0';
    EXPECT_EQ(text, reference);
    EXPECT_LE(text.size(), 24u);
    const double back = std::strtod(text.c_str(), nullptr);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(value)) << text;
    if (text != reference && ++failures > 20) return;
  }
}

TEST(EformFormat, KnownTexts) {
  struct Case {
    const char *format;
    std::vector<double> reals;
    std::string expected;
  };
  const Case cases[] = {
      {"x=%8.3f y=%g", {1.5, 2.0}, "x=   1.500 y=2"},
      {"no conversions 100%% sure", {}, "no conversions 100% sure"},
      {"%f,%f", {1.0, -2.0}, "1.000000,-2.000000"},
      {"%lf %Lg", {0.25, 0.5}, "0.250000 0.5"},  // l and L change nothing
      {"%d %s %n %x", {}, "%d %s %n %x"},        // unsupported: copied
      {"%5.2d%f", {1.0}, "%5.2d1.000000"},       // an unsupported one takes no real
      {"%F %a %A", {}, "%F %a %A"},
      {"%*f %.*f", {}, "%*f %.*f"},
      {"%1$f", {}, "%1$f"},
      {"%llf %hf %Lf", {3.0}, "%llf %hf 3.000000"},
      {"%", {}, "%"},
      {"%.", {}, "%."},
      {"%-", {}, "%-"},
      {"abc%", {}, "abc%"},
      {"%10000f|%1.10000f|%9999.0f", {7.0}, std::string("%10000f|%1.10000f|").append(9998, ' ').append("7")},
      {"%99999999999f", {}, "%99999999999f"},
      {"%-+ #0f", {1.0}, "+1.000000"},
      {"%e %E %G", {1e-300, inf, nan_value}, "1.000000e-300 INF NAN"},
      {"%+08.2f|%-6E|%06g|% f",
       {-nan_value, nan_value, -inf, inf},
       "    -nan|NAN   |  -inf| inf"},  // no zeros for inf, nan
      {"%#.3g %#g %#.3G",
       {999.9, 999999.5, 9.9996e-6},
       "1.00e+03 1.00000e+06 1.00E-05"},  // carries keep their zeros
      {"%#.3g %#.1g %#g %#.3g",
       {99.96, 0.96, 99999.96, 9.9996e-5},
       "100. 1. 100000. 0.000100"},  // carries into the fixed style
      {"%08.2f|%-8.2f|%+08.2e|% g|%08f",
       {-1.5, 1.5, 1.5, 1.5, -inf},
       "-0001.50|1.50    |+1.50e+00| 1.5|    -inf"},
  };
  for (const auto &c : cases) EXPECT_EQ(with_format(c.format, c.reals), c.expected) << c.format;
}

TEST(EformFormat, ElevenConversionsConsumeTen) {
  std::vector<double> reals;
  std::string expected;
  for (int i = 0; i < 10; ++i) {
    reals.push_back(i);
    expected += std::to_string(i) + ".0 ";
  }
  expected += "%.1f";
  std::string format;
  for (int i = 0; i < 11; ++i) format += i < 10 ? "%.1f " : "%.1f";
  EXPECT_EQ(with_format(format.c_str(), reals), expected);
}

int printed_exponent(int decimals, double value) {
  const std::string text = printf_text("%.*e", decimals, value);
  return std::atoi(text.c_str() + text.find('e') + 1);
}

// glibc's "%#g" loses the trailing zeros when rounding carries the value into
// a new decade and the exponential style ("%#.3g" of 999.9 gives "1.e+03",
// where C asks for "1.00e+03"); the library writes what C asks for, and these
// cases are checked by hand in the table above.
bool glibc_drops_alternate_zeros(const std::string &flags, const char *precision, char letter, double value) {
  if (flags.find('#') == std::string::npos || (letter != 'g' && letter != 'G') || !std::isfinite(value) ||
      value == 0) {
    return false;
  }
  const int significant = precision[0] == '\0' ? 6 : std::max(1, std::atoi(precision + 1));
  if (significant == 1) return false;
  const int rounded = printed_exponent(significant - 1, value);
  return rounded != printed_exponent(40, value) && (rounded >= significant || rounded < -4);
}

// Every flag set x width x precision x letter, against snprintf.
TEST(EformFormat, EveryConversionAsPrintf) {
  if (!glibc_printf) GTEST_SKIP() << "needs glibc's printf: mingw's drops the width of \"%25.17g\"";
  const char flags[] = "-+ #0";
  const char *widths[] = {"", "1", "8", "25"};
  const char *precisions[] = {"", ".", ".0", ".1", ".3", ".17", ".30"};
  std::vector<double> values = {
      0.0,  -0.0,   1.0,       -1.5,       0.5,           2.5,     9.5,       99.999,
      1e-5, 0.0001, 123456.0,  1e21,       -1e-300,       DBL_MAX, 0x1p-1074, 3.14159265358979,
      inf,  -inf,   nan_value, -nan_value, 0.00009999995, 1e15,    999999.5,  2.0 / 3.0};
  int failures = 0;
  for (int set = 0; set < 32; ++set) {
    std::string flag_text;
    for (int f = 0; f < 5; ++f) {
      if (set & (1 << f)) flag_text += flags[f];
    }
    for (const char *width : widths) {
      for (const char *precision : precisions) {
        for (char letter : {'e', 'E', 'f', 'g', 'G'}) {
          const std::string format = "<%" + flag_text + width + precision + letter + ">";
          for (double value : values) {
            if (!oracle_agrees_on(value) || glibc_drops_alternate_zeros(flag_text, precision, letter, value))
              continue;
            const std::string got = with_format(format.c_str(), {value});
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
            const std::string want = printf_text(format.c_str(), value);
#pragma GCC diagnostic pop
            EXPECT_EQ(got, want) << format << " of " << hex(value);
            if (got != want && ++failures > 20) return;
          }
        }
      }
    }
  }
}

// %f over the magnitudes and short precisions that scripts use most, with
// dyadic values whose decimals end in an exact tie (0.125 at "%.2f" gives
// "0.12", 0.375 gives "0.38") and carries into the whole part (9.96 at
// "%.1f" gives "10.0").
TEST(EformFormat, FixedAsPrintfAcrossMagnitudes) {
  vantrel_test::random_bits random(6);
  // clang-format off
  std::vector<double> values = {0.125, 0.375, 2.5, 3.5, 9.96, 99.95, 0.05, 1e-3, 0.999999999999, 4503599627370495.5,
                                9007199254740991.0, 1e19, 18446744073709551615.0};
  // clang-format on
  for (int i = 0; i < 3000; ++i) {
    const double unit = std::ldexp(static_cast<double>(random() >> 11), -53);  // [0, 1)
    values.push_back(std::ldexp(unit, static_cast<int>(random() % 100) - 30));
    // An odd multiple of 2^-k: a tie at k-1 or fewer decimals' rounding.
    values.push_back(
        std::ldexp(static_cast<double>(random() % 100000 * 2 + 1), -static_cast<int>(random() % 12)));
  }
  int failures = 0;
  for (double value : values) {
    for (int precision = 0; precision <= 15; ++precision) {
      const std::string format = "%." + std::to_string(precision) + "f";
      const std::string got = with_format(format.c_str(), {value});
      const std::string want = printf_text("%.*f", precision, value);
      EXPECT_EQ(got, want) << format << " of " << hex(value);
      if (got != want && ++failures > 20) return;
    }
  }
}

TEST(EformFormat, LongPrecisionsAsPrintf) {
  for (const char *format :
       {"%.1000f", "%.9999f", "%.9999e", "%#.9999g", "%.9999g", "%9999.3f", "%-9999e", "%09999.2f"}) {
    for (double value : {DBL_MAX, 0x1p-1074, 1.0 / 3.0, -1e300, 0.1}) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
      EXPECT_EQ(with_format(format, {value}), printf_text(format, value)) << format << " of " << hex(value);
#pragma GCC diagnostic pop
    }
  }
}

// Hostile formats, with exactly the reals their conversions consume at the
// end of a readable page and an output buffer of exactly the text's size in
// front of another: a read past the reals or a write past the terminator
// faults.  Bytes before the text keep their sentinel.
TEST(EformFormat, HostileFormatsStayInTheirMemory) {
  struct Case {
    const char *format;
    std::size_t reals;
    std::string expected;
  };
  std::string eleven, eleven_text;
  for (int i = 0; i < 11; ++i) eleven += "%g";
  for (int i = 0; i < 10; ++i) eleven_text += "1";
  eleven_text += "%g";
  const Case cases[] = {
      {"%n", 0, "%n"},
      {"%s%s%s%s", 0, "%s%s%s%s"},
      {"%*d", 0, "%*d"},
      {"%d", 0, "%d"},
      {"%5$f", 0, "%5$f"},
      {eleven.c_str(), 10, eleven_text},
      {"%", 0, "%"},
      {"%.", 0, "%."},
      {"%99999999999f", 0, "%99999999999f"},
      {"%llf", 0, "%llf"},
      {"%hf", 0, "%hf"},
      {"%10000f", 0, "%10000f"},
      {"%.10000f", 0, "%.10000f"},
      {"plain text", 0, "plain text"},
      {"", 0, ""},
      {"%f%%%f", 2, "1.000000%1.000000"},
      {"%9999f", 1, std::string(9991, ' ') + "1.000000"},
  };
  for (const auto &c : cases) {
    vantrel_test::GuardedMemory format_memory(std::strlen(c.format) + 1);
    vantrel_test::GuardedMemory real_memory(c.reals * sizeof(double) + 1);
    vantrel_test::GuardedMemory text_memory(c.expected.size() + 1 + 16);
    const char *format = format_memory.place_text(c.format);
    const std::vector<double> ones(c.reals, 1.0);
    const double *reals = c.reals == 0 ? reinterpret_cast<const double *>(real_memory.tail(0))
                                       : real_memory.place(ones.data(), ones.size());
    char *const guard = text_memory.tail(c.expected.size() + 1 + 16);
    std::memset(guard, '\x7f', c.expected.size() + 1 + 16);
    char *const text = guard + 16;
    EXPECT_EQ(eform(text, format, reals, 0), 0);
    EXPECT_EQ(std::string(text), c.expected) << c.format;
    EXPECT_EQ(std::string(guard, 16), std::string(16, '\x7f')) << c.format;
  }
}

TEST(EformDigits, TextEndsAtItsTerminator) {
  // Exactly the text's size before a guard page, for the longest texts.
  for (const auto &[value, digits] : std::vector<std::pair<double, int>>{{-0x1.ffffffffffffep-1023, 1000},
                                                                         {-DBL_MAX, 17},
                                                                         {-0x1p-1022, -1},
                                                                         {-nan_value, 6},
                                                                         {-0.0001234, 6},
                                                                         // Past 30 digits, zeros the exact
                                                                         // expansion drops: "0.5", "1e+22".
                                                                         {0.5, 40},
                                                                         {1e22, 100},
                                                                         {0x1p-30, 31}}) {
    const std::string expected = with_digits(value, digits);
    vantrel_test::GuardedMemory memory(expected.size() + 1);
    char *text = memory.tail(expected.size() + 1);
    eform(text, nullptr, &value, digits);
    EXPECT_EQ(std::string(text), expected);
  }
}

#ifndef _WIN32
TEST(EformFormat, RealPastItsStorageFaultsBeforeAnythingIsWritten) {
  // A host that catches the fault (vantrel-host does, at its guard pages)
  // must find its output as it was: every real is read before the first
  // byte is written.  The output lies in memory shared with a child that
  // makes the call and dies of it; it is mapped first, so that it lies
  // above the reals and far from the format.
  void *shared = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  char *const text = static_cast<char *>(shared);
  std::strcpy(text, "kept");
  vantrel_test::GuardedMemory real_memory(sizeof(double));
  const double one = 1.0;
  const double *reals = real_memory.place(&one, 1);
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    eform(text, "%g %g", reals, 0);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second real was read";
  EXPECT_STREQ(text, "kept");
  munmap(shared, 4096);
}
#endif

TEST(EformFormat, OutputMayOverwriteTheReals) {
  // The host may pass one variable for the reals and the text.
  double storage[8] = {1.5, 2.5, 3.5};
  char *text = reinterpret_cast<char *>(storage);
  eform(text, "%f %f %f", storage, 0);
  EXPECT_STREQ(text, "1.500000 2.500000 3.500000");
}

}  // namespace

namespace {

// The host's `eform v, v, x, 0`: the format is the text variable that
// receives the result, wholly or shifted by a few bytes either way.  The
// result is the text of the format as it stood before the call.
TEST(EformFormat, FormatMaySharePlaceWithTheOutput) {
  const double reals[] = {1.5, -2.25, 1e300};
  const char *formats[] = {"x=%g y=%8.3f z=%e", "%f%%%f|%-12.4e|", "%g%g%g", "plain", "%s%n%d%g", ""};
  for (const char *format : formats) {
    const std::string expected = with_format(format, {reals[0], reals[1], reals[2]});
    for (const std::ptrdiff_t shift : {0, 1, 7, -1, -7}) {
      char storage[4096];
      char *const text = storage + 64;
      std::strcpy(text, format);
      eform(text + shift, text, reals, 0);
      EXPECT_EQ(std::string(text + shift), expected) << format << " shifted by " << shift;
    }
  }
}

// The copy of an overlapping format is bounded: one of 1024 characters or
// more writes the empty text; one of 1023 (1024 bytes with its terminator)
// still works.
TEST(EformFormat, LongOverlappingFormatWritesTheEmptyText) {
  const double real = 0.5;
  std::vector<char> storage(4096);
  std::string format = "%g" + std::string(1021, '.');  // 1023 bytes and its terminator
  std::strcpy(storage.data(), format.c_str());
  eform(storage.data(), storage.data(), &real, 0);
  EXPECT_EQ(std::string(storage.data()), "0.5" + std::string(1021, '.'));
  format += '.';
  std::strcpy(storage.data(), format.c_str());
  eform(storage.data(), storage.data(), &real, 0);
  EXPECT_EQ(std::string(storage.data()), "");
  // Apart, the same format is read whatever its length.
  std::vector<char> out(4096);
  eform(out.data(), format.c_str(), &real, 0);
  EXPECT_EQ(std::string(out.data()), "0.5" + std::string(1022, '.'));
}

// The longest text a format could write is only a bound: six "%.9999g" may
// write 60,000 bytes, and write 18.  A long format that lies within that
// bound but past the real text is read as any other: the output of 2000
// bytes below a format 60,000 bytes further on wrote the empty text.  Only
// a format that the real text or its terminator reaches writes the empty
// text, and the format is left as it was.  One storage holds both, so that
// their distance is the case's and not the allocator's.
TEST(EformFormat, LongFormatPastTheRealTextIsRead) {
  const double halves[6] = {0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
  std::string format(1030, 'A');
  for (int i = 0; i < 6; ++i) format += "%.9999g";
  const std::string text = std::string(1030, 'A') + "0.50.50.50.50.50.5";
  const std::size_t size = text.size();  // 1048
  struct Case {
    const char *shape;
    std::size_t output;  // offsets in the storage
    std::size_t format;
    bool written;
  };
  const std::size_t above = 70000;
  const Case cases[] = {
      {"output 60,000 bytes below the format", 0, 60000, true},
      {"the terminator just below the format", 60000 - size - 1, 60000, true},
      {"the terminator on the format's first byte", 60000 - size, 60000, false},
      {"the output on the format", 60000, 60000, false},
      {"output just above the format's terminator", above + format.size() + 1, above, true},
      {"output on the format's terminator", above + format.size(), above, false},
  };
  for (const Case &c : cases) {
    std::vector<char> storage(above + format.size() + 1 + size + 1, '\x7f');
    std::memcpy(storage.data() + c.format, format.c_str(), format.size() + 1);
    char *const out = storage.data() + c.output;
    eform(out, storage.data() + c.format, halves, 0);
    if (c.written) {
      EXPECT_EQ(std::strlen(out), size) << c.shape;
      EXPECT_TRUE(std::string(out) == text) << c.shape;
    } else {
      EXPECT_EQ(std::string(out), "") << c.shape;
      if (c.output < c.format) {
        EXPECT_EQ(std::string(storage.data() + c.format), format) << c.shape;
        EXPECT_EQ(std::string(out + 1, storage.data() + c.format),
                  std::string(c.format - c.output - 1, '\x7f'))
            << c.shape << ": only the terminator is written";
      }
    }
  }
}

// The same decision for every kind of conversion: a format of more than
// 1024 bytes placed just past the text it writes is read, and placed one
// byte lower, where the terminator would land on it, writes the empty text.
// So the text's length is exact where precisions are long, widths pad,
// rounding carries into a new digit and %g drops zeros.
TEST(EformFormat, LongFormatMeetsTheTextAtItsExactEnd) {
  const char *conversions[] = {
      "%.9999g", "%#.9999g",  "%.9999e",  "%#.9999E", "%.9999f",  "%.800g",  "%#.800G", "%.767g", "%.766e",
      "%.767e",  "%.16f",     "%.17f",    "%.18f",    "%.0f",     "%#.0f",   "%#.0e",   "%.0g",   "%#.0g",
      "%g",      "%+-40.30g", "%025.17e", "% .20f",   "%9999.3f", "%-9999e", "%%%e%%"};
  const double values[] = {0.5,
                           9.5,
                           0.95,
                           -0.0,
                           0.9999999999999999,  // 1 - 2^-53: %.15f carries into "1."
                           9.999999999999998,   // %.14f carries into "10."
                           999999.5,
                           1e22,
                           1e23,  // 9.999...e22
                           9.999999999999999e99,
                           DBL_MAX,
                           -0x1p-1074,
                           0x1.ffffffffffffep-1023,  // 767 significant digits
                           inf,
                           -nan_value};
  const std::string prefix(1024, 'A');
  std::vector<char> storage(prefix.size() + 2 * 10400 + 64);
  for (const char *conversion : conversions) {
    const std::string format = prefix + conversion;
    for (const double value : values) {
      const double reals[1] = {value};
      const std::string expected = prefix + with_format(conversion, {value});
      // The text and its terminator, then the format.
      for (const bool touching : {false, true}) {
        const std::size_t at = expected.size() + (touching ? 0 : 1);
        std::memcpy(storage.data() + at, format.c_str(), format.size() + 1);
        eform(storage.data(), storage.data() + at, reals, 0);
        const std::string text = storage.data();
        EXPECT_EQ(text.size(), touching ? 0 : expected.size())
            << conversion << " of " << hex(value) << (touching ? ", the terminator on the format" : "");
        EXPECT_TRUE(touching || text == expected) << conversion << " of " << hex(value);
      }
    }
  }
}

}  // namespace
