// One call of each entry point with its result checked, for the tests that
// load the library as a host does and call it from a thread of their own.
// `resolve` takes an entry point's plain name and gives a callable pointer
// (or nullptr): a host on Windows looks up the decorated `_name@16`.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace vantrel_test {

inline std::intptr_t address(const void *p) { return reinterpret_cast<std::intptr_t>(p); }
inline std::intptr_t float_bits(float f) {
  return static_cast<std::intptr_t>(std::bit_cast<std::uint32_t>(f));
}

// Returns the name of the first entry point that is missing or gives a
// wrong result, or nullptr when all are right.
template <typename Resolve>
const char *call_every_entry_point(Resolve resolve) {
  char text[64];
  std::int32_t cell = 0;
  float single = 0;
  double out[3] = {0, 0, 0};
  const double a[2] = {1.5, 2.5};
  const double b[2] = {3.0, -4.0};
  const double two = 2.0;
  const double four = 4.0;
  const struct {
    const char *name;
    std::intptr_t p1, p2, p3, p4;
    bool (*right)(const char *text, std::int32_t cell, float single, const double *out);
  } calls[] = {
      {"efVer", address(text), 0, 0, 0,
       [](const char *t, std::int32_t, float, const double *) {
         return std::strncmp(t, "vantrel ", 8) == 0;
       }},
      {"efadr", address(&cell), 0, 0, 0,
       [](const char *, std::int32_t c, float, const double *) { return c != 0; }},
      {"efcnv", address(out), address("-1.25e3"), 0, 0,
       [](const char *, std::int32_t, float, const double *o) { return o[0] == -1250.0; }},
      {"eform", address(text), address("%.2f|%g"), address(a), 0,
       [](const char *t, std::int32_t, float, const double *) { return std::strcmp(t, "1.50|2.5") == 0; }},
      {"efint", address(&cell), float_bits(0.5f), address(&two), 100,
       [](const char *, std::int32_t c, float, const double *) { return c == 250; }},
      {"efloat", address(&single), 1, address(&two), 4,
       [](const char *, std::int32_t, float s, const double *) { return s == 2.25f; }},
      {"edouble", address(out), float_bits(0.25f), 314, 100,
       [](const char *, std::int32_t, float, const double *o) { return o[0] == 3.14 + 0.25; }},
      {"efbinomial", address(out), 0, address(a), address(b),
       [](const char *, std::int32_t, float, const double *o) { return o[0] == 4.5; }},
      {"efmonomial", address(out), 4, address(&four), 0,
       [](const char *, std::int32_t, float, const double *o) { return o[0] == 2.0; }},
      {"eftrigon", address(out), 1, address(&two), 0,
       [](const char *, std::int32_t, float, const double *o) { return o[0] > 0.909 && o[0] < 0.91; }},
      {"efarctrigon", address(out), 6, address(b), 360,
       [](const char *, std::int32_t, float, const double *o) { return o[0] == 5.0; }},
      {"efpow", address(out), address(&two), address(&four), 2,
       [](const char *, std::int32_t, float, const double *o) { return o[0] == 4.0; }},
  };
  for (const auto &call : calls) {
    const auto entry = resolve(call.name);
    if (entry == nullptr || entry(call.p1, call.p2, call.p3, call.p4) != 0) return call.name;
    if (!call.right(text, cell, single, out)) return call.name;
  }
  return nullptr;
}

}  // namespace vantrel_test
