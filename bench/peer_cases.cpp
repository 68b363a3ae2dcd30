// efcnv and eform against the fastest peers on the same inputs: fast_float
// and std::from_chars for reading, std::to_chars, fmt and double-conversion
// for writing.  The peers are called as their users call them, inline and
// with the end of the text known; one row also gives fast_float efcnv's
// interface (a NUL-terminated text behind a pointer), which pays for
// strlen.  Every peer is checked against the library before timing: the
// same bits for reals, the same bytes for texts, or, where a peer writes
// its own style (fmt's and double-conversion's shortest), texts that read
// back to the same real.
#include <double-conversion/double-conversion.h>
#include <fast_float/fast_float.h>
#include <fmt/compile.h>
#include <fmt/format.h>

#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <set>

#include "baselines.h"
#include "harness.h"
#include "inputs.h"

namespace {

using Texts = std::shared_ptr<const std::vector<std::string>>;
using Reals = std::shared_ptr<const std::vector<double>>;

constexpr std::size_t set_size = 1024;
constexpr std::size_t text_size = 64;

std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// The four sets of texts to read.
Texts seventeen_digit_texts(bool unit_interval) {
  std::mt19937_64 random(unit_interval ? 17 : 71);
  auto texts = std::make_shared<std::vector<std::string>>();
  char text[text_size];
  while (texts->size() < set_size) {
    const double value =
        unit_interval ? static_cast<double>(random() >> 11) * 0x1p-53 : std::bit_cast<double>(random());
    if (!std::isfinite(value)) continue;
    std::snprintf(text, sizeof text, "%.17g", value);
    texts->push_back(text);
  }
  return texts;
}

// Texts of `length` digits next to a midpoint between two neighbouring
// reals: the midpoint's exact digits (x86-64's long double holds it
// exactly), zeros, and a last 1 just above it, so that every digit up to
// the midpoint's last must be compared.  Fewer texts for the long ones, so
// that the set stays in the cache.
Texts midpoint_texts(std::size_t length) {
  std::mt19937_64 random(11);
  auto texts = std::make_shared<std::vector<std::string>>();
  const std::size_t count = length > 10000 ? 16 : 256;
  char exact[900];
  while (texts->size() < count) {
    const double value = std::bit_cast<double>(random() >> 1);
    if (!std::isfinite(value) || value == 0.0) continue;
    const long double midpoint =
        (static_cast<long double>(value) + static_cast<long double>(std::nextafter(value, 2 * value))) / 2;
    std::snprintf(exact, sizeof exact, "%.800Le", midpoint);  // 768 significant digits at most
    std::string text = exact;
    const std::size_t e = text.find('e');
    std::string digits = text.substr(0, e);
    digits.erase(digits.find_last_not_of('0') + 1);
    if (digits.size() + 1 > length) continue;
    digits.append(length - digits.size(), '0');
    digits.back() = '1';
    texts->push_back(digits + text.substr(e));
  }
  return texts;
}

// "3.14", "-12.5", "0.001", "1250.75": up to seven digits, up to three of
// them decimals.
Texts short_decimal_texts() {
  std::mt19937_64 random(3);
  auto texts = std::make_shared<std::vector<std::string>>();
  char text[text_size];
  while (texts->size() < set_size) {
    const int decimals = 1 + static_cast<int>(random() % 3);
    const double value = static_cast<double>(random() % 10000000) / std::pow(10.0, decimals + 2);
    std::snprintf(text, sizeof text, "%s%.*f", random() % 4 == 0 ? "-" : "", decimals, value);
    texts->push_back(text);
  }
  return texts;
}

// Whole numbers of 1 to 10 digits, some negative.
Texts integer_texts() {
  std::mt19937_64 random(10);
  auto texts = std::make_shared<std::vector<std::string>>();
  while (texts->size() < set_size) {
    const auto digits = static_cast<int>(1 + random() % 10);
    std::uint64_t limit = 1;
    for (int i = 0; i < digits; ++i) limit *= 10;
    // The digits are drawn before the sign, as the set has always been
    // drawn; a concatenation here meets a false -Wrestrict of GCC 12.
    std::string text = std::to_string(random() % limit);
    if (random() % 4 == 0) text.insert(text.begin(), '-');
    texts->push_back(std::move(text));
  }
  return texts;
}

const double_conversion::StringToDoubleConverter &double_conversion_reader() {
  static const double_conversion::StringToDoubleConverter reader(
      double_conversion::StringToDoubleConverter::NO_FLAGS, 0.0, std::numeric_limits<double>::quiet_NaN(),
      "inf", "nan");
  return reader;
}

double read_fast_float(const std::string &text) {
  double value = 0;
  fast_float::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

double read_from_chars(const std::string &text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

double read_double_conversion(const std::string &text) {
  int processed = 0;
  return double_conversion_reader().StringToDouble(text.data(), static_cast<int>(text.size()), &processed);
}

double read_terminated(const CallSlot &entry, const std::string &text) {
  double value = 0;
  entry(host_arg(&value), host_arg(text.c_str()), 0, 0);
  return value;
}

// Registers each library benchmark once, however many peers it meets.
std::set<std::string> &registered() {
  static std::set<std::string> names;
  return names;
}

Comparison reading_row(const CallSlot &efcnv, const std::string &set, const std::string &set_title,
                       Texts texts, const std::string &peer, const std::string &peer_title, double target) {
  const std::string library_name = "peers/efcnv_" + set + "/library";
  if (registered().insert(library_name).second) {
    add_benchmark(library_name, [efcnv, texts](benchmark::State &state) {
      double value = 0;
      cycle_calls(state, texts->size(), [&](std::size_t i) {
        efcnv(host_arg(&value), host_arg((*texts)[i].c_str()), 0, 0);
        benchmark::DoNotOptimize(value);
      });
    });
  }
  const std::string peer_name = "peers/efcnv_" + set + "/" + peer;
  double (*read)(const std::string &) = peer == "fast_float"          ? read_fast_float
                                        : peer == "from_chars"        ? read_from_chars
                                        : peer == "double_conversion" ? read_double_conversion
                                                                      : nullptr;
  const CallSlot terminated(&baseline_fast_float_terminated);
  if (read != nullptr) {
    add_benchmark(peer_name, [read, texts](benchmark::State &state) {
      cycle_calls(state, texts->size(), [&](std::size_t i) { benchmark::DoNotOptimize(read((*texts)[i])); });
    });
  } else {
    add_benchmark(peer_name, [terminated, texts](benchmark::State &state) {
      double value = 0;
      cycle_calls(state, texts->size(), [&](std::size_t i) {
        terminated(host_arg(&value), host_arg((*texts)[i].c_str()), 0, 0);
        benchmark::DoNotOptimize(value);
      });
    });
  }
  Comparison row;
  row.title = "efcnv, " + set_title;
  row.baseline_title = peer_title;
  row.library_benchmark = library_name;
  row.baseline_benchmark = peer_name;
  row.target = target;
  row.input_count = texts->size();
  row.count_disagreements = [efcnv, terminated, read, texts] {
    std::size_t differ = 0;
    for (const std::string &text : *texts) {
      const double theirs = read != nullptr ? read(text) : read_terminated(terminated, text);
      differ += bits(read_terminated(efcnv, text)) != bits(theirs);
    }
    return differ;
  };
  return row;
}

// A writer: the text of value i into `out` (no terminator), its end back.
using Writer = char *(*)(char *out, double value);
// Whether two texts say the same: the same bytes, or the same real.
using Agreement = bool (*)(const char *mine, const char *theirs);

bool same_bytes(const char *mine, const char *theirs) { return std::strcmp(mine, theirs) == 0; }

bool same_real(const char *mine, const char *theirs) {
  return bits(std::strtod(mine, nullptr)) == bits(std::strtod(theirs, nullptr));
}

char *to_chars_shortest(char *out, double value) { return std::to_chars(out, out + text_size, value).ptr; }
char *to_chars_6(char *out, double value) {
  return std::to_chars(out, out + text_size, value, std::chars_format::general, 6).ptr;
}
char *to_chars_17(char *out, double value) {
  return std::to_chars(out, out + text_size, value, std::chars_format::general, 17).ptr;
}
char *to_chars_20(char *out, double value) {
  return std::to_chars(out, out + text_size, value, std::chars_format::general, 20).ptr;
}
char *to_chars_30(char *out, double value) {
  return std::to_chars(out, out + text_size, value, std::chars_format::general, 30).ptr;
}
char *fmt_shortest(char *out, double value) { return fmt::format_to(out, FMT_COMPILE("{}"), value); }
char *fmt_6(char *out, double value) { return fmt::format_to(out, FMT_COMPILE("{:.6g}"), value); }
char *fmt_17(char *out, double value) { return fmt::format_to(out, FMT_COMPILE("{:.17g}"), value); }
char *double_conversion_shortest(char *out, double value) {
  double_conversion::StringBuilder builder(out, static_cast<int>(text_size));
  // C's spelling of the exponent, infinities and NaN; -0 keeps its sign.
  static const double_conversion::DoubleToStringConverter writer(
      double_conversion::DoubleToStringConverter::EMIT_POSITIVE_EXPONENT_SIGN, "inf", "nan", 'e', -6, 21, 6,
      0);
  writer.ToShortest(value, &builder);
  const int length = builder.position();
  builder.Finalize();
  return out + length;
}

// `set` and `set_title` name a set of values other than the mixed one.
Comparison writing_row(const CallSlot &eform, int digits, Reals values, const std::string &peer,
                       const std::string &peer_title, Writer write, Agreement agree, double target,
                       const std::string &set = "", const std::string &set_title = "") {
  const std::string mode = (digits < 0 ? "shortest" : "digits_" + std::to_string(digits)) + set;
  const std::string library_name = "peers/eform_" + mode + "/library";
  if (registered().insert(library_name).second) {
    add_benchmark(library_name, [eform, digits, values](benchmark::State &state) {
      char text[text_size];
      cycle_calls(state, values->size(), [&](std::size_t i) {
        eform(host_arg(text), 0, host_arg(&(*values)[i]), digits);
        benchmark::DoNotOptimize(text);
      });
    });
  }
  const std::string peer_name = "peers/eform_" + mode + "/" + peer;
  add_benchmark(peer_name, [write, values](benchmark::State &state) {
    char text[text_size];
    cycle_calls(state, values->size(), [&](std::size_t i) {
      benchmark::DoNotOptimize(write(text, (*values)[i]));
      benchmark::DoNotOptimize(text);
    });
  });
  Comparison row;
  row.title = (digits < 0 ? "eform, shortest" : "eform, " + std::to_string(digits) + " digits") + set_title;
  row.baseline_title = peer_title;
  row.library_benchmark = library_name;
  row.baseline_benchmark = peer_name;
  row.target = target;
  row.input_count = values->size();
  row.count_disagreements = [eform, digits, values, write, agree] {
    std::size_t differ = 0;
    for (const double &value : *values) {
      char mine[text_size];
      char theirs[text_size];
      eform(host_arg(mine), 0, host_arg(&value), digits);
      *write(theirs, value) = '\0';
      differ += !agree(mine, theirs);
    }
    return differ;
  };
  return row;
}

// Tiny magnitudes, where "%.Nf" writes only zeros: values near 1e-300 and
// subnormals, either sign.
Reals tiny_values() {
  std::mt19937_64 random(24);
  auto values = std::make_shared<std::vector<double>>();
  while (values->size() < set_size) {
    double value = values->size() % 2 == 0 ? 1e-300 * static_cast<double>(1 + random() % 1000)
                                           : std::bit_cast<double>(random() >> 12);  // a subnormal
    if (random() & 1) value = -value;
    values->push_back(value);
  }
  return values;
}

// Reals for the long rows: values near 1e300 and near 1e-300 in turn (the
// longest whole parts and the longest fractions), and magnitudes from 2^60
// to the largest, whose "%f" texts are long whole parts.
Reals extreme_values() {
  std::mt19937_64 random(25);
  auto values = std::make_shared<std::vector<double>>();
  while (values->size() < set_size) {
    const double scale = values->size() % 2 == 0 ? 1e300 : 1e-300;
    double value = scale * (1 + static_cast<double>(random() >> 11) * 0x1p-53 * 9);
    if (random() & 1) value = -value;
    values->push_back(value);
  }
  return values;
}

Reals large_values() {
  std::mt19937_64 random(26);
  auto values = std::make_shared<std::vector<double>>();
  while (values->size() < set_size) {
    const std::uint64_t exponent = 1023 + 60 + random() % (2047 - 1023 - 60);
    const double value = std::bit_cast<double>((exponent << 52) | (random() >> 12));
    values->push_back((random() & 1) != 0 ? -value : value);
  }
  return values;
}

// Long texts: room for 767 significant digits, or for "%.1000f" of a value
// with 309 whole digits.
constexpr std::size_t long_text_size = 1400;

// eform's call on one real (writing its text and terminator) against
// std::to_chars with `format` and `precision`, both into long_text_size
// bytes.
using LongCall = std::function<void(char *text, const double *value)>;

Comparison long_text_row(const std::string &name, const std::string &title, Reals values, LongCall eform_call,
                         std::chars_format format, int precision) {
  add_benchmark(name + "/library", [eform_call, values](benchmark::State &state) {
    char text[long_text_size];
    cycle_calls(state, values->size(), [&](std::size_t i) {
      eform_call(text, &(*values)[i]);
      benchmark::DoNotOptimize(text);
    });
  });
  add_benchmark(name + "/to_chars", [format, precision, values](benchmark::State &state) {
    char text[long_text_size];
    cycle_calls(state, values->size(), [&](std::size_t i) {
      benchmark::DoNotOptimize(
          std::to_chars(text, text + long_text_size, (*values)[i], format, precision).ptr);
      benchmark::DoNotOptimize(text);
    });
  });
  Comparison row;
  row.title = title;
  row.baseline_title = std::string("std::to_chars(") +
                       (format == std::chars_format::fixed ? "fixed" : "general") + ", " +
                       std::to_string(precision) + ")";
  row.library_benchmark = name + "/library";
  row.baseline_benchmark = name + "/to_chars";
  row.target = 1.00;
  row.input_count = values->size();
  row.count_disagreements = [eform_call, format, precision, values] {
    std::size_t differ = 0;
    for (const double &value : *values) {
      char mine[long_text_size];
      char theirs[long_text_size];
      eform_call(mine, &value);
      *std::to_chars(theirs, theirs + long_text_size - 1, value, format, precision).ptr = '\0';
      differ += std::strcmp(mine, theirs) != 0;
    }
    return differ;
  };
  return row;
}

// eform with `digits` significant digits (40 to 767) against
// std::to_chars(general, digits), on the set `set`.
Comparison long_digits_row(const CallSlot &eform, int digits, Reals values, const std::string &set,
                           const std::string &set_title) {
  return long_text_row(
      "peers/eform_digits_" + std::to_string(digits) + set,
      "eform, " + std::to_string(digits) + " digits" + set_title, values,
      [eform, digits](char *text, const double *value) { eform(host_arg(text), 0, host_arg(value), digits); },
      std::chars_format::general, digits);
}

// "%.Nf" against std::to_chars(fixed, N) on the set `set` ("tiny" keeps its
// first rows' names).
Comparison fixed_row(const CallSlot &eform, int decimals, Reals values, const std::string &set,
                     const std::string &set_title) {
  const std::string name = set == "tiny" ? "peers/eform_tiny_fixed_" + std::to_string(decimals)
                                         : "peers/eform_fixed_" + std::to_string(decimals) + "_" + set;
  auto format = std::make_shared<std::string>("%." + std::to_string(decimals) + "f");
  return long_text_row(
      name, "eform, \"" + *format + "\" of " + set_title, values,
      [eform, format](char *text, const double *value) {
        eform(host_arg(text), host_arg(format->c_str()), host_arg(value), 0);
      },
      std::chars_format::fixed, decimals);
}

Comparison pair_format_row(const CallSlot &eform) {
  // x from everyday magnitudes, y from the whole mix, as the snprintf row.
  auto pairs = std::make_shared<std::vector<double>>();
  const std::vector<double> xs = everyday_values(256);
  const std::vector<double> ys = mixed_values();
  for (std::size_t i = 0; i < xs.size(); ++i) {
    pairs->push_back(xs[i]);
    pairs->push_back(ys[i % ys.size()]);
  }
  const std::size_t count = xs.size();
  static const char format[] = "x=%8.3f y=%g";
  add_benchmark("peers/pair_format/library", [eform, pairs, count](benchmark::State &state) {
    char text[128];
    cycle_calls(state, count, [&](std::size_t i) {
      eform(host_arg(text), host_arg(format), host_arg(&(*pairs)[2 * i]), 0);
      benchmark::DoNotOptimize(text);
    });
  });
  add_benchmark("peers/pair_format/fmt_compiled", [pairs, count](benchmark::State &state) {
    char text[128];
    cycle_calls(state, count, [&](std::size_t i) {
      char *end = fmt::format_to(text, FMT_COMPILE("x={:8.3f} y={:g}"), (*pairs)[2 * i], (*pairs)[2 * i + 1]);
      *end = '\0';
      benchmark::DoNotOptimize(text);
    });
  });
  Comparison row;
  row.title = "eform, \"x=%8.3f y=%g\"";
  row.baseline_title = "fmt::format_to, compiled \"x={:8.3f} y={:g}\"";
  row.library_benchmark = "peers/pair_format/library";
  row.baseline_benchmark = "peers/pair_format/fmt_compiled";
  row.target = 0.60;
  row.input_count = count;
  row.count_disagreements = [eform, pairs, count] {
    std::size_t differ = 0;
    for (std::size_t i = 0; i < count; ++i) {
      char mine[128];
      char theirs[128];
      eform(host_arg(mine), host_arg(format), host_arg(&(*pairs)[2 * i]), 0);
      *fmt::format_to(theirs, FMT_COMPILE("x={:8.3f} y={:g}"), (*pairs)[2 * i], (*pairs)[2 * i + 1]) = '\0';
      differ += std::strcmp(mine, theirs) != 0;
    }
    return differ;
  };
  return row;
}

}  // namespace

void add_peer_cases(const Library &library, Plan &plan) {
  const CallSlot efcnv(library.entry("efcnv"));
  const struct {
    const char *name;
    const char *title;
    Texts texts;
  } sets[] = {
      {"full_17", "17 digits, full range", seventeen_digit_texts(false)},
      {"unit_17", "17 digits, [0, 1)", seventeen_digit_texts(true)},
      {"short", "short decimals", short_decimal_texts()},
      {"integers", "integers", integer_texts()},
  };
  for (const auto &set : sets) {
    plan.comparisons.push_back(
        reading_row(efcnv, set.name, set.title, set.texts, "fast_float", "fast_float::from_chars", 1.10));
    plan.comparisons.push_back(reading_row(efcnv, set.name, set.title, set.texts, "fast_float_terminated",
                                           "fast_float, NUL-terminated, in a shared library", 1.00));
    plan.comparisons.push_back(
        reading_row(efcnv, set.name, set.title, set.texts, "from_chars", "std::from_chars", 0));
    plan.comparisons.push_back(reading_row(efcnv, set.name, set.title, set.texts, "double_conversion",
                                           "double-conversion StringToDouble", 0));
  }

  for (const std::size_t length : {std::size_t{1000}, std::size_t{100000}}) {
    const std::string digits = std::to_string(length);
    plan.comparisons.push_back(
        reading_row(efcnv, "midpoint_" + digits,
                    (length == 1000 ? "1,000" : "100,000") + std::string(" digits next to a midpoint"),
                    midpoint_texts(length), "from_chars", "std::from_chars", 1.00));
  }

  const CallSlot eform(library.entry("eform"));
  const Reals values = std::make_shared<const std::vector<double>>(mixed_values());
  plan.comparisons.push_back(
      writing_row(eform, -1, values, "to_chars", "std::to_chars", to_chars_shortest, same_bytes, 1.03));
  plan.comparisons.push_back(writing_row(
      eform, -1, values, "fmt", "fmt::format_to, compiled \"{}\" (same real)", fmt_shortest, same_real, 0));
  plan.comparisons.push_back(writing_row(eform, -1, values, "double_conversion",
                                         "double-conversion ToShortest (same real)",
                                         double_conversion_shortest, same_real, 0));
  const Reals patterns = std::make_shared<const std::vector<double>>(random_bit_pattern_values());
  plan.comparisons.push_back(writing_row(eform, -1, patterns, "to_chars", "std::to_chars", to_chars_shortest,
                                         same_bytes, 0.75, "_bits", ", random bit patterns"));
  const Reals decimals = std::make_shared<const std::vector<double>>(short_decimal_values());
  plan.comparisons.push_back(writing_row(eform, -1, decimals, "fmt",
                                         "fmt::format_to, compiled \"{}\" (same real)", fmt_shortest,
                                         same_real, 1.00, "_short", ", short decimals"));
  plan.comparisons.push_back(writing_row(eform, -1, decimals, "to_chars", "std::to_chars", to_chars_shortest,
                                         same_bytes, 0, "_short", ", short decimals"));
  plan.comparisons.push_back(
      writing_row(eform, 6, values, "to_chars", "std::to_chars(general, 6)", to_chars_6, same_bytes, 1.05));
  plan.comparisons.push_back(
      writing_row(eform, 6, values, "fmt", "fmt::format_to, compiled \"{:.6g}\"", fmt_6, same_bytes, 0));
  plan.comparisons.push_back(writing_row(eform, 17, values, "to_chars", "std::to_chars(general, 17)",
                                         to_chars_17, same_bytes, 1.05));
  plan.comparisons.push_back(
      writing_row(eform, 17, values, "fmt", "fmt::format_to, compiled \"{:.17g}\"", fmt_17, same_bytes, 0));
  plan.comparisons.push_back(writing_row(eform, 20, values, "to_chars", "std::to_chars(general, 20)",
                                         to_chars_20, same_bytes, 0.80));
  plan.comparisons.push_back(writing_row(eform, 30, values, "to_chars", "std::to_chars(general, 30)",
                                         to_chars_30, same_bytes, 0.80));
  for (const int count : {40, 100, 400, 767}) {
    plan.comparisons.push_back(long_digits_row(eform, count, patterns, "_bits", ", random bit patterns"));
  }
  const Reals extremes = extreme_values();
  for (const int count : {40, 100, 400, 767}) {
    plan.comparisons.push_back(
        long_digits_row(eform, count, extremes, "_extremes", ", near 1e300 and 1e-300"));
  }
  const struct {
    const char *name;
    const char *title;
    Reals values;
  } fixed_sets[] = {
      {"tiny", "tiny values", tiny_values()},
      {"mixed", "mixed reals", values},
      {"large", "large values", large_values()},
  };
  for (const auto &set : fixed_sets) {
    for (const int precision : {10, 100, 1000}) {
      plan.comparisons.push_back(fixed_row(eform, precision, set.values, set.name, set.title));
    }
  }
  plan.comparisons.push_back(pair_format_row(eform));
}
