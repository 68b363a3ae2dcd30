// Conversions between the host's integers, single-precision numbers and
// reals.  Integers become binary64 before use, so every division is a real
// division and every sum is a binary64 sum.
#include "platform/fp_environment.h"
#include "platform/internal.h"

namespace {

// A divisor or multiplier of 0 means 1.
double nonzero(int32_t factor) { return factor == 0 ? 1.0 : static_cast<double>(factor); }

// The entry points' bodies, run in the default floating-point environment
// (platform/fp_environment.h).
[[gnu::noinline]] int32_t to_integer(int32_t *p1, uint32_t p2, const double *p3, int32_t p4) {
  const double product = (vantrel::float_from_bits(p2) + vantrel::load_real(p3)) * nonzero(p4);
  // Converting a double whose truncation does not fit is undefined in C++,
  // so the range is checked first; NaN fails both comparisons.
  if (product > -2147483649.0 && product < 2147483648.0) {
    vantrel::store_cell(p1, static_cast<int32_t>(product));
  } else {
    vantrel::store_cell(p1, INT32_MIN);
  }
  return 0;
}

[[gnu::noinline]] int32_t to_single(float *p1, int32_t p2, const double *p3, int32_t p4) {
  const double a = vantrel::load_real(p3);
  // The NaN rule (platform/internal.h) on the sum; the conversion then keeps the
  // sign and the leading payload bits.
  const double sum = vantrel::nan_ruled((static_cast<double>(p2) / nonzero(p4)) + a, a);
  // IEEE conversion: to nearest, ties to even, infinity beyond the range.
  vantrel::store_cell(p1, static_cast<float>(sum));
  return 0;
}

[[gnu::noinline]] int32_t to_double(double *p1, uint32_t p2, int32_t p3, int32_t p4) {
  const double single = vantrel::float_from_bits(p2);
  vantrel::store_real(p1, 0, vantrel::nan_ruled((static_cast<double>(p3) / nonzero(p4)) + single, single));
  return 0;
}

}  // namespace

extern "C" {

int32_t VANTREL_CALL efint(int32_t *p1, uint32_t p2, const double *p3, int32_t p4) {
  return vantrel::in_default_environment<to_integer>(p1, p2, p3, p4);
}

int32_t VANTREL_CALL efloat(float *p1, int32_t p2, const double *p3, int32_t p4) {
  return vantrel::in_default_environment<to_single>(p1, p2, p3, p4);
}

int32_t VANTREL_CALL edouble(double *p1, uint32_t p2, int32_t p3, int32_t p4) {
  return vantrel::in_default_environment<to_double>(p1, p2, p3, p4);
}

}  // extern "C"
