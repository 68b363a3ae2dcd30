// The exact decimal expansion of a binary64 value, rounded to nearest with
// ties to even at any place: the texts of %e, %f and %g (and of
// std::to_chars with a precision) where the rounding in integers of
// text/significant_digits.cpp does not reach.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantrel {

// The words the expansion computes in: 64-bit limbs with 128-bit products
// where the compiler has them, 32-bit limbs with 64-bit products elsewhere
// (i386, the 32-bit DLL).  A chunk is what the carry out of one limb holds
// in decimal: 19 digits (10^19 < 2^64) or 9 (10^9 < 2^32).  Both give the
// same digits; the 64-bit form takes about a quarter of the word products.
template <class Limb>
struct limb_arithmetic;

template <>
struct limb_arithmetic<std::uint32_t> {
  using wide = std::uint64_t;
  static constexpr int digits = 9;
  static constexpr std::uint32_t base = 1000000000;
};

#if defined(__SIZEOF_INT128__)
template <>
struct limb_arithmetic<std::uint64_t> {
  __extension__ using wide = unsigned __int128;
  static constexpr int digits = 19;
  static constexpr std::uint64_t base = 10000000000000000000u;
};
using native_limb = std::uint64_t;
#else
using native_limb = std::uint32_t;
#endif

// The decimal digits of x = m 2^e (0 < m < 2^55, e in [-1076, 971]: every
// binary64 value and every midpoint between two), from the leading digit
// of floor(x), or from the first place after the point when x < 1; then 0
// past the expansion's end.  floor(x) is held in base 10^digits, the
// fraction as F / 2^(bits w) in limbs: about 330 bytes in all, and 150
// more while a fraction's zeros are passed.
template <class Limb>
class basic_expansion {
 public:
  // `leading` > 0: only that many digits will be taken (next, take or
  // skip_zeros) before rest_is_zero is asked, which may spare the work of
  // the digits below them.
  basic_expansion(std::uint64_t m, int e, int leading = 0);
  int integer_length() const { return integer_length_; }  // 0 when x < 1
  int next() {
    if (taken_ == buffered_) refill();
    return buffer_[taken_++] - '0';
  }
  // The next `count` digits as text at `out`, a chunk at a time where it can.
  void take(char *out, int count);
  // Whether every digit after those taken is 0.
  bool rest_is_zero() const;
  // Passes over the zeros that come next, a chunk at a time where it can,
  // and returns how many there were (at the end of the expansion, those
  // up to the end of the current chunk).
  int skip_zeros();

 private:
  using wide = typename limb_arithmetic<Limb>::wide;
  static constexpr int bits = 8 * static_cast<int>(sizeof(Limb));
  static constexpr int chunk_digits = limb_arithmetic<Limb>::digits;
  static constexpr Limb chunk_base = limb_arithmetic<Limb>::base;
  // floor(x) < 2^1026 has at most 309 digits; F < 2^(bits w) with
  // w = ceil(1076 / bits) at most.
  static constexpr auto digits_per_chunk = static_cast<std::size_t>(limb_arithmetic<Limb>::digits);
  static constexpr std::size_t chunk_capacity = (309 + digits_per_chunk - 1) / digits_per_chunk;
  static constexpr std::size_t word_capacity = (1076 + 8 * sizeof(Limb) - 1) / (8 * sizeof(Limb)) + 1;

  // For x < 1, before any digit is taken: multiplies the fraction by 10^K
  // for the K zeros that surely follow the point, and returns K.
  int scale_past_zeros();
  // The whole part from the table of powers of two (64-bit limbs), or
  // false where the leading digits alone cannot be had.
  bool whole_from_table(std::uint64_t m, int e, int leading);
  void buffer(Limb chunk, int length);
  void refill();
  // The next chunk of digits and its length (chunk_digits, or fewer for the
  // leading chunk of the whole part); zeros once the expansion has ended.
  int next_chunk(Limb &chunk);

  // floor(x) in base 10^chunk_digits, least significant chunk first; the
  // next one to give is chunks_[next_chunk_], down to -1.
  Limb chunks_[chunk_capacity];
  int chunk_count_ = 0;
  int next_chunk_ = -1;
  int integer_length_ = 0;
  // The fraction F / 2^(bits width_), F in words_ (least significant
  // first), non-zero only in [low_, high_].
  Limb words_[word_capacity];
  int width_ = 0;
  int low_ = 0;
  int high_ = -1;
  // x < 1 as f / 2^s, kept until scale_past_zeros has run (s = 0 after).
  std::uint64_t f_ = 0;
  int s_ = 0;
  // The chunks below chunks_[0] were left out and are not all zero.
  bool tail_unknown_ = false;
  char buffer_[digits_per_chunk];  // digits as text
  int buffered_ = 0;
  int taken_ = 0;
};

extern template class basic_expansion<std::uint32_t>;
#if defined(__SIZEOF_INT128__)
extern template class basic_expansion<std::uint64_t>;
#endif
using expansion = basic_expansion<native_limb>;

// Each writes a finite `magnitude` >= 0 (no sign) and returns the end of
// the text, writing nothing past it.  The frame holds about 500 bytes of
// big-integer words, whatever the precision, and %g's up to 768 digits
// before it rounds and strips them.

// As printf's "%.*g" with `significant` (>= 1) digits: trailing zeros
// removed, at most min(significant, 767) + 6 bytes.
char *exact_general(char *out, double magnitude, int significant);

// As printf's "%.*e" with `decimals` digits after the point.
char *exact_scientific(char *out, double magnitude, int decimals);

// As printf's "%.*f" with `decimals` digits after the point.
char *exact_fixed(char *out, double magnitude, int decimals);

}  // namespace vantrel
