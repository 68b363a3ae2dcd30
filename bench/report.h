// Collects the median time of every benchmark as Google Benchmark reports
// it, and prints the plan as a table of library against baseline.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "harness.h"

// Shows only the median line of each benchmark as it finishes; the table at
// the end holds the comparisons.
class MedianCollector : public benchmark::ConsoleReporter {
 public:
  MedianCollector();
  void ReportRuns(const std::vector<Run> &runs) override;

  // Nanoseconds of CPU time per call: the median of the repetitions, or the
  // single run where there was only one.
  std::optional<double> median_ns(const std::string &benchmark) const;
  // The coefficient of variation of the repetitions, where there were some.
  std::optional<double> variation(const std::string &benchmark) const;
  std::int64_t repetitions() const { return repetitions_; }

 private:
  std::map<std::string, double> medians_;
  std::map<std::string, double> variations_;
  std::map<std::string, std::vector<double>> single_runs_;
  std::int64_t repetitions_ = 0;
};

// `disagreements[i]` belongs to plan.comparisons[i]; the growth points are
// checked and listed in the same order after them.
void print_table(const Plan &plan, const MedianCollector &times,
                 const std::vector<std::size_t> &disagreements);
