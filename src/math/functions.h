// The library's mathematical functions.  Each is correctly rounded: it
// returns the binary64 value nearest to the exact result (ties to even), for
// every binary64 argument.  Each assumes the environment the entry points
// set (src/platform/fp_environment.h): round to nearest with gradual underflow, the
// exceptions masked; a direct caller in another state gets no guarantee.
// Special values follow C's Annex F; a NaN argument gives a NaN (its payload
// is not specified: the entry points apply their NaN rule).  Nothing here
// sets errno or relies on the floating-point exception flags.
//
// Built with VANTREL_RUNTIME_MATH, the same names forward to the platform
// runtime's functions instead (src/math/runtime.cpp), for a host that must
// reproduce the runtime's results.
#pragma once

namespace vantrel::math {

double exp(double x);
double log(double x);
double log10(double x);
double pow(double x, double y);

double sin(double x);
double cos(double x);
double tan(double x);
double sinh(double x);
double cosh(double x);
double tanh(double x);

double asin(double x);
double acos(double x);
double atan(double x);
double atan2(double y, double x);

}  // namespace vantrel::math
