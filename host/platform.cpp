#include "platform.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>

#include <csignal>
#endif

namespace host {

namespace {

// Filled before each call, so the fault handler only copies bytes out.
char crash_message[512];
std::size_t crash_length = 0;
constexpr char memory_fault[] = " crashed reading or writing memory outside the variables\n";
constexpr char other_fault[] = " crashed\n";

void write_error(const char *text, std::size_t length) {
#if defined(_WIN32)
  _write(2, text, static_cast<unsigned>(length));
#else
  while (length > 0) {
    ssize_t written = ::write(2, text, length);
    if (written <= 0) return;
    text += written;
    length -= static_cast<std::size_t>(written);
  }
#endif
}

void report_fault(bool memory) {
  if (crash_length == 0) {
    constexpr char unexpected[] = "vantrel-host";
    write_error(unexpected, sizeof unexpected - 1);
  } else {
    write_error(crash_message, crash_length);
  }
  if (memory)
    write_error(memory_fault, sizeof memory_fault - 1);
  else
    write_error(other_fault, sizeof other_fault - 1);
}

#if defined(_WIN32)
LONG WINAPI on_exception(EXCEPTION_POINTERS *info) {
  DWORD code = info->ExceptionRecord->ExceptionCode;
  report_fault(code == EXCEPTION_ACCESS_VIOLATION || code == EXCEPTION_IN_PAGE_ERROR);
  TerminateProcess(GetCurrentProcess(), 1);
  return EXCEPTION_EXECUTE_HANDLER;
}
#else
void on_signal(int signal) {
  report_fault(signal == SIGSEGV || signal == SIGBUS);
  _exit(1);
}
#endif

}  // namespace

std::filesystem::path executable_directory() {
#if defined(_WIN32)
  char buffer[MAX_PATH * 4];
  DWORD length = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
  if (length == 0 || length == sizeof buffer) return {};
  return std::filesystem::path(std::string(buffer, length)).parent_path();
#else
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return self.parent_path();
#endif
}

std::size_t page_size() {
#if defined(_WIN32)
  SYSTEM_INFO info;
  GetSystemInfo(&info);
  return info.dwPageSize;
#else
  static const std::size_t size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return size;
#endif
}

std::byte *map_guarded_pages(std::size_t size) {
  std::size_t total = size + page_size();
#if defined(_WIN32)
  void *start = VirtualAlloc(nullptr, total, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (start == nullptr) return nullptr;
  DWORD previous = 0;
  VirtualProtect(static_cast<char *>(start) + size, page_size(), PAGE_NOACCESS, &previous);
  return static_cast<std::byte *>(start);
#else
  void *start = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (start == MAP_FAILED) return nullptr;
  mprotect(static_cast<char *>(start) + size, page_size(), PROT_NONE);
  return static_cast<std::byte *>(start);
#endif
}

void unmap_guarded_pages(std::byte *start, std::size_t size) {
#if defined(_WIN32)
  (void)size;
  VirtualFree(start, 0, MEM_RELEASE);
#else
  munmap(start, size + page_size());
#endif
}

void use_binary_streams() {
#if defined(_WIN32)
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
}

bool input_is_terminal() {
#if defined(_WIN32)
  return _isatty(_fileno(stdin)) != 0;
#else
  return isatty(STDIN_FILENO) != 0;
#endif
}

void crash_report_arm(std::string_view message) {
  crash_length = std::min(message.size(), sizeof crash_message);
  std::memcpy(crash_message, message.data(), crash_length);
}

void crash_report_disarm() { crash_length = 0; }

void crash_report_install() {
#if defined(_WIN32)
  SetUnhandledExceptionFilter(on_exception);
#else
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) {
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = static_cast<int>(SA_RESETHAND);
    sigaction(signal, &action, nullptr);
  }
#endif
}

}  // namespace host
