// The library's mathematical functions.  Each is correctly rounded: it
// returns the binary64 value nearest to the exact result (ties to even), for
// every binary64 argument.  Each assumes the environment the entry points
// set (src/platform/fp_environment.h): round to nearest with gradual underflow, the
// exceptions masked; a direct caller in another state gets no guarantee.
// Special values follow C's Annex F; a NaN argument gives a NaN (its payload
// is not specified: the entry points apply their NaN rule).  Nothing here
// sets errno or relies on the floating-point exception flags.
//
// Built with VANTREL_RUNTIME_MATH, the same names forward to the platform
// runtime's functions instead (src/math/runtime.cpp), for a host that must
// reproduce the runtime's results.
#pragma once

#include "math/function_list.h"

// On 32-bit x86 the entry points' calls and the kernels pass and return
// binary64 values in SSE registers (sseregparm), where the i386 convention
// stores each argument on the stack and returns the result on the x87
// stack: the entry point's load of a result stored from st(0) missed store
// forwarding, about 3 ns of every call of efarctrigon's atan2.  Elsewhere
// the convention already does so, and this is empty.
#if defined(__i386__)
#define VANTREL_IN_REGISTERS [[gnu::sseregparm]]
#else
#define VANTREL_IN_REGISTERS
#endif

namespace vantrel::math {

// double exp(double), double log(double), ..., double pow(double, double),
// ..., double atan2(double, double): one for each listed function, in the
// platform's own calling convention (the tests, benchmarks and tools take
// their addresses as plain function pointers).
#define VANTREL_DECLARE_MATH_FUNCTION(name, arity) double name VANTREL_MATH_PARAMETERS_##arity;
VANTREL_FOR_EACH_MATH_FUNCTION(VANTREL_DECLARE_MATH_FUNCTION)
#undef VANTREL_DECLARE_MATH_FUNCTION

// A declaration of each function in VANTREL_IN_REGISTERS's convention
// (here, in the kernel units below and in src/math/dispatch.cpp).
#define VANTREL_DECLARE_IN_REGISTERS(name, arity) \
  VANTREL_IN_REGISTERS double name VANTREL_MATH_PARAMETERS_##arity;

// The same functions in that convention, for the entry points:
// in_registers::atan2(y, x) is atan2(y, x), bit for bit.
namespace in_registers {
VANTREL_FOR_EACH_MATH_FUNCTION(VANTREL_DECLARE_IN_REGISTERS)
}  // namespace in_registers

}  // namespace vantrel::math

// In a unit that defines one set of kernels (VANTREL_KERNEL_UNIT, set by the
// build for those units only), the set's functions are declared here in
// VANTREL_IN_REGISTERS's convention, which their definitions take from this
// declaration, as src/math/dispatch.cpp calls them.
#if defined(VANTREL_KERNEL_UNIT)
#include "math/core/kernel_set.h"

namespace vantrel::math {
inline namespace VANTREL_KERNELS {
VANTREL_FOR_EACH_MATH_FUNCTION(VANTREL_DECLARE_IN_REGISTERS)
}  // namespace VANTREL_KERNELS
}  // namespace vantrel::math
#endif
