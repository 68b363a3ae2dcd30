// The accurate path on every target, i386 Linux and the Windows DLL's
// compiler under Wine included (where MPFR is not at hand): its results on
// hard arguments against the exact values rounded once, computed with
// mpmath (tools/tables/accurate_expected.py).  The x86-64 build checks the
// same arguments against MPFR as well.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "expected_results.h"
#include "library_functions.h"

namespace {

// The accurate path of the function `name`, from the function list.
double evaluate(const char *function, double x, double y) {
  for (const vantrel_test::math_function &f : vantrel_test::accurate_functions)
    if (std::strcmp(f.name, function) == 0) return f(x, y);
  ADD_FAILURE() << "no function " << function;
  return 0;
}

TEST(AccurateOnEveryTarget, GivesTheExactValueRoundedOnce) {
  for (const vantrel_test::expected_result &r : vantrel_test::expected_results) {
    const double got = evaluate(r.function, r.x, r.y);
    char text[120];
    std::snprintf(text, sizeof text, "%s(%a, %a) = %a, expected %a", r.function, r.x, r.y, got,
                  std::bit_cast<double>(r.bits));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(got), r.bits) << text;
  }
}

}  // namespace
