// Baselines that stand where the library stands: functions of the entry
// points' four-argument signature in a shared library of their own, built
// with the library's flags, so that a call into vantrel is compared with a
// call into another shared library (a baseline inside the benchmark
// executable moved by a nanosecond from build to build with its placement).
#pragma once

#include <cstdint>

#include "library.h"

extern "C" {
// B + A, the operands at p3 and p4.
int HOST_ENTRY_CALL baseline_add_reals(std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                                       std::intptr_t p4);
// sin(k * A) with k = 2*pi / p4, formed on every call as the library forms it.
int HOST_ENTRY_CALL baseline_sine_in_units(std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                                           std::intptr_t p4);
// glibc's mathematical functions behind the signatures of the library's
// entry points, each operand read and the result stored as the entry point
// does, so that a function reached through its entry point is compared with
// glibc's reached the same way (bench/entry_cases.cpp):
// - efpow's: exp(X) for n = 0, else pow(X, Y / n), X at p2, Y at p3, n p4;
// - efmonomial selector 0's: log(A) for n = 0, else log10(A) * n;
// - eftrigon's selectors 1 to 6: sin, cos, tan, sinh, cosh, tanh of k * A,
//   k = 2*pi / p4 (1 for p4 = 0);
// - efarctrigon's selectors 1 to 4: asin, acos, atan of A, atan2 of the
//   pair (ordinate, abscissa), times k = p4 / (2*pi) (1 for p4 = 0).
int HOST_ENTRY_CALL baseline_power(std::intptr_t p1, std::intptr_t p2, std::intptr_t p3, std::intptr_t p4);
int HOST_ENTRY_CALL baseline_logarithm(std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                                       std::intptr_t p4);
int HOST_ENTRY_CALL baseline_trigon(std::intptr_t p1, std::intptr_t p2, std::intptr_t p3, std::intptr_t p4);
int HOST_ENTRY_CALL baseline_arctrigon(std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                                       std::intptr_t p4);
// fast_float::from_chars with efcnv's interface: the real of the
// NUL-terminated text at p2 stored at p1, paying for strlen.
int HOST_ENTRY_CALL baseline_fast_float_terminated(std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                                                   std::intptr_t p4);
}
