// The library's functions and their accurate paths as descriptors, in the
// list's order.  For the programs linked to the functions themselves
// (vantrel_math), not to the entry points.
#pragma once

#include "math/accurate.h"
#include "math/functions.h"
#include "math_function.h"

namespace vantrel_test {

#define VANTREL_TEST_LIBRARY_ROW(name, arity) \
  {#name, arity, VANTREL_TEST_POINTERS_##arity(vantrel::math::name)},
#define VANTREL_TEST_ACCURATE_ROW(name, arity) \
  {#name, arity, VANTREL_TEST_POINTERS_##arity(vantrel::math::accurate::name)},
inline constexpr math_function library_functions[] = {
    VANTREL_FOR_EACH_MATH_FUNCTION(VANTREL_TEST_LIBRARY_ROW)};
inline constexpr math_function accurate_functions[] = {
    VANTREL_FOR_EACH_MATH_FUNCTION(VANTREL_TEST_ACCURATE_ROW)};
#undef VANTREL_TEST_LIBRARY_ROW
#undef VANTREL_TEST_ACCURATE_ROW

// The library's function `name` ("exp"); the list names every one the
// tests ask for, so a misspelt name fails the build.
consteval const math_function &library_function(std::string_view name) {
  return library_functions[math_function_index(name)];
}
consteval const math_function &accurate_function(std::string_view name) {
  return accurate_functions[math_function_index(name)];
}

}  // namespace vantrel_test
