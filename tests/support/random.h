// The tests' one source of random arguments: std::mt19937_64 from a fixed
// seed, so that every run checks the same arguments on every target, with
// the shapes of argument the tests draw.  A standard uniform random bit
// generator, so the standard distributions take it too.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace vantrel_test {

class random_bits {
 public:
  using result_type = std::uint64_t;
  explicit random_bits(std::uint64_t seed) : engine_(seed) {}

  static constexpr result_type min() { return std::mt19937_64::min(); }
  static constexpr result_type max() { return std::mt19937_64::max(); }
  result_type operator()() { return engine_(); }
  std::uint64_t next() { return engine_(); }

  // Uniform in [low, high), from the top 53 bits.
  double uniform(double low, double high) {
    return low + (high - low) * static_cast<double>(next() >> 11) * 0x1p-53;
  }

  // Any finite binary64 value, each bit pattern alike.
  double any_finite() {
    for (;;) {
      const double x = std::bit_cast<double>(next());
      if (std::isfinite(x)) return x;
    }
  }

  // Positive, uniform in the exponent (2^min_exponent to 2^max_exponent) and
  // in the significand.
  double argument(int min_exponent, int max_exponent) {
    std::uniform_int_distribution<int> exponent(min_exponent, max_exponent - 1);
    const std::uint64_t significand = next() & 0xFFFFFFFFFFFFFull;
    return std::bit_cast<double>(static_cast<std::uint64_t>(exponent(*this) + 1023) << 52 | significand);
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace vantrel_test
