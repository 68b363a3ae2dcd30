// Loads the library by file name and resolves its entry points by their
// exported names, as the host does.  Kept apart from the library: this
// code sees nothing but the file.
#pragma once

#include <cstdint>
#include <string>

#if defined(_WIN32) && (defined(__i386__) || defined(_M_IX86))
#define HOST_ENTRY_CALL __stdcall
#else
#define HOST_ENTRY_CALL
#endif

// Every entry point takes four pointer-width integers and returns an int.
using Entry = int(HOST_ENTRY_CALL *)(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t);

class Library {
 public:
  explicit Library(const std::string &path);
  ~Library();
  Library(const Library &) = delete;
  Library &operator=(const Library &) = delete;

  bool loaded() const { return handle_ != nullptr; }
  const std::string &error() const { return error_; }

  // The entry point `name` ("efcnv"), under the name the platform exports.
  Entry entry(const std::string &name) const;
  static std::string exported_name(const std::string &name);

 private:
  void *handle_ = nullptr;
  std::string error_;
};
