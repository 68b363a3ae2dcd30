#include "entry_points.h"

#include <cstdint>
#include <type_traits>

#include "library.h"
#include "vantrel.h"

namespace host {

namespace {

using enum Parameter;

// p1 is always where the result goes, so it is always an address.
constexpr std::array<EntryPoint, entry_point_count> table{{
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

// The table names the library's entry points, in the list's order: a row
// missing, extra or out of place stops the build.
constexpr const auto &listed_names = listed_entry_point_names;

constexpr bool table_follows_the_list() {
  for (std::size_t i = 0; i < entry_point_count; ++i)
    if (table[i].name != listed_names[i]) return false;
  return true;
}
static_assert(table_follows_the_list(),
              "host/entry_points.cpp must name cmake/entry_points.cmake's entry points in order");

// The header declares each listed name with the four arguments the host
// passes and the int32_t it returns.  Only named in unevaluated operands:
// the host is never linked to the library.
#define HOST_CHECK_DECLARATION(name)                                        \
  static_assert(std::is_same_v<decltype(::name(0, 0, 0, 0)), std::int32_t>, \
                #name " must be declared in vantrel.h with four parameters and an int32_t result");
VANTREL_FOR_EACH_ENTRY_POINT(HOST_CHECK_DECLARATION)
#undef HOST_CHECK_DECLARATION

}  // namespace

const std::array<EntryPoint, entry_point_count> &entry_points() { return table; }

const EntryPoint *find_entry_point(std::string_view name) {
  for (const EntryPoint &entry : table)
    if (entry.name == name) return &entry;
  return nullptr;
}

}  // namespace host
