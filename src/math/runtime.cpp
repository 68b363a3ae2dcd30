// VANTREL_RUNTIME_MATH: the platform runtime's functions in place of the
// library's own, for a host that must reproduce the runtime's results (on
// 32-bit Windows those of msvcrt.dll, see src/platform/msvcrt_math.cpp).
#include <cmath>

#include "math/core/guards.h"
#include "math/functions.h"

namespace vantrel::math {

double exp(double x) { return std::exp(x); }
double log(double x) { return std::log(x); }
double log10(double x) { return std::log10(x); }
double pow(double x, double y) { return std::pow(x, y); }

double sin(double x) { return std::sin(x); }
double cos(double x) { return std::cos(x); }
double tan(double x) { return std::tan(x); }
double sinh(double x) { return std::sinh(x); }
double cosh(double x) { return std::cosh(x); }
double tanh(double x) { return std::tanh(x); }

double asin(double x) { return std::asin(x); }
double acos(double x) { return std::acos(x); }
double atan(double x) { return std::atan(x); }
double atan2(double y, double x) { return std::atan2(y, x); }

}  // namespace vantrel::math
