// Every entry point runs within 8 KiB of stack, so that it runs on the
// smallest thread POSIX allows (PTHREAD_STACK_MIN, 16 KiB) with room for
// the caller's own frames.  Each call below runs on a thread of 16 KiB: the
// stack under the caller is painted with a pattern, the call is made, and
// the lowest byte that no longer holds the pattern gives the deepest stack
// the call used.  The calls are the longest and deepest of each entry point:
// the longest formats, texts of thousands of digits, and for the
// mathematical functions arguments whose results lie close to a rounding
// boundary, so that their accurate paths run (a table of its own, to grow
// as the functions do).
//
// On Windows the 16 KiB is the thread's stack reservation, which the system
// rounds up to 64 KiB: there the measured depth is what holds the bound.
//
// With glibc the first call of a function in another module, such as the
// library's first std::to_chars, goes through the dynamic linker's lazy
// binding, on the caller's stack.  So each call is also made as the first
// call in a fresh process of this test, once with lazy binding and once
// with every symbol bound at load (LD_BIND_NOW).  The figures each run
// prints are those docs/reference.md states.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__GLIBC__)
#include <unistd.h>
#endif

#include "bits.h"
#include "math/undecided_cases.h"
#include "native_thread.h"
#include "sanitized.h"
#include "vantrel.h"
#include "vantrel_entry_points.h"

namespace {

constexpr std::size_t stack_budget = 8 * 1024;
constexpr std::size_t thread_stack = 16 * 1024;
// Painted below the measuring frame: more than the budget, so that a call
// beyond it shows, and little enough to leave the thread room for its own
// start-up frames (glibc keeps the thread's descriptor and static TLS in
// the same 16 KiB).
constexpr std::size_t painted_bytes = 10 * 1024;
constexpr unsigned char paint = 0xA5;

// Room for the longest text any call below writes: ten conversions of
// 10,309 characters each.
constexpr std::size_t output_size = 128 * 1024;

#if defined(__x86_64__)
#define READ_STACK_POINTER(into) __asm__ volatile("movq %%rsp, %0" : "=r"(into))
#elif defined(__i386__)
#define READ_STACK_POINTER(into) __asm__ volatile("movl %%esp, %0" : "=r"(into))
#else
#define READ_STACK_POINTER(into) into = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0))
#endif

// Fills painted_bytes of stack below the caller's frame; `lowest` receives
// the lowest painted address, as a number: the region is dead once this
// returns, and is read afterwards only as raw stack memory.  A frame larger than a page is probed page by
// page (on Windows by __chkstk), so the pages are committed in order.
[[gnu::noinline]] void paint_stack(std::uintptr_t *lowest) {
  unsigned char region[painted_bytes];
  std::memset(region, paint, sizeof region);
  *lowest = reinterpret_cast<std::uintptr_t>(region);
  __asm__ volatile("" : : "r"(region) : "memory");
}

// The bytes of stack below this frame's stack pointer that `call` wrote.
[[gnu::noinline]] std::size_t stack_used_by(const std::function<void()> &call) {
  std::uintptr_t lowest_address = 0;
  paint_stack(&lowest_address);
  const volatile unsigned char *lowest = reinterpret_cast<const volatile unsigned char *>(lowest_address);
  std::uintptr_t stack_pointer = 0;
  READ_STACK_POINTER(stack_pointer);
  call();
  std::size_t untouched = 0;
  while (untouched < painted_bytes && lowest[untouched] == paint) ++untouched;
  return stack_pointer - (lowest_address + untouched);
}

// The entry points called through addresses read at run time, as a host
// calls what it looked up by name: a direct call goes through this test's
// own binding stub, whose first call would bind the entry point itself on
// the measured stack.  One member for each listed entry point.
struct EntryPoints {
#define STACK_ENTRY_POINT_MEMBER(name) decltype(&::name) name;
  VANTREL_FOR_EACH_ENTRY_POINT(STACK_ENTRY_POINT_MEMBER)
#undef STACK_ENTRY_POINT_MEMBER
};
#define STACK_ENTRY_POINT_ADDRESS(name) &::name,
volatile EntryPoints looked_up = {VANTREL_FOR_EACH_ENTRY_POINT(STACK_ENTRY_POINT_ADDRESS)};
#undef STACK_ENTRY_POINT_ADDRESS

struct Operands {
  std::vector<char> output = std::vector<char>(output_size);
  double result[3] = {0, 0, 0};
  std::int32_t cell = 0;
  float single = 0;
  char *text() { return output.data(); }
};

struct Row {
  std::string what;
  std::function<void(Operands &)> call;
};

// Names and texts are put together by appending: GCC 12 warns falsely
// (-Wrestrict) about a chain of string operator+ that it inlines on i386.
std::string joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text += part;
  return text;
}

