// The library's exp, log, log10 and pow against glibc's, on the same
// shuffled inputs of each function's usual range in one run, and the
// accurate path's time on those inputs (the cost of the rare argument that
// the fast path cannot decide).  Prints the medians and their ratios.
//
//   vantrel_math_bench [Google Benchmark flags]
//
// Linked to the vantrel_math library, not through the entry points: what is
// measured is the function alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "math/accurate.h"
#include "math/functions.h"

namespace {

struct Pair {
  double x, y;
};

using Binary = double (*)(double, double);

double exp_of(double x, double) { return vantrel::math::exp(x); }
double log_of(double x, double) { return vantrel::math::log(x); }
double log10_of(double x, double) { return vantrel::math::log10(x); }
double pow_of(double x, double y) { return vantrel::math::pow(x, y); }
double glibc_exp(double x, double) { return std::exp(x); }
double glibc_log(double x, double) { return std::log(x); }
double glibc_log10(double x, double) { return std::log10(x); }
double glibc_pow(double x, double y) { return std::pow(x, y); }
double accurate_exp(double x, double) { return vantrel::math::accurate::exp(x); }
double accurate_log(double x, double) { return vantrel::math::accurate::log(x); }
double accurate_log10(double x, double) { return vantrel::math::accurate::log10(x); }
double accurate_pow(double x, double y) { return vantrel::math::accurate::pow(x, y); }

struct Function {
  const char *name;
  Binary library, glibc, accurate;
  double target;                  // highest acceptable ratio library / glibc
  std::vector<Pair> (*inputs)();  // the usual range
};

// 4096 inputs from a fixed seed: enough that the branch predictor cannot
// learn the sequence, few enough to stay in the first-level cache.
template <class Make>
std::vector<Pair> make_inputs(Make make) {
  std::mt19937_64 random(20261223);
  std::vector<Pair> pairs(4096);
  for (Pair &p : pairs) p = make(random);
  return pairs;
}
double uniform(std::mt19937_64 &random, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random);
}

const Function functions[] = {
    {"exp", exp_of, glibc_exp, accurate_exp, 1.5,
     [] { return make_inputs([](std::mt19937_64 &r) {
            return Pair{uniform(r, -20, 20), 0};
          }); }},
    {"log", log_of, glibc_log, accurate_log, 1.5,
     [] { return make_inputs([](std::mt19937_64 &r) {
            return Pair{std::exp(uniform(r, -7, 7)), 0};
          }); }},
    {"log10", log10_of, glibc_log10, accurate_log10, 1.5,
     [] { return make_inputs([](std::mt19937_64 &r) {
            return Pair{std::exp(uniform(r, -7, 7)), 0};
          }); }},
    {"pow", pow_of, glibc_pow, accurate_pow, 2.0,
     [] {
       return make_inputs([](std::mt19937_64 &r) {
         return Pair{uniform(r, 0.01, 100), uniform(r, -10, 10)};
       });
     }},
};

// Through a volatile pointer, the same way for both sides.
void run_calls(benchmark::State &state, Binary function, const std::vector<Pair> &inputs) {
  Binary volatile slot = function;
  std::size_t i = 0;
  for (auto _ : state) {
    const Binary f = slot;
    benchmark::DoNotOptimize(f(inputs[i].x, inputs[i].y));
    if (++i == inputs.size()) i = 0;
  }
}

class MedianTable : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &run : runs) {
      const std::string name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medians_[name] = run.GetAdjustedCPUTime();
      else if (run.run_type == Run::RT_Iteration)
        single_[name] = run.GetAdjustedCPUTime();  // a run of one repetition has no aggregate
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double median(const std::string &name) const {
    if (const auto found = medians_.find(name); found != medians_.end()) return found->second;
    const auto found = single_.find(name);
    return found == single_.end() ? 0 : found->second;
  }

 private:
  std::map<std::string, double> medians_;
  std::map<std::string, double> single_;
};

}  // namespace

int main(int argc, char **argv) {
  std::vector<char *> arguments = {argv[0]};
  const char *defaults[] = {"--benchmark_repetitions=10", "--benchmark_min_time=0.2",
                            "--benchmark_enable_random_interleaving=true",
                            "--benchmark_report_aggregates_only=true"};
  for (const char *flag : defaults) arguments.push_back(const_cast<char *>(flag));
  for (int i = 1; i < argc; ++i) arguments.push_back(argv[i]);
  int count = static_cast<int>(arguments.size());

  std::map<std::string, std::vector<Pair>> inputs;
  for (const Function &f : functions) {
    inputs[f.name] = f.inputs();
    const std::vector<Pair> *own = &inputs[f.name];
    for (const auto &[side, function] :
         {std::pair{"library", f.library}, std::pair{"glibc", f.glibc}, std::pair{"accurate", f.accurate}}) {
      benchmark::RegisterBenchmark((std::string(f.name) + "/" + side).c_str(), [function, own](
                                                                                   benchmark::State &state) {
        run_calls(state, function, *own);
      })->Unit(benchmark::kNanosecond);
    }
  }
  benchmark::Initialize(&count, arguments.data());
  MedianTable table;
  benchmark::RunSpecifiedBenchmarks(&table);

  std::printf("\n%-6s %10s %10s %8s %8s %12s %10s\n", "", "library", "glibc", "ratio", "target", "accurate",
              "disagree");
  for (const Function &f : functions) {
    const double library = table.median(std::string(f.name) + "/library");
    const double glibc = table.median(std::string(f.name) + "/glibc");
    const double accurate = table.median(std::string(f.name) + "/accurate");
    std::size_t disagree = 0;  // glibc is not correctly rounded
    for (const Pair &p : inputs[f.name]) disagree += f.library(p.x, p.y) != f.glibc(p.x, p.y);
    std::printf("%-6s %8.1fns %8.1fns %7.2fx %7.1fx %10.0fns %6zu/%zu\n", f.name, library, glibc,
                glibc > 0 ? library / glibc : 0, f.target, accurate, disagree, inputs[f.name].size());
  }
  benchmark::Shutdown();
  return 0;
}
