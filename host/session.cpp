#include "session.h"

#include <charconv>
#include <cstring>
#include <optional>

#include "platform.h"

namespace host {

namespace {

std::size_t entry_index(const EntryPoint &entry) {
  return static_cast<std::size_t>(&entry - entry_points().data());
}

std::size_t element_offset(const Argument &argument) {
  return argument.form == Argument::Form::element ? argument.index * element_size(argument.variable->kind) : 0;
}

std::int32_t integer_cell(const Argument &argument) {
  std::int32_t value = 0;
  std::memcpy(&value, argument.variable->block.data() + element_offset(argument), sizeof value);
  return value;
}

std::string bytes_text(std::size_t bytes) { return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes"); }

// The shortest text that reads back to the same real.
std::string real_text(double value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string values_text(const Argument &argument) {
  using Form = Argument::Form;
  if (argument.form == Form::text) return argument.text;
  if (argument.form == Form::integer || argument.form == Form::floating) return argument.written;

  const Variable &variable = *argument.variable;
  const std::byte *data = variable.block.data();
  std::size_t first = argument.form == Form::element ? argument.index : 0;
  std::size_t end = argument.form == Form::element ? first + 1 : variable.count;
  std::string text;
  switch (variable.kind) {
    case Kind::text: {
      const char *start = reinterpret_cast<const char *>(data) + first;
      std::size_t length = variable.count - first;
      const void *terminator = std::memchr(start, 0, length);
      if (terminator != nullptr) length = static_cast<std::size_t>(static_cast<const char *>(terminator) - start);
      return std::string(start, length);
    }
    case Kind::integer:
      for (std::size_t i = first; i < end; ++i) {
        std::int32_t value = 0;
        std::memcpy(&value, data + 4 * i, sizeof value);
        if (i != first) text += ' ';
        text += std::to_string(value);
      }
      return text;
    case Kind::real:
      for (std::size_t i = first; i < end; ++i) {
        double value = 0;
        std::memcpy(&value, data + 8 * i, sizeof value);
        if (i != first) text += ' ';
        text += real_text(value);
      }
      return text;
  }
  return text;
}

}  // namespace

Outcome Session::run_line(std::string_view line, int number) {
  Outcome outcome;
  Parsed parsed = parse_line(line, number, variables_);
  if (!parsed.error.empty()) {
    outcome.error = parsed.error;
  } else if (auto *declared = std::get_if<Declaration>(&parsed.statement)) {
    variables_.declare(declared->name, declared->kind, declared->count);
  } else if (auto *printed = std::get_if<Print>(&parsed.statement)) {
    outcome.output = print(*printed);
  } else if (auto *called = std::get_if<Call>(&parsed.statement)) {
    outcome.error = call(*called, "line " + std::to_string(number) + ": ", outcome.fatal);
  }
  return outcome;
}

std::string Session::print(const Print &print) const {
  std::string line;
  for (const Argument &argument : print.arguments) {
    if (&argument != &print.arguments.front()) line += ' ';
    line += values_text(argument);
  }
  return line + '\n';
}

std::string Session::call(const Call &call, const std::string &where, bool &fatal) {
  using Form = Argument::Form;
  const EntryPoint &entry = *call.entry;
  std::string name(entry.name);
  std::intptr_t slots[4] = {0, 0, 0, 0};
  std::vector<GuardedBlock> literals;  // the terminated copies of text literals
  literals.reserve(4);

  for (std::size_t i = 0; i < call.arguments.size(); ++i) {
    const Argument &argument = call.arguments[i];
    Parameter parameter = entry.parameters[i];
    bool by_value = parameter == Parameter::integer || parameter == Parameter::float_bits;
    switch (argument.form) {
      case Form::integer:
      case Form::floating:
        slots[i] = argument.value;
        break;
      case Form::text: {
        GuardedBlock &copy = literals.emplace_back(argument.text.size() + 1);
        std::memcpy(copy.data(), argument.text.data(), argument.text.size());
        slots[i] = reinterpret_cast<std::intptr_t>(copy.data());
        break;
      }
      case Form::variable:
      case Form::element: {
        if (by_value) {
          slots[i] = integer_cell(argument);
          break;
        }
        std::byte *address = argument.variable->block.data() + element_offset(argument);
        std::size_t room = argument.variable->block.size() - element_offset(argument);
        // The library reads a text up to its terminator: one must be there.
        if (parameter == Parameter::text_in && std::memchr(address, 0, room) == nullptr)
          return where + "'" + argument.variable->name + "' holds no terminated text for p" +
                 std::to_string(i + 1) + " of " + name;
        slots[i] = reinterpret_cast<std::intptr_t>(address);
        break;
      }
    }
  }

  crash_report_arm(where + name);
  int result = library_.entry(entry_index(entry))(slots[0], slots[1], slots[2], slots[3]);
  crash_report_disarm();

  if (const Variable *overrun = variables_.first_overrun()) {
    fatal = true;
    return where + name + " wrote past the end of '" + overrun->name + "' (" + bytes_text(overrun->block.size()) +
           ")";
  }
  for (const GuardedBlock &copy : literals) {
    if (!copy.canary_intact()) {
      fatal = true;
      return where + name + " wrote past the end of a text literal (" + bytes_text(copy.size()) + ")";
    }
  }
  if (result != 0) return where + name + " returned " + std::to_string(result) + ", not 0";
  return {};
}

}  // namespace host
