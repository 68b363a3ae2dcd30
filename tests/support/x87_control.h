// The x87 unit's control word (precision and rounding control), read and
// set, for the tests that show a host's setting changes no result.  Only
// 32-bit x86 has one that binary64 code could meet: elsewhere the word
// reads as 0 and setting it does nothing.
#pragma once

#include <cstdint>

namespace vantrel_test {

#if defined(__i386__)
inline std::uint16_t x87_control_word() {
  std::uint16_t word;
  __asm__ volatile("fnstcw %0" : "=m"(word) : : "memory");
  return word;
}
inline void set_x87_control_word(std::uint16_t word) {
  __asm__ volatile("fldcw %0" : : "m"(word) : "memory");
}
#else
inline std::uint16_t x87_control_word() { return 0; }
inline void set_x87_control_word(std::uint16_t) {}
#endif

}  // namespace vantrel_test
