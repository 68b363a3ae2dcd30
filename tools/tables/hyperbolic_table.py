"""Constants of the hyperbolic functions, as C++ hex literals: ln 2 / 256 in
parts for their exponential (whose 2^(j/256) is exp's table, exp_table.py),
and the Taylor coefficients of tanh from a^5 on, each the rational
2^2n (2^2n - 1) B_2n / (2n)! rounded to nearest.

    python3 tools/tables/hyperbolic_table.py > src/math/hyperbolic/hyperbolic_tables.h
"""
import math
import os
import sys
from fractions import Fraction

import mpmath

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import emit  # noqa: E402

mpmath.mp.prec = 400


def leading_bits(x, bits):
    """x truncated to its leading `bits` significant bits (x > 0)."""
    exponent = int(mpmath.floor(mpmath.log(x, 2)))
    scale = mpmath.mpf(2) ** (bits - 1 - exponent)
    return mpmath.floor(x * scale) / scale


TANH_FIRST, TANH_LAST = 5, 17  # the powers of a whose coefficients tanh_small takes from the table


def tanh_coefficient(power):
    """The coefficient of a^power in tanh's series, exactly (power odd)."""
    n = (power + 1) // 2
    return Fraction(2 ** (2 * n) * (2 ** (2 * n) - 1), math.factorial(2 * n)) * Fraction(*mpmath.bernfrac(2 * n))


def main():
    out = [emit.header("tools/tables/hyperbolic_table.py",
                       "Constants of sinh, cosh and tanh: ln 2 / 256 in parts, tanh's series.")]
    out.append("namespace vantrel::math::hyperbolic_table {\n")

    # k = round(256 x / ln 2) <= 262594 < 2^19 for x < 711: 34-bit parts keep k p exact.
    step = mpmath.log(2) / 256
    p1 = leading_bits(step, 34)
    p2 = leading_bits(step - p1, 34)
    p3 = emit.nearest_double(step - p1 - p2)
    error = abs(step - p1 - p2 - p3)
    out.append("// ln2/256 = ln2_256_1 + ln2_256_2 + ln2_256_3 + d, |d| <= ln2_256_error;")
    out.append("// the first two have 34 significant bits, so that k times each is exact")
    out.append("// for k < 2^19 (k <= 262594 below 711).")
    for i, p in enumerate([p1, p2, p3]):
        out.append(f"inline constexpr double ln2_256_{i + 1} = {emit.hex_literal(emit.nearest_double(p))};")
    bound = emit.nearest_double(error * (1 + mpmath.mpf(2) ** -20))
    out.append(f"inline constexpr double ln2_256_error = {emit.hex_literal(bound)};")
    out.append(f"inline constexpr double inverse_ln2_256 = {emit.hex_literal(emit.nearest_double(1 / step))};\n")

    out.append(f"// tanh a = a - a^3/3 + sum of tanh_series[k] a^(2k + {TANH_FIRST}), k = 0 .. {(TANH_LAST - TANH_FIRST) // 2}, + ...:")
    out.append("// the Taylor coefficients, each rounded to nearest.")
    out.append(f"inline constexpr double tanh_series[{(TANH_LAST - TANH_FIRST) // 2 + 1}] = {{")
    for power in range(TANH_FIRST, TANH_LAST + 1, 2):
        c = tanh_coefficient(power)
        # float() of a Fraction rounds to nearest, ties to even.
        out.append(f"    {emit.hex_literal(float(c))},  // {c.numerator}/{c.denominator}, a^{power}")
    out.append("};\n")
    out.append("}  // namespace vantrel::math::hyperbolic_table")
    print("\n".join(out))


if __name__ == "__main__":
    main()