std::uint32_t float_bits(float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}

// 2^-1075, halfway between 0 and the smallest subnormal, in all its 752
// significant digits and then a last 1 far behind: only an exact comparison
// with the halfway point decides it.
std::string halfway_text() {
  std::string digits =
      "2."
      "470328229206232720882843964341106861825299013071623822127928412503377536351043759326499181808179961898"
      "982823477228588654633283551779698981993873980053909390631503565951557022639229085839244910518443593180"
      "284993653615250031937045767824921936562366986365848075700158576926990370631192827955855133292783433840"
      "935197801553124659726357957462276646527282722005637400648549997709659947045402082816622623785739345073"
      "633900796776193057750674017632467360096895134053553745851666113422376667860416215968046191446729184030"
      "053005753084904876539171138659164623952491262365388187963623937328042389101867234849766823508986338858"
      "792562830275599565752445550725518931369083625477918694866799496832404970582102851318545139621383772282"
      "6145437693412532098591327667236328125";
  return joined({digits, std::string(3000, '0'), "1e-324"});
}

std::vector<Row> rows() {
  static const double tiny = 5e-324;
  static const double huge = DBL_MAX;
  static const double largest_subnormal = 0x1.ffffffffffffep-1023;  // 767 significant digits
  static const double third = 1.0 / 3;
  static const double ten_huge[10] = {huge, huge, huge, huge, huge, huge, huge, huge, huge, huge};
  static const double pairs[4] = {1e300, -1e-300, 3e-310, 7e307};
  static const double triple[3] = {1e300, 1e-300, -1e150};
  static const double angles[3] = {1e300, 1e22, 0x1.921fb54442d18p+1};
  std::vector<Row> list = {
      {"efVer", [](Operands &o) { looked_up.efVer(o.text(), 0, 0, 0); }},
      {"efadr", [](Operands &o) { looked_up.efadr(&o.cell, 0, 0, 0); }},
      {"efcnv short", [](Operands &o) { looked_up.efcnv(o.result, "3.14", 0, 0); }},
      {"efcnv 10,000 digits",
       [](Operands &o) { looked_up.efcnv(o.result, std::string(10000, '7').c_str(), 0, 0); }},
      {"efcnv halfway below the smallest subnormal",
       [](Operands &o) { looked_up.efcnv(o.result, halfway_text().c_str(), 0, 0); }},
      {"efcnv long hex",
       [](Operands &o) {
         looked_up.efcnv(o.result, joined({"0x1.", std::string(2000, 'f'), "p-1074"}).c_str(), 0, 0);
       }},
      {"eform 17 digits", [](Operands &o) { looked_up.eform(o.text(), nullptr, &third, 17); }},
      {"eform 1000 digits of the smallest subnormal",
       [](Operands &o) { looked_up.eform(o.text(), nullptr, &tiny, 1000); }},
      {"eform 1000 digits of DBL_MAX", [](Operands &o) { looked_up.eform(o.text(), nullptr, &huge, 1000); }},
      {"eform shortest", [](Operands &o) { looked_up.eform(o.text(), nullptr, &tiny, -1); }},
      {"eform %.9999f of DBL_MAX", [](Operands &o) { looked_up.eform(o.text(), "%.9999f", &huge, 0); }},
      {"eform %.9999e of the smallest subnormal",
       [](Operands &o) { looked_up.eform(o.text(), "%.9999e", &tiny, 0); }},
      {"eform %.9999g of the smallest subnormal",
       [](Operands &o) { looked_up.eform(o.text(), "%.9999g", &tiny, 0); }},
      {"eform %.9999g of the largest subnormal",
       [](Operands &o) { looked_up.eform(o.text(), "%.9999g", &largest_subnormal, 0); }},
      {"eform %#.9999g of the smallest subnormal",
       [](Operands &o) { looked_up.eform(o.text(), "%#.9999g", &tiny, 0); }},
      {"eform 767 digits of the largest subnormal",
       [](Operands &o) { looked_up.eform(o.text(), nullptr, &largest_subnormal, 767); }},
      // A long format that lies within the longest text it could write, but
      // past the real text: the real text is measured first.
      {"eform a long format just past its text",
       [](Operands &o) {
         const std::string format = joined({std::string(1100, 'x'), "%.9999g"});
         char *const placed = o.text() + 1100 + 767 + 8;
         std::memcpy(placed, format.c_str(), format.size() + 1);
         looked_up.eform(o.text(), placed, &largest_subnormal, 0);
       }},
      {"eform %#-+9999.9999G", [](Operands &o) { looked_up.eform(o.text(), "%#-+9999.9999G", &third, 0); }},
      {"eform %09999.9999f", [](Operands &o) { looked_up.eform(o.text(), "%09999.9999f", &tiny, 0); }},
      {"eform ten %.9999f of DBL_MAX",
       [](Operands &o) {
         std::string format;
         for (int i = 0; i < 10; ++i) format += "%.9999f ";
         looked_up.eform(o.text(), format.c_str(), ten_huge, 0);
       }},
      {"eform a format in the output's own storage",
       [](Operands &o) {
         const std::string format = joined({std::string(900, 'x'), "%.9999f"});
         std::memcpy(o.text(), format.c_str(), format.size() + 1);
         looked_up.eform(o.text(), o.text(), &huge, 0);
       }},
      {"efint", [](Operands &o) { looked_up.efint(&o.cell, float_bits(0.5f), &third, 100); }},
      {"efloat", [](Operands &o) { looked_up.efloat(&o.single, 1, &tiny, 3); }},
      {"edouble", [](Operands &o) { looked_up.edouble(o.result, float_bits(1e-45f), 314, 100); }},
  };
  for (std::int32_t selector = 0; selector <= 8; ++selector) {
    list.push_back({joined({"efbinomial ", std::to_string(selector)}),
                    [selector](Operands &o) { looked_up.efbinomial(o.result, selector, pairs, pairs + 2); }});
  }
  for (std::int32_t selector = 0; selector <= 9; ++selector) {
    list.push_back({joined({"efmonomial ", std::to_string(selector)}), [selector](Operands &o) {
                      looked_up.efmonomial(o.result, selector, pairs, selector == 0 ? 0 : 360);
                    }});
  }
  for (std::int32_t selector = 0; selector <= 8; ++selector) {
    for (std::int32_t units : {0, 360}) {
      list.push_back(
          {joined({"eftrigon ", std::to_string(selector), " units ", std::to_string(units)}),
           [selector, units](Operands &o) { looked_up.eftrigon(o.result, selector, angles, units); }});
    }
  }
  for (std::int32_t selector = 0; selector <= 6; ++selector) {
    list.push_back({joined({"efarctrigon ", std::to_string(selector)}),
                    [selector](Operands &o) { looked_up.efarctrigon(o.result, selector, triple, 400); }});
  }
  list.push_back({"efpow exp", [](Operands &o) { looked_up.efpow(o.result, &third, nullptr, 0); }});
  list.push_back({"efpow pow", [](Operands &o) { looked_up.efpow(o.result, &third, pairs + 3, 7); }});
  return list;
}

