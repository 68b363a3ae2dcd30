#include "variables.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace host {

namespace {

// Alternating bits, unlike zero, a small integer, a NUL or ASCII text.
constexpr std::byte canary_byte{0xA5};
constexpr std::size_t alignment = 16;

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

void GuardedBlock::Free::operator()(std::byte *p) const { ::operator delete[](p, std::align_val_t{alignment}); }

GuardedBlock::GuardedBlock(std::size_t size)
    : storage_(static_cast<std::byte *>(::operator new[](size + guard_size, std::align_val_t{alignment}))),
      size_(size) {
  std::memset(storage_.get(), 0, size);
  std::fill_n(storage_.get() + size, guard_size, canary_byte);
}

bool GuardedBlock::canary_intact() const {
  const std::byte *guard = storage_.get() + size_;
  return std::all_of(guard, guard + guard_size, [](std::byte b) { return b == canary_byte; });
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
