// The x87 control word that a parse needs, whatever the host has set.
//
// On 32-bit x86 the prebuilt C++ runtime reads decimal texts with x87 code:
// for a text of at most 15 digits and a small exponent it forms one product
// or quotient of two exact binary64 values, which is correctly rounded only
// when the x87 unit rounds to 53 bits and to nearest.  Under the 64-bit
// precision that Wine, Linux and some hosts set, the result is rounded
// twice and lands 1 ulp off for about one text in 30,000
// ("247238194499966e10").  Our own arithmetic is SSE2 and never sees the
// x87 control word.
#pragma once

#include <cstdint>

namespace vantrel {

#if defined(__i386__)

// Sets 53-bit precision and round-to-nearest for its lifetime and then puts
// back the caller's control word exactly, exception masks included.
class X87DoubleRounding {
 public:
  X87DoubleRounding() {
    __asm__ volatile("fnstcw %0" : "=m"(saved_) : : "memory");
    const auto wanted = static_cast<std::uint16_t>((saved_ & ~(precision_mask | rounding_mask)) | precision_53);
    if (wanted != saved_) __asm__ volatile("fldcw %0" : : "m"(wanted) : "memory");
  }
  ~X87DoubleRounding() { __asm__ volatile("fldcw %0" : : "m"(saved_) : "memory"); }
  X87DoubleRounding(const X87DoubleRounding &) = delete;
  X87DoubleRounding &operator=(const X87DoubleRounding &) = delete;

 private:
  static constexpr std::uint16_t precision_mask = 0x0300;  // bits 8-9: 00 24, 10 53, 11 64 bits
  static constexpr std::uint16_t rounding_mask = 0x0C00;   // bits 10-11: 00 to nearest
  static constexpr std::uint16_t precision_53 = 0x0200;
  std::uint16_t saved_;
};

#else

// Elsewhere binary64 arithmetic is SSE2 or native: nothing to set.
class X87DoubleRounding {
 public:
  X87DoubleRounding() = default;
  X87DoubleRounding(const X87DoubleRounding &) = delete;
  X87DoubleRounding &operator=(const X87DoubleRounding &) = delete;
};

#endif

}  // namespace vantrel
