// The library frame: the version text, the variable address and, on
// Windows, the load notification.
#include <cstring>

#include "platform/internal.h"

static_assert(sizeof(VANTREL_VERSION_TEXT) == VANTREL_VERSION_SIZE);

extern "C" {

int32_t VANTREL_CALL efVer(char *p1, int32_t, int32_t, int32_t) {
  std::memcpy(p1, VANTREL_VERSION_TEXT, VANTREL_VERSION_SIZE);
  return 0;
}

// The cell is 32 bits wide whatever the platform's address width; on 64-bit
// platforms the address is cut to its low 32 bits.
int32_t VANTREL_CALL efadr(int32_t *p1, int32_t, int32_t, int32_t) {
  const auto address = reinterpret_cast<std::uintptr_t>(p1);
  vantrel::store_cell(p1, static_cast<int32_t>(static_cast<std::uint32_t>(address)));
  return 0;
}

#if defined(_WIN32)
// The loader's notifications (process and thread, attach and detach) need no
// work: the library has no state.  Every one is answered with TRUE.  The
// parameters are HINSTANCE, DWORD and LPVOID, spelt out to keep <windows.h>
// out of the library.
int __stdcall DllMain(void *, unsigned long, void *) { return 1; }
#endif

}  // extern "C"
