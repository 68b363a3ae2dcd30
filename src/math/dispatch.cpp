// The public functions: each calls one of the two sets of kernels
// (math/core/kernel_set.h), the FMA set on a processor with fused
// multiply-add, the portable set elsewhere or in a build with
// VANTREL_PORTABLE_KERNELS.  Both give the same bits, every function being
// correctly rounded; the FMA set only takes fewer operations.
//
// The choice is read once per process, on the first call: a relaxed
// atomic in zero-initialized storage, so there is no constructor, no
// thread-local storage and nothing to undo when the library is unloaded.
// Two threads making the first call at once both read cpuid and store the
// same value; any later call is one load and a branch the processor
// predicts.
#include <atomic>

#include "math/functions.h"
#include "platform/cpu_features.h"

namespace vantrel::math {

// The functions of each set (defined in the units of src/math), one for
// each listed function.
#define VANTREL_KERNEL_SET_DECLARATIONS VANTREL_FOR_EACH_MATH_FUNCTION(VANTREL_DECLARE_IN_REGISTERS)

// Hidden, as every definition in the library is: a call known to bind
// inside it needs no PLT, which on i386 lets each function below end in a
// jump to its kernel rather than a call of it.
#pragma GCC visibility push(hidden)
namespace portable {
VANTREL_KERNEL_SET_DECLARATIONS
}
#if VANTREL_FMA_KERNELS_BUILT
namespace fma {
VANTREL_KERNEL_SET_DECLARATIONS
}
#endif
#pragma GCC visibility pop
#undef VANTREL_KERNEL_SET_DECLARATIONS

namespace {

#if VANTREL_FMA_KERNELS_BUILT
// 0 until the first call has read the processor, then 1 (portable) or
// 2 (fma).
constinit std::atomic<unsigned char> kernel_set{0};

bool use_fma() {
  unsigned char set = kernel_set.load(std::memory_order_relaxed);
  if (set == 0) [[unlikely]] {
    set = platform::processor_has_fma() ? 2 : 1;
    kernel_set.store(set, std::memory_order_relaxed);
  }
  return set == 2;
}
#define VANTREL_CALL(name, arguments) (use_fma() ? fma::name arguments : portable::name arguments)
#else
#define VANTREL_CALL(name, arguments) portable::name arguments
#endif

}  // namespace

#define VANTREL_DEFINE_MATH_FUNCTION(name, arity) \
  double name VANTREL_MATH_PARAMETERS_##arity { return VANTREL_CALL(name, VANTREL_MATH_ARGUMENTS_##arity); }
VANTREL_FOR_EACH_MATH_FUNCTION(VANTREL_DEFINE_MATH_FUNCTION)
#undef VANTREL_DEFINE_MATH_FUNCTION

// The entry points' forms: in the kernels' convention, so that each ends in
// a jump to its kernel with the arguments where they are.
namespace in_registers {
#define VANTREL_DEFINE_MATH_FUNCTION(name, arity)                    \
  VANTREL_IN_REGISTERS double name VANTREL_MATH_PARAMETERS_##arity { \
    return VANTREL_CALL(name, VANTREL_MATH_ARGUMENTS_##arity);       \
  }
VANTREL_FOR_EACH_MATH_FUNCTION(VANTREL_DEFINE_MATH_FUNCTION)
#undef VANTREL_DEFINE_MATH_FUNCTION
}  // namespace in_registers

#undef VANTREL_CALL

}  // namespace vantrel::math
