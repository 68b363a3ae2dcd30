// Results as bit patterns: a value's exact text, comparisons that see -0.0
// against 0.0, and the distance in units in the last place.  Free of
// GoogleTest, for the fuzzers and tools as well as the tests.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace vantrel_test {

// The exact value as C's "%a" writes it (0x1.8p+1).
inline std::string hex(double x) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", x);
  return text;
}

// Equal bit patterns, or both NaNs: a NaN's sign and payload are not part of
// a mathematical function's result.
inline bool same_result(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) ||
         (std::isnan(a) && std::isnan(b));
}

// Equal bit patterns, or NaNs of the same sign: where a text gives the sign
// ("-nan"), it is part of the result, the payload still not.
inline bool same_real(double a, double b) {
  if (std::isnan(a) || std::isnan(b))
    return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Distance in units in the last place; +0.0 and -0.0 are 0 apart.
inline std::uint64_t ulps_between(double a, double b) {
  // Maps the reals onto the integers in order: negative patterns are
  // reflected so that -0.0 meets +0.0 at 0.
  auto ordered = [](double x) {
    const auto bits = std::bit_cast<std::int64_t>(x);
    return bits < 0 ? INT64_MIN - bits : bits;
  };
  const std::int64_t ia = ordered(a), ib = ordered(b);
  return ia > ib ? static_cast<std::uint64_t>(ia) - static_cast<std::uint64_t>(ib)
                 : static_cast<std::uint64_t>(ib) - static_cast<std::uint64_t>(ia);
}

}  // namespace vantrel_test
