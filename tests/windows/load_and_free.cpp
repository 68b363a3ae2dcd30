// The loader's notifications: the DLL loads by its file name (process
// attach answered TRUE), serves a thread that starts and ends while it is
// loaded (thread attach and detach), and unloads on the last FreeLibrary
// (process detach), any number of times.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

using Entry = std::int32_t(__stdcall *)(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t);

std::string library_name = "vantrel.dll";

std::intptr_t address(const void *p) { return reinterpret_cast<std::intptr_t>(p); }

Entry resolve(HMODULE module, const char *name) {
  return reinterpret_cast<Entry>(reinterpret_cast<void *>(GetProcAddress(module, name)));
}

// Converts a text and writes it back on its own thread; the exit code is 0
// when the text came back unchanged.
DWORD WINAPI convert_on_thread(void *module) {
  const Entry read = resolve(static_cast<HMODULE>(module), "_efcnv@16");
  const Entry write = resolve(static_cast<HMODULE>(module), "_eform@16");
  if (read == nullptr || write == nullptr) return 2;
  double value = 0;
  char text[32];
  read(address(&value), address("0.1"), 0, 0);
  write(address(text), 0, address(&value), -1);
  return std::strcmp(text, "0.1") == 0 ? 0 : 1;
}

TEST(LoadAndFree, LoadsByFileNameAndUnloadsOnTheLastFreeRepeatedly) {
  for (int round = 0; round < 3; ++round) {
    HMODULE module = LoadLibraryA(library_name.c_str());
    ASSERT_NE(module, nullptr) << library_name << ": error " << GetLastError() << " in round " << round;
    EXPECT_EQ(GetModuleHandleA(library_name.c_str()), module);

    char version[64] = {};
    const Entry version_entry = resolve(module, "_efVer@16");
    ASSERT_NE(version_entry, nullptr);
    EXPECT_EQ(version_entry(address(version), 0, 0, 0), 0);
    EXPECT_STREQ(version, "vantrel 1.0 - IEEE 754 binary64 math for host scripts");

    // Addresses are 32 bits wide here: the cell holds the whole of its own.
    std::int32_t cell = 0;
    const Entry address_entry = resolve(module, "_efadr@16");
    ASSERT_NE(address_entry, nullptr);
    EXPECT_EQ(address_entry(address(&cell), 0, 0, 0), 0);
    EXPECT_EQ(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(cell)),
              reinterpret_cast<std::uintptr_t>(&cell));

    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(GetModuleHandleA(library_name.c_str()), nullptr) << "still loaded after round " << round;
  }
}

TEST(LoadAndFree, AThreadStartsAndEndsWhileLoaded) {
  HMODULE module = LoadLibraryA(library_name.c_str());
  ASSERT_NE(module, nullptr) << library_name << ": error " << GetLastError();
  for (int i = 0; i < 3; ++i) {
    HANDLE thread = CreateThread(nullptr, 0, convert_on_thread, module, 0, nullptr);
    ASSERT_NE(thread, nullptr) << GetLastError();
    ASSERT_EQ(WaitForSingleObject(thread, 60000), WAIT_OBJECT_0);
    DWORD exit_code = 99;
    EXPECT_TRUE(GetExitCodeThread(thread, &exit_code));
    EXPECT_EQ(exit_code, 0u) << "thread " << i;
    CloseHandle(thread);
  }
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(GetModuleHandleA(library_name.c_str()), nullptr);
}

}  // namespace

int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc > 1) library_name = argv[1];
  return RUN_ALL_TESTS();
}
