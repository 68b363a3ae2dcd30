"""Taylor expansions of atan and asin about evenly spaced points, for the
first stage of src/math/inverse_circular.cpp: for each point c, f(c) as a
double-double, f'(c) as a head of 26 significant bits (so that its product
with either half of a Veltkamp split is exact) and the binary64 nearest the
rest, and f^(k)(c) / k! for k = 2 .. 8 as binary64.

    python3 tools/tables/inverse_taylor_table.py > src/math/inverse_taylor_table.h
"""
import mpmath

from emit import double_double, header, hex_literal, nearest_double

DEGREE = 8
ATAN_STEPS = 128  # points i/128 over [0, 1]
ASIN_STEPS = 256  # points i/256 over [0, 3/4]
ASIN_LAST = 192  # 3/4: asin's truncation there is 2^-69.8 of asin, and its
# first stage takes every |x| <= 3/4 without a square root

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


def main():
    lines = [header("tools/tables/inverse_taylor_table.py",
                    "Taylor expansions of atan and asin about evenly spaced points.")]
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
    lines.append("}  // namespace vantrel::math::inverse_taylor_table")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
