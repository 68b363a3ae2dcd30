// Circular and hyperbolic functions in the caller's angle unit, and the
// conversions between Cartesian, polar and spherical coordinates.
//
// The unit count p4 is the number of the caller's units in a full turn, 0
// meaning radians.  Each formula is evaluated as written in binary64, with
// sqrt of a sum of squares rather than hypot, so the results are bit for
// bit those of the written formula with the C runtime's functions.
//
// The coordinate conversions take every operand element into locals before
// they write: the result variable may be the operand itself, or overlap it
// by an element, and the later elements must still see the operand as it
// was.  The one-real selectors read their operand once, before the write.
#include <cmath>

#include "math/core/binary64.h"
#include "math/functions.h"
#include "platform/fp_environment.h"
#include "platform/internal.h"

namespace {

using vantrel::load_real;
using vantrel::nan_ruled;
using vantrel::store_real;
using vantrel::math::square_root;

// Selector 7 of eftrigon: (radius, azimuth, elevation) to (x, y, z).  The
// azimuth turns from the x axis toward the y axis, the elevation from the
// x-y plane toward the z axis.  Kept out of line, like selector 8, so that
// the one-real selectors run without the registers and frame that several
// calls of sin and cos need.
[[gnu::noinline]] void spherical_to_cartesian(double *p1, const double *p3, double k) {
  const double a0 = load_real(p3, 0), a1 = load_real(p3, 1), a2 = load_real(p3, 2);
  const double radius = a0, azimuth = k * a1, elevation = k * a2;
  const double radius_in_plane = vantrel::math::in_registers::cos(elevation) * radius;
  const double x = radius_in_plane * vantrel::math::in_registers::cos(azimuth);
  const double y = radius_in_plane * vantrel::math::in_registers::sin(azimuth);
  const double z = vantrel::math::in_registers::sin(elevation) * radius;
  store_real(p1, 0, nan_ruled(x, a0, a1, a2));
  store_real(p1, 1, nan_ruled(y, a0, a1, a2));
  store_real(p1, 2, nan_ruled(z, a0, a2));
}

// Selector 8 of eftrigon: (radius, angle) to (x, y).
[[gnu::noinline]] void polar_to_cartesian(double *p1, const double *p3, double k) {
  const double a0 = load_real(p3, 0), a1 = load_real(p3, 1);
  const double radius = a0, angle = k * a1;
  const double x = vantrel::math::in_registers::cos(angle) * radius;
  const double y = vantrel::math::in_registers::sin(angle) * radius;
  store_real(p1, 0, nan_ruled(x, a0, a1));
  store_real(p1, 1, nan_ruled(y, a0, a1));
}

// Selectors 1 to 3 of efarctrigon: the angle in radians.
double inverse_function(int32_t selector, double a) {
  switch (selector) {
    case 1: return vantrel::math::in_registers::asin(a);
    case 2: return vantrel::math::in_registers::acos(a);
    case 3: return vantrel::math::in_registers::atan(a);
    default: vantrel::unreachable();  // efarctrigon sends only 1 to 3
  }
}

// The functions of selectors 1 to 6 of eftrigon.
double forward_function(int32_t selector, double angle) {
  switch (selector) {
    case 1: return vantrel::math::in_registers::sin(angle);
    case 2: return vantrel::math::in_registers::cos(angle);
    case 3: return vantrel::math::in_registers::tan(angle);
    case 4: return vantrel::math::in_registers::sinh(angle);
    case 5: return vantrel::math::in_registers::cosh(angle);
    case 6: return vantrel::math::in_registers::tanh(angle);
    default: vantrel::unreachable();  // eftrigon sends only 1 to 6
  }
}

// The entry points' bodies, run in the default floating-point environment
// (platform/fp_environment.h).  Each real result goes through the NaN rule with the
// operand elements it reads.
[[gnu::noinline]] int32_t trigon(double *p1, int32_t p2, const double *p3, int32_t p4) {
  const double k = vantrel::to_radians_factor(p4);
  switch (p2) {
    case 0: {
      const double a = load_real(p3);
      store_real(p1, 0, nan_ruled(k * a, a));
      break;
    }
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6: {
      const double a = load_real(p3);
      store_real(p1, 0, nan_ruled(forward_function(p2, k * a), a));
      break;
    }
    case 7: spherical_to_cartesian(p1, p3, k); break;
    case 8: polar_to_cartesian(p1, p3, k); break;
    default: break;  // outside 0..8: nothing is written
  }
  return 0;
}

[[gnu::noinline]] int32_t arctrigon(double *p1, int32_t p2, const double *p3, int32_t p4) {
  const double k = vantrel::from_radians_factor(p4);
  switch (p2) {
    case 0: {
      const double a = load_real(p3);
      store_real(p1, 0, nan_ruled(k * a, a));
      break;
    }
    case 1:
    case 2:
    case 3: {
      const double a = load_real(p3);
      store_real(p1, 0, nan_ruled(inverse_function(p2, a) * k, a));
      break;
    }
    // The pair is in atan2's order: ordinate first.
    case 4: {
      const double a0 = load_real(p3, 0), a1 = load_real(p3, 1);
      store_real(p1, 0, nan_ruled(vantrel::math::in_registers::atan2(a0, a1) * k, a0, a1));
      break;
    }
    case 5: {
      const double x = load_real(p3, 0), y = load_real(p3, 1), z = load_real(p3, 2);
      const double radius = square_root(((x * x) + (y * y)) + (z * z));
      const double azimuth = vantrel::math::in_registers::atan2(y, x) * k;
      const double elevation = vantrel::math::in_registers::atan2(z, square_root((x * x) + (y * y))) * k;
      store_real(p1, 0, nan_ruled(radius, x, y, z));
      store_real(p1, 1, nan_ruled(azimuth, x, y));
      store_real(p1, 2, nan_ruled(elevation, x, y, z));
      break;
    }
    case 6: {
      const double x = load_real(p3, 0), y = load_real(p3, 1);
      const double radius = square_root((x * x) + (y * y));
      const double angle = vantrel::math::in_registers::atan2(y, x) * k;
      store_real(p1, 0, nan_ruled(radius, x, y));
      store_real(p1, 1, nan_ruled(angle, x, y));
      break;
    }
    default: break;  // outside 0..6: nothing is written
  }
  return 0;
}

}  // namespace

extern "C" {

int32_t VANTREL_CALL eftrigon(double *p1, int32_t p2, const double *p3, int32_t p4) {
  return vantrel::in_default_environment<trigon>(p1, p2, p3, p4);
}

int32_t VANTREL_CALL efarctrigon(double *p1, int32_t p2, const double *p3, int32_t p4) {
  return vantrel::in_default_environment<arctrigon>(p1, p2, p3, p4);
}

}  // extern "C"
