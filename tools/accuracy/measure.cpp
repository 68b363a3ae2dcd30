// How far each runtime's mathematical functions are from the correctly
// rounded result, on the same inputs: the data of docs/accuracy.md.
//
//   measure inputs N FILE             N inputs per function (random and hard cases)
//   measure run RUNTIME INPUTS OUT    the runtime's results: glibc or vantrel
//                                     natively, msvcrt in the Windows build
//   measure compare INPUTS NAME=OUT...  against MPFR, one CSV line per
//                                     function and runtime (natively only)
//
// The Windows build (mingw-w64, run under Wine) calls msvcrt.dll's own
// functions through GetProcAddress, since mingw-w64 would otherwise link
// some of its own.  tools/accuracy/run.sh runs the whole measurement.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "math/function_list.h"
#if defined(_WIN32)
#include <windows.h>
#else
#include <math.h>
#include <mpfr.h>

#include "math/functions.h"
#endif

namespace {

// The library's functions, from its list (src/math/function_list.h), in
// its order: the order of the files too.
struct Function {
  const char *name;
  bool binary;
};

#define MEASURE_FUNCTION(name, arity) {#name, arity == 2},
constexpr Function functions[] = {VANTREL_FOR_EACH_MATH_FUNCTION(MEASURE_FUNCTION)};
#undef MEASURE_FUNCTION
constexpr int function_count = static_cast<int>(std::size(functions));

// A row of a table of pointers by arity: the unary one or the binary one
// set, the other null.
#define MEASURE_UNARY_1(pointer) pointer
#define MEASURE_UNARY_2(pointer) nullptr
#define MEASURE_BINARY_1(pointer) nullptr
#define MEASURE_BINARY_2(pointer) pointer

struct Input {
  double x, y;  // y only for pow and atan2: pow(x, y), atan2(x, y)
};

// Arguments whose results are within 2^-20 ulp of a midpoint (the tests'
// hard cases), for the four functions that have them.
constexpr double asin_hard[] = {
#include "../../tests/math/inverse_hard_cases_asin.inc"
};
constexpr double acos_hard[] = {
#include "../../tests/math/inverse_hard_cases_acos.inc"
};
constexpr double atan_hard[] = {
#include "../../tests/math/inverse_hard_cases_atan.inc"
};
constexpr double atan2_hard[][2] = {
#include "../../tests/math/inverse_hard_cases_atan2.inc"
};

double finite_bits(std::mt19937_64 &random) {
  for (;;) {
    const double x = std::bit_cast<double>(random());
    if (std::isfinite(x)) return x;
  }
}

// The inputs of one function: mostly its usual range, some of its whole
// range, the edges where libraries go wrong, and the hard cases.
std::vector<Input> inputs_of(int f, long count, std::mt19937_64 &random) {
  std::uniform_real_distribution<double> unit(-1, 1);
  std::vector<Input> inputs;
  const std::string name = functions[f].name;
  auto near_one = [&] {
    return 1 - std::ldexp(1 + std::fabs(unit(random)), -1 - static_cast<int>(random() % 52));
  };
  for (long n = 0; n < count; ++n) {
    const int kind = static_cast<int>(n % 10);  // 0-6 usual range, 7-8 edges, 9 whole range
    double x = 0, y = 0;
    if (name == "exp") {
      x = kind < 7 ? 709 * unit(random) : kind < 9 ? 745 * unit(random) : finite_bits(random);
    } else if (name == "log" || name == "log10") {
      x = kind < 7   ? std::ldexp(1 + std::fabs(unit(random)), static_cast<int>(random() % 200) - 100)
          : kind < 9 ? 1 + std::ldexp(unit(random), -static_cast<int>(random() % 40))
                     : std::fabs(finite_bits(random));
    } else if (name == "pow") {
      x = kind < 7 ? 10 * std::fabs(unit(random))
                   : 1 + std::ldexp(unit(random), -static_cast<int>(random() % 30));
      y = kind < 7   ? 40 * unit(random)
          : kind < 9 ? std::ldexp(unit(random), static_cast<int>(random() % 40))
                     : 700 * unit(random);
    } else if (name == "sin" || name == "cos" || name == "tan") {
      x = kind < 7   ? 6.283185307179586 * unit(random)
          : kind < 9 ? std::ldexp(unit(random), 20)
                     : finite_bits(random);
    } else if (name == "sinh" || name == "cosh" || name == "tanh") {
      x = kind < 7   ? 20 * unit(random)
          : kind < 9 ? 710 * unit(random)
                     : std::ldexp(unit(random), -static_cast<int>(random() % 60));
    } else if (name == "asin" || name == "acos") {
      x = kind < 7   ? unit(random)
          : kind < 9 ? (random() & 1 ? near_one() : -near_one())
                     : std::ldexp(unit(random), -static_cast<int>(random() % 60));
    } else if (name == "atan") {
      x = kind < 7 ? 8 * unit(random) : finite_bits(random);
    } else {  // atan2
      x = kind < 7 ? unit(random) : finite_bits(random);
      y = kind < 7 ? unit(random) : finite_bits(random);
    }
    inputs.push_back({x, y});
  }
  if (name == "asin")
    for (double x : asin_hard) inputs.push_back({x, 0});
  if (name == "acos")
    for (double x : acos_hard) inputs.push_back({x, 0});
  if (name == "atan")
    for (double x : atan_hard) inputs.push_back({x, 0});
  if (name == "atan2")
    for (const auto &c : atan2_hard) inputs.push_back({c[0], c[1]});
  return inputs;
}

// The file: for each function its count, then its inputs.
void write_inputs(long count, const char *path) {
  std::FILE *file = std::fopen(path, "wb");
  if (file == nullptr) std::exit(1);
  std::mt19937_64 random(20261223);
  for (int f = 0; f < function_count; ++f) {
    const std::vector<Input> inputs = inputs_of(f, count, random);
    const std::uint64_t n = inputs.size();
    std::fwrite(&n, sizeof n, 1, file);
    std::fwrite(inputs.data(), sizeof(Input), inputs.size(), file);
  }
  std::fclose(file);
}

std::vector<std::vector<Input>> read_inputs(const char *path) {
  std::FILE *file = std::fopen(path, "rb");
  if (file == nullptr) std::exit(1);
  std::vector<std::vector<Input>> all(function_count);
  for (auto &inputs : all) {
    std::uint64_t n = 0;
    if (std::fread(&n, sizeof n, 1, file) != 1) std::exit(1);
    inputs.resize(n);
    if (std::fread(inputs.data(), sizeof(Input), n, file) != n) std::exit(1);
  }
  std::fclose(file);
  return all;
}

using unary = double (*)(double);
using binary = double (*)(double, double);

struct Runtime {
  unary unaries[function_count] = {};
  binary binaries[function_count] = {};
};

Runtime runtime_named(const std::string &name) {
  Runtime r;
#if defined(_WIN32)
  if (name != "msvcrt") std::exit(2);
  HMODULE msvcrt = LoadLibraryA("msvcrt.dll");
  if (msvcrt == nullptr) std::exit(3);
  for (int f = 0; f < function_count; ++f) {
    FARPROC address = GetProcAddress(msvcrt, functions[f].name);
    if (address == nullptr) std::exit(3);
    if (functions[f].binary) {
      r.binaries[f] = reinterpret_cast<binary>(reinterpret_cast<void *>(address));
    } else {
      r.unaries[f] = reinterpret_cast<unary>(reinterpret_cast<void *>(address));
    }
  }
#else
  if (name == "glibc") {
#define MEASURE_GLIBC_UNARY(f, arity) MEASURE_UNARY_##arity(::f),
#define MEASURE_GLIBC_BINARY(f, arity) MEASURE_BINARY_##arity(::f),
    const unary u[] = {VANTREL_FOR_EACH_MATH_FUNCTION(MEASURE_GLIBC_UNARY)};
    const binary b[] = {VANTREL_FOR_EACH_MATH_FUNCTION(MEASURE_GLIBC_BINARY)};
    for (int f = 0; f < function_count; ++f) r.unaries[f] = u[f], r.binaries[f] = b[f];
  } else if (name == "vantrel") {
#define MEASURE_VANTREL_UNARY(f, arity) MEASURE_UNARY_##arity(vantrel::math::f),
#define MEASURE_VANTREL_BINARY(f, arity) MEASURE_BINARY_##arity(vantrel::math::f),
    const unary u[] = {VANTREL_FOR_EACH_MATH_FUNCTION(MEASURE_VANTREL_UNARY)};
    const binary b[] = {VANTREL_FOR_EACH_MATH_FUNCTION(MEASURE_VANTREL_BINARY)};
    for (int f = 0; f < function_count; ++f) r.unaries[f] = u[f], r.binaries[f] = b[f];
  } else {
    std::exit(2);
  }
#endif
  return r;
}

void run(const char *runtime_name, const char *inputs_path, const char *out_path) {
  const Runtime runtime = runtime_named(runtime_name);
  const auto all = read_inputs(inputs_path);
  std::FILE *file = std::fopen(out_path, "wb");
  if (file == nullptr) std::exit(1);
  for (int f = 0; f < function_count; ++f) {
    std::vector<double> results;
    results.reserve(all[f].size());
    for (const Input &in : all[f]) {
      results.push_back(functions[f].binary ? runtime.binaries[f](in.x, in.y) : runtime.unaries[f](in.x));
    }
    std::fwrite(results.data(), sizeof(double), results.size(), file);
  }
  std::fclose(file);
}

#if !defined(_WIN32)

// The exact value to 128 bits and its binary64 rounding (subnormals
// included), from MPFR.
void reference(int f, const Input &in, mpfr_t exact, double &rounded) {
  mpfr_t x, y, r;
  mpfr_inits2(53, x, y, static_cast<mpfr_ptr>(nullptr));
  mpfr_init2(r, 53);
  mpfr_set_d(x, in.x, MPFR_RNDN);
  mpfr_set_d(y, in.y, MPFR_RNDN);
  using mpfr_one = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
  using mpfr_two = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
#define MEASURE_MPFR_UNARY(name, arity) MEASURE_UNARY_##arity(mpfr_##name),
#define MEASURE_MPFR_BINARY(name, arity) MEASURE_BINARY_##arity(mpfr_##name),
  static const mpfr_one ones[] = {VANTREL_FOR_EACH_MATH_FUNCTION(MEASURE_MPFR_UNARY)};
  static const mpfr_two twos[] = {VANTREL_FOR_EACH_MATH_FUNCTION(MEASURE_MPFR_BINARY)};
  auto evaluate = [&](mpfr_ptr into) {
    return functions[f].binary ? twos[f](into, x, y, MPFR_RNDN) : ones[f](into, x, MPFR_RNDN);
  };
  evaluate(exact);  // 128 bits, outside binary64's exponent range limits
  const mpfr_exp_t saved_min = mpfr_get_emin(), saved_max = mpfr_get_emax();
  mpfr_set_emin(-1073);
  mpfr_set_emax(1024);
  const int inexact = evaluate(r);
  mpfr_subnormalize(r, inexact, MPFR_RNDN);
  rounded = mpfr_get_d(r, MPFR_RNDN);
  mpfr_set_emin(saved_min);
  mpfr_set_emax(saved_max);
  mpfr_clears(x, y, r, static_cast<mpfr_ptr>(nullptr));
}

// |result - exact| in units of the last place of the correctly rounded
// result (2^-1074 for subnormals).
double ulp_error(double result, double rounded, mpfr_t exact) {
  const double magnitude = std::fabs(rounded);
  int e = 0;
  std::frexp(magnitude, &e);
  const double ulp = magnitude < 0x1p-1022 ? 0x1p-1074 : std::ldexp(1.0, e - 53);
  mpfr_t d;
  mpfr_init2(d, 128);
  mpfr_set_d(d, result, MPFR_RNDN);
  mpfr_sub(d, d, exact, MPFR_RNDN);
  mpfr_abs(d, d, MPFR_RNDN);
  mpfr_div_d(d, d, ulp, MPFR_RNDN);
  const double error = mpfr_get_d(d, MPFR_RNDN);
  mpfr_clear(d);
  return error;
}

bool same(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) ||
         (std::isnan(a) && std::isnan(b));
}

