// Arguments of asin, acos, atan and atan2 whose exact results lie closest
// to a midpoint between two binary64 values, found among random arguments
// with MPFR: the cases on which a rounding test that is too bold, or a fast
// path one ulp wrong near a boundary, shows.  Prints C++ table rows.
//
//   g++ -std=c++20 -O2 tools/accuracy/find_hard_cases.cpp -lmpfr -lgmp -o /tmp/find_hard_cases
//   /tmp/find_hard_cases 20000000 > /tmp/hard_cases.txt
//   /tmp/find_hard_cases 8000000 beyond-three-quarters > /tmp/hard_cases_beyond.txt
//   /tmp/find_hard_cases 4000000 log-near-one > /tmp/hard_cases_log.txt
// The second form draws asin's and acos's arguments from 3/4 <= |x| < 1
// only, where their first stage takes the square root, and skips atan and
// atan2.  The third searches log and log10 on [1 - 2^-10, 1 + 2^-9], where
// the first stage takes r = x - 1 with no table: every x = 1 + k 2^-52 and
// 1 - k 2^-53 for k below count / 4, whose log is k u - (k u)^2 / 2 + ... and
// comes closest to midpoints, and count random x on each side of 1; it
// prints the hardest few of each kind.
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

struct Found {
  double x, y, closeness;  // closeness: -log2 of the distance to the midpoint, in ulps
};

// -log2 of |frac(v / ulp) - 1/2| for the exact value v, in ulps of the result.
double midpoint_closeness(mpfr_t v) {
  mpfr_t r, d;
  mpfr_inits2(200, r, d, static_cast<mpfr_ptr>(nullptr));
  const double rounded = mpfr_get_d(v, MPFR_RNDZ);
  const double ulp = std::nextafter(std::fabs(rounded), INFINITY) - std::fabs(rounded);
  mpfr_set_d(r, rounded, MPFR_RNDN);
  mpfr_sub(d, v, r, MPFR_RNDN);
  mpfr_abs(d, d, MPFR_RNDN);
  mpfr_div_d(d, d, ulp, MPFR_RNDN);
  mpfr_sub_d(d, d, 0.5, MPFR_RNDN);
  const double distance = std::fabs(mpfr_get_d(d, MPFR_RNDN));
  mpfr_clears(r, d, static_cast<mpfr_ptr>(nullptr));
  return distance == 0 ? 200 : -std::log2(distance);
}

// The hardest `keep` of the arguments, for log and log10 at once.
void keep_hardest(std::vector<Found> (&best)[2], double x, mpfr_t a, mpfr_t v, std::size_t keep) {
  mpfr_set_d(a, x, MPFR_RNDN);
  for (int f = 0; f < 2; ++f) {
    if (f == 0) {
      mpfr_log(v, a, MPFR_RNDN);
    } else {
      mpfr_log10(v, a, MPFR_RNDN);
    }
    const Found found{x, 0, midpoint_closeness(v)};
    std::vector<Found> &list = best[f];
    if (list.size() == keep && list.back().closeness >= found.closeness) continue;
    auto place = list.begin();
    while (place != list.end() && place->closeness >= found.closeness) ++place;
    list.insert(place, found);
    if (list.size() > keep) list.pop_back();
  }
}

int log_near_one(long count) {
  std::mt19937_64 random(20270102);
  mpfr_t a, v;
  mpfr_inits2(200, a, v, static_cast<mpfr_ptr>(nullptr));
  const char *names[] = {"log", "log10"};
  const char *kinds[] = {"1 + k 2^-52, small k", "1 - k 2^-53, small k", "random in (1, 1 + 2^-9]",
                         "random in [1 - 2^-10, 1)"};
  for (int kind = 0; kind < 4; ++kind) {
    std::vector<Found> best[2];
    for (long n = 1; n <= (kind < 2 ? count / 4 : count); ++n) {
      // Below 1 the doubles are 2^-53 apart, above it 2^-52: 2^43 of each.
      const double k = kind < 2 ? static_cast<double>(n) : static_cast<double>((random() >> 21) + 1);
      keep_hardest(best, kind % 2 == 0 ? 1 + k * 0x1p-52 : 1 - k * 0x1p-53, a, v, 4);
    }
    for (int f = 0; f < 2; ++f)
      for (const Found &c : best[f])
        std::printf("%s {%a}, // %s: 2^-%.1f ulp from a midpoint\n", names[f], c.x, kinds[kind], c.closeness);
    std::fflush(stdout);
  }
  mpfr_clears(a, v, static_cast<mpfr_ptr>(nullptr));
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  const long count = argc > 1 ? std::atol(argv[1]) : 1000000;
  if (argc > 2 && std::string(argv[2]) == "log-near-one") return log_near_one(count);
  const bool beyond_three_quarters = argc > 2 && std::string(argv[2]) == "beyond-three-quarters";
  std::mt19937_64 random(20261223);
  const char *names[] = {"asin", "acos", "atan", "atan2"};
  mpfr_t a, b, v;
  mpfr_inits2(200, a, b, v, static_cast<mpfr_ptr>(nullptr));
  for (int f = 0; f < (beyond_three_quarters ? 2 : 4); ++f) {
    std::vector<Found> best;
    for (long n = 0; n < count; ++n) {
      const double unit = static_cast<double>(random() >> 11) * 0x1p-53;
      double x, y = 0;
      const int kind = static_cast<int>(n % 4);
      if (f <= 1) {  // asin, acos: the whole of [-1, 1], near +-1, and small
        x = kind == 0   ? 1 - unit * 0x1p-20
            : kind == 1 ? std::ldexp(unit, -static_cast<int>(random() % 40))
                        : unit;
        if (beyond_three_quarters) x = 0.75 + 0.25 * unit;
        if (random() & 1) x = -x;
      } else if (f == 2) {
        x = std::ldexp(unit + 0.5, static_cast<int>(random() % 120) - 60);
        if (random() & 1) x = -x;
      } else {
        x = std::ldexp(unit + 0.5, static_cast<int>(random() % 2000) - 1000);
        y = std::ldexp(static_cast<double>(random() >> 11) * 0x1p-53 + 0.5,
                       static_cast<int>(random() % 2000) - 1000);
        if (kind == 1) y = x * (0.5 + unit);  // near the diagonal
        if (random() & 1) x = -x;
        if (random() & 1) y = -y;
      }
      mpfr_set_d(a, x, MPFR_RNDN);
      mpfr_set_d(b, y, MPFR_RNDN);
      switch (f) {
        case 0: mpfr_asin(v, a, MPFR_RNDN); break;
        case 1: mpfr_acos(v, a, MPFR_RNDN); break;
        case 2: mpfr_atan(v, a, MPFR_RNDN); break;
        default: mpfr_atan2(v, b, a, MPFR_RNDN); break;
      }
      if (mpfr_zero_p(v)) continue;
      const double closeness = midpoint_closeness(v);
      if (closeness > 20) best.push_back({f == 3 ? y : x, x, closeness});
    }
    for (const Found &c : best) {
      if (f == 3) {
        std::printf("%s {%a, %a}, // 2^-%.1f ulp from a midpoint\n", names[f], c.x, c.y, c.closeness);
      } else {
        std::printf("%s {%a}, // 2^-%.1f ulp from a midpoint\n", names[f], c.x, c.closeness);
      }
    }
    std::fflush(stdout);
  }
  mpfr_clears(a, b, v, static_cast<mpfr_ptr>(nullptr));
}
