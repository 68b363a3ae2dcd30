// The fourteen mathematical functions as a host reaches them: through their
// entry points (efpow, efmonomial selector 0, eftrigon, efarctrigon), four
// 32-bit arguments with every real passed by address, against glibc's same
// function behind an entry point of the same signature in the baselines'
// shared library (bench/baselines.h).  Both sides take the same arguments
// and the same operands, so what a row measures is the function plus what
// each side's entry point adds.
//
// Benchmarks `entry/<function>/<range>/library` and `.../glibc`:
// `--benchmark_filter='^entry/'` runs these rows alone.
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "baselines.h"
#include "harness.h"
#include "math/functions.h"

namespace {

// The arguments after p1 (the result's address).
struct Call {
  std::intptr_t p2, p3, p4;
};

struct Operands {
  std::vector<double> reals;  // one or two a call
  std::vector<Call> calls;
};

// How one function is reached: the entry point, its baseline, and the call
// built from the address of the call's reals.
struct Route {
  const char *entry;
  Entry baseline;
  Call (*call)(const double *reals);
};

std::mt19937_64 seeded(std::uint64_t seed) { return std::mt19937_64(seed); }

double uniform(std::mt19937_64 &random, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random);
}

// Binary64 values as integers in their order, so that a difference counts
// ulps.
std::int64_t ordered(double x) {
  const auto bits = std::bit_cast<std::int64_t>(x);
  return bits < 0 ? INT64_MIN - bits : bits;
}

constexpr std::intptr_t address(const double *real) { return reinterpret_cast<std::intptr_t>(real); }

// efpow: exp with n = 0, pow(X, Y / 1) with n = 1.
const Route exp_route = {"efpow", &baseline_power, [](const double *r) { return Call{address(r), 0, 0}; }};
const Route pow_route = {"efpow", &baseline_power, [](const double *r) {
                           return Call{address(r), address(r + 1), 1};
                         }};
// efmonomial selector 0: log with n = 0, log10(A) * 1 with n = 1.
const Route log_route = {"efmonomial", &baseline_logarithm, [](const double *r) {
                           return Call{0, address(r), 0};
                         }};
const Route log10_route = {"efmonomial", &baseline_logarithm, [](const double *r) {
                             return Call{0, address(r), 1};
                           }};

// eftrigon and efarctrigon in radians (unit count 0, so k = 1).
template <std::intptr_t selector>
Call angle_call(const double *r) {
  return Call{selector, address(r), 0};
}
template <std::intptr_t selector>
constexpr Route trigon_route = {"eftrigon", &baseline_trigon, angle_call<selector>};
template <std::intptr_t selector>
constexpr Route arctrigon_route = {"efarctrigon", &baseline_arctrigon, angle_call<selector>};

// 512 calls: more than a branch history holds, few enough for the first
// level cache.
constexpr std::size_t call_count = 512;

template <class Draw>
std::shared_ptr<const Operands> make_operands(const Route &route, std::uint64_t seed, Draw draw) {
  auto random = seeded(seed);
  auto operands = std::make_shared<Operands>();
  operands->reals.resize(call_count * 2);
  for (std::size_t i = 0; i < call_count; ++i) {
    draw(random, &operands->reals[2 * i]);
    operands->calls.push_back(route.call(&operands->reals[2 * i]));
  }
  return operands;
}

void add_row(const Library &library, Plan &plan, const char *function, const char *range,
             const std::string &range_title, const Route &route, std::shared_ptr<const Operands> operands) {
  const std::string name = std::string("entry/") + function + "/" + range;
  const CallSlot own(library.entry(route.entry));
  const CallSlot theirs(route.baseline);
  for (const auto &[side, slot] : {std::pair{"library", own}, std::pair{"glibc", theirs}}) {
    add_benchmark(name + "/" + side, [entry = slot, operands](benchmark::State &state) {
      double result = 0;
      cycle_calls(state, operands->calls.size(), [&](std::size_t i) {
        const Call &call = operands->calls[i];
        entry(host_arg(&result), call.p2, call.p3, call.p4);
        benchmark::DoNotOptimize(result);
      });
    });
  }
  Comparison row;
  row.title = std::string(function) + " through " + route.entry + ", " + range_title;
  row.baseline_title = "glibc, same signature";
  row.library_benchmark = name + "/library";
  row.baseline_benchmark = name + "/glibc";
  row.target = 1.0;
  row.input_count = operands->calls.size();
  // The library is correctly rounded, glibc within a few ulps (its tanh 2
  // off near 0.5): more than 4 apart would mean different work.
  row.count_disagreements = [own, theirs, operands] {
    std::size_t differ = 0;
    for (const Call &call : operands->calls) {
      double mine = 0;
      double glibc = 0;
      own(host_arg(&mine), call.p2, call.p3, call.p4);
      theirs(host_arg(&glibc), call.p2, call.p3, call.p4);
      const std::int64_t apart = ordered(mine) - ordered(glibc);
      differ += apart > 4 || apart < -4;
    }
    return differ;
  };
  plan.comparisons.push_back(row);
}

