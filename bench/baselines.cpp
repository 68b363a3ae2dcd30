#include "baselines.h"

#include <fast_float/fast_float.h>

#include <bit>
#include <cmath>
#include <cstring>

namespace {

// 2*pi rounded to binary64 (0x401921FB54442D18), as the library's angle
// factor uses it.
constexpr double full_turn = 6.283185307179586;
static_assert(std::bit_cast<std::uint64_t>(full_turn) == 0x401921FB54442D18u);

double real_at(std::intptr_t address) {
  double value;
  std::memcpy(&value, reinterpret_cast<const void *>(address), sizeof value);
  return value;
}

void store_real(std::intptr_t address, double value) {
  std::memcpy(reinterpret_cast<void *>(address), &value, sizeof value);
}

double real_at(std::intptr_t address, int index) { return real_at(address + index * std::intptr_t{8}); }

double forward_function(std::intptr_t selector, double angle) {
  switch (selector) {
    case 1: return std::sin(angle);
    case 2: return std::cos(angle);
    case 3: return std::tan(angle);
    case 4: return std::sinh(angle);
    case 5: return std::cosh(angle);
    default: return std::tanh(angle);
  }
}

}  // namespace

extern "C" {

int HOST_ENTRY_CALL baseline_add_reals(std::intptr_t p1, std::intptr_t, std::intptr_t p3, std::intptr_t p4) {
  const double a = real_at(p3);
  const double b = real_at(p4);
  store_real(p1, b + a);
  return 0;
}

int HOST_ENTRY_CALL baseline_sine_in_units(std::intptr_t p1, std::intptr_t, std::intptr_t p3,
                                           std::intptr_t p4) {
  const auto units = static_cast<std::int32_t>(p4);
  const double k = units == 0 ? 1.0 : full_turn / static_cast<double>(units);
  store_real(p1, std::sin(k * real_at(p3)));
  return 0;
}

int HOST_ENTRY_CALL baseline_power(std::intptr_t p1, std::intptr_t p2, std::intptr_t p3, std::intptr_t p4) {
  const double x = real_at(p2);
  const auto n = static_cast<std::int32_t>(p4);
  store_real(p1, n == 0 ? std::exp(x) : std::pow(x, real_at(p3) / static_cast<double>(n)));
  return 0;
}

int HOST_ENTRY_CALL baseline_logarithm(std::intptr_t p1, std::intptr_t, std::intptr_t p3, std::intptr_t p4) {
  const double a = real_at(p3);
  const double n = static_cast<double>(static_cast<std::int32_t>(p4));
  store_real(p1, n == 0 ? std::log(a) : std::log10(a) * n);
  return 0;
}

int HOST_ENTRY_CALL baseline_trigon(std::intptr_t p1, std::intptr_t p2, std::intptr_t p3, std::intptr_t p4) {
  const auto units = static_cast<std::int32_t>(p4);
  const double k = units == 0 ? 1.0 : full_turn / static_cast<double>(units);
  if (p2 >= 1 && p2 <= 6) store_real(p1, forward_function(p2, k * real_at(p3)));
  return 0;
}

int HOST_ENTRY_CALL baseline_arctrigon(std::intptr_t p1, std::intptr_t p2, std::intptr_t p3,
                                       std::intptr_t p4) {
  const auto units = static_cast<std::int32_t>(p4);
  const double k = units == 0 ? 1.0 : static_cast<double>(units) / full_turn;
  switch (p2) {
    case 1: store_real(p1, std::asin(real_at(p3)) * k); break;
    case 2: store_real(p1, std::acos(real_at(p3)) * k); break;
    case 3: store_real(p1, std::atan(real_at(p3)) * k); break;
    case 4: store_real(p1, std::atan2(real_at(p3, 0), real_at(p3, 1)) * k); break;
    default: break;
  }
  return 0;
}

int HOST_ENTRY_CALL baseline_fast_float_terminated(std::intptr_t p1, std::intptr_t p2, std::intptr_t,
                                                   std::intptr_t) {
  const char *text = reinterpret_cast<const char *>(p2);
  double value = 0.0;
  fast_float::from_chars(text, text + std::strlen(text), value);
  store_real(p1, value);
  return 0;
}
}
