// Memory between two unreadable pages, so that a read or a write one byte
// past a buffer's end, or before its start, faults at once instead of
// passing unnoticed.
#pragma once

#include <cstddef>
#include <cstring>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace vantrel_test {

class GuardedMemory {
 public:
  // Room for at least `size` bytes between the guard pages.
  explicit GuardedMemory(std::size_t size) {
    const std::size_t page = page_size();
    readable_ = (size + page - 1) / page * page;
    if (readable_ == 0) readable_ = page;
    total_ = page + readable_ + page;
#ifdef _WIN32
    base_ = static_cast<char *>(VirtualAlloc(nullptr, total_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    DWORD old = 0;
    if (base_ == nullptr || !VirtualProtect(base_, page, PAGE_NOACCESS, &old) ||
        !VirtualProtect(base_ + page + readable_, page, PAGE_NOACCESS, &old)) {
      throw std::runtime_error("cannot set up a guard page");
    }
#else
    void *base = mmap(nullptr, total_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) throw std::runtime_error("cannot map memory");
    base_ = static_cast<char *>(base);
    if (mprotect(base_, page, PROT_NONE) != 0 || mprotect(base_ + page + readable_, page, PROT_NONE) != 0)
      throw std::runtime_error("cannot set up a guard page");
#endif
    first_ = base_ + page;
  }
  ~GuardedMemory() {
#ifdef _WIN32
    VirtualFree(base_, 0, MEM_RELEASE);
#else
    munmap(base_, total_);
#endif
  }
  GuardedMemory(const GuardedMemory &) = delete;
  GuardedMemory &operator=(const GuardedMemory &) = delete;

  // The last `size` bytes before the guard page after, and the first byte
  // after the guard page before.
  char *tail(std::size_t size) const { return first_ + readable_ - size; }
  char *head() const { return first_; }
  // The readable bytes between the guard pages: `size` rounded up to pages.
  std::size_t size() const { return readable_; }

  // Copies `count` elements so that they end at the guard page.
  template <class T>
  T *place(const T *data, std::size_t count) {
    char *at = tail(count * sizeof(T));
    std::memcpy(at, data, count * sizeof(T));
    return reinterpret_cast<T *>(at);
  }

  // A text whose terminator is the last readable byte.
  const char *place_text(const char *text) { return place(text, std::strlen(text) + 1); }

  // A text whose first byte is the first readable byte.
  const char *place_text_at_head(const char *text) {
    std::memcpy(first_, text, std::strlen(text) + 1);
    return first_;
  }

 private:
  static std::size_t page_size() {
#ifdef _WIN32
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
#else
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
  }

  char *base_ = nullptr;
  char *first_ = nullptr;
  std::size_t readable_ = 0;
  std::size_t total_ = 0;
};

}  // namespace vantrel_test
