// The floating-point environments a host may leave a thread in, for the
// tests that show none of them changes a result: MXCSR's rounding,
// flush-to-zero, denormals-are-zero and exception masks, and on 32-bit x86
// the x87 control word's precision, rounding and masks.  run_in sets one
// around a single call and puts the test's own state back at once, so that
// the test's own arithmetic never runs with an exception unmasked.
#pragma once

#include <xmmintrin.h>

#include <cstdint>
#include <string>
#include <vector>

#include "x87_control.h"

namespace vantrel_test {

struct Environment {
  std::string name;
  unsigned mxcsr;
  std::uint16_t x87;  // 0: the thread's own
};

inline constexpr unsigned default_mxcsr = 0x1F80;  // every exception masked, nearest
inline constexpr unsigned mxcsr_flags = 0x3F;

inline std::vector<Environment> environments() {
  std::vector<Environment> list = {
      {"SSE to nearest", default_mxcsr, 0},
      {"SSE downward", default_mxcsr | 0x2000, 0},
      {"SSE upward", default_mxcsr | 0x4000, 0},
      {"SSE toward zero", default_mxcsr | 0x6000, 0},
      {"flush-to-zero", default_mxcsr | 0x8000, 0},
      {"denormals-are-zero", default_mxcsr | 0x0040, 0},
      {"flush-to-zero and denormals-are-zero", default_mxcsr | 0x8040, 0},
      {"flush-to-zero, denormals-are-zero, upward", default_mxcsr | 0xC040, 0},
      // Invalid operation, division by zero and overflow unmasked, as some
      // Windows toolchains start a program.
      {"SSE invalid, division by zero and overflow unmasked", 0x1900, 0},
      {"SSE every exception unmasked", 0x0000, 0},
  };
#if defined(__i386__)
  const struct {
    const char *name;
    std::uint16_t word;
  } x87[] = {
      {"x87 53-bit, to nearest (Windows)", 0x027F},
      {"x87 53-bit, downward", 0x067F},
      {"x87 53-bit, upward", 0x0A7F},
      {"x87 53-bit, toward zero", 0x0E7F},
      {"x87 64-bit, to nearest (Linux, Wine)", 0x037F},
      {"x87 64-bit, upward", 0x0B7F},
      {"x87 24-bit, to nearest (Direct3D 9)", 0x007F},
      {"x87 invalid, division by zero and overflow unmasked", 0x1332},
      {"x87 every exception unmasked", 0x0340},
  };
  for (const auto &e : x87) list.push_back({e.name, default_mxcsr, e.word});
  // _controlfp sets both units at once.
  list.push_back({"both units upward (_controlfp)", default_mxcsr | 0x4000, 0x0A7F});
  list.push_back({"both units downward, 64-bit", default_mxcsr | 0x2000, 0x077F});
  list.push_back({"both units with invalid, division by zero and overflow unmasked", 0x1900, 0x1332});
#endif
  return list;
}

// What a call left behind: whether the control bits (MXCSR without its
// flags, the x87 control word) differ from those it was called with, and
// whether an x87 exception is pending (a flag set whose exception is
// unmasked).
struct Left {
  bool control_changed;
  bool x87_pending;
};

inline std::uint16_t x87_status_word() {
#if defined(__i386__)
  std::uint16_t word;
  __asm__ volatile("fnstsw %0" : "=m"(word) : : "memory");
  return word;
#else
  return 0;
#endif
}

// Sets `e`, runs `call` (which must do nothing but call the library),
// notes what it left, clears the flags and restores the thread's state.
template <typename Call>
Left run_in(const Environment &e, Call call) {
  const unsigned own_mxcsr = _mm_getcsr();
  const std::uint16_t own_x87 = x87_control_word();
  _mm_setcsr(e.mxcsr);
  if (e.x87 != 0) set_x87_control_word(e.x87);
  // As the processor holds them (the x87 word's reserved bit 6 reads 1).
  const unsigned mxcsr = _mm_getcsr() & ~mxcsr_flags;
  const std::uint16_t x87 = x87_control_word();
  call();
  const std::uint16_t x87_after = x87_control_word();
  Left left{(_mm_getcsr() & ~mxcsr_flags) != mxcsr || x87_after != x87, false};
  left.x87_pending = (x87_status_word() & ~x87_after & 0x3F) != 0;
#if defined(__i386__)
  // Cleared before the test's own x87 instructions, so that a pending
  // exception fails the comparison instead of ending the test.
  __asm__ volatile("fnclex");
#endif
  _mm_setcsr(own_mxcsr);
  if (e.x87 != 0) set_x87_control_word(own_x87);
  return left;
}

}  // namespace vantrel_test
