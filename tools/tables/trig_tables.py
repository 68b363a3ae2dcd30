"""Tables of the circular functions: the bits of 2/pi for the long
argument reduction, pi/2 in parts for the short one, and sin and cos of
i/128, all as C++ hex literals.

    python3 tools/tables/trig_tables.py > src/math/circular/circular_tables.h
"""
import os
import sys

import mpmath

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import emit  # noqa: E402

mpmath.mp.prec = 2000

# Words of 2/pi after the binary point, 32 bits each, most significant first.
# The long reduction of x = m * 2^e (m < 2^53, e <= 971) reads seven words
# from word (e - 2) / 32 on: 971 / 32 + 7 = 38 words are the most it reads.
TWO_OVER_PI_WORDS = 40


def two_over_pi_words():
    value = 2 / mpmath.pi
    words = []
    for _ in range(TWO_OVER_PI_WORDS):
        value *= 2**32
        word = int(mpmath.floor(value))
        words.append(word)
        value -= word
    return words


def leading_bits(x, bits):
    """x truncated to its leading `bits` significant bits (x > 0)."""
    exponent = int(mpmath.floor(mpmath.log(x, 2)))
    scale = mpmath.mpf(2) ** (bits - 1 - exponent)
    return mpmath.floor(x * scale) / scale


def leading_bits_nearest(x, bits):
    """x rounded to nearest at `bits` significant bits (x > 0)."""
    exponent = int(mpmath.floor(mpmath.log(x, 2)))
    scale = mpmath.mpf(2) ** (bits - 1 - exponent)
    return mpmath.nint(x * scale) / scale


def parts(x, first_bits, second_bits):
    """x as p1 + p2 + p3: p1 and p2 short enough that k * p1 and k * p2 are
    exact for the k the reduction uses, p3 the nearest double to the rest;
    also the remaining error |x - p1 - p2 - p3|."""
    p1 = leading_bits(x, first_bits)
    p2 = leading_bits(x - p1, second_bits)
    p3 = emit.nearest_double(x - p1 - p2)
    error = abs(x - p1 - p2 - p3)
    return [emit.nearest_double(p1), emit.nearest_double(p2), p3], error


def veltkamp(a):
    """a as upper + rest, upper holding a's leading 26 bits, as Veltkamp's
    split computes them in binary64 (the code splits its other operand the
    same way)."""
    c = 134217729.0 * a
    upper = c - (c - a)
    return upper, a - upper


