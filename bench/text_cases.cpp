// efcnv against strtod_l in the "C" locale, eform against snprintf: the
// calls a host would otherwise make to move numbers through text.
#include <locale.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "harness.h"
#include "inputs.h"

namespace {

// Long enough for "%.1000f" of the smallest subnormal and for ten "%.1f" of
// values up to 1e7.
constexpr std::size_t text_size = 2048;

using Texts = std::shared_ptr<const std::vector<std::string>>;
using Reals = std::shared_ptr<const std::vector<double>>;

locale_t c_locale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}

double read_with_library(const CallSlot &efcnv, const std::string &text) {
  double value = 0;
  efcnv(host_arg(&value), host_arg(text.c_str()), 0, 0);
  return value;
}

Comparison reading(const Library &library, const std::string &name, Texts texts) {
  const CallSlot efcnv(library.entry("efcnv"));
  add_benchmark(name + "/library", [efcnv, texts](benchmark::State &state) {
    double value = 0;
    cycle_calls(state, texts->size(), [&](std::size_t i) {
      efcnv(host_arg(&value), host_arg((*texts)[i].c_str()), 0, 0);
      benchmark::DoNotOptimize(value);
    });
  });
  add_benchmark(name + "/strtod_l", [texts](benchmark::State &state) {
    const locale_t locale = c_locale();
    double value = 0;
    cycle_calls(state, texts->size(), [&](std::size_t i) {
      value = strtod_l((*texts)[i].c_str(), nullptr, locale);
      benchmark::DoNotOptimize(value);
    });
  });
  Comparison row;
  row.baseline_title = "strtod_l, \"C\" locale";
  row.library_benchmark = name + "/library";
  row.baseline_benchmark = name + "/strtod_l";
  row.input_count = texts->size();
  row.count_disagreements = [efcnv, texts] {
    std::size_t differ = 0;
    for (const std::string &text : *texts) {
      const double expected = strtod_l(text.c_str(), nullptr, c_locale());
      differ += std::bit_cast<std::uint64_t>(read_with_library(efcnv, text)) !=
                std::bit_cast<std::uint64_t>(expected);
    }
    return differ;
  };
  return row;
}

// eform with p4 significant digits against snprintf("%.*g").
Comparison digits(const Library &library, int count, Reals values) {
  const CallSlot eform(library.entry("eform"));
  const std::string name = "eform/digits_" + std::to_string(count);
  add_benchmark(name + "/library", [eform, count, values](benchmark::State &state) {
    char text[text_size];
    cycle_calls(state, values->size(), [&](std::size_t i) {
      eform(host_arg(text), 0, host_arg(&(*values)[i]), count);
      benchmark::DoNotOptimize(text);
    });
  });
  add_benchmark(name + "/snprintf", [count, values](benchmark::State &state) {
    char text[text_size];
    cycle_calls(state, values->size(), [&](std::size_t i) {
      std::snprintf(text, sizeof text, "%.*g", count, (*values)[i]);
      benchmark::DoNotOptimize(text);
    });
  });
  Comparison row;
  row.title = "eform, " + std::to_string(count) + " digits, mixed reals";
  row.baseline_title = "snprintf(\"%.*g\")";
  row.library_benchmark = name + "/library";
  row.baseline_benchmark = name + "/snprintf";
  row.input_count = values->size();
  row.count_disagreements = [eform, count, values] {
    std::size_t differ = 0;
    for (const double &value : *values) {
      char mine[text_size];
      char theirs[text_size];
      eform(host_arg(mine), 0, host_arg(&value), count);
      std::snprintf(theirs, sizeof theirs, "%.*g", count, value);
      differ += std::strcmp(mine, theirs) != 0;
    }
    return differ;
  };
  return row;
}

// eform with a format taking `arity` reals from each group of `arity`
// consecutive values, against snprintf of the same format.  `print` calls
// snprintf with the group spread out as its arguments.
template <class Print>
Comparison formatted(const Library &library, const std::string &name, const std::string &format,
                     std::size_t arity, Reals values, Print print) {
  const CallSlot eform(library.entry("eform"));
  const std::size_t groups = values->size() / arity;
  add_benchmark(name + "/library", [=](benchmark::State &state) {
    char text[text_size];
    cycle_calls(state, groups, [&](std::size_t i) {
      eform(host_arg(text), host_arg(format.c_str()), host_arg(&(*values)[i * arity]), 0);
      benchmark::DoNotOptimize(text);
    });
  });
  add_benchmark(name + "/snprintf", [=](benchmark::State &state) {
    char text[text_size];
    cycle_calls(state, groups, [&](std::size_t i) {
      print(text, format.c_str(), &(*values)[i * arity]);
      benchmark::DoNotOptimize(text);
    });
  });
  Comparison row;
  row.title = "eform, \"" + format + "\"";
  row.baseline_title = "snprintf, same format";
  row.library_benchmark = name + "/library";
  row.baseline_benchmark = name + "/snprintf";
  row.input_count = groups;
  row.count_disagreements = [=] {
    std::size_t differ = 0;
    for (std::size_t i = 0; i < groups; ++i) {
      char mine[text_size];
      char theirs[text_size];
      eform(host_arg(mine), host_arg(format.c_str()), host_arg(&(*values)[i * arity]), 0);
      print(theirs, format.c_str(), &(*values)[i * arity]);
      differ += std::strcmp(mine, theirs) != 0;
    }
    return differ;
  };
  return row;
}

