#include "entry_points.h"

namespace host {

namespace {

using enum Parameter;

// p1 is always where the result goes, so it is always an address.
constexpr std::array<EntryPoint, 12> table{{
    {"efVer", {address, unused, unused, unused}},
    {"efadr", {address, unused, unused, unused}},
    {"efcnv", {address, text_in, unused, unused}},
    {"eform", {address, text_in, address, integer}},
    {"efint", {address, float_bits, address, integer}},
    {"efloat", {address, integer, address, integer}},
    {"edouble", {address, float_bits, integer, integer}},
    {"efbinomial", {address, integer, address, address}},
    {"efmonomial", {address, integer, address, integer}},
    {"eftrigon", {address, integer, address, integer}},
    {"efarctrigon", {address, integer, address, integer}},
    {"efpow", {address, address, address, integer}},
}};

}  // namespace

const std::array<EntryPoint, 12> &entry_points() { return table; }

const EntryPoint *find_entry_point(std::string_view name) {
  for (const EntryPoint &entry : table)
    if (entry.name == name) return &entry;
  return nullptr;
}

}  // namespace host
