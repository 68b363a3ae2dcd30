#!/usr/bin/env python3
"""The series of log's and log10's first stages (log_series and
log10_series in src/math/log/log_stages.h and log_tables.h) against
log1p, for |r| <= R = 0x1.39p-9 (the table's |m c - 1| < 2^-8.712,
log_table.py):

    |log1p(r) - r - r^2 Q(r)| <= bound r^2,   Q = q0 + q1 r + ... + q5 r^5,

with the code's binary64 coefficients (log10's are (-1)^n / (n ln 10),
and the function log1p(r) / ln 10, so its bound is against
(log1p(r) - r) / ln 10 with the same form).

Method: (log1p(r) - r) / r^2 = sum over n >= 2 of (-1)^(n+1) r^(n-2) / n,
so the difference divided by r^2 is sum_i (e_i - q_i) r^i plus the series'
tail from n = 8, whose terms alternate and shrink, at most R^6 / 8 in
magnitude, bounded here by R^6 / 8 / (1 - R) all the same.  Every term
grows with |r|, so the sum at R bounds it; it is taken in mpmath's
interval arithmetic (outward rounding), the upper end printed and compared.
The constants' parts, likewise: what ln 2, log10(2) and 1 / ln 10 leave
beyond the parts the first stages use (log_table.py), at 200 bits.

Prints PROVED when each bound below holds.
"""
import sys

from mpmath import iv

iv.prec = 200
R = iv.mpf(float.fromhex("0x1.39p-9"))

LOG_SERIES = ["-0x1p-1", "0x1.5555555555555p-2", "-0x1p-2", "0x1.999999999999ap-3", "-0x1.5555555555555p-3",
              "0x1.2492492492492p-3"]
LOG10_SERIES = ["-0x1.bcb7b1526e50ep-3", "0x1.287a7636f435fp-3", "-0x1.bcb7b1526e50ep-4", "0x1.63c62775250d8p-4",
                "-0x1.287a7636f435fp-4", "0x1.fc3fa615105c7p-5"]

BOUNDS = {
    "log_series": (LOG_SERIES, iv.mpf(1), "0x1.ep-56"),  # proves: log_series
    "log10_series": (LOG10_SERIES, 1 / iv.log(10), "0x1.2p-56"),  # proves: log10_series
}


# The rest of each constant beyond its parts, and the bound the scripts assume.
CONSTANTS = {
    "ln2_rest": (iv.log(2), ["0x1.62e42fefa3800p-1", "0x1.ef35793c76730p-45"], "0x1p-102"),  # proves: ln2_rest
    "log10_2_rest": (iv.log10(2), ["0x1.34413509f7800p-2", "0x1.fef311f12b358p-46"], "0x1p-99"),  # proves: log10_2_rest
    "inverse_ln10_rest": (1 / iv.log(10), ["0x1.bcb7b14000000p-2", "0x1.26e50e32a6ab7p-30"],
                          "0x1.2p-83"),  # proves: inverse_ln10_rest
}


def bound(coefficients, scale):
    total = iv.mpf(0)
    for i, q in enumerate(coefficients):
        exact = scale * iv.mpf((-1) ** (i + 3)) / (i + 2)
        total += abs(exact - iv.mpf(float.fromhex(q))) * R**i
    return total + scale * R**6 / 8 / (1 - R)


def main():
    ok = True
    for name, (coefficients, scale, claim) in BOUNDS.items():
        value = bound(coefficients, scale)
        holds = value.b <= float.fromhex(claim)
        ok = ok and holds
        print(f"{name}: |error| / r^2 <= {float(value.b):.6g} ({float(value.b).hex()}), claimed {claim}:",
              "holds" if holds else "does NOT hold")
    for name, (exact, parts, claim) in CONSTANTS.items():
        rest = abs(exact - sum(iv.mpf(float.fromhex(p)) for p in parts))
        holds = rest.b <= float.fromhex(claim)
        ok = ok and holds
        print(f"{name}: {float(rest.b):.6g}, claimed {claim}:", "holds" if holds else "does NOT hold")
    print("PROVED" if ok else "FAILED")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
