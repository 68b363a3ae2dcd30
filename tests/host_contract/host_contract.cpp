// Calls every entry point the way the host does: the library loaded by file
// name, each entry point resolved by its exported name and called with four
// pointer-width integers, a variable passed by address, a float by value as
// its bit pattern.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "library.h"
#include "vantrel_entry_points.h"

namespace {

using host::Entry;
using host::Library;

std::string library_path;

std::intptr_t address(const void *p) { return reinterpret_cast<std::intptr_t>(p); }
std::intptr_t float_bits(float f) { return static_cast<std::intptr_t>(std::bit_cast<std::uint32_t>(f)); }

class HostContract : public ::testing::Test {
 protected:
  // The load resolves every listed entry point, or fails naming the first
  // one missing.
  static void SetUpTestSuite() { library = Library::load(library_path, load_error); }
  static void TearDownTestSuite() { library.reset(); }
  void SetUp() override { ASSERT_NE(library, nullptr) << load_error; }

  Entry entry(const char *name) {
    Entry e = library->entry(name);
    EXPECT_NE(e, nullptr) << "no entry point " << host::exported_name(name);
    return e;
  }

  static std::unique_ptr<Library> library;
  static std::string load_error;
};

std::unique_ptr<Library> HostContract::library;
std::string HostContract::load_error;

TEST_F(HostContract, EveryEntryPointResolvesByItsExportedName) {
#define ENTRY_POINT_NAME(name) #name,
  for (const char *name : {VANTREL_FOR_EACH_ENTRY_POINT(ENTRY_POINT_NAME)}) {
#undef ENTRY_POINT_NAME
    EXPECT_NE(library->entry(name), nullptr) << host::exported_name(name);
  }
}

TEST_F(HostContract, VersionAndAddress) {
  char text[54];
  std::memset(text, 'x', sizeof text);
  EXPECT_EQ(entry("efVer")(address(text), 7, 8, 9), 0);
  EXPECT_STREQ(text, "vantrel 1.0 - IEEE 754 binary64 math for host scripts");

  std::int32_t cells[2] = {0, 12345};
  EXPECT_EQ(entry("efadr")(address(cells), 0, 0, 0), 0);
  EXPECT_EQ(static_cast<std::uint32_t>(cells[0]), static_cast<std::uint32_t>(address(cells)));
  EXPECT_EQ(cells[1], 12345);
}

TEST_F(HostContract, TextInAndOut) {
  double x = 0;
  EXPECT_EQ(entry("efcnv")(address(&x), address("  -1.5e3xyz"), 0, 0), 0);
  EXPECT_EQ(x, -1500.0);

  char text[32];
  const double half = 0.5;
  EXPECT_EQ(entry("eform")(address(text), 0, address(&half), 6), 0);
  EXPECT_STREQ(text, "0.5");

  const double pair[2] = {1.5, 2.0};
  EXPECT_EQ(entry("eform")(address(text), address("x=%8.3f y=%g"), address(pair), 0), 0);
  EXPECT_STREQ(text, "x=   1.500 y=2");
}

TEST_F(HostContract, NumericConversionsTakeFloatsAsBitPatterns) {
  double d = 0;
  EXPECT_EQ(entry("edouble")(address(&d), float_bits(0.25f), 314, 100), 0);
  EXPECT_EQ(d, 3.14 + 0.25);

  std::int32_t cell = 0;
  const double r = 2.0;
  EXPECT_EQ(entry("efint")(address(&cell), float_bits(0.5f), address(&r), 100), 0);
  EXPECT_EQ(cell, 250);

  std::uint32_t single = 0;
  const double zero = 0.0;
  EXPECT_EQ(entry("efloat")(address(&single), 1, address(&zero), 3), 0);
  EXPECT_EQ(single, std::bit_cast<std::uint32_t>(1.0f / 3.0f));
}

TEST_F(HostContract, ArithmeticAndTrigonometry) {
  const double a[2] = {1, 2};
  const double b[2] = {3, 4};
  double t[3] = {0, 0, 0};
  EXPECT_EQ(entry("efbinomial")(address(t), 6, address(a), address(b)), 0);
  EXPECT_EQ(t[0], -5.0);
  EXPECT_EQ(t[1], 10.0);

  const double two = 2;
  EXPECT_EQ(entry("efmonomial")(address(t), 4, address(&two), 0), 0);
  EXPECT_EQ(t[0], std::sqrt(2.0));

  const double ten = 10;
  const double one = 1;
  EXPECT_EQ(entry("efpow")(address(t), address(&two), address(&ten), 1), 0);
  EXPECT_EQ(t[0], 1024.0);
  EXPECT_EQ(entry("efpow")(address(t), address(&one), address(&ten), 0), 0);
  EXPECT_EQ(t[0], std::exp(1.0));

  const double thirty = 30;
  EXPECT_EQ(entry("eftrigon")(address(t), 1, address(&thirty), 360), 0);
  EXPECT_NEAR(t[0], 0.5, 1e-15);

  const double xy[2] = {3, 4};
  EXPECT_EQ(entry("efarctrigon")(address(t), 6, address(xy), 360), 0);
  EXPECT_EQ(t[0], 5.0);
  EXPECT_EQ(t[1], 53.13010235415598);
}

TEST_F(HostContract, SelectorOutOfRangeWritesNothingAndReturnsZero) {
  const double a[3] = {1, 2, 3};
  for (const char *name : {"efbinomial", "efmonomial", "eftrigon", "efarctrigon"}) {
    double t[3] = {7, 8, 9};
    EXPECT_EQ(entry(name)(address(t), -1, address(a), address(a)), 0) << name;
    EXPECT_EQ(entry(name)(address(t), 1000, address(a), address(a)), 0) << name;
    EXPECT_EQ(t[0], 7) << name;
    EXPECT_EQ(t[1], 8) << name;
    EXPECT_EQ(t[2], 9) << name;
  }
}

}  // namespace

int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The library's file name follows the test options; listing the tests
  // needs none.
  if (argc > 1) library_path = argv[1];
  return RUN_ALL_TESTS();
}
