"""The table of log's and log10's first stages in the FMA kernels
(src/math/log/log_stages.h, log_first_fma_kernel).

x = 2^e m with m in [M0, 2 M0), M0 = 0x1.6ap-1 (0.70703125, just below
sqrt(1/2)), whose bit pattern is a multiple of 2^43, so that the 512
cells of m, bit patterns M0's + (k << 43) .. M0's + ((k + 1) << 43) - 1,
k = 0 .. 511, have 1 as a boundary: steps of 2^-10 below 1 and 2^-9
above.  For each cell: c_k of 10 significant bits, near 1 / (its
middle), and 1 on the two cells next to 1 (so that every other m is
2^-10 or more away from 1), chosen so that r = m c_k - 1 is
exact as one fused multiply-add: m c_k is a multiple of 2^-62 (m of 2^-53
below 1 and 2^-52 above, c_k of 2^-9 above 1 and 2^-10 below), and |r| <=
2^-9 leaves it 53 bits (at c_k = 1, r = m - 1, exact, below 2^-9).  Then -log(c_k) as a head, a multiple of 2^-42
(so that e ln2_hi plus it, a multiple of 2^-42 below 2^10, is exact), and
the rest rounded; -log10(c_k) likewise with 2^-43 (log10(2)'s head has
42 bits from 2^-2).  The generator checks both exactness conditions on
every cell, and that |r| <= |head| where c_k != 1 (the stage's
fast_two_sum of head and r is exact).

    python3 tools/tables/log_fma_table.py > src/math/log/log_fma_tables.h
"""
import struct
import sys

import mpmath

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from emit import header, hex_literal, nearest_double  # noqa: E402

mpmath.mp.prec = 400

M0_BITS = 0x3FE6A00000000000
CELLS = 512
STEP_BITS = 1 << 43


def from_bits(b):
    return mpmath.mpf(struct.unpack("<d", struct.pack("<Q", b))[0])


def quantum(x):
    """The unit of x's tenth significant bit (c) or of its last (m)."""
    return mpmath.mpf(2) ** mpmath.floor(mpmath.log(x, 2))


def head_and_rest(value, unit):
    head = mpmath.nint(value / unit) * unit
    return nearest_double(head), nearest_double(value - head)


def main():
    rows = []
    largest_r = mpmath.mpf(0)
    largest_ratio = mpmath.mpf(0)
    largest_off_one = mpmath.mpf(0)
    for k in range(CELLS):
        lo = from_bits(M0_BITS + k * STEP_BITS)
        hi = from_bits(M0_BITS + (k + 1) * STEP_BITS - 1)
        ulp_m = mpmath.mpf(2) ** (-53 if hi < 1 else -52)
        assert lo >= 1 or hi < 1, "a cell straddles 1"
        if from_bits(M0_BITS + (k + 1) * STEP_BITS) == 1 or lo == 1:
            c = mpmath.mpf(1)
        else:
            middle = (lo + hi) / 2
            unit = quantum(1 / middle) * mpmath.mpf(2) ** -9
            c = mpmath.nint(1 / middle / unit) * unit
        assert nearest_double(c) == c
        r = max(abs(lo * c - 1), abs(hi * c - 1))
        # r is a multiple of ulp(m) times c's unit, and fits 53 of them.
        assert r <= mpmath.mpf(2) ** 53 * ulp_m * quantum(c) * mpmath.mpf(2) ** -9 or c == 1, k
        largest_r = max(largest_r, r)
        if c != 1:
            largest_off_one = max(largest_off_one, r)
        log_c = mpmath.log(c)
        log_hi, log_lo = head_and_rest(-log_c, mpmath.mpf(2) ** -42)
        log10_hi, log10_lo = head_and_rest(-log_c / mpmath.log(10), mpmath.mpf(2) ** -43)
        if c != 1:
            ratio = max(r / abs(log_hi), r / abs(log10_hi) / mpmath.log(10))
            assert ratio < 1 - mpmath.mpf(2) ** -20, k
            largest_ratio = max(largest_ratio, ratio)
        rows.append((nearest_double(c), log_hi, log_lo, log10_hi, log10_lo))
    assert largest_r < mpmath.mpf(2) ** -9
    # Off c_k = 1, |m - 1| >= 2^-10: every cell next to 1 has c_k = 1.
    assert all(rows[k][0] == 1 for k in range(CELLS)
               if from_bits(M0_BITS + k * STEP_BITS) == 1 or from_bits(M0_BITS + (k + 1) * STEP_BITS) == 1)
    out = [header("tools/tables/log_fma_table.py",
                  "c_k ~ 1 / m to 10 bits, r = m c_k - 1 exact as one fma, k = 0 .. 511; -log(c_k), -log10(c_k).")]
    out.append("\nnamespace vantrel::math::log_fma_table {\n")
    out.append(f"inline constexpr unsigned long long cell_base = {M0_BITS:#x};  // m's lowest bits: 0x1.6ap-1\n")
    out.append(f"// |m c_k - 1| < 2^-9 for every m of cell k; where c_k != 1, < 2^{float(mpmath.log(largest_off_one, 2)):.3f}\n")
    out.append(f"// and < {float(largest_ratio):.4f} |head| of -log(c_k) (and of -log10(c_k), times ln 10).\n")
    # Column by column, in one object: the stage reaches each entry of cell k
    # from one base address, k times 8 plus the column's offset.
    out.append("\n// The columns, each indexed by k: c_k; -log(c_k) as a multiple of 2^-42 and the rest;\n")
    out.append("// -log10(c_k) as a multiple of 2^-43 and the rest.\n")
    out.append("struct columns {\n")
    names = ("c", "log_head", "log_rest", "log10_head", "log10_rest")
    for name in names:
        out.append(f"  double {name}[{CELLS}];\n")
    out.append("};\n")
    out.append("inline constexpr columns cells = {\n")
    for column, name in enumerate(names):
        out.append(f"    // {name}\n    {{\n")
        for start in range(0, CELLS, 4):
            out.append("        " + " ".join(f"{hex_literal(row[column])}," for row in rows[start:start + 4]) + "\n")
        out.append("    },\n")
    out.append("};\n")
    out.append("\n}  // namespace vantrel::math::log_fma_table\n")
    sys.stdout.write("".join(out))


if __name__ == "__main__":
    main()
