"""Tables of the hyperbolic functions' exponential: ln 2 / 256 in parts, and
2^(j/256) for j = 0 .. 256 with Veltkamp's halves of each high part, as C++
hex literals.

    python3 tools/tables/hyperbolic_table.py > src/math/hyperbolic/hyperbolic_tables.h
"""
import os
import sys

import mpmath

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import emit  # noqa: E402

mpmath.mp.prec = 400


def leading_bits(x, bits):
    """x truncated to its leading `bits` significant bits (x > 0)."""
    exponent = int(mpmath.floor(mpmath.log(x, 2)))
    scale = mpmath.mpf(2) ** (bits - 1 - exponent)
    return mpmath.floor(x * scale) / scale


def veltkamp(a):
    """a as upper + rest, upper holding a's leading 26 bits, as Veltkamp's
    split computes them in binary64."""
    c = 134217729.0 * a
    upper = c - (c - a)
    return upper, a - upper


def main():
    out = [emit.header("tools/tables/hyperbolic_table.py",
                       "Tables of the exponential behind sinh, cosh and tanh.")]
    out.append("namespace vantrel::math::hyperbolic_table {\n")

    # k = round(256 x / ln 2) < 2^18 for x < 711: 35-bit parts keep k p exact.
    step = mpmath.log(2) / 256
    p1 = leading_bits(step, 35)
    p2 = leading_bits(step - p1, 35)
    p3 = emit.nearest_double(step - p1 - p2)
    error = abs(step - p1 - p2 - p3)
    out.append("// ln2/256 = ln2_256_1 + ln2_256_2 + ln2_256_3 + d, |d| <= ln2_256_error;")
    out.append("// the first two have 35 significant bits, so that k times each is exact")
    out.append("// for k < 2^18.")
    for i, p in enumerate([p1, p2, p3]):
        out.append(f"inline constexpr double ln2_256_{i + 1} = {emit.hex_literal(emit.nearest_double(p))};")
    bound = emit.nearest_double(error * (1 + mpmath.mpf(2) ** -20))
    out.append(f"inline constexpr double ln2_256_error = {emit.hex_literal(bound)};")
    out.append(f"inline constexpr double inverse_ln2_256 = {emit.hex_literal(emit.nearest_double(1 / step))};\n")

    out.append("// 2^(j/256) for j = 0 .. 256: {hi, lo, hi's upper 26 bits, hi's rest}.")
    out.append("alignas(32) inline constexpr double exp2_table[257][4] = {")
    for j in range(257):
        hi, lo = emit.double_double(mpmath.mpf(2) ** (mpmath.mpf(j) / 256))
        vals = [hi, lo, *veltkamp(hi)]
        out.append("    {" + ", ".join(emit.hex_literal(v) for v in vals) + "},")
    out.append("};\n")
    out.append("}  // namespace vantrel::math::hyperbolic_table")
    print("\n".join(out))


if __name__ == "__main__":
    main()
