// The twelve entry points as the host sees them: the name it looks up and
// what each of the four parameters carries, so that a script's argument is
// passed by address or by value as the library expects.
#pragma once

#include <array>
#include <string_view>

namespace host {

enum class Parameter {
  address,    // a pointer into one of the host's variables
  text_in,    // a pointer to a terminated text that the library reads
  integer,    // a signed 32-bit integer by value
  float_bits, // the 32-bit pattern of a binary32 value, by value
  unused,     // never read: anything may be passed
};

struct EntryPoint {
  std::string_view name;
  std::array<Parameter, 4> parameters;
};

// Null when `name` is not one of the twelve.
const EntryPoint *find_entry_point(std::string_view name);

const std::array<EntryPoint, 12> &entry_points();

}  // namespace host
