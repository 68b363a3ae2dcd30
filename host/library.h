// Loads the library by file name and resolves its entry points by
// their exported names, as the host interpreter does: `_name@16` called
// through a stdcall pointer on 32-bit Windows, the plain name elsewhere.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "vantrel_entry_points.h"

#if defined(_WIN32) && (defined(__i386__) || defined(_M_IX86))
#define HOST_ENTRY_CALL __stdcall
#else
#define HOST_ENTRY_CALL
#endif

namespace host {

// Every entry point takes four pointer-width integers and returns an int.
using Entry = int(HOST_ENTRY_CALL *)(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t);

// The entry points' plain names, in the order of the library's list
// (cmake/entry_points.cmake).
inline constexpr std::size_t listed_entry_point_count = VANTREL_ENTRY_POINT_COUNT;
inline constexpr std::array<std::string_view, listed_entry_point_count> listed_entry_point_names{{
#define HOST_LISTED_NAME(name) #name,
    VANTREL_FOR_EACH_ENTRY_POINT(HOST_LISTED_NAME)
#undef HOST_LISTED_NAME
}};

// The name under which the platform exports entry point `name`.
std::string exported_name(std::string_view name);

class Library {
 public:
  // Null with `error` set ("cannot load library 'PATH': REASON", "the
  // library has no entry point '_efcnv@16'") when the file does not load or
  // lacks one of the entry points.
  static std::unique_ptr<Library> load(const std::string &path, std::string &error);
  // The entry points of a library linked into this program (fuzzers), in
  // the list's order.
  static std::unique_ptr<Library> linked(const std::array<Entry, listed_entry_point_count> &entries);
  ~Library();
  Library(const Library &) = delete;
  Library &operator=(const Library &) = delete;

  // In the list's order.
  Entry entry(std::size_t index) const { return entries_[index]; }
  // By its plain name ("efcnv"); null when the list does not name it.
  Entry entry(std::string_view name) const;

 private:
  Library() = default;
  void *handle_ = nullptr;
  std::array<Entry, listed_entry_point_count> entries_{};
};

}  // namespace host
