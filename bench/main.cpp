// Runs every entry point that a host calls in loops against what the host
// would otherwise call, on the same inputs in one run, and prints the table
// of median times and their ratios.
//
//   vantrel_bench [--library=PATH] [Google Benchmark flags]
//
// The library is loaded by file name, as the host loads it; by default the
// one this build made.  Flags given on the command line override the
// defaults below.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "harness.h"
#include "report.h"

namespace {

// Ten repetitions of 0.2 s each, in random order across the benchmarks, so
// that a library benchmark and its baseline see the same drift of the
// machine; only the aggregates are printed.
const char *const default_flags[] = {
    "--benchmark_repetitions=10",
    "--benchmark_min_time=0.2",
    "--benchmark_enable_random_interleaving=true",
    "--benchmark_report_aggregates_only=true",
};

constexpr const char *library_flag = "--library=";

std::vector<std::size_t> check_agreement(const Plan &plan) {
  std::vector<std::size_t> disagreements;
  for (const Comparison &row : plan.comparisons) disagreements.push_back(row.count_disagreements());
  for (const GrowthSeries &series : plan.growth) {
    for (const Comparison &point : series.points) disagreements.push_back(point.count_disagreements());
  }
  return disagreements;
}

}  // namespace

int main(int argc, char **argv) {
  std::string library_path = VANTREL_BENCH_LIBRARY;
  std::vector<char *> arguments = {argv[0]};
  for (const char *flag : default_flags) arguments.push_back(const_cast<char *>(flag));
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], library_flag, std::strlen(library_flag)) == 0) {
      library_path = argv[i] + std::strlen(library_flag);
    } else {
      arguments.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 1;

  // Every entry point resolved, or the first one missing named.
  std::string error;
  const std::unique_ptr<Library> loaded = Library::load(library_path, error);
  if (loaded == nullptr) {
    std::fprintf(stderr, "vantrel_bench: %s\n", error.c_str());
    return 1;
  }
  const Library &library = *loaded;
  std::printf("library: %s\n", library_path.c_str());

  Plan plan;
  add_text_cases(library, plan);
  add_arithmetic_cases(library, plan);
  add_peer_cases(library, plan);
  add_trig_cases(plan);
  add_entry_cases(library, plan);
  const std::vector<std::size_t> disagreements = check_agreement(plan);

  MedianCollector times;
  benchmark::RunSpecifiedBenchmarks(&times);
  print_table(plan, times, disagreements);
  benchmark::Shutdown();

  // A row whose two sides give different results compares different work.
  for (std::size_t differ : disagreements) {
    if (differ != 0) {
      std::fprintf(stderr, "vantrel_bench: the library and its baseline disagree (see the table)\n");
      return 2;
    }
  }
  return 0;
}
