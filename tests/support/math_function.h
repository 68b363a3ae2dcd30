// The one descriptor of a mathematical function in the tests, fuzzers,
// benchmarks and tools, and the lists of them written from
// src/math/function_list.h: a function added there is checked everywhere
// these lists are walked.
#pragma once

#include <cstddef>
#include <string_view>

#include "math/function_list.h"

namespace vantrel_test {

struct math_function {
  const char *name;
  int arity;                         // 1, or 2 for pow and atan2
  double (*unary)(double);           // when arity is 1
  double (*binary)(double, double);  // when arity is 2; C's order: pow(a, b), atan2(a, b)

  double operator()(double a, double b = 0) const { return arity == 1 ? unary(a) : binary(a, b); }
};

#define VANTREL_TEST_COUNT_FUNCTION(name, arity) +1
inline constexpr std::size_t math_function_count =
    0 VANTREL_FOR_EACH_MATH_FUNCTION(VANTREL_TEST_COUNT_FUNCTION);
#undef VANTREL_TEST_COUNT_FUNCTION

// The listed names and arities, in order (the only part a build without the
// functions, such as the accuracy tool's Windows one, can take).
struct math_function_name {
  const char *name;
  int arity;
};
#define VANTREL_TEST_NAME_ROW(name, arity) {#name, arity},
inline constexpr math_function_name math_function_names[] = {
    VANTREL_FOR_EACH_MATH_FUNCTION(VANTREL_TEST_NAME_ROW)};
#undef VANTREL_TEST_NAME_ROW

// Where `name` stands in the list, or math_function_count.
constexpr std::size_t math_function_index(std::string_view name) {
  std::size_t i = 0;
  while (i < math_function_count && name != math_function_names[i].name) ++i;
  return i;
}

// A row of a list: `pointer` given as the unary or the binary one by arity.
#define VANTREL_TEST_POINTERS_1(pointer) pointer, nullptr
#define VANTREL_TEST_POINTERS_2(pointer) nullptr, pointer

}  // namespace vantrel_test
