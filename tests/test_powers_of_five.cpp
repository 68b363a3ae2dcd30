// The table of 128-bit powers of five behind efcnv's Eisel-Lemire step,
// recomputed for a sample of exponents with exact integers, and the
// 64x64-bit product that 32-bit targets build from halves.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "random.h"
#include "text/decimal_to_binary.h"
#include "text/powers_of_five.h"

namespace {

// An unsigned integer as 32-bit limbs, least significant first: just the
// operations the check needs.
using Limbs = std::vector<std::uint32_t>;

void multiply(Limbs &n, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (auto &limb : n) {
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (carry != 0) n.push_back(static_cast<std::uint32_t>(carry));
}

int bit_length(const Limbs &n) {
  int top = static_cast<int>(n.size()) - 1;
  while (top > 0 && n[static_cast<std::size_t>(top)] == 0) --top;
  return top * 32 + (32 - std::countl_zero(n[static_cast<std::size_t>(top)]));
}

bool bit(const Limbs &n, int i) {
  const auto limb = static_cast<std::size_t>(i / 32);
  return i >= 0 && limb < n.size() && ((n[limb] >> (i % 32)) & 1) != 0;
}

// Bits [from, from + 64) of n (bits below 0 read as zero).
std::uint64_t bits_at(const Limbs &n, int from) {
  std::uint64_t value = 0;
  for (int i = 63; i >= 0; --i) value = (value << 1) | (bit(n, from + i) ? 1 : 0);
  return value;
}

bool any_bit_below(const Limbs &n, int end) {
  for (int i = 0; i < end; ++i) {
    if (bit(n, i)) return true;
  }
  return false;
}

// For q >= 0: 5^q = t * 2^e, T = floor(t).  Check T's 128 bits and e.
void check_positive(int q) {
  Limbs power{1};
  for (int i = 0; i < q; ++i) multiply(power, 5);
  const int length = bit_length(power);
  const auto &entry = vantrel::powers_of_five[q - vantrel::smallest_power_of_five];
  EXPECT_EQ(entry.exponent, length - 128) << "5^" << q;
  EXPECT_EQ(entry.high, bits_at(power, length - 64)) << "5^" << q;
  EXPECT_EQ(entry.low, bits_at(power, length - 128)) << "5^" << q;
  EXPECT_EQ(q <= vantrel::largest_exact_power_of_five, !any_bit_below(power, length - 128)) << "5^" << q;
}

// For q < 0: 5^q = t * 2^e, T = ceil(t), so T * 5^-q >= 2^-e > (T - 1) * 5^-q.
void check_negative(int q) {
  const auto &entry = vantrel::powers_of_five[q - vantrel::smallest_power_of_five];
  ASSERT_GE(entry.high, std::uint64_t{1} << 63) << "5^" << q;
  Limbs product{static_cast<std::uint32_t>(entry.low), static_cast<std::uint32_t>(entry.low >> 32),
                static_cast<std::uint32_t>(entry.high), static_cast<std::uint32_t>(entry.high >> 32)};
  for (int i = 0; i < -q; ++i) multiply(product, 5);
  // T * 5^-q lies in [2^-e, 2^-e + 5^-q): its bit length is 1 - e, and its
  // excess over 2^-e is below 5^-q.
  const int exponent = -entry.exponent;
  EXPECT_EQ(bit_length(product), exponent + 1) << "5^" << q;
  Limbs excess = product;
  excess[static_cast<std::size_t>(exponent / 32)] &= ~(std::uint32_t{1} << (exponent % 32));
  Limbs bound{1};
  for (int i = 0; i < -q; ++i) multiply(bound, 5);
  EXPECT_LT(bit_length(excess), bit_length(bound) + 1) << "5^" << q;
  EXPECT_TRUE(any_bit_below(excess, exponent)) << "5^" << q << ": never exact";
}

TEST(PowersOfFive, SampleRecomputedExactly) {
  for (int q = vantrel::smallest_power_of_five; q <= vantrel::largest_power_of_five; q += 7) {
    if (q >= 0) {
      check_positive(q);
    } else {
      check_negative(q);
    }
  }
  for (int q : {-342, -1, 0, 1, 27, 28, 55, 56, 308, 324, 340, 353}) {
    if (q >= 0) {
      check_positive(q);
    } else {
      check_negative(q);
    }
  }
}

TEST(PowersOfFive, ProductFromHalvesIsTheFullProduct) {
  vantrel_test::random_bits random(5);
  const std::uint64_t edges[] = {0, 1, 0xFFFFFFFF, 0x100000000, ~std::uint64_t{0}, std::uint64_t{1} << 63};
  std::vector<std::pair<std::uint64_t, std::uint64_t>> pairs;
  for (std::uint64_t a : edges) {
    for (std::uint64_t b : edges) pairs.emplace_back(a, b);
  }
  for (int i = 0; i < 10000; ++i) pairs.emplace_back(random(), random());
  for (const auto &[a, b] : pairs) {
    const vantrel::unsigned128 halves = vantrel::multiply_by_halves(a, b);
    // Checked by the schoolbook identity on 32-bit limbs of the result.
    Limbs n{static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32)};
    Limbs product(4, 0);
    for (int k = 0; k < 2; ++k) {
      Limbs partial = n;
      multiply(partial, static_cast<std::uint32_t>(b >> (32 * k)));
      std::uint64_t carry = 0;
      for (std::size_t i = 0; i + static_cast<std::size_t>(k) < 4; ++i) {
        const std::uint64_t sum = std::uint64_t{product[i + static_cast<std::size_t>(k)]} +
                                  (i < partial.size() ? partial[i] : 0) + carry;
        product[i + static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(sum);
        carry = sum >> 32;
      }
    }
    EXPECT_EQ(halves.low, std::uint64_t{product[1]} << 32 | product[0]) << a << " * " << b;
    EXPECT_EQ(halves.high, std::uint64_t{product[3]} << 32 | product[2]) << a << " * " << b;
  }
}

}  // namespace
