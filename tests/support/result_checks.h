// Comparisons by bit pattern and ulp distance, and a check that a call gives
// the same result when its result variable overlaps its operand.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bits.h"

namespace result_checks {

using vantrel_test::hex;
using vantrel_test::ulps_between;

// Equal bit patterns, so that -0.0 against 0.0 shows; any NaN matches any
// NaN, since the sign and payload of a NaN that an operation makes differ
// between processors.
inline ::testing::AssertionResult same_bits(double actual, double expected) {
  if (vantrel_test::same_result(actual, expected)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << hex(actual) << " (" << actual << "), expected "
                                       << hex(expected) << " (" << expected << ")";
}

inline ::testing::AssertionResult within_ulps(double actual, double expected, std::uint64_t bound) {
  if (!std::isnan(actual) && ulps_between(actual, expected) <= bound) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << hex(actual) << " (" << actual << "), expected "
                                       << hex(expected) << " (" << expected << ") within " << bound << " ulp";
}

// For an expected value computed here with the C runtime's functions (the
// formula written out), where only the runtime knows the bits.  On Windows
// the library takes sin, cos, tan, atan2, exp, log, log10 and pow from
// msvcrt.dll while this program links mingw-w64's own, so there a distance
// of 2 ulp is allowed; the operands such checks use keep clear of the
// zeros of the functions, where the two could differ more.
inline ::testing::AssertionResult same_as_runtime(double actual, double expected) {
#if defined(_WIN32)
  return within_ulps(actual, expected, 2);
#else
  return same_bits(actual, expected);
#endif
}

// Where the result starts relative to the operand, in elements, inside one
// host array: 0 is the same variable, +1 a result one element further on.
inline constexpr int overlap_shifts[] = {0, 1, -1, 2, -2};

// Calls call(result, operand) with the operand in its own variable, then with
// the result at each shift against the operand in one array, and expects the
// first `written` result elements to be the same every time.
template <class Call>
void expect_same_in_place(Call call, const std::vector<double> &operand, std::size_t written) {
  constexpr double untouched = -12345.0;
  std::array<double, 4> separate;
  separate.fill(untouched);
  call(separate.data(), operand.data());
  for (const int shift : overlap_shifts) {
    std::array<double, 12> array;
    array.fill(untouched);
    const std::size_t operand_at = 4, result_at = static_cast<std::size_t>(4 + shift);
    for (std::size_t i = 0; i < operand.size(); ++i) array[operand_at + i] = operand[i];
    call(array.data() + result_at, array.data() + operand_at);
    for (std::size_t i = 0; i < written; ++i) {
      EXPECT_TRUE(same_bits(array[result_at + i], separate[i]))
          << "result shifted by " << shift << " elements, element " << i;
    }
  }
}

}  // namespace result_checks
