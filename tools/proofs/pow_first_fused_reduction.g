# The reduction of pow's first exponential in the FMA kernels:
# exp_first_fused_sum (src/math/exp/exp_stages.h) on p + q, p = fl(y hi)
# and q = fma(y, small, p.lo) with |q| <= 2^-14 (pow_first_fused,
# src/math/pow/pow.cpp), for the p whose e = floor(k / 256) lies in
# [-960, 1022], |p| < 710; each multiply_add one rounding of the exact
# a b + c.  p + q = k ln2/256 + r: proves |r| and the reduction's error
# dr = r - (p + q - k ln2/256), which pow_first_fused_exponential.g
# assumes.

@rnd = float<ieee_64, ne>;
@integer = fixed<0, ne>;

C = 0x1.71547652b82fep+8;  # code: coarse_steps_per_unit; 256 / ln 2
c1 = 0x1.62e42fef80000p-9;  # code: coarse_step_1; 34 bits
c2 = 0x1.1cf79abc9e3b4p-44;  # code: coarse_step_2
# ln 2 / 256 = c1 + c2 + c3 with |c3| < 2^-97 (exp_table.py asserts it).
L = c1 + c2 + c3;

zh = rnd(zh_);  # p
zl = rnd(zl_);  # q
# k_real = fl(p C + 1.5 * 2^52) - 1.5 * 2^52, the sum fused: the
# integer nearest the exact p C (exp_reduction_fused.g).
k = integer(zh * C);
# reduced = fl(p - k c1) is exact: k c1 is exact (below), and p and k c1
# lie within a factor 2 of each other for k != 0 (Sterbenz).
kc1 = rnd(k * c1);
reduced = zh - k * c1;
# r = fl(reduced + fl(q - k c2)).
lo = rnd(zl - k * c2);
r = rnd(reduced + lo);

dr = r - ((zh + zl) - k * L);

{
  zh in [-710, 710] /\ |zl| <= 0x1p-14 /\ |c3| <= 0x1p-97
  ->
  kc1 - k * c1 in [0, 0]
  /\ |dr| <= 0x1.11p-63  # proves: pow_fused_reduction
  /\ |r| <= 0x1.73p-10  # proves: pow_fused_r
}

# |p + q - k L| <= L / 2 (1 + tiny) + |q|: k is within 1/2 of p C, and
# C L = 1 + (below 2^-52).
reduced + lo -> ((zh + zl) - k * L) + k * c3 + (lo - (zl - k * c2));
zh - k * L -> zh * (1 - C * L) - (k - zh * C) * L;
(zh + zl) - k * L -> (zh - k * L) + zl;
# dr: the two roundings and the part c3 of ln 2 / 256 left out.
dr -> (r - (reduced + lo)) + (lo - (zl - k * c2)) + k * c3;
