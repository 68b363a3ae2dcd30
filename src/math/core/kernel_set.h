// The set of kernels a unit of the functions' fast paths is compiled into.
// The fast paths are compiled twice: as `math::portable`, for every x86
// processor with SSE2, and as `math::fma`, with -mfma, for processors with
// fused multiply-add; src/math/dispatch.cpp picks one per call.  Each set is
// an inline namespace, so that the sources and the tests name everything as
// `math::...`, and the two sets' inline functions (two_product above all)
// never meet at the link under one name.
//
// Both sets are compiled with -ffp-contract=off: the only fused operations
// are the ones written below, each exact or within the bound of the
// separately rounded operations it replaces.
#pragma once

#ifndef VANTREL_KERNELS
#define VANTREL_KERNELS portable
#endif

namespace vantrel::math {
inline namespace VANTREL_KERNELS {

// Whether this set computes with fused multiply-adds.
#ifdef VANTREL_FMA_KERNELS
inline constexpr bool fused_kernels = true;
#else
inline constexpr bool fused_kernels = false;
#endif

// a * b + c, fused (one rounding) in the FMA set, two roundings in the
// portable one.  Only where a bound allows either: the fused result errs
// by at most u |ab + c| (u = 2^-53), while the separately rounded pair
// errs by up to u |ab| + u |ab + c| (plus u^2 |ab|), so a bound proved for
// the pair holds for the fused form too, and both sets meet it.
inline double multiply_add(double a, double b, double c) {
#ifdef VANTREL_FMA_KERNELS
  return __builtin_fma(a, b, c);
#else
  return a * b + c;
#endif
}

}  // namespace VANTREL_KERNELS
}  // namespace vantrel::math