// The formats are not literals, so the compiler cannot check them against
// the arguments; each caller below passes exactly the reals its format takes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"

void print_one(char *text, const char *format, const double *v) {
  std::snprintf(text, text_size, format, v[0]);
}

void print_two(char *text, const char *format, const double *v) {
  std::snprintf(text, text_size, format, v[0], v[1]);
}

void print_ten(char *text, const char *format, const double *v) {
  std::snprintf(text, text_size, format, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]);
}

#pragma GCC diagnostic pop

// x from everyday magnitudes, y from the whole mix.
Reals coordinate_pairs() {
  const std::vector<double> xs = everyday_values(256);
  const std::vector<double> ys = mixed_values();
  auto pairs = std::make_shared<std::vector<double>>();
  for (std::size_t i = 0; i < xs.size(); ++i) {
    pairs->push_back(xs[i]);
    pairs->push_back(ys[i % ys.size()]);
  }
  return pairs;
}

GrowthSeries fixed_precision_growth(const Library &library) {
  GrowthSeries series;
  series.title = "eform \"%.Nf\"";
  const Reals values = std::make_shared<const std::vector<double>>(fixed_notation_values());
  for (int precision : {10, 30, 100, 300, 1000}) {
    const std::string format = "%." + std::to_string(precision) + "f";
    const Comparison point =
        formatted(library, "eform/fixed_" + std::to_string(precision), format, 1, values, print_one);
    series.lengths.push_back(precision);
    series.points.push_back(point);
  }
  series.short_benchmark = "eform/fixed_100/library";
  series.long_benchmark = "eform/fixed_1000/library";
  series.short_length = 100;
  series.long_length = 1000;
  series.target = 12;
  return series;
}

GrowthSeries mantissa_growth(const Library &library) {
  GrowthSeries series;
  series.title = "efcnv, N mantissa digits";
  for (int digits : {10, 100, 1000, 10000}) {
    const Texts texts = std::make_shared<const std::vector<std::string>>(long_mantissa_texts(digits));
    const Comparison point = reading(library, "efcnv/mantissa_" + std::to_string(digits), texts);
    series.lengths.push_back(digits);
    series.points.push_back(point);
  }
  series.short_benchmark = "efcnv/mantissa_100/library";
  series.long_benchmark = "efcnv/mantissa_1000/library";
  series.short_length = 100;
  series.long_length = 1000;
  series.target = 12;
  return series;
}

}  // namespace

void add_text_cases(const Library &library, Plan &plan) {
  Comparison mixed =
      reading(library, "efcnv/mixed", std::make_shared<const std::vector<std::string>>(mixed_number_texts()));
  mixed.title = "efcnv, mixed texts";
  mixed.target = 0.40;
  plan.comparisons.push_back(mixed);

  const Reals values = std::make_shared<const std::vector<double>>(mixed_values());
  for (int count : {6, 17}) {
    Comparison row = digits(library, count, values);
    row.target = 0.40;
    plan.comparisons.push_back(row);
  }

  Comparison pair = formatted(library, "eform/pair_format", "x=%8.3f y=%g", 2, coordinate_pairs(), print_two);
  pair.target = 0.60;
  plan.comparisons.push_back(pair);

  std::string ten_format = "%.1f";
  for (int i = 1; i < 10; ++i) ten_format += " %.1f";
  Comparison ten = formatted(library, "eform/ten_fixed", ten_format, 10,
                             std::make_shared<const std::vector<double>>(everyday_values(2560)), print_ten);
  ten.title = "eform, ten \"%.1f\"";
  ten.target = 0.60;
  plan.comparisons.push_back(ten);

  plan.growth.push_back(fixed_precision_growth(library));
  plan.growth.push_back(mantissa_growth(library));
}
