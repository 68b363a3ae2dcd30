// The library's mathematical functions, listed once: the declarations
// (math/functions.h), the accurate path's (math/accurate.h), the runtime's
// stand-ins (math/runtime.cpp), the tests, fuzzers, benchmarks and the
// accuracy tool are written from this list, so that a function added here
// is declared, forwarded and tested everywhere at once.
//
// VANTREL_FOR_EACH_MATH_FUNCTION(X) expands X(name, arity) for each, in
// this order (the order of the tests' reports and of the accuracy tool's
// files).  A function of two arguments takes them as C's does: pow(a, b) is
// a to the power b, atan2(a, b) the angle of the point (b, a).
#pragma once

// clang-format off
#define VANTREL_FOR_EACH_MATH_FUNCTION(X) \
  X(exp, 1)                               \
  X(log, 1)                               \
  X(log10, 1)                             \
  X(pow, 2)                               \
  X(sin, 1)                               \
  X(cos, 1)                               \
  X(tan, 1)                               \
  X(sinh, 1)                              \
  X(cosh, 1)                              \
  X(tanh, 1)                              \
  X(asin, 1)                              \
  X(acos, 1)                              \
  X(atan, 1)                              \
  X(atan2, 2)
// clang-format on

// The parameter list and the argument list of a function of each arity,
// for an X to paste after the name: `double name VANTREL_MATH_PARAMETERS_##arity`.
#define VANTREL_MATH_PARAMETERS_1 (double a)
#define VANTREL_MATH_PARAMETERS_2 (double a, double b)
#define VANTREL_MATH_ARGUMENTS_1 (a)
#define VANTREL_MATH_ARGUMENTS_2 (a, b)
