# The reduction of exp's first and second stages: reduce_for_exp
# (src/math/exp/exp_stages.h), for exp (x.lo = 0, and every argument that
# reaches a stage lies within +-1024: exp_rest in src/math/exp/exp.cpp
# sends the others to their results) and for pow's z = z.hi + z.lo
# (|z.hi| < 1024, pow.cpp, and |z.lo| <= ulp(z.hi) / 2 <= 2^-44, z being
# normalized by a fast_two_sum or multiply).
# x = k ln2/256 + r: proves |r.hi| and |r.lo|, which exp_first.g,
# exp_first_wide.g and exp_second.g assume, and the reduction's error
# dr = (r.hi + r.lo) - (x.hi + x.lo - k ln2/256).

@rnd = float<ieee_64, ne>;
@integer = fixed<0, ne>;

C = 0x1.71547652b82fep+8;  # code: coarse_steps_per_unit; 256 / ln 2
c1 = 0x1.62e42fef80000p-9;  # code: coarse_step_1; 34 bits
c2 = 0x1.1cf79abc9e3b4p-44;  # code: coarse_step_2
# ln 2 / 256 = c1 + c2 + c3 with |c3| < 2^-97 (exp_table.py asserts it).
L = c1 + c2 + c3;

x = rnd(x_);
xlo = rnd(xlo_);
# k_real: adding and taking away 1.5 * 2^52 rounds x C (itself rounded)
# to the nearest integer (the sum lies in [2^52, 2^53), where the
# binary64 values are the integers, and its difference with 1.5 * 2^52 is
# exact by Sterbenz's lemma).
k = integer(rnd(x * C));
kc1 = rnd(k * c1);
# reduced = x - k c1 is exact: for k = 0 it is x; for k = +-1 and |k| >= 2
# x and k c1 lie within a factor 2 of each other (|x - k c1| < 0.51 c1),
# so Sterbenz's lemma applies.
reduced = x - kc1;
kc2 = rnd(k * c2);
# two_sum(reduced, -(k c2 - x.lo)): rh + rl = reduced - t exactly.
t = rnd(kc2 - xlo);
rh = rnd(reduced - t);
rl = reduced - t - rh;

dr = (rh + rl) - (x + xlo - k * L);

{
  x in [-1024, 1024] /\ |xlo| <= 0x1p-44 /\ |c3| <= 0x1p-97
  ->
  kc1 - k * c1 in [0, 0]
  /\ |dr| <= 0x1.b9p-78  # proves: exp_reduction
  /\ |rh| <= 0x1.64p-10  # proves: exp_r_hi
  /\ |rl| <= 0x1p-63  # proves: exp_r_lo
}

# |x - k L| <= L / 2 (1 + tiny): k is within 1/2 + 2^-44 of x C (x C
# rounded errs by at most 2^-44 below 2^19), and C L = 1 + (below 2^-52).
reduced - t -> (x + xlo - k * L) + k * c3 - (t - (kc2 - xlo)) - (kc2 - k * c2) - (kc1 - k * c1);
x + xlo - k * L -> x * (1 - C * L) - (k - x * C) * L + xlo;
# dr is the roundings of k c2 and of its difference with x.lo, and the
# part c3 of ln 2 / 256 left out.
dr -> -(t - (kc2 - xlo)) - (kc2 - k * c2) + k * c3 - (kc1 - k * c1);
