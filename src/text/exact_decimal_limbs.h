// The members of basic_expansion, for the library's two instantiations
// (text/exact_decimal.cpp) and for the test that compares the 32-bit and
// 64-bit limbs digit for digit on a target that has both.
#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "text/decimal_digits.h"
#include "text/exact_decimal.h"
#include "text/significant_digits.h"

namespace vantrel {
namespace expansion_detail {

// Whether the limbs are 64 bits wide, where the division below needs a
// reciprocal.
template <class Limb>
constexpr bool is_wide_limb = sizeof(Limb) == 8;

// (high B + low) / chunk base, high < chunk base: the quotient, and the
// remainder in `remainder`.
template <class Limb>
constexpr Limb divide_by_chunk_base(Limb high, Limb low, Limb &remainder) {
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

// chunks[0, count), a number in base B = 10^chunk_digits (least
// significant chunk first), times v <= 2^(bits-1); returns the new count.
// Each c v < B 2^(bits-1) splits into q B + r with q < 2^(bits-1) by its
// own division (c v's high word is below B), so the divisions run side by
// side; the chunks are then r + the previous q + a carry of 0 or 1, a short
// chain of additions in place of a chain of divisions.
template <class Limb>
constexpr int multiply_chunks(Limb *chunks, int count, Limb v) {
  using wide = typename limb_arithmetic<Limb>::wide;
  constexpr int bits = 8 * static_cast<int>(sizeof(Limb));
  constexpr Limb base = limb_arithmetic<Limb>::base;
  Limb carried = 0;  // the previous q plus the carry, at most 2^(bits-1) + 1
  for (int i = 0; i < count; ++i) {
    const wide t = wide{chunks[i]} * v;
    Limb r = 0;
    const Limb q = divide_by_chunk_base(static_cast<Limb>(t >> bits), static_cast<Limb>(t), r);
    // r + carried, reduced below B without overflowing the limb.
    const Limb room = base - carried;
    const bool over = r >= room;
    chunks[i] = over ? r - room : r + carried;
    carried = q + (over ? 1 : 0);
  }
  if (carried != 0) chunks[count++] = carried;
  return count;
}

// words[0, count) times v in binary; returns the new count.
template <class Limb>
constexpr int multiply_words(Limb *words, int count, Limb v) {
  using wide = typename limb_arithmetic<Limb>::wide;
  constexpr int bits = 8 * static_cast<int>(sizeof(Limb));
  Limb carry = 0;
  for (int i = 0; i < count; ++i) {
    const wide t = wide{words[i]} * v + carry;
    words[i] = static_cast<Limb>(t);
    carry = static_cast<Limb>(t >> bits);
  }
  if (carry != 0) words[count++] = carry;
  return count;
}

// A number of up to `capacity` limbs, least significant first.
template <class Limb, std::size_t capacity>
struct fixed_number {
  int count = 0;
  std::array<Limb, capacity> limbs{};
};

// 5^(step a) exactly in binary limbs, step the largest power of five below
// 2^(bits-1) (5^27 in 64 bits, 5^13 in 32), for a up to the first where
// step a reaches 324: a fraction x >= 2^-1076 has fewer than 324 zeros
// after the point.  5^325 < 2^755 fits 768 bits: 13 rows of 12 64-bit limbs
// (1,352 bytes with their counts) and 26 rows of 24 32-bit limbs (2,600 bytes).
template <class Limb>
struct powers_of_five_table {
  static constexpr std::size_t step = sizeof(Limb) == 8 ? 27 : 13;
  static constexpr std::size_t rows = (324 + step - 1) / step + 1;
  static constexpr std::size_t capacity = 768 / (8 * sizeof(Limb));
  using row = fixed_number<Limb, capacity>;
  // 5^0 to 5^(step - 1).
  static constexpr std::array<Limb, step> small = [] {
    std::array<Limb, step> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 5;
    return powers;
  }();
  static constexpr std::array<row, rows> large = [] {
    std::array<row, rows> table{};
    table[0].count = 1;
    table[0].limbs[0] = 1;
    for (std::size_t a = 1; a < rows; ++a) {
      table[a] = table[a - 1];
      table[a].count = multiply_words(table[a].limbs.data(), table[a].count, small[step - 1] * 5);
    }
    return table;
  }();
};

#if defined(__SIZEOF_INT128__)
// 2^(10 a) in base 10^19 for a in [0, 97] (floor(x) = m 2^e with e <= 971),
// each row's chunks least significant first, the rows one after another:
// row a is chunks [first[a], first[a + 1]).  With the step 10, a binary64
// significand m < 2^53 times 2^b (b < 10) fits one 63-bit multiplier.  The
// rows hold 803 chunks: 6,424 bytes, and 196 of offsets (checked by a
// test).
inline constexpr int power_of_two_step = 10;
inline constexpr std::size_t powers_of_two_rows = 971 / power_of_two_step + 1;

// Calls row(a, chunks, count) for each row in turn, each built from the one
// before by the multiplication that scales them later.
template <class Row>
constexpr void each_power_of_two(Row row) {
  std::uint64_t chunks[17] = {1};
  int count = 1;
  for (std::size_t a = 0; a < powers_of_two_rows; ++a) {
    if (a > 0) count = multiply_chunks(chunks, count, std::uint64_t{1} << power_of_two_step);
    row(a, chunks, count);
  }
}

inline constexpr std::size_t powers_of_two_chunk_count = [] {
  std::size_t total = 0;
  each_power_of_two(
      [&](std::size_t, const std::uint64_t *, int count) { total += static_cast<std::size_t>(count); });
  return total;
}();

struct powers_of_two_table {
  std::array<std::uint16_t, powers_of_two_rows + 1> first{};
  std::array<std::uint64_t, powers_of_two_chunk_count> chunks{};
};

inline constexpr powers_of_two_table powers_of_two = [] {
  powers_of_two_table table{};
  std::size_t at = 0;
  each_power_of_two([&](std::size_t a, const std::uint64_t *chunks, int count) {
    table.first[a] = static_cast<std::uint16_t>(at);
    for (int i = 0; i < count; ++i) table.chunks[at++] = chunks[i];
  });
  table.first[powers_of_two_rows] = static_cast<std::uint16_t>(at);
  return table;
}();
#endif

// A chunk of `length` digits as text: up to 19 for 64-bit limbs, up to
// nine for 32-bit ones.
template <class Limb>
void write_chunk(char *out, Limb chunk, int length) {
  if constexpr (is_wide_limb<Limb>) {
    write_digits(out, chunk, length);
  } else if (length > 8) {
    const std::uint32_t high = chunk / 100000000;
    out[0] = static_cast<char>('0' + high);
    write_eight_digits(out + 1, chunk - high * 100000000);
  } else {
    write_short_digits(out, chunk, length);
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

#if defined(__SIZEOF_INT128__)
template <class Limb>
bool basic_expansion<Limb>::whole_from_table(std::uint64_t m, int e, int leading) {
  if constexpr (!expansion_detail::is_wide_limb<Limb>) {
    return false;  // 32-bit limbs divide the whole part out
  } else {
    // floor(x) = m 2^e = R 2^b m with R = 2^(10 a) from the table in base
    // B = 10^19, times v = 2^b m in one pass where that fits 63 bits (every
    // binary64 value), else by 2^b and then by m (the midpoints that efcnv
    // compares with, m < 2^55).
    using expansion_detail::powers_of_two;
    const auto a = static_cast<std::size_t>(e / expansion_detail::power_of_two_step);
    const int b = e % expansion_detail::power_of_two_step;
    const std::uint64_t *const row = &powers_of_two.chunks[powers_of_two.first[a]];
    const int row_count = powers_of_two.first[a + 1] - powers_of_two.first[a];
    const bool one_pass = static_cast<int>(std::bit_width(m)) + b <= 63;
    // Where only the leading `leading` digits are wanted, R's lowest t chunks
    // R_lo < B^t are left out: R v = R_hi v B^t + R_lo v with R_lo v < B^t v,
    // and v < 2^118 < B^g (g = 1 for one pass, 2 for two), so the product P
    // of R_hi falls short of floor(x / B^t) by less than B^g.  Its chunks
    // above chunk g are then exact, unless chunk g is B - 1 and a carry
    // could run through it (about once in 10^19: then everything is done in
    // full).  t is chosen so that the wanted digits and the next lie above
    // chunk g, and so that at least 57 digits lie below them: those are not
    // all zero, since 10^57 does not divide m 2^e (5^24 > m), which is what
    // rest_is_zero answers once the exact chunks are spent.
    const int guard = one_pass ? 1 : 2;
    int dropped = 0;
    if (leading > 0) {
      // floor(x) has at least k + 1 digits.
      const int k = floor_log10_of_power_of_two(static_cast<int>(std::bit_width(m)) - 1 + e);
      const int t = (k - leading) / chunk_digits - guard - 1;
      if (t > 0) dropped = t;
    }
    chunk_count_ = row_count - dropped;
    for (int i = 0; i < chunk_count_; ++i) chunks_[i] = row[i + dropped];
    if (one_pass) {
      chunk_count_ = expansion_detail::multiply_chunks(chunks_, chunk_count_, static_cast<Limb>(m << b));
    } else {
      chunk_count_ = expansion_detail::multiply_chunks(chunks_, chunk_count_, Limb{1} << b);
      chunk_count_ = expansion_detail::multiply_chunks(chunks_, chunk_count_, static_cast<Limb>(m));
    }
    int below = 0;  // chunks' worth of digits below chunks_[0]
    if (dropped > 0) {
      if (chunks_[guard] == chunk_base - 1) return false;
      const int inexact = guard + 1;
      chunk_count_ -= inexact;
      for (int i = 0; i < chunk_count_; ++i) chunks_[i] = chunks_[i + inexact];
      below = dropped + inexact;
      tail_unknown_ = true;
    }
    next_chunk_ = chunk_count_ - 1;
    integer_length_ = chunk_digits * (below + chunk_count_ - 1) + decimal_length(chunks_[chunk_count_ - 1]);
    return true;
  }
}
#endif

template <class Limb>
basic_expansion<Limb>::basic_expansion(std::uint64_t m, int e, int leading) {
  assert(m != 0 && m < (std::uint64_t{1} << 55) && e >= -1076 && e <= 971);
#if defined(__SIZEOF_INT128__)
  if constexpr (expansion_detail::is_wide_limb<Limb>) {
    if (e >= 0 && (whole_from_table(m, e, leading) || whole_from_table(m, e, 0))) return;
  }
#else
  (void)leading;
#endif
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
    if (chunk_count_ == 0 && f != 0) {
      f_ = f;
      s_ = s;
    }
  }
  next_chunk_ = chunk_count_ - 1;
  if (chunk_count_ > 0) {
    integer_length_ = chunk_digits * (chunk_count_ - 1) + decimal_length(chunks_[chunk_count_ - 1]);
  }
}

template <class Limb>
int basic_expansion<Limb>::scale_past_zeros() {
  const std::uint64_t f = f_;
  const int s = s_;
  s_ = 0;
  // x = f 2^-s < 2^t with t = bit_width(f) - s <= 0, and 2^t < 10^(k+1)
  // for k = floor(t log10 2): at least -k - 1 zeros follow the point.
  const int zeros = -floor_log10_of_power_of_two(static_cast<int>(std::bit_width(f)) - s) - 1;
  // Fewer than a chunk's zeros cost no more than the chunk that gives them.
  if (zeros < chunk_digits) return 0;
  // x 10^zeros = f 5^zeros / 2^(s - zeros) < 1: the new fraction, whose
  // numerator f 5^r 5^(step a) is at most 55 + 755 bits.
  using table = expansion_detail::powers_of_five_table<Limb>;
  const auto place_count = static_cast<std::size_t>(zeros);
  const auto &large = table::large[place_count / table::step];
  Limb low[3] = {};
  int low_count = 0;
  for (std::uint64_t rest = f; rest != 0; rest = bits < 64 ? rest >> (bits % 64) : 0) {
    low[low_count++] = static_cast<Limb>(rest);
  }
  low_count = expansion_detail::multiply_words(low, low_count, table::small[place_count % table::step]);
  // The product row by row, the first written without reading (no
  // zeroing of the whole array, which costs more than these few words).
  Limb product[word_capacity];
  for (int i = 0; i < low_count; ++i) {
    Limb carry = 0;
    for (int j = 0; j < large.count; ++j) {
      const wide t =
          wide{low[i]} * large.limbs[static_cast<std::size_t>(j)] + (i > 0 ? product[i + j] : 0) + carry;
      product[i + j] = static_cast<Limb>(t);
      carry = static_cast<Limb>(t >> bits);
    }
    product[i + large.count] = carry;
  }
  // F = numerator 2^(bits width - (s - zeros)), below 2^(bits width).
  const int denominator = s - zeros;
  width_ = (denominator + bits - 1) / bits;
  for (int i = low_count + large.count; i < width_; ++i) product[i] = 0;
  const int offset = bits * width_ - denominator;
  for (int i = width_ - 1; i >= 0; --i) {
    const Limb below = i > 0 ? product[i - 1] : 0;
    words_[i] =
        offset == 0 ? product[i] : static_cast<Limb>((product[i] << offset) | (below >> (bits - offset)));
  }
  low_ = 0;
  high_ = width_ - 1;
  while (low_ <= high_ && words_[low_] == 0) ++low_;
  while (high_ >= low_ && words_[high_] == 0) --high_;
  return zeros;
}

template <class Limb>
void basic_expansion<Limb>::buffer(Limb chunk, int length) {
  expansion_detail::write_chunk(buffer_, chunk, length);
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
  s_ = 0;                                 // the fraction moves on: no zeros to pass at once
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
    copy_short(out, buffer_ + taken_, static_cast<std::size_t>(buffered));  // at most 19 bytes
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
    expansion_detail::write_chunk(out, chunk, length);
    out += length;
    count -= length;
  }
}

template <class Limb>
int basic_expansion<Limb>::skip_zeros() {
  int skipped = s_ != 0 ? scale_past_zeros() : 0;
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
  if (tail_unknown_) return false;  // see whole_from_table
  for (int i = taken_; i < buffered_; ++i) {
    if (buffer_[i] != '0') return false;
  }
  for (int i = next_chunk_; i >= 0; --i) {
    if (chunks_[i] != 0) return false;
  }
  return low_ > high_;
}

}  // namespace vantrel
