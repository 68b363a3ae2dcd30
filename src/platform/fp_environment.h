// The floating-point environment every entry point computes in, whatever
// the host has set: round to nearest, gradual underflow (no flush-to-zero,
// no denormals-are-zero), every exception masked, in SSE2 and, on 32-bit
// x86, in the x87 unit.
//
// Why each part matters: results are the binary64 values of their formulas
// rounded to nearest, and the functions' fast paths are error-free
// transforms (two_sum, Dekker's product) that are exact only then; a
// subnormal operand or result needs gradual underflow; a host may unmask
// exceptions (some Windows toolchains start programs with invalid
// operation, division by zero and overflow unmasked), and 1 / 0 must give
// infinity, not end the process.  On 32-bit x86 a binary64 value returned
// on st(0), the i386 convention, is loaded there, and an sNaN raises
// invalid operation on that load (a denormal, the denormal exception).  The
// x87 precision and rounding control play no part: the library computes in
// SSE2 alone (cmake/check_x87.cmake fails the build on any x87 instruction
// that rounds).  So they are left as the caller set them: Linux's default
// word (64-bit precision) then costs nothing.
//
// Cost: the default path reads MXCSR (and on 32-bit x86 the x87 control
// word) and compares; only a caller in another state pays for the switch,
// made by run_in_default_environment, and for putting its state back.
//
// What comes back to the caller:
// - Control bits (MXCSR's rounding, flush-to-zero, denormals-are-zero and
//   masks; the whole x87 control word): exactly the caller's.
// - MXCSR's exception flags: the caller's stay set, and those the call
//   raised are added, as after any SSE arithmetic.  Which ones a call
//   raises is not specified (the functions' exactness tests raise inexact
//   and underflow on exact results).  A set flag never traps afterwards:
//   SSE exceptions are reported only by the instruction that raises them.
// - The x87 status word: when the caller had every x87 exception masked,
//   the call may add flags (invalid and denormal from loads through
//   st(0)); when it had one unmasked, the call puts back its whole x87
//   environment as it was, so that no exception is pending at the caller's
//   next x87 instruction.
//
// Usage: an entry point's body is a function of its own, marked
// [[gnu::noinline]] so that no arithmetic of it can be moved to the caller's
// side of the switch (the compiler knows nothing of the environment), and
// the exported function is
//   return vantrel::in_default_environment<body>(p1, p2, p3, p4);
#pragma once

#include <cstdint>
#include <type_traits>

#if defined(__SSE2__) || defined(__x86_64__)
#include <xmmintrin.h>
#define VANTREL_HAVE_MXCSR 1
#else
#include <cfenv>
#endif

namespace vantrel {

#if defined(VANTREL_HAVE_MXCSR)
// MXCSR: flags in bits 0-5, denormals-are-zero 6, masks 7-12, rounding
// 13-14, flush-to-zero 15.  The default: every mask set, nothing else.
inline constexpr unsigned mxcsr_flags = 0x003Fu;
inline constexpr unsigned mxcsr_default = 0x1F80u;
#endif

#if defined(__i386__)
// x87 control word: the exception masks in bits 0-5.
inline constexpr std::uint16_t x87_masks = 0x003Fu;

inline std::uint16_t x87_control() {
  std::uint16_t word;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}
#endif

// Whether the caller's state is already the one the entry points compute in.
inline bool environment_is_default() {
#if defined(VANTREL_HAVE_MXCSR)
  bool same = (_mm_getcsr() & ~mxcsr_flags) == mxcsr_default;
#if defined(__i386__)
  same &= (x87_control() & x87_masks) == x87_masks;
#endif
  return same;
#else
  return std::fegetround() == FE_TONEAREST;
#endif
}

// The caller's state, as enter_default_environment found it.
struct caller_environment {
#if defined(VANTREL_HAVE_MXCSR)
  unsigned mxcsr;
#else
  int rounding;
#endif
#if defined(__i386__)
  bool x87_unmasked;
  // fnstenv's 28 bytes: control, status and tag words, the last
  // instruction's and operand's addresses; kept when an x87 exception was
  // unmasked.
  std::uint32_t x87_environment[7];
#endif
};

caller_environment enter_default_environment();
void leave_default_environment(const caller_environment &caller);

// The body is a template argument, so that the switch takes the entry
// point's own arguments and nothing else: the entry point reaches it, or
// the body, with a jump.  (Passed as a fifth argument, the body's address
// made each 32-bit entry point take the PIC base and save four registers
// on every call, for the rare call that switches.)
// GCC's noipa keeps it apart from its callers' optimisation; clang (the
// fuzzers' and sanitizers' compiler) has no such attribute, and noinline
// is what the switch needs.
#if defined(__clang__)
#define VANTREL_NO_IPA
#else
#define VANTREL_NO_IPA gnu::noipa
#endif

template <auto body, typename... Arguments>
[[gnu::noinline, VANTREL_NO_IPA, gnu::cold]] int run_in_default_environment(Arguments... arguments) {
  const caller_environment caller = enter_default_environment();
  const int result = body(arguments...);
  leave_default_environment(caller);
  return result;
}

// Runs body in the default environment.  The result is an integer: a
// binary64 result would come back on st(0) on 32-bit x86, loaded under the
// caller's x87 control word again.
template <auto body, typename... Arguments>
inline int in_default_environment(Arguments... arguments) {
  static_assert(std::is_same_v<decltype(body(arguments...)), int>, "results come back as integers only");
  if (environment_is_default()) [[likely]]
    return body(arguments...);
  return run_in_default_environment<body>(arguments...);
}

}  // namespace vantrel
