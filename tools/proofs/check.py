#!/usr/bin/env python3
"""Runs every proof of tools/proofs and checks it against the code.

bounds.toml lists the proofs: each [[proof]] names a stage and its script
(Gappa, *.g, Sollya, *.sollya, or an interval computation in
mpmath, *.py, which prints PROVED), and, for a script whose goal is a
bound the code uses, the C++ file and the constant (or, for a literal in
an expression, a regular expression whose one group is the literal); a
script whose goals are several constants lists them as checks.

A script marks the lines of its goals with "proves: NAME" (the entry's
bound names the one the code uses) and the lines of its hypotheses that
another script proves with "assumes: NAME"; the value
of such a line is its last numeric literal (the upper end of an interval).
The check fails, naming the stage, when
- Gappa does not prove the goal (or warns: a warning means a rewriting
  hint whose conditions were not checked), or Sollya does not print
  PROVED;
- the code's constant differs from the goal its script proves, or a
  constant a script copies from the code (marked "code: NAME" or
  "code: NAME[i]") differs from it;
- a script assumes a bound that no script proves, or assumes less than
  what is proved (an assumed bound must be at least the proved one).

    python3 tools/proofs/check.py [--table FILE] [--root DIR] [STAGE ...]
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import time
import tomllib
from fractions import Fraction
from pathlib import Path

HERE = Path(__file__).resolve().parent

# A C99 hexadecimal floating literal, Gappa's 1b-53 form, or a decimal.
NUMBER = r"[-+]?(?:0[xX][0-9a-fA-F]*\.?[0-9a-fA-F]*[pP][-+]?\d+|\d+(?:\.\d*)?(?:[bB][-+]?\d+|[eE][-+]?\d+)?)"
TAG = re.compile(r"(?:#|//|;)\s*(proves|assumes):\s*([A-Za-z_][A-Za-z0-9_]*)")
# A constant that a script copies from the code: "# code: NAME" or "# code: NAME[i]".
# A name qualified by its namespace (trig_tables::step_1) is looked for only
# in the files that open that namespace.
CODE_TAG = re.compile(r"(?:#|//)\s*code:\s*((?:[A-Za-z_]\w*::)*)([A-Za-z_]\w*)(?:\[(\d+)\])?")


def value_of(literal):
    """The exact rational value of a numeric literal, or of a rational n / d
    as the code writes one, rounded to nearest as the compiler rounds it
    (and as Python's division does)."""
    text = literal.strip()
    quotient = re.fullmatch(r"(-?[0-9.]+)\s*/\s*([0-9.]+)", text)
    if quotient:
        return Fraction(float(quotient.group(1)) / float(quotient.group(2)))
    sign = -1 if text.startswith("-") else 1
    text = text.lstrip("+-")
    if text.lower().startswith("0x"):
        return sign * Fraction(float.fromhex(text))
    if "b" in text.lower():
        mantissa, exponent = re.split("[bB]", text)
        return sign * Fraction(mantissa) * Fraction(2) ** int(exponent)
    return sign * Fraction(text)


def describe(value):
    return f"{float(value).hex()} ({float(value):.6g})"


def tags(script):
    """The (kind, name, value, line number) of every tagged line."""
    found = []
    for number, line in enumerate(script.read_text().splitlines(), 1):
        match = TAG.search(line)
        if not match:
            continue
        literals = re.findall(NUMBER, line[: match.start()])
        if not literals:
            raise ValueError(f"{script.name}:{number}: a '{match.group(1)}' line without a number")
        found.append((match.group(1), match.group(2), value_of(literals[-1]), number))
    return found


def copied_constants(script):
    """The (name, index, value, line number) of every constant marked as copied from the code."""
    found = []
    for number, line in enumerate(script.read_text().splitlines(), 1):
        match = CODE_TAG.search(line)
        if match:
            literals = re.findall(NUMBER, line[: match.start()])
            if not literals:
                raise ValueError(f"{script.name}:{number}: a 'code' line without a number")
            index = None if match.group(3) is None else int(match.group(3))
            found.append((match.group(1) + match.group(2), index, value_of(literals[-1]), number))
    return found


def code_constant(sources, name, index):
    """The value of the code's constant name (or of element index of its array)."""
    *qualifiers, name = name.split("::")
    if qualifiers:
        opening = re.compile(r"\bnamespace\s+[\w:]*\b" + re.escape(qualifiers[-1]) + r"\b")
        sources = [text for text in sources if opening.search(text)]
    if index is None:
        pattern = r"\b" + re.escape(name) + r"\s*=\s*(" + NUMBER + r")\s*;"
    else:
        pattern = r"\b" + re.escape(name) + r"\s*\[\d*\]\s*=\s*\{([^}]*)\}"
    matches = [m for text in sources for m in re.findall(pattern, text)]
    if len(matches) != 1:
        raise ValueError(f"{len(matches)} definitions of {name} in src/math, not one")
    if index is None:
        return value_of(matches[0])
    # Elements may carry comments (tanh_series names each coefficient).
    elements = [e.strip() for e in re.sub(r"//[^\n]*", "", matches[0]).split(",") if e.strip()]
    if index >= len(elements):
        raise ValueError(f"{name} has no element {index}")
    return value_of(elements[index])


def run_proof(script, root):
    """None when the script proves its goal, else the tool's complaint."""
    if script.suffix == ".g":
        # Gappa's search can stop short on a loaded machine ("maximum number
        # of iterations reached", seen about once in thirty parallel runs of
        # the same script): such a run proves nothing either way, so it is
        # run again; any run without a complaint is a proof.
        for _ in range(3):
            done = subprocess.run(["gappa", str(script)], capture_output=True, text=True, timeout=600)
            complaint = (done.stdout + done.stderr).strip()
            if done.returncode == 0 and not complaint:
                return None
            if "maximum number of iterations reached" not in complaint:
                break
        return complaint or f"gappa exited with {done.returncode}"
    if script.suffix == ".sollya":
        done = subprocess.run(["sollya", "--warnonstderr", str(script)], capture_output=True, text=True,
                              timeout=600, stdin=subprocess.DEVNULL)
        lines = done.stdout.splitlines()
        if done.returncode != 0 or "PROVED" not in lines or "FAILED" in lines or done.stderr.strip():
            return (done.stdout + done.stderr).strip() or f"sollya exited with {done.returncode}"
        return None
    if script.suffix == ".py":
        done = subprocess.run([sys.executable, str(script)], capture_output=True, text=True, timeout=600,
                              env={**os.environ, "VANTREL_ROOT": str(root)})
        lines = done.stdout.splitlines()
        if done.returncode != 0 or "PROVED" not in lines or done.stderr.strip():
            return (done.stdout + done.stderr).strip() or f"{script.name} exited with {done.returncode}"
        return None
    return f"no prover for {script.name}"


def code_value(root, check):
    """The value of the code's constant that check's goal is."""
    source = (root / check["file"]).read_text()
    if "constant" in check:
        pattern = r"\b" + re.escape(check["constant"]) + r"\s*=\s*(" + NUMBER + r")\s*;"
    else:
        pattern = check["pattern"]
    matches = re.findall(pattern, source)
    if len(matches) != 1:
        raise ValueError(f"{check['file']}: {len(matches)} matches of {pattern!r}, not one")
    return value_of(matches[0])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--table", type=Path, default=HERE / "bounds.toml")
    parser.add_argument("--root", type=Path, default=HERE.parent.parent, help="the source tree")
    parser.add_argument("stages", nargs="*", help="only these stages (all by default)")
    arguments = parser.parse_args()
    table = tomllib.loads(arguments.table.read_text())
    folder = arguments.table.resolve().parent
    proofs = table["proof"]
    if arguments.stages:
        proofs = [p for p in proofs if p["stage"] in arguments.stages]

    sources = [path.read_text() for path in sorted((arguments.root / "src/math").rglob("*.h"))]
    sources += [path.read_text() for path in sorted((arguments.root / "src/math").rglob("*.cpp"))]
    failures = []
    proved = {}    # name -> (value, stage)
    assumed = []   # (name, value, stage, where)
    started = time.monotonic()
    # The tools run side by side (each a process of its own); the results
    # are read in the table's order, so the report is the same.
    pool = concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 1)
    runs = [pool.submit(run_proof, folder / proof["script"], arguments.root) for proof in proofs]
    for proof, run in zip(proofs, runs):
        stage = proof["stage"]
        script = folder / proof["script"]
        try:
            marks = tags(script)
            stale = []
            for name, index, value, number in copied_constants(script):
                code = code_constant(sources, name, index)
                if code != value:
                    element = name if index is None else f"{name}[{index}]"
                    stale.append(f"{script.name}:{number} has {element} = {describe(value)}, "
                                 f"the code {describe(code)}")
            if stale:
                failures.append(f"{stage}: a constant differs from the code's: " + "; ".join(stale))
                continue
            complaint = run.result()
        except (OSError, ValueError, subprocess.TimeoutExpired) as error:
            failures.append(f"{stage}: {error}")
            continue
        if complaint:
            failures.append(f"{stage}: {script.name} does not prove its goal:\n    "
                            + "\n    ".join(complaint.splitlines()[-12:]))
            continue
        goals = {name: value for kind, name, value, _ in marks if kind == "proves"}
        if not goals:
            failures.append(f"{stage}: {script.name} marks no goal")
            continue
        for name, value in goals.items():
            proved[name] = (value, stage)
        for kind, assumption, value, line in marks:
            if kind == "assumes":
                assumed.append((assumption, value, stage, f"{script.name}:{line}"))
        checks = proof.get("checks", [proof])
        lines = []
        for check in checks:
            name = check.get("bound", next(iter(goals)))
            if name not in goals:
                failures.append(f"{stage}: {script.name} does not mark the goal {name}")
                continue
            goal = goals[name]
            line = f"{script.name} proves {name} = {describe(goal)}"
            if "file" in check:
                try:
                    code = code_value(arguments.root, check)
                except (OSError, ValueError) as error:
                    failures.append(f"{stage}: {error}")
                    continue
                if code != goal:
                    failures.append(f"{stage}: the code's {name} in {check['file']} is {describe(code)}, "
                                    f"but {script.name} proves {describe(goal)}")
                    continue
                line += f", the code's in {check['file']}"
            lines.append(line)
        if len(lines) != len(checks):
            continue
        line = f"{stage}: " + "; ".join(lines)
        print("ok  " + line, flush=True)

    pool.shutdown()
    # With only some stages run, an assumption is checked where the stage
    # that proves it ran too.
    for name, value, stage, where in assumed:
        if name not in proved:
            if not arguments.stages:
                failures.append(f"{stage}: {where} assumes {name}, which no script proves")
        elif proved[name][0] > value:
            failures.append(f"{stage}: {where} assumes {name} <= {describe(value)}, "
                            f"but {proved[name][1]} proves only {describe(proved[name][0])}")

    failed = {failure.split(":", 2)[0] + ":" + failure.split(":", 2)[1] for failure in failures}
    print(f"{len(proofs) - len(failed)} of {len(proofs)} stages hold "
          f"({time.monotonic() - started:.1f} s)")
    for failure in failures:
        print("FAIL " + failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
