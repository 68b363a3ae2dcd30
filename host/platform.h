// What the host needs from the operating system besides the library
// loader: its own folder, byte-exact standard streams, whether a person is
// typing, pages that fault past a variable's end, and a last word when a
// call crashes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace host {

// The folder of the running executable; empty when it cannot be found.
std::filesystem::path executable_directory();

// Standard input, output and error carry bytes as they are: on Windows no
// "\r\n" is written for "\n".
void use_binary_streams();

bool input_is_terminal();

// Pages for one variable: `size` bytes that may be read and written, then
// a page that may not be touched, so that a write running off the end of a
// variable faults instead of damaging other memory.  The first byte is
// page-aligned.  Null when the system refuses.
std::byte *map_guarded_pages(std::size_t size);
void unmap_guarded_pages(std::byte *start, std::size_t size);
std::size_t page_size();

// If the process faults before crash_report_disarm(), `message` and the
// kind of fault are written to standard error and the process exits with
// status 1.  `message` is like "line 4: eform".
void crash_report_arm(std::string_view message);
void crash_report_disarm();
void crash_report_install();

}  // namespace host
