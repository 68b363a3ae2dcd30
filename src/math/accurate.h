// The accurate path of the correctly rounded functions: multi-precision
// evaluation, slow (microseconds), for the rare arguments whose rounding a
// function's fast path cannot decide.  Each returns the correctly rounded
// (to nearest, ties to even) binary64 result for every binary64 argument.
//
// pow's exact and midpoint results cannot be decided by any finite
// precision; the caller detects them first (src/math/pow/pow.cpp), and
// accurate::pow may assume that the result is neither.
#pragma once

namespace vantrel::math::accurate {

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

}  // namespace vantrel::math::accurate
