// exp, log, log10 and pow against MPFR: the result's bits must be those of
// the exact value rounded once to nearest (any NaN for a NaN), called
// through the entry points' floating-point guard (src/platform/fp_environment.h)
// under the SSE rounding mode the input picks.
//
// Input: a byte choosing the function (bits 0-1), the SSE rounding mode
// (bits 2-3) and flush-to-zero with denormals-are-zero (bit 4); then x's
// and y's bit patterns, 8 bytes each.  Bit 5 brings x into the function's
// usual range, bit 6 makes pow's arguments likely exact or midpoint cases
// (a small odd integer times a power of two, to a small integer or half or
// quarter of one).
//
// At exit each process prints how many inputs reached each function.
#include <mpfr.h>
#include <xmmintrin.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "library_functions.h"
#include "mpfr_oracle.h"
#include "platform/fp_environment.h"

namespace {

using vantrel_test::math_function_index;

// The functions the input's bits 0-1 choose, by their places in the list.
constexpr std::size_t checked[] = {math_function_index("exp"), math_function_index("log"),
                                   math_function_index("log10"), math_function_index("pow")};

// One call as an entry point makes it: a body of its own, run in the
// default environment.
[[gnu::noinline]] int call_function(int function, double x, double y, double *result) {
  *result = vantrel_test::library_functions[checked[function]](x, y);
  return 0;
}

std::uint64_t counts[4];

void print_counts() {
  std::fprintf(stderr, "math_exp_log inputs: exp %llu, log %llu, log10 %llu, pow %llu\n",
               static_cast<unsigned long long>(counts[0]), static_cast<unsigned long long>(counts[1]),
               static_cast<unsigned long long>(counts[2]), static_cast<unsigned long long>(counts[3]));
}

double from_bits(const std::uint8_t *bytes) {
  double v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

// v's low bits as a uniform fraction in [0, 1).
double fraction(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return static_cast<double>(bits >> 11) * 0x1p-53;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  std::atexit(print_counts);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  std::uint8_t input[17] = {};
  std::memcpy(input, data, size < sizeof input ? size : sizeof input);
  const std::uint8_t mode = input[0];
  const int function = mode & 3;
  double x = from_bits(input + 1);
  double y = from_bits(input + 9);
  std::uint64_t raw_y;
  std::memcpy(&raw_y, input + 9, sizeof raw_y);
  if ((mode & 0x20) != 0) {
    const double u = fraction(x);
    switch (function) {
      case 0: x = -20 + 40 * u; break;
      case 1:
      case 2: x = 1e-3 + 1e3 * u; break;
      case 3:
        x = 10 * u;
        y = -10 + 20 * fraction(y);
        break;
      default: __builtin_unreachable();
    }
  }
  if (function == 3 && (mode & 0x40) != 0) {
    std::uint64_t raw_x;
    std::memcpy(&raw_x, input + 1, sizeof raw_x);
    const double odd = static_cast<double>((raw_x & 0xfffff) | 1);
    const int shift = static_cast<int>((raw_x >> 20) % 2200) - 1100;
    x = __builtin_ldexp(odd, shift);
    if ((raw_x >> 40) & 1) x = -x;
    const double n = static_cast<double>(static_cast<std::int64_t>(raw_y % 81) - 40);
    y = n / static_cast<double>(1u << ((raw_y >> 8) % 3));
  }

  const unsigned caller = _mm_getcsr();
  _mm_setcsr((caller & ~0xe040u) | (static_cast<unsigned>(mode >> 2) & 3u) << 13 |
             ((mode & 0x10) != 0 ? 0x8040u : 0u));
  double got = 0;
  vantrel::in_default_environment<call_function>(function, x, y, &got);
  _mm_setcsr(caller);
  ++counts[function];

  const double expected = vantrel_test::mpfr_functions[checked[function]](x, y);
  if (!vantrel_test::same_result(got, expected)) {
    std::fprintf(stderr, "%s(%a, %a) = %a, MPFR gives %a (mode byte %#x)\n",
                 vantrel_test::math_function_names[checked[function]].name, x, y, got, expected, mode);
    std::abort();
  }
  return 0;
}
