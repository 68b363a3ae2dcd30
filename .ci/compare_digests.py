#!/usr/bin/env python3
"""Compares the digests of several builds with that of a reference build.

Each digest line is one call: "NAME SELECTOR ... -> RESULT ...", results as
bit patterns (hexadecimal) or "nan", or a text.  Lines whose results come
from the runtime library's functions (log, atan2, sin ... sinh, exp, pow)
may differ by at most BOUND units in the last place per element: each
platform has its own mathematical library.  Every other line (conversions,
texts, arithmetic, sexagesimal angles, selectors out of range) must be the
same byte for byte.

usage: compare_digests.py BOUND REFERENCE OTHER...
"""
import struct
import sys

# (entry point, selectors) whose results pass through the runtime library.
RUNTIME = {
    "efmonomial": {0, 5},              # log / log10; polar form (atan2)
    "eftrigon": set(range(1, 9)),      # sin cos tan sinh cosh tanh, to Cartesian
    "efarctrigon": set(range(1, 7)),   # asin acos atan atan2, from Cartesian
    "efpow": None,                     # exp, pow: every line
}


def uses_runtime(call):
    words = call.split()
    if words[0] not in RUNTIME:
        return False
    selectors = RUNTIME[words[0]]
    return selectors is None or int(words[1]) in selectors


def ordered(bits):
    """Maps a binary64 pattern onto a line on which neighbours differ by 1."""
    return bits if bits < 1 << 63 else -(bits - (1 << 63)) - 1


def ulps(a, b):
    if a == b:
        return 0
    if "nan" in (a, b):
        return float("inf")
    return abs(ordered(int(a, 16)) - ordered(int(b, 16)))


def read(path):
    with open(path, "rb") as f:
        text = f.read().decode("ascii").replace("\r\n", "\n")
    return text.splitlines()


def compare(bound, reference_path, other_path):
    reference, other = read(reference_path), read(other_path)
    failures = []
    if len(reference) != len(other):
        failures.append(f"{len(other)} lines, {len(reference)} in the reference")
    widest = 0
    runtime_lines = differing = 0
    for ref, line in zip(reference, other):
        call, _, ref_results = ref.partition(" -> ")
        other_call, _, results = line.partition(" -> ")
        if call != other_call:
            failures.append(f"call {other_call!r} where the reference has {call!r}")
            break
        if not uses_runtime(call):
            if line != ref:
                failures.append(f"exact result differs:\n    {ref}\n    {line}")
            continue
        runtime_lines += 1
        distances = [ulps(a, b) for a, b in zip(ref_results.split(), results.split())]
        distance = max(distances, default=0)
        differing += distance > 0
        widest = max(widest, distance)
        if distance > bound:
            failures.append(f"{distance} ulp apart (bound {bound}):\n    {ref}\n    {line}")
    summary = (f"{other_path}: {len(other) - runtime_lines} exact lines, {runtime_lines} lines from the "
               f"runtime's functions ({differing} differ, at most {widest} ulp; bound {bound})")
    return summary, failures


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    bound = int(sys.argv[1])
    failed = False
    for other in sys.argv[3:]:
        summary, failures = compare(bound, sys.argv[2], other)
        print(summary)
        for failure in failures[:20]:
            print("  FAIL: " + failure)
        failed |= bool(failures)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