// Arguments whose results lie within a small fraction of an ulp of a
// rounding midpoint, so that a correctly rounded function cannot decide on
// its fast path.  Found with mpmath at 200 bits: the two exp arguments are
// log1p of midpoints of [1, 2) rounded to binary64 (about 2^-31 ulp from
// the midpoint), the others the closest of 4,000 random arguments (2^-13 to
// 2^-17 ulp).  The tables of tests/math add their undecided and hard cases
// below.
struct HardArgument {
  const char *function;
  const char *entry;  // which entry point, and with which selector, computes it
  std::int32_t selector;
  double x;
};

const HardArgument hard_arguments[] = {
    {"exp", "efpow", 0, 0x1.00c0e5fdfcfb4p-30},       {"exp", "efpow", 0, 0x1.04d7ffffff7b2p-40},
    {"exp", "efpow", 0, 0x1.1b928d863ab46p+7},        {"log", "efmonomial", 0, 0x1.009e68c61120ap+995},
    {"sin", "eftrigon", 1, 0x1.9331c0383c942p-3},     {"cos", "eftrigon", 2, 0x1.4213b8c86d729p+0},
    {"tan", "eftrigon", 3, 0x1.51c6ed067b51dp-1},     {"sinh", "eftrigon", 4, 0x1.cea9c9b2e38d3p+6},
    {"asin", "efarctrigon", 1, 0x1.60e1de686c484p-1}, {"atan", "efarctrigon", 3, 0x1.5e7ec80e48dcfp+2},
};

