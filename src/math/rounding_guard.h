// Round to nearest for the length of one function call, whatever the
// caller has set.
//
// The functions' fast paths are built on error-free transforms (two_sum,
// Dekker's product), exact only when every binary64 operation rounds to
// nearest, and their subnormal results need gradual underflow.  A host may
// have set another SSE rounding mode, or flush-to-zero and
// denormals-are-zero (some graphics and audio runtimes do).  Three binary64
// additions tell whether the mode is the default: 1 + 1.5 * 2^-53 rounds up
// only to nearest or upward, -1 - 1.5 * 2^-53 rounds away from zero only to
// nearest or downward, and 2^-1074 + 2^-1074 is zero only under
// flush-to-zero or denormals-are-zero.  They cost less than reading MXCSR
// and run beside the function's own work, the branch on them being
// predicted.  Only when they fail is MXCSR read, the mode switched to
// nearest with gradual underflow, the function run, and the caller's mode
// put back, keeping the exception flags the call raised.  The x87 control
// word needs nothing: the code is SSE2 only, and loading and storing a
// binary64 value through st(0) (the i386 return convention) is exact under
// any precision.
//
// Usage: return with_round_to_nearest(exp_in_round_to_nearest, x);
// where the callee is [[gnu::noinline]], so that the compiler cannot move
// its arithmetic across the mode switch (it knows nothing of the mode).
#pragma once

#if defined(__SSE2__) || defined(__x86_64__) || defined(_M_X64)
#include <emmintrin.h>
#define VANTREL_MATH_SSE_MODE 1
#else
#include <cfenv>
#endif

namespace vantrel::math {

#if defined(VANTREL_MATH_SSE_MODE)

// MXCSR: rounding control (bits 13-14), flush-to-zero (15) and
// denormals-are-zero (6).  All zero is round to nearest with gradual
// underflow, the default.
inline constexpr unsigned mxcsr_control_bits = 0x6000u | 0x8000u | 0x0040u;
// The sticky exception flags, bits 0-5.
inline constexpr unsigned mxcsr_flag_bits = 0x003Fu;

// The three additions above, the first two in one vector addition, the
// third twice over in another, and one test of the three comparisons
// (the last one "not zero", which a flushed or denormals-are-zero sum
// fails); the operands are hidden from the compiler, which would
// otherwise fold them assuming the default mode.
inline bool in_default_mode() {
  __m128d above_half = _mm_set_pd(-0x1.8p-53, 0x1.8p-53);
  __m128d least = _mm_set1_pd(0x1p-1074);
  __asm__("" : "+x"(above_half), "+x"(least));
  const __m128d sums = _mm_add_pd(_mm_set_pd(-1.0, 1.0), above_half);
  const __m128d nearest = _mm_cmpeq_pd(sums, _mm_set_pd(-0x1.0000000000001p+0, 0x1.0000000000001p+0));
  const __m128d gradual = _mm_cmpneq_pd(_mm_add_pd(least, least), _mm_setzero_pd());
  return _mm_movemask_pd(_mm_and_pd(nearest, gradual)) == 3;
}

template <typename Function, typename... Arguments>
inline double with_round_to_nearest(Function function, Arguments... arguments) {
  if (in_default_mode()) [[likely]]
    return function(arguments...);
  const unsigned caller = _mm_getcsr();
  _mm_setcsr(caller & ~mxcsr_control_bits);
  const double result = function(arguments...);
  _mm_setcsr(caller | (_mm_getcsr() & mxcsr_flag_bits));
  return result;
}

#else

// Elsewhere the standard interface; no flush-to-zero to undo.
template <typename Function, typename... Arguments>
inline double with_round_to_nearest(Function function, Arguments... arguments) {
  const int caller = std::fegetround();
  if (caller == FE_TONEAREST) [[likely]]
    return function(arguments...);
  std::fesetround(FE_TONEAREST);
  const double result = function(arguments...);
  std::fesetround(caller);
  return result;
}

#endif

}  // namespace vantrel::math
