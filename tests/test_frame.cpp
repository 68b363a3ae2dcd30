#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "vantrel.h"

namespace {

TEST(Version, FillsExactlyFiftyFourBytesWhateverTheOtherOperands) {
  for (int32_t other : {0, -1, 123456789}) {
    char buffer[VANTREL_VERSION_SIZE + 8];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(efVer(buffer, other, other, other), 0);
    EXPECT_EQ(std::memcmp(buffer, "vantrel 1.0 - IEEE 754 binary64 math for host scripts", 54), 0);
    EXPECT_EQ(buffer[53], '\0');
    for (std::size_t i = VANTREL_VERSION_SIZE; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '#') << i;
  }
}

TEST(Address, StoresTheLow32BitsOfTheVariablesOwnAddressInTheFirstCellOnly) {
  int32_t cells[3] = {-7, 11, 13};
  const auto expected = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(cells));
  EXPECT_EQ(efadr(cells, 1, 2, 3), 0);
  EXPECT_EQ(static_cast<std::uint32_t>(cells[0]), expected);
  EXPECT_EQ(efadr(cells, 0, 0, 0), 0);  // the same value again
  EXPECT_EQ(static_cast<std::uint32_t>(cells[0]), expected);
  EXPECT_EQ(cells[1], 11);
  EXPECT_EQ(cells[2], 13);
}

}  // namespace
