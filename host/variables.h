// The script's variables: each a zero-filled block of its own, followed by
// a canary.  The library writes texts without knowing the buffer size, so
// after every call the host looks at every canary to catch a write past the
// end of a block before that memory is used again.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host {

enum class Kind { real, integer, text };

// Element sizes: a real is binary64, an int a 32-bit cell, a text byte 1.
std::size_t element_size(Kind kind);
std::string_view kind_name(Kind kind);

// A zero-filled block of `size` bytes, aligned for reals, with a canary of
// guard_size bytes after it.
class GuardedBlock {
 public:
  static constexpr std::size_t guard_size = 64;

  explicit GuardedBlock(std::size_t size);
  std::byte *data() { return storage_.get(); }
  const std::byte *data() const { return storage_.get(); }
  std::size_t size() const { return size_; }
  bool canary_intact() const;

 private:
  struct Free {
    void operator()(std::byte *p) const;
  };
  std::unique_ptr<std::byte, Free> storage_;
  std::size_t size_;
};

struct Variable {
  std::string name;
  Kind kind;
  std::size_t count;  // elements; bytes for a text
  GuardedBlock block;

  Variable(std::string name_, Kind kind_, std::size_t count_);
};

class Variables {
 public:
  // The largest block one declaration may ask for, and all of them together.
  static constexpr std::size_t max_block = std::size_t{1} << 20;
  static constexpr std::size_t max_total = std::size_t{16} << 20;
  static constexpr std::size_t max_count = 1024;

  // Null when no variable has that name.
  Variable *find(std::string_view name) const;
  // The caller has checked the name is new and the size within the limits.
  Variable &declare(std::string name, Kind kind, std::size_t count);
  std::size_t total_bytes() const { return total_; }
  std::size_t count() const { return variables_.size(); }

  // The first variable whose canary is broken, or null.
  const Variable *first_overrun() const;

 private:
  std::vector<std::unique_ptr<Variable>> variables_;
  std::size_t total_ = 0;
};

}  // namespace host
