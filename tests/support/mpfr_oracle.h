// MPFR as the oracle of the mathematical functions: the exact result
// rounded once to binary64 (to nearest, ties to even), subnormals included.
#pragma once

#include <mpfr.h>

#include "bits.h"
#include "math_function.h"

namespace vantrel_test {

using mpfr_unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
using mpfr_binary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

// binary64's exponent range in MPFR's convention (significand in [1/2, 1)):
// the largest finite value is below 2^1024, the least subnormal 2^-1074.
struct binary64_range {
  binary64_range() {
    saved_min = mpfr_get_emin();
    saved_max = mpfr_get_emax();
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
  }
  ~binary64_range() {
    mpfr_set_emin(saved_min);
    mpfr_set_emax(saved_max);
  }
  mpfr_exp_t saved_min, saved_max;
};

inline double mpfr_reference(mpfr_unary f, double x) {
  binary64_range range;
  mpfr_t a, r;
  mpfr_init2(a, 53);
  mpfr_init2(r, 53);
  mpfr_set_d(a, x, MPFR_RNDN);
  const int inexact = f(r, a, MPFR_RNDN);
  mpfr_subnormalize(r, inexact, MPFR_RNDN);
  const double result = mpfr_get_d(r, MPFR_RNDN);
  mpfr_clears(a, r, nullptr);
  return result;
}

inline double mpfr_reference(mpfr_binary f, double x, double y) {
  binary64_range range;
  mpfr_t a, b, r;
  mpfr_init2(a, 53);
  mpfr_init2(b, 53);
  mpfr_init2(r, 53);
  mpfr_set_d(a, x, MPFR_RNDN);
  mpfr_set_d(b, y, MPFR_RNDN);
  const int inexact = f(r, a, b, MPFR_RNDN);
  mpfr_subnormalize(r, inexact, MPFR_RNDN);
  const double result = mpfr_get_d(r, MPFR_RNDN);
  mpfr_clears(a, b, r, nullptr);
  return result;
}

// MPFR's function of the same name, rounded as above, as a descriptor:
// mpfr_functions[i] is the oracle of library_functions[i].
template <mpfr_unary f>
double correctly_rounded_1(double a) {
  return mpfr_reference(f, a);
}
template <mpfr_binary f>
double correctly_rounded_2(double a, double b) {
  return mpfr_reference(f, a, b);
}
#define VANTREL_TEST_MPFR_ROW(name, arity) \
  {#name, arity, VANTREL_TEST_POINTERS_##arity(correctly_rounded_##arity<mpfr_##name>)},
inline constexpr math_function mpfr_functions[] = {VANTREL_FOR_EACH_MATH_FUNCTION(VANTREL_TEST_MPFR_ROW)};
#undef VANTREL_TEST_MPFR_ROW

}  // namespace vantrel_test
