// The switch into the entry points' floating-point environment and back,
// for a caller in another state (platform/fp_environment.h says what comes back).
#include "platform/fp_environment.h"

namespace vantrel {

caller_environment enter_default_environment() {
  caller_environment caller{};
#if defined(VANTREL_HAVE_MXCSR)
  caller.mxcsr = _mm_getcsr();
  // The caller's flags stay set: leave_default_environment keeps them.
  _mm_setcsr(mxcsr_default | (caller.mxcsr & mxcsr_flags));
#else
  caller.rounding = std::fegetround();
  std::fesetround(FE_TONEAREST);
#endif
#if defined(__i386__)
  caller.x87_unmasked = (x87_control() & x87_masks) != x87_masks;
  if (caller.x87_unmasked) {
    // fnstenv also masks every x87 exception (precision and rounding stay
    // the caller's); fnclex then clears the flags, so that a flag the
    // caller left set with its exception unmasked is not reported at the
    // library's first x87 instruction.  Both are the non-waiting forms,
    // which report nothing themselves.
    __asm__ volatile("fnstenv %0\n\tfnclex" : "=m"(caller.x87_environment) : : "memory");
  }
#endif
  return caller;
}

void leave_default_environment(const caller_environment &caller) {
#if defined(__i386__)
  if (caller.x87_unmasked) {
    // The caller's control and status words as they were: the flags the
    // call raised go, and nothing the caller had not left pending is.
    __asm__ volatile("fldenv %0" : : "m"(caller.x87_environment) : "memory");
  }
#endif
#if defined(VANTREL_HAVE_MXCSR)
  // The caller's control bits, its flags and the ones the call raised.
  _mm_setcsr((caller.mxcsr & ~mxcsr_flags) | (_mm_getcsr() & mxcsr_flags));
#else
  std::fesetround(caller.rounding);
#endif
}

}  // namespace vantrel
