// The exact decimal expansion of a binary64 value, rounded to nearest with
// ties to even at any place: the texts of %e, %f and %g (and of
// std::to_chars with a precision) where the rounding in integers of
// text/significant_digits.cpp does not reach.
#pragma once

#include <cstdint>

namespace vantrel {

// The decimal digits of x = m 2^e (0 < m < 2^55, e in [-1076, 971]: every
// binary64 value and every midpoint between two), from the leading digit
// of floor(x), or from the first place after the point when x < 1; then 0
// past the expansion's end.  floor(x) is held in base 10^9, the fraction as
// F / 2^(32 w) in 32-bit words: about 300 bytes in all.
class expansion {
 public:
  expansion(std::uint64_t m, int e);
  int integer_length() const { return integer_length_; }  // 0 when x < 1
  int next() {
    if (taken_ == buffered_) refill();
    return buffer_[taken_++];
  }
  // The next `count` digits as text at `out`, nine at a time where it can.
  void take(char *out, int count);
  // Whether every digit after those taken is 0.
  bool rest_is_zero() const;

 private:
  void buffer(std::uint32_t chunk, int length);
  void refill();
  // The next chunk of digits and its length (9, or fewer for the leading
  // chunk of the whole part); zeros once the expansion has ended.
  int next_chunk(std::uint32_t &chunk);

  // floor(x) in base 10^9, least significant chunk first; the next one to
  // give is chunks_[next_chunk_], down to -1.
  std::uint32_t chunks_[35];
  int chunk_count_ = 0;
  int next_chunk_ = -1;
  int integer_length_ = 0;
  // The fraction F / 2^(32 width_), F in words_ (least significant first),
  // non-zero only in [low_, high_].
  std::uint32_t words_[35];
  int width_ = 0;
  int low_ = 0;
  int high_ = -1;
  std::uint8_t buffer_[9];
  int buffered_ = 0;
  int taken_ = 0;
};

// Each writes a finite `magnitude` >= 0 (no sign) and returns the end of
// the text, writing nothing past it.  The frame holds about 400 bytes of
// big-integer words, whatever the precision.

// As printf's "%.*g" with `significant` (>= 1) digits: trailing zeros
// removed, at most min(significant, 767) + 6 bytes.
char *exact_general(char *out, double magnitude, int significant);

// As printf's "%.*e" with `decimals` digits after the point.
char *exact_scientific(char *out, double magnitude, int decimals);

// As printf's "%.*f" with `decimals` digits after the point.
char *exact_fixed(char *out, double magnitude, int decimals);

}  // namespace vantrel
