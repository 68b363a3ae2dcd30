// VANTREL_RUNTIME_MATH: the platform runtime's functions in place of the
// library's own, for a host that must reproduce the runtime's results (on
// 32-bit Windows those of msvcrt.dll, see src/platform/msvcrt_math.cpp).
#include <cmath>

#include "math/core/guards.h"
#include "math/functions.h"

namespace vantrel::math {

// double exp(double a) { return std::exp(a); } and so on, for each listed
// function.
#define VANTREL_FORWARD_TO_RUNTIME(name, arity) \
  double name VANTREL_MATH_PARAMETERS_##arity { return std::name VANTREL_MATH_ARGUMENTS_##arity; }
VANTREL_FOR_EACH_MATH_FUNCTION(VANTREL_FORWARD_TO_RUNTIME)
#undef VANTREL_FORWARD_TO_RUNTIME

// The entry points' forms (math/functions.h), the same functions.
#define VANTREL_FORWARD_IN_REGISTERS(name, arity)                                  \
  VANTREL_IN_REGISTERS double in_registers::name VANTREL_MATH_PARAMETERS_##arity { \
    return math::name VANTREL_MATH_ARGUMENTS_##arity;                              \
  }
VANTREL_FOR_EACH_MATH_FUNCTION(VANTREL_FORWARD_IN_REGISTERS)
#undef VANTREL_FORWARD_IN_REGISTERS

}  // namespace vantrel::math
