// The accurate path's shared parts: the two precisions of Ziv's strategy,
// the driver that escalates from one to the other, and the kernels that
// more than one function family uses (each defined, and instantiated for
// both precisions, in its family's file).
//
// Precisions: 7 limbs (224 bits) first, then 16 limbs (512 bits).  Every
// function states a relative error bound 2^-(32N - m) for its result at N
// limbs, m between 20 and 30.  The hardest binary64 cases known for exp,
// log, sin, cos and tan need about 2^-(53 + 70) (Lefevre and Muller,
// "Worst cases for correct rounding of the elementary functions in double
// precision", ARITH 15, 2001): 224 - 30 = 194 bits decides them all at the
// first precision.  The second is for pow, whose worst cases are not all
// known, and for anything the first leaves undecided; if even 512 bits
// leave the rounding open, the result is the even neighbour of the
// midpoint, which is right when the exact value is that midpoint.
//
// Stack: a number of 16 limbs takes 72 bytes.  The deepest call chain
// (pow at 16 limbs: the logarithm, a reciprocal, an addition) uses 2.6 KB
// on i386, 2.5 KB with mingw-w64 and 2.3 KB on x86-64 (GCC 12 -O2,
// -fcallgraph-info=su); the 7-limb pass returns before the 16-limb one
// starts.
#pragma once

#include <type_traits>

#include "math/accurate/multiprecision.h"

namespace vantrel::math::accurate {

inline constexpr int first_limbs = 7;
inline constexpr int last_limbs = 16;

// Each function at N limbs, for an argument past its special cases (as
// stated beside it): the rounding of an approximation and whether it is
// decided.  The functions try first_limbs and then last_limbs; the tests
// call each precision on its own.
template <int N>
rounding exp_at(double x);  // 0 < |x| <= 746
template <int N>
rounding log_at(double x);  // 0 < x < inf, x != 1
template <int N>
rounding log10_at(double x);  // as log, x not a power of ten
template <int N>
rounding pow_at(double a, double y, bool negative);  // 0 < a < inf, y finite; sign
template <int N>
rounding sin_at(double x);  // finite, nonzero
template <int N>
rounding cos_at(double x);  // finite, nonzero
template <int N>
rounding tan_at(double x);  // finite, nonzero
template <int N>
rounding sinh_at(double x);  // 0 < |x| <= 711
template <int N>
rounding cosh_at(double x);  // 0 < |x| <= 711
template <int N>
rounding tanh_at(double x);  // 0 < |x| < 22
template <int N>
rounding asin_at(double x);  // 0 < |x| <= 1
template <int N>
rounding acos_at(double x);  // |x| <= 1, x != 1
template <int N>
rounding atan_at(double x);  // finite, nonzero
template <int N>
rounding atan2_at(double y, double x);  // both finite, nonzero

// The first precision's result when it is decided, else the last's.
template <class... Arguments>
double correctly_rounded(rounding (*first)(Arguments...), rounding (*last)(Arguments...),
                         std::type_identity_t<Arguments>... arguments) {
  const rounding attempt = first(arguments...);
  if (attempt.decided) return attempt.value;
  return last(arguments...).value;
}

// e^t = 2^k (1 + expm1_of_rest), for |t| < 1100; t is taken with three
// more limbs than the result so that t - k ln 2 keeps N limbs of the rest.
// expm1_of_rest has a relative error below 2^(10 - 32N), and its absolute
// error, which is what 1 + expm1_of_rest sees, is below 2^(10 - 32N) too.
template <int N>
struct exponential_split {
  int k;
  multiprecision<N> expm1_of_rest;
};
template <int N>
exponential_split<N> split_exponential(const multiprecision<N + 3> &t);

// log x for a finite x > 0, relative error below 2^(9 - 32N).
template <int N>
multiprecision<N> logarithm(double x);

}  // namespace vantrel::math::accurate
