// What the host needs from the operating system besides the library
// loader: its own folder, byte-exact standard streams, whether a person is
// typing, and a last word when a call crashes.
#pragma once

#include <filesystem>
#include <string_view>

namespace host {

// The folder of the running executable; empty when it cannot be found.
std::filesystem::path executable_directory();

// Standard input, output and error carry bytes as they are: on Windows no
// "\r\n" is written for "\n".
void use_binary_streams();

bool input_is_terminal();

// If the process faults before crash_report_disarm(), `message` and the
// kind of fault are written to standard error and the process exits with
// status 1.  `message` is like "line 4: eform".
void crash_report_arm(std::string_view message);
void crash_report_disarm();
void crash_report_install();

}  // namespace host
