// Each entry point, resolved by its decorated name and called through a
// stdcall pointer, removes exactly its 16 bytes of arguments: after 100,000
// calls the stack pointer is where it started.  A callee that removed
// nothing (cdecl) would leave it 1.6 MB lower.
#include <gtest/gtest.h>
#include <windows.h>

#include <bit>
#include <cstdint>
#include <string>

namespace {

using Entry = std::int32_t(__stdcall *)(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t);

std::string library_name = "vantrel.dll";

// Read inline, in the frame of the loop: this file is compiled with a frame
// pointer, so a stack pointer that strays does not move the loop's locals.
#define STACK_POINTER(into) __asm__ volatile("movl %%esp, %0" : "=r"(into) : : "memory")

std::intptr_t address(const void *p) { return reinterpret_cast<std::intptr_t>(p); }
std::intptr_t float_bits(float f) { return static_cast<std::intptr_t>(std::bit_cast<std::uint32_t>(f)); }

TEST(Stdcall, EveryEntryPointRemovesItsArgumentsOverManyCalls) {
  HMODULE module = LoadLibraryA(library_name.c_str());
  ASSERT_NE(module, nullptr) << library_name << ": error " << GetLastError();

  char text[256];
  std::int32_t cell = 0;
  float single = 0;
  double out[3] = {0, 0, 0};
  const double a[3] = {1.5, 2.5, 0.5};
  const double b[3] = {3.0, -4.0, 2.0};
  const double two = 2.0;
  const struct {
    const char *name;
    std::intptr_t p1, p2, p3, p4;
  } calls[] = {
      {"_efVer@16", address(text), 0, 0, 0},
      {"_efadr@16", address(&cell), 0, 0, 0},
      {"_efcnv@16", address(out), address("-1.25e3"), 0, 0},
      {"_eform@16", address(text), address("%10.3f %e %g"), address(a), 0},
      {"_eform@16", address(text), 0, address(a), 17},
      {"_efint@16", address(&cell), float_bits(0.5f), address(&two), 100},
      {"_efloat@16", address(&single), 1, address(&two), 3},
      {"_edouble@16", address(out), float_bits(0.25f), 314, 100},
      {"_efbinomial@16", address(out), 7, address(a), address(b)},
      {"_efmonomial@16", address(out), 5, address(b), 360},
      {"_eftrigon@16", address(out), 7, address(a), 360},
      {"_efarctrigon@16", address(out), 5, address(b), 400},
      {"_efpow@16", address(out), address(&two), address(a), 3},
  };
  for (const auto &call : calls) {
    const auto entry = reinterpret_cast<Entry>(reinterpret_cast<void *>(GetProcAddress(module, call.name)));
    ASSERT_NE(entry, nullptr) << call.name;
    std::int32_t results = 0;
    std::uintptr_t before, after;
    STACK_POINTER(before);
    for (int i = 0; i < 100000; ++i) results |= entry(call.p1, call.p2, call.p3, call.p4);
    STACK_POINTER(after);
    EXPECT_EQ(static_cast<std::intptr_t>(after - before), 0) << call.name << " moved the stack pointer";
    EXPECT_EQ(results, 0) << call.name;
  }
  EXPECT_TRUE(FreeLibrary(module));
}

}  // namespace

int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc > 1) library_name = argv[1];
  return RUN_ALL_TESTS();
}
