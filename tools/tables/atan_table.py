"""atan(i/256) for i = 0..256 as double-double values, and the multiples of
pi that the inverse circular functions add to them, for
src/math/inverse_circular/inverse_circular.cpp.

    python3 tools/tables/atan_table.py > src/math/inverse_circular/atan_tables.h
"""
import mpmath

from emit import double_double, header, hex_literal

STEPS = 256  # the table's spacing is 1/STEPS

mpmath.mp.prec = 300


def row(value, comment=""):
    hi, lo = double_double(value)
    return f"    {{{hex_literal(hi)}, {hex_literal(lo)}}},{comment}"


def main():
    lines = [header("tools/tables/atan_table.py",
                    "atan(i/256) and multiples of pi, each the nearest double-double.")]
    lines.append("#include \"math/core/double_double.h\"\n")
    lines.append("namespace vantrel::math::inverse_circular_table {\n")
    lines.append(f"inline constexpr int steps = {STEPS};\n")
    lines.append("// atan(i / steps) for i = 0 .. steps.")
    lines.append(f"inline constexpr double_double atan_of_step[{STEPS + 1}] = {{")
    for i in range(STEPS + 1):
        lines.append(row(mpmath.atan(mpmath.mpf(i) / STEPS), f"  // i = {i}"))
    lines.append("};\n")
    for name, value in [("pi", mpmath.pi), ("half_pi", mpmath.pi / 2),
                        ("quarter_pi", mpmath.pi / 4), ("three_quarter_pi", 3 * mpmath.pi / 4)]:
        hi, lo = double_double(value)
        lines.append(f"inline constexpr double_double {name} = {{{hex_literal(hi)}, {hex_literal(lo)}}};")
    lines.append("\n}  // namespace vantrel::math::inverse_circular_table")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
