// The exact decimal expansion of a binary64 value, digit by digit, and the
// texts of %e, %f and %g rounded from it.
//
// Method.  x = m 2^e (m < 2^53) has a finite decimal expansion: floor(x)
//   below 2^1024 (309 digits at most) and a fraction f / 2^s (s <= 1074,
//   so at most 1074 digits after the point, of which at most 767 are
//   significant).  floor(x) is written in base 10^9 by repeated division of
//   its 32-bit words (at most 33) by 10^9; the fraction, scaled to a whole
//   number of words F / 2^(32 w), gives its next nine digits as the carry
//   out of F 10^9, the words keeping the rest.  Digits are taken from the
//   leading one down to the place the text ends at; the next digit and
//   whether any non-zero digit follows it decide the rounding, to nearest
//   with ties to even, as glibc's printf and std::to_chars round.
//
// The words live in the frame: about 300 bytes, whatever the precision.
// Integer arithmetic only, the same on every target.
#include "text/exact_decimal.h"

#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "text/decimal_digits.h"
#include "text/significant_digits.h"

namespace vantrel {
namespace {

constexpr std::uint32_t billion = 1000000000;

}  // namespace

expansion::expansion(std::uint64_t m, int e) {
  assert(m != 0 && m < (std::uint64_t{1} << 55) && e >= -1076 && e <= 971);
  if (e >= 0) {
    // floor(x) = m 2^e < 2^1024: m shifted within three words, e / 32
    // words up (at most 33 in all).
    const int base = e / 32;
    const int shift = e % 32;
    const std::uint64_t low = m << shift;
    const std::uint64_t high = shift == 0 ? 0 : m >> (64 - shift);
    int count = base + 3;
    for (int i = 0; i < count; ++i) words_[i] = 0;
    words_[base] = static_cast<std::uint32_t>(low);
    words_[base + 1] = static_cast<std::uint32_t>(low >> 32);
    words_[base + 2] = static_cast<std::uint32_t>(high);
    while (count > 0 && words_[count - 1] == 0) --count;
    while (count > 0) {
      std::uint64_t remainder = 0;
      for (int i = count - 1; i >= 0; --i) {
        const std::uint64_t current = (remainder << 32) | words_[i];
        words_[i] = static_cast<std::uint32_t>(current / billion);
        remainder = current % billion;
      }
      chunks_[chunk_count_++] = static_cast<std::uint32_t>(remainder);
      while (count > 0 && words_[count - 1] == 0) --count;
    }
  } else {
    const int s = -e;
    std::uint64_t whole = s < 64 ? m >> s : 0;
    const std::uint64_t f = s < 64 ? m & ((std::uint64_t{1} << s) - 1) : m;
    while (whole != 0) {
      chunks_[chunk_count_++] = static_cast<std::uint32_t>(whole % billion);
      whole /= billion;
    }
    // F = f 2^shift < 2^(32 width_), at most three words.
    width_ = (s + 31) / 32;
    const int shift = 32 * width_ - s;
    const std::uint64_t low = f << shift;
    const std::uint64_t high = shift == 0 ? 0 : f >> (64 - shift);
    for (int i = 0; i < width_; ++i) words_[i] = 0;
    const std::uint32_t parts[3] = {static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(low >> 32),
                                    static_cast<std::uint32_t>(high)};
    for (int i = 0; i < 3 && i < width_; ++i) words_[i] = parts[i];
    low_ = 0;
    high_ = width_ - 1;
    while (low_ <= high_ && words_[low_] == 0) ++low_;
    while (high_ >= low_ && words_[high_] == 0) --high_;
  }
  next_chunk_ = chunk_count_ - 1;
  if (chunk_count_ > 0) integer_length_ = 9 * (chunk_count_ - 1) + decimal_length(chunks_[chunk_count_ - 1]);
}

void expansion::buffer(std::uint32_t chunk, int length) {
  for (int i = length - 1; i >= 0; --i) {
    buffer_[i] = static_cast<std::uint8_t>(chunk % 10);
    chunk /= 10;
  }
  buffered_ = length;
  taken_ = 0;
}

int expansion::next_chunk(std::uint32_t &chunk) {
  if (next_chunk_ >= 0) {
    chunk = chunks_[next_chunk_];
    const int length = next_chunk_ == chunk_count_ - 1 ? decimal_length(chunk) : 9;
    --next_chunk_;
    return length;
  }
  chunk = 0;
  if (low_ > high_) return 9;  // the expansion has ended
  // F 10^9: the carry out of the top word is the next nine digits.
  std::uint64_t carry = 0;
  for (int i = low_; i <= high_; ++i) {
    const std::uint64_t product = std::uint64_t{words_[i]} * billion + carry;
    words_[i] = static_cast<std::uint32_t>(product);
    carry = product >> 32;
  }
  if (high_ + 1 < width_) {
    words_[high_ + 1] = static_cast<std::uint32_t>(carry);
    if (carry != 0) ++high_;
  } else {
    chunk = static_cast<std::uint32_t>(carry);
  }
  while (high_ >= low_ && words_[high_] == 0) --high_;
  while (low_ <= high_ && words_[low_] == 0) ++low_;
  return 9;
}

void expansion::refill() {
  std::uint32_t chunk = 0;
  const int length = next_chunk(chunk);
  buffer(chunk, length);
}

void expansion::take(char *out, int count) {
  for (; count > 0 && taken_ < buffered_; --count) *out++ = static_cast<char>('0' + buffer_[taken_++]);
  while (count >= 9) {
    if (next_chunk_ < 0 && low_ > high_) {
      // Only zeros are left.
      std::memset(out, '0', static_cast<std::size_t>(count));
      return;
    }
    std::uint32_t chunk = 0;
    const int length = next_chunk(chunk);
    if (length == 9) {
      write_short_digits(out, chunk, 9);
      out += 9;
      count -= 9;
    } else {
      // The leading chunk of the whole part, shorter: through the buffer.
      buffer(chunk, length);
      for (; count > 0 && taken_ < buffered_; --count) *out++ = static_cast<char>('0' + buffer_[taken_++]);
    }
  }
  for (; count > 0; --count) *out++ = static_cast<char>('0' + next());
}

bool expansion::rest_is_zero() const {
  for (int i = taken_; i < buffered_; ++i) {
    if (buffer_[i] != 0) return false;
  }
  for (int i = next_chunk_; i >= 0; --i) {
    if (chunks_[i] != 0) return false;
  }
  return low_ > high_;
}

namespace {

// x = m 2^e for the positive finite value with bit pattern `pattern`.
expansion expansion_of(std::uint64_t pattern) {
  const auto biased = static_cast<int>(pattern >> 52);
  const std::uint64_t field = pattern & ((std::uint64_t{1} << 52) - 1);
  return expansion(biased != 0 ? field | (std::uint64_t{1} << 52) : field,
                   biased != 0 ? biased - 1075 : -1074);
}

void fill(char *out, char c, int count) {
  for (int i = 0; i < count; ++i) out[i] = c;
}

char *fill_zeros(char *out, int count) {
  fill(out, '0', count);
  return out + (count > 0 ? count : 0);
}

// Rounds the digits [first, last) by the digits that follow in `x`; returns
// true when the rounding carried out of the first digit, leaving all '0'.
bool round_digits(char *first, char *last, expansion &x) {
  const int next = x.next();
  const bool up = next > 5 || (next == 5 && (!x.rest_is_zero() || ((last[-1] - '0') & 1) != 0));
  if (!up) return false;
  char *digit = last - 1;
  while (digit >= first && *digit == '9') *digit-- = '0';
  if (digit < first) return true;
  ++*digit;
  return false;
}

// `count` significant digits of the positive `magnitude` at `out`; returns
// the decimal exponent of the first.
int write_significant_digits(char *out, double magnitude, int count) {
  expansion x = expansion_of(std::bit_cast<std::uint64_t>(magnitude));
  int exponent = x.integer_length() - 1;
  int digit = x.next();
  if (x.integer_length() == 0) {
    for (; digit == 0; digit = x.next()) --exponent;  // x > 0, so a digit comes
  }
  out[0] = static_cast<char>('0' + digit);
  x.take(out + 1, count - 1);
  if (round_digits(out, out + count, x)) {
    out[0] = '1';
    ++exponent;
  }
  return exponent;
}

// `count` significant digits of the positive `magnitude`, rounded, with
// their trailing zeros removed, at `out`; returns how many remain and sets
// the decimal exponent of the first.  Only those are written: runs of 0 and
// of 9 wait until a different digit follows them, since the rounding drops
// the first and carries through the second, and %g writes nothing past its
// text.
int stripped_significant_digits(char *out, double magnitude, int count, int &exponent) {
  expansion x = expansion_of(std::bit_cast<std::uint64_t>(magnitude));
  exponent = x.integer_length() - 1;
  int leading = x.next();
  if (x.integer_length() == 0) {
    for (; leading == 0; leading = x.next()) --exponent;  // x > 0, so a digit comes
  }
  int written = 0;
  int waiting = 0;  // digits equal to `run` not yet written
  int run = 0;
  for (int i = 0; i < count; ++i) {
    const int digit = i == 0 ? leading : x.next();
    if (waiting > 0 && digit == run) {
      ++waiting;
      continue;
    }
    fill(out + written, static_cast<char>('0' + run), waiting);
    written += waiting;
    waiting = 0;
    if (digit == 0 || digit == 9) {
      run = digit;
      waiting = 1;
    } else {
      out[written++] = static_cast<char>('0' + digit);
    }
  }
  // The rounding: the next digit, and whether a non-zero one follows it.
  const int next = x.next();
  const int last = waiting > 0 ? run : out[written - 1] - '0';
  const bool up = next > 5 || (next == 5 && (!x.rest_is_zero() || (last & 1) != 0));
  if (!up) {
    if (run == 9) {
      fill(out + written, '9', waiting);
      written += waiting;
    }
    return written;  // waiting zeros are trailing zeros
  }
  if (waiting > 0 && run == 0) {
    // The last of the zeros becomes 1.
    fill(out + written, '0', waiting - 1);
    written += waiting;
    out[written - 1] = '1';
    return written;
  }
  // The nines (waiting, if any) carry into the digit before them, which is
  // neither 0 nor 9 or the first; with none before them, into a new 1.
  if (written == 0) {
    out[0] = '1';
    ++exponent;
    return 1;
  }
  ++out[written - 1];
  return written;
}

char *write_exponent(char *out, int exponent) {
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  auto magnitude = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
  if (magnitude >= 100) {
    *out++ = static_cast<char>('0' + magnitude / 100);
    magnitude %= 100;
  }
  std::memcpy(out, &digit_pairs[2 * magnitude], 2);
  return out + 2;
}

// floor(log2 x) of a positive finite value.
int binary_exponent(std::uint64_t pattern) {
  const auto biased = static_cast<int>(pattern >> 52);
  if (biased != 0) return biased - 1023;
  return static_cast<int>(std::bit_width(pattern)) - 1 - 1074;
}

}  // namespace

char *exact_general(char *out, double magnitude, int significant) {
  if (magnitude == 0.0) {
    *out = '0';
    return out + 1;
  }
  // Past 767 significant digits the expansion holds only zeros, which %g
  // drops: 768 digits round as the full count does.
  const int count = significant < 768 ? significant : 768;
  int exponent = 0;
  const int length = stripped_significant_digits(out, magnitude, count, exponent);
  if (exponent < -4 || exponent >= significant) {
    char *end = out + 1;
    if (length > 1) {
      std::memmove(out + 2, out + 1, static_cast<std::size_t>(length - 1));
      out[1] = '.';
      end = out + length + 1;
    }
    return write_exponent(end, exponent);
  }
  if (exponent < 0) {
    // "0.", -exponent - 1 zeros (at most three), the digits.
    std::memmove(out + 1 - exponent, out, static_cast<std::size_t>(length));
    out[0] = '0';
    out[1] = '.';
    fill_zeros(out + 2, -exponent - 1);
    return out + 1 - exponent + length;
  }
  const int whole = exponent + 1;  // at most 309, within the count
  if (length <= whole) return fill_zeros(out + length, whole - length);
  std::memmove(out + whole + 1, out + whole, static_cast<std::size_t>(length - whole));
  out[whole] = '.';
  return out + length + 1;
}

char *exact_scientific(char *out, double magnitude, int decimals) {
  int exponent = 0;
  if (magnitude == 0.0) {
    fill_zeros(out + 1, decimals + 1);
  } else {
    exponent = write_significant_digits(out + 1, magnitude, decimals + 1);
  }
  out[0] = out[1];
  if (decimals == 0) return write_exponent(out + 1, exponent);
  out[1] = '.';
  return write_exponent(out + decimals + 2, exponent);
}

char *exact_fixed(char *out, double magnitude, int decimals) {
  const std::uint64_t pattern = std::bit_cast<std::uint64_t>(magnitude);
  // Below 10^(-decimals-1) the value rounds to 0 at every place kept: x <
  // 2^(b+1) <= 10^(floor((b+1) log10 2) + 1).
  if (pattern == 0 || floor_log10_of_power_of_two(binary_exponent(pattern) + 1) < -decimals - 1) {
    *out = '0';
    if (decimals == 0) return out + 1;
    out[1] = '.';
    return fill_zeros(out + 2, decimals);
  }
  expansion x = expansion_of(pattern);
  // The whole part's digits (a single 0 below 1) and the decimals, one
  // place on, so that the whole part moves down before the point.
  const int whole = x.integer_length() > 0 ? x.integer_length() : 1;
  char *const digits = decimals == 0 ? out : out + 1;  // nothing past the text
  if (x.integer_length() == 0) digits[0] = '0';
  const int first = x.integer_length() == 0 ? 1 : 0;
  x.take(digits + first, whole + decimals - first);
  if (round_digits(digits, digits + whole + decimals, x)) {
    // Every digit was 9: 1 and zeros, one whole digit more.
    out[0] = '1';
    fill_zeros(out + 1, whole);
    if (decimals == 0) return out + whole + 1;
    out[whole + 1] = '.';
    return fill_zeros(out + whole + 2, decimals);
  }
  if (decimals == 0) return out + whole;
  for (int i = 0; i < whole; ++i) out[i] = out[i + 1];
  out[whole] = '.';
  return out + whole + 1 + decimals;
}

}  // namespace vantrel
