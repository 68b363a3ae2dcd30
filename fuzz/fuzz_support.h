// What the fuzzers share: memory that ends at an unreadable page, the "C"
// locale for the C library oracle, and comparison by bit pattern (the last
// two from the tests' support, tests/support).
#pragma once

#include <locale.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bits.h"
#include "guarded_memory.h"

namespace vantrel_fuzz {

// Memory that ends at an unreadable page (tests/support/guarded_memory.h),
// so that touching one byte past what was placed at the end faults at
// once.  Made once per fuzzer: mapping per input is slow.
class GuardedRegion : public vantrel_test::GuardedMemory {
 public:
  using GuardedMemory::GuardedMemory;
  // The last `size` bytes before the guard page (the guard page itself when
  // `size` is 0).
  unsigned char *tail(std::size_t size) const {
    return reinterpret_cast<unsigned char *>(GuardedMemory::tail(size));
  }
};

// The "C" locale as an object, so that the oracle does not depend on what
// the process has set.
inline locale_t c_locale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

// While alive, this thread formats in the "C" locale.
class InCLocale {
 public:
  InCLocale() : saved_(uselocale(c_locale())) {}
  ~InCLocale() { uselocale(saved_); }
  InCLocale(const InCLocale &) = delete;
  InCLocale &operator=(const InCLocale &) = delete;

 private:
  locale_t saved_;
};

using vantrel_test::same_real;

[[noreturn]] inline void fail(const char *what) {
  std::fprintf(stderr, "property violated: %s\n", what);
  std::abort();
}

// A fuzzer input as a text: its bytes up to the first NUL.
inline std::size_t text_length(const std::uint8_t *data, std::size_t size) {
  const void *nul = std::memchr(data, 0, size);
  return nul != nullptr ? static_cast<std::size_t>(static_cast<const std::uint8_t *>(nul) - data) : size;
}

// A signed 24-bit mantissa and an exponent of ten from -40 to 40 (wider
// exponents only repeat what the bit patterns cover), read by the C library.
inline double short_decimal(const std::uint8_t *bytes) {
  const std::int32_t mantissa = static_cast<std::int32_t>(static_cast<std::uint32_t>(bytes[0]) << 8 |
                                                          static_cast<std::uint32_t>(bytes[1]) << 16 |
                                                          static_cast<std::uint32_t>(bytes[2]) << 24) >>
                                8;
  const int exponent = static_cast<std::int8_t>(bytes[3]) % 41;
  char text[32];
  std::snprintf(text, sizeof text, "%de%d", mantissa, exponent);
  return strtod_l(text, nullptr, c_locale());
}

}  // namespace vantrel_fuzz
