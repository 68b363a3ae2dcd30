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

// A zero-filled, page-aligned block of `size` bytes in pages of its own.
// The canary (at least min_canary bytes) fills the rest of its last page,
// and the page after that faults when touched: a short overrun shows in
// the canary, a long one stops at the fault before it reaches other memory.
class GuardedBlock {
 public:
  static constexpr std::size_t min_canary = 64;

  explicit GuardedBlock(std::size_t size);
  ~GuardedBlock();
  GuardedBlock(GuardedBlock &&other) noexcept;
  GuardedBlock(const GuardedBlock &) = delete;
  GuardedBlock &operator=(const GuardedBlock &) = delete;
  GuardedBlock &operator=(GuardedBlock &&) = delete;

  std::byte *data() { return start_; }
  const std::byte *data() const { return start_; }
  std::size_t size() const { return size_; }
  bool canary_intact() const;

 private:
  std::byte *start_ = nullptr;
  std::size_t size_ = 0;
  std::size_t mapped_ = 0;  // block and canary, a whole number of pages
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
