"""The table and constants of log (src/math/log/log.cpp).

m in [sqrt(1/2), sqrt(2)) is rounded to the nearest grid point g_j whose
bit pattern is (0x3fe6a + j) << 44, j = 0 .. 256: a grid of step 2^-9 below
1 and 2^-8 above, reached by one integer addition and shift of m's bits.
For each: c_j, 1 / g_j rounded to 10 significant bits (1 for g_j = 1), so
that m c_j - 1 is exact in two binary64 products; and -log(c_j) (of that
c_j, exactly) and -log10(c_j) as double-doubles; and g_j c_j - 1, exact
(19 bits), so that r = m c_j - 1 = (m - g_j) c_j + (g_j c_j - 1) takes one
exact product.  Also ln 2 in three parts,
the first of 42 bits so that e times it is exact for |e| < 2^11, and
log10(2) in two the same way; 1 / ln 10 as a double-double, and again as
a head of 27 bits (so that its product with 26 bits is exact) and the
rest; and log1p's Taylor coefficients -1/2, 1/3, ..., 1/7 times 1 / ln 10,
for log10's first stage.

    python3 tools/tables/log_table.py > src/math/log/log_tables.h
"""
import struct
import sys

import mpmath

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from emit import double_double, header, hex_literal, nearest_double  # noqa: E402

mpmath.mp.prec = 400

BASE = 0x3FE6A
COUNT = 257


def leading_bits(x, bits):
    e = mpmath.floor(mpmath.log(abs(x), 2))
    scale = mpmath.mpf(2) ** (bits - 1 - e)
    return float(mpmath.floor(x * scale) / scale)


def nearest_with_bits(x, bits):
    e = mpmath.floor(mpmath.log(abs(x), 2))
    scale = mpmath.mpf(2) ** (bits - 1 - e)
    return float(mpmath.nint(x * scale) / scale)


def from_bits(b):
    return struct.unpack("<d", struct.pack("<Q", b))[0]


def main():
    ln2 = mpmath.log(2)
    ln2_hi = leading_bits(ln2, 42)
    ln2_mid = nearest_double(ln2 - ln2_hi)
    ln2_lo = nearest_double(ln2 - ln2_hi - ln2_mid)
    inv_ln10 = double_double(1 / mpmath.log(10))
    log10_2_hi = leading_bits(mpmath.log10(2), 42)
    log10_2_mid = nearest_double(mpmath.log10(2) - log10_2_hi)
    inv_ln10_head = nearest_with_bits(1 / mpmath.log(10), 27)
    inv_ln10_tail = nearest_double(1 / mpmath.log(10) - inv_ln10_head)
    log10_series = [nearest_double(mpmath.mpf((-1) ** (n + 1)) / n / mpmath.log(10)) for n in range(2, 8)]
    low_edge, high_edge = mpmath.sqrt(mpmath.mpf(1) / 2), mpmath.sqrt(2)
    rows = []
    largest_r = mpmath.mpf(0)
    # The first stages add -log(c_j) (or -log10) and r by fast_two_sum,
    # exact when |r| <= |-log c_j| or c_j = 1: checked for every cell.
    largest_r_over_log_c = mpmath.mpf(0)
    for j in range(COUNT):
        g = mpmath.mpf(from_bits((BASE + j) << 44))
        c = 1.0 if g == 1 else nearest_with_bits(1 / g, 10)
        # The reals that round to g: half a grid step either side (the step
        # is 2^-9 below 1, 2^-8 from 1 on), within [sqrt(1/2), sqrt(2)).
        below = mpmath.mpf(2) ** (-10 if g <= 1 else -9)
        above = mpmath.mpf(2) ** (-10 if g < 1 else -9)
        lo, hi = max(g - below, low_edge), min(g + above, high_edge)
        largest_r = max(largest_r, abs(lo * c - 1), abs(hi * c - 1))
        if c != 1:
            cell_r = max(abs(lo * c - 1), abs(hi * c - 1))
            largest_r_over_log_c = max(largest_r_over_log_c, cell_r / abs(mpmath.log(c)))
        offset = g * c - 1
        assert nearest_double(offset) == offset
        rows.append((c, double_double(-mpmath.log(mpmath.mpf(c))), double_double(-mpmath.log10(mpmath.mpf(c))),
                     nearest_double(offset)))
    assert largest_r < mpmath.mpf(2) ** -8.4, float(mpmath.log(largest_r, 2))
    assert largest_r_over_log_c < 0.51, float(largest_r_over_log_c)
    out = [header("tools/tables/log_table.py",
                  "c_j ~ 1 / g_j to 10 bits, -log(c_j) and -log10(c_j), j = 0 .. 256; ln 2, log10(2), 1 / ln 10.")]
    out.append("\nnamespace vantrel::math::log_table {\n")
    out.append(f"inline constexpr double ln2_hi = {hex_literal(ln2_hi)};  // leading 42 bits\n")
    out.append(f"inline constexpr double ln2_mid = {hex_literal(ln2_mid)};\n")
    out.append(f"inline constexpr double ln2_lo = {hex_literal(ln2_lo)};\n")
    out.append(f"inline constexpr double inverse_ln10_hi = {hex_literal(inv_ln10[0])};\n")
    out.append(f"inline constexpr double inverse_ln10_lo = {hex_literal(inv_ln10[1])};\n")
    out.append(f"inline constexpr double log10_2_hi = {hex_literal(log10_2_hi)};  // leading 42 bits\n")
    out.append(f"inline constexpr double log10_2_mid = {hex_literal(log10_2_mid)};\n")
    out.append(f"inline constexpr double inverse_ln10_head = {hex_literal(inv_ln10_head)};  // 27 bits\n")
    out.append(f"inline constexpr double inverse_ln10_tail = {hex_literal(inv_ln10_tail)};\n")
    out.append("// (-1)^(n+1) / (n ln 10), n = 2 .. 7, rounded.\n")
    out.append("inline constexpr double log10_series[] = {\n")
    for v in log10_series:
        out.append(f"    {hex_literal(v)},\n")
    out.append("};\n")
    third = double_double(mpmath.mpf(1) / 3)
    out.append("// 1/3 as a double-double, r^3's coefficient in the second stage.\n")
    out.append(f"inline constexpr double third_hi = {hex_literal(third[0])};\n")
    out.append(f"inline constexpr double third_lo = {hex_literal(third[1])};\n")
    out.append(f"inline constexpr unsigned grid_base = {BASE:#x};  // g_0's bits >> 44\n")
    out.append(f"// |m c_j - 1| < 2^{float(mpmath.log(largest_r, 2)):.3f} for every m that rounds to g_j,\n")
    out.append(f"// and < {float(largest_r_over_log_c):.4f} |log c_j| where c_j != 1.\n")
    out.append(f"\n// c_j, then -log(c_j) as hi, lo, then -log10(c_j) as hi, lo, then g_j c_j - 1.\n")
    out.append(f"inline constexpr double reduction[{COUNT}][6] = {{\n")
    for c, (hi, lo), (hi10, lo10), offset in rows:
        out.append(f"    {{{hex_literal(c)}, {hex_literal(hi)}, {hex_literal(lo)}, {hex_literal(hi10)}, {hex_literal(lo10)}, "
                   f"{hex_literal(offset)}}},\n")
    out.append("};\n")
    out.append("\n}  // namespace vantrel::math::log_table\n")
    sys.stdout.write("".join(out))


if __name__ == "__main__":
    main()
