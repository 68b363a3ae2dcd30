// No result may depend on the x87 control word of the calling process.  On
// 32-bit x86 the prebuilt C++ runtime reads short texts with x87 code, which
// rounds twice under 64-bit precision, a runtime's mathematical functions
// follow its precision control, and hosts set 53-bit (Windows), 64-bit
// (Linux, Wine) or even 24-bit precision; a new thread starts with the
// system's default word, not the creating thread's.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "random.h"
#include "vantrel.h"
#include "x87_control.h"

namespace {

#if defined(__i386__)

using vantrel_test::set_x87_control_word;
using vantrel_test::x87_control_word;

// Puts the test's own control word back however a case ends.
class ControlWordScope {
 public:
  explicit ControlWordScope(std::uint16_t word) : saved_(x87_control_word()) { set_x87_control_word(word); }
  ~ControlWordScope() { set_x87_control_word(saved_); }

 private:
  std::uint16_t saved_;
};

struct Text {
  std::string text;
  double expected;
};

// Texts of 1 to 15 digits with exponents for which the exact value is one
// product or quotient of two binary64 values that are themselves exact:
// m < 10^15 < 2^53, and 10^k exact for k <= 22; beyond 22 the surplus power
// of ten goes into the digits while they stay below 10^15.  One SSE2
// operation on exact operands rounds correctly, so the expected reals are
// independent of the code under test.  These are the texts on which a
// double-rounding product goes wrong.
std::vector<Text> short_texts(int count) {
  static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  std::vector<Text> texts;
  texts.reserve(static_cast<std::size_t>(count));
  vantrel_test::random_bits random(0x9E3779B97F4A7C15u);  // fixed, reproducible texts
  auto next = [&random] { return random.next(); };
  while (static_cast<int>(texts.size()) < count) {
    const int digits = 1 + static_cast<int>(next() % 15);
    std::uint64_t limit = 1;
    for (int i = 0; i < digits; ++i) limit *= 10;
    const std::uint64_t mantissa = next() % limit;
    const int exponent = static_cast<int>(next() % static_cast<std::uint64_t>(22 + 15 - digits + 23)) - 22;
    double expected;
    if (exponent < 0) {
      expected = static_cast<double>(mantissa) / powers[-exponent];
    } else if (exponent <= 22) {
      expected = static_cast<double>(mantissa) * powers[exponent];
    } else {
      std::uint64_t scaled = mantissa;
      for (int i = 22; i < exponent; ++i) scaled *= 10;  // stays below 10^15
      expected = static_cast<double>(scaled) * powers[22];
    }
    char text[40];
    std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(mantissa), exponent);
    texts.push_back({text, expected});
  }
  return texts;
}

struct Mode {
  const char *name;
  std::uint16_t word;  // precision in bits 8-9, rounding in bits 10-11, all exceptions masked
};

constexpr Mode modes[] = {
    {"53-bit precision, to nearest (Windows' default)", 0x027F},
    {"64-bit precision, to nearest (Linux, Wine)", 0x037F},
    {"24-bit precision, to nearest (set by some graphics libraries)", 0x007F},
    {"64-bit precision, toward zero", 0x0F7F},
};

TEST(X87ControlWord, ShortTextsReadCorrectlyRoundedUnderEveryPrecisionAndRounding) {
  const std::vector<Text> texts = short_texts(200000);
  for (const Mode &mode : modes) {
    std::vector<std::string> wrong;
    std::uint16_t after;
    {
      ControlWordScope scope(mode.word);
      for (const Text &t : texts) {
        double value = 0;
        efcnv(&value, t.text.c_str(), 0, 0);
        if (std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(t.expected)) {
          char line[96];
          std::snprintf(line, sizeof line, "%s read %a, expected %a", t.text.c_str(), value, t.expected);
          wrong.push_back(line);
        }
      }
      after = x87_control_word();
    }
    EXPECT_EQ(after, mode.word) << mode.name << ": the caller's control word was not restored";
    EXPECT_TRUE(wrong.empty()) << mode.name << ": " << wrong.size() << " of " << texts.size()
                               << " wrong, first " << wrong.front();
  }
}

TEST(X87ControlWord, KnownHardTextsUnder64BitPrecision) {
  const struct {
    const char *text;
    std::uint64_t bits;
  } cases[] = {
      {"247238194499966e10", 0x45005C60C019C1E7},  // double rounding gives ...1E8
      {"1e23", 0x44B52D02C7E14AF6},                // just past the exact powers of ten
      {"9007199254740993", 0x4340000000000000},    // 2^53 + 1: tie, to even
      {"2.2250738585072011e-308", 0x000FFFFFFFFFFFFF},
      {"4.9e-324", 0x0000000000000001},
      {"1.7976931348623157e308", 0x7FEFFFFFFFFFFFFF},
      {"0.1", 0x3FB999999999999A},
  };
  ControlWordScope scope(0x037F);
  for (const auto &c : cases) {
    double value = 0;
    efcnv(&value, c.text, 0, 0);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value), c.bits) << c.text;
  }
}

// eform's digits come from integer arithmetic: the same text under every
// control word as under the test's own.
TEST(X87ControlWord, TextsWrittenAreTheSameUnderEveryPrecisionAndRounding) {
  std::vector<double> values = {0.1,        1.0 / 3.0, 2.5, 1e23, 5e-324, 1.7976931348623157e308,
                                123456.789, 0.5e-7};
  std::uint64_t state = 0x2545F4914F6CDD1Du;
  while (values.size() < 20000) {  // finite values of every exponent and sign
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    const std::uint64_t exponent = (state >> 52 & 0x7FF) % 0x7FF;  // never the infinity/NaN field
    values.push_back(std::bit_cast<double>((state & 0x800FFFFFFFFFFFFFu) | exponent << 52));
  }
  auto texts_of = [&values] {
    std::vector<std::string> texts;
    char text[1024];
    for (std::size_t i = 0; i + 2 < values.size(); ++i) {
      for (int32_t digits : {6, 17, -1}) {
        eform(text, nullptr, &values[i], digits);
        texts.emplace_back(text);
      }
      eform(text, "%.3f|%e|%#.0g", &values[i], 0);  // values i, i + 1 and i + 2
      texts.emplace_back(text);
    }
    return texts;
  };
  const std::vector<std::string> reference = texts_of();
  for (const Mode &mode : modes) {
    std::vector<std::string> texts;
    {
      ControlWordScope scope(mode.word);
      texts = texts_of();
    }
    std::size_t differing = 0;
    std::string first;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (texts[i] != reference[i] && differing++ == 0) first = texts[i] + " instead of " + reference[i];
    }
    EXPECT_EQ(differing, 0u) << mode.name << ": first " << first;
  }
}

#else

TEST(X87ControlWord, NotUsedForBinary64OnThisTarget) {
  GTEST_SKIP() << "binary64 arithmetic never uses x87 here";
}

#endif

}  // namespace
