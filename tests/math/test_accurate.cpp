// The accurate path on its own against MPFR: the published hard cases,
// thresholds, huge and tiny arguments, special values, random arguments
// over the whole range and over each function's usual range, and the
// generated constants recomputed.
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "math/accurate.h"
#include "math/accurate/constants.h"
#include "math/accurate/kernels.h"
#include "mpfr_oracle.h"
#include "random.h"

namespace {

using vantrel_test::hex;
using vantrel_test::mpfr_reference;
using vantrel_test::same_result;
namespace accurate = vantrel::math::accurate;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct unary {
  const char *name;
  double (*ours)(double);
  vantrel_test::mpfr_unary oracle;
  // The evaluation at each precision, for arguments past the special cases.
  accurate::rounding (*first)(double), (*last)(double);
  double low, high;  // the domain of first and last, within the finite values
};

// Each listed function of one argument, by its name and the domain of its
// evaluations at each precision.
#define ACCURATE_UNARY(f, low, high)                         \
  const unary f##_f{#f,                                      \
                    accurate::f,                             \
                    mpfr_##f,                                \
                    accurate::f##_at<accurate::first_limbs>, \
                    accurate::f##_at<accurate::last_limbs>,  \
                    low,                                     \
                    high};
// clang-format off
ACCURATE_UNARY(exp, -746, 746)
ACCURATE_UNARY(log, 0x1p-1074, DBL_MAX)
ACCURATE_UNARY(log10, 0x1p-1074, DBL_MAX)
ACCURATE_UNARY(sin, -DBL_MAX, DBL_MAX)
ACCURATE_UNARY(cos, -DBL_MAX, DBL_MAX)
ACCURATE_UNARY(tan, -DBL_MAX, DBL_MAX)
ACCURATE_UNARY(sinh, -711, 711)
ACCURATE_UNARY(cosh, -711, 711)
ACCURATE_UNARY(tanh, -21.9, 21.9)
ACCURATE_UNARY(asin, -1, 1)
ACCURATE_UNARY(acos, -1, 0x1.fffffffffffffp-1)
ACCURATE_UNARY(atan, -DBL_MAX, DBL_MAX)
// clang-format on
#undef ACCURATE_UNARY
const unary *const all_unary[] = {&exp_f,  &log_f,  &log10_f, &sin_f,  &cos_f,  &tan_f,
                                  &sinh_f, &cosh_f, &tanh_f,  &asin_f, &acos_f, &atan_f};

// A function added to the list has its row above.
#define ACCURATE_COUNT_UNARY(f, arity) +(arity == 1)
static_assert(std::size(all_unary) == 0 VANTREL_FOR_EACH_MATH_FUNCTION(ACCURATE_COUNT_UNARY),
              "every listed function of one argument needs its row in all_unary");
#undef ACCURATE_COUNT_UNARY

// The number of disagreements, each printed.
int check_unary(const unary &f, double x, const char *reason = "") {
  const double got = f.ours(x), expected = mpfr_reference(f.oracle, x);
  if (same_result(got, expected)) return 0;
  ADD_FAILURE() << f.name << "(" << hex(x) << ") = " << hex(got) << ", expected " << hex(expected) << " "
                << reason;
  return 1;
}

int check_binary(const char *name, double (*ours)(double, double), vantrel_test::mpfr_binary oracle, double a,
                 double b, const char *reason = "") {
  const double got = ours(a, b), expected = mpfr_reference(oracle, a, b);
  if (same_result(got, expected)) return 0;
  ADD_FAILURE() << name << "(" << hex(a) << ", " << hex(b) << ") = " << hex(got) << ", expected "
                << hex(expected) << " " << reason;
  return 1;
}

using vantrel_test::random_bits;

