#include "loader.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#if defined(_WIN32)

Library::Library(const std::string &path) {
  handle_ = reinterpret_cast<void *>(LoadLibraryA(path.c_str()));
  if (handle_ == nullptr) error_ = "LoadLibrary failed with error " + std::to_string(GetLastError());
}

Library::~Library() {
  if (handle_ != nullptr) FreeLibrary(static_cast<HMODULE>(handle_));
}

Entry Library::entry(const std::string &name) const {
  return reinterpret_cast<Entry>(
      reinterpret_cast<void *>(GetProcAddress(static_cast<HMODULE>(handle_), exported_name(name).c_str())));
}

#else

Library::Library(const std::string &path) {
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) error_ = dlerror();
}

Library::~Library() {
  if (handle_ != nullptr) dlclose(handle_);
}

Entry Library::entry(const std::string &name) const {
  return reinterpret_cast<Entry>(dlsym(handle_, exported_name(name).c_str()));
}

#endif

std::string Library::exported_name(const std::string &name) {
#if defined(_WIN32) && (defined(__i386__) || defined(_M_IX86))
  return "_" + name + "@16";
#else
  return name;
#endif
}
