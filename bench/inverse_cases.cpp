// asin, acos, atan and atan2: the library's against glibc's on the same
// random inputs of each function's usual range, one call per iteration
// through a pointer the compiler cannot see through, and the accurate path
// on its own.  Prints the medians and the ratio library / glibc, with the
// target of 1.5.
//
//   vantrel_bench_inverse [Google Benchmark flags]
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "math/accurate.h"
#include "math/functions.h"

namespace {

using unary = double (*)(double);
using binary = double (*)(double, double);

constexpr std::size_t input_count = 512;

std::vector<double> uniform(double low, double high, unsigned seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> distribution(low, high);
  std::vector<double> values(input_count);
  for (double &v : values) v = distribution(random);
  return values;
}

void add_unary(const std::string &name, unary function, const std::vector<double> &inputs) {
  benchmark::RegisterBenchmark(name.c_str(), [function, inputs](benchmark::State &state) {
    unary volatile slot = function;
    std::size_t i = 0;
    for (auto _ : state) {
      benchmark::DoNotOptimize(slot(inputs[i]));
      if (++i == inputs.size()) i = 0;
    }
  })->Unit(benchmark::kNanosecond);
}

void add_binary(const std::string &name, binary function, const std::vector<double> &ys,
                const std::vector<double> &xs) {
  benchmark::RegisterBenchmark(name.c_str(), [function, ys, xs](benchmark::State &state) {
    binary volatile slot = function;
    std::size_t i = 0;
    for (auto _ : state) {
      benchmark::DoNotOptimize(slot(ys[i], xs[i]));
      if (++i == ys.size()) i = 0;
    }
  })->Unit(benchmark::kNanosecond);
}

// Keeps the median of each benchmark's repetitions.
class Medians : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        medians[run.run_name.function_name] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;
};

double glibc_asin(double x) { return ::asin(x); }
double glibc_acos(double x) { return ::acos(x); }
double glibc_atan(double x) { return ::atan(x); }
double glibc_atan2(double y, double x) { return ::atan2(y, x); }

}  // namespace

int main(int argc, char **argv) {
  const std::vector<double> unit = uniform(-1, 1, 1), wide = uniform(-8, 8, 2), ordinates = uniform(-1, 1, 3);
  add_unary("asin/library", vantrel::math::asin, unit);
  add_unary("asin/glibc", glibc_asin, unit);
  add_unary("acos/library", vantrel::math::acos, unit);
  add_unary("acos/glibc", glibc_acos, unit);
  add_unary("atan/library", vantrel::math::atan, wide);
  add_unary("atan/glibc", glibc_atan, wide);
  add_binary("atan2/library", vantrel::math::atan2, ordinates, unit);
  add_binary("atan2/glibc", glibc_atan2, ordinates, unit);
  // The short series: |x| < 2^-5, and its top binade 2^-4 <= |x| <= 2^-3
  // with the signs mixed.
  const std::vector<double> small = uniform(-0x1p-5, 0x1p-5, 4);
  std::vector<double> band = uniform(0x1p-4, 0x1p-3, 5);
  for (std::size_t i = 0; i < band.size(); i += 2) band[i] = -band[i];
  const struct {
    const char *name;
    unary library, baseline;
  } small_rows[] = {{"asin", vantrel::math::asin, glibc_asin},
                    {"acos", vantrel::math::acos, glibc_acos},
                    {"atan", vantrel::math::atan, glibc_atan}};
  for (const auto &[range, inputs] :
       {std::pair{" small", &small}, std::pair{" band", static_cast<const std::vector<double> *>(&band)}}) {
    for (const auto &row : small_rows) {
      add_unary(std::string(row.name) + range + "/library", row.library, *inputs);
      add_unary(std::string(row.name) + range + "/glibc", row.baseline, *inputs);
    }
  }
  add_unary("asin/accurate path", vantrel::math::accurate::asin, unit);
  add_unary("atan/accurate path", vantrel::math::accurate::atan, wide);

  std::vector<char *> arguments = {argv[0]};
  std::string repetitions = "--benchmark_repetitions=10",
              aggregates = "--benchmark_report_aggregates_only=true",
              interleave = "--benchmark_enable_random_interleaving=true";
  arguments.push_back(repetitions.data());
  arguments.push_back(aggregates.data());
  arguments.push_back(interleave.data());
  for (int i = 1; i < argc; ++i) arguments.push_back(argv[i]);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  Medians medians;
  benchmark::RunSpecifiedBenchmarks(&medians);

  std::printf("\n%-11s %12s %12s %8s %8s\n", "function", "library ns", "glibc ns", "ratio", "target");
  for (const char *name : {"asin", "acos", "atan", "atan2", "asin small", "acos small", "atan small",
                           "asin band", "acos band", "atan band"}) {
    const auto library = medians.medians.find(std::string(name) + "/library");
    const auto glibc = medians.medians.find(std::string(name) + "/glibc");
    if (library == medians.medians.end() || glibc == medians.medians.end()) continue;
    std::printf("%-11s %12.1f %12.1f %8.2f %8.2f\n", name, library->second, glibc->second,
                library->second / glibc->second, 1.5);
  }
  for (const char *name : {"asin/accurate path", "atan/accurate path"}) {
    const auto time = medians.medians.find(name);
    if (time != medians.medians.end()) std::printf("%-20s %8.1f ns\n", name, time->second);
  }
  return 0;
}
