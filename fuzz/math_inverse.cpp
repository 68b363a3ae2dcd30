// asin, acos, atan and atan2 against MPFR on any arguments: each result is
// bit for bit MPFR's correct rounding (any NaN for a NaN).  The first byte
// picks the function and how the next sixteen become arguments: raw bit
// patterns reach every binade, the other shapes the ranges where the
// reductions change (|x| <= 1, next to +-1, y / x near 1).
#include <bit>
#include <cstring>

#include "fuzz_support.h"
#include "library_functions.h"
#include "mpfr_oracle.h"

using namespace vantrel_fuzz;

namespace {

double real_at(const std::uint8_t *bytes) {
  std::uint64_t bits;
  std::memcpy(&bits, bytes, sizeof bits);
  return std::bit_cast<double>(bits);
}

// Folds a bit pattern into [-1, 1]: its significand as a fraction, its sign.
double in_unit_interval(double x) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const double fraction = static_cast<double>(bits & 0x000FFFFFFFFFFFFFu) * 0x1p-52;
  return (bits >> 63) != 0 ? -fraction : fraction;
}

// 1 - 2^-e (1 + f), +-: next to +-1.
double next_to_one(double x) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const int e = 1 + static_cast<int>((bits >> 52) & 0x3F);  // 1 .. 64
  const double offset = std::ldexp(1.0 + static_cast<double>(bits & 0x000FFFFFFFFFFFFFu) * 0x1p-52, -e);
  const double near = 1.0 - offset;
  return (bits >> 63) != 0 ? -near : near;
}

// Inputs per function, printed when the process ends: a long run's report.
struct Counts {
  unsigned long long per_function[4] = {};
  ~Counts() {
    std::fprintf(stderr, "fuzz_math_inverse: asin %llu, acos %llu, atan %llu, atan2 %llu inputs\n",
                 per_function[0], per_function[1], per_function[2], per_function[3]);
  }
} counts;

void compare(const char *name, double got, double expected, double y, double x) {
  if (vantrel_test::same_result(got, expected)) return;
  std::fprintf(stderr, "%s(%a, %a) = %a, MPFR %a\n", name, y, x, got, expected);
  fail("an inverse circular function differs from MPFR");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 17) return -1;
  const int function = data[0] & 3;
  const int shape = (data[0] >> 2) & 3;
  double x = real_at(data + 1);
  double y = real_at(data + 9);
  switch (shape) {
    case 0: break;
    case 1: x = in_unit_interval(x), y = in_unit_interval(y); break;
    case 2: x = next_to_one(x); break;
    default: y = x * (1.0 + in_unit_interval(y) * 0x1p-20); break;  // near the diagonal for atan2
  }
  ++counts.per_function[function];
  // The function the first byte's bits 0-1 choose, by its place in the list.
  using vantrel_test::math_function_index;
  constexpr std::size_t checked[] = {math_function_index("asin"), math_function_index("acos"),
                                     math_function_index("atan"), math_function_index("atan2")};
  const std::size_t f = checked[function];
  if (function < 3) {
    compare(vantrel_test::library_functions[f].name, vantrel_test::library_functions[f](x),
            vantrel_test::mpfr_functions[f](x), 0, x);
  } else {
    compare("atan2", vantrel_test::library_functions[f](y, x), vantrel_test::mpfr_functions[f](y, x), y, x);
  }
  return 0;
}
