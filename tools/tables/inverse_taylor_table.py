"""Taylor expansions of atan and asin about evenly spaced points, for the
first stage of src/math/inverse_circular/inverse_circular.cpp: for each point c, f(c) as a
double-double, f'(c) as a head of 26 significant bits (so that its product
with either half of a Veltkamp split is exact) and the binary64 nearest the
rest, and f^(k)(c) / k! for k = 2 .. 8 as binary64.  Beyond |x| = 3/4,
asin(sqrt(w)) / sqrt(w) for w = (1 - |x|) / 2 in [0, 1/8], expanded to
degree 5 about j/2048: its value as a head of 26 bits and the binary64
nearest the rest, the higher coefficients as binary64.  And acos(c) and
acos(-c) = pi/2 -+ asin(c) at asin's points, as double-doubles, so that
acos up to |x| = 3/4 starts from its offset's sum already formed.

    python3 tools/tables/inverse_taylor_table.py > src/math/inverse_circular/inverse_taylor_tables.h
"""
import functools
import math

import mpmath

from emit import double_double, header, hex_literal, nearest_double

DEGREE = 8
ATAN_STEPS = 128  # points i/128 over [0, 1]
ASIN_STEPS = 256  # points i/256 over [0, 3/4]
ASIN_LAST = 192  # 3/4: asin's truncation there is 2^-69.8 of asin, and its
# first stage takes every |x| <= 3/4 without a square root

ROOT_DEGREE = 5
ROOT_STEPS = 2048  # points j/2048 over w in [0, 1/8]
ROOT_LAST = 256  # w = 1/8, |x| = 3/4; the terms from h^6 on stay below
# 2^-76.7 of the value there (checked below), with |h| <= 1/4096

mpmath.mp.prec = 400


def coefficients(function, c):
    """f(c), f'(c), ..., f^(DEGREE)(c) / DEGREE!, exact to far below binary64."""
    return mpmath.taylor(function, c, DEGREE)


def head_and_rest(x):
    """x as head + rest: head x rounded to 26 significant bits, rest the
    binary64 nearest x - head."""
    with mpmath.workprec(26):
        head = float(+mpmath.mpf(x))
    return head, nearest_double(mpmath.mpf(x) - head)


def table(name, function, steps, last):
    rows = [f"inline constexpr taylor_step {name}[{last + 1}] = {{"]
    for i in range(last + 1):
        c = mpmath.mpf(i) / steps
        a = coefficients(function, c)
        value = double_double(a[0])
        slope = head_and_rest(a[1])
        rest = [hex_literal(nearest_double(a[k])) for k in range(2, DEGREE + 1)]
        cells = [hex_literal(value[0]), hex_literal(value[1]), hex_literal(slope[0]), hex_literal(slope[1])]
        rows.append("    {" + ", ".join(cells) + ", {" + ", ".join(rest) + f"}}}},  // {i}/{steps}")
    rows.append("};\n")
    return rows


def acos_table(name, sign):
    rows = [f"inline constexpr double_double {name}[{ASIN_LAST + 1}] = {{"]
    for i in range(ASIN_LAST + 1):
        c = mpmath.mpf(i) / ASIN_STEPS
        cells = [hex_literal(v) for v in double_double(mpmath.acos(sign * c))]
        rows.append(f"    {{{cells[0]}, {cells[1]}}},  // acos({'-' if sign < 0 else ''}{i}/{ASIN_STEPS})")
    rows.append("};\n")
    return rows


def root_coefficients(c, degree):
    """The Taylor coefficients about c of g(w) = asin(sqrt(w)) / sqrt(w) =
    sum of a_n w^n, a_n = (2n)! / (4^n n!^2 (2n + 1)), from that series
    (which converges for |w| < 1, and also at c = 0, where asin(sqrt(w)) /
    sqrt(w) cannot be evaluated)."""
    a = root_series()
    # C(n, k) as Python's exact integer: mpmath's binomial gives the same
    # value (below 2^70, exact at this precision) a hundred times slower.
    return [mpmath.fsum(a[n] * math.comb(n, k) * c ** (n - k) for n in range(k, len(a)))
            for k in range(degree + 1)]


