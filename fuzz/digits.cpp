// eform with a count of digits on any real and any count:
//  - p4 > 0: the text equals printf("%.*g", p4, x)'s in the "C" locale;
//  - p4 < 0: the text equals std::to_chars(value)'s byte for byte (the
//    shortest digits that read back, the nearest of them, ties as to_chars
//    breaks them), and efcnv and strtod_l read it back to the same bits;
//  - the text fits the documented bound, min(p4, 767) + 7 characters or 24
//    for the shortest form: the buffer is exactly that long and ends at an
//    unreadable page, and no byte after the terminator may change.
// Every input with p4 > 0 checks its real's shortest text as well, so that
// each input counts towards the shortest digits' check on random reals.
// The reals sit at the end of a readable page, so reading a second one faults.
//
// Input: 8 bytes of the real's bit pattern, then 4 bytes of the count.  A
// 13th byte chooses two ways of making inputs denser where rounding is
// decided: bit 0 reads the first 4 bytes as a short decimal (as 0.125 or
// 999.95, which lie on or beside a rounding boundary), bit 1 brings the
// count into 1..25.
//
// A double's exact decimal expansion has at most 767 significant digits, so
// "%.*g" writes the same text for every precision from 767 up: the oracle
// asks snprintf for at most 800, which spares it huge work buffers.
#include <algorithm>
#include <charconv>

#include "fuzz_support.h"
#include "vantrel.h"

using namespace vantrel_fuzz;

namespace {

// Writes `value` with count `digits` (not 0) and checks the text.
void check_count(double value, std::int32_t digits) {
  static GuardedRegion real_region(sizeof(double));
  static GuardedRegion output_region(1024);
  constexpr unsigned char sentinel = 0xA5;

  auto *real = reinterpret_cast<double *>(real_region.tail(sizeof(double)));
  *real = value;
  const std::size_t bound = digits > 0 ? static_cast<std::size_t>(std::min(digits, 767)) + 7 : 24;
  unsigned char *output = output_region.tail(bound + 1);
  std::memset(output, sentinel, bound + 1);
  const char *unread_format = reinterpret_cast<const char *>(real_region.tail(0));  // p2 is not read

  eform(reinterpret_cast<char *>(output), unread_format, real, digits);

  const char *text = reinterpret_cast<const char *>(output);
  const void *terminator = std::memchr(output, 0, bound + 1);
  if (terminator == nullptr) fail("no terminator within the documented bound");
  const std::size_t written =
      static_cast<std::size_t>(static_cast<const unsigned char *>(terminator) - output);
  for (std::size_t i = written + 1; i <= bound; ++i) {
    if (output[i] != sentinel) fail("a byte past the terminator changed");
  }

  if (digits > 0) {
    InCLocale c;
    char expected[1024];
    std::snprintf(expected, sizeof expected, "%.*g", std::min(digits, 800), value);
    if (std::strcmp(text, expected) != 0) {
      std::fprintf(stderr, "%a with %d digits: eform \"%s\", printf \"%s\"\n", value, digits, text, expected);
      fail("eform differs from printf(\"%.*g\")");
    }
    return;
  }

  char expected[64];
  *std::to_chars(expected, expected + sizeof expected - 1, value).ptr = '\0';
  if (std::strcmp(text, expected) != 0) {
    std::fprintf(stderr, "%a: shortest \"%s\", std::to_chars \"%s\"\n", value, text, expected);
    fail("the shortest text differs from std::to_chars");
  }
  double read_back = 0.0;
  efcnv(&read_back, text, 0, 0);
  if (!same_real(read_back, value)) {
    std::fprintf(stderr, "%a: shortest \"%s\" reads back as %a\n", value, text, read_back);
    fail("the shortest text does not read back to the same real");
  }
  if (!same_real(strtod_l(text, nullptr, c_locale()), value)) {
    std::fprintf(stderr, "%a: shortest \"%s\" reads back differently with strtod_l\n", value, text);
    fail("the shortest text does not read back with strtod_l");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  std::uint8_t input[12] = {};
  std::memcpy(input, data, std::min(size, sizeof input));
  double value;
  std::int32_t digits;
  std::memcpy(&value, input, sizeof value);
  std::memcpy(&digits, input + 8, sizeof digits);
  const std::uint8_t mode = size > sizeof input ? data[sizeof input] : 0;
  if ((mode & 1) != 0) value = short_decimal(input);
  if ((mode & 2) != 0) digits = 1 + static_cast<std::int32_t>(static_cast<std::uint32_t>(digits) % 25);
  if (digits == 0) return -1;  // that is the format form

  check_count(value, digits);
  if (digits > 0) check_count(value, -1);
  return 0;
}
