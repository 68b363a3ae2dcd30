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
#include "math/accurate.h"

namespace {

namespace accurate = vantrel::math::accurate;

double evaluate(const char *function, double x, double y) {
  struct named {
    const char *name;
    double (*unary)(double);
    double (*binary)(double, double);
  } const functions[] = {
      {"exp", accurate::exp, nullptr},     {"log", accurate::log, nullptr},
      {"log10", accurate::log10, nullptr}, {"sin", accurate::sin, nullptr},
      {"cos", accurate::cos, nullptr},     {"tan", accurate::tan, nullptr},
      {"sinh", accurate::sinh, nullptr},   {"cosh", accurate::cosh, nullptr},
      {"tanh", accurate::tanh, nullptr},   {"asin", accurate::asin, nullptr},
      {"acos", accurate::acos, nullptr},   {"atan", accurate::atan, nullptr},
      {"pow", nullptr, accurate::pow},     {"atan2", nullptr, accurate::atan2},
  };
  for (const named &f : functions)
    if (std::strcmp(f.name, function) == 0) return f.unary != nullptr ? f.unary(x) : f.binary(x, y);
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
