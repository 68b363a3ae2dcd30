"""Expected results of the accurate path on hard arguments, for the test
that runs on every target (tests/accurate/expected_results.h): each the
exact value rounded once to binary64, to nearest, ties to even, subnormals
included, from mpmath at 1200 bits.

    python3 tools/tables/accurate_expected.py > tests/accurate/expected_results.h
"""
import mpmath

from emit import header

mpmath.mp.prec = 1200

# Hard-to-round arguments from the tables of Lefevre and Muller (2001 and
# the 2003 list of the Table Maker's Dilemma project).
HARD = {
    "exp": ["-0x1.E8BDBFCD9144Ep3", "-0x1.2A9CAD9998262p0", "-0x1.ED318EFB627EAp-27", "0x1.7FFE7FFEE0024p-32",
            "0x1.ACA7AE8DA5A7Bp0", "0x1.C44CE0D716A1Ap4"],
    "log": ["0x1.0000000000001p0", "0x2.0012ECB039C9Cp0", "0x1AC.50B409C8AEEp0", "0x1.DE7CD6751029Ap16"],
    "sin": ["0x1.E0000000001C2p-20", "0x1.D037CB27EE6DFp-3", "0x1.6756745770A51p+1"],
    "cos": ["0x1.8000000000009p-23", "0x1.06B505550E6B2p-9", "0x1.6B8A6273D7C21p+0"],
    "tan": ["0x1.DFFFFFFFFFF1Fp-22", "0x1.A33F32AC5CEB5p-3", "0x1.46AC372243536p-1"],
    "sinh": ["0x1.DFFFFFFFFFE3Ep-20", "0x1.3FFC12B81CBC2p+0", "0x1.D6479EBA7C971p+8"],
    "cosh": ["0x1.17D8A9F206217p-6", "0x1.EA5F2F2E4B0C5p+1"],
    "asin": ["0x1.DFFFFFFFFF02Ep-20", "0x1.E264357EA0E29p-1"],
    "acos": ["0x1.FD737BE914578p-11", "0x1.F10FC61E2C78Fp-1"],
    "atan": ["0x1.E000000000546p-21", "0x1.7BA49F739829Fp-1"],
}
# Large and tiny arguments, thresholds, subnormal results.
EXTRA = {
    "exp": ["0x1.62e42fefa39efp9", "-0x1.74910d52d3051p9", "-0x1.749p9"],
    "log": ["0x1p-1074", "0x1.fffffffffffffp1023", "0x1.fffffffffffffp-1"],
    "log10": ["0x1p-1074", "0x1.4p3", "0x1.5af1d78b58c40p66"],
    "sin": ["0x1p1023", "0x1.fffffffffffffp1023", "0x1.921fb54442d18p0", "0x1.6a09e667f3bcdp-1020",
            "0x1.0e16eb809a35dp+944"],
    "cos": ["0x1p1023", "0x1.fffffffffffffp1023", "0x1.921fb54442d18p0", "0x1p-1074"],
    "tan": ["0x1p1023", "0x1.921fb54442d18p0", "0x1.2d97c7f3321d2p2", "0x1p-1074"],
    "sinh": ["0x1.633ce8fb9f87dp9", "0x1p-1074", "0x1.62e42fefa39efp-2"],
    "cosh": ["0x1.633ce8fb9f87dp9", "0x1p-26"],
    "tanh": ["0x1p-1074", "0x1.2b708872320e1p4", "0x1.8p-2"],
    "asin": ["0x1.fffffffffffffp-1", "0x1p-1074"],
    "acos": ["-0x1.fffffffffffffp-1", "0x1.fffffffffffffp-1", "0x1p-1074"],
    "atan": ["0x1.fffffffffffffp1023", "0x1p-1074", "0x1.1p-4"],
}
# The hardest to round of log and log10 next to 1, in [1 - 2^-10, 1 + 2^-9],
# where their first stage takes r = x - 1 without a table: found with MPFR
# by tools/accuracy/find_hard_cases.cpp's log-near-one search (every 1 + k
# 2^-52 and 1 - k 2^-53 for k < 2^21, and 2^23 random arguments each side).
NEAR_ONE = {
    "log": ["0x1.ffffffffffffep-1", "0x1.0000000000006p0", "0x1.ffffffffffff4p-1", "0x1.0000000000014p0",
            "0x1.00585a313caebp0", "0x1.ffd4cb2b8f0ebp-1"],
    "log10": ["0x1.ffffffff5b748p-1", "0x1.ff8a6c3c814e4p-1", "0x1.ffffffff621a9p-1", "0x1.00279d0d8adabp0",
              "0x1.0016d6d6ca8a3p0", "0x1.00000000df9c3p0"],
}
BINARY = {
    "pow": [("0x1p1", "0x1.16A76EC41B516p-1"), ("0x1p1", "0x1.25DD9EEDAC79Ap+0"), ("0x1.0000000000001p0", "0x1p60"),
            ("0x1.4p3", "-0x1.43p8"), ("-0x1p1", "0x1.ff8p9"), ("0x1.8p1", "0x1p-1"), ("0x1.8p1", "0x1.08p5")],
    "atan2": [("0x1p-1074", "0x1p1023"), ("0x1p1000", "-0x1p-1000"), ("-0x1.8p1", "-0x1p-1"), ("0x1p-1", "0x1.8p1")],
}
FUNCTIONS = {
    "exp": mpmath.exp, "log": mpmath.log, "log10": mpmath.log10, "sin": mpmath.sin, "cos": mpmath.cos,
    "tan": mpmath.tan, "sinh": mpmath.sinh, "cosh": mpmath.cosh, "tanh": mpmath.tanh, "asin": mpmath.asin,
    "acos": mpmath.acos, "atan": mpmath.atan, "pow": mpmath.power, "atan2": mpmath.atan2,
}


