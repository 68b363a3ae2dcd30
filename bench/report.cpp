#include "report.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

MedianCollector::MedianCollector() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

void MedianCollector::ReportRuns(const std::vector<Run> &runs) {
  std::vector<Run> shown;
  for (const Run &run : runs) {
    const bool aggregate = run.run_type == Run::RT_Aggregate;
    if (!aggregate || run.aggregate_name == "median" || run.error_occurred) shown.push_back(run);
    if (run.error_occurred) continue;
    const std::string name = run.run_name.function_name;
    repetitions_ = std::max(repetitions_, run.repetitions);
    if (!aggregate) {
      single_runs_[name].push_back(run.GetAdjustedCPUTime());
    } else if (run.aggregate_name == "median") {
      medians_[name] = run.GetAdjustedCPUTime();
    } else if (run.aggregate_name == "cv") {
      // A percentage aggregate keeps the plain fraction, not a time per iteration.
      variations_[name] = run.cpu_accumulated_time;
    }
  }
  if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
}

std::optional<double> MedianCollector::variation(const std::string &benchmark) const {
  if (auto found = variations_.find(benchmark); found != variations_.end()) return found->second;
  return std::nullopt;
}

std::optional<double> MedianCollector::median_ns(const std::string &benchmark) const {
  if (auto found = medians_.find(benchmark); found != medians_.end()) return found->second;
  auto found = single_runs_.find(benchmark);
  if (found == single_runs_.end() || found->second.empty()) return std::nullopt;
  std::vector<double> times = found->second;
  std::sort(times.begin(), times.end());
  const std::size_t middle = times.size() / 2;
  return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

namespace {

std::string nanoseconds(std::optional<double> ns) {
  if (!ns) return "-";
  char text[32];
  std::snprintf(text, sizeof text, *ns < 100 ? "%.1f" : "%.0f", *ns);
  return text;
}

std::optional<double> ratio(std::optional<double> over, std::optional<double> under) {
  if (!over || !under || *under <= 0) return std::nullopt;
  return *over / *under;
}

std::string ratio_text(std::optional<double> value) {
  if (!value) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", *value);
  return text;
}

// The target and whether this run met it.  A missing figure meets nothing.
std::string verdict(std::optional<double> value, double target) {
  if (target <= 0) return "| |";
  char text[64];
  std::snprintf(text, sizeof text, "| <= %g | %s |", target,
                !value             ? "no figure"
                : *value <= target ? "met"
                                   : "MISSED");
  return text;
}

// The larger coefficient of variation of the two sides, in percent.
std::string spread(const MedianCollector &times, const Comparison &row) {
  const auto library = times.variation(row.library_benchmark);
  const auto baseline = times.variation(row.baseline_benchmark);
  if (!library || !baseline) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.0f%%", 100 * std::max(*library, *baseline));
  return text;
}

std::string agreement(std::size_t differ, std::size_t inputs) {
  if (differ == 0) return "";
  return " (results differ on " + std::to_string(differ) + " of " + std::to_string(inputs) + " inputs)";
}

}  // namespace

void print_table(const Plan &plan, const MedianCollector &times,
                 const std::vector<std::size_t> &disagreements) {
  std::size_t checked = 0;
  std::printf(
      "\nns per call, CPU time, median of %lld repetitions; ratio = library / baseline;\n"
      "cv = the larger coefficient of variation of the two sides' repetitions\n\n",
      static_cast<long long>(times.repetitions()));
  std::printf("| call | library ns | baseline | baseline ns | ratio | cv | target | |\n");
  std::printf("|---|---:|---|---:|---:|---:|---:|---|\n");
  for (const Comparison &row : plan.comparisons) {
    const auto library = times.median_ns(row.library_benchmark);
    const auto baseline = times.median_ns(row.baseline_benchmark);
    const auto value = ratio(library, baseline);
    std::printf("| %s%s | %s | %s | %s | %s | %s %s\n", row.title.c_str(),
                agreement(disagreements[checked++], row.input_count).c_str(), nanoseconds(library).c_str(),
                row.baseline_title.c_str(), nanoseconds(baseline).c_str(), ratio_text(value).c_str(),
                spread(times, row).c_str(), verdict(value, row.target).c_str());
  }

  std::printf("\n| growth | N | library ns | baseline ns | ratio |\n");
  std::printf("|---|---:|---:|---:|---:|\n");
  for (const GrowthSeries &series : plan.growth) {
    for (std::size_t i = 0; i < series.points.size(); ++i) {
      const Comparison &point = series.points[i];
      const auto library = times.median_ns(point.library_benchmark);
      const auto baseline = times.median_ns(point.baseline_benchmark);
      std::printf("| %s (against %s)%s | %d | %s | %s | %s |\n", series.title.c_str(),
                  point.baseline_title.c_str(),
                  agreement(disagreements[checked++], point.input_count).c_str(), series.lengths[i],
                  nanoseconds(library).c_str(), nanoseconds(baseline).c_str(),
                  ratio_text(ratio(library, baseline)).c_str());
    }
  }

  std::printf("\n| growth of the library's cost | ratio | target | |\n");
  std::printf("|---|---:|---:|---|\n");
  for (const GrowthSeries &series : plan.growth) {
    const auto value = ratio(times.median_ns(series.long_benchmark), times.median_ns(series.short_benchmark));
    std::printf("| %s, N = %d over N = %d | %s %s\n", series.title.c_str(), series.long_length,
                series.short_length, ratio_text(value).c_str(), verdict(value, series.target).c_str());
  }
}
