// What the tests of the one-argument functions share: a function beside its
// MPFR oracle, a check of x and -x, and arguments spread over the exponents.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "library_functions.h"
#include "mpfr_oracle.h"
#include "random.h"

namespace vantrel_test {

// A listed function beside its oracle.
struct Function {
  const char *name;
  const math_function &library, &oracle;
};

consteval Function function_named(std::string_view name) {
  const std::size_t i = math_function_index(name);
  return {library_functions[i].name, library_functions[i], mpfr_functions[i]};
}

// Checks f on x and -x; returns the number of mismatches, each reported.
inline int check_both_signs(const Function &f, double x) {
  int wrong = 0;
  for (const double v : {x, -x}) {
    const double got = f.library(v);
    const double expected = f.oracle(v);
    if (!same_result(got, expected)) {
      ADD_FAILURE() << f.name << "(" << hex(v) << ") = " << hex(got) << ", correctly rounded "
                    << hex(expected);
      ++wrong;
    }
  }
  return wrong;
}

}  // namespace vantrel_test
