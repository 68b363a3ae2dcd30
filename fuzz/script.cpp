// The host's script reader on any script, line by line: it never crashes,
// and it answers every line either as sound or with a clear error, which
// starts "line N: " and gives a reason.  A refused line has no effect at
// all; a sound declaration makes exactly one zero-filled variable of the
// size it asks for; a sound call names an entry point, passes at most four
// arguments and writes through a variable, whose element lies inside it.
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "script.h"
#include "variables.h"

using vantrel_fuzz::fail;

namespace {

void check_sound_statement(const host::Statement &statement, const host::Variables &variables) {
  if (const auto *call = std::get_if<host::Call>(&statement)) {
    if (call->entry == nullptr) fail("a call without an entry point");
    if (call->arguments.empty() || call->arguments.size() > 4) fail("a call with no or more than four arguments");
    const host::Argument &result = call->arguments.front();
    if (result.variable == nullptr) fail("a call whose p1 is not a variable");
  }
  const auto check_elements = [&](const std::vector<host::Argument> &arguments) {
    for (const host::Argument &argument : arguments) {
      if (argument.form != host::Argument::Form::element) continue;
      if (argument.variable == nullptr || variables.find(argument.variable->name) != argument.variable)
        fail("an element of a variable that is not declared");
      if (argument.index >= argument.variable->count) fail("an element past the end of its variable");
    }
  };
  if (const auto *call = std::get_if<host::Call>(&statement)) check_elements(call->arguments);
  if (const auto *print = std::get_if<host::Print>(&statement)) check_elements(print->arguments);
}

void check_declared(const host::Declaration &declaration, const host::Variables &variables) {
  const host::Variable *variable = variables.find(declaration.name);
  if (variable == nullptr) fail("a sound declaration made no variable");
  if (variable->kind != declaration.kind || variable->count != declaration.count) fail("a variable unlike its declaration");
  const std::size_t bytes = declaration.count * host::element_size(declaration.kind);
  if (variable->block.size() != bytes) fail("a variable of the wrong size");
  for (std::size_t i = 0; i < bytes; ++i) {
    if (variable->block.data()[i] != std::byte{0}) fail("a new variable is not zero-filled");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view script(reinterpret_cast<const char *>(data), size);
  host::Variables variables;
  int number = 0;
  for (std::size_t start = 0; start <= script.size();) {
    std::size_t end = script.find('\n', start);
    if (end == std::string_view::npos) end = script.size();
    const std::string_view line = script.substr(start, end - start);
    start = end + 1;
    ++number;

    const host::Parsed parsed = host::parse_line(line, number, variables);
    const std::size_t count_before = variables.count();
    const std::size_t bytes_before = variables.total_bytes();
    const std::string error = host::check_line(line, number, variables);
    if (error != parsed.error) fail("checking a line twice gave two answers");

    if (!error.empty()) {
      const std::string prefix = "line " + std::to_string(number) + ": ";
      if (error.size() <= prefix.size() || error.compare(0, prefix.size(), prefix) != 0)
        fail("an error without its line number or without a reason");
      if (variables.count() != count_before || variables.total_bytes() != bytes_before)
        fail("a refused line changed the variables");
      continue;
    }
    check_sound_statement(parsed.statement, variables);
    if (const auto *declaration = std::get_if<host::Declaration>(&parsed.statement)) {
      if (variables.count() != count_before + 1) fail("a sound declaration made no variable or more than one");
      check_declared(*declaration, variables);
    } else if (variables.count() != count_before) {
      fail("a line that declares nothing changed the variables");
    }
  }
  return 0;
}
