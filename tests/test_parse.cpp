// Text to real.  The oracle for decimal texts is glibc's strtod_l in a "C"
// locale, correctly rounded since glibc 2.17; for hex texts it is the exact
// reader of exact_hex.h, since glibc 2.36 rounds some hex subnormals wrongly.
// Tables hold the cases whose answer is known by hand.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bits.h"
#include "exact_hex.h"
#include "guarded_memory.h"
#include "random.h"
#include "vantrel.h"

#if defined(__GLIBC__)
#include <locale.h>
#define VANTREL_HAVE_STRTOD_L 1
#endif

namespace {

std::uint64_t bits(double d) { return std::bit_cast<std::uint64_t>(d); }

double parse(const char *text) {
  double out = 12345.0;
  EXPECT_EQ(efcnv(&out, text, 0, 0), 0);
  return out;
}

using vantrel_test::hex;

// Equal bit patterns, except that any two NaNs of the same sign are equal:
// the payload of "nan(123)" is not kept.
::testing::AssertionResult same_real(const std::string &text, double got, double want) {
  if (std::isnan(want) && std::isnan(got) && std::signbit(want) == std::signbit(got)) {
    return ::testing::AssertionSuccess();
  }
  if (bits(got) == bits(want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "\"" << text << "\" gave " << hex(got) << ", expected " << hex(want);
}

struct ParseCase {
  const char *text;
  double expected;
};

constexpr double inf = std::numeric_limits<double>::infinity();
const double nan_value = std::numeric_limits<double>::quiet_NaN();

// Texts whose value is known by hand.
const ParseCase known_texts[] = {
    {"  -1.5e3xyz", -1500.0},
    {"3.14", 3.14},
    {"abc", 0.0},
    {"", 0.0},
    {"-", 0.0},  // a sign alone is no number: +0, not -0
    {"-0", -0.0},
    {"-0.0e999", -0.0},
    {"+.5", 0.5},
    {"5.", 5.0},
    {".", 0.0},
    {"1e", 1.0},  // an exponent letter without digits is not read
    {"1e+", 1.0},
    {"1e-x", 1.0},
    {"1.5E+2", 150.0},
    {" \t\n\v\f\r7", 7.0},  // the C locale's white space
    {"1e999", inf},
    {"-1e999", -inf},
    {"1e-999", 0.0},
    {"-1e-999", -0.0},
    {"1e99999999999999999999", inf},  // the exponent saturates
    {"1e-99999999999999999999", 0.0},
    {"0e99999999999999999999", 0.0},
    {"0.000000000000000000001e330", inf},  // 1e309: leading zeros move the magnitude
    {"1000000000000000000000e-345", 0.0},  // 1e-324
    {"4.9406564584124654e-324", 0x1p-1074},
    {"2.4703282292062327e-324", 0.0},        // just below half the smallest subnormal
    {"2.4703282292062328e-324", 0x1p-1074},  // just above it
    {"1.7976931348623157e308", DBL_MAX},
    {"1.7976931348623159e308", inf},  // beyond DBL_MAX plus half an ulp
    {"inf", inf},
    {"-INFINITY", -inf},
    {"InFiNiTyX", inf},
    {"infin", inf},  // reads "inf"
    {"in", 0.0},
    {"nan", nan_value},
    {"-nan", -nan_value},
    {"NaN(0x1f)", nan_value},
    {"nan(", nan_value},  // unclosed: reads "nan"
    {"0x1.8p3", 12.0},
    {"0x.8", 0.5},
    {"0X1P-1074", 0x1p-1074},
    {"-0x10", -16.0},
    {"0x", 0.0},  // reads "0"
    {"0xg", 0.0},
    {"0x1p", 1.0},
    {"0x1.fffffffffffff8p1023", inf},  // rounds up past DBL_MAX
    {"0x1.fffffffffffff7ffp1023", DBL_MAX},
    {"0x1.00000000000008p0", 1.0},                                  // a tie rounds to even (down)
    {"0x1.00000000000018p0", 0x1.0000000000002p0},                  // a tie rounds to even (up)
    {"0x1.000000000000080000000000000001p0", 0x1.0000000000001p0},  // sticky bit far away
    {"0x1p-1075", 0.0},                                             // half the smallest subnormal: tie to 0
    {"0x1.0000000000001p-1075", 0x1p-1074},
    {"0x3p-1076", 0x1p-1074},  // 0.75 of the smallest subnormal
    {"0x1p-1076", 0.0},
    {"0x0.0000000000001p-1022", 0x1p-1074},
    {"0x1.ffffffffffffffp-1023", 0x1p-1022},  // a subnormal that rounds up to the least normal
    {"0x0000000000000000000000001p0", 1.0},   // leading zeros are not mantissa bits
    // Just above a tie between subnormals, by a bit the rounding must keep;
    // glibc 2.36's strtod drops it and gives the value below.
    {"0x1.00000000000008p-1075", 0x1p-1074},
    {"0x2.0000000000001p-1076", 0x1p-1074},
    {"0x5.0000000000002p-1075", 0x3p-1074},
    {"0xd.0000000000004p-1075", 0x7p-1074},
};

TEST(Efcnv, KnownTexts) {
  for (const auto &c : known_texts) EXPECT_TRUE(same_real(c.text, parse(c.text), c.expected));
}

TEST(Efcnv, LongMantissasRoundCorrectly) {
  // 1 followed by 10,000 zeros after the point, then a 1: just above 1.
  const std::string ones = "1." + std::string(10000, '0') + "1";
  EXPECT_TRUE(same_real("1.000...1", parse(ones.c_str()), 1.0));
  // 1 + 2^-53 (a tie, rounding to 1) written out exactly, then a trailing 1
  // far away that must turn the tie into a round-up.
  const std::string tie = "1.00000000000000011102230246251565404236316680908203125";
  EXPECT_TRUE(same_real(tie, parse(tie.c_str()), 1.0));
  const std::string above = tie + std::string(10000, '0') + "1";
  EXPECT_TRUE(same_real("tie + tiny", parse(above.c_str()), 0x1.0000000000001p0));
  // 10,000 integer digits overflow.
  const std::string huge(10000, '9');
  EXPECT_TRUE(same_real("9...9", parse(huge.c_str()), inf));
  const std::string tiny = "0." + std::string(10000, '0') + "7";
  EXPECT_TRUE(same_real("0.0...7", parse(tiny.c_str()), 0.0));
}

TEST(Efcnv, TextAtTheEndOfAPageIsNotOverread) {
  // Each text ends where it could be continued, so a look-ahead past the
  // terminator would touch the guard page.
  const ParseCase cases[] = {{"1", 1.0},
                             {"1.", 1.0},
                             {"1e", 1.0},
                             {"1e+", 1.0},
                             {"-", 0.0},
                             {"0x", 0.0},
                             {"0x1p", 1.0},
                             {"0x1.", 1.0},
                             {"inf", inf},
                             {"infinit", inf},
                             {"nan", nan_value},
                             {"nan(", nan_value},
                             {"nan(abc", nan_value},
                             {"  ", 0.0},
                             {"", 0.0},
                             {"1.5e-3", 1.5e-3},
                             {"0x1.8p-3", 0x1.8p-3}};
  for (const auto &c : cases) {
    vantrel_test::GuardedMemory memory(64);
    EXPECT_TRUE(same_real(c.text, parse(memory.place_text(c.text)), c.expected));
  }
}

#if VANTREL_HAVE_STRTOD_L

// What a text should read as: strtod_l's value for a decimal text, the exact
// reader's for the hex text that strtod_l finds.
double strtod_c(const char *text) {
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return vantrel_test::expected_reading(text, c_locale);
}

// The oracle against the values known by hand, so that it can judge; and the
// exact reader on a few hex texts of its own.
TEST(Oracle, ReadsKnownTexts) {
  for (const auto &c : known_texts) EXPECT_TRUE(same_real(c.text, strtod_c(c.text), c.expected));
  const ParseCase hex_cases[] = {
      {"  -0X.8", -0.5},     {"0x1p+2", 4.0},      {"-0x0p0", -0.0},
      {"0x1p-1000000", 0.0}, {"0x1p1000000", inf}, {"0x0.000000000000000000000001p96", 1.0},
  };
  for (const auto &c : hex_cases) EXPECT_TRUE(same_real(c.text, vantrel_test::exact_hex(c.text), c.expected));
}

void expect_as_strtod(const std::vector<std::string> &texts) {
  int failures = 0;
  for (const auto &text : texts) {
    const auto result = same_real(text, parse(text.c_str()), strtod_c(text.c_str()));
    EXPECT_TRUE(result);
    if (!result && ++failures > 20) return;
  }
}

std::string printed(const char *format, double value) {
  char text[1200];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::vector<double> random_doubles(std::size_t count, std::uint64_t seed) {
  vantrel_test::random_bits random(seed);
  std::vector<double> values;
  while (values.size() < count) {
    const double d = std::bit_cast<double>(random());
    if (std::isfinite(d)) values.push_back(d);
  }
  return values;
}

TEST(Efcnv, RandomRealsAsStrtod) {
  std::vector<std::string> texts;
  for (double d : random_doubles(20000, 1)) {
    for (const char *format : {"%.17g", "%.15g", "%.16e", "%a", "%.3g", "%.25e"})
      texts.push_back(printed(format, d));
  }
  expect_as_strtod(texts);
}

// Long runs of digits are read in aligned 8-byte words.  Each text here
// sits in storage of exactly its size, at every offset from an 8-byte
// boundary, so that the word holding the terminator runs past the storage
// (AddressSanitizer poisons those bytes: the words are read unchecked, the
// bytes used are checked), and at the end and at the start of a page
// between unreadable ones; its runs cross word boundaries and end at a
// point, an exponent, another byte or the terminator.
TEST(Efcnv, DigitRunsAtEveryAlignmentAsStrtod) {
  const std::string digits = "98765432109876543210987654321";
  for (std::size_t run = 1; run <= digits.size(); ++run) {
    for (const char *head : {"", "-0.", "12."}) {
      for (const char *tail : {"", ".5", ".0625e-3", "e12", "x9"}) {
        const std::string text = head + digits.substr(0, run) + tail;
        const double expected = strtod_c(text.c_str());
        for (std::size_t offset = 0; offset < 8; ++offset) {
          const auto storage = std::make_unique<char[]>(offset + text.size() + 1);
          std::memcpy(storage.get() + offset, text.c_str(), text.size() + 1);
          ASSERT_TRUE(same_real(text, parse(storage.get() + offset), expected)) << "at offset " << offset;
        }
        vantrel_test::GuardedMemory memory(64);
        ASSERT_TRUE(same_real(text, parse(memory.place_text(text.c_str())), expected));
        ASSERT_TRUE(same_real(text, parse(memory.place_text_at_head(text.c_str())), expected));
      }
    }
  }
}

// The exact midpoints between neighbouring reals, and texts a unit in the
// last place of a long expansion above and below, where a reader that
// truncates or rounds twice goes wrong.
TEST(Efcnv, HalfwayCasesAsStrtod) {
  if constexpr (LDBL_MANT_DIG < 64) GTEST_SKIP() << "needs a long double that holds the midpoints exactly";
  std::vector<double> values = random_doubles(2000, 2);
  for (double d :
       {1.0, 0x1p-1074, 0x1p-1022, 0x1.ffffffffffffep-1023, DBL_MAX, 9007199254740992.0, 1e23, 5e-324}) {
    values.push_back(d);
  }
  std::vector<std::string> texts;
  for (double d : values) {
    const double magnitude = std::fabs(d);
    // Past DBL_MAX the next real would be DBL_MAX + 2^971, the overflow boundary's far side.
    const long double next = magnitude == DBL_MAX ? static_cast<long double>(DBL_MAX) + std::ldexp(1.0L, 971)
                                                  : static_cast<long double>(std::nextafter(magnitude, inf));
    const long double midpoint = (static_cast<long double>(magnitude) + next) / 2;
    char text[1200];
    std::snprintf(text, sizeof text, "%.800Le", midpoint);  // exact: a midpoint needs at most 768 digits
    std::string digits = text;
    const std::string exponent = digits.substr(digits.find('e'));
    digits.erase(digits.find('e'));
    digits.erase(digits.find_last_not_of('0') + 1);
    texts.push_back(digits + exponent);
    texts.push_back(digits + "0000000000000000000001" + exponent);
    // Lower the last digit (never 0 after the zeros are gone): just under.
    std::string below = digits;
    below.back() = static_cast<char>(below.back() - 1);
    texts.push_back(below + "999999999999" + exponent);
    std::snprintf(text, sizeof text, "%.40Le", midpoint);
    texts.push_back(text);
  }
  expect_as_strtod(texts);
}

TEST(Efcnv, BoundariesAsStrtod) {
  std::vector<std::string> texts = {
      "2."
      "470328229206232720882843964341106861825299013071623822127928412503377536351043759326499181808179961898"
      "982823477228588654633283551779698981993873980053909390631503565951557022639229085839244910518443593180"
      "284993653615250031937045767824921936562366986365848075700158576926990370631192827955855133292783433840"
      "935197801553124659726357957462276646527282722005637400648549997709659947045402082816622623785739345073"
      "633900796776193057750674017632467360096895134053553745851666113422376667860416215968046191446729184030"
      "053005753084904876539171138659164623952491262365388187963623937328042389101867234849766823508986338858"
      "792562830275599565752445550725518931369083625477918694866799496832404970582102851318545139621383772282"
      "6145437693412532098591327667236328125e-324",
      "2."
      "470328229206232720882843964341106861825299013071623822127928412503377536351043759326499181808179961898"
      "982823477228588654633283551779698981993873980053909390631503565951557022639229085839244910518443593180"
      "284993653615250031937045767824921936562366986365848075700158576926990370631192827955855133292783433840"
      "935197801553124659726357957462276646527282722005637400648549997709659947045402082816622623785739345073"
      "633900796776193057750674017632467360096895134053553745851666113422376667860416215968046191446729184030"
      "053005753084904876539171138659164623952491262365388187963623937328042389101867234849766823508986338858"
      "792562830275599565752445550725518931369083625477918694866799496832404970582102851318545139621383772282"
      "6145437693412532098591327667236328125001e-324",
      "1.7976931348623158e308",  // DBL_MAX plus a little under half an ulp
      "1."
      "797693134862315807937289714053034150799341327100378269361737789804449682927647509466490179775872070963"
      "302864166928879109465555478519404026306574886715058206819089020007083836762738548458177115317644757302"
      "700698555713669596228429148198608349364752927190741684443655107043427115596995080930428801779041744977"
      "920000000001e308",
      "2.2250738585072011e-308",  // the largest subnormal and the least normal meet here
      "2.2250738585072012e-308",
      "2.2250738585072014e-308",
      "4.9406564584124654e-324",
      "7.4109846876186981e-324",  // 1.5 times the smallest subnormal
      "1e-320",
      "1e-323",
      "3e-324",
      "2e-324",
      "1e308",
      "1.8e308",
      "9007199254740993",
      "9007199254740993.0000000001",
      "0.1",
      "0.30000000000000004",
      "123456789012345678901234567890",
      "1e23",
      "8.98846567431158e307",
      "0x1.fffffffffffffp1023",
      "0x1p1024",
      "0x1p-1074",
      "0x1.8p-1074",
      "0x1.80000000000000000001p-1074",
      "0x123456789abcdef0123456789p-100",
  };
  expect_as_strtod(texts);
}

// Exact values: a real's whole decimal expansion, with zeros after it, and
// the expansion of a midpoint between two reals.  Their bits past the 19th
// digit are zeros, where the quick paths may not decide and the exact path
// must round (ties to even included).
TEST(Efcnv, ExactExpansionsAsStrtod) {
  std::vector<std::string> texts;
  vantrel_test::random_bits random(6);
  for (int i = 0; i < 3000; ++i) {
    // Mantissas of up to 64 bits with exponents near 0, so that the exact
    // expansion is short enough to print whole.
    const std::uint64_t mantissa = random() >> (random() % 40);
    const int exponent = static_cast<int>(random() % 120) - 60;
    const double value = std::ldexp(static_cast<double>(mantissa), exponent);
    char text[256];
    std::snprintf(text, sizeof text, "%.100f", value);
    std::string exact = text;
    exact.erase(exact.find_last_not_of('0') + 1);
    texts.push_back(exact);
    texts.push_back(exact + "000000000000000000000");
    // The midpoint above, exactly: one more binary digit, printed whole.
    const long double midpoint =
        (static_cast<long double>(value) + static_cast<long double>(std::nextafter(value, inf))) / 2;
    std::snprintf(text, sizeof text, "%.100Lf", midpoint);
    std::string half = text;
    half.erase(half.find_last_not_of('0') + 1);
    if constexpr (LDBL_MANT_DIG >= 64) texts.push_back(half);
  }
  expect_as_strtod(texts);
}

TEST(Efcnv, LongMantissasAsStrtod) {
  vantrel_test::random_bits random(3);
  std::vector<std::string> texts;
  for (int length : {20, 100, 800, 1000, 5000, 10000}) {
    for (int i = 0; i < 20; ++i) {
      std::string text;
      for (int k = 0; k < length; ++k) text += static_cast<char>('0' + random() % 10);
      const int point = static_cast<int>(random() % static_cast<std::uint64_t>(length + 1));
      text.insert(text.begin() + point, '.');  // (the text form trips GCC 12's false -Wrestrict)
      texts.push_back(text);
      texts.push_back(text + "e-" + std::to_string(random() % 700));
      texts.push_back("0x" + std::string(text.begin(), text.begin() + std::min(length, 300)) + "p-" +
                      std::to_string(random() % 2300));
    }
  }
  expect_as_strtod(texts);
}

// Short random texts from the characters that matter to a number's syntax.
TEST(Efcnv, RandomTextsAsStrtod) {
  const std::string alphabet = " \t+-0123456789.eEpPxXaAbBfFiInNtTyY()_9z";
  vantrel_test::random_bits random(4);
  std::vector<std::string> texts;
  for (int i = 0; i < 200000; ++i) {
    std::string text;
    const auto length = random() % 14;
    for (std::uint64_t k = 0; k < length; ++k)
      text += alphabet[static_cast<std::size_t>(random() % alphabet.size())];
    texts.push_back(text);
  }
  // Likelier beginnings, so that the random tails land inside numbers.
  for (const char *start : {"0x", "-0X1.", "inf", "nan(", "1e", ".", "  +0"}) {
    for (int i = 0; i < 20000; ++i) {
      std::string text = start;
      const auto length = random() % 10;
      for (std::uint64_t k = 0; k < length; ++k)
        text += alphabet[static_cast<std::size_t>(random() % alphabet.size())];
      texts.push_back(text);
    }
  }
  expect_as_strtod(texts);
}

#endif  // VANTREL_HAVE_STRTOD_L

}  // namespace
