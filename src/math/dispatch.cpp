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

// The fourteen functions of each set (defined in the units of src/math).
#define VANTREL_KERNEL_SET_DECLARATIONS \
  double exp(double x);                 \
  double log(double x);                 \
  double log10(double x);               \
  double pow(double x, double y);       \
  double sin(double x);                 \
  double cos(double x);                 \
  double tan(double x);                 \
  double sinh(double x);                \
  double cosh(double x);                \
  double tanh(double x);                \
  double asin(double x);                \
  double acos(double x);                \
  double atan(double x);                \
  double atan2(double y, double x);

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
#define VANTREL_CALL(name, ...) (use_fma() ? fma::name(__VA_ARGS__) : portable::name(__VA_ARGS__))
#else
#define VANTREL_CALL(name, ...) portable::name(__VA_ARGS__)
#endif

}  // namespace

double exp(double x) { return VANTREL_CALL(exp, x); }
double log(double x) { return VANTREL_CALL(log, x); }
double log10(double x) { return VANTREL_CALL(log10, x); }
double pow(double x, double y) { return VANTREL_CALL(pow, x, y); }
double sin(double x) { return VANTREL_CALL(sin, x); }
double cos(double x) { return VANTREL_CALL(cos, x); }
double tan(double x) { return VANTREL_CALL(tan, x); }
double sinh(double x) { return VANTREL_CALL(sinh, x); }
double cosh(double x) { return VANTREL_CALL(cosh, x); }
double tanh(double x) { return VANTREL_CALL(tanh, x); }
double asin(double x) { return VANTREL_CALL(asin, x); }
double acos(double x) { return VANTREL_CALL(acos, x); }
double atan(double x) { return VANTREL_CALL(atan, x); }
double atan2(double y, double x) { return VANTREL_CALL(atan2, y, x); }

#undef VANTREL_CALL

}  // namespace vantrel::math
