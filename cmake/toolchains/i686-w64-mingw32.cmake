# Cross-compiling for 32-bit Windows with Debian's mingw-w64, in its win32
# thread model: the posix model's runtime (winpthread) brings a TLS callback
# and a TLS index that every load of a DLL linked with it leaks, and the DLL
# must survive any number of loads (see cmake/windows.cmake).  GoogleTest
# needs no C++ threads here, and tests that start threads use the Windows
# API (tests/support/native_thread.h).  The C++ runtime is linked statically, so
# nothing but system DLLs is needed at run time.  Test programs run under
# Wine: see cmake/toolchains/wine-run.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(triple i686-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-win32)
set(CMAKE_CXX_COMPILER ${triple}-g++-win32)
set(CMAKE_RC_COMPILER ${triple}-windres)
set(CMAKE_DLLTOOL ${triple}-dlltool)
set(CMAKE_OBJDUMP ${triple}-objdump)

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs and the host carry their own C++ runtime: under Wine they
# find nothing but vantrel.dll beside them and the system's DLLs.  No link
# stamps the time into a PE header, so that two builds of one commit give
# the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Wl,--no-insert-timestamp")

# Every program runs in Wine with a private prefix inside the build folder,
# so a test run never touches the user's ~/.wine.
set(CMAKE_CROSSCOMPILING_EMULATOR
  "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh;${CMAKE_BINARY_DIR}/wineprefix"
  CACHE STRING "Runs a Windows program under Wine")
