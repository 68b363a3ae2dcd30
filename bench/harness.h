// What the benchmark cases share: calling an entry point as the host does,
// cycling through inputs, and the plan of comparisons that the final table
// pairs up.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "library.h"

using host::Entry;
using host::Library;

inline std::intptr_t host_arg(const void *address) { return reinterpret_cast<std::intptr_t>(address); }

// One row of the table: a library benchmark and its baseline, run on the
// same inputs.  `target` is the highest acceptable ratio library / baseline,
// 0 where there is none.
struct Comparison {
  std::string title;
  std::string baseline_title;
  std::string library_benchmark;
  std::string baseline_benchmark;
  double target = 0;
  // The inputs on which library and baseline give different results: a
  // comparison is only fair when both do the same work.
  std::function<std::size_t()> count_disagreements;
  std::size_t input_count = 0;
};

// A library benchmark at several input lengths; the table reports the cost
// at the longest over the cost at a tenth of that length.
struct GrowthSeries {
  std::string title;
  std::vector<int> lengths;        // shortest first
  std::vector<Comparison> points;  // one per length
  std::string short_benchmark;     // the library at length L
  std::string long_benchmark;      // the library at length 10 L
  int short_length = 0;
  int long_length = 0;
  double target = 0;
};

struct Plan {
  std::vector<Comparison> comparisons;
  std::vector<GrowthSeries> growth;
};

void add_text_cases(const Library &library, Plan &plan);
void add_arithmetic_cases(const Library &library, Plan &plan);
void add_peer_cases(const Library &library, Plan &plan);
void add_trig_cases(Plan &plan);
void add_entry_cases(const Library &library, Plan &plan);

// Registers `body` as the benchmark `name`, timed in nanoseconds per call.
template <class Body>
void add_benchmark(const std::string &name, Body body) {
  benchmark::RegisterBenchmark(name.c_str(), body)->Unit(benchmark::kNanosecond);
}

// One call per iteration, moving to the next input each time: with a few
// hundred inputs in a shuffled order the branch predictor cannot learn the
// sequence, as it would with one input repeated.
template <class Call>
void cycle_calls(benchmark::State &state, std::size_t count, Call call) {
  std::size_t i = 0;
  for (auto _ : state) {
    call(i);
    if (++i == count) i = 0;
  }
}

// The entry point behind a volatile slot, read on every call, so that the
// library and a baseline function are reached the same way: through a
// pointer the compiler cannot see through.
class CallSlot {
 public:
  explicit CallSlot(Entry entry) : entry_(entry) {}
  int operator()(std::intptr_t p1, std::intptr_t p2, std::intptr_t p3, std::intptr_t p4) const {
    const Entry entry = entry_;
    return entry(p1, p2, p3, p4);
  }

 private:
  Entry volatile entry_;
};
