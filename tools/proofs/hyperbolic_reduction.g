# The reduction of sinh's, cosh's and tanh's stages from 1/8 on (cosh's
# from 0): reduce_for_pair (src/math/hyperbolic/hyperbolic_kernel.h), for
# 0 <= a < 711 (exp_pair) and a < 38 (half_exponentials).
# a = k ln2/256 + r: proves |r.hi| and |r.lo|, which the stages' scripts
# assume, and the reduction's error dr = (r.hi + r.lo) - (a - k ln2/256).

@rnd = float<ieee_64, ne>;
@integer = fixed<0, ne>;

C = 0x1.71547652b82fep+8;  # code: inverse_ln2_256
p1 = 0x1.62e42fef80000p-9;  # code: ln2_256_1
p2 = 0x1.1cf79abc80000p-44;  # code: ln2_256_2
p3 = 0x1.e3b39803f2f6bp-80;  # code: ln2_256_3
# ln2/256 = p1 + p2 + p3 + d, |d| <= ln2_256_error < 2^-136.
L = p1 + p2 + p3 + d;

a = rnd(a_);
# k: adding and taking away 1.5 2^52 rounds a C (itself rounded) to the
# nearest integer (the sum lies in [2^52, 2^53), where the binary64 values
# are the integers; its difference with 1.5 2^52 is exact by Sterbenz's
# lemma); the low 32 bits of the sum's significand are that integer.
k = integer(rnd(a * C));
kp1 = rnd(k * p1);
# y = a - k p1 is exact: for k = 0 it is a; otherwise a and k p1 lie
# within a factor 2 of each other (|a - k p1| < 0.51 p1 <= 0.51 k p1),
# Sterbenz's lemma.
y = a - kp1;
kp2 = rnd(k * p2);
r = rnd(y - kp2);
yr = rnd(y - r);
e1 = rnd(yr - kp2);
kp3 = rnd(k * p3);
rlo = rnd(e1 - kp3);

dr = (r + rlo) - (a - k * L);

{
  a in [0, 711] /\ |d| <= 0x1p-136
  ->
  # k times p1 and p2 exact: 34 significant bits each, k < 2^19.
  kp1 - k * p1 in [0, 0] /\ kp2 - k * p2 in [0, 0]
  /\ |dr| <= 0x1p-79  # proves: pair_reduction
  /\ |r| <= 0x1.62e44p-10  # proves: pair_r_hi
  /\ |rlo| <= 0x1.4p-61  # proves: pair_r_lo
}

# |a - k L| <= L / 2 (1 + tiny): k is within 1/2 + 2^-43 of a C, and
# C L = 1 + (below 2^-52).
y - kp2 -> (a - k * L) + k * (p3 + d) - (kp2 - k * p2) - (kp1 - k * p1);
a - k * L -> a * (1 - C * L) - (k - a * C) * L;
# y - r is k p2 less r's rounding error, so yr - k p2 is that error (below
# 2^-62) and yr's own rounding, and dr is the sum of the last three
# roundings, k p3's, and k d.
y - r -> kp2 - (r - (y - kp2));
yr - kp2 -> (yr - (y - r)) - (r - (y - kp2));
e1 - kp3 -> (e1 - (yr - kp2)) + (yr - kp2) - kp3;
dr -> (yr - (y - r)) + (e1 - (yr - kp2)) + (rlo - (e1 - kp3)) - (kp3 - k * p3) + k * d + (k * p1 - kp1) + (k * p2 - kp2);