// Hard-to-round arguments from the tables of Lefevre and Muller ("Worst
// cases for correct rounding of the elementary functions in double
// precision", 2001, and the 2003 list of the Table Maker's Dilemma
// project, https://perso.ens-lyon.fr/jean-michel.muller/TMD.html): their
// results lie within about 2^-(53 + 60 ... 70) of a rounding boundary.
struct hard_case {
  const unary *f;
  double x;
};
const hard_case published_hard_cases[] = {
    {&exp_f, -0x1.E8BDBFCD9144Ep3},   {&exp_f, -0x1.71E0B869B5E79p2},   {&exp_f, -0x1.02393D5976769p1},
    {&exp_f, -0x1.2A9CAD9998262p0},   {&exp_f, -0x1.CC37EF7DE7501p0},   {&exp_f, -0x1.22E24FA3D5CF9p-1},
    {&exp_f, -0x1.DC2B5DF1F7D3Dp-1},  {&exp_f, -0x1.290EA09E36479p-3},  {&exp_f, -0x1.A2FEFEFD580DFp-13},
    {&exp_f, -0x1.ED318EFB627EAp-27}, {&exp_f, -0x1.4BD46601AE1EFp-31}, {&exp_f, -0x1.1000000000242p-42},
    {&exp_f, -0x1.2000000000288p-42}, {&exp_f, -0x1.8000000000012p-48}, {&exp_f, -0x1.0000000000001p-51},
    {&exp_f, 0x1.FFFFFFFFFFFFFp-53},  {&exp_f, 0x1.FFFFFFFFFFFE0p-48},  {&exp_f, 0x1.7FFE7FFEE0024p-32},
    {&exp_f, 0x1.80017FFEDFFDCp-32},  {&exp_f, 0x1.9E9CBBFD6080Bp-31},  {&exp_f, 0x1.D7A7D893609E5p-26},
    {&exp_f, 0x1.BA07D73250DE7p-14},  {&exp_f, 0x1.D77FD13D27FFFp-11},  {&exp_f, 0x1.6A4D1AF9CC989p-8},
    {&exp_f, 0x1.ACCFBE46B4EF0p-1},   {&exp_f, 0x1.ACA7AE8DA5A7Bp0},    {&exp_f, 0x1.D6336A88077AAp0},
    {&exp_f, 0x2.85DC78FB8928Cp0},    {&exp_f, 0x1.76E7E5D7B6EACp3},    {&exp_f, 0x1.A8EAD058BC6B8p3},
    {&exp_f, 0x1.1D5C2DAEBE367p4},    {&exp_f, 0x1.C44CE0D716A1Ap4},    {&log_f, 0x1.0000000000001p0},
    {&log_f, 0x2.0012ECB039C9Cp0},    {&log_f, 0x6.46A37FD503FDCp0},    {&log_f, 0x7.78DFECC7F57Fp0},
    {&log_f, 0x9.588CCF24BB9C8p0},    {&log_f, 0xA.AF87550D97E4p0},     {&log_f, 0xC.76F2496CB039p0},
    {&log_f, 0x11.1867637CBD03p0},    {&log_f, 0x13.D9D7D597A9DDp0},    {&log_f, 0x17.F3825778AAAFp0},
    {&log_f, 0x1AC.50B409C8AEEp0},    {&log_f, 0x1.DE7CD6751029Ap16},   {&sin_f, 0x1.E0000000001C2p-20},
    {&sin_f, 0x1.598BAE9E632F6p-7},   {&sin_f, 0x1.9283586503FEp-5},    {&sin_f, 0x1.D7BDCD778049Fp-5},
    {&sin_f, 0x1.A202B3FB84788p-4},   {&sin_f, 0x1.D037CB27EE6DFp-3},   {&sin_f, 0x1.D5064E6FE82C5p-3},
    {&sin_f, 0x1.FE767739D0F6Dp-2},   {&sin_f, 0x1.D98C4C612718Dp-1},   {&sin_f, 0x1.921FB54442D18p-0},
    {&sin_f, 0x1.6756745770A51p+1},   {&cos_f, 0x1.8000000000009p-23},  {&cos_f, 0x1.8000000000024p-22},
    {&cos_f, 0x1.2000000000F30p-18},  {&cos_f, 0x1.06B505550E6B2p-9},   {&cos_f, 0x1.97CCD3D2C438Fp-6},
    {&cos_f, 0x1.549EC0C0C5AFAp-5},   {&cos_f, 0x1.16E534EE36580p-4},   {&cos_f, 0x1.EFEEF61D39AC2p-3},
    {&cos_f, 0x1.FEB1F7920E248p-2},   {&cos_f, 0x1.7CB7648526F99p-1},   {&cos_f, 0x1.C65A170474549p-1},
    {&cos_f, 0x1.6B8A6273D7C21p+0},   {&tan_f, 0x1.DFFFFFFFFFF1Fp-22},  {&tan_f, 0x1.67FFFFFFFA114p-18},
    {&tan_f, 0x1.50486B2F87014p-5},   {&tan_f, 0x1.52C39EF070CADp-4},   {&tan_f, 0x1.A33F32AC5CEB5p-3},
    {&tan_f, 0x1.D696BFA988DB9p-2},   {&tan_f, 0x1.46AC372243536p-1},   {&tan_f, 0x0.A3561B9121A9Bp+0},
    {&asin_f, 0x1.DFFFFFFFFF02Ep-20}, {&asin_f, 0x1.DFFFFFFFFC0B8p-19}, {&asin_f, 0x1.9259E3708BD3Ap-5},
    {&asin_f, 0x1.D77B117F230D6p-5},  {&asin_f, 0x1.A1490C8C06BA7p-4},  {&asin_f, 0x1.9697CB602C582p-3},
    {&asin_f, 0x1.D0EF799001BA9p-3},  {&asin_f, 0x1.E9950730C4696p-2},  {&asin_f, 0x1.1ED06D50F7E88p-1},
    {&asin_f, 0x1.D5B05A89D3E77p-1},  {&asin_f, 0x1.E264357EA0E29p-1},  {&acos_f, 0x1.FD737BE914578p-11},
    {&acos_f, 0x1.4182199998587p-1},  {&acos_f, 0x1.E45A1C93651ECp-1},  {&acos_f, 0x1.F10FC61E2C78Fp-1},
    {&atan_f, 0x1.E000000000546p-21}, {&atan_f, 0x1.22E8D75E2BC7Fp-11}, {&atan_f, 0x1.0FC9F1FABE658p-5},
    {&atan_f, 0x1.1BBE9C255698Dp-5},  {&atan_f, 0x1.8DDD25AB90CA1p-5},  {&atan_f, 0x1.5389E6DF41979p-4},
    {&atan_f, 0x1.A933FE176B375p-3},  {&atan_f, 0x1.0F6E5D9960397p-2},  {&atan_f, 0x1.7BA49F739829Fp-1},
    {&sinh_f, 0x1.DFFFFFFFFFE3Ep-20}, {&sinh_f, 0x1.DFFFFFFFFE3E0p-18}, {&sinh_f, 0x1.135E31FDD05D3p-5},
    {&sinh_f, 0x1.0DC68D5E8F959p-3},  {&sinh_f, 0x1.616CC75D49226p-2},  {&sinh_f, 0x1.3FFC12B81CBC2p+0},
    {&sinh_f, 0x2.FE008C44BACA2p+0},  {&sinh_f, 0x1.C089FCF166171p+4},  {&sinh_f, 0x1.E07E71BFCF06Fp+5},
    {&sinh_f, 0x1.54CD1FEA7663Ap+7},  {&sinh_f, 0x1.D6479EBA7C971p+8},  {&cosh_f, 0x1.17D8A9F206217p-6},
    {&cosh_f, 0x1.BF0305E2C6C37p-3},  {&cosh_f, 0x1.03923F2B47C07p-1},  {&cosh_f, 0x1.A6031CD5F93BAp-1},
    {&cosh_f, 0x1.104B648F113A1p+0},  {&cosh_f, 0x1.EA5F2F2E4B0C5p+1},
};

