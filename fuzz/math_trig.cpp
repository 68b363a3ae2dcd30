// sin, cos, tan, sinh, cosh and tanh against MPFR: every result must be the
// correctly rounded one, bit for bit (any NaN for a NaN).
//
// Input: 8 bytes of the argument's bit pattern; a 9th byte chooses a way of
// making arguments denser where the functions are hardest:
//   bit 0: scale the argument into |x| < 2 pi (the circular functions'
//          usual range), keeping its low bits;
//   bit 1: move it next to a multiple of pi/2 (k pi/2 rounded, plus a few
//          ulps), where the reduction cancels;
//   bit 2: scale it into |x| < 32 (the hyperbolic functions' usual range);
//   bit 4: move it next to a multiple of pi/256 below 2^22.7 (k < 2^29),
//          where the first stage of the circular functions reduces and r
//          cancels (it ends at 2^22).
// Each input checks all six functions.
#include <mpfr.h>

#include <algorithm>
#include <cstdio>

#include "fuzz_support.h"
#include "library_functions.h"
#include "mpfr_oracle.h"

namespace {

using vantrel_test::math_function_index;

// The six functions each input checks, by their places in the list.
constexpr std::size_t checked[] = {math_function_index("sin"),  math_function_index("cos"),
                                   math_function_index("tan"),  math_function_index("sinh"),
                                   math_function_index("cosh"), math_function_index("tanh")};

// The binary64 nearest to k pi / 2^shift, moved by `ulps` units in the
// last place.
double near_multiple_of_pi(std::uint64_t k, unsigned long shift, int ulps) {
  mpfr_t m;
  mpfr_init2(m, 1200);
  mpfr_const_pi(m, MPFR_RNDN);
  mpfr_mul_ui(m, m, static_cast<unsigned long>(k), MPFR_RNDN);
  mpfr_div_2ui(m, m, shift, MPFR_RNDN);
  double x = mpfr_get_d(m, MPFR_RNDN);
  mpfr_clear(m);
  for (; ulps > 0; --ulps) x = std::nextafter(x, INFINITY);
  for (; ulps < 0; ++ulps) x = std::nextafter(x, 0.0);
  return x;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  std::uint8_t input[8] = {};
  std::memcpy(input, data, std::min(size, sizeof input));
  double x;
  std::memcpy(&x, input, sizeof x);
  const std::uint8_t mode = size > sizeof input ? data[sizeof input] : 0;
  std::uint64_t bits;
  std::memcpy(&bits, input, sizeof bits);
  if ((mode & 1) != 0)
    x = std::ldexp(static_cast<double>(bits & 0xFFFFFFFFFFFFFull), -52) * 6.283185307179586;
  if ((mode & 2) != 0) {
    // k up to 2^40, and 2^(k's top bits) beyond for the long reduction.
    const std::uint64_t k = (bits >> 8) & 0xFFFFFFFFFFull;
    x = near_multiple_of_pi(k | 1u, 1, static_cast<int>(bits & 7u) - 3);
  }
  if ((mode & 16) != 0)
    x = near_multiple_of_pi((bits >> 8) & 0x1FFFFFFFu, 8, static_cast<int>(bits & 15u) - 8);
  if ((mode & 4) != 0) x = std::ldexp(static_cast<double>(bits & 0xFFFFFFFFFFFFFull), -52) * 32.0;
  if ((mode & 8) != 0) x = -x;

  for (const std::size_t f : checked) {
    const double got = vantrel_test::library_functions[f](x);
    const double expected = vantrel_test::mpfr_functions[f](x);
    if (!vantrel_test::same_result(got, expected)) {
      std::fprintf(stderr, "%s(%a) = %a, correctly rounded %a\n", vantrel_test::library_functions[f].name, x,
                   got, expected);
      vantrel_fuzz::fail("not correctly rounded");
    }
  }
  return 0;
}