def main():
    out = [emit.header("tools/tables/trig_tables.py",
                       "Tables of the circular functions.")]
    out.append("#include <cstdint>\n\nnamespace vantrel::math::trig_tables {\n")

    words = two_over_pi_words()
    out.append("// 2/pi = sum of two_over_pi[j] * 2^(-32 (j + 1)), truncated.")
    out.append(f"inline constexpr std::uint32_t two_over_pi[{len(words)}] = {{")
    for i in range(0, len(words), 6):
        out.append("    " + " ".join(f"0x{w:08x}u," for w in words[i:i + 6]))
    out.append("};\n")

    half_pi = emit.double_double(mpmath.pi / 2)
    out.append("// pi/2 as a double-double.")
    out.append(f"inline constexpr double half_pi_hi = {emit.hex_literal(half_pi[0])};")
    out.append(f"inline constexpr double half_pi_lo = {emit.hex_literal(half_pi[1])};\n")

    # The short reduction takes k < 2^22: 31-bit parts keep k * p exact.
    p1 = leading_bits(mpmath.pi / 2, 31)
    p2 = leading_bits(mpmath.pi / 2 - p1, 31)
    p3 = leading_bits(mpmath.pi / 2 - p1 - p2, 31)
    p4 = emit.nearest_double(mpmath.pi / 2 - p1 - p2 - p3)
    error = abs(mpmath.pi / 2 - p1 - p2 - p3 - p4)
    out.append("// pi/2 = half_pi_1 + half_pi_2 + half_pi_3 + half_pi_4 + d,")
    out.append("// |d| <= half_pi_error; the first three have 31 significant bits, so")
    out.append("// that k times each is exact for k < 2^22.")
    for i, p in enumerate([p1, p2, p3, p4]):
        out.append(f"inline constexpr double half_pi_{i + 1} = {emit.hex_literal(emit.nearest_double(p))};")
    bound = emit.nearest_double(error * (1 + mpmath.mpf(2) ** -20))
    out.append(f"inline constexpr double half_pi_error = {emit.hex_literal(bound)};\n")

    out.append("// 2/pi rounded to binary64.")
    out.append(f"inline constexpr double two_over_pi_double = "
               f"{emit.hex_literal(emit.nearest_double(2 / mpmath.pi))};\n")

    # sin and cos of i/128: |r| <= pi/4 + 2^-40 gives i <= 101.  Each row
    # holds the table for sin(a + t) = A cos t + B sin t twice: A = sin a,
    # B = cos a for the sine, A = cos a, B = -sin a for the cosine.
    count = 102
    out.append("// Rows i = 0 .. 101, a = i/128: the sine's {A, B} = {sin a, cos a}, then the")
    out.append("// cosine's {A, B} = {cos a, -sin a}, each as {A hi, A lo, B hi, B lo, B hi's")
    out.append("// upper 26 bits, B hi's rest (Veltkamp's halves, for Dekker's product),")
    out.append("// 0, 0}: two 64-byte cache lines a row.")
    out.append(f"alignas(64) inline constexpr double sin_cos_table[{count}][16] = {{")
    for i in range(count):
        a = mpmath.mpf(i) / 128
        s_hi, s_lo = emit.double_double(mpmath.sin(a))
        c_hi, c_lo = emit.double_double(mpmath.cos(a))
        sine = [s_hi, s_lo, c_hi, c_lo, *veltkamp(c_hi), 0.0, 0.0]
        cosine = [c_hi, c_lo, -s_hi, -s_lo, *veltkamp(-s_hi), 0.0, 0.0]
        out.append("    {" + ", ".join(emit.hex_literal(v) for v in sine) + ",")
        out.append("     " + ", ".join(emit.hex_literal(v) for v in cosine) + "},")
    out.append("};\n")

    # The first stage of sin, cos and tan reduces by multiples of pi/256
    # directly, k < 2^28.4 (a < 2^22): step_1 (23 significant bits) and
    # step_2 (24) are short enough that k times each is exact, their sum
    # (48 bits) is one double for the fused form, and step_3, below 2^-56,
    # leaves a remainder below 2^-110.
    step = mpmath.pi / 256
    step_1 = leading_bits_nearest(step, 23)
    step_2 = leading_bits_nearest(step - step_1, 24)
    step_3 = emit.nearest_double(step - step_1 - step_2)
    step_error = emit.nearest_double(abs(step - step_1 - step_2 - step_3) * (1 + mpmath.mpf(2) ** -20))
    out.append("// pi/256 = step_1 + step_2 + step_3 + d, |d| <= step_error; step_1 has")
    out.append("// 23 significant bits and step_2 24, so that k times each is exact for")
    out.append("// k < 2^29; step_12 = step_1 + step_2 exactly.")
    out.append(f"inline constexpr double step_1 = {emit.hex_literal(emit.nearest_double(step_1))};")
    out.append(f"inline constexpr double step_2 = {emit.hex_literal(emit.nearest_double(step_2))};")
    out.append(f"inline constexpr double step_12 = {emit.hex_literal(emit.nearest_double(step_1 + step_2))};")
    out.append(f"inline constexpr double step_3 = {emit.hex_literal(step_3)};")
    out.append(f"inline constexpr double step_error = {emit.hex_literal(step_error)};")
    # The portable kernels below 2^15 (k < 2^22) take pi/256 in two parts:
    # short_step_1 has 31 significant bits, so that k short_step_1 is
    # exact, and rounded at that length happens to be good to 33 bits,
    # which leaves a short_step_2 below 2^-40; one subtraction fewer on
    # their longest path than the three parts.
    short_step_1 = leading_bits_nearest(step, 31)
    short_step_2 = emit.nearest_double(step - short_step_1)
    short_error = emit.nearest_double(abs(step - short_step_1 - short_step_2) * (1 + mpmath.mpf(2) ** -20))
    out.append("// Below 2^15 (k < 2^22), in the portable kernels: pi/256 = short_step_1 +")
    out.append("// short_step_2 + d, |d| <= short_step_error, short_step_1 of 31 bits.")
    out.append(f"inline constexpr double short_step_1 = {emit.hex_literal(emit.nearest_double(short_step_1))};")
    out.append(f"inline constexpr double short_step_2 = {emit.hex_literal(short_step_2)};")
    out.append(f"inline constexpr double short_step_error = {emit.hex_literal(short_error)};")
    out.append(f"inline constexpr double inverse_step = {emit.hex_literal(emit.nearest_double(256 / mpmath.pi))};\n")

    # sin and cos of j pi/256 for j = 0 .. 128, the cosine as its leading 26
    # bits (so that their product with a 27-bit number is exact) and the
    # rest rounded once.
    out.append("// Rows j = 0 .. 128, b = j pi/256: {sin b hi, sin b lo, cos b's leading 26")
    out.append("// bits, the rest of cos b rounded to binary64}: a row in 32 bytes.")
    out.append("alignas(64) inline constexpr double sin_cos_256[129][4] = {")
    for j in range(129):
        b = mpmath.pi * j / 256
        s_hi, s_lo = emit.double_double(mpmath.sin(b))
        cosine = mpmath.cos(b) if j < 128 else mpmath.mpf(0)  # cos(pi/2) = 0 exactly
        upper = leading_bits_nearest(cosine, 26) if j < 128 else mpmath.mpf(0)
        rest = emit.nearest_double(cosine - upper)
        out.append("    {" + ", ".join(emit.hex_literal(v) for v in
                                      [s_hi, s_lo, emit.nearest_double(upper), rest]) + "},")
    out.append("};\n")

    # tan of j pi/256 for j = 0 .. 64, laid out as the cosine above: the
    # quotient (T + t) / (1 - T t) takes T's leading 26 bits and rest.
    out.append("// Rows j = 0 .. 64, b = j pi/256: {tan b hi, tan b lo, tan b's leading 26")
    out.append("// bits, the rest of tan b rounded to binary64}: a row in 32 bytes.")
    out.append("alignas(64) inline constexpr double tan_256[65][4] = {")
    for j in range(65):
        b = mpmath.pi * j / 256
        tangent = mpmath.tan(b) if j < 64 else mpmath.mpf(1)  # tan(pi/4) = 1 exactly
        t_hi, t_lo = emit.double_double(tangent)
        upper = leading_bits_nearest(tangent, 26) if j > 0 else mpmath.mpf(0)
        rest = emit.nearest_double(tangent - upper)
        values = [t_hi, t_lo, emit.nearest_double(upper), rest] if j > 0 else [0.0, 0.0, 0.0, 0.0]
        out.append("    {" + ", ".join(emit.hex_literal(v) for v in values) + "},")
    out.append("};\n")

    out.append("}  // namespace vantrel::math::trig_tables")
    print("\n".join(out))


if __name__ == "__main__":
    main()