using vantrel_test::hex;

std::vector<Row> hard_rows() {
  std::vector<Row> list;
  for (const HardArgument &hard : hard_arguments) {
    const std::string entry = hard.entry;
    list.push_back(
        {joined({hard.entry, " ", std::to_string(hard.selector), ": ", hard.function, "(", hex(hard.x), ")"}),
         [entry, hard](Operands &o) {
           const double x[3] = {hard.x, 0, 0};
           if (entry == "efpow") looked_up.efpow(o.result, x, nullptr, 0);
           if (entry == "efmonomial") looked_up.efmonomial(o.result, hard.selector, x, 0);
           if (entry == "eftrigon") looked_up.eftrigon(o.result, hard.selector, x, 0);
           if (entry == "efarctrigon") looked_up.efarctrigon(o.result, hard.selector, x, 0);
         }});
  }
  // log10 takes its accurate path on these, through selector 0 with a
  // factor; exp and log on theirs; pow (n = 1) on its undecided pairs.
  for (const double x : vantrel_test::undecided_log10) {
    list.push_back({joined({"efmonomial 0: log10(", hex(x), ") x 7"}),
                    [x](Operands &o) { looked_up.efmonomial(o.result, 0, &x, 7); }});
  }
  for (const double x : vantrel_test::undecided_log) {
    list.push_back({joined({"efmonomial 0: log(", hex(x), ")"}),
                    [x](Operands &o) { looked_up.efmonomial(o.result, 0, &x, 0); }});
  }
  for (const double x : vantrel_test::undecided_exp) {
    list.push_back({joined({"efpow exp(", hex(x), ")"}),
                    [x](Operands &o) { looked_up.efpow(o.result, &x, nullptr, 0); }});
  }
  for (const vantrel_test::pair_argument &pair : vantrel_test::undecided_pow) {
    list.push_back({joined({"efpow pow(", hex(pair.x), ", ", hex(pair.y), ")"}),
                    [pair](Operands &o) { looked_up.efpow(o.result, &pair.x, &pair.y, 1); }});
  }
  // atan2 on its hard pairs, alone and inside the polar and spherical forms.
  static const double atan2_pairs[][2] = {
#include "math/inverse_hard_cases_atan2.inc"
  };
  for (const auto &pair : atan2_pairs) {
    const std::string arguments = joined({"(", hex(pair[0]), ", ", hex(pair[1]), ")"});
    list.push_back({joined({"efarctrigon 4: atan2", arguments}),
                    [&pair](Operands &o) { looked_up.efarctrigon(o.result, 4, pair, 360); }});
    for (const std::int32_t selector : {5, 6}) {
      list.push_back({joined({"efarctrigon ", std::to_string(selector), ": x, y = ", arguments}),
                      [&pair, selector](Operands &o) {
                        const double point[3] = {pair[1], pair[0], pair[0]};
                        looked_up.efarctrigon(o.result, selector, point, 360);
                      }});
    }
  }
  return list;
}

std::vector<Row> every_row() {
  std::vector<Row> list = rows();
  for (Row &row : hard_rows()) list.push_back(std::move(row));
  return list;
}

// The stack each call uses, each on a thread of thread_stack bytes.
std::vector<std::size_t> measure(const std::vector<Row> &list) {
  std::vector<std::size_t> used(list.size(), 0);
  std::size_t finished = 0;
  {
    NativeThread thread(
        [&] {
          Operands operands;
          for (std::size_t i = 0; i < list.size(); ++i) {
            used[i] = stack_used_by([&] { list[i].call(operands); });
            finished = i + 1;
          }
        },
        thread_stack);
    EXPECT_TRUE(thread.started()) << "no thread with a stack of " << thread_stack << " bytes";
  }
  EXPECT_EQ(finished, list.size());
  return used;
}

