// GoogleTest's Notification for mingw-w64's win32 thread model, which has no
// std::mutex or std::condition_variable: a manual-reset event does the same.
// Forced into every GoogleTest unit and test on Windows by
// cmake/googletest_from_source.cmake.
#pragma once

#if defined(__cplusplus)
#include <windows.h>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing {
namespace internal {

class Notification {
 public:
  Notification() : event_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
  ~Notification() { CloseHandle(event_); }
  Notification(const Notification &) = delete;
  Notification &operator=(const Notification &) = delete;

  void Notify() { SetEvent(event_); }
  void WaitForNotification() { WaitForSingleObject(event_, INFINITE); }

 private:
  HANDLE event_;
};

}  // namespace internal
}  // namespace testing
#endif
