// The compiler settings every unit of the library needs, checked where it
// is compiled: results must be binary64 as written, and these builds would
// change them.  binary64.h includes this header, so every unit that
// computes in binary64 (all of src/math, and src/platform/internal.h's
// users) is checked; a unit that includes neither includes it directly.
#pragma once

#include <cfloat>

#if defined(__FAST_MATH__)
#error "vantrel must not be built with -ffast-math: it reorders and contracts arithmetic"
#endif
#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
#error "vantrel needs binary64 evaluation (FLT_EVAL_METHOD 0): on 32-bit x86 build with -msse2 -mfpmath=sse"
#endif
