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

#include "internal.h"

namespace {

using vantrel::load_real;
using vantrel::store_real;

struct Point {
  double x, y, z;
};

// Selectors 1 to 6 of eftrigon on an angle already in radians.
double forward_function(int32_t selector, double radians) {
  switch (selector) {
    case 1: return std::sin(radians);
    case 2: return std::cos(radians);
    case 3: return std::tan(radians);
    case 4: return std::sinh(radians);
    case 5: return std::cosh(radians);
    default: return std::tanh(radians);  // 6
  }
}

// Selector 7 of eftrigon: (radius, azimuth, elevation), angles in radians.
// The azimuth turns from the x axis toward the y axis, the elevation from
// the x-y plane toward the z axis.
Point from_spherical(double radius, double azimuth, double elevation) {
  const double radius_in_plane = std::cos(elevation) * radius;
  return {radius_in_plane * std::cos(azimuth), radius_in_plane * std::sin(azimuth),
          std::sin(elevation) * radius};
}

// Selectors 1 to 3 of efarctrigon: the angle in radians.
double inverse_function(int32_t selector, double a) {
  switch (selector) {
    case 1: return std::asin(a);
    case 2: return std::acos(a);
    default: return std::atan(a);  // 3
  }
}

}  // namespace

extern "C" {

int32_t VANTREL_CALL eftrigon(double *p1, int32_t p2, const double *p3, int32_t p4) {
  const double k = vantrel::to_radians_factor(p4);
  switch (p2) {
    case 0: store_real(p1, 0, k * load_real(p3)); break;
    case 1: case 2: case 3: case 4: case 5: case 6: store_real(p1, 0, forward_function(p2, k * load_real(p3))); break;
    case 7: {
      const double radius = load_real(p3, 0), azimuth = k * load_real(p3, 1), elevation = k * load_real(p3, 2);
      const Point point = from_spherical(radius, azimuth, elevation);
      store_real(p1, 0, point.x);
      store_real(p1, 1, point.y);
      store_real(p1, 2, point.z);
      break;
    }
    case 8: {
      const double radius = load_real(p3, 0), angle = k * load_real(p3, 1);
      const double x = std::cos(angle) * radius;
      const double y = std::sin(angle) * radius;
      store_real(p1, 0, x);
      store_real(p1, 1, y);
      break;
    }
    default: break;  // outside 0..8: nothing is written
  }
  return 0;
}

int32_t VANTREL_CALL efarctrigon(double *p1, int32_t p2, const double *p3, int32_t p4) {
  const double k = vantrel::from_radians_factor(p4);
  switch (p2) {
    case 0: store_real(p1, 0, k * load_real(p3)); break;
    case 1: case 2: case 3: store_real(p1, 0, inverse_function(p2, load_real(p3)) * k); break;
    // The pair is in atan2's order: ordinate first.
    case 4: store_real(p1, 0, std::atan2(load_real(p3, 0), load_real(p3, 1)) * k); break;
    case 5: {
      const double x = load_real(p3, 0), y = load_real(p3, 1), z = load_real(p3, 2);
      const double radius = std::sqrt(((x * x) + (y * y)) + (z * z));
      const double azimuth = std::atan2(y, x) * k;
      const double elevation = std::atan2(z, std::sqrt((x * x) + (y * y))) * k;
      store_real(p1, 0, radius);
      store_real(p1, 1, azimuth);
      store_real(p1, 2, elevation);
      break;
    }
    case 6: {
      const double x = load_real(p3, 0), y = load_real(p3, 1);
      const double radius = std::sqrt((x * x) + (y * y));
      const double angle = std::atan2(y, x) * k;
      store_real(p1, 0, radius);
      store_real(p1, 1, angle);
      break;
    }
    default: break;  // outside 0..6: nothing is written
  }
  return 0;
}

}  // extern "C"
