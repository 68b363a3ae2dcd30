// The members of basic_expansion, for the library's two instantiations
// (text/exact_decimal.cpp) and for the test that compares the 32-bit and
// 64-bit limbs digit for digit on a target that has both.
#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>

#include "text/decimal_digits.h"
#include "text/exact_decimal.h"

namespace vantrel {
namespace expansion_detail {

// Whether the limbs are 64 bits wide, where the division below needs a
// reciprocal.
template <class Limb>
constexpr bool is_wide_limb = sizeof(Limb) == 8;

// (high B + low) / chunk base, high < chunk base: the quotient, and the
// remainder in `remainder`.
template <class Limb>
Limb divide_by_chunk_base(Limb high, Limb low, Limb &remainder) {
  using wide = typename limb_arithmetic<Limb>::wide;
  constexpr Limb d = limb_arithmetic<Limb>::base;
  if constexpr (!is_wide_limb<Limb>) {
    // 64 by 32 bits: the compiler divides by the constant with a product.
    const wide n = (wide{high} << 32) | low;
    remainder = static_cast<Limb>(n % d);
    return static_cast<Limb>(n / d);
  } else {
    // 128 by 64 bits with the reciprocal v = floor((2^128 - 1) / d) - 2^64
    // of the normalized d = 10^19 >= 2^63 (Moller and Granlund, "Improved
    // division by invariant integers", 2011, algorithm 4): two products
    // and at most two corrections in place of a call to a 128-bit division.
    constexpr Limb v = 0xd83c94fb6d2ac34a;
    const wide q = wide{v} * high + ((wide{high + 1} << 64) | low);
    auto q1 = static_cast<Limb>(q >> 64);
    const auto q0 = static_cast<Limb>(q);
    Limb r = low - q1 * d;
    // The first correction happens about as often as not: masks, not a
    // branch the processor would mispredict.
    const Limb over = Limb{0} - static_cast<Limb>(r > q0);
    q1 += over;
    r += over & d;
    if (r >= d) [[unlikely]] {
      ++q1;
      r -= d;
    }
    remainder = r;
    return q1;
  }
}

// Sets words[0, count) to m 2^offset, m < 2^64 (the bits past the last
// word dropped).
template <class Limb>
void place(Limb *words, int count, std::uint64_t m, int offset) {
  constexpr int bits = 8 * static_cast<int>(sizeof(Limb));
  for (int i = 0; i < count; ++i) words[i] = 0;
  for (int i = offset / bits; i < count && i * bits < offset + 64; ++i) {
    const int at = i * bits - offset;  // the place of word i's bit 0 in m
    words[i] = static_cast<Limb>(at <= 0 ? m << -at : m >> at);
  }
}

}  // namespace expansion_detail

template <class Limb>
basic_expansion<Limb>::basic_expansion(std::uint64_t m, int e) {
  assert(m != 0 && m < (std::uint64_t{1} << 55) && e >= -1076 && e <= 971);
  if (e >= 0) {
    // floor(x) = m 2^e < 2^1026, in base 10^chunk_digits by repeated
    // division of its words.
    int count = (e + 55 + bits - 1) / bits;
    expansion_detail::place(words_, count, m, e);
    while (count > 0 && words_[count - 1] == 0) --count;
    while (count > 0) {
      Limb remainder = 0;
      for (int i = count - 1; i >= 0; --i)
        words_[i] = expansion_detail::divide_by_chunk_base(remainder, words_[i], remainder);
      chunks_[chunk_count_++] = remainder;
      while (count > 0 && words_[count - 1] == 0) --count;
    }
  } else {
    const int s = -e;
    std::uint64_t whole = s < 64 ? m >> s : 0;
    const std::uint64_t f = s < 64 ? m & ((std::uint64_t{1} << s) - 1) : m;
    while (whole != 0) {
      chunks_[chunk_count_++] = static_cast<Limb>(whole % chunk_base);
      whole /= chunk_base;
    }
    // F = f 2^(bits width_ - s), below 2^(bits width_).
    width_ = (s + bits - 1) / bits;
    expansion_detail::place(words_, width_, f, bits * width_ - s);
    low_ = 0;
    high_ = width_ - 1;
    while (low_ <= high_ && words_[low_] == 0) ++low_;
    while (high_ >= low_ && words_[high_] == 0) --high_;
  }
  next_chunk_ = chunk_count_ - 1;
  if (chunk_count_ > 0) {
    integer_length_ = chunk_digits * (chunk_count_ - 1) + decimal_length(chunks_[chunk_count_ - 1]);
  }
}

template <class Limb>
void basic_expansion<Limb>::buffer(Limb chunk, int length) {
  write_digits(buffer_, chunk, length);
  buffered_ = length;
  taken_ = 0;
}

template <class Limb>
int basic_expansion<Limb>::next_chunk(Limb &chunk) {
  if (next_chunk_ >= 0) {
    chunk = chunks_[next_chunk_];
    const int length = next_chunk_ == chunk_count_ - 1 ? decimal_length(chunk) : chunk_digits;
    --next_chunk_;
    return length;
  }
  chunk = 0;
  if (low_ > high_) return chunk_digits;  // the expansion has ended
  // F 10^chunk_digits: the carry out of the top word is the next chunk.
  Limb carry = 0;
  for (int i = low_; i <= high_; ++i) {
    const wide product = wide{words_[i]} * chunk_base + carry;
    words_[i] = static_cast<Limb>(product);
    carry = static_cast<Limb>(product >> bits);
  }
  if (high_ + 1 < width_) {
    words_[high_ + 1] = carry;
    if (carry != 0) ++high_;
  } else {
    chunk = carry;
  }
  while (high_ >= low_ && words_[high_] == 0) --high_;
  while (low_ <= high_ && words_[low_] == 0) ++low_;
  return chunk_digits;
}

template <class Limb>
void basic_expansion<Limb>::refill() {
  Limb chunk = 0;
  const int length = next_chunk(chunk);
  buffer(chunk, length);
}

template <class Limb>
void basic_expansion<Limb>::take(char *out, int count) {
  for (;;) {
    const int buffered = buffered_ - taken_ < count ? buffered_ - taken_ : count;
    std::memcpy(out, buffer_ + taken_, static_cast<std::size_t>(buffered));
    taken_ += buffered;
    out += buffered;
    count -= buffered;
    if (count == 0) return;
    if (next_chunk_ < 0 && low_ > high_) {
      // Only zeros are left.
      std::memset(out, '0', static_cast<std::size_t>(count));
      return;
    }
    if (count < chunk_digits) {
      refill();
      continue;
    }
    // A whole chunk (or the shorter leading one of the whole part) is
    // wanted: straight to the text.
    Limb chunk = 0;
    const int length = next_chunk(chunk);
    write_digits(out, chunk, length);
    out += length;
    count -= length;
  }
}

template <class Limb>
int basic_expansion<Limb>::skip_zeros() {
  int skipped = 0;
  for (;;) {
    while (taken_ < buffered_ && buffer_[taken_] == '0') {
      ++taken_;
      ++skipped;
    }
    if (taken_ < buffered_ || (next_chunk_ < 0 && low_ > high_)) return skipped;
    Limb chunk = 0;
    const int length = next_chunk(chunk);
    if (chunk == 0) {
      skipped += length;
    } else {
      buffer(chunk, length);
    }
  }
}

template <class Limb>
bool basic_expansion<Limb>::rest_is_zero() const {
  for (int i = taken_; i < buffered_; ++i) {
    if (buffer_[i] != '0') return false;
  }
  for (int i = next_chunk_; i >= 0; --i) {
    if (chunks_[i] != 0) return false;
  }
  return low_ > high_;
}

}  // namespace vantrel
