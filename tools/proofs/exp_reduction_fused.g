# The reduction of exp's first stage in the FMA kernels: exp_first_fused
# (src/math/exp/exp.cpp), for |x| < 665 (x.lo = 0), each multiply_add one
# rounding of the exact a b + c.
# x = k ln2/256 + r: proves |r| and the reduction's error
# dr = r - (x - k ln2/256), which exp_first_fused.g assumes.

@rnd = float<ieee_64, ne>;
@integer = fixed<0, ne>;

C = 0x1.71547652b82fep+8;  # code: coarse_steps_per_unit; 256 / ln 2
c1 = 0x1.62e42fef80000p-9;  # code: coarse_step_1; 34 bits
c2 = 0x1.1cf79abc9e3b4p-44;  # code: coarse_step_2
# ln 2 / 256 = c1 + c2 + c3 with |c3| < 2^-97 (exp_table.py asserts it).
L = c1 + c2 + c3;

x = rnd(x_);
# k_real = fl(x C + 1.5 * 2^52) - 1.5 * 2^52, the sum fused: it lies in
# [2^52, 2^53), where the binary64 values are the integers, so k is the
# integer nearest the exact x C (and the difference is exact, Sterbenz).
k = integer(x * C);
# reduced = fl(x - k c1) is exact: k c1 is exact (below), and for k = 0
# the difference is x; for k = +-1 and |k| >= 2, x and k c1 lie within a
# factor 2 of each other (|x - k c1| < 0.51 c1): Sterbenz's lemma.
kc1 = rnd(k * c1);
reduced = x - k * c1;
# r = fl(reduced - k c2), one rounding of the exact difference.
r = rnd(reduced - k * c2);

dr = r - (x - k * L);

{
  x in [-665, 665] /\ |c3| <= 0x1p-97
  ->
  kc1 - k * c1 in [0, 0]
  /\ |dr| <= 0x1.01p-63  # proves: exp_fused_reduction
  /\ |r| <= 0x1.64p-10  # proves: exp_fused_r
}

# |x - k L| <= L / 2 (1 + tiny): k is within 1/2 of x C, and C L = 1 +
# (below 2^-52).
reduced - k * c2 -> (x - k * L) + k * c3;
x - k * L -> x * (1 - C * L) - (k - x * C) * L;
# dr: the rounding of r and the part c3 of ln 2 / 256 left out.
dr -> (r - (reduced - k * c2)) + k * c3;