TEST(Accurate, PublishedHardCases) {
  int failures = 0;
  for (const hard_case &c : published_hard_cases) {
    failures += check_unary(*c.f, c.x);
    failures += check_unary(*c.f, -c.x, "(negated)");
  }
  // 2^x at the published hard cases of exp2.
  for (const double y : {0x1.16A76EC41B516p-1, 0x1.3E34FA6AB969Ep-1, 0x1.4A63FF1D53F53p-1,
                         0x1.B32A6C92D1185p-1, 0x1.25DD9EEDAC79Ap+0})
    failures += check_binary("pow", accurate::pow, mpfr_pow, 2.0, y, "(exp2 hard case)");
  EXPECT_EQ(failures, 0);
}

// Each precision on its own: the first decides every published hard case
// (its bound, 2^-194 or better, is far inside their distance to a rounding
// boundary), and the last, which the functions reach only for arguments
// the first leaves open, decides and rounds right on random arguments.
TEST(Accurate, EachPrecisionOnItsOwn) {
  int failures = 0;
  auto check = [&failures](const char *name, accurate::rounding got, double expected, double x,
                           const char *which) {
    if (got.decided && same_result(got.value, expected)) return;
    ++failures;
    ADD_FAILURE() << name << "(" << hex(x) << ") at the " << which << " precision: " << hex(got.value)
                  << (got.decided ? "" : " (undecided)") << ", expected " << hex(expected);
  };
  for (const hard_case &c : published_hard_cases)
    for (const double x : {c.x, -c.x}) {
      if (x < c.f->low || x > c.f->high) continue;
      check(c.f->name, c.f->first(x), mpfr_reference(c.f->oracle, x), x, "first");
    }
  random_bits random{2027};
  for (const unary *f : all_unary)
    for (int i = 0; i < 300 && failures < 20; ++i) {
      double x = i % 2 == 0 ? random.uniform(-4, 4) : random.any_finite();
      if (x < f->low || x > f->high || x == 0) x = f->low / 2 + f->high / 2 + 0x1p-30;
      check(f->name, f->last(x), mpfr_reference(f->oracle, x), x, "last");
    }
  for (int i = 0; i < 300 && failures < 20; ++i) {
    const double a = random.uniform(0, 8), y = random.uniform(-100, 100);
    check("pow", accurate::pow_at<accurate::last_limbs>(a, y, false), mpfr_reference(mpfr_pow, a, y), a,
          "last");
    const double b = random.uniform(-8, 8);
    check("atan2", accurate::atan2_at<accurate::last_limbs>(a, b), mpfr_reference(mpfr_atan2, a, b), a,
          "last");
  }
  EXPECT_EQ(failures, 0);
}

