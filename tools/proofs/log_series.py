#!/usr/bin/env python3
"""The series of log's and log10's first stages (log_series and
log10_series in src/math/log/log_stages.h and log_tables.h) against
log1p, for |r| <= R = 0x1.39p-9 (the table's |m c - 1| < 2^-8.712,
log_table.py):

    |log1p(r) - r - r^2 Q(r)| <= bound r^2,   Q = q0 + q1 r + ... + q5 r^5,

with the code's binary64 coefficients, read from the source (log10's are (-1)^n / (n ln 10),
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
import os
import re
import sys
from pathlib import Path

from mpmath import iv

from check import value_of

# The source tree: the checker names it in VANTREL_ROOT; by default the one this file is in.
SOURCE = Path(os.environ.get("VANTREL_ROOT", Path(__file__).resolve().parent.parent.parent)) / "src/math/log"
LITERAL = r"-?0x[0-9a-fA-F.]+p[-+]?\d+"


def code_array(file, name):
    """The code's array name, its elements as hex literals, from file (a
    rational n / d rounded as the compiler rounds it: check.value_of)."""
    body = re.search(r"\b" + name + r"\[\]\s*=\s*\{([^}]*)\}", (SOURCE / file).read_text()).group(1)
    return [float(value_of(e)).hex() for e in body.split(",") if e.strip()]


THIRD_BOUND = "0x1p-109"  # proves: one_third_rest


def code_constant(file, name):
    return re.search(r"\b" + name + r"\s*=\s*(" + LITERAL + r")\s*;", (SOURCE / file).read_text()).group(1)

iv.prec = 200
R = iv.mpf(float.fromhex("0x1.39p-9"))

# log_series: -1/2, then log1p_coefficients[0 .. 4]; log10's own array.
LOG_SERIES = ["-0x1p-1"] + code_array("log_stages.h", "log1p_coefficients")[:5]
LOG10_SERIES = code_array("log_tables.h", "log10_series")

BOUNDS = {
    "log_series": (LOG_SERIES, iv.mpf(1), "0x1.ep-56"),  # proves: log_series
    "log10_series": (LOG10_SERIES, 1 / iv.log(10), "0x1.2p-56"),  # proves: log10_series
}


# The rest of each constant beyond its parts, and the bound the scripts assume.
CONSTANTS = {
    "ln2_rest": (iv.log(2), ["ln2_hi", "ln2_mid"], "0x1p-102"),  # proves: ln2_rest
    "log10_2_rest": (iv.log10(2), ["log10_2_hi", "log10_2_mid"], "0x1p-99"),  # proves: log10_2_rest
    "inverse_ln10_rest": (1 / iv.log(10), ["inverse_ln10_head", "inverse_ln10_tail"], "0x1.2p-83"),  # proves: inverse_ln10_rest
    "inverse_ln10_pair_rest": (1 / iv.log(10), ["inverse_ln10_hi", "inverse_ln10_lo"],
                               "0x1p-109"),  # proves: inverse_ln10_pair_rest
    "ln2_full_rest": (iv.log(2), ["ln2_hi", "ln2_mid", "ln2_lo"], "0x1p-155"),  # proves: ln2_full_rest
}


def bound(coefficients, scale):
    total = iv.mpf(0)
    for i, q in enumerate(coefficients):
        exact = scale * iv.mpf((-1) ** (i + 3)) / (i + 2)
        total += abs(exact - iv.mpf(float.fromhex(q))) * R**i
    return total + scale * R**6 / 8 / (1 - R)


# log_fast's series (log_second_kernel): log1p(r) = r - r^2 / 2 + r^3 (c0 + c1 r + ... + c5 r^5)
# + r^3 delta3, c = log1p_coefficients[0 .. 5]; the same method, relative to r^3.
FAST_SERIES = code_array("log_stages.h", "log1p_coefficients")[:6]
FAST_BOUND = "0x1.7p-55"  # proves: log_fast_series


def fast_bound():
    total = iv.mpf(0)
    for i, c in enumerate(FAST_SERIES):
        exact = iv.mpf((-1) ** i) / (i + 3)
        total += abs(exact - iv.mpf(float.fromhex(c))) * R**i
    return total + R**6 / 9 / (1 - R)


# log_kernel's series (log_kernel in log.cpp): log1p(r) = r - r^2 / 2 + r^3 / 3 + r^4 H(r)
# + r^4 delta4, H = c[1] + c[2] r + ... + c[8] r^7 (Horner, taylor_tail(r, 4, 11)), c =
# log1p_coefficients; the same method, relative to r^4.
PRECISE_SERIES = code_array("log_stages.h", "log1p_coefficients")[1:9]
PRECISE_BOUND = "0x1p-65"  # proves: log_kernel_series


def precise_bound():
    total = iv.mpf(0)
    for i, c in enumerate(PRECISE_SERIES):
        exact = iv.mpf((-1) ** (i + 1)) / (i + 4)
        total += abs(exact - iv.mpf(float.fromhex(c))) * R**i
    return total + R**8 / 12 / (1 - R)


def main():
    ok = True
    value = precise_bound()
    holds = value.b <= float.fromhex(PRECISE_BOUND)
    ok = ok and holds
    print(f"log_kernel_series: |error| / r^4 <= {float(value.b):.6g} ({float(value.b).hex()}), "
          f"claimed {PRECISE_BOUND}:", "holds" if holds else "does NOT hold")
    value = fast_bound()
    holds = value.b <= float.fromhex(FAST_BOUND)
    ok = ok and holds
    print(f"log_fast_series: |error| / |r|^3 <= {float(value.b):.6g} ({float(value.b).hex()}), claimed {FAST_BOUND}:",
          "holds" if holds else "does NOT hold")
    for name, (coefficients, scale, claim) in BOUNDS.items():
        value = bound(coefficients, scale)
        holds = value.b <= float.fromhex(claim)
        ok = ok and holds
        print(f"{name}: |error| / r^2 <= {float(value.b):.6g} ({float(value.b).hex()}), claimed {claim}:",
              "holds" if holds else "does NOT hold")
    # log_kernel's 1/3 as the generated pair of log_tables.h.
    third = [iv.mpf(float.fromhex(code_constant("log_tables.h", p))) for p in ("third_hi", "third_lo")]
    rest = abs(iv.mpf(1) / 3 - third[0] - third[1])
    holds = rest.b <= float.fromhex(THIRD_BOUND)
    ok = ok and holds
    print(f"one_third_rest: {float(rest.b):.6g}, claimed {THIRD_BOUND}:", "holds" if holds else "does NOT hold")
    for name, (exact, parts, claim) in CONSTANTS.items():
        rest = abs(exact - sum(iv.mpf(float.fromhex(code_constant("log_tables.h", p))) for p in parts))
        holds = rest.b <= float.fromhex(claim)
        ok = ok and holds
        print(f"{name}: {float(rest.b):.6g}, claimed {claim}:", "holds" if holds else "does NOT hold")
    print("PROVED" if ok else "FAILED")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
