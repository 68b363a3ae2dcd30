# The reduction of exp's first and second stages: reduce_for_exp
# (src/math/exp/exp_stages.h) for exp (x.lo = 0), on every argument that
# reaches a stage: -0x1.74910d52d3051p9 <= x <= 0x1.62e42fefa39efp9
# (exp_rest in src/math/exp/exp.cpp sends the others to their results).
# x = k ln2/256 + r: proves |r.hi| and |r.lo|, which exp_first.g,
# exp_first_wide.g and exp_second.g assume, and the reduction's error
# dr = (r.hi + r.lo) - (x - k ln2/256).

@rnd = float<ieee_64, ne>;
@integer = fixed<0, ne>;

C = 0x1.71547652b82fep+8;  # code: coarse_steps_per_unit; 256 / ln 2
c1 = 0x1.62e42fef80000p-9;  # code: coarse_step_1; 34 bits
c2 = 0x1.1cf79abc9e3b4p-44;  # code: coarse_step_2
# ln 2 / 256 = c1 + c2 + c3 with |c3| < 2^-97 (exp_table.py asserts it).
L = c1 + c2 + c3;

x = rnd(x_);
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
# two_sum(reduced, -(k c2 - x.lo)), x.lo = 0: rh + rl = reduced - kc2 exactly.
rh = rnd(reduced - kc2);
rl = reduced - kc2 - rh;

dr = (rh + rl) - (x - k * L);

{
  x in [-0x1.74910d52d3051p9, 0x1.62e42fefa39efp9] /\ |c3| <= 0x1p-97
  ->
  kc1 - k * c1 in [0, 0]
  /\ |dr| <= 0x1.6p-78  # proves: exp_reduction
  /\ |rh| <= 0x1.64p-10
  /\ |rl| <= 0x1p-63
}

# |x - k L| <= L / 2 (1 + tiny): k is within 1/2 + 2^-44 of x C (x C
# rounded errs by at most 2^-44 below 2^19), and C L = 1 + (below 2^-52).
reduced - kc2 -> (x - k * L) + k * c3 - (kc2 - k * c2) - (kc1 - k * c1);
x - k * L -> x * (1 - C * L) - (k - x * C) * L;
# dr is the rounding of k c2 and the part c3 of ln 2 / 256 left out.
dr -> -(kc2 - k * c2) + k * c3 - (kc1 - k * c1);
