// The library's sin, cos, tan, sinh, cosh and tanh against glibc's, called
// directly (not through an entry point) on the same inputs, each behind a
// pointer the compiler cannot see through.  The library's are correctly
// rounded and glibc's within 2 ulp (its tanh is 2 ulp off near 0.5): a row
// counts a disagreement only where they differ by more than 4, which would
// mean that the two did different work.
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "harness.h"
#include "math/functions.h"

namespace {

using Unary = double (*)(double);

double glibc_sin(double x) { return std::sin(x); }
double glibc_cos(double x) { return std::cos(x); }
double glibc_tan(double x) { return std::tan(x); }
double glibc_sinh(double x) { return std::sinh(x); }
double glibc_cosh(double x) { return std::cosh(x); }
double glibc_tanh(double x) { return std::tanh(x); }

struct Pair {
  const char *name;
  Unary library;
  Unary baseline;
  bool hyperbolic;
};

const Pair pairs[] = {
    {"sin", vantrel::math::sin, glibc_sin, false},   {"cos", vantrel::math::cos, glibc_cos, false},
    {"tan", vantrel::math::tan, glibc_tan, false},   {"sinh", vantrel::math::sinh, glibc_sinh, true},
    {"cosh", vantrel::math::cosh, glibc_cosh, true}, {"tanh", vantrel::math::tanh, glibc_tanh, true},
};

// 512 uniform arguments in (-limit, limit), from a fixed seed.
std::vector<double> uniform_arguments(double limit, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> uniform(-limit, limit);
  std::vector<double> values(512);
  for (double &v : values) v = uniform(random);
  return values;
}

std::int64_t ordered(double x) {
  const auto bits = std::bit_cast<std::int64_t>(x);
  return bits < 0 ? INT64_MIN - bits : bits;
}

void add_unary(Plan &plan, const Pair &pair, const std::string &range, double limit, double target,
               std::uint64_t seed) {
  auto inputs = std::make_shared<const std::vector<double>>(uniform_arguments(limit, seed));
  const std::string name = std::string("math/") + pair.name + "/" + range;
  for (const auto &[side, function] :
       {std::pair{"library", pair.library}, std::pair{"glibc", pair.baseline}}) {
    const Unary f = function;
    add_benchmark(name + "/" + side, [f, inputs](benchmark::State &state) {
      volatile Unary slot = f;
      cycle_calls(state, inputs->size(), [&](std::size_t i) {
        const Unary call = slot;
        benchmark::DoNotOptimize(call((*inputs)[i]));
      });
    });
  }
  Comparison row;
  row.title = std::string(pair.name) + ", |x| < " + range;
  row.baseline_title = "glibc";
  row.library_benchmark = name + "/library";
  row.baseline_benchmark = name + "/glibc";
  row.target = target;
  row.input_count = inputs->size();
  const Pair p = pair;
  row.count_disagreements = [p, inputs] {
    std::size_t differ = 0;
    for (const double x : *inputs) {
      const std::int64_t d = ordered(p.library(x)) - ordered(p.baseline(x));
      differ += d > 4 || d < -4;
    }
    return differ;
  };
  plan.comparisons.push_back(row);
}

}  // namespace

void add_trig_cases(Plan &plan) {
  std::uint64_t seed = 40;
  // The circular functions on their usual range and on the range of the
  // short reduction; the hyperbolic ones on their usual range and on the
  // whole range where they neither overflow nor saturate far.
  for (const Pair &pair : pairs) {
    add_unary(plan, pair, "2pi", 6.283185307179586, 1.5, ++seed);
    if (pair.hyperbolic)
      add_unary(plan, pair, "710", 710.0, 3.0, ++seed);
    else
      add_unary(plan, pair, "2^20", 0x1p20, 3.0, ++seed);
  }
  // The circular functions on huge arguments, through the long reduction.
  std::uint64_t huge_seed = 70;
  for (const Pair &pair : pairs) {
    if (!pair.hyperbolic) add_unary(plan, pair, "2^1000", 0x1p1000, 3.0, ++huge_seed);
  }
}