TEST(Accurate, ArgumentReduction) {
  struct Case {
    double x;
    const char *reason;
  } const cases[] = {
      {0x1.0p1023, "2^1023"},
      {DBL_MAX, "the largest finite value"},
      {0x1.921fb54442d18p0, "the binary64 value nearest pi/2"},
      {0x1.921fb54442d18p1, "nearest pi"},
      {0x1.2d97c7f3321d2p2, "nearest 3pi/2"},
      {0x1.921fb54442d18p2, "nearest 2pi"},
      {6381956970095103.0 * 0x1p797, "the binary64 value nearest a multiple of pi/2 (Muller's book)"},
      {0x1.6c6cbc45dc8dep-1, "hardest for reduction by pi/128 from 2^-8"},
      {1e22, "large integer"},
      {0x1.4d84db080b9fdp+21, "a medium argument"},
      {0x1.0e16eb809a35dp+944, "a huge argument"},
      {0x1.13a5ccd87c9bbp+1008, "a huge argument"},
      {0x1p-1074, "the least subnormal"},
      {0x1p-1022, "the least normal"},
      {0x1p-27, "sin x rounds to x below 2^-26"},
      {0x1.7137449123ef6p-26, "beside the threshold where sin x rounds to x"},
  };
  int failures = 0;
  for (const Case &c : cases)
    for (const unary *f : {&sin_f, &cos_f, &tan_f})
      for (const double x : {c.x, -c.x, std::nextafter(c.x, 0.0), std::nextafter(c.x, inf)})
        failures += check_unary(*f, x, c.reason);
  // The binary64 values nearest k pi/2 and their neighbours: the reduced
  // argument is tiny, the quadrant's boundary next to it.
  mpfr_t multiple;
  mpfr_init2(multiple, 300);
  for (long k = 1; k <= 2000 && failures < 20; ++k) {
    mpfr_const_pi(multiple, MPFR_RNDN);
    mpfr_mul_si(multiple, multiple, k, MPFR_RNDN);
    mpfr_div_2ui(multiple, multiple, 1, MPFR_RNDN);
    const double x = mpfr_get_d(multiple, MPFR_RNDN);
    for (const unary *f : {&sin_f, &cos_f, &tan_f})
      for (const double y : {x, std::nextafter(x, 0.0), std::nextafter(x, inf)})
        failures += check_unary(*f, y, "beside a multiple of pi/2");
  }
  mpfr_clear(multiple);
  EXPECT_EQ(failures, 0);
}

