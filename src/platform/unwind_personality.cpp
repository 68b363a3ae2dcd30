// 32-bit Windows only.  Whatever the DLL takes from the static libstdc++
// comes in objects whose unwind tables name the C++ personality routine
// (the library no longer calls std::from_chars or std::to_chars, the pieces
// that needed it most); libstdc++'s own routine would bring the whole
// exception runtime into the DLL, with an emergency pool allocated at load,
// a TLS index for its per-thread globals and semaphore handles for its locks.
// The library throws nothing, and nothing unwinds through its frames: the
// DLL registers no unwind tables (no startup code, see cmake/windows.cmake).
// So this routine is never called; if it were, it would report that no
// handler can be found, and the throw would end in std::terminate.
#if defined(_WIN32) && defined(__GNUC__)

#include <unwind.h>

extern "C" _Unwind_Reason_Code __gxx_personality_v0(int, _Unwind_Action, _Unwind_Exception_Class,
                                                    _Unwind_Exception *, _Unwind_Context *) {
  return _URC_FATAL_PHASE1_ERROR;
}

#endif