std::string entry_of(const Row &row) { return row.what.substr(0, row.what.find(' ')); }

TEST(Stack, EveryEntryPointRunsWithinItsBudgetOnASixteenKiBThread) {
#if defined(VANTREL_SANITIZED)
  GTEST_SKIP() << "the sanitizers' instrumentation takes stack of its own";
#endif
  const std::vector<Row> list = every_row();
  // Each call is made once first, so that whatever the dynamic linker binds
  // lazily is bound: these are the figures of every later call.
  {
    Operands operands;
    for (const Row &row : list) row.call(operands);
  }
  const std::vector<std::size_t> used = measure(list);
  // The deepest call of each entry point, for the record.
  std::map<std::string, std::pair<std::size_t, std::string>> deepest;
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_LE(used[i], stack_budget) << list[i].what;
    auto &[bytes, what] = deepest[entry_of(list[i])];
    if (used[i] > bytes) bytes = used[i], what = list[i].what;
  }
  for (const auto &[entry, deep] : deepest)
    std::printf("%-12s %5zu bytes of stack at most (%s)\n", entry.c_str(), deep.first, deep.second.c_str());
}

#if defined(__GLIBC__) && !defined(VANTREL_SANITIZED)
// A child run of this test, given the row in VANTREL_STACK_ROW: the row's
// call is the first this process makes into the library, and its figure
// is printed for the parent.
const char *const child_row = std::getenv("VANTREL_STACK_ROW");
constexpr const char *child_figure = "first call used ";

// Runs the row's call as the first in a fresh process of this test, with
// lazy binding or with every symbol bound at load; -1 when the child gave
// no figure.
long first_call_in_a_child(const std::string &test, std::size_t row, bool bind_now) {
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return -1;
  self[length] = '\0';
  const std::string command =
      joined({bind_now ? "LD_BIND_NOW=1" : "env -u LD_BIND_NOW", " VANTREL_STACK_ROW=", std::to_string(row),
              " '", self, "' --gtest_filter=", test, " 2>&1"});
  FILE *child = popen(command.c_str(), "r");
  if (child == nullptr) return -1;
  long figure = -1;
  char line[512];
  while (std::fgets(line, sizeof line, child) != nullptr) {
    if (std::strncmp(line, child_figure, std::strlen(child_figure)) == 0)
      figure = std::strtol(line + std::strlen(child_figure), nullptr, 10);
  }
  return pclose(child) == 0 ? figure : -1;
}

TEST(Stack, FirstCallsWithLazyBindingRunWithinTheBudget) {
  const std::vector<Row> list = every_row();
  if (child_row != nullptr) {
    const std::size_t row = std::strtoul(child_row, nullptr, 10);
    ASSERT_LT(row, list.size());
    const std::vector<std::size_t> used = measure({list[row]});
    std::printf("%s%zu\n", child_figure, used[0]);
    return;
  }
  const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = joined({test->test_suite_name(), ".", test->name()});
  struct Deepest {
    long lazy = 0, bound = 0;
    std::string lazy_row;
  };
  std::map<std::string, Deepest> deepest;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const long lazy = first_call_in_a_child(name, i, false);
    const long bound = first_call_in_a_child(name, i, true);
    ASSERT_GE(lazy, 0) << list[i].what << ": the child with lazy binding failed";
    ASSERT_GE(bound, 0) << list[i].what << ": the child with LD_BIND_NOW failed";
    EXPECT_LE(static_cast<std::size_t>(lazy), stack_budget) << list[i].what << ", lazy binding";
    EXPECT_LE(static_cast<std::size_t>(bound), stack_budget) << list[i].what << ", LD_BIND_NOW";
    Deepest &entry = deepest[entry_of(list[i])];
    if (lazy > entry.lazy) entry.lazy = lazy, entry.lazy_row = list[i].what;
    entry.bound = std::max(entry.bound, bound);
  }
  for (const auto &[entry, figures] : deepest)
    std::printf("%-12s first call: %5ld bytes with lazy binding (%s), %5ld with LD_BIND_NOW\n", entry.c_str(),
                figures.lazy, figures.lazy_row.c_str(), figures.bound);
}
#endif

}  // namespace