TEST(Accurate, ThresholdsAndTinyArguments) {
  struct Case {
    const unary *f;
    double x;
    const char *reason;
  } const cases[] = {
      {&exp_f, 0x1.62e42fefa39efp9, "exp: largest finite result"},
      {&exp_f, 0x1.62e42fefa39f0p9, "exp: overflows"},
      {&exp_f, -0x1.6232bdd7abcd2p9, "exp: least normal result"},
      {&exp_f, -0x1.74385446d71c3p9, "exp: least subnormal result"},
      {&exp_f, -0x1.74910d52d3051p9, "exp: near half the least subnormal"},
      {&exp_f, -0x1.74910d52d3052p9, "exp: at half the least subnormal"},
      {&exp_f, -0x1.749p9, "exp: a subnormal result"},
      {&exp_f, 0x1p-1074, "exp: 1"},
      {&exp_f, -0x1p-54, "exp: just below 1"},
      {&exp_f, 709.0, "exp: large"},
      {&exp_f, -745.0, "exp: least subnormal"},
      {&log_f, 0x1p-1074, "log: least subnormal"},
      {&log_f, DBL_MAX, "log: largest"},
      {&log_f, 0x1.fffffffffffffp-1, "log: below 1"},
      {&log_f, 0x1.0000000000001p0, "log: above 1"},
      {&log_f, 0x1.6a09e667f3bccp0, "log: beside sqrt 2"},
      {&log_f, 0x1.6a09e667f3bcdp0, "log: beside sqrt 2"},
      {&log10_f, 1e23, "log10: first inexact power of ten"},
      {&log10_f, 0x1p-1074, "log10: least subnormal"},
      {&log10_f, 9.999999999999999e21, "log10: below 10^22"},
      {&sinh_f, 0x1.633ce8fb9f87dp9, "sinh: largest finite result"},
      {&sinh_f, 0x1.633ce8fb9f87ep9, "sinh: overflows"},
      {&sinh_f, 0x1p-1074, "sinh: least subnormal"},
      {&sinh_f, 0x1p-30, "sinh: tiny"},
      {&sinh_f, 0x1.62e42fefa39efp-2, "sinh: near the switch of method"},
      {&cosh_f, 0x1.633ce8fb9f87dp9, "cosh: largest finite result"},
      {&cosh_f, 0x1.633ce8fb9f87ep9, "cosh: overflows"},
      {&cosh_f, 0x1p-1074, "cosh: 1"},
      {&cosh_f, 0x1p-26, "cosh: just above 1"},
      {&tanh_f, 0x1p-1074, "tanh: least subnormal"},
      {&tanh_f, 0x1.30fc1931f09cap4, "tanh: near where it rounds to 1"},
      {&tanh_f, 0x1.2b708872320e1p4, "tanh: below that"},
      {&tanh_f, 21.9, "tanh: below the cut"},
      {&tanh_f, 0x1p-27, "tanh: tiny"},
      {&asin_f, 0x1p-1074, "asin: least subnormal"},
      {&asin_f, 0x1.fffffffffffffp-1, "asin: next to 1"},
      {&asin_f, 1.0, "asin: pi/2"},
      {&acos_f, 0x1.fffffffffffffp-1, "acos: next to 1"},
      {&acos_f, -0x1.fffffffffffffp-1, "acos: next to -1"},
      {&acos_f, -1.0, "acos: pi"},
      {&acos_f, 0x1p-1074, "acos: pi/2"},
      {&acos_f, 0.0, "acos: pi/2"},
      {&atan_f, 0x1p-1074, "atan: least subnormal"},
      {&atan_f, 0x1p-1022, "atan: least normal"},
      {&atan_f, DBL_MAX, "atan: largest"},
      {&atan_f, 0x1p54, "atan: rounds to pi/2"},
      {&atan_f, 1.0, "atan: pi/4"},
      {&atan_f, 0x1.1p-4, "atan: beside a table point"},
  };
  int failures = 0;
  for (const Case &c : cases) {
    failures += check_unary(*c.f, c.x, c.reason);
    failures += check_unary(*c.f, -c.x, c.reason);
  }
  EXPECT_EQ(failures, 0);
}

TEST(Accurate, SpecialValues) {
  struct Case {
    double (*f)(double);
    double x, expected;
    const char *reason;
  } const cases[] = {
      {accurate::exp, 0.0, 1.0, "exp(0)"},
      {accurate::exp, -0.0, 1.0, "exp(-0)"},
      {accurate::exp, inf, inf, "exp(inf)"},
      {accurate::exp, -inf, 0.0, "exp(-inf)"},
      {accurate::exp, 1000.0, inf, "exp overflows"},
      {accurate::exp, -1000.0, 0.0, "exp underflows"},
      {accurate::log, 1.0, 0.0, "log(1)"},
      {accurate::log, 0.0, -inf, "log(0)"},
      {accurate::log, -0.0, -inf, "log(-0)"},
      {accurate::log, -1.0, nan, "log of a negative"},
      {accurate::log, inf, inf, "log(inf)"},
      {accurate::log, -inf, nan, "log(-inf)"},
      {accurate::log10, 1.0, 0.0, "log10(1)"},
      {accurate::log10, 1e22, 22.0, "log10(10^22)"},
      {accurate::log10, 1e15, 15.0, "log10(10^15)"},
      {accurate::log10, 0.0, -inf, "log10(0)"},
      {accurate::sin, 0.0, 0.0, "sin(+0)"},
      {accurate::sin, -0.0, -0.0, "sin(-0)"},
      {accurate::sin, inf, nan, "sin(inf)"},
      {accurate::cos, -0.0, 1.0, "cos(-0)"},
      {accurate::cos, -inf, nan, "cos(-inf)"},
      {accurate::tan, -0.0, -0.0, "tan(-0)"},
      {accurate::tan, inf, nan, "tan(inf)"},
      {accurate::sinh, -0.0, -0.0, "sinh(-0)"},
      {accurate::sinh, -inf, -inf, "sinh(-inf)"},
      {accurate::sinh, 1e300, inf, "sinh overflows"},
      {accurate::cosh, -inf, inf, "cosh(-inf)"},
      {accurate::cosh, -0.0, 1.0, "cosh(-0)"},
      {accurate::tanh, -0.0, -0.0, "tanh(-0)"},
      {accurate::tanh, -inf, -1.0, "tanh(-inf)"},
      {accurate::tanh, 1e300, 1.0, "tanh(1e300)"},
      {accurate::asin, -0.0, -0.0, "asin(-0)"},
      {accurate::asin, 0x1.0000000000001p0, nan, "asin above 1"},
      {accurate::asin, -inf, nan, "asin(-inf)"},
      {accurate::acos, 1.0, 0.0, "acos(1) = +0"},
      {accurate::acos, -0x1.0000000000001p0, nan, "acos below -1"},
      {accurate::atan, -0.0, -0.0, "atan(-0)"},
      {accurate::atan, inf, 0x1.921fb54442d18p0, "atan(inf)"},
      {accurate::atan, -inf, -0x1.921fb54442d18p0, "atan(-inf)"},
  };
  for (const Case &c : cases) {
    const double got = c.f(c.x);
    EXPECT_TRUE(same_result(got, c.expected)) << c.reason << ": " << hex(got);
  }
  for (const unary *f : all_unary) EXPECT_TRUE(std::isnan(f->ours(nan))) << f->name;
}

