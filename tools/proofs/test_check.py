#!/usr/bin/env python3
"""The checker's negative checks: a goal tightened below the truth, a
code constant that differs from its proof, and an assumption weaker than
what is proved each make check.py fail, naming the stage."""
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent.parent


def run_checker(table, root=ROOT, stages=()):
    return subprocess.run([sys.executable, str(HERE / "check.py"), "--table", str(table), "--root", str(root),
                           *stages], capture_output=True, text=True)


class Checker(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.folder)
        for script in HERE.glob("*.g"):
            shutil.copy(script, self.folder)
        for script in [*HERE.glob("*.sollya"), *HERE.glob("*.py")]:
            shutil.copy(script, self.folder)
        self.table = self.folder / "bounds.toml"
        shutil.copy(HERE / "bounds.toml", self.table)

    def edit(self, path, old, new):
        text = path.read_text()
        self.assertIn(old, text)
        path.write_text(text.replace(old, new, 1))

    def failures(self, stages, root=ROOT):
        """The checker's complaints, which there must be, running only the
        stages named (each check's own, so that it takes seconds)."""
        done = run_checker(self.table, root, stages)
        self.assertEqual(done.returncode, 1, done.stdout)
        return done.stderr

    def test_the_proofs_hold(self):
        done = run_checker(self.table)
        self.assertEqual(done.returncode, 0, done.stderr)

    def test_a_goal_below_the_truth_fails(self):
        # exp's first-stage error is 2^-62.52 of T.hi, above 0x1.6p-63: the
        # margin can no longer be proved.
        self.edit(self.folder / "exp_first.g", "c = 0x1.84p-63;", "c = 0x1.6p-63;")
        self.assertIn("FAIL exp: first stage (|x| < 665): exp_first.g does not prove its goal",
                      self.failures(["exp: first stage (|x| < 665)"]))

    def test_a_code_constant_apart_from_its_proof_fails(self):
        root = self.folder / "tree"
        shutil.copytree(ROOT / "src/math", root / "src/math")
        self.edit(root / "src/math/exp/exp_stages.h", "exp_second_error = 0x1p-68;", "exp_second_error = 0x1p-69;")
        complaints = self.failures(["exp: second stage", "pow: second stage's exponential and its rounding test"], root)
        self.assertIn("FAIL exp: second stage: the code's exp_second_error in src/math/exp/exp_stages.h is "
                      "0x1.0000000000000p-69", complaints)
        # pow's second stage adds the constant to its bound, and copies it.
        self.assertIn("FAIL pow: second stage's exponential and its rounding test: a constant differs from the "
                      "code's: pow_second_exponential.g:", complaints)
        self.assertEqual(complaints.count("FAIL"), 2, complaints)

    def test_a_constant_copied_from_the_code_must_equal_it(self):
        self.edit(self.folder / "log_first_far.g", "ln2_hi = 0x1.62e42fefa3800p-1;", "ln2_hi = 0x1.62e42fefa3000p-1;")
        self.assertIn("FAIL log: first stage, e != 0: a constant differs from the code's: log_first_far.g:",
                      self.failures(["log: first stage, e != 0"]))

    def test_a_hyperbolic_bound_below_the_truth_fails(self):
        # The rounding of d.hi r.hi alone reaches 0x1.62e44p-63 of s.hi.
        self.edit(self.folder / "hyperbolic_cosh_first.g", "[-0x1.84p-63, 0x1.84p-63]  # proves",
                  "[-0x1.6p-63, 0x1.6p-63]  # proves")
        self.assertIn("FAIL cosh: first stage (|x| < 38): hyperbolic_cosh_first.g does not prove its goal",
                      self.failures(["cosh: first stage (|x| < 38)"]))

    def test_a_term_dropped_from_a_margin_fails(self):
        # sinh's second stage without its absolute term: the constants are
        # unchanged, but the test no longer takes what the proof covers.
        root = self.folder / "tree"
        shutil.copytree(ROOT / "src/math", root / "src/math")
        self.edit(root / "src/math/hyperbolic/hyperbolic.cpp",
                  "round_unnormalized(v, sinh_second_error, terms, result)",
                  "round_unnormalized(v, sinh_second_error, 0.0, result)")
        complaints = self.failures(["sinh: second stage (1/8 <= |x| < 38)"], root)
        self.assertIn("FAIL sinh: second stage (1/8 <= |x| < 38): src/math/hyperbolic/hyperbolic.cpp: 0 matches",
                      complaints)
        self.assertEqual(complaints.count("FAIL"), 1, complaints)

    def test_an_assumption_below_its_proof_fails(self):
        self.edit(self.folder / "exp_taylor.sollya", "bound = 0x1.1p-79;", "bound = 0x1.2p-79;")
        complaints = self.failures(["exp: Taylor polynomial", "exp: second stage"])
        self.assertIn("exp_second.g:", complaints)
        self.assertIn("assumes exp_taylor <= 0x1.1000000000000p-79", complaints)


if __name__ == "__main__":
    unittest.main()