@functools.cache
def root_series():
    """a_n for n < 200: a_n C(n, k) c^(n-k) < 2^-500 from n = 200 on, below the working precision."""
    return [mpmath.factorial(2 * n) / (4**n * mpmath.factorial(n) ** 2 * (2 * n + 1)) for n in range(200)]


def root_table():
    rows = [f"inline constexpr root_step asin_root_about[{ROOT_LAST + 1}] = {{"]
    half_step = mpmath.mpf(1) / (2 * ROOT_STEPS)
    for j in range(ROOT_LAST + 1):
        c = mpmath.mpf(j) / ROOT_STEPS
        b = root_coefficients(c, ROOT_DEGREE + 8)
        omitted = mpmath.fsum(abs(b[k]) * half_step**k for k in range(ROOT_DEGREE + 1, len(b)))
        assert omitted < mpmath.mpf(2) ** -76.7 * b[0], j
        value = head_and_rest(b[0])
        cells = [hex_literal(value[0]), hex_literal(value[1]), hex_literal(nearest_double(b[1]))]
        rest = [hex_literal(nearest_double(b[k])) for k in range(2, ROOT_DEGREE + 1)]
        rows.append("    {" + ", ".join(cells) + ", {" + ", ".join(rest) + f"}}}},  // {j}/{ROOT_STEPS}")
    rows.append("};\n")
    return rows


def main():
    lines = [header("tools/tables/inverse_taylor_table.py",
                    "Taylor expansions of atan and asin about evenly spaced points, and acos at asin's points.")]
    lines.append('#include "math/core/double_double.h"\n')
    lines.append("namespace vantrel::math::inverse_taylor_table {\n")
    lines.append("// f(c + h) = value + slope h + sum of higher[k - 2] h^k, k = 2 .. 8; slope_hi")
    lines.append("// has 26 significant bits.")
    lines.append("struct taylor_step {")
    lines.append("  double value_hi, value_lo, slope_hi, slope_lo;")
    lines.append(f"  double higher[{DEGREE - 1}];")
    lines.append("};\n")
    lines.append(f"inline constexpr int atan_steps = {ATAN_STEPS};")
    lines.append(f"inline constexpr int asin_steps = {ASIN_STEPS};")
    lines.append(f"inline constexpr int asin_last = {ASIN_LAST};  // the last point, {ASIN_LAST}/{ASIN_STEPS}\n")
    lines.append(f"// atan about i/{ATAN_STEPS}, i = 0 .. {ATAN_STEPS}.")
    lines += table("atan_about", mpmath.atan, ATAN_STEPS, ATAN_STEPS)
    lines.append(f"// asin about i/{ASIN_STEPS}, i = 0 .. {ASIN_LAST}.")
    lines += table("asin_about", mpmath.asin, ASIN_STEPS, ASIN_LAST)
    lines.append(f"// acos(c) and acos(-c) at asin's points c = i/{ASIN_STEPS}, each the nearest double-double.")
    lines += acos_table("acos_at_plus", 1)
    lines += acos_table("acos_at_minus", -1)
    lines.append(f"// asin(sqrt(w)) / sqrt(w) = value_head + value_rest + slope h + sum of higher[k - 2] h^k,")
    lines.append(f"// k = 2 .. {ROOT_DEGREE}, about w = j/{ROOT_STEPS}; value_head has 26 significant bits.")
    lines.append("struct root_step {")
    lines.append("  double value_head, value_rest, slope;")
    lines.append(f"  double higher[{ROOT_DEGREE - 1}];")
    lines.append("};\n")
    lines.append(f"inline constexpr int root_steps = {ROOT_STEPS};")
    lines.append(f"inline constexpr int root_last = {ROOT_LAST};  // w = {ROOT_LAST}/{ROOT_STEPS}, |x| = 3/4\n")
    lines += root_table()
    lines.append("}  // namespace vantrel::math::inverse_taylor_table")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