TEST(Accurate, RandomArgumentsAgreeWithMpfr) {
  struct Range {
    const unary *f;
    double low, high;
  } const ranges[] = {
      {&exp_f, -746, 710},       {&log_f, 0, 4},     {&log10_f, 0, 100},        {&sin_f, -7, 7},
      {&sin_f, -0x1p20, 0x1p20}, {&cos_f, -7, 7},    {&cos_f, -0x1p20, 0x1p20}, {&tan_f, -7, 7},
      {&tan_f, -0x1p20, 0x1p20}, {&sinh_f, -20, 20}, {&cosh_f, -20, 20},        {&tanh_f, -20, 20},
      {&asin_f, -1, 1},          {&acos_f, -1, 1},   {&atan_f, -20, 20},
  };
  random_bits random{20261223};
  int failures = 0;
  for (const Range &r : ranges)
    for (int i = 0; i < 1000 && failures < 20; ++i)
      failures += check_unary(*r.f, random.uniform(r.low, r.high));
  for (const unary *f : all_unary)
    for (int i = 0; i < 1500 && failures < 20; ++i) failures += check_unary(*f, random.any_finite());
  EXPECT_EQ(failures, 0);
}

TEST(Accurate, PowAgreesWithMpfr) {
  random_bits random{42};
  int failures = 0;
  for (int i = 0; i < 2000 && failures < 20; ++i) {
    failures += check_binary("pow", accurate::pow, mpfr_pow, random.uniform(0, 10), random.uniform(-60, 60));
    failures += check_binary("pow", accurate::pow, mpfr_pow, random.any_finite(), random.uniform(-3, 3));
    failures += check_binary("pow", accurate::pow, mpfr_pow, -random.uniform(0, 4),
                             std::floor(random.uniform(-400, 400)), "(negative base, integer exponent)");
    failures += check_binary("pow", accurate::pow, mpfr_pow, random.any_finite(), random.any_finite());
  }
  struct Case {
    double x, y;
    const char *reason;
  } const cases[] = {
      {2.0, 1023.0, "exact 2^1023"},
      {2.0, -1074.0, "exact least subnormal"},
      {2.0, 1024.0, "overflows"},
      {2.0, -1075.0, "half the least subnormal: rounds to 0"},
      {0x1.0000000000001p0, 0x1p60, "large exponent"},
      {0x1.fffffffffffffp-1, -0x1p62, "large exponent, base below 1"},
      {10.0, 308.0, "10^308"},
      {10.0, -323.0, "a subnormal power of ten"},
      {-2.0, 1023.0, "odd exponent, negative base"},
      {-2.0, 1024.0, "even exponent overflows positive"},
      {-0x1.0000000000001p0, 0x1p53, "even huge exponent"},
      {3.0, 0.5, "sqrt 3"},
      {1e-300, 1e-300, "both tiny"},
      {DBL_MAX, 0x1p-1074, "rounds to 1"},
      {0x1p-1074, 0x1p-1, "sqrt of the least subnormal"},
      {0x1.6a09e667f3bcdp0, 2.0, "near 2"},
      {134217727.0, 2.0, "(2^27 - 1)^2 = 2^54 - 2^28 + 1, a midpoint: no precision decides it, ties to even"},
      {134217729.0, 2.0, "(2^27 + 1)^2, a midpoint"},
      {3.0, 33.0, "3^33, exact but 53 bits do not hold it"},
      {3.0, 20.0, "3^20, exact"},
  };
  for (const Case &c : cases) failures += check_binary("pow", accurate::pow, mpfr_pow, c.x, c.y, c.reason);
  EXPECT_EQ(failures, 0);
}

