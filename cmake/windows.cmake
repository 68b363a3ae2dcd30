# vantrel.dll for 32-bit Windows: the host loads it by that file name and
# finds the twelve stdcall entry points under their decorated names.
set_target_properties(vantrel PROPERTIES
  PREFIX ""
  IMPORT_PREFIX "lib"
  IMPORT_SUFFIX ".dll.a"
  LINK_DEPENDS "${PROJECT_SOURCE_DIR}/cmake/vantrel.def")

# Programs built here find the DLL beside them, as the host would.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Exactly the names in the module definition file are exported.  libgcc,
# libstdc++ and winpthread are linked in (-static), so the DLL needs only
# KERNEL32.dll and msvcrt.dll.
target_sources(vantrel PRIVATE cmake/vantrel.def)
target_link_options(vantrel PRIVATE -static "LINKER:--no-undefined")

# The runtime's mathematical functions come from msvcrt.dll (see
# cmake/msvcrt_math.def).
if(NOT CMAKE_DLLTOOL)
  find_program(CMAKE_DLLTOOL NAMES ${CMAKE_C_COMPILER_TARGET}-dlltool i686-w64-mingw32-dlltool dlltool REQUIRED)
endif()
set(vantrel_msvcrt_math ${PROJECT_BINARY_DIR}/libvantrel_msvcrt_math.a)
add_custom_command(OUTPUT ${vantrel_msvcrt_math}
  COMMAND ${CMAKE_DLLTOOL} --machine i386 --input-def ${PROJECT_SOURCE_DIR}/cmake/msvcrt_math.def
          --output-lib ${vantrel_msvcrt_math}
  DEPENDS ${PROJECT_SOURCE_DIR}/cmake/msvcrt_math.def
  COMMENT "Import library for msvcrt.dll's mathematical functions")
add_custom_target(vantrel_msvcrt_math DEPENDS ${vantrel_msvcrt_math})
add_dependencies(vantrel vantrel_msvcrt_math)
target_link_libraries(vantrel PRIVATE ${vantrel_msvcrt_math})
set_property(TARGET vantrel APPEND PROPERTY LINK_DEPENDS ${vantrel_msvcrt_math})

# For users who link at build time: the import library goes with the
# install(TARGETS) rule's ARCHIVE destination, the definition file beside it.
install(FILES cmake/vantrel.def DESTINATION ${CMAKE_INSTALL_LIBDIR})
