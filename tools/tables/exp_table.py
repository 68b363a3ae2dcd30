"""The tables and constants of exp (src/math/exp/exp.cpp).

The fast path: exp(x) = 2^(k / 256) exp(r), k = 256 e + j, with the
256-entry table 2^(j / 256) as double-doubles and ln 2 / 256 in two parts
for the reduction r = x - k ln 2 / 256.

The kernel of pow and the hyperbolic functions: exp(x) = 2^(k / 4096)
exp(r), k = 64 (64 e + high) + low, with the two 64-entry tables
2^(high / 64) and 2^(low / 4096) as double-doubles, and ln 2 / 4096 in
three parts.

    python3 tools/tables/exp_table.py > src/math/exp/exp_tables.h
"""
import sys

import mpmath

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from emit import double_double, header, hex_literal, nearest_double  # noqa: E402

mpmath.mp.prec = 400


def leading_bits(x, bits):
    """x truncated to its leading bits significant bits."""
    e = mpmath.floor(mpmath.log(abs(x), 2))
    scale = mpmath.mpf(2) ** (bits - 1 - e)
    return float(mpmath.floor(x * scale) / scale)


def main():
    step = mpmath.log(2) / 4096
    # k * step_1 is exact for |k| < 2^23 (|x| < 1024): 30 bits times 23.
    step_1 = leading_bits(step, 30)
    step_2 = nearest_double(step - step_1)
    step_3 = nearest_double(step - step_1 - step_2)
    out = [header("tools/tables/exp_table.py",
                  "2^(j/256), 2^(i/64) and 2^(i/4096) as double-doubles; ln 2 / 256 and ln 2 / 4096 in parts.")]
    out.append("\nnamespace vantrel::math::exp_table {\n")
    coarse = mpmath.log(2) / 256
    # k * coarse_1 is exact for |k| < 2^19 (|x| < 1400): 34 bits times 19.
    coarse_1 = leading_bits(coarse, 34)
    coarse_2 = nearest_double(coarse - coarse_1)
    coarse_rest = abs(coarse - coarse_1 - coarse_2)
    assert coarse_rest < mpmath.mpf(2) ** -97
    out.append(f"inline constexpr double coarse_steps_per_unit = {hex_literal(nearest_double(1 / coarse))};  // 256 / ln 2\n")
    out.append(f"inline constexpr double coarse_step_1 = {hex_literal(coarse_1)};  // ln 2 / 256, leading 34 bits\n")
    out.append(f"inline constexpr double coarse_step_2 = {hex_literal(coarse_2)};  // the rest below 2^-97\n")
    out.append("\n// 2^(j / 256), j = 0 .. 255: hi, lo.\n")
    out.append("inline constexpr double coarse[256][2] = {\n")
    for j in range(256):
        hi, lo = double_double(mpmath.mpf(2) ** (mpmath.mpf(j) / 256))
        out.append(f"    {{{hex_literal(hi)}, {hex_literal(lo)}}},\n")
    out.append("};\n\n")
    out.append(f"inline constexpr double steps_per_unit = {hex_literal(nearest_double(1 / step))};  // 4096 / ln 2\n")
    out.append(f"inline constexpr double step_1 = {hex_literal(step_1)};  // ln 2 / 4096, leading 30 bits\n")
    out.append(f"inline constexpr double step_2 = {hex_literal(step_2)};\n")
    out.append(f"inline constexpr double step_3 = {hex_literal(step_3)};\n")
    for name, denominator in (("high", 64), ("low", 4096)):
        out.append(f"\n// 2^(i / {denominator}), i = 0 .. 63: hi, lo.\n")
        out.append(f"inline constexpr double {name}[64][2] = {{\n")
        for i in range(64):
            hi, lo = double_double(mpmath.mpf(2) ** (mpmath.mpf(i) / denominator))
            out.append(f"    {{{hex_literal(hi)}, {hex_literal(lo)}}},\n")
        out.append("};\n")
    out.append("\n}  // namespace vantrel::math::exp_table\n")
    sys.stdout.write("".join(out))


if __name__ == "__main__":
    main()