TEST(Accurate, PowSpecialCases) {
  struct Case {
    double x, y, expected;
    const char *reason;
  } const cases[] = {
      {nan, 0.0, 1.0, "x^0 = 1 even for NaN"},
      {1.0, nan, 1.0, "1^y = 1 even for NaN"},
      {-1.0, inf, 1.0, "(-1)^inf"},
      {-1.0, -inf, 1.0, "(-1)^-inf"},
      {0.0, -3.0, inf, "+0 to a negative odd integer"},
      {-0.0, -3.0, -inf, "-0 to a negative odd integer"},
      {-0.0, -2.0, inf, "-0 to a negative even integer"},
      {-0.0, -0.5, inf, "-0 to a negative non-integer"},
      {-0.0, -inf, inf, "-0 to -inf"},
      {-0.0, 3.0, -0.0, "-0 to a positive odd integer"},
      {-0.0, 2.0, 0.0, "-0 to a positive even integer"},
      {-0.0, inf, 0.0, "-0 to inf"},
      {0.5, -inf, inf, "|x| < 1 to -inf"},
      {-0.5, inf, 0.0, "|x| < 1 to inf"},
      {2.0, -inf, 0.0, "|x| > 1 to -inf"},
      {-2.0, inf, inf, "|x| > 1 to inf"},
      {-inf, -3.0, -0.0, "-inf to a negative odd integer"},
      {-inf, -2.5, 0.0, "-inf to a negative non-integer"},
      {-inf, 3.0, -inf, "-inf to a positive odd integer"},
      {-inf, 2.0, inf, "-inf to a positive even integer"},
      {inf, -1.0, 0.0, "inf to a negative"},
      {inf, 0.5, inf, "inf to a positive"},
      {-2.0, 0.5, nan, "negative base, non-integer exponent"},
      {-8.0, 1.0 / 3, nan, "negative base, non-integer exponent"},
      {nan, 1.0, nan, "NaN base"},
      {2.0, nan, nan, "NaN exponent"},
      {-2.0, 3.0, -8.0, "odd integer exponent keeps the sign"},
      {-0x1p-1074, 1.0, -0x1p-1074, "the least subnormal to the first"},
  };
  for (const Case &c : cases) {
    const double got = accurate::pow(c.x, c.y);
    EXPECT_TRUE(same_result(got, c.expected)) << c.reason << ": " << hex(got);
  }
}

TEST(Accurate, Atan2AgreesWithMpfr) {
  const double values[] = {0.0,  -0.0,     0x1p-1074, -0x1p-1074, 0x1p-1022, 1.0, -1.0, 3.0,
                           -0.5, 0x1p1000, -0x1p1000, DBL_MAX,    -DBL_MAX,  inf, -inf, nan};
  int failures = 0;
  for (const double y : values)
    for (const double x : values) failures += check_binary("atan2", accurate::atan2, mpfr_atan2, y, x);
  random_bits random{7};
  for (int i = 0; i < 3000 && failures < 20; ++i) {
    failures += check_binary("atan2", accurate::atan2, mpfr_atan2, random.any_finite(), random.any_finite());
    failures +=
        check_binary("atan2", accurate::atan2, mpfr_atan2, random.uniform(-4, 4), random.uniform(-4, 4));
  }
  EXPECT_EQ(failures, 0);
}

// The accurate path works on integers: the caller's rounding mode changes
// no bit of its results.
TEST(Accurate, IndependentOfTheRoundingMode) {
  random_bits random{99};
  std::vector<double> arguments;
  for (int i = 0; i < 200; ++i)
    arguments.push_back(i % 2 == 0 ? random.uniform(-10, 10) : random.any_finite());
  auto digest = [&arguments] {
    std::vector<std::uint64_t> bits;
    for (const unary *f : all_unary)
      for (const double x : arguments) bits.push_back(std::bit_cast<std::uint64_t>(f->ours(x)));
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
      bits.push_back(
          std::bit_cast<std::uint64_t>(accurate::pow(std::fabs(arguments[i]), arguments[i + 1] / 4)));
      bits.push_back(std::bit_cast<std::uint64_t>(accurate::atan2(arguments[i], arguments[i + 1])));
    }
    return bits;
  };
  const std::vector<std::uint64_t> nearest = digest();
  for (const int mode : {FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
    std::fesetround(mode);
    const std::vector<std::uint64_t> other = digest();
    std::fesetround(FE_TONEAREST);
    EXPECT_TRUE(other == nearest) << "rounding mode " << mode;
  }
}