// One real uniform on (low, high), or a pair on a square.
auto within(double low, double high) {
  return [low, high](std::mt19937_64 &random, double *reals) {
    reals[0] = uniform(random, low, high);
    reals[1] = uniform(random, low, high);
  };
}

// What the entry point adds to a call of the function: atan2 through
// efarctrigon selector 4 against the library's own atan2 (linked into this
// program, the same kernels) called directly on the same pairs, through a
// pointer, its result stored as the entry point stores it.
void add_call_path_row(const Library &library, Plan &plan, std::shared_ptr<const Operands> operands) {
  using Binary = double (*)(double, double);
  const std::string name = "entry/atan2/1x1";
  add_benchmark(name + "/direct", [operands](benchmark::State &state) {
    Binary volatile slot = vantrel::math::atan2;
    double result = 0;
    cycle_calls(state, operands->calls.size(), [&](std::size_t i) {
      const double *pair = &operands->reals[2 * i];
      const Binary call = slot;
      result = call(pair[0], pair[1]);
      benchmark::DoNotOptimize(result);
    });
  });
  Comparison row;
  row.title = "atan2 through efarctrigon, [-1, 1]^2, against the function";
  row.baseline_title = "vantrel::math::atan2 called directly";
  row.library_benchmark = name + "/library";
  row.baseline_benchmark = name + "/direct";
  row.target = 1.15;
  row.input_count = operands->calls.size();
  const CallSlot own(library.entry("efarctrigon"));
  row.count_disagreements = [own, operands] {
    std::size_t differ = 0;
    for (std::size_t i = 0; i < operands->calls.size(); ++i) {
      const Call &call = operands->calls[i];
      double through_entry = 0;
      own(host_arg(&through_entry), call.p2, call.p3, call.p4);
      const double direct = vantrel::math::atan2(operands->reals[2 * i], operands->reals[2 * i + 1]);
      differ += std::bit_cast<std::uint64_t>(through_entry) != std::bit_cast<std::uint64_t>(direct);
    }
    return differ;
  };
  plan.comparisons.push_back(row);
}

}  // namespace

void add_entry_cases(const Library &library, Plan &plan) {
  std::uint64_t seed = 2700;
  const auto row = [&](const char *function, const char *range, const std::string &title, const Route &route,
                       auto draw) {
    add_row(library, plan, function, range, title, route, make_operands(route, ++seed, draw));
  };
  // The usual ranges of vantrel_math_bench and vantrel_bench_inverse.
  row("exp", "20", "[-20, 20]", exp_route, within(-20, 20));
  const auto around_one = [](std::mt19937_64 &random, double *reals) {
    reals[0] = std::exp(uniform(random, -7, 7));
  };
  row("log", "e7", "e^u, u in [-7, 7]", log_route, around_one);
  row("log10", "e7", "e^u, u in [-7, 7]", log10_route, around_one);
  row("pow", "100x10", "[0.01, 100] to [-10, 10]", pow_route, [](std::mt19937_64 &random, double *reals) {
    reals[0] = uniform(random, 0.01, 100);
    reals[1] = uniform(random, -10, 10);
  });
  constexpr double two_pi = 6.283185307179586;
  const Route *circular[] = {&trigon_route<1>, &trigon_route<2>, &trigon_route<3>};
  const char *circular_names[] = {"sin", "cos", "tan"};
  for (int i = 0; i < 3; ++i) {
    row(circular_names[i], "2pi", "|x| < 2pi", *circular[i], within(-two_pi, two_pi));
    row(circular_names[i], "2^20", "|x| < 2^20", *circular[i], within(-0x1p20, 0x1p20));
    row(circular_names[i], "2^1000", "|x| < 2^1000", *circular[i], within(-0x1p1000, 0x1p1000));
  }
  row("sinh", "2pi", "|x| < 2pi", trigon_route<4>, within(-two_pi, two_pi));
  row("cosh", "2pi", "|x| < 2pi", trigon_route<5>, within(-two_pi, two_pi));
  row("tanh", "2pi", "|x| < 2pi", trigon_route<6>, within(-two_pi, two_pi));
  row("asin", "1", "[-1, 1]", arctrigon_route<1>, within(-1, 1));
  row("acos", "1", "[-1, 1]", arctrigon_route<2>, within(-1, 1));
  row("atan", "8", "[-8, 8]", arctrigon_route<3>, within(-8, 8));
  const auto pairs = make_operands(arctrigon_route<4>, ++seed, within(-1, 1));
  add_row(library, plan, "atan2", "1x1", "[-1, 1]^2", arctrigon_route<4>, pairs);
  add_call_path_row(library, plan, pairs);
}
