# GoogleTest compiled with this build's own compiler and flags, from Debian's
# googletest source package.  Debian's prebuilt libgtest is for the native
# 64-bit ABI only, which neither -m32 nor mingw-w64 can link.  Gives the
# same GTest::gtest and GTest::gtest_main targets as find_package(GTest).
set(VANTREL_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest source tree")
if(NOT EXISTS ${VANTREL_GTEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest source not found in ${VANTREL_GTEST_SOURCE_DIR} (Debian: apt-get install googletest)")
endif()
if(NOT TARGET GTest::gtest)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  # SYSTEM: the tests' strict warnings are for our code, not for GoogleTest's
  # headers; nor are warnings errors in GoogleTest's own sources.
  add_subdirectory(${VANTREL_GTEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
  # mingw-w64's win32 thread model has no std::mutex, which GoogleTest's
  # Notification needs on Windows; the test tree gives it one of its own.
  if(WIN32)
    target_compile_options(gtest PUBLIC
      "SHELL:-include ${PROJECT_SOURCE_DIR}/tests/support/gtest_windows_notification.h")
  endif()
endif()
set(GTest_FOUND TRUE)
set(GTEST_FOUND TRUE)
