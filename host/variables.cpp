#include "variables.h"

#include <algorithm>
#include <new>
#include <utility>

#include "platform.h"

namespace host {

namespace {

// Alternating bits, unlike zero, a small integer, a NUL or ASCII text.
constexpr std::byte canary_byte{0xA5};

}  // namespace

std::size_t element_size(Kind kind) {
  switch (kind) {
    case Kind::real: return 8;
    case Kind::integer: return 4;
    case Kind::text: return 1;
  }
  return 1;
}

std::string_view kind_name(Kind kind) {
  switch (kind) {
    case Kind::real: return "real";
    case Kind::integer: return "int";
    case Kind::text: return "text";
  }
  return "?";
}

GuardedBlock::GuardedBlock(std::size_t size) : size_(size) {
  std::size_t page = page_size();
  mapped_ = (size + min_canary + page - 1) / page * page;
  start_ = map_guarded_pages(mapped_);
  if (start_ == nullptr) throw std::bad_alloc();
  // Fresh pages are zero already.
  std::fill(start_ + size_, start_ + mapped_, canary_byte);
}

GuardedBlock::~GuardedBlock() {
  if (start_ != nullptr) unmap_guarded_pages(start_, mapped_);
}

GuardedBlock::GuardedBlock(GuardedBlock &&other) noexcept
    : start_(std::exchange(other.start_, nullptr)), size_(other.size_), mapped_(other.mapped_) {}

bool GuardedBlock::canary_intact() const {
  return std::all_of(start_ + size_, start_ + mapped_, [](std::byte b) { return b == canary_byte; });
}

Variable::Variable(std::string name_, Kind kind_, std::size_t count_)
    : name(std::move(name_)), kind(kind_), count(count_), block(count_ * element_size(kind_)) {}

Variable *Variables::find(std::string_view name) const {
  for (const auto &variable : variables_)
    if (variable->name == name) return variable.get();
  return nullptr;
}

Variable &Variables::declare(std::string name, Kind kind, std::size_t count) {
  variables_.push_back(std::make_unique<Variable>(std::move(name), kind, count));
  total_ += variables_.back()->block.size();
  return *variables_.back();
}

const Variable *Variables::first_overrun() const {
  for (const auto &variable : variables_)
    if (!variable->block.canary_intact()) return variable.get();
  return nullptr;
}

}  // namespace host
