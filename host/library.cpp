#include "library.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace host {

namespace {

#if defined(_WIN32)

void *open_library(const std::string &path, std::string &reason) {
  HMODULE module = LoadLibraryA(path.c_str());
  if (module == nullptr) {
    DWORD code = GetLastError();
    char buffer[256] = {};
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                  0, buffer, sizeof buffer, nullptr);
    reason.assign(buffer, length);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' '))
      reason.pop_back();
    if (reason.empty()) reason = "error " + std::to_string(code);
  }
  return reinterpret_cast<void *>(module);
}

void close_library(void *handle) { FreeLibrary(static_cast<HMODULE>(handle)); }

Entry find_symbol(void *handle, const std::string &name) {
  return reinterpret_cast<Entry>(
      reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(handle), name.c_str())));
}

#else

void *open_library(const std::string &path, std::string &reason) {
  // A bare file name would send dlopen to the system's search path; the
  // host means the file of that name here.
  std::string file = path.find('/') == std::string::npos ? "./" + path : path;
  void *handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char *message = dlerror();
    reason = message != nullptr ? message : "unknown error";
  }
  return handle;
}

void close_library(void *handle) { dlclose(handle); }

Entry find_symbol(void *handle, const std::string &name) {
  return reinterpret_cast<Entry>(dlsym(handle, name.c_str()));
}

#endif

}  // namespace

std::string exported_name(std::string_view name) {
#if defined(_WIN32) && (defined(__i386__) || defined(_M_IX86))
  std::string decorated = "_";
  decorated += name;
  return decorated + "@16";
#else
  return std::string(name);
#endif
}

std::unique_ptr<Library> Library::load(const std::string &path, std::string &error) {
  std::unique_ptr<Library> library(new Library);
  std::string reason;
  library->handle_ = open_library(path, reason);
  if (library->handle_ == nullptr) {
    error = "cannot load library '" + path + "': " + reason;
    return nullptr;
  }
  for (std::size_t i = 0; i < listed_entry_point_names.size(); ++i) {
    std::string name = exported_name(listed_entry_point_names[i]);
    library->entries_[i] = find_symbol(library->handle_, name);
    if (library->entries_[i] == nullptr) {
      error = "the library has no entry point '" + name + "'";
      return nullptr;
    }
  }
  return library;
}

std::unique_ptr<Library> Library::linked(const std::array<Entry, listed_entry_point_count> &entries) {
  std::unique_ptr<Library> library(new Library);
  library->entries_ = entries;
  return library;
}

Entry Library::entry(std::string_view name) const {
  for (std::size_t i = 0; i < listed_entry_point_names.size(); ++i)
    if (listed_entry_point_names[i] == name) return entries_[i];
  return nullptr;
}

Library::~Library() {
  if (handle_ != nullptr) close_library(handle_);
}

}  // namespace host
