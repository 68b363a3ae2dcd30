#!/usr/bin/env python3
"""The series of the short paths of asin, acos and atan (asin_series and
atan_series in src/math/inverse_circular/inverse_circular.cpp) against
the functions, for |x| <= 2^-3 (short_series_limit), s = x^2 <= 2^-6:

    asin(x) = x + x^3 (P(s') + d),   atan(x) = x + x^3 (Q(s') + d),   |d| <= bound,

P and Q of degree 8 with the code's binary64 coefficients (n / d rounded
to nearest, as the compiler rounds it), s' = fl(x^2) the square the code
evaluates them at, within u = 2^-53 of s relative.

Method: asin(x) = x + x^3 sum over k >= 1 of a_k s^(k-1), a_k =
binomial(2k, k) / (4^k (2k + 1)), and atan(x) the same with a_k = (-1)^k /
(2k + 1).  So d = sum_{k <= 9} (a_k - fl(a_k)) s^(k-1) + the tail from k =
10, plus P(s) - P(s'), at most sum_k |fl(a_k)| s^(k-1) ((1 + u)^(k-1) - 1).
asin's a_k are positive and fall (a_(k+1) / a_k = (2k+1)^2 / ((2k+2)
(2k+3)) < 1), so its tail is below a_10 s^9 / (1 - s); atan's alternate
and fall in magnitude, so its tail is below |a_10| s^9.  Every term's
magnitude grows with s, so the sum at s = 2^-6 bounds |d|.  All of it in
exact rational arithmetic (Fraction): no rounding anywhere.

Prints PROVED when each bound below holds.
"""
import os
import re
from fractions import Fraction
from math import comb
from pathlib import Path

from check import value_of

# The source tree: the checker names it in VANTREL_ROOT; by default the one this file is in.
SOURCE = Path(os.environ.get("VANTREL_ROOT", Path(__file__).resolve().parent.parent.parent))
CODE = (SOURCE / "src/math/inverse_circular/inverse_circular.cpp").read_text()


def code_array(name):
    """The code's array name, its elements' exact values (check.value_of)."""
    body = re.search(r"\b" + name + r"\[\d*\]\s*=\s*\{([^}]*)\}", CODE).group(1)
    return [value_of(e) for e in body.split(",") if e.strip()]


S = Fraction(1, 64)  # s = x^2 <= (2^-3)^2


U = Fraction(1, 2**53)


def series_bound(exact, code, tail):
    assert len(code) == 9
    d = sum(abs(a - c) * S**k for k, (a, c) in enumerate(zip(exact, code)))
    shift = sum(abs(c) * S**k * ((1 + U) ** k - 1) for k, c in enumerate(code))
    return d + tail + shift


asin_exact = [Fraction(comb(2 * k, k), 4**k * (2 * k + 1)) for k in range(1, 11)]
atan_exact = [Fraction((-1) ** k, 2 * k + 1) for k in range(1, 11)]
assert all(b < a for a, b in zip(asin_exact, asin_exact[1:]))
FOUND = {
    "asin_short_series": series_bound(asin_exact[:9], code_array("asin_series"),
                                      asin_exact[9] * S**9 / (1 - S)),
    "atan_short_series": series_bound(atan_exact[:9], code_array("atan_series"), abs(atan_exact[9]) * S**9),
}
BOUNDS = {
    "asin_short_series": "0x1.7p-57",  # proves: asin_short_series
    "atan_short_series": "0x1.9p-56",  # proves: atan_short_series
}

ok = True
for name, bound in BOUNDS.items():
    found = FOUND[name]
    holds = found <= value_of(bound)
    ok = ok and holds
    print(f"{name}: |d| <= {float(found).hex()} ({float(found):.4g}), bound {bound}: {'holds' if holds else 'FAILS'}")
print("PROVED" if ok else "FAILED")
