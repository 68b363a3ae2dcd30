# The hyperbolic functions' second stages' rounding test:
# round_unnormalized (src/math/hyperbolic/hyperbolic.cpp) takes v = (hi,
# lo), |lo| <= 4u |hi| (u = 2^-53), known within relative |v| + absolute
# (relative <= 2^-52, absolute >= 0), and calls round_with_margin(hi, lo,
# margin) with margin = fl(fl(fl(|hi| fl(relative + 2^-102)) + absolute)
# (1 + 2^-50)).  round_with_margin decides when margin (1 - u) >= the
# error + u |lo| (rounding_test.h).  Proves margin (1 - u) - (relative
# |v| + absolute + u |lo|) >= 0, in units of |hi| (the test is the same
# at any scale of v and absolute: hi in [1, 2), absolute = A hi), every
# rounding written (1 + theta), |theta| <= u (no operand is subnormal):
#   D = margin (1 - u) / hi - relative (1 + 4u) - A - 4u^2.


u = 0x1p-53;
f = 0x1p-102;  # proves: round_unnormalized_floor
# fl(relative + 2^-102), fl(|hi| times it), fl(+ absolute), fl(times (1 + 2^-50)).
m1 = (rel + f) * (1 + t1);
m2 = m1 * (1 + t2);
m3 = (m2 + A) * (1 + t3);
m = m3 * (1 + 0x1p-50) * (1 + t4);
D = m * (1 - u) - rel * (1 + 4 * u) - A - 4 * u * u;

{
  rel in [0, 0x1p-52] /\ A in [0, 0x1p-40]
  /\ |t1| <= 0x1p-53 /\ |t2| <= 0x1p-53 /\ |t3| <= 0x1p-53 /\ |t4| <= 0x1p-53
  ->
  D >= 0
}

# D, linear in relative and A: each coefficient's sign by itself.
D -> rel * ((1 + t1) * (1 + t2) * (1 + t3) * (1 + 0x1p-50) * (1 + t4) * (1 - u) - (1 + 4 * u))
     + A * ((1 + t3) * (1 + 0x1p-50) * (1 + t4) * (1 - u) - 1)
     + (f * (1 + t1) * (1 + t2) * (1 + t3) * (1 + 0x1p-50) * (1 + t4) * (1 - u) - 4 * u * u);
