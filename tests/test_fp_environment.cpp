// Every entry point and selector gives the bits of the default environment
// whatever floating-point environment the host has left (fp_environments.h:
// each SSE rounding mode, flush-to-zero, denormals-are-zero, each x87
// rounding and precision, exceptions unmasked in either unit), on the main
// thread and on a new one; the caller's control bits are the same after
// every call, and no x87 exception is left pending.  The operands include
// zeros, infinities, quiet and signalling NaNs and overflowing products, so
// that divisions by zero, overflows and invalid operations happen under
// unmasked exceptions; and pow's exact results and midpoints, which a
// conversion rounding in the x87 mode got wrong on the 32-bit targets.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fp_environments.h"
#include "native_thread.h"
#include "vantrel.h"

namespace {

using vantrel_test::Environment;
using vantrel_test::Left;
using vantrel_test::run_in;

std::uint64_t bits_of(double x) { return std::bit_cast<std::uint64_t>(x); }
double from_bits(std::uint64_t b) { return std::bit_cast<double>(b); }

// One call: its group ("eftrigon 1", what a failure names), a description,
// and the entry point with its arguments, the result in `out`.
struct Call {
  std::string group;
  std::string text;
  std::int32_t (*entry)(double *, std::intptr_t, std::intptr_t, std::intptr_t);
  std::intptr_t p2, p3, p4;
  int elements;  // result elements compared
};

// The entry points through one signature.
constexpr auto binomial = [](double *p1, std::intptr_t p2, std::intptr_t p3, std::intptr_t p4) {
  return efbinomial(p1, static_cast<std::int32_t>(p2), reinterpret_cast<const double *>(p3),
                    reinterpret_cast<const double *>(p4));
};
constexpr auto monomial = [](double *p1, std::intptr_t p2, std::intptr_t p3, std::intptr_t p4) {
  return efmonomial(p1, static_cast<std::int32_t>(p2), reinterpret_cast<const double *>(p3),
                    static_cast<std::int32_t>(p4));
};
constexpr auto trigon = [](double *p1, std::intptr_t p2, std::intptr_t p3, std::intptr_t p4) {
  return eftrigon(p1, static_cast<std::int32_t>(p2), reinterpret_cast<const double *>(p3),
                  static_cast<std::int32_t>(p4));
};
constexpr auto arctrigon = [](double *p1, std::intptr_t p2, std::intptr_t p3, std::intptr_t p4) {
  return efarctrigon(p1, static_cast<std::int32_t>(p2), reinterpret_cast<const double *>(p3),
                     static_cast<std::int32_t>(p4));
};
constexpr auto power = [](double *p1, std::intptr_t p2, std::intptr_t p3, std::intptr_t p4) {
  return efpow(p1, reinterpret_cast<const double *>(p2), reinterpret_cast<const double *>(p3),
               static_cast<std::int32_t>(p4));
};
constexpr auto to_integer = [](double *p1, std::intptr_t p2, std::intptr_t p3, std::intptr_t p4) {
  return efint(reinterpret_cast<std::int32_t *>(p1), static_cast<std::uint32_t>(p2),
               reinterpret_cast<const double *>(p3), static_cast<std::int32_t>(p4));
};
constexpr auto to_single = [](double *p1, std::intptr_t p2, std::intptr_t p3, std::intptr_t p4) {
  return efloat(reinterpret_cast<float *>(p1), static_cast<std::int32_t>(p2),
                reinterpret_cast<const double *>(p3), static_cast<std::int32_t>(p4));
};
constexpr auto to_double = [](double *p1, std::intptr_t p2, std::intptr_t p3, std::intptr_t p4) {
  return edouble(p1, static_cast<std::uint32_t>(p2), static_cast<std::int32_t>(p3),
                 static_cast<std::int32_t>(p4));
};
constexpr auto read_text = [](double *p1, std::intptr_t p2, std::intptr_t, std::intptr_t) {
  return efcnv(p1, reinterpret_cast<const char *>(p2), 0, 0);
};
constexpr auto write_text = [](double *p1, std::intptr_t p2, std::intptr_t p3, std::intptr_t p4) {
  return eform(reinterpret_cast<char *>(p1), reinterpret_cast<const char *>(p2),
               reinterpret_cast<const double *>(p3), static_cast<std::int32_t>(p4));
};

std::intptr_t address(const void *p) { return reinterpret_cast<std::intptr_t>(p); }

// The operands every selector meets: the angles, ratios and coordinates a
// script passes, values at the functions' edges, and the special ones.
const double reals[] = {0.1,
                        -2.345,
                        35.3,
                        0.5,
                        -0.7,
                        1e-300,
                        1e300,  // its square overflows
                        3.0,
                        7.25,
                        1234.5678,
                        139.453,
                        0.999,
                        -1e-5,
                        2.5e-320,  // subnormal: denormals-are-zero would read 0
                        1.0,
                        -0.25,
                        0.8660254037844386,
                        0.0,  // divisions by zero
                        -0.0,
                        std::numeric_limits<double>::infinity(),  // inf - inf, 0 x inf: invalid
                        -std::numeric_limits<double>::infinity(),
                        from_bits(0x7FF8000000000001),  // a quiet NaN with a payload
                        from_bits(0xFFF4000000000002),  // a signalling NaN, negative
                        1.7976931348623157e308,
                        -19.0};

// Exact results and midpoints of pow, with the correctly rounded result
// worked out in integers: m^2 for odd m of 27 bits (54-bit odd squares,
// each a midpoint), m^3 for odd m whose cube has 54 bits, 10^k up to 10^40
// (10^23 is a midpoint) and 1681^5 through efpow's divisor.
struct Power {
  double x, y;
  std::int32_t n;
  double expected;
};

// An odd v of 54 bits rounded to 53, ties to even.
double rounded_midpoint(std::uint64_t v) {
  const std::uint64_t down = v - 1, up = v + 1;
  return static_cast<double>((down / 2) % 2 == 0 ? down : up);  // both convert exactly
}

std::vector<Power> powers() {
  std::vector<Power> list;
  std::uint64_t state = 0x243F6A8885A308D3u;
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (int i = 0; i < 3000; ++i) {
    const std::uint64_t m = (std::uint64_t{1} << 26) | (next() & ((std::uint64_t{1} << 26) - 1)) | 1;
    const std::uint64_t square = m * m;
    const double expected =
        square >> 53 ? rounded_midpoint(square) : static_cast<double>(square);  // 53 bits: exact
    list.push_back({static_cast<double>(m), 2, 1, expected});
  }
  for (int i = 0; i < 1500; ++i) {
    const std::uint64_t m = 208065 + 2 * (next() % 27039);  // odd, cube in [2^53, 2^54)
    list.push_back({static_cast<double>(m), 3, 1, rounded_midpoint(m * m * m)});
  }
  const double exact_powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  for (int k = 0; k <= 22; ++k) list.push_back({10, static_cast<double>(k), 1, exact_powers[k]});
  list.push_back({10, 23, 1, from_bits(0x44B52D02C7E14AF6)});  // 10^23, a midpoint: to even
  list.push_back({10, -22, 1, 1e-22});
  list.push_back({1681, 25, 5, rounded_midpoint(13422659310152401)});  // 41^10
  return list;
}

std::vector<Call> every_call() {
  static const std::vector<Power> pow_cases = powers();
  static const std::uint32_t singles[] = {std::bit_cast<std::uint32_t>(1.5f),
                                          std::bit_cast<std::uint32_t>(-0.0f), 0x7F800000u, 0x7FC00001u,
                                          0xFFA00000u};
  static const char *const texts[] = {"0.3",
                                      "1e23",
                                      "-4.9e-324",
                                      "1.7976931348623159e308",
                                      "0x1.fffffffffffff8p1023",
                                      "123456789012345678901234567890",
                                      "nan",
                                      "-inf",
                                      "2.2250738585072011e-308"};
  static const char *const formats[] = {"%.3f|%e|%g", "%.17g %a", "%#.0g"};
  constexpr std::size_t count = std::size(reals);
  std::vector<Call> calls;
  char text[96];
  char group_text[32];
  auto group_of = [&group_text](const char *name, std::int32_t selector) {
    std::snprintf(group_text, sizeof group_text, "%s %d", name, selector);
    return group_text;
  };
  auto add = [&](const char *group, auto entry, std::intptr_t p2, std::intptr_t p3, std::intptr_t p4, int n) {
    calls.push_back({group, text, +entry, p2, p3, p4, n});
  };
  for (std::size_t i = 0; i < count; ++i) {
    const double *a = &reals[i];  // a pair or triple: the next elements of the table
    const std::size_t room = count - i;
    for (std::size_t j = 0; j + 2 < count; j += 2) {
      const double *b = &reals[j];
      for (std::int32_t selector = 0; selector <= 9; ++selector) {
        if (selector >= 4 && room < 2) continue;
        std::snprintf(text, sizeof text, "efbinomial %d a%zu b%zu", selector, i, j);
        add(group_of("efbinomial", selector), binomial, selector, address(a), address(b), 2);
      }
      std::snprintf(text, sizeof text, "efpow x%zu y%zu n=%d", i, j, static_cast<int>(j % 4) - 1);
      add("efpow", power, address(a), address(b), static_cast<std::intptr_t>(j % 4) - 1, 1);
    }
    if (room < 3) continue;
    for (std::int32_t p4 : {0, 10, 360, 400, -7}) {
      for (std::int32_t selector = 0; selector <= 10; ++selector) {
        std::snprintf(text, sizeof text, "efmonomial %d a%zu p4=%d", selector, i, p4);
        add(group_of("efmonomial", selector), monomial, selector, address(a), p4, 2);
      }
      for (std::int32_t selector = 0; selector <= 9; ++selector) {
        std::snprintf(text, sizeof text, "eftrigon %d a%zu p4=%d", selector, i, p4);
        add(group_of("eftrigon", selector), trigon, selector, address(a), p4, 3);
      }
      for (std::int32_t selector = 0; selector <= 7; ++selector) {
        std::snprintf(text, sizeof text, "efarctrigon %d a%zu p4=%d", selector, i, p4);
        add(group_of("efarctrigon", selector), arctrigon, selector, address(a), p4, 3);
      }
      std::snprintf(text, sizeof text, "efint a%zu p4=%d", i, p4);
      add("efint", to_integer, static_cast<std::intptr_t>(std::bit_cast<std::uint32_t>(1.5f)), address(a), p4,
          1);
      std::snprintf(text, sizeof text, "efloat a%zu p4=%d", i, p4);
      add("efloat", to_single, 3, address(a), p4, 1);
      for (std::uint32_t single : singles) {
        std::snprintf(text, sizeof text, "edouble %08x p3=%zu p4=%d", single, i, p4);
        add("edouble", to_double, static_cast<std::intptr_t>(single), static_cast<std::intptr_t>(i) - 3, p4,
            1);
      }
    }
    for (std::int32_t digits : {-1, 6, 17}) {
      std::snprintf(text, sizeof text, "eform a%zu digits %d", i, digits);
      add("eform digits", write_text, 0, address(a), digits, 4);
    }
    for (const char *format : formats) {
      std::snprintf(text, sizeof text, "eform a%zu \"%s\"", i, format);
      add("eform format", write_text, address(format), address(a), 0, 96);
    }
  }
  for (const char *t : texts) {
    std::snprintf(text, sizeof text, "efcnv \"%s\"", t);
    add("efcnv", read_text, address(t), 0, 0, 1);
  }
  for (const Power &p : pow_cases) {
    std::snprintf(text, sizeof text, "efpow %.17g %g/%d", p.x, p.y, p.n);
    add("efpow midpoints", power, address(&p.x), address(&p.y), p.n, 1);
  }
  return calls;
}

struct Outcome {
  std::vector<std::uint64_t> results;  // `elements` words of each call
  std::string left_changed;            // the first call after which the control bits differ
  std::string pending;                 // the first call after which an x87 exception is pending
};

Outcome run_every_call(const std::vector<Call> &calls, const Environment &e) {
  Outcome outcome;
  for (const Call &call : calls) {
    double out[96];  // a format's text of 1e308 takes 313 bytes
    for (double &o : out) o = 0.0;
    const Left left = run_in(e, [&] { call.entry(out, call.p2, call.p3, call.p4); });
    for (int k = 0; k < call.elements; ++k) outcome.results.push_back(bits_of(out[k]));
    if (outcome.left_changed.empty() && left.control_changed) outcome.left_changed = call.text;
    if (outcome.pending.empty() && left.x87_pending) outcome.pending = call.text;
  }
  return outcome;
}

// The groups whose results differ from the reference, with the count of
// differing calls in each and the first of all.
std::string differences(const std::vector<Call> &calls, const Outcome &got, const Outcome &reference) {
  std::map<std::string, int> groups;
  std::string first;
  std::size_t at = 0;
  for (const Call &call : calls) {
    bool same = true;
    for (int k = 0; k < call.elements; ++k, ++at) same &= got.results[at] == reference.results[at];
    if (same) continue;
    if (groups.empty()) first = call.text;
    ++groups[call.group];
  }
  if (groups.empty()) return "";
  std::string text = "differs in";
  for (const auto &[group, n] : groups) text += " [" + group + ": " + std::to_string(n) + "]";
  return text + "; first " + first;
}

TEST(FloatingPointEnvironment, PowMidpointsAreCorrectlyRounded) {
#if defined(VANTREL_RUNTIME_MATH)
  GTEST_SKIP() << "built with the runtime's pow, which does not promise correct rounding";
#endif
  for (const Power &p : powers()) {
    double out = 0;
    efpow(&out, &p.x, &p.y, p.n);
    EXPECT_EQ(bits_of(out), bits_of(p.expected)) << p.x << "^(" << p.y << "/" << p.n << ")";
  }
}

// Under denormals-are-zero the text of a subnormal was once "0", which
// reads back as +0: the digits come from the real as stored.
TEST(FloatingPointEnvironment, EformWritesSubnormalsUnderDenormalsAreZero) {
  const struct {
    const char *format;
    std::int32_t digits;
    double value;
    const char *text;
  } cases[] = {
      {"%g", 0, 0x1p-1074, "4.94066e-324"},
      {nullptr, -1, 0x1p-1074, "5e-324"},
      {nullptr, 17, 0x1p-1074, "4.9406564584124654e-324"},
      {"%.3e", 0, -0x1.8p-1060, "-1.214e-319"},
      {nullptr, -1, 0x0.fffffffffffffp-1022, "2.225073858507201e-308"},
  };
  for (const Environment &e : {Environment{"denormals-are-zero", vantrel_test::default_mxcsr | 0x0040, 0},
                               Environment{"both", vantrel_test::default_mxcsr | 0x8040, 0}}) {
    for (const auto &c : cases) {
      char text[64] = "";
      run_in(e, [&] { eform(text, c.format, &c.value, c.digits); });
      EXPECT_STREQ(text, c.text) << e.name << ": " << (c.format ? c.format : "digits ") << c.digits;
    }
  }
}

// The exception flags a caller had raised are still raised after a call,
// in the default state and in the others (the call may add its own).
TEST(FloatingPointEnvironment, TheCallersFlagsStayRaised) {
  const double a = 1.5, b = 0.0;
  for (const Environment &e : vantrel_test::environments()) {
    for (const unsigned flags : {0x01u, 0x04u, 0x20u, 0x3Fu}) {  // invalid, division by zero, inexact, all
      unsigned after = 0;
      run_in({e.name, e.mxcsr | flags, e.x87}, [&] {
        double out = 0;
        efbinomial(&out, 3, &a, &b);
        after = _mm_getcsr();
      });
      EXPECT_EQ(after & flags, flags) << e.name << ", flags " << flags;
    }
  }
}

TEST(FloatingPointEnvironment, EveryEntryPointGivesTheDefaultBitsInEveryEnvironmentOnEveryThread) {
#if defined(VANTREL_RUNTIME_MATH)
  GTEST_SKIP() << "built with the runtime's functions, which follow the caller's environment";
#endif
  const std::vector<Call> calls = every_call();
  const Outcome reference = run_every_call(calls, {"default", vantrel_test::default_mxcsr, 0});
  for (const Environment &e : vantrel_test::environments()) {
    const Outcome on_main = run_every_call(calls, e);
    EXPECT_EQ(differences(calls, on_main, reference), "") << e.name << ", main thread";
    EXPECT_EQ(on_main.left_changed, "") << e.name << ": the caller's control bits changed";
    EXPECT_EQ(on_main.pending, "") << e.name << ": an x87 exception was left pending";
    Outcome on_new;
    NativeThread([&] { on_new = run_every_call(calls, e); }).join();
    EXPECT_EQ(differences(calls, on_new, reference), "") << e.name << ", new thread";
    EXPECT_EQ(on_new.left_changed, "") << e.name << ", new thread: the caller's control bits changed";
  }
  Outcome untouched;  // a new thread's own state (under Wine, another x87 word)
  NativeThread([&] { untouched = run_every_call(calls, {"the new thread's own", _mm_getcsr(), 0}); }).join();
  EXPECT_EQ(differences(calls, untouched, reference), "") << "a new thread's own environment";
}

}  // namespace
