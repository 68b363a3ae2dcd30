// efcnv on any text: it reads nothing on the page past the terminator (the
// terminator is the last byte before an unreadable page) and stores bit for
// bit what the text means.  For a decimal text that is what glibc's strtod_l
// stores in the "C" locale (correctly rounded since glibc 2.17); for a hex
// text it is the exact reader's value, since glibc 2.36 rounds some hex
// subnormals wrongly.
#include "exact_hex.h"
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
  const double expected = vantrel_test::expected_reading(text, c_locale());
  if (!same_real(stored, expected)) {
    std::fprintf(stderr, "text \"%s\": efcnv %a, expected %a\n", text, stored, expected);
    fail("efcnv differs from strtod_l, or for a hex text from the exact reader");
  }
  return 0;
}