// The constants of the accurate path, recomputed by MPFR: each is its exact
// value truncated to 768 bits (2/pi to 2048 bits).
class GeneratedConstants : public ::testing::Test {
 protected:
  static constexpr int precision = 2200;
  // |difference| / |exact| in units of 2^-bits, exact - stored >= 0.
  static void expect_truncation(const accurate::constant &c, mpfr_srcptr exact, const char *name) {
    mpfr_t stored, difference;
    mpfr_inits2(precision, stored, difference, nullptr);
    mpfr_set_ui(stored, 0, MPFR_RNDN);
    for (int i = 0; i < accurate::constant_limbs; ++i) {
      mpfr_mul_2ui(stored, stored, 32, MPFR_RNDN);
      mpfr_add_ui(stored, stored, c.limb[i], MPFR_RNDN);
    }
    mpfr_mul_2si(stored, stored, c.exponent - 32 * accurate::constant_limbs, MPFR_RNDN);
    if (c.negative) mpfr_neg(stored, stored, MPFR_RNDN);
    mpfr_sub(difference, exact, stored, MPFR_RNDN);
    mpfr_abs(difference, difference, MPFR_RNDN);
    // Truncation: below one unit of the last limb, which weighs
    // 2^(exponent - 768).
    mpfr_mul_2si(difference, difference, 32 * accurate::constant_limbs - c.exponent, MPFR_RNDN);
    EXPECT_LT(mpfr_cmp_ui(difference, 1), 0) << name;
    EXPECT_GE(c.limb[0], 0x80000000u) << name << " is normalized";
    mpfr_clears(stored, difference, nullptr);
  }
};

TEST_F(GeneratedConstants, MatchMpfr) {
  mpfr_t x;
  mpfr_init2(x, precision);
  mpfr_const_pi(x, MPFR_RNDN);
  mpfr_div_2ui(x, x, 1, MPFR_RNDN);
  expect_truncation(accurate::half_pi, x, "pi/2");
  EXPECT_EQ(mpfr_get_d(x, MPFR_RNDN), accurate::half_pi_nearest);
  EXPECT_EQ(2 * mpfr_get_d(x, MPFR_RNDN), accurate::pi_nearest);
  EXPECT_EQ(mpfr_get_d(x, MPFR_RNDN) / 2, accurate::quarter_pi_nearest);
  mpfr_mul_ui(x, x, 3, MPFR_RNDN);
  EXPECT_EQ(mpfr_get_d(x, MPFR_RNDN) / 2, accurate::three_quarters_pi_nearest);
  mpfr_const_log2(x, MPFR_RNDN);
  expect_truncation(accurate::ln2, x, "ln 2");
  mpfr_set_ui(x, 10, MPFR_RNDN);
  mpfr_log(x, x, MPFR_RNDN);
  mpfr_ui_div(x, 1, x, MPFR_RNDN);
  expect_truncation(accurate::inverse_ln10, x, "1/ln 10");
  for (int j = 1; j <= 16; ++j) {
    mpfr_set_ui(x, static_cast<unsigned long>(j), MPFR_RNDN);
    mpfr_div_ui(x, x, 16, MPFR_RNDN);
    mpfr_atan(x, x, MPFR_RNDN);
    expect_truncation(accurate::atan_of_sixteenths[j - 1], x, "atan(j/16)");
  }
  for (int j = accurate::log_table_first; j <= 13; ++j) {
    if (j == 0) continue;
    mpfr_set_si(x, 32 + j, MPFR_RNDN);
    mpfr_div_ui(x, x, 32, MPFR_RNDN);
    mpfr_log(x, x, MPFR_RNDN);
    expect_truncation(accurate::log_of_thirty_seconds[j - accurate::log_table_first], x, "log(1 + j/32)");
  }
  // 2/pi: the stored bits are its first 2048, truncated.
  mpfr_t stored;
  mpfr_init2(stored, precision);
  mpfr_set_ui(stored, 0, MPFR_RNDN);
  for (const std::uint32_t limb : accurate::two_over_pi) {
    mpfr_mul_2ui(stored, stored, 32, MPFR_RNDN);
    mpfr_add_ui(stored, stored, limb, MPFR_RNDN);
  }
  mpfr_div_2ui(stored, stored, 32 * accurate::two_over_pi_limbs, MPFR_RNDN);
  mpfr_const_pi(x, MPFR_RNDN);
  mpfr_ui_div(x, 2, x, MPFR_RNDN);
  mpfr_sub(x, x, stored, MPFR_RNDN);
  EXPECT_GE(mpfr_sgn(x), 0);
  mpfr_mul_2ui(x, x, 32 * accurate::two_over_pi_limbs, MPFR_RNDN);
  EXPECT_LT(mpfr_cmp_ui(x, 1), 0) << "2/pi";
  mpfr_clears(x, stored, nullptr);
}

}  // namespace
