// vantrel-host [--lib PATH] [SCRIPT]: runs a script that calls the library
// as the host interpreter does.  Status 0 when every line ran, 1 when a line
// or the library failed, 2 for a usage error.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "library.h"
#include "platform.h"
#include "session.h"

namespace {

constexpr char usage[] = "usage: vantrel-host [--lib PATH] [SCRIPT]\n";

constexpr char help[] =
    "usage: vantrel-host [--lib PATH] [SCRIPT]\n"
    "Runs SCRIPT (or standard input; a prompt when it is a terminal) against the\n"
    "library beside the program, or the one --lib names. One statement a line:\n"
    "  # comment                 a '#' outside a text starts a comment\n"
    "  real NAME [COUNT]         COUNT reals (binary64), zero-filled; default 1\n"
    "  int NAME [COUNT]          COUNT 32-bit integer cells\n"
    "  text NAME SIZE            SIZE bytes for texts\n"
    "  ENTRY A1, A2, A3, A4      call an entry point; missing arguments are 0\n"
    "  print A1, A2, ...         the values, separated by spaces\n"
    "Arguments: NAME, NAME[i] (element i; byte i of a text), an integer (-5,\n"
    "0x7fc00000), a float literal (1.5f: its binary32 bit pattern) or a \"text\"\n"
    "(the address of a terminated copy; escapes \\\" \\\\ \\n \\t). A variable goes\n"
    "by address where the entry point takes a pointer, an int's value where it\n"
    "takes an integer or a float by value. print shows a real's elements as\n"
    "the shortest texts that read back. Example, the sine of 30 degrees:\n"
    "  real x\n  real s\n  text v 32\n"
    "  efcnv x, \"30\"\n  eftrigon s, 1, x, 360\n  eform v, 0, s, 6\n  print v\n"
    "Status 0; 1 at a script's first error (a prompt carries on); 2 for a bad\n"
    "command line. The entry points and their arguments: docs/host.md.\n";

struct Options {
  std::string library;
  std::string script;  // empty or "-": standard input
};

int usage_error(const std::string &message) {
  std::fputs(("vantrel-host: " + message + "\n").c_str(), stderr);
  std::fputs(usage, stderr);
  return 2;
}

std::string default_library() {
#if defined(_WIN32)
  const std::string file = "vantrel.dll";
#else
  const std::string file = "libvantrel.so";
#endif
  std::filesystem::path folder = host::executable_directory();
  if (folder.empty()) return file;
  // The build tree keeps the library beside the host; an installed host
  // finds it in the library folder next to its own.
  std::vector<std::filesystem::path> candidates = {folder / file, folder / ".." / "lib" / file};
#ifdef VANTREL_HOST_LIBDIR
  candidates.push_back(folder / VANTREL_HOST_LIBDIR / file);
#endif
  for (const auto &candidate : candidates) {
    std::error_code error;
    if (std::filesystem::exists(candidate, error)) return candidate.lexically_normal().string();
  }
  return candidates.front().string();
}

void write_out(const std::string &text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

void write_error(const std::string &text) {
  std::fflush(stdout);
  std::fputs((text + "\n").c_str(), stderr);
  std::fflush(stderr);
}

// A script stops at its first error; a person at a prompt carries on,
// unless memory was damaged.
int run(host::Session &session, std::istream &input, bool interactive) {
  std::string line;
  for (int number = 1;; ++number) {
    if (interactive) {
      write_out("vantrel> ");
      std::fflush(stdout);
    }
    if (!std::getline(input, line)) break;
    host::Outcome outcome = session.run_line(line, number);
    // Flushed line by line: what the script printed must survive a call
    // that crashes on the next line.
    write_out(outcome.output);
    std::fflush(stdout);
    if (!outcome.error.empty()) {
      write_error(outcome.error);
      if (!interactive || outcome.fatal) return 1;
    }
  }
  if (interactive) write_out("\n");
  std::fflush(stdout);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  host::use_binary_streams();
  Options options;
  bool have_script = false;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      write_out(help);
      return 0;
    }
    if (argument == "--lib") {
      if (i + 1 == argc) return usage_error("--lib needs a PATH");
      options.library = argv[++i];
    } else if (argument.starts_with("--lib=")) {
      options.library = argument.substr(6);
    } else if (argument.size() > 1 && argument[0] == '-') {
      return usage_error("unknown option '" + argument + "'");
    } else if (have_script) {
      return usage_error("one SCRIPT at most");
    } else {
      options.script = argument;
      have_script = true;
    }
  }
  if (options.library.empty()) options.library = default_library();

  std::ifstream file;
  bool from_stdin = options.script.empty() || options.script == "-";
  if (!from_stdin) {
    file.open(options.script, std::ios::binary);
    if (!file) return usage_error("cannot open script '" + options.script + "'");
  }

  std::string error;
  std::unique_ptr<host::Library> library = host::Library::load(options.library, error);
  if (!library) {
    write_error(error);
    return 1;
  }

  host::crash_report_install();
  host::Session session(*library);
  bool interactive = from_stdin && host::input_is_terminal();
  if (interactive) write_out("vantrel-host: " + options.library + " loaded; --help explains the language, Ctrl-D ends\n");
  return run(session, from_stdin ? std::cin : file, interactive);
}
