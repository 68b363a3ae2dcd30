// A thread of the platform's own API: POSIX threads, or CreateThread on
// Windows, where mingw-w64's win32 thread model has no std::thread.  The
// stack size can be set, down to the smallest the platform allows.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#if defined(_WIN32)
#include <windows.h>
#else
#include <pthread.h>
#endif

class NativeThread {
 public:
  // Starts `body`; a stack_size of 0 takes the platform's default.  On
  // Windows the size is the stack's reservation, which the system rounds up
  // to its allocation granularity (64 KiB).
  explicit NativeThread(std::function<void()> body, std::size_t stack_size = 0)
      : body_(std::make_unique<std::function<void()>>(std::move(body))) {
#if defined(_WIN32)
    handle_ = CreateThread(nullptr, stack_size, run, body_.get(),
                           stack_size != 0 ? STACK_SIZE_PARAM_IS_A_RESERVATION : 0, nullptr);
    started_ = handle_ != nullptr;
#else
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    bool ready = stack_size == 0 || pthread_attr_setstacksize(&attributes, stack_size) == 0;
    started_ = ready && pthread_create(&thread_, &attributes, run, body_.get()) == 0;
    pthread_attr_destroy(&attributes);
#endif
  }
  NativeThread(const NativeThread &) = delete;
  NativeThread &operator=(const NativeThread &) = delete;
  ~NativeThread() { join(); }

  bool started() const { return started_; }

  void join() {
    if (!started_) return;
    started_ = false;
#if defined(_WIN32)
    WaitForSingleObject(handle_, INFINITE);
    CloseHandle(handle_);
#else
    pthread_join(thread_, nullptr);
#endif
  }

 private:
#if defined(_WIN32)
  static DWORD WINAPI run(void *body) {
    (*static_cast<std::function<void()> *>(body))();
    return 0;
  }
  HANDLE handle_ = nullptr;
#else
  static void *run(void *body) {
    (*static_cast<std::function<void()> *>(body))();
    return nullptr;
  }
  pthread_t thread_{};
#endif
  std::unique_ptr<std::function<void()>> body_;
  bool started_ = false;
};
