// The mathematical functions give the same bits whatever floating-point
// environment the caller has set (tests/support/fp_environments.h: each SSE
// rounding mode, flush-to-zero, denormals-are-zero, exceptions unmasked,
// and on 32-bit x86 each x87 rounding, precision (24, 53 and 64 bits;
// Direct3D 9 sets 24) and unmasked exceptions), on the main thread and on a
// new thread (under Wine a new thread starts with another x87 control
// word); no call changes the caller's control bits.
//
// Each row names a call and its correctly rounded result (from MPFR); a
// family of functions adds its rows to math_cases.  The calls go through
// the library's entry points, which set the environment the functions
// compute in; the test runs on every target, natively and under Wine.
#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bits.h"
#include "fp_environments.h"
#include "native_thread.h"
#include "vantrel.h"

namespace {

struct math_case {
  const char *name;
  double x, y;
  double expected;
  bool binary() const { return std::strcmp(name, "pow") == 0 || std::strcmp(name, "atan2") == 0; }
  double call() const;
};

// Each function through the entry point that reaches it with no other
// rounding: a unit count of 0 (the factor 1), a divisor of 1, n = 1 for
// log10 (log10(A) x 1), so that every environment is the entry point's to
// handle, as a host meets it.
double math_case::call() const {
  double out = 0;
  const double pair[2] = {x, y};
  const char *const trigon[] = {"sin", "cos", "tan", "sinh", "cosh", "tanh"};
  const char *const arctrigon[] = {"asin", "acos", "atan", "atan2"};
  for (int32_t i = 0; i < 6; ++i) {
    if (std::strcmp(name, trigon[i]) == 0) eftrigon(&out, i + 1, &x, 0);
  }
  for (int32_t i = 0; i < 4; ++i) {
    if (std::strcmp(name, arctrigon[i]) == 0) efarctrigon(&out, i + 1, pair, 0);
  }
  if (std::strcmp(name, "exp") == 0) efpow(&out, &x, &y, 0);
  if (std::strcmp(name, "pow") == 0) efpow(&out, &x, &y, 1);
  if (std::strcmp(name, "log") == 0) efmonomial(&out, 0, &x, 0);
  if (std::strcmp(name, "log10") == 0) efmonomial(&out, 0, &x, 1);
  return out;
}

// Rows whose reason is not obvious say why they are here.
const math_case math_cases[] = {
    {"exp", 0x1p+0, 0.0, 0x1.5bf0a8b145769p+1},          // e
    {"exp", -0x1.624p+9, 0.0, 0x0.e6cf6d08897acp-1022},  // a subnormal result: flush-to-zero would give 0
    {"exp", 0x1.0db1bb3ce1cd4p+9, 0.0, 0x1.20a51ddb15ba3p+778},  // the accurate path
    {"exp", 0x0.0000000000001p-1022, 0.0, 0x1p+0},  // a subnormal argument: denormals-are-zero would see 0
    {"exp", -0x1.3e9f4d7cd1e1ap+3, 0.0, 0x1.8d98d776019c4p-15},                     // usual range
    {"exp", 0x1.62e42fefa39efp+9, 0.0, 0x1.fffffffffff2ap+1023},                    // largest finite
    {"log", 0x1.4abc7ba8f30e8p+13, 0.0, 0x1.288bbb79bb7b4p+3},                      // the accurate path
    {"log", 0x0.0000000000018p-1022, 0.0, -0x1.72a189cf0df96p+9},                   // a subnormal argument
    {"log", 0x1.0000000000001p+0, 0.0, 0x1.fffffffffffffp-53},                      // next to 1
    {"log", 0x1.4p+3, 0.0, 0x1.26bb1bbb55516p+1},                                   // ln 10
    {"log10", 0x1.81f2410336024p+1, 0.0, 0x1.ead20dcf5ac54p-2},                     // the accurate path
    {"log10", 0x1p+1, 0.0, 0x1.34413509f79ffp-2},                                   // log10 2
    {"log10", 0x1.0f0cf064dd592p+73, 0.0, 0x1.6p+4},                                // exact: 22
    {"log10", 0x0.0000000000001p-1022, 0.0, -0x1.434e6420f4374p+8},                 // a subnormal argument
    {"pow", 0x1p+1, 0x1p-1, 0x1.6a09e667f3bcdp+0},                                  // sqrt 2
    {"pow", 0x1.9c3e4bff3a43bp+2, -0x1.1c9284e8bf6p+3, 0x1.12b1b456e4284p-24},      // the accurate path
    {"pow", 0x1.fffffffp+0, 0x1p+1, 0x1.ffffffep+1},                                // a midpoint
    {"pow", 0x1.8p-214, 0x1.4p+2, 0x0.000000000007ap-1022},                         // a subnormal midpoint
    {"pow", -0x1.8p+1, -0x1.8p+1, -0x1.2f684bda12f68p-5},                           // a negative base
    {"pow", 0x1.8p+0, 0x1.f44p+9, 0x1.317d7955a28ccp+585},                          // usual range
    {"pow", 0x1.0000000000001p+0, 0x1.62e42fefa39efp+61, 0x1.ffffffffffc64p+1023},  // near overflow
    {"pow", 0x1.4p+3, -0x1.36p+8, 0x0.012688b70e62bp-1022},                         // a subnormal result
    {"sin", 0x1.921fb54442d18p+1, 0.0, 0x1.1a62633145c07p-53},            // sin(pi): the reduction cancels
    {"sin", 0x1.598bae9e632f6p-7, 0.0, 0x1.598a0aea48996p-7},             // the accurate path
    {"sin", 0x1p+1023, 0.0, 0x1.205248cbdb760p-1},                        // the long reduction
    {"sin", 0x0.0000000000001p-1022, 0.0, 0x0.0000000000001p-1022},       // a subnormal argument
    {"sin", -0x1.3e9f4d7cd1e1ap+1, 0.0, -0x1.36d09eb884b8ep-1},           // usual range
    {"cos", 0x1.6ac5b262ca1ffp+849, 0.0, -0x1.14ae72e6ba22fp-61},         // closest to a multiple of pi/2
    {"cos", 0x1.73b572b0cd5dp+0, 0.0, 0x1.e57f480c62e0ap-4},              // the accurate path
    {"cos", 0x1.f4p+9, 0.0, 0x1.1ff026793f1bbp-1},                        // usual range, 1000
    {"tan", 0x1.921fb54442d18p+0, 0.0, 0x1.d02967c31cdb5p+53},            // next to pi/2: large
    {"tan", 0x1.bd9ce12494612p-5, 0.0, 0x1.be0d87355141cp-5},             // the accurate path
    {"tan", 0x1.fffffffffffffp+1023, 0.0, -0x1.4530cfe729484p-8},         // DBL_MAX
    {"sinh", 0x1.633ce8fb9f87dp+9, 0.0, 0x1.ffffffffffd3bp+1023},         // next to overflow
    {"sinh", 0x1.ad435089424b2p+4, 0.0, 0x1.a1990a91f4742p+37},           // the accurate path
    {"sinh", 0x0.0000000000001p-1022, 0.0, 0x0.0000000000001p-1022},      // a subnormal result
    {"sinh", 0x1.8p-3, 0.0, 0x1.8241036ac51ddp-3},                        // usual range
    {"cosh", 0x1.62e42fefa39efp+9, 0.0, 0x1.fffffffffff2ap+1022},         // e^x next to overflow
    {"cosh", -0x1.4p+2, 0.0, 0x1.28d6fcbeff3aap+6},                       // usual range
    {"tanh", 0x1.3b8a5bffdc2a8p+3, 0.0, 0x1.ffffffd135187p-1},            // the accurate path
    {"tanh", 0x1.3p+4, 0.0, 0x1.fffffffffffffp-1},                        // the last below 1 is near
    {"tanh", -0x1.8p-3, 0.0, -0x1.7b8ff903bf776p-3},                      // usual range
    {"asin", 0x1p-1, 0.0, 0x1.0c152382d7366p-1},                          // pi/6
    {"asin", -0x1.ffffe21b90a96p-1, 0.0, -0x1.91c83ad8bad7ep+0},          // the accurate path
    {"asin", 0x1.fffffffffffffp-1, 0.0, 0x1.921fb50442d18p+0},            // next to 1
    {"asin", 0x0.0000000000001p-1022, 0.0, 0x0.0000000000001p-1022},      // a subnormal argument
    {"acos", -0x1p-1, 0.0, 0x1.0c152382d7366p+1},                         // 2pi/3
    {"acos", 0x1.ffffe4837b249p-1, 0.0, 0x1.4f892eaaedef9p-10},           // the accurate path
    {"acos", 0x1.fffffffffffffp-1, 0.0, 0x1p-26},                         // next to 1
    {"atan", 0x1p+0, 0.0, 0x1.921fb54442d18p-1},                          // pi/4
    {"atan", 0x1.960de341eb1cap+24, 0.0, 0x1.921fb4a2dd25bp+0},           // the accurate path
    {"atan", -0x1.2f4d9ffd853f8p+3, 0.0, -0x1.7736d1b238626p+0},          // the accurate path
    {"atan2", 0x0.0000000000003p-1022, 0x1p+1, 0x0.0000000000001p-1022},  // a subnormal result below a tie
    {"atan2", -0x1p+0, -0x1p+0, -0x1.2d97c7f3321d2p+1},                   // -3pi/4
    {"atan2", -0x1.cfc87cc603a98p+7, -0x1.5891ebc1e58b2p+7, -0x1.1ad9da70c6dacp+1},    // the accurate path
    {"atan2", 0x1.1ccf385ebc8ap+1023, 0x0.730d67819e8d2p-1022, 0x1.921fb54442d18p+0},  // y / x overflows
};

using vantrel_test::Environment;
using vantrel_test::environments;
using vantrel_test::hex;
using vantrel_test::run_in;

// Every row in one environment; the mismatches, one a line, and whether a
// call changed the caller's control bits or left an x87 exception pending.
std::string mismatches_in(const Environment &e) {
  std::string found;
  for (const math_case &c : math_cases) {
    double got = 0;
    const vantrel_test::Left left = run_in(e, [&] { got = c.call(); });
    if (std::bit_cast<std::uint64_t>(got) != std::bit_cast<std::uint64_t>(c.expected))
      found += std::string(c.name) + "(" + hex(c.x) + (c.binary() ? ", " + hex(c.y) : "") +
               ") = " + hex(got) + ", expected " + hex(c.expected) + "\n";
    if (left.control_changed) found += std::string(c.name) + ": the control bits changed\n";
    if (left.x87_pending) found += std::string(c.name) + ": an x87 exception is pending\n";
  }
  return found;
}

TEST(MathModes, SameBitsInEveryEnvironmentOnTheMainThread) {
  for (const Environment &e : environments()) EXPECT_EQ(mismatches_in(e), "") << e.name;
}

TEST(MathModes, SameBitsInEveryEnvironmentOnANewThread) {
  std::string untouched;
  NativeThread([&] { untouched = mismatches_in({"the new thread's own", _mm_getcsr(), 0}); }).join();
  EXPECT_EQ(untouched, "") << "a new thread's own environment";
  for (const Environment &e : environments()) {
    std::string found;
    NativeThread([&] { found = mismatches_in(e); }).join();
    EXPECT_EQ(found, "") << e.name << ", new thread";
  }
}

}  // namespace
