#include "platform/cpu_features.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace vantrel::platform {

bool processor_has_fma() {
#if defined(__x86_64__) || defined(__i386__)
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  // Leaf 1 (every processor since the 486 has it; __get_cpuid checks).
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) return false;
  constexpr unsigned fma = 1u << 12, osxsave = 1u << 27, avx = 1u << 28;
  if ((ecx & (fma | osxsave | avx)) != (fma | osxsave | avx)) return false;
  // XCR0 bits 1 and 2: the system saves the SSE and AVX registers on a
  // context switch (an FMA instruction is VEX-encoded and faults otherwise).
  unsigned xcr0_low = 0, xcr0_high = 0;
  __asm__ volatile("xgetbv" : "=a"(xcr0_low), "=d"(xcr0_high) : "c"(0u));
  (void)xcr0_high;
  return (xcr0_low & 6u) == 6u;
#else
  return false;
#endif
}

}  // namespace vantrel::platform