void compare(const char *inputs_path, int runtime_count, char **runtimes) {
  const auto all = read_inputs(inputs_path);
  std::vector<std::string> names;
  std::vector<std::vector<double>> outputs;
  for (int k = 0; k < runtime_count; ++k) {
    const char *equals = std::strchr(runtimes[k], '=');
    if (equals == nullptr) std::exit(2);
    names.emplace_back(runtimes[k], static_cast<std::size_t>(equals - runtimes[k]));
    std::FILE *file = std::fopen(equals + 1, "rb");
    if (file == nullptr) std::exit(1);
    std::vector<double> values;
    double v;
    while (std::fread(&v, sizeof v, 1, file) == 1) values.push_back(v);
    std::fclose(file);
    outputs.push_back(std::move(values));
  }
  std::printf("function,runtime,inputs,max_ulp,not_correctly_rounded,wrong_special\n");
  std::size_t offset = 0;
  mpfr_t exact;
  mpfr_init2(exact, 128);
  for (int f = 0; f < function_count; ++f) {
    const std::size_t n = all[f].size();
    std::vector<double> worst(names.size(), 0);
    std::vector<std::size_t> wrong(names.size(), 0), special(names.size(), 0);
    for (std::size_t i = 0; i < n; ++i) {
      double rounded;
      reference(f, all[f][i], exact, rounded);
      for (std::size_t k = 0; k < names.size(); ++k) {
        const double got = outputs[k][offset + i];
        const bool correct = same(got, rounded);
        if (!correct) ++wrong[k];
        if (!std::isfinite(got) || !std::isfinite(rounded) || !mpfr_number_p(exact)) {
          if (!correct) ++special[k];  // a NaN, an infinity or an overflow where the other is finite
          continue;
        }
        const double error = ulp_error(got, rounded, exact);
        if (error > worst[k]) worst[k] = error;
      }
    }
    for (std::size_t k = 0; k < names.size(); ++k) {
      std::printf("%s,%s,%zu,%.3f,%.6g,%zu\n", functions[f].name, names[k].c_str(), n, worst[k],
                  static_cast<double>(wrong[k]) / static_cast<double>(n), special[k]);
    }
    std::fflush(stdout);
    offset += n;
  }
  mpfr_clear(exact);
}

#endif

}  // namespace

int main(int argc, char **argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "inputs" && argc == 4) {
    write_inputs(std::atol(argv[2]), argv[3]);
  } else if (command == "run" && argc == 5) {
    run(argv[2], argv[3], argv[4]);
#if !defined(_WIN32)
  } else if (command == "compare" && argc >= 4) {
    compare(argv[2], argc - 3, argv + 3);
#endif
  } else {
    std::fprintf(stderr,
                 "usage: measure inputs N FILE | run RUNTIME INPUTS OUT | compare INPUTS NAME=OUT...\n");
    return 2;
  }
  return 0;
}