def rounded_bits(v):
    """The bits of the binary64 value nearest to v, ties to even."""
    sign = 1 << 63 if v < 0 else 0
    v = abs(v)
    if v == 0:
        return sign
    e = int(mpmath.floor(mpmath.log(v, 2)))
    while v >= mpmath.ldexp(1, e + 1):
        e += 1
    while v < mpmath.ldexp(1, e):
        e -= 1
    quantum = max(e, -1022) - 52  # weight of the last kept bit
    scaled = mpmath.ldexp(v, -quantum)
    q = int(mpmath.floor(scaled))
    rest = scaled - q
    assert rest != mpmath.mpf(0.5), "a midpoint: no rounding to test"
    if rest > 0.5 or (rest == 0.5 and q & 1):
        q += 1
    if q >= 1 << 53:
        q >>= 1
        quantum += 1
    if q < 1 << 52:  # subnormal; q == 2^52 after a carry is the least normal
        return sign | q
    biased = quantum + 52 + 1023
    if biased >= 2047:
        return sign | 0x7FF0000000000000
    return sign | (biased << 52) | (q - (1 << 52))


def main():
    rows = []
    for table in (HARD, EXTRA, NEAR_ONE):
        for name, arguments in table.items():
            for text in arguments:
                for x in (float.fromhex(text), -float.fromhex(text)):
                    if name in ("log", "log10") and x < 0:
                        continue
                    rows.append((name, x, 0.0, rounded_bits(FUNCTIONS[name](mpmath.mpf(x)))))
    for name, pairs in BINARY.items():
        for a, b in pairs:
            x, y = float.fromhex(a), float.fromhex(b)
            rows.append((name, x, y, rounded_bits(FUNCTIONS[name](mpmath.mpf(x), mpmath.mpf(y)))))
    out = [header("tools/tables/accurate_expected.py",
                  "Expected results of the accurate path: exact values rounded once to binary64."),
           "#include <cstdint>",
           "",
           "namespace vantrel_test {",
           "",
           "struct expected_result {",
           "  const char *function;",
           "  double x, y;  // y only for pow and atan2",
           "  std::uint64_t bits;",
           "};",
           "",
           "inline constexpr expected_result expected_results[] = {"]
    for name, x, y, bits in rows:
        out.append(f"    {{\"{name}\", {float.hex(x)}, {float.hex(y)}, 0x{bits:016x}}},")
    out += ["};", "", "}  // namespace vantrel_test"]
    print("\n".join(out))


if __name__ == "__main__":
    main()
