#include "inputs.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>

namespace {

// The size of every cycled set: far more calls than a branch history holds.
constexpr std::size_t set_size = 512;

std::mt19937_64 generator(std::uint64_t seed) { return std::mt19937_64(seed); }

// A finite real with a uniformly random binary exponent, so that decimal
// exponents from -308 to +308 are equally likely.
double any_normal(std::mt19937_64 &random) {
  const std::uint64_t sign = random() & 1;
  const std::uint64_t exponent = 1 + random() % 2046;
  const std::uint64_t mantissa = random() & ((std::uint64_t{1} << 52) - 1);
  return std::bit_cast<double>(sign << 63 | exponent << 52 | mantissa);
}

// A value a script would type: up to five integer digits and up to three
// decimals, either sign.
double typed_value(std::mt19937_64 &random) {
  const double whole = static_cast<double>(random() % 100000);
  const double decimals = static_cast<double>(random() % 1000) / 1000.0;
  const double value = (random() % 4 == 0) ? whole : whole + decimals;
  return (random() & 1) ? -value : value;
}

std::string printed(const char *format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

template <class T>
void shuffle(std::vector<T> &items, std::uint64_t seed) {
  auto random = generator(seed);
  std::shuffle(items.begin(), items.end(), random);
}

}  // namespace

std::vector<std::string> mixed_number_texts() {
  const std::vector<std::string> typed = {"3.14",
                                          "-1.5e3",
                                          "0",
                                          "42",
                                          "0.5",
                                          "100",
                                          "-7",
                                          "2.5e-3",
                                          "1e6",
                                          "  12.75",
                                          "\t-0.001",
                                          " +6.25E+2",
                                          "0.1",
                                          "99.99",
                                          "-273.15",
                                          "6.02214076e23",
                                          "1.602176634e-19",
                                          "360",
                                          "1e308",
                                          "1.7976931348623157e308",
                                          "2.2250738585072014e-308",
                                          "4.9406564584124654e-324",
                                          "1e-320",
                                          "-8.98846567431158e307",
                                          "9007199254740993",
                                          "0.30000000000000004"};
  auto random = generator(1);
  std::vector<std::string> texts;
  while (texts.size() < set_size) {
    switch (texts.size() % 4) {
      case 0: texts.push_back(typed[static_cast<std::size_t>(random() % typed.size())]); break;
      case 1: texts.push_back(printed("%.17g", any_normal(random))); break;
      case 2: texts.push_back(printed("%.6g", any_normal(random))); break;
      default: texts.push_back(printed("%.10g", typed_value(random))); break;
    }
  }
  shuffle(texts, 2);
  return texts;
}

std::vector<double> mixed_values() {
  const std::vector<double> typed = {0.5,     3.14159, 100,  -2.75, 1e20,  1234.5678, 0.001, 42,
                                     1 / 3.0, 2 / 3.0, -0.0, 1e-7,  65536, 299792458, 0.1,   -1e100};
  const std::vector<double> special = {0.0, std::numeric_limits<double>::infinity(),
                                       -std::numeric_limits<double>::infinity(),
                                       std::numeric_limits<double>::denorm_min(), 1e-310};
  auto random = generator(3);
  std::vector<double> values;
  while (values.size() < set_size) {
    const std::size_t kind = values.size() % 16;
    if (kind == 0) {
      values.push_back(special[static_cast<std::size_t>(random() % special.size())]);
    } else if (kind < 6) {
      values.push_back(typed[static_cast<std::size_t>(random() % typed.size())]);
    } else if (kind < 10) {
      values.push_back(typed_value(random));
    } else {
      values.push_back(any_normal(random));
    }
  }
  shuffle(values, 4);
  return values;
}

std::vector<double> random_bit_pattern_values() {
  auto random = generator(22);
  std::vector<double> values;
  while (values.size() < set_size) {
    const double value = std::bit_cast<double>(random());
    if (std::isfinite(value)) values.push_back(value);
  }
  return values;
}

std::vector<double> short_decimal_values() {
  auto random = generator(23);
  std::vector<double> values(set_size);
  for (double &value : values) {
    const int digits = 1 + static_cast<int>(random() % 4);
    const int decimals = static_cast<int>(random() % 4);
    auto mantissa = static_cast<double>(1 + random() % 9);
    for (int i = 1; i < digits; ++i) mantissa = mantissa * 10 + static_cast<double>(random() % 10);
    value = mantissa / std::pow(10.0, decimals);  // correctly rounded: both exact, one division
    if (random() & 1) value = -value;
  }
  return values;
}

std::vector<double> everyday_values(std::size_t count) {
  auto random = generator(5);
  std::uniform_real_distribution<double> decimal_exponent(-3.0, 7.0);
  std::vector<double> values(count);
  for (double &value : values) {
    value = std::pow(10.0, decimal_exponent(random));
    if (random() & 1) value = -value;
  }
  return values;
}

std::vector<std::string> long_mantissa_texts(int digits) {
  auto random = generator(6 + static_cast<std::uint64_t>(digits));
  std::vector<std::string> texts(16);
  for (std::string &text : texts) {
    text.push_back(static_cast<char>('1' + random() % 9));
    for (int i = 1; i < digits; ++i) {
      if (i == 5) text.push_back('.');
      text.push_back(static_cast<char>('0' + random() % 10));
    }
  }
  return texts;
}

std::vector<double> fixed_notation_values() {
  std::vector<double> values = {1 / 3.0,
                                0.1,
                                2.718281828459045,
                                123456.789,
                                1e-5,
                                -2.5,
                                1e-300,
                                std::numeric_limits<double>::denorm_min()};
  shuffle(values, 7);
  return values;
}

std::vector<OperandPair> addition_operands() {
  auto random = generator(8);
  std::vector<OperandPair> operands(set_size);
  for (OperandPair &pair : operands) {
    // Exponents within 1e-250..1e250 keep every sum and its parts normal.
    do {
      pair = {any_normal(random), any_normal(random)};
    } while (std::abs(pair.a) < 1e-250 || std::abs(pair.b) < 1e-250 || std::abs(pair.a) > 1e250 ||
             std::abs(pair.b) > 1e250);
    if (random() % 4 == 0) pair = {typed_value(random), typed_value(random)};
  }
  return operands;
}

std::vector<double> angles_in_degrees() {
  auto random = generator(9);
  std::uniform_real_distribution<double> within_turns(-720.0, 720.0);
  std::uniform_real_distribution<double> far_out(-1e6, 1e6);
  std::vector<double> angles(set_size);
  for (std::size_t i = 0; i < angles.size(); ++i) {
    if (i % 4 == 0) {
      angles[i] = static_cast<double>(static_cast<int>(random() % 721) - 360);  // whole degrees
    } else if (i % 16 == 1) {
      angles[i] = far_out(random);
    } else {
      angles[i] = within_turns(random);
    }
  }
  shuffle(angles, 10);
  return angles;
}
