# vantrel.dll for 32-bit Windows: the host loads it by that file name and
# finds the stdcall entry points under their decorated names.
set_target_properties(vantrel PROPERTIES
  PREFIX ""
  IMPORT_PREFIX "lib"
  IMPORT_SUFFIX ".dll.a"
  LINK_DEPENDS "${VANTREL_GENERATED_DIR}/vantrel.def")

# Programs built here find the DLL beside them, as the host would.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Exactly the names in the module definition file (written from
# cmake/entry_points.cmake) are exported.  libgcc and libstdc++ are linked
# in (-static), so the DLL needs only KERNEL32.dll and msvcrt.dll.
target_sources(vantrel PRIVATE ${VANTREL_GENERATED_DIR}/vantrel.def)
target_link_options(vantrel PRIVATE -static "LINKER:--no-undefined")

# A load and an unload leave nothing behind.  The loader enters DllMain
# directly: mingw-w64's DLL startup code is not linked (-nostartfiles), and
# with it go the TLS directory and its callbacks, the atexit table and the
# constructor run, none of which a library without state needs.  Without
# exceptions and RTTI, and with src/platform/unwind_personality.cpp standing in for
# libstdc++'s personality routine, none of the C++ exception runtime is
# linked either: its emergency pool (heap at load), its per-thread globals
# (emulated TLS, a TLS index) and its locks (semaphore handles).
# tests/windows/check_dll.cmake checks the result.
target_compile_options(vantrel PRIVATE -fno-exceptions -fno-rtti)
# Unused sections are dropped: the link then needs no runtime pseudo
# relocations (whose relocator is startup code).
target_link_options(vantrel PRIVATE -nostartfiles "LINKER:--entry=_DllMain@12" "LINKER:--gc-sections")
target_sources(vantrel PRIVATE src/platform/unwind_personality.cpp)

# Built with the runtime's mathematical functions, those come from
# msvcrt.dll, not from libmingwex (see src/platform/msvcrt_math.cpp).  The default
# build uses none of them.
if(VANTREL_RUNTIME_MATH)
  target_sources(vantrel PRIVATE src/platform/msvcrt_math.cpp)
endif()

# For users who link at build time: the import library goes with the
# install(TARGETS) rule's ARCHIVE destination, the definition file beside it.
install(FILES ${VANTREL_GENERATED_DIR}/vantrel.def DESTINATION ${CMAKE_INSTALL_LIBDIR})
