// efcnv on any text: it reads no byte past the terminator (the terminator is
// the last byte before an unreadable page) and stores bit for bit what
// glibc's strtod_l stores in the "C" locale.  The oracle assumes glibc's
// strtod is correctly rounded, which it is since glibc 2.17.
#include <cstdlib>

#include "fuzz_support.h"
#include "vantrel.h"

using namespace vantrel_fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static GuardedRegion region(1 << 16);
  const std::size_t length = text_length(data, size);
  if (length + 1 > region.size()) return -1;

  char *text = reinterpret_cast<char *>(region.tail(length + 1));
  std::memcpy(text, data, length);
  text[length] = '\0';

  double stored = 1.0;  // overwritten on every path
  efcnv(&stored, text, 0, 0);
  const double expected = strtod_l(text, nullptr, c_locale());
  if (!same_real(stored, expected)) {
    std::fprintf(stderr, "text \"%s\": efcnv %a, strtod_l %a\n", text, stored, expected);
    fail("efcnv differs from strtod_l");
  }
  return 0;
}
